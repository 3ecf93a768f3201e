// The hybrid filter bank (inverse MDCT, windows, overlap-add) and the polyphase synthesis of
// layer III, on the four-lane layout: group g holds subbands 4g to 4g + 3, one per lane.
//
// Every output is the same sum, in the same order, as the one-lane kernels compute it; the
// vector forms only compute several independent outputs at once (the eight lanes of two groups,
// or consecutive outputs of the matrixing and the windowed sum), so the samples are the same to
// the bit whatever the vector width. The vector kernels are compiled for AVX2 and for the
// baseline instruction set, and the processor picks one at load time.
#include <cstring>

#include "Layer3Tables.h"
#include "MpegLayer3Base.h"

namespace Vy::Audio::Core {
namespace {

using V4 = float __attribute__((vector_size(16)));
using V8 = float __attribute__((vector_size(32)));

#define VY_LAYER3_INLINE inline __attribute__((always_inline))
// An AVX2 copy beside the base one, chosen when the program loads. The sanitizer builds keep the
// base copy only: the loader picks a copy before the sanitizers' runtime has started, and the
// ThreadSanitizer build's programs crashed there. Both copies give the same results.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VY_LAYER3_CLONES
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VY_LAYER3_CLONES
#else
#define VY_LAYER3_CLONES __attribute__((target_clones("avx2", "default")))
#endif
#else
#define VY_LAYER3_CLONES __attribute__((target_clones("avx2", "default")))
#endif

VY_LAYER3_INLINE V4 Load4(const float* p)
{
    V4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

VY_LAYER3_INLINE V8 Load8(const float* p)
{
    V8 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

VY_LAYER3_INLINE void Store8(float* p, V8 v)
{
    std::memcpy(p, &v, sizeof v);
}

// As a shuffle of lane 0, which the compiler makes one broadcast (from a list of eight values it
// may insert them one by one).
VY_LAYER3_INLINE V8 Splat(float v)
{
    const V4 one = {v, 0.0f, 0.0f, 0.0f};
    return __builtin_shufflevector(one, one, 0, 0, 0, 0, 0, 0, 0, 0);
}

// Row k of groups a and b side by side.
VY_LAYER3_INLINE V8 Join(const float* a, const float* b)
{
    return __builtin_shufflevector(Load4(a), Load4(b), 0, 1, 2, 3, 4, 5, 6, 7);
}

VY_LAYER3_INLINE void Split(V8 v, float* a, float* b)
{
    const V4 low = __builtin_shufflevector(v, v, 0, 1, 2, 3);
    const V4 high = __builtin_shufflevector(v, v, 4, 5, 6, 7);
    std::memcpy(a, &low, sizeof low);
    std::memcpy(b, &high, sizeof high);
}

// One past the last of the 18 rows with a non-zero lane (0 when every row is zero).
//
// The transforms' sums start from +0 and add their terms in row order. A zero row only adds +0
// or -0 to each sum, and that leaves the sum as it was: a non-zero sum stays itself, and +0 stays
// +0 (a sum never becomes -0, as an exact cancellation gives +0). So the sums may stop at the last
// non-zero row and be the same to the bit; the upper subbands of most granules are all zero.
VY_LAYER3_INLINE int RowsUsed(const float (*a)[4], const float (*b)[4])
{
    for (int k = 18; k > 0; --k) {
        uint64_t bits[4];
        std::memcpy(bits, a[k - 1], 16);
        std::memcpy(bits + 2, b[k - 1], 16);
        if (((bits[0] | bits[1] | bits[2] | bits[3]) & 0x7fffffff7fffffffull) != 0)
            return k;
    }
    return 0;
}

// Imdct36X1 on the eight lanes of groups a and b, which share the window.
VY_LAYER3_INLINE void Imdct36X8(const float (*a)[4], const float (*b)[4], float (*outA)[4], float (*outB)[4],
                                const float* window)
{
    const Layer3Tables& tables = gLayer3Tables;
    V8 in[18];
    for (int k = 0; k < 18; ++k)
        in[k] = Join(a[k], b[k]);
    const int rows = RowsUsed(a, b);
    // Six sums at a time, so that their additions overlap.
    V8 x[18];
    for (int j0 = 0; j0 < 18; j0 += 6) {
        V8 sum[6] = {Splat(0.0f), Splat(0.0f), Splat(0.0f), Splat(0.0f), Splat(0.0f), Splat(0.0f)};
        for (int k = 0; k < rows; ++k)
            for (int q = 0; q < 6; ++q)
                sum[q] += Splat(tables.imdct36[j0 + q][k]) * in[k];
        for (int q = 0; q < 6; ++q)
            x[j0 + q] = sum[q];
    }
    for (int i = 0; i < 9; ++i)
        Split(-x[8 - i] * Splat(window[i]), outA[i], outB[i]);
    for (int i = 9; i < 27; ++i)
        Split(x[i - 9] * Splat(window[i]), outA[i], outB[i]);
    for (int i = 27; i < 36; ++i)
        Split(x[44 - i] * Splat(window[i]), outA[i], outB[i]);
}

// Imdct12X1 on the eight lanes of groups a and b.
VY_LAYER3_INLINE void Imdct12X8(const float (*a)[4], const float (*b)[4], float (*outA)[4], float (*outB)[4])
{
    const Layer3Tables& tables = gLayer3Tables;
    V8 in[18];
    for (int k = 0; k < 18; ++k)
        in[k] = Join(a[k], b[k]);
    const int rows = RowsUsed(a, b);
    V8 y[36];
    for (V8& v : y)
        v = Splat(0.0f);
    for (int w = 0; w < 3; ++w)
        for (int i = 0; i < 12; ++i) {
            V8 sum = Splat(0.0f);
            for (int k = 0; 3 * k + w < rows; ++k)
                sum += Splat(tables.imdct12[i][k]) * in[3 * k + w];
            y[6 + 6 * w + i] += sum * Splat(tables.shortWindow[i]);
        }
    for (int i = 0; i < 36; ++i)
        Split(y[i], outA[i], outB[i]);
}

// The groups from `first` on (an even count) take the same transform, two at a time.
VY_LAYER3_CLONES void HybridPairs(unsigned blockType, unsigned first, float (*overlap)[18][4],
                                  float (*lanes)[18][4])
{
    alignas(16) float transform[2][36][4];
    for (unsigned g = first; g < 8; g += 2) {
        if (blockType == 2)
            Imdct12X8(lanes[g], lanes[g + 1], transform[0], transform[1]);
        else
            Imdct36X8(lanes[g], lanes[g + 1], transform[0], transform[1], gLayer3Tables.windows[blockType]);
        OverlapAddX4Implementation(lanes[g], transform[0], overlap[g]);
        OverlapAddX4Implementation(lanes[g + 1], transform[1], overlap[g + 1]);
    }
}

// For each time slot: the matrixing of the 32 subband samples into the slot's V vector, then the
// windowed sum of the last 16 slots into 32 samples. (The clones below only call this, so that no
// vector crosses a call between code with AVX and code without.)
VY_LAYER3_INLINE void SynthesiseSlotsOf(float (*history)[64], float* pcm, const float* scratch,
                                        uint8_t& offset)
{
    const Layer3Tables& tables = gLayer3Tables;
    const float* window = tables.synthesisWindow;
    for (unsigned t = 0; t < 18; ++t) {
        offset = uint8_t((offset + 15) % 16);
        const float* s = scratch + 32 * t;
        // The matrixing V_i = sum over k of cos((16 + i)(2k + 1) pi / 64) S_k through the 32
        // values A[m] = sum over k of cos(m (2k + 1) pi / 64) S_k: V_i = A[16 + i] up to i = 15,
        // V_16 = 0, V_i = -A[48 - i] up to 48, V_i = -A[i - 48] after.
        float folded[2][16];
        for (int k = 0; k < 16; ++k) {
            folded[0][k] = s[k] + s[31 - k];
            folded[1][k] = s[k] - s[31 - k];
        }
        // sum[2p + h] holds A[2i + p] for i = 8h to 8h + 7.
        V8 sum[4] = {Splat(0.0f), Splat(0.0f), Splat(0.0f), Splat(0.0f)};
        for (int k = 0; k < 16; ++k)
            for (int p = 0; p < 2; ++p) {
                const V8 f = Splat(folded[p][k]);
                sum[2 * p] += Load8(tables.dct32ByK[p][k]) * f;
                sum[2 * p + 1] += Load8(tables.dct32ByK[p][k] + 8) * f;
            }
        // A in order, eight at a time, and its negation; then V in rows of eight, built in
        // registers so that the windowed sum below reads them back whole.
        const V8 a0 = __builtin_shufflevector(sum[0], sum[2], 0, 8, 1, 9, 2, 10, 3, 11);
        const V8 a1 = __builtin_shufflevector(sum[0], sum[2], 4, 12, 5, 13, 6, 14, 7, 15);
        const V8 a2 = __builtin_shufflevector(sum[1], sum[3], 0, 8, 1, 9, 2, 10, 3, 11);
        const V8 a3 = __builtin_shufflevector(sum[1], sum[3], 4, 12, 5, 13, 6, 14, 7, 15);
        const V8 n0 = -a0, n1 = -a1, n2 = -a2, n3 = -a3;
        float* v = history[offset];
        Store8(v, a2);
        Store8(v + 8, a3);
        Store8(v + 16, __builtin_shufflevector(Splat(0.0f), n3, 0, 15, 14, 13, 12, 11, 10, 9));
        Store8(v + 24, __builtin_shufflevector(n3, n2, 0, 15, 14, 13, 12, 11, 10, 9));
        Store8(v + 32, __builtin_shufflevector(n2, n1, 0, 15, 14, 13, 12, 11, 10, 9));
        Store8(v + 40, __builtin_shufflevector(n1, n0, 0, 15, 14, 13, 12, 11, 10, 9));
        Store8(v + 48, n0);
        Store8(v + 56, n1);

        // The windowed sum: slot 2i gives its first 32 values, slot 2i + 1 its last 32.
        float* out = pcm + 32 * t;
        V8 sample[4] = {Splat(0.0f), Splat(0.0f), Splat(0.0f), Splat(0.0f)};
        for (unsigned i = 0; i < 8; ++i) {
            const float* even = history[(offset + 2 * i) % 16];
            const float* odd = history[(offset + 2 * i + 1) % 16] + 32;
            const float* d = window + 64 * i;
            for (int q = 0; q < 4; ++q)
                sample[q] +=
                    Load8(even + 8 * q) * Load8(d + 8 * q) + Load8(odd + 8 * q) * Load8(d + 32 + 8 * q);
        }
        for (int q = 0; q < 4; ++q)
            Store8(out + 8 * q, sample[q]);
    }
}

VY_LAYER3_CLONES void SynthesiseSlots(float (*history)[64], float* pcm, const float* scratch, uint8_t& offset)
{
    SynthesiseSlotsOf(history, pcm, scratch, offset);
}

} // namespace

void Imdct36X1(float (*in)[4], float (*out)[4], const float* window)
{
    // The 36 outputs have only 18 independent values: x(17 - i) = -x(i) for i up to 8 and
    // x(53 - i) = x(i) for i from 18 to 26. x[j] holds output 9 + j.
    const Layer3Tables& tables = gLayer3Tables;
    float x[18];
    for (int j = 0; j < 18; ++j) {
        float sum = 0.0f;
        for (int k = 0; k < 18; ++k)
            sum += tables.imdct36[j][k] * in[k][0];
        x[j] = sum;
    }
    for (int i = 0; i < 9; ++i)
        out[i][0] = -x[8 - i] * window[i];
    for (int i = 9; i < 27; ++i)
        out[i][0] = x[i - 9] * window[i];
    for (int i = 27; i < 36; ++i)
        out[i][0] = x[44 - i] * window[i];
}

void Imdct12X1(float (*in)[4], float (*out)[4])
{
    const Layer3Tables& tables = gLayer3Tables;
    for (int i = 0; i < 36; ++i)
        out[i][0] = 0.0f;
    for (int w = 0; w < 3; ++w)
        for (int i = 0; i < 12; ++i) {
            float sum = 0.0f;
            for (int k = 0; k < 6; ++k)
                sum += tables.imdct12[i][k] * in[3 * k + w][0];
            out[6 + 6 * w + i][0] += sum * tables.shortWindow[i];
        }
}

void OverlapAddX4Implementation(float (*out)[4], float (*transform)[4], float (*overlap)[4])
{
    for (int i = 0; i < 18; ++i)
        for (int l = 0; l < 4; ++l) {
            out[i][l] = transform[i][l] + overlap[i][l];
            overlap[i][l] = transform[18 + i][l];
        }
}

void CMpegLayer3Base::Hybrid(const GranuleInfo* info, float (*overlap)[18][4], float (*lanes)[18][4])
{
    const Layer3Tables& tables = gLayer3Tables;
    const unsigned blockType = info->window_switching_flag ? info->block_type : 0u;
    const bool mixed = blockType == 2 && info->mixed_block_flag;
    unsigned first = 0;
    if (mixed) {
        // Group 0 mixes two long subbands with two short ones, a lane at a time; group 1 goes
        // alone so that the rest pair up.
        alignas(16) float transform[36][4];
        for (unsigned l = 0; l < 4; ++l) {
            // One lane: the lane's column seen as rows of four.
            float(*in)[4] = reinterpret_cast<float(*)[4]>(&lanes[0][0][l]);
            float(*lane)[4] = reinterpret_cast<float(*)[4]>(&transform[0][l]);
            if (l >= 2)
                Imdct12X1(in, lane);
            else
                Imdct36X1(in, lane, tables.windows[0]);
        }
        OverlapAddX4Implementation(lanes[0], transform, overlap[0]);
        for (unsigned l = 0; l < 4; ++l)
            Imdct12X1(reinterpret_cast<float(*)[4]>(&lanes[1][0][l]),
                      reinterpret_cast<float(*)[4]>(&transform[0][l]));
        OverlapAddX4Implementation(lanes[1], transform, overlap[1]);
        first = 2;
    }
    HybridPairs(blockType, first, overlap, lanes);
}

void PolySynth(float (*history)[64], float* pcm, float (*lanes)[18][4], float* scratch, uint8_t& offset)
{
    // Frequency inversion and transpose: scratch row t holds the 32 subbands of time index t.
    for (unsigned g = 0; g < 8; ++g)
        for (unsigned t = 0; t < 18; ++t)
            for (unsigned l = 0; l < 4; ++l) {
                const unsigned sb = 4 * g + l;
                const float v = lanes[g][t][l];
                scratch[32 * t + sb] = (sb & 1) && (t & 1) ? -v : v;
            }
    SynthesiseSlots(history, pcm, scratch, offset);
}

} // namespace Vy::Audio::Core
