// The messages that wait for the player: zudav over and the arcade level complete (continue, zudav
// again and the restart pop-up), and try again (a tap from 1.5 s). Frames of 1/32 s of game time.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "HUDTestSupport.h"
#include "TestSupport/TelemetryRecorder.h"
#include "XnaInput/GamePadState.h"
#include "ZarvoLibAnimation/UIImageDictionary.h"
#include "ZarvoLibAudio/VoiceOverQueue.h"
#include "ZarvoLibHUD/HUDMessageTryAgain.h"
#include "HUDMessageZeruReziComplete.h"
#include "HUDMessageZudavOver.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibInterfaces/TelemetryInterface.h"
#include "ZarvoLibLevel/LevelMakers.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibNetwork/TelemetryEvent.h"
#include "ZarvoLibPopUps/PopUp.h"
#include "ZarvoLibPopUps/PopUpManager.h"
#include "ZarvoLibProfile/AchievementManager.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibScreens/ScreenTransitions.h"

namespace {

namespace Xna = Microsoft::Xna::Framework;
using namespace ZarvoLib;
using HUDTest::KF_STEP;
using Xna::Vector2;

// One second in frames of KF_STEP (1/32 s), so frame counts below can be written as seconds.
constexpr int KI_LEVEL_END_FRAMES_PER_SECOND = 32;

// Shows real messages under mParent and drives them by hand through Show, Press, Tap and Frames.
// maMessages owns each message made by Show: leaving the tree, by itself or through RemoveChild,
// does not free it, and TearDown deletes them all.
class LevelEndMessagesTest : public HUDTest::HUDFixture {
protected:
    void SetUp() override
    {
        HUDFixture::SetUp();
        // HUDFixture sets only the message font and the Torvane font, so the two Helvetica fonts
        // are added here.
        Fonts::m2dHelveticaStdCnBd = mFont.Get();
        Fonts::m2dHelveticaStdMedCn = mFont.Get();
        mCells.Add(u"HUDMessage/HUDMessage_Backing", 256, 64);
        mCells.Add(u"HUDMessage/HUDMessage_good_backing", 256, 64);
        mCells.Add(u"HUDMessage/HUDMessage_bad_backing", 256, 64);
        mCells.Add(u"HUDMessage/TouristTrap_Hole", 128, 128);
        mCells.Add(u"HUDMessage/Feature_driveinagain", 128, 128);
        // The buttons' pieces: 40 x 80 ends and a 10 x 80 middle.
        const std::pair<const char16_t*, int> pieces[] = {{u"green_button_end", 40},
                                                          {u"green_button_mid", 10},
                                                          {u"red_button_end", 40},
                                                          {u"red_button_mid", 10}};
        for (const auto& [name, width] : pieces) {
            // A button piece is found in two steps: its name leads to a path in the dictionary,
            // and the path to a cell. Both entries are needed, under the same "UI/" path.
            UIImageDictionary::maImagePaths.insert({name, vystl::wstring(u"UI/") + name});
            mCells.Add(vystl::wstring(u"UI/") + name, width, 80);
        }
        InputManager::setShowRealInput(true);
        AchievementManager::ResetCounters();
    }
    void TearDown() override
    {
        // The messages go first, while their fonts, cells and parent frame are all still there:
        // the fonts are cleared further down, and the cells and the parent go with the fixture.
        for (HUDMessage* message : maMessages) {
            message->Reset();
            message->UnloadContent();
            delete message;
        }
        PopUpManager::Release();
        Release();
        UIImageDictionary::maImagePaths.clear();
        Progression::SetIsUsingNaturalInput(false);
        // From here on, statics that HUDTest::ResetStatics does not cover are put back by hand. A
        // test that changes another one must restore it here, or the change reaches the next test.
        FlowManager::SetIsLeavingZudavOver(false);
        InputManager::setShowRealInput(false);
        InputManager::mNaturalInputState = NaturalInputState();
        WorldScreen::mbShowingTryAgainMessage = false;
        WorldScreen::miMaxNumOfEscapingVehicles = WorldScreen::KI_MAX_ESCAPED_VEHICLES;
        Fonts::m2dHelveticaStdCnBd = nullptr;
        Fonts::m2dHelveticaStdMedCn = nullptr;
        HUDFixture::TearDown();
    }
    // Between frames: the pad state moves on and the fingers lift.
    static void Release()
    {
        // The current state becomes the previous one before it is cleared, so a button pressed for
        // one frame is seen next as just released, not as still held.
        InputManager::maPreviousPadState[0] = InputManager::maPadState[0];
        InputManager::maPadState[0] = Xna::Input::GamePadState();
        InputManager::mTouchInputState.AddTouchDownPoints({});
        InputManager::mTouchInputState.AddTouchPoints({});
    }
    // A finger goes down, and comes up where it went down: a tap.
    static void TouchDown(Vector2 at) { InputManager::mTouchInputState.AddTouchDownPoints({at}); }
    static void Tap(Vector2 at)
    {
        TouchDown(at);
        InputManager::mTouchInputState.AddTouchPoints({at});
    }
    // The stacked pop-ups go without an answer, and the real input shows again.
    static void ReleasePopUps()
    {
        PopUpManager::Release();
        InputManager::setShowRealInput(true);
    }
    static void Press(Xna::Input::Buttons::EButtons button)
    {
        // An empty previous state makes the button newly pressed, even when the same button was
        // used a moment before.
        InputManager::maPreviousPadState[0] = Xna::Input::GamePadState();
        Xna::Input::GamePadState pad;
        pad.setButtons(Xna::Input::GamePadButtons(button));
        InputManager::maPadState[0] = pad;
    }
    // Makes a message of the wanted class, loads it and shows it with a priority of 3, the value
    // the priority checks below start from. Tests that depend on the game mode, its type or the
    // input kind set it before calling this.
    template <class Message>
    Message* Show(HUDMessageData::EType type, StringId::EStringId top, StringId::EStringId main)
    {
        auto* message = new Message(&mParent);
        // Listed before it is loaded or shown, so TearDown frees it even if the test stops early
        // at a failed ASSERT.
        maMessages.push_back(message);
        message->LoadContent();
        HUDMessageData request(type, 3, ImageDictionary::E_IMAGE_TOURISTTRAP_HOLE,
                               ImageDictionary::E_IMAGE_HUDMESSAGE_GOOD_BACKING, 1.0f, top, main,
                               StringId::EMPTY_STRING, Vector2(), AudioDictionary::E_AUDIO_NONE);
        // The request is a local and is gone when Show returns, while the message goes on running
        // for many frames.
        message->ShowMessage(&request);
        return message;
    }
    HUDMessageZudavOver* ShowZudavOver()
    {
        return Show<HUDMessageZudavOver>(HUDMessageData::E_ZUDAV_OVER, StringId::EMPTY_STRING,
                                         StringId::HUDMESSAGE_CRASHOVER);
    }
    HUDMessageZeruReziComplete* ShowComplete()
    {
        return Show<HUDMessageZeruReziComplete>(HUDMessageData::E_ZERU_REZI_COMPLETE,
                                                StringId::HUDMESSAGE_ENDSTAGE_TOPLINE,
                                                StringId::HUDMESSAGE_LEVELCOMPLETE);
    }
    // Frames of the parent's animation pass, each followed by the queue's update of the message
    // while it is not finished; input lifts after each.
    void Frames(HUDMessage* message, int frames)
    {
        // Input set before the call is seen by the first frame only, because Release ends each
        // frame. Animation comes before Update, so time has already moved on when the message
        // looks at its input.
        for (int i = 0; i < frames; ++i) {
            mParent.UpdateAnimation(KF_STEP);
            if (!message->IsFinished())
                message->Update();
            Release();
        }
    }

