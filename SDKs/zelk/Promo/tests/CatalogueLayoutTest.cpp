// The catalogue's bars and layout on the headless views: the phone's top bar and category bar
// frame the page and act on touches at their coordinates, the title follows the language, the
// tablet's floating back button, and rotation (phones upright only; the page hears of it first).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PromoFixture.h"
#include "fnd/Device.h"
#include "uik/Window.h"
#include "zelkpromo/Catalogue.h"
#include "zelkpromo/CatalogueNavBar.h"
#include "zelkpromo/LaunchLinks.h"

namespace {

using promoTest::StartedCore;

// Compares exactly, without a tolerance, so expected frames must be the very numbers the layout
// computes, such as 10.5.
bool SameRect(const uik::Rect& a, const uik::Rect& b)
{
    return a.origin.x == b.origin.x && a.origin.y == b.origin.y && a.size.width == b.size.width &&
           a.size.height == b.size.height;
}

std::string Describe(const uik::Rect& r)
{
    return "(" + std::to_string(r.origin.x) + ", " + std::to_string(r.origin.y) + ", " +
           std::to_string(r.size.width) + ", " + std::to_string(r.size.height) + ")";
}

// A macro and not a function, so that a failure is reported at the line of the test and #view
// prints the expression as written there. Describe adds the actual frame to the message.
#define EXPECT_FRAME(view, x, y, w, h)                                                                       \
    EXPECT_TRUE(SameRect((view).frame(), uik::Rect(x, y, w, h)))                                             \
        << #view << " is " << Describe((view).frame())

// Starts a core with a connection, string files for both device kinds and a fixed set of pictures.
// The tests build their own catalogues through make, after this setup is complete, and can change
// the connection or the pictures first.
class CatalogueLayoutTest : public testing::Test {
protected:
    CatalogueLayoutTest()
    {
        mCore.mCore.mFolder.WriteFile("bundle/dmgconfig_iphone.json", R"({"StringsFile":"dmgstrings.json"})");
        mCore.mCore.mFolder.WriteFile("bundle/dmgconfig_ipad.json", R"({"StringsFile":"dmgstrings.json"})");
        mCore.mCore.mFolder.WriteFile(
            "bundle/dmgstrings.json",
            R"({"strings":[{"en":[{"MoreStr":"More","GamesStr":"Games","AlertButStr":"OK","CatYouStr":"You",)"
            R"("CatNewStr":"New","CatHotstr":"Hot","CatAllStr":"All","CatSoonStr":"Soon"}]}]})");
        mCore.mCore.engine().reachability().setConnectionType('W');
        // Named pictures are shared by the whole process, so they are cleared here and again in
        // the destructor; otherwise one test's pictures would change the layout in the next.
        uik::Image::clearNamed();
        uik::Image::registerNamed("topbar.png", {320, 44});
        // The expected frames below follow from these sizes. The "you" and "hot" cells get
        // pictures and the others get none, which lets one test check both kinds of cell.
        uik::Image::registerNamed("back_lo.png", {32, 32});
        uik::Image::registerNamed("vylogo_dmg.png", {38, 20});
        uik::Image::registerNamed("you_lo.png", {30, 30});
        uik::Image::registerNamed("you_hi.png", {30, 30});
        uik::Image::registerNamed("hot_lo.png", {24, 28});
        uik::Image::registerNamed("hot_hi.png", {24, 28});
    }
    ~CatalogueLayoutTest() override { uik::Image::clearNamed(); }

    std::unique_ptr<zelk::Catalogue> make(bool tablet)
    {
        // The setup holds pointers to the core and the links, so the catalogue must not outlive
        // the fixture. The tests keep it in a local, which is gone before the members are.
        return std::make_unique<zelk::Catalogue>(
            zelk::CatalogueSetup{&mCore.mCore.sdk(), &mLinks, nullptr, tablet, "US"});
    }

    StartedCore mCore;
    fnd::Application mApplication;
    // Must stay declared after mCore and mApplication: members are built in order of declaration,
    // and this one uses both.
    zelk::LaunchLinks mLinks{mCore.mCore.sdk(), nullptr, mApplication,
                             zelk::LinkPolicy::fromBundle(*mCore.mCore.sdk().setup().bundle)};
};

} // namespace

