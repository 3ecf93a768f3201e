#pragma once
// The 2D toolkit's drawing: the one sprite batch that frames draw through, and the few primitives
// they use (sprites, sheet cells, the rounded background quad) plus the clip region. Static; set up
// once by the game's view (setGraphicsDevice), main thread only.

#include "XnaFramework/Vector2.h"
#include "XnaGraphics/Color.h"
#include "XnaGraphics/Rectangle.h"
#include "XnaGraphics/SpriteEffects.h"
#include "Z4Gt2d/XnaForward.h"

namespace ZarvoLib {

class CGtTexture;

class CGt2dRenderer {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;
    using Color = Microsoft::Xna::Framework::Graphics::Color;
    using Rectangle = Microsoft::Xna::Framework::Graphics::Rectangle;
    using GraphicsDevice = Microsoft::Xna::Framework::Graphics::GraphicsDevice;
    using SpriteBatch = Microsoft::Xna::Framework::Graphics::SpriteBatch;
    using Texture2D = Microsoft::Xna::Framework::Graphics::Texture2D;
    using SpriteEffects = Microsoft::Xna::Framework::Graphics::SpriteEffects::ESpriteEffects;

    // Layer settings. Their setters have no effect on drawing: blending is fixed by the platform's
    // sprite renderer.
    enum EGt2dRendererBlend { E_BLEND_0 = 0, E_BLEND_1 = 1, E_BLEND_2 = 2, E_BLEND_3 = 3 };
    enum EGt2dRendererFilter { E_FILTER_0 = 0, E_FILTER_1 = 1 };
    enum EGt2dRendererTexAddress { E_TEX_ADDRESS_0 = 0, E_TEX_ADDRESS_1 = 1 };

    // Stores the device, creates the sprite batch for it and a 4 x 4 opaque white texture for
    // filled rectangles.
    static void setGraphicsDevice(GraphicsDevice* device);
    // Deletes the sprite batch and the white texture (end of a run or of a test).
    static void Release();
    // (screen width / 1280, screen height / 720); only scales the rounded quads' corner radius.
    static void setGlobalScale(Vector2 scale) { mGlobalScale = scale; }
    static SpriteBatch* getSpriteBatch() { return mSpriteBatch; }
    // The sheet cell of one quarter-circle corner, top-left orientation. Without one, rounded
    // quads are plain unrotated rectangles.
    static void SetCornerTexture(CGtTexture* corner) { mCornerTexture = corner; }
    static CGtTexture* GetCornerTexture() { return mCornerTexture; }
    // The cell DrawImage draws.
    static void SetTexture(CGtTexture* texture) { mCurrentTexture = texture; }

    static void Begin();
    static void End();

    // The whole drawing area, scissor test off.
    static void ResetClipRegion();
    // The scissor rectangle from topLeft to bottomRight (virtual-screen points mapped to the
    // screen when applyGlobalScale), each value truncated toward zero; scissor test on.
    static void SetClipRegion(Vector2 topLeft, Vector2 bottomRight, bool applyGlobalScale);

    // A filled rectangle with rounded corners of radius (virtual pixels, times the global scale's
    // x) at position (its top-left corner before rotation), turned by rotation (radians, frame
    // sense) about position.
    static void DrawRoundedQuad(Vector2 position, Vector2 size, Color colour, float rotation, float radius,
                                bool applyGlobalScale);
    // texture's source rectangle (the whole texture when null) stretched over size pixels; pivot is
    // a fraction of the sprite; rotation in the sprite batch's sense.
    static void DrawSprite(Texture2D* texture, Vector2 position, const Rectangle* source, Color colour,
                           float rotation, Vector2 pivot, Vector2 size, SpriteEffects effects, float depth,
                           bool applyGlobalScale);
    // The current cell's sheet texture (source null: the whole sheet) at position, size pixels,
    // turned by rotation (frame sense). Nothing without a current cell.
    static void DrawImage(Vector2 position, Vector2 size, const Rectangle* source, Color colour,
                          float rotation, SpriteEffects effects, bool applyGlobalScale);

    static void SetBlendMode(EGt2dRendererBlend) { }
    static void SetTextureFilterMode(EGt2dRendererFilter) { }
    static void SetTextureAddressMode(EGt2dRendererTexAddress) { }

private:
    static Vector2 mGlobalScale;
    static SpriteBatch* mSpriteBatch;
    static CGtTexture* mCornerTexture;
    static CGtTexture* mCurrentTexture;
    static GraphicsDevice* mGraphicsDevice;
    static Texture2D* mWhiteTexture;
};

} // namespace ZarvoLib
