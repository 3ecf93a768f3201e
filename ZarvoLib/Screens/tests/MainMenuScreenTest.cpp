// The main menu over the default layouts: PLAY (by tap or pad A) plays the layout out and reaches
// the location select, the rate-me pop-up comes once from six stars won, the big buttons carry
// their sheens and the FERROBY one its word and logo, an animated entry lands the buttons with one
// collision sound, the page request fills the FERROBY badge (capped at 99); the platform's pages,
// messages and logo messages go to the stand-in that records them.
#include "MenuFlowFixture.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "AudioTestScope.h"
#include "TestSupport/NetworkTestAccess.h"
#include "ZarvoLibAudio/MixerInstance.h"

#include "ZarvoLibInterfaces/NetworkInputInterface.h"
#include "ZarvoLibInterfaces/NetworkManagerState.h"
#include "ZarvoLibMusic/MusicManager.h"
#include "ZarvoLibNetwork/NetworkManager.h"

#include "ZarvoLibPopUps/PopUpManager.h"
#include "InitialConnectScreen.h"
#include "MainMenuScreen.h"
#include "ZarvoLibView/GamerPicManager.h"

namespace {

using namespace MenuFlowTest;

// Base of both the plain tests and MainMenuPlatformTest. The usual path is StartGame,
// RunToMainMenu, then running frames until the menu is IDLE, because a tap during the entry would
// meet another state. The driving helpers (RunUntil, Tap, Frame, LayerOf) are inherited.
class MainMenuScreenTest : public MenuFlowFixture {
protected:
    // Reads mMenuScreen afresh on each call, so it stays right when a test calls StartGame again
    // in a loop. Being static, it can be used in lambdas without a capture. The cast is unchecked:
    // it relies on mMenuScreen holding a MainMenuScreen.
    static MainMenuScreen* Menu() { return static_cast<MainMenuScreen*>(F::mMenuScreen); }
    // Leaves the menu and snaps back to it, so that it runs its entry chores again.
    bool ReenterBySnap()
    {
        // The detour through the settings makes the menu really leave before it is asked for
        // again; the second snap is made only once the settings are the current screen. A false
        // result means one of the two waits ran out, so callers wrap this in ASSERT_TRUE.
        F::SnapToScreen(F::E_SCREEN_SETTINGS);
        if (!RunToScreen(F::E_SCREEN_SETTINGS))
            return false;
        F::SnapToScreen(F::E_SCREEN_MAIN_MENU);
        return RunUntil([] { return Menu()->getState() == MainMenuScreen::E_STATE_IDLE; });
    }
};

TEST_F(MainMenuScreenTest, PlayPlaysTheLayoutOutAndThenSnapsToTheLocationSelect)
{
    // Both ways of pressing PLAY must have the same effects, so each pass starts a new game and
    // differs only in the input; byPad is printed with a failure to tell the passes apart.
    for (bool byPad : {false, true}) {
        StartGame();
        ASSERT_TRUE(RunToMainMenu());
        ASSERT_TRUE(RunUntil([] { return Menu()->getState() == MainMenuScreen::E_STATE_IDLE; }));
        // A start location other than 0, so that the check for 0 further down proves that PLAY
        // resets it.
        F::setLevelStartLocation(6);
        // A tap beside every button does nothing.
        TapAt({2.0f, 2.0f});
        EXPECT_EQ(Menu()->getState(), MainMenuScreen::E_STATE_IDLE);
        if (byPad) {
            // One frame with A down and one with it up make a whole press.
            Frame(true);
            Frame();
        } else {
            Tap(LayerOf(Menu(), MainMenuScreen::K_PLAY_LAYER));
        }
        EXPECT_EQ(Menu()->getState(), MainMenuScreen::E_STATE_PLAYING_OUT) << byPad;
        EXPECT_EQ(F::getLevelStartLocation(), 0);
        EXPECT_EQ(Progression::GetCurrentGameModeType(), Progression::E_GAME_MODE_TYPE_NORMAL);
        EXPECT_EQ(F::GetCurrentMainScreen(), F::E_SCREEN_MAIN_MENU) << "the layout plays out first";
        ASSERT_TRUE(RunToScreen(F::E_SCREEN_LOCATION_SELECT, 60)) << byPad;
        // Once the location select is current the menu must have let go of its layout: neither a
        // parent frame nor an animation set may be left on it.
        EXPECT_EQ(Menu()->getParentFrame(), nullptr);
        EXPECT_EQ(Menu()->getAnimationSet(), nullptr);
    }
}

TEST_F(MainMenuScreenTest, SettingsAndFerrobySnapToTheirScreens)
{
    const struct {
        const char16_t* layer;
        int state;
    } cases[] = {
        {MainMenuScreen::K_SETTINGS_LAYER, F::E_SCREEN_SETTINGS},
        // Not logged in to the servers: the sign-in flow, which comes back to the hub.
        {MainMenuScreen::K_FERROBY_LAYER, F::E_SCREEN_INITIAL_CONNECT},
    };
    // A tap takes the game off the menu, so each row begins with a new game. The 5-frame limit is
    // far below the 60 allowed for PLAY, as these two buttons do not wait for the layout to play
    // out.
    for (const auto& c : cases) {
        StartGame();
        ASSERT_TRUE(RunToMainMenu());
        ASSERT_TRUE(RunUntil([] { return Menu()->getState() == MainMenuScreen::E_STATE_IDLE; }));
        Tap(LayerOf(Menu(), c.layer));
        EXPECT_TRUE(RunToScreen(c.state, 5)) << c.state;
    }
    // Checked after the loop and so reads what the last row left behind; the FERROBY row has to
    // stay last.
    EXPECT_EQ(F::mInitialConnectScreen->getConnectionLocation(),
              InitialConnectScreen::E_CONNECTION_LOCATION_FERROBY);
}

TEST_F(MainMenuScreenTest, TheMusicStartsAtTheFirstChoiceAndAChoiceLaterDoesNotRestartIt)
{
    // Either button can be the first choice, so each gets a new game in which the music has not
    // started yet.
    for (const char16_t* layer : {MainMenuScreen::K_PLAY_LAYER, MainMenuScreen::K_SETTINGS_LAYER}) {
        StartGame();
        ASSERT_TRUE(RunToMainMenu());
        ASSERT_TRUE(RunUntil([] { return Menu()->getState() == MainMenuScreen::E_STATE_IDLE; }));
        EXPECT_TRUE(MusicManager::IsMusicStopped()) << "no music through the start-up screens";
        Tap(LayerOf(Menu(), layer));
        EXPECT_FALSE(MusicManager::IsMusicStopped());
        // The instance is kept to compare by address after the second choice: a restart that made
        // a new instance would show up as a different pointer.
        const MixerInstance* playing = MusicManager::mMusicInstance;
        ASSERT_NE(playing, nullptr);
        // Waits for any screen but the menu, since the two layers lead to different ones; 60
        // frames leave room for PLAY's layout to play out.
        ASSERT_TRUE(RunUntil([] { return F::GetCurrentMainScreen() != F::E_SCREEN_MAIN_MENU; }, 60));
        ASSERT_TRUE(ReenterBySnap());
        Tap(LayerOf(Menu(), MainMenuScreen::K_SETTINGS_LAYER));
        EXPECT_EQ(MusicManager::mMusicInstance, playing) << "the track plays on";
        EXPECT_FALSE(MusicManager::IsMusicStopped());
    }
}

TEST_F(MainMenuScreenTest, TheRatePopUpComesOnceFromSixStarsWon)
{
    StartGame();
    ASSERT_TRUE(RunToMainMenu());
    ASSERT_TRUE(RunUntil([] { return Menu()->getState() == MainMenuScreen::E_STATE_IDLE; }));
    EXPECT_FALSE(PopUpManager::getPopUpActive()) << "no stars";
    // WinStars adds to the stars already won: 5 here and 1 later give 6, one below the threshold
    // and then exactly on it.
    WinStars(5);
    ASSERT_EQ(Progression::GetTotalStarsWon(), 5);
    // The stars are won while the menu is already up, and the pop-up is decided on entry, so the
    // menu has to be left and entered again before the new total counts.
    ASSERT_TRUE(ReenterBySnap());
    EXPECT_FALSE(PopUpManager::getPopUpActive()) << "five stars";
    // An entry below the threshold must not set the seen flag, or the pop-up would be used up
    // before the sixth star.
    EXPECT_FALSE(Profile::getSeenRateAppMessage());
    WinStars(1);
    ASSERT_EQ(Progression::GetTotalStarsWon(), 6);
    ASSERT_TRUE(ReenterBySnap());
    EXPECT_EQ(PopUpManager::getNumPopUps(), 1) << "six stars";
    EXPECT_TRUE(Profile::getSeenRateAppMessage());
}

// The platform's social and store services as an offline stand-in: every call is recorded, and
// the run count, the display counts and the friends owning the game are what the test sets.
struct PlatformCalls {
    // Calls in the order they came. Tests clear the list just before the step they look at and
    // compare it whole, so an extra, repeated or misplaced call fails too.
    std::vector<std::string> calls;
    // Run 1 is no multiple of three, so by default no logo message is considered and the lists of
    // calls stay short.
    int runCount = 1;
    int ferrobyShown = 0;
    int skillsShown = 0;
    int friendsWithGame = 0;
    bool signInChanged = false;
};
// Global so that the hooks below can be lambdas without captures; SetUp replaces it whole, so no
// test sees the calls or settings of the one before.
PlatformCalls gPlatform;

// Adds the recording platform hooks to the menu fixture. A test sets the answers in gPlatform,
// drives the menu and then reads the calls back.
class MainMenuPlatformTest : public MainMenuScreenTest {
protected:
    using HI = SaveFlowTest::HI;
    using NS = Network::NetworkManagerState;
    void SetUp() override
    {
        MainMenuScreenTest::SetUp();
        // Reset before the hooks are installed, so that the record starts empty and the answers
        // start from their defaults.
        gPlatform = PlatformCalls();
        HI::ShowPelmarIcon = [](bool show) { gPlatform.calls.push_back(show ? "icon on" : "icon off"); };
        HI::TriggerPelmarMessage = [] { gPlatform.calls.push_back("welcome"); };
        // The key is stored behind the prefix "logo ", which LogoMessages() looks for and strips;
        // the two have to change together.
        HI::ShowPelmarLogoMessage = [](const vystl::string& key,
                                       Microsoft::Xna::Framework::PelmarParameterMap*) {
            gPlatform.calls.push_back(std::string("logo ") + key.c_str());
        };
        HI::ShowAppRatingPageFunction = [] { gPlatform.calls.push_back("rating page"); };
        HI::ShowMoreGames = [] { gPlatform.calls.push_back("more games"); };
        HI::GetAppRunCountFunction = [] { return gPlatform.runCount; };
        // Any key other than the Ferroby one gets the skills count, so a third message would need
        // a branch of its own here.
        HI::GetMessageDisplayCountFunction = [](const vystl::string& key) {
            return std::string(key.c_str()) == MainMenuScreen::K_LOGO_MESSAGE_FERROBY ? gPlatform.ferrobyShown
                                                                                      : gPlatform.skillsShown;
        };
        NS::mGetNumFirstPartyFriendsWithThisGameDelegate = [] { return gPlatform.friendsWithGame; };
        HI::SignInChanged = [] { return gPlatform.signInChanged; };
        HI::ResetFriendsList = [] { gPlatform.calls.push_back("friends reset"); };
    }
    void TearDown() override
    {
        // The base tears down while the hooks are still in place. They are cleared afterwards
        // because they are not part of the fixture object and would otherwise stay set for later
        // tests.
        MainMenuScreenTest::TearDown();
        HI::ShowPelmarIcon = nullptr;
        HI::TriggerPelmarMessage = nullptr;
        HI::ShowPelmarLogoMessage = nullptr;
        HI::ShowAppRatingPageFunction = nullptr;
        HI::ShowMoreGames = nullptr;
        HI::GetAppRunCountFunction = nullptr;
        HI::GetMessageDisplayCountFunction = nullptr;
        NS::mGetNumFirstPartyFriendsWithThisGameDelegate = nullptr;
        HI::SignInChanged = nullptr;
        HI::ResetFriendsList = nullptr;
    }
    // Presses A, one frame at a time, until the pop-up has closed on its highlighted item.
    bool AnswerPopUpWithItsHighlightedItem()
    {
        // The condition itself runs two frames, A down and A up, so that each round is a new press
        // and not one long hold. False means the pop-up was still open when the limit of 200 ran
        // out.
        return RunUntil(
            [this] {
                Frame(true);
                Frame();
                return !PopUpManager::getPopUpActive();
            },
            200);
    }
    // The logo messages of the calls so far.
    static std::vector<std::string> LogoMessages()
    {
        std::vector<std::string> logos;
        // rfind with position 0 matches at the start of the string only, and substr(5) drops the
        // five characters of "logo ": "icon on" is passed over, while "logo abc" gives "abc".
        for (const std::string& call : gPlatform.calls)
            if (call.rfind("logo ", 0) == 0)
                logos.push_back(call.substr(5));
        return logos;
    }
};

TEST_F(MainMenuPlatformTest, EntryShowsTheIconAndWelcomeAndTheRatingAndMoreGamesPagesAreAskedFor)
{
    StartGame();
    ASSERT_TRUE(RunToMainMenu());
    ASSERT_TRUE(RunUntil([] { return Menu()->getState() == MainMenuScreen::E_STATE_IDLE; }));
    // The whole list is compared, so this also fixes the order: the icon first, then the welcome,
    // each once.
    EXPECT_EQ(gPlatform.calls, (std::vector<std::string>{"icon on", "welcome"})) << "run 1: no logo message";

    gPlatform.calls.clear();
    Tap(LayerOf(Menu(), MainMenuScreen::K_MORE_GAMES_LAYER));
    EXPECT_EQ(gPlatform.calls, std::vector<std::string>{"more games"});
    EXPECT_EQ(F::GetCurrentMainScreen(), F::E_SCREEN_MAIN_MENU)
        << "the platform shows its page over the game";

    // "yes" (the highlighted item) on the rate-me pop-up asks for the store's rating page; the
    // logo, which the pop-up's backdrop cannot dim, is out of sight while the pop-up is up.
    WinStars(6);
    ASSERT_TRUE(ReenterBySnap());
    ASSERT_EQ(PopUpManager::getNumPopUps(), 1);
    // Cleared with the pop-up already open, yet "icon off" is still expected below: the icon is
    // hidden in a later frame than the one that opens the pop-up.
    gPlatform.calls.clear();
    ASSERT_TRUE(AnswerPopUpWithItsHighlightedItem());
    EXPECT_EQ(gPlatform.calls, (std::vector<std::string>{"icon off", "rating page", "icon on"}));
}

TEST_F(MainMenuPlatformTest, TheAchievementsViewHidesTheIconUntilItCloses)
{
    StartGame();
    ASSERT_TRUE(RunToMainMenu());
    ASSERT_TRUE(RunUntil([] { return Menu()->getState() == MainMenuScreen::E_STATE_IDLE; }));
    View::mbSignedIntoGamecentre = true;
    gPlatform.calls.clear();
    // The tap's frame, then the host opens the platform's view over the game.
    InputManager::mTouchInputState.AddTouchPoints(
        {Centre(LayerOf(Menu(), MainMenuScreen::K_ACHIEVEMENTS_LAYER))});
    // A single frame sees the touch, and the request flag is read before another one runs, so the
    // request must come from that very frame.
    Frame();
    InputManager::mTouchInputState.AddTouchPoints({});
    EXPECT_TRUE(View::mbWantToShowAchievements);
    EXPECT_FALSE(PopUpManager::getPopUpActive()) << "signed in: the platform's view, not the pop-up";
    // The test plays the host's part here: the menu only asks for the view, and this call reports
    // it as open.
    View::SetIsShowingAchievements(true);
    // Five frames with the view open must give one "icon off", not one a frame.
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(gPlatform.calls, std::vector<std::string>{"icon off"});
    View::SetIsShowingAchievements(false);
    Frame();
    EXPECT_EQ(gPlatform.calls, (std::vector<std::string>{"icon off", "icon on"}));

    // Not signed in: the pop-up says so, the icon goes while it is up and comes back after.
    View::mbSignedIntoGamecentre = false;
    // The flag is still set from the signed-in half, and the check below expects it false, so it
    // is cleared by hand.
    View::mbWantToShowAchievements = false;
    gPlatform.calls.clear();
    Tap(LayerOf(Menu(), MainMenuScreen::K_ACHIEVEMENTS_LAYER));
    EXPECT_TRUE(PopUpManager::getPopUpActive());
    EXPECT_FALSE(View::mbWantToShowAchievements);
    // The icon follows the pop-up's state in the menu's update, so a frame is run after the pop-up
    // opens, and again after it closes, before the calls are compared.
    Frame();
    EXPECT_EQ(gPlatform.calls, std::vector<std::string>{"icon off"});
    ASSERT_TRUE(AnswerPopUpWithItsHighlightedItem());
    Frame();
    EXPECT_EQ(gPlatform.calls, (std::vector<std::string>{"icon off", "icon on"}));
}

TEST_F(MainMenuPlatformTest, AChangeOfTheSignedInUserSendsThePlayerToSignInAgain)
{
    StartGame();
    ASSERT_TRUE(RunToMainMenu());
    ASSERT_TRUE(RunUntil([] { return Menu()->getState() == MainMenuScreen::E_STATE_IDLE; }));
    // The hook answers false here, which shows that the move further down comes from the changed
    // answer and not from the frames passing.
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(F::GetCurrentMainScreen(), F::E_SCREEN_MAIN_MENU) << "no change, no move";
    // A friend's picture on its way, cached under the old user.
    HI::TextureCreateWithNameFunction = [](const vystl::string&, int, int) { return 1; };
    // The download is accepted but reported as unfinished, so the picture is still pending when
    // the user changes and there is something to cancel.
    Network::NetworkInputInterface::mGetGamerPicDelegate = [](int, vystl::wstring, int) {};
    Network::NetworkInputInterface::mIsGamerPicDownloadedDelegate = [] { return false; };
    Network::NetworkInputInterface::mCancelPictureDownloadDelegate = [] {
        gPlatform.calls.push_back("cancel pic");
    };
    View::mGamerPicManager->GetGamerPic(u"old friend", nullptr, nullptr);
    // Makes sure that an entry exists beforehand; without it the check for an empty cache below
    // would prove nothing.
    ASSERT_EQ(View::mGamerPicManager->getEntries().size(), 1u);
    gPlatform.calls.clear();
    gPlatform.signInChanged = true;
    EXPECT_TRUE(RunToScreen(F::E_SCREEN_INITIAL_CONNECT, 5));
    EXPECT_EQ(gPlatform.calls.front(), "friends reset");
    EXPECT_TRUE(View::mGamerPicManager->getEntries().empty()) << "the old user's friends' pictures";
    // Guards the index below. The order counts: the friends list is reset first, then the pending
    // download is cancelled.
    ASSERT_GE(gPlatform.calls.size(), 2u);
    EXPECT_EQ(gPlatform.calls[1], "cancel pic") << "its download is stopped";
    // These four hooks belong to this test alone and TearDown does not clear them, so the test
    // does it itself.
    HI::TextureCreateWithNameFunction = nullptr;
    Network::NetworkInputInterface::mGetGamerPicDelegate = nullptr;
    Network::NetworkInputInterface::mIsGamerPicDownloadedDelegate = nullptr;
    Network::NetworkInputInterface::mCancelPictureDownloadDelegate = nullptr;
    EXPECT_EQ(F::mInitialConnectScreen->getConnectionLocation(),
              InitialConnectScreen::E_CONNECTION_LOCATION_MAIN_MENU);
}

TEST_F(MainMenuPlatformTest, TheConnectToFerrobyPopUpComesOnceWhileAFullSignInIsNeeded)
{
    StartGame();
    ASSERT_TRUE(RunToMainMenu());
    ASSERT_TRUE(RunUntil([] { return Menu()->getState() == MainMenuScreen::E_STATE_IDLE; }));
    EXPECT_FALSE(PopUpManager::getPopUpActive());
    // Set directly on the sign-in manager, as the state is what matters here and not how it came
    // about.
    TestSupport::NetworkTestAccess::SetRequiresFullSignIn(*View::mNetworkManager->GetSilentSignInManager(),
                                                          true);
    // One frame is enough and the menu is not entered again: the need for a full sign-in is looked
    // at while the menu is up, unlike the star count of the rate-me pop-up.
    Frame();
    EXPECT_EQ(PopUpManager::getNumPopUps(), 1);
    EXPECT_TRUE(Profile::getSeenConnectToFerrobyMessage());
    // The need for a sign-in stays true during these frames, so the count would grow if the pop-up
    // were not held back after its first showing.
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(PopUpManager::getNumPopUps(), 1) << "once";
    // "yes", the highlighted item: the sign-in flow, which comes back to the menu.
    ASSERT_TRUE(AnswerPopUpWithItsHighlightedItem());
    EXPECT_TRUE(RunToScreen(F::E_SCREEN_INITIAL_CONNECT, 5));
    EXPECT_EQ(F::mInitialConnectScreen->getConnectionLocation(),
              InitialConnectScreen::E_CONNECTION_LOCATION_MAIN_MENU);
}

TEST_F(MainMenuPlatformTest, ALogoMessageIsConsideredOnEveryThirdRun)
{
    const std::string ferroby = MainMenuScreen::K_LOGO_MESSAGE_FERROBY;
    const std::string skills = MainMenuScreen::K_LOGO_MESSAGE_SKILLS;
    // The rows pin down three rules. Runs 0, 3 and 6 are considered, 4 is not. A message shown 9
    // times may still come, one shown 10 times may not. Signed out, the Ferroby message is the one
    // candidate; signed in, it needs a friend with the game and otherwise gives way to the skills
    // message, so with a friend and counts of 10 and 0 the skills message comes.
    const struct {
        const char* what;
        int runCount;
        bool signedIn;
        int friendsWithGame, ferrobyShown, skillsShown;
        std::vector<std::string> expected;
    } cases[] = {
        {"a run that is no multiple of three", 4, false, 0, 0, 0, {}},
        {"signed out on the third run", 3, false, 0, 0, 0, {ferroby}},
        {"the first run counts as a multiple", 0, false, 0, 9, 0, {ferroby}},
        {"signed out, the Ferroby message shown ten times", 6, false, 0, 10, 0, {}},
        {"signed in without friends owning the game", 3, true, 0, 0, 0, {skills}},
        {"signed in with a friend owning the game", 3, true, 1, 0, 0, {ferroby}},
        {"signed in, the Ferroby message worn out", 3, true, 1, 10, 0, {skills}},
        {"signed in, both worn out", 3, true, 1, 10, 10, {}},
    };
    // One game serves all the rows: the message is considered on entry, so setting the answers and
    // entering again is enough.
    StartGame();
    ASSERT_TRUE(RunToMainMenu());
    ASSERT_TRUE(RunUntil([] { return Menu()->getState() == MainMenuScreen::E_STATE_IDLE; }));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gPlatform.runCount = c.runCount;
        gPlatform.friendsWithGame = c.friendsWithGame;
        gPlatform.ferrobyShown = c.ferrobyShown;
        gPlatform.skillsShown = c.skillsShown;
        SaveFlowTest::State().mbSignedInOnline = c.signedIn;
        gPlatform.calls.clear();
        ASSERT_TRUE(ReenterBySnap());
        // An entry may also record the icon and other calls, so only the logo messages are
        // compared; an empty list means that none was asked for.
        EXPECT_EQ(LogoMessages(), c.expected);
    }
}

