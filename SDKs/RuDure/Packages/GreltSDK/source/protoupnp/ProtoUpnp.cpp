// The UPnP module: SSDP discovery, the device description, the SOAP actions and the macros that
// chain them.
#include "GreltSDK/ProtoUpnp.h"

#include <netinet/in.h>

#include <cstring>

#include "GreltSDK/NetConnIdle.h"
#include "GreltSDK/NetMem.h"
#include "GreltSDK/NetTick.h"
#include "GreltSDK/PlatStr.h"
#include "GreltSDK/ProtoHttp.h"
#include "protoudp/ProtoUdp.h"
#include "GreltSDK/Socket.h"
#include "GreltSDK/SocketAddr.h"
#include "GreltSDK/XmlParse.h"
#include "ProtoUpnpState.h"

namespace {

constexpr int32_t K_PROTOUPNP_MEMID = GRELT_CODE('p', 'u', 'p', 'p');
constexpr int32_t K_DISCOVERY_PERIOD = 15000;
constexpr int32_t K_ANY_HOST = -1; // 0xFFFFFFFF
constexpr int32_t K_MAX_WALK = 64; // bounds the walks over devices and services
const char K_DISCOVERY[] =
    "M-SEARCH * HTTP/1.1\r\nHost:239.255.255.250:1900\r\nST:urn:schemas-upnp-org:device:"
    "WANConnectionDevice:1\r\nMan:\"ssdp:discover\"\r\nMX:3\r\n\r\n";
const char K_DESCRIPTION[] = "Vy Tunnel";

const ProtoUpnpMacroEntryT K_MACRO_DSCG[] = {{PROTOUPNP_CONTROL_DISCOVER, 0, nullptr},
                                             {PROTOUPNP_CONTROL_DESCRIBE, 0, nullptr},
                                             {PROTOUPNP_CONTROL_GETEXTERNALADDRESS, 0, nullptr},
                                             {0, 0, nullptr}};
const ProtoUpnpMacroEntryT K_MACRO_ADDP[] = {{PROTOUPNP_CONTROL_GETPORTMAPPING, 0, nullptr},
                                             {PROTOUPNP_CONTROL_ADDPORTMAPPING, 0, nullptr},
                                             {0, 0, nullptr}};
const ProtoUpnpMacroEntryT K_MACRO_UPNP[] = {
    {PROTOUPNP_CONTROL_DISCOVER, 0, nullptr},           {PROTOUPNP_CONTROL_DESCRIBE, 0, nullptr},
    {PROTOUPNP_CONTROL_GETEXTERNALADDRESS, 0, nullptr}, {PROTOUPNP_CONTROL_GETPORTMAPPING, 0, nullptr},
    {PROTOUPNP_CONTROL_ADDPORTMAPPING, 0, nullptr},     {0, 0, nullptr}};
const ProtoUpnpMacroEntryT K_MACRO_TEST[] = {{PROTOUPNP_CONTROL_DISCOVER, 0, nullptr},
                                             {PROTOUPNP_CONTROL_DESCRIBE, 0, nullptr},
                                             {PROTOUPNP_CONTROL_SERVICEDESCRIPTION, 0, nullptr},
                                             {PROTOUPNP_CONTROL_GETEXTERNALADDRESS, 0, nullptr},
                                             {PROTOUPNP_CONTROL_GETPORTMAPPING, 0, nullptr},
                                             {PROTOUPNP_CONTROL_ADDPORTMAPPING, 0, nullptr},
                                             {PROTOUPNP_CONTROL_DELETEPORTMAPPING, 0, nullptr},
                                             {PROTOUPNP_CONTROL_REMOTEHOST, 0, nullptr},
                                             {PROTOUPNP_CONTROL_ADDPORTMAPPING, 0, nullptr},
                                             {PROTOUPNP_CONTROL_GETPORTMAPPING, 0, nullptr},
                                             {PROTOUPNP_CONTROL_DELETEPORTMAPPING, 0, nullptr},
                                             {PROTOUPNP_CONTROL_REMOTEHOST, K_ANY_HOST, nullptr},
                                             {PROTOUPNP_CONTROL_EXTERNALPORT, 0, nullptr},
                                             {PROTOUPNP_CONTROL_ADDPORTMAPPING, 0, nullptr},
                                             {PROTOUPNP_CONTROL_GETPORTMAPPING, 0, nullptr},
                                             {PROTOUPNP_CONTROL_DELETEPORTMAPPING, 0, nullptr},
                                             {PROTOUPNP_CONTROL_EXTERNALPORT, 3000, nullptr},
                                             {PROTOUPNP_CONTROL_ADDPORTMAPPING, 0, nullptr},
                                             {PROTOUPNP_CONTROL_GETPORTMAPPING, 0, nullptr},
                                             {PROTOUPNP_CONTROL_DELETEPORTMAPPING, 0, nullptr},
                                             {0, 0, nullptr}};

const int32_t K_STATE_SELECTORS[] = {PROTOUPNP_QUERY_IDLE,
                                     PROTOUPNP_CONTROL_DISCOVER,
                                     PROTOUPNP_CONTROL_DESCRIBE,
                                     PROTOUPNP_CONTROL_SERVICEDESCRIPTION,
                                     PROTOUPNP_CONTROL_QUERYVARIABLE,
                                     PROTOUPNP_CONTROL_GETEXTERNALADDRESS,
                                     PROTOUPNP_CONTROL_GETPORTMAPPING,
                                     PROTOUPNP_CONTROL_DELETEPORTMAPPING,
                                     PROTOUPNP_CONTROL_ADDPORTMAPPING};

ProtoUpnpRefT* g_upnp = nullptr;
ProtoUpnpSettingsT g_upnpSettings{0, 0xEFFFFFFAu, 1900};

void UpnpIdle(void* data, uint32_t)
{
    ProtoUpnpUpdate(static_cast<ProtoUpnpRefT*>(data));
}

void RemoteHostText(uint32_t host, char* text, int32_t size)
{
    if (host == 0 || host == 0xFFFFFFFFu)
        text[0] = '\0';
    else
        SocketInAddrGetText(host, text, size);
}

// One SOAP request to the current service: the action with its argument pairs (names and values).
void Soap(ProtoUpnpRefT* ref, int32_t state, const char* action, const char* const* arguments, int32_t count)
{
    const ProtoUpnpServiceT& service = ref->Services[ref->iService];
    char* body = ref->strRequestBody;
    const int32_t size = sizeof(ref->strRequestBody);
    int32_t length = gs_snzprintf(body, size,
                                  "<s:Envelope s:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\" "
                                  "xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\">\r\n <s:Body>\r\n"
                                  "  <u:%s xmlns:u=\"%s\">\r\n",
                                  action, service.strServiceType);
    for (int32_t index = 0; index < count; ++index) {
        const char* name = arguments[2 * index];
        const char* value = arguments[2 * index + 1];
        if (value[0] == '\0')
            length += gs_snzprintf(body + length, size - length, "   <%s />\r\n", name);
        else
            length += gs_snzprintf(body + length, size - length, "   <%s>%s</%s>\r\n", name, value, name);
    }
    length += gs_snzprintf(body + length, size - length, "  </u:%s>\r\n </s:Body>\r\n</s:Envelope>\r\n\r\n",
                           action);
    ref->iBodyLength = length;
    char headers[256];
    gs_snzprintf(
        headers, sizeof(headers),
        "Content-Type: text/xml; charset=\"utf-8\"\r\nSOAPAction: \"%s#%s\"\r\nCache-Control: no-cache\r\n",
        service.strServiceType, action);
    ProtoHttpControl(ref->pHttp, PROTOHTTP_CONTROL_KEEPALIVE, 0, 0, nullptr);
    ProtoHttpControl(ref->pHttp, PROTOHTTP_CONTROL_APPENDHEADER, 0, 0, headers);
    gs_strnzcpy(ref->strCommand, action, sizeof(ref->strCommand));
    ref->iState = state;
    ref->bInProgress = 1;
    ProtoHttpPost(ref->pHttp, service.strControlUrl, body, length, 0);
}

void Get(ProtoUpnpRefT* ref, int32_t state, const char* command, const char* url)
{
    ProtoHttpControl(ref->pHttp, PROTOHTTP_CONTROL_KEEPALIVE, 0, 0, nullptr);
    ProtoHttpControl(ref->pHttp, PROTOHTTP_CONTROL_APPENDHEADER, 0, 0, nullptr);
    gs_strnzcpy(ref->strCommand, command, sizeof(ref->strCommand));
    ref->iState = state;
    ref->bInProgress = 1;
    ProtoHttpGet(ref->pHttp, url, 0);
}

void PortMappingKey(ProtoUpnpRefT* ref, int32_t state, const char* action)
{
    char host[20];
    char port[16];
    RemoteHostText(ref->uRemoteHost, host, sizeof(host));
    gs_snzprintf(port, sizeof(port), "%d", ref->iExternalPort);
    const char* arguments[] = {"NewRemoteHost", host, "NewExternalPort", port, "NewProtocol", "UDP"};
    Soap(ref, state, action, arguments, 3);
}

void AddPortMapping(ProtoUpnpRefT* ref)
{
    char host[20];
    char external[16];
    char internal[16];
    char client[20];
    char enabled[8];
    char lease[16];
    RemoteHostText(ref->uRemoteHost, host, sizeof(host));
    gs_snzprintf(external, sizeof(external), "%d", ref->iExternalPort);
    gs_snzprintf(internal, sizeof(internal), "%d", ref->iInternalPort);
    SocketInAddrGetText(ref->uLocalAddr, client, sizeof(client));
    gs_snzprintf(enabled, sizeof(enabled), "%d", ref->uEnabled);
    gs_snzprintf(lease, sizeof(lease), "%d", ref->iLeaseDuration);
    const char* arguments[] = {"NewRemoteHost",
                               host,
                               "NewExternalPort",
                               external,
                               "NewProtocol",
                               "UDP",
                               "NewInternalPort",
                               internal,
                               "NewInternalClient",
                               client,
                               "NewEnabled",
                               enabled,
                               "NewPortMappingDescription",
                               K_DESCRIPTION,
                               "NewLeaseDuration",
                               lease};
    Soap(ref, PROTOUPNP_ST_APRT, "AddPortMapping", arguments, 8);
}

void Finish(ProtoUpnpRefT* ref)
{
    ref->iState = PROTOUPNP_ST_IDLE;
    ref->bInProgress = 0;
}

// Makes url absolute on the base URL (with a '/' between when it has none).
void AbsoluteUrl(const ProtoUpnpRefT* ref, const char* url, char* out, int32_t size)
{
    if (std::strncmp(url, "http", 4) == 0)
        gs_strnzcpy(out, url, size);
    else
        gs_snzprintf(out, size, "%s%s%s", ref->strBaseUrl, url[0] == '/' ? "" : "/", url);
}

int32_t FaultCode(const ProtoUpnpRefT* ref)
{
    const char* fault =
        XmlFind(ref->strResponseBody, "%*:Envelope.%*:Body.%*:Fault.detail.UPnPError.errorCode");
    return fault != nullptr ? XmlContentGetInteger(fault, 0) : 0;
}

void Description(ProtoUpnpRefT* ref)
{
    const char* body = ref->strResponseBody;
    char text[128];
    if (const char* base = XmlFind(body, "root.URLBase");
        base != nullptr && XmlContentGetString(base, text, sizeof(text), "") > 0) {
        gs_strnzcpy(ref->strBaseUrl, text, sizeof(ref->strBaseUrl));
        const size_t length = std::strlen(ref->strBaseUrl);
        if (length > 0 && ref->strBaseUrl[length - 1] == '/')
            ref->strBaseUrl[length - 1] = '\0';
    }
    // Walk the devices depth first until a connection device is found.
    const char* device = XmlFind(body, "root.device");
    for (int32_t step = 0; device != nullptr && step < K_MAX_WALK; ++step) {
        XmlContentGetString(XmlFind(device, ".deviceType"), text, sizeof(text), "");
        if (std::strstr(text, "WANConnectionDevice") != nullptr)
            break;
        const char* child = XmlFind(device, ".deviceList.device");
        device = child != nullptr ? child : XmlNext(device);
    }
    if (device == nullptr || std::strstr(text, "WANConnectionDevice") == nullptr)
        return;
    XmlContentGetString(XmlFind(device, ".UDN"), ref->strDeviceUdn, sizeof(ref->strDeviceUdn), "");
    char maker[48];
    char model[48];
    char number[48];
    XmlContentGetString(XmlFind(device, ".manufacturer"), maker, sizeof(maker), "");
    XmlContentGetString(XmlFind(device, ".modelName"), model, sizeof(model), "");
    XmlContentGetString(XmlFind(device, ".modelNumber"), number, sizeof(number), "");
    gs_snzprintf(ref->strDeviceName, sizeof(ref->strDeviceName), "%s %s %s", maker, model, number);
    const char* service = XmlFind(device, ".serviceList.service");
    for (int32_t step = 0;
         service != nullptr && step < K_MAX_WALK && ref->iNumServices < PROTOUPNP_MAX_SERVICES;
         ++step, service = XmlNext(service)) {
        ProtoUpnpServiceT& stored = ref->Services[ref->iNumServices];
        XmlContentGetString(XmlFind(service, ".serviceType"), stored.strServiceType,
                            sizeof(stored.strServiceType), "");
        if (gs_stristr(stored.strServiceType, "connection") == nullptr)
            continue;
        char url[256];
        XmlContentGetString(XmlFind(service, ".controlURL"), url, sizeof(url), "");
        AbsoluteUrl(ref, url, stored.strControlUrl, sizeof(stored.strControlUrl));
        XmlContentGetString(XmlFind(service, ".SCPDURL"), url, sizeof(url), "");
        AbsoluteUrl(ref, url, stored.strScpdUrl, sizeof(stored.strScpdUrl));
        ++ref->iNumServices;
    }
    if (ref->iNumServices > 0)
        ref->iStatus |= PROTOUPNP_STATUS_SERVICES;
}

// A completed add: flag 8, or the fallbacks of a fault. True when the add is to be issued again.
bool AddAnswered(ProtoUpnpRefT* ref, int32_t code)
{
    if (code == 200 && ref->iBodyLength > 0) {
        ref->iStatus |= PROTOUPNP_STATUS_MAPPING_ADDED;
        return false;
    }
    const int32_t fault = ref->iLastUpnpError;
    const bool anyHost = ref->uRemoteHost == 0 || ref->uRemoteHost == 0xFFFFFFFFu;
    if (fault == 716)
        return false;
    // A fault that names a setting already cleared gives up rather than repeating the add forever.
    if (fault == 726) {
        if (anyHost)
            return false;
        ref->uRemoteHost = 0;
        return true;
    }
    if (fault == 725) {
        if (ref->iLeaseDuration == 0)
            return false;
        ref->iLeaseDuration = 0;
        return true;
    }
    if (ref->iLeaseDuration != 0) {
        ref->iLeaseDuration = 0;
        return true;
    }
    if (!anyHost) {
        ref->uRemoteHost = 0;
        return true;
    }
    return false;
}

} // namespace

