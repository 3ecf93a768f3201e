#pragma once
// Which lighting is in force on the junction: the table of named presets, the definition in
// force (read by the render pass and the simple model draws every frame) and the start and
// target of a blend. Here in their start-up state: an empty table and three default
// definitions with empty names; Construct does not fill the table yet. All static; main thread
// only.

#include "VySTL/map.h"
#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "ZarvoLibLighting/LightingDefinition.h"

namespace ZarvoLib {

class LightingMixer {
public:
    // The table key of the stage's own preset.
    static const vystl::wstring K_CURRENT_STAGE;

    // One-time set-up in the top object's deferred load, which then loads every preset of the
    // table in key order.
    static void Construct();

    // Ordered by UTF-16 code units.
    static vystl::map<vystl::wstring, LightingDefinition> maLightingList;
    static vystl::vector<vystl::wstring> maLightingTypeText;
    static LightingDefinition mCurrentLightingDefinition;
    static LightingDefinition mOriginalLightingDefinition;
    static LightingDefinition mNewLightingDefinition;

    // Test aid: Construct calls since start (or the last ResetCounters).
    static int getConstructCount() { return miConstructs; }
    static void ResetCounters() { miConstructs = 0; }

private:
    static int miConstructs;
};

} // namespace ZarvoLib
