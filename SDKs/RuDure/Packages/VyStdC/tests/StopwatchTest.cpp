/*
 * Checks that the stopwatch's CPU frequency is a fixed 1,000,000 and its own frequency is the
 * platform time base's.
 */
#include <gtest/gtest.h>

#include "Platform/TimeBase.h"
#include "VyStdC/Stopwatch.h"

TEST(VyStdCStopwatch, FrequencyComesFromTheMicrosecondTimeBase)
{
    EXPECT_EQ(Vy::StdC::Stopwatch::GetCPUFrequency(), 1000000u);
    EXPECT_EQ(Vy::StdC::Stopwatch::GetStopwatchFrequency(), Platform::TimeBase::GetFrequency());
}
