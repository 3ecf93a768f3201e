/*
 * Tests the web view as a text display without a browser engine, and the alert view with its
 * registry. Loads move only when the test says so: a load asks the delegate, reports its start,
 * and stays in progress until the test finishes or fails it. Pages given as HTML are laid out as
 * pieces of text, which the tests compare with the drawn commands and use to aim their taps at
 * links. Pages given by address stay blank. The delegates log what they are told, so the order of
 * calls can be compared as a list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UikFixture.h"
#include "uik/AlertView.h"
#include "uik/TextMetrics.h"
#include "uik/WebView.h"
#include "uik/Window.h"

namespace uik {
namespace {

// Refuses taps on any address but "https://" ones; records what it was told.
class Navigator : public WebViewDelegate {
public:
    std::vector<std::string> seen;
    bool shouldStartLoad(WebView&, const std::string& url, NavigationType type) override
    {
        // Kinds of navigation other than a link tap are all logged as "load".
        seen.push_back((type == NavigationType::LinkClicked ? "tap " : "load ") + url);
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test. Loads from code pass whatever their address.
        return type != NavigationType::LinkClicked || url.rfind("https://", 0) == 0;
    }
    // The view has already taken the new address at this point, so the log shows where the load is
    // going.
    void didStartLoad(WebView& view) override { seen.push_back("start " + view.url()); }
    void didFinishLoad(WebView&) override { seen.push_back("finish"); }
    void didFailLoad(WebView&, const std::string& error) override { seen.push_back("fail " + error); }
};

class WebViewTest : public testing::UikTest {
protected:
    std::shared_ptr<Navigator> mpNavigator = std::make_shared<Navigator>();
    std::shared_ptr<WebView> mpWeb = make<WebView>(Rect(0, 0, 320, 400));
};

TEST_F(WebViewTest, TheDelegateSeesALinkTapAndCanRefuseIt)
{
    mpWeb->setDelegate(mpNavigator);
    EXPECT_TRUE(mpWeb->loadHTMLString("<a href='javascript:x()'>x</a>", "file:///bundle/"));
    // Ends the load by hand; without it the view would still be loading when the refused tap is
    // checked below.
    mpWeb->finishLoad();
    EXPECT_FALSE(mpWeb->simulateLinkTap("javascript:x()"));
    EXPECT_EQ(mpWeb->url(), "file:///bundle/") << "a refused tap leaves the page";
    EXPECT_FALSE(mpWeb->isLoading());
    EXPECT_TRUE(mpWeb->simulateLinkTap("https://example.test/a"));
    EXPECT_TRUE(mpWeb->isLoading());
    // Ends the load that the accepted tap began. The delegate hears of it once, as the next call
    // finds nothing left to fail.
    mpWeb->failLoad("offline");
    mpWeb->failLoad("twice"); // no load in progress: nothing
    EXPECT_EQ(mpNavigator->seen,
              (std::vector<std::string>{"load file:///bundle/", "start file:///bundle/", "finish",
                                        "tap javascript:x()", "tap https://example.test/a",
                                        "start https://example.test/a", "fail offline"}));
    EXPECT_TRUE(mpWeb->html().empty()) << "nothing is fetched";
    mpWeb->loadHTMLString("<p>", "");
    EXPECT_EQ(mpWeb->url(), "about:blank");
    // The index the next log entry will get, so the check below reads the first thing the reload
    // reports.
    const size_t asked = mpNavigator->seen.size();
    mpWeb->reload();
    EXPECT_EQ(mpNavigator->seen[asked], "load about:blank") << "a reload asks the delegate again";
    EXPECT_EQ(mpWeb->html(), "<p>");
    WebView fresh;
    fresh.reload(); // nothing loaded yet: nothing happens
    EXPECT_FALSE(fresh.isLoading());
}

TEST_F(WebViewTest, ScriptsGetTheirScriptedAnswerAndNoneRuns)
{
    // The page has a title and a script that would change it, so either "t" or "ran" would show up
    // below if the page were really interpreted.
    mpWeb->loadHTMLString("<script>document.title='ran'</script><title>t</title>");
    mpWeb->setScriptAnswer("document.documentElement.outerHTML", "<html>scripted</html>");
    EXPECT_EQ(mpWeb->evaluateJS("document.documentElement.outerHTML"), "<html>scripted</html>");
    EXPECT_EQ(mpWeb->evaluateJS("document.title"), "") << "no engine: nothing set the title";
    // A script without a prepared answer is recorded as well, in the order of asking.
    EXPECT_EQ(mpWeb->evaluatedScripts(),
              (std::vector<std::string>{"document.documentElement.outerHTML", "document.title"}));
}

// Draws the view with its subviews into a fresh recorder and keeps the commands of one kind, in
// drawing order.
std::vector<DrawCommand> Drawn(const View& view, DrawCommand::Kind kind)
{
    DrawRecorder recorder;
    view.drawHierarchy(recorder);
    std::vector<DrawCommand> found;
    for (const DrawCommand& command : recorder.commands())
        if (command.kind == kind)
            found.push_back(command);
    return found;
}

TEST_F(WebViewTest, DrawsTheTextWithItsLinksInTheLinkColourAndUnderlined)
{
    const Color white = Color::white(), blue{0.5, 0.7, 1.0, 1.0};
    mpWeb->setTextColor(white);
    mpWeb->setLinkColor(blue);
    mpWeb->setFontSize(12.0);
    mpWeb->loadHTMLString("<p>Read the <a href='doc://terms'>terms &amp; rules</a> now</p>");
    const std::vector<DrawCommand> texts = Drawn(*mpWeb, DrawCommand::Kind::Text);
    // The text is cut where the link begins and ends. The spaces next to the link stay with the
    // plain pieces, and the entity is decoded before the text is measured.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "Read the ");
    EXPECT_EQ(texts[1].text, "terms & rules");
    EXPECT_EQ(texts[2].text, " now");
    EXPECT_EQ(texts[0].color, white);
    EXPECT_EQ(texts[1].color, blue);
    EXPECT_EQ(texts[2].color, white);
    // One line from the top left, each piece where the line's text before it ends.
    EXPECT_DOUBLE_EQ(texts[0].rect.minX(), 0.0);
    EXPECT_DOUBLE_EQ(texts[1].rect.minX(), TextMetrics::sizeOfLine("Read the ", 12.0).width);
    EXPECT_DOUBLE_EQ(texts[2].rect.minX(), TextMetrics::sizeOfLine("Read the terms & rules", 12.0).width);
    for (const DrawCommand& text : texts) {
        EXPECT_DOUBLE_EQ(text.rect.minY(), 0.0);
        EXPECT_DOUBLE_EQ(text.fontSize, 12.0);
    }
    const std::vector<DrawCommand> lines = Drawn(*mpWeb, DrawCommand::Kind::Line);
    ASSERT_EQ(lines.size(), 1u) << "only the link is underlined";
    EXPECT_EQ(lines[0].color, blue);
    // The underline spans exactly the link's text, and the checks below place it between the top
    // and bottom of that text's box.
    EXPECT_NEAR(lines[0].rect.minX(), texts[1].rect.minX(), 1e-9);
    EXPECT_NEAR(lines[0].rect.size.width, texts[1].rect.size.width, 1e-9);
    EXPECT_GT(lines[0].rect.minY(), texts[1].rect.minY());
    EXPECT_LT(lines[0].rect.minY(), texts[1].rect.maxY());
}

// A page's margin: the text wraps between the margins, and each line's last piece is drawn up to
// the bounds' edge (its glyphs, hinted at a small pixel size, may run past the measured width),
// the pieces before it in their measured place.
TEST_F(WebViewTest, APageMarginWrapsTheTextBetweenItsMarginsAndALineIsCutOnlyAtTheBounds)
{
    auto web = make<WebView>(Rect(0, 0, 120, 400));
    // Leaves the text the range from 8 to 120 - 8 = 112.
    web->setPageMargin(8.0);
    web->loadHTMLString("one two three <a href=x>four</a> five six seven eight nine ten eleven twelve");
    const std::vector<WebView::TextPiece> pieces = web->textLayout();
    ASSERT_GT(pieces.size(), 2u);
    EXPECT_DOUBLE_EQ(pieces[0].rect.minX(), 8.0);
    for (const WebView::TextPiece& piece : pieces) {
        EXPECT_GE(piece.rect.minX(), 8.0 - 1e-9) << piece.text;
        EXPECT_LE(piece.rect.maxX(), 112.0 + 1e-9) << piece.text;
    }
    const std::vector<DrawCommand> texts = Drawn(*web, DrawCommand::Kind::Text);
    ASSERT_EQ(texts.size(), pieces.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        // A piece ends its line if none follows or if the next one has a different top.
        const bool last = i + 1 == texts.size() || pieces[i + 1].rect.minY() != pieces[i].rect.minY();
        // The drawn box of a line's last piece reaches to 120, the bounds' edge, and not to 112,
        // while the layout pieces above stay inside the margin.
        EXPECT_DOUBLE_EQ(texts[i].rect.maxX(), last ? 120.0 : pieces[i].rect.maxX()) << texts[i].text;
    }
}

TEST_F(WebViewTest, TheTextWrapsInTheWidthAndIsCutAtTheHeight)
{
    // The test sets no font size, so 14 has to be the view's own default for the heights to match.
    const double line = TextMetrics::lineHeight(14.0);
    // Room for two and a half lines, of which only two may show. The frame starts at (10, 20), but
    // the pieces are measured from the view's own corner.
    auto web = make<WebView>(Rect(10, 20, 120, 2.5 * line));
    web->loadHTMLString("one two three <a href=x>four five six seven</a> eight nine ten eleven twelve");
    const std::vector<WebView::TextPiece> pieces = web->textLayout();
    ASSERT_FALSE(pieces.empty());
    std::string shown;
    double lastY = 0.0;
    int links = 0;
    for (const WebView::TextPiece& piece : pieces) {
        EXPECT_GE(piece.rect.minX(), 0.0);
        EXPECT_LE(piece.rect.maxX(), 120.0 + 1e-9) << piece.text;
        EXPECT_LE(piece.rect.maxY(), 2.5 * line + 1e-9) << piece.text << ": only whole lines that fit";
        // A larger top means a new line, marked with a bar. The first line sits at 0, the starting
        // value, and so gets none.
        if (piece.rect.minY() > lastY)
            shown += "|";
        lastY = piece.rect.minY();
        shown += piece.text;
        // A link broken across lines gives one piece per line, each with the address, so the count
        // may exceed one.
        if (!piece.link.empty()) {
            ++links;
            EXPECT_NE(std::string("four five six seven").find(piece.text), std::string::npos) << piece.text;
        }
    }
    EXPECT_GT(links, 0);
    // The words wrapped as a label wraps them, two lines shown.
    const std::vector<std::string> wrapped =
        TextMetrics::linesInBox("one two three four five six seven eight nine ten eleven twelve", 14.0,
                                Size{120, 2.5 * line}, LineBreakMode::WordWrap);
    ASSERT_EQ(wrapped.size(), 2u);
    // The link's tags must not affect the wrapping: joined up, the pieces read like the plain text
    // wrapped by the label code.
    EXPECT_EQ(shown, wrapped[0] + "|" + wrapped[1]);
}

TEST_F(WebViewTest, ALinkIsFoundWhereItsTextIsDrawn)
{
    mpWeb->loadHTMLString("a <a href='doc://one'>first</a><br><a href='doc://two'>second</a> b");
    const std::vector<WebView::TextPiece> pieces = mpWeb->textLayout();
    // "a ", "first", "second" and " b": the break starts a new line but makes no piece of its own.
    ASSERT_EQ(pieces.size(), 4u);
    const auto middle = [](const Rect& rect) { return Point{rect.midX(), rect.midY()}; };
    EXPECT_EQ(mpWeb->linkAt(middle(pieces[1].rect)), "doc://one");
    EXPECT_EQ(mpWeb->linkAt(middle(pieces[2].rect)), "doc://two");
    EXPECT_EQ(mpWeb->linkAt(middle(pieces[0].rect)), "") << "plain text";
    EXPECT_EQ(mpWeb->linkAt(Point{300, 5}), "") << "past the line's end";
    EXPECT_EQ(mpWeb->linkAt(Point{5, 300}), "") << "below the text";
}

TEST_F(WebViewTest, ATapOnALinkAsksTheDelegateAndATapElsewhereIsNotTaken)
{
    auto window = make<Window>(Screen::main().bounds());
    // The view lies at the window's origin, so points taken from its layout can be used as window
    // points unchanged.
    window->addSubview(mpWeb);
    window->makeKeyAndVisible();
    mpWeb->setDelegate(mpNavigator);
    mpWeb->loadHTMLString("Tap <a href='https://example.test/t'>here</a> or <a href='doc://x'>there</a>");
    mpWeb->finishLoad();
    const std::vector<WebView::TextPiece> pieces = mpWeb->textLayout();
    ASSERT_EQ(pieces.size(), 4u);
    const auto middle = [](const Rect& rect) { return Point{rect.midX(), rect.midY()}; };

    EXPECT_EQ(window->tap(middle(pieces[0].rect)), nullptr) << "plain text takes no touch";
    // Down on one link, up on another: no tap.
    window->touchDown(middle(pieces[1].rect));
    // The log compared further down has no entry for this pair of touches, so the delegate was not
    // even asked.
    window->touchUp(middle(pieces[3].rect));
    // The view counts as having taken the tap even though its delegate goes on to refuse the
    // navigation.
    EXPECT_EQ(window->tap(middle(pieces[3].rect)), mpWeb.get());
    EXPECT_EQ(mpWeb->url(), "about:blank") << "the delegate refused the tap";
    EXPECT_EQ(window->tap(middle(pieces[1].rect)), mpWeb.get());
    EXPECT_EQ(mpNavigator->seen,
              (std::vector<std::string>{"load about:blank", "start about:blank", "finish", "tap doc://x",
                                        "tap https://example.test/t", "start https://example.test/t"}));
    EXPECT_TRUE(Drawn(*mpWeb, DrawCommand::Kind::Text).empty()) << "an address shows nothing";
}

TEST_F(WebViewTest, APageFromAnAddressDrawsNothing)
{
    mpWeb->loadHTMLString("shown");
    EXPECT_EQ(Drawn(*mpWeb, DrawCommand::Kind::Text).size(), 1u);
    // Replaces the page shown before; its text must not linger while the new address loads.
    mpWeb->loadRequest("https://example.test/");
    EXPECT_TRUE(Drawn(*mpWeb, DrawCommand::Kind::Text).empty());
}

// Records presses as "clicked i" and "dismissed i".
class AlertListener : public AlertViewDelegate {
public:
    std::vector<std::string> seen;
    void clickedButtonAtIndex(AlertView&, int index) override
    {
        seen.push_back("clicked " + std::to_string(index));
    }
    void didDismissWithButtonIndex(AlertView&, int index) override
    {
        seen.push_back("dismissed " + std::to_string(index));
    }
};

TEST_F(WebViewTest, AnAlertButtonPressReachesItsDelegate)
{
    auto listener = std::make_shared<AlertListener>();
    // Shows when the alert is destroyed without keeping it alive.
    std::weak_ptr<AlertView> gone;
    {
        // The cancel button takes index 0 and the others follow in order, so "Yes" is 1 and
        // "Later" is 2.
        auto alert = std::make_shared<AlertView>("Title", "Message", listener, "Cancel",
                                                 std::vector<std::string>{"Yes", "Later"});
        EXPECT_EQ(alert->numberOfButtons(), 3);
        EXPECT_EQ(alert->cancelButtonIndex(), 0);
        EXPECT_EQ(alert->buttonTitle(1), "Yes");
        EXPECT_FALSE(alert->press(1)) << "not shown yet";
        alert->show();
        // The local pointer ends with this block, and from then on the registry alone holds the
        // alert.
        gone = alert;
    }
    ASSERT_EQ(AlertRegistry::shared().shown().size(), 1u) << "the registry holds a shown alert";
    // No button has this title, so nothing is pressed and the alert stays up for the next line.
    EXPECT_FALSE(AlertRegistry::shared().pressButton("No"));
    EXPECT_TRUE(AlertRegistry::shared().pressButton("Yes"));
    // The click is reported before the dismissal, both with the same index.
    EXPECT_EQ(listener->seen, (std::vector<std::string>{"clicked 1", "dismissed 1"}));
    EXPECT_TRUE(AlertRegistry::shared().shown().empty());
    EXPECT_TRUE(gone.expired());

    auto plain =
        std::make_shared<AlertView>("T", "M", listener, std::nullopt, std::vector<std::string>{"OK"});
    // Without a cancel title there is no such button: the index is -1, and "OK" moves up to 0.
    EXPECT_EQ(plain->cancelButtonIndex(), -1);
    plain->show();
    plain->show(); // once only
    EXPECT_EQ(AlertRegistry::shared().shown().size(), 1u);
    plain->dismissWithClickedButtonIndex(0);
    EXPECT_EQ(listener->seen.back(), "dismissed 0");
    // Two entries from the first alert and one from this one.
    EXPECT_EQ(listener->seen.size(), 3u) << "dismissal from code is no click";
    // Once dismissed, an alert refuses presses just as it did before it was shown.
    EXPECT_FALSE(plain->press(0));
}

} // namespace
} // namespace uik
