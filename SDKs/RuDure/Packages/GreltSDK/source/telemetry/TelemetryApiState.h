#pragma once
// The telemetry module's state, for its source and its tests.

#include "protossl/ProtoSkarn.h"
#include "GreltSDK/TelemetryApi.h"
#include "telemetry/TelemetryFilter.h"

#include <cstdint>

struct TelemetryApiRefT {
    int32_t iMemGroup;
    void* pMemGroupUser;
    ProtoSkarnRefT* pLobby;
    int32_t bConnected;
    char strKey[256];
    char strServer[256];
    int32_t iPort;
    char strCountry[3];
    char strLocCountry[3];
    char strDisabled[1024];
    int32_t bCountryDisabled;
    int32_t bBlocked;
    int32_t bHalted;
    char strSubDomain[5];
    uint32_t uStartSec;
    uint32_t uCarrySec;
    uint32_t uLastSec;
    uint32_t uAuthTime;
    uint32_t uLastSendTick;
    char* pEvents; // iEventSize bytes; lines end with ','
    int32_t iEventSize;
    int32_t iEventLen;
    int32_t iLineCount;
    uint32_t uSequence;
    char* pPacket; // kPacketSize bytes
    char strQueue[1024]; // the older event queue's text: nothing fills it
    int32_t bAnon;
    int32_t bSendWithoutKey;
    int32_t bScramble;
    char cMode;
    int32_t iInterval;
    int32_t iQueueSize;
    int32_t iThreshold;
    int32_t bServerTime;
    int32_t iServerTimeOption;
    int32_t iRetry;
    int32_t iUnused;
    int32_t bLastSendFailed;
    char strSession[32];
    char strScrambleKey[64];
    TelemetryFilterT Filter;
};
