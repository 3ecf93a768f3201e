/*
 * Gives a test its own scratch folder for the lifetime of one object: the constructor makes it and
 * the destructor deletes it with its contents. UseAsHome also points the Paths home folder at it
 * until destruction.
 */
#include "Platform/TestFolder.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "Platform/Paths.h"

namespace Platform {

TestFolder::TestFolder()
{
    static std::atomic<int> sCount{0};
    const char* root = std::getenv("ZARVO_TEST_TMP");
    const std::string base = root && *root ? root : Paths::GetTemporaryDirectory();
    // The process id separates concurrent runs, and the counter separates folders within one run.
    msPath = base + "/zarvo-test-" + std::to_string(::getpid()) + "-" + std::to_string(sCount++);
    std::error_code ec;
    // A process id can be reused, so leftovers of an earlier run may sit at this path.
    std::filesystem::remove_all(msPath, ec);
    std::filesystem::create_directories(msPath, ec);
}

TestFolder::~TestFolder()
{
    // An empty path makes Paths fall back to its environment lookup.
    if (mbHome)
        Paths::SetHomeDirectory("");
    std::error_code ec;
    std::filesystem::remove_all(msPath, ec);
}

std::string TestFolder::WriteFile(const std::string& name, std::string_view bytes) const
{
    const std::filesystem::path path = std::filesystem::path(msPath) / name;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    return path.string();
}

void TestFolder::UseAsHome()
{
    Paths::SetHomeDirectory(msPath);
    mbHome = true;
}

} // namespace Platform
