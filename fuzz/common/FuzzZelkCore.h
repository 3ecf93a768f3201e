#pragma once
// The mobile SDK's core for the SDK's fuzz targets: started over a scratch sandbox and bundle
// (removed when it goes), a virtual clock and the scripted HTTP client, its log silent. The
// bundle declares the URL schemes of product 45 and sell id 123 and takes loopback servers.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "Check.h"
#include "FakeHttp.h"
#include "fnd/Bundle.h"
#include "fnd/FileManager.h"
#include "fnd/RunLoop.h"
#include "zelkcore/CoreSdk.h"

namespace FuzzSupport {

struct ZelkCore {
    // name: the scratch folder's name part.
    explicit ZelkCore(const std::string& name)
    {
        std::string pattern = "/tmp/fuzz-" + name + "-XXXXXX";
        const char* folder = ::mkdtemp(pattern.data());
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
    ~ZelkCore()
    {
        sdk.reset();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    ZelkCore(const ZelkCore&) = delete;
    ZelkCore& operator=(const ZelkCore&) = delete;

    std::string root;
    std::shared_ptr<fnd::VirtualClock> clock = std::make_shared<fnd::VirtualClock>();
    fnd::RunLoop loop{clock};
    fndTest::FakeHttp http{loop};
    std::unique_ptr<fnd::Bundle> bundle;
    std::unique_ptr<fnd::FileManager> files;
    std::unique_ptr<zelk::CoreSdk> sdk;
};

} // namespace FuzzSupport
