// The HTTP client's text helpers: URL parsing, URL parameters, and header values (with the
// location made absolute on the current server).
#include "GreltSDK/PlatStr.h"
#include "ProtoHttpState.h"

#include <cstring>

namespace {

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsHttpDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsBlankOrHigh(char c)
{
    // The cast matters where char is signed, since bytes above 127 would otherwise compare as
    // negative. Zero is excluded so that the skipping loops stop at the terminator.
    const unsigned char u = static_cast<unsigned char>(c);
    return u != 0 && (u <= 32 || u > 127);
}

bool IsSpaceOrTab(char c)
{
    return c == ' ' || c == '\t';
}

// The header line "name:" in header (not the status line: a match must follow a line break).
const char* FindHeader(const char* header, const char* name)
{
    // The search starts at the first line break, so a header on the very first line is not found.
    // The name matches in any case and must be followed directly by a colon: "Content" does not
    // match "Content-Length:".
    const size_t length = std::strlen(name);
    for (const char* p = std::strchr(header, '\n'); p != nullptr; p = std::strchr(p + 1, '\n')) {
        if (gs_strnicmp(p + 1, name, static_cast<uint32_t>(length)) == 0 && p[1 + length] == ':')
            return p + 2 + length;
    }
    return nullptr;
}

// Copies the value at p (folded lines joined) into out when it is not null, at most max
// characters; returns the value's full length and sets *end where it ended.
int32_t ReadValue(const char* p, char* out, int32_t max, const char** end)
{
    // length keeps counting past max, which is how Deliver learns that the value did not fit. No
    // terminator is written here; Deliver adds it.
    int32_t length = 0;
    for (;;) {
        if (*p == '\r' || *p == '\n') {
            const char* next = p + (p[0] == '\r' && p[1] == '\n' ? 2 : 1);
            // A line break followed by a space or tab continues the value. The break and the
            // leading blanks are dropped with nothing put in their place, so "a\r\n b" reads as
            // "ab", length 2.
            if (!IsSpaceOrTab(*next))
                break;
            p = next;
            while (IsSpaceOrTab(*p))
                ++p;
            continue;
        }
        if (*p == '\0')
            break;
        if (out != nullptr && length < max)
            out[length] = *p;
        ++length;
        ++p;
    }
    if (end != nullptr)
        *end = p;
    return length;
}

// Turns a full value length into the result: the size needed, terminator included, when buffer is
// null; 0 when the value fits; -1 with an emptied buffer when it does not.
int32_t Deliver(char* buffer, int32_t size, int32_t length)
{
    if (buffer == nullptr)
        return length + 1;
    if (length + 1 > size) {
        if (size > 0)
            buffer[0] = '\0';
        return -1;
    }
    buffer[length] = '\0';
    return 0;
}

} // namespace

const char* ProtoHttpUrlParse(const char* url, char* scheme, int32_t schemeSize, char* host, int32_t hostSize,
                              int32_t* port, int32_t* secure)
{
    while (IsBlankOrHigh(*url))
        ++url;
    int32_t letters = 0;
    while (IsLetter(url[letters]))
        ++letters;
    if (schemeSize > 0)
        scheme[0] = '\0';
    if (letters > 0 && url[letters] == ':' && letters < schemeSize) {
        std::memcpy(scheme, url, static_cast<size_t>(letters));
        scheme[letters] = '\0';
        url += letters + 1;
    }
    *secure = schemeSize > 0 && gs_stricmp(scheme, "https") == 0 ? 1 : 0;
    while (IsBlankOrHigh(*url))
        ++url;
    if (url[0] == '/' && url[1] == '/')
        url += 2;
    int32_t length = 0;
    while (static_cast<unsigned char>(*url) > 32 && *url != '/' && *url != ':' && *url != '?') {
        // An overlong host is cut to fit, but url still moves past all of it so that the port and
        // path are read from the right place.
        if (length < hostSize - 1)
            host[length++] = *url;
        ++url;
    }
    if (hostSize > 0)
        host[length] = '\0';
    *port = 0;
    if (*url == ':') {
        ++url;
        int32_t value = 0;
        while (IsHttpDigit(*url)) {
            // The cap stops growth at six digits, so a long run of digits cannot overflow.
            // Anything above 65535 becomes 0 and then takes the scheme's default port.
            if (value < 100000)
                value = value * 10 + (*url - '0');
            ++url;
        }
        *port = value > 65535 ? 0 : value;
    }
    if (*port == 0)
        *port = *secure ? 443 : 80;
    while (IsBlankOrHigh(*url))
        ++url;
    return url;
}

