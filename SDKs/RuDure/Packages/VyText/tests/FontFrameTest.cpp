/*
 * Checks the behaviour that fonts, streams and the stack allocator callbacks get from their base
 * code, without loading a real font. A small stub font maps a given string of characters to glyph
 * ids, which makes script detection and glyph id output predictable. Lifetime tests place objects
 * in blocks from a counting allocator and watch its live count fall to zero at the last release.
 * The engine allocator is global state, so tests that depend on it set it themselves first.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <set>

#include "QxMalloc/StackAllocator.h"
#include "TestSupport/CountingAllocator.h"
#include "VyText/Font.h"
#include "VyText/TextEngine.h"
#include "VyText/TextStreams.h"

using namespace Vy::Text;

namespace {

// A font that maps exactly the characters it is given, one glyph per character.
class SetFont : public Font {
public:
    explicit SetFont(Vy::Allocator::ICoreAllocator* allocator = nullptr, std::u16string characters = u"")
        : Font(allocator), mCharacters(std::move(characters))
    {
    }
    // Counts destructor runs so a test can tell destruction by Release from an object left to its
    // owner. The counter is shared by all instances, hence the reset at the start of the test that
    // reads it.
    ~SetFont() override { ++siDestroyed; }

    bool Close() override { return true; }
    BitmapFormat GetBitmapFormat() const override { return K_BITMAP_FORMAT_NONE; }
    FontType GetFontType() override { return K_FONT_TYPE_NONE; }
    bool GetFontDescription(FontDescription&) override { return false; }
    bool GetFontMetrics(FontMetrics&) override { return false; }
    bool GetGlyphMetrics(uint16_t, GlyphMetrics&) override { return false; }
    unsigned GetGlyphIds(const char16_t* text, unsigned length, uint16_t* ids, bool useReplacement,
                         unsigned stride, bool writeInvalid) override
    {
        // The base class template does the ordering, stride and counting; the stub supplies only
        // the character lookup. The 8-bit overload passes the same lookup, so both text widths
        // follow the same rules.
        return WriteGlyphIds(text, length, ids, useReplacement, stride, writeInvalid,
                             [this](char16_t c, uint16_t& id) { return Map(c, id); });
    }
    unsigned GetGlyphIds(const char* text, unsigned length, uint16_t* ids, bool useReplacement,
                         unsigned stride, bool writeInvalid) override
    {
        return WriteGlyphIds(text, length, ids, useReplacement, stride, writeInvalid,
                             [this](char16_t c, uint16_t& id) { return Map(c, id); });
    }
    bool IsCharSupported(char16_t c, Script) override { return mCharacters.find(c) != std::u16string::npos; }
    bool GetKerning(uint16_t, uint16_t, Kerning&, int, bool) override { return false; }
    float GetSize() const override { return 0.0f; }
    bool SetTransform(float, float, float, float) override { return false; }
    bool SetTransform(float, float, float) override { return false; }
    bool RenderGlyphBitmap(const GlyphBitmap**, uint16_t, unsigned, float, float) override { return false; }
    void DoneGlyphBitmap(const GlyphBitmap*) override { }
    OTF* GetOTF() override { return nullptr; }

    static inline int siDestroyed = 0;

private:
    bool Map(char16_t c, uint16_t& id) const
    {
        const size_t at = mCharacters.find(c);
        if (at == std::u16string::npos)
            return false;
        // The id is 100 plus the character's position, so in "ab" a gives 100 and b gives 101,
        // well apart from the replacement id 7 and the two special values used below.
        id = static_cast<uint16_t>(100 + at);
        return true;
    }

    std::u16string mCharacters;
};

// A new font starts with no references, so the first AddRef returns 1. The Release that returns 0
// destroys the font and gives its block back, which is why the pointer is not used afterwards.
TEST(VyTextFont, ReleaseDestroysOnlyFontsMadeWithAnAllocator)
{
    TestSupport::CountingAllocator allocator;
    SetFont::siDestroyed = 0;
    void* block = allocator.Alloc(sizeof(SetFont), "font", 0);
    Font* font = new (block) SetFont(&allocator);
    EXPECT_EQ(font->AddRef(), 1);
    EXPECT_EQ(font->AddRef(), 2);
    EXPECT_EQ(font->Release(), 1);
    EXPECT_EQ(font->Release(), 0);
    EXPECT_EQ(SetFont::siDestroyed, 1);
    EXPECT_EQ(allocator.miLive, 0);

    // Without an allocator (and none set for the engine) the owner keeps the font.
    SetAllocator(nullptr);
    SetFont owned;
    owned.AddRef();
    EXPECT_EQ(owned.Release(), 0);
    // Still 1, from the first font: the last release left this one alone, and its destructor runs
    // only when the scope ends.
    EXPECT_EQ(SetFont::siDestroyed, 1);
    EXPECT_EQ(owned.GetAllocator(), nullptr);
}

TEST(VyTextFont, ObjectsMadeWithoutAnAllocatorTakeTheEngineAllocator)
{
    TestSupport::CountingAllocator allocator;
    SetAllocator(&allocator);
    SetFont font;
    EXPECT_EQ(font.GetAllocator(), &allocator);
    // The engine allocator is a global pointer to a local object here, so it must be cleared
    // before the test returns or later tests would find a dangling pointer.
    SetAllocator(nullptr);
    EXPECT_EQ(gpCoreAllocator, nullptr);
}

TEST(VyTextFont, SupportedScriptsNeedBothProbeCharacters)
{
    struct Case {
        const char16_t* characters;
        std::set<int> scripts; // besides the common script
    };
    // Each script needs both of its probe characters. In the Thai case U+05D0 is there without
    // U+05E2, so Hebrew stays out although one of its two probes is mapped.
    const Case cases[] = {
        {u"", {}},
        {u"A", {}}, // 'A' without 'z' leaves Latin out
        {u"Az", {K_SCRIPT_LATIN}},
        {u"\u0391\u03b8\u0401\u0414", {K_SCRIPT_GREEK, K_SCRIPT_CYRILLIC}},
        {u"\u0e01\u0e2c\u05d0", {K_SCRIPT_THAI}}, // Thai sits in the second word of the set
        {u"\u30a4\u30ee\u3061\u3078\u70a7\u7535\uc2b9\uc9d1",
         {K_SCRIPT_KATAKANA, K_SCRIPT_HIRAGANA, K_SCRIPT_HAN, K_SCRIPT_HANGUL}},
        {u"\u0621\u0641\u0909\u092a\u05d0\u05e2", {K_SCRIPT_ARABIC, K_SCRIPT_DEVANAGARI, K_SCRIPT_HEBREW}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        SetFont font(nullptr, c.characters);
        font.SetupSupportedScriptSet();
        // The range starts below zero and runs past the listed scripts, so out-of-range numbers
        // must give false too, and the common script must be supported even for a font without
        // characters.
        for (int script = -1; script < 70; ++script) {
            const bool expected = script == K_SCRIPT_COMMON || c.scripts.count(script) != 0;
            EXPECT_EQ(font.IsScriptSupported(script), expected) << "script " << script;
        }
    }
}

TEST(VyTextFont, GlyphIdsFollowTheMappingInvisibleReplacementInvalidOrder)
{
    SetFont font(nullptr, u"ab");
    font.SetReplacementGlyphId(7);
    // Seven characters: a and b are mapped, x and U+4E2D are missing, and U+200B, U+00AD and
    // U+FEFF are invisible. With both flags off the two missing ones drop out, which leaves 7 - 2
    // = 5 ids.
    const char16_t text[] = u"a\u200bx\u00adb\u4e2d\ufeff";
    struct Case {
        bool useReplacement;
        bool writeInvalid;
        std::vector<uint16_t> ids;
    };
    const Case cases[] = {
        {false, false, {100, 0xFFFE, 0xFFFE, 101, 0xFFFE}}, // missing characters are left out
        {false, true, {100, 0xFFFE, 0xFFFF, 0xFFFE, 101, 0xFFFF, 0xFFFE}},
        {true, true, {100, 0xFFFE, 7, 0xFFFE, 101, 7, 0xFFFE}}, // the replacement wins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        const unsigned length = 7;
        // With no output array the call only counts, and the count must equal what the writing
        // call returns.
        EXPECT_EQ(font.GetGlyphIds(text, length, nullptr, c.useReplacement, 2, c.writeInvalid), c.ids.size());
        // Every third 16-bit slot: the stride is in bytes; the slots between stay untouched.
        uint16_t out[32];
        std::fill(std::begin(out), std::end(out), 0x5A5A);
        // A stride of 6 bytes is three 16-bit slots, so the ids land in slots 0, 3, 6 and so on.
        // Seven ids end at slot 18, inside the 32 available.
        ASSERT_EQ(font.GetGlyphIds(text, length, out, c.useReplacement, 6, c.writeInvalid), c.ids.size());
        for (size_t i = 0; i < 32; ++i) {
            const bool slot = i % 3 == 0 && i / 3 < c.ids.size();
            EXPECT_EQ(out[i], slot ? c.ids[i / 3] : 0x5A5A) << "slot " << i;
        }
    }
    // 8-bit text: each byte is the character of that value (0xAD is the soft hyphen).
    uint16_t ids[4] = {};
    // The literal is split because b is a hexadecimal digit: written as one piece, the escape
    // would take it in and no longer mean the byte 0xAD.
    EXPECT_EQ(font.GetGlyphIds("a\xad"
                               "b",
                               3, ids, false, 2, false),
              3u);
    EXPECT_EQ(ids[0], 100);
    EXPECT_EQ(ids[1], 0xFFFE);
    EXPECT_EQ(ids[2], 101);
}

TEST(VyTextFont, InvisibleCharactersAreTheZeroWidthSet)
{
    std::set<char16_t> expected = {0x00AD, 0x034F, 0x2028, 0xFEFF};
    for (char16_t c = 0x200B; c <= 0x200F; ++c)
        expected.insert(c);
    for (char16_t c = 0x202A; c <= 0x202E; ++c)
        expected.insert(c);
    for (char16_t c = 0x2060; c <= 0x2063; ++c)
        expected.insert(c);
    // The counter is wider than 16 bits on purpose: a char16_t would wrap from 0xFFFF to 0 and the
    // loop would never end.
    for (unsigned c = 0; c <= 0xFFFF; ++c)
        EXPECT_EQ(Font::IsInvisibleCharacter(char16_t(c)), expected.count(char16_t(c)) != 0) << c;
}

// Like fonts, these streams start without references. The count goes 1, 2, 1, 0, and the block
// must stay live until the final step.
TEST(VyTextStreams, EngineStreamsFreeThemselvesThroughTheirAllocator)
{
    TestSupport::CountingAllocator allocator;
    static const char kData[] = "font data";
    void* block = allocator.Alloc(sizeof(Vy::IO::VyTextMemoryStream), "stream", 0);
    auto* stream = new (block) Vy::IO::VyTextMemoryStream(const_cast<char*>(kData), sizeof(kData), true,
                                                          false, nullptr, nullptr, &allocator);
    EXPECT_EQ(stream->GetType(), 0x347223D2u);
    EXPECT_EQ(stream->GetAccessFlags(), 3);
    EXPECT_EQ(stream->GetSize(), sizeof(kData));
    EXPECT_EQ(stream->AddRef(), 1);
    EXPECT_EQ(stream->AddRef(), 2);
    EXPECT_EQ(stream->Release(), 1);
    EXPECT_EQ(allocator.miLive, 1);
    EXPECT_EQ(stream->Release(), 0);
    EXPECT_EQ(allocator.miLive, 0);

    // A stream without an allocator is left to its owner, even at its last release.
    Vy::IO::VyTextMemoryStream owned(const_cast<char*>(kData), sizeof(kData), true, false);
    owned.AddRef();
    EXPECT_EQ(owned.Release(), 0);
    char first = 0;
    // Reading after the count reached 0 is valid here because the object is a local that nothing
    // has destroyed.
    EXPECT_EQ(owned.Read(&first, 1), 1u);
    EXPECT_EQ(first, 'f');

    void* fileBlock = allocator.Alloc(sizeof(Vy::IO::VyTextFileStream), "file", 0);
    auto* file = new (fileBlock) Vy::IO::VyTextFileStream(u"/nonexistent/font.bmpFont", &allocator);
    EXPECT_EQ(file->GetType(), 0x34722300u);
    file->AddRef();
    EXPECT_EQ(file->Release(), 0);
    EXPECT_EQ(allocator.miLive, 0);
}

TEST(VyTextStackAllocator, BlocksComeFromTheContextAllocator)
{
    TestSupport::CountingAllocator allocator;
    size_t obtained = 0;
    void* block = StackAllocatorCoreAllocate(512, &obtained, &allocator);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(obtained, 512u);
    EXPECT_EQ(allocator.getLastName(), "VyText/Stack");
    StackAllocatorCoreFree(block, &allocator);
    EXPECT_EQ(allocator.miLive, 0);

    // An arena over the callbacks gives every block back at shutdown.
    {
        Vy::Allocator::StackAllocator arena;
        ASSERT_TRUE(arena.Init(nullptr, 512, StackAllocatorCoreAllocate, StackAllocatorCoreFree, &allocator));
        // The initial 512 bytes and this larger request each take a block from the counting
        // allocator, hence two live blocks. The arena's destructor at the end of the scope returns
        // both, with no explicit shutdown call.
        ASSERT_TRUE(arena.AllocateNewBlock(20000));
        EXPECT_EQ(allocator.miLive, 2);
    }
    EXPECT_EQ(allocator.miLive, 0);
}

} // namespace
