#include "uik/TextMetrics.h"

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

// Splits one paragraph (no "\n") into lines of at most `fit` characters.
void wrapParagraph(std::string_view text, size_t fit, bool byWord, std::vector<std::string>& lines)
{
    // Start byte of each character, with the end as a last entry.
    std::vector<size_t> starts;
    for (size_t at = 0; at < text.size(); at += sequenceLength(text, at))
        starts.push_back(at);
    const size_t count = starts.size();
    starts.push_back(text.size());
    size_t first = 0;
    while (true) {
        if (count - first <= fit) {
            lines.emplace_back(text.substr(starts[first]));
            return;
        }
        size_t end = first + fit; // characters [first, end) fit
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
        lines.emplace_back(text.substr(starts[first], starts[end] - starts[first]));
        if (next >= count)
            return;
        first = next;
    }
}

} // namespace

size_t characterCount(std::string_view text)
{
    size_t count = 0;
    for (size_t at = 0; at < text.size(); at += sequenceLength(text, at))
        ++count;
    return count;
}

double advance(double fontSize)
{
    return K_ADVANCE * fontSize;
}

double lineHeight(double fontSize)
{
    return K_LINE_HEIGHT * fontSize;
}

Size sizeOfLine(std::string_view text, double fontSize)
{
    if (text.empty())
        return {};
    return {double(characterCount(text)) * advance(fontSize), lineHeight(fontSize)};
}

std::vector<std::string> wrapLines(std::string_view text, double fontSize, double width, LineBreakMode mode)
{
    std::vector<std::string> lines;
    const double step = advance(fontSize);
    // At least one character a line, so that a narrow box still moves on. The small slack keeps
    // a width that is an exact multiple of the advance from losing a character to rounding.
    const size_t fit =
        width <= 0.0 || step <= 0.0 ? SIZE_MAX : std::max<size_t>(1, size_t(std::floor(width / step + 1e-9)));
    const bool byWord = mode != LineBreakMode::CharacterWrap;
    size_t start = 0;
    while (true) {
        const size_t newline = text.find('\n', start);
        const std::string_view paragraph =
            text.substr(start, newline == std::string_view::npos ? std::string_view::npos : newline - start);
        wrapParagraph(paragraph, fit, byWord, lines);
        if (newline == std::string_view::npos)
            break;
        start = newline + 1;
    }
    return lines;
}

Size sizeWithFont(std::string_view text, double fontSize, Size box, LineBreakMode mode, int maxLines)
{
    if (text.empty())
        return {};
    const std::vector<std::string> lines = wrapLines(text, fontSize, box.width, mode);
    size_t shown = lines.size();
    if (maxLines > 0)
        shown = std::min(shown, size_t(maxLines));
    const double height = lineHeight(fontSize);
    if (box.height > 0.0 && height > 0.0)
        shown = std::min(shown, std::max<size_t>(1, size_t(std::floor(box.height / height + 1e-9))));
    double widest = 0.0;
    for (size_t i = 0; i < shown; ++i)
        widest = std::max(widest, sizeOfLine(lines[i], fontSize).width);
    if (box.width > 0.0)
        widest = std::min(widest, box.width);
    return {widest, double(shown) * height};
}

} // namespace uik::TextMetrics
