#pragma once
// A platform game object constructed and prepared for one test, in a fresh home folder, with the
// host started again for it; released and destroyed afterwards. Shared by the facade's and the
// host's tests.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "CSGame/CSGame.h"
#include "CSResources/CsResources.h"
#include "Platform/Paths.h"
#include "TestSupport/TempDir.h"
#include "ZarvoHarness/ZarvoHarness.h"

namespace GameTest {

class PreparedGame {
public:
    // writeData, when given, writes into the fresh bundle before the game prepares (effects the
    // back end reads as it prepares, say).
    PreparedGame(int width, int height,
                 const std::function<void(const std::filesystem::path& bundle)>& writeData = {})
    {
        mFolder.UseAsHome();
        if (writeData)
            writeData(Platform::Paths::GetBundleDirectory());
        ZarvoHarness::ZarvoHarness::Reset();
        CSGame::CSGame::sbVdlPrepared = false;
        mGame.BindHost(ZarvoHarness::ZarvoHarness::GetGameHooks());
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
    ~PreparedGame()
    {
        int attempts = 0;
        while (!mGame.Release() && ++attempts < 10) { }
        mGame.Destruct();
        ZarvoHarness::ZarvoHarness::Reset();
        CSGame::CSGame::sbVdlPrepared = false;
    }
    PreparedGame(const PreparedGame&) = delete;
    PreparedGame& operator=(const PreparedGame&) = delete;

    // The bundle's data root, ending in "/", as the shell registers it.
    static std::string GetDataRoot() { return Platform::Paths::GetBundleDirectory() + "/IOS/"; }

    CSGame::CSGame& Game() { return mGame; }

private:
    TestSupport::TempDir mFolder;
    CSGame::CSGame mGame;
};

} // namespace GameTest
