// The digests against known answers: RFC 1319's MD2 vectors and the openssl command line for MD5
// and SHA-1, fed in uneven pieces so that every partial-block path runs.
#include "GreltSDK/CryptHash.h"
#include "GreltTestSupport.h"
#include "ToolRun.h"
#include "crypt/CryptCpu.h"
#include "crypt/CryptSha1Blocks.h"

#include <cstring>
#include <string>

namespace {

using CryptHash = GreltTest::Fixture;
using GreltTest::ToHex;

// The lengths sit around the edges of the 64-byte block. MD5 and SHA-1 padding needs one byte plus
// an eight-byte length, so 55 is the longest message that fits one block (55 + 1 + 8 = 64) and 56
// spills into a second. 119 and 120 repeat this one block later.
const size_t kLengths[] = {0, 1, 3, 55, 56, 63, 64, 65, 119, 120, 1000};

// Runs openssl dgst over data. -binary yields the bare digest bytes, so there is no label to strip
// before turning them into hex.
std::string OpenSslDigest(const char* name, const std::string& data)
{
    const GreltTest::ToolResult r = GreltTest::RunTool({"/usr/bin/openssl", "dgst", name, "-binary"}, data);
    EXPECT_EQ(r.status, 0) << name;
    return ToHex(r.output.data(), r.output.size());
}

// Both types are deduced, so one feeder serves all three digests. Empty data makes no update call
// at all, and Final then follows Init directly.
template <typename State, typename Update>
void FeedInPieces(State* state, const std::string& data, Update update)
{
    // Pieces of 1, 2, 3, ... bytes.
    size_t at = 0;
    for (size_t piece = 1; at < data.size(); ++piece) {
        // Cuts the last piece to what is left. For 1000 bytes, pieces 1 to 44 cover 990 and the
        // next one takes 10. No piece reaches 64 bytes at these lengths, so runs of whole blocks
        // within one call are left to Sha1MatchesTheStandardsVectors.
        const size_t take = std::min(piece, data.size() - at);
        update(state, data.data() + at, static_cast<int32_t>(take));
        at += take;
    }
}

TEST_F(CryptHash, MD2MatchesTheStandardsVectors)
{
    struct Case {
        const char* text;
        const char* digest;
    };
    const Case cases[] = {
        {"", "8350e5a3e24c153df2275c9f80692773"},
        {"a", "32ec01ec4a6dac72c0ab96fb34c0b5d1"},
        {"abc", "da853b0d3f88d99b30283a69e6ded6bb"},
        {"message digest", "ab4f496bfb2a530b219ff33031fe06b0"},
        {"abcdefghijklmnopqrstuvwxyz", "4e8ddff3650292ab5a4108c3aa47940b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "da33def2a42df13975352846c30338cd"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "d5976f79d83d3a0dc9806c3c66f3efd8"},
    };
    for (const Case& c : cases) {
        CryptMD2T md2;
        CryptMD2Init(&md2);
        FeedInPieces(&md2, c.text, CryptMD2Update);
        uint8_t digest[16];
        CryptMD2Final(&md2, digest, sizeof(digest));
        EXPECT_EQ(ToHex(digest, 16), c.digest) << c.text;

        // The text form (length -1) hashes up to the terminator.
        CryptMD2Init(&md2);
        // For the empty text the terminator comes first, so -1 must act like a length of 0.
        CryptMD2Update(&md2, c.text, -1);
        CryptMD2Final(&md2, digest, sizeof(digest));
        EXPECT_EQ(ToHex(digest, 16), c.digest) << c.text;
    }
}

TEST_F(CryptHash, MD2WritesNothingIntoAShortOutput)
{
    CryptMD2T md2;
    CryptMD2Init(&md2);
    CryptMD2Update(&md2, "abc", 3);
    uint8_t out[16];
    std::memset(out, 0xAA, sizeof(out));
    // One byte less than the digest needs. MD2 must then write nothing, unlike MD5 and SHA-1,
    // which FinalWritesTheAskedForm expects to cut the digest short.
    CryptMD2Final(&md2, out, 15);
    for (uint8_t b : out)
        EXPECT_EQ(b, 0xAA);
}

TEST_F(CryptHash, MD5AndSha1MatchTheOpenSslCommandLine)
{
    for (size_t length : kLengths) {
        // The length is also the seed of the pattern.
        const std::string data = GreltTest::Pattern(length, static_cast<unsigned>(length));

        CryptMD5T md5;
        CryptMD5Init(&md5);
        FeedInPieces(&md5, data, CryptMD5Update);
        uint8_t md5Digest[16];
        CryptMD5Final(&md5, md5Digest, 16);
        EXPECT_EQ(ToHex(md5Digest, 16), OpenSslDigest("-md5", data)) << length;

        CryptSha1T sha1;
        CryptSha1Init(&sha1);
        FeedInPieces(&sha1, data, CryptSha1Update);
        uint8_t sha1Digest[20];
        CryptSha1Final(&sha1, sha1Digest, 20);
        EXPECT_EQ(ToHex(sha1Digest, 20), OpenSslDigest("-sha1", data)) << length;
    }
}

TEST_F(CryptHash, Sha1MatchesTheStandardsVectors)
{
    struct Case {
        std::string message;
        size_t piece; // fed this many bytes at a time
        const char* digest;
    };
    // 56 bytes, so the padding no longer fits and a second block is needed.
    const std::string twoBlocks = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
    const Case cases[] = {
        {"abc", 3, "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {twoBlocks, 56, "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {twoBlocks, 5, "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        // Pieces that straddle blocks and hold several whole ones, and the whole at once.
        {std::string(1000000, 'a'), 1000, "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
        {std::string(1000000, 'a'), 129, "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
        {std::string(1000000, 'a'), 1000000, "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    };
    for (const Case& c : cases) {
        CryptSha1T sha1;
        CryptSha1Init(&sha1);
        // A piece of 129 is two blocks and one byte, so each call starts one byte further into a
        // block than the last. The step may carry at past the end, and the min cuts the last
        // piece: 1000000 bytes end with one of 121.
        for (size_t at = 0; at < c.message.size(); at += c.piece)
            CryptSha1Update(&sha1, c.message.data() + at,
                            static_cast<int32_t>(std::min(c.piece, c.message.size() - at)));
        uint8_t digest[20];
        CryptSha1Final(&sha1, digest, 20);
        EXPECT_EQ(ToHex(digest, 20), c.digest) << c.message.size() << " in pieces of " << c.piece;
    }
}

TEST_F(CryptHash, Sha1BlockRoutinesAgree)
{
    // The portable rounds and the processor's SHA instructions (where it has them, as the
    // dispatching routine picks) on runs of 1 to 20 blocks from a state that is not the initial one.
    const std::string data = GreltTest::Pattern(20 * 64, 41);
    for (size_t blocks = 1; blocks <= 20; ++blocks) {
        // The routines update the state in place, so each one needs its own copy of the same
        // starting words.
        uint32_t portable[5] = {0x01234567, 0x89ABCDEF, 0xFEDCBA98, 0x76543210, 0xF0E1D2C3};
        uint32_t dispatched[5];
        std::memcpy(dispatched, portable, sizeof(portable));
        const auto* bytes = reinterpret_cast<const uint8_t*>(data.data());
        CryptDetail::Sha1BlocksPortable(portable, bytes, blocks);
        CryptDetail::Sha1Blocks(dispatched, bytes, blocks);
        EXPECT_EQ(ToHex(portable, sizeof(portable)), ToHex(dispatched, sizeof(dispatched))) << blocks;
#if defined(__x86_64__) || defined(__i386__)
        // Calls the hardware routine directly, so it is compared whichever one the dispatcher
        // picks. The feature check keeps SHA instructions off processors that lack them.
        if (CryptDetail::CpuFeatures().bSha) {
            // Repeats the starting words because portable already holds its result here. The two
            // lists must stay the same.
            uint32_t hardware[5] = {0x01234567, 0x89ABCDEF, 0xFEDCBA98, 0x76543210, 0xF0E1D2C3};
            CryptDetail::Sha1BlocksHardware(hardware, bytes, blocks);
            EXPECT_EQ(ToHex(portable, sizeof(portable)), ToHex(hardware, sizeof(hardware))) << blocks;
        }
#endif
    }
}

TEST_F(CryptHash, ACopiedStateForksTheHash)
{
    CryptMD5T md5;
    CryptSha1T sha1;
    CryptMD5Init(&md5);
    CryptSha1Init(&sha1);
    CryptMD5Update(&md5, "handshake ", 10);
    CryptSha1Update(&sha1, "handshake ", 10);
    CryptMD5T md5Fork;
    CryptSha1T sha1Fork;
    // A plain byte copy has to be enough to fork a hash. That holds as long as the states keep no
    // pointers into themselves and own no separate storage.
    std::memcpy(&md5Fork, &md5, sizeof(md5));
    std::memcpy(&sha1Fork, &sha1, sizeof(sha1));
    CryptMD5Update(&md5Fork, "finished", 8);
    CryptSha1Update(&sha1Fork, "finished", 8);
    uint8_t a[20], b[20];
    CryptMD5Final(&md5Fork, a, 16);
    CryptSha1Final(&sha1Fork, b, 20);
    EXPECT_EQ(ToHex(a, 16), OpenSslDigest("-md5", "handshake finished"));
    EXPECT_EQ(ToHex(b, 20), OpenSslDigest("-sha1", "handshake finished"));
    // The original goes on undisturbed.
    CryptMD5Update(&md5, "more", 4);
    CryptMD5Final(&md5, a, 16);
    EXPECT_EQ(ToHex(a, 16), OpenSslDigest("-md5", "handshake more"));
}

// The output length picks the form of the result. For MD5, lengths up to 32 give raw bytes, at
// most 16 of them, and from 33 on it writes hex text.
TEST_F(CryptHash, FinalWritesTheAskedForm)
{
    const char* const md5Abc = "900150983cd24fb0d6963f7d28e17f72";
    const char* const sha1Abc = "a9993e364706816aba3e25717850c26c9cd0d89d";
    struct Case {
        int32_t outLength;
        std::string expected; // hex of the raw bytes written, or the text written
        bool text;
    };
    // 33 is the smallest room for the text: 32 digits and a terminator. At 32 the terminator would
    // not fit, so 16 raw bytes are expected.
    const Case md5Cases[] = {{16, md5Abc, false},
                             {8, std::string(md5Abc, 16), false},
                             {32, md5Abc, false},
                             {33, md5Abc, true},
                             {64, md5Abc, true}};
    for (const Case& c : md5Cases) {
        CryptMD5T md5;
        CryptMD5Init(&md5);
        CryptMD5Update(&md5, "abc", -1);
        char out[70];
        std::memset(out, 0x55, sizeof(out));
        CryptMD5Final(&md5, out, c.outLength);
        if (c.text) {
            EXPECT_STREQ(out, c.expected.c_str()) << c.outLength;
            // The terminator lands at index 32, so index 33 must keep its fill byte even when the
            // caller offers 64.
            EXPECT_EQ(out[33], 0x55) << c.outLength;
        } else {
            // Two digits stand for one byte: the 8-byte case has 16 digits, and out[8] must keep
            // its fill.
            const size_t written = c.expected.size() / 2;
            EXPECT_EQ(ToHex(out, written), c.expected) << c.outLength;
            EXPECT_EQ(out[written], 0x55) << c.outLength;
        }
    }
    // Below, at and above the 20 bytes of a SHA-1 digest. 12 cuts it to its first 12 bytes, while
    // 32 still writes 20 and leaves out[20] untouched.
    for (int32_t outLength : {12, 20, 32}) {
        CryptSha1T sha1;
        CryptSha1Init(&sha1);
        CryptSha1Update(&sha1, "abc", 3);
        uint8_t out[40];
        std::memset(out, 0x55, sizeof(out));
        CryptSha1Final(&sha1, out, outLength);
        const size_t written = static_cast<size_t>(std::min(outLength, 20));
        EXPECT_EQ(ToHex(out, written), std::string(sha1Abc, written * 2)) << outLength;
        EXPECT_EQ(out[written], 0x55) << outLength;
    }
}

} // namespace
