// Memory over many plays. BM_Replays/<level> plays the first level of a mode again and again in
// one process, through the program's own entry on the default data set with the stepped clock,
// headless: from the main menu to the mode's event page, the level, its message, rewards and high
// scores, back to the event page, and again from there, each step taken from what the game shows
// (ReplayLoop). The level is played by the scripted player's pilot with the tactics of the level's
// committed script (ZarvoIOS/scripts/levels/<level>.txt): the traffic goes on from play to play, so
// every play is another (some heavy, with burning buildings), and the pilot meets it as it comes,
// the timed level's wheel of fortune too. The frames that are not captured are drawn into a few
// pixels (--draw-captures-only): the game plays and keeps what it keeps as it does on a screen, in
// a fraction of the time.
//
// The resident size is taken on the event page after each play, once the page has come to rest,
// and reported in MB: after the first play (rss_first_MB), after the last (rss_last_MB), what the
// last kept over the first (growth_MB), the most any later play held over the first
// (peak_growth_MB; a size that comes back is no growth), the plays made and the frames they took.
// Each play's size is printed as a table. The benchmark's own time is the whole run's wall time.
//
// The run fails unless each play left its level for the rewards and printed the level's points
// once, and the game quit after the last size with no other level played.
//
// Options before the benchmark's own: --levels=classic1,arcade1,endless1 (default classic1),
// --plays=N (default 14: the first play and 13 replays), --bundle=DIR (a data set already built).

#include <benchmark/benchmark.h>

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
#include "ReplayLoop.h"
#include "ScriptedPlayer/Tactics.h"
#include "ZarvoShell/ApplicationMain.h"

namespace {

constexpr int K_MAX_PLAYS = 64;
// The most frames a play may take, menus and end screens included (a loop of classic1 takes about
// 3,600, of endless1 4,800, of arcade1 5,100): a run that has not quit by then has lost step.
constexpr int K_MAX_FRAMES_A_PLAY = 15000;

struct ModeButton {
    const char* level;
    float y; // on the event page, in view points of the 480 x 320 screen
};
constexpr ModeButton K_BUTTONS[] = {{"classic1", 197.0f}, {"arcade1", 259.0f}, {"endless1", 135.0f}};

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
    int miFrames = 0;
    int miPlays = 0;
    int miLevelsLeft = 0;
    bool mbQuitAsked = false;
    long alRssKb[K_MAX_PLAYS] = {};
};

// The tactics the level's committed script was played with (its "# tactics" line); false when
// the script cannot be read or has none.
bool ReadTactics(const std::string& level, ScriptedPlayer::Tactics* tactics, std::string* error)
{
    std::ifstream file(std::string(ZARVO_LEVEL_SCRIPTS) + "/" + level + ".txt");
    const std::string prefix = "# tactics ";
    for (std::string line; std::getline(file, line);)
        if (line.rfind(prefix, 0) == 0)
            return ScriptedPlayer::Tactics::FromText(line.substr(prefix.size()), tactics, error);
    *error = "its script cannot be read or names no tactics";
    return false;
}

// One run in this (child) process.
RunFigures PlayLoops(const std::filesystem::path& home, const ScriptedPlayer::Tactics& tactics, float buttonY,
                     int plays)
{
    RunFigures figures;
    ReplayLoop loop(tactics, buttonY, plays);
    int frames = 0;
    ZarvoShell::RunHooks hooks;
    hooks.mFrameEvents = [&](int frame, std::vector<Platform::EventScript::Event>* events) {
        frames = frame;
        loop.Decide(frame, events);
    };
    std::vector<std::string> arguments = {"zarvo",
                                          "--headless",
                                          "--clock",
                                          "stepped",
                                          "--home",
                                          home.string(),
                                          "--bundle",
                                          gDataSet.string(),
                                          "--draw-captures-only",
                                          "--capture-every",
                                          "100000000",
                                          "--capture-dir",
                                          (home / "frames").string(),
                                          "--frames",
                                          std::to_string(plays * K_MAX_FRAMES_A_PLAY)};
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    figures.miExitCode = ZarvoShell::ApplicationMain(static_cast<int>(arguments.size()), argv.data(), hooks);
    figures.miFrames = frames;
    figures.miLevelsLeft = loop.getLevelsLeft();
    figures.mbQuitAsked = loop.getQuitAsked();
    for (long kb : loop.getResidentKb())
        if (figures.miPlays < K_MAX_PLAYS)
            figures.alRssKb[figures.miPlays++] = kb;
    return figures;
}

// Runs the loops in a child process (the game keeps statics from one run to the next), its output
// in log.txt of its home folder.
bool RunInChild(const std::string& level, float buttonY, RunFigures* figures, std::string* error)
{
    const std::filesystem::path home = gWorkFolder / level;
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    ScriptedPlayer::Tactics tactics;
    if (!ReadTactics(level, &tactics, error)) {
        *error = level + ": " + *error;
        return false;
    }
    const std::filesystem::path log = home / "log.txt";
    int status = 0;
    std::string childError;
    const bool handed = RunInChildProcess(
        log, [&] { return PlayLoops(home, tactics, buttonY, gOptions.miPlays); }, figures, &status,
        &childError);
    std::ifstream text(log);
    const std::string lines((std::istreambuf_iterator<char>(text)), std::istreambuf_iterator<char>());
    // Each play of the level prints its points as it ends; a loop that lost step plays another
    // level, or the same one past the last size.
    const std::string ended = "level points: ";
    int points = 0;
    bool others = false;
    for (size_t at = lines.find(ended); at != std::string::npos; at = lines.find(ended, at + 1)) {
        ++points;
        others = others || lines.compare(at + ended.size(), level.size() + 1, level + " ") != 0;
    }
    const int plays = gOptions.miPlays;
    if (handed && figures->miExitCode == 0 && figures->mbQuitAsked && figures->miPlays == plays &&
        figures->miLevelsLeft == plays && points == plays && !others)
        return true;
    *error = level + ": the run failed (" + (handed ? std::string("exit ") : childError + ", exit ") +
             std::to_string(figures->miExitCode) + ", status " + std::to_string(status) + ", " +
             std::to_string(figures->miLevelsLeft) + " levels left and " + std::to_string(points) +
             " points lines" + (others ? " (some of another level)" : "") + " for " + std::to_string(plays) +
             " plays, " + std::to_string(figures->miPlays) + " sizes taken" +
             (figures->mbQuitAsked ? "" : ", no quit") + "); its log ends:\n" +
             lines.substr(lines.size() > 2000 ? lines.size() - 2000 : 0);
    return false;
}

std::ostringstream gTable;

void BM_Replays(benchmark::State& state, const std::string& level, float buttonY)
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
        state.counters["frames"] = figures.miFrames;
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
