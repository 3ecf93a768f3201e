#pragma once
// The mobile SDK's core as the fuzz targets of its replies use it: a core over a temporary
// sandbox (removed at exit), a bundle of a live build declaring product 45 and sell id 123, a
// virtual clock, the scripted HTTP client that reaches no server, and a silent log.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "Check.h"
#include "FakeHttp.h"
#include "fnd/Bundle.h"
#include "fnd/FileManager.h"
#include "fnd/RunLoop.h"
#include "zelkcore/CoreSdk.h"

namespace FuzzSupport {

struct ZelkSandbox {
    // The folder is named after the target; extra lines go into the bundle's information.
    explicit ZelkSandbox(const std::string& name, const std::string& extraInfo = std::string())
    {
        std::string pattern = "/tmp/fuzz-" + name + "-XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        const char* folder = ::mkdtemp(buffer.data());
        Check(folder != nullptr, "no temporary folder");
        root = folder;
        const fnd::FileManager writer{fnd::Sandbox(root)};
        const std::string info =
            "ServerEnvironment=live\nCFBundleVersion=1.2.3\nCFBundleURLSchemes=vy45,vy123\n"
            "DisableDeviceUDID=YES\n" +
            extraInfo;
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
    }
    ~ZelkSandbox()
    {
        sdk.reset();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    ZelkSandbox(const ZelkSandbox&) = delete;
    ZelkSandbox& operator=(const ZelkSandbox&) = delete;

    std::string root;
    std::shared_ptr<fnd::VirtualClock> clock = std::make_shared<fnd::VirtualClock>();
    fnd::RunLoop loop{clock};
    fndTest::FakeHttp http{loop};
    std::unique_ptr<fnd::Bundle> bundle;
    std::unique_ptr<fnd::FileManager> files;
    std::unique_ptr<zelk::CoreSdk> sdk;
};

} // namespace FuzzSupport
