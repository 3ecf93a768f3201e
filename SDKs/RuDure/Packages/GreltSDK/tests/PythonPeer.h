#pragma once
// A peer for the socket tests: Debian's own Python interpreter (/usr/bin/python3; the first
// python3 on the path may be another one) running a module or a small script, with its standard
// output and error read through pipes. The process is ended by its id when the peer goes.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

namespace GreltTest {

class PythonPeer {
public:
    explicit PythonPeer(const std::vector<std::string>& arguments)
    {
        int out[2];
        int err[2];
        if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0)
            return;
        // Everything the child needs is made before the fork: between fork and exec only calls
        // that allocate nothing are made (other threads may hold the allocator's lock).
        std::vector<std::string> copies = arguments;
        copies.insert(copies.begin(), {"/usr/bin/python3", "-u"});
        std::vector<char*> argv;
        for (std::string& argument : copies)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        mPid = ::fork();
        if (mPid == 0) {
            ::dup2(out[1], 1);
            ::dup2(err[1], 2);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        ::close(err[1]);
        mOut = out[0];
        mErr = err[0];
    }

    ~PythonPeer()
    {
        if (mPid > 0) {
            ::kill(mPid, SIGTERM);
            int status = 0;
            ::waitpid(mPid, &status, 0);
        }
        if (mOut >= 0)
            ::close(mOut);
        if (mErr >= 0)
            ::close(mErr);
    }

    PythonPeer(const PythonPeer&) = delete;
    PythonPeer& operator=(const PythonPeer&) = delete;

    // Reads the peer's output (standard output, or error when fromError) until it holds text;
    // false when the peer ends first, or after a minute (a limit that only keeps a fault from
    // hanging the test).
    bool WaitForText(const std::string& text, bool fromError = false)
    {
        std::string& seen = fromError ? mErrText : mOutText;
        const int fd = fromError ? mErr : mOut;
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (seen.find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > limit)
                return false;
            pollfd entry{fd, POLLIN, 0};
            if (::poll(&entry, 1, 1000) <= 0)
                continue;
            char piece[512];
            const ssize_t n = ::read(fd, piece, sizeof(piece));
            if (n <= 0) {
                // The peer ended: keep what it said on its error output, so that the failure
                // shows why (a traceback, a port already taken).
                if (!fromError)
                    ReadAllErrors();
                return false;
            }
            seen.append(piece, static_cast<size_t>(n));
        }
        return true;
    }

    // Reads what the peer printed to its standard output so far, without waiting; false once
    // the peer closed it.
    bool ReadAvailable()
    {
        for (;;) {
            pollfd entry{mOut, POLLIN, 0};
            if (::poll(&entry, 1, 0) <= 0)
                return true;
            char piece[512];
            const ssize_t n = ::read(mOut, piece, sizeof(piece));
            if (n <= 0)
                return false;
            mOutText.append(piece, static_cast<size_t>(n));
        }
    }

    const std::string& output() const { return mOutText; }
    const std::string& errors() const { return mErrText; }

    // Waits for the peer to end by itself; its exit status, or -1.
    int Wait()
    {
        int status = 0;
        if (mPid <= 0 || ::waitpid(mPid, &status, 0) != mPid)
            return -1;
        mPid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    // Reads the error output to its end, a minute at most; called once the peer closed its
    // standard output.
    void ReadAllErrors()
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < limit) {
            pollfd entry{mErr, POLLIN, 0};
            if (::poll(&entry, 1, 1000) <= 0)
                continue;
            char piece[512];
            const ssize_t n = ::read(mErr, piece, sizeof(piece));
            if (n <= 0)
                return;
            mErrText.append(piece, static_cast<size_t>(n));
        }
    }

    pid_t mPid = -1;
    int mOut = -1;
    int mErr = -1;
    std::string mOutText;
    std::string mErrText;
};

} // namespace GreltTest
