// The location strip after a level that filled a toll booth: the unlock sequence (the pan to the
// opened location, the locked card's layout and its three sounds, input held back until it is
// over), the state it leaves; and the sheens over the location cards.
#include "MenuFlowFixture.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "ZarvoLibAnimation/AnimationSetInstance.h"
#include "ZarvoLibAudio/MixerInstance.h"
#include "ZarvoLibProfile/PlayerLevelData.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProfile/Session.h"
#include "ZarvoLibProfile/StarAwardManager.h"
#include "ZarvoLibResults/Results.h"
#include "ZarvoLibScreens/RewardScreen.h"
#include "EventSelectScreen.h"
#include "LocationSelectScreen.h"
#include "MainMenuScreen.h"

namespace {

using namespace MenuFlowTest;
using L = LocationSelectScreen;
namespace Xna = Microsoft::Xna::Framework;

constexpr float KF_STEP = 1.0f / 30.0f;

class LocationUnlockTest : public MenuFlowFixture {
protected:
    static L* Locations() { return static_cast<L*>(F::mLocationSelectScreen); }
    void StartAtMainMenu()
    {
        StartGame();
        ASSERT_TRUE(RunToMainMenu());
        ASSERT_TRUE(RunUntil([] {
            return static_cast<MainMenuScreen*>(F::mMenuScreen)->getState() == MainMenuScreen::E_STATE_IDLE;
        }));
    }
    void EnterLocationSelect()
    {
        F::SnapToScreen(F::E_SCREEN_LOCATION_SELECT);
        ASSERT_TRUE(RunToScreen(F::E_SCREEN_LOCATION_SELECT));
    }
    // One frame with the pad's buttons held and, when given, a touch at the point.
    void FrameWith(int buttons, std::optional<Xna::Vector2> touch = std::nullopt)
    {
        Xna::Input::GamePadState pad;
        pad.setButtons(Xna::Input::GamePadButtons(buttons));
        SaveFlowTest::HI::mGamePadStates[0] = pad;
        InputManager::mTouchInputState.AddTouchPoints(touch ? vystl::vector<Xna::Vector2>{*touch}
                                                            : vystl::vector<Xna::Vector2>{});
        mClock.setTotalGameTime(mClock.getTotalGameTime().Add(System::TimeSpan(333333)));
        mpView->Update(&mClock);
        mpView->Draw(&mClock);
        InputManager::mTouchInputState.AddTouchPoints({});
        SaveFlowTest::HI::mGamePadStates[0] = Xna::Input::GamePadState();
    }
    // Remembers the location by starting it from the strip, then comes back to the main menu's
    // side of the flow.
    void RememberLocation(int location)
    {
        EnterLocationSelect();
        Frame();
        const_cast<ScrollHelper&>(Locations()->getScroller()).SetCurrentPosition(-670.0f * location);
        Frame();
        Tap(Locations()->getLocationLayer(location));
        ASSERT_TRUE(RunToScreen(F::E_SCREEN_EVENT_SELECT, 5));
        ASSERT_EQ(Locations()->getRememberedLocation(), location);
    }
    // A star that brings the player to exactly 15 ends the last level of WINDRUSH: the results
    // record the toll of SKYWING as just filled.
    void FinishTheLevelThatFillsTheFirstToll()
    {
        WinStars(14);
        PlayerLevelData* last = Profile::GetCurrentProfilePlayerLevelData(u"classic3");
        ASSERT_NE(last, nullptr);
        last->meLevelState = PlayerLevelData::E_LEVEL_STATE_OPEN;
        Progression::SetCurrentIntersection(2);
        Progression::SetCurrentGameMode(Progression::E_GAME_MODE_CLASSIC);
        Progression::SetCurrentGameModeType(Progression::E_GAME_MODE_TYPE_NORMAL);
        Progression::SetCurrentLevel(u"classic3");
        Progression::getCurrentSession()->StartRound();
        Results::InitializeLevel();
        StarAwardManager::SetStarsForCurrentLevel();
        ASSERT_FALSE(StarAwardManager::maCurrentLevelStarAwardsToWin.empty());
        ASSERT_TRUE(StarAwardManager::AwardStar(StarAwardManager::maCurrentLevelStarAwardsToWin[0]));
        WorldScreen::mPlayer.Reset();
        WorldScreen::mPlayer.AddScore(1000);
        Profile::FinishedLevel();
        EXPECT_TRUE(Results::mbTollJustFilled);
        EXPECT_EQ(Results::miLocationTollUnlockedIndex, 1);
    }
    // What a frame of the sequence showed.
    struct Seen {
        float bang = -1.0f, drop = -1.0f, smash = -1.0f, idle = -1.0f;
        int panMisses = 0;
    };
    // Frames through the sequence to its end, with pad A, pad B and taps on the strip on the way
    // (none of which may do anything), checking the pan on every frame.
    Seen RunSequence(float from, float to)
    {
        Seen seen;
        for (int frame = 0; frame < 200 && Locations()->getState() == L::E_STATE_UNLOCK; ++frame) {
            const int buttons = frame == 10   ? Xna::Input::Buttons::A
                                : frame == 50 ? Xna::Input::Buttons::B
                                              : 0;
            std::optional<Xna::Vector2> touch;
            if (frame == 2 || frame == 40 || frame == 90) {
                // The middle of the screen, where a card lies whatever the pan.
                touch = Xna::Vector2(480.0f, 320.0f);
            }
            FrameWith(buttons, touch);
            if (F::GetCurrentMainScreen() != F::E_SCREEN_LOCATION_SELECT) {
                ADD_FAILURE() << "the strip was left in frame " << frame;
                break;
            }
            const float t = Locations()->getUnlockTime();
            if (Locations()->getState() == L::E_STATE_UNLOCK) {
                const float u =
                    std::clamp((t - L::KF_PAN_START) / (L::KF_PAN_END - L::KF_PAN_START), 0.0f, 1.0f);
                if (std::fabs(Locations()->getScroller().GetCurrentPosition() - (from + (to - from) * u)) >
                    0.05f)
                    ++seen.panMisses;
            } else if (seen.idle < 0.0f) {
                seen.idle = t;
            }
            if (Locations()->getBangSound() && seen.bang < 0.0f)
                seen.bang = t;
            if (Locations()->getDropSound() && seen.drop < 0.0f)
                seen.drop = t;
            if (Locations()->getSmashSound() && seen.smash < 0.0f)
                seen.smash = t;
        }
        return seen;
    }
};

// The sound heard at the key's time (in the frame that carried the clock past it), playing the
// row it names.
void ExpectSoundAt(const MixerInstance* sound, float heard, float key, int id)
{
    ASSERT_NE(sound, nullptr) << id;
    EXPECT_EQ(static_cast<int>(sound->getAudio()), id);
    EXPECT_GE(heard, key) << id;
    EXPECT_LT(heard, key + KF_STEP + 0.001f) << id;
}

// The whole way: a star that brings the player to exactly 15 ends the last level of WINDRUSH; the
// results record the toll; after the rewards and the high scores the strip enters with the unlock
// of SKYWING, which pans from WINDRUSH, plays its card's fall with the bang, the drop and the smash
// and lets no input through until the card has gone. Then SKYWING is open at the strip's place.
TEST_F(LocationUnlockTest, AStarFillingTheTollEndsOnTheStripWithTheUnlockOfTheNextLocation)
{
    StartAtMainMenu();
    FinishTheLevelThatFillsTheFirstToll();

    F::StartFrontEndLoad();
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_REWARDS, 200));
    const auto* rewards = static_cast<RewardScreen*>(F::mRewardScreen);
    ASSERT_TRUE(RunUntil(
        [this, rewards] {
            if (rewards->getPhase() == RewardScreen::E_PHASE_CONTINUE)
                return true;
            Frame(true);
            return false;
        },
        1000));
    Frame(true);
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_HISCORES, 10));
    Frame(true);
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_LOCATION_SELECT, 10));

    ASSERT_EQ(Locations()->getState(), L::E_STATE_UNLOCK);
    EXPECT_FALSE(Results::mbTollJustFilled) << "the sequence plays once";
    EXPECT_TRUE(Results::maNewEventsUnlocked.empty());
    EXPECT_EQ(Results::miNewIntersectionIndexUnlocked, 0);
    EXPECT_EQ(Locations()->getTollText().getText(), u"15");
    EXPECT_EQ(Locations()->getLockedCard(1).getParentFrame(), nullptr) << "the layout's card stands in";
    const AnimationSetInstance* unlock = Locations()->getUnlockAnimation();
    ASSERT_NE(unlock, nullptr);
    EXPECT_EQ(unlock->getParentFrame(), Locations());
    EXPECT_EQ(unlock->getLayer(), L::KI_UNLOCK_LAYER);
    EXPECT_EQ(Locations()->getTollText().getParentFrame(), Locations());
    EXPECT_EQ(Locations()->getTollText().getLayer(), L::KI_NUMBER_LAYER);
    const AnimationLayer* texture = unlock->GetLayerBySourceName(L::K_UNLOCK_TEXTURE_LAYER);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getLayer(), L::KI_UNLOCK_TEXTURE_LAYER);

    const Seen seen = RunSequence(0.0f, -670.0f);
    EXPECT_EQ(seen.panMisses, 0);
    ExpectSoundAt(Locations()->getBangSound(), seen.bang, L::KF_BANG_TIME, L::KI_BANG_SOUND);
    ExpectSoundAt(Locations()->getDropSound(), seen.drop, L::KF_DROP_TIME, L::KI_DROP_SOUND);
    ExpectSoundAt(Locations()->getSmashSound(), seen.smash, L::KF_SMASH_TIME, L::KI_SMASH_SOUND);
    // The card's layout starts when the pan is done and stops at 3.1 s.
    EXPECT_GE(seen.idle, L::KF_PAN_END + L::KF_UNLOCK_STOP_TIME);
    EXPECT_LT(seen.idle, L::KF_PAN_END + L::KF_UNLOCK_STOP_TIME + 3.0f * KF_STEP);
    EXPECT_TRUE(unlock->IsStopped());

    // At rest on SKYWING, which is open now.
    ASSERT_EQ(Locations()->getState(), L::E_STATE_IDLE);
    EXPECT_FLOAT_EQ(Locations()->getScroller().GetCurrentPosition(), -670.0f);
    Frame();
    EXPECT_EQ(Locations()->getPageDots().getSelectedDot(), 1);
    EXPECT_EQ(Locations()->getLockedCard(1).getParentFrame(), nullptr);
    EXPECT_NE(Locations()->getLockedCard(2).getParentFrame(), nullptr);
    Tap(Locations()->getLocationLayer(1));
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_EVENT_SELECT, 5));
    EXPECT_EQ(Events()->getCurrentIntersection(), 3);
    EXPECT_EQ(Locations()->getUnlockAnimation(), nullptr) << "leaving lets the layout go";

    // The next visit has no sequence.
    EnterLocationSelect();
    EXPECT_EQ(Locations()->getState(), L::E_STATE_IDLE);
    EXPECT_EQ(Locations()->getUnlockAnimation(), nullptr);
}

