// The game's glyph cache packs rendered glyphs into pages it adds as they are needed: sheets of
// bitmap fonts are never packed into and do not count against the page limit, a full cache stays
// full, and a cleared page is packed afresh.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "CsFontManager/GlyphCache_OPENGL_ES.h"
#include "FontTestSupport.h"
#include "VyText/BmpFont.h"

namespace {

using FontTest::FontWorld;
using Vy::Text::GlyphCache;
using Vy::Text::GlyphTextureInfo;
using Vy::Text::TextureInfo;

#define REQUIRE_GL(world)                                                                                    \
    if (!(world).Ready())                                                                                    \
    GTEST_SKIP() << Platform::GLContext::GetError()

// A bitmap font of one glyph "a" on a 64-pixel sheet.
const char kHandFont[] = "Family: Hand\nSize: 16\nAscent: 12\nDescent: -4\nLineHeight: 16\n"
                         "Texture0: 0 64 64 FONTS/HAND_0.PVRU\n"
                         "GlyphMetricsMap: 1 1 0 2 14 8 12 0 12 9\n"
                         "KerningMap: 0\nCharMapSet: 1 97 1\n";

constexpr unsigned K_PAGE = 64; // page side in these tests
constexpr unsigned K_GLYPH = 28; // with spacing 1, four glyphs fill a page: 32 x 32 each

class GlyphPagesTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!mWorld.Ready())
            return;
        FontTest::WriteHandMadeFont(mWorld.Folder(), "Fonts/Hand", kHandFont, 64);
        ASSERT_EQ(mWorld.Load("Fonts/Hand"), 0);
        mpCache = static_cast<CS::GlyphCache_OPENGL_ES*>(mWorld.Manager().GetGlyphCache());
        mnSheets = mpCache->GetTextureInfoCount();
        ASSERT_GE(mnSheets, 1u) << "the bitmap font's sheet";
        // Small pages with no columns: the whole page is shelves.
        mpCache->SetOption(Vy::Text::K_GLYPH_CACHE_OPTION_TEXTURE_SIZE, K_PAGE);
        mpCache->SetOption(Vy::Text::K_GLYPH_CACHE_OPTION_COLUMN_COUNT, 0);
    }

    // Adds a glyph of full coverage and ends the page's update as the mesh builder does.
    bool Add(uint16_t id, GlyphTextureInfo& info, unsigned side = K_GLYPH)
    {
        const std::vector<uint8_t> coverage(size_t(side) * side, 0xFF);
        if (!mpCache->AddGlyphTexture(Font(), id, coverage.data(), side, side, side,
                                      Vy::Text::K_TEXTURE_FORMAT_8BIT, info))
            return false;
        EXPECT_TRUE(mpCache->IsUpdating(info.mpTextureInfo));
        return mpCache->EndUpdate(info.mpTextureInfo);
    }

    Vy::Text::Font* Font() { return mWorld.Manager().GetFont(0); }

    FontWorld mWorld{{}};
    CS::GlyphCache_OPENGL_ES* mpCache = nullptr;
    unsigned mnSheets = 0;
};

