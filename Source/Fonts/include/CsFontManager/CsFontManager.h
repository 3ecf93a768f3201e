#pragma once
// The platform font service of the platform game object: loads the game's fonts from their
// descriptors in SPRITEFONT.BIG and font files in BMPFONT.BIG (both at the data root, opened on the
// first load and kept open), measures strings, and turns a drawn string into glyph quads in the
// sprite renderer's vertex buffer. Laying out, fonts and glyph images are the text engine's
// (Vy::Text); this object gives the engine its allocator, its font server and its glyph cache on
// OpenGL ES. Main thread only.
//
// Fonts: up to 11, each a slot holding the font file (copied into a fixed heap of 256 KB) and the
// text style that asks for it; the handle of a font is its slot index in load order. A descriptor
// the archive does not hold gives handle 0 (strings then draw with the first font); a font file the
// archive does not hold leaves the slot without a face; a twelfth load is refused with handle 0.
// A bitmap face is what it is: the slot's style takes the face's own size and smoothing, so the
// font server hands out one font per face however often it is asked. Each slot's font is chosen
// once, when it loads (a slot whose face is missing takes the font server's stand-in), and every
// string of the slot is laid out with that font alone: the server, asked again per line for a
// character no face has, would make and keep a new font each time.
//
// Layout: one entry caches the last text and slot laid out (texts of up to 1023 units), so a
// string that is measured and then drawn, or drawn every frame, is laid out once. Only the first
// line of a text is laid out.
//
// Measures: width x 0.98 and line height x 0.96 of the laid-out line; the line spacing is the
// font's line height, truncated. Drawing moves the string down by half a pixel and scales it by
// 0.98 x 0.96 too.

#include <memory>
#include <optional>

#include "CSResources/CsResources.h"
#include "CsFontManager/GlyphCache_OPENGL_ES.h"
#include "CsFontManager/GlyphMesh.h"
#include "HgxMemory/HeapMalloc.h"
#include "VySTL/string.h"
#include "VyText/Font.h"
#include "VyText/FontServer.h"
#include "VyText/FontSet.h"
#include "VyText/TextStyle.h"
#include "VyText/Typesetter.h"
#include "ZarvoIO/BigFile.h"
#include "ZarvoIO/BigFileMemoryStream.h"

namespace CsFontManager {

class CsFontManager final : public CsResource::IFontLoader {
public:
    static constexpr int KI_MAX_FONTS = 11;
    static constexpr int KI_HEAP_SIZE = 262144;
    // Units of the layout cache's text, the terminator included.
    static constexpr size_t K_LAYOUT_CACHE_UNITS = 1024;
    // The line spacing of a handle that is no loaded font.
    static constexpr int KI_NO_FONT_LINE_SPACING = 100;

    static constexpr float sfAdjustScaleX = 0.98f;
    static constexpr float sfAdjustScaleY = 0.96f;
    static constexpr float sfAdjustPosX = 0.0f;
    static constexpr float sfAdjustPosY = 0.5f;

    // What the frame-rate overlay shows, from the platform game object.
    struct FrameRate {
        bool mbShow = false;
        float mfCurrent = 0.0f;
        float mfAverage = 0.0f;
        float mfScreenWidth = 0.0f; // pixels
    };

    CsFontManager() = default;
    ~CsFontManager();
    CsFontManager(const CsFontManager&) = delete;
    CsFontManager& operator=(const CsFontManager&) = delete;

    // No fonts, an empty layout cache, no font server and no glyph cache.
    void Construct();
    // Starts the text engine with the font heap, the glyph cache (at most 11 pages, none made in
    // advance), the font server (sheets of bitmap fonts made through the glyph cache) and the
    // glyph mesh. Safe to repeat; true.
    bool Prepare();
    void Update() { }
    // The frame-rate text in red at the top of the screen, while it is asked for and a font is
    // loaded.
    void Render(const FrameRate& frameRate);
    // Drops the fonts, the archives, the font server, the glyph cache and the heap, and stops the
    // text engine. True.
    bool Release();
    void Destruct() { }

