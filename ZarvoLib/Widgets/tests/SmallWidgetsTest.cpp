// The back button, the paint button's fades, the button prompt and the motion-gesture icon.
#include <gtest/gtest.h>

#include <cmath>

#include "WidgetTestSupport.h"
#include "Z4Gt2d/CGt2dRenderer.h"
#include "ZarvoLibWidgets/BackButton.h"
#include "ZarvoLibWidgets/ButtonPrompt.h"
#include "ZarvoLibWidgets/MotionGestureIcon.h"
#include "ZarvoLibWidgets/PaintButton.h"

namespace {

using namespace WidgetTest;
using ZarvoLib::BackButton;
using ZarvoLib::ButtonPrompt;
using ZarvoLib::CGt2dFrame;
using ZarvoLib::MotionGestureIcon;
using ZarvoLib::NaturalInputState;
using ZarvoLib::PaintButton;
using ZarvoLib::View;
using Audio = ZarvoLib::AudioDictionary;

using WidgetsTest = WidgetFixture;

// The match is case-sensitive: "iPhone4" and "iPhone" put the button at the left edge, while
// "iphone" gets the margin of 60 like an iPad.
TEST_F(WidgetsTest, TheBackButtonSitsInTheBottomLeftCornerAwayFromTheEdgeOffAPhone)
{
    struct Case {
        const char* hardware;
        float left;
    };
    const Case cases[] = {
        {"iPhone4", 0.0f}, {"iPhone", 0.0f}, {"iPad2", 60.0f}, {"", 60.0f}, {"iphone", 60.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hardware);
        View::SetIOSHardwareString(c.hardware);
        BackButton button;
        button.Construct();
        EXPECT_FLOAT_EQ(button.getTopLeft().X, c.left);
        // Top plus height is the bottom edge, which has to meet 768 on every device.
        EXPECT_FLOAT_EQ(button.getTopLeft().Y + button.getInnerSize().Y, 768.0f);
        EXPECT_FLOAT_EQ(button.getInnerSize().X, 96.0f);
        EXPECT_FLOAT_EQ(button.getInnerSize().Y, 90.0f);
        EXPECT_TRUE(button.getPressFeedback());
    }
}

TEST_F(WidgetsTest, TheBackButtonAnswersAFirstTapInsideWithTheBackSound)
{
    View::SetIOSHardwareString("iPad2");
    CGt2dFrame screen;
    BackButton button;
    button.Construct();
    screen.AddChild(&button, 0);
    screen.Sync();
    // The button spans x 60 to 156 and y 678 to 768.
    Tap({{100, 700}});
    EXPECT_TRUE(button.HasTouched());
    EXPECT_EQ(LastMenuSound(), Audio::E_AUDIO_BUTTON_PRESS_CANCEL);
    // Clears the sound of the accepted tap, so the last check can show that the refused taps
    // played none.
    ZarvoLib::AudioMixer::DestroyInstance(View::mMenuNavigate);
    // The second list has a tap inside the button, but it comes after one outside and so does not
    // count.
    for (auto taps :
         {std::vector<Xna::Vector2>{{40, 700}}, std::vector<Xna::Vector2>{{40, 700}, {100, 700}}}) {
        Tap(taps);
        EXPECT_FALSE(button.HasTouched());
    }
    // Hiding the parent is enough to refuse a tap that was accepted above.
    screen.setVisible(false);
    Tap({{100, 700}});
    EXPECT_FALSE(button.HasTouched());
    EXPECT_EQ(LastMenuSound(), Audio::E_AUDIO_COUNT);
    // The button is destroyed before the screen, being declared after it, so it is taken out first
    // and the screen keeps no pointer to it.
    screen.RemoveChild(&button);
}

// Keeps a built button on a screen at (400, 300). Its size is 160 by 112, so its centre, where
// TapCentre taps, is (480, 356).
class PaintButtonTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        mButton.Construct();
        mScreen.AddChild(&mButton, 0);
        mButton.setPosition({400.0f, 300.0f});
        mScreen.Sync();
    }
    // Undoes SetUp in reverse: the button leaves the tree, then drops its timelines, and the base
    // fixture goes last.
    void TearDown() override
    {
        mScreen.RemoveChild(&mButton);
        mButton.Destruct();
        WidgetFixture::TearDown();
    }
    // Each update is a step of 1/30 s, so 9 frames make 0.3 s and 15 make 0.5 s.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            mButton.Update();
    }
    bool TapCentre()
    {
        Tap({{480, 356}});
        return mButton.HasTouched();
    }

    CGt2dFrame mScreen;
    PaintButton mButton;
};

