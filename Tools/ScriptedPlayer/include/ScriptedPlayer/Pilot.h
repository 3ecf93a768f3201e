#pragma once
// The scripted player's hands: before every frame it looks at the world (WorldView) and adds that
// frame's touches to the script. It taps each screen's continue button as soon as the screen waits
// for it; while the car drives in it holds a finger where a traffic vehicle will be when the car
// gets there; once the car has crashed it fires the smashbreaker with a swipe that starts on the
// wreck (the touch-down fires the blast, the drag that follows is the afterflick that steers the
// wreck: back to the crossing, or at the traffic), whenever vehicles are in the blast's reach; in
// the aftermath it sets off what is left. When the wheel of fortune waits for a swipe it spins it.
// When the game has left the level it quits.
//
// It reads nothing but the view, so the same views give the same touches.

#include <deque>

#include "ScriptedPlayer/Tactics.h"
#include "ScriptedPlayer/TouchScript.h"
#include "ScriptedPlayer/WorldView.h"

namespace ScriptedPlayer {

class Pilot {
public:
    // Frames a touch lasts for a tap, and the frames of a swipe's drag.
    static constexpr int KI_TAP_FRAMES = 1;
    static constexpr int KI_SWIPE_FRAMES = 2;
    // The wheel's spin: the drag's distance from the wheel's centre (view points) and its frames.
    static constexpr float KF_SPIN_RADIUS = 60.0f;
    static constexpr int KI_SPIN_FRAMES = 6;
    // Frames waited on a screen that has left the level before the game is asked to quit.
    static constexpr int KI_QUIT_AFTER_FRAMES = 30;
    // How far ahead of its speed the car is reckoned to drive in, metres per second.
    static constexpr float KF_DRIVE_IN_SPEED = 25.0f;
    // The nearest a held point may be to the car and still steer it, metres.
    static constexpr float KF_NEAREST_HOLD = 14.0f;
    // How fast a flicked wreck is reckoned to travel (m/s), and how near traffic must pass for a
    // flick to go for it rather than back to the crossing (m).
    static constexpr float KF_WRECK_SPEED = 15.0f;
    static constexpr float KF_TRAFFIC_NEAR = 30.0f;
    // The aftermath's blasts go after wrecks that can still burn and standing buildings within this
    // many metres of the wreck, and stop after this many blasts that gained nothing.
    static constexpr float KF_AFTERMATH_ROAM = 30.0f;
    static constexpr int KI_IDLE_AFTERMATH_BLASTS = 2;
    // Meetings farther than this from the crossing's centre are not sought, metres.
    static constexpr float KF_MEETING_REACH = 32.0f;
    // How far sideways the car can still swing once on the crossing, beyond its room on the
    // approach road (metres).
    static constexpr float KF_CROSSING_SWAY = 4.0f;

    explicit Pilot(const Tactics& tactics) : mTactics(tactics) { }

    // Adds the frame's touches, decided from the view of the world before it.
    void Decide(int frame, const WorldView& view, TouchScript* script);
    // The game has been asked to quit.
    bool getQuitAsked() const { return mbQuitAsked; }
    // Blasts fired so far.
    int getBlasts() const { return miBlasts; }

private:
    struct Planned {
        int frame;
        TouchScript::EKind kind;
        Point at;
    };

    void Tap(int frame, Point at);
    // A drag a quarter of the way round the wheel of fortune's centre, which spins it.
    void SpinWheel(int frame, Point centre);
    // A touch down at the start (which fires a ready smashbreaker), dragged over the ground by the
    // offset in metres, and lifted.
    void Swipe(int frame, const WorldView& view, Point start, Point offset);
    void DriveIn(int frame, const WorldView& view, TouchScript* script);
    void Crashed(int frame, const WorldView& view);
    // Where the car should meet the traffic: the vehicle met is kept from frame to frame while it
    // can still be met.
    Point DriveInAim(const WorldView& view);
    // How far ahead of the vehicle met the car aims, in metres.
    float Lead() const;
    // Which way, and how far in metres of drag, to flick the wreck after a blast.
    Point FlickOffset(const WorldView& view) const;
    // In the aftermath: whether to blast now, and which way to flick the wreck after it.
    bool AftermathBlast(const WorldView& view, float reach, Point* toward);

    Tactics mTactics;
    std::deque<Planned> maPlanned;
    bool mbHolding = false;
    Point mHoldAt;
    int miReadySince = -1;
    int miMeetingId = -1;
    // Aftermath blasts after which the score did not grow, in a row, and the score at the last.
    int miIdleAftermathBlasts = 0;
    int miScoreAtLastBlast = -1;
    // Drive-ins begun (a failed one is tried again), and the x the latest began at.
    int miDriveIns = 0;
    float mStartX = 0.0f;
    int miLastContinue = -1000;
    int miLeftSince = -1;
    bool mbQuitAsked = false;
    int miBlasts = 0;
};

} // namespace ScriptedPlayer
