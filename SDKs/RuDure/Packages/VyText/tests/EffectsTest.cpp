// Glyph effects of outline fonts: the effects processor's brushes, blur, compositing and metrics,
// the font's 32-bit effect glyphs over DejaVu Sans, and golden images of an outlined and a
// shadowed line laid out by the typesetter.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "EffectsBitmaps.h"
#include "EffectsProcessor.h"
#include "Platform/GoldenImage.h"
#include "TestSupport/CountingAllocator.h"
#include "TestSupport/ReadFile.h"
#include "VyText/OutlineFont.h"
#include "VyText/Typesetter.h"

namespace {

using namespace Vy::Text;

// These constants are also keys: Bytes compares the pointer with kDejaVuSans, not the text, so
// callers must pass one of the two constants and never an equal string of their own.
constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDejaVuSansMono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// Program words are 32 bits wide and carry float arguments as their bit pattern, so 1.0f becomes
// 0x3F800000, not 1. Copying with memcpy avoids reading a float through an integer pointer, which
// the language forbids.
uint32_t Bits(float v)
{
    uint32_t w;
    std::memcpy(&w, &v, sizeof w);
    return w;
}

// Brushes as the drawing state describes them: (type, size, p1, p2) -> entries, the weights of
// some positions, and how many entries reach the threshold of 2.
TEST(EffectsBrush, BrushesFollowTypeSizeAndParameters)
{
    TestSupport::CountingAllocator allocator;
    struct Case {
        const char* name;
        int32_t type, size;
        float p1, p2;
        // A stamps value of 0 beside a nonzero entries means the count is not checked, as in the
        // size 20 case.
        unsigned entries, stamps;
        std::vector<std::array<int, 3>> weights; // dx, dy, weight
    };
    // Weights are cut, not rounded: 0.5 x 255 = 127.5 gives 127. Even sizes lean to the top left,
    // so size 4 runs from -2 to 1 and size 2 from -1 to 0. The stamp counts follow from the
    // dropped corners: 25 - 4 = 21 and 16 - 4 = 12. Size 20 yields 13 x 13 = 169 entries with
    // offsets -6 to 6.
    const Case cases[] = {
        {"outline of x 1: square 3, corners p1 x 255",
         0,
         3,
         0.5f,
         1.0f,
         9,
         9,
         {{-1, -1, 127}, {1, 1, 127}, {0, 0, 255}, {1, 0, 255}, {0, -1, 255}}},
        {"outline of x 2: round 5",
         0,
         5,
         0.5f,
         1.0f,
         25,
         21,
         {{0, 0, 127}, {2, 0, 45}, {-2, 0, 45}, {0, 2, 45}, {0, -2, 45}, {-2, -2, 0}, {2, 2, 0}, {2, -2, 0}}},
        {"square 4 of type 0 drops its corners",
         0,
         4,
         0.5f,
         1.0f,
         16,
         12,
         {{-2, -2, 0}, {1, 1, 0}, {-2, 1, 0}, {0, 0, 255}, {-1, -2, 255}}},
        {"size 20 is built as 13", 0, 20, 0.5f, 1.0f, 169, 0, {{-6, -6, 0}, {6, 6, 0}, {0, 0, 127}}},
        {"square 7 of type 1 scales by p1 x p2", 1, 7, 0.5f, 1.0f, 49, 49, {{-3, -3, 127}, {0, 0, 127}}},
        {"square 2 of type 0 keeps its weights", 0, 2, 0.5f, 1.0f, 4, 4, {{-1, -1, 255}, {0, 0, 255}}},
        {"round 5 scaled by p2", 0, 5, 1.0f, 0.5f, 25, 21, {{0, 0, 127}}},
        {"size 0 has no entries", 0, 0, 0.5f, 1.0f, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EffectsProcessor processor(&allocator);
        EffectsProcessor::DrawingState& s = processor.GetDrawingState();
        s.mnBrushType = c.type;
        s.mnBrushSize = c.size;
        s.mfBrushParam1 = c.p1;
        s.mfBrushParam2 = c.p2;
        processor.BuildBrush();
        ASSERT_EQ(processor.GetBrushCount(), c.entries);
        const EffectsProcessor::BrushEntry* brush = processor.GetBrush();
        // The list carries an end mark one place after its last entry, so a reader can walk it
        // without the count. For size 0 the mark is entry 0.
        EXPECT_EQ(brush[c.entries].mnDx, EffectsProcessor::K_BRUSH_END);
        unsigned stamps = 0;
        for (unsigned k = 0; k < c.entries; ++k) {
            stamps += brush[k].mnWeight >= 2 ? 1 : 0;
        }
        if (c.stamps != 0 || c.entries == 0) {
            EXPECT_EQ(stamps, c.stamps);
        }
        // Entries are looked up by offset rather than by index, so this check does not depend on
        // the order, which the last loop tests on its own. An offset missing from the brush fails
        // through found.
        for (const auto& [dx, dy, weight] : c.weights) {
            bool found = false;
            for (unsigned k = 0; k < c.entries; ++k) {
                if (brush[k].mnDx == dx && brush[k].mnDy == dy) {
                    EXPECT_EQ(brush[k].mnWeight, weight) << dx << "," << dy;
                    found = true;
                }
            }
            EXPECT_TRUE(found) << dx << "," << dy;
        }
        // Rows from the top, each from the left.
        for (unsigned k = 1; k < c.entries; ++k) {
            EXPECT_TRUE(brush[k].mnDy > brush[k - 1].mnDy ||
                        (brush[k].mnDy == brush[k - 1].mnDy && brush[k].mnDx == brush[k - 1].mnDx + 1));
        }
    }
}

TEST(EffectsProgram, BuiltInProgramsHoldTheirWords)
{
    TestSupport::CountingAllocator allocator;
    EffectsProcessor outline(&allocator);
    // The effect's x is cut to a whole number before the brush size is made from it: 2.7 gives 2,
    // and 2 x 2 + 1 = 5 is the third word after opcode 8's place in the list. The effect colour is
    // set first and the base colour second, so the glyph is drawn over its outline. The closing 5,
    // 1, 0 widens the advance by one pixel.
    outline.AppendBuiltInProgram(1, 2.7f, 0.0f, 0xFFFFFFFF, 0xFF102030);
    const std::vector<uint32_t> outlineWords = {3, 0xFF102030, 8,  0,  5, Bits(0.5f), Bits(1.0f), 11, 17, 14,
                                                3, 0xFFFFFFFF, 13, 17, 5, 1,          0};
    // The count is asserted first because the vector below reads exactly 17 words from the
    // processor's array, whatever its real length.
    ASSERT_EQ(outline.GetInstructionCount(), 17);
    EXPECT_EQ(std::vector<uint32_t>(outline.GetInstructions(), outline.GetInstructions() + 17), outlineWords);

    EffectsProcessor shadow(&allocator);
    // Offsets are stored as signed whole numbers in unsigned words, so -2.0f becomes uint32_t(-2).
    // The program sets the offset to (3, -2) for the shadow and back to 0, 0 before it draws the
    // glyph itself; without the second opcode 4 the glyph would move along with its shadow.
    shadow.AppendBuiltInProgram(2, 3.0f, -2.0f, 0xFFFFFFFF, 0x80000000);
    const std::vector<uint32_t> shadowWords = {
        3,          0x80000000, 4, 3, uint32_t(-2), 13, 16, Bits(2.0f), Bits(1.1f), 2, 17, 14, 3,
        0xFFFFFFFF, 4,          0, 0, 13,           17, 5,  1,          0};
    ASSERT_EQ(shadow.GetInstructionCount(), 22);
    EXPECT_EQ(std::vector<uint32_t>(shadow.GetInstructions(), shadow.GetInstructions() + 22), shadowWords);

    EffectsProcessor none(&allocator);
    // Effect 3 adds no words and reports no error, which leaves the processor empty for the
    // program appended next.
    none.AppendBuiltInProgram(3, 1.0f, 1.0f, 0, 0);
    EXPECT_EQ(none.GetInstructionCount(), 0);
    // A registered program is cut at 40 words.
    const std::vector<uint32_t> many(50, 18);
    EXPECT_EQ(none.AppendInstructions(many.data(), 50), 40u);
    EXPECT_EQ(none.GetInstructionCount(), 40);
}

// The processor over shared images set up by hand: one row of layer pixels and of image words.
class EffectsImages : public ::testing::Test {
protected:
    void SetUp() override
    {
        mProcessor = std::make_unique<EffectsProcessor>(&mAllocator);
        // The fixture claims the shared images under its own address, in the place where a font
        // would claim them while rendering, and has them draw on mAllocator.
        mImages.BeginUse(this, &mAllocator);
    }
    void TearDown() override
    {
        // The leak check has to come last: the image memory came from mAllocator and stays
        // allocated while a processor exists, so an earlier check would count it as live.
        mImages.EndUse();
        mProcessor.reset(); // the last processor frees the images
        EXPECT_EQ(mAllocator.miLive, 0);
    }
    // The images outlive a single case, so their rows are cleared at each call. The merge test
    // relies on this: it never writes layer pixel 2 and expects it to have no coverage.
    void Size(int32_t width, int32_t height)
    {
        ASSERT_TRUE(mImages.mLayer.Resize(width, height, EffectsBitmaps::K_LAYER_ELEMENT));
        ASSERT_TRUE(mImages.mImage.Resize(width, height, EffectsBitmaps::K_IMAGE_ELEMENT));
        mImages.mLayer.ZeroRows();
        mImages.mImage.ZeroRows();
    }
    // The layer holds one byte per pixel and the image one 32-bit word. Tests index both as y *
    // width + x, so they count on rows that follow each other without padding at the sizes used
    // here.
    uint8_t* Layer() { return static_cast<uint8_t*>(mImages.mLayer.mpPixels); }
    uint32_t* Image() { return static_cast<uint32_t*>(mImages.mImage.mpPixels); }
    // Runs a program without a font: only the state-setting words take effect.
    void Run(std::vector<uint32_t> words)
    {
        // A new processor keeps drawing state from leaking between runs. It is built before the
        // assignment destroys the old one, so at least one processor exists throughout and the
        // shared images are not freed in between.
        mProcessor = std::make_unique<EffectsProcessor>(&mAllocator);
        mProcessor->AppendInstructions(words.data(), unsigned(words.size()));
        // Execute reports failure because there is no glyph to draw, yet the state its words have
        // set, such as the colour, stays in the processor. Tests then call Merge or ApplyBoxBlur
        // directly on that state.
        EXPECT_FALSE(mProcessor->Execute(nullptr, 0)) << "no font, no glyph";
    }

    TestSupport::CountingAllocator mAllocator;
    EffectsBitmaps& mImages = EffectsState::mEffectsBitmaps;
    std::unique_ptr<EffectsProcessor> mProcessor;
};

TEST_F(EffectsImages, MergeCompositesTheLayerInTheColour)
{
    struct Case {
        const char* name;
        uint32_t color; // as opcode 3 gives it
        uint32_t before; // every image pixel
        std::vector<uint32_t> after; // for coverage 255, 128, 0
    };
    // Coverage is multiplied by the colour's alpha: 128 x 128 / 255 = 64, or 0x40. Over a
    // transparent pixel the red stays 0xFF and only the alpha drops, so the image holds colours
    // that are not multiplied by alpha. Over opaque blue, coverage 128 leaves 128 of red (0x80)
    // and 127 of blue (0x7F).
    const Case cases[] = {
        {"a colour without alpha is opaque", 0x00FF0000, 0, {0xFFFF0000, 0x80FF0000, 0}},
        {"alpha 0x80 halves the coverage", 0x80FF0000, 0, {0x80FF0000, 0x40FF0000, 0}},
        {"over blue", 0xFFFF0000, 0xFF0000FF, {0xFFFF0000, 0xFF80007F, 0xFF0000FF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Run({3, c.color});
        Size(3, 1);
        Layer()[0] = 255;
        Layer()[1] = 128;
        for (int k = 0; k < 3; ++k) {
            Image()[k] = c.before;
        }
        // Merge is called with the pixels written straight into the layer, so the result depends
        // only on the colour word, the coverage and the earlier image content.
        mProcessor->Merge();
        EXPECT_EQ(std::vector<uint32_t>(Image(), Image() + 3), c.after);
    }
}

TEST_F(EffectsImages, BoxBlurSpreadsAPixelOverItsBox)
{
    Run({});
    Size(7, 7);
    // A point of 255 in the middle: the blur of radius 1 spreads it over 3 x 3 pixels of 255 / 9.
    Layer()[3 * 7 + 3] = 255;
    // The pixel was written behind the processor's back, so its flag still says that the layer is
    // clear. The blur trusts the flag, not the pixels, and returns with the point still at 255.
    mProcessor->ApplyBoxBlur(1.0f, 1.0f, 1);
    EXPECT_EQ(Layer()[3 * 7 + 3], 255) << "a clear layer is not blurred";
    // Clearing the flag stands in for what drawing a glyph would do; from here on the blur works
    // on the layer.
    mProcessor->SetLayerClear(false);
    mProcessor->ApplyBoxBlur(1.0f, 1.0f, 1);
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 7; ++x) {
            const bool inBox = std::abs(x - 3) <= 1 && std::abs(y - 3) <= 1;
            // 255 / 9 = 28.33 is cut to 28, and the same value in all nine pixels shows a flat box
            // without a stronger centre.
            EXPECT_EQ(Layer()[y * 7 + x], inBox ? 28 : 0) << x << "," << y;
        }
    }
    EXPECT_EQ(mProcessor->GetBlurGrowth(), 0) << "1 x 1 x 0.5 x 1 truncated";
    // The shadow's blur: 2 x 1.1 x 0.5 x 2 = 2.2 grows the drawing by 2.
    mProcessor->ApplyBoxBlur(2.0f, 1.1f, 2);
    EXPECT_EQ(mProcessor->GetBlurGrowth(), 2);
    // A blur aimed at the 32-bit image does nothing.
    mProcessor->GetDrawingState().mnTargetLayer = 2;
    mProcessor->ApplyBoxBlur(2.0f, 1.1f, 2);
    EXPECT_EQ(mProcessor->GetBlurGrowth(), 2);
}

// The program's extra sizes grow font metrics: the built-in effects only widen the advance.
TEST(EffectsMetrics, ExtraSizesGrowFontMetrics)
{
    TestSupport::CountingAllocator allocator;
    FontMetrics base;
    base.mfHAdvanceXMax = 20.0f;
    base.mfAscent = base.mfBaseline = 15.0f;
    base.mfDescent = -4.0f;
    base.mfLineHeight = 20.0f;
    base.mfUnderlinePosition = -2.0f;
    {
        EffectsProcessor outline(&allocator);
        outline.AppendBuiltInProgram(1, 1.0f, 0.0f, 0, 0);
        FontMetrics m = base;
        // The line height is worked out anew instead of being enlarged: 15 - (-4) = 19 replaces
        // the font's own 20, although this effect leaves ascent and descent alone.
        outline.AdjustFontMetrics(m);
        EXPECT_EQ(m.mfHAdvanceXMax, 21.0f);
        EXPECT_EQ(m.mfAscent, 15.0f);
        EXPECT_EQ(m.mfDescent, -4.0f);
        EXPECT_EQ(m.mfLineHeight, 19.0f) << "baseline - descent";
    }
    {
        // Opcodes 5 and 6 past other instructions' argument words (16 takes 3, 8 takes 4); the
        // last occurrence wins.
        EffectsProcessor program(&allocator);
        // Read by instruction, this is 16 with 5 5 5, 8 with 6 6 6 6, then 5 (2, 3), 6 (4, 1) and
        // 5 (1, 2). The last 5 replaces the first, so the advance becomes 20 + 1 + 2 = 23, not 25.
        // Opcode 6 raises the ascent and baseline by 4 and lowers the descent and underline by 1,
        // giving a line height of 19 + 5 = 24. A scan that did not skip arguments would take the
        // leading fives and sixes for instructions.
        const uint32_t words[] = {16, 5, 5, 5, 8, 6, 6, 6, 6, 5, 2, 3, 6, 4, 1, 5, 1, 2};
        program.AppendInstructions(words, 18);
        FontMetrics m = base;
        program.AdjustFontMetrics(m);
        EXPECT_EQ(m.mfHAdvanceXMax, 23.0f);
        EXPECT_EQ(m.mfAscent, 19.0f);
        EXPECT_EQ(m.mfBaseline, 19.0f);
        EXPECT_EQ(m.mfDescent, -5.0f);
        EXPECT_EQ(m.mfUnderlinePosition, -3.0f);
        EXPECT_EQ(m.mfLineHeight, 24.0f);
    }
    // Both processors live in inner scopes, so they are gone by the time the live count is read.
    EXPECT_EQ(allocator.miLive, 0);
}

// Outline fonts over DejaVu Sans at 24 pixels, grey, with and without an effect.
class EffectFontTest : public ::testing::Test {
protected:
    static const std::vector<uint8_t>& Bytes(const char* path)
    {
        // Each file is read once per process, both on the first call. Fonts are opened on a raw
        // pointer into these vectors, and static storage keeps it valid for longer than any font
        // made here.
        static std::vector<uint8_t> sans = TestSupport::ReadBytes(kDejaVuSans);
        static std::vector<uint8_t> mono = TestSupport::ReadBytes(kDejaVuSansMono);
        return path == kDejaVuSans ? sans : mono;
    }

    // Effect 0 means a plain font. A font that cannot be opened is reported as a failure and
    // returned as null, so callers check the pointer before they use it.
    std::unique_ptr<OutlineFont> Make(unsigned effect, float x = 1.0f, float y = 1.0f,
                                      const char* path = kDejaVuSans, float size = 24.0f)
    {
        const std::vector<uint8_t>& bytes = Bytes(path);
        auto font = std::make_unique<OutlineFont>(&mAllocator);
        if (bytes.empty() || !font->Open(bytes.data(), unsigned(bytes.size()), 0) ||
            !font->SetTransform(size, 0.0f, 0.0f)) {
            ADD_FAILURE() << "cannot open " << path;
            return nullptr;
        }
        font->SetSmoothing(K_SMOOTH_ON);
        if (effect != 0) {
            font->SetEffect(effect, x, y, 0xFFFFFFFF, 0xFF000000, 0);
        }
        return font;
    }

    uint16_t Glyph(OutlineFont& font, char16_t c)
    {
        uint16_t id = 0;
        font.GetGlyphIds(&c, 1, &id, true, 2, false);
        return id;
    }

    GlyphMetrics Metrics(OutlineFont& font, char16_t c)
    {
        GlyphMetrics m;
        EXPECT_TRUE(font.GetGlyphMetrics(Glyph(font, c), m));
        return m;
    }

    // Fonts are locals of the test bodies and are destroyed before this runs, while mAllocator is
    // a member and outlives them. The processor count is shared by the whole process, so a
    // processor left over from one test would show up here.
    void TearDown() override
    {
        EXPECT_EQ(EffectsState::mEffectsBitmaps.GetProcessorCount(), 0);
        EXPECT_EQ(mAllocator.miLive, 0) << "fonts, processors and the shared images are freed";
    }

    TestSupport::CountingAllocator mAllocator;
};

TEST_F(EffectFontTest, OutlineBrushesOfEffectXOneAndTwo)
{
    for (float x : {1.0f, 2.0f}) {
        SCOPED_TRACE(x);
        auto font = Make(1, x);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->GetBitmapFormat(), K_BITMAP_FORMAT_32BIT);
        // The metrics are thrown away; the call matters because measuring a glyph runs the effect
        // program, and that run leaves behind the brush examined below.
        Metrics(*font, u'H');
        const EffectsProcessor* processor = font->GetEffectsProcessor();
        ASSERT_NE(processor, nullptr);
        const EffectsProcessor::BrushEntry* brush = processor->GetBrush();
        if (x == 1.0f) {
            ASSERT_EQ(processor->GetBrushCount(), 9u);
            // The brush is a row-by-row 3 x 3 square, so the corners are entries 0, 2, 6 and 8,
            // with 0.5 x 255 cut to 127.
            const uint8_t expected[9] = {127, 255, 127, 255, 255, 255, 127, 255, 127};
            for (unsigned k = 0; k < 9; ++k) {
                EXPECT_EQ(brush[k].mnWeight, expected[k]) << k;
            }
        } else {
            // With 5 entries a row, offset (dx, dy) sits at (dy + 2) * 5 + dx + 2: the centre is
            // 12, (-2, 0) is 10 and (0, -2) is 2.
            ASSERT_EQ(processor->GetBrushCount(), 25u);
            EXPECT_EQ(brush[12].mnWeight, 127); // the centre
            EXPECT_EQ(brush[10].mnWeight, 45); // two pixels left of it
            EXPECT_EQ(brush[2].mnWeight, 45); // two pixels above it
            EXPECT_EQ(brush[0].mnWeight, 0); // the corners
            EXPECT_EQ(brush[24].mnWeight, 0);
        }
    }
}

// Sizes and placements of effect glyphs against the same glyph without an effect.
TEST_F(EffectFontTest, EffectsGrowGlyphMetrics)
{
    auto plainFont = Make(0);
    auto outlineFont = Make(1, 2.0f);
    auto shadowFont = Make(2, 1.0f, 1.0f);
    ASSERT_TRUE(plainFont && outlineFont && shadowFont);
    const GlyphMetrics plain = Metrics(*plainFont, u'H');
    ASSERT_GT(plain.mfSizeX, 0.0f);
    // The differences below are exact float comparisons in whole pixels, so they hold only if the
    // plain glyph's bearing has no fraction.
    ASSERT_EQ(plain.mfHBearingX, std::floor(plain.mfHBearingX)) << "hinted glyphs sit on whole pixels";

    // Outline: the brush of size 5 reaches 2 pixels out on every side; the advance grows by 1
    // and the image moves right by 1 (the extra pixel is added before the glyph).
    const GlyphMetrics outline = Metrics(*outlineFont, u'H');
    // The rectangle grows by the whole brush size, not by twice its reach: 2 pixels to the left
    // and top, and the other 3 to the right and bottom.
    EXPECT_EQ(outline.mfSizeX, plain.mfSizeX + 5.0f);
    EXPECT_EQ(outline.mfSizeY, plain.mfSizeY + 5.0f);
    EXPECT_EQ(outline.mfHBearingX, plain.mfHBearingX - 2.0f + 1.0f);
    EXPECT_EQ(outline.mfHBearingY, plain.mfHBearingY + 2.0f);
    EXPECT_EQ(outline.mfHAdvanceX, plain.mfHAdvanceX + 1.0f);

    // Shadow offset by (1, 1) and blurred with radius 2, strength 1.1, 2 passes: the drawing grows
    // by 2 pixels on every side (2 x 1.1 x 0.5 x 2 = 2.2, truncated).
    const GlyphMetrics shadow = Metrics(*shadowFont, u'H');
    EXPECT_EQ(shadowFont->GetEffectsProcessor()->GetBlurGrowth(), 2);
    // Per axis this is 1 for the offset and 2 x 2 for the blur. The blur's margin goes around
    // glyph and shadow together: the left and top edges move out by 2, where the shifted shadow
    // alone would reach out only 1.
    EXPECT_EQ(shadow.mfSizeX, plain.mfSizeX + 1.0f + 4.0f);
    EXPECT_EQ(shadow.mfSizeY, plain.mfSizeY + 1.0f + 4.0f);
    EXPECT_EQ(shadow.mfHBearingX, plain.mfHBearingX - 2.0f + 1.0f);
    EXPECT_EQ(shadow.mfHBearingY, plain.mfHBearingY + 2.0f);
    EXPECT_EQ(shadow.mfHAdvanceX, plain.mfHAdvanceX + 1.0f);
}

// In a fixed-pitch font each character must have the same width. Letters gain one pixel from the
// effect, so a space that did not gain it would break the columns; in a proportional font the
// space keeps its plain advance.
TEST_F(EffectFontTest, ASpaceHasNoImageAndNoExtraAdvanceUnlessFixedPitch)
{
    auto plainFont = Make(0);
    auto outlineFont = Make(1, 1.0f);
    auto monoPlain = Make(0, 1.0f, 1.0f, kDejaVuSansMono);
    auto monoOutline = Make(1, 1.0f, 1.0f, kDejaVuSansMono);
    ASSERT_TRUE(plainFont && outlineFont && monoPlain && monoOutline);
    const GlyphMetrics space = Metrics(*outlineFont, u' ');
    EXPECT_EQ(space.mfSizeX, 0.0f);
    EXPECT_EQ(space.mfSizeY, 0.0f);
    EXPECT_EQ(space.mfHAdvanceX, Metrics(*plainFont, u' ').mfHAdvanceX);
    const GlyphMetrics monoSpace = Metrics(*monoOutline, u' ');
    EXPECT_EQ(monoSpace.mfSizeX, 0.0f);
    EXPECT_EQ(monoSpace.mfHAdvanceX, Metrics(*monoPlain, u' ').mfHAdvanceX + 1.0f);
}

TEST_F(EffectFontTest, FontMetricsGrowOnce)
{
    auto plainFont = Make(0);
    ASSERT_NE(plainFont, nullptr);
    FontMetrics plain;
    ASSERT_TRUE(plainFont->GetFontMetrics(plain));
    for (unsigned effect : {1u, 2u}) {
        SCOPED_TRACE(effect);
        auto font = Make(effect);
        ASSERT_NE(font, nullptr);
        // Repeated calls must not pile up growth. If the effect were added to stored metrics on
        // each call, the third would report an advance 3 pixels wider instead of 1.
        for (int call = 0; call < 3; ++call) {
            FontMetrics m;
            ASSERT_TRUE(font->GetFontMetrics(m));
            EXPECT_EQ(m.mfHAdvanceXMax, plain.mfHAdvanceXMax + 1.0f);
            EXPECT_EQ(m.mfAscent, plain.mfAscent);
            EXPECT_EQ(m.mfDescent, plain.mfDescent);
            EXPECT_EQ(m.mfLineHeight, m.mfBaseline - m.mfDescent);
        }
    }
}

TEST_F(EffectFontTest, EffectGlyphsAreThirtyTwoBitImagesOfTheirMetrics)
{
    auto font = Make(1, 1.0f);
    ASSERT_NE(font, nullptr);
    // Make has already set a black outline; blue replaces it so that the scan below can tell
    // outline from white fill by comparing the blue and red channels.
    font->SetEffect(1, 1.0f, 1.0f, 0xFFFFFFFF, 0xFF0000FF, 0);
    const Font::GlyphBitmap* bitmap = nullptr;
    ASSERT_TRUE(font->RenderGlyphBitmap(&bitmap, Glyph(*font, u'o'), 0, 0.0f, 0.0f));
    EXPECT_EQ(bitmap->mBitmapFormat, K_BITMAP_FORMAT_32BIT);
    EXPECT_EQ(float(bitmap->mnWidth), bitmap->mGlyphMetrics.mfSizeX);
    EXPECT_EQ(float(bitmap->mnHeight), bitmap->mGlyphMetrics.mfSizeY);
    EXPECT_TRUE(EffectsState::mEffectsBitmaps.IsInUse(font.get())) << "held until DoneGlyphBitmap";
    // The image's middle column: blue outline, white inside the ring, blue again, and a first row
    // with some colour (the rectangle is the drawing's union, not more).
    const auto* pixels = static_cast<const uint8_t*>(bitmap->mpData);
    // Rows lie mnStride bytes apart, which need not be width x 4. Each word reads as alpha, red,
    // green, blue from the top byte down.
    auto at = [&](uint32_t x, uint32_t y) {
        uint32_t p;
        std::memcpy(&p, pixels + y * bitmap->mnStride + x * 4, 4);
        return p;
    };
    unsigned white = 0, blue = 0;
    for (uint32_t y = 0; y < bitmap->mnHeight; ++y) {
        const uint32_t p = at(bitmap->mnWidth / 2, y);
        white += p == 0xFFFFFFFF ? 1 : 0;
        // Outline pixels over antialiased edges are partly covered: blue with some alpha.
        blue += (p >> 24) >= 0x80 && (p & 0xFF) >= ((p >> 16) & 0xFF) + 0x80 ? 1 : 0;
    }
    EXPECT_GE(white, 2u);
    EXPECT_GE(blue, 2u);
    // Combining the row with OR leaves a nonzero alpha byte if a single pixel in it is covered,
    // which shows that the top edge is not padded with empty rows.
    uint32_t firstRow = 0;
    for (uint32_t x = 0; x < bitmap->mnWidth; ++x) {
        firstRow |= at(x, 0);
    }
    EXPECT_NE(firstRow >> 24, 0u);
    // The pixels belong to the shared images, so all reading has to be done before this call gives
    // them up.
    font->DoneGlyphBitmap(bitmap);
    EXPECT_FALSE(EffectsState::mEffectsBitmaps.IsInUse(font.get()));
    // The invisible glyph keeps the coverage format.
    ASSERT_TRUE(font->RenderGlyphBitmap(&bitmap, K_GLYPH_ID_INVISIBLE, 0, 0.0f, 0.0f));
    EXPECT_EQ(bitmap->mBitmapFormat, K_BITMAP_FORMAT_8BIT);
    font->DoneGlyphBitmap(bitmap);
}

// The shared images only grow: once a large glyph has been drawn, smaller ones take no memory.
TEST_F(EffectFontTest, SteadyRenderingTakesNoNewImageMemory)
{
    auto font = Make(2, 2.0f, 2.0f);
    ASSERT_NE(font, nullptr);
    auto render = [&](char16_t c) {
        const Font::GlyphBitmap* bitmap = nullptr;
        ASSERT_TRUE(font->RenderGlyphBitmap(&bitmap, Glyph(*font, c), 0, 0.0f, 0.0f));
        font->DoneGlyphBitmap(bitmap);
    };
    // The W comes first as the large glyph that brings the images and the blur table to their
    // final size. The allocation count is taken only afterwards, since this first glyph does
    // allocate.
    render(u'W');
    const int allocations = mAllocator.miAllocations;
    EXPECT_EQ(mAllocator.getNamedCount("VyText/Bitmap8"), 3) << "layer, image and blur table";
    for (char16_t c : std::u16string(u"Wave 3: 12,500 crash it")) {
        render(c);
    }
    EXPECT_EQ(mAllocator.miAllocations, allocations);
}

// Two effect fonts of two faces rendering on two threads take the shared images in turn: every
// glyph image comes out as it does on one thread.
TEST_F(EffectFontTest, FontsOnTwoThreadsTakeTheSharedImagesInTurn)
{
    auto outline = Make(1, 1.0f);
    auto shadow = Make(2, 2.0f, 2.0f, kDejaVuSansMono);
    ASSERT_TRUE(outline && shadow);
    const std::u16string text = u"Crash it! Wave 3: 12,500";
    // FNV-1a over each glyph's size, metrics and pixels; 0 when a glyph fails.
    auto digest = [&](OutlineFont& font) {
        uint64_t h = 1469598103934665603u;
        auto mix = [&h](uint32_t v) { h = (h ^ v) * 1099511628211u; };
        for (char16_t c : text) {
            const Font::GlyphBitmap* bitmap = nullptr;
            if (!font.RenderGlyphBitmap(&bitmap, Glyph(font, c), 0, 0.0f, 0.0f)) {
                return uint64_t(0);
            }
            mix(bitmap->mnWidth);
            mix(bitmap->mnHeight);
            // Scaling by 64 keeps fractions of a pixel in the integer, so an advance of 15.25 is
            // mixed in as 976.
            mix(uint32_t(bitmap->mGlyphMetrics.mfHAdvanceX * 64.0f));
            for (uint32_t y = 0; y < bitmap->mnHeight; ++y) {
                for (uint32_t x = 0; x < bitmap->mnWidth; ++x) {
                    uint32_t p;
                    std::memcpy(
                        &p, static_cast<const uint8_t*>(bitmap->mpData) + y * bitmap->mnStride + x * 4, 4);
                    mix(p);
                }
            }
            font.DoneGlyphBitmap(bitmap);
        }
        return h;
    };
    // The expected values are computed before any thread starts. They must not be 0, because
    // digest returns 0 for a failed glyph and a failure on a thread would then match a failure
    // here.
    const uint64_t outlineDigest = digest(*outline);
    const uint64_t shadowDigest = digest(*shadow);
    ASSERT_NE(outlineDigest, 0u);
    ASSERT_NE(shadowDigest, 0u);
    // The threads only count mismatches; the check itself is made on the test's thread after both
    // have been joined.
    std::atomic<int> differing{0};
    auto run = [&](OutlineFont& font, uint64_t expected) {
        for (int round = 0; round < 20; ++round) {
            differing += digest(font) != expected ? 1 : 0;
        }
    };
    // std::thread copies its arguments, so std::ref is needed to pass the font itself. The fonts
    // outlive the threads because of the joins below, and each thread uses only its own font.
    std::thread first(run, std::ref(*outline), outlineDigest);
    std::thread second(run, std::ref(*shadow), shadowDigest);
    first.join();
    second.join();
    EXPECT_EQ(differing, 0);
}

// Effect 3 appends no program, so a test can give the font's processor one of its own, as a
// registered effect definition would: words of any value run without reading or writing outside
// the images, and the result lies within them.
TEST_F(EffectFontTest, ProgramsWithAnyWordsStayWithinTheImages)
{
    // Read as signed numbers, big and low are the largest and smallest 32-bit values, so adding to
    // them or negating them could overflow. NaN compares false with everything, so it slips past a
    // plain range test.
    const uint32_t nan = Bits(std::nanf("")), inf = Bits(INFINITY), big = 0x7FFFFFFF, low = 0x80000000;
    // Among these are offsets and extra sizes at both ends of the integer range, brush sizes from
    // the smallest to the largest integer, and blurs with NaN, infinite, negative and huge radii
    // or 9999 passes.
    const std::vector<std::vector<uint32_t>> programs = {
        {},
        {1, uint32_t(-5), big, 13, 17},
        {1, 9999, 9999, 13, 16, Bits(3.0f), Bits(1.0f), 9999, 17},
        {4, big, low, 13, 17, 5, big, low, 6, low, big},
        {8, 0, big, nan, inf, 11, 17, 8, 1, low, Bits(-1.0f), Bits(2.0f), 11, 17},
        {13, 16, nan, inf, big, 16, Bits(-3.0f), Bits(1e30f), 1, 16, Bits(1e30f), Bits(1.0f), 2, 17},
        {7, 0, 13, 8, 0, 4, Bits(0.5f), Bits(1.0f), 11, 15, 1, 0, 17},
        {9, 2, 14, 13, 17, 14, 9, 1, 16, Bits(1.0f), Bits(1.0f), 1, 15, 2, 0, 15, 99, 0, 17},
        {99, 0, uint32_t(-3), 18, 5, 13, 15},
    };
    for (size_t k = 0; k < programs.size(); ++k) {
        SCOPED_TRACE(k);
        auto font = Make(3);
        ASSERT_NE(font, nullptr);
        EffectsProcessor* processor = font->GetEffectsProcessor();
        ASSERT_NE(processor, nullptr);
        processor->AppendInstructions(programs[k].data(), unsigned(programs[k].size()));
        const GlyphMetrics plain = Metrics(*Make(0), u'H');
        const Font::GlyphBitmap* bitmap = nullptr;
        // Rendering has to succeed for each program, including those that draw nothing; odd words
        // may shrink the result but may not make the glyph fail.
        ASSERT_TRUE(font->RenderGlyphBitmap(&bitmap, Glyph(*font, u'H'), 0, 0.0f, 0.0f));
        const EffectsProcessor::Bounds& r = processor->GetBounds();
        const EffectsImage& image = EffectsState::mEffectsBitmaps.mImage;
        // The rectangle excludes its right and bottom edges, so they may equal the image's size,
        // and left equal to right is a valid empty result.
        EXPECT_LE(0, r.mnLeft);
        EXPECT_LE(r.mnLeft, r.mnRight);
        EXPECT_LE(r.mnRight, image.mnWidth);
        EXPECT_LE(0, r.mnTop);
        EXPECT_LE(r.mnTop, r.mnBottom);
        EXPECT_LE(r.mnBottom, image.mnHeight);
        EXPECT_EQ(bitmap->mnWidth, uint32_t(r.mnRight - r.mnLeft));
        uint32_t sum = 0; // every pixel of the result is readable
        for (uint32_t y = 0; y < bitmap->mnHeight; ++y) {
            for (uint32_t x = 0; x < bitmap->mnWidth; ++x) {
                sum += static_cast<const uint8_t*>(bitmap->mpData)[y * bitmap->mnStride + x * 4 + 3];
            }
        }
        if (programs[k].empty()) {
            // Nothing drawn: an empty image at the pen with the glyph's own advance.
            EXPECT_EQ(bitmap->mnWidth, 0u);
            EXPECT_EQ(sum, 0u);
            EXPECT_EQ(bitmap->mGlyphMetrics.mfHAdvanceX, plain.mfHAdvanceX);
        }
        font->DoneGlyphBitmap(bitmap);
    }
}

// A line laid out by the typesetter with the effect font and its glyph images composited over a
// dark background at their pen positions.
Platform::RgbaImage DrawLine(OutlineFont& font, const std::u16string& text,
                             Vy::Allocator::ICoreAllocator* allocator)
{
    Platform::RgbaImage image;
    image.miWidth = 440;
    image.miHeight = 48;
    image.maPixels.assign(size_t(image.miWidth) * image.miHeight * 4, 0);
    for (size_t k = 0; k < image.maPixels.size(); k += 4) {
        image.maPixels[k] = 40;
        image.maPixels[k + 1] = 70;
        image.maPixels[k + 2] = 110;
        image.maPixels[k + 3] = 255;
    }
    font.AddRef(); // the caller owns the font; the set takes its own reference
    Typesetter typesetter(allocator);
    LayoutSettings& settings = typesetter.GetLayoutSettings();
    // The loop below gives each glyph id to this one font, so the layout must not pick another
    // font, whose ids would mean different glyphs.
    settings.mbDynamicFontSelection = false;
    settings.mFontSet.insert(&font);
    typesetter.LayoutLine(text.data(), text.size(), 0, 0, nullptr);
    const LineLayout& line = typesetter.GetLineLayout();
    const float baseline = 34.0f;
    for (size_t i = 0; i < line.mGlyphIdArray.size(); ++i) {
        const Font::GlyphBitmap* bitmap = nullptr;
        if (!font.RenderGlyphBitmap(&bitmap, line.mGlyphIdArray[i], 0, 0.0f, 0.0f)) {
            continue;
        }
        // An image without width may have any format, so in that case the value is compared with
        // itself and passes.
        EXPECT_EQ(bitmap->mBitmapFormat, bitmap->mnWidth ? K_BITMAP_FORMAT_32BIT : bitmap->mBitmapFormat);
        const GlyphMetrics& m = bitmap->mGlyphMetrics;
        // The line starts 8 pixels from the left edge. Bearings point up while image rows count
        // down, so the top is baseline minus bearing: 34 - 18 = 16 for a bearing of 18.
        const int left = int(std::lround(8.0f + line.mGlyphLayoutInfoArray[i].mfPenX + m.mfHBearingX));
        const int top = int(std::lround(baseline - m.mfHBearingY));
        // The format is tested in the loop condition because other formats do not have 4 bytes per
        // pixel and must not be indexed this way.
        for (uint32_t y = 0; y < bitmap->mnHeight && bitmap->mBitmapFormat == K_BITMAP_FORMAT_32BIT; ++y) {
            for (uint32_t x = 0; x < bitmap->mnWidth; ++x) {
                const int px = left + int(x);
                const int py = top + int(y);
                if (px < 0 || py < 0 || px >= image.miWidth || py >= image.miHeight) {
                    continue;
                }
                uint32_t p;
                std::memcpy(&p, static_cast<const uint8_t*>(bitmap->mpData) + y * bitmap->mnStride + x * 4,
                            4);
                const uint32_t a = p >> 24;
                uint8_t* out = image.Row(py) + px * 4;
                const uint32_t rgb[3] = {(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF};
                for (int k = 0; k < 3; ++k) {
                    // Adding 127 before dividing rounds to the nearest value: white at alpha 128
                    // over 40 gives (32640 + 5080 + 127) / 255 = 148. The fourth byte is not
                    // touched, so the picture stays opaque.
                    out[k] = uint8_t((rgb[k] * a + out[k] * (255 - a) + 127) / 255);
                }
            }
        }
        font.DoneGlyphBitmap(bitmap);
    }
    // The set gives its reference back while the font is still alive, since the caller destroys
    // the font later.
    settings.mFontSet.clear();
    return image;
}

TEST_F(EffectFontTest, OutlinedAndShadowedLinesMatchTheirGoldens)
{
    struct Case {
        const char* golden;
        unsigned effect;
        float x, y;
        uint32_t base, color;
    };
    const Case cases[] = {
        {"effect-outline.png", 1, 1.0f, 0.0f, 0xFFFFF0A0, 0xFF201000},
        {"effect-shadow.png", 2, 2.0f, 2.0f, 0xFFFFFFFF, 0xC0000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        auto font = Make(c.effect);
        ASSERT_NE(font, nullptr);
        // The effect is replaced before the line is laid out, because it changes the glyphs'
        // advances and with them every pen position after the first.
        font->SetEffect(c.effect, c.x, c.y, c.base, c.color, 0);
        const Platform::RgbaImage image = DrawLine(*font, u"Crash it! Wave 3: 12,500", &mAllocator);
        const Platform::GoldenResult result =
            Platform::CompareWithGolden(image, ZARVO_TEST_DIR + "/golden/" + c.golden, 2);
        EXPECT_TRUE(result.mbMatched) << result.mMessage;
    }
}

} // namespace
