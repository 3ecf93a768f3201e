#pragma once
// The complete description of one playable junction stage: the junction's models, backdrop and
// files, where the player starts and leaves, the traffic waves and their speeds, the feature
// thresholds, the wheel-of-fortune features, the danger zones and hazard positions, and, once
// prepared, the junction's roads, lanes, traffic splines and ground polygons from its paths file
// and the placements from its props file.
//
// The level catalogue builds every stage once in code with the setters below, then Prepare reads
// both files once; during play the stage is only read. Script data is given in pixels of the
// junction's ground image and stored in metres (divided by the ground scale, 8 pixels per metre)
// where a setter says so; the props file's placements and the ground polygons stay in pixels.
//
// The wave setters (SetNumberOfVehicles, AddRoadData, AddVehicle, SetDistanceBetweenCars) work on
// the last wave that StartWave made; before the first StartWave they log a data error, assert in
// a checked build and otherwise do nothing. The stage owns its waves.

#include "VySTL/string.h"
#include "XnaDevice/SpriteBatch.h"
#include "ZarvoLibWorld/Lane.h"
#include "ZarvoLibWorld/StageData.h"

namespace ZarvoLib {

namespace PhysicsDrawingSystem {
class LineBrush;
}

// What play reads of the stage (its data, the queries on it and the constants) is StageData's, so
// the areas below the catalogue read it there.
class Stage : public StageData {
public:
    // Empty names and lists, positions and the focal area zero except the sinkhole (the quake's
    // position), and 18 empty collision levels.
    Stage();

    // Files and models. Names are kept as given; the file layer maps the backslashes.
    // "Levels\Paths\" + name.
    void SetPaths(const vystl::wstring& name);
    // "Levels\Props\" + name; with no props file nothing is placed.
    void SetPropsFile(const vystl::wstring& name);
    // Each "Levels/Models/" + name.
    void SetBackdrop(const vystl::wstring& name);
    void SetBackdropWall(const vystl::wstring& name);
    void SetHorizon(const vystl::wstring& name);
    void SetSkydome(const vystl::wstring& name);
    void SetJunctionOutlineImageToUse(const vystl::wstring& name) { mJunctionOutlineImage = name; }
    // Adds a model path under its kind ("normal", "ao", "decals", "hole", ...); a kind already
    // present keeps its first path.
    void SetModel(const vystl::wstring& kind, const vystl::wstring& path);

    // Positions and areas; arguments in pixels.
    void SetStartPosition(int x, int y);
    // (x, y, x + width, y + height) in metres.
    void SetFocalArea(int x, int y, int width, int height);
    // The y is always the world screen's leaving line (500 pixels).
    void SetLeavePositionX(int x);
    void SetSinkholePosition(int x, int y);
    // Two opposite corners.
    void AddDangerZone(int x1, int y1, int x2, int y2);

    // Play rules.
    void SetTimer(int seconds) { miTimer = seconds; }
    void AddWheelFeature(const vystl::wstring& key) { maWheelFeatures.push_back(key); }
    // The super feature becomes name: the last threshold names the finale.
    void AddThreshold(int count, const vystl::wstring& name);
    void AddSpecialVehicleThreshold(int value) { maSpecialVehicleThresholds.push_back(value); }
    void AddVoThreshold(int value) { maVoThresholds.push_back(value); }

    // Traffic.
    void SetTrafficPreRoll(float seconds) { mTraffic.mfTrafficPreRoll = seconds; }
    // wave counts from 1.
    void SetWaveToCycleBackTo(int wave) { miWaveToCycleBackTo = wave - 1; }
    // wave counts from 1; speeds in miles per hour.
    void SetWaveSpeed(int wave, double minimum, double maximum);
    void AddTrafficVehicleType(const vystl::wstring& name, int weight);
    void SetTurnPercentage(double a, double b);
    void StartWave();
    // Spawn intervals in seconds; without a count the road's count is -1.
    void AddRoadData(const vystl::wstring& road, double minimum, double maximum);
    void AddRoadData(const vystl::wstring& road, double minimum, double maximum, int count);
    void SetNumberOfVehicles(int count);
    // The type is looked up at once (an unknown name gets the type table's first row); road
    // names the spline the vehicle drives along; time in seconds after the wave's start.
    void AddVehicle(const vystl::wstring& typeName, double time, const vystl::wstring& road);
    void SetDistanceBetweenCars(double minimum, double maximum);

