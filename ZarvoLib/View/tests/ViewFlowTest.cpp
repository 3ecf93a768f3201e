// What the view asks of the game above it, in its order: a recording flow in place of the game's,
// and the view with nothing above it (the flow's defaults).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "TestSupport/Gt2dTestHooks.h"
#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibMusic/MusicManager.h"
#include "ZarvoLibProfile/PlayerID.h"
#include "ZarvoLibView/IPlayScreen.h"
#include "ZarvoLibView/IViewFlow.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibWorld/Object.h"

namespace {

namespace Xna = Microsoft::Xna::Framework;
using HI = Microsoft::Xna::Framework::HardwareInterface;
using ZarvoLib::CGt2dScene;
using ZarvoLib::IViewFlow;
using ZarvoLib::View;

// At 100 nanoseconds a tick this is about 33.3 milliseconds, a thirtieth of a second.
constexpr int64_t K_TICKS_PER_STEP = 333333;

// The last scaling the view asked for; -1 means that it has asked for none.
int gScaling = -1;

// Every call the view makes of the flow, by the member's name, in order.
class RecordingFlow final : public IViewFlow {
public:
    void Initialize() const override { Note("Initialize"); }
    void ConstructOverlays(const Vector2&) const override { Note("ConstructOverlays"); }
    void ConstructTips() const override { Note("ConstructTips"); }
    void ConstructProgression() const override { Note("ConstructProgression"); }
    void ConstructPopUps() const override { Note("ConstructPopUps"); }
    void AddStatusOverlays(CGt2dScene&) const override { Note("AddStatusOverlays"); }
    void Prepare() const override { Note("Prepare"); }
    void LoadContent() const override { Note("LoadContent"); }
    void AddTouchOverlay(CGt2dScene&) const override { Note("AddTouchOverlay"); }
    void UpdateSaveGame() const override { Note("UpdateSaveGame"); }
    void UpdatePopUps() const override { Note("UpdatePopUps"); }
    void UpdateMainScreenFlow() const override { Note("UpdateMainScreenFlow"); }
    void PlaceAutoSaveComponent(const Vector2& position, const Vector2& raised) const override
    {
        Note("PlaceAutoSaveComponent");
        mPosition = position;
        mRaised = raised;
    }
    void UpdateAchievements() const override { Note("UpdateAchievements"); }
    bool getIsUsingNaturalInput() const override
    {
        Note("getIsUsingNaturalInput");
        // This and the other two answers read from members can be changed by a test between steps;
        // the remaining questions get a fixed answer.
        return mbNaturalInput;
    }
    bool getIsLeavingZudavOver() const override
    {
        Note("getIsLeavingZudavOver");
        return mbLeavingZudavOver;
    }
    bool getIsShowingRaiseArmsPopUp() const override
    {
        Note("getIsShowingRaiseArmsPopUp");
        return false;
    }
    void SpawnControllerDisconnectedPopUp(PopUpPollFunction, void*) const override
    {
        Note("SpawnControllerDisconnectedPopUp");
    }
    void SpawnPlayerGonePopUp(PopUpCallback callback, PopUpPollFunction poll, void* userData) const override
    {
        Note("SpawnPlayerGonePopUp");
        // The arguments are kept so that a test can play the flow's part and end the pop-up
        // itself.
        mPlayerGoneCallback = callback;
        mPlayerGonePoll = poll;
        mpPlayerGoneData = userData;
    }
    bool getIsWorldScreen() const override
    {
        Note("getIsWorldScreen");
        return mbWorld;
    }
    bool getHasLeavingScreen() const override
    {
        Note("getHasLeavingScreen");
        return mbLeaving;
    }
    void Draw() const override { Note("Draw"); }
    bool getIsShowingAchievement() const override
    {
        Note("getIsShowingAchievement");
        return false;
    }
    void UnloadContent() const override { Note("UnloadContent"); }
    void Release() const override { Note("Release"); }
    vystl::wstring getCurrentLevelName() const override
    {
        Note("getCurrentLevelName");
        return vystl::wstring();
    }
    bool CurrentPlayerIsAProfilePlayer() const override
    {
        Note("CurrentPlayerIsAProfilePlayer");
        return false;
    }

