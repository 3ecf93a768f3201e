/*
 * Formats time spans and converts seconds to ticks. Formatting divides the tick count by each unit
 * and takes the remainder within the next larger one. Conversion passes through a saturated 32-bit
 * tick count before rounding to milliseconds.
 */
#include "XnaSystem/TimeSpan.h"

#include <cmath>

#include "VyStdC/Integer.h"

namespace System {
namespace {

constexpr int64_t K_TICKS_PER_MILLISECOND = 10000;
constexpr int64_t K_TICKS_PER_MINUTE = TimeSpan::TicksPerSecond * 60;
constexpr int64_t K_TICKS_PER_HOUR = K_TICKS_PER_MINUTE * 60;
constexpr int64_t K_TICKS_PER_DAY = K_TICKS_PER_HOUR * 24;

void AppendNumber(vystl::wstring& text, int64_t value)
{
    // The longest 64-bit decimal takes 20 characters with its sign, plus the terminator.
    char16_t digits[24];
    text += Vy::StdC::I64toa(value, digits, 10);
}

// seconds x 10,000,000 as a 32-bit integer, cut toward zero and saturated.
int32_t ToTicks32(double seconds)
{
    const double ticks = seconds * double(TimeSpan::TicksPerSecond);
    // NaN fails both range comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(ticks))
        return 0;
    if (ticks >= 2147483647.0)
        return INT32_MAX;
    if (ticks <= -2147483648.0)
        return INT32_MIN;
    return int32_t(ticks);
}

} // namespace

bool TimeSpan::Equals(const TimeSpan*) const
{
    return false;
}

vystl::wstring TimeSpan::ToString() const
{
    const int64_t days = miTicks / K_TICKS_PER_DAY;
    const int64_t hours = (miTicks / K_TICKS_PER_HOUR) % 24;
    const int64_t minutes = (miTicks / K_TICKS_PER_MINUTE) % 60;
    const int64_t seconds = (miTicks / TicksPerSecond) % 60;
    const int64_t fraction = miTicks % TicksPerSecond;

    vystl::wstring text;
    if (days != 0) {
        AppendNumber(text, days);
        text += u'.';
    }
    AppendNumber(text, hours);
    text += u'.';
    AppendNumber(text, minutes);
    text += u'.';
    AppendNumber(text, seconds);
    if (fraction != 0) {
        text += u'.';
        AppendNumber(text, fraction);
    }
    return text;
}

TimeSpan TimeSpan::FromSeconds(double seconds)
{
    const int32_t ticks = ToTicks32(seconds);
    const int64_t whole = ticks / K_TICKS_PER_MILLISECOND;
    // The remainder keeps the sign of ticks: 15,000 leaves 5,000 and rounds up to 20,000, while
    // -15,000 leaves -5,000, which is below the half, and gives -10,000.
    const int64_t rest = ticks - whole * K_TICKS_PER_MILLISECOND;
    return TimeSpan(rest < K_TICKS_PER_MILLISECOND / 2
                        ? whole * K_TICKS_PER_MILLISECOND
                        : whole * K_TICKS_PER_MILLISECOND + K_TICKS_PER_MILLISECOND);
}

} // namespace System