TEST_F(PaintButtonTest, AFreshButtonIsShownAndTouchableWithItsPartsCentred)
{
    EXPECT_EQ(mButton.getState(), PaintButton::E_STATE_SHOWN);
    // Refused because the button is already shown; otherwise it would start fading in from 0.
    mButton.AnimIn();
    EXPECT_EQ(mButton.getState(), PaintButton::E_STATE_SHOWN);
    EXPECT_TRUE(TapCentre());
    EXPECT_EQ(LastMenuSound(), Audio::E_AUDIO_COUNT) << "the screen plays the paint sound itself";
    EXPECT_FLOAT_EQ(mButton.getInnerSize().X, 160.0f);
    EXPECT_FLOAT_EQ(mButton.getSprayCan().getPosition().X, 80.0f);
    EXPECT_FLOAT_EQ(mButton.getSheen().getInnerSize().X, 140.0f);
    // The backing's 112 less the inset of 14 gives 98, and the sheen adds its own top gap of 5 to
    // its size.
    EXPECT_FLOAT_EQ(mButton.getSheen().getInnerSize().Y, 98.0f + 5.0f);

    mButton.SetBackingColour(Gfx::Color(200, 40, 40, 255));
    EXPECT_EQ(mButton.getBacking().getColour().R, 200);
    // The tint belongs to the backing alone; the can keeps its full red.
    EXPECT_EQ(mButton.getSprayCan().getColour().R, 255);
}

TEST_F(PaintButtonTest, AfterAnimOutAndThreeTenthsOfASecondItIsHiddenAndIgnoresTaps)
{
    mButton.AnimOut();
    // AnimOut changes the state at once, so the tap is refused before any update has run.
    EXPECT_FALSE(TapCentre()) << "fading out";
    // Eight frames are about 0.267 s, just short of the 0.3 s end; the ninth reaches it.
    Frames(8);
    EXPECT_EQ(mButton.getState(), PaintButton::E_STATE_FADING_OUT);
    Frames(1);
    EXPECT_EQ(mButton.getState(), PaintButton::E_STATE_HIDDEN);
    EXPECT_EQ(mButton.getColour().A, 0);
    EXPECT_FALSE(TapCentre());
    // A hidden button ignores AnimOut, so it does not flash back to full alpha to fade again.
    mButton.AnimOut();
    EXPECT_EQ(mButton.getState(), PaintButton::E_STATE_HIDDEN);
}

TEST_F(PaintButtonTest, AnimOutThenAnimInInOneFrameFadesInFromZeroAndATapDuringItCounts)
{
    // Time spent shown has no effect on the fade that follows, which starts from a reset timeline.
    Frames(3);
    mButton.AnimOut();
    // AnimOut has already set the fading-out state, which is one of the two AnimIn accepts, so no
    // update is needed between the calls.
    mButton.AnimIn();
    EXPECT_EQ(mButton.getState(), PaintButton::E_STATE_FADING_IN);
    Frames(1);
    // 1/30 s into a rise to 1.2 at 0.3 s.
    EXPECT_NEAR(mButton.getAlpha(), 0.1333f, 0.005f);
    EXPECT_TRUE(TapCentre());
    // The overshoot above 1 shows as full alpha.
    Frames(8);
    // Nine frames in all bring the timeline to its peak of 1.2 at 0.3 s.
    EXPECT_EQ(mButton.getColour().A, 255);
    // Fifteen frames in all reach the last key at 0.5 s, where the value is back at 1.
    Frames(6);
    EXPECT_EQ(mButton.getState(), PaintButton::E_STATE_SHOWN);
    EXPECT_EQ(mButton.getColour().A, 255);
}

