#pragma once
// The connection API's state, open to its tests.

#include <cstdint>

#include "GreltSDK/ConnApi.h"

struct ProtoMangleRefT;
struct ProtoTunnelRefT;
struct ProtoUpnpRefT;
struct SocketT;
struct VoipGroupRefT;
struct VoipRefT;

struct ConnApiRefT {
    ConnApiCallbackT callback;
    void* callbackUser;
    int32_t memGroup;
    void* memGroupUser;

    uint16_t gamePort;
    uint16_t fallbackGamePort;
    uint16_t fallbackTunnelPort;
    uint16_t voipPort;
    uint16_t connType;
    uint16_t gameServerMask;
    uint16_t gameServerFallbackMask;
    uint32_t netmask;

    char gameName[32];
    char gameServerName[32];
    uint32_t gameServerClientId;
    uint32_t gameServerAddress;
    int32_t gameServerMode;

    int32_t linkBufferSize;
    NetGameUtilRefT* advertUtil;
    ProtoMangleRefT* mangle;
    ProtoTunnelRefT* tunnel;
    uint8_t tunnelCreatedHere;
    char tunnelKey[64];
    uint16_t tunnelPort;

    ProtoUpnpRefT* upnp;
    char mangleServer[48];

    VoipRefT* voip;
    uint8_t voipStartedHere;
    VoipGroupRefT* voipGroup;
    NetGameCommConstructT construct;

    char selfName[32];
    char selfAddress[64];
    int32_t selfIndex;
    uint32_t sessionId;

    int32_t connectTimeout;
    int32_t linkTimeout;
    int32_t mangleTimeout;
    int32_t utilMinInput;
    int32_t utilMaxOutput;
    int32_t utilWidth;

    uint8_t reportPending;
    uint8_t mangleEnabled;
    uint8_t tunnelEnabled;
    uint8_t upnpEnabled;
    uint8_t voipEnabled;
    uint8_t voipThroughHost;
    uint8_t peerWeb;
    uint8_t inCallback;
    uint8_t removalCallbacks;
    uint8_t autoUpdate;
    uint8_t zeroAddresses;

    SocketT* gameSocket;
    SocketT* voipSocket;
    SocketT* tunnelSocket;

    int32_t hostIndex;
    uint8_t active;

    ConnApiClientT gameServer;
    ConnApiClientListT list; // its client array runs on past the end of this record
};

// Reads one line (length bytes, no terminator needed) of the advertiser's listing: the advertised
// name (it must fit nameSize with its terminator) and the address that begins the third field
// after four characters. False for a line that holds no such pair.
bool ConnApiReadAdvertLine(const char* line, int32_t length, char* name, int32_t nameSize, uint32_t* address);
