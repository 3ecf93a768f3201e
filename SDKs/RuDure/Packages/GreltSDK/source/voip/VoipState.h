#pragma once
// The voice group manager's state, open to its tests.

#include <cstdint>

#include "GreltSDK/Voip.h"

constexpr int32_t VOIP_MAX_CONNECTIONS = 32;
constexpr int32_t VOIP_MAX_GROUPS = 8;

struct VoipGroupEntryT {
    int32_t iState; // 0 active, 1 suspended
    int32_t iConnIndex; // -1 none
    uint32_t uClientId; // 0 free
};

struct VoipGroupRefT {
    VoipGroupEntryT Entries[VOIP_MAX_CONNECTIONS];
    uint8_t bInUse;
    uint8_t bServer;
    uint8_t bTunnel;
    VoipGroupConnSharingCbT pSharingCb;
    void* pSharingUser;
};

struct VoipGroupManagerT {
    VoipGroupRefT Groups[VOIP_MAX_GROUPS];
    uint8_t uNumFree;
    uint32_t uRecvMask;
    uint32_t uSendMask;
    uint32_t uSpeakerMask;
    uint32_t uMicrophoneMask;
    VoipGroupRefT* ConnGroups[VOIP_MAX_CONNECTIONS][VOIP_MAX_GROUPS];
    uint32_t ChannelConfig[VOIP_MAX_CONNECTIONS];
    int32_t iNumLocalChannels;
    int32_t LocalChannels[4];
    int32_t LocalModes[4];
    int32_t iMemGroup;
    void* pMemGroupUser;
};

// The manager, or null while no group exists.
VoipGroupManagerT* VoipGroupManagerGet();

namespace GreltNetStatics {

// Frees the voice group manager, the voice module and forgets both.
void ResetVoip();

} // namespace GreltNetStatics
