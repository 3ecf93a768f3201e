#pragma once
// The main-thread idle list on which the SDK's long-lived modules (the HTTP manager, UPnP, QoS,
// the connection API) do their periodic work: up to 32 procedures, each called with its data on
// every pass the network connection layer runs (NetConnIdle, in NetConn.h). Main thread only; the
// list has no lock.

#include <cstdint>

// An idle procedure, called as procedure(data, tick) with the pass's NetTick.
using NetConnIdleProcT = void (*)(void* data, uint32_t tick);

// 0; -1 when the same pair is met before an empty slot; -2 when all 32 slots are taken.
int32_t NetConnIdleAdd(NetConnIdleProcT procedure, void* data);
// 0, or -1 when the pair is not on the list.
int32_t NetConnIdleDel(NetConnIdleProcT procedure, void* data);
void NetConnIdleShutdown();
