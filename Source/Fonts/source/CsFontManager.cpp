/*
 * Loads fonts into slots, lays strings out with one shared typesetter and passes the line to one
 * shared glyph mesh. LoadFont turns a descriptor into a style, a font file stream and a chosen
 * font; measuring and drawing then both go through Layout, which reuses the last line when it can.
 * Prepare has to run before a font can load, and Release takes everything down in an order that
 * keeps each object alive as long as something may point to it.
 */
#include "CsFontManager/CsFontManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "CsFontManager/CoreAllocatorMalloc.h"
#include "CsFontManager/FontDescriptor.h"
#include "Platform/LogText.h"
#include "VyText/GlyphCache.h"
#include "VyText/StringHelpers.h"
#include "VyText/TextEngine.h"
#include "XnaHardware/HardwareInterface.h"

namespace CsFontManager {

namespace {

// LoadFont refuses names that do not fit: with the 11 characters of ".SPRITEFONT" and the
// terminator, a path may have at most 1012 characters.
constexpr size_t K_PATH_SIZE = 1024;
constexpr size_t K_FRAME_RATE_TEXT_SIZE = 64;
constexpr float K_FRAME_RATE_SCALE = 0.5f;
constexpr float K_FRAME_RATE_OFFSET_X = 90.0f;
constexpr float K_FRAME_RATE_Y = 50.0f;

// Colour bytes 0 to 255 as the mesh's 0 to 1.
void SetColour(float& r, float& g, float& b, float& a, uint8_t red, uint8_t green, uint8_t blue,
               uint8_t alpha)
{
    r = red / 255.0f;
    g = green / 255.0f;
    b = blue / 255.0f;
    a = alpha / 255.0f;
}

} // namespace

CsFontManager::~CsFontManager()
{
    Release();
}

// Resets counters only and frees nothing. Call it before Prepare: Release closes as many slot
// streams as miFontCount says, so clearing the count on a prepared object would leave them open.
void CsFontManager::Construct()
{
    miFontCount = 0;
    miCachedFont = -1;
    muCachedLength = 0;
    muLayoutCount = 0;
}

bool CsFontManager::Prepare()
{
    if (mbPrepared)
        return true;
    Vy::Text::Init();
    // The engine's fonts, streams and glyph pages (the built-in outline face's too) come from it.
    Vy::Text::SetAllocator(&gCoreAllocator);

    // The cache is made first because the font server and the mesh are both given a pointer to it
    // below.
    mpGlyphCache = std::make_unique<CS::GlyphCache_OPENGL_ES>();
    mpGlyphCache->Init(KI_MAX_FONTS, 0);
    mTypesetter.emplace(&gCoreAllocator);

    mpFontServer = std::make_unique<Vy::Text::FontServer>();
    mpFontServer->Init();
    mpFontServer->SetOption(Vy::Text::FontServer::K_OPTION_BMP_CREATE_TEXTURES, 1);
    Vy::Text::SetFontServer(mpFontServer.get());
    mpFontServer->SetDefaultGlyphCache(mpGlyphCache.get());

    mGlyphMesh.Init(&gCoreAllocator, mpGlyphCache.get());

    // This heap holds the archives' data and the slots' streams; the text engine's own blocks come
    // from gCoreAllocator directly.
    mpHeapBlock = gCoreAllocator.Alloc(KI_HEAP_SIZE, "CsFontManager/Heap", 0);
    mHeap.Construct(mpHeapBlock, KI_HEAP_SIZE);
    // Clearing these lets an archive that failed to open be tried again after a Release and a new
    // Prepare.
    mbSpriteFontArchiveTried = mbBmpFontArchiveTried = false;
    miFontCount = 0;
    miCachedFont = -1;
    muLayoutCount = 0;
    mbPrepared = true;
    return true;
}

bool CsFontManager::Release()
{
    if (!mbPrepared)
        return true;
    miCachedFont = -1;
    // The typesetter keeps the font server it used and plain pointers to its fonts.
    mTypesetter.reset();
    // The slots give up their font references before the server that made the fonts shuts down.
    for (Slot& slot : maSlots)
        slot.mFont = {};
    // The layout belonged to the typesetter destroyed above.
    mGlyphMesh.mpLineLayout = nullptr;
    // The engine's global server is cleared only when it is this object's, so one set by someone
    // else stays.
    if (Vy::Text::GetFontServer() == mpFontServer.get())
        Vy::Text::SetFontServer(nullptr);
    mpFontServer->Shutdown();
    mpFontServer.reset();
    mpGlyphCache.reset();
    mGlyphMesh.Init(nullptr, nullptr);
    // Streams were handed to the server by address, so they close after it is gone, and before the
    // heap their bytes live in.
    for (int i = 0; i < miFontCount; ++i)
        maSlots[i].mStream.Close();
    mBmpFontArchive.Close(&mHeap);
    mSpriteFontArchive.Close(&mHeap);
    mHeap.Destruct();
    gCoreAllocator.Free(mpHeapBlock, KI_HEAP_SIZE);
    mpHeapBlock = nullptr;
    Vy::Text::Shutdown();
    miFontCount = 0;
    mbPrepared = false;
    return true;
}

bool CsFontManager::OpenArchive(ZarvoIO::BigFile& archive, bool& tried, const char* name)
{
    // After one failed attempt this keeps returning false without touching the file system, until
    // Prepare clears the flag.
    if (archive.IsLoaded() || tried)
        return archive.IsLoaded();
    tried = true;
    char path[K_PATH_SIZE] = {};
    if (!CsResource::CsResources::BuildFilePath(name, path, sizeof path, false, true) ||
        !archive.Load(path, &mHeap)) {
        Platform::Log("Fonts: the archive %s cannot be loaded; its fonts are missing", name);
        return false;
    }
    return true;
}

// Every refusal returns 0, which is also the first font's handle; a rise in getFontCount tells a
// loaded font from a refused one. While no font is loaded, handle 0 is not valid and draws
// nothing.
int CsFontManager::LoadFont(const char* path)
{
    if (!mbPrepared || path == nullptr)
        return 0;
    if (miFontCount >= KI_MAX_FONTS) {
        Platform::LogOnce("Fonts: %s not loaded: all %d font slots are taken",
                          Platform::QuoteForLog(path).c_str(), KI_MAX_FONTS);
        return 0;
    }
    char entry[K_PATH_SIZE];
    if (std::snprintf(entry, sizeof entry, "%s.SPRITEFONT", path) >= static_cast<int>(sizeof entry))
        return 0;
    if (!OpenArchive(mSpriteFontArchive, mbSpriteFontArchiveTried, "SPRITEFONT.BIG"))
        return 0;
    ZarvoIO::BigFileMemoryStream descriptorBytes;
    descriptorBytes.Construct(&mHeap);
    if (!mSpriteFontArchive.GetEntry(entry, &descriptorBytes)) {
        Platform::LogOnce("Fonts: no descriptor %s; the first font stands in",
                          Platform::QuoteForLog(entry).c_str());
        return 0;
    }
    FontDescriptor descriptor;
    const char* reason = "";
    const bool read =
        ReadFontDescriptor(descriptorBytes.GetData(), descriptorBytes.GetSize(), &descriptor, &reason);
    // The parsed values sit in the descriptor's own arrays, so the bytes can go back to the small
    // font heap at once.
    descriptorBytes.Close();
    if (!read) {
        Platform::LogOnce("Fonts: descriptor %s refused: %s", Platform::QuoteForLog(entry).c_str(), reason);
        return 0;
    }

    // The count goes up only at the end, so the refusals above take no slot. From here on the slot
    // is taken even when the font file is missing.
    const int font = miFontCount;
    Slot& slot = maSlots[font];
    slot.mStream.Construct(&mHeap);
    if (!OpenArchive(mBmpFontArchive, mbBmpFontArchiveTried, "BMPFONT.BIG") ||
        !mBmpFontArchive.GetEntry(descriptor.macFontPath, &slot.mStream))
        Platform::LogOnce("Fonts: no font file %s for %s",
                          Platform::QuoteForLog(descriptor.macFontPath).c_str(),
                          Platform::QuoteForLog(entry).c_str());
    const Vy::Text::FontType type =
        descriptor.mbBitmapFont ? Vy::Text::K_FONT_TYPE_BITMAP : Vy::Text::K_FONT_TYPE_OUTLINE;
    Vy::Text::FontDescription face;
    // The server is given the stream's address, which is why the stream lives in the slot and not
    // on the stack.
    mpFontServer->AddFace(&slot.mStream, type, &face);

    Vy::Text::TextStyle& style = slot.mStyle;
    style = Vy::Text::TextStyle();
    std::copy(std::begin(descriptor.maFamily), std::end(descriptor.maFamily), style.mFamilyNameArray[0]);
    // Without a usable size the style keeps its default one.
    if (descriptor.mbHasSize)
        style.mfSize = descriptor.mfSize;
    style.mEffect = 0;
    style.mSmooth = descriptor.mbBitmapFont ? 0 : 1;
    if (descriptor.mbBold)
        style.mfWeight = 700.0f;
    // A bitmap font is made at its own size and smoothing only: asked for others, the server
    // would make (and keep) a new font for every line laid out.
    if (descriptor.mbBitmapFont && face.mFamily[0] != 0) {
        style.mfSize = face.mfSize;
        style.mSmooth = static_cast<int32_t>(face.mSmooth);
    }
    Vy::Text::Font* chosen = mpFontServer->GetFont(&style, nullptr, 0, 0xFFFF, Vy::Text::K_SCRIPT_NONE, true);
    // The slot takes its own reference first and GetFont's is released after, leaving one held by
    // the slot. In the other order the font could be destroyed in between.
    slot.mFont = Vy::Text::AutoRefCount<Vy::Text::Font>(chosen);
    if (chosen != nullptr)
        chosen->Release(); // the reference GetFont gave
    ++miFontCount;
    return font;
}

// Callers check the handle first, since it indexes maSlots directly. The returned line belongs to
// the typesetter and is overwritten by the next text that misses the cache, so use it before
// laying out another.
const Vy::Text::LineLayout& CsFontManager::Layout(int font, const char16_t* text, size_t length)
{
    if (font == miCachedFont && length == muCachedLength &&
        std::equal(text, text + length, static_cast<const char16_t*>(maCachedText)))
        return mTypesetter->GetLineLayout();
    Vy::Text::LayoutSettings& settings = mTypesetter->GetLayoutSettings();
    settings.mbDynamicFontSelection = false;
    settings.mFontSet.clear();
    settings.mFontSet.insert(maSlots[font].mFont.get());
    mTypesetter->Reset(true);
    mTypesetter->LayoutLine(text, length, 0.0f, 0.0f, &maSlots[font].mStyle);
    ++muLayoutCount;
    // The longest text kept has 1023 units, which with the terminator fills the buffer; one of
    // 1024 is laid out but not cached.
    if (length < K_LAYOUT_CACHE_UNITS) {
        std::copy(text, text + length, maCachedText);
        maCachedText[length] = 0;
        muCachedLength = length;
        miCachedFont = font;
    } else {
        // The typesetter now holds the long text's line, so the old key must not match any more,
        // or the earlier string would be answered with this line. No valid handle is -1.
        miCachedFont = -1;
    }
    return mTypesetter->GetLineLayout();
}

int CsFontManager::MeasureLineSpacing(int font)
{
    if (!IsValidFont(font))
        return KI_NO_FONT_LINE_SPACING;
    Vy::Text::Font* face = maSlots[font].mFont.get();
    Vy::Text::FontMetrics metrics;
    if (face == nullptr || !face->GetFontMetrics(metrics))
        return 0;
    // A font without metrics (or with nonsense ones) has no line height.
    if (!std::isfinite(metrics.mfLineHeight) || metrics.mfLineHeight < 0.0f ||
        metrics.mfLineHeight > static_cast<float>(INT32_MAX))
        return 0;
    // The fraction is dropped: a line height of 18.75 gives 18.
    return static_cast<int>(metrics.mfLineHeight);
}

bool CsFontManager::GetFontSize(int font, const vystl::wstring& text, Vy::Text::Point& size)
{
    if (!IsValidFont(font))
        return false;
    const Vy::Text::LineLayout& line = Layout(font, text.c_str(), text.size());
    size.mX = line.mfLineWidth * sfAdjustScaleX;
    size.mY = line.GetLineHeight() * sfAdjustScaleY;
    return true;
}

void CsFontManager::RenderFont(int font, const vystl::wstring& text, float x, float y, uint8_t red,
                               uint8_t green, uint8_t blue, uint8_t alpha, float rotation, float scaleX,
                               float scaleY, bool outline, float outlineX, float outlineY, uint8_t outlineRed,
                               uint8_t outlineGreen, uint8_t outlineBlue, uint8_t outlineAlpha, bool shadow,
                               float shadowX, float shadowY, uint8_t shadowRed, uint8_t shadowGreen,
                               uint8_t shadowBlue, uint8_t shadowAlpha, bool applyGlobalScale)
{
    if (!IsValidFont(font))
        return;
    // The mesh keeps its fields between draws, so each one is set again here; a field left out
    // would carry over from the last string.
    Vy::Text::GlyphMesh& mesh = mGlyphMesh;
    mesh.mpLineLayout = &Layout(font, text.c_str(), text.size());
    mesh.mfX = x + sfAdjustPosX;
    // The half pixel is added after the caller's position and does not grow with scaleY.
    mesh.mfY = y + sfAdjustPosY;
    mesh.mfScaleX = scaleX * sfAdjustScaleX;
    mesh.mfScaleY = scaleY * sfAdjustScaleY;
    mesh.mfAngle = rotation;
    SetColour(mesh.mfR, mesh.mfG, mesh.mfB, mesh.mfA, red, green, blue, alpha);
    mesh.mbOutline = outline;
    mesh.mfOutlineX = outlineX;
    mesh.mfOutlineY = outlineY;
    SetColour(mesh.mfOutlineR, mesh.mfOutlineG, mesh.mfOutlineB, mesh.mfOutlineA, outlineRed, outlineGreen,
              outlineBlue, outlineAlpha);
    mesh.mbShadow = shadow;
    mesh.mfShadowX = shadowX;
    mesh.mfShadowY = shadowY;
    SetColour(mesh.mfShadowR, mesh.mfShadowG, mesh.mfShadowB, mesh.mfShadowA, shadowRed, shadowGreen,
              shadowBlue, shadowAlpha);
    mesh.Build(applyGlobalScale);
    mesh.Draw();
}

void CsFontManager::Render(const FrameRate& frameRate)
{
    if (!mbPrepared || miFontCount == 0 || !frameRate.mbShow)
        return;
    char text[K_FRAME_RATE_TEXT_SIZE];
    // The text is plain ASCII, so the widened copy below has the same length and fits a buffer of
    // the same count.
    std::snprintf(text, sizeof text, "FPS: %4.1f AVERAGE: %4.1f\n", static_cast<double>(frameRate.mfCurrent),
                  static_cast<double>(frameRate.mfAverage));
    char16_t wide[K_FRAME_RATE_TEXT_SIZE];
    Vy::Text::Strlcpy(wide, text, K_FRAME_RATE_TEXT_SIZE);
    size_t length = 0;
    while (wide[length] != 0)
        ++length;
    // Starts the text 90 pixels left of the centre: a screen 960 wide gives x = 480 - 90 = 390.
    float x = frameRate.mfScreenWidth * 0.5f - K_FRAME_RATE_OFFSET_X;
    float y = K_FRAME_RATE_Y;
    // Build(true) applies the global scale to each corner, so the position is put through the
    // inverse first and ends up where it was given in screen pixels.
    Microsoft::Xna::Framework::HardwareInterface::ApplyInverseGlobalScaleToPoint(x, y);

    Vy::Text::GlyphMesh& mesh = mGlyphMesh;
    // The overlay shares the one-entry layout cache, so drawing it displaces the last string,
    // which is laid out again when next used.
    mesh.mpLineLayout = &Layout(0, wide, length);
    mesh.mfX = x;
    mesh.mfY = y;
    mesh.mfScaleX = mesh.mfScaleY = K_FRAME_RATE_SCALE;
    mesh.mfAngle = 0.0f;
    SetColour(mesh.mfR, mesh.mfG, mesh.mfB, mesh.mfA, 255, 0, 0, 255);
    mesh.mbOutline = false;
    mesh.mbShadow = false;
    mesh.Build(true);
    mesh.Draw();
}

} // namespace CsFontManager
