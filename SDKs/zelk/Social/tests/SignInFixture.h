#pragma once
// The sign-in functions over a started core with the social service, its real cache, the social
// control, the social id replies and a recording social hub, on a run loop with a virtual clock.
// The servers are either an in-memory client answering by method and path on the virtual clock,
// or the loopback test server over libcurl (its transfers finished with the clock standing).
// Replies are routed by path alone (the query is ignored), given in turn; the last one repeats.
// The events of the game (owner 0) and of the social UI (owner 2) are recorded.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "SocialFixture.h"
#include "fnd/CredentialStore.h"
#include "WallClockCurlHttp.h"
#include "zelksocial/SocialControl.h"
#include "zelksocial/SocialFunctions.h"
#include "zelksocial/SocialHub.h"
#include "zelksocial/SocialIdReplies.h"

namespace zelkTest {

// Answers by method and path (the URL's query ignored) on the loop's clock at its next turn;
// an unrouted path gets 404.
class RoutedHttp : public fnd::HttpClient {
public:
    struct Reply {
        int status = 200;
        std::string body;
    };

    explicit RoutedHttp(fnd::RunLoop& loop) : mLoop(loop) { }

    void route(const std::string& method, const std::string& path, std::vector<Reply> replies)
    {
        mRoutes[{method, path}] = std::move(replies);
    }
    const std::vector<fnd::HttpRequest>& requests() const { return mRequests; }

    RequestId start(fnd::HttpRequest request, Completion done) override
    {
        const RequestId id = miNextId++;
        mRequests.push_back(request);
        fnd::HttpResult result;
        result.received = true;
        result.status = 404;
        auto it = mRoutes.find({request.method, pathOf(request.url)});
        if (it != mRoutes.end() && !it->second.empty()) {
            const Reply reply = it->second.front();
            if (it->second.size() > 1)
                it->second.erase(it->second.begin());
            result.status = reply.status;
            result.body.assign(reply.body.begin(), reply.body.end());
        }
        mLive[id] = true;
        mLoop.performOnMain([this, id, result, done = std::move(done)] {
            if (mLive[id])
                done(result);
            mLive.erase(id);
        });
        return id;
    }
    void cancel(RequestId id) override
    {
        if (mLive.count(id))
            mLive[id] = false;
    }

    static std::string pathOf(const std::string& url)
    {
        const size_t scheme = url.find("://");
        const size_t start = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
        if (start == std::string::npos)
            return "/";
        return url.substr(start, url.find('?', start) - start);
    }

private:
    fnd::RunLoop& mLoop;
    std::map<std::pair<std::string, std::string>, std::vector<Reply>> mRoutes;
    std::vector<fnd::HttpRequest> mRequests;
    std::map<RequestId, bool> mLive;
    RequestId miNextId = 1;
};

// Records what the sign-in flows tell the hub; its answers are set by the test.
class RecordingHub : public zelk::SocialHub {
public:
    void didLogoutFromSocialNetwork() override { mCalls.push_back("logout"); }
    void didLoginToSocialNetwork(const std::string& appUserId, const std::string&,
                                 const std::shared_ptr<zelk::SocialUser>&) override
    {
        mCalls.push_back("login " + appUserId);
    }
    void setBrSessionKey(const std::string& key) override { mSessionKey = key; }
    void didReceiveGetUserIndirect(const std::string& briselUserId, const std::string& haldrimId) override
    {
        mCalls.push_back("user " + briselUserId + " " + haldrimId);
    }
    void resetRenewTokenTimer(int seconds) override { miRenewSeconds = seconds; }
    bool hasFacebookAgent() const override { return mbAgent; }
    void initSocial(const std::string& appId) override
    {
        mCalls.push_back("init " + appId);
        mbAgent = true;
    }
    void setFbLoginRequestId(int requestId) override { miFbLoginRequestId = requestId; }
    void fbLogin() override { mCalls.push_back("fbLogin"); }
    void fbLogout() override { mCalls.push_back("fbLogout"); }
    void setRequestId(int requestId) override { miRequestId = requestId; }

    std::vector<std::string> mCalls;
    std::string mSessionKey;
    int miRenewSeconds = -1;
    bool mbAgent = false;
    int miFbLoginRequestId = -1;
    int miRequestId = -1;
};

class SignInHarness {
public:
    static constexpr const char* K_USER = "https://user.zelk.example";
    static constexpr const char* K_BRISEL = "https://brisel.zelk.example";

    // Loopback: the servers are the loopback test server over libcurl.
    explicit SignInHarness(bool loopback = false)
        : mbLoopback(loopback), mpServer(loopback ? std::make_unique<fndTest::LoopbackServer>() : nullptr),
          mSocial(loopback ? loopbackAddresses(*mpServer) : zelk::SocialServerAddresses(), makeFactory(),
                  SocialHarness::K_INFO, true)
    {
        zelk::CoreSdk& sdk = mSocial.mCore.sdk();
        sdk.engine().servers().current["user"] = mpServer ? mpServer->url("") : K_USER;
        sdk.engine().servers().current["brisel"] = mpServer ? mpServer->url("") : K_BRISEL;
        sdk.engine().switchboard().registerHandler(
            [this](int event, int requestId, const fnd::Value& data) {
                mUiEvents.push_back({event, requestId, data});
            },
            zelk::K_OWNER_SOCIAL_UI);
        sdk.log().setEnabled(true);
        // A fresh sandbox: no user id yet.
        sdk.setUid(std::nullopt);
        mpControl = std::make_unique<zelk::SocialControl>(sdk, mSocial.service(), mSocial.mSwitches);
        mpIdReplies = std::make_unique<zelk::SocialIdReplies>(sdk);
        zelk::SocialFunctionLinks links;
        links.now = [this] { return fnd::Date{mSocial.mNow}; };
        mpFunctions =
            std::make_unique<zelk::SocialFunctions>(sdk, mSocial.service(), *mpControl, mHub, links);
    }
    ~SignInHarness()
    {
        mpFunctions.reset();
        mpIdReplies.reset();
    }

