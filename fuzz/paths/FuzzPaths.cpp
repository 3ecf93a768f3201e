// Feeds arbitrary bytes to the stage's paths file reader, as the paths file of a stage that
// knows the rows of all nine junction layouts. Every input must end in a clean stop with a
// consistent junction: each traffic spline has points, its layout row and valid lanes; each lane
// holds valid splines on a valid road; ground polygons and forcefields carry names of their kind;
// every number is finite. And the reader must keep exactly what precedes the first damaged line:
// the lines before it, read as a file of their own, give the same junction.

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "Check.h"
#include "DataRoot.h"
#include "FuzzTarget.h"
#include "StageFileLines.h"
#include "ZarvoLibLevel/StageFileReader.h"
#include "Z4Language/StringUtils.h"
#include "ZarvoLibLevel/Stage.h"

namespace {

using FuzzSupport::Check;
using ZarvoLib::Stage;

const std::filesystem::path& Folder()
{
    static const std::filesystem::path folder = FuzzSupport::MakeDataFolder("fuzz-paths", "LEVELS/PATHS");
    return folder;
}

void Load(Stage& stage, const char16_t* name)
{
    stage.SetPaths(name);
    stage.SetSplinesForJunction1();
    stage.SetSplinesForJunction4();
    stage.SetSplinesForJunction5();
    stage.SetSplinesForJunction6();
    stage.SetSplinesForJunction8();
    stage.SetSplinesForJunction9();
    stage.LoadPaths(stage.mPathsFile);
    stage.GetMeteorPositions();
}

bool Finite(const Microsoft::Xna::Framework::Vector3& v)
{
    return std::isfinite(v.X) && std::isfinite(v.Y) && std::isfinite(v.Z);
}

void CheckConsistent(const Stage& stage)
{
    const int splines = static_cast<int>(stage.maTrafficSplines.size());
    const int lanes = static_cast<int>(stage.maLanes.size());
    const int roads = static_cast<int>(stage.maRoads.size());
    for (int k = 0; k < splines; ++k) {
        const ZarvoLib::TrafficSpline& spline = stage.maTrafficSplines[static_cast<size_t>(k)];
        Check(!spline.mPoints.empty(), "a spline without points");
        Check(spline.mpSplineInfo != nullptr && spline.mpSplineInfo->mName == spline.mName, "spline row");
        Check(spline.miStartLane >= 0 && spline.miStartLane < lanes, "start lane");
        Check(spline.miEndLane >= 0 && spline.miEndLane < lanes, "end lane");
        for (const ZarvoLib::SplinePoint& point : spline.mPoints) {
            Check(Finite(point.mPosition) && Finite(point.mA) && Finite(point.mB), "a point not finite");
            Check(std::isfinite(point.mfRotation), "a heading not finite");
        }
    }
    for (const auto& lane : stage.maLanes) {
        Check(lane->miRoad >= 0 && lane->miRoad < roads, "lane road");
        Check(!lane->maSplines.empty(), "a lane without splines");
        for (int k : lane->maSplines)
            Check(k >= 0 && k < splines, "lane spline");
    }
    for (int a = 0; a < roads; ++a) {
        const ZarvoLib::Road& road = *stage.maRoads[static_cast<size_t>(a)];
        for (int b = a + 1; b < roads; ++b)
            Check(road.mName != stage.maRoads[static_cast<size_t>(b)]->mName, "two roads of one name");
        for (int lane : road.maStartLanes)
            Check(lane >= 0 && lane < lanes && stage.maLanes[static_cast<size_t>(lane)]->miRoad == a,
                  "road lane");
        for (int lane : road.maEndLanes)
            Check(lane >= 0 && lane < lanes && stage.maLanes[static_cast<size_t>(lane)]->miRoad == a,
                  "road lane");
    }
    for (const ZarvoLib::Polygon& polygon :
         stage.mCollisionLevels[Stage::KI_GROUND_COLLISION_LEVEL].mPolygons)
        Check(Stage::IsPolygonPathName(polygon.mName), "polygon name");
    for (const ZarvoLib::Polygon& polygon : stage.maForcefieldPolygons)
        Check(Stage::IsForcefieldPathName(polygon.mName), "forcefield name");
    for (const auto& position : stage.maMeteorPositions)
        Check(Finite(position), "meteor position");
}

bool SamePolygons(const vystl::vector<ZarvoLib::Polygon>& a, const vystl::vector<ZarvoLib::Polygon>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].mName != b[i].mName || a[i].mPoints.size() != b[i].mPoints.size())
            return false;
        for (size_t p = 0; p < a[i].mPoints.size(); ++p) {
            if (a[i].mPoints[p].X != b[i].mPoints[p].X || a[i].mPoints[p].Y != b[i].mPoints[p].Y)
                return false;
        }
    }
    return true;
}

