#pragma once
// Wide text made fit for a log line or a console: printable ASCII kept, every other code unit
// shown as '?', so a name read from a data file cannot put control characters into the output.

#include <string>
#include <string_view>

namespace vystl {

std::string printable_ascii(std::u16string_view text);

} // namespace vystl
