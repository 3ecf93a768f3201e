// The layer-3 core: the Huffman tables, the granule header, side information, scale factors and
// Huffman decoding, and the synthesis stages (stereo, transforms, polyphase filter bank).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "decoders/Layer3HuffmanCodes.h"
#include "decoders/Layer3Tables.h"
#include "Vl31Records.h"
#include "decoders/VyLayer3Core.h"

using namespace Vy::Audio::Core;
using namespace Layer3Test;

namespace {

// Drives the layer-3 core with bit streams put together by hand, so that the expected values can
// be worked out on paper. The Huffman tables are first checked against their own lookups. The
// fixture then gives a core its channel state, fills the side information directly and points the
// bit reader at the test's bytes; tests then call a single stage, such as DecodeHuffman or Stereo,
// or go through Decode. Output buffers are often filled with a nonzero value first, so that an
// expected zero proves a write. Init has to come before the core is used.
constexpr double K_PI = 3.14159265358979323846;

// Every big-value table is a complete prefix code, and its lookup gives each code back.
template <size_t Count>
void CheckTable(const Layer3Huffman::PairTable<Count>& table, int number)
{
    SCOPED_TRACE(number);
    // A code of length n takes 2^-n of the code space. With no code the prefix of another, a sum
    // of 1 means that no bit pattern is left without a meaning. Powers of two add up without
    // rounding here, so the comparison is exact.
    double kraft = 0.0;
    for (size_t i = 0; i < Count; ++i)
        kraft += std::ldexp(1.0, -table.lengths[i]);
    EXPECT_DOUBLE_EQ(kraft, 1.0);
    const int16_t* lookup = CMpegLayer3Base::sHuffTables[number].lookup;
    ASSERT_NE(lookup, nullptr);
    for (size_t i = 0; i < Count; ++i) {
        Bits bits;
        bits.Put(table.codes[i], table.lengths[i]);
        // Sixteen zero bits follow the code so that the lookup can look ahead past a short code.
        // The position check below proves that they are not consumed.
        bits.Put(0, 16);
        Layer3BitReader reader;
        reader.Reset(bits.mBytes.data(), bits.mBytes.size());
        const unsigned pair = VyLayer3Core::ReadPairCode(reader, lookup);
        // The lookup gives a pair as x * 16 + y whatever the table's width, while the code arrays
        // are indexed by x * width + y. With width 3, index 5 is x = 1, y = 2, and the expected
        // result is 18.
        EXPECT_EQ(int(pair), int(i / size_t(table.width)) * 16 + int(i % size_t(table.width)))
            << "value " << i;
        EXPECT_EQ(reader.Position(), table.lengths[i]) << "value " << i;
    }
}

TEST(Layer3Huffman, TablesAreCompleteAndTheirLookupsDecodeEveryCode)
{
    using namespace Layer3Huffman;
    CheckTable(kTable1, 1);
    CheckTable(kTable2, 2);
    CheckTable(kTable3, 3);
    CheckTable(kTable5, 5);
    CheckTable(kTable6, 6);
    CheckTable(kTable7, 7);
    CheckTable(kTable8, 8);
    CheckTable(kTable9, 9);
    CheckTable(kTable10, 10);
    CheckTable(kTable11, 11);
    CheckTable(kTable12, 12);
    CheckTable(kTable13, 13);
    CheckTable(kTable15, 15);
    CheckTable(kTable16, 16);
    CheckTable(kTable24, 24);
    // Table 0 codes nothing and the format does not use 4 and 14, so their lookup must be null.
    for (int none : {0, 4, 14})
        EXPECT_EQ(CMpegLayer3Base::sHuffTables[none].lookup, nullptr);
    // Tables 16 to 23 share one set of codes and 24 to 31 another; within a set they differ in
    // linbits, the extra bits of an escaped value. The last table of each set is compared with the
    // first.
    EXPECT_EQ(CMpegLayer3Base::sHuffTables[23].lookup, CMpegLayer3Base::sHuffTables[16].lookup);
    EXPECT_EQ(CMpegLayer3Base::sHuffTables[31].lookup, CMpegLayer3Base::sHuffTables[24].lookup);
}

// A core with its own shared state, outside any decoder.
class CoreFixture : public ::testing::Test {
protected:
    void Init(unsigned channels)
    {
        // The core borrows this array through mpSharedState, so resizing mState without going
        // through Init again would leave the pointer dangling.
        mState.assign(channels, Layer3ChannelState{});
        mCore.mChannels = uint8_t(channels);
        mCore.mpSharedState = mState.data();
        mCore.ResetState();
    }
    // mState is declared after mCore and so is destroyed before it. Clearing the pointer keeps the
    // core from being destroyed while it holds an address of freed memory.
    void TearDown() override { mCore.mpSharedState = nullptr; }
    void Read(const Bits& bits)
    {
        // The reader is pointed at the fixture's own copy, so it stays usable after the caller's
        // Bits is gone.
        mBytes = bits.mBytes;
        mCore.mReader.Reset(mBytes.data(), mBytes.size());
    }
    // A granule's side information for one channel: everything 0 but the fields given.
    GranuleInfo& Info(unsigned channel = 0, unsigned granule = 0)
    {
        return mCore.mSideInfo[channel][granule];
    }
    // The Huffman stage of channel 0 over the bits.
    std::vector<float> Huffman(const Bits& bits)
    {
        // Reading restarts at bit 0, so a part2_3_length counts from the first bit put. The
        // table_select fields must be set before this call, as the lookups are taken from them
        // here.
        Read(bits);
        const GranuleInfo& info = Info();
        const int16_t* lookups[3] = {CMpegLayer3Base::sHuffTables[info.table_select[0]].lookup,
                                     CMpegLayer3Base::sHuffTables[info.table_select[1]].lookup,
                                     CMpegLayer3Base::sHuffTables[info.table_select[2]].lookup};
        // Sentinels past the granule's 576 values.
        std::vector<float> values(576 + 8, -7.0f);
        mCore.DecodeHuffman(0, 0, values.data(), 0, lookups);
        for (int i = 576; i < 584; ++i)
            EXPECT_EQ(values[size_t(i)], -7.0f) << "written past the granule";
        values.resize(576);
        return values;
    }

