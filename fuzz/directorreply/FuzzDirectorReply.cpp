// Feeds reply texts to the SDK core's reply handling, on a core started over a temporary sandbox.
// The first byte picks the state; the rest is the reply (JSON; XML for the country state). A
// director reply's product and sell ids are set to the ones the fuzz bundle declares: ids the
// application does not declare halt the program on purpose (an integration error of the
// application, not of the reply).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "Check.h"
#include "FakeHttp.h"
#include "FuzzTarget.h"
#include "fnd/Bundle.h"
#include "fnd/FileManager.h"
#include "fnd/Json.h"
#include "fnd/RunLoop.h"
#include "zelkcore/CoreSdk.h"
#include "zelkengine/CoreController.h"

using FuzzSupport::Check;

namespace {

struct Core {
    Core()
    {
        char pattern[] = "/tmp/fuzz-directorreply-XXXXXX";
        const char* folder = ::mkdtemp(pattern);
        Check(folder != nullptr, "no temporary folder");
        root = folder;
        const fnd::FileManager writer{fnd::Sandbox(root)};
        const std::string info =
            "ServerEnvironment=live\nCFBundleVersion=1.2.3\nCFBundleURLSchemes=vy45,vy123\n"
            "ZelkServerHosts=127.0.0.1\nDisableDeviceUDID=YES\n";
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
        sdk->checkController();
    }
    ~Core()
    {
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
};

const int K_STATES[] = {1, 3, 4, 5, 6, 8, 10, 11, 12, 25, 34, 52, 69, 72, 74, 73};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Core core;
    if (size == 0)
        return 0;
    zelk::ResponseRecord response;
    response.state = K_STATES[data[0] % (sizeof(K_STATES) / sizeof(K_STATES[0]))];
    response.requestId = 7;
    response.moduleId = zelk::K_MODULE_ID_BIT;
    response.response.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    if (response.state == zelk::K_STATE_GET_DIRECTION_BY_BUNDLE) {
        if (auto reply = fnd::parseJson(response.response); reply && reply->asDictionary()) {
            reply->asDictionary()->set("productId", 45);
            reply->asDictionary()->set("sellId", 123);
            if (auto text = fnd::toJson(*reply))
                response.response = *text;
        }
    }
    core.sdk->replies().handle(response);
    // The queue stays bounded however many replies came.
    zelk::CoreController& controller = core.sdk->engine().controller();
    if (controller.requestsQ().size() > 64) {
        controller.requestsQ().clear();
        controller.networkRequests().clear();
    }
    return 0;
}
