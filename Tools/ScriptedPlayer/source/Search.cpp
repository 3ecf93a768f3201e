/*
 * Plays one level many times with different tactics and picks the play that did best. Candidates
 * turns a base set of choices into a repeatable list, and Run starts a child process for each
 * entry, a batch at a time, with the choices as text on its command line. Run learns a result from
 * the child's log, read once the process has ended. Best ranks the plays that have a summary, and
 * Run asks it after each batch whether to stop early.
 */
#include "ScriptedPlayer/Search.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace ScriptedPlayer {

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Starts the command with its stdout (and stderr) in the file; the process id, or -1.
pid_t Spawn(const std::vector<std::string>& command, const std::string& output)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child carries these out in order: stdout is opened on the file first, so the dup2 sends
    // stderr to that same open file.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    std::vector<char*> argv;
    // argv points into these strings, so the copy must stay alive and unchanged until posix_spawn
    // returns.
    std::vector<std::string> copy = command;
    for (std::string& argument : copy)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

// A fixed sequence of values in [0, 1): the same candidates on every machine.
class Draw {
public:
    explicit Draw(uint32_t seed) : muState(seed * 2654435761u + 1u) { }
    float Next()
    {
        muState ^= muState << 13;
        muState ^= muState >> 17;
        muState ^= muState << 5;
        // 24 bits fit a float exactly, so the largest result is 16777215 / 16777216, still below
        // 1.
        return static_cast<float>(muState >> 8) / 16777216.0f;
    }
    template <class T, size_t N>
    T Pick(const T (&values)[N])
    {
        // A draw of 0.5 from 7 values gives 3.5, so index 3.
        return values[static_cast<size_t>(Next() * N) % N];
    }

private:
    uint32_t muState;
};

} // namespace

std::vector<SearchPlay> Search::Run(const std::vector<Tactics>& candidates)
{
    std::vector<SearchPlay> plays;
    std::filesystem::create_directories(mOptions.work);
    // At least 1, as a step of 0 would keep the loop below on the same batch for ever.
    const size_t jobs = static_cast<size_t>(std::max(mOptions.jobs, 1));
    // With 10 candidates and 4 jobs the batches are 0-3, 4-7 and 8-9, each waiting for the whole
    // batch before it.
    for (size_t first = 0; first < candidates.size(); first += jobs) {
        std::map<pid_t, size_t> running;
        for (size_t i = first; i < candidates.size() && i < first + jobs; ++i) {
            SearchPlay play;
            play.tactics = candidates[i];
            play.folder = (std::filesystem::path(mOptions.work) / ("play" + std::to_string(i))).string();
            play.script = play.folder + ".txt";
            std::error_code error;
            std::filesystem::remove_all(play.folder, error);
            const std::vector<std::string> command = {mOptions.program, "play",
                                                      "--level",        mOptions.level,
                                                      "--bundle",       mOptions.bundle,
                                                      "--home",         play.folder,
                                                      "--script",       play.script,
                                                      "--frames",       std::to_string(mOptions.frameLimit),
                                                      "--tactics",      play.tactics.ToText()};
            const pid_t pid = Spawn(command, play.folder + ".log");
            // An index and not a pointer, since push_back can move the plays. A play that failed
            // to start is still added, without a summary, so plays[i] keeps matching
            // candidates[i].
            if (pid > 0)
                running[pid] = plays.size();
            plays.push_back(play);
        }
        while (!running.empty()) {
            int status = 0;
            const pid_t done = waitpid(-1, &status, 0);
            if (done < 0) {
                if (errno == EINTR)
                    continue;
                break;
            }
            const auto found = running.find(done);
            if (found == running.end())
                continue;
            SearchPlay& play = plays[found->second];
            play.summary = LevelSummary::Find(ReadFile(play.folder + ".log"));
            running.erase(found);
        }
        const std::optional<size_t> best = Best(plays);
        // Best puts a first star above any score, so if one play has it, the best one does.
        if (mOptions.stopAtFirstStar && best && plays[*best].summary->firstStar)
            break;
    }
    return plays;
}

std::optional<size_t> Search::Best(const std::vector<SearchPlay>& plays)
{
    std::optional<size_t> best;
    for (size_t i = 0; i < plays.size(); ++i) {
        if (!plays[i].summary)
            continue;
        if (!best) {
            best = i;
            continue;
        }
        const LevelSummary& a = *plays[i].summary;
        const LevelSummary& b = *plays[*best].summary;
        // The score decides only between plays equal on the first star; on a full tie the earlier
        // play stays.
        if (a.firstStar != b.firstStar ? a.firstStar : a.score > b.score)
            best = i;
    }
    return best;
}

std::vector<Tactics> Search::Candidates(const Tactics& base, int count)
{
    std::vector<Tactics> candidates = {base};
    // The seed comes from the count, so a longer list need not begin like a shorter one.
    Draw draw(static_cast<uint32_t>(count) + 7u);
    // A repeated value is drawn more often: 0 comes up half the time here.
    const int targets[] = {0, 0, 1, 2};
    const float leads[] = {-6.0f, -4.0f, -2.0f, 0.0f, 2.0f, 4.0f, 6.0f};
    const float keeps[] = {1.5f, 2.5f, 4.0f, 6.0f, 10.0f, 16.0f};
    const float turns[] = {16.0f, 24.0f, 32.0f, 45.0f, 70.0f};
    const int counts[] = {1, 1, 2, 3};
    const float slacks[] = {0.0f, 2.0f, 4.0f, 6.0f};
    const float patiences[] = {1.0f, 3.0f, 6.0f, 12.0f};
    const bool saves[] = {false, false, true};
    const float homes[] = {4.0f, 8.0f, 12.0f, 20.0f};
    const float strengths[] = {0.4f, 0.7f, 1.0f, 1.0f};
    for (int i = 0; i < count; ++i) {
        Tactics t = base;
        // Each Pick advances the one sequence, so moving or adding a draw changes the values drawn
        // after it.
        t.target = draw.Pick(targets);
        t.lead = draw.Pick(leads);
        t.keep = draw.Pick(keeps);
        t.turnAt = draw.Pick(turns);
        t.blastCount = draw.Pick(counts);
        t.reachSlack = draw.Pick(slacks);
        t.patience = draw.Pick(patiences);
        t.saveForAftermath = draw.Pick(saves);
        t.home = draw.Pick(homes);
        t.strength = draw.Pick(strengths);
        candidates.push_back(t);
    }
    return candidates;
}

} // namespace ScriptedPlayer
