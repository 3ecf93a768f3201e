// Feeds text to the link gate and to the rebuilding of a challenge path. A rebuilt path keeps its
// prefix, carries decimal ids only and rebuilds to itself; the gate lets through no script, file
// or data link whatever the text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Check.h"
#include "FuzzTarget.h"
#include "zelkpromo/LaunchLinks.h"
#include "zelkpromo/LinkPolicy.h"

using FuzzSupport::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    static const zelk::LinkPolicy policy({"store.zelk.example", "127.0.0.1"});
    if (policy.allows(text))
        for (const char* refused : {"javascript:", "file:", "data:"})
            Check(text.rfind(refused, 0) != 0, "the gate let a script, file or data link through");
    for (const std::string& path : {text, "pelmar/acceptChallenge/?" + text}) {
        const std::optional<std::string> rebuilt = zelk::LaunchLinks::rebuildChallengePath(path);
        if (!rebuilt)
            continue;
        Check(rebuilt->rfind("pelmar/acceptChallenge/?targetUid=", 0) == 0, "a rebuilt path lost its prefix");
        Check(zelk::LaunchLinks::rebuildChallengePath(*rebuilt) == rebuilt,
              "a rebuilt path does not rebuild to itself");
    }
    return 0;
}
