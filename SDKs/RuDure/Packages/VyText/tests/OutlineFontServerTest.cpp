// The font server with outline faces: a TrueType file registers its face under its family name,
// and fonts made from it have the style's size and smoothing and share the face's parsed file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "MemoryGlyphCache.h"
#include "TestSupport/CountingAllocator.h"
#include "VySTL/allocator.h"
#include "VyText/FontServer.h"
#include "VyText/OutlineFont.h"
#include "VyText/TextEngine.h"
#include "VyText/TextStreams.h"
#include "VyText/Typesetter.h"

namespace {

using namespace Vy::Text;

// Returns an empty vector when the font file cannot be opened, so the caller must check for that
// before using the bytes.
std::vector<char> ReadDejaVu()
{
    std::vector<char> bytes;
    FILE* f = std::fopen("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "rb");
    if (f == nullptr)
        return bytes;
    // Must be an int: fgetc returns EOF outside the range of a byte, and a narrower type could
    // take a 0xFF byte in the font for the end of the file.
    int c;
    while ((c = std::fgetc(f)) != EOF)
        bytes.push_back(static_cast<char>(c));
    std::fclose(f);
    return bytes;
}

TEST(OutlineFontServerTest, TrueTypeFacesRegisterAndMakeSizedFonts)
{
    std::vector<char> bytes = ReadDejaVu();
    ASSERT_FALSE(bytes.empty());
    TestSupport::CountingAllocator allocator;
    {
        FontServer server(&allocator);
        ASSERT_TRUE(server.Init());
        Vy::IO::VyTextMemoryStream stream(bytes.data(), Vy::IO::size_type(bytes.size()), true, false);
        // The stream lives on the stack, so the test holds a reference of its own while the server
        // uses it. That reference is given back only after Shutdown.
        stream.AddRef();
        FontDescription description;
        ASSERT_EQ(server.AddFace(&stream, K_FONT_TYPE_OUTLINE, &description), 1u);
        EXPECT_EQ(std::u16string(description.mFamily), u"DejaVu Sans");
        // Size 0 marks a scalable face; the size comes from the style when a font is made.
        EXPECT_EQ(description.mfSize, 0.0f);

        TextStyle style;
        std::u16string family = u"DejaVu Sans";
        // Copies the 11 characters without a terminator, so the name ends correctly only because
        // the rest of the array is zero in a new TextStyle.
        std::copy(family.begin(), family.end(), style.mFamilyNameArray[0]);
        style.mfSize = 20.0f;
        style.mSmooth = 1;
        Font* fonts[2] = {};
        // The slots filled here carry the references the test has to give back. The returned
        // pointer is the same font and is not released a second time. One face matches, so a slot
        // may stay null, which the release loop allows for.
        Font* font = server.GetFont(&style, fonts, 2, u'a', K_SCRIPT_LATIN, true);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->GetFontType(), K_FONT_TYPE_OUTLINE);
        EXPECT_EQ(font->GetSize(), 20.0f);
        EXPECT_EQ(font->GetBitmapFormat(), K_BITMAP_FORMAT_8BIT);
        FontMetrics m;
        ASSERT_TRUE(font->GetFontMetrics(m));
        EXPECT_GT(m.mfLineHeight, 20.0f);

        // The same style again reuses the kept font; another size makes a new one on the same face.
        Font* again[1] = {};
        EXPECT_EQ(server.GetFont(&style, again, 1, u'a', K_SCRIPT_LATIN, true), font);
        style.mfSize = 10.0f;
        Font* smaller[1] = {};
        Font* other = server.GetFont(&style, smaller, 1, u'a', K_SCRIPT_LATIN, true);
        ASSERT_NE(other, nullptr);
        EXPECT_NE(other, font);
        // Equal pointers show that the 20 and 10 pixel fonts share one parsed copy of the file
        // instead of each parsing it.
        EXPECT_EQ(static_cast<OutlineFont*>(other)->GetFaceData(),
                  static_cast<OutlineFont*>(font)->GetFaceData());
        for (Font* f : fonts)
            if (f)
                f->Release();
        again[0]->Release();
        smaller[0]->Release();
        server.Shutdown();
        stream.Release();
    }
    // Checked outside the block, once the server's destructor has run, so whatever is still live
    // here is a leak.
    EXPECT_EQ(allocator.miLive.load(), 0);
}

TEST(OutlineFontServerTest, InitRegistersTheBuiltInFaceOnce)
{
    TestSupport::CountingAllocator allocator;
    {
        FontServer server(&allocator);
        // A null array with capacity 0 asks for the count alone.
        EXPECT_EQ(server.EnumerateFonts(nullptr, 0), 0u) << "nothing before Init";
        ASSERT_TRUE(server.Init());
        ASSERT_TRUE(server.Init());
        // Room for two, so that a face registered twice would have a slot to appear in.
        FontDescription described[2];
        ASSERT_EQ(server.EnumerateFonts(described, 2), 1u) << "a second Init adds nothing";
        EXPECT_EQ(std::u16string(described[0].mFamily), u"Embedded");
        EXPECT_EQ(described[0].mfSize, 0.0f) << "scalable";

        // With no other face, every style gets a sized outline font of the built-in face.
        TextStyle style;
        style.mfSize = 18.0f;
        // Without an array to fill, the returned pointer itself carries the reference, which is
        // released below.
        Font* font = server.GetFont(&style, nullptr, 0, u'Q', K_SCRIPT_LATIN, true);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->GetFontType(), K_FONT_TYPE_OUTLINE);
        EXPECT_EQ(font->GetSize(), 18.0f);
        const char16_t text[] = u"Az~";
        uint16_t ids[3] = {};
        EXPECT_EQ(font->GetGlyphIds(text, 3, ids, false, sizeof ids[0], false), 3u) << "printable ASCII";
        // Has to come before Shutdown: the live count is expected to be zero while the server
        // object still exists, and a font still held would keep memory allocated.
        font->Release();

        // Shutdown drops it with everything else; the next Init registers it again.
        ASSERT_TRUE(server.Shutdown());
        EXPECT_EQ(server.EnumerateFonts(nullptr, 0), 0u);
        EXPECT_EQ(allocator.miLive.load(), 0) << "the built-in face's stream and data are given back";
        ASSERT_TRUE(server.Init());
        // No Shutdown follows this Init, so the final count also shows that the destructor alone
        // gives the built-in face back.
        EXPECT_EQ(server.EnumerateFonts(nullptr, 0), 1u);
    }
    EXPECT_EQ(allocator.miLive.load(), 0);
}

