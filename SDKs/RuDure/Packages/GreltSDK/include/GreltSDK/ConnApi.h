#pragma once
// The connection API: the peer connections of one game session. For every member it brings up a
// game connection (a game link over a comm the game utility makes) and a voice connection (through
// a voice group), optionally through the tunnel; a direct attempt that times out falls back to the
// NAT demangler, and then to a game server when the masks allow. Every change of a connection's
// status is reported through the callback. Owner's thread only; the update runs from the
// network-connection idle list unless auto-update is turned off.
//
// Status values (game and voice): 0 to be started, 1 connecting, 2 to be demangled, 3 active,
// 5 disconnected (closed, failed or removed).
#include <cstdint>

#include "GreltSDK/NetGameLink.h"
#include "GreltSDK/NetGameUtil.h"
#include "GreltSDK/Socket.h"

enum : uint8_t {
    CONNAPI_STATUS_INIT = 0,
    CONNAPI_STATUS_CONN = 1,
    CONNAPI_STATUS_MNGL = 2,
    CONNAPI_STATUS_ACTV = 3,
    CONNAPI_STATUS_DISC = 5,
};
// Connection flags of a game or voice connection.
enum : uint8_t {
    CONNAPI_CONNFLAG_CONNECTED = 4,
    CONNAPI_CONNFLAG_GAMESERV = 8,
    CONNAPI_CONNFLAG_DEMANGLED = 16,
};
// Connection type bits.
enum : uint16_t { CONNAPI_CONNTYPE_GAME = 1, CONNAPI_CONNTYPE_VOIP = 2 };
// Callback event types.
enum : int32_t { CONNAPI_CBTYPE_GAMEEVENT = 0, CONNAPI_CBTYPE_GAMELINK = 1, CONNAPI_CBTYPE_VOIPEVENT = 2 };

// The caller's description of one member.
struct ConnApiUserInfoT {
    uint32_t externalAddress; // host order
    uint32_t localAddress;
    uint32_t clientId; // 0: the NetHash of the name
    uint16_t externalGamePort; // 0: the API's game port (voice likewise)
    uint16_t externalVoipPort;
    uint16_t localGamePort;
    uint16_t localVoipPort;
    uint16_t externalTunnelPort;
    uint16_t localTunnelPort;
    uint16_t memberKind; // not read here
    char machineAddress[64];
    char name[32]; // empty: an entry that is skipped
    char uniqueKey[32]; // empty: "$%08x$%08x" of the external and local addresses
};

struct ConnApiConnInfoT {
    uint16_t bindPort;
    uint16_t remotePort;
    uint8_t demangling; // 1 while the attempt uses a demangled address and its outcome is unreported
    uint8_t flags; // CONNAPI_CONNFLAG_*
    uint8_t status; // CONNAPI_STATUS_*
    uint8_t useServer; // bit 0 game, bit 1 voice: fallen back to the game server
};

struct ConnApiClientT {
    ConnApiUserInfoT info;
    ConnApiConnInfoT game;
    ConnApiConnInfoT voip;
    NetGameUtilRefT* gameUtil; // the connection in progress
    NetGameLinkRefT* gameLink;
    void* dist; // the caller's, attached with 'dist'; only tested here
    uint32_t connectStart;
    int32_t tunnelId; // 0 none
    int16_t voipIndex; // -1 none
    uint16_t connFlags; // the API's connection type, game bit cleared for non-hosts without peer-web
    uint16_t removeFlags; // bit 0 remove at the next pass; bit 1 tunnel port set by demangling
    uint8_t inUse;
};

struct ConnApiClientListT {
    int32_t numClients; // in use
    int32_t maxClients;
    ConnApiClientT clients[1]; // maxClients of them
};

struct ConnApiCbInfoT {
    int32_t clientIndex;
    int32_t type; // CONNAPI_CBTYPE_*
    int32_t oldStatus;
    int32_t newStatus;
};

