// The connection API: game and voice connections of one session, with demangling, tunnel and
// game-server fallback, reported through the owner's callback. The file's sections, in order, by
// the functions that open them:
//   - the constants, Clients ... LocalKey: the client list and the local client's id and key.
//   - Event: the status callback, one call per change.
//   - GameServerTopology ... Target: where a client's game or voice connection goes (its record
//     and address, direct or through the game server).
//   - OrderedIds ... TunnelFree: the tunnel key both ends build and the tunnel ids of a client.
//   - GameTeardown ... UpdateGameClient: a game connection started, driven and torn down, with the
//     fall-back to the game server.
//   - VoipDisconnectClient ... UpdateVoipClient: the same for a voice connection.
//   - AnyConnecting ... DriveReport: the demangler, started when a connection fails and reported.
//   - DisconnectClient ... InitClient: removals between updates and a client's first state.
//   - CheckAdvert, VoipSharing, ConnApiIdle, RecordFor: LAN adverts, the voice group's sharing, the idle
//     callback and a client's record.
//   - ConnApiReadAdvertLine ... ConnApiGetClientList: the public calls that make, join, change and
//     end a session.
//   - ConnApiUpdate: one update of every client.
//   - ConnApiControl, ConnApiStatus, ConnApiStatus2: the selectors, each with a line of its own.
//   - the calls the API keeps for its callers but has nothing to do for (start, stop, rematch,
//     presence).
#include "GreltSDK/ConnApi.h"

#include <cstring>
#include <new>

#include "GreltSDK/NetConnIdle.h"
#include "GreltSDK/NetHelpers.h"
#include "GreltSDK/NetMem.h"
#include "GreltSDK/NetTick.h"
#include "GreltSDK/PlatStr.h"
#include "protomangle/ProtoMangle.h"
#include "GreltSDK/ProtoTunnel.h"
#include "GreltSDK/ProtoUpnp.h"
#include "GreltSDK/Socket.h"
#include "GreltSDK/SocketAddr.h"
#include "GreltSDK/Voip.h"
#include "connapi/ConnApiState.h"

