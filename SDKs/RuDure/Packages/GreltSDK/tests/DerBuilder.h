#pragma once
// Builds small DER certificates field by field, so tests can make the malformed and the
// borderline ones no certificate tool would issue.

#include <string>

namespace GreltTest {

inline std::string Der(unsigned char tag, const std::string& content)
{
    std::string out(1, static_cast<char>(tag));
    const size_t size = content.size();
    if (size < 0x80) {
        out += static_cast<char>(size);
    } else if (size < 0x100) {
        out += "\x81";
        out += static_cast<char>(size);
    } else {
        out += "\x82";
        out += static_cast<char>(size >> 8);
        out += static_cast<char>(size & 0xFF);
    }
    return out + content;
}

inline std::string DerOid(const std::string& bytes)
{
    return Der(0x06, bytes);
}

const std::string kOidCountry("\x55\x04\x06", 3);
const std::string kOidOrg("\x55\x04\x0A", 3);
const std::string kOidUnit("\x55\x04\x0B", 3);
const std::string kOidCommon("\x55\x04\x03", 3);
const std::string kOidAltName("\x55\x1D\x11", 3);
const std::string kOidRsa("\x2A\x86\x48\x86\xF7\x0D\x01\x01\x01", 9);
const std::string kOidSha1Rsa("\x2A\x86\x48\x86\xF7\x0D\x01\x01\x05", 9);

inline std::string DerAttribute(const std::string& oid, const std::string& text)
{
    return Der(0x31, Der(0x30, DerOid(oid) + Der(0x13, text)));
}

struct DerCert {
    std::string serial = std::string("\x07", 1);
    std::string sigAlg = kOidSha1Rsa;
    std::string issuer = DerAttribute(kOidCountry, "US") + DerAttribute(kOidCommon, "Test CA");
    std::string subject = DerAttribute(kOidCommon, "host.example.com");
    std::string notBefore = "200101000000Z";
    std::string notAfter = "20991231235959Z";
    std::string modulus = std::string(1, '\0') + std::string(128, '\xC3');
    std::string exponent = std::string("\x01\x00\x01", 3);
    std::string extensions; // content of the [3] block; none when empty
    std::string signature = std::string(128, '\x5A');

    std::string Build() const
    {
        const std::string alg = Der(0x30, DerOid(sigAlg) + Der(0x05, ""));
        const std::string key = Der(0x30, Der(0x02, modulus) + Der(0x02, exponent));
        const std::string keyInfo =
            Der(0x30, Der(0x30, DerOid(kOidRsa) + Der(0x05, "")) + Der(0x03, std::string(1, '\0') + key));
        std::string tbs = Der(0xA0, Der(0x02, "\x02")) + Der(0x02, serial) + alg + Der(0x30, issuer) +
                          Der(0x30, Der(0x17, notBefore) + Der(0x18, notAfter)) + Der(0x30, subject) +
                          keyInfo;
        if (!extensions.empty())
            tbs += Der(0xA3, extensions);
        return Der(0x30, Der(0x30, tbs) + alg + Der(0x03, std::string(1, '\0') + signature));
    }
};

// An alternative-name extension holding the given DNS names.
inline std::string DerAltNames(const std::vector<std::string>& names)
{
    std::string list;
    for (const std::string& name : names)
        list += Der(0x82, name);
    return Der(0x30, Der(0x30, DerOid(kOidAltName) + Der(0x04, Der(0x30, list))));
}

} // namespace GreltTest
