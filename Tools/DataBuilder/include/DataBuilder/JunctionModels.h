#pragma once
// The ground models of a junction (our own, ModelKit.h), built from its plan (JunctionPlan.h),
// under "Levels/Models/":
//   JunctionNN             the ground: roads, pavements, verges or sand, building plots, quays,
//                          the sea bed and pools lowered below the ground with their walls, and
//                          any open excavation; the ground in shade (round the buildings and
//                          along the kerbs) in darker colours
//   JunctionNN_AO          empty: the shading is the ground's own colours, so nothing is
//                          blended over the ground for it
//   JunctionNN_Decals      the road markings: lane lines, centre lines, edge lines, stop lines
//                          and zebra crossings
//   JunctionNN_hole        (where set) the ground with the quake's hole torn open, shaded
//                          as the ground is
//   JunctionNN_Decals_hole (where set) the markings round the hole, with cracks across them
//   JunctionNN_IceDecal    (where set) snow over the verges and pavements, slush by the kerbs
//   JunctionNN_Sea         (where set) the sea's surface, with foam along the shore
//   JunctionNN_Pools       (where set) the pools' surfaces
// and the backdrops "Levels/Models/backdrop01" to "backdrop18": the land round the ground with
// the location's distant scenery.
//
// Model space as for buildings: a ground pixel (x, y) lies at (x / 8, y / 8) in the model's x and
// z, and y is up; the ground lies at y = 0 and water below it. The layers lie on the ground too:
// the game lifts each when it draws it. The ground covers more than the 1280 x 1845 image (x from
// -320 to 1600, y from -240 to 2080), so no edge shows from the camera.
// The ground, its layers and the backdrop's land are matte (a road shows no highlight, and a
// junction's floor is most of the screen, whose highlight would cost a good part of a frame); the
// water and the backdrop's scenery keep theirs.

#include <string>
#include <vector>

#include "DataBuilder/FeatureModels.h"
#include "DataBuilder/JunctionPlan.h"

namespace DataBuilder {

// "Levels/Models/Junction07" + suffix for junction 7.
std::string JunctionModelPath(int junction, const char* suffix);

// The layers the plan has, each under its path.
std::vector<NamedModel> BuildJunctionModels(const JunctionPlan& plan);

// "Levels/Models/backdrop01" to "backdrop18".
std::vector<NamedModel> BuildBackdropModels();

} // namespace DataBuilder