    VyLayer3Core mCore;
    std::vector<Layer3ChannelState> mState;
    std::vector<uint8_t> mBytes;
};

using Layer3Core = CoreFixture;

// The header byte holds version, rate, mode and extension, two bits each from the top. 0x8E is 10
// 00 11 10: MPEG-2, rate 0, mode 3, extension 2. The rate index runs on over the versions, from 0
// for MPEG-1, 3 for MPEG-2 and 6 for MPEG-2.5, so 0x23 with its rate field of 2 gives 6 + 2 = 8.
TEST_F(Layer3Core, TheGranuleHeaderSelectsVersionRateAndMode)
{
    struct Case {
        uint8_t header;
        bool lsf;
        int rateIndex;
        int mode;
        int extension;
    };
    const Case cases[] = {
        {0xD4, false, 1, 1, 0}, // MPEG-1, 48 kHz, joint stereo
        {0x14, true, 7, 1, 0}, // MPEG-2.5, 12 kHz, joint stereo
        {0x8E, true, 3, 3, 2}, // MPEG-2, 22.05 kHz, single channel
        {0x23, true, 8, 0, 3}, // MPEG-2.5, 8 kHz
    };
    Init(1);
    for (const Case& c : cases) {
        Bits bits;
        bits.Put(c.header, 8);
        // Zero bits make a granule without spectral data, which Decode accepts. One core takes the
        // cases in turn, so a field left over from the previous header would show.
        bits.Put(0, 1 + 63);
        Read(bits);
        float pcm[576];
        float* out[1] = {pcm};
        EXPECT_TRUE(mCore.Decode(out));
        EXPECT_EQ(mCore.mbLsf, c.lsf) << int(c.header);
        EXPECT_EQ(mCore.mSampleRateIndex, c.rateIndex) << int(c.header);
        EXPECT_EQ(mCore.mMode, c.mode) << int(c.header);
        EXPECT_EQ(mCore.mModeExtension, c.extension) << int(c.header);
        EXPECT_EQ(mCore.mMpeg1ScaleFactors, c.lsf ? 0 : 1) << int(c.header);
    }
}

TEST_F(Layer3Core, RecordsItCannotReadAreMuted)
{
    Init(1);
    // Three kinds of unreadable record: 0x4C has the reserved version 01, 0xFC the reserved rate
    // 11, and 0xCC is a valid MPEG-1 header in front of invalid side information.
    for (const auto& [header, invalidSide] :
         {std::pair{0x4C, false}, std::pair{0xFC, false}, std::pair{0xCC, true}}) {
        const std::vector<uint8_t> record = SilentRecord(1, invalidSide);
        Bits bits;
        bits.Put(header, 8);
        // The core is given one header byte, which here takes the place of the record's first two
        // bytes.
        for (size_t i = 2; i < record.size(); ++i)
            bits.Put(record[i], 8);
        bits.mBytes[1] = record[2];
        Read(bits);
        float pcm[576];
        // The 9s prove that a refused record still writes its output: Decode returns false and
        // leaves a granule of zeros, not old samples.
        std::fill(pcm, pcm + 576, 9.0f);
        float* out[1] = {pcm};
        EXPECT_FALSE(mCore.Decode(out)) << header;
        for (float v : pcm)
            ASSERT_EQ(v, 0.0f);
    }
}

TEST_F(Layer3Core, MagnitudesFromThirtyTwoOnFollowTheOctaveLine)
{
    // Table 25 (linbits 5): x = 15 + 25 = 40, y = 15 + 16 = 31, with gain 1.
    Init(1);
    Info().big_values = 1;
    Info().table_select[0] = 25;
    // 210 is the zero point of the gain: 2^((210 - 210) / 4) = 1, so values come out as plain
    // magnitude^(4/3).
    Info().global_gain = 210;
    const auto& t24 = Layer3Huffman::kTable24;
    Bits bits;
    // Index 255 is the pair (15, 15). A 15 is the escape value to which the linbits are added, and
    // the extra bits and sign of x come before those of y.
    bits.Put(t24.codes[255], t24.lengths[255]);
    bits.Put(25, 5);
    bits.Put(0, 1);
    bits.Put(16, 5);
    bits.Put(1, 1); // y negative
    // The length is taken after the last sign bit, so nothing is left in the channel that could be
    // read as a quadruple.
    Info().part2_3_length = uint16_t(bits.Count());
    const std::vector<float> values = Huffman(bits);
    EXPECT_NEAR(values[0], 140.068f, 1e-3); // 4.80926 x 40 - 52.3025; exactly 136.8
    EXPECT_FLOAT_EQ(values[1], -97.3828f); // 31^(4/3) from the exact table
    EXPECT_EQ(mCore.mReader.Position(), bits.Count());
}

TEST_F(Layer3Core, AQuadrupleRunningPastTheChannelsDataIsDropped)
{
    // Table B: 4-bit codes 15 - index. A quadruple (1, 0, 0, 0) with its sign (5 bits), then
    // (1, 1, 1, 1) with four signs (8 bits) of which only 6 lie in the channel's 11 bits.
    Init(1);
    Info().count1table_select = 1;
    Info().global_gain = 210;
    Info().part2_3_length = 11;
    Bits bits;
    bits.Put(15 - 8, 4);
    bits.Put(1, 1);
    bits.Put(0, 4);
    bits.Put(0, 4);
    bits.Put(0xFF, 8);
    const std::vector<float> values = Huffman(bits);
    EXPECT_EQ(values[0], -1.0f);
    for (int i = 1; i < 576; ++i)
        ASSERT_EQ(values[size_t(i)], 0.0f) << i;
    EXPECT_EQ(mCore.mReader.Position(), 11u) << "the reader stops at the channel's end";
}

TEST_F(Layer3Core, BigValuesAreClampedToTheGranule)
{
    // 511 pairs from table 1 over all-zero bits: (1, 1) codes "000", each with two sign bits.
    Init(1);
    // 511 pairs would be 1022 lines, so decoding must stop after the 288 pairs that fill 576.
    // These take 288 x 5 = 1440 bits, within the 2080 put below, and the sentinels in Huffman
    // catch a decoder that goes on.
    Info().big_values = 511;
    Info().table_select[0] = Info().table_select[1] = Info().table_select[2] = 1;
    Info().region0_count = 15;
    Info().region1_count = 7; // region 2 from band 24: past the table, clamped to 576
    Info().global_gain = 210;
    Info().part2_3_length = 4095;
    Bits bits;
    bits.Put(0, 32);
    for (int i = 0; i < 64; ++i)
        bits.Put(0, 32);
    const std::vector<float> values = Huffman(bits);
    EXPECT_EQ(values[0], 1.0f);
    EXPECT_EQ(values[575], 1.0f);
}

TEST_F(Layer3Core, ARegionWithTableZeroIsSilentBetweenDecodedRegions)
{
    // Long bands at 44.1 kHz: region 1 from band 1 (line 4), region 2 from band 2 (line 8).
    Init(1);
    Info().big_values = 6;
    Info().table_select[0] = 1;
    Info().table_select[1] = 0;
    Info().table_select[2] = 1;
    Info().region0_count = 0;
    Info().region1_count = 0;
    Info().global_gain = 210;
    Bits bits;
    for (int pair = 0; pair < 4; ++pair) {
        bits.Put(0, 3); // (1, 1)
        bits.Put(0, 2);
    }
    Info().part2_3_length = uint16_t(bits.Count());
    const std::vector<float> values = Huffman(bits);
    const float expected[12] = {1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(values[size_t(i)], expected[i]) << i;
}

TEST_F(Layer3Core, ScfsiKeepsTheFirstGranulesScaleFactors)
{
    Init(1);
    mCore.mbLsf = false;
    // The seeds differ from the new values where it is checked: band 6 goes from 6 to 9 and band
    // 20 from 4 to 5.
    for (int band = 0; band < 21; ++band)
        mCore.mScaleFactors[0].l[band] = uint8_t(band % 8);
    Info(0, 1).scalefac_compress = 15; // slen 4 and 3
    Layer3SideInfo side = {};
    // The first scfsi group covers bands 0 to 5, which therefore have no bits in the stream. The
    // other bands take 5 x 4 + 10 x 3 = 50 bits.
    side.scfsi[0][0] = 1;
    Bits bits;
    for (int band = 6; band < 21; ++band)
        bits.Put(band < 11 ? 9 : 5, band < 11 ? 4 : 3);
    Read(bits);
    mCore.GetScaleFactors(0, 1, &side);
    for (int band = 0; band < 6; ++band)
        EXPECT_EQ(mCore.mScaleFactors[0].l[band], band % 8);
    EXPECT_EQ(mCore.mScaleFactors[0].l[6], 9);
    EXPECT_EQ(mCore.mScaleFactors[0].l[20], 5);
    EXPECT_EQ(mCore.mReader.Position(), bits.Count());
}

TEST_F(Layer3Core, NoBigValuesAndOnlyScaleFactorsGiveSilence)
{
    Init(1);
    Info().scalefac_compress = 15;
    Info().global_gain = 210;
    Bits bits;
    for (int band = 0; band < 21; ++band)
        bits.Put(1, band < 11 ? 4 : 3);
    // All 11 x 4 + 10 x 3 = 74 bits are scale factors. GetScaleFactors must run first to move the
    // reader past them; DecodeHuffman then has no bits left and must clear the granule without
    // using the null lookups.
    Info().part2_3_length = uint16_t(bits.Count());
    Read(bits);
    Layer3SideInfo side = {};
    mCore.GetScaleFactors(0, 0, &side);
    const int16_t* lookups[3] = {nullptr, nullptr, nullptr};
    std::vector<float> values(576, 5.0f);
    mCore.DecodeHuffman(0, 0, values.data(), 0, lookups);
    for (float v : values)
        ASSERT_EQ(v, 0.0f);
}

// ---- Synthesis ------------------------------------------------------------------------------

TEST_F(Layer3Core, MiddleSideOfEqualChannelsIsAllMiddle)
{
    Init(2);
    // Joint stereo with extension 2 is middle/side without intensity. The two spectra are taken as
    // M and S: (1 + 1) / sqrt(2) = 1.4142 on the left and (1 - 1) / sqrt(2) = 0 on the right.
    mCore.mMode = 1;
    mCore.mModeExtension = 2;
    float spectra[2][32][18];
    std::fill(&spectra[0][0][0], &spectra[0][0][0] + 2 * 576, 1.0f);
    CMpegLayer3Base::StereoTemp temp;
    mCore.Stereo(0, spectra, &temp);
    EXPECT_FLOAT_EQ(spectra[0][3][4], 1.4142135f);
    EXPECT_EQ(spectra[1][3][4], 0.0f);
}

// MPEG-1 intensity stereo over a silent right channel: every long band but band 0 takes the
// position of the right channel's scale factor.
TEST_F(Layer3Core, IntensityPositionsSplitTheLeftChannel)
{
    struct Case {
        bool lsf;
        int position;
        float left;
        float right;
    };
    // For the lower frequencies an odd position p scales the left channel by (2^(-1/4))^((p + 1) /
    // 2). Position 5 gives three steps, 2^(-3/4), about 0.5946.
    const float quarter = std::pow(2.0f, -0.75f);
    // In MPEG-1 a position p gives the ratio tan(p x pi / 12), and the left channel keeps ratio /
    // (1 + ratio). Position 3 gives a ratio of 1 and so a half to each side.
    const Case cases[] = {
        {false, 3, 0.5f, 0.5f}, // ratio 1
        {false, 0, 0.0f, 1.0f}, // ratio 0: all right
        {false, 6, 1.0f, 0.0f}, // the infinite tangent
        {false, 7, 1.0f, 0.0f}, // not intensity-coded
        {false, 9, 1.0f, 0.0f}, // outside the format: not intensity-coded, no division by zero
        {true, 5, quarter, 1.0f}, // lower frequencies, row 0: k0 = 2^(-3/4), k1 = 1
        {true, 4, 1.0f, 0.25f}, // k1 = 2^(-2/4 x 2)... row 0 entry 2
    };
    Init(2);
    for (const Case& c : cases) {
        mCore.mMode = 1;
        mCore.mModeExtension = 1;
        mCore.mbLsf = c.lsf;
        mCore.mSampleRateIndex = c.lsf ? 3 : 0;
        // Zeroed side information means long blocks and, for the lower frequencies, row 0 of the
        // intensity gains.
        mCore.mSideInfo[1][0] = GranuleInfo{};
        for (uint8_t& factor : mCore.mScaleFactors[1].l)
            factor = uint8_t(c.position);
        // Stereo works in place, so the spectra are built anew for each case. The right channel
        // stays zero, since intensity coding applies above its last nonzero line.
        float spectra[2][32][18] = {};
        std::fill(&spectra[0][0][0], &spectra[0][0][0] + 576, 1.0f);
        CMpegLayer3Base::StereoTemp temp;
        mCore.Stereo(0, spectra, &temp);
        const float expectRight = c.lsf && c.position == 4 ? std::pow(2.0f, -0.5f) : c.right;
        EXPECT_EQ(spectra[0][0][0], 1.0f) << "band 0 is never intensity-coded";
        EXPECT_NEAR(spectra[0][10][5], c.left, 1e-6) << c.position;
        EXPECT_NEAR(spectra[1][10][5], expectRight, 1e-6) << c.position;
        EXPECT_NEAR(spectra[1][31][17], expectRight, 1e-6) << "lines past band 20 follow band 20";
    }
}

TEST_F(Layer3Core, ASingleLongValueGivesTheWindowedCosine)
{
    alignas(16) float lanes[8][18][4] = {};
    alignas(16) float overlap[8][18][4] = {};
    lanes[0][0][0] = 1.0f;
    GranuleInfo info = {};
    CMpegLayer3Base::Hybrid(&info, overlap, lanes);
    for (int i = 0; i < 36; ++i) {
        const double expected = std::sin(K_PI * (i + 0.5) / 36.0) * std::cos(K_PI * (2 * i + 19) / 72.0);
        const float got = i < 18 ? lanes[0][i][0] : overlap[0][i - 18][0];
        EXPECT_NEAR(got, expected, 2e-6) << i;
    }
    EXPECT_EQ(lanes[0][5][1], 0.0f);
}

TEST_F(Layer3Core, AShortSubbandOfZerosTransformsToZeros)
{
    alignas(16) float in[18][4] = {};
    alignas(16) float out[36][4];
    // The output is 36 steps of four lanes, 144 floats. With 3s in place beforehand, lane 0 passes
    // if each of its steps is written, including those that no short window reaches.
    std::fill(&out[0][0], &out[0][0] + 144, 3.0f);
    Imdct12X1(in, out);
    for (int i = 0; i < 36; ++i)
        EXPECT_EQ(out[i][0], 0.0f);
}

TEST_F(Layer3Core, AnImpulseInSubbandZeroGivesTheFirstWindowRow)
{
    alignas(16) float lanes[8][18][4] = {};
    lanes[0][0][0] = 1.0f;
    float history[16][64] = {};
    float pcm[576], scratch[576];
    uint8_t offset = 1;
    PolySynth(history, pcm, lanes, scratch, offset);
    // A granule has 18 time slots, and each moves the offset by 15 modulo 16, which is one step
    // back: 1 + 270 = 271, and 271 mod 16 = 15.
    EXPECT_EQ(offset, uint8_t((1 + 15 * 18) % 16));
    const float* d = gLayer3Tables.synthesisWindow;
    // With an empty history the first 32 samples have one term of the window sum, the subband's
    // cosine times the first 32 window values. Later slots bring in further window rows and are
    // not compared.
    for (int j = 0; j < 32; ++j)
        EXPECT_NEAR(pcm[j], std::cos((16 + j) * K_PI / 64.0) * d[j], 1e-7) << j;
    // The standard's window: D[1], D[64], D[256] and D[511].
    EXPECT_NEAR(d[1], -0.000015259, 1e-9);
    EXPECT_NEAR(d[64], 0.003250122, 1e-9);
    EXPECT_NEAR(d[256], 1.144989014, 1e-9);
    EXPECT_NEAR(d[511], 0.000015259, 1e-9);
}

TEST_F(Layer3Core, TheFirstGranuleAfterAResetStartsFromSilence)
{
    Init(1);
    // The state is dirtied after Init, so a second ResetState is needed. It arms a countdown of
    // one granule, which SharedProcessing uses up.
    std::fill(&mState[0].overlap[0][0][0], &mState[0].overlap[0][0][0] + 576, 0.5f);
    std::fill(&mState[0].history[0][0], &mState[0].history[0][0] + 1024, 0.5f);
    mCore.ResetState();
    EXPECT_EQ(mCore.mOverlapClearCountdown, 1);
    alignas(16) float spectra[3][576] = {};
    float pcm[576];
    float* out[1] = {pcm};
    // The spectra are zero, so a nonzero sample could come just from the old overlap or history.
    mCore.SharedProcessing(out, spectra, 0);
    EXPECT_EQ(mCore.mOverlapClearCountdown, 0);
    for (float v : pcm)
        ASSERT_EQ(v, 0.0f);
}

} // namespace
