// The game's text tags, called as the text object calls them: colour and size tags change the
// text's state, picture tags measure their image at the line height.
#include <gtest/gtest.h>

#include <string>

#include "Z4Gt2d/CGt2dObjectText.h"
#include "Z4Gt2d/CGtTexture.h"
#include "ZarvoLibAnimation/UIImageDictionary.h"
#include "ZarvoLibHUD/HighScoreTableBase.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibWorld/PlayerColourList.h"

namespace {

namespace Xna = Microsoft::Xna::Framework;
using Xna::Graphics::Color;
using ZarvoLib::View;

// Unlike red, white, black and transparent, so a tag that wrongly changes the colour shows up.
const Color K_START(10, 20, 30, 255);

// Calls the tag callback directly on a hand-made text state, with pictures whose sizes are known,
// so that the expected sizes can be worked out by hand.
class TagCallbackTest : public testing::Test {
protected:
    void SetUp() override
    {
        mState.mfTextHeight = 20.0f;
        // Both colours are needed: colour tags write the current one, and the end tag copies the
        // original one back.
        mState.mFontColor = mState.mOriginalFontColor = K_START;
        // Pictures of known sizes: image rows 7, 129 and 275, and the "A" glyph.
        Cell(ZarvoLib::ImageDictionary::maImageData[7].mPath, 40, 20);
        Cell(ZarvoLib::ImageDictionary::maImageData[129].mPath, 10, 10);
        Cell(ZarvoLib::ImageDictionary::maImageData[275].mPath, 30, 10);
        Cell(ZarvoLib::ImageDictionary::maImageData[0].mPath, 8, 16);
        // A button glyph is found in two steps, from its name to a path and from the path to a
        // texture, so both have to be filled in.
        ZarvoLib::UIImageDictionary::maImagePaths[u"A"] = u"UI/TagTestGlyph";
        Cell(u"UI/TagTestGlyph", 16, 16);
    }
    void TearDown() override
    {
        // The textures and the glyph paths live in statics and would otherwise reach the next
        // test.
        ZarvoLib::TextureSheetManager::Release();
        ZarvoLib::UIImageDictionary::maImagePaths.clear();
    }
    // Registers a picture under a path. It has no sheet behind it, because measuring reads only
    // the size.
    static void Cell(const vystl::wstring& path, int width, int height)
    {
        ZarvoLib::TextureSheetManager::AddTexture(
            path,
            new ZarvoLib::CGtTexture(nullptr, Xna::Graphics::Rectangle(0, 0, width, height),
                                     Xna::Vector2(static_cast<float>(width), static_cast<float>(height))));
    }
    // The measuring call; the size it gives.
    Xna::Vector2 Measure(const std::u16string& tag)
    {
        // Starts at -1, which no measured picture gives, so "not touched" can be told from "no
        // room", which is 0.
        Xna::Vector2 position, size(-1.0f, -1.0f);
        View::TagCallback(vystl::wstring(tag.data(), tag.size()), false, &mState, position, size, 0.0f, 1.0f,
                          false, Xna::Vector2(), Color(), false, Xna::Vector2(), Color());
        return size;
    }

