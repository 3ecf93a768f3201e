// libFuzzer's start-up for every target. The libraries print a message for each input they
// refuse, which is what they must do in the game but floods a fuzzing log (hundreds of
// megabytes in minutes): unless the command line sets -close_fd_mask itself, the target's
// stderr is discarded (-close_fd_mask=2). libFuzzer keeps a copy of stderr for its own output and
// the sanitizers' reports, and the target's own findings (Check.h) go to another copy.
#include <cstdio>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "Check.h"
#include "FuzzTarget.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    bool maskGiven = false;
    for (int i = 1; i < *argc; ++i)
        maskGiven = maskGiven || std::strncmp((*argv)[i], "-close_fd_mask=", 15) == 0;
    if (!maskGiven) {
        // libFuzzer reads its flags after this returns; the new vector lives for the process.
        static std::vector<char*> arguments;
        static char mask[] = "-close_fd_mask=2";
        arguments.assign(*argv, *argv + *argc);
        arguments.push_back(mask);
        arguments.push_back(nullptr);
        *argc += 1;
        *argv = arguments.data();
        const int findings = ::dup(2);
        if (findings >= 0) {
            if (std::FILE* stream = ::fdopen(findings, "w"))
                FuzzSupport::FindingsStream() = stream;
            else
                ::close(findings);
        }
    }
    if (FuzzTargetPrepare) {
        // What preparing prints is discarded the same way.
        const int saved = maskGiven ? -1 : ::dup(2);
        const int null = saved < 0 ? -1 : ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0)
            ::dup2(null, 2);
        FuzzTargetPrepare();
        if (null >= 0) {
            std::fflush(stderr);
            ::dup2(saved, 2);
            ::close(null);
        }
        if (saved >= 0)
            ::close(saved);
    }
    return 0;
}
