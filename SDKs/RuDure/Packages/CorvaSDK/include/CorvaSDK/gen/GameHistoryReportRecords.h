/*
 * Lays out two sets of report records as tables. Every layout is a macro with one row per field,
 * which the class below it passes to CORVA_TDF_RECORD with its own name and full name, before
 * giving a record id to CORVA_TDF_REGISTERED. In both sets the Report class comes last because it
 * nests the others, directly or through maps. The sets reuse the names PlayerReport,
 * PlayerReportMap and Report, so only the namespace tells them apart. The class list at the top is
 * separate from the definitions and has to be changed along with them.
 */
#pragma once
// Two sample families of game-history reports: a basic one (game attributes, per-player counters
// and a custom variable record) and a clubs one (maps of player, club and athlete records). The
// game never fills them; they are registered so that any of them can arrive in a variable member.

#include "CorvaSDK/TdfRecordDefinition.h"
#include "CorvaSDK/TdfStructMap.h"

// The families' classes in registration order.
#define CORVA_GAMEHISTORY_REPORT_CLASSES(X)                                                                  \
    X(GameHistoryBasic, PlayerReport)                                                                        \
    X(GameHistoryBasic, GameAttributes)                                                                      \
    X(GameHistoryBasic, Report)                                                                              \
    X(GameHistoryClubs_NonDerived, OffensiveAthlete)                                                         \
    X(GameHistoryClubs_NonDerived, PlayerReport)                                                             \
    X(GameHistoryClubs_NonDerived, ClubReport)                                                               \
    X(GameHistoryClubs_NonDerived, Report)