// Checks both axes without stopping the test, so one run reports each coordinate that is off. A
// failure points at this helper and not at the caller.
void ExpectAt(Microsoft::Xna::Framework::Vector2 point, float x, float y)
{
    EXPECT_FLOAT_EQ(point.X, x);
    EXPECT_FLOAT_EQ(point.Y, y);
}

TEST_F(MainMenuScreenTest, TheBigButtonsCarryTheirSheensAndFerrobyItsWordAndLogo)
{
    StartGame();
    ASSERT_TRUE(RunToMainMenu());
    ASSERT_TRUE(RunUntil([] { return Menu()->getState() == MainMenuScreen::E_STATE_IDLE; }));
    // insetX is how much narrower the sheen is than its button, offsetX how far its centre lies
    // right of the button's. On a button W wide, PLAY's sheen runs from 6 to W - 6. FERROBY's
    // centre is W / 2 + 42 and its half width W / 2 - 52.5, so it runs from 94.5 to W - 10.5,
    // clear of the logo's side.
    const struct {
        const char16_t* layer;
        const ButtonSheen* sheen;
        float insetX, offsetX;
    } sheens[] = {
        {MainMenuScreen::K_PLAY_LAYER, &Menu()->getPlaySheen(), 12.0f, 0.0f},
        {MainMenuScreen::K_FERROBY_LAYER, &Menu()->getFerrobySheen(), 105.0f, 42.0f},
    };
    for (const auto& c : sheens) {
        const AnimationLayer* layer = LayerOf(Menu(), c.layer);
        ASSERT_NE(layer, nullptr);
        // The layer as built; the PLAY layer's pulse has resized it since.
        const Microsoft::Xna::Framework::Vector2 size = layer->getOriginalSize();
        EXPECT_EQ(c.sheen->getParentFrame(), layer);
        // Higher layer numbers are drawn on top: the word and the logo below are on 5, the sheen
        // on 8.
        EXPECT_EQ(c.sheen->getLayer(), 8) << "over the button's text and logo";
        EXPECT_TRUE(c.sheen->getVisible());
        EXPECT_NEAR(c.sheen->getInnerSize().X, size.X - c.insetX, 1.0f);
        // The pieces are 6 pixels lower than the layer and sit 5 below the sheen's top.
        EXPECT_NEAR(c.sheen->getInnerSize().Y, size.Y - 6.0f + ButtonSheen::KF_TOP, 1.0f);
        ExpectAt(c.sheen->getHandle(), 0.5f, 0.5f);
        ExpectAt(c.sheen->getPosition(), size.X * 0.5f + c.offsetX, size.Y * 0.5f);
    }

    const AnimationLayer* ferroby = LayerOf(Menu(), MainMenuScreen::K_FERROBY_LAYER);
    const Microsoft::Xna::Framework::Vector2 handle = ferroby->getHandle();
    // Size times handle gives the handle's point in the layer's own pixels, and the offsets count
    // from there. On a layer 400 wide with a handle of 0.5 that point is 200, the word sits at 242
    // and the logo at 62.
    const Microsoft::Xna::Framework::Vector2 design = ferroby->getOriginalSize();
    const CGt2dObjectText& word = Menu()->getFerrobyText();
    EXPECT_EQ(word.getText(), vystl::wstring(u"FERROBY"));
    EXPECT_EQ(word.getParentFrame(), ferroby);
    EXPECT_EQ(word.getLayer(), 5);
    ExpectAt(word.getPosition(), design.X * handle.X + 42.0f, design.Y * handle.Y + 2.0f);
    const CGt2dObjectImage& logo = Menu()->getFerrobyLogo();
    EXPECT_NE(logo.getImageTexture(), nullptr) << "the large logo from the menus' sheet";
    EXPECT_EQ(logo.getParentFrame(), ferroby);
    EXPECT_EQ(logo.getLayer(), 5);
    EXPECT_FLOAT_EQ(logo.getScale().X, 0.57f);
    ExpectAt(logo.getPosition(), design.X * handle.X - 138.0f, design.Y * handle.Y);
    // The layout's own logo layers stay hidden: the button's logo stands in for them.
    for (const char16_t* source : {MainMenuScreen::K_LOGO_OFF_LAYER, MainMenuScreen::K_LOGO_ON_LAYER})
        EXPECT_FALSE(LayerOf(Menu(), source)->getVisible());

    // Leaving takes them off the layout, and coming back puts them on the new one.
    ASSERT_TRUE(ReenterBySnap());
    // The layers are looked up again because the pointers taken above belong to the layout that
    // was dropped.
    EXPECT_EQ(Menu()->getPlaySheen().getParentFrame(), LayerOf(Menu(), MainMenuScreen::K_PLAY_LAYER));
    EXPECT_EQ(Menu()->getFerrobyLogo().getParentFrame(), LayerOf(Menu(), MainMenuScreen::K_FERROBY_LAYER));
}

