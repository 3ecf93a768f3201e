// A placeholder screen entered once the fonts are loaded, as the game view steps and draws it:
// its state's name is part of the screen and drawn over the screen's backdrop.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "TestSupport/Gt2dTestHooks.h"
#include "TestSupport/TextTestFont.h"
#include "XnaHardware/HardwareInterface.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibLevel/LevelMakers.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProfile/Progression.h"
#include "InitialConnectScreen.h"
#include "ZarvoLibScreens/PlaceholderScreen.h"
#include "ZarvoLibView/View.h"

namespace {

namespace Xna = Microsoft::Xna::Framework;
using HI = Microsoft::Xna::Framework::HardwareInterface;
using namespace ZarvoLib;
using TestSupport::Recorded;

class PlaceholderScreenTest : public testing::Test {
protected:
    void SetUp() override
    {
        HI::SetScalingBehaviour = [](int) {};
        bool fullScreen = false;
        ZarvoLib::LevelMakers::Give();
        mpView = std::make_unique<View>(mHooks.GetDevice(), nullptr, nullptr, 1280, 720, fullScreen, u"en",
                                        vystl::vector<vystl::wstring>());
        mpView->Initialize();
        // The fonts step has run: the screens entered from now on can name themselves.
        Fonts::m2dHelveticaStdMedCn = mFont.Get();
        View::meLoadState = View::E_LOAD_STATE_LOADED;
        mClock.setElapsedGameTime(System::TimeSpan(333333));
        // Every screen of the flow has its own class now; the state no screen serves gets a
        // placeholder, released with the flow's screens.
        auto* placeholder = new PlaceholderScreen(FlowManager::E_SCREEN_ASSOCIATE_ACCOUNT);
        FlowManager::maScreens.push_back(placeholder);
        FlowManager::mAssociateAccountScreen = placeholder;
        FlowManager::mMainScreenFlow->AddScreen(FlowManager::E_SCREEN_ASSOCIATE_ACCOUNT, placeholder);
    }
    void TearDown() override
    {
        mpView.reset();
        View::ResetStatics();
        Fonts::m2dHelveticaStdMedCn = nullptr;
        HI::SetScalingBehaviour = nullptr;
        HI::mGamePadStates[0] = Xna::Input::GamePadState();
        FlowManager::mbInGame = false;
        Progression::SetCurrentGameModeType(Progression::E_GAME_MODE_TYPE_NONE);
    }
    // One frame with the pad's B button held (the move it asks for is made by the next frame).
    void PressB()
    {
        Xna::Input::GamePadState pad;
        pad.setButtons(Xna::Input::GamePadButtons(Xna::Input::Buttons::B));
        HI::mGamePadStates[0] = pad;
        Step();
        HI::mGamePadStates[0] = Xna::Input::GamePadState();
    }
    void Step()
    {
        mClock.setTotalGameTime(mClock.getTotalGameTime().Add(System::TimeSpan(333333)));
        mpView->Update(&mClock);
        mpView->Draw(&mClock);
    }
    // The screen's text children.
    static std::vector<const CGt2dObjectText*> Texts(const CGt2dFrame& screen)
    {
        std::vector<const CGt2dObjectText*> texts;
        for (const CGt2dFrame* child : screen.getChildren())
            if (const auto* text = dynamic_cast<const CGt2dObjectText*>(child))
                texts.push_back(text);
        return texts;
    }

