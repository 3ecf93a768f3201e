#pragma once
// Catches a test that would start a browser or any other process: while it lives, the usual
// URL openers on PATH and $BROWSER are replaced by scripts that only leave a mark, and
// ExpectNothingStarted checks that no mark was left and the process has no child processes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace ShellTest {

class UrlOpenerGuard {
public:
    explicit UrlOpenerGuard(const std::filesystem::path& folder) : mFolder(folder)
    {
        std::filesystem::create_directories(mFolder);
        mMark = mFolder / "started";
        for (const char* name : {"xdg-open", "sensible-browser", "x-www-browser", "www-browser", "gio",
                                 "open", "firefox", "chromium", "kde-open", "gnome-open"}) {
            const std::filesystem::path script = mFolder / name;
            std::ofstream(script) << "#!/bin/sh\necho \"$0 $*\" >> '" << mMark.string() << "'\n";
            std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        }
        Save("PATH", &mbHadPath, &mPath);
        Save("BROWSER", &mbHadBrowser, &mBrowser);
        const std::string path = mFolder.string() + (mbHadPath ? ":" + mPath : "");
        ::setenv("PATH", path.c_str(), 1);
        ::setenv("BROWSER", (mFolder / "sensible-browser").c_str(), 1);
    }
    ~UrlOpenerGuard()
    {
        Restore("PATH", mbHadPath, mPath);
        Restore("BROWSER", mbHadBrowser, mBrowser);
    }
    UrlOpenerGuard(const UrlOpenerGuard&) = delete;
    UrlOpenerGuard& operator=(const UrlOpenerGuard&) = delete;

    void ExpectNothingStarted() const
    {
        EXPECT_FALSE(std::filesystem::exists(mMark)) << "an opener was run";
        // Child processes of every thread of this process.
        for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
            std::ifstream children(task.path() / "children");
            std::string pids;
            std::getline(children, pids);
            EXPECT_EQ(pids, "") << "a process was started";
        }
    }

private:
    static void Save(const char* name, bool* had, std::string* value)
    {
        const char* current = std::getenv(name);
        *had = current != nullptr;
        *value = current ? current : "";
    }
    static void Restore(const char* name, bool had, const std::string& value)
    {
        if (had)
            ::setenv(name, value.c_str(), 1);
        else
            ::unsetenv(name);
    }

    std::filesystem::path mFolder;
    std::filesystem::path mMark;
    bool mbHadPath = false;
    bool mbHadBrowser = false;
    std::string mPath;
    std::string mBrowser;
};

} // namespace ShellTest
