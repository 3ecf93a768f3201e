#pragma once
// The scenery every junction names round its backdrop (our own, ModelKit.h), under
// "Levels/Models/", seen beyond the backdrop's land from cameras low over the junction:
//   skydome01       the sky: a dome round the junction, pale haze at the horizon deepening to
//                   blue overhead, glowing so it reads the same under every light
//   horizon01       far hills in a ring on the horizon, with the plain that runs out to them
//   backdropwall01  a tree line round the backdrop's land, hiding where the land ends
//
// Model space as for the backdrops: y is up, lengths are metres, and every ring is centred on
// the junction's middle (80, 115), as the backdrop's scenery is. The faces look inwards, towards
// the junction.

#include <vector>

#include "DataBuilder/FeatureModels.h"

namespace DataBuilder {

// The junction's middle in model space (x, z), metres.
constexpr float K_SCENERY_CENTRE_X = 80.0f;
constexpr float K_SCENERY_CENTRE_Z = 115.0f;
// Radii of the rings, metres: the tree line stands on the backdrop's land (which reaches about a
// kilometre each way), the hills far beyond it, the sky round everything, well inside the
// backdrop's far plane (30 km).
constexpr float K_TREE_LINE_RADIUS = 1000.0f;
constexpr float K_HILLS_RADIUS = 6000.0f;
constexpr float K_SKY_RADIUS = 14000.0f;

// "Levels/Models/skydome01", "horizon01" and "backdropwall01".
std::vector<NamedModel> BuildSceneryModels();

} // namespace DataBuilder
