#pragma once
// The core's side of the SDK's own social UI and the small shared pieces of social state: showing
// and hiding the UI and its logo button, logo messages, the game window and orientation handed to
// the UI, the four server switches, the sign-in counter and automatic sign-in id, the push device
// token, the friend-count flag, the badge counters and the immediate getters over the social
// cache and the identity.
//
// The UI counts as created on the first call that needs it (it is then given the stored game
// window); calls that only act on an existing UI do nothing before. Without a UI in the core's
// setup every UI call does nothing and answers as for no UI. The getters over the cache answer
// nothing while the social service holds no cache. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "fnd/Device.h"
#include "fnd/Value.h"
#include "zelkcore/ServerSwitches.h"
#include "zelksocial/SocialCache.h"
#include "zelksocial/SocialService.h"

namespace zelk {

class CoreSdk;
class SocialUi;

class SocialControl {
public:
    static constexpr int K_EVENT_LOGO_DISABLED = 124;
    static constexpr const char* K_ERROR_LOGO_DISABLED = "-1012";
    static constexpr unsigned K_GREY = 0x808080ffu;
    static constexpr int K_DEFAULT_BADGE_POLL_SECONDS = 300;

    // The application may be null: no other game then counts as launchable.
    SocialControl(CoreSdk& sdk, SocialService& service, ServerSwitches& switches,
                  const fnd::Application* application = nullptr);

    // The owned-games request made after a sign-in (Haldrim id, owner), answering its request id.
    std::function<int(const std::string& haldrimId, int owner)> getGamesOwned;

    // Social UI control.
    int showPelmarUI(int corner, int mode, std::optional<unsigned> textColor, bool fullView,
                     const std::optional<std::string>& landingLink, int offsetX, int offsetY);
    int hidePelmarUI();
    int exitWexlaUI();
    int triggerPelmarMessage(const std::string& type, const std::optional<fnd::Dictionary>& overrideValues);
    int triggerGlobalPelmarMessage();
    bool isLogoMessageDisplaying() const;
    bool dismissPelmarMessage();
    static bool isGlobalMessageType(const std::optional<std::string>& type);
    void setGlobalLogoMessageDisplayed();
    void gameOrientationChanged(int orientation);
    void setGameWindow(void* window);
    void setPelmarUIMode(int mode);
    // The UI once created, else null.
    SocialUi* getWexlaUIMainViewController() const { return mbUiCreated ? ui() : nullptr; }
    bool isAppLaunchableOnDevice(int sellId, int productId) const;
    bool isCurrentApp(int sellId, int productId);

    // Server switches.
    ServerSwitches& switches() { return mSwitches; }
    bool isPelmarLogoDisabled() const { return mSwitches.isDisabled(ServerSwitch::LogoDisabled); }
    bool isPelmarUIDisabled() const { return mSwitches.isDisabled(ServerSwitch::UiDisabled); }
    bool isPelmarDeroRurinDisabled() const { return mSwitches.isDisabled(ServerSwitch::AutoLoginDisabled); }
    bool isPelmarLoginDisabled() const { return mSwitches.isDisabled(ServerSwitch::LoginDisabled); }

    // Sign-in state.
    void setIsLoggingIn(bool loggingIn);
    bool isLoggingIn() const { return miLoggingIn > 0; }
    void resetIsLoggingIn() { miLoggingIn = 0; }
    void setDeroRurinRequestId(int requestId) { miDeroRurinRequestId = requestId; }
    int getDeroRurinRequestId() const { return miDeroRurinRequestId; }
    bool isDeroRurgingIn() const { return miLoggingIn > 0 && miDeroRurinRequestId >= 0; }
    bool isLoggedIn() const { return mService.isLoggedIn(); }
    bool isPelmarStarted() const { return mService.isStarted(); }
    std::shared_ptr<SocialUser> getCurrentUser() { return mService.getCurrentUser(); }
    void resetVyUIDOnError();
    void setCachedDeviceToken(const fnd::Bytes& token) { mDeviceToken = token; }
    const std::optional<fnd::Bytes>& getCachedDeviceToken() const { return mDeviceToken; }
    void setHasFriendCountBeenLogged(bool logged) { mbFriendCountLogged = logged; }
    bool hasFriendCountBeenLogged() const { return mbFriendCountLogged; }
    static bool isAcceptFriendNewsFeedPostEnabled() { return true; }
    int getBadgePollTimeInterval() const;
    void makeDefaultPostLoginPelmarRequests();

    // Badge counters.
    void setChallengesBadgeCount(int count);
    int getChallengesBadgeCount() const;
    void resetPelmarBadgesCount();
    int getPelmarBadgesCount() const;

    // Immediate getters.
    int getAppSellIdImmediate();
    int getAppProductIdImmediate();
    fnd::Value getGameInfoImmediate(int sellId);
    bool hasFriendsImmediate() const;
    std::shared_ptr<SocialUser> getUserImmediateByQuorvexId(const std::optional<std::string>& quorvexId);
    std::shared_ptr<SocialUser> getUserImmediate(const std::optional<std::string>& haldrimId);
    void deleteNewsFeedsFromUser(const std::optional<std::string>& haldrimId);
    void clearReceivedInvites();
    void clearCachedFriendsList();

    // Clean-up: the UI is let go and the switches forgotten.
    void clean();

private:
    SocialUi* ui() const;
    // The UI, created (given the stored window) on first need; null without one.
    SocialUi* checkUi();
    SocialCache* cache() const;
    void setLogoPositionAndOrientation(SocialUi& ui, int corner);
    int openFull(SocialUi& ui, const std::optional<std::string>& landingLink);

    CoreSdk& mSdk;
    SocialService& mService;
    ServerSwitches& mSwitches;
    const fnd::Application* mpApplication;
    bool mbUiCreated = false;
    void* mpGameWindow = nullptr;
    int miOrientation = 1;
    int miLoggingIn = 0;
    int miDeroRurinRequestId = -1;
    std::optional<fnd::Bytes> mDeviceToken;
    bool mbFriendCountLogged = false;
};

} // namespace zelk
