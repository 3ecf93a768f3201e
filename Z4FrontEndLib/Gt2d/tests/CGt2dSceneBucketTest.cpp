#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport/Gt2dTestHooks.h"
#include "Z4Gt2d/CGt2dScene.h"

namespace {

using ZarvoLib::CGt2dFrame;
using ZarvoLib::CGt2dLayer;
using ZarvoLib::CGt2dScene;

// Logs its name when drawn.
class NamedFrame : public CGt2dFrame {
public:
    NamedFrame(std::string name, std::vector<std::string>* log) : mName(std::move(name)), mpLog(log) { }
    void Render() override { mpLog->push_back(mName); }

private:
    std::string mName;
    std::vector<std::string>* mpLog;
};

class SceneBucketTest : public ::testing::Test {
protected:
    void SetUp() override { mScene.Construct(70); }
    NamedFrame* Make(const std::string& name)
    {
        mFrames.push_back(std::make_unique<NamedFrame>(name, &mLog));
        return mFrames.back().get();
    }

    TestSupport::Gt2dTestHooks mHooks;
    CGt2dScene mScene;
    std::vector<std::string> mLog;
    std::vector<std::unique_ptr<NamedFrame>> mFrames;
};

TEST_F(SceneBucketTest, LayersDrawInOrderAndBreadthFirstWithinALayer)
{
    // Root children: a (layer 2) and b (layer 1); a has a child a1 on layer 0 (absolute 2), b has
    // a child b1 on layer 1 (absolute 2), a1 has a1x on layer 0 (absolute 2).
    NamedFrame *a = Make("a"), *b = Make("b"), *a1 = Make("a1"), *b1 = Make("b1"), *a1x = Make("a1x");
    NamedFrame* c = Make("c");
    mScene.AddChild(a, 2);
    mScene.AddChild(b, 1);
    mScene.AddChild(c, 2);
    a->AddChild(a1, 0);
    b->AddChild(b1, 1);
    a1->AddChild(a1x, 0);
    mScene.RenderAll();
    EXPECT_EQ(mLog, (std::vector<std::string>{"b", "a", "c", "a1", "b1", "a1x"}));
    EXPECT_EQ(mScene.getBucket(2).size(), 5u);
}

TEST_F(SceneBucketTest, HiddenFramesHideTheirSubtree)
{
    NamedFrame *hidden = Make("hidden"), *child = Make("child"), *shown = Make("shown");
    mScene.AddChild(hidden, 0);
    hidden->AddChild(child, 5);
    mScene.AddChild(shown, 5);
    hidden->setVisible(false);
    mScene.RenderAll();
    EXPECT_EQ(mLog, (std::vector<std::string>{"shown"}));
}

TEST_F(SceneBucketTest, SkippedLayersStillWalkTheirChildren)
{
    NamedFrame *parent = Make("parent"), *child = Make("child");
    mScene.AddChild(parent, 1);
    parent->AddChild(child, 2);
    mScene.getSceneLayer(1)->muProperties = CGt2dLayer::K_SKIP;
    mScene.RenderAll();
    EXPECT_EQ(mLog, (std::vector<std::string>{"child"}));
    mScene.Prepare();
    EXPECT_EQ(mScene.getSceneLayer(1)->muProperties, 0u);
}

TEST_F(SceneBucketTest, ARangeDrawsOnlyItsLayersButSyncsEverything)
{
    std::vector<NamedFrame*> frames;
    for (int layer = 0; layer < 20; ++layer) {
        frames.push_back(Make(std::to_string(layer)));
        frames.back()->setPosition({static_cast<float>(layer), 0.0f});
        mScene.AddChild(frames.back(), layer);
    }
    mScene.RenderLayerRange(10, 5);
    EXPECT_EQ(mLog, (std::vector<std::string>{"10", "11", "12", "13", "14"}));
    EXPECT_EQ(frames[2]->getWorldTopLeft().X, 2.0f);
    EXPECT_EQ(frames[19]->getWorldTopLeft().X, 19.0f);
}

TEST_F(SceneBucketTest, HiddenClipFramesStillClipAndTheLastOneWins)
{
    NamedFrame *first = Make("first"), *second = Make("second"), *drawn = Make("drawn");
    first->setIsClipFrame(true);
    second->setIsClipFrame(true);
    second->setVisible(false);
    mScene.AddChild(first, 3);
    mScene.AddChild(second, 3);
    mScene.AddChild(drawn, 3);
    mScene.RenderAll();
    EXPECT_EQ(mScene.getSceneLayer(3)->mpClipFrame, second);
    EXPECT_EQ(mLog, (std::vector<std::string>{"first", "drawn"}));
    // Every render starts without clip frames.
    first->setIsClipFrame(false);
    second->setIsClipFrame(false);
    mScene.RenderAll();
    EXPECT_EQ(mScene.getSceneLayer(3)->mpClipFrame, nullptr);
}

TEST_F(SceneBucketTest, AFullRingDropsTheRestOfThatRender)
{
    // The scene itself and 2047 children fill the ring; the next children wait behind them, and
    // those that find 2048 frames waiting are dropped with their subtrees.
    NamedFrame* holder = Make("holder");
    mScene.AddChild(holder, 0);
    for (int i = 0; i < 2100; ++i) {
        std::string name = "c";
        name.append(std::to_string(i)); // appended: g++ 12 warns falsely on "c" + string
        holder->AddChild(Make(name), 1);
    }
    mScene.RenderAll();
    // The ring holds 2048 waiting frames: all children are queued while the holder is taken.
    EXPECT_EQ(mScene.getBucket(1).size(), 2048u);
    EXPECT_EQ(mLog.back(), "c2047");
    // The next render sees the same tree again.
    mLog.clear();
    mScene.RenderAll();
    EXPECT_EQ(mLog.size(), 2049u);
}

// The event page's first draw puts several hundred frames on a layer: that fits the room kept at
// the scene's construction, so neither the layer's bucket nor the draw list grows in play.
TEST_F(SceneBucketTest, ABusyLayerFitsTheRoomKeptAtConstruction)
{
    NamedFrame* holder = Make("holder");
    mScene.AddChild(holder, 0);
    for (int i = 0; i < 500; ++i)
        holder->AddChild(Make("c"), 5);
    const std::size_t room = mScene.getBucket(5).capacity();
    mScene.RenderAll();
    EXPECT_EQ(mScene.getBucket(5).size(), 500u);
    EXPECT_EQ(mScene.getBucket(5).capacity(), room) << "the bucket grew";
    EXPECT_EQ(mLog.size(), 501u);
}

TEST_F(SceneBucketTest, DrawingMayChangeTheTree)
{
    // A frame that removes its sibling while the layer is drawn: the bucket was copied.
    struct Remover : CGt2dFrame {
        CGt2dFrame* mpVictim = nullptr;
        void Render() override { mpVictim->RemoveFromTree(); }
    } remover;
    NamedFrame* victim = Make("victim");
    remover.mpVictim = victim;
    mScene.AddChild(&remover, 0);
    mScene.AddChild(victim, 0);
    mScene.RenderAll();
    EXPECT_EQ(mLog, (std::vector<std::string>{"victim"}));
    EXPECT_FALSE(victim->IsInTree());
}

} // namespace
