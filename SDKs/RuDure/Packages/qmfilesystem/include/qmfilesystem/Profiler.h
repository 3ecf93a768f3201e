#pragma once
// Every file-system step reports an event to the manager's profiler. The default one ignores
// them; a tool may install another.

#include <cstdint>

namespace qm {
namespace core {
namespace filesys {

enum ProfileEvent : int {
    kEventOpenQueued = 0,
    kEventOpenDone = 1,
    kEventCloseQueued = 2,
    kEventCloseDone = 3,
    kEventReadQueued = 4,
    kEventReadDone = 5,
    kEventPosixSeek = 8,
    kEventDriverReadBefore = 9,
    kEventDriverReadAfter = 10,
    kEventSeekBefore = 13,
    kEventSeekAfter = 14,
    kEventStreamBuffer = 18,
    kEventStreamDropOut = 19,
    kEventStreamFileOpened = 20,
    kEventStreamFileClosed = 21,
    kEventStreamGreedy = 22,
    kEventStreamRequest = 23,
    kEventStreamState = 24,
    kEventStreamReadIssued = 25,
    kEventStreamCall = 26,
    kEventStreamChunk = 27,
};

// What an event carries; which fields are filled depends on the event (subject: the handle or
// the stream; values in the order the event lists them).
struct ProfileEventData {
    const void* mpSubject = nullptr;
    const void* mpObject = nullptr;
    int64_t miValues[5] = {0, 0, 0, 0, 0};
    float mfValue = 0.0f;
    const char* mpText = nullptr;
};

class DefaultProfiler {
public:
    virtual ~DefaultProfiler() = default;
    // name: the device name, or empty.
    virtual void Callback(int event, const char* name, const ProfileEventData& data, void* context)
    {
        (void)event;
        (void)name;
        (void)data;
        (void)context;
    }
};

} // namespace filesys
} // namespace core
} // namespace qm
