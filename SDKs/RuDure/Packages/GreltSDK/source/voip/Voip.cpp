// The voice module and player-sync stubs, and the voice group manager that shares the voice
// module's connections between groups.
#include <cstring>

#include "GreltSDK/NetMem.h"
#include "GreltSDK/Socket.h"
#include "VoipState.h"

struct VoipRefT {
    int32_t iMemGroup;
    void* pMemGroupUser;
};

struct PlayerSyncServiceRefT {
    int32_t iMemGroup;
    void* pMemGroupUser;
};

namespace {

constexpr int32_t K_MEMID_VOIP = GRELT_CODE('v', 'o', 'i', 'p');
constexpr int32_t K_MEMID_PLSS = GRELT_CODE('p', 'l', 's', 's');
constexpr int32_t K_SUSPEND = 0;
constexpr int32_t K_RESUME = 1;

VoipRefT* g_voip = nullptr;
VoipGroupManagerT* g_manager = nullptr;

template <typename T>
T* AllocRecord(int32_t memId)
{
    int32_t group = 0;
    void* user = nullptr;
    GreltMemGroupQuery(&group, &user);
    auto* record = static_cast<T*>(GreltMemAlloc(sizeof(T), memId, group, user));
    if (record != nullptr) {
        std::memset(record, 0, sizeof(T));
        record->iMemGroup = group;
        record->pMemGroupUser = user;
    }
    return record;
}

template <typename T>
void FreeRecord(T* record, int32_t memId)
{
    GreltMemFree(record, memId, record->iMemGroup, record->pMemGroupUser);
}

VoipGroupManagerT* Manager()
{
    if (g_manager == nullptr) {
        g_manager = AllocRecord<VoipGroupManagerT>(K_MEMID_VOIP);
        if (g_manager != nullptr)
            g_manager->uNumFree = VOIP_MAX_GROUPS;
    }
    return g_manager;
}

bool ValidEntry(int32_t entry)
{
    return entry >= 0 && entry < VOIP_MAX_CONNECTIONS;
}

void RecomputeMasks()
{
    uint32_t allowSend = 0;
    uint32_t allowRecv = 0;
    for (int32_t conn = 0; conn < VOIP_MAX_CONNECTIONS; ++conn) {
        const uint32_t config = g_manager->ChannelConfig[conn];
        const uint32_t bit = uint32_t{1} << conn;
        if (config == 0 || g_manager->iNumLocalChannels == 0) {
            allowSend |= bit;
            allowRecv |= bit;
            continue;
        }
        for (int32_t channel = 0; channel < 4; ++channel) {
            const uint32_t word = (config >> (8 * channel)) & 0xFF;
            const int32_t id = static_cast<int32_t>(word >> 2);
            const uint32_t mode = word & 3;
            for (int32_t local = 0; local < g_manager->iNumLocalChannels && local < 4; ++local) {
                if (g_manager->LocalChannels[local] != id)
                    continue;
                if ((g_manager->LocalModes[local] & 1) != 0 && (mode & 2) != 0)
                    allowSend |= bit;
                if ((g_manager->LocalModes[local] & 2) != 0 && (mode & 1) != 0)
                    allowRecv |= bit;
            }
        }
    }
    g_manager->uSpeakerMask = g_manager->uRecvMask & allowRecv;
    g_manager->uMicrophoneMask = g_manager->uSendMask & allowSend;
    VoipSpeaker(g_voip, g_manager->uSpeakerMask);
    VoipMicrophone(g_voip, g_manager->uMicrophoneMask);
}

bool ConnectionInUse(int32_t conn)
{
    return g_manager->ConnGroups[conn][0] != nullptr;
}

// Adds group to conn's list: 0, 1 when it is already there, -1 when the list is full.
int32_t RegisterGroup(int32_t conn, VoipGroupRefT* group)
{
    for (VoipGroupRefT*& slot : g_manager->ConnGroups[conn]) {
        if (slot == group)
            return 1;
        if (slot == nullptr) {
            slot = group;
            return 0;
        }
    }
    return -1;
}

// Takes group off conn's list (later entries move up); when nobody uses the connection any more
// it is disconnected and leaves both masks.
void UnregisterGroup(int32_t conn, VoipGroupRefT* group)
{
    VoipGroupRefT** list = g_manager->ConnGroups[conn];
    int32_t at = 0;
    while (at < VOIP_MAX_GROUPS && list[at] != group)
        ++at;
    if (at == VOIP_MAX_GROUPS)
        return;
    for (; at + 1 < VOIP_MAX_GROUPS; ++at)
        list[at] = list[at + 1];
    list[VOIP_MAX_GROUPS - 1] = nullptr;
    if (list[0] == nullptr) {
        VoipDisconnect(g_voip, conn);
        g_manager->uRecvMask &= ~(uint32_t{1} << conn);
        g_manager->uSendMask &= ~(uint32_t{1} << conn);
        RecomputeMasks();
    }
}

// The connection index asked of the voice module for entry: the entry index when 'avlb' is
// nonzero and no group uses that connection yet, else any (-1).
int32_t WantedConnection(int32_t entry)
{
    return VoipStatus(g_voip, VOIP_QUERY_AVAILABLE, 0, nullptr, 0) != 0 && !ConnectionInUse(entry) ? entry
                                                                                                   : -1;
}

void TellServerConnection(const VoipGroupRefT* group, int32_t conn, int32_t* entry)
{
    if (group->bServer == 1)
        VoipControl(g_voip, GRELT_CODE('c', 'o', 'n', 'm'), conn, entry);
}

void SetMasks(int32_t conn)
{
    g_manager->uRecvMask |= uint32_t{1} << conn;
    g_manager->uSendMask |= uint32_t{1} << conn;
    RecomputeMasks();
}

} // namespace

