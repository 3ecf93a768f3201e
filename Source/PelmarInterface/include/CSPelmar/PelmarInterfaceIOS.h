#pragma once
// The platform network layer's one contact with the mobile SDK's social features (Pelmar): who is
// signed in (user name, Quorvex id, auth token), the Pelmar friends, avatars, friend invitations,
// stories, the SDK's UI (sign-in, add friends, floating icon, logo messages) and the more-games
// page. The SDK answers asynchronously: each call returns a request id at once and the answer
// arrives later through the host's event handler, which hands the data to the callbacks here. The
// bridge keeps the request ids (-1 when none runs) and the answers, which its users poll: the
// friends list, the gamer-picture manager, the request and state interfaces, the host. Logging
// out of Pelmar drops every cached answer at the next update.
//
// Each callback is also kept in the report log, and each of the game's requests in the request
// log, for the host's tests: both keep the newest KI_LOG_ENTRIES, in room made once by
// Construct, so that logging through a whole session holds a fixed amount of memory. The auth token is a secret: it is never logged or kept here. Texts
// handed out stay valid until the next call that changes what they come from. Main thread only.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fnd/CallLog.h"
#include "VySTL/map.h"
#include "VySTL/string.h"
#include "zelk/ZelkObject.h"

namespace CSGame {

// Hears the friend changes the SDK reports (the player manager).
class IPelmarFriendObserver {
public:
    virtual void FriendAdded(const char* userName) = 0;
    virtual void FriendRemoved(const char* userName) = 0;

protected:
    ~IPelmarFriendObserver() = default;
};

// What the host keeps for the bridge: the landing page of a launch notification and the message
// display counters.
class IPelmarHost {
public:
    virtual const char* GetPelmarLandingPage() = 0;
    virtual void ClearPelmarLandingPage() = 0;
    virtual void IncrementMessageDisplayCount(const char* messageType) = 0;

protected:
    ~IPelmarHost() = default;
};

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

    static constexpr int KI_NO_REQUEST = -1;
    // The most entries each log keeps: the oldest goes when a new one comes to a full log.
    static constexpr int KI_LOG_ENTRIES = 512;
    static constexpr const char* KPC_ACHIEVEMENT_CHANNEL = "pelmar_achievement";
    static constexpr const char* KPC_NEWS_CHANNEL = "pelmar_news";
    static constexpr const char* KPC_WELCOME_BACK_MESSAGE = "pelmar_logo_welcomeback";
    static constexpr const char* KPC_ADD_FRIENDS_PAGE = "vypelmar://friends/addfriends";
    static constexpr const char* KPC_MORE_GAMES_SOURCE = "menu";
    // The SDK's UI: top-left corner, layout following the device, white.
    static constexpr int KI_UI_CORNER = 0;
    static constexpr int KI_UI_MODE = 3;
    static constexpr uint32_t KU_UI_COLOUR = 0xFFFFFFFFu;

    // All four forget every answer and reset every member (requests -1, flags false, ids 0).
    void Construct();
    bool Prepare();
    bool Release();
    void Destruct();
    void Update();

    void SetFriendObserver(IPelmarFriendObserver* observer) { mpFriendObserver = observer; }
    void SetHost(IPelmarHost* host) { mpHost = host; }