    // The calls since the last look, which starts a new record.
    std::vector<std::string> Take() const
    {
        std::vector<std::string> calls;
        // The swap hands over the record and leaves an empty one, so each expectation covers just
        // the calls since the previous Take.
        calls.swap(maCalls);
        return calls;
    }

    bool mbNaturalInput = false;
    bool mbLeavingZudavOver = false;
    bool mbWorld = false;
    bool mbLeaving = false;
    // The flow's members are const, so whatever they record has to be mutable.
    mutable Vector2 mPosition;
    mutable Vector2 mRaised;
    mutable PopUpCallback mPlayerGoneCallback = nullptr;
    mutable PopUpPollFunction mPlayerGonePoll = nullptr;
    mutable void* mpPlayerGoneData = nullptr;

private:
    void Note(const char* call) const { maCalls.emplace_back(call); }
    mutable std::vector<std::string> maCalls;
};

// The in-game screen, in play or not, with a world whose state hashes to a known value.
class PlayScreenStub final : public ZarvoLib::IPlayScreen {
public:
    void RequestPause() const override { }
    void ResetSyncPulse() const override { }
    bool IsDuringGameplay() const override { return mbGameplay; }
    bool IsDuringGameplayOrZudavOver() const override { return mbGameplay; }
    // Begins with a zero digit, so the summary test also sees that the hash is printed at its full
    // 16 digits.
    std::uint64_t GetWorldStateHash() const override { return 0x0123456789abcdefULL; }
    bool mbGameplay = false;
};

// Runs a real view on test graphics hooks. SetUp leaves nothing above the view, and a test that
// wants a flow or a play screen sets it before calling MakeView.
class ViewFlowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HI::SetScalingBehaviour = [](int behaviour) { gScaling = behaviour; };
        HI::SetWebCamAlphaMaskFromFile = [](const vystl::string&) {};
        HI::SetWebCamProperties = [](float, float, bool) {};
        // The setters return what they replace; it is kept so that TearDown can put it back.
        mpReplacedFlow = View::SetFlow(nullptr);
        mpReplacedPlayScreen = View::SetPlayScreen(nullptr);
        mClock.setElapsedGameTime(System::TimeSpan(K_TICKS_PER_STEP));
    }
    void TearDown() override
    {
        // The view goes first, because its end still asks the flow for the level name and releases
        // it. With the flow replaced earlier, those calls would go to the wrong one.
        mpView.reset();
        View::SetFlow(mpReplacedFlow);
        View::SetPlayScreen(mpReplacedPlayScreen);
        // Much of the view's state, such as the load state, is static and outlives the view
        // object.
        View::ResetStatics();
        View::msSkipMenusLevel.clear();
        ZarvoLib::Object::Construct();
        HI::SetScalingBehaviour = nullptr;
        HI::SetWebCamAlphaMaskFromFile = nullptr;
        HI::SetWebCamProperties = nullptr;
        gScaling = -1;
    }

    // Not part of SetUp, because the constructor already calls the flow: a recording flow set
    // afterwards would miss "Initialize" and "ConstructOverlays".
    void MakeView()
    {
        bool fullScreen = false;
        mpView = std::make_unique<View>(mHooks.GetDevice(), nullptr, nullptr, 960, 640, fullScreen, u"en",
                                        vystl::vector<vystl::wstring>());
    }
    // Moves the total time on by the same amount as the elapsed time set in SetUp, then updates
    // the view once.
    void Step()
    {
        mClock.setTotalGameTime(mClock.getTotalGameTime().Add(System::TimeSpan(K_TICKS_PER_STEP)));
        mpView->Update(&mClock);
    }

    // Declared before the view so that it is destroyed after it; the view is built on its device.
    TestSupport::Gt2dTestHooks mHooks{960.0f, 640.0f, 0.75f};
    // The flow and the play screen outlive the view, which asks them until it is gone.
    RecordingFlow mFlow;
    PlayScreenStub mPlay;
    std::unique_ptr<View> mpView;
    Xna::GameTime mClock;
    const IViewFlow* mpReplacedFlow = nullptr;
    const ZarvoLib::IPlayScreen* mpReplacedPlayScreen = nullptr;
};

