#pragma once
// Moves model vertices into the world on the CPU, as the vertex stage would with the world matrix:
// each vertex of CXMFile's layout (position, normal, texture coordinate: 8 floats) gets the
// position World x (p, 1) and the normal World x (n, 0), and keeps its texture coordinate. Every
// component is the same sum in the same order, column by column from the first, each product
// rounded on its own (no fused multiply-add): ((m0 x + m4 y) + m8 z) + m12 for the position's
// first. The merged draws read these bits, so the order is part of what they draw.

#include <cstddef>

namespace Quenlaris {
namespace Vdl {

// world: 16 floats, column-major (GL's order); in and out: count vertices of 8 floats each, apart.
void MoveVertices(const float* world, const float* in, size_t count, float* out);

} // namespace Vdl
} // namespace Quenlaris
