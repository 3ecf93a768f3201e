// The 54 stages of the catalogue as their constructors describe them, prepared from the data
// builder's default junctions: the scripts' values hold together, and every junction's files and
// models give the stages what they name.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include "CSResources/CsResources.h"
#include "DataBuilder/DefaultJunctions.h"
#include "DataBuilder/FeatureModels.h"
#include "DataBuilder/JunctionModels.h"
#include "DataBuilder/JunctionPlan.h"
#include "DataBuilder/SceneryModels.h"
#include "JunctionScenery.h"
#include "StageFiles.h"
#include "TestSupport/NarrowText.h"
#include "TestSupport/TempDir.h"
#include "XnaSystem/FileStream.h"
#include "ZarvoLibJunctionLayouts/JunctionLayouts.h"
#include "ZarvoLibLevel/ArcadeLevels.h"
#include "ClassicLevels.h"
#include "EndlessLevels.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibResults/Results.h"
#include "ZarvoLibTypes/PropType.h"
#include "ZarvoLibTypes/PropTypes.h"
#include "ZarvoLibWorld/VehicleType.h"
#include "ZarvoLibWorld/VehicleTypes.h"

namespace {

using ZarvoLib::Level;
using ZarvoLib::Stage;
using ZarvoLib::Wave;
namespace Award = ZarvoLib::EStarAwardType;

// The mode of a level by its type id, and a name to report it by.
std::string LevelName(const Level& level)
{
    // Some tests single out levels by this exact text, such as "classic4" or "endless6", so the
    // mode words and the unpadded number must keep their form. A type id that is neither arcade
    // nor classic reads as "endless".
    const char* mode = level.getGameModeTypeID() == Level::KI_ARCADE_TYPE_ID    ? "arcade"
                       : level.getGameModeTypeID() == Level::KI_CLASSIC_TYPE_ID ? "classic"
                                                                                : "endless";
    return mode + std::to_string(level.getGameModeLevelID());
}

bool IsArcade(const Level& level)
{
    return level.getGameModeTypeID() == Level::KI_ARCADE_TYPE_ID;
}

// The level number is a template argument, so a run-time loop could not make these types. The
// caller names TypeId, Indexes is deduced from the sequence, and the fold over the comma appends
// the levels in ascending order. Index 0 makes level 1.
template <std::int32_t TypeId, std::int32_t... Indexes>
void MakeMode(std::vector<std::unique_ptr<Level>>& levels, std::integer_sequence<std::int32_t, Indexes...>)
{
    (levels.push_back(std::make_unique<ZarvoLib::CatalogueLevel<TypeId, Indexes + 1>>()), ...);
}

using TestSupport::Narrow;

// Looks at the first stage alone and needs the level to have one. The level owns the stage, so the
// reference is good only as long as the level lives.
const Stage& StageOf(const Level& level)
{
    return *level.maStages[0];
}

// Level numbers start at 1 and the layouts repeat once they run out. With N layouts, level N gives
// N and level N + 1 gives 1 again; taking 1 off before the remainder keeps level N from giving 0.
int LayoutOf(const Level& level)
{
    return (level.getGameModeLevelID() - 1) % ZarvoLib::JunctionLayouts::KI_LAYOUT_COUNT + 1;
}

// The traffic deck: per listed type weight x total / 100 vehicles (integer division), the first
// listed type making up the rest, total being every wave's vehicles.
std::vector<int> Deck(const Stage& stage)
{
    int total = 0;
    for (const auto& wave : stage.GetTraffic().maWaves)
        total += wave->getNumVehicles();
    std::vector<int> deck;
    int dealt = 0;
    for (const auto& type : stage.GetTraffic().maVehicleTypes) {
        // The division drops the fraction, so the entries dealt here can add up to less than the
        // total.
        deck.push_back(type.miWeight * total / 100);
        dealt += deck.back();
    }
    // An empty type list has no first entry to take the rest. In endless stage 1 the waves bring
    // 40 vehicles and the weights deal 2, 26 and 10, which is 38, so the first type ends with 2 +
    // 2 = 4.
    if (!deck.empty())
        deck[0] += total - dealt;
    return deck;
}

// Builds and prepares the whole catalogue once for the suite, because the tests only read the
// stages. The shared data sits behind static pointers, so it comes into being in SetUpTestSuite,
// after the type tables are filled, and goes away in TearDownTestSuite.
class CatalogueStagesTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Both type tables are set up before any level is constructed. The tests later look up
        // vehicle and prop types in them by name.
        ZarvoLib::VehicleTypes::SetPlayerVehicles();
        ZarvoLib::PropTypes::Construct();
        sFolder = new TestSupport::TempDir("catalogue-stages");
        std::string error;
        // A fatal failure returns from here with sLevels and sPrepareLog still null. The teardown
        // copes with that, since deleting a null pointer does nothing.
        ASSERT_TRUE(DataBuilder::WriteDefaultJunctions(sFolder->Path(), &error)) << error;
        CsResource::CsResources::RegisterDataRoot((sFolder->Path().string() + "/").c_str());
        // This hook is static, and it has to be in place before the stages are prepared below, so
        // that file names resolve against the data root registered above.
        System::IO::FileStream::mBuildFilePathDelegate = &CsResource::CsResources::BuildFilePath;

