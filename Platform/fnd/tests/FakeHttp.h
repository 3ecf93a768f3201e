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
    explicit FakeHttp(fnd::RunLoop& loop) : mLoop(loop) { }
    ~FakeHttp() override
    {
        for (auto& [id, pending] : mPending)
            stopTimers(pending);
    }

    void scriptReply(const std::string& method, const std::string& url, fnd::HttpResult reply,
                     double delay = 0.0)
    {
        reply.received = true;
        mScripts[{method, url}] = Script{reply, delay, false};
    }
    // The header comes after headerDelay, the whole reply after delay (later than the header).
    void scriptSlowBody(const std::string& method, const std::string& url, fnd::HttpResult reply,
                        double headerDelay, double delay)
    {
        reply.received = true;
        mScripts[{method, url}] = Script{reply, delay, false, false, headerDelay};
    }
    void scriptFailure(const std::string& method, const std::string& url, std::string error,
                       double delay = 0.0)
    {
        fnd::HttpResult failure;
        failure.error = std::move(error);
        mScripts[{method, url}] = Script{failure, delay, false};
    }
    void scriptSilence(const std::string& method, const std::string& url)
    {
        mScripts[{method, url}] = Script{fnd::HttpResult{}, 0.0, true};
    }

    void scriptHang(const std::string& method, const std::string& url)
    {
        mScripts[{method, url}] = Script{fnd::HttpResult{}, 0.0, true, true};
    }

    const std::vector<fnd::HttpRequest>& requests() const { return mRequests; }
    size_t pendingCount() const { return mPending.size(); }

    RequestId start(fnd::HttpRequest request, Completion done) override
    {
        const RequestId id = miNextId++;
        mRequests.push_back(request);
        Pending& pending = mPending[id];
        pending.done = std::move(done);
        pending.onHeader = request.onHeader;
        const auto script = mScripts.find({request.method, request.url});
        if (script == mScripts.end()) {
            fnd::HttpResult failure;
            failure.error = "no scripted reply for " + request.method + " " + request.url;
            replyAfter(0.0, id, failure);
        } else if (!script->second.silent) {
            replyAfter(script->second.delay, id, script->second.result);
            if (script->second.headerDelay >= 0.0) {
                const int status = script->second.result.status;
                pending.header = mLoop.scheduleTimer(script->second.headerDelay, false,
                                                     [this, id, status] { tellHeader(id, status); });
            }
        }
        if (script != mScripts.end() && script->second.hung)
            return id;
        const double timeout = request.timeoutSeconds;
        pending.timeoutUntilHeader = request.timeoutUntilHeader;
        pending.timeout = mLoop.scheduleTimer(timeout, false, [this, id, timeout] {
            fnd::HttpResult failure;
            failure.timedOut = true;
            failure.error = "no reply within " + std::to_string(int(timeout)) + " s";
            finish(id, failure);
        });
        return id;
    }

    void cancel(RequestId id) override
    {
        const auto it = mPending.find(id);
        if (it == mPending.end())
            return;
        stopTimers(it->second);
        mPending.erase(it);
    }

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

    static void stopTimers(Pending& pending)
    {
        for (const fnd::TimerRef& timer : {pending.reply, pending.header, pending.timeout})
            if (timer)
                timer->invalidate();
    }

    void tellHeader(RequestId id, int status)
    {
        const auto it = mPending.find(id);
        if (it == mPending.end() || it->second.headerTold)
            return;
        it->second.headerTold = true;
        if (it->second.timeoutUntilHeader && it->second.timeout)
            it->second.timeout->invalidate();
        if (it->second.onHeader) {
            const std::function<void(int)> onHeader = it->second.onHeader;
            onHeader(status);
        }
    }

    // No delay: at the next turn of the loop.
    void replyAfter(double delay, RequestId id, const fnd::HttpResult& result)
    {
        if (delay > 0.0) {
            mPending[id].reply =
                mLoop.scheduleTimer(delay, false, [this, id, result] { finish(id, result); });
            return;
        }
        // Posted work cannot be stopped: it checks that this client is still there.
        mLoop.performOnMain([alive = std::weak_ptr<int>(mpAlive), this, id, result] {
            if (alive.lock())
                finish(id, result);
        });
    }

    void finish(RequestId id, const fnd::HttpResult& result)
    {
        if (result.received)
            tellHeader(id, result.status);
        const auto it = mPending.find(id);
        if (it == mPending.end())
            return;
        Completion done = std::move(it->second.done);
        stopTimers(it->second);
        mPending.erase(it);
        done(result);
    }

    fnd::RunLoop& mLoop;
    std::map<std::pair<std::string, std::string>, Script> mScripts;
    std::map<RequestId, Pending> mPending;
    std::vector<fnd::HttpRequest> mRequests;
    RequestId miNextId = 1;
    std::shared_ptr<int> mpAlive = std::make_shared<int>(0);
};

} // namespace fndTest
