#pragma once
// A counter of fixed steps: each Update adds one interval (times a scale) to a fractional
// accumulator and carries whole units (seconds, when the interval is in seconds) out of it.

namespace HgxSystem {

class Timer {
public:
    // Clears the counts, stores the interval (units per update), sets both scales to 1 and stops
    // the timer. Returns true.
    bool Prepare(float interval);

    // Advances by one update while running; does nothing otherwise.
    void Update();

    int getUpdateCount() const { return miUpdateCount; }
    int getWholeUnits() const { return miWholeUnits; }
    float getFraction() const { return mfFraction; }
    float getInterval() const { return mfInterval; }
    float getCurrentScale() const { return mfCurrentScale; }
    void setRequestedScale(float scale) { mfRequestedScale = scale; }

    // The owner starts and stops the timer through this flag.
    bool mbRunning = false;

private:
    int miUpdateCount = 0;
    int miWholeUnits = 0;
    float mfFraction = 0.0f;
    float mfInterval = 0.0f;
    float mfCurrentScale = 1.0f;
    float mfRequestedScale = 1.0f;
};

} // namespace HgxSystem
