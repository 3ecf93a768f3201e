// Memory over many plays. BM_Replays/<level> plays the first level of a mode again and again in
// one process, through the program's own entry on the default data set with the stepped clock,
// headless: from the main menu to the mode's event page, the level played by its committed script
// (ZarvoIOS/scripts/levels/<level>.txt), its message, rewards and high scores, back to the event
// page, and again from there. Each loop takes the same number of frames (loop_frames); the level's
// last tap (the continue on its message) waits long enough for the longest aftermath, as the
// message waits for it. The traffic goes on from play to play, so every play is another (some heavy, with burning
// buildings). The frames that are not captured are drawn into a few pixels (--draw-captures-only):
// the game plays and keeps what it keeps as it does on a screen, in a fraction of the time.
//
// The resident size is taken on the event page at the end of each loop, before the next one
// starts, and reported in MB: after the first play (rss_first_MB), after the last (rss_last_MB),
// what the last kept over the first (growth_MB), the most any later loop held over the first
// (peak_growth_MB; a size that comes back is no growth), and the plays made. Each loop's size is
// printed as a table. The benchmark's own time is the whole run's wall time.
//
// A loop that loses step (a screen the script does not expect) plays something else: the run
// counts the level's ends in its log and fails unless there is one a play. The timed level's end
// screens take other taps than these (endless1 fails so after its first play).
//
// Options before the benchmark's own: --levels=classic1,arcade1,endless1 (default classic1),
// --plays=N (default 14: the first play and 13 replays), --bundle=DIR (a data set already built).

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "ProgramWorkFolder.h"
#include "Platform/DisplayLink.h"
#include "ZarvoShell/ApplicationMain.h"

