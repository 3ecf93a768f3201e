#pragma once
// Holds the files this process (and every process it starts) writes to a size, as a full disk
// stops a write: a write past it fails with EFBIG instead of raising SIGXFSZ, which is ignored
// meanwhile. Both go back as they were when the object goes.

#include <csignal>

#include <sys/resource.h>

namespace TestSupport {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        mbSet = getrlimit(RLIMIT_FSIZE, &mSaved) == 0;
        mpPrevious = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = mSaved;
        limit.rlim_cur = bytes;
        mbSet = mbSet && setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        if (mbSet)
            setrlimit(RLIMIT_FSIZE, &mSaved);
        std::signal(SIGXFSZ, mpPrevious);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // Whether the limit holds.
    bool IsSet() const { return mbSet; }

private:
    struct rlimit mSaved { };
    void (*mpPrevious)(int) = SIG_DFL;
    bool mbSet = false;
};

} // namespace TestSupport
