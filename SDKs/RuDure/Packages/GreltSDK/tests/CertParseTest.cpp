// The certificate parser over hand-built DER (limits and malformed shapes) and over
// certificates issued by the openssl command line.
#include "GreltSDK/ProtoSSLCert.h"
#include "CertFactory.h"
#include "DerBuilder.h"
#include "GreltTestSupport.h"

#include <cstring>
#include <functional>
#include <string>

namespace {

using CertParse = GreltTest::Fixture;
using GreltTest::DerAttribute;
using GreltTest::DerCert;

int32_t Parse(const std::string& der, X509CertificateT* cert)
{
    return ProtoSSLParseCertificate(cert, der.data(), static_cast<int32_t>(der.size()));
}

TEST_F(CertParse, ReadsEveryFieldItKeeps)
{
    DerCert c;
    c.issuer = DerAttribute(GreltTest::kOidCountry, "US") +
               DerAttribute(GreltTest::kOidOrg, std::string(40, 'O')) +
               DerAttribute(GreltTest::kOidUnit, "A") + DerAttribute(GreltTest::kOidUnit, "B") +
               DerAttribute(GreltTest::kOidCommon, "Test CA");
    c.extensions = GreltTest::DerAltNames({"one.example.com", "two.example.com"});
    X509CertificateT cert;
    ASSERT_EQ(Parse(c.Build(), &cert), 0);
    EXPECT_STREQ(cert.Issuer.strCountry, "US");
    EXPECT_STREQ(cert.Issuer.strOrg, std::string(31, 'O').c_str());
    EXPECT_STREQ(cert.Issuer.strUnit, "A, B");
    EXPECT_STREQ(cert.Issuer.strCommon, "Test CA");
    EXPECT_STREQ(cert.Subject.strCommon, "host.example.com");
    EXPECT_STREQ(cert.strGoodFrom, "200101000000Z");
    EXPECT_STREQ(cert.strGoodTill, "20991231235959Z");
    EXPECT_STREQ(cert.strAltNames, "one.example.com,two.example.com");
    EXPECT_EQ(cert.iSerialSize, 1);
    EXPECT_EQ(cert.iSigType, SSL_OBJ_SHA1_RSA);
    EXPECT_EQ(cert.iSigSize, 128);
    EXPECT_EQ(cert.iKeyType, SSL_OBJ_RSA);
    EXPECT_EQ(cert.iKeyModSize, 128); // the leading zero dropped
    EXPECT_EQ(cert.aKeyModData[0], 0xC3);
    EXPECT_EQ(cert.iKeyExpSize, 3);
    EXPECT_EQ(cert.iHashSize, 20);

    // Without an extensions block the alternative names stay empty.
    c.extensions.clear();
    ASSERT_EQ(Parse(c.Build(), &cert), 0);
    EXPECT_STREQ(cert.strAltNames, "");
}

TEST_F(CertParse, RefusesWhatBreaksALimitOrTheShape)
{
    struct Case {
        const char* why;
        std::function<void(DerCert&)> change;
        int32_t code;
    };
    const Case cases[] = {
        {"32-byte serial is the most", [](DerCert& c) { c.serial = std::string(32, '\x11'); }, 0},
        {"33-byte serial", [](DerCert& c) { c.serial = std::string(33, '\x11'); }, SSL_CERT_ERR_SERIAL},
        {"512-byte modulus after its zero",
         [](DerCert& c) { c.modulus = std::string(1, '\0') + std::string(512, '\xC1'); }, 0},
        {"513-byte modulus after its zero",
         [](DerCert& c) { c.modulus = std::string(1, '\0') + std::string(513, '\xC1'); },
         SSL_CERT_ERR_MODULUS},
        {"3-byte modulus", [](DerCert& c) { c.modulus = "\x01\x02\x03"; }, SSL_CERT_ERR_MODULUS},
        {"16-byte exponent", [](DerCert& c) { c.exponent = std::string(16, '\x03'); }, 0},
        {"17-byte exponent", [](DerCert& c) { c.exponent = std::string(17, '\x03'); }, SSL_CERT_ERR_EXPONENT},
        {"unknown inner signature algorithm",
         [](DerCert& c) { c.sigAlg = std::string("\x2A\x86\x48\x86\xF7\x0D\x01\x01\x0B", 9); },
         SSL_CERT_ERR_SIGALG},
        {"513-byte signature is too long", [](DerCert& c) { c.signature = std::string(513, '\x01'); },
         SSL_CERT_ERR_SIGNATURE},
    };
    for (const Case& c : cases) {
        DerCert shape;
        c.change(shape);
        X509CertificateT cert;
        EXPECT_EQ(Parse(shape.Build(), &cert), c.code) << c.why;
    }
}

TEST_F(CertParse, EveryCutOfACertificateFailsCleanly)
{
    DerCert c;
    c.extensions = GreltTest::DerAltNames({"a.example.com"});
    const std::string der = c.Build();
    X509CertificateT cert;
    EXPECT_EQ(ProtoSSLParseCertificate(&cert, nullptr, 10), SSL_CERT_ERR_EMPTY);
    EXPECT_EQ(ProtoSSLParseCertificate(&cert, der.data(), 0), SSL_CERT_ERR_EMPTY);
    for (size_t length = 1; length < der.size(); ++length) {
        // A copy of exactly length bytes, so reading past it is caught by the sanitizers.
        std::string cut = der.substr(0, length);
        EXPECT_LT(Parse(cut, &cert), 0) << length;
    }
    EXPECT_EQ(Parse(der, &cert), 0);
}

TEST_F(CertParse, ReadsACertificateFromOpenSsl)
{
    GreltTest::CertFactory factory({});
    ASSERT_TRUE(factory.ok());
    const std::string der = factory.Issue("/C=GB/ST=Shire/L=Hobbiton/O=Grelt Games/OU=Net/CN=a.test",
                                          "DNS:a.test,DNS:www.a.test", "-md5");
    X509CertificateT cert;
    ASSERT_EQ(Parse(der, &cert), 0);
    EXPECT_STREQ(cert.Subject.strCountry, "GB");
    EXPECT_STREQ(cert.Subject.strState, "Shire");
    EXPECT_STREQ(cert.Subject.strCity, "Hobbiton");
    EXPECT_STREQ(cert.Subject.strOrg, "Grelt Games");
    EXPECT_STREQ(cert.Subject.strUnit, "Net");
    EXPECT_STREQ(cert.Subject.strCommon, "a.test");
    EXPECT_STREQ(cert.Issuer.strCommon, "Zarvo Test CA");
    EXPECT_STREQ(cert.strAltNames, "a.test,www.a.test");
    EXPECT_EQ(cert.iSigType, SSL_OBJ_MD5_RSA);
    EXPECT_EQ(cert.iHashSize, 16);
    EXPECT_EQ(cert.iKeyModSize, 128);
    EXPECT_EQ(cert.iKeyExpSize, 3);
}

TEST_F(CertParse, TimesReadBothForms)
{
    struct Case {
        const char* text;
        bool ok;
        int64_t seconds;
    };
    const Case cases[] = {{"700101000000Z", true, 0},          {"491231235959Z", true, 2524607999},
                          {"500101000000Z", true, -631152000}, {"20380119031408Z", true, 2147483648},
                          {"000229120000Z", true, 951825600},  {"0001010000Z", false, 0},
                          {"701301000000Z", false, 0},         {"70010100000+Z", false, 0},
                          {"700101000000", false, 0}};
    for (const Case& c : cases) {
        int64_t seconds = -1;
        EXPECT_EQ(ProtoSSLParseTime(c.text, &seconds), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(seconds, c.seconds) << c.text;
        }
    }
}

} // namespace
