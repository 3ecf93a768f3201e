// Instances driven frame by frame: one Update per step with the game time step set beforehand,
// and the phases, clocks, poses and visibility checked after each.

#include <gtest/gtest.h>

#include <memory>

#include "AnimationTestSupport.h"
#include "VySTL/allocator.h"
#include "ZarvoLibAnimation/AnimationSetInstance.h"

namespace {

using namespace AnimationTest;
using ZarvoLib::AnimationLayer;
using ZarvoLib::AnimationSet;
using ZarvoLib::AnimationSetInstance;
using ZarvoLib::CGt2dFrame;
using ZarvoLib::View;

// Tests make their sets and instances through Make or MakeOne and advance them with Step. The
// fixture owns everything made this way, so a test holds plain pointers and must not delete them.
class InstanceTest : public testing::Test {
protected:
    // An instance of the layout, deleted with the test.
    AnimationSetInstance* Make(const AnimbinSet& file)
    {
        // Built by appends: g++ 12 warns falsely (-Wrestrict) on chains of operator+ here.
        std::string name = std::to_string(mSets.size());
        // The number of sets made so far gives the name: the first set goes to 0.ANIMBIN, the
        // second to 1.ANIMBIN. Two sets in one test therefore never share a file.
        name.append(".ANIMBIN");
        mSets.push_back(std::make_unique<AnimationSet>(mRoot.Write(name, file)));
        mInstances.emplace_back(mSets.back()->CreateInstance());
        // The instance sits on the heap behind a unique_ptr, so the address handed out stays valid
        // when later calls make the vector grow.
        return mInstances.back().get();
    }
    AnimationSetInstance* MakeOne(const AnimbinLayer& layer)
    {
        AnimbinSet file;
        file.layers = {layer};
        return Make(file);
    }
    // The time step is global, not per instance, and stays at dt after the call. Four steps of 0.5
    // s are not the same as one of 2 s, because phase changes are decided once per update.
    static void Step(AnimationSetInstance* instance, float dt, int times = 1)
    {
        View::SetGameTimestep(dt);
        for (int i = 0; i < times; ++i)
            instance->Update();
    }
    // The idle loop is 2 s long, from 1 s to 3 s. With the 4 s tracks used in these tests that
    // leaves 1 s of playing in before it and 1 s of playing out after it.
    static AnimbinSet Idling(std::vector<AnimbinLayer> layers)
    {
        AnimbinSet file;
        file.idleIn = 1.0f;
        file.idleOut = 3.0f;
        file.layers = std::move(layers);
        return file;
    }

