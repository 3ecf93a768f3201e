#pragma once
// Runs a Debian command-line tool (openssl, python3) for known answers: the input bytes go to its
// standard input from a file, its standard output comes back whole. Used only by tests.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace GreltTest {

struct ToolResult {
    int status = -1; // exit status, -1 when it could not run or was killed
    std::string output;
};

inline ToolResult RunTool(const std::vector<std::string>& arguments, const std::string& input = "")
{
    ToolResult result;
    char inputPath[] = "/tmp/grelt-tool-XXXXXX";
    const int inputFd = ::mkstemp(inputPath);
    if (inputFd < 0)
        return result;
    ::unlink(inputPath);
    if (::write(inputFd, input.data(), input.size()) != static_cast<ssize_t>(input.size()) ||
        ::lseek(inputFd, 0, SEEK_SET) != 0) {
        ::close(inputFd);
        return result;
    }
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(inputFd);
        return result;
    }
    std::vector<std::string> copies = arguments;
    std::vector<char*> argv;
    for (std::string& argument : copies)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(inputFd, 0);
        ::dup2(out[1], 1);
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0)
            ::dup2(null, 2);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(inputFd);
    char piece[4096];
    ssize_t n;
    while ((n = ::read(out[0], piece, sizeof(piece))) > 0)
        result.output.append(piece, static_cast<size_t>(n));
    ::close(out[0]);
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        result.status = WEXITSTATUS(status);
    return result;
}

// A tool left running as a peer (a test server); ended by its id when the object goes. Its
// output goes to /dev/null.
class ToolPeer {
public:
    explicit ToolPeer(const std::vector<std::string>& arguments)
    {
        std::vector<std::string> copies = arguments;
        std::vector<char*> argv;
        for (std::string& argument : copies)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        mPid = ::fork();
        if (mPid == 0) {
            const int null = ::open("/dev/null", O_RDWR);
            if (null >= 0) {
                ::dup2(null, 0);
                ::dup2(null, 1);
                ::dup2(null, 2);
            }
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
    }
    ~ToolPeer()
    {
        if (mPid > 0) {
            ::kill(mPid, SIGTERM);
            int status = 0;
            ::waitpid(mPid, &status, 0);
        }
    }
    ToolPeer(const ToolPeer&) = delete;
    ToolPeer& operator=(const ToolPeer&) = delete;

private:
    pid_t mPid = -1;
};

inline std::string ToHex(const void* data, size_t length)
{
    static const char kHex[] = "0123456789abcdef";
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    std::string text;
    for (size_t i = 0; i < length; ++i) {
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 15];
    }
    return text;
}

inline std::string FromHex(const std::string& text)
{
    std::string bytes;
    for (size_t i = 0; i + 1 < text.size(); i += 2)
        bytes += static_cast<char>(std::strtoul(text.substr(i, 2).c_str(), nullptr, 16));
    return bytes;
}

// A reproducible byte pattern of any length, for inputs that cross block boundaries.
inline std::string Pattern(size_t length, unsigned seed = 1)
{
    std::string bytes(length, '\0');
    unsigned v = seed * 2654435761u + 12345u;
    for (size_t i = 0; i < length; ++i) {
        v = v * 1103515245u + 12345u;
        bytes[i] = static_cast<char>(v >> 16);
    }
    return bytes;
}

} // namespace GreltTest
