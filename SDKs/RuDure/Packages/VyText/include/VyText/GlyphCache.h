#pragma once
// The glyph cache: rendered glyph images kept in a few square textures (an atlas), and for every
// glyph placed there the texture and rectangle (texture coordinates) that hold it. On a miss a
// renderer renders the glyph through its font and hands the image to AddGlyphTexture, which
// finds room, converts the pixels into the texture's format and records the place. Bitmap fonts
// register their ready-made sheets and record their glyphs' places directly.
//
// Creating, destroying and uploading the graphics texture belong to a platform subclass
// (CreateTexture, DestroyTexture, BeginUpdate, EndUpdate); the bookkeeping, the packing and the
// pixel conversion are done here. Every call the cache makes to its own operations is virtual.
//
// Packing: a texture the cache fills has fixed columns side by side from x = 0 (widths from the
// column options, filled top to bottom), then a free region filled with shelves left to right,
// top to bottom. Every area starts on a multiple of 4 in both directions, so areas in DXT3
// textures start on block edges. Nothing is freed inside a texture; ClearTexture empties it.
//
// Locking: the lookups with offsets, AddGlyphTexture with offsets, AddTextureInfo, ClearTexture,
// ClearTextureImage, AllocateTextureArea and both WriteTextureArea hold the cache's recursive lock;
// Init, Shutdown, the options, SetGlyphTextureInfo, RemoveTextureInfo and GetTextureInfo(Count) do
// not (their caller keeps other threads out). ClearTextureImage, AllocateTextureArea and both
// WriteTextureArea, mostly called under the lock by the others, take it only when the calling
// thread does not hold it already. A subclass may hold the lock from BeginUpdate to EndUpdate.

#include <atomic>
#include <cstdint>

#include "QxMalloc/ICoreAllocator.h"
#include "VySTL/vector.h"
#include "VyText/RecordTable.h"
#include "VyText/TextureInfo.h"
#include "VyThread/Futex.h"

namespace Vy {
namespace Text {

class Font;

// A glyph's rectangle in texture coordinates (0 to 1), top-left then bottom-right.
struct GlyphTextureInfo {
    TextureInfo* mpTextureInfo = nullptr;
    float mfU0 = 0.0f;
    float mfV0 = 0.0f;
    float mfU1 = 0.0f;
    float mfV1 = 0.0f;
};

// Glyph cache option ids (GetOption/SetOption).
enum GlyphCacheOption : int {
    K_GLYPH_CACHE_OPTION_TEXTURE_SIZE = 0, // side of textures added with size 0; default 512
    K_GLYPH_CACHE_OPTION_TEXTURE_FORMAT = 1, // format of textures added with format 0; default 3
    K_GLYPH_CACHE_OPTION_AUTO_ADD_TEXTURE = 2, // add a texture when all are full; default off
    K_GLYPH_CACHE_OPTION_3 = 3, // kept and reported only
    K_GLYPH_CACHE_OPTION_SPACING = 4, // pixels left after each area before rounding; default 1
    K_GLYPH_CACHE_OPTION_MAX_TEXTURE_COUNT = 5, // get only; set by the first Init; default 4
    K_GLYPH_CACHE_OPTION_COLUMN_COUNT = 99, // columns of new textures, at most 32; default 8
    K_GLYPH_CACHE_OPTION_COLUMN_WIDTH_0 = 100, // 100 to 131: width of column id - 100, at most 255
};

class GlyphCache {
public:
    // The map key: the font, the glyph and its sub-pixel offsets in 1/64 pixel (offset x 64,
    // truncated toward zero). Glyphs stored without offsets use offsets 1.0, 1.0 (64, 64).
    struct GlyphInfo {
        const Font* mpFont = nullptr;
        uint16_t mnGlyphId = 0;
        uint16_t mnX = 0;
        uint16_t mnY = 0;

