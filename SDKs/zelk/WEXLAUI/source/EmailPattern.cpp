// GCC 12 reports std::regex's own state copies as "may be used uninitialized" when optimising
// with the sanitizers on (a false report inside the standard library's headers). The pattern lives
// alone in this file so that only the regex's code is excused, from before any header is read.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include "EmailPattern.h"

#include <regex>

namespace zelk {

bool MatchesEmailPattern(const std::string& text)
{
    static const std::regex pattern(
        "(?:[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+(?:\\.[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+)*"
        "|\"(?:[\\x01-\\x08\\x0b\\x0c\\x0e-\\x1f\\x21\\x23-\\x5b\\x5d-\\x7f]"
        "|\\\\[\\x01-\\x09\\x0b\\x0c\\x0e-\\x7f])*\")"
        "@(?:(?:[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?\\.)+[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?"
        "|\\[(?:(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\\.){3}"
        "(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?|[A-Za-z0-9-]*[A-Za-z0-9]:"
        "(?:[\\x01-\\x08\\x0b\\x0c\\x0e-\\x1f\\x21-\\x7f]|\\\\[\\x01-\\x09\\x0b\\x0c\\x0e-\\x7f])+)\\])");
    return std::regex_match(text, pattern);
}

} // namespace zelk
