#pragma once
// Counts heap calls while counting is on. Linking this library replaces malloc, calloc, realloc
// and the aligned allocations (operator new reaches them too) for the whole program with
// forwarders to the C library's own that count each call; free is not counted. A call counts as
// the GL driver's when the calling thread is inside a DriverScope (a GL call) or is one of the
// driver's own threads (its start routine lies in one of Mesa's shared objects), or when the call
// comes straight from one of those objects (EGL's, outside any GL call); every other call counts
// as the program's. Counting covers every thread; the counts are atomic.

#include <string>
#include <vector>

namespace FrameCounters {

struct HeapCallCounts {
    long mlProgram = 0; // outside the driver
    long mlDriver = 0; // inside a GL call, on a driver thread or from the driver's code
};

// Zeroes the counts (and the kept call stacks) and starts counting.
void StartCountingHeapCalls();
void StopCountingHeapCalls();
// Counts again after a stop, adding to the counts (and the kept stacks) so far: a window of
// counted frames can leave some out.
void ResumeCountingHeapCalls();
HeapCallCounts GetHeapCallCounts();

// Keeps the call stacks of the first calls of the program's that are counted, up to the number
// given (0, the default, keeps none), to say where they come from.
void KeepProgramHeapCallStacks(int count);
// The kept stacks, one text each: a line per frame, innermost first, with the function's name
// where the program exports it.
std::vector<std::string> GetProgramHeapCallStacks();

// Marks the calling thread as inside the driver while it lives (a GL call); scopes nest.
class DriverScope {
public:
    DriverScope();
    ~DriverScope();
    DriverScope(const DriverScope&) = delete;
    DriverScope& operator=(const DriverScope&) = delete;
};

// Whether code at the address lies in one of the GL driver's shared objects (Mesa's driver
// modules, its gallium and LLVM libraries, its EGL and GL dispatch).
bool IsDriverCode(const void* address);

} // namespace FrameCounters
