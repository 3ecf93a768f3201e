#pragma once
// The save-game manager over the save stand-in, initialised with autosave on and saving enabled,
// so every save the profile makes reaches gPlatform as a write once Run lets the manager work.

#include <memory>

#include "FakeSaveHooks.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProfile/SaveGameManager.h"
#include "ZarvoLibView/View.h"

class SavingPlatform {
public:
    void Start()
    {
        SaveTest::BindFakePlatform();
        ZarvoLib::SaveGameManager::Reset();
        ZarvoLib::View::mSelectedSaveGameFileName = u"0_25.SAV";
        ZarvoLib::SaveGameManager::Initialise(0, u"", u"", u"", u"");
        mAutosave.reset(ZarvoLib::SaveGameManager::DoSetAutosave(true));
        Run();
        ZarvoLib::Profile::DisableSaving(false);
        SaveTest::gPlatform.calls.clear();
    }
    void Stop()
    {
        ZarvoLib::SaveGameManager::Reset();
        mAutosave.reset();
        ZarvoLib::View::mSelectedSaveGameFileName.clear();
    }
    // Lets the manager run everything queued.
    static void Run()
    {
        for (int i = 0; i < 4; ++i)
            ZarvoLib::SaveGameManager::Update();
    }
    // The writes made since Start (or the last Clear).
    static int Saves() { return SaveTest::gPlatform.Count("Save"); }
    static void Clear() { SaveTest::gPlatform.calls.clear(); }

private:
    std::unique_ptr<ZarvoLib::SetAutosaveRequest> mAutosave;
};
