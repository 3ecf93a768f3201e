#pragma once
// A core SDK over a temporary sandbox and bundle, a run loop with a virtual clock and the scripted
// HTTP client. The bundle's information dictionary is written by the test before the SDK is made.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FakeHttp.h"
#include "TestSupport/TempDir.h"
#include "fnd/Bundle.h"
#include "fnd/FileManager.h"
#include "fnd/RunLoop.h"
#include "zelkengine/ChainedRequest.h"
#include "zelkcore/CoreSdk.h"

namespace zelkTest {

// An event as a test's handler received it.
struct RecordedEvent {
    int event, requestId;
    fnd::Value data;
};

// The event ids in the order received.
inline std::vector<int> EventIds(const std::vector<RecordedEvent>& events)
{
    std::vector<int> out;
    for (const RecordedEvent& e : events)
        out.push_back(e.event);
    return out;
}

// A chained request waiting for every answer to one request id, writing down the events it takes.
class AnswerWaiter : public zelk::ChainedRequest {
public:
    AnswerWaiter(zelk::Engine& engine, int requestId, std::vector<RecordedEvent>& taken)
        : ChainedRequest(engine), miRequestId(requestId), mTaken(taken)
    {
    }
    bool isWaitingForResponseFromRequestId(int requestId, int) const override
    {
        return requestId == miRequestId;
    }
    void handleResponseFromRequestId(int requestId, int event, const fnd::Value& data) override
    {
        mTaken.push_back({event, requestId, data});
    }

private:
    int miRequestId;
    std::vector<RecordedEvent>& mTaken;
};

class CoreHarness {
public:
    using HttpFactory = std::function<std::unique_ptr<fnd::HttpClient>(fnd::RunLoop& loop)>;
    using SetupChange = std::function<void(zelk::CoreSdkSetup& setup)>;

    // Info lines ("key=value\n..."); the sandbox may be an earlier harness's folder. A factory
    // gives another HTTP client than the scripted one, and the director's address may be given.
    // The last change is made to the setup before the core is made.
    explicit CoreHarness(const std::string& info, const std::string& sandbox = std::string(),
                         const HttpFactory& makeHttp = nullptr, const std::string& director = std::string(),
                         const SetupChange& change = nullptr);

    zelk::CoreSdk& sdk() { return *mpSdk; }
    // Hands the core's reply handling a reply of the state, as the controller would.
    void reply(int state, const std::string& text, int requestId);
    zelk::Engine& engine() { return mpSdk->engine(); }

    TestSupport::TempDir mFolder;
    std::string mSandboxPath;
    std::shared_ptr<fnd::VirtualClock> mpClock = std::make_shared<fnd::VirtualClock>();
    fnd::RunLoop mLoop{mpClock};
    fndTest::FakeHttp mHttp{mLoop};
    std::unique_ptr<fnd::HttpClient> mpOwnHttp;
    std::unique_ptr<fnd::Bundle> mpBundle;
    std::unique_ptr<fnd::FileManager> mpFiles;
    zelk::RecordingSocialUi mUi;
    std::unique_ptr<zelk::CoreSdk> mpSdk;
    std::vector<std::string> mLogLines;
};

} // namespace zelkTest
