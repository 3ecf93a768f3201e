#include "Platform/MissingFiles.h"

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <set>

namespace Platform {
namespace {

struct MissingFileState {
    std::mutex mutex;
    std::set<std::string> reported;
    std::string logPath;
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
        if (!state.reported.insert(path).second)
            return false;
        logPath = state.logPath;
        if (!logPath.empty()) {
            if (std::FILE* log = std::fopen(logPath.c_str(), "ab")) {
                std::fprintf(log, "%s\n", path);
                std::fclose(log);
            }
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
}

} // namespace Platform