class ButtonPromptTest : public WidgetFixture {
protected:
    // Syncs the prompt with its parts and draws the three; the number of sprites and strings drawn.
    size_t Draw(ButtonPrompt& prompt)
    {
        prompt.Sync();
        // The recorder keeps adding up, so it is emptied for the count to cover this draw alone.
        TestSupport::Recorded().sprites.clear();
        TestSupport::Recorded().strings.clear();
        ZarvoLib::CGt2dRenderer::Begin();
        // The frame and its children are rendered one by one, so each of the three subtitle checks
        // is put to the test.
        prompt.Render();
        for (CGt2dFrame* child : prompt.getChildren())
            child->Render();
        ZarvoLib::CGt2dRenderer::End();
        return TestSupport::Recorded().sprites.size() + TestSupport::Recorded().strings.size();
    }
};

TEST_F(ButtonPromptTest, ThePromptDrawsNothingWhileSubtitlesShowAndReturnsUnchanged)
{
    CGt2dFrame screen;
    ButtonPrompt prompt;
    prompt.Construct(u"B", ZarvoLib::StringId::EMPTY_STRING, ButtonPrompt::E_TEXT_FIRST);
    screen.AddChild(&prompt, 0);
    // Gives the frame itself something to draw; without a background its own Render check would go
    // untested.
    prompt.setBackgroundColour(Gfx::Color(10, 10, 10, 255));
    const size_t shown = Draw(prompt);
    ASSERT_GE(shown, 2u) << "background and icon at least";
    ZarvoLib::VoiceOverQueue::mbShowingSubtitles = true;
    EXPECT_EQ(Draw(prompt), 0u);
    // The flag is static, so it has to be cleared for the tests that follow as well as for the
    // comparison below.
    ZarvoLib::VoiceOverQueue::mbShowingSubtitles = false;
    EXPECT_EQ(Draw(prompt), shown);
    screen.RemoveChild(&prompt);
}

TEST_F(ButtonPromptTest, AlignmentsPlaceTextAndIconFiveApart)
{
    struct Case {
        ButtonPrompt::ETextAlignment alignment;
        float textX;
        float imageX;
    };
    // The icon is 50 x 40 at scale 0.6 (30 x 24); the caption "PRESS" at height 28 is 5 x 17.5 wide.
    const Case cases[] = {{ButtonPrompt::E_TEXT_FIRST, 0.0f, 87.5f + 5.0f + 15.0f},
                          {ButtonPrompt::E_IMAGE_FIRST, 30.0f + 5.0f, 15.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alignment);
        ButtonPrompt prompt;
        prompt.Construct(u"B", ZarvoLib::StringId::EMPTY_STRING, c.alignment);
        const_cast<ButtonPrompt::ButtonPromptText&>(prompt.getText()).setText(u"PRESS");
        // The text was changed after Construct had laid the prompt out, so the layout is done
        // again with the new width.
        prompt.ArrangePrompt();
        EXPECT_FLOAT_EQ(prompt.getText().getPosition().X, c.textX);
        EXPECT_FLOAT_EQ(prompt.getImage().getPosition().X, c.imageX);
        // The order of the parts does not matter to the width: both cases give 122.5.
        EXPECT_FLOAT_EQ(prompt.getInnerSize().X, 30.0f + 87.5f + 5.0f);
        EXPECT_FLOAT_EQ(prompt.getInnerSize().Y, std::max(24.0f, prompt.getText().getInnerSize().Y));
    }
}

