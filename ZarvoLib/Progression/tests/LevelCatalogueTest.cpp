// The catalogue as Setup builds it: all 54 levels against a table taken from the level
// descriptions (names, ids, intersection, and the five star awards of each level).

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "CatalogueFixture.h"
#include "Z4Language/StringUtils.h"

namespace {

using ZarvoLib::Level;
using ZarvoLib::Levels;
using ZarvoLib::StarAwardParam;

// One expected star award. The text is resolved to a string id before comparing, and the
// parameters are compared as the text that Describe makes of the real ones. The last award of
// arcade1, for example, expects a number parameter 1 followed by a text parameter car_sports.
struct GoldenAward {
    // Compared with meType cast to int. The literal number means that renumbering the award types
    // makes these rows fail, even where the levels still use the same enumerators.
    int type;
    // The string-id name of the award's text.
    const char16_t* text;
    // Numbers in decimal, names in double quotes, separated by ", ".
    const char16_t* params;
};

// One expected level. The position of a row counts as well as its contents: the table test takes
// the row number modulo 18 as the level's place in the list of its mode, so rows must stay in
// blocks of 18 sorted by level number.
struct GoldenLevel {
    // Serves both as the key looked up in maAllLevels and as the value getName has to return.
    const char16_t* name;
    // The ordinal in this text goes with intersectionNumber, as 3RD does with 3 in the row of
    // arcade12, so the two have to be edited together.
    const char16_t* displayName;
    // The mode's type id plus the level number: 312 is 300 for arcade plus 12. Endless builds on
    // 200 and classic on 100.
    int completeId;
    // Runs 1, 2, 3 and starts again at the next location, so level 8 of a mode has 2.
    int intersectionNumber;
    // Position in maIntersections, which is the level number minus one. The three modes share the
    // intersections: arcade5, endless5 and classic5 all expect 4.
    int intersectionIndex;
    // In award order; the position here is also the miIndex expected of the award.
    GoldenAward awards[5];
};

// Registration order: arcade 1 to 18, endless 1 to 18, classic 1 to 18.
// clang-format off
const GoldenLevel kGoldenLevels[] = {
    {u"arcade1", u"WINDRUSH & 1ST ZERU REZI", 301, 1, 0,
     {{1, u"FIRST_FEATURE_TRIGGERED", u"1"},
      {1, u"SECOND_FEATURE_TRIGGERED", u"2"},
      {2, u"ZERU_REZI_01_BONUS_STAR_01", u"20"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"50000000"},
      {4, u"ZERU_REZI_01_BONUS_STAR_02", u"1, \"car_sports\""}}},
    {u"arcade2", u"WINDRUSH & 2ND ZERU REZI", 302, 2, 1,
     {{1, u"FIRST_FEATURE_TRIGGERED", u"1"},
      {1, u"SECOND_FEATURE_TRIGGERED", u"2"},
      {2, u"ZERU_REZI_02_BONUS_STAR_01", u"20"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"50000000"},
      {4, u"ZERU_REZI_02_BONUS_STAR_02", u"1, \"car_classic\""}}},
    {u"arcade3", u"WINDRUSH & 3RD ZERU REZI", 303, 3, 2,
     {{1, u"FIRST_FEATURE_TRIGGERED", u"1"},
      {1, u"SECOND_FEATURE_TRIGGERED", u"2"},
      {2, u"ZERU_REZI_03_BONUS_STAR_01", u"20"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"50000000"},
      {24, u"ZERU_REZI_03_BONUS_STAR_02", u""}}},
    {u"arcade4", u"SKYWING & 1ST ZERU REZI", 304, 1, 3,
     {{1, u"FIRST_FEATURE_TRIGGERED", u"1"},
      {1, u"SECOND_FEATURE_TRIGGERED", u"2"},
      {2, u"ZERU_REZI_04_BONUS_STAR_01", u"20"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"50000000"},
      {17, u"ZERU_REZI_04_BONUS_STAR_02", u"1"}}},
    {u"arcade5", u"SKYWING & 2ND ZERU REZI", 305, 2, 4,
     {{1, u"FIRST_FEATURE_TRIGGERED", u"1"},
      {1, u"SECOND_FEATURE_TRIGGERED", u"2"},
      {2, u"ZERU_REZI_05_BONUS_STAR_01", u"20"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"50000000"},
      {18, u"ZERU_REZI_05_BONUS_STAR_02", u"1"}}},
    {u"arcade6", u"SKYWING & 3RD ZERU REZI", 306, 3, 5,
     {{1, u"FIRST_FEATURE_TRIGGERED", u"1"},
      {1, u"SECOND_FEATURE_TRIGGERED", u"2"},
      {2, u"ZERU_REZI_06_BONUS_STAR_01", u"20"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"50000000"},
      {16, u"ZERU_REZI_06_BONUS_STAR_02", u"1"}}},
    {u"arcade7", u"SEACREST & 1ST ZERU REZI", 307, 1, 6,
     {{1, u"FIRST_FEATURE_TRIGGERED", u"1"},
      {1, u"SECOND_FEATURE_TRIGGERED", u"2"},
      {2, u"ZERU_REZI_07_BONUS_STAR_01", u"20"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"50000000"},
      {2, u"ZERU_REZI_07_BONUS_STAR_02", u"60"}}},
    {u"arcade8", u"SEACREST & 2ND ZERU REZI", 308, 2, 7,
     {{1, u"FIRST_FEATURE_TRIGGERED", u"1"},
      {1, u"SECOND_FEATURE_TRIGGERED", u"2"},
      {2, u"ZERU_REZI_08_BONUS_STAR_01", u"20"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"50000000"},
      {2, u"ZERU_REZI_08_BONUS_STAR_02", u"80"}}},
    {u"arcade9", u"SEACREST & 3RD ZERU REZI", 309, 3, 8,
     {{1, u"FIRST_FEATURE_TRIGGERED", u"1"},
      {1, u"SECOND_FEATURE_TRIGGERED", u"2"},
      {2, u"ZERU_REZI_09_BONUS_STAR_01", u"20"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"50000000"},
      {2, u"ZERU_REZI_09_BONUS_STAR_02", u"100"}}},
    {u"arcade10", u"ROSWELL & 1ST ZERU REZI", 310, 1, 9,
     {{1, u"FIRST_FEATURE_TRIGGERED", u"1"},
      {1, u"SECOND_FEATURE_TRIGGERED", u"2"},
      {2, u"ZERU_REZI_10_BONUS_STAR_01", u"20"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"50000000"},
      {4, u"ZERU_REZI_10_BONUS_STAR_02", u"1, \"car_classic\""}}},
    {u"arcade11", u"ROSWELL & 2ND ZERU REZI", 311, 2, 10,
     {{1, u"FIRST_FEATURE_TRIGGERED", u"1"},
      {1, u"SECOND_FEATURE_TRIGGERED", u"2"},
      {2, u"ZERU_REZI_11_BONUS_STAR_01", u"20"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"50000000"},
      {26, u"ZERU_REZI_11_BONUS_STAR_02", u""}}},
    {u"arcade12", u"ROSWELL & 3RD ZERU REZI", 312, 3, 11,
     {{1, u"FIRST_FEATURE_TRIGGERED", u"1"},
      {1, u"SECOND_FEATURE_TRIGGERED", u"2"},
      {2, u"ZERU_REZI_12_BONUS_STAR_01", u"20"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"50000000"},
      {9, u"ZERU_REZI_12_BONUS_STAR_02", u"3, \"building_airplane_02\", \"building_helicopter_02\""}}},
    {u"arcade13", u"ROCKHAM & 1ST ZERU REZI", 313, 1, 12,
     {{1, u"FIRST_FEATURE_TRIGGERED", u"1"},
      {1, u"SECOND_FEATURE_TRIGGERED", u"2"},
      {2, u"ZERU_REZI_13_BONUS_STAR_01", u"20"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"50000000"},
      {4, u"ZERU_REZI_13_BONUS_STAR_02", u"3, \"car_sports\""}}},
    {u"arcade14", u"ROCKHAM & 2ND ZERU REZI", 314, 2, 13,
     {{1, u"FIRST_FEATURE_TRIGGERED", u"1"},
      {1, u"SECOND_FEATURE_TRIGGERED", u"2"},
      {2, u"ZERU_REZI_14_BONUS_STAR_01", u"20"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"50000000"},
      {22, u"ZERU_REZI_14_BONUS_STAR_02", u"1"}}},
    {u"arcade15", u"ROCKHAM & 3RD ZERU REZI", 315, 3, 14,
     {{1, u"FIRST_FEATURE_TRIGGERED", u"1"},
      {1, u"SECOND_FEATURE_TRIGGERED", u"2"},
      {2, u"ZERU_REZI_15_BONUS_STAR_01", u"20"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"50000000"},
      {7, u"ZERU_REZI_15_BONUS_STAR_02", u"1, \"building_university_03\""}}},
    {u"arcade16", u"BLUECLAW & 1ST ZERU REZI", 316, 1, 15,
     {{1, u"FIRST_FEATURE_TRIGGERED", u"1"},
      {1, u"SECOND_FEATURE_TRIGGERED", u"2"},
      {2, u"ZERU_REZI_16_BONUS_STAR_01", u"20"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"50000000"},
      {9, u"ZERU_REZI_16_BONUS_STAR_02", u"3, \"building_boat01\", \"building_boat02\""}}},
    {u"arcade17", u"BLUECLAW & 2ND ZERU REZI", 317, 2, 16,
     {{1, u"FIRST_FEATURE_TRIGGERED", u"1"},
      {1, u"SECOND_FEATURE_TRIGGERED", u"2"},
      {2, u"ZERU_REZI_17_BONUS_STAR_01", u"20"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"50000000"},
      {6, u"ZERU_REZI_17_BONUS_STAR_02", u"4, \"car_sports\", \"car_classic\""}}},
    {u"arcade18", u"BLUECLAW & 3RD ZERU REZI", 318, 3, 17,
     {{1, u"FIRST_FEATURE_TRIGGERED", u"1"},
      {1, u"SECOND_FEATURE_TRIGGERED", u"2"},
      {2, u"ZERU_REZI_18_BONUS_STAR_01", u"20"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"50000000"},
      {14, u"ZERU_REZI_18_BONUS_STAR_02", u"10"}}},
    {u"endless1", u"WINDRUSH & 1ST ZIDI ZUDI", 201, 1, 0,
     {{0, u"STAR_THRESHOLD_DESCRIPTION", u"20000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"35000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"50000000"},
      {4, u"ZIDI_ZUDI_01_BONUS_STAR_01", u"1, \"truck_pizza\""},
      {10, u"ZIDI_ZUDI_01_BONUS_STAR_02", u"5"}}},
    {u"endless2", u"WINDRUSH & 2ND ZIDI ZUDI", 202, 2, 1,
     {{0, u"STAR_THRESHOLD_DESCRIPTION", u"20000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"35000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"50000000"},
      {4, u"ZIDI_ZUDI_02_BONUS_STAR_01", u"2, \"truck_pizza\""},
      {4, u"ZIDI_ZUDI_02_BONUS_STAR_02", u"3, \"car_sports\""}}},
    {u"endless3", u"WINDRUSH & 3RD ZIDI ZUDI", 203, 3, 2,
     {{0, u"STAR_THRESHOLD_DESCRIPTION", u"20000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"35000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"50000000"},
      {4, u"ZIDI_ZUDI_03_BONUS_STAR_01", u"1, \"car_classic\""},
      {7, u"ZIDI_ZUDI_03_BONUS_STAR_02", u"1, \"building_civic01\""}}},
    {u"endless4", u"SKYWING & 1ST ZIDI ZUDI", 204, 1, 3,
     {{0, u"STAR_THRESHOLD_DESCRIPTION", u"20000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"35000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"50000000"},
      {4, u"ZIDI_ZUDI_04_BONUS_STAR_01", u"3, \"car_sports\""},
      {15, u"ZIDI_ZUDI_04_BONUS_STAR_02", u"1"}}},
    {u"endless5", u"SKYWING & 2ND ZIDI ZUDI", 205, 2, 4,
     {{0, u"STAR_THRESHOLD_DESCRIPTION", u"20000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"35000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"50000000"},
      {9, u"ZIDI_ZUDI_05_BONUS_STAR_01", u"3, \"building_airplane\", \"building_helicopter\""},
      {15, u"ZIDI_ZUDI_05_BONUS_STAR_02", u"2"}}},
    {u"endless6", u"SKYWING & 3RD ZIDI ZUDI", 206, 3, 5,
     {{0, u"STAR_THRESHOLD_DESCRIPTION", u"20000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"35000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"50000000"},
      {7, u"ZIDI_ZUDI_06_BONUS_STAR_01", u"8, \"building_shed01\""},
      {15, u"ZIDI_ZUDI_06_BONUS_STAR_02", u"3"}}},
    {u"endless7", u"SEACREST & 1ST ZIDI ZUDI", 207, 1, 6,
     {{0, u"STAR_THRESHOLD_DESCRIPTION", u"20000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"35000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"50000000"},
      {9, u"ZIDI_ZUDI_07_BONUS_STAR_01", u"5, \"building_boat01\", \"building_boat02\""},
      {11, u"ZIDI_ZUDI_07_BONUS_STAR_02", u"15"}}},
    {u"endless8", u"SEACREST & 2ND ZIDI ZUDI", 208, 2, 7,
     {{0, u"STAR_THRESHOLD_DESCRIPTION", u"20000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"35000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"50000000"},
      {18, u"ZIDI_ZUDI_08_BONUS_STAR_01", u"5"},
      {7, u"ZIDI_ZUDI_08_BONUS_STAR_02", u"1, \"building_commercial04\""}}},
    {u"endless9", u"SEACREST & 3RD ZIDI ZUDI", 209, 3, 8,
     {{0, u"STAR_THRESHOLD_DESCRIPTION", u"20000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"35000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"50000000"},
      {13, u"ZIDI_ZUDI_09_BONUS_STAR_01", u"9"},
      {10, u"ZIDI_ZUDI_09_BONUS_STAR_02", u"10"}}},
    {u"endless10", u"ROSWELL & 1ST ZIDI ZUDI", 210, 1, 9,
     {{0, u"STAR_THRESHOLD_DESCRIPTION", u"20000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"35000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"50000000"},
      {11, u"ZIDI_ZUDI_10_BONUS_STAR_01", u"18"},
      {7, u"ZIDI_ZUDI_10_BONUS_STAR_02", u"4, \"building_trailer01\""}}},
    {u"endless11", u"ROSWELL & 2ND ZIDI ZUDI", 211, 2, 10,
     {{0, u"STAR_THRESHOLD_DESCRIPTION", u"20000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"35000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"50000000"},
      {7, u"ZIDI_ZUDI_11_BONUS_STAR_01", u"2, \"building_satellite_dish\""},
      {10, u"ZIDI_ZUDI_11_BONUS_STAR_02", u"15"}}},
    {u"endless12", u"ROSWELL & 3RD ZIDI ZUDI", 212, 3, 11,
     {{0, u"STAR_THRESHOLD_DESCRIPTION", u"20000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"35000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"50000000"},
      {9, u"ZIDI_ZUDI_12_BONUS_STAR_01", u"6, \"building_airplane_02\", \"building_helicopter_02\""},
      {6, u"ZIDI_ZUDI_12_BONUS_STAR_02", u"4, \"car_sports\", \"car_classic\""}}},
    {u"endless13", u"ROCKHAM & 1ST ZIDI ZUDI", 213, 1, 12,
     {{0, u"STAR_THRESHOLD_DESCRIPTION", u"20000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"35000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"50000000"},
      {11, u"ZIDI_ZUDI_13_BONUS_STAR_01", u"20"},
      {9, u"ZIDI_ZUDI_13_BONUS_STAR_02", u"10, \"building_shed01\", \"building_residential04\", \"building_commercial02\", \"building_residential01\", \"building_fraternity_house\", \"building_sorority_house\""}}},
    {u"endless14", u"ROCKHAM & 2ND ZIDI ZUDI", 214, 2, 13,
     {{0, u"STAR_THRESHOLD_DESCRIPTION", u"20000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"35000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"50000000"},
      {13, u"ZIDI_ZUDI_14_BONUS_STAR_01", u"15"},
      {6, u"ZIDI_ZUDI_14_BONUS_STAR_02", u"4, \"car_sports\", \"car_classic\""}}},
    {u"endless15", u"ROCKHAM & 3RD ZIDI ZUDI", 215, 3, 14,
     {{0, u"STAR_THRESHOLD_DESCRIPTION", u"20000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"35000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"50000000"},
      {18, u"ZIDI_ZUDI_15_BONUS_STAR_01", u"8"},
      {11, u"ZIDI_ZUDI_15_BONUS_STAR_02", u"22"}}},
    {u"endless16", u"BLUECLAW & 1ST ZIDI ZUDI", 216, 1, 15,
     {{0, u"STAR_THRESHOLD_DESCRIPTION", u"20000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"35000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"50000000"},
      {9, u"ZIDI_ZUDI_16_BONUS_STAR_01", u"10, \"building_commercial02\", \"building_commercial03\", \"building_commercial04\", \"building_residential01\", \"building_residential03\", \"building_residential04\", \"building_shed01\", \"building_boat01\", \"building_boat02\", \"building_boathouse\""},
      {23, u"ZIDI_ZUDI_16_BONUS_STAR_02", u"1, 1, 1"}}},
    {u"endless17", u"BLUECLAW & 2ND ZIDI ZUDI", 217, 2, 16,
     {{0, u"STAR_THRESHOLD_DESCRIPTION", u"20000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"35000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"50000000"},
      {11, u"ZIDI_ZUDI_17_BONUS_STAR_01", u"25"},
      {10, u"ZIDI_ZUDI_17_BONUS_STAR_02", u"20"}}},
    {u"endless18", u"BLUECLAW & 3RD ZIDI ZUDI", 218, 3, 17,
     {{0, u"STAR_THRESHOLD_DESCRIPTION", u"20000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"35000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"50000000"},
      {9, u"ZIDI_ZUDI_18_BONUS_STAR_01", u"5, \"building_shed01\", \"building_residential03\", \"building_bandstand\", \"building_commercial01\", \"building_residential04_motel\""},
      {12, u"ZIDI_ZUDI_18_BONUS_STAR_02", u"6"}}},
    {u"classic1", u"WINDRUSH & 1ST VOVA RA", 101, 1, 0,
     {{0, u"STAR_THRESHOLD_DESCRIPTION", u"10000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"30000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"80000000"},
      {7, u"VOVA_RA_01_BONUS_STAR_01", u"1, \"building_commercial01\""},
      {11, u"VOVA_RA_01_BONUS_STAR_02", u"5"}}},
    {u"classic2", u"WINDRUSH & 2ND VOVA RA", 102, 2, 1,
     {{0, u"STAR_THRESHOLD_DESCRIPTION", u"10000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"30000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"80000000"},
      {3, u"VOVA_RA_02_BONUS_STAR_01", u"3"},
      {12, u"VOVA_RA_02_BONUS_STAR_02", u"3"}}},
    {u"classic3", u"WINDRUSH & 3RD VOVA RA", 103, 3, 2,
     {{0, u"STAR_THRESHOLD_DESCRIPTION", u"10000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"30000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"80000000"},
      {3, u"VOVA_RA_03_BONUS_STAR_01", u"4"},
      {13, u"VOVA_RA_03_BONUS_STAR_02", u"7"}}},
    {u"classic4", u"SKYWING & 1ST VOVA RA", 104, 1, 3,
     {{0, u"STAR_THRESHOLD_DESCRIPTION", u"10000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"30000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"80000000"},
      {7, u"VOVA_RA_04_BONUS_STAR_01", u"2, \"building_airplane\""},
      {11, u"VOVA_RA_04_BONUS_STAR_02", u"7"}}},
    {u"classic5", u"SKYWING & 2ND VOVA RA", 105, 2, 4,
     {{0, u"STAR_THRESHOLD_DESCRIPTION", u"10000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"30000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"80000000"},
      {7, u"VOVA_RA_05_BONUS_STAR_01", u"1, \"Building_airtraffic_controltower\""},
      {13, u"VOVA_RA_05_BONUS_STAR_02", u"9"}}},
    {u"classic6", u"SKYWING & 3RD VOVA RA", 106, 3, 5,
     {{0, u"STAR_THRESHOLD_DESCRIPTION", u"10000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"30000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"80000000"},
      {7, u"VOVA_RA_06_BONUS_STAR_01", u"1, \"Building_airport_terminal\""},
      {12, u"VOVA_RA_06_BONUS_STAR_02", u"4"}}},
    {u"classic7", u"SEACREST & 1ST VOVA RA", 107, 1, 6,
     {{0, u"STAR_THRESHOLD_DESCRIPTION", u"10000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"30000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"80000000"},
      {4, u"VOVA_RA_07_BONUS_STAR_01", u"2, \"car_sports\""},
      {25, u"VOVA_RA_07_BONUS_STAR_02", u""}}},
    {u"classic8", u"SEACREST & 2ND VOVA RA", 108, 2, 7,
     {{0, u"STAR_THRESHOLD_DESCRIPTION", u"10000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"30000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"80000000"},
      {5, u"VOVA_RA_08_BONUS_STAR_01", u"1, \"car_classic\""},
      {18, u"VOVA_RA_08_BONUS_STAR_02", u"4"}}},
    {u"classic9", u"SEACREST & 3RD VOVA RA", 109, 3, 8,
     {{0, u"STAR_THRESHOLD_DESCRIPTION", u"10000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"30000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"80000000"},
      {8, u"VOVA_RA_09_BONUS_STAR_01", u"1, \"building_bowling_alley\""},
      {4, u"VOVA_RA_09_BONUS_STAR_02", u"3, \"car_sports\""}}},
    {u"classic10", u"ROSWELL & 1ST VOVA RA", 110, 1, 9,
     {{0, u"STAR_THRESHOLD_DESCRIPTION", u"10000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"30000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"80000000"},
      {8, u"VOVA_RA_10_BONUS_STAR_01", u"1, \"building_gas_station\""},
      {13, u"VOVA_RA_10_BONUS_STAR_02", u"8"}}},
    {u"classic11", u"ROSWELL & 2ND VOVA RA", 111, 2, 10,
     {{0, u"STAR_THRESHOLD_DESCRIPTION", u"10000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"30000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"80000000"},
      {22, u"VOVA_RA_11_BONUS_STAR_01", u"1"},
      {11, u"VOVA_RA_11_BONUS_STAR_02", u"7"}}},
    {u"classic12", u"ROSWELL & 3RD VOVA RA", 112, 3, 11,
     {{0, u"STAR_THRESHOLD_DESCRIPTION", u"10000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"30000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"80000000"},
      {7, u"VOVA_RA_12_BONUS_STAR_01", u"3, \"building_airplane_02\""},
      {20, u"VOVA_RA_12_BONUS_STAR_02", u"1"}}},
    {u"classic13", u"ROCKHAM & 1ST VOVA RA", 113, 1, 12,
     {{0, u"STAR_THRESHOLD_DESCRIPTION", u"10000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"30000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"80000000"},
      {4, u"VOVA_RA_13_BONUS_STAR_01", u"1, \"car_classic\""},
      {9, u"VOVA_RA_13_BONUS_STAR_02", u"2, \"building_fraternity_house\", \"building_sorority_house\""}}},
    {u"classic14", u"ROCKHAM & 2ND VOVA RA", 114, 2, 13,
     {{0, u"STAR_THRESHOLD_DESCRIPTION", u"10000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"30000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"80000000"},
      {4, u"VOVA_RA_14_BONUS_STAR_01", u"1, \"car_classic\""},
      {9, u"VOVA_RA_14_BONUS_STAR_02", u"10, \"building_shed01\", \"building_fraternity_house\", \"building_residential04\", \"building_commercial03\", \"building_observatory\", \"building_warehouse01\", \"building_uni_library\", \"building_commercial05\", \"building_university_02\""}}},
    {u"classic15", u"ROCKHAM & 3RD VOVA RA", 115, 3, 14,
     {{0, u"STAR_THRESHOLD_DESCRIPTION", u"10000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"30000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"80000000"},
      {4, u"VOVA_RA_15_BONUS_STAR_01", u"3, \"car_sports\""},
      {14, u"VOVA_RA_15_BONUS_STAR_02", u"10"}}},
    {u"classic16", u"BLUECLAW & 1ST VOVA RA", 116, 1, 15,
     {{0, u"STAR_THRESHOLD_DESCRIPTION", u"10000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"30000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"80000000"},
      {5, u"VOVA_RA_16_BONUS_STAR_01", u"1, \"car_classic\""},
      {19, u"VOVA_RA_16_BONUS_STAR_02", u"2, 2, 2"}}},
    {u"classic17", u"BLUECLAW & 2ND VOVA RA", 117, 2, 16,
     {{0, u"STAR_THRESHOLD_DESCRIPTION", u"10000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"30000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"80000000"},
      {5, u"VOVA_RA_17_BONUS_STAR_01", u"3, \"car_sports\""},
      {8, u"VOVA_RA_17_BONUS_STAR_02", u"1, \"building_lighthouse\""}}},
    {u"classic18", u"BLUECLAW & 3RD VOVA RA", 118, 3, 17,
     {{0, u"STAR_THRESHOLD_DESCRIPTION", u"10000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"30000000"},
      {0, u"STAR_THRESHOLD_DESCRIPTION", u"80000000"},
      {5, u"VOVA_RA_18_BONUS_STAR_01", u"1, \"car_classic\""},
      {22, u"VOVA_RA_18_BONUS_STAR_02", u"3"}}},
};
// clang-format on

// A parameter list in the table's notation; a parameter whose unused field is not empty shows
// as "?", so a number that carries a name (or the reverse) cannot pass.
vystl::wstring Describe(const vystl::vector<StarAwardParam>& params)
{
    // Stays empty for a level award without parameters, which matches the empty params of rows
    // such as the last award of arcade3.
    vystl::wstring text;
    for (const StarAwardParam& param : params) {
        // Each parameter adds at least one character, so the text is empty only before the first
        // one and no separator is lost or doubled.
        if (!text.empty())
            text += u", ";
        // A kind that is neither number nor text also ends in the last branch. No row of the table
        // contains a question mark, so such a parameter shows up as a failed comparison. The
        // quotes keep a text "20" apart from the number 20.
        if (param.miKind == StarAwardParam::KI_KIND_NUMBER && param.mText.empty())
            text += System::StringUtils::wToString(param.miValue);
        else if (param.miKind == StarAwardParam::KI_KIND_TEXT && param.miValue == 0)
            text += u"\"" + param.mText + u"\"";
        else
            text += u"?";
    }
    return text;
}

// Finds the list of a mode from a complete id by testing the type ids from the highest down: 305
// is above 300 and gives arcade, 218 gives endless and 107 gives classic. The result refers to the
// catalogue's own list, so it follows what Setup and Clear do to it.
const vystl::vector<Level*>& ModeList(int completeId)
{
    // Strictly greater is enough because level numbers start at 1, so a bare type id such as 300
    // is not the id of a level.
    if (completeId > Level::KI_ARCADE_TYPE_ID)
        return Levels::maArcadeLevels;
    // Correct only after the arcade test, since an arcade id such as 305 is above the endless type
    // id too.
    if (completeId > Level::KI_ENDLESS_TYPE_ID)
        return Levels::maEndlessLevels;
    // Takes whatever is left without a lower bound, so an id of 0 would also land here. The rows
    // of the table start at 101.
    return Levels::maClassicLevels;
}

// Looks up each row by name, then compares the level, its intersection and its awards with the
// row. Conditions that later lines depend on are asserted, which ends the test; plain values are
// only expected, so one run can report several differences.
TEST_F(CatalogueTest, EveryLevelMatchesTheCatalogueTable)
{
    ASSERT_EQ(std::size(kGoldenLevels), 54u);
    // With as many levels as rows, and each distinct row name found below, the catalogue can't
    // hold an extra level that the table doesn't know.
    ASSERT_EQ(Levels::maAllLevels.size(), 54u);
    // Six locations with three intersections each; the rows use the indices 0 to 17.
    ASSERT_EQ(Levels::maIntersections.size(), 18u);
    for (size_t row = 0; row < std::size(kGoldenLevels); ++row) {
        const GoldenLevel& golden = kGoldenLevels[row];
        // Adds the level's name to any failure in this pass of the loop, without which the
        // messages would not tell which of the 54 rows is wrong.
        SCOPED_TRACE(Narrow(golden.name));
        // A lookup with find leaves the catalogue as it is, while the index operator of a map
        // would insert an empty entry for a missing name.
        const auto filed = Levels::maAllLevels.find(golden.name);
        // Has to stop the test here, because the next line dereferences the iterator.
        ASSERT_NE(filed, Levels::maAllLevels.end());
        const Level* level = filed->second;
        // The mode's list holds the level at its number, in registration order.
        const vystl::vector<Level*>& modeList = ModeList(golden.completeId);
        // Guards the index below, which can be as high as 17.
        ASSERT_EQ(modeList.size(), 18u);
        // Row 18 is endless1 and gives index 0; row 41 is classic6 and gives index 5. Comparing
        // pointers shows that the list and the name map refer to the same object, not to two equal
        // levels.
        EXPECT_EQ(modeList[row % 18], level);

        EXPECT_EQ(level->getName(), golden.name);
        EXPECT_EQ(level->getDisplayName(), golden.displayName);
        // The sum alone would also accept a wrong split, such as 299 and 11 for 310. The next
        // check settles the level number, and with it the type id.
        EXPECT_EQ(level->getGameModeTypeID() + level->getGameModeLevelID(), golden.completeId);
        // Level numbers end at 18, so the last two digits of the complete id hold the whole
        // number: 310 gives 10.
        EXPECT_EQ(level->getGameModeLevelID(), golden.completeId % 100);
        // Asks for the same id by name, the way code without a level pointer would get it.
        EXPECT_EQ(Levels::GetGameModeCompleteId(golden.name), golden.completeId);
        // The number is stored on the level and again on the intersection; this check and the one
        // on maIntersections below hold both to the same row.
        EXPECT_EQ(level->miIntersectionNumber, golden.intersectionNumber);
        // Searches by level name, so this also shows that the intersection lists the level.
        const int intersection = Levels::FindIntersectionIndex(golden.name);
        EXPECT_EQ(intersection, golden.intersectionIndex);
        // The comparison above does not stop the test, and a negative index cast to size_t would
        // become a huge one in the next access.
        ASSERT_GE(intersection, 0);
        EXPECT_EQ(Levels::maIntersections[static_cast<size_t>(intersection)].miIntersectionNumber,
                  golden.intersectionNumber);
        EXPECT_EQ(level->getNumStages(), 1);
        // Looks at the first stage slot, which the single stage expected above should fill.
        ASSERT_NE(level->maStages[0], nullptr);

        // The loop below reads indices 0 to 4 without further checks, so a shorter list must end
        // the test here.
        ASSERT_EQ(level->maStarAwards.size(), 5u);
        for (size_t index = 0; index < 5; ++index) {
            // Nested inside the trace of the level name, so a failure shows both the level and the
            // award's position.
            SCOPED_TRACE(index);
            const ZarvoLib::StarAward& award = *level->maStarAwards[index];
            const GoldenAward& expected = golden.awards[index];
            // The award carries its own position; this catches awards that were stored in one
            // order and numbered in another.
            EXPECT_EQ(award.miIndex, static_cast<int>(index));
            EXPECT_EQ(static_cast<int>(award.meType), expected.type);
            // A name the string table doesn't have already fails inside StringIdNamed, so a typing
            // error in the table is reported as such and not just as a differing id.
            EXPECT_EQ(award.meStringId, StringIdNamed(expected.text));
            // Comparing the rendered text covers number, order, kind and value of the parameters
            // in one step, and a failure prints both lists in readable form.
            EXPECT_EQ(Narrow(Describe(award.maParams)), Narrow(expected.params));
        }
    }
}

// Builds the expected string-id names from the mode and the level number and compares them with
// the awards. Since this doesn't read the golden table, a text copied from a neighbouring level
// into both the table and the catalogue would still be found.
TEST_F(CatalogueTest, BonusTextsAreEachLevelsOwn)
{
    // Level N's two bonus texts are named by its mode's word and N in two digits, the second
    // always at index 4; the shared texts stand only in the first awards. Checks the table above
    // by the naming rule.
    const struct {
        // Points at the catalogue's static list, which the fixture has filled before the test body
        // runs.
        const vystl::vector<Level*>* levels;
        // The string ids use the mode's words, not the level names: arcade levels go with
        // ZERU_REZI, classic with VOVA_RA and endless with ZIDI_ZUDI.
        const char16_t* prefix;
        // Index of the first bonus award. Arcade has it at 2, because its score threshold follows
        // at 3; the other modes have three thresholds first and the bonus at 3.
        size_t firstBonus;
        // Expected shared texts of awards 0 to 2. A null entry means no shared text at that index,
        // as for arcade's award 2, which is already a bonus.
        const char16_t* shared[3];
    } modes[] = {
        {&Levels::maArcadeLevels,
         u"ZERU_REZI_",
         2,
         {u"FIRST_FEATURE_TRIGGERED", u"SECOND_FEATURE_TRIGGERED", nullptr}},
        {&Levels::maClassicLevels,
         u"VOVA_RA_",
         3,
         {u"STAR_THRESHOLD_DESCRIPTION", u"STAR_THRESHOLD_DESCRIPTION", u"STAR_THRESHOLD_DESCRIPTION"}},
        {&Levels::maEndlessLevels,
         u"ZIDI_ZUDI_",
         3,
         {u"STAR_THRESHOLD_DESCRIPTION", u"STAR_THRESHOLD_DESCRIPTION", u"STAR_THRESHOLD_DESCRIPTION"}},
    };
    for (const auto& mode : modes) {
        for (const Level* level : *mode.levels) {
            SCOPED_TRACE(Narrow(level->getName()));
            // Taken from the level itself and not from its place in the list, so the texts are
            // tied to the number the level reports.
            const int number = level->getGameModeLevelID();
            vystl::wstring stem = mode.prefix;
            // The 2 asks for two digits, so 7 becomes 07. The string-id names are written that
            // way, and a single digit would name an id that doesn't exist.
            stem += System::StringUtils::wToString(number, 2);
            // Ends in the 0 of the award number, so the checks below add just 1 or 2. Arcade level
            // 7 gives ZERU_REZI_07_BONUS_STAR_01 for its first bonus.
            stem += u"_BONUS_STAR_0";
            EXPECT_EQ(level->maStarAwards[mode.firstBonus]->meStringId, StringIdNamed((stem + u"1").c_str()));
            EXPECT_EQ(level->maStarAwards[4]->meStringId, StringIdNamed((stem + u"2").c_str()));
            // Stops at 2 because a shared text in award 3 occurs in arcade alone, which has its
            // own loop at the end.
            for (size_t index = 0; index < 3; ++index) {
                if (mode.shared[index]) {
                    EXPECT_EQ(level->maStarAwards[index]->meStringId, StringIdNamed(mode.shared[index]));
                }
            }
        }
    }
    // Arcade's fourth award is the score threshold.
    for (const Level* level : Levels::maArcadeLevels)
        EXPECT_EQ(level->maStarAwards[3]->meStringId, StringIdNamed(u"STAR_THRESHOLD_DESCRIPTION"));
}

// Pins the order in which the name map is walked: by character units, not by level number. Code
// that goes through maAllLevels meets arcade10 before arcade2, because the unit 1 sorts before 2.
TEST_F(CatalogueTest, AllLevelsWalkInTheOrderOfTheirNamesUnits)
{
    vystl::vector<vystl::wstring> walked;
    for (const auto& entry : Levels::maAllLevels)
        walked.push_back(entry.first);
    const vystl::vector<vystl::wstring> arcade = {
        u"arcade1",  u"arcade10", u"arcade11", u"arcade12", u"arcade13", u"arcade14",
        u"arcade15", u"arcade16", u"arcade17", u"arcade18", u"arcade2",  u"arcade3",
        u"arcade4",  u"arcade5",  u"arcade6",  u"arcade7",  u"arcade8",  u"arcade9"};
    // Has to come first: std::equal below reads as many names from walked as arcade holds, and the
    // fixed indices go up to 53.
    ASSERT_EQ(walked.size(), 54u);
    EXPECT_TRUE(std::equal(arcade.begin(), arcade.end(), walked.begin()));
    // The 18 arcade names fill 0 to 17, so the classic block starts here, ahead of endless and
    // unlike the registration order.
    EXPECT_EQ(walked[18], u"classic1");
    // A name that is the beginning of another sorts first, so classic1 stands directly before
    // classic10.
    EXPECT_EQ(walked[19], u"classic10");
    // The last of the classic block, since 9 is the highest unit that follows the word; classic18
    // comes much earlier.
    EXPECT_EQ(walked[35], u"classic9");
    EXPECT_EQ(walked[36], u"endless1");
    EXPECT_EQ(walked[53], u"endless9");
}

// Checks the list of unlocked levels and then the per-name query, in both directions: the three
// names are open, and the count shows that no other level of the catalogue is.
TEST_F(CatalogueTest, OnlyTheFirstLevelOfEachModeIsOpenInANewProfile)
{
    // The comparison is sensitive to order: arcade, endless, classic, as the modes are registered
    // and not as their names sort.
    const vystl::vector<vystl::wstring> expected = {u"arcade1", u"endless1", u"classic1"};
    EXPECT_EQ(Levels::maStartsUnlocked, expected);
    int open = 0;
    // Goes over the whole catalogue, so a fourth open level would raise the sum even if nobody
    // thought of naming it here.
    for (const auto& entry : Levels::maAllLevels)
        open += Levels::GetFactoryState(entry.first) ? 1 : 0;
    EXPECT_EQ(open, 3);
    for (const char16_t* name : {u"arcade1", u"endless1", u"classic1"})
        EXPECT_TRUE(Levels::GetFactoryState(name)) << Narrow(name);
    // Near misses: a second level, a wrong capital, a name that extends an open one, a mode word
    // without a number, an empty name and a name outside the catalogue. Together they show that
    // names are matched whole and by exact case.
    for (const char16_t* name : {u"endless2", u"Endless1", u"arcade10", u"arcade", u"", u"tutorial"})
        EXPECT_FALSE(Levels::GetFactoryState(name)) << Narrow(name);
}

// Calls Setup again on a catalogue the fixture has already built, with no Clear in between, and
// expects the same contents.
TEST_F(CatalogueTest, ASecondSetupChangesNothing)
{
    // Kept to compare after the second call; sizes alone would not show whether the levels had
    // been replaced by new objects.
    const Level* first = Levels::maAllLevels.begin()->second;
    Levels::Setup();
    EXPECT_EQ(Levels::maAllLevels.size(), 54u);
    // The mode lists tell more than the name map here: registering the levels twice could leave
    // the map at 54 names, but would bring each list to 36.
    EXPECT_EQ(Levels::maArcadeLevels.size(), 18u);
    EXPECT_EQ(Levels::maEndlessLevels.size(), 18u);
    EXPECT_EQ(Levels::maClassicLevels.size(), 18u);
    EXPECT_EQ(Levels::maStartsUnlocked.size(), 3u);
    EXPECT_EQ(Levels::maLocations.size(), 6u);
    EXPECT_EQ(Levels::maIntersections.size(), 18u);
    // The same address means that pointers to levels taken before the second call still refer to
    // the catalogue's level.
    EXPECT_EQ(Levels::maAllLevels.begin()->second, first);
}

} // namespace

// The names a command line may give are exactly those the catalogue registers, known before it
// is built.
TEST_F(CatalogueTest, CatalogueNamesAreKnownWithoutTheCatalogue)
{
    // With the catalogue built, this direction shows that no registered name is refused; the fixed
    // names below cover the refusals.
    for (const auto& entry : Levels::maAllLevels)
        EXPECT_TRUE(Levels::IsCatalogueLevelName(entry.first)) << Narrow(entry.first);
    // From here on no level is registered, so the answers can't come from maAllLevels. TearDown
    // clears once more afterwards.
    Levels::Clear();
    // One name from each mode, with both ends of the number range among them.
    for (const char16_t* name : {u"classic1", u"arcade18", u"endless9"})
        EXPECT_TRUE(Levels::IsCatalogueLevelName(name)) << Narrow(name);
    // Numbers just outside 1 to 18, a leading zero, a capital, a missing number and a trailing
    // space are all refused, so a name must match a registered one character for character.
    for (const char16_t* name :
         {u"", u"bogus", u"classic0", u"classic19", u"classic01", u"Classic1", u"classic", u"arcade1 "})
        EXPECT_FALSE(Levels::IsCatalogueLevelName(name)) << Narrow(name);
    // Also asked after Clear, so the text doesn't depend on a built catalogue. It names classic
    // first, which is neither the registration order nor the sorted one.
    EXPECT_EQ(Levels::DescribeCatalogueLevelNames(),
              u"classic1 to classic18, arcade1 to arcade18, endless1 to endless18");
}