        sLevels = new std::vector<std::unique_ptr<Level>>();
        // Counts from 0 to KI_LEVELS_PER_MODE - 1; MakeMode adds the 1. The three modes use the
        // same sequence, so each gets the same level numbers.
        const auto numbers = std::make_integer_sequence<std::int32_t, ZarvoLib::KI_LEVELS_PER_MODE>();
        MakeMode<Level::KI_ARCADE_TYPE_ID>(*sLevels, numbers);
        MakeMode<Level::KI_CLASSIC_TYPE_ID>(*sLevels, numbers);
        MakeMode<Level::KI_ENDLESS_TYPE_ID>(*sLevels, numbers);
        // Everything written to stderr while the stages prepare is kept as text, so that a test
        // can require silence. The capture spans the whole loop and ends with GetCapturedStderr.
        testing::internal::CaptureStderr();
        for (auto& level : *sLevels)
            level->maStages[0]->Prepare();
        sPrepareLog = new std::string(testing::internal::GetCapturedStderr());
    }

    static void TearDownTestSuite()
    {
        // The hook is static and would outlive the suite, still resolving names against a folder
        // that is about to go.
        System::IO::FileStream::mBuildFilePathDelegate = nullptr;
        delete sLevels;
        delete sFolder;
        delete sPrepareLog;
        // Cleared so that no dangling pointer remains; a repeated run of the suite assigns them
        // afresh in SetUpTestSuite.
        sLevels = nullptr;
        sFolder = nullptr;
        sPrepareLog = nullptr;
    }

    // The mode's type id and the number together identify a level. The result is a reference, so
    // there is no null to return for a missing level: it throws, which fails the calling test
    // instead of letting it read a wrong stage.
    static const Level& Find(std::int32_t typeId, std::int32_t number)
    {
        for (const auto& level : *sLevels) {
            if (level->getGameModeTypeID() == typeId && level->getGameModeLevelID() == number)
                return *level;
        }
        throw std::logic_error("no such level");
    }

    static TestSupport::TempDir* sFolder;
    static std::vector<std::unique_ptr<Level>>* sLevels;
    static std::string* sPrepareLog;
};

TestSupport::TempDir* CatalogueStagesTest::sFolder = nullptr;
std::vector<std::unique_ptr<Level>>* CatalogueStagesTest::sLevels = nullptr;
std::string* CatalogueStagesTest::sPrepareLog = nullptr;

TEST_F(CatalogueStagesTest, EveryStagePreparesFromItsJunctionsFilesWithoutAComplaint)
{
    // Three modes of 18 levels each. It is an ASSERT because the loop below would pass without
    // checking anything on an empty list.
    ASSERT_EQ(sLevels->size(), 54u);
    EXPECT_EQ(*sPrepareLog, "");
    for (const auto& level : *sLevels) {
        const Stage& stage = StageOf(*level);
        SCOPED_TRACE(LevelName(*level));
        // Level 7 gives "Junction07" in any mode, so arcade7, classic7 and endless7 must name the
        // same two files. The stem takes 10 characters and its terminator, which fits the 16.
        char stem[16];
        std::snprintf(stem, sizeof stem, "Junction%02d", level->getGameModeLevelID());
        EXPECT_EQ(Narrow(stage.mPathsFile), std::string("Levels\\Paths\\") + stem + ".paths");
        EXPECT_EQ(Narrow(stage.mPropsFile), std::string("Levels\\Props\\") + stem + ".props");
        // Every row of the layout found its spline.
        EXPECT_EQ(stage.maTrafficSplines.size(), stage.maSplineInfos.size());
        // Ties the spline infos to the layout's own row count. Without this, a row missing from
        // both lists would slip past the comparison above.
        EXPECT_EQ(stage.maSplineInfos.size(),
                  static_cast<size_t>(ZarvoLib::JunctionLayouts::Get(LayoutOf(*level)).miCount));
        EXPECT_FALSE(stage.mProps.maProps.empty());
        EXPECT_NE(stage.FindPolygon(u"hole_sink"), nullptr);
    }
}

