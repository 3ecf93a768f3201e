#include "ScriptedPlayer/Pilot.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <numbers>
#include <vector>

namespace ScriptedPlayer {

namespace {

using EKind = TouchScript::EKind;
using EState = SeenVehicle::EState;

constexpr float K_SCREEN_WIDTH = 480.0f;
constexpr float K_SCREEN_HEIGHT = 320.0f;
// Touches keep this far from the screen's edges, and out of the pause button's corner.
constexpr float K_EDGE_MARGIN = 12.0f;
constexpr Point K_PAUSE_BUTTON = {465.0f, 37.0f};
constexpr float K_PAUSE_CLEARANCE = 40.0f;
// The drag that gives the strongest flick: the game scales the flick's speed by the drag's length
// up to 30 m; 16 m dragged over two frames is already past the speed cap.
constexpr float K_STRONGEST_DRAG = 16.0f;
constexpr float K_FRAME_SECONDS = 1.0f / 30.0f;

Point Add(Point a, Point b)
{
    return {a.x + b.x, a.y + b.y};
}

Point Sub(Point a, Point b)
{
    return {a.x - b.x, a.y - b.y};
}

Point Scale(Point a, float s)
{
    return {a.x * s, a.y * s};
}

float Length(Point a)
{
    return std::sqrt(a.x * a.x + a.y * a.y);
}

Point Normalised(Point a)
{
    const float length = Length(a);
    return length > 1e-4f ? Scale(a, 1.0f / length) : Point{0.0f, -1.0f};
}

float Distance(Point a, Point b)
{
    return Length(Sub(a, b));
}

// A point on the screen a finger can touch without reaching the pause button.
Point OnScreen(Point p)
{
    p.x = std::clamp(p.x, K_EDGE_MARGIN, K_SCREEN_WIDTH - K_EDGE_MARGIN);
    p.y = std::clamp(p.y, K_EDGE_MARGIN, K_SCREEN_HEIGHT - K_EDGE_MARGIN);
    if (Distance(p, K_PAUSE_BUTTON) < K_PAUSE_CLEARANCE)
        p.y = K_PAUSE_BUTTON.y + K_PAUSE_CLEARANCE;
    return p;
}

// The time at which a car at c driving at speed reaches a vehicle at p moving at v; negative when
// it never does.
float InterceptTime(Point c, float speed, Point p, Point v)
{
    const Point w = Sub(p, c);
    const float a = v.x * v.x + v.y * v.y - speed * speed;
    const float b = 2.0f * (w.x * v.x + w.y * v.y);
    const float k = w.x * w.x + w.y * w.y;
    if (std::fabs(a) < 1e-6f)
        return b < 0.0f ? -k / b : -1.0f;
    const float disc = b * b - 4.0f * a * k;
    if (disc < 0.0f)
        return -1.0f;
    const float root = std::sqrt(disc);
    const float t1 = (-b - root) / (2.0f * a), t2 = (-b + root) / (2.0f * a);
    const float lo = std::min(t1, t2), hi = std::max(t1, t2);
    return lo > 0.0f ? lo : hi;
}

int CountDriving(const WorldView& view)
{
    return static_cast<int>(
        std::count_if(view.vehicles.begin(), view.vehicles.end(),
                      [](const SeenVehicle& v) { return v.state == EState::DRIVING && !v.parked; }));
}

} // namespace

void Pilot::Tap(int frame, Point at)
{
    maPlanned.push_back({frame, EKind::TouchBegan, at});
    maPlanned.push_back({frame + KI_TAP_FRAMES, EKind::TouchEnded, at});
}

void Pilot::SpinWheel(int frame, Point centre)
{
    // From the left of the centre over the top to its right, clockwise on the screen.
    for (int i = 0; i <= KI_SPIN_FRAMES; ++i) {
        const float angle =
            std::numbers::pi_v<float> * (1.0f + 0.5f * static_cast<float>(i) / KI_SPIN_FRAMES);
        const Point at{centre.x + KF_SPIN_RADIUS * std::cos(angle),
                       centre.y + KF_SPIN_RADIUS * std::sin(angle)};
        maPlanned.push_back({frame + i, i == 0 ? EKind::TouchBegan : EKind::TouchMoved, at});
        if (i == KI_SPIN_FRAMES)
            maPlanned.push_back({frame + i + 1, EKind::TouchEnded, at});
    }
}

void Pilot::Swipe(int frame, const WorldView& view, Point start, Point offset)
{
    const Point a = OnScreen(view.projection.ToScreen(start));
    const Point groundStart = view.projection.ToGround(a);
    maPlanned.push_back({frame, EKind::TouchBegan, a});
    for (int i = 1; i <= KI_SWIPE_FRAMES; ++i) {
        const float part = static_cast<float>(i) / KI_SWIPE_FRAMES;
        const Point at = view.projection.ToScreen(Add(groundStart, Scale(offset, part)));
        maPlanned.push_back({frame + i, EKind::TouchMoved, at});
    }
    const Point end = view.projection.ToScreen(Add(groundStart, offset));
    maPlanned.push_back({frame + KI_SWIPE_FRAMES + 1, EKind::TouchEnded, end});
}

void Pilot::Decide(int frame, const WorldView& view, TouchScript* script)
{
    // A gesture under way runs to its end first.
    if (!maPlanned.empty()) {
        while (!maPlanned.empty() && maPlanned.front().frame <= frame) {
            const Planned planned = maPlanned.front();
            maPlanned.pop_front();
            script->Touch(frame, planned.kind, planned.at);
        }
        return;
    }
    if (mbQuitAsked)
        return;

    switch (view.screen) {
    case WorldView::EScreen::CONTINUE:
        if (mbHolding) {
            script->Touch(frame, EKind::TouchEnded, mHoldAt);
            mbHolding = false;
            return;
        }
        // A tapped button takes a moment to react; never tap it twice in that time.
        if (frame - miLastContinue > 15) {
            Tap(frame, view.continueButton);
            miLastContinue = frame;
            Decide(frame, view, script);
        }
        return;
    case WorldView::EScreen::LEFT_LEVEL:
        if (miLeftSince < 0)
            miLeftSince = frame;
        if (frame - miLeftSince >= KI_QUIT_AFTER_FRAMES) {
            script->Quit(frame);
            mbQuitAsked = true;
        }
        return;
    case WorldView::EScreen::OTHER:
        return;
    case WorldView::EScreen::PLAYING:
        break;
    }
    if (view.wheelWaiting) {
        if (mbHolding) {
            script->Touch(frame, EKind::TouchEnded, mHoldAt);
            mbHolding = false;
            return;
        }
        SpinWheel(frame, view.wheelCentre);
        Decide(frame, view, script);
        return;
    }
    if (!view.hasCar || !view.simulationRunning)
        return;
    if (view.carDriving) {
        DriveIn(frame, view, script);
        return;
    }
    if (mbHolding) {
        script->Touch(frame, EKind::TouchEnded, mHoldAt);
        mbHolding = false;
        return;
    }
    Crashed(frame, view);
    if (!maPlanned.empty())
        Decide(frame, view, script);
}

float Pilot::Lead() const
{
    // Every new try after a failed one aims a little further ahead or behind its vehicle.
    static constexpr float kRetryLeads[] = {0.0f, 3.0f, -3.0f, 6.0f, -6.0f};
    const size_t retry = static_cast<size_t>(std::max(miDriveIns - 1, 0)) % std::size(kRetryLeads);
    return mTactics.lead + kRetryLeads[retry];
}

Point Pilot::DriveInAim(const WorldView& view)
{
    const float speed = std::max(Length(view.carVelocity), KF_DRIVE_IN_SPEED);
    struct Meeting {
        float time;
        Point at;
        int id;
        bool reachable;
    };
    std::vector<Meeting> meetings;
    for (const SeenVehicle& vehicle : view.vehicles) {
        if (vehicle.state != EState::DRIVING || vehicle.parked)
            continue;
        const float t = InterceptTime(view.car, speed, vehicle.position, vehicle.velocity);
        if (t <= 0.0f)
            continue;
        const Point at = Add(vehicle.position, Scale(vehicle.velocity, t));
        // Only meetings on the crossing ahead of the car, where it can still turn to.
        const Point ahead = Sub(at, view.car);
        if (Length(ahead) < 12.0f ||
            (ahead.x * view.carHeading.x + ahead.y * view.carHeading.y) < 0.8f * Length(ahead) ||
            Distance(at, view.focus) > KF_MEETING_REACH)
            continue;
        // How far the car has to move sideways for it, beyond its room on the approach road.
        const Point heading = Normalised(view.carHeading);
        const float sideways = std::fabs(ahead.x * heading.y - ahead.y * heading.x);
        const bool reachable = sideways <= mTactics.keep + KF_CROSSING_SWAY;
        meetings.push_back({t, Add(at, Scale(Normalised(vehicle.velocity), Lead())), vehicle.id, reachable});
    }
    // The meetings the car can reach without leaving its road come first, the soonest first.
    std::sort(meetings.begin(), meetings.end(), [](const Meeting& a, const Meeting& b) {
        return a.reachable != b.reachable ? a.reachable : a.time < b.time;
    });
    for (const Meeting& meeting : meetings) {
        if (meeting.id == miMeetingId)
            return meeting.at;
    }
    if (meetings.empty()) {
        miMeetingId = -1;
        return Add(view.car, Scale(Normalised(view.carHeading), 40.0f));
    }
    // Each new drive-in after a failed one meets a later vehicle.
    const size_t pick =
        static_cast<size_t>(std::max(mTactics.target, 0) + std::max(miDriveIns - 1, 0)) % meetings.size();
    miMeetingId = meetings[pick].id;
    return meetings[pick].at;
}

void Pilot::DriveIn(int frame, const WorldView& view, TouchScript* script)
{
    // The car turns toward the held point, so a point on the way to the meeting steers as well
    // as the meeting itself: the farthest such point on the screen, or the meeting when it shows.
    // Nearer than about 10 m the game counts the point as reached and stops steering.
    if (!mbHolding) {
        ++miDriveIns;
        mStartX = view.car.x;
    }
    Point meeting = DriveInAim(view);
    // Up the approach road the car keeps to the road's middle, and turns for the meeting only
    // once it reaches the crossing.
    if (Distance(view.car, meeting) > mTactics.turnAt)
        meeting.x = std::clamp(meeting.x, mStartX - mTactics.keep, mStartX + mTactics.keep);
    const Point way = Normalised(Sub(meeting, view.car));
    const float far = Distance(meeting, view.car);
    // The finger holds a point on the way to the meeting.
    auto held = [&](float distance) { return Add(view.car, Scale(way, distance)); };
    auto shows = [&](float distance) {
        const Point p = view.projection.ToScreen(held(distance));
        return p.x >= K_EDGE_MARGIN && p.x <= K_SCREEN_WIDTH - K_EDGE_MARGIN && p.y >= K_EDGE_MARGIN &&
               p.y <= K_SCREEN_HEIGHT - K_EDGE_MARGIN;
    };
    float distance = far;
    if (!shows(far)) {
        float lo = std::min(far, KF_NEAREST_HOLD), hi = far;
        for (int i = 0; i < 20; ++i) {
            const float mid = (lo + hi) / 2.0f;
            (shows(mid) ? lo : hi) = mid;
        }
        distance = lo;
    }
    const Point aim = OnScreen(view.projection.ToScreen(held(distance)));
    if (!mbHolding) {
        script->Touch(frame, EKind::TouchBegan, aim);
        mbHolding = true;
    } else if (Distance(aim, mHoldAt) >= 0.5f) {
        script->Touch(frame, EKind::TouchMoved, aim);
    } else {
        return;
    }
    mHoldAt = aim;
}

bool Pilot::AftermathBlast(const WorldView& view, float reach, Point* toward)
{
    // A blast that gained nothing since the one before counts as idle; after a few the wreck is
    // left alone so that the aftermath's clock runs down.
    if (miScoreAtLastBlast >= 0)
        miIdleAftermathBlasts = view.score > miScoreAtLastBlast ? 0 : miIdleAftermathBlasts + 1;
    if (miIdleAftermathBlasts >= KI_IDLE_AFTERMATH_BLASTS)
        return false;
    // What the blast can still set off: wrecks that have not burnt, buildings still standing.
    struct Target {
        Point at;
        float distance;
    };
    std::vector<Target> targets;
    for (const SeenVehicle& vehicle : view.vehicles) {
        if (vehicle.state == EState::CRASHED || (vehicle.state == EState::DRIVING && vehicle.parked))
            targets.push_back({vehicle.position, Distance(vehicle.position, view.car)});
    }
    for (const SeenBuilding& building : view.buildings) {
        if (building.hitsLeft > 0 && !building.onFire)
            targets.push_back({building.position,
                               std::max(0.0f, Distance(building.position, view.car) - building.halfSize)});
    }
    const Target* next = nullptr;
    const Target* nearest = nullptr;
    for (const Target& target : targets) {
        if (target.distance > KF_AFTERMATH_ROAM)
            continue;
        if (!nearest || target.distance < nearest->distance)
            nearest = &target;
        if (target.distance > reach && (!next || target.distance < next->distance))
            next = &target;
    }
    if (!nearest)
        return false;
    // The flick carries the wreck on to what this blast does not reach, or stays by what it does.
    const Target* goal = next ? next : nearest;
    *toward = Sub(goal->at, view.car);
    miScoreAtLastBlast = view.score;
    return true;
}

Point Pilot::FlickOffset(const WorldView& view) const
{
    const float drag = K_STRONGEST_DRAG * std::clamp(mTactics.strength, 0.0f, 1.0f);
    // The vehicle still driving that the wreck can meet soonest, where it will be then.
    float soonest = std::numeric_limits<float>::max();
    Point meeting = view.focus;
    for (const SeenVehicle& vehicle : view.vehicles) {
        if (vehicle.state != EState::DRIVING || vehicle.parked)
            continue;
        const float t = InterceptTime(view.car, KF_WRECK_SPEED, vehicle.position, vehicle.velocity);
        if (t > 0.0f && t < soonest) {
            soonest = t;
            meeting = Add(vehicle.position, Scale(vehicle.velocity, t));
        }
    }
    // Far from the crossing with no traffic near, home first.
    const bool trafficNear = soonest * KF_WRECK_SPEED < KF_TRAFFIC_NEAR;
    if (Distance(view.car, view.focus) > mTactics.home && !trafficNear)
        return Scale(Normalised(Sub(view.focus, view.car)), drag);
    return Scale(Normalised(Sub(meeting, view.car)), drag);
}

void Pilot::Crashed(int frame, const WorldView& view)
{
    if (!view.smashbreakerReady) {
        miReadySince = -1;
        return;
    }
    if (miReadySince < 0)
        miReadySince = frame;
    const float reach = view.smashbreakerRadius + mTactics.reachSlack;
    int driving = 0, wrecks = 0;
    for (const SeenVehicle& vehicle : view.vehicles) {
        if (Distance(vehicle.position, view.car) > reach)
            continue;
        if (vehicle.state == EState::DRIVING && !vehicle.parked)
            ++driving;
        else if (vehicle.state == EState::CRASHED || (vehicle.state == EState::DRIVING && vehicle.parked))
            ++wrecks;
    }
    const float waited = static_cast<float>(frame - miReadySince) * K_FRAME_SECONDS;
    if (view.inAftermath) {
        Point toward;
        if (AftermathBlast(view, reach, &toward)) {
            const float drag = K_STRONGEST_DRAG * std::clamp(mTactics.strength, 0.0f, 1.0f);
            Swipe(frame, view, view.car, Scale(Normalised(toward), drag));
            ++miBlasts;
            miReadySince = -1;
        }
        return;
    }
    bool blast = false;
    if (mTactics.saveForAftermath)
        blast = driving >= std::max(mTactics.blastCount, 1);
    else
        blast = driving >= std::max(mTactics.blastCount, 1) ||
                (waited >= mTactics.patience && driving + wrecks > 0) ||
                // Nothing comes by: the blast moves the wreck to where the traffic goes.
                (waited >= 2.0f * mTactics.patience && CountDriving(view) > 0);
    if (!blast)
        return;
    Swipe(frame, view, view.car, FlickOffset(view));
    ++miBlasts;
    miReadySince = -1;
}

} // namespace ScriptedPlayer
