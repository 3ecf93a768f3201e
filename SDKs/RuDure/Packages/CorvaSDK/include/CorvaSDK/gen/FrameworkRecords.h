#pragma once
// The address and QoS records every component shares: the four address kinds and the host-name
// address, the NetworkAddress union holding at most one of them, the QoS figures and
// configuration, the client's network description and its identification. None is registered
// with the record factory.

#include "CorvaSDK/TdfPrimitiveMap.h"
#include "CorvaSDK/TdfRecordDefinition.h"
#include "CorvaSDK/TdfRecordUnion.h"
#include "CorvaSDK/TdfStructMap.h"
#include "CorvaSDK/gen/FrameworkEnums.h"

namespace Corva {

// An IPv4 address (the first dotted octet in the most significant byte) and port.
#define CORVA_FRAMEWORK_IPADDRESS(X, C)                                                                      \
    X(C, UINT32, uint32_t, mIp, "IP", 0u, 0, nullptr)                                                        \
    X(C, UINT16, uint16_t, mPort, "PORT", 0, 0, nullptr)
class IpAddress : public Tdf {
    CORVA_TDF_RECORD(IpAddress, "Corva::IpAddress", CORVA_FRAMEWORK_IPADDRESS)
};

#define CORVA_FRAMEWORK_HOSTNAMEADDRESS(X, C)                                                                \
    X(C, STRING, TdfString, mHostName, "NAME", 0, 257, nullptr)                                              \
    X(C, UINT16, uint16_t, mPort, "PORT", 0, 0, nullptr)
class HostNameAddress : public Tdf {
    CORVA_TDF_RECORD(HostNameAddress, "Corva::HostNameAddress", CORVA_FRAMEWORK_HOSTNAMEADDRESS)
};

// The two addresses of a client behind a NAT: as the server sees it and on its own network.
#define CORVA_FRAMEWORK_IPPAIRADDRESS(X, C)                                                                  \
    X(C, RECORD_AT, IpAddress, mExternalAddress, "EXIP", 0, 0, nullptr)                                      \
    X(C, RECORD_AT, IpAddress, mInternalAddress, "INIP", 0, 0, nullptr)
class IpPairAddress : public Tdf {
    CORVA_TDF_RECORD(IpPairAddress, "Corva::IpPairAddress", CORVA_FRAMEWORK_IPPAIRADDRESS)
};

#define CORVA_FRAMEWORK_XBOXCLIENTADDRESS(X, C)                                                              \
    X(C, BLOB, TdfBlob, mXnAddr, "XDDR", 0, 0, nullptr)                                                      \
    X(C, UINT64, uint64_t, mXuid, "XUID", 0, 0, nullptr)
class XboxClientAddress : public Tdf {
    CORVA_TDF_RECORD(XboxClientAddress, "Corva::XboxClientAddress", CORVA_FRAMEWORK_XBOXCLIENTADDRESS)
};

#define CORVA_FRAMEWORK_XBOXSERVERADDRESS(X, C)                                                              \
    X(C, UINT16, uint16_t, mPort, "PORT", 0, 0, nullptr)                                                     \
    X(C, STRING, TdfString, mSiteName, "SITE", 0, 65, nullptr)                                               \
    X(C, UINT32, uint32_t, mServiceId, "SVID", 0u, 0, nullptr)
class XboxServerAddress : public Tdf {
    CORVA_TDF_RECORD(XboxServerAddress, "Corva::XboxServerAddress", CORVA_FRAMEWORK_XBOXSERVERADDRESS)
};

// At most one address, in the union's own storage (switching never allocates).
class NetworkAddress : public TdfRecordUnion<NetworkAddress, TdfUnionStorage::IN_PLACE, XboxClientAddress,
                                             XboxServerAddress, IpPairAddress, IpAddress, HostNameAddress> {
public:
    enum {
        MEMBER_XBOXCLIENTADDRESS = 0,
        MEMBER_XBOXSERVERADDRESS = 1,
        MEMBER_IPPAIRADDRESS = 2,
        MEMBER_IPADDRESS = 3,
        MEMBER_HOSTNAMEADDRESS = 4,
        MEMBER_UNSET = UNION_NO_MEMBER,
    };
    explicit NetworkAddress(MemoryGroupId group = MEM_GROUP_DEFAULT) : TdfRecordUnion(group) { }

    XboxClientAddress* getXboxClientAddress() const { return getMember<MEMBER_XBOXCLIENTADDRESS>(); }
    XboxServerAddress* getXboxServerAddress() const { return getMember<MEMBER_XBOXSERVERADDRESS>(); }
    IpPairAddress* getIpPairAddress() const { return getMember<MEMBER_IPPAIRADDRESS>(); }
    IpAddress* getIpAddress() const { return getMember<MEMBER_IPADDRESS>(); }
    HostNameAddress* getHostNameAddress() const { return getMember<MEMBER_HOSTNAMEADDRESS>(); }
};

namespace Util {

constexpr const TdfEnumMap* GetNatTypeEnumMap()
{
    return &NAT_TYPE_ENUM_MAP;
}

// The measured quality of the client's connection.
#define CORVA_UTIL_NETWORKQOSDATA(X, C)                                                                      \
    X(C, UINT32, uint32_t, mDownstreamBitsPerSecond, "DBPS", 0u, 0, nullptr)                                 \
    X(C, ENUM, int32_t, mNatType, "NATT", NAT_TYPE_OPEN, 0, ::Corva::Util::GetNatTypeEnumMap())              \
    X(C, UINT32, uint32_t, mUpstreamBitsPerSecond, "UBPS", 0u, 0, nullptr)
class NetworkQosData : public Tdf {
    CORVA_TDF_RECORD(NetworkQosData, "Corva::Util::NetworkQosData", CORVA_UTIL_NETWORKQOSDATA)
};

} // namespace Util

// One ping site QoS probing measures against.
#define CORVA_FRAMEWORK_QOSPINGSITEINFO(X, C)                                                                \
    X(C, STRING, TdfString, mAddress, "PSA", 0, 65, nullptr)                                                 \
    X(C, UINT16, uint16_t, mPort, "PSP", 0, 0, nullptr)                                                      \
    X(C, STRING, TdfString, mSiteName, "SNA", 0, 65, nullptr)
class QosPingSiteInfo : public Tdf {
    CORVA_TDF_RECORD(QosPingSiteInfo, "Corva::QosPingSiteInfo", CORVA_FRAMEWORK_QOSPINGSITEINFO)
};

// Ping sites by alias; aliases match whatever their letter case.
using PingSiteInfoByAliasMap =
    TdfStructMap<TdfString, QosPingSiteInfo, BASE_STRING, false, TdfStringIgnoreCaseLess>;

// The QoS configuration the server hands out at pre-authentication.
#define CORVA_FRAMEWORK_QOSCONFIGINFO(X, C)                                                                  \
    X(C, RECORD_AT, QosPingSiteInfo, mBandwidthPingSiteInfo, "BWPS", 0, 0, nullptr)                          \
    X(C, UINT16, uint16_t, mNumLatencyProbes, "LNP", 10, 0, nullptr)                                         \
    X(C, MAP, PingSiteInfoByAliasMap, mPingSiteInfoByAliasMap, "LTPS", 0, 0, nullptr)                        \
    X(C, UINT32, uint32_t, mServiceId, "SVID", 0u, 0, nullptr)
class QosConfigInfo : public Tdf {
    CORVA_TDF_RECORD(QosConfigInfo, "Corva::QosConfigInfo", CORVA_FRAMEWORK_QOSCONFIGINFO)
};

// Latency in milliseconds per ping-site alias; aliases match whatever their letter case.
using PingSiteLatencyByAliasMap =
    TdfPrimitiveMap<TdfString, int32_t, BASE_STRING, BASE_INTEGER, false, false, TdfStringIgnoreCaseLess>;

// The client's network description as reported to the server.
#define CORVA_FRAMEWORK_NETWORKINFO(X, C)                                                                    \
    X(C, UNION, NetworkAddress, mAddress, "ADDR", 0, 0, nullptr)                                             \
    X(C, MAP, PingSiteLatencyByAliasMap, mPingSiteLatencyByAliasMap, "NLMP", 0, 0, nullptr)                  \
    X(C, RECORD_AT, Util::NetworkQosData, mQosData, "NQOS", 0, 0, nullptr)
class NetworkInfo : public Tdf {
    CORVA_TDF_RECORD(NetworkInfo, "Corva::NetworkInfo", CORVA_FRAMEWORK_NETWORKINFO)
};

// The client program's identification, sent inside the pre-authentication request.
#define CORVA_FRAMEWORK_CLIENTINFO(X, C)                                                                     \
    X(C, STRING, TdfString, mCorvaSDKVersion, "BSDK", 0, 65, nullptr)                                        \
    X(C, STRING, TdfString, mCorvaSDKBuildTime, "BTIM", 0, 65, nullptr)                                      \
    X(C, STRING, TdfString, mClientName, "CLNT", 0, 65, nullptr)                                             \
    X(C, STRING, TdfString, mClientSkuId, "CSKU", 0, 65, nullptr)                                            \
    X(C, STRING, TdfString, mClientVersion, "CVER", 0, 65, nullptr)                                          \
    X(C, STRING, TdfString, mNetworkSDKVersion, "DSDK", 0, 65, nullptr)                                      \
    X(C, STRING, TdfString, mEnvironment, "ENV", 0, 17, nullptr)                                             \
    X(C, UINT32, uint32_t, mClientLocale, "LOC", 0u, 0, nullptr)                                             \
    X(C, STRING, TdfString, mMacAddress, "MAC", 0, 33, nullptr)                                              \
    X(C, STRING, TdfString, mPlatform, "PLAT", 0, 17, nullptr)
class ClientInfo : public Tdf {
    CORVA_TDF_RECORD(ClientInfo, "Corva::ClientInfo", CORVA_FRAMEWORK_CLIENTINFO)
};

} // namespace Corva
