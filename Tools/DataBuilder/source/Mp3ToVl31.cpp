/*
 * Cuts MP3 streams into one record per granule and joins the records into the blocks of a VL31
 * stream. Mp3GranuleRecords walks the frames of one stream, reads their bit fields with BitSource
 * and repacks header bits, side information and main data through BitWriter. ConvertMp3ToVl31 runs
 * it on each stream in turn, then puts the records with the same index into one block. Granules
 * can be cut out this way only if a frame holds all its own main data, so frames that reach back
 * into the bit reservoir are refused.
 */
#include "DataBuilder/Mp3ToVl31.h"

#include <algorithm>

#include "DataBuilder/BitWriter.h"
#include "WriteError.h"

namespace DataBuilder {
namespace {

constexpr int K_MP3_GRANULE = 576;
constexpr int K_MP3_PRIMING = 1105;

constexpr uint16_t K_BITRATES[2][16] = {
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}, // MPEG-2 and 2.5
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0}, // MPEG-1
};
// Rows follow the two raw version bits of the frame header: 0 is MPEG-2.5, 1 is reserved, 2 is
// MPEG-2 and 3 is MPEG-1. The rate is a divisor later, so version 1 must be refused before the
// lookup.
constexpr uint32_t K_RATES[4][3] = {
    {11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};

class BitSource {
public:
    BitSource(const uint8_t* data, size_t bytes) : mpData(data), mBits(bytes * 8) { }
    // Takes the high bit of each byte first. Past the end it yields zeros and still advances, so a
    // short source goes unnoticed here and callers have to check lengths themselves.
    uint32_t Read(unsigned count)
    {
        uint32_t value = 0;
        for (unsigned i = 0; i < count; ++i, ++mPosition)
            value =
                (value << 1) | (mPosition < mBits ? (mpData[mPosition / 8] >> (7 - mPosition % 8)) & 1u : 0u);
        return value;
    }
    size_t Position() const { return mPosition; }
    void Seek(size_t position) { mPosition = position; }

private:
    const uint8_t* mpData;
    size_t mBits;
    size_t mPosition = 0;
};

// Copies `count` bits of the source from bit `from` to the writer.
void CopyBits(BitWriter& sink, BitSource& source, size_t from, size_t count)
{
    source.Seek(from);
    // Goes in steps of 16 bits with the rest last: a 59-bit field is copied as 16, 16, 16 and 11
    // bits.
    for (; count >= 16; count -= 16)
        sink.Put(source.Read(16), 16);
    sink.Put(source.Read(unsigned(count)), unsigned(count));
}

// The start of the first frame: after an ID3v2 tag, if there is one.
size_t FirstFrame(const std::vector<uint8_t>& mp3)
{
    if (mp3.size() >= 10 && mp3[0] == 'I' && mp3[1] == 'D' && mp3[2] == '3') {
        // The tag size has seven bits in each of four bytes, so 0, 0, 2, 1 means 2 * 128 + 1 =
        // 257. It leaves out the 10-byte header and the optional 10-byte footer, which are added
        // below.
        const size_t size = size_t(mp3[6] & 0x7F) << 21 | size_t(mp3[7] & 0x7F) << 14 |
                            size_t(mp3[8] & 0x7F) << 7 | size_t(mp3[9] & 0x7F);
        return 10 + size + ((mp3[5] & 0x10) ? 10 : 0);
    }
    return 0;
}

} // namespace

