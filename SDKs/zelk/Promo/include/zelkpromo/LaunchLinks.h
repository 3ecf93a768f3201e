#pragma once
// Launch links between the maker's games and the routing of every link the SDK or its UI wants to
// open. Games register "vy<sell id>://" and "vy<product id>://"; a link to another game is tried
// with its sell id, then its product id. A link of this game's own scheme, or a text that is no
// link, reaches the game as event 55; a "vypelmar://" link lands the social UI on its screen;
// anything else leaves only through the LinkPolicy, and on this platform leaving means being
// recorded by fnd::Application (nothing is opened).
//
// Event 55's text comes from outside (server action links, other games): it is handed over as
// untrusted text, cut to K_MAX_LINK_EVENT_BYTES at a UTF-8 boundary. An accepted challenge's link
// is rebuilt from its parsed fields (decimal user ids, the metadata percent-encoded), never pasted
// from the story. Main thread only.

#include <functional>
#include <optional>
#include <string>

#include "fnd/Device.h"
#include "zelkpromo/LinkPolicy.h"

namespace zelk {

class CoreSdk;
class SocialControl;

enum LinkEvent : int {
    K_EVENT_OPEN_LINK = 55,
    K_EVENT_CHALLENGE_HERE = 139,
    K_EVENT_CHALLENGE_NOT_INSTALLED = 140,
    K_EVENT_ACCEPT_HERE = 141,
    K_EVENT_ACCEPT_NOT_INSTALLED = 142,
};

constexpr size_t K_MAX_LINK_EVENT_BYTES = 2048;
constexpr int K_TELEMETRY_LAUNCHED_BY_LINK = 20004;

class LaunchLinks {
public:
    // The social control may be null (no social UI to close or land on).
    LaunchLinks(CoreSdk& sdk, SocialControl* control, fnd::Application& application, LinkPolicy policy);

    // 1 when handled or ignored, else whether the system opened it (0 when refused).
    int openURLFromZelk(const std::optional<std::string>& link);
    // 1 when another game was opened. Negative ids are this game's.
    int initiateAppLaunch(int sellId, int productId, const std::string& sourceUi,
                          const std::optional<std::string>& extraQuery);
    int initiateChallenge(const std::string& initiatorUid, const std::string& targetUid, int sellId,
                          int productId, const std::string& sourceUi);
    // The metadata path "pelmar/acceptChallenge/?targetUid=..&initiatorUid=..&metadata=..": one
    // whose ids are not decimal is refused (0, no event).
    int acceptChallenge(const std::string& metadataPath, int sellId, int productId,
                        const std::string& sourceUi);
    // The address the application was opened with: the social networks see it first, then a launch
    // by another game is recorded. The log gets the address without its query or fragment.
    void handleOpenURL(const std::string& url);

    // "pelmarLaunch=true&pelmarLaunchSourceAppProdId=<id>&pelmarLaunchSourceUI=<label>".
    std::string launchParameters(const std::string& sourceUi);
    // The path rebuilt from its fields, or nothing when it is not a challenge path.
    static std::optional<std::string> rebuildChallengePath(const std::string& metadataPath);
    // Opens the link outside when the policy allows it, else logs and refuses (false).
    bool openOutside(const std::string& link);
    const LinkPolicy& policy() const { return mPolicy; }

    // The social-network side's look at a returning login (the hub's Facebook agent, which
    // PromoStack joins); unset while no hub is given.
    std::function<void(const std::string& url)> socialNetworkOpenUrl;

private:
    int challenge(const std::string& path, int sellId, int productId, const std::string& sourceUi,
                  int hereEvent, int notInstalledEvent);
    void sendLinkEvent(const std::string& text);

    CoreSdk& mSdk;
    SocialControl* mpControl;
    fnd::Application& mApplication;
    LinkPolicy mPolicy;
};

} // namespace zelk