    bool IsSignedIn() const;
    // The signed-in user's name; null when nobody is signed in.
    const char* GetUserName();
    long long GetQuorvexId() const;
    // The token, or the empty text; never null.
    const char* GetAuthToken() const;
    // Stand-in for the device's own signed-in account while the mobile SDK signs nobody in here:
    // the account's log-in token (empty: none). With it, and no user of the SDK's own, the bridge
    // reads as signed in and answers this token. A secret: never logged; wiped by Construct.
    void SetDeviceAccountToken(std::string token) { mDeviceAccountToken = std::move(token); }
    bool HasSignInChanged() const { return mbSignInChanged; }
    bool IsPelmarUIOpen() const { return mbUIOpen; }
    bool IsDeroRurinInProgress() const { return mbDeroRurinInProgress; }
    bool IsPelmarServerUnavailable() const { return mbServerUnavailable; }
    bool DidFriendInviteSucceed() const { return mbInviteSucceeded; }
    bool HasFriendsEnumerationFinished() const { return miFriendsRequest == KI_NO_REQUEST; }
    bool HasFetchAvatarURLFinished() const { return miAvatarRequest == KI_NO_REQUEST; }
    bool HasFriendInviteBeenSent() const { return miInviteRequest == KI_NO_REQUEST; }
    int GetNumFriends() const;
    // Friend i's Quorvex id or user name; null without such a friend (or without a name).
    const char* GetFriendQuorvexId(int index) const;
    const char* GetFriendUsername(int index) const;
    // The medium avatar address of the user of that name (letter case aside): the local profile,
    // then the users of the last avatar fetch, then the friends; null without a match.
    const char* GetAvatarURL(const char* userName) const;

    void StartFriendsEnumeration();
    void FetchAvatarURL(long long firstPartyId);
    // Ignored while an invitation runs.
    void InviteFriend(long long firstPartyId);

    // Parameters of a story or message: 8-bit key to 8-bit value (not used by the SDK's calls).
    using ParameterMap = vystl::map<vystl::string, vystl::string>;
    void PostPelmarAchievement(const char* text);
    void PostNewsFeedStory(const char* text, ParameterMap* parameters);
    void ShowPelmarLogoMessage(const char* messageType, ParameterMap* parameters);
    // The welcome-back message, once per user.
    void TriggerPelmarMessage();
    void ShowSignInUI();
    void ShowAddFriendUI();
    void ShowPelmarIcon(bool show);
    void ShowMoreGames();
    // The requests since Construct, in order (the newest KI_LOG_ENTRIES): the operation's name
    // and, where it has one, its text or flag ("PostPelmarAchievement first_crash",
    // "ShowPelmarIcon 1", "ShowMoreGames").
    const std::vector<std::string>& GetRequests() const { return mRequests.entries(); }

    // Callbacks of the host's event handler.
    void FriendEnumerationFinished(int requestId, void* friends);
    void SetFetchAvatarURLData(int requestId, void* users);
    void SetLocalPlayerProfileData(void* user);
    void FriendInviteSent(int requestId, void* answer);
    void FriendAdded(void* user);
    void FriendRemoved(void* user);
    void SetDeroRurinInProgress(bool inProgress);
    void SetPelmarServerUnavailable();
    void SetUIOpen(bool open);
    // The reports since Construct, in order (the newest KI_LOG_ENTRIES).
    const std::vector<Report>& GetReports() const { return mReports; }

private:
    void Reset();
    void Add(Report::EKind kind, int requestId, const void* data, bool value = false);
    void Request(const char* operation, const char* argument = nullptr);
    const SocialUser* Friend(int index) const;
    void PostStory(const char* channel, const char* text);

    int miFriendsRequest = KI_NO_REQUEST;
    ZelkObjectRef mFriends;
    ZelkObjectRef mLocalProfile;
    int miAvatarRequest = KI_NO_REQUEST;
    ZelkObjectRef mAvatarData;
    int miInviteRequest = KI_NO_REQUEST;
    bool mbInviteSucceeded = false;
    bool mbUIOpen = false;
    long long miLastQuorvexId = 0;
    bool mbSignInChanged = false;
    bool mbWelcomeMessageShown = false;
    bool mbDeroRurinInProgress = false;
    bool mbServerUnavailable = false;
    // Keeps the current user's texts alive while the caller reads them.
    ZelkObjectRef mCurrentUser;
    IPelmarFriendObserver* mpFriendObserver = nullptr;
    IPelmarHost* mpHost = nullptr;
    std::vector<Report> mReports;
    fnd::CallLog mRequests{KI_LOG_ENTRIES};
    std::string mDeviceAccountToken;
};

} // namespace CSGame