namespace ProtoUpnpAnswer {

void Discovery(ProtoUpnpRefT* ref, const char* data, int32_t length)
{
    ref->iStatus |= PROTOUPNP_STATUS_DISCOVERY_ANSWER;
    char text[1025];
    if (length > static_cast<int32_t>(sizeof(text)) - 1)
        length = sizeof(text) - 1;
    std::memcpy(text, data, static_cast<size_t>(length));
    text[length] = '\0';
    if (std::strncmp(text, "HTTP", 4) != 0 ||
        gs_stristr(text, "urn:schemas-upnp-org:device:wanconnectiondevice") == nullptr)
        return;
    const char* location = gs_stristr(text, "Location:");
    if (location == nullptr)
        return;
    location += 9;
    while (*location != '\0' && static_cast<unsigned char>(*location) <= ' ')
        ++location;
    int32_t end = 0;
    while (location[end] != '\0' && location[end] != '\r' && location[end] != '\n' &&
           end < static_cast<int32_t>(sizeof(ref->strDescriptionUrl)) - 1)
        ++end;
    gs_strsubzcpy(ref->strDescriptionUrl, sizeof(ref->strDescriptionUrl), location, end);
    // The base URL: up to the first '/' after the "//".
    const char* scheme = std::strstr(ref->strDescriptionUrl, "//");
    const char* path = scheme != nullptr ? std::strchr(scheme + 2, '/') : nullptr;
    const int32_t baseLength = path != nullptr ? static_cast<int32_t>(path - ref->strDescriptionUrl)
                                               : static_cast<int32_t>(std::strlen(ref->strDescriptionUrl));
    gs_strsubzcpy(ref->strBaseUrl, sizeof(ref->strBaseUrl), ref->strDescriptionUrl, baseLength);
    ref->bDiscovered = 1;
    Finish(ref);
}

void Complete(ProtoUpnpRefT* ref, int32_t code)
{
    const int32_t state = ref->iState;
    Finish(ref);
    if (code != 200)
        ref->iLastHttpError = code;
    if (code == 500)
        ref->iLastUpnpError = FaultCode(ref);
    const char* body = ref->strResponseBody;
    switch (state) {
    case PROTOUPNP_ST_DESC:
        if (ref->iBodyLength > 0)
            Description(ref);
        break;
    case PROTOUPNP_ST_GADR: {
        // A fault's body holds no address either: the next service is tried as for an empty one.
        if (ref->iBodyLength == 0)
            break;
        const char* answer = XmlFind(body, "%*:Envelope.%*:Body.%*:GetExternalIPAddressResponse");
        uint32_t address = XmlContentGetAddress(answer, 0);
        if (address == 0)
            address = XmlContentGetAddress(XmlFind(answer, ".NewExternalIPAddress"), 0);
        if (address != 0) {
            ref->uExternalAddr = address;
            ref->iStatus |= PROTOUPNP_STATUS_EXTERNAL_ADDRESS;
        } else if (ref->iService + 1 < ref->iNumServices) {
            ++ref->iService;
            Soap(ref, PROTOUPNP_ST_GADR, "GetExternalIPAddress", nullptr, 0);
        }
        break;
    }
    case PROTOUPNP_ST_GPRT:
        if (code == 200 && ref->iBodyLength > 0) {
            const char* answer = XmlFind(body, "%*:Envelope.%*:Body.%*:GetSpecificPortMappingEntryResponse");
            ref->uMappingClient = XmlContentGetAddress(XmlFind(answer, ".NewInternalClient"), 0);
            ref->iMappingPort = XmlContentGetInteger(XmlFind(answer, ".NewInternalPort"), 0);
            ref->bMappingEnabled =
                static_cast<uint8_t>(XmlContentGetInteger(XmlFind(answer, ".NewEnabled"), 0));
            XmlContentGetString(XmlFind(answer, ".NewPortMappingDescription"), ref->strMappingDescription,
                                sizeof(ref->strMappingDescription), "");
            ref->bMappingExists = 1;
        } else if (ref->iLastUpnpError == 501 || ref->iLastUpnpError == 714) {
            ref->bMappingExists = 0;
        }
        break;
    case PROTOUPNP_ST_DPRT:
        if (code == 200 && ref->iBodyLength > 0) {
            ref->iStatus |= PROTOUPNP_STATUS_MAPPING_DELETED;
            ref->bMappingExists = 0;
        } else if (ref->iLastUpnpError == 714) {
            ref->bMappingExists = 0;
        }
        break;
    case PROTOUPNP_ST_APRT:
        if (AddAnswered(ref, code))
            AddPortMapping(ref);
        break;
    default: // 'sdsc', 'gvar': the answer stays in the response body
        break;
    }
}

} // namespace ProtoUpnpAnswer

