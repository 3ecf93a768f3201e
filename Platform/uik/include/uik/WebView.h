#pragma once
// A web view with no engine: it loads an HTML text or an address, asks its delegate before every
// navigation (loads from code as "other", taps on links as "link clicked"), and reports the start,
// the end or the failure of a load. No script runs, ever: evaluateJS answers what a test scripted
// for exactly that script text (else an empty text) and records the script. Tests tap links and
// finish or fail loads. Nothing is fetched: an address is only remembered. The delegate is held
// weakly. Main thread only.
//
// An HTML text is drawn as its text (HtmlText.h) from the top of the bounds, wrapped in their
// width less the page margin on each side as a label wraps (TextMetrics) and cut at their height,
// in one font size; link text is in the link colour and underlined. With a margin, a line's
// glyphs may run a little past their measured width (hinted at a small pixel size) into the
// margin: they are cut only at the bounds. A tap that starts and ends on a link's text is a link tap,
// which the delegate decides like simulateLinkTap. A page loaded from an address draws nothing (in
// the program such a load fails at once: setAddressLoadsFail).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "uik/HtmlText.h"
#include "uik/View.h"

namespace uik {

class WebView;

enum class NavigationType { LinkClicked, FormSubmitted, BackForward, Reload, FormResubmitted, Other };

class WebViewDelegate {
public:
    virtual ~WebViewDelegate() = default;
    // False refuses the navigation: nothing loads and the page stays as it was.
    virtual bool shouldStartLoad(WebView&, const std::string& /*url*/, NavigationType) { return true; }
    virtual void didStartLoad(WebView&) { }
    virtual void didFinishLoad(WebView&) { }
    virtual void didFailLoad(WebView&, const std::string& /*error*/) { }
};

class WebView : public View {
public:
    using View::View;

    void setDelegate(std::weak_ptr<WebViewDelegate> delegate) { mDelegate = std::move(delegate); }

    // The address asked of the delegate is the base address, or "about:blank" without one.
    // Answers whether the load started.
    bool loadHTMLString(const std::string& html, const std::string& baseURL = std::string());
    bool loadRequest(const std::string& url);
    // Whether a load from an address fails as it starts, as nothing fetches it ("the address
    // cannot be fetched here" to the delegate): the program's setting, so that a page asked for
    // from an address ends with its failure (and its owner's fallback) instead of staying blank
    // for good. Off by default, for tests that finish or fail loads themselves.
    static void setAddressLoadsFail(bool fail) { sbAddressLoadsFail = fail; }
    static bool addressLoadsFail() { return sbAddressLoadsFail; }
    void stopLoading();
    void reload();

    // The page: the address (the base address for an HTML text) and the HTML text, which is
    // empty for an address (nothing is fetched).
    const std::string& url() const { return mUrl; }
    const std::string& html() const { return mHtml; }
    bool isLoading() const { return mbLoading; }

    // How the text is drawn. Points.
    double fontSize() const { return mfFontSize; }
    void setFontSize(double size)
    {
        mfFontSize = size;
        setNeedsDisplay();
    }
    // Left and right of the text, inside the bounds (0 for a text that fills them, as a sentence
    // set into a screen; a page's margin keeps its text off the edges).
    double pageMargin() const { return mfPageMargin; }
    void setPageMargin(double margin)
    {
        mfPageMargin = margin;
        setNeedsDisplay();
    }
    Color textColor() const { return mTextColor; }
    void setTextColor(Color color)
    {
        mTextColor = color;
        setNeedsDisplay();
    }
    Color linkColor() const { return mLinkColor; }
    void setLinkColor(Color color)
    {
        mLinkColor = color;
        setNeedsDisplay();
    }

    // A piece of one drawn line: its text, the rectangle it takes in the bounds and the link it
    // lies in (empty outside links).
    struct TextPiece {
        std::string text;
        Rect rect;
        std::string link;
    };
    // The page's text as it is drawn, line by line, left to right.
    std::vector<TextPiece> textLayout() const;
    // The link whose drawn text is under the point (bounds coordinates); empty for none.
    std::string linkAt(Point point) const;

    bool touchBegan(Point point) override;
    void touchEnded(Point point, bool inside) override;

    std::string evaluateJS(const std::string& script);
    void setScriptAnswer(const std::string& script, std::string answer)
    {
        mAnswers[script] = std::move(answer);
    }
    const std::vector<std::string>& evaluatedScripts() const { return mScripts; }

    // Test side. A tap on a link: the delegate decides; when it allows, the address loads.
    // Answers the delegate's decision.
    bool simulateLinkTap(const std::string& url);
    // Ends the load in progress (nothing happens when none is).
    void finishLoad();
    void failLoad(const std::string& error);

protected:
    void draw(DrawRecorder& recorder) const override;

private:
    // The bounds less the page margin at the left and the right: where the text is wrapped.
    Rect textBounds() const;

    bool navigate(const std::string& url, const std::string& html, NavigationType type);

    static inline bool sbAddressLoadsFail = false;

    std::weak_ptr<WebViewDelegate> mDelegate;
    std::string mUrl;
    std::string mHtml;
    std::vector<HtmlRun> mRuns;
    bool mbLoading = false;
    double mfFontSize = 14.0;
    double mfPageMargin = 0.0;
    Color mTextColor = Color::black();
    Color mLinkColor{0.0, 0.0, 0.93, 1.0};
    // The link a touch began on, until it ends.
    std::string mPressedLink;
    std::map<std::string, std::string> mAnswers;
    std::vector<std::string> mScripts;
};

} // namespace uik
