#pragma once
// The default data set's lighting presets: one per location (location1 to location6), one per
// gameplay feature that has its own lighting (rain, snow, fog, meteor) and five per finale super
// feature, growing stronger with the finale's power (tornado, plane, ufo, super_meteor,
// tidal_wave and lobster, each 1 to 5): 40 files.

#include <filesystem>
#include <string>
#include <vector>

#include "DataBuilder/LightingFileWriter.h"

namespace DataBuilder {

struct DefaultLightingPreset {
    std::string name;
    LightingFileValues values;
};

// The 40 presets, locations first.
std::vector<DefaultLightingPreset> MakeDefaultLightingPresets();

// Writes every preset's file under the data root.
bool WriteDefaultLighting(const std::filesystem::path& dataRoot, std::string* error);

} // namespace DataBuilder
