/*
 * Writes paths and props files into a temporary data root, loads them through a Stage and checks
 * the splines, roads, lanes, polygons and force fields that result, together with what is logged
 * to stderr. Generated junction files go through Stage::Prepare, while short hand-written texts
 * mostly go through the fixture's LoadPaths and pin down the format's rules. A path's name decides
 * what it turns into. Splines and force fields are converted at 8 pixels per metre; ground
 * polygons and lanes stay in pixels. A damaged file is reported once until ForgetReports is
 * called, so loading through the helper or directly can log differently.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "DataBuilder/DefaultJunctions.h"
#include "StageFiles.h"
#include "ZarvoLibLevel/Stage.h"

namespace {

using StageTest::CountLines;
using ZarvoLib::Lane;
using ZarvoLib::Stage;
using ZarvoLib::TrafficSpline;

constexpr float K_STAGE_PATHS_PI = 3.14159265f;

class StagePathsTest : public StageTest::StageFileTest {
protected:
    // Junction 1's generated files, read by a stage of layout 1.
    std::string PrepareJunctionOne(Stage& stage, std::vector<DataBuilder::PathsFilePath> paths)
    {
        std::string error;
        // EXPECT rather than ASSERT: a fatal gtest check returns without a value and cannot stand
        // in a function that returns a string.
        EXPECT_TRUE(
            DataBuilder::WritePathsFile(DataBuilder::JunctionPathsFilePath(mFolder.Path(), 1), paths, &error))
            << error;
        EXPECT_TRUE(DataBuilder::WritePropsFile(DataBuilder::JunctionPropsFilePath(mFolder.Path(), 1),
                                                DataBuilder::MakeJunctionProps(1), &error))
            << error;
        stage.SetPaths(u"Junction01.paths");
        stage.SetPropsFile(u"Junction01.props");
        stage.SetSplinesForJunction1();
        stage.SetWaveSpeed(1, 35, 35);
        stage.SetFocalArea(400, 456, 440, 368);
        // Capture starts right before Prepare, so the returned text holds what preparing logged,
        // and an empty string means it had nothing to report.
        testing::internal::CaptureStderr();
        stage.Prepare();
        return testing::internal::GetCapturedStderr();
    }

    // Hands back a pointer into maTrafficSplines, null for an unknown name; it must not be used
    // after the stage is prepared again.
    static const TrafficSpline* FindSpline(const Stage& stage, const vystl::wstring& name)
    {
        for (const TrafficSpline& spline : stage.maTrafficSplines) {
            if (spline.mName == name)
                return &spline;
        }
        return nullptr;
    }
    static int SplineIndex(const Stage& stage, const vystl::wstring& name)
    {
        const TrafficSpline* spline = FindSpline(stage, name);
        // Subtracting the start of the vector from the element's address gives the index that
        // lanes keep in maSplines; -1 stands for a missing spline and matches no valid entry.
        return spline ? static_cast<int>(spline - stage.maTrafficSplines.data()) : -1;
    }
    static const Lane* FindLane(const Stage& stage, const vystl::wstring& road, int number)
    {
        for (const auto& lane : stage.maLanes) {
            // A lane knows its road as an index into maRoads, so the name is looked up from there.
            // A number alone does not identify a lane, because roads number their lanes
            // separately.
            if (stage.maRoads[static_cast<size_t>(lane->miRoad)]->mName == road && lane->miNumber == number)
                return lane.get();
        }
        return nullptr;
    }
    static std::vector<vystl::wstring> PolygonNames(const Stage& stage)
    {
        std::vector<vystl::wstring> names;
        for (const ZarvoLib::Polygon& polygon :
             stage.mCollisionLevels[Stage::KI_GROUND_COLLISION_LEVEL].mPolygons)
            names.push_back(polygon.mName);
        return names;
    }
    static vystl::wstring Wide(const std::string& text) { return vystl::wstring(text.begin(), text.end()); }
};

TEST_F(StagePathsTest, GeneratedJunctionOneBecomesRoadsLanesAndSplinesInMetres)
{
    const std::vector<DataBuilder::PathsFilePath> paths = DataBuilder::MakeJunctionPaths(1);
    Stage stage;
    EXPECT_EQ(PrepareJunctionOne(stage, paths), "");

    ASSERT_EQ(stage.maTrafficSplines.size(), 16u);
    ASSERT_EQ(stage.maRoads.size(), 4u);
    ASSERT_EQ(stage.maLanes.size(), 16u);

    // Every spline is its path in metres, linked to its row, its roads and its lanes.
    for (const DataBuilder::PathsFilePath& path : paths) {
        const TrafficSpline* spline = FindSpline(stage, Wide(path.name));
        // rfind with position 0 can match at the start and nowhere else, so it tests for a prefix.
        // Paths with these prefixes become polygons, not splines.
        if (path.name.rfind("hole_", 0) == 0 || path.name.rfind("forcefield_", 0) == 0) {
            EXPECT_EQ(spline, nullptr);
            continue;
        }
        ASSERT_NE(spline, nullptr) << path.name;
        ASSERT_EQ(spline->mPoints.size(), path.points.size()) << path.name;
        float pixels = 0.0f;
        for (size_t i = 0; i < path.points.size(); ++i) {
            const DataBuilder::PathsFilePoint& p = path.points[i];
            // The expected distance adds up the straight lines between first pairs, so mfDistance
            // is the length from point to point, not along a curve: two points 800 pixels apart
            // add 100 m.
            if (i > 0)
                pixels += std::hypot(p.x1 - path.points[i - 1].x1, p.y1 - path.points[i - 1].y1);
            EXPECT_NEAR(spline->mPoints[i].mPosition.X, p.x1 / 8.0f, 1e-3f) << path.name << " point " << i;
            EXPECT_NEAR(spline->mPoints[i].mPosition.Y, p.y1 / 8.0f, 1e-3f) << path.name << " point " << i;
            EXPECT_NEAR(spline->mPoints[i].mA.X, p.x2 / 8.0f, 1e-3f);
            EXPECT_NEAR(spline->mPoints[i].mB.Y, p.y3 / 8.0f, 1e-3f);
            EXPECT_NEAR(spline->mPoints[i].mfDistance, pixels / 8.0f, 1e-2f);
        }
        ASSERT_NE(spline->mpSplineInfo, nullptr);
        EXPECT_EQ(spline->mpSplineInfo->mName, spline->mName);
        // Follows the links from spline to lane to road by index and compares the result with the
        // row's from and to, which catches a spline attached to the wrong lane or road.
        const Lane& start = *stage.maLanes[static_cast<size_t>(spline->miStartLane)];
        const Lane& end = *stage.maLanes[static_cast<size_t>(spline->miEndLane)];
        EXPECT_EQ(stage.maRoads[static_cast<size_t>(start.miRoad)]->mName, spline->mpSplineInfo->mFrom);
        EXPECT_EQ(start.miNumber, spline->mpSplineInfo->miFromLane);
        EXPECT_EQ(stage.maRoads[static_cast<size_t>(end.miRoad)]->mName, spline->mpSplineInfo->mTo);
        EXPECT_EQ(end.miNumber, spline->mpSplineInfo->miToLane);
    }

    // Rows naming one road and lane share a lane: east 0 starts two splines, east 2 ends two.
    const Lane* east0 = FindLane(stage, u"east", 0);
    ASSERT_NE(east0, nullptr);
    EXPECT_EQ(east0->meType, Lane::E_START);
    EXPECT_EQ(east0->maSplines, (vystl::vector<int>{SplineIndex(stage, u"east_inside_straight"),
                                                    SplineIndex(stage, u"east_inside_turn")}));
    const Lane* east2 = FindLane(stage, u"east", 2);
    ASSERT_NE(east2, nullptr);
    EXPECT_EQ(east2->meType, Lane::E_END);
    EXPECT_EQ(east2->maSplines, (vystl::vector<int>{SplineIndex(stage, u"west_outside_straight"),
                                                    SplineIndex(stage, u"north_outside_turn")}));
    const ZarvoLib::Road& east = *stage.maRoads[static_cast<size_t>(east0->miRoad)];
    EXPECT_EQ(east.maStartLanes.size(), 2u);
    EXPECT_EQ(east.maEndLanes.size(), 2u);

    // A lane stands where its splines start (entry) or end (exit), still in pixels, heading
    // along them: east 0 at the east edge heading west.
    EXPECT_NEAR(east0->getPosition().X, 1640.0f, 1e-2f);
    EXPECT_NEAR(east0->getPosition().Y, 580.0f, 1e-2f);
    // Together with pi for south in the reversal test, -pi / 2 for west puts angle 0 at up the
    // screen, unlike a line brush, whose 0 points along x.
    EXPECT_NEAR(east0->getRotation(), -K_STAGE_PATHS_PI / 2, 1e-4f);

    // The quake's hole is a ground polygon in pixels.
    const ZarvoLib::Polygon* hole = stage.FindPolygon(u"hole_sink");
    ASSERT_NE(hole, nullptr);
    EXPECT_NEAR(hole->GetBoundingBoxCentre().X, 646.0f, 0.5f);
    EXPECT_NE(stage.FindPolygon(u"hole_sunk"), nullptr);
    EXPECT_FALSE(stage.maMeteorPositions.empty());

    // The force fields west, north and east of the play area, read from pixels into metres.
    ASSERT_EQ(stage.maForcefieldPolygons.size(), 3u);
    EXPECT_EQ(stage.maForcefieldPolygons[1].mName, u"forcefield_north");
    // Y grows downwards, so the south edge is the largest y; the start value lies far below the
    // real ones. The expected edge is 240 / 8 = 30 m.
    float southEdge = -1e9f;
    for (const auto& point : stage.maForcefieldPolygons[1].mPoints)
        southEdge = std::max(southEdge, point.Y);
    EXPECT_NEAR(southEdge, 30.0f, 1e-3f) << "the play area's top, 240 px";

    // The generated props: the parked car's name counts among the prop type names.
    size_t props = 0;
    // Counts the records of kind kProp alone, since adding a bool adds 1 or 0; the stage must hold
    // as many props as the generator made.
    for (const DataBuilder::PropsFileRecord& record : DataBuilder::MakeJunctionProps(1))
        props += record.kind == DataBuilder::PropsFileRecord::kProp;
    EXPECT_GT(props, 7u);
    EXPECT_EQ(stage.GetPropsDefinition().maProps.size(), props);
    ASSERT_EQ(stage.GetParkedVehicleDefinition().maVehicles.size(), 1u);
    EXPECT_EQ(stage.GetParkedVehicleDefinition().maVehicles[0].mName, u"car_generic");
    EXPECT_EQ(stage.maMoneyBagPositions.size(), 3u);
    EXPECT_EQ(stage.maManholePositions.size(), 2u);
}

TEST_F(StagePathsTest, PreparingAStageAgainRebuildsItsPathsInsteadOfAddingToThem)
{
    // Each game prepares the catalogue's stages at its first level load; a second game in one
    // process prepares the same stages again.
    Stage stage;
    EXPECT_EQ(PrepareJunctionOne(stage, DataBuilder::MakeJunctionPaths(1)), "");
    const size_t polygons = PolygonNames(stage).size();
    const size_t forcefields = stage.maForcefieldPolygons.size();
    ASSERT_GT(polygons, 0u);
    ASSERT_GT(forcefields, 0u);
    testing::internal::CaptureStderr();
    // Reads the same files again, still in the temporary folder. If the lists were not emptied
    // first, 16 splines would become 32.
    stage.Prepare();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    EXPECT_EQ(stage.maTrafficSplines.size(), 16u);
    EXPECT_EQ(stage.maRoads.size(), 4u);
    EXPECT_EQ(stage.maLanes.size(), 16u);
    EXPECT_EQ(PolygonNames(stage).size(), polygons);
    EXPECT_EQ(stage.maForcefieldPolygons.size(), forcefields);
    // The lanes point at the splines of this preparation.
    for (size_t i = 0; i < stage.maTrafficSplines.size(); ++i) {
        const TrafficSpline& spline = stage.maTrafficSplines[i];
        // The cast turns a negative lane index into a huge one, so an unlinked spline fails here
        // instead of reading outside maLanes.
        ASSERT_LT(static_cast<size_t>(spline.miStartLane), stage.maLanes.size());
        const vystl::vector<int>& lanes = stage.maLanes[static_cast<size_t>(spline.miStartLane)]->maSplines;
        // The link has to hold both ways: the spline names its start lane and that lane lists the
        // spline, with no index beyond the last spline.
        EXPECT_NE(std::find(lanes.begin(), lanes.end(), static_cast<int>(i)), lanes.end());
        EXPECT_LT(static_cast<size_t>(*std::max_element(lanes.begin(), lanes.end())),
                  stage.maTrafficSplines.size());
    }
}

TEST_F(StagePathsTest, ASplineTracedAgainstItsCompassNameIsReversed)
{
    // North paths run southwards; traced upwards, the first point is taken as the last.
    std::vector<DataBuilder::PathsFilePath> paths = DataBuilder::MakeJunctionPaths(1);
    const auto north = std::find_if(paths.begin(), paths.end(),
                                    [](const auto& path) { return path.name == "north_inside_straight"; });
    ASSERT_NE(north, paths.end());
    // Copied before std::reverse, because afterwards front() is the bottom point.
    const DataBuilder::PathsFilePoint top = north->points.front();
    std::reverse(north->points.begin(), north->points.end());
    Stage stage;
    PrepareJunctionOne(stage, paths);
    const TrafficSpline* spline = FindSpline(stage, u"north_inside_straight");
    ASSERT_NE(spline, nullptr);
    EXPECT_FLOAT_EQ(spline->mPoints.front().mPosition.Y, top.y1 / 8.0f);
    // Distance starts at 0 on the new first point, so distances follow the final order of the
    // points, not the order in the file.
    EXPECT_FLOAT_EQ(spline->mPoints.front().mfDistance, 0.0f);
    EXPECT_GT(spline->mPoints.back().mPosition.Y, spline->mPoints.front().mPosition.Y);
    // Heading south: pi.
    EXPECT_NEAR(std::fabs(spline->mPoints.front().mfRotation), K_STAGE_PATHS_PI, 1e-4f);

    // Each name fixes a direction: north paths have y growing, south y falling, east x falling and
    // west x growing. A path traced the other way is turned round, so an east path written from x
    // 100 to 900 comes back starting at 900.
    const struct {
        const char* name;
        float firstX, firstY, lastX, lastY;
        bool reversed;
    } cases[] = {
        {"north_inside_straight", 600, 100, 600, 600, false},
        {"north_inside_straight", 600, 600, 600, 100, true},
        {"north_inside_straight", 100, 300, 600, 300, false}, // equal y never reverses
        {"south_inside_straight", 600, 600, 600, 100, false},
        {"south_inside_straight", 600, 100, 600, 600, true},
        {"east_inside_straight", 900, 300, 100, 300, false},
        {"east_inside_straight", 100, 300, 900, 300, true},
        {"west_inside_straight", 100, 300, 900, 300, false},
        {"west_inside_straight", 900, 300, 100, 300, true},
    };
    for (const auto& c : cases) {
        Stage one;
        // std::to_string writes six decimals, so an east case reads "900.000000 300.000000", then
        // "100.000000 300.000000"; the control pairs left out read as 0.
        const std::string text = std::string("[path] ") + c.name + "\n" + std::to_string(c.firstX) + " " +
                                 std::to_string(c.firstY) + "\n" + std::to_string(c.lastX) + " " +
                                 std::to_string(c.lastY) + "\n";
        LoadPaths(one, text);
        ASSERT_EQ(one.maTrafficSplines.size(), 1u) << text;
        const float firstX = one.maTrafficSplines[0].mPoints.front().mPosition.X * 8.0f;
        EXPECT_FLOAT_EQ(firstX, c.reversed ? c.lastX : c.firstX) << text;
    }
}

TEST_F(StagePathsTest, PathKindsByName)
{
    Stage stage;
    // Ground polygons here are solid, sunken and raised, and pool_sunk by its ending. The ending
    // needs its underscore, so plain sink is not one. A name that fits no kind, such as
    // road_marking, is dropped without a log line.
    const std::string log = LoadPaths(stage,
                                      "[path] solid\n1 2 3 4\n"
                                      "[path] sunken\n1 2 3 4\n"
                                      "[path] raised\n1 2 3 4\n"
                                      "[path] pool_sunk\n1 2 3 4\n"
                                      "[path] water_Sink\n1 2 3 4\n" // case counts: not a polygon
                                      "[path] sink\n1 2 3 4\n"
                                      "[path] ForceField_01\n10 20 30 40 50 60\n"
                                      "[path] forcefield_east\n10 20 30 40\n"
                                      "[path] road_marking\n1 2 3 4\n");
    EXPECT_EQ(log, "");
    EXPECT_EQ(PolygonNames(stage),
              (std::vector<vystl::wstring>{u"solid", u"sunken", u"raised", u"pool_sunk"}));
    EXPECT_TRUE(stage.maTrafficSplines.empty());
    // Forcefields are named in any case and their vertices are in metres.
    ASSERT_EQ(stage.maForcefieldPolygons.size(), 2u);
    EXPECT_EQ(stage.maForcefieldPolygons[0].mName, u"ForceField_01");
    // The vertex is the second pair of the line, not the first: 30 / 8 = 3.75 and 40 / 8 = 5.
    EXPECT_FLOAT_EQ(stage.maForcefieldPolygons[0].mPoints[0].X, 3.75f);
    EXPECT_FLOAT_EQ(stage.maForcefieldPolygons[0].mPoints[0].Y, 5.0f);
    EXPECT_FLOAT_EQ(stage.maForcefieldPolygons[1].mPoints[0].Y, 5.0f);
}

TEST_F(StagePathsTest, PointLinesAndHeaders)
{
    // In the two-space line the fields are 10, empty, 20, 30 and 40, so the second pair is 20 and
    // 30. A line of spaces is still a point, whereas a line with nothing in it ends the reading.
    // With [path]xa_sink the x is taken for the separator, which leaves the name a_sink.
    const struct {
        const char* text;
        const char16_t* polygon;
        float x, y;
        const char* why;
    } cases[] = {
        {"[path] solid\n10 20 30 40 50 60\n", u"solid", 30, 40, "the second pair"},
        {"[path] solid\n10 20\n", u"solid", 0, 0, "missing numbers read as 0"},
        {"[path] solid\n10  20 30 40\n", u"solid", 20, 30, "two spaces make an empty field"},
        {"[path] solid\n10 20 30 40 \n", u"solid", 30, 40, "a space at the end adds no field"},
        {"[path] solid\n   \n", u"solid", 0, 0, "a line of spaces is a point of zeros"},
        {"  [path] solid  \r\n1 2 3 4 5 6 7 8\r\n", u"solid", 3, 4,
         "trimmed; numbers past the sixth ignored"},
        {"[path]\tsolid\n1 2 3 4\n", u"solid", 3, 4, "a tab before the name"},
        {"[path]xa_sink\n1 2 3 4\n", u"a_sink", 3, 4, "one character after the header is skipped"},
        {"[path]ab_sink\n1 2 3 4\n", u"b_sink", 3, 4, "whatever it is"},
        {"1 2 3 4\n[path] solid\n5 6 7 8\n", u"solid", 7, 8, "lines before the first header are ignored"},
    };
    for (const auto& c : cases) {
        Stage stage;
        EXPECT_EQ(LoadPaths(stage, c.text), "") << c.why;
        const ZarvoLib::Polygon* polygon = stage.FindPolygon(c.polygon);
        ASSERT_NE(polygon, nullptr) << c.why;
        ASSERT_EQ(polygon->mPoints.size(), 1u) << c.why;
        EXPECT_FLOAT_EQ(polygon->mPoints[0].X, c.x) << c.why;
        EXPECT_FLOAT_EQ(polygon->mPoints[0].Y, c.y) << c.why;
    }

    // A spline point keeps all three pairs.
    Stage stage;
    LoadPaths(stage, "[path] east_inside_straight\n800 20 30 40 50 60\n100 20 30 40 50 60\n");
    ASSERT_EQ(stage.maTrafficSplines.size(), 1u);
    const ZarvoLib::SplinePoint& point = stage.maTrafficSplines[0].mPoints[0];
    EXPECT_FLOAT_EQ(point.mPosition.X, 100.0f);
    EXPECT_FLOAT_EQ(point.mA.X, 30.0f / 8.0f);
    EXPECT_FLOAT_EQ(point.mB.Y, 60.0f / 8.0f);
}

TEST_F(StagePathsTest, ABlankLineEndsReadingAndTheOpenPathIsKept)
{
    Stage stage;
    // The empty third line stops the reader, so the point 5 6 7 8 and the raised path are not
    // read, and solid keeps its one vertex.
    LoadPaths(stage, "[path] solid\n1 2 3 4\n\n5 6 7 8\n[path] raised\n1 2 3 4\n");
    EXPECT_EQ(PolygonNames(stage), std::vector<vystl::wstring>{u"solid"});
    EXPECT_EQ(stage.FindPolygon(u"solid")->mPoints.size(), 1u);
}

TEST_F(StagePathsTest, AJunctionLayoutDropsPathsItHasNoRowFor)
{
    // Written directly, since the LoadPaths helper would select layout 1. The dropped path comes
    // first, which shows that reading continues past it.
    WritePaths("EIGHT.PATHS", "[path] east_outside_straight\n900 1\n100 1\n"
                              "[path] east_inside_straight\n900 1\n100 1\n");
    Stage stage;
    stage.SetPaths(u"eight.paths");
    stage.SetSplinesForJunction8();
    testing::internal::CaptureStderr();
    stage.LoadPaths(stage.mPathsFile);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(stage.maTrafficSplines.size(), 1u);
    EXPECT_EQ(stage.maTrafficSplines[0].mName, u"east_inside_straight");
}

TEST_F(StagePathsTest, DamagedFilesLoadWhatPrecedesTheFaultAndSayWhere)
{
    // The where text follows the file name and counts lines from 1: with "1 x 3 4" as the third
    // line it is ":3: ". A bad line ends the reading and keeps what came before, so raised is
    // missing there. A header without a name, or a spline path without points, costs that path
    // alone. 1e39 fails because a float ends at about 3.4e38.
    const struct {
        std::string text;
        std::vector<vystl::wstring> polygons;
        size_t splines;
        const char* where;
        const char* why;
    } cases[] = {
        {"[path] solid\n1 2 3 4\n\x01\x7f\xfe\n[path] raised\n1 2 3 4\n",
         {u"solid"},
         0,
         ":3: ",
         "garbled bytes"},
        {"[path] solid\n1 2 3 4\n1 x 3 4\n[path] raised\n1 2 3 4\n",
         {u"solid"},
         0,
         ":3: ",
         "a field not a number"},
        {"[path] solid\n1 2 3 4\n1 2 3,5 4\n", {u"solid"}, 0, ":3: ", "a decimal comma"},
        {"[path] solid\n1 2 3 4\n1 2 3 1e39\n", {u"solid"}, 0, ":3: ", "beyond the float range"},
        {"[path] east_inside_straight\n900 1\n100 1\n[path] solid\n1 2 3 4\n[pa",
         {u"solid"},
         1,
         ":6: ",
         "cut short in a header"},
        {"[path] solid\n1 2 3 4\n5 6 7",
         {u"solid"},
         0,
         ":3: the file ends inside this line",
         "cut in a point line"},
        {"\x89PNG\r\n\x1a\n", {}, 0, ":1: ", "not a paths file at all"},
        {"", {}, 0, ":1: the file holds no lines", "empty"},
        {"\n[path] solid\n1 2 3 4\n", {}, 0, ":1: the file holds no lines", "an empty first line"},
        // Skipped, and reading goes on.
        {"[path]\n1 2 3 4\n[path] solid\n5 6 7 8\n", {u"solid"}, 0, ":1: ", "a header without a name"},
        {"[path] \n1 2 3 4\n[path] solid\n5 6 7 8\n",
         {u"solid"},
         0,
         ":1: ",
         "a header of only spaces after it"},
        {"[path] solid\n1 2 3 4\n[path] east_inside_straight\n[path] raised\n1 2 3 4\n",
         {u"solid", u"raised"},
         0,
         ":3: ",
         "a spline path without points"},
    };
    for (const auto& c : cases) {
        Stage stage;
        const std::string log = LoadPaths(stage, c.text);
        EXPECT_EQ(PolygonNames(stage), c.polygons) << c.why;
        EXPECT_EQ(stage.maTrafficSplines.size(), c.splines) << c.why;
        EXPECT_EQ(CountLines(log), 1) << c.why << ": " << log;
        // rfind at position 0 checks that the log starts with the file's path and the line number;
        // the wording after that is mostly left open.
        EXPECT_EQ(log.rfind("Levels\\Paths\\t.paths" + std::string(c.where), 0), 0u) << c.why << ": " << log;
    }
    // The polygon before the fault keeps its vertex, and a cut line is left out.
    Stage stage;
    LoadPaths(stage, "[path] solid\n1 2 3 4\n1 x 3 4\n");
    EXPECT_EQ(stage.FindPolygon(u"solid")->mPoints.size(), 1u);
    Stage cut;
    // With a line break after it, "5 6 7" would be a point whose missing numbers read as 0;
    // without one it counts as cut and adds no vertex.
    LoadPaths(cut, "[path] solid\n1 2 3 4\n5 6 7");
    EXPECT_EQ(cut.FindPolygon(u"solid")->mPoints.size(), 1u);
}

// The stages of a junction's three modes load the same files: a damaged one is named by the
// first only.
TEST_F(StagePathsTest, AFileEveryModeLoadsIsNamedOnce)
{
    const std::string text = "[path] solid\n1 2 3 4\n[path] raised\n1 2 3 4\n1 2 3 1e39\n";
    Stage first;
    EXPECT_EQ(CountLines(LoadPaths(first, text)), 1);
    for (int mode = 0; mode < 2; ++mode) {
        // These stages load without the helper, whose ForgetReports would let the same file be
        // reported again.
        Stage again;
        again.SetPaths(u"t.paths");
        again.SetSplinesForJunction1();
        testing::internal::CaptureStderr();
        again.LoadPaths(again.mPathsFile);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(PolygonNames(again), PolygonNames(first));
    }
}

TEST_F(StagePathsTest, AMissingFileReadsAsEmptyAndIsLogged)
{
    Stage stage;
    // No other test here uses this file name, so an earlier report in the same process cannot
    // silence the line expected below.
    stage.SetPaths(u"missing.paths");
    stage.SetSplinesForJunction1();
    testing::internal::CaptureStderr();
    stage.LoadPaths(stage.mPathsFile);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log, "Can't open file 'Levels\\Paths\\missing.paths' for reading\n");
    EXPECT_TRUE(stage.maTrafficSplines.empty());
    EXPECT_TRUE(stage.maLanes.empty());
    // Other stages of the same junction do not name it again.
    Stage again;
    testing::internal::CaptureStderr();
    again.LoadPaths(stage.mPathsFile);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

} // namespace
