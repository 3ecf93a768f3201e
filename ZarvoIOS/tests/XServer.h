#pragma once
// An X server of the test's own (Xvfb), for the game's window: started on a display it picks
// itself (so tests running side by side never meet), and stopped when the object goes. Start says
// why it could not start (Xvfb missing, or it did not come up), for the test to skip with.

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "TestSupport/ReadFile.h"

extern char** environ;

namespace XServerTest {

class XServer {
public:
    XServer() = default;
    ~XServer()
    {
        if (miServer > 0) {
            ::kill(miServer, SIGTERM);
            ProgramRun::Outcome ignored;
            ProgramRun::WaitForProgram(miServer, &ignored);
        }
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // Starts Xvfb with one screen of the size given ("1600x1200x24"), its output in the log file;
    // waits for it to name its display, for at most the seconds given. False with the reason when
    // it cannot start or does not come up.
    bool Start(const std::string& log, const std::string& screen, int patienceSeconds, std::string* why)
    {
        int numbers[2];
        if (::pipe2(numbers, O_CLOEXEC) != 0) {
            *why = std::string("no pipe for Xvfb: ") + std::strerror(errno);
            return false;
        }
        const int logFile = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, numbers[1], 3);
        posix_spawn_file_actions_adddup2(&actions, logFile, 1);
        posix_spawn_file_actions_adddup2(&actions, logFile, 2);
        std::vector<std::string> words = {"Xvfb", "-displayfd", "3",         "-screen",
                                          "0",    screen,       "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        const int spawned = posix_spawnp(&miServer, "Xvfb", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(numbers[1]);
        ::close(logFile);
        if (spawned != 0) {
            miServer = 0;
            ::close(numbers[0]);
            *why = std::string("Xvfb cannot start: ") + std::strerror(spawned);
            return false;
        }
        // Xvfb writes its display's number, then a line end, to the descriptor it is given.
        std::string number;
        pollfd fd = {numbers[0], POLLIN, 0};
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(patienceSeconds);
        while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            if (::poll(&fd, 1, 100) > 0) {
                char buffer[16];
                const ssize_t got = ::read(numbers[0], buffer, sizeof buffer);
                if (got <= 0)
                    break;
                number.append(buffer, static_cast<size_t>(got));
            }
        }
        ::close(numbers[0]);
        if (number.find('\n') == std::string::npos) {
            *why = "Xvfb did not start: " + TestSupport::ReadFile(log);
            return false;
        }
        number.resize(number.find('\n'));
        mDisplayName = ":" + number;
        return true;
    }

    // ":<number>", once started.
    const std::string& DisplayName() const { return mDisplayName; }

private:
    pid_t miServer = 0;
    std::string mDisplayName;
};

} // namespace XServerTest
