#pragma once
// Two sample families of club reports: maps of club, player and athlete records with standings
// counters. The game never fills them; they are registered so that any of them can arrive in a
// variable member.

#include "CorvaSDK/TdfRecordDefinition.h"
#include "CorvaSDK/TdfStructMap.h"

// The families' classes in registration order.
#define CORVA_TEMBRY_CLUB_REPORT_CLASSES(X)                                                                  \
    X(TembryClub, PlayerReport)                                                                              \
    X(TembryClub, ClubReport)                                                                                \
    X(TembryClub, Report)                                                                                    \
    X(TembryClubGameKeyscopes_NonDerived, ClubReport)                                                        \
    X(TembryClubGameKeyscopes_NonDerived, OffensiveAthlete)                                                  \
    X(TembryClubGameKeyscopes_NonDerived, PlayerReport)                                                      \
    X(TembryClubGameKeyscopes_NonDerived, Report)

namespace Corva {
namespace GameReporting {

namespace TembryClub {

#define CORVA_TEMBRYCLUB_PLAYERREPORT(X, C)                                                                  \
    X(C, UINT32, uint32_t, mClubId, "CLID", 0u, 0, nullptr)                                                  \
    X(C, UINT16, uint16_t, mPoints, "PNTS", 0, 0, nullptr)                                                   \
    X(C, UINT16, uint16_t, mRegionPoints, "RPTS", 0, 0, nullptr)
class PlayerReport : public Tdf {
    CORVA_TDF_RECORD(PlayerReport, "Corva::GameReporting::TembryClub::PlayerReport",
                     CORVA_TEMBRYCLUB_PLAYERREPORT)
    CORVA_TDF_REGISTERED(PlayerReport, 0xD5B9B932u)
};

#define CORVA_TEMBRYCLUB_CLUBREPORT(X, C)                                                                    \
    X(C, UINT32, uint32_t, mClubRegion, "CREG", 0u, 0, nullptr)                                              \
    X(C, UINT16, uint16_t, mLosses, "LOSS", 0, 0, nullptr)                                                   \
    X(C, UINT16, uint16_t, mPoints, "PNTS", 0, 0, nullptr)                                                   \
    X(C, UINT16, uint16_t, mRegionLosses, "RLOS", 0, 0, nullptr)                                             \
    X(C, UINT16, uint16_t, mRegionPoints, "RPTS", 0, 0, nullptr)                                             \
    X(C, UINT16, uint16_t, mRegionTies, "RTIE", 0, 0, nullptr)                                               \
    X(C, UINT16, uint16_t, mRegionWins, "RWIN", 0, 0, nullptr)                                               \
    X(C, UINT32, uint32_t, mSkillLevel, "SLVL", 0u, 0, nullptr)                                              \
    X(C, UINT16, uint16_t, mTies, "TIES", 0, 0, nullptr)                                                     \
    X(C, UINT16, uint16_t, mWins, "WINS", 0, 0, nullptr)
class ClubReport : public Tdf {
    CORVA_TDF_RECORD(ClubReport, "Corva::GameReporting::TembryClub::ClubReport", CORVA_TEMBRYCLUB_CLUBREPORT)
    CORVA_TDF_REGISTERED(ClubReport, 0xCD1F9A87u)
};

using ClubReportMap = TdfStructMap<uint32_t, ClubReport>;
using PlayerReportMap = TdfStructMap<int64_t, PlayerReport>;
#define CORVA_TEMBRYCLUB_REPORT(X, C)                                                                        \
    X(C, MAP, ClubReportMap, mClubReports, "CLUB", 0, 0, nullptr)                                            \
    X(C, MAP, PlayerReportMap, mPlayerReports, "PLYR", 0, 0, nullptr)
class Report : public Tdf {
    CORVA_TDF_RECORD(Report, "Corva::GameReporting::TembryClub::Report", CORVA_TEMBRYCLUB_REPORT)
    CORVA_TDF_REGISTERED(Report, 0x354CF0B1u)
};

} // namespace TembryClub

namespace TembryClubGameKeyscopes_NonDerived {

#define CORVA_TEMBRYCLUBGAMEKEYSCOPES_NONDERIVED_CLUBREPORT(X, C)                                            \
    X(C, UINT16, uint16_t, mLosses, "LOSS", 0, 0, nullptr)                                                   \
    X(C, UINT16, uint16_t, mWins, "WINS", 0, 0, nullptr)
class ClubReport : public Tdf {
    CORVA_TDF_RECORD(ClubReport, "Corva::GameReporting::TembryClubGameKeyscopes_NonDerived::ClubReport",
                     CORVA_TEMBRYCLUBGAMEKEYSCOPES_NONDERIVED_CLUBREPORT)
    CORVA_TDF_REGISTERED(ClubReport, 0x9E83B80Au)
};

#define CORVA_TEMBRYCLUBGAMEKEYSCOPES_NONDERIVED_OFFENSIVEATHLETE(X, C)                                      \
    X(C, UINT16, uint16_t, mHits, "HITS", 0, 0, nullptr)                                                     \
    X(C, ID64, int64_t, mPlayerId, "PID", 0, 0, nullptr)                                                     \
    X(C, UINT16, uint16_t, mServes, "SERV", 0, 0, nullptr)                                                   \
    X(C, UINT16, uint16_t, mTeam, "TEAM", 0, 0, nullptr)
class OffensiveAthlete : public Tdf {
    CORVA_TDF_RECORD(OffensiveAthlete,
                     "Corva::GameReporting::TembryClubGameKeyscopes_NonDerived::OffensiveAthlete",
                     CORVA_TEMBRYCLUBGAMEKEYSCOPES_NONDERIVED_OFFENSIVEATHLETE)
    CORVA_TDF_REGISTERED(OffensiveAthlete, 0x5A7243A2u)
};

#define CORVA_TEMBRYCLUBGAMEKEYSCOPES_NONDERIVED_PLAYERREPORT(X, C)                                          \
    X(C, UINT32, uint32_t, mClubId, "CLID", 0u, 0, nullptr)                                                  \
    X(C, UINT32, uint32_t, mClubRegion, "CREG", 0u, 0, nullptr)                                              \
    X(C, UINT16, uint16_t, mPoints, "PNTS", 0, 0, nullptr)
class PlayerReport : public Tdf {
    CORVA_TDF_RECORD(PlayerReport, "Corva::GameReporting::TembryClubGameKeyscopes_NonDerived::PlayerReport",
                     CORVA_TEMBRYCLUBGAMEKEYSCOPES_NONDERIVED_PLAYERREPORT)
    CORVA_TDF_REGISTERED(PlayerReport, 0xDE8C81F5u)
};

using ClubReportMap = TdfStructMap<uint32_t, ClubReport>;
using OffensiveAthleteMap = TdfStructMap<uint32_t, OffensiveAthlete>;
using PlayerReportMap = TdfStructMap<int64_t, PlayerReport>;
#define CORVA_TEMBRYCLUBGAMEKEYSCOPES_NONDERIVED_REPORT(X, C)                                                \
    X(C, MAP, ClubReportMap, mClubReports, "CLUB", 0, 0, nullptr)                                            \
    X(C, MAP, OffensiveAthleteMap, mOffensiveAthleteReports, "OFFS", 0, 0, nullptr)                          \
    X(C, MAP, PlayerReportMap, mPlayerReports, "PLYR", 0, 0, nullptr)
class Report : public Tdf {
    CORVA_TDF_RECORD(Report, "Corva::GameReporting::TembryClubGameKeyscopes_NonDerived::Report",
                     CORVA_TEMBRYCLUBGAMEKEYSCOPES_NONDERIVED_REPORT)
    CORVA_TDF_REGISTERED(Report, 0x630A47B4u)
};

} // namespace TembryClubGameKeyscopes_NonDerived

} // namespace GameReporting
} // namespace Corva
