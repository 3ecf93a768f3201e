/*
 * Answers the requests of a running core from prepared replies and reports what was asked, over
 * either of two transports. The route and seen methods branch on mpServer: with it they use the
 * loopback server, without it the in-memory client whose pointer the factory leaves in mpHttp.
 * That client picks a reply as soon as a request starts but delivers it on a later turn of the
 * loop, which leaves room for a cancel in between. The event queries read the list that the social
 * harness records, and the waits go through runUntil.
 */
#include "ServedSocialHarness.h"

namespace zelkTest {

RoutedHttp::RoutedHttp(fnd::RunLoop& loop) : mLoop(loop) { }

void RoutedHttp::route(const std::string& method, const std::string& path, std::vector<Reply> replies)
{
    mRoutes[{method, path}] = std::move(replies);
}

fnd::HttpClient::RequestId RoutedHttp::start(const fnd::HttpRequest& given, Completion done)
{
    fnd::HttpRequest request = given;
    const RequestId id = miNextId++;
    mRequests.push_back(request);
    fnd::HttpResult result;
    result.received = true;
    // An unrouted path counts as an answered transfer with status 404, not as a lost connection,
    // since received is already true.
    result.status = 404;
    auto it = mRoutes.find({request.method, pathOf(request.url)});
    if (it != mRoutes.end() && !it->second.empty()) {
        const Reply reply = it->second.front();
        // Keeping the last entry is what makes it repeat: with replies A and B the first request
        // takes A and erases it, and the second and later ones get B.
        if (it->second.size() > 1)
            it->second.erase(it->second.begin());
        result.status = reply.status;
        result.body.assign(reply.body.begin(), reply.body.end());
    }
    // The entry must exist before the call is queued, as cancel ignores ids it does not find.
    mLive[id] = true;
    mLoop.performOnMain([this, id, result, done = std::move(done)] {
        // A cancelled request still reaches this point, but its completion is not called. The
        // entry is erased after the completion, so a cancel made from inside it still finds the
        // id.
        if (mLive[id])
            done(result);
        mLive.erase(id);
    });
    return id;
}

void RoutedHttp::cancel(RequestId id)
{
    // The count check keeps an id that was already answered from being added again by the index
    // operator, where nothing would erase it.
    if (mLive.count(id))
        mLive[id] = false;
}

// Skips the scheme and host and cuts at the query, so /a/b?x=1 after the host gives /a/b. Without
// a question mark the length comes out larger than what is left, and substr stops at the end.
std::string RoutedHttp::pathOf(const std::string& url)
{
    const size_t scheme = url.find("://");
    const size_t start = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    if (start == std::string::npos)
        return "/";
    return url.substr(start, url.find('?', start) - start);
}

// The order of the members in the class matters: mSocial is declared last because its arguments
// read mbLoopback and mpServer, and because its client factory writes mpHttp or mpCurl, whose null
// initialisers must have run by then.
ServedSocialHarness::ServedSocialHarness(bool loopback, const ExtraInfo& extraInfo)
    : mbLoopback(loopback), mpServer(loopback ? std::make_unique<fndTest::LoopbackServer>() : nullptr),
      mSocial(loopback ? loopbackAddresses(*mpServer) : zelk::SocialServerAddresses(), makeFactory(),
              std::string(SocialHarness::K_INFO) +
                  (extraInfo ? extraInfo(mpServer ? mpServer->url("") : "") : ""),
              true)
{
}

void ServedSocialHarness::route(const std::string& method, const std::string& path,
                                const std::vector<std::string>& bodies)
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

std::vector<ServedSocialHarness::Seen> ServedSocialHarness::seen() const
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
            // The same cut as in pathOf, except that the query is kept, because add splits it off
            // for both transports.
            const size_t scheme = url.find("://");
            const size_t start = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
            add(request.method, start == std::string::npos ? "/" : url.substr(start),
                std::string(request.body.begin(), request.body.end()));
        }
    }
    return out;
}

std::vector<std::string> ServedSocialHarness::paths() const
{
    std::vector<std::string> out;
    for (const Seen& s : seen())
        out.push_back(s.path);
    return out;
}

// Gives the first match as a copy, since seen builds a new list on each call.
std::optional<ServedSocialHarness::Seen> ServedSocialHarness::seenAt(const std::string& path) const
{
    for (const Seen& s : seen())
        if (s.path == path)
            return s;
    return std::nullopt;
}

void ServedSocialHarness::run(double seconds)
{
    // The condition does not come true, so the clock runs through the whole span.
    runUntil([] { return false; }, seconds);
}

// Finds the first event of that number, or null. The pointer leads into the recorded list, so look
// the event up again after running the loop further.
const GameEvent* ServedSocialHarness::gameEvent(int event) const
{
    for (const GameEvent& e : mSocial.mEvents)
        if (e.event == event)
            return &e;
    return nullptr;
}

std::vector<int> ServedSocialHarness::gameEvents() const
{
    std::vector<int> out;
    for (const GameEvent& e : mSocial.mEvents)
        out.push_back(e.event);
    return out;
}

bool ServedSocialHarness::waitForEvent(int event, double maxSeconds)
{
    return runUntil([&] { return gameSaw(event); }, maxSeconds);
}

zelk::SocialServerAddresses ServedSocialHarness::loopbackAddresses(const fndTest::LoopbackServer& server)
{
    const std::string base = server.url("");
    return zelk::SocialServerAddresses{base, base, base, base};
}

CoreHarness::HttpFactory ServedSocialHarness::makeFactory()
{
    if (mbLoopback)
        return [this](fnd::RunLoop& loop) {
            auto http = std::make_unique<fndTest::WallClockCurlHttp>(loop);
            // The raw pointer is kept before ownership passes to the caller. A non-null mpCurl is
            // also what makes runUntil leave the stepping to the curl client.
            mpCurl = http.get();
            return http;
        };
    return [this](fnd::RunLoop& loop) {
        auto http = std::make_unique<RoutedHttp>(loop);
        mpHttp = http.get();
        return http;
    };
}

} // namespace zelkTest
