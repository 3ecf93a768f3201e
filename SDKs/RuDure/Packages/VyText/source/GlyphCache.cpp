/*
 * Remembers where rendered glyphs lie in shared textures, as records that map a font, glyph id and
 * x/y offset to a texture and its UV rectangle. AddGlyphTexture drives the main path: it reserves
 * an area, opens the texture for writing if needed, copies the pixels and stores the record that
 * GetGlyphTextureInfo later finds. Init and Shutdown are counted, and the textures added in
 * between are held by reference in mTextureInfoArray. Records point into those textures, so
 * clearing a texture also drops its records.
 */
#include "VyText/GlyphCache.h"

#include <algorithm>

#include "EngineObjects.h"
#include "VyText/TextEngine.h"

namespace Vy {
namespace Text {

namespace {

// The overloads without offsets use 1.0, which is 64 units. An offset of 0 would zero the product
// in GlyphInfoHash and leave a font's glyphs with one hash.
constexpr float K_NO_OFFSET = 1.0f;
constexpr int64_t K_KEY_OFFSET_LIMIT = 0xFFFF;

// offset x 64 truncated toward zero; values beyond the int32 range (and NaN) are held to it,
// which no 16-bit key equals. Within the range the conversion itself truncates.
int64_t OffsetUnits(float offset)
{
    const double units = static_cast<double>(offset) * 64.0;
    // Written as a negated comparison so that NaN, which compares false with everything, also
    // enters this branch.
    if (!(units > -2147483648.0)) {
        return INT32_MIN;
    }
    return units < 2147483647.0 ? static_cast<int64_t>(units) : INT32_MAX;
}

// The key as it is stored: the offsets keep their low 16 bits.
GlyphCache::GlyphInfo StoredKey(const Font* font, uint16_t glyphId, float x, float y)
{
    GlyphCache::GlyphInfo key;
    key.mpFont = font;
    key.mnGlyphId = glyphId;
    // A negative value wraps when made unsigned: -0.5 is -32 units and is stored as 65504.
    key.mnX = static_cast<uint16_t>(static_cast<uint64_t>(OffsetUnits(x)) & 0xFFFF);
    key.mnY = static_cast<uint16_t>(static_cast<uint64_t>(OffsetUnits(y)) & 0xFFFF);
    return key;
}

// The key of a lookup: offsets are compared whole with the stored 16-bit values, so one that
// does not fit 16 bits unsigned never finds its record.
bool LookupKey(const Font* font, uint16_t glyphId, float x, float y, GlyphCache::GlyphInfo& key)
{
    const int64_t unitsX = OffsetUnits(x);
    const int64_t unitsY = OffsetUnits(y);
    // The test is on truncated units: -0.01 becomes 0 and passes, 1023.99 becomes 65535 and
    // passes, 1024 becomes 65536 and fails.
    if (unitsX < 0 || unitsX > K_KEY_OFFSET_LIMIT || unitsY < 0 || unitsY > K_KEY_OFFSET_LIMIT) {
        return false;
    }
    key = StoredKey(font, glyphId, x, y);
    return true;
}

bool IsTruthy(int value)
{
    return value != 0;
}

} // namespace

size_t GlyphCache::GlyphInfoHash::operator()(const GlyphInfo& key) const
{
    // Unsigned arithmetic, so a large product wraps. Glyph 65 with both offsets at 64 units gives
    // 266240, which the shift below turns into 1040.
    const uint32_t product = static_cast<uint32_t>(key.mnGlyphId) * key.mnX * key.mnY;
    // The low 16 bits of the font's address move to the upper half, so equal glyph ids of
    // different fonts tend to hash apart.
    const uint32_t fontBits = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(key.mpFont)) << 16;
    // The arithmetic shift of the signed product, as the 32-bit target computes it.
    const uint32_t hash = static_cast<uint32_t>(static_cast<int32_t>(product) >> 8) + fontBits;
    return hash;
}

GlyphCache::GlyphCache(Vy::Allocator::ICoreAllocator* allocator)
    : mpCoreAllocator(allocator ? allocator : gpCoreAllocator)
{
}

// After balanced Init and Shutdown calls the count is 0 and nothing is left to do. Otherwise the
// references are dropped here, without the DestroyTexture calls that Shutdown makes.
GlyphCache::~GlyphCache()
{
    if (mnInitCount.load(std::memory_order_acquire) > 0) {
        mnInitCount.store(0, std::memory_order_release);
        ReleaseAll(false);
    }
}

void GlyphCache::SetAllocator(Vy::Allocator::ICoreAllocator* allocator)
{
    // Null is stored as it is, without the constructor's fallback to gpCoreAllocator. Textures
    // already made keep their own allocator in mpOwnerAllocator.
    mpCoreAllocator = allocator;
}

int GlyphCache::Init(unsigned maxTextureCount, unsigned initialTextureCount)
{
    const int32_t count = mnInitCount.fetch_add(1, std::memory_order_acq_rel) + 1;
    if (count == 1) {
        // The limit must be set before the loop, because AddTextureInfo checks it: Init(2, 5) on
        // an empty cache makes at most two textures. Later calls only raise the count, and their
        // arguments are ignored.
        mnMaxTextureCount = maxTextureCount;
        for (unsigned i = 0; i < initialTextureCount; ++i) {
            AddTextureInfo(nullptr, false, false);
        }
    }
    return count;
}

int GlyphCache::Shutdown()
{
    const int32_t count = mnInitCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
    // Other users remain, so the textures stay and the remaining count is returned.
    if (count > 0) {
        return count;
    }
    ReleaseAll(true);
    return 0;
}

void GlyphCache::ReleaseAll(bool destroyTextures)
{
    // Records go first because they point to the textures released below.
    mGlyphRecords.Release();
    for (TextureInfo* texture : mTextureInfoArray) {
        if (destroyTextures) {
            // Must precede Release, which gives up the reference taken in AddTextureInfo and may
            // end the object's life.
            DestroyTexture(texture);
        }
        texture->Release();
    }
    mTextureInfoArray.clear();
}

int GlyphCache::GetOption(int option) const
{
    switch (option) {
    case K_GLYPH_CACHE_OPTION_TEXTURE_SIZE:
        return static_cast<int>(mnDefaultTextureSize);
    case K_GLYPH_CACHE_OPTION_TEXTURE_FORMAT:
        return static_cast<int>(mnDefaultTextureFormat);
    case K_GLYPH_CACHE_OPTION_AUTO_ADD_TEXTURE:
        return mbAutoAddTexture;
    case K_GLYPH_CACHE_OPTION_3:
        return mbOption3;
    case K_GLYPH_CACHE_OPTION_SPACING:
        return static_cast<int>(mnGlyphSpacing);
    // Readable here, but SetOption has no case for it; the limit comes from Init.
    case K_GLYPH_CACHE_OPTION_MAX_TEXTURE_COUNT:
        return static_cast<int>(mnMaxTextureCount);
    case K_GLYPH_CACHE_OPTION_COLUMN_COUNT:
        return static_cast<int>(mnColumnCount);
    default:
        if (option >= K_GLYPH_CACHE_OPTION_COLUMN_WIDTH_0 &&
            option < K_GLYPH_CACHE_OPTION_COLUMN_WIDTH_0 + static_cast<int>(K_MAX_TEXTURE_COLUMNS)) {
            return static_cast<int>(mColumnWidths[option - K_GLYPH_CACHE_OPTION_COLUMN_WIDTH_0]);
        }
        return 0;
    }
}

// Size, format and column settings are read when a texture is added, so textures already set up
// keep their layout. Spacing is read at each allocation and applies at once.
void GlyphCache::SetOption(int option, int value)
{
    switch (option) {
    case K_GLYPH_CACHE_OPTION_TEXTURE_SIZE:
        mnDefaultTextureSize = static_cast<uint32_t>(value);
        break;
    case K_GLYPH_CACHE_OPTION_TEXTURE_FORMAT:
        mnDefaultTextureFormat = static_cast<uint32_t>(value);
        break;
    case K_GLYPH_CACHE_OPTION_AUTO_ADD_TEXTURE:
        mbAutoAddTexture = IsTruthy(value);
        break;
    case K_GLYPH_CACHE_OPTION_3:
        mbOption3 = IsTruthy(value);
        break;
    case K_GLYPH_CACHE_OPTION_SPACING:
        // Negative values become 0 rather than a huge unsigned spacing.
        mnGlyphSpacing = value < 1 ? 0u : static_cast<uint32_t>(value);
        break;
    // A negative count turns into a large unsigned value and so ends up at the maximum as well.
    case K_GLYPH_CACHE_OPTION_COLUMN_COUNT:
        // A texture has room for 32 columns.
        mnColumnCount = std::min(static_cast<uint32_t>(value), K_MAX_TEXTURE_COLUMNS);
        break;
    default:
        if (option >= K_GLYPH_CACHE_OPTION_COLUMN_WIDTH_0 &&
            option < K_GLYPH_CACHE_OPTION_COLUMN_WIDTH_0 + static_cast<int>(K_MAX_TEXTURE_COLUMNS)) {
            // A texture keeps column widths in 8 bits; wider columns are held to 255.
            mColumnWidths[option - K_GLYPH_CACHE_OPTION_COLUMN_WIDTH_0] =
                std::min(static_cast<uint32_t>(value), 255u);
        }
        break;
    }
}

bool GlyphCache::GetGlyphTextureInfo(const Font* font, uint16_t glyphId, GlyphTextureInfo& info) const
{
    return GetGlyphTextureInfo(font, glyphId, K_NO_OFFSET, K_NO_OFFSET, info);
}

bool GlyphCache::GetGlyphTextureInfo(const Font* font, uint16_t glyphId, float x, float y,
                                     GlyphTextureInfo& info) const
{
    FutexLock lock(mFutex);
    GlyphInfo key;
    if (!LookupKey(font, glyphId, x, y, key)) {
        return false;
    }
    const GlyphTextureInfo* record = mGlyphRecords.Find(key);
    if (record == nullptr) {
        return false;
    }
    // Copied while the lock is held, so the caller keeps no pointer into the map. On a miss info
    // is left untouched.
    info = *record;
    return true;
}

bool GlyphCache::SetGlyphTextureInfo(const Font* font, uint16_t glyphId, const GlyphTextureInfo& info)
{
    return SetGlyphTextureInfo(font, glyphId, K_NO_OFFSET, K_NO_OFFSET, info);
}

bool GlyphCache::SetGlyphTextureInfo(const Font* font, uint16_t glyphId, float x, float y,
                                     const GlyphTextureInfo& info)
{
    RecordFor(StoredKey(font, glyphId, x, y)) = info;
    return true;
}

GlyphTextureInfo& GlyphCache::RecordFor(const GlyphInfo& key)
{
    return mGlyphRecords.FindOrInsert(key);
}

// Only the records go; the areas in the textures stay occupied until ClearTexture resets the
// packing.
void GlyphCache::RemoveTextureInfo(const Font* font)
{
    mGlyphRecords.EraseIf(
        [font](const GlyphInfo& key, const GlyphTextureInfo&) { return key.mpFont == font; });
}

bool GlyphCache::AddGlyphTexture(const Font* font, uint16_t glyphId, const void* src, unsigned width,
                                 unsigned height, unsigned srcStride, unsigned srcFormat,
                                 GlyphTextureInfo& info)
{
    return AddGlyphTexture(font, glyphId, K_NO_OFFSET, K_NO_OFFSET, src, width, height, srcStride, srcFormat,
                           info);
}

bool GlyphCache::AddGlyphTexture(const Font* font, uint16_t glyphId, float x, float y, const void* src,
                                 unsigned width, unsigned height, unsigned srcStride, unsigned srcFormat,
                                 GlyphTextureInfo& info)
{
    // Held across placement, pixel copy and record, so a lookup cannot find the record before its
    // pixels are written.
    FutexLock lock(mFutex);
    unsigned areaX = 0;
    unsigned areaY = 0;
    TextureInfo* texture = AllocateTextureArea(width, height, areaX, areaY);
    if (texture == nullptr) {
        return false;
    }
    // The update is left open on return, so further glyphs can be written to this texture without
    // beginning another; ending it is up to the caller.
    if (texture->mpData == nullptr && !BeginUpdate(texture)) {
        return false;
    }
    if (!WriteTextureArea(texture, areaX, areaY, src, width, height, srcStride, srcFormat)) {
        return false;
    }
    const float scale = texture->mfUVScale;
    // A key that is already present has its record overwritten with the new area.
    GlyphTextureInfo& record = RecordFor(StoredKey(font, glyphId, x, y));
    record.mpTextureInfo = texture;
    // UVs cover the glyph without its spacing: in a 256-wide texture a glyph 16 wide at x 64 gets
    // U from 0.25 to 0.3125.
    record.mfU0 = static_cast<float>(areaX) * scale;
    record.mfV0 = static_cast<float>(areaY) * scale;
    record.mfU1 = static_cast<float>(areaX + width) * scale;
    record.mfV1 = static_cast<float>(areaY + height) * scale;
    info = record;
    return true;
}

TextureInfo* GlyphCache::GetTextureInfo(unsigned index)
{
    return index < mTextureInfoArray.size() ? mTextureInfoArray[index] : nullptr;
}

unsigned GlyphCache::GetTextureInfoCount() const
{
    return static_cast<unsigned>(mTextureInfoArray.size());
}

TextureInfo* GlyphCache::AddTextureInfo(TextureInfo* texture, bool initialized, bool ignoreLimit)
{
    FutexLock lock(mFutex);
    // A texture already in the list is returned before the limit is checked and gains no second
    // reference.
    if (texture != nullptr &&
        std::find(mTextureInfoArray.begin(), mTextureInfoArray.end(), texture) != mTextureInfoArray.end()) {
        return texture;
    }
    if (!ignoreLimit && mTextureInfoArray.size() >= mnMaxTextureCount) {
        return nullptr;
    }
    if (texture == nullptr) {
        // A cache without an allocator makes no texture of its own.
        texture = CoreNew<TextureInfo>(mpCoreAllocator, "VyText/Cache/TextureInfo");
        if (texture == nullptr) {
            return nullptr;
        }
        texture->mpOwnerAllocator = mpCoreAllocator;
        // A texture made here has no layout or cleared pixels yet, so the caller's flag is
        // overruled.
        initialized = false;
    }
    // The cache's own reference; the failure path below gives it back.
    texture->AddRef();

    // Only a texture without a backing texture has its size and format adjusted: size 0 takes the
    // default and 1 to 63 become 64.
    if (texture->mpTexture == nullptr) {
        if (texture->mnSize == 0) {
            texture->mnSize = mnDefaultTextureSize;
        } else if (texture->mnSize < 64) {
            texture->mnSize = 64;
        }
        if (texture->mnFormat == 0) {
            texture->mnFormat = mnDefaultTextureFormat;
        }
        texture->mpTexture = CreateTexture(texture);
        if (texture->mpTexture == nullptr) {
            texture->Release();
            return nullptr;
        }
    }
    texture->mfUVScale = 1.0f / static_cast<float>(texture->mnSize);

    // The current column settings are copied into the texture. Shelves start right of the columns,
    // so widths 32 and 64 put mnShelfX at 96. A texture passed as initialized keeps its pixels and
    // packing state.
    if (!initialized) {
        texture->mnClearCount = 1;
        texture->mnColumnCount = static_cast<uint8_t>(mnColumnCount);
        texture->mbAllocatable = true;
        texture->mnShelfX = 0;
        texture->mnShelfY = 0;
        texture->mnShelfHeight = 0;
        for (unsigned i = 0; i < mnColumnCount; ++i) {
            texture->mColumnWidths[i] = static_cast<uint8_t>(mColumnWidths[i]);
            texture->mColumnCursors[i] = 0;
            texture->mnShelfX += texture->mColumnWidths[i];
        }
        ClearTextureInternal(texture);
    }
    mTextureInfoArray.push_back(texture);
    return texture;
}

bool GlyphCache::ClearTexture(TextureInfo* texture)
{
    FutexLock lock(mFutex);
    ClearTextureInternal(texture);
    mGlyphRecords.EraseIf([texture](const GlyphInfo&, const GlyphTextureInfo& record) {
        return record.mpTextureInfo == texture;
    });
    // Packing restarts from the texture's own column widths, not from the cache's current options,
    // which may have changed since.
    texture->mnShelfX = 0;
    texture->mnShelfY = 0;
    texture->mnShelfHeight = 0;
    for (unsigned i = 0; i < texture->mnColumnCount; ++i) {
        texture->mColumnCursors[i] = 0;
        texture->mnShelfX += texture->mColumnWidths[i];
    }
    // Lets holders of old UVs notice that the texture was cleared.
    ++texture->mnClearCount;
    return true;
}

bool GlyphCache::IsUpdating(TextureInfo* texture) const
{
    return texture != nullptr && texture->mpData != nullptr;
}

bool GlyphCache::WriteTextureArea(TextureInfo* texture, unsigned x, unsigned y, const void* src,
                                  unsigned width, unsigned height, unsigned srcStride, unsigned srcFormat)
{
    NestedFutexLock lock(mFutex);
    // Pixels can be written only while an update is open, since mpData is null otherwise.
    if (texture->mpData == nullptr) {
        return false;
    }
    WriteTextureArea(texture->mpData, x, y, texture->mnStride, texture->mnFormat, src, width, height,
                     srcStride, srcFormat);
    return true;
}

unsigned GlyphCache::GetGlyphTextureData(void*, unsigned, bool)
{
    return 0;
}

bool GlyphCache::SetGlyphTextureData(const void*, unsigned)
{
    return true;
}

bool GlyphCache::ClearTextureInternal(TextureInfo* texture)
{
    // If the texture was already open and BeginUpdate returns false, it is cleared through the
    // existing mapping and left open for whoever began the update.
    const bool began = BeginUpdate(texture);
    bool result = false;
    if (IsUpdating(texture)) {
        result = ClearTextureImage(texture->mpData, texture->mnSize, texture->mnStride, texture->mnFormat);
    }
    return began ? EndUpdate(texture) : result;
}

} // namespace Text
} // namespace Vy
