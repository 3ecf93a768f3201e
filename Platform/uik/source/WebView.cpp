/*
 * Holds a page as runs of text with links, wraps them into positioned pieces, and draws and
 * hit-tests those pieces. Loads go through navigate(), which asks the delegate and marks the view
 * as loading; finishLoad() or failLoad() then ends the load and tells the delegate. Layout is
 * computed anew for each draw and each touch, so both work from the current page.
 */
#include "uik/WebView.h"

#include <algorithm>
#include <string_view>

#include "uik/TextMetrics.h"
#include "uik/Typeface.h"

namespace uik {

bool WebView::navigate(const std::string& url, const std::string& html, NavigationType type)
{
    // Held: a delegate may drop the view's last owner.
    std::shared_ptr<View> keep = weak_from_this().lock();
    // Asked before anything changes, so a refusal leaves the current page and its loading state
    // alone.
    if (auto delegate = mDelegate.lock(); delegate && !delegate->shouldStartLoad(*this, url, type))
        return false;
    mUrl = url;
    mHtml = html;
    mRuns = HtmlText::read(mHtml);
    // Set before the delegate hears of the start, so it may finish, fail or stop the load from
    // within that call.
    mbLoading = true;
    setNeedsDisplay();
    if (auto delegate = mDelegate.lock())
        delegate->didStartLoad(*this);
    return true;
}

bool WebView::loadHTMLString(const std::string& html, const std::string& baseURL)
{
    return navigate(baseURL.empty() ? std::string("about:blank") : baseURL, html, NavigationType::Other);
}

bool WebView::loadRequest(const std::string& url)
{
    // Held: the delegate's answer to the failure may drop the view's last owner.
    std::shared_ptr<View> keep = weak_from_this().lock();
    if (!navigate(url, std::string(), NavigationType::Other))
        return false;
    // The result stays true, since the navigation was accepted; the failure reaches just the
    // delegate. If the load was already ended during the start call, failLoad() does nothing.
    if (sbAddressLoadsFail)
        failLoad("the address cannot be fetched here");
    return true;
}

void WebView::stopLoading()
{
    mbLoading = false;
}

void WebView::reload()
{
    // Nothing to reload before the first load.
    if (!mUrl.empty())
        navigate(mUrl, mHtml, NavigationType::Reload);
}

std::string WebView::evaluateJS(const std::string& script)
{
    // Recorded whether or not an answer is set. Answers match on the exact script text, and an
    // unknown script gives an empty string.
    mScripts.push_back(script);
    auto found = mAnswers.find(script);
    return found == mAnswers.end() ? std::string() : found->second;
}

bool WebView::simulateLinkTap(const std::string& url)
{
    return navigate(url, std::string(), NavigationType::LinkClicked);
}

void WebView::finishLoad()
{
    if (!mbLoading)
        return;
    // Cleared before the delegate is called: a second finish then does nothing, and a new load
    // begun by the delegate keeps its own flag.
    mbLoading = false;
    std::shared_ptr<View> keep = weak_from_this().lock();
    if (auto delegate = mDelegate.lock())
        delegate->didFinishLoad(*this);
}

void WebView::failLoad(const std::string& error)
{
    if (!mbLoading)
        return;
    mbLoading = false;
    std::shared_ptr<View> keep = weak_from_this().lock();
    if (auto delegate = mDelegate.lock())
        delegate->didFailLoad(*this, error);
}

std::vector<WebView::TextPiece> WebView::textLayout() const
{
    std::vector<TextPiece> pieces;
    const std::string text = HtmlText::plainText(mRuns);
    if (text.empty())
        return pieces;
    const Rect& b = textBounds();
    const double height = TextMetrics::lineHeight(mfFontSize);
    // Where each run ends in the text.
    std::vector<size_t> runEnds;
    size_t end = 0;
    // For runs of 8 and 5 bytes the ends are 8 and 13. They never decrease, as the binary search
    // below needs.
    for (const HtmlRun& run : mRuns)
        runEnds.push_back(end += run.text.size());
    double y = b.minY();
    size_t cursor = 0;
    for (const std::string& line :
         TextMetrics::linesInBox(text, mfFontSize, b.size, LineBreakMode::WordWrap)) {
        // Each line is the text from the cursor on, past the spaces and line break the wrapping
        // dropped; a line that is not (a clipped one) is drawn whole, outside any link.
        size_t start = cursor;
        while (start < text.size() && text.compare(start, line.size(), line) != 0 &&
               (text[start] == ' ' || text[start] == '\n'))
            ++start;
        const bool found = text.compare(start, line.size(), line) == 0;
        size_t at = 0;
        while (at < line.size()) {
            size_t pieceEnd = line.size();
            std::string link;
            if (found) {
                // The first end beyond the offset names the run: with ends 8 and 13, offset 7 is
                // in run 0 and offset 8 in run 1. That end lies past the offset, so each piece has
                // at least one byte and the loop moves on.
                const size_t run =
                    size_t(std::upper_bound(runEnds.begin(), runEnds.end(), start + at) - runEnds.begin());
                if (run < mRuns.size()) {
                    link = mRuns[run].link;
                    // Run ends count from the start of the text, piece ends from the start of the
                    // line.
                    pieceEnd = std::min(pieceEnd, runEnds[run] - start);
                }
            }
            const std::string piece = line.substr(at, pieceEnd - at);
            // Measured over the whole part of the line before the piece, so earlier pieces cut to
            // the box do not move it.
            const double x = b.minX() + TextMetrics::sizeOfLine(line.substr(0, at), mfFontSize).width;
            double width = TextMetrics::sizeOfLine(piece, mfFontSize).width;
            if (b.size.width > 0.0)
                width = std::min(width, b.maxX() - x);
            if (width > 0.0)
                pieces.push_back(TextPiece{piece, Rect(x, y, width, height), std::move(link)});
            at = pieceEnd;
        }
        // A line that was not matched leaves the cursor alone, so the next one is searched for
        // from the same place.
        if (found)
            cursor = start + line.size();
        y += height;
    }
    return pieces;
}

Rect WebView::textBounds() const
{
    const Rect& b = bounds();
    // Capped so the width cannot go below zero: a margin of 8 leaves 304 of 320, but in a width of
    // 10 it becomes 5 and leaves 0.
    const double margin = std::min(mfPageMargin, b.size.width / 2.0);
    return Rect(b.minX() + margin, b.minY(), b.size.width - 2.0 * margin, b.size.height);
}

std::string WebView::linkAt(Point point) const
{
    for (const TextPiece& piece : textLayout())
        if (!piece.link.empty() && piece.rect.contains(point))
            return piece.link;
    return std::string();
}

bool WebView::touchBegan(Point point)
{
    mPressedLink = linkAt(point);
    // False off a link, which lets Window::touchDown() offer the touch to the superviews.
    return !mPressedLink.empty();
}

void WebView::touchEnded(Point point, bool inside)
{
    const std::string link = std::move(mPressedLink);
    mPressedLink.clear();
    // The layout is asked again at the release point, so sliding off the link cancels the tap.
    // Another piece of the same link, say on the next line, still counts.
    if (!link.empty() && inside && linkAt(point) == link)
        simulateLinkTap(link);
}

void WebView::draw(DrawRecorder& recorder) const
{
    View::draw(recorder);
    const double ascent = Typeface::current().ascent(mfFontSize);
    const std::vector<TextPiece> pieces = textLayout();
    for (size_t i = 0; i < pieces.size(); ++i) {
        const TextPiece& piece = pieces[i];
        const bool link = !piece.link.empty();
        // On a page, a line's last piece is drawn into the margin up to the bounds' edge: its
        // glyphs may run a little past the measured width. A text without a margin keeps to it.
        Rect drawn = piece.rect;
        // Pieces come line by line, so a different top in the next piece marks the end of this
        // line.
        if (mfPageMargin > 0.0 && (i + 1 == pieces.size() || pieces[i + 1].rect.minY() != piece.rect.minY()))
            drawn.size.width = std::max(drawn.size.width, bounds().maxX() - drawn.minX());
        recorder.drawText(piece.text, drawn, mfFontSize, link ? mLinkColor : mTextColor);
        if (!link)
            continue;
        // Under the piece's ink, not its trailing space.
        std::string_view inked = piece.text;
        while (!inked.empty() && inked.back() == ' ')
            inked.remove_suffix(1);
        const double width =
            std::min(TextMetrics::sizeOfLine(inked, mfFontSize).width, piece.rect.size.width);
        // Just below the baseline: 1.6 under it for a font size of 16. The stroke is then 1.12
        // thick, and small sizes keep at least 0.5.
        const double underline = piece.rect.minY() + ascent + mfFontSize * 0.1;
        if (width > 0.0)
            recorder.strokeLine(Point{piece.rect.minX(), underline},
                                Point{piece.rect.minX() + width, underline}, std::max(0.5, mfFontSize * 0.07),
                                mLinkColor);
    }
}

} // namespace uik
