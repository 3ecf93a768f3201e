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

    explicit RoutedHttp(fnd::RunLoop& loop);

    void route(const std::string& method, const std::string& path, std::vector<Reply> replies);
    const std::vector<fnd::HttpRequest>& requests() const { return mRequests; }

    RequestId start(const fnd::HttpRequest& request, Completion done) override;
    void cancel(RequestId id) override;

    static std::string pathOf(const std::string& url);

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
    explicit ServedSocialHarness(bool loopback, const ExtraInfo& extraInfo = nullptr);

    zelk::CoreSdk& sdk() { return mSocial.mCore.sdk(); }
    zelk::SocialService& service() { return mSocial.service(); }
    zelk::SocialCache* cache() { return mSocial.mpRealCache; }
    fnd::RunLoop& loop() { return mSocial.mCore.mLoop; }

    void route(const std::string& method, const std::string& path, const std::vector<std::string>& bodies);

    // The requests the servers saw, in order (module requests and core requests alike).
    std::vector<Seen> seen() const;
    // The paths asked for, in order.
    std::vector<std::string> paths() const;
    size_t requestCount() const { return seen().size(); }
    std::optional<Seen> seenAt(const std::string& path) const;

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
    void run(double seconds);
    const GameEvent* gameEvent(int event) const;
    bool gameSaw(int event) const { return gameEvent(event) != nullptr; }
    std::vector<int> gameEvents() const;
    bool waitForEvent(int event, double maxSeconds = 30.0);

    bool mbLoopback;
    std::unique_ptr<fndTest::LoopbackServer> mpServer;
    RoutedHttp* mpHttp = nullptr;
    fndTest::WallClockCurlHttp* mpCurl = nullptr; // with the loopback server
    SocialHarness mSocial;

private:
    static zelk::SocialServerAddresses loopbackAddresses(const fndTest::LoopbackServer& server);
    CoreHarness::HttpFactory makeFactory();
};

} // namespace zelkTest
