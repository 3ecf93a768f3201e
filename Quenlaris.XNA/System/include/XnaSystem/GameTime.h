#pragma once
// The game clock handed to every update and draw. The host owns it: the elapsed game time is one
// update step and the total game time grows by it once per update; the real times stay 0.

#include "XnaSystem/TimeSpan.h"

namespace Microsoft {
namespace Xna {
namespace Framework {

class GameTime {
public:
    const System::TimeSpan& getElapsedGameTime() const { return mElapsedGameTime; }
    void setElapsedGameTime(const System::TimeSpan& time) { mElapsedGameTime = time; }
    const System::TimeSpan& getElapsedRealTime() const { return mElapsedRealTime; }
    bool getIsRunningSlowly() const { return mbIsRunningSlowly; }
    const System::TimeSpan& getTotalGameTime() const { return mTotalGameTime; }
    void setTotalGameTime(const System::TimeSpan& time) { mTotalGameTime = time; }
    const System::TimeSpan& getTotalRealTime() const { return mTotalRealTime; }

private:
    System::TimeSpan mElapsedGameTime;
    System::TimeSpan mElapsedRealTime;
    bool mbIsRunningSlowly = false;
    System::TimeSpan mTotalGameTime;
    System::TimeSpan mTotalRealTime;
};

} // namespace Framework
} // namespace Xna
} // namespace Microsoft
