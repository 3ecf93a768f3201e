/*
 * Exercises the glyph cache from packing areas into textures to finding the stored glyphs again,
 * with textures kept in plain memory so that their pixels can be read back. A typical test sets
 * options, adds a texture, then adds glyphs: the cache picks an area, writes the pixels inside a
 * texture update and stores a record under font, glyph id and offset, which a lookup must return.
 * Options come before the texture they shape, and a texture stays in its update after a glyph is
 * added until EndUpdate. Most tests share a fixture whose cache is already initialised once, so
 * one Shutdown is enough to empty it. The last tests take the cache's lock themselves to check how
 * nested operations behave under it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <thread>
#include <vector>

#include "MemoryGlyphCache.h"
#include "TestSupport/CountingAllocator.h"
#include "VySTL/allocator.h"
#include "VyText/BmpFont.h"
#include "VyText/GlyphCache.h"
#include "VyText/TextEngine.h"

using namespace Vy::Text;
using VyTextTest::MemoryGlyphCache;

namespace {

// A distinct font pointer for keys; the cache never calls it.
const Font* FontKey(uintptr_t n)
{
    // The keys used here start at n = 1, which gives address 64, so they are not null, and the
    // step of 64 keeps them aligned and distinct.
    return reinterpret_cast<const Font*>(n * 64);
}

class GlyphCacheTest : public testing::Test {
protected:
    // A limit of four textures and none made up front, so a test can still set options before it
    // adds its first texture.
    void SetUp() override { cache.Init(4, 0); }

    // Two 64 x 64 8-bit textures of shelves only, each filled by one 40 x 40 glyph of the font:
    // firstId in the first, secondId in the second.
    void AddTwoTexturesOfOneGlyph(const Font* font, uint16_t firstId, uint16_t secondId)
    {
        cache.SetOption(K_GLYPH_CACHE_OPTION_TEXTURE_SIZE, 64);
        cache.SetOption(K_GLYPH_CACHE_OPTION_TEXTURE_FORMAT, K_TEXTURE_FORMAT_8BIT);
        cache.SetOption(K_GLYPH_CACHE_OPTION_COLUMN_COUNT, 0);
        first = cache.AddTextureInfo(nullptr, false, false);
        second = cache.AddTextureInfo(nullptr, false, false);
        GlyphTextureInfo info;
        ASSERT_TRUE(cache.AddGlyphTexture(font, firstId, squareGlyph.data(), 40, 40, 40, 8, info));
        ASSERT_EQ(info.mpTextureInfo, first);
        ASSERT_TRUE(cache.AddGlyphTexture(font, secondId, squareGlyph.data(), 40, 40, 40, 8, info));
        ASSERT_EQ(info.mpTextureInfo, second);
        // Adding a glyph leaves its texture updating; closing both updates lets the caller start
        // from textures at rest.
        cache.EndUpdate(first);
        cache.EndUpdate(second);
    }

    // Declared before the cache and therefore destroyed after it: the cache gives its textures
    // back to this allocator when it is destroyed.
    TestSupport::CountingAllocator allocator;
    MemoryGlyphCache cache{&allocator};
    TextureInfo* first = nullptr;
    TextureInfo* second = nullptr;
    const std::vector<uint8_t> squareGlyph = std::vector<uint8_t>(40 * 40, 0xFF);
};

TEST_F(GlyphCacheTest, PackingTakesTheFirstWiderColumnThenShelves)
{
    struct Step {
        unsigned width, height;
        unsigned x, y; // where the area lands
        const char* why;
    };
    // Default columns 4, 8, 12, 12, 16, 16, 20, 20 at x 0, 4, 12, 24, 36, 52, 68, 88; the free
    // region starts at 108. Spacing 1, every area rounded up to multiples of 4.
    const Step steps[] = {
        {4, 12, 4, 0, "a 4-pixel glyph needs a column wider than 4: the 8-pixel one"},
        {3, 5, 0, 0, "3 pixels fit the 4-pixel column"},
        {4, 3, 4, 16, "12 tall + spacing 1 moved the 8-pixel column's cursor to 16"},
        {19, 10, 68, 0, "19 pixels go to the first 20-pixel column"},
        {20, 10, 108, 0, "20 pixels or wider go to the free region"},
        {21, 30, 132, 0, "the shelf moved to round up(108 + 20 + 1) = 132"},
        {300, 8, 156, 0, "21 + 1 moved the shelf to round up(154) = 156"},
        {52, 7, 460, 0, "still room on the open shelf: 460 + 52 is the texture's width"},
        {100, 4, 108, 32, "no room left: the shelf closes at round up(0 + 30 + 1)"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.why);
        // No step expects 999, so an output that was never written fails the comparison.
        unsigned x = 999, y = 999;
        TextureInfo* texture = nullptr;
        // True only in the first step; the later ones go on packing into that same texture.
        if (cache.GetTextureInfoCount() == 0)
            texture = cache.AddTextureInfo(nullptr, false, false);
        texture = cache.AllocateTextureArea(step.width, step.height, x, y);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(x, step.x);
        EXPECT_EQ(y, step.y);
    }
}

TEST_F(GlyphCacheTest, AShelfAreaMovesTheShelfByItsRoundedWidth)
{
    // Set before the texture is added, because the start of the shelf is fixed at that moment:
    // with no columns it is 0 instead of 108.
    cache.SetOption(K_GLYPH_CACHE_OPTION_COLUMN_COUNT, 0);
    TextureInfo* texture = cache.AddTextureInfo(nullptr, false, false);
    ASSERT_NE(texture, nullptr);
    unsigned x = 0, y = 0;
    ASSERT_EQ(cache.AllocateTextureArea(5, 5, x, y), texture);
    EXPECT_EQ(x, 0u);
    EXPECT_EQ(texture->mnShelfX, 8u) << "5 + spacing 1, rounded up to 8";
    ASSERT_EQ(cache.AllocateTextureArea(5, 9, x, y), texture);
    EXPECT_EQ(x, 8u);
    // The shelf is as tall as its tallest glyph, here 9 after 5, and keeps that height unrounded;
    // spacing and rounding are applied when the shelf closes.
    EXPECT_EQ(texture->mnShelfHeight, 9u);
}

TEST_F(GlyphCacheTest, RemainingHeightEqualToTheGlyphSkipsAColumnButFitsAShelf)
{
    cache.SetOption(K_GLYPH_CACHE_OPTION_TEXTURE_SIZE, 64);
    cache.SetOption(K_GLYPH_CACHE_OPTION_SPACING, 0);
    cache.SetOption(K_GLYPH_CACHE_OPTION_COLUMN_COUNT, 1);
    cache.SetOption(K_GLYPH_CACHE_OPTION_COLUMN_WIDTH_0, 8);
    TextureInfo* texture = cache.AddTextureInfo(nullptr, false, false);
    ASSERT_NE(texture, nullptr);
    unsigned x = 0, y = 0;
    // With spacing 0 the cursor moves to exactly 60, already a multiple of 4, which leaves 64 - 60
    // = 4 rows in the column.
    ASSERT_EQ(cache.AllocateTextureArea(4, 60, x, y), texture);
    EXPECT_EQ(x, 0u);
    // 4 rows are left in the column and the glyph is 4 tall: the column is skipped.
    ASSERT_EQ(cache.AllocateTextureArea(4, 4, x, y), texture);
    // The shelf begins where the single 8-pixel column ends.
    EXPECT_EQ(x, 8u);
    EXPECT_EQ(y, 0u);
    // The shelf has 64 rows and the glyph is 64 tall: the shelf takes it.
    ASSERT_EQ(cache.AllocateTextureArea(40, 64, x, y), texture);
    // The 4-pixel glyph moved the shelf from 8 to 12; 12 + 40 = 52 still lies inside the 64-pixel
    // side.
    EXPECT_EQ(x, 12u);
    EXPECT_EQ(y, 0u);
}

TEST_F(GlyphCacheTest, AddedTexturesTakeDefaultsAndAreHeldOnce)
{
    struct Case {
        uint32_t size, format;
        uint32_t expectedSize, expectedFormat;
    };
    // Zero picks the default for size and format, and a size below 64 is raised to 64. Other
    // values are kept as given: 100 is not rounded to a power of two.
    const Case cases[] = {{0, 0, 512, 3}, {40, 8, 64, 8}, {64, 32, 64, 32}, {100, 33, 100, 33}};
    // Undoes the fixture's Init; without this the next Init would only raise the count and the
    // limit would stay at 4.
    cache.Shutdown();
    cache.Init(8, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size);
        TextureInfo texture;
        texture.mnSize = c.size;
        texture.mnFormat = c.format;
        ASSERT_EQ(cache.AddTextureInfo(&texture, false, false), &texture);
        EXPECT_EQ(texture.mnSize, c.expectedSize);
        EXPECT_EQ(texture.mnFormat, c.expectedFormat);
        EXPECT_FLOAT_EQ(texture.mfUVScale, 1.0f / c.expectedSize);
        // Adding the texture clears it once, and that first clear is counted.
        EXPECT_EQ(texture.mnClearCount, 1u);
        // The start is the sum of the default column widths and is not cut to the side, so even
        // the 64-pixel textures report 108.
        EXPECT_EQ(texture.mnShelfX, 108u);
        // Adding it again returns it without a second entry or reference.
        EXPECT_EQ(cache.AddTextureInfo(&texture, false, false), &texture);
        EXPECT_EQ(texture.mnRefCount.load(), 1);
        cache.Shutdown(); // the stack textures must leave the cache before they go
        cache.Init(8, 0);
    }
}

TEST_F(GlyphCacheTest, TheTextureLimitHoldsUnlessIgnored)
{
    for (int i = 0; i < 4; ++i)
        ASSERT_NE(cache.AddTextureInfo(nullptr, false, false), nullptr);
    EXPECT_EQ(cache.AddTextureInfo(nullptr, false, false), nullptr);
    // The third argument lets a texture in past the limit; it joins the same list, at index 4.
    TextureInfo* extra = cache.AddTextureInfo(nullptr, false, true);
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(cache.GetTextureInfoCount(), 5u);
    EXPECT_EQ(cache.GetTextureInfo(4), extra);
    EXPECT_EQ(cache.GetTextureInfo(5), nullptr);

    // From here the platform refuses to create textures. A refused one must leave neither an entry
    // in the list nor memory with the allocator.
    cache.mbFailCreate = true;
    cache.Shutdown();
    cache.Init(4, 0);
    EXPECT_EQ(cache.AddTextureInfo(nullptr, false, false), nullptr);
    EXPECT_EQ(cache.GetTextureInfoCount(), 0u);
    EXPECT_EQ(allocator.miLive, 0) << "the refused texture was released";
}

TEST_F(GlyphCacheTest, KeysWithoutOffsetsAreFoundOnlyWithoutOffsets)
{
    GlyphTextureInfo info;
    info.mfU1 = 0.5f;
    cache.SetGlyphTextureInfo(FontKey(1), 65, info);
    GlyphTextureInfo found;
    EXPECT_TRUE(cache.GetGlyphTextureInfo(FontKey(1), 65, found));
    EXPECT_FLOAT_EQ(found.mfU1, 0.5f);
    // The overloads without offsets use an offset of 1.0, that is 64 units, on both axes. Asking
    // for 1.0, 1.0 therefore finds the same record, while 0.0, 0.0 is a different key.
    EXPECT_TRUE(cache.GetGlyphTextureInfo(FontKey(1), 65, 1.0f, 1.0f, found));
    found.mfU1 = -1.0f;
    EXPECT_FALSE(cache.GetGlyphTextureInfo(FontKey(1), 65, 0.0f, 0.0f, found));
    EXPECT_FLOAT_EQ(found.mfU1, -1.0f) << "a miss leaves the output alone";
    EXPECT_FALSE(cache.GetGlyphTextureInfo(FontKey(2), 65, found));
    EXPECT_FALSE(cache.GetGlyphTextureInfo(FontKey(1), 66, found));

    // Offsets in 1/64 pixel, truncated: 0.51 and 0.5 share a key; 0.52 does not.
    cache.SetGlyphTextureInfo(FontKey(1), 70, 0.5f, 0.25f, info);
    // 0.51 * 64 = 32.64 truncates to 32, the same as 0.5 * 64; 0.52 * 64 = 33.28 gives 33 and
    // misses.
    EXPECT_TRUE(cache.GetGlyphTextureInfo(FontKey(1), 70, 0.51f, 0.25f, found));
    EXPECT_FALSE(cache.GetGlyphTextureInfo(FontKey(1), 70, 0.52f, 0.25f, found));
    // An offset beyond 16 bits is stored cut to 16 bits but never found by itself.
    cache.SetGlyphTextureInfo(FontKey(1), 71, 1024.0f, 0.0f, info);
    EXPECT_FALSE(cache.GetGlyphTextureInfo(FontKey(1), 71, 1024.0f, 0.0f, found));
    EXPECT_FALSE(cache.GetGlyphTextureInfo(FontKey(1), 71, -0.5f, 0.0f, found));
    EXPECT_FALSE(cache.GetGlyphTextureInfo(FontKey(1), 71, std::nanf(""), 0.0f, found));

    // Drops the font's records whatever their glyph id or offset, here those of glyphs 65, 70 and
    // 71.
    cache.RemoveTextureInfo(FontKey(1));
    EXPECT_EQ(cache.GetGlyphCount(), 0u);
}

// A record stored with an offset keeps the low 16 bits of the offset in 1/64 pixel, truncated
// toward zero and held to the 32-bit range: the lookup offset whose units are those bits finds it.
TEST_F(GlyphCacheTest, StoredOffsetsKeepTheLow16BitsOfTheirTruncatedUnits)
{
    struct Case {
        const char* name;
        float stored;
        float found; // an offset in [0, 1024) whose units are the stored key's
    };
    // Worked through: -1.5 * 64 = -96, which is 0xFFA0 in 16 bits, or 1022.5 as a lookup offset.
    // 33554428 * 64 = 0x7FFFFF00 keeps 0xFF00, or 1020. INT32_MAX keeps 0xFFFF and INT32_MIN keeps
    // 0.
    const Case cases[] = {
        {"a negative fraction truncates to 0", -0.01f, 0.0f},
        {"a negative offset wraps", -1.5f, 0xFFA0 / 64.0f},
        {"just inside the 32-bit range", 33554428.0f, 0xFF00 / 64.0f},
        {"beyond the top is held to INT32_MAX", 1e10f, 0xFFFF / 64.0f},
        {"beyond the bottom is held to INT32_MIN", -1e10f, 0.0f},
        {"NaN is held to INT32_MIN", std::nanf(""), 0.0f},
    };
    // Three of the cases end up under offset 0, so each has its own glyph id to keep the records
    // apart. The id is also stored in mfV1, which shows that the record found is the one just
    // written.
    uint16_t id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GlyphTextureInfo info;
        info.mfV1 = static_cast<float>(id);
        cache.SetGlyphTextureInfo(FontKey(1), id, c.stored, 0.0f, info);
        GlyphTextureInfo found;
        ASSERT_TRUE(cache.GetGlyphTextureInfo(FontKey(1), id, c.found, 0.0f, found));
        EXPECT_FLOAT_EQ(found.mfV1, static_cast<float>(id));
        // One unit further must miss, which pins the stored key to a single value.
        EXPECT_FALSE(cache.GetGlyphTextureInfo(FontKey(1), id, c.found + 1.0f / 64, 0.0f, found));
        ++id;
    }
}

TEST(GlyphCacheHash, MixesTheGlyphOffsetsAndFontAsThe32BitTarget)
{
    GlyphCache::GlyphInfo key;
    key.mpFont = reinterpret_cast<const Font*>(uintptr_t(0x12345678));
    key.mnGlyphId = 65;
    key.mnX = 64;
    key.mnY = 64;
    // 65 * 64 * 64 = 266240, and shifted right by 8 that is 1040. Of the font pointer only the low
    // 16 bits survive the shift in 32 bits: 0x12345678 contributes 0x56780000.
    EXPECT_EQ(GlyphCache::GlyphInfoHash()(key), ((65u * 64 * 64) >> 8) + (0x12345678u << 16));
    // The product wraps to a negative 32-bit value and shifts in sign bits.
    key.mnGlyphId = 0xFFFF;
    key.mnX = 0xFFFF;
    key.mnY = 0x8000;
    const uint32_t product = 0xFFFFu * 0xFFFFu * 0x8000u;
    EXPECT_EQ(GlyphCache::GlyphInfoHash()(key), uint32_t(int32_t(product) >> 8) + (0x12345678u << 16));
}

TEST_F(GlyphCacheTest, AFullCacheRefusesAndAutoAddGrowsOneTextureAtATime)
{
    cache.SetOption(K_GLYPH_CACHE_OPTION_TEXTURE_SIZE, 64);
    cache.SetOption(K_GLYPH_CACHE_OPTION_COLUMN_COUNT, 0);
    cache.SetOption(K_GLYPH_CACHE_OPTION_TEXTURE_FORMAT, K_TEXTURE_FORMAT_8BIT);
    ASSERT_NE(cache.AddTextureInfo(nullptr, false, false), nullptr);
    std::vector<uint8_t> glyph(60 * 60, 0xFF);
    GlyphTextureInfo info;
    // One glyph fills the texture: 60 + 1 rounds up to 64, so neither the shelf nor the rows below
    // have anything left.
    ASSERT_TRUE(cache.AddGlyphTexture(FontKey(1), 1, glyph.data(), 60, 60, 60, 8, info));
    const size_t records = cache.GetGlyphCount();
    EXPECT_FALSE(cache.AddGlyphTexture(FontKey(1), 2, glyph.data(), 60, 60, 60, 8, info));
    // A refused glyph must not leave a record behind that points at no area.
    EXPECT_EQ(cache.GetGlyphCount(), records);
    EXPECT_EQ(cache.GetTextureInfoCount(), 1u);

    cache.SetOption(K_GLYPH_CACHE_OPTION_AUTO_ADD_TEXTURE, 1);
    for (uint16_t id = 2; id <= 4; ++id) {
        ASSERT_TRUE(cache.AddGlyphTexture(FontKey(1), id, glyph.data(), 60, 60, 60, 8, info));
        // Glyph 1 already fills the first texture, so each further glyph brings exactly one more,
        // and the texture count equals the glyph id.
        EXPECT_EQ(cache.GetTextureInfoCount(), id);
        EXPECT_EQ(info.mpTextureInfo, cache.GetTextureInfo(id - 1));
    }
    // The limit of 4 textures stops the growth.
    EXPECT_FALSE(cache.AddGlyphTexture(FontKey(1), 5, glyph.data(), 60, 60, 60, 8, info));
    EXPECT_EQ(cache.GetTextureInfoCount(), 4u);
    // A glyph larger than any texture adds nothing and fails.
    cache.Shutdown();
    // Options outlive Shutdown and Init: the 64-pixel size and automatic adding still apply, which
    // is why a 70-pixel glyph fails and yet leaves one new texture.
    cache.Init(4, 0);
    EXPECT_FALSE(cache.AddGlyphTexture(FontKey(1), 6, glyph.data(), 70, 1, 70, 8, info));
    EXPECT_EQ(cache.GetTextureInfoCount(), 1u) << "one texture tried, then no more in the same call";
}

TEST_F(GlyphCacheTest, AddedGlyphsLeaveTheTextureUpdatingWithTheirRectangle)
{
    cache.SetOption(K_GLYPH_CACHE_OPTION_TEXTURE_FORMAT, K_TEXTURE_FORMAT_8BIT);
    TextureInfo* texture = cache.AddTextureInfo(nullptr, false, false);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(cache.miBegun, 1);
    EXPECT_EQ(cache.miEnded, 1) << "the texture was cleared inside its own update";
    EXPECT_FALSE(cache.IsUpdating(texture));
    // Two rows of three pixels. The numbers after the pixel pointer in the calls below are width,
    // height, bytes per source row and bits per pixel.
    const uint8_t pixels[2 * 3] = {1, 2, 3, 4, 5, 6};
    GlyphTextureInfo info;
    ASSERT_TRUE(cache.AddGlyphTexture(FontKey(1), 9, pixels, 3, 2, 3, 8, info));
    EXPECT_TRUE(cache.IsUpdating(texture));
    EXPECT_EQ(info.mpTextureInfo, texture);
    // The 4-pixel column (3 < 4) at the top left.
    EXPECT_FLOAT_EQ(info.mfU0, 0.0f);
    EXPECT_FLOAT_EQ(info.mfV0, 0.0f);
    EXPECT_FLOAT_EQ(info.mfU1, 3.0f / 512);
    EXPECT_FLOAT_EQ(info.mfV1, 2.0f / 512);
    EXPECT_EQ(texture->mImageData[0], 1);
    // Row 1, column 2 of the 512-pixel texture holds the last source pixel, which shows that
    // source and texture rows are stepped separately.
    EXPECT_EQ(texture->mImageData[512 + 2], 6);
    EXPECT_EQ(texture->mImageData[3], 0) << "cleared, not the allocation's fill";
    GlyphTextureInfo found;
    ASSERT_TRUE(cache.GetGlyphTextureInfo(FontKey(1), 9, found));
    EXPECT_FLOAT_EQ(found.mfU1, info.mfU1);
    // A second glyph joins the open update.
    ASSERT_TRUE(cache.AddGlyphTexture(FontKey(1), 10, pixels, 3, 2, 3, 8, info));
    // One update for the clear and one for the first glyph; the second glyph found the texture
    // updating and began nothing.
    EXPECT_EQ(cache.miBegun, 2);
    EXPECT_TRUE(cache.EndUpdate(texture));

    // BeginUpdate refused: no record, the area stays used.
    cache.mbFailBegin = true;
    EXPECT_FALSE(cache.AddGlyphTexture(FontKey(1), 11, pixels, 3, 2, 3, 8, info));
    EXPECT_FALSE(cache.GetGlyphTextureInfo(FontKey(1), 11, found));
    EXPECT_FALSE(cache.WriteTextureArea(texture, 0, 0, pixels, 3, 2, 3, 8));
}

TEST_F(GlyphCacheTest, ClearingOneTextureKeepsTheOthersRecords)
{
    ASSERT_NO_FATAL_FAILURE(AddTwoTexturesOfOneGlyph(FontKey(1), 1, 2));
    GlyphTextureInfo info;

    ASSERT_TRUE(cache.ClearTexture(first));
    // The first clear came with adding the texture, the second is this one.
    EXPECT_EQ(first->mnClearCount, 2u);
    EXPECT_EQ(first->mImageData[0], 0);
    GlyphTextureInfo found;
    EXPECT_FALSE(cache.GetGlyphTextureInfo(FontKey(1), 1, found));
    EXPECT_TRUE(cache.GetGlyphTextureInfo(FontKey(1), 2, found));
    // Packing starts again at the top left of the cleared texture.
    ASSERT_TRUE(cache.AddGlyphTexture(FontKey(1), 3, squareGlyph.data(), 40, 40, 40, 8, info));
    // The glyph would not have fitted beside the old one, so landing in the first texture shows
    // that the clear gave its space back.
    EXPECT_EQ(info.mpTextureInfo, first);
    EXPECT_FLOAT_EQ(info.mfU0, 0.0f);
    EXPECT_FLOAT_EQ(info.mfV0, 0.0f);
}

TEST_F(GlyphCacheTest, AClearedTexturesRecordsServeTheGlyphsAddedAfterIt)
{
    // Glyph 8, on the second texture, stays through every clear of the first.
    ASSERT_NO_FATAL_FAILURE(AddTwoTexturesOfOneGlyph(FontKey(2), 7, 8));
    GlyphTextureInfo info;

    // Each round clears the first texture and adds other glyphs at the same places (ids 10 to 13
    // in round 0, 20 to 23 in round 1, ...): once the spare records have been gathered (by the
    // end of round 1), a round allocates nothing.
    size_t steadyAllocations = 0;
    for (unsigned round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        // Read before the clear so that whatever the clear itself allocates counts towards the
        // round, and compared before the lookups below.
        const size_t allocations = vystl::AllocationCount();
        ASSERT_TRUE(cache.ClearTexture(first));
        for (unsigned i = 0; i < 4; ++i) {
            const uint16_t id = static_cast<uint16_t>(10 * (round + 1) + i);
            // An 8 x 8 glyph with a row length of 8 reads only the first 64 bytes of the square
            // glyph's pixels.
            ASSERT_TRUE(cache.AddGlyphTexture(FontKey(1), id, squareGlyph.data(), 8, 8, 8, 8, info));
            EXPECT_EQ(info.mpTextureInfo, first);
        }
        cache.EndUpdate(first);
        // Round 0 begins with a single record on the first texture but needs four, so the early
        // rounds may allocate; only rounds 2 and 3 are measured.
        if (round > 1) {
            steadyAllocations += vystl::AllocationCount() - allocations;
        }
        // Glyph 8 on the second texture plus this round's four; a record left from an earlier
        // round would raise the count.
        EXPECT_EQ(cache.GetGlyphCount(), 1u + 4u);
        GlyphTextureInfo found;
        for (unsigned i = 0; i < 4; ++i) {
            // In round 0 these are ids 0 to 3, which were never added; from round 1 on they are
            // the glyphs of the round before.
            EXPECT_FALSE(cache.GetGlyphTextureInfo(FontKey(1), static_cast<uint16_t>(10 * round + i), found))
                << "a record of the last round survived its clear";
            ASSERT_TRUE(
                cache.GetGlyphTextureInfo(FontKey(1), static_cast<uint16_t>(10 * (round + 1) + i), found));
            EXPECT_EQ(found.mpTextureInfo, first);
            // 8 + 1 rounds up to 12, so the four glyphs stand at x 0, 12, 24 and 36 on one shelf.
            EXPECT_FLOAT_EQ(found.mfU0, 12.0f * i / 64) << "shelves 8 wide plus 1, rounded to 12";
            EXPECT_FLOAT_EQ(found.mfU1, (12.0f * i + 8) / 64);
        }
        EXPECT_FALSE(cache.GetGlyphTextureInfo(FontKey(2), 7, found));
        ASSERT_TRUE(cache.GetGlyphTextureInfo(FontKey(2), 8, found));
        EXPECT_EQ(found.mpTextureInfo, second);
    }
    EXPECT_EQ(steadyAllocations, 0u);

    // A glyph whose key has a record already overwrites it, the spare staying spare.
    ASSERT_TRUE(cache.ClearTexture(first));
    // Glyph 8 still has its record on the second texture. The new pixels go to the cleared first
    // texture, and the same record must now point there, so the count stays at 1.
    ASSERT_TRUE(cache.AddGlyphTexture(FontKey(2), 8, squareGlyph.data(), 8, 8, 8, 8, info));
    EXPECT_EQ(info.mpTextureInfo, first);
    EXPECT_EQ(cache.GetGlyphCount(), 1u);
    GlyphTextureInfo found;
    ASSERT_TRUE(cache.GetGlyphTextureInfo(FontKey(2), 8, found));
    EXPECT_EQ(found.mpTextureInfo, first);
    EXPECT_FLOAT_EQ(found.mfU1, 8.0f / 64);
    // Stored directly instead of through packing. It names the second texture with coordinates of
    // its own, so anything left over from a cleared record would show up in the lookup.
    const GlyphTextureInfo set{second, 0.25f, 0.5f, 0.75f, 1.0f};
    ASSERT_TRUE(cache.SetGlyphTextureInfo(FontKey(3), 1, set));
    ASSERT_TRUE(cache.GetGlyphTextureInfo(FontKey(3), 1, found));
    EXPECT_EQ(found.mpTextureInfo, second);
    EXPECT_FLOAT_EQ(found.mfV0, 0.5f);
    EXPECT_EQ(cache.GetGlyphCount(), 2u);
    cache.EndUpdate(first);
}

TEST_F(GlyphCacheTest, ShutdownReleasesOnlyAtTheLastMatchingCall)
{
    // The fixture's Init was the first, so this one returns 2 and makes none of the three initial
    // textures it asks for.
    EXPECT_EQ(cache.Init(2, 3), 2) << "later Init calls only count";
    EXPECT_EQ(cache.GetTextureInfoCount(), 0u);
    cache.AddTextureInfo(nullptr, false, false);
    // Shutdown returns the number of Init calls still open; the texture stays until that reaches
    // 0.
    EXPECT_EQ(cache.Shutdown(), 1);
    EXPECT_EQ(cache.GetTextureInfoCount(), 1u);
    EXPECT_EQ(cache.Shutdown(), 0);
    EXPECT_EQ(cache.GetTextureInfoCount(), 0u);
    EXPECT_EQ(cache.miDestroyed, 1);
    EXPECT_EQ(allocator.miLive, 0);

    // The first Init fixes the limit and makes the initial textures.
    EXPECT_EQ(cache.Init(2, 2), 1);
    EXPECT_EQ(cache.GetTextureInfoCount(), 2u);
    EXPECT_EQ(cache.GetOption(K_GLYPH_CACHE_OPTION_MAX_TEXTURE_COUNT), 2);
}

TEST(GlyphCacheLifetime, DestroyingAnInitialisedCacheReleasesItsTextures)
{
    // A platform cache that never shuts down: the base destructor can no longer reach the
    // platform's DestroyTexture, but still gives the textures back.
    class Careless : public GlyphCache {
    public:
        using GlyphCache::GlyphCache;
        // A non-null result is taken as the platform's texture; nothing here looks behind the
        // pointer.
        void* CreateTexture(TextureInfo*) override { return this; }
        bool DestroyTexture(TextureInfo*) override
        {
            ADD_FAILURE() << "reached from the destructor";
            return false;
        }
        // Refusing every update does not keep Init from making its textures: two are live below.
        bool BeginUpdate(TextureInfo*) override { return false; }
        bool EndUpdate(TextureInfo*) override { return false; }
    };
    TestSupport::CountingAllocator allocator;
    {
        Careless cache(&allocator);
        cache.Init(4, 2);
        // Leaves two Init calls open, so the destructor has to release the textures without
        // waiting for the count to reach 0.
        cache.Init(4, 0);
        EXPECT_EQ(allocator.miLive, 2);
    }
    EXPECT_EQ(allocator.miLive, 0);
}

TEST_F(GlyphCacheTest, OptionsAreStoredByTheirRules)
{
    struct Case {
        int option, value, stored;
    };
    // Every row writes to the same cache and reads the value back. Unknown options, such as 50 or
    // a width after the 32nd, are ignored and read as 0.
    const Case cases[] = {
        {K_GLYPH_CACHE_OPTION_SPACING, -3, 0},
        {K_GLYPH_CACHE_OPTION_SPACING, 0, 0},
        {K_GLYPH_CACHE_OPTION_SPACING, 5, 5},
        {K_GLYPH_CACHE_OPTION_AUTO_ADD_TEXTURE, 7, 1},
        {K_GLYPH_CACHE_OPTION_3, 2, 1},
        {K_GLYPH_CACHE_OPTION_TEXTURE_SIZE, 256, 256},
        {K_GLYPH_CACHE_OPTION_TEXTURE_FORMAT, 32, 32},
        {K_GLYPH_CACHE_OPTION_COLUMN_COUNT, 40, 32}, // a texture has room for 32 columns
        {K_GLYPH_CACHE_OPTION_COLUMN_WIDTH_0 + 31, 300, 255}, // widths are kept in 8 bits
        {K_GLYPH_CACHE_OPTION_COLUMN_WIDTH_0 + 2, 24, 24},
        {K_GLYPH_CACHE_OPTION_MAX_TEXTURE_COUNT, 9, 4}, // read only
        {50, 1, 0},
        {K_GLYPH_CACHE_OPTION_COLUMN_WIDTH_0 + 32, 1, 0},
    };
    for (const Case& c : cases) {
        cache.SetOption(c.option, c.value);
        EXPECT_EQ(cache.GetOption(c.option), c.stored) << "option " << c.option << " set to " << c.value;
    }
    // Still the default: setting the widths of columns 2 and 31 did not touch their neighbour.
    EXPECT_EQ(cache.GetOption(K_GLYPH_CACHE_OPTION_COLUMN_WIDTH_0 + 1), 8);
}

TEST_F(GlyphCacheTest, ColumnsBeyondASmallTexturesWidthTakeNothing)
{
    // The default columns add up to 108 pixels, more than a 64-pixel texture: the fifth column
    // (x 52, 16 wide) and those after it would reach past the texture's rows.
    cache.SetOption(K_GLYPH_CACHE_OPTION_TEXTURE_SIZE, 64);
    cache.SetOption(K_GLYPH_CACHE_OPTION_TEXTURE_FORMAT, K_TEXTURE_FORMAT_8BIT);
    TextureInfo* texture = cache.AddTextureInfo(nullptr, false, false);
    ASSERT_NE(texture, nullptr);
    unsigned x = 0, y = 0;
    ASSERT_EQ(cache.AllocateTextureArea(11, 4, x, y), texture);
    EXPECT_EQ(x, 12u);
    ASSERT_EQ(cache.AllocateTextureArea(15, 4, x, y), texture);
    EXPECT_EQ(x, 36u) << "the 16-pixel column at 36 ends at 52, inside";
    // The next 16-pixel column would end at 52 + 16 = 68, outside the texture, so this glyph goes
    // below the first one in the same column.
    ASSERT_EQ(cache.AllocateTextureArea(15, 4, x, y), texture);
    EXPECT_EQ(x, 36u);
    // The 20-pixel columns start at x 68 and the shelf at 108, both outside the 64-pixel side, and
    // automatic adding is off.
    EXPECT_EQ(cache.AllocateTextureArea(17, 4, x, y), nullptr) << "no column inside is wide enough";
}

TEST_F(GlyphCacheTest, AColumnCursorPastTheTextureTakesNothing)
{
    // A side that is no multiple of 4: rounding moves the cursor past the texture's last row.
    cache.SetOption(K_GLYPH_CACHE_OPTION_TEXTURE_SIZE, 66);
    cache.SetOption(K_GLYPH_CACHE_OPTION_TEXTURE_FORMAT, K_TEXTURE_FORMAT_8BIT);
    cache.SetOption(K_GLYPH_CACHE_OPTION_COLUMN_COUNT, 1);
    cache.SetOption(K_GLYPH_CACHE_OPTION_COLUMN_WIDTH_0, 8);
    TextureInfo* texture = cache.AddTextureInfo(nullptr, false, false);
    ASSERT_NE(texture, nullptr);
    unsigned x = 0, y = 0;
    // 61 + 1 = 62 rounds up to 64, which leaves 66 - 64 = 2 rows, just enough for the next glyph
    // of height 1.
    ASSERT_EQ(cache.AllocateTextureArea(4, 61, x, y), texture);
    ASSERT_EQ(cache.AllocateTextureArea(4, 1, x, y), texture);
    EXPECT_EQ(y, 64u);
    // 64 + 1 + 1 = 66 rounds up to 68, past the side of 66. In unsigned arithmetic 66 - 68 wraps
    // to a huge number, which would make the full column look almost empty.
    EXPECT_EQ(texture->mColumnCursors[0], 68u);
    ASSERT_EQ(cache.AllocateTextureArea(4, 1, x, y), texture);
    EXPECT_EQ(x, 8u) << "the column is full: the shelf takes the glyph";
    EXPECT_EQ(y, 0u);
}

TEST(GlyphCacheWithoutAllocator, MakesNoTextureOfItsOwn)
{
    // Takes away the default allocator and is not put back; the other caches in these tests are
    // given an allocator of their own.
    SetAllocator(nullptr);
    MemoryGlyphCache cache;
    cache.Init(4, 1);
    EXPECT_EQ(cache.GetTextureInfoCount(), 0u);
    EXPECT_EQ(cache.AddTextureInfo(nullptr, false, false), nullptr);
    TextureInfo texture;
    EXPECT_EQ(cache.AddTextureInfo(&texture, false, false), &texture) << "a given texture is still taken";
    // The texture was declared after the cache and so is destroyed first; the cache has to let go
    // of it here.
    cache.Shutdown();
}

TEST_F(GlyphCacheTest, BitmapFontSheetsAreNotPackedInto)
{
    BmpTextureInfo* sheet = new BmpTextureInfo();
    sheet->mnSize = 256;
    sheet->mnFormat = K_TEXTURE_FORMAT_ARGB;
    sheet->mpTexture = sheet; // already created by the platform
    ASSERT_EQ(cache.AddTextureInfo(sheet, true, false), sheet);
    unsigned x = 0, y = 0;
    // The 256-pixel sheet is the only texture and nothing has been packed into it, so null means
    // that it was passed over, not that it was full.
    EXPECT_EQ(cache.AllocateTextureArea(8, 8, x, y), nullptr);
    cache.Shutdown();
    EXPECT_EQ(sheet->mnRefCount.load(), 1) << "no owner allocator: the count stays at 1";
    // The sheet came from the test's own new and the cache did not free it, so the test deletes
    // it.
    delete sheet;
}

TEST_F(GlyphCacheTest, ConcurrentAddsGetDistinctAreas)
{
    cache.SetOption(K_GLYPH_CACHE_OPTION_TEXTURE_FORMAT, K_TEXTURE_FORMAT_8BIT);
    cache.SetOption(K_GLYPH_CACHE_OPTION_AUTO_ADD_TEXTURE, 1);
    constexpr int kThreads = 4;
    constexpr int kGlyphs = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([this, t] {
            // Each thread writes its own value, starting at 1, so its pixels differ from those of
            // other threads and from cleared ones.
            std::vector<uint8_t> pixels(32 * 32, static_cast<uint8_t>(t + 1));
            for (int g = 0; g < kGlyphs; ++g) {
                // Sides run from 3 to 31, within the 32-byte source rows, and mix glyphs that suit
                // columns with glyphs that need the shelf.
                const unsigned side = 3 + (g * 7 + t) % 29;
                GlyphTextureInfo info;
                ASSERT_TRUE(cache.AddGlyphTexture(FontKey(t + 1), static_cast<uint16_t>(g), pixels.data(),
                                                  side, side, 32, 8, info));
            }
        });
    }
    // All threads must be finished before the records and pixels are read below, since the pixels
    // are read without the lock.
    for (std::thread& thread : threads)
        thread.join();
    ASSERT_EQ(cache.GetGlyphCount(), size_t(kThreads * kGlyphs));
    // Every glyph's pixels hold its own thread's value: no area was handed out twice.
    for (int t = 0; t < kThreads; ++t) {
        for (int g = 0; g < kGlyphs; ++g) {
            GlyphTextureInfo info;
            ASSERT_TRUE(cache.GetGlyphTextureInfo(FontKey(t + 1), static_cast<uint16_t>(g), info));
            const TextureInfo* texture = info.mpTextureInfo;
            const unsigned size = texture->mnSize;
            // Adding 0.5 before the cut to an integer rounds to the nearest pixel; a coordinate
            // such as 2.9999 would otherwise become 2 instead of 3.
            const unsigned x0 = unsigned(info.mfU0 * size + 0.5f), y0 = unsigned(info.mfV0 * size + 0.5f);
            const unsigned x1 = unsigned(info.mfU1 * size + 0.5f), y1 = unsigned(info.mfV1 * size + 0.5f);
            for (unsigned y = y0; y < y1; ++y)
                for (unsigned x = x0; x < x1; ++x)
                    ASSERT_EQ(texture->mImageData[y * size + x], t + 1)
                        << "glyph " << g << " of thread " << t;
        }
    }
}

// The cache's lock as its own subclasses see it.
class LockedGlyphCache : public MemoryGlyphCache {
public:
    using MemoryGlyphCache::MemoryGlyphCache;
    Vy::Thread::Futex& Lock() { return mFutex; }
};

// The operations that skip the lock when their thread holds it already.
struct NestedOperation {
    const char* mpName;
    std::function<void(LockedGlyphCache&, TextureInfo*)> mCall;
};

std::vector<NestedOperation> NestedOperations()
{
    // Static because the lambdas run after this function has returned; it also lets them use the
    // array without a capture.
    static const uint8_t sPixels[4] = {1, 2, 3, 4};
    return {
        {"AllocateTextureArea",
         [](LockedGlyphCache& cache, TextureInfo*) {
             unsigned x = 0, y = 0;
             cache.AllocateTextureArea(2, 2, x, y);
         }},
        {"WriteTextureArea into a texture",
         [](LockedGlyphCache& cache, TextureInfo* texture) {
             cache.WriteTextureArea(texture, 0, 0, sPixels, 2, 2, 2, K_TEXTURE_FORMAT_8BIT);
         }},
        {"WriteTextureArea into memory",
         [](LockedGlyphCache& cache, TextureInfo* texture) {
             cache.WriteTextureArea(texture->mImageData.data(), 0, 0, 64, K_TEXTURE_FORMAT_8BIT, sPixels, 2,
                                    2, 2, K_TEXTURE_FORMAT_8BIT);
         }},
        {"ClearTextureImage",
         [](LockedGlyphCache& cache, TextureInfo* texture) {
             cache.ClearTextureImage(texture->mImageData.data(), 64, 64, K_TEXTURE_FORMAT_8BIT);
         }},
    };
}

// Runs the check on each operation with a fresh cache of one 64 x 64 8-bit page, updating.
void ForEachNestedOperation(
    const std::function<void(const NestedOperation&, LockedGlyphCache&, TextureInfo*)>& check)
{
    for (const NestedOperation& operation : NestedOperations()) {
        SCOPED_TRACE(operation.mpName);
        TestSupport::CountingAllocator allocator;
        LockedGlyphCache cache{&allocator};
        // Options are set before Init here, because Init itself makes the one texture.
        cache.SetOption(K_GLYPH_CACHE_OPTION_TEXTURE_SIZE, 64);
        cache.SetOption(K_GLYPH_CACHE_OPTION_TEXTURE_FORMAT, K_TEXTURE_FORMAT_8BIT);
        cache.Init(1, 1);
        TextureInfo* texture = cache.GetTextureInfo(0);
        ASSERT_TRUE(texture != nullptr && cache.BeginUpdate(texture));
        check(operation, cache, texture);
    }
}

TEST(GlyphCacheLock, NestedOperationsWaitForAnotherThreadsHold)
{
    ForEachNestedOperation(
        [](const NestedOperation& operation, LockedGlyphCache& cache, TextureInfo* texture) {
            cache.Lock().Lock();
            // Atomic because this thread reads it while the other one may be writing it.
            std::atomic<bool> done{false};
            std::thread other([&] {
                operation.mCall(cache, texture);
                done = true;
            });
            // Held by this thread, the lock keeps the other one out however long it waits.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            // Must not be a fatal check: returning here would skip the unlock and the join, and
            // destroying a thread that can still be joined ends the program. An operation that
            // ignores the lock is caught if it finishes within the wait; one that respects it
            // cannot fail here however slow the machine is.
            EXPECT_FALSE(done.load()) << "ran under another thread's hold";
            // Comes before the join, as the other thread cannot finish while the lock is held.
            cache.Lock().Unlock();
            other.join();
            EXPECT_TRUE(done.load());
            EXPECT_EQ(cache.Lock().GetUseCount(), 0) << "the other thread let go of what it took";
        });
}

TEST(GlyphCacheLock, NestedOperationsUnderTheirOwnThreadsHoldLeaveItHeldOnce)
{
    ForEachNestedOperation(
        [](const NestedOperation& operation, LockedGlyphCache& cache, TextureInfo* texture) {
            cache.Lock().Lock();
            operation.mCall(cache, texture);
            EXPECT_EQ(cache.Lock().GetOwnerId(), Vy::Thread::GetThreadId());
            // 1 means that the operation neither kept an extra hold nor released the caller's own.
            EXPECT_EQ(cache.Lock().GetRecursionCount(), 1);
            cache.Lock().Unlock();
            // Free again: another thread takes it at once.
            std::thread other([&] { operation.mCall(cache, texture); });
            other.join();
            EXPECT_EQ(cache.Lock().GetUseCount(), 0);
            EXPECT_EQ(cache.Lock().GetOwnerId(), Vy::Thread::kThreadIdInvalid);
        });
}

} // namespace
