/*
 * Defines report records in three families whose classes share names such as Report and are told
 * apart by namespace and record id. A family's outer Report holds the rest: maps from ids to
 * player or group records, plus the attributes of the game. SampleBase and IntegratedSample expand
 * two common field tables, and the type names in those are looked up where the class stands, so
 * each family gets its own GameAttributes and PlayerReportMap. The class list starts with
 * IntegratedSample although the declarations start with Shooter, so moving a class below does not
 * change the registration order.
 */
#pragma once
// Three sample families of game reports: Shooter (entity and group records with named float
// statistics), SampleBase and IntegratedSample (game attributes and per-player counters). The game
// never fills them; they are registered so that any of them can arrive in a variable member.

#include "CorvaSDK/TdfRecordDefinition.h"
#include "CorvaSDK/TdfStructMap.h"
#include "CorvaSDK/gen/GameReportingRecords.h"

// The families' classes in registration order.
#define CORVA_SAMPLE_REPORT_CLASSES(X)                                                                       \
    X(IntegratedSample, PlayerReport)                                                                        \
    X(IntegratedSample, GameAttributes)                                                                      \
    X(IntegratedSample, Report)                                                                              \
    X(SampleBase, PlayerReport)                                                                              \
    X(SampleBase, GameAttributes)                                                                            \
    X(SampleBase, Report)                                                                                    \
    X(Shooter, EntityReport)                                                                                 \
    X(Shooter, GroupReport)                                                                                  \
    X(Shooter, Report)

