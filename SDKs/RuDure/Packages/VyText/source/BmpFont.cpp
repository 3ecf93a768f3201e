/*
 * Serves text from glyph images already drawn on square sheets. Open has ReadFontFile fill the
 * glyph, kerning and character maps and the sheet list, then pairs the remaining streams with
 * those sheets and registers the drawable glyphs with the glyph cache, if there is one. Lookups go
 * from character to glyph id, then to metrics and a place on a sheet; DrawableSheet decides
 * whether that place can be used for drawing. Sheets are reference counted, and the list holds one
 * reference to each until Close.
 */
#include "VyText/BmpFont.h"

#include <cmath>

#include "EngineObjects.h"

namespace Vy {
namespace Text {

namespace {

constexpr unsigned K_BYTES_PER_SHEET_PIXEL = 4;
// A side beyond which no sheet's pixels can be held in memory; it keeps the size sums in range.
constexpr size_t K_LARGEST_SHEET_IN_MEMORY = size_t(1) << 20;

// A glyph's image rectangle in its sheet, pixels: as registered (bearings as they are) and as
// rendered (bearings and size truncated toward zero).
struct GlyphRectangle {
    double mLeft, mTop, mWidth, mHeight;

    // Edges may touch the border: left 240 with width 16 fits a size of 256, width 17 does not. A
    // NaN fails its comparison, so it counts as outside.
    bool LiesIn(double size) const
    {
        return mLeft >= 0.0 && mTop >= 0.0 && mWidth >= 0.0 && mHeight >= 0.0 && mLeft + mWidth <= size &&
               mTop + mHeight <= size;
    }
};

// The advance is not tested because it plays no part in the image rectangle.
bool IsFinite(const GlyphMetrics& m)
{
    return std::isfinite(m.mfSizeX) && std::isfinite(m.mfSizeY) && std::isfinite(m.mfHBearingX) &&
           std::isfinite(m.mfHBearingY);
}

} // namespace

// Packs the sheet into bits 0-7, x into bits 8-19 and y into bits 20-31. Sheet 1, x 16, y 32 gives
// 0x02001001. Higher bits are dropped, so an x of 4096 is stored as 0.
void BmpGlyphMetrics::SetLocation(int sheetIndex, int x, int y)
{
    mnLocation = (static_cast<uint32_t>(sheetIndex) & 0xFFu) | ((static_cast<uint32_t>(x) & 0xFFFu) << 8) |
                 ((static_cast<uint32_t>(y) & 0xFFFu) << 20);
}

BmpTextureInfo::BmpTextureInfo()
{
    // A sheet holds a font's glyphs: the cache must not pack other glyphs over them.
    mbAllocatable = false;
}

BmpTextureInfo::~BmpTextureInfo() = default;

void BmpTextureInfo::SetFileName(const char16_t* name)
{
    mFileName = name != nullptr ? name : u"";
    // Points into mFileName's own buffer, so it must be taken again whenever the string changes.
    mpFilePath = mFileName.c_str();
}

BmpFont::BmpFont(Vy::Allocator::ICoreAllocator* allocator) : Font(allocator) { }

BmpFont::~BmpFont()
{
    BmpFont::Close();
}

bool BmpFont::Close()
{
    FutexLock lock(mLock);
    // An empty family name is how GetFontDescription and GetFontMetrics tell that nothing is
    // loaded.
    mFontDescription.mFamily[0] = 0;
    mGlyphMetricsMap.clear();
    mKerningMap.clear();
    mCharMap.clear();
    for (BmpTextureInfo* sheet : mTextureList) {
        if (sheet != nullptr) {
            // Gives back the list's own reference; a sheet that someone else still holds outlives
            // the font's use of it.
            sheet->Release();
        }
    }
    mTextureList.clear();
    return true;
}

void BmpFont::SetOption(int option, int value)
{
    if (option == K_FONT_OPTION_BMP_CREATE_TEXTURES) {
        mbCreateTextures = value != 0;
    } else if (option == K_FONT_OPTION_BMP_7) {
        mbOption7 = value != 0;
    }
}

BitmapFormat BmpFont::GetBitmapFormat() const
{
    // The first sheet speaks for the whole font; without one the answer is 32-bit.
    if (mTextureList.empty() || mTextureList.front() == nullptr) {
        return K_BITMAP_FORMAT_32BIT;
    }
    return static_cast<BitmapFormat>(mTextureList.front()->mnFormat);
}

bool BmpFont::GetFontDescription(FontDescription& description)
{
    if (mFontDescription.mFamily[0] == 0) {
        return false;
    }
    description = mFontDescription;
    return true;
}

bool BmpFont::GetFontMetrics(FontMetrics& metrics)
{
    if (mFontDescription.mFamily[0] == 0) {
        return false;
    }
    metrics = mFontMetrics;
    return true;
}

bool BmpFont::GetGlyphMetrics(uint16_t glyphId, GlyphMetrics& metrics)
{
    const auto it = mGlyphMetricsMap.find(glyphId);
    if (it == mGlyphMetricsMap.end()) {
        return false;
    }
    metrics = it->second.mGlyphMetrics;
    return true;
}

// Leaves glyphId untouched when the character has no entry. Both GetGlyphIds overloads pass this
// lookup to WriteGlyphIds.
bool BmpFont::IsMapped(char16_t c, uint16_t& glyphId) const
{
    const auto it = mCharMap.find(c);
    if (it == mCharMap.end()) {
        return false;
    }
    glyphId = it->second;
    return true;
}

unsigned BmpFont::GetGlyphIds(const char16_t* text, unsigned length, uint16_t* glyphIds,
                              bool useReplacementGlyph, unsigned strideBytes, bool writeInvalidGlyphs)
{
    return WriteGlyphIds(text, length, glyphIds, useReplacementGlyph, strideBytes, writeInvalidGlyphs,
                         [this](char16_t c, uint16_t& glyphId) { return IsMapped(c, glyphId); });
}

unsigned BmpFont::GetGlyphIds(const char* text, unsigned length, uint16_t* glyphIds, bool useReplacementGlyph,
                              unsigned strideBytes, bool writeInvalidGlyphs)
{
    return WriteGlyphIds(text, length, glyphIds, useReplacementGlyph, strideBytes, writeInvalidGlyphs,
                         [this](char16_t c, uint16_t& glyphId) { return IsMapped(c, glyphId); });
}

bool BmpFont::IsCharSupported(char16_t c, Script script)
{
    return IsCharSupportedByMap(c, script, mCharMap.count(c) != 0);
}

bool BmpFont::GetKerning(uint16_t firstGlyphId, uint16_t secondGlyphId, Kerning& kerning, int direction, bool)
{
    // Right to left: the pair is stored in visual order.
    const bool rightToLeft = (direction & 1) != 0;
    // The key holds the first glyph in the high 16 bits. With direction 1, glyphs 5 and 9 are
    // swapped and looked up as (9 << 16) | 5 = 589829. Only the lowest bit of direction counts.
    const uint16_t first = rightToLeft ? secondGlyphId : firstGlyphId;
    const uint16_t second = rightToLeft ? firstGlyphId : secondGlyphId;
    const auto it = mKerningMap.find((uint32_t(first) << 16) | second);
    if (it == mKerningMap.end()) {
        kerning = Kerning();
        return false;
    }
    kerning = it->second;
    return true;
}

// The common gate for rendering, texture lookup and registration: returns the glyph's sheet, or
// null when the index, sheet or rectangle cannot be used. The caller gets no reference of its own.
BmpTextureInfo* BmpFont::DrawableSheet(const BmpGlyphMetrics& glyph) const
{
    const int index = glyph.GetSheetIndex();
    if (index < 0 || static_cast<unsigned>(index) >= mTextureList.size()) {
        return nullptr;
    }
    BmpTextureInfo* sheet = mTextureList[static_cast<unsigned>(index)];
    const GlyphMetrics& m = glyph.mGlyphMetrics;
    // A sheet of size 0 has no pixels and no texture coordinates.
    if (sheet == nullptr || sheet->mnSize == 0 || !IsFinite(m)) {
        return nullptr;
    }
    const double size = sheet->mnSize;
    const double x = glyph.GetX();
    const double y = glyph.GetY();
    const GlyphRectangle registered{x + m.mfHBearingX, y - m.mfHBearingY, m.mfSizeX, m.mfSizeY};
    // Both forms must fit, since callers use one or the other. At x 0 a bearing of -0.5 truncates
    // to a rendered left of 0, but the registered left is -0.5, so the glyph is refused.
    const GlyphRectangle rendered{x + std::trunc(m.mfHBearingX), y - std::trunc(m.mfHBearingY),
                                  std::trunc(m.mfSizeX), std::trunc(m.mfSizeY)};
    return registered.LiesIn(size) && rendered.LiesIn(size) ? sheet : nullptr;
}

bool BmpFont::RenderGlyphBitmap(const GlyphBitmap** bitmap, uint16_t glyphId, unsigned, float, float)
{
    FutexLock lock(mLock);
    const auto it = mGlyphMetricsMap.find(glyphId);
    if (it == mGlyphMetricsMap.end()) {
        return false;
    }
    const BmpGlyphMetrics& glyph = it->second;
    const BmpTextureInfo* sheet = DrawableSheet(glyph);
    if (sheet == nullptr) {
        return false;
    }
    // Sheets whose pixels live only in the graphics texture have no image memory to point into.
    const size_t size = sheet->mnSize;
    // The side is tested first so that the product is computed only for sides up to 2^20, where it
    // is at most 2^42 bytes.
    if (size > K_LARGEST_SHEET_IN_MEMORY ||
        sheet->mImageData.size() < size * size * K_BYTES_PER_SHEET_PIXEL) {
        return false;
    }
    const GlyphMetrics& m = glyph.mGlyphMetrics;
    // Inside the sheet, so neither is negative.
    const size_t left = static_cast<size_t>(glyph.GetX() + static_cast<int64_t>(m.mfHBearingX));
    // The bearing is subtracted because y grows downwards: y 20 with a bearing of 8 starts at row
    // 12.
    const size_t top = static_cast<size_t>(glyph.GetY() - static_cast<int64_t>(m.mfHBearingY));
    // The one bitmap record is reused, so a later render overwrites what an earlier caller was
    // given.
    mGlyphBitmap.mGlyphMetrics = m;
    mGlyphBitmap.mnWidth = static_cast<uint32_t>(m.mfSizeX);
    mGlyphBitmap.mnHeight = static_cast<uint32_t>(m.mfSizeY);
    mGlyphBitmap.mnStride = static_cast<uint32_t>(size * K_BYTES_PER_SHEET_PIXEL);
    mGlyphBitmap.mBitmapFormat = static_cast<BitmapFormat>(sheet->mnFormat);
    // Points at the glyph's top left pixel inside the sheet, without copying. On a sheet of 256,
    // left 11 and top 12 give (12 * 256 + 11) * 4 = 12332 bytes; rows are a whole sheet row apart,
    // 1024 bytes.
    mGlyphBitmap.mpData = sheet->mImageData.data() + (top * size + left) * K_BYTES_PER_SHEET_PIXEL;
    *bitmap = &mGlyphBitmap;
    return true;
}

// There is nothing to free: the bitmap's pixels belong to the sheet.
void BmpFont::DoneGlyphBitmap(const GlyphBitmap*)
{
    FutexLock lock(mLock);
}

bool BmpFont::GetGlyphTextureInfo(uint16_t glyphId, GlyphTextureInfo& info) const
{
    FutexLock lock(mLock);
    const auto it = mGlyphMetricsMap.find(glyphId);
    if (it == mGlyphMetricsMap.end()) {
        return false;
    }
    const BmpGlyphMetrics& glyph = it->second;
    BmpTextureInfo* sheet = DrawableSheet(glyph);
    if (sheet == nullptr) {
        return false;
    }
    const GlyphMetrics& m = glyph.mGlyphMetrics;
    const float d = 1.0f / static_cast<float>(sheet->mnSize);
    // The corner drops the bearing's fraction while the size below keeps its own. With x 10, a
    // bearing of 1.5 and a size of 256, U0 is 11 / 256.
    const int64_t left = glyph.GetX() + static_cast<int64_t>(m.mfHBearingX);
    const int64_t top = glyph.GetY() - static_cast<int64_t>(m.mfHBearingY);
    info.mpTextureInfo = sheet;
    info.mfU0 = static_cast<float>(left) * d;
    info.mfV0 = static_cast<float>(top) * d;
    info.mfU1 = info.mfU0 + m.mfSizeX * d;
    info.mfV1 = info.mfV0 + m.mfSizeY * d;
    return true;
}

// Hands the cache each drawable glyph's coordinates, with bearings and sizes untruncated; glyphs
// without a drawable sheet are skipped.
void BmpFont::RegisterGlyphs()
{
    if (mpGlyphCache == nullptr) {
        return;
    }
    for (const auto& [glyphId, glyph] : mGlyphMetricsMap) {
        BmpTextureInfo* sheet = DrawableSheet(glyph);
        if (sheet == nullptr) {
            continue;
        }
        const GlyphMetrics& m = glyph.mGlyphMetrics;
        const float s = sheet->mfUVScale;
        const float left = static_cast<float>(glyph.GetX()) + m.mfHBearingX;
        const float top = static_cast<float>(glyph.GetY()) - m.mfHBearingY;
        GlyphTextureInfo info;
        info.mpTextureInfo = sheet;
        info.mfU0 = left * s;
        info.mfV0 = top * s;
        info.mfU1 = (left + m.mfSizeX) * s;
        info.mfV1 = (top + m.mfSizeY) * s;
        mpGlyphCache->SetGlyphTextureInfo(this, glyphId, info);
    }
}

bool BmpFont::Open(Vy::IO::IStream** streams, unsigned count)
{
    // Close and ReadBmpTexture take this lock again while it is held here, so it must let the same
    // thread re-enter.
    FutexLock lock(mLock);
    // A loaded font is left as it is and its streams are not read; Close must come first to load
    // another.
    if (!mGlyphMetricsMap.empty()) {
        return true;
    }
    if (streams == nullptr || count == 0 || streams[0] == nullptr) {
        Close();
        return false;
    }
    // Must precede the loop: it creates the sheets that ReadBmpTexture looks up by index.
    ReadFontFile(streams[0]);
    // Stream 1 belongs to sheet 0, stream 2 to sheet 1. A stream with no matching sheet fails the
    // whole open and unloads what was read.
    for (unsigned i = 1; i < count; ++i) {
        if (!ReadBmpTexture(streams[i], i - 1)) {
            Close();
            return false;
        }
    }
    // Replaces any entry the file gave this id. It also leaves the map non-empty, so even a file
    // without glyphs counts as open.
    mGlyphMetricsMap[K_GLYPH_ID_INVISIBLE] = BmpGlyphMetrics();
    SetupSupportedScriptSet();
    RegisterGlyphs();
    return true;
}

BmpTextureInfo* BmpFont::GetBmpTextureInfo(unsigned index)
{
    return index < mTextureList.size() ? mTextureList[index] : nullptr;
}

bool BmpFont::SetBmpTextureInfo(unsigned index, BmpTextureInfo* sheet)
{
    FutexLock lock(mLock);
    if (index >= mTextureList.size()) {
        // Skipped places are filled with null: setting index 3 in an empty list makes four
        // entries, which is why readers test for null.
        mTextureList.resize(size_t(index) + 1, nullptr);
    }
    // The new reference is taken before the old one is dropped, so setting the same sheet again
    // cannot destroy it in between. A null sheet empties the place.
    if (sheet != nullptr) {
        sheet->AddRef();
    }
    if (mTextureList[index] != nullptr) {
        mTextureList[index]->Release();
    }
    mTextureList[index] = sheet;
    if (sheet != nullptr && mpGlyphCache != nullptr) {
        mpGlyphCache->AddTextureInfo(sheet, true, false);
    }
    return true;
}

bool BmpFont::SetBmpTexture(unsigned index, void* texture, unsigned format)
{
    FutexLock lock(mLock);
    BmpTextureInfo* sheet = GetBmpTextureInfo(index);
    if (sheet == nullptr) {
        return false;
    }
    sheet->mpTexture = texture;
    sheet->mnFormat = format;
    // The sheet is passed to the cache again now that its texture and format have changed.
    if (mpGlyphCache != nullptr) {
        mpGlyphCache->AddTextureInfo(sheet, true, false);
    }
    return true;
}

bool BmpFont::ReadBmpTexture(Vy::IO::IStream* stream, unsigned index)
{
    FutexLock lock(mLock);
    BmpTextureInfo* sheet = GetBmpTextureInfo(index);
    if (sheet == nullptr) {
        return false;
    }
    sheet->mnFormat = K_TEXTURE_FORMAT_ARGB;
    sheet->mpTexture = nullptr;
    // Without texture creation or a cache the stream stays unread and this still succeeds;
    // SetBmpTexture can supply the texture later.
    if (!mbCreateTextures || mpGlyphCache == nullptr) {
        return true;
    }
    // The stream is lent to the sheet only for the CreateTexture call, and cleared afterwards so
    // the sheet keeps no pointer to the caller's stream.
    sheet->mpSourceStream = stream;
    sheet->mpTexture = mpGlyphCache->CreateTexture(sheet);
    sheet->mpSourceStream = nullptr;
    if (sheet->mpTexture == nullptr) {
        return false;
    }
    return mpGlyphCache->AddTextureInfo(sheet, true, true) != nullptr;
}

} // namespace Text
} // namespace Vy
