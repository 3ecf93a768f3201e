// The address is checked by a small hand-written scanner rather than std::regex: the grammar is
// fixed and short, and std::regex's templates cost tens of processor seconds to compile in the
// sanitizer build while adding nothing a scanner cannot say plainly.

#include "EmailPattern.h"

#include <string_view>
#include <vector>

namespace zelk {

namespace {

bool IsAlnum(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// A character of an unquoted local part: letters, digits and !#$%&'*+/=?^_`{|}~-
bool IsAtomChar(unsigned char c)
{
    return IsAlnum(c) ||
           std::string_view("!#$%&'*+/=?^_`{|}~-").find(static_cast<char>(c)) != std::string_view::npos;
}

// 0x01-0x7f without tab, line feed, carriage return and space: the common core of the classes below.
bool IsPlainAscii(unsigned char c)
{
    return c >= 0x01 && c <= 0x7f && c != 0x09 && c != 0x0a && c != 0x0d && c != 0x20;
}

// A character standing for itself inside a quoted local part: not '"' nor '\'.
bool IsQuotedChar(unsigned char c)
{
    return IsPlainAscii(c) && c != '"' && c != '\\';
}

// A character after '\' (quoted local part or address literal): 0x01-0x7f without line feed and
// carriage return.
bool IsEscapedChar(unsigned char c)
{
    return c >= 0x01 && c <= 0x7f && c != 0x0a && c != 0x0d;
}

// The tag of an address literal: letters, digits and hyphens, ending in a letter or digit.
bool IsLiteralTag(std::string_view tag)
{
    if (tag.empty() || !IsAlnum(tag.back()))
        return false;
    for (const char c : tag)
        if (!IsAlnum(c) && c != '-')
            return false;
    return true;
}

// A label of a host name: letters, digits and inner hyphens.
bool IsHostLabel(std::string_view label)
{
    return !label.empty() && IsAlnum(label.front()) && IsLiteralTag(label);
}

// Dot-separated non-empty runs of atom characters.
bool IsDotAtom(std::string_view text)
{
    size_t start = 0;
    while (true) {
        const size_t dot = text.find('.', start);
        const std::string_view run =
            text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (run.empty())
            return false;
        for (const char c : run)
            if (!IsAtomChar(c))
                return false;
        if (dot == std::string_view::npos)
            return true;
        start = dot + 1;
    }
}

// At least two dot-separated host labels.
bool IsHostName(std::string_view text)
{
    size_t start = 0;
    int labels = 0;
    while (true) {
        const size_t dot = text.find('.', start);
        if (!IsHostLabel(
                text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start)))
            return false;
        ++labels;
        if (dot == std::string_view::npos)
            return labels >= 2;
        start = dot + 1;
    }
}

// One to three digits worth at most 255 (leading zeros allowed).
bool IsOctet(std::string_view text)
{
    if (text.empty() || text.size() > 3)
        return false;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return value <= 255;
}

// The contents of a tagged address literal: non-empty, each character plain (']' and '\' included)
// or escaped by a '\'. Whether a '\' stands for itself or escapes the next one is left open until the
// end, so every way of reading the text is tried.
bool IsLiteralContent(std::string_view text)
{
    if (text.empty())
        return false;
    std::vector<bool> reached(text.size() + 1, false);
    reached[0] = true;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!reached[i])
            continue;
        const auto c = static_cast<unsigned char>(text[i]);
        if (IsPlainAscii(c))
            reached[i + 1] = true;
        if (c == '\\' && i + 1 < text.size() && IsEscapedChar(static_cast<unsigned char>(text[i + 1])))
            reached[i + 2] = true;
    }
    return reached[text.size()];
}

// What stands between '[' and ']': three octets and either a fourth octet or a tag, ':' and contents.
bool IsAddressLiteral(std::string_view text)
{
    size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        const size_t dot = text.find('.', start);
        if (dot == std::string_view::npos || !IsOctet(text.substr(start, dot - start)))
            return false;
        start = dot + 1;
    }
    const std::string_view last = text.substr(start);
    if (IsOctet(last))
        return true;
    const size_t colon = last.find(':');
    return colon != std::string_view::npos && IsLiteralTag(last.substr(0, colon)) &&
           IsLiteralContent(last.substr(colon + 1));
}

} // namespace

bool MatchesEmailPattern(const std::string& text)
{
    const std::string_view address(text);
    size_t at = 0;
    if (!address.empty() && address.front() == '"') {
        // A quoted local part: plain characters and escaped pairs up to the closing quote.
        size_t i = 1;
        while (i < address.size() && address[i] != '"') {
            const auto c = static_cast<unsigned char>(address[i]);
            if (c == '\\' && i + 1 < address.size() &&
                IsEscapedChar(static_cast<unsigned char>(address[i + 1])))
                i += 2;
            else if (IsQuotedChar(c))
                ++i;
            else
                return false;
        }
        if (i >= address.size())
            return false;
        at = i + 1;
        if (at >= address.size() || address[at] != '@')
            return false;
    } else {
        at = address.find('@');
        if (at == std::string_view::npos || !IsDotAtom(address.substr(0, at)))
            return false;
    }
    const std::string_view domain = address.substr(at + 1);
    if (domain.size() >= 2 && domain.front() == '[' && domain.back() == ']')
        return IsAddressLiteral(domain.substr(1, domain.size() - 2));
    return IsHostName(domain);
}

} // namespace zelk
