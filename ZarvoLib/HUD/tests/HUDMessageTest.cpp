// The message banner: its lines, its end at 3 s, the whoosh and the play-out, driven frame by frame
// at 1/32 s of game time by a plain parent frame's animation pass.
#include <gtest/gtest.h>

#include <string>

#include "HUDTestSupport.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibHUD/HUDMessage.h"
#include "ZarvoLibWorld/HUDMessageData.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "ZarvoLibView/View.h"

namespace {

using namespace ZarvoLib;
using HUDTest::KF_STEP;
using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Graphics::Rectangle;

constexpr int KI_FRAMES_PER_SECOND = 32;

class HUDMessageTest : public HUDTest::HUDFixture {
protected:
    void SetUp() override
    {
        HUDFixture::SetUp();
        // Cells of the band, the backing and the icon, sized as the data set's pictures.
        const struct {
            const char16_t* path;
            float width, height;
        } cells[] = {{u"HUDMessage/HUDMessage_Backing", 256, 64},
                     {u"HUDMessage/HUDMessage_good_backing", 256, 64},
                     {u"HUDMessage/Feature_driveinagain", 128, 128}};
        for (const auto& cell : cells)
            TextureSheetManager::AddTexture(
                cell.path,
                new CGtTexture(nullptr,
                               Rectangle(0, 0, static_cast<int>(cell.width), static_cast<int>(cell.height)),
                               Vector2(cell.width, cell.height)));
        mMessage.LoadContent();
    }
    void TearDown() override
    {
        mMessage.Reset();
        mMessage.UnloadContent();
        TextureSheetManager::Release();
        HUDFixture::TearDown();
    }
    void Show(AudioDictionary::EAudio sound = AudioDictionary::E_AUDIO_NONE)
    {
        HUDMessageData request(HUDMessageData::E_FEATURE, 3, ImageDictionary::E_IMAGE_FEATURE_DRIVEINAGAIN,
                               ImageDictionary::E_IMAGE_HUDMESSAGE_GOOD_BACKING, 1.0f,
                               StringId::HUDMESSAGE_GOLDCAR_TOPLINE, StringId::HUDMESSAGE_GOLDCAR_MAINLINE,
                               StringId::HUDMESSAGE_GOLDCAR_BOTTOMLINE, Vector2(), sound);
        request.maTextParameters.push_back(u"7");
        mMessage.ShowMessage(&request);
    }
    // Frames of the parent's animation pass; true once the message has left the parent.
    bool Frames(int frames)
    {
        for (int i = 0; i < frames; ++i)
            mParent.UpdateAnimation(KF_STEP);
        return !mMessage.IsInTree();
    }
    // The frame that ends at time t seconds.
    void At(float t)
    {
        mMessage.getAnimator().SetCurrentTimeForAll(t - KF_STEP);
        Frames(1);
    }
    int WhooshesPlayed() const { return mMessage.getWhooshOutSound() != nullptr ? 1 : 0; }

