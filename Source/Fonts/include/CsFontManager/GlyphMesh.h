#pragma once
// The quads of a laid-out line's glyphs, written straight into the platform sprite renderer's
// vertex buffer (CSGraphics::gpGraphics), which draws them with the frame's sprites.
//
// The caller writes the parameters of the next build into the fields, then calls Build and Draw.
// Each glyph takes its place in the glyph cache (rendering it into a page first when the cache
// does not have it); its box in line coordinates is scaled, turned by the angle and moved to the
// position:
//   corner (cx, cy) -> (x + scaleX (cos cx - sin cy), y + scaleY (cos cy + sin cx))
// (an angle of at most 1.1920929e-7 radians draws unturned), and with the global-scale flag each
// corner then goes through the ApplyGlobalScaleToPoint hook. A glyph takes four vertices
// (left-top, right-top, left-bottom, right-bottom); a shadow adds a copy moved by the shadow
// offset, an outline four copies moved by (+x, +y), (-x, +y), (-x, -y), (+x, -y) of its offset.
// The vertices lie as: every glyph's shadow, then each of the four outline blocks, then the
// glyphs, so glyphs cover their outline and shadow. Quads are drawn with their own page's
// texture: each run of glyphs on one page is one batch of the renderer.
//
// A glyph with no place in the cache and no bitmap ends the build: the glyphs before it are drawn.
// A glyph whose bitmap finds no room in the cache, or whose page has no texture, is left out.

#include <cstdint>

#include "QxMalloc/ICoreAllocator.h"
#include "VySTL/vector.h"

namespace Vy {
namespace Text {

struct LineLayout;
class GlyphCache;
class TextureInfo;

class GlyphMesh {
public:
    GlyphMesh() = default;
    virtual ~GlyphMesh() = default;
    GlyphMesh(const GlyphMesh&) = delete;
    GlyphMesh& operator=(const GlyphMesh&) = delete;

    virtual bool Init(Vy::Allocator::ICoreAllocator* allocator, GlyphCache* glyphCache);
    // Nothing to reserve: the vertices go to the sprite renderer's buffer. True.
    virtual bool Reserve(unsigned count);
    virtual void Draw() = 0;

    // Every glyph of the line layout.
    void Build(bool applyGlobalScale);
    // count glyphs from first (clipped to the layout).
    void BuildPart(bool applyGlobalScale, unsigned first, unsigned count);

    // The vertices one glyph takes with the current shadow and outline flags.
    unsigned GetVerticesPerGlyph() const;

    Vy::Allocator::ICoreAllocator* mpCoreAllocator = nullptr;
    GlyphCache* mpGlyphCache = nullptr;
    // The page of the last glyph placed.
    TextureInfo* mpCurrentTexture = nullptr;
    const LineLayout* mpLineLayout = nullptr;
    // A page update the build opened is still to be closed.
    bool mbUpdating = false;
    float mfX = 0.0f;
    float mfY = 0.0f;
    float mfScaleX = 1.0f;
    float mfScaleY = 1.0f;
    float mfAngle = 0.0f; // radians
    float mfR = 1.0f, mfG = 1.0f, mfB = 1.0f, mfA = 1.0f; // 0 to 1
    bool mbOutline = false;
    float mfOutlineX = 0.0f, mfOutlineY = 0.0f;
    float mfOutlineR = 0.0f, mfOutlineG = 0.0f, mfOutlineB = 0.0f, mfOutlineA = 0.0f;
    bool mbShadow = false;
    float mfShadowX = 0.0f, mfShadowY = 0.0f;
    float mfShadowR = 0.0f, mfShadowG = 0.0f, mfShadowB = 0.0f, mfShadowA = 0.0f;

private:
    // A glyph to draw: its four corners (left-top, right-top, left-bottom, right-bottom) and
    // texture coordinates, and its page's texture.
    struct PlacedGlyph {
        float mX[4];
        float mY[4];
        float mfU0, mfV0, mfU1, mfV1;
        int miTextureId;
    };

    // Finds (or makes) each glyph's place in the cache; fills mPlaced.
    void PlaceGlyphs(bool applyGlobalScale, unsigned first, unsigned end);
    // Closes the page updates the build opened.
    void EndUpdates();

    vystl::vector<PlacedGlyph> mPlaced; // kept for its capacity
    vystl::vector<TextureInfo*> mUpdatedPages; // pages the build opened
};

// The OpenGL ES mesh: Draw has nothing to do, the sprite renderer draws the quads at the end of
// the frame.
class GlyphMesh_OpenGL_ES : public GlyphMesh {
public:
    void Draw() override { }
};

} // namespace Text
} // namespace Vy
