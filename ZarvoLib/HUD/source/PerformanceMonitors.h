#pragma once
// The host's performance monitors as the HUD uses them: pages and monitors registered by name,
// started and stopped around timed stretches. Diagnostics only: a monitor of -1 (none registered)
// is neither started nor stopped.

#include "VySTL/string.h"
#include "XnaHardware/HardwareInterface.h"

namespace ZarvoLib::HUDMonitors {

// The budget every HUD monitor is registered with, milliseconds.
constexpr float KF_BUDGET = 50.0f;

inline int AddPage(const char* name)
{
    using Microsoft::Xna::Framework::HardwareInterface;
    return HardwareInterface::AddPerformanceMonitorPage(vystl::string(name));
}

inline int Add(const char* name, int page)
{
    using Microsoft::Xna::Framework::HardwareInterface;
    return HardwareInterface::AddPerformanceMonitor(vystl::string(name), page, KF_BUDGET);
}

inline void Start(int monitor)
{
    using Microsoft::Xna::Framework::HardwareInterface;
    if (monitor >= 0)
        HardwareInterface::StartPerformanceMonitor(monitor);
}

inline void Stop(int monitor)
{
    using Microsoft::Xna::Framework::HardwareInterface;
    if (monitor >= 0)
        HardwareInterface::StopPerformanceMonitor(monitor);
}

} // namespace ZarvoLib::HUDMonitors
