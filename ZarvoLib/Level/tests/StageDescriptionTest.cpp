/*
 * Builds stage descriptions call by call, as a level script would, and checks what the stage then
 * holds and what its traffic data answers. Places go in as pixels and are read back in metres, and
 * wave settings go to the wave opened last, so StartWave has to come before them. Speeds, vehicle
 * counts and turn directions are worked out when asked for, from the rows and names stored
 * earlier. Each test makes its own stages, but the vehicle types and the standard error stream
 * that carries the log are shared by the whole process.
 */
#include <gtest/gtest.h>

#include "StageFiles.h"
#include "ZarvoLibLevel/Stage.h"
#include "ZarvoLibWorld/VehicleTypes.h"

namespace {

using ZarvoLib::Stage;
using ZarvoLib::TrafficDefinition;
using ZarvoLib::VehicleTypes;

TEST(StageDescriptionTest, ConstructorDefaults)
{
    const Stage stage;
    EXPECT_EQ(stage.mCollisionLevels.size(), 18u);
    // The quake's place, (646, 640) pixels.
    EXPECT_FLOAT_EQ(stage.GetSinkholePosition().X, 80.75f);
    // One metre is 8 pixels: 646 / 8 = 80.75 and 640 / 8 = 80.
    EXPECT_FLOAT_EQ(stage.GetSinkholePosition().Y, 80.0f);
    EXPECT_EQ(stage.miWaveToCycleBackTo, 0);
    EXPECT_EQ(stage.GetStageTime(), 0);
    EXPECT_TRUE(stage.mPathsFile.empty());
    EXPECT_TRUE(stage.GetTraffic().maWaves.empty());
    // With no thresholds there is no last one to name, so the name is empty.
    EXPECT_EQ(stage.GetFinalThreholdLimitName(), u"");
}

TEST(StageDescriptionTest, SettersConvertPixelsAndNameFiles)
{
    Stage stage;
    // Callers pass bare names and the setters add the folder: backslashes for paths and props,
    // forward slashes for the two models. The junction outline is kept just as given.
    stage.SetPaths(u"Junction01.paths");
    stage.SetPropsFile(u"Junction01.props");
    stage.SetBackdrop(u"backdrop01");
    stage.SetSkydome(u"skydome01");
    stage.SetJunctionOutlineImageToUse(u"JUNCTIONS_LARGE_01");
    EXPECT_EQ(stage.mPathsFile, u"Levels\\Paths\\Junction01.paths");
    EXPECT_EQ(stage.mPropsFile, u"Levels\\Props\\Junction01.props");
    EXPECT_EQ(stage.mBackdrop, u"Levels/Models/backdrop01");
    EXPECT_EQ(stage.mSkydome, u"Levels/Models/skydome01");
    EXPECT_EQ(stage.mJunctionOutlineImage, u"JUNCTIONS_LARGE_01");

    // A kind keeps its first path.
    stage.SetModel(u"normal", u"Levels/Models/A");
    stage.SetModel(u"normal", u"Levels/Models/B");
    // The path is stored whole, with no folder added, unlike the backdrop's and skydome's.
    EXPECT_EQ(stage.maModels.at(u"normal"), u"Levels/Models/A");

    stage.SetFocalArea(0, 0, 800, 560);
    EXPECT_FLOAT_EQ(stage.mFocalArea.Z, 100.0f);
    EXPECT_FLOAT_EQ(stage.mFocalArea.W, 70.0f);
    EXPECT_FLOAT_EQ(stage.getCentrePoint().X, 50.0f);
    EXPECT_FLOAT_EQ(stage.getCentrePoint().Y, 35.0f);
    // The y is the leaving line whatever the script meant.
    stage.SetLeavePositionX(640);
    EXPECT_FLOAT_EQ(stage.GetLeavingPosition().X, 80.0f);
    // Only x is passed in, 640 / 8 = 80; the 62.5 m is the stage's own.
    EXPECT_FLOAT_EQ(stage.GetLeavingPosition().Y, 62.5f);
    stage.SetStartPosition(599, 1944);
    EXPECT_FLOAT_EQ(stage.mStartPosition.Y, 243.0f);
    // Corners, not a width and height.
    stage.AddDangerZone(0, 360, 40, 930);
    ASSERT_EQ(stage.GetDangerZones().size(), 1u);
    // 40 / 8 = 5 and 930 / 8 = 116.25 are the far edges themselves. Were they a size added to the
    // near corner, the lower edge would be (360 + 930) / 8 = 161.25.
    EXPECT_FLOAT_EQ(stage.GetDangerZones()[0].Z, 5.0f);
    EXPECT_FLOAT_EQ(stage.GetDangerZones()[0].W, 116.25f);
    stage.SetSinkholePosition(800, 400);
    EXPECT_FLOAT_EQ(stage.GetSinkholePosition().X, 100.0f);
}

TEST(StageDescriptionTest, ThresholdsAndWaveSettings)
{
    Stage stage;
    stage.AddThreshold(16, u"magnet");
    stage.AddThreshold(32, u"tornado");
    // The threshold added last gives both names. They are added in rising order here, so it is
    // also the highest.
    EXPECT_EQ(stage.GetStageSuperFeature(), u"tornado");
    EXPECT_EQ(stage.GetFinalThreholdLimitName(), u"tornado");

    // The setters take waves counted from 1 and the stage stores them from 0: 1 becomes 0 here,
    // and the speeds given for wave 3 are stored for wave 2.
    stage.SetWaveToCycleBackTo(1);
    EXPECT_EQ(stage.miWaveToCycleBackTo, 0);
    stage.SetWaveSpeed(3, 25, 35);
    // This refers to the stage's own traffic, so the waves started further down show through it
    // too.
    const TrafficDefinition& traffic = stage.GetTraffic();
    ASSERT_EQ(traffic.maWaveSpeeds.size(), 1u);
    EXPECT_EQ(traffic.maWaveSpeeds[0].miWave, 2);
    EXPECT_FLOAT_EQ(traffic.maWaveSpeeds[0].mfMinSpeed, 25.0f);
    EXPECT_FLOAT_EQ(traffic.maWaveSpeeds[0].mfMaxSpeed, 35.0f);

    // Wave setters fill the last wave.
    stage.StartWave();
    stage.AddRoadData(u"east", 6, 7, 1);
    stage.StartWave();
    stage.SetNumberOfVehicles(3);
    stage.AddRoadData(u"south", 6.5, 7);
    stage.SetDistanceBetweenCars(30, 40);
    ASSERT_EQ(traffic.maWaves.size(), 2u);
    EXPECT_EQ(traffic.maWaves[0]->maRoads.size(), 1u);
    const ZarvoLib::Wave& second = *traffic.maWaves[1];
    EXPECT_EQ(second.miNumVehicles, 3);
    // A road added without a count is marked with -1, which keeps it apart from a road that asks
    // for 0 vehicles.
    EXPECT_EQ(second.maRoads[0].miCount, -1);
    EXPECT_FLOAT_EQ(second.maRoads[0].mfMin, 6.5f);
    EXPECT_FLOAT_EQ(second.mfMaxExtraSpacing, 40.0f);
}

TEST(StageDescriptionTest, WaveSettersBeforeAnyWaveAreLoggedAndIgnored)
{
    // A checked build stops at the first one; an unchecked build logs each and ignores it.
    using Setter = void (*)(Stage&);
    const Setter setters[] = {
        [](Stage& stage) { stage.AddRoadData(u"east", 1, 2); },
        [](Stage& stage) { stage.AddRoadData(u"east", 1, 2, 3); },
        [](Stage& stage) { stage.SetNumberOfVehicles(4); },
        [](Stage& stage) { stage.SetDistanceBetweenCars(20, 30); },
        [](Stage& stage) { stage.AddVehicle(u"bus_city", 0, u"east_inside_straight"); },
    };
    for (Setter setter : setters) {
        Stage stage;
        // The log line names the fault in both builds.
        EXPECT_DEBUG_DEATH(setter(stage), "before StartWave");
        // Where the setter stops the program it runs in a child process, and this stage is
        // untouched. Where it only logs it runs here, and this shows that no wave was quietly
        // started to hold the setting.
        EXPECT_TRUE(stage.GetTraffic().maWaves.empty());
    }
}

TEST(StageDescriptionTest, ScriptedVehiclesTakeTheirTypeAtOnce)
{
    // The types must be set up before FindVehicle and AddVehicle look names up in them.
    VehicleTypes::SetPlayerVehicles();
    ZarvoLib::VehicleType* bus = VehicleTypes::FindVehicle(u"bus_city");
    Stage stage;
    stage.StartWave();
    stage.AddVehicle(u"bus_city", 0, u"west_inside_straight");
    // An unknown name gets the table's first row (and is said).
    testing::internal::CaptureStderr();
    // Only the capital B differs from the name found above, so names match by exact case.
    stage.AddVehicle(u"Bus_city", 2.5, u"east_inside_straight");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("'Bus_city' not found"), std::string::npos);
    const auto& vehicles = stage.GetTraffic().maWaves[0]->maScriptedVehicles;
    // An unknown name costs the vehicle its type, not its place in the wave.
    ASSERT_EQ(vehicles.size(), 2u);
    EXPECT_EQ(vehicles[0].mpType, bus);
    EXPECT_EQ(vehicles[0].mRoad, u"west_inside_straight");
    EXPECT_EQ(vehicles[1].mpType->mName, u"lightest_player_red");
    EXPECT_FLOAT_EQ(vehicles[1].mfTime, 2.5f);
}

