/*
 * Plays scripted HTTP exchanges on a run loop. start() records the request, looks up its script by
 * method and URL, and keeps the callbacks and timers for header, reply and time-out in mPending
 * under the request's id. Reply and time-out both end in finish(), which takes the entry out
 * before calling back, so whatever comes later for that id finds nothing.
 */
#include "FakeHttp.h"

namespace fndTest {

FakeHttp::FakeHttp(fnd::RunLoop& loop) : mLoop(loop) { }

// The loop may outlive this client and the timers' callbacks hold a plain pointer to it, so timers
// left running would call into a destroyed object.
FakeHttp::~FakeHttp()
{
    for (auto& [id, pending] : mPending)
        stopTimers(pending);
}

void FakeHttp::scriptReply(const std::string& method, const std::string& url, fnd::HttpResult reply,
                           double delay)
{
    // finish() tells the header only for a received result, so the flag is set here whatever the
    // caller passed.
    reply.received = true;
    // A new script for the same method and URL replaces the old one. Scripts are not used up:
    // every later request that matches gets the same reply.
    mScripts[{method, url}] = Script{reply, delay, false};
}

void FakeHttp::scriptSlowBody(const std::string& method, const std::string& url, fnd::HttpResult reply,
                              double headerDelay, double delay)
{
    reply.received = true;
    mScripts[{method, url}] = Script{reply, delay, false, false, headerDelay};
}

void FakeHttp::scriptFailure(const std::string& method, const std::string& url, std::string error,
                             double delay)
{
    fnd::HttpResult failure;
    failure.error = std::move(error);
    mScripts[{method, url}] = Script{failure, delay, false};
}

void FakeHttp::scriptSilence(const std::string& method, const std::string& url)
{
    mScripts[{method, url}] = Script{fnd::HttpResult{}, 0.0, true};
}

void FakeHttp::scriptHang(const std::string& method, const std::string& url)
{
    mScripts[{method, url}] = Script{fnd::HttpResult{}, 0.0, true, true};
}

fnd::HttpClient::RequestId FakeHttp::start(const fnd::HttpRequest& given, Completion done)
{
    fnd::HttpRequest request = given;
    const RequestId id = miNextId++;
    mRequests.push_back(request);
    // The reference stays good through the rest of the method, since a std::map does not move its
    // entries.
    Pending& pending = mPending[id];
    pending.done = std::move(done);
    pending.onHeader = request.onHeader;
    const auto script = mScripts.find({request.method, request.url});
    if (script == mScripts.end()) {
        fnd::HttpResult failure;
        failure.error = "no scripted reply for " + request.method + " " + request.url;
        replyAfter(0.0, id, failure);
    } else if (!script->second.silent) {
        // The result is copied into the waiting callback, so scripting the URL anew does not
        // change a request already under way.
        replyAfter(script->second.delay, id, script->second.result);
        if (script->second.headerDelay >= 0.0) {
            const int status = script->second.result.status;
            pending.header = mLoop.scheduleTimer(script->second.headerDelay, false,
                                                 [this, id, status] { tellHeader(id, status); });
        }
    }
    // Without a time-out timer the request stays pending until it is cancelled or the client goes.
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

void FakeHttp::cancel(RequestId id)
{
    const auto it = mPending.find(id);
    if (it == mPending.end())
        return;
    stopTimers(it->second);
    mPending.erase(it);
}

void FakeHttp::stopTimers(Pending& pending)
{
    for (const fnd::TimerRef& timer : {pending.reply, pending.header, pending.timeout})
        if (timer)
            timer->invalidate();
}

void FakeHttp::tellHeader(RequestId id, int status)
{
    const auto it = mPending.find(id);
    // The header is told at most once: when it came after its own delay, the later call from
    // finish() stops here.
    if (it == mPending.end() || it->second.headerTold)
        return;
    it->second.headerTold = true;
    if (it->second.timeoutUntilHeader && it->second.timeout)
        it->second.timeout->invalidate();
    if (it->second.onHeader) {
        // A copy is called, because the callback may cancel this request and so erase the entry
        // that holds the original.
        const std::function<void(int)> onHeader = it->second.onHeader;
        onHeader(status);
    }
}

void FakeHttp::replyAfter(double delay, RequestId id, const fnd::HttpResult& result)
{
    if (delay > 0.0) {
        mPending[id].reply = mLoop.scheduleTimer(delay, false, [this, id, result] { finish(id, result); });
        return;
    }
    // Posted work cannot be stopped: it checks that this client is still there.
    mLoop.performOnMain([alive = std::weak_ptr<int>(mpAlive), this, id, result] {
        // A cancelled request needs no check here, as finish() finds no entry for its id.
        if (alive.lock())
            finish(id, result);
    });
}

void FakeHttp::finish(RequestId id, const fnd::HttpResult& result)
{
    if (result.received)
        tellHeader(id, result.status);
    // Looked up only now, because the header callback above may have cancelled the request.
    const auto it = mPending.find(id);
    if (it == mPending.end())
        return;
    // The callback is moved out and the entry erased before it runs, so it may start or cancel
    // requests itself, and pendingCount() no longer includes this one.
    Completion done = std::move(it->second.done);
    stopTimers(it->second);
    mPending.erase(it);
    done(result);
}

} // namespace fndTest
