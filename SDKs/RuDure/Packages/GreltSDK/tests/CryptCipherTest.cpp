// RC4 and AES-CBC against the openssl command line, and the limits each cipher keeps.
#include "GreltSDK/CryptAes.h"
#include "GreltSDK/CryptArc4.h"
#include "GreltTestSupport.h"
#include "ToolRun.h"
#include "crypt/CryptAesBlocks.h"
#include "crypt/CryptCpu.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using CryptCipher = GreltTest::Fixture;
using GreltTest::FromHex;
using GreltTest::ToHex;

// Encrypts data with the openssl command line and returns its raw output, the reference for the
// tests below. An empty iv selects the stream-cipher form, which passes neither -iv nor -nopad.
// With an iv, data must be whole 16-byte blocks, because padding is then off.
std::string OpenSslEncrypt(const std::string& cipher, const std::string& key, const std::string& iv,
                           const std::string& data, bool decrypt = false)
{
    // RC4 sits in OpenSSL's legacy provider and AES in the default one. Naming a provider turns
    // off the automatic loading of the default, so both are named here. -K takes the key as hex
    // digits.
    std::vector<std::string> args = {"/usr/bin/openssl", "enc",    "-" + cipher,
                                     "-provider",        "legacy", "-provider",
                                     "default",          "-K",     ToHex(key.data(), key.size())};
    if (!iv.empty()) {
        args.push_back("-iv");
        args.push_back(ToHex(iv.data(), iv.size()));
        // With padding on, openssl would add a full block to data that is already a multiple of
        // 16, so 16 bytes would come back as 32 and the size check in the AES test would fail.
        args.push_back("-nopad");
    }
    if (decrypt)
        args.push_back("-d");
    const GreltTest::ToolResult r = GreltTest::RunTool(args, data);
    // EXPECT rather than ASSERT, since GoogleTest's fatal checks need a function returning void.
    // After a failure the caller still gets whatever output there was.
    EXPECT_EQ(r.status, 0) << cipher;
    return r.output;
}

TEST_F(CryptCipher, Arc4MatchesOpenSsl)
{
    // Length 1 makes half 0, so the first call below gets no bytes and must leave the state as it
    // was. 300 and 5000 carry the keystream past the 256 entries of the permutation.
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
    // Each call starts from a fresh state, drops skip bytes and then encrypts 32 zero bytes. RC4
    // XORs its keystream into the data, so zeros come out as the keystream itself. The length 10
    // leaves out the terminator of the key text.
    auto keystream = [&](int32_t passes, int32_t skip) {
        CryptArc4T rc4;
        CryptArc4Init(&rc4, key, 10, passes);
        CryptArc4Advance(&rc4, skip);
        uint8_t bytes[32] = {};
        CryptArc4Apply(&rc4, bytes, sizeof(bytes));
        return ToHex(bytes, sizeof(bytes));
    };
    const std::string standard = keystream(1, 0);
    // A passes count below one must act as one, while 2 and 3 must each give another stream.
    EXPECT_EQ(keystream(0, 0), standard);
    EXPECT_EQ(keystream(-1, 0), standard);
    EXPECT_NE(keystream(3, 0), standard);
    EXPECT_NE(keystream(3, 0), keystream(2, 0));
    // Advance discards exactly the keystream Apply would have used.
    CryptArc4T rc4;
    CryptArc4Init(&rc4, key, 10, 1);
    uint8_t bytes[40] = {};
    CryptArc4Apply(&rc4, bytes, sizeof(bytes));
    // The 40 bytes are the 8 skipped ones plus the 32 that the lambda returns, so bytes 8 to 39 of
    // the direct run must equal the stream after an advance of 8.
    EXPECT_EQ(keystream(1, 8), ToHex(bytes + 8, 32));
    // No key: the identity permutation.
    CryptArc4Init(&rc4, key, 0, 1);
    // ASSERT stops at the first wrong entry instead of reporting up to 256 of them.
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(rc4.aState[i], i);
}