// Each stage takes its junction's row: the scenery every mode shares, the feature models in the
// modes with features, the danger zones in the arcade mode alone. Only the three values below are
// a level's own.
TEST_F(CatalogueStagesTest, EachStageTakesItsJunctionsSceneryWithThePartsOfItsMode)
{
    using ZarvoLib::JunctionScenery;
    for (const auto& level : *sLevels) {
        const Stage& stage = StageOf(*level);
        const JunctionScenery& row = ZarvoLib::GetJunctionScenery(level->getGameModeLevelID());
        // Arcade and endless levels have features; classic levels do not.
        const bool features = level->getGameModeTypeID() != Level::KI_CLASSIC_TYPE_ID;
        SCOPED_TRACE(LevelName(*level));
        size_t models = 0;
        for (const JunctionScenery::Model& model : row.maModels) {
            // The row's model arrays can hold unused entries, marked by a null kind. They are
            // skipped and not counted.
            if (model.mpKind == nullptr)
                continue;
            ++models;
            // Fatal on a miss, because at() in the next check would throw for an absent kind.
            ASSERT_EQ(stage.maModels.count(model.mpKind), 1u) << Narrow(model.mpKind);
            EXPECT_EQ(stage.maModels.at(model.mpKind), model.mpPath);
        }
        for (const JunctionScenery::Model& model : row.maFeatureModels) {
            if (model.mpKind == nullptr)
                continue;
            // In a classic level the feature models add nothing to the expected number, and the
            // check below requires each of their kinds to be absent from the stage.
            models += features ? 1 : 0;
            EXPECT_EQ(stage.maModels.count(model.mpKind), features ? 1u : 0u) << Narrow(model.mpKind);
        }
        // The loops showed that the expected kinds are there; the equal size shows that the stage
        // has no others. This relies on a row not using the same kind twice.
        EXPECT_EQ(stage.maModels.size(), models);
        EXPECT_EQ(stage.mSkydome, vystl::wstring(u"Levels/Models/") + row.mpSkydome);
        EXPECT_EQ(stage.mJunctionOutlineImage, row.mpOutlineImage);
        // The scenery row is in units of an eighth of a metre and the stage in metres, so a row
        // value of 400 stands for 50 metres.
        EXPECT_FLOAT_EQ(stage.mStartPosition.X * 8.0f, static_cast<float>(row.mStartPosition.x));
        size_t zones = 0;
        for (const JunctionScenery::Zone& zone : row.maDangerZones)
            zones += zone.IsUsed() ? 1 : 0;
        // Only the zones in use count, and outside the arcade mode the stage must have none,
        // whatever the row holds.
        EXPECT_EQ(stage.maDangerZones.size(), IsArcade(*level) ? zones : 0u);
        const std::string name = LevelName(*level);
        const bool ownBackdrop = name == "endless5" || name == "endless6";
        // Comparing two truth values checks both directions: the two named levels must differ from
        // the row and all others must match it. A level that goes back to the row's backdrop
        // therefore has to leave the exception list.
        EXPECT_EQ(stage.mBackdrop == vystl::wstring(u"Levels/Models/") + row.mpBackdrop, !ownBackdrop);
        const bool ownFocalArea = name == "endless6" || name == "arcade9";
        // Z is the right edge of the area, not its width: an area that starts at 400 and is 440
        // wide ends at 840 / 8 = 105 metres. Exact comparison works here because dividing by 8
        // loses nothing for whole numbers of this size.
        EXPECT_EQ(stage.mFocalArea.Z == static_cast<float>(row.mFocalArea.x + row.mFocalArea.width) / 8.0f,
                  !ownFocalArea);
    }
}

