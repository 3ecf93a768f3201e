#include "zelkengine/DebugLog.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>

namespace zelk {
namespace {

// Longest first, so that a key is never taken for the shorter one it ends with.
constexpr std::array<std::string_view, 8> K_SECRET_KEYS = {
    "encryptedToken", "br_session_key", "br_auth_params", "newPassword",
    "authToken",      "AuthToken",      "password",       "token"};
constexpr std::array<std::string_view, 3> K_SECRET_HEADERS = {"AuthToken", "br_session_key",
                                                              "br_auth_params"};
constexpr std::string_view K_REDACTED = "<redacted>";

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool IsKeyStart(char before)
{
    return before == '?' || before == '&' || before == '"' || before == '{' || before == ',' ||
           before == ';' || std::isspace(static_cast<unsigned char>(before));
}

bool IsKeyChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The length of the secret key at position i of the text, or 0 when none starts there.
size_t SecretKeyAt(std::string_view text, size_t i)
{
    if (i > 0 && !IsKeyStart(text[i - 1]))
        return 0;
    for (std::string_view key : K_SECRET_KEYS) {
        if (i + key.size() > text.size() || !EqualsIgnoringCase(text.substr(i, key.size()), key))
            continue;
        if (i + key.size() < text.size() && IsKeyChar(text[i + key.size()]))
            continue;
        return key.size();
    }
    return 0;
}

size_t SkipSpaces(std::string_view text, size_t i)
{
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    return i;
}

// The end of the value that starts at i: a quoted JSON text ends after its closing quote (escapes
// skipped), anything else at the first separator of queries, forms, JSON or descriptions.
size_t ValueEnd(std::string_view text, size_t i, bool* quoted)
{
    *quoted = i < text.size() && text[i] == '"';
    if (*quoted) {
        size_t j = i + 1;
        while (j < text.size() && text[j] != '"')
            j += text[j] == '\\' ? 2 : 1;
        return j < text.size() ? j + 1 : text.size();
    }
    size_t j = i;
    while (j < text.size()) {
        const char c = text[j];
        if (c == '&' || c == '#' || c == ';' || c == ',' || c == '}' || c == ']' || c == '"' ||
            std::isspace(static_cast<unsigned char>(c)))
            break;
        ++j;
    }
    return j;
}

} // namespace

// Room for the longest usual lines (a request's URL, a header); a longer one grows it once.
constexpr size_t K_LINE_ROOM = 1024;

DebugLog::DebugLog()
{
    mJoined.reserve(K_LINE_ROOM);
    mRedacted.reserve(K_LINE_ROOM);
}

void DebugLog::setSink(Sink sink)
{
    mSink = std::move(sink);
}

void DebugLog::print(std::string_view line) const
{
    if (mbEnabled)
        warn(line);
}

void DebugLog::warn(std::string_view line) const
{
    if (mbWriting) {
        const std::string text = redactSecrets(line);
        if (mSink)
            mSink(text);
        else
            std::fprintf(stderr, "%s\n", text.c_str());
        return;
    }
    mRedacted.clear();
    appendRedacted(line, mRedacted);
    mbWriting = true;
    if (mSink)
        mSink(mRedacted);
    else
        std::fprintf(stderr, "%s\n", mRedacted.c_str());
    mbWriting = false;
}

void DebugLog::printJoined(std::initializer_list<std::string_view> pieces) const
{
    if (mbEnabled)
        warnJoined(pieces);
}

void DebugLog::warnJoined(std::initializer_list<std::string_view> pieces) const
{
    std::string apart;
    std::string& line = mbWriting ? apart : mJoined;
    line.clear();
    for (std::string_view piece : pieces)
        line += piece;
    warn(line);
}

DecimalText::DecimalText(long long value)
{
    miLength = size_t(std::to_chars(maDigits, maDigits + sizeof maDigits, value).ptr - maDigits);
}

bool isSecretHeader(std::string_view name)
{
    for (std::string_view secret : K_SECRET_HEADERS)
        if (EqualsIgnoringCase(name, secret))
            return true;
    return false;
}

std::string redactSecrets(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    appendRedacted(text, out);
    return out;
}

void appendRedacted(std::string_view text, std::string& out)
{
    size_t i = 0;
    while (i < text.size()) {
        const size_t keyLength = SecretKeyAt(text, i);
        if (keyLength == 0) {
            out += text[i++];
            continue;
        }
        size_t j = i + keyLength;
        // A JSON name: the closing quote, then the colon.
        const bool jsonName = i > 0 && text[i - 1] == '"' && j < text.size() && text[j] == '"';
        if (jsonName)
            ++j;
        j = SkipSpaces(text, j);
        // "=" follows a key of a query, form or description; ":" only a JSON name.
        if (j >= text.size() || !(text[j] == '=' || (jsonName && text[j] == ':'))) {
            out.append(text.substr(i, keyLength));
            i += keyLength;
            continue;
        }
        j = SkipSpaces(text, j + 1);
        bool quoted = false;
        const size_t end = ValueEnd(text, j, &quoted);
        out.append(text.substr(i, j - i));
        if (quoted)
            out += '"';
        out.append(K_REDACTED);
        if (quoted)
            out += '"';
        i = end;
    }
}

} // namespace zelk
