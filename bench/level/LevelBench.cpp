// What a steady frame of play costs. BM_Level/<level> plays the level headless through the
// program's own entry (ApplicationMain) on the default data set, with the committed script
// (ZarvoIOS/scripts/level.txt) and the stepped clock, twice, each time in a child process of its own: with the full
// shader set (machine iPhone4,1, lighting per pixel) and with the simple set (iPad1,1, lighting
// per vertex). Over the frames of the window (by default 1000 to 2000, when the junction is full of
// play) each run reports per frame:
//   main_ms     CPU time of the main thread (the game's update and its GL calls, which the game
//               queues for its GL thread), in milliseconds
//   cpu_ms      CPU time of every thread of the process (the GL thread's, where the driver does
//               its geometry work, and the software rasteriser's threads too)
//   draws       glDrawArrays and glDrawElements calls the driver ran
//   repeated    frames whose GL calls repeated those of the two frames before and so did not run
//               (the picture stood still; GLThread::FrameDrawn), a share of the window's frames
//   gl_state    GL calls that change state (binds, enables, uniforms, the program, ...)
//   game_heap   heap calls made outside the GL driver (the game, its engines and libraries)
//   driver_heap heap calls made by the GL driver (inside GL calls and on its own threads)
// and the run's peak resident memory (rss_MB). The simple set's figures carry the prefix
// "simple_"; "ratio" is the full set's all-thread CPU over the simple set's on the same frames.
// CPU time is what the process used, so the figures hold on a machine shared with other work;
// wall time is not measured. The benchmark's own time is the full set's cpu_ms.
//
// Each run also reports the start: from the program's entry to the script's first event (the
// continue on the level load screen), the CPU time of the main thread and of every thread in
// seconds (load_main_s, load_cpu_s), the frames the sprite renderer drew and those in which it
// kept the picture already shown (load_drawn, load_kept), and the peak resident memory by then
// (load_rss_MB). A window that ends before the first event leaves these at 0.
//
// Options before the benchmark's own: --levels=classic1,arcade1,endless1 (the levels to play),
// --window=FIRST:LAST (the frames measured; the run stops just after LAST), --script=FILE (another
// script), --shaders=full|simple (one set only; the ratio is then 0), --bundle=DIR (a data set already built, such as ./run's build/run/zarvo.app,
// instead of the default one written afresh) and --heap-stacks=N (prints the call stacks of the
// first N heap calls of the program's in each run's window, to say where they come from).

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "ProgramWorkFolder.h"
#include "CSGraphics/CSGraphics.h"
#include "FrameCounters/GLCalls.h"
#include "FrameCounters/HeapCalls.h"
#include "Platform/DisplayLink.h"
#include "Platform/EventScript.h"
#include "Platform/GLThread.h"
#include "ZarvoShell/ApplicationMain.h"

