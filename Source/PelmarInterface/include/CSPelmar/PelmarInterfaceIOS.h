#pragma once
// The social-platform bridge inside the platform game object: records what the mobile SDK
// reported (avatars, profile, friends, invitations, auto-login, server availability, the social
// UI) for the game to poll. Until the account features are built here it is signed in only when a
// device account's token is given (a stand-in; none by default). The data of a report is kept (a
// reference to the SDK's object) in the report log.
// What the game asks of the social platform (stories, messages, the icon, the SDK's pages) is
// shown and posted nowhere yet: each kind of request is logged once and kept in the request log.

#include <string>
#include <vector>

#include "VySTL/map.h"
#include "VySTL/string.h"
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
    void Update() { }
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

    // Parameters of a story or message: 8-bit key to 8-bit value.
    using ParameterMap = vystl::map<vystl::string, vystl::string>;

    // What the game asks of the social platform, through the platform service facade.
    void PostPelmarAchievement(const char* key);
    void PostNewsFeedStory(const char* key, ParameterMap* parameters);
    void ShowPelmarLogoMessage(const char* key, ParameterMap* parameters);
    void TriggerPelmarMessage();
    void ShowPelmarIcon(bool show);
    void ShowAddFriendUI();
    void ShowMoreGames();
    // Every request since Construct, in order: the operation's name and, where it has one, its
    // key or flag ("PostPelmarAchievement first_crash", "ShowPelmarIcon 1", "ShowMoreGames").
    const std::vector<std::string>& GetRequests() const { return mRequests; }

    // Stand-in for the device's own signed-in account until the mobile SDK signs in here: the
    // account's log-in token (empty: signed out). The token is a secret: never logged.
    void SetDeviceAccountToken(std::string token) { mDeviceAccountToken = std::move(token); }
    bool IsSignedIn() const { return !mDeviceAccountToken.empty(); }
    bool IsDeroRurinInProgress() const { return mbDeroRurinInProgress; }
    bool IsPelmarServerUnavailable() const { return mbServerUnavailable; }
    bool IsPelmarUIOpen() const { return mbUIOpen; }
    const char* GetAuthToken() const { return mDeviceAccountToken.c_str(); }
    // Every report since Construct, in order.
    const std::vector<Report>& GetReports() const { return mReports; }

private:
    void Add(Report::EKind kind, int requestId, const void* data, bool value = false);
    void Request(const char* operation, const std::string& argument = std::string());

    bool mbDeroRurinInProgress = false;
    bool mbServerUnavailable = false;
    bool mbUIOpen = false;
    std::string mDeviceAccountToken;
    std::vector<Report> mReports;
    std::vector<std::string> mRequests;
};

} // namespace CSGame