TEST_F(CatalogueStagesTest, RoadsOfTheWavesEnterByALaneAndScriptedVehiclesHaveTheirSpline)
{
    for (const auto& level : *sLevels) {
        const Stage& stage = StageOf(*level);
        SCOPED_TRACE(LevelName(*level));
        // Collects two different names from the layout: the road a row comes from, which a wave's
        // roads are checked against, and the row's own name, which scripted vehicles are checked
        // against.
        std::set<std::u16string> fromRoads, rows;
        for (const auto& row : ZarvoLib::JunctionLayouts::Get(LayoutOf(*level))) {
            fromRoads.insert(row.mFrom);
            rows.insert(row.mName);
        }
        for (const auto& wave : stage.GetTraffic().maWaves) {
            for (const ZarvoLib::RoadData& road : wave->maRoads) {
                EXPECT_TRUE(fromRoads.count(std::u16string(road.mRoadName))) << Narrow(road.mRoadName);
                // Being a road of origin in the layout is not enough. The prepared stage must also
                // have a start lane whose road index leads to a road of that name.
                const bool entered =
                    std::any_of(stage.maLanes.begin(), stage.maLanes.end(), [&](const auto& lane) {
                        return lane->meType == ZarvoLib::Lane::E_START &&
                               stage.maRoads[static_cast<size_t>(lane->miRoad)]->mName == road.mRoadName;
                    });
                EXPECT_TRUE(entered) << Narrow(road.mRoadName) << " has no entry lane";
            }
            for (const ZarvoLib::TrafficInstanceDef& vehicle : wave->maScriptedVehicles) {
                EXPECT_TRUE(rows.count(std::u16string(vehicle.mRoad))) << Narrow(vehicle.mRoad);
                // The row check above concerns the layout; this one requires that the prepared
                // stage holds a spline of that name.
                const bool exists =
                    std::any_of(stage.maTrafficSplines.begin(), stage.maTrafficSplines.end(),
                                [&](const auto& spline) { return spline.mName == vehicle.mRoad; });
                EXPECT_TRUE(exists) << Narrow(vehicle.mRoad);
                ASSERT_NE(vehicle.mpType, nullptr);
                // The test takes this name as the sign of a failed lookup. A wrong type name can
                // thus show up as a real but unwanted type, which the null check alone would not
                // notice.
                EXPECT_NE(vehicle.mpType->mName, u"lightest_player_red") << "an unknown type name";
            }
        }
    }
}

TEST_F(CatalogueStagesTest, JunctionsHaveTheHolesWaterAndSpotsTheirLevelsNeed)
{
    // Junction: a hole to fall into whenever (not the quake's), named sink areas, manhole spots.
    for (std::int32_t junction = 1; junction <= ZarvoLib::KI_LEVELS_PER_MODE; ++junction) {
        // The three modes of a junction name the same paths and props files, so the arcade level
        // stands in for the junction.
        const Stage& stage = StageOf(Find(Level::KI_ARCADE_TYPE_ID, junction));
        SCOPED_TRACE(junction);
        std::set<std::u16string> sinks;
        bool openHole = false;
        for (const ZarvoLib::Polygon& polygon :
             stage.mCollisionLevels[Stage::KI_GROUND_COLLISION_LEVEL].mPolygons) {
            const std::u16string name(polygon.mName);
            const size_t at = name.find(u"_sink");
            // The exact name "hole_sink" is the quake's hole and is left out. A name that
            // continues after it, such as "hole_sink2", goes on and counts as an open hole further
            // down.
            if (at == std::u16string::npos || name == u"hole_sink")
                continue;
            sinks.insert(name);
            std::u16string sunk = name;
            // Replaces the 5 characters of "_sink" and keeps what surrounds them, so "hole_sink2"
            // needs a polygon called "hole_sunk2" for its walls.
            sunk.replace(at, 5, u"_sunk");
            EXPECT_NE(stage.FindPolygon(vystl::wstring(sunk)), nullptr)
                << "walls of " << Narrow(polygon.mName);
            // rfind with position 0 can match only at the start, which makes this a prefix test.
            // Once one open hole is found, the flag stays true.
            openHole = openHole || name.rfind(u"hole_sink", 0) == 0;
        }
        if (junction == 3 || junction == 7) {
            EXPECT_TRUE(openHole);
        }
        if (junction == 16) {
            // The set holds distinct names, so several polygons with the same name count once.
            EXPECT_GE(sinks.size(), 3u);
        }
        if (junction == 14 || junction == 15 || junction == 18) {
            EXPECT_FALSE(stage.maManholePositions.empty());
        }
    }
}

