#pragma once
// The bridge to the operating system's application services: the bundle's version, the browser
// and the store's review page, counters kept in the user defaults, device strings, free disk
// space, the documents folder and the telemetry switch. Constructed and prepared by the view
// controller when it prepares the platform objects (the run count rises then, once per start).

#include <cstdint>

#include "CSHardware/iOSInterfaceHost.h"
#include "VySTL/string.h"
#include "VySTL/vector.h"

class iOSInterface {
public:
    // Keeps the view controller (may be null: no landing page, empty hardware string), clears the
    // user-music flag and counts this start.
    void Construct(iOSInterfaceHost* viewController);
    bool Prepare();
    bool Release() { return true; }
    void Destruct();

    // Written by the application shell from the system music player's state.
    int getUserMusicPlaying() const { return miUserMusicPlaying; }
    void setUserMusicPlaying(int playing) { miUserMusicPlaying = playing; }

    // The bundle information's "Bundle Version".
    const char* GetAppVersion();
    void ShowBrowserAtURL(const char* url);

    // "AppRunCount" of the user defaults, 0 when absent.
    int GetAppRunCount() const;
    void IncrementAppRunCount();
    // "AppRunCount_<key>": how often the message with that key was shown.
    int GetMessageDisplayCount(const char* key) const;
    void IncrementMessageDisplayCount(const char* key);

    // Opens the store's review page for the bundle's "AppleId".
    void ShowAppRatingPage();

    // The view controller's stored social landing page, or null.
    const char* GetPelmarLandingPage();
    void ClearPelmarLandingPage();

    const char* GetOSVersionString();
    const char* GetOSNameString();
    const char* GetHardwareString();

    // The mobile SDK's telemetry switch.
    void SetTelemetryEnabled(bool enabled);
    bool IsTelemetryEnabled() const;

    // Bytes free on the file system holding the home folder.
    uint64_t GetFreeDiskSpace() const;

    // Removes <documents>/<name>; errors are ignored. Names with "/" or ".." are refused, so
    // nothing outside the documents folder can be removed.
    void DeleteFileInDocumentsDirectory(const char16_t* name);
    // Appends every entry name of the documents folder, in the order the system lists them; the
    // vector is not emptied first. An unreadable folder adds nothing.
    void GetFilesInDocumentsDirectory(vystl::vector<vystl::wstring>* files);

private:
    iOSInterfaceHost* mpViewController = nullptr;
    int miUserMusicPlaying = 0;
    // Storage of the texts handed out; each stays valid until the same call is made again.
    vystl::string msAppVersion;
    vystl::string msLandingPage;
    vystl::string msOSVersion;
    vystl::string msOSName;
    vystl::string msHardware;
};
