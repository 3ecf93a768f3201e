// The event page's own pieces: the unlock sequence after a level that opened events, the vehicle
// it shows and hands to the level, the vehicle card and its post, and the page request made
// against the offline network layer.
#include "MenuFlowFixture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "TestSupport/NetworkTestAccess.h"
#include "ZarvoLibAnimation/AnimationSetInstance.h"
#include "ZarvoLibAudio/MixerInstance.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibProfile/PlayerLevelData.h"
#include "ZarvoLibProfile/PlayerVehicleData.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProfile/PlayerXMLData.h"
#include "ZarvoLibProfile/Session.h"
#include "ZarvoLibProgression/Level.h"
#include "ZarvoLibWorld/VehicleTypes.h"
#include "TestSupport/Gt2dTestHooks.h"
#include "ZarvoLibResults/Results.h"
#include "EventSelectScreen.h"
#include "MainMenuScreen.h"
#include "VehicleSelectItem.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibWorld/PlayerColourList.h"

namespace {

using namespace MenuFlowTest;
using E = EventSelectScreen;

class EventPageTest : public MenuFlowFixture {
protected:
    static E* Events() { return static_cast<E*>(F::mpEventSelect); }
    void StartAtMainMenu()
    {
        StartGame();
        ASSERT_TRUE(RunToMainMenu());
    }
    // Snaps to the event page and runs until it is the current screen: the frame of its entry.
    void EnterEventSelect(int intersection)
    {
        Events()->setCurrentIntersection(intersection);
        F::SnapToScreen(F::E_SCREEN_EVENT_SELECT);
        ASSERT_TRUE(RunToScreen(F::E_SCREEN_EVENT_SELECT, 10));
    }
    static PlayerVehicleData* Record(const char16_t* vehicle)
    {
        return Profile::GetCurrentProfilePlayerVehicleData(vehicle);
    }
    static Network::NetworkViewModelManager* Models()
    {
        return View::mNetworkManager->GetNetworkViewModelManager();
    }
    // A finger put down at fromX, drawn to toX over five frames and lifted; each frame's vehicle
    // animation state is recorded.
    void Swipe(float fromX, float toX, std::vector<int>* states)
    {
        TouchInputState& touch = InputManager::mTouchInputState;
        const float y = 300.0f;
        touch.AddTouchDownPoints({{fromX, y}});
        touch.AddHoldPoint({fromX, y});
        Frame();
        touch.AddTouchDownPoints({});
        for (int k = 1; k <= 5; ++k) {
            touch.AddHoldPoint({fromX + (toX - fromX) * static_cast<float>(k) / 5.0f, y});
            Frame();
            states->push_back(Events()->getVehicleAnimationState());
        }
        touch.AddHoldPoint({-1.0f, -1.0f});
        touch.AddTouchesEndedPoint({toX, y});
        Frame();
        touch.AddTouchesEndedPoint({-1.0f, -1.0f});
        for (int k = 0; k < 90; ++k) {
            Frame();
            states->push_back(Events()->getVehicleAnimationState());
        }
    }
};

// After a level that opened the next junction's events: the page of the last event, still for
// 0.3 s, a linear pan to the new page by 1.0 s, the three sounds at 1.0, 1.2 and 1.6 s, and the
// unlock animation played from the pan's end until the screen stops it 2.5 s later; only then
// does the page take touches again.
TEST_F(EventPageTest, TheUnlockSequencePansToTheNewPageAndPlaysItsSoundsInTime)
{
    StartAtMainMenu();
    WinStars(3);
    Results::maNewEventsUnlocked = {u"endless2", u"classic2", u"arcade2"};
    Results::miNewIntersectionIndexUnlocked = 1;
    EnterEventSelect(0);
    ASSERT_EQ(Events()->getState(), E::E_STATE_MOVING_TO_NEW_INTERSECTION);
    EXPECT_TRUE(Results::maNewEventsUnlocked.empty());
    EXPECT_EQ(Results::miNewIntersectionIndexUnlocked, 0);
    EXPECT_EQ(Events()->getCurrentIntersection(), 0) << "left unchanged";
    const AnimationSetInstance* unlock = Events()->getUnlockAnimation();
    ASSERT_NE(unlock, nullptr);
    EXPECT_EQ(unlock->getParentFrame(), Events());
    EXPECT_EQ(unlock->getLayer(), 20);
    EXPECT_FLOAT_EQ(Events()->getUnlockAnimationOffset(), 1150.0f);

    const float step = View::GetGameTimestep();
    ASSERT_GT(step, 0.0f);
    float heard[E::KI_NUM_UNLOCK_SOUNDS] = {-1.0f, -1.0f, -1.0f};
    float idleAt = -1.0f;
    bool tapped = false;
    for (int frame = 0; frame < 200 && idleAt < 0.0f; ++frame) {
        // A tap on the old page's open event while the sequence runs does nothing.
        if (!tapped && Events()->getUnlockSequenceTime() > 0.1f) {
            tapped = true;
            Tap(Events()->getList(E::E_LIST_ROADBLOCK)[0]);
            EXPECT_EQ(F::GetCurrentMainScreen(), F::E_SCREEN_EVENT_SELECT);
        }
        Frame();
        const float t = Events()->getUnlockSequenceTime();
        const float expected = -1150.0f * std::clamp((t - 0.3f) / 0.7f, 0.0f, 1.0f);
        if (Events()->getState() == E::E_STATE_MOVING_TO_NEW_INTERSECTION) {
            EXPECT_NEAR(Events()->getScroller().GetCurrentPosition(), expected, 1.0f) << t;
            EXPECT_NEAR(unlock->getPosition().X, 1150.0f + expected, 1.0f) << t;
        } else {
            idleAt = t;
        }
        for (int s = 0; s < E::KI_NUM_UNLOCK_SOUNDS; ++s)
            if (heard[s] < 0.0f && Events()->getUnlockSound(static_cast<E::EUnlockSound>(s)))
                heard[s] = t;
        // The animation waits, stopped, until the pan has reached the new page.
        if (t < 1.0f - 0.001f) {
            EXPECT_TRUE(unlock->IsStopped()) << t;
        }
    }
    const struct {
        E::EUnlockSound sound;
        float time;
        int id;
    } sounds[] = {{E::E_SOUND_BANG, 1.0f, 209}, {E::E_SOUND_DROP, 1.2f, 76}, {E::E_SOUND_SMASH, 1.6f, 213}};
    for (const auto& s : sounds) {
        EXPECT_GE(heard[s.sound], s.time - 0.001f) << s.id;
        EXPECT_LT(heard[s.sound], s.time + step + 0.001f) << s.id;
        EXPECT_EQ(Events()->getUnlockSound(s.sound)->getAudio(), s.id);
    }
    EXPECT_GE(idleAt, 1.0f + E::KF_UNLOCK_ANIMATION_STOP - 0.001f);
    EXPECT_LT(idleAt, 1.0f + E::KF_UNLOCK_ANIMATION_STOP + 2.0f * step + 0.001f);
    EXPECT_TRUE(unlock->IsStopped());
    EXPECT_EQ(Events()->getPageDots().getSelectedDot(), 1);
    EXPECT_FLOAT_EQ(Events()->getScroller().GetCurrentPosition(), -1150.0f);
    // Idle now: an open event of the new page starts.
    Profile::GetCurrentProfilePlayerLevelData(u"classic2")->meLevelState =
        PlayerLevelData::E_LEVEL_STATE_OPEN;
    Frame();
    Tap(Events()->getList(E::E_LIST_VOVARA)[1]);
    EXPECT_EQ(F::GetCurrentMainScreen(), F::E_SCREEN_LEVEL_LOAD);
    EXPECT_EQ(Progression::getCurrentLevelName(), u"classic2");
}

// Without new events, an index left by the last level chooses the page (and stays for the next
// level start to clear); no sequence runs.
TEST_F(EventPageTest, AnIndexLeftFromTheLastLevelChoosesThePageWithoutASequence)
{
    StartAtMainMenu();
    WinStars(3);
    Results::maNewEventsUnlocked.clear();
    Results::miNewIntersectionIndexUnlocked = 1;
    EnterEventSelect(0);
    EXPECT_EQ(Events()->getState(), E::E_STATE_IDLE);
    EXPECT_EQ(Events()->getCurrentIntersection(), 1);
    EXPECT_EQ(Results::miNewIntersectionIndexUnlocked, 1);
    EXPECT_EQ(Events()->getUnlockAnimation(), nullptr);
    Results::miNewIntersectionIndexUnlocked = 0;
}

// The vehicle shown and handed on: the session's, else the profile's last used one, else the
// default; a vehicle the profile holds as locked is dropped everywhere.
TEST_F(EventPageTest, TheVehicleComesFromTheSessionTheLastUsedOneOrTheDefaultAndNeverALockedOne)
{
    StartAtMainMenu();
    // The location select starts the round that holds the player.
    Progression::getCurrentSession()->StartRound();
    const struct {
        const char16_t* session;
        const char16_t* lastUsed;
        const char16_t* locked;
        const char16_t* shown;
        const char16_t* lastUsedAfter;
    } cases[] = {
        {u"", u"", nullptr, u"medium_player_red", u""},
        {u"heavy_player_blue", u"", nullptr, u"heavy_player_blue", u""},
        {u"", u"heavy_player_blue", nullptr, u"heavy_player_blue", u"heavy_player_blue"},
        {u"heavy_player_blue", u"heavy_player_red", u"heavy_player_red", u"medium_player_red", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(TestSupport::Narrow(vystl::wstring(c.shown)));
        for (const char16_t* vehicle : {u"heavy_player_red", u"medium_player_red"})
            Record(vehicle)->meVehicleState = PlayerVehicleData::E_VEHICLE_STATE_DRIVEN;
        if (c.locked)
            Record(c.locked)->meVehicleState = PlayerVehicleData::E_VEHICLE_STATE_LOCKED;
        Progression::getCurrentSession()->SetCurrentPlayerVehicle(c.session);
        Profile::setCurrentPlayerLastUsedVehicleName(c.lastUsed);
        EnterEventSelect(0);
        EXPECT_EQ(Events()->getSelectedVehicleName(), vystl::wstring(c.shown));
        EXPECT_EQ(Progression::getCurrentSession()->GetCurrentPlayerVehicle(), vystl::wstring(c.shown));
        EXPECT_EQ(Profile::getCurrentPlayerLastUsedVehicleName(), vystl::wstring(c.lastUsedAfter));
        EXPECT_EQ(Events()->getVehicleCard().getVehicleName(), vystl::wstring(c.shown));
        // The player's colour for the vehicle is the one in its name.
        const vystl::wstring shown(c.shown);
        EXPECT_EQ(Progression::getCurrentSession()->GetCurrentPlayer()->GetColourName(
                      VehicleTypes::GetBaseName(shown)),
                  VehicleTypes::GetColourName(shown));
    }
}

// After the game is finished, the run's first visit paints every player vehicle black except the
// chosen one, which keeps the colour in its name; a later visit leaves the colours.
TEST_F(EventPageTest, AfterTheGameIsFinishedTheFirstVisitPaintsEveryOtherVehicleBlack)
{
    StartAtMainMenu();
    Progression::getCurrentSession()->StartRound();
    Profile::CurrentRecord()->mbHasPlayerFinishedFinalZeruRezi = true;
    Record(u"heavy_player_red")->meVehicleState = PlayerVehicleData::E_VEHICLE_STATE_DRIVEN;
    Progression::getCurrentSession()->SetCurrentPlayerVehicle(u"heavy_player_blue");
    EnterEventSelect(0);
    SessionPlayer* player = Progression::getCurrentSession()->GetCurrentPlayer();
    ASSERT_NE(player, nullptr);
    for (const vystl::wstring& vehicle : VehicleTypes::maPlayerVehicles) {
        const vystl::wstring base = VehicleTypes::GetBaseName(vehicle);
        EXPECT_EQ(player->GetColourName(base), base == u"heavy_player" ? u"blue" : u"black")
            << TestSupport::Narrow(base);
    }
    player->SetColourIndex(u"medium_player", u"green");
    EnterEventSelect(0);
    EXPECT_EQ(player->GetColourName(u"medium_player"), u"green");
}

// The card of the page stands at (880, 160) at 0.8 with the GARAGE button and without its name,
// on its post; it shows NEW for a newly opened vehicle and the padlock for the (unchecked)
// default held as locked. A tap on it opens the vehicle select on the page in view.
TEST_F(EventPageTest, TheCardStandsOnItsPostShowsItsVehiclesStateAndOpensTheVehicleSelect)
{
    StartAtMainMenu();
    WinStars(75);
    const struct {
        PlayerVehicleData::EVehicleState state;
        bool padlock, badge;
    } cases[] = {
        {PlayerVehicleData::E_VEHICLE_STATE_DRIVEN, false, false},
        {PlayerVehicleData::E_VEHICLE_STATE_UNLOCKED, false, true},
        {PlayerVehicleData::E_VEHICLE_STATE_LOCKED, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        Record(u"medium_player_red")->meVehicleState = c.state;
        Progression::getCurrentSession()->SetCurrentPlayerVehicle(u"");
        Profile::setCurrentPlayerLastUsedVehicleName(u"");
        EnterEventSelect(4);
        Frame();
        const VehicleSelectItem& card = Events()->getVehicleCard();
        EXPECT_EQ(card.getParentFrame(), Events());
        EXPECT_EQ(card.getLayer(), 16);
        EXPECT_FLOAT_EQ(card.getPosition().X, 880.0f);
        EXPECT_FLOAT_EQ(card.getPosition().Y, 160.0f);
        EXPECT_FLOAT_EQ(card.getScale().X, 0.8f);
        EXPECT_FALSE(card.getNameButton().getVisible());
        EXPECT_FALSE(card.getUnlockThreshold().getVisible());
        EXPECT_TRUE(card.getGarageButton().getVisible());
        EXPECT_EQ(card.getPadlock().getVisible(), c.padlock);
        EXPECT_EQ(card.getNewButton().getVisible(), c.badge);
        EXPECT_EQ(Events()->getPostImage().getParentFrame(), Events());
        EXPECT_EQ(Events()->getPostImage().getLayer(), 15);
        EXPECT_FLOAT_EQ(Events()->getPostImage().getPosition().X, 897.0f);
        EXPECT_FLOAT_EQ(Events()->getPostImage().getPosition().Y, 210.0f);
        EXPECT_NE(Events()->getPostImage().getImageTexture(), nullptr);
    }
    // The page in view is remembered for the way back.
    const_cast<ScrollHelper&>(Events()->getScroller()).SetCurrentPosition(-1150.0f * 6);
    Frame();
    Tap(&Events()->getVehicleCard().getVehicleImage());
    EXPECT_EQ(F::GetCurrentMainScreen(), F::E_SCREEN_VEHICLE_SELECT);
    EXPECT_EQ(Events()->getCurrentIntersection(), 6);
}

// Offline the page request is made once after the main menu (whose flag it then sets) and is
// answered at once, failed or with a staged reply, so no request is held; none is made while a silent sign-in runs or once
// positions are known. New positions reach the cards' place texts.
TEST_F(EventPageTest, ThePageRequestIsMadeOnceAndDroppedAtOnceOffline)
{
    StartAtMainMenu();
    // An ordinary event chosen in the menus (PLAY sets it).
    Progression::SetCurrentGameModeType(Progression::E_GAME_MODE_TYPE_NORMAL);
    Network::NetworkViewModelManager* models = Models();
    MainMenuScreen::setRequestMade(false);
    const size_t before = models->getPageRequests().size();
    EnterEventSelect(0);
    Frame();
    Frame();
    ASSERT_EQ(models->getPageRequests().size() - before, 1u);
    EXPECT_EQ(models->getPageRequests().back(),
              Network::NetworkViewModelManager::PageQuery(Network::E_PAGE_CONTENTS_FERROBY_NUMBERS));
    EXPECT_TRUE(MainMenuScreen::getRequestMade());
    EXPECT_EQ(Events()->getPageRequest(), nullptr) << "failed at once and deleted";

    // A reply the stand-in brings is as finished: the request goes too, and no second one is made.
    MainMenuScreen::setRequestMade(false);
    models->StagePageReply({}, {});
    EnterEventSelect(0);
    Frame();
    EXPECT_EQ(models->getPageRequests().size() - before, 2u);
    EXPECT_EQ(Events()->getPageRequest(), nullptr);
    Frame();
    EXPECT_EQ(models->getPageRequests().size() - before, 2u);

    // A running silent sign-in holds it back.
    MainMenuScreen::setRequestMade(false);
    TestSupport::NetworkTestAccess::SetSignInRunning(*View::mNetworkManager->GetSilentSignInManager(), true);
    const size_t held = models->getPageRequests().size();
    EnterEventSelect(0);
    Frame();
    EXPECT_EQ(models->getPageRequests().size(), held);

    // A known position: no request, and the card reads the place counted from 1.
    const Level* arcade1 = Progression::getLevel(u"arcade1");
    ASSERT_NE(arcade1, nullptr);
    models->setEventLocalPlayerPosition(arcade1->getGameModeTypeID() + arcade1->getGameModeLevelID(), 41);
    Frame();
    TestSupport::NetworkTestAccess::SetSignInRunning(*View::mNetworkManager->GetSilentSignInManager(), false);
    EXPECT_EQ(Events()->getKnownPositionCount(), 1);
    EXPECT_EQ(Events()->getCard(0).getPosition(EventSelectIntersection::E_ROADBLOCK).getText(), u"42");
    EXPECT_TRUE(Events()->getCard(0).getPosition(EventSelectIntersection::E_VOVARA).getText().empty());
    EnterEventSelect(0);
    Frame();
    EXPECT_EQ(models->getPageRequests().size(), held);
}

// The card itself, built on its own: what shows by lock, new and details, the plate's number
// (looked up under the red paint), the elite logo, the backing's colour, the picture's pop and
// pulse, and which touches count.
TEST_F(EventPageTest, TheVehicleCardShowsItsStateAndCountsTouchesOnThePictureAndTheName)
{
    StartAtMainMenu();
    const struct {
        const char16_t* name;
        bool locked, isNew, details, garage;
        bool backing, name_, plate, badge, logo;
        const char16_t* plateText;
    } cases[] = {
        {u"medium_player_red", false, false, true, false, true, true, false, false, false, nullptr},
        {u"medium_player_black", false, true, true, true, true, true, false, true, true, nullptr},
        {u"heaviest_player_red", true, false, true, false, true, false, true, false, false, u"90"},
        {u"heaviest_player_black", true, true, false, false, false, false, false, false, false, nullptr},
        {u"medium_player_blue", true, false, true, false, true, false, true, false, false, u"0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(TestSupport::Narrow(vystl::wstring(c.name)));
        VehicleSelectItem card;
        card.Construct(VehicleTypes::FindVehicle(c.name), c.locked, c.name, c.isNew, c.details, c.garage);
        card.Update();
        EXPECT_FLOAT_EQ(card.getInnerSize().X, 215.0f);
        EXPECT_FLOAT_EQ(card.getInnerSize().Y, 215.0f);
        EXPECT_EQ(card.getBacking().getVisible(), c.backing);
        EXPECT_EQ(card.getNameButton().getVisible(), c.name_);
        EXPECT_EQ(card.getUnlockThreshold().getVisible(), c.plate);
        EXPECT_EQ(card.getPadlock().getVisible(), c.locked);
        EXPECT_EQ(card.getNewButton().getVisible(), c.badge);
        EXPECT_EQ(card.getGarageButton().getVisible(), c.garage);
        EXPECT_EQ(card.getEliteLogo().getVisible(), c.logo);
        if (c.plateText) {
            EXPECT_EQ(card.getUnlockThreshold().getText().getText(), vystl::wstring(c.plateText));
        }
        if (!c.locked) {
            EXPECT_EQ(card.getBacking().getColour(),
                      PlayerColourList::GetColour(VehicleTypes::GetColourName(c.name)));
        }
        card.Destruct();
    }

    // Refilled with a locked blue paint: the plate reads the red vehicle's threshold; the
    // picture pops to 0.9 at 0.1 s and settles at 0.7.
    VehicleSelectItem card;
    card.Construct(nullptr, false, u"medium_player_red", false, true, false);
    EXPECT_EQ(card.getNameStringId(), StringId::EMPTY_STRING) << "built without a type";
    card.SetupItem(StringId::EMPTY_STRING, VehicleTypes::GetVehicleImage(u"heavier_player_blue"), true,
                   u"heavier_player_blue", false, true);
    EXPECT_EQ(card.getUnlockThreshold().getText().getText(), u"55");
    EXPECT_TRUE(card.getPadlock().getVisible());
    const float step = View::GetGameTimestep();
    float peak = 0.0f;
    for (float t = 0.0f; t < 0.5f; t += step) {
        card.Update();
        peak = std::max(peak, card.getVehicleImage().getScale().X);
    }
    EXPECT_NEAR(peak, 0.9f, 0.05f);
    EXPECT_FLOAT_EQ(card.getVehicleImage().getScale().X, 0.7f);
    // Without the garage button the picture breathes between 0.72 and 0.8.
    card.UpdatePulse();
    EXPECT_GE(card.getVehicleImage().getScale().X, 0.72f - 1e-4f);
    EXPECT_LE(card.getVehicleImage().getScale().X, 0.8f + 1e-4f);
    card.Destruct();

    // With the garage button the pulse leaves the pop's scale.
    VehicleSelectItem garage;
    garage.Construct(VehicleTypes::FindVehicle(u"medium_player_red"), false, u"medium_player_red", false,
                     true, true);
    garage.Update();
    garage.UpdatePulse();
    EXPECT_FLOAT_EQ(garage.getVehicleImage().getScale().X, 0.7f);
    garage.Destruct();
}

// A swipe towards the next page plays the vehicle animation out (state 1), one back towards the
// last page plays it in again (state 2); either way it comes back to rest in its idle part
// (state 0), once per swipe.
TEST_F(EventPageTest, EachSwipePlaysTheVehicleAnimationOutOrInOnceAndItComesBackToRest)
{
    StartAtMainMenu();
    WinStars(75);
    EnterEventSelect(4);
    for (int i = 0; i < 40; ++i)
        Frame();
    ASSERT_NE(Events()->getVehicleAnimation(), nullptr);
    EXPECT_EQ(Events()->getVehicleAnimation()->getParentFrame(), Events());
    EXPECT_EQ(Events()->getVehicleAnimation()->getLayer(), 1);
    EXPECT_FLOAT_EQ(Events()->getVehicleAnimation()->getPosition().X, 260.0f);
    EXPECT_FLOAT_EQ(Events()->getVehicleAnimation()->getPosition().Y, 155.0f);
    EXPECT_EQ(Events()->getVehicleAnimationState(), E::E_VEHICLE_ANIMATION_IDLE);
    EXPECT_TRUE(Events()->getVehicleAnimation()->IsIdling());

    const struct {
        float from, to;
        int played;
        int page;
    } swipes[] = {{800.0f, 200.0f, E::E_VEHICLE_ANIMATION_PLAYING_OUT, 5},
                  {200.0f, 800.0f, E::E_VEHICLE_ANIMATION_PLAYING_IN, 4}};
    for (const auto& swipe : swipes) {
        SCOPED_TRACE(swipe.played);
        std::vector<int> states;
        Swipe(swipe.from, swipe.to, &states);
        EXPECT_NE(std::find(states.begin(), states.end(), swipe.played), states.end());
        EXPECT_EQ(std::count(states.begin(), states.end(), 3 - swipe.played), 0);
        // One run of the played state, then rest.
        const auto first = std::find(states.begin(), states.end(), swipe.played);
        const auto rest = std::find(first, states.end(), static_cast<int>(E::E_VEHICLE_ANIMATION_IDLE));
        EXPECT_EQ(std::find(rest, states.end(), swipe.played), states.end());
        EXPECT_EQ(states.back(), E::E_VEHICLE_ANIMATION_IDLE);
        EXPECT_TRUE(Events()->getVehicleAnimation()->IsIdling());
        EXPECT_EQ(Events()->getScroller().GetTargetIndex(), swipe.page);
    }
}

// Starting an event asks for the level's zudav wall only while the servers can be reached.
TEST_F(EventPageTest, StartingAnEventAsksForTheZudavWallOnlyWhenTheServersCanBeReached)
{
    for (bool online : {false, true}) {
        SCOPED_TRACE(online);
        StartAtMainMenu();
        TestSupport::NetworkTestAccess::SetLoggedInToServers(*View::mNetworkManager, online);
        EnterEventSelect(0);
        Frame();
        Tap(Events()->getList(E::E_LIST_ROADBLOCK)[0]);
        ASSERT_EQ(F::GetCurrentMainScreen(), F::E_SCREEN_LEVEL_LOAD);
        const auto& requests = Models()->getZudavWallRequests();
        ASSERT_EQ(requests.size(), online ? 1u : 0u);
        if (online) {
            const Level* level = Progression::getLevel(u"arcade1");
            EXPECT_EQ(requests[0].mode, Progression::E_GAME_MODE_ARCADE);
            EXPECT_EQ(requests[0].levelId, level->getGameModeLevelID() + level->getGameModeTypeID());
        }
        TestSupport::NetworkTestAccess::SetLoggedInToServers(*View::mNetworkManager, false);
    }
}

// On the page, a touch on the picture counts at once; a tap on the name would, but the page hides it.
TEST_F(EventPageTest, ATouchOnTheHiddenNameDoesNotCount)
{
    StartAtMainMenu();
    EnterEventSelect(0);
    Frame();
    auto& card = const_cast<VehicleSelectItem&>(Events()->getVehicleCard());
    const Microsoft::Xna::Framework::Vector2 picture = Centre(&card.getVehicleImage());
    EXPECT_TRUE(card.HasTouched(picture));
    const auto& name = card.getNameButton();
    const Microsoft::Xna::Framework::Vector2 under =
        name.getHitSpace().mTopLeft + name.getHitSpace().mBoundingBoxSize * 0.5f;
    InputManager::mTouchInputState.AddTouchPoints({under});
    EXPECT_FALSE(card.HasTouched(under));
    InputManager::mTouchInputState.AddTouchPoints({});
}

} // namespace