    CGt2dFrame mParent;
    HUDMessage mMessage{&mParent};
};

TEST_F(HUDMessageTest, AMessageFinishesAtThreeSecondsAndItsParentLetsItGo)
{
    SetString(StringId::HUDMESSAGE_GOLDCAR_MAINLINE, u"GOLD");
    Show();
    EXPECT_EQ(mMessage.getParentFrame(), &mParent);
    EXPECT_EQ(mMessage.getLayer(), 5);
    EXPECT_EQ(mMessage.getPriority(), 3);
    EXPECT_TRUE(mMessage.getIsShowing());
    EXPECT_EQ(mMessage.getType(), HUDMessageData::E_FEATURE);

    EXPECT_FALSE(Frames(3 * KI_FRAMES_PER_SECOND - 1));
    EXPECT_FALSE(mMessage.IsFinished());
    EXPECT_EQ(mMessage.getPriority(), 3);
    EXPECT_TRUE(Frames(1));
    EXPECT_TRUE(mMessage.IsFinished());
    EXPECT_EQ(mMessage.getPriority(), -1);
    EXPECT_FALSE(mMessage.getIsShowing());
    EXPECT_TRUE(mParent.getChildren().empty());
    // The band closed: its vertical scale is 0 again.
    EXPECT_EQ(mMessage.getBackground().getScale().Y, 0.0f);
}

TEST_F(HUDMessageTest, AWideTopOrBottomLineDropsToHeight36)
{
    struct Case {
        const char* what;
        size_t topLength, mainLength, bottomLength;
        float top, main, bottom;
    };
    // The test font: 10 pixels a character at height 16, so 33.75 at height 54.
    const Case cases[] = {
        {"23 characters are 776 pixels", 23, 23, 23, 54, 120, 54},
        {"24 characters are 810 pixels", 24, 24, 24, 36, 120, 36},
        {"a wide main line keeps its height", 5, 60, 5, 54, 120, 54},
        {"only the bottom line", 5, 5, 30, 54, 120, 36},
    };
    for (const Case& c : cases) {
        mMessage.Reset();
        mMessage.LoadContent();
        SetString(StringId::HUDMESSAGE_GOLDCAR_TOPLINE, vystl::wstring(c.topLength, u'W'));
        SetString(StringId::HUDMESSAGE_GOLDCAR_MAINLINE, vystl::wstring(c.mainLength, u'W'));
        SetString(StringId::HUDMESSAGE_GOLDCAR_BOTTOMLINE, vystl::wstring(c.bottomLength, u'W'));
        Show();
        EXPECT_EQ(mMessage.getTopLineText().getTextHeight(), c.top) << c.what;
        EXPECT_EQ(mMessage.getMainLineText().getTextHeight(), c.main) << c.what;
        EXPECT_EQ(mMessage.getBottomLineText().getTextHeight(), c.bottom) << c.what;
    }
}

TEST_F(HUDMessageTest, TheBottomLineTakesTheRequestsParameters)
{
    SetString(StringId::HUDMESSAGE_GOLDCAR_BOTTOMLINE, u"CRASH {0} MORE");
    Show();
    // "CRASH 7 MORE": 12 characters of 33.75 pixels at height 54.
    EXPECT_FLOAT_EQ(mMessage.getBottomLineText().getInnerSize().X, 12.0f * 33.75f);
}

TEST_F(HUDMessageTest, TheWhooshPlaysOnceHalfASecondBeforeTheEnd)
{
    Show();
    Frames(static_cast<int>(2.5f * KI_FRAMES_PER_SECOND) - 1);
    EXPECT_EQ(WhooshesPlayed(), 0);
    Frames(1);
    ASSERT_EQ(WhooshesPlayed(), 1);
    const MixerInstance* whoosh = mMessage.getWhooshOutSound();
    EXPECT_EQ(whoosh->getAudio(), AudioDictionary::E_HUD_MESSAGE_OUT);
    Frames(10);
    EXPECT_EQ(mMessage.getWhooshOutSound(), whoosh);
}

TEST_F(HUDMessageTest, APlayedOutMessageClosesWithoutTheWhoosh)
{
    Show();
    Frames(KI_FRAMES_PER_SECOND);
    mMessage.PlayOut();
    EXPECT_FALSE(Frames(KI_FRAMES_PER_SECOND / 2 - 1));
    EXPECT_TRUE(Frames(1));
    EXPECT_TRUE(mMessage.IsFinished());
    EXPECT_EQ(WhooshesPlayed(), 0);
    // The content narrowed to nothing on the way out.
    EXPECT_EQ(mMessage.getContent().getInnerSize().X, 0.0f);
}

TEST_F(HUDMessageTest, TheRequestsSoundPlaysAndNoSoundLeavesTheSlotEmpty)
{
    Show();
    EXPECT_EQ(mMessage.getSound(), nullptr);
    mMessage.Reset();
    mMessage.LoadContent();
    Show(AudioDictionary::E_AUDIO_PUNT_01);
    ASSERT_NE(mMessage.getSound(), nullptr);
    EXPECT_EQ(mMessage.getSound()->getAudio(), AudioDictionary::E_AUDIO_PUNT_01);
    mMessage.UnloadContent();
    EXPECT_EQ(mMessage.getSound(), nullptr);
    EXPECT_FALSE(mMessage.IsInTree());
}

TEST_F(HUDMessageTest, TheLinesFadeInAndTheImagesPopOverHalfASecond)
{
    Show();
    EXPECT_FLOAT_EQ(mMessage.getIconImage().getInnerSize().X, 64.0f);
    At(0.25f);
    EXPECT_NEAR(mMessage.getTopLineText().getAlpha(), 0.5f, 1.0f / 255.0f);
    At(0.3f); // the pop's peak
    EXPECT_NEAR(mMessage.getIconImage().getScale().X, 0.5f * 1.2f, 1e-4f);
    At(0.5f);
    EXPECT_NEAR(mMessage.getMainLineText().getAlpha(), 1.0f, 1.0f / 255.0f);
    // The icon rests at half its texture's size (the image table's scale for it) after popping to
    // 1.2 times that; the backing at its own size; the band is fully open.
    EXPECT_FLOAT_EQ(mMessage.getIconImage().getScale().X, 0.5f);
    EXPECT_FLOAT_EQ(mMessage.getIconImage().getInnerSize().X, 64.0f);
    EXPECT_FLOAT_EQ(mMessage.getBackingImage().getScale().X, 1.0f);
    EXPECT_FLOAT_EQ(mMessage.getBackground().getScale().Y, 1.0f);
    EXPECT_FLOAT_EQ(mMessage.getBackground().getInnerSize().X, 256.0f);
}

} // namespace
