#pragma once
// The user half of the framework records: users, their session data and status as the
// user-sessions component reports them in replies and notifications, the small requests with
// which the client reports on its own session, and its UPnP metrics. Only UserManagerCensusData
// is registered with the record factory (it can arrive in a variable member).

#include "CorvaSDK/TdfPrimitiveMap.h"
#include "CorvaSDK/TdfPrimitiveVector.h"
#include "CorvaSDK/TdfRecordDefinition.h"
#include "CorvaSDK/TdfStructVector.h"
#include "CorvaSDK/gen/FrameworkEnums.h"
#include "CorvaSDK/gen/FrameworkRecords.h"

namespace Corva {

// Bit words the records carry as received.
class UserDataFlags : public TdfBitfield { };
class HardwareFlags : public TdfBitfield { };
class CorvaUpnpFlags : public TdfBitfield { };

constexpr const TdfEnumMap* GetUpnpStatusEnumMap()
{
    return &UPNP_STATUS_ENUM_MAP;
}
constexpr const TdfEnumMap* GetDisconnectReasonEnumMap()
{
    return &DISCONNECT_REASON_ENUM_MAP;
}
constexpr const TdfEnumMap* GetLookupTypeEnumMap()
{
    return &LOOKUP_TYPE_ENUM_MAP;
}

// Who a user is.
#define CORVA_FRAMEWORK_USERIDENTIFICATION(X, C)                                                             \
    X(C, INT64, int64_t, mAccountId, "AID", 0, 0, nullptr)                                                   \
    X(C, UINT32, uint32_t, mAccountLocale, "ALOC", 0u, 0, nullptr)                                           \
    X(C, BLOB, TdfBlob, mExternalBlob, "EXBB", 0, 0, nullptr)                                                \
    X(C, UINT64, uint64_t, mExternalId, "EXID", 0, 0, nullptr)                                               \
    X(C, ID64, int64_t, mCorvaId, "ID", 0, 0, nullptr)                                                       \
    X(C, STRING, TdfString, mName, "NAME", 0, 257, nullptr)
class UserIdentification : public Tdf {
    CORVA_TDF_RECORD(UserIdentification, "Corva::UserIdentification", CORVA_FRAMEWORK_USERIDENTIFICATION)
};

using ExtendedIntMap = TdfPrimitiveMap<uint32_t, int32_t, BASE_INTEGER, BASE_INTEGER>;
using ExtendedInt64Map = TdfPrimitiveMap<uint32_t, int64_t, BASE_INTEGER, BASE_INTEGER>;
using Int32Vector = TdfPrimitiveVector<int32_t, BASE_INTEGER>;
using ObjectIdVector = TdfPrimitiveVector<CorvaObjectId, BASE_OBJECT_ID>;

// The server-maintained data of one user session.
#define CORVA_FRAMEWORK_USERSESSIONEXTENDEDDATA(X, C)                                                        \
    X(C, UNION, NetworkAddress, mAddress, "ADDR", 0, 0, nullptr)                                             \
    X(C, STRING, TdfString, mBestPingSiteAlias, "BPS", 0, 65, nullptr)                                       \
    X(C, MAP, ExtendedIntMap, mClientAttributes, "CMAP", 0, 0, nullptr)                                      \
    X(C, STRING, TdfString, mCountry, "CTY", 0, 5, nullptr)                                                  \
    X(C, VARIABLE, VariableTdfBase, mClientData, "CVAR", 0, 0, nullptr)                                      \
    X(C, MAP, ExtendedInt64Map, mDataMap, "DMAP", 0, 0, nullptr)                                             \
    X(C, BITFIELD, HardwareFlags, mHardwareFlags, "HWFG", 0, 0, nullptr)                                     \
    X(C, LIST, Int32Vector, mLatencyList, "PSLM", 0, 0, nullptr)                                             \
    X(C, RECORD_AT, Util::NetworkQosData, mQosData, "QDAT", 0, 0, nullptr)                                   \
    X(C, UINT64, uint64_t, mUserAttributes, "UATT", 0, 0, nullptr)                                           \
    X(C, LIST, ObjectIdVector, mObjectIds, "ULST", 0, 0, nullptr)
class UserSessionExtendedData : public Tdf {
    CORVA_TDF_RECORD(UserSessionExtendedData, "Corva::UserSessionExtendedData",
                     CORVA_FRAMEWORK_USERSESSIONEXTENDEDDATA)
};

// One user as the server reports it.
#define CORVA_FRAMEWORK_USERDATA(X, C)                                                                       \
    X(C, RECORD_AT, UserSessionExtendedData, mExtendedData, "EDAT", 0, 0, nullptr)                           \
    X(C, BITFIELD, UserDataFlags, mStatusFlags, "FLGS", 0, 0, nullptr)                                       \
    X(C, RECORD_AT, UserIdentification, mUserInfo, "USER", 0, 0, nullptr)
class UserData : public Tdf {
    CORVA_TDF_RECORD(UserData, "Corva::UserData", CORVA_FRAMEWORK_USERDATA)
};
using UserDataVector = TdfStructVector<UserData>;

// The reply of "lookupUsers".
#define CORVA_FRAMEWORK_USERDATARESPONSE(X, C)                                                               \
    X(C, LIST, UserDataVector, mUserDataList, "ULST", 0, 0, nullptr)
class UserDataResponse : public Tdf {
    CORVA_TDF_RECORD(UserDataResponse, "Corva::UserDataResponse", CORVA_FRAMEWORK_USERDATARESPONSE)
};

using UserIdentificationVector = TdfStructVector<UserIdentification>;

// The request of "lookupUsers".
#define CORVA_FRAMEWORK_LOOKUPUSERSREQUEST(X, C)                                                             \
    X(C, ENUM, int32_t, mLookupType, "LTYP", CORVA_ID, 0, ::Corva::GetLookupTypeEnumMap())                   \
    X(C, LIST, UserIdentificationVector, mUserIdentificationList, "ULST", 0, 0, nullptr)
class LookupUsersRequest : public Tdf {
    CORVA_TDF_RECORD(LookupUsersRequest, "Corva::LookupUsersRequest", CORVA_FRAMEWORK_LOOKUPUSERSREQUEST)
};

// The notification "UserUpdated".
#define CORVA_FRAMEWORK_USERSTATUS(X, C)                                                                     \
    X(C, BITFIELD, UserDataFlags, mStatusFlags, "FLGS", 0, 0, nullptr)                                       \
    X(C, ID64, int64_t, mCorvaId, "ID", 0, 0, nullptr)
class UserStatus : public Tdf {
    CORVA_TDF_RECORD(UserStatus, "Corva::UserStatus", CORVA_FRAMEWORK_USERSTATUS)
};

// The notification "UserSessionExtendedDataUpdate"; DATA always points at a record (its own).
#define CORVA_FRAMEWORK_USERSESSIONEXTENDEDDATAUPDATE(X, C)                                                  \
    X(C, RECORD_AT, TdfPointerMember<UserSessionExtendedData>, mExtendedData, "DATA", 0, 0, nullptr)         \
    X(C, ID64, int64_t, mUserId, "USID", 0, 0, nullptr)
class UserSessionExtendedDataUpdate : public Tdf {
    CORVA_TDF_RECORD(UserSessionExtendedDataUpdate, "Corva::UserSessionExtendedDataUpdate",
                     CORVA_FRAMEWORK_USERSESSIONEXTENDEDDATAUPDATE)
};

// The notification "UserAdded"; DATA always points at a record (its own).
#define CORVA_FRAMEWORK_NOTIFYUSERADDED(X, C)                                                                \
    X(C, RECORD_AT, TdfPointerMember<UserSessionExtendedData>, mExtendedData, "DATA", 0, 0, nullptr)         \
    X(C, RECORD_AT, UserIdentification, mUserInfo, "USER", 0, 0, nullptr)
class NotifyUserAdded : public Tdf {
    CORVA_TDF_RECORD(NotifyUserAdded, "Corva::NotifyUserAdded", CORVA_FRAMEWORK_NOTIFYUSERADDED)
};

// The notification "UserRemoved".
#define CORVA_FRAMEWORK_NOTIFYUSERREMOVED(X, C) X(C, ID64, int64_t, mCorvaId, "BUID", 0, 0, nullptr)
class NotifyUserRemoved : public Tdf {
    CORVA_TDF_RECORD(NotifyUserRemoved, "Corva::NotifyUserRemoved", CORVA_FRAMEWORK_NOTIFYUSERREMOVED)
};

// The notification "UserSessionDisconnected".
#define CORVA_FRAMEWORK_USERSESSIONDISCONNECTREASON(X, C)                                                    \
    X(C, ENUM, int32_t, mDisconnectReason, "SDR", DUPLICATE_LOGIN, 0, ::Corva::GetDisconnectReasonEnumMap())
class UserSessionDisconnectReason : public Tdf {
    CORVA_TDF_RECORD(UserSessionDisconnectReason, "Corva::UserSessionDisconnectReason",
                     CORVA_FRAMEWORK_USERSESSIONDISCONNECTREASON)
};

// The request of "updateHardwareFlags".
#define CORVA_FRAMEWORK_UPDATEHARDWAREFLAGSREQUEST(X, C)                                                     \
    X(C, BITFIELD, HardwareFlags, mHardwareFlags, "HWFG", 0, 0, nullptr)
class UpdateHardwareFlagsRequest : public Tdf {
    CORVA_TDF_RECORD(UpdateHardwareFlagsRequest, "Corva::UpdateHardwareFlagsRequest",
                     CORVA_FRAMEWORK_UPDATEHARDWAREFLAGSREQUEST)
};

// The request of "resumeSession": the session key of the login being resumed.
#define CORVA_FRAMEWORK_RESUMESESSIONREQUEST(X, C)                                                           \
    X(C, STRING, TdfString, mSessionKey, "SKEY", 0, 65, nullptr)
class ResumeSessionRequest : public Tdf {
    CORVA_TDF_RECORD(ResumeSessionRequest, "Corva::ResumeSessionRequest",
                     CORVA_FRAMEWORK_RESUMESESSIONREQUEST)
};

// A figure per client type; the key prints by the ClientType names.
using ClientTypeCountMap = TdfPrimitiveMap<int32_t, uint32_t, BASE_INTEGER, BASE_INTEGER, true, false>;

// User census figures.
#define CORVA_FRAMEWORK_USERMANAGERCENSUSDATA(X, C)                                                          \
    X(C, MAP, ClientTypeCountMap, mConnectedPlayerCounts, "CPCM", 0, 0, ::Corva::GetClientTypeEnumMap())
class UserManagerCensusData : public Tdf {
    CORVA_TDF_RECORD(UserManagerCensusData, "Corva::UserManagerCensusData",
                     CORVA_FRAMEWORK_USERMANAGERCENSUSDATA)
    CORVA_TDF_REGISTERED(UserManagerCensusData, 0xF654DDCFu)
};

// The client's UPnP report ("setClientMetrics").
#define CORVA_FRAMEWORK_CLIENTMETRICS(X, C)                                                                  \
    X(C, BITFIELD, CorvaUpnpFlags, mFlags, "UBFL", 0, 0, nullptr)                                            \
    X(C, STRING, TdfString, mDeviceInfo, "UDEV", 0, 128, nullptr)                                            \
    X(C, UINT16, uint16_t, mUpnpFlags, "UFLG", 0, 0, nullptr)                                                \
    X(C, INT32, int32_t, mLastResultCode, "ULRC", 0, 0, nullptr)                                             \
    X(C, UINT16, uint16_t, mNatType, "UNAT", 0, 0, nullptr)                                                  \
    X(C, ENUM, int32_t, mStatus, "USTA", UPNP_UNKNOWN, 0, ::Corva::GetUpnpStatusEnumMap())                   \
    X(C, UINT32, uint32_t, mWanAddress, "UWAN", 0u, 0, nullptr)
class ClientMetrics : public Tdf {
    CORVA_TDF_RECORD(ClientMetrics, "Corva::ClientMetrics", CORVA_FRAMEWORK_CLIENTMETRICS)
};

} // namespace Corva