bool SameJunction(const Stage& a, const Stage& b)
{
    if (a.maTrafficSplines.size() != b.maTrafficSplines.size() || a.maLanes.size() != b.maLanes.size() ||
        a.maRoads.size() != b.maRoads.size())
        return false;
    for (size_t k = 0; k < a.maTrafficSplines.size(); ++k) {
        const ZarvoLib::TrafficSpline& s = a.maTrafficSplines[k];
        const ZarvoLib::TrafficSpline& t = b.maTrafficSplines[k];
        if (s.mName != t.mName || s.miStartLane != t.miStartLane || s.miEndLane != t.miEndLane ||
            s.mPoints.size() != t.mPoints.size())
            return false;
        for (size_t p = 0; p < s.mPoints.size(); ++p) {
            if (s.mPoints[p].mPosition.X != t.mPoints[p].mPosition.X ||
                s.mPoints[p].mPosition.Y != t.mPoints[p].mPosition.Y ||
                s.mPoints[p].mA.X != t.mPoints[p].mA.X)
                return false;
        }
    }
    for (size_t i = 0; i < a.maLanes.size(); ++i) {
        if (a.maLanes[i]->miRoad != b.maLanes[i]->miRoad ||
            a.maLanes[i]->maSplines != b.maLanes[i]->maSplines)
            return false;
    }
    for (size_t i = 0; i < a.maRoads.size(); ++i) {
        if (a.maRoads[i]->mName != b.maRoads[i]->mName)
            return false;
    }
    return SamePolygons(a.mCollisionLevels[Stage::KI_GROUND_COLLISION_LEVEL].mPolygons,
                        b.mCollisionLevels[Stage::KI_GROUND_COLLISION_LEVEL].mPolygons) &&
           SamePolygons(a.maForcefieldPolygons, b.maForcefieldPolygons);
}

// After the first header, a point line with a field among its first six that is not a number is
// damaged.
std::optional<std::string> LinesBeforeDamage(const char16_t* name)
{
    bool inPath = false;
    return FuzzSupport::StageLinesBeforeDamage(
        vystl::wstring(u"Levels\\Paths\\") + name, [&inPath](const vystl::wstring& line) {
            vystl::wstring trimmed = line;
            System::StringUtils::Trim(&trimmed);
            if (trimmed.size() >= 6 && trimmed.compare(0, 6, u"[path]") == 0) {
                inPath = true;
                return false;
            }
            const auto fields = System::StringUtils::Split(trimmed, u" ");
            for (size_t i = 0; inPath && i < fields.size() && i < 6; ++i) {
                if (!ZarvoLib::IsNumberField(fields[i]))
                    return true;
            }
            return false;
        });
}

} // namespace

extern "C" void FuzzTargetPrepare()
{
    Folder();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::WriteInput(Folder() / "FUZZ.PATHS", data, size);
    Stage stage;
    Load(stage, u"fuzz.paths");
    CheckConsistent(stage);

    const std::optional<std::string> kept = LinesBeforeDamage(u"fuzz.paths");
    if (kept) {
        FuzzSupport::WriteInput(Folder() / "KEPT.PATHS", *kept);
        Stage prefix;
        Load(prefix, u"kept.paths");
        Check(SameJunction(stage, prefix), "the lines before the damage load differently");
    }
    return 0;
}
