#pragma once
// The game's default models (our own), written under the data root:
//   MODELS.BIG             the model archive: entry "MODELS/CUBE.CXM", then one entry for each
//                          model of the game's model table (FeatureModels.h), of the vehicle
//                          types (VehicleModels.h), of the prop types (BuildingModels.h,
//                          PropModels.h), the backdrops and the ground models of the 18
//                          junctions (JunctionModels.h)
//   MODELS/CUBE.PVR, .TXT  the cube's texture (PVRTC 4bpp, 64 x 64) and its side file
//   <folder>/PALETTE.PVR, .TXT  the palette of the generated models (ModelKit.h), in each folder
//                          that holds them
// The cube: side 2 centred on the origin, 24 vertices; part 0 draws five faces as a triangle
// list with material 0 ("DrawSpecular"), part 1 the top face (+Y) as a triangle strip with
// material 1 ("DrawIlluminance", a warm glow). Both materials use the texture "cube.png", which
// the game reads as "MODELS/CUBE.PVR".

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "DataBuilder/CxmWriter.h"
#include "DataBuilder/FeatureModels.h"

namespace DataBuilder {

constexpr const char* K_CUBE_MODEL_NAME = "MODELS/CUBE";
constexpr int K_CUBE_TEXTURE_SIZE = 64;

CxmModel BuildCubeModel();
// RGBA pixels, rows from v = 0 (the top of the image).
std::vector<uint8_t> BuildCubeTexturePixels();

bool WriteDefaultModels(const std::filesystem::path& dataRoot, std::string* error);

// Writes the models into the archive at dataRoot/MODELS.BIG (entries ModelEntryName of their
// paths; a path listed twice is written once) and the palette into each of their folders. Tests
// build their small archives with it.
bool WriteModelArchive(const std::filesystem::path& dataRoot, const std::vector<NamedModel>& models,
                       std::string* error);

} // namespace DataBuilder