namespace {

struct Options {
    std::vector<std::string> maLevels{"classic1", "arcade1", "endless1"};
    int miFirstFrame = 1000;
    int miLastFrame = 2000;
    std::string mScript = ZARVO_LEVEL_SCRIPT;
    bool mbFull = true;
    bool mbSimple = true;
    std::string mBundle; // empty: the default data set, written into the work folder
    int miHeapStacks = 0;
};

Options gOptions;
std::filesystem::path gWorkFolder;
std::filesystem::path gDataSet;

// Sums over the measured frames of one run; written by the child, read by the parent.
struct RunFigures {
    int miExitCode = -1;
    int miFrames = 0;
    double mfMainCpuSeconds = 0;
    double mfAllCpuSeconds = 0;
    // The main thread's dearest frame of the window, and which frame it was.
    double mfWorstMainCpuSeconds = 0;
    int miWorstFrame = 0;
    long mlDraws = 0;
    long mlRepeatedFrames = 0;
    long mlStateChanges = 0;
    long mlGameHeapCalls = 0;
    long mlDriverHeapCalls = 0;
    long mlPeakRssKb = 0;
    // From the program's entry to the first scripted event.
    int miLoadFrames = 0;
    double mfLoadMainCpuSeconds = 0;
    double mfLoadAllCpuSeconds = 0;
    int miLoadDrawnFrames = 0;
    int miLoadKeptFrames = 0;
    long mlLoadPeakRssKb = 0;
};

// The frame of the script's first event; 0 when it has none or cannot be read.
int FirstEventFrame(const std::string& script)
{
    Platform::EventScript events;
    if (!events.Load(script) || events.GetEvents().empty())
        return 0;
    return events.GetEvents().front().miFrame;
}

long PeakRssKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

double CpuSeconds(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// One run in this (child) process: the counters go in before the program makes its GL context,
// and a display link of the bench's own, made before the program's, fires first in every refresh
// (two a frame) to open and close the window.
RunFigures PlayLevel(const std::string& level, const char* machine, const std::filesystem::path& home)
{
    RunFigures figures;
    FrameCounters::GLCallCounter gl;
    int refreshes = 0;
    double main0 = 0, all0 = 0, mainAtFrame = 0;
    uint64_t repeated0 = 0;
    const int first = gOptions.miFirstFrame, last = gOptions.miLastFrame;
    const int load = FirstEventFrame(gOptions.mScript);
    const double mainAtEntry = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    const double allAtEntry = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    Platform::DisplayLink window([&] {
        ++refreshes;
        // The first refresh of the first event's frame: its events are in, its update is not run.
        if (load > 0 && load <= last && refreshes == 2 * load + 1) {
            figures.miLoadFrames = load;
            figures.mfLoadMainCpuSeconds = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - mainAtEntry;
            figures.mfLoadAllCpuSeconds = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - allAtEntry;
            if (CSGraphics::gpGraphics != nullptr) {
                figures.miLoadDrawnFrames = CSGraphics::gpGraphics->getDrawnFrames();
                figures.miLoadKeptFrames = CSGraphics::gpGraphics->getKeptFrames();
            }
            figures.mlLoadPeakRssKb = PeakRssKb();
        }
        // The first refresh of each frame after the window's first closes the frame before it.
        if (refreshes % 2 == 1 && refreshes > 2 * first + 1 && refreshes <= 2 * last + 1) {
            const double now = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
            if (now - mainAtFrame > figures.mfWorstMainCpuSeconds) {
                figures.mfWorstMainCpuSeconds = now - mainAtFrame;
                figures.miWorstFrame = (refreshes - 1) / 2 - 1;
            }
            mainAtFrame = now;
        }
        if (refreshes == 2 * first + 1) {
            // The GL calls counted are those run by then.
            Platform::GLThread::Finish();
            main0 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
            mainAtFrame = main0;
            all0 = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
            gl.Reset();
            repeated0 = Platform::GLThread::RepeatedFrames();
            FrameCounters::KeepProgramHeapCallStacks(gOptions.miHeapStacks);
            FrameCounters::StartCountingHeapCalls();
        } else if (refreshes == 2 * last + 1) {
            Platform::GLThread::Finish();
            FrameCounters::StopCountingHeapCalls();
            figures.mfMainCpuSeconds = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - main0;
            figures.mfAllCpuSeconds = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - all0;
            figures.miFrames = last - first;
            figures.mlDraws = gl.CountDraws();
            figures.mlRepeatedFrames = static_cast<long>(Platform::GLThread::RepeatedFrames() - repeated0);
            figures.mlStateChanges = gl.CountStateChanges();
            const FrameCounters::HeapCallCounts heap = FrameCounters::GetHeapCallCounts();
            figures.mlGameHeapCalls = heap.mlProgram;
            figures.mlDriverHeapCalls = heap.mlDriver;
        }
    });
    std::vector<std::string> arguments = {"zarvo",          "--headless",
                                          "--clock",        "stepped",
                                          "--home",         home.string(),
                                          "--bundle",       gDataSet.string(),
                                          "--level",        level,
                                          "--machine",      machine,
                                          "--touch-script", gOptions.mScript,
                                          "--frames",       std::to_string(last + 2)};
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    figures.miExitCode = ZarvoShell::ApplicationMain(static_cast<int>(arguments.size()), argv.data());
    if (gOptions.miHeapStacks > 0) {
        std::ofstream stacks(home / "heap-stacks.txt");
        for (const std::string& stack : FrameCounters::GetProgramHeapCallStacks())
            stacks << stack << "\n";
    }
    figures.mlPeakRssKb = PeakRssKb();
    return figures;
}

// Runs the level in a child process, its output in log.txt of its home folder.
bool RunInChild(const std::string& level, const char* set, const char* machine, RunFigures* figures,
                std::string* error)
{
    const std::filesystem::path home = gWorkFolder / (level + "-" + set);
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    const std::filesystem::path log = home / "log.txt";
    int status = 0;
    std::string childError;
    const bool handed = RunInChildProcess(
        log, [&] { return PlayLevel(level, machine, home); }, figures, &status, &childError);
    if (gOptions.miHeapStacks > 0) {
        std::ifstream stacks(home / "heap-stacks.txt");
        std::printf(
            "\nHeap calls of the program, %s, %s set:\n%s", level.c_str(), set,
            std::string((std::istreambuf_iterator<char>(stacks)), std::istreambuf_iterator<char>()).c_str());
    }
    if (handed && figures->miExitCode == 0 && figures->miFrames > 0)
        return true;
    std::ifstream text(log);
    const std::string lines((std::istreambuf_iterator<char>(text)), std::istreambuf_iterator<char>());
    *error = level + " (" + set + " set): the run failed (" + (handed ? std::string() : childError + ", ") +
             "exit " + std::to_string(figures->miExitCode) + ", status " + std::to_string(status) +
             "); its log ends:\n" + lines.substr(lines.size() > 2000 ? lines.size() - 2000 : 0);
    return false;
}

struct Table {
    std::ostringstream mText;
    std::ostringstream mLoadText;
    int miLoadFrames = 0;
};
Table gTable;

void AddRow(const std::string& level, const char* set, const RunFigures& f)
{
    const double n = f.miFrames;
    char line[256];
    std::snprintf(
        line, sizeof line, "%-10s %-7s %8.2f %8.2f %7.1f %8.2f %9.1f %10.2f %12.1f %8.1f %8.2f %6d\n",
        level.c_str(), set, 1000.0 * f.mfMainCpuSeconds / n, 1000.0 * f.mfAllCpuSeconds / n, f.mlDraws / n,
        f.mlRepeatedFrames / n, f.mlStateChanges / n, f.mlGameHeapCalls / n, f.mlDriverHeapCalls / n,
        f.mlPeakRssKb / 1024.0, 1000.0 * f.mfWorstMainCpuSeconds, f.miWorstFrame);
    gTable.mText << line;
    if (f.miLoadFrames <= 0)
        return;
    std::snprintf(line, sizeof line, "%-10s %-7s %8.2f %8.2f %7d %7d %8.1f\n", level.c_str(), set,
                  f.mfLoadMainCpuSeconds, f.mfLoadAllCpuSeconds, f.miLoadDrawnFrames, f.miLoadKeptFrames,
                  f.mlLoadPeakRssKb / 1024.0);
    gTable.mLoadText << line;
    gTable.miLoadFrames = f.miLoadFrames;
}

void SetCounters(benchmark::State& state, const char* prefix, const RunFigures& f)
{
    const double n = f.miFrames;
    const std::string p = prefix;
    state.counters[p + "main_ms"] = 1000.0 * f.mfMainCpuSeconds / n;
    state.counters[p + "cpu_ms"] = 1000.0 * f.mfAllCpuSeconds / n;
    state.counters[p + "draws"] = f.mlDraws / n;
    state.counters[p + "repeated"] = f.mlRepeatedFrames / n;
    state.counters[p + "gl_state"] = f.mlStateChanges / n;
    state.counters[p + "game_heap"] = f.mlGameHeapCalls / n;
    state.counters[p + "driver_heap"] = f.mlDriverHeapCalls / n;
    state.counters[p + "rss_MB"] = f.mlPeakRssKb / 1024.0;
    state.counters[p + "worst_main_ms"] = 1000.0 * f.mfWorstMainCpuSeconds;
    state.counters[p + "load_main_s"] = f.mfLoadMainCpuSeconds;
    state.counters[p + "load_cpu_s"] = f.mfLoadAllCpuSeconds;
    state.counters[p + "load_drawn"] = f.miLoadDrawnFrames;
    state.counters[p + "load_kept"] = f.miLoadKeptFrames;
    state.counters[p + "load_rss_MB"] = f.mlLoadPeakRssKb / 1024.0;
}

void BM_Level(benchmark::State& state, const std::string& level)
{
    RunFigures full, simple;
    std::string error;
    for (auto _ : state) {
        if ((gOptions.mbFull && !RunInChild(level, "full", "iPhone4,1", &full, &error)) ||
            (gOptions.mbSimple && !RunInChild(level, "simple", "iPad1,1", &simple, &error))) {
            state.SkipWithError(error.c_str());
            return;
        }
        const RunFigures& timed = gOptions.mbFull ? full : simple;
        state.SetIterationTime(timed.mfAllCpuSeconds / timed.miFrames);
    }
    if (gOptions.mbFull) {
        SetCounters(state, "", full);
        AddRow(level, "full", full);
    }
    if (gOptions.mbSimple) {
        SetCounters(state, "simple_", simple);
        AddRow(level, "simple", simple);
    }
    state.counters["ratio"] =
        gOptions.mbFull && gOptions.mbSimple
            ? (full.mfAllCpuSeconds / full.miFrames) / (simple.mfAllCpuSeconds / simple.miFrames)
            : 0;
}

// Takes the bench's own options out of the arguments; false on a bad one.
bool ReadOptions(int* argc, char** argv)
{
    int kept = 1;
    for (int i = 1; i < *argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("--levels=", 0) == 0) {
            gOptions.maLevels.clear();
            std::istringstream list(argument.substr(9));
            for (std::string level; std::getline(list, level, ',');)
                if (!level.empty())
                    gOptions.maLevels.push_back(level);
        } else if (argument.rfind("--window=", 0) == 0) {
            int first = 0, last = 0;
            if (std::sscanf(argument.c_str() + 9, "%d:%d", &first, &last) != 2 || first < 1 || last <= first)
                return false;
            gOptions.miFirstFrame = first;
            gOptions.miLastFrame = last;
        } else if (argument.rfind("--script=", 0) == 0) {
            gOptions.mScript = argument.substr(9);
        } else if (argument == "--shaders=full" || argument == "--shaders=simple") {
            gOptions.mbFull = argument == "--shaders=full";
            gOptions.mbSimple = !gOptions.mbFull;
        } else if (argument.rfind("--heap-stacks=", 0) == 0) {
            gOptions.miHeapStacks = std::atoi(argument.c_str() + 14);
        } else if (argument.rfind("--bundle=", 0) == 0) {
            gOptions.mBundle = argument.substr(9);
        } else {
            argv[kept++] = argv[i];
        }
    }
    *argc = kept;
    argv[kept] = nullptr;
    return !gOptions.maLevels.empty();
}

} // namespace