    // Declared first and so destroyed last of these members: the messages were constructed with
    // its address.
    CGt2dFrame mParent;
    HUDTest::FakeCells mCells;
    std::vector<HUDMessage*> maMessages;
};

TEST_F(LevelEndMessagesTest, ZudavOverWaitsForContinueAndFinishesHalfASecondAfterIt)
{
    // The 25 frames make 0.78125 s, just short of 0.8 s; the single frame added after the early
    // press makes 0.8125 s. That press goes straight to Update without an animation pass, so it
    // costs no time.
    HUDMessageZudavOver* message = ShowZudavOver();
    // 0.8 s of opening, less one frame: A is not taken yet.
    Frames(message, 25);
    EXPECT_FALSE(message->getAllowInput());
    Press(Xna::Input::Buttons::A);
    message->Update();
    Release();
    EXPECT_FALSE(message->getIsLeaving()) << "the press came before the message took input";
    Frames(message, 1);
    EXPECT_TRUE(message->getAllowInput()) << "0.8 s: the opening has settled";

    // It waits as long as nobody answers, at priority 3.
    Frames(message, 20 * KI_LEVEL_END_FRAMES_PER_SECOND);
    EXPECT_FALSE(message->IsFinished());
    EXPECT_EQ(message->getPriority(), 3);
    EXPECT_EQ(message->getParentFrame(), &mParent);

    // Leaving starts in this Update, which moves no time. The closing half second is therefore
    // exactly the next 16 frames: after 15 (0.46875 s) the message is not finished, after the 16th
    // it is.
    Press(Xna::Input::Buttons::A);
    message->Update();
    Release();
    EXPECT_TRUE(message->getIsLeaving());
    EXPECT_FALSE(message->getContinueButton().getVisible());
    EXPECT_FALSE(message->getZudavAgainButton().getVisible());
    EXPECT_FALSE(message->getAllowInput());
    Frames(message, KI_LEVEL_END_FRAMES_PER_SECOND / 2 - 1);
    EXPECT_FALSE(message->IsFinished());
    Frames(message, 1);
    EXPECT_TRUE(message->IsFinished());
    // Out of the tree, but not deleted: the pointer stays valid until TearDown, which is why it
    // can still be asked for its sound.
    EXPECT_FALSE(message->IsInTree()) << "its parent let it go";
    EXPECT_EQ(message->getWhooshOutSound(), nullptr) << "a closing key at 0 plays no whoosh";
}

TEST_F(LevelEndMessagesTest, TheZudavAgainButtonIsHiddenInAChallengeAndContinueMovesUp)
{
    struct Case {
        const char* what;
        bool complete;
        Progression::EGameModeType type;
        bool againShown;
        float continueY;
    };
    // The console is 1280 x 720: its middle is at y 360.
    const Case cases[] = {
        {"zudav over", false, Progression::E_GAME_MODE_TYPE_NORMAL, true, 610.0f},
        {"zudav over, recommendation", false, Progression::E_GAME_MODE_TYPE_RECOMMENDATION, true, 610.0f},
        {"zudav over, challenge", false, Progression::E_GAME_MODE_TYPE_CHALLENGE, false, 510.0f},
        {"level complete", true, Progression::E_GAME_MODE_TYPE_NORMAL, true, 610.0f},
        {"level complete, challenge", true, Progression::E_GAME_MODE_TYPE_CHALLENGE, false, 510.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the message is shown, as the buttons' visibility and places are checked
        // straight after showing, with no frame run between.
        Progression::SetCurrentGameModeType(c.type);
        HUDMessageLevelEnd* message = c.complete ? static_cast<HUDMessageLevelEnd*>(ShowComplete())
                                                 : static_cast<HUDMessageLevelEnd*>(ShowZudavOver());
        EXPECT_EQ(message->getZudavAgainButton().getVisible(), c.againShown);
        EXPECT_FLOAT_EQ(message->getContinueButton().getPosition().X, 640.0f);
        EXPECT_FLOAT_EQ(message->getContinueButton().getPosition().Y, c.continueY);
        if (c.againShown) {
            EXPECT_FLOAT_EQ(message->getZudavAgainButton().getPosition().X, 640.0f);
            EXPECT_FLOAT_EQ(message->getZudavAgainButton().getPosition().Y, 510.0f);
        }
        // Compared in the challenge cases too, where zudav again is hidden but must still have its
        // size.
        EXPECT_EQ(message->getContinueButton().getInnerSize().X,
                  message->getZudavAgainButton().getInnerSize().X)
            << "both buttons are equally wide";

        // Past the opening, X asks the restart pop-up only where the button shows.
        Frames(message, 2 * KI_LEVEL_END_FRAMES_PER_SECOND);
        Press(Xna::Input::Buttons::X);
        message->Update();
        Release();
        EXPECT_EQ(PopUpManager::getNumPopUps(), c.againShown ? 1 : 0);
        // The count of pop-ups must be 0 again for the next case, and the old message must leave
        // the parent, or the next case's frames would go on animating it.
        ReleasePopUps();
        mParent.RemoveChild(message);
    }
}

TEST_F(LevelEndMessagesTest, CancelInTheRestartPopUpLeavesTheMessageWaitingWithBothButtons)
{
    HUDMessageZudavOver* message = ShowZudavOver();
    // One second passes the opening, so X is taken and the pop-up opens from this very Update.
    Frames(message, KI_LEVEL_END_FRAMES_PER_SECOND);
    Press(Xna::Input::Buttons::X);
    message->Update();
    Release();
    ASSERT_EQ(PopUpManager::getNumPopUps(), 1);
    EXPECT_FALSE(message->getAllowInput()) << "no input while the pop-up is open";

    // The level-complete message has no pop-up test.
    HUDMessageZeruReziComplete* complete = ShowComplete();
    Frames(complete, 2 * KI_LEVEL_END_FRAMES_PER_SECOND);
    EXPECT_TRUE(complete->getAllowInput());
    mParent.RemoveChild(complete);

    // The callback is called directly, as if the player had chosen the item, with the message that
    // asked as its second argument. The pop-up itself stays stacked until ReleasePopUps, so input
    // is checked only after that.
    HUDMessageLevelEnd::OnRestartPopUpFinished(u"cancel", message);
    ReleasePopUps();
    EXPECT_TRUE(message->getAllowInput());
    EXPECT_FALSE(message->getIsLeaving());
    EXPECT_TRUE(message->getContinueButton().getVisible());
    EXPECT_TRUE(message->getZudavAgainButton().getVisible());
    EXPECT_EQ(FlowManager::mWorldScreen, nullptr) << "nothing restarted (no flow was set up)";
}

TEST_F(LevelEndMessagesTest, ATapOnAButtonChoosesIt)
{
    HUDMessageZudavOver* message = ShowZudavOver();
    Frames(message, KI_LEVEL_END_FRAMES_PER_SECOND);
    mParent.Sync();
    // A finger outside both buttons does nothing.
    Tap(Vector2(20.0f, 20.0f));
    message->Update();
    EXPECT_FALSE(message->getIsLeaving());
    EXPECT_EQ(PopUpManager::getNumPopUps(), 0);

    // The place is read from the button, so the test still holds if the layout changes.
    Tap(message->getZudavAgainButton().getPosition());
    message->Update();
    EXPECT_EQ(PopUpManager::getNumPopUps(), 1);
    // The pop-up has to go before the second tap: while it is open the message takes no input, and
    // the tap on continue would be lost.
    ReleasePopUps();

    Tap(message->getContinueButton().getPosition());
    message->Update();
    EXPECT_TRUE(message->getIsLeaving());
}

// The player taps the wrecks in the junction's middle as the level ends, where the buttons come:
// a finger that went down before the message showed presses neither button; zudav again, which
// throws the level's progress away, takes only a touch begun once the message has settled (0.8 s,
// when it takes input); continue takes one begun while it opened.
TEST_F(LevelEndMessagesTest, OnlyATouchBegunOnceTheMessageShowsPressesItsButtons)
{
    // When the finger goes down: before Show, after 5 frames (0.16 s, inside the 0.8 s opening),
    // or after 69 frames (2.16 s, long settled).
    enum class EDown { BeforeTheMessage, WhileItOpens, OnceItSettled };
    struct Case {
        const char* what;
        bool again;
        EDown down;
        bool pressed;
    };
    // The two buttons differ in one row only: a touch begun during the opening works for continue
    // and not for zudav again.
    const Case cases[] = {
        {"zudav again, down before the message", true, EDown::BeforeTheMessage, false},
        {"zudav again, down while it opens", true, EDown::WhileItOpens, false},
        {"zudav again, down once it settled", true, EDown::OnceItSettled, true},
        {"continue, down before the message", false, EDown::BeforeTheMessage, false},
        {"continue, down while it opens", false, EDown::WhileItOpens, true},
        {"continue, down once it settled", false, EDown::OnceItSettled, true},
    };
    for (bool complete : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(complete ? "level complete, " : "zudav over, ") + c.what);
            // The place of zudav again. The finger goes down here in the continue cases too and
            // comes up 100 lower, on continue, and the press still counts: what decides is when
            // the touch began and where it ends.
            const Vector2 middle(640.0f, 510.0f);
            if (c.down == EDown::BeforeTheMessage)
                TouchDown(middle);
            HUDMessageLevelEnd* message = complete ? static_cast<HUDMessageLevelEnd*>(ShowComplete())
                                                   : static_cast<HUDMessageLevelEnd*>(ShowZudavOver());
            // The first of these frames also ends the touch-down set before the message, through
            // Release. The five frames leave the message still opening for the next kind of touch.
            Frames(message, 5);
            if (c.down == EDown::WhileItOpens)
                TouchDown(middle);
            Frames(message, 2 * KI_LEVEL_END_FRAMES_PER_SECOND);
            ASSERT_TRUE(message->getAllowInput());
            if (c.down == EDown::OnceItSettled)
                TouchDown(middle);
            mParent.Sync();
            const Button& button = c.again ? message->getZudavAgainButton() : message->getContinueButton();
            // The finger comes up on the button.
            InputManager::mTouchInputState.AddTouchPoints({button.getPosition()});
            message->Update();
            Release();
            // Each button shows its press in its own way: zudav again opens the restart pop-up,
            // while continue starts the message's leaving at once.
            const bool pressed = c.again ? PopUpManager::getNumPopUps() == 1 : message->getIsLeaving();
            EXPECT_EQ(pressed, c.pressed);
            ReleasePopUps();
            mParent.RemoveChild(message);
        }
    }
}

