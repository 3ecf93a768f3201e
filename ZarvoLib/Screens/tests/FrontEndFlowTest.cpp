// The game view stepped frame by frame over the default data set's layouts and strings, with a
// scripted tap: the start-load screen loads and moves the view's load state on, hands over to the
// save-game selection, and a tap takes the flow to the main menu by the animated transition.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "AnimationTestSupport.h"
#include "AudioTestScope.h"
#include "DataBuilder/DefaultAnimations.h"
#include "DataBuilder/LangWriter.h"
#include "TestSupport/Gt2dTestHooks.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "Z4Language/LanguageManager.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibScreens/StartLoadScreen.h"
#include "ZarvoLibView/View.h"

namespace {

namespace Xna = Microsoft::Xna::Framework;
using HI = Microsoft::Xna::Framework::HardwareInterface;
using namespace ZarvoLib;
using F = FlowManager;

class FrontEndFlowTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(DataBuilder::WriteDefaultAnimations(mRoot.Path(), &error)) << error;
        ASSERT_TRUE(DataBuilder::WriteDefaultLangFiles(mRoot.Path(), DataBuilder::StringIdNames(), &error))
            << error;
        HI::SetScalingBehaviour = [](int) {};
        HI::SetWebCamAlphaMaskFromFile = [](const vystl::string&) {};
        HI::SetWebCamProperties = [](float, float, bool) {};
        LanguageManager::Prepare();
        bool fullScreen = false;
        mpView = std::make_unique<View>(mHooks.GetDevice(), nullptr, nullptr, 960, 640, fullScreen, u"en",
                                        vystl::vector<vystl::wstring>());
        mpView->Initialize();
        mClock.setElapsedGameTime(System::TimeSpan(333333));
    }
    void TearDown() override
    {
        mpView.reset();
        View::ResetStatics();
        HI::SetScalingBehaviour = nullptr;
        HI::SetWebCamAlphaMaskFromFile = nullptr;
        HI::SetWebCamProperties = nullptr;
        InputManager::mTouchInputState.AddTouchPoints({});
        for (LocalisedString& row : LanguageManager::Strings)
            row.mText.clear();
    }
    // One frame: the scripted taps of the frame, the update, the draw.
    void Frame(int frame)
    {
        const auto taps = mTaps.find(frame);
        InputManager::mTouchInputState.AddTouchPoints(taps == mTaps.end() ? vystl::vector<Xna::Vector2>()
                                                                          : taps->second);
        mClock.setTotalGameTime(mClock.getTotalGameTime().Add(System::TimeSpan(333333)));
        mpView->Update(&mClock);
        mpView->Draw(&mClock);
    }

    AnimationTest::DataRoot mRoot;
    AudioTest::AudioTestScope mSounds;
    TestSupport::Gt2dTestHooks mHooks{960.0f, 640.0f, 0.75f};
    std::unique_ptr<View> mpView;
    Xna::GameTime mClock;
    std::map<int, vystl::vector<Xna::Vector2>> mTaps;
};

TEST_F(FrontEndFlowTest, TheFlowGoesFromTheStartLoadToTheMainMenuWithAScriptedTap)
{
    constexpr int K_TAP_FRAME = 40;
    mTaps[K_TAP_FRAME] = {Xna::Vector2(480.0f, 320.0f)};

    std::vector<int> states, loadStates;
    int tappedFrame = -1, leftFrame = -1;
    BaseScreen* autosave = F::mAutosaveScreen;
    for (int frame = 0; frame < 120; ++frame) {
        Frame(frame);
        if (states.empty() || states.back() != F::GetCurrentMainScreen())
            states.push_back(F::GetCurrentMainScreen());
        if (loadStates.empty() || loadStates.back() != View::meLoadState)
            loadStates.push_back(View::meLoadState);
        if (frame == K_TAP_FRAME - 1) {
            EXPECT_EQ(F::GetCurrentMainScreen(), F::E_SCREEN_AUTOSAVE)
                << "the save selection waits for the player";
            EXPECT_EQ(autosave->getParentFrame(), View::m2DScene);
        }
        if (frame == K_TAP_FRAME) {
            tappedFrame = frame;
            EXPECT_EQ(F::mMainScreenFlow->getLeavingScreen(), autosave);
            ASSERT_NE(autosave->getAnimationSet(), nullptr) << "the save selection plays out";
            EXPECT_EQ(autosave->getAnimationSet()->getLayers().size(),
                      static_cast<size_t>(
                          AnimationDictionary::maAnimationData[AnimationDictionary::E_ANIM_ONLINE_PROFILE]
                              .mpSet->getNumLayers()));
            EXPECT_EQ(F::mMainScreenFlow->getCurrentScreen(), nullptr) << "entered in the next frame";
        }
        if (frame == K_TAP_FRAME + 1) {
            ASSERT_NE(F::mMenuScreen->getAnimationSet(), nullptr) << "the main menu plays in";
        }
        if (tappedFrame >= 0 && leftFrame < 0 && !F::mMainScreenFlow->getLeavingScreen())
            leftFrame = frame;
    }
    EXPECT_EQ(states,
              (std::vector<int>{F::E_SCREEN_START_LOAD, F::E_SCREEN_AUTOSAVE, F::E_SCREEN_MAIN_MENU}));
    EXPECT_EQ(loadStates, (std::vector<int>{0, 1, 2, 3}))
        << "the start-load screen moved the view through its states";
    EXPECT_EQ(F::mStartLoadScreen->getStep(), StartLoadScreen::E_STEP_DONE);
    EXPECT_FALSE(LanguageManager::FindString(StringId::MENU_OK).empty()) << "the language was loaded";
    EXPECT_EQ(TestSupport::FakeSounds().maLoads.size(), 176u) << "the start-up stage's sounds";
    // The save selection left once the main menu's layout reached its idle section, 1 s after it
    // was entered in the frame after the tap.
    EXPECT_GE(leftFrame - tappedFrame, 30);
    EXPECT_LE(leftFrame - tappedFrame, 32);
    EXPECT_EQ(autosave->getParentFrame(), nullptr);
    EXPECT_EQ(autosave->getAnimationSet(), nullptr);
    EXPECT_EQ(F::mMenuScreen->getParentFrame(), View::m2DScene);
    EXPECT_TRUE(F::mMenuScreen->getAnimationSet()->IsIdling());
    EXPECT_TRUE(F::IsInMenus());
}

} // namespace