TEST_F(CatalogueStagesTest, EachJunctionHoldsTheBuildingsItsStarAwardsCount)
{
    int checked = 0;
    for (const auto& level : *sLevels) {
        const Stage& stage = StageOf(*level);
        std::map<std::u16string, int> buildings;
        for (const ZarvoLib::PropInstance& prop : stage.mProps.maProps) {
            // A placed prop carries a type number that has meaning only within its stage. The
            // stage turns it into a name, and the shared table turns the name into the type.
            const ZarvoLib::PropType* type =
                ZarvoLib::PropTypes::FindPropType(stage.GetPropTypeName(prop.miType));
            ASSERT_NE(type, nullptr);
            // Awards refer to buildings by common name, so prop types that share one are added
            // together.
            ++buildings[std::u16string(type->getCommonName())];
        }
        for (const auto& award : level->maStarAwards) {
            if (award->meType != Award::E_STAR_AWARD_BUILDING_TYPE_DESTROYED &&
                award->meType != Award::E_STAR_AWARD_BUILDING_TYPES_DESTROYED &&
                award->meType != Award::E_STAR_AWARD_BUILDING_TYPE_DESTROYED_IN_AFTERMATH)
                continue;
            // The first parameter of such an award is the number required, and the names follow
            // from index 1. With a requirement of 3 and two names, the buildings of both names
            // together must come to at least 3.
            int count = 0;
            std::string names;
            for (size_t p = 1; p < award->maParams.size(); ++p) {
                // A name with no building on this stage is entered with a count of 0, so it adds
                // nothing.
                count += buildings[std::u16string(award->maParams[p].mText)];
                names += Narrow(award->maParams[p].mText) + " ";
            }
            EXPECT_GE(count, award->maParams[0].miValue) << LevelName(*level) << ": " << names;
            ++checked;
        }
    }
    // Fixes how many awards went through the check, so that a filter that stops matching cannot
    // pass unnoticed. Adding or removing a building award in the catalogue changes this number.
    EXPECT_EQ(checked, 24);
}

// The destruction awards count vehicles by their type name and buildings by their common name, and
// the results count only a name that has a counter: once the world screen has registered the type
// tables' names, every name an award of the catalogue counts has one, and the counters are exactly
// the vehicle types' names and the building prop types' common names.
TEST_F(CatalogueStagesTest, EveryNameADestructionAwardCountsHasACounter)
{
    using ZarvoLib::Results;
    // The counters are static and shared with other tests, so they are copied here and put back at
    // the end. The checks in between are all EXPECTs, because a fatal one would return before the
    // counters are restored.
    const auto vehicles = Results::maVehiclesDestroyed;
    const auto buildings = Results::maBuildingsDestroyed;
    Results::maVehiclesDestroyed.clear();
    Results::maBuildingsDestroyed.clear();
    // The maps were emptied first, so what they hold from here on is exactly what this call
    // registers.
    ZarvoLib::WorldScreen::RegisterDestroyedNames();

    int checked = 0;
    for (const auto& level : *sLevels) {
        for (const auto& award : level->maStarAwards) {
            const bool vehicle = award->meType == Award::E_STAR_AWARD_VEHICLE_TYPE_DESTROYED ||
                                 award->meType == Award::E_STAR_AWARD_VEHICLE_TYPE_DESTROYED_IN_AFTERMATH ||
                                 award->meType == Award::E_STAR_AWARD_VEHICLE_TYPES_DESTROYED;
            const bool building = award->meType == Award::E_STAR_AWARD_BUILDING_TYPE_DESTROYED ||
                                  award->meType == Award::E_STAR_AWARD_BUILDING_TYPE_DESTROYED_IN_AFTERMATH ||
                                  award->meType == Award::E_STAR_AWARD_BUILDING_TYPES_DESTROYED;
            if (!vehicle && !building)
                continue;
            // Vehicles and buildings have separate tables, and a name has to be in the table of
            // its award's kind.
            const auto& counters = vehicle ? Results::maVehiclesDestroyed : Results::maBuildingsDestroyed;
            for (size_t p = 1; p < award->maParams.size(); ++p) {
                EXPECT_EQ(counters.count(award->maParams[p].mText), 1u)
                    << LevelName(*level) << ": " << Narrow(award->maParams[p].mText);
                ++checked;
            }
        }
    }
    // Counts names, not awards: an award that lists two types adds 2.
    EXPECT_EQ(checked, 80);

    std::set<std::u16string> vehicleNames;
    for (const ZarvoLib::VehicleType& type : *ZarvoLib::VehicleTypes::GetVehicleTypes())
        vehicleNames.insert(std::u16string(type.mName));
    std::set<std::u16string> registeredVehicles;
    for (const auto& [name, counter] : Results::maVehiclesDestroyed)
        registeredVehicles.insert(std::u16string(name));
    // Comparing whole sets finds a type without a counter as well as a counter that belongs to no
    // type.
    EXPECT_EQ(registeredVehicles, vehicleNames);
    vystl::vector<ZarvoLib::PropType*> props;
    // Returns every prop type, so the loop picks out the buildings. Types with the same common
    // name become one entry in the set.
    ZarvoLib::PropTypes::GetAllPropTypes(props);
    std::set<std::u16string> buildingNames;
    for (const ZarvoLib::PropType* type : props)
        if (type->getIsBuilding())
            buildingNames.insert(std::u16string(type->getCommonName()));
    std::set<std::u16string> registeredBuildings;
    for (const auto& [name, counter] : Results::maBuildingsDestroyed)
        registeredBuildings.insert(std::u16string(name));
    EXPECT_EQ(registeredBuildings, buildingNames);
    EXPECT_EQ(registeredBuildings.count(u"building_commercial01_000"), 0u) << "no heading suffix";

    Results::maVehiclesDestroyed = vehicles;
    Results::maBuildingsDestroyed = buildings;
}

