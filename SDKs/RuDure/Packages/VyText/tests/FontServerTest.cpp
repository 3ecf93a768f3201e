// The font server: registration, scoring, font choice and keeping, removal, the engine's current
// server, and bitmap faces baked from DejaVu registered from files and directories.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "DataBuilder/BmpFontWriter.h"
#include "LayoutFixtures.h"
#include "MemoryGlyphCache.h"
#include "TestSupport/TempDir.h"
#include "VyText/BmpFont.h"
#include "VyText/FontServer.h"

using namespace Vy::Text;
using namespace VyTextTest;

namespace {

// Reaches the server's stored options.
class OptionServer : public FontServer {
public:
    using FontServer::FontServer;
    using FontServer::mnOption1;
    using FontServer::mnOption2;
    using FontServer::mnOptions3To8;
};

// Narrows each unit to a char, which suits the ASCII names used in these tests. A null font gives
// "(none)", so a failed lookup shows up as a readable mismatch. The caller's reference is left
// untouched.
std::string Family(Font* font)
{
    FontDescription description;
    if (font == nullptr || !font->GetFontDescription(description)) {
        return "(none)";
    }
    return std::string(description.mFamily,
                       description.mFamily + std::char_traits<char16_t>::length(description.mFamily));
}

// Widens byte by byte without decoding UTF-8, so it is right for ASCII text only.
std::u16string Wide(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

FontDescription Description(const char16_t* family, float size = 12.0f)
{
    FontDescription description;
    // Only the characters are copied, not a terminator; the name ends properly because the rest of
    // the fresh description's array is zero. The family must be shorter than the array.
    std::char_traits<char16_t>::copy(description.mFamily, family, std::char_traits<char16_t>::length(family));
    description.mfSize = size;
    return description;
}

// The number of fonts GetFont put into an array of four.
unsigned Filled(Font* const (&fonts)[4])
{
    unsigned count = 0;
    for (Font* font : fonts) {
        count += font != nullptr;
    }
    return count;
}

// Releases the caller's reference on each font and clears the entry, so the array can be passed to
// GetFont again and a second call does nothing.
void ReleaseAll(Font* (&fonts)[4])
{
    for (Font*& font : fonts) {
        if (font != nullptr) {
            font->Release();
            font = nullptr;
        }
    }
}

// FNV-1 over the units of the lower-case name, modulo 7: the faces' order in the map.
unsigned Bucket(const std::u16string& key)
{
    uint32_t hash = 0x811C9DC5u;
    for (const char16_t c : key) {
        // Multiplication comes before the exclusive or; swapping them gives different buckets and
        // a wrong prediction of the map order. The 32-bit unsigned product wraps, which the hash
        // relies on.
        hash = (hash * 16777619u) ^ c;
    }
    return hash % 7;
}

// The family name as the map's key: ASCII letters in lower case.
std::u16string ToLower(std::u16string name)
{
    for (char16_t& c : name) {
        if (c >= u'A' && c <= u'Z') {
            c = static_cast<char16_t>(c - u'A' + u'a');
        }
    }
    return name;
}

// A perfect match scores 1000 and each difference takes points off. The base description matches
// in the third family slot, and each slot after the first costs 2, so it scores 1000 - 2 * 2 =
// 996; most other cases subtract one more penalty from that.
TEST_F(FontServerTest, ScoresFollowTheStyle)
{
    struct Case {
        const char* why;
        FontDescription description;
        int expected;
    };
    TextStyle style = Style(u"Other");
    std::char_traits<char16_t>::copy(style.mFamilyNameArray[1], u"Mid", 3);
    std::char_traits<char16_t>::copy(style.mFamilyNameArray[2], u"Test Sans", 9);
    // Takes the description by value, so each case changes its own copy and the base stays as it
    // is for the next one.
    auto with = [](FontDescription d, auto change) {
        change(d);
        return d;
    };
    const FontDescription base = Description(u"TEST SANS");
    // Size costs 20 points per pixel: half a pixel gives 996 - 10 = 986, 50 pixels give 1000 -
    // 1000 = 0, and 60 give 1000 - 1200 = -200. A scalable face, size 0, pays a flat 10 instead of
    // 20 * 12.
    const Case cases[] = {
        {"family in the third slot, case ignored", base, 996},
        {"family in the first slot", Description(u"other"), 1000},
        {"no family", Description(u"Nobody"), 900},
        {"scalable face", with(base, [](FontDescription& d) { d.mfSize = 0.0f; }), 986},
        {"half a pixel off", with(base, [](FontDescription& d) { d.mfSize = 12.5f; }), 986},
        {"50 pixels off", with(Description(u"Other"), [](FontDescription& d) { d.mfSize = 62.0f; }), 0},
        {"60 pixels off", with(Description(u"Other"), [](FontDescription& d) { d.mfSize = 72.0f; }), -200},
        {"italic for normal", with(base, [](FontDescription& d) { d.mStyle = 2; }), 896},
        {"bold", with(base, [](FontDescription& d) { d.mfWeight = 700.0f; }), 921},
        {"wide", with(base, [](FontDescription& d) { d.mfStretch = 1.5f; }), 966},
        {"fixed pitch", with(base, [](FontDescription& d) { d.mPitch = 1; }), 846},
        {"small capitals", with(base, [](FontDescription& d) { d.mVariant = 1; }), 946},
        {"smoothed", with(base, [](FontDescription& d) { d.mSmooth = K_SMOOTH_ON; }), 991},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(server.GetFontDescriptionScore(c.description, style), c.expected) << c.why;
    }
    TextStyle italic = style;
    italic.mStyle = 2;
    // Style 1 against style 2 costs 20, so 996 becomes 976, far less than the 100 lost when a
    // slanted face stands in for a normal one.
    EXPECT_EQ(server.GetFontDescriptionScore(with(base, [](FontDescription& d) { d.mStyle = 1; }), italic),
              976)
        << "the two slanted styles differ by 20";
}

// Lookup and removal both ignore case. RemoveFace returns how many sources it removed, so removing
// the same family again gives 0 and is harmless.
TEST_F(FontServerTest, FamiliesAreFoundIgnoringCaseAndRemoved)
{
    FontDescription added;
    ASSERT_EQ(AddFont(HandFontText("Arial"), &added), 1u);
    EXPECT_EQ(std::u16string(added.mFamily), u"Arial");
    ASSERT_EQ(AddFont(HandFontText("Second")), 1u);
    const TextStyle style = Style(u"arial");
    Font* font = server.GetFont(&style, nullptr, 0, u'a', K_SCRIPT_LATIN, true);
    EXPECT_EQ(Family(font), "Arial");
    font->Release();
    EXPECT_EQ(server.RemoveFace(u"ARIAL"), 1u);
    EXPECT_EQ(server.RemoveFace(u"ARIAL"), 0u);
    EXPECT_EQ(server.EnumerateFonts(nullptr, 0), 2u) << "Second and the built-in face";
    // The last resort is the first face in map order: the built-in face's bucket comes first.
    ASSERT_LT(Bucket(u"embedded"), Bucket(u"second"));
    font = server.GetFont(&style, nullptr, 0, u'a', K_SCRIPT_LATIN, true);
    EXPECT_EQ(Family(font), "Embedded") << "the first face in map order, as a last resort";
    font->Release();
    EXPECT_EQ(server.RemoveFace(u"embedded"), 1u);
    font = server.GetFont(&style, nullptr, 0, u'a', K_SCRIPT_LATIN, true);
    EXPECT_EQ(Family(font), "Second") << "the only face left";
    font->Release();
}

TEST_F(FontServerTest, FacesFarFromTheSizeAreOnlyALastResort)
{
    ASSERT_EQ(AddFont(HandFontText("Near")), 1u);
    ASSERT_EQ(AddFont(HandFontText("Big", 72.0f)), 1u);
    ASSERT_EQ(AddFont(HandFontText("Fifty", 62.0f)), 1u);
    TextStyle style = Style(u"Fifty");
    std::char_traits<char16_t>::copy(style.mFamilyNameArray[1], u"Big", 3);
    std::char_traits<char16_t>::copy(style.mFamilyNameArray[2], u"Near", 4);
    // Left uninitialised: Filled and ReleaseAll look at all four entries, so the test also relies
    // on GetFont setting the entries it doesn't fill to null.
    Font* fonts[4];
    Font* font = server.GetFont(&style, fonts, 4, u'a', K_SCRIPT_LATIN, true);
    // Fifty (first slot) scores 0 and is scanned; Big (second) scores -202 and is not; Near wins
    // with 996.
    EXPECT_EQ(Filled(fonts), 2u);
    // The returned font is the first array entry, and the array runs from best to worst score.
    // Near comes first although it is named last in the style, because its size fits.
    EXPECT_EQ(font, fonts[0]);
    EXPECT_EQ(Family(fonts[0]), "Near");
    EXPECT_EQ(Family(fonts[1]), "Fifty");
    ReleaseAll(fonts);

    // With Near and Fifty gone, the face that scored -202 is returned after all: a negative score
    // puts a face off but does not rule it out.
    ASSERT_EQ(server.RemoveFace(u"near") + server.RemoveFace(u"fifty"), 2u);
    font = server.GetFont(&style, fonts, 4, u'a', K_SCRIPT_LATIN, true);
    EXPECT_EQ(Filled(fonts), 1u);
    EXPECT_EQ(Family(font), "Big") << "the last resort";
    ReleaseAll(fonts);
}

TEST_F(FontServerTest, UnknownFamiliesGetTheFirstFaceInMapOrder)
{
    // The built-in face was registered first, at Init.
    std::vector<std::u16string> names = {u"embedded", u"delta", u"alpha", u"echo",
                                         u"charlie",  u"bravo", u"golf"};
    // Starts at 1 because the built-in face is already registered; adding it again would break the
    // order that the names list stands for.
    for (size_t i = 1; i < names.size(); ++i) {
        ASSERT_EQ(AddFont(HandFontText(std::string(names[i].begin(), names[i].end()))), 1u);
    }
    // Bucket by bucket; inside a bucket the face added last comes first.
    std::u16string first;
    // One more than the highest bucket number, so the first name is always taken.
    unsigned bestBucket = 7;
    for (const std::u16string& name : names) {
        // The comparison allows equality so that a later name replaces an earlier one in the same
        // bucket, which matches the newest-first order inside a bucket.
        if (Bucket(name) <= bestBucket) {
            bestBucket = Bucket(name);
            first = name;
        }
    }
    FontDescription described[8];
    ASSERT_EQ(server.EnumerateFonts(described, 8), names.size());
    EXPECT_EQ(ToLower(described[0].mFamily), first);
    // The return value is the number of registered faces, not of descriptions written, so a caller
    // can ask with a small array or none and learn the size it needs.
    EXPECT_EQ(server.EnumerateFonts(described, 1), names.size()) << "counts beyond the array";

    // An unknown family and a default-constructed style must both end at the same fallback face,
    // as must the call below that passes no style at all.
    for (const TextStyle& style : {Style(u"nobody"), TextStyle()}) {
        Font* font = server.GetFont(&style, nullptr, 0, u'a', K_SCRIPT_LATIN, true);
        EXPECT_EQ(ToLower(Wide(Family(font))), first);
        font->Release();
    }
    Font* font = server.GetFont(nullptr, nullptr, 0, 0xFFFF, K_SCRIPT_NONE, true);
    EXPECT_EQ(ToLower(Wide(Family(font))), first) << "no style: the server's default one";
    font->Release();
}

// Character 0x00E9 is 233, the one that the Accents face lists in its character map. The style
// names only Test Sans, so Accents can be found only when the search goes beyond the named
// families.
TEST_F(FontServerTest, OptionEightSearchesEveryFaceForACharacter)
{
    ASSERT_EQ(AddFont(HandFontText("Test Sans")), 1u);
    ASSERT_EQ(AddFont(HandFontText("Accents", 12.0f, "CharMapSet: 1 233 16\n")), 1u);
    const TextStyle style = Style(u"Test Sans");
    Font* font = server.GetFont(&style, nullptr, 0, 0x00E9, K_SCRIPT_LATIN, true);
    FontDescription firstInMap;
    server.EnumerateFonts(&firstInMap, 1);
    const std::u16string firstFamily = firstInMap.mFamily;
    EXPECT_EQ(Family(font), std::string(firstFamily.begin(), firstFamily.end()))
        << "without option 8: the first face in map order";
    font->Release();
    // The option takes effect on the running server: the same request is repeated and now finds
    // Accents, with no face registered again.
    server.SetOption(FontServer::K_OPTION_SEARCH_ALL_FACES, 1);
    Font* fonts[4];
    font = server.GetFont(&style, fonts, 4, 0x00E9, K_SCRIPT_LATIN, true);
    EXPECT_EQ(Family(font), "Accents");
    EXPECT_EQ(Filled(fonts), 1u) << "one result only";
    ReleaseAll(fonts);
}

// The last argument of GetFont decides whether the server keeps the font. A kept font is shared by
// later equal requests; one not kept is made for this call and belongs to the caller alone.
TEST_F(FontServerTest, KeptFontsAreReusedAndOthersMadeAnew)
{
    ASSERT_EQ(AddFont(HandFontText()), 1u);
    const TextStyle style = Style(u"Test Sans");
    Font* first = server.GetFont(&style, nullptr, 0, u'a', K_SCRIPT_LATIN, true);
    Font* second = server.GetFont(&style, nullptr, 0, u'a', K_SCRIPT_LATIN, true);
    EXPECT_EQ(first, second);
    Font* loose = server.GetFont(&style, nullptr, 0, u'a', K_SCRIPT_LATIN, false);
    Font* loose2 = server.GetFont(&style, nullptr, 0, u'a', K_SCRIPT_LATIN, false);
    EXPECT_NE(loose, first);
    EXPECT_NE(loose, loose2);
    EXPECT_EQ(loose->Release(), 0) << "a font not kept dies with the caller's reference";
    EXPECT_EQ(loose2->Release(), 0);
    first->Release();
    second->Release();
    // Two requests returned one shared font, so a single font is freed once both references are
    // given back.
    EXPECT_EQ(server.FreeUnusedFonts(), 1u);

    // A bitmap face asked for at another size: a new kept font on every call.
    const TextStyle big = Style(u"Test Sans", 20.0f);
    // The face is 12 pixels and the request 20, so the kept font never counts as a match for the
    // style and each call adds another. They pile up until FreeUnusedFonts runs, which then frees
    // both.
    Font* a = server.GetFont(&big, nullptr, 0, u'a', K_SCRIPT_LATIN, true);
    Font* b = server.GetFont(&big, nullptr, 0, u'a', K_SCRIPT_LATIN, true);
    EXPECT_NE(a, b);
    a->Release();
    b->Release();
    EXPECT_EQ(server.FreeUnusedFonts(), 2u);
}

TEST_F(FontServerTest, FreeingUnusedFontsKeepsThoseInUse)
{
    ASSERT_EQ(AddFont(HandFontText()), 1u);
    ASSERT_EQ(AddFont(HandFontText("Other")), 1u);
    const TextStyle sans = Style(u"Test Sans");
    Font* held = server.GetFont(&sans, nullptr, 0, u'a', K_SCRIPT_LATIN, true);
    const TextStyle other = Style(u"Other");
    // The font is released at once, so the server's list holds the only reference and the next
    // call may free it, while the font held above must survive.
    server.GetFont(&other, nullptr, 0, u'a', K_SCRIPT_LATIN, true)->Release();
    EXPECT_EQ(server.FreeUnusedFonts(), 1u);
    EXPECT_EQ(Family(held), "Test Sans") << "still alive";
    EXPECT_EQ(held->Release(), 1) << "the server's list still holds it";
    EXPECT_EQ(server.FreeUnusedFonts(), 1u);
    EXPECT_EQ(server.FreeUnusedFonts(), 0u);
}

// A source counts as a duplicate when its description matches, with case ignored in the family
// name. The call then returns 0 but still fills in the description, taken from the source that was
// there first.
TEST_F(FontServerTest, RegisteringTheSameFaceTwiceAddsOneSource)
{
    FontDescription first;
    ASSERT_EQ(AddFont(HandFontText("Twice", 12.0f, "Smooth: Yes\n"), &first), 1u);
    FontDescription second;
    EXPECT_EQ(AddFont(HandFontText("TWICE", 12.0f, "Smooth: Yes\n"), &second), 0u);
    EXPECT_EQ(std::u16string(second.mFamily), u"Twice") << "the existing source's description";
    EXPECT_EQ(AddFont(HandFontText("Twice", 14.0f)), 1u) << "another size is another source";
    EXPECT_EQ(server.EnumerateFonts(nullptr, 0), 3u) << "two of Twice and the built-in face";
}

TEST_F(FontServerTest, FilesThatAreNotBitmapFontsAddNothing)
{
    // AddFace does not take over the caller's reference: the same stream is offered twice and then
    // released here, whether or not a face was added.
    Vy::IO::IStream* stream = NewTextStream(HandFontText(), &allocator);
    EXPECT_EQ(server.AddFace(stream, K_FONT_TYPE_OUTLINE, nullptr), 0u);
    EXPECT_EQ(server.AddFace(stream, K_FONT_TYPE_NONE, nullptr), 0u);
    stream->Release();
    EXPECT_EQ(AddFont("Size: 12\n"), 0u) << "a bitmap font without a family name";
    // The cast picks the stream overload, since a bare nullptr would fit the path overload equally
    // well.
    EXPECT_EQ(server.AddFace(static_cast<Vy::IO::IStream*>(nullptr), K_FONT_TYPE_BITMAP, nullptr), 0u);
    EXPECT_EQ(server.AddFace(u"/nonexistent/font.bmpFont", K_FONT_TYPE_NONE, nullptr), 0u);
    FontServer::FaceSource longName;
    // Every unit is filled, so the name has no terminator at all; the server must refuse it
    // without searching for an end beyond the array.
    std::fill(std::begin(longName.mFontDescription.mFamily), std::end(longName.mFontDescription.mFamily),
              u'x');
    EXPECT_FALSE(server.AddFaceSource(longName, nullptr)) << "a family name longer than 31 units";
    EXPECT_EQ(server.EnumerateFonts(nullptr, 0), 1u) << "only the built-in face";
    EXPECT_EQ(server.RemoveFace(u"Embedded"), 1u);
    EXPECT_EQ(server.EnumerateFonts(nullptr, 0), 0u);
    // Even the last resort needs a registered face, so with an empty map callers get null and have
    // to check for it.
    EXPECT_EQ(server.GetFont(nullptr, nullptr, 0, u'a', K_SCRIPT_LATIN, true), nullptr) << "no face at all";
    EXPECT_EQ(allocator.miLive.load(), 0) << "every stream given back";
}

// A polygon file needs more than a family and a size to be registered. The second text adds
// metrics and a character map for character 65, and the glyph id read back at the end comes from
// that map.
TEST_F(FontServerTest, PolygonFontsRegisterAndAreMadeForTheirFamily)
{
    const std::string polygonFont =
        "Family: Mesh\nSize: 12\nGlyphMetricsMap: 1 65 10 12 0 11 10\nCharMapSet: 1 65 65\n";
    Vy::IO::IStream* notAFont = NewTextStream("Family: Mesh\nSize: 12\n", &allocator);
    EXPECT_EQ(server.AddFace(notAFont, K_FONT_TYPE_POLYGON, nullptr), 0u) << "no character map or metrics";
    notAFont->Release();
    Vy::IO::IStream* stream = NewTextStream(polygonFont, &allocator);
    FontDescription added;
    ASSERT_EQ(server.AddFace(stream, K_FONT_TYPE_POLYGON, &added), 1u);
    stream->Release();
    EXPECT_EQ(std::u16string(added.mFamily), u"Mesh");
    const TextStyle style = Style(u"Mesh");
    Font* font = server.GetFont(&style, nullptr, 0, u'A', K_SCRIPT_LATIN, true);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetFontType(), K_FONT_TYPE_POLYGON);
    EXPECT_EQ(Family(font), "Mesh");
    uint16_t glyphId = 0;
    const char16_t a = u'A';
    EXPECT_EQ(font->GetGlyphIds(&a, 1, &glyphId, false, 2, false), 1u);
    EXPECT_EQ(glyphId, 65);
    font->Release();
}

// Follows the reference count: the test's AddRef makes 1, AddFont 2 and GetFont 3. The two
// releases bring it back to 1, the server's own reference, which Shutdown then drops.
TEST_F(FontServerTest, AnAddedFontIsFoundButNoOtherIsMadeFromIt)
{
    const std::string text = HandFontText("Given");
    auto* font = CoreNew<BmpFont>(&allocator, "test font", &allocator);
    Vy::IO::VyTextMemoryStream stream(const_cast<char*>(text.data()), Vy::IO::size_type(text.size()), false);
    Vy::IO::IStream* streams[] = {&stream};
    ASSERT_TRUE(font->Open(streams, 1));
    font->AddRef();
    EXPECT_TRUE(server.AddFont(font, nullptr));
    // A refused duplicate must not take another reference, or the counts checked below would be
    // one too high.
    EXPECT_FALSE(server.AddFont(font, nullptr)) << "a duplicate";
    EXPECT_FALSE(server.AddFont(nullptr, nullptr));
    const TextStyle style = Style(u"Given");
    Font* found = server.GetFont(&style, nullptr, 0, u'a', K_SCRIPT_LATIN, true);
    EXPECT_EQ(found, font);
    found->Release();
    const TextStyle bigger = Style(u"Given", 14.0f);
    // The family matches but its source cannot make a font of another size. The result is null,
    // with no fallback to the built-in face, even though that face is registered.
    EXPECT_EQ(server.GetFont(&bigger, nullptr, 0, u'a', K_SCRIPT_LATIN, true), nullptr)
        << "the source has no stream to make another font from";
    EXPECT_EQ(font->Release(), 1);
    server.Shutdown();
    EXPECT_EQ(allocator.miLive.load(), 0) << "the server's release destroyed the font";
}

// This overload gives the caller no reference of its own: the set holds one for each font, so the
// test never calls Release. The pointer stays valid while the set or the server's list holds the
// font.
TEST_F(FontServerTest, FontsIntoASetAreHeldByTheSet)
{
    ASSERT_EQ(AddFont(HandFontText("One")), 1u);
    ASSERT_EQ(AddFont(HandFontText("Two")), 1u);
    TextStyle style = Style(u"One");
    std::char_traits<char16_t>::copy(style.mFamilyNameArray[1], u"Two", 3);
    FontSet set;
    Font* font = server.GetFont(&style, set, 4, u'a', K_SCRIPT_LATIN, true);
    EXPECT_EQ(set.size(), 2u);
    EXPECT_TRUE(set.contains(font));
    EXPECT_EQ(Family(font), "One");
    EXPECT_EQ(server.GetFont(&style, set, 4, u'a', K_SCRIPT_LATIN, true), font);
    EXPECT_EQ(set.size(), 2u) << "a font already in the set is not added twice";
    EXPECT_EQ(font->GetRefCount(), 2) << "the server's and the set's";
    // Clearing the set drops its references and leaves only the server's, which makes both fonts
    // unused.
    set.clear();
    EXPECT_EQ(server.FreeUnusedFonts(), 2u);
}

TEST_F(FontServerTest, OptionsAreStoredByTheirRules)
{
    OptionServer options(&allocator);
    options.SetOption(FontServer::K_OPTION_RESOLUTION, 300);
    // The value is stored in eight bits: 300 - 256 = 44.
    EXPECT_EQ(options.mnOption2, 44);
    options.SetOption(FontServer::K_OPTION_LOAD_LAYOUT_TABLES, 1);
    EXPECT_EQ(options.mnOption1, 1);
    options.SetOption(FontServer::K_OPTION_SEARCH_ALL_FACES, 3);
    // Options 3 to 8 share an array indexed by the option number minus 3, so option 8 is entry 5.
    EXPECT_EQ(options.mnOptions3To8[5], 3);
    // Numbers 0 and 9 lie just outside the valid range and must be ignored. The loop then checks
    // that the entries for options 3 to 7 still hold their unset value of -1.
    options.SetOption(0, 5);
    options.SetOption(9, 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(options.mnOptions3To8[i], -1) << "option " << i + 3;
    }
}

TEST(FontServerEngineTest, SettingTheCurrentServerAgainChangesNothing)
{
    TestSupport::CountingAllocator allocator;
    FontServer server(&allocator);
    // SetFontServer returns the server that was current before the call. The old one is put back
    // at the end because this server is a local, and the engine must not keep a pointer to it.
    FontServer* before = SetFontServer(&server);
    EXPECT_EQ(SetFontServer(&server), &server);
    EXPECT_EQ(GetFontServer(), &server);
    EXPECT_EQ(GetOrCreateFontServer(), &server);
    EXPECT_EQ(SetFontServer(before), &server);
}

// At exit the default settings release their fonts and an engine-made server is destroyed, all
// through allocators that still exist: the process ends cleanly.
void MakeEngineServerAndExit()
{
    // Both globals are cleared so that GetOrCreateFontServer has to make a server and supply an
    // allocator itself.
    SetFontServer(nullptr);
    gpCoreAllocator = nullptr;
    FontServer* server = GetOrCreateFontServer();
    if (server == nullptr || gpCoreAllocator == nullptr) {
        // The exit codes tell the failures apart: 2 means no server or allocator was made, 3 means
        // no font reached the default set.
        std::exit(2);
    }
    static const std::string text = HandFontText("At Exit");
    auto* stream = CoreNew<Vy::IO::VyTextMemoryStream>(
        gpCoreAllocator, "stream", const_cast<char*>(text.data()), Vy::IO::size_type(text.size()), false,
        true, nullptr, nullptr, gpCoreAllocator);
    // A stream starts without references, so the test takes one before handing it over and gives
    // it back after AddFace.
    stream->AddRef();
    server->AddFace(stream, K_FONT_TYPE_BITMAP, nullptr);
    stream->Release();
    const TextStyle style;
    Font* font = server->GetFont(&style, gDefaultLayoutSettings.mFontSet, 1, u'a', K_SCRIPT_LATIN, true);
    // std::exit does not unwind this function but does run the destructors of static objects. The
    // font is still in the default settings' set at this point, so its release falls in that
    // phase, which is what the test is about.
    std::exit(font != nullptr && gDefaultLayoutSettings.mFontSet.size() == 1 ? 0 : 3);
}

TEST(FontServerEngineTest, AnEngineMadeServerIsDestroyedAtExit)
{
    // The threadsafe style starts the test program afresh for the child instead of only forking.
    // The globals that the function changes belong to the child, so the parent's server and
    // allocator stay as they were.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(MakeEngineServerAndExit(), testing::ExitedWithCode(0), "");
}

TEST(FontServerEngineTest, TypesOfFontFiles)
{
    struct Case {
        const char16_t* path;
        FontType type;
    };
    // Only the ending after the last dot of the file name counts, with case ignored. A name
    // without a dot, a dot in a folder name and an ending that is not known all give the outline
    // type.
    const Case cases[] = {
        {u"fonts/Sans.bmpFont", K_FONT_TYPE_BITMAP}, {u"SANS.BMPFONT", K_FONT_TYPE_BITMAP},
        {u"a.polygonfont", K_FONT_TYPE_POLYGON},     {u"a.ttf", K_FONT_TYPE_OUTLINE},
        {u"bmpFont", K_FONT_TYPE_OUTLINE},           {u"dir.bmpFont/file", K_FONT_TYPE_OUTLINE},
        {u"a.bmpFont.ttf", K_FONT_TYPE_OUTLINE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetFontTypeFromFilePath(c.path), c.type)
            << std::string(c.path, c.path + std::char_traits<char16_t>::length(c.path));
    }
}

TEST(FontServerEngineTest, AServerWithoutAnAllocatorMakesNoFonts)
{
    // The outcome depends on there being no engine allocator when the server is built, so a test
    // that left one set would stop this one here.
    ASSERT_EQ(gpCoreAllocator, nullptr);
    FontServer server;
    EXPECT_EQ(server.GetAllocator(), nullptr);
    const std::string text = HandFontText();
    Vy::IO::VyTextMemoryStream stream(const_cast<char*>(text.data()), Vy::IO::size_type(text.size()), false);
    EXPECT_EQ(server.AddFace(&stream, K_FONT_TYPE_BITMAP, nullptr), 1u)
        << "reading the file needs no allocator";
    const TextStyle style;
    EXPECT_EQ(server.GetFont(&style, nullptr, 0, u'a', K_SCRIPT_LATIN, true), nullptr);
    // Adding by path gives 0 where adding the caller's stream gave 1: without an allocator the
    // server cannot make a file stream of its own.
    EXPECT_EQ(server.AddFace(u"/tmp/whatever.bmpFont", K_FONT_TYPE_NONE, nullptr), 0u);
    server.Shutdown();
}

TEST_F(FontServerTest, ThreadsShareOneServer)
{
    for (const char* name : {"One", "Two", "Three"}) {
        ASSERT_EQ(AddFont(HandFontText(name)), 1u);
    }
    // The third style finds its family in another case. The last asks for a size the face doesn't
    // have, so each kept request for it makes a new font and the threads keep changing the
    // server's list.
    const TextStyle styles[] = {Style(u"One"), Style(u"Two"), Style(u"three"), Style(u"Two", 16.0f)};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 400; ++i) {
                // The thread number shifts the start, so the threads go through the same four
                // styles out of step and mix shared fonts with newly made ones.
                const TextStyle& style = styles[(t + i) % 4];
                Font* font = server.GetFont(&style, nullptr, 0, u'a', K_SCRIPT_LATIN, (i % 3) != 0);
                // A failed assertion returns only from this thread's function; the other threads
                // go on and are still joined.
                ASSERT_NE(font, nullptr);
                EXPECT_TRUE(font->IsCharSupported(u'a', K_SCRIPT_LATIN));
                font->Release();
                if (i % 50 == 0) {
                    server.FreeUnusedFonts();
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // Must come after the joins, since the threads use the server until they end. The live count
    // then shows that no reference was lost or dropped twice.
    server.Shutdown();
    EXPECT_EQ(allocator.miLive.load(), 0);
}

// Two faces baked from DejaVu into a folder tree, registered from their files.
class BakedFaceTest : public FontServerTest {
protected:
    // Baking is done once for the whole suite and the tests only read the files. Each test still
    // gets its own server from the fixture, so faces registered in one test are not there in the
    // next.
    static void SetUpTestSuite()
    {
        sFolder = new TestSupport::TempDir("faces");
        std::filesystem::create_directories(sFolder->Path() / "serif");
        std::string error;
        DataBuilder::BakedBmpFont sans;
        // The last argument is the sheet name written into the font. This one has no folder while
        // the serif font's has one, and the sheet lookup test depends on that difference.
        ASSERT_TRUE(DataBuilder::BakeBmpFont(DataBuilder::DejaVuSansSample(16, "SANS16"), &sans, &error))
            << error;
        ASSERT_TRUE(DataBuilder::WriteBmpFont(sFolder->Path(), "sans16.bmpFont", sans, &error)) << error;
        DataBuilder::BmpFontBakeOptions serif = DataBuilder::DejaVuSansSample(16, "serif/SERIF16");
        serif.fontFile = DataBuilder::DejaVuFontPath("DejaVuSerif.ttf");
        serif.family = "DejaVu Serif";
        DataBuilder::BakedBmpFont serifFont;
        ASSERT_TRUE(DataBuilder::BakeBmpFont(serif, &serifFont, &error)) << error;
        ASSERT_TRUE(DataBuilder::WriteBmpFont(sFolder->Path(), "serif/serif16.bmpFont", serifFont, &error))
            << error;
    }
    static void TearDownTestSuite() { delete sFolder; }

    // Hides the function of the same name outside the class, so tests of this fixture pass paths
    // here.
    static std::u16string Wide(const std::filesystem::path& path)
    {
        const std::string text = path.string();
        return std::u16string(text.begin(), text.end());
    }

    static inline TestSupport::TempDir* sFolder = nullptr;
};

TEST_F(BakedFaceTest, ADirectoryRegistersEveryFontBelowIt)
{
    // The count of 2 includes the font in the serif subfolder, so the search goes down into
    // folders. The second call uses a comma-separated list of patterns and finds the same files,
    // which add nothing new.
    EXPECT_EQ(server.AddDirectory(Wide(sFolder->Path()).c_str(), nullptr), 2u);
    EXPECT_EQ(server.AddDirectory(Wide(sFolder->Path()).c_str(), u"*.ttf,*.bmpFont"), 0u) << "already there";
    EXPECT_EQ(server.AddDirectory(u"", nullptr), 0u);
    EXPECT_EQ(server.AddDirectory(nullptr, nullptr), 0u);
    std::set<std::u16string> families;
    FontDescription described[4];
    ASSERT_EQ(server.EnumerateFonts(described, 4), 3u) << "the two baked faces and the built-in face";
    // Enumeration follows the map's order, not the order of registration, so the families are
    // compared as a set. The built-in face is the one that reports size 0.
    for (int i = 0; i < 3; ++i) {
        families.insert(described[i].mFamily);
        EXPECT_EQ(described[i].mfSize, std::u16string(described[i].mFamily) == u"Embedded" ? 0.0f : 16.0f);
    }
    EXPECT_EQ(families, (std::set<std::u16string>{u"DejaVu Sans", u"DejaVu Serif", u"Embedded"}));
}

TEST_F(BakedFaceTest, SheetsBesideAFontFileAreFoundThroughItsFolder)
{
    MemoryGlyphCache cache(&allocator);
    cache.Init(11, 0);
    // The cache and the texture option are set before any font is made, so that the fonts created
    // below pick them up.
    server.SetDefaultGlyphCache(&cache);
    server.SetOption(FontServer::K_OPTION_BMP_CREATE_TEXTURES, 1);
    ASSERT_EQ(server.AddFace(Wide(sFolder->Path() / "sans16.bmpFont").c_str(), K_FONT_TYPE_NONE, nullptr),
              1u);
    ASSERT_EQ(server.AddFace(Wide(sFolder->Path() / "serif" / "serif16.bmpFont").c_str(), K_FONT_TYPE_NONE,
                             nullptr),
              1u);
    for (const char16_t* family : {u"DejaVu Sans", u"DejaVu Serif"}) {
        const TextStyle style = Style(family, 16.0f);
        // The cast holds because both families requested here were registered from bitmap font
        // files.
        auto* font = static_cast<BmpFont*>(server.GetFont(&style, nullptr, 0, u'A', K_SCRIPT_LATIN, true));
        ASSERT_NE(font, nullptr);
        ASSERT_GT(font->GetTextureCount(), 0u);
        const std::u16string name(font->GetBmpTextureInfo(0)->GetFileName().c_str());
        // Characters 7 and 8 tell the two families apart: "Sa" in DejaVu Sans, "Se" in DejaVu
        // Serif.
        if (family[7] == u'S' && family[8] == u'a') {
            // Named without a folder: the font file's folder is put in front.
            EXPECT_EQ(name, Wide(sFolder->Path() / "SANS16_0.PNG"));
        } else {
            EXPECT_EQ(name, u"serif/SERIF16_0.PNG") << "a name with a folder is kept";
        }
        // Compares addresses, not text: the path pointer must refer to the texture info's own
        // string, so it is valid only as long as that string is unchanged.
        EXPECT_EQ(font->GetBmpTextureInfo(0)->mpFilePath, font->GetBmpTextureInfo(0)->GetFileName().c_str());
        // The cache loaded the sheet it could find (the other's name is relative to nothing here).
        EXPECT_EQ(font->GetBmpTextureInfo(0)->mpTexture != nullptr, name[0] == u'/');
        uint16_t glyph = 0;
        const char16_t a = u'A';
        ASSERT_EQ(font->GetGlyphIds(&a, 1, &glyph, false, 2, false), 1u);
        GlyphTextureInfo info;
        // Must succeed for the serif font as well, whose sheet was not loaded: the glyph's place
        // on the sheet comes from the font's data and not from the image.
        EXPECT_TRUE(cache.GetGlyphTextureInfo(font, glyph, info));
        font->Release();
    }
    EXPECT_EQ(server.RemoveFace(u"dejavu sans"), 1u);
    // The server goes first because its fonts refer to the cache. The cache is a local while the
    // server belongs to the fixture and outlives it, so leaving this to the fixture would be too
    // late.
    server.Shutdown();
    cache.Shutdown();
}

} // namespace
