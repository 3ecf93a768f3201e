#pragma once
// The rasterizer's error exit. tsi_Error throws ErrorExit; each public entry point runs its body
// through FF_RunEntryPoint, which catches it, shuts the entry point's handler down and reports
// the code. C++ unwinding replaces a saved execution context, so no jump crosses a frame with
// destructors and nothing is thrown past a public boundary.

#include "Fontara/MemHandler.h"

namespace Fontara {

struct ErrorExit {
    int code;
};

// Runs body() (which returns a value of type R) as the entry point of handler mem. On success
// *errCode is 0 and the body's value is returned; on an error raised below it the handler is shut
// down (everything it owns freed), *errCode holds the code and fallback is returned.
template <class R, class Body>
R FF_RunEntryPoint(tsiMemhandler* mem, int* errCode, R fallback, Body&& body)
{
    *errCode = 0;
    if (mem)
        ++mem->openEntryPoints;
    try {
        R result = body();
        if (mem)
            --mem->openEntryPoints;
        return result;
    } catch (const ErrorExit& e) {
        *errCode = e.code;
        tsi_EmergencyShutDown(mem);
        return fallback;
    }
}

// Entry points whose error out-parameter is optional: with it given they are entry points as
// above; without it (internal callers) an error goes on to the enclosing entry point.
template <class R, class Body>
R FF_RunOptionalEntryPoint(tsiMemhandler* mem, int* errCode, R fallback, Body&& body)
{
    if (!errCode)
        return body();
    return FF_RunEntryPoint<R>(mem, errCode, fallback, body);
}

} // namespace Fontara
