/*
 * Runs small word-coded programs that turn one glyph into an effect image such as an outline or a
 * shadow. Instructions are appended first, then Execute interprets them: drawing opcodes render
 * the glyph and stamp its coverage into the shared 8-bit layer, blur and tone curve rework that
 * layer, and a merge composites it in the current colour onto the shared ARGB image. The first
 * successful render sizes both images and fixes the pen position, on which placement, bounds and
 * the final metrics depend. Nothing here takes the lock of the shared images, so the caller must
 * hold it during a run.
 */
#include "EffectsProcessor.h"

#include <algorithm>
#include <cstring>

#include "EffectsBitmaps.h"
#include "Fontara/T2K.h"
#include "VyText/OutlineFont.h"

namespace Vy {
namespace Text {

namespace {

// The values index kArgumentWords, so a new opcode needs an argument count there and a wider range
// check in both RunProgram and AdjustFontMetrics.
enum Opcode : int32_t {
    K_OP_MARGINS = 1,
    K_OP_BRUSH_THRESHOLD = 2,
    K_OP_COLOR = 3,
    K_OP_OFFSET = 4,
    K_OP_EXTRA_X = 5,
    K_OP_EXTRA_Y = 6,
    K_OP_SMOOTH = 7,
    K_OP_BRUSH = 8,
    K_OP_TARGET = 9,
    K_OP_OPTION_10 = 10,
    K_OP_SMEAR = 11,
    K_OP_SMEAR_2 = 12,
    K_OP_DRAW = 13,
    K_OP_CLEAR = 14,
    K_OP_TONE_CURVE = 15,
    K_OP_BLUR = 16,
    K_OP_MERGE = 17,
    K_OP_NOTIFY = 18,
};

// Argument words after each opcode 1 to 18.
constexpr int kArgumentWords[19] = {0, 2, 1, 1, 2, 2, 2, 1, 4, 1, 1, 0, 0, 0, 0, 2, 3, 0, 1};

// The render command of effect glyphs, whatever the font's hinting options.
constexpr int kEffectRenderCommand = 0x8B;

// Keeps the bit pattern rather than the numeric value, so 1.0f travels as 0x3F800000 and WordFloat
// restores it exactly. Copying bytes avoids the aliasing rules that a pointer cast would break.
int32_t FloatWord(float value)
{
    int32_t word;
    std::memcpy(&word, &value, sizeof word);
    return word;
}

float WordFloat(int32_t word)
{
    float value;
    std::memcpy(&value, &word, sizeof value);
    return value;
}

// Positions and sizes a program gives are limited to this many pixels either way, so that no
// pixel arithmetic overflows; real effects use a few pixels.
constexpr int32_t kMaxProgramPixels = 4096;

int32_t Pixels(int32_t word)
{
    return std::clamp(word, -kMaxProgramPixels, kMaxProgramPixels);
}

// A brush weight from a float: truncated, 0 for anything not positive (NaN included), at most 255.
uint32_t Weight(float v)
{
    return v > 0.0f ? uint32_t(std::min(v, 255.0f)) : 0u;
}

// Each curve has 17 nodes for 16 segments of 16 coverage levels; the extra node lets
// ApplyToneCurve read the end of the last segment when the coverage is 240 to 255.
constexpr uint8_t kToneCurves[3][17] = {
    {0, 3, 6, 12, 24, 44, 72, 100, 128, 158, 184, 214, 230, 242, 248, 252, 255},
    {0, 20, 40, 62, 80, 102, 120, 144, 162, 180, 200, 218, 230, 242, 248, 252, 255},
    {0, 3, 6, 12, 24, 38, 56, 76, 94, 112, 136, 154, 176, 194, 216, 235, 255},
};

EffectsBitmaps& Images()
{
    return EffectsState::mEffectsBitmaps;
}

} // namespace

// A borrowed view of the scaler's current bitmap. It owns nothing and goes stale as soon as
// SetCurrentGlyphState purges or renders again.
struct EffectsProcessor::Glyph {
    const uint8_t* mpPixels = nullptr;
    int32_t mnWidth = 0;
    int32_t mnHeight = 0;
    int32_t mnStride = 0;
    int32_t mnLeft = 0; // the bitmap's left edge from the pen, whole pixels
    int32_t mnTop = 0; // its top edge above the baseline, whole pixels
    bool mbGrey = false;
};

EffectsProcessor::EffectsProcessor(Vy::Allocator::ICoreAllocator* allocator) : mpCoreAllocator(allocator)
{
    Images().AddProcessor();
}

EffectsProcessor::~EffectsProcessor()
{
    Images().RemoveProcessor();
}

// Returns how many words fitted. A program cut off at K_MAX_INSTRUCTIONS may end inside an
// instruction, in which case RunProgram stops before that instruction.
unsigned EffectsProcessor::AppendInstructions(const uint32_t* words, unsigned count)
{
    unsigned taken = 0;
    for (; taken < count && mnInstructionCount < K_MAX_INSTRUCTIONS; ++taken) {
        mInstructions[mnInstructionCount++] = int32_t(words[taken]);
    }
    return taken;
}

void EffectsProcessor::AppendBuiltInProgram(unsigned effect, float x, float y, uint32_t base, uint32_t color)
{
    // Truncated to whole pixels; values beyond any glyph's size are limited.
    const auto whole = [](float v) {
        // The self-comparison is false only for NaN, which has no valid integer conversion.
        // Negative values pass through int32_t first, so the word reads back as the same signed
        // number when the program runs.
        return v == v ? uint32_t(int32_t(std::clamp(v, -1024.0f, 1024.0f))) : 0u;
    };
    const uint32_t ix = whole(x);
    const uint32_t iy = whole(y);
    const auto f = [](float v) { return uint32_t(FloatWord(v)); };
    if (effect == 1) {
        // Stamp the glyph with a brush of size 2x + 1 in the outline colour, composite, clear, draw
        // the glyph in its own colour on top, composite, and widen the advance by one pixel.
        const uint32_t words[] = {K_OP_COLOR, color,      K_OP_BRUSH,   0,          2 * ix + 1, f(0.5f),
                                  f(1.0f),    K_OP_SMEAR, K_OP_MERGE,   K_OP_CLEAR, K_OP_COLOR, base,
                                  K_OP_DRAW,  K_OP_MERGE, K_OP_EXTRA_X, 1,          0};
        AppendInstructions(words, 17);
    } else if (effect == 2) {
        // Draw the glyph offset by (x, y) in the shadow colour, blur it twice, composite, clear,
        // draw the glyph in place in its own colour, composite, widen the advance by one pixel.
        const uint32_t words[] = {K_OP_COLOR, color,        K_OP_OFFSET, ix, iy,         K_OP_DRAW,
                                  K_OP_BLUR,  f(2.0f),      f(1.1f),     2,  K_OP_MERGE, K_OP_CLEAR,
                                  K_OP_COLOR, base,         K_OP_OFFSET, 0,  0,          K_OP_DRAW,
                                  K_OP_MERGE, K_OP_EXTRA_X, 1,           0};
        AppendInstructions(words, 22);
    }
}

// Resets everything a previous run left behind, interprets the program, then computes the metrics
// and lets go of the rendered glyph. The instructions themselves are kept, so the same program can
// be run for one glyph after another.
bool EffectsProcessor::Execute(OutlineFont* font, uint16_t glyphId)
{
    mState = DrawingState();
    mpInstruction = mInstructions;
    mpFont = font;
    mnGlyphId = glyphId;
    // An end mark in the first entry means that no brush is built yet; BuildBrush tests for it.
    mBrush[0].mnDx = K_BRUSH_END;
    // This margin applies unless a margins instruction comes before the first render, because the
    // images are sized only once in a run.
    mnImageMargin = 12;
    mnPenX = mnPenY = K_UNSET;
    mBounds = Bounds();
    mnBlurGrowth = 0;
    mResultMetrics = GlyphMetrics();
    mbRunning = true;
    bool ok = true;
    RunProgram();
    // A program that never rendered the glyph (no drawing, an empty program) still measures it:
    // the result is then an empty image at the pen position with the glyph's own advance.
    if (mnPenX == K_UNSET) {
        ok = SetCurrentGlyphState(K_GLYPH_GREY);
    }
    FinishMetrics();
    // FinishMetrics reads the advance from the scaler's current glyph, so the purge made by this
    // call has to come after it.
    if (!SetCurrentGlyphState(K_GLYPH_NONE)) {
        ok = false;
    }
    mbRunning = false;
    // The drawing methods ignore render errors, but a failure before the images were set up leaves
    // the pen unset, and this test reports it.
    return ok && mnPenX != K_UNSET;
}

void EffectsProcessor::RunProgram()
{
    const int32_t* end = mInstructions + mnInstructionCount;
    while (mpInstruction < end) {
        const int32_t op = *mpInstruction++;
        if (op < 1 || op > 18) {
            continue; // unknown words are skipped one at a time
        }
        const int32_t* a = mpInstruction;
        // Compares the words left with the words needed, so no case below reads past the end of
        // the program.
        if (end - a < kArgumentWords[op]) {
            break; // a program cut inside an instruction ends there
        }
        mpInstruction += kArgumentWords[op];
        DrawingState& s = mState;
        switch (op) {
        case K_OP_MARGINS:
            mnImageMargin = a[0];
            s.mnMaxBlurGrowth = a[1];
            break;
        case K_OP_BRUSH_THRESHOLD:
            s.mnBrushThreshold = a[0];
            break;
        case K_OP_COLOR:
            // A colour with a zero alpha byte is taken as opaque: 0x00FF0000 becomes 0xFFFF0000,
            // while 0x80FF0000 is kept as it is.
            s.mColor = uint32_t(a[0]) < 0x1000000u ? (uint32_t(a[0]) | 0xFF000000u) : uint32_t(a[0]);
            break;
        case K_OP_OFFSET:
            s.mnOffsetX = Pixels(a[0]);
            s.mnOffsetY = Pixels(a[1]);
            break;
        case K_OP_EXTRA_X:
            s.mnExtraLeft = Pixels(a[0]);
            s.mnExtraRight = Pixels(a[1]);
            break;
        case K_OP_EXTRA_Y:
            s.mnExtraTop = Pixels(a[0]);
            s.mnExtraBottom = Pixels(a[1]);
            break;
        case K_OP_SMOOTH:
            s.mbSmooth = a[0];
            break;
        case K_OP_BRUSH:
            s.mnBrushType = a[0];
            s.mnBrushSize = Pixels(a[1]);
            s.mfBrushParam1 = WordFloat(a[2]);
            s.mfBrushParam2 = WordFloat(a[3]);
            // New parameters make the built brush stale; the end mark has the next smear build it
            // again.
            mBrush[0].mnDx = K_BRUSH_END;
            break;
        case K_OP_TARGET:
            s.mnTargetLayer = a[0];
            break;
        case K_OP_OPTION_10:
            s.mnOption10 = a[0];
            break;
        case K_OP_SMEAR:
        case K_OP_SMEAR_2:
            DrawGlyphSmearOutline();
            break;
        case K_OP_DRAW:
            DrawGlyph();
            break;
        case K_OP_CLEAR:
            ClearTarget();
            break;
        case K_OP_TONE_CURVE:
            ApplyToneCurve(a[0]);
            break;
        case K_OP_BLUR:
            ApplyBoxBlur(WordFloat(a[0]), WordFloat(a[1]), uint32_t(a[2]));
            break;
        case K_OP_MERGE:
            Merge();
            break;
        default: // 18: a notification for a hook the system never installs
            break;
        }
    }
}

// Turns the drawn bounds, which are in image pixels, into glyph metrics relative to the pen. The
// bounds are widened by the blur first and clipped to the layer afterwards, so the size cannot
// exceed the image.
void EffectsProcessor::FinishMetrics()
{
    const EffectsBitmaps& images = Images();
    Bounds& b = mBounds;
    if (mnPenX == K_UNSET) {
        b = Bounds();
    } else {
        if (b.mnLeft == K_UNSET) {
            // The glyph was rendered but nothing was drawn, so the result is an empty box at the
            // pen.
            b = Bounds{mnPenX, mnPenY, mnPenX, mnPenY};
        } else {
            // The growth estimated by the blur is capped by the program's own maximum, and a
            // negative maximum counts as 0.
            const int32_t g = std::clamp(mnBlurGrowth, 0, std::max(mState.mnMaxBlurGrowth, 0));
            b = Bounds{b.mnLeft - g, b.mnTop - g, b.mnRight + g, b.mnBottom + g};
        }
        b.mnLeft = std::clamp(b.mnLeft, 0, images.mLayer.mnWidth);
        b.mnTop = std::clamp(b.mnTop, 0, images.mLayer.mnHeight);
        // Clipping can leave nothing of a drawing that lay wholly outside the images.
        b.mnRight = std::clamp(b.mnRight, b.mnLeft, images.mLayer.mnWidth);
        b.mnBottom = std::clamp(b.mnBottom, b.mnTop, images.mLayer.mnHeight);
    }
    GlyphMetrics& m = mResultMetrics;
    m.mfSizeX = float(b.mnRight - b.mnLeft);
    m.mfSizeY = float(b.mnBottom - b.mnTop);
    const bool placed = mnPenX != K_UNSET;
    // With the pen at (20, 30) and bounds starting at (14, 10), the bearings are -6 and 20; the
    // vertical one is positive upwards although image rows run downwards.
    m.mfHBearingX = placed ? float(b.mnLeft - mnPenX) : 0.0f;
    m.mfHBearingY = placed ? float(mnPenY - b.mnTop) : 0.0f;
    m.mfHAdvanceX = 0.0f;
    const Fontara::T2K* t = mpFont != nullptr ? mpFont->mpT2K : nullptr;
    if (t != nullptr && t->horizontalMetricsAreValid) {
        // The scaler's advance is 16.16 fixed point, so 655360 is 10 pixels.
        m.mfHAdvanceX = float(t->advance.x) / 65536.0f;
    }
    const bool fixedPitch = t != nullptr && t->isFixedPitch != 0;
    // A zero-width result such as a space keeps its advance in a proportional font. In a
    // fixed-pitch font it is widened like the other glyphs, so that the columns stay equal. The
    // left extra also moves the image right, hence its share in the bearing.
    if (m.mfHAdvanceX != 0.0f && (m.mfSizeX != 0.0f || fixedPitch)) {
        m.mfHBearingX += float(mState.mnExtraLeft);
        m.mfHAdvanceX += float(mState.mnExtraLeft + mState.mnExtraRight);
    }
}

// Switches the scaler between no glyph, a grey one and a monochrome one. The old bitmap is purged
// before another is rendered, and asking for the state already held costs nothing, so consecutive
// draws in one mode share a render.
bool EffectsProcessor::SetCurrentGlyphState(GlyphState state)
{
    if (state == mnGlyphState) {
        return true;
    }
    Fontara::T2K* t = mpFont != nullptr ? mpFont->mpT2K : nullptr;
    int err = 0;
    if (t != nullptr && mnGlyphState != K_GLYPH_NONE) {
        Fontara::T2K_PurgeMemory(t, 1, &err);
    }
    if (t != nullptr && err == 0 && state == K_GLYPH_GREY) {
        Fontara::T2K_RenderGlyph(t, mnGlyphId, 0, 0, 3, kEffectRenderCommand, &err);
    } else if (t != nullptr && err == 0 && state == K_GLYPH_MONOCHROME) {
        // Rendered twice, as the font's own monochrome glyphs: the second run knows the dropouts.
        Fontara::T2K_RenderGlyph(t, mnGlyphId, 0, 0, 0, kEffectRenderCommand, &err);
        if (err == 0) {
            Fontara::T2K_PurgeMemory(t, 1, &err);
        }
        if (err == 0) {
            Fontara::T2K_RenderGlyph(t, mnGlyphId, 0, 0, 0, kEffectRenderCommand, &err);
        }
    }
    // Without a scaler only the change to no glyph can succeed.
    bool ok = t != nullptr || state == K_GLYPH_NONE;
    if (err != 0) {
        // The scaler freed itself and everything made on its handler.
        mpFont->mnScalerError = err;
        mpFont->DropScaler();
        ok = false;
    }
    mnGlyphState = state;
    // Only the first successful render sets up the images. A later switch between grey and
    // monochrome keeps the pen and the pixels, so all drawings of one run line up.
    if (ok && state != K_GLYPH_NONE && mnPenX == K_UNSET) {
        SetupImages();
    }
    return ok;
}

bool EffectsProcessor::CurrentGlyph(Glyph& glyph) const
{
    const Fontara::T2K* t = mpFont != nullptr ? mpFont->mpT2K : nullptr;
    if (t == nullptr || mnGlyphState == K_GLYPH_NONE) {
        return false;
    }
    glyph.mpPixels = t->baseAddr;
    // A glyph without a bitmap is reported with zero size and still counts as current, so callers
    // have to handle a width of 0.
    glyph.mnWidth = t->baseAddr != nullptr ? t->width : 0;
    glyph.mnHeight = t->baseAddr != nullptr ? t->height : 0;
    glyph.mnStride = t->rowBytes;
    // The edges are 26.6 fixed point and the shift rounds down: 100 becomes 1 and -10 becomes -1.
    glyph.mnLeft = t->fLeft26Dot6 >> 6;
    glyph.mnTop = t->fTop26Dot6 >> 6;
    glyph.mbGrey = mnGlyphState == K_GLYPH_GREY;
    return true;
}

void EffectsProcessor::SetupImages()
{
    Glyph glyph;
    if (!CurrentGlyph(glyph)) {
        return;
    }
    const int32_t m = mnImageMargin;
    const int32_t w = glyph.mnWidth;
    const int32_t h = glyph.mnHeight;
    // A margin from a program is kept within reason (0 to 255): it only has to hold the growth.
    const int32_t W = w + 2 * std::clamp(m, 0, 255);
    const int32_t H = h + 2 * std::clamp(m, 0, 255);
    EffectsBitmaps& images = Images();
    // Both images get the same size because Merge walks them with a single index.
    if (!images.mLayer.Resize(W, H, EffectsBitmaps::K_LAYER_ELEMENT) ||
        !images.mImage.Resize(W, H, EffectsBitmaps::K_IMAGE_ELEMENT)) {
        // Leaving the pen unset makes PlaceCurrentGlyph refuse to draw and Execute report failure.
        return;
    }
    images.mLayer.ZeroRows();
    images.mImage.ZeroRows();
    mbLayerClear = true;
    mbImageClear = true;
    mBounds.mnLeft = mBounds.mnTop = K_UNSET;
    // Centres the bitmap. With width 10, margin 12 and left edge 1, W is 34 and the pen is 17 - 1
    // - 5 = 11, so the bitmap starts at 11 + 1 = 12, exactly the margin.
    mnPenX = W / 2 - glyph.mnLeft - w / 2;
    mnPenY = glyph.mnTop + H / 2 - h / 2;
}

// Grows the bounds to the union with the given rectangle. It may reach outside the images, since
// FinishMetrics does the clipping.
void EffectsProcessor::Include(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    Bounds& b = mBounds;
    if (b.mnLeft == K_UNSET) {
        b = Bounds{left, top, right, bottom};
        return;
    }
    b.mnLeft = std::min(b.mnLeft, left);
    b.mnTop = std::min(b.mnTop, top);
    b.mnRight = std::max(b.mnRight, right);
    b.mnBottom = std::max(b.mnBottom, bottom);
}

void EffectsProcessor::Stamp(const Glyph& glyph, int32_t x, int32_t y, uint32_t weight, bool copy)
{
    EffectsImage& layer = Images().mLayer;
    // A stamp that starts left of or above the layer is dropped whole, while one that runs over
    // the right or bottom edge is only cut. The margin therefore has to hold the reach of offsets
    // and brush.
    if (layer.mpPixels == nullptr || x < 0 || y < 0 || x >= layer.mnWidth || y >= layer.mnHeight) {
        return;
    }
    const int32_t columns = std::min(glyph.mnWidth, layer.mnWidth - x);
    const int32_t rows = std::min(glyph.mnHeight, layer.mnHeight - y);
    for (int32_t r = 0; r < rows; ++r) {
        const uint8_t* src = glyph.mpPixels + size_t(r) * size_t(glyph.mnStride);
        uint8_t* dst = static_cast<uint8_t*>(layer.mpPixels) + size_t(y + r) * size_t(layer.mnStride) + x;
        for (int32_t c = 0; c < columns; ++c) {
            uint32_t s;
            if (glyph.mbGrey) {
                s = src[c];
                // Copying overwrites the layer, zeros included, and ignores the weight, so it is
                // valid only on a clear layer at full weight.
                if (copy) {
                    dst[c] = uint8_t(s);
                    continue;
                }
                if (s == 0) {
                    continue;
                }
                if (weight != 255) {
                    s = s == 255 ? weight : Divide255(s * weight);
                }
            } else {
                // Monochrome rows pack eight pixels to a byte, leftmost in the highest bit: column
                // 10 is mask 0x20 of byte 1.
                if ((src[c >> 3] & (0x80u >> (c & 7))) == 0) {
                    continue;
                }
                s = weight;
            }
            dst[c] = s == 255 ? uint8_t(255) : Screen(dst[c], s);
        }
    }
}

// Gives the layer position of the current glyph, or false when there is nothing to stamp. A glyph
// without pixels still places empty bounds at the pen.
bool EffectsProcessor::PlaceCurrentGlyph(Glyph& glyph, int32_t& x, int32_t& y)
{
    if (!CurrentGlyph(glyph) || mnPenX == K_UNSET) {
        return false;
    }
    if (glyph.mnWidth == 0) {
        if (mBounds.mnLeft == K_UNSET) {
            mBounds = Bounds{mnPenX, mnPenY, mnPenX, mnPenY};
        }
        return false;
    }
    x = mnPenX + mState.mnOffsetX + glyph.mnLeft;
    // Rows run downwards while mnTop is measured upwards, so the top is subtracted and a positive
    // offset moves the glyph down.
    y = mnPenY + mState.mnOffsetY - glyph.mnTop;
    return true;
}

void EffectsProcessor::DrawGlyph()
{
    SetCurrentGlyphState(mState.mbSmooth ? K_GLYPH_GREY : K_GLYPH_MONOCHROME);
    Glyph glyph;
    int32_t x = 0;
    int32_t y = 0;
    if (!PlaceCurrentGlyph(glyph, x, y)) {
        return;
    }
    // The plain copy is allowed only for a grey glyph on a clear layer; anything drawn on top of
    // earlier coverage has to be combined with it.
    Stamp(glyph, x, y, 255, glyph.mbGrey && mbLayerClear);
    Include(x, y, x + glyph.mnWidth, y + glyph.mnHeight);
    mbLayerClear = false;
}

// Thickens the glyph by stamping it once for each brush entry at that entry's offset and weight.
// Overlapping stamps combine in the layer, which is why none of them may use the copy path.
void EffectsProcessor::DrawGlyphSmearOutline()
{
    SetCurrentGlyphState(mState.mbSmooth ? K_GLYPH_GREY : K_GLYPH_MONOCHROME);
    BuildBrush();
    Glyph glyph;
    int32_t x = 0;
    int32_t y = 0;
    if (!PlaceCurrentGlyph(glyph, x, y)) {
        return;
    }
    for (const BrushEntry* e = mBrush; e->mnDx != K_BRUSH_END; ++e) {
        if (int32_t(e->mnWeight) >= mState.mnBrushThreshold) {
            Stamp(glyph, x + e->mnDx, y + e->mnDy, e->mnWeight, false);
        }
    }
    // The brush size as the program gave it, not as the brush was limited.
    const int32_t b = mState.mnBrushSize;
    // For size 3 and a glyph 10 wide, the columns counted run from x - 1 to x + 12.
    Include(x - b / 2, y - b / 2, x - b / 2 + glyph.mnWidth + b, y - b / 2 + glyph.mnHeight + b);
    mbLayerClear = false;
}

// Fills mBrush with offsets and weights and ends it with a mark. It returns at once while a brush
// is already built, so repeated smears reuse it until a brush instruction clears the first entry.
void EffectsProcessor::BuildBrush()
{
    if (mBrush[0].mnDx != K_BRUSH_END) {
        return;
    }
    const DrawingState& s = mState;
    auto n = uint32_t(s.mnBrushSize);
    bool square = true;
    // Sizes below 5 are square whatever the type; from 5 on only type 1 is square, and the size
    // stops at 13.
    if (n >= 5) {
        n = std::min(n, 13u);
        square = s.mnBrushType == 1;
    }
    const float p1 = s.mfBrushParam1;
    const float p2 = s.mfBrushParam2;
    const float r = float(n) * 0.5f;
    // Even sizes reach one further to the left and top: size 3 spans -1 to 1, size 4 spans -2 to
    // 1.
    const int32_t low = -int32_t(n / 2);
    const int32_t high = int32_t(n) - int32_t(n / 2) - 1;
    const float factor = (square && s.mnBrushType != 0) ? p1 * p2 : p2;
    unsigned count = 0;
    for (int32_t dy = low; dy <= high; ++dy) {
        for (int32_t dx = low; dx <= high && count < K_MAX_BRUSH_ENTRIES; ++dx) {
            uint32_t weight = 255;
            // Type 0 softens the corners of small brushes. The built-in outline with x = 1 has
            // size 3 and parameters 0.5 and 1.0, so its corners weigh 127 and the other five
            // entries 255.
            if (square) {
                const bool corner = (dx == low || dx == high) && (dy == low || dy == high);
                if (s.mnBrushType == 0 && corner && n == 4) {
                    weight = 0;
                } else if (s.mnBrushType == 0 && corner && n == 3) {
                    weight = Weight(p1 * 255.0f);
                }
            } else {
                // The weight falls with the squared distance from the centre. For size 5 and a
                // first parameter of 1, offset (2, 0) gives 1 - 4 / 6.25 = 0.36, weight 91, and
                // the corner (2, 2) turns negative and becomes 0.
                weight = Weight(p1 * (1.0f - float(dx * dx + dy * dy) / (r * r)) * 255.0f);
            }
            if (factor != 1.0f) {
                weight = Weight(float(weight) * factor);
            }
            mBrush[count++] = BrushEntry{int8_t(dx), int8_t(dy), uint8_t(weight)};
        }
    }
    // The mark follows the last entry, so mBrush needs room for one more than K_MAX_BRUSH_ENTRIES.
    mBrush[count].mnDx = K_BRUSH_END;
}

unsigned EffectsProcessor::GetBrushCount() const
{
    unsigned n = 0;
    while (n < K_MAX_BRUSH_ENTRIES && mBrush[n].mnDx != K_BRUSH_END) {
        ++n;
    }
    return n;
}

// Blurs the layer with a summed-area table, in which each cell holds the sum of the pixels above
// and to the left of it, its own included. Any box sum then takes four reads, whatever the radius.
void EffectsProcessor::ApplyBoxBlur(float radius, float strength, unsigned passes)
{
    EffectsBitmaps& images = Images();
    EffectsImage& layer = images.mLayer;
    if (mState.mnTargetLayer != 1 || mbLayerClear || layer.mpPixels == nullptr) {
        return;
    }
    const int32_t W = layer.mnWidth;
    const int32_t H = layer.mnHeight;
    EffectsImage& table = images.mTable;
    if (W == 0 || H == 0 || !table.Resize(W, H, EffectsBitmaps::K_TABLE_ELEMENT)) {
        return;
    }
    table.ZeroRows();
    // A radius beyond the image reads its edges alone, so it is limited to the image's size; the
    // passes of a program are limited to 255.
    const int32_t d = radius > 0.0f ? int32_t(std::min(radius, float(std::max(W, H)))) : 0;
    // Averages the box and applies the strength. Radius 2.0 and strength 1.1 give 25 pixels and a
    // scale of 0.044, so a fully covered box comes to 280.5 and is limited to 255 below.
    const float scale = strength / float((2 * d + 1) * (2 * d + 1));
    passes = std::min(passes, 255u);
    auto* sums = static_cast<uint32_t*>(table.mpPixels);
    auto* pixels = static_cast<uint8_t*>(layer.mpPixels);
    // Sums wrap modulo 2^32; the differences of one box are exact whatever the image's size.
    const auto at = [&](int32_t x, int32_t y) {
        // Coordinates outside the table read its nearest edge cell, so a box near the border stays
        // within the block.
        return sums[size_t(std::clamp(y, 0, H - 1)) * size_t(W) + size_t(std::clamp(x, 0, W - 1))];
    };
    for (unsigned pass = 0; pass < passes; ++pass) {
        for (int32_t y = 0; y < H; ++y) {
            uint32_t row = 0;
            for (int32_t x = 0; x < W; ++x) {
                // The running row sum plus the finished cell above gives the new cell, so rows
                // have to be built from the top down.
                row += pixels[size_t(y) * size_t(W) + size_t(x)];
                sums[size_t(y) * size_t(W) + size_t(x)] =
                    row + (y > 0 ? sums[size_t(y - 1) * size_t(W) + size_t(x)] : 0);
            }
        }
        for (int32_t y = 0; y < H; ++y) {
            for (int32_t x = 0; x < W; ++x) {
                // With d = 1 at (5, 5) the four reads are at 6 and 3 on each axis, which leaves
                // the sum of columns and rows 4 to 6.
                const uint32_t box =
                    at(x + d, y + d) - at(x - d - 1, y + d) - at(x + d, y - d - 1) + at(x - d - 1, y - d - 1);
                const float v = scale * float(box);
                // Writing in place is fine because the boxes read only the table, which was
                // completed before this loop; the next pass rebuilds it from the blurred pixels.
                pixels[size_t(y) * size_t(W) + size_t(x)] = v > 0.0f ? uint8_t(std::min(v, 255.0f)) : 0;
            }
        }
    }
    // Estimates how far the drawing spread, for FinishMetrics. Two passes of radius 2.0 and
    // strength 1.1 give 2.2, stored as 2; several blurs in one program add up.
    const float growth = radius * strength * 0.5f * float(passes);
    if (growth > 0.0f) {
        mnBlurGrowth = int32_t(std::min(float(mnBlurGrowth) + growth, 65536.0f));
    }
}

void EffectsProcessor::ApplyToneCurve(int32_t curve)
{
    EffectsImage& layer = Images().mLayer;
    if (mState.mnTargetLayer != 1 || layer.mpPixels == nullptr) {
        return;
    }
    const uint8_t* table = kToneCurves[curve == 1 ? 0 : curve == 2 ? 1 : 2];
    auto* pixels = static_cast<uint8_t*>(layer.mpPixels);
    const size_t n = size_t(layer.mnWidth) * size_t(layer.mnHeight);
    for (size_t k = 0; k < n; ++k) {
        const uint32_t v = pixels[k];
        // Every curve starts at 0, so empty pixels can be skipped.
        if (v != 0) {
            const int32_t t = table[v / 16];
            const int32_t u = table[v / 16 + 1];
            // Interpolates between two nodes. For curve 1 and coverage 40, the nodes are 6 and 12
            // and the remainder is 8, so the result is 6 + 8 * 6 / 16 = 9.
            pixels[k] = uint8_t(t + int32_t(v % 16) * (u - t) / 16);
        }
    }
}

void EffectsProcessor::ClearTarget()
{
    EffectsBitmaps& images = Images();
    if (mState.mnTargetLayer == 1) {
        images.mLayer.ZeroRows();
        // Marking the layer clear lets the next grey draw take the copy path again.
        mbLayerClear = true;
    } else {
        images.mImage.ZeroRows();
        mbImageClear = true;
    }
}

// Composites the current colour over the image, with the layer as coverage. The layer is left as
// it was, so a program must clear it before drawing the next part in another colour.
void EffectsProcessor::Merge()
{
    EffectsBitmaps& images = Images();
    const EffectsImage& layer = images.mLayer;
    EffectsImage& image = images.mImage;
    if (layer.mpPixels == nullptr || image.mpPixels == nullptr) {
        return;
    }
    const uint32_t k = mState.mColor;
    const uint32_t alpha = k >> 24;
    const auto* coverage = static_cast<const uint8_t*>(layer.mpPixels);
    auto* out = static_cast<uint32_t*>(image.mpPixels);
    const size_t n = size_t(layer.mnWidth) * size_t(layer.mnHeight);
    for (size_t i = 0; i < n; ++i) {
        uint32_t f = coverage[i];
        if (alpha < 0xFF) {
            // A translucent colour scales the coverage down, so the opaque shortcut below is not
            // taken for it.
            f = Divide255(f * alpha);
        }
        if (f == 0) {
            continue;
        }
        if (f == 255) {
            out[i] = k | 0xFF000000u;
            continue;
        }
        const uint32_t p = out[i];
        // On an untouched pixel the colour is stored at full strength with the coverage as its
        // alpha: 0xFF102030 at coverage 128 gives 0x80102030.
        if (p == 0) {
            out[i] = (k & 0xFFFFFFu) | (f << 24);
            continue;
        }
        uint32_t result = (f + Divide255((p >> 24) * (255 - f))) << 24;
        for (unsigned shift = 0; shift < 24; shift += 8) {
            const uint32_t channel =
                Divide255(((p >> shift) & 0xFFu) * (255 - f)) + Divide255(f * ((k >> shift) & 0xFFu));
            // The two terms are rounded separately, so the limit keeps a sum above 255 from
            // spilling into the neighbouring channel.
            result |= std::min(channel, 255u) << shift;
        }
        out[i] = result;
    }
    mbImageClear = mbLayerClear;
}

// Widens the font's metrics by the extra space the program asks for. During a run it uses the
// values reached so far; outside one it scans the program without drawing, and the last
// instruction of each kind wins.
void EffectsProcessor::AdjustFontMetrics(FontMetrics& metrics)
{
    if (!mbRunning) {
        mState.mnExtraLeft = mState.mnExtraRight = mState.mnExtraTop = mState.mnExtraBottom = 0;
        const int32_t* end = mInstructions + mnInstructionCount;
        for (const int32_t* p = mInstructions; p < end;) {
            const int32_t op = *p++;
            // Words must be decoded exactly as in RunProgram, or an argument could be mistaken for
            // an opcode.
            if (op < 1 || op > 18) {
                continue;
            }
            if (end - p < kArgumentWords[op]) {
                break;
            }
            if (op == K_OP_EXTRA_X) {
                mState.mnExtraLeft = Pixels(p[0]);
                mState.mnExtraRight = Pixels(p[1]);
            } else if (op == K_OP_EXTRA_Y) {
                mState.mnExtraTop = Pixels(p[0]);
                mState.mnExtraBottom = Pixels(p[1]);
            }
            p += kArgumentWords[op];
        }
    }
    const DrawingState& s = mState;
    metrics.mfHAdvanceXMax += float(s.mnExtraLeft + s.mnExtraRight);
    const auto top = float(s.mnExtraTop);
    metrics.mfAscent += top;
    metrics.mfBaseline += top;
    metrics.mfXHeight += top;
    metrics.mfCapsHeight += top;
    metrics.mfOverlinePosition += top;
    metrics.mfDescent -= float(s.mnExtraBottom);
    metrics.mfUnderlinePosition -= float(s.mnExtraBottom);
    // Computed last, from the adjusted values: an extra top of 1 and an extra bottom of 2 make it
    // 3 larger than the original baseline less descent.
    metrics.mfLineHeight = metrics.mfBaseline - metrics.mfDescent;
}

} // namespace Text
} // namespace Vy
