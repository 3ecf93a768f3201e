#pragma once
// An in-memory HttpClient for tests: replies are scripted by method and URL, and every request
// is recorded. A scripted reply comes after its delay on the run loop's clock (at the next turn
// for none), its header told just before it unless the script gives the header a delay of its
// own; a request with no script fails at the next turn with "no scripted reply"; a silent
// script never answers, so the request's time-out fails it; a hung script answers not even then
// (a connection whose own time-out never fires). The time-out is a one-shot timer of the
// request's timeoutSeconds on the same run loop, stopped by the header when the request says
// so. Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fnd/HttpClient.h"
#include "fnd/RunLoop.h"

namespace fndTest {

class FakeHttp : public fnd::HttpClient {
public:
    explicit FakeHttp(fnd::RunLoop& loop);
    ~FakeHttp() override;

    void scriptReply(const std::string& method, const std::string& url, fnd::HttpResult reply,
                     double delay = 0.0);
    // The header comes after headerDelay, the whole reply after delay (later than the header).
    void scriptSlowBody(const std::string& method, const std::string& url, fnd::HttpResult reply,
                        double headerDelay, double delay);
    void scriptFailure(const std::string& method, const std::string& url, std::string error,
                       double delay = 0.0);
    void scriptSilence(const std::string& method, const std::string& url);

    void scriptHang(const std::string& method, const std::string& url);

    const std::vector<fnd::HttpRequest>& requests() const { return mRequests; }
    size_t pendingCount() const { return mPending.size(); }

    RequestId start(const fnd::HttpRequest& request, Completion done) override;

    void cancel(RequestId id) override;

private:
    struct Script {
        fnd::HttpResult result;
        double delay = 0.0;
        bool silent = false;
        bool hung = false;
        // Negative: the header is told with the reply.
        double headerDelay = -1.0;
    };
    struct Pending {
        Completion done;
        std::function<void(int)> onHeader;
        bool headerTold = false;
        bool timeoutUntilHeader = false;
        fnd::TimerRef reply;
        fnd::TimerRef header;
        fnd::TimerRef timeout;
    };

    static void stopTimers(Pending& pending);

    void tellHeader(RequestId id, int status);

    // No delay: at the next turn of the loop.
    void replyAfter(double delay, RequestId id, const fnd::HttpResult& result);

    void finish(RequestId id, const fnd::HttpResult& result);

    fnd::RunLoop& mLoop;
    std::map<std::pair<std::string, std::string>, Script> mScripts;
    std::map<RequestId, Pending> mPending;
    std::vector<fnd::HttpRequest> mRequests;
    RequestId miNextId = 1;
    std::shared_ptr<int> mpAlive = std::make_shared<int>(0);
};

} // namespace fndTest
