#include "Platform/MissingFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <string_view>

namespace Platform {
namespace {

struct MissingFileState {
    std::mutex mutex;
    // Looked up by the path as given, so asking again about a file already named makes no copy of
    // its path (a missing file may be asked for every frame).
    std::set<std::string, std::less<>> reported;
    std::string logPath;
    // The first write to the list that failed; the list is not written after it.
    std::string failure;
};

MissingFileState& State()
{
    static MissingFileState sState;
    return sState;
}

} // namespace

bool ReportMissingFile(const char* path)
{
    if (path == nullptr || *path == '\0')
        return false;
    MissingFileState& state = State();
    std::string logPath;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        if (state.reported.find(std::string_view(path)) != state.reported.end())
            return false;
        state.reported.emplace(path);
        logPath = state.logPath;
        if (!logPath.empty() && state.failure.empty()) {
            std::FILE* log = std::fopen(logPath.c_str(), "ab");
            int error = log ? 0 : errno;
            if (log) {
                if (std::fprintf(log, "%s\n", path) < 0 || std::fflush(log) != 0)
                    error = errno;
                if (std::fclose(log) != 0 && error == 0)
                    error = errno;
            }
            if (error != 0)
                state.failure = "cannot write '" + logPath + "': " + std::strerror(error);
        }
    }
    return true;
}

bool ReportIfMissing(const char* path, int error)
{
    return (error == ENOENT || error == ENOTDIR) && ReportMissingFile(path);
}

void SetMissingFileLog(const std::string& path)
{
    MissingFileState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.logPath = path;
    state.failure.clear();
}

std::string GetMissingFileLogFailure()
{
    MissingFileState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.failure;
}

} // namespace Platform