namespace {

// Tags the block of the whole record; the allocation in create and each matching free pass this
// same id together with the memory group.
constexpr int32_t K_CONNAPI_MEMID = GRELT_CODE('c', 'o', 'n', 'n');
// Both the default connect timeout and the smallest value the control selector accepts, in the
// same unit as NetTick.
constexpr int32_t K_MIN_CONNECT_TIMEOUT = 10000;
constexpr int32_t K_MAX_MANGLE_TIMEOUT = 60000;
constexpr uint16_t K_DEFAULT_TUNNEL_PORT = 3658;
constexpr int32_t K_MANGLE_SERVER_PORT = 3658;
// The demangler the API asks unless the owner names one with 'dsrv'.
constexpr const char* K_DEFAULT_MANGLE_SERVER = "127.0.0.1";
// The tag inside the default tunnel key; both ends use the same one.
constexpr const char* K_TUNNEL_TAG = "gmsh";
constexpr int32_t K_KIND_GAME = 0;
constexpr int32_t K_KIND_VOIP = 1;

// Stands in when the owner gives no callback, so Event can call through the pointer without
// testing it.
void ConnApiNoCallback(ConnApiRefT*, ConnApiCbInfoT*, void*) { }

ConnApiClientT* Clients(ConnApiRefT* ref)
{
    return ref->list.clients;
}

ConnApiClientT* LocalClient(ConnApiRefT* ref)
{
    // The index is -1 until a connect finds the local name among the users, so callers must be
    // ready for null here; the id and key helpers below turn it into 0 and an empty text.
    if (ref->selfIndex < 0 || ref->selfIndex >= ref->list.maxClients)
        return nullptr;
    return &Clients(ref)[ref->selfIndex];
}

uint32_t LocalClientId(ConnApiRefT* ref)
{
    const ConnApiClientT* local = LocalClient(ref);
    return local != nullptr ? local->info.clientId : 0;
}

const char* LocalKey(ConnApiRefT* ref)
{
    const ConnApiClientT* local = LocalClient(ref);
    return local != nullptr ? local->info.uniqueKey : "";
}

// Calls the callback when the status changed; a removal asked for inside it waits for the next update.
void Event(ConnApiRefT* ref, int32_t index, int32_t type, int32_t oldStatus, int32_t newStatus)
{
    if (oldStatus == newStatus)
        return;
    // The event lives on this stack frame, so the callback has to copy what it wants to keep.
    // While inCallback is set, ConnApiRemoveClient marks its slot but does not run the removal
    // pass, which would clear records that the calling loop is still using.
    ConnApiCbInfoT event{index, type, oldStatus, newStatus};
    ref->inCallback = 1;
    ref->callback(ref, &event, ref->callbackUser);
    ref->inCallback = 0;
}

// True as soon as the fallback mask names game connections, even with no server address set.
// ConnApiUpdate combines this with the server mode to choose between one server connection and a
// connection per peer.
bool GameServerTopology(const ConnApiRefT* ref)
{
    return (ref->gameServerFallbackMask & CONNAPI_CONNTYPE_GAME) != 0 ||
           (ref->gameServerAddress != 0 && (ref->gameServerMask & CONNAPI_CONNTYPE_GAME) != 0);
}

// Whether the client's connection of kind bit goes through the game server.
bool UsesGameServer(const ConnApiRefT* ref, const ConnApiClientT* client, uint16_t bit)
{
    // With fallback allowed for this kind, a client counts as using the server once Fallback has
    // set its useServer bit, and a null client counts as using it. Without fallback the choice is
    // the same for every client and rests on the address and the mask.
    if ((ref->gameServerFallbackMask & bit) != 0) {
        if (client == nullptr)
            return true;
        const uint8_t used = bit == CONNAPI_CONNTYPE_GAME ? client->game.useServer : client->voip.useServer;
        return (used & bit) != 0;
    }
    return ref->gameServerAddress != 0 && (ref->gameServerMask & bit) != 0;
}

ConnApiConnInfoT& Info(ConnApiClientT* client, int32_t kind)
{
    return kind == K_KIND_GAME ? client->game : client->voip;
}

struct TargetT {
    // The record whose tunnel id and ports apply. It can be the host's or the game server's
    // instead of the client's own, so code that allocates a tunnel must store the id here.
    ConnApiClientT* record;
    uint32_t address;
    uint16_t tunnelPort;
};

// The record and address a client's connection of kind bit goes to.
TargetT Target(ConnApiRefT* ref, ConnApiClientT* client, uint16_t bit)
{
    if (UsesGameServer(ref, client, bit))
        return {&ref->gameServer, ref->gameServerAddress, ref->gameServer.info.externalTunnelPort};
    ConnApiClientT* record = client;
    // Voice routed through the host replaces the record as well as the address, so all such
    // clients share the host's tunnel id.
    if (bit == CONNAPI_CONNTYPE_VOIP && ref->voipThroughHost != 0 && ref->hostIndex >= 0 &&
        ref->hostIndex < ref->list.maxClients) {
        record = &Clients(ref)[ref->hostIndex];
        return {record, record->info.externalAddress, record->info.externalTunnelPort};
    }
    const ConnApiClientT* local = LocalClient(ref);
    const uint32_t localExternal = local != nullptr ? local->info.externalAddress : 0;
    // Two clients whose external addresses agree in the bits of the netmask are taken to sit on
    // one network and use the local address. With a mask of 0xFFFFFF00, addresses whose xor is
    // 0x0C match, since the masked result is 0; with the default full mask they must be equal.
    if ((ref->netmask & (record->info.externalAddress ^ localExternal)) == 0)
        return {record, record->info.localAddress, record->info.localTunnelPort};
    return {record, record->info.externalAddress, record->info.externalTunnelPort};
}

struct IdPairT {
    uint32_t low;
    uint32_t high;
};

// The local client's id and the remote record's, smaller first: both ends build the same texts.
IdPairT OrderedIds(ConnApiRefT* ref, const ConnApiClientT* remote)
{
    const uint32_t local = LocalClientId(ref);
    const uint32_t other = remote->info.clientId;
    // With ids 0x20 here and 0x10 there, this end returns 0x10 then 0x20, and the other end,
    // comparing them the other way round, returns the same pair. Tunnel keys and demangle session
    // names depend on this.
    return local < other ? IdPairT{local, other} : IdPairT{other, local};
}

void TunnelKey(ConnApiRefT* ref, const ConnApiClientT* remote, char* key, int32_t size)
{
    const IdPairT ids = OrderedIds(ref, remote);
    // A key set by the owner takes the place of the tag and the session id. Without one, ids 0x10
    // and 0x20 in session 5 give 00000010-00000020-gmsh-00000005. TunnelFree builds the text
    // again, so the ids, the session and the owner's key must stay the same while a tunnel is
    // allocated.
    if (ref->tunnelKey[0] != '\0')
        gs_snzprintf2(key, size, "%08x-%08x-%s", ids.low, ids.high, ref->tunnelKey);
    else
        gs_snzprintf2(key, size, "%08x-%08x-%s-%08x", ids.low, ids.high, K_TUNNEL_TAG, ref->sessionId);
}

// The tunnel id the target record uses for kind bit, allocated when it has none yet.
int32_t TunnelFor(ConnApiRefT* ref, const TargetT& target, uint16_t bit)
{
    // Zero means no tunnel, and the callers then connect to the target's plain address.
    if (ref->tunnelEnabled == 0 || ref->tunnel == nullptr)
        return 0;
    // Game and voice of one record share a tunnel: whichever starts first allocates it and the
    // other finds the id here.
    if (target.record->tunnelId != 0)
        return target.record->tunnelId;
    if (bit == CONNAPI_CONNTYPE_VOIP && ref->gameServer.tunnelId != 0 && target.record == &ref->gameServer &&
        ref->gameServerMode != 0)
        return ref->gameServer.tunnelId;
    ProtoTunnelInfoT info{};
    info.remoteClientId = target.record->info.clientId;
    info.remoteAddress = target.address;
    info.remotePort = target.tunnelPort;
    // Port slot 0 belongs to the game connection and slot 1 to voice; the starting functions
    // update the same slots when the port really bound is a different one.
    info.ports[0] = target.record->game.remotePort;
    info.ports[1] = target.record->voip.remotePort;
    info.portFlags[0] = 1;
    char key[128];
    TunnelKey(ref, target.record, key, sizeof(key));
    const int32_t id = ProtoTunnelAlloc(ref->tunnel, &info, key);
    // A failed allocation is stored as 0, so the connection goes on without a tunnel and the next
    // start tries the allocation again.
    target.record->tunnelId = id > 0 ? id : 0;
    return target.record->tunnelId;
}

void TunnelFree(ConnApiRefT* ref, ConnApiClientT* client)
{
    if (ref->tunnelEnabled == 0 || ref->tunnel == nullptr || client->tunnelId == 0)
        return;
    if (ref->voipThroughHost != 0 && ref->hostIndex >= 0 && ref->hostIndex < ref->list.maxClients) {
        const ConnApiClientT* host = &Clients(ref)[ref->hostIndex];
        // A client that carries the host's tunnel id must not free it, because the host's own
        // connections still run through it. Just the copy in this record is dropped.
        if (host != client && host->tunnelId == client->tunnelId) {
            client->tunnelId = 0;
            return;
        }
    }
    char key[128];
    // The tunnel is released with the same key it was allocated with, which needs the local
    // client's record to be still filled in. Callers therefore free tunnels before they clear the
    // client list.
    TunnelKey(ref, client, key, sizeof(key));
    ProtoTunnelFree2(ref->tunnel, client->tunnelId, key, 0);
    client->tunnelId = 0;
}

// Destroys the game link and utility: status 5, and a link event when a link or dist existed.
void GameTeardown(ConnApiRefT* ref, ConnApiClientT* client, int32_t index)
{
    // Taken before the pointers are cleared, since it decides whether the owner hears of the loss.
    // A connection that never got past connecting has a utility but no link, so unless a dist is
    // set it ends without a link event.
    const bool hadLink = client->gameLink != nullptr || client->dist != nullptr;
    // The link goes first because it was created on the comm that the utility handed out.
    if (client->gameLink != nullptr)
        NetGameLinkDestroy(client->gameLink);
    if (client->gameUtil != nullptr)
        NetGameUtilDestroy(client->gameUtil);
    client->gameLink = nullptr;
    client->gameUtil = nullptr;
    client->game.status = CONNAPI_STATUS_DISC;
    // Sent last, so the callback finds the pointers already null and the status already changed.
    // The old status is given as active whatever it was.
    if (hadLink)
        Event(ref, index, CONNAPI_CBTYPE_GAMELINK, CONNAPI_STATUS_ACTV, CONNAPI_STATUS_DISC);
}

// Falls back to the game server when both masks allow it and it was not tried; else status 5.
void Fallback(ConnApiRefT* ref, ConnApiClientT* client, int32_t kind)
{
    const uint16_t bit = kind == K_KIND_GAME ? CONNAPI_CONNTYPE_GAME : CONNAPI_CONNTYPE_VOIP;
    ConnApiConnInfoT& info = Info(client, kind);
    // The useServer bit allows one fallback per kind: the first failure moves the connection to
    // the server, and a failure there finds the bit set and ends as disconnected.
    if ((ref->gameServerFallbackMask & ref->gameServerMask & bit) != 0 && (info.useServer & bit) == 0) {
        info.useServer = static_cast<uint8_t>(info.useServer | bit);
        client->game.bindPort = ref->fallbackGamePort;
        client->game.remotePort = ref->fallbackGamePort;
        TunnelFree(ref, client);
        // The initial status makes the next update start the connection again, and Target now
        // leads to the game server because of the bit set above.
        info.status = CONNAPI_STATUS_INIT;
    } else {
        info.status = CONNAPI_STATUS_DISC;
    }
}

void ReportMangle(ConnApiRefT* ref, ConnApiConnInfoT& info, int32_t outcome)
{
    // Connections that were made without the demangler's help have nothing to report. Outcome 0 is
    // passed after a successful connect and 1 after a failed one.
    if (info.demangling != 1)
        return;
    if (ref->mangle != nullptr) {
        ProtoMangleReport(ref->mangle, outcome, -1);
        // Sending the report takes several updates. DriveReport carries it on and keeps new
        // demangling from starting meanwhile.
        ref->reportPending = 1;
    }
    // Cleared even when there is no demangler, so a later failure of this connection is treated as
    // a first one.
    info.demangling = 0;
}

void StartGame(ConnApiRefT* ref, ConnApiClientT* client)
{
    const TargetT target = Target(ref, client, CONNAPI_CONNTYPE_GAME);
    const int32_t tunnelId = TunnelFor(ref, target, CONNAPI_CONNTYPE_GAME);
    // The group in force when the API was created is entered around the allocation, so the
    // utility's memory is counted there. Enter and leave must stay paired on each path.
    GreltMemGroupEnter(ref->memGroup, ref->memGroupUser);
    client->gameUtil = NetGameUtilCreate();
    GreltMemGroupLeave();
    if (client->gameUtil == nullptr) {
        client->game.status = CONNAPI_STATUS_DISC;
        return;
    }
    NetGameUtilRefT* util = client->gameUtil;
    // Zero leaves the utility's own setting alone; the same holds for the two limits that follow.
    if (ref->utilMinInput != 0)
        NetGameUtilControl(util, NETGAMEUTIL_CONTROL_MININPUT, ref->utilMinInput);
    if (ref->utilMaxOutput != 0)
        NetGameUtilControl(util, NETGAMEUTIL_CONTROL_MAXOUTPUT, ref->utilMaxOutput);
    if (ref->utilWidth != 0)
        NetGameUtilControl(util, NETGAMEUTIL_CONTROL_WIDTH, ref->utilWidth);
    NetGameUtilControl(util, NETGAMEUTIL_CONTROL_CLIENTID, static_cast<int32_t>(LocalClientId(ref)));
    NetGameUtilControl(util, NETGAMEUTIL_CONTROL_REMOTECLIENTID, static_cast<int32_t>(client->info.clientId));

    char name[72];
    int32_t role = NETGAME_CONN_CONNECT;
    // In this mode the server tells clients apart by name, so the local name alone is used and the
    // client end always connects.
    if (UsesGameServer(ref, client, CONNAPI_CONNTYPE_GAME) && ref->gameServerMode == 1) {
        gs_strnzcpy(name, ref->selfName, sizeof(name));
    } else {
        const char* localKey = LocalKey(ref);
        bool listen = false;
        if (ref->peerWeb != 0)
            listen = std::strcmp(client->info.uniqueKey, localKey) < 0;
        else
            listen = ref->selfIndex == ref->hostIndex;
        role = listen ? NETGAME_CONN_LISTEN : NETGAME_CONN_CONNECT;
        // The listener's key comes first on both sides, so the two names are equal: with bob
        // listening to amy, both ends build bob-amy.
        if (listen)
            gs_snzprintf2(name, sizeof(name), "%s-%s", localKey, client->info.uniqueKey);
        else
            gs_snzprintf2(name, sizeof(name), "%s-%s", client->info.uniqueKey, localKey);
    }
    // A tunnel id takes the place of the address in the connect text, and the tunnel then sends
    // the traffic on to the real one.
    const uint32_t address = tunnelId != 0 ? static_cast<uint32_t>(tunnelId) : target.address;
    char text[128];
    gs_snzprintf2(text, sizeof(text), "%a:%d:%d#%s", address, client->game.bindPort, client->game.remotePort,
                  name);
    // On failure the utility is destroyed at once and its pointer cleared, so a disconnected
    // client holds nothing that a later teardown would have to release.
    if (NetGameUtilConnect(util, role, text, ref->construct) < 0) {
        NetGameUtilDestroy(util);
        client->gameUtil = nullptr;
        client->game.status = CONNAPI_STATUS_DISC;
        return;
    }
    client->game.status = CONNAPI_STATUS_CONN;
    if (tunnelId != 0) {
        const int32_t bound = NetGameUtilStatus(util, NETGAMEUTIL_QUERY_HOSTPORT, nullptr, 0);
        // The tunnel was told the expected port when it was allocated, so it needs an update just
        // when the utility bound to another one.
        if (bound > 0 && bound != client->game.remotePort) {
            ProtoTunnelInfoT ports{};
            ports.ports[0] = static_cast<uint16_t>(bound);
            ports.portFlags[0] = 1;
            ProtoTunnelUpdatePortList(ref->tunnel, tunnelId, &ports);
        }
    }
    // Compared with the target's address and not the one in the connect text, which may hold a
    // tunnel id by now.
    if (ref->gameServerAddress != 0 && ref->gameServerAddress == target.address)
        client->game.flags = static_cast<uint8_t>(client->game.flags | CONNAPI_CONNFLAG_GAMESERV);
    // Start of the time limit that UpdateGameClient applies to a connection still in progress.
    client->connectStart = NetTick();
    NetGameUtilControl(util, NETGAMEUTIL_CONTROL_META,
                       ref->gameServerAddress != 0 && ref->gameServerMode == 0 ? 1 : 0);
}

void UpdateGameClient(ConnApiRefT* ref, ConnApiClientT* client, int32_t index)
{
    // The status on entry is kept so that a single event at the end covers the whole step. A
    // timeout passes through disconnected on its way to demangling, but the owner is told of
    // connecting to demangling.
    const uint8_t entry = client->game.status;
    if ((ref->connType & CONNAPI_CONNTYPE_GAME) == 0) {
        // An initial client is left as it is, so it starts normally if the owner turns game
        // connections on again.
        if (entry == CONNAPI_STATUS_INIT || entry == CONNAPI_STATUS_DISC)
            return;
        GameTeardown(ref, client, index);
    } else if (entry == CONNAPI_STATUS_INIT) {
        StartGame(ref, client);
    } else if (entry == CONNAPI_STATUS_CONN) {
        CommRef* comm = NetGameUtilComplete(client->gameUtil);
        // Null means the utility is still connecting, and the time limit below is checked instead.
        if (comm != nullptr) {
            GreltMemGroupEnter(ref->memGroup, ref->memGroupUser);
            client->gameLink = NetGameLinkCreate(comm, 0, ref->linkBufferSize);
            GreltMemGroupLeave();
            if (client->gameLink != nullptr) {
                ReportMangle(ref, client->game, 0);
                // The socket is remembered so that a later demangle for another client can go out
                // through the same one. With a tunnel the demangler uses the tunnel's socket
                // instead.
                if (ref->tunnelEnabled == 0) {
                    SocketT* socket = nullptr;
                    if (NetGameUtilStatus(client->gameUtil, NETGAMEUTIL_QUERY_SOCKET, &socket,
                                          sizeof(socket)) > 0)
                        ref->gameSocket = socket;
                }
                client->game.status = CONNAPI_STATUS_ACTV;
                client->game.flags = static_cast<uint8_t>(client->game.flags | CONNAPI_CONNFLAG_CONNECTED);
            } else {
                client->game.status = CONNAPI_STATUS_DISC;
            }
        }
        // The status is tested again because the block above may just have made the connection
        // active or given it up. The unsigned difference stays right when the tick wraps: a start
        // of 0xFFFFFFF0 and a current tick of 0x10 give 32.
        if (client->game.status == CONNAPI_STATUS_CONN &&
            static_cast<int32_t>(NetTick() - client->connectStart) > ref->connectTimeout) {
            GameTeardown(ref, client, index);
            // A set flag means the demangler already supplied the address that just failed, so it
            // gets its report and the game server is next. On a first failure the demangler is
            // tried, if enabled, before any fallback.
            if (client->game.demangling == 1) {
                // The report comes before the fallback because it also clears the flag that marks
                // this attempt as demangled.
                ReportMangle(ref, client->game, 1);
                Fallback(ref, client, K_KIND_GAME);
            } else if (ref->mangleEnabled != 0) {
                client->game.status = CONNAPI_STATUS_MNGL;
            } else {
                Fallback(ref, client, K_KIND_GAME);
            }
        }
    } else if (entry == CONNAPI_STATUS_ACTV) {
        NetGameLinkStatT stat{};
        const bool read =
            NetGameLinkStatus(client->gameLink, NETGAMELINK_QUERY_STATS, 0, &stat, sizeof(stat)) == 0;
        // A link is dropped when its statistics can't be read, when it is closed, or when nothing
        // has arrived for longer than the link timeout. An active connection that is lost goes
        // straight to disconnected, with no demangling or fallback.
        if (!read || stat.open == 0 || static_cast<int32_t>(stat.tick - stat.lastReceive) > ref->linkTimeout)
            GameTeardown(ref, client, index);
    }
    Event(ref, index, CONNAPI_CBTYPE_GAMEEVENT, entry, client->game.status);
}

void VoipDisconnectClient(ConnApiRefT* ref, ConnApiClientT* client)
{
    // An index of -1 means the client has no entry in the voice group. Zero is a valid entry, so
    // cleared records need their index set to -1 by hand.
    if (client->voipIndex >= 0 && ref->voipGroup != nullptr)
        VoipGroupDisconnect(ref->voipGroup, client->voipIndex);
    client->voipIndex = -1;
    client->voip.status = CONNAPI_STATUS_DISC;
}

void StartVoip(ConnApiRefT* ref, ConnApiClientT* client, int32_t index)
{
    const TargetT target = Target(ref, client, CONNAPI_CONNTYPE_VOIP);
    const int32_t tunnelId = TunnelFor(ref, target, CONNAPI_CONNTYPE_VOIP);
    uint32_t address = target.address;
    if (tunnelId != 0) {
        const int32_t port = VoipGroupStatus(ref->voipGroup, GRELT_CODE('l', 'p', 'r', 't'), 0, nullptr, 0);
        // The voice group may have bound a port other than the configured one. The tunnel's voice
        // slot and the client's own ports must both follow it before the connect below reads them.
        if (port > 0 && port != ref->voipPort) {
            ProtoTunnelInfoT ports{};
            ports.ports[1] = static_cast<uint16_t>(port);
            ProtoTunnelUpdatePortList(ref->tunnel, tunnelId, &ports);
            client->voip.bindPort = static_cast<uint16_t>(port);
            client->voip.remotePort = static_cast<uint16_t>(port);
        }
        address = static_cast<uint32_t>(tunnelId);
    }
    const int32_t result =
        VoipGroupConnect(ref->voipGroup, index, client->info.uniqueKey, address, client->voip.remotePort,
                         client->voip.bindPort, client->info.clientId, ref->sessionId);
    if (result < 0) {
        client->voip.status = CONNAPI_STATUS_DISC;
        return;
    }
    // The group may hand back another index than the one passed in, so later status and disconnect
    // calls must use this stored value.
    client->voipIndex = static_cast<int16_t>(result);
    client->voip.status = CONNAPI_STATUS_CONN;
    if (ref->gameServerAddress != 0 && ref->gameServerAddress == address)
        client->voip.flags = static_cast<uint8_t>(client->voip.flags | CONNAPI_CONNFLAG_GAMESERV);
}

void UpdateVoipClient(ConnApiRefT* ref, ConnApiClientT* client, int32_t index)
{
    const uint8_t entry = client->voip.status;
    if ((ref->connType & CONNAPI_CONNTYPE_VOIP) == 0) {
        if (entry != CONNAPI_STATUS_INIT && entry != CONNAPI_STATUS_DISC)
            VoipDisconnectClient(ref, client);
    } else if (entry == CONNAPI_STATUS_INIT) {
        StartVoip(ref, client, index);
    } else if (entry == CONNAPI_STATUS_CONN || entry == CONNAPI_STATUS_ACTV) {
        // Bit 0 means connected and 0x80 means failed. A connecting client with 0x81 is first made
        // active, because bit 0 is tested first, and then dropped on the next update if 0x80 is
        // still set.
        const int32_t remote = VoipGroupRemote(ref->voipGroup, client->voipIndex);
        if (entry == CONNAPI_STATUS_CONN && (remote & 1) != 0) {
            ReportMangle(ref, client->voip, 0);
            if (ref->tunnelEnabled == 0) {
                SocketT* socket = nullptr;
                if (VoipGroupStatus(ref->voipGroup, VOIP_QUERY_SOCKET, 0, &socket, sizeof(socket)) == 0 &&
                    socket != nullptr)
                    ref->voipSocket = socket;
            }
            client->voip.status = CONNAPI_STATUS_ACTV;
            client->voip.flags = static_cast<uint8_t>(client->voip.flags | CONNAPI_CONNFLAG_CONNECTED);
        } else if (entry == CONNAPI_STATUS_CONN && (remote & 0x80) != 0) {
            // The same order of attempts as for a game connection: demangler first, then the game
            // server. There is no timer here; the voice group itself says when a connect has
            // failed.
            if (client->voip.demangling == 1) {
                ReportMangle(ref, client->voip, 1);
                Fallback(ref, client, K_KIND_VOIP);
            } else if (ref->mangleEnabled != 0) {
                client->voip.status = CONNAPI_STATUS_MNGL;
            } else {
                Fallback(ref, client, K_KIND_VOIP);
            }
        } else if (entry == CONNAPI_STATUS_ACTV && (remote & 0x80) != 0) {
            // Voice that fails after it was active ends here and is not demangled or moved to the
            // server.
            client->voip.status = CONNAPI_STATUS_DISC;
        }
    }
    Event(ref, index, CONNAPI_CBTYPE_VOIPEVENT, entry, client->voip.status);
}

bool AnyConnecting(ConnApiRefT* ref)
{
    for (int32_t index = 0; index < ref->list.maxClients; ++index) {
        const ConnApiClientT& client = Clients(ref)[index];
        if (client.game.status == CONNAPI_STATUS_CONN || client.voip.status == CONNAPI_STATUS_CONN)
            return true;
    }
    return false;
}

void UpdateDemangle(ConnApiRefT* ref, ConnApiClientT* client, int32_t index, int32_t kind)
{
    const uint16_t bit = kind == K_KIND_GAME ? CONNAPI_CONNTYPE_GAME : CONNAPI_CONNTYPE_VOIP;
    // Demangling waits until no client in the list is still connecting. The client simply keeps
    // its demangling status and is looked at again on the next update.
    if ((ref->connType & bit) == 0 || AnyConnecting(ref))
        return;
    ConnApiConnInfoT& info = Info(client, kind);
    const uint8_t entry = info.status;
    const int32_t type = kind == K_KIND_GAME ? CONNAPI_CBTYPE_GAMEEVENT : CONNAPI_CBTYPE_VOIPEVENT;
    // Bit 2 records that this client's tunnel already has a demangled port. Game and voice share
    // the tunnel, so the second kind to fail can connect again at once without asking the
    // demangler.
    if (ref->tunnelEnabled != 0 && (client->removeFlags & 2) != 0) {
        info.status = CONNAPI_STATUS_INIT;
        Event(ref, index, type, entry, info.status);
        return;
    }
    // Without a demangler there is nothing to wait for, so the client falls back or ends in this
    // same update.
    if (ref->mangle == nullptr) {
        Fallback(ref, client, kind);
        Event(ref, index, type, entry, info.status);
        return;
    }
    // Stays set through the new connect that follows, which is how the update functions know that
    // a second failure must not be demangled again. ReportMangle clears it.
    info.demangling = 1;
    // An idle demangler means this client's request has yet to be sent. This call starts it and
    // returns; later updates skip this block and poll for the result.
    if (ProtoMangleStatus(ref->mangle, PROTOMANGLE_QUERY_IDLE, nullptr, 0) == 1) {
        const IdPairT ids = OrderedIds(ref, client);
        // Both ends must give the demangler the same session text to be matched. For ids 0x10 and
        // 0x20 in session 5 a game connection uses 00000010-00000020-game-00000005.
        char session[64];
        gs_snzprintf2(session, sizeof(session), "%08x-%08x-%s-%08x", ids.low, ids.high,
                      kind == K_KIND_GAME ? "game" : "voip", ref->sessionId);
        SocketT* socket = nullptr;
        int32_t port = kind == K_KIND_GAME ? ref->gamePort : ref->voipPort;
        if (ref->tunnelEnabled != 0 && ref->tunnel != nullptr) {
            // Looked up once and kept until the session is disconnected.
            if (ref->tunnelSocket == nullptr) {
                SocketT* tunnelSocket = nullptr;
                if (ProtoTunnelStatus(ref->tunnel, PROTOTUNNEL_QUERY_SOCKET, 0, &tunnelSocket,
                                      sizeof(tunnelSocket)) >= 0)
                    ref->tunnelSocket = tunnelSocket;
            }
            socket = ref->tunnelSocket;
            port = ref->tunnelPort;
            ProtoTunnelControl(ref->tunnel, PROTOTUNNEL_CONTROL_FLUSH, client->tunnelId, 0, nullptr);
        } else {
            socket = kind == K_KIND_GAME ? ref->gameSocket : ref->voipSocket;
        }
        // The existing socket is preferred, so that the mapping the demangler finds belongs to the
        // socket the connection will use. With none known yet, the port number has to do.
        if (socket != nullptr)
            ProtoMangleConnectSocket(ref->mangle, reinterpret_cast<intptr_t>(socket), session);
        else
            ProtoMangleConnect(ref->mangle, port, session);
        return;
    }
    ProtoMangleUpdate(ref->mangle);
    int32_t address = 0;
    int32_t port = 0;
    const int32_t result = ProtoMangleComplete(ref->mangle, &address, &port);
    // Zero means still working, a negative result means failure and a positive one means that the
    // address and port are filled in.
    if (result == 0)
        return;
    if (info.status != CONNAPI_STATUS_ACTV) {
        if (result < 0) {
            Fallback(ref, client, kind);
        } else {
            // Both addresses are replaced, so Target gives the demangled one whichever branch of
            // its netmask test is taken.
            client->info.externalAddress = static_cast<uint32_t>(address);
            client->info.localAddress = static_cast<uint32_t>(address);
            if (ref->tunnelEnabled != 0 && ref->tunnel != nullptr) {
                // With a tunnel the new port belongs to the tunnel, and the game and voice ports
                // inside it stay as they are. Without one it becomes the remote port of this
                // connection alone.
                ProtoTunnelControl(ref->tunnel, PROTOTUNNEL_CONTROL_REMOTEPORT, client->tunnelId, port,
                                   nullptr);
                client->removeFlags = static_cast<uint16_t>(client->removeFlags | 2);
            } else {
                info.remotePort = static_cast<uint16_t>(port);
            }
            // The next update starts the connection again with the new address.
            info.status = CONNAPI_STATUS_INIT;
            info.flags = static_cast<uint8_t>(info.flags | CONNAPI_CONNFLAG_DEMANGLED);
        }
    }
    Event(ref, index, type, entry, info.status);
}

// Drives a pending demangle report; true while it is still pending.
bool DriveReport(ConnApiRefT* ref)
{
    if (ref->reportPending == 0 || ref->mangle == nullptr)
        return false;
    // Reports and demangling requests are driven and completed by the same two calls, so
    // ConnApiUpdate starts no request while this returns true; otherwise the end of one could be
    // taken for the end of the other.
    ProtoMangleUpdate(ref->mangle);
    if (ProtoMangleComplete(ref->mangle, nullptr, nullptr) != 0)
        ref->reportPending = 0;
    return ref->reportPending != 0;
}

// Tears down every connection of the client without events other than the link's.
void DisconnectClient(ConnApiRefT* ref, ConnApiClientT* client, int32_t index)
{
    // Skipped when there is nothing to destroy. A dist alone is enough to go in, since its owner
    // still expects the link event.
    if (client->gameLink != nullptr || client->gameUtil != nullptr || client->dist != nullptr)
        GameTeardown(ref, client, index);
    client->game.status = CONNAPI_STATUS_DISC;
    VoipDisconnectClient(ref, client);
    // Last, because the game and voice connections closed above may run through this tunnel.
    TunnelFree(ref, client);
}

void RemovalPass(ConnApiRefT* ref)
{
    // Runs at the end of each update and directly from ConnApiRemoveClient outside a callback. A
    // callback made from this loop may mark more clients: slots further on are still removed in
    // this pass and earlier ones in the next.
    for (int32_t index = 0; index < ref->list.maxClients; ++index) {
        ConnApiClientT* client = &Clients(ref)[index];
        if ((client->removeFlags & 1) == 0)
            continue;
        // These values and the demangling flag are read first because the disconnect and the
        // memset below wipe them.
        const uint8_t gameBefore = client->game.status;
        const uint8_t voipBefore = client->voip.status;
        const bool demangling = client->game.demangling == 1 || client->voip.demangling == 1;
        DisconnectClient(ref, client, index);
        // The demangler was working for, or waiting on a report about, a client that is going
        // away, so its request is stopped and it can serve others.
        if (demangling && ref->mangle != nullptr)
            ProtoMangleControl(ref->mangle, PROTOMANGLE_CONTROL_ABORT, 0, nullptr);
        if (client->inUse != 0)
            --ref->list.numClients;
        const uint8_t gameAfter = client->game.status;
        const uint8_t voipAfter = client->voip.status;
        // Also clears the removal mark, so each request is carried out once, and clears inUse,
        // which frees the slot for a new client.
        std::memset(client, 0, sizeof(*client));
        client->voipIndex = -1;
        // The events come after the slot is cleared, so the callback sees it empty and could fill
        // it again. Event itself drops those whose status did not change, such as a client that
        // was already disconnected.
        if (ref->removalCallbacks == 1) {
            if ((ref->connType & CONNAPI_CONNTYPE_GAME) != 0)
                Event(ref, index, CONNAPI_CBTYPE_GAMEEVENT, gameBefore, gameAfter);
            if ((ref->connType & CONNAPI_CONNTYPE_VOIP) != 0)
                Event(ref, index, CONNAPI_CBTYPE_VOIPEVENT, voipBefore, voipAfter);
        }
    }
}

void InitClient(ConnApiRefT* ref, ConnApiClientT* client, const ConnApiUserInfoT* user)
{
    // Any links or tunnel id in the slot are forgotten here without being released, so the slot
    // must be free: ConnApiAddClient2 tests inUse and ConnApiConnect refuses to run on an active
    // session.
    std::memset(client, 0, sizeof(*client));
    client->info = *user;
    // The texts come from the caller as they are and are compared and printed as strings later, so
    // each one is ended by force.
    client->info.name[sizeof(client->info.name) - 1] = '\0';
    client->info.uniqueKey[sizeof(client->info.uniqueKey) - 1] = '\0';
    client->info.machineAddress[sizeof(client->info.machineAddress) - 1] = '\0';
    client->voipIndex = -1;
    // A port of zero means not given and takes the API's own port. These are copies, so changing
    // the game or voice port later does not reach clients already in the list.
    client->game.bindPort = user->localGamePort != 0 ? user->localGamePort : ref->gamePort;
    client->game.remotePort = user->externalGamePort != 0 ? user->externalGamePort : ref->gamePort;
    client->voip.bindPort = user->localVoipPort != 0 ? user->localVoipPort : ref->voipPort;
    client->voip.remotePort = user->externalVoipPort != 0 ? user->externalVoipPort : ref->voipPort;
    // A missing key is made from the addresses, for instance $00000001$00000002 for external 1 and
    // local 2. This must come before the addresses are zeroed below, or all such clients would get
    // the same key.
    if (client->info.uniqueKey[0] == '\0')
        gs_snzprintf2(client->info.uniqueKey, sizeof(client->info.uniqueKey), "$%08x$%08x",
                      client->info.externalAddress, client->info.localAddress);
    // The id appears in tunnel keys and session names, so each end must arrive at the same value;
    // hashing the name does that without any exchange.
    if (client->info.clientId == 0)
        client->info.clientId = static_cast<uint32_t>(NetHash(client->info.name));
    if (ref->zeroAddresses != 0) {
        client->info.externalAddress = 0;
        client->info.localAddress = 0;
    }
    client->inUse = 1;
}

// Clients advertised on the LAN under their names get the advertised address as local address.
void CheckAdvert(ConnApiRefT* ref)
{
    if (ref->advertUtil == nullptr)
        return;
    char lines[512];
    lines[0] = '\0';
    // Nothing found, or a failed query, leaves the local addresses as the users gave them.
    if (NetGameUtilQuery(ref->advertUtil, ref->gameName, lines, sizeof(lines)) <= 0)
        return;
    lines[sizeof(lines) - 1] = '\0';
    for (const char* line = lines; *line != '\0';) {
        // The last line may lack a newline; it is then measured to the end of the text and the
        // loop ends after it.
        const char* end = std::strchr(line, '\n');
        const int32_t length =
            end != nullptr ? static_cast<int32_t>(end - line) : static_cast<int32_t>(std::strlen(line));
        // Sized like the name in a client record, so any name that fits a record can be read and
        // compared in full.
        char name[sizeof(ConnApiUserInfoT::name)];
        uint32_t address = 0;
        if (ConnApiReadAdvertLine(line, length, name, sizeof(name), &address)) {
            for (int32_t index = 0; index < ref->list.maxClients; ++index) {
                ConnApiClientT& client = Clients(ref)[index];
                // Names must match exactly, capitals included. The new address matters where
                // Target picks the local one, that is for clients behind the same external
                // address.
                if (client.inUse != 0 && std::strcmp(client.info.name, name) == 0)
                    client.info.localAddress = address;
            }
        }
        if (end == nullptr)
            break;
        line = end + 1;
    }
}

void VoipSharing(VoipGroupRefT* group, int32_t event, int32_t entry, void* user)
{
    auto* ref = static_cast<ConnApiRefT*>(user);
    // The group's entry number is used as the client index, so anything outside the list is
    // ignored.
    if (entry < 0 || entry >= ref->list.maxClients)
        return;
    ConnApiClientT& client = Clients(ref)[entry];
    if (event == 0) {
        VoipGroupSuspend(group, entry);
    } else if (client.inUse != 0) {
        VoipGroupResume(group, entry, client.info.uniqueKey,
                        Target(ref, &client, CONNAPI_CONNTYPE_VOIP).address, client.voip.remotePort,
                        client.voip.bindPort, client.info.clientId, ref->sessionId);
    }
}

void ConnApiIdle(void* data, uint32_t)
{
    auto* ref = static_cast<ConnApiRefT*>(data);
    // Owners who turn automatic updates off must call ConnApiUpdate themselves.
    if (ref->autoUpdate == 1)
        ConnApiUpdate(ref);
}

ConnApiClientT* RecordFor(ConnApiRefT* ref, const ConnApiClientT* client)
{
    // Picks the record that status queries answer from: the game server's when the client's game
    // goes through it, else the client's own. A null client with no server in use gives null, so
    // callers must test the result.
    const bool fallback = (ref->gameServerFallbackMask & CONNAPI_CONNTYPE_GAME) != 0;
    if ((fallback && (client == nullptr || (client->game.useServer & CONNAPI_CONNTYPE_GAME) != 0)) ||
        (!fallback && ref->gameServerAddress != 0 && (ref->gameServerMask & CONNAPI_CONNTYPE_GAME) != 0))
        return &ref->gameServer;
    return const_cast<ConnApiClientT*>(client);
}

} // namespace

