/*
 * Drives the polygon font reader with fonts held in memory and checks what comes back through its
 * public calls. Input is either header text and glyph records assembled by hand, or a sample font
 * put through the DataBuilder writer, so reader and writer are also checked against each other.
 * OpenText feeds most of these bytes to a PolygonFont, after which metrics, glyph ids and meshes
 * are read from the font. Several tests pass a counting allocator, which has to outlive the font
 * so that its live count can be read once the font is closed or destroyed.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "DataBuilder/PolygonFontWriter.h"
#include "TestSupport/CountingAllocator.h"
#include "VyIO/MemoryStream.h"
#include "VyText/PolygonFont.h"

using namespace Vy::Text;

namespace {

// A record holding binary data: a tab, its length in 8 digits, the bytes.
std::string Block(const std::string& bytes)
{
    // A tab, eight digits and the terminator take 10 of the 16 chars. The padding is needed
    // because the length field has a fixed width: 41 bytes give "\t00000041".
    char length[16];
    std::snprintf(length, sizeof(length), "\t%08zu", bytes.size());
    return length + bytes;
}

// "Glyph<id>: V I 0 0," and the given data bytes.
std::string GlyphRecord(unsigned glyphId, unsigned vertices, unsigned indices, const std::string& data)
{
    // The block length covers the text before the comma as well as the data. Glyph 65 with one
    // vertex has 17 characters of text and 24 bytes of data, so its length is 41. No newline
    // follows, and a further record can be appended directly.
    return Block("Glyph" + std::to_string(glyphId) + ": " + std::to_string(vertices) + " " +
                 std::to_string(indices) + " 0 0," + data);
}

// The smallest header that opens: one metric and one mapping.
const std::string kMinimal = "GlyphMetricsMap: 1 65 10 12 0 11 10\nCharMapSet: 1 65 65\n";

// Opens the bytes, with the stream placed after a prefix the reader must not touch; reports
// where the stream was left.
bool OpenText(PolygonFont& font, const std::string& text, Vy::IO::off_type* positionAfter = nullptr)
{
    // The prefix is 5 bytes long, which is why the stream starts at position 5. If the prefix
    // changes, that number and the position expected by the round-trip test change with it.
    std::string data = "PRE:\n" + text;
    // The stream and the bytes under it are gone when this function returns, while the tests go on
    // using the font. Open therefore has to have taken over everything the font needs later.
    Vy::IO::MemoryStream stream(data.data(), Vy::IO::size_type(data.size()), true, false);
    stream.SetPosition(5);
    const bool opened = font.Open(&stream);
    if (positionAfter != nullptr)
        *positionAfter = stream.GetPosition();
    return opened;
}

// Builds the font that is both written and used as the expected result. The generated glyphs 200
// to 299 get advances in steps of 1/8, from 26.0 to 38.375, so a skipped or shifted list entry
// shows up as a wrong advance. The characters 0x400 to 0x463 map to those same 100 ids in order.
DataBuilder::PolygonFontData SampleFont()
{
    DataBuilder::PolygonFontData data;
    data.family = "Mesh Sans";
    data.size = 24.0f;
    data.style = "Bold Italic";
    data.weight = 700.0f;
    data.stretch = 1.25f;
    data.smooth = true;
    data.fixedPitch = true;
    data.ascent = 19.5f;
    data.descent = -4.75f;
    data.lineHeight = 28.0f;
    data.strikethroughPosition = 7.0f;
    data.strikethroughThickness = 1.5f;
    data.metrics[65] = {10.7f, 12.2f, 0.5f, 12.0f, 11.0f};
    data.metrics[95] = {9.0f, 1.0f, 0.0f, -2.0f, 9.0f};
    // Enough glyphs that both lists run over continuation lines.
    for (uint16_t id = 200; id < 300; ++id)
        data.metrics[id] = {1.0f, 2.0f, 0.0f, 2.0f, 1.0f + id / 8.0f};
    data.charMap[u'A'] = 65;
    data.charMap[u'_'] = 95;
    for (char16_t c = 0x400; c < 0x464; ++c)
        data.charMap[c] = uint16_t(c - 0x400 + 200);
    DataBuilder::PolygonGlyphMesh mesh;
    // Vertices are raw 32-bit words, floats included. Some words contain bytes equal to the
    // format's separators, such as 0x2C for a comma and 0x3A for a colon, so the mesh survives
    // only if its data is taken by length and not scanned.
    mesh.vertices.push_back(
        {DataBuilder::FloatBits(-1.5f), DataBuilder::FloatBits(2.0f), 0, 0xDEADBEEF, 1, 0x0A0D2C3A});
    mesh.vertices.push_back({1, 2, 3, 4, 5, 6});
    mesh.vertices.push_back({0xFFFFFFFF, 0x80000000, 0x09, 0x2C000000, 0x3A, 0x0A});
    // 0xFFFF lies far beyond the three vertices; the round trip expects it back unchanged, so
    // indices are not checked against the vertex count.
    mesh.indices = {0, 1, 2, 0xFFFF};
    mesh.extra[0] = 7;
    data.meshes[65] = mesh;
    return data;
}

std::string SampleBytes()
{
    std::vector<uint8_t> bytes;
    std::string error;
    // A fatal ASSERT cannot be used in a function that returns a value. If writing fails, the test
    // is marked as failed but carries on with whatever bytes were produced.
    EXPECT_TRUE(DataBuilder::WritePolygonFont(SampleFont(), &bytes, &error)) << error;
    return std::string(bytes.begin(), bytes.end());
}

// Gives null in two different cases: the glyph cannot be rendered at all, or it has a slot with no
// mesh in it. Tests that must tell these apart call RenderGlyphBitmap themselves. The bitmap's
// data points at the slot, not at the mesh, hence the second dereference.
const PolygonGlyph* MeshOf(PolygonFont& font, uint16_t glyphId)
{
    const Font::GlyphBitmap* bitmap = nullptr;
    if (!font.RenderGlyphBitmap(&bitmap, glyphId, 0, 0.0f, 0.0f))
        return nullptr;
    return static_cast<const PolygonGlyph*>(*static_cast<const PolygonGlyphPtr*>(bitmap->mpData));
}

TEST(VyTextPolygonFont, AWrittenFontReadsBackWithItsMetricsMapAndMeshes)
{
    // Declared outside the inner block so that the font is destroyed first and the live count
    // afterwards shows whether each mesh was returned.
    TestSupport::CountingAllocator heap;
    {
        PolygonFont font(&heap);
        Vy::IO::off_type position = 0;
        ASSERT_TRUE(OpenText(font, SampleBytes(), &position));
        EXPECT_EQ(position, 5) << "the stream is put back where it was";
        EXPECT_EQ(font.GetFontType(), K_FONT_TYPE_POLYGON);
        EXPECT_EQ(font.GetBitmapFormat(), K_BITMAP_FORMAT_NONE);

        FontDescription description;
        ASSERT_TRUE(font.GetFontDescription(description));
        EXPECT_EQ(std::u16string(description.mFamily), u"Mesh Sans");
        EXPECT_FLOAT_EQ(description.mfSize, 24.0f);
        EXPECT_EQ(description.mStyle, 2);
        EXPECT_FLOAT_EQ(description.mfWeight, 700.0f);
        EXPECT_FLOAT_EQ(description.mfStretch, 1.25f);
        EXPECT_EQ(description.mSmooth, K_SMOOTH_ON);
        EXPECT_EQ(description.mPitch, 1);
        FontMetrics metrics;
        ASSERT_TRUE(font.GetFontMetrics(metrics));
        EXPECT_FLOAT_EQ(metrics.mfAscent, 19.5f);
        EXPECT_FLOAT_EQ(metrics.mfDescent, -4.75f);
        EXPECT_FLOAT_EQ(metrics.mfLineHeight, 28.0f);
        EXPECT_FLOAT_EQ(metrics.mfLinethroughPosition, 7.0f);
        EXPECT_FLOAT_EQ(metrics.mfLinethroughThickness, 1.5f);
        EXPECT_EQ(metrics.mPitch, 1);
        EXPECT_EQ(metrics.mfSize, 0.0f) << "no key gives the metrics a size";

        const DataBuilder::PolygonFontData data = SampleFont();
        // The comparison is exact, so the decimal text in the file must carry enough digits to
        // restore a float such as 10.7f bit for bit.
        for (const auto& [glyphId, expected] : data.metrics) {
            GlyphMetrics m;
            ASSERT_TRUE(font.GetGlyphMetrics(glyphId, m)) << glyphId;
            EXPECT_EQ(m.mfSizeX, expected.sizeX);
            EXPECT_EQ(m.mfHAdvanceX, expected.advance) << glyphId;
        }
        for (const auto& [c, glyphId] : data.charMap) {
            uint16_t id = 0;
            ASSERT_EQ(font.GetGlyphIds(&c, 1, &id, false, 2, false), 1u);
            EXPECT_EQ(id, glyphId);
        }

        const PolygonGlyph* mesh = MeshOf(font, 65);
        ASSERT_NE(mesh, nullptr);
        ASSERT_EQ(mesh->mVertices.size(), 3u);
        // Words are compared as integers. As floats the check would fail for 0xFFFFFFFF, which is
        // a NaN and does not equal itself.
        for (size_t v = 0; v < 3; ++v)
            for (size_t w = 0; w < 6; ++w)
                EXPECT_EQ(mesh->mVertices[v].mValues[w], data.meshes.at(65).vertices[v][w]) << v << "," << w;
        // The extra parentheses keep the macro from splitting the braced list at its commas.
        EXPECT_EQ(mesh->mIndices, (vystl::vector<uint16_t>{0, 1, 2, 0xFFFF}));
        EXPECT_EQ(mesh->mnReserved0, 0);
        EXPECT_EQ(MeshOf(font, 95), nullptr) << "a glyph with metrics but no record has no mesh";
    }
    EXPECT_EQ(heap.miLive, 0) << "the meshes are given back";
}

// Open needs at least one entry that parses in each list; the announced count is not enough.
// "GlyphMetricsMap: 1 65 x" promises one entry but yields none, so that font is refused. In the
// last case the negative block length stops reading before the valid header behind it is reached.
TEST(VyTextPolygonFont, OpensOnlyWithBothAMapAndMetrics)
{
    const struct {
        const char* reason;
        std::string text;
        bool opens;
    } cases[] = {
        {"both lists", kMinimal, true},
        {"no character map", "Family: X\nGlyphMetricsMap: 1 65 10 12 0 11 10\n", false},
        {"no glyph metrics", "Family: X\nCharMapSet: 1 65 65\n", false},
        {"lists without entries", "GlyphMetricsMap: 0\nCharMapSet: 0\n", false},
        {"entries that do not parse", "GlyphMetricsMap: 1 65 x\nCharMapSet: 1 65\n", false},
        {"empty file", "", false},
        {"a refused block ends the file", "\t-0000001" + kMinimal, false},
    };
    for (const auto& c : cases) {
        PolygonFont font;
        EXPECT_EQ(OpenText(font, c.text), c.opens) << c.reason;
    }
}

// Keys match without regard to case, and a tab after the colon is skipped, but a space before the
// colon makes a different key, which is ignored without failing the open. Of the pitch values
// tried, "Enabled" alone turns fixed pitch on, and it must reach both the description and the
// metrics.
TEST(VyTextPolygonFont, HeaderValues)
{
    const std::string longName(40, 'n');
    const struct {
        const char* record;
        int style;
        int pitch;
        std::u16string family;
    } cases[] = {
        {"Style: Bold Italic", 2, 0, u""},
        {"Style: OBLIQUE", 1, 0, u""},
        {"Style: Regular", 0, 0, u""},
        {"FixedPitch: Enabled", 0, 1, u""},
        {"FixedPitch: Disabled", 0, 0, u""},
        {"FixedPitch: Yes", 0, 0, u""},
        {"family:\tLower Key", 0, 0, u"Lower Key"},
        {"Family : spaced key is another key", 0, 0, u""},
    };
    for (const auto& c : cases) {
        PolygonFont font;
        // The record under test comes first, and kMinimal follows because the font would not open
        // without both lists.
        ASSERT_TRUE(OpenText(font, std::string(c.record) + "\n" + kMinimal)) << c.record;
        FontDescription description;
        FontMetrics metrics;
        font.GetFontDescription(description);
        font.GetFontMetrics(metrics);
        EXPECT_EQ(description.mStyle, c.style) << c.record;
        EXPECT_EQ(description.mPitch, c.pitch) << c.record;
        EXPECT_EQ(metrics.mPitch, c.pitch) << c.record;
        EXPECT_EQ(std::u16string(description.mFamily), c.family) << c.record;
    }
    PolygonFont font;
    ASSERT_TRUE(OpenText(font, "Family: " + longName + "\n" + kMinimal));
    FontDescription description;
    font.GetFontDescription(description);
    // The 40-character name is cut to 31 characters and is still terminated, since the string
    // built here stops at the terminator.
    EXPECT_EQ(std::u16string(description.mFamily), std::u16string(31, u'n'));
}

// A comma at the end of a line carries the list on to the next one, with or without a carriage
// return. The announced count is no limit: the metrics list says 2, yet glyph 67, its third entry,
// is read. Repeated keys do not overwrite, so 65 keeps width 10 and 'A' keeps glyph 65 instead of
// 99.
TEST(VyTextPolygonFont, ListsContinueAndKeepTheFirstEntry)
{
    PolygonFont font;
    ASSERT_TRUE(OpenText(font, "GlyphMetricsMap: 2 65 10 12 0 11 10, 66 9 12 0 11 9,\n"
                               "67 8 8 0 8 8, 65 1 1 1 1 1\n"
                               "CharMapSet: 3 65 65,\r\n66 66, 65 99\n"));
    GlyphMetrics m;
    ASSERT_TRUE(font.GetGlyphMetrics(65, m));
    EXPECT_EQ(m.mfSizeX, 10.0f) << "the first entry for 65 wins";
    ASSERT_TRUE(font.GetGlyphMetrics(66, m));
    EXPECT_EQ(m.mfHAdvanceX, 9.0f);
    EXPECT_TRUE(font.GetGlyphMetrics(67, m)) << "the continuation record is read";
    const char16_t text[] = u"AB";
    uint16_t ids[2] = {};
    ASSERT_EQ(font.GetGlyphIds(text, 2, ids, false, 2, false), 2u);
    EXPECT_EQ(ids[0], 65);
    EXPECT_EQ(ids[1], 66);
}

TEST(VyTextPolygonFont, InvisibleReplacementAndUnmappedCharacters)
{
    PolygonFont font;
    ASSERT_TRUE(
        OpenText(font, "GlyphMetricsMap: 2 65 10 12 0 11 10, 95 9 1 0 0 9\nCharMapSet: 2 65 65, 95 95\n"));
    GlyphMetrics m;
    // Starts from a non-zero value so that the 0 below proves the call wrote it.
    m.mfSizeX = 5.0f;
    ASSERT_TRUE(font.GetGlyphMetrics(K_GLYPH_ID_INVISIBLE, m));
    EXPECT_EQ(m.mfSizeX, 0.0f);
    EXPECT_EQ(font.GetReplacementGlyphId(), 95) << "the glyph of '_'";

    // U+200B gives the invisible glyph although the map has no entry for it. For an unmapped
    // character the replacement glyph wins over the invalid id when both are requested; with
    // neither, the count is 0 and the output keeps its 0x1234 marker.
    const struct {
        char16_t c;
        bool useReplacement;
        bool writeInvalid;
        unsigned count;
        uint16_t id;
    } cases[] = {
        {u'\u200B', false, false, 1, K_GLYPH_ID_INVISIBLE},
        {u'\u200B', true, true, 1, K_GLYPH_ID_INVISIBLE},
        {u'\u00E9', false, false, 0, 0x1234},
        {u'\u00E9', false, true, 1, K_GLYPH_ID_INVALID},
        {u'\u00E9', true, true, 1, 95},
    };
    for (const auto& c : cases) {
        uint16_t id = 0x1234;
        EXPECT_EQ(font.GetGlyphIds(&c.c, 1, &id, c.useReplacement, 2, c.writeInvalid), c.count) << int(c.c);
        EXPECT_EQ(id, c.id) << int(c.c);
    }
    // A mapped character counts as supported whatever script is passed here: 'A' passes even for
    // Thai.
    EXPECT_TRUE(font.IsCharSupported(u'A', K_SCRIPT_THAI));
    EXPECT_TRUE(font.IsCharSupported(u'A', K_SCRIPT_COMMON));
    EXPECT_FALSE(font.IsCharSupported(u'\u00E9', K_SCRIPT_COMMON));
    // Kerning is refused, but the output must still be cleared, so it starts at 1.
    Kerning kerning{1.0f, 1.0f};
    EXPECT_FALSE(font.GetKerning(65, 95, kerning, 0, false));
    EXPECT_EQ(kerning.mfKernX, 0.0f);
}

TEST(VyTextPolygonFont, RenderHandsOutTheGlyphSlot)
{
    TestSupport::CountingAllocator heap;
    PolygonFont font(&heap);
    ASSERT_TRUE(OpenText(font, "GlyphMetricsMap: 1 65 10.7 12.2 0 11 10\nCharMapSet: 1 65 65\n" +
                                   GlyphRecord(65, 1, 0, std::string(24, '\x01'))));
    const Font::GlyphBitmap* bitmap = nullptr;
    ASSERT_TRUE(font.RenderGlyphBitmap(&bitmap, 65, 0, 0.0f, 0.0f));
    // The bitmap size drops the fraction, 10.7 to 10 and 12.2 to 12, while the glyph metrics keep
    // the full values.
    EXPECT_EQ(bitmap->mnWidth, 10u);
    EXPECT_EQ(bitmap->mnHeight, 12u);
    EXPECT_EQ(bitmap->mBitmapFormat, K_BITMAP_FORMAT_NONE);
    EXPECT_EQ(bitmap->mnStride, 0u);
    EXPECT_FLOAT_EQ(bitmap->mGlyphMetrics.mfSizeY, 12.2f);
    // This pointer is kept across SetUserGlyphInfo below: the slot stays in place and only its
    // content changes, so a holder sees the new pointer without rendering again.
    const auto* slot = static_cast<const PolygonGlyphPtr*>(bitmap->mpData);
    ASSERT_NE(*slot, nullptr);
    EXPECT_EQ(static_cast<const PolygonGlyph*>(*slot)->mVertices[0].mValues[5], 0x01010101u);

    // The caller's own data shows through the same slot; the font never frees it.
    int userData = 0;
    font.SetUserGlyphInfo(65, &userData);
    EXPECT_EQ(*slot, &userData);
    font.SetUserGlyphInfo(66, &userData); // no slot: nothing happens

    // On failure the output pointer must be left as it was.
    const Font::GlyphBitmap* untouched = nullptr;
    EXPECT_FALSE(font.RenderGlyphBitmap(&untouched, 66, 0, 0.0f, 0.0f));
    EXPECT_EQ(untouched, nullptr);
}

// A vertex takes 24 bytes and an index 2, so two vertices and three indices need 54 bytes; with 53
// the whole record is dropped, not read in part. A bad record does not stop the font from opening,
// nor does it disturb a mesh read earlier for the same glyph. The index bytes are passed with an
// explicit length because they contain zeros, at which a plain string literal would end.
TEST(VyTextPolygonFont, GlyphRecordsAreBoundedByTheirRecord)
{
    const std::string vertex(24, '\x02');
    const struct {
        const char* reason;
        std::string records;
        bool hasMesh;
        size_t vertices;
        size_t indices;
    } cases[] = {
        {"counts met exactly", GlyphRecord(65, 2, 3, vertex + vertex + std::string("\0\1\0\2\0\3", 6)), true,
         2, 3},
        {"no vertices: no data read whatever the index count", GlyphRecord(65, 0, 3, ""), true, 0, 0},
        {"one index byte short", GlyphRecord(65, 2, 3, vertex + vertex + std::string("\0\1\0\2\0", 5)), false,
         0, 0},
        {"counts far beyond the record", GlyphRecord(65, 4000000000u, 0, vertex), false, 0, 0},
        {"a short record keeps the earlier mesh",
         GlyphRecord(65, 1, 0, vertex) + GlyphRecord(65, 9, 0, vertex), true, 1, 0},
        {"a later record replaces the earlier mesh",
         GlyphRecord(65, 1, 0, vertex) + GlyphRecord(65, 2, 1, vertex + vertex + std::string("\0\7", 2)),
         true, 2, 1},
        {"no comma before the data", Block("Glyph65: 1 0 0 0" + vertex), false, 0, 0},
        {"fewer than four numbers", Block("Glyph65: 1 0," + vertex), false, 0, 0},
        {"key without digits names glyph 0", Block("Glyphs: 1 0 0 0," + vertex), false, 0, 0},
    };
    TestSupport::CountingAllocator heap;
    for (const auto& c : cases) {
        {
            // One font per case, destroyed before the live count is read. In the replacement case
            // this also shows that the earlier mesh was given back.
            PolygonFont font(&heap);
            ASSERT_TRUE(OpenText(font, kMinimal + c.records)) << c.reason;
            const PolygonGlyph* mesh = MeshOf(font, 65);
            ASSERT_EQ(mesh != nullptr, c.hasMesh) << c.reason;
            if (mesh != nullptr) {
                EXPECT_EQ(mesh->mVertices.size(), c.vertices) << c.reason;
                EXPECT_EQ(mesh->mIndices.size(), c.indices) << c.reason;
            }
        }
        EXPECT_EQ(heap.miLive, 0) << c.reason;
    }
    // The table's last case only shows that glyph 65 gets nothing; this shows where the mesh went.
    // kMinimal has no metrics for glyph 0, so a glyph record alone is enough to make it
    // renderable.
    PolygonFont font(&heap);
    ASSERT_TRUE(OpenText(font, kMinimal + Block("Glyphs: 1 0 0 0," + vertex)));
    EXPECT_NE(MeshOf(font, 0), nullptr) << "a glyph key without digits names glyph 0";
}

// The option matters at two moments. Set before Open, it keeps glyph records from being loaded;
// set between Open and Close, it leaves meshes already loaded to the caller.
TEST(VyTextPolygonFont, UserGlyphOptionLoadsAndFreesNoMesh)
{
    const std::string text = kMinimal + GlyphRecord(65, 1, 0, std::string(24, '\x03'));
    {
        PolygonFont font;
        font.SetOption(K_FONT_OPTION_POLYGON_USER_GLYPHS, 1);
        ASSERT_TRUE(OpenText(font, text));
        EXPECT_EQ(MeshOf(font, 65), nullptr) << "no glyph record is read";
    }
    TestSupport::CountingAllocator heap;
    PolygonGlyph* taken = nullptr;
    {
        PolygonFont font(&heap);
        ASSERT_TRUE(OpenText(font, text));
        taken = const_cast<PolygonGlyph*>(MeshOf(font, 65));
        ASSERT_NE(taken, nullptr);
        font.SetOption(K_FONT_OPTION_POLYGON_USER_GLYPHS, 1);
        EXPECT_TRUE(font.Close());
    }
    EXPECT_EQ(heap.miLive, 1) << "the mesh is the caller's now";
    // The mesh lives in memory from the allocator, so it is destroyed by hand and then returned
    // there; delete would hand it to the wrong heap. The destructor has to run first to release
    // the vectors inside.
    taken->~PolygonGlyph();
    heap.Free(taken, 0);
}

TEST(VyTextPolygonFont, OpensFromMemoryAndFailsCleanlyWithoutAnAllocator)
{
    const std::string bytes = SampleBytes();
    TestSupport::CountingAllocator heap;
    // Set before the font opens, so that loading the mesh is what fails. Open still succeeds,
    // which means the metrics, the map and the slots must not depend on this allocator.
    heap.mbFail = true;
    PolygonFont font(&heap);
    ASSERT_TRUE(font.Open(bytes.data(), unsigned(bytes.size())));
    const Font::GlyphBitmap* bitmap = nullptr;
    ASSERT_TRUE(font.RenderGlyphBitmap(&bitmap, 65, 0, 0.0f, 0.0f)) << "the glyph has a slot";
    // Code that draws must therefore check the slot for null even after a successful render call.
    EXPECT_EQ(*static_cast<const PolygonGlyphPtr*>(bitmap->mpData), nullptr) << "but no mesh";
}

} // namespace
