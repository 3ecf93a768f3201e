#pragma once
// Writes a lighting preset file ("Lighting/<name>.LIGHTING"): 26 lines of one decimal number
// each, in this order: the main light's rotations about X and Z (degrees), then hue, saturation
// and value of the main light, fill light 1, spare B, fill light 2, fill light 4, the light from
// above, the ambient light and spare A.

#include <filesystem>
#include <string>
#include <string_view>

namespace DataBuilder {

struct LightingFileColour {
    // Degrees, 0 to below 360 (the game turns a hue of 360 into magenta, not red).
    float hue = 0.0f;
    // 0 to 1.
    float saturation = 0.0f;
    float value = 0.0f;
};

// In the game's field order, which is not the file's line order.
struct LightingFileValues {
    float rotationX = 50.0f;
    float rotationZ = 45.0f;
    LightingFileColour main{203.0f, 0.0f, 0.5f};
    LightingFileColour light1{203.0f, 0.0f, 0.3f};
    LightingFileColour light2{203.0f, 0.0f, 0.3f};
    LightingFileColour light4{203.0f, 0.0f, 0.3f};
    LightingFileColour spareA{203.0f, 0.0f, 0.3f};
    LightingFileColour above{203.0f, 0.0f, 0.5f};
    LightingFileColour ambient{203.0f, 0.0f, 0.15f};
    LightingFileColour spareB{0.0f, 0.0f, 0.15f};
};

// Where the game reads the preset of that name under the data root: upper case, as its path
// rule maps names ("fog" is LIGHTING/FOG.LIGHTING).
std::filesystem::path LightingFilePath(const std::filesystem::path& dataRoot, std::string_view name);

// Fails, saying why, for a number that is not finite, a hue outside [0, 360), or a saturation
// or value outside [0, 1]. Numbers are written with at most 3 decimals.
bool BuildLightingText(const LightingFileValues& values, std::string* text, std::string* error);
bool WriteLightingFile(const std::filesystem::path& path, const LightingFileValues& values,
                       std::string* error);

} // namespace DataBuilder
