// Filter rules from the telemetry server's text, and their matching against events.
#include "telemetry/TelemetryFilter.h"

#include <cstring>

namespace {

constexpr int32_t kMaxRules = 32;

bool IsFilterAlnum(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsSlash(char c)
{
    return c == '/' || c == '\\';
}

// Reads a four-character token at p (digits, letters or '*'; any '*' only as "****").
bool ReadToken(const char*& p, char token[5])
{
    bool star = false, other = false;
    for (int i = 0; i < 4; ++i) {
        if (!IsFilterAlnum(p[i]) && p[i] != '*')
            return false;
        (p[i] == '*' ? star : other) = true;
        token[i] = p[i];
    }
    token[4] = 0;
    p += 4;
    return !(star && other);
}

const char* SkipToTokenStart(const char* p)
{
    while (*p != 0 && !IsFilterAlnum(*p) && *p != '*')
        ++p;
    return p;
}

// Parses one rule after its sign; false when it is malformed.
bool ParseRule(const char*& p, TelemetryRuleT& rule)
{
    p = SkipToTokenStart(p);
    if (!ReadToken(p, rule.strModule))
        return false;
    while (*p != 0 && !IsSlash(*p))
        ++p;
    if (*p == 0)
        return false;
    p = SkipToTokenStart(p);
    if (!ReadToken(p, rule.strGroup))
        return false;
    std::strcpy(rule.strString, "****");
    rule.strCondition[0] = 0;
    if (IsSlash(*p)) {
        ++p;
        if (!ReadToken(p, rule.strString))
            return false;
        if (IsSlash(p[0]) && p[1] == '&') {
            p += 2;
            size_t length = 0;
            while (p[length] != 0 && p[length] != ',' && length < sizeof(rule.strCondition) - 1)
                ++length;
            std::memcpy(rule.strCondition, p, length);
            rule.strCondition[length] = 0;
            p += length;
        }
    }
    return true;
}

bool CodeMatches(const char* rule, const char* code)
{
    return std::strcmp(rule, "****") == 0 || std::strcmp(rule, code) == 0;
}

// The value of field name (length bytes) in the attribute record, or null; a field starts the
// record or follows a control character or space.
const char* FieldValue(const char* attributes, const char* name, size_t length)
{
    for (const char* p = attributes; (p = std::strstr(p, "=")) != nullptr; ++p) {
        const size_t offset = static_cast<size_t>(p - attributes);
        if (offset < length || std::strncmp(p - length, name, length) != 0)
            continue;
        if (offset == length || static_cast<unsigned char>(p[-static_cast<long>(length) - 1]) <= ' ')
            return p + 1;
    }
    return nullptr;
}

bool ConditionHolds(const char* condition, const char* attributes)
{
    size_t end = std::strlen(condition);
    const bool open = end > 0 && condition[end - 1] == '*';
    if (open)
        --end;
    int32_t terms = 0;
    for (size_t start = 0; start <= end;) {
        size_t stop = start;
        while (stop < end && condition[stop] != '&')
            ++stop;
        const char* term = condition + start;
        const size_t termLength = stop - start;
        if (termLength > 0) {
            const char* equals = static_cast<const char*>(std::memchr(term, '=', termLength));
            const size_t nameLength = equals != nullptr ? static_cast<size_t>(equals - term) : termLength;
            const char* value = FieldValue(attributes, term, nameLength);
            if (value == nullptr)
                return false;
            if (equals != nullptr) {
                const size_t valueLength = termLength - nameLength - 1;
                if (std::strncmp(value, equals + 1, valueLength) != 0)
                    return false;
            }
            ++terms;
        }
        start = stop + 1;
    }
    if (open)
        return true;
    int32_t fields = 0;
    for (const char* p = attributes; *p != 0; ++p)
        fields += *p == '=' ? 1 : 0;
    return fields == terms;
}

} // namespace

int32_t TelemetryFilterParse(TelemetryFilterT* filter, const char* text)
{
    filter->iCount = 0;
    if (text == nullptr)
        return 0;
    const char* p = text;
    while (filter->iCount < kMaxRules) {
        while (*p != 0 && *p != '+' && *p != '-')
            ++p;
        if (*p == 0)
            break;
        TelemetryRuleT& rule = filter->aRules[filter->iCount];
        rule.iDecision = *p++ == '+' ? 1 : -1;
        if (!ParseRule(p, rule))
            continue; // resumes at the next sign
        ++filter->iCount;
        while (*p != 0 && *p != ',')
            ++p;
    }
    return filter->iCount;
}

bool TelemetryFilterKeeps(const TelemetryFilterT& filter, const char codes[3][5], const char* attributes)
{
    int32_t decision = 1;
    for (int32_t i = 0; i < filter.iCount; ++i) {
        const TelemetryRuleT& rule = filter.aRules[i];
        if (CodeMatches(rule.strModule, codes[0]) && CodeMatches(rule.strGroup, codes[1]) &&
            CodeMatches(rule.strString, codes[2]) &&
            (rule.strCondition[0] == 0 || ConditionHolds(rule.strCondition, attributes)))
            decision = rule.iDecision;
    }
    return decision > 0;
}