VoipGroupManagerT* VoipGroupManagerGet()
{
    return g_manager;
}

// The voice module stub.

VoipRefT* VoipStartup(int32_t, int32_t)
{
    if (g_voip != nullptr)
        return nullptr;
    g_voip = AllocRecord<VoipRefT>(K_MEMID_VOIP);
    return g_voip;
}

VoipRefT* VoipGetRef()
{
    return g_voip;
}

void VoipShutdown(VoipRefT* ref)
{
    if (g_voip == nullptr || ref == nullptr)
        return;
    FreeRecord(ref, K_MEMID_VOIP);
    g_voip = nullptr;
}

int32_t VoipConnect(VoipRefT*, int32_t, const char*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t)
{
    return 0;
}

int32_t VoipRemote(VoipRefT*, int32_t)
{
    return 0;
}

int32_t VoipLocal(VoipRefT*)
{
    return 0;
}

int32_t VoipControl(VoipRefT*, int32_t, int32_t, void*)
{
    return 0;
}

int32_t VoipStatus(VoipRefT*, int32_t selector, int32_t, void*, int32_t)
{
    switch (static_cast<VoipStatusE>(selector)) {
    case VOIP_QUERY_AVAILABLE:
        return 1;
    case VOIP_QUERY_FROM:
    case VOIP_QUERY_MICROPHONE:
    case VOIP_QUERY_SOCKET:
    case VOIP_QUERY_SPEAKER:
        return 0;
    default:
        return -1;
    }
}

void VoipSetLocalUser(VoipRefT*, const char*, int32_t) { }
void VoipSetEventCallback(VoipRefT*, VoipEventCallbackT, void*) { }
void VoipDisconnect(VoipRefT*, int32_t) { }
void VoipMicrophone(VoipRefT*, uint32_t) { }
void VoipSpeaker(VoipRefT*, uint32_t) { }

// Voice groups.

VoipGroupRefT* VoipGroupCreate()
{
    VoipGroupManagerT* manager = Manager();
    if (manager == nullptr)
        return nullptr;
    for (VoipGroupRefT& group : manager->Groups) {
        if (group.bInUse)
            continue;
        std::memset(&group, 0, sizeof(group));
        for (VoipGroupEntryT& entry : group.Entries)
            entry.iConnIndex = -1;
        group.bInUse = 1;
        --manager->uNumFree;
        return &group;
    }
    return nullptr;
}

void VoipGroupDestroy(VoipGroupRefT* group)
{
    if (group == nullptr || g_manager == nullptr || !group->bInUse)
        return;
    for (int32_t entry = 0; entry < VOIP_MAX_CONNECTIONS; ++entry)
        if (group->Entries[entry].uClientId != 0)
            VoipGroupDisconnect(group, entry);
    std::memset(group, 0, sizeof(*group));
    if (++g_manager->uNumFree == VOIP_MAX_GROUPS) {
        if (g_voip != nullptr)
            VoipSetEventCallback(g_voip, nullptr, nullptr);
        FreeRecord(g_manager, K_MEMID_VOIP);
        g_manager = nullptr;
    }
}

