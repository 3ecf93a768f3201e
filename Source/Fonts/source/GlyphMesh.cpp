/*
 * Turns a laid-out line of text into textured quads in the sprite renderer's vertex buffer. Build
 * and BuildPart first have PlaceGlyphs find or render each glyph in the glyph cache and store its
 * corners in mPlaced. EndUpdates then uploads the pages that were changed. Last, the placed glyphs
 * are written once for each copy (shadow, outlines, the text itself) and grouped into batches by
 * texture. The line layout and the glyph cache must be set before a build, or it draws nothing.
 */
#include "CsFontManager/GlyphMesh.h"

#include <algorithm>
#include <cmath>

#include "CSGraphics/CSGraphics.h"
#include "CsFontManager/GlyphCache_OPENGL_ES.h"
#include "VyText/Font.h"
#include "VyText/GlyphCache.h"
#include "VyText/LineLayout.h"
#include "XnaHardware/HardwareInterface.h"

namespace Vy {
namespace Text {

namespace {

// Angles up to this size skip cos and sin, so the corners of unturned text come out exact.
constexpr float K_NO_ROTATION = 1.1920929e-7f;
constexpr unsigned K_QUAD = 4;
constexpr unsigned K_OUTLINE_COPIES = 4;
// The value the sprite renderer's batches take for glyph quads.
constexpr float K_PRE_MULTIPLY = 1.0f;

struct Colour {
    float r, g, b, a;
};

// Writes a glyph's quad moved by (dx, dy) in the colour.
void WriteQuad(CSGraphics::SpriteVertex* v, const float (&x)[4], const float (&y)[4], float u0, float v0,
               float u1, float v1, float dx, float dy, const Colour& c)
{
    // Corners run left-top, right-top, left-bottom, right-bottom, the same order as the x and y
    // arrays filled in PlaceGlyphs.
    const float u[4] = {u0, u1, u0, u1};
    const float t[4] = {v0, v0, v1, v1};
    for (unsigned i = 0; i < K_QUAD; ++i)
        v[i] = {x[i] + dx, y[i] + dy, 0.0f, u[i], t[i], c.r, c.g, c.b, c.a};
}

} // namespace

bool GlyphMesh::Init(Vy::Allocator::ICoreAllocator* allocator, GlyphCache* glyphCache)
{
    mpCoreAllocator = allocator;
    mpGlyphCache = glyphCache;
    return true;
}

bool GlyphMesh::Reserve(unsigned)
{
    return true;
}

unsigned GlyphMesh::GetVerticesPerGlyph() const
{
    // With shadow and outline on, this is 4 * (1 + 1 + 4) = 24. It has to agree with the blocks
    // that BuildPart writes.
    return K_QUAD * (1u + (mbShadow ? 1u : 0u) + (mbOutline ? K_OUTLINE_COPIES : 0u));
}

void GlyphMesh::Build(bool applyGlobalScale)
{
    BuildPart(applyGlobalScale, 0,
              mpLineLayout != nullptr ? static_cast<unsigned>(mpLineLayout->mGlyphIdArray.size()) : 0);
}

// A missing font or a glyph that cannot be rendered ends the text there, while a glyph that finds
// no page or no texture is merely left out. BuildPart has checked the pointers and limited end to
// both layout arrays.
void GlyphMesh::PlaceGlyphs(bool applyGlobalScale, unsigned first, unsigned end)
{
    const LineLayout& line = *mpLineLayout;
    float cosine = 1.0f, sine = 0.0f;
    if (std::fabs(mfAngle) > K_NO_ROTATION) {
        cosine = std::cos(mfAngle);
        sine = std::sin(mfAngle);
    }
    for (unsigned i = first; i < end; ++i) {
        Font* font = line.mGlyphLayoutInfoArray[i].mpFont;
        const uint16_t glyphId = line.mGlyphIdArray[i];
        if (font == nullptr)
            break;
        GlyphTextureInfo info;
        if (!mpGlyphCache->GetGlyphTextureInfo(font, glyphId, info)) {
            const Font::GlyphBitmap* bitmap = nullptr;
            if (!font->RenderGlyphBitmap(&bitmap, glyphId, 0, 0.0f, 0.0f))
                break;
            const bool added = mpGlyphCache->AddGlyphTexture(font, glyphId, bitmap->mpData, bitmap->mnWidth,
                                                             bitmap->mnHeight, bitmap->mnStride,
                                                             bitmap->mBitmapFormat, info);
            // The bitmap is handed back whether or not the cache took it, before the failure test
            // can skip ahead.
            font->DoneGlyphBitmap(bitmap);
            if (!added)
                continue;
            // The page stays open for the rest of the build and is uploaded once.
            if (mpGlyphCache->IsUpdating(info.mpTextureInfo) &&
                std::find(mUpdatedPages.begin(), mUpdatedPages.end(), info.mpTextureInfo) ==
                    mUpdatedPages.end()) {
                mUpdatedPages.push_back(info.mpTextureInfo);
                mbUpdating = true;
            }
        }
        mpCurrentTexture = info.mpTextureInfo;
        // A page whose texture could not be made gives -1 here.
        const int textureId = CS::GlyphCache_OPENGL_ES::GetTextureId(info.mpTextureInfo);
        if (textureId < 0)
            continue;

        const GlyphLayoutInfo& box = line.mGlyphLayoutInfoArray[i];
        const float cx[4] = {box.mfX1, box.mfX2, box.mfX1, box.mfX2};
        const float cy[4] = {box.mfY1, box.mfY1, box.mfY2, box.mfY2};
        PlacedGlyph placed;
        for (unsigned k = 0; k < K_QUAD; ++k) {
            // The corner is turned about the layout origin, then scaled, then moved. With a
            // quarter turn and scales 2 and 3, (10, 2) turns to (-2, 10) and scales to (-4, 30),
            // so uneven scales stretch along the screen's axes and not along the text.
            placed.mX[k] = mfX + mfScaleX * (cosine * cx[k] - sine * cy[k]);
            placed.mY[k] = mfY + mfScaleY * (cosine * cy[k] + sine * cx[k]);
            if (applyGlobalScale)
                Microsoft::Xna::Framework::HardwareInterface::ApplyGlobalScaleToPoint(placed.mX[k],
                                                                                      placed.mY[k]);
        }
        placed.mfU0 = info.mfU0;
        placed.mfV0 = info.mfV0;
        placed.mfU1 = info.mfU1;
        placed.mfV1 = info.mfV1;
        placed.miTextureId = textureId;
        mPlaced.push_back(placed);
    }
}

// Closes each page that PlaceGlyphs recorded, which also releases the cache lock held for it.
void GlyphMesh::EndUpdates()
{
    for (TextureInfo* page : mUpdatedPages)
        mpGlyphCache->EndUpdate(page);
    mUpdatedPages.clear();
    mbUpdating = false;
}

void GlyphMesh::BuildPart(bool applyGlobalScale, unsigned first, unsigned count)
{
    // Cleared before the checks, so a build that stops early leaves no glyphs of the previous text
    // behind.
    mPlaced.clear();
    if (mpLineLayout == nullptr || mpGlyphCache == nullptr || CSGraphics::gpGraphics == nullptr)
        return;
    const unsigned glyphs = static_cast<unsigned>(
        std::min(mpLineLayout->mGlyphIdArray.size(), mpLineLayout->mGlyphLayoutInfoArray.size()));
    if (first >= glyphs)
        return;
    // The count is limited before the addition, so a huge count cannot wrap. With 5 glyphs, first
    // 3 and count 10 give 3 + min(10, 2) = 5.
    const unsigned end = first + std::min(count, glyphs - first);
    mpCurrentTexture = mpGlyphCache->GetTextureInfo(0);
    PlaceGlyphs(applyGlobalScale, first, end);
    // This comes before the test for an empty result, because a page may be open even though no
    // glyph was placed, and returning then would keep the cache locked.
    EndUpdates();
    if (mPlaced.empty())
        return;

    // Only the vertices written are locked: the copies' blocks, then the glyphs.
    const size_t n = mPlaced.size();
    const size_t total = n * GetVerticesPerGlyph();
    uint16_t firstVertex = 0;
    CSGraphics::SpriteDrawBufferManager& buffer = CSGraphics::gpGraphics->GetBufferManager();
    CSGraphics::SpriteVertex* v =
        buffer.LockVertexBuffer(static_cast<uint16_t>(std::min<size_t>(total, UINT16_MAX)), &firstVertex);
    if (v == nullptr)
        return;

    struct Block {
        float dx, dy;
        Colour colour;
    };
    // Room for the largest case: one shadow, four outlines and the text. The order is the drawing
    // order, so the text comes last and lies on top.
    Block blocks[1 + 1 + K_OUTLINE_COPIES];
    unsigned blockCount = 0;
    if (mbShadow)
        blocks[blockCount++] = {mfShadowX, mfShadowY, {mfShadowR, mfShadowG, mfShadowB, mfShadowA}};
    if (mbOutline) {
        const Colour outline{mfOutlineR, mfOutlineG, mfOutlineB, mfOutlineA};
        blocks[blockCount++] = {mfOutlineX, mfOutlineY, outline};
        blocks[blockCount++] = {-mfOutlineX, mfOutlineY, outline};
        blocks[blockCount++] = {-mfOutlineX, -mfOutlineY, outline};
        blocks[blockCount++] = {mfOutlineX, -mfOutlineY, outline};
    }
    blocks[blockCount++] = {0.0f, 0.0f, {mfR, mfG, mfB, mfA}};

    for (unsigned b = 0; b < blockCount; ++b) {
        const Block& block = blocks[b];
        // With 3 glyphs, block 2 starts at vertex 2 * 3 * 4 = 24.
        const size_t blockStart = b * n * K_QUAD;
        for (size_t g = 0; g < n; ++g) {
            const PlacedGlyph& p = mPlaced[g];
            WriteQuad(v + blockStart + g * K_QUAD, p.mX, p.mY, p.mfU0, p.mfV0, p.mfU1, p.mfV1, block.dx,
                      block.dy, block.colour);
        }
        // One batch for each run of glyphs on one page.
        for (size_t run = 0; run < n;) {
            // Textures 7, 7, 9 give two batches: 8 vertices from offset 0 of the block, then 4
            // from offset 8. Only neighbours are joined, so the glyphs keep their order.
            size_t runEnd = run + 1;
            while (runEnd < n && mPlaced[runEnd].miTextureId == mPlaced[run].miTextureId)
                ++runEnd;
            buffer.GenerateIndices(mPlaced[run].miTextureId,
                                   static_cast<uint16_t>(firstVertex + blockStart + run * K_QUAD),
                                   static_cast<uint16_t>((runEnd - run) * K_QUAD), K_PRE_MULTIPLY);
            run = runEnd;
        }
    }
}

} // namespace Text
} // namespace Vy
