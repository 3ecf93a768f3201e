#pragma once
// Runs the program's entry in this process, as the game's entry runs it, counting the heap calls
// of a window of frames: malloc and its relatives are replaced by counting forwarders
// (FrameCounters). Calls the GL driver makes (inside GL calls, and on the driver's own threads)
// are counted apart: a software rasteriser allocates for its draws and clears whatever its caller
// does. The game keeps statics from one run to the next, so a test binary runs the program once.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "FrameCounters/GLCalls.h"
#include "FrameCounters/HeapCalls.h"
#include "Platform/DisplayLink.h"
#include "RunApplicationMain.h"

namespace SteadyTest {

constexpr int KI_KEPT_STACKS = 16;

struct SteadyRun {
    FrameCounters::HeapCallCounts mCounts;
    // The program's heap calls in each counted frame.
    std::vector<long> maFrameCalls;
    // The GL calls that wrote pixels (draws and clears) in each counted frame.
    std::vector<long> maFramePixelWrites;
    int miRefreshes = 0;
    int miResult = -1;
    // Where the first of the program's calls came from.
    std::string mStacks;
};

// Runs the program with the arguments (headless, on the stepped clock) until just after the
// window of frames [first, first + counted), counting the heap calls of the window. A display link
// of the test's own, made before the program's, fires first in every refresh (two a frame) and
// opens and closes the count. The observer, when given, is called as the window opens and after
// each of its frames (counted + 1 calls), inside the count: it must make no heap call. The frames
// left out (loads inside the window, such as a stage's reload) are not counted: their entries are
// 0.
inline SteadyRun RunCounting(std::vector<std::string> arguments, int first, int counted,
                             const std::function<void()>& observer = nullptr,
                             const std::vector<int>& leftOut = {})
{
    SteadyRun run;
    FrameCounters::GLCallCounter gl;
    FrameCounters::KeepProgramHeapCallStacks(KI_KEPT_STACKS);
    run.maFrameCalls.reserve(static_cast<std::size_t>(counted));
    run.maFramePixelWrites.reserve(static_cast<std::size_t>(counted));
    long before = 0;
    long writesBefore = 0;
    const auto pixelWrites = [&gl] {
        return gl.CountDraws() + gl.Count(FrameCounters::GLCallCounter::E_Clear);
    };
    const auto isLeftOut = [&leftOut](int frame) {
        return std::find(leftOut.begin(), leftOut.end(), frame) != leftOut.end();
    };
    Platform::DisplayLink window([&run, &before, &writesBefore, &pixelWrites, &observer, &isLeftOut, first,
                                  counted] {
        ++run.miRefreshes;
        const int refresh = run.miRefreshes;
        if (refresh % 2 == 1 && refresh > 2 * first + 1 && refresh <= 2 * (first + counted) + 1) {
            const long now = FrameCounters::GetHeapCallCounts().mlProgram;
            run.maFrameCalls.push_back(now - before);
            before = now;
            run.maFramePixelWrites.push_back(pixelWrites() - writesBefore);
        }
        if (refresh % 2 == 1)
            writesBefore = pixelWrites();
        if (refresh == 2 * first + 1)
            FrameCounters::StartCountingHeapCalls();
        else if (refresh == 2 * (first + counted) + 1)
            FrameCounters::StopCountingHeapCalls();
        // The frame that starts now: a left-out one is run with the count stopped.
        const int frame = (refresh - 1) / 2;
        if (refresh % 2 == 1 && frame >= first && frame < first + counted) {
            if (isLeftOut(frame))
                FrameCounters::StopCountingHeapCalls();
            else if (frame > first && isLeftOut(frame - 1))
                FrameCounters::ResumeCountingHeapCalls();
        }
        if (observer && refresh % 2 == 1 && refresh >= 2 * first + 1 && refresh <= 2 * (first + counted) + 1)
            observer();
    });
    arguments.insert(arguments.end(),
                     {"--headless", "--clock", "stepped", "--frames", std::to_string(first + counted + 2)});
    run.miResult = ShellTest::RunApplicationMain(arguments);
    FrameCounters::StopCountingHeapCalls();
    run.mCounts = FrameCounters::GetHeapCallCounts();
    for (const std::string& stack : FrameCounters::GetProgramHeapCallStacks())
        run.mStacks += "heap call from\n" + stack;
    FrameCounters::KeepProgramHeapCallStacks(0);
    return run;
}

} // namespace SteadyTest
