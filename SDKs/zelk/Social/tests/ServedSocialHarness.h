#pragma once
// A started core with the social service and its real cache, on a run loop with a virtual clock,
// whose servers are either an in-memory client answering by method and path on the virtual
// clock, or the loopback test server over libcurl (its transfers finished with the clock standing).
// Replies are routed by path alone (the query is ignored), given in turn; the last one repeats.
// The requests the servers saw and the game's events (owner 0) are recorded. The sign-in and the
// social-network harnesses build on it.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "SocialFixture.h"
#include "WallClockCurlHttp.h"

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

class ServedSocialHarness {
public:
    struct Seen {
        std::string method, path, query, body;
    };

    // Loopback: the servers, the friends and avatar services among them, are the loopback test
    // server over libcurl. extraInfo gives more info lines ("key=value\n") from the servers' base
    // address (empty without the loopback server).
    using ExtraInfo = std::function<std::string(const std::string& serverBase)>;
    explicit ServedSocialHarness(bool loopback, const ExtraInfo& extraInfo = nullptr)
        : mbLoopback(loopback), mpServer(loopback ? std::make_unique<fndTest::LoopbackServer>() : nullptr),
          mSocial(loopback ? loopbackAddresses(*mpServer) : zelk::SocialServerAddresses(), makeFactory(),
                  std::string(SocialHarness::K_INFO) +
                      (extraInfo ? extraInfo(mpServer ? mpServer->url("") : "") : ""),
                  true)
    {
    }

    zelk::CoreSdk& sdk() { return mSocial.mCore.sdk(); }
    zelk::SocialService& service() { return mSocial.service(); }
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

    // The requests the servers saw, in order (module requests and core requests alike).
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
    // The paths asked for, in order.
    std::vector<std::string> paths() const
    {
        std::vector<std::string> out;
        for (const Seen& s : seen())
            out.push_back(s.path);
        return out;
    }
    size_t requestCount() const { return seen().size(); }
    std::optional<Seen> seenAt(const std::string& path) const
    {
        for (const Seen& s : seen())
            if (s.path == path)
                return s;
        return std::nullopt;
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
    const GameEvent* gameEvent(int event) const
    {
        for (const GameEvent& e : mSocial.mEvents)
            if (e.event == event)
                return &e;
        return nullptr;
    }
    bool gameSaw(int event) const { return gameEvent(event) != nullptr; }
    std::vector<int> gameEvents() const
    {
        std::vector<int> out;
        for (const GameEvent& e : mSocial.mEvents)
            out.push_back(e.event);
        return out;
    }
    bool waitForEvent(int event, double maxSeconds = 30.0)
    {
        return runUntil([&] { return gameSaw(event); }, maxSeconds);
    }

    bool mbLoopback;
    std::unique_ptr<fndTest::LoopbackServer> mpServer;
    RoutedHttp* mpHttp = nullptr;
    fndTest::WallClockCurlHttp* mpCurl = nullptr; // with the loopback server
    SocialHarness mSocial;

private:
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
