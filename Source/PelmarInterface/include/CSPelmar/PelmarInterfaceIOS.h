#pragma once
// The social-platform bridge inside the platform game object: records what the mobile SDK
// reported (avatars, profile, friends, invitations, auto-login, server availability, the social
// UI) for the game to poll. Until the account features are built here it answers: not signed in,
// no token. The data of a report is kept (a reference to the SDK's object) in the report log.

#include <vector>

#include "zelk/ZelkObject.h"

namespace CSGame {

class PelmarInterfaceIOS {
public:
    // One callback as it arrived.
    struct Report {
        enum class EKind {
            FetchAvatarURLData,
            LocalPlayerProfileData,
            FriendInviteSent,
            FriendAdded,
            FriendRemoved,
            FriendEnumerationFinished,
            DeroRurinInProgress,
            ServerUnavailable,
            UIOpen,
        };
        EKind meKind;
        // The request id, for the kinds that carry one; else -1.
        int miRequestId = -1;
        // The data handed over (null for none).
        ZelkObjectRef mData;
        // The value of DeroRurinInProgress and UIOpen.
        bool mbValue = false;
    };

    void Construct();
    bool Prepare() { return true; }
    void Update() {}
    bool Release() { return true; }
    void Destruct() { Construct(); }

    void SetFetchAvatarURLData(int requestId, void* userInfo);
    void SetLocalPlayerProfileData(void* user);
    void SetDeroRurinInProgress(bool inProgress);
    void FriendInviteSent(int requestId, void* data);
    void FriendRemoved(void* data);
    void FriendAdded(void* data);
    void FriendEnumerationFinished(int requestId, void* userInfo);
    void SetPelmarServerUnavailable();
    void SetUIOpen(bool open);

    bool IsSignedIn() const { return false; }
    bool IsDeroRurinInProgress() const { return mbDeroRurinInProgress; }
    bool IsPelmarServerUnavailable() const { return mbServerUnavailable; }
    bool IsPelmarUIOpen() const { return mbUIOpen; }
    const char* GetAuthToken() const { return ""; }
    // Every report since Construct, in order.
    const std::vector<Report>& GetReports() const { return mReports; }

private:
    void Add(Report::EKind kind, int requestId, const void* data, bool value = false);

    bool mbDeroRurinInProgress = false;
    bool mbServerUnavailable = false;
    bool mbUIOpen = false;
    std::vector<Report> mReports;
};

} // namespace CSGame
