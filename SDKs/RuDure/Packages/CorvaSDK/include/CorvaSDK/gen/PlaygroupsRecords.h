/*
 * Lays out three wire records as field tables: each table takes a row macro X and passes C through
 * to its rows, and CORVA_TDF_RECORD receives the table by name inside the class. A row gives the
 * field's kind, C++ type, member name, wire tag, default, string limit and enum map, with 0 or
 * nullptr where a column does not apply. The class list works the same way on namespace and class
 * pairs, so a registered class has both its row there and its record id in the class body.
 */
#pragma once
// Records of the playgroups component, which this client never calls: a playgroup, one of its
// members and the census. All three are registered with the record factory so that any of them
// can arrive in a variable member.

#include "CorvaSDK/TdfBlob.h"
#include "CorvaSDK/TdfPrimitiveMap.h"
#include "CorvaSDK/TdfRecordDefinition.h"
#include "CorvaSDK/gen/FrameworkEnums.h"
#include "CorvaSDK/gen/FrameworkRecords.h"
#include "CorvaSDK/gen/UserSessionRecords.h"

// The registered classes in registration order.
#define CORVA_PLAYGROUPS_REGISTERED_CLASSES(X)                                                               \
    X(Playgroups, PlaygroupInfo)                                                                             \
    X(Playgroups, PlaygroupMemberInfo)                                                                       \
    X(Playgroups, PlaygroupCensusData)

