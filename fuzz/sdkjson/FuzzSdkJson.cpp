// Feeds text to the JSON reader. A refused text gives a reason; a value read writes back to JSON,
// which reads as an equal value and writes again to the same text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Check.h"
#include "FuzzTarget.h"
#include "fnd/Json.h"

using FuzzSupport::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto value = fnd::parseJson(text, &error);
    if (!value) {
        Check(!error.empty(), "a refused JSON text without a reason");
        return 0;
    }
    const auto written = fnd::toJson(*value, &error);
    Check(written.has_value(), "a value read from JSON cannot be written");
    const auto again = fnd::parseJson(*written);
    Check(again.has_value() && *again == *value, "written JSON reads as another value");
    Check(fnd::toJson(*again) == written, "JSON written twice differs");
    return 0;
}
