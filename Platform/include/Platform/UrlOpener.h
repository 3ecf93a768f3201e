#pragma once
// Opening a URL (browser, store pages), standing in for the platform's: nothing is opened or
// contacted. The URL is printed and appended as one line to <home>/OpenedURLs.log, so a test or a
// user can see what the game asked for.

#include <string>

namespace Platform {
namespace UrlOpener {

// Returns true, as the platform does for a URL it can handle; false, with nothing logged to the
// file, for an empty URL or one with a control character.
bool OpenURL(const std::string& url);

std::string GetLogPath();

} // namespace UrlOpener
} // namespace Platform