bool ConnApiReadAdvertLine(const char* line, int32_t length, char* name, int32_t nameSize, uint32_t* address)
{
    // name TAB field TAB four characters, then the advertiser's address up to ':'.
    int32_t tabs[2] = {-1, -1};
    int32_t found = 0;
    for (int32_t at = 0; at < length && found < 2; ++at)
        if (line[at] == '\t')
            tabs[found++] = at;
    // The name must be present and leave room for its terminator: a size of 32 accepts names of up
    // to 31 characters.
    if (found < 2 || tabs[0] >= nameSize || tabs[0] == 0)
        return false;
    // Skips the four characters after the second tab. With tabs at 3 and 5 the address starts at
    // 10, and a line of 10 characters or fewer is refused.
    const int32_t start = tabs[1] + 1 + 4;
    if (start >= length)
        return false;
    char text[20];
    int32_t count = 0;
    for (int32_t at = start; at < length && line[at] != ':' && line[at] != '\t'; ++at) {
        // At most 19 characters fit. A longer text is refused and not cut, since a shortened
        // address could still parse as a different one.
        if (count >= static_cast<int32_t>(sizeof(text)) - 1)
            return false;
        text[count++] = line[at];
    }
    text[count] = '\0';
    *address = SocketInTextGetAddr(text);
    // Zero is what marks an address as unreadable, so it can't be advertised. The caller's address
    // is already overwritten at this point, while the name is written on success alone.
    if (*address == 0)
        return false;
    std::memcpy(name, line, static_cast<size_t>(tabs[0]));
    name[tabs[0]] = '\0';
    return true;
}

