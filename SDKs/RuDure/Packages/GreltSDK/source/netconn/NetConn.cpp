// The network connection layer and the pace of the passes over the main-thread idle list.
#include "GreltSDK/NetConn.h"

#include "GreltSDK/NetMem.h"
#include "GreltSDK/NetTick.h"
#include "GreltSDK/PlatStr.h"
#include "GreltSDK/ProtoUpnp.h"
#include "GreltSDK/Socket.h"
#include "NetConnStatics.h"
#include "greltsock/NetConnIdleList.h"

#include <cstring>

namespace {

// Runs the socket module and an optional UPnP module as one layer, with a single record in g_ref.
// NetConnStartup creates that record and puts NetConnUpdate on the idle list, and NetConnConnect
// asks the sockets to connect. NetConnIdle then paces the passes in which NetConnUpdate polls the
// connection and sets UPnP going once it is online. Control and status requests that need no
// answer from the layer itself go on to the socket module. Nothing here takes a lock, so calls
// have to stay on the main thread.
constexpr int32_t kNetConnMemId = GRELT_CODE('n', 'c', 'o', 'n');
constexpr int32_t kIdlePeriodMs = 5;
constexpr int32_t kVersion = 0x080E0500;

// Zeroed on allocation, which is a valid idle state: nothing connected, no UPnP module and no peer
// port. The memory group is kept because NetConnShutdown must free the record with the same group
// and user it was allocated with.
struct NetConnRefT {
    int32_t iMemGroup;
    void* pMemGroupUser;
    int32_t eState; // 0 idle, 1 connecting, 2 connected or failed
    int32_t iStatus; // 0, '+onl' or '-off'
    void* pUpnp;
    int32_t iPeerPort;
    int32_t iProc;
};

// These four wrappers give the UPnP functions the void* signatures the module table expects.
// Calling them through cast function pointers of another type would be undefined behaviour.
void* SdkUpnpCreate()
{
    return ProtoUpnpCreate();
}
void SdkUpnpDestroy(void* module)
{
    ProtoUpnpDestroy(static_cast<ProtoUpnpRefT*>(module));
}
int32_t SdkUpnpControl(void* module, int32_t selector, int32_t value, int32_t value2, void* pointer)
{
    return ProtoUpnpControl(static_cast<ProtoUpnpRefT*>(module), selector, value, value2,
                            static_cast<const char*>(pointer));
}
int32_t SdkUpnpStatus(void* module, int32_t selector, void* buffer, int32_t size)
{
    return ProtoUpnpStatus(static_cast<ProtoUpnpRefT*>(module), selector, buffer, size);
}
// The SDK's own UPnP module, as this layer plugs it in.
constexpr NetConnUpnpModuleT kSdkUpnp{&SdkUpnpCreate, &SdkUpnpDestroy, &SdkUpnpControl, &SdkUpnpStatus};

// Process-wide, main thread only.
NetConnRefT* g_ref = nullptr;
uint32_t g_lastPass = 0;
// A flag of its own, since 0 is a possible tick and g_lastPass could not show by itself that no
// pass has run.
bool g_passed = false;
char g_mac[16];
// upnpEnabled is read in NetConnStartup, upnpPortMapping when the connection comes online.
// Changing the first on a started layer has no effect until the next startup.
NetConnSettingsT g_netConnSettings{};
// The SDK's own UPnP module unless a test plugs in another (or none).
NetConnUpnpModuleT g_upnpModule = kSdkUpnp;

// Returns -1 when UPnP is off or the plugged-in module has no control function, so NetConnUpdate
// can call it without checking.
int32_t UpnpControl(NetConnRefT* ref, int32_t selector, int32_t value)
{
    if (ref->pUpnp == nullptr || g_upnpModule.control == nullptr)
        return -1;
    return g_upnpModule.control(ref->pUpnp, selector, value, 0, nullptr);
}

bool IsOffline(int32_t status)
{
    // The first character of a status code sits in the top byte, so every code that begins with
    // '-' counts as offline, not just '-off'.
    return (static_cast<uint32_t>(status) >> 24) == '-';
}

// One step of the connection, called with the record that NetConnStartup registered. State 1 polls
// until the status is online or offline, and both lead to state 2. State 0 does nothing beyond the
// socket module's idle work.
void NetConnUpdate(void* data, uint32_t tick)
{
    NetConnRefT* ref = static_cast<NetConnRefT*>(data);
    SocketControl(nullptr, SOCKET_CONTROL_IDLE, static_cast<int32_t>(tick), nullptr, nullptr);
    if (ref->eState == 1) {
        ref->iStatus = SocketInfo(nullptr, SOCKET_INFO_CONNECTION, 0, nullptr, 0);
        if (ref->iStatus == SOCKET_CONN_ONLINE) {
            // Discovery always; a port mapping on the gateway only where the setting asks.
            if (ref->iPeerPort != 0 && g_netConnSettings.upnpPortMapping != 0) {
                // The port is set before the macro runs, so that it is in place when the macro
                // needs it.
                UpnpControl(ref, PROTOUPNP_CONTROL_PORT, ref->iPeerPort);
                UpnpControl(ref, PROTOUPNP_CONTROL_MACRO, PROTOUPNP_MACRO_UPNP);
            } else {
                UpnpControl(ref, PROTOUPNP_CONTROL_MACRO, PROTOUPNP_MACRO_DISCOVER);
            }
            ref->eState = 2;
        }
    }
    if (ref->eState == 2) {
        // An offline status is final: it is not polled again, and stays until NetConnDisconnect or
        // NetConnShutdown clears it. An online one is refreshed on each pass, so a later loss
        // shows up.
        if (!IsOffline(ref->iStatus))
            ref->iStatus = SocketInfo(nullptr, SOCKET_INFO_CONNECTION, 0, nullptr, 0);
        return;
    }
    if (IsOffline(ref->iStatus))
        ref->eState = 2;
}

} // namespace

