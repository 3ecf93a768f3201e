#include "uik/Animation.h"

namespace uik {

namespace {

double sLastDuration = 0.0;

} // namespace

void animate(double duration, const std::function<void()>& changes,
             const std::function<void(bool)>& completion)
{
    sLastDuration = duration;
    if (changes)
        changes();
    if (completion)
        completion(true);
}

double lastAnimationDuration()
{
    return sLastDuration;
}

} // namespace uik