using Calls = std::vector<std::string>;

TEST_F(ViewFlowTest, TheViewMakesStepsDrawsAndTearsDownTheFlowInItsOwnOrder)
{
    const RecordingFlow& flow = mFlow;
    View::SetFlow(&flow);

    MakeView();
    // Only these two happen in the constructor. Tips, progression and pop-ups wait for Initialize.
    EXPECT_EQ(flow.Take(), (Calls{"Initialize", "ConstructOverlays"}));
    mpView->Initialize();
    EXPECT_EQ(flow.Take(), (Calls{"ConstructTips", "ConstructProgression", "ConstructPopUps"}));

    // Before the load: the save manager, the picture cache's profile question, the main flow,
    // the saving indicator and the achievements, but no pop-ups and no controller check.
    Step();
    EXPECT_EQ(flow.Take(), (Calls{"UpdateSaveGame", "CurrentPlayerIsAProfilePlayer", "UpdateMainScreenFlow",
                                  "PlaceAutoSaveComponent", "UpdateAchievements"}));

    // The deferred load's step, then a loaded one.
    View::meLoadState = View::E_LOAD_STATE_UI_IMAGES_LOADED;
    // The whole load runs inside this one update: status overlays, Prepare, LoadContent and the
    // touch overlay, in that order, right after the save manager. The rest of the step then
    // follows as usual, already with the controller check.
    Step();
    EXPECT_EQ(flow.Take(),
              (Calls{"UpdateSaveGame", "AddStatusOverlays", "Prepare", "LoadContent", "AddTouchOverlay",
                     "getIsUsingNaturalInput", "CurrentPlayerIsAProfilePlayer", "UpdateMainScreenFlow",
                     "PlaceAutoSaveComponent", "UpdateAchievements"}));
    Step();
    // In a loaded step the pop-ups are updated before natural input is asked about; they were
    // still left out in the step that loaded.
    EXPECT_EQ(flow.Take(), (Calls{"UpdateSaveGame", "UpdatePopUps", "getIsUsingNaturalInput",
                                  "CurrentPlayerIsAProfilePlayer", "UpdateMainScreenFlow",
                                  "PlaceAutoSaveComponent", "UpdateAchievements"}));
    // The saving indicator's two places are the view's.
    EXPECT_EQ(flow.mPosition.X, 1000.0f);
    EXPECT_EQ(flow.mPosition.Y, 570.0f);
    // The raised place has the same X and lies 80 higher: 570 - 490.
    EXPECT_EQ(flow.mRaised.X, 1000.0f);
    EXPECT_EQ(flow.mRaised.Y, 490.0f);

    mpView->Draw(&mClock);
    // Whether the world screen shows is asked before the flow draws, since the scaling depends on
    // it, and the achievement question comes after.
    EXPECT_EQ(flow.Take(), (Calls{"getIsWorldScreen", "Draw", "getIsShowingAchievement"}));
    // Makes sure the font was loaded, as otherwise finding it null after UnloadContent would prove
    // nothing.
    ASSERT_NE(ZarvoLib::Fonts::m2dHelveticaStdBd, nullptr);
    mpView->UnloadContent();
    EXPECT_EQ(flow.Take(), (Calls{"UnloadContent"}));
    EXPECT_EQ(ZarvoLib::Fonts::m2dHelveticaStdBd, nullptr) << "the fonts go after the screens";

    // Destroying the view does not unload a second time: it asks for the level name and then
    // releases the flow.
    mpView.reset();
    EXPECT_EQ(flow.Take(), (Calls{"getCurrentLevelName", "Release"}));
}

