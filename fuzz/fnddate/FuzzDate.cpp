// Feeds text to the date parser: the first byte picks one of the patterns the SDK reads, the
// rest is the text. A text that gives a date must write back (in UTC, the parser's zone) to a
// text that reads back and writes again to the same text, when the date is within the
// calendar's range (patterns of a time alone drop the day, so the date itself may differ).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Check.h"
#include "FuzzTarget.h"
#include "fnd/DateFormatter.h"

using FuzzSupport::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const char* const kPatterns[] = {
        "yyyy-MM-dd'T'HH':'mm'Z'",
        "EEE MMM d HH:mm:ss zzz yyyy",
        "MMM dd, yyyy",
        "yyyy-MM-dd",
        "YYYYMMdd_HHmmss",
        "h:mm a",
        "HH:mm:ss.SSS Z",
    };
    if (size == 0)
        return 0;
    const fnd::DateFormatter formatter(kPatterns[data[0] % (sizeof kPatterns / sizeof kPatterns[0])]);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto date = formatter.dateFromString(text);
    if (!date)
        return 0;
    const std::string written = formatter.stringFromDate(*date);
    if (written.empty())
        return 0;
    const auto again = formatter.dateFromString(written);
    Check(again.has_value(), "a date's own text does not read back");
    Check(formatter.stringFromDate(*again) == written, "a date's own text reads as another date");
    return 0;
}
