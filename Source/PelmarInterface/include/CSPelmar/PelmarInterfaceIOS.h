#pragma once
// The social-platform bridge inside the platform game object: records what the mobile SDK
// reported (avatars, profile, friends, auto-login, server availability) for the game to poll.
// The data the SDK hands over is kept opaque here.

namespace CSGame {

class PelmarInterfaceIOS {
public:
    void Construct();
    bool Prepare() { return true; }
    void Update() {}
    bool Release() { return true; }
    void Destruct() {}

    void SetFetchAvatarURLData(int /*requestId*/, void* /*userInfo*/) { ++miReports; }
    void SetLocalPlayerProfileData(void* /*user*/) { ++miReports; }
    void SetDeroRurinInProgress(bool inProgress) { mbDeroRurinInProgress = inProgress; }
    void FriendInviteSent(int /*requestId*/, void* /*data*/) { ++miReports; }
    void FriendRemoved(void* /*data*/) { ++miReports; }
    void FriendAdded(void* /*data*/) { ++miReports; }
    void FriendEnumerationFinished(int /*requestId*/, void* /*userInfo*/) { ++miReports; }
    void SetPelmarServerUnavailable() { mbServerUnavailable = true; }
    void SetUIOpen(bool open) { mbUIOpen = open; }

    bool IsSignedIn() const { return false; }
    bool IsDeroRurinInProgress() const { return mbDeroRurinInProgress; }
    bool IsPelmarServerUnavailable() const { return mbServerUnavailable; }
    bool IsUIOpen() const { return mbUIOpen; }
    const char* GetAuthToken() const { return ""; }
    int getNumReports() const { return miReports; }

private:
    bool mbDeroRurinInProgress = false;
    bool mbServerUnavailable = false;
    bool mbUIOpen = false;
    int miReports = 0;
};

} // namespace CSGame
