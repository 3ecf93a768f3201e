#pragma once
// A platform game object constructed and prepared for one test above the game's own host, in a
// fresh home folder, with the host started again for it; released and destroyed afterwards.
// Shared by the facade's and the host's tests.

#include <filesystem>
#include <functional>

#include "TestSupport/PreparedPlatformGame.h"
#include "ZarvoHarness/ZarvoHarness.h"

namespace GameTest {

class PreparedGame : public PreparedPlatformGame {
public:
    // writeData, when given, writes into the fresh bundle before the game prepares (effects the
    // back end reads as it prepares, say).
    PreparedGame(int width, int height,
                 const std::function<void(const std::filesystem::path& bundle)>& writeData = {})
        : PreparedPlatformGame(width, height, ZarvoHarness::ZarvoHarness::GetGameHooks(),
                               &ZarvoHarness::ZarvoHarness::Reset, writeData)
    {
    }
};

} // namespace GameTest