ConnApiRefT* ConnApiCreate2(int32_t gamePort, int32_t maxClients, ConnApiCallbackT callback, void* user,
                            NetGameCommConstructT construct)
{
    if (maxClients < 1)
        return nullptr;
    int32_t group = 0;
    void* groupUser = nullptr;
    GreltMemGroupQuery(&group, &groupUser);
    // The record already contains the first client at its end, so room for one fewer is added:
    // four clients need the record plus three. Clients indexes straight past the record into this
    // space, which is why the list can't grow later.
    const int32_t size =
        static_cast<int32_t>(sizeof(ConnApiRefT) + sizeof(ConnApiClientT) * (maxClients - 1));
    void* memory = GreltMemAlloc(size, K_CONNAPI_MEMID, group, groupUser);
    if (memory == nullptr)
        return nullptr;
    // Fields not set below start at zero, which here means off, none or null.
    std::memset(memory, 0, static_cast<size_t>(size));
    auto* ref = new (memory) ConnApiRefT;
    ref->memGroup = group;
    ref->memGroupUser = groupUser;
    ref->voipGroup = VoipGroupCreate();
    // The voice group is the one part the API can't do without; later code passes it on without
    // testing it, so create fails as a whole.
    if (ref->voipGroup == nullptr) {
        GreltMemFree(memory, K_CONNAPI_MEMID, group, groupUser);
        return nullptr;
    }
    VoipGroupSetConnSharingEventCallback(ref->voipGroup, &VoipSharing, ref);
    ref->callback = callback != nullptr ? callback : &ConnApiNoCallback;
    ref->callbackUser = user;
    ref->construct = construct;
    ref->gamePort = static_cast<uint16_t>(gamePort);
    ref->voipPort = 6000;
    ref->connType = CONNAPI_CONNTYPE_GAME | CONNAPI_CONNTYPE_VOIP;
    ref->gameServerMask = 3;
    // With all bits set, the local address is used just for clients whose external address equals
    // ours.
    ref->netmask = 0xFFFFFFFFu;
    gs_strnzcpy(ref->gameServerName, "GameServer", sizeof(ref->gameServerName));
    ref->linkBufferSize = 1024;
    ref->tunnelPort = K_DEFAULT_TUNNEL_PORT;
    gs_strnzcpy(ref->mangleServer, K_DEFAULT_MANGLE_SERVER, sizeof(ref->mangleServer));
    ref->selfIndex = -1;
    ref->connectTimeout = K_MIN_CONNECT_TIMEOUT;
    ref->linkTimeout = 15000;
    ref->mangleTimeout = 15000;
    ref->mangleEnabled = 1;
    ref->upnpEnabled = 1;
    ref->voipEnabled = 1;
    ref->autoUpdate = 1;
    ref->gameServer.voipIndex = -1;
    ref->list.maxClients = maxClients;
    // Zero would name the first voice entry, so each empty slot has to hold -1.
    for (int32_t index = 0; index < maxClients; ++index)
        Clients(ref)[index].voipIndex = -1;
    // Done last, when the record is complete, because from now on the idle callback can run an
    // update on it.
    NetConnIdleAdd(&ConnApiIdle, ref);
    return ref;
}

