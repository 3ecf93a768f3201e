#pragma once
// Checks of what a probe received: its frames in order, compared with planar expectations.

#include <gtest/gtest.h>

#include <vector>

#include "AudioHarness.h"

namespace AudioTest {

// Every frame of a channel the probe received, in order.
inline std::vector<float> ReceivedFrames(const ProbeSink& sink, unsigned channel)
{
    return std::vector<float>(sink.maChannels[channel].begin(),
                              sink.maChannels[channel].begin() +
                                  ptrdiff_t(sink.miBlocks.load()) * K_MIX_FRAMES);
}

// Expects `count` received frames from `first` on to be expected[c] from `from` on, exactly, on
// each channel of `expected` (count -1: the rest of `expected`).
inline void ExpectReceived(const ProbeSink& sink, size_t first,
                           const std::vector<std::vector<float>>& expected, size_t from = 0, long count = -1,
                           const char* what = "")
{
    for (unsigned c = 0; c < expected.size(); ++c) {
        const size_t n = count < 0 ? expected[c].size() - from : size_t(count);
        const std::vector<float> got = ReceivedFrames(sink, c);
        ASSERT_GE(got.size(), first + n) << what;
        size_t mismatches = 0;
        for (size_t i = 0; i < n; ++i)
            if (got[first + i] != expected[c][from + i] && mismatches++ < 3)
                ADD_FAILURE() << what << ": channel " << c << " frame " << first + i << " got "
                              << got[first + i] << " want " << expected[c][from + i];
        EXPECT_EQ(mismatches, 0u) << what;
    }
}

// Expects `count` received frames from `first` on to be silent on the first `channels` channels.
inline void ExpectSilent(const ProbeSink& sink, unsigned channels, size_t first, size_t count,
                         const char* what = "")
{
    for (unsigned c = 0; c < channels; ++c) {
        const std::vector<float> got = ReceivedFrames(sink, c);
        ASSERT_GE(got.size(), first + count) << what;
        for (size_t i = first; i < first + count; ++i)
            ASSERT_EQ(got[i], 0.0f) << what << ": channel " << c << " frame " << i;
    }
}

} // namespace AudioTest