        bool operator==(const GlyphInfo& other) const
        {
            return mpFont == other.mpFont && mnGlyphId == other.mnGlyphId && mnX == other.mnX &&
                   mnY == other.mnY;
        }
    };
    // ((glyph id x mnX x mnY) >> 8, arithmetic) + (font pointer << 16), in 32-bit arithmetic.
    struct GlyphInfoHash {
        size_t operator()(const GlyphInfo& key) const;
    };

    static constexpr unsigned K_DEFAULT_TEXTURE_SIZE = 512;
    static constexpr unsigned K_DEFAULT_MAX_TEXTURE_COUNT = 4;
    static constexpr unsigned K_DEFAULT_COLUMN_COUNT = 8;

    // A null allocator takes gpCoreAllocator.
    explicit GlyphCache(Vy::Allocator::ICoreAllocator* allocator = nullptr);
    // Still initialised: the glyph records and the textures are released. DestroyTexture cannot
    // be reached from here (the subclass is gone), so a subclass shuts the cache down in its own
    // destructor when it has platform textures to destroy.
    virtual ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    virtual void SetAllocator(Vy::Allocator::ICoreAllocator* allocator);
    // Counts the call; the first fixes the texture limit and adds initialTextureCount textures.
    // Returns the new init count.
    virtual int Init(unsigned maxTextureCount, unsigned initialTextureCount);
    // Counts down; the call that reaches 0 drops every glyph record and destroys and releases
    // every texture. Returns the remaining count.
    virtual int Shutdown();
    // Unknown ids give 0 or are ignored.
    virtual int GetOption(int option) const;
    virtual void SetOption(int option, int value);

    // Lookups: true and a copy of the record, or false with the output untouched. Without offsets
    // the key's offsets are 1.0, 1.0.
    virtual bool GetGlyphTextureInfo(const Font* font, uint16_t glyphId, GlyphTextureInfo& info) const;
    virtual bool GetGlyphTextureInfo(const Font* font, uint16_t glyphId, float x, float y,
                                     GlyphTextureInfo& info) const;
    // Inserts or overwrites a record; true.
    virtual bool SetGlyphTextureInfo(const Font* font, uint16_t glyphId, const GlyphTextureInfo& info);
    virtual bool SetGlyphTextureInfo(const Font* font, uint16_t glyphId, float x, float y,
                                     const GlyphTextureInfo& info);
    // Erases every record of the font.
    virtual void RemoveTextureInfo(const Font* font);
    // Finds room, writes the image (source format 1, 8, 32 or 33; srcStride bytes a row) and
    // records the glyph. A success leaves the texture updating: the caller ends the update with
    // EndUpdate before drawing. False when there is no room, BeginUpdate fails or nothing can be
    // written; an area already allocated then stays allocated and empty.
    virtual bool AddGlyphTexture(const Font* font, uint16_t glyphId, const void* src, unsigned width,
                                 unsigned height, unsigned srcStride, unsigned srcFormat,
                                 GlyphTextureInfo& info);
    virtual bool AddGlyphTexture(const Font* font, uint16_t glyphId, float x, float y, const void* src,
                                 unsigned width, unsigned height, unsigned srcStride, unsigned srcFormat,
                                 GlyphTextureInfo& info);

    // Platform: the graphics texture for the description (mnSize, mnFormat, and mpFilePath when
    // set); its object, or null on failure.
    virtual void* CreateTexture(TextureInfo* texture) = 0;
    virtual bool DestroyTexture(TextureInfo* texture) = 0;

    virtual TextureInfo* GetTextureInfo(unsigned index);
    virtual unsigned GetTextureInfoCount() const;
    // Adds a texture (a new one of the defaults when null): null when it is already full of
    // textures (unless ignoreLimit) or CreateTexture fails. Adding the same texture again returns
    // it. Unless initialized, the texture is set up for packing and cleared.
    virtual TextureInfo* AddTextureInfo(TextureInfo* texture, bool initialized, bool ignoreLimit);
    // Clears the image, forgets the glyphs in the texture and packs it from the top left again.
    virtual bool ClearTexture(TextureInfo* texture);
    // Fills size x size pixels (stride bytes a row; a row of blocks for DXT3) with the format's
    // empty value: transparent white blocks for DXT3, zeros for 8, 32 and 33.
    virtual bool ClearTextureImage(void* data, unsigned size, unsigned stride, unsigned format);
    // Room for width x height pixels in the first texture that has it (adding a texture when
    // option 2 allows); that texture with the area's top left, or null.
    virtual TextureInfo* AllocateTextureArea(unsigned width, unsigned height, unsigned& x, unsigned& y);

