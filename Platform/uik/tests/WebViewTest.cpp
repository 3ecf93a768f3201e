#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UikFixture.h"
#include "uik/AlertView.h"
#include "uik/WebView.h"

namespace uik {
namespace {

// Refuses taps on any address but "https://" ones; records what it was told.
class Navigator : public WebViewDelegate {
public:
    std::vector<std::string> seen;
    bool shouldStartLoad(WebView&, const std::string& url, NavigationType type) override
    {
        seen.push_back((type == NavigationType::LinkClicked ? "tap " : "load ") + url);
        return type != NavigationType::LinkClicked || url.rfind("https://", 0) == 0;
    }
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
    mpWeb->finishLoad();
    EXPECT_FALSE(mpWeb->simulateLinkTap("javascript:x()"));
    EXPECT_EQ(mpWeb->url(), "file:///bundle/") << "a refused tap leaves the page";
    EXPECT_FALSE(mpWeb->isLoading());
    EXPECT_TRUE(mpWeb->simulateLinkTap("https://example.test/a"));
    EXPECT_TRUE(mpWeb->isLoading());
    mpWeb->failLoad("offline");
    mpWeb->failLoad("twice"); // no load in progress: nothing
    EXPECT_EQ(mpNavigator->seen,
              (std::vector<std::string>{"load file:///bundle/", "start file:///bundle/", "finish",
                                        "tap javascript:x()", "tap https://example.test/a",
                                        "start https://example.test/a", "fail offline"}));
    EXPECT_TRUE(mpWeb->html().empty()) << "nothing is fetched";
    mpWeb->loadHTMLString("<p>", "");
    EXPECT_EQ(mpWeb->url(), "about:blank");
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
    mpWeb->loadHTMLString("<script>document.title='ran'</script><title>t</title>");
    mpWeb->setScriptAnswer("document.documentElement.outerHTML", "<html>scripted</html>");
    EXPECT_EQ(mpWeb->evaluateJS("document.documentElement.outerHTML"), "<html>scripted</html>");
    EXPECT_EQ(mpWeb->evaluateJS("document.title"), "") << "no engine: nothing set the title";
    EXPECT_EQ(mpWeb->evaluatedScripts(),
              (std::vector<std::string>{"document.documentElement.outerHTML", "document.title"}));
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
    std::weak_ptr<AlertView> gone;
    {
        auto alert = std::make_shared<AlertView>("Title", "Message", listener, "Cancel",
                                                 std::vector<std::string>{"Yes", "Later"});
        EXPECT_EQ(alert->numberOfButtons(), 3);
        EXPECT_EQ(alert->cancelButtonIndex(), 0);
        EXPECT_EQ(alert->buttonTitle(1), "Yes");
        EXPECT_FALSE(alert->press(1)) << "not shown yet";
        alert->show();
        gone = alert;
    }
    ASSERT_EQ(AlertRegistry::shared().shown().size(), 1u) << "the registry holds a shown alert";
    EXPECT_FALSE(AlertRegistry::shared().pressButton("No"));
    EXPECT_TRUE(AlertRegistry::shared().pressButton("Yes"));
    EXPECT_EQ(listener->seen, (std::vector<std::string>{"clicked 1", "dismissed 1"}));
    EXPECT_TRUE(AlertRegistry::shared().shown().empty());
    EXPECT_TRUE(gone.expired());

    auto plain =
        std::make_shared<AlertView>("T", "M", listener, std::nullopt, std::vector<std::string>{"OK"});
    EXPECT_EQ(plain->cancelButtonIndex(), -1);
    plain->show();
    plain->show(); // once only
    EXPECT_EQ(AlertRegistry::shared().shown().size(), 1u);
    plain->dismissWithClickedButtonIndex(0);
    EXPECT_EQ(listener->seen.back(), "dismissed 0");
    EXPECT_EQ(listener->seen.size(), 3u) << "dismissal from code is no click";
    EXPECT_FALSE(plain->press(0));
}

} // namespace
} // namespace uik
