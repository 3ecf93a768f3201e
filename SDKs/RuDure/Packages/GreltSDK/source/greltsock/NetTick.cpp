// The tick from the monotonic platform time base (microseconds), so a step of the wall clock
// never stretches or fires a time-out.
#include "GreltSDK/NetTick.h"

#include "Platform/TimeBase.h"

uint32_t NetTick()
{
    return static_cast<uint32_t>(Platform::TimeBase::GetTicks() / 1000);
}