TEST_F(ButtonPromptTest, TheTextOnlyPromptHidesItsIconAndKeepsItsPulseOnASecondBuild)
{
    ButtonPrompt prompt;
    prompt.Construct(ZarvoLib::StringId::EMPTY_STRING, ButtonPrompt::E_IMAGE_FIRST, mFont.Get(), 28.0f,
                     ZarvoLib::CGt2dObjectText::E_TEXT_EFFECT_NONE);
    EXPECT_FALSE(prompt.getImage().getVisible());
    EXPECT_FLOAT_EQ(prompt.getText().getPosition().X, 35.0f) << "the hidden icon still takes its width";
    View::SetGameTimestep(0.1f);
    prompt.Update();
    // This build finds the pulse timeline already there and leaves it alone, so the 0.1 s of the
    // update above survives.
    prompt.Construct(ZarvoLib::StringId::EMPTY_STRING, ButtonPrompt::E_IMAGE_FIRST, mFont.Get(), 28.0f,
                     ZarvoLib::CGt2dObjectText::E_TEXT_EFFECT_NONE);
    EXPECT_NEAR(prompt.getPulseTime(), 0.1f, 1e-5f);
}

TEST_F(ButtonPromptTest, ThePulseLoopsKeepingTheOvershootAndScalesThePromptAboutItsCentre)
{
    ButtonPrompt prompt;
    prompt.Construct(u"B", ZarvoLib::StringId::EMPTY_STRING, ButtonPrompt::E_IMAGE_FIRST);
    const Xna::Vector2 size = prompt.getOriginalSize();
    const Xna::Vector2 centre = prompt.getTopLeft() + prompt.getInnerSize() * 0.5f;
    // This step lands exactly on the peak of the pulse, where the scale is 1.05.
    View::SetGameTimestep(0.23f);
    prompt.Update();
    EXPECT_NEAR(prompt.getInnerSize().X, size.X * 1.05f, 1e-3f);
    // The top left moves as the prompt grows, so the centre is worked out afresh from the new
    // position and size.
    const Xna::Vector2 centreAfter = prompt.getTopLeft() + prompt.getInnerSize() * 0.5f;
    EXPECT_NEAR(centreAfter.X, centre.X, 1e-3f);
    EXPECT_NEAR(centreAfter.Y, centre.Y, 1e-3f);

    // A second prompt is used so that its pulse starts from 0 and one step can run past the end.
    ButtonPrompt stepped;
    stepped.Construct(u"B", ZarvoLib::StringId::EMPTY_STRING, ButtonPrompt::E_IMAGE_FIRST);
    View::SetGameTimestep(0.5f);
    stepped.Update();
    // The pulse lasts 0.46 s, so a step of 0.5 s carries 0.04 s into the next round.
    EXPECT_NEAR(stepped.getPulseTime(), 0.04f, 1e-5f);
    // The value rises in a straight line from 1 to 1.05 over 0.23 s, which makes it about 1.0087
    // here.
    EXPECT_NEAR(stepped.getPulseValue(), 1.0f + 0.05f * 0.04f / 0.23f, 1e-5f);
}

TEST_F(WidgetsTest, TheJumpIconStepsThroughItsFramesByTheTableAndLoops)
{
    MotionGestureIcon icon;
    // Passing false for still loads the frames and leaves the icon hidden until it is shown by
    // hand.
    icon.Construct(NaturalInputState::E_GESTURE_JUMP, 0.5f, false);
    EXPECT_FALSE(icon.getVisible()) << "shown only while a motion device is connected";
    icon.setVisible(true);
    const ZarvoLib::CGtTexture* frames[] = {Cell(u"UI/V2/MOTION/JUMP_00"), Cell(u"UI/V2/MOTION/JUMP_01"),
                                            Cell(u"UI/V2/MOTION/JUMP_02")};
    // Frame shown at each update step of two loops: 0 for 2 steps, 1 until 4, 2 until 10, 1 until
    // 14, 0 until 16.
    const int expected[] = {0, 0, 1, 1, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 0, 0};
    for (int loop = 0; loop < 2; ++loop)
        for (int step = 0; step < 16; ++step) {
            SCOPED_TRACE(testing::Message() << "loop " << loop << " step " << step);
            // An update picks the picture first and then moves the time on, so the first one shows
            // the frame for time 0.
            icon.Update();
            EXPECT_EQ(icon.getImage().getImageTexture(), frames[expected[step]]);
            EXPECT_FLOAT_EQ(icon.getImage().getScale().X, 0.5f);
        }
    // The sixteenth update reaches the table's end and sets the time to exactly 0, so no rounding
    // error carries over between loops.
    EXPECT_FLOAT_EQ(icon.getAnimationTime(), 0.0f);

    // Hidden, it keeps its time.
    icon.Update();
    icon.setVisible(false);
    icon.Update();
    // Only the visible update counted; the hidden one returned before touching the time.
    EXPECT_NEAR(icon.getAnimationTime(), 1.0f / 30.0f, 1e-6f);
}

