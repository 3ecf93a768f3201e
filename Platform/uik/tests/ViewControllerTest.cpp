/*
 * Checks how view controllers load their views, present and dismiss modal controllers, and turn
 * with the device. A small controller subclass writes its hooks into a log, which the tests
 * compare as a whole list. The controllers of one test share that log, so it shows the order of
 * hooks between them as well as within one. The fixture's window gives the root controller a place
 * for modal views; the layout and rotation tests do without it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UikFixture.h"
#include "uik/Label.h"
#include "uik/ViewController.h"
#include "uik/Window.h"

namespace uik {
namespace {

// Records its hooks into a shared log as "<name> <hook>".
class Logged : public ViewController {
public:
    // The log is kept by reference, so it has to outlive the controller.
    Logged(std::string name, std::vector<std::string>& log, std::string layout = std::string())
        : ViewController(std::move(layout)), mName(std::move(name)), mLog(log)
    {
    }
    std::shared_ptr<Label> mpOutlet;
    bool mbLandscapeToo = false;

    // Orientation 1 is allowed with or without the flag, 3 and above only with it, and 2 in
    // neither case. A value such as 7 passes here too, so refusing it is up to the caller.
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override
    {
        return orientation == 1 || (mbLandscapeToo && orientation >= 3);
    }

protected:
    void viewDidLoad() override { mLog.push_back(mName + " load"); }
    void viewWillAppear(bool) override { mLog.push_back(mName + " willAppear"); }
    void viewDidAppear(bool) override { mLog.push_back(mName + " didAppear"); }
    void viewWillDisappear(bool) override { mLog.push_back(mName + " willDisappear"); }
    void viewDidDisappear(bool) override { mLog.push_back(mName + " didDisappear"); }
    void didRotateFromInterfaceOrientation(int from) override
    {
        mLog.push_back(mName + " rotated from " + std::to_string(from));
    }

private:
    std::string mName;
    std::vector<std::string>& mLog;
};

class ViewControllerTest : public testing::UikTest {
protected:
    // A window on the screen with a logged root controller.
    std::shared_ptr<Logged> showRoot()
    {
        mpWindow = make<Window>(Rect(0, 0, 320, 480));
        auto root = std::make_shared<Logged>("root", mLog);
        mpWindow->setRootViewController(root);
        mpWindow->makeKeyAndVisible();
        return root;
    }

    // Declared before the window and so destroyed after it: a controller the window still holds
    // refers to this log.
    std::vector<std::string> mLog;
    std::shared_ptr<Window> mpWindow;
};

TEST_F(ViewControllerTest, AModalControllerCoversTheWindowUntilDismissed)
{
    auto root = showRoot();
    Window* window = mpWindow.get();
    auto modal = std::make_shared<Logged>("modal", mLog);
    // Watches the modal without owning it. After the local pointer is reset, only the presenting
    // side keeps it alive, and the dismissal has to let go of it.
    std::weak_ptr<Logged> modalGone = modal;
    ASSERT_TRUE(root->presentModalViewController(modal, true));
    EXPECT_FALSE(root->presentModalViewController(std::make_shared<Logged>("other", mLog), true))
        << "one at a time";
    EXPECT_EQ(modal->presentingViewController(), root.get());
    EXPECT_EQ(modal->view()->window(), window);
    EXPECT_EQ(modal->view()->frame(), window->bounds());
    EXPECT_EQ(window->subviews().back(), modal->view()) << "in front";
    modal.reset();
    // The modal one dismisses itself: its presenter does it.
    root->presentedViewController()->dismissModalViewController(true);
    EXPECT_TRUE(modalGone.expired());
    EXPECT_EQ(window->subviews().size(), 1u);
    // Both "will" hooks come before both "did" hooks, the leaving controller first in each pair.
    // The refused "other" has no entry, so its view was not loaded.
    EXPECT_EQ(mLog,
              (std::vector<std::string>{"root load", "modal load", "root willDisappear", "modal willAppear",
                                        "root didDisappear", "modal didAppear", "modal willDisappear",
                                        "root willAppear", "modal didDisappear", "root didAppear"}));
}

TEST_F(ViewControllerTest, DismissingTakesAStackOfModalsAway)
{
    auto root = showRoot();
    Window* window = mpWindow.get();
    auto first = std::make_shared<Logged>("first", mLog);
    auto second = std::make_shared<Logged>("second", mLog);
    root->presentModalViewController(first, false);
    first->presentModalViewController(second, false);
    // The views of root, first and second, stacked in one window.
    EXPECT_EQ(window->subviews().size(), 3u);
    root->dismissModalViewController(false);
    EXPECT_EQ(window->subviews().size(), 1u);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(second->presentingViewController(), nullptr);
}

TEST_F(ViewControllerTest, AControllerWithALayoutTakesItsViewAndOutletsFromTheBuilder)
{
    LayoutRegistry::shared().registerLayout("ProfileScreen", [](LayoutOwner* owner) {
        auto view = make<View>(Rect(0, 0, 320, 400));
        auto label = make<Label>(Rect(10, 10, 100, 20));
        view->addSubview(label);
        // The builder gets the general owner type, so it must find the concrete controller before
        // it can fill the outlet.
        if (auto* screen = dynamic_cast<Logged*>(owner)) {
            screen->mpOutlet = label;
            screen->setView(view);
        }
        // The label stands first in the list on purpose: a controller that took the first entry
        // would fail the frame check.
        return std::vector<ViewRef>{make<Label>(), view};
    });
    auto screen = std::make_shared<Logged>("screen", mLog, "ProfileScreen");
    EXPECT_FALSE(screen->isViewLoaded());
    EXPECT_EQ(screen->view()->frame(), Rect(0, 0, 320, 400)) << "the view the builder set, not the first";
    ASSERT_NE(screen->mpOutlet, nullptr);
    EXPECT_EQ(screen->mpOutlet->superview(), screen->view().get());
    // Without a registered layout: a plain view the size of the screen.
    auto plain = std::make_shared<Logged>("plain", mLog, "Missing");
    EXPECT_EQ(plain->view()->frame(), Screen::main().bounds());
    // One load per controller, although the screen's view was asked for twice.
    EXPECT_EQ(mLog, (std::vector<std::string>{"screen load", "plain load"}));
}

TEST_F(ViewControllerTest, RotationFollowsWhatTheControllerAllows)
{
    auto root = std::make_shared<Logged>("root", mLog);
    auto modal = std::make_shared<Logged>("modal", mLog);
    root->mbLandscapeToo = true;
    modal->mbLandscapeToo = true;
    root->presentModalViewController(modal, false); // no window: still presented
    // Drops the entries from presenting, so only those from turning are compared.
    mLog.clear();
    EXPECT_TRUE(root->rotateToInterfaceOrientation(3));
    EXPECT_EQ(root->interfaceOrientation(), 3);
    EXPECT_EQ(modal->interfaceOrientation(), 3);
    EXPECT_FALSE(root->rotateToInterfaceOrientation(2));
    EXPECT_FALSE(root->rotateToInterfaceOrientation(7));
    // One entry per controller: the two refused turns reach no hook. The 1 is the orientation both
    // started in.
    EXPECT_EQ(mLog, (std::vector<std::string>{"root rotated from 1", "modal rotated from 1"}));
}

} // namespace
} // namespace uik
