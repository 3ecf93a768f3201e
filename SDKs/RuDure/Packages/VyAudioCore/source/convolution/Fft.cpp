#include "VyAudioCore/convolution/Fft.h"

#include <cmath>
#include <utility>

namespace Vy::Audio::Core {
namespace {

constexpr int32_t K_HEADER_BYTES = 24;

bool IsValidSize(int size)
{
    return size >= K_FFT_MIN_SIZE && (size & (size - 1)) == 0;
}

FftInstance* Record(void* instance)
{
    return static_cast<FftInstance*>(instance);
}

void BitReversePermute(const FftInstance& fft, float* data)
{
    const int32_t* reverse = fft.BitReverse();
    for (int32_t j = 0; j < fft.mSize; ++j) {
        const int32_t r = reverse[j];
        if (r > j) {
            std::swap(data[2 * j], data[2 * r]);
            std::swap(data[2 * j + 1], data[2 * r + 1]);
        }
    }
}

// Radix-2 decimation-in-time butterflies over bit-reversed input. `sign` is -1 for the forward
// transform (twiddles e^(-i angle)) and +1 for the inverse. The first stage has no twiddle and
// applies `scale`; later stages read the quarter-wave tables, mirrored for angles past pi/2.
void Butterflies(const FftInstance& fft, float* data, float sign, float scale)
{
    const int32_t m = fft.mSize;
    for (int32_t i = 0; i < m; i += 2) {
        float* a = data + 2 * i;
        const float ar = a[0], ai = a[1], br = a[2], bi = a[3];
        a[0] = (ar + br) * scale;
        a[1] = (ai + bi) * scale;
        a[2] = (ar - br) * scale;
        a[3] = (ai - bi) * scale;
    }
    const float* cosTable = fft.Cos();
    const float* sinTable = fft.Sin();
    for (int32_t half = 2; half < m; half *= 2) {
        const int32_t step = m / half;
        for (int32_t j = 0; j < half; ++j) {
            const int32_t k = j * step; // the angle k pi / M, below pi
            const float c = k <= m / 2 ? cosTable[k] : -cosTable[m - k];
            const float s = sign * (k <= m / 2 ? sinTable[k] : sinTable[m - k]);
            for (int32_t g = j; g < m; g += 2 * half) {
                float* a = data + 2 * g;
                float* b = data + 2 * (g + half);
                const float tr = c * b[0] - s * b[1];
                const float ti = c * b[1] + s * b[0];
                b[0] = a[0] - tr;
                b[1] = a[1] - ti;
                a[0] += tr;
                a[1] += ti;
            }
        }
    }
}

} // namespace

uint32_t FftInstanceBytes(int complexSize)
{
    if (!IsValidSize(complexSize))
        return 0;
    const uint32_t twiddles = uint32_t(complexSize) / 2 + 1;
    return (47 + 4 * (2 * twiddles + uint32_t(complexSize))) & ~15u;
}

void FftWriteHeader(void* instance, int complexSize)
{
    FftInstance* fft = Record(instance);
    int32_t log2 = 0;
    while ((1 << log2) < complexSize)
        ++log2;
    fft->mLog2Size = log2;
    fft->mTwiddleCount = complexSize / 2 + 1;
    fft->mSize = complexSize;
    fft->mCosOffset = K_HEADER_BYTES;
    fft->mSinOffset = K_HEADER_BYTES + 4 * fft->mTwiddleCount;
    fft->mBitReverseOffset = K_HEADER_BYTES + 8 * fft->mTwiddleCount;
}

void FftFillTables(void* instance)
{
    FftInstance* fft = Record(instance);
    auto* base = static_cast<char*>(instance);
    auto* cosTable = reinterpret_cast<float*>(base + fft->mCosOffset);
    auto* sinTable = reinterpret_cast<float*>(base + fft->mSinOffset);
    auto* reverse = reinterpret_cast<int32_t*>(base + fft->mBitReverseOffset);
    const float pi = 3.14159265358979f;
    for (int32_t k = 0; k < fft->mTwiddleCount; ++k) {
        const float angle = float(k) * pi / float(fft->mSize);
        cosTable[k] = std::cos(angle);
        sinTable[k] = std::sin(angle);
    }
    for (int32_t j = 0; j < fft->mSize; ++j) {
        int32_t r = 0;
        for (int32_t bit = 0; bit < fft->mLog2Size; ++bit)
            r |= ((j >> bit) & 1) << (fft->mLog2Size - 1 - bit);
        reverse[j] = r;
    }
    reverse[fft->mSize] = fft->mSize;
    reverse[fft->mSize + 1] = fft->mSize + 1;
}

void FFT_ForwardComplexUnoptimized(void* instance, float* data)
{
    const FftInstance& fft = *Record(instance);
    BitReversePermute(fft, data);
    Butterflies(fft, data, -1.0f, 1.0f);
}

void FFT_InverseComplexUnoptimized(void* instance, float* data)
{
    const FftInstance& fft = *Record(instance);
    BitReversePermute(fft, data);
    Butterflies(fft, data, 1.0f, 1.0f / float(fft.mSize));
}

namespace {

// Visits the bin pairs (k, M - k) for k = 0 to M/2 with the twiddle cos, sin(k pi / M); the
// combine step reads both bins before it writes either (they coincide for k = M/2).
template <class Combine>
void ForEachBinPair(const FftInstance& fft, float* data, Combine combine)
{
    const int32_t m = fft.mSize;
    const float* cosTable = fft.Cos();
    const float* sinTable = fft.Sin();
    for (int32_t k = 0; k <= m / 2; ++k)
        combine(data + 2 * k, data + 2 * (m - k), cosTable[k], sinTable[k]);
}

} // namespace

// The N real samples are transformed as M complex points z_n = x_2n + i x_2n+1; the even and odd
// halves are then separated and combined into bins 0 to M. Bin 0 of the complex result is copied
// to position M so that the pair (k, M - k) reads it for k = 0.
void FFT_ForwardReal(void* instance, float* data)
{
    const FftInstance& fft = *Record(instance);
    FFT_ForwardComplexUnoptimized(instance, data);
    data[2 * fft.mSize] = data[0];
    data[2 * fft.mSize + 1] = data[1];
    ForEachBinPair(fft, data, [](float* lo, float* hi, float c, float s) {
        const float zr = lo[0], zi = lo[1], wr = hi[0], wi = hi[1];
        const float a = zi + wi;
        const float b = zr - wr;
        lo[0] = 0.5f * (zr + wr + c * a - s * b);
        lo[1] = 0.5f * (zi - wi - c * b - s * a);
        hi[0] = 0.5f * (zr + wr - c * a + s * b);
        hi[1] = 0.5f * (wi - zi - c * b - s * a);
    });
}

void FFT_InverseReal(void* instance, float* data)
{
    ForEachBinPair(*Record(instance), data, [](float* lo, float* hi, float c, float s) {
        const float xr = lo[0], xi = lo[1], yr = hi[0], yi = hi[1];
        const float a = xi + yi;
        const float b = xr - yr;
        const float e = xi - yi;
        const float d = xr + yr;
        lo[0] = d - s * b - c * a;
        lo[1] = e + c * b - s * a;
        hi[0] = d + s * b + c * a;
        hi[1] = c * b - e - s * a;
    });
    FFT_InverseComplexUnoptimized(instance, data);
}

} // namespace Vy::Audio::Core
