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

#include "GreltSDK/Socket.h"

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

// The selectors of ProtoUpnpControl: four-character codes, each with what it sets or starts. Settings
// answer 0; commands 0 when started, -1 while another runs, before discovery, without a service or
// for any other code.
enum ProtoUpnpControlE : int32_t {
    // Stops the command that runs and returns to idle.
    PROTOUPNP_CONTROL_ABORT = GRELT_CODE('a', 'b', 'r', 't'),
    // value: the remote host of the port mappings (-1: any host).
    PROTOUPNP_CONTROL_REMOTEHOST = GRELT_CODE('h', 'o', 's', 't'),
    // value: the external port of the port mappings.
    PROTOUPNP_CONTROL_EXTERNALPORT = GRELT_CODE('e', 'x', 't', 'p'),
    // value: the internal port of the port mappings.
    PROTOUPNP_CONTROL_INTERNALPORT = GRELT_CODE('i', 'n', 't', 'p'),
    // value: both the external and the internal port of the port mappings.
    PROTOUPNP_CONTROL_PORT = GRELT_CODE('p', 'o', 'r', 't'),
    // value: the lease duration of the port mappings.
    PROTOUPNP_CONTROL_LEASEDURATION = GRELT_CODE('l', 'd', 'u', 'r'),
    // value: the verbosity level, also handed to the HTTP client.
    PROTOUPNP_CONTROL_VERBOSE = GRELT_CODE('s', 'p', 'a', 'm'),
    // Starts discovering the gateway; -1 while discovery is off in the settings.
    PROTOUPNP_CONTROL_DISCOVER = GRELT_CODE('d', 'i', 's', 'c'),
    // value: a PROTOUPNP_MACRO_* code: runs that chain of commands.
    PROTOUPNP_CONTROL_MACRO = GRELT_CODE('m', 'a', 'c', 'r'),
    // Fetches the gateway's description; -1 before discovery.
    PROTOUPNP_CONTROL_DESCRIBE = GRELT_CODE('d', 'e', 's', 'c'),
    // Fetches the current service's description.
    PROTOUPNP_CONTROL_SERVICEDESCRIPTION = GRELT_CODE('s', 'd', 's', 'c'),
    // text: a state variable's name, asked of the service.
    PROTOUPNP_CONTROL_QUERYVARIABLE = GRELT_CODE('g', 'v', 'a', 'r'),
    // Asks the gateway for its external address.
    PROTOUPNP_CONTROL_GETEXTERNALADDRESS = GRELT_CODE('g', 'a', 'd', 'r'),
    // Asks the gateway for the port mapping of the external port.
    PROTOUPNP_CONTROL_GETPORTMAPPING = GRELT_CODE('g', 'p', 'r', 't'),
    // value: an index: asks the gateway for the port mapping at that index.
    PROTOUPNP_CONTROL_GETPORTMAPPINGAT = GRELT_CODE('g', 'g', 'p', 't'),
    // Deletes the port mapping of the external port.
    PROTOUPNP_CONTROL_DELETEPORTMAPPING = GRELT_CODE('d', 'p', 'r', 't'),
    // Adds the port mapping (deleting an existing one first).
    PROTOUPNP_CONTROL_ADDPORTMAPPING = GRELT_CODE('a', 'p', 'r', 't'),
};

// The macros PROTOUPNP_CONTROL_MACRO runs: four-character codes, each with the commands it chains.
enum ProtoUpnpMacroE : int32_t {
    // Discovers the gateway, reads its description and its external address.
    PROTOUPNP_MACRO_DISCOVER = GRELT_CODE('d', 's', 'c', 'g'),
    // Checks for the port mapping, then adds it.
    PROTOUPNP_MACRO_ADDPORT = GRELT_CODE('a', 'd', 'd', 'p'),
    // Discovers, describes, asks the external address, checks for the mapping and adds it.
    PROTOUPNP_MACRO_UPNP = GRELT_CODE('u', 'p', 'n', 'p'),
    // Runs every command in turn, adding and deleting mappings, for diagnosis.
    PROTOUPNP_MACRO_TEST = GRELT_CODE('t', 'e', 's', 't'),
};

int32_t ProtoUpnpControl(ProtoUpnpRefT* ref, int32_t selector, int32_t value, int32_t value2,
                         const char* text);

// The selectors of ProtoUpnpStatus: four-character codes, each with what it answers. Any other code
// goes to the HTTP client's ProtoHttpStatus.
enum ProtoUpnpStatusE : int32_t {
    // buffer: the last response's body.
    PROTOUPNP_QUERY_RESPONSEBODY = GRELT_CODE('b', 'o', 'd', 'y'),
    // buffer: the last request's body.
    PROTOUPNP_QUERY_REQUESTBODY = GRELT_CODE('r', 'b', 'd', 'y'),
    // buffer: the gateway's friendly name.
    PROTOUPNP_QUERY_DEVICENAME = GRELT_CODE('d', 'n', 'a', 'm'),
    // buffer: the gateway's unique device name.
    PROTOUPNP_QUERY_DEVICEUDN = GRELT_CODE('d', 'u', 'r', 'n'),
    // The selector of the command in its state (PROTOUPNP_QUERY_IDLE when idle).
    PROTOUPNP_QUERY_COMMAND = GRELT_CODE('c', 't', 'r', 'l'),
    // 1 once a gateway is discovered.
    PROTOUPNP_QUERY_DISCOVERED = GRELT_CODE('d', 'i', 's', 'c'),
    // 1 when no command or macro runs, else 0.
    PROTOUPNP_QUERY_DONE = GRELT_CODE('d', 'o', 'n', 'e'),
    // 1 when no command runs, else 0.
    PROTOUPNP_QUERY_IDLE = GRELT_CODE('i', 'd', 'l', 'e'),
    // The gateway's external IPv4 address.
    PROTOUPNP_QUERY_EXTERNALADDRESS = GRELT_CODE('e', 'x', 't', 'n'),
    // The external port of the port mappings.
    PROTOUPNP_QUERY_EXTERNALPORT = GRELT_CODE('e', 'x', 't', 'p'),
    // The internal port of the port mappings.
    PROTOUPNP_QUERY_INTERNALPORT = GRELT_CODE('i', 'n', 't', 'p'),
    // The last UPnP error, else the last HTTP error.
    PROTOUPNP_QUERY_LASTERROR = GRELT_CODE('l', 'e', 'r', 'r'),
    // The selector of the macro's current command (0 without a macro); buffer: its name.
    PROTOUPNP_QUERY_MACROSTEP = GRELT_CODE('m', 'a', 'c', 'r'),
    // The PROTOUPNP_STATUS_* bits of what was learnt and done.
    PROTOUPNP_QUERY_STATUS = GRELT_CODE('s', 't', 'a', 't'),
};

int32_t ProtoUpnpStatus(ProtoUpnpRefT* ref, int32_t selector, void* buffer, int32_t size);
// One step of the current command or macro; the idle entry calls it.
void ProtoUpnpUpdate(ProtoUpnpRefT* ref);
