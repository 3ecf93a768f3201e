// The game utility: the comm of one connection attempt, and the player's LAN adverts.
#include "GreltSDK/NetGameUtil.h"

#include <cstring>
#include <new>

#include "GreltSDK/CommUDP.h"
#include "GreltSDK/NetMem.h"
#include "GreltSDK/PlatStr.h"
#include "GreltSDK/ProtoAdvt.h"
#include "GreltSDK/Socket.h"

namespace {

// Runs one connection attempt from the first address text to a comm that is online.
// NetGameUtilConnect keeps the address and the comm constructor, then either builds the comm at
// once through Start or announces the address text on the LAN. The caller then polls
// NetGameUtilComplete, which looks for the other player, picks a role, starts the comm and hands
// it out when online. Game adverts and queries go through a second advertiser of their own.
// Settings are kept in the record, so they can be given before a comm exists.
constexpr int32_t K_NETGAMEUTIL_MEMID = GRELT_CODE('n', 'g', 'u', 't');
constexpr int32_t K_WIDTH_EXTRA = 13; // block and kind byte of the game link
constexpr int32_t K_QUERY_TABLE = 16;
constexpr int32_t K_RENDEZVOUS_TABLE = 8;
constexpr const char* K_SERVICE = "TCP:~1:1024\tUDP:~1:1024";
constexpr const char* K_RENDEZVOUS_KIND = "GmUtil";

} // namespace

// The record owns both advertisers and the comm. The advertisers are made when first needed, and
// null means not made. The socket and the addresses are copies taken from the comm, so
// NetGameUtilStatus can answer without touching it.
struct NetGameUtilRefT {
    int32_t memGroup;
    void* memGroupUser;
    char kind[32];
    char address[128];
    ProtoAdvtRefT* query;
    ProtoAdvtRefT* rendezvous;
    int32_t joining;
    uint32_t hostAddress;
    uint32_t peerAddress;
    uint16_t hostPort;
    uint16_t peerPort;
    SocketT* socket;
    int32_t width;
    int32_t input;
    int32_t output;
    int32_t advertPeriod;
    int32_t clientId;
    int32_t remoteClientId;
    int32_t meta;
    NetGameCommConstructT construct;
    CommRef* comm;
    int32_t listOwn;
};

namespace {

// The pointers are cleared as well, so that a later advert, query or connect makes a new
// advertiser and NetGameUtilDestroy can run after NetGameUtilComplete has already been here.
void DestroyAdvertisers(NetGameUtilRefT* util)
{
    ProtoAdvtDestroy(util->query);
    ProtoAdvtDestroy(util->rendezvous);
    util->query = nullptr;
    util->rendezvous = nullptr;
}

bool EnsureQueryAdvertiser(NetGameUtilRefT* util)
{
    // A failed construction leaves the pointer null, so the next advert or query tries again.
    if (util->query == nullptr)
        util->query = ProtoAdvtConstruct(K_QUERY_TABLE);
    return util->query != nullptr;
}

// Makes the comm listen (flags 1) or connect (flags 2) with the kept address text.
int32_t Start(NetGameUtilRefT* util, int32_t flags)
{
    if (util->comm != nullptr) {
        util->comm->Destroy(util->comm);
        util->comm = nullptr;
    }
    // The constructor callback takes no memory group, so the group the utility was created in is
    // made current around the call.
    GreltMemGroupEnter(util->memGroup, util->memGroupUser);
    CommRef* comm = util->construct(util->width, util->input, util->output);
    GreltMemGroupLeave();
    if (comm == nullptr)
        return -1;
    util->comm = comm;
    // The ids and the meta setting go in before Connect or Listen, so the comm has them when it
    // starts. They may have been set long before this comm was built.
    comm->Control(comm, COMMUDP_CONTROL_CLIENTID, util->clientId);
    comm->Control(comm, COMMUDP_CONTROL_REMOTECLIENTID, util->remoteClientId);
    comm->Control(comm, COMMUDP_CONTROL_META, util->meta);
    const int32_t result = flags == NETGAME_CONN_CONNECT ? comm->Connect(comm, util->address)
                                                         : comm->Listen(comm, util->address);
    // Copied whatever the result was; the comm is kept too, and its Status decides later whether
    // the attempt succeeded.
    util->socket = comm->socket;
    util->hostAddress = comm->hostAddress;
    util->hostPort = comm->hostPort;
    return result;
}

} // namespace