TEST_F(MainMenuScreenTest, AnAnimatedEntryLandsTheButtonsWithOneCollisionSoundTwoSecondsIn)
{
    // A loaded sound plays on until the platform ends it.
    AudioTest::AudioTestScope::Load(198);
    StartGame();
    // Waits for the screen and not for IDLE, unlike the other tests, so that the entry is caught
    // while it is still running.
    ASSERT_TRUE(RunUntil([] { return F::GetCurrentMainScreen() == F::E_SCREEN_MAIN_MENU; }));
    ASSERT_EQ(Menu()->getState(), MainMenuScreen::E_STATE_ENTERING) << "the start-up hands over animated";
    // Starts at 1 for the menu's first frame, which the wait above has already run; the lambda
    // adds one each time it is asked.
    int frames = 1;
    ASSERT_TRUE(RunUntil(
        [&frames] {
            ++frames;
            return Menu()->getCollisionSound() != nullptr;
        },
        200));
    // The sound may come one frame early or late; the extra hundredth of a step absorbs rounding.
    // With a step of 1/60 s and a collision time of 2 s, frames 119 to 121 would pass and 122
    // would not.
    const float step = View::GetGameTimestep();
    EXPECT_LE(std::fabs(static_cast<float>(frames) * step - MainMenuScreen::KF_COLLISION_TIME), step * 1.01f)
        << frames << " frames";
    const MixerInstance* sound = Menu()->getCollisionSound();
    EXPECT_EQ(static_cast<int>(sound->getAudio()), 198);
    EXPECT_EQ(sound->getState(), MixerInstance::E_STATE_PLAYING);
    // A set of addresses: seeing the same instance in every frame leaves its size at 1, while a
    // second sound would raise it to 2.
    std::set<const MixerInstance*> made = {sound};
    for (int i = 0; i < 120; ++i) {
        Frame();
        if (Menu()->getCollisionSound())
            made.insert(Menu()->getCollisionSound());
    }
    EXPECT_EQ(made.size(), 1u) << "once";
    // It is let go once the platform has ended it.
    AudioTest::AudioTestScope::EndEverySound();
    // The menu notices the ended sound in its update, so a frame has to run before the pointer is
    // null.
    Frame();
    EXPECT_EQ(Menu()->getCollisionSound(), nullptr);

    // A snap back shows the layout at rest, without the sound.
    ASSERT_TRUE(ReenterBySnap());
    for (int i = 0; i < 120; ++i) {
        Frame();
        ASSERT_EQ(Menu()->getCollisionSound(), nullptr) << i;
    }
}

