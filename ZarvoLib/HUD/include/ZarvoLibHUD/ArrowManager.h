#pragma once
// The traffic arrows at the screen edges that announce the incoming vehicles, registered with the
// overlay as "arrows". Where a lane of the stage meets the screen edge, one small arrow stands for
// each vehicle of the traffic waves that is still to come, stacked inward from the edge with the
// soonest vehicle nearest the edge. An arrow shows its far image while its vehicle is 5 s or more
// away (and is hidden then in the arcade and endless modes), the near image below 5 s, grows from
// half to full length between 3 s and 2 s, blinks during the last 1.5 s and goes as soon as its
// vehicle is on screen, has crashed or has escaped. Special vehicles called by the traffic get
// amber arrows that count a given time down.
//
// A lane's arrow is tracked when its lane is an entry lane or it was added as tracked: it takes
// its vehicle's time from the world and finishes with it; an untracked arrow keeps its full length
// and never finishes. The manager owns its lanes and they own their arrows; an arrow's image joins
// the 2D tree as the manager's child the first time it is shown. Main thread only.

#include <cstdint>

#include "VySTL/vector.h"
#include "XnaFramework/Vector2.h"
#include "XnaGraphics/Color.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "ZarvoLibWorld/ArrowId.h"
#include "ZarvoLibWorld/ArrowIds.h"
#include "ZarvoLibHUD/HUDComponent.h"

namespace ZarvoLib {

class CGtTexture;

// Screen edges of the lanes.
enum EArrowEdge : int {
    E_EDGE_LEFT = 0,
    E_EDGE_TOP = 1,
    E_EDGE_RIGHT = 2,
    E_EDGE_BOTTOM = 3,
    E_EDGE_NONE = 4
};

class Arrow {
public:
    // From this time to screen (s) on an arrow is far away: far image, hidden in the arcade and
    // endless modes.
    static constexpr float KF_FAR_AWAY_DURATION = 5.0f;

    Arrow() = default;
    ~Arrow() = default;
    Arrow(const Arrow&) = delete;
    Arrow& operator=(const Arrow&) = delete;

    bool getIsTracked() const { return miLaneType == 0 || mbTracked; }

    int miLaneType = 0;
    bool mbSpecial = false;
    int miEdge = E_EDGE_NONE;
    CGtTexture* mpNearTexture = nullptr;
    CGtTexture* mpFarTexture = nullptr;
    CGt2dObjectImage mImage;
    int miWave = 0;
    // Seconds until the vehicle reaches the screen; the largest float without an estimate.
    float mfTime = 0.0f;
    ArrowId mId;
    bool mbFinished = false;
    bool mbTracked = false;
};

class ArrowLane {
public:
    // A new arrow at the end of the lane, showing the near texture; its time is the one given
    // for a special arrow, else the largest float. It joins the 2D tree when first shown.
    void Add(ArrowId id, CGtTexture* nearTexture, CGtTexture* farTexture, int wave, float time, bool special,
             bool tracked);
    // Every arrow out of the tree and freed; the list emptied.
    void Release();

    int miLaneNumber = 0;
    int miSplineIndex = 0;
    int miEdge = E_EDGE_NONE;
    int miLaneType = 0;
    vystl::vector<Arrow*> maArrows;
};

class ArrowManager : public HUDComponent, public ArrowIds {
public:
    // The distances from the edge point to the start of a stack: tracked, untracked.
    static constexpr float KF_TRACKED_MARGIN = 8.0f;
    static constexpr float KF_UNTRACKED_MARGIN = 20.0f;

    ArrowManager() = default;
    // Frees every lane's arrows.
    ~ArrowManager() override;

    // Whether a goes before b in its lane: a vehicle at least a whole second sooner, then the
    // lower wave, then the lower number.
    static bool Compare(const Arrow* a, const Arrow* b);

    void Construct(CGt2dFrame* parent) override;
    using HUDComponent::Construct;
    // The four arrow images, and the component moved by its hardware offset.
    void LoadContent() override;
    void UnloadContent() override;
    // One lane per lane of the current stage, with an edge from its first spline's description,
    // and a wave arrow for every vehicle the traffic has planned.
    void LoadStage() override;
    void UnloadStage() override;
    // Unless paused: arrows finished (or reopened after the traffic cycled back), times to
    // screen, each lane sorted, then every arrow laid out.
    void Update() override;

    // Unfinished arrows of entry lanes, whatever their wave, visibility or time.
    int getNumIncoming() const;
    // An amber arrow for a special vehicle on the lane with the index (none for an index outside
    // the stage's lanes).
    void AddSpecialArrow(ArrowId id, int wave, float time, int laneIndex, bool tracked);

    void UpdateArrowsFinishedForThisWave();
    void UpdateTimeToScreen();
    void UpdateArrow(ArrowLane& lane, Arrow& arrow, float& runningOffset);
    void GetArrowInformation(const ArrowLane& lane, const Arrow& arrow, float& runningOffset,
                             Microsoft::Xna::Framework::Vector2& position, float& rotation,
                             Microsoft::Xna::Framework::Vector2& scale,
                             Microsoft::Xna::Framework::Graphics::Color& colour) const;
    // The point where the spline first (from start) or last enters the play area, and the
    // heading there in degrees, clockwise from up.
    static Microsoft::Xna::Framework::Vector3
    GetLanePositionAndDirectionOnscreen(int splineIndex, bool fromStart, float& rotation);
    static Microsoft::Xna::Framework::Graphics::Color GetColour(const Arrow& arrow);

    const vystl::vector<ArrowLane>& getLanes() const { return maLanes; }
    vystl::vector<ArrowLane>& getLanes() { return maLanes; }
    int getLastLoopedWave() const { return miLastLoopedWave; }

    // The counter of arrow numbers and GetNextArrowId are ArrowIds' (the traffic takes them).
    static inline int mUpdateMon = -1;

private:
    void ReleaseLanes();

    // Per edge (left, top, right, bottom): tracked, untracked.
    float mafEdgeMargins[4][2] = {};
    vystl::vector<ArrowLane> maLanes;
    CGtTexture* mpWaveNearTexture = nullptr;
    CGtTexture* mpSpecialNearTexture = nullptr;
    CGtTexture* mpWaveFarTexture = nullptr;
    CGtTexture* mpSpecialFarTexture = nullptr;
    int miLastLoopedWave = -1;
};

} // namespace ZarvoLib
