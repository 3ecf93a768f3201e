#pragma once
// An engine on a run loop with a virtual clock, with stand-ins for the request builder and the
// reply handling (which are not part of the engine): a state's request is a GET of
// "<server>/m2u/state/<state>?hwId=<hwid>" (POST for state 1), and a reply raises event
// 1000 + state with the reply text, through the chained-request routing. The director's reply
// (state 8) assigns hardware id 77. Every event that reaches a registered owner is recorded.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fnd/RunLoop.h"
#include "zelkengine/ChainedRequestManager.h"
#include "zelkengine/CoreController.h"
#include "zelkengine/Engine.h"

namespace zelkTest {

// The server address the tests give the harness.
inline constexpr const char* K_SERVER = "http://srv.test";

struct Delivered {
    int owner, event, requestId;
    fnd::Value data;
    double at; // seconds of the virtual clock
};

class EngineHarness {
public:
    using HttpFactory = std::function<std::unique_ptr<fnd::HttpClient>(fnd::RunLoop& loop)>;

    EngineHarness(const HttpFactory& makeHttp, std::string server)
        : mServer(std::move(server)), mpHttp(makeHttp(mLoop)), mEngine(mLoop, *mpHttp)
    {
        zelk::Engine& engine = mEngine;
        // Connection warnings are written whatever the debug setting; the tests keep them.
        engine.debugLog().setSink([this](const std::string& line) { mLogLines.push_back(line); });
        engine.servers().current["m2u"] = mServer;
        engine.servers().defaults["m2u"] = mServer;
        engine.identity().appVersion = "1.2.3";
        engine.identity().langCode = "en";
        engine.hooks().buildRequest = [this](int state, int requestId, int returnState,
                                             zelk::RequestRecord& into) {
            zelk::RequestRecord record;
            record.url = mServer + "/m2u/state/" + std::to_string(state) +
                         "?hwId=" + std::to_string(mEngine.identity().hwid);
            record.currState = state;
            record.returnState = returnState;
            record.requestId = requestId;
            record.requestType = state == 1 ? "POST" : "GET";
            into = record;
            return true;
        };
        engine.hooks().handleReply = [this](const zelk::ResponseRecord& response) {
            if (response.state == zelk::K_STATE_GET_DIRECTION_BY_BUNDLE) {
                mEngine.identity().hwid = 77;
                mEngine.controller().replaceHWIdInPendingRequests();
                return;
            }
            mEngine.eventsSendByCRManager(1000 + response.state, response.requestId,
                                          fnd::Value(response.response));
        };
        for (int owner : {0, 2, 3, 4})
            engine.switchboard().registerHandler(
                [this, owner](int event, int requestId, const fnd::Value& data) {
                    mDelivered.push_back({owner, event, requestId, data, seconds()});
                },
                owner);
    }

    double seconds() const { return double(mLoop.nowNanoseconds()) / 1e9; }
    // Starts the controller with plenty of free space and, unless asked not to, a hardware id.
    void start(bool withHardwareId = true)
    {
        if (withHardwareId)
            mEngine.identity().hwid = 5;
        mEngine.controller().setFreeSpace(1u << 30);
        mEngine.controller().start();
    }
    std::string url(int state, int hwid = 5) const
    {
        return mServer + "/m2u/state/" + std::to_string(state) +
               "?appVer=1.2.3&appLang=en&hwId=" + std::to_string(hwid);
    }
    // A request of the state under a fresh id.
    int queue(int state)
    {
        const int id = mEngine.controller().getNextRequestId();
        mEngine.controller().addState(state, id);
        return id;
    }
    std::vector<Delivered> eventsOf(int event) const
    {
        std::vector<Delivered> out;
        for (const Delivered& d : mDelivered)
            if (d.event == event)
                out.push_back(d);
        return out;
    }

    std::string mServer;
    std::shared_ptr<fnd::VirtualClock> mpClock = std::make_shared<fnd::VirtualClock>();
    fnd::RunLoop mLoop{mpClock};
    std::unique_ptr<fnd::HttpClient> mpHttp;
    zelk::Engine mEngine;
    std::vector<Delivered> mDelivered;
    std::vector<std::string> mLogLines;
};

} // namespace zelkTest
