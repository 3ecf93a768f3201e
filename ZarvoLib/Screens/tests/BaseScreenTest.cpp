// The screen base's layouts (swapped on transitions, followers carried over, texture-pass layers
// hidden on low-performance hardware) and the transition table, on small layouts written with the
// data builder's writer.
#include <gtest/gtest.h>

#include "AnimationTestSupport.h"
#include "AudioTestScope.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibWidgets/BaseScreen.h"
#include "ZarvoLibScreens/ScreenTransitions.h"
#include "ZarvoLibView/View.h"

namespace {

using namespace ZarvoLib;
using A = AnimationDictionary;

// The using-declarations make two base members public here, so the tests can set the sound flag
// and the layout's layer directly.
class TestScreen : public BaseScreen {
public:
    using BaseScreen::mbPlayMenuTransition;
    using BaseScreen::miAnimationLayer;
};

class BaseScreenTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Two layouts with an idle section: a title and a texture-pass layer in each.
        Install(A::E_ANIM_PAUSE, "FIRST.ANIMBIN");
        Install(A::E_ANIM_BUS, "SECOND.ANIMBIN");
    }
    // The hardware string is static and outlives the fixture, so a test that sets it would
    // otherwise change what the next one sees.
    void TearDown() override { View::SetIOSHardwareString("unknown"); }

    // Writes a small layout file, loads it and registers the set twice: in the cache under its
    // path and in the table entry for the id. The transitions in these tests name a layout by that
    // id, so an id that was not installed here gives the screen no layout.
    void Install(A::EAnimation id, const std::string& name)
    {
        DataBuilder::AnimbinSet layout;
        layout.idleIn = 1.0f;
        layout.idleOut = 3.0f;
        // Both layouts use the same two source names, which lets a follower be matched from one to
        // the other. The texture-pass layer is the one the hardware test expects to be collected.
        layout.layers = {AnimationTest::MakeLayer("title", "UI\\ios_style\\TITLE"),
                         AnimationTest::MakeLayer("gloss", "UI\\ios_style\\texturepass.png")};
        const vystl::wstring path = mRoot.Write(name, layout);
        auto* set = new AnimationSet(path);
        A::gCache[path] = set;
        A::maAnimationData[id].mpSet = set;
    }

    AnimationTest::DataRoot mRoot;
    TestScreen mScreen;
};

TEST_F(BaseScreenTest, TransitionsSwapTheLayoutAndNoAnimationLeavesItAlone)
{
    // Set before the transition, because the new layout takes its layer when it is put on the
    // screen.
    mScreen.miAnimationLayer = 3;
    mScreen.OnTransitionIn(A::E_ANIM_PAUSE);
    AnimationSetInstance* first = mScreen.getAnimationSet();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getParentFrame(), &mScreen);
    EXPECT_EQ(first->getLayer(), 3);
    EXPECT_FALSE(first->IsStopped()) << "playing in";

    // K_NO_ANIMATION keeps the current instance, hence the comparison by pointer; a reloaded copy
    // of the same layout would fail it.
    mScreen.OnTransitionIn(BaseScreen::K_NO_ANIMATION);
    mScreen.OnTransitionOut(BaseScreen::K_NO_ANIMATION);
    EXPECT_EQ(mScreen.getAnimationSet(), first);

    mScreen.OnTransitionOut(A::E_ANIM_BUS);
    AnimationSetInstance* second = mScreen.getAnimationSet();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(mScreen.getChildren().size(), 1u) << "the first layout left the screen";
    EXPECT_FALSE(second->IsStopped()) << "playing out";

    mScreen.OnLeave();
    EXPECT_EQ(mScreen.getAnimationSet(), nullptr);
    EXPECT_TRUE(mScreen.getChildren().empty());
    mScreen.OnLeave();
    EXPECT_EQ(mScreen.getAnimationSet(), nullptr) << "nothing to leave";
}

TEST_F(BaseScreenTest, FramesFollowingALayerFollowTheLayerOfTheSameNameInTheLatestLayout)
{
    CGt2dFrame follower;
    mScreen.OnTransitionIn(A::E_ANIM_PAUSE);
    mScreen.getAnimationSet()->GetLayerBySourceName(u"UI\\ios_style\\TITLE")->AddFollowerFrame(&follower);
    // Two swaps, so the follower has to be handed on twice, and the last layout must hold it
    // exactly once.
    mScreen.OnTransitionOut(A::E_ANIM_BUS);
    mScreen.OnTransitionIn(A::E_ANIM_PAUSE);
    AnimationLayer* title = mScreen.getAnimationSet()->GetLayerBySourceName(u"UI\\ios_style\\TITLE");
    ASSERT_EQ(title->getFollowerFrames().size(), 1u);
    EXPECT_EQ(title->getFollowerFrames()[0], &follower);
}