TEST_F(GlyphPagesTest, GlyphsArePackedIntoPagesAddedUpToTheLimitAndAFullCacheStaysFull)
{
    REQUIRE_GL(mWorld);
    const unsigned limit =
        static_cast<unsigned>(mpCache->GetOption(Vy::Text::K_GLYPH_CACHE_OPTION_MAX_TEXTURE_COUNT));
    ASSERT_EQ(limit, 11u) << "the font manager's cache";
    EXPECT_EQ(mpCache->GetPackedPageCount(), 0u) << "no page before a glyph needs one";

    // Four glyphs a page, left to right and top to bottom, on pages after the sheet.
    std::vector<GlyphTextureInfo> placed(limit * 4);
    for (unsigned i = 0; i < placed.size(); ++i) {
        ASSERT_TRUE(Add(static_cast<uint16_t>(1000 + i), placed[i])) << i;
        TextureInfo* page = placed[i].mpTextureInfo;
        EXPECT_EQ(page, mpCache->GetTextureInfo(mnSheets + i / 4)) << i;
        EXPECT_TRUE(page->mbAllocatable);
        EXPECT_EQ(page->mnSize, K_PAGE);
        EXPECT_EQ(page->mnFormat, static_cast<uint32_t>(Vy::Text::K_TEXTURE_FORMAT_ARGB));
        const float u0 = (i % 2) * 32.0f / K_PAGE, v0 = (i % 4 / 2) * 32.0f / K_PAGE;
        EXPECT_FLOAT_EQ(placed[i].mfU0, u0) << i;
        EXPECT_FLOAT_EQ(placed[i].mfV0, v0) << i;
        EXPECT_FLOAT_EQ(placed[i].mfU1, u0 + float(K_GLYPH) / K_PAGE) << i;
        EXPECT_FLOAT_EQ(placed[i].mfV1, v0 + float(K_GLYPH) / K_PAGE) << i;
    }
    EXPECT_EQ(mpCache->GetPackedPageCount(), limit);
    EXPECT_EQ(mpCache->GetTextureInfoCount(), mnSheets + limit) << "the sheet does not count";
    EXPECT_FALSE(mpCache->GetTextureInfo(0)->mbAllocatable) << "nothing is packed into a sheet";

    // The coverage is alpha over white in the page's 0xAARRGGBB words, and the space after a
    // glyph stays empty.
    const TextureInfo* first = placed[0].mpTextureInfo;
    auto word = [&](unsigned x, unsigned y) {
        uint32_t w;
        std::memcpy(&w, first->mImageData.data() + (size_t(y) * K_PAGE + x) * 4, sizeof w);
        return w;
    };
    EXPECT_EQ(word(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(word(K_GLYPH - 1, K_GLYPH - 1), 0xFFFFFFFFu);
    EXPECT_EQ(word(K_GLYPH, 0), 0u);
    EXPECT_EQ(word(0, K_GLYPH), 0u);

    // Full: the next glyph fails, adds no page and changes no record.
    GlyphTextureInfo none;
    EXPECT_FALSE(Add(2000, none));
    EXPECT_EQ(mpCache->GetPackedPageCount(), limit);
    EXPECT_FALSE(mpCache->GetGlyphTextureInfo(Font(), 2000, none));
    EXPECT_FALSE(mpCache->IsUpdating(mpCache->GetTextureInfo(mnSheets))) << "no update left open";
    for (unsigned i = 0; i < placed.size(); ++i) {
        GlyphTextureInfo found;
        ASSERT_TRUE(mpCache->GetGlyphTextureInfo(Font(), static_cast<uint16_t>(1000 + i), found));
        EXPECT_EQ(found.mpTextureInfo, placed[i].mpTextureInfo);
        EXPECT_EQ(found.mfU0, placed[i].mfU0);
    }

    // A cleared page forgets its glyphs only and is packed again from its top left.
    TextureInfo* cleared = mpCache->GetTextureInfo(mnSheets + 2);
    ASSERT_TRUE(mpCache->ClearTexture(cleared));
    GlyphTextureInfo found;
    EXPECT_FALSE(mpCache->GetGlyphTextureInfo(Font(), 1008, found)) << "a glyph of the cleared page";
    EXPECT_TRUE(mpCache->GetGlyphTextureInfo(Font(), 1012, found)) << "a glyph of the next page";
    GlyphTextureInfo again;
    ASSERT_TRUE(Add(2000, again));
    EXPECT_EQ(again.mpTextureInfo, cleared);
    EXPECT_EQ(again.mfU0, 0.0f);
    EXPECT_EQ(again.mfV0, 0.0f);
    EXPECT_EQ(mpCache->GetPackedPageCount(), limit);
}

TEST_F(GlyphPagesTest, AGlyphTooBigForAPageAddsAtMostOneEmptyPage)
{
    REQUIRE_GL(mWorld);
    GlyphTextureInfo info;
    EXPECT_FALSE(Add(1, info, K_PAGE + 1));
    EXPECT_EQ(mpCache->GetPackedPageCount(), 1u);
    EXPECT_FALSE(Add(1, info, K_PAGE + 1)) << "again";
    EXPECT_EQ(mpCache->GetPackedPageCount(), 1u) << "the empty page is not joined by another";
    // The empty page takes the next glyph that fits, and only then may another page come.
    ASSERT_TRUE(Add(2, info, K_PAGE));
    EXPECT_EQ(info.mpTextureInfo, mpCache->GetTextureInfo(mnSheets));
    ASSERT_TRUE(Add(3, info));
    EXPECT_EQ(info.mpTextureInfo, mpCache->GetTextureInfo(mnSheets + 1));
    EXPECT_EQ(mpCache->GetPackedPageCount(), 2u);
}

TEST_F(GlyphPagesTest, WithoutAutomaticPagesRenderedGlyphsHaveNoRoom)
{
    REQUIRE_GL(mWorld);
    mpCache->SetOption(Vy::Text::K_GLYPH_CACHE_OPTION_AUTO_ADD_TEXTURE, 0);
    GlyphTextureInfo info;
    EXPECT_FALSE(Add(1, info));
    EXPECT_EQ(mpCache->GetPackedPageCount(), 0u);
    EXPECT_EQ(mpCache->GetTextureInfoCount(), mnSheets);
}

} // namespace
