// The clip distortion at levels that flatten, leave alone or silence the signal.

#include <gtest/gtest.h>

#include <cmath>

#include "EffectHarness.h"
#include "dsp/DistortionClip.h"

namespace {

using namespace AudioTest;

// Adds nothing to EffectFixture; the empty class only gives these tests their own suite name,
// while Build, Set, Mix and Release come from the base.
class DistortionClipTest : public EffectFixture { };

TEST_F(DistortionClipTest, TheLevelBoundsEverySampleAndLeavesSamplesWithinItUnchanged)
{
    // A full-scale sine that also hits +-0.5 exactly (sin 30 degrees).
    const auto sine = [](unsigned, long frame) { return float(std::sin(M_PI * double(frame) / 6.0)); };
    // The sine peaks at 1, so 0.5 flattens it, while 5 and 99 lie above every sample and must
    // change nothing.
    for (float level : {0.5f, 5.0f, 99.0f}) {
        EffectChain& chain = NewChain();
        ASSERT_TRUE(Build(chain, "DCl0", 1));
        chain.mScript.mFunction = sine;
        Set(chain.Effect(), DistortionClip::ATTRIBUTE_SETCLIPLEVEL, level);
        Mix(2);
        const std::vector<float>& in = chain.In();
        const std::vector<float>& out = chain.Out();
        for (size_t n = 0; n < in.size(); ++n) {
            // A sample exactly at the level counts as within it. At 0.5 the input 0.866 becomes
            // 0.5 and -0.866 becomes -0.5. The comparison is exact, so no rounding is tolerated.
            const float expected = std::fabs(in[n]) <= level ? in[n] : std::copysign(level, in[n]);
            ASSERT_EQ(out[n], expected) << "level " << level << " frame " << n;
        }
        // Differing buffer addresses before and after show that the effect exchanged the mixer's
        // buffers, even at levels that leave the samples alone.
        EXPECT_NE(chain.mAfter.maBuffers[0], chain.mBefore.maBuffers[0]) << level; // it processes
        Release(chain);
    }
}

TEST_F(DistortionClipTest, LevelZeroLeavesOnlyZerosOfEitherSign)
{
    EffectChain& chain = NewChain();
    ASSERT_TRUE(Build(chain, "DCl0", 2));
    chain.mScript.mFunction = [](unsigned c, long frame) { return float(std::sin(0.3 * double(frame + c))); };
    Set(chain.Effect(), DistortionClip::ATTRIBUTE_SETCLIPLEVEL, 0.0f);
    Mix(2);
    for (unsigned c = 0; c < 2; ++c)
        for (size_t n = 0; n < chain.Out(c).size(); ++n) {
            ASSERT_EQ(chain.Out(c)[n], 0.0f) << n;
            // -0.0f equals 0.0f, so the check above cannot see the sign; signbit compares it
            // separately.
            ASSERT_EQ(std::signbit(chain.Out(c)[n]), std::signbit(chain.In(c)[n])) << n;
        }
}

} // namespace
