#pragma once
// What the hub ticks once per idle: the current NetTick time and the milliseconds since the
// previous tick.

#include <cstdint>

namespace Corva {

class Idler {
public:
    virtual void idle(uint32_t currentTime, uint32_t elapsedTime) = 0;
    virtual ~Idler() = default;
};

} // namespace Corva
