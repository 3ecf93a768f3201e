#pragma once
// Times a scope with one of the host's named performance monitors: started on construction and
// stopped on destruction. A monitor of -1 (none registered) times nothing.

#include "XnaHardware/HardwareInterface.h"

namespace ZarvoLib {

class PerformanceMonitorScope {
public:
    explicit PerformanceMonitorScope(int monitor) : miMonitor(monitor)
    {
        using Microsoft::Xna::Framework::HardwareInterface;
        if (miMonitor >= 0)
            HardwareInterface::StartPerformanceMonitor(miMonitor);
    }
    ~PerformanceMonitorScope()
    {
        using Microsoft::Xna::Framework::HardwareInterface;
        if (miMonitor >= 0)
            HardwareInterface::StopPerformanceMonitor(miMonitor);
    }
    PerformanceMonitorScope(const PerformanceMonitorScope&) = delete;
    PerformanceMonitorScope& operator=(const PerformanceMonitorScope&) = delete;

private:
    int miMonitor;
};

} // namespace ZarvoLib
