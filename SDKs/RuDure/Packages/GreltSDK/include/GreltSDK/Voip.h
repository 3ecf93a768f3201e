#pragma once
// Voice chat in this build: the voice module and the player-sync service are stubs that keep a
// small record, accept every call and report fixed values (no audio is captured, sent or played;
// no player-sync data is sent). The voice group manager lets several users share the voice
// module's 32 connections: each group keeps its own view of up to 32 remote clients, groups
// talking to one client share its connection, and when groups disagree on how a client is
// reached (server or tunnel) one group's entry is suspended in favour of the other's.

#include <cstdint>

#include "GreltSDK/Socket.h"

struct VoipRefT; // opaque
struct VoipGroupRefT; // opaque
struct PlayerSyncServiceRefT; // opaque

// The voice module stub: one process-wide record.
VoipRefT* VoipStartup(int32_t maxPeers, int32_t flags); // null when one exists or memory is exhausted
VoipRefT* VoipGetRef();
void VoipShutdown(VoipRefT* ref);
int32_t VoipConnect(VoipRefT* ref, int32_t index, const char* user, uint32_t address, uint32_t localPort,
                    uint32_t remotePort, uint32_t clientId, uint32_t sessionId); // always connection 0
int32_t VoipRemote(VoipRefT* ref, int32_t index); // 0
int32_t VoipLocal(VoipRefT* ref); // 0
int32_t VoipControl(VoipRefT* ref, int32_t selector, int32_t value, void* pointer); // 0

// The selectors of VoipStatus (and VoipGroupStatus, which asks it): four-character codes, each with what the
// voice module's stand-in answers. -1 for any other code.
enum VoipStatusE : int32_t {
    // Whether voice is available: always 1.
    VOIP_QUERY_AVAILABLE = GRELT_CODE('a', 'v', 'l', 'b'),
    // The connections voice comes from: always 0.
    VOIP_QUERY_FROM = GRELT_CODE('f', 'r', 'o', 'm'),
    // The connections the microphone sends to: always 0.
    VOIP_QUERY_MICROPHONE = GRELT_CODE('m', 'i', 'c', 'r'),
    // The voice socket: always 0 (there is none).
    VOIP_QUERY_SOCKET = GRELT_CODE('s', 'o', 'c', 'k'),
    // The connections the speaker plays: always 0.
    VOIP_QUERY_SPEAKER = GRELT_CODE('s', 'p', 'k', 'r'),
};

int32_t VoipStatus(VoipRefT* ref, int32_t selector, int32_t value, void* buffer, int32_t size);
using VoipEventCallbackT = void (*)(VoipRefT* ref, int32_t event, void* user);
void VoipSetLocalUser(VoipRefT* ref, const char* user, int32_t value);
void VoipSetEventCallback(VoipRefT* ref, VoipEventCallbackT callback, void* user);
void VoipDisconnect(VoipRefT* ref, int32_t index);
void VoipMicrophone(VoipRefT* ref, uint32_t mask);
void VoipSpeaker(VoipRefT* ref, uint32_t mask);

// Voice groups: at most 8 at once. The sharing procedure is called as procedure(group, event
// 1 resume or 0 suspend, entry index, user data).
using VoipGroupConnSharingCbT = void (*)(VoipGroupRefT* group, int32_t event, int32_t entry, void* user);
VoipGroupRefT* VoipGroupCreate(); // null when none is free or memory is exhausted
void VoipGroupDestroy(VoipGroupRefT* group);
void VoipGroupSetConnSharingEventCallback(VoipGroupRefT* group, VoipGroupConnSharingCbT procedure,
                                          void* user);

// The selectors of VoipGroupControl: four-character codes, each with what it sets. Any other code goes to the
// voice module's VoipControl (-1 without one).
enum VoipGroupControlE : int32_t {
    // pointer (a VoipGroupRefT*): receives the group itself.
    VOIPGROUP_CONTROL_GETREF = GRELT_CODE('g', 'e', 't', 'r'),
    // pointer: the local user's name, value: its index; only while this is the one group, else -1.
    VOIPGROUP_CONTROL_LOCALUSER = GRELT_CODE('l', 'u', 's', 'r'),
    // value: nonzero routes voice through the host.
    VOIPGROUP_CONTROL_SERVER = GRELT_CODE('s', 'e', 'r', 'v'),
    // value: nonzero sends voice through the tunnel.
    VOIPGROUP_CONTROL_TUNNEL = GRELT_CODE('t', 'u', 'n', 'l'),
};

int32_t VoipGroupControl(VoipGroupRefT* group, int32_t selector, int32_t value, void* pointer);
int32_t VoipGroupStatus(VoipGroupRefT* group, int32_t selector, int32_t value, void* buffer, int32_t size);
// The entry index, or -1 (no free entry), -2 (the voice module refused), -3 (the connection is
// already registered for this group, or 8 groups use it), -4 (the client is in another entry).
int32_t VoipGroupConnect(VoipGroupRefT* group, int32_t entry, const char* user, uint32_t address,
                         uint32_t localPort, uint32_t remotePort, uint32_t clientId, uint32_t sessionId);
// 1 for a suspended entry; 0x80000000 without a voice connection; else the voice module's answer.
int32_t VoipGroupRemote(VoipGroupRefT* group, int32_t entry);
void VoipGroupSuspend(VoipGroupRefT* group, int32_t entry);
void VoipGroupResume(VoipGroupRefT* group, int32_t entry, const char* user, uint32_t address,
                     uint32_t localPort, uint32_t remotePort, uint32_t clientId, uint32_t sessionId);
void VoipGroupDisconnect(VoipGroupRefT* group, int32_t entry);

// The player-sync stub.
PlayerSyncServiceRefT* PlayerSyncServiceCreate();
void PlayerSyncServiceConfigure(PlayerSyncServiceRefT* ref);
void PlayerSyncServiceUnconfigure(PlayerSyncServiceRefT* ref);
void PlayerSyncServiceReport(PlayerSyncServiceRefT* ref);
void PlayerSyncServiceDestroy(PlayerSyncServiceRefT* ref);
