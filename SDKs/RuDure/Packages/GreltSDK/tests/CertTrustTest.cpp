// The trust check against test authorities made by the openssl command line: real signatures
// (exponent 3 and 65537, SHA-1 and MD5) verify; a forged exponent-3 signature, a foreign
// authority, an unknown algorithm and dates outside the validity are refused.
#include "GreltSDK/CryptRSA.h"
#include "GreltSDK/ProtoSSLCert.h"
#include "CertFactory.h"
#include "GreltTestSupport.h"

#include <time.h>

#include <cstring>
#include <string>

namespace {

using CertTrust = GreltTest::Fixture;

X509CertificateT ParseOk(const std::string& der)
{
    X509CertificateT cert;
    EXPECT_EQ(ProtoSSLParseCertificate(&cert, der.data(), static_cast<int32_t>(der.size())), 0);
    return cert;
}

int32_t Verify(const X509CertificateT& cert, int64_t now = ::time(nullptr))
{
    ProtoSSLCertInfoT info;
    int32_t recorded = 0;
    return ProtoSSLVerifyCertificate(&cert, now, &info, &recorded);
}

TEST_F(CertTrust, TestAuthoritySignaturesVerify)
{
    struct Case {
        int bits;
        const char* exponent;
        const char* digest;
    };
    const Case cases[] = {
        {1024, "3", "-sha1"}, {1024, "3", "-md5"}, {1024, "65537", "-sha1"}, {2048, "65537", "-md5"}};
    for (const Case& c : cases) {
        GreltTest::CertFactory factory({c.bits, c.exponent});
        ASSERT_TRUE(factory.ok());
        const X509CertificateT cert = ParseOk(factory.Issue("/CN=a.test", "", c.digest));
        EXPECT_EQ(Verify(cert), SSL_CERT_UNTRUSTED) << "not yet trusted";
        ProtoSSLSetAuthorities(factory.authority());
        EXPECT_EQ(Verify(cert), 0) << c.bits << " " << c.exponent << " " << c.digest;
        // The dates count: before the start and after the end.
        EXPECT_EQ(Verify(cert, ::time(nullptr) - 3 * 86400), SSL_CERT_OUTSIDE_VALIDITY);
        EXPECT_EQ(Verify(cert, ::time(nullptr) + 40 * 86400), SSL_CERT_OUTSIDE_VALIDITY);
        ProtoSSLSetAuthorities(nullptr);
    }
}

TEST_F(CertTrust, ForeignAuthorityIsRefusedAndItsIssuerRecordedOnce)
{
    GreltTest::CertFactory trusted({});
    GreltTest::CertFactory foreign({1024, "65537", "/C=US/O=Elsewhere/CN=Foreign CA"});
    ASSERT_TRUE(trusted.ok() && foreign.ok());
    ProtoSSLSetAuthorities(trusted.authority());
    const X509CertificateT first = ParseOk(foreign.Issue("/CN=a.test"));
    ProtoSSLCertInfoT info;
    std::memset(&info, 0, sizeof(info));
    int32_t recorded = 0;
    EXPECT_EQ(ProtoSSLVerifyCertificate(&first, ::time(nullptr), &info, &recorded), SSL_CERT_UNTRUSTED);
    EXPECT_EQ(recorded, 1);
    EXPECT_STREQ(info.strCommon, "Foreign CA");
    // A second failure on the same connection keeps the first record.
    X509CertificateT second = first;
    std::strcpy(second.Issuer.strCommon, "Another");
    EXPECT_EQ(ProtoSSLVerifyCertificate(&second, ::time(nullptr), &info, &recorded), SSL_CERT_UNTRUSTED);
    EXPECT_STREQ(info.strCommon, "Foreign CA");
}

TEST_F(CertTrust, IssuerMatchingAndKeySize)
{
    GreltTest::CertFactory factory({});
    ASSERT_TRUE(factory.ok());
    ProtoSSLSetAuthorities(factory.authority());
    X509CertificateT cert = ParseOk(factory.Issue("/CN=a.test"));
    // The unit is not compared; the other identity fields are.
    std::strcpy(cert.Issuer.strUnit, "Some Other Unit");
    EXPECT_EQ(Verify(cert), 0);
    X509CertificateT renamed = cert;
    std::strcpy(renamed.Issuer.strOrg, "Zarvo Test Authority Ltd");
    EXPECT_EQ(Verify(renamed), SSL_CERT_UNTRUSTED);
    // A 1024-bit authority never qualifies for a 2048-bit signature.
    X509CertificateT longer = cert;
    longer.iSigSize = 256;
    EXPECT_EQ(Verify(longer), SSL_CERT_UNTRUSTED);
    // An algorithm other than MD2, MD5 or SHA-1 with RSA is refused.
    X509CertificateT unknown = cert;
    unknown.iSigType = 0;
    unknown.iHashSize = 0;
    EXPECT_EQ(Verify(unknown), SSL_CERT_UNTRUSTED);
    // The built-in list carries no keys here, so nothing verifies against it.
    ProtoSSLSetAuthorities(nullptr);
    EXPECT_EQ(Verify(cert), SSL_CERT_UNTRUSTED);
}

// s with s^3 = value (mod 2^bits), value odd, by lifting one bit at a time.
std::string CubeRootLowBits(const uint8_t* value, int bytes, int modulusBytes)
{
    const std::string script = "import sys\n"
                               "h, k, n = sys.stdin.read().split()\n"
                               "h = int(h, 16); k = int(k); n = int(n)\n"
                               "s = 1\n"
                               "for i in range(1, k):\n"
                               "    if pow(s, 3, 1 << (i + 1)) != h % (1 << (i + 1)):\n"
                               "        s += 1 << i\n"
                               "print(format(s, 'x').zfill(2 * n))\n";
    const GreltTest::ToolResult r =
        GreltTest::RunTool({"/usr/bin/python3", "-c", script},
                           GreltTest::ToHex(value, static_cast<size_t>(bytes)) + " " +
                               std::to_string(bytes * 8) + " " + std::to_string(modulusBytes));
    EXPECT_EQ(r.status, 0);
    return GreltTest::FromHex(r.output.substr(0, r.output.find('\n')));
}

TEST_F(CertTrust, AForgedExponentThreeSignatureIsRefused)
{
    GreltTest::CertFactory factory({1024, "3"});
    ASSERT_TRUE(factory.ok());
    ProtoSSLSetAuthorities(factory.authority());
    X509CertificateT cert = ParseOk(factory.Issue("/CN=victim.test"));
    ASSERT_EQ(Verify(cert), 0);
    // Forge: a small s whose cube ends with the digest bytes, and no padding at all.
    cert.aHashData[19] |= 1;
    const std::string forged = CubeRootLowBits(cert.aHashData, 20, 128);
    ASSERT_EQ(forged.size(), 128u);
    std::memcpy(cert.aSignature, forged.data(), 128);
    // The forgery is real: sig^3 mod n ends with the digest.
    const ProtoSSLCACertT* ca = factory.authority();
    CryptRSAT rsa;
    CryptRSAInit(&rsa, ca->pKeyModData, ca->iKeyModSize, ca->pKeyExpData, ca->iKeyExpSize);
    CryptRSAInitSignature(&rsa, cert.aSignature, 128);
    CryptRSAEncrypt(&rsa);
    ASSERT_EQ(std::memcmp(rsa.aWork + 128 - 20, cert.aHashData, 20), 0);
    EXPECT_EQ(Verify(cert), SSL_CERT_UNTRUSTED);
}

} // namespace
