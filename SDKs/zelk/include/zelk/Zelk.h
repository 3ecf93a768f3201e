#pragma once
// The mobile SDK's function interface, as the application shell and the platform network layer
// call it. The SDK answers asynchronous calls only through the one event handler registered with
// RegisterHandler: a call returns a request id at once and later one event arrives with that id
// and its data.
//
// This build answers neutrally: every call succeeds (1) and does nothing, no user is signed in,
// request ids count up from 1 and no event arrives unless a test injects one.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Event ids delivered to the handler.
enum MTX_EventID {
    MTX_EVENT_IS_APP_USER_DONE = 106,
    MTX_EVENT_IS_APP_USER_FAILED = 107,
    MTX_EVENT_AVATARS_DONE = 108,
    MTX_EVENT_AVATARS_FAILED = 109,
};

// The game's event handler: event id, request id, event data (a dictionary or null).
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

// The signed-in user; empty ids when nobody is signed in.
struct SocialUser {
    std::string quorvexId;
    std::string vymobileUserId;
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
int HandleOpenURL(const char* url);
int GameOrientationChanged(int orientation);
// The product's catalogue page; empty in this build.
std::string GetProductBuyURL(DEVICE_BUILD_TYPE buildType);
SocialUser GetCurrentUser();
// Request ids; answered by events 106/107 and 108/109.
int IsAppUser(const std::vector<std::string>& mobileUserIds);
int GetAvatarsByUserIds(const std::vector<std::string>& accountIds);
int TriggerGlobalPelmarMessage();
int GetMessage(int kind, bool cached);
int DismissPelmarMessage();
bool GetLoggingDisable();
int SetLoggingDisable(bool disable);

// For tests: deliver an event to the registered handler now (false when none is registered),
// read the names of the calls made so far, and forget them and the handler.
bool ZelkInjectEvent(MTX_EventID event, int requestId, void* data);
const std::vector<std::string>& ZelkGetCallLog();
void ZelkReset();
