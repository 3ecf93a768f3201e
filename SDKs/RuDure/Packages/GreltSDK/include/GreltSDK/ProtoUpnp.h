#pragma once
// The UPnP module: finds the local Internet gateway with SSDP, reads its description and asks it
// over SOAP for the external address and a UDP port mapping. One process-wide object shared by
// reference count, driven by its own entry on the network-connection idle list; every command
// is asynchronous (see ProtoUpnpControl and ProtoUpnpStatus for the selectors).
//
// Discovery sends multicast that would leave the machine, so it stays off unless the settings
// turn it on ('disc' is then refused and no datagram is ever sent); the SSDP address and port are
// settings too, for tests that run a fake gateway.

#include <cstdint>

struct ProtoUpnpRefT; // opaque

struct ProtoUpnpSettingsT {
    int32_t discovery; // 0 (default): no discovery datagram is sent
    uint32_t ssdpAddress; // host order; default 239.255.255.250
    int32_t ssdpPort; // default 1900
};

void ProtoUpnpSetSettings(const ProtoUpnpSettingsT& settings);
ProtoUpnpSettingsT ProtoUpnpGetSettings();

// The object, made on the first call and counted on every later one; null when it cannot be made.
ProtoUpnpRefT* ProtoUpnpCreate();
ProtoUpnpRefT* ProtoUpnpGetRef();
// Drops one reference; the last one frees the object.
void ProtoUpnpDestroy(ProtoUpnpRefT* ref);
// Settings ('abrt', 'host', 'extp', 'intp', 'port', 'ldur', 'spam'): 0. Commands ('disc', 'macr'
// with 'dscg', 'addp', 'upnp' or 'test', 'desc', 'sdsc', 'gvar', 'gadr', 'gprt', 'ggpt', 'dprt',
// 'aprt'): 0 when started; -1 while another runs, before discovery, without a service, or unknown.
int32_t ProtoUpnpControl(ProtoUpnpRefT* ref, int32_t selector, int32_t value, int32_t value2,
                         const char* text);
int32_t ProtoUpnpStatus(ProtoUpnpRefT* ref, int32_t selector, void* buffer, int32_t size);
// One step of the current command or macro; the idle entry calls it.
void ProtoUpnpUpdate(ProtoUpnpRefT* ref);
