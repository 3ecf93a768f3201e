/*
 * Paints the start-up still and writes it as a square PVR texture with its size file. The card is
 * drawn at the layout's proportions, then squeezed onto the square, so circles look round again
 * once the screen stretches the texture back over the layout. BuildStartUpStill paints, adds the
 * text and resamples; an empty result is its sign of failure, which WriteStartUpStill relies on.
 */
#include "DataBuilder/StartUpStill.h"

#include <algorithm>
#include <cmath>

#include "DataBuilder/ImageCanvas.h"
#include "DataBuilder/ImageText.h"
#include "DataBuilder/PvrWriter.h"
#include "DataBuilder/TextureSizeWriter.h"

namespace DataBuilder {

namespace {

// The layout space the screen stretches the still over.
constexpr int K_LAYOUT_WIDTH = 1150;
constexpr int K_LAYOUT_HEIGHT = 768;
constexpr float KF_STILL_PI = 3.14159265f;

// Positions and radii are in layout pixels with y growing downwards, and later fills lie over
// earlier ones, so the background has to come first.
void PaintCard(ImageCanvas& c)
{
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    const float cx = w * 0.5f, cy = h * 0.42f;
    c.Fill(Box(0, 0, w, h), VerticalGradient(Bytes(24, 30, 52), Bytes(6, 8, 16), 0, h), 0.0f);
    // A warm glow behind the emblem.
    c.Fill(Circle(cx, cy, 330.0f),
           RadialGradient(Bytes(255, 150, 40, 0.35f), Bytes(255, 120, 30, 0.0f), cx, cy, 330.0f), 0.0f);
    // The emblem: a ring, a star pointing up, and a thin inner ring.
    c.Fill(Ring(cx, cy, 150.0f, 14.0f),
           VerticalGradient(Bytes(255, 200, 90), Bytes(225, 110, 30), cy - 160.0f, cy + 160.0f), 1.0f);
    c.Fill(Ring(cx, cy, 118.0f, 3.0f), Bytes(255, 220, 160, 0.7f), 1.0f);
    // A quarter turn back from the x axis puts the first point straight up.
    c.Fill(Star(cx, cy, 5, 100.0f, 42.0f, -KF_STILL_PI * 0.5f),
           VerticalGradient(Bytes(255, 245, 215), Bytes(250, 185, 70), cy - 100.0f, cy + 80.0f), 1.0f);
    // A rule under the emblem, fading to both sides.
    c.Each([&](float x, float y) {
        // The strength falls from 1 at the centre to 0 at 300 pixels on either side; beyond that
        // it is negative, hence the max below. At 150 pixels the alpha is 0.5 * 0.8 = 0.4.
        const float across = 1.0f - std::abs(x - cx) / 300.0f;
        const bool onRule = std::abs(y - (cy + 205.0f)) < 1.5f;
        return WithAlpha(Bytes(255, 190, 90), onRule ? std::max(0.0f, across) * 0.8f : 0.0f);
    });
}

// The layout-space card resampled (bilinear, premultiplied) onto the square texture.
std::vector<uint8_t> Resample(const ImageCanvas& card)
{
    ImageCanvas out(K_START_UP_STILL_SIZE, K_START_UP_STILL_SIZE);
    const float sx = static_cast<float>(card.Width()) / K_START_UP_STILL_SIZE;
    const float sy = static_cast<float>(card.Height()) / K_START_UP_STILL_SIZE;
    for (int y = 0; y < K_START_UP_STILL_SIZE; ++y)
        for (int x = 0; x < K_START_UP_STILL_SIZE; ++x) {
            // Maps pixel centre to pixel centre: at a scale of 2, texel 0 samples at 0.5, midway
            // between card pixels 0 and 1. The clamp keeps edge samples on the card.
            const float fx =
                std::clamp((static_cast<float>(x) + 0.5f) * sx - 0.5f, 0.0f, card.Width() - 1.0f);
            const float fy =
                std::clamp((static_cast<float>(y) + 0.5f) * sy - 0.5f, 0.0f, card.Height() - 1.0f);
            const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
            // In the last column or row the second neighbour would lie outside the card, so the
            // edge pixel is used twice.
            const int x1 = std::min(x0 + 1, card.Width() - 1), y1 = std::min(y0 + 1, card.Height() - 1);
            const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
            float p[4];
            for (int i = 0; i < 4; ++i) {
                const float top = card.Pixel(x0, y0)[i] * (1 - tx) + card.Pixel(x1, y0)[i] * tx;
                const float bottom = card.Pixel(x0, y1)[i] * (1 - tx) + card.Pixel(x1, y1)[i] * tx;
                p[i] = top * (1 - ty) + bottom * ty;
            }
            const float a = p[3];
            // The blend is premultiplied, so dividing by alpha recovers the plain colour: 0.4 at
            // alpha 0.5 is 0.8. Zero alpha has no colour to recover and must not be divided by.
            const Rgba colour = a > 0.0f ? Rgba{p[0] / a, p[1] / a, p[2] / a, 1.0f} : Rgba{0, 0, 0, 1.0f};
            out.Cover(x, y, WithAlpha(colour, a), 1.0f);
        }
    return out.ToRgba8(false);
}

} // namespace

std::vector<uint8_t> BuildStartUpStill(std::string* error)
{
    ImageCanvas card(K_LAYOUT_WIDTH, K_LAYOUT_HEIGHT);
    PaintCard(card);
    const float w = static_cast<float>(K_LAYOUT_WIDTH);
    // The box is 660 wide around the centre, x 245 to 905, and starts below the rule, which lies
    // near y 528.
    if (!DrawTextInBox(card, "QUENLARIS GAMES", w * 0.5f - 330.0f, 560.0f, w * 0.5f + 330.0f, 640.0f,
                       Bytes(245, 240, 230), 72.0f, error))
        return {};
    return Resample(card);
}

bool WriteStartUpStill(const std::filesystem::path& dataRoot, std::string* error)
{
    const std::vector<uint8_t> pixels = BuildStartUpStill(error);
    if (pixels.empty())
        return false;
    const std::filesystem::path texture = dataRoot / (std::string(K_START_UP_STILL_PATH) + ".PVR");
    // The size file is written only if the texture was.
    return WritePvr(texture, pixels.data(), K_START_UP_STILL_SIZE, K_START_UP_STILL_SIZE, error) &&
           WriteTextureSize(texture, K_START_UP_STILL_SIZE, K_START_UP_STILL_SIZE, error);
}

} // namespace DataBuilder
