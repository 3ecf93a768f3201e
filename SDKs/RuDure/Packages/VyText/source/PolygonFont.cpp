/*
 * Serves a font whose glyphs are vertex and index meshes instead of pixels. Opening parses the
 * records into the character, metrics and mesh tables, and the lookups then answer from those
 * tables. A mesh slot keeps two pointers, the mesh to show and the mesh the font has to free, so a
 * caller can install its own mesh without changing who owns the old one. Opening, closing,
 * rendering and installing a mesh take the lock; the plain lookups do not, so opening has to
 * finish before they are used.
 */
#include "VyText/PolygonFont.h"

#include "EngineObjects.h"
#include "VyIO/MemoryStream.h"

namespace Vy {
namespace Text {

namespace {

// A metric converted to whole pixels: the fraction dropped, negative (and not-a-number) 0.
uint32_t WholePixels(float value)
{
    // Written as a negated comparison so that not-a-number, which fails every comparison, also
    // ends here.
    if (!(value > 0.0f)) {
        return 0;
    }
    // The float constant rounds to 4294967296, and the largest float below it is 4294967040, so
    // the cast never sees a value out of range. 12.9 gives 12.
    return value >= 4294967295.0f ? 0xFFFFFFFFu : static_cast<uint32_t>(value);
}

} // namespace

PolygonFont::PolygonFont(Vy::Allocator::ICoreAllocator* allocator) : Font(allocator) { }

PolygonFont::~PolygonFont()
{
    PolygonFont::Close();
}

// Takes no lock itself: Close and ReadGlyphRecord call it with mLock already held.
void PolygonFont::FreeOwnedGlyph(GlyphSlot& slot)
{
    if (slot.mpOwned != nullptr) {
        CoreDelete(mpCoreAllocator, slot.mpOwned);
    }
    // A mesh installed by SetUserGlyphInfo differs from mpOwned and stays in place; the font's own
    // mesh is dropped so that no slot shows freed memory. This has to be decided before mpOwned is
    // cleared.
    if (slot.mpGlyph == slot.mpOwned) {
        slot.mpGlyph = nullptr;
    }
    slot.mpOwned = nullptr;
}

bool PolygonFont::Close()
{
    FutexLock lock(mLock);
    if (mbUserGlyphs) {
        // The caller took the meshes over; the font forgets them.
        for (auto& entry : mGlyphMap) {
            // mpGlyph is left alone, so the meshes can still be reached, but a later Close or the
            // destructor has nothing to free.
            entry.second.mpOwned = nullptr;
        }
        return true;
    }
    for (auto& entry : mGlyphMap) {
        FreeOwnedGlyph(entry.second);
    }
    return true;
}

void PolygonFont::SetOption(int option, int value)
{
    if (option == K_FONT_OPTION_POLYGON_USER_GLYPHS) {
        // The flag is consulted twice: ApplyRecord skips glyph meshes while it is set, and Close
        // gives up ownership instead of freeing.
        mbUserGlyphs = value != 0;
    }
}

bool PolygonFont::GetFontDescription(FontDescription& description)
{
    description = mFontDescription;
    return true;
}

bool PolygonFont::GetFontMetrics(FontMetrics& metrics)
{
    metrics = mFontMetrics;
    return true;
}

bool PolygonFont::GetGlyphMetrics(uint16_t glyphId, GlyphMetrics& metrics)
{
    const auto it = mGlyphMetricsMap.find(glyphId);
    if (it == mGlyphMetricsMap.end()) {
        return false;
    }
    metrics = it->second;
    return true;
}

bool PolygonFont::IsMapped(char16_t c, uint16_t& glyphId) const
{
    const auto it = mCharMap.find(c);
    if (it == mCharMap.end()) {
        return false;
    }
    glyphId = it->second;
    return true;
}

unsigned PolygonFont::GetGlyphIds(const char16_t* text, unsigned length, uint16_t* glyphIds,
                                  bool useReplacementGlyph, unsigned strideBytes, bool writeInvalidGlyphs)
{
    return WriteGlyphIds(text, length, glyphIds, useReplacementGlyph, strideBytes, writeInvalidGlyphs,
                         [this](char16_t c, uint16_t& glyphId) { return IsMapped(c, glyphId); });
}

unsigned PolygonFont::GetGlyphIds(const char* text, unsigned length, uint16_t* glyphIds,
                                  bool useReplacementGlyph, unsigned strideBytes, bool writeInvalidGlyphs)
{
    return WriteGlyphIds(text, length, glyphIds, useReplacementGlyph, strideBytes, writeInvalidGlyphs,
                         [this](char16_t c, uint16_t& glyphId) { return IsMapped(c, glyphId); });
}

bool PolygonFont::IsCharSupported(char16_t c, Script script)
{
    return IsCharSupportedByMap(c, script, mCharMap.count(c) != 0);
}

bool PolygonFont::GetKerning(uint16_t, uint16_t, Kerning& kerning, int, bool)
{
    kerning = Kerning();
    return false;
}

bool PolygonFont::RenderGlyphBitmap(const GlyphBitmap** bitmap, uint16_t glyphId, unsigned, float, float)
{
    FutexLock lock(mLock);
    const auto it = mGlyphMap.find(glyphId);
    if (it == mGlyphMap.end()) {
        return false;
    }
    GlyphMetrics metrics;
    // A glyph with a mesh but no metrics entry keeps the default metrics. GetGlyphMetrics takes no
    // lock, so it can be called while mLock is held.
    GetGlyphMetrics(glyphId, metrics);
    // The one mGlyphBitmap member is reused for each call, so a returned bitmap holds its values
    // only until the next successful call.
    mGlyphBitmap.mGlyphMetrics = metrics;
    mGlyphBitmap.mnWidth = WholePixels(metrics.mfSizeX);
    mGlyphBitmap.mnHeight = WholePixels(metrics.mfSizeY);
    // The slot's address, so a pointer SetUserGlyphInfo installs later is seen through it.
    mGlyphBitmap.mpData = &it->second.mpGlyph;
    mGlyphBitmap.mBitmapFormat = K_BITMAP_FORMAT_NONE;
    mGlyphBitmap.mnStride = 0;
    *bitmap = &mGlyphBitmap;
    return true;
}

bool PolygonFont::Open(Vy::IO::IStream* stream)
{
    FutexLock lock(mLock);
    if (stream == nullptr) {
        return false;
    }
    const Vy::IO::off_type start = stream->GetPosition(Vy::IO::E_POSITION_TYPE_BEGIN);
    ReadRecords(stream);
    bool opened = false;
    // Both tables are needed: without characters no text can be mapped, and without metrics there
    // is no glyph to fall back on.
    if (!mCharMap.empty() && !mGlyphMetricsMap.empty()) {
        SetupSupportedScriptSet();
        // Any glyph will do as the replacement when "_" is not mapped: the lowest id, so the
        // choice does not depend on the table's order.
        uint16_t replacement = 0xFFFF;
        for (const auto& entry : mGlyphMetricsMap) {
            replacement = entry.first < replacement ? entry.first : replacement;
        }
        mReplacementGlyphId = replacement;
        const char16_t underscore = u'_';
        GetGlyphIds(&underscore, 1, &mReplacementGlyphId, false, sizeof(uint16_t), false);
        // Added after the search above, so this entry cannot be picked as the replacement. An
        // entry the file already gave for this id is kept, as emplace does not overwrite.
        mGlyphMetricsMap.emplace(K_GLYPH_ID_INVISIBLE, GlyphMetrics());
        opened = true;
    }
    // The position is put back whether or not the font opened, so the caller can try the same
    // stream again.
    stream->SetPosition(start, Vy::IO::E_POSITION_TYPE_BEGIN);
    return opened;
}

bool PolygonFont::Open(const void* data, unsigned size)
{
    // A local stream is enough, because parsing copies names, tables and meshes out of it before
    // Open returns.
    Vy::IO::MemoryStream stream(const_cast<void*>(data), size, true, false);
    return Open(static_cast<Vy::IO::IStream*>(&stream));
}

void PolygonFont::SetUserGlyphInfo(uint16_t glyphId, PolygonGlyphPtr info)
{
    FutexLock lock(mLock);
    const auto it = mGlyphMap.find(glyphId);
    if (it != mGlyphMap.end()) {
        it->second.mpGlyph = info;
    }
}

} // namespace Text
} // namespace Vy