TEST_F(CryptCipher, Arc4MatchesTheStandardsVectors)
{
    // RFC 6229's keystreams at offsets 0 and 16, and the same keystream taken in pieces that
    // start and end off the eight-byte steps.
    struct Case {
        const char* key;
        const char* keystream;
    };
    const Case cases[] = {
        {"0102030405", "b2396305f03dc027ccc3524a0a1118a86982944f18fc82d589c403a47a0d0919"},
        {"0102030405060708090a0b0c0d0e0f10",
         "9ac7cc9a609d1ef7b2932899cde41b975248c4959014126a6e8a84f11d1a9e1c"},
    };
    for (const Case& c : cases) {
        const std::string key = FromHex(c.key);
        CryptArc4T rc4;
        CryptArc4Init(&rc4, key.data(), static_cast<int32_t>(key.size()), 1);
        uint8_t whole[32] = {};
        CryptArc4Apply(&rc4, whole, 32);
        EXPECT_EQ(ToHex(whole, 32), c.keystream) << c.key;

        CryptArc4Init(&rc4, key.data(), static_cast<int32_t>(key.size()), 1);
        uint8_t pieces[32] = {};
        int32_t at = 0;
        // The cuts fall at 3, 12, 13 and 21, none of them a multiple of eight. The pieces must add
        // up to 32, the size of the buffer: a larger sum would write past it before the check on
        // the total runs.
        for (int32_t piece : {3, 9, 1, 8, 11}) {
            CryptArc4Apply(&rc4, pieces + at, piece);
            at += piece;
        }
        EXPECT_EQ(at, 32);
        EXPECT_EQ(ToHex(pieces, 32), c.keystream) << c.key;
    }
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
            // Stops here if openssl gave short or no output, so that a tool failure isn't also
            // reported as a cipher mismatch.
            ASSERT_EQ(expected.size(), plain.size());

            std::string data = plain;
            CryptAesT aes;
            CryptAesInit(&aes, key.data(), static_cast<int32_t>(c.keyLength), CRYPTAES_ENCRYPT, iv.data());
            // A first call of one block, then the rest: one CBC stream.
            CryptAesEncrypt(&aes, &data[0], 16);
            // With a single block this passes length 0, which must change nothing. Index 16 is
            // then the string's terminator, which may still be addressed.
            CryptAesEncrypt(&aes, &data[16], static_cast<int32_t>(data.size() - 16));
            EXPECT_EQ(ToHex(data.data(), data.size()), ToHex(expected.data(), expected.size()))
                << c.name << " " << blocks;

            // Encryption has moved the chain on to the last cipher block, so decryption needs a
            // new Init with the original iv as well as the other direction.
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
    // CBC XORs the chaining value into the block before the cipher runs. Zeros leave the block as
    // it is, so the single-block answer of the standard applies to this CBC call.
    const uint8_t zero[16] = {};
    CryptAesT aes;
    CryptAesInit(&aes, key.data(), 16, CRYPTAES_ENCRYPT, zero);
    CryptAesEncrypt(&aes, &block[0], 16);
    EXPECT_EQ(ToHex(block.data(), 16), "69c4e0d86a7b0430d8cdb78070b4c55a");
}

// SP 800-38A's CBC examples: four blocks under AES-128 and AES-256.
struct AesCbcVector {
    // Hex digits, whose count sets the key size: 32 digits make 16 bytes for AES-128, 64 make 32
    // bytes for AES-256.
    const char* key;
    // 128 hex digits for the 64 bytes. The last 32 digits are also the chaining value expected
    // after the run.
    const char* cipher;
};
const char* const kCbcIv = "000102030405060708090a0b0c0d0e0f";
const char* const kCbcPlain = "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                              "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710";
const AesCbcVector kCbcVectors[] = {
    {"2b7e151628aed2a6abf7158809cf4f3c", "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
                                         "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7"},
    {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
     "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
     "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b"},
};

// The CBC routines a test holds to the vectors: the public calls, the portable ones, and the
// processor's AES instructions where it has them.
struct AesRoutines {
    const char* name;
    // Both pointers work in place, and their last argument counts 16-byte blocks, not bytes.
    void (*encrypt)(CryptAesT*, uint8_t*, size_t);
    void (*decrypt)(CryptAesT*, uint8_t*, size_t);
};

// The public routine comes first, and AesRoutinesAgreeOnLongRuns takes the first entry as its
// reference. On a processor without AES instructions, or on another architecture, the list has two
// entries and the tests compare just those.
std::vector<AesRoutines> AllAesRoutines()
{
    // The public calls count bytes in an int32_t, so small lambdas multiply the block count by 16.
    // They capture nothing, which is what lets them convert to plain function pointers.
    std::vector<AesRoutines> routines = {
        {"public",
         [](CryptAesT* s, uint8_t* d, size_t n) { CryptAesEncrypt(s, d, static_cast<int32_t>(n * 16)); },
         [](CryptAesT* s, uint8_t* d, size_t n) { CryptAesDecrypt(s, d, static_cast<int32_t>(n * 16)); }},
        {"portable", CryptDetail::AesCbcEncryptPortable, CryptDetail::AesCbcDecryptPortable},
    };
#if defined(__x86_64__) || defined(__i386__)
    // Running AES instructions on a processor that lacks them would end the test program with an
    // illegal instruction, so the feature is checked first.
    if (CryptDetail::CpuFeatures().bAes)
        routines.push_back(
            {"hardware", CryptDetail::AesCbcEncryptHardware, CryptDetail::AesCbcDecryptHardware});
#endif
    return routines;
}

