#pragma once
// The mobile SDK's social calls that the bridge makes, each a plain function as the SDK has it.
// They go to the SDK's function interface (zelk/Zelk.h): the UI (ShowPelmarUI, HidePelmarUI), its
// logo messages, the more-games page, the sign-in state and auth token, the friends list,
// invitations, stories and, while a promotion stack is attached, the image cache; the answers come
// as events through the handler registered with the SDK. The call log keeps every call (never the
// token, a secret).
//
// While no SDK core is attached (the program always attaches one), a recording test double
// answers the sign-in state, the friends list, invitations and images instead: it keeps what a
// test gives it (the token, the friends, the cached images) and answers every asynchronous call
// later, when DeliverPending runs, by its request id: friends and invitations as events through
// the SDK's handler, images through the target the caller named. Its request ids start at 5001.
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "zelk/Zelk.h"

namespace PelmarSdk {

// A decoded image as the cache hands it over: rows top to bottom, 4 bytes per pixel in the order
// red, green, blue, alpha, alpha not premultiplied.
using Image = ZelkImage;

// What the image cache answers: the image, or null when it has none for the address.
using ImageLoaded = ZelkImageLoaded;

bool IsLoggedIn();
// The signed-in user's auth token; null when there is none.
const char* GetQuorvexAuthToken();
// Answered by event 103 (data {"friendsList": array of users}) or 102.
int GetFriendList(bool includeNonAppUsers);
// Answered by event 134 with the invited user (no data: the invitation failed).
int InviteFriend(const char* userId, int friendSource, const char* templateName);
int PostStory(const char* ownerId, const char* channel, const char* templateName);
// -1: the SDK answers nothing later.
int TriggerPelmarMessage(const char* messageType);
// The SDK's answer: 1, or 0 when the UI cannot show.
int ShowPelmarUI(int corner, int uiMode, uint32_t colour, bool fullUI, const char* landingPage, int offsetX,
                 int offsetY);
int HidePelmarUI();
int ShowMoreGames(const char* source);
// The image at the address, handed to selector(target, image) at the next delivery.
int GetImageFromCache(const char* url, void* target, ImageLoaded selector);

// The stand-in's side, for tests and scripted runs.
void SetAuthToken(const char* token);
void SetFriends(std::vector<SocialUser> friends);
// A friend list request answered with event 102 instead.
void SetFriendListFails(bool fails);
void SetInviteSucceeds(bool succeeds);
void SetCachedImage(const std::string& url, Image image);
// Answers every waiting request in the order made; the number answered.
int DeliverPending();
// The calls so far: name, then the arguments that matter ("GetFriendList", "InviteFriend 42 0",
// "ShowPelmarUI 0 3 0xFFFFFFFF 1 vypelmar://friends/addfriends 0 0").
const std::vector<std::string>& GetCallLog();
void Reset();

} // namespace PelmarSdk
