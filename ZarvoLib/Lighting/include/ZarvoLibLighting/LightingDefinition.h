#pragma once
// One lighting preset of the junction: the main light's direction as two angles, eight colours
// (the main light, three fill lights, the light from above, the ambient light and two spare
// slots) and a name, which is also the stem of the preset's file
// (K_LIGHTING_DIRECTORY + name + K_LIGHTING_FILE_EXTENSION). A value type, copied whole.
// Every default colour has saturation 0, so the default lighting is grey.
//
// The preset file is 8-bit text of 26 lines, one decimal number on each, in this order (which
// is not the order of the fields):
//   1 rotation about X, 2 rotation about Z (degrees),
//   3-5 main light, 6-8 fill light 1, 9-11 spare B, 12-14 fill light 2, 15-17 fill light 4,
//   18-20 light from above, 21-23 ambient, 24-26 spare A (each hue, saturation, value).
// No header, keys or comments; lines after the 26th are not read.

#include <utility>

#include "VySTL/string.h"
#include "ZarvoLibLighting/ColorHSV.h"

namespace ZarvoLib {

class LightingDefinition {
public:
    static constexpr int KI_NUM_FILE_VALUES = 26;

    // Every field at its default and the given name (empty for a preset made by a table's
    // look-up of a key it does not hold).
    explicit LightingDefinition(vystl::wstring name = vystl::wstring()) : mName(std::move(name)) { }

    // A new definition with the same name, angles and colours.
    LightingDefinition Clone() const { return *this; }

    // Reads the preset's file under the data root. A file that cannot be opened leaves the
    // definition as it was. Otherwise each of the 26 lines gives its value: the decimal number at
    // its start (leading white space, sign, fraction and exponent allowed; what follows the number
    // is ignored); a line without a number, or one missing because the file ends early, gives 0.
    // Values are not range-checked (the colour conversion clamps). A missing file, and a file with
    // lines that give 0 for want of a number, are logged once a process, with the file's name.
    void Load();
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
    // Read, copied and blended; nothing draws with it.
    ColorHSV mSpareColourA{203.0f, 0.0f, 0.3f};
    // From straight above.
    ColorHSV mLight3Colour{203.0f, 0.0f, 0.5f};
    ColorHSV mAmbientColour{203.0f, 0.0f, 0.15f};
    // Read and copied; nothing draws with it.
    ColorHSV mSpareColourB{0.0f, 0.0f, 0.15f};
    vystl::wstring mName;

private:
    static inline int miLoads = 0;
};

} // namespace ZarvoLib
