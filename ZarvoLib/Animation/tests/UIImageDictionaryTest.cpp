/*
 * Checks the table that turns picture names into texture-sheet paths: what it holds per platform,
 * how a name leads to a loaded cell, and how an animation layer picks its path. The table and the
 * sheets are static, so each test first makes a DataRoot, which sets the platform to iOS, and then
 * loads the names. The root's destructor empties both again, so no test sees another's entries.
 */
#include <gtest/gtest.h>

#include "AnimationTestSupport.h"

namespace {

using Microsoft::Xna::Framework::HardwareInterface;
using ZarvoLib::TextureSheetManager;
using ZarvoLib::UIImageDictionary;

// The 83 and 74 names of the game's table, and the terms display's arrow and marker after them.
TEST(UIImageDictionary, ThePhoneHasEightyFiveNamesOtherPlatformsSeventySix)
{
    AnimationTest::DataRoot root;
    UIImageDictionary::LoadContent();
    EXPECT_EQ(UIImageDictionary::maImagePaths.size(), 85u);
    EXPECT_EQ(UIImageDictionary::maImagePaths.at(u"vy_sign_in_arrow"), u"UI/ios_style/SIGN_IN_ARROW");
    EXPECT_EQ(UIImageDictionary::maImagePaths.at(u"TRAFFIC_LIGHT_BULBS_AMBER"),
              u"UI/ios_style/TRAFFIC_LIGHT_BULBS_AMBER");
    EXPECT_EQ(UIImageDictionary::maImagePaths.at(u"HUDPAUSE"), u"UI/ios_style/hud/PAUSE");
    // A name need not resemble its path, and two names may share one: STARS_BUTTON also gives
    // STAR.
    EXPECT_EQ(UIImageDictionary::maImagePaths.at(u"TELLAFRIEND"), u"UI/ios_style/STAR");
    EXPECT_EQ(UIImageDictionary::maImagePaths.at(u"new_name_end"), u"UI/ios_style/NEW_NAME_ENDpng");
    EXPECT_EQ(UIImageDictionary::maImagePaths.at(u"intersection_sign0"), u"UI/ios_style/WINDRUSH&1st");
    const auto before = UIImageDictionary::maImagePaths;
    UIImageDictionary::LoadContent();
    EXPECT_EQ(UIImageDictionary::maImagePaths, before);

    // Emptied first, so the count below covers only what the load for the other platform enters.
    UIImageDictionary::maImagePaths.clear();
    HardwareInterface::GetPlatform = [] { return vystl::string("X360"); };
    UIImageDictionary::LoadContent();
    EXPECT_EQ(UIImageDictionary::maImagePaths.size(), 76u);
    EXPECT_EQ(UIImageDictionary::maImagePaths.count(u"HUDPAUSE"), 0u);
    EXPECT_EQ(UIImageDictionary::GetTexture(u"HUDPAUSE"), nullptr);
}

TEST(UIImageDictionary, ANameGivesTheCellOfItsPathInTheTextureSheets)
{
    AnimationTest::DataRoot root;
    UIImageDictionary::LoadContent();
    // The sheet dictionary owns the cell once it is added, so the test must not delete it.
    auto* vignette = new ZarvoLib::CGtTexture();
    TextureSheetManager::AddTexture(u"UI/ios_style/VIGNETTE", vignette);
    auto* pause = new ZarvoLib::CGtTexture();
    // Lower case and backslashes on purpose: the table's UI/ios_style/hud/PAUSE must still find
    // this cell.
    TextureSheetManager::AddTexture(u"ui\\ios_style\\hud\\pause", pause);
    EXPECT_EQ(UIImageDictionary::GetTexture(u"ios_vignette"), vignette);
    EXPECT_EQ(UIImageDictionary::GetTexture(u"HUDPAUSE"), pause);
    // Names are compared case-sensitively.
    EXPECT_EQ(UIImageDictionary::GetTexture(u"IOS_VIGNETTE"), nullptr);
    EXPECT_EQ(TextureSheetManager::mDictionary.count(u"ios_vignette"), 0u)
        << "no look-up for an unknown name";
    // A known name whose image no sheet holds.
    EXPECT_EQ(UIImageDictionary::GetTexture(u"POST"), nullptr);
}

TEST(UIImageDictionary, ALayerNamesItsPictureBySourceByUIImageKeyOrByName)
{
    AnimationTest::DataRoot root;
    UIImageDictionary::LoadContent();
    struct Case {
        const char16_t* name;
        const char16_t* source;
        const char16_t* path;
    };
    // A source wins over the name and comes back unchanged. Without one, the text after the
    // opening brace is the key: {STARS_BUTTON}2 drops the 2, and a missing closing brace does no
    // harm. An unknown key gives an empty path, while a name without braces is itself the path.
    const Case cases[] = {
        {u"{ios_vignette}", u"UI\\ios_style\\PANEL", u"UI\\ios_style\\PANEL"},
        {u"{ios_vignette}", u"", u"UI/ios_style/VIGNETTE"},
        {u"{STARS_BUTTON}2", u"", u"UI/ios_style/STAR"},
        {u"{no_such_image}", u"", u""},
        {u"{ios_vignette", u"", u"UI/ios_style/VIGNETTE"},
        {u"UI\\ios_style\\TITLE", u"", u"UI\\ios_style\\TITLE"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZarvoLib::AnimationLayer::FindImagePath(c.name, c.source), vystl::wstring(c.path))
            << std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name));
}

} // namespace