NetGameUtilRefT* NetGameUtilCreate()
{
    int32_t group = 0;
    void* user = nullptr;
    GreltMemGroupQuery(&group, &user);
    void* memory =
        GreltMemAlloc(static_cast<int32_t>(sizeof(NetGameUtilRefT)), K_NETGAMEUTIL_MEMID, group, user);
    if (memory == nullptr)
        return nullptr;
    std::memset(memory, 0, sizeof(NetGameUtilRefT));
    auto* util = new (memory) NetGameUtilRefT();
    util->memGroup = group;
    util->memGroupUser = user;
    // The default width is 240 + 13 = 253 bytes, the same addition NetGameUtilControl makes for a
    // width set later.
    util->width = 240 + K_WIDTH_EXTRA;
    util->input = 32;
    util->output = 32;
    return util;
}

void NetGameUtilDestroy(NetGameUtilRefT* util)
{
    if (util == nullptr)
        return;
    if (util->comm != nullptr)
        util->comm->Destroy(util->comm);
    DestroyAdvertisers(util);
    // The group and user are read out first because the free needs them after the record holding
    // them has been destroyed.
    const int32_t group = util->memGroup;
    void* user = util->memGroupUser;
    util->~NetGameUtilRefT();
    GreltMemFree(util, K_NETGAMEUTIL_MEMID, group, user);
}

// Stores the setting for the next comm and also passes the call on to a live one, whose answer is
// returned. Without a comm the result is 0, also for a selector not known here. A width of 1200 is
// stored as 1213; one of 1201 or more is not stored but still reaches the live comm.
int32_t NetGameUtilControl(NetGameUtilRefT* util, int32_t selector, int32_t value)
{
    if (selector == NETGAMEUTIL_CONTROL_ADVERTPERIOD)
        util->advertPeriod = value;
    else if (selector == NETGAMEUTIL_CONTROL_CLIENTID)
        util->clientId = value;
    else if (selector == NETGAMEUTIL_CONTROL_REMOTECLIENTID)
        util->remoteClientId = value;
    else if (selector == NETGAMEUTIL_CONTROL_META)
        util->meta = value;
    else if (selector == NETGAMEUTIL_CONTROL_LISTOWN)
        util->listOwn = value;
    else if (selector == NETGAMEUTIL_CONTROL_MININPUT)
        util->input = value;
    else if (selector == NETGAMEUTIL_CONTROL_MAXOUTPUT)
        util->output = value;
    else if (selector == NETGAMEUTIL_CONTROL_WIDTH && value < 1201)
        util->width = value + K_WIDTH_EXTRA;
    if (util->comm != nullptr)
        return util->comm->Control(util->comm, selector, value);
    return 0;
}

int32_t NetGameUtilAdvert(NetGameUtilRefT* util, const char* kind, const char* name, const char* note)
{
    if (!EnsureQueryAdvertiser(util))
        return -1;
    // Remembered so that NetGameUtilQuery can be called with a null kind and search for the kind
    // last advertised.
    gs_strnzcpy(util->kind, kind != nullptr ? kind : "", sizeof(util->kind));
    return ProtoAdvtAnnounce(util->query, kind, name, note, K_SERVICE, util->advertPeriod);
}

int32_t NetGameUtilQuery(NetGameUtilRefT* util, const char* kind, char* buffer, int32_t size)
{
    if (!EnsureQueryAdvertiser(util))
        return 0;
    return ProtoAdvtQuery(util->query, kind != nullptr ? kind : util->kind, "", buffer, size, util->listOwn);
}