// A game that ends before its strip showed the unlock leaves nothing of it to the next game
// started in the process: the next game's strip is at rest and takes a tap at once, as in a
// program started afresh.
TEST_F(LocationUnlockTest, AnUnlockNotShownBeforeTheGameEndsIsNotShownByTheNextGame)
{
    StartAtMainMenu();
    FinishTheLevelThatFillsTheFirstToll();
    ASSERT_TRUE(Results::mbTollJustFilled);

    StartAtMainMenu();
    EnterLocationSelect();
    EXPECT_EQ(Locations()->getState(), L::E_STATE_IDLE);
    EXPECT_EQ(Locations()->getUnlockAnimation(), nullptr);
    EXPECT_TRUE(Results::maNewEventsUnlocked.empty());
    Frame();
    Tap(Locations()->getLocationLayer(0));
    EXPECT_TRUE(RunToScreen(F::E_SCREEN_EVENT_SELECT, 5));
}

// Each toll's unlock pans from the remembered location to the opened one, shows its stars needed
// and sits its layout 670 pixels along the strip per location.
TEST_F(LocationUnlockTest, EachTollPansFromTheRememberedLocationToTheOpenedOne)
{
    struct Case {
        int remembered, opened, stars;
        const char16_t* needed;
    };
    const Case cases[] = {{0, 2, 30, u"30"}, {2, 3, 45, u"45"}, {4, 5, 75, u"75"}};
    StartAtMainMenu();
    int won = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "location " << c.opened);
        WinStars(c.stars - won);
        won = c.stars;
        RememberLocation(c.remembered);
        Results::mbTollJustFilled = true;
        Results::miLocationTollUnlockedIndex = c.opened;
        Results::maNewEventsUnlocked = {u"classic4"};
        Results::miNewIntersectionIndexUnlocked = 3;
        EnterLocationSelect();
        ASSERT_EQ(Locations()->getState(), L::E_STATE_UNLOCK);
        EXPECT_TRUE(Results::maNewEventsUnlocked.empty());
        EXPECT_EQ(Results::miNewIntersectionIndexUnlocked, 0);
        EXPECT_EQ(Locations()->getTollText().getText(), vystl::wstring(c.needed));
        EXPECT_FLOAT_EQ(Locations()->getUnlockOffset(), 670.0f * static_cast<float>(c.opened));
        const Seen seen =
            RunSequence(-670.0f * static_cast<float>(c.remembered), -670.0f * static_cast<float>(c.opened));
        EXPECT_EQ(seen.panMisses, 0);
        EXPECT_EQ(Locations()->getState(), L::E_STATE_IDLE);
        EXPECT_EQ(Locations()->getRememberedLocation(), c.remembered) << "the pan chooses nothing";
        // The layout lies on the opened location's card while it plays.
        const AnimationSetInstance* unlock = Locations()->getUnlockAnimation();
        ASSERT_NE(unlock, nullptr);
        EXPECT_FLOAT_EQ(unlock->getPosition().X, 0.0f) << "offset plus the strip's place";
    }
}

