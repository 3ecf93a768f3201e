#include "Platform/TimeBase.h"

#include <atomic>
#include <ctime>

namespace Platform {
namespace TimeBase {
namespace {

// Bit 63 marks an active override; the low 63 bits hold its value (2^63 microseconds is far
// beyond any run). One word keeps the flag and the value consistent without a lock.
constexpr std::uint64_t K_OVERRIDE_FLAG = std::uint64_t(1) << 63;
std::atomic<std::uint64_t> gOverride{0};

std::uint64_t ReadMonotonicClock()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::uint64_t(now.tv_sec) * K_TICKS_PER_SECOND + std::uint64_t(now.tv_nsec) / 1000;
}

} // namespace

std::uint64_t GetTicks()
{
    const std::uint64_t override = gOverride.load(std::memory_order_acquire);
    if (override & K_OVERRIDE_FLAG)
        return override & ~K_OVERRIDE_FLAG;
    return ReadMonotonicClock();
}

std::uint64_t GetFrequency()
{
    return K_TICKS_PER_SECOND;
}

Ratio GetRatio()
{
    return Ratio{1000, 1};
}

void SetOverride(std::uint64_t ticks)
{
    gOverride.store((ticks & ~K_OVERRIDE_FLAG) | K_OVERRIDE_FLAG, std::memory_order_release);
}

void AdvanceOverride(std::uint64_t ticks)
{
    std::uint64_t current = gOverride.load(std::memory_order_acquire);
    for (;;) {
        const std::uint64_t base =
            (current & K_OVERRIDE_FLAG) ? (current & ~K_OVERRIDE_FLAG) : ReadMonotonicClock();
        const std::uint64_t next = ((base + ticks) & ~K_OVERRIDE_FLAG) | K_OVERRIDE_FLAG;
        if (gOverride.compare_exchange_weak(current, next, std::memory_order_acq_rel))
            return;
    }
}

void ClearOverride()
{
    gOverride.store(0, std::memory_order_release);
}

bool HasOverride()
{
    return (gOverride.load(std::memory_order_acquire) & K_OVERRIDE_FLAG) != 0;
}

} // namespace TimeBase
} // namespace Platform