void VoipGroupSetConnSharingEventCallback(VoipGroupRefT* group, VoipGroupConnSharingCbT procedure, void* user)
{
    group->pSharingCb = procedure;
    group->pSharingUser = user;
}

int32_t VoipGroupControl(VoipGroupRefT* group, int32_t selector, int32_t value, void* pointer)
{
    switch (static_cast<VoipGroupControlE>(selector)) {
    case VOIPGROUP_CONTROL_GETREF:
        *static_cast<VoipGroupRefT**>(pointer) = group;
        return 0;
    case VOIPGROUP_CONTROL_LOCALUSER:
        if (g_voip == nullptr || g_manager->uNumFree != VOIP_MAX_GROUPS - 1)
            return -1;
        VoipSetLocalUser(g_voip, static_cast<const char*>(pointer), value);
        return 0;
    case VOIPGROUP_CONTROL_SERVER:
        group->bServer = static_cast<uint8_t>(value);
        return 0;
    case VOIPGROUP_CONTROL_TUNNEL:
        group->bTunnel = static_cast<uint8_t>(value);
        return 0;
    default:
        return g_voip != nullptr ? VoipControl(g_voip, selector, value, pointer) : -1;
    }
}

int32_t VoipGroupStatus(VoipGroupRefT*, int32_t selector, int32_t value, void* buffer, int32_t size)
{
    return VoipStatus(g_voip, selector, value, buffer, size);
}

int32_t VoipGroupConnect(VoipGroupRefT* group, int32_t entry, const char* user, uint32_t address,
                         uint32_t localPort, uint32_t remotePort, uint32_t clientId, uint32_t sessionId)
{
    // 1. The client already in this group.
    int32_t found = -1;
    for (int32_t index = 0; index < VOIP_MAX_CONNECTIONS && found < 0; ++index)
        if (clientId != 0 && group->Entries[index].uClientId == clientId)
            found = index;
    if (found >= 0) {
        if (entry >= 0 && entry != found)
            return -4;
        entry = found;
        if (group->Entries[entry].iState == 1)
            return entry;
    } else if (entry < 0) {
        // 2. The first free entry.
        for (int32_t index = 0; index < VOIP_MAX_CONNECTIONS && entry < 0; ++index)
            if (group->Entries[index].uClientId == 0)
                entry = index;
        if (entry < 0)
            return -1;
    } else if (!ValidEntry(entry) || group->Entries[entry].uClientId != 0) {
        return -1;
    }
    const bool isNew = found < 0;
    VoipGroupEntryT& mine = group->Entries[entry];

    // 3. Another group holding the same client.
    int32_t conn = -1;
    bool shared = false;
    for (VoipGroupRefT& other : g_manager->Groups) {
        if (&other == group || !other.bInUse)
            continue;
        for (int32_t index = 0; index < VOIP_MAX_CONNECTIONS; ++index) {
            const VoipGroupEntryT& theirs = other.Entries[index];
            if (theirs.uClientId != clientId || theirs.iState != 0 || clientId == 0)
                continue;
            if (other.bServer == group->bServer && other.bTunnel == group->bTunnel) {
                if (theirs.iConnIndex >= 0) {
                    conn = theirs.iConnIndex;
                    shared = true;
                }
            } else if (other.bServer) {
                mine = VoipGroupEntryT{1, -1, clientId};
                return entry;
            } else if (other.pSharingCb != nullptr) {
                other.pSharingCb(&other, K_SUSPEND, index, other.pSharingUser);
            }
            break;
        }
        if (shared)
            break;
    }

    // 4. Connect a client new to this group.
    if (!shared) {
        if (isNew) {
            conn = VoipConnect(g_voip, WantedConnection(entry), user, address, localPort, remotePort,
                               clientId, sessionId);
            if (conn < 0)
                return -2;
        } else {
            conn = mine.iConnIndex;
        }
    }
    if (conn < 0 || conn >= VOIP_MAX_CONNECTIONS)
        return -2;

    // 5, 6. Store it and register the group with the connection.
    if (isNew) {
        const int32_t registered = RegisterGroup(conn, group);
        if (registered != 0) {
            // The connection belongs to another entry of this group, or to 8 groups already: the
            // entry is freed without touching the connection, which its users keep.
            mine = VoipGroupEntryT{0, -1, 0};
            return -3;
        }
    }
    mine.iConnIndex = conn;
    mine.iState = 0;
    TellServerConnection(group, conn, &entry);
    mine.uClientId = clientId;
    // 7.
    SetMasks(conn);
    return entry;
}

