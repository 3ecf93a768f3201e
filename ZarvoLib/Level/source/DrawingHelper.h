#pragma once
// The textures of the debug drawing brushes, generated in code: a line texture stretched along
// its width and a bordered disc. The pixels are made apart from the texture so they can be
// checked without a graphics context; the Create operations upload them into a new texture.

#include "VySTL/vector.h"
#include "XnaDevice/GraphicsDevice.h"
#include "XnaDevice/Texture2D.h"
#include "XnaGraphics/Color.h"

namespace ZarvoLib {
namespace PhysicsDrawingSystem {

class DrawingHelper {
public:
    using Color = Microsoft::Xna::Framework::Graphics::Color;
    using GraphicsDevice = Microsoft::Xna::Framework::Graphics::GraphicsDevice;
    using Texture2D = Microsoft::Xna::Framework::Graphics::Texture2D;

    // 2 pixels wide, thickness + 2 high, rows from the top: transparent white, thickness rows of
    // opaque white, transparent white (the clear rows soften the edges when stretched).
    static vystl::vector<Color> LinePixels(int thickness);
    // (2 radius + 4) pixels square, rows from the top: transparent outside the radius, an outer
    // ramp of width outer fading the border colour in, the border, an inner ramp of width inner
    // blending border into fill, then the fill.
    static vystl::vector<Color> CirclePixels(int radius, int border, int inner, int outer, const Color& fill,
                                             const Color& borderColour);

    // New textures holding those pixels; the caller owns them.
    static Texture2D* CreateLineTexture(GraphicsDevice* device, int thickness);
    static Texture2D* CreateCircleTexture(GraphicsDevice* device, int radius, int border, int inner,
                                          int outer, const Color* fill, const Color* borderColour);
};

} // namespace PhysicsDrawingSystem
} // namespace ZarvoLib
