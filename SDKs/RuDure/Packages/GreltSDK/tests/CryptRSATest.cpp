// RSA against plain modular exponentiation (Python's pow) for every exponent path, and the
// padded secret against the openssl command line's PKCS #1 v1.5 decryption.
#include "GreltSDK/CryptRSA.h"
#include "GreltTestSupport.h"
#include "ToolRun.h"

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>

namespace {

using CryptRSA = GreltTest::Fixture;
using GreltTest::FromHex;
using GreltTest::ToHex;

std::string PythonPowMod(const std::string& base, uint32_t exponent, const std::string& modulus)
{
    const std::string script = "import sys\n"
                               "b, e, m = sys.stdin.read().split()\n"
                               "n = len(m) // 2\n"
                               "print(format(pow(int(b, 16), int(e), int(m, 16)), 'x').zfill(2 * n))\n";
    const GreltTest::ToolResult r = GreltTest::RunTool(
        {"/usr/bin/python3", "-c", script}, ToHex(base.data(), base.size()) + " " + std::to_string(exponent) +
                                                " " + ToHex(modulus.data(), modulus.size()));
    EXPECT_EQ(r.status, 0);
    return r.output.substr(0, r.output.find('\n'));
}

std::string ExponentBytes(uint32_t e)
{
    std::string bytes;
    for (int shift = 24; shift >= 0; shift -= 8)
        if ((e >> shift) != 0)
            bytes += static_cast<char>(e >> shift);
    return bytes;
}

std::string Encrypt(const std::string& modulus, const std::string& exponent, const std::string& in)
{
    CryptRSAT rsa;
    CryptRSAInit(&rsa, modulus.data(), static_cast<int32_t>(modulus.size()), exponent.data(),
                 static_cast<int32_t>(exponent.size()));
    CryptRSAInitSignature(&rsa, in.data(), static_cast<int32_t>(in.size()));
    CryptRSAEncrypt(&rsa);
    return ToHex(rsa.aWork, modulus.size());
}

TEST_F(CryptRSA, EveryExponentPathAgreesWithPlainExponentiation)
{
    struct Case {
        uint32_t exponent;
        size_t modulusBytes;
    };
    // 3, 17 and 65537 take the shortcuts; the others the binary method. 129 bytes is an odd
    // length, 512 the largest.
    const Case cases[] = {{3, 128}, {17, 128}, {65537, 256}, {7, 64},       {65537, 129},
                          {3, 512}, {1, 32},   {2, 33},      {0x10001F, 64}};
    for (const Case& c : cases) {
        std::string modulus = GreltTest::Pattern(c.modulusBytes, c.exponent);
        modulus[0] = static_cast<char>(modulus[0] | 0x80);
        modulus.back() = static_cast<char>(modulus.back() | 1);
        const std::string base = GreltTest::Pattern(c.modulusBytes, 3);
        EXPECT_EQ(Encrypt(modulus, ExponentBytes(c.exponent), base), PythonPowMod(base, c.exponent, modulus))
            << c.exponent << " " << c.modulusBytes;
    }
}

TEST_F(CryptRSA, ABlockAboveTheModulusIsReducedFirst)
{
    const std::string modulus = FromHex("c5");
    EXPECT_EQ(Encrypt(modulus, ExponentBytes(3), FromHex("ff")), PythonPowMod(FromHex("ff"), 3, modulus));
    // Only the exponent's last four bytes count; no exponent gives 1.
    const std::string big = FromHex("d1f3");
    EXPECT_EQ(Encrypt(big, FromHex("0100000003"), FromHex("1234")), PythonPowMod(FromHex("1234"), 3, big));
    EXPECT_EQ(Encrypt(big, "", FromHex("1234")), "0001");
}

TEST_F(CryptRSA, ModuliOfEveryShapeAgreeWithPlainExponentiation)
{
    struct Case {
        const char* why;
        std::string modulus;
        std::string base;
        uint32_t exponent;
    };
    const std::string pattern = GreltTest::Pattern(256, 9);
    auto oddTail = [](std::string s) {
        s.back() = static_cast<char>(s.back() | 1);
        return s;
    };
    const Case cases[] = {
        {"leading zero bytes", oddTail(std::string(2, '\0') + pattern.substr(0, 126)), pattern.substr(0, 128),
         65537},
        {"top byte of 1", oddTail("\x01" + pattern.substr(0, 127)), pattern.substr(100, 128), 65537},
        {"three limbs", oddTail("\x9f" + pattern.substr(0, 23)), pattern.substr(0, 24), 65537},
        {"one limb and a byte", oddTail("\xe1" + pattern.substr(0, 8)), pattern.substr(0, 9), 17},
        {"a block of all ones", oddTail("\xc3" + pattern.substr(0, 255)), std::string(256, '\xff'), 65537},
        // Every limb of every product at its largest, at the largest size: the column sums carry
        // into their top limb.
        {"a modulus of all ones", std::string(512, '\xff'), std::string(511, '\xff') + "\xfe", 65537},
        {"the modulus less one", FromHex("c00000000000000000000000000000000000000000000001"),
         FromHex("c00000000000000000000000000000000000000000000000"), 3},
        {"a zero block", oddTail("\xb7" + pattern.substr(0, 63)), std::string(64, '\0'), 65537},
        {"a modulus of 1", FromHex("0001"), FromHex("1234"), 65537},
        {"an even modulus", "\xd2" + pattern.substr(0, 62) + "\x10", pattern.substr(1, 64), 65537},
        {"an even exponent", oddTail("\xa5" + pattern.substr(0, 127)), pattern.substr(0, 128), 0x10000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Encrypt(c.modulus, ExponentBytes(c.exponent), c.base),
                  PythonPowMod(c.base, c.exponent, c.modulus))
            << c.why;
}

class TempKey {
public:
    explicit TempKey(const std::string& pem)
    {
        char path[] = "/tmp/grelt-key-XXXXXX";
        const int fd = ::mkstemp(path);
        if (fd >= 0) {
            EXPECT_EQ(::write(fd, pem.data(), pem.size()), static_cast<ssize_t>(pem.size()));
            ::close(fd);
            mPath = path;
        }
    }
    ~TempKey()
    {
        if (!mPath.empty())
            ::unlink(mPath.c_str());
    }
    const std::string& path() const { return mPath; }

private:
    std::string mPath;
};

TEST_F(CryptRSA, APaddedSecretDecryptsWithOpenSsl)
{
    for (const char* exponent : {"3", "65537"}) {
        const GreltTest::ToolResult pem = GreltTest::RunTool(
            {"/usr/bin/openssl", "genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:1024",
             "-pkeyopt", std::string("rsa_keygen_pubexp:") + exponent});
        ASSERT_EQ(pem.status, 0);
        TempKey key(pem.output);
        const GreltTest::ToolResult text =
            GreltTest::RunTool({"/usr/bin/openssl", "rsa", "-in", key.path(), "-modulus", "-noout"});
        ASSERT_EQ(text.output.rfind("Modulus=", 0), 0u);
        const std::string modulus = FromHex(text.output.substr(8, text.output.find('\n') - 8));
        ASSERT_EQ(modulus.size(), 128u);
        const std::string e = ExponentBytes(static_cast<uint32_t>(std::stoul(exponent)));

        std::string secret = GreltTest::Pattern(48, 11);
        secret[0] = 3;
        secret[1] = 0;
        CryptRSAT rsa;
        CryptRSAInit(&rsa, modulus.data(), 128, e.data(), static_cast<int32_t>(e.size()));
        ASSERT_EQ(CryptRSAInitMaster(&rsa, secret.data(), 48), 0);
        // The block: 0, 2, non-zero padding, 0, the secret.
        EXPECT_EQ(rsa.aWork[0], 0);
        EXPECT_EQ(rsa.aWork[1], 2);
        for (int i = 2; i < 128 - 48 - 1; ++i)
            ASSERT_NE(rsa.aWork[i], 0) << i;
        EXPECT_EQ(rsa.aWork[128 - 48 - 1], 0);
        EXPECT_EQ(std::memcmp(rsa.aWork + 128 - 48, secret.data(), 48), 0);

        CryptRSAEncrypt(&rsa);
        const std::string block(reinterpret_cast<const char*>(rsa.aWork), 128);
        const GreltTest::ToolResult plain =
            GreltTest::RunTool({"/usr/bin/openssl", "pkeyutl", "-decrypt", "-inkey", key.path(), "-pkeyopt",
                                "rsa_padding_mode:pkcs1"},
                               block);
        EXPECT_EQ(plain.status, 0) << exponent;
        EXPECT_EQ(ToHex(plain.output.data(), plain.output.size()), ToHex(secret.data(), 48)) << exponent;
    }
}

TEST_F(CryptRSA, PaddingDiffersEachTimeAndNeedsRoom)
{
    const std::string modulus(64, '\xC1');
    const std::string secret(48, 'S');
    CryptRSAT a, b;
    CryptRSAInit(&a, modulus.data(), 64, "\x03", 1);
    CryptRSAInit(&b, modulus.data(), 64, "\x03", 1);
    ASSERT_EQ(CryptRSAInitMaster(&a, secret.data(), 48), 0); // 13 padding bytes
    ASSERT_EQ(CryptRSAInitMaster(&b, secret.data(), 48), 0);
    EXPECT_NE(std::memcmp(a.aWork + 2, b.aWork + 2, 13), 0);
    // Seven padding bytes are too few.
    CryptRSAInit(&a, modulus.data(), 58, "\x03", 1);
    EXPECT_EQ(CryptRSAInitMaster(&a, secret.data(), 48), -1);
    for (int i = 0; i < 58; ++i)
        ASSERT_EQ(a.aWork[i], 0);
}

} // namespace
