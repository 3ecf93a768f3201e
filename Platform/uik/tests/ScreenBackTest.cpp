// The platform's back (a pad's B, Escape) on the screen: an alert in front answers it with its
// cancel button, else the visible windows' back actions are asked front to back; a window without
// one, or whose owner has nothing to go back from, lets it through, and with nothing to take it
// the back is not taken.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "UikFixture.h"
#include "uik/AlertView.h"
#include "uik/Window.h"

namespace uik {
namespace {

class ScreenBackTest : public testing::UikTest { };

struct Recorder : AlertViewDelegate {
    std::vector<int> clicked;
    void clickedButtonAtIndex(AlertView&, int index) override { clicked.push_back(index); }
};

// A window whose back action logs its name and takes the back while *takes is true.
std::shared_ptr<Window> Shown(std::vector<std::string>* log, const char* name, const bool* takes = nullptr)
{
    auto window = std::make_shared<Window>(Rect(0, 0, 480, 320));
    if (log != nullptr)
        window->setBackAction([log, name, takes] {
            log->push_back(name);
            return takes == nullptr || *takes;
        });
    window->makeKeyAndVisible();
    return window;
}

TEST_F(ScreenBackTest, TheFrontmostWindowWithABackActionTakesItThroughOnesWithout)
{
    Screen& screen = Screen::main();
    EXPECT_FALSE(screen.goBack()) << "nothing on the screen: the back is the game's";

    std::vector<std::string> log;
    bool frontTakes = true;
    const auto back = Shown(&log, "back");
    const auto front = Shown(&log, "front", &frontTakes);
    const auto clear = Shown(nullptr, "clear"); // the game's own window: no back of its own
    EXPECT_TRUE(screen.goBack());
    EXPECT_EQ(log, std::vector<std::string>{"front"});

    // A window with nothing to go back from (a UI that has closed) lets the back through.
    frontTakes = false;
    log.clear();
    EXPECT_TRUE(screen.goBack());
    EXPECT_EQ(log, (std::vector<std::string>{"front", "back"}));

    front->setHidden(true);
    log.clear();
    EXPECT_TRUE(screen.goBack());
    EXPECT_EQ(log, std::vector<std::string>{"back"}) << "a hidden window is not asked";

    back->setHidden(true);
    EXPECT_FALSE(screen.goBack()) << "only the window without a back action shows";
}

TEST_F(ScreenBackTest, AnAlertInFrontIsAnsweredWithItsCancelButtonBeforeAnyWindow)
{
    std::vector<std::string> log;
    const auto window = Shown(&log, "window");
    struct Case {
        std::optional<std::string> cancel;
        std::vector<std::string> others;
        std::vector<int> pressed; // what the back presses
        bool stays;
    };
    const Case cases[] = {
        {"Cancel", {"Retry", "Settings"}, {0}, false},
        {std::nullopt, {"OK"}, {0}, false},
        {std::nullopt, {"Yes", "No"}, {}, true},
    };
    for (const Case& c : cases) {
        AlertRegistry::shared().clear();
        auto delegate = std::make_shared<Recorder>();
        auto alert = std::make_shared<AlertView>("Title", "Message", delegate, c.cancel, c.others);
        alert->show();
        EXPECT_TRUE(Screen::main().goBack()) << c.others.front();
        EXPECT_EQ(delegate->clicked, c.pressed) << c.others.front();
        EXPECT_EQ(alert->isVisible(), c.stays) << c.others.front();
    }
    EXPECT_TRUE(log.empty()) << "the window behind the alert never went back";
}

} // namespace
} // namespace uik
