#pragma once
// The network SDK's entry point for the host: starts and stops the SDK (the socket module and
// the UPnP module), brings the connection up and down, answers status queries by four-character
// selector, and runs the main-thread idle list on which the SDK's long-lived modules (the HTTP
// manager among them) do their periodic work. Everything here runs on the caller's (main)
// thread; the idle list has no lock.
//
// UPnP (gateway discovery and port mapping) sends multicast beyond the machine, so it stays off
// unless NetConnSetSettings turns it on (the module is the SDK's ProtoUpnp unless
// NetConnSetUpnpModule plugs in another);
// turned on it only discovers, and asks for a port mapping only where the setting allows it. The
// MAC text stays empty unless the socket module's settings name an interface.

#include "GreltSDK/NetConnIdle.h"

#include <cstdint>

// The UPnP module as this layer uses it; any member may be null.
struct NetConnUpnpModuleT {
    void* (*create)();
    void (*destroy)(void* module);
    int32_t (*control)(void* module, int32_t selector, int32_t value, int32_t value2, void* pointer);
    int32_t (*status)(void* module, int32_t selector, void* buffer, int32_t size);
};

struct NetConnSettingsT {
    int32_t upnpEnabled; // 0 (default): no UPnP module is created
    int32_t upnpPortMapping; // 0 (default): discovery only, even when the connect text names a port
};

void NetConnSetSettings(const NetConnSettingsT& settings);
NetConnSettingsT NetConnGetSettings();
// The module used at the next startup; null means none (the default is ProtoUpnp's).
void NetConnSetUpnpModule(const NetConnUpnpModuleT* module);

// 0, -1 when already started, -2 when memory is exhausted. "-singlethreaded" anywhere in params
// starts the socket module without threads.
int32_t NetConnStartup(const char* params);
// 0, or -1 when not started.
int32_t NetConnShutdown(uint32_t flags);
// Runs the socket module's connectivity check ('conn', bounded by its time-out) and notes the
// peer port given as "peerport=N" in options. Always 0.
int32_t NetConnConnect(const void* config, const char* options, int32_t flags);
int32_t NetConnDisconnect();
// The socket module's control; -1 when not started.
int32_t NetConnControl(int32_t selector, int32_t value, int32_t value2, void* pointer1, void* pointer2);
// See the selector table in the source; 'vers' and 'open' answer before startup, anything else
// then gives -1. A buffer, when given, is cleared first.
int32_t NetConnStatus(int32_t selector, int32_t value, void* buffer, int32_t size);
// "$" and twelve lower-case hex digits, or the empty text while the hardware address is unknown
// (no interface named in the socket settings). The same text object on every call.
const char* NetConnMAC();

// One pass of the idle list, at most every 5 ms (the first pass always runs).
void NetConnIdle();
