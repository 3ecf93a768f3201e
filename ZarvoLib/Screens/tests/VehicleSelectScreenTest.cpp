// The garage as a player meets it: entered from the event page's vehicle card, the strip of seven
// cards scrolled, dragged and tapped, locked cards with their plates, the rating bars sliding, the
// paint cycle, and the choice that becomes the session's and the profile's vehicle and leads on by
// how the event was reached.
#include "MenuFlowFixture.h"

#include <algorithm>
#include <vector>

#include "AudioTestScope.h"
#include "XnaInput/Buttons.h"
#include "ZarvoLibNetwork/Challenge.h"
#include "ZarvoLibProfile/PlayerVehicleData.h"
#include "ZarvoLibProfile/PlayerXMLData.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProfile/Session.h"
#include "ZarvoLibResults/Results.h"
#include "VehicleSelectScreen.h"
#include "ZarvoLibWorld/VehicleTypes.h"
#include "ZarvoLibView/View.h"

namespace {

using namespace MenuFlowTest;
using Microsoft::Xna::Framework::Vector2;
namespace Input = Microsoft::Xna::Framework::Input;

class VehicleSelectScreenTest : public MenuFlowFixture {
protected:
    // Events are reached through the main menu, whatever an earlier test left.
    void SetUp() override
    {
        Progression::SetCurrentChallengeData(nullptr);
        Progression::SetCurrentGameModeType(Progression::E_GAME_MODE_TYPE_NORMAL);
        // No unlock sequence left to play on the event page.
        Results::maNewEventsUnlocked.clear();
        Results::miNewIntersectionIndexUnlocked = 0;
        MenuFlowFixture::SetUp();
    }
    void TearDown() override
    {
        Progression::SetCurrentChallengeData(nullptr);
        Progression::SetCurrentGameModeType(Progression::E_GAME_MODE_TYPE_NONE);
        MenuFlowFixture::TearDown();
    }
    static VehicleSelectScreen* Garage() { return F::mVehicleSelectScreen; }
    static EventVehicleSelect& Panel() { return Garage()->getVehicleSelect(); }
    static VehicleSelect& List() { return Panel().getList(); }
    static float Scroll() { return List().getScrollPosition(); }
    static const VehicleSelectItem& Card(int k) { return *List().getItems()[static_cast<size_t>(k)]; }
    static const vystl::wstring& PlayerVehicle(int k)
    {
        return VehicleTypes::maPlayerVehicles[static_cast<size_t>(k)];
    }
    // The player vehicles of the given indices locked, the others driven.
    static void LockVehicles(const std::vector<int>& locked)
    {
        for (int k = 0; k < VehicleSelect::KI_NUM_ITEMS; ++k)
            Profile::GetCurrentProfilePlayerVehicleData(PlayerVehicle(k))->meVehicleState =
                std::find(locked.begin(), locked.end(), k) != locked.end()
                    ? PlayerVehicleData::E_VEHICLE_STATE_LOCKED
                    : PlayerVehicleData::E_VEHICLE_STATE_DRIVEN;
    }
    static std::vector<int> All() { return {0, 1, 2, 3, 4, 5, 6}; }
    // As the first location's card does: the page of its first junction and a new round.
    void EnterEventSelect(const char16_t* vehicle = nullptr)
    {
        Events()->setCurrentIntersection(0);
        F::SnapToScreen(F::E_SCREEN_EVENT_SELECT);
        Progression::getCurrentSession()->StartRound();
        if (vehicle)
            Progression::getCurrentSession()->SetCurrentPlayerVehicle(vehicle);
        ASSERT_TRUE(RunToScreen(F::E_SCREEN_EVENT_SELECT, 10));
        Frame();
    }
    // A new game with the given vehicles locked, in the garage through the event page's vehicle
    // card.
    void EnterGarage(const std::vector<int>& locked = {})
    {
        StartAtMainMenu();
        LockVehicles(locked);
        EnterEventSelect();
        Tap(&Events()->getVehicleCard().getVehicleImage());
        ASSERT_TRUE(RunToScreen(F::E_SCREEN_VEHICLE_SELECT, 10));
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // One frame with the pad button held, then one without.
    void Press(Input::Buttons::EButtons button)
    {
        Microsoft::Xna::Framework::Input::GamePadState pad;
        pad.setButtons(Microsoft::Xna::Framework::Input::GamePadButtons(button));
        SaveFlowTest::HI::mGamePadStates[0] = pad;
        mClock.setTotalGameTime(mClock.getTotalGameTime().Add(System::TimeSpan(333333)));
        mpView->Update(&mClock);
        mpView->Draw(&mClock);
        Frame();
    }
    // Ends the menu sounds so that the next one to play is seen.
    void Silence()
    {
        AudioTest::AudioTestScope::EndEverySound();
        Frame();
        ASSERT_EQ(View::mMenuNavigate, nullptr);
        ASSERT_EQ(View::mMenuPaint, nullptr);
    }
    // A finger put down at (fromX, y), drawn to toX over `steps` frames and, when release is set,
    // lifted there; the highlight and the scroll after each frame are recorded.
    void Drag(float fromX, float toX, float y, int steps, bool release, std::vector<int>* indices,
              std::vector<float>* scrolls)
    {
        TouchInputState& touch = InputManager::mTouchInputState;
        touch.AddTouchDownPoints({{fromX, y}});
        touch.AddHoldPoint({fromX, y});
        Frame();
        touch.AddTouchDownPoints({});
        for (int k = 1; k <= steps; ++k) {
            touch.AddHoldPoint(
                {fromX + (toX - fromX) * static_cast<float>(k) / static_cast<float>(steps), y});
            Frame();
            indices->push_back(List().getSelectedIndex());
            scrolls->push_back(Scroll());
        }
        if (!release)
            return;
        // A lift reports where the touch ended and a touch point there.
        touch.AddHoldPoint({-1.0f, -1.0f});
        touch.AddTouchesEndedPoint({toX, y});
        touch.AddTouchPoints({{toX, y}});
        Frame();
        touch.AddTouchesEndedPoint({-1.0f, -1.0f});
        touch.AddTouchPoints({});
    }
    // The height, in screen pixels, between the detail card's name and the first bar, where no
    // card, bar or button lies: the strip's drags start and end there.
    static float EmptyY()
    {
        return 0.5f * (Centre(&List().getSelectedItem().getNameButton()).Y +
                       Centre(&Panel().getSmashbreakerBar()).Y);
    }
};

// At rest the strip stands on the highlighted vehicle's slot: 450 for the middle one, 0 for the
// heaviest, 900 for the lightest; only cards reaching into the screen are shown. A drag past
// either end holds the highlight while outside the range and springs back on release.
TEST_F(VehicleSelectScreenTest, TheStripRestsOnItsSlotAndSpringsBackFromBeyondEitherEnd)
{
    EnterGarage();
    EXPECT_EQ(List().getSelectedIndex(), 3);
    EXPECT_FLOAT_EQ(Scroll(), 450.0f);
    EXPECT_EQ(Panel().GetCurrentSelectedVehicleInternalName(), u"medium_player_red");

    const struct {
        const char* what;
        float fromX, toX; // touch units
        int index;
        float rest;
        std::vector<int> hidden;
    } drags[] = {
        {"past the heaviest", 900.0f, 60.0f, 6, 0.0f, {0, 1}},
        {"past the lightest", 10.0f, 955.0f, 0, 900.0f, {5, 6}},
    };
    const float y = EmptyY();
    for (const auto& d : drags) {
        SCOPED_TRACE(d.what);
        std::vector<int> indices;
        std::vector<float> scrolls;
        Drag(d.fromX, d.toX, y, 12, true, &indices, &scrolls);
        bool beyond = false;
        for (size_t i = 0; i < scrolls.size(); ++i) {
            if (scrolls[i] < 0.0f || scrolls[i] > 900.0f) {
                beyond = true;
                EXPECT_EQ(indices[i], d.index) << "the highlight holds beyond the range, frame " << i;
            }
        }
        EXPECT_TRUE(beyond) << "the drag passed the end";
        for (int i = 0; i < 60; ++i) {
            Frame();
            EXPECT_EQ(List().getSelectedIndex(), d.index) << "springing back, frame " << i;
        }
        EXPECT_NEAR(Scroll(), d.rest, 0.01f) << "sprung back";
        EXPECT_EQ(List().getSelectedIndex(), d.index);
        for (int k = 0; k < VehicleSelect::KI_NUM_ITEMS; ++k) {
            const bool hidden = std::find(d.hidden.begin(), d.hidden.end(), k) != d.hidden.end();
            EXPECT_EQ(Card(k).getVisible(), !hidden) << "card " << k;
        }
    }
}

// A tap on the sixth card jumps the strip to its slot at once, without a sound, and the snap that
// follows keeps it there.
TEST_F(VehicleSelectScreenTest, TappingTheSixthCardJumpsToItsSlotSilently)
{
    EnterGarage();
    Silence();
    InputManager::mTouchInputState.AddTouchPoints({Centre(&Card(5).getVehicleImage())});
    Frame();
    InputManager::mTouchInputState.AddTouchPoints({});
    EXPECT_FLOAT_EQ(Scroll(), 150.0f);
    EXPECT_EQ(List().getSelectedIndex(), 5);
    EXPECT_EQ(View::mMenuNavigate, nullptr) << "no sound";
    Frames(30);
    EXPECT_FLOAT_EQ(Scroll(), 150.0f);
    EXPECT_EQ(List().getSelectedIndex(), 5);
    EXPECT_EQ(F::GetCurrentMainScreen(), F::E_SCREEN_VEHICLE_SELECT);
}

// A locked vehicle shows its padlock and, under the detail card, the stars that open it (the red
// paint's threshold whatever colour the player gave it; 0 for the middle vehicle, which the unlock
// table lacks); it can be neither chosen nor painted.
TEST_F(VehicleSelectScreenTest, LockedVehiclesShowTheirThresholdAndCanNeitherBeChosenNorPainted)
{
    EnterGarage(All());
    // A paint of the heavy vehicle other than red: the plate still reads the red one's number.
    Progression::getCurrentSession()->GetCurrentPlayer()->SetColourIndex(u"heavy_player", u"blue");
    Garage()->getVehicleSelect().UpdateVehicleColours();
    const char16_t* const plates[] = {u"70", u"40", u"10", u"0", u"25", u"55", u"90"};
    for (int k : {0, 1, 2, 4, 5, 6, 3}) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(Card(k).getPadlock().getVisible());
        Tap(&Card(k).getVehicleImage());
        Frames(20);
        ASSERT_EQ(List().getSelectedIndex(), k);
        const VehicleSelectItem& detail = List().getSelectedItem();
        EXPECT_TRUE(detail.getPadlock().getVisible());
        EXPECT_TRUE(detail.getUnlockThreshold().getVisible());
        EXPECT_FALSE(detail.getNameButton().getVisible());
        EXPECT_EQ(detail.getUnlockThreshold().getText().getText(), vystl::wstring(plates[k]));
        EXPECT_FALSE(Panel().CanSelect());
        EXPECT_EQ(Garage()->getPaintButton().getState(), PaintButton::E_STATE_HIDDEN);

        // Neither a tap on the detail card nor Y does anything.
        const vystl::wstring before = Panel().GetCurrentSelectedVehicleInternalName();
        Silence();
        InputManager::mTouchInputState.AddTouchPoints({Centre(&detail.getVehicleImage())});
        EXPECT_FALSE(Panel().HasSelected());
        Frame();
        InputManager::mTouchInputState.AddTouchPoints({});
        Press(Input::Buttons::Y);
        EXPECT_EQ(F::GetNextMainScreen(), F::E_SCREEN_VEHICLE_SELECT);
        EXPECT_EQ(Panel().GetCurrentSelectedVehicleInternalName(), before);
        EXPECT_EQ(View::mMenuPaint, nullptr);
        EXPECT_EQ(View::mMenuNavigate, nullptr);
    }
    Tap(&Card(4).getVehicleImage());
    EXPECT_EQ(Panel().GetCurrentSelectedVehicleInternalName(), u"heavy_player_blue");
}

// Entered on the heavy vehicle, the bars slide from 0 to 5 and 3 rating points (153 and 91.8
// units) in 0.3 s; a new highlight mid-slide slides on from where the bar stood.
TEST_F(VehicleSelectScreenTest, TheBarsSlideToTheHighlightedRatingsFromWhereTheyStand)
{
    StartAtMainMenu();
    LockVehicles({});
    EnterEventSelect(u"heavy_player_red");
    Tap(&Events()->getVehicleCard().getVehicleImage());
    ASSERT_TRUE(RunUntil([] { return F::GetCurrentMainScreen() == F::E_SCREEN_VEHICLE_SELECT; }, 10));
    EXPECT_EQ(List().getSelectedIndex(), 4);
    const VehicleStatBar& smash = Panel().getSmashbreakerBar();
    const VehicleStatBar& after = Panel().getAfterflickBar();
    const auto fill = [](const VehicleStatBar& bar) { return bar.getBar().getInnerSize().X; };
    float last = fill(smash);
    EXPECT_LT(last, 153.0f * 0.25f) << "the slide starts from 0";
    int frames = 0;
    while (fill(smash) < 153.0f - 1e-3f && frames < 20) {
        Frame();
        ++frames;
        EXPECT_GE(fill(smash), last);
        last = fill(smash);
    }
    const float seconds = static_cast<float>(frames) * View::GetGameTimestep();
    EXPECT_LE(seconds, 0.3f + 1e-4f);
    EXPECT_GE(seconds, 0.2f);
    Frames(5);
    EXPECT_NEAR(fill(smash), 153.0f, 1e-3f);
    EXPECT_NEAR(fill(after), 91.8f, 1e-3f);
    EXPECT_NEAR(smash.getValue(), 5.0f, 1e-4f);
    EXPECT_NEAR(smash.getBarEnd().getPosition().X, 349.0f + 153.0f, 1e-3f) << "the cap at the fill's end";

    // Back to the middle vehicle (4 and 4), then the heaviest (7 and 1) two frames in.
    Tap(&Card(3).getVehicleImage());
    const float from = fill(smash);
    EXPECT_GT(from, 4.0f * 30.6f);
    EXPECT_LT(from, 153.0f);
    Tap(&Card(6).getVehicleImage());
    // Two steps of 1/30 s into a 0.3 s slide that left from where the bar stood (not from the
    // middle's 122.4 or the heavy's 153).
    EXPECT_NEAR(fill(smash), from + (7.0f * 30.6f - from) * 2.0f / 9.0f, 0.05f);
    Frames(12);
    EXPECT_NEAR(fill(smash), 7.0f * 30.6f, 1e-3f);
    EXPECT_NEAR(fill(after), 30.6f, 1e-3f);
}

// After the selection is reset, a start name that names no player vehicle highlights the middle
// one.
TEST_F(VehicleSelectScreenTest, AnUnknownStartNameHighlightsTheMiddleVehicle)
{
    EnterGarage();
    Tap(&Card(6).getVehicleImage());
    ASSERT_EQ(List().getSelectedIndex(), 6);
    EnterEventSelect();
    Garage()->ResetSelection();
    Garage()->SetSelectedVehicle(u"bus_red");
    F::SnapToScreen(F::E_SCREEN_VEHICLE_SELECT);
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_VEHICLE_SELECT, 10));
    EXPECT_EQ(List().getSelectedIndex(), 3);
    EXPECT_FLOAT_EQ(Scroll(), 450.0f);
    EXPECT_EQ(Panel().GetCurrentSelectedVehicleInternalName(), u"medium_player_red");
}

