#include "VyAudioCore/convolution/Fft.h"

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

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

// Four interleaved complex values. The butterflies below are written once on these vectors; the
// entry points are compiled for AVX2 and for the baseline instruction set and the processor picks
// one at load time. Both do the same float operations in the same order (no fused multiply-add),
// so the bins do not depend on the machine.
using V8 = float __attribute__((vector_size(32)));

using V4 = float __attribute__((vector_size(16)));

#define ZARVO_FFT_SHUFFLE(v, ...) __builtin_shufflevector(v, v, __VA_ARGS__)
#define ZARVO_FFT_SHUFFLE2(v, w, ...) __builtin_shufflevector(v, w, __VA_ARGS__)

#define ZARVO_FFT_INLINE inline __attribute__((always_inline))

ZARVO_FFT_INLINE V8 Load(const float* p)
{
    V8 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

ZARVO_FFT_INLINE void Store(float* p, V8 v)
{
    std::memcpy(p, &v, sizeof v);
}

ZARVO_FFT_INLINE V8 SwapPairs(V8 a)
{
    return ZARVO_FFT_SHUFFLE(a, 1, 0, 3, 2, 5, 4, 7, 6);
}

// a times -i (forward) or +i (inverse): multiplying by -1 is exact.
template <bool Inverse>
ZARVO_FFT_INLINE V8 TimesMinusI(V8 a)
{
    constexpr float s = Inverse ? -1.0f : 1.0f;
    return SwapPairs(a) * V8{s, -s, s, -s, s, -s, s, -s};
}

// a times the twiddle w (forward) or its conjugate (inverse), given as its real parts doubled
// (re0, re0, re1, re1, ...) and its imaginary parts doubled with the sign of the product's real
// part folded in (-im0, im0, -im1, im1, ...).
template <bool Inverse>
ZARVO_FFT_INLINE V8 Twiddle(V8 a, const float* w)
{
    const V8 re = Load(w);
    const V8 im = Load(w + 8);
    return Inverse ? a * re - SwapPairs(a) * im : a * re + SwapPairs(a) * im;
}

// The first two radix-2 stages on each group of four points, which need no twiddles beyond -i;
// the inverse transform's 1/M is applied here.
template <bool Inverse>
ZARVO_FFT_INLINE void FirstRadix4Pass(float* data, int32_t m, float scale)
{
    const V8 sign1 = V8{1, 1, -1, -1, 1, 1, -1, -1};
    const V8 sign2 = V8{1, 1, 1, 1, -1, -1, -1, -1};
    const V8 scales = V8{scale, scale, scale, scale, scale, scale, scale, scale};
    for (int32_t g = 0; g < m; g += 4) {
        const V8 x = Load(data + 2 * g);
        // y = (x0 + x1, x0 - x1, x2 + x3, x2 - x3)
        const V8 y = ZARVO_FFT_SHUFFLE(x, 0, 1, 0, 1, 4, 5, 4, 5) +
                     ZARVO_FFT_SHUFFLE(x, 2, 3, 2, 3, 6, 7, 6, 7) * sign1;
        // z = (y0 + y2, y1 - i y3, y0 - y2, y1 + i y3)
        const V8 rotated = TimesMinusI<Inverse>(y);
        const V8 t = ZARVO_FFT_SHUFFLE2(y, rotated, 4, 5, 14, 15, 4, 5, 14, 15);
        const V8 z = ZARVO_FFT_SHUFFLE(y, 0, 1, 2, 3, 0, 1, 2, 3) + t * sign2;
        Store(data + 2 * g, Inverse ? z * scales : z);
    }
}

// One radix-2 stage over blocks of 8 points (half 4), twiddles W_8^j.
template <bool Inverse>
ZARVO_FFT_INLINE void Radix2Pass(float* data, int32_t m, const float* twiddles)
{
    for (int32_t g = 0; g < m; g += 8) {
        float* a = data + 2 * g;
        const V8 x0 = Load(a);
        const V8 t = Twiddle<Inverse>(Load(a + 8), twiddles);
        Store(a, x0 + t);
        Store(a + 8, x0 - t);
    }
}

// Two radix-2 stages (halves h and 2h) at once over blocks of 4h points. With v = W_4h^j, the
// points x0..x3 at j, j + h, j + 2h, j + 3h become
//   z0 = x0 + v^2 x1 + (v x2 + v^3 x3),   z2 = x0 + v^2 x1 - (v x2 + v^3 x3),
//   z1 = x0 - v^2 x1 - i (v x2 - v^3 x3), z3 = x0 - v^2 x1 + i (v x2 - v^3 x3).
// The table holds v, v^2, v^3 for each four j, 48 floats a step.
template <bool Inverse>
ZARVO_FFT_INLINE void Radix4Pass(float* data, int32_t m, int32_t h, const float* twiddles)
{
    for (int32_t g = 0; g < m; g += 4 * h) {
        const float* w = twiddles;
        for (int32_t j = 0; j < h; j += 4, w += 48) {
            float* p0 = data + 2 * (g + j);
            float* p1 = p0 + 2 * h;
            float* p2 = p1 + 2 * h;
            float* p3 = p2 + 2 * h;
            const V8 x0 = Load(p0);
            const V8 c1 = Twiddle<Inverse>(Load(p2), w);
            const V8 c2 = Twiddle<Inverse>(Load(p1), w + 16);
            const V8 c3 = Twiddle<Inverse>(Load(p3), w + 32);
            const V8 s02 = x0 + c2;
            const V8 d02 = x0 - c2;
            const V8 s13 = c1 + c3;
            const V8 d13 = TimesMinusI<Inverse>(c1 - c3);
            Store(p0, s02 + s13);
            Store(p2, s02 - s13);
            Store(p1, d02 + d13);
            Store(p3, d02 - d13);
        }
    }
}

// The twiddles of every pass for one complex size, built once per size and shared.
struct Plan {
    int32_t radix2Offset = -1; // the radix-2 pass's table, when the stage count after the first pass is odd
    int32_t firstRadix4Half = 4;
    std::vector<int32_t> radix4Offsets; // for halves firstRadix4Half, x4, ...
    std::vector<float> twiddles;
    // The columns 4b and 4 rev(b) of the tiles the first pass swaps, b <= rev(b) (M >= 16).
    std::vector<int32_t> tiles;
};

// Appends w_k = e^(-2 pi i k / span) for k = j to j + 3 in the Twiddle layout.
void AppendTwiddles(std::vector<float>& table, int32_t j, int64_t power, int64_t span)
{
    const double pi = 3.14159265358979323846;
    float re[4], im[4];
    for (int32_t k = 0; k < 4; ++k) {
        const double angle = -2.0 * pi * double(int64_t(j + k) * power % span) / double(span);
        re[k] = float(std::cos(angle));
        im[k] = float(std::sin(angle));
    }
    for (int32_t k = 0; k < 4; ++k) {
        table.push_back(re[k]);
        table.push_back(re[k]);
    }
    for (int32_t k = 0; k < 4; ++k) {
        table.push_back(-im[k]);
        table.push_back(im[k]);
    }
}

std::unique_ptr<Plan> MakePlan(int32_t log2Size)
{
    auto plan = std::make_unique<Plan>();
    const int32_t m = int32_t(1) << log2Size;
    int32_t h = 4;
    if ((log2Size - 2) % 2 == 1) {
        plan->radix2Offset = int32_t(plan->twiddles.size());
        AppendTwiddles(plan->twiddles, 0, 1, 8);
        h = 8;
    }
    const int32_t middleBits = log2Size - 4;
    for (int32_t b = 0; middleBits >= 0 && b < (int32_t(1) << middleBits); ++b) {
        int32_t r = 0;
        for (int32_t bit = 0; bit < middleBits; ++bit)
            r |= ((b >> bit) & 1) << (middleBits - 1 - bit);
        if (b <= r) {
            plan->tiles.push_back(4 * b);
            plan->tiles.push_back(4 * r);
        }
    }
    plan->firstRadix4Half = h;
    for (; h < m; h *= 4) {
        plan->radix4Offsets.push_back(int32_t(plan->twiddles.size()));
        for (int32_t j = 0; j < h; j += 4)
            for (int64_t power = 1; power <= 3; ++power)
                AppendTwiddles(plan->twiddles, j, power, 4 * int64_t(h));
    }
    return plan;
}

constexpr int K_MAX_LOG2 = 30;

const Plan& PlanFor(int32_t log2Size)
{
    static std::array<std::once_flag, K_MAX_LOG2 + 1> built;
    static std::array<std::unique_ptr<Plan>, K_MAX_LOG2 + 1> plans;
    std::call_once(built[size_t(log2Size)], [log2Size] { plans[size_t(log2Size)] = MakePlan(log2Size); });
    return *plans[size_t(log2Size)];
}

// 4 x 4 complex transpose: out[c] lane r = in[r] lane c.
ZARVO_FFT_INLINE void Transpose(const V8 (&in)[4], V8 (&out)[4])
{
    const V8 t0 = ZARVO_FFT_SHUFFLE2(in[0], in[1], 0, 1, 8, 9, 4, 5, 12, 13);
    const V8 t1 = ZARVO_FFT_SHUFFLE2(in[0], in[1], 2, 3, 10, 11, 6, 7, 14, 15);
    const V8 t2 = ZARVO_FFT_SHUFFLE2(in[2], in[3], 0, 1, 8, 9, 4, 5, 12, 13);
    const V8 t3 = ZARVO_FFT_SHUFFLE2(in[2], in[3], 2, 3, 10, 11, 6, 7, 14, 15);
    out[0] = ZARVO_FFT_SHUFFLE2(t0, t2, 0, 1, 2, 3, 8, 9, 10, 11);
    out[1] = ZARVO_FFT_SHUFFLE2(t1, t3, 0, 1, 2, 3, 8, 9, 10, 11);
    out[2] = ZARVO_FFT_SHUFFLE2(t0, t2, 4, 5, 6, 7, 12, 13, 14, 15);
    out[3] = ZARVO_FFT_SHUFFLE2(t1, t3, 4, 5, 6, 7, 12, 13, 14, 15);
}

// Bit reversal fused with the first two stages, for M of at least 16. Point a M/4 + 4 b + c (a and
// c of two bits) goes to rev(c) M/4 + 4 rev(b) + rev(a), so the tile of four rows a of four points
// at 4b lands, transposed, on the tile at 4 rev(b): each destination row is one group of four
// consecutive points, the four source rows in the order 0, 2, 1, 3. The group's butterflies are
// therefore lane by lane across the source rows, before the transpose. Tiles b and rev(b) are
// read before either is written.
template <bool Inverse>
ZARVO_FFT_INLINE void LoadTile(const float* data, int32_t quarter, int32_t column, float scale, V8 (&out)[4])
{
    const float* row = data + 2 * column;
    const V8 s0 = Load(row);
    const V8 s1 = Load(row + 2 * quarter);
    const V8 s2 = Load(row + 4 * quarter);
    const V8 s3 = Load(row + 6 * quarter);
    const V8 e = s0 + s2, d = s0 - s2;
    const V8 f = s1 + s3, g = TimesMinusI<Inverse>(s1 - s3);
    V8 z[4] = {e + f, d + g, e - f, d - g};
    if (Inverse) {
        const V8 scales = V8{scale, scale, scale, scale, scale, scale, scale, scale};
        for (V8& v : z)
            v *= scales;
    }
    Transpose(z, out);
}

ZARVO_FFT_INLINE void StoreTile(float* data, int32_t quarter, int32_t column, const V8 (&rows)[4])
{
    float* row = data + 2 * column;
    // lane c of the butterflies belongs to row rev(c)
    Store(row, rows[0]);
    Store(row + 2 * quarter, rows[2]);
    Store(row + 4 * quarter, rows[1]);
    Store(row + 6 * quarter, rows[3]);
}

template <bool Inverse>
ZARVO_FFT_INLINE void ReorderAndFirstPass(const Plan& plan, float* data, int32_t m, float scale)
{
    const int32_t quarter = m / 4;
    const int32_t* tile = plan.tiles.data();
    const int32_t* end = tile + plan.tiles.size();
    for (; tile != end; tile += 2) {
        V8 a[4], b[4];
        LoadTile<Inverse>(data, quarter, tile[0], scale, a);
        if (tile[0] == tile[1]) {
            StoreTile(data, quarter, tile[0], a);
        } else {
            LoadTile<Inverse>(data, quarter, tile[1], scale, b);
            StoreTile(data, quarter, tile[1], a);
            StoreTile(data, quarter, tile[0], b);
        }
    }
}

// M = 8: the plain permutation, then the first pass on the two groups.
template <bool Inverse>
ZARVO_FFT_INLINE void ReorderAndFirstPassOfEight(float* data, float scale)
{
    std::swap(data[2], data[8]);
    std::swap(data[3], data[9]);
    std::swap(data[6], data[12]);
    std::swap(data[7], data[13]);
    FirstRadix4Pass<Inverse>(data, 8, scale);
}

template <bool Inverse>
ZARVO_FFT_INLINE void Butterflies(const Plan& plan, float* data, int32_t m, float scale)
{
    if (m >= 16)
        ReorderAndFirstPass<Inverse>(plan, data, m, scale);
    else
        ReorderAndFirstPassOfEight<Inverse>(data, scale);
    if (plan.radix2Offset >= 0)
        Radix2Pass<Inverse>(data, m, plan.twiddles.data() + plan.radix2Offset);
    int32_t h = plan.firstRadix4Half;
    for (int32_t offset : plan.radix4Offsets) {
        Radix4Pass<Inverse>(data, m, h, plan.twiddles.data() + offset);
        h *= 4;
    }
}

// An AVX2 copy beside the base one, chosen when the program loads. The sanitizer builds keep the
// base copy only: the loader picks a copy before the sanitizers' runtime has started, and the
// ThreadSanitizer build's programs crashed there. Both copies give the same results.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ZARVO_FFT_CLONES
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define ZARVO_FFT_CLONES
#else
#define ZARVO_FFT_CLONES __attribute__((target_clones("avx2", "default")))
#endif
#else
#define ZARVO_FFT_CLONES __attribute__((target_clones("avx2", "default")))
#endif

ZARVO_FFT_CLONES void ForwardButterflies(const Plan& plan, float* data, int32_t m)
{
    Butterflies<false>(plan, data, m, 1.0f);
}

ZARVO_FFT_CLONES void InverseButterflies(const Plan& plan, float* data, int32_t m)
{
    Butterflies<true>(plan, data, m, 1.0f / float(m));
}

// The split between the complex transform of M points and the real spectrum of 2M samples, on the
// bin pairs (k, M - k) with w = e^(i k pi / M) from the record's quarter-wave tables. Forward,
// with Z bin k and H bin M - k of the complex result:
//   P = (Z + conj H) / 2, T = -i (Z - conj H) conj(w) / 2;
// inverse, with X bin k and Y bin M - k of the spectrum:
//   P = X + conj Y, T = i (X - conj Y) w;
// and then bin k = P + T, bin M - k = conj(P - T). Bin 0 of the forward input is copied to
// position M first so that the pair (0, M) reads it.
template <bool Inverse>
ZARVO_FFT_INLINE void SplitPair(float* lo, float* hi, float c, float s)
{
    const float zr = lo[0], zi = lo[1], hr = hi[0], hi_ = hi[1];
    const float half = Inverse ? 1.0f : 0.5f;
    const float pr = half * (zr + hr), pi = half * (zi - hi_);
    const float dr = half * (zr - hr), di = half * (zi + hi_);
    // q = -i (dr + i di) forward, +i (dr + i di) inverse
    const float qr = Inverse ? -di : di, qi = Inverse ? dr : -dr;
    const float tr = Inverse ? qr * c - qi * s : qr * c + qi * s;
    const float ti = Inverse ? qi * c + qr * s : qi * c - qr * s;
    lo[0] = pr + tr;
    lo[1] = pi + ti;
    hi[0] = pr - tr;
    hi[1] = ti - pi;
}

template <bool Inverse>
ZARVO_FFT_INLINE void SplitBins(const FftInstance& fft, float* data)
{
    const int32_t m = fft.mSize;
    const float* cosTable = fft.Cos();
    const float* sinTable = fft.Sin();
    const V8 half = Inverse ? V8{1, 1, 1, 1, 1, 1, 1, 1} : V8{0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
    const V8 conjugate = V8{1, -1, 1, -1, 1, -1, 1, -1};
    for (int32_t k = 0; k < m / 2; k += 4) {
        float* lo = data + 2 * k;
        float* hi = data + 2 * (m - k - 3);
        const V8 z = Load(lo);
        // bins M - k to M - k - 3, in the order of k, conjugated
        const V8 hv = Load(hi);
        const V8 h = ZARVO_FFT_SHUFFLE(hv, 6, 7, 4, 5, 2, 3, 0, 1) * conjugate;
        const V8 p = half * (z + h);
        const V8 d = half * (z - h);
        const V8 q = TimesMinusI<Inverse>(d);
        V4 cos4, sin4;
        std::memcpy(&cos4, cosTable + k, sizeof cos4);
        std::memcpy(&sin4, sinTable + k, sizeof sin4);
        const V8 c = ZARVO_FFT_SHUFFLE(cos4, 0, 0, 1, 1, 2, 2, 3, 3);
        const V8 s = ZARVO_FFT_SHUFFLE2(sin4, -sin4, 4, 0, 5, 1, 6, 2, 7, 3);
        // q conj(w) forward, q w inverse
        const V8 t = Inverse ? q * c + SwapPairs(q) * s : q * c - SwapPairs(q) * s;
        Store(lo, p + t);
        const V8 back = (p - t) * conjugate;
        Store(hi, ZARVO_FFT_SHUFFLE(back, 6, 7, 4, 5, 2, 3, 0, 1));
    }
    SplitPair<Inverse>(data + m, data + m, cosTable[m / 2], sinTable[m / 2]);
}

ZARVO_FFT_CLONES void SplitForward(const FftInstance& fft, float* data)
{
    SplitBins<false>(fft, data);
}

ZARVO_FFT_CLONES void SplitInverse(const FftInstance& fft, float* data)
{
    SplitBins<true>(fft, data);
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
    PlanFor(fft->mLog2Size);
}

void FFT_ForwardComplexUnoptimized(void* instance, float* data)
{
    const FftInstance& fft = *Record(instance);
    ForwardButterflies(PlanFor(fft.mLog2Size), data, fft.mSize);
}

void FFT_InverseComplexUnoptimized(void* instance, float* data)
{
    const FftInstance& fft = *Record(instance);
    InverseButterflies(PlanFor(fft.mLog2Size), data, fft.mSize);
}

// The N real samples are transformed as M complex points z_n = x_2n + i x_2n+1; the even and odd
// halves are then separated and combined into bins 0 to M.
void FFT_ForwardReal(void* instance, float* data)
{
    const FftInstance& fft = *Record(instance);
    FFT_ForwardComplexUnoptimized(instance, data);
    data[2 * fft.mSize] = data[0];
    data[2 * fft.mSize + 1] = data[1];
    SplitForward(fft, data);
}

void FFT_InverseReal(void* instance, float* data)
{
    const FftInstance& fft = *Record(instance);
    SplitInverse(fft, data);
    FFT_InverseComplexUnoptimized(instance, data);
}

} // namespace Vy::Audio::Core