    ZarvoLib::CGt2dObjectText::State mState;
};

TEST_F(TagCallbackTest, ColourTagsSetTheFontColourAndLeaveTheSizeAlone)
{
    struct Case {
        const char16_t* tag;
        Color colour;
    };
    const Case cases[] = {
        {u"<colour orange>", ZarvoLib::HighScoreTableBase::K_HIGHLIGHT_COLOUR},
        {u"<colour dark orange>", ZarvoLib::HighScoreTableBase::K_HIGHLIGHT_COLOUR_DARK},
        {u"<colour grey>", ZarvoLib::HighScoreTableBase::K_ROW_COLOUR},
        {u"<colour dark grey>", ZarvoLib::HighScoreTableBase::K_ROW_COLOUR_DARK},
        {u"<colour red>", Color::getRed()},
        {u"<colour white>", Color::getWhite()},
        {u"<colour black>", Color::getBlack()},
        {u"<pad trans>", Color(0, 0, 0, 0)},
        {u"< colour red >", Color::getRed()},
        // Every white-space character is trimmed, not only the ASCII ones: a no-break space and
        // an ideographic space.
        {u"<\u00a0colour red>", Color::getRed()},
        {u"<\u3000colour white\u3000>", Color::getWhite()},
        // Only the ends are trimmed; colour names are case-sensitive.
        {u"<colour   orange>", K_START},
        {u"<Colour orange>", K_START},
        {u"<nothing known>", K_START},
    };
    for (const Case& c : cases) {
        // Names the tag when a check fails. Each character is cut down to a char, so the two
        // special spaces are unreadable in that message.
        SCOPED_TRACE(std::string(c.tag, c.tag + std::char_traits<char16_t>::length(c.tag)));
        // Put back for each case; otherwise an unknown tag would be compared with the colour left
        // by the case before it.
        mState.mFontColor = K_START;
        const Xna::Vector2 size = Measure(c.tag);
        EXPECT_EQ(mState.mFontColor, c.colour);
        EXPECT_EQ(size.X, -1.0f) << "size untouched";
        EXPECT_EQ(size.Y, -1.0f);
        EXPECT_EQ(mState.mfTextHeight, 20.0f);
    }
}

// Colours do not stack: one end tag after two colour tags goes straight back to the text's own
// colour, not to red. The end tag is also recognised in capitals, unlike the colour names.
TEST_F(TagCallbackTest, EndTagRestoresTheTextsOwnColourAfterNestedColours)
{
    Measure(u"<colour red>");
    Measure(u"<colour orange>");
    Measure(u"</COLOUR>");
    EXPECT_EQ(mState.mFontColor, K_START);
}

// Each tag works on the height the one before it left: 20 to 18 to 16, then up to 18.
TEST_F(TagCallbackTest, SizeTagsStepTheLineHeightByTwoUnclamped)
{
    Measure(u"<smaller>");
    Measure(u"<smaller>");
    EXPECT_EQ(mState.mfTextHeight, 16.0f);
    Measure(u"<larger>");
    EXPECT_EQ(mState.mfTextHeight, 18.0f);
}

TEST_F(TagCallbackTest, PictureTagsMeasureTheirImageAtTheLineHeight)
{
    struct Case {
        const char16_t* tag;
        Xna::Vector2 size;
    };
    const Case cases[] = {
        {u"<Image 7>", Xna::Vector2(40.0f, 20.0f)}, // 40 x 20 at line 20
        {u"<escape>", Xna::Vector2(20.0f, 20.0f)}, // row 129, 10 x 10
        {u"<Image >", Xna::Vector2(10.0f, 20.0f)}, // no digits: row 0, 8 x 16
        {u"<player colour blue>", Xna::Vector2(60.0f, 20.0f)},
        {u"<player colour small blue>", Xna::Vector2(60.0f * 0.66f, 20.0f * 0.66f)},
        {u"<Button A>", Xna::Vector2(30.0f, 30.0f)}, // glyphs at least 30 x 30
        {u"<button b>", Xna::Vector2(30.0f, 30.0f)},
        {u"<LEFT STICK>", Xna::Vector2(30.0f, 30.0f)},
        {u"<Right Stick>", Xna::Vector2(30.0f, 30.0f)},
        {u"<Image 333>", Xna::Vector2(0.0f, 0.0f)}, // no loaded picture: no room
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag, c.tag + std::char_traits<char16_t>::length(c.tag)));
        const Xna::Vector2 size = Measure(c.tag);
        EXPECT_FLOAT_EQ(size.X, c.size.X);
        EXPECT_FLOAT_EQ(size.Y, c.size.Y);
        // Picture tags leave the font colour alone, just as colour tags leave the size alone.
        EXPECT_EQ(mState.mFontColor, K_START);
    }
    mState.mfTextHeight = 40.0f;
    const Xna::Vector2 large = Measure(u"<Button A>");
    EXPECT_EQ(large.X, 40.0f) << "above 30 the glyph follows the line";
    EXPECT_EQ(large.Y, 40.0f);
}

} // namespace
