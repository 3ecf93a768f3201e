/*
 * Sets up a core SDK over temporary files and hands it replies for a test. The constructor writes
 * the bundle, fills a setup that points at the harness's own members, and only then makes the SDK.
 */
#include "CoreFixture.h"

namespace zelkTest {

CoreHarness::CoreHarness(const std::string& info, const std::string& sandbox, const HttpFactory& makeHttp,
                         const std::string& director, const SetupChange& change)
    : mSandboxPath(sandbox.empty() ? (mFolder.Path() / "sandbox").string() : sandbox)
{
    mFolder.WriteFile("bundle/Info", info);
    mpBundle = std::make_unique<fnd::Bundle>((mFolder.Path() / "bundle").string());
    mpFiles = std::make_unique<fnd::FileManager>(fnd::Sandbox(mSandboxPath));
    // A fixed gigabyte, so results do not depend on the disk of the machine.
    mpFiles->setFreeSpaceSource([](const std::string&) { return uint64_t(1) << 30; });
    zelk::CoreSdkSetup setup;
    setup.loop = &mLoop;
    if (makeHttp)
        mpOwnHttp = makeHttp(mLoop);
    // A client from the factory takes the place of the scripted one.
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
    // Runs after the defaults are set, so it can replace any of them.
    if (change)
        change(setup);
    mpSdk = std::make_unique<zelk::CoreSdk>(setup);
    mpSdk->log().setSink([this](const std::string& line) { mLogLines.push_back(line); });
}

void CoreHarness::reply(int state, const std::string& text, int requestId)
{
    zelk::ResponseRecord response;
    response.state = state;
    response.requestId = requestId;
    response.response = text;
    mpSdk->replies().handle(response);
}

} // namespace zelkTest
