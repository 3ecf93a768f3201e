/*
 * Models one lookup: a ServerInstanceRequest goes out, and either a ServerInstanceInfo with a
 * ServerAddress or a ServerInstanceError comes back. A second, deeper tree describes whole
 * services: ServerInfoData holds ServerInstance records, these hold endpoints, an endpoint holds
 * typed addresses, and each of those wraps the same ServerAddress union the answer uses. Plain
 * records get their members from field tables, while the unions select one member by index and are
 * read through accessors. Declarations run from the leaves up, because the types a table names
 * must already be declared when its class expands it.
 */
#pragma once
// The redirector's records: the request that names a service and describes the client, the
// answer that says where its server instance listens (or the error with the server's messages),
// and the address, remap and server-description records those carry. The two unions allocate
// their active member from their own group. Only ServerInfoData is registered with the record
// factory. The records check nothing: string limits are the server's to keep.

#include "CorvaSDK/TdfBlob.h"
#include "CorvaSDK/TdfPrimitiveVector.h"
#include "CorvaSDK/TdfRecordDefinition.h"
#include "CorvaSDK/TdfRecordUnion.h"
#include "CorvaSDK/TdfStructVector.h"
#include "CorvaSDK/gen/FrameworkEnums.h"

namespace Corva {
namespace Redirector {

// Environment names as the request's mEnvironment carries them; the longest, stest and scert, have
// 5 characters against that field's limit of 17.
inline constexpr const char* ENVIRONMENT_SDEV = "sdev";
inline constexpr const char* ENVIRONMENT_STEST = "stest";
inline constexpr const char* ENVIRONMENT_SCERT = "scert";
inline constexpr const char* ENVIRONMENT_PROD = "prod";
// The constant's name leaves out what its value says: this is the insecure profile, and the secure
// one is the next constant. With 19 and 17 characters both stay below the limit of 33 on the
// request's mConnectionProfile.
inline constexpr const char* CONNECTIONPROFILE_STANDARD_CLIENT = "standardInsecure_v3";
inline constexpr const char* CONNECTIONPROFILE_STANDARD_CLIENT_SECURE = "standardSecure_v3";

// Labels the address inside a ServerAddressInfo and is numbered apart from the union's member
// index: an Xbox address is 2 here but member 1 in ServerAddress, while 1 here is an external IP
// address. One number must not be used as the other.
enum ServerAddressType : int32_t {
    INTERNAL_IPPORT = 0,
    EXTERNAL_IPPORT = 1,
    XBOX_SERVER_ADDRESS = 2,
};
inline constexpr TdfEnumInfo SERVER_ADDRESS_TYPE_NAMES[] = {
    {"INTERNAL_IPPORT", INTERNAL_IPPORT},
    {"EXTERNAL_IPPORT", EXTERNAL_IPPORT},
    {"XBOX_SERVER_ADDRESS", XBOX_SERVER_ADDRESS},
};
// The 3 is counted by hand from the array above, so a new address type changes the enum, the array
// and this number in one step.
inline constexpr TdfEnumMap SERVER_ADDRESS_TYPE_ENUM_MAP(SERVER_ADDRESS_TYPE_NAMES, 3);
constexpr const TdfEnumMap* GetServerAddressTypeEnumMap()
{
    return &SERVER_ADDRESS_TYPE_ENUM_MAP;
}

using StringVector = TdfPrimitiveVector<TdfString, BASE_STRING>;
using ClientTypeVector = TdfPrimitiveVector<int32_t, BASE_INTEGER, true>;

// A server address: the host name when it is not empty, else the IPv4 address (first dotted
// octet in the most significant byte), and the port.
#define CORVA_REDIRECTOR_IPADDRESS(X, C)                                                                     \
    X(C, STRING, TdfString, mHostname, "HOST", 0, 257, nullptr)                                              \
    X(C, UINT32, uint32_t, mIp, "IP", 0u, 0, nullptr)                                                        \
    X(C, UINT16, uint16_t, mPort, "PORT", 0, 0, nullptr)
// With the octets 10, 1, 2 and 3, mIp is 0x0A010203, so mIp >> 24 gives the first octet, 10. A
// non-empty mHostname wins even when mIp is set, so code that redirects a record through mIp alone
// also has to clear the name.
class IpAddress : public Tdf {
    CORVA_TDF_RECORD(IpAddress, "Corva::Redirector::IpAddress", CORVA_REDIRECTOR_IPADDRESS)
};

// Names the server by site and service id instead of by host name or IP address, so mPort is the
// one field it has in common with IpAddress.
#define CORVA_REDIRECTOR_XBOXSERVERADDRESS(X, C)                                                             \
    X(C, UINT16, uint16_t, mPort, "PORT", 0, 0, nullptr)                                                     \
    X(C, UINT32, uint32_t, mServiceId, "SID", 0u, 0, nullptr)                                                \
    X(C, STRING, TdfString, mSiteName, "SITE", 0, 65, nullptr)
class XboxServerAddress : public Tdf {
    CORVA_TDF_RECORD(XboxServerAddress, "Corva::Redirector::XboxServerAddress",
                     CORVA_REDIRECTOR_XBOXSERVERADDRESS)
};

// Source address and mask are 32-bit numbers here. The entry has no destination address, just a
// destination port and a service id.
#define CORVA_REDIRECTOR_ADDRESSREMAPENTRY(X, C)                                                             \
    X(C, UINT16, uint16_t, mDestinationPort, "DPRT", 0, 0, nullptr)                                          \
    X(C, UINT32, uint32_t, mSubnetMask, "MASK", 0u, 0, nullptr)                                              \
    X(C, UINT32, uint32_t, mServiceId, "SID", 0u, 0, nullptr)                                                \
    X(C, UINT32, uint32_t, mSourceIp, "SIP", 0u, 0, nullptr)                                                 \
    X(C, UINT16, uint16_t, mSourcePort, "SPRT", 0, 0, nullptr)
class AddressRemapEntry : public Tdf {
    CORVA_TDF_RECORD(AddressRemapEntry, "Corva::Redirector::AddressRemapEntry",
                     CORVA_REDIRECTOR_ADDRESSREMAPENTRY)
};

// Uses the tag SIP for a string where AddressRemapEntry uses it for a 32-bit number, so the two
// entries are not interchangeable on the wire although DPRT, SID and SPRT agree. It adds a site
// name and has no mask.
#define CORVA_REDIRECTOR_NAMEREMAPENTRY(X, C)                                                                \
    X(C, UINT16, uint16_t, mDestinationPort, "DPRT", 0, 0, nullptr)                                          \
    X(C, UINT32, uint32_t, mServiceId, "SID", 0u, 0, nullptr)                                                \
    X(C, STRING, TdfString, mSourceIp, "SIP", 0, 257, nullptr)                                               \
    X(C, STRING, TdfString, mSiteName, "SITE", 0, 65, nullptr)                                               \
    X(C, UINT16, uint16_t, mSourcePort, "SPRT", 0, 0, nullptr)
class NameRemapEntry : public Tdf {
    CORVA_TDF_RECORD(NameRemapEntry, "Corva::Redirector::NameRemapEntry", CORVA_REDIRECTOR_NAMEREMAPENTRY)
};

// Where to connect; the client uses the IpAddress member.
class ServerAddress
    : public TdfRecordUnion<ServerAddress, TdfUnionStorage::ALLOCATED, IpAddress, XboxServerAddress> {
public:
    // The indexes are positions in the base class's type list, IpAddress first and
    // XboxServerAddress second. The accessors pass them to getMember, so the list and this enum
    // have to be reordered together.
    enum {
        MEMBER_IPADDRESS = 0,
        MEMBER_XBOXSERVERADDRESS = 1,
        MEMBER_UNSET = UNION_NO_MEMBER,
    };
    // Being explicit, this keeps a bare memory group id from converting silently into an address;
    // the group goes to the base, which holds the member's storage.
    explicit ServerAddress(MemoryGroupId group = MEM_GROUP_DEFAULT) : TdfRecordUnion(group) { }
    const char* getClassName() const override { return "ServerAddress"; }
    const char* getFullClassName() const override { return "Corva::Redirector::ServerAddress"; }

    // The const covers the union and not its member: the pointer is to a non-const IpAddress, so
    // even a const ServerAddress gives write access to the address inside.
    IpAddress* getIpAddress() const { return getMember<MEMBER_IPADDRESS>(); }
    XboxServerAddress* getXboxServerAddress() const { return getMember<MEMBER_XBOXSERVERADDRESS>(); }
};

// Holds the text name and the 64-bit number side by side; nothing in the record ties them
// together, so whoever fills it sets both.
#define CORVA_REDIRECTOR_XBOXID(X, C)                                                                        \
    X(C, STRING, TdfString, mGamertag, "GTAG", 0, 33, nullptr)                                               \
    X(C, UINT64, uint64_t, mXuid, "XUID", 0u, 0, nullptr)
class XboxId : public Tdf {
    CORVA_TDF_RECORD(XboxId, "Corva::Redirector::XboxId", CORVA_REDIRECTOR_XBOXID)
};

// A first-party identity: a blob (index 0) or a console identity (index 1), allocated from the
// union's group and freed when replaced. This client leaves it empty.
class FirstPartyId : public TdfUnion {
public:
    // These indexes are not positions in a template list as in ServerAddress; the accessors below
    // compare miActive with them by hand.
    enum {
        MEMBER_BLOB = 0,
        MEMBER_XBOXID = 1,
        MEMBER_UNSET = UNION_NO_MEMBER,
    };
    // Starts with no active member, so this constructor allocates no identity. The group is passed
    // to the base and also kept here, because a member is allocated later, when one is selected.
    explicit FirstPartyId(MemoryGroupId group = MEM_GROUP_DEFAULT) : TdfUnion(group), mGroup(group) { }
    // Releases the active member by switching to none. This has to happen in this class: once the
    // base destructor runs, a virtual call no longer reaches this override, and the member would
    // leak.
    ~FirstPartyId() override { switchActiveMember(UNION_NO_MEMBER); }

