#pragma once
// The cluster loop of the Hebrew and Thai paths: from the first character, each next one joins
// while the script's rule allows it, up to the cluster's limit of 32 characters. The rule sees the
// index of the candidate and the character before it in the cluster.

#include <cstdint>

namespace Vy {
namespace Text {

constexpr uint32_t K_MAX_CLUSTER_CHARS = 32;

// Copies the cluster that begins at text[first] into chars (room for K_MAX_CLUSTER_CHARS) and
// returns its length; characters from end on never join.
template <class Joins>
uint32_t GatherCluster(const char16_t* text, uint32_t first, uint32_t end, char16_t* chars, Joins joins)
{
    chars[0] = text[first];
    uint32_t count = 1;
    for (uint32_t i = first + 1; i < end && count < K_MAX_CLUSTER_CHARS && joins(i, chars[count - 1]); ++i) {
        chars[count++] = text[i];
    }
    return count;
}

} // namespace Text
} // namespace Vy
