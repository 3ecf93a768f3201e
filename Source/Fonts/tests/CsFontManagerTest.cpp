/*
 * Exercises the font manager from end to end: fonts are written to a temporary folder, loaded
 * through their descriptors, measured and drawn, and the results are read from the vertex buffer.
 * FontWorld sets up the folder, the graphics and the manager for each test. Besides positions and
 * colours, the tests watch counters for layouts, textures, cached glyphs and allocations, because
 * repeated work would not show in the picture. A test is skipped when no GL context can be made.
 * The vertex count restarts with each RenderBegin, so a count taken before a draw is good only
 * within that frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "FontTestSupport.h"
#include "TestSupport/ReadFile.h"
#include "VySTL/allocator.h"
#include "Vdl/Registry.h"
#include "VyText/BmpFont.h"

namespace {

using CsFontManager::CsFontManager;
using FontTest::FontWorld;
using Vy::Text::Point;

// One sentence in each of the game's languages, with the letters each one needs.
const vystl::wstring kSentences[] = {
    u"Crash the junction!",
    u"D\u00e9j\u00e0 vu : \u00e9crasez tout, gar\u00e7on \u00ab vite \u00bb",
    u"Citt\u00e0 pi\u00f9 veloce, perch\u00e9 no?",
    u"Gr\u00f6\u00dfte \u00dcbung f\u00fcr \u00c4rger",
    u"\u00a1A\u00f1o ni\u00f1o! \u00bfQu\u00e9 pas\u00f3? 3\u00ba 100 \u20ac",
};

// GTEST_SKIP returns from the function it stands in, so this belongs directly in a test body and
// not in a helper. The world has to be built first, since Ready reports on it.
#define REQUIRE_GL(world)                                                                                    \
    if (!(world).Ready())                                                                                    \
    GTEST_SKIP() << Platform::GLContext::GetError()

// Compares each loaded slot with the recipe it was built from, so the index returned by a load
// must equal the position in the recipe list.
TEST(CsFontManager, LoadsTheGamesFontsFromTheirDescriptorsInLoadOrder)
{
    FontWorld world(FontTest::GameFonts());
    REQUIRE_GL(world);
    CsFontManager& manager = world.Manager();
    const std::vector<DataBuilder::GameFontRecipe>& recipes = DataBuilder::DefaultGameFonts();
    for (size_t i = 0; i < recipes.size(); ++i) {
        const DataBuilder::GameFontRecipe& recipe = recipes[i];
        // This stops the test at a wrong slot, because all the lookups below use i as the font
        // index.
        ASSERT_EQ(world.Load(recipe.contentPath), static_cast<int>(i)) << recipe.contentPath;
        const Vy::Text::TextStyle* style = manager.GetStyle(static_cast<int>(i));
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(std::u16string(style->mFamilyNameArray[0]),
                  std::u16string(recipe.family.begin(), recipe.family.end()));
        EXPECT_EQ(style->mfWeight, recipe.bold ? 700.0f : 400.0f)
            << "a Bold line, and nothing else, makes it bold";
        EXPECT_EQ(style->mfSize, static_cast<float>(recipe.pixelSize));
        EXPECT_EQ(style->mEffect, 0u);
        // The font laid out is the slot's own face.
        Vy::Text::Font* font = manager.GetFont(static_cast<int>(i));
        ASSERT_NE(font, nullptr);
        Vy::Text::FontDescription description;
        ASSERT_TRUE(font->GetFontDescription(description));
        EXPECT_EQ(std::u16string(description.mFamily), std::u16string(style->mFamilyNameArray[0]));
        EXPECT_EQ(static_cast<int32_t>(description.mSmooth), style->mSmooth) << "the face's own smoothing";
        Vy::Text::FontMetrics metrics;
        ASSERT_TRUE(font->GetFontMetrics(metrics));
        // The spacing is the line height with its fraction dropped, so a height of 18.7 would give
        // 18.
        EXPECT_EQ(manager.MeasureLineSpacing(static_cast<int>(i)), static_cast<int>(metrics.mfLineHeight));
        EXPECT_GT(manager.MeasureLineSpacing(static_cast<int>(i)), static_cast<int>(recipe.pixelSize));
    }
    EXPECT_EQ(manager.getFontCount(), 11);
}

// Failure and the first font share the return value 0, so the font count is what tells whether a
// slot was taken.
TEST(CsFontManager, MissingDescriptorsGiveTheFirstFontAndATwelfthFontIsRefused)
{
    FontWorld world(FontTest::GameFonts());
    REQUIRE_GL(world);
    CsFontManager& manager = world.Manager();
    // Slot 0 is still empty here; the count on the next line proves that the 0 names no loaded
    // font.
    EXPECT_EQ(world.Load("Fonts/Nowhere"), 0) << "before any font is loaded";
    EXPECT_EQ(manager.getFontCount(), 0);
    for (const DataBuilder::GameFontRecipe& recipe : DataBuilder::DefaultGameFonts())
        world.Load(recipe.contentPath);
    ASSERT_EQ(manager.getFontCount(), 11);
    EXPECT_EQ(world.Load("Fonts/Nowhere"), 0);
    // Eleven slots: another load of a real font takes none (the slots are not written past).
    EXPECT_EQ(world.Load(DataBuilder::DefaultGameFonts()[3].contentPath), 0);
    // The refused load was of the fourth recipe, already in slot 3, yet it returned 0. A repeated
    // path is thus not matched to its earlier slot.
    EXPECT_EQ(manager.getFontCount(), 11);
    // Valid indexes run from 0 to 10, so 11 and -1 are the nearest values outside on either side.
    EXPECT_EQ(manager.MeasureLineSpacing(11), CsFontManager::KI_NO_FONT_LINE_SPACING);
    EXPECT_EQ(manager.MeasureLineSpacing(-1), CsFontManager::KI_NO_FONT_LINE_SPACING);
    // Values that no measurement would be expected to give, so a write on the failing path would
    // show.
    Point size{5.0f, 6.0f};
    EXPECT_FALSE(manager.GetFontSize(11, u"abc", size));
    EXPECT_FALSE(manager.GetFontSize(-1, u"abc", size));
    EXPECT_EQ(size.mX, 5.0f) << "untouched";
    EXPECT_EQ(world.Draw(11, u"abc"), 0);
    EXPECT_EQ(world.Draw(-2, u"abc"), 0);
}

// An empty recipe list leaves the world without font archives. Loading, spacing and drawing must
// all take their fallback paths and not touch an empty slot.
TEST(CsFontManager, WithoutTheArchivesThereIsNoFont)
{
    FontWorld world({});
    REQUIRE_GL(world);
    EXPECT_EQ(world.Load("Fonts/HUDMessage"), 0);
    // The second load covers the state after a first failure, which must give the same answer.
    EXPECT_EQ(world.Load("Fonts/HUDMessage"), 0) << "asked again, the archive is not looked for again";
    EXPECT_EQ(world.Manager().getFontCount(), 0);
    EXPECT_EQ(world.Manager().MeasureLineSpacing(0), CsFontManager::KI_NO_FONT_LINE_SPACING);
    EXPECT_EQ(world.Draw(0, u"abc"), 0);
}

// Checks the measured size against a separate Typesetter run of the same text, so the expected
// numbers come from the layout itself and not from constants that depend on the font.
TEST(CsFontManager, MeasuresAreTheLaidOutLineScaled)
{
    FontWorld world({DataBuilder::DefaultGameFonts()[0]});
    REQUIRE_GL(world);
    CsFontManager& manager = world.Manager();
    const int font = world.Load(DataBuilder::DefaultGameFonts()[0].contentPath);
    Point size;
    // An empty text is a success with width 0, unlike a bad font index, which returns false.
    ASSERT_TRUE(manager.GetFontSize(font, u"", size));
    EXPECT_EQ(size.mX, 0.0f);
    Point a, ab;
    ASSERT_TRUE(manager.GetFontSize(font, u"A", a));
    ASSERT_TRUE(manager.GetFontSize(font, u"AB", ab));
    EXPECT_GT(a.mX, 0.0f);
    EXPECT_GT(ab.mX, a.mX);
    // The height belongs to the line and does not depend on which letters are in it.
    EXPECT_EQ(a.mY, ab.mY);
    // The height is the line's height x 0.96, the width the line's width x 0.98.
    Vy::Text::Typesetter typesetter;
    // Font selection is turned off and the set holds just the manager's font, so this layout
    // cannot pick another face and give different widths.
    typesetter.GetLayoutSettings().mbDynamicFontSelection = false;
    typesetter.GetLayoutSettings().mFontSet.insert(manager.GetFont(font));
    typesetter.LayoutLine(u"AB", 2, 0.0f, 0.0f, manager.GetStyle(font));
    // A line laid out 100 wide and 20 high would measure 98 by 19.2.
    EXPECT_FLOAT_EQ(ab.mX, typesetter.GetLineLayout().mfLineWidth * 0.98f);
    EXPECT_FLOAT_EQ(ab.mY, typesetter.GetLineLayout().GetLineHeight() * 0.96f);
    // Only the first line of a text is measured.
    Point twoLines;
    // The second line is the wider one, so taking the widest line or the sum of both would fail
    // the check.
    ASSERT_TRUE(manager.GetFontSize(font, u"AB\nABABAB", twoLines));
    EXPECT_EQ(twoLines.mX, ab.mX);
}

// The manager remembers the last layout, keyed by font and text. The layout counter shows whether
// a call used it or did the work again.
TEST(CsFontManager, AStringMeasuredThenDrawnIsLaidOutOnce)
{
    FontWorld world({DataBuilder::DefaultGameFonts()[0], DataBuilder::DefaultGameFonts()[1]});
    REQUIRE_GL(world);
    CsFontManager& manager = world.Manager();
    const int first = world.Load(DataBuilder::DefaultGameFonts()[0].contentPath);
    const int second = world.Load(DataBuilder::DefaultGameFonts()[1].contentPath);
    Point size;
    struct Step {
        const char* what;
        int font;
        const char16_t* text;
        bool draw;
        unsigned layouts; // after the step
    };
    // The counts are running totals. Going back to the first text costs a fourth layout because
    // only one entry is kept, and the prefix "Score 120" costs another because the length has to
    // match as well.
    const Step steps[] = {
        {"measure", first, u"Score 1200", false, 1},
        {"measure again", first, u"Score 1200", false, 1},
        {"draw what was measured", first, u"Score 1200", true, 1},
        {"draw it the next frame", first, u"Score 1200", true, 1},
        {"the same text in another font", second, u"Score 1200", true, 2},
        {"another text", second, u"Score 1300", false, 3},
        {"back to the first", first, u"Score 1200", false, 4},
        {"a prefix of the cached text", first, u"Score 120", false, 5},
        {"the empty text", first, u"", false, 6},
        {"the empty text again", first, u"", true, 6},
    };
    for (const Step& step : steps) {
        if (step.draw)
            world.Draw(step.font, step.text);
        else
            ASSERT_TRUE(manager.GetFontSize(step.font, step.text, size));
        // Measuring and drawing share one entry, so a draw straight after a measure of the same
        // text leaves the count as it was.
        EXPECT_EQ(manager.getLayoutCount(), step.layouts) << step.what;
    }
    // Texts the cache cannot hold (more than 1023 units) are laid out every time.
    const vystl::wstring longText(1024, u'a');
    // The table ends at 6 layouts. The two calls with 1024 units add one each, giving 8.
    manager.GetFontSize(first, longText, size);
    manager.GetFontSize(first, longText, size);
    EXPECT_EQ(manager.getLayoutCount(), 8u);
    const vystl::wstring cachedText(1023, u'a');
    // A text of 1023 units still fits, so this pair adds a single layout and the total is 9.
    manager.GetFontSize(first, cachedText, size);
    manager.GetFontSize(first, cachedText, size);
    EXPECT_EQ(manager.getLayoutCount(), 9u);
}

// The vertices a draw added, in order.
std::vector<CSGraphics::SpriteVertex> Added(FontWorld& world, int before)
{
    // The vertices are copied out, so the result stays usable after later draws write to the
    // buffer. The before count must come from the same frame.
    const CSGraphics::SpriteVertex* vertices = world.Buffer().GetVertices();
    return std::vector<CSGraphics::SpriteVertex>(vertices + before,
                                                 vertices + world.Buffer().GetVertexCount());
}

// Draws the same word plain and then with every effect, and expects each copy to be the plain
// quads moved and recoloured. This pins the block order that GlyphMesh writes.
TEST(CsFontManager, ShadowThenFourOutlinesThenGlyphsTakeTwentyFourVerticesAGlyph)
{
    FontWorld world({DataBuilder::DefaultGameFonts()[0]});
    REQUIRE_GL(world);
    const int font = world.Load(DataBuilder::DefaultGameFonts()[0].contentPath);
    CsFontManager& manager = world.Manager();

    const int plainBefore = world.Buffer().GetVertexCount();
    world.Draw(font, u"Zap", 100.0f, 50.0f);
    const std::vector<CSGraphics::SpriteVertex> plain = Added(world, plainBefore);
    // Three letters at four vertices each. This draw is the baseline for all positions below.
    ASSERT_EQ(plain.size(), 12u);

    const int before = world.Buffer().GetVertexCount();
    // The outline arguments (offset 2, 3 in opaque blue) come before the shadow arguments (offset
    // 5, 7 in black). The shadow's alpha of 102 becomes 102 / 255 = 0.4.
    manager.RenderFont(font, u"Zap", 100.0f, 50.0f, 255, 128, 0, 255, 0.0f, 1.0f, 1.0f, true, 2.0f, 3.0f, 0,
                       0, 255, 255, true, 5.0f, 7.0f, 0, 0, 0, 102, false);
    const std::vector<CSGraphics::SpriteVertex> v = Added(world, before);
    ASSERT_EQ(v.size(), 24u * 3u);
    struct Block {
        float dx, dy, r, g, b, a;
    };
    // The shadow block comes first although its arguments come last, because it has to lie beneath
    // the outlines and the text.
    const Block blocks[6] = {{5, 7, 0, 0, 0, 0.4f}, {2, 3, 0, 0, 1, 1},  {-2, 3, 0, 0, 1, 1},
                             {-2, -3, 0, 0, 1, 1},  {2, -3, 0, 0, 1, 1}, {0, 0, 1, 128 / 255.0f, 0, 1}};
    for (size_t b = 0; b < 6; ++b) {
        for (size_t i = 0; i < 12; ++i) {
            // A block holds 12 vertices, so vertex i of block b is at b * 12 + i and matches
            // vertex i of the plain draw.
            const CSGraphics::SpriteVertex& got = v[b * 12 + i];
            EXPECT_FLOAT_EQ(got.mfX, plain[i].mfX + blocks[b].dx) << b << "/" << i;
            EXPECT_FLOAT_EQ(got.mfY, plain[i].mfY + blocks[b].dy) << b << "/" << i;
            EXPECT_EQ(got.mfU, plain[i].mfU);
            EXPECT_EQ(got.mfV, plain[i].mfV);
            EXPECT_FLOAT_EQ(got.mfR, blocks[b].r);
            EXPECT_FLOAT_EQ(got.mfG, blocks[b].g);
            EXPECT_FLOAT_EQ(got.mfB, blocks[b].b);
            EXPECT_FLOAT_EQ(got.mfA, blocks[b].a);
            EXPECT_EQ(got.mfZ, 0.0f);
        }
    }
    // Each quad: left-top, right-top, left-bottom, right-bottom.
    for (size_t q = 0; q < 3; ++q) {
        const CSGraphics::SpriteVertex* quad = &plain[q * 4];
        EXPECT_EQ(quad[0].mfY, quad[1].mfY);
        EXPECT_EQ(quad[2].mfY, quad[3].mfY);
        EXPECT_LT(quad[0].mfX, quad[1].mfX);
        EXPECT_LT(quad[0].mfY, quad[2].mfY);
        EXPECT_LT(quad[0].mfU, quad[1].mfU);
        EXPECT_LT(quad[0].mfV, quad[2].mfV);
        // One pixel of slack allows for a first letter whose box starts slightly left of the pen.
        EXPECT_GE(quad[0].mfX, 100.0f - 1.0f) << "drawn from the position";
        EXPECT_GE(quad[0].mfY, 50.5f) << "half a pixel down";
    }
    EXPECT_EQ(world.Draw(font, u""), 0) << "an empty string makes no quads";
}

// Draws one word with a single setting changed each time and derives the expected corners from the
// plain draw. The font's own metrics cancel out, so no expected position is written down.
TEST(CsFontManager, QuadsAreScaledTurnedAndGloballyScaled)
{
    FontWorld world({DataBuilder::DefaultGameFonts()[5]});
    REQUIRE_GL(world);
    const int font = world.Load(DataBuilder::DefaultGameFonts()[5].contentPath);
    CsFontManager& manager = world.Manager();
    // Effects stay off, so each call adds just the 8 vertices of two letters and index i means the
    // same corner in every result.
    const auto draw = [&](float rotation, float scaleX, float scaleY, bool global) {
        const int before = world.Buffer().GetVertexCount();
        manager.RenderFont(font, u"Hi", 10.0f, 20.0f, 255, 255, 255, 255, rotation, scaleX, scaleY, false, 0,
                           0, 0, 0, 0, 0, false, 0, 0, 0, 0, 0, 0, global);
        return Added(world, before);
    };
    const std::vector<CSGraphics::SpriteVertex> plain = draw(0.0f, 1.0f, 1.0f, false);
    ASSERT_EQ(plain.size(), 8u);
    // 1e-8 radians draws unturned; the scales multiply the 0.98 x 0.96 adjustment.
    const std::vector<CSGraphics::SpriteVertex> tiny = draw(1e-8f, 1.0f, 1.0f, false);
    const std::vector<CSGraphics::SpriteVertex> scaled = draw(0.0f, 2.0f, 3.0f, false);
    const std::vector<CSGraphics::SpriteVertex> global = draw(0.0f, 1.0f, 1.0f, true);
    const std::vector<CSGraphics::SpriteVertex> turned = draw(1.5707964f, 1.0f, 1.0f, false);
    for (size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(tiny[i].mfX, plain[i].mfX);
        EXPECT_EQ(tiny[i].mfY, plain[i].mfY);
        // Scaling is about the drawing position, so that position is subtracted first. A corner 20
        // to the right of x = 10 moves to 40 to the right. Vertically the origin is 20.5, since
        // text is placed half a pixel down.
        EXPECT_FLOAT_EQ(scaled[i].mfX - 10.0f, (plain[i].mfX - 10.0f) * 2.0f);
        EXPECT_FLOAT_EQ(scaled[i].mfY - 20.5f, (plain[i].mfY - 20.5f) * 3.0f);
        // The global scale acts on the finished point, position included, so nothing is subtracted
        // here.
        EXPECT_FLOAT_EQ(global[i].mfX, plain[i].mfX * 2.0f) << "the hook doubles every point";
        EXPECT_FLOAT_EQ(global[i].mfY, plain[i].mfY * 2.0f);
        // A quarter turn: (cx, cy) goes to (-cy, cx) in layout units (x 0.98 and x 0.96).
        const float cx = (plain[i].mfX - 10.0f) / 0.98f;
        // Dividing by the adjustments recovers the layout corner. A plain corner at (29.6, 30.1)
        // is (20, 10) in layout units, and a quarter turn takes it to (10 - 9.8, 20.5 + 19.2) =
        // (0.2, 39.7).
        const float cy = (plain[i].mfY - 20.5f) / 0.96f;
        // A small tolerance is needed because dividing and multiplying back rounds, and the angle
        // is only close to a quarter turn.
        EXPECT_NEAR(turned[i].mfX, 10.0f - 0.98f * cy, 1e-3f);
        EXPECT_NEAR(turned[i].mfY, 20.5f + 0.96f * cx, 1e-3f);
    }
}

// Uses a font with sheets so small that one text needs several. It checks both halves of the
// drawing: the texture coordinates of each quad and the texture of each batch.
TEST(CsFontManager, AStringSpanningGlyphPagesDrawsEachGlyphWithItsOwnPage)
{
    FontWorld world({FontTest::SmallSheetFont()});
    REQUIRE_GL(world);
    const int font = world.Load(FontTest::SmallSheetFont().contentPath);
    CsFontManager& manager = world.Manager();
    const vystl::wstring text = u"Wave 1 of 9";
    // Where each glyph lies, as the glyph cache has it.
    manager.RenderFont(font, text, 0.0f, 0.0f, 255, 255, 255, 255, 0.0f, 1.0f, 1.0f, false, 0, 0, 0, 0, 0, 0,
                       false, 0, 0, 0, 0, 0, 0, false);
    // Ending and beginning a frame empties the vertex buffer, so the second draw starts at vertex
    // 0 and at the first batch.
    world.Graphics().RenderEnd();
    world.Graphics().RenderBegin();

    // This refers to the manager's current layout. The second draw uses the same text and font, so
    // the glyph order read here also holds for it.
    const Vy::Text::LineLayout& line = *manager.GetGlyphMesh().mpLineLayout;
    std::vector<int> pages;
    std::vector<Vy::Text::GlyphTextureInfo> places;
    for (size_t i = 0; i < line.mGlyphIdArray.size(); ++i) {
        Vy::Text::GlyphTextureInfo info;
        ASSERT_TRUE(manager.GetGlyphCache()->GetGlyphTextureInfo(line.mGlyphLayoutInfoArray[i].mpFont,
                                                                 line.mGlyphIdArray[i], info));
        pages.push_back(CS::GlyphCache_OPENGL_ES::GetTextureId(info.mpTextureInfo));
        places.push_back(info);
    }
    // If the text fitted on one page, the batch checks below would pass without testing a change
    // of texture.
    ASSERT_GE(std::set<int>(pages.begin(), pages.end()).size(), 2u) << "the text must span pages";

    manager.RenderFont(font, text, 0.0f, 0.0f, 255, 255, 255, 255, 0.0f, 1.0f, 1.0f, true, 1, 1, 0, 0, 0, 255,
                       true, 2, 2, 0, 0, 0, 255, false);
    const size_t n = pages.size();
    const std::vector<CSGraphics::SpriteVertex> v = Added(world, 0);
    ASSERT_EQ(v.size(), 24u * n);
    // Every quad samples its own glyph's rectangle.
    for (size_t q = 0; q < v.size() / 4; ++q) {
        // Each of the six blocks repeats the glyphs in the same order, so quad q shows glyph q %
        // n.
        const Vy::Text::GlyphTextureInfo& place = places[q % n];
        EXPECT_EQ(v[q * 4].mfU, place.mfU0);
        EXPECT_EQ(v[q * 4].mfV, place.mfV0);
        EXPECT_EQ(v[q * 4 + 3].mfU, place.mfU1);
        EXPECT_EQ(v[q * 4 + 3].mfV, place.mfV1);
    }
    // And each run of glyphs on one page is a batch drawn with that page: six blocks of the runs.
    std::vector<std::pair<int, int>> expected; // texture, quads
    // GlyphMesh asks for batches block by block, but the buffer joins neighbours that share a
    // texture, even across blocks. Pages 1, 2, 1 over two blocks give runs of 1, 1, 2, 1, 1 quads.
    for (int block = 0; block < 6; ++block) {
        for (size_t i = 0; i < n; ++i) {
            if (!expected.empty() && expected.back().first == pages[i] && i != 0)
                ++expected.back().second;
            else if (!expected.empty() && expected.back().first == pages[i])
                ++expected.back().second; // a run crossing from one block into the next
            else
                expected.push_back({pages[i], 1});
        }
    }
    const CSGraphics::SpriteDrawBufferManager& buffer = world.Buffer();
    // GetCurrentBatch is the index of the last batch, so the number of batches is one more.
    ASSERT_EQ(static_cast<size_t>(buffer.GetCurrentBatch()) + 1, expected.size());
    for (size_t b = 0; b < expected.size(); ++b) {
        EXPECT_EQ(buffer.GetBatch(static_cast<int>(b)).miTextureId, expected[b].first) << b;
        // One quad takes 4 indices and each further quad in the batch adds 6: two quads give 10,
        // three give 16.
        EXPECT_EQ(buffer.GetBatch(static_cast<int>(b)).muIndexCount, 6 * expected[b].second - 2) << b;
    }
}

// Runs many different lines through all fonts, including one whose font file is missing, and
// checks that no sheets, textures or glyphs are added after loading.
TEST(CsFontManager, LayingOutManyLinesMakesNoNewFonts)
{
    std::vector<DataBuilder::GameFontRecipe> fonts = FontTest::GameFonts();
    fonts.pop_back(); // its descriptor stays in the archive below without its font file
    FontWorld world(fonts);
    REQUIRE_GL(world);
    // Every descriptor, one of them without its font file.
    {
        // The second folder is needed only for its descriptor archive, which is copied over the
        // world's before this block ends.
        TestSupport::TempDir other("all-fonts");
        std::string error;
        ASSERT_TRUE(DataBuilder::WriteFontArchives(other.Path(), FontTest::GameFonts(),
                                                   DataBuilder::DefaultCharacterSet(), &error))
            << error;
        std::filesystem::copy_file(other.Path() / "SPRITEFONT.BIG", world.Folder() / "SPRITEFONT.BIG",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    CsFontManager& manager = world.Manager();
    for (const DataBuilder::GameFontRecipe& recipe : DataBuilder::DefaultGameFonts())
        world.Load(recipe.contentPath);
    ASSERT_EQ(manager.getFontCount(), 11);
    EXPECT_NE(manager.GetFont(10), nullptr) << "the server's stand-in";
    // These baselines are taken after all loads, so any growth later comes from laying out or
    // drawing.
    const unsigned pages = manager.GetGlyphCache()->GetTextureInfoCount();
    const unsigned textures = Quenlaris::Vdl::Registry::GetTextureCount();
    const size_t glyphs = manager.GetGlyphCache()->GetGlyphCount();
    Point size;
    for (int round = 0; round < 20; ++round) {
        for (int font = 0; font < 11; ++font) {
            for (const vystl::wstring& sentence : kSentences) {
                // A different text every time, so every one is laid out; some with characters no
                // font has.
                const vystl::wstring text = sentence + (round % 2 ? u" \u0416\u4e2d" : u" ") +
                                            vystl::wstring(1, char16_t(u'0' + round % 10));
                manager.GetFontSize(font, text, size);
                world.Draw(font, text);
                // A new frame after each line keeps the vertex buffer from filling up over the
                // 1100 draws.
                world.Graphics().RenderEnd();
                world.Graphics().RenderBegin();
            }
            EXPECT_EQ(manager.MeasureLineSpacing(font), manager.MeasureLineSpacing(font));
        }
    }
    // Each line is measured and then drawn with one layout, so 20 rounds of 11 fonts and 5
    // sentences make 1100. Rounds 0 and 10 repeat a text, but it has long since left the single
    // cache entry.
    EXPECT_EQ(manager.getLayoutCount(), 20u * 11u * 5u);
    EXPECT_EQ(manager.GetGlyphCache()->GetTextureInfoCount(), pages) << "no font made its sheets again";
    EXPECT_EQ(Quenlaris::Vdl::Registry::GetTextureCount(), textures);
    // Characters that no font has must not leave entries in the glyph cache either.
    EXPECT_EQ(manager.GetGlyphCache()->GetGlyphCount(), glyphs);
}

// Repeats the same frame many times and requires the allocation counter to stand still, with
// rotation, outline and shadow on so that the largest meshes are built.
TEST(CsFontManager, MeasuringAndDrawingAllocateNothingOnceWarm)
{
    FontWorld world({DataBuilder::DefaultGameFonts()[0], DataBuilder::DefaultGameFonts()[4]});
    REQUIRE_GL(world);
    const int a = world.Load(DataBuilder::DefaultGameFonts()[0].contentPath);
    const int b = world.Load(DataBuilder::DefaultGameFonts()[4].contentPath);
    CsFontManager& manager = world.Manager();
    Point size;
    const auto frame = [&](int round) {
        for (const vystl::wstring& sentence : kSentences) {
            // The fonts alternate from round to round, so the steady state covers switching
            // between them.
            const int font = round % 2 ? a : b;
            manager.GetFontSize(font, sentence, size);
            manager.RenderFont(font, sentence, 10, 10, 255, 255, 255, 255, 0.1f, 1, 1, true, 1, 1, 0, 0, 0,
                               255, true, 2, 2, 0, 0, 0, 128, false);
        }
        world.Graphics().RenderBegin(); // the next frame's vertices, without drawing these
    };
    // Each font gets two warm-up rounds, in which buffers may grow to the size the sentences need.
    for (int round = 0; round < 4; ++round)
        frame(round);
    const size_t blocks = vystl::AllocationCount();
    const unsigned layouts = manager.getLayoutCount();
    for (int round = 0; round < 100; ++round)
        frame(round);
    // 100 rounds of 5 sentences make 500 layouts. Without this check, the test could pass just
    // because everything came from the layout cache.
    EXPECT_EQ(manager.getLayoutCount() - layouts, 500u) << "every sentence laid out anew";
    EXPECT_EQ(vystl::AllocationCount(), blocks);
}

// A hand-made font: 'a' and 'c' lie in their 64-pixel sheet, 'b' lies partly outside it.
const char kHandFont[] =
    "Family: Hand\nSize: 16\nAscent: 12\nDescent: -4\nLineHeight: 16\n"
    "Texture0: 0 64 64 FONTS/HAND_0.PVRU\n"
    "GlyphMetricsMap: 3 1 0 2 14 8 12 0 12 9, 2 0 60 14 8 12 0 12 9, 3 0 20 14 8 12 0 12 9\n"
    "KerningMap: 0\nCharMapSet: 3 97 1, 98 2, 99 3\n";

// The hand-made font places 'b' at x 60 with width 8, so it reaches 68 in a sheet 64 wide and
// cannot be rendered. PlaceGlyphs stops at such a glyph, and the vertices locked must be just
// those of the glyphs before it.
TEST(CsFontManager, AGlyphThatCannotBeDrawnEndsTheStringWithNothingLeftUnwritten)
{
    FontWorld world({});
    REQUIRE_GL(world);
    FontTest::WriteHandMadeFont(world.Folder(), "Fonts/Hand", kHandFont, 64);
    const int font = world.Load("Fonts/Hand");
    ASSERT_EQ(font, 0);
    struct Case {
        const char16_t* text;
        int vertices; // only what is written is locked
    };
    // In "abc" only 'a' is drawn, since 'c' comes after the stop, while "acb" loses just its last
    // letter. "ba" stops at once and draws nothing.
    const Case cases[] = {{u"ac", 8}, {u"abc", 4}, {u"acb", 8}, {u"ba", 0}, {u"cca", 12}};
    for (const Case& c : cases) {
        const int before = world.Buffer().GetVertexCount();
        world.Manager().RenderFont(font, c.text, 0, 0, 255, 255, 255, 255, 0, 1, 1, true, 1, 1, 0, 0, 0, 255,
                                   true, 1, 1, 0, 0, 0, 255, false);
        // Shadow, four outlines and the text make six copies, so "abc" gives 4 * 6 = 24 vertices.
        EXPECT_EQ(world.Buffer().GetVertexCount() - before, c.vertices * 6)
            << std::string(c.text, c.text + 3).size();
        // Every vertex written is a vertex of a glyph: inside the string's box.
        for (int i = before; i < world.Buffer().GetVertexCount(); ++i) {
            const CSGraphics::SpriteVertex& v = world.Buffer().GetVertices()[i];
            // The outline moves a copy by one pixel to the left, so a glyph at 0 may start at -1.
            EXPECT_GE(v.mfX, -1.0f);
            EXPECT_LE(v.mfX, 40.0f);
            EXPECT_GE(v.mfU, 0.0f);
            // The right edge of 'c' is at 20 + 8 = 28 of 64, the furthest of the glyphs that can
            // be drawn. A larger value would come from 'b' or from a vertex that was not written.
            EXPECT_LE(v.mfU, 28.0f / 64.0f);
        }
    }
    // The width still counts 'b': layout serves every glyph with metrics.
    Point size;
    ASSERT_TRUE(world.Manager().GetFontSize(font, u"abc", size));
    // Each of the three letters advances by 9, so the line is 27 wide before the 0.98 adjustment.
    EXPECT_FLOAT_EQ(size.mX, 27.0f * 0.98f);
}

// The font states a sheet of 64 but the file is 32, so CreateTexture refuses it and the glyphs
// have no texture. Measuring needs only the metrics and goes on working.
TEST(CsFontManager, ASheetOfAnotherSizeThanItsFontSaysDrawsNothing)
{
    FontWorld world({});
    REQUIRE_GL(world);
    FontTest::WriteHandMadeFont(world.Folder(), "Fonts/Hand", kHandFont, 32);
    const int font = world.Load("Fonts/Hand");
    EXPECT_EQ(world.Draw(font, u"ac"), 0);
    Point size;
    ASSERT_TRUE(world.Manager().GetFontSize(font, u"ac", size));
    EXPECT_GT(size.mX, 0.0f) << "it still measures";
}

// The sheet file's pixels as 0xAARRGGBB words (the page's format).
std::vector<uint8_t> SheetWords(const std::filesystem::path& path, size_t size)
{
    // Reads the file directly and repeats the conversion, so the expected pixels do not depend on
    // the loader or the cache under test. The pixels are taken from byte 52 on, four bytes each in
    // the order R, G, B, A.
    const std::string file = TestSupport::ReadFile(path);
    std::vector<uint8_t> words(size * size * 4);
    for (size_t i = 0; i < size * size; ++i) {
        const auto* p = reinterpret_cast<const uint8_t*>(file.data()) + 52 + i * 4;
        const uint32_t word = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        std::memcpy(&words[i * 4], &word, 4);
    }
    return words;
}

// First shows that a sheet's pixels survive the loading of another font, then that a missing glyph
// can be rendered from them into a blank page.
TEST(CsFontManager, AGlyphPageOwnsItsPixels)
{
    const DataBuilder::GameFontRecipe recipe = DataBuilder::DefaultGameFonts()[0];
    FontWorld world({recipe, DataBuilder::DefaultGameFonts()[5]});
    REQUIRE_GL(world);
    CsFontManager& manager = world.Manager();
    const int font = world.Load(recipe.contentPath);
    Vy::Text::TextureInfo* page = manager.GetGlyphCache()->GetTextureInfo(0);
    ASSERT_NE(page, nullptr);
    const std::vector<uint8_t> expected =
        SheetWords(world.Folder() / "FONTS/HELVETICASTDBD_0.PVRU", page->mnSize);
    // std::equal below takes its length from the expected pixels, so the sizes must agree first or
    // it could read past the page.
    ASSERT_EQ(page->mImageData.size(), expected.size());
    // Another font's sheets load through the registry's shared buffer after it.
    world.Load(DataBuilder::DefaultGameFonts()[5].contentPath);
    // Makes sure that the second font really added a page; otherwise the comparison below would
    // prove little.
    ASSERT_GT(manager.GetGlyphCache()->GetTextureInfoCount(), 1u);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), page->mImageData.begin()))
        << "the first sheet's pixels are its own";
    const auto* record = static_cast<const CS::GlyphCache_OPENGL_ES::TextureRecord*>(page->mpTexture);
    // The record must point into the page's own buffer, because BeginUpdate hands out this pointer
    // for writing.
    EXPECT_EQ(record->mpPixels, page->mImageData.data());

    // A glyph the cache does not hold is drawn from those pixels onto a page no file names.
    Vy::Text::GlyphCache* cache = manager.GetGlyphCache();
    // With no file path, CreateTexture takes its other branch: a registry texture and a zeroed
    // pixel buffer.
    Vy::Text::TextureInfo* filled = cache->AddTextureInfo(nullptr, false, false);
    ASSERT_NE(filled, nullptr);
    EXPECT_EQ(filled->mnFormat, static_cast<uint32_t>(Vy::Text::K_TEXTURE_FORMAT_ARGB));
    ASSERT_EQ(filled->mImageData.size(), size_t(filled->mnSize) * filled->mnSize * 4);
    EXPECT_GE(CS::GlyphCache_OPENGL_ES::GetTextureId(filled), 0);
    // The cache forgets this font's glyphs and sheets, so the next draw has to render its letter.
    // The earlier page pointer is not used from here on.
    cache->RemoveTextureInfo(manager.GetFont(font));
    const int before = world.Buffer().GetVertexCount();
    ASSERT_EQ(world.Draw(font, u"W"), 4);
    Vy::Text::GlyphTextureInfo place;
    ASSERT_TRUE(cache->GetGlyphTextureInfo(manager.GetFont(font),
                                           manager.GetGlyphMesh().mpLineLayout->mGlyphIdArray[0], place));
    // The letter must go to the page that is already there and not to an additional one.
    EXPECT_EQ(place.mpTextureInfo, filled);
    // An update left open would also keep the cache's lock held.
    EXPECT_FALSE(cache->IsUpdating(filled)) << "the build closed the update it opened";
    EXPECT_EQ(world.Buffer().GetVertices()[before].mfU, place.mfU0);
    // The glyph's coverage is in the filled page's pixels now.
    uint32_t alpha = 0;
    // On a little-endian machine the alpha of a 0xAARRGGBB word is its last byte, so the sum
    // starts at byte 3 and goes in steps of four.
    for (size_t i = 3; i < filled->mImageData.size(); i += 4)
        alpha += filled->mImageData[i];
    // The page started at zero, so any alpha comes from the letter. A sum above 1000 needs at
    // least four pixels, since one adds at most 255.
    EXPECT_GT(alpha, 1000u);
}

// Covers the conditions one at a time: asked for without a font, a font without being asked, then
// both.
TEST(CsFontManager, TheFrameRateTextDrawsOnlyWhenAskedWithAFontLoaded)
{
    const DataBuilder::GameFontRecipe recipe = DataBuilder::DefaultGameFonts()[0];
    FontWorld world({recipe});
    REQUIRE_GL(world);
    CsFontManager& manager = world.Manager();
    CsFontManager::FrameRate frameRate{true, 29.5f, 30.0f, 640.0f};
    manager.Render(frameRate);
    EXPECT_EQ(world.Buffer().GetVertexCount(), 0) << "no font yet";
    const int font = world.Load(recipe.contentPath);
    frameRate.mbShow = false;
    manager.Render(frameRate);
    EXPECT_EQ(world.Buffer().GetVertexCount(), 0);
    frameRate.mbShow = true;
    manager.Render(frameRate);
    // "FPS: 29.5 AVERAGE: 30.0" in opaque red, half size, from (640 / 2 - 90, 50) through the
    // inverse and then the forward global scale.
    const int vertices = world.Buffer().GetVertexCount();
    EXPECT_EQ(vertices, 4 * 24) << "a quad for each of the 23 characters and the line end's invisible glyph";
    const CSGraphics::SpriteVertex& first = world.Buffer().GetVertices()[0];
    EXPECT_EQ(first.mfR, 1.0f);
    EXPECT_EQ(first.mfG, 0.0f);
    EXPECT_EQ(first.mfA, 1.0f);
    // 640 / 2 - 90 = 230. The tolerance leaves room for the first letter's offset from the pen at
    // half size.
    EXPECT_NEAR(first.mfX, 230.0f, 4.0f);
    EXPECT_NEAR(first.mfY, 50.0f, 20.0f);
    // The layout cache holds the frame-rate text with the first font.
    const unsigned layouts = manager.getLayoutCount();
    // The text needs its final line feed to match the cached one; without it the lengths would
    // differ and a new layout would be counted.
    world.Draw(font, u"FPS: 29.5 AVERAGE: 30.0\n");
    EXPECT_EQ(manager.getLayoutCount(), layouts);
}

// Takes the manager through a full cycle of release and preparation and expects the second load to
// behave just like the first.
TEST(CsFontManager, ReleasedAndPreparedAgainItLoadsAfresh)
{
    const DataBuilder::GameFontRecipe recipe = DataBuilder::DefaultGameFonts()[2];
    FontWorld world({recipe});
    REQUIRE_GL(world);
    CsFontManager& manager = world.Manager();
    // Counted before the font is loaded, so equality after the release means that each texture
    // taken since then was given back.
    const unsigned textures = Quenlaris::Vdl::Registry::GetTextureCount();
    ASSERT_EQ(world.Load(recipe.contentPath), 0);
    const int spacing = manager.MeasureLineSpacing(0);
    // Five letters at four vertices each.
    EXPECT_EQ(world.Draw(0, u"Again"), 20);
    EXPECT_TRUE(manager.Release());
    EXPECT_TRUE(manager.Release()) << "twice is harmless";
    EXPECT_EQ(Quenlaris::Vdl::Registry::GetTextureCount(), textures) << "the sheets' textures went back";
    EXPECT_EQ(manager.getFontCount(), 0);
    EXPECT_EQ(manager.MeasureLineSpacing(0), CsFontManager::KI_NO_FONT_LINE_SPACING);
    ASSERT_TRUE(manager.Prepare());
    ASSERT_TRUE(manager.Prepare()) << "twice is harmless";
    // The release emptied the slots, so numbering starts at 0 again. Since 0 is also returned on
    // failure, the spacing and the draw below are what prove the load.
    ASSERT_EQ(world.Load(recipe.contentPath), 0);
    EXPECT_EQ(manager.MeasureLineSpacing(0), spacing);
    EXPECT_EQ(world.Draw(0, u"Again"), 20);
}

} // namespace
