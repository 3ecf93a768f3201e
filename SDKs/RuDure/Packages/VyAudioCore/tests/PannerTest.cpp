// The pan law and the 2D panners: level rows of the game's voice, stereo and surround layouts,
// normalisation, and the ramp a changed angle starts.

#include <gtest/gtest.h>

#include <cmath>

#include "OutputFixture.h"
#include "output/SampleFormat.h"
#include "VyAudioCore/routing/Panners2D.h"

namespace {

using namespace AudioTest;

struct Rows {
    Pan2DKernel::Levels levels = {};
};

Rows GameRows(float angle)
{
    Pan2DKernel kernel;
    kernel.SpeakerConfig(2, 30.0f, 110.0f, 150.0f);
    Pan2DKernel::Emitter emitters[8];
    kernel.EmitterConfig(emitters, 2, angle, 1.0f, 1.0f, 0.0f, 30.0f, 110.0f, 150.0f);
    Rows rows;
    kernel.ComputeLevels(emitters, 2, 1.0f, 1.0f, 0.0f, 1.0f, Pan2D1::NormalizationFactor(2, 2),
                         &rows.levels);
    return rows;
}

TEST(Pan2DKernel, TheGamesStereoVoiceHasItsLevelRowsAtZeroAndPlusMinus95Degrees)
{
    const struct {
        float angle;
        float rows[2][2];
    } cases[] = {
        {0.0f, {{0.664f, 0.243f}, {0.243f, 0.664f}}},
        {95.0f, {{0.1563f, 0.6896f}, {0.2608f, 0.6573f}}},
        {-95.0f, {{0.6573f, 0.2608f}, {0.6896f, 0.1563f}}},
    };
    for (const auto& c : cases) {
        const Rows rows = GameRows(c.angle);
        const Pan2DKernel::Levels& levels = rows.levels;
        for (int input = 0; input < 2; ++input)
            for (int output = 0; output < 2; ++output)
                EXPECT_NEAR(levels[input][output], c.rows[input][output], 1e-3f)
                    << "angle " << c.angle << " input " << input << " output " << output;
    }
}

TEST(Pan2DKernel, OneInputOnAStereoLayout)
{
    Pan2DKernel kernel;
    kernel.SpeakerConfig(2, 30.0f, 110.0f, 150.0f);
    const struct {
        float angle, distance, left, right;
        const char* why;
    } rows[] = {
        {0, 1, 0.70711f, 0.70711f, "straight ahead: equal power"},
        {30, 1, 0.0f, 1.0f, "on the right speaker"},
        {330, 1, 1.0f, 0.0f, "on the left speaker"},
        {90, 1, 0.2694f, 0.9630f, "outside the front arc: folded to 18 degrees right"},
        {180, 1, 0.70711f, 0.70711f, "behind folds to straight ahead"},
        {270, 1, 0.9630f, 0.2694f, "mirrors 90"},
        {0, 2, 0.70711f, 0.70711f, "distance 2 acts as 1"},
    };
    for (const auto& row : rows) {
        Pan2DKernel::Emitter emitters[8];
        kernel.EmitterConfig(emitters, 1, row.angle, row.distance, 1.0f, 0.0f, 30, 110, 150);
        Pan2DKernel::Levels levels = {};
        kernel.ComputeLevels(emitters, 1, 1.0f, 1.0f, 0.0f, 1.0f, 1.0f, &levels);
        EXPECT_NEAR(levels[0][0], row.left, 1e-3f) << row.why;
        EXPECT_NEAR(levels[0][1], row.right, 1e-3f) << row.why;
    }
}

TEST(Pan2DKernel, SurroundLayoutsSpreadTheCentreAndPlaceTheFront)
{
    Pan2DKernel quad;
    quad.SpeakerConfig(4, 30.0f, 110.0f, 150.0f);
    Pan2DKernel::Emitter emitters[8];
    quad.EmitterConfig(emitters, 1, 0.0f, 0.0f, 1.0f, 0.0f, 30, 110, 150);
    Pan2DKernel::Levels levels = {};
    quad.ComputeLevels(emitters, 1, 1.0f, 1.0f, 0.0f, 1.0f, 1.0f, &levels);
    for (int o = 0; o < 4; ++o)
        EXPECT_NEAR(levels[0][o], 0.5f, 1e-4f) << o; // distance 0: every speaker 1/2

    Pan2DKernel surround;
    surround.SpeakerConfig(6, 30.0f, 110.0f, 150.0f);
    surround.EmitterConfig(emitters, 1, 0.0f, 1.0f, 1.0f, 0.0f, 30, 110, 150);
    Pan2DKernel::Levels centre = {};
    surround.ComputeLevels(emitters, 1, 1.0f, 1.0f, 0.0f, 1.0f, 1.0f, &centre);
    EXPECT_NEAR(centre[0][0], 0.0f, 1e-5f);
    EXPECT_NEAR(centre[0][2], 0.0f, 1e-5f);
    EXPECT_NEAR(centre[0][1], 1.0f, 1e-5f); // the centre speaker takes it all

    // Front angle 80 (above 75): a linear cross-fade on the left-right coordinate.
    Pan2DKernel wide;
    wide.SpeakerConfig(2, 80.0f, 110.0f, 150.0f);
    wide.EmitterConfig(emitters, 1, 90.0f, 1.0f, 1.0f, 0.0f, 30, 110, 150);
    Pan2DKernel::Levels linear = {};
    wide.ComputeLevels(emitters, 1, 1.0f, 1.0f, 0.0f, 1.0f, 1.0f, &linear);
    EXPECT_NEAR(linear[0][0], 0.0f, 1e-5f);
    EXPECT_NEAR(linear[0][1], 1.0f, 1e-5f);
}

// A source at the listener's place with size 1 and its channels' angles equal to the speakers'
// puts each channel on the speaker of its name: 3 is L C R, 5 adds Ls Rs, 7 adds SL SR, and 6 and
// 8 add their LFE channel, which goes to the LFE output at the pass-through level.
TEST(Pan2DKernel, EverySourceLayoutLandsEachChannelOnItsOwnSpeaker)
{
    const struct {
        int inputs;
        int outputs;
        int speaker[8]; // output of each input channel
    } cases[] = {
        {2, 2, {0, 1}},
        {3, 6, {0, 1, 2}},
        {3, 8, {0, 1, 2}},
        {4, 4, {0, 1, 2, 3}},
        {5, 6, {0, 1, 2, 3, 4}},
        {5, 8, {0, 1, 2, 3, 4}},
        {6, 6, {0, 1, 2, 3, 4, 5}},
        {7, 8, {0, 1, 2, 3, 4, 5, 6}},
        {8, 8, {0, 1, 2, 3, 4, 5, 6, 7}},
    };
    for (const auto& c : cases) {
        Pan2DKernel kernel;
        kernel.SpeakerConfig(c.outputs, 30.0f, 110.0f, 150.0f);
        Pan2DKernel::Emitter emitters[8];
        kernel.EmitterConfig(emitters, c.inputs, 0.0f, 0.0f, 1.0f, 0.0f, 30.0f, 110.0f, 150.0f);
        const float norm =
            Pan2D1::NormalizationFactor(Pan2D1::NORMALIZATIONMODE_SQRT_NUM_INPUT_CHANNELS, c.inputs);
        Pan2DKernel::Levels levels = {};
        kernel.ComputeLevels(emitters, c.inputs, 1.0f, 1.0f, 0.0f, 1.0f, norm, &levels);
        for (int i = 0; i < c.inputs; ++i) {
            const bool lfe = Pan2DKernel::HasLfeInput(c.inputs) && i == c.inputs - 1;
            for (int o = 0; o < c.outputs; ++o)
                EXPECT_NEAR(levels[i][o], o == c.speaker[i] ? (lfe ? 1.0f : norm) : 0.0f, 1e-4f)
                    << c.inputs << " into " << c.outputs << ": input " << i << " output " << o;
        }
    }
}

// On a stereo layout a three-, five- or seven-channel source keeps its left and right sides
// mirrored, its centre in the middle, and every row on the circle at unit power times the
// normalisation.
TEST(Pan2DKernel, OddSourcesOnAStereoLayoutAreMirroredAtUnitPower)
{
    for (const int inputs : {3, 5, 7}) {
        Pan2DKernel kernel;
        kernel.SpeakerConfig(2, 30.0f, 110.0f, 150.0f);
        Pan2DKernel::Emitter emitters[8];
        kernel.EmitterConfig(emitters, inputs, 0.0f, 0.0f, 1.0f, 0.0f, 30.0f, 110.0f, 150.0f);
        const float norm =
            Pan2D1::NormalizationFactor(Pan2D1::NORMALIZATIONMODE_SQRT_NUM_INPUT_CHANNELS, inputs);
        EXPECT_FLOAT_EQ(norm, 1.0f / std::sqrt(float(inputs))) << "no LFE channel to leave out";
        Pan2DKernel::Levels levels = {};
        kernel.ComputeLevels(emitters, inputs, 1.0f, 1.0f, 0.0f, 1.0f, norm, &levels);
        for (int i = 0; i < inputs; ++i)
            EXPECT_NEAR(levels[i][0] * levels[i][0] + levels[i][1] * levels[i][1], norm * norm, 1e-5f)
                << inputs << " channels, input " << i;
        EXPECT_NEAR(levels[1][0], levels[1][1], 1e-6f) << "the centre";
        // Left channels (even offsets from the centre's neighbours) mirror the right ones.
        const int pairs[][2] = {{0, 2}, {3, 4}, {5, 6}};
        for (const auto& pair : pairs) {
            if (pair[1] >= inputs)
                break;
            EXPECT_NEAR(levels[pair[0]][0], levels[pair[1]][1], 1e-6f) << inputs << " channels";
            EXPECT_GT(levels[pair[0]][0], levels[pair[0]][1]) << "input " << pair[0] << " leans left";
        }
    }
}

TEST(Pan2D1, NormalisationCountsTheInputsLessTheLfe)
{
    EXPECT_FLOAT_EQ(Pan2D1::NormalizationFactor(1, 3), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Pan2D1::NormalizationFactor(1, 5), 1.0f / 5.0f);
    EXPECT_FLOAT_EQ(Pan2D1::NormalizationFactor(1, 7), 1.0f / 7.0f);
    EXPECT_FLOAT_EQ(Pan2D1::NormalizationFactor(1, 8), 1.0f / 7.0f);
    EXPECT_FLOAT_EQ(Pan2D1::NormalizationFactor(1, 6), 1.0f / 5.0f);
    EXPECT_FLOAT_EQ(Pan2D1::NormalizationFactor(2, 6), 1.0f / std::sqrt(5.0f));
    EXPECT_FLOAT_EQ(Pan2D1::NormalizationFactor(2, 2), 1.0f / std::sqrt(2.0f));
    EXPECT_FLOAT_EQ(Pan2D1::NormalizationFactor(0, 4), 1.0f);
    EXPECT_FLOAT_EQ(Pan2D1::NormalizationFactor(7, 4), 1.0f); // outside 0 to 2: as mode 0
}

// A voice whose panner takes three, five or seven channels: each output is the sum of the inputs
// at the pan law's levels (the inputs used to be silent).
TEST(Pan2D1, OddChannelCountsArePannedInAVoice)
{
    for (const int inputs : {3, 5, 7}) {
        Engine engine;
        ASSERT_TRUE(engine.Start());
        engine.mpSystem->Lock();
        engine.mpSystem->mpPlugInRegistry->RegisterPlugInRunTime(&gDcType.mDesc);
        engine.mpSystem->Unlock();
        ProbeSink sink(4);
        Param dc[1] = {Param::Float(0.5f)};
        Param probe[1] = {Param::Pointer(&sink)};
        Voice* voice = engine.CreateVoice(0, {{dc, engine.Type("TDC0"), uint8_t(inputs)},
                                              {nullptr, engine.Type("Pn21"), 2},
                                              {probe, engine.Type("TPr0"), 2}});
        ASSERT_NE(voice, nullptr);
        engine.Mix(1);
        ASSERT_EQ(sink.miBlocks.load(), 1);

        // The panner's defaults: pan angle 0, distance 1, size 1, angles 30, 110 and 150.
        Pan2DKernel kernel;
        kernel.SpeakerConfig(2, 30.0f, 110.0f, 150.0f);
        Pan2DKernel::Emitter emitters[8];
        kernel.EmitterConfig(emitters, inputs, 0.0f, 1.0f, 1.0f, 0.0f, 30.0f, 110.0f, 150.0f);
        Pan2DKernel::Levels levels = {};
        kernel.ComputeLevels(emitters, inputs, 1.0f, 1.0f, 0.0f, 1.0f, Pan2D1::NormalizationFactor(2, inputs),
                             &levels);
        for (int o = 0; o < 2; ++o) {
            float expected = 0.0f;
            for (int i = 0; i < inputs; ++i)
                expected += 0.5f * levels[i][o];
            EXPECT_GT(expected, 0.3f);
            for (const size_t frame : {size_t(0), size_t(255)})
                EXPECT_NEAR(sink.maChannels[size_t(o)][frame], expected, 1e-5f)
                    << inputs << " channels, output " << o;
        }
    }
}

class Pan2D1Test : public OutputFixture { };

// The game's voice at equal rates: a new angle ramps every level over 64 frames; writing the
// same angle again starts nothing.
TEST_F(Pan2D1Test, ANewAngleRampsOver64FramesAndTheSameAngleDoesNot)
{
    StartOutput(44100.0f);
    Param value[1] = {Param::Float(0.5f)};
    Voice* voice = GameVoice("TDC0", value);
    ASSERT_NE(voice, nullptr);
    MixOne();
    MixOne();
    const int16_t centred = Staged(0, 200);
    EXPECT_NEAR(centred, 0.5f * (0.664f + 0.243f) * 32767.0f, 40.0f);
    PlugIn* pan = voice->GetPlugIn(3);
    SetAttribute(pan, Pan2D1::ATTRIBUTE_SETPANANGLE, 95.0f);
    MixOne();
    EXPECT_EQ(Staged(0, 0), centred); // the ramp starts at the old levels
    EXPECT_LT(Staged(0, 32), centred);
    const int16_t right = Staged(0, 64);
    EXPECT_NEAR(right, 0.5f * (0.1563f + 0.2608f) * 32767.0f, 40.0f);
    EXPECT_EQ(Staged(0, 255), right);
    SetAttribute(pan, Pan2D1::ATTRIBUTE_SETPANANGLE, 95.0f);
    MixOne();
    EXPECT_EQ(Staged(0, 0), right);
    EXPECT_EQ(Staged(0, 255), right);
}

} // namespace