TEST_F(CatalogueStagesTest, TrafficWeightsThresholdsAndCyclingHoldTogether)
{
    // The feature keys that the first two arcade thresholds and the endless wheel may use. A
    // misspelt key in a level's script fails against this list.
    const std::set<std::u16string> features = {
        u"bad_cops",         u"good_cops", u"gas",      u"ice",       u"rain",     u"hole",
        u"bulldozer",        u"limo",      u"taxi",     u"manhole",   u"meteor",   u"sports_car",
        u"gold_car",         u"drive_in",  u"bank_van", u"ambulance", u"fog",      u"magnet",
        u"ice_cream",        u"pizza_van", u"missile",  u"add_time",  u"speed_up", u"slow_down",
        u"super_multiplier", u"detonator"};
    // Kept apart from the ordinary features, because a super feature is accepted only at the third
    // threshold.
    const std::set<std::u16string> superFeatures = {u"UFO",          u"tornado",    u"plane",
                                                    u"super_meteor", u"tidal_wave", u"monster"};
    for (const auto& level : *sLevels) {
        const Stage& stage = StageOf(*level);
        const std::string name = LevelName(*level);
        SCOPED_TRACE(name);
        int weights = 0;
        for (const auto& type : stage.GetTraffic().maVehicleTypes) {
            weights += type.miWeight;
            EXPECT_NE(ZarvoLib::VehicleTypes::FindVehicle(type.mName)->mName, u"lightest_player_red");
        }
        // The weights act as percentages. In the two classic stages that stop at 95, the share not
        // dealt out goes to the first listed type, as Deck works it out.
        EXPECT_EQ(weights, name == "classic4" || name == "classic5" ? 95 : 100);

        const auto& thresholds = stage.maThresholds;
        // An arcade stage has three thresholds with one common count: two ordinary features, then
        // the super feature the stage reports as its own. The size is asserted first because the
        // checks index all three.
        if (IsArcade(*level)) {
            ASSERT_EQ(thresholds.size(), 3u);
            EXPECT_EQ(thresholds[0].miCount, thresholds[1].miCount);
            EXPECT_EQ(thresholds[1].miCount, thresholds[2].miCount);
            EXPECT_TRUE(features.count(std::u16string(thresholds[0].mName))) << Narrow(thresholds[0].mName);
            EXPECT_TRUE(features.count(std::u16string(thresholds[1].mName))) << Narrow(thresholds[1].mName);
            EXPECT_TRUE(superFeatures.count(std::u16string(thresholds[2].mName)))
                << Narrow(thresholds[2].mName);
            EXPECT_EQ(stage.GetStageSuperFeature(), thresholds[2].mName);
        } else {
            EXPECT_TRUE(thresholds.empty());
        }

        const auto& waves = stage.GetTraffic().maWaves;
        EXPECT_GE(stage.miWaveToCycleBackTo, 0);
        // The wave to go back to is a zero-based index, so it must stay below the number of waves.
        // A negative value would turn into a huge one in the cast and fail here too.
        EXPECT_LT(static_cast<size_t>(stage.miWaveToCycleBackTo), waves.size());
        // Speed keys in ascending, distinct waves.
        const auto& speeds = stage.GetTraffic().maWaveSpeeds;
        // Fatal when empty, since the loop below starts at the second key and would have nothing
        // to compare.
        ASSERT_FALSE(speeds.empty());
        for (size_t i = 1; i < speeds.size(); ++i)
            EXPECT_LT(speeds[i - 1].miWave, speeds[i].miWave);
        // Every wave brings vehicles; a wave with a number of vehicles gives its roads no count.
        for (const auto& wave : waves) {
            // Scripted vehicles are not part of getNumVehicles here, so a wave made up of scripted
            // vehicles alone is accepted.
            EXPECT_GT(wave->getNumVehicles() + static_cast<int>(wave->maScriptedVehicles.size()), 0);
            // A negative count means that the road gives none. Either the wave states its total
            // and all its roads are negative, or each road states its own count; a mix of the two
            // fails.
            for (const ZarvoLib::RoadData& road : wave->maRoads)
                EXPECT_EQ(road.miCount < 0, wave->getWaveSpecifiesNumberOfVehicles())
                    << Narrow(road.mRoadName);
        }
        if (level->getGameModeTypeID() == Level::KI_ENDLESS_TYPE_ID) {
            EXPECT_EQ(stage.GetStageTime(), 90);
            EXPECT_EQ(stage.maWheelFeatures.size(), 12u);
            for (const vystl::wstring& key : stage.maWheelFeatures)
                EXPECT_TRUE(features.count(std::u16string(key))) << Narrow(key);
        }
    }
}

