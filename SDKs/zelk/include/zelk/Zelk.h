#pragma once
// The mobile SDK's function interface, as the application shell and the platform network layer
// call it. The SDK answers asynchronous calls only through the one event handler registered with
// RegisterHandler: a call returns a request id at once and later one event arrives with that id
// and its data.
//
// The calls go to the SDK's core that the host attaches (zelk/ZelkCore.h): start-up, the game's
// name and language, the life cycle, the product link and the telemetry switch; the signed-in
// user, friends, avatars, invitations, stories and push registration go to the social functions
// attached with it; the more-games catalogue, the picture cache, the in-app messages and the
// addresses the application is opened with go to the promotion stack attached with it. Until a
// core is attached every call answers neutrally: it succeeds (1) and does nothing, no user is
// signed in, request ids count up from 1, no picture arrives and no event arrives unless a test
// injects one. Every call is logged for tests either way (secrets never).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "zelk/ZelkObject.h"

// Event ids delivered to the handler: the fixed numbers of the interface between the SDK and its
// callers. Where two ids form a pair, the data of the failure is an error dictionary. Ids not
// named here are delivered too, as their numbers.
enum MTX_EventID : int {
    // A story was posted; it was not.
    MTX_EVENT_STORY_POSTED = 45,
    MTX_EVENT_STORY_FAILED = 46,
    // The more-games catalogue was closed; 34: the SDK gave the screen back to the game.
    MTX_EVENT_MORE_GAMES_CLOSED = 33,
    MTX_EVENT_SCREEN_RETURNED = 34,
    // The director refused the device: the server is unavailable to it.
    MTX_EVENT_DEVICE_REFUSED = 56,
    // After the director's reply: no upgrade, an upgrade recommended, an upgrade required.
    MTX_EVENT_NO_APP_UPGRADE = 58,
    MTX_EVENT_APP_UPGRADE_RECOMMENDED = 59,
    MTX_EVENT_APP_UPGRADE_REQUIRED = 60,
    // A request was not sent; the data is an error code text, not a dictionary.
    MTX_EVENT_REQUEST_NOT_SENT = 65,
    // An invitation was sent; it was not.
    MTX_EVENT_INVITE_SENT = 100,
    MTX_EVENT_INVITE_FAILED = 101,
    // The signed-in user's friends: data {"friendsList": array of users}.
    MTX_EVENT_FRIEND_LIST_FAILED = 102,
    MTX_EVENT_FRIEND_LIST_DONE = 103,
    // Data {"userInfo": array of users}.
    MTX_EVENT_IS_APP_USER_DONE = 106,
    MTX_EVENT_IS_APP_USER_FAILED = 107,
    MTX_EVENT_AVATARS_DONE = 108,
    MTX_EVENT_AVATARS_FAILED = 109,
    // Automatic sign-in: started, then one outcome.
    MTX_EVENT_AUTO_LOGIN_STARTED = 117,
    MTX_EVENT_AUTO_LOGIN_SUCCEEDED = 118,
    MTX_EVENT_AUTO_LOGIN_IDENTITY_CHANGED = 119,
    MTX_EVENT_AUTO_LOGIN_FAILED = 120,
    MTX_EVENT_AUTO_LOGIN_CANCELLED = 121,
    // The SDK's social UI was shown; closed and play resumes.
    MTX_EVENT_PELMAR_UI_SHOWN = 122,
    MTX_EVENT_PELMAR_UI_CLOSED = 123,
    MTX_EVENT_SIGNED_IN = 129,
    // Logo messages; the data of 132 and 133 is the message key text.
    MTX_EVENT_LOGO_MESSAGE_SHOWN = 131,
    MTX_EVENT_LOGO_MESSAGE_NOT_SHOWN = 132,
    MTX_EVENT_LOGO_MESSAGE_CLOSED = 133,
    // Request id -1; the data is the user concerned.
    MTX_EVENT_FRIEND_INVITED = 134,
    MTX_EVENT_FRIEND_ADDED = 135,
    MTX_EVENT_FRIEND_REMOVED = 136,
    // A message alert is on screen and the SDK asks the game to close the logo message.
    MTX_EVENT_MESSAGE_ALERT_SHOWN = 137,
};

// The game's event handler: event id, request id, event data (a ZelkObject, see ZelkObject.h, or
// null). The data is valid for the call; a receiver keeps it with ZelkObject::FromData.
using MTX_EventHandler = void (*)(MTX_EventID, int, void*);

enum PELMAR_UI_MODE {
    PELMAR_UI_MODE_PORTRAIT = 1,
    PELMAR_UI_MODE_LANDSCAPE = 2,
    // The SDK's layout follows the device orientation.
    PELMAR_UI_MODE_AUTO = 3,
};

enum DEVICE_BUILD_TYPE {
    DEVICE_BUILD_TYPE_PHONE = 1,
    DEVICE_BUILD_TYPE_TABLET = 2,
    DEVICE_BUILD_TYPE_UNIVERSAL = 3,
};

using ZelkDictionary = std::map<std::string, std::string>;

