// The catalogue's level classes as their constructors leave them, before the catalogue registers
// them: their ids, five numbered awards and the one stage of their own mode and number.

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "ZarvoLibLevel/ArcadeLevels.h"
#include "ClassicLevels.h"
#include "EndlessLevels.h"
#include "ZarvoLibLevel/LevelMakers.h"
#include "ZarvoLibProgression/Levels.h"
#include "ZarvoLibScreens/LevelScreens.h"

namespace {

using ZarvoLib::CatalogueLevel;
using ZarvoLib::CatalogueStage;
using ZarvoLib::Level;

// Checks the level classes at two points: built directly, and made through the catalogue's maker
// from a mode and number. For each route a checker template takes the mode and number as template
// arguments, and a second template expands it over an integer sequence, so each level is a
// separate instantiation. The last test swaps the process-wide makers out and puts them back, so
// it leaves later tests the state it found.
template <std::int32_t TypeId, std::int32_t N>
void CheckConstructedLevel()
{
    // Every instantiation fails at the same source lines, so the trace carries the sum of mode and
    // number to tell them apart.
    SCOPED_TRACE(TypeId + N);
    const CatalogueLevel<TypeId, N> level;
    EXPECT_EQ(level.getGameModeLevelID(), N);
    EXPECT_EQ(level.getGameModeTypeID(), TypeId);
    EXPECT_TRUE(level.getName().empty());
    EXPECT_TRUE(level.getDisplayName().empty());
    EXPECT_EQ(level.miIntersectionNumber, 0);
    // A failed ASSERT returns from this function only, which keeps the indexing below in bounds
    // while the remaining levels are still checked.
    ASSERT_EQ(level.maStarAwards.size(), 5u);
    for (int index = 0; index < 5; ++index)
        EXPECT_EQ(level.maStarAwards[static_cast<size_t>(index)]->miIndex, index);
    ASSERT_EQ(level.getNumStages(), 1);
    ASSERT_NE(level.maStages[0], nullptr);
    // Made as the stage class of the same mode and number.
    using StageClass = CatalogueStage<TypeId, N>;
    // The deleter is instantiated per stage class, so its address shows which class the stage was
    // made as.
    EXPECT_EQ(level.maStages[0].get_deleter(), &Level::DeleteStage<StageClass>);
}

// Indexes start at 0 and level numbers at 1, hence the + 1 in the fold: index 11 checks level 12.
template <std::int32_t TypeId, std::int32_t... Indexes>
void CheckMode(std::integer_sequence<std::int32_t, Indexes...>)
{
    (CheckConstructedLevel<TypeId, Indexes + 1>(), ...);
}

TEST(LevelClasses, EachHoldsItsIdsFiveNumberedAwardsAndItsOwnStage)
{
    // Only the type of this value matters: it lets CheckMode deduce Indexes.
    const auto numbers = std::make_integer_sequence<std::int32_t, ZarvoLib::KI_LEVELS_PER_MODE>();
    CheckMode<Level::KI_ARCADE_TYPE_ID>(numbers);
    CheckMode<Level::KI_CLASSIC_TYPE_ID>(numbers);
    CheckMode<Level::KI_ENDLESS_TYPE_ID>(numbers);
}

TEST(LevelClasses, NamedClassesReportTheirNumberAndMode)
{
    const ZarvoLib::ArcadeLevel12 arcade;
    EXPECT_EQ(arcade.getGameModeLevelID() + arcade.getGameModeTypeID(), 312);
    const ZarvoLib::ClassicEvent12 classic;
    EXPECT_EQ(classic.getGameModeLevelID() + classic.getGameModeTypeID(), 112);
    const ZarvoLib::EndlessEvent18 endless;
    EXPECT_EQ(endless.getGameModeLevelID() + endless.getGameModeTypeID(), 218);
}

TEST(LevelClasses, EachAwardHoldsOnlyItsOwnParameters)
{
    // Both bonus awards of this level take a count and a name.
    const ZarvoLib::ClassicEvent9 level;
    // Named by zero-based index, so this is the award whose miIndex is 3.
    const auto& third = level.maStarAwards[3]->maParams;
    ASSERT_EQ(third.size(), 2u);
    EXPECT_EQ(third[0].miValue, 1);
    EXPECT_EQ(third[1].mText, u"building_bowling_alley");
    const auto& fourth = level.maStarAwards[4]->maParams;
    ASSERT_EQ(fourth.size(), 2u);
    EXPECT_EQ(fourth[0].miValue, 3);
    EXPECT_EQ(fourth[1].mText, u"car_sports");
}

template <std::int32_t TypeId, std::int32_t N>
void CheckMadeLevel()
{
    SCOPED_TRACE(TypeId + N);
    const std::unique_ptr<Level> level = ZarvoLib::LevelMakers::MakeCatalogueLevel(TypeId, N);
    using LevelClass = CatalogueLevel<TypeId, N>;
    // The cast of a null pointer is null, so a maker that returns nothing for a known level fails
    // here too.
    EXPECT_NE(dynamic_cast<const LevelClass*>(level.get()), nullptr);
}

template <std::int32_t TypeId, std::int32_t... Indexes>
void CheckMadeMode(std::integer_sequence<std::int32_t, Indexes...>)
{
    (CheckMadeLevel<TypeId, Indexes + 1>(), ...);
}

TEST(LevelClasses, TheCatalogueMakerMakesEachLevelAsItsOwnClassAndNothingElse)
{
    const auto numbers = std::make_integer_sequence<std::int32_t, ZarvoLib::KI_LEVELS_PER_MODE>();
    CheckMadeMode<Level::KI_ARCADE_TYPE_ID>(numbers);
    CheckMadeMode<Level::KI_CLASSIC_TYPE_ID>(numbers);
    CheckMadeMode<Level::KI_ENDLESS_TYPE_ID>(numbers);
    // Numbers just outside the range, then unknown modes with a valid number. The 19 is a literal,
    // so it must change if KI_LEVELS_PER_MODE grows to include it.
    const std::pair<std::int32_t, std::int32_t> unknown[] = {{Level::KI_ARCADE_TYPE_ID, 0},
                                                             {Level::KI_CLASSIC_TYPE_ID, 19},
                                                             {Level::KI_ENDLESS_TYPE_ID, -1},
                                                             {400, 1},
                                                             {0, 1}};
    for (const auto& [typeId, number] : unknown)
        EXPECT_EQ(ZarvoLib::LevelMakers::MakeCatalogueLevel(typeId, number), nullptr)
            << typeId << " " << number;
}

TEST(LevelClasses, TheLevelGivesItsMakersToTheCatalogueAndTheFlow)
{
    using ZarvoLib::Levels;
    using ZarvoLib::LevelScreens;
    // SetCatalogueLevelMaker returns the maker it replaces. Clearing it first means that whatever
    // is found later was put there by Give.
    const Levels::CatalogueLevelMaker catalogue = Levels::SetCatalogueLevelMaker(nullptr);
    ZarvoLib::ILevelScreens* const screens = LevelScreens::SetMaker(nullptr);
    EXPECT_TRUE(ZarvoLib::LevelMakers::Give());
    // One call both restores the saved maker and returns the one Give installed; as an EXPECT, it
    // lets the screens below be restored even when it fails.
    EXPECT_EQ(Levels::SetCatalogueLevelMaker(catalogue), &ZarvoLib::LevelMakers::MakeCatalogueLevel);
    EXPECT_NE(LevelScreens::SetMaker(screens), nullptr);
}

} // namespace