void ConnApiOnline(ConnApiRefT* ref, const char* gameName, const char* selfName, const char* machineAddress)
{
    gs_strnzcpy(ref->selfName, selfName != nullptr ? selfName : "", sizeof(ref->selfName));
    gs_strnzcpy(ref->gameName, gameName != nullptr ? gameName : "", sizeof(ref->gameName));
    gs_strnzcpy(ref->selfAddress, machineAddress != nullptr ? machineAddress : "", sizeof(ref->selfAddress));
    // Each way out of this function has to leave the group again, including the early return when
    // no advert utility could be made.
    GreltMemGroupEnter(ref->memGroup, ref->memGroupUser);
    if (ref->upnpEnabled != 0 && ref->upnp == nullptr) {
        // A port mapper is created just when one already exists in the process; otherwise the
        // feature is switched off for this API.
        if (ProtoUpnpGetRef() != nullptr) {
            ref->upnp = ProtoUpnpCreate();
            // With a tunnel all traffic uses one port, so that is the one to map.
            const int32_t port = ref->tunnelEnabled != 0 ? ref->tunnelPort : ref->gamePort;
            ProtoUpnpControl(ref->upnp, PROTOUPNP_CONTROL_PORT, port, 0, nullptr);
            ProtoUpnpControl(ref->upnp, PROTOUPNP_CONTROL_VERBOSE, 1, 0, nullptr);
            ProtoUpnpControl(ref->upnp, PROTOUPNP_CONTROL_MACRO, PROTOUPNP_MACRO_ADDPORT, 0, nullptr);
        } else {
            ref->upnpEnabled = 0;
        }
    }
    // Kept between calls, so going online again reuses it; the demangler, tunnel and voice below
    // are likewise created just when missing.
    if (ref->advertUtil == nullptr)
        ref->advertUtil = NetGameUtilCreate();
    if (ref->advertUtil == nullptr) {
        GreltMemGroupLeave();
        return;
    }
    if (ref->mangleEnabled != 0 && ref->mangle == nullptr) {
        ref->mangle = ProtoMangleCreate(ref->mangleServer, K_MANGLE_SERVER_PORT, ref->gameName, "");
        // Switching demangling off sends failed connections straight to the fallback step.
        if (ref->mangle == nullptr)
            ref->mangleEnabled = 0;
    }
    if (ref->tunnelEnabled != 0) {
        // A tunnel handed in through the control selector is used as it is. The flag set here
        // makes destroy release just a tunnel created by this API.
        if (ref->tunnel == nullptr) {
            // One tunnel fewer than there are clients, since the local client needs none to
            // itself.
            ref->tunnel = ProtoTunnelCreate(ref->list.maxClients - 1, ref->tunnelPort);
            if (ref->tunnel != nullptr)
                ref->tunnelCreatedHere = 1;
            else
                ref->tunnelEnabled = 0;
        }
        if (ref->tunnel != nullptr && ref->tunnelEnabled == 1 && ref->zeroAddresses != 0)
            ProtoTunnelControl(ref->tunnel, PROTOTUNNEL_CONTROL_MODE, 1, 0, nullptr);
    }
    if (ref->voipEnabled != 0 && ref->voip == nullptr) {
        ref->voip = VoipGetRef();
        // A running voice system is shared with whoever started it. One started here is also shut
        // down here, and its local user is registered by connect and removed by disconnect.
        if (ref->voip == nullptr) {
            ref->voip = VoipStartup(ref->list.maxClients, 1);
            ref->voipStartedHere = ref->voip != nullptr ? 1 : 0;
        }
    }
    // Both timeouts are applied again because their earlier values could not reach a demangler
    // that did not exist yet.
    ConnApiControl(ref, CONNAPI_CONTROL_LINKTIMEOUT, ref->linkTimeout, 0, nullptr);
    ConnApiControl(ref, CONNAPI_CONTROL_DEMANGLETIMEOUT, ref->mangleTimeout, 0, nullptr);
    NetGameUtilAdvert(ref->advertUtil, ref->gameName, ref->selfName, "");
    GreltMemGroupLeave();
}

