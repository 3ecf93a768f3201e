#include "ZarvoShell/MobileSdkBridge.h"

#include "CSGame/CSGame.h"
#include "FriendsListMerge.h"
#include "Platform/Alerts.h"
#include "Platform/Bundle.h"
#include "Platform/Window.h"
#include "ZarvoShell/ShellGlobals.h"
#include "ZarvoShell/ZarvoIOSViewController.h"

namespace ZarvoShell {

bool mbShowingPelmarUI = false;
bool mbSetDeroRurinInProgress = false;
bool mbDeroRurinInProgress = false;
int miFriendRequestId = -1;
int miFetchFriendIsAppUserRequestId = -1;
int miFetchFriendAvatarsRequestId = -1;
bool mbFetchedIsAppUserData = false;
bool mbFetchedAvatarData = false;
int miFetchLocalAvatarsRequestId = -1;

namespace {

constexpr int KI_NO_REQUEST = -1;
constexpr const char* K_WELCOME_BACK_MESSAGE = "pelmar_logo_welcomeback";
constexpr const char* K_LOGO_MESSAGE = "pelmar_logo_message";
// The message type GetMessage asks for on a logo-message event.
constexpr int KI_LOGO_MESSAGE_TYPE = 4;

ZarvoIOSViewController* gpViewController = nullptr;

// What the join under way has received: the friends list and the first of its two replies.
struct FriendsJoin {
    ZelkObjectRef mFriendsList;
    ZelkObjectRef mIsAppUserUsers;
    ZelkObjectRef mAvatarUsers;
};

FriendsJoin& GetJoin()
{
    static FriendsJoin join;
    return join;
}

// A stored request id; -1 means there is none, so nothing matches it.
bool Matches(int storedRequestId, int requestId)
{
    return storedRequestId != KI_NO_REQUEST && storedRequestId == requestId;
}

// The event's data as a dictionary: only when it is one and the event is not 65 (whose data is
// an error code text).
const ZelkObject* GetDictionary(MTX_EventID event, void* data)
{
    if (event == MTX_EVENT_REQUEST_NOT_SENT || data == nullptr)
        return nullptr;
    const ZelkObject* object = static_cast<const ZelkObject*>(data);
    return object->GetDictionary() != nullptr ? object : nullptr;
}

const ZelkObject* GetUserInfo(MTX_EventID event, void* data)
{
    const ZelkObject* dictionary = GetDictionary(event, data);
    return dictionary != nullptr ? dictionary->Get("userInfo") : nullptr;
}

void* AsData(const ZelkObject* object)
{
    return object != nullptr ? object->AsData() : nullptr;
}

void ShowUpdateRecommendedAlert()
{
    Platform::Alerts::Alert alert;
    alert.mTitle = Platform::Bundle::GetLocalizedString("UPDATE_RECOMMENDED_TITLE", "", "InfoPlist");
    alert.mMessage = Platform::Bundle::GetLocalizedString("UPDATE_RECOMMENDED", "", "InfoPlist");
    alert.mButtons.push_back(Platform::Bundle::GetLocalizedString("MENU_YES", "", "InfoPlist"));
    alert.mButtons.push_back(Platform::Bundle::GetLocalizedString("MENU_NO", "", "InfoPlist"));
    alert.miTag = KI_ALERT_TAG_UPDATE_RECOMMENDED;
    Platform::Alerts::Show(alert, [](int button) {
        if (gpViewController != nullptr)
            gpViewController->alertViewDidDismiss(KI_ALERT_TAG_UPDATE_RECOMMENDED, button);
    });
}

void ShowUpdateRequired()
{
    if (gpViewController == nullptr)
        return;
    gpViewController->SetUpdateRequired(true);
    gpViewController->ShowUpdateRequiredMessage();
}

void FinishFriendEnumeration(int requestId, const ZelkObject* friends)
{
    if (gpMaingame != nullptr)
        gpMaingame->FriendEnumerationFinished(requestId, AsData(friends));
}

void StartFriendsJoin(int requestId, const ZelkObject* dictionary)
{
    miFriendRequestId = requestId;
    const ZelkObject* friendsList = dictionary != nullptr ? dictionary->Get("friendsList") : nullptr;
    std::vector<std::string> accountIds;
    std::vector<std::string> mobileUserIds;
    if (friendsList != nullptr && friendsList->GetArray() != nullptr) {
        for (const ZelkObjectRef& element : *friendsList->GetArray()) {
            const SocialUser* user = element ? element->GetUser() : nullptr;
            if (user == nullptr)
                continue;
            if (!user->quorvexId.empty())
                accountIds.push_back(user->quorvexId);
            if (!user->vymobileUserId.empty())
                mobileUserIds.push_back(user->vymobileUserId);
        }
    }
    // A join still under way is abandoned: its replies no longer match the stored ids.
    GetJoin() = FriendsJoin{ZelkObject::FromData(AsData(friendsList)), nullptr, nullptr};
    miFetchFriendIsAppUserRequestId = IsAppUser(mobileUserIds);
    miFetchFriendAvatarsRequestId = GetAvatarsByUserIds(accountIds);
    mbFetchedIsAppUserData = false;
    mbFetchedAvatarData = false;
}

// The second reply of the join has arrived: the friends list, completed with both replies,
// goes to the game object once.
void HandOverJoinedFriends()
{
    FriendsJoin& join = GetJoin();
    const ZelkObjectRef friends =
        MergeFriendsList(join.mFriendsList.get(), join.mIsAppUserUsers.get(), join.mAvatarUsers.get());
    FinishFriendEnumeration(miFriendRequestId, friends.get());
    miFriendRequestId = KI_NO_REQUEST;
    join = FriendsJoin{};
}

// A failed reply ends the join with no list. The list goes over once: a failure arriving after
// the join already ended (the other request failed first) hands nothing over again.
void FailFriendsJoin()
{
    if (miFriendRequestId != KI_NO_REQUEST)
        FinishFriendEnumeration(miFriendRequestId, nullptr);
    miFriendRequestId = KI_NO_REQUEST;
    GetJoin() = FriendsJoin{};
}

// One of the join's two replies: its request id, its fetched flag, the other reply's flag, and
// where its users are kept.
struct JoinReply {
    int* mpRequestId;
    bool* mpFetched;
    const bool* mpOtherFetched;
    ZelkObjectRef FriendsJoin::*mUsers;
};

const JoinReply K_IS_APP_USER_REPLY = {&miFetchFriendIsAppUserRequestId, &mbFetchedIsAppUserData,
                                       &mbFetchedAvatarData, &FriendsJoin::mIsAppUserUsers};
const JoinReply K_AVATARS_REPLY = {&miFetchFriendAvatarsRequestId, &mbFetchedAvatarData,
                                   &mbFetchedIsAppUserData, &FriendsJoin::mAvatarUsers};

void OnJoinReplyDone(const JoinReply& reply, const ZelkObject* userInfo)
{
    *reply.mpFetched = true;
    GetJoin().*reply.mUsers = ZelkObject::FromData(AsData(userInfo));
    if (*reply.mpOtherFetched)
        HandOverJoinedFriends();
    *reply.mpRequestId = KI_NO_REQUEST;
}

void OnJoinReplyFailed(const JoinReply& reply)
{
    FailFriendsJoin();
    *reply.mpFetched = false;
    *reply.mpRequestId = KI_NO_REQUEST;
}

// Hands the SDK's current user (or none) to the game object as the local player's profile.
ZelkObjectRef HandOverLocalPlayerProfile()
{
    ZelkObjectRef user = GetCurrentUser();
    if (gpMaingame != nullptr)
        gpMaingame->SetLocalPlayerProfileData(AsData(user.get()));
    return user;
}

void OnAvatars(MTX_EventID event, int requestId, void* data)
{
    const bool done = event == MTX_EVENT_AVATARS_DONE;
    if (Matches(miFetchFriendAvatarsRequestId, requestId)) {
        if (done)
            OnJoinReplyDone(K_AVATARS_REPLY, GetUserInfo(event, data));
        else
            OnJoinReplyFailed(K_AVATARS_REPLY);
    } else if (Matches(miFetchLocalAvatarsRequestId, requestId)) {
        if (done)
            HandOverLocalPlayerProfile();
        miFetchLocalAvatarsRequestId = KI_NO_REQUEST;
    } else if (gpMaingame != nullptr) {
        // Requests the social-platform bridge made itself.
        gpMaingame->SetFetchAvatarURLData(requestId, done ? AsData(GetUserInfo(event, data)) : nullptr);
    }
}

void OnSignedIn()
{
    const ZelkObjectRef user = HandOverLocalPlayerProfile();
    // Nobody to fetch an avatar for when the SDK has no current user.
    if (user == nullptr || user->GetUser() == nullptr)
        return;
    miFetchLocalAvatarsRequestId = GetAvatarsByUserIds({user->GetUser()->quorvexId});
}

void OnLogoMessage(void* data)
{
    const std::string* key = data != nullptr ? static_cast<const ZelkObject*>(data)->GetString() : nullptr;
    if (key == nullptr)
        return;
    if (*key == K_WELCOME_BACK_MESSAGE)
        TriggerGlobalPelmarMessage();
    else if (*key == K_LOGO_MESSAGE)
        GetMessage(KI_LOGO_MESSAGE_TYPE, true);
}

void ReportDeroRurin(bool inProgress)
{
    mbSetDeroRurinInProgress = true;
    mbDeroRurinInProgress = inProgress;
}

} // namespace

void MTX_EventHandler(MTX_EventID event, int requestId, void* data)
{
    switch (event) {
    case MTX_EVENT_MORE_GAMES_CLOSED:
    case MTX_EVENT_SCREEN_RETURNED:
        Platform::Window::MakeKeyAndVisible();
        break;
    case MTX_EVENT_DEVICE_REFUSED:
        if (gpMaingame != nullptr)
            gpMaingame->SetPelmarServerUnavailable();
        break;
    case MTX_EVENT_APP_UPGRADE_RECOMMENDED:
        ShowUpdateRecommendedAlert();
        break;
    case MTX_EVENT_APP_UPGRADE_REQUIRED:
        ShowUpdateRequired();
        break;
    case MTX_EVENT_FRIEND_LIST_FAILED:
        FinishFriendEnumeration(requestId, nullptr);
        miFriendRequestId = KI_NO_REQUEST;
        break;
    case MTX_EVENT_FRIEND_LIST_DONE:
        StartFriendsJoin(requestId, GetDictionary(event, data));
        break;
    case MTX_EVENT_IS_APP_USER_DONE:
        if (Matches(miFetchFriendIsAppUserRequestId, requestId))
            OnJoinReplyDone(K_IS_APP_USER_REPLY, GetUserInfo(event, data));
        break;
    case MTX_EVENT_IS_APP_USER_FAILED:
        if (Matches(miFetchFriendIsAppUserRequestId, requestId))
            OnJoinReplyFailed(K_IS_APP_USER_REPLY);
        break;
    case MTX_EVENT_AVATARS_DONE:
    case MTX_EVENT_AVATARS_FAILED:
        OnAvatars(event, requestId, data);
        break;
    case MTX_EVENT_AUTO_LOGIN_STARTED:
        ReportDeroRurin(true);
        break;
    case MTX_EVENT_AUTO_LOGIN_SUCCEEDED:
    case MTX_EVENT_AUTO_LOGIN_IDENTITY_CHANGED:
    case MTX_EVENT_AUTO_LOGIN_FAILED:
    case MTX_EVENT_AUTO_LOGIN_CANCELLED:
        ReportDeroRurin(false);
        break;
    case MTX_EVENT_PELMAR_UI_SHOWN:
        mbShowingPelmarUI = true;
        if (gpMaingame != nullptr)
            gpMaingame->SetPelmarUIOpen(true);
        break;
    case MTX_EVENT_PELMAR_UI_CLOSED:
        mbShowingPelmarUI = false;
        if (gpMaingame != nullptr)
            gpMaingame->SetPelmarUIOpen(false);
        Platform::Window::MakeKeyAndVisible();
        break;
    case MTX_EVENT_SIGNED_IN:
        OnSignedIn();
        break;
    case MTX_EVENT_LOGO_MESSAGE_NOT_SHOWN:
    case MTX_EVENT_LOGO_MESSAGE_CLOSED:
        OnLogoMessage(data);
        break;
    case MTX_EVENT_FRIEND_INVITED:
    case MTX_EVENT_INVITE_SENT:
        if (gpMaingame != nullptr)
            gpMaingame->FriendInviteSent(requestId, data);
        break;
    case MTX_EVENT_INVITE_FAILED:
        // A failed invitation reaches the game as one with no invited user.
        if (gpMaingame != nullptr)
            gpMaingame->FriendInviteSent(requestId, nullptr);
        break;
    case MTX_EVENT_FRIEND_ADDED:
        if (gpMaingame != nullptr)
            gpMaingame->FriendAdded(data);
        break;
    case MTX_EVENT_FRIEND_REMOVED:
        if (gpMaingame != nullptr)
            gpMaingame->FriendRemoved(data);
        break;
    case MTX_EVENT_MESSAGE_ALERT_SHOWN:
        DismissPelmarMessage();
        break;
    default:
        break;
    }
}

void SetMobileSdkViewController(ZarvoIOSViewController* controller)
{
    gpViewController = controller;
}

void ResetMobileSdkBridge()
{
    mbShowingPelmarUI = false;
    mbSetDeroRurinInProgress = false;
    mbDeroRurinInProgress = false;
    miFriendRequestId = KI_NO_REQUEST;
    miFetchFriendIsAppUserRequestId = KI_NO_REQUEST;
    miFetchFriendAvatarsRequestId = KI_NO_REQUEST;
    mbFetchedIsAppUserData = false;
    mbFetchedAvatarData = false;
    miFetchLocalAvatarsRequestId = KI_NO_REQUEST;
    GetJoin() = FriendsJoin{};
}

} // namespace ZarvoShell
