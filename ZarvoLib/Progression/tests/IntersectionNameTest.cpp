// Display names of intersections and complete names of levels, built from the current language.

#include <gtest/gtest.h>

#include <set>

#include "CatalogueFixture.h"
#include "LanguageTexts.h"
#include "Z4Language/LanguageManager.h"
#include "ZarvoLibLevel/LevelMakers.h"

namespace {

using ZarvoLib::Intersection;
using ZarvoLib::LanguageManager;
using ZarvoLib::Level;
using ZarvoLib::Levels;
namespace StringId = ZarvoLib::StringId;

class IntersectionNameTest : public CatalogueTest {
protected:
    LanguageTexts mTexts;
};

TEST_F(IntersectionNameTest, ALevelsCompleteNameIsItsIntersectionsNameAndItsModesWord)
{
    // A format that shows where each argument goes.
    LanguageTexts::Set(StringId::EVENTSELECT_EVENTNAME, u"<{1}|{0}>");
    const struct {
        const char16_t* level;
        const char16_t* completeName;
    } cases[] = {
        {u"arcade1", u"<1|WINDRUSH>ST ZERU REZI"},
        {u"endless5", u"<2|SKYWING>ND ZIDI ZUDI"},
        {u"classic18", u"<3|BLUECLAW>RD VOVA RA"},
        {u"arcade10", u"<1|ROSWELL>ST ZERU REZI"},
    };
    for (const auto& c : cases) {
        const Level* level = Levels::maAllLevels.at(c.level);
        EXPECT_EQ(Narrow(Levels::GetGetCompleteLevelName(level)), Narrow(c.completeName));
        EXPECT_EQ(Levels::GetCompleteLevelNameFromLevel(level), Levels::GetGetCompleteLevelName(level));
    }
}

TEST_F(IntersectionNameTest, AnIntersectionsNameIsBuiltOnceAndKept)
{
    LanguageTexts::Set(StringId::EVENTSELECT_EVENTNAME, u"{0} & {1}");
    Intersection& intersection = Levels::maIntersections[4];
    EXPECT_EQ(intersection.GetIntersectionName(), u"SKYWING & 2ND");
    EXPECT_EQ(intersection.maOrdinalSuffixes[0], u"ST");
    EXPECT_EQ(intersection.maOrdinalSuffixes[1], u"ND");
    EXPECT_EQ(intersection.maOrdinalSuffixes[2], u"RD");
    // A change of language does not rebuild it.
    LanguageTexts::Set(StringId::EVENTSELECT_EVENTNAME, u"{1} {0}");
    EXPECT_EQ(intersection.GetIntersectionName(), u"SKYWING & 2ND");
    EXPECT_EQ(Levels::maIntersections[5].GetIntersectionName(), u"3 SKYWINGRD");
}

TEST_F(IntersectionNameTest, NamesOutsideTheCatalogueRulesFallBack)
{
    LanguageTexts::Set(StringId::EVENTSELECT_EVENTNAME, u"{0} & {1}");
    // A number outside 1 to 3 takes no suffix.
    Intersection unnumbered(u"NOWHERE", 0, 4, {});
    EXPECT_EQ(unnumbered.GetIntersectionName(), u"NOWHERE & 4");
    Intersection zero(u"NOWHERE", 0, 0, {});
    EXPECT_EQ(zero.GetIntersectionName(), u"NOWHERE & 0");

    class Unlisted : public Level {
    public:
        int getGameModeLevelID() const override { return 1; }
        int getGameModeTypeID() const override { return 400; }
    } unlisted;
    unlisted.mName = u"arcade99";
    // No intersection lists it: intersection 0's name; an unknown type id adds no word.
    EXPECT_EQ(Levels::GetGetCompleteLevelName(&unlisted), u"WINDRUSH & 1ST");
    EXPECT_EQ(Levels::GetGetCompleteLevelName(nullptr), u"");
    // Without intersections there is no name to take.
    Levels::maIntersections.clear();
    EXPECT_EQ(Levels::GetGetCompleteLevelName(Levels::maAllLevels.at(u"arcade1")), u" ZERU REZI");
}

TEST(IntersectionNames, TheDataBuildersTextsGiveEachLevelItsDisplayNameInEveryLanguage)
{
    LanguageTexts texts;
    for (size_t language = 0; language < DataBuilder::LangFileCodes().size(); ++language) {
        SCOPED_TRACE(language);
        // Names are kept once built: a fresh catalogue for each language.
        Levels::Clear();
        ZarvoLib::LevelMakers::GiveCatalogue();
        Levels::Setup();
        LanguageTexts::UseDefaultLanguage(language);
        std::set<vystl::wstring> names;
        for (const auto& [name, level] : Levels::maAllLevels) {
            const vystl::wstring completeName = Levels::GetGetCompleteLevelName(level);
            EXPECT_EQ(Narrow(completeName), Narrow(level->getDisplayName()));
            names.insert(completeName);
        }
        EXPECT_EQ(names.size(), 54u);
    }
    Levels::Clear();
}

} // namespace
