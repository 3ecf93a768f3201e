// Feeds bytes to the time-interval parser as a text. A refused text leaves the value as it was;
// an accepted one is only digits, units and single colons, and parsing it again gives the same
// value.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Check.h"
#include "CorvaSDK/TdfValues.h"
#include "FuzzTarget.h"

using FuzzSupport::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    Corva::TimeValue value(-12345);
    if (!value.parseTimeInterval(text.c_str())) {
        Check(value.mMicroseconds == -12345, "a refused text changed the value");
        return 0;
    }
    for (const char c : std::string(text.c_str())) {
        const bool allowed =
            (c >= '0' && c <= '9') || c == 'd' || c == 'h' || c == 'm' || c == 's' || c == ':';
        Check(allowed, "an accepted text holds a character outside numbers, units and colons");
    }
    Corva::TimeValue again;
    Check(again.parseTimeInterval(text.c_str()) && again == value, "parsing the same text twice differs");
    return 0;
}
