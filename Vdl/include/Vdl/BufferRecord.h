#pragma once
// A static GL buffer registered with the registry: a copy of the data uploaded, its size and
// the GL buffer name.

#include <cstdint>

#include "VySTL/vector.h"

namespace Quenlaris {
namespace Vdl {

struct BufferRecord {
    vystl::vector<uint8_t> maData;
    unsigned muSize = 0; // bytes
    unsigned muId = 0; // GL buffer name
};

} // namespace Vdl
} // namespace Quenlaris