int32_t NetGameUtilConnect(NetGameUtilRefT* util, int32_t flags, const char* address,
                           NetGameCommConstructT construct)
{
    if ((flags & NETGAME_CONN_AUTO) == 0 || construct == nullptr || address == nullptr)
        return -1;
    gs_strnzcpy(util->address, address, sizeof(util->address));
    util->joining = (flags & NETGAME_CONN_CONNECT) != 0 ? 1 : 0;
    util->construct = construct;
    // The old comm has to go before the new attempt: NetGameUtilComplete looks for a peer only
    // while comm is null, and would otherwise hand out the previous connection.
    if (util->comm != nullptr) {
        util->comm->Destroy(util->comm);
        util->comm = nullptr;
    }
    if (flags != NETGAME_CONN_AUTO)
        return Start(util, flags);
    if (util->rendezvous == nullptr)
        util->rendezvous = ProtoAdvtConstruct(K_RENDEZVOUS_TABLE);
    if (util->rendezvous == nullptr)
        return -1;
    // The address text serves as the advert's name, and NetGameUtilComplete searches for the same
    // text, so two players meet only when both gave the same one.
    ProtoAdvtAnnounce(util->rendezvous, K_RENDEZVOUS_KIND, util->address, "", K_SERVICE, util->advertPeriod);
    return 0;
}

CommRef* NetGameUtilComplete(NetGameUtilRefT* util)
{
    if (util->comm == nullptr && util->rendezvous != nullptr) {
        // The lower of the two addresses connects, the other listens.
        uint32_t local = 0;
        const uint32_t found = ProtoAdvtLocate(util->rendezvous, K_RENDEZVOUS_KIND, util->address, &local, 0);
        if (found != 0) {
            util->hostAddress = local;
            util->peerAddress = found;
            if (local < found) {
                const char* text = util->address;
                char connect[sizeof(util->address) + 16];
                gs_snzprintf(connect, sizeof(connect), "%d.%d.%d.%d%s", (found >> 24) & 0xFF,
                             (found >> 16) & 0xFF, (found >> 8) & 0xFF, found & 0xFF, text);
                gs_strnzcpy(util->address, connect, sizeof(util->address));
                util->joining = 1;
                Start(util, NETGAME_CONN_CONNECT);
            } else {
                util->joining = 0;
                Start(util, NETGAME_CONN_LISTEN);
            }
        }
    }
    if (util->comm == nullptr || util->comm->Status(util->comm) != COMM_ONLINE)
        return nullptr;
    // The comm's own view of the peer replaces the located address. The advertisers are dropped
    // now that the link is up. The utility still holds the comm, and NetGameUtilDestroy or the
    // next NetGameUtilConnect destroys it.
    util->peerAddress = util->comm->peerAddress;
    util->peerPort = util->comm->peerPort;
    DestroyAdvertisers(util);
    return util->comm;
}

int32_t NetGameUtilStatus(NetGameUtilRefT* util, int32_t selector, void* buffer, int32_t size)
{
    if (selector == NETGAMEUTIL_QUERY_HOSTADDRESS)
        return static_cast<int32_t>(util->hostAddress);
    if (selector == NETGAMEUTIL_QUERY_HOSTPORT)
        return util->hostPort;
    if (selector == NETGAMEUTIL_QUERY_ISHOST)
        return util->joining == 0 ? 1 : 0;
    if (selector == NETGAMEUTIL_QUERY_ISJOINING)
        return util->joining != 0 ? 1 : 0;
    if (selector == NETGAMEUTIL_QUERY_PEERADDRESS)
        return static_cast<int32_t>(util->peerAddress);
    if (selector == NETGAMEUTIL_QUERY_PEERPORT)
        return util->peerPort;
    if (selector == NETGAMEUTIL_QUERY_SOCKET && buffer != nullptr &&
        size == static_cast<int32_t>(sizeof(void*))) {
        // Copies the socket pointer, not the socket. A null buffer or a size other than a
        // pointer's ends in -1.
        std::memcpy(buffer, &util->socket, sizeof(void*));
        return size;
    }
    return -1;
}
