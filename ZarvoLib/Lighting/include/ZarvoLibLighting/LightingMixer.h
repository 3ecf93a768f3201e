#pragma once
// Which lighting is in force on the junction: the table of named presets, the definition in
// force (read by the render pass and the simple model draws every frame) and the start and
// target of a blend. Here in their start-up state: an empty table and three default
// definitions with empty names. All static; main thread only.

#include "VySTL/map.h"
#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "ZarvoLibLighting/LightingDefinition.h"

namespace ZarvoLib {

class LightingMixer {
public:
    // The table key of the stage's own preset.
    static const vystl::wstring K_CURRENT_STAGE;

    // Ordered by UTF-16 code units.
    static vystl::map<vystl::wstring, LightingDefinition> maLightingList;
    static vystl::vector<vystl::wstring> maLightingTypeText;
    static LightingDefinition mCurrentLightingDefinition;
    static LightingDefinition mOriginalLightingDefinition;
    static LightingDefinition mNewLightingDefinition;
};

} // namespace ZarvoLib
