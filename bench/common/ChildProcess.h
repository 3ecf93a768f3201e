#pragma once
// Runs a piece of work in a child process of its own (the program keeps statics from one run to
// the next, so each run of it needs a fresh process), its standard output and error in a log file,
// and hands the parent the plain result the work returns through a pipe.

#include <execinfo.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <type_traits>

// A child stopped by a fault writes the signal and the stack where it came to its log before it
// ends as the signal would end it: the log's end is what the parent reports of a failed run. The
// addresses are the program's and the libraries' (resolved with addr2line against the build).
inline void ChildFaultHandler(int signal)
{
    // Deep enough for the fault's own frames, short enough to stay in the log's end the parent
    // reports.
    void* frames[24];
    const int depth = backtrace(frames, 24);
    // Only calls a handler may make: the line is put together by hand.
    char line[] = "\nthe child stopped by signal   , at:\n";
    char* digits = line + sizeof "\nthe child stopped by signal " - 1;
    digits[0] = static_cast<char>('0' + signal / 10 % 10);
    digits[1] = static_cast<char>('0' + signal % 10);
    (void)!write(STDERR_FILENO, line, sizeof line - 1);
    backtrace_symbols_fd(frames, depth, STDERR_FILENO);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

inline void WriteFaultsToLog()
{
    // The first call loads the unwinder, which a handler must not do.
    void* frame = nullptr;
    backtrace(&frame, 1);
    // Its own stack, so that a stack run out still reports.
    static char sStack[64 * 1024];
    stack_t stack = {};
    stack.ss_sp = sStack;
    stack.ss_size = sizeof sStack;
    sigaltstack(&stack, nullptr);
    struct sigaction action = {};
    action.sa_handler = ChildFaultHandler;
    action.sa_flags = SA_ONSTACK;
    for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        sigaction(signal, &action, nullptr);
}

// Runs work() in a child whose output goes to log; *result is what it returned. False, with
// *error set, when the child could not be made or handed back no whole result; *status is the
// child's wait status.
template <class Result, class Work>
bool RunInChildProcess(const std::filesystem::path& log, Work work, Result* result, int* status,
                       std::string* error)
{
    static_assert(std::is_trivially_copyable_v<Result>, "the result crosses a pipe as bytes");
    int channel[2];
    if (pipe(channel) != 0) {
        *error = "no pipe";
        return false;
    }
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        *error = "cannot fork";
        return false;
    }
    if (child == 0) {
        close(channel[0]);
        const int output = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (output >= 0) {
            dup2(output, STDOUT_FILENO);
            dup2(output, STDERR_FILENO);
            close(output);
        }
        WriteFaultsToLog();
        const Result made = work();
        const ssize_t written = write(channel[1], &made, sizeof made);
        std::fflush(nullptr);
        _exit(written == static_cast<ssize_t>(sizeof made) ? 0 : 1);
    }
    close(channel[1]);
    const ssize_t got = read(channel[0], result, sizeof *result);
    close(channel[0]);
    *status = 0;
    waitpid(child, status, 0);
    if (got != static_cast<ssize_t>(sizeof *result)) {
        *error = "the child handed back no result";
        return false;
    }
    return true;
}
