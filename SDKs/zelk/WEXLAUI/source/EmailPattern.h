#pragma once
// The e-mail address pattern the account flow checks typed addresses against: a dotted or quoted
// local part, "@", then a dotted host name or a bracketed IPv4 address.

#include <string>

namespace zelk {

bool MatchesEmailPattern(const std::string& text);

} // namespace zelk
