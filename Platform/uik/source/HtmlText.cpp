#include "uik/HtmlText.h"

#include <array>
#include <cstdint>
#include <utility>

#include "Platform/Utf8.h"

namespace uik {

namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsAlnum(char c)
{
    return IsLetter(c) || (c >= '0' && c <= '9');
}

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

void AppendUtf8(std::string& out, uint32_t code)
{
    // No character: nothing written, a surrogate or a value past Unicode: the replacement character.
    if (code == 0 || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        code = 0xFFFD;
    Platform::AppendUtf8(out, char32_t(code));
}

constexpr std::array<std::pair<std::string_view, uint32_t>, 20> K_NAMED_ENTITIES{{
    {"amp", '&'},      {"lt", '<'},        {"gt", '>'},       {"quot", '"'},     {"apos", '\''},
    {"nbsp", 0xA0},    {"copy", 0xA9},     {"reg", 0xAE},     {"laquo", 0xAB},   {"raquo", 0xBB},
    {"ndash", 0x2013}, {"mdash", 0x2014},  {"lsquo", 0x2018}, {"rsquo", 0x2019}, {"ldquo", 0x201C},
    {"rdquo", 0x201D}, {"hellip", 0x2026}, {"euro", 0x20AC},  {"trade", 0x2122}, {"middot", 0xB7},
}};

// The entity at text[at] (an "&"): its character appended and the bytes it took, or 0 when it
// is no entity this reader knows (the "&" then stands for itself).
size_t DecodeEntity(std::string_view text, size_t at, std::string& out)
{
    const size_t semicolon = text.find(';', at + 1);
    // The longest name or number known is short; a far ";" belongs to something else.
    if (semicolon == std::string_view::npos || semicolon - at > 32)
        return 0;
    const std::string_view body = text.substr(at + 1, semicolon - at - 1);
    if (body.size() >= 2 && body[0] == '#') {
        const bool hex = body[1] == 'x' || body[1] == 'X';
        const std::string_view digits = body.substr(hex ? 2 : 1);
        if (digits.empty())
            return 0;
        uint32_t code = 0;
        for (char c : digits) {
            int digit = -1;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (hex && Lower(c) >= 'a' && Lower(c) <= 'f')
                digit = Lower(c) - 'a' + 10;
            if (digit < 0)
                return 0;
            // Past Unicode already: kept there, so a long number cannot wrap round to a character.
            code = code > 0x10FFFF ? code : code * (hex ? 16 : 10) + uint32_t(digit);
        }
        AppendUtf8(out, code);
        return semicolon - at + 1;
    }
    for (const auto& [name, code] : K_NAMED_ENTITIES) {
        if (body == name) {
            AppendUtf8(out, code);
            return semicolon - at + 1;
        }
    }
    return 0;
}

// Text with its entities decoded.
std::string Decoded(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t taken = text[i] == '&' ? DecodeEntity(text, i, out) : 0;
        if (taken > 0)
            i += taken - 1;
        else
            out += text[i];
    }
    return out;
}

bool IsBlock(std::string_view name)
{
    static constexpr std::string_view kBlocks[] = {
        "p",  "div",   "li", "ul", "ol", "h1",         "h2",      "h3",     "h4",     "h5",      "h6",
        "tr", "table", "dl", "dt", "dd", "blockquote", "section", "header", "footer", "article", "hr"};
    for (std::string_view block : kBlocks)
        if (name == block)
            return true;
    return false;
}

// Elements whose content is never shown: skipped up to their end tag.
bool IsHidden(std::string_view name)
{
    return name == "script" || name == "style" || name == "title" || name == "template";
}

struct Tag {
    std::string name; // lower case
    bool closing = false;
    std::string href; // decoded, without surrounding white space
};

class Reader {
public:
    explicit Reader(std::string_view html) : mHtml(html) { }

    std::vector<HtmlRun> read()
    {
        size_t i = 0;
        while (i < mHtml.size()) {
            const char c = mHtml[i];
            if (c == '<') {
                const size_t next = markup(i);
                if (next != 0) {
                    i = next;
                    continue;
                }
                put('<');
                ++i;
            } else if (c == '&') {
                std::string decoded;
                const size_t taken = DecodeEntity(mHtml, i, decoded);
                if (taken == 0) {
                    put('&');
                    ++i;
                } else {
                    for (char d : decoded)
                        put(d);
                    i += taken;
                }
            } else {
                put(c);
                ++i;
            }
        }
        trimEnd();
        return std::move(mRuns);
    }

private:
    // Markup at mHtml[at] (a "<"): handled, answering where reading goes on; 0 when the "<" starts
    // no markup and stands for itself.
    size_t markup(size_t at)
    {
        const std::string_view rest = mHtml.substr(at);
        if (rest.substr(0, 4) == "<!--") {
            const size_t end = mHtml.find("-->", at + 4);
            return end == std::string_view::npos ? mHtml.size() : end + 3;
        }
        if (rest.size() >= 2 && (rest[1] == '!' || rest[1] == '?')) {
            const size_t end = mHtml.find('>', at);
            return end == std::string_view::npos ? mHtml.size() : end + 1;
        }
        const bool closing = rest.size() >= 2 && rest[1] == '/';
        const size_t nameAt = at + (closing ? 2 : 1);
        if (nameAt >= mHtml.size() || !IsLetter(mHtml[nameAt]))
            return 0;
        Tag tag;
        tag.closing = closing;
        size_t i = nameAt;
        while (i < mHtml.size() && IsAlnum(mHtml[i]))
            tag.name += Lower(mHtml[i++]);
        i = attributes(i, tag);
        if (i == std::string_view::npos)
            return mHtml.size(); // an unclosed tag at the end: dropped
        apply(tag);
        if (IsHidden(tag.name) && !tag.closing)
            return skipContent(i, tag.name);
        return i;
    }