TEST_F(ViewFlowTest, TheWorldScreenDrawsWithTheWorldsScalingCentredWhileAScreenLeaves)
{
    RecordingFlow& flow = mFlow;
    View::SetFlow(&flow);
    MakeView();
    mpView->Initialize();
    struct Case {
        bool world;
        bool leaving;
        int scaling;
    };
    // The menus use scaling 2 whether or not a screen is leaving. The world screen uses 3, and 1
    // while a screen leaves.
    for (const Case& c :
         {Case{false, false, 2}, Case{false, true, 2}, Case{true, false, 3}, Case{true, true, 1}}) {
        // The answers change without a new view, so this also shows that the flow is asked again
        // at every draw.
        flow.mbWorld = c.world;
        flow.mbLeaving = c.leaving;
        // Cleared for each case: the first two both expect 2, and a value left over from the first
        // would hide a draw that sets nothing.
        gScaling = -1;
        mpView->Draw(&mClock);
        EXPECT_EQ(gScaling, c.scaling) << "world " << c.world << ", leaving " << c.leaving;
    }
}

TEST_F(ViewFlowTest, ThePlayerGonePopUpComesFromTheFlowOnceAndNotWhileLeavingTheZudavOver)
{
    RecordingFlow& flow = mFlow;
    // Natural input, gameplay and the loaded state stay the same for the whole test. Only
    // mbLeavingZudavOver changes between its two halves, so that flag alone accounts for the
    // pop-up.
    flow.mbNaturalInput = true;
    flow.mbLeavingZudavOver = true;
    View::SetFlow(&flow);
    mPlay.mbGameplay = true;
    View::SetPlayScreen(&mPlay);
    MakeView();
    mpView->Initialize();
    // Set directly, which skips the load step: the first Step already runs as a loaded one.
    View::meLoadState = View::E_LOAD_STATE_LOADED;

    Step();
    Calls calls = flow.Take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "SpawnPlayerGonePopUp"), 0);
    // The order of the questions matters here: the view stops at the first answer that rules the
    // pop-up out.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "getIsShowingRaiseArmsPopUp"), 0)
        << "leaving the zudav-over decides before the raise-arms pop-up is asked";

    // Two steps but one pop-up: the first spawns it, and in the second the view knows that it is
    // showing.
    flow.mbLeavingZudavOver = false;
    Step();
    Step();
    calls = flow.Take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "SpawnPlayerGonePopUp"), 1);
    EXPECT_TRUE(mpView->getIsShowingPlayerGone());
    ASSERT_NE(flow.mPlayerGoneCallback, nullptr);
    // The view passes itself as the user data, and the callback uses it to find the view whose
    // pop-up has ended.
    EXPECT_EQ(flow.mpPlayerGoneData, mpView.get());
    // The pop-up's end, handed back by the flow, lets the view ask again.
    flow.mPlayerGoneCallback(u"resume", flow.mpPlayerGoneData);
    EXPECT_FALSE(mpView->getIsShowingPlayerGone());
}

// No flow is set, so the view runs on the defaults of IViewFlow. It must get through the load, a
// loaded step, a draw and its own end with these components left null.
TEST_F(ViewFlowTest, WithNothingAboveItTheViewLoadsStepsDrawsAndEndsAlone)
{
    MakeView();
    mpView->Initialize();
    EXPECT_EQ(View::mServerCommunicationComponent, nullptr);
    EXPECT_EQ(View::mAutoSaveComponent, nullptr);
    EXPECT_EQ(View::mTouchComponent, nullptr);
    View::meLoadState = View::E_LOAD_STATE_UI_IMAGES_LOADED;
    Step();
    // One update is enough to finish the load, even when the flow has nothing to load.
    EXPECT_EQ(View::meLoadState, View::E_LOAD_STATE_LOADED);
    Step();
    mpView->Draw(&mClock);
    EXPECT_EQ(gScaling, 2) << "the menus' scaling";
    EXPECT_EQ(View::getAchievementText(), nullptr);
    mpView.reset();
}

