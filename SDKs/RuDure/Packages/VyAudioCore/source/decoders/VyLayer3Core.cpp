/*
 * Parses one self-contained granule record and hands its spectra to the base class for synthesis.
 * Decode reads a header byte and the granule bit, then the side information of all channels, then
 * for each channel its scale factors and Huffman values, in stream order from the one shared
 * reader. Side information steers every later step, and its part2_3_length fixes where a channel's
 * data ends. mScaleFactors outlives the call, because an MPEG-1 frame's second granule may reuse
 * factors of the first.
 */
#include "VyLayer3Core.h"

#include <algorithm>
#include <cstring>

namespace Vy::Audio::Core {
namespace {

bool ShortBlocks(const GranuleInfo& info)
{
    return info.window_switching_flag && info.block_type == 2;
}

// |v|^(4/3), exactly below 32 and by the octave's straight line above.
float PowerFourThirds(unsigned magnitude)
{
    if (magnitude < 32)
        return CMpegLayer3Base::sToPowerOf4over3Coefficients0To31[magnitude];
    // Magnitudes 32 to 63 have bit length 6 and use pair 8; 100 has 7 and uses pair 7. With at
    // most 13 linbits the largest magnitude is 15 + 8191 = 8206, bit length 14 and pair 0; a
    // longer one would index before the table.
    const int bitLength = 32 - __builtin_clz(magnitude);
    const float* pair = CMpegLayer3Base::gSToPowerOf4Over3CoefficientsTable2[std::min(8, 14 - bitLength)];
    return pair[0] + pair[1] * float(magnitude);
}

} // namespace

unsigned VyLayer3Core::ReadPairCode(Layer3BitReader& reader, const int16_t* lookup)
{
    int entry = lookup[reader.Peek(8)];
    // A code of up to 8 bits is settled by one lookup: entry 0x0312 is a 3-bit code for x = 1 and
    // y = 2. A negative entry gives, negated, the start of a tree for the longer codes.
    if (entry >= 0) {
        reader.Skip(unsigned(entry) >> 8);
        return unsigned(entry) & 0xFFu;
    }
    reader.Skip(8);
    int p = -entry;
    // A negative node is a branch: bit 0 leads to the next entry, bit 1 further on by the node's
    // magnitude. From p = 300 with value -3 they lead to 301 and 304.
    while (lookup[p] < 0)
        p += 1 + (reader.Read(1) ? -lookup[p] : 0);
    return unsigned(lookup[p]);
}

// Leaves the overlap and synthesis history as they are and sets the clear countdown to one per
// channel, so mChannels must be set first.
void VyLayer3Core::ResetState()
{
    std::memset(mSideInfo, 0, sizeof(mSideInfo));
    std::memset(mScaleFactors, 0, sizeof(mScaleFactors));
    mSynthOffset[0] = mSynthOffset[1] = 1;
    mOverlapClearCountdown = mChannels;
}

// Sets mRecordBytes on both paths, since the caller finds the next record by it. A false return
// still leaves `out` filled, with silence.
bool VyLayer3Core::Decode(float** out)
{
    const uint32_t header = mReader.Read(8);
    const unsigned version = header >> 6;
    const unsigned frequency = (header >> 4) & 3u;
    mbLsf = version != 3;
    mMpeg1ScaleFactors = uint8_t((header >> 6) & 1u);
    // MPEG-1 (version 3) takes indices 0 to 2, MPEG-2 (version 2) 3 to 5 and MPEG-2.5 (version 0)
    // 6 to 8. Header 0x10 is version 0 with frequency 1, hence 7.
    mSampleRateIndex = uint8_t(version == 3 ? frequency : version == 0 ? frequency + 6 : frequency + 3);
    mMode = uint8_t((header >> 2) & 3u);
    mModeExtension = uint8_t(header & 3u);
    const unsigned granule = mReader.Read(1);

    Layer3SideInfo side = {};
    // The reserved version and sampling frequency have no band tables.
    const bool valid = version != 1 && frequency != 3 && GetSideInfo(granule, &side);
    if (!valid) {
        for (unsigned c = 0; c < mChannels; ++c)
            std::memset(out[c], 0, sizeof(float) * K_GRANULE);
        // The reserved frequency can make the index 9, past the last band table, so it is not left
        // standing.
        mSampleRateIndex = 0;
        mOverlapClearCountdown = mChannels;
        mReader.AlignToByte();
        mRecordBytes = uint16_t(std::min<size_t>(mReader.Position() / 8, 0xFFFF));
        return false;
    }

    alignas(16) float spectra[3][576];
    for (unsigned c = 0; c < mChannels; ++c) {
        // part2_3_length counts scale factors and Huffman bits together, so the start is taken
        // before either is read.
        const size_t part2Start = mReader.Position();
        if (mMpeg1ScaleFactors)
            GetScaleFactors(c, granule, &side);
        else
            GetLsfScaleFactors(c, granule);
        const GranuleInfo& info = mSideInfo[c][granule];
        const int16_t* lookups[3] = {
            sHuffTables[info.table_select[0]].lookup, sHuffTables[info.table_select[1]].lookup,
            info.window_switching_flag ? nullptr : sHuffTables[info.table_select[2]].lookup};
        DecodeHuffman(c, granule, spectra[c], part2Start, lookups);
        Dequantize(&info, &mScaleFactors[c], spectra[c]);
    }
    SharedProcessing(out, spectra, granule);
    mReader.AlignToByte();
    mRecordBytes = uint16_t(std::min<size_t>(mReader.Position() / 8, 0xFFFF));
    return true;
}

bool VyLayer3Core::GetSideInfo(unsigned granule, Layer3SideInfo* side)
{
    // These flags precede the fields of all channels and are present only in an MPEG-1 frame's
    // second granule; elsewhere they stay zero.
    if (!mbLsf && granule == 1)
        for (unsigned c = 0; c < mChannels; ++c)
            for (unsigned group = 0; group < 4; ++group)
                side->scfsi[c][group] = uint8_t(mReader.Read(1));
    for (unsigned c = 0; c < mChannels; ++c) {
        GranuleInfo& info = mSideInfo[c][granule];
        info.part2_3_length = uint16_t(mReader.Read(12));
        info.big_values = uint16_t(mReader.Read(9));
        info.global_gain = uint8_t(mReader.Read(8));
        info.scalefac_compress = uint16_t(mReader.Read(mbLsf ? 9 : 4));
        info.window_switching_flag = uint8_t(mReader.Read(1));
        if (info.window_switching_flag) {
            info.block_type = uint8_t(mReader.Read(2));
            info.mixed_block_flag = uint8_t(mReader.Read(1));
            info.table_select[0] = uint8_t(mReader.Read(5));
            info.table_select[1] = uint8_t(mReader.Read(5));
            info.table_select[2] = 0;
            for (uint8_t& gain : info.subblock_gain)
                gain = uint8_t(mReader.Read(3));
            // Window switching with block type 0 is reserved; the granule is given up with its
            // remaining fields unread.
            if (info.block_type == 0)
                return false;
            info.region0_count = info.block_type == 2 && !info.mixed_block_flag ? 8 : 7;
            info.region1_count = uint8_t(20 - info.region0_count);
        } else {
            for (uint8_t& table : info.table_select)
                table = uint8_t(mReader.Read(5));
            info.region0_count = uint8_t(mReader.Read(4));
            info.region1_count = uint8_t(mReader.Read(3));
            // mSideInfo still holds an earlier granule's values, so fields that this form of the
            // stream omits are cleared.
            info.block_type = 0;
            info.mixed_block_flag = 0;
            info.subblock_gain[0] = info.subblock_gain[1] = info.subblock_gain[2] = 0;
        }
        // The lower sampling frequencies have no such bit; GetLsfScaleData derives preflag from
        // scalefac_compress.
        if (!mbLsf)
            info.preflag = uint8_t(mReader.Read(1));
        info.scalefac_scale = mReader.Read(1);
        info.count1table_select = uint8_t(mReader.Read(1));
    }
    return true;
}

void VyLayer3Core::GetScaleFactors(unsigned channel, unsigned granule, const Layer3SideInfo* side)
{
    const GranuleInfo& info = mSideInfo[channel][granule];
    Layer3ScaleFactors& factors = mScaleFactors[channel];
    const unsigned slen1 = slen[0][info.scalefac_compress & 15u];
    const unsigned slen2 = slen[1][info.scalefac_compress & 15u];
    const auto read = [&](unsigned bits) { return uint8_t(bits ? mReader.Read(bits) : 0u); };
    if (ShortBlocks(info)) {
        unsigned firstShort = 0;
        // A mixed block has eight long bands, then short bands from 3 on: 8 + 3 x 3 = 17 factors
        // of slen1 bits and 18 of slen2.
        if (info.mixed_block_flag) {
            for (unsigned band = 0; band < 8; ++band)
                factors.l[band] = read(slen1);
            firstShort = 3;
        }
        for (unsigned band = firstShort; band < 12; ++band)
            for (unsigned w = 0; w < 3; ++w)
                factors.s[w][band] = read(band < 6 ? slen1 : slen2);
        for (unsigned w = 0; w < 3; ++w)
            factors.s[w][12] = 0;
        return;
    }
    static constexpr unsigned K_GROUPS[5] = {0, 6, 11, 16, 21};
    // A kept group relies on mScaleFactors being untouched since granule 0. With nothing kept,
    // slen1 = 3 and slen2 = 2 take 11 x 3 + 10 x 2 = 53 bits.
    for (unsigned group = 0; group < 4; ++group) {
        if (granule == 1 && side->scfsi[channel][group])
            continue; // kept from the frame's first granule
        for (unsigned band = K_GROUPS[group]; band < K_GROUPS[group + 1]; ++band)
            factors.l[band] = read(group < 2 ? slen1 : slen2);
    }
    factors.l[21] = factors.l[22] = 0;
}

// Splits scalefac_compress into four bit lengths, then reads four runs of factors whose counts
// come from sNumSfbBlock. It also settles preflag, so it has to run before anything that uses that
// field.
void VyLayer3Core::GetLsfScaleData(unsigned channel, unsigned granule, uint8_t* buffer)
{
    GranuleInfo& info = mSideInfo[channel][granule];
    const unsigned blockNumber = ShortBlocks(info) ? (info.mixed_block_flag ? 2 : 1) : 0;
    unsigned lengths[4] = {0, 0, 0, 0};
    unsigned table = 0;
    if ((mModeExtension & 1u) && channel == 1) {
        // The second channel under intensity stereo. A scalefac_compress of 300 gives i = 150: 150
        // / 36 = 4, and the remainder 6 splits into 1 and 0, so the lengths are 4, 1, 0 and 0.
        const unsigned i = info.scalefac_compress / 2u;
        if (i < 180) {
            lengths[0] = i / 36;
            lengths[1] = (i % 36) / 6;
            lengths[2] = (i % 36) % 6;
            table = 3;
        } else if (i < 244) {
            lengths[0] = ((i - 180) % 64) / 16;
            lengths[1] = ((i - 180) % 16) / 4;
            lengths[2] = (i - 180) % 4;
            table = 4;
        } else {
            // 244 to 254 per the standard; 255 (scalefac_compress 510, 511) lies outside it and
            // reads no scale factors.
            if (i < 255) {
                lengths[0] = (i - 244) / 3;
                lengths[1] = (i - 244) % 3;
            }
            table = 5;
        }
        info.preflag = 0;
    } else {
        const unsigned sfc = info.scalefac_compress;
        if (sfc < 400) {
            // For 123, 123 / 16 = 7 gives the lengths 1 and 2, the remainder 11 gives 11 / 4 = 2,
            // and 123 % 4 gives 3.
            lengths[0] = (sfc / 16) / 5;
            lengths[1] = (sfc / 16) % 5;
            lengths[2] = (sfc % 16) / 4;
            lengths[3] = sfc % 4;
            table = 0;
            info.preflag = 0;
        } else if (sfc < 500) {
            lengths[0] = ((sfc - 400) / 4) / 5;
            lengths[1] = ((sfc - 400) / 4) % 5;
            lengths[2] = (sfc - 400) % 4;
            table = 1;
            info.preflag = 0;
        } else {
            lengths[0] = (sfc - 500) / 3;
            lengths[1] = (sfc - 500) % 3;
            table = 2;
            info.preflag = 1;
        }
    }
    unsigned n = 0;
    // A run of length 0 still stores its zeros, so that later runs keep their places. The counts
    // of one row must not total more than the caller's 54 slots.
    for (unsigned part = 0; part < 4; ++part)
        for (unsigned j = 0; j < sNumSfbBlock[table][blockNumber][part]; ++j)
            buffer[n++] = uint8_t(lengths[part] ? mReader.Read(lengths[part]) : 0u);
}

void VyLayer3Core::GetLsfScaleFactors(unsigned channel, unsigned granule)
{
    uint8_t buffer[54] = {};
    GetLsfScaleData(channel, granule, buffer);
    const GranuleInfo& info = mSideInfo[channel][granule];
    Layer3ScaleFactors& factors = mScaleFactors[channel];
    if (!ShortBlocks(info)) {
        std::copy(buffer, buffer + 21, factors.l);
        factors.l[21] = factors.l[22] = 0;
        return;
    }
    const unsigned firstShort = info.mixed_block_flag ? 3 : 0;
    const unsigned at = info.mixed_block_flag ? 6 : 0;
    if (info.mixed_block_flag)
        std::copy(buffer, buffer + 6, factors.l);
    // The buffer runs band by band with the window fastest. In a mixed block, band 5 of window 1
    // is at 6 + 3 x 2 + 1 = 13.
    for (unsigned band = firstShort; band < 12; ++band)
        for (unsigned w = 0; w < 3; ++w)
            factors.s[w][band] = buffer[at + 3 * (band - firstShort) + w];
    for (unsigned w = 0; w < 3; ++w)
        factors.s[w][12] = 0;
}

// Fills all 576 values: pairs of big values in three regions, then quadruples of magnitude 0 or 1,
// then zeros. The global gain is already applied, the scale factors are not. Whatever was read,
// the reader is left at the end of the channel's data.
void VyLayer3Core::DecodeHuffman(unsigned channel, unsigned granule, float* values, size_t part2Start,
                                 const int16_t* const* lookups)
{
    const GranuleInfo& info = mSideInfo[channel][granule];
    const size_t end = part2Start + info.part2_3_length;
    const BandIndex& bands = sfBandIndex[mSampleRateIndex];
    // More than 288 pairs would pass the granule's 576 values.
    const unsigned bigEnd = 2u * std::min<unsigned>(info.big_values, 288);
    // Short blocks: region 1 starts at short band 3 of the first window's lines, line 36 at
    // every rate but 8 kHz, where it is line 72 (as encoders write it).
    unsigned region1 = 3u * bands.s[3], region2 = 576;
    if (!ShortBlocks(info)) {
        // The stream stores one less than each region's number of bands, hence + 1 and + 2. The
        // largest counts, 15 and 7, would give 24, so the index is held at the last boundary, 22.
        region1 = bands.l[std::min(info.region0_count + 1u, 22u)];
        region2 = bands.l[std::min(info.region0_count + info.region1_count + 2u, 22u)];
    }
    const unsigned regionEnd[3] = {std::min(region1, bigEnd), std::min(region2, bigEnd), bigEnd};
    // A global_gain of 210 picks entry 45, a gain of 1; every 4 steps more double it.
    const float gain = sTwoToNegativeQuarterPower[255u - info.global_gain];

    unsigned i = 0;
    for (unsigned region = 0; region < 3; ++region) {
        const unsigned stop = std::max(i, regionEnd[region]);
        const int16_t* lookup = lookups[region];
        // A table without a lookup codes zeros and takes no bits.
        if (!lookup) {
            std::fill(values + i, values + stop, 0.0f);
            i = stop;
            continue;
        }
        const unsigned linbits = sHuffTableLinearBits[info.table_select[region]];
        const auto value = [&](unsigned magnitude) {
            if (magnitude == 0)
                return 0.0f;
            const float v = gain * PowerFourThirds(magnitude);
            return mReader.Read(1) ? -v : v;
        };
        // The values of magnitudes below 15, each the same product as `value` forms.
        float magnitudes[15];
        magnitudes[0] = 0.0f;
        for (unsigned m = 1; m < 15; ++m)
            magnitudes[m] = gain * PowerFourThirds(m);
        while (i < stop) {
            // The common pair: magnitudes below 15, so no linbits; its code and sign bits are
            // read from one window of 24 bits (codes are at most 19 bits long). A code longer
            // than the first lookup's 8 bits walks its tree one window bit a step.
            const uint32_t window = mReader.Peek(24);
            int entry = lookup[window >> 16];
            unsigned length;
            unsigned pairCode;
            if (entry >= 0) {
                length = unsigned(entry) >> 8;
                pairCode = unsigned(entry) & 0xFFu;
            } else {
                // The same walk as in ReadPairCode, but on the window: the next unread bit is at
                // 23 - length, so bit 15 on the first step.
                int p = -entry;
                length = 8;
                while (lookup[p] < 0) {
                    p += 1 + ((window >> (23 - length)) & 1u ? -lookup[p] : 0);
                    ++length;
                }
                pairCode = unsigned(lookup[p]);
            }
            const unsigned fx = (pairCode >> 4) & 15u, fy = pairCode & 15u;
            if (fx < 15 && fy < 15) {
                const unsigned signCount = (fx != 0) + (fy != 0);
                if (length + signCount <= 24) {
                    const uint32_t signs = (window >> (24 - length - signCount)) & ((1u << signCount) - 1u);
                    mReader.Skip(length + signCount);
                    // the first sign belongs to x when x is not zero, the last to y
                    const unsigned signX = fx != 0 && (fy != 0 ? signs >> 1 : signs);
                    const unsigned signY = fy != 0 && (signs & 1u);
                    values[i] = signX ? -magnitudes[fx] : magnitudes[fx];
                    values[i + 1] = signY ? -magnitudes[fy] : magnitudes[fy];
                    i += 2;
                    continue;
                }
            }
            // Reached when a value is 15. Only the code is consumed, because linbits may stand
            // between it and the signs.
            mReader.Skip(length);
            const unsigned pair = pairCode;
            unsigned x = (pair >> 4) & 15u;
            const unsigned y = pair & 15u;
            if (linbits && x == 15)
                x += mReader.Read(linbits);
            // The bits come as x linbits, x sign, y linbits, y sign, so x must take its sign
            // before y is extended.
            values[i] = value(x);
            unsigned yy = y;
            if (linbits && y == 15)
                yy += mReader.Read(linbits);
            values[i + 1] = value(yy);
            i += 2;
        }
    }

    const HuffCountTable& quads = sHuffCountTables[info.count1table_select & 1u];
    unsigned lastQuad = i;
    bool anyQuad = false;
    // The quadruples come from a window of the next bits, taken again when fewer than the 10
    // bits of a quadruple's code and signs are left in it.
    size_t position = mReader.Position();
    uint64_t bits = mReader.Window();
    unsigned bitsLeft = mReader.WindowBits();
    while (position < end && i < 576) {
        if (bitsLeft < 10) {
            mReader.Seek(position);
            bits = mReader.Window();
            bitsLeft = mReader.WindowBits();
        }
        // The code (at most 6 bits) and the sign bits of the quadruple's non-zero values after
        // it, the first value's first; the signs are handed out from the top.
        const uint32_t window = uint32_t(bits >> 48);
        const unsigned entry = quads.lookup[window >> (16 - quads.bits)];
        const unsigned length = entry >> 8;
        const unsigned nonZero =
            (entry & 1u) + ((entry >> 1) & 1u) + ((entry >> 2) & 1u) + ((entry >> 3) & 1u);
        const uint32_t signs = (window >> (16 - length - nonZero)) & ((1u << nonZero) - 1u);
        bits <<= length + nonZero;
        bitsLeft -= length + nonZero;
        // The reader itself stands still while the local window is used up; position holds the
        // true place, and Seek hands it back.
        position += length + nonZero;
        lastQuad = i;
        anyQuad = true;
        unsigned left = nonZero;
        const float signed_[2] = {gain, -gain};
        float quad[4];
        // For the flags 1010, left starts at 2: the first value takes sign bit 1, the third takes
        // bit 0, and the zeros take none.
        for (unsigned k = 0; k < 4; ++k) {
            const bool set = (entry & (8u >> k)) != 0;
            left -= set;
            quad[k] = set ? signed_[(signs >> left) & 1u] : 0.0f;
        }
        // The pairs may end at 574, with room for only half a quadruple; i then becomes 578 and is
        // cut to 576 after the loop.
        if (i + 4 <= 576)
            std::memcpy(values + i, quad, sizeof quad);
        else
            std::copy(quad, quad + (576 - i), values + i);
        i += 4;
    }
    mReader.Seek(position);
    i = std::min(i, 576u);
    // With end at 1000, a quadruple that takes bits 996 to 1002 leaves the position at 1003, and
    // its values are cleared again.
    if (mReader.Position() > end) {
        // The last quadruple ran past the channel's data: it is not part of it.
        if (anyQuad) {
            std::fill(values + lastQuad, values + i, 0.0f);
            i = lastQuad;
        }
    }
    // Goes back after an overrun and forward over unused bits, so that the next channel's
    // part2Start is right.
    mReader.Seek(end);
    std::fill(values + i, values + 576, 0.0f);
}

} // namespace Vy::Audio::Core