    TestSupport::Gt2dTestHooks mHooks{1280.0f, 720.0f, 1.0f};
    TestSupport::TextTestFont mFont;
    std::unique_ptr<View> mpView;
    Xna::GameTime mClock;
};

TEST_F(PlaceholderScreenTest, TheNameOfAScreenEnteredAfterTheFontsLoadIsDrawnOverItsBackdrop)
{
    FlowManager::SnapToScreen(FlowManager::E_SCREEN_ASSOCIATE_ACCOUNT);
    Step();
    Recorded().events.clear();
    Step();

    CGt2dFrame* screen = FlowManager::mAssociateAccountScreen;
    ASSERT_EQ(screen->getParentFrame(), static_cast<CGt2dFrame*>(View::m2DScene));
    const std::vector<const CGt2dObjectText*> texts = Texts(*screen);
    ASSERT_EQ(texts.size(), 1u);
    const CGt2dObjectText& name = *texts.front();
    EXPECT_EQ(name.getText(), u"E_SCREEN_ASSOCIATE_ACCOUNT");
    EXPECT_EQ(name.getParentFrame(), screen) << "the name is built before it joins the screen";
    EXPECT_EQ(name.getAbsoluteLayer(), PlaceholderScreen::KI_SCENE_LAYER + PlaceholderScreen::KI_NAME_LAYER)
        << "above the screen's layout, which draws one layer above the backdrop";
    EXPECT_TRUE(name.getVisible());

    const std::vector<std::string>& events = Recorded().events;
    const auto backdrop =
        std::find(events.begin(), events.end(), "sprite " + std::to_string(View::mDot->getHandle()));
    const auto drawn = std::find(events.begin(), events.end(), "string E_SCREEN_ASSOCIATE_ACCOUNT");
    ASSERT_NE(backdrop, events.end());
    ASSERT_NE(drawn, events.end());
    EXPECT_GT(drawn - events.begin(), backdrop - events.begin()) << "the name is drawn over the backdrop";

    // Entering the screen again neither builds nor adds a second name.
    FlowManager::SnapToScreen(FlowManager::E_SCREEN_CREDITS);
    Step();
    FlowManager::SnapToScreen(FlowManager::E_SCREEN_ASSOCIATE_ACCOUNT);
    Step();
    EXPECT_EQ(Texts(*screen).size(), 1u);
    EXPECT_EQ(std::count(screen->getChildren().begin(), screen->getChildren().end(), texts.front()), 1);
}

TEST_F(PlaceholderScreenTest, AScreenEnteredBeforeTheFontsLoadIsNamedWhenEnteredAfterThem)
{
    Fonts::m2dHelveticaStdMedCn = nullptr;
    FlowManager::SnapToScreen(FlowManager::E_SCREEN_ASSOCIATE_ACCOUNT);
    Step();
    Recorded().events.clear();
    Step();
    EXPECT_EQ(
        std::count(Recorded().events.begin(), Recorded().events.end(), "string E_SCREEN_ASSOCIATE_ACCOUNT"),
        0);

    FlowManager::SnapToScreen(FlowManager::E_SCREEN_CREDITS);
    Step();
    Fonts::m2dHelveticaStdMedCn = mFont.Get();
    FlowManager::SnapToScreen(FlowManager::E_SCREEN_ASSOCIATE_ACCOUNT);
    Step();
    const std::vector<const CGt2dObjectText*> texts = Texts(*FlowManager::mAssociateAccountScreen);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts.front()->getParentFrame(), FlowManager::mAssociateAccountScreen);
    EXPECT_EQ(texts.front()->getAbsoluteLayer(),
              PlaceholderScreen::KI_SCENE_LAYER + PlaceholderScreen::KI_NAME_LAYER);
    Recorded().events.clear();
    Step();
    EXPECT_EQ(
        std::count(Recorded().events.begin(), Recorded().events.end(), "string E_SCREEN_ASSOCIATE_ACCOUNT"),
        1);
}

// Every placeholder answers B by going back to the screen it was entered from, and to the main menu
// after a screen the flow only passes through.
TEST_F(PlaceholderScreenTest, BLeadsBackWhereTheScreenCameFrom)
{
    using F = FlowManager;
    struct Case {
        const char* what;
        F::EScreenState from;
        F::EScreenState placeholder;
        bool inGame;
        Progression::EGameModeType type;
        InitialConnectScreen::EConnectionLocation location;
        F::EScreenState back;
    };
    const auto N = Progression::E_GAME_MODE_TYPE_NORMAL;
    const auto none = InitialConnectScreen::E_CONNECTION_LOCATION_NONE;
    const Case cases[] = {
        {"from the settings", F::E_SCREEN_SETTINGS, F::E_SCREEN_ASSOCIATE_ACCOUNT, false, N, none,
         F::E_SCREEN_SETTINGS},
        {"from the credits", F::E_SCREEN_CREDITS, F::E_SCREEN_ASSOCIATE_ACCOUNT, false, N, none,
         F::E_SCREEN_CREDITS},
        {"after a screen passed through", F::E_SCREEN_BLANK_1, F::E_SCREEN_ASSOCIATE_ACCOUNT, false, N, none,
         F::E_SCREEN_MAIN_MENU},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        F::SnapToScreen(c.from);
        Step();
        F::mbInGame = c.inGame;
        Progression::SetCurrentGameModeType(c.type);
        F::mInitialConnectScreen->SetConnectionLocation(c.location);
        F::SnapToScreen(c.placeholder);
        Step();
        ASSERT_EQ(F::GetCurrentMainScreen(), c.placeholder);
        const auto* screen = dynamic_cast<const PlaceholderScreen*>(F::mMainScreenFlow->getCurrentScreen());
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(screen->getBackButton().getVisible()) << "a back button is drawn";
        Step();
        EXPECT_EQ(F::GetCurrentMainScreen(), c.placeholder) << "nothing but back leaves it";
        PressB();
        EXPECT_EQ(F::GetNextMainScreen(), c.back);
        // Not entered: back where the next case starts.
        F::SnapToScreen(F::E_SCREEN_CREDITS);
        Step();
        F::mInitialConnectScreen->SetConnectionLocation(none);
    }
}

// The front-end load leaves by itself: it offers no way back.
TEST_F(PlaceholderScreenTest, TheFrontEndLoadHasNoBackButton)
{
    // The front end's load lays out the high scores with the player's name: a player, as the game
    // always has by then.
    Profile::DisableSaving(true);
    Profile::AddPlayerProfile(u"Sam");
    FlowManager::SnapToScreen(FlowManager::E_SCREEN_FRONT_END_LOAD);
    Step();
    Step();
    ASSERT_EQ(FlowManager::GetCurrentMainScreen(), FlowManager::E_SCREEN_FRONT_END_LOAD);
    const auto* screen =
        static_cast<const PlaceholderScreen*>(FlowManager::mMainScreenFlow->getCurrentScreen());
    EXPECT_FALSE(screen->getBackButton().IsInTree());
}

} // namespace
