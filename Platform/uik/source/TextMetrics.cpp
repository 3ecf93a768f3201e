#include "uik/TextMetrics.h"

#include "uik/Typeface.h"

#include <algorithm>
#include <cmath>

namespace uik::TextMetrics {

namespace {

// The length of the UTF-8 sequence starting at the byte, 1 for a byte that starts none.
size_t sequenceLength(std::string_view text, size_t at)
{
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    size_t length = 1;
    if (lead >= 0xF0 && lead < 0xF8)
        length = 4;
    else if (lead >= 0xE0)
        length = 3;
    else if (lead >= 0xC0)
        length = 2;
    if (length == 1 || at + length > text.size())
        return 1;
    for (size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80)
            return 1;
    }
    return length;
}

// A line as the byte offset and length of its text in the whole text.
using LineRange = std::pair<size_t, size_t>;

// Splits one paragraph (no "\n"), which starts at the offset in the whole text, into lines no
// wider than the width.
void wrapParagraph(std::string_view text, size_t offset, double fontSize, double width, bool byWord,
                   std::vector<LineRange>& lines)
{
    // Start byte of each character, with the end as a last entry.
    std::vector<size_t> starts;
    for (size_t at = 0; at < text.size(); at += sequenceLength(text, at))
        starts.push_back(at);
    const size_t count = starts.size();
    starts.push_back(text.size());
    if (width <= 0.0) {
        lines.emplace_back(offset, text.size());
        return;
    }
    const std::vector<double> stops = Typeface::current().stops(text, fontSize);
    // The small slack keeps a line exactly as wide as the box from losing a character to rounding.
    const auto fits = [&](size_t first, size_t end) { return stops[end] - stops[first] <= width + 1e-6; };
    size_t first = 0;
    while (true) {
        if (fits(first, count)) {
            lines.emplace_back(offset + starts[first], text.size() - starts[first]);
            return;
        }
        // At least one character a line, so that a narrow box still moves on.
        size_t end = first + 1;
        while (end < count && fits(first, end + 1))
            ++end;
        size_t next = end;
        if (byWord) {
            // The last space that ends the line within the fit (a space just past it also does);
            // with none, or only spaces before it, the word breaks by character.
            size_t space = end;
            while (space > first && text[starts[space]] != ' ')
                --space;
            size_t wordEnd = space;
            while (wordEnd > first && text[starts[wordEnd - 1]] == ' ')
                --wordEnd;
            if (wordEnd > first) {
                end = wordEnd;
                next = space;
                while (next < count && text[starts[next]] == ' ')
                    ++next;
            }
        }
        lines.emplace_back(offset + starts[first], starts[end] - starts[first]);
        if (next >= count)
            return;
        first = next;
    }
}

// How many of the lines a box shows: as maxLines allows and as fit its height, at least one.
size_t shownLineCount(size_t lines, double fontSize, Size box, int maxLines)
{
    size_t shown = lines;
    if (maxLines > 0)
        shown = std::min(shown, size_t(maxLines));
    const double height = lineHeight(fontSize);
    if (box.height > 0.0 && height > 0.0)
        shown = std::min(shown, std::max<size_t>(1, size_t(std::floor(box.height / height + 1e-9))));
    return shown;
}

// Byte offsets of the starts of the line's characters, with the end as a last entry.
std::vector<size_t> characterStarts(std::string_view text)
{
    std::vector<size_t> starts;
    for (size_t at = 0; at < text.size(); at += sequenceLength(text, at))
        starts.push_back(at);
    starts.push_back(text.size());
    return starts;
}

constexpr std::string_view K_ELLIPSIS = "\xE2\x80\xA6";

// The line cut with "…" so that it fits the width: at its end, start or middle.
std::string truncatedLine(std::string_view line, double fontSize, double width, LineBreakMode mode)
{
    const std::vector<size_t> starts = characterStarts(line);
    const size_t count = starts.size() - 1;
    const std::vector<double> stops = Typeface::current().stops(line, fontSize);
    const double room = width - Typeface::current().width(K_ELLIPSIS, fontSize) + 1e-6;
    // Characters kept at the start (head) and at the end (tail), grown one at a time on the
    // side the mode keeps, alternately for the middle.
    size_t head = 0, tail = 0;
    const auto kept = [&](size_t h, size_t t) {
        return (stops[h] - stops[0]) + (stops[count] - stops[count - t]);
    };
    while (head + tail < count) {
        const bool grow_head =
            mode == LineBreakMode::TruncateTail || (mode == LineBreakMode::TruncateMiddle && head <= tail);
        const size_t h = grow_head ? head + 1 : head;
        const size_t t = grow_head ? tail : tail + 1;
        if (kept(h, t) > room)
            break;
        head = h;
        tail = t;
    }
    std::string out(line.substr(0, starts[head]));
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    out += K_ELLIPSIS;
    std::string_view end = line.substr(starts[count - tail]);
    while (!end.empty() && end.front() == ' ' && mode != LineBreakMode::TruncateTail)
        end.remove_prefix(1);
    out += end;
    return out;
}

} // namespace