namespace Corva {
namespace GameReporting {

// Game attributes of both sample families: a map number and a mode number.
#define CORVA_SAMPLE_GAMEATTRIBUTES(X, C)                                                                    \
    X(C, INT32, int32_t, mMap, "MAP", 0, 0, nullptr)                                                         \
    X(C, INT32, int32_t, mMode, "MODE", 0, 0, nullptr)

// A sample report: its game attributes and one player record per player id.
#define CORVA_SAMPLE_REPORT(X, C)                                                                            \
    X(C, RECORD_AT, GameAttributes, mGameAttributes, "GAME", 0, 0, nullptr)                                  \
    X(C, MAP, PlayerReportMap, mPlayerReports, "PLYR", 0, 0, nullptr)

namespace Shooter {

// Statistics are an open set keyed by name. The map's keys ignore letter case, so Kills and kills
// are one entry.
#define CORVA_SHOOTER_ENTITYREPORT(X, C) X(C, MAP, StringToFloatMap, mStats, "STAT", 0, 0, nullptr)
class EntityReport : public Tdf {
    CORVA_TDF_RECORD(EntityReport, "Corva::GameReporting::Shooter::EntityReport", CORVA_SHOOTER_ENTITYREPORT)
    CORVA_TDF_REGISTERED(EntityReport, 0xFFF38E69u)
};

using EntityReportMap = TdfStructMap<int64_t, EntityReport>;
// A group's attributes are floats by name, while the outer report's game attributes are strings by
// name, so the two maps have different types.
#define CORVA_SHOOTER_GROUPREPORT(X, C)                                                                      \
    X(C, MAP, StringToFloatMap, mAttributes, "ATRB", 0, 0, nullptr)                                          \
    X(C, MAP, EntityReportMap, mPlayerReports, "PLYR", 0, 0, nullptr)
class GroupReport : public Tdf {
    CORVA_TDF_RECORD(GroupReport, "Corva::GameReporting::Shooter::GroupReport", CORVA_SHOOTER_GROUPREPORT)
    CORVA_TDF_REGISTERED(GroupReport, 0x422A46E1u)
};

using GroupReportMap = TdfStructMap<uint32_t, GroupReport>;
// Players can appear in two places, in the report's own PLYR map and in the PLYR map of a group
// under CLBS; these are separate maps, and adding a player to one leaves the other unchanged.
// Groups are keyed by uint32_t and players by int64_t, so a player id above 4294967295 would lose
// its high bits if used as a group key.
#define CORVA_SHOOTER_REPORT(X, C)                                                                           \
    X(C, MAP, GroupReportMap, mGroupReports, "CLBS", 0, 0, nullptr)                                          \
    X(C, MAP, StringToStringMap, mGameAttributes, "GAME", 0, 0, nullptr)                                     \
    X(C, MAP, EntityReportMap, mPlayerReports, "PLYR", 0, 0, nullptr)
class Report : public Tdf {
    CORVA_TDF_RECORD(Report, "Corva::GameReporting::Shooter::Report", CORVA_SHOOTER_REPORT)
    CORVA_TDF_REGISTERED(Report, 0x42A17226u)
};

} // namespace Shooter

namespace SampleBase {

// Kills and deaths are uint16_t and wrap from 65535 to 0, so a total over several players needs a
// wider type than the fields have.
#define CORVA_SAMPLEBASE_PLAYERREPORT(X, C)                                                                  \
    X(C, STRING, TdfString, mCountry, "CTRY", 0, 17, nullptr)                                                \
    X(C, UINT16, uint16_t, mDeaths, "DETH", 0, 0, nullptr)                                                   \
    X(C, UINT16, uint16_t, mKills, "KILL", 0, 0, nullptr)                                                    \
    X(C, UINT32, uint32_t, mMoney, "MONY", 0u, 0, nullptr)                                                   \
    X(C, UINT32, uint32_t, mTalv, "TALV", 0u, 0, nullptr)
class PlayerReport : public Tdf {
    CORVA_TDF_RECORD(PlayerReport, "Corva::GameReporting::SampleBase::PlayerReport",
                     CORVA_SAMPLEBASE_PLAYERREPORT)
    CORVA_TDF_REGISTERED(PlayerReport, 0x8B62E16Au)
};

// A distinct type with its own id, though its fields equal those of the IntegratedSample class:
// both expand CORVA_SAMPLE_GAMEATTRIBUTES, so a field added to that table appears in both.
class GameAttributes : public Tdf {
    CORVA_TDF_RECORD(GameAttributes, "Corva::GameReporting::SampleBase::GameAttributes",
                     CORVA_SAMPLE_GAMEATTRIBUTES)
    CORVA_TDF_REGISTERED(GameAttributes, 0x055ED39Eu)
};

using PlayerReportMap = TdfStructMap<int64_t, PlayerReport>;
// Has to follow GameAttributes and PlayerReportMap, because the shared table names both without a
// namespace; placed above them it would not compile.
class Report : public Tdf {
    CORVA_TDF_RECORD(Report, "Corva::GameReporting::SampleBase::Report", CORVA_SAMPLE_REPORT)
    CORVA_TDF_REGISTERED(Report, 0x0A26A2E9u)
};

} // namespace SampleBase

namespace IntegratedSample {

// The counters are all uint16_t and start at 0. Hits plus misses can reach 131070, which no longer
// fits in a uint16_t.
#define CORVA_INTEGRATEDSAMPLE_PLAYERREPORT(X, C)                                                            \
    X(C, UINT16, uint16_t, mHits, "HITS", 0, 0, nullptr)                                                     \
    X(C, UINT16, uint16_t, mLosses, "LOSE", 0, 0, nullptr)                                                   \
    X(C, UINT16, uint16_t, mMisses, "MISS", 0, 0, nullptr)                                                   \
    X(C, UINT16, uint16_t, mTrch, "TRCH", 0, 0, nullptr)                                                     \
    X(C, UINT16, uint16_t, mWins, "WIN", 0, 0, nullptr)
class PlayerReport : public Tdf {
    CORVA_TDF_RECORD(PlayerReport, "Corva::GameReporting::IntegratedSample::PlayerReport",
                     CORVA_INTEGRATEDSAMPLE_PLAYERREPORT)
    CORVA_TDF_REGISTERED(PlayerReport, 0x20D983ACu)
};

class GameAttributes : public Tdf {
    CORVA_TDF_RECORD(GameAttributes, "Corva::GameReporting::IntegratedSample::GameAttributes",
                     CORVA_SAMPLE_GAMEATTRIBUTES)
    CORVA_TDF_REGISTERED(GameAttributes, 0x17B5ED60u)
};

using PlayerReportMap = TdfStructMap<int64_t, PlayerReport>;
// Has the same tags, GAME and PLYR, as the SampleBase report, but its map holds this namespace's
// PlayerReport. The record id is what tells the two apart when a report arrives in a variable
// member.
class Report : public Tdf {
    CORVA_TDF_RECORD(Report, "Corva::GameReporting::IntegratedSample::Report", CORVA_SAMPLE_REPORT)
    CORVA_TDF_REGISTERED(Report, 0x1CCC9EABu)
};

} // namespace IntegratedSample
} // namespace GameReporting
} // namespace Corva
