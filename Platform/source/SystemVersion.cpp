/*
 * Reports the kernel's name and release from uname, with "Linux" and an empty string as the
 * answers when it fails.
 */
#include "Platform/SystemVersion.h"

#include <sys/utsname.h>

namespace Platform {
namespace SystemVersion {

std::string GetSystemName()
{
    struct utsname names;
    return ::uname(&names) == 0 ? names.sysname : "Linux";
}

std::string GetSystemVersion()
{
    struct utsname names;
    return ::uname(&names) == 0 ? names.release : "";
}

} // namespace SystemVersion
} // namespace Platform