void ConnApiConnect(ConnApiRefT* ref, const ConnApiUserInfoT* users, int32_t count, int32_t hostIndex,
                    int32_t, int32_t sessionId)
{
    if (ref->active != 0)
        return;
    ref->sessionId = static_cast<uint32_t>(sessionId);
    ref->selfIndex = -1;
    ref->list.numClients = 0;
    // Users beyond the capacity are left out.
    const int32_t total = count < ref->list.maxClients ? count : ref->list.maxClients;
    for (int32_t index = 0; index < total; ++index) {
        ConnApiClientT* client = &Clients(ref)[index];
        // A nameless user leaves a gap, not a shift: slot numbers stay equal to the caller's
        // indices, which hostIndex relies on. The slot is not counted and stays free for a later
        // add.
        if (users[index].name[0] == '\0') {
            client->game.status = CONNAPI_STATUS_DISC;
            client->voip.status = CONNAPI_STATUS_DISC;
            continue;
        }
        InitClient(ref, client, &users[index]);
        ++ref->list.numClients;
        // The local client is found by exact name, so ConnApiOnline must have stored that name
        // before. With no match selfIndex stays -1 and the local id and key are 0 and empty.
        if (ref->selfName[0] != '\0' && std::strcmp(client->info.name, ref->selfName) == 0) {
            ref->selfIndex = index;
            gs_strnzcpy(ref->selfAddress, client->info.machineAddress, sizeof(ref->selfAddress));
        }
    }
    ConnApiClientT* local = LocalClient(ref);
    // A record that already has an address is kept. Disconnect clears it when a server was set, so
    // the next session builds it anew.
    if (ref->gameServer.info.externalAddress == 0) {
        // Without a local record the game server's record starts empty.
        ConnApiClientT& server = ref->gameServer;
        if (local != nullptr)
            server = *local;
        else
            std::memset(&server, 0, sizeof(server));
        server.info.externalAddress = ref->gameServerAddress;
        gs_strnzcpy(server.info.name, ref->gameServerName, sizeof(server.info.name));
        server.info.clientId = ref->gameServerClientId;
        server.info.uniqueKey[0] = '\0';
        const uint16_t tunnelPort = ref->fallbackTunnelPort != 0 ? ref->fallbackTunnelPort : ref->tunnelPort;
        server.info.externalTunnelPort = tunnelPort;
        server.info.localTunnelPort = tunnelPort;
        if (ref->fallbackGamePort != 0) {
            server.game.bindPort = ref->fallbackGamePort;
            server.game.remotePort = ref->fallbackGamePort;
        }
        // The record may be a copy of the local client's, so handles, tunnel id and voice index
        // are reset; two records must never own the same object.
        server.gameUtil = nullptr;
        server.gameLink = nullptr;
        server.tunnelId = 0;
        server.voipIndex = -1;
    }
    if (ref->voip != nullptr) {
        if (ref->voipStartedHere != 0)
            VoipGroupControl(ref->voipGroup, VOIPGROUP_CONTROL_LOCALUSER, 1,
                             const_cast<char*>(LocalKey(ref)));
        VoipGroupControl(ref->voipGroup, GRELT_CODE('c', 'l', 'i', 'd'),
                         static_cast<int32_t>(LocalClientId(ref)), nullptr);
    }
    if (ref->tunnel != nullptr)
        ProtoTunnelControl(ref->tunnel, PROTOTUNNEL_CONTROL_CLIENTID,
                           static_cast<int32_t>(LocalClientId(ref)), 0, nullptr);
    ref->hostIndex = hostIndex;
    // Runs when all clients are in place, since adverts are matched against the list by name.
    CheckAdvert(ref);
    ref->active = 1;
}

int32_t ConnApiAddClient2(ConnApiRefT* ref, const ConnApiUserInfoT* user, int32_t clientIndex)
{
    if (ref->active == 0)
        return -1;
    // Tested before the slot, so a full list gives -2 even for a bad index; -3 means the index is
    // out of range or taken.
    if (ref->list.numClients >= ref->list.maxClients)
        return -2;
    if (clientIndex < 0 || clientIndex >= ref->list.maxClients || Clients(ref)[clientIndex].inUse != 0)
        return -3;
    InitClient(ref, &Clients(ref)[clientIndex], user);
    ++ref->list.numClients;
    CheckAdvert(ref);
    return 0;
}

void ConnApiRemoveClient(ConnApiRefT* ref, const char* name, int32_t clientIndex)
{
    // A name takes priority over the index, and an unknown name ends as -1, which the test below
    // refuses. If several clients match, the first one is taken.
    if (name != nullptr) {
        clientIndex = -1;
        for (int32_t index = 0; index < ref->list.maxClients && clientIndex < 0; ++index) {
            const ConnApiClientT& client = Clients(ref)[index];
            if (client.inUse != 0 &&
                GreltUsernameCompare(reinterpret_cast<const unsigned char*>(client.info.name),
                                     reinterpret_cast<const unsigned char*>(name)) == 0)
                clientIndex = index;
        }
    }
    // The local client can't be removed this way, since other code depends on its id and key; a
    // whole session ends through ConnApiDisconnect.
    if (clientIndex < 0 || clientIndex >= ref->list.maxClients || clientIndex == ref->selfIndex ||
        Clients(ref)[clientIndex].inUse == 0)
        return;
    Clients(ref)[clientIndex].removeFlags = static_cast<uint16_t>(Clients(ref)[clientIndex].removeFlags | 1);
    // Inside a callback the mark alone is set, because the code that raised the event is still
    // working on a client record.
    if (ref->inCallback == 0)
        RemovalPass(ref);
}

void ConnApiDisconnect(ConnApiRefT* ref)
{
    if (ref->active == 0)
        return;
    // Must come before the list is cleared, because the key is read from the local client's
    // record.
    if (ref->voipStartedHere != 0)
        VoipGroupControl(ref->voipGroup, VOIPGROUP_CONTROL_LOCALUSER, 0, const_cast<char*>(LocalKey(ref)));
    // All connections and tunnels are closed in one pass before any record is wiped: freeing a
    // tunnel needs the local client's id for its key and looks at the host's record.
    for (int32_t index = 0; index < ref->list.maxClients; ++index) {
        ConnApiClientT* client = &Clients(ref)[index];
        if (client->inUse != 0 && index != ref->selfIndex)
            DisconnectClient(ref, client, index);
    }
    if (ref->gameServerAddress != 0) {
        // In mode 0 the game server's own record carries no connection, so there is just its
        // tunnel to release.
        if (ref->gameServerMode == 0)
            TunnelFree(ref, &ref->gameServer);
        else
            DisconnectClient(ref, &ref->gameServer, 0);
        // The zeroed address also makes the next connect fill this record again.
        std::memset(&ref->gameServer, 0, sizeof(ref->gameServer));
        ref->gameServer.voipIndex = -1;
    }
    ref->list.numClients = 0;
    for (int32_t index = 0; index < ref->list.maxClients; ++index) {
        std::memset(&Clients(ref)[index], 0, sizeof(ConnApiClientT));
        Clients(ref)[index].voipIndex = -1;
    }
    // These sockets belong to connections that are now gone and are merely forgotten, not closed.
    ref->gameSocket = nullptr;
    ref->voipSocket = nullptr;
    ref->tunnelSocket = nullptr;
    ref->active = 0;
}

void ConnApiDestroy(ConnApiRefT* ref)
{
    if (ref == nullptr)
        return;
    // The port mapping is taken back first, while everything it depends on still exists.
    if (ref->upnp != nullptr)
        ProtoUpnpControl(ref->upnp, PROTOUPNP_CONTROL_DELETEPORTMAPPING, 0, 0, nullptr);
    // The session ends before the voice group, tunnel and demangler are destroyed, because closing
    // a client calls into them.
    ConnApiDisconnect(ref);
    // Must happen before the memory is freed, or the idle loop would call an update on a dead
    // record.
    NetConnIdleDel(&ConnApiIdle, ref);
    VoipGroupDestroy(ref->voipGroup);
    if (ref->voipStartedHere != 0)
        VoipShutdown(ref->voip);
    if (ref->advertUtil != nullptr)
        NetGameUtilDestroy(ref->advertUtil);
    if (ref->tunnelCreatedHere != 0)
        ProtoTunnelDestroy(ref->tunnel);
    if (ref->mangle != nullptr)
        ProtoMangleDestroy(ref->mangle);
    if (ref->upnp != nullptr)
        ProtoUpnpDestroy(ref->upnp);
    // Copied out because the record that holds them is destroyed before the free needs them.
    const int32_t group = ref->memGroup;
    void* groupUser = ref->memGroupUser;
    ref->~ConnApiRefT();
    GreltMemFree(ref, K_CONNAPI_MEMID, group, groupUser);
}