    // Reads the attributes up to the tag's ">", keeping the href; answers the index after the
    // ">", or npos when the text ends first.
    size_t attributes(size_t i, Tag& tag) const
    {
        while (i < mHtml.size()) {
            const char c = mHtml[i];
            if (c == '>')
                return i + 1;
            if (IsSpace(c) || c == '/') {
                ++i;
                continue;
            }
            std::string name;
            while (i < mHtml.size() && !IsSpace(mHtml[i]) && mHtml[i] != '=' && mHtml[i] != '>' &&
                   mHtml[i] != '/')
                name += Lower(mHtml[i++]);
            while (i < mHtml.size() && IsSpace(mHtml[i]))
                ++i;
            if (i >= mHtml.size() || mHtml[i] != '=')
                continue;
            ++i;
            while (i < mHtml.size() && IsSpace(mHtml[i]))
                ++i;
            if (i >= mHtml.size())
                break;
            std::string_view value;
            if (mHtml[i] == '"' || mHtml[i] == '\'') {
                const size_t close = mHtml.find(mHtml[i], i + 1);
                if (close == std::string_view::npos)
                    return std::string_view::npos;
                value = mHtml.substr(i + 1, close - i - 1);
                i = close + 1;
            } else {
                const size_t start = i;
                while (i < mHtml.size() && !IsSpace(mHtml[i]) && mHtml[i] != '>')
                    ++i;
                value = mHtml.substr(start, i - start);
            }
            if (name == "href")
                tag.href = trimmed(Decoded(value));
        }
        return std::string_view::npos;
    }

    static std::string trimmed(const std::string& text)
    {
        size_t start = 0, end = text.size();
        while (start < end && IsSpace(text[start]))
            ++start;
        while (end > start && IsSpace(text[end - 1]))
            --end;
        return text.substr(start, end - start);
    }

    // After the start tag of a hidden element: the index after its end tag, or the end.
    size_t skipContent(size_t i, const std::string& name) const
    {
        for (size_t at = mHtml.find("</", i); at != std::string_view::npos; at = mHtml.find("</", at + 2)) {
            bool same = at + 2 + name.size() <= mHtml.size();
            for (size_t k = 0; same && k < name.size(); ++k)
                same = Lower(mHtml[at + 2 + k]) == name[k];
            if (!same)
                continue;
            const size_t end = mHtml.find('>', at);
            return end == std::string_view::npos ? mHtml.size() : end + 1;
        }
        return mHtml.size();
    }

    void apply(const Tag& tag)
    {
        if (tag.name == "a") {
            if (tag.closing)
                mLink.clear();
            else
                mLink = tag.href;
        } else if (tag.name == "br") {
            lineBreak();
        } else if (IsBlock(tag.name)) {
            if (!mbLineStart)
                lineBreak();
        }
    }

    // Never before the first text.
    void lineBreak()
    {
        mbPendingSpace = false;
        mbLineStart = true;
        if (!mRuns.empty())
            append('\n', std::string());
    }

    // One byte of text: white space collapses into one space, which is written before the next
    // byte that is not white space (in the link the space was seen in), and never at a line's start.
    void put(char c)
    {
        if (IsSpace(c)) {
            if (!mbPendingSpace && !mbLineStart) {
                mbPendingSpace = true;
                mSpaceLink = mLink;
            }
            return;
        }
        if (mbPendingSpace)
            append(' ', mSpaceLink);
        mbPendingSpace = false;
        append(c, mLink);
        mbLineStart = false;
    }

    void append(char c, const std::string& link)
    {
        if (mRuns.empty() || mRuns.back().link != link)
            mRuns.push_back(HtmlRun{std::string(), link});
        mRuns.back().text += c;
    }

    // No trailing space or line break (a pending space is never written).
    void trimEnd()
    {
        while (!mRuns.empty()) {
            std::string& text = mRuns.back().text;
            while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
                text.pop_back();
            if (!text.empty())
                break;
            mRuns.pop_back();
        }
    }

    std::string_view mHtml;
    std::vector<HtmlRun> mRuns;
    std::string mLink;
    std::string mSpaceLink;
    bool mbPendingSpace = false;
    bool mbLineStart = true;
};

} // namespace

std::vector<HtmlRun> HtmlText::read(std::string_view html)
{
    return Reader(html).read();
}

std::string HtmlText::plainText(const std::vector<HtmlRun>& runs)
{
    std::string text;
    for (const HtmlRun& run : runs)
        text += run.text;
    return text;
}

} // namespace uik
