#include "SharedVertices.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <vector>

namespace Quenlaris {
namespace Vdl {

size_t ShareEqualVertices(vystl::vector<float>* vertices, size_t stride, vystl::vector<uint16_t>* indices)
{
    const size_t count = stride == 0 ? 0 : vertices->size() / stride;
    const size_t bytes = stride * sizeof(float);
    const float* const data = vertices->data();
    auto compare = [&](uint32_t a, uint32_t b) {
        return std::memcmp(data + a * stride, data + b * stride, bytes);
    };
    // Equal vertices next to one another, each run in the order of the vertices.
    std::vector<uint32_t> order(count);
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return compare(a, b) < 0; });
    std::vector<uint32_t> first(count);
    for (size_t i = 0; i < count; ++i)
        first[order[i]] = i > 0 && compare(order[i - 1], order[i]) == 0 ? first[order[i - 1]] : order[i];
    // Each vertex kept moves down to its place among those kept.
    std::vector<uint32_t> place(count);
    size_t kept = 0;
    for (size_t v = 0; v < count; ++v) {
        if (first[v] != v) {
            place[v] = place[first[v]];
            continue;
        }
        place[v] = static_cast<uint32_t>(kept);
        if (kept != v)
            std::memmove(vertices->data() + kept * stride, vertices->data() + v * stride, bytes);
        ++kept;
    }
    if (kept == count)
        return count;
    vertices->resize(kept * stride);
    // An index that names no vertex is no part's (parts are checked when loaded): left as it is.
    for (uint16_t& index : *indices)
        if (index < count)
            index = static_cast<uint16_t>(place[index]);
    return kept;
}

} // namespace Vdl
} // namespace Quenlaris