int main(int argc, char** argv)
{
    if (!ReadOptions(&argc, argv)) {
        std::fprintf(stderr,
                     "usage: bench_level [--levels=NAME,...] [--window=FIRST:LAST] [--script=FILE] "
                     "[--shaders=full|simple] [--bundle=DIR] [--heap-stacks=N] [benchmark options]\n");
        return 2;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;

    ProgramWorkFolder work;
    if (!MakeProgramWorkFolder("level", gOptions.mBundle, &work))
        return 1;
    gWorkFolder = work.mFolder;
    gDataSet = work.mDataSet;
    for (const std::string& level : gOptions.maLevels)
        benchmark::RegisterBenchmark(("BM_Level/" + level).c_str(), BM_Level, level)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(gWorkFolder);

    if (!gTable.mText.str().empty())
        std::printf("\nPer frame over frames %d to %d:\n"
                    "%-10s %-7s %8s %8s %7s %8s %9s %10s %12s %8s %8s %6s\n%s",
                    gOptions.miFirstFrame, gOptions.miLastFrame, "level", "shaders", "main ms", "all ms",
                    "draws", "repeated", "gl state", "game heap", "driver heap", "RSS MB", "worst ms", "at",
                    gTable.mText.str().c_str());
    if (!gTable.mLoadText.str().empty())
        std::printf("\nFrom the program's entry to the first scripted event (frame %d):\n"
                    "%-10s %-7s %8s %8s %7s %7s %8s\n%s",
                    gTable.miLoadFrames, "level", "shaders", "main s", "all s", "drawn", "kept", "RSS MB",
                    gTable.mLoadText.str().c_str());
    std::fflush(stdout);
    return 0;
}
