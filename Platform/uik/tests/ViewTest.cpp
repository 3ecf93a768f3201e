/*
 * Exercises the view tree from touch to drawing: hit testing, point conversion, subview order,
 * control events, window order and the recording of a tree into a picture. The fixture puts a
 * window with two overlapping buttons on the screen, and taps sent to the screen or the window end
 * up as names in a shared list. Tests that need other geometry hang their own views in that window
 * or build a separate tree. Expected positions are worked out by hand from frames, transforms and
 * bounds origins, with a small tolerance where a rotation brings in rounding.
 */
#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "UikFixture.h"
#include "uik/Button.h"
#include "uik/Image.h"
#include "uik/Window.h"

namespace uik {
namespace {

// The members are public because the case lambdas reach them through a ViewTest reference, which
// protected access from the derived test class would not permit.
class ViewTest : public testing::UikTest {
public:
    // A window over the whole screen with two overlapping buttons, the second in front.
    void SetUp() override
    {
        // The base has to reset the screen first; done later, it would take away the window set up
        // below.
        UikTest::SetUp();
        // Needed because one test calls this method again for each of its cases on the same
        // fixture object.
        mTaps.clear();
        mpWindow = make<Window>(Screen::main().bounds());
        mpBack = make<Button>(Rect(10, 10, 100, 100));
        // Covers 60 to 160 both ways and the back button 10 to 110, so they share the square from
        // 60 to 110.
        mpFront = make<Button>(Rect(60, 60, 100, 100));
        mpWindow->addSubview(mpBack);
        mpWindow->addSubview(mpFront);
        mpBack->addTarget(K_CONTROL_TOUCH_UP_INSIDE,
                          [&](Control&, ControlEvent) { mTaps.push_back("back"); });
        mpFront->addTarget(K_CONTROL_TOUCH_UP_INSIDE,
                           [&](Control&, ControlEvent) { mTaps.push_back("front"); });
        mpWindow->makeKeyAndVisible();
    }

