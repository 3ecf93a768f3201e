// The SDK's windows over the game: the layer is painted only when something changed and only while
// something shows, windows too big for the landscape screen are shown whole and centred, touches
// reach the views where they are drawn and never the game when the UI takes them, and typing and
// the editing keys reach the text field being edited.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "uik/AlertPanel.h"
#include "uik/AlertView.h"
#include "uik/Button.h"
#include "uik/Canvas.h"
#include "uik/TextField.h"
#include "uik/Window.h"
#include "ZarvoShell/MobileSdkScreen.h"

namespace {

using ZarvoShell::MobileSdkScreen;

class MobileSdkScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Reset();
        mpScreen = std::make_unique<MobileSdkScreen>(480.0f, 320.0f, 2.0f);
    }
    void TearDown() override
    {
        mpScreen.reset();
        Reset();
    }
    static void Reset()
    {
        if (uik::View* responder = uik::View::firstResponder())
            responder->resignFirstResponder();
        uik::Screen::main().reset();
        uik::AlertRegistry::shared().clear();
    }

    // The landscape phone: 480 x 320 points at 2 pixels a point.
    std::unique_ptr<MobileSdkScreen> mpScreen;
};

// The alpha of the layer's pixel at the point (view points).
int AlphaAt(const uik::Canvas& layer, double x, double y)
{
    const std::vector<uint8_t> pixels = layer.pixels();
    const int px = int(x * layer.scale()), py = int(y * layer.scale());
    return pixels[(size_t(py) * size_t(layer.width()) + size_t(px)) * 4 + 3];
}

// A window of a clear background, as the SDK's UI window is, with a panel in it.
struct UiWindow {
    explicit UiWindow(const uik::Rect& frame, const uik::Rect& panelFrame)
        : window(uik::make<uik::Window>(frame)), panel(uik::make<uik::View>(panelFrame))
    {
        window->setBackgroundColor(uik::Color::clear());
        panel->setBackgroundColor(uik::Color::white());
        window->addSubview(panel);
        window->makeKeyAndVisible();
    }
    std::shared_ptr<uik::Window> window;
    std::shared_ptr<uik::View> panel;
};

TEST_F(MobileSdkScreenTest, TheToolkitsScreenIsTheGamesLandscapeView)
{
    EXPECT_EQ(uik::Screen::main().bounds(), uik::Rect(0, 0, 480, 320));
    EXPECT_EQ(uik::Screen::main().scale(), 2.0);
}

TEST_F(MobileSdkScreenTest, TheGameWindowShowsAndTakesOnlyWhatIsPutInIt)
{
    uik::Window* game = mpScreen->GetGameWindow();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(uik::Screen::main().windows(), std::vector<uik::Window*>{game});
    EXPECT_EQ(game->frame(), uik::Rect(0, 0, 480, 320));
    EXPECT_FALSE(MobileSdkScreen::IsShowing()) << "an empty clear window";
    EXPECT_FALSE(mpScreen->TouchBegan(20, 20));
    EXPECT_FALSE(mpScreen->TouchEnded(20, 20));

    // The SDK's floating logo in its corner.
    auto logo = uik::make<uik::Button>(uik::Rect(0, 0, 32, 32));
    logo->setBackgroundColor(uik::Color::white());
    int presses = 0;
    logo->addTarget(uik::K_CONTROL_TOUCH_DOWN, [&presses](uik::Control&, uik::ControlEvent) { ++presses; });
    game->addSubview(logo);
    EXPECT_TRUE(MobileSdkScreen::IsShowing());
    ASSERT_TRUE(mpScreen->UpdateLayer());
    EXPECT_EQ(AlphaAt(*mpScreen->GetLayer(), 16, 16), 255);
    EXPECT_EQ(AlphaAt(*mpScreen->GetLayer(), 100, 100), 0);
    EXPECT_TRUE(mpScreen->TouchBegan(16, 16));
    EXPECT_TRUE(mpScreen->TouchEnded(16, 16));
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(mpScreen->TouchBegan(100, 100)) << "the game's, beside the logo";
    EXPECT_FALSE(mpScreen->TouchEnded(100, 100));

    logo->setHidden(true);
    EXPECT_FALSE(MobileSdkScreen::IsShowing());
    EXPECT_FALSE(mpScreen->TouchBegan(16, 16));
}

