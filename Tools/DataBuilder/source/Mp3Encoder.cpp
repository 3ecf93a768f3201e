/*
 * Encodes one or two channels of float samples as constant-bit-rate MP3 through LAME. It checks
 * the input against the recipe, sets up the encoder, feeds the samples in chunks and flushes what
 * is left. The output vector is cleared at the start, but a failure midway can leave frames in it,
 * so its content counts only when true is returned.
 */
#include "DataBuilder/Mp3Encoder.h"
#include "WriteError.h"

#include <lame/lame.h>

#include <algorithm>
#include <memory>

namespace DataBuilder {
namespace {

// Lets unique_ptr close the encoder on each return path, including the early failures.
struct LameDeleter {
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
};

} // namespace

bool EncodeMp3(const std::vector<std::vector<float>>& channels, const Mp3Recipe& recipe,
               std::vector<uint8_t>* mp3, std::string* error)
{
    mp3->clear();
    if (channels.empty() || channels.size() > 2 ||
        (channels.size() == 2 && channels[0].size() != channels[1].size()))
        return Fail(error, "MP3 frames hold one or two channels of equal length");
    const bool mono = channels.size() == 1;
    // Mode 'm' and a single channel must go together. Of the other modes 's' means plain stereo,
    // and anything else is joint stereo.
    if (mono != (recipe.mode == 'm'))
        return Fail(error, "the mode does not match the channel count");

    std::unique_ptr<lame_global_flags, LameDeleter> lame(lame_init());
    if (!lame)
        return Fail(error, "LAME could not start");
    lame_global_flags* flags = lame.get();
    lame_set_num_channels(flags, int(channels.size()));
    lame_set_in_samplerate(flags, int(recipe.sampleRate));
    lame_set_out_samplerate(flags, int(recipe.sampleRate));
    lame_set_brate(flags, int(recipe.kbps));
    lame_set_VBR(flags, vbr_off);
    lame_set_mode(flags, recipe.mode == 'm' ? MONO : recipe.mode == 's' ? STEREO : JOINT_STEREO);
    // Without the reservoir no frame borrows bits from earlier ones. With the info frame and ID3
    // tags off as well, the output holds audio frames only.
    lame_set_disable_reservoir(flags, 1);
    lame_set_bWriteVbrTag(flags, 0);
    lame_set_write_id3tag_automatic(flags, 0);
    if (recipe.shortBlocks)
        lame_set_force_short_blocks(flags, 1);
    // Settings take effect here, so they must all be made before this call.
    if (lame_init_params(flags) < 0)
        return Fail(error, "LAME refuses the sample rate or bit rate");

    const size_t count = channels[0].size();
    constexpr size_t K_STEP = 4608;
    // Room for LAME's worst case of 1.25 bytes per sample plus 7200, here 12960 bytes; the flush
    // reuses it.
    std::vector<unsigned char> buffer(K_STEP * 5 / 4 + 7200);
    for (size_t at = 0; at < count; at += K_STEP) {
        // The last chunk may be shorter: 10000 samples go in as 4608, 4608 and 784.
        const int n = int(std::min(K_STEP, count - at));
        const float* left = channels[0].data() + at;
        const float* right = mono ? left : channels[1].data() + at;
        const int written =
            lame_encode_buffer_ieee_float(flags, left, right, n, buffer.data(), int(buffer.size()));
        if (written < 0)
            return Fail(error, "LAME failed to encode");
        mp3->insert(mp3->end(), buffer.begin(), buffer.begin() + written);
    }
    // LAME holds back samples until a frame is full, so the end of the sound would be missing
    // without this.
    const int flushed = lame_encode_flush(flags, buffer.data(), int(buffer.size()));
    if (flushed < 0)
        return Fail(error, "LAME failed to flush");
    mp3->insert(mp3->end(), buffer.begin(), buffer.begin() + flushed);
    return true;
}

} // namespace DataBuilder