TEST_F(CatalogueStagesTest, EndlessWavesBringTheirTotals)
{
    // The vehicles of each wave of each endless stage, wave 1 first.
    const std::vector<std::vector<int>> totals = {
        {1, 11, 6, 8, 6, 8},  {1, 12, 5, 7, 4, 9},   {1, 11, 5, 6, 8, 6, 4, 7, 5, 6},
        {1, 12, 8, 9, 6, 7},  {1, 11, 10, 6, 10, 6}, {1, 10, 8, 10, 10, 8},
        {1, 9, 5, 9, 6, 8},   {1, 9, 6, 10, 8, 6},   {1, 10, 6, 10, 8, 8},
        {1, 8, 6, 8, 6, 8},   {1, 10, 6, 6, 8, 9},   {1, 10, 5, 9, 5, 7},
        {1, 11, 8, 10, 6, 9}, {1, 12, 10, 8, 8, 6},  {1, 10, 10, 11, 10, 10},
        {1, 10, 6, 8, 5, 7},  {1, 9, 7, 10, 6, 9},   {1, 10, 6, 9, 7, 6},
    };
    for (std::int32_t n = 1; n <= ZarvoLib::KI_LEVELS_PER_MODE; ++n) {
        const Stage& stage = StageOf(Find(Level::KI_ENDLESS_TYPE_ID, n));
        std::vector<int> got;
        for (const auto& wave : stage.GetTraffic().maWaves)
            got.push_back(wave->getNumVehicles());
        // Level n is row n - 1 of the table. Comparing the vectors checks the number of waves as
        // well as each total: endless stage 3 has ten waves, the others six.
        EXPECT_EQ(got, totals[static_cast<size_t>(n - 1)]) << "endless" << n;
    }
}

TEST_F(CatalogueStagesTest, SpotValues)
{
    const Stage& arcade1 = StageOf(Find(Level::KI_ARCADE_TYPE_ID, 1));
    // SetFocalArea(400, 456, 440, 368) spans (50, 57) to (105, 103) metres.
    EXPECT_FLOAT_EQ(arcade1.mFocalArea.X, 50.0f);
    EXPECT_FLOAT_EQ(arcade1.mFocalArea.Y, 57.0f);
    EXPECT_FLOAT_EQ(arcade1.mFocalArea.Z, 105.0f);
    EXPECT_FLOAT_EQ(arcade1.mFocalArea.W, 103.0f);
    // SetLeavePositionX(606).
    EXPECT_FLOAT_EQ(arcade1.GetLeavingPosition().X, 75.75f);
    EXPECT_FLOAT_EQ(arcade1.GetLeavingPosition().Y, 62.5f);
    EXPECT_FLOAT_EQ(arcade1.GetLeavingPosition().Z, 0.0f);
    EXPECT_EQ(Narrow(arcade1.mBackdrop), "Levels/Models/backdrop01");

    // Speed keys (1, 35) and (10, 45): the fourth wave drives at 38.33 mph.
    const Stage& arcade2 = StageOf(Find(Level::KI_ARCADE_TYPE_ID, 2));
    ASSERT_EQ(arcade2.GetTraffic().maWaveSpeeds.size(), 2u);
    // The script's wave 10 is stored as index 9, since waves are counted from 0 in the data.
    EXPECT_EQ(arcade2.GetTraffic().maWaveSpeeds[1].miWave, 9);
    // Index 3 is the fourth wave, a third of the way from index 0 to index 9: 35 + (45 - 35) x 3 /
    // 9 = 38.33.
    EXPECT_NEAR(arcade2.GetTraffic().GetWaveMinSpeedMPH(3), 38.33f, 0.005f);

    // The traffic decks: bus, car, truck.
    EXPECT_EQ(Deck(StageOf(Find(Level::KI_ENDLESS_TYPE_ID, 1))), (std::vector<int>{2 + 2, 26, 10}));
    // The entries add up to 31, the total of the stage's waves, because Deck gives any shortfall
    // to the first type.
    EXPECT_EQ(Deck(StageOf(Find(Level::KI_ARCADE_TYPE_ID, 17))), (std::vector<int>{1, 21, 9}));

    // The two arcade stages that move the quake's hole, and a stage that does not.
    EXPECT_FLOAT_EQ(StageOf(Find(Level::KI_ARCADE_TYPE_ID, 8)).GetSinkholePosition().X, 491.0f / 8);
    EXPECT_FLOAT_EQ(StageOf(Find(Level::KI_ARCADE_TYPE_ID, 14)).GetSinkholePosition().X, 491.0f / 8);
    // Classic level 8 shares its junction with arcade level 8, so the different position shows
    // that the move belongs to the arcade level's script and not to the junction.
    EXPECT_FLOAT_EQ(StageOf(Find(Level::KI_CLASSIC_TYPE_ID, 8)).GetSinkholePosition().X, 646.0f / 8);
    // The wide focal area of endless stage 6, and its cycle back to wave 3.
    const Stage& endless6 = StageOf(Find(Level::KI_ENDLESS_TYPE_ID, 6));
    EXPECT_FLOAT_EQ(endless6.mFocalArea.Z, 125.0f);
    EXPECT_EQ(endless6.miWaveToCycleBackTo, 2);
    // One of the two levels with a backdrop of their own: its junction's row names a different
    // one.
    EXPECT_EQ(Narrow(endless6.mBackdrop), "Levels/Models/backdrop01");
}

