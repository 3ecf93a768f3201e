#pragma once
// Gives the vertices of a mesh that are equal in every bit one place, so that an indexed draw reads
// (and the vertex stage shades) each of them once. A flat-shaded mesh repeats each corner once per
// face, and neighbouring faces in one plane (the two triangles of a quad) then repeat whole
// vertices: position, normal and texture coordinate alike. Only vertices equal bit for bit share,
// so every index reads the same values as before and the picture drawn stays the same.

#include <cstddef>
#include <cstdint>

#include "VySTL/vector.h"

namespace Quenlaris {
namespace Vdl {

// vertices: stride floats a vertex; indices: into them (all below their count). Keeps the first of
// each set of equal vertices, in their order, drops the others, and points the indices that read
// them at the one kept. Answers the number of vertices kept.
size_t ShareEqualVertices(vystl::vector<float>* vertices, size_t stride, vystl::vector<uint16_t>* indices);

} // namespace Vdl
} // namespace Quenlaris
