// Reads the fuzz bytes as a date text. A nonzero result must be a real moment: written back as an
// HTTP date by the SDK's own formatter, it reads as the same second count.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Check.h"
#include "FuzzTarget.h"
#include "GreltSDK/PlatStr.h"
#include "GreltSDK/PlatTime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size); // cut at any zero byte
    const uint32_t seconds = gs_strtotime(text.c_str());
    if (seconds == 0)
        return 0;
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    struct tm record { };
    gs_secstotime(&record, seconds);
    FuzzSupport::Check(record.tm_mon >= 0 && record.tm_mon < 12, "month out of range");
    char again[64];
    gs_snzprintf(again, sizeof(again), "%02d %s %d %02d:%02d:%02d GMT", record.tm_mday, months[record.tm_mon],
                 record.tm_year + 1900, record.tm_hour, record.tm_min, record.tm_sec);
    FuzzSupport::Check(gs_strtotime(again) == seconds, "a parsed date does not read back the same");
    return 0;
}