namespace {

constexpr int K_MAX_PLAYS = 64;

// Frames of a loop past its level's script's continue on the message: the wait, the end screens
// (the high scores' continue 900 frames after the message's), the event page's pan back to rest
// (250) and a margin; with classic1's continue at 2,993, a loop of 5,500 frames.
constexpr int K_LOOP_PAST_MESSAGE = 2507;
// The first loop's tap on the mode's button; the menus before it take PLAY and the event card.
constexpr int K_FIRST_TAP = 700;
// Frames from the tap on the mode's button to the frame 0 of the level's script, as with --level.
constexpr int K_TAP_TO_SCRIPT = 260;
// Frames the continue on the level's message waits past the script's own, for long aftermaths.
constexpr int K_MESSAGE_WAIT = 1500;

struct ModeButton {
    const char* level;
    int y; // on the event page, in view points of the 480 x 320 screen
};
constexpr ModeButton K_BUTTONS[] = {{"classic1", 197}, {"arcade1", 259}, {"endless1", 135}};

struct Options {
    std::vector<std::string> maLevels{"classic1"};
    int miPlays = 14;
    std::string mBundle;
};

Options gOptions;
std::filesystem::path gWorkFolder;
std::filesystem::path gDataSet;

struct RunFigures {
    int miExitCode = -1;
    int miLoopFrames = 0;
    int miPlays = 0;
    long alRssKb[K_MAX_PLAYS] = {};
};

std::string Tap(int frame, int x, int y)
{
    return std::to_string(frame) + " began " + std::to_string(x) + " " + std::to_string(y) + "\n" +
           std::to_string(frame + 1) + " ended " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

// A drag to the right over the event page: back to its first junction, where the page panned to
// the junction a star opened.
std::string SwipeBack(int frame)
{
    std::string text;
    for (int step = 0; step <= 3; ++step)
        text += std::to_string(frame + 2 * step) + (step == 0 ? " began " : " moved ") +
                std::to_string(100 + 100 * step) + " 160\n";
    return text + std::to_string(frame + 7) + " ended 400 160\n";
}

// The loops' script; empty when the level's script cannot be read. The level's script ends with
// its continue on the message (a tap) and its quit, which are left out: the continue comes later.
std::string LoopScript(const std::string& level, int buttonY, int plays, int* loopFrames)
{
    std::ifstream file(std::string(ZARVO_LEVEL_SCRIPTS) + "/" + level + ".txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        if (!line.empty() && line[0] != '#' && line.find(" quit") == std::string::npos)
            lines.push_back(line);
    if (lines.size() < 3)
        return std::string();
    // The continue's two lines, kept apart: they are moved on by the wait.
    const std::vector<std::string> continueTap(lines.end() - 2, lines.end());
    const int messageFrame = std::atoi(continueTap.front().c_str());
    *loopFrames = messageFrame + K_LOOP_PAST_MESSAGE;
    lines.resize(lines.size() - 2);
    std::string script = Tap(400, 267, 120) + Tap(540, 240, 160);
    for (int play = 0; play < plays; ++play) {
        const int tap = K_FIRST_TAP + play * *loopFrames;
        if (play > 0)
            script += SwipeBack(tap - 40);
        script += Tap(tap, 208, buttonY);
        const int offset = tap - K_TAP_TO_SCRIPT;
        const auto moved = [](const std::string& line, int by) {
            return std::to_string(std::atoi(line.c_str()) + by) + line.substr(line.find(' ')) + "\n";
        };
        for (const std::string& line : lines)
            script += moved(line, offset);
        for (const std::string& line : continueTap)
            script += moved(line, offset + K_MESSAGE_WAIT);
        // The rewards (a tap that cuts their star animation short, then continue), the high scores.
        const int rewards = messageFrame + offset + K_MESSAGE_WAIT + 300;
        script += Tap(rewards, 360, 290) + Tap(rewards + 300, 360, 290) + Tap(rewards + 600, 358, 287);
    }
    return script;
}

long ResidentKb()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// One run in this (child) process: a display link of the bench's own, made before the program's,
// fires first in every refresh (two a frame) and takes the size before each next loop's swipe.
RunFigures PlayLoops(const std::filesystem::path& home, const std::filesystem::path& script, int plays,
                     int loopFrames)
{
    RunFigures figures;
    figures.miLoopFrames = loopFrames;
    int refreshes = 0;
    Platform::DisplayLink window([&] {
        ++refreshes;
        if (refreshes % 2 == 0)
            return;
        const int frame = (refreshes - 1) / 2;
        const int sinceFirst = frame - (K_FIRST_TAP + loopFrames - 60);
        if (sinceFirst >= 0 && sinceFirst % loopFrames == 0 && figures.miPlays < plays)
            figures.alRssKb[figures.miPlays++] = ResidentKb();
    });
    const int frames = K_FIRST_TAP + plays * loopFrames - 50;
    std::vector<std::string> arguments = {"zarvo",
                                          "--headless",
                                          "--clock",
                                          "stepped",
                                          "--home",
                                          home.string(),
                                          "--bundle",
                                          gDataSet.string(),
                                          "--touch-script",
                                          script.string(),
                                          "--draw-captures-only",
                                          "--capture-every",
                                          "100000000",
                                          "--capture-dir",
                                          (home / "frames").string(),
                                          "--frames",
                                          std::to_string(frames)};
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    figures.miExitCode = ZarvoShell::ApplicationMain(static_cast<int>(arguments.size()), argv.data());
    return figures;
}

// Runs the loops in a child process (the game keeps statics from one run to the next), its output
// in log.txt of its home folder.
bool RunInChild(const std::string& level, int buttonY, RunFigures* figures, std::string* error)
{
    const std::filesystem::path home = gWorkFolder / level;
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    int loopFrames = 0;
    const std::string script = LoopScript(level, buttonY, gOptions.miPlays, &loopFrames);
    if (script.empty()) {
        *error = level + ": its script cannot be read";
        return false;
    }
    const std::filesystem::path scriptPath = home / "loops.txt";
    std::ofstream(scriptPath) << script;
    const std::filesystem::path log = home / "log.txt";
    int status = 0;
    std::string childError;
    const bool handed = RunInChildProcess(
        log, [&] { return PlayLoops(home, scriptPath, gOptions.miPlays, loopFrames); }, figures, &status,
        &childError);
    std::ifstream text(log);
    const std::string lines((std::istreambuf_iterator<char>(text)), std::istreambuf_iterator<char>());
    // Each play of the level prints its points as it ends: a loop that lost step plays another.
    const std::string ended = "level points: " + level + " ";
    int plays = 0;
    for (size_t at = lines.find(ended); at != std::string::npos; at = lines.find(ended, at + 1))
        ++plays;
    if (handed && figures->miExitCode == 0 && figures->miPlays == gOptions.miPlays &&
        plays == gOptions.miPlays)
        return true;
    *error = level + ": the run failed (" + (handed ? std::string("exit ") : childError + ", exit ") +
             std::to_string(figures->miExitCode) + ", status " + std::to_string(status) + ", " +
             std::to_string(plays) + " of " + std::to_string(gOptions.miPlays) +
             " plays of the level); its log ends:\n" +
             lines.substr(lines.size() > 2000 ? lines.size() - 2000 : 0);
    return false;
}

std::ostringstream gTable;

void BM_Replays(benchmark::State& state, const std::string& level, int buttonY)
{
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        RunFigures figures;
        std::string error;
        if (!RunInChild(level, buttonY, &figures, &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        const double first = figures.alRssKb[0] / 1024.0;
        const double last = figures.alRssKb[figures.miPlays - 1] / 1024.0;
        double peak = 0;
        gTable << level;
        for (int play = 0; play < figures.miPlays; ++play) {
            const double mb = figures.alRssKb[play] / 1024.0;
            peak = std::max(peak, mb - first);
            char cell[32];
            std::snprintf(cell, sizeof cell, " %.1f", mb);
            gTable << cell;
        }
        gTable << "\n";
        state.counters["plays"] = figures.miPlays;
        state.counters["loop_frames"] = figures.miLoopFrames;
        state.counters["rss_first_MB"] = first;
        state.counters["rss_last_MB"] = last;
        state.counters["growth_MB"] = last - first;
        state.counters["peak_growth_MB"] = peak;
    }
}

bool ReadOptions(int* argc, char** argv)
{
    int kept = 1;
    for (int i = 1; i < *argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("--levels=", 0) == 0) {
            gOptions.maLevels.clear();
            std::stringstream list(argument.substr(9));
            for (std::string level; std::getline(list, level, ',');)
                gOptions.maLevels.push_back(level);
        } else if (argument.rfind("--plays=", 0) == 0) {
            gOptions.miPlays = std::atoi(argument.c_str() + 8);
            if (gOptions.miPlays < 1 || gOptions.miPlays > K_MAX_PLAYS)
                return false;
        } else if (argument.rfind("--bundle=", 0) == 0) {
            gOptions.mBundle = argument.substr(9);
        } else {
            argv[kept++] = argv[i];
        }
    }
    *argc = kept;
    argv[kept] = nullptr;
    for (const std::string& level : gOptions.maLevels)
        if (std::none_of(std::begin(K_BUTTONS), std::end(K_BUTTONS),
                         [&level](const ModeButton& b) { return level == b.level; }))
            return false;
    return !gOptions.maLevels.empty();
}

} // namespace

int main(int argc, char** argv)
{
    if (!ReadOptions(&argc, argv)) {
        std::fprintf(stderr,
                     "usage: bench_replays [--levels=classic1,arcade1,endless1] [--plays=1..%d] "
                     "[--bundle=DIR] [benchmark options]\n",
                     K_MAX_PLAYS);
        return 2;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    ProgramWorkFolder work;
    if (!MakeProgramWorkFolder("replays", gOptions.mBundle, &work))
        return 1;
    gWorkFolder = work.mFolder;
    gDataSet = work.mDataSet;
    for (const std::string& level : gOptions.maLevels) {
        const ModeButton* button = std::find_if(std::begin(K_BUTTONS), std::end(K_BUTTONS),
                                                [&level](const ModeButton& b) { return level == b.level; });
        benchmark::RegisterBenchmark(("BM_Replays/" + level).c_str(), BM_Replays, level, button->y)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kSecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(gWorkFolder);
    if (!gTable.str().empty())
        std::printf("\nResident MB on the event page after each play:\n%s", gTable.str().c_str());
    std::fflush(stdout);
    return 0;
}
