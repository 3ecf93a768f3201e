#pragma once
// Draws lines of a given thickness and colour by stretching a small texture along the line and
// turning it about the line's start. Owns its texture.

#include "XnaDevice/GraphicsDevice.h"
#include "XnaDevice/SpriteBatch.h"
#include "XnaDevice/Texture2D.h"
#include "XnaFramework/Vector2.h"
#include "XnaGraphics/Color.h"

namespace ZarvoLib {
namespace PhysicsDrawingSystem {

class LineBrush {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;
    using Color = Microsoft::Xna::Framework::Graphics::Color;

    // Black, thickness 0, no texture.
    LineBrush() = default;
    // thickness in pixels.
    LineBrush(int thickness, Color colour) : mColour(colour), miThickness(thickness) { }
    ~LineBrush();
    LineBrush(const LineBrush&) = delete;
    LineBrush& operator=(const LineBrush&) = delete;

    void setColor(Color colour) { mColour = colour; }
    Color getColor() const { return mColour; }

    // Makes the line texture; the origin centres it across the thickness.
    void Load(Microsoft::Xna::Framework::Graphics::GraphicsDevice* device);
    // A line between two screen positions, in pixels, into the batch (which the caller has
    // begun). A line of no length has no direction and draws nothing.
    void Draw(Microsoft::Xna::Framework::Graphics::SpriteBatch* batch, Vector2 start, Vector2 end);

    Color mColour = Color::getBlack();
    // End minus start of the last line drawn.
    Vector2 mDifference;
    float mfLayerDepth = 0.0f;
    Microsoft::Xna::Framework::Graphics::Texture2D* mpTexture = nullptr;
    // Unit direction of the last line.
    Vector2 mDirection;
    // Rotation origin, in texture pixels.
    Vector2 mOrigin;
    // Radians.
    float mfRotation = 0.0f;
    // (length / texture width, 1) of the last line.
    Vector2 mScale;
    // Radians, of the last line.
    float mfAngle = 0.0f;
    int miThickness = 0;
    Vector2 mReferenceAxis{1.0f, 0.0f};
};

} // namespace PhysicsDrawingSystem
} // namespace ZarvoLib
