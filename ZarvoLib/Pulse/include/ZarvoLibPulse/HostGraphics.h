#pragma once
// What the game draws with, as the view holds it: the graphics device, the one-pixel white
// texture, and the textured effect with its position-colour-texture vertex declaration. The
// texture sheets and the 3D sprites, which sit below the view, read them here; the view gives
// where it keeps them once, when the program starts (SetGraphics), so each read sees what the view
// holds then. Without them every one is null. Main thread only.

namespace Microsoft::Xna::Framework::Graphics {
class BasicEffect;
class GraphicsDevice;
class Texture2D;
class VertexDeclaration;
} // namespace Microsoft::Xna::Framework::Graphics

namespace ZarvoLib {

class HostGraphics {
public:
    using GraphicsDevice = Microsoft::Xna::Framework::Graphics::GraphicsDevice;
    using Texture2D = Microsoft::Xna::Framework::Graphics::Texture2D;
    using BasicEffect = Microsoft::Xna::Framework::Graphics::BasicEffect;
    using VertexDeclaration = Microsoft::Xna::Framework::Graphics::VertexDeclaration;

    // Where the view keeps each.
    struct Graphics {
        GraphicsDevice* const* mppDevice;
        Texture2D* const* mppDot;
        BasicEffect* const* mppTexturedEffect;
        VertexDeclaration* const* mppTexturedColouredVertexDeclaration;
    };

    // The places every reader below the view reads from now on.
    static void SetGraphics(const Graphics& graphics) { mGraphics = graphics; }

    static GraphicsDevice* getDevice() { return Read(mGraphics.mppDevice); }
    static Texture2D* getDot() { return Read(mGraphics.mppDot); }
    static BasicEffect* getTexturedEffect() { return Read(mGraphics.mppTexturedEffect); }
    static VertexDeclaration* getTexturedColouredVertexDeclaration()
    {
        return Read(mGraphics.mppTexturedColouredVertexDeclaration);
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