TEST(OutlineFontServerTest, ALineInTheBuiltInFaceReachesTheAtlas)
{
    TestSupport::CountingAllocator allocator;
    {
        FontServer server(&allocator);
        ASSERT_TRUE(server.Init());
        // The typesetter below is passed an allocator but no server, so the server under test is
        // installed globally. The previous one is put back at the end so that other tests are not
        // left with a dead pointer.
        FontServer* previous = SetFontServer(&server);
        VyTextTest::MemoryGlyphCache cache(&allocator);
        // Set before Init. The size of 256 is also the factor that turns texture coordinates into
        // pixels below, and the page's row length in bytes at one byte per pixel, so the three
        // must change together.
        cache.SetOption(K_GLYPH_CACHE_OPTION_TEXTURE_SIZE, 256);
        cache.SetOption(K_GLYPH_CACHE_OPTION_TEXTURE_FORMAT, K_TEXTURE_FORMAT_8BIT);
        cache.Init(1, 1);
        TextureInfo* page = cache.GetTextureInfo(0);
        ASSERT_NE(page, nullptr);

        TextStyle style;
        const std::u16string family = u"Embedded";
        std::copy(family.begin(), family.end(), style.mFamilyNameArray[0]);
        style.mfSize = 16.0f;
        style.mSmooth = 1;
        const std::u16string text = u"Crash it, 42 times!";
        {
            // The inner block destroys the typesetter before the cache and the server are shut
            // down.
            Typesetter typesetter(&allocator);
            ASSERT_EQ(typesetter.LayoutLine(text.data(), text.size(), 0, 0, &style), text.size());
            const LineLayout& line = typesetter.GetLineLayout();
            // One glyph per character, with no ligatures, lets the same index serve the text, the
            // ids and the layout boxes.
            ASSERT_EQ(line.mGlyphIdArray.size(), text.size());
            unsigned inked = 0;
            for (size_t i = 0; i < text.size(); ++i) {
                SCOPED_TRACE(i);
                Font* font = line.mGlyphLayoutInfoArray[i].mpFont;
                ASSERT_NE(font, nullptr);
                EXPECT_EQ(font->GetFontType(), K_FONT_TYPE_OUTLINE);
                const uint16_t id = line.mGlyphIdArray[i];
                const Font::GlyphBitmap* bitmap = nullptr;
                // The bitmap belongs to the font and is handed back with DoneGlyphBitmap, which
                // therefore has to wait until the pixel comparison is over.
                ASSERT_TRUE(font->RenderGlyphBitmap(&bitmap, id, 0, 0.0f, 0.0f));
                ASSERT_EQ(bitmap->mBitmapFormat, K_BITMAP_FORMAT_8BIT);
                GlyphTextureInfo place;
                ASSERT_TRUE(cache.AddGlyphTexture(font, id, bitmap->mpData, bitmap->mnWidth, bitmap->mnHeight,
                                                  bitmap->mnStride, bitmap->mBitmapFormat, place));
                // The glyph's box in the line is its bitmap's size, and the page holds its pixels.
                const GlyphLayoutInfo& box = line.mGlyphLayoutInfoArray[i];
                EXPECT_FLOAT_EQ(box.mfX2 - box.mfX1, float(bitmap->mnWidth));
                EXPECT_FLOAT_EQ(box.mfY2 - box.mfY1, float(bitmap->mnHeight));
                // Turns the texture coordinate back into a whole pixel. The added half makes the
                // cast round: 36.9999 becomes 37 and not 36.
                const unsigned x = unsigned(place.mfU0 * 256.0f + 0.5f);
                const unsigned y = unsigned(place.mfV0 * 256.0f + 0.5f);
                const auto* src = static_cast<const uint8_t*>(bitmap->mpData);
                for (unsigned row = 0; row < bitmap->mnHeight; ++row) {
                    // The page and the bitmap have different row lengths, so rows are compared one
                    // at a time and only over the glyph's width, leaving out any padding. With x
                    // 10, y 3 and row 2 the page offset is (3 + 2) * 256 + 10 = 1290. A glyph of
                    // height 0 skips the loop.
                    ASSERT_EQ(std::memcmp(&page->mImageData[(y + row) * 256 + x],
                                          src + row * bitmap->mnStride, bitmap->mnWidth),
                              0)
                        << "row " << row;
                }
                inked += bitmap->mnWidth * bitmap->mnHeight > 0 ? 1u : 0u;
                font->DoneGlyphBitmap(bitmap);
            }
            // The text has 19 characters, 3 of them spaces, so 16 glyphs must have a non-empty
            // bitmap.
            EXPECT_EQ(inked, text.size() - 3) << "every glyph but the three spaces has pixels";
            EXPECT_TRUE(cache.EndUpdate(page));
        }
        // The cache goes first, while the fonts' server is still running; the server is shut down
        // only once it is no longer the global one.
        cache.Shutdown();
        SetFontServer(previous);
        server.Shutdown();
    }
    EXPECT_EQ(allocator.miLive.load(), 0);
}

} // namespace