// Appends to the string already in buffer. The prefix is copied as it stands; in value, everything
// but ASCII letters and digits becomes %XX, so "a/b" is added as "a%2Fb".
void ProtoHttpUrlEncodeStrParm(char* buffer, int32_t size, const char* prefix, const char* value)
{
    if (buffer == nullptr || size < 1)
        return;
    static const char kHex[] = "0123456789ABCDEF";
    int32_t length = 0;
    while (length < size - 1 && buffer[length] != '\0')
        ++length;
    for (; prefix != nullptr && *prefix != '\0' && length < size - 1; ++prefix)
        buffer[length++] = *prefix;
    for (; value != nullptr && *value != '\0'; ++value) {
        const char c = *value;
        if (IsLetter(c) || IsHttpDigit(c)) {
            if (length + 1 > size - 1)
                break;
            buffer[length++] = c;
        } else {
            // An escape is written whole or not at all, so a full buffer never ends in half of
            // one.
            if (length + 3 > size - 1)
                break;
            const unsigned char u = static_cast<unsigned char>(c);
            buffer[length++] = '%';
            buffer[length++] = kHex[u >> 4];
            buffer[length++] = kHex[u & 15];
        }
    }
    buffer[length] = '\0';
}

void ProtoHttpUrlEncodeIntParm(char* buffer, int32_t size, const char* prefix, int32_t value)
{
    char digits[16];
    gs_snzprintf(digits, sizeof(digits), "%d", value);
    ProtoHttpUrlEncodeStrParm(buffer, size, prefix, "");
    int32_t length = 0;
    while (length < size - 1 && buffer[length] != '\0')
        ++length;
    // The digits are added directly because the string encoder would turn a minus sign into %2D.
    for (const char* p = digits; *p != '\0' && length < size - 1; ++p)
        buffer[length++] = *p;
    if (size > 0)
        buffer[length] = '\0';
}

// Returns -1 when the header is absent, leaving *end untouched; otherwise the result is Deliver's.
// A null buffer therefore asks for the size needed.
int32_t ProtoHttpGetHeaderValue(ProtoHttpRefT* ref, const char* header, const char* name, char* buffer,
                                int32_t size, const char** end)
{
    if (header == nullptr || name == nullptr)
        return -1;
    const char* value = FindHeader(header, name);
    if (value == nullptr)
        return -1;
    while (IsSpaceOrTab(*value))
        ++value;
    const int32_t room = buffer != nullptr && size > 0 ? size - 1 : 0;
    // Without a ref, or when the location is already absolute, the value is passed on unchanged.
    if (ref == nullptr || gs_stricmp(name, "location") != 0 || std::strlen(name) != 8 ||
        gs_strnicmp(value, "http://", 7) == 0 || gs_strnicmp(value, "https://", 8) == 0)
        return Deliver(buffer, size, ReadValue(value, buffer, room, end));

    // A relative location: made absolute on the current server, the port always written.
    char prefix[300];
    int32_t length = gs_snzprintf2(prefix, sizeof(prefix), "%s://%s:%d", ref->bSecure ? "https" : "http",
                                   ref->strHost, ref->iPort);
    if (*value != '/' && length < static_cast<int32_t>(sizeof(prefix)) - 1)
        prefix[length++] = '/';
    prefix[length] = '\0';
    // The prefix is clamped to the room, yet its full length goes into the total below, so a cut
    // result is still reported as -1.
    const int32_t head = length < room ? length : room;
    if (buffer != nullptr && head > 0)
        std::memcpy(buffer, prefix, static_cast<size_t>(head));
    const int32_t rest = ReadValue(value, buffer != nullptr ? buffer + head : nullptr, room - head, end);
    return Deliver(buffer, size, length + rest);
}
