#pragma once
// The social networks over a started core: the social service with its real cache, the social
// control, the social id replies, the hub with a scripted Facebook client and a fixture contacts
// feed, and the social functions, on a run loop with a virtual clock. The servers are either the
// in-memory client answering by method and path, or the loopback test server over libcurl. The
// game's events (owner 0) are recorded.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FakeContactsFeed.h"
#include "FakeSocialNetwork.h"
#include "SignInFixture.h"
#include "zelksocial/ContentReplies.h"
#include "zelknetworks/SocialNetworkStack.h"

namespace zelkTest {

class NetworkHarness {
public:
    struct Seen {
        std::string method, path, query, body;
    };

    explicit NetworkHarness(bool loopback = false)
        : mbLoopback(loopback), mpServer(loopback ? std::make_unique<fndTest::LoopbackServer>() : nullptr),
          mSocial(addresses(), makeFactory(), SocialHarness::K_INFO, true)
    {
        zelk::CoreSdk& sdk = mSocial.mCore.sdk();
        sdk.engine().reachability().setConnectionType('W');
        for (const char* role : {"user", "brisel", "m2u", "drm", "director"})
            sdk.engine().servers().current[role] =
                mpServer ? mpServer->url("") : std::string("https://") + role + ".zelk.example";
        sdk.log().setEnabled(true);
        mpControl = std::make_unique<zelk::SocialControl>(sdk, mSocial.service(), mSocial.mSwitches);
        mpIdReplies = std::make_unique<zelk::SocialIdReplies>(sdk);
        mPreviousOtherState = sdk.replies().otherState;
        mpContentReplies = std::make_unique<zelk::ContentReplies>(sdk, mSocial.service());
        mpContentReplies->install();
        zelk::SocialInfoSetup setup;
        setup.makeClient = [this](const std::string& appId) -> std::unique_ptr<zelk::SocialNetworkClient> {
            mAppIds.push_back(appId);
            if (mbNoClient)
                return nullptr;
            auto client = std::make_unique<FakeSocialNetwork>(loop(), mScript, [this] { return now(); });
            mpClient = client.get();
            return client;
        };
        auto contacts = std::make_unique<FakeContactsFeed>(loop());
        mpContacts = contacts.get();
        setup.contacts = std::move(contacts);
        setup.now = [this] { return now(); };
        mpStack = std::make_unique<zelk::SocialNetworkStack>(sdk, mSocial.service(), *mpIdReplies,
                                                             std::move(setup));
        zelk::SocialFunctionLinks links;
        links.now = [this] { return now(); };
        mpFunctions = std::make_unique<zelk::SocialFunctions>(sdk, mSocial.service(), *mpControl,
                                                              mpStack->hub(), links);
        mpStack->attach(*mpFunctions);
    }
    ~NetworkHarness()
    {
        mpStack.reset();
        mpFunctions.reset();
        mpIdReplies.reset();
        sdk().replies().otherState = mPreviousOtherState;
    }

    zelk::CoreSdk& sdk() { return mSocial.mCore.sdk(); }
    zelk::SocialService& service() { return mSocial.service(); }
    zelk::SocialFunctions& functions() { return *mpFunctions; }
    zelk::Social_Info& hub() { return mpStack->hub(); }
    zelk::SocialNetworkStack& stack() { return *mpStack; }
    zelk::SocialCache* cache() { return mSocial.mpRealCache; }
    fnd::RunLoop& loop() { return mSocial.mCore.mLoop; }
    fnd::Date now() const { return fnd::Date{mSocial.mNow}; }

    // Starts the service and signs user 500 (Quorvex id 9001) in.
    void signIn() { mSocial.signIn("auth-secret-tok"); }

    void route(const std::string& method, const std::string& path, const std::vector<std::string>& bodies)
    {
        if (mpServer) {
            std::vector<fndTest::LoopbackServer::Reply> replies;
            for (const std::string& body : bodies)
                replies.push_back({200, {}, body, 0, false});
            mpServer->routePath(method, path, std::move(replies));
        } else {
            std::vector<RoutedHttp::Reply> replies;
            for (const std::string& body : bodies)
                replies.push_back({200, body});
            mpHttp->route(method, path, std::move(replies));
        }
    }

