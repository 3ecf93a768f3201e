#pragma once
// Voice chat in this build: the voice module and the player-sync service are stubs that keep a
// small record, accept every call and report fixed values (no audio is captured, sent or played;
// no player-sync data is sent). The voice group manager lets several users share the voice
// module's 32 connections: each group keeps its own view of up to 32 remote clients, groups
// talking to one client share its connection, and when groups disagree on how a client is
// reached (server or tunnel) one group's entry is suspended in favour of the other's.

#include <cstdint>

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
// 'avlb' 1; 'from', 'micr', 'sock', 'spkr' 0; others -1.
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