TEST_F(LevelEndMessagesTest, WithNaturalInputContinueAsksForThePadFirst)
{
    // Set before the message is shown; TearDown turns it off again, together with the leaving flag
    // that continue raises below.
    Progression::SetIsUsingNaturalInput(true);
    HUDMessageZudavOver* message = ShowZudavOver();
    Frames(message, KI_LEVEL_END_FRAMES_PER_SECOND);
    Press(Xna::Input::Buttons::A);
    message->Update();
    Release();
    EXPECT_TRUE(FlowManager::mbIsLeavingZudavOver);
    ASSERT_EQ(PopUpManager::getNumPopUps(), 1);
    EXPECT_FALSE(message->getIsLeaving()) << "the message closes when the pop-up answers";
    // Even an empty answer closes the message, so the callback must not depend on which item was
    // chosen.
    HUDMessageLevelEnd::OnPadRequiredPopUpFinished(u"", message);
    EXPECT_TRUE(message->getIsLeaving()) << "whatever the answer";
}

TEST_F(LevelEndMessagesTest, TheLevelCompleteMessageQueuesItsLineOnceAndDropsItsPriorityAt0_4Seconds)
{
    HUDMessageZeruReziComplete* message = ShowComplete();
    Frames(message, 1);
    ASSERT_EQ(VoiceOverQueue::getRequested().size(), 1u);
    // A reference into the queue's own list, read before any further frame can change that list.
    const VoiceOverRequest& line = VoiceOverQueue::getRequested()[0];
    EXPECT_EQ(line.mRange.GetByIndex(0), AudioDictionary::E_VO_REWARDS_NO_NEW_EVENTS);
    EXPECT_EQ(line.miPriority, 0);
    // 12 frames in all are 0.375 s, so the priority is still 3. Two more make 0.4375 s, past the
    // 0.4 s limit.
    Frames(message, 11);
    EXPECT_EQ(message->getPriority(), 3);
    Frames(message, 2);
    EXPECT_EQ(message->getPriority(), -1) << "a later request replaces it from 0.4 s";
    // The lower priority only lets another request take its place; without one, the message goes
    // on waiting in the tree.
    EXPECT_FALSE(message->IsFinished());
    EXPECT_TRUE(message->IsInTree());
    Frames(message, 10 * KI_LEVEL_END_FRAMES_PER_SECOND);
    EXPECT_EQ(VoiceOverQueue::getRequested().size(), 1u) << "once per message";
    EXPECT_FALSE(message->getAllowInput() && message->getIsLeaving());
}

