// Host names against the common name and the alternative names.
#include "GreltSDK/ProtoSSLCert.h"
#include "GreltTestSupport.h"

#include <cstring>

namespace {

using CertMatch = GreltTest::Fixture;

TEST_F(CertMatch, WildcardOnlyAsAWholeLeftMostLabel)
{
    struct Case {
        const char* host;
        const char* pattern;
        bool match;
    };
    const Case cases[] = {
        {"www.example.com", "*.example.com", true},
        {"WWW.EXAMPLE.COM", "*.Example.Com", true},
        {"www.example.com", "www.example.com", true},
        {"www.example.com", "*.com", false}, // only one label after the star
        {"www.example.com", "*.www.example.com", false}, // the star needs a label of its own
        {"a.b.example.com", "*.example.com", false}, // a star covers one label only
        {"example.com", "*.example.com", false},
        {"host", "*.host", false},
        {"www.example.com", "w*.example.com", false}, // not a whole label
        {"www.example.com", "*w.example.com", false},
        {"www.example.com", "www.*.com", false},
        {"www.example.com", "*", false},
        {"www.example.com", "www.example.co", false},
        {"www.example.co", "www.example.com", false},
        {"", "*.example.com", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProtoSSLWildcardMatchNoCase(c.host, c.pattern) == 0, c.match)
            << c.host << " ~ " << c.pattern;
}

TEST_F(CertMatch, AlternativeNamesCompareWhole)
{
    struct Case {
        const char* common;
        const char* altNames;
        const char* host;
        bool match;
    };
    const Case cases[] = {
        {"other.com", "first.com,a.com", "a.com", true},
        {"other.com", "first.com,A.COM", "a.com", true},
        {"", "a.com", "a.com", true},
        {"other.com", "a.com.evil.net", "a.com", false}, // an entry that only begins with the host
        {"other.com", "xa.com", "a.com", false},
        {"other.com", "*.b.com", "a.b.com", false}, // no wildcards among alternative names
        {"other.com", "", "a.com", false},
        {"", "", "a.com", false},
        {"*.b.com", "", "a.b.com", true},
        {"a.com", "z.com", "a.com", true},
        {"a.com", "", "", false},
    };
    for (const Case& c : cases) {
        X509CertificateT cert;
        std::memset(&cert, 0, sizeof(cert));
        std::strcpy(cert.Subject.strCommon, c.common);
        std::strcpy(cert.strAltNames, c.altNames);
        EXPECT_EQ(ProtoSSLMatchHostName(&cert, c.host) == 0, c.match)
            << c.host << " in " << c.common << " / " << c.altNames;
    }
}

} // namespace