void ProtoUpnpSetSettings(const ProtoUpnpSettingsT& settings)
{
    g_upnpSettings = settings;
}

ProtoUpnpSettingsT ProtoUpnpGetSettings()
{
    return g_upnpSettings;
}

ProtoUpnpRefT* ProtoUpnpCreate()
{
    if (g_upnp != nullptr) {
        ++g_upnp->iRefCount;
        return g_upnp;
    }
    int32_t group = 0;
    void* user = nullptr;
    GreltMemGroupQuery(&group, &user);
    ProtoUdpRefT* udp = ProtoUdpCreate(1024, 4);
    ProtoHttpRefT* http = ProtoHttpCreate(1024);
    auto* ref =
        static_cast<ProtoUpnpRefT*>(GreltMemAlloc(sizeof(ProtoUpnpRefT), K_PROTOUPNP_MEMID, group, user));
    if (udp == nullptr || http == nullptr || ref == nullptr) {
        if (udp != nullptr)
            ProtoUdpDestroy(udp);
        if (http != nullptr)
            ProtoHttpDestroy(http);
        if (ref != nullptr)
            GreltMemFree(ref, K_PROTOUPNP_MEMID, group, user);
        return nullptr;
    }
    std::memset(ref, 0, sizeof(*ref));
    ref->iRefCount = 1;
    ref->iMemGroup = group;
    ref->pMemGroupUser = user;
    ref->pUdp = udp;
    ref->pHttp = http;
    ProtoHttpControl(http, PROTOHTTP_CONTROL_VERBOSE, 0, 0, nullptr);
    ref->uRemoteHost = 0xFFFFFFFFu;
    ref->iExternalPort = 3658;
    ref->iInternalPort = 3658;
    ref->iLeaseDuration = 14400;
    ref->uEnabled = 1;
    g_upnp = ref;
    NetConnIdleAdd(&UpnpIdle, ref);
    return ref;
}

