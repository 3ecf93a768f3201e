#include "Platform/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace Platform {
namespace Paths {
namespace {

std::mutex gMutex;
std::string gHome;
std::string gAppName = "zarvo";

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

std::string GetBundleDirectory()
{
    return GetHomeDirectory() + "/" + GetAppName() + ".app";
}

std::string GetDocumentsDirectory()
{
    std::string documents = GetHomeDirectory() + "/Documents";
    std::error_code ec;
    std::filesystem::create_directories(documents, ec);
    return documents;
}

std::string GetTemporaryDirectory()
{
    const char* env = std::getenv("TMPDIR");
    return (env && *env) ? env : "/tmp";
}

} // namespace Paths
} // namespace Platform
