#include "Platform/UrlOpener.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "Platform/LogText.h"
#include "Platform/Paths.h"

namespace Platform {
namespace UrlOpener {

bool OpenURL(const std::string& url)
{
    // One address a line: an address with a control character (or none at all) is refused, so
    // that it cannot add lines of its own to the log.
    const bool plain = !url.empty() && std::none_of(url.begin(), url.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
    if (!plain) {
        Log("UrlOpener: refused the address %s", QuoteForLog(url).c_str());
        return false;
    }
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
