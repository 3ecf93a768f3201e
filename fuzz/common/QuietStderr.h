#pragma once
// Sends the process's standard error to /dev/null while the object lives, for readers that log
// every damaged input: a fuzzing run would otherwise spend its time writing log lines. Checks
// made after it is gone report as usual.

#include <fcntl.h>
#include <unistd.h>

namespace FuzzSupport {

class QuietStderr {
public:
    QuietStderr() : miSaved(::dup(STDERR_FILENO))
    {
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0) {
            ::dup2(null, STDERR_FILENO);
            ::close(null);
        }
    }
    ~QuietStderr()
    {
        if (miSaved >= 0) {
            ::dup2(miSaved, STDERR_FILENO);
            ::close(miSaved);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int miSaved;
};

} // namespace FuzzSupport
