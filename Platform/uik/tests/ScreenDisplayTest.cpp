// The screen's record of a changed picture: every change to what a view draws, to the windows
// shown or to the alerts marks the screen as needing display, and reading the views does not; and
// the alert panel's buttons found by a touch.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "UikFixture.h"
#include "uik/ActivityIndicator.h"
#include "uik/AlertPanel.h"
#include "uik/AlertView.h"
#include "uik/Button.h"
#include "uik/Image.h"
#include "uik/Label.h"
#include "uik/TextField.h"
#include "uik/Window.h"

namespace uik {
namespace {

class ScreenDisplayTest : public testing::UikTest { };

// A window on the screen holding one view of each kind the changes act on.
struct Scene {
    Scene()
    {
        // The order matters to two of the changes below: view goes in first and other second, so
        // bringing view to the front and sending other to the back both really move something.
        window->addSubview(view);
        window->addSubview(other);
        window->addSubview(label);
        window->addSubview(field);
        window->addSubview(button);
        window->addSubview(picture);
        window->makeKeyAndVisible();
    }
    // These initialisers run before the constructor's body, although they stand below it, so every
    // view exists by the time it is added to the window.
    std::shared_ptr<Window> window = make<Window>(Rect(0, 0, 100, 100));
    std::shared_ptr<View> view = make<View>(Rect(0, 0, 10, 10));
    std::shared_ptr<View> other = make<View>(Rect(20, 0, 10, 10));
    std::shared_ptr<Label> label = make<Label>(Rect(0, 20, 50, 20));
    std::shared_ptr<TextField> field = make<TextField>(Rect(0, 40, 50, 20));
    std::shared_ptr<Button> button = make<Button>(Rect(0, 60, 50, 20));
    std::shared_ptr<ImageView> picture = make<ImageView>(Rect(50, 0, 20, 20));
};

TEST_F(ScreenDisplayTest, EveryChangeToWhatIsDrawnMarksTheScreen)
{
    struct Change {
        const char* what;
        std::function<void(Scene&)> apply;
    };
    // Each entry makes one change to a new Scene and has to alter its starting state, since a
    // setter given the value it already holds may have nothing to mark. The frame, for one, goes
    // from (0, 0, 10, 10) to (1, 1, 10, 10).
    const std::vector<Change> changes = {
        {"frame", [](Scene& s) { s.view->setFrame(Rect(1, 1, 10, 10)); }},
        {"bounds", [](Scene& s) { s.view->setBounds(Rect(0, 5, 10, 10)); }},
        {"centre",
         [](Scene& s) {
             // The view starts at (0, 0, 10, 10), so its centre moves from (5, 5) to (7, 7).
             s.view->setCenter(Point{7, 7});
         }},
        {"transform", [](Scene& s) { s.view->setTransform(AffineTransform::scale(2, 2)); }},
        {"hidden", [](Scene& s) { s.view->setHidden(true); }},
        {"alpha", [](Scene& s) { s.view->setAlpha(0.5); }},
        {"background", [](Scene& s) { s.view->setBackgroundColor(Color::white()); }},
        {"clipping", [](Scene& s) { s.view->setClipsToBounds(true); }},
        {"a subview added", [](Scene& s) { s.view->addSubview(make<View>(Rect(0, 0, 1, 1))); }},
        {"a subview removed", [](Scene& s) { s.other->removeFromSuperview(); }},
        {"brought to the front", [](Scene& s) { s.window->bringSubviewToFront(s.view.get()); }},
        {"sent to the back", [](Scene& s) { s.window->sendSubviewToBack(s.other.get()); }},
        {"label text", [](Scene& s) { s.label->setText("changed"); }},
        {"label colour", [](Scene& s) { s.label->setTextColor(Color::white()); }},
        {"label size", [](Scene& s) { s.label->setFontSize(30.0); }},
        {"field text", [](Scene& s) { s.field->setText("x"); }},
        {"field placeholder", [](Scene& s) { s.field->setPlaceholder("name"); }},
        {"editing starts (the caret)", [](Scene& s) { s.field->becomeFirstResponder(); }},
        {"button highlighted", [](Scene& s) { s.button->setHighlighted(true); }},
        {"button disabled", [](Scene& s) { s.button->setEnabled(false); }},
        {"button title", [](Scene& s) { s.button->setTitle(std::string("Go"), K_CONTROL_STATE_NORMAL); }},
        {"picture",
         [](Scene& s) {
             s.picture->setImage(std::make_shared<Image>("p", Size{2, 2}));
         }},
        {"a window shown", [](Scene&) { make<Window>(Rect(0, 0, 5, 5))->makeKeyAndVisible(); }},
        {"the window hidden", [](Scene& s) { s.window->setHidden(true); }},
        {"the screen's bounds", [](Scene&) { Screen::main().setBounds(Rect(0, 0, 480, 320)); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // A new Scene for each round keeps one change, such as a hidden window, from covering up
        // the next.
        Scene scene;
        // Building the Scene adds subviews and shows a window, which mark the screen themselves.
        // Without clearing here, after the build and before the change, the check would pass
        // whatever the change did.
        Screen::main().clearNeedsDisplay();
        change.apply(scene);
        EXPECT_TRUE(Screen::main().needsDisplay());
    }
}

TEST_F(ScreenDisplayTest, TypingEditingAndPicturesGettingPixelsMarkTheScreen)
{
    Scene scene;
    // The field must be editing before it is given text. Starting to edit marks the screen too, so
    // the mark is cleared after this step and not before it.
    ASSERT_TRUE(scene.field->becomeFirstResponder());
    Screen::main().clearNeedsDisplay();
    ASSERT_TRUE(scene.field->typeText("a"));
    EXPECT_TRUE(Screen::main().needsDisplay());

    Screen::main().clearNeedsDisplay();
    ASSERT_TRUE(scene.field->resignFirstResponder());
    EXPECT_TRUE(Screen::main().needsDisplay()) << "the caret goes";

    auto image = std::make_shared<Image>("late", Size{1, 1});
    // The picture is put in the view while it has no pixels, and that alone marks the screen.
    // Clearing afterwards leaves setPixels as the only possible source of the mark, though it is
    // called on the image and not on the view.
    scene.picture->setImage(image);
    Screen::main().clearNeedsDisplay();
    // One pixel needs four bytes. Data that doesn't match its width and height is turned down with
    // false, so the ASSERT keeps a rejected picture from being mistaken for a missing mark.
    ASSERT_TRUE(image->setPixels(Image::Pixels{1, 1, {1, 2, 3, 255}}));
    EXPECT_TRUE(Screen::main().needsDisplay()) << "a downloaded picture arrives";
}

TEST_F(ScreenDisplayTest, AlertsShownAndDismissedMarkTheScreen)
{
    auto alert = std::make_shared<AlertView>("Title", "Message", std::weak_ptr<AlertViewDelegate>(),
                                             std::optional<std::string>("OK"));
    Screen::main().clearNeedsDisplay();
    alert->show();
    EXPECT_TRUE(Screen::main().needsDisplay());
    // Showing has set the mark, so it is cleared again to let the dismissal be seen by itself.
    Screen::main().clearNeedsDisplay();
    alert->dismissWithClickedButtonIndex(0);
    EXPECT_TRUE(Screen::main().needsDisplay());
}

TEST_F(ScreenDisplayTest, ReadingAndPaintingTheViewsLeavesTheScreenClean)
{
    Scene scene;
    // The text gives the label something to draw. Setting it marks the screen, so it has to come
    // before the clearing.
    scene.label->setText("Hello");
    Screen::main().clearNeedsDisplay();
    DrawRecorder recorder;
    // The views are drawn into a recorder, which collects draw commands without needing a canvas;
    // walking the whole tree must leave the mark unset.
    scene.window->drawHierarchy(recorder);
    (void)scene.window->hitTest(Point{5, 5});
    (void)scene.label->frame();
    (void)Screen::main().windows();
    EXPECT_FALSE(Screen::main().needsDisplay());
}

TEST_F(ScreenDisplayTest, VisibleWindowsAreVisitedBackToFrontWithoutTheHiddenOnes)
{
    auto back = make<Window>(Rect(0, 0, 10, 10));
    auto hidden = make<Window>(Rect(0, 0, 10, 10));
    auto alert = make<Window>(Rect(0, 0, 10, 10));
    // The alert window is shown first yet expected last: its level puts it in front of windows
    // shown after it. With show order alone the result would be alert, then back.
    alert->setWindowLevel(Window::K_LEVEL_ALERT);
    alert->makeKeyAndVisible();
    back->makeKeyAndVisible();
    hidden->makeKeyAndVisible();
    // Shown first and hidden afterwards, this window tests that the visit goes by the present
    // state and not by having been shown once.
    hidden->setHidden(true);
    std::vector<const Window*> seen;
    Screen::main().forEachVisibleWindow([&seen](const Window& window) { seen.push_back(&window); });
    EXPECT_EQ(seen, (std::vector<const Window*>{back.get(), alert.get()}));
}

TEST_F(ScreenDisplayTest, AlertButtonsAreFoundWhereThePanelShowsThem)
{
    const Rect screen(0, 0, 480, 320);
    // The cancel title takes index 0 and the other titles follow, so "No" is 0 and "Yes" is 1.
    auto two = std::make_shared<AlertView>("Sign in?", "", std::weak_ptr<AlertViewDelegate>(),
                                           std::optional<std::string>("No"), std::vector<std::string>{"Yes"});
    two->show();
    // alertButtonAt is given the alert and the screen's rectangle, not this view. The panel is
    // built here only to learn where it lies, so both calls must get the same rectangle for the
    // points below to fit.
    const std::shared_ptr<View> cover = makeAlertPanel(*two, screen);
    ASSERT_EQ(cover->subviews().size(), 1u);
    const Rect panel = cover->subviews()[0]->frame();
    // Two buttons side by side along the panel's bottom: the cancel button (index 0) on the left.
    const double buttonY = panel.maxY() - 10.0;
    EXPECT_EQ(alertButtonAt(*two, screen, Point{panel.minX() + 10.0, buttonY}), 0);
    EXPECT_EQ(alertButtonAt(*two, screen, Point{panel.maxX() - 10.0, buttonY}), 1);
    EXPECT_EQ(alertButtonAt(*two, screen, Point{panel.midX(), panel.minY() + 5.0}), -1) << "the title";
    EXPECT_EQ(alertButtonAt(*two, screen, Point{2.0, 2.0}), -1) << "outside the panel";
}

} // namespace
} // namespace uik
