#pragma once
// Whether a part's triangles close around the inside of a solid, and which way they wind about it.
//
// Such a part shows only the faces that turn towards the eye from outside it: every point of a face
// turned away lies behind a face turned towards the eye along the same line of sight, so a culled
// draw leaves the same picture where nothing can see through the part (see ModelMesh::BackFaceScope).
// Closed means every edge of a drawn triangle, taken between positions (vertices at the same place
// meet whatever their normals and texture coordinates), is run through by the triangles as often
// one way as the other: once each way around a lone solid, twice each way where two solids touch
// along it. Each connected piece of such a surface must enclose a volume, all of them with the
// same sign; a flat piece (two faces back to back at one place) encloses none and is not closed.

#include <cstddef>
#include <cstdint>

namespace Quenlaris {
namespace Vdl {

// vertices: stride floats a vertex, the position first; indices: into them (an index at or past
// vertexCount makes the part open), holding the part's whole range.
// The part is the triangle list (list true) or strip of primitiveCount triangles from firstIndex; a
// strip's odd triangles swap their first two corners, and triangles with two corners at one index
// or one place draw nothing and are passed over. Answers +1 when the triangles close around
// positive volumes (anticlockwise seen from outside, as the data set's models are made), -1 when
// they all wind the other way, and 0 when they are not closed, an index is out of range or a
// position is not a finite number.
int ClosedSurfaceSide(const float* vertices, size_t stride, size_t vertexCount, const uint16_t* indices,
                      bool list, size_t firstIndex, int primitiveCount);

} // namespace Vdl
} // namespace Quenlaris
