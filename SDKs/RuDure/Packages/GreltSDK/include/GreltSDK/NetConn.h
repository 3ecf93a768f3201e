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
#include "GreltSDK/Socket.h"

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

// The selectors NetConnStatus answers itself: four-character codes, each with what it answers.
enum NetConnStatusE : int32_t {
    // The SDK's version number, also before startup.
    NETCONN_QUERY_VERSION = GRELT_CODE('v', 'e', 'r', 's'),
    // 1 once started, else 0; also before startup.
    NETCONN_QUERY_OPEN = GRELT_CODE('o', 'p', 'e', 'n'),
    // Always 1: the connection is broadband.
    NETCONN_QUERY_BROADBAND = GRELT_CODE('b', 'b', 'n', 'd'),
    // Always 1: the network cable is in.
    NETCONN_QUERY_PLUGGED = GRELT_CODE('p', 'l', 'u', 'g'),
    // Always 4.
    NETCONN_QUERY_ENVIRONMENT = GRELT_CODE('e', 'n', 'v', 'i'),
    // Always 4.
    NETCONN_QUERY_TYPE = GRELT_CODE('t', 'y', 'p', 'e'),
    // The connection status code of the last check (such as '+onl').
    NETCONN_QUERY_CONNECTION = GRELT_CODE('c', 'o', 'n', 'n'),
    // 1 when the connection status is '+onl', else 0.
    NETCONN_QUERY_ONLINE = GRELT_CODE('o', 'n', 'l', 'n'),
    // The process state; -1 when none was set.
    NETCONN_QUERY_PROCESS = GRELT_CODE('p', 'r', 'o', 'c'),
    // The external port UPnP mapped, once it is mapped; else the socket module's answer.
    NETCONN_QUERY_UPNPPORT = GRELT_CODE('u', 'p', 'n', 'p'),
};

// Before startup only NETCONN_QUERY_VERSION and NETCONN_QUERY_OPEN answer, anything else gives -1;
// after it, any code not in NetConnStatusE goes to the socket module's SocketInfo. A buffer, when
// given, is cleared first.
int32_t NetConnStatus(int32_t selector, int32_t value, void* buffer, int32_t size);
// "$" and twelve lower-case hex digits, or the empty text while the hardware address is unknown
// (no interface named in the socket settings). The same text object on every call.
const char* NetConnMAC();

// One pass of the idle list, at most every 5 ms (the first pass always runs).
void NetConnIdle();