    // Written by hand, as are clone and the name functions, since the class has no field table; a
    // new kind of identity therefore has to be added to the visiting code as well as to the enum
    // and the accessors.
    void visit(TdfVisitor& visitor, Tdf& root, const Tdf& reference) override;
    // The copy is requested in the caller's group and not in mGroup, so a clone can live in a
    // different memory group from its source.
    Tdf* clone(MemoryGroupId group) const override { return detail::cloneRecord(*this, group); }
    const char* getClassName() const override { return "FirstPartyId"; }
    const char* getFullClassName() const override { return "Corva::Redirector::FirstPartyId"; }
    // UNION_NO_MEMBER is an accepted index and leaves the union empty, which the destructor
    // depends on.
    void switchActiveMember(uint32_t index) override;
    uint32_t getActiveMemberIndex() const override { return miActive; }

    // Null unless the blob is active, so a caller can test the pointer instead of the index: with
    // miActive at 1 this returns null and getXboxId returns mpXboxId. The union owns the blob, so
    // the pointer must not be kept across a change of member.
    TdfBlob* getBlob() const { return miActive == MEMBER_BLOB ? mpBlob : nullptr; }
    XboxId* getXboxId() const { return miActive == MEMBER_XBOXID ? mpXboxId : nullptr; }

private:
    // Remembered for the union's whole life, because each later change of member allocates from
    // it.
    MemoryGroupId mGroup;
    TdfBlob* mpBlob = nullptr;
    XboxId* mpXboxId = nullptr;
    // Decides which of the two pointers counts: the accessors go by this index and do not look at
    // whether a pointer is set, so it has to change together with the pointers.
    uint32_t miActive = UNION_NO_MEMBER;
};

// The request of getServerInstance: which service, and which client asks.
#define CORVA_REDIRECTOR_SERVERINSTANCEREQUEST(X, C)                                                         \
    X(C, STRING, TdfString, mCorvaSDKVersion, "BSDK", 0, 65, nullptr)                                        \
    X(C, STRING, TdfString, mCorvaSDKBuildDate, "BTIM", 0, 65, nullptr)                                      \
    X(C, STRING, TdfString, mClientName, "CLNT", 0, 65, nullptr)                                             \
    X(C, ENUM, int32_t, mClientType, "CLTP", CLIENT_TYPE_INVALID, 0, ::Corva::GetClientTypeEnumMap())        \
    X(C, STRING, TdfString, mClientSkuId, "CSKU", 0, 65, nullptr)                                            \
    X(C, STRING, TdfString, mClientVersion, "CVER", 0, 65, nullptr)                                          \
    X(C, STRING, TdfString, mNetworkSDKVersion, "DSDK", 0, 65, nullptr)                                      \
    X(C, STRING, TdfString, mEnvironment, "ENV", 0, 17, nullptr)                                             \
    X(C, UNION, FirstPartyId, mFirstPartyId, "FPID", 0, 0, nullptr)                                          \
    X(C, UINT32, uint32_t, mClientLocale, "LOC", 0u, 0, nullptr)                                             \
    X(C, STRING, TdfString, mName, "NAME", 0, 65, nullptr)                                                   \
    X(C, STRING, TdfString, mPlatform, "PLAT", 0, 17, nullptr)                                               \
    X(C, STRING, TdfString, mConnectionProfile, "PROF", 0, 33, nullptr)
// Two names are easy to swap: mName is the service asked for, mClientName the client that asks.
// mClientType starts as CLIENT_TYPE_INVALID, so a request whose caller forgot to set it still
// holds that value.
class ServerInstanceRequest : public Tdf {
    CORVA_TDF_RECORD(ServerInstanceRequest, "Corva::Redirector::ServerInstanceRequest",
                     CORVA_REDIRECTOR_SERVERINSTANCEREQUEST)
};

using AddressRemapVector = TdfStructVector<AddressRemapEntry>;
using NameRemapVector = TdfStructVector<NameRemapEntry>;

// The answer of getServerInstance: the address, whether to connect securely, the server's
// messages for the user and remappings the client carries without reading.
#define CORVA_REDIRECTOR_SERVERINSTANCEINFO(X, C)                                                            \
    X(C, UNION, ServerAddress, mAddress, "ADDR", 0, 0, nullptr)                                              \
    X(C, LIST, AddressRemapVector, mAddressRemaps, "AMAP", 0, 0, nullptr)                                    \
    X(C, LIST, StringVector, mMessages, "MSGS", 0, 0, nullptr)                                               \
    X(C, LIST, NameRemapVector, mNameRemaps, "NMAP", 0, 0, nullptr)                                          \
    X(C, CHAR, char, mSecure, "SECU", 0, 0, nullptr)                                                         \
    X(C, UINT32, uint32_t, mDefaultDnsAddress, "XDNS", 0u, 0, nullptr)
// mSecure is a char and not a bool, so it can hold values other than 0 and 1, and a comparison
// with 1 is narrower than a test for nonzero. It starts at 0.
class ServerInstanceInfo : public Tdf {
    CORVA_TDF_RECORD(ServerInstanceInfo, "Corva::Redirector::ServerInstanceInfo",
                     CORVA_REDIRECTOR_SERVERINSTANCEINFO)
};

// Has its messages under the same tag and type as the successful answer, so code that shows them
// can take the StringVector of either record. There is no error number in it.
#define CORVA_REDIRECTOR_SERVERINSTANCEERROR(X, C) X(C, LIST, StringVector, mMessages, "MSGS", 0, 0, nullptr)
class ServerInstanceError : public Tdf {
    CORVA_TDF_RECORD(ServerInstanceError, "Corva::Redirector::ServerInstanceError",
                     CORVA_REDIRECTOR_SERVERINSTANCEERROR)
};

// The type and the union's active member are set separately, and a new record says INTERNAL_IPPORT
// before any address has been chosen, so whoever fills it sets both.
#define CORVA_REDIRECTOR_SERVERADDRESSINFO(X, C)                                                             \
    X(C, UNION, ServerAddress, mAddress, "ADDR", 0, 0, nullptr)                                              \
    X(C, ENUM, int32_t, mType, "TYPE", INTERNAL_IPPORT, 0, ::Corva::Redirector::GetServerAddressTypeEnumMap())
class ServerAddressInfo : public Tdf {
    CORVA_TDF_RECORD(ServerAddressInfo, "Corva::Redirector::ServerAddressInfo",
                     CORVA_REDIRECTOR_SERVERADDRESSINFO)
};

using ServerAddressInfoVector = TdfStructVector<ServerAddressInfo>;

// Both connection counts start at 0xFFFFFFFF, that is 4294967295 and not 0. Adding 1 to that in
// uint32_t gives 0, so a sum over endpoints comes out wrong if it includes one whose counts were
// not filled in.
#define CORVA_REDIRECTOR_SERVERENDPOINTINFO(X, C)                                                            \
    X(C, LIST, ServerAddressInfoVector, mAddresses, "ADRS", 0, 0, nullptr)                                   \
    X(C, UINT32, uint32_t, mCurrentConnections, "CCON", 0xFFFFFFFFu, 0, nullptr)                             \
    X(C, STRING, TdfString, mChannel, "CHAN", 0, 33, nullptr)                                                \
    X(C, STRING, TdfString, mDecoder, "DEC", 0, 33, nullptr)                                                 \
    X(C, STRING, TdfString, mEncoder, "ENC", 0, 33, nullptr)                                                 \
    X(C, UINT32, uint32_t, mMaxConnections, "MCON", 0xFFFFFFFFu, 0, nullptr)                                 \
    X(C, STRING, TdfString, mProtocol, "PROT", 0, 33, nullptr)
class ServerEndpointInfo : public Tdf {
    CORVA_TDF_RECORD(ServerEndpointInfo, "Corva::Redirector::ServerEndpointInfo",
                     CORVA_REDIRECTOR_SERVERENDPOINTINFO)
};

using ServerEndpointInfoVector = TdfStructVector<ServerEndpointInfo>;

// An instance that nothing has filled in has id -1 and counts as in service, since mInService
// starts at 1. The enum map on CLTP describes the list's elements; the request uses the same tag
// for a single client type.
#define CORVA_REDIRECTOR_SERVERINSTANCE(X, C)                                                                \
    X(C, LIST, ClientTypeVector, mClientTypes, "CLTP", 0, 0, ::Corva::GetClientTypeEnumMap())                \
    X(C, STRING, TdfString, mCurrentWorkingDirectory, "CWD", 0, 257, nullptr)                                \
    X(C, LIST, ServerEndpointInfoVector, mEndpoints, "ENDP", 0, 0, nullptr)                                  \
    X(C, INT32, int32_t, mInstanceId, "ID", -1, 0, nullptr)                                                  \
    X(C, INT32, int32_t, mLoad, "LOAD", 0, 0, nullptr)                                                       \
    X(C, STRING, TdfString, mInstanceName, "NAME", 0, 257, nullptr)                                          \
    X(C, CHAR, char, mInService, "SVC", 1, 0, nullptr)
class ServerInstance : public Tdf {
    CORVA_TDF_RECORD(ServerInstance, "Corva::Redirector::ServerInstance", CORVA_REDIRECTOR_SERVERINSTANCE)
};

using ServerInstanceVector = TdfStructVector<ServerInstance>;

// Some tags recur from the request in another shape: CVER is one string there and a list here, and
// PLAT has the limit 17 there and 257 here, so a platform name of 100 characters is within this
// record's limit but not the request's. Instances sit in four fields, the main list, the single
// master and the two auxiliary lists, so a walk over mInstances alone does not reach them all.
#define CORVA_REDIRECTOR_SERVERINFODATA(X, C)                                                                \
    X(C, LIST, AddressRemapVector, mAddressRemaps, "AMAP", 0, 0, nullptr)                                    \
    X(C, STRING, TdfString, mBuildTarget, "BTGT", 0, 257, nullptr)                                           \
    X(C, STRING, TdfString, mBuildTime, "BTIM", 0, 257, nullptr)                                             \
    X(C, STRING, TdfString, mConfigVersion, "CGVS", 0, 257, nullptr)                                         \
    X(C, LIST, StringVector, mCompatibleClientVersions, "CVER", 0, 0, nullptr)                               \
    X(C, STRING, TdfString, mDepotLocation, "DEPO", 0, 257, nullptr)                                         \
    X(C, LIST, ServerInstanceVector, mInstances, "INST", 0, 0, nullptr)                                      \
    X(C, LIST, StringVector, mIncompatibleClientVersions, "IVER", 0, 0, nullptr)                             \
    X(C, STRING, TdfString, mLocation, "LOCN", 0, 257, nullptr)                                              \
    X(C, RECORD_AT, ServerInstance, mMasterInstance, "MSTR", 0, 0, nullptr)                                  \
    X(C, STRING, TdfString, mName, "NAME", 0, 65, nullptr)                                                   \
    X(C, STRING, TdfString, mNamespace, "NASP", 0, 33, nullptr)                                              \
    X(C, LIST, NameRemapVector, mNameRemaps, "NMAP", 0, 0, nullptr)                                          \
    X(C, STRING, TdfString, mPlatform, "PLAT", 0, 257, nullptr)                                              \
    X(C, LIST, StringVector, mServiceNames, "SNMS", 0, 0, nullptr)                                           \
    X(C, UINT32, uint32_t, mServiceId, "SVID", 0u, 0, nullptr)                                               \
    X(C, STRING, TdfString, mVersion, "VERS", 0, 257, nullptr)                                               \
    X(C, UINT32, uint32_t, mDefaultDnsAddress, "XDNS", 0u, 0, nullptr)                                       \
    X(C, LIST, ServerInstanceVector, mAuxMasters, "XMST", 0, 0, nullptr)                                     \
    X(C, LIST, ServerInstanceVector, mAuxSlaves, "XSLV", 0, 0, nullptr)
// Carries a record id because a variable member has to say which class it holds. The records
// nested in it need none for that, as the field table already fixes their types.
class ServerInfoData : public Tdf {
    CORVA_TDF_RECORD(ServerInfoData, "Corva::Redirector::ServerInfoData", CORVA_REDIRECTOR_SERVERINFODATA)
    CORVA_TDF_REGISTERED(ServerInfoData, 0xDBFBD5BCu)
};

} // namespace Redirector
} // namespace Corva
