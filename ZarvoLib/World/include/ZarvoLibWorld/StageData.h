#pragma once
// What a junction stage holds that play reads: its files and models, where the player starts and
// leaves, the traffic waves, the feature thresholds, the wheel-of-fortune features, the danger
// zones and hazard positions, and, once prepared, the junction's roads, lanes, traffic splines and
// ground polygons and the props file's placements. The stage of the level catalogue (`Stage`,
// above the world) derives from it and adds how the catalogue builds it, the file readers and its
// debug view, so every name stays the stage's too (`Stage::KI_GROUND_COLLISION_LEVEL`); the world,
// the vehicles, the features and the HUD, which sit below the catalogue, read the stage here.
// Read only during play. Units as the stage stores them: metres where a member says so, the props
// file's placements and the ground polygons in pixels.

#include <memory>

#include "VySTL/map.h"
#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "XnaFramework/Vector2.h"
#include "XnaFramework/Vector3.h"
#include "XnaFramework/Vector4.h"
#include "ZarvoLibWorld/CollisionLevel.h"
#include "ZarvoLibWorld/Lane.h"
#include "ZarvoLibWorld/ParkedVehiclesDefinition.h"
#include "ZarvoLibWorld/Polygon.h"
#include "ZarvoLibWorld/PropsDefinition.h"
#include "ZarvoLibWorld/Road.h"
#include "ZarvoLibWorld/SplineInfo.h"
#include "ZarvoLibWorld/Threshold.h"
#include "ZarvoLibWorld/TrafficDefinition.h"
#include "ZarvoLibWorld/TrafficSpline.h"

namespace ZarvoLib {

class StageData {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;
    using Vector3 = Microsoft::Xna::Framework::Vector3;
    using Vector4 = Microsoft::Xna::Framework::Vector4;

    static constexpr int KI_NUM_COLLISION_LEVELS = 18;
    // The level that holds the paths file's named polygons.
    static constexpr int KI_GROUND_COLLISION_LEVEL = 1;
    // The y of the point where the player's vehicle leaves the junction at a stage's end, pixels.
    static constexpr int KI_PLAYER_LEAVING_Y_POSITION = 500;

    TrafficDefinition& GetTraffic() { return mTraffic; }
    const TrafficDefinition& GetTraffic() const { return mTraffic; }
    PropsDefinition& GetPropsDefinition() { return mProps; }
    ParkedVehiclesDefinition& GetParkedVehicleDefinition() { return mParkedVehicles; }
    // Prop type name number index; empty past the end of the list.
    vystl::wstring GetPropTypeName(int index) const;
    int GetStageTime() const { return miTimer; }
    vystl::wstring GetStageSuperFeature() const { return mSuperFeature; }
    // The feature of the last threshold; empty for a stage without thresholds.
    vystl::wstring GetFinalThreholdLimitName() const;
    Vector3 GetLeavingPosition() const { return mLeavingPosition; }
    Vector3 GetSinkholePosition() const { return mSinkholePosition; }
    vystl::vector<Vector4> GetDangerZones() const { return maDangerZones; }
    // The centre of the focal area, z 0.
    Vector3 getCentrePoint() const;
    // The first polygon of collision level 1 whose name equals name exactly, or null.
    const Polygon* FindPolygon(const vystl::wstring& name) const;

    vystl::wstring mPathsFile;
    vystl::wstring mPropsFile;
    // Counted from 0.
    int miWaveToCycleBackTo = 0;
    vystl::vector<Threshold> maThresholds;
    vystl::vector<int> maSpecialVehicleThresholds;
    vystl::map<vystl::wstring, vystl::wstring> maModels;
    vystl::vector<SplineInfo> maSplineInfos;
    // Metres, (x1, y1, x2, y2).
    vystl::vector<Vector4> maDangerZones;
    vystl::vector<int> maVoThresholds;
    vystl::vector<std::unique_ptr<Road>> maRoads;
    vystl::vector<std::unique_ptr<Lane>> maLanes;
    // Metres once prepared. Each points at its spline info, so the infos must not change after
    // Prepare.
    vystl::vector<TrafficSpline> maTrafficSplines;
    // KI_NUM_COLLISION_LEVELS levels.
    vystl::vector<CollisionLevel> mCollisionLevels = vystl::vector<CollisionLevel>(KI_NUM_COLLISION_LEVELS);
    // Pixels, as read.
    vystl::vector<Vector2> maMoneyBagPositions;
    vystl::vector<Vector2> maManholePositions;
    // Metres.
    vystl::vector<Vector3> maMeteorPositions;
    Vector3 mSinkholePosition;
    // Metres.
    vystl::vector<Polygon> maForcefieldPolygons;
    Vector3 mStartPosition;
    Vector3 mLeavingPosition;
    // (left, top, right, bottom), metres.
    Vector4 mFocalArea;
    TrafficDefinition mTraffic;
    PropsDefinition mProps;
    ParkedVehiclesDefinition mParkedVehicles;
    // Every name the props file uses, in order of first use; a placement's type index points here.
    vystl::vector<vystl::wstring> maPropTypeNames;
    vystl::wstring mBackdrop;
    vystl::wstring mBackdropWall;
    vystl::wstring mHorizon;
    vystl::wstring mSkydome;
    vystl::wstring mJunctionOutlineImage;
    vystl::vector<vystl::wstring> maWheelFeatures;
    // Seconds of play of a timed stage.
    int miTimer = 0;
    vystl::wstring mSuperFeature;

protected:
    // Only as the catalogue's stage, which may be moved (a stage built by hand and returned).
    StageData() = default;
    StageData(StageData&&) = default;
    StageData& operator=(StageData&&) = default;
    ~StageData() = default;
};

} // namespace ZarvoLib
