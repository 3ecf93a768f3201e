#pragma once
// The project's local services of the mobile SDK (Tools/OnlineServices, zarvo_services.sdk_services)
// for a test: Debian's Python runs them over HTTPS on 127.0.0.1 with an authority of their own,
// keeping their database in a fresh folder of the test. Ready once the services printed their
// address; they stop when this object goes (their standard input closes, and they are ended by
// their id if they do not leave within a minute).

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport/TempDir.h"

extern char** environ;

namespace zelkTest {

class LocalSdkServices {
public:
    // Extra arguments of the services ("--app", "com.zelk.game:123:45" adds a game).
    explicit LocalSdkServices(const std::vector<std::string>& extra = {}) : mFolder("sdk-services")
    {
        int input[2];
        int output[2];
        if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0)
            return;
        // Everything the child needs is made before the fork: between fork and exec only calls
        // that allocate nothing are made (other threads may hold the allocator's lock).
        std::vector<std::string> arguments{"/usr/bin/python3",
                                           "-u",
                                           "-m",
                                           "zarvo_services.sdk_services",
                                           "--home",
                                           (mFolder.Path() / "home").string()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        std::vector<std::string> environment{std::string("PYTHONPATH=") + ZARVO_SOURCE_DIR +
                                                 "/Tools/OnlineServices",
                                             "PYTHONDONTWRITEBYTECODE=1"};
        for (char** entry = environ; *entry != nullptr; ++entry)
            if (std::string(*entry).rfind("PYTHONPATH=", 0) != 0)
                environment.emplace_back(*entry);
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        mPid = ::fork();
        if (mPid == 0) {
            ::dup2(input[0], 0);
            ::dup2(output[1], 1);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        ::close(input[0]);
        ::close(output[1]);
        mInput = input[1];
        mOutput = output[0];
        readReady();
    }

    ~LocalSdkServices()
    {
        if (mInput >= 0)
            ::close(mInput);
        if (mPid > 0) {
            const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
            int status = 0;
            while (::waitpid(mPid, &status, WNOHANG) == 0) {
                if (std::chrono::steady_clock::now() > limit) {
                    ::kill(mPid, SIGKILL);
                    ::waitpid(mPid, &status, 0);
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
        if (mOutput >= 0)
            ::close(mOutput);
    }

    LocalSdkServices(const LocalSdkServices&) = delete;
    LocalSdkServices& operator=(const LocalSdkServices&) = delete;

    bool ready() const { return !mBase.empty(); }
    // The services' base address (https://127.0.0.1:<port>) and the authority's PEM file.
    const std::string& base() const { return mBase; }
    const std::string& authority() const { return mAuthority; }
    // Their database.
    std::filesystem::path database() const { return mFolder.Path() / "home" / "services.db"; }
    // What they printed (for a failure's message).
    const std::string& output() const { return mSaid; }
    // The lines of their log (one JSON object each) of requests they answered with the status.
    std::vector<std::string> logLinesWithStatus(int status) const
    {
        std::vector<std::string> lines;
        std::ifstream log(mFolder.Path() / "home" / "sdk.log");
        const std::string mark = "\"status\": " + std::to_string(status);
        for (std::string line; std::getline(log, line);) {
            const size_t at = line.find(mark);
            if (at != std::string::npos && !std::isdigit(static_cast<unsigned char>(line[at + mark.size()])))
                lines.push_back(line);
        }
        return lines;
    }

private:
    // Reads the line "ready <base> <authority>", a minute at the most (a limit that only keeps a
    // fault from hanging the test).
    void readReady()
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (mSaid.find('\n') == std::string::npos && std::chrono::steady_clock::now() < limit) {
            pollfd entry{mOutput, POLLIN, 0};
            if (::poll(&entry, 1, 500) <= 0)
                continue;
            char piece[512];
            const ssize_t n = ::read(mOutput, piece, sizeof piece);
            if (n <= 0)
                return;
            mSaid.append(piece, size_t(n));
        }
        std::istringstream line(mSaid.substr(0, mSaid.find('\n')));
        std::string word, base, authority;
        if (line >> word >> base >> authority && word == "ready") {
            mBase = base;
            mAuthority = authority;
        }
    }

    TestSupport::TempDir mFolder;
    pid_t mPid = -1;
    int mInput = -1;
    int mOutput = -1;
    std::string mSaid;
    std::string mBase;
    std::string mAuthority;
};

} // namespace zelkTest
