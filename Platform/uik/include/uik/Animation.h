#pragma once
// Animations apply at once: the changes run inside the call, then the completion with true, as
// if the animation had finished. Durations are kept only to tell tests what was asked.

#include <functional>

namespace uik {

// Seconds.
void animate(double duration, const std::function<void()>& changes,
             const std::function<void(bool finished)>& completion = {});
// The duration of the last animate call (tests).
double lastAnimationDuration();

} // namespace uik