namespace Corva {
namespace GameReporting {
namespace GameHistoryBasic {

// A row gives the field's kind, C++ type, member name, string tag, a value, a number and an enum
// map. The kind and the C++ type are separate columns, so changing a field's width means changing
// both, as in UINT16 with uint16_t. Rows stand in ascending tag order (DETH, GLRD, GSPT and so
// on), not grouped by meaning; put a new row where its tag sorts.
#define CORVA_GAMEHISTORYBASIC_PLAYERREPORT(X, C)                                                            \
    X(C, UINT16, uint16_t, mDeaths, "DETH", 0, 0, nullptr)                                                   \
    X(C, INT32, int32_t, mGlrd, "GLRD", 0, 0, nullptr)                                                       \
    X(C, INT32, int32_t, mGspt, "GSPT", 0, 0, nullptr)                                                       \
    X(C, UINT16, uint16_t, mKills, "KILL", 0, 0, nullptr)                                                    \
    X(C, CHAR, char, mLoser, "LOSR", 0, 0, nullptr)                                                          \
    X(C, INT32, int32_t, mLspt, "LSPT", 0, 0, nullptr)                                                       \
    X(C, UINT32, uint32_t, mMoney, "MONY", 0u, 0, nullptr)                                                   \
    X(C, INT32, int32_t, mRank, "RANK", 0, 0, nullptr)                                                       \
    X(C, UINT32, uint32_t, mTalv, "TALV", 0u, 0, nullptr)                                                    \
    X(C, CHAR, char, mDnf, "WDNF", 0, 0, nullptr)                                                            \
    X(C, CHAR, char, mWinner, "WINR", 0, 0, nullptr)
// The short name appears in both macros below and again inside the quoted full name. The compiler
// cannot check the quoted text against the namespace, so a rename has to touch all of them and the
// class list too.
class PlayerReport : public Tdf {
    CORVA_TDF_RECORD(PlayerReport, "Corva::GameReporting::GameHistoryBasic::PlayerReport",
                     CORVA_GAMEHISTORYBASIC_PLAYERREPORT)
    CORVA_TDF_REGISTERED(PlayerReport, 0x1887E99Bu)
};

// MODE is the one string in this file and the one row with a nonzero number after its value column
// (257).
#define CORVA_GAMEHISTORYBASIC_GAMEATTRIBUTES(X, C)                                                          \
    X(C, INT32, int32_t, mMap, "MAP", 0, 0, nullptr)                                                         \
    X(C, STRING, TdfString, mMode, "MODE", 0, 257, nullptr)
// Has to be defined before Report, which holds one of these by value as mGameAttributes.
class GameAttributes : public Tdf {
    CORVA_TDF_RECORD(GameAttributes, "Corva::GameReporting::GameHistoryBasic::GameAttributes",
                     CORVA_GAMEHISTORYBASIC_GAMEATTRIBUTES)
    CORVA_TDF_REGISTERED(GameAttributes, 0xDD62938Fu)
};

using PlayerReportMap = TdfStructMap<int64_t, PlayerReport>;
// The type names in these rows are plain macro text. They are looked up where Report expands the
// list, so PlayerReportMap and GameAttributes must be declared above that class.
#define CORVA_GAMEHISTORYBASIC_REPORT(X, C)                                                                  \
    X(C, VARIABLE, VariableTdfBase, mCustom, "CUST", 0, 0, nullptr)                                          \
    X(C, RECORD_AT, GameAttributes, mGameAttributes, "GAME", 0, 0, nullptr)                                  \
    X(C, MAP, PlayerReportMap, mPlayerReports, "PLYR", 0, 0, nullptr)
// Combines three ways of nesting: a variable member for a record of a type not fixed here, one
// GameAttributes held directly, and a map from a 64-bit key to PlayerReport.
class Report : public Tdf {
    CORVA_TDF_RECORD(Report, "Corva::GameReporting::GameHistoryBasic::Report", CORVA_GAMEHISTORYBASIC_REPORT)
    CORVA_TDF_REGISTERED(Report, 0xF8FDE3DAu)
};

} // namespace GameHistoryBasic

namespace GameHistoryClubs_NonDerived {

// Both counters are uint16_t, so neither can hold more than 65535.
#define CORVA_GAMEHISTORYCLUBS_OFFENSIVEATHLETE(X, C)                                                        \
    X(C, UINT16, uint16_t, mHits, "HITS", 0, 0, nullptr)                                                     \
    X(C, UINT16, uint16_t, mServes, "SERV", 0, 0, nullptr)
class OffensiveAthlete : public Tdf {
    CORVA_TDF_RECORD(OffensiveAthlete, "Corva::GameReporting::GameHistoryClubs_NonDerived::OffensiveAthlete",
                     CORVA_GAMEHISTORYCLUBS_OFFENSIVEATHLETE)
    CORVA_TDF_REGISTERED(OffensiveAthlete, 0x91213F9Cu)
};

// mClub is a uint32_t, the same type as the key of ClubReportMap below, while the players
// themselves are keyed by int64_t.
#define CORVA_GAMEHISTORYCLUBS_PLAYERREPORT(X, C)                                                            \
    X(C, UINT32, uint32_t, mClub, "CLUB", 0u, 0, nullptr)                                                    \
    X(C, UINT16, uint16_t, mPoints, "PTS", 0, 0, nullptr)
// Distinct from the PlayerReport of GameHistoryBasic: it has other fields, another full name and
// another record id. Code that uses both namespaces has to qualify the name.
class PlayerReport : public Tdf {
    CORVA_TDF_RECORD(PlayerReport, "Corva::GameReporting::GameHistoryClubs_NonDerived::PlayerReport",
                     CORVA_GAMEHISTORYCLUBS_PLAYERREPORT)
    CORVA_TDF_REGISTERED(PlayerReport, 0x2EBC8AEFu)
};

// The tag of mPoints is "POIN" here but "PTS" in PlayerReport above, so the same member name does
// not mean the same tag.
#define CORVA_GAMEHISTORYCLUBS_CLUBREPORT(X, C)                                                              \
    X(C, UINT16, uint16_t, mLosses, "LOSS", 0, 0, nullptr)                                                   \
    X(C, UINT16, uint16_t, mPoints, "POIN", 0, 0, nullptr)                                                   \
    X(C, UINT16, uint16_t, mTies, "TIES", 0, 0, nullptr)                                                     \
    X(C, UINT16, uint16_t, mWins, "WINS", 0, 0, nullptr)
class ClubReport : public Tdf {
    CORVA_TDF_RECORD(ClubReport, "Corva::GameReporting::GameHistoryClubs_NonDerived::ClubReport",
                     CORVA_GAMEHISTORYCLUBS_CLUBREPORT)
    CORVA_TDF_REGISTERED(ClubReport, 0x5335B784u)
};

using OffensiveAthleteMap = TdfStructMap<int64_t, OffensiveAthlete>;
using ClubReportMap = TdfStructMap<uint32_t, ClubReport>;
using PlayerReportMap = TdfStructMap<int64_t, PlayerReport>;
// Tags need to differ only within one record: "CLUB" is a map here and a plain number in
// PlayerReport.
#define CORVA_GAMEHISTORYCLUBS_REPORT(X, C)                                                                  \
    X(C, MAP, OffensiveAthleteMap, mOffensiveAthletes, "ATHL", 0, 0, nullptr)                                \
    X(C, MAP, ClubReportMap, mClubReports, "CLUB", 0, 0, nullptr)                                            \
    X(C, MAP, PlayerReportMap, mPlayerReports, "PLYR", 0, 0, nullptr)
// Holds nothing but three maps, so a report without athletes, clubs or players is simply one with
// empty maps. The club map has 32-bit keys and the other two have 64-bit keys; a wider id would be
// cut if used as a club key.
class Report : public Tdf {
    CORVA_TDF_RECORD(Report, "Corva::GameReporting::GameHistoryClubs_NonDerived::Report",
                     CORVA_GAMEHISTORYCLUBS_REPORT)
    CORVA_TDF_REGISTERED(Report, 0x764B142Eu)
};

} // namespace GameHistoryClubs_NonDerived
} // namespace GameReporting
} // namespace Corva
