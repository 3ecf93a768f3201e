/*
 * Defines the enums, containers and records that describe a game, its players and its census
 * counts. Each enum has a name table, a map built over that table and a getter for the map's
 * address, and the enum rows of the field tables call such a getter. Each record class expands its
 * field table through CORVA_TDF_RECORD, and those that need a record id add CORVA_TDF_REGISTERED.
 * Definitions run from the inside out: enums and containers first, then the nested records, then
 * the records that hold them.
 */
#pragma once
// Records of the game-manager component, which this client never calls: a game's player and game
// data and the census records. Five are registered with the record factory so that any of them
// can arrive in a variable member; the host info and the attribute census are only nested.

#include "CorvaSDK/TdfBlob.h"
#include "CorvaSDK/TdfPrimitiveMap.h"
#include "CorvaSDK/TdfPrimitiveVector.h"
#include "CorvaSDK/TdfRecordDefinition.h"
#include "CorvaSDK/TdfStructVector.h"
#include "CorvaSDK/gen/FrameworkEnums.h"
#include "CorvaSDK/gen/FrameworkRecords.h"

// The registered classes in registration order.
#define CORVA_GAMEMANAGER_REGISTERED_CLASSES(X)                                                              \
    X(GameManager, ReplicatedGamePlayer)                                                                     \
    X(GameManager, ReplicatedGameData)                                                                       \
    X(GameManager, GameManagerCensusData)                                                                    \
    X(GameManager, NumOfMatchmakingResponse)                                                                 \
    X(GameManager, NumOfPlayerSessionsResponse)