size_t characterCount(std::string_view text)
{
    size_t count = 0;
    for (size_t at = 0; at < text.size(); at += sequenceLength(text, at))
        ++count;
    return count;
}

double lineHeight(double fontSize)
{
    return Typeface::current().lineHeight(fontSize);
}

Size sizeOfLine(std::string_view text, double fontSize)
{
    if (text.empty())
        return {};
    return {Typeface::current().width(text, fontSize), lineHeight(fontSize)};
}

namespace {

std::vector<LineRange> wrapRanges(std::string_view text, double fontSize, double width, LineBreakMode mode)
{
    std::vector<LineRange> ranges;
    const bool byWord = mode != LineBreakMode::CharacterWrap;
    size_t start = 0;
    while (true) {
        const size_t newline = text.find('\n', start);
        const std::string_view paragraph =
            text.substr(start, newline == std::string_view::npos ? std::string_view::npos : newline - start);
        wrapParagraph(paragraph, start, fontSize, width, byWord, ranges);
        if (newline == std::string_view::npos)
            break;
        start = newline + 1;
    }
    return ranges;
}

} // namespace

std::vector<std::string> wrapLines(std::string_view text, double fontSize, double width, LineBreakMode mode)
{
    const std::vector<LineRange> ranges = wrapRanges(text, fontSize, width, mode);
    std::vector<std::string> lines;
    lines.reserve(ranges.size());
    for (const auto& [offset, length] : ranges)
        lines.emplace_back(text.substr(offset, length));
    return lines;
}

Size sizeWithFont(std::string_view text, double fontSize, Size box, LineBreakMode mode, int maxLines)
{
    if (text.empty())
        return {};
    const std::vector<std::string> lines = wrapLines(text, fontSize, box.width, mode);
    const size_t shown = shownLineCount(lines.size(), fontSize, box, maxLines);
    double widest = 0.0;
    for (size_t i = 0; i < shown; ++i)
        widest = std::max(widest, sizeOfLine(lines[i], fontSize).width);
    if (box.width > 0.0)
        widest = std::min(widest, box.width);
    return {widest, double(shown) * lineHeight(fontSize)};
}

std::vector<std::string> linesInBox(std::string_view text, double fontSize, Size box, LineBreakMode mode,
                                    int maxLines)
{
    if (text.empty())
        return {};
    const std::vector<LineRange> ranges = wrapRanges(text, fontSize, box.width, mode);
    const size_t shown = shownLineCount(ranges.size(), fontSize, box, maxLines);
    const bool truncates = mode == LineBreakMode::TruncateTail || mode == LineBreakMode::TruncateHead ||
                           mode == LineBreakMode::TruncateMiddle;
    std::vector<std::string> lines;
    for (size_t i = 0; i < shown; ++i)
        lines.emplace_back(text.substr(ranges[i].first, ranges[i].second));
    if (truncates && shown < ranges.size()) {
        // The last line shown carries the rest of the text, line ends as spaces, and is cut.
        std::string rest(text.substr(ranges[shown - 1].first));
        std::replace(rest.begin(), rest.end(), '\n', ' ');
        lines.back() = rest;
    }
    std::string& last = lines.back();
    if (truncates && box.width > 0.0 && sizeOfLine(last, fontSize).width > box.width + 1e-6)
        last = truncatedLine(last, fontSize, box.width, mode);
    return lines;
}

} // namespace uik::TextMetrics
