/*
 * Checks TimeSpan through tables of inputs and expected results: seconds to ticks, then ticks to
 * text. The last test covers tick arithmetic and runs a GameTime by hand, adding the elapsed time
 * to the total as a game loop would.
 */
#include <gtest/gtest.h>

#include <string>

#include "XnaSystem/GameTime.h"
#include "XnaSystem/TimeSpan.h"

using System::TimeSpan;

namespace {

// Narrows unit by unit, which is enough for the digits, dots and minus signs expected here.
std::string Narrow(const vystl::wstring& text)
{
    return std::string(text.begin(), text.end());
}

} // namespace

TEST(TimeSpan, FromSecondsRoundsToWholeMilliseconds)
{
    // A millisecond is 10000 ticks, so 1.0005 s is 1000.5 ms and becomes 1001 ms, or 10010000
    // ticks. 300 s would be 3000000000 ticks; it is held at 2147483647 and then cut to 214748
    // whole milliseconds.
    const struct {
        double seconds;
        int64_t ticks;
    } cases[] = {
        {1.00049, 10000000},   {1.0006, 10010000}, {1.0005, 10010000}, // halves go up
        {300.0, 2147480000}, // saturates at 32 bits before rounding
        {0.0333333, 330000}, // one update step
        {-1.0006, -10000000}, // negative values are cut toward zero
        {-300.0, -2147480000}, {0.0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TimeSpan::FromSeconds(c.seconds).getTicks(), c.ticks) << c.seconds;
}

TEST(TimeSpan, ToStringWritesOnlyTheFieldsThatAreThere)
{
    const int64_t second = TimeSpan::TicksPerSecond;
    // Days and the fraction appear only when they are not zero. The fraction is a plain tick count
    // without padding, so one tick gives ".1", and a negative span carries the sign on each
    // nonzero field.
    const struct {
        int64_t ticks;
        const char* text;
    } cases[] = {
        {0, "0.0.0"},
        {25 * 3600 * second, "1.1.0.0"},
        {3600 * second + 2 * 60 * second + 3 * second + second / 2, "1.2.3.5000000"},
        {1, "0.0.0.1"},
        {59 * second, "0.0.59"},
        {-(second + second / 2), "0.0.-1.-5000000"},
        {3 * 86400 * second, "3.0.0.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Narrow(TimeSpan(c.ticks).ToString()), c.text) << c.ticks;
}

TEST(TimeSpan, ArithmeticAndTheGameClock)
{
    EXPECT_EQ((TimeSpan(10) - TimeSpan(25)).getTicks(), -15);
    EXPECT_EQ(TimeSpan(10).Add(TimeSpan(25)).getTicks(), 35);
    const TimeSpan span(5);
    EXPECT_FALSE(span.Equals(&span)) << "nothing compares time spans";
    EXPECT_EQ(span.GetHashCode(), 0);

    Microsoft::Xna::Framework::GameTime clock;
    EXPECT_EQ(clock.getTotalGameTime().getTicks(), 0);
    EXPECT_FALSE(clock.getIsRunningSlowly());
    // The division drops a third of a tick, giving 333333, so thirty steps end 10 ticks short of a
    // second.
    const TimeSpan step(TimeSpan::TicksPerSecond / 30);
    clock.setElapsedGameTime(step);
    for (int i = 0; i < 30; ++i)
        clock.setTotalGameTime(clock.getTotalGameTime().Add(clock.getElapsedGameTime()));
    EXPECT_EQ(clock.getTotalGameTime().getTicks(), 9999990);
    EXPECT_EQ(clock.getElapsedRealTime().getTicks(), 0);
}
