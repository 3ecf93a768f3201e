#pragma once
// Text the network layer's short-lived records carry (an operation's name or query, a report's
// level): held in small-block storage, so records made during play make no heap call.

#include <string>

#include "VySTL/small_block.h"

namespace ZarvoLib {
namespace Network {

using NetworkText =
    std::basic_string<char16_t, std::char_traits<char16_t>, vystl::small_block_allocator<char16_t>>;

} // namespace Network
} // namespace ZarvoLib