// The selectors of ConnApiControl: four-character codes, each with what it sets.
enum ConnApiControlE : int32_t {
    // value: 1 (the default) runs the update from the network-connection idle list.
    CONNAPI_CONTROL_AUTOUPDATE = GRELT_CODE('a', 'u', 't', 'o'),
    // pointer: the status callback; null installs one that does nothing.
    CONNAPI_CONTROL_CALLBACK = GRELT_CODE('c', 'b', 'f', 'p'),
    // pointer: the user pointer handed to the callback.
    CONNAPI_CONTROL_CALLBACKUSER = GRELT_CODE('c', 'b', 'u', 'p'),
    // value: the direct-connection timeout in ms; below the minimum is refused.
    CONNAPI_CONTROL_CONNECTTIMEOUT = GRELT_CODE('c', 't', 'i', 'm'),
    // pointer: the game-traffic distributor of client `value`, or of the game server when value
    // is 'gsrv'.
    CONNAPI_CONTROL_DIST = GRELT_CODE('d', 'i', 's', 't'),
    // pointer: the NAT demangler's address (text); null clears it.
    CONNAPI_CONTROL_DEMANGLESERVER = GRELT_CODE('d', 's', 'r', 'v'),
    // value: the demangle timeout in ms per client; also passed to a live demangler.
    CONNAPI_CONTROL_DEMANGLETIMEOUT = GRELT_CODE('d', 't', 'i', 'm'),
    // value: the fallback game port; value2: the fallback tunnel port.
    CONNAPI_CONTROL_FALLBACKPORTS = GRELT_CODE('f', 'b', 'k', 'p'),
    // value: the game port.
    CONNAPI_CONTROL_GAMEPORT = GRELT_CODE('g', 'p', 'r', 't'),
    // value: the game server's client id.
    CONNAPI_CONTROL_GAMESERVERID = GRELT_CODE('g', 's', 'i', 'd'),
    // value: the game server's address; value2: its mode; pointer: its name (default "GameServer").
    CONNAPI_CONTROL_GAMESERVER = GRELT_CODE('g', 's', 'r', 'v'),
    // value: connection types that use the game server; value2: those that fall back to it.
    CONNAPI_CONTROL_GAMESERVERMASKS = GRELT_CODE('g', 's', 'v', '2'),
    // value: the game link's buffer size in bytes.
    CONNAPI_CONTROL_LINKBUFFER = GRELT_CODE('l', 'b', 'u', 'f'),
    // value: the game utility's minimum input, passed on when nonzero.
    CONNAPI_CONTROL_UTILMININPUT = GRELT_CODE('m', 'i', 'n', 'p'),
    // value: the game utility's maximum output, passed on when nonzero.
    CONNAPI_CONTROL_UTILMAXOUTPUT = GRELT_CODE('m', 'o', 'u', 't'),
    // value: the game utility's packet width, passed on when nonzero.
    CONNAPI_CONTROL_UTILWIDTH = GRELT_CODE('m', 'w', 'i', 'd'),
    // value: nonzero (the default) lets a timed-out direct attempt go to the demangler.
    CONNAPI_CONTROL_DEMANGLE = GRELT_CODE('m', 'n', 'g', 'l'),
    // value: the mask under which a peer counts as local and is reached at its local address.
    CONNAPI_CONTROL_NETMASK = GRELT_CODE('n', 'm', 's', 'k'),
    // value: nonzero connects every member to every other, not only to the host.
    CONNAPI_CONTROL_PEERWEB = GRELT_CODE('p', 'e', 'e', 'r'),
    // value: nonzero blanks the addresses of clients as they are added.
    CONNAPI_CONTROL_ZEROADDRESSES = GRELT_CODE('p', 'h', 'x', 'c'),
    // value: 1 reports a removed client's connections as disconnected.
    CONNAPI_CONTROL_REMOVALCALLBACKS = GRELT_CODE('r', 'c', 'b', 'k'),
    // pointer: a tunnel to use; refused when one is set or the pointer is null.
    CONNAPI_CONTROL_TUNNEL = GRELT_CODE('s', 't', 'u', 'n'),
    // value, value2: a control passed on to the tunnel; refused without a tunnel.
    CONNAPI_CONTROL_TUNNELCONTROL = GRELT_CODE('t', 'c', 't', 'l'),
    // value: the link timeout in ms; also passed to the voice group.
    CONNAPI_CONTROL_LINKTIMEOUT = GRELT_CODE('t', 'i', 'm', 'e'),
    // value >= 0: tunnel on or off (also to the voice group); value2 > 0: the tunnel port;
    // pointer: the tunnel key.
    CONNAPI_CONTROL_TUNNELSETUP = GRELT_CODE('t', 'u', 'n', 'l'),
    // value: the connection types to bring up (CONNAPI_CONNTYPE_* bits).
    CONNAPI_CONTROL_CONNTYPES = GRELT_CODE('t', 'y', 'p', 'e'),
    // value: nonzero (the default) maps the ports through UPnP.
    CONNAPI_CONTROL_UPNP = GRELT_CODE('u', 'p', 'n', 'p'),
    // value, value2, pointer: a control passed on to the voice group.
    CONNAPI_CONTROL_VOICEGROUP = GRELT_CODE('v', 'o', 'i', 'g'),
    // value, value2, pointer: a control passed on to the voice module; refused without one.
    CONNAPI_CONTROL_VOICE = GRELT_CODE('v', 'o', 'i', 'p'),
    // value: the voice port.
    CONNAPI_CONTROL_VOICEPORT = GRELT_CODE('v', 'p', 'r', 't'),
    // value: nonzero enables voice; zero also limits the connection types to game.
    CONNAPI_CONTROL_VOICEENABLE = GRELT_CODE('v', 's', 'e', 't'),
    // value: nonzero routes voice through the host.
    CONNAPI_CONTROL_VOICETHROUGHHOST = GRELT_CODE('v', 's', 'r', 'v'),
};