namespace GreltNetStatics {

void ResetNetConn()
{
    // Shutdown comes before the UPnP table is restored, because it destroys the UPnP handle
    // through the module that is still plugged in.
    if (g_ref != nullptr)
        NetConnShutdown(0);
    NetConnIdleShutdown();
    g_passed = false;
    g_lastPass = 0;
    g_mac[0] = '\0';
    g_netConnSettings = NetConnSettingsT{};
    g_upnpModule = kSdkUpnp;
}

} // namespace GreltNetStatics

void NetConnSetSettings(const NetConnSettingsT& settings)
{
    g_netConnSettings = settings;
}

NetConnSettingsT NetConnGetSettings()
{
    return g_netConnSettings;
}

void NetConnSetUpnpModule(const NetConnUpnpModuleT* module)
{
    // Null leaves a table of null functions, which turns UPnP off since each use tests its
    // pointer. Swap modules only while the layer is shut down: an existing handle would be passed
    // to the new module's functions.
    g_upnpModule = module != nullptr ? *module : NetConnUpnpModuleT{};
}

// Returns 0 on success, -1 when already started and -2 when the record cannot be allocated. Null
// params count as an empty string, and the option is found anywhere in the text.
int32_t NetConnStartup(const char* params)
{
    if (g_ref != nullptr)
        return -1;
    const char* text = params != nullptr ? params : "";
    int32_t group = 0;
    void* user = nullptr;
    GreltMemGroupQuery(&group, &user);
    NetConnRefT* ref = static_cast<NetConnRefT*>(
        GreltMemAlloc(static_cast<int32_t>(sizeof(NetConnRefT)), kNetConnMemId, group, user));
    if (ref == nullptr)
        return -2;
    std::memset(ref, 0, sizeof(*ref));
    ref->iMemGroup = group;
    ref->pMemGroupUser = user;
    SocketCreate(std::strstr(text, "-singlethreaded") != nullptr ? -1 : 10);
    if (g_netConnSettings.upnpEnabled != 0 && g_upnpModule.create != nullptr)
        ref->pUpnp = g_upnpModule.create();
    NetConnIdleAdd(NetConnUpdate, ref);
    g_ref = ref;
    return 0;
}

int32_t NetConnShutdown(uint32_t)
{
    NetConnRefT* ref = g_ref;
    if (ref == nullptr)
        return -1;
    // UPnP goes first, while the sockets still exist, and the idle entry is removed before the
    // record it points to is freed.
    if (ref->pUpnp != nullptr && g_upnpModule.destroy != nullptr)
        g_upnpModule.destroy(ref->pUpnp);
    ref->pUpnp = nullptr;
    NetConnIdleDel(NetConnUpdate, ref);
    NetConnIdleShutdown();
    if (ref->eState != 0) {
        SocketControl(nullptr, SOCKET_CONTROL_DISCONNECT, 0, nullptr, nullptr);
        ref->eState = 0;
        ref->iStatus = 0;
    }
    SocketDestroy(0);
    g_ref = nullptr;
    GreltMemFree(ref, kNetConnMemId, ref->iMemGroup, ref->pMemGroupUser);
    return 0;
}

