#pragma once
// Runs the game (or the data builder) as a process for the program tests: its output, exit code
// and peak memory, with the sanitizers' settings that make a report fail the run. The process
// gets this one's environment without display names (the runs draw offscreen unless a test
// gives one), changed by the run's settings.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace ProgramRun {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool K_SANITIZED = true;
#else
constexpr bool K_SANITIZED = false;
#endif

// How long one run of the program may take before it is stopped: a guard against a run that never
// ends, not a measure of speed. The longest runs (a whole level from the main menu to the rewards)
// take 21 to 29 s on a quiet 8-core machine, drawing in full only the frames they capture, but
// beside other builds (load average about 28) one took past 120 s, and CI may run on 2 cores. The
// sanitizer build runs the same play two to three times slower (a level's script replay takes 70
// to 80 s there on a quiet machine, and has taken past 240 s beside the other tests on a loaded
// one), so it is given twice the time. ctest's own limit stays the outer guard.
constexpr int K_RUN_PATIENCE_SECONDS = K_SANITIZED ? 600 : 300;

struct Outcome {
    int miExitCode = -1; // -1 when a signal ended the process
    long miPeakKilobytes = 0; // the process's peak resident size
    int miSignal = 0;
    std::string mOut;
    std::string mErr;
};

struct RunSettings {
    // "NAME=value" sets a variable, "NAME" alone removes it.
    std::vector<std::string> mEnvironment;
    // The folder the process starts in; empty for this process's.
    std::string mDirectory;
    // When set, this signal is sent once stdout holds mStopAfter.
    int miStopWith = 0;
    std::string mStopAfter;
};

inline std::string VariableName(const std::string& entry)
{
    return entry.substr(0, entry.find('='));
}

// This process's environment for a run: the sanitizers report to stderr and end the run with a
// failing code (leaks are looked for), no display is named, then the settings' changes.
inline std::vector<std::string> ProgramEnvironment(const std::vector<std::string>& changes)
{
    auto changed = [&](const std::string& name) {
        for (const std::string& change : changes) {
            if (VariableName(change) == name)
                return true;
        }
        return false;
    };
    std::vector<std::string> environment;
    // The leak checker leaves the GL driver's thread-local blocks alone, as ./test says why.
    for (const char* sanitizer : {"ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0",
                                  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"}) {
        if (!changed(VariableName(sanitizer)))
            environment.push_back(sanitizer);
    }
    for (char** variable = environ; *variable; ++variable) {
        const std::string name = VariableName(*variable);
        if (name != "ASAN_OPTIONS" && name != "UBSAN_OPTIONS" && name != "DISPLAY" &&
            name != "WAYLAND_DISPLAY" && !changed(name))
            environment.push_back(*variable);
    }
    for (const std::string& change : changes) {
        if (change.find('=') != std::string::npos)
            environment.push_back(change);
    }
    return environment;
}

// Starts the program with stdout and stderr on the given descriptors; 0 (with a test failure)
// when it cannot start.
inline pid_t SpawnProgram(const std::string& program, const std::vector<std::string>& arguments,
                          const RunSettings& settings, int out, int err)
{
    std::vector<std::string> words = {program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment = ProgramEnvironment(settings.mEnvironment);
    std::vector<char*> envp;
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out, 1);
    posix_spawn_file_actions_adddup2(&actions, err, 2);
    if (!settings.mDirectory.empty())
        posix_spawn_file_actions_addchdir_np(&actions, settings.mDirectory.c_str());
    pid_t pid = 0;
    // A name without a folder is looked for on the PATH.
    const int spawned = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << program << ": " << std::strerror(spawned);
        return 0;
    }
    return pid;
}

// Waits for the process's end; its exit code or signal and its peak memory go to the outcome.
inline void WaitForProgram(pid_t pid, Outcome* outcome)
{
    int status = 0;
    rusage usage{};
    while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) { }
    outcome->miPeakKilobytes = usage.ru_maxrss;
    if (WIFEXITED(status))
        outcome->miExitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        outcome->miSignal = WTERMSIG(status);
}

// Runs the program to its end. A run that outlives the deadline is killed and fails the test.
inline Outcome RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                          const RunSettings& settings = {})
{
    Outcome outcome;
    int out[2];
    int err[2];
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return outcome;
    }
    const pid_t pid = SpawnProgram(program, arguments, settings, out[1], err[1]);
    ::close(out[1]);
    ::close(err[1]);
    if (pid == 0) {
        ::close(out[0]);
        ::close(err[0]);
        return outcome;
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(K_RUN_PATIENCE_SECONDS);
    bool stopSent = false;
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* texts[2] = {&outcome.mOut, &outcome.mErr};
    int open = 2;
    while (open > 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ADD_FAILURE() << "the run did not end within " << K_RUN_PATIENCE_SECONDS << " s";
            break;
        }
        if (::poll(fds, 2, 1000) < 0 && errno != EINTR)
            break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            char buffer[4096];
            const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                texts[i]->append(buffer, static_cast<size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
        if (settings.miStopWith != 0 && !stopSent &&
            outcome.mOut.find(settings.mStopAfter) != std::string::npos) {
            ::kill(pid, settings.miStopWith);
            stopSent = true;
        }
    }
    for (const pollfd& fd : fds) {
        if (fd.fd >= 0)
            ::close(fd.fd);
    }
    WaitForProgram(pid, &outcome);
    return outcome;
}

// The sanitizer reports an outcome must not hold.
inline void ExpectNoSanitizerReports(const Outcome& outcome)
{
    for (const char* report : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"})
        EXPECT_EQ(outcome.mErr.find(report), std::string::npos) << outcome.mErr;
}

} // namespace ProgramRun