namespace Corva {
namespace Playgroups {

// The field that uses this enum is an int32_t, so it can hold a number outside the two names, and
// code that switches on it needs a branch for that. The field's default is PLAYGROUP_OPEN, so a
// new PlaygroupInfo starts as open.
enum PlaygroupJoinability : int32_t {
    PLAYGROUP_OPEN = 0,
    PLAYGROUP_CLOSED = 1,
};
inline constexpr TdfEnumInfo PLAYGROUP_JOINABILITY_NAMES[] = {
    {"PLAYGROUP_OPEN", PLAYGROUP_OPEN},
    {"PLAYGROUP_CLOSED", PLAYGROUP_CLOSED},
};
// The 2 is the length of the names array, counted by hand; a third joinability needs its
// enumerator, its name entry and a 3 here together.
inline constexpr TdfEnumMap PLAYGROUP_JOINABILITY_ENUM_MAP(PLAYGROUP_JOINABILITY_NAMES, 2);
// Gives the field table a function to name in its enum-map column; the map is an inline constexpr
// object, so it has one address across all translation units.
constexpr const TdfEnumMap* GetPlaygroupJoinabilityEnumMap()
{
    return &PLAYGROUP_JOINABILITY_ENUM_MAP;
}

// Member permission bits; none is named.
class MemberPermissions : public TdfBitfield { };

using StringMap =
    TdfPrimitiveMap<TdfString, TdfString, BASE_STRING, BASE_STRING, false, false, TdfStringIgnoreCaseLess>;

// Rows stand in ascending tag order, ATTR to XSES, and a new field belongs at its place in that
// order. The 37 on UUID is one more than the 36 characters of a UUID's usual text form. The host
// is given by slot id and network address but the owner by a 64-bit id, so the record alone does
// not say whether they are the same player.
#define CORVA_PLAYGROUPS_PLAYGROUPINFO(X, C)                                                                 \
    X(C, MAP, StringMap, mAttributes, "ATTR", 0, 0, nullptr)                                                 \
    X(C, CHAR, char, mEnableVoip, "ENBV", 0, 0, nullptr)                                                     \
    X(C, UNION, NetworkAddress, mHostNetworkAddress, "HNET", 0, 0, nullptr)                                  \
    X(C, UINT8, uint8_t, mHostSlotId, "HSID", 0, 0, nullptr)                                                 \
    X(C, ENUM, int32_t, mJoinability, "JOIN", PLAYGROUP_OPEN, 0,                                             \
      ::Corva::Playgroups::GetPlaygroupJoinabilityEnumMap())                                                 \
    X(C, UINT16, uint16_t, mMemberLimit, "MLIM", 0, 0, nullptr)                                              \
    X(C, STRING, TdfString, mName, "NAME", 0, 65, nullptr)                                                   \
    X(C, ENUM, int32_t, mNetworkTopology, "NTOP", CLIENT_SERVER_PEER_HOSTED, 0,                              \
      ::Corva::GetGameNetworkTopologyEnumMap())                                                              \
    X(C, ID64, int64_t, mOwnerId, "OWNR", 0, 0, nullptr)                                                     \
    X(C, UINT32, uint32_t, mPlaygroupId, "PGID", 0u, 0, nullptr)                                             \
    X(C, ENUM, int32_t, mPresenceMode, "PRES", PRESENCE_MODE_NONE, 0, ::Corva::GetPresenceModeEnumMap())     \
    X(C, STRING, TdfString, mUniqueKey, "UKEY", 0, 33, nullptr)                                              \
    X(C, BOOL, bool, mUsePresence, "UPRS", false, 0, nullptr)                                                \
    X(C, STRING, TdfString, mUuid, "UUID", 0, 37, nullptr)                                                   \
    X(C, ENUM, int32_t, mVoipTopology, "VOIP", VOIP_DISABLED, 0, ::Corva::GetVoipTopologyEnumMap())          \
    X(C, BLOB, TdfBlob, mXnetNonce, "XNNC", 0, 0, nullptr)                                                   \
    X(C, BLOB, TdfBlob, mXnetSession, "XSES", 0, 0, nullptr)
class PlaygroupInfo : public Tdf {
    CORVA_TDF_RECORD(PlaygroupInfo, "Corva::Playgroups::PlaygroupInfo", CORVA_PLAYGROUPS_PLAYGROUPINFO)
    CORVA_TDF_REGISTERED(PlaygroupInfo, 0xAADA08AFu)
};

// mSlotId has the type of the playgroup's mHostSlotId, so slots run from 0 to 255. Both default to
// 0, which means an unfilled member record already matches the host slot of an unfilled playgroup.
#define CORVA_PLAYGROUPS_PLAYGROUPMEMBERINFO(X, C)                                                           \
    X(C, MAP, StringMap, mAttributes, "ATTR", 0, 0, nullptr)                                                 \
    X(C, UINT32, uint32_t, mJoinTime, "JTIM", 0u, 0, nullptr)                                                \
    X(C, BITFIELD, MemberPermissions, mPermissions, "PERM", 0, 0, nullptr)                                   \
    X(C, UNION, NetworkAddress, mNetworkAddress, "PNET", 0, 0, nullptr)                                      \
    X(C, UINT8, uint8_t, mSlotId, "SID", 0, 0, nullptr)                                                      \
    X(C, RECORD_AT, ::Corva::UserIdentification, mUser, "USER", 0, 0, nullptr)
class PlaygroupMemberInfo : public Tdf {
    CORVA_TDF_RECORD(PlaygroupMemberInfo, "Corva::Playgroups::PlaygroupMemberInfo",
                     CORVA_PLAYGROUPS_PLAYGROUPMEMBERINFO)
    CORVA_TDF_REGISTERED(PlaygroupMemberInfo, 0x6F8E65A9u)
};

// PGN comes before PIPN because tags are ordered letter by letter and G precedes I.
#define CORVA_PLAYGROUPS_PLAYGROUPCENSUSDATA(X, C)                                                           \
    X(C, UINT32, uint32_t, mPlaygroupCount, "PGN", 0u, 0, nullptr)                                           \
    X(C, UINT32, uint32_t, mPlayersInPlaygroups, "PIPN", 0u, 0, nullptr)
class PlaygroupCensusData : public Tdf {
    CORVA_TDF_RECORD(PlaygroupCensusData, "Corva::Playgroups::PlaygroupCensusData",
                     CORVA_PLAYGROUPS_PLAYGROUPCENSUSDATA)
    CORVA_TDF_REGISTERED(PlaygroupCensusData, 0xEB344310u)
};

} // namespace Playgroups
} // namespace Corva
