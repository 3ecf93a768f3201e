/*
 * Turns the decoded spectrum of a granule into PCM. SharedProcessing runs the chain: Stereo over
 * both channels first, then for each channel Reorder for short blocks, AntiAlias, Hybrid and
 * PolySynth. Dequantize stands outside that chain and applies the scale factors in place. It and
 * Stereo address short blocks as one window's run after another within a band, so both belong
 * before Reorder. Overlap, synthesis history and offset are kept per channel between granules, so
 * granules must come in playing order.
 */
#include "MpegLayer3Base.h"

#include <algorithm>
#include <cstring>

#include "Layer3Tables.h"
#include "QxMalloc/ICoreAllocator.h"
#include "VyAudioCore/core/System.h"

namespace Vy::Audio::Core {
namespace {

constexpr float K_SQRT_HALF = 0.70710677f;

bool ShortBlocks(const GranuleInfo* info)
{
    return info->window_switching_flag && info->block_type == 2;
}

bool Mixed(const GranuleInfo* info)
{
    return ShortBlocks(info) && info->mixed_block_flag;
}

// 2^(-u/2); exponents past the table (only a damaged record reaches them) give its smallest factor.
float BandFactor(unsigned u)
{
    // Two table entries make one step of 2^(-1/2), counted from entry 45 for the factor one: u = 4
    // reads entry 53 for 1/4. The clamp takes hold above u = 105.
    return CMpegLayer3Base::sTwoToNegativeQuarterPower[std::min(45u + 2u * u, 255u)];
}

void Scale(float* values, unsigned from, unsigned to, unsigned u)
{
    if (u == 0)
        return;
    const float factor = BandFactor(u);
    for (unsigned i = from; i < to; ++i)
        values[i] *= factor;
}

} // namespace

CMpegLayer3Base::~CMpegLayer3Base()
{
    if (mpSharedState && mpSystem && mpSystem->mpAllocator)
        mpSystem->mpAllocator->Free(mpSharedState, 0);
    mpSharedState = nullptr;
    mReader.Clear();
}

void CMpegLayer3Base::Dequantize(const GranuleInfo* info, const Layer3ScaleFactors* factors,
                                 float* values) const
{
    const BandIndex& bands = sfBandIndex[mSampleRateIndex];
    const unsigned shift = info->scalefac_scale;
    const auto longBand = [&](unsigned band) {
        const unsigned pre = info->preflag ? pretab[band] : 0u;
        // With scalefac_scale set each step counts double: a factor of 3 with a pretab of 2 gives
        // (3 + 2) << 1 = 10, thus 2^-5.
        Scale(values, bands.l[band], bands.l[band + 1], (factors->l[band] + pre) << shift);
    };
    if (!ShortBlocks(info)) {
        for (unsigned band = 0; band < 22; ++band)
            longBand(band);
        return;
    }
    unsigned firstShort = 0;
    if (Mixed(info)) {
        const unsigned longBands = mSampleRateIndex < 3 ? 8 : 6;
        for (unsigned band = 0; band < longBands; ++band)
            longBand(band);
        firstShort = 3;
    }
    for (unsigned band = firstShort; band < 13; ++band) {
        const unsigned width = bands.s[band + 1] - bands.s[band];
        for (unsigned w = 0; w < 3; ++w) {
            const unsigned start = 3u * bands.s[band] + w * width;
            // One unit of subblock_gain adds 4 to the exponent and so quarters the window,
            // whatever scalefac_scale says.
            Scale(values, start, start + width,
                  4u * info->subblock_gain[w] + (unsigned(factors->s[w][band]) << shift));
        }
    }
}

void CMpegLayer3Base::Stereo(unsigned granule, float (*spectra)[32][18], StereoTemp* temp) const
{
    float* left = &spectra[0][0][0];
    float* right = &spectra[1][0][0];
    const bool joint = mMode == 1;
    const bool ms = joint && (mModeExtension & 2) != 0;
    const bool intensity = joint && (mModeExtension & 1) != 0;
    if (!ms && !intensity)
        return;
    if (!intensity) {
        for (int i = 0; i < K_GRANULE; ++i) {
            const float l = left[i], r = right[i];
            left[i] = (l + r) * K_SQRT_HALF;
            right[i] = (l - r) * K_SQRT_HALF;
        }
        return;
    }

    int32_t* position = temp->position;
    std::fill(position, position + K_GRANULE, K_NOT_INTENSITY);
    // The right channel's side info and scale factors steer intensity: above its last non-zero
    // lines, its scale factors are read as positions.
    const GranuleInfo* info = &mSideInfo[1][granule];
    const Layer3ScaleFactors& factors = mScaleFactors[1];
    const BandIndex& bands = sfBandIndex[mSampleRateIndex];
    const auto setLong = [&](unsigned firstBand, unsigned lastBand) {
        for (unsigned band = firstBand; band <= lastBand; ++band)
            for (unsigned i = bands.l[band]; i < bands.l[band + 1]; ++i)
                position[i] = factors.l[band];
    };
    // The first long band whose lower boundary lies above `line`.
    const auto bandAbove = [&](int line) {
        unsigned band = 0;
        while (band < 22 && int(bands.l[band]) <= line)
            ++band;
        return band;
    };

    if (ShortBlocks(info)) {
        const unsigned lowest = Mixed(info) ? 3 : 0;
        bool allFromLowest = true;
        // Each window has its own intensity bound, just above its highest band with a non-zero
        // right line.
        for (unsigned w = 0; w < 3; ++w) {
            unsigned first = lowest;
            for (int band = 12; band >= int(lowest); --band) {
                const unsigned width = bands.s[band + 1] - bands.s[band];
                const unsigned start = 3u * bands.s[band] + w * width;
                if (std::any_of(right + start, right + start + width, [](float v) { return v != 0.0f; })) {
                    first = unsigned(band) + 1;
                    break;
                }
            }
            allFromLowest = allFromLowest && first == lowest;
            for (unsigned band = first; band < 12; ++band) {
                const unsigned width = bands.s[band + 1] - bands.s[band];
                const unsigned start = 3u * bands.s[band] + w * width;
                std::fill(position + start, position + start + width, int32_t(factors.s[w][band]));
            }
            const unsigned width11 = bands.s[12] - bands.s[11];
            const unsigned width12 = bands.s[13] - bands.s[12];
            const unsigned start12 = 3u * bands.s[12] + w * width12;
            // Band 12 takes the position of band 11 in the same window; if band 11 lies below the
            // bound this copies K_NOT_INTENSITY, and band 12 stays uncoded as well.
            std::fill(position + start12, position + start12 + width12,
                      position[3u * bands.s[11] + w * width11]);
        }
        // Intensity can reach down into the long bands only when no window has a non-zero right
        // line in the short bands.
        if (Mixed(info) && allFromLowest) {
            int last = -1;
            for (int i = 53; i >= 0; --i)
                if (right[i] != 0.0f) {
                    last = i;
                    break;
                }
            const unsigned first = bandAbove(last);
            if (first <= 7)
                setLong(first, 7);
        }
    } else {
        int last = 0;
        for (int i = K_GRANULE - 1; i >= 0; --i)
            if (right[i] != 0.0f) {
                last = i;
                break;
            }
        const unsigned first = bandAbove(last);
        if (first <= 20)
            setLong(first, 20);
        std::fill(position + bands.l[21], position + K_GRANULE, position[bands.l[20]]);
    }

    const Layer3Tables& tables = gLayer3Tables;
    const unsigned row = info->scalefac_compress & 1u;
    for (int i = 0; i < K_GRANULE; ++i) {
        const int32_t p = position[i];
        const float l = left[i], r = right[i];
        // MPEG-1 positions 7 to 15 are not intensity-coded: 7 marks such a line, and the tangent
        // of 9 (-1) would divide by zero.
        if (p == K_NOT_INTENSITY || (!mbLsf && p > K_NOT_INTENSITY)) {
            if (ms) {
                left[i] = (l + r) * K_SQRT_HALF;
                right[i] = (l - r) * K_SQRT_HALF;
            }
            continue;
        }
        if (!mbLsf) {
            // Position 3 has ratio 1 and gives each side half of l; position 0 has ratio 0 and
            // puts all of it on the right.
            const float ratio = tables.tan12[p];
            temp->ratio[i] = ratio;
            right[i] = l / (1.0f + ratio);
            left[i] = right[i] * ratio;
        } else {
            // Odd positions attenuate the left and even ones the right, 0 neither: with row 0, p =
            // 3 gives k0 = 2^(-2/4) and p = 4 gives k1 the same.
            float k0 = 1.0f, k1 = 1.0f;
            if (p % 2 == 1)
                k0 = tables.io[row][std::min((p + 1) / 2, 31)];
            else if (p != 0)
                k1 = tables.io[row][std::min(p / 2, 31)];
            temp->k0[i] = k0;
            temp->k1[i] = k1;
            left[i] = l * k0;
            right[i] = l * k1;
        }
    }
}

void CMpegLayer3Base::Reorder(const GranuleInfo* info, const float* in, float* out) const
{
    const BandIndex& bands = sfBandIndex[mSampleRateIndex];
    unsigned firstBand = 0;
    if (Mixed(info)) {
        firstBand = 3;
        std::copy(in, in + 3u * bands.s[3], out);
    }
    for (unsigned band = firstBand; band < 13; ++band) {
        const unsigned width = bands.s[band + 1] - bands.s[band];
        const unsigned base = 3u * bands.s[band];
        for (unsigned w = 0; w < 3; ++w)
            for (unsigned f = 0; f < width; ++f)
                out[base + 3 * f + w] = in[base + w * width + f];
    }
}

// Works only across boundaries between long subbands: none in a pure short block, the one between
// subbands 0 and 1 in a mixed block, all 31 otherwise.
void CMpegLayer3Base::AntiAlias(const GranuleInfo* info, float* values)
{
    if (ShortBlocks(info) && !Mixed(info))
        return;
    const unsigned boundaries = Mixed(info) ? 1 : 31;
    const Layer3Tables& tables = gLayer3Tables;
    // Four butterflies at a time: the lower band's lines run down from its top, so they are
    // loaded and stored reversed; each lane forms the same products and sums as one alone.
    using V4 = float __attribute__((vector_size(16)));
    const auto load = [](const float* p) {
        V4 v;
        std::memcpy(&v, p, sizeof v);
        return v;
    };
    const auto store = [](float* p, V4 v) { std::memcpy(p, &v, sizeof v); };
    const auto reverse = [](V4 v) { return __builtin_shufflevector(v, v, 3, 2, 1, 0); };
    for (unsigned sb = 0; sb < boundaries; ++sb)
        for (unsigned h = 0; h < 8; h += 4) {
            float* a = values + 18 * sb + 14 - h; // lines 17 - h down to 14 - h
            float* b = values + 18 * (sb + 1) + h;
            const V4 lower = reverse(load(a)), upper = load(b);
            const V4 cs = load(tables.cs + h), ca = load(tables.ca + h);
            store(a, reverse(lower * cs - upper * ca));
            store(b, upper * cs + lower * ca);
        }
}

void CMpegLayer3Base::SharedProcessing(float** out, float (*spectra)[576], unsigned granule)
{
    if (mChannels == 2) {
        StereoTemp temp;
        Stereo(granule, reinterpret_cast<float(*)[32][18]>(spectra), &temp);
    }
    // The caller has to supply a third row even for mono, as Reorder cannot work in place.
    float* spare = spectra[2];
    for (unsigned c = 0; c < mChannels; ++c) {
        const GranuleInfo* info = &mSideInfo[c][granule];
        float* natural = spectra[c];
        if (ShortBlocks(info)) {
            Reorder(info, spectra[c], spare);
            natural = spare;
        }
        AntiAlias(info, natural);
        alignas(16) float lanes[8][18][4];
        for (unsigned sb = 0; sb < 32; ++sb)
            for (unsigned i = 0; i < 18; ++i)
                lanes[sb / 4][i][sb % 4] = natural[18 * sb + i];

        Layer3ChannelState& state = mpSharedState[c];
        // The countdown falls once per channel, not per granule, so clearing both channels of a
        // stereo stream takes 2. This has to precede Hybrid, which adds the stored overlap.
        if (mOverlapClearCountdown > 0) {
            std::memset(&state, 0, sizeof(state));
            --mOverlapClearCountdown;
        }
        Hybrid(info, state.overlap, lanes);
        // The lines are already copied to lanes, so natural serves as scratch here and its
        // spectrum is gone afterwards.
        PolySynth(state.history, out[c], lanes, natural, mSynthOffset[c]);
    }
}

} // namespace Vy::Audio::Core
