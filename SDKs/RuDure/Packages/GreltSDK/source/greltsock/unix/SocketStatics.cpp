// Puts back what the socket module's tests change: the module itself, the settings, the name
// resolver's override, and the lookup threads still running.
#include <sched.h>

#include "../NetStatics.h"
#include "Platform/NameResolver.h"
#include "SocketState.h"

void GreltNetStatics::ResetSockets()
{
    if (SocketModule() != nullptr)
        SocketDestroy(0);
    SocketSetSettings(K_SOCKET_SETTINGS_DEFAULT);
    // Each lookup thread ends once its record is freed; a test frees every record it made.
    while (SocketLookupThreadsLive() > 0)
        sched_yield();
    Platform::NameResolver::ClearOverride();
}
