#pragma once
// The font of scalable outline files (TrueType), read through the font rasterizer. It fills its
// description and metrics from the file's tables, maps characters to glyph ids, answers kerning
// and renders single glyphs into 1-bit or 8-bit coverage images.
//
// The fonts made from one face share its FaceData: the face's bytes (as a rasterizer stream) and
// the face lock, under which all rasterizer work of every font of the face runs. A font opened
// from memory reads the bytes in place: they must outlive every font of the face.
//
// With option 1 set before opening, the font reads the file's OpenType layout tables (GDEF, GSUB)
// once and GetOTF hands them out; otherwise GetOTF returns null.
//
// With an effect set (SetEffect: 1 outline, 2 drop shadow), glyphs are rendered by the font's
// effects processor into 32-bit ARGB images, their metrics include the effect's growth, and the
// font metrics grow once to match. Only one effect glyph is processed at a time in the process:
// rendering one holds the shared effect images until DoneGlyphBitmap.

#include <atomic>
#include <cstdint>
#include <unordered_map>

#include "VyText/Font.h"
#include "VyText/OTF.h"
#include "VyThread/Futex.h"

namespace Fontara {
struct tsiMemhandler;
struct InputStream;
struct sfntClass;
struct T2K;
} // namespace Fontara

namespace Vy {
namespace IO {
class IStream;
} // namespace IO

namespace Text {

class EffectsProcessor;

struct FaceData {
    Fontara::tsiMemhandler* mpMemhandler = nullptr;
    Fontara::InputStream* mpInputStream = nullptr;
    Vy::IO::IStream* mpStream = nullptr; // the stream read through, one reference held; null for memory
    Vy::Thread::Futex mFutex;
    Vy::Allocator::ICoreAllocator* mpCoreAllocator = nullptr;
    std::atomic<int32_t> mnRefCount{1};

    // Returns the new count; the release that reaches 0 frees the stream, the handler and the record.
    int Release();
    int AddRef() { return mnRefCount.fetch_add(1, std::memory_order_relaxed) + 1; }
};

class OutlineFont : public Font {
public:
    // Font option ids of outline fonts (SetOption).
    enum Option {
        K_OPTION_LOAD_OPENTYPE_TABLES = 1,
        K_OPTION_DPI = 2,
        K_OPTION_USE_HINTING = 3,
        K_OPTION_4 = 4,
        K_OPTION_5 = 5,
    };
    // Render commands of the scaler: with hints allowed and asked for, else fractional and centred.
    static constexpr int K_COMMAND_HINTED = 0x8B;
    static constexpr int K_COMMAND_UNHINTED = 0x5A;

    explicit OutlineFont(Vy::Allocator::ICoreAllocator* allocator = nullptr);
    ~OutlineFont() override;

    bool Close() override;
    void SetOption(int option, int value) override;
    BitmapFormat GetBitmapFormat() const override;
    FontType GetFontType() override;
    bool GetFontDescription(FontDescription& description) override;
    bool GetFontMetrics(FontMetrics& metrics) override;
    bool GetGlyphMetrics(uint16_t glyphId, GlyphMetrics& metrics) override;
    unsigned GetGlyphIds(const char16_t* text, unsigned length, uint16_t* glyphIds, bool useReplacementGlyph,
                         unsigned strideBytes, bool writeInvalidGlyphs) override;
    unsigned GetGlyphIds(const char* text, unsigned length, uint16_t* glyphIds, bool useReplacementGlyph,
                         unsigned strideBytes, bool writeInvalidGlyphs) override;
    bool IsCharSupported(char16_t c, Script script) override;
    bool GetKerning(uint16_t firstGlyphId, uint16_t secondGlyphId, Kerning& kerning, int direction,
                    bool flag) override;
    float GetSize() const override { return mFontDescription.mfSize; }
    bool SetTransform(float xx, float xy, float yx, float yy) override;
    bool SetTransform(float size, float angle, float skew) override;
    bool RenderGlyphBitmap(const GlyphBitmap** bitmap, uint16_t glyphId, unsigned flags, float x,
                           float y) override;
    void DoneGlyphBitmap(const GlyphBitmap* bitmap) override;
    OTF* GetOTF() override { return mbLoadOpenTypeTables && mOTF.IsLoaded() ? &mOTF : nullptr; }

    bool Open(Vy::IO::IStream* stream, int faceIndex);
    bool Open(const void* data, unsigned size, int faceIndex);
    void SetSmoothing(Smooth smooth) { mFontDescription.mSmooth = smooth; }
    // Stores the effect (0 none) with its parameters; a non-zero effect makes the font's effects
    // processor when it has none. The program is chosen once, at the first effect glyph or metrics.
    void SetEffect(unsigned effect, float x, float y, unsigned baseColor, unsigned effectColor,
                   unsigned highlightColor);
    // Null while no effect was set.
    EffectsProcessor* GetEffectsProcessor() const { return mpEffectsProcessor; }

    // Face data for the fonts of one face, over a stream (one reference taken) or memory bytes;
    // null when the allocator or the rasterizer cannot make it.
    static FaceData* CreateFaceData(Vy::Allocator::ICoreAllocator* allocator, Vy::IO::IStream* stream,
                                    const void* data, unsigned size, int last);
    // Shares a face's data with this font (one reference taken) before it opens.
    void SetFaceData(FaceData* faceData);
    FaceData* GetFaceData() const { return mpFaceData; }
    // The scaler command glyphs are rendered with.
    int GetRenderCommand() const;

private:
    friend class EffectsProcessor; // renders the glyph it processes with the font's scaler

    bool HasEffect() const { return mFontDescription.mEffect != 0 && mpEffectsProcessor != nullptr; }
    // Gives the processor the program of the font's effect, once.
    void InitEffectsProcessor();
    // Under the face lock, holding the shared effect images: runs the effect on the glyph.
    bool RunEffect(uint16_t glyphId);
    bool OpenInternal(int faceIndex);
    bool OpenWith(FaceData* faceData, Vy::IO::IStream* stream, const void* data, unsigned size,
                  int faceIndex);
    // Under the face lock: the layout tables from the stream, else from the bytes in memory.
    void LoadLayoutTables(Vy::IO::IStream* stream, const void* data, unsigned size);
    bool RenderAndMeasure(uint16_t glyphId, int8_t xf, int8_t yf, GlyphMetrics& metrics);
    // After a scaler error the rasterizer has freed the font's handler and all made on it.
    void DropScaler();
    // The glyph of a character: a non-zero index, or index 0 when the font says it exists.
    bool LookupGlyph(char16_t c, uint16_t& glyphId);
    bool ReadNames();

    std::unordered_map<uint16_t, GlyphMetrics> mGlyphMetricsMap;
    GlyphBitmap mGlyphBitmap;
    int16_t mnDPI = 96;
    bool mbEffectsProcessorReady = false;
    bool mbMetricsAdjusted = false;
    bool mbUseHinting = true;
    bool mbOption4 = false;
    bool mbOption5 = false;
    bool mbOpen = false;
    bool mbHintingAllowed = true;
    bool mbLoadOpenTypeTables = false;
    EffectsProcessor* mpEffectsProcessor = nullptr;
    FaceData* mpFaceData = nullptr;
    Fontara::tsiMemhandler* mpMemhandler = nullptr;
    Fontara::T2K* mpT2K = nullptr;
    int mnScalerError = 0;
    Fontara::sfntClass* mpSfntClass = nullptr;
    char16_t mFullName[256] = {};
    OTF mOTF; // read once, on the first open with option 1
};

} // namespace Text
} // namespace Vy