ProtoUpnpRefT* ProtoUpnpGetRef()
{
    return g_upnp;
}

void ProtoUpnpDestroy(ProtoUpnpRefT* ref)
{
    if (ref == nullptr || --ref->iRefCount > 0)
        return;
    ProtoHttpDestroy(ref->pHttp);
    ProtoUdpDestroy(ref->pUdp);
    NetConnIdleDel(&UpnpIdle, ref);
    if (g_upnp == ref)
        g_upnp = nullptr;
    GreltMemFree(ref, K_PROTOUPNP_MEMID, ref->iMemGroup, ref->pMemGroupUser);
}

int32_t ProtoUpnpControl(ProtoUpnpRefT* ref, int32_t selector, int32_t value, int32_t, const char* text)
{
    switch (static_cast<ProtoUpnpControlE>(selector)) {
    case PROTOUPNP_CONTROL_ABORT:
        ref->iState = PROTOUPNP_ST_IDLE;
        ref->bInProgress = 0;
        return 0;
    case PROTOUPNP_CONTROL_REMOTEHOST:
        ref->uRemoteHost = static_cast<uint32_t>(value);
        return 0;
    case PROTOUPNP_CONTROL_EXTERNALPORT:
        ref->iExternalPort = value;
        return 0;
    case PROTOUPNP_CONTROL_INTERNALPORT:
        ref->iInternalPort = value;
        return 0;
    case PROTOUPNP_CONTROL_PORT:
        ref->iExternalPort = value;
        ref->iInternalPort = value;
        return 0;
    case PROTOUPNP_CONTROL_LEASEDURATION:
        ref->iLeaseDuration = value;
        return 0;
    case PROTOUPNP_CONTROL_VERBOSE:
        ref->uDebug = static_cast<uint8_t>(value);
        ProtoHttpControl(ref->pHttp, PROTOHTTP_CONTROL_VERBOSE, value, 0, nullptr);
        return 0;
    default:
        break;
    }
    if (ref->bInProgress)
        return -1;
    switch (static_cast<ProtoUpnpControlE>(selector)) {
    case PROTOUPNP_CONTROL_DISCOVER: {
        if (g_upnpSettings.discovery == 0)
            return -1;
        ref->iStatus = 0;
        ref->iService = 0;
        ref->iNumServices = 0;
        ref->bDiscovered = 0;
        ref->strDescriptionUrl[0] = '\0';
        ref->strBaseUrl[0] = '\0';
        ref->strDeviceUdn[0] = '\0';
        ref->strDeviceName[0] = '\0';
        std::memset(ref->Services, 0, sizeof(ref->Services));
        ref->SsdpAddr =
            SockaddrInMake(g_upnpSettings.ssdpAddress, static_cast<uint16_t>(g_upnpSettings.ssdpPort));
        ref->uDiscoveryTick = NetTick() - K_DISCOVERY_PERIOD;
        gs_strnzcpy(ref->strCommand, "Discovery", sizeof(ref->strCommand));
        ref->iState = PROTOUPNP_ST_DISC;
        ref->bInProgress = 1;
        return 0;
    }
    case PROTOUPNP_CONTROL_MACRO: {
        const ProtoUpnpMacroEntryT* macro = value == PROTOUPNP_MACRO_DISCOVER  ? K_MACRO_DSCG
                                            : value == PROTOUPNP_MACRO_ADDPORT ? K_MACRO_ADDP
                                            : value == PROTOUPNP_MACRO_UPNP    ? K_MACRO_UPNP
                                            : value == PROTOUPNP_MACRO_TEST    ? K_MACRO_TEST
                                                                               : nullptr;
        if (macro == nullptr)
            return -1;
        ref->pMacro = macro;
        ProtoUpnpControl(ref, macro->iSelector, macro->iValue, 0, macro->pText);
        return 0;
    }
    case PROTOUPNP_CONTROL_DESCRIBE:
        if (!ref->bDiscovered)
            return -1;
        Get(ref, PROTOUPNP_ST_DESC, "Description", ref->strDescriptionUrl);
        return 0;
    default:
        break;
    }
    const bool known =
        selector == PROTOUPNP_CONTROL_SERVICEDESCRIPTION || selector == PROTOUPNP_CONTROL_QUERYVARIABLE ||
        selector == PROTOUPNP_CONTROL_GETEXTERNALADDRESS || selector == PROTOUPNP_CONTROL_GETPORTMAPPING ||
        selector == PROTOUPNP_CONTROL_GETPORTMAPPINGAT || selector == PROTOUPNP_CONTROL_DELETEPORTMAPPING ||
        selector == PROTOUPNP_CONTROL_ADDPORTMAPPING;
    if (!known || ref->iNumServices == 0)
        return -1;
    switch (static_cast<ProtoUpnpControlE>(selector)) {
    case PROTOUPNP_CONTROL_SERVICEDESCRIPTION:
        Get(ref, PROTOUPNP_ST_SDSC, "ServiceDesc", ref->Services[ref->iService].strScpdUrl);
        break;
    case PROTOUPNP_CONTROL_QUERYVARIABLE: {
        const char* arguments[] = {"varName", text != nullptr ? text : ""};
        Soap(ref, PROTOUPNP_ST_GVAR, "QueryStateVariable", arguments, 1);
        break;
    }
    case PROTOUPNP_CONTROL_GETEXTERNALADDRESS:
        Soap(ref, PROTOUPNP_ST_GADR, "GetExternalIPAddress", nullptr, 0);
        break;
    case PROTOUPNP_CONTROL_GETPORTMAPPING:
        PortMappingKey(ref, PROTOUPNP_ST_GPRT, "GetSpecificPortMappingEntry");
        break;
    case PROTOUPNP_CONTROL_GETPORTMAPPINGAT: {
        char index[16];
        gs_snzprintf(index, sizeof(index), "%d", value);
        const char* arguments[] = {"NewPortMappingIndex", index};
        Soap(ref, PROTOUPNP_ST_GPRT, "GetGenericPortMappingEntry", arguments, 1);
        break;
    }
    case PROTOUPNP_CONTROL_DELETEPORTMAPPING:
        PortMappingKey(ref, PROTOUPNP_ST_DPRT, "DeletePortMapping");
        break;
    default: // 'aprt'
        if (ref->uLocalAddr == 0) {
            ref->uLocalAddr = SocketGetLocalAddr();
        }
        if (ref->bMappingExists) {
            // An existing mapping is deleted first; the macro runs the add again after it.
            if (ref->pMacro != nullptr)
                --ref->pMacro;
            PortMappingKey(ref, PROTOUPNP_ST_DPRT, "DeletePortMapping");
        } else {
            AddPortMapping(ref);
        }
        break;
    }
    return 0;
}

