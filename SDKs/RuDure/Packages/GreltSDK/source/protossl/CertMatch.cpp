// Host names against a certificate's common name and alternative names.
#include "GreltSDK/ProtoSSLCert.h"

#include <cstring>

namespace {

bool SameNoCase(const char* a, const char* b, size_t length)
{
    for (size_t i = 0; i < length; ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

size_t CountDots(const char* text)
{
    size_t dots = 0;
    for (; *text; ++text)
        dots += (*text == '.');
    return dots;
}

} // namespace

int32_t ProtoSSLWildcardMatchNoCase(const char* host, const char* pattern)
{
    const size_t hostLength = std::strlen(host);
    if (pattern[0] == '*') {
        // "*.b.c": the star stands for exactly one non-empty left-most label, and at least two
        // labels follow so that a star never covers a whole registered domain.
        if (pattern[1] != '.' || std::strchr(pattern + 1, '*') != nullptr || CountDots(pattern + 1) < 2)
            return 1;
        const char* hostRest = std::strchr(host, '.');
        if (hostRest == nullptr || hostRest == host)
            return 1;
        const size_t restLength = std::strlen(hostRest);
        return (restLength == std::strlen(pattern + 1) && SameNoCase(hostRest, pattern + 1, restLength)) ? 0
                                                                                                         : 1;
    }
    if (std::strchr(pattern, '*') != nullptr)
        return 1;
    return (hostLength == std::strlen(pattern) && SameNoCase(host, pattern, hostLength)) ? 0 : 1;
}

int32_t ProtoSSLMatchHostName(const X509CertificateT* cert, const char* host)
{
    if (host == nullptr || host[0] == '\0')
        return -1;
    if (cert->Subject.strCommon[0] != '\0' && ProtoSSLWildcardMatchNoCase(host, cert->Subject.strCommon) == 0)
        return 0;
    // Alternative names compare whole; wildcards are not honoured there.
    const size_t hostLength = std::strlen(host);
    for (const char* entry = cert->strAltNames; *entry != '\0';) {
        const char* comma = std::strchr(entry, ',');
        const size_t length = comma ? static_cast<size_t>(comma - entry) : std::strlen(entry);
        if (length == hostLength && SameNoCase(entry, host, length))
            return 0;
        if (comma == nullptr)
            break;
        entry = comma + 1;
    }
    return -1;
}
