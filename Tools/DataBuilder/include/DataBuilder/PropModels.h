#pragma once
// The props' models, our own low-poly shapes (ModelKit.h), for every model path of the prop type
// table under "Props/Models/" (the money bag comes with the feature models): street furniture,
// walls, planters and fences, each standing, knocked over ("_smashed") and the stump it leaves
// ("_destroyed"); trees, the windmill, boulders and billboards in four stages ("_a" standing to
// "_d" what is left); and the explosive barrels.
//
// Model space as for buildings: a prop's outline point (x, y) in ground pixels lies at
// (x / 8, y / 8) on the ground, y is up.

#include <vector>

#include "DataBuilder/FeatureModels.h"

namespace DataBuilder {

std::vector<NamedModel> BuildPropModels();

} // namespace DataBuilder
