#pragma once
// One lighting preset of the junction: the main light's direction as two angles, eight colours
// (the main light, four fill lights, the light from above, the ambient light and two spare
// slots) and a name, which is also the stem of the preset's file
// (K_LIGHTING_DIRECTORY + name + K_LIGHTING_FILE_EXTENSION). A value type, copied whole.
// Every default colour has saturation 0, so the default lighting is grey.

#include "VySTL/string.h"
#include "ZarvoLibLighting/ColorHSV.h"

namespace ZarvoLib {

class LightingDefinition {
public:
    // Every field at its default and the given name (empty for a preset made by a table's
    // look-up of a key it does not hold).
    explicit LightingDefinition(vystl::wstring name = vystl::wstring()) : mName(name) { }

    // A new definition with the same name, angles and colours.
    LightingDefinition Clone() const { return *this; }

    // Reads the preset's file. This form reads nothing; it counts the calls.
    void Load() { ++miLoads; }
    // Test aid: Load calls on any definition since start (or the last ResetLoadCount).
    static int getLoadCount() { return miLoads; }
    static void ResetLoadCount() { miLoads = 0; }

    bool operator==(const LightingDefinition&) const = default;

    static const vystl::wstring K_LIGHTING_DIRECTORY;
    static const vystl::wstring K_LIGHTING_FILE_EXTENSION;

    // The main light's turns about the X and Z axes, in degrees.
    float mfLightRotationX = 50.0f;
    float mfLightRotationZ = 45.0f;
    ColorHSV mLightColour{203.0f, 0.0f, 0.5f};
    ColorHSV mLight1Colour{203.0f, 0.0f, 0.3f};
    ColorHSV mLight2Colour{203.0f, 0.0f, 0.3f};
    ColorHSV mLight4Colour{203.0f, 0.0f, 0.3f};
    ColorHSV mSpareColourA{203.0f, 0.0f, 0.3f};
    // From straight above.
    ColorHSV mLight3Colour{203.0f, 0.0f, 0.5f};
    ColorHSV mAmbientColour{203.0f, 0.0f, 0.15f};
    ColorHSV mSpareColourB{0.0f, 0.0f, 0.15f};
    vystl::wstring mName;

private:
    static inline int miLoads = 0;
};

} // namespace ZarvoLib
