#include "SocialFixture.h"

#include <algorithm>

namespace zelkTest {

bool CountingCache::load()
{
    return ++miLoads, false;
}

void CountingCache::save()
{
    ++miSaves;
}

void CountingCache::clear() { }

void CountingCache::clearSessionCache() { }

bool CountingCache::isFriendListStale() const
{
    return mbStale;
}

bool CountingCache::isIdInFriendsList(const std::string& id) const
{
    return std::find(mFriends.begin(), mFriends.end(), id) != mFriends.end();
}

void CountingCache::setLoginTime()
{
    ++miLoginTimes;
}

int CountingCache::getNewsFeedsCountNewerThanLoginTime() const
{
    return 3;
}

std::optional<std::string> CountingCache::encryptedToken() const
{
    return mEncryptedToken;
}

void CountingCache::setCurrentInviter(const std::string&) { }

void CountingCache::removeCurrentInviter() { }

void CountingCache::cancelCurrentInviter() { }

void CountingCache::clearSentInvites() { }

void CountingCache::updateInvites(const std::vector<std::string>&) { }

void CountingCache::clearCachedAllFriendsIds()
{
    mFriends.clear();
}

void CountingCache::setCachedAllFriendsIds(const std::vector<std::string>& ids)
{
    mFriends = ids;
}

std::shared_ptr<zelk::SocialUser> CountingCache::getFullSocialUser(const std::string&)
{
    return nullptr;
}

SocialHarness::SocialHarness(zelk::SocialServerAddresses addresses, const CoreHarness::HttpFactory& makeHttp,
                             const std::string& info, bool realCache)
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
    mpService = std::make_unique<zelk::SocialService>(mCore.sdk(), std::move(links), std::move(addresses));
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

SocialHarness::~SocialHarness()
{
    mpStack.reset();
    mpService.reset();
}

void SocialHarness::wire()
{
    mpService.reset();
    zelk::SocialStackSetup setup;
    setup.addresses = mAddresses;
    setup.now = [this] { return fnd::Date{mNow}; };
    mpStack = std::make_unique<zelk::SocialStack>(mCore.sdk(), std::move(setup));
}

void SocialHarness::signIn(const std::string& token)
{
    service().start();
    service().setUserIds(9001, std::string("500"));
    service().setAuthToken(token);
    service().setLoggedIn(true);
}

const zelk::RequestRecord& SocialHarness::lastRequest()
{
    return mCore.engine().controller().requestsQ().back();
}

std::string SocialHarness::body() const
{
    const auto& data = mCore.mpSdk->engine().controller().requestsQ().back().postData;
    return std::string(data.begin(), data.end());
}

std::string SocialHarness::header(const std::string& name)
{
    for (const auto& [key, value] : lastRequest().requestHeaders)
        if (key == name)
            return value;
    return "<none>";
}

} // namespace zelkTest