// Returns 0 in every case, also when the layer is not started or a connect is already under way.
// The outcome is read later through NETCONN_QUERY_CONNECTION.
int32_t NetConnConnect(const void*, const char* options, int32_t)
{
    NetConnRefT* ref = g_ref;
    if (ref == nullptr || ref->eState != 0)
        return 0;
    const char* port = options != nullptr ? std::strstr(options, "peerport=") : nullptr;
    if (port != nullptr) {
        int32_t value = 0;
        // Skips the 9 characters of "peerport=" and reads digits up to the first other character.
        // The value stops growing at six digits, so a long number cannot overflow: "1234567" stops
        // at 123456, which is above 65535 and becomes 0, meaning no mapping. "3659" gives 3659.
        for (port += 9; *port >= '0' && *port <= '9'; ++port)
            if (value < 100000)
                value = value * 10 + (*port - '0');
        ref->iPeerPort = value > 65535 ? 0 : value;
    }
    SocketControl(nullptr, SOCKET_CONTROL_CONNECT, 0, nullptr, nullptr);
    ref->eState = 1;
    return 0;
}

int32_t NetConnDisconnect()
{
    NetConnRefT* ref = g_ref;
    // Returning to state 0 is what allows NetConnConnect to work again, after a failed attempt
    // too.
    if (ref != nullptr && ref->eState != 0) {
        SocketControl(nullptr, SOCKET_CONTROL_DISCONNECT, 0, nullptr, nullptr);
        ref->eState = 0;
        ref->iStatus = 0;
    }
    return 0;
}

int32_t NetConnControl(int32_t selector, int32_t value, int32_t, void* pointer1, void* pointer2)
{
    if (g_ref == nullptr)
        return -1;
    return SocketControl(nullptr, selector, value, pointer1, pointer2);
}

int32_t NetConnStatus(int32_t selector, int32_t, void* buffer, int32_t size)
{
    // Cleared before anything else, so the caller never reads stale bytes, even when the result is
    // -1.
    if (buffer != nullptr && size > 0)
        std::memset(buffer, 0, static_cast<size_t>(size));
    // The version and open queries are answered without a record, and NetConnIdle relies on the
    // second to learn whether the layer is started.
    if (selector == NETCONN_QUERY_VERSION)
        return kVersion;
    if (selector == NETCONN_QUERY_OPEN)
        return g_ref != nullptr ? 1 : 0;
    NetConnRefT* ref = g_ref;
    if (ref == nullptr)
        return -1;
    switch (static_cast<NetConnStatusE>(selector)) {
    case NETCONN_QUERY_BROADBAND:
    case NETCONN_QUERY_PLUGGED:
        return 1;
    case NETCONN_QUERY_ENVIRONMENT:
    case NETCONN_QUERY_TYPE:
        return 4;
    case NETCONN_QUERY_CONNECTION:
        return ref->iStatus;
    case NETCONN_QUERY_ONLINE:
        return ref->iStatus == SOCKET_CONN_ONLINE ? 1 : 0;
    case NETCONN_QUERY_PROCESS:
        if (ref->iProc == 0)
            ref->iProc = -1;
        return ref->iProc;
    case NETCONN_QUERY_UPNPPORT:
        // The external port is reported only while bit 8 of the UPnP status is set. Otherwise the
        // query falls through to the socket module.
        if (ref->pUpnp != nullptr && g_upnpModule.status != nullptr &&
            (g_upnpModule.status(ref->pUpnp, PROTOUPNP_QUERY_STATUS, nullptr, 0) & 8) != 0)
            return g_upnpModule.status(ref->pUpnp, PROTOUPNP_QUERY_EXTERNALPORT, nullptr, 0);
        break;
    default:
        break;
    }
    return SocketInfo(nullptr, selector, 0, buffer, size);
}

// The text is built once and kept: bytes 0a 1b 2c 3d 4e 5f give "$0a1b2c3d4e5f", 13 characters and
// a terminator in the 16 bytes. If the socket module has no address the text stays empty, and the
// next call asks again.
const char* NetConnMAC()
{
    if (g_mac[0] != '\0')
        return g_mac;
    uint8_t mac[6];
    if (SocketInfo(nullptr, SOCKET_INFO_MAC, 0, mac, sizeof(mac)) == 0)
        gs_snzprintf(g_mac, sizeof(g_mac), "$%02x%02x%02x%02x%02x%02x", mac[0], mac[1], mac[2], mac[3],
                     mac[4], mac[5]);
    return g_mac;
}

void NetConnIdle()
{
    if (NetConnStatus(NETCONN_QUERY_OPEN, 0, nullptr, 0) == 0)
        return;
    const uint32_t now = NetTick();
    // The first pass behaves as if the last was a period ago, so it always runs.
    const uint32_t last = g_passed ? g_lastPass : now - kIdlePeriodMs;
    // With a last pass at tick 100, a call at 104 returns and one at 105 runs.
    if (NetTickDiff(now, last) < kIdlePeriodMs)
        return;
    // Noted before the callbacks run, so the period counts from the start of a pass, and a
    // callback that calls NetConnIdle within it returns at once.
    g_lastPass = now;
    g_passed = true;
    GreltNetIdle::CallAll(now);
}
