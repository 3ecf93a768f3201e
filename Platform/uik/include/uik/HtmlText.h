#pragma once
// The text a web view shows of an HTML document: a small tolerant reader, no browser. It keeps the
// text content with tags dropped, runs of white space collapsed to one space, the usual character
// entities decoded (&amp; &lt; &gt; &quot; &apos; &nbsp; and numeric ones), a line break for
// <br> and at the edges of blocks (<p>, <div>, <li>, headings, ...), and the address of the
// <a href> each piece of text lies in. What a document hides is skipped: comments, the
// declarations, <head>, <script>, <style> and <title>. Nothing is fetched and no script runs.
//
// Any bytes are accepted: a "<" that starts no tag stays as text, an unknown entity stays as it
// is written, an unclosed tag at the end is dropped, and bytes that are no UTF-8 pass through.

#include <string>
#include <string_view>
#include <vector>

namespace uik {

// A piece of text and the link it lies in (empty outside any link). The text holds "\n" for a
// line break.
struct HtmlRun {
    std::string text;
    std::string link;
    friend bool operator==(const HtmlRun&, const HtmlRun&) = default;
};

class HtmlText {
public:
    // The runs in reading order; neighbours with the same link are merged, no run is empty, and
    // the text starts and ends with no space or line break.
    static std::vector<HtmlRun> read(std::string_view html);
    // The runs' text joined.
    static std::string plainText(const std::vector<HtmlRun>& runs);
};

} // namespace uik
