#pragma once
// A program of the project's local services (Tools/OnlineServices) run by Debian's Python as a
// child of the test: it is ready once it printed a first line that begins with "ready" (the words
// after it say where it serves), and serves until its standard input closes. It stops when this
// object goes (its standard input closes, and it is ended by its id if it does not leave within a
// minute).

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace TestSupport {

class PythonServices {
public:
    // The arguments after the interpreter's own ("-m", "zarvo_services.sdk_services", ... or a
    // script's path and its arguments); the services' package is on its path.
    explicit PythonServices(const std::vector<std::string>& arguments)
    {
        int input[2];
        int output[2];
        if (::pipe2(input, O_CLOEXEC) != 0)
            return;
        if (::pipe2(output, O_CLOEXEC) != 0) {
            ::close(input[0]);
            ::close(input[1]);
            return;
        }
        // Everything the child needs is made before the fork: between fork and exec only calls
        // that allocate nothing are made (other threads may hold the allocator's lock).
        std::vector<std::string> command{"/usr/bin/python3", "-u"};
        command.insert(command.end(), arguments.begin(), arguments.end());
        std::vector<std::string> environment{std::string("PYTHONPATH=") + ZARVO_SOURCE_DIR +
                                                 "/Tools/OnlineServices",
                                             "PYTHONDONTWRITEBYTECODE=1"};
        for (char** entry = environ; *entry != nullptr; ++entry)
            if (std::string(*entry).rfind("PYTHONPATH=", 0) != 0)
                environment.emplace_back(*entry);
        std::vector<char*> argv;
        for (std::string& argument : command)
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
        if (mPid > 0)
            readReady();
    }

    ~PythonServices()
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

    PythonServices(const PythonServices&) = delete;
    PythonServices& operator=(const PythonServices&) = delete;

    bool ready() const { return mbReady; }
    // The words of the ready line after "ready".
    const std::vector<std::string>& readyWords() const { return maReadyWords; }
    // What the program printed up to its first line (for a failure's message).
    const std::string& output() const { return mSaid; }

private:
    // Reads the first line, a minute at the most (a limit that only keeps a fault from hanging the
    // test).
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
        std::string word;
        if (!(line >> word) || word != "ready")
            return;
        while (line >> word)
            maReadyWords.push_back(word);
        mbReady = true;
    }

    pid_t mPid = -1;
    int mInput = -1;
    int mOutput = -1;
    std::string mSaid;
    bool mbReady = false;
    std::vector<std::string> maReadyWords;
};

} // namespace TestSupport
