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
    bool load() override;
    void save() override;
    void clear() override;
    void clearSessionCache() override;
    bool isFriendListStale() const override;
    bool isIdInFriendsList(const std::string& id) const override;
    void setLoginTime() override;
    int getNewsFeedsCountNewerThanLoginTime() const override;
    std::optional<std::string> encryptedToken() const override;
    void setCurrentInviter(const std::string&) override;
    void removeCurrentInviter() override;
    void cancelCurrentInviter() override;
    void clearSentInvites() override;
    void updateInvites(const std::vector<std::string>&) override;
    void clearCachedAllFriendsIds() override;
    void setCachedAllFriendsIds(const std::vector<std::string>& ids) override;
    std::shared_ptr<zelk::SocialUser> getFullSocialUser(const std::string&) override;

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
                           const std::string& info = K_INFO, bool realCache = false);
    ~SocialHarness();

    // Puts the wired social stack (on this harness's clock) in place of the hand-made service,
    // which must not have been started; service() is then the stack's.
    void wire();

    zelk::SocialService& service() { return mpStack ? mpStack->service() : *mpService; }
    zelk::Engine& engine() { return mCore.engine(); }
    // Starts the service and signs a user in (Quorvex id 9001, the token given).
    void signIn(const std::string& token = "tok");
    // The request last queued.
    const zelk::RequestRecord& lastRequest();
    std::string body() const;
    std::string header(const std::string& name);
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
