/*
 * Compresses an RGBA image to PVRTC at 4 bits a pixel. Each 4 x 4 block stores two colours and a
 * 2-bit modulation per pixel, and a pixel's colours are blended from the four blocks around it, so
 * blocks cannot be solved alone. Run therefore alternates: Encode picks modulations for fixed
 * colours, then Refit adjusts colours for fixed modulations. The two meet in maColours and
 * maFractions.
 */
#include "DataBuilder/PvrtcEncoder.h"

#include <algorithm>
#include <cmath>

#include "Vdl/PvrtcDecoder.h"

namespace DataBuilder {
namespace {

namespace Pvrtc = Quenlaris::Vdl::Pvrtc;

// Kept as floats so that a refit is not rounded until it is packed. The limits start inverted, so
// a block's first pixel sets both.
struct BlockColours {
    float lo[4] = {255, 255, 255, 255}; // r, g, b, a
    float hi[4] = {0, 0, 0, 0};
};

// Scales 0 to 255 to the nearest step of the given bits: 128 in 5 bits is 128 * 31 / 255 = 15.56,
// stored as 16.
int Quantise(float value, int bits)
{
    const int top = (1 << bits) - 1;
    return std::clamp(static_cast<int>(std::lround(value * top / 255.0f)), 0, top);
}

// Colour A in the low half (opaque RGB 5:5:4 or ARGB 3:4:4:3), colour B in the high half
// (opaque RGB 5:5:5 or ARGB 3:4:4:4); modulation mode bit 0 left clear.
uint32_t PackColours(const BlockColours& c)
{
    // The choice rests on the lowest alpha alone: from 250 up, both colours give up their alpha
    // for more colour bits, and 0x8000 marks them opaque.
    const bool opaque = c.lo[3] >= 250.0f;
    uint32_t a, b;
    if (opaque) {
        a = 0x8000u | Quantise(c.lo[0], 5) << 10 | Quantise(c.lo[1], 5) << 5 | Quantise(c.lo[2], 4) << 1;
        b = 0x8000u | Quantise(c.hi[0], 5) << 10 | Quantise(c.hi[1], 5) << 5 | Quantise(c.hi[2], 5);
    } else {
        a = Quantise(c.lo[3], 3) << 12 | Quantise(c.lo[0], 4) << 8 | Quantise(c.lo[1], 4) << 4 |
            Quantise(c.lo[2], 3) << 1;
        b = Quantise(c.hi[3], 3) << 12 | Quantise(c.hi[0], 4) << 8 | Quantise(c.hi[1], 4) << 4 |
            Quantise(c.hi[2], 4);
    }
    return a | b << 16;
}

void PutWord(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v), p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16), p[3] = static_cast<uint8_t>(v >> 24);
}

int Distance(const Pvrtc::Colour& c, const uint8_t* p)
{
    const int dr = c.r - p[0], dg = c.g - p[1], db = c.b - p[2], da = c.a - p[3];
    return dr * dr + dg * dg + db * db + da * da;
}

// The fraction of colour B for each modulation value (standard mode).
constexpr float kFraction[4] = {0.0f, 3.0f / 8, 5.0f / 8, 1.0f};

class Encoder {
public:
    Encoder(const uint8_t* rgba, int width, int height)
        : mpRgba(rgba), miWidth(width), miHeight(height), miBlocksWide(width / 4), miBlocksHigh(height / 4),
          maColours(static_cast<size_t>(miBlocksWide) * miBlocksHigh),
          maFractions(static_cast<size_t>(width) * height, 0.0f)
    {
    }

    std::vector<uint8_t> Run()
    {
        // Start from each block's own minimum and maximum.
        for (int y = 0; y < miHeight; ++y)
            for (int x = 0; x < miWidth; ++x) {
                BlockColours& c = At(x / 4, y / 4);
                for (int k = 0; k < 4; ++k) {
                    c.lo[k] = std::min(c.lo[k], float(Pixel(x, y)[k]));
                    c.hi[k] = std::max(c.hi[k], float(Pixel(x, y)[k]));
                }
            }
        std::vector<uint8_t> data(Pvrtc::GetDataSize(miWidth, miHeight), 0);
        // Encode also fills maFractions, which Refit reads, so it must run before the first round.
        double bestError = Encode(data);
        std::vector<uint8_t> best = data;
        // Refit the block colours to the chosen modulation by least squares over every pixel a
        // block reaches, one block at a time; keep the best encoding.
        for (int round = 0; round < 6; ++round) {
            for (int by = 0; by < miBlocksHigh; ++by)
                for (int bx = 0; bx < miBlocksWide; ++bx)
                    Refit(bx, by);
            // A round can come out worse, since the colours are quantised only after the fit. Its
            // data is then dropped, but the next round still goes on from its colours.
            const double error = Encode(data);
            if (error < bestError)
                bestError = error, best = data;
        }
        return best;
    }

private:
    BlockColours& At(int bx, int by)
    {
        // Blocks wrap round the image's edges. The count is added because % keeps the sign: -1 of
        // 8 blocks becomes 7.
        bx = (bx % miBlocksWide + miBlocksWide) % miBlocksWide;
        by = (by % miBlocksHigh + miBlocksHigh) % miBlocksHigh;
        return maColours[static_cast<size_t>(by) * miBlocksWide + bx];
    }
    const uint8_t* Pixel(int x, int y) const { return mpRgba + (static_cast<size_t>(y) * miWidth + x) * 4; }

