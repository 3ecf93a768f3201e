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

class CoreHarness {
public:
    using HttpFactory = std::function<std::unique_ptr<fnd::HttpClient>(fnd::RunLoop& loop)>;
    using SetupChange = std::function<void(zelk::CoreSdkSetup& setup)>;

    // Info lines ("key=value\n..."); the sandbox may be an earlier harness's folder. A factory
    // gives another HTTP client than the scripted one, and the director's address may be given.
    // The last change is made to the setup before the core is made.
    explicit CoreHarness(const std::string& info, const std::string& sandbox = std::string(),
                         const HttpFactory& makeHttp = nullptr, const std::string& director = std::string(),
                         const SetupChange& change = nullptr)
        : mSandboxPath(sandbox.empty() ? (mFolder.Path() / "sandbox").string() : sandbox)
    {
        mFolder.WriteFile("bundle/Info", info);
        mpBundle = std::make_unique<fnd::Bundle>((mFolder.Path() / "bundle").string());
        mpFiles = std::make_unique<fnd::FileManager>(fnd::Sandbox(mSandboxPath));
        mpFiles->setFreeSpaceSource([](const std::string&) { return uint64_t(1) << 30; });
        zelk::CoreSdkSetup setup;
        setup.loop = &mLoop;
        if (makeHttp)
            mpOwnHttp = makeHttp(mLoop);
        setup.http = mpOwnHttp ? mpOwnHttp.get() : &mHttp;
        if (!director.empty())
            setup.directorAddresses = {{"live", director}};
        setup.bundle = mpBundle.get();
        setup.files = mpFiles.get();
        setup.device.model = "x86_64";
        setup.device.name = "host";
        setup.device.systemName = "Linux";
        setup.gamesSiteAddress = "https://games.zelk.example/";
        setup.socialUi = &mUi;
        if (change)
            change(setup);
        mpSdk = std::make_unique<zelk::CoreSdk>(setup);
        mpSdk->log().setSink([this](const std::string& line) { mLogLines.push_back(line); });
    }

    zelk::CoreSdk& sdk() { return *mpSdk; }
    // Hands the core's reply handling a reply of the state, as the controller would.
    void reply(int state, const std::string& text, int requestId)
    {
        zelk::ResponseRecord response;
        response.state = state;
        response.requestId = requestId;
        response.response = text;
        mpSdk->replies().handle(response);
    }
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