// The SDK puts its logo in the game window at no size while its picture is missing: nothing
// shows, so no layer is made; a view of no size that holds a visible view does show.
TEST_F(MobileSdkScreenTest, AViewOfNoSizeShowsNothingUnlessItHoldsAVisibleView)
{
    uik::Window* game = mpScreen->GetGameWindow();
    auto logo = uik::make<uik::Button>(uik::Rect(10, 1, 0, 0));
    game->addSubview(logo);
    EXPECT_FALSE(MobileSdkScreen::IsShowing());
    EXPECT_FALSE(mpScreen->UpdateLayer());
    EXPECT_EQ(mpScreen->GetLayer(), nullptr);
    EXPECT_FALSE(mpScreen->TouchBegan(10, 1));

    auto badge = uik::make<uik::View>(uik::Rect(0, 0, 12, 12));
    badge->setBackgroundColor(uik::Color::white());
    logo->addSubview(badge);
    EXPECT_TRUE(MobileSdkScreen::IsShowing());
    ASSERT_TRUE(mpScreen->UpdateLayer());
    EXPECT_EQ(AlphaAt(*mpScreen->GetLayer(), 15, 5), 255);
    badge->setHidden(true);
    EXPECT_FALSE(MobileSdkScreen::IsShowing());
}

TEST_F(MobileSdkScreenTest, NothingShowsWithoutWindowsOrWithOnlyAnEmptyClearWindow)
{
    EXPECT_FALSE(MobileSdkScreen::IsShowing());
    EXPECT_FALSE(mpScreen->UpdateLayer());
    // The SDK keeps its window on the screen after its UI leaves it.
    UiWindow ui(uik::Rect(0, 0, 480, 320), uik::Rect(0, 0, 100, 100));
    EXPECT_TRUE(MobileSdkScreen::IsShowing());
    ui.panel->removeFromSuperview();
    EXPECT_FALSE(MobileSdkScreen::IsShowing());
    EXPECT_FALSE(mpScreen->UpdateLayer());
    EXPECT_EQ(mpScreen->GetRepaints(), 0);
    EXPECT_EQ(mpScreen->GetLayer(), nullptr);
}

TEST_F(MobileSdkScreenTest, TheLayerIsRepaintedOnlyWhenSomethingChanged)
{
    UiWindow ui(uik::Rect(0, 0, 480, 320), uik::Rect(40, 30, 100, 50));
    ASSERT_TRUE(mpScreen->UpdateLayer());
    ASSERT_NE(mpScreen->GetLayer(), nullptr);
    EXPECT_EQ(mpScreen->GetLayer()->width(), 960);
    EXPECT_EQ(mpScreen->GetLayer()->height(), 640);
    EXPECT_EQ(AlphaAt(*mpScreen->GetLayer(), 50, 40), 255) << "the panel";
    EXPECT_EQ(AlphaAt(*mpScreen->GetLayer(), 300, 200), 0) << "the game shows through";
    EXPECT_EQ(mpScreen->GetRepaints(), 1);

    for (int frame = 0; frame < 3; ++frame)
        ASSERT_TRUE(mpScreen->UpdateLayer());
    EXPECT_EQ(mpScreen->GetRepaints(), 1) << "nothing changed";

    ui.panel->setFrame(uik::Rect(240, 160, 100, 50));
    ASSERT_TRUE(mpScreen->UpdateLayer());
    EXPECT_EQ(mpScreen->GetRepaints(), 2);
    EXPECT_EQ(AlphaAt(*mpScreen->GetLayer(), 50, 40), 0) << "the panel moved away";
    EXPECT_EQ(AlphaAt(*mpScreen->GetLayer(), 250, 170), 255);
}

// The layer lives while something shows: it is freed once the UI closes (and kept while it shows),
// and made again, at the same size, when something shows again.
TEST_F(MobileSdkScreenTest, TheLayerIsFreedWhenTheUiClosesAndMadeAgainWhenItShows)
{
    std::optional<UiWindow> ui(std::in_place, uik::Rect(0, 0, 480, 320), uik::Rect(40, 30, 100, 50));
    ASSERT_TRUE(mpScreen->UpdateLayer());
    mpScreen->ReleaseLayerWhenHidden();
    EXPECT_NE(mpScreen->GetLayer(), nullptr) << "the UI still shows";

    ui->panel->removeFromSuperview();
    mpScreen->ReleaseLayerWhenHidden();
    EXPECT_EQ(mpScreen->GetLayer(), nullptr);
    mpScreen->ReleaseLayerWhenHidden();
    EXPECT_EQ(mpScreen->GetLayer(), nullptr);

    ui.emplace(uik::Rect(0, 0, 480, 320), uik::Rect(240, 160, 100, 50));
    ASSERT_TRUE(mpScreen->UpdateLayer());
    ASSERT_NE(mpScreen->GetLayer(), nullptr);
    EXPECT_EQ(mpScreen->GetLayer()->width(), 960);
    EXPECT_EQ(AlphaAt(*mpScreen->GetLayer(), 50, 40), 0) << "nothing left of the closed UI";
    EXPECT_EQ(AlphaAt(*mpScreen->GetLayer(), 250, 170), 255);
}