TEST_F(LevelEndMessagesTest, TheZudavOverTopLineCountsTheEscapesAllowedInTheArcadeModeOnly)
{
    SetString(StringId::HUDMESSAGE_VEHICLES_ESCAPED, u"{0} ESCAPED");
    SetString(StringId::HUDMESSAGE_CRASHOVER, u"OVER");
    // A one-digit limit, so that {0} becomes "4" and the whole line has 9 characters: 9 x 33.75 =
    // 303.75 pixels. TearDown puts the usual limit back.
    WorldScreen::miMaxNumOfEscapingVehicles = 4;
    struct Case {
        Progression::EGameMode mode;
        StringId::EStringId top;
        float characters;
    };
    // The test font at the top line's height 54: 33.75 pixels a character ("4 ESCAPED" is 9).
    const Case cases[] = {{Progression::E_GAME_MODE_ARCADE, StringId::HUDMESSAGE_VEHICLES_ESCAPED, 9.0f},
                          {Progression::E_GAME_MODE_CLASSIC, StringId::EMPTY_STRING, 0.0f},
                          {Progression::E_GAME_MODE_ENDLESS, StringId::EMPTY_STRING, 0.0f}};
    for (const Case& c : cases) {
        // The mode comes before the message, because the top line is checked as soon as it is
        // shown.
        Progression::SetCurrentGameMode(c.mode);
        HUDMessageZudavOver* message = ShowZudavOver();
        // Show passes EMPTY_STRING as the top line in every case, so the string found in the
        // arcade mode is the message's own choice.
        EXPECT_EQ(message->getTopLineText().getStringID(), c.top);
        EXPECT_FLOAT_EQ(message->getTopLineText().getContentWidth(), c.characters * 33.75f);
        // The request names an icon and a backing, yet this message shows neither.
        EXPECT_FALSE(message->getIconImage().getVisible());
        EXPECT_FALSE(message->getBackingImage().IsInTree()) << "never attached";
        EXPECT_FLOAT_EQ(message->getContent().getPosition().X, 640.0f);
        EXPECT_FLOAT_EQ(message->getContent().getPosition().Y, 360.0f);
        EXPECT_EQ(message->getMainLineText().getPosition().Y, 60.0f);
        mParent.RemoveChild(message);
    }
}

