#pragma once
// The telemetry filter: at most 32 rules, each a decision (+1 keep, -1 drop), module, group and
// string codes ("****" matches any) and an optional condition on the attributes. The last rule
// that matches an event decides; with none matching the event is kept.

#include <cstdint>

struct TelemetryRuleT {
    int32_t iDecision;
    char strModule[5];
    char strGroup[5];
    char strString[5];
    char strCondition[256]; // from after the '&', up to the rule's ','; empty for none
};

struct TelemetryFilterT {
    TelemetryRuleT aRules[32];
    int32_t iCount;
};

// Parses "[+-]MODL/GRUP[/STRG[/&COND]]" rules separated by ','; a malformed rule is skipped and
// parsing resumes at the next '+' or '-'. Null or empty text leaves no rule. Returns the count.
int32_t TelemetryFilterParse(TelemetryFilterT* filter, const char* text);
// Whether the event is kept. codes: module, group and string, four characters each; attributes:
// the event's tag-field record (fields separated by line feeds).
bool TelemetryFilterKeeps(const TelemetryFilterT& filter, const char codes[3][5], const char* attributes);
