// The wheel-of-fortune message: its two texts show the request's main and bottom lines (never the
// top line), lower on the screen, and it finishes at 3.0 s of its own time while attached, driven
// frame by frame at 1/32 s of game time by a plain parent frame's animation pass.
#include <gtest/gtest.h>

#include "HUDTestSupport.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibWorld/HUDMessageData.h"
#include "HUDMessageWheelOfFortune.h"

namespace {

using namespace ZarvoLib;
using HUDTest::KF_STEP;
using Microsoft::Xna::Framework::Vector2;

bool Contains(const CGt2dFrame& parent, const CGt2dFrame* child)
{
    for (const CGt2dFrame* frame : parent.getChildren())
        if (frame == child)
            return true;
    return false;
}

class HUDMessageWheelOfFortuneTest : public HUDTest::HUDFixture {
protected:
    void SetUp() override
    {
        HUDFixture::SetUp();
        Fonts::m2dHelveticaStdCnBd = mFont.Get();
        mCells.Add(u"HUDMessage/HUDMessage_Backing", 256, 64);
        mCells.Add(u"HUDMessage/HUDMessage_good_backing", 256, 64);
        mMessage.LoadContent();
    }
    void TearDown() override
    {
        mMessage.Reset();
        mMessage.UnloadContent();
        HUDFixture::TearDown();
    }
    void Show(StringId::EStringId main, StringId::EStringId bottom)
    {
        HUDMessageData request(
            HUDMessageData::E_WHEEL_OF_FORTUNE, 3, ImageDictionary::E_IMAGE_VEHICLE_PIZZAVAN,
            ImageDictionary::E_IMAGE_HUDMESSAGE_GOOD_BACKING, 1.0f, StringId::HUDMESSAGE_GOLDCAR_TOPLINE,
            main, bottom, Vector2(), AudioDictionary::E_AUDIO_NONE);
        mMessage.ShowMessage(&request);
    }
    // Frames of the parent's animation pass.
    void Frames(int frames)
    {
        for (int i = 0; i < frames; ++i)
            mParent.UpdateAnimation(KF_STEP);
    }

    HUDTest::FakeCells mCells;
    CGt2dFrame mParent;
    HUDMessageWheelOfFortune mMessage{&mParent};
};

TEST_F(HUDMessageWheelOfFortuneTest, ItShowsTheMainAndBottomLinesLowerOnTheScreen)
{
    SetString(StringId::HUDMESSAGE_GOLDCAR_TOPLINE, u"TOP");
    SetString(StringId::HUDMESSAGE_GOLDCAR_MAINLINE, u"MAIN");
    SetString(StringId::HUDMESSAGE_GOLDCAR_BOTTOMLINE, u"bottom");
    Show(StringId::HUDMESSAGE_GOLDCAR_MAINLINE, StringId::HUDMESSAGE_GOLDCAR_BOTTOMLINE);
    ASSERT_TRUE(mMessage.IsInTree());
    EXPECT_EQ(mMessage.getLargeText().getText(), u"MAIN");
    EXPECT_EQ(mMessage.getSmallText().getText(), u"bottom");
    EXPECT_EQ(mMessage.getContent().getPosition().Y, 580.0f);
    EXPECT_EQ(mMessage.getContent().getPosition().X, 640.0f);
    EXPECT_EQ(mMessage.getBackground().getPosition().Y, 580.0f);
    EXPECT_LT(mMessage.getSmallText().getPosition().Y - mMessage.getLargeText().getPosition().Y, 80.0f);
    EXPECT_GT(mMessage.getSmallText().getPosition().Y, mMessage.getLargeText().getPosition().Y);
    // The base's own lines, backing and icon are not in the tree: the top line never shows.
    EXPECT_TRUE(Contains(mMessage.getContent(), &mMessage.getLargeText()));
    EXPECT_TRUE(Contains(mMessage.getContent(), &mMessage.getSmallText()));
    EXPECT_FALSE(mMessage.getTopLineText().IsInTree());
    EXPECT_FALSE(mMessage.getMainLineText().IsInTree());
    EXPECT_FALSE(mMessage.getBackingImage().IsInTree());
    EXPECT_FALSE(mMessage.getIconImage().IsInTree());
    EXPECT_TRUE(mMessage.getBackground().IsInTree());
}

TEST_F(HUDMessageWheelOfFortuneTest, EmptyLinesShowTheBandOnly)
{
    SetString(StringId::EMPTY_STRING, u"");
    Show(StringId::EMPTY_STRING, StringId::EMPTY_STRING);
    Frames(32);
    EXPECT_TRUE(mMessage.getLargeText().getText().empty());
    EXPECT_TRUE(mMessage.getSmallText().getText().empty());
    EXPECT_TRUE(mMessage.getBackground().IsInTree());
    EXPECT_FALSE(mMessage.IsFinished());
}

// Finished on the frame whose time reaches 3.0 s while attached, not before; a message taken out of
// the tree (a queue pause) does not finish however long it waits.
TEST_F(HUDMessageWheelOfFortuneTest, ItFinishesAtThreeSecondsWhileAttached)
{
    Show(StringId::HUDMESSAGE_GOLDCAR_MAINLINE, StringId::HUDMESSAGE_GOLDCAR_BOTTOMLINE);
    Frames(95);
    EXPECT_FALSE(mMessage.IsFinished()) << "2.96875 s";
    EXPECT_GT(mMessage.getPriority(), 0);
    Frames(1);
    EXPECT_TRUE(mMessage.IsFinished()) << "3.0 s";
    EXPECT_EQ(mMessage.getPriority(), -1);
    EXPECT_FALSE(mMessage.getIsShowing());

    Show(StringId::HUDMESSAGE_GOLDCAR_MAINLINE, StringId::HUDMESSAGE_GOLDCAR_BOTTOMLINE);
    Frames(10);
    mMessage.Hide();
    for (int i = 0; i < 200; ++i)
        mMessage.UpdateAnimation(KF_STEP);
    EXPECT_FALSE(mMessage.IsFinished()) << "detached";
    mMessage.Show();
    Frames(1);
    EXPECT_TRUE(mMessage.IsFinished()) << "attached again past its end";
}

} // namespace