// ---- try again ----

class TryAgainMessageTest : public LevelEndMessagesTest {
protected:
    // The flag is raised here before the message shows, so the tests can watch it stay set while
    // the message closes and drop when it finishes.
    HUDMessageTryAgain* ShowTryAgain()
    {
        WorldScreen::setShowingTryAgainMessage(true);
        return Show<HUDMessageTryAgain>(HUDMessageData::E_TRY_AGAIN, StringId::HUDMESSAGE_TRYAGAIN_TOPLINE,
                                        StringId::HUDMESSAGE_TRYAGAIN_MAINLINE);
    }
};

TEST_F(TryAgainMessageTest, TapsBefore1_5SecondsAreIgnoredALaterOneClosesItHalfASecondLater)
{
    HUDMessageTryAgain* message = ShowTryAgain();
    // 47 frames are 1.46875 s, one short of 1.5 s, with a touch in each of them. The touch is in
    // the screen's corner: this message has no button to hit.
    for (int frame = 1; frame < 48; ++frame) {
        InputManager::mTouchInputState.AddTouchPoints({Vector2(5.0f, 5.0f)});
        Frames(message, 1);
    }
    EXPECT_FALSE(message->getIsLeaving());
    EXPECT_EQ(message->getPriority(), -1) << "from 0.4 s";
    EXPECT_FALSE(message->IsFinished());
    // Three more seconds without a touch: the taps made too early were not kept for later.
    Frames(message, 3 * KI_LEVEL_END_FRAMES_PER_SECOND);
    EXPECT_FALSE(message->getIsLeaving()) << "no tap, no end";

    // A finger already down counts.
    InputManager::mTouchInputState.AddTouchPoints({Vector2(5.0f, 5.0f)});
    Frames(message, 1);
    EXPECT_TRUE(message->getIsLeaving());
    EXPECT_TRUE(WorldScreen::mbShowingTryAgainMessage);
    // As with the other messages, closing takes 16 frames. The flag must stay up through the first
    // 15, while the message is still in the tree.
    Frames(message, KI_LEVEL_END_FRAMES_PER_SECOND / 2 - 1);
    EXPECT_TRUE(WorldScreen::mbShowingTryAgainMessage);
    EXPECT_TRUE(message->IsInTree());
    Frames(message, 1);
    EXPECT_TRUE(message->IsFinished());
    EXPECT_FALSE(WorldScreen::mbShowingTryAgainMessage) << "cleared as it finished";
    EXPECT_FALSE(message->IsInTree());
    EXPECT_EQ(message->getWhooshOutSound(), nullptr);
}