TEST(StageDescriptionTest, MeteorPositionsSampleEachSplineFurtherAlong)
{
    Stage stage;
    stage.SetFocalArea(0, 0, 800, 560); // centre (50, 35) m: the area is (0, 0)-(100, 70)
    stage.GetMeteorPositions();
    EXPECT_TRUE(stage.maMeteorPositions.empty());

    // Three splines along y = 20 m from x = 0: spline k is sampled 10 (k + 1) m along.
    for (float startX : {0.0f, 0.0f, 95.0f}) {
        ZarvoLib::TrafficSpline spline;
        spline.AddPoint(startX, 20, 0, 0, 0, 0);
        // Each spline is 40 m long, more than the 30 m at which the third is sampled, so it is the
        // area and not the spline's end that drops that point.
        spline.AddPoint(startX + 40, 20, 0, 0, 0, 0);
        stage.maTrafficSplines.push_back(spline);
    }
    stage.GetMeteorPositions();
    // The third spline's point at 30 m (x = 125) lies outside the area.
    ASSERT_EQ(stage.maMeteorPositions.size(), 2u);
    // The first two splines are identical, so the gap between their points comes from their order
    // alone: 10 (0 + 1) = 10 and 10 (1 + 1) = 20.
    EXPECT_FLOAT_EQ(stage.maMeteorPositions[0].X, 10.0f);
    EXPECT_FLOAT_EQ(stage.maMeteorPositions[1].X, 20.0f);
    EXPECT_FLOAT_EQ(stage.maMeteorPositions[1].Y, 20.0f);
}

