#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "DataBuilder/DefaultJunctions.h"
#include "TestSupport/TempDir.h"
#include "ZarvoLibJunctionLayouts/JunctionLayouts.h"

namespace {

// The world's play area in pixels: traffic must enter it and leave it again to escape.
constexpr float K_LEFT = -80.0f, K_TOP = 240.0f, K_RIGHT = 1400.0f, K_BOTTOM = 1040.0f;
// The crossing every level's camera looks at (the catalogue's focal area).
constexpr float K_FOCAL_LEFT = 400.0f, K_FOCAL_TOP = 456.0f, K_FOCAL_RIGHT = 840.0f, K_FOCAL_BOTTOM = 824.0f;

bool InPlayArea(const DataBuilder::PathsFilePoint& p)
{
    return p.x1 >= K_LEFT && p.x1 < K_RIGHT && p.y1 >= K_TOP && p.y1 < K_BOTTOM;
}

bool InFocalArea(const DataBuilder::PathsFilePoint& p)
{
    return p.x1 >= K_FOCAL_LEFT && p.x1 < K_FOCAL_RIGHT && p.y1 >= K_FOCAL_TOP && p.y1 < K_FOCAL_BOTTOM;
}

bool BeginsWith(const std::string& name, const char* prefix)
{
    return name.rfind(prefix, 0) == 0;
}

TEST(DefaultJunctionsTest, EveryRowIsTracedThroughTheCrossingInItsDirection)
{
    for (int junction = 1; junction <= DataBuilder::K_DEFAULT_JUNCTION_COUNT; ++junction) {
        const std::vector<DataBuilder::PathsFilePath> paths = DataBuilder::MakeJunctionPaths(junction);
        const int layout = (junction - 1) % ZarvoLib::JunctionLayouts::KI_LAYOUT_COUNT + 1;
        const ZarvoLib::JunctionLayouts::Layout rows = ZarvoLib::JunctionLayouts::Get(layout);
        ASSERT_GE(paths.size(), static_cast<size_t>(rows.miCount) + 2) << "junction " << junction;
        for (int i = 0; i < rows.miCount; ++i) {
            const DataBuilder::PathsFilePath& path = paths[static_cast<size_t>(i)];
            const std::u16string_view name(rows.mpRows[i].mName);
            EXPECT_EQ(path.name, std::string(name.begin(), name.end()));
            const auto& first = path.points.front();
            const auto& last = path.points.back();
            EXPECT_FALSE(InPlayArea(first)) << path.name;
            EXPECT_FALSE(InPlayArea(last)) << path.name;
            bool crosses = false;
            for (size_t p = 1; p < path.points.size(); ++p) {
                crosses = crosses || InFocalArea(path.points[p]);
                EXPECT_TRUE(path.points[p].x1 != path.points[p - 1].x1 ||
                            path.points[p].y1 != path.points[p - 1].y1)
                    << path.name << " repeats point " << p;
            }
            EXPECT_TRUE(crosses) << path.name;
            // The stage turns a path traced against its compass name round; these need not be.
            if (BeginsWith(path.name, "north"))
                EXPECT_LT(first.y1, last.y1) << path.name;
            else if (BeginsWith(path.name, "south"))
                EXPECT_GT(first.y1, last.y1) << path.name;
            else if (BeginsWith(path.name, "east"))
                EXPECT_GT(first.x1, last.x1) << path.name;
            else
                EXPECT_LT(first.x1, last.x1) << path.name;
        }
        // The quake's hole and its walls, then each sink area with its walls, then the three force
        // fields.
        const size_t hole = static_cast<size_t>(rows.miCount);
        EXPECT_EQ(paths[hole].name, "hole_sink");
        EXPECT_EQ(paths[hole + 1].name, "hole_sunk");
        ASSERT_GE(paths.size(), hole + 5) << "junction " << junction;
        const size_t fields = paths.size() - 3;
        for (size_t i = hole + 2; i + 1 < fields; i += 2) {
            EXPECT_NE(paths[i].name.find("_sink"), std::string::npos) << paths[i].name;
            EXPECT_EQ(paths[i + 1].name.find("_sunk"), paths[i].name.find("_sink")) << paths[i + 1].name;
        }
    }
    EXPECT_TRUE(DataBuilder::MakeJunctionPaths(0).empty());
    EXPECT_TRUE(DataBuilder::MakeJunctionPaths(19).empty());
}

// The force fields close the junction on three sides for the player's car, beyond the play area so
// that they never touch the traffic while it plays (the game reads their vertices in pixels too).
TEST(DefaultJunctionsTest, ForceFieldsCloseTheWestNorthAndEastBeyondThePlayArea)
{
    for (int junction = 1; junction <= DataBuilder::K_DEFAULT_JUNCTION_COUNT; ++junction) {
        const std::vector<DataBuilder::PathsFilePath> paths = DataBuilder::MakeJunctionPaths(junction);
        ASSERT_GE(paths.size(), 3u);
        const std::string names[] = {"forcefield_west", "forcefield_north", "forcefield_east"};
        for (size_t i = 0; i < 3; ++i) {
            const DataBuilder::PathsFilePath& field = paths[paths.size() - 3 + i];
            EXPECT_EQ(field.name, names[i]) << "junction " << junction;
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            for (const DataBuilder::PathsFilePoint& p : field.points) {
                x0 = std::min(x0, p.x2), x1 = std::max(x1, p.x2);
                y0 = std::min(y0, p.y2), y1 = std::max(y1, p.y2);
            }
            // Its rectangle meets the play area's edge and no more.
            EXPECT_TRUE(x1 <= K_LEFT || x0 >= K_RIGHT || y1 <= K_TOP)
                << field.name << " of junction " << junction;
        }
        // Together they reach round the play area: its west edge, its top and its east edge.
        const auto& west = paths[paths.size() - 3].points;
        const auto& north = paths[paths.size() - 2].points;
        const auto& east = paths[paths.size() - 1].points;
        EXPECT_EQ(west[0].x2, K_LEFT);
        EXPECT_EQ(north[1].y2, K_TOP);
        EXPECT_EQ(east[2].x2, K_RIGHT);
    }
}

TEST(DefaultJunctionsTest, FilesWhereTheGameLooks)
{
    TestSupport::TempDir root("junctions");
    std::string error;
    ASSERT_TRUE(DataBuilder::WriteDefaultJunctions(root.Path(), &error)) << error;
    EXPECT_EQ(DataBuilder::JunctionFileStem(7), "Junction07");
    for (int junction = 1; junction <= DataBuilder::K_DEFAULT_JUNCTION_COUNT; ++junction) {
        EXPECT_TRUE(
            std::filesystem::is_regular_file(DataBuilder::JunctionPathsFilePath(root.Path(), junction)));
        EXPECT_TRUE(
            std::filesystem::is_regular_file(DataBuilder::JunctionPropsFilePath(root.Path(), junction)));
    }
    EXPECT_EQ(DataBuilder::JunctionPathsFilePath(root.Path(), 9),
              root.Path() / "LEVELS" / "PATHS" / "JUNCTION09.PATHS");
    EXPECT_EQ(DataBuilder::JunctionPropsFilePath(root.Path(), 1),
              root.Path() / "LEVELS" / "PROPS" / "JUNCTION01.PROPS");
}

} // namespace
