// The level record: its star awards and parameters, and the stages it owns.

#include <gtest/gtest.h>

#include "ZarvoLibLevel/Stage.h"
#include "ZarvoLibProgression/Level.h"

namespace {

using ZarvoLib::Level;
using ZarvoLib::StarAwardParam;
namespace Award = ZarvoLib::EStarAwardType;
namespace StringId = ZarvoLib::StringId;

// Counts its live instances, so a test can see that the derived destructor really ran and not just
// that of the base. The count is static and shared by all tests, so a stage that outlives its test
// would spoil the next one that expects zero.
class CountedStage : public ZarvoLib::Stage {
public:
    CountedStage() { ++miAlive; }
    ~CountedStage() { --miAlive; }
    static inline int miAlive = 0;
};

// The smallest concrete Level: it supplies the two id overrides, and AddCountedStage fixes the
// stage type that AddStage is instantiated with.
class PlainLevel : public Level {
public:
    int getGameModeLevelID() const override { return 4; }
    int getGameModeTypeID() const override { return 200; }
    void AddCountedStage() { AddStage<CountedStage>(); }
};

TEST(Level, StartsWithoutNamesAwardsOrStages)
{
    PlainLevel level;
    EXPECT_TRUE(level.getName().empty());
    EXPECT_TRUE(level.getDisplayName().empty());
    EXPECT_EQ(level.miIntersectionNumber, 0);
    EXPECT_TRUE(level.maStarAwards.empty());
    EXPECT_EQ(level.getNumStages(), 0);
}

TEST(Level, AwardsAreNumberedByPositionWhicheverFormAddsThem)
{
    PlainLevel level;
    // One number and one name, so the award that takes this list covers both kinds of parameter.
    vystl::vector<StarAwardParam> list = {StarAwardParam(3), StarAwardParam(u"car_sports")};
    level.AddStarAward(Award::E_STAR_AWARD_FELL_DOWN_HOLE, StringId::VOVA_RA_07_BONUS_STAR_02);
    level.AddStarAward(Award::E_STAR_AWARD_DUNKS, StringId::VOVA_RA_08_BONUS_STAR_02, StarAwardParam(4));
    level.AddStarAward(Award::E_STAR_AWARD_VEHICLE_TYPE_DESTROYED, StringId::VOVA_RA_09_BONUS_STAR_02, list);
    // The level keeps its own copy: the caller's list is unchanged, and changing it afterwards
    // changes no award.
    ASSERT_EQ(list.size(), 2u);
    list.clear();
    list.push_back(StarAwardParam(1));
    level.AddStarAward(Award::E_STAR_AWARD_BUILDING_TYPE_DESTROYED, StringId::VOVA_RA_10_BONUS_STAR_01, list);

    ASSERT_EQ(level.maStarAwards.size(), 4u);
    // The three ways of adding (no parameter, one parameter, a list) share one numbering, so the
    // indices run 0, 1, 2, 3 with no gap or restart.
    for (int index = 0; index < 4; ++index)
        EXPECT_EQ(level.maStarAwards[static_cast<size_t>(index)]->miIndex, index);
    // Adding without a parameter gives an empty list, not a single zero entry.
    EXPECT_TRUE(level.maStarAwards[0]->maParams.empty());
    EXPECT_EQ(level.maStarAwards[0]->meType, Award::E_STAR_AWARD_FELL_DOWN_HOLE);
    EXPECT_EQ(level.maStarAwards[0]->meStringId, StringId::VOVA_RA_07_BONUS_STAR_02);
    ASSERT_EQ(level.maStarAwards[1]->maParams.size(), 1u);
    EXPECT_EQ(level.maStarAwards[1]->maParams[0].miValue, 4);
    const auto& kept = level.maStarAwards[2]->maParams;
    ASSERT_EQ(kept.size(), 2u);
    // Still 3 and the name, although the caller's list was cleared and refilled with 1 before this
    // check.
    EXPECT_EQ(kept[0].miValue, 3);
    EXPECT_EQ(kept[1].mText, u"car_sports");
    ASSERT_EQ(level.maStarAwards[3]->maParams.size(), 1u);
    EXPECT_EQ(level.maStarAwards[3]->maParams[0].miValue, 1);
}

TEST(Level, ANameParameterReadsAsZeroAndANumberAsNoName)
{
    const StarAwardParam number(50000000);
    EXPECT_EQ(number.miKind, StarAwardParam::KI_KIND_NUMBER);
    EXPECT_EQ(number.miValue, 50000000);
    EXPECT_TRUE(number.mText.empty());
    const StarAwardParam name(u"Building_airport_terminal");
    EXPECT_EQ(name.miKind, StarAwardParam::KI_KIND_TEXT);
    // Code that reads miValue without looking at miKind would take a name for the number 0.
    EXPECT_EQ(name.miValue, 0);
    EXPECT_EQ(name.mText, u"Building_airport_terminal");
}

TEST(Level, DeletesItsStagesAsTheClassTheyWereMadeAs)
{
    ASSERT_EQ(CountedStage::miAlive, 0);
    {
        // The inner scope ends the level's life before the last count is read.
        PlainLevel level;
        level.AddCountedStage();
        level.AddCountedStage();
        EXPECT_EQ(level.getNumStages(), 2);
        EXPECT_EQ(CountedStage::miAlive, 2);
        // Each stage is held with a deleter instantiated for the class it was made as. It is a
        // plain function, so its address can be compared to show which class was recorded.
        EXPECT_EQ(level.maStages[1].get_deleter(), &Level::DeleteStage<CountedStage>);
    }
    EXPECT_EQ(CountedStage::miAlive, 0);
}

} // namespace