// Speeds run in a straight line between the rows on either side of a wave, and the nearest row
// holds outside them. Half way from 20 at wave 0 to 40 at wave 4 is 20 + 20 * 2 / 4 = 30. With a
// second row of 60 at wave 4 the line runs to that one instead, and wave 2 gives 20 + 40 * 2 / 4 =
// 40. Waves past 199 are read as 199: 35 + 30 * 199 / 299 = 54.97, where wave 250 unheld would
// give 60.08.
TEST(StageDescriptionTest, WaveSpeedsInterpolateBetweenTheNamedWaves)
{
    struct Row {
        int wave;
        float minimum, maximum;
    };
    const struct {
        std::vector<Row> rows;
        int wave;
        float minimum, maximum;
        const char* why;
    } cases[] = {
        {{{0, 20, 30}, {4, 40, 50}}, 2, 30, 40, "half way"},
        {{{0, 20, 30}, {4, 40, 50}}, 9, 40, 50, "beyond the last row"},
        {{{0, 20, 30}, {4, 40, 50}}, 0, 20, 30, "on the first row"},
        {{{2, 25, 35}}, 0, 25, 35, "before the only row"},
        {{{0, 35, 35}, {9, 45, 45}}, 3, 38.333333f, 38.333333f, "a third of the way"},
        {{}, 5, 0, 0, "no rows"},
        // Of two rows of one wave the later counts, on it and between it and its neighbours.
        {{{0, 20, 30}, {4, 40, 50}, {4, 60, 70}}, 4, 60, 70, "repeated wave"},
        {{{0, 20, 30}, {4, 40, 50}, {4, 60, 70}}, 2, 40, 50, "before a repeated wave"},
        {{{2, 20, 30}, {2, 40, 50}}, 2, 40, 50, "only a repeated wave"},
        {{{2, 20, 30}, {2, 40, 50}}, 0, 40, 50, "before only a repeated wave"},
        // Cycling counts waves without end; the speeds stop at the last defined wave, 199.
        {{{0, 35, 35}, {299, 65, 65}}, 199, 54.966555f, 54.966555f, "the last defined wave"},
        {{{0, 35, 35}, {299, 65, 65}}, 250, 54.966555f, 54.966555f, "beyond the last defined wave"},
        {{{0, 35, 35}, {299, 65, 65}}, 2147483647, 54.966555f, 54.966555f, "the largest wave"},
        {{{0, 35, 35}, {9, 45, 45}}, 500, 45, 45, "long after the last row"},
    };
    for (const auto& c : cases) {
        TrafficDefinition traffic;
        for (const Row& row : c.rows)
            traffic.maWaveSpeeds.emplace_back(row.wave, row.minimum, row.maximum);
        EXPECT_NEAR(traffic.GetWaveMinSpeedMPH(c.wave), c.minimum, 1e-4f) << c.why;
        EXPECT_NEAR(traffic.GetWaveMaxSpeedMPH(c.wave), c.maximum, 1e-4f) << c.why;
    }
}

