/*
 * Fills a buffer with random bytes from the kernel, or ends the process, so that no caller goes on
 * with a partly filled buffer.
 */
#include "Platform/SecureRandom.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace Platform {
namespace SecureRandom {

void Fill(void* out, size_t length)
{
    unsigned char* bytes = static_cast<unsigned char*>(out);
    while (length > 0) {
        ssize_t got = getrandom(bytes, length, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            std::fprintf(stderr, "cannot read secure random bytes: errno %d\n", errno);
            std::abort();
        }
        // getrandom may deliver fewer bytes than asked; the loop requests the rest.
        bytes += got;
        length -= static_cast<size_t>(got);
    }
}

} // namespace SecureRandom
} // namespace Platform
