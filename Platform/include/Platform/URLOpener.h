#pragma once
// Opening a URL in another application (browser, store page), standing in for the platform's:
// the URL is logged and recorded, never opened.

#include <string>
#include <vector>

namespace Platform {
namespace URLOpener {

// Returns true, as the platform does for a URL it accepts.
bool OpenURL(const std::string& url);
const std::vector<std::string>& GetOpened();
void Reset();

} // namespace URLOpener
} // namespace Platform