    // Members are destroyed in reverse order: the instances first, then the sets that made them,
    // then mRoot. Keep this order when adding a member, so that no instance outlives its set.
    DataRoot mRoot;
    std::vector<std::unique_ptr<AnimationSet>> mSets;
    std::vector<std::unique_ptr<AnimationSetInstance>> mInstances;
};

// The layer list runs opposite to the file: the last layer of the file is at index 0. Tests that
// pick a layer by index depend on this.
TEST_F(InstanceTest, LayersComeInReverseFileOrderAndJoinTheTreeWithTheirImages)
{
    AnimbinSet file;
    file.layers = {MakeLayer("top", "UI/A"), MakeLayer("middle", "UI/B"), MakeLayer("bottom", "UI/A")};
    AnimationSetInstance* instance = Make(file);
    ASSERT_EQ(instance->getLayers().size(), 3u);
    EXPECT_EQ(instance->getLayers()[0]->getName(), u"bottom");
    EXPECT_EQ(instance->getLayers()[2]->getName(), u"top");
    for (AnimationLayer* layer : instance->getLayers())
        EXPECT_EQ(layer->getState(), AnimationLayer::E_LAYER_STOPPED);

    // Once the instance has a parent, its layers are its children in list order and each layer has
    // its image as its only child. RemoveFromTree must undo both levels, so the image is checked
    // as well as the instance.
    CGt2dFrame root;
    root.AddChild(instance, 0);
    ASSERT_EQ(instance->getChildren().size(), 3u);
    EXPECT_EQ(instance->getChildren()[0], instance->getLayers()[0]);
    EXPECT_EQ(instance->getLayers()[1]->getChildren().size(), 1u);
    EXPECT_EQ(instance->getLayers()[1]->getChildren()[0], instance->getLayers()[1]->getImage());
    instance->RemoveFromTree();
    EXPECT_TRUE(instance->getChildren().empty());
    EXPECT_FALSE(instance->getLayers()[1]->getImage()->IsInTree());

    // Two layers use UI/A, and the single lookup returns the first in list order, the bottom one.
    // Matching is exact and minds case, so UI/a gives null.
    EXPECT_EQ(instance->GetLayerBySourceName(u"UI/A"), instance->getLayers()[0]);
    EXPECT_EQ(instance->GetLayerBySourceName(u"UI/a"), nullptr);
    EXPECT_EQ(instance->GetAllLayersWithSourceName(u"UI/A").size(), 2u);
    EXPECT_EQ(instance->GetAllLayersWithSourceNameContaining(u"B").size(), 1u);
    // Every source contains the empty string, so an empty search text selects all the layers.
    EXPECT_EQ(instance->GetAllLayersWithSourceNameContaining(u"").size(), 3u);
}

// The layers of a source are appended in list order to a list the caller keeps, after what it
// holds; with room enough that makes no heap call.
TEST_F(InstanceTest, LayersBySourceAreAppendedToAKeptListInListOrder)
{
    AnimbinSet file;
    file.layers = {MakeLayer("top", "UI/A"), MakeLayer("middle", "UI/BACK"), MakeLayer("bottom", "UI/A")};
    AnimationSetInstance* instance = Make(file);
    vystl::vector<AnimationLayer*> found;
    // Four entries end up in the list, so room for eight rules out a reallocation. The null entry
    // put in first shows that the calls append and do not clear.
    found.reserve(8);
    found.push_back(nullptr);
    const size_t before = vystl::AllocationCount();
    instance->AddLayersWithSourceName(u"UI/A", &found);
    instance->AddLayersWithSourceNameContaining(u"BAC", &found);
    instance->AddLayersWithSourceName(u"UI/a", &found);
    // The count is compared before the expected list is built, since that list needs storage of
    // its own.
    EXPECT_EQ(vystl::AllocationCount(), before);
    // The first call adds both UI/A layers, indices 0 and 2. The second adds the UI/BACK layer at
    // index 1, and the third finds nothing because of its case.
    const vystl::vector<AnimationLayer*> expected = {nullptr, instance->getLayers()[0],
                                                     instance->getLayers()[2], instance->getLayers()[1]};
    EXPECT_EQ(found, expected);
    EXPECT_EQ(instance->GetAllLayersWithSourceName(u"UI/A"),
              vystl::vector<AnimationLayer*>(found.begin() + 1, found.begin() + 3));
}

// A set without idle times skips the playing-in phase: Play goes directly to E_LAYER_PLAYING. With
// no idle-out time to jump to, PlayOut(true) leaves the clock at 0.5.
TEST_F(InstanceTest, WithoutIdleTimesPlayGoesStraightThroughAndPlayOutDoesNothing)
{
    AnimationSetInstance* instance = MakeOne(MakeLayer("a", "", 2.0f));
    AnimationLayer* layer = instance->getLayers()[0];
    instance->Play();
    EXPECT_EQ(layer->getState(), AnimationLayer::E_LAYER_PLAYING);
    Step(instance, 0.5f);
    instance->PlayOut(true);
    EXPECT_FLOAT_EQ(layer->GetClock(), 0.5f);
    EXPECT_FALSE(instance->IsIdling());
    // Four more steps ask for 2.5 s in total, past the 2 s end. The layer stops and keeps its last
    // key's position, 100.
    Step(instance, 0.5f, 4);
    EXPECT_EQ(layer->getState(), AnimationLayer::E_LAYER_STOPPED);
    EXPECT_TRUE(instance->IsStopped());
    EXPECT_FLOAT_EQ(layer->getPosition().X, 100.0f);
}

// Wrapping must keep the time by which the clock ran past idle-out; setting it straight to idle-in
// would lose a little time on each pass.
TEST_F(InstanceTest, TheIdleLoopCarriesTheOvershootPastIdleOutBackToIdleIn)
{
    AnimationSetInstance* instance = Make(Idling({MakeLayer("a", "")}));
    AnimationLayer* layer = instance->getLayers()[0];
    instance->Play();
    EXPECT_EQ(layer->getState(), AnimationLayer::E_LAYER_PLAYING_IN);
    // The phase turns to idling on the update after the clock has passed the idle-in time.
    Step(instance, 0.5f, 2);
    EXPECT_EQ(layer->getState(), AnimationLayer::E_LAYER_PLAYING_IN);
    Step(instance, 0.5f);
    EXPECT_EQ(layer->getState(), AnimationLayer::E_LAYER_PLAYING_IN);
    // This fourth step brings the clock to 2.0. The third had already taken it to 1.5, past
    // idle-in, but the phase only changed now.
    Step(instance, 0.5f);
    EXPECT_EQ(layer->getState(), AnimationLayer::E_LAYER_IDLING);
    EXPECT_TRUE(instance->IsIdling());

    // Placing the clock just before the end makes one step cross it: 2.95 + 0.1 = 3.05, which is
    // 0.05 over, so the clock lands on 1.05. The pose is already taken at the wrapped time, giving
    // X = 26.25.
    layer->getAnimator()->SetCurrentTimeForAll(2.95f);
    Step(instance, 0.1f);
    EXPECT_NEAR(layer->GetClock(), 1.05f, 1e-5f);
    EXPECT_TRUE(layer->getWrappedIdle());
    EXPECT_NEAR(layer->getPosition().X, 100.0f * 1.05f / 4.0f, 1e-3f);
    Step(instance, 0.1f);
    EXPECT_NEAR(layer->GetClock(), 1.15f, 1e-5f);
    // The wrapped flag describes the latest update only, so a step without a wrap clears it.
    EXPECT_FALSE(layer->getWrappedIdle());
    EXPECT_EQ(layer->getState(), AnimationLayer::E_LAYER_IDLING);

    // The loop goes on for as long as the screen likes.
    Step(instance, 1.0f / 30.0f, 300);
    // Those 300 steps cover 10 s, about five passes through the 2 s loop.
    EXPECT_TRUE(instance->IsIdling());
    EXPECT_GE(layer->GetClock(), 1.0f);
    EXPECT_LE(layer->GetClock(), 3.0f);
}

TEST_F(InstanceTest, PlayOutJumpsToIdleOutOrPlaysOnFromWhereTheClockStands)
{
    for (const bool jump : {true, false}) {
        SCOPED_TRACE(jump ? "jump" : "play on");
        AnimationSetInstance* instance = Make(Idling({MakeLayer("a", ""), MakeLayer("b", "")}));
        instance->Play();
        // Four steps leave the clock at 2.0 in the idling phase, the middle of the loop, so the
        // jump to 3.0 and playing on from 2.0 can be told apart.
        Step(instance, 0.5f, 4);
        ASSERT_TRUE(instance->IsIdling());
        instance->PlayOut(jump);
        for (AnimationLayer* layer : instance->getLayers()) {
            EXPECT_EQ(layer->getState(), AnimationLayer::E_LAYER_PLAYING);
            EXPECT_FLOAT_EQ(layer->GetClock(), jump ? 3.0f : 2.0f);
        }
        // Playing out runs through the idle-out time without wrapping, to the end.
        Step(instance, 0.5f, 2);
        EXPECT_FLOAT_EQ(instance->getLayers()[0]->GetClock(), jump ? 4.0f : 3.0f);
        EXPECT_FALSE(instance->getLayers()[0]->getWrappedIdle());
        Step(instance, 0.5f, 3);
        EXPECT_TRUE(instance->IsStopped());
        EXPECT_FLOAT_EQ(instance->getLayers()[0]->getAlpha(), 0.0f);
    }
}

TEST_F(InstanceTest, ALayerEndingEarlyHidesAfterItsEndUnlessItWasShowingWhenItFinished)
{
    AnimbinLayer early = MakeLayer("early", "", 2.0f);
    early.endTime = 1.0f;
    AnimbinLayer late = MakeLayer("late", "", 2.0f);
    late.startTime = 0.5f;
    AnimbinSet file;
    file.layers = {early, late};
    AnimationSetInstance* instance = Make(file);
    AnimationLayer* lateLayer = instance->getLayers()[0];
    AnimationLayer* earlyLayer = instance->getLayers()[1];
    instance->Play();
    const struct {
        float clock;
        bool early, late;
    } expected[] = {{0.25f, true, false}, {0.5f, true, true},  {1.0f, true, true},
                    {1.25f, false, true}, {2.0f, false, true}, {2.25f, false, true}};
    for (const auto& e : expected) {
        // The step is the distance from the present clock to the wanted one, for example 0.5 -
        // 0.25 = 0.25, so the rows must be in rising order. The last row asks for time beyond the
        // 2 s tracks.
        Step(instance, e.clock - earlyLayer->GetClock());
        SCOPED_TRACE(e.clock);
        EXPECT_EQ(earlyLayer->getVisible(), e.early);
        EXPECT_EQ(lateLayer->getVisible(), e.late);
    }
    // Both finished at 2.0 s: the late layer was showing, so it stays, the early one does not.
    EXPECT_TRUE(lateLayer->getVisibleAtEnd());
    EXPECT_FALSE(earlyLayer->getVisibleAtEnd());
    EXPECT_TRUE(instance->IsStopped());
}

// The stop time is compared after the clock has moved, and the clock is not pulled back to it. A
// stop time of 2.0 therefore ends at 2.3 here, with X = 57.5.
TEST_F(InstanceTest, TheStopTimeStopsTheLayerOnTheUpdateThatCrossesItKeepingThatPose)
{
    AnimationSetInstance* instance = Make(Idling({MakeLayer("a", "")}));
    AnimationLayer* layer = instance->getLayers()[0];
    instance->SetTimeToStopAt(2.0f);
    // PlayThrough puts the layer in E_LAYER_PLAYING although the set has an idle section, so no
    // idle loop can hold the clock back before the stop time.
    instance->PlayThrough();
    Step(instance, 0.5f, 4);
    EXPECT_EQ(layer->getState(), AnimationLayer::E_LAYER_PLAYING) << "2.0 is not above 2.0";
    Step(instance, 0.3f);
    EXPECT_EQ(layer->getState(), AnimationLayer::E_LAYER_STOPPED);
    EXPECT_FLOAT_EQ(layer->GetClock(), 2.3f);
    Step(instance, 0.3f, 3);
    EXPECT_FLOAT_EQ(layer->GetClock(), 2.3f);
    EXPECT_FLOAT_EQ(layer->getPosition().X, 100.0f * 2.3f / 4.0f);
}

// Starting again drops the overshoot, unlike the idle wrap: 1.2 s into a 1 s layer gives 0, not
// 0.2.
TEST_F(InstanceTest, LoopingLayersStartAgainAndResetRewinds)
{
    AnimationSetInstance* instance = MakeOne(MakeLayer("a", "", 1.0f));
    AnimationLayer* layer = instance->getLayers()[0];
    instance->Loop();
    instance->Play();
    Step(instance, 0.6f, 2);
    // Finished at 1.2 s: started again from 0 in the same update.
    EXPECT_EQ(layer->GetClock(), 0.0f);
    EXPECT_EQ(layer->getState(), AnimationLayer::E_LAYER_PLAYING);
    Step(instance, 0.6f);
    EXPECT_FLOAT_EQ(layer->GetClock(), 0.6f);

    // Reset clears the loop flag as well as the clock and stops the layer, so the next update
    // moves nothing.
    instance->Reset();
    EXPECT_FALSE(layer->getLoop());
    EXPECT_EQ(layer->GetClock(), 0.0f);
    EXPECT_TRUE(instance->IsStopped());
    Step(instance, 0.6f);
    EXPECT_EQ(layer->GetClock(), 0.0f);

    instance->Play();
    Step(instance, 0.6f);
    // Stop only freezes the clock: it stays at 0.6 and is not rewound.
    instance->Stop();
    Step(instance, 0.6f);
    EXPECT_FLOAT_EQ(layer->GetClock(), 0.6f);
}

// The clock moves to idle-in without starting playback. A set without an idle section is left at
// 0.
TEST_F(InstanceTest, SetToStartOfIdleMovesTheClocksOnlyOfSetsWithAnIdleSection)
{
    AnimationSetInstance* idling = Make(Idling({MakeLayer("a", "")}));
    idling->SetToStartOfIdle();
    EXPECT_EQ(idling->getLayers()[0]->GetClock(), 1.0f);
    EXPECT_EQ(idling->getLayers()[0]->getState(), AnimationLayer::E_LAYER_STOPPED);
    AnimationSetInstance* plain = MakeOne(MakeLayer("a", ""));
    plain->SetToStartOfIdle();
    EXPECT_EQ(plain->getLayers()[0]->GetClock(), 0.0f);
}

// Values set by hand on a layer last only until the next update, which writes position, handle,
// rotation, size and colour from the tracks again.
TEST_F(InstanceTest, ThePoseIsRebuiltFromTheTracksOnEveryUpdate)
{
    AnimbinLayer layer = MakeLayer("a", "UI/CELL", 4.0f);
    layer.tint = {{0.0f, 0.0f}, {4.0f, 0.8f}};
    ZarvoLib::CGtTexture* cell = AddCell(u"UI/CELL");
    AnimationSetInstance* instance = MakeOne(layer);
    AnimationLayer* a = instance->getLayers()[0];
    EXPECT_EQ(a->getImage()->getImageTexture(), cell);
    EXPECT_EQ(a->getOriginalSize().X, 40.0f);

    instance->Play();
    a->setColour(ZarvoLib::CGt2dFrame::Color(0, 255, 0, 255)); // does not survive the update
    Step(instance, 2.0f);
    EXPECT_FLOAT_EQ(a->getPosition().X, 50.0f);
    EXPECT_FLOAT_EQ(a->getPosition().Y, 100.0f);
    EXPECT_FLOAT_EQ(a->getHandle().X, 0.5f);
    EXPECT_NEAR(a->getRotation(), 45.0f, 1e-4f);
    // The tracks stand halfway at 2 s, where the scale is 1.5, so the 40 x 20 image becomes 60 x
    // 30.
    EXPECT_FLOAT_EQ(a->getInnerSize().X, 60.0f);
    EXPECT_FLOAT_EQ(a->getInnerSize().Y, 30.0f);
    // White at alpha 0.5, darkened by the tint 0.4 (only the colour channels).
    const auto colour = a->getColour();
    // The tint is halfway to 0.8, that is 0.4, which leaves 0.6 of white: 255 x 0.6 = 153. Alpha
    // comes from its own track, 255 x 0.5 = 127.5, hence the tolerance of one.
    EXPECT_NEAR(colour.R, 153, 1);
    EXPECT_NEAR(colour.G, 153, 1);
    EXPECT_NEAR(colour.B, 153, 1);
    EXPECT_NEAR(colour.A, 128, 1);
}

// A follower takes over its layer's position, handle, rotation, alpha and scale during the update.
// Instances exchange followers by layer name, so both need a layer of the same name.
TEST_F(InstanceTest, FollowersMoveWithTheirLayerAndCarryOverBetweenInstances)
{
    AnimbinSet file;
    file.layers = {MakeLayer("button", ""), MakeLayer("other", "")};
    AddCell(u"button");
    AnimationSetInstance* instance = Make(file);
    AnimationLayer* button = instance->getLayers()[1];
    CGt2dFrame label;
    label.setInnerSize({10.0f, 10.0f});
    label.setOriginalSize({10.0f, 10.0f});
    label.setVisible(true);
    button->AddFollowerFrame(&label);
    button->setFollowerScale(0.5f);
    instance->Play();
    Step(instance, 2.0f);
    // Hiding the layer after the update does not reach the label, which keeps the visibility it
    // already had.
    button->setVisible(false);
    EXPECT_FLOAT_EQ(label.getPosition().X, 50.0f);
    EXPECT_FLOAT_EQ(label.getHandle().Y, 0.5f);
    EXPECT_NEAR(label.getRotation(), 45.0f, 1e-4f);
    EXPECT_NEAR(label.getAlpha(), 0.5f, 0.01f);
    // The layer's scale of 1.5 times the follower scale of 0.5 gives 0.75.
    EXPECT_FLOAT_EQ(label.getScale().X, 0.75f);
    EXPECT_TRUE(label.getVisible());

    const AnimationSetInstance::FollowerMap followers = instance->GetFollowerFrames();
    // The map has no entry for the layer without followers.
    ASSERT_EQ(followers.size(), 1u);
    ASSERT_EQ(followers.count(u"button"), 1u);
    AnimationSetInstance* next = Make(file);
    next->SetFollowerFrames(followers);
    EXPECT_EQ(next->getLayers()[1]->getFollowerFrames().size(), 1u);
    EXPECT_TRUE(next->getLayers()[0]->getFollowerFrames().empty());
}

TEST_F(InstanceTest, OffscreenHidingComesBeforeOrAfterTheLayersOwnDecision)
{
    AnimbinLayer away = MakeLayer("away", "UI/CELL");
    // The layer stays at X = 2000, right of the 1280-wide screen, for its whole run.
    away.position = {{0.0f, 2000.0f, 100.0f}, {4.0f, 2000.0f, 100.0f}};
    AddCell(u"UI/CELL");
    AnimationSetInstance* instance = MakeOne(away);
    CGt2dFrame root;
    root.AddChild(instance, 0);
    instance->Play();
    Step(instance, 0.1f);
    root.Sync();
    AnimationLayer* layer = instance->getLayers()[0];

    // Screen pixels are virtual pixels here.
    Microsoft::Xna::Framework::HardwareInterface::ApplyGlobalScaleToPoint = [](float&, float&) {};
    View::SetGameTimestep(0.1f);
    // The two calls differ in which decision lasts: after this one the layer is hidden, after the
    // next it is shown. Choose between them by these results, not by the order in their names.
    instance->HideOffscreenLayersThenUpdate(1280, 720);
    EXPECT_FALSE(layer->getVisible());
    instance->UpdateThenHideOffscreenLayers(1280, 720);
    EXPECT_TRUE(layer->getVisible()) << "the layer's own decision comes last";
    // The root is a local and ends before the fixture deletes the instance, so the instance leaves
    // the tree first. The hook is static and must be cleared too, or later tests would still use
    // it.
    root.RemoveChild(instance);
    Microsoft::Xna::Framework::HardwareInterface::ApplyGlobalScaleToPoint = nullptr;
}

TEST_F(InstanceTest, AnInstanceWithoutLayersIsStopped)
{
    AnimationSetInstance* instance = Make(AnimbinSet());
    EXPECT_TRUE(instance->IsStopped());
    EXPECT_FALSE(instance->IsIdling());
    EXPECT_TRUE(instance->GetFollowerFrames().empty());
}

// A source wins over the name. Without one, a name starting with a brace is looked up as a UI
// image key, up to the right brace; any other name is itself the path, with backslashes read as
// slashes.
TEST_F(InstanceTest, TheImageComesFromTheSourceTheUIImageKeyOrTheName)
{
    ZarvoLib::UIImageDictionary::LoadContent();
    const struct {
        const char* name;
        const char* source;
        const char16_t* path;
    } cases[] = {
        {"{ios_vignette}", "", u"UI/ios_style/VIGNETTE"},
        {"{ios_vignette}", "UI/ios_style/POST", u"UI/ios_style/POST"},
        {"{ios_vignette}extra", "", u"UI/ios_style/VIGNETTE"},
        {"{HUDPAUSE", "", u"UI/ios_style/hud/PAUSE"}, // no right brace: the rest of the name
        {"UI\\ios_style\\TICK", "", u"UI/ios_style/TICK"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZarvoLib::CGtTexture* cell = AddCell(c.path);
        AnimationSetInstance* instance = MakeOne(MakeLayer(c.name, c.source));
        EXPECT_EQ(instance->getLayers()[0]->getImage()->getImageTexture(), cell);
        // The cells are dropped after each case so that one case cannot pass on a cell left by
        // another: the first and third use the same path.
        ZarvoLib::TextureSheetManager::Release();
    }
    // An unknown key gives an image without a texture, and the layer is still made.
    EXPECT_EQ(MakeOne(MakeLayer("{no_such_image}", ""))->getLayers()[0]->getImage()->getImageTexture(),
              nullptr);
}

} // namespace
