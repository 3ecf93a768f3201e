// scriptedplayer: plays a level of the game headless with the stepped clock from what the game
// shows, and writes the touch script it played; searches its tactics for the best play; replays a
// script through the program's own run.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

#include "ScriptedPlayer/LevelRun.h"
#include "ScriptedPlayer/Search.h"

namespace {

// Printed to stderr for a missing or unknown command or option; the defaults it quotes, 24 tries
// and 3 jobs, are set in main and in Search::Options, so a change there needs one here too.
constexpr const char* K_USAGE =
    "usage: scriptedplayer play --level NAME --bundle DIR --home DIR [--script FILE] [--tactics K=V,...]\n"
    "                           [--frames N] [--trace]\n"
    "       scriptedplayer replay --level NAME --bundle DIR --home DIR --script FILE [--frames N]\n"
    "       scriptedplayer search --level NAME --bundle DIR --work DIR --script FILE [--tactics K=V,...]\n"
    "                             [--tries N] [--jobs N] [--frames N] [--all]\n"
    "\n"
    "play    plays the level in this process and writes the touch script it played\n"
    "replay  replays a script the same way (the program's own run, with a framebuffer of a few pixels)\n"
    "search  plays the level with the given tactics and N variations of them (default 24), each in a\n"
    "        process of its own, at most --jobs (default 3) at once, and copies the best play's\n"
    "        script; it stops after the first batch that wins the level's first star unless --all\n"
    "\n"
    "The run prints the game's level summary line; search prints the best play's.\n";

// Asks the kernel, through /proc/self/exe, for the path of the running executable, which a search
// needs to start its plays. argv[0] is only the fallback, since it may be a bare name that was
// found through PATH.
std::string ThisProgram(const char* argv0)
{
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    // readlink writes no terminating zero, so the call above leaves one byte of the buffer free
    // and the zero is added by hand at the returned length.
    if (length <= 0)
        return argv0;
    path[length] = '\0';
    return path;
}

// Accepts a whole decimal number from minimum to 100000000 and leaves *value alone otherwise:
// "12x" fails because parsing stops at the x. A number too large for long comes back from strtol
// as the largest long, so the upper bound rejects it without a look at errno.
bool ParseCount(const std::string& text, int minimum, int* value)
{
    char* end = nullptr;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    // The empty text needs its own test: strtol gives 0 for it with end on the terminator, which
    // would pass where the minimum is 0.
    if (text.empty() || *end != '\0' || parsed < minimum || parsed > 100000000L)
        return false;
    *value = static_cast<int>(parsed);
    return true;
}

// Returns the exit code of a search: 0 when the best play won the first star, 3 when it has a
// summary but not that star, 1 when no play gave a summary or the script could not be copied.
// Wrong usage gives 2, from main.
int RunSearch(const ScriptedPlayer::Search::Options& options, const ScriptedPlayer::Tactics& base, int tries,
              const std::string& script)
{
    ScriptedPlayer::Search search(options);
    const std::vector<ScriptedPlayer::SearchPlay> plays =
        search.Run(ScriptedPlayer::Search::Candidates(base, tries));
    for (const ScriptedPlayer::SearchPlay& play : plays) {
        std::printf("%s  %s\n", play.summary ? play.summary->line.c_str() : "(no summary)",
                    play.tactics.ToText().c_str());
    }
    const std::optional<size_t> best = ScriptedPlayer::Search::Best(plays);
    if (!best) {
        std::fprintf(stderr, "scriptedplayer: no play of %s ended with a summary\n", options.level.c_str());
        return 1;
    }
    std::error_code error;
    // With the error_code overload a failed copy is reported below with its reason instead of
    // throwing out of main.
    std::filesystem::copy_file(plays[*best].script, script, std::filesystem::copy_options::overwrite_existing,
                               error);
    if (error) {
        std::fprintf(stderr, "scriptedplayer: cannot write %s: %s\n", script.c_str(),
                     error.message().c_str());
        return 1;
    }
    std::printf("best: %s\n", plays[*best].summary->line.c_str());
    return plays[*best].summary->firstStar ? 0 : 3;
}

} // namespace

// Fills the options of a single run and of a search side by side, and looks at the command only
// once all are read. An option the command has no use for is therefore accepted and ignored.
int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fputs(K_USAGE, stderr);
        return 2;
    }
    const std::string command = argv[1];
    ScriptedPlayer::LevelRunOptions run;
    ScriptedPlayer::Search::Options search;
    std::string script;
    int tries = 24;
    for (int i = 2; i < argc; ++i) {
        const std::string option = argv[i];
        // The two flags without a value come before the check for one, so either can stand last on
        // the command line.
        if (option == "--all") {
            search.stopAtFirstStar = false;
            continue;
        }
        if (option == "--trace") {
            run.mbTrace = true;
            continue;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "scriptedplayer: %s needs a value\n%s", option.c_str(), K_USAGE);
            return 2;
        }
        const std::string value = argv[++i];
        std::string error;
        bool ok = true;
        if (option == "--level") {
            run.mLevel = search.level = value;
        } else if (option == "--bundle") {
            run.mBundle = search.bundle = value;
        } else if (option == "--home") {
            run.mHome = value;
        } else if (option == "--work") {
            search.work = value;
        } else if (option == "--script") {
            script = value;
        } else if (option == "--frames") {
            ok = ParseCount(value, 1, &run.miFrameLimit);
            search.frameLimit = run.miFrameLimit;
        } else if (option == "--tries") {
            // Zero is allowed here and leaves the base tactics as the only candidate. The default
            // of 24 makes 25 candidates, which at 3 jobs are at most 9 batches.
            ok = ParseCount(value, 0, &tries);
        } else if (option == "--jobs") {
            ok = ParseCount(value, 1, &search.jobs);
        } else if (option == "--tactics") {
            if (!ScriptedPlayer::Tactics::FromText(value, &run.mTactics, &error)) {
                std::fprintf(stderr, "scriptedplayer: %s\n", error.c_str());
                return 2;
            }
        } else {
            std::fprintf(stderr, "scriptedplayer: unknown option %s\n%s", option.c_str(), K_USAGE);
            return 2;
        }
        if (!ok) {
            std::fprintf(stderr, "scriptedplayer: %s needs a whole number, not %s\n", option.c_str(),
                         value.c_str());
            return 2;
        }
    }
    const bool searching = command == "search";
    // A search needs the work folder where the other commands need a home, and only play can do
    // without a script path.
    if (run.mLevel.empty() || run.mBundle.empty() || (searching ? search.work.empty() : run.mHome.empty()) ||
        (command != "play" && script.empty())) {
        std::fputs(K_USAGE, stderr);
        return 2;
    }
    if (searching) {
        search.program = ThisProgram(argv[0]);
        return RunSearch(search, run.mTactics, tries, script);
    }
    // The same --script path is written by play and read by replay. A mistyped command that got
    // past the check above ends in the last branch.
    if (command == "play")
        run.mScriptPath = script;
    else if (command == "replay")
        run.mReplayPath = script;
    else {
        std::fputs(K_USAGE, stderr);
        return 2;
    }
    return ScriptedPlayer::RunLevel(run);
}