// The selectors of ConnApiStatus and ConnApiStatus2: four-character codes, each with what it
// answers. Unless said otherwise the value is the result; -1 for an unknown selector or when the
// answer is not there. The client queries of ConnApiStatus2 answer for the game server instead
// when the game traffic goes through it.
enum ConnApiStatusE : int32_t {
    // buffer (4 bytes): the client's game address; 0 when its game connection is active.
    CONNAPI_QUERY_CLIENTADDRESS = GRELT_CODE('c', 'a', 'd', 'r'),
    // buffer: a copy of the status callback.
    CONNAPI_QUERY_CALLBACK = GRELT_CODE('c', 'b', 'f', 'p'),
    // buffer: a copy of the user pointer handed to the callback.
    CONNAPI_QUERY_CALLBACKUSER = GRELT_CODE('c', 'b', 'u', 'p'),
    // buffer (2 bytes): the client's remote game port (the tunnel's when tunnelled); needs it active.
    CONNAPI_QUERY_CLIENTPORT = GRELT_CODE('c', 'p', 'r', 't'),
    // The game port.
    CONNAPI_QUERY_GAMEPORT = GRELT_CODE('g', 'p', 'r', 't'),
    // The demangle timeout in ms.
    CONNAPI_QUERY_DEMANGLETIMEOUT = GRELT_CODE('d', 't', 'i', 'm'),
    // The game server's mode while the topology uses the game server.
    CONNAPI_QUERY_GAMESERVERMODE = GRELT_CODE('g', 's', 'm', 'd'),
    // buffer: a copy of the game server's client record.
    CONNAPI_QUERY_GAMESERVER = GRELT_CODE('g', 's', 'r', 'v'),
    // The host's client index; buffer (optional): the host's name.
    CONNAPI_QUERY_HOST = GRELT_CODE('h', 'o', 's', 't'),
    // 1 while a game session is active, else 0.
    CONNAPI_QUERY_INGAME = GRELT_CODE('i', 'n', 'g', 'm'),
    // The game link's buffer size in bytes.
    CONNAPI_QUERY_LINKBUFFER = GRELT_CODE('l', 'b', 'u', 'f'),
    // The game utility's minimum input.
    CONNAPI_QUERY_UTILMININPUT = GRELT_CODE('m', 'i', 'n', 'p'),
    // The game utility's maximum output.
    CONNAPI_QUERY_UTILMAXOUTPUT = GRELT_CODE('m', 'o', 'u', 't'),
    // The game utility's packet width.
    CONNAPI_QUERY_UTILWIDTH = GRELT_CODE('m', 'w', 'i', 'd'),
    // Whether a timed-out direct attempt goes to the demangler.
    CONNAPI_QUERY_DEMANGLE = GRELT_CODE('m', 'n', 'g', 'l'),
    // The mask under which a peer counts as local.
    CONNAPI_QUERY_NETMASK = GRELT_CODE('n', 'm', 's', 'k'),
    // Whether every member connects to every other.
    CONNAPI_QUERY_PEERWEB = GRELT_CODE('p', 'e', 'e', 'r'),
    // Whether the tunnel is on.
    CONNAPI_QUERY_TUNNEL = GRELT_CODE('t', 'u', 'n', 'l'),
    // The connection types brought up (CONNAPI_CONNTYPE_* bits).
    CONNAPI_QUERY_CONNTYPES = GRELT_CODE('t', 'y', 'p', 'e'),
    // The voice port.
    CONNAPI_QUERY_VOICEPORT = GRELT_CODE('v', 'p', 'r', 't'),
    // One past the highest client slot in use (0 when none is).
    CONNAPI_QUERY_SLOTSINUSE = GRELT_CODE('m', 'p', 'l', 'r'),
    // The local client's index.
    CONNAPI_QUERY_SELF = GRELT_CODE('s', 'e', 'l', 'f'),
    // buffer: the game traffic's socket (the tunnel's, else the host game utility's); 0 when copied.
    CONNAPI_QUERY_SOCKET = GRELT_CODE('s', 'o', 'c', 'k'),
    // The tunnel's local port; -1 without a tunnel.
    CONNAPI_QUERY_TUNNELPORT = GRELT_CODE('t', 'p', 'r', 't'),
};

