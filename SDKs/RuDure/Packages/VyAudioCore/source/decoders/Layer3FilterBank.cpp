// The hybrid filter bank (inverse MDCT, windows, overlap-add) and the polyphase synthesis of
// layer III, on the four-lane layout: group g holds subbands 4g to 4g + 3, one per lane.
#include <cstring>

#include "Layer3Tables.h"
#include "MpegLayer3Base.h"

namespace Vy::Audio::Core {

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
    alignas(16) float transform[36][4];
    for (unsigned g = 0; g < 8; ++g) {
        for (unsigned l = 0; l < 4; ++l) {
            // One lane: the lane's column seen as rows of four.
            float(*in)[4] = reinterpret_cast<float(*)[4]>(&lanes[g][0][l]);
            float(*lane)[4] = reinterpret_cast<float(*)[4]>(&transform[0][l]);
            const bool longSubband = mixed && g == 0 && l < 2;
            if (blockType == 2 && !longSubband)
                Imdct12X1(in, lane);
            else
                Imdct36X1(in, lane, tables.windows[longSubband ? 0 : blockType]);
        }
        OverlapAddX4Implementation(lanes[g], transform, overlap[g]);
    }
}

void PolySynth(float (*history)[64], float* pcm, float (*lanes)[18][4], float* scratch, uint8_t& offset)
{
    const Layer3Tables& tables = gLayer3Tables;
    // Frequency inversion and transpose: scratch row t holds the 32 subbands of time index t.
    for (unsigned g = 0; g < 8; ++g)
        for (unsigned t = 0; t < 18; ++t)
            for (unsigned l = 0; l < 4; ++l) {
                const unsigned sb = 4 * g + l;
                const float v = lanes[g][t][l];
                scratch[32 * t + sb] = (sb & 1) && (t & 1) ? -v : v;
            }

    const float* window = tables.synthesisWindow;
    for (unsigned t = 0; t < 18; ++t) {
        offset = uint8_t((offset + 15) % 16);
        const float* s = scratch + 32 * t;
        // The matrixing V_i = sum over k of cos((16 + i)(2k + 1) pi / 64) S_k through the 32
        // values A[m] = sum over k of cos(m (2k + 1) pi / 64) S_k: V_i = A[16 + i] up to i = 15,
        // V_16 = 0, V_i = -A[48 - i] up to 48, V_i = -A[i - 48] after.
        float sum[16], difference[16], a[32];
        for (int k = 0; k < 16; ++k) {
            sum[k] = s[k] + s[31 - k];
            difference[k] = s[k] - s[31 - k];
        }
        for (int m = 0; m < 32; ++m) {
            const float* folded = (m & 1) ? difference : sum;
            float value = 0.0f;
            for (int k = 0; k < 16; ++k)
                value += tables.dct32[m][k] * folded[k];
            a[m] = value;
        }
        float* v = history[offset];
        for (int i = 0; i < 16; ++i)
            v[i] = a[16 + i];
        v[16] = 0.0f;
        for (int i = 17; i <= 48; ++i)
            v[i] = -a[48 - i];
        for (int i = 49; i < 64; ++i)
            v[i] = -a[i - 48];

        // The windowed sum: slot 2i gives its first 32 values, slot 2i + 1 its last 32.
        float* out = pcm + 32 * t;
        for (int j = 0; j < 32; ++j)
            out[j] = 0.0f;
        for (unsigned i = 0; i < 8; ++i) {
            const float* even = history[(offset + 2 * i) % 16];
            const float* odd = history[(offset + 2 * i + 1) % 16] + 32;
            const float* d = window + 64 * i;
            for (int j = 0; j < 32; ++j)
                out[j] += even[j] * d[j] + odd[j] * d[32 + j];
        }
    }
}

} // namespace Vy::Audio::Core
