// Feeds reply texts of every module state to the core's reply handling, which hands them to the
// social module of a started, signed-in social service over a temporary sandbox. The first byte
// picks the module state; the rest is the reply.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "Check.h"
#include "FakeHttp.h"
#include "FuzzTarget.h"
#include "fnd/Bundle.h"
#include "fnd/FileManager.h"
#include "fnd/RunLoop.h"
#include "zelkcore/CoreSdk.h"
#include "zelkengine/CoreController.h"
#include "zelksocial/SocialService.h"

using FuzzSupport::Check;

namespace {

struct Social {
    Social()
    {
        char pattern[] = "/tmp/fuzz-socialreply-XXXXXX";
        const char* folder = ::mkdtemp(pattern);
        Check(folder != nullptr, "no temporary folder");
        root = folder;
        const fnd::FileManager writer{fnd::Sandbox(root)};
        const std::string info =
            "ServerEnvironment=live\nCFBundleVersion=1.2.3\nCFBundleURLSchemes=vy45,vy123\n"
            "DisableDeviceUDID=YES\n";
        writer.writeAtomically(root + "/bundle/Info", fnd::Bytes(info.begin(), info.end()));
        bundle = std::make_unique<fnd::Bundle>(root + "/bundle");
        files = std::make_unique<fnd::FileManager>(fnd::Sandbox(root + "/sandbox"));
        files->setFreeSpaceSource([](const std::string&) { return uint64_t(1) << 30; });
        zelk::CoreSdkSetup setup;
        setup.loop = &loop;
        setup.http = &http;
        setup.bundle = bundle.get();
        setup.files = files.get();
        sdk = std::make_unique<zelk::CoreSdk>(setup);
        sdk->log().setSink([](const std::string&) {});
        service = std::make_unique<zelk::SocialService>(*sdk);
        service->start();
        service->setUserIds(9001, std::string("500"));
        service->setAuthToken(std::string("tok"));
        service->setLoggedIn(true);
    }
    ~Social()
    {
        service.reset();
        sdk.reset();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    std::string root;
    std::shared_ptr<fnd::VirtualClock> clock = std::make_shared<fnd::VirtualClock>();
    fnd::RunLoop loop{clock};
    fndTest::FakeHttp http{loop};
    std::unique_ptr<fnd::Bundle> bundle;
    std::unique_ptr<fnd::FileManager> files;
    std::unique_ptr<zelk::CoreSdk> sdk;
    std::unique_ptr<zelk::SocialService> service;
};

const int K_STATES[] = {1,  2,  3,  5,  6,  8,  9,  10, 15, 17, 18, 22, 23, 24, 25, 26, 27, 28, 30,
                        31, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 99};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Social social;
    if (size == 0)
        return 0;
    zelk::ResponseRecord response;
    response.state = zelk::K_STATE_MODULE_REQUEST;
    response.requestId = 7;
    response.moduleId = social.service->module()->moduleId();
    response.moduleState = K_STATES[data[0] % (sizeof(K_STATES) / sizeof(K_STATES[0]))];
    response.response.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    social.sdk->replies().handle(response);
    // Delayed events and chained requests are let run, so they stay bounded.
    social.loop.advance(0.2);
    return 0;
}
