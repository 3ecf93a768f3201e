// Reads one listing line (not terminated, as the connection API hands it over) and checks what
// it found: a terminated name that fits, and a nonzero address.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Check.h"
#include "FuzzTarget.h"
#include "connapi/ConnApiState.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using FuzzSupport::Check;
    // A copy of exactly the input's bytes, so a read past the line is caught.
    const size_t length = size < 511 ? size : 511;
    std::vector<char> line(data, data + length);
    char name[32];
    std::memset(name, 'x', sizeof(name));
    uint32_t address = 0;
    if (ConnApiReadAdvertLine(line.data(), static_cast<int32_t>(length), name, sizeof(name), &address)) {
        Check(std::memchr(name, '\0', sizeof(name)) != nullptr, "name not terminated");
        Check(address != 0, "zero address accepted");
    }
    return 0;
}
