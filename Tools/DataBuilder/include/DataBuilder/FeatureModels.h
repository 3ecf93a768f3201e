#pragma once
// The models the game fetches by number rather than through a stage's lists (our own low-poly
// shapes, ModelKit.h): money bags, the ice cube, the missile, the plane, the UFO, meteors and
// their craters, the tidal wave with its water, shark and tug boat, the quake's road chunks and
// the giant lobster's parts. One entry per row of the game's model table, in row order, with the
// path exactly as the table writes it (rows 37 and 38 share a path, so that model is listed
// twice; rows 21 to 28 spell the folder "models").
//
// Sizes are in metres with y up; flying and thrown things are centred on their origin, things
// that stand on the ground have their base at y = 0.

#include <string>
#include <string_view>
#include <vector>

#include "DataBuilder/CxmWriter.h"

namespace DataBuilder {

constexpr int K_FEATURE_MODEL_COUNT = 53;

struct NamedModel {
    std::string path; // as the game names it: "/" between folders, no extension
    CxmModel model;
};

std::vector<NamedModel> BuildFeatureModels();

// The archive entry of a model path: "\\" turned into "/", a to z upper-cased, ".CXM" added.
std::string ModelEntryName(std::string_view path);

} // namespace DataBuilder