// A toll flag naming no location of the catalogue leaves the strip at rest, and the flag is
// cleared so that it does not come back.
TEST_F(LocationUnlockTest, AnOpenedLocationOutsideTheCatalogueShowsNoSequence)
{
    StartAtMainMenu();
    for (int location : {-1, 6}) {
        Results::mbTollJustFilled = true;
        Results::miLocationTollUnlockedIndex = location;
        EnterLocationSelect();
        EXPECT_EQ(Locations()->getState(), L::E_STATE_IDLE) << location;
        EXPECT_EQ(Locations()->getUnlockAnimation(), nullptr) << location;
        EXPECT_FALSE(Results::mbTollJustFilled) << location;
        Frame();
        EXPECT_EQ(Locations()->getBangSound(), nullptr);
    }
}

// Every card carries one sheen, a child of its layer 20 narrower and 6 lower than the card
// (plus the sheen's own 5-pixel drop), centred on it; entering again does not add a second.
TEST_F(LocationUnlockTest, EveryCardCarriesOneSheenCentredOnIt)
{
    StartAtMainMenu();
    for (int entry = 0; entry < 2; ++entry) {
        EnterLocationSelect();
        for (int i = 0; i < L::KI_NUM_LOCATIONS; ++i) {
            SCOPED_TRACE(testing::Message() << "entry " << entry << " location " << i);
            const AnimationLayer* layer = Locations()->getLocationLayer(i);
            ASSERT_NE(layer, nullptr);
            const ButtonSheen& sheen = Locations()->getSheen(i);
            EXPECT_EQ(sheen.getParentFrame(), layer);
            EXPECT_EQ(sheen.getLayer(), 8);
            const auto& children = layer->getChildren();
            EXPECT_EQ(std::count(children.begin(), children.end(), &sheen), 1);
            const Xna::Vector2 card = layer->getOriginalSize();
            EXPECT_NEAR(sheen.getOriginalSize().X, card.X - 20.0f, 0.5f);
            EXPECT_NEAR(sheen.getOriginalSize().Y, card.Y - 6.0f + ButtonSheen::KF_TOP, 0.5f);
            EXPECT_FLOAT_EQ(sheen.getPosition().X, card.X * 0.5f);
            EXPECT_FLOAT_EQ(sheen.getPosition().Y, card.Y * 0.5f);
            EXPECT_FLOAT_EQ(sheen.getHandle().X, 0.5f);
            EXPECT_FLOAT_EQ(sheen.getHandle().Y, 0.5f);
        }
        F::SnapToScreen(F::E_SCREEN_MAIN_MENU);
        ASSERT_TRUE(RunToScreen(F::E_SCREEN_MAIN_MENU));
        EXPECT_EQ(Locations()->getSheen(0).getParentFrame(), nullptr) << "leaving takes the sheens off";
    }
}

} // namespace
