// RC4 and AES-CBC against the openssl command line, and the limits each cipher keeps.
#include "GreltSDK/CryptAes.h"
#include "GreltSDK/CryptArc4.h"
#include "GreltTestSupport.h"
#include "ToolRun.h"

#include <cstring>
#include <string>

namespace {

using CryptCipher = GreltTest::Fixture;
using GreltTest::FromHex;
using GreltTest::ToHex;

std::string OpenSslEncrypt(const std::string& cipher, const std::string& key, const std::string& iv,
                           const std::string& data, bool decrypt = false)
{
    std::vector<std::string> args = {"/usr/bin/openssl", "enc",    "-" + cipher,
                                     "-provider",        "legacy", "-provider",
                                     "default",          "-K",     ToHex(key.data(), key.size())};
    if (!iv.empty()) {
        args.push_back("-iv");
        args.push_back(ToHex(iv.data(), iv.size()));
        args.push_back("-nopad");
    }
    if (decrypt)
        args.push_back("-d");
    const GreltTest::ToolResult r = GreltTest::RunTool(args, data);
    EXPECT_EQ(r.status, 0) << cipher;
    return r.output;
}

TEST_F(CryptCipher, Arc4MatchesOpenSsl)
{
    for (size_t length : {1u, 16u, 300u, 5000u}) {
        const std::string key = GreltTest::Pattern(16, static_cast<unsigned>(length));
        const std::string plain = GreltTest::Pattern(length, 7);
        std::string data = plain;
        CryptArc4T rc4;
        CryptArc4Init(&rc4, key.data(), 16, 1);
        // Two calls continue one keystream.
        const int32_t half = static_cast<int32_t>(length / 2);
        CryptArc4Apply(&rc4, &data[0], half);
        CryptArc4Apply(&rc4, &data[static_cast<size_t>(half)], static_cast<int32_t>(length) - half);
        EXPECT_EQ(ToHex(data.data(), length), ToHex(OpenSslEncrypt("rc4", key, "", plain).data(), length))
            << length;
    }
}

TEST_F(CryptCipher, Arc4PassesAndAdvance)
{
    const char key[] = "passes key";
    auto keystream = [&](int32_t passes, int32_t skip) {
        CryptArc4T rc4;
        CryptArc4Init(&rc4, key, 10, passes);
        CryptArc4Advance(&rc4, skip);
        uint8_t bytes[32] = {};
        CryptArc4Apply(&rc4, bytes, sizeof(bytes));
        return ToHex(bytes, sizeof(bytes));
    };
    const std::string standard = keystream(1, 0);
    EXPECT_EQ(keystream(0, 0), standard);
    EXPECT_EQ(keystream(-1, 0), standard);
    EXPECT_NE(keystream(3, 0), standard);
    EXPECT_NE(keystream(3, 0), keystream(2, 0));
    // Advance discards exactly the keystream Apply would have used.
    CryptArc4T rc4;
    CryptArc4Init(&rc4, key, 10, 1);
    uint8_t bytes[40] = {};
    CryptArc4Apply(&rc4, bytes, sizeof(bytes));
    EXPECT_EQ(keystream(1, 8), ToHex(bytes + 8, 32));
    // No key: the identity permutation.
    CryptArc4Init(&rc4, key, 0, 1);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(rc4.aState[i], i);
}

TEST_F(CryptCipher, AesCbcMatchesOpenSslBothWays)
{
    struct Case {
        const char* name;
        size_t keyLength;
    };
    for (const Case c : {Case{"aes-128-cbc", 16}, Case{"aes-256-cbc", 32}}) {
        for (size_t blocks : {1u, 2u, 7u, 64u}) {
            const std::string key = GreltTest::Pattern(c.keyLength, static_cast<unsigned>(blocks));
            const std::string iv = GreltTest::Pattern(16, 99);
            const std::string plain = GreltTest::Pattern(blocks * 16, 5);
            const std::string expected = OpenSslEncrypt(c.name, key, iv, plain);
            ASSERT_EQ(expected.size(), plain.size());

            std::string data = plain;
            CryptAesT aes;
            CryptAesInit(&aes, key.data(), static_cast<int32_t>(c.keyLength), CRYPTAES_ENCRYPT, iv.data());
            // A first call of one block, then the rest: one CBC stream.
            CryptAesEncrypt(&aes, &data[0], 16);
            CryptAesEncrypt(&aes, &data[16], static_cast<int32_t>(data.size() - 16));
            EXPECT_EQ(ToHex(data.data(), data.size()), ToHex(expected.data(), expected.size()))
                << c.name << " " << blocks;

            CryptAesInit(&aes, key.data(), static_cast<int32_t>(c.keyLength), CRYPTAES_DECRYPT, iv.data());
            CryptAesDecrypt(&aes, &data[0], static_cast<int32_t>(data.size()));
            EXPECT_EQ(data, plain) << c.name << " " << blocks;
        }
    }
}

TEST_F(CryptCipher, AesMatchesTheStandardsExample)
{
    // The AES-128 cipher example of the standard, one block with a zero chaining value.
    const std::string key = FromHex("000102030405060708090a0b0c0d0e0f");
    std::string block = FromHex("00112233445566778899aabbccddeeff");
    const uint8_t zero[16] = {};
    CryptAesT aes;
    CryptAesInit(&aes, key.data(), 16, CRYPTAES_ENCRYPT, zero);
    CryptAesEncrypt(&aes, &block[0], 16);
    EXPECT_EQ(ToHex(block.data(), 16), "69c4e0d86a7b0430d8cdb78070b4c55a");
}

TEST_F(CryptCipher, AesLeavesWhatItCannotDo)
{
    const uint8_t key[32] = {1, 2, 3};
    const uint8_t iv[16] = {};
    uint8_t data[20];
    std::memset(data, 0x33, sizeof(data));
    CryptAesT aes;

    // A 24-byte key gives a keyless state that changes nothing.
    CryptAesInit(&aes, key, 24, CRYPTAES_ENCRYPT, iv);
    EXPECT_EQ(aes.iRounds, 0);
    CryptAesEncrypt(&aes, data, sizeof(data));
    for (uint8_t b : data)
        EXPECT_EQ(b, 0x33);

    // 20 bytes: only the first whole block changes.
    CryptAesInit(&aes, key, 16, CRYPTAES_ENCRYPT, iv);
    CryptAesEncrypt(&aes, data, sizeof(data));
    EXPECT_NE(ToHex(data, 16), std::string(32, '3'));
    for (int i = 16; i < 20; ++i)
        EXPECT_EQ(data[i], 0x33);
}

} // namespace