    std::shared_ptr<Window> mpWindow;
    std::shared_ptr<Button> mpBack;
    std::shared_ptr<Button> mpFront;
    std::vector<std::string> mTaps;
};

// Compares with a tolerance, since sines and cosines of the angles leave tiny errors that an exact
// comparison would report.
void expectNear(Point actual, Point expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

TEST_F(ViewTest, ATapGoesToTheTopmostButtonThatTakesTouches)
{
    struct Case {
        const char* why;
        std::function<void(ViewTest&)> change;
        Point at;
        const char* expected; // null: no button takes it
    };
    // The edge case uses x = 160, where the front button (60 + 100) has just ended, and y = 100,
    // which is well inside it, so x alone decides. The changes to the front button are tapped at
    // (80, 80), inside both buttons: when the front one drops out, the tap must fall through to
    // the back one and not get lost. An alpha of 0.005 already counts as transparent, though it is
    // not zero.
    const Case cases[] = {
        {"the overlap: the front one", [](ViewTest&) {}, {80, 80}, "front"},
        {"only the back one there", [](ViewTest&) {}, {20, 20}, "back"},
        {"no button there", [](ViewTest&) {}, {200, 20}, nullptr},
        {"right edge is outside (half-open)", [](ViewTest&) {}, {160, 100}, nullptr},
        {"front hidden", [](ViewTest& t) { t.mpFront->setHidden(true); }, {80, 80}, "back"},
        {"front with interaction off",
         [](ViewTest& t) { t.mpFront->setUserInteractionEnabled(false); },
         {80, 80},
         "back"},
        {"front disabled", [](ViewTest& t) { t.mpFront->setEnabled(false); }, {80, 80}, "back"},
        {"front transparent", [](ViewTest& t) { t.mpFront->setAlpha(0.005); }, {80, 80}, "back"},
        {"back brought to front",
         [](ViewTest& t) { t.mpWindow->bringSubviewToFront(t.mpBack.get()); },
         {80, 80},
         "back"},
        {"front sent to back",
         [](ViewTest& t) { t.mpWindow->sendSubviewToBack(t.mpFront.get()); },
         {80, 80},
         "back"},
        {"both hidden",
         [](ViewTest& t) { t.mpFront->setHidden(true), t.mpBack->setHidden(true); },
         {80, 80},
         nullptr},
    };
    for (const Case& c : cases) {
        // Builds a fresh window and buttons, so one case's change does not leak into the next. The
        // framework has already run it once before the first case, and its own teardown follows
        // the last one here, so both must bear being repeated.
        SetUp();
        c.change(*this);
        Screen::main().tap(c.at);
        if (c.expected)
            EXPECT_EQ(mTaps, std::vector<std::string>{c.expected}) << c.why;
        else
            EXPECT_TRUE(mTaps.empty()) << c.why;
        TearDown();
    }
}

TEST_F(ViewTest, AHiddenOrNonInteractiveParentHidesItsButtonsFromTouches)
{
    auto panel = make<View>(Rect(200, 200, 100, 100));
    // Lies at 210 to 260 in the window, the panel's origin plus its own, so (220, 220) is inside
    // it.
    auto inner = make<Button>(Rect(10, 10, 50, 50));
    panel->addSubview(inner);
    mpWindow->addSubview(panel);
    int taps = 0;
    inner->addTarget(K_CONTROL_TOUCH_UP_INSIDE, [&](Control&, ControlEvent) { ++taps; });
    EXPECT_EQ(mpWindow->tap({220, 220}), inner.get());
    panel->setUserInteractionEnabled(false);
    EXPECT_EQ(mpWindow->tap({220, 220}), nullptr);
    panel->setUserInteractionEnabled(true);
    panel->setHidden(true);
    EXPECT_EQ(mpWindow->tap({220, 220}), nullptr);
    // Only the first tap counted. The button itself was not changed, so the two refusals come from
    // the panel's state alone.
    EXPECT_EQ(taps, 1);
}

TEST_F(ViewTest, APartOfASubviewOutsideItsParentTakesNoTouch)
{
    auto panel = make<View>(Rect(200, 200, 50, 50));
    auto inner = make<Button>(Rect(30, 30, 50, 50)); // reaches to 280, 280 on the screen
    panel->addSubview(inner);
    mpWindow->addSubview(panel);
    EXPECT_EQ(mpWindow->tap({240, 240}), inner.get());
    // The point is inside the button's own rectangle (230 to 280) but past the panel's end at 250,
    // so the search does not go down into the panel. The window is hit as a view, yet a tap
    // reports null because no control took it.
    EXPECT_EQ(mpWindow->hitTest({260, 260}), mpWindow.get()) << "outside the panel: the window";
    EXPECT_EQ(mpWindow->tap({260, 260}), nullptr);
}

TEST_F(ViewTest, AButtonRotatedByAQuarterTurnTakesTapsWhereItNowLies)
{
    // 100 wide and 20 high, centred at (200, 300): turned, it is 20 wide and 100 high.
    auto turned = make<Button>(Rect(150, 290, 100, 20));
    // The turn is about the centre, so (200, 300) stays put while the frame becomes the box around
    // the turned shape: 200 - 10 = 190 across and 300 - 50 = 250 down.
    turned->setTransform(AffineTransform::rotation(std::numbers::pi / 2.0));
    mpWindow->addSubview(turned);
    int taps = 0;
    turned->addTarget(K_CONTROL_TOUCH_UP_INSIDE, [&](Control&, ControlEvent) { ++taps; });
    const Rect frame = turned->frame();
    EXPECT_NEAR(frame.minX(), 190.0, 1e-9);
    EXPECT_NEAR(frame.minY(), 250.0, 1e-9);
    EXPECT_NEAR(frame.size.width, 20.0, 1e-9);
    EXPECT_NEAR(frame.size.height, 100.0, 1e-9);
    // 40 above the centre: within the turned height of 100, but outside the 290 to 310 the button
    // covered before.
    EXPECT_EQ(mpWindow->tap({200, 260}), turned.get()) << "inside the turned button";
    EXPECT_EQ(mpWindow->tap({160, 300}), nullptr) << "where the unturned button was";
    EXPECT_EQ(taps, 1);
    // A clockwise quarter turn takes the button's left end to the top.
    expectNear(turned->convertPointTo({0, 10}, mpWindow.get()), {200, 250});
}

TEST_F(ViewTest, ConvertPointAcrossTwoTransformedParentsRoundTrips)
{
    auto outer = make<View>(Rect(40, 60, 200, 120));
    // Turning and then scaling unevenly skews the view, so a conversion that handled only rotation
    // or only an even scale would not come back to the start.
    outer->setTransform(AffineTransform::rotation(0.7).concat(AffineTransform::scale(1.5, 0.5)));
    auto middle = make<View>(Rect(20, 10, 80, 60));
    middle->setTransform(AffineTransform::rotation(-1.9));
    middle->setBounds(Rect(5, -7, 80, 60)); // a scrolled origin
    auto leaf = make<View>(Rect(3, 4, 10, 10));
    outer->addSubview(middle);
    middle->addSubview(leaf);
    mpWindow->addSubview(outer);
    auto other = make<View>(Rect(-30, 15, 70, 70));
    other->setTransform(AffineTransform::rotation(2.5));
    mpWindow->addSubview(other);

    // The last point lies outside the leaf's 10 x 10 bounds: conversion does not clip.
    for (const Point p : {Point{0, 0}, Point{5, 9}, Point{-12.5, 33.25}}) {
        const Point there = leaf->convertPointTo(p, other.get());
        expectNear(leaf->convertPointFrom(there, other.get()), p);
        expectNear(other->convertPointTo(there, leaf.get()), p);
        // A null target stands for the window's coordinates, as the way back through the window
        // shows.
        const Point inWindow = leaf->convertPointTo(p, nullptr);
        expectNear(mpWindow->convertPointTo(inWindow, leaf.get()), p);
    }
    // Without transforms, conversion is the sum of the origins less the scroll.
    auto plainA = make<View>(Rect(10, 20, 100, 100));
    auto plainB = make<View>(Rect(5, 5, 50, 50));
    plainA->setBounds(Rect(0, 30, 100, 100));
    plainA->addSubview(plainB);
    mpWindow->addSubview(plainA);
    // Across: 1 + 5 + 10 = 16. Down: 1 + 5 - 30 + 20 = -4, the 30 being the scrolled origin of
    // plainA.
    expectNear(plainB->convertPointTo({1, 1}, mpWindow.get()), {16, -4});
}

TEST_F(ViewTest, SubviewOrderFollowsInsertAndRemove)
{
    auto root = make<View>(Rect(0, 0, 10, 10));
    auto a = make<View>(), b = make<View>(), c = make<View>(), d = make<View>();
    a->setTag(1), b->setTag(2), c->setTag(3), d->setTag(4);
    root->addSubview(a);
    root->addSubview(b);
    // Subviews run from back to front. From 1, 2 this makes 3, 1, 2, and putting 4 above 3 then
    // gives 3, 4, 1, 2.
    root->insertSubviewBelow(c, a.get());
    root->insertSubviewAbove(d, c.get());
    auto tags = [&] {
        std::vector<int> out;
        for (const ViewRef& v : root->subviews())
            out.push_back(v->tag());
        return out;
    };
    EXPECT_EQ(tags(), (std::vector<int>{3, 4, 1, 2}));
    // The view is taken out before it is put in again, so it appears once in the list.
    root->insertSubviewBelow(b, c.get()); // moving a subview already there
    EXPECT_EQ(tags(), (std::vector<int>{2, 3, 4, 1}));
    c->removeFromSuperview();
    EXPECT_EQ(tags(), (std::vector<int>{2, 4, 1}));
    EXPECT_EQ(c->superview(), nullptr);
    auto other = make<View>();
    other->addSubview(a); // adding takes it from its old superview
    EXPECT_EQ(tags(), (std::vector<int>{2, 4}));
    EXPECT_EQ(a->superview(), other.get());
    EXPECT_EQ(root->viewWithTag(4), d.get());
    // The search covers root's own tree, which view 1 has just left for another parent.
    EXPECT_EQ(root->viewWithTag(1), nullptr);
    // View a already sits inside other, so taking other in as a child would make each the ancestor
    // of the other.
    a->addSubview(other); // a cycle is refused
    EXPECT_TRUE(a->subviews().empty());
    View loose; // outside any shared pointer, with no superview: leaving is a no-op
    loose.removeFromSuperview();
    EXPECT_EQ(loose.superview(), nullptr);
}

TEST_F(ViewTest, TouchesTrackDraggingOutAndBackIn)
{
    std::vector<std::string> events;
    mpFront->addTarget(K_CONTROL_TOUCH_DOWN | K_CONTROL_TOUCH_DRAG_EXIT | K_CONTROL_TOUCH_DRAG_ENTER |
                           K_CONTROL_TOUCH_UP_OUTSIDE,
                       [&](Control&, ControlEvent e) {
                           // The last branch needs no test of its own: the mask lets through just
                           // these four events.
                           events.push_back(e == K_CONTROL_TOUCH_DOWN         ? "down"
                                            : e == K_CONTROL_TOUCH_DRAG_EXIT  ? "exit"
                                            : e == K_CONTROL_TOUCH_DRAG_ENTER ? "enter"
                                                                              : "up outside");
                       });
    EXPECT_EQ(mpWindow->touchDown({150, 150}), mpFront.get());
    EXPECT_TRUE(mpFront->isHighlighted());
    mpWindow->touchMove({300, 300});
    EXPECT_FALSE(mpFront->isHighlighted());
    // Still outside, so no second "exit" is sent: the events mark crossings of the edge, not
    // moves.
    mpWindow->touchMove({310, 310});
    mpWindow->touchMove({150, 150});
    mpWindow->touchMove({300, 300});
    // The touch ends outside, so the fixture's touch-up-inside action stays silent although the
    // finger had come back in between.
    mpWindow->touchUp({300, 300});
    EXPECT_EQ(events, (std::vector<std::string>{"down", "exit", "enter", "exit", "up outside"}));
    EXPECT_TRUE(mTaps.empty());
}

TEST_F(ViewTest, TheFrontWindowTakesTheTapAndLetsThroughWhereItTakesNone)
{
    auto top = make<Window>(Rect(0, 0, 320, 240));
    top->setWindowLevel(Window::K_LEVEL_ALERT);
    auto cover = make<Button>(Rect(0, 0, 320, 240));
    top->addSubview(cover);
    top->makeKeyAndVisible();
    // Being key and being in front are separate: this window becomes the key one while the
    // alert-level window stays last, that is frontmost, in the list.
    mpWindow->makeKeyAndVisible(); // a lower level stays behind though shown later
    EXPECT_EQ(Screen::main().windows().back(), top.get());
    EXPECT_TRUE(mpWindow->isKeyWindow());
    EXPECT_EQ(Screen::main().tap({80, 80}), cover.get());
    // Starts at y = 260, below the top window's end at 240, so a tap at (80, 300) passes that
    // window by and goes to the one behind.
    auto low = make<Button>(Rect(0, 260, 100, 100));
    mpWindow->addSubview(low);
    EXPECT_EQ(Screen::main().tap({80, 300}), low.get()) << "below the top window's frame";
    top->setHidden(true);
    EXPECT_EQ(Screen::main().tap({80, 80}), mpFront.get());
    top.reset();
    EXPECT_EQ(Screen::main().windows().size(), 1u);
}

TEST_F(ViewTest, ButtonsShowTheTitleOfTheirStateOrElseTheNormalOne)
{
    Button button(Rect(0, 0, 100, 40));
    button.setTitle("Go", K_CONTROL_STATE_NORMAL);
    button.setTitle("Going", K_CONTROL_STATE_HIGHLIGHTED);
    // Belongs to the two states together; neither state alone will show it.
    button.setTitle("Gone", K_CONTROL_STATE_SELECTED | K_CONTROL_STATE_HIGHLIGHTED);
    EXPECT_EQ(button.currentTitle(), "Go");
    EXPECT_EQ(button.titleLabel().text(), "Go");
    button.setHighlighted(true);
    EXPECT_EQ(button.titleLabel().text(), "Going");
    button.setSelected(true);
    EXPECT_EQ(button.titleLabel().text(), "Gone");
    // What is left is selected without highlighted. The lookup wants a title for exactly that
    // combination and goes straight to the normal one, without trying "Gone" for a partial match.
    button.setHighlighted(false);
    EXPECT_EQ(button.titleLabel().text(), "Go") << "selected alone has no title: the normal one";
    button.setEnabled(false);
    // Disabling adds its flag and keeps the selected one.
    EXPECT_EQ(button.state(), K_CONTROL_STATE_DISABLED | K_CONTROL_STATE_SELECTED);
    int taps = 0;
    button.addTarget(K_CONTROL_TOUCH_UP_INSIDE, [&](Control&, ControlEvent) { ++taps; });
    button.simulateTap();
    EXPECT_EQ(taps, 0) << "a disabled button takes no tap";
    button.setEnabled(true);
    button.simulateTap();
    EXPECT_EQ(taps, 1);
}

TEST_F(ViewTest, ATargetRemovedWhileActionsAreSentIsNotCalled)
{
    Button button(Rect(0, 0, 10, 10));
    std::vector<int> calls;
    // Declared ahead of the first action, which captures it by reference: the id is known only
    // once the second action has been added, and it is read at the first tap.
    Control::ActionId second = 0;
    button.addTarget(K_CONTROL_TOUCH_UP_INSIDE, [&](Control& c, ControlEvent) {
        calls.push_back(1);
        c.removeTarget(second);
        c.addTarget(K_CONTROL_TOUCH_UP_INSIDE, [&](Control&, ControlEvent) { calls.push_back(3); });
    });
    second = button.addTarget(K_CONTROL_TOUCH_UP_INSIDE, [&](Control&, ControlEvent) { calls.push_back(2); });
    button.simulateTap();
    // The removed action is skipped though it was registered when the sending began, and the one
    // added meanwhile has to wait for the next tap.
    EXPECT_EQ(calls, std::vector<int>{1});
    button.simulateTap();
    // The second tap calls 1 and the 3 added by the first tap. It also adds another 3, which is
    // not called in this round, hence a single 3 at the end.
    EXPECT_EQ(calls, (std::vector<int>{1, 1, 3}));
}

TEST_F(ViewTest, DrawingRecordsTheTreeInTheRootsCoordinates)
{
    auto root = make<View>(Rect(0, 0, 200, 200));
    auto panel = make<View>(Rect(50, 50, 100, 100));
    panel->setBackgroundColor(Color::black());
    panel->setAlpha(0.5);
    auto label = make<Label>(Rect(10, 10, 80, 20));
    label->setText("abcd");
    label->setFontSize(10);
    label->setTextAlignment(TextAlignment::Right);
    panel->addSubview(label);
    auto hidden = make<View>(Rect(0, 0, 10, 10));
    hidden->setBackgroundColor(Color::white());
    hidden->setHidden(true);
    panel->addSubview(hidden);
    root->addSubview(panel);
    const ImageRef picture = Image::fromView(*root);
    // The panel's fill and the label's text. The root has no background set and the hidden view is
    // left out, white fill included.
    ASSERT_EQ(picture->recording().size(), 2u);
    const DrawCommand& fill = picture->recording()[0];
    EXPECT_EQ(fill.rect, Rect(50, 50, 100, 100));
    // The colour carries the panel's alpha: opaque black times 0.5.
    EXPECT_DOUBLE_EQ(fill.color.a, 0.5);
    const DrawCommand& text = picture->recording()[1];
    EXPECT_EQ(text.text, "abcd");
    // The line's size, right-aligned and centred down in 80 x 20 at (60, 60).
    const Size line = TextMetrics::sizeOfLine("abcd", 10);
    // The label starts at 50 + 10 = 60 and is 80 wide, so right-aligned text ends at 140.
    EXPECT_NEAR(text.rect.minX(), 60 + 80 - line.width, 1e-9);
    EXPECT_NEAR(text.rect.minY(), 60 + (20 - line.height) / 2, 1e-9);
    EXPECT_NEAR(text.rect.size.width, line.width, 1e-9);
    EXPECT_NEAR(text.rect.size.height, line.height, 1e-9);
    EXPECT_EQ(picture->size(), (Size{200, 200}));
}

TEST_F(ViewTest, APictureOfARotatedViewRecordsItsLinesTurnedAndItsScrollAway)
{
    // A 100 x 40 view turned a quarter clockwise about its centre (50, 20), scrolled by 10 down.
    auto root = make<View>(Rect(0, 0, 100, 100));
    root->setBounds(Rect(0, 10, 100, 100));
    auto turned = make<ImageView>(Image::named("missing"));
    // Set before the transform, while frame and bounds still agree: the view gets 100 x 40 bounds
    // and its centre at (50, 50) in the root.
    turned->setFrame(Rect(0, 30, 100, 40));
    turned->setTransform(AffineTransform::rotation(std::numbers::pi / 2.0));
    root->addSubview(turned);
    // Draws one known line and nothing else, which makes the effect of the transforms readable
    // from a single command.
    struct Liner : View {
        void draw(DrawRecorder& recorder) const override
        {
            recorder.strokeLine({0, 0}, {10, 0}, 2, Color::black());
        }
    };
    auto liner = make<Liner>();
    liner->setFrame(Rect(0, 0, 10, 10));
    turned->addSubview(liner);
    const ImageRef picture = Image::fromView(*root);
    ASSERT_EQ(picture->recording().size(), 1u) << "an image view without a picture draws nothing";
    const DrawCommand& line = picture->recording()[0];
    EXPECT_EQ(line.kind, DrawCommand::Kind::Line);
    // The turned view's corner (0, 0) lands at (70, 0) in the root's bounds, then 10 up.
    EXPECT_NEAR(line.rect.minX(), 70, 1e-9);
    // From the centre (50, 50) the corner lies at (-50, -20). The quarter turn makes that (20,
    // -50), so it lands at (70, 0), and the root's bounds origin of 10 moves it to -10.
    EXPECT_NEAR(line.rect.minY(), 0 - 10, 1e-9);
    EXPECT_NEAR(line.rect.size.width, 0, 1e-9);
    EXPECT_NEAR(line.rect.size.height, 10, 1e-9) << "a line along x now runs down";
    EXPECT_EQ(line.lineWidth, 2);
    Image::registerNamed("logo.png", Size{57, 57});
    auto logo = make<ImageView>(Image::named("logo.png"));
    // An image view made from a picture takes the picture's size at the origin.
    EXPECT_EQ(logo->frame(), Rect(0, 0, 57, 57));
    EXPECT_FALSE(logo->isUserInteractionEnabled());
}

TEST_F(ViewTest, AHiddenKeyWindowIsNoKeyWindow)
{
    EXPECT_EQ(Screen::main().keyWindow(), mpWindow.get());
    mpWindow->setHidden(true);
    // The window is still alive and held by the fixture; hiding alone takes it out of both the key
    // role and the list.
    EXPECT_EQ(Screen::main().keyWindow(), nullptr);
    EXPECT_TRUE(Screen::main().windows().empty());
    EXPECT_EQ(Screen::main().tap({80, 80}), nullptr);
}

TEST_F(ViewTest, AnImageViewAnimatesOnlyWithPicturesToCycleThrough)
{
    auto light = make<ImageView>(Rect(0, 0, 20, 20));
    light->startAnimating();
    EXPECT_FALSE(light->isAnimating()) << "nothing to show";
    Image::registerNamed("on.png", Size{20, 20});
    // A null picture is kept in the list and counted, and one real picture beside it is enough to
    // animate.
    light->setAnimationImages({Image::named("on.png"), nullptr});
    light->setAnimationDuration(1.5);
    light->startAnimating();
    EXPECT_TRUE(light->isAnimating());
    EXPECT_EQ(light->animationImages().size(), 2u);
    EXPECT_EQ(light->animationDuration(), 1.5);
    light->setAnimationImages({});
    EXPECT_FALSE(light->isAnimating()) << "taking the pictures away stops it";
    light->setAnimationImages({Image::named("on.png")});
    light->startAnimating();
    // An explicit stop, with the pictures still in place, as opposed to the stop by emptying the
    // list above.
    light->stopAnimating();
    EXPECT_FALSE(light->isAnimating());
}

} // namespace
} // namespace uik
