#pragma once
// The glyph cache's texture pages on OpenGL ES, through the 3D back end's texture registry.
//
// A page named by an image file (a bitmap font's sheet) is registered from data root + the
// hardware-specific name, and keeps its own copy of the image's pixels as 0xAARRGGBB words in
// the page's image memory: the registry keeps the pixels of the last texture load only, valid
// until the next one. An image whose size differs from the sheet's, or that cannot be
// read, makes no page. A page that no file names (glyphs rendered at run time) gets a blank
// registry texture and zeroed pixel memory of its size, also in 0xAARRGGBB words.
//
// Glyphs rendered at run time (outline fonts) are packed into pages the cache makes itself: when
// no page has room for a glyph, a new page of the default size is added, up to the cache's texture
// limit. Only these pages count against the limit, since a font's sheets are never packed into.
// Nothing is evicted: a full cache stays full until a page is cleared (ClearTexture), which packs
// that page afresh from its top left.
//
// While a page is updated (BeginUpdate to EndUpdate) its pixels are writable and the cache's
// recursive lock stays held; EndUpdate uploads the whole page as RGBA bytes with linear
// minification. Destroying a page frees its record and gives its registry reference back.

#include <cstdint>

#include "VySTL/vector.h"
#include "VyText/GlyphCache.h"

namespace CS {

class GlyphCache_OPENGL_ES : public Vy::Text::GlyphCache {
public:
    // What CreateTexture gives a page (its mpTexture).
    struct TextureRecord {
        uint8_t* mpPixels = nullptr; // the page's image memory; null when the page has none
        unsigned muTextureId = 0; // the registry's texture id (the GL texture name)
        unsigned muWidth = 0;
        unsigned muHeight = 0;
    };

    // A null allocator takes the text engine's.
    explicit GlyphCache_OPENGL_ES(Vy::Allocator::ICoreAllocator* allocator = nullptr);
    // Shuts the cache down while the platform operations still exist.
    ~GlyphCache_OPENGL_ES() override;

    void* CreateTexture(Vy::Text::TextureInfo* texture) override;
    bool DestroyTexture(Vy::Text::TextureInfo* texture) override;
    bool BeginUpdate(Vy::Text::TextureInfo* texture) override;
    bool EndUpdate(Vy::Text::TextureInfo* texture) override;
    bool IsUpdating(Vy::Text::TextureInfo* texture) const override;
    Vy::Text::TextureInfo* AllocateTextureArea(unsigned width, unsigned height, unsigned& x,
                                               unsigned& y) override;

    // The page's texture id, -1 when it has none.
    static int GetTextureId(const Vy::Text::TextureInfo* texture);

    // The number of pages glyphs are packed into.
    unsigned GetPackedPageCount() const;

private:
    bool CopySheetPixels(Vy::Text::TextureInfo* texture, unsigned textureId, bool firstLoad);

    unsigned muPageCount = 0; // names the pages no file names
    vystl::vector<uint8_t> mUpload; // RGBA bytes of the page being uploaded, kept for its capacity
};

} // namespace CS
