// The paths file: named paths traced over the junction's ground image.
//
//   [path] north_inside_straight
//   612 -40 612 -40 612 -40
//   612 1300 612 1300 612 1300
//   [path] water_sink
//   ...
//
// Lines are trimmed. A header begins with "[path]"; the name is the rest of the line after one
// more character (normally a space). Every other line is a point line of the last header's path:
// up to six numbers in pixels separated by single spaces, (x1, y1, x2, y2, x3, y3); a missing
// number is 0 (two spaces in a row make an empty field), numbers past the sixth are ignored.
// Lines before the first header are ignored.
//
// A path's name gives its kind: a ground polygon ("solid", "sunken", "raised" or a name holding
// "_sink" or "_sunk") takes the vertex (x2, y2) in pixels; a forcefield (a name holding
// "forcefield" in any case) takes (x2, y2) in metres; a traffic spline (a name beginning with a
// compass word) takes the three pairs, the first being the point; any other path is dropped. A
// spline is kept only when the stage's junction layout has a row of its name; it then joins the
// layout's roads and lanes, and all kept splines end up in metres.
//
// A header without a name skips its path; a spline path without points is dropped; both are
// logged. A line that is not text or a field that is not a number stops reading there, logged;
// everything before it is kept.

#include <algorithm>

#include "ZarvoLibLevel/StageFileReader.h"
#include "ZarvoLibWorld/StageNames.h"
#include "Z4Language/StringUtils.h"
#include "ZarvoLibLevel/Stage.h"
#include "ZarvoLibRendering/Ground.h"