int32_t ProtoUpnpStatus(ProtoUpnpRefT* ref, int32_t selector, void* buffer, int32_t size)
{
    auto copy = [&](const char* text, int32_t length) {
        if (buffer != nullptr && size > 0) {
            const int32_t count = length < size ? length : size - 1;
            std::memcpy(buffer, text, static_cast<size_t>(count));
            static_cast<char*>(buffer)[count] = '\0';
        }
        return 0;
    };
    switch (static_cast<ProtoUpnpStatusE>(selector)) {
    case PROTOUPNP_QUERY_RESPONSEBODY:
        return copy(ref->strResponseBody, ref->iBodyLength);
    case PROTOUPNP_QUERY_REQUESTBODY:
        return copy(ref->strRequestBody, static_cast<int32_t>(std::strlen(ref->strRequestBody)));
    case PROTOUPNP_QUERY_DEVICENAME:
        return copy(ref->strDeviceName, static_cast<int32_t>(std::strlen(ref->strDeviceName)));
    case PROTOUPNP_QUERY_DEVICEUDN:
        return copy(ref->strDeviceUdn, static_cast<int32_t>(std::strlen(ref->strDeviceUdn)));
    case PROTOUPNP_QUERY_COMMAND:
        return K_STATE_SELECTORS[ref->iState];
    case PROTOUPNP_QUERY_DISCOVERED:
        return ref->bDiscovered;
    case PROTOUPNP_QUERY_DONE:
        return ref->pMacro != nullptr ? 0 : ref->bInProgress ? 0 : 1;
    case PROTOUPNP_QUERY_IDLE:
        return ref->bInProgress ? 0 : 1;
    case PROTOUPNP_QUERY_EXTERNALADDRESS:
        return static_cast<int32_t>(ref->uExternalAddr);
    case PROTOUPNP_QUERY_EXTERNALPORT:
        return ref->iExternalPort;
    case PROTOUPNP_QUERY_INTERNALPORT:
        return ref->iInternalPort;
    case PROTOUPNP_QUERY_LASTERROR:
        return ref->iLastUpnpError != 0 ? ref->iLastUpnpError : ref->iLastHttpError;
    case PROTOUPNP_QUERY_MACROSTEP:
        if (ref->pMacro == nullptr)
            return 0;
        copy(ref->strCommand, static_cast<int32_t>(std::strlen(ref->strCommand)));
        return ref->pMacro->iSelector;
    case PROTOUPNP_QUERY_STATUS:
        return ref->iStatus;
    default:
        return ProtoHttpStatus(ref->pHttp, selector, buffer, size);
    }
}

