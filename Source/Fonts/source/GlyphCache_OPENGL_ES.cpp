/*
 * Backs the glyph cache's pages with GL textures and keeps a copy of a page's pixels in memory so
 * that glyphs can be drawn into it later. CreateTexture attaches a TextureRecord to a page, either
 * for a sheet file shared through the registry or for a blank page, and DestroyTexture gives both
 * record and texture back. To change a page, BeginUpdate opens its pixels and takes mFutex, and
 * EndUpdate uploads the whole page and releases it. Every successful BeginUpdate therefore needs
 * one EndUpdate. AllocateTextureArea finds room for new glyphs and adds a page when the others are
 * in use.
 */
#include "CsFontManager/GlyphCache_OPENGL_ES.h"

#include <GLES2/gl2.h>

#include <cstdio>
#include <cstring>
#include <new>

#include "CSResources/CsResources.h"
#include "Platform/GLFunctions.h"
#include "Platform/LogText.h"
#include "Vdl/FrameTracker.h"
#include "Vdl/Registry.h"
#include "Vdl/Texture.h"
#include "VyText/StringHelpers.h"

namespace CS {

namespace {

using Vy::Text::TextureInfo;
namespace Vdl = Quenlaris::Vdl;

constexpr size_t K_NAME_SIZE = 1024;
constexpr size_t K_BYTES_PER_PIXEL = 4;

// Null for a null page as well as for a page without a record, so callers test the result once.
GlyphCache_OPENGL_ES::TextureRecord* RecordOf(const TextureInfo* texture)
{
    return texture != nullptr ? static_cast<GlyphCache_OPENGL_ES::TextureRecord*>(texture->mpTexture)
                              : nullptr;
}

// R, G, B, A bytes into 0xAARRGGBB words (native order), and back.
void RgbaToArgbWords(const uint8_t* rgba, size_t pixels, uint8_t* words)
{
    // The bytes 11 22 33 44 (hex, R G B A) become the word 0x44112233. The word goes through
    // memcpy because the byte buffer need not be aligned for a uint32_t.
    for (size_t i = 0; i < pixels; ++i, rgba += 4, words += 4) {
        const uint32_t word =
            uint32_t(rgba[3]) << 24 | uint32_t(rgba[0]) << 16 | uint32_t(rgba[1]) << 8 | rgba[2];
        std::memcpy(words, &word, sizeof word);
    }
}

void ArgbWordsToRgba(const uint8_t* words, size_t pixels, uint8_t* rgba)
{
    for (size_t i = 0; i < pixels; ++i, words += 4, rgba += 4) {
        uint32_t word;
        std::memcpy(&word, words, sizeof word);
        rgba[0] = static_cast<uint8_t>(word >> 16);
        rgba[1] = static_cast<uint8_t>(word >> 8);
        rgba[2] = static_cast<uint8_t>(word);
        rgba[3] = static_cast<uint8_t>(word >> 24);
    }
}

// Whether nothing has been packed into the page since it was set up or cleared.
bool IsEmptyPage(const TextureInfo& page)
{
    unsigned columns = 0;
    // A used column shows in its cursor. The shelf area starts to the right of the columns, so
    // with two columns of 16 and 32 an untouched page has mnShelfX at 48.
    for (unsigned i = 0; i < page.mnColumnCount && i < Vy::Text::K_MAX_TEXTURE_COLUMNS; ++i) {
        if (page.mColumnCursors[i] != 0)
            return false;
        columns += page.mColumnWidths[i];
    }
    return page.mnShelfY == 0 && page.mnShelfHeight == 0 && page.mnShelfX == columns;
}

} // namespace

GlyphCache_OPENGL_ES::GlyphCache_OPENGL_ES(Vy::Allocator::ICoreAllocator* allocator) : GlyphCache(allocator)
{
    // Pages hold 0xAARRGGBB words (see CreateTexture), and rendered glyphs get pages as they need.
    SetOption(Vy::Text::K_GLYPH_CACHE_OPTION_TEXTURE_FORMAT, Vy::Text::K_TEXTURE_FORMAT_ARGB);
    SetOption(Vy::Text::K_GLYPH_CACHE_OPTION_AUTO_ADD_TEXTURE, 1);
}

GlyphCache_OPENGL_ES::~GlyphCache_OPENGL_ES()
{
    // Shutdown runs once for each outstanding Init. Doing it here, while this class is still
    // alive, lets any virtual call it makes reach the overrides of this class.
    while (mnInitCount.load() > 0)
        Shutdown();
}

// Returns the new record, or null when there is no page, no allocator, no memory or no usable
// sheet. A page with a file path must find a sheet of exactly mnSize by mnSize; a page without one
// starts out blank.
void* GlyphCache_OPENGL_ES::CreateTexture(TextureInfo* texture)
{
    if (texture == nullptr || mpCoreAllocator == nullptr)
        return nullptr;
    void* block = mpCoreAllocator->Alloc(sizeof(TextureRecord), "VyText/Cache/TextureStruct", 0);
    if (block == nullptr)
        return nullptr;
    auto* record = new (block) TextureRecord();
    // Pages keep 0xAARRGGBB words whatever format the cache would give them.
    texture->mnFormat = Vy::Text::K_TEXTURE_FORMAT_ARGB;
    const size_t size = texture->mnSize;

    if (texture->mpFilePath != nullptr && texture->mpFilePath[0] != 0) {
        char name[K_NAME_SIZE];
        char path[K_NAME_SIZE];
        Vy::Text::Strlcpy(name, texture->mpFilePath, sizeof name);
        const unsigned id = CsResource::CsResources::BuildFilePath(name, path, sizeof path, false, true)
                                ? Vdl::Registry::RegisterTexture(path, true, false)
                                : Vdl::Registry::K_NO_TEXTURE;
        const Vdl::Texture* registered = Vdl::Registry::GetTexture(id);
        if (registered == nullptr || registered->GetWidth() != size || registered->GetHeight() != size) {
            if (registered != nullptr) {
                // The log comes before the unregistering because it still reads the size from the
                // registered texture.
                Platform::Log("Fonts: sheet %s is %ux%u, its font says %zux%zu; its glyphs are not drawn",
                              Platform::QuoteForLog(path).c_str(), registered->GetWidth(),
                              registered->GetHeight(), size, size);
                Vdl::Registry::UnregisterTexture(id);
            }
            mpCoreAllocator->Free(block, sizeof(TextureRecord));
            return nullptr;
        }
        record->muTextureId = id;
        // A reference count of one means that the registration above was the first for this sheet.
        // If no pixels can be copied, mpPixels stays null: the page can still be drawn from, but
        // BeginUpdate refuses it.
        if (CopySheetPixels(texture, id, registered->GetReferenceCount() == 1))
            record->mpPixels = texture->mImageData.data();
    } else {
        char name[64];
        // The running number gives each blank page of this cache its own registry name.
        std::snprintf(name, sizeof name, "VyText/GlyphPage%u", muPageCount++);
        record->muTextureId = Vdl::Registry::CreateTexture(name, static_cast<unsigned>(size),
                                                           static_cast<unsigned>(size), false, 0);
        // Zero words are fully transparent. A page of 256 takes 256 * 256 * 4 = 262144 bytes.
        // mpPixels points into this buffer, so resizing mImageData later would leave it dangling.
        texture->mImageData.assign(size * size * K_BYTES_PER_PIXEL, 0);
        record->mpPixels = texture->mImageData.data();
    }
    record->muWidth = static_cast<unsigned>(size);
    record->muHeight = static_cast<unsigned>(size);
    return record;
}

// Takes the first allocatable page with room and returns it with the position in x and y, or
// returns null when no page fits and none may be added.
TextureInfo* GlyphCache_OPENGL_ES::AllocateTextureArea(unsigned width, unsigned height, unsigned& x,
                                                       unsigned& y)
{
    mFutex.Lock();
    TextureInfo* found = nullptr;
    bool emptyPage = false;
    for (TextureInfo* page : mTextureInfoArray) {
        if (!page->mbAllocatable)
            continue;
        if (TryAllocateTextureArea(width, height, *page, x, y)) {
            found = page;
            break;
        }
        // Reached only when the glyph did not fit, so an empty page here means that a new one of
        // the same size would not help.
        emptyPage = emptyPage || IsEmptyPage(*page);
    }
    // A new page only when every page has glyphs in it: a glyph too big for an empty page would
    // otherwise add a page on every try.
    if (found == nullptr && mbAutoAddTexture && !emptyPage && GetPackedPageCount() < mnMaxTextureCount) {
        TextureInfo* page = AddTextureInfo(nullptr, false, true);
        if (page != nullptr && TryAllocateTextureArea(width, height, *page, x, y))
            found = page;
    }
    mFutex.Unlock();
    return found;
}

// Sheets that take no new glyphs are left out, so they do not use up mnMaxTextureCount. It takes
// no lock itself; AllocateTextureArea calls it with mFutex held.
unsigned GlyphCache_OPENGL_ES::GetPackedPageCount() const
{
    unsigned count = 0;
    for (const TextureInfo* page : mTextureInfoArray)
        count += page->mbAllocatable ? 1u : 0u;
    return count;
}

// Fills the page's own mImageData, from the registry after a first load and otherwise from a page
// with the same texture. False leaves the page without pixels.
bool GlyphCache_OPENGL_ES::CopySheetPixels(TextureInfo* texture, unsigned textureId, bool firstLoad)
{
    const size_t bytes = size_t(texture->mnSize) * texture->mnSize * K_BYTES_PER_PIXEL;
    const Vdl::Texture* registered = Vdl::Registry::GetTexture(textureId);
    // The registry's pixels belong to the load that just happened only when this was a new load.
    if (firstLoad && registered->GetPixels() != nullptr && registered->GetType() == GL_UNSIGNED_BYTE) {
        texture->mImageData.resize(bytes);
        RgbaToArgbWords(registered->GetPixels(), bytes / K_BYTES_PER_PIXEL, texture->mImageData.data());
        return true;
    }
    // A sheet registered before: another page of this cache may hold its pixels already.
    for (unsigned i = 0; i < GetTextureInfoCount(); ++i) {
        const TextureInfo* other = GetTextureInfo(i);
        const TextureRecord* record = RecordOf(other);
        if (record != nullptr && record->muTextureId == textureId && record->mpPixels != nullptr &&
            other->mImageData.size() == bytes) {
            // The page gets its own copy, so its record does not point into the other page's
            // buffer.
            texture->mImageData = other->mImageData;
            return true;
        }
    }
    return false;
}

// A page without a record counts as destroyed. Clearing mpTexture makes a second call do nothing
// instead of freeing the record twice.
bool GlyphCache_OPENGL_ES::DestroyTexture(TextureInfo* texture)
{
    TextureRecord* record = RecordOf(texture);
    if (record == nullptr)
        return true;
    if (record->muTextureId != Vdl::Registry::K_NO_TEXTURE)
        Vdl::Registry::UnregisterTexture(record->muTextureId);
    record->~TextureRecord();
    mpCoreAllocator->Free(record, sizeof(TextureRecord));
    texture->mpTexture = nullptr;
    return true;
}

// Fails, with the lock released again, for a page that has no pixels or is already open. GlyphMesh
// can hold several pages open at once, which takes the lock once per page, so it has to nest
// within a thread.
bool GlyphCache_OPENGL_ES::BeginUpdate(TextureInfo* texture)
{
    mFutex.Lock();
    const TextureRecord* record = RecordOf(texture);
    if (record == nullptr || record->mpPixels == nullptr || texture->mpData != nullptr) {
        mFutex.Unlock();
        return false;
    }
    // The lock stays held until EndUpdate.
    texture->mpData = record->mpPixels;
    texture->mnStride = record->muWidth * K_BYTES_PER_PIXEL;
    return true;
}

bool GlyphCache_OPENGL_ES::EndUpdate(TextureInfo* texture)
{
    // A page that is not open holds no lock, so this returns without an unlock.
    if (texture == nullptr || texture->mpData == nullptr)
        return false;
    const TextureRecord* record = RecordOf(texture);
    const size_t pixels = size_t(record->muWidth) * record->muHeight;
    // The buffer is shared by all pages of the cache and is guarded by the lock that BeginUpdate
    // left held.
    mUpload.resize(pixels * K_BYTES_PER_PIXEL);
    ArgbWordsToRgba(static_cast<const uint8_t*>(texture->mpData), pixels, mUpload.data());
    const Platform::GLFunctions& gl = Platform::GL();
    gl.BindTexture(GL_TEXTURE_2D, record->muTextureId);
    Quenlaris::Vdl::FrameTracker::NoteTextureChange(record->muTextureId);
    // GL's default minifying filter expects mipmaps. Only level 0 is uploaded, so without this the
    // texture would be incomplete and would not sample properly.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(record->muWidth),
                  static_cast<GLsizei>(record->muHeight), 0, GL_RGBA, GL_UNSIGNED_BYTE, mUpload.data());
    // Cleared before the unlock, so the next thread to take the lock finds the page closed.
    texture->mpData = nullptr;
    mFutex.Unlock();
    return true;
}

bool GlyphCache_OPENGL_ES::IsUpdating(TextureInfo* texture) const
{
    return texture != nullptr && texture->mpData != nullptr;
}

// The -1 for a page without a record is what GlyphMesh tests to skip a glyph.
int GlyphCache_OPENGL_ES::GetTextureId(const TextureInfo* texture)
{
    const TextureRecord* record = RecordOf(texture);
    return record != nullptr ? static_cast<int>(record->muTextureId) : -1;
}

} // namespace CS
