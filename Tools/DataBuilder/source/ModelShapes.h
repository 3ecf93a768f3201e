#pragma once
// Pieces shared by the generated vehicles, buildings and props: cylinders lying along an axis,
// the colours of burnt things, and fixed noise for dents and rubble.

#include <cstdint>

#include "DataBuilder/ModelKit.h"

namespace DataBuilder {
namespace Shapes {

// A cylinder (sides 0 radius at one end makes a cone) centred on centre, lying across (x) or
// along (z) the model; the placement is the identity afterwards.
void CylinderX(ModelBuilder& b, Vec3 centre, float radius, float length, int sides, Swatch side, Swatch caps,
               ModelBuilder::Surface surface = ModelBuilder::Surface::SOLID);
void CylinderZ(ModelBuilder& b, Vec3 centre, float radius, float length, int sides, Swatch side, Swatch caps,
               ModelBuilder::Surface surface = ModelBuilder::Surface::SOLID);

// A box turned about the vertical by degrees around its own centre; the placement is the
// identity afterwards.
void TurnedBox(ModelBuilder& b, Vec3 centre, Vec3 size, float degrees, Swatch swatch);

// The colour a painted or bare surface takes once burnt out.
Swatch Burnt(Swatch swatch);
// The colour it takes once scorched (darker, still telling).
Swatch Scorched(Swatch swatch);

// A value in [-1, 1] fixed for a point and seed; nearby points on a grid of the given step get
// the same value, so faces meeting at a corner stay joined when it moves them.
float Noise(Vec3 p, float step, uint32_t seed);

// What is left once a thing has burnt down or been knocked off its base: the part below the
// height, its lights out, recoloured, and its floor showing at floorHeight.
void Remains(ModelBuilder& b, float height, Swatch (*recolour)(Swatch), float floorHeight, Swatch floor);

// A heap of rubble blocks in the circle of the given radius on the ground.
void Rubble(ModelBuilder& b, Vec3 centre, float radius, float height, int blocks, Swatch swatch,
            uint32_t seed);

} // namespace Shapes
} // namespace DataBuilder
