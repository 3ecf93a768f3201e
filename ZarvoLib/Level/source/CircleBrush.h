#pragma once
// Draws a filled disc with a border from a generated texture, centred on a screen position.
// Owns its texture.

#include "XnaDevice/GraphicsDevice.h"
#include "XnaDevice/SpriteBatch.h"
#include "XnaDevice/Texture2D.h"
#include "XnaFramework/Vector2.h"
#include "XnaGraphics/Color.h"

namespace ZarvoLib {
namespace PhysicsDrawingSystem {

class CircleBrush {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;
    using Color = Microsoft::Xna::Framework::Graphics::Color;

    // White fill, black border, radius 0, no texture.
    CircleBrush() = default;
    // radius in pixels; colour is the fill.
    CircleBrush(int radius, Color colour, Color borderColour)
        : mBorderColour(borderColour), mColour(colour), miRadius(radius)
    {
    }
    ~CircleBrush();
    CircleBrush(const CircleBrush&) = delete;
    CircleBrush& operator=(const CircleBrush&) = delete;

    // Makes the disc texture (border, inner and outer ramps one pixel each) and centres the
    // origin on it.
    void Load(Microsoft::Xna::Framework::Graphics::GraphicsDevice* device);
    // The disc centred at position (screen pixels), into the batch the caller has begun.
    void Draw(Microsoft::Xna::Framework::Graphics::SpriteBatch* batch, Vector2 position);

    Color mBorderColour = Color::getBlack();
    Color mColour = Color::getWhite();
    float mfLayerDepth = 0.0f;
    int miRadius = 0;
    Microsoft::Xna::Framework::Graphics::Texture2D* mpTexture = nullptr;
    Vector2 mOrigin;
};

} // namespace PhysicsDrawingSystem
} // namespace ZarvoLib