    // Platform: make the pixel memory writable (set mpData and mnStride) and return true, or false.
    virtual bool BeginUpdate(TextureInfo* texture) = 0;
    virtual bool IsUpdating(TextureInfo* texture) const;
    // Platform: hand the written pixels to the graphics texture and clear mpData; true when it did.
    virtual bool EndUpdate(TextureInfo* texture) = 0;

    // Into an updating texture: false (nothing written) when its mpData is null.
    virtual bool WriteTextureArea(TextureInfo* texture, unsigned x, unsigned y, const void* src,
                                  unsigned width, unsigned height, unsigned srcStride, unsigned srcFormat);
    // Converts the source rectangle and writes it at (x, y) of the destination. Coverage becomes
    // alpha over white. Pairs with no conversion (32-bit into 8-bit, 33 into 32, any source into
    // an unknown format) write nothing. For DXT3, x is a multiple of 4.
    virtual bool WriteTextureArea(void* dst, unsigned x, unsigned y, unsigned dstStride, unsigned dstFormat,
                                  const void* src, unsigned width, unsigned height, unsigned srcStride,
                                  unsigned srcFormat);
    // No serialised form: 0, and true without effect.
    virtual unsigned GetGlyphTextureData(void* data, unsigned size, bool flag);
    virtual bool SetGlyphTextureData(const void* data, unsigned size);

    // The packing step in one texture; runs under the caller's lock.
    virtual bool TryAllocateTextureArea(unsigned width, unsigned height, TextureInfo& texture, unsigned& x,
                                        unsigned& y);
    // BeginUpdate, clear the image when updating, EndUpdate when BeginUpdate succeeded.
    virtual bool ClearTextureInternal(TextureInfo* texture);

    Vy::Allocator::ICoreAllocator* GetAllocator() const { return mpCoreAllocator; }
    size_t GetGlyphCount() const { return mGlyphRecords.size(); }

protected:
    // Drops the glyph records and releases the textures, destroying them first when asked.
    void ReleaseAll(bool destroyTextures);

    Vy::Allocator::ICoreAllocator* mpCoreAllocator;

    // The record of the key, found or inserted (value-initialised) in one look-up.
    GlyphTextureInfo& RecordFor(const GlyphInfo& key);

    // The glyph records. A texture cleared and filled again allocates none: the cleared records'
    // slots serve the glyphs added after it.
    RecordTable<GlyphInfo, GlyphTextureInfo, GlyphInfoHash> mGlyphRecords;
    vystl::vector<TextureInfo*> mTextureInfoArray;
    uint32_t mnMaxTextureCount = K_DEFAULT_MAX_TEXTURE_COUNT;
    uint32_t mnDefaultTextureSize = K_DEFAULT_TEXTURE_SIZE;
    uint32_t mnDefaultTextureFormat = K_TEXTURE_FORMAT_DXT3;
    uint32_t mnColumnCount = K_DEFAULT_COLUMN_COUNT;
    uint32_t mColumnWidths[K_MAX_TEXTURE_COLUMNS] = {4, 8, 12, 12, 16, 16, 20, 20};
    bool mbAutoAddTexture = false;
    bool mbOption3 = false;
    uint32_t mnGlyphSpacing = 1;
    uint8_t mnAllocationDepth = 0;
    mutable Vy::Thread::Futex mFutex;
    std::atomic<int32_t> mnInitCount{0};
};

} // namespace Text
} // namespace Vy