TEST_F(BaseScreenTest, TexturePassLayersAreHiddenOnlyOnLowPerformanceHardware)
{
    mScreen.OnTransitionIn(A::E_ANIM_PAUSE);
    mScreen.Update();
    EXPECT_TRUE(mScreen.getTexturePassLayers().empty());

    // Set ahead of the transition, since the list of texture-pass layers is already filled when
    // OnTransitionIn returns, before any Update.
    View::SetIOSHardwareString("iPhone");
    mScreen.OnTransitionIn(A::E_ANIM_BUS);
    ASSERT_EQ(mScreen.getTexturePassLayers().size(), 1u);
    AnimationLayer* gloss = mScreen.getTexturePassLayers()[0];
    EXPECT_EQ(gloss->getParentFrame(), mScreen.getAnimationSet());
    mScreen.Update();
    EXPECT_FALSE(gloss->getVisible());
    EXPECT_TRUE(mScreen.getAnimationSet()->GetLayerBySourceName(u"UI\\ios_style\\TITLE")->getVisible());

    // The layers went with their layout: nothing is touched afterwards.
    mScreen.OnLeave();
    // The list holds plain pointers to layers of the layout, so it has to be emptied with it or
    // the next Update would reach layers that are gone.
    EXPECT_TRUE(mScreen.getTexturePassLayers().empty());
    mScreen.Update();
}

TEST_F(BaseScreenTest, ALayoutThatIsNotLoadedLeavesTheScreenWithoutOne)
{
    mScreen.OnTransitionIn(A::E_ANIM_PAUSE);
    ASSERT_NE(mScreen.getAnimationSet(), nullptr);
    // The fixture installs nothing for this id. Unlike K_NO_ANIMATION, a real id without a loaded
    // set still removes the old layout.
    mScreen.OnTransitionIn(A::E_ANIM_AWARDS);
    EXPECT_EQ(mScreen.getAnimationSet(), nullptr);
    EXPECT_TRUE(mScreen.getChildren().empty());
}

TEST_F(BaseScreenTest, ConstructKeepsAScreenOnShowInTheTreeAndEnterPlaysTheTransitionSound)
{
    CGt2dFrame scene;
    scene.AddChild(&mScreen, 5);
    mScreen.OnTransitionIn(A::E_ANIM_PAUSE);
    mScreen.mbPlayMenuTransition = true;
    mScreen.miAnimationLayer = 2;
    // Construct resets the screen's own state, taking the animation layer from 2 back to 0, but
    // keeps its parent and its layer 5 in the scene.
    mScreen.Construct();
    EXPECT_EQ(mScreen.getParentFrame(), &scene);
    EXPECT_EQ(mScreen.getLayer(), 5);
    EXPECT_EQ(mScreen.getAnimationSet(), nullptr);
    EXPECT_TRUE(mScreen.getChildren().empty()) << "the held layout is gone, not left in the tree";
    EXPECT_EQ(mScreen.getAnimationLayer(), 0);
    // The scene is local and ends before the fixture's screen, so the screen is detached first.
    mScreen.RemoveFromTree();
    EXPECT_TRUE(scene.getChildren().empty());

    AudioTest::AudioTestScope sounds(
        {AudioDictionary::E_MENU_TRANSITION_1, AudioDictionary::E_MENU_TRANSITION_2});
    // Silent although the flag was set above: Construct cleared it, so it has to be set again for
    // the second OnEnter.
    mScreen.OnEnter();
    EXPECT_EQ(View::mMenuTransition, nullptr);
    mScreen.mbPlayMenuTransition = true;
    mScreen.OnEnter();
    ASSERT_NE(View::mMenuTransition, nullptr);
    EXPECT_EQ(View::mMenuTransition->getState(), MixerInstance::E_STATE_PLAYING);
    // The instance sits in a static of the view, so it is destroyed here while the sound scope is
    // still alive.
    AudioMixer::DestroyInstance(View::mMenuTransition);
}

TEST(ScreenTransitions, KindsWithoutARowHaveNone)
{
    ScreenTransitions::Construct();
    EXPECT_EQ(ScreenTransitions::maTransitions.size(), 18u);
    const ScreenTransitions::Transition* row =
        ScreenTransitions::GetTransition(ScreenTransitions::E_TRANSITION_SIGN_IN_TO_MAIN_MENU);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->meOut, A::E_ANIM_BUS);
    EXPECT_EQ(row->meIn, A::E_ANIM_MAIN_MENU);
    // 18 equals the number of rows and -1 lies below any index, yet both give null: a kind is not
    // a position in the table.
    for (int kind : {1, 17, 18, 43, -1})
        EXPECT_EQ(ScreenTransitions::GetTransition(static_cast<ScreenTransitions::EScreenTransition>(kind)),
                  nullptr)
            << kind;
    // A row may exist and still name no animation, which is different from having no row; such a
    // transition leaves the screen's layout as it is.
    EXPECT_EQ(ScreenTransitions::GetTransition(static_cast<ScreenTransitions::EScreenTransition>(3))->meOut,
              BaseScreen::K_NO_ANIMATION);
    // After a second Construct the lookup must still give the row at index 7. The row is looked up
    // again because the pointer taken earlier may not survive a change to the table.
    ScreenTransitions::Construct();
    EXPECT_EQ(ScreenTransitions::GetTransition(ScreenTransitions::E_TRANSITION_SIGN_IN_TO_MAIN_MENU),
              &ScreenTransitions::maTransitions[7])
        << "a second copy is never reached";
    // The table is static too; emptied so that rows built here do not add to the count a later
    // Construct is checked against.
    ScreenTransitions::maTransitions.clear();
}

} // namespace
