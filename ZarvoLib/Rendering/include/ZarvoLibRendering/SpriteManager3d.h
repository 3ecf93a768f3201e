#pragma once
// Flat, textured, coloured quads in world space, collected while a frame is built and drawn in
// two passes of the world render: on the ground (before the world's objects) and over them.
// Effects never draw their quads themselves: they append them to a batch, and each batch is drawn
// with one draw call. 26 groups of 5 batches (layers 0 to 4): a group's layers share its texture,
// capacity, pass and depth test; a layer only orders the drawing inside its group. The world
// screen owns the one instance; arrays are made per level (LoadLevel) and emptied at the start of
// every world update (Clear). Main thread only.
//
// Vertex colours are taken as premultiplied by their alpha: the batches draw with the source
// blend One and the destination blend InverseSourceAlpha.

#include <cstdint>

#include "XnaFramework/Vector2.h"
#include "XnaFramework/Vector3.h"
#include "XnaGraphics/Color.h"
#include "XnaGraphics/VertexTypes.h"
#include "Z4Gt2d/CGtTexture.h"

namespace ZarvoLib {

class SpriteManager3d {
public:
    using Color = Microsoft::Xna::Framework::Graphics::Color;
    using Vector2 = Microsoft::Xna::Framework::Vector2;
    using Vector3 = Microsoft::Xna::Framework::Vector3;
    using Vertex = Microsoft::Xna::Framework::Graphics::VertexPositionColorTexture;

    // The groups, by the image each draws (and who fills it).
    enum EBatch : int32_t {
        E_BATCH_SPLINE_ARROW = 0,
        E_BATCH_SHADOW_MONEYBAG = 1,
        E_BATCH_YOU = 2,
        E_BATCH_SPLINE_DASH = 3,
        E_BATCH_BLOB = 4,
        E_BATCH_GLINT = 5, // twinkles
        E_BATCH_SCORCH_MARK = 6, // scorch marks
        E_BATCH_CAR_SHADOW = 7, // vehicles' blob shadows
        E_BATCH_SMASHBREAKER_GLOW = 8, // the player's smashbreaker glow
        E_BATCH_DUST_RING = 9, // the monster's dust ring
        E_BATCH_PUDDLE = 10, // puddles
        E_BATCH_MAGNET_GLOW = 11, // the magnet feature
        E_BATCH_SPARK = 12, // sparks
        E_BATCH_DEATHRAY = 13, // the UFO super feature
        E_BATCH_ONE_RING = 14,
        E_BATCH_UFO_SCORCH = 15, // the UFO circle
        E_BATCH_INDICATOR = 16, // traffic indicators
        E_BATCH_FIRE = 17, // fire, which sets the texture of its layer-0 batch itself
        E_BATCH_MANHOLE = 18,
        E_BATCH_MANHOLE_COVER = 19,
        E_BATCH_MANHOLE_COVER_SPRAY = 20,
        E_BATCH_MANHOLE_COVER_OVER = 21,
        E_BATCH_MANHOLE_COVER_SPRAY_OVER = 22,
        E_BATCH_MANHOLE_SPRAY = 23,
        E_BATCH_MANHOLE_WAVE = 24,
        E_BATCH_SPRAY = 25, // spray particles
        E_NUM_BATCHES = 26,
    };

    // The pass a batch draws in.
    enum EWhenToDraw : int32_t {
        E_ON_GROUND = 0,
        E_OVER_OBJECTS = 1,
    };

    static constexpr int KI_NUM_LAYERS = 5;

    class Batch {
    public:
        // All zero: no arrays, no texture, depth test off.
        Batch() = default;

        // Appends one quad with explicit corners, each vertex the colour as premultiplied floats:
        // a at (low U, high V), b at the low corner, c at the high corner, d at (high U, low V);
        // triangles a b c and c b d. A quad beyond the capacity is dropped.
        void AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector2 lowUV, Vector2 highUV, Color colour);
        // A quad spanned by right and down around its centre, over the texture's cell as it is at
        // the call (b, toward -right and -down, takes the cell's low corner). Without a texture the
        // quad takes the whole of nothing: (0, 0) to (0, 0).
        void AddQuad(Vector3 centre, Vector3 right, Vector3 down, Color colour);

        Vertex* mpVertices = nullptr; // capacity x 4
        uint16_t* mpIndices = nullptr; // capacity x 6
        int miQuadCount = 0;
        int miCapacity = 0;
        int miVertexCount = 0;
        int miIndexCount = 0;
        CGtTexture* mpTexture = nullptr;
        EWhenToDraw meWhenToDraw = E_ON_GROUND;
        bool mbDepthTest = false;
    };

    SpriteManager3d() = default;
    ~SpriteManager3d();
    SpriteManager3d(const SpriteManager3d&) = delete;
    SpriteManager3d& operator=(const SpriteManager3d&) = delete;

    // Builds every batch: its image's cell from the image table (none for the fire group), its
    // arrays for the group's capacity, empty.
    void LoadLevel();
    // Frees every batch's arrays; texture, capacity and flags stay. No quad may be added until the
    // next LoadLevel (one that is, is dropped).
    void UnloadLevel();
    // Empties every batch.
    void Clear();

    // A quad spanned by right and down (metres, world space) around centre, on the group's layer 0.
    void AddSprite(EBatch batch, Vector3 centre, Vector3 right, Vector3 down, Color colour);
    // A quad facing the world camera: size.X along its Right, size.Y along its Down, both turned
    // by angle (radians) about its Forward, on the given layer (0 to 4; a quad for any other
    // layer or group is dropped).
    void AddCameraSprite(EBatch batch, int layer, Vector3 position, Vector2 size, float angle, Color colour);
    void AddCameraSprite(EBatch batch, Vector3 position, Vector2 size, float angle, Color colour);

    // Draws every non-empty batch of the pass that has a texture, group by group and layer by
    // layer, with the view's textured effect from the world camera (x mirrored), depth writes off
    // and the depth test off for the batches that ask for it.
    void Draw(EWhenToDraw when);
    void DrawOnGround() { Draw(E_ON_GROUND); }
    void DrawOverObjects() { Draw(E_OVER_OBJECTS); }

    // A group's layer: maBatches[group x 5 + layer].
    Batch& GetBatch(EBatch batch, int layer) { return maBatches[batch * KI_NUM_LAYERS + layer]; }

    Batch maBatches[E_NUM_BATCHES * KI_NUM_LAYERS];
};

} // namespace ZarvoLib