TEST_F(CryptCipher, AesCbcMatchesTheStandardsVectors)
{
    const std::string iv = FromHex(kCbcIv);
    for (const AesRoutines& r : AllAesRoutines()) {
        for (const AesCbcVector& v : kCbcVectors) {
            const std::string key = FromHex(v.key);
            const int32_t keyLength = static_cast<int32_t>(key.size());
            std::string data = FromHex(kCbcPlain);
            auto* bytes = reinterpret_cast<uint8_t*>(&data[0]);
            // The same CryptAesInit prepares the state for every routine in the list, so its round
            // keys must suit the portable and the hardware code alike.
            CryptAesT aes;
            // One block, then three: the chain carries over.
            CryptAesInit(&aes, key.data(), keyLength, CRYPTAES_ENCRYPT, iv.data());
            r.encrypt(&aes, bytes, 1);
            r.encrypt(&aes, bytes + 16, 3);
            EXPECT_EQ(ToHex(data.data(), 64), v.cipher) << r.name << " " << v.key;
            // The last block starts at byte 48, which is hex digit 96. CBC leaves that cipher
            // block as the chaining value for the next call.
            EXPECT_EQ(ToHex(aes.aChain, 16), std::string(v.cipher).substr(96)) << r.name;

            // Three blocks, then one: the four-block steps of the hardware decryption end early.
            CryptAesInit(&aes, key.data(), keyLength, CRYPTAES_DECRYPT, iv.data());
            r.decrypt(&aes, bytes, 3);
            r.decrypt(&aes, bytes + 48, 1);
            EXPECT_EQ(ToHex(data.data(), 64), kCbcPlain) << r.name << " " << v.key;
            // Decryption also ends with the last cipher block in the chain, though the plain text
            // has overwritten it in the buffer by then. A routine therefore has to save it before
            // writing.
            EXPECT_EQ(ToHex(aes.aChain, 16), std::string(v.cipher).substr(96)) << r.name;
        }
    }
}

TEST_F(CryptCipher, AesRoutinesAgreeOnLongRuns)
{
    // 1 to 37 blocks, so that every remainder of the four-block decryption steps comes up.
    const std::string iv = GreltTest::Pattern(16, 3);
    for (size_t keyLength : {16u, 32u}) {
        const std::string key = GreltTest::Pattern(keyLength, 17);
        for (size_t blocks = 1; blocks <= 37; ++blocks) {
            const std::string plain = GreltTest::Pattern(blocks * 16, static_cast<unsigned>(blocks));
            std::string reference;
            for (const AesRoutines& r : AllAesRoutines()) {
                std::string data = plain;
                auto* bytes = reinterpret_cast<uint8_t*>(&data[0]);
                CryptAesT aes;
                CryptAesInit(&aes, key.data(), static_cast<int32_t>(keyLength), CRYPTAES_ENCRYPT, iv.data());
                r.encrypt(&aes, bytes, blocks);
                // True for the first routine alone, since every run has at least one block. The
                // others are held to its output.
                if (reference.empty())
                    reference = data;
                EXPECT_EQ(ToHex(data.data(), data.size()), ToHex(reference.data(), reference.size()))
                    << r.name << " " << keyLength << " " << blocks;
                CryptAesInit(&aes, key.data(), static_cast<int32_t>(keyLength), CRYPTAES_DECRYPT, iv.data());
                r.decrypt(&aes, bytes, blocks);
                EXPECT_EQ(data, plain) << r.name << " " << keyLength << " " << blocks;
            }
        }
    }
}

TEST_F(CryptCipher, AesLeavesWhatItCannotDo)
{
    // Room for 32 bytes, so that the 24-byte length below stays within the array.
    const uint8_t key[32] = {1, 2, 3};
    const uint8_t iv[16] = {};
    uint8_t data[20];
    std::memset(data, 0x33, sizeof(data));
    CryptAesT aes;

    // A 24-byte key gives a keyless state that changes nothing.
    CryptAesInit(&aes, key, 24, CRYPTAES_ENCRYPT, iv);
    // No rounds is the mark of a state without a key. The loop below also proves that data is
    // still all 0x33, which the second half of the test relies on.
    EXPECT_EQ(aes.iRounds, 0);
    CryptAesEncrypt(&aes, data, sizeof(data));
    for (uint8_t b : data)
        EXPECT_EQ(b, 0x33);

    // 20 bytes: only the first whole block changes.
    CryptAesInit(&aes, key, 16, CRYPTAES_ENCRYPT, iv);
    CryptAesEncrypt(&aes, data, sizeof(data));
    // Sixteen bytes of 0x33 print as 32 digits '3', so any other text means the block was
    // encrypted.
    EXPECT_NE(ToHex(data, 16), std::string(32, '3'));
    for (int i = 16; i < 20; ++i)
        EXPECT_EQ(data[i], 0x33);
}

} // namespace