// Loading the players (as when a save is chosen) puts the garage's highlight back to the middle
// vehicle, so the next player does not start on the last one's choice.
TEST_F(VehicleSelectScreenTest, LoadingThePlayersResetsTheHighlight)
{
    EnterGarage();
    Tap(&Card(6).getVehicleImage());
    ASSERT_EQ(List().getSelectedIndex(), 6);
    Profile::LoadPlayerProfiles();
    EXPECT_EQ(List().getSelectedIndex(), 3);
}

// Each paint press (Y or the paint button) moves the vehicle to its next colour with the paint
// sound; black joins the cycle only once the game is finished, and only the black middle vehicle
// shows the elite logo.
TEST_F(VehicleSelectScreenTest, PaintCyclesTheColoursAndOffersBlackOnlyOnceTheGameIsFinished)
{
    for (bool finished : {false, true}) {
        SCOPED_TRACE(finished);
        EnterGarage();
        Profile::CurrentRecord()->mbHasPlayerFinishedFinalZeruRezi = finished;
        Frames(10);
        std::vector<vystl::wstring> seen;
        for (int press = 0; press < 10; ++press) {
            Silence();
            if (press % 2 == 0)
                Press(Input::Buttons::Y);
            else
                Tap(&Garage()->getPaintButton());
            EXPECT_NE(View::mMenuPaint, nullptr) << "the paint sound, press " << press;
            const vystl::wstring name = Panel().GetCurrentSelectedVehicleInternalName();
            EXPECT_EQ(VehicleTypes::GetBaseName(name), u"medium_player");
            EXPECT_EQ(name, Progression::getCurrentSession()
                                ->GetCurrentPlayer()
                                ->GetColourName(u"medium_player")
                                .insert(0, u"medium_player_"));
            EXPECT_EQ(List().getSelectedItem().getEliteLogo().getVisible(), name == u"medium_player_black")
                << TestSupport::Narrow(name);
            EXPECT_EQ(Card(3).getVehicleName(), name) << "the small card is repainted too";
            if (!seen.empty()) {
                EXPECT_NE(name, seen.back()) << "each press moves on";
            }
            seen.push_back(name);
        }
        const bool black = std::find(seen.begin(), seen.end(), u"medium_player_black") != seen.end();
        EXPECT_EQ(black, finished);
        EXPECT_EQ(F::GetCurrentMainScreen(), F::E_SCREEN_VEHICLE_SELECT);
    }
}