TEST_F(MobileSdkScreenTest, AWindowTooBigForTheScreenIsShownWholeScaledAndCentred)
{
    struct Case {
        uik::Rect frame;
        MobileSdkScreen::Placement expected;
    };
    const std::vector<Case> cases = {
        // Fits: where it is, at its size.
        {uik::Rect(0, 0, 480, 320), {0.0, 0.0, 1.0}},
        {uik::Rect(10, 20, 200, 100), {10.0, 20.0, 1.0}},
        // The portrait catalogue: two thirds, in the middle across.
        {uik::Rect(0, 0, 320, 480), {(480.0 - 320.0 * 2.0 / 3.0) / 2.0, 0.0, 2.0 / 3.0}},
        // Too wide: half, in the middle down.
        {uik::Rect(0, 0, 960, 320), {0.0, 80.0, 0.5}},
    };
    for (const Case& c : cases) {
        auto window = uik::make<uik::Window>(c.frame);
        const MobileSdkScreen::Placement placement = mpScreen->PlacementOf(*window);
        EXPECT_DOUBLE_EQ(placement.mfX, c.expected.mfX);
        EXPECT_DOUBLE_EQ(placement.mfY, c.expected.mfY);
        EXPECT_DOUBLE_EQ(placement.mfScale, c.expected.mfScale);
    }

    // Painted and touched where it is shown: its bottom-right button at the screen's bottom.
    auto catalogue = uik::make<uik::Window>(uik::Rect(0, 0, 320, 480));
    catalogue->setBackgroundColor(uik::Color::white());
    auto button = uik::make<uik::Button>(uik::Rect(270, 430, 50, 50));
    int presses = 0;
    button->addTarget(uik::K_CONTROL_TOUCH_UP_INSIDE,
                      [&presses](uik::Control&, uik::ControlEvent) { ++presses; });
    catalogue->addSubview(button);
    catalogue->makeKeyAndVisible();
    ASSERT_TRUE(mpScreen->UpdateLayer());
    const double left = (480.0 - 320.0 * 2.0 / 3.0) / 2.0;
    EXPECT_EQ(AlphaAt(*mpScreen->GetLayer(), left + 2.0, 160), 255);
    EXPECT_EQ(AlphaAt(*mpScreen->GetLayer(), left - 2.0, 160), 0) << "beside the window";
    const float bx = float(left + 295.0 * 2.0 / 3.0), by = float(455.0 * 2.0 / 3.0);
    EXPECT_TRUE(mpScreen->TouchBegan(bx, by));
    EXPECT_TRUE(mpScreen->TouchEnded(bx, by));
    EXPECT_EQ(presses, 1);
}

TEST_F(MobileSdkScreenTest, TouchesOverTheUiGoToItAndTheRestToTheGame)
{
    UiWindow ui(uik::Rect(0, 0, 480, 320), uik::Rect(100, 100, 200, 100));
    auto close = uik::make<uik::Button>(uik::Rect(10, 10, 40, 30));
    int closes = 0;
    close->addTarget(uik::K_CONTROL_TOUCH_UP_INSIDE,
                     [&closes](uik::Control&, uik::ControlEvent) { ++closes; });
    ui.panel->addSubview(close);

    // Beside the panel the clear window takes nothing: the game gets the whole touch.
    EXPECT_FALSE(mpScreen->TouchBegan(20, 20));
    EXPECT_FALSE(mpScreen->TouchMoved(25, 20));
    EXPECT_FALSE(mpScreen->TouchEnded(25, 20));

    // On the button: the UI's to its end, wherever it moves.
    EXPECT_TRUE(mpScreen->TouchBegan(125, 125));
    EXPECT_TRUE(mpScreen->TouchMoved(400, 300));
    EXPECT_TRUE(mpScreen->TouchMoved(126, 126));
    EXPECT_TRUE(mpScreen->TouchEnded(126, 126));
    EXPECT_EQ(closes, 1);

    // A cancelled touch is no tap.
    EXPECT_TRUE(mpScreen->TouchBegan(125, 125));
    EXPECT_TRUE(mpScreen->TouchCancelled(125, 125));
    EXPECT_EQ(closes, 1);

    // The window goes while the touch is down: the touch still ends in the UI.
    EXPECT_TRUE(mpScreen->TouchBegan(125, 125));
    ui.window.reset();
    ui.panel.reset();
    close.reset();
    EXPECT_TRUE(mpScreen->TouchEnded(125, 125));
    EXPECT_FALSE(mpScreen->TouchBegan(125, 125)) << "nothing of the UI is left";
}

