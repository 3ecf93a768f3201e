#pragma once
// The network SDK's library state: the threading mode, the global section "lib-global", and the
// library idle list (32 slots of {procedure, data}) that the idle thread "lib-idle" walks every
// 50 ms in threaded mode. Only the socket module creates and destroys the library.

#include <cstdint>

#include "GreltSDK/NetCrit.h"

using NetIdleProcT = void (*)(void* data);

// A negative priority selects single-threaded mode (no idle thread, sections do nothing); any
// other value starts the idle thread and returns once it runs.
void NetLibCreate(int32_t threadPriority);
// Stops the idle thread (threaded mode) and destroys the library's sections.
void NetLibDestroy();
// Whether the library runs single-threaded.
bool NetLibSingleThreaded();

// Empties the idle list.
void NetIdleReset();
// Appends {procedure, data}; a null procedure is ignored, and so is an add to a full list.
void NetIdleAdd(NetIdleProcT procedure, void* data);
// Clears the first slot holding exactly {procedure, data}, leaving a hole that the next pass
// fills with the last slot.
void NetIdleDel(NetIdleProcT procedure, void* data);
// One pass over the list under "lib-idle"; skipped when another thread holds it.
void NetIdleCall();
// Returns once any pass that was running has finished.
void NetIdleDone();