TEST_F(CatalogueLayoutTest, ThePhoneBarsFrameThePageAndTheirTouchesActAsButtons)
{
    auto catalogue = make(false);
    const int id = catalogue->showMoreGames("menu");
    ASSERT_TRUE(catalogue->navBar());
    ASSERT_TRUE(catalogue->categoryBar());
    EXPECT_FALSE(catalogue->tabletBackButton());
    zelk::CatalogueNavBar& nav = *catalogue->navBar();
    EXPECT_FRAME(nav, 0, 0, 320, 44);
    EXPECT_FRAME(nav.backButton(), 5, 6, 32, 32);
    // The page starts at 45, one point below the 44-point top bar. Its height is 480 - 44 - 50 - 2
    // = 384, so it ends at 429, one point above the category bar at 430.
    EXPECT_FRAME(*catalogue->webView(), 0, 45, 320, 480 - 44 - 50 - 2);
    zelk::CatalogueCategoryBar& bar = *catalogue->categoryBar();
    EXPECT_FRAME(bar, 0, 430, 320, 50);
    // The current cell shows its selected picture centred 2 points low; a cell without pictures
    // fills itself less 2 points; titles sit under the pictures.
    EXPECT_EQ(bar.cellPicture(0).image()->name(), "you_hi.png");
    // Five cells share 320 points, 64 each, so a 30-point picture starts at (64 - 30) / 2 = 17.
    // Vertically the 45-point area starting at 1 has its middle at 23.5, and 23.5 - 15 + 2 = 10.5.
    EXPECT_FRAME(bar.cellPicture(0), 17, 10.5, 30, 30);
    EXPECT_EQ(bar.cellPicture(2).image()->name(), "hot_lo.png");
    EXPECT_FALSE(bar.cellPicture(1).image());
    // The second cell starts at 64; one point is left free on each side, giving x = 65 and a width
    // of 62.
    EXPECT_FRAME(bar.cellPicture(1), 65, 1, 62, 45);
    EXPECT_EQ(bar.cellTitle(2).text(), "Hot");
    EXPECT_FRAME(bar.cellTitle(2), 128, 22, 64, 26);

    // A tap on the third cell selects "hot" and reloads the page for it.
    catalogue->window()->tap({150, 455});
    // The touch at x = 150 falls between 128 and 192, the third cell, and y = 455 lies inside the
    // bar's 430 to 480.
    EXPECT_EQ(catalogue->category(), "hot");
    EXPECT_EQ(bar.selected(), 2);
    EXPECT_EQ(bar.cellPicture(2).image()->name(), "hot_hi.png");
    EXPECT_EQ(bar.cellPicture(0).image()->name(), "you_lo.png");
    EXPECT_EQ(mCore.mCore.sdk().telemetry().lastEventType(), zelk::K_TELEMETRY_CATALOGUE_CATEGORY);
    EXPECT_NE(catalogue->webView()->url().find("&cat=hot"), std::string::npos);
    EXPECT_FRAME(*catalogue->webView(), 0, 45, 320, 384);

    // The top bar's back button closes the catalogue on the next turn: event 33 with the id.
    mCore.events.clear();
    // The point (20, 20) is inside the back button, which spans 5 to 37 across and 6 to 38 down.
    catalogue->window()->tap({20, 20});
    EXPECT_TRUE(catalogue->isShowing()) << "the button's touch ends before its window goes";
    // Closing is deferred to the loop, so the loop has to run before the window is gone and the
    // event arrives.
    mCore.mCore.mLoop.advance(0.01);
    EXPECT_FALSE(catalogue->isShowing());
    ASSERT_EQ(mCore.events.size(), 1u);
    EXPECT_EQ(mCore.events[0].event, zelk::K_EVENT_CATALOGUE_CLOSED);
    EXPECT_EQ(mCore.events[0].requestId, id);
}

TEST_F(CatalogueLayoutTest, TheTitleStandsAroundTheLogoByLanguage)
{
    struct Case {
        const char* language;
        std::string first;
        bool second;
        double secondShift;
    };
    // In English and German the logo stands between two labels; in the other three languages both
    // words sit in the first label, with a trailing space, and there is no second label.
    for (const Case& c : {Case{"en", "More", true, 0}, Case{"fr", "More Games ", false, 0},
                          Case{"it", "More Games ", false, 0}, Case{"es", "More Games ", false, 0},
                          Case{"de", "More", true, -5}}) {
        // The bar is built directly, without a catalogue, so the language can change from case to
        // case.
        zelk::CatalogueNavBar bar(320, c.language, "More", "Games", nullptr);
        EXPECT_EQ(bar.firstLabel().text(), c.first) << c.language;
        EXPECT_EQ(bar.firstLabel().frame().origin.y, 14);
        // The logo's 38 by 20 is the size of its registered picture, and y = 12 centres it in the
        // 44-point bar: (44 - 20) / 2.
        EXPECT_FRAME(bar.logo(), bar.firstLabel().frame().maxX() + 4, 12, 38, 20);
        // An assertion that stops the test, because the lines after it dereference the second
        // label.
        ASSERT_EQ(bar.secondLabel() != nullptr, c.second) << c.language;
        if (c.second) {
            EXPECT_EQ(bar.secondLabel()->text(), "Games");
            // The usual gap after the logo is 4 points. In German the shift of -5 puts the label
            // one point to the left of the logo's right edge.
            EXPECT_DOUBLE_EQ(bar.secondLabel()->frame().origin.x,
                             bar.logo().frame().maxX() + 4 + c.secondShift)
                << c.language;
        }
        // The group without the German shift is centred on the bar.
        const double right =
            c.second ? bar.secondLabel()->frame().maxX() - c.secondShift : bar.logo().frame().maxX();
        // Equal margins mean that the left edge equals 320 minus the right edge: a group ending at
        // 220 must start at 100. For German the 5 points are added back to the right edge first.
        EXPECT_DOUBLE_EQ(bar.firstLabel().frame().origin.x, 320 - right) << c.language;
    }
}