// Choosing makes the highlighted vehicle, in its colour, the session's and the profile's last-used
// one with one save, then leads on by how the event was reached: back to the event page (which
// shows it on its card), or straight into the level; a challenge offers no back button.
TEST_F(VehicleSelectScreenTest, ChoosingSavesOnceAndLeadsOnByHowTheEventWasReached)
{
    using P = Progression;
    using C = Network::Challenge;
    const struct {
        const char* what;
        P::EGameModeType type;
        int challenge; // -1 none
        bool back;
        F::EScreenState next;
    } cases[] = {
        {"normal play", P::E_GAME_MODE_TYPE_NORMAL, -1, true, F::E_SCREEN_EVENT_SELECT},
        {"a recommendation", P::E_GAME_MODE_TYPE_RECOMMENDATION, -1, true, F::E_SCREEN_LEVEL_LOAD},
        {"a head-to-head challenge", P::E_GAME_MODE_TYPE_CHALLENGE, C::E_CHALLENGE_TYPE_HEAD_TO_HEAD, false,
         F::E_SCREEN_LEVEL_LOAD},
        {"a new challenge", P::E_GAME_MODE_TYPE_CHALLENGE, C::E_CHALLENGE_TYPE_NEW, false,
         F::E_SCREEN_EVENT_SELECT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        C challenge(0, static_cast<C::EChallengeType>(std::max(c.challenge, 0)));
        // Each run of the game starts with no challenge and no game mode: both are set on the way.
        EnterGarage();
        P::SetCurrentChallengeData(c.challenge >= 0 ? &challenge : nullptr);
        P::SetCurrentGameModeType(c.type);
        Frame();
        EXPECT_EQ(Garage()->getBackButton().getVisible(), c.back);
        EXPECT_TRUE(Garage()->getPaintButton().getVisible());
        // Any card but the one the strip starts on (under the detail card).
        const int card = List().getSelectedIndex() == 5 ? 1 : 5;
        Tap(&Card(card).getVehicleImage());
        const vystl::wstring unpainted = Panel().GetCurrentSelectedVehicleInternalName();
        Press(Input::Buttons::Y);
        const vystl::wstring chosen = Panel().GetCurrentSelectedVehicleInternalName();
        EXPECT_EQ(VehicleTypes::GetBaseName(chosen), VehicleTypes::GetBaseName(PlayerVehicle(card)));
        EXPECT_NE(chosen, unpainted) << "painted";
        Frames(5);
        const int saves = SaveFlowTest::State().miSaves;
        Silence();
        InputManager::mTouchInputState.AddTouchPoints({Centre(&List().getSelectedItem().getVehicleImage())});
        Frame();
        InputManager::mTouchInputState.AddTouchPoints({});
        EXPECT_EQ(View::mMenuNavigate, nullptr) << "a touch on the picture is silent";
        EXPECT_EQ(F::GetNextMainScreen(), c.next);
        EXPECT_EQ(P::getCurrentSession()->GetCurrentPlayerVehicle(), chosen);
        EXPECT_EQ(Profile::getCurrentPlayerLastUsedVehicleName(), chosen);
        if (c.next == F::E_SCREEN_LEVEL_LOAD) {
            EXPECT_EQ(F::getLevelStartLocation(), 6);
        } else {
            ASSERT_TRUE(RunToScreen(F::E_SCREEN_EVENT_SELECT, 10));
            EXPECT_EQ(Events()->getVehicleCard().getVehicleName(), chosen);
            Frames(5);
            EXPECT_EQ(SaveFlowTest::State().miSaves, saves + 1) << "saved once";
        }
        P::SetCurrentChallengeData(nullptr);
    }
}

// On the detail card a tap on the name chooses with the menu-select sound; with a locked vehicle,
// whose name is hidden, a tap in its place does nothing and is silent.
TEST_F(VehicleSelectScreenTest, ATapOnTheNameChoosesWithASoundAndOnAHiddenNameDoesNothing)
{
    for (bool locked : {false, true}) {
        SCOPED_TRACE(locked);
        EnterGarage(locked ? All() : std::vector<int>());
        Tap(&Card(2).getVehicleImage());
        Frames(10);
        const Vector2 at = Centre(&List().getSelectedItem().getNameButton());
        Silence();
        InputManager::mTouchInputState.AddTouchPoints({at});
        Frame();
        InputManager::mTouchInputState.AddTouchPoints({});
        EXPECT_EQ(View::mMenuNavigate != nullptr, !locked);
        EXPECT_EQ(F::GetNextMainScreen(), locked ? F::E_SCREEN_VEHICLE_SELECT : F::E_SCREEN_EVENT_SELECT);
    }
}

} // namespace
