/*
 * Gathers what describes a level's stage: file paths, positions, danger zones, thresholds and
 * spline connections. Positions come in as pixels of the ground image and are stored in metres, so
 * all of them pass through the ground scale. GetMeteorPositions works the other way round and
 * derives its points from the traffic splines, which must be filled before it is called.
 */
#include "ZarvoLibLevel/Stage.h"

#include <cstdio>

#include "ZarvoLibLevel/StageFileReader.h"
#include "ZarvoLibJunctionLayouts/JunctionLayouts.h"
#include "ZarvoLibFeatures/QuakePosition.h"
#include "ZarvoLibRendering/Ground.h"

namespace ZarvoLib {

namespace {

// Each folder ends in its separator, since the setters simply append the name.
const char16_t K_PATHS_FOLDER[] = u"Levels\\Paths\\";
const char16_t K_PROPS_FOLDER[] = u"Levels\\Props\\";
const char16_t K_MODELS_FOLDER[] = u"Levels/Models/";

// Pixels of the ground image to metres.
float ToMetres(int pixels)
{
    // The cast keeps fractions: at a scale of 20, 50 pixels become 2.5 metres.
    return static_cast<float>(pixels) / Ground::getGroundScale();
}

} // namespace

// The sinkhole starts where the quake feature opens the ground.
Stage::Stage()
{
    mSinkholePosition = Vector3(QuakePosition::KF_X_PIXELS / Ground::getGroundScale(),
                                QuakePosition::KF_Y_PIXELS / Ground::getGroundScale(), 0.0f);
}

void Stage::SetPaths(const vystl::wstring& name)
{
    mPathsFile = K_PATHS_FOLDER + name;
}

void Stage::SetPropsFile(const vystl::wstring& name)
{
    mPropsFile = K_PROPS_FOLDER + name;
}

void Stage::SetBackdrop(const vystl::wstring& name)
{
    mBackdrop = K_MODELS_FOLDER + name;
}

void Stage::SetBackdropWall(const vystl::wstring& name)
{
    mBackdropWall = K_MODELS_FOLDER + name;
}

void Stage::SetHorizon(const vystl::wstring& name)
{
    mHorizon = K_MODELS_FOLDER + name;
}

void Stage::SetSkydome(const vystl::wstring& name)
{
    mSkydome = K_MODELS_FOLDER + name;
}

void Stage::SetModel(const vystl::wstring& kind, const vystl::wstring& path)
{
    maModels.emplace(kind, path);
}

void Stage::SetStartPosition(int x, int y)
{
    mStartPosition = Vector3(ToMetres(x), ToMetres(y), 0.0f);
}

void Stage::SetFocalArea(int x, int y, int width, int height)
{
    // Stored as two corners, not as corner and size. At a scale of 10, an x of 100 and a width of
    // 50 give 10 and 15.
    mFocalArea = Vector4(ToMetres(x), ToMetres(y), ToMetres(x + width), ToMetres(y + height));
}

void Stage::SetLeavePositionX(int x)
{
    // Only X is chosen by the level; Y is the same constant for every stage.
    mLeavingPosition = Vector3(ToMetres(x), ToMetres(KI_PLAYER_LEAVING_Y_POSITION), 0.0f);
}

void Stage::SetSinkholePosition(int x, int y)
{
    mSinkholePosition = Vector3(ToMetres(x), ToMetres(y), 0.0f);
}

void Stage::AddDangerZone(int x1, int y1, int x2, int y2)
{
    // Takes two corners as they are, unlike SetFocalArea, which takes a width and a height.
    maDangerZones.emplace_back(ToMetres(x1), ToMetres(y1), ToMetres(x2), ToMetres(y2));
}

void Stage::AddThreshold(int count, const vystl::wstring& name)
{
    maThresholds.emplace_back(count, name);
    // The last threshold added names the super feature, so the order of calls matters: adding A
    // and then B leaves B.
    mSuperFeature = name;
}

void Stage::AddJunctionLayout(int layout)
{
    // Rows are appended to what is there, so several layouts and single infos can be combined.
    for (const JunctionLayouts::Row& row : JunctionLayouts::Get(layout))
        AddSplineInfo(row.mName, row.mFrom, row.mTo, row.miFromLane, row.miToLane);
}

void Stage::AddSplineInfo(const vystl::wstring& name, const vystl::wstring& from, const vystl::wstring& to,
                          int fromLane, int toLane)
{
    maSplineInfos.emplace_back(name, from, to, fromLane, toLane);
}

void Stage::VerifySplineInfo() const
{
    // The answers are not used: the walk only shows that every info can be asked.
    for (const SplineInfo& info : maSplineInfos) {
        static_cast<void>(info.getFromEast() || info.getFromWest() || info.getFromNorth() ||
                          info.getFromSouth());
        static_cast<void>(info.getToEast() || info.getToWest() || info.getToNorth() || info.getToSouth());
    }
}

void Stage::GetMeteorPositions()
{
    // Starts from an empty list, so calling it again does not double the positions.
    maMeteorPositions.clear();
    const Vector3 centre = getCentrePoint();
    // A rectangle of 100 by 70 around the centre point.
    const Vector4 area(centre.X - 50.0f, centre.Y - 35.0f, centre.X + 50.0f, centre.Y + 35.0f);
    for (size_t k = 0; k < maTrafficSplines.size(); ++k) {
        const TrafficSpline& spline = maTrafficSplines[k];
        // One point is tried per spline, each 10 further along than on the one before: 10 on the
        // first, 20 on the second. A point outside the rectangle is dropped, so the list can be
        // shorter than the number of splines, or empty.
        const float distance = 10.0f * static_cast<float>(k + 1);
        if (spline.IsPositionAlongSplineInRectangle(distance, area))
            maMeteorPositions.push_back(spline.PositionAlongSpline(distance));
    }
}

} // namespace ZarvoLib