    // path: the font's archive entry name without ".SPRITEFONT" ("IOS/FONTS/DIGITAL").
    int LoadFont(const char* path) override;
    // The font's line height (truncated); 100 for a handle that is no loaded font, 0 for a slot
    // without a face.
    int MeasureLineSpacing(int font);
    // True with the size of the laid-out line; false (size untouched) for a handle that is no
    // loaded font.
    bool GetFontSize(int font, const vystl::wstring& text, Vy::Text::Point& size);
    // Colours are bytes 0 to 255; rotation in radians; nothing for a handle that is no loaded font.
    void RenderFont(int font, const vystl::wstring& text, float x, float y, uint8_t red, uint8_t green,
                    uint8_t blue, uint8_t alpha, float rotation, float scaleX, float scaleY, bool outline,
                    float outlineX, float outlineY, uint8_t outlineRed, uint8_t outlineGreen,
                    uint8_t outlineBlue, uint8_t outlineAlpha, bool shadow, float shadowX, float shadowY,
                    uint8_t shadowRed, uint8_t shadowGreen, uint8_t shadowBlue, uint8_t shadowAlpha,
                    bool applyGlobalScale);

    bool IsValidFont(int font) const { return font >= 0 && font < miFontCount; }
    int getFontCount() const { return miFontCount; }
    // The style a slot's text is laid out with and the font it is laid out in; null for a handle
    // that is no loaded font.
    const Vy::Text::TextStyle* GetStyle(int font) const
    {
        return IsValidFont(font) ? &maSlots[font].mStyle : nullptr;
    }
    Vy::Text::Font* GetFont(int font) const
    {
        return IsValidFont(font) ? maSlots[font].mFont.get() : nullptr;
    }
    // How many layouts have run since Prepare (the layout cache's misses).
    unsigned getLayoutCount() const { return muLayoutCount; }
    Vy::Text::FontServer* GetFontServer() { return mpFontServer.get(); }
    CS::GlyphCache_OPENGL_ES* GetGlyphCache() { return mpGlyphCache.get(); }
    Vy::Text::GlyphMesh_OpenGL_ES& GetGlyphMesh() { return mGlyphMesh; }
    HgxMemory::HeapMalloc& GetHeap() { return mHeap; }

private:
    struct Slot {
        Vy::Text::TextStyle mStyle;
        ZarvoIO::BigFileMemoryStream mStream;
        Vy::Text::AutoRefCount<Vy::Text::Font> mFont; // null when the server has no font at all
    };

    // Opens the archive at data root + name on first use; false (said once) when it cannot.
    bool OpenArchive(ZarvoIO::BigFile& archive, bool& tried, const char* name);
    // The slot's text laid out, from the cache when the text and slot are the ones laid out last.
    const Vy::Text::LineLayout& Layout(int font, const char16_t* text, size_t length);

    std::unique_ptr<Vy::Text::FontServer> mpFontServer;
    std::unique_ptr<CS::GlyphCache_OPENGL_ES> mpGlyphCache;
    Vy::Text::GlyphMesh_OpenGL_ES mGlyphMesh;
    ZarvoIO::BigFile mSpriteFontArchive;
    ZarvoIO::BigFile mBmpFontArchive;
    bool mbSpriteFontArchiveTried = false;
    bool mbBmpFontArchiveTried = false;
    void* mpHeapBlock = nullptr;
    HgxMemory::HeapMalloc mHeap;
    Slot maSlots[KI_MAX_FONTS];
    // Made at Prepare: it keeps the font server it first uses, which Release destroys.
    std::optional<Vy::Text::Typesetter> mTypesetter;
    char16_t maCachedText[K_LAYOUT_CACHE_UNITS] = {};
    size_t muCachedLength = 0;
    int miCachedFont = -1;
    int miFontCount = 0;
    unsigned muLayoutCount = 0;
    bool mbPrepared = false;
};

} // namespace CsFontManager
