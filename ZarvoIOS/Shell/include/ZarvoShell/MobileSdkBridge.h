#pragma once
// The shell's side of the mobile SDK: MTX_EventHandler, the one handler the view registers with
// the SDK, and the values it keeps between events. It turns the SDK's events into calls on the
// platform game object (social UI open or closed, server unavailable, profile, avatars, friends,
// invitations), shows the update alerts through the view controller, gives the screen back to
// the game's window, and joins a friends list with the friends' is-application-user flags and
// avatars before handing the list to the game object. The auto-login report waits here for the
// view controller's next frame, which hands it over before its first update.
//
// Main thread only: the SDK calls the handler from its run-loop timer and network callbacks.

#include "zelk/Zelk.h"

namespace ZarvoShell {

class ZarvoIOSViewController;

// The alert tag of the update-recommended alert; its dismissal goes to the view controller.
constexpr int KI_ALERT_TAG_UPDATE_RECOMMENDED = 59;

// The social UI is on screen (rotation is refused meanwhile).
extern bool mbShowingPelmarUI;
// An auto-login report waiting for the next frame, and its value (true: started, false: ended).
extern bool mbSetDeroRurinInProgress;
extern bool mbDeroRurinInProgress;
// The friends-list request whose join is under way, and the join's two requests; -1 = none.
extern int miFriendRequestId;
extern int miFetchFriendIsAppUserRequestId;
extern int miFetchFriendAvatarsRequestId;
// Which replies of the join under way have arrived.
extern bool mbFetchedIsAppUserData;
extern bool mbFetchedAvatarData;
// The avatar request for the signed-in player; -1 = none.
extern int miFetchLocalAvatarsRequestId;

void MTX_EventHandler(MTX_EventID event, int requestId, void* data);

// The view controller that shows the update alerts; set when its view loads, cleared when it
// goes. Without one the update events change nothing.
void SetMobileSdkViewController(ZarvoIOSViewController* controller);
// Every value back to its initial state, dropping a join under way (tests).
void ResetMobileSdkBridge();

} // namespace ZarvoShell
