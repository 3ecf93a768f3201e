// A finger drags a scroll view's content: a form taller than its scroll view brings its lower
// button into reach and the button then takes a tap; a touch that hardly moves, a view with
// nothing out of sight, one with scrolling off and a touch that begins on a control scroll
// nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UikFixture.h"
#include "uik/Button.h"
#include "uik/ScrollView.h"
#include "uik/Window.h"

namespace uik {
namespace {

class ScrollViewTest : public testing::UikTest {
public:
    // A window with a 200-point high scroll view at (20, 40) holding a 500-point high form whose
    // button lies at 400 to 440, out of sight until the form is scrolled up.
    void SetUp() override
    {
        UikTest::SetUp();
        mpWindow = make<Window>(Screen::main().bounds());
        mpScroll = make<ScrollView>(Rect(20, 40, 280, 200));
        mpScroll->setContentSize(Size{280, 500});
        mpForm = make<View>(Rect(0, 0, 280, 500));
        mpButton = make<Button>(Rect(20, 400, 200, 40));
        mpButton->addTarget(K_CONTROL_TOUCH_UP_INSIDE, [this](Control&, ControlEvent) { ++miTaps; });
        mpForm->addSubview(mpButton);
        mpScroll->addSubview(mpForm);
        mpWindow->addSubview(mpScroll);
        mpWindow->makeKeyAndVisible();
    }

    // A finger from one point of the window to another in steps of ten points.
    void drag(Point from, Point to)
    {
        mpWindow->touchDown(from);
        const int steps = 10;
        for (int i = 1; i <= steps; ++i)
            mpWindow->touchMove(
                Point{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
        mpWindow->touchUp(to);
    }

    std::shared_ptr<Window> mpWindow;
    std::shared_ptr<ScrollView> mpScroll;
    std::shared_ptr<View> mpForm;
    std::shared_ptr<Button> mpButton;
    int miTaps = 0;
};

TEST_F(ScrollViewTest, AFingerDragsTheContentUpAndTheButtonBroughtIntoSightTakesATap)
{
    // The button is below the scroll view: a tap where it will be reaches the scroll view only.
    EXPECT_NE(mpWindow->tap({140, 160}), mpButton.get());
    drag({150, 230}, {150, 40});
    EXPECT_DOUBLE_EQ(mpScroll->contentOffset().y, 190.0);
    EXPECT_FALSE(mpScroll->isDragging());
    // Past the end: the content springs back to its last 200 points.
    drag({150, 230}, {150, 40});
    EXPECT_DOUBLE_EQ(mpScroll->contentOffset().y, 300.0);
    // The button's 400 to 440 is now at 100 to 140 of what the scroll view shows: 140 to 180 of
    // the window.
    EXPECT_EQ(mpWindow->tap({140, 160}), mpButton.get());
    EXPECT_EQ(miTaps, 1);
    // And down past the top, back to the top.
    drag({150, 50}, {150, 235});
    drag({150, 50}, {150, 235});
    EXPECT_DOUBLE_EQ(mpScroll->contentOffset().y, 0.0);
}

TEST_F(ScrollViewTest, NoDragScrollsNothing)
{
    struct Case {
        const char* name;
        void (*prepare)(ScrollViewTest&);
        Point from, to;
    };
    const std::vector<Case> cases = {
        {"a touch that moves less than the slop", [](ScrollViewTest&) {}, {150, 220}, {150, 214}},
        {"nothing out of sight",
         [](ScrollViewTest& t) {
             t.mpScroll->setContentSize(Size{280, 200});
         },
         {150, 220},
         {150, 100}},
        {"scrolling off",
         [](ScrollViewTest& t) { t.mpScroll->setScrollEnabled(false); },
         {150, 220},
         {150, 100}},
        {"a touch that begins on a control",
         [](ScrollViewTest& t) { t.mpButton->setFrame(Rect(20, 150, 200, 40)); },
         {140, 200},
         {140, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.prepare(*this);
        drag(c.from, c.to);
        EXPECT_EQ(mpScroll->contentOffset().y, 0.0);
        EXPECT_FALSE(mpScroll->isDragging());
    }
    // The touch that began on the button dragged out of it: no tap either.
    EXPECT_EQ(miTaps, 0);
}

} // namespace
} // namespace uik