TEST_F(CatalogueLayoutTest, WithoutAConnectionThePhonePageTakesTheCategoryBarsPlace)
{
    mCore.mCore.engine().reachability().setConnectionType('N');
    auto catalogue = make(false);
    catalogue->showMoreGames("menu");
    EXPECT_TRUE(catalogue->navBar());
    EXPECT_FALSE(catalogue->categoryBar());
    // The page gains exactly the 50 points of the missing bar, 384 + 50 = 434, and ends at 479.
    EXPECT_FRAME(*catalogue->webView(), 0, 45, 320, 434);
}

TEST_F(CatalogueLayoutTest, APhoneTurnsUprightOnlyAndThePageHearsOfItFirst)
{
    auto catalogue = make(false);
    EXPECT_FALSE(catalogue->rotateTo(2)) << "nothing open";
    catalogue->showMoreGames("menu");
    EXPECT_FALSE(catalogue->rotateTo(3));
    EXPECT_FALSE(catalogue->rotateTo(4));
    // A refused turn must not reach the page either: no script has run after orientations 3 and 4.
    EXPECT_TRUE(catalogue->webView()->evaluatedScripts().empty());
    EXPECT_TRUE(catalogue->rotateTo(2));
    EXPECT_EQ(catalogue->orientation(), 2);
    ASSERT_FALSE(catalogue->webView()->evaluatedScripts().empty());
    EXPECT_EQ(catalogue->webView()->evaluatedScripts().back(),
              "window.__defineGetter__('orientation',function(){return 180;});window.onorientationchange();");
    // Upside down the screen keeps its size, so the page and the bar keep the frames they had
    // upright.
    EXPECT_FRAME(*catalogue->webView(), 0, 45, 320, 384);
    EXPECT_FRAME(*catalogue->categoryBar(), 0, 430, 320, 50);
}

TEST_F(CatalogueLayoutTest, ATabletFillsTheScreenTurnsEveryWayAndFloatsItsBackButton)
{
    auto plain = make(true);
    plain->showMoreGames("menu");
    EXPECT_FALSE(plain->tabletBackButton()) << "no picture, no button";
    // The first catalogue is closed before the button's pictures are registered, so the second one
    // starts on its own with the pictures in place.
    plain->exitMoreGames();

    uik::Image::registerNamed("back_lo_ipad.png", {60, 30});
    uik::Image::registerNamed("back_hi_ipad.png", {60, 30});
    auto catalogue = make(true);
    const int id = catalogue->showMoreGames("menu");
    EXPECT_FALSE(catalogue->navBar());
    EXPECT_FALSE(catalogue->categoryBar());
    ASSERT_TRUE(catalogue->tabletBackButton());
    EXPECT_FRAME(*catalogue->tabletBackButton(), 5, 30, 60, 30);
    // With no bars on a tablet, the page takes the whole screen and the button lies over it.
    EXPECT_FRAME(*catalogue->webView(), 0, 0, 320, 480);

    struct Case {
        int orientation;
        const char* angle;
        double width, height;
    };
    // Orientations 3 and 4 swap width and height and give the page 90 and -90 degrees; returning
    // to 1 restores 320 by 480. Orientation 2, with its 180 degrees, is covered by the phone's
    // test.
    for (const Case& c : {Case{3, "90", 480, 320}, Case{4, "-90", 480, 320}, Case{1, "0", 320, 480}}) {
        ASSERT_TRUE(catalogue->rotateTo(c.orientation));
        EXPECT_EQ(catalogue->webView()->evaluatedScripts().back(),
                  std::string("window.__defineGetter__('orientation',function(){return ") + c.angle +
                      ";});window.onorientationchange();");
        EXPECT_FRAME(*catalogue->webView(), 0, 0, c.width, c.height);
    }
    // The loop ended upright, so the screen is turned sideways once more to check that the button
    // still works after a turn.
    ASSERT_TRUE(catalogue->rotateTo(3));
    // The back button floats over the page and closes the catalogue.
    mCore.events.clear();
    // The point (20, 40) is inside the button's frame of 5 to 65 across and 30 to 60 down.
    catalogue->window()->tap({20, 40});
    mCore.mCore.mLoop.advance(0.01);
    EXPECT_FALSE(catalogue->isShowing());
    ASSERT_EQ(mCore.events.size(), 1u);
    EXPECT_EQ(mCore.events[0].requestId, id);
}