int32_t VoipGroupRemote(VoipGroupRefT* group, int32_t entry)
{
    if (!ValidEntry(entry))
        return static_cast<int32_t>(0x80000000u);
    const VoipGroupEntryT& mine = group->Entries[entry];
    if (mine.iState == 1)
        return 1;
    if (mine.iConnIndex < 0)
        return static_cast<int32_t>(0x80000000u);
    return VoipRemote(g_voip, mine.iConnIndex);
}

void VoipGroupSuspend(VoipGroupRefT* group, int32_t entry)
{
    if (!ValidEntry(entry) || g_manager == nullptr)
        return;
    VoipGroupEntryT& mine = group->Entries[entry];
    mine.iState = 1;
    if (mine.iConnIndex >= 0)
        UnregisterGroup(mine.iConnIndex, group);
    mine.iConnIndex = -1;
}

void VoipGroupResume(VoipGroupRefT* group, int32_t entry, const char* user, uint32_t address,
                     uint32_t localPort, uint32_t remotePort, uint32_t clientId, uint32_t sessionId)
{
    if (!ValidEntry(entry) || g_manager == nullptr)
        return;
    VoipGroupEntryT& mine = group->Entries[entry];
    mine.iState = 0;
    const int32_t conn = VoipConnect(g_voip, WantedConnection(entry), user, address, localPort, remotePort,
                                     clientId, sessionId);
    if (conn < 0 || conn >= VOIP_MAX_CONNECTIONS)
        return;
    mine.iConnIndex = conn;
    TellServerConnection(group, conn, &entry);
    RegisterGroup(conn, group);
    SetMasks(conn);
}

void VoipGroupDisconnect(VoipGroupRefT* group, int32_t entry)
{
    if (!ValidEntry(entry) || g_manager == nullptr)
        return;
    VoipGroupEntryT& mine = group->Entries[entry];
    if (mine.uClientId == 0)
        return;
    const uint32_t clientId = mine.uClientId;
    if (mine.iState == 0) {
        if (mine.iConnIndex >= 0)
            UnregisterGroup(mine.iConnIndex, group);
        // Another group that holds the client suspended may take it back.
        for (VoipGroupRefT& other : g_manager->Groups) {
            if (&other == group || !other.bInUse)
                continue;
            for (int32_t index = 0; index < VOIP_MAX_CONNECTIONS; ++index) {
                if (other.Entries[index].uClientId == clientId && other.Entries[index].iState == 1 &&
                    other.pSharingCb != nullptr)
                    other.pSharingCb(&other, K_RESUME, index, other.pSharingUser);
            }
        }
    }
    mine = VoipGroupEntryT{0, -1, 0};
}

// The player-sync stub.

PlayerSyncServiceRefT* PlayerSyncServiceCreate()
{
    return AllocRecord<PlayerSyncServiceRefT>(K_MEMID_PLSS);
}

void PlayerSyncServiceConfigure(PlayerSyncServiceRefT*) { }
void PlayerSyncServiceUnconfigure(PlayerSyncServiceRefT*) { }
void PlayerSyncServiceReport(PlayerSyncServiceRefT*) { }

void PlayerSyncServiceDestroy(PlayerSyncServiceRefT* ref)
{
    if (ref != nullptr)
        FreeRecord(ref, K_MEMID_PLSS);
}

namespace GreltNetStatics {

void ResetVoip()
{
    if (g_manager != nullptr)
        FreeRecord(g_manager, K_MEMID_VOIP);
    g_manager = nullptr;
    if (g_voip != nullptr)
        FreeRecord(g_voip, K_MEMID_VOIP);
    g_voip = nullptr;
}

} // namespace GreltNetStatics