namespace Corva {
namespace GameManager {

// The enumerators are unscoped, so names such as VIRTUAL or MIGRATING land directly in
// Corva::GameManager and no other enum of this namespace can reuse them. The fixed int32_t base
// matches the int32_t member that stores the state, which can therefore also hold numbers that
// have no name here.
enum GameState : int32_t {
    NEW_STATE = 0,
    INITIALIZING = 1,
    VIRTUAL = 2,
    // The values do not follow the order of declaration: PRE_GAME and IN_GAME are 130 and 131, the
    // next one is 4, and 3 is not used. Do not compare states with less-than; IN_GAME < POST_GAME
    // is false because 131 is greater than 4.
    PRE_GAME = 130,
    IN_GAME = 131,
    POST_GAME = 4,
    MIGRATING = 5,
    DESTRUCTING = 6,
    RESETABLE = 7,
    REPLAY_SETUP = 8,
};
// Entries follow the enum's declaration, so a position is not a value: entry 3 is PRE_GAME with
// 130, and entry 5 is POST_GAME with 4. Look a state up by its value, not by index.
inline constexpr TdfEnumInfo GAME_STATE_NAMES[] = {
    {"NEW_STATE", NEW_STATE},       {"INITIALIZING", INITIALIZING}, {"VIRTUAL", VIRTUAL},
    {"PRE_GAME", PRE_GAME},         {"IN_GAME", IN_GAME},           {"POST_GAME", POST_GAME},
    {"MIGRATING", MIGRATING},       {"DESTRUCTING", DESTRUCTING},   {"RESETABLE", RESETABLE},
    {"REPLAY_SETUP", REPLAY_SETUP},
};
// The count is written by hand and must equal the number of entries above; with an eleventh state,
// a count left at 10 would not cover it. As an inline variable the map is one object for the whole
// program, however many sources include this header.
inline constexpr TdfEnumMap GAME_STATE_ENUM_MAP(GAME_STATE_NAMES, 10);
// Being constexpr, it can be used in constant expressions as well as at run time, and it takes no
// state from any record.
constexpr const TdfEnumMap* GetGameStateEnumMap()
{
    // The map has static storage, so the pointer stays valid for the whole run and callers must
    // not free it.
    return &GAME_STATE_ENUM_MAP;
}

// The two real slot types are 0 and 1, which are also the indexes of the two entries that
// SlotCapacityVector creates.
enum SlotType : int32_t {
    SLOT_PUBLIC = 0,
    SLOT_PRIVATE = 1,
    // Equals the number of real slot types, yet it is an enumerator like the others and has its
    // own entry in the name table. That is why the table holds three names for two types.
    MAX_SLOT_TYPE = 2,
};
inline constexpr TdfEnumInfo SLOT_TYPE_NAMES[] = {
    {"SLOT_PUBLIC", SLOT_PUBLIC},
    {"SLOT_PRIVATE", SLOT_PRIVATE},
    {"MAX_SLOT_TYPE", MAX_SLOT_TYPE},
};
// Three entries, with MAX_SLOT_TYPE counted; the number has to follow the table.
inline constexpr TdfEnumMap SLOT_TYPE_ENUM_MAP(SLOT_TYPE_NAMES, 3);
constexpr const TdfEnumMap* GetSlotTypeEnumMap()
{
    return &SLOT_TYPE_ENUM_MAP;
}

// Values run from 0 to 5 without a gap, and the four ACTIVE states take 2 to 5, so a test for 2 or
// more covers them all. A new state placed between them would shift that range. The numbers are
// not steps of progress: ACTIVE_MIGRATING (3) is below ACTIVE_CONNECTED (4).
enum PlayerState : int32_t {
    RESERVED = 0,
    QUEUED = 1,
    ACTIVE_CONNECTING = 2,
    ACTIVE_MIGRATING = 3,
    ACTIVE_CONNECTED = 4,
    ACTIVE_KICK_PENDING = 5,
};
inline constexpr TdfEnumInfo PLAYER_STATE_NAMES[] = {
    {"RESERVED", RESERVED},
    {"QUEUED", QUEUED},
    {"ACTIVE_CONNECTING", ACTIVE_CONNECTING},
    {"ACTIVE_MIGRATING", ACTIVE_MIGRATING},
    {"ACTIVE_CONNECTED", ACTIVE_CONNECTED},
    {"ACTIVE_KICK_PENDING", ACTIVE_KICK_PENDING},
};
// The 6 must match the table above. Here positions and values do agree, unlike in the game-state
// table.
inline constexpr TdfEnumMap PLAYER_STATE_ENUM_MAP(PLAYER_STATE_NAMES, 6);
constexpr const TdfEnumMap* GetPlayerStateEnumMap()
{
    return &PLAYER_STATE_ENUM_MAP;
}

// Game-setting bits; none is named.
class GameSettings : public TdfBitfield { };

using StringMap =
    TdfPrimitiveMap<TdfString, TdfString, BASE_STRING, BASE_STRING, false, false, TdfStringIgnoreCaseLess>;
using Int64Vector = TdfPrimitiveVector<int64_t, BASE_INTEGER>;
using UInt16Vector = TdfPrimitiveVector<uint16_t, BASE_INTEGER>;
using NetworkAddressVector = TdfStructVector<NetworkAddress, TdfUnionVectorBase>;

// The capacities of a game: constructed with two zero entries (public and private slots).
class SlotCapacityVector : public UInt16Vector {
public:
    // Takes the same three arguments as its base and passes them on unchanged, so it can stand
    // wherever a group, a label and a flag are supplied.
    SlotCapacityVector(MemoryGroupId group, const char* label = "", bool flag = true)
        : UInt16Vector(group, label, flag)
    {
        // Runs after the base is built, so a new vector already has indexes 0 and 1 and its
        // entries can be set by index. The literal 2 is not tied to MAX_SLOT_TYPE; a third slot
        // type would need both changed.
        initVector(2);
    }
};

// SID, TIDX and UID carry the largest value of their unsigned type (255, 0xFFFF, 0xFFFFFFFF) where
// the other numeric rows carry 0, which could itself be a real index. Only the two enum rows
// supply a map, and they name its getter from the global namespace so that the text resolves
// wherever the table is expanded.
#define CORVA_GAMEMANAGER_REPLICATEDGAMEPLAYER(X, C)                                                         \
    X(C, BLOB, TdfBlob, mCustomData, "BLOB", 0, 0, nullptr)                                                  \
    X(C, UINT64, uint64_t, mExternalId, "EXID", 0u, 0, nullptr)                                              \
    X(C, UINT32, uint32_t, mGameId, "GID", 0u, 0, nullptr)                                                   \
    X(C, UINT32, uint32_t, mLocale, "LOC", 0u, 0, nullptr)                                                   \
    X(C, STRING, TdfString, mPlayerName, "NAME", 0, 257, nullptr)                                            \
    X(C, MAP, StringMap, mPlayerAttributes, "PATT", 0, 0, nullptr)                                           \
    X(C, ID64, int64_t, mPlayerId, "PID", 0, 0, nullptr)                                                     \
    X(C, UNION, NetworkAddress, mNetworkAddress, "PNET", 0, 0, nullptr)                                      \
    X(C, UINT8, uint8_t, mSlotId, "SID", 255, 0, nullptr)                                                    \
    X(C, ENUM, int32_t, mSlotType, "SLOT", SLOT_PUBLIC, 0, ::Corva::GameManager::GetSlotTypeEnumMap())       \
    X(C, ENUM, int32_t, mPlayerState, "STAT", RESERVED, 0, ::Corva::GameManager::GetPlayerStateEnumMap())    \
    X(C, UINT16, uint16_t, mTeamIndex, "TIDX", 0xFFFF, 0, nullptr)                                           \
    X(C, INT64, int64_t, mJoinedTime, "TIME", 0, 0, nullptr)                                                 \
    X(C, OBJECT_ID, CorvaObjectId, mUserGroupId, "UGID", 0, 0, nullptr)                                      \
    X(C, UINT32, uint32_t, mUserSessionId, "UID", 0xFFFFFFFFu, 0, nullptr)
// The slot type and player state are stored as int32_t, not as their enums. Assigning an
// enumerator works directly, but reading one back into an enum variable needs a cast.
class ReplicatedGamePlayer : public Tdf {
    CORVA_TDF_RECORD(ReplicatedGamePlayer, "Corva::GameManager::ReplicatedGamePlayer",
                     CORVA_GAMEMANAGER_REPLICATEDGAMEPLAYER)
    CORVA_TDF_REGISTERED(ReplicatedGamePlayer, 0xC86D3EA7u)
};

// The slot row carries 0 here, not the 255 that ReplicatedGamePlayer uses for its slot, so a slot
// of 0 alone does not show that a host was filled in.
#define CORVA_GAMEMANAGER_HOSTINFO(X, C)                                                                     \
    X(C, ID64, int64_t, mPlayerId, "HPID", 0, 0, nullptr)                                                    \
    X(C, UINT8, uint8_t, mSlotId, "HSLT", 0, 0, nullptr)
// Used twice in ReplicatedGameData, as mPlatformHostInfo and mTopologyHostInfo, so a change to its
// fields alters both places at once.
class HostInfo : public Tdf {
    CORVA_TDF_RECORD(HostInfo, "Corva::GameManager::HostInfo", CORVA_GAMEMANAGER_HOSTINFO)
};

// As in the other tables, rows are sorted by tag, which separates related fields:
// mGameProtocolVersionHash is under GPVH and mGameProtocolVersion far below under VSTR. Only the
// string rows have a nonzero number after the value, and it differs by field (65, 33 or 37).
// NetworkQosData and the topology, presence and VoIP enums come from the framework headers, so
// these must be included first.
#define CORVA_GAMEMANAGER_REPLICATEDGAMEDATA(X, C)                                                           \
    X(C, LIST, Int64Vector, mAdminPlayers, "ADMN", 0, 0, nullptr)                                            \
    X(C, MAP, StringMap, mGameAttributes, "ATTR", 0, 0, nullptr)                                             \
    X(C, LIST, SlotCapacityVector, mSlotCapacities, "CAP", 0, 0, nullptr)                                    \
    X(C, MAP, StringMap, mEntryCriteria, "CRIT", 0, 0, nullptr)                                              \
    X(C, UINT32, uint32_t, mGameId, "GID", 0u, 0, nullptr)                                                   \
    X(C, STRING, TdfString, mGameName, "GNAM", 0, 65, nullptr)                                               \
    X(C, UINT64, uint64_t, mGameProtocolVersionHash, "GPVH", 0u, 0, nullptr)                                 \
    X(C, BITFIELD, GameSettings, mGameSettings, "GSET", 0, 0, nullptr)                                       \
    X(C, UINT64, uint64_t, mPlatformSessionId, "GSID", 0u, 0, nullptr)                                       \
    X(C, ENUM, int32_t, mGameState, "GSTA", NEW_STATE, 0, ::Corva::GameManager::GetGameStateEnumMap())       \
    X(C, STRING, TdfString, mGameTypeName, "GTYP", 0, 33, nullptr)                                           \
    X(C, LIST, NetworkAddressVector, mHostNetworkAddressList, "HNET", 0, 0, nullptr)                         \
    X(C, UINT32, uint32_t, mHostSessionId, "HSES", 0xFFFFFFFFu, 0, nullptr)                                  \
    X(C, CHAR, char, mIgnoreEntryCriteria, "IGNO", 0, 0, nullptr)                                            \
    X(C, MAP, StringMap, mMeshAttributes, "MATR", 0, 0, nullptr)                                             \
    X(C, UINT16, uint16_t, mMaxPlayerCapacity, "MCAP", 0, 0, nullptr)                                        \
    X(C, RECORD_AT, ::Corva::Util::NetworkQosData, mNetworkQosData, "NQOS", 0, 0, nullptr)                   \
    X(C, CHAR, char, mNetworkResetable, "NRES", 0, 0, nullptr)                                               \
    X(C, ENUM, int32_t, mNetworkTopology, "NTOP", CLIENT_SERVER_PEER_HOSTED, 0,                              \
      ::Corva::GetGameNetworkTopologyEnumMap())                                                              \
    X(C, STRING, TdfString, mPersistedGameId, "PGID", 0, 37, nullptr)                                        \
    X(C, BLOB, TdfBlob, mPersistedGameIdSecret, "PGSR", 0, 0, nullptr)                                       \
    X(C, RECORD_AT, HostInfo, mPlatformHostInfo, "PHST", 0, 0, nullptr)                                      \
    X(C, ENUM, int32_t, mPresenceMode, "PRES", PRESENCE_MODE_NONE, 0, ::Corva::GetPresenceModeEnumMap())     \
    X(C, STRING, TdfString, mPingSiteAlias, "PSAS", 0, 65, nullptr)                                          \
    X(C, UINT16, uint16_t, mQueueCapacity, "QCAP", 0, 0, nullptr)                                            \
    X(C, UINT32, uint32_t, mSharedSeed, "SEED", 0u, 0, nullptr)                                              \
    X(C, UINT16, uint16_t, mTeamCapacity, "TCAP", 0, 0, nullptr)                                             \
    X(C, RECORD_AT, HostInfo, mTopologyHostInfo, "THST", 0, 0, nullptr)                                      \
    X(C, LIST, UInt16Vector, mTeamIds, "TIDS", 0, 0, nullptr)                                                \
    X(C, STRING, TdfString, mUuid, "UUID", 0, 37, nullptr)                                                   \
    X(C, ENUM, int32_t, mVoipTopology, "VOIP", VOIP_DISABLED, 0, ::Corva::GetVoipTopologyEnumMap())          \
    X(C, STRING, TdfString, mGameProtocolVersion, "VSTR", 0, 65, nullptr)                                    \
    X(C, BLOB, TdfBlob, mXnetNonce, "XNNC", 0, 0, nullptr)                                                   \
    X(C, BLOB, TdfBlob, mXnetSession, "XSES", 0, 0, nullptr)
// Network addresses are held here as a list, while a player record holds a single one. Attributes,
// entry criteria and mesh attributes are three separate maps of the same StringMap type, whose
// comparator ignores case, so keys that differ only in case count as one.
class ReplicatedGameData : public Tdf {
    CORVA_TDF_RECORD(ReplicatedGameData, "Corva::GameManager::ReplicatedGameData",
                     CORVA_GAMEMANAGER_REPLICATEDGAMEDATA)
    CORVA_TDF_REGISTERED(ReplicatedGameData, 0x3C1FCCF0u)
};

// The name and value rows have different numbers, 33 and 257, so the two strings should not be
// treated as interchangeable.
#define CORVA_GAMEMANAGER_GAMEATTRIBUTECENSUSDATA(X, C)                                                      \
    X(C, STRING, TdfString, mAttributeName, "ATTN", 0, 33, nullptr)                                          \
    X(C, STRING, TdfString, mAttributeValue, "ATTV", 0, 257, nullptr)                                        \
    X(C, UINT32, uint32_t, mGameCount, "NOFG", 0u, 0, nullptr)                                               \
    X(C, UINT32, uint32_t, mPlayerCount, "NOFP", 0u, 0, nullptr)
// Defined ahead of GameManagerCensusData, which holds a list of these. Each entry pairs one
// attribute name and value with a game count and a player count.
class GameAttributeCensusData : public Tdf {
    CORVA_TDF_RECORD(GameAttributeCensusData, "Corva::GameManager::GameAttributeCensusData",
                     CORVA_GAMEMANAGER_GAMEATTRIBUTECENSUSDATA)
};
using GameAttributeCensusDataVector = TdfStructVector<GameAttributeCensusData>;

// Four plain totals and one list. The totals are fields of their own and are not worked out here
// from the list entries.
#define CORVA_GAMEMANAGER_GAMEMANAGERCENSUSDATA(X, C)                                                        \
    X(C, UINT32, uint32_t, mActiveGames, "AGN", 0u, 0, nullptr)                                              \
    X(C, LIST, GameAttributeCensusDataVector, mGameAttributesData, "GACD", 0, 0, nullptr)                    \
    X(C, UINT32, uint32_t, mJoinedPlayers, "JPN", 0u, 0, nullptr)                                            \
    X(C, UINT32, uint32_t, mLoggedSessions, "LSN", 0u, 0, nullptr)                                           \
    X(C, UINT32, uint32_t, mMatchmakingSessions, "MMSN", 0u, 0, nullptr)
// The list may hold any number of attribute entries, including none, independently of the four
// totals.
class GameManagerCensusData : public Tdf {
    CORVA_TDF_RECORD(GameManagerCensusData, "Corva::GameManager::GameManagerCensusData",
                     CORVA_GAMEMANAGER_GAMEMANAGERCENSUSDATA)
    CORVA_TDF_REGISTERED(GameManagerCensusData, 0x21239231u)
};

// Both count responses share one layout; only their names and record ids differ.
#define CORVA_GAMEMANAGER_COUNTRESPONSE(X, C) X(C, UINT32, uint32_t, mCount, "NOMM", 0u, 0, nullptr)
// Its layout is the shared single-row table, so a field added there appears in the other response
// too; to extend just one of them, give it its own table.
class NumOfMatchmakingResponse : public Tdf {
    CORVA_TDF_RECORD(NumOfMatchmakingResponse, "Corva::GameManager::NumOfMatchmakingResponse",
                     CORVA_GAMEMANAGER_COUNTRESPONSE)
    CORVA_TDF_REGISTERED(NumOfMatchmakingResponse, 0x95EBFC4Du)
};
// Its count also has the tag "NOMM", so the fields alone cannot show which response was received;
// the record id or the class has to tell.
class NumOfPlayerSessionsResponse : public Tdf {
    CORVA_TDF_RECORD(NumOfPlayerSessionsResponse, "Corva::GameManager::NumOfPlayerSessionsResponse",
                     CORVA_GAMEMANAGER_COUNTRESPONSE)
    CORVA_TDF_REGISTERED(NumOfPlayerSessionsResponse, 0xC943ECC3u)
};

} // namespace GameManager
} // namespace Corva