bool Mp3GranuleRecords(const std::vector<uint8_t>& mp3, std::vector<std::vector<uint8_t>>* records,
                       unsigned* channels, uint32_t* sampleRate, std::string* error)
{
    records->clear();
    *channels = 0;
    *sampleRate = 0;
    int streamVersion = -1, streamFrequency = -1;
    size_t at = FirstFrame(mp3);
    while (at < mp3.size()) {
        const std::string where = " (frame at byte " + std::to_string(at) + ")";
        if (mp3.size() - at >= 3 && mp3[at] == 'T' && mp3[at + 1] == 'A' && mp3[at + 2] == 'G')
            break; // an ID3v1 tag ends the stream
        // There is no search for the next sync: a frame must start exactly where the one before it
        // ended.
        if (mp3.size() - at < 4 || mp3[at] != 0xFF || (mp3[at + 1] & 0xE0) != 0xE0)
            return Fail(error, "no frame header" + where);
        const uint8_t* h = mp3.data() + at;
        const int version = (h[1] >> 3) & 3;
        const int layer = (h[1] >> 1) & 3;
        const bool crc = (h[1] & 1) == 0;
        const int bitrateIndex = h[2] >> 4;
        const int frequency = (h[2] >> 2) & 3;
        const int padding = (h[2] >> 1) & 1;
        const int mode = h[3] >> 6;
        const int modeExtension = (h[3] >> 4) & 3;
        if (version == 1 || layer != 1 || frequency == 3)
            return Fail(error, "not an MPEG layer III frame" + where);
        if (bitrateIndex == 0 || bitrateIndex == 15)
            return Fail(error, "free-format or invalid bit rate" + where);
        if (streamVersion >= 0 && (version != streamVersion || frequency != streamFrequency))
            return Fail(error, "the version or sampling frequency changes" + where);
        const unsigned frameChannels = mode == 3 ? 1 : 2;
        if (*channels != 0 && frameChannels != *channels)
            return Fail(error, "the channel count changes" + where);
        streamVersion = version;
        streamFrequency = frequency;
        *channels = frameChannels;
        *sampleRate = K_RATES[version][frequency];

        const bool mpeg1 = version == 3;
        const uint32_t bitrate = K_BITRATES[mpeg1 ? 1 : 0][bitrateIndex] * 1000u;
        // The division rounds down and the padding bit adds the lost byte back now and then.
        // MPEG-1 at 128 kbit/s and 44100 Hz gives 144 * 128000 / 44100 = 417 bytes, or 418 with
        // padding.
        const size_t frameBytes = (mpeg1 ? 144 : 72) * bitrate / *sampleRate + size_t(padding);
        const size_t sideBytes = mpeg1 ? (frameChannels == 1 ? 17 : 32) : (frameChannels == 1 ? 9 : 17);
        const size_t sideStart = at + 4 + (crc ? 2 : 0);
        if (frameBytes > mp3.size() - at || sideStart + sideBytes > at + frameBytes)
            return Fail(error, "the frame is cut short" + where);

        BitSource side(mp3.data() + sideStart, sideBytes);
        if (side.Read(mpeg1 ? 9 : 8) != 0)
            return Fail(error, "the frame uses the bit reservoir (encode with --nores)" + where);
        // Skips the private bits, whose number depends on version and channels. For MPEG-1 stereo
        // the side information adds up to 9 + 3 + 8 + 4 * 59 = 256 bits, the 32 bytes of
        // sideBytes.
        side.Read(mpeg1 ? (frameChannels == 1 ? 5 : 3) : (frameChannels == 1 ? 1 : 2));
        const size_t scfsiStart = side.Position();
        if (mpeg1)
            side.Read(4 * frameChannels);
        const unsigned granules = mpeg1 ? 2 : 1;
        const unsigned fieldBits = mpeg1 ? 59 : 63;
        size_t fields[2][2] = {};
        uint32_t lengths[2][2] = {};
        uint64_t mainBits = 0;
        for (unsigned g = 0; g < granules; ++g)
            for (unsigned c = 0; c < frameChannels; ++c) {
                fields[g][c] = side.Position();
                // The first 12 bits of each field give the length in bits of that channel's main
                // data; the seek then passes over the rest of the field.
                lengths[g][c] = side.Read(12);
                side.Seek(fields[g][c] + fieldBits);
                mainBits += lengths[g][c];
            }
        const size_t mainStart = sideStart + sideBytes;
        // Must come before the copying, as BitSource would fill missing bits with zeros instead of
        // failing.
        if (mainBits > (at + frameBytes - mainStart) * 8)
            return Fail(error, "the main data passes the frame" + where);

        BitSource main(mp3.data() + mainStart, at + frameBytes - mainStart);
        // Runs on through granules and channels, because their main data lies end to end without
        // byte alignment. Bits after the last part are left out of the records.
        size_t mainAt = 0;
        for (unsigned g = 0; g < granules; ++g) {
            BitWriter record;
            record.Put(0, 8); // flag: no PCM section
            // MPEG-1 (3), frequency 0, mode 1 and extension 2 pack to 0xC0 + 0 + 4 + 2 = 0xC6.
            record.Put(uint32_t(version << 6 | frequency << 4 | mode << 2 | modeExtension), 8);
            record.Put(g, 1);
            // These bits tell which scale factors granule 1 takes over from granule 0, so only the
            // second record carries them.
            if (mpeg1 && g == 1)
                CopyBits(record, side, scfsiStart, 4 * frameChannels);
            for (unsigned c = 0; c < frameChannels; ++c)
                CopyBits(record, side, fields[g][c], fieldBits);
            for (unsigned c = 0; c < frameChannels; ++c) {
                CopyBits(record, main, mainAt, lengths[g][c]);
                mainAt += lengths[g][c];
            }
            records->push_back(std::move(record.mBytes));
        }
        at += frameBytes;
    }
    if (records->empty())
        return Fail(error, "no MPEG layer III frames");
    return true;
}

bool ConvertMp3ToVl31(const std::vector<std::vector<uint8_t>>& mp3PerCore, Vl31Stream* stream,
                      std::string* error)
{
    *stream = Vl31Stream();
    if (mp3PerCore.empty())
        return Fail(error, "no MP3 stream");
    std::vector<std::vector<std::vector<uint8_t>>> perCore(mp3PerCore.size());
    for (size_t i = 0; i < mp3PerCore.size(); ++i) {
        unsigned channels = 0;
        uint32_t rate = 0;
        // Here error has to point to a string, since the message is read back and given the number
        // of the stream, counted from 1.
        if (!Mp3GranuleRecords(mp3PerCore[i], &perCore[i], &channels, &rate, error)) {
            *error = "MP3 " + std::to_string(i + 1) + ": " + *error;
            return false;
        }
        if (channels != 2 && i + 1 < mp3PerCore.size())
            return Fail(error, "every MP3 but the last must be stereo");
        // Equal record counts are what allow the block loop below to index every stream by the
        // size of the first.
        if (i > 0 && (rate != stream->sampleRate || perCore[i].size() != perCore[0].size()))
            return Fail(error, "the MP3s differ in sampling frequency or length");
        stream->sampleRate = rate;
        stream->channels += channels;
    }
    for (size_t k = 0; k < perCore[0].size(); ++k) {
        std::vector<uint8_t> block;
        for (const auto& records : perCore)
            block.insert(block.end(), records[k].begin(), records[k].end());
        stream->blocks.push_back(std::move(block));
    }
    return true;
}

uint32_t Vl31DecodedSamples(const Vl31Stream& stream)
{
    // Signed arithmetic keeps short streams from wrapping: one block gives 576 - 1105 = -529,
    // returned as 0, and two blocks give 47.
    const int64_t samples = int64_t(stream.blocks.size()) * K_MP3_GRANULE - K_MP3_PRIMING;
    return uint32_t(std::max<int64_t>(samples, 0));
}

} // namespace DataBuilder
