// Once configured, the delay-based effects mix without taking memory: growth happens only in
// their timers when a setting needs more, and processing uses the mixer's scratch.

#include <gtest/gtest.h>

#include "DelayEffectsFixture.h"
#include "delays/Delay.h"
#include "delays/ModulationEffects.h"
#include "delays/ReverbModel1.h"

namespace {

using namespace AudioTest;

// Builds each delay effect in turn as a voice between a noise source and a probe, configures it,
// and checks that the engine's allocation count stands still while it mixes. One engine with
// counting memory serves all the rows. The order matters: attributes first, then a few blocks to
// settle, and only then is the count read and compared.
class DelayEffectsAllocationTest : public DelayEffectsFixture { };

TEST_F(DelayEffectsAllocationTest, SteadyMixingAllocatesNothing)
{
    const struct {
        const char* mpId;
        unsigned mInputs;
        unsigned mOutputs;
        std::vector<std::pair<int, float>> mAttributes;
    } rows[] = {
        {"Del0", 2, 2, {{Delay::ATTRIBUTE_SETDELAYTIME, 0.3f}, {Delay::ATTRIBUTE_SETFEEDBACK, 0.6f}}},
        {"Cho0",
         2,
         2,
         {{Chorus::ATTRIBUTE_SETNUMBEROFTAPS, 0.0f},
          {Chorus::ATTRIBUTE_SETDELAY, 0.02f},
          {Chorus::ATTRIBUTE_SETMODULATIONDEPTH, 0.01f},
          {Chorus::ATTRIBUTE_SETMODULATIONFREQUENCY, 0.3f}}},
        {"Fla0",
         2,
         2,
         {{Flanger::ATTRIBUTE_SETDELAY, 0.005f},
          {Flanger::ATTRIBUTE_SETMODULATIONDEPTH, 0.004f},
          {Flanger::ATTRIBUTE_SETMODULATIONFREQUENCY, 0.5f}}},
        {"Vib0",
         1,
         1,
         {{Vibrato::ATTRIBUTE_SETMODULATIONDEPTH, 0.003f},
          {Vibrato::ATTRIBUTE_SETMODULATIONFREQUENCY, 4.0f}}},
        {"RM10",
         1,
         6,
         {{ReverbModel1::ATTRIBUTE_SETREVERBTIME, 2.0f}, {ReverbModel1::ATTRIBUTE_SETSPACESIZE, 40.0f}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mpId);
        ASSERT_NE(Build(row.mpId, row.mInputs, row.mOutputs, {}, {Noise(40 * K_MIX_FRAMES, 1)}, 40), nullptr);
        for (const auto& [index, value] : row.mAttributes)
            SetAttribute(index, value);
        // The table holds floats only, so the tap count goes separately through the integer
        // setter.
        if (std::string(row.mpId) == "Cho0")
            SetAttributeInt(Chorus::ATTRIBUTE_SETNUMBEROFTAPS, 4);
        // Growth for the new settings has to fall within these six blocks, before the count is
        // read.
        Mix(6);
        const int before = mEngine.mMemory.miAllocations.load();
        Mix(30);
        EXPECT_EQ(mEngine.mMemory.miAllocations.load(), before);
        // 6 + 30 blocks reached the probe, so the steady stretch really was mixed.
        EXPECT_EQ(mpSink->miBlocks.load(), 36);
        ASSERT_TRUE(mpVoice->Release());
        Mix(1);
    }
}

} // namespace
