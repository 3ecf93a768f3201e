/*
 * Forwards the bridge's calls to the SDK's global functions of the same names, logging them first
 * except for the sign-in and token reads. Friend lists and invitations made without a core, and
 * images asked for without a promotion stack, are queued instead, and DeliverPending answers them
 * from the values the setters stored. One State holds the log, the queue, those values and the
 * next request id, so tests share it and need Reset between them.
 */
#include "CSPelmar/PelmarSdk.h"

#include <cstdio>
#include <map>

#include "fnd/CallLog.h"
#include "zelk/ZelkCore.h"
#include "zelk/ZelkObject.h"

namespace PelmarSdk {

namespace {

// mUrl carries the image address or, for an invitation, the user id. The target is a bare pointer
// and must live until the delivery.
struct Pending {
    enum class EKind { Friends, Invite, Image };
    EKind meKind;
    int miRequestId;
    std::string mUrl;
    void* mpTarget = nullptr;
    ImageLoaded mpSelector = nullptr;
};

struct State {
    std::string mToken;
    // Tells an empty token from none: without a core, a signed-in user reads SetAuthToken("") back
    // as empty text and SetAuthToken(nullptr) as null.
    bool mbHasToken = false;
    std::vector<SocialUser> mFriends;
    bool mbFriendListFails = false;
    bool mbInviteSucceeds = true;
    std::map<std::string, Image> mImages;
    std::vector<Pending> mPending;
    // Capped: the calls of a whole session take a fixed amount of memory.
    fnd::CallLog mCalls;
    // A recorded call uses up a number even when it does not return it: after Reset, HidePelmarUI
    // takes 5001 and a queued GetFriendList gets 5002.
    int miNextRequestId = 5001;
};

State& GetState()
{
    static State state;
    return state;
}

const char* Text(const char* text)
{
    return text != nullptr ? text : "(null)";
}

// Logs the call's name and its arguments, each after a blank, written into the log's kept text;
// hands out the next request id.
template <typename... Arguments>
int Record(const char* name, const Arguments&... arguments)
{
    State& state = GetState();
    // The entry is written in place: InviteFriend("42", 0, nullptr) leaves "InviteFriend 42 0
    // (null)".
    std::string& entry = state.mCalls.add();
    entry += name;
    ((entry += ' ', entry += arguments), ...);
    return state.miNextRequestId++;
}

// A number as the log writes it, formatted in place.
struct Decimal {
    // The text sits in the object, so a Decimal made in an argument list lasts until Record
    // returns. 24 characters hold any 64-bit number.
    explicit Decimal(long long value) { std::snprintf(maText, sizeof(maText), "%lld", value); }
    operator const char*() const { return maText; }
    char maText[24];
};

} // namespace

bool IsLoggedIn()
{
    // The :: picks the SDK's function; without it this would call itself without end.
    return ::IsLoggedIn();
}

const char* GetQuorvexAuthToken()
{
    State& state = GetState();
    if (!IsLoggedIn())
        return nullptr;
    if (ZelkAttachedCore() != nullptr) {
        // Kept in the state so that the pointer returned outlives this call. It replaces a token
        // given to SetAuthToken.
        state.mToken = ::GetQuorvexAuthToken();
        return state.mToken.empty() ? nullptr : state.mToken.c_str();
    }
    return state.mbHasToken ? state.mToken.c_str() : nullptr;
}

int GetFriendList(bool includeNonAppUsers)
{
    // With a core attached the caller gets the SDK's id instead of this one, which then just keeps
    // the count going.
    const int id = Record("GetFriendList", includeNonAppUsers ? "true" : "false");
    if (ZelkAttachedCore() != nullptr)
        return ::GetFriendList(includeNonAppUsers);
    GetState().mPending.push_back({Pending::EKind::Friends, id, {}, nullptr, nullptr});
    return id;
}

int InviteFriend(const char* userId, int friendSource, const char* templateName)
{
    const int id = Record("InviteFriend", Text(userId), Decimal(friendSource), Text(templateName));
    if (ZelkAttachedCore() != nullptr)
        return ::InviteFriend(userId, friendSource, templateName);
    GetState().mPending.push_back({Pending::EKind::Invite, id, Text(userId), nullptr, nullptr});
    return id;
}

int PostStory(const char* ownerId, const char* channel, const char* templateName)
{
    const int id = Record("PostStory", Text(ownerId), Text(channel), Text(templateName));
    if (ZelkAttachedCore() != nullptr)
        return ::PostStory(ownerId, channel, templateName);
    return id;
}

int TriggerPelmarMessage(const char* messageType)
{
    Record("TriggerPelmarMessage", Text(messageType));
    return ::TriggerPelmarMessage(messageType);
}

int ShowPelmarUI(int corner, int uiMode, uint32_t colour, bool fullUI, const char* landingPage, int offsetX,
                 int offsetY)
{
    char text[64];
    std::snprintf(text, sizeof(text), "0x%08X", colour);
    Record("ShowPelmarUI", Decimal(corner), Decimal(uiMode), text, fullUI ? "1" : "0", Text(landingPage),
           Decimal(offsetX), Decimal(offsetY));
    const unsigned textColour = colour;
    return ::ShowPelmarUI(corner, uiMode, &textColour, fullUI, landingPage, offsetX, offsetY);
}

int HidePelmarUI()
{
    Record("HidePelmarUI");
    return ::HidePelmarUI();
}

int ShowMoreGames(const char* source)
{
    Record("ShowMoreGames", Text(source));
    return ::ShowMoreGames(source);
}

int GetImageFromCache(const char* url, void* target, ImageLoaded selector)
{
    const int id = Record("GetImageFromCache", Text(url));
    // The image reaches the caller through selector, so the log's own id is returned on both
    // paths.
    if (ZelkAttachedPromotion() != nullptr) {
        ::GetImageFromCache(url, target, selector);
        return id;
    }
    GetState().mPending.push_back({Pending::EKind::Image, id, Text(url), target, selector});
    return id;
}

void SetAuthToken(const char* token)
{
    State& state = GetState();
    state.mbHasToken = token != nullptr;
    state.mToken = token != nullptr ? token : "";
}

void SetFriends(std::vector<SocialUser> friends)
{
    // Read at delivery, not at the request: a list set after GetFriendList but before
    // DeliverPending is the one that arrives.
    GetState().mFriends = std::move(friends);
}

void SetFriendListFails(bool fails)
{
    GetState().mbFriendListFails = fails;
}

void SetInviteSucceeds(bool succeeds)
{
    GetState().mbInviteSucceeds = succeeds;
}

void SetCachedImage(const std::string& url, Image image)
{
    GetState().mImages[url] = std::move(image);
}

int DeliverPending()
{
    State& state = GetState();
    // Answers may start new requests: they wait for the next delivery.
    std::vector<Pending> pending;
    // The swap leaves the member empty, so a request made by a handler does not grow the vector
    // being walked.
    pending.swap(state.mPending);
    for (const Pending& request : pending) {
        switch (request.meKind) {
        case Pending::EKind::Friends: {
            if (state.mbFriendListFails) {
                ZelkInjectEvent(MTX_EVENT_FRIEND_LIST_FAILED, request.miRequestId, nullptr);
                break;
            }
            ZelkObject::Array users;
            for (const SocialUser& user : state.mFriends)
                users.push_back(ZelkObject::MakeUser(user));
            const ZelkObjectRef data =
                ZelkObject::MakeDictionary({{"friendsList", ZelkObject::MakeArray(std::move(users))}});
            // data keeps the dictionary alive during the event; a handler that needs it later must
            // hold its own reference.
            ZelkInjectEvent(MTX_EVENT_FRIEND_LIST_DONE, request.miRequestId, data->AsData());
            break;
        }
        case Pending::EKind::Invite: {
            SocialUser invited;
            invited.quorvexId = request.mUrl;
            const ZelkObjectRef data = state.mbInviteSucceeds ? ZelkObject::MakeUser(invited) : nullptr;
            ZelkInjectEvent(MTX_EVENT_FRIEND_INVITED, request.miRequestId,
                            data != nullptr ? data->AsData() : nullptr);
            break;
        }
        case Pending::EKind::Image: {
            const auto found = state.mImages.find(request.mUrl);
            // An unknown address is still answered, with null. The pointer leads into mImages, so
            // a later SetCachedImage or Reset can change what it shows.
            if (request.mpSelector != nullptr)
                request.mpSelector(request.mpTarget, found != state.mImages.end() ? &found->second : nullptr);
            break;
        }
        }
    }
    return static_cast<int>(pending.size());
}

const std::vector<std::string>& GetCallLog()
{
    return GetState().mCalls.entries();
}

void Reset()
{
    // Drops waiting requests unanswered and starts the ids at 5001 again. An attached core is not
    // touched; ZelkReset is a separate call.
    GetState() = State();
}

} // namespace PelmarSdk
