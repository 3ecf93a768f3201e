#pragma once
// A platform game object constructed and prepared for one test, in a fresh home folder, above the
// host the test gives; released and destroyed afterwards. PreparedGame (PreparedGame.h) gives it the
// game's own host; a test of the platform layer's hooks can give a host that only binds them, and
// so run without the game above.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "CSGame/CSGame.h"
#include "CSGame/HostHooks.h"
#include "CSResources/CsResources.h"
#include "Platform/Paths.h"
#include "TestSupport/TempDir.h"

namespace GameTest {

class PreparedPlatformGame {
public:
    // resetHost, when given, puts the host's own state back as new before the object is constructed
    // and after it is destroyed. writeData, when given, writes into the fresh bundle before the
    // game prepares (effects the back end reads as it prepares, say).
    PreparedPlatformGame(int width, int height, const CSGame::HostHooks& host, void (*resetHost)(),
                         const std::function<void(const std::filesystem::path& bundle)>& writeData = {})
        : mResetHost(resetHost)
    {
        mFolder.UseAsHome();
        if (writeData)
            writeData(Platform::Paths::GetBundleDirectory());
        if (mResetHost)
            mResetHost();
        CSGame::CSGame::sbVdlPrepared = false;
        mGame.BindHost(host);
        mGame.Construct("iPhone4S+");
        CsResource::CsResources::RegisterDataRoot(GetDataRoot().c_str());
        std::filesystem::create_directories(Platform::Paths::GetDocumentsDirectory());
        CsResource::CsResources::RegisterDocumentsRoot(Platform::Paths::GetDocumentsDirectory().c_str());
        int attempts = 0;
        while (!mGame.Prepare(width, height, nullptr))
            if (++attempts > 10) {
                ADD_FAILURE() << "the game object never finished preparing";
                break;
            }
    }
    ~PreparedPlatformGame()
    {
        int attempts = 0;
        while (!mGame.Release() && ++attempts < 10) { }
        mGame.Destruct();
        if (mResetHost)
            mResetHost();
        CSGame::CSGame::sbVdlPrepared = false;
    }
    PreparedPlatformGame(const PreparedPlatformGame&) = delete;
    PreparedPlatformGame& operator=(const PreparedPlatformGame&) = delete;

    // The bundle's data root, ending in "/", as the shell registers it.
    static std::string GetDataRoot() { return Platform::Paths::GetBundleDirectory() + "/IOS/"; }

    CSGame::CSGame& Game() { return mGame; }

private:
    void (*mResetHost)();
    TestSupport::TempDir mFolder;
    CSGame::CSGame mGame;
};

} // namespace GameTest
