#include "CorvaSDK/TdfValues.h"

#include <cinttypes>

#include "CorvaStrings.h"

namespace Corva {

CorvaObjectId::String CorvaObjectId::toString(char separator) const
{
    char typeText[12];
    char idText[22];
    corva_snzprintf(typeText, sizeof(typeText), "%u%c%u", static_cast<unsigned>(mType.mComponent), separator,
                    static_cast<unsigned>(mType.mType));
    corva_snzprintf(idText, sizeof(idText), "%" PRIu64, static_cast<uint64_t>(mId));
    String text{corva_vystl_allocator<char>(MEM_GROUP_FRAMEWORK_TEMP)};
    text += typeText;
    text += separator;
    text += idText;
    return text;
}

TimeValue::TimeValue(const char* text, TimeFormat format)
{
    if (format == TIME_FORMAT_INTERVAL)
        parseTimeInterval(text);
}

bool TimeValue::parseTimeInterval(const char* text)
{
    if (text == nullptr || text[0] == '\0')
        return false;
    enum { DAYS, HOURS, MINUTES, SECONDS, MILLISECONDS, UNIT_COUNT };
    uint64_t amounts[UNIT_COUNT] = {};
    const char* p = text;
    while (*p != '\0') {
        if (*p < '0' || *p > '9')
            return false;
        uint64_t number = 0;
        while (*p >= '0' && *p <= '9') {
            number = number * 10 + static_cast<uint64_t>(*p - '0');
            if (number > 0xFFFFFFFFull)
                return false;
            ++p;
        }
        int unit;
        if (p[0] == 'm' && p[1] == 's') {
            unit = MILLISECONDS;
            p += 2;
        } else if (*p == 'd') {
            unit = DAYS;
            ++p;
        } else if (*p == 'h') {
            unit = HOURS;
            ++p;
        } else if (*p == 'm') {
            unit = MINUTES;
            ++p;
        } else if (*p == 's') {
            unit = SECONDS;
            ++p;
        } else {
            return false;
        }
        amounts[unit] = number;
        if (*p == ':')
            ++p;
    }
    // Amounts near 2^32 days overflow 64 bits of microseconds: the sum is unsigned, so it wraps
    // (defined) instead of overflowing a signed value.
    const uint64_t total =
        ((((amounts[DAYS] * 24 + amounts[HOURS]) * 60 + amounts[MINUTES]) * 60 + amounts[SECONDS]) * 1000 +
         amounts[MILLISECONDS]) *
        1000;
    mMicroseconds = static_cast<int64_t>(total);
    return true;
}

} // namespace Corva
