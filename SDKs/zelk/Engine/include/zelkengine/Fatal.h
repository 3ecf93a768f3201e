#pragma once
// Integration errors of the host application (a link scheme it must declare and does not) stop
// the program: the message goes to the fatal hook, which by default writes it to standard error,
// and the program aborts. A host may set its own hook to report the message first; if the hook
// returns, the program still aborts.

#include <string>

namespace zelk {

using FatalHook = void (*)(const std::string& message);

// Null restores the default hook. Answers the hook set before.
FatalHook setFatalHook(FatalHook hook);
[[noreturn]] void fatalError(const std::string& message);

} // namespace zelk
