#include "Platform/UrlOpener.h"

#include <cstdio>
#include <fstream>

#include "Platform/Paths.h"

namespace Platform {
namespace UrlOpener {

bool OpenURL(const std::string& url)
{
    std::fprintf(stderr, "UrlOpener: would open %s\n", url.c_str());
    std::ofstream(GetLogPath(), std::ios::app) << url << "\n";
    return true;
}

std::string GetLogPath()
{
    return Paths::GetHomeDirectory() + "/OpenedURLs.log";
}

} // namespace UrlOpener
} // namespace Platform
