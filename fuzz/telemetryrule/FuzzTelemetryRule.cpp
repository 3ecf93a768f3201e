// The fuzz bytes up to the first line feed are the filter text; what follows is an event's
// attribute record. Parses the rules, checks each is well formed, and matches a few events.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "Check.h"
#include "FuzzTarget.h"
#include "telemetry/TelemetryFilter.h"

namespace {

// Accepts exactly four ASCII letters or digits, or the wildcard as a whole: "LEVL" and "****"
// pass, while "LE**" fails on its first star. The length is tested first, so the loop's four reads
// stay inside the string.
bool TokenOk(const char* token)
{
    if (std::strlen(token) != 4)
        return false;
    if (std::strcmp(token, "****") == 0)
        return true;
    for (int i = 0; i < 4; ++i) {
        const char c = token[i];
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using FuzzSupport::Check;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\n');
    // Without a line feed, split is npos and this takes the whole input as rules, leaving the
    // attributes empty.
    const std::string rules = input.substr(0, split);
    std::string attributes = split == std::string::npos ? "" : input.substr(split + 1);
    // Keeps at most 255 bytes, then cuts at the first zero byte because the assignment goes
    // through c_str().
    attributes = attributes.substr(0, 255).c_str();

    // Static, so it still holds the previous input's rules when the next parse starts; only the
    // first count entries are checked.
    static TelemetryFilterT filter;
    const int32_t count = TelemetryFilterParse(&filter, rules.c_str());
    Check(count >= 0 && count <= 32 && count == filter.iCount, "rule count out of bounds");
    for (int32_t i = 0; i < count; ++i) {
        const TelemetryRuleT& rule = filter.aRules[i];
        Check(rule.iDecision == 1 || rule.iDecision == -1, "bad decision");
        Check(TokenOk(rule.strModule) && TokenOk(rule.strGroup) && TokenOk(rule.strString), "bad token");
        Check(std::strlen(rule.strCondition) < sizeof(rule.strCondition), "condition not terminated");
    }
    static const char kCodes[][3][5] = {{"GAME", "LEVL", "STRT"}, {"MENU", "****", "0000"}};
    for (const auto& codes : kCodes)
        TelemetryFilterKeeps(filter, codes, attributes.c_str());
    return 0;
}