void ConnApiMigrateTopologyHost(ConnApiRefT* ref, int32_t hostIndex)
{
    ref->hostIndex = hostIndex;
    ref->active = 1;
    for (int32_t index = 0; index < ref->list.maxClients; ++index) {
        ConnApiClientT& client = Clients(ref)[index];
        // Active connections outlive a change of host; the other clients go back to the start and
        // are connected under the new one.
        if (client.inUse == 0 || client.game.status == CONNAPI_STATUS_ACTV)
            continue;
        const uint8_t old = client.game.status;
        client.game.status = CONNAPI_STATUS_INIT;
        Event(ref, index, CONNAPI_CBTYPE_GAMEEVENT, old, CONNAPI_STATUS_INIT);
    }
}

const ConnApiClientListT* ConnApiGetClientList(ConnApiRefT* ref)
{
    return &ref->list;
}

void ConnApiUpdate(ConnApiRefT* ref)
{
    // Links are updated first, so the statistics read further down already include what arrived
    // since the last update.
    if (ref->gameServer.gameLink != nullptr)
        NetGameLinkUpdate(ref->gameServer.gameLink);
    for (int32_t index = 0; index < ref->list.maxClients; ++index)
        if (Clients(ref)[index].gameLink != nullptr)
            NetGameLinkUpdate(Clients(ref)[index].gameLink);

    for (int32_t index = 0; index < ref->list.maxClients; ++index) {
        ConnApiClientT& client = Clients(ref)[index];
        if (client.inUse == 0)
            continue;
        client.connFlags = ref->connType;
        // Without a peer web the game bit is left on the host alone, so in the peer branch below
        // the host connects to everyone and each other client to the host.
        if (ref->peerWeb == 0 && index != ref->hostIndex)
            client.connFlags = static_cast<uint16_t>(client.connFlags & ~CONNAPI_CONNTYPE_GAME);
    }

    // True while the demangler is occupied. It is passed down the loops below, so a client with
    // demangling under way holds back those after it.
    bool busy = DriveReport(ref);
    const bool isHost = ref->selfIndex == ref->hostIndex;
    if (GameServerTopology(ref) && ref->gameServerMode != 0) {
        // One connection to the server takes the place of all peer game connections. Its events
        // carry index 0 although that slot belongs to a client.
        if (ref->list.numClients > 0)
            UpdateGameClient(ref, &ref->gameServer, 0);
        if (ref->voip != nullptr)
            for (int32_t index = 0; index < ref->list.maxClients; ++index)
                if (Clients(ref)[index].inUse != 0 && index != ref->selfIndex)
                    UpdateVoipClient(ref, &Clients(ref)[index], index);
        if (ref->list.numClients > 0) {
            if (ref->gameServer.game.status == CONNAPI_STATUS_MNGL && !busy)
                UpdateDemangle(ref, &ref->gameServer, 0, K_KIND_GAME);
            busy = busy || ref->gameServer.game.demangling != 0;
        }
        for (int32_t index = 0; index < ref->list.maxClients; ++index) {
            ConnApiClientT& client = Clients(ref)[index];
            if (client.inUse == 0 || index == ref->selfIndex)
                continue;
            if (client.voip.status == CONNAPI_STATUS_MNGL && !busy)
                UpdateDemangle(ref, &client, index, K_KIND_VOIP);
            busy = busy || client.voip.demangling != 0;
        }
    } else {
        auto gamePeer = [&](int32_t index) {
            const ConnApiClientT& client = Clients(ref)[index];
            return client.inUse != 0 && index != ref->selfIndex &&
                   (isHost || (client.connFlags & CONNAPI_CONNTYPE_GAME) != 0);
        };
        auto voipPeer = [&](int32_t index) {
            // When voice goes through the host, the host's own slot is left out here.
            return ref->voip != nullptr && Clients(ref)[index].inUse != 0 && index != ref->selfIndex &&
                   !(ref->voipThroughHost != 0 && index == ref->hostIndex);
        };
        for (int32_t index = 0; index < ref->list.maxClients; ++index)
            if (gamePeer(index))
                UpdateGameClient(ref, &Clients(ref)[index], index);
        for (int32_t index = 0; index < ref->list.maxClients; ++index)
            if (voipPeer(index))
                UpdateVoipClient(ref, &Clients(ref)[index], index);
        // Demangling comes after all connects were driven, so a connection that started in this
        // update is already seen by AnyConnecting and delays it.
        for (int32_t index = 0; index < ref->list.maxClients; ++index) {
            if (!gamePeer(index))
                continue;
            ConnApiClientT& client = Clients(ref)[index];
            if (client.game.status == CONNAPI_STATUS_MNGL && !busy)
                UpdateDemangle(ref, &client, index, K_KIND_GAME);
            busy = busy || client.game.demangling != 0;
        }
        for (int32_t index = 0; index < ref->list.maxClients; ++index) {
            if (!voipPeer(index))
                continue;
            ConnApiClientT& client = Clients(ref)[index];
            if (client.voip.status == CONNAPI_STATUS_MNGL && !busy)
                UpdateDemangle(ref, &client, index, K_KIND_VOIP);
            busy = busy || client.voip.demangling != 0;
        }
    }
    // Runs after the clients, so it already knows the tunnels and ports they set up in this
    // update.
    if (ref->tunnelEnabled != 0 && ref->tunnel != nullptr)
        ProtoTunnelUpdate(ref->tunnel);
    // Comes last, when no loop above is still using a client, and carries out removals asked for
    // in this update's callbacks.
    RemovalPass(ref);
}

int32_t ConnApiControl(ConnApiRefT* ref, int32_t selector, int32_t value, int32_t value2, void* pointer)
{
    switch (static_cast<ConnApiControlE>(selector)) {
    case CONNAPI_CONTROL_AUTOUPDATE:
        ref->autoUpdate = static_cast<uint8_t>(value);
        return 0;
    case CONNAPI_CONTROL_CALLBACK:
        ref->callback = pointer != nullptr ? reinterpret_cast<ConnApiCallbackT>(pointer) : &ConnApiNoCallback;
        return 0;
    case CONNAPI_CONTROL_CALLBACKUSER:
        ref->callbackUser = pointer;
        return 0;
    case CONNAPI_CONTROL_CONNECTTIMEOUT:
        if (value < K_MIN_CONNECT_TIMEOUT)
            return -1;
        ref->connectTimeout = value;
        return 0;
    case CONNAPI_CONTROL_DIST:
        // The code gsrv in place of an index means the game server's record. It is tested before
        // the range check, which would refuse it.
        if (value == GRELT_CODE('g', 's', 'r', 'v')) {
            ref->gameServer.dist = pointer;
            return 0;
        }
        if (value < 0 || value >= ref->list.maxClients)
            return -1;
        Clients(ref)[value].dist = pointer;
        return 0;
    case CONNAPI_CONTROL_DEMANGLESERVER:
        gs_strnzcpy(ref->mangleServer, pointer != nullptr ? static_cast<const char*>(pointer) : "",
                    sizeof(ref->mangleServer));
        return 0;
    case CONNAPI_CONTROL_DEMANGLETIMEOUT:
        ref->mangleTimeout = value;
        if (ref->mangle != nullptr) {
            // The demangler serves clients one after another, so its limit grows with their
            // number: 15000 for two clients gives 30000, while for eight it would be 120000 and is
            // held at 60000. The product is made in 64 bits so it can't overflow.
            const int64_t product = static_cast<int64_t>(value) * ref->list.maxClients;
            ProtoMangleControl(
                ref->mangle, PROTOMANGLE_CONTROL_TIMEOUT,
                static_cast<int32_t>(product < K_MAX_MANGLE_TIMEOUT ? product : K_MAX_MANGLE_TIMEOUT),
                nullptr);
        }
        return 0;
    case CONNAPI_CONTROL_FALLBACKPORTS:
        ref->fallbackGamePort = static_cast<uint16_t>(value);
        ref->fallbackTunnelPort = static_cast<uint16_t>(value2);
        return 0;
    case CONNAPI_CONTROL_GAMEPORT:
        ref->gamePort = static_cast<uint16_t>(value);
        return 0;
    case CONNAPI_CONTROL_GAMESERVERID:
        ref->gameServerClientId = static_cast<uint32_t>(value);
        return 0;
    case CONNAPI_CONTROL_GAMESERVER:
        ref->gameServerAddress = static_cast<uint32_t>(value);
        ref->gameServerMode = value2;
        gs_strnzcpy(ref->gameServerName,
                    pointer != nullptr ? static_cast<const char*>(pointer) : "GameServer",
                    sizeof(ref->gameServerName));
        // Uses the mask in force at this moment, so the masks should be set before the server.
        VoipGroupControl(ref->voipGroup, VOIPGROUP_CONTROL_SERVER,
                         value != 0 && (ref->gameServerMask & CONNAPI_CONNTYPE_VOIP) != 0 ? 1 : 0, nullptr);
        return 0;
    case CONNAPI_CONTROL_GAMESERVERMASKS:
        ref->gameServerMask = static_cast<uint16_t>(value);
        ref->gameServerFallbackMask = static_cast<uint16_t>(value2);
        return 0;
    case CONNAPI_CONTROL_LINKBUFFER:
        ref->linkBufferSize = value;
        return 0;
    case CONNAPI_CONTROL_UTILMININPUT:
        ref->utilMinInput = value;
        return 0;
    case CONNAPI_CONTROL_UTILMAXOUTPUT:
        ref->utilMaxOutput = value;
        return 0;
    case CONNAPI_CONTROL_UTILWIDTH:
        ref->utilWidth = value;
        return 0;
    case CONNAPI_CONTROL_DEMANGLE:
        ref->mangleEnabled = static_cast<uint8_t>(value);
        return 0;
    case CONNAPI_CONTROL_NETMASK:
        ref->netmask = static_cast<uint32_t>(value);
        return 0;
    case CONNAPI_CONTROL_PEERWEB:
        ref->peerWeb = static_cast<uint8_t>(value);
        return 0;
    case CONNAPI_CONTROL_ZEROADDRESSES:
        ref->zeroAddresses = static_cast<uint8_t>(value);
        return 0;
    case CONNAPI_CONTROL_REMOVALCALLBACKS:
        ref->removalCallbacks = static_cast<uint8_t>(value);
        return 0;
    case CONNAPI_CONTROL_TUNNEL:
        // A tunnel can be supplied once, before one exists. It stays the owner's and is not
        // destroyed with the API.
        if (ref->tunnel != nullptr || pointer == nullptr)
            return -1;
        ref->tunnel = static_cast<ProtoTunnelRefT*>(pointer);
        return 0;
    case CONNAPI_CONTROL_TUNNELCONTROL:
        if (ref->tunnel == nullptr)
            return -1;
        return ProtoTunnelControl(ref->tunnel, value, value2, 0, nullptr);
    case CONNAPI_CONTROL_LINKTIMEOUT:
        ref->linkTimeout = value;
        VoipGroupControl(ref->voipGroup, GRELT_CODE('t', 'i', 'm', 'e'), value, nullptr);
        return 0;
    case CONNAPI_CONTROL_TUNNELSETUP:
        // Each of the three arguments can be left out by itself: a negative switch, a port of zero
        // or less, or a null key keeps the present value.
        if (value >= 0) {
            ref->tunnelEnabled = static_cast<uint8_t>(value);
            VoipGroupControl(ref->voipGroup, VOIPGROUP_CONTROL_TUNNEL, value, nullptr);
        }
        if (value2 > 0)
            ref->tunnelPort = static_cast<uint16_t>(value2);
        if (pointer != nullptr)
            gs_strnzcpy(ref->tunnelKey, static_cast<const char*>(pointer), sizeof(ref->tunnelKey));
        return 0;
    case CONNAPI_CONTROL_CONNTYPES:
        ref->connType = static_cast<uint16_t>(value);
        return 0;
    case CONNAPI_CONTROL_UPNP:
        ref->upnpEnabled = static_cast<uint8_t>(value);
        return 0;
    case CONNAPI_CONTROL_VOICEGROUP:
        return VoipGroupControl(ref->voipGroup, value, value2, pointer);
    case CONNAPI_CONTROL_VOICE:
        if (ref->voip == nullptr)
            return -1;
        return VoipControl(ref->voip, value, value2, pointer);
    case CONNAPI_CONTROL_VOICEPORT:
        ref->voipPort = static_cast<uint16_t>(value);
        return 0;
    case CONNAPI_CONTROL_VOICEENABLE:
        ref->voipEnabled = static_cast<uint8_t>(value);
        // Turning voice off also removes it from the connection types. Turning it on again does
        // not bring it back; that takes a separate call for the types.
        if (value == 0)
            ref->connType = CONNAPI_CONNTYPE_GAME;
        return 0;
    case CONNAPI_CONTROL_VOICETHROUGHHOST:
        ref->voipThroughHost = static_cast<uint8_t>(value);
        return 0;
    default:
        return -1;
    }
}

