/*
 * Records each address it is asked to open and prints it to stderr; nothing is launched. GetOpened
 * returns a reference to the live list, which Reset empties.
 */
#include "Platform/URLOpener.h"

#include <cstdio>

namespace Platform {
namespace URLOpener {
namespace {

std::vector<std::string>& Opened()
{
    static std::vector<std::string> opened;
    return opened;
}

} // namespace

bool OpenURL(const std::string& url)
{
    std::fprintf(stderr, "Would open URL: %s\n", url.c_str());
    Opened().push_back(url);
    return true;
}

const std::vector<std::string>& GetOpened()
{
    return Opened();
}

void Reset()
{
    Opened().clear();
}

} // namespace URLOpener
} // namespace Platform
