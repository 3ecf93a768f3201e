#include "DataBuilder/DefaultLighting.h"

namespace DataBuilder {

namespace {

// One preset as a person tunes it. The sun is the main light, set by its elevation-like turn
// about X and its bearing about Z; the back light shines from the other side (fill light 1) and
// two side lights (fill lights 2 and 4) share one colour; the light from above and the ambient
// light lift the shadows. A lit road top gets roughly sun + above + ambient, so daylight sums
// to about 1 and the night-like finales to about half of that. Hues are degrees, below 360.
struct PresetRow {
    const char* name;
    float rotationX;
    float rotationZ;
    LightingFileColour sun;
    LightingFileColour back;
    LightingFileColour side;
    LightingFileColour above;
    LightingFileColour ambient;
};

// clang-format off
const PresetRow kPresets[] = {
    // The six locations, each in its own daylight.
    // Windrush: a breezy temperate morning, warm sun under a blue sky.
    {"location1", 50, 45, {45, 0.18, 0.55}, {215, 0.25, 0.3}, {205, 0.2, 0.28}, {55, 0.06, 0.45}, {210, 0.25, 0.16}},
    // Skywing: clear high noon, the sun nearly white and high.
    {"location2", 62, 30, {50, 0.1, 0.6}, {210, 0.3, 0.3}, {205, 0.25, 0.28}, {200, 0.05, 0.45}, {208, 0.3, 0.16}},
    // Seacrest: a bright seaside with sea-blue fill.
    {"location3", 55, 60, {48, 0.12, 0.58}, {190, 0.35, 0.32}, {185, 0.3, 0.3}, {190, 0.08, 0.46}, {188, 0.3, 0.18}},
    // Roswell: desert afternoon heat, orange sun and warm dusty shadows.
    {"location4", 42, 70, {35, 0.38, 0.62}, {25, 0.3, 0.28}, {30, 0.25, 0.28}, {40, 0.2, 0.44}, {28, 0.35, 0.16}},
    // Rockham: an overcast industrial town, flat and grey.
    {"location5", 58, 20, {40, 0.05, 0.45}, {215, 0.08, 0.3}, {215, 0.08, 0.3}, {210, 0.04, 0.5}, {215, 0.1, 0.2}},
    // Blueclaw: a harbour at sunset, a low red-orange sun against blue-violet shadows.
    {"location6", 25, 80, {22, 0.55, 0.62}, {235, 0.4, 0.28}, {250, 0.3, 0.26}, {260, 0.2, 0.36}, {240, 0.35, 0.16}},

    // The features.
    // Rain: dull grey-blue under heavy cloud.
    {"rain", 60, 45, {212, 0.18, 0.36}, {215, 0.22, 0.26}, {215, 0.22, 0.24}, {210, 0.15, 0.38}, {218, 0.28, 0.18}},
    // Snow (the "ice" feature): cold and bright, light bouncing off the snow.
    {"snow", 55, 40, {200, 0.1, 0.55}, {205, 0.18, 0.34}, {205, 0.15, 0.32}, {200, 0.08, 0.55}, {205, 0.2, 0.22}},
    // Fog: pale and flat, hardly any difference between lit and shaded sides.
    {"fog", 70, 45, {200, 0.04, 0.36}, {200, 0.05, 0.34}, {200, 0.05, 0.34}, {200, 0.04, 0.42}, {200, 0.05, 0.3}},
    // Meteor shower: a fiery orange glow with dark red shadows.
    {"meteor", 40, 20, {20, 0.7, 0.62}, {8, 0.55, 0.28}, {15, 0.5, 0.26}, {28, 0.45, 0.4}, {5, 0.5, 0.14}},

    // The finales, version 1 (least power) to 5 (full power), each darker and more coloured.
    // Tornado: a green-grey storm sky.
    // Plane: a smoky dusk, orange fire light against blue shadows.
    // UFO: an eerie green night light under violet shadows.
    // Super meteor: a red night.
    // Tidal wave: deep sea teal.
    // Monster (the lobster files): a purple dusk.
    {"tornado1", 60, 45, {80, 0.15, 0.48}, {110, 0.15, 0.28}, {120, 0.12, 0.26}, {90, 0.1, 0.42}, {130, 0.15, 0.16}},
    {"tornado2", 62, 45, {79, 0.2, 0.445}, {112, 0.188, 0.26}, {122, 0.152, 0.24}, {91, 0.138, 0.385}, {132, 0.188, 0.145}},
    {"tornado3", 65, 45, {78, 0.25, 0.41}, {115, 0.225, 0.24}, {125, 0.185, 0.22}, {92, 0.175, 0.35}, {135, 0.225, 0.13}},
    {"tornado4", 68, 45, {76, 0.3, 0.375}, {118, 0.262, 0.22}, {128, 0.217, 0.2}, {94, 0.212, 0.315}, {138, 0.262, 0.115}},
    {"tornado5", 70, 45, {75, 0.35, 0.34}, {120, 0.3, 0.2}, {130, 0.25, 0.18}, {95, 0.25, 0.28}, {140, 0.3, 0.1}},
    {"plane1", 40, 60, {30, 0.3, 0.55}, {215, 0.25, 0.28}, {220, 0.2, 0.26}, {35, 0.15, 0.42}, {220, 0.25, 0.15}},
    {"plane2", 36, 62, {28, 0.375, 0.538}, {219, 0.275, 0.26}, {224, 0.225, 0.24}, {32, 0.212, 0.39}, {225, 0.275, 0.138}},
    {"plane3", 32, 65, {26, 0.45, 0.525}, {222, 0.3, 0.24}, {228, 0.25, 0.22}, {30, 0.275, 0.36}, {230, 0.3, 0.125}},
    {"plane4", 29, 68, {24, 0.525, 0.512}, {226, 0.325, 0.22}, {231, 0.275, 0.2}, {28, 0.338, 0.33}, {235, 0.325, 0.113}},
    {"plane5", 25, 70, {22, 0.6, 0.5}, {230, 0.35, 0.2}, {235, 0.3, 0.18}, {25, 0.4, 0.3}, {240, 0.35, 0.1}},
    {"ufo1", 75, 45, {120, 0.3, 0.38}, {260, 0.4, 0.24}, {255, 0.35, 0.22}, {115, 0.3, 0.28}, {250, 0.4, 0.1}},
    {"ufo2", 78, 45, {122, 0.375, 0.39}, {262, 0.45, 0.23}, {258, 0.4, 0.21}, {118, 0.375, 0.29}, {252, 0.438, 0.092}},
    {"ufo3", 80, 45, {125, 0.45, 0.4}, {265, 0.5, 0.22}, {260, 0.45, 0.2}, {120, 0.45, 0.3}, {255, 0.475, 0.085}},
    {"ufo4", 82, 45, {128, 0.525, 0.41}, {268, 0.55, 0.21}, {262, 0.5, 0.19}, {122, 0.525, 0.31}, {258, 0.513, 0.078}},
    {"ufo5", 85, 45, {130, 0.6, 0.42}, {270, 0.6, 0.2}, {265, 0.55, 0.18}, {125, 0.6, 0.32}, {260, 0.55, 0.07}},
    {"super_meteor1", 35, 30, {15, 0.5, 0.46}, {0, 0.45, 0.22}, {355, 0.4, 0.2}, {20, 0.4, 0.3}, {350, 0.45, 0.1}},
    {"super_meteor2", 32, 30, {13, 0.575, 0.47}, {0, 0.512, 0.215}, {354, 0.463, 0.195}, {18, 0.475, 0.305}, {349, 0.5, 0.092}},
    {"super_meteor3", 30, 30, {12, 0.65, 0.48}, {0, 0.575, 0.21}, {352, 0.525, 0.19}, {16, 0.55, 0.31}, {348, 0.55, 0.085}},
    {"super_meteor4", 28, 30, {10, 0.725, 0.49}, {0, 0.637, 0.205}, {351, 0.588, 0.185}, {14, 0.625, 0.315}, {346, 0.6, 0.078}},
    {"super_meteor5", 25, 30, {8, 0.8, 0.5}, {0, 0.7, 0.2}, {350, 0.65, 0.18}, {12, 0.7, 0.32}, {345, 0.65, 0.07}},
    {"tidal_wave1", 55, 45, {195, 0.3, 0.5}, {210, 0.35, 0.28}, {205, 0.3, 0.26}, {190, 0.25, 0.44}, {215, 0.4, 0.15}},
    {"tidal_wave2", 54, 45, {196, 0.362, 0.48}, {212, 0.4, 0.265}, {208, 0.35, 0.245}, {191, 0.312, 0.415}, {218, 0.45, 0.138}},
    {"tidal_wave3", 52, 45, {198, 0.425, 0.46}, {215, 0.45, 0.25}, {210, 0.4, 0.23}, {192, 0.375, 0.39}, {220, 0.5, 0.125}},
    {"tidal_wave4", 51, 45, {199, 0.488, 0.44}, {218, 0.5, 0.235}, {212, 0.45, 0.215}, {194, 0.438, 0.365}, {222, 0.55, 0.113}},
    {"tidal_wave5", 50, 45, {200, 0.55, 0.42}, {220, 0.55, 0.22}, {215, 0.5, 0.2}, {195, 0.5, 0.34}, {225, 0.6, 0.1}},
    {"lobster1", 45, 45, {290, 0.25, 0.5}, {270, 0.35, 0.26}, {275, 0.3, 0.24}, {300, 0.2, 0.42}, {275, 0.4, 0.14}},
    {"lobster2", 42, 45, {292, 0.325, 0.49}, {271, 0.412, 0.245}, {276, 0.362, 0.225}, {302, 0.275, 0.395}, {276, 0.45, 0.128}},
    {"lobster3", 40, 45, {295, 0.4, 0.48}, {272, 0.475, 0.23}, {278, 0.425, 0.21}, {305, 0.35, 0.37}, {278, 0.5, 0.115}},
    {"lobster4", 38, 45, {298, 0.475, 0.47}, {274, 0.537, 0.215}, {279, 0.488, 0.195}, {308, 0.425, 0.345}, {279, 0.55, 0.103}},
    {"lobster5", 35, 45, {300, 0.55, 0.46}, {275, 0.6, 0.2}, {280, 0.55, 0.18}, {310, 0.5, 0.32}, {280, 0.6, 0.09}},
};
// clang-format on

// Neither spare colour lights anything; both keep the game's defaults.
constexpr LightingFileColour kSpareA{203, 0, 0.3f};
constexpr LightingFileColour kSpareB{0, 0, 0.15f};

} // namespace

std::vector<DefaultLightingPreset> MakeDefaultLightingPresets()
{
    std::vector<DefaultLightingPreset> presets;
    for (const PresetRow& row : kPresets) {
        LightingFileValues values;
        values.rotationX = row.rotationX;
        values.rotationZ = row.rotationZ;
        values.main = row.sun;
        values.light1 = row.back;
        values.light2 = row.side;
        values.light4 = row.side;
        values.spareA = kSpareA;
        values.above = row.above;
        values.ambient = row.ambient;
        values.spareB = kSpareB;
        presets.push_back({row.name, values});
    }
    return presets;
}

bool WriteDefaultLighting(const std::filesystem::path& dataRoot, std::string* error)
{
    for (const DefaultLightingPreset& preset : MakeDefaultLightingPresets()) {
        if (!WriteLightingFile(LightingFilePath(dataRoot, preset.name), preset.values, error)) {
            if (error)
                *error = "lighting preset " + preset.name + ": " + *error;
            return false;
        }
    }
    return true;
}

} // namespace DataBuilder
