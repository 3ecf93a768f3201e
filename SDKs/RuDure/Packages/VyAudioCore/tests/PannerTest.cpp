// The pan law and the 2D panners: level rows of the game's voice, stereo and surround layouts,
// normalisation, and the ramp a changed angle starts.

#include <gtest/gtest.h>

#include <cmath>

#include "OutputFixture.h"
#include "VyAudioCore/output/SampleFormat.h"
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

TEST(Pan2D1, NormalisationCountsTheInputsLessTheLfe)
{
    EXPECT_FLOAT_EQ(Pan2D1::NormalizationFactor(1, 6), 1.0f / 5.0f);
    EXPECT_FLOAT_EQ(Pan2D1::NormalizationFactor(2, 6), 1.0f / std::sqrt(5.0f));
    EXPECT_FLOAT_EQ(Pan2D1::NormalizationFactor(2, 2), 1.0f / std::sqrt(2.0f));
    EXPECT_FLOAT_EQ(Pan2D1::NormalizationFactor(0, 4), 1.0f);
    EXPECT_FLOAT_EQ(Pan2D1::NormalizationFactor(7, 4), 1.0f); // outside 0 to 2: as mode 0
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