int32_t ConnApiStatus(ConnApiRefT* ref, int32_t selector, void* buffer, int32_t size)
{
    return ConnApiStatus2(ref, selector, nullptr, buffer, size);
}

int32_t ConnApiStatus2(ConnApiRefT* ref, int32_t selector, const ConnApiClientT* client, void* buffer,
                       int32_t size)
{
    switch (static_cast<ConnApiStatusE>(selector)) {
    case CONNAPI_QUERY_CLIENTADDRESS:
        if (buffer != nullptr && size >= 4) {
            ConnApiClientT* record = RecordFor(ref, client);
            if (record == nullptr)
                return -1;
            uint32_t address = 0;
            if (record == &ref->gameServer)
                address = ref->gameServerAddress;
            else
                address = Target(ref, record, CONNAPI_CONNTYPE_GAME).address;
            // The address is copied out even when the result is -1, so a caller can learn where a
            // connection that is not yet active will go.
            std::memcpy(buffer, &address, sizeof(address));
            return record->game.status == CONNAPI_STATUS_ACTV ? 0 : -1;
        }
        break;
    case CONNAPI_QUERY_CALLBACK:
        if (buffer != nullptr && size >= static_cast<int32_t>(sizeof(ConnApiCallbackT))) {
            std::memcpy(buffer, &ref->callback, sizeof(ref->callback));
            return 0;
        }
        break;
    case CONNAPI_QUERY_CALLBACKUSER:
        if (buffer != nullptr && size >= static_cast<int32_t>(sizeof(void*))) {
            std::memcpy(buffer, &ref->callbackUser, sizeof(ref->callbackUser));
            return 0;
        }
        break;
    case CONNAPI_QUERY_CLIENTPORT:
        if (buffer != nullptr && size > 1) {
            const ConnApiClientT* record = RecordFor(ref, client);
            if (record == nullptr || record->game.status != CONNAPI_STATUS_ACTV)
                return -1;
            uint16_t port = record->game.remotePort;
            // Through a tunnel the real remote port is the tunnel's. If that query writes nothing,
            // the game port stays as the answer.
            if (record->tunnelId != 0 && ref->tunnel != nullptr)
                ProtoTunnelStatus(ref->tunnel, PROTOTUNNEL_QUERY_REMOTEPORT, record->tunnelId, &port,
                                  sizeof(port));
            std::memcpy(buffer, &port, sizeof(port));
            return 0;
        }
        break;
    case CONNAPI_QUERY_GAMEPORT:
        return ref->gamePort;
    case CONNAPI_QUERY_DEMANGLETIMEOUT:
        return ref->mangleTimeout;
    case CONNAPI_QUERY_GAMESERVERMODE:
        // Without a server topology this falls to the common -1 at the end, as do the buffer
        // queries when the buffer is missing or too small.
        if (GameServerTopology(ref))
            return ref->gameServerMode;
        break;
    case CONNAPI_QUERY_GAMESERVER:
        if (buffer != nullptr && size >= static_cast<int32_t>(sizeof(ConnApiClientT))) {
            std::memcpy(buffer, &ref->gameServer, sizeof(ConnApiClientT));
            return 0;
        }
        break;
    case CONNAPI_QUERY_HOST:
        // An empty list or an index outside it gives -1. The buffer is optional and receives the
        // host's name.
        if (ref->list.numClients > 0 && ref->hostIndex >= 0 && ref->hostIndex < ref->list.maxClients) {
            if (buffer != nullptr)
                gs_strnzcpy(static_cast<char*>(buffer), Clients(ref)[ref->hostIndex].info.name, size);
            return ref->hostIndex;
        }
        break;
    case CONNAPI_QUERY_INGAME:
        return ref->active != 0 ? 1 : 0;
    case CONNAPI_QUERY_LINKBUFFER:
        return ref->linkBufferSize;
    case CONNAPI_QUERY_UTILMININPUT:
        return ref->utilMinInput;
    case CONNAPI_QUERY_UTILMAXOUTPUT:
        return ref->utilMaxOutput;
    case CONNAPI_QUERY_UTILWIDTH:
        return ref->utilWidth;
    case CONNAPI_QUERY_DEMANGLE:
        return ref->mangleEnabled;
    case CONNAPI_QUERY_NETMASK:
        return static_cast<int32_t>(ref->netmask);
    case CONNAPI_QUERY_PEERWEB:
        return ref->peerWeb;
    case CONNAPI_QUERY_TUNNEL:
        return ref->tunnelEnabled;
    case CONNAPI_QUERY_CONNTYPES:
        return ref->connType;
    case CONNAPI_QUERY_VOICEPORT:
        return ref->voipPort;
    case CONNAPI_QUERY_SLOTSINUSE: {
        // One past the highest slot in use, not a count: with slots 0 and 3 taken the answer is 4,
        // which suits a loop over indices.
        int32_t highest = 0;
        for (int32_t index = 0; index < ref->list.maxClients; ++index)
            if (Clients(ref)[index].inUse != 0)
                highest = index + 1;
        return highest;
    }
    case CONNAPI_QUERY_SELF:
        return ref->selfIndex;
    case CONNAPI_QUERY_SOCKET:
        if (buffer != nullptr && size >= 4) {
            if (ref->tunnelEnabled != 0 && ref->tunnel != nullptr)
                return ProtoTunnelStatus(ref->tunnel, PROTOTUNNEL_QUERY_SOCKET, 0, buffer, size) >= 0 ? 0
                                                                                                      : -1;
            // Without a tunnel the socket comes from the connection to the host, so -2 means there
            // is none; the host itself has no such connection in its own slot.
            if (ref->hostIndex < 0 || ref->hostIndex >= ref->list.maxClients ||
                Clients(ref)[ref->hostIndex].gameUtil == nullptr)
                return -2;
            return NetGameUtilStatus(Clients(ref)[ref->hostIndex].gameUtil, NETGAMEUTIL_QUERY_SOCKET, buffer,
                                     size) > 0
                       ? 0
                       : -1;
        }
        break;
    case CONNAPI_QUERY_TUNNELPORT:
        if (ref->tunnel == nullptr)
            return -1;
        return ProtoTunnelStatus(ref->tunnel, PROTOTUNNEL_QUERY_LOCALPORT, 0, nullptr, 0);
    default:
        break;
    }
    return -1;
}

// These calls take any reference, null included, since they never look at it.
void ConnApiStart(ConnApiRefT*) { }
void ConnApiStop(ConnApiRefT*) { }
void ConnApiRematch(ConnApiRefT*) { }
void ConnApiSetPresence(ConnApiRefT*, int32_t) { }