int RegisterHandler(MTX_EventHandler handler);
int StartPelmar(bool socialLoginRequested);
int StopPelmar();
int SetGameWindow(void* window);
int SetGameName(const ZelkDictionary& namesByLanguage);
int SetPelmarUIMode(PELMAR_UI_MODE mode);
int SetLanguage(const char* languageCode);
int PauseZelk();
int ResumeZelk();
int SendZelkIntoBackground();
int BringZelkIntoForeground();
int CleanZelk();
int RegisterDeviceToken(const std::vector<std::uint8_t>& token);
int ZelkNotifyRemoteNotification(const ZelkDictionary& payload);
// An address the application was opened with: a returning social-network login is finished, a
// launch by another of the maker's games is recorded.
int HandleOpenURL(const char* url);
int GameOrientationChanged(int orientation);
// Opens the SDK's social UI over the game (showFull, or a landing page such as
// "vypelmar://friends/addfriends") or shows only its logo button at the position (0 top left,
// 1 top right, 2 bottom right, 3 bottom left, 4 custom at the offsets). mode: 0 phone portrait,
// 1 phone landscape, 2 tablet, 3 following the device. A null colour (0xRRGGBBAA) gives grey; a
// null page none. 1, or 0 when the logo is refused (event 124) or no UI is attached.
int ShowPelmarUI(int position, int mode, const unsigned* textColor, bool showFull, const char* landingPage,
                 int offsetX, int offsetY);
// Closes the social UI if it is open and hides its logo button; 1.
int HidePelmarUI();
// Shows the logo message of the type (the SDK's message texts, with the values put in for their
// "%key%" marks) over the game; -1 (it answers nothing later).
int TriggerPelmarMessage(const char* messageType);
// The product's catalogue page; empty in this build unless a test sets one.
std::string GetProductBuyURL(DEVICE_BUILD_TYPE buildType);
// The signed-in user (a ZelkObject holding a SocialUser); null when nobody is signed in.
ZelkObjectRef GetCurrentUser();
// Request ids; answered by events 106/107 and 108/109. With a core attached but no social
// functions, the failure event (code -21003) follows on a later turn of the run loop.
int IsAppUser(const std::vector<std::string>& mobileUserIds);
int GetAvatarsByUserIds(const std::vector<std::string>& accountIds);
// Someone is signed in to the social service (GetCurrentUser is not null).
bool IsLoggedIn();
// The signed-in user's auth token; empty when nobody is signed in. A secret: never logged.
std::string GetQuorvexAuthToken();
// Request ids, answered like IsAppUser: the friends list by 103/102, an invitation (source 1
// mobile, 2 contact, 3 social network; a null template sends no push) by 100/101, a story by
// 45/46.
int GetFriendList(bool forceRefresh);
int InviteFriend(const char* quorvexId, int friendSource, const char* templateLabel);
int PostStory(const char* ownerId, const char* category, const char* templateLabel);
int TriggerGlobalPelmarMessage();
// kind: the message type; show: messages already downloaded are shown (their request id then
// gets no event).
int GetMessage(int kind, bool show);
// 1 when a logo message was showing and is closed now, else 0.
int DismissPelmarMessage();
bool GetLoggingDisable();
int SetLoggingDisable(bool disable);

// The more-games catalogue over the game; the context names where it was opened from. Answers the
// request id that event 33 carries when the catalogue closes.
int ShowMoreGames(const char* context);

// A decoded picture as the picture cache hands it over: rows top to bottom, 4 bytes per pixel in
// the order red, green, blue, alpha (always opaque).
struct ZelkImage {
    int miWidth = 0;
    int miHeight = 0;
    std::vector<uint8_t> maPixels;
};
// The answer of GetImageFromCache: the picture, or null when the address gave none. The picture
// is valid for the call.
using ZelkImageLoaded = void (*)(void* target, const ZelkImage* image);
// The picture at the address, from memory, from the cache's file or loaded: handed to
// selector(target, image) on a later turn of the main run loop, never inside this call. A target
// may wait for several addresses; it gets one answer per call.
int GetImageFromCache(const char* url, void* target, ZelkImageLoaded selector);
// The target gets no answer for any of its waits from now on.
int CancelGetImageFromCache(void* target);

// For tests: deliver an event to the registered handler now (false when none is registered);
// read the calls made so far (the name, then the arguments that matter: "SetLanguage en",
// "IsAppUser [11, 12]", "GetMessage 4 true"); set the signed-in user (null: nobody) and the
// catalogue page; forget everything.
bool ZelkInjectEvent(MTX_EventID event, int requestId, void* data);
const std::vector<std::string>& ZelkGetCallLog();
void ZelkSetCurrentUser(ZelkObjectRef user);
// The signed-in user, read without logging a call: for the platform layer, which polls it every
// frame (a logged call per frame would grow the log without end).
ZelkObjectRef ZelkPeekCurrentUser();
// The signed-in user's Quorvex id (0: nobody), read the same way and without making the user.
long long ZelkPeekCurrentQuorvexId();
void ZelkSetProductBuyURL(const std::string& url);
void ZelkReset();