    zelk::SocialFunctions& functions() { return *mpFunctions; }
    zelk::SocialControl& control() { return *mpControl; }
    zelk::SocialService& service() { return mSocial.service(); }
    zelk::CoreSdk& sdk() { return mSocial.mCore.sdk(); }
    zelk::SocialCache* cache() { return mSocial.mpRealCache; }
    fnd::RunLoop& loop() { return mSocial.mCore.mLoop; }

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

    // The paths asked for, in order (module requests and core requests alike).
    std::vector<std::string> paths() const
    {
        std::vector<std::string> out;
        if (mpServer) {
            for (const auto& request : mpServer->received())
                out.push_back(request.target.substr(0, request.target.find('?')));
        } else {
            for (const auto& request : mpHttp->requests())
                out.push_back(RoutedHttp::pathOf(request.url));
        }
        return out;
    }
    size_t requestCount() const { return paths().size(); }
    // Only the user service's: the sign-in steps without the owned-game marking after them.
    std::vector<std::string> userPaths() const
    {
        std::vector<std::string> out;
        for (const std::string& path : paths())
            if (path.rfind("/user/", 0) == 0)
                out.push_back(path);
        return out;
    }

    // Moves the virtual clock in small steps until the condition holds (bounded); with the
    // loopback server the transfers in flight are finished before each step, the clock standing.
    template <class Condition>
    bool runUntil(Condition done, double maxSeconds = 30.0)
    {
        const double step = 0.05;
        if (mpCurl != nullptr)
            return mpCurl->runUntil(done, maxSeconds, step);
        for (double passed = 0; passed <= maxSeconds; passed += step) {
            if (done())
                return true;
            loop().advance(step);
        }
        return done();
    }
    void run(double seconds)
    {
        runUntil([] { return false; }, seconds);
    }
    bool gameSaw(int event) const
    {
        for (const GameEvent& e : mSocial.mEvents)
            if (e.event == event)
                return true;
        return false;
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
    std::optional<std::string> storedToken()
    {
        return fnd::CredentialStore(*mSocial.mCore.mpFiles).secret(zelk::SocialCache::K_TOKEN_CREDENTIAL);
    }

    // Replies of the services.
    static std::string latestUid(const std::string& uid, bool anonymous = false, bool byPass = false)
    {
        return R"({"resultCode":0,"uid":")" + uid + R"(","isAnon":)" + (anonymous ? "true" : "false") +
               R"(,"byPass":)" + (byPass ? "true" : "false") + "}";
    }
    static std::string signedIn(const std::string& uid, const std::string& token)
    {
        return R"({"resultCode":0,"encryptedToken":")" + token + R"(","user":{"uid":")" + uid +
               R"(","quorvexId":"9001","displayName":"Ann"}})";
    }
    static std::string authToken(const std::string& uid, const std::string& token)
    {
        return R"({"resultCode":0,"authToken":")" + token + R"(","uid":)" + uid + "}";
    }
    static constexpr const char* K_LATEST = "/user/api/iphone/getLatestUid";
    static constexpr const char* K_ANON = "/user/api/iphone/getAnonUid";
    static constexpr const char* K_ENCRYPTED = "/user/api/iphone/getEncryptedToken";
    static constexpr const char* K_AUTHENTICATE = "/user/api/iphone/authenticateUser";
    static constexpr const char* K_AUTH_TOKEN = "/user/api/core/getAuthToken";
    static constexpr const char* K_REFUSED = R"({"resultCode":-10001,"message":"refused"})";

    bool mbLoopback;
    std::unique_ptr<fndTest::LoopbackServer> mpServer;
    RoutedHttp* mpHttp = nullptr;
    fndTest::WallClockCurlHttp* mpCurl = nullptr; // with the loopback server
    SocialHarness mSocial;
    RecordingHub mHub;
    std::unique_ptr<zelk::SocialControl> mpControl;
    std::unique_ptr<zelk::SocialIdReplies> mpIdReplies;
    std::unique_ptr<zelk::SocialFunctions> mpFunctions;
    std::vector<GameEvent> mUiEvents;

private:
    // The friends and avatar services on the loopback server too.
    static zelk::SocialServerAddresses loopbackAddresses(const fndTest::LoopbackServer& server)
    {
        const std::string base = server.url("");
        return zelk::SocialServerAddresses{base, base, base, base};
    }
    CoreHarness::HttpFactory makeFactory()
    {
        if (mbLoopback)
            return [this](fnd::RunLoop& loop) {
                auto http = std::make_unique<fndTest::WallClockCurlHttp>(loop);
                mpCurl = http.get();
                return http;
            };
        return [this](fnd::RunLoop& loop) {
            auto http = std::make_unique<RoutedHttp>(loop);
            mpHttp = http.get();
            return http;
        };
    }
};

} // namespace zelkTest
