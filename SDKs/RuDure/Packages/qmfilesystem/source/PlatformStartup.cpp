/*
 * Supplies what the file system needs from the platform at startup: the application's name and
 * directories as C strings, a UTF-16 to UTF-8 copy, and the manager's PlatformInit. PlatformInit
 * takes the bundle directory as the current directory and registers the POSIX driver under the
 * root "/".
 */
#include "qmfilesystem/PlatformStartup.h"

#include <cstdio>
#include <string>
#include <unistd.h>

#include "Platform/Paths.h"
#include "VyStdC/String.h"
#include "qmfilesystem/Device.h"
#include "qmfilesystem/Manager.h"
#include "qmfilesystem/PosixFileDeviceDriver.h"

namespace qm {
namespace core {
namespace filesys {
namespace {

// Returns false when the text had to be cut, though the cut copy stays in the buffer. With a size
// of 4, "abc" gives true; "abcd" gives false and leaves "abc".
bool CopyText(char* buffer, size_t size, const std::string& text)
{
    if (!buffer || size == 0)
        return false;
    return Vy::StdC::Strlcpy(buffer, text.c_str(), size) < size;
}

} // namespace

bool appleGetAppName(char* buffer, size_t size)
{
    return CopyText(buffer, size, Platform::Paths::GetAppName());
}

bool appleGetHomeDirectory(char* buffer, size_t size)
{
    return CopyText(buffer, size, Platform::Paths::GetHomeDirectory());
}

// Returns the full UTF-8 length, as strlcpy does, so a result of size or more means the text was
// cut. A negative count reads up to the zero unit; otherwise reading stops at count or at the zero
// unit, whichever comes first.
size_t StrlcpyUTF16ToUTF8(char* destination, size_t size, const char16_t* source, ptrdiff_t count)
{
    size_t length = 0;
    size_t written = 0;
    for (ptrdiff_t i = 0; source && (count < 0 || i < count) && source[i]; ++i) {
        const unsigned unit = source[i];
        unsigned char bytes[3];
        size_t n;
        if (unit < 0x80) {
            bytes[0] = static_cast<unsigned char>(unit);
            n = 1;
        } else if (unit < 0x800) {
            bytes[0] = static_cast<unsigned char>(0xC0 | (unit >> 6));
            bytes[1] = static_cast<unsigned char>(0x80 | (unit & 0x3F));
            n = 2;
        } else {
            // The unit's 16 bits are split 4, 6 and 6: 0x20AC becomes E2 82 AC.
            bytes[0] = static_cast<unsigned char>(0xE0 | (unit >> 12));
            bytes[1] = static_cast<unsigned char>(0x80 | ((unit >> 6) & 0x3F));
            bytes[2] = static_cast<unsigned char>(0x80 | (unit & 0x3F));
            n = 3;
        }
        // Characters are written whole, with a byte left for the terminator. Once one does not
        // fit, written stays behind length, so no shorter character later on is added after the
        // gap.
        if (destination && written == length && length + n < size) {
            for (size_t b = 0; b < n; ++b)
                destination[written++] = static_cast<char>(bytes[b]);
        }
        length += n;
    }
    if (destination && size)
        destination[written] = '\0';
    return length;
}

void Manager::PlatformInit(bool bChangeWorkingDirectory)
{
    // The bundle is <home>/<app>.app unless the run reads its data set from elsewhere.
    const std::string bundle = Platform::Paths::GetBundleDirectory();
    if (!CopyText(mCurrentDirectory, sizeof(mCurrentDirectory), bundle))
        fprintf(stderr, "qmfilesystem: the bundle path %s is too long\n", bundle.c_str());
    if (bChangeWorkingDirectory && chdir(mCurrentDirectory) != 0)
        fprintf(stderr, "qmfilesystem: cannot change the working directory to %s\n", mCurrentDirectory);
    // DestroyInstance empties the driver's root list, so this adds a single "/" again when a new
    // manager is created.
    gDeviceDriverImpl.AddRoot("/");
    RegisterDevice(&gDeviceDriverImpl, 0);
}

} // namespace filesys
} // namespace core
} // namespace qm
