#include "MovedVertices.h"

#include <cstring>

namespace Quenlaris {
namespace Vdl {
namespace {

// Four lanes, each the same products and sums as one component: the columns' three rows and a
// fourth that is not stored.
using Floats4 = float __attribute__((vector_size(16)));

Floats4 Load(const float* from)
{
    Floats4 v;
    std::memcpy(&v, from, sizeof v);
    return v;
}

} // namespace

void MoveVertices(const float* world, const float* in, size_t count, float* out)
{
    const Floats4 c0 = Load(world), c1 = Load(world + 4), c2 = Load(world + 8), c3 = Load(world + 12);
    for (size_t v = 0; v < count; ++v, in += 8, out += 8) {
        const Floats4 position = c0 * in[0] + c1 * in[1] + c2 * in[2] + c3;
        const Floats4 normal = c0 * in[3] + c1 * in[4] + c2 * in[5];
        // The position's fourth lane lands where the normal's first then goes, the normal's
        // fourth where the texture coordinate then goes.
        std::memcpy(out, &position, sizeof position);
        std::memcpy(out + 3, &normal, sizeof normal);
        out[6] = in[6];
        out[7] = in[7];
    }
}

} // namespace Vdl
} // namespace Quenlaris