TEST_F(ViewFlowTest, WithNothingAboveItSavesDoNotReadAndChoosingAPlayerKeepsTheVolumes)
{
    // Cleared first, so that finding it true below can only come from this call.
    View::mbSaveGameUnreadable = false;
    testing::internal::CaptureStderr();
    // Without a flow there is no save format, so any bytes at all are refused. That is reported on
    // stderr and marked as unreadable, and no save game counts as loaded.
    EXPECT_FALSE(View::DeserialiseSaveGame(new uint8_t[3]{1, 2, 3}, 3));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("Save data of 3 bytes not loaded: no save format"), std::string::npos) << said;
    EXPECT_TRUE(View::mbSaveGameUnreadable);
    EXPECT_FALSE(View::mbLoadedSaveGame);
    EXPECT_EQ(View::getLoadedSaveGame(), nullptr);
    // No bytes at all is no save file, not an unreadable one.
    View::mbSaveGameUnreadable = false;
    // Returns false just as the refused bytes did; only the flag tells "no save" from "a save that
    // cannot be read".
    EXPECT_FALSE(View::DeserialiseSaveGame(nullptr, 0));
    EXPECT_FALSE(View::mbSaveGameUnreadable);

    // Read before the player is chosen, and compared for exact equality afterwards because the
    // volumes must not be written at all.
    const float music = ZarvoLib::MusicManager::mfMusicVolume;
    const float vo = ZarvoLib::AudioMixer::getVoVolume();
    View::ChoosePlayer(ZarvoLib::PlayerID(u"Sam"));
    EXPECT_EQ(ZarvoLib::MusicManager::mfMusicVolume, music);
    EXPECT_EQ(ZarvoLib::AudioMixer::getVoVolume(), vo);
}

TEST_F(ViewFlowTest, TheSummaryNamesTheFlowsScreenAndStarsAndThePlayScreensWorld)
{
    // Gives the summary its level name without a level being played; TearDown clears it again.
    View::msSkipMenusLevel = u"classic1";
    // Overrides just the two answers that the summary prints; the others stay at the interface's
    // defaults.
    struct StarsFlow final : IViewFlow {
        vystl::vector<int> getCurrentLevelStarsWon() const override { return {1, 4}; }
        int GetCurrentMainScreen() const override { return 12; }
    } stars;
    PlayScreenStub play;
    struct Case {
        const IViewFlow* flow;
        const ZarvoLib::IPlayScreen* play;
        const char* expected;
    };
    // With nothing above the view, the line still has all its parts: no stars, an empty list,
    // screen 0 and a hash of sixteen zeros. With both set, the stars {1, 4} are printed as their
    // count and then the values: "2 (1 4)".
    for (const Case& c : {Case{nullptr, nullptr, "stars 0 (), screen 0, state 0000000000000000"},
                          Case{&stars, &play, "stars 2 (1 4), screen 12, state 0123456789abcdef"}}) {
        View::SetFlow(c.flow);
        View::SetPlayScreen(c.play);
        testing::internal::CaptureStdout();
        View::PrintLevelSummary();
        const std::string line = testing::internal::GetCapturedStdout();
        // Only pieces of the line are searched for, so other text around them does not break the
        // test.
        EXPECT_NE(line.find("level classic1"), std::string::npos) << line;
        EXPECT_NE(line.find(c.expected), std::string::npos) << line;
    }
}

} // namespace
