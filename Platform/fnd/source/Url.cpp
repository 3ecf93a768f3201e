/*
 * Splits, checks, encodes and decodes URL text. splitUrl() does the parsing and yields views into
 * the caller's text; Url::parse() copies them into an object that owns its strings. Parts stay
 * percent-encoded through both, and decoding is left to percentDecode() and parseQuery().
 * QueryBuilder goes the other way and escapes as it appends.
 */
#include "fnd/Url.h"

#include <algorithm>

#include "HexValue.h"

namespace fnd {
namespace {

bool IsAlpha(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
// Changes ASCII letters only, whatever the locale.
std::string Lower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return out;
}

// Printable ASCII without space, and every "%" starting a two-digit escape.
bool IsWellFormed(std::string_view text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        // Read as unsigned so that bytes from 0x80 up count as large, not negative, and are
        // refused.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c <= 0x20 || c >= 0x7F)
            return false;
        if (c == '%' && (i + 2 >= text.size() || HexValue(text[i + 1]) < 0 || HexValue(text[i + 2]) < 0))
            return false;
    }
    return true;
}

} // namespace

// The parts point into text and are valid only as long as it is. After a false return some may
// already be filled in and should not be used.
bool splitUrl(std::string_view text, UrlParts& parts)
{
    parts = UrlParts();
    if (!IsWellFormed(text))
        return false;
    const size_t colon = text.find(':');
    // A scheme is required, so a relative reference such as "/a/b" is refused.
    if (colon == std::string_view::npos || colon == 0 || !IsAlpha(text[0]))
        return false;
    for (size_t i = 1; i < colon; ++i) {
        const char c = text[i];
        if (!IsAlpha(c) && !IsDigit(c) && c != '+' && c != '-' && c != '.')
            return false;
    }
    parts.scheme = text.substr(0, colon);
    std::string_view rest = text.substr(colon + 1);

    // The fragment is cut off first and the query second, so a "?" inside the fragment, or a "/"
    // or "@" inside the query, cannot be taken for a separator. From "//h:80/p?q#f" this leaves
    // "//h:80/p".
    const size_t hash = rest.find('#');
    if (hash != std::string_view::npos) {
        parts.fragment = rest.substr(hash + 1);
        rest = rest.substr(0, hash);
    }
    const size_t question = rest.find('?');
    if (question != std::string_view::npos) {
        parts.query = rest.substr(question + 1);
        rest = rest.substr(0, question);
    }
    if (rest.substr(0, 2) == "//") {
        parts.hasAuthority = true;
        rest.remove_prefix(2);
        const size_t slash = rest.find('/');
        std::string_view authority = rest.substr(0, slash);
        // With no slash the whole rest was the authority, and the path is empty.
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
        // The last "@" divides, so earlier ones stay in the user part.
        const size_t at = authority.rfind('@');
        if (at != std::string_view::npos) {
            parts.user = authority.substr(0, at);
            authority.remove_prefix(at + 1);
        }
        std::string_view host = authority;
        std::string_view port;
        // A bracketed host holds colons of its own, so the port is looked for only after the "]":
        // "[::1]:80" gives host "[::1]", brackets kept, and port 80.
        if (!authority.empty() && authority[0] == '[') {
            const size_t close = authority.find(']');
            if (close == std::string_view::npos)
                return false;
            host = authority.substr(0, close + 1);
            const std::string_view after = authority.substr(close + 1);
            if (!after.empty() && after[0] != ':')
                return false;
            if (!after.empty())
                port = after.substr(1);
        } else if (const size_t portColon = authority.rfind(':'); portColon != std::string_view::npos) {
            host = authority.substr(0, portColon);
            port = authority.substr(portColon + 1);
            if (port.empty())
                return false;
        }
        if (!port.empty()) {
            // At most five digits, so the sum below reaches 99999 at most and cannot overflow
            // before it is compared with 65535.
            if (port.size() > 5 || !std::all_of(port.begin(), port.end(), IsDigit))
                return false;
            int number = 0;
            for (const char digit : port)
                number = number * 10 + (digit - '0');
            if (number > 65535)
                return false;
            parts.port = uint16_t(number);
        }
        parts.host = host;
    }
    parts.path = rest;
    return true;
}

std::optional<Url> Url::parse(std::string_view text)
{
    UrlParts parts;
    if (!splitUrl(text, parts))
        return std::nullopt;
    Url url;
    url.mText = std::string(text);
    // Scheme and host are lowered so they compare without regard to case; the other parts and
    // mText keep the caller's spelling.
    url.mScheme = Lower(parts.scheme);
    url.mUser = std::string(parts.user);
    url.mHost = Lower(parts.host);
    url.mPath = std::string(parts.path);
    url.mQuery = std::string(parts.query);
    url.mFragment = std::string(parts.fragment);
    url.mbAuthority = parts.hasAuthority;
    url.mPort = parts.port;
    return url;
}

// Escapes separators too: "a/b c" becomes "a%2Fb%20c". It is therefore meant for a single
// component, as a whole URL would lose its structure.
std::string percentEncode(std::string_view text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (IsAlpha(c) || IsDigit(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(c);
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        out.push_back('%');
        out.push_back(kHex[byte >> 4]);
        out.push_back(kHex[byte & 15]);
    }
    return out;
}

// One broken escape refuses the whole text. A "+" is kept as a plus, not turned into a space.
std::optional<std::string> percentDecode(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out.push_back(text[i]);
            continue;
        }
        if (i + 2 >= text.size() || HexValue(text[i + 1]) < 0 || HexValue(text[i + 2]) < 0)
            return std::nullopt;
        // "%41" gives 4 * 16 + 1 = 65, the letter A.
        out.push_back(char(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
        i += 2;
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> parseQuery(std::string_view query)
{
    std::vector<std::pair<std::string, std::string>> parameters;
    size_t start = 0;
    // The bound includes the size itself; the last part sets start to one past it, which ends the
    // loop. "a=1&&b" gives (a, 1) and (b, empty), and repeated names are all kept in order.
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string_view::npos)
            end = query.size();
        const std::string_view part = query.substr(start, end - start);
        start = end + 1;
        if (part.empty())
            continue;
        const size_t equals = part.find('=');
        const std::string_view name = part.substr(0, equals);
        const std::string_view value =
            equals == std::string_view::npos ? std::string_view() : part.substr(equals + 1);
        // Decoded only after the split, so an escaped "&" or "=" stays inside its name or value.
        // Text that will not decode is kept as written.
        const auto decodedName = percentDecode(name);
        const auto decodedValue = percentDecode(value);
        parameters.emplace_back(decodedName ? *decodedName : std::string(name),
                                decodedValue ? *decodedValue : std::string(value));
    }
    return parameters;
}

QueryBuilder& QueryBuilder::add(std::string_view name, std::string_view value)
{
    if (!mText.empty())
        mText.push_back('&');
    mText.append(percentEncode(name)).append("=").append(percentEncode(value));
    return *this;
}

} // namespace fnd