    // The requests the servers saw, in order.
    std::vector<Seen> seen() const
    {
        std::vector<Seen> out;
        auto add = [&out](const std::string& method, const std::string& target, const std::string& body) {
            const size_t query = target.find('?');
            out.push_back({method, target.substr(0, query),
                           query == std::string::npos ? std::string() : target.substr(query + 1), body});
        };
        if (mpServer) {
            for (const auto& request : mpServer->received())
                add(request.method, request.target, request.body);
        } else {
            for (const auto& request : mpHttp->requests()) {
                const std::string& url = request.url;
                const size_t scheme = url.find("://");
                const size_t start = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
                add(request.method, start == std::string::npos ? "/" : url.substr(start),
                    std::string(request.body.begin(), request.body.end()));
            }
        }
        return out;
    }
    std::vector<std::string> paths() const
    {
        std::vector<std::string> out;
        for (const Seen& s : seen())
            out.push_back(s.path);
        return out;
    }
    std::optional<Seen> seenAt(const std::string& path) const
    {
        for (const Seen& s : seen())
            if (s.path == path)
                return s;
        return std::nullopt;
    }

    template <class Condition>
    bool runUntil(Condition done, double maxSeconds = 30.0)
    {
        const double step = 0.05;
        for (double passed = 0; passed <= maxSeconds; passed += step) {
            if (done())
                return true;
            loop().advance(step);
            if (mbLoopback)
                std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return done();
    }
    const GameEvent* gameEvent(int event) const
    {
        for (const GameEvent& e : mSocial.mEvents)
            if (e.event == event)
                return &e;
        return nullptr;
    }
    std::vector<int> gameEvents() const
    {
        std::vector<int> out;
        for (const GameEvent& e : mSocial.mEvents)
            out.push_back(e.event);
        return out;
    }
    bool waitForEvent(int event, double maxSeconds = 30.0)
    {
        return runUntil([&] { return gameEvent(event) != nullptr; }, maxSeconds);
    }
    const std::vector<std::string>& logLines() const { return mSocial.mCore.mLogLines; }
    bool logMentions(const std::string& text) const
    {
        for (const std::string& line : logLines())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

    static constexpr const char* K_SEARCH_BY_FACEBOOK = "/user/api/core/searchUserByFacebookIds";
    static constexpr const char* K_USER_INFO = "/user/api/core/getUserInfo";
    static constexpr const char* K_SEARCH_BY_EMAILS = "/user/api/core/searchUserByEmails";
    static constexpr const char* K_FRIEND_IDS = "/friends/user/9001/globalgroup/friendIds";
    static constexpr const char* K_STORE_PUSH_TOKEN = "/m2u/api/iphone/storePushToken";
    static constexpr const char* K_SEND_PUSH = "/m2u/api/iphone/sendPushNotificationTemplateByUid";
    static constexpr const char* K_POST_STORY = "/m2u/api/core/postStory";
    static constexpr const char* K_LATEST_UID = "/user/api/iphone/getLatestUid";

    bool mbLoopback;
    std::unique_ptr<fndTest::LoopbackServer> mpServer;
    RoutedHttp* mpHttp = nullptr;
    SocialHarness mSocial;
    FakeSocialScript mScript;
    FakeSocialNetwork* mpClient = nullptr;
    FakeContactsFeed* mpContacts = nullptr;
    std::vector<std::string> mAppIds;
    // The platform's case: no social network client at all.
    bool mbNoClient = false;
    std::unique_ptr<zelk::SocialControl> mpControl;
    std::unique_ptr<zelk::SocialIdReplies> mpIdReplies;
    std::unique_ptr<zelk::ContentReplies> mpContentReplies;
    decltype(zelk::ReplyHandler::otherState) mPreviousOtherState;
    std::unique_ptr<zelk::SocialNetworkStack> mpStack;
    std::unique_ptr<zelk::SocialFunctions> mpFunctions;

private:
    zelk::SocialServerAddresses addresses() const
    {
        zelk::SocialServerAddresses out;
        if (mpServer) {
            out.friends = mpServer->url("");
            out.friendsIntegration = mpServer->url("");
        }
        return out;
    }
    CoreHarness::HttpFactory makeFactory()
    {
        if (mbLoopback)
            return [](fnd::RunLoop& loop) { return std::make_unique<fnd::CurlHttpClient>(loop); };
        return [this](fnd::RunLoop& loop) {
            auto http = std::make_unique<RoutedHttp>(loop);
            mpHttp = http.get();
            return http;
        };
    }
};

} // namespace zelkTest