TEST(StageDescriptionTest, AStageWithoutWaveSpeedsIsLoggedWhenPrepared)
{
    Stage stage;
    testing::internal::CaptureStderr();
    stage.Prepare();
    // Reading the captured text also ends the capture, so it is kept for the checks that follow.
    const std::string withoutRows = testing::internal::GetCapturedStderr();
    EXPECT_EQ(StageTest::CountLines(withoutRows), 1) << withoutRows;
    EXPECT_NE(withoutRows.find("no wave speeds"), std::string::npos) << withoutRows;
    // Preparing only logs the lack; the speeds still answer, with 0.
    EXPECT_EQ(stage.GetTraffic().GetWaveMaxSpeedMPH(0), 0.0f);

    Stage withRows;
    withRows.SetWaveSpeed(1, 35, 35);
    testing::internal::CaptureStderr();
    withRows.Prepare();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(StageDescriptionTest, WaveVehicleCounts)
{
    ZarvoLib::Wave wave;
    wave.maRoads.emplace_back(u"east", 1.0f, 2.0f, 3);
    wave.maRoads.emplace_back(u"west", 1.0f, 2.0f, 5);
    wave.maRoads.emplace_back(u"north", 1.0f, 2.0f);
    EXPECT_FALSE(wave.getWaveSpecifiesNumberOfVehicles());
    // A road without a count adds -1.
    EXPECT_EQ(wave.getNumVehicles(), 7);
    // Zero is a number the wave specifies, so it replaces the roads' sum of 3 + 5 - 1 = 7 instead
    // of meaning "not set".
    wave.miNumVehicles = 0;
    EXPECT_TRUE(wave.getWaveSpecifiesNumberOfVehicles());
    EXPECT_EQ(wave.getNumVehicles(), 0);
}

// The turn is read from the spline's name and the sides from how the from and to names begin, so
// northwest counts as north. In these rows an inside turn goes right and an outside turn left, and
// whatever is neither counts as straight ahead, which is why East_Inside_Turn, with its capitals,
// is straight.
TEST(StageDescriptionTest, SplineInfoReadsItsNames)
{
    const struct {
        const char16_t* name;
        const char16_t* from;
        const char16_t* to;
        bool right, left, fromEast, toEast, toSouth, toNorth;
    } cases[] = {
        {u"east_inside_second_turn", u"east", u"northwest", true, false, true, false, false, true},
        {u"east_outside_straight", u"east", u"west", false, false, true, false, false, false},
        {u"west_outside_turn", u"west", u"north", false, true, false, false, false, true},
        // Only the beginning counts: eastsouth is east, not south.
        {u"north_inside_straight", u"north", u"eastsouth", false, false, false, true, false, false},
        // Case counts.
        {u"East_Inside_Turn", u"East", u"South", false, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        const ZarvoLib::SplineInfo info(c.name, c.from, c.to, 0, 0);
        // The message shows the first five characters, cut to plain chars. Every name in the table
        // is at least that long and ASCII, which a new row must keep to.
        EXPECT_EQ(info.getTurnsRight(), c.right) << std::string(c.name, c.name + 5);
        EXPECT_EQ(info.getTurnsLeft(), c.left);
        EXPECT_EQ(info.getStraightAhead(), !c.right && !c.left);
        EXPECT_EQ(info.getFromEast(), c.fromEast);
        EXPECT_EQ(info.getToEast(), c.toEast);
        EXPECT_EQ(info.getToSouth(), c.toSouth);
        EXPECT_EQ(info.getToNorth(), c.toNorth);
    }
}

TEST(StageDescriptionTest, JunctionLayoutsAppendTheirRows)
{
    using Setter = void (Stage::*)();
    const struct {
        Setter setter;
        size_t rows;
    } layouts[] = {
        {&Stage::SetSplinesForJunction1, 16}, {&Stage::SetSplinesForJunction2, 16},
        {&Stage::SetSplinesForJunction3, 16}, {&Stage::SetSplinesForJunction4, 8},
        {&Stage::SetSplinesForJunction5, 10}, {&Stage::SetSplinesForJunction6, 16},
        {&Stage::SetSplinesForJunction7, 16}, {&Stage::SetSplinesForJunction8, 12},
        {&Stage::SetSplinesForJunction9, 12},
    };
    size_t total = 0;
    for (const auto& layout : layouts) {
        // The setters append, so each layout needs an empty stage for its count to be its own.
        Stage stage;
        (stage.*layout.setter)();
        EXPECT_EQ(stage.maSplineInfos.size(), layout.rows);
        total += stage.maSplineInfos.size();
    }
    EXPECT_EQ(total, 122u);

    // Layout 8 is layout 1 without the outside straights, in the same order.
    Stage crossing;
    crossing.SetSplinesForJunction1();
    Stage eight;
    eight.SetSplinesForJunction8();
    // Counts the rows of layout 8 matched so far; it moves on only for rows of layout 1 that are
    // not skipped.
    size_t next = 0;
    for (const ZarvoLib::SplineInfo& row : crossing.maSplineInfos) {
        if (row.mName.find(u"_outside_straight") != vystl::wstring::npos)
            continue;
        // Stops the test before the reads below could run past the end of the shorter list.
        ASSERT_LT(next, eight.maSplineInfos.size());
        EXPECT_EQ(eight.maSplineInfos[next].mName, row.mName);
        EXPECT_EQ(eight.maSplineInfos[next].miToLane, row.miToLane);
        ++next;
    }
    // All 12 rows must have been matched, so layout 8 has none of its own after the shared ones.
    EXPECT_EQ(next, eight.maSplineInfos.size());

    // A layout called twice is there twice.
    crossing.SetSplinesForJunction1();
    EXPECT_EQ(crossing.maSplineInfos.size(), 32u);
}

} // namespace
