#pragma once
// The first service of the platform game object: display facts, the quit request that the
// application shell polls, the language answers derived from the user's first preferred language
// ("AppleLanguages" entry 0 of the user defaults), and the normalisation of resource file names.

namespace CSHardware {

class CSHardware {
public:
    enum EGameOverReason {
        E_GAME_OVER_REASON_NONE = 0,
    };

    void Construct();
    void Destruct() { }
    bool Prepare();
    bool Release();
    void Update() { }

    bool IsSD() const { return false; }
    // Frames a second; the platform game object's timer runs at 1/30 s from it.
    int GetRefreshRate() const { return 30; }
    bool WantToBypassIntro() const { return true; }
    void SoftReboot(EGameOverReason, int) { }

    // Set through the quit-request hook; the application shell polls it.
    bool getQuitRequested() const { return mbQuitRequested; }
    void setQuitRequested(bool quitRequested) { mbQuitRequested = quitRequested; }
    bool getPrepared() const { return mbPrepared; }
    int getRegion() const { return miRegion; }
    bool ShowJapaneseRatings() const { return miRegion == 3; }

    // Language answers for the first preferred language ("en", "de", "es", "fr", "it"; anything
    // else answers as English). The texts are static and stay valid.
    const char* GetURLLanguageCode() const;
    const char* GetFerrobyLanguageString() const;
    // A four-character code, first character in the most significant byte ('enUS', 'deDE', ...).
    int GetLanguageCode() const;
    // "en-us", "fr-fr", "it", "de" or "es"; "en-GB" gives "en-us".
    const char* GetLanguage() const;

    // Rewrites a resource file name in place: backslashes become "/", a-z become upper case, and
    // a carriage return ends the name. "ui\intro\menu.pvr" becomes "UI/INTRO/MENU.PVR".
    static void MakeFileNameHardwareSpecific(char* name);

private:
    bool mbQuitRequested = false;
    bool mbPrepared = false;
    int miRegion = 0;
};

} // namespace CSHardware
