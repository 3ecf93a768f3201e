#include "zelkengine/UrlCoding.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "fnd/Url.h"
#include "zelkengine/Fatal.h"

namespace zelk {
namespace {

// The characters the platform's escaping leaves alone, in the order they are replaced.
constexpr std::array<std::pair<char, std::string_view>, 17> K_HAND_ESCAPES = {{
    {'$', "%24"},
    {'&', "%26"},
    {'+', "%2B"},
    {',', "%2C"},
    {'/', "%2F"},
    {':', "%3A"},
    {';', "%3B"},
    {'=', "%3D"},
    {'?', "%3F"},
    {'@', "%40"},
    {' ', "%20"},
    {'\t', "%09"},
    {'#', "%23"},
    {'<', "%3C"},
    {'>', "%3E"},
    {'"', "%22"},
    {'\n', "%0A"},
}};

// The characters the platform's escaping for UTF-8 keeps: any other byte becomes "%XX"; "%" is
// escaped too, so that a text already holding escapes is escaped once more.
bool UrlCodingKeptByPlatform(unsigned char c)
{
    return std::isalnum(c) ||
           (c != 0 && std::string_view("-._~!*'();:@&=+$,/?#[]").find(char(c)) != std::string_view::npos);
}

// Escapes are removed where they are well formed; a "%" that starts none stays.
std::string PlatformUnescape(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += char(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

void ReplaceIgnoringCase(std::string& text, std::string_view from, std::string_view to)
{
    std::string out;
    out.reserve(text.size());
    size_t at = 0;
    while (at < text.size()) {
        bool match = at + from.size() <= text.size();
        for (size_t k = 0; k < from.size() && match; ++k)
            match = std::tolower(static_cast<unsigned char>(text[at + k])) ==
                    std::tolower(static_cast<unsigned char>(from[k]));
        if (match) {
            out.append(to);
            at += from.size();
        } else {
            out += text[at++];
        }
    }
    text = std::move(out);
}

int Base64Value(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

} // namespace

std::string stringURLEncode(std::string_view text)
{
    return stringURLEncode(text, {});
}

std::string stringURLEncode(std::string_view text, std::string_view ignoreChars)
{
    std::string out;
    appendURLEncoded(out, text, ignoreChars);
    return out;
}

void appendURLEncoded(std::string& out, std::string_view text, std::string_view ignoreChars)
{
    // The platform's escaping and the hand escapes in one pass: a hand escape only ever replaces
    // a character the platform kept, and no escape's "%XX" holds a character either replaces, so
    // each character's own escape is the whole result's. The result's room is measured first.
    auto escaped = [ignoreChars](char ch) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (!UrlCodingKeptByPlatform(c))
            return true;
        for (const auto& [character, escape] : K_HAND_ESCAPES)
            if (character == ch)
                return ignoreChars.find(character) == std::string_view::npos;
        return false;
    };
    size_t length = 0;
    for (const char ch : text)
        length += escaped(ch) ? 3 : 1;
    static const char kHex[] = "0123456789ABCDEF";
    out.reserve(out.size() + length);
    for (const char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (escaped(ch)) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
}

std::string stringURLDecode(std::string_view text)
{
    std::string out = PlatformUnescape(text);
    for (const auto& [character, escape] : K_HAND_ESCAPES)
        ReplaceIgnoringCase(out, escape, std::string_view(&character, 1));
    return out;
}

bool isDecimalId(std::string_view text, char separator)
{
    size_t from = 0;
    do {
        const size_t end = separator ? std::min(text.find(separator, from), text.size()) : text.size();
        if (end == from)
            return false;
        for (size_t i = from; i < end; ++i)
            if (text[i] < '0' || text[i] > '9')
                return false;
        from = end + 1;
    } while (from <= text.size());
    return true;
}

fnd::Bytes base64DataFromString(const std::string* text)
{
    fnd::Bytes out;
    if (!text)
        return out;
    int group[4];
    int count = 0;
    for (const char ch : *text) {
        if (ch == '=')
            break;
        const int value = Base64Value(static_cast<unsigned char>(ch));
        if (value < 0)
            continue;
        group[count++] = value;
        if (count == 4) {
            out.push_back(uint8_t((group[0] << 2) | (group[1] >> 4)));
            out.push_back(uint8_t(((group[1] & 15) << 4) | (group[2] >> 2)));
            out.push_back(uint8_t(((group[2] & 3) << 6) | group[3]));
            count = 0;
        }
    }
    if (count >= 2)
        out.push_back(uint8_t((group[0] << 2) | (group[1] >> 4)));
    if (count == 3)
        out.push_back(uint8_t(((group[1] & 15) << 4) | (group[2] >> 2)));
    return out;
}

fnd::Dictionary coreParseUrlToDictionary(std::string_view text)
{
    fnd::Dictionary out;
    size_t start = 0;
    bool first = true;
    while (true) {
        const size_t end = text.find_first_of("?&", start);
        const std::string_view piece =
            text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        if (first) {
            out.set("url", fnd::Value(piece));
            first = false;
        } else {
            const size_t equals = piece.find('=');
            const std::string_view key = piece.substr(0, equals);
            std::string_view value;
            if (equals != std::string_view::npos) {
                value = piece.substr(equals + 1);
                value = value.substr(0, value.find('='));
            }
            out.set(std::string(key), fnd::Value(value));
        }
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return out;
}

void checkURLSchemes(const fnd::Bundle& bundle, int productId, int sellId)
{
    const std::vector<std::string> schemes = bundle.urlSchemes();
    const auto declared = [&schemes](int id) {
        return std::find(schemes.begin(), schemes.end(), "vy" + std::to_string(id)) != schemes.end();
    };
    if (!declared(productId))
        fatalError("vy" + std::to_string(productId) + " URL scheme is not defined in Info.plist.");
    if (!declared(sellId))
        fatalError("vy" + std::to_string(sellId) + " URL scheme is not defined in Info.plist");
}

void replaceAll(std::string& text, const std::string& from, const std::string& to)
{
    if (from.empty())
        return;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace zelk
