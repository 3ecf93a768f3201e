#pragma once
// The times of one step of the world, in seconds: the world screen's update takes them from the
// host's clock and hands them down to everything it advances (the player and its vehicles, the
// traffic, the props, the features and the physics step), so the simulation reads no clock of its
// own and a test steps it by passing the times it wants.
//
// The game timestep is the frame's time (1/30 s on the stepped clock); it keeps running while the
// simulation is paused or slowed, and is 0 only while everything is frozen. The simulation
// timestep is the game timestep scaled by the simulation speed: slower in slow motion, 0 while the
// simulation is paused.
//
// The step number is the host's count of updates: it differs from one step to the next, and what
// holds for one step only (the objects' cached matrices) is kept against it.

namespace ZarvoLib {

struct StepTime {
    float mfSimTimestep = 0.0f;
    float mfGameTimestep = 0.0f;
    int miStep = 0;

    // Both timesteps the same: a step of the simulation at full speed.
    static constexpr StepTime AtFullSpeed(float seconds) { return StepTime{seconds, seconds}; }
    // True in a step in which the simulation does not advance.
    constexpr bool getIsPaused() const { return mfSimTimestep == 0.0f; }
};

} // namespace ZarvoLib
