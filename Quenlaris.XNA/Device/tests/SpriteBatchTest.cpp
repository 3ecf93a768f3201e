/*
 * Drives a sprite batch against recording hooks and checks what reaches them, in which order and
 * when. The fixture offers short helpers that queue a sprite or a string with mostly fixed
 * arguments, so that a test varies only what it is about. Events show the order across sprites and
 * strings, while the recorded calls hold the individual arguments. Nothing queued may appear
 * before End, except in Immediate mode.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "TestSupport/RecordingHooks.h"
#include "XnaDevice/SpriteBatch.h"
#include "XnaDevice/SpriteFont.h"
#include "XnaDevice/Texture2D.h"

namespace DeviceTest {

using namespace TestSupport;
namespace {

using Gfx::SpriteBatch;
using Gfx::SpriteEffects::ESpriteEffects;
namespace SortMode = Gfx::SpriteSortMode;

// Owns the hooks, a batch, two textures with different handles and one font, built anew for each
// test.
class SpriteBatchTest : public ::testing::Test {
protected:
    SpriteBatchTest()
        : mBatch(std::make_unique<SpriteBatch>(nullptr)), mTextureA(u"A"), mTextureB(u"BBB"), mFont(u"font")
    {
    }

    void Begin(SortMode::ESpriteSortMode mode)
    {
        mBatch->Begin(Gfx::SpriteBlendMode::AlphaBlend, mode, Gfx::SaveStateMode::None, Xna::Matrix());
    }
    // Depth drives the depth sorts; x serves as a tag to tell otherwise equal sprites apart.
    void Sprite(Gfx::Texture2D& texture, float depth, float x = 0.0f)
    {
        mBatch->Draw(&texture, Xna::Vector2(x, 0.0f), nullptr, Gfx::Color::getWhite(), 0.0f,
                     Xna::Vector2::mZero, Xna::Vector2::mOne, Gfx::SpriteEffects::None, depth, true);
    }
    // Uses the short overload, which ignores the 0.5 given as depth, so these strings sort at
    // depth 0.
    void String(const char16_t* text)
    {
        mBatch->DrawString(&mFont, text, Xna::Vector2(1, 2), Gfx::Color::getRed(), 0.0f, Xna::Vector2::mZero,
                           1.0f, Gfx::SpriteEffects::None, 0.5f, false);
    }
    // Depths of the sprites only, in the order the hook saw them; strings are recorded elsewhere.
    std::vector<float> ReplayedDepths() const
    {
        std::vector<float> depths;
        for (const SpriteCall& call : Recorded().sprites)
            depths.push_back(call.depth);
        return depths;
    }

    // Members are built in this order and destroyed in reverse, so the hooks are in place before
    // the textures and font load and remain until those are gone.
    RecordingHooks mHooks;
    std::unique_ptr<SpriteBatch> mBatch;
    Gfx::Texture2D mTextureA; // handle 101
    Gfx::Texture2D mTextureB; // handle 103
    Gfx::SpriteFont mFont; // handle 7
};

TEST_F(SpriteBatchTest, StartsDeferredAndBeginWithoutArgumentsReturnsToDeferred)
{
    EXPECT_EQ(mBatch->getSortMode(), SortMode::Deferred);
    Begin(SortMode::Texture);
    EXPECT_EQ(mBatch->getSortMode(), SortMode::Texture);
    mBatch->Begin();
    EXPECT_EQ(mBatch->getSortMode(), SortMode::Deferred);
}

TEST_F(SpriteBatchTest, ImmediateModeCallsTheHooksAtOnceAndEndOnlyClosesTheFrame)
{
    Begin(SortMode::Immediate);
    Sprite(mTextureA, 0.3f);
    String(u"hi");
    // Checked before End, which proves that the calls were not queued.
    EXPECT_EQ(Recorded().events, (std::vector<std::string>{"sprite 101", "string hi"}));
    // Immediate requests take no record and are not counted.
    EXPECT_EQ(mBatch->getRequestCount(), 0);
    mBatch->End();
    EXPECT_EQ(Recorded().events, (std::vector<std::string>{"sprite 101", "string hi", "end"}));
}

TEST_F(SpriteBatchTest, DeferredModeReplaysEveryArgumentInRequestOrderAtEnd)
{
    mBatch->Begin();
    Gfx::Rectangle source(1, 2, 3, 4);
    mBatch->Draw(&mTextureB, Xna::Vector2(5, 6), &source, Gfx::Color(10, 20, 30, 40), 1.5f,
                 Xna::Vector2(7, 8), Xna::Vector2(2, 3), ESpriteEffects(257), 0.25f, false);
    // The batch keeps its own copy of the rectangle.
    source = Gfx::Rectangle(9, 9, 9, 9);
    // A second sprite without a source rectangle shows that the first one's does not leak into it.
    Sprite(mTextureA, 0.9f);
    EXPECT_TRUE(Recorded().events.empty());
    mBatch->End();

    ASSERT_EQ(Recorded().sprites.size(), 2u);
    const SpriteCall& first = Recorded().sprites[0];
    EXPECT_EQ(first.texture, 103);
    EXPECT_EQ(first.position.X, 5.0f);
    EXPECT_EQ(first.position.Y, 6.0f);
    ASSERT_TRUE(first.hasSource);
    const Gfx::Rectangle expected(1, 2, 3, 4);
    EXPECT_TRUE(first.source.Equals(&expected));
    EXPECT_EQ(first.colour, Gfx::Color(10, 20, 30, 40));
    EXPECT_EQ(first.rotation, 1.5f);
    EXPECT_EQ(first.origin.X, 7.0f);
    EXPECT_EQ(first.origin.Y, 8.0f);
    EXPECT_EQ(first.scale.X, 2.0f);
    EXPECT_EQ(first.scale.Y, 3.0f);
    // The effects value is passed through as a number, unchanged.
    EXPECT_EQ(first.effects, 257);
    // Exact float comparison is fine here, because the values are stored and handed on without
    // arithmetic.
    EXPECT_EQ(first.depth, 0.25f);
    EXPECT_FALSE(first.applyGlobalScale);
    EXPECT_FALSE(Recorded().sprites[1].hasSource) << "no rectangle given: the hook gets null";
    EXPECT_TRUE(Recorded().sprites[1].applyGlobalScale);
    EXPECT_EQ(Recorded().events.back(), "end");
    EXPECT_EQ(Recorded().endRendering, 1);
}

TEST_F(SpriteBatchTest, SortModesOrderTheReplay)
{
    // Each case queues the same four requests: A at 0.84, a string at 0, B at 0.1 and A at 0.8.
    // BackToFront thus gives 0.84, 0.8, 0.1, 0, and FrontToBack the reverse. The events cannot
    // tell the two A sprites apart; the next test checks depths for that.
    const struct {
        SortMode::ESpriteSortMode mode;
        std::vector<std::string> events;
    } cases[] = {
        {SortMode::Deferred, {"sprite 101", "string s", "sprite 103", "sprite 101", "end"}},
        // Texture order: strings count as handle 0; equal handles keep the request order.
        {SortMode::Texture, {"string s", "sprite 101", "sprite 101", "sprite 103", "end"}},
        {SortMode::BackToFront, {"sprite 101", "sprite 101", "sprite 103", "string s", "end"}},
        {SortMode::FrontToBack, {"string s", "sprite 103", "sprite 101", "sprite 101", "end"}},
    };
    for (const auto& c : cases) {
        // The recording outlives a case, so it is cleared before each one.
        Recorded() = Recording();
        Begin(c.mode);
        Sprite(mTextureA, 0.84f);
        String(u"s");
        Sprite(mTextureB, 0.1f);
        Sprite(mTextureA, 0.8f);
        mBatch->End();
        EXPECT_EQ(Recorded().events, c.events) << c.mode;
    }
}

TEST_F(SpriteBatchTest, BackToFrontPutsLargerDepthsFirstAndStringsLast)
{
    Begin(SortMode::BackToFront);
    Sprite(mTextureA, 0.84f);
    Sprite(mTextureA, 0.1f);
    String(u"last");
    Sprite(mTextureA, 0.8f);
    // Depths that differ by a thousandth still order.
    Sprite(mTextureA, 0.801f);
    mBatch->End();
    EXPECT_EQ(ReplayedDepths(), (std::vector<float>{0.84f, 0.801f, 0.8f, 0.1f}));
    // Index 4 follows the four sprites: the string's depth of 0 is below even 0.1.
    EXPECT_EQ(Recorded().events[4], "string last");
}

TEST_F(SpriteBatchTest, DepthsThatCannotOrderAreSortedAsZero)
{
    Begin(SortMode::FrontToBack);
    Sprite(mTextureA, 0.5f);
    // As 0, NaN belongs between -0.5 and 0.5, whatever the order of the requests.
    Sprite(mTextureA, std::nanf(""));
    Sprite(mTextureA, -0.5f);
    mBatch->End();
    ASSERT_EQ(Recorded().sprites.size(), 3u);
    EXPECT_EQ(Recorded().sprites[0].depth, -0.5f);
    // The hook still receives NaN, since only the sort key was replaced.
    EXPECT_TRUE(std::isnan(Recorded().sprites[1].depth));
    EXPECT_EQ(Recorded().sprites[2].depth, 0.5f);
}

TEST_F(SpriteBatchTest, QueueHolds1350RequestsAndDropsTheRest)
{
    mBatch->Begin();
    // One sprite more than fits, then a string: 1351 + 1 = 1352 requests counted.
    for (int i = 0; i < SpriteBatch::KI_MAX_BATCHED_SPRITES + 1; ++i)
        Sprite(mTextureA, 0.0f, static_cast<float>(i));
    String(u"dropped too");
    EXPECT_EQ(mBatch->getRequestCount(), 1352) << "dropped requests still count";
    mBatch->End();
    ASSERT_EQ(Recorded().sprites.size(), 1350u);
    // The x tags run from 0, so 1349 is the last sprite that found a slot; the one tagged 1350 was
    // dropped.
    EXPECT_EQ(Recorded().sprites.back().position.X, 1349.0f);
    EXPECT_TRUE(Recorded().strings.empty());
    EXPECT_EQ(mBatch->getRequestCount(), 0);

    // The queue is reused: the next frame draws again.
    Recorded() = Recording();
    // No Begin is needed here: the mode is still Deferred and End has reset the count.
    Sprite(mTextureB, 0.0f);
    mBatch->End();
    EXPECT_EQ(Recorded().events, (std::vector<std::string>{"sprite 103", "end"}));
}

TEST_F(SpriteBatchTest, EmptyAndSingleSpaceStringsDrawNothingAndTakeNoSlot)
{
    // The text check comes before the mode check, so both paths must behave alike.
    for (SortMode::ESpriteSortMode mode : {SortMode::Immediate, SortMode::Deferred}) {
        Recorded() = Recording();
        Begin(mode);
        String(u"");
        String(u" ");
        EXPECT_EQ(mBatch->getRequestCount(), 0);
        // Two spaces are not filtered. The expected event is the word, its separating space and
        // the two drawn ones.
        String(u"  ");
        mBatch->End();
        EXPECT_EQ(Recorded().events, (std::vector<std::string>{"string   ", "end"})) << mode;
    }
}

TEST_F(SpriteBatchTest, ShortDrawStringMovesByTheOriginAndScalesBothAxes)
{
    mBatch->Begin();
    mBatch->DrawString(&mFont, u"abc", Xna::Vector2(100, 50), Gfx::Color::getGreen(), 0.25f,
                       Xna::Vector2(10, 5), 2.0f, Gfx::SpriteEffects::FlipVertically, 0.7f, true);
    mBatch->End();
    ASSERT_EQ(Recorded().strings.size(), 1u);
    const StringCall& call = Recorded().strings[0];
    EXPECT_EQ(call.font, 7);
    EXPECT_EQ(call.text, u"abc");
    // 100 - 10 = 90, and 50 - 5 = 45 below: the scale of 2 does not touch the origin.
    EXPECT_EQ(call.position.X, 90.0f);
    EXPECT_EQ(call.position.Y, 45.0f);
    EXPECT_EQ(call.scale.X, 2.0f);
    EXPECT_EQ(call.scale.Y, 2.0f);
    EXPECT_EQ(call.rotation, 0.25f);
    EXPECT_EQ(call.colour, Gfx::Color::getGreen());
    // The short overload turns both effects off and fills their offsets with zero and their
    // colours with black.
    EXPECT_FALSE(call.outline);
    EXPECT_FALSE(call.shadow);
    EXPECT_EQ(call.outlineOffset.X, 0.0f);
    EXPECT_EQ(call.shadowOffset.Y, 0.0f);
    EXPECT_EQ(call.outlineColour, Gfx::Color::getBlack());
    EXPECT_EQ(call.shadowColour, Gfx::Color::getBlack());
    EXPECT_TRUE(call.applyGlobalScale);
}

TEST_F(SpriteBatchTest, FullDrawStringCarriesOutlineAndShadow)
{
    // A queued mode is used on purpose here, so the outline and shadow values must survive being
    // stored in a record and read back at End.
    Begin(SortMode::BackToFront);
    mBatch->DrawString(&mFont, u"x", Xna::Vector2(3, 4), Gfx::Color::getWhite(), 0.0f, Xna::Vector2(1, 1),
                       true, Xna::Vector2(2, -2), Gfx::Color::getRed(), true, Xna::Vector2(4, 5),
                       Gfx::Color(0, 0, 0, 128), false);
    mBatch->End();
    ASSERT_EQ(Recorded().strings.size(), 1u);
    const StringCall& call = Recorded().strings[0];
    EXPECT_TRUE(call.outline);
    // The negative offset shows that the sign is kept.
    EXPECT_EQ(call.outlineOffset.Y, -2.0f);
    EXPECT_EQ(call.outlineColour, Gfx::Color::getRed());
    EXPECT_TRUE(call.shadow);
    EXPECT_EQ(call.shadowOffset.X, 4.0f);
    EXPECT_EQ(call.shadowColour, Gfx::Color(0, 0, 0, 128));
    EXPECT_FALSE(call.applyGlobalScale);
}

} // namespace
} // namespace DeviceTest
