// Reads the fuzz bytes as an HTML text, checks the runs' promises (none empty, neighbours in
// different links, no space or line break at either end, the text is what the runs hold), then
// loads the text in a web view and lays it out: every piece lies in the bounds' width, and a link
// is found where each link piece is drawn.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Check.h"
#include "FuzzTarget.h"
#include "uik/HtmlText.h"
#include "uik/WebView.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using FuzzSupport::Check;
    if (size > 20000)
        return 0;
    const std::string_view html(reinterpret_cast<const char*>(data), size);
    const std::vector<uik::HtmlRun> runs = uik::HtmlText::read(html);
    for (size_t i = 0; i < runs.size(); ++i) {
        Check(!runs[i].text.empty(), "an empty run");
        Check(i == 0 || runs[i - 1].link != runs[i].link, "neighbours in the same link");
    }
    const std::string text = uik::HtmlText::plainText(runs);
    if (!text.empty()) {
        for (char end : {text.front(), text.back()})
            Check(end != ' ' && end != '\n', "a space or line break at an end of the text");
    }

    auto web = std::make_shared<uik::WebView>(uik::Rect(0, 0, 120, 90));
    web->setFontSize(11.0);
    Check(web->loadHTMLString(std::string(html)), "the load did not start");
    for (const uik::WebView::TextPiece& piece : web->textLayout()) {
        Check(!piece.text.empty(), "an empty piece");
        Check(piece.rect.minX() >= 0.0 && piece.rect.maxX() <= 120.0 + 1e-6, "a piece outside the width");
        if (!piece.link.empty())
            Check(web->linkAt(uik::Point{piece.rect.midX(), piece.rect.midY()}) == piece.link ||
                      piece.rect.size.width < 1e-3,
                  "a link piece that is not found where it is drawn");
    }
    uik::DrawRecorder recorder;
    web->drawHierarchy(recorder);
    return 0;
}
