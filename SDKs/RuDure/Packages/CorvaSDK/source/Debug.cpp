#include "CorvaSDK/Debug.h"

#include <csignal>

namespace Corva {

namespace Debug {

namespace {

void defaultAssert(bool condition, const char*, const char*, unsigned long, void*)
{
    if (!condition)
        std::raise(SIGINT);
}

// A verification failure is a caller's mistake the client survives: nothing to do.
void defaultVerify(bool, const char*, const char*, unsigned long, void*) { }

AssertFunction gAssert = &defaultAssert;
void* gpData = nullptr;
constexpr AssertFunction kVerify = &defaultVerify;

} // namespace

void SetAssertHook(AssertFunction function, void* data)
{
    gAssert = function ? function : &defaultAssert;
    gpData = data;
}

void callAssertHook(bool condition, const char* expression, const char* file, unsigned long line)
{
    gAssert(condition, expression, file, line, gpData);
}

void callVerifyHook(const char* expression, const char* file, unsigned long line)
{
    kVerify(false, expression, file, line, gpData);
}

} // namespace Debug

void DebugLinePrinter(const char*) { }

} // namespace Corva