namespace ZarvoLib {

namespace {

// The numbers a point line holds; further ones are ignored.
constexpr size_t KI_POINT_FIELDS = 6;
const char16_t K_HEADER[] = u"[path]";
constexpr size_t KI_HEADER_LENGTH = 6;
// The name starts one character after the header word.
constexpr size_t KI_NAME_START = KI_HEADER_LENGTH + 1;

enum class EPathKind { E_POLYGON, E_FORCEFIELD, E_TRAFFIC_SPLINE, E_OTHER };

bool HasCompassPrefix(const vystl::wstring& name)
{
    return BeginsWith(name, u"north") || BeginsWith(name, u"south") || BeginsWith(name, u"east") ||
           BeginsWith(name, u"west");
}

// One kind per name, so a path's points and its end agree on it.
EPathKind KindOfPath(const vystl::wstring& name)
{
    if (Stage::IsPolygonPathName(name))
        return EPathKind::E_POLYGON;
    if (Stage::IsForcefieldPathName(name))
        return EPathKind::E_FORCEFIELD;
    if (HasCompassPrefix(name))
        return EPathKind::E_TRAFFIC_SPLINE;
    return EPathKind::E_OTHER;
}

bool IsHeader(const vystl::wstring& line)
{
    return line.size() >= KI_HEADER_LENGTH && BeginsWith(line, K_HEADER);
}

} // namespace

bool Stage::IsPolygonPathName(const vystl::wstring& name)
{
    if (name == u"sunken" || name == u"raised" || name == u"solid")
        return true;
    return Contains(name, u"_sink") || Contains(name, u"_sunk");
}

bool Stage::IsForcefieldPathName(const vystl::wstring& name)
{
    vystl::wstring lower = name;
    for (char16_t& c : lower) {
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    }
    return Contains(lower, u"forcefield");
}

void Stage::LoadPaths(const vystl::wstring& file)
{
    // The paths replace whatever an earlier preparation read (a later game prepares the stages
    // again): the lanes, roads and polygons are built afresh from the file.
    maTrafficSplines.clear();
    maLanes.clear();
    maRoads.clear();
    maForcefieldPolygons.clear();
    mCollisionLevels[KI_GROUND_COLLISION_LEVEL].mPolygons.clear();
    mCurrentSpline = TrafficSpline();
    mCurrentPolygon = Polygon();
    StageFileReader reader(file);
    bool inPath = false;
    bool readAnyLine = false;
    vystl::wstring name;
    int headerLine = 0;
    // Ends the path in progress by the rule of its kind.
    auto finishPath = [&] {
        switch (KindOfPath(name)) {
        case EPathKind::E_POLYGON:
            AddPolygon(name);
            break;
        case EPathKind::E_FORCEFIELD:
            AddForcefieldPolygon(name);
            break;
        case EPathKind::E_TRAFFIC_SPLINE:
            if (mCurrentSpline.mPoints.empty())
                reader.Report(headerLine, "path '%s' has no points; dropped", Narrow(name).c_str());
            AddTrafficSpline(name);
            break;
        case EPathKind::E_OTHER:
            AddTrafficSpline(name);
            break;
        }
    };

    vystl::wstring line;
    while (reader.ReadLine(&line)) {
        readAnyLine = true;
        if (!IsTextLine(line)) {
            reader.Report(reader.getLineNumber(),
                          "the line holds characters that are not text; reading stopped");
            break;
        }
        System::StringUtils::Trim(&line);
        if (IsHeader(line)) {
            if (inPath)
                finishPath();
            inPath = true;
            headerLine = reader.getLineNumber();
            name = line.size() > KI_NAME_START ? line.substr(KI_NAME_START) : vystl::wstring();
            if (name.empty())
                reader.Report(headerLine, "a [path] header without a name; its path is skipped");
            continue;
        }
        if (!inPath)
            continue;
        const vystl::vector<vystl::wstring> fields = System::StringUtils::Split(line, u" ");
        const size_t checked = std::min(fields.size(), KI_POINT_FIELDS);
        const auto bad = std::find_if(fields.begin(), fields.begin() + static_cast<std::ptrdiff_t>(checked),
                                      [](const vystl::wstring& field) { return !IsNumberField(field); });
        if (bad != fields.begin() + static_cast<std::ptrdiff_t>(checked)) {
            reader.Report(reader.getLineNumber(),
                          "field %d of a point line is not a number ('%s'); reading stopped",
                          static_cast<int>(bad - fields.begin()) + 1, Narrow(*bad).c_str());
            break;
        }
        AddToPath(name, line);
    }
    // An unnamed path in progress is not a path: finishing it does nothing.
    if (readAnyLine)
        finishPath();

    PlaceLanes();
    const float toMetres = 1.0f / Ground::getGroundScale();
    for (TrafficSpline& spline : maTrafficSplines)
        spline.Scale(toMetres);
}

void Stage::AddToPath(const vystl::wstring& name, const vystl::wstring& line)
{
    const vystl::vector<vystl::wstring> fields = System::StringUtils::Split(line, u" ");
    float v[KI_POINT_FIELDS] = {};
    for (size_t i = 0; i < KI_POINT_FIELDS && i < fields.size(); ++i)
        v[i] = ReadFloat(fields[i]);
    switch (KindOfPath(name)) {
    case EPathKind::E_TRAFFIC_SPLINE:
        mCurrentSpline.AddPoint(v[0], v[1], v[2], v[3], v[4], v[5]);
        mCurrentSpline.mName = name;
        break;
    case EPathKind::E_POLYGON:
        mCurrentPolygon.Add(v[2], v[3]);
        break;
    case EPathKind::E_FORCEFIELD:
        mCurrentPolygon.Add(v[2] / Ground::getGroundScale(), v[3] / Ground::getGroundScale());
        break;
    case EPathKind::E_OTHER:
        break;
    }
}

void Stage::AddTrafficSpline(const vystl::wstring& name)
{
    // A path with no points has nothing to drive along.
    if (mCurrentSpline.mPoints.empty()) {
        mCurrentSpline = TrafficSpline();
        return;
    }
    if (ShouldReversePath()) {
        std::reverse(mCurrentSpline.mPoints.begin(), mCurrentSpline.mPoints.end());
        mCurrentSpline.CalculateDistancesAndRotations();
    }
    const int index = static_cast<int>(maTrafficSplines.size());
    const auto info = std::find_if(maSplineInfos.begin(), maSplineInfos.end(),
                                   [&name](const SplineInfo& candidate) { return candidate.mName == name; });
    if (info != maSplineInfos.end()) {
        const int from = AddRoad(info->mFrom);
        const int to = AddRoad(info->mTo);
        const int startLane = AddLane(Lane::E_START, from, info->miFromLane, index);
        const int endLane = AddLane(Lane::E_END, to, info->miToLane, index);
        maRoads[static_cast<size_t>(from)]->AddStartLane(startLane);
        maRoads[static_cast<size_t>(to)]->AddEndLane(endLane);
        mCurrentSpline.miStartLane = startLane;
        mCurrentSpline.miEndLane = endLane;
        mCurrentSpline.mpSplineInfo = &*info;
        maTrafficSplines.push_back(mCurrentSpline);
    }
    mCurrentSpline = TrafficSpline();
}

void Stage::AddPolygon(const vystl::wstring& name)
{
    mCurrentPolygon.mName = name;
    if (IsPolygonPathName(name))
        mCollisionLevels[KI_GROUND_COLLISION_LEVEL].mPolygons.push_back(mCurrentPolygon);
    mCurrentPolygon = Polygon();
}

void Stage::AddForcefieldPolygon(const vystl::wstring& name)
{
    mCurrentPolygon.mName = name;
    if (IsForcefieldPathName(name))
        maForcefieldPolygons.push_back(mCurrentPolygon);
    mCurrentPolygon = Polygon();
}

int Stage::AddRoad(const vystl::wstring& name)
{
    for (size_t i = 0; i < maRoads.size(); ++i) {
        if (maRoads[i]->mName == name)
            return static_cast<int>(i);
    }
    maRoads.push_back(std::make_unique<Road>(name));
    return static_cast<int>(maRoads.size() - 1);
}

int Stage::AddLane(Lane::EType type, int road, int laneNumber, int spline)
{
    for (size_t i = 0; i < maLanes.size(); ++i) {
        Lane& lane = *maLanes[i];
        if (lane.miRoad == road && lane.miNumber == laneNumber) {
            lane.AddSpline(spline);
            return static_cast<int>(i);
        }
    }
    maLanes.push_back(std::make_unique<Lane>(type, road, laneNumber, spline));
    return static_cast<int>(maLanes.size() - 1);
}

bool Stage::ShouldReversePath() const
{
    const vystl::vector<SplinePoint>& points = mCurrentSpline.mPoints;
    if (points.empty())
        return false;
    const Vector3 first = points.front().mPosition;
    const Vector3 last = points.back().mPosition;
    const vystl::wstring& name = mCurrentSpline.mName;
    // Screen axes: y grows southwards. Equal coordinates never reverse.
    if (BeginsWith(name, u"north") && first.Y > last.Y)
        return true;
    if (BeginsWith(name, u"south") && first.Y < last.Y)
        return true;
    if (BeginsWith(name, u"east") && first.X < last.X)
        return true;
    return BeginsWith(name, u"west") && first.X > last.X;
}

void Stage::PlaceLanes()
{
    for (const std::unique_ptr<Lane>& lane : maLanes) {
        Vector3 position = lane->getPosition();
        float heading = lane->getRotation();
        for (int k : lane->maSplines) {
            const TrafficSpline& spline = maTrafficSplines[static_cast<size_t>(k)];
            const float distance = lane->meType == Lane::E_START ? 0.0f : spline.getTotalLength();
            position += spline.PositionAlongSpline(distance);
            heading += spline.GetRotationAlongSplineRadians(distance);
        }
        const float count = static_cast<float>(lane->maSplines.size());
        lane->setPosition(position / count);
        lane->setRotation(heading / count);
    }
}

} // namespace ZarvoLib
