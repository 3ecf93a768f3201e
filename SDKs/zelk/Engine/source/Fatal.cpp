#include "zelkengine/Fatal.h"

#include <cstdio>
#include <cstdlib>

namespace zelk {
namespace {

void WriteToStandardError(const std::string& message)
{
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
}

FatalHook gHook = &WriteToStandardError;

} // namespace

FatalHook setFatalHook(FatalHook hook)
{
    const FatalHook previous = gHook;
    gHook = hook ? hook : &WriteToStandardError;
    return previous;
}

void fatalError(const std::string& message)
{
    gHook(message);
    std::abort();
}

} // namespace zelk
