#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Z4Gt2d/CGt2dFrame.h"

namespace {

using ZarvoLib::CGt2dFrame;

// Records the notifications of every frame of a test in one log, and can report itself finished.
class LoggingFrame : public CGt2dFrame {
public:
    LoggingFrame(std::string name, std::vector<std::string>* log) : mName(std::move(name)), mpLog(log) { }
    void OnAddToTree() override { mpLog->push_back("add " + mName); }
    void OnRemoveFromTree() override { mpLog->push_back("remove " + mName); }
    bool UpdateAnimation(float elapsed) override
    {
        CGt2dFrame::UpdateAnimation(elapsed);
        mpLog->push_back("update " + mName);
        return mbFinished;
    }
    bool mbFinished = false;

private:
    std::string mName;
    std::vector<std::string>* mpLog;
};

TEST(CGt2dFrameTree, VisibilityAndLayersComeFromTheAncestors)
{
    CGt2dFrame root, parent, child;
    root.AddChild(&parent, 3);
    parent.AddChild(&child, 2);
    EXPECT_EQ(child.getAbsoluteLayer(), 5);
    EXPECT_TRUE(child.getVisible());
    root.setVisible(false);
    EXPECT_FALSE(child.getVisible());
    EXPECT_FALSE(parent.getVisible());
    root.setVisible(true);
    child.setVisible(false);
    EXPECT_TRUE(parent.getVisible());
    EXPECT_FALSE(child.getVisible());
}

TEST(CGt2dFrameTree, AddAndRemoveNotifyAndKeepTheOrder)
{
    std::vector<std::string> log;
    CGt2dFrame parent;
    LoggingFrame a("a", &log), b("b", &log), c("c", &log);
    parent.AddChild(&a, 1);
    parent.AddChild(&b, 0);
    parent.AddChild(&c, 0);
    EXPECT_EQ(a.getParentFrame(), &parent);
    EXPECT_EQ(a.getLayer(), 1);
    parent.RemoveChild(&b);
    EXPECT_FALSE(b.IsInTree());
    ASSERT_EQ(parent.getChildren().size(), 2u);
    EXPECT_EQ(parent.getChildren()[0], &a);
    EXPECT_EQ(parent.getChildren()[1], &c);
    c.RemoveFromTree();
    c.RemoveFromTree(); // no parent any more: nothing happens
    EXPECT_EQ(log, (std::vector<std::string>{"add a", "add b", "add c", "remove b", "remove c"}));
}

TEST(CGt2dFrameTree, RemovingAFrameListedTwiceRemovesTheFirstOnly)
{
    CGt2dFrame parent, a, b;
    parent.AddChild(&a, 0);
    parent.AddChild(&b, 0);
    parent.AddChild(&a, 0);
    parent.RemoveChild(&a);
    ASSERT_EQ(parent.getChildren().size(), 2u);
    EXPECT_EQ(parent.getChildren()[0], &b);
    EXPECT_EQ(parent.getChildren()[1], &a);
}

TEST(CGt2dFrameTree, RemovingAStrangerOnlyNotifiesAndClearsIt)
{
    std::vector<std::string> log;
    CGt2dFrame parent, other, kept;
    LoggingFrame stranger("s", &log);
    other.AddChild(&stranger, 0);
    parent.AddChild(&kept, 0);
    parent.RemoveChild(&stranger);
    EXPECT_FALSE(stranger.IsInTree());
    EXPECT_EQ(parent.getChildren().size(), 1u);
    EXPECT_EQ(log.back(), "remove s");
}

TEST(CGt2dFrameTree, FinishedChildrenAreDetachedAfterThePassDeepestFirst)
{
    std::vector<std::string> log;
    CGt2dFrame parent;
    LoggingFrame a("a", &log), b("b", &log), a1("a1", &log), a2("a2", &log), c("c", &log);
    parent.AddChild(&a, 0);
    parent.AddChild(&c, 0);
    parent.AddChild(&b, 0);
    a.AddChild(&a1, 0);
    a1.AddChild(&a2, 0);
    a.mbFinished = true;
    b.mbFinished = true;
    log.clear();
    EXPECT_FALSE(parent.UpdateAnimation(0.5f));
    EXPECT_EQ(log, (std::vector<std::string>{"update a2", "update a1", "update a", "update c", "update b",
                                             "remove a2", "remove a1", "remove a", "remove b"}));
    ASSERT_EQ(parent.getChildren().size(), 1u);
    EXPECT_EQ(parent.getChildren()[0], &c);
    EXPECT_TRUE(a.getChildren().empty());
}

TEST(CGt2dFrameTree, AnUpdatePassWalksTheChildrenItStartedWith)
{
    // A child that detaches its next sibling and adds a new one while it is updated: the pass
    // still updates the detached sibling and not the newcomer.
    std::vector<std::string> log;
    struct Meddler : LoggingFrame {
        using LoggingFrame::LoggingFrame;
        CGt2dFrame* mpVictim = nullptr;
        CGt2dFrame* mpNewcomer = nullptr;
        bool UpdateAnimation(float elapsed) override
        {
            CGt2dFrame* parent = getParentFrame();
            mpVictim->RemoveFromTree();
            parent->AddChild(mpNewcomer, 0);
            return LoggingFrame::UpdateAnimation(elapsed);
        }
    };
    CGt2dFrame parent;
    Meddler meddler("m", &log);
    LoggingFrame victim("v", &log), newcomer("n", &log), deep("d", &log);
    meddler.mpVictim = &victim;
    meddler.mpNewcomer = &newcomer;
    parent.AddChild(&meddler, 0);
    parent.AddChild(&victim, 0);
    victim.AddChild(&deep, 0);
    deep.mbFinished = true;
    log.clear();
    parent.UpdateAnimation(0.1f);
    EXPECT_EQ(
        log, (std::vector<std::string>{"remove v", "add n", "update m", "update d", "remove d", "update v"}));
    EXPECT_EQ(parent.getChildren().size(), 2u);
}

TEST(CGt2dFrameTree, ConstructResetsTheFrameButKeepsItsPlacement)
{
    CGt2dFrame parent, frame;
    parent.AddChild(&frame, 4);
    frame.setInnerSize({10.0f, 20.0f});
    frame.setPosition({5.0f, 6.0f});
    frame.setVisible(false);
    frame.setIsClipFrame(true);
    frame.setPressFeedback(true);
    frame.RemoveFromTree();
    frame.Construct();
    EXPECT_EQ(frame.getLayer(), 0);
    EXPECT_TRUE(frame.getVisible());
    EXPECT_FALSE(frame.getIsClipFrame());
    EXPECT_FALSE(frame.getPressFeedback());
    EXPECT_EQ(frame.getPosition().X, 0.0f);
    EXPECT_EQ(frame.getInnerSize().Y, 20.0f);
}

TEST(CGt2dFrameTree, ACopyKeepsTheLinksWithoutJoiningTheParent)
{
    CGt2dFrame parent, frame, child;
    parent.AddChild(&frame, 2);
    frame.AddChild(&child, 0);
    const CGt2dFrame copy(frame);
    EXPECT_EQ(copy.getParentFrame(), &parent);
    EXPECT_EQ(copy.getChildren().size(), 1u);
    EXPECT_EQ(parent.getChildren().size(), 1u);
}

} // namespace

// A tree kept in a static object, made before any pass over a tree, is taken apart by that
// object's destructor at exit: after everything made later (the passes' shared stack among them)
// has been destroyed. Taking it apart must still work. The check runs in a process of its own, so
// that this object is the first thing the process makes (under the address sanitizer a use of the
// freed stack ends that process with an error).
struct StaticTree {
    CGt2dFrame root, parent, child;
    StaticTree()
    {
        root.AddChild(&parent, 0);
        parent.AddChild(&child, 0);
    }
    ~StaticTree() { root.RemoveFromTreeRecursively(); }
};

TEST(CGt2dFrameTreeDeathTest, ATreeHeldByAStaticObjectIsTakenApartAtExit)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static StaticTree tree;
            tree.root.UpdateAnimation(0.1f);
            std::exit(tree.child.IsInTree() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
