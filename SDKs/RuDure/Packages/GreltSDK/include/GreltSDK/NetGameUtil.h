#pragma once
// The game utility: makes the comm of one peer connection (listening, connecting, or meeting the
// peer through the LAN advertiser), waits until it is online and hands it over; it also advertises
// the local player and lists such adverts. Owner's thread only.

#include <cstdint>

#include "GreltSDK/CommAll.h"

struct NetGameUtilRefT; // opaque

using NetGameCommConstructT = CommRef* (*)(int32_t maxWidth, int32_t maxInput, int32_t maxOutput);

// Role flags of NetGameUtilConnect.
enum : int32_t { NETGAME_CONN_LISTEN = 1, NETGAME_CONN_CONNECT = 2, NETGAME_CONN_AUTO = 3 };

NetGameUtilRefT* NetGameUtilCreate();
void NetGameUtilDestroy(NetGameUtilRefT* util);
// 'advf' advert period, 'clid', 'rcid', 'meta', 'locl' (list own adverts), 'minp'/'mout' queue
// depths, 'mwid' payload width (value + 13 below 1201); every selector also goes to the comm.
int32_t NetGameUtilControl(NetGameUtilRefT* util, int32_t selector, int32_t value);
int32_t NetGameUtilAdvert(NetGameUtilRefT* util, const char* kind, const char* name, const char* note);
// kind null: the kind of the last advert. The number of lines written.
int32_t NetGameUtilQuery(NetGameUtilRefT* util, const char* kind, char* buffer, int32_t size);
// -1 without a role or a constructor; else the comm's listen or connect result (0 for AUTO).
int32_t NetGameUtilConnect(NetGameUtilRefT* util, int32_t flags, const char* address,
                           NetGameCommConstructT construct);
// The comm once it is online (the utility keeps owning it), else null.
CommRef* NetGameUtilComplete(NetGameUtilRefT* util);
// 'hoip', 'hprt', 'host', 'join', 'peip', 'pprt'; 'sock' copies the socket pointer into a buffer
// of exactly a pointer's size and returns that size. -1 for others.
int32_t NetGameUtilStatus(NetGameUtilRefT* util, int32_t selector, void* buffer, int32_t size);
