#pragma once
// The SDK's core brought up on first use and carried through the application's life: the settings
// of the application's information dictionary, the base address of every server role, the
// persistent identity, the request engine, and the lifecycle (pause, resume, background,
// foreground, clean-up). The SDK has no explicit initialisation: every entry point first calls
// checkController(), which creates everything on the first call.
//
// Server addresses: the default director address of each environment is a setting (the live,
// stage, integration and development endpoints are given by the host; see K_DEFAULT_*), every
// default is https, and an address the director sends later is accepted only when
// isAllowedServerAddress() says so: https on a host of the allow-list ("ZelkServerHosts" in the
// information dictionary, comma-separated, plus the hosts of the default director addresses), or
// http on a loopback host of the allow-list (the tests' servers).
//
// A process uses one; tests make their own over a temporary sandbox, a virtual clock and a fake
// or loopback HTTP client. No call may follow clean(). Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fnd/Bundle.h"
#include "fnd/Device.h"
#include "fnd/FileManager.h"
#include "fnd/HttpClient.h"
#include "fnd/RunLoop.h"
#include "fnd/Value.h"
#include "zelkcore/ReplyHandler.h"
#include "zelkcore/RequestBuilder.h"
#include "zelkcore/SocialUi.h"
#include "zelkcore/Telemetry.h"
#include "zelkcore/UserInfo.h"
#include "zelkengine/Engine.h"

namespace zelk {

// The address no role has until the director reply gives one.
constexpr const char* K_NOT_SPECIFIED_ADDRESS = "http://<not-specified>";
constexpr const char* K_SDK_VERSION = "4.3.1";
constexpr int K_DEFAULT_CACHE_TIME = 3600;
constexpr double K_DIRECTOR_REFRESH_SECONDS = 300.0;
// The state that asks for an anonymous user id.
constexpr int K_STATE_GET_ANON_UID = 4;

// What the core is given by its host.
struct CoreSdkSetup {
    fnd::RunLoop* loop = nullptr;
    fnd::HttpClient* http = nullptr;
    const fnd::Bundle* bundle = nullptr;
    const fnd::FileManager* files = nullptr;
    fnd::DeviceInfo device;
    // The subscriber's cellular provider; none on this machine.
    std::optional<fnd::CarrierInfo> carrier;
    // The director's base address per environment ("live", "stage", "int", "dev"; "test" uses
    // "dev"); an environment not given uses "live". The asset CDN's base per environment likewise.
    std::map<std::string, std::string> directorAddresses;
    std::map<std::string, std::string> assetAddresses;
    // The base of the maker's mobile-games site (the product page link).
    std::string gamesSiteAddress;
    // May be null.
    SocialUi* socialUi = nullptr;
};

// Whether the text is a version the core starts with: three groups of decimal digits separated by
// "." (the information dictionary's "CFBundleVersion"; the core stops the process at start-up on
// any other, so a host checks its bundle first).
bool isBundleVersion(const std::string& version);

// The defaults a host without its own settings gets: placeholders on reserved names that reach
// no server, all https.
std::map<std::string, std::string> defaultDirectorAddresses();
std::map<std::string, std::string> defaultAssetAddresses();

class CoreSdk {
public:
    explicit CoreSdk(CoreSdkSetup setup);
    ~CoreSdk();
    CoreSdk(const CoreSdk&) = delete;
    CoreSdk& operator=(const CoreSdk&) = delete;

    // Creates and starts everything on the first call; later calls restart a stopped timer.
    void checkController();
    bool started() const { return mbStarted; }
    bool cleaned() const { return mbCleaned; }

    // The engine exists from construction; its controller runs once started.
    Engine& engine() { return *mpEngine; }
    // Valid once started.
    CoreUserInfo& userInfo() { return *mpUserInfo; }
    const Preferences& preferences() const { return mPreferences; }
    // Installed as the engine's request builder when the core is made.
    RequestBuilder& requests() { return mRequests; }
    // Installed as the engine's reply handling when the core is made.
    ReplyHandler& replies() { return mReplies; }
    Telemetry& telemetry() { return mTelemetry; }
    DebugLog& log() { return mpEngine->debugLog(); }

    const CoreSdkSetup& setup() const { return mSetup; }
    // The social UI, when the host makes it after the core (it is built on the core); null: none.
    void setSocialUi(SocialUi* ui) { mSetup.socialUi = ui; }
    const std::string& serverEnvironment() const { return mServerEnvironment; }
    bool customServerEnvironment() const { return mbCustomServerEnvironment; }
    int cacheTime() const { return miCacheTime; }
    // The default base address of a role in an environment.
    std::string defaultServerAddress(const std::string& environment, const std::string& role) const;
    // The current address of a role (empty before start).
    std::string serverAddress(const std::string& role) const;
    bool isAllowedServerAddress(const std::string& address) const;

    // The identity the engine builds requests from, kept in step with the user information.
    void setHardwareId(int hwid);
    void setAppSellId(int sellId);
    void setUid(const std::optional<std::string>& uid);
    // Copies the engine's live identity (the transport may have changed the hardware id) into the
    // user information.
    void syncUserInfo();
    // The installation's device id (getDeviceId), written into text the core keeps: valid until
    // the next call.
    const std::string& deviceId();

    // The director reply was received now; whether none has been, or the last is 300 s old.
    void noteDirectorReply();
    bool timeSinceLastGetDirectionExceeded() const;

    // A fresh id; state 4 asks for an anonymous user id (events 159 / 160).
    int getAnonVyMobileUId(bool updatePriority);

    // Lifecycle.
    void pause();
    void resume();
    void sendIntoBackground();
    void bringIntoForeground();
    // Saves the state and releases everything; answers 1. Nothing may be called after it.
    int clean();

    void setLanguage(const std::optional<std::string>& code);
    std::string getLanguage();
    void setGameName(fnd::Dictionary names) { mGameNames = std::move(names); }
    std::optional<std::string> getGameName() const;
    // The product's page on the games site, with the channel of the build type (1 or 2).
    std::string getProductBuyURL(int buildType) const;

private:
    void firstStart();
    void queueDirectorRequest();

    CoreSdkSetup mSetup;
    std::unique_ptr<Engine> mpEngine;
    Preferences mPreferences;
    RequestBuilder mRequests{*this};
    ReplyHandler mReplies{*this};
    Telemetry mTelemetry{*this};
    bool mbStarted = false;
    std::shared_ptr<CoreUserInfo> mpUserInfo;
    std::string mDeviceId;
    std::string mServerEnvironment;
    bool mbCustomServerEnvironment = false;
    int miCacheTime = K_DEFAULT_CACHE_TIME;
    std::vector<std::string> mAllowedHosts;
    std::optional<int64_t> miLastDirectorReply;
    fnd::Dictionary mGameNames;
    bool mbCleaned = false;
};

} // namespace zelk