    // Junction layouts: each appends its rows to the spline infos.
    void SetSplinesForJunction1() { AddJunctionLayout(1); }
    void SetSplinesForJunction2() { AddJunctionLayout(2); }
    void SetSplinesForJunction3() { AddJunctionLayout(3); }
    void SetSplinesForJunction4() { AddJunctionLayout(4); }
    void SetSplinesForJunction5() { AddJunctionLayout(5); }
    void SetSplinesForJunction6() { AddJunctionLayout(6); }
    void SetSplinesForJunction7() { AddJunctionLayout(7); }
    void SetSplinesForJunction8() { AddJunctionLayout(8); }
    void SetSplinesForJunction9() { AddJunctionLayout(9); }
    void AddSplineInfo(const vystl::wstring& name, const vystl::wstring& from, const vystl::wstring& to,
                       int fromLane, int toLane);
    // Asks every spline info its compass directions; changes nothing.
    void VerifySplineInfo() const;

    // Reads the props file, makes the debug line brush, reads the paths file, finds the meteor
    // positions and checks the spline infos. Called once per stage; a stage without wave speeds
    // is logged as a data error.
    void Prepare();

    // Recomputes the meteor positions: the k-th traffic spline (from 0) offers its point
    // 10 (k + 1) metres along when that lies within 50 m in x and 35 m in y of the focal area's
    // centre.
    void GetMeteorPositions();

    // The paths file reader (see StagePaths.cpp for the format).
    void LoadPaths(const vystl::wstring& file);
    // One point line of the path called name.
    void AddToPath(const vystl::wstring& name, const vystl::wstring& line);
    void AddTrafficSpline(const vystl::wstring& name);
    void AddPolygon(const vystl::wstring& name);
    void AddForcefieldPolygon(const vystl::wstring& name);
    // The road's index, a new road when the name is new.
    int AddRoad(const vystl::wstring& name);
    // The index of the lane of that road and number (whatever its type), given the spline; a
    // new lane when none matches.
    int AddLane(Lane::EType type, int road, int laneNumber, int spline);
    // The current spline runs against its compass name (a north path must run southwards, a
    // south path northwards, an east path westwards, a west path eastwards).
    bool ShouldReversePath() const;
    // "solid", "sunken" and "raised", and names holding "_sink" or "_sunk".
    static bool IsPolygonPathName(const vystl::wstring& name);
    // Names holding "forcefield" in any case.
    static bool IsForcefieldPathName(const vystl::wstring& name);

    // The props file reader (see StageProps.cpp for the format).
    void LoadProps();
    // x, y in pixels; a new name joins the stage's prop type names.
    void AddProp(const vystl::wstring& name, double x, double y, bool hasCollision);
    void AddParkedVehicle(const vystl::wstring& name, double x, double y, double rotation);

    // The debug view of the splines, their lane numbers and the danger zones, into a batch the
    // caller has begun; nothing until LoadBrush has made the line brush.
    void Draw(Microsoft::Xna::Framework::Graphics::SpriteBatch* batch);
    // Makes the line brush once, on the view's graphics device (none yet: no brush).
    static void LoadBrush();
    static PhysicsDrawingSystem::LineBrush* mLineBrush;

    // The path being read.
    Polygon mCurrentPolygon;
    TrafficSpline mCurrentSpline;

private:
    void AddJunctionLayout(int layout);
    // The last wave, or null (logged, asserted) before the first StartWave.
    Wave* CurrentWave(const char* setter);
    // The index of the first prop type name equal to name; the count of names when none is.
    int FindPropTypeName(const vystl::wstring& name) const;
    // Places each lane at the average start (entry lanes) or end (exit lanes) of its splines.
    void PlaceLanes();
};

} // namespace ZarvoLib