struct ConnApiRefT; // opaque
using ConnApiCallbackT = void (*)(ConnApiRefT* ref, ConnApiCbInfoT* event, void* user);

ConnApiRefT* ConnApiCreate2(int32_t gamePort, int32_t maxClients, ConnApiCallbackT callback, void* user,
                            NetGameCommConstructT construct);
void ConnApiDestroy(ConnApiRefT* ref);
// machineAddress: 64 bytes of GreltAddrT text.
void ConnApiOnline(ConnApiRefT* ref, const char* gameName, const char* selfName, const char* machineAddress);
void ConnApiConnect(ConnApiRefT* ref, const ConnApiUserInfoT* users, int32_t count, int32_t hostIndex,
                    int32_t unused, int32_t sessionId);
// -1 not active, -2 list full, -3 slot already in use, 0 added.
int32_t ConnApiAddClient2(ConnApiRefT* ref, const ConnApiUserInfoT* user, int32_t clientIndex);
// With a name, the client of that name (the index is ignored). The local client is never removed.
void ConnApiRemoveClient(ConnApiRefT* ref, const char* name, int32_t clientIndex);
void ConnApiDisconnect(ConnApiRefT* ref);
void ConnApiMigrateTopologyHost(ConnApiRefT* ref, int32_t hostIndex);
const ConnApiClientListT* ConnApiGetClientList(ConnApiRefT* ref);
void ConnApiUpdate(ConnApiRefT* ref);
// selector: a CONNAPI_CONTROL_* code; -1 for an unknown one or a refused value.
int32_t ConnApiControl(ConnApiRefT* ref, int32_t selector, int32_t value, int32_t value2, void* pointer);
// selector: a CONNAPI_QUERY_* code.
int32_t ConnApiStatus(ConnApiRefT* ref, int32_t selector, void* buffer, int32_t size);
int32_t ConnApiStatus2(ConnApiRefT* ref, int32_t selector, const ConnApiClientT* client, void* buffer,
                       int32_t size);
// Accepted; they do nothing.
void ConnApiStart(ConnApiRefT* ref);
void ConnApiStop(ConnApiRefT* ref);
void ConnApiRematch(ConnApiRefT* ref);
void ConnApiSetPresence(ConnApiRefT* ref, int32_t value);
