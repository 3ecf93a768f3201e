#pragma once
// The client's diagnostic hooks. An assertion reports a condition that must hold; its hook is the
// application's to choose (SetAssertHook), and until one is set a failed assertion raises the
// interrupt signal in the own process so that an attached debugger stops there. A verification
// reports a call made in a state that does not allow it; the client carries on, so its hook does
// nothing. Both hooks get the user data given with the assertion hook. The hooks are set before
// the client runs and called on the thread that idles the client.
//
// DebugLinePrinter is where the printed records of the message log go; it discards every line,
// so no message text ever leaves the process through it.

namespace Corva {

namespace Debug {

// condition, the expression's text, the source file, the line, the user data.
using AssertFunction = void (*)(bool condition, const char* expression, const char* file, unsigned long line,
                                void* data);

// Stores the assertion hook and its user data; a null function puts the default back.
void SetAssertHook(AssertFunction function, void* data);

// Hands the assertion to the hook, which acts when condition is false.
void callAssertHook(bool condition, const char* expression, const char* file, unsigned long line);
// Reports a failed verification (the condition is always false) to the verification hook.
void callVerifyHook(const char* expression, const char* file, unsigned long line);

} // namespace Debug

// The line sink of the record printer: discards the line.
void DebugLinePrinter(const char* text);

} // namespace Corva
