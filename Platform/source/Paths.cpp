/*
 * Works out the folders the program uses and creates some of them. Most lookups take an explicitly
 * set value first and otherwise build on the home folder, which itself falls back to an
 * environment variable and then to the current folder. The settings are shared between threads
 * under one mutex, and getters return copies. FindPersonalFolders stands apart: it works from its
 * arguments alone and touches no disk.
 */
#include "Platform/Paths.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>

#include <sys/stat.h>

namespace Platform {
namespace Paths {
namespace {

// Guards the four strings below. It is not recursive, so a function must release it before calling
// another one here that locks it.
std::mutex gMutex;
std::string gHome;
std::string gAppName = "zarvo";
std::string gBundle;
std::string gPreferences;

bool IsAbsolute(const char* path)
{
    return path && path[0] == '/';
}

} // namespace

void SetHomeDirectory(const std::string& path)
{
    std::lock_guard<std::mutex> lock(gMutex);
    gHome = path;
}

std::string GetHomeDirectory()
{
    std::lock_guard<std::mutex> lock(gMutex);
    if (!gHome.empty())
        return gHome;
    const char* env = std::getenv("ZARVO_HOME");
    return (env && *env) ? env : ".";
}

void SetAppName(const std::string& name)
{
    std::lock_guard<std::mutex> lock(gMutex);
    gAppName = name;
}

std::string GetAppName()
{
    std::lock_guard<std::mutex> lock(gMutex);
    return gAppName;
}

void SetBundleDirectory(const std::string& path)
{
    std::lock_guard<std::mutex> lock(gMutex);
    gBundle = path;
}

std::string GetBundleDirectory()
{
    {
        // The inner scope ends the lock before GetHomeDirectory and GetAppName take it again;
        // holding it across those calls would deadlock.
        std::lock_guard<std::mutex> lock(gMutex);
        if (!gBundle.empty())
            return gBundle;
    }
    return GetHomeDirectory() + "/" + GetAppName() + ".app";
}

std::string GetDocumentsDirectory()
{
    std::string documents = GetHomeDirectory() + "/Documents";
    std::error_code ec;
    // A failure is ignored and the path returned anyway; MakeDocumentsDirectory is the variant
    // that reports one.
    std::filesystem::create_directories(documents, ec);
    return documents;
}

bool MakeDocumentsDirectory(std::string* error)
{
    return MakePrivateFolders(GetHomeDirectory() + "/Documents", error);
}

void SetPreferencesDirectory(const std::string& path)
{
    std::lock_guard<std::mutex> lock(gMutex);
    gPreferences = path;
}

std::string GetPreferencesDirectory()
{
    {
        std::lock_guard<std::mutex> lock(gMutex);
        if (!gPreferences.empty())
            return gPreferences;
    }
    return GetHomeDirectory() + "/Library/Preferences";
}

std::string GetTemporaryDirectory()
{
    const char* env = std::getenv("TMPDIR");
    return (env && *env) ? env : "/tmp";
}

bool FindPersonalFolders(const char* dataHome, const char* configHome, const char* userHome,
                         const std::string& app, PersonalFolders* folders, std::string* error)
{
    // Relative values are not valid base directories and are ignored, as unset ones are.
    auto base = [&](const char* variable, const char* name, const char* fallback, std::string* out) {
        if (IsAbsolute(variable)) {
            *out = variable;
        } else if (IsAbsolute(userHome)) {
            *out = std::string(userHome) + fallback;
        } else {
            if (error)
                *error = std::string("no place for the ") + name + " folder: $XDG_" + name +
                         "_HOME and $HOME are not absolute paths";
            return false;
        }
        // Trailing slashes go before the name is added: "/data//" with the app "x" gives
        // "/data/x".
        while (out->size() > 1 && out->back() == '/')
            out->pop_back();
        *out += "/" + app;
        return true;
    };
    // Filled apart from the caller's struct, so that *folders is unchanged if the second base
    // fails.
    PersonalFolders found;
    if (!base(dataHome, "DATA", "/.local/share", &found.mData) ||
        !base(configHome, "CONFIG", "/.config", &found.mConfig))
        return false;
    *folders = found;
    return true;
}

bool MakePrivateFolders(const std::string& path, std::string* error)
{
    if (path.empty()) {
        if (error)
            *error = "no folder named";
        return false;
    }
    std::string part;
    size_t at = 0;
    while (at != std::string::npos) {
        // Searching from at + 1 steps past the slash just handled. "/a/b" gives "/a" (next is 2),
        // then "/a/b" (next is npos, which ends the loop), so each parent is made before its
        // child.
        const size_t next = path.find('/', at + 1);
        part = path.substr(0, next);
        at = next;
        if (part.empty() || part == "/")
            continue;
        // An existing folder is accepted with the mode it has; 0700 applies to the ones made here.
        if (::mkdir(part.c_str(), 0700) == 0 || errno == EEXIST) {
            struct stat info { };
            // EEXIST is also the answer for a plain file of that name, hence the check. stat
            // follows links, so a link to a folder passes.
            if (::stat(part.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
                continue;
            errno = ENOTDIR;
        }
        if (error)
            *error = "cannot make the folder '" + part + "': " + std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace Paths
} // namespace Platform
