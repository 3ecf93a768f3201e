#pragma once
// Four lanes of floats, of flags (all bits set for yes, none for no) or of bits, as the vector unit
// holds them (GCC's and Clang's vector types): every operation is the scalar one lane by lane, with
// the same rounding, so a loop that works four entries at a time keeps every bit of one that works
// them one at a time. For the traffic's per-step searches over every vehicle or sample.

#include <cstdint>
#include <cstring>

namespace ZarvoLib {

using Floats4 = float __attribute__((vector_size(16)));
using Ints4 = int __attribute__((vector_size(16)));
using Bits4 = std::uint32_t __attribute__((vector_size(16)));

// The four elements from the first on (no alignment needed).
template <typename Lanes, typename Element>
Lanes LoadFour(const Element* first)
{
    static_assert(sizeof(Lanes) == 4 * sizeof(Element), "four elements a lane each");
    Lanes lanes;
    std::memcpy(&lanes, first, sizeof(lanes));
    return lanes;
}

} // namespace ZarvoLib
