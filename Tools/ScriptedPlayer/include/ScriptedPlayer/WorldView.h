#pragma once
// What the scripted player sees of the game before a frame, as a person sees it on the screen: which
// screen is up and where its button to go on is; during play the player's car, the traffic, the
// parked cars and the buildings where they stand, the smashbreaker bar and the aftermath clock; and
// how a point on the ground maps to the screen, so that a touch lands where the player means it.
//
// Plain data, so that the player's decisions can be tested on views made by hand. Positions on the
// ground are in metres in the world's axes (y grows toward the bottom of the screen at the start of
// a level); points on the screen are view points of the 480 x 320 landscape screen, as touch
// scripts give them.

#include <array>
#include <string>
#include <vector>

namespace ScriptedPlayer {

struct Point {
    float x = 0.0f;
    float y = 0.0f;
};

// The ground plane as the camera shows it: a point (x, y, 0) goes to the screen through a 3 x 3
// homography, row-major, whose third row gives the divisor.
struct GroundProjection {
    std::array<float, 9> m = {1, 0, 0, 0, 1, 0, 0, 0, 1};

    Point ToScreen(Point ground) const;
    Point ToGround(Point screen) const;
};

// A vehicle of the junction as it looks: where it is, how it moves and whether it still drives,
// has crashed, burns or has blown up.
struct SeenVehicle {
    enum class EState { DRIVING, CRASHED, BURNING, EXPLODED, GONE };
    Point position;
    Point velocity;
    // Metres across and along.
    float width = 2.0f;
    float length = 4.0f;
    EState state = EState::DRIVING;
    bool parked = false;
    // Tells one vehicle from another from frame to frame, as the eye follows a car.
    int id = 0;
};

struct SeenBuilding {
    Point position;
    // How far its walls stand from its position at the nearest, metres.
    float halfSize = 0.0f;
    // The damage steps it can still take before it goes (each blast or knock takes one).
    int hitsLeft = 0;
    bool onFire = false;
};

struct WorldView {
    enum class EScreen {
        // Loading, menus the player has nothing to do on, transitions.
        OTHER,
        // A screen waits for its continue button (the level load, the event card, the level's end
        // message) or a tap anywhere (the try-again banner): tap it.
        CONTINUE,
        // The level plays.
        PLAYING,
        // The level is over and the game has left it.
        LEFT_LEVEL,
    };
    EScreen screen = EScreen::OTHER;
    Point continueButton;
    // 0 classic, 1 arcade, 2 endless.
    int mode = 0;

    // The player's car; the rest of the block means nothing without one.
    bool hasCar = false;
    Point car;
    Point carVelocity;
    // The way the car's nose points, a unit vector.
    Point carHeading{0.0f, -1.0f};
    bool carDriving = true;
    bool carInAir = false;
    // The car steers toward a held point (the short delay at the start of a stage is over).
    bool canSteer = false;
    // The smashbreaker bar in percent, and whether a tap now fires it.
    float smashbreakerCharge = 0.0f;
    bool smashbreakerReady = false;
    float smashbreakerRadius = 10.0f;
    // A blast of the car's is still spreading.
    bool blastRunning = false;
    // An afterflick window is open: a drag now pushes the wreck.
    bool afterflickOpen = false;

    // The score the HUD shows (the points reached, before its count-up).
    int score = 0;
    // The level's traffic still to come on the classic meter, and the escapes so far.
    int trafficLeft = 0;
    int escaped = 0;
    // The aftermath has started (its message shows), scores multiply (from 3 s later), and its
    // clock runs down.
    bool aftermathStarted = false;
    bool inAftermath = false;
    bool aftermathCountingDown = false;
    // The simulation runs (it stops while a message or the pause holds it).
    bool simulationRunning = true;
    // The wheel of fortune waits for a swipe around its centre to spin it.
    bool wheelWaiting = false;
    Point wheelCentre;

    std::vector<SeenVehicle> vehicles;
    std::vector<SeenBuilding> buildings;
    // The crossing the camera looks at, and the part of the ground the camera shows.
    Point focus;
    GroundProjection projection;
};

} // namespace ScriptedPlayer
