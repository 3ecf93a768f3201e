#pragma once
// The UPnP module's state, open to its tests and fuzz target.

#include <sys/socket.h>

#include <cstdint>

struct ProtoHttpRefT;
struct ProtoUdpRefT;

enum : int32_t {
    PROTOUPNP_ST_IDLE = 0,
    PROTOUPNP_ST_DISC = 1,
    PROTOUPNP_ST_DESC = 2,
    PROTOUPNP_ST_SDSC = 3,
    PROTOUPNP_ST_GVAR = 4,
    PROTOUPNP_ST_GADR = 5,
    PROTOUPNP_ST_GPRT = 6,
    PROTOUPNP_ST_DPRT = 7,
    PROTOUPNP_ST_APRT = 8
};

// Status flags ('stat').
enum : int32_t {
    PROTOUPNP_STATUS_DISCOVERY_ANSWER = 1,
    PROTOUPNP_STATUS_SERVICES = 2,
    PROTOUPNP_STATUS_EXTERNAL_ADDRESS = 4,
    PROTOUPNP_STATUS_MAPPING_ADDED = 8,
    PROTOUPNP_STATUS_MAPPING_DELETED = 16
};

struct ProtoUpnpMacroEntryT {
    int32_t iSelector;
    int32_t iValue;
    const char* pText;
};

struct ProtoUpnpServiceT {
    char strServiceType[64];
    char strScpdUrl[128];
    char strControlUrl[256];
};

constexpr int32_t PROTOUPNP_MAX_SERVICES = 5;

struct ProtoUpnpRefT {
    int32_t iRefCount;
    int32_t iMemGroup;
    void* pMemGroupUser;
    ProtoUdpRefT* pUdp;
    ProtoHttpRefT* pHttp;
    uint32_t uLocalAddr;
    uint32_t uDiscoveryTick;
    sockaddr SsdpAddr;
    int32_t iStatus;
    int32_t iService;
    char strDescriptionUrl[128];
    char strBaseUrl[64];
    char strDeviceUdn[64];
    char strDeviceName[127];
    uint8_t bDiscovered;
    uint32_t uExternalAddr;
    uint32_t uMappingClient;
    int32_t iMappingPort;
    uint8_t bMappingEnabled;
    char strMappingDescription[31];
    int32_t iNumServices;
    ProtoUpnpServiceT Services[PROTOUPNP_MAX_SERVICES];
    int32_t iState;
    int32_t iBodyLength;
    int32_t iLastHttpError;
    int32_t iLastUpnpError;
    uint32_t uRemoteHost;
    int32_t iExternalPort;
    int32_t iInternalPort;
    int32_t iLeaseDuration;
    const ProtoUpnpMacroEntryT* pMacro; // the current entry, null without a macro
    uint8_t bInProgress;
    uint8_t uEnabled;
    uint8_t bMappingExists;
    uint8_t uDebug;
    uint8_t bUdpBound;
    char strCommand[64];
    char strRequestBody[2048];
    char strResponseBody[16384];
};

namespace ProtoUpnpAnswer {

// A discovery answer of length bytes (not terminated): status flag 1, and on a gateway's answer
// the description and base URLs, the discovered flag and the end of the command.
void Discovery(ProtoUpnpRefT* ref, const char* data, int32_t length);
// A complete HTTP answer (status code, the body in strResponseBody, iBodyLength long) to the
// command in progress; may issue the next request of a fallback.
void Complete(ProtoUpnpRefT* ref, int32_t code);

} // namespace ProtoUpnpAnswer

namespace GreltNetStatics {

// Frees the object whatever its count and restores the default settings.
void ResetUpnp();

} // namespace GreltNetStatics
