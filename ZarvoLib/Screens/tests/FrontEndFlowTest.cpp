// The game view stepped frame by frame over the default data set's layouts and strings and a
// scratch documents folder: the start-load screen loads and moves the view's load state on, plays
// its splash and hands over to the save-game selection, which chooses the save file and leaves for
// the main menu by the animated transition.
#include "SaveFlowFixture.h"

#include <algorithm>

#include "StartLoadScreen.h"

namespace {

using namespace ZarvoLib;
using namespace SaveFlowTest;
using F = FlowManager;

class FrontEndFlowTest : public SaveFlowFixture { };

TEST_F(FrontEndFlowTest, TheFlowGoesFromTheStartLoadThroughTheSaveSelectionToTheMainMenu)
{
    StartGame();
    std::vector<int> states, loadStates;
    BaseScreen* autosave = F::mAutosaveScreen;
    int transitionFrame = -1, leftFrame = -1;
    for (int frame = 0; frame < 1000 && leftFrame < 0; ++frame) {
        Frame();
        if (states.empty() || states.back() != F::GetCurrentMainScreen())
            states.push_back(F::GetCurrentMainScreen());
        if (loadStates.empty() || loadStates.back() != View::meLoadState)
            loadStates.push_back(View::meLoadState);
        if (transitionFrame < 0 && F::mMainScreenFlow->getLeavingScreen() == autosave &&
            F::mMainScreenFlow->getIsTransitioning()) {
            transitionFrame = frame;
            ASSERT_NE(autosave->getAnimationSet(), nullptr) << "the save selection plays out";
            EXPECT_EQ(autosave->getAnimationSet()->getLayers().size(),
                      static_cast<size_t>(
                          AnimationDictionary::maAnimationData[AnimationDictionary::E_ANIM_ONLINE_PROFILE]
                              .mpSet->getNumLayers()));
        }
        if (transitionFrame >= 0 && F::GetCurrentMainScreen() == F::E_SCREEN_MAIN_MENU &&
            !F::mMainScreenFlow->getLeavingScreen())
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
    // was entered.
    ASSERT_GE(transitionFrame, 0);
    EXPECT_GE(leftFrame - transitionFrame, 29);
    EXPECT_LE(leftFrame - transitionFrame, 32);
    EXPECT_EQ(autosave->getParentFrame(), nullptr);
    EXPECT_EQ(autosave->getAnimationSet(), nullptr);
    EXPECT_EQ(F::mMenuScreen->getParentFrame(), View::m2DScene);
    EXPECT_TRUE(F::mMenuScreen->getAnimationSet()->IsIdling());
    EXPECT_TRUE(F::IsInMenus());
}

} // namespace

namespace {

using namespace ZarvoLib;
using F = FlowManager;

class StartLoadStillTest : public SaveFlowTest::SaveFlowFixture { };

TEST_F(StartLoadStillTest, TheStillCoversTheLayoutSpaceUnderTheSplashUntilTheScreenIsLeft)
{
    StartGame();
    Frame();
    const StartLoadScreen& screen = *F::mStartLoadScreen;
    const CGt2dObjectImage& still = screen.getStill();
    ASSERT_NE(still.getTexture(), nullptr) << "loaded when the screen was entered";
    // The test platform's handle for a texture is 100 + the length of its name.
    EXPECT_EQ(still.getTexture()->getHandle(),
              100 + static_cast<int>(vystl::wstring(StartLoadScreen::K_STILL_TEXTURE).size()));
    EXPECT_EQ(still.getParentFrame(), &screen);
    EXPECT_EQ(still.getLayer(), 0);
    EXPECT_FLOAT_EQ(still.getInnerSize().X, 1150.0f);
    EXPECT_FLOAT_EQ(still.getInnerSize().Y, 768.0f);
    EXPECT_EQ(screen.getParentFrame(), View::m2DScene);
    EXPECT_EQ(screen.getAnimationLayer(), StartLoadScreen::KI_BASE_LAYER) << "the splash lies over the still";

    ASSERT_TRUE(RunUntil([] { return F::mStartLoadScreen->getStep() == StartLoadScreen::E_STEP_SPLASH; }));
    ASSERT_NE(screen.getAnimationSet(), nullptr);
    EXPECT_NE(still.getTexture(), nullptr) << "still shown under the splash";

    ASSERT_TRUE(RunToMainMenu());
    EXPECT_EQ(still.getTexture(), nullptr) << "the texture went with the screen";
    EXPECT_EQ(still.getParentFrame(), nullptr);
    EXPECT_EQ(screen.getParentFrame(), nullptr);
}

// The splash over the still lasts its layout (the default data set's KF_SPLASH_LENGTH) unless the
// player cuts it short: a touch or the pad's A during it leaves at once; a touch during the loading
// steps before it is not acted on.
TEST_F(StartLoadStillTest, TheSplashLastsItsLayoutUnlessATouchOrThePadsAEndsItAtOnce)
{
    enum EWay { E_WAIT, E_TOUCH, E_PAD_A };
    struct Case {
        const char* what;
        EWay way;
        int minFrames, maxFrames;
    };
    const int length = static_cast<int>(DataBuilder::KF_SPLASH_LENGTH * 30.0f);
    const Case cases[] = {
        {"waited out", E_WAIT, length - 3, length + 3},
        {"a touch", E_TOUCH, 1, 1},
        {"the pad's A", E_PAD_A, 1, 1},
    };
    const auto step = [] { return F::mStartLoadScreen->getStep(); };
    for (const Case& c : cases) {
        StartGame();
        Frame();
        // A touch while the screen still loads.
        InputManager::mTouchInputState.AddTouchPoints({{575.0f, 384.0f}});
        Frame();
        InputManager::mTouchInputState.AddTouchPoints({});
        ASSERT_TRUE(RunUntil([&] { return step() == StartLoadScreen::E_STEP_SPLASH; })) << c.what;
        const int start = miFrame;
        if (c.way == E_TOUCH) {
            InputManager::mTouchInputState.AddTouchPoints({{575.0f, 384.0f}});
            Frame();
            InputManager::mTouchInputState.AddTouchPoints({});
        } else if (c.way == E_PAD_A) {
            Frame(true);
        } else {
            RunUntil([&] { return step() == StartLoadScreen::E_STEP_DONE; }, 2 * length);
        }
        EXPECT_EQ(step(), StartLoadScreen::E_STEP_DONE) << c.what;
        EXPECT_GE(miFrame - start, c.minFrames) << c.what;
        EXPECT_LE(miFrame - start, c.maxFrames) << c.what;
        EXPECT_EQ(F::GetNextMainScreen(), F::E_SCREEN_AUTOSAVE) << c.what;
    }
}

// The start-up's picture does not change while it loads, so every update after the first draw
// runs with rendering suspended (each frame a still frame, whose picture the renderer may keep
// instead of drawing it again), and rendering is resumed before the update ends.
TEST_F(StartLoadStillTest, TheLoadingStepsAfterTheFirstDrawAreStillFrames)
{
    using HI = Microsoft::Xna::Framework::HardwareInterface;
    static int suspended, resumed;
    suspended = resumed = 0;
    const auto suspend = HI::SuspendRenderingFunction;
    const auto resume = HI::ResumeRenderingFunction;
    HI::SuspendRenderingFunction = [] { ++suspended; };
    HI::ResumeRenderingFunction = [] { ++resumed; };
    StartGame();
    Frame();
    EXPECT_EQ(suspended, 0) << "the first frame draws the start-up picture";
    std::vector<int> stillFrames;
    const auto step = [] { return F::mStartLoadScreen->getStep(); };
    while (miFrame < 1000 && step() != StartLoadScreen::E_STEP_DONE) {
        const int before = suspended;
        Frame();
        EXPECT_EQ(resumed, suspended) << "frame " << miFrame;
        stillFrames.push_back(suspended - before);
    }
    HI::SuspendRenderingFunction = suspend;
    HI::ResumeRenderingFunction = resume;
    ASSERT_EQ(step(), StartLoadScreen::E_STEP_DONE);
    // Each loading frame after the first draw suspended rendering once, through the splash.
    ASSERT_GT(stillFrames.size(), 10u);
    EXPECT_EQ(std::count(stillFrames.begin() + 1, stillFrames.end(), 1),
              static_cast<long>(stillFrames.size()) - 1);
}

// The loading steps follow each other without a frame between: the call that sees the still
// drawn loads the language content and moves on, and the splash starts in the call after the UI
// images, while the view runs its deferred load.
TEST_F(StartLoadStillTest, TheLanguageLoadsOnceTheStillIsDrawnAndTheSplashFollowsTheImages)
{
    StartGame();
    const auto step = [] { return F::mStartLoadScreen->getStep(); };
    std::vector<int> steps;
    while (miFrame < 1000 && step() != StartLoadScreen::E_STEP_SPLASH &&
           step() != StartLoadScreen::E_STEP_DONE) {
        Frame();
        steps.push_back(step());
    }
    ASSERT_GE(steps.size(), 3u);
    EXPECT_EQ(steps[0], StartLoadScreen::E_STEP_WAIT_FOR_DRAW) << "the first frame draws the still";
    EXPECT_EQ(steps[1], StartLoadScreen::E_STEP_ACHIEVEMENTS) << "the language loaded with the draw seen";
    const auto images = std::find(steps.begin(), steps.end(), int(StartLoadScreen::E_STEP_START_SPLASH));
    ASSERT_NE(images, steps.end());
    EXPECT_EQ(*(images - 1), StartLoadScreen::E_STEP_UI_IMAGES);
    EXPECT_EQ(steps.back(), StartLoadScreen::E_STEP_SPLASH);
    EXPECT_EQ(images + 2, steps.end()) << "the splash started in the call after the images";
}

TEST_F(StartLoadStillTest, AStillMissingFromTheDataSetLeavesTheScreenBlackAndTheLoadGoesOn)
{
    using HI = Microsoft::Xna::Framework::HardwareInterface;
    const auto load = HI::TextureLoadFunction;
    HI::TextureLoadFunction = [](const vystl::wstring&) { return -1; };
    testing::internal::CaptureStderr();
    StartGame();
    Frame();
    const std::string log = testing::internal::GetCapturedStderr();
    HI::TextureLoadFunction = load;
    // The screen is black instead: the plain dot, tinted black, over the whole layout space.
    const CGt2dObjectImage& still = F::mStartLoadScreen->getStill();
    ASSERT_NE(View::mDot, nullptr);
    EXPECT_EQ(still.getTexture(), View::mDot);
    EXPECT_EQ(still.getColour(), Microsoft::Xna::Framework::Graphics::Color(0, 0, 0, 255));
    EXPECT_FLOAT_EQ(still.getInnerSize().X, 1150.0f);
    EXPECT_NE(log.find("start-up still is missing"), std::string::npos) << log;
    EXPECT_TRUE(RunToMainMenu());
}

} // namespace