TEST_F(MobileSdkScreenTest, AnAlertTakesEveryTouchAndItsButtonsArePressed)
{
    class Delegate : public uik::AlertViewDelegate {
    public:
        void clickedButtonAtIndex(uik::AlertView&, int index) override { clicked.push_back(index); }
        std::vector<int> clicked;
    };
    auto delegate = std::make_shared<Delegate>();
    auto alert =
        std::make_shared<uik::AlertView>("No connection", "", delegate, std::optional<std::string>("OK"));
    alert->show();
    EXPECT_TRUE(MobileSdkScreen::IsShowing());
    ASSERT_TRUE(mpScreen->UpdateLayer());
    EXPECT_GT(AlphaAt(*mpScreen->GetLayer(), 5, 5), 0) << "the screen is dimmed";

    EXPECT_TRUE(mpScreen->TouchBegan(5, 5));
    EXPECT_TRUE(mpScreen->TouchEnded(5, 5));
    EXPECT_TRUE(alert->isVisible()) << "outside the panel";
    EXPECT_TRUE(delegate->clicked.empty());

    // The one button is the panel's bottom row.
    const uik::Rect panel = uik::makeAlertPanel(*alert, uik::Rect(0, 0, 480, 320))->subviews()[0]->frame();
    const float x = float(panel.midX()), y = float(panel.maxY() - 5.0);
    EXPECT_TRUE(mpScreen->TouchBegan(x, y));
    EXPECT_TRUE(mpScreen->TouchEnded(x, y));
    EXPECT_FALSE(alert->isVisible());
    EXPECT_EQ(delegate->clicked, std::vector<int>{0});
    EXPECT_FALSE(MobileSdkScreen::IsShowing());
}

TEST_F(MobileSdkScreenTest, TypingAndKeysGoToTheFieldBeingEdited)
{
    EXPECT_EQ(MobileSdkScreen::EditedField(), nullptr);
    EXPECT_FALSE(MobileSdkScreen::TypeText("lost"));
    EXPECT_FALSE(MobileSdkScreen::PressKey(MobileSdkScreen::EKey::Backspace));

    UiWindow ui(uik::Rect(0, 0, 480, 320), uik::Rect(0, 0, 480, 320));
    auto field = uik::make<uik::TextField>(uik::Rect(10, 10, 200, 30));
    ui.panel->addSubview(field);
    // A tap on the field starts editing.
    EXPECT_TRUE(mpScreen->TouchBegan(20, 20));
    EXPECT_TRUE(mpScreen->TouchEnded(20, 20));
    ASSERT_EQ(MobileSdkScreen::EditedField(), field.get());

    struct Step {
        const char* typed; // null: the key
        MobileSdkScreen::EKey key;
        const char* expected;
    };
    const std::vector<Step> steps = {
        {"me@", {}, "me@"},
        {"caf\xC3\xA9", {}, "me@caf\xC3\xA9"},
        // Backspace takes a whole character back, however many bytes it has.
        {nullptr, MobileSdkScreen::EKey::Backspace, "me@caf"},
        {nullptr, MobileSdkScreen::EKey::Backspace, "me@ca"},
        // A byte that starts no character is left out.
        {"\xFFx", {}, "me@cax"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.expected);
        if (step.typed != nullptr)
            EXPECT_TRUE(MobileSdkScreen::TypeText(step.typed));
        else
            EXPECT_TRUE(MobileSdkScreen::PressKey(step.key));
        EXPECT_EQ(field->text(), step.expected);
    }

    int returns = 0;
    field->addTarget(uik::K_CONTROL_EDITING_DID_END_ON_EXIT,
                     [&returns](uik::Control&, uik::ControlEvent) { ++returns; });
    EXPECT_TRUE(MobileSdkScreen::PressKey(MobileSdkScreen::EKey::Return));
    EXPECT_EQ(returns, 1);
    EXPECT_TRUE(MobileSdkScreen::PressKey(MobileSdkScreen::EKey::Escape));
    EXPECT_FALSE(field->isEditing());
    EXPECT_EQ(MobileSdkScreen::EditedField(), nullptr);
    EXPECT_FALSE(MobileSdkScreen::TypeText("after"));
    EXPECT_EQ(field->text(), "me@cax");
}

TEST_F(MobileSdkScreenTest, BackspaceOnAnEmptyFieldDoesNothing)
{
    auto field = uik::make<uik::TextField>(uik::Rect(0, 0, 100, 30));
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_TRUE(MobileSdkScreen::PressKey(MobileSdkScreen::EKey::Backspace));
    EXPECT_EQ(field->text(), "");
}

} // namespace