void ProtoUpnpUpdate(ProtoUpnpRefT* ref)
{
    if (!ref->bInProgress && ref->pMacro != nullptr) {
        ++ref->pMacro;
        if (ref->pMacro->iSelector == 0)
            ref->pMacro = nullptr;
        else
            ProtoUpnpControl(ref, ref->pMacro->iSelector, ref->pMacro->iValue, 0, ref->pMacro->pText);
        return;
    }
    if (ref->iState == PROTOUPNP_ST_DISC) {
        const uint32_t now = NetTick();
        if (NetTickDiff(now, ref->uDiscoveryTick) >= K_DISCOVERY_PERIOD) {
            if (!ref->bUdpBound)
                ref->bUdpBound = ProtoUdpBind(ref->pUdp, 0) == 0 ? 1 : 0;
            ProtoUdpSendTo(ref->pUdp, K_DISCOVERY, sizeof(K_DISCOVERY), &ref->SsdpAddr);
            ref->uDiscoveryTick = now;
        }
        ProtoUdpUpdate(ref->pUdp);
        char datagram[1024];
        sockaddr from{};
        const int32_t length = ProtoUdpRecvFrom(ref->pUdp, datagram, sizeof(datagram), &from);
        if (length > 0)
            ProtoUpnpAnswer::Discovery(ref, datagram, length);
        return;
    }
    if (ref->iState < PROTOUPNP_ST_DESC)
        return;
    ProtoHttpUpdate(ref->pHttp);
    const int32_t result = ProtoHttpRecvAll(ref->pHttp, ref->strResponseBody,
                                            static_cast<int32_t>(sizeof(ref->strResponseBody)));
    if (result == PROTOHTTP_RECVWAIT)
        return;
    if (result < 0) {
        const int32_t code = ProtoHttpStatus(ref->pHttp, PROTOHTTP_QUERY_CODE, nullptr, 0);
        ref->iLastHttpError = code > 0 ? code : result;
        ref->strResponseBody[0] = '\0';
        ref->iBodyLength = 0;
        Finish(ref);
        return;
    }
    ref->iBodyLength = result;
    ProtoUpnpAnswer::Complete(ref, ProtoHttpStatus(ref->pHttp, PROTOHTTP_QUERY_CODE, nullptr, 0));
}

namespace GreltNetStatics {

void ResetUpnp()
{
    if (g_upnp != nullptr) {
        g_upnp->iRefCount = 1;
        ProtoUpnpDestroy(g_upnp);
    }
    g_upnpSettings = ProtoUpnpSettingsT{0, 0xEFFFFFFAu, 1900};
}

} // namespace GreltNetStatics
