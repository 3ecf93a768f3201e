#pragma once
// Joins the SDK's function interface (Zelk.h) to the SDK's core. The host makes the one core of
// the process (it owns the run loop, the HTTP client, the bundle and the sandbox the core runs on)
// and attaches it here; from then on the functions go to it. With no core attached every function
// answers neutrally, as Zelk.h says.

#include <functional>
#include <string>
#include <vector>

#include "fnd/Value.h"
#include "zelk/ZelkObject.h"

namespace fnd {
class Application;
}

namespace zelk {
class CoreSdk;
class SocialControl;
class SocialFunctions;
class PromoStack;
} // namespace zelk

// The core the functions use from now on; null detaches. The registered handler, if any, is
// registered with the attached core as the game's. The host keeps the core alive while attached;
// CleanZelk detaches it after cleaning it.
void ZelkAttachCore(zelk::CoreSdk* core);
zelk::CoreSdk* ZelkAttachedCore();

// The core's social UI control the UI functions (ShowPelmarUI) go to; null detaches. The host keeps
// it alive while attached; CleanZelk detaches it with the core.
void ZelkAttachSocialControl(zelk::SocialControl* control);

// The social functions the game's social calls go to (the signed-in user, friends, avatars,
// invitations, stories, push registration, the life cycle's automatic sign-ins), and the lookup of
// which users play this game (IsAppUser; the social network stack's); null detaches. The host keeps
// them alive while attached; CleanZelk detaches them with the core.
void ZelkAttachSocialFunctions(zelk::SocialFunctions* functions,
                               std::function<int(const std::vector<std::string>&)> isAppUser);

// Builds the social UI over the attached core, social control and promotion stack: the data
// manager's and the account flow's switchboards on the social functions, the data manager, the
// search results' picture cache and the main controller the core drives. The application (may be
// null) gives the status bar. Null functions, or CleanZelk, take the UI down. Call after
// ZelkAttachCore and ZelkAttachSocialControl; the host keeps the functions alive meanwhile.
void ZelkAttachSocialUi(zelk::SocialFunctions* functions, fnd::Application* application);

// The promotion stack of the attached core (the catalogue, the picture cache, the in-app messages
// and the launch links) the functions use from now on; null detaches. The host keeps it alive
// while attached and attaches it after the core; attaching another core, and CleanZelk, detach it.
// Pictures still awaited through GetImageFromCache are dropped when it is detached.
void ZelkAttachPromotion(zelk::PromoStack* promotion);
zelk::PromoStack* ZelkAttachedPromotion();

// An event's data as the game receives it: texts stay texts, numbers and Booleans become their
// decimal text ("1" / "0" for a Boolean), arrays and dictionaries are converted element by
// element (a dictionary's null values are left out), anything else is null.
ZelkObjectRef ZelkObjectFromValue(const fnd::Value& value);
