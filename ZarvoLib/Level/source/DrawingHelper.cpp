/*
 * Computes the pixels of the debug line and disc in memory and uploads them as textures. The
 * Create methods take the pixels from LinePixels or CirclePixels and pass them to NewTexture. Both
 * halves get their dimensions from the same two size helpers, which is what keeps the pixel count
 * equal to width times height.
 */
#include "DrawingHelper.h"

#include <cmath>

#include "XnaDevice/DeviceTypes.h"
#include "XnaDevice/Texture2D.h"

namespace ZarvoLib {
namespace PhysicsDrawingSystem {

namespace Gfx = Microsoft::Xna::Framework::Graphics;

namespace {

int LineTextureHeight(int thickness)
{
    return thickness + 2;
}

// Leaves two clear pixels on each side of the disc: radius 3 gives a side of 10, with the disc
// across pixels 2 to 7.
int CircleTextureSide(int radius)
{
    return 2 * radius + 4;
}

Gfx::Texture2D* NewTexture(Gfx::GraphicsDevice* device, int width, int height,
                           const vystl::vector<Gfx::Color>& pixels)
{
    auto* texture =
        new Gfx::Texture2D(device, width, height, 1, Gfx::TextureUsage::None, Gfx::SurfaceFormat::Color);
    texture->SetData(pixels.data(), static_cast<int>(pixels.size()));
    return texture;
}

} // namespace

vystl::vector<Gfx::Color> DrawingHelper::LinePixels(int thickness)
{
    const int height = LineTextureHeight(thickness);
    // Starts all white, then clears the top and bottom rows. Thickness 1 gives 3 rows of 2 pixels:
    // indices 0, 1, 4 and 5 are cleared, 2 and 3 stay opaque.
    vystl::vector<Color> pixels(static_cast<size_t>(2 * height), Color::getWhite());
    for (int x = 0; x < 2; ++x) {
        pixels[static_cast<size_t>(x)] = Color::getTransparentWhite();
        pixels[static_cast<size_t>((height - 1) * 2 + x)] = Color::getTransparentWhite();
    }
    return pixels;
}

vystl::vector<Gfx::Color> DrawingHelper::CirclePixels(int radius, int border, int inner, int outer,
                                                      const Color& fill, const Color& borderColour)
{
    const int side = CircleTextureSide(radius);
    const float r = static_cast<float>(radius);
    const float b = static_cast<float>(border);
    const float i = static_cast<float>(inner);
    const float o = static_cast<float>(outer);
    // The midpoint between the first and last pixel, so the disc is symmetric: with radius 3 the
    // indices run 0 to 9 and the centre is 4.5.
    const float centre = static_cast<float>(2 * radius + 3) / 2.0f;
    vystl::vector<Color> pixels(static_cast<size_t>(side * side));
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const float dx = static_cast<float>(x) - centre;
            const float dy = static_cast<float>(y) - centre;
            const float d = std::sqrt(dx * dx + dy * dy);
            Color colour = fill;
            // The tests run from the outside in, so each branch relies on the ones before it. With
            // radius 10, border 2, inner 3 and outer 1, the outer ramp covers 9 to 10, the border
            // 7 to 9, the blend 4 to 7, and the fill the rest. The test of outer above zero also
            // keeps the ramp from dividing by zero.
            if (d > r) {
                colour = Color::getTransparentBlack();
            } else if (outer > 0 && d >= r - o) {
                // Fades the border in from the edge.
                const int alpha = static_cast<int>(255.0f * (1.0f - (d - (r - o)) / o));
                colour = Color(borderColour.R, borderColour.G, borderColour.B, alpha);
            } else if (d > r - (o + b)) {
                colour = borderColour;
            } else if (d >= r - i - (o + b)) {
                // Blends the border into the fill.
                const float t = (d - (r - i - (o + b))) / (i + 1.0f);
                // Works in float because the difference is negative when the border channel is
                // darker than the fill.
                auto blend = [t](unsigned char from, unsigned char to) {
                    return static_cast<int>(static_cast<float>(from) +
                                            (static_cast<float>(to) - static_cast<float>(from)) * t);
                };
                colour = Color(blend(fill.R, borderColour.R), blend(fill.G, borderColour.G),
                               blend(fill.B, borderColour.B), 255);
            }
            pixels[static_cast<size_t>(y * side + x)] = colour;
        }
    }
    return pixels;
}

Gfx::Texture2D* DrawingHelper::CreateLineTexture(GraphicsDevice* device, int thickness)
{
    return NewTexture(device, 2, LineTextureHeight(thickness), LinePixels(thickness));
}

Gfx::Texture2D* DrawingHelper::CreateCircleTexture(GraphicsDevice* device, int radius, int border, int inner,
                                                   int outer, const Color* fill, const Color* borderColour)
{
    const int side = CircleTextureSide(radius);
    // Both colours are dereferenced here, so neither pointer may be null.
    return NewTexture(device, side, side, CirclePixels(radius, border, inner, outer, *fill, *borderColour));
}

} // namespace PhysicsDrawingSystem
} // namespace ZarvoLib
