/*
 * Keeps achievement percentages in a local text file and answers for a game service around it,
 * with one process-wide state deciding whether requests succeed. Authentication, loading,
 * reporting and the view finish through RunLoop::Post, so their completions run from the posted
 * task. Loading and reporting look at the authenticated flag when their task runs, so an
 * authentication task must have succeeded before them. The setters change the state at once and
 * therefore also affect tasks that are posted but have not run yet.
 */
#include "Platform/GameService.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "Platform/AtomicFile.h"
#include "Platform/Paths.h"
#include "Platform/RunLoop.h"

namespace Platform {
namespace GameService {
namespace {

struct State {
    bool mbAvailable = true;
    bool mbAuthenticationAllowed = true;
    bool mbAuthenticated = false;
    // Counts down by one per load task, so 2 makes the next two loads fail; at zero or below no
    // failure is forced.
    int miFailLoads = 0;
    int miFailReports = 0;
    bool mbNoList = false;
    std::string mFile;
};

State& GetState()
{
    static State state;
    return state;
}

// A file that cannot be opened gives an empty map, the same as a file without entries. Lines
// lacking an identifier and a number are passed over, and a repeated identifier keeps its last
// value.
std::map<std::string, double> ReadFile(const std::string& path)
{
    std::map<std::string, double> entries;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string identifier;
        double percent = 0.0;
        if (fields >> identifier >> percent)
            entries[identifier] = percent;
    }
    return entries;
}

bool WriteFile(const std::string& path, const std::map<std::string, double>& entries)
{
    std::error_code ec;
    // The error code keeps a failure here from throwing; the result returned is that of the atomic
    // write alone.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ostringstream text;
    for (const auto& [identifier, percent] : entries)
        text << identifier << ' ' << percent << '\n';
    const std::string bytes = text.str();
    return AtomicFile::Write(path, bytes.data(), bytes.size(), nullptr);
}

} // namespace

bool IsAvailable()
{
    return GetState().mbAvailable;
}

void SetAvailable(bool available)
{
    GetState().mbAvailable = available;
}

void AuthenticateLocalPlayer(std::function<void(bool)> completion)
{
    RunLoop::Post([completion = std::move(completion)]() {
        State& state = GetState();
        state.mbAuthenticated = state.mbAvailable && state.mbAuthenticationAllowed;
        std::fprintf(stderr, "GameService: local player %s\n",
                     state.mbAuthenticated ? "authenticated" : "not authenticated");
        if (completion)
            completion(state.mbAuthenticated);
    });
}

bool IsLocalPlayerAuthenticated()
{
    return GetState().mbAuthenticated;
}

void SetAuthenticationAllowed(bool allowed)
{
    GetState().mbAuthenticationAllowed = allowed;
}

void LoadAchievements(std::function<void(const std::vector<Achievement>*, bool)> completion)
{
    RunLoop::Post([completion = std::move(completion)]() {
        State& state = GetState();
        // A forced failure is used up even when the player is not authenticated.
        if (state.miFailLoads > 0 || !state.mbAuthenticated) {
            if (state.miFailLoads > 0)
                --state.miFailLoads;
            if (completion)
                completion(nullptr, true);
            return;
        }
        // A null list without an error is a third outcome, distinct from an error and from an
        // empty list. It is tested after the forced failures, so a failing load leaves the flag
        // set for a later one.
        if (state.mbNoList) {
            state.mbNoList = false;
            if (completion)
                completion(nullptr, false);
            return;
        }
        std::vector<Achievement> list;
        for (const auto& [identifier, percent] : ReadFile(GetAchievementsFile()))
            list.push_back(Achievement{identifier, percent, percent >= 100.0});
        if (completion)
            completion(&list, false);
    });
}

void ReportAchievement(const std::string& identifier, double percent, std::function<void(bool)> completion)
{
    RunLoop::Post([identifier, percent, completion = std::move(completion)]() {
        State& state = GetState();
        bool error = !state.mbAuthenticated;
        if (state.miFailReports > 0) {
            --state.miFailReports;
            error = true;
        }
        if (!error) {
            const std::string path = GetAchievementsFile();
            std::map<std::string, double> entries = ReadFile(path);
            // A new identifier starts at 0, and the stored value only rises: with 50 stored, a
            // report of 30 leaves 50 and a report of 80 stores 80.
            double& stored = entries[identifier];
            if (percent > stored)
                stored = percent;
            error = !WriteFile(path, entries);
        }
        if (completion)
            completion(error);
    });
}

void ShowAchievementsView(std::function<void()> didFinish)
{
    std::fprintf(stderr, "GameService: achievements view shown (closes at once)\n");
    RunLoop::Post([didFinish = std::move(didFinish)]() {
        if (didFinish)
            didFinish();
    });
}

void SetAchievementsFile(const std::string& path)
{
    GetState().mFile = path;
}

std::string GetAchievementsFile()
{
    const State& state = GetState();
    if (!state.mFile.empty())
        return state.mFile;
    return Paths::GetHomeDirectory() + "/GameService/achievements.txt";
}

void FailNextLoads(int count)
{
    GetState().miFailLoads = count;
}

void FailNextReports(int count)
{
    GetState().miFailReports = count;
}

void ReturnNoListOnNextLoad(bool noList)
{
    GetState().mbNoList = noList;
}

void Reset()
{
    // The file on disk is left as it is; only its configured path goes back to the default.
    GetState() = State{};
}

} // namespace GameService
} // namespace Platform
