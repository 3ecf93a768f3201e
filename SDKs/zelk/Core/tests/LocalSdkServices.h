#pragma once
// The project's local services of the mobile SDK (Tools/OnlineServices, zarvo_services.sdk_services)
// for a test: Debian's Python runs them over HTTPS on 127.0.0.1 with an authority of their own,
// keeping their database in a fresh folder of the test. Ready once the services printed their
// address; they stop when this object goes (their standard input closes, and they are ended by
// their id if they do not leave within a minute).

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestSupport/PythonServices.h"
#include "TestSupport/TempDir.h"

namespace zelkTest {

class LocalSdkServices {
public:
    // Extra arguments of the services ("--app", "com.zelk.game:123:45" adds a game).
    explicit LocalSdkServices(const std::vector<std::string>& extra = {})
        : mFolder("sdk-services"), mServices(Arguments(mFolder, extra))
    {
        // The line "ready <base> <authority>".
        if (mServices.readyWords().size() >= 2) {
            mBase = mServices.readyWords()[0];
            mAuthority = mServices.readyWords()[1];
        }
    }

    LocalSdkServices(const LocalSdkServices&) = delete;
    LocalSdkServices& operator=(const LocalSdkServices&) = delete;

    bool ready() const { return !mBase.empty(); }
    // The services' base address (https://127.0.0.1:<port>) and the authority's PEM file.
    const std::string& base() const { return mBase; }
    const std::string& authority() const { return mAuthority; }
    // Their database.
    std::filesystem::path database() const { return mFolder.Path() / "home" / "services.db"; }
    // What they printed (for a failure's message).
    const std::string& output() const { return mServices.output(); }
    // The lines of their log (one JSON object each) of requests they answered with the status.
    std::vector<std::string> logLinesWithStatus(int status) const
    {
        std::vector<std::string> lines;
        std::ifstream log(mFolder.Path() / "home" / "sdk.log");
        const std::string mark = "\"status\": " + std::to_string(status);
        for (std::string line; std::getline(log, line);) {
            const size_t at = line.find(mark);
            if (at != std::string::npos && !std::isdigit(static_cast<unsigned char>(line[at + mark.size()])))
                lines.push_back(line);
        }
        return lines;
    }

private:
    static std::vector<std::string> Arguments(const TestSupport::TempDir& folder,
                                              const std::vector<std::string>& extra)
    {
        std::vector<std::string> arguments{"-m", "zarvo_services.sdk_services", "--home",
                                           (folder.Path() / "home").string()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return arguments;
    }

    TestSupport::TempDir mFolder;
    TestSupport::PythonServices mServices;
    std::string mBase;
    std::string mAuthority;
};

} // namespace zelkTest