TEST_F(WidgetsTest, AZeroTimestepKeepsFrameZeroAndUnknownGesturesGiveFrameZero)
{
    View::SetGameTimestep(0.0f);
    MotionGestureIcon icon;
    icon.Construct(NaturalInputState::E_GESTURE_JUMP, 1.0f, false);
    icon.setVisible(true);
    // With a step of 0 each entry ends at time 0, so none lies ahead and frame 0 is the fallback;
    // the time is reset on each update.
    for (int i = 0; i < 5; ++i)
        icon.Update();
    EXPECT_EQ(icon.getImage().getImageTexture(), Cell(u"UI/V2/MOTION/JUMP_00"));
    EXPECT_FLOAT_EQ(icon.getAnimationTime(), 0.0f);

    View::SetGameTimestep(1.0f / 30.0f);
    struct Case {
        int gesture;
        float steps;
        int frame;
    };
    // An entry holds until its end step, not including it. Gesture 1 at step 25 is still before 26
    // and gives frame 4. Gesture 5 ends at 28, so step 28.5 falls through to frame 0, as do
    // gestures 6, 7 and -1, which have no table.
    const Case cases[] = {{1, 0.5f, 0},  {1, 25.0f, 4}, {1, 33.0f, 0}, {2, 19.0f, 2}, {5, 27.5f, 4},
                          {5, 28.5f, 0}, {6, 3.0f, 0},  {7, 3.0f, 0},  {-1, 3.0f, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(MotionGestureIcon::GetAnimationFrame(static_cast<NaturalInputState::EGesture>(c.gesture),
                                                       c.steps / 30.0f),
                  c.frame)
            << c.gesture << " at step " << c.steps;
}

TEST_F(WidgetsTest, PlaceholderAndStillIconsNeverAnimate)
{
    MotionGestureIcon placeholder;
    placeholder.Construct(NaturalInputState::E_GESTURE_JUMP, 0.5f);
    EXPECT_FALSE(placeholder.getVisible());
    EXPECT_EQ(placeholder.getImage().getImageTexture(), Cell(u"Screens/MenuArrows"));
    EXPECT_EQ(placeholder.getFrames(0).mpFrames, nullptr) << "this builder loads no frames";
    // Shown anyway, it keeps its placeholder rather than showing a missing frame.
    placeholder.setVisible(true);
    placeholder.Update();
    EXPECT_EQ(placeholder.getImage().getImageTexture(), Cell(u"Screens/MenuArrows"));

    MotionGestureIcon still;
    // Gesture 7 lies outside the six animated ones, so no frames are loaded for it.
    still.Construct(static_cast<NaturalInputState::EGesture>(7), 0.5f, true);
    EXPECT_TRUE(still.getVisible());
    EXPECT_EQ(still.getImage().getImageTexture(), Cell(u"UI/ios_style/STAR"));
    for (int i = 0; i < 3; ++i)
        still.Update();
    // A still icon returns from Update at once, so neither its picture nor its time changes.
    EXPECT_EQ(still.getImage().getImageTexture(), Cell(u"UI/ios_style/STAR"));
    EXPECT_FLOAT_EQ(still.getAnimationTime(), 0.0f);

    // Tables entered once: a changed table survives a later icon's set-up.
    MotionGestureIcon::mAnimationFrameTimings[0][0].miFrame = 2;
    MotionGestureIcon other;
    // This fills the tables again, but a map insert leaves an existing key as it is, so the edited
    // entry stays.
    other.Construct(NaturalInputState::E_GESTURE_JUMP, 1.0f);
    EXPECT_EQ(MotionGestureIcon::GetAnimationFrame(NaturalInputState::E_GESTURE_JUMP, 0.0f), 2);
}

} // namespace