    // Quantises the colours into the data, chooses the modulation, returns the squared error.
    double Encode(std::vector<uint8_t>& data)
    {
        // Every colour word must be in place before the modulation loop, because a pixel's
        // endpoints come from neighbouring blocks too, including ones later in the loop.
        for (int by = 0; by < miBlocksHigh; ++by)
            for (int bx = 0; bx < miBlocksWide; ++bx)
                PutWord(data.data() + 8 * Pvrtc::GetBlockIndex(bx, by, miBlocksWide, miBlocksHigh) + 4,
                        PackColours(At(bx, by)));
        double error = 0;
        for (int by = 0; by < miBlocksHigh; ++by) {
            for (int bx = 0; bx < miBlocksWide; ++bx) {
                uint32_t modulation = 0;
                for (int py = 0; py < 4; ++py) {
                    for (int px = 0; px < 4; ++px) {
                        const int x = bx * 4 + px, y = by * 4 + py;
                        Pvrtc::Colour a, b;
                        Pvrtc::GetEndpoints(data.data(), miWidth, miHeight, x, y, &a, &b);
                        unsigned chosen = 0;
                        // -1 means nothing chosen yet; on a tie the lower modulation value stays.
                        int chosenDistance = -1;
                        for (unsigned v = 0; v < 4; ++v) {
                            const int d = Distance(Pvrtc::Modulate(a, b, v, false), Pixel(x, y));
                            if (chosenDistance < 0 || d < chosenDistance)
                                chosen = v, chosenDistance = d;
                        }
                        // Two bits a pixel, row by row from the low end: px 1, py 2 lands at bit
                        // 18.
                        modulation |= chosen << (2 * (px + 4 * py));
                        maFractions[static_cast<size_t>(y) * miWidth + x] = kFraction[chosen];
                        error += chosenDistance;
                    }
                }
                PutWord(data.data() + 8 * Pvrtc::GetBlockIndex(bx, by, miBlocksWide, miBlocksHigh),
                        modulation);
            }
        }
        return error;
    }

    // The unquantised prediction of one channel at a pixel, from the four blocks around it.
    float Predict(int x, int y, int k)
    {
        // A block's colours sit at its pixel 2, so x = 0 lies between blocks -1 and 0 with wx = 2.
        // The four weights sum to 16.
        const int bx = (x - 2) >> 2, by = (y - 2) >> 2, wx = (x - 2) & 3, wy = (y - 2) & 3;
        const float f = maFractions[static_cast<size_t>(y) * miWidth + x];
        const int weights[4] = {(4 - wx) * (4 - wy), wx * (4 - wy), (4 - wx) * wy, wx * wy};
        const BlockColours* blocks[4] = {&At(bx, by), &At(bx + 1, by), &At(bx, by + 1), &At(bx + 1, by + 1)};
        float sum = 0;
        for (int i = 0; i < 4; ++i)
            sum += weights[i] * ((1 - f) * blocks[i]->lo[k] + f * blocks[i]->hi[k]);
        return sum / 16.0f;
    }

    void Refit(int bx, int by)
    {
        BlockColours& c = At(bx, by);
        double uu = 0, uv = 0, vv = 0, ur[4] = {}, vr[4] = {};
        // The 8 x 8 pixels whose colours this block reaches, with its weight in each.
        for (int oy = 0; oy < 8; ++oy) {
            for (int ox = 0; ox < 8; ++ox) {
                // A tent that peaks at the block's centre and matches the weights in Predict: ox
                // 3, oy 4 gives 3 * 4 / 16 = 0.75.
                const float w = (ox < 4 ? ox : 8 - ox) * (oy < 4 ? oy : 8 - oy) / 16.0f;
                if (w == 0)
                    continue;
                const int x = ((bx * 4 - 2 + ox) % miWidth + miWidth) % miWidth;
                const int y = ((by * 4 - 2 + oy) % miHeight + miHeight) % miHeight;
                const float f = maFractions[static_cast<size_t>(y) * miWidth + x];
                const double u = w * (1 - f), v = w * f;
                uu += u * u, uv += u * v, vv += v * v;
                for (int k = 0; k < 4; ++k) {
                    // What this pixel still needs from this block.
                    const double own = u * c.lo[k] + v * c.hi[k];
                    // Taking the full prediction away and adding this block's share back leaves
                    // what its two colours must explain, with the neighbours at their latest
                    // values.
                    const double r = Pixel(x, y)[k] - Predict(x, y, k) + own;
                    ur[k] += u * r, vr[k] += v * r;
                }
            }
        }
        // Solves the 2 x 2 normal equations. When the pixels all chose the same fraction, the
        // determinant is about 0, the two colours cannot be told apart, and the block keeps what
        // it had.
        const double det = uu * vv - uv * uv;
        if (std::fabs(det) < 1e-9)
            return;
        for (int k = 0; k < 4; ++k) {
            c.lo[k] = static_cast<float>(std::clamp((ur[k] * vv - vr[k] * uv) / det, 0.0, 255.0));
            c.hi[k] = static_cast<float>(std::clamp((vr[k] * uu - ur[k] * uv) / det, 0.0, 255.0));
        }
    }

    // Borrowed, not copied: four bytes a pixel, row by row, which must stay alive until Run
    // returns.
    const uint8_t* mpRgba;
    int miWidth, miHeight, miBlocksWide, miBlocksHigh;
    std::vector<BlockColours> maColours;
    // The share of colour B at each pixel, from the latest Encode and not from the best one.
    std::vector<float> maFractions;
};

} // namespace

bool EncodePvrtc4bpp(const uint8_t* rgba, int width, int height, std::vector<uint8_t>* data)
{
    // Refused before anything is written, so the caller's data is untouched on false.
    if (Pvrtc::GetDataSize(width, height) == 0 || !rgba || !data)
        return false;
    *data = Encoder(rgba, width, height).Run();
    return true;
}

} // namespace DataBuilder