TEST_F(MainMenuPlatformTest, ThePageRequestIsMadeOnceWhenSignedInAndItsReplyFillsTheBadge)
{
    using Network::Challenge;
    using Network::Recommendation;
    // The three sign-in columns are the conditions for a request: online, no silent sign-in
    // running, and a sign-in since the start. Three rows break one condition each and expect no
    // request. staged says whether a successful reply is ready; requests, made, failed and badge
    // are the expected outcome, with "-" for a badge without a number.
    const struct {
        const char* what;
        bool signedInOnline, signInRunning, signedInThisBoot;
        bool staged;
        int recommendations, yourTurn;
        size_t requests;
        bool made, failed;
        const char16_t* badge;
    } cases[] = {
        {"offline: the stand-in answers with a failure", true, false, true, false, 0, 0, 1, false, true,
         u"-"},
        {"not signed in to the platform online", false, false, true, true, 1, 0, 0, false, false, u"-"},
        {"a silent sign-in under way", true, true, true, true, 1, 0, 0, false, false, u"-"},
        {"no sign-in since the game started", true, false, false, true, 1, 0, 0, false, false, u"-"},
        {"a reply without waiting items", true, false, true, true, 0, 0, 1, true, false, u"-"},
        {"one story", true, false, true, true, 1, 0, 1, true, false, u"1"},
        {"stories and challenges added up", true, false, true, true, 2, 3, 1, true, false, u"5"},
        {"150 waiting", true, false, true, true, 100, 50, 1, true, false, u"99"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartGame();
        ASSERT_TRUE(RunToMainMenu());
        ASSERT_TRUE(RunUntil([] { return Menu()->getState() == MainMenuScreen::E_STATE_IDLE; }));
        Network::NetworkManager* network = View::mNetworkManager;
        Network::NetworkViewModelManager* models = network->GetNetworkViewModelManager();
        EXPECT_TRUE(models->getPageRequests().empty()) << "offline, no sign-in yet";
        if (c.staged)
            models->StagePageReply(vystl::vector<Recommendation>(static_cast<size_t>(c.recommendations)),
                                   vystl::vector<Challenge>(static_cast<size_t>(c.yourTurn)));
        SaveFlowTest::State().mbSignedInOnline = c.signedInOnline;
        // The test platform has no online services: no silent sign-in could ever finish.
        TestSupport::NetworkTestAccess::SetAttemptsBlocked(*network->GetSilentSignInManager(), true);
        TestSupport::NetworkTestAccess::SetSignInRunning(*network->GetSilentSignInManager(), c.signInRunning);
        if (c.signedInThisBoot)
            network->FlagHasSignedInThisBoot();
        // Long enough for the reply and the badge's half-second pop.
        for (int i = 0; i < 30; ++i)
            Frame();
        // An ASSERT, so that front() below is not reached with an unexpectedly empty list. The 30
        // frames also leave time for a wrong second request to show up.
        ASSERT_EQ(models->getPageRequests().size(), c.requests) << "at most one, and no retry";
        if (c.requests) {
            EXPECT_EQ(models->getPageRequests().front(),
                      vystl::wstring(u"&getComponent=page_request_interface&action=GetIOSFerrobyNumbers"));
        }
        EXPECT_EQ(Menu()->getPageRequest(), nullptr) << "a finished request is let go";
        // Made means answered with success, not merely sent: the offline row has one request and
        // still expects false here and true for failed.
        EXPECT_EQ(MainMenuScreen::getRequestMade(), c.made);
        EXPECT_EQ(Menu()->getRequestFailed(), c.failed);
        EXPECT_EQ(Menu()->getBadgeText(), vystl::wstring(c.badge));
        // The badge pops in only with a number (its text, sized 0, reads as unscaled).
        EXPECT_FLOAT_EQ(LayerOf(Menu(), MainMenuScreen::K_BADGE_LAYER)->getScale().X,
                        c.badge == std::u16string_view(u"-") ? 0.0f : 1.0f);
        // Put back so that the next row's start-up runs signed out, which its check for an empty
        // request list depends on.
        SaveFlowTest::State().mbSignedInOnline = false;
    }
}

TEST_F(MainMenuPlatformTest, AFailedPageRequestIsTriedAgainOnlyOnTheNextEntryAndAUserChangeClearsTheFlags)
{
    StartGame();
    ASSERT_TRUE(RunToMainMenu());
    ASSERT_TRUE(RunUntil([] { return Menu()->getState() == MainMenuScreen::E_STATE_IDLE; }));
    Network::NetworkManager* network = View::mNetworkManager;
    const Network::NetworkViewModelManager* models = network->GetNetworkViewModelManager();
    SaveFlowTest::State().mbSignedInOnline = true;
    // The test platform has no online services: no silent sign-in could ever finish.
    TestSupport::NetworkTestAccess::SetAttemptsBlocked(*network->GetSilentSignInManager(), true);
    network->FlagHasSignedInThisBoot();
    // Ten frames cover the request and its failure, and would show a retry if the menu made one on
    // the same entry.
    for (int i = 0; i < 10; ++i)
        Frame();
    ASSERT_EQ(models->getPageRequests().size(), 1u);
    EXPECT_TRUE(Menu()->getRequestFailed());
    ASSERT_TRUE(ReenterBySnap());
    for (int i = 0; i < 10; ++i)
        Frame();
    // The list keeps growing over the entries: 1 after the first, 2 after this one and 3 after the
    // entry that succeeds.
    EXPECT_EQ(models->getPageRequests().size(), 2u) << "a new entry tries again, once";

    // A request that worked is not made again on this entry; the event select sees it made.
    network->GetNetworkViewModelManager()->StagePageReply({}, {});
    ASSERT_TRUE(ReenterBySnap());
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(models->getPageRequests().size(), 3u);
    EXPECT_TRUE(MainMenuScreen::getRequestMade());

    // Another platform user: no sign-in of this run counts any more, and the flag is cleared.
    gPlatform.signInChanged = true;
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_INITIAL_CONNECT, 5));
    // Called on the class and not on a menu object: the flag is shared state that outlives a visit
    // to the menu, so a change of user has to clear it explicitly.
    EXPECT_FALSE(MainMenuScreen::getRequestMade());
    EXPECT_FALSE(network->HasEverSignedInThisBoot());
    SaveFlowTest::State().mbSignedInOnline = false;
}

// BadgeText is static and works from the count alone, so no game or fixture is started.
TEST(MainMenuBadge, TheBadgeShowsTheNumberUpTo99)
{
    // The rows stand on both sides of each edge: 9 and 10 for the second digit, 99 and 100 for the
    // cap. Above the cap the text stays "99", without a plus sign or a third digit.
    const struct {
        int count;
        const char16_t* text;
    } cases[] = {{1, u"1"}, {9, u"9"}, {10, u"10"}, {99, u"99"}, {100, u"99"}, {150, u"99"}};
    for (const auto& c : cases)
        EXPECT_EQ(MainMenuScreen::BadgeText(c.count), vystl::wstring(c.text)) << c.count;
}

} // namespace