TEST_F(TryAgainMessageTest, TheFirstTapCanComeAt1_5SecondsByPadOrJump)
{
    struct Case {
        const char* what;
        bool natural;
    };
    for (const Case& c : {Case{"pad A", false}, Case{"jump", true}}) {
        SCOPED_TRACE(c.what);
        Progression::SetIsUsingNaturalInput(c.natural);
        HUDMessageTryAgain* message = ShowTryAgain();
        // The next frame is the 48th, and 48/32 is exactly 1.5 s. As the step is exact in binary,
        // the sum reaches the limit without falling just short of it.
        Frames(message, 47);
        if (c.natural)
            InputManager::mNaturalInputState.SetButtonStates(true, false, false, false, false, false, false,
                                                             false);
        else
            Press(Xna::Input::Buttons::A);
        // Only the animation pass runs, without Update: this message takes its input there, unlike
        // the level-end messages, which take theirs in Update.
        mParent.UpdateAnimation(KF_STEP);
        Release();
        // Release clears the pad and the touches but not the natural input, so a jump would stay
        // pressed.
        InputManager::mNaturalInputState = NaturalInputState();
        EXPECT_TRUE(message->getIsLeaving()) << "the frame that reaches 1.5 s";
        mParent.RemoveChild(message);
    }
}

