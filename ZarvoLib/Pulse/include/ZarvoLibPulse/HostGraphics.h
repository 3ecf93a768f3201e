#pragma once
// What the game draws with, as the view holds it: the graphics device, the one-pixel white texture,
// the textured effect with its position-colour-texture vertex declaration, the untextured effect
// with its vertex declaration, the sprite batch, and the view's drawing of a texture or a texture
// sheet's cell into that batch. The texture sheets, the 3D sprites, the ground and the effects,
// which sit below the view, read them here; the view gives where it keeps them once, when the
// program starts (SetGraphics, through PulseUpCalls), so each read sees what the view holds then.
// Without them every one is null and a texture or a cell draws nothing. Main thread only.

#include "XnaGraphics/SpriteEffects.h"

namespace Microsoft::Xna::Framework {
struct Vector2;
} // namespace Microsoft::Xna::Framework

namespace Microsoft::Xna::Framework::Graphics {
class BasicEffect;
struct Color;
class GraphicsDevice;
struct Rectangle;
class SpriteBatch;
class Texture2D;
class VertexDeclaration;
} // namespace Microsoft::Xna::Framework::Graphics

namespace ZarvoLib {

class CGtTexture;

class HostGraphics {
public:
    using GraphicsDevice = Microsoft::Xna::Framework::Graphics::GraphicsDevice;
    using Texture2D = Microsoft::Xna::Framework::Graphics::Texture2D;
    using BasicEffect = Microsoft::Xna::Framework::Graphics::BasicEffect;
    using VertexDeclaration = Microsoft::Xna::Framework::Graphics::VertexDeclaration;
    using SpriteBatch = Microsoft::Xna::Framework::Graphics::SpriteBatch;
    using Vector2 = Microsoft::Xna::Framework::Vector2;
    using Color = Microsoft::Xna::Framework::Graphics::Color;
    using Rectangle = Microsoft::Xna::Framework::Graphics::Rectangle;
    using SpriteEffects = Microsoft::Xna::Framework::Graphics::SpriteEffects::ESpriteEffects;
    // A texture (DrawTexture) or a cell of a texture sheet (DrawCell) into the sprite batch, which
    // the caller has begun (View::DrawSprite).
    using DrawTexture = void (*)(Texture2D* texture, Vector2* position, Rectangle* source, Color* colour,
                                 float rotation, Vector2* origin, Vector2* size, SpriteEffects effects,
                                 float depth, bool applyGlobalScale);
    using DrawCell = void (*)(CGtTexture* texture, Vector2* position, Rectangle* source, Color* colour,
                              float rotation, Vector2* origin, Vector2* size, SpriteEffects effects,
                              float depth, bool applyGlobalScale);

    // Where the view keeps each.
    struct Graphics {
        GraphicsDevice* const* mppDevice;
        Texture2D* const* mppDot;
        BasicEffect* const* mppTexturedEffect;
        VertexDeclaration* const* mppTexturedColouredVertexDeclaration;
        BasicEffect* const* mppNormalEffect;
        VertexDeclaration* const* mppNormalVertexDeclaration;
        SpriteBatch* const* mppSpriteBatch;
        DrawCell mpDrawSprite;
        DrawTexture mpDrawTexture;
    };

    // The places every reader below the view reads from now on; returns the ones they replace.
    static Graphics SetGraphics(const Graphics& graphics)
    {
        const Graphics replaced = mGraphics;
        mGraphics = graphics;
        return replaced;
    }

    static GraphicsDevice* getDevice() { return Read(mGraphics.mppDevice); }
    static Texture2D* getDot() { return Read(mGraphics.mppDot); }
    static BasicEffect* getTexturedEffect() { return Read(mGraphics.mppTexturedEffect); }
    static VertexDeclaration* getTexturedColouredVertexDeclaration()
    {
        return Read(mGraphics.mppTexturedColouredVertexDeclaration);
    }
    static BasicEffect* getNormalEffect() { return Read(mGraphics.mppNormalEffect); }
    static VertexDeclaration* getNormalVertexDeclaration()
    {
        return Read(mGraphics.mppNormalVertexDeclaration);
    }
    static SpriteBatch* getSpriteBatch() { return Read(mGraphics.mppSpriteBatch); }
    static void DrawSprite(Texture2D* texture, Vector2* position, Rectangle* source, Color* colour,
                           float rotation, Vector2* origin, Vector2* size, SpriteEffects effects, float depth,
                           bool applyGlobalScale)
    {
        if (mGraphics.mpDrawTexture != nullptr)
            mGraphics.mpDrawTexture(texture, position, source, colour, rotation, origin, size, effects, depth,
                                    applyGlobalScale);
    }
    static void DrawSprite(CGtTexture* texture, Vector2* position, Rectangle* source, Color* colour,
                           float rotation, Vector2* origin, Vector2* size, SpriteEffects effects, float depth,
                           bool applyGlobalScale)
    {
        if (mGraphics.mpDrawSprite != nullptr)
            mGraphics.mpDrawSprite(texture, position, source, colour, rotation, origin, size, effects, depth,
                                   applyGlobalScale);
    }

private:
    static inline Graphics mGraphics{};

    template <class T>
    static T* Read(T* const* place)
    {
        return place != nullptr ? *place : nullptr;
    }
};

} // namespace ZarvoLib
