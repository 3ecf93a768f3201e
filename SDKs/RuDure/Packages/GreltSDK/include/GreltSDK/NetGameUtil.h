#pragma once
// The game utility: makes the comm of one peer connection (listening, connecting, or meeting the
// peer through the LAN advertiser), waits until it is online and hands it over; it also advertises
// the local player and lists such adverts. Owner's thread only.

#include <cstdint>

#include "GreltSDK/CommAll.h"
#include "GreltSDK/Socket.h"

struct NetGameUtilRefT; // opaque

using NetGameCommConstructT = CommRef* (*)(int32_t maxWidth, int32_t maxInput, int32_t maxOutput);

// Role flags of NetGameUtilConnect.
enum : int32_t { NETGAME_CONN_LISTEN = 1, NETGAME_CONN_CONNECT = 2, NETGAME_CONN_AUTO = 3 };

NetGameUtilRefT* NetGameUtilCreate();
void NetGameUtilDestroy(NetGameUtilRefT* util);

// The selectors of NetGameUtilControl: four-character codes, each with what it sets. Every selector, these
// and any other, also goes on to the comm once there is one (its answer is then the result).
enum NetGameUtilControlE : int32_t {
    // value: the period of the service adverts.
    NETGAMEUTIL_CONTROL_ADVERTPERIOD = GRELT_CODE('a', 'd', 'v', 'f'),
    // value: the local client id, also handed to the comm it makes.
    NETGAMEUTIL_CONTROL_CLIENTID = GRELT_CODE('c', 'l', 'i', 'd'),
    // value: the remote client id, also handed to the comm it makes.
    NETGAMEUTIL_CONTROL_REMOTECLIENTID = GRELT_CODE('r', 'c', 'i', 'd'),
    // value: the comm's metadata mode, also handed to the comm it makes.
    NETGAMEUTIL_CONTROL_META = GRELT_CODE('m', 'e', 't', 'a'),
    // value: nonzero lists this machine's own adverts in queries.
    NETGAMEUTIL_CONTROL_LISTOWN = GRELT_CODE('l', 'o', 'c', 'l'),
    // value: the comm's input queue depth.
    NETGAMEUTIL_CONTROL_MININPUT = GRELT_CODE('m', 'i', 'n', 'p'),
    // value: the comm's output queue depth.
    NETGAMEUTIL_CONTROL_MAXOUTPUT = GRELT_CODE('m', 'o', 'u', 't'),
    // value: the payload width; below 1201 the packet width is value + 13, else it is kept.
    NETGAMEUTIL_CONTROL_WIDTH = GRELT_CODE('m', 'w', 'i', 'd'),
};

int32_t NetGameUtilControl(NetGameUtilRefT* util, int32_t selector, int32_t value);
int32_t NetGameUtilAdvert(NetGameUtilRefT* util, const char* kind, const char* name, const char* note);
// kind null: the kind of the last advert. The number of lines written.
int32_t NetGameUtilQuery(NetGameUtilRefT* util, const char* kind, char* buffer, int32_t size);
// -1 without a role or a constructor; else the comm's listen or connect result (0 for AUTO).
int32_t NetGameUtilConnect(NetGameUtilRefT* util, int32_t flags, const char* address,
                           NetGameCommConstructT construct);
// The comm once it is online (the utility keeps owning it), else null.
CommRef* NetGameUtilComplete(NetGameUtilRefT* util);

// The selectors of NetGameUtilStatus: four-character codes, each with what it answers. -1 for any other code.
enum NetGameUtilStatusE : int32_t {
    // The host's IPv4 address.
    NETGAMEUTIL_QUERY_HOSTADDRESS = GRELT_CODE('h', 'o', 'i', 'p'),
    // The host's port as the comm reports it.
    NETGAMEUTIL_QUERY_HOSTPORT = GRELT_CODE('h', 'p', 'r', 't'),
    // 1 when this side listens as the host, else 0.
    NETGAMEUTIL_QUERY_ISHOST = GRELT_CODE('h', 'o', 's', 't'),
    // 1 when this side joins a host, else 0.
    NETGAMEUTIL_QUERY_ISJOINING = GRELT_CODE('j', 'o', 'i', 'n'),
    // The peer's IPv4 address.
    NETGAMEUTIL_QUERY_PEERADDRESS = GRELT_CODE('p', 'e', 'i', 'p'),
    // The peer's port.
    NETGAMEUTIL_QUERY_PEERPORT = GRELT_CODE('p', 'p', 'r', 't'),
    // buffer (exactly a pointer's size): the comm's socket; answers that size.
    NETGAMEUTIL_QUERY_SOCKET = GRELT_CODE('s', 'o', 'c', 'k'),
};

int32_t NetGameUtilStatus(NetGameUtilRefT* util, int32_t selector, void* buffer, int32_t size);
