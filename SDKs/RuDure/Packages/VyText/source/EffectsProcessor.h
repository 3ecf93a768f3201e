#pragma once
// The interpreter of glyph effects. An outline font with an effect gives each glyph to Execute,
// which runs the effect's program (at most 40 words: opcodes followed by their arguments, floats
// as their bits) against the shared images of EffectsBitmaps: the glyph is drawn into the 8-bit
// layer, thickened with a brush (outline) or blurred (shadow), and composited in a colour onto the
// 32-bit ARGB image. The result is the image's rectangle in GetBounds and the glyph's metrics,
// growth included, in GetResultMetrics. Built-in programs: effect 1 outline, effect 2 drop shadow.
//
// The caller holds the shared images (EffectsBitmaps::BeginUse) and the font's face lock while
// Execute runs, and until it has read the result. All pixel arithmetic is 8-bit with the rounded
// division by 255 of Divide255.

#include <cstdint>

#include "QxMalloc/ICoreAllocator.h"
#include "VyText/Font.h"

namespace Vy {
namespace Text {

class OutlineFont;

class EffectsProcessor {
public:
    static constexpr int K_MAX_INSTRUCTIONS = 40;
    static constexpr int K_MAX_BRUSH_ENTRIES = 169; // 13 x 13
    static constexpr int8_t K_BRUSH_END = 127;
    static constexpr int32_t K_UNSET = 0x7FFFFFFF; // pen position not set up; bounds empty

    // How the scaler holds the glyph being processed.
    enum GlyphState : int32_t { K_GLYPH_NONE = 0, K_GLYPH_MONOCHROME = 1, K_GLYPH_GREY = 2 };

    struct BrushEntry {
        int8_t mnDx = K_BRUSH_END;
        int8_t mnDy = 0;
        uint8_t mnWeight = 0;
    };

    // Reset at the start of every glyph to the values given here.
    struct DrawingState {
        int32_t mnBrushThreshold = 2; // brush entries of smaller weight are skipped
        uint32_t mColor = 0xFF000000; // ARGB
        int32_t mnOffsetX = 0; // the glyph's place relative to its pen position, pixels
        int32_t mnOffsetY = 0;
        int32_t mnExtraLeft = 0; // growth of the advance, before and after the glyph
        int32_t mnExtraRight = 0;
        int32_t mnExtraTop = 0; // vertical growth, used by the font metrics only
        int32_t mnExtraBottom = 0;
        int32_t mnMaxBlurGrowth = 12;
        int32_t mbSmooth = 1; // draw the glyph grey rather than monochrome
        int32_t mnBrushType = 0; // 1 square, other round (sizes of 5 and more)
        int32_t mnBrushSize = 3;
        float mfBrushParam1 = 0.5f;
        float mfBrushParam2 = 1.0f;
        int32_t mnTargetLayer = 1; // 1 the 8-bit layer, other the 32-bit image
        int32_t mnOption10 = 3; // set by opcode 10, read by nothing
    };

    struct Bounds {
        int32_t mnLeft = 0;
        int32_t mnTop = 0;
        int32_t mnRight = 0;
        int32_t mnBottom = 0;
    };

    explicit EffectsProcessor(Vy::Allocator::ICoreAllocator* allocator);
    ~EffectsProcessor();
    EffectsProcessor(const EffectsProcessor&) = delete;
    EffectsProcessor& operator=(const EffectsProcessor&) = delete;

    // Appends program words; words past the 40th are dropped. Returns how many were taken.
    unsigned AppendInstructions(const uint32_t* words, unsigned count);
    // The program of a built-in effect (1 outline, 2 shadow; others append nothing) with x and y
    // its parameters, base the glyph's colour and color the outline's or shadow's.
    void AppendBuiltInProgram(unsigned effect, float x, float y, uint32_t base, uint32_t color);
    const int32_t* GetInstructions() const { return mInstructions; }
    int32_t GetInstructionCount() const { return mnInstructionCount; }

    // Runs the program for one glyph of the font; false when the scaler failed on the glyph.
    bool Execute(OutlineFont* font, uint16_t glyphId);
    // Grows font metrics by the program's extra sizes (opcodes 5 and 6).
    void AdjustFontMetrics(FontMetrics& metrics);

    // The steps of Execute, for the font and tests.
    bool SetCurrentGlyphState(GlyphState state);
    void SetupImages();
    void DrawGlyph();
    void DrawGlyphSmearOutline();
    void BuildBrush();
    void ApplyBoxBlur(float radius, float strength, unsigned passes);
    void ApplyToneCurve(int32_t curve);
    void ClearTarget();
    void Merge();

    DrawingState& GetDrawingState() { return mState; }
    // Whether the layer holds nothing; the drawing steps keep it, a test that fills the layer by
    // hand sets it.
    bool IsLayerClear() const { return mbLayerClear; }
    void SetLayerClear(bool clear) { mbLayerClear = clear; }
    const BrushEntry* GetBrush() const { return mBrush; }
    // Entries before the terminator.
    unsigned GetBrushCount() const;
    const Bounds& GetBounds() const { return mBounds; }
    const GlyphMetrics& GetResultMetrics() const { return mResultMetrics; }
    int32_t GetBlurGrowth() const { return mnBlurGrowth; }
    int32_t GetPenX() const { return mnPenX; }
    int32_t GetPenY() const { return mnPenY; }
    Vy::Allocator::ICoreAllocator* GetAllocator() const { return mpCoreAllocator; }

    // x * y / 255 for 8-bit x and y, given x * y: ((p + 1) + ((p + 1) >> 8)) >> 8.
    static uint32_t Divide255(uint32_t product) { return ((product + 1) + ((product + 1) >> 8)) >> 8; }
    // The pixel p screened with s.
    static uint8_t Screen(uint32_t p, uint32_t s) { return uint8_t(255 - Divide255((255 - p) * (255 - s))); }

private:
    struct Glyph; // the scaler's image of the glyph
    bool CurrentGlyph(Glyph& glyph) const;
    // The current glyph and its top-left pixel at the pen; false when there is none to draw (a
    // blank glyph still marks the pen in empty bounds).
    bool PlaceCurrentGlyph(Glyph& glyph, int32_t& x, int32_t& y);
    void Include(int32_t left, int32_t top, int32_t right, int32_t bottom);
    // Stamps the glyph at (x, y) into the layer with weight (255 copies grey pixels as they are).
    void Stamp(const Glyph& glyph, int32_t x, int32_t y, uint32_t weight, bool copy);
    void RunProgram();
    void FinishMetrics();

    Vy::Allocator::ICoreAllocator* mpCoreAllocator;
    DrawingState mState;
    int32_t mInstructions[K_MAX_INSTRUCTIONS] = {};
    int32_t mnInstructionCount = 0;
    const int32_t* mpInstruction = mInstructions;
    OutlineFont* mpFont = nullptr;
    uint16_t mnGlyphId = 0xFFFF;
    BrushEntry mBrush[K_MAX_BRUSH_ENTRIES + 1];
    int32_t mnImageMargin = 12;
    bool mbLayerClear = true;
    bool mbImageClear = true;
    bool mbRunning = false;
    int32_t mnPenX = K_UNSET;
    int32_t mnPenY = K_UNSET;
    Bounds mBounds;
    int32_t mnBlurGrowth = 0;
    GlyphMetrics mResultMetrics;
    GlyphState mnGlyphState = K_GLYPH_NONE;
};

} // namespace Text
} // namespace Vy