// The player's car starts in the middle of the road that leads it in from the south: every stage
// of a junction starts it at the same x, and the junction's plan lays that road under it.
TEST_F(CatalogueStagesTest, TheCarStartsOnTheRoadThatLeadsIntoItsJunction)
{
    for (const auto& level : *sLevels) {
        const Stage& stage = StageOf(*level);
        // The plan depends on the junction number alone, so the levels with that number in all
        // three modes are held against the same road.
        const DataBuilder::JunctionPlan plan = DataBuilder::MakeJunctionPlan(level->getGameModeLevelID());
        // Turns metres back into the plan's units, 8 to the metre.
        const float x = stage.mStartPosition.X * 8.0f;
        bool onRoad = false;
        for (const DataBuilder::JunctionArm& arm : plan.arms) {
            // Y grows to the south, so this keeps the arms that leave the junction southwards and
            // do not run east to west.
            if (arm.RunsEastWest() || arm.out.y <= 0.0f)
                continue;
            const float middle = (arm.surface.x0 + arm.surface.x1) / 2.0f;
            // The tolerance is under one plan unit, an eighth of a metre. For a road from 560 to
            // 640 the middle is 600, so a start at 600.5 passes and one at 601 does not. One
            // matching arm is enough.
            onRoad = onRoad || std::abs(x - middle) < 1.0f;
        }
        EXPECT_TRUE(onRoad) << LevelName(*level) << " starts at x " << x;
    }
}

TEST_F(CatalogueStagesTest, EveryModelAStageNamesIsBuilt)
{
    // Both sets hold names that went through ModelEntryName, so paths from the builder and paths
    // from the stages can be compared directly.
    std::set<std::string> built;
    for (int junction = 1; junction <= DataBuilder::K_JUNCTION_COUNT; ++junction) {
        for (const DataBuilder::NamedModel& model :
             DataBuilder::BuildJunctionModels(DataBuilder::MakeJunctionPlan(junction))) {
            // The bytes are thrown away; the model is written out only to show that it can be. The
            // name goes into the set even if that fails, so one broken model does not also appear
            // as a missing name.
            std::vector<uint8_t> bytes;
            std::string error;
            EXPECT_TRUE(DataBuilder::BuildCxm(model.model, &bytes, &error)) << model.path << ": " << error;
            built.insert(DataBuilder::ModelEntryName(model.path));
        }
    }
    for (const auto& list : {DataBuilder::BuildBackdropModels(), DataBuilder::BuildSceneryModels()})
        for (const DataBuilder::NamedModel& model : list)
            built.insert(DataBuilder::ModelEntryName(model.path));
    // A stage names models in two places: its map of kinds, and the four separate fields for
    // backdrop, horizon, backdrop wall and skydome. Models shared by several stages fall together
    // in the set.
    std::set<std::string> named;
    for (const auto& level : *sLevels) {
        const Stage& stage = StageOf(*level);
        for (const auto& [kind, path] : stage.maModels)
            named.insert(DataBuilder::ModelEntryName(Narrow(path)));
        for (const vystl::wstring* scenery :
             {&stage.mBackdrop, &stage.mHorizon, &stage.mBackdropWall, &stage.mSkydome})
            named.insert(DataBuilder::ModelEntryName(Narrow(*scenery)));
    }
    // Every name is built, and nothing is built that no stage names.
    EXPECT_EQ(named, built);
}

} // namespace
