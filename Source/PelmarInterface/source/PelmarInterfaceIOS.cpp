/*
 * Starts the game's requests to the SDK and keeps the answers for callers to poll. A request
 * stores the id it got; its callback later sets that back to KI_NO_REQUEST and stores the data, so
 * a caller polls the finished check first and then reads. Update has to run every frame: it
 * compares the signed-in user with the last one seen and drops the answers once nobody is signed
 * in. Construct comes first, as it makes the room for the logs.
 */
#include "CSPelmar/PelmarInterfaceIOS.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <strings.h>

#include "CSPelmar/PelmarSdk.h"

namespace CSGame {

namespace {

// A user id as the SDK takes it: 64-bit decimal.
std::string IdText(long long id)
{
    // The longest 64-bit value, -9223372036854775808, takes 20 characters and a closing zero, so
    // no id is cut short.
    char text[32];
    std::snprintf(text, sizeof(text), "%lld", id);
    return text;
}

// Takes null, so callers can pass a reference that may be empty and test the result once. They
// must hold the object while they read the user.
const SocialUser* UserOf(const ZelkObject* object)
{
    return object != nullptr ? object->GetUser() : nullptr;
}

// The users of an answer: an array of users, or a dictionary holding one under "userInfo".
const ZelkObject::Array* UsersOf(const ZelkObject* object)
{
    if (object == nullptr)
        return nullptr;
    if (const ZelkObject::Array* array = object->GetArray())
        return array;
    // Not an array itself, so the dictionary form is tried; null from here is read as an empty
    // list.
    const ZelkObject* inner = object->Get("userInfo");
    return inner != nullptr ? inner->GetArray() : nullptr;
}

// The user's medium avatar address when the name matches (letter case aside); else null.
const char* AvatarIfNamed(const SocialUser* user, const char* name)
{
    if (user == nullptr || strcasecmp(user->username.c_str(), name) != 0)
        return nullptr;
    // A matching user without an avatar gives null, so GetAvatarURL goes on to its next source
    // instead of stopping at the name.
    return user->avatar.has_value() ? user->avatar->imageUrlMedium.c_str() : nullptr;
}

} // namespace

// Leaves the observer, the host, the device account token and both logs alone, so they survive
// Prepare and Release. With miLastQuorvexId at 0, the next Update that finds a user with another
// id reports a sign-in change.
void PelmarInterfaceIOS::Reset()
{
    miFriendsRequest = KI_NO_REQUEST;
    mFriends.reset();
    mLocalProfile.reset();
    miAvatarRequest = KI_NO_REQUEST;
    mAvatarData.reset();
    miInviteRequest = KI_NO_REQUEST;
    mbInviteSucceeded = false;
    mbUIOpen = false;
    miLastQuorvexId = 0;
    mbSignInChanged = false;
    mbWelcomeMessageShown = false;
    mbDeroRurinInProgress = false;
    mbServerUnavailable = false;
    mCurrentUser.reset();
}

void PelmarInterfaceIOS::Construct()
{
    Reset();
    // clear() sets the length to zero but need not touch the characters, so they are overwritten
    // first.
    std::fill(mDeviceAccountToken.begin(), mDeviceAccountToken.end(), '\0');
    mDeviceAccountToken.clear();
    mReports.clear();
    mReports.reserve(KI_LOG_ENTRIES);
    mRequests.clear();
    // The SDK's own call log is made here, at the start, rather than at its first call in play.
    PelmarSdk::GetCallLog();
}

bool PelmarInterfaceIOS::Prepare()
{
    Reset();
    return true;
}

bool PelmarInterfaceIOS::Release()
{
    Reset();
    return true;
}

void PelmarInterfaceIOS::Destruct()
{
    // Construct rather than Reset, because the token and the logs have to go too.
    Construct();
}

void PelmarInterfaceIOS::Update()
{
    // The flag lasts from one Update to the next, so a caller that skips a frame can miss a
    // change.
    mbSignInChanged = false;
    const bool loggedIn = PelmarSdk::IsLoggedIn();
    // A user switch made inside the SDK's UI shows at the first update after it closes.
    if (loggedIn && !mbUIOpen) {
        // Polled every frame: read without a call to the SDK, and without making the user (the SDK
        // makes it afresh for each peek).
        const long long id = ZelkPeekCurrentQuorvexId();
        // With 9001 last seen, a peek of 9002 sets the flag and is stored; the next update
        // compares 9002 with itself and the flag is false again.
        mbSignInChanged = id != miLastQuorvexId;
        miLastQuorvexId = id;
        if (mbSignInChanged)
            mbWelcomeMessageShown = false;
    }
    // The request ids go too, or a caller polling a finished check could wait on after the
    // sign-out. miLastQuorvexId stays, so the same user signing in again is no change.
    if (!loggedIn) {
        mFriends.reset();
        miFriendsRequest = KI_NO_REQUEST;
        mLocalProfile.reset();
        mAvatarData.reset();
        miAvatarRequest = KI_NO_REQUEST;
        miInviteRequest = KI_NO_REQUEST;
        mbInviteSucceeded = false;
    }
}

bool PelmarInterfaceIOS::IsSignedIn() const
{
    // A device account token alone counts as signed in but brings no user: GetUserName then gives
    // null and GetQuorvexId 0.
    return PelmarSdk::IsLoggedIn() || !mDeviceAccountToken.empty();
}

const char* PelmarInterfaceIOS::GetUserName()
{
    mCurrentUser = PelmarSdk::IsLoggedIn() ? GetCurrentUser() : nullptr;
    const SocialUser* user = UserOf(mCurrentUser.get());
    // An empty name comes back as empty text, while GetFriendUsername turns one into null.
    return user != nullptr ? user->username.c_str() : nullptr;
}

long long PelmarInterfaceIOS::GetQuorvexId() const
{
    if (!PelmarSdk::IsLoggedIn())
        return 0;
    const ZelkObjectRef current = GetCurrentUser();
    const SocialUser* user = UserOf(current.get());
    // Reads "9001" as 9001; text that does not start with a number gives 0, the same as nobody
    // signed in.
    return user != nullptr ? std::strtoll(user->quorvexId.c_str(), nullptr, 10) : 0;
}

const char* PelmarInterfaceIOS::GetAuthToken() const
{
    if (!PelmarSdk::IsLoggedIn())
        return mDeviceAccountToken.c_str();
    const char* token = PelmarSdk::GetQuorvexAuthToken();
    return token != nullptr ? token : "";
}

int PelmarInterfaceIOS::GetNumFriends() const
{
    const ZelkObject::Array* friends = UsersOf(mFriends.get());
    // Counts entries, not users: Friend can still give null for an index below this count.
    return friends != nullptr ? static_cast<int>(friends->size()) : 0;
}

const SocialUser* PelmarInterfaceIOS::Friend(int index) const
{
    const ZelkObject::Array* friends = UsersOf(mFriends.get());
    if (friends == nullptr || index < 0 || index >= static_cast<int>(friends->size()))
        return nullptr;
    return UserOf((*friends)[static_cast<size_t>(index)].get());
}

const char* PelmarInterfaceIOS::GetFriendQuorvexId(int index) const
{
    const SocialUser* user = Friend(index);
    return user != nullptr ? user->quorvexId.c_str() : nullptr;
}

const char* PelmarInterfaceIOS::GetFriendUsername(int index) const
{
    const SocialUser* user = Friend(index);
    return user != nullptr && !user->username.empty() ? user->username.c_str() : nullptr;
}

const char* PelmarInterfaceIOS::GetAvatarURL(const char* userName) const
{
    if (userName == nullptr)
        return nullptr;
    if (const char* url = AvatarIfNamed(UserOf(mLocalProfile.get()), userName))
        return url;
    // Either list may be missing, hence the null test in the inner loop's condition, which passes
    // over that list.
    for (const ZelkObject::Array* users : {UsersOf(mAvatarData.get()), UsersOf(mFriends.get())}) {
        for (size_t i = 0; users != nullptr && i < users->size(); ++i) {
            if (const char* url = AvatarIfNamed(UserOf((*users)[i].get()), userName))
                return url;
        }
    }
    return nullptr;
}

void PelmarInterfaceIOS::StartFriendsEnumeration()
{
    // The earlier list stays readable until the new answer replaces it. A second call while one
    // runs is not held back, and its id takes the first one's place.
    miFriendsRequest = PelmarSdk::GetFriendList(false);
}

void PelmarInterfaceIOS::FetchAvatarURL(long long firstPartyId)
{
    miAvatarRequest = GetAvatarsByUserIds({IdText(firstPartyId)});
}

void PelmarInterfaceIOS::InviteFriend(long long firstPartyId)
{
    if (miInviteRequest != KI_NO_REQUEST)
        return;
    miInviteRequest = PelmarSdk::InviteFriend(IdText(firstPartyId).c_str(), 0, nullptr);
    // The last invitation's result is dropped here, so success reads true only once this one is
    // answered with data.
    mbInviteSucceeded = false;
}

void PelmarInterfaceIOS::Request(const char* operation, const char* argument)
{
    std::string& entry = mRequests.add();
    entry += operation;
    // An empty argument adds nothing, not even the blank: PostNewsFeedStory with null text is
    // logged as the bare name.
    if (argument != nullptr && *argument != '\0')
        entry.append(" ").append(argument);
}

void PelmarInterfaceIOS::PostStory(const char* channel, const char* text)
{
    // current holds the user until the call is done, as the owner id passed on is a text inside
    // it. That id is vymobileUserId, not the Quorvex id.
    const ZelkObjectRef current = PelmarSdk::IsLoggedIn() ? GetCurrentUser() : nullptr;
    const SocialUser* user = UserOf(current.get());
    PelmarSdk::PostStory(user != nullptr ? user->vymobileUserId.c_str() : "", channel, text);
}

void PelmarInterfaceIOS::PostPelmarAchievement(const char* text)
{
    Request("PostPelmarAchievement", text ? text : "");
    PostStory(KPC_ACHIEVEMENT_CHANNEL, text ? text : "");
}

void PelmarInterfaceIOS::PostNewsFeedStory(const char* text, ParameterMap* /*parameters*/)
{
    Request("PostNewsFeedStory", text ? text : "");
    PostStory(KPC_NEWS_CHANNEL, text ? text : "");
}

void PelmarInterfaceIOS::ShowPelmarLogoMessage(const char* messageType, ParameterMap* /*parameters*/)
{
    Request("ShowPelmarLogoMessage", messageType ? messageType : "");
    if (mpHost != nullptr)
        mpHost->IncrementMessageDisplayCount(messageType ? messageType : "");
    PelmarSdk::TriggerPelmarMessage(messageType ? messageType : "");
}

void PelmarInterfaceIOS::TriggerPelmarMessage()
{
    // Logged even when the message is then held back, so the log shows calls, not messages.
    Request("TriggerPelmarMessage");
    if (mbWelcomeMessageShown)
        return;
    // Set for the global message too. After a sign-in, Update sees a new id and clears the flag,
    // so the next call can show the welcome-back message.
    mbWelcomeMessageShown = true;
    if (PelmarSdk::IsLoggedIn())
        PelmarSdk::TriggerPelmarMessage(KPC_WELCOME_BACK_MESSAGE);
    else
        TriggerGlobalPelmarMessage();
}

void PelmarInterfaceIOS::ShowSignInUI()
{
    Request("ShowSignInUI");
    PelmarSdk::ShowPelmarUI(KI_UI_CORNER, KI_UI_MODE, KU_UI_COLOUR, true, nullptr, 0, 0);
}

void PelmarInterfaceIOS::ShowAddFriendUI()
{
    Request("ShowAddFriendUI");
    PelmarSdk::ShowPelmarUI(KI_UI_CORNER, KI_UI_MODE, KU_UI_COLOUR, true, KPC_ADD_FRIENDS_PAGE, 0, 0);
}

void PelmarInterfaceIOS::ShowPelmarIcon(bool show)
{
    Request("ShowPelmarIcon", show ? "1" : "0");
    // A landing page kept by the host is neither read nor cleared on this path, so it waits for
    // the next time the icon is shown.
    if (!show || mbServerUnavailable) {
        PelmarSdk::HidePelmarUI();
        return;
    }
    std::string landingPage;
    const char* stored = mpHost != nullptr ? mpHost->GetPelmarLandingPage() : nullptr;
    if (stored != nullptr) {
        // Copied before the clear, which may free or overwrite the host's text; after it, stored
        // serves for the null test alone.
        landingPage = stored;
        mpHost->ClearPelmarLandingPage();
    }
    PelmarSdk::ShowPelmarUI(KI_UI_CORNER, KI_UI_MODE, KU_UI_COLOUR, false,
                            stored != nullptr ? landingPage.c_str() : nullptr, 0, 0);
}

void PelmarInterfaceIOS::ShowMoreGames()
{
    Request("ShowMoreGames");
    PelmarSdk::ShowMoreGames(KPC_MORE_GAMES_SOURCE);
}

void PelmarInterfaceIOS::Add(Report::EKind kind, int requestId, const void* data, bool value)
{
    // A full log turns: the oldest report goes to the end and is written over.
    if (mReports.size() == size_t(KI_LOG_ENTRIES)) {
        // With 512 reports, those at 1 to 511 move to 0 to 510 and the oldest lands at 511, where
        // the new one replaces it. The order stays oldest first and the vector does not grow.
        std::rotate(mReports.begin(), mReports.begin() + 1, mReports.end());
        mReports.back() = Report{kind, requestId, ZelkObject::FromData(data), value};
        return;
    }
    mReports.push_back(Report{kind, requestId, ZelkObject::FromData(data), value});
}

void PelmarInterfaceIOS::FriendEnumerationFinished(int requestId, void* friends)
{
    Add(Report::EKind::FriendEnumerationFinished, requestId, friends);
    miFriendsRequest = KI_NO_REQUEST;
    // Replaces the whole list: texts taken earlier from the friend getters must not be read after
    // this.
    mFriends = ZelkObject::FromData(friends);
}

void PelmarInterfaceIOS::SetFetchAvatarURLData(int requestId, void* users)
{
    Add(Report::EKind::FetchAvatarURLData, requestId, users);
    miAvatarRequest = KI_NO_REQUEST;
    mAvatarData = ZelkObject::FromData(users);
}

void PelmarInterfaceIOS::SetLocalPlayerProfileData(void* user)
{
    Add(Report::EKind::LocalPlayerProfileData, -1, user);
    mLocalProfile = ZelkObject::FromData(user);
}

void PelmarInterfaceIOS::FriendInviteSent(int requestId, void* answer)
{
    Add(Report::EKind::FriendInviteSent, requestId, answer);
    miInviteRequest = KI_NO_REQUEST;
    mbInviteSucceeded = answer != nullptr;
}

void PelmarInterfaceIOS::FriendAdded(void* user)
{
    Add(Report::EKind::FriendAdded, -1, user);
    // user must point to a ZelkObject or be null; with no user in it, the observer gets a null
    // name. mFriends is untouched, so the list changes at the next enumeration.
    const SocialUser* added = UserOf(static_cast<const ZelkObject*>(user));
    if (mpFriendObserver != nullptr)
        mpFriendObserver->FriendAdded(added != nullptr ? added->username.c_str() : nullptr);
}

void PelmarInterfaceIOS::FriendRemoved(void* user)
{
    Add(Report::EKind::FriendRemoved, -1, user);
    const SocialUser* removed = UserOf(static_cast<const ZelkObject*>(user));
    if (mpFriendObserver != nullptr)
        mpFriendObserver->FriendRemoved(removed != nullptr ? removed->username.c_str() : nullptr);
}

void PelmarInterfaceIOS::SetDeroRurinInProgress(bool inProgress)
{
    mbDeroRurinInProgress = inProgress;
    Add(Report::EKind::DeroRurinInProgress, -1, nullptr, inProgress);
}

void PelmarInterfaceIOS::SetPelmarServerUnavailable()
{
    // Stays set until a Reset, and until then ShowPelmarIcon hides the UI even when asked to show
    // it.
    mbServerUnavailable = true;
    Add(Report::EKind::ServerUnavailable, -1, nullptr);
}

void PelmarInterfaceIOS::SetUIOpen(bool open)
{
    mbUIOpen = open;
    Add(Report::EKind::UIOpen, -1, nullptr, open);
}

} // namespace CSGame
