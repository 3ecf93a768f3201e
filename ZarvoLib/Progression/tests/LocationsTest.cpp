// The six locations and 18 intersections, finding a level's intersection, and the toll booths.

#include <gtest/gtest.h>

#include "CatalogueFixture.h"
#include "Z4Language/StringUtils.h"

namespace {

using ZarvoLib::Intersection;
using ZarvoLib::Levels;
using ZarvoLib::Location;

TEST_F(CatalogueTest, LocationsHoldTheirStarsSoundsAndLevels)
{
    // The stars required rise by 15 per location, so row k needs 15 * k. The further voice-overs
    // are inclusive ranges of three sounds, except for ROSWELL, whose 256 to 259 holds four.
    const struct {
        const char16_t* name;
        int starsRequired;
        int firstVoiceOver;
        int furtherFirst;
        int furtherLast;
        int ambience;
    } rows[] = {
        {u"WINDRUSH", 0, 241, 247, 249, 175},  {u"SKYWING", 15, 242, 250, 252, 176},
        {u"SEACREST", 30, 243, 253, 255, 177}, {u"ROSWELL", 45, 244, 256, 259, 178},
        {u"ROCKHAM", 60, 245, 260, 262, 179},  {u"BLUECLAW", 75, 246, 263, 265, 180},
    };
    ASSERT_EQ(Levels::maLocations.size(), 6u);
    for (size_t k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        const Location& location = Levels::maLocations[k];
        EXPECT_EQ(location.mName, rows[k].name);
        EXPECT_EQ(location.miStarsRequired, rows[k].starsRequired);
        // First and last are equal: the first selection has a range of exactly one sound.
        EXPECT_EQ(location.mFirstSelectedVoiceOver.getFirst(), rows[k].firstVoiceOver);
        EXPECT_EQ(location.mFirstSelectedVoiceOver.getLast(), rows[k].firstVoiceOver);
        EXPECT_EQ(location.mSelectedVoiceOvers.getFirst(), rows[k].furtherFirst);
        EXPECT_EQ(location.mSelectedVoiceOvers.getLast(), rows[k].furtherLast);
        EXPECT_EQ(location.meAmbience, rows[k].ambience);
        // Its nine levels are its three intersections' lists, joined in order.
        vystl::vector<vystl::wstring> joined;
        // Location k owns the intersections 3k to 3k + 2, so location 2 joins the lists of 6, 7
        // and 8. The comparison is by order as well as content, so reordering an intersection's
        // names without its location's breaks it.
        for (size_t n = 0; n < 3; ++n) {
            const vystl::vector<vystl::wstring>& names = Levels::maIntersections[3 * k + n].maLevelNames;
            joined.insert(joined.end(), names.begin(), names.end());
        }
        EXPECT_EQ(location.maLevelNames, joined);
    }
}

TEST_F(CatalogueTest, IntersectionThreeKIsNumberOneOfLocationK)
{
    ASSERT_EQ(Levels::maIntersections.size(), 18u);
    for (int index = 0; index < 18; ++index) {
        SCOPED_TRACE(index);
        const Intersection& intersection = Levels::maIntersections[static_cast<size_t>(index)];
        // Integer division and remainder undo the 3k layout: index 9 gives location 3 and number
        // 1, which is the first intersection of ROSWELL. The intersection number starts at 1,
        // while both indices start at 0.
        const int location = index / 3;
        const int number = index % 3 + 1;
        EXPECT_EQ(intersection.miLocationIndex, location);
        EXPECT_EQ(intersection.miIntersectionNumber, number);
        EXPECT_EQ(intersection.mName, Levels::maLocations[static_cast<size_t>(location)].mName);
        // An intersection's mName repeats its location's name; the separate name field stays
        // empty.
        EXPECT_TRUE(intersection.mIntersectionName.empty());
        // Level numbers start at 1 and run on across the locations, so index 9 holds endless10,
        // arcade10 and classic10, in that order of modes.
        const vystl::wstring digits = System::StringUtils::wToString(index + 1);
        const vystl::vector<vystl::wstring> expected = {u"endless" + digits, u"arcade" + digits,
                                                        u"classic" + digits};
        EXPECT_EQ(intersection.maLevelNames, expected);
    }
    EXPECT_EQ(Levels::maIntersections[9].mName, u"ROSWELL");
}

TEST_F(CatalogueTest, EveryLevelIsInExactlyOneIntersection)
{
    for (const auto& entry : Levels::maAllLevels) {
        // Counts every match instead of stopping at the first, so a name listed twice fails,
        // whether in two intersections or in the same one.
        int holders = 0;
        for (const Intersection& intersection : Levels::maIntersections) {
            for (const vystl::wstring& name : intersection.maLevelNames)
                holders += name == entry.first ? 1 : 0;
        }
        EXPECT_EQ(holders, 1) << Narrow(entry.first);
    }
    // Level n of any mode lies at index n - 1: arcade10 at 9, classic18 at 17. The match is exact
    // in case, and a miss gives -1 because 0 is a valid index.
    const struct {
        const char16_t* level;
        int index;
    } cases[] = {
        {u"arcade10", 9},  {u"endless10", 9}, {u"classic18", 17}, {u"arcade1", 0},
        {u"tutorial", -1}, {u"Arcade10", -1}, {u"", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Levels::FindIntersectionIndex(c.level), c.index) << Narrow(c.level);
}

TEST_F(CatalogueTest, AnIntersectionsIndexIsItsPositionInTheCatalogue)
{
    for (size_t index = 0; index < Levels::maIntersections.size(); ++index)
        EXPECT_EQ(Levels::IndexOfIntersection(&Levels::maIntersections[index]), static_cast<int>(index));
    // A copy with the same names is not one of the catalogue's intersections.
    const Intersection copy = Levels::maIntersections[4];
    EXPECT_EQ(Levels::IndexOfIntersection(&copy), -1);
    // Null gives the same -1 as an intersection from elsewhere, so a caller can handle both with
    // one check.
    EXPECT_EQ(Levels::IndexOfIntersection(nullptr), -1);
}

TEST_F(CatalogueTest, TheFirstBlockingLocationNeedsMoreStarsThanWon)
{
    // Having exactly the required stars is enough to pass: 14 is still blocked at location 1,
    // which needs 15, while 15 moves the block on to location 2. Location 0 needs none and so
    // never appears here. From 75 stars on nothing blocks and the result is -1; 270 is one star
    // for each award in the catalogue.
    const struct {
        int stars;
        int location;
    } cases[] = {
        {0, 1}, {14, 1}, {15, 2}, {29, 2}, {30, 3}, {59, 4}, {74, 5}, {75, -1}, {270, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Levels::GetFirstBlockingLocation(c.stars), c.location) << c.stars;
}

} // namespace
