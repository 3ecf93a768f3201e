/*
 * Drives an HTML document screen through taps, direct loads and its Done button, and checks what
 * the web view holds, what the application is asked to open and what is drawn. The fixture puts
 * the controller's view over an opener's view and shows a short terms page, so each test starts
 * from an open document. A tapped link never changes the page: it goes to the application when the
 * link policy allows it, and nowhere otherwise. The last test compares the recorded drawing with
 * exact coordinates, which rest on the picture sizes and frames set here.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "uik/DrawRecorder.h"
#include "zelkui/HTMLDocumentViewController.h"

using namespace zelk;
using uiTest::PopupFixture;

namespace {

constexpr const char* K_TERMS =
    "<h1>Terms of use</h1><p>See <a href=\"https://example.com/terms\">terms</a></p>";

class HTMLDocumentViewTest : public PopupFixture {
protected:
    HTMLDocumentViewTest()
    {
        uik::Image::registerNamed("global_top_header_bar.png", uik::Size{320, 44});
        uik::Image::registerNamed("html_done_button.png", uik::Size{60, 30});
        // The host is listed with a capital on purpose: the lower-case and all-capital links below
        // pass only if hosts are compared without regard to case.
        mDocument = std::make_shared<HTMLDocumentViewController>(mApplication, LinkPolicy({"Example.com"}));
        // As an opener does: the view over its content, placed, then the document.
        mOpener->addSubview(mDocument->view());
        mDocument->view()->setFrame(uik::Rect(0, 0, 320, 480));
        mDocument->displayHTML(K_TERMS);
    }

    // Declared before the controller that is given it, so it is destroyed after the controller.
    fnd::Application mApplication;
    uik::ViewRef mOpener = uik::make<uik::View>(uik::Rect(0, 0, 320, 480));
    std::shared_ptr<HTMLDocumentViewController> mDocument;
};

TEST_F(HTMLDocumentViewTest, TheDocumentShowsWithItsDoneButton)
{
    EXPECT_TRUE(mDocument->m_isVisible());
    EXPECT_EQ(mDocument->m_wbvWebView->html(), K_TERMS);
    EXPECT_EQ(mDocument->m_wbvWebView->url(), "about:blank") << "no base address";
    EXPECT_EQ(mDocument->m_wbvWebView->backgroundColor(), uik::Color::clear());
    EXPECT_EQ(mDocument->m_btnDone->currentTitle(), "Done");
}

TEST_F(HTMLDocumentViewTest, TappedLinksNeverLoadAndOnlyAllowedWebLinksLeave)
{
    struct Case {
        const char* link;
        bool recorded;
        const char* why;
    };
    const Case cases[] = {
        {"https://example.com/terms", true, "an allow-listed https link"},
        {"HTTPS://EXAMPLE.COM/privacy", true, "the scheme and host in capitals"},
        {"https://other.test/terms", false, "a host off the list"},
        {"http://example.com/terms", false, "plain http to a listed host"},
        {"javascript:alert(document.cookie)", false, "a script"},
        {"JavaScript:alert(1)", false, "a script in mixed case"},
        {"file:///etc/passwd", false, "a local file"},
        {"data:text/html;base64,PHNjcmlwdD4=", false, "inline data"},
        {"vypelmar://profile/myprofile", false, "the UI's own scheme is no web link"},
        {"not a link", false, "text that is no URL"},
    };
    for (const Case& c : cases) {
        // The opened links pile up over the loop, so each case compares with the count just before
        // its own tap.
        const size_t before = mApplication.openedURLs().size();
        EXPECT_FALSE(mDocument->m_wbvWebView->simulateLinkTap(c.link)) << c.why;
        EXPECT_EQ(mApplication.openedURLs().size(), before + (c.recorded ? 1 : 0)) << c.why;
        if (c.recorded) {
            // The link arrives as written: the capitals of the second case are kept.
            EXPECT_EQ(mApplication.openedURLs().back(), c.link) << c.why;
        }
        EXPECT_EQ(mDocument->m_wbvWebView->html(), K_TERMS) << "the document stays: " << c.why;
        EXPECT_EQ(mDocument->m_wbvWebView->url(), "about:blank") << c.why;
        EXPECT_TRUE(mDocument->m_isVisible()) << c.why;
        EXPECT_EQ(mDocument->view()->superview(), mOpener.get()) << c.why;
    }
}

TEST_F(HTMLDocumentViewTest, LoadsThatAreNotTapsGoAhead)
{
    // This host is not the listed one, yet the load succeeds, because the policy is applied to
    // taps and not to loads made by code.
    EXPECT_TRUE(mDocument->m_wbvWebView->loadRequest("https://cdn.example.com/frame.html"));
    EXPECT_EQ(mDocument->m_wbvWebView->url(), "https://cdn.example.com/frame.html");
    EXPECT_TRUE(mApplication.openedURLs().empty());
}

TEST_F(HTMLDocumentViewTest, DoneTakesTheViewAwayAndTheControllerStays)
{
    std::weak_ptr<HTMLDocumentViewController> weak = mDocument;
    mDocument->m_btnDone->simulateTap();
    EXPECT_FALSE(mDocument->m_isVisible());
    EXPECT_EQ(mDocument->view()->superview(), nullptr);
    EXPECT_TRUE(mOpener->subviews().empty());
    EXPECT_FALSE(weak.expired()) << "alive until its opener releases it";

    // The opener replaces the document: it shows again over the same content.
    mOpener->addSubview(mDocument->view());
    // Done left the flag false, so the opener sets it again as well as adding the view back.
    mDocument->setM_isVisible(true);
    mDocument->displayHTML("<p>Privacy</p>");
    EXPECT_EQ(mDocument->m_wbvWebView->html(), "<p>Privacy</p>");
    mDocument.reset();
    // The opener still holds the view here, so expiry shows that neither the view nor its button
    // keeps the controller alive.
    EXPECT_TRUE(weak.expired());
    // A tap on the Done button of a view whose controller is gone does nothing.
    auto done = std::dynamic_pointer_cast<uik::Button>(mOpener->subviews().front()->subviews()[1]);
    ASSERT_TRUE(done);
    done->simulateTap();
    EXPECT_EQ(mOpener->subviews().size(), 1u);
}

TEST_F(HTMLDocumentViewTest, GoldenLayoutFromTheDrawRecorder)
{
    // Moving the view down 20 points shifts everything drawn: the header covers 20 to 64, so the
    // text starts at 64, and the 30-point button sits at 20 + (44 - 30) / 2 = 27.
    mDocument->view()->setFrame(uik::Rect(0, 20, 320, 460));
    uik::DrawRecorder recorder;
    mOpener->drawHierarchy(recorder);
    std::vector<std::string> drawn;
    for (const uik::DrawCommand& command : recorder.commands())
        drawn.push_back(uiTest::Describe(command));
    const std::vector<std::string> golden = {
        "fill 0,20 320x460",
        "image 0,20 320x44 global_top_header_bar.png",
        "image 250,27 60x30 html_done_button.png",
        // "Done" at 14 pt, centred on the button.
        "text 261.586,33.3516 36.8281x17.2969 Done 14pt",
        // The document's text from the web view's top left, a line for each block, the link
        // underlined.
        "text 0,64 91.0156x17.2969 Terms of use 14pt",
        "text 0,81.2969 30.5625x17.2969 See  14pt",
        "text 30.5625,81.2969 40.7812x17.2969 terms 14pt",
        "line 30.5625,95.692 40.7812x0",
    };
    // Equality covers the order and number of commands too, so an extra or reordered drawing step
    // fails as well as a moved one.
    EXPECT_EQ(drawn, golden);
}

} // namespace
