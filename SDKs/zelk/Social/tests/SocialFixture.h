#pragma once
// A started core with the social service on the scripted HTTP client and a virtual clock: the
// director's identities are set by hand (hardware id 77, product id 45, sell id 123), the user
// server is https://user.zelk.example, and the core's start-up request is taken out of the queue,
// so the queue holds only what a test asks for. The game's events are recorded.

#include <memory>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "zelkengine/CoreController.h"
#include "zelksocial/SocialCache.h"
#include "zelksocial/SocialService.h"
#include "zelksocial/SocialStack.h"

namespace zelkTest {

struct GameEvent {
    int event;
    int requestId;
    fnd::Value data;
};

// A social cache that counts its loads and holds a friend list.
class CountingCache : public zelk::SocialCacheLink {
public:
    bool load() override { return ++miLoads, false; }
    void save() override { ++miSaves; }
    void clear() override { }
    void clearSessionCache() override { }
    bool isFriendListStale() const override { return mbStale; }
    bool isIdInFriendsList(const std::string& id) const override
    {
        return std::find(mFriends.begin(), mFriends.end(), id) != mFriends.end();
    }
    void setLoginTime() override { ++miLoginTimes; }
    int getNewsFeedsCountNewerThanLoginTime() const override { return 3; }
    std::optional<std::string> encryptedToken() const override { return mEncryptedToken; }
    void setCurrentInviter(const std::string&) override { }
    void removeCurrentInviter() override { }
    void cancelCurrentInviter() override { }
    void clearSentInvites() override { }
    void updateInvites(const std::vector<std::string>&) override { }
    void clearCachedAllFriendsIds() override { mFriends.clear(); }
    void setCachedAllFriendsIds(const std::vector<std::string>& ids) override { mFriends = ids; }
    std::shared_ptr<zelk::SocialUser> getFullSocialUser(const std::string&) override { return nullptr; }

    int miLoads = 0;
    int miSaves = 0;
    int miLoginTimes = 0;
    bool mbStale = false;
    std::vector<std::string> mFriends;
    std::optional<std::string> mEncryptedToken;
};

class SocialHarness {
public:
    static constexpr const char* K_INFO = "CFBundleVersion=1.2.3\nCFBundleIdentifier=com.zelk.game\n"
                                          "DisableDeviceUDID=YES\nCFBundleURLSchemes=vy45,vy123\n";

    explicit SocialHarness(zelk::SocialServerAddresses addresses = zelk::SocialServerAddresses(),
                           const CoreHarness::HttpFactory& makeHttp = nullptr,
                           const std::string& info = K_INFO, bool realCache = false)
        : mCore(info, "", makeHttp), mAddresses(addresses)
    {
        zelk::SocialLinks links;
        links.makeCache = [this, realCache]() -> std::unique_ptr<zelk::SocialCacheLink> {
            if (realCache) {
                // The social cache itself, on this harness's clock and switches.
                zelk::SocialCacheSetup setup;
                setup.preferences = &mCore.sdk().preferences();
                setup.switches = &mSwitches;
                setup.now = [this] { return fnd::Date{mNow}; };
                setup.ownHaldrimId = [this] { return mCore.sdk().userInfo().m_VYUID; };
                setup.language = [] { return std::string("en"); };
                auto cache = std::make_unique<zelk::SocialCache>(setup);
                mpRealCache = cache.get();
                return cache;
            }
            auto cache = std::make_unique<CountingCache>();
            mpCache = cache.get();
            return cache;
        };
        mpService =
            std::make_unique<zelk::SocialService>(mCore.sdk(), std::move(links), std::move(addresses));
        mCore.sdk().checkController();
        mCore.sdk().setHardwareId(77);
        mCore.sdk().setAppSellId(123);
        mCore.sdk().userInfo().m_iAppProdId = 45;
        mCore.sdk().setUid(std::string("500"));
        mCore.engine().servers().current["user"] = "https://user.zelk.example";
        zelk::CoreController& controller = mCore.engine().controller();
        controller.requestsQ().clear();
        controller.networkRequests().clear();
        controller.setRequestInPending(false);
        mCore.engine().switchboard().registerHandler(
            [this](int event, int requestId, const fnd::Value& data) {
                mEvents.push_back({event, requestId, data});
            },
            zelk::K_OWNER_GAME);
    }
    ~SocialHarness()
    {
        mpStack.reset();
        mpService.reset();
    }

    // Puts the wired social stack (on this harness's clock) in place of the hand-made service,
    // which must not have been started; service() is then the stack's.
    void wire()
    {
        mpService.reset();
        zelk::SocialStackSetup setup;
        setup.addresses = mAddresses;
        setup.now = [this] { return fnd::Date{mNow}; };
        mpStack = std::make_unique<zelk::SocialStack>(mCore.sdk(), std::move(setup));
    }

    zelk::SocialService& service() { return mpStack ? mpStack->service() : *mpService; }
    zelk::Engine& engine() { return mCore.engine(); }
    // Starts the service and signs a user in (Quorvex id 9001, the token given).
    void signIn(const std::string& token = "tok")
    {
        service().start();
        service().setUserIds(9001, std::string("500"));
        service().setAuthToken(token);
        service().setLoggedIn(true);
    }
    // The request last queued.
    const zelk::RequestRecord& lastRequest() { return mCore.engine().controller().requestsQ().back(); }
    std::string body() const
    {
        const auto& data = mCore.mpSdk->engine().controller().requestsQ().back().postData;
        return std::string(data.begin(), data.end());
    }
    std::string header(const std::string& name)
    {
        for (const auto& [key, value] : lastRequest().requestHeaders)
            if (key == name)
                return value;
        return "<none>";
    }
    bool hasHeader(const std::string& name) { return header(name) != "<none>"; }

    CoreHarness mCore;
    CountingCache* mpCache = nullptr;
    // With a real cache: the cache, its clock (seconds since 1970) and the live switches.
    zelk::SocialCache* mpRealCache = nullptr;
    double mNow = 1.8e9;
    zelk::ServerSwitches mSwitches;
    zelk::SocialServerAddresses mAddresses;
    std::unique_ptr<zelk::SocialService> mpService;
    // Once wired: the stack that owns the service, its cache and the live switches.
    std::unique_ptr<zelk::SocialStack> mpStack;
    std::vector<GameEvent> mEvents;
};

} // namespace zelkTest