// ---- restarting the level ----

// The restarts the world screen had counted when the last event was sent.
int giRestartsWhenSent = -1;

// Adds a real flow with a world screen, whose counters show whether the level was restarted, and
// records the telemetry events instead of sending them.
class RestartTest : public LevelEndMessagesTest {
protected:
    void SetUp() override
    {
        LevelEndMessagesTest::SetUp();
        View::mNetworkManager = &mNetwork;
        ScreenTransitions::Construct();
        ZarvoLib::LevelMakers::Give();
        FlowManager::Initialize();
        TelemetryTest::Bind();
        using TI = Network::TelemetryInterface;
        // Installed after Bind so that this hook is the one left in place. It notes the world
        // screen's restart count at the moment of sending, then stores the pending event. It
        // captures nothing, so the count goes to a global.
        TI::mSendEvent = [] {
            giRestartsWhenSent = FlowManager::mWorldScreen->GetCounters().miRestartLevel;
            TelemetryTest::gRecorder.maEvents.push_back(TelemetryTest::gRecorder.mPending);
        };
    }
    void TearDown() override
    {
        // The hook goes first because it reads the world screen, which must not be asked once the
        // flow is released.
        TelemetryTest::Unbind();
        FlowManager::Release();
        // mNetwork is a member of this fixture and dies with it, so the static pointer must not
        // outlive it.
        View::mNetworkManager = nullptr;
        ScreenTransitions::maTransitions.clear();
        WorldScreen::mfTimeSinceStartedPlaying = -1.0f;
        LevelEndMessagesTest::TearDown();
    }

    Network::NetworkManager mNetwork;
};

TEST_F(RestartTest, RestartSendsTheTelemetryThenRestartsTheLevel)
{
    // 42.5 is exact in binary and appears in the event with six decimals, as 42.500000.
    WorldScreen::mfTimeSinceStartedPlaying = 42.5f;
    HUDMessageZudavOver* failed = ShowZudavOver();
    HUDMessageZeruReziComplete* complete = ShowComplete();
    HUDMessageLevelEnd::OnRestartPopUpFinished(u"restart", failed);
    // The count was still 0 when the event went out and is 1 after the call, which proves the
    // order: telemetry first, restart second.
    EXPECT_EQ(giRestartsWhenSent, 0) << "sent before the restart";
    EXPECT_EQ(FlowManager::mWorldScreen->GetCounters().miRestartLevel, 1);
    HUDMessageLevelEnd::OnRestartPopUpFinished(u"restart", complete);
    // The capital R makes this a different item: the count stays at 2, and the two events below
    // show that nothing was sent for it either.
    HUDMessageLevelEnd::OnRestartPopUpFinished(u"Restart", complete);
    EXPECT_EQ(FlowManager::mWorldScreen->GetCounters().miRestartLevel, 2) << "only the exact item restarts";
    const std::vector<TelemetryTest::Event> events = TelemetryTest::gRecorder.Named("RSTR");
    ASSERT_EQ(events.size(), 2u);
    // In the order of the calls. The source is taken from the message handed to the callback:
    // zudav over gives "failed", level complete gives "complete".
    const char* const sources[] = {"failed", "complete"};
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].mModule, "GAME");
        EXPECT_EQ(events[i].mGroup, "EVNT");
        EXPECT_EQ(events[i].mString, "RSTR");
        EXPECT_EQ(events[i].maParameters,
                  (std::vector<std::string>{std::string("from=") + sources[i], "time=42.500000"}));
    }
}

} // namespace
