#pragma once
// Reports one event to the manager's profiler.

#include "qmfilesystem/Manager.h"
#include "qmfilesystem/Profiler.h"

namespace qm {
namespace core {
namespace filesys {

inline void Profile(int event, const char* name, const ProfileEventData& data)
{
    if (DefaultProfiler* profiler = Manager::GetEventProfiler())
        profiler->Callback(event, name ? name : "", data, Manager::GetEventProfilerContext());
}

} // namespace filesys
} // namespace core
} // namespace qm
