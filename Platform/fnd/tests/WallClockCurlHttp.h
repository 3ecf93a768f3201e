#pragma once
// libcurl's HTTP client for tests whose run loop keeps a virtual clock. Curl's transfers take real
// time, which a loaded machine may stretch without limit; were the virtual clock moved while they
// run, its time-outs and ticks would come early. So the transfers run on a loop of their own, on
// the system clock, and each result is handed to the virtual loop as posted work, delivered in
// that loop's next turn as the client's contract asks, and so is a response's header. A test
// finishes the transfers in flight with the virtual clock standing (finishTransfers), then moves
// the clock; a transfer the test holds open is turned with the clock standing (turnUntil).
// Main thread only.

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>

#include "fnd/CurlHttpClient.h"
#include "fnd/RunLoop.h"

namespace fndTest {

class WallClockCurlHttp : public fnd::HttpClient {
public:
    explicit WallClockCurlHttp(fnd::RunLoop& loop);

    RequestId start(const fnd::HttpRequest& request, Completion done) override;

    void cancel(RequestId id) override;

    // Turns the transfers on the system clock until none is in flight; false when some still is
    // after a minute, a limit that only keeps a fault from hanging the test.
    bool finishTransfers();

    // The transfers started and neither finished nor cancelled.
    size_t inFlightCount() const { return mpIds->inFlight.size(); }

    // The transfers started from now on trust only the authorities of this PEM file.
    void setTrustedAuthorities(std::string pemFile);

    // Turns the transfers on the system clock and the virtual loop at its standing time (so what
    // they hand over is delivered) until the condition holds; false when it does not after a
    // minute, a limit that only keeps a fault from hanging the test.
    template <class Condition>
    bool turnUntil(Condition done)
    {
        return turnOwnLoopUntil(done, true);
    }

    // Finishes the transfers in flight, then moves the virtual clock by step, until the condition
    // holds or virtualBudget seconds of the clock are spent; false when it does not hold then.
    template <class Condition>
    bool runUntil(Condition done, double virtualBudget, double step)
    {
        for (double spent = 0; spent < virtualBudget; spent += step) {
            if (done())
                return true;
            if (!finishTransfers())
                return false;
            if (done())
                return true;
            mLoop.advance(step);
        }
        return done();
    }

private:
    // Turns the own loop (and the virtual one at its standing time when asked) until the
    // condition holds, for a minute at the most.
    template <class Condition>
    bool turnOwnLoopUntil(Condition done, bool turnVirtualLoop)
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit)
                return false;
            mOwnLoop.runDue();
            if (turnVirtualLoop)
                mLoop.runDue();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }

    // Shared with the posted results, which may outlive the client in the loop's queue.
    struct Ids {
        std::set<RequestId> inFlight;
        std::set<RequestId> posted;
    };

    fnd::RunLoop& mLoop;
    fnd::RunLoop mOwnLoop;
    fnd::CurlHttpClient mCurl{mOwnLoop};
    std::shared_ptr<Ids> mpIds = std::make_shared<Ids>();
};

} // namespace fndTest
