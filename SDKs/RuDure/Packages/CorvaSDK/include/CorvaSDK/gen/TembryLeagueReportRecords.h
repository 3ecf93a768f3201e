#pragma once
// Two sample families of league reports: game attributes, per-player counters and per-athlete
// statistics. The game never fills them; they are registered so that any of them can arrive in a
// variable member.

#include "CorvaSDK/TdfRecordDefinition.h"
#include "CorvaSDK/TdfStructMap.h"

// The families' classes in registration order.
#define CORVA_TEMBRY_LEAGUE_REPORT_CLASSES(X)                                                                \
    X(TembryLeague, PlayerReport)                                                                            \
    X(TembryLeague, GameAttributes)                                                                          \
    X(TembryLeague, OffensiveStats)                                                                          \
    X(TembryLeague, DefensiveStats)                                                                          \
    X(TembryLeague, AthleteReport)                                                                           \
    X(TembryLeague, Report)                                                                                  \
    X(TembryLeagueGameKeyscopes, GameAttributes)                                                             \
    X(TembryLeagueGameKeyscopes, PlayerReport)                                                               \
    X(TembryLeagueGameKeyscopes, OffensiveAthlete)                                                           \
    X(TembryLeagueGameKeyscopes, DefensiveAthlete)                                                           \
    X(TembryLeagueGameKeyscopes, Report)

namespace Corva {
namespace GameReporting {

namespace TembryLeague {

#define CORVA_TEMBRYLEAGUE_PLAYERREPORT(X, C)                                                                \
    X(C, INT32, int32_t, mBlocks, "BLKS", 0, 0, nullptr)                                                     \
    X(C, INT32, int32_t, mHits, "HITS", 0, 0, nullptr)                                                       \
    X(C, INT32, int32_t, mMisses, "MISS", 0, 0, nullptr)                                                     \
    X(C, INT32, int32_t, mRebounds, "REBS", 0, 0, nullptr)                                                   \
    X(C, INT32, int32_t, mScore, "SCOR", 0, 0, nullptr)                                                      \
    X(C, INT32, int32_t, mServes, "SERV", 0, 0, nullptr)
class PlayerReport : public Tdf {
    CORVA_TDF_RECORD(PlayerReport, "Corva::GameReporting::TembryLeague::PlayerReport",
                     CORVA_TEMBRYLEAGUE_PLAYERREPORT)
    CORVA_TDF_REGISTERED(PlayerReport, 0x7CEE712Bu)
};

#define CORVA_TEMBRYLEAGUE_GAMEATTRIBUTES(X, C)                                                              \
    X(C, INT32, int32_t, mIsSimulated, "ISIM", 0, 0, nullptr)                                                \
    X(C, UINT32, uint32_t, mLeagueId, "LGID", 0u, 0, nullptr)
class GameAttributes : public Tdf {
    CORVA_TDF_RECORD(GameAttributes, "Corva::GameReporting::TembryLeague::GameAttributes",
                     CORVA_TEMBRYLEAGUE_GAMEATTRIBUTES)
    CORVA_TDF_REGISTERED(GameAttributes, 0xC245771Fu)
};

#define CORVA_TEMBRYLEAGUE_OFFENSIVESTATS(X, C)                                                              \
    X(C, UINT32, uint32_t, mGames, "GAME", 0u, 0, nullptr)                                                   \
    X(C, UINT32, uint32_t, mHits, "HITS", 0u, 0, nullptr)                                                    \
    X(C, UINT32, uint32_t, mPersonalFouls, "PF", 0u, 0, nullptr)                                             \
    X(C, UINT32, uint32_t, mServes, "SERV", 0u, 0, nullptr)                                                  \
    X(C, UINT32, uint32_t, mTime, "TIME", 0u, 0, nullptr)
class OffensiveStats : public Tdf {
    CORVA_TDF_RECORD(OffensiveStats, "Corva::GameReporting::TembryLeague::OffensiveStats",
                     CORVA_TEMBRYLEAGUE_OFFENSIVESTATS)
    CORVA_TDF_REGISTERED(OffensiveStats, 0xF5D054F8u)
};

#define CORVA_TEMBRYLEAGUE_DEFENSIVESTATS(X, C)                                                              \
    X(C, UINT32, uint32_t, mBlocks, "BLOC", 0u, 0, nullptr)                                                  \
    X(C, UINT32, uint32_t, mGames, "GAME", 0u, 0, nullptr)                                                   \
    X(C, UINT32, uint32_t, mMisses, "MISS", 0u, 0, nullptr)                                                  \
    X(C, UINT32, uint32_t, mRebounds, "REBS", 0u, 0, nullptr)                                                \
    X(C, UINT32, uint32_t, mTime, "TIME", 0u, 0, nullptr)
class DefensiveStats : public Tdf {
    CORVA_TDF_RECORD(DefensiveStats, "Corva::GameReporting::TembryLeague::DefensiveStats",
                     CORVA_TEMBRYLEAGUE_DEFENSIVESTATS)
    CORVA_TDF_REGISTERED(DefensiveStats, 0x52C5A4A2u)
};

#define CORVA_TEMBRYLEAGUE_ATHLETEREPORT(X, C)                                                               \
    X(C, RECORD_AT, DefensiveStats, mDefensiveStats, "DEFS", 0, 0, nullptr)                                  \
    X(C, RECORD_AT, OffensiveStats, mOffensiveStats, "OFFS", 0, 0, nullptr)
class AthleteReport : public Tdf {
    CORVA_TDF_RECORD(AthleteReport, "Corva::GameReporting::TembryLeague::AthleteReport",
                     CORVA_TEMBRYLEAGUE_ATHLETEREPORT)
    CORVA_TDF_REGISTERED(AthleteReport, 0xAB17B4DDu)
};

using AthleteReportMap = TdfStructMap<uint32_t, AthleteReport>;
using PlayerReportMap = TdfStructMap<int64_t, PlayerReport>;
#define CORVA_TEMBRYLEAGUE_REPORT(X, C)                                                                      \
    X(C, RECORD_AT, GameAttributes, mGameAttributes, "GAME", 0, 0, nullptr)                                  \
    X(C, MAP, AthleteReportMap, mAthleteReports, "OFFS", 0, 0, nullptr)                                      \
    X(C, MAP, PlayerReportMap, mPlayerReports, "PLYR", 0, 0, nullptr)
class Report : public Tdf {
    CORVA_TDF_RECORD(Report, "Corva::GameReporting::TembryLeague::Report", CORVA_TEMBRYLEAGUE_REPORT)
    CORVA_TDF_REGISTERED(Report, 0x3085576Au)
};

} // namespace TembryLeague

namespace TembryLeagueGameKeyscopes {

#define CORVA_TEMBRYLEAGUEGAMEKEYSCOPES_GAMEATTRIBUTES(X, C)                                                 \
    X(C, UINT32, uint32_t, mLeague, "LEAG", 0u, 0, nullptr)                                                  \
    X(C, UINT16, uint16_t, mMap, "MAP", 0, 0, nullptr)
class GameAttributes : public Tdf {
    CORVA_TDF_RECORD(GameAttributes, "Corva::GameReporting::TembryLeagueGameKeyscopes::GameAttributes",
                     CORVA_TEMBRYLEAGUEGAMEKEYSCOPES_GAMEATTRIBUTES)
    CORVA_TDF_REGISTERED(GameAttributes, 0x6E2754FFu)
};

#define CORVA_TEMBRYLEAGUEGAMEKEYSCOPES_PLAYERREPORT(X, C)                                                   \
    X(C, UINT16, uint16_t, mLosses, "LOSS", 0, 0, nullptr)                                                   \
    X(C, UINT16, uint16_t, mSkillLevel, "SLVL", 0, 0, nullptr)                                               \
    X(C, UINT16, uint16_t, mWins, "WINS", 0, 0, nullptr)
class PlayerReport : public Tdf {
    CORVA_TDF_RECORD(PlayerReport, "Corva::GameReporting::TembryLeagueGameKeyscopes::PlayerReport",
                     CORVA_TEMBRYLEAGUEGAMEKEYSCOPES_PLAYERREPORT)
    CORVA_TDF_REGISTERED(PlayerReport, 0x496E470Bu)
};

#define CORVA_TEMBRYLEAGUEGAMEKEYSCOPES_OFFENSIVEATHLETE(X, C)                                               \
    X(C, UINT16, uint16_t, mServes, "SERV", 0, 0, nullptr)                                                   \
    X(C, UINT16, uint16_t, mTeam, "TEAM", 0, 0, nullptr)
class OffensiveAthlete : public Tdf {
    CORVA_TDF_RECORD(OffensiveAthlete, "Corva::GameReporting::TembryLeagueGameKeyscopes::OffensiveAthlete",
                     CORVA_TEMBRYLEAGUEGAMEKEYSCOPES_OFFENSIVEATHLETE)
    CORVA_TDF_REGISTERED(OffensiveAthlete, 0x461F8DB8u)
};

#define CORVA_TEMBRYLEAGUEGAMEKEYSCOPES_DEFENSIVEATHLETE(X, C)                                               \
    X(C, UINT16, uint16_t, mBlocks, "BLKS", 0, 0, nullptr)
class DefensiveAthlete : public Tdf {
    CORVA_TDF_RECORD(DefensiveAthlete, "Corva::GameReporting::TembryLeagueGameKeyscopes::DefensiveAthlete",
                     CORVA_TEMBRYLEAGUEGAMEKEYSCOPES_DEFENSIVEATHLETE)
    CORVA_TDF_REGISTERED(DefensiveAthlete, 0x3AFF9AE2u)
};

using DefensiveAthleteMap = TdfStructMap<uint32_t, DefensiveAthlete>;
using OffensiveAthleteMap = TdfStructMap<uint32_t, OffensiveAthlete>;
using PlayerReportMap = TdfStructMap<int64_t, PlayerReport>;
#define CORVA_TEMBRYLEAGUEGAMEKEYSCOPES_REPORT(X, C)                                                         \
    X(C, MAP, DefensiveAthleteMap, mDefensiveAthleteReports, "DEFS", 0, 0, nullptr)                          \
    X(C, RECORD_AT, GameAttributes, mGameAttributes, "GAME", 0, 0, nullptr)                                  \
    X(C, MAP, OffensiveAthleteMap, mOffensiveAthleteReports, "OFFS", 0, 0, nullptr)                          \
    X(C, MAP, PlayerReportMap, mPlayerReports, "PLYR", 0, 0, nullptr)
class Report : public Tdf {
    CORVA_TDF_RECORD(Report, "Corva::GameReporting::TembryLeagueGameKeyscopes::Report",
                     CORVA_TEMBRYLEAGUEGAMEKEYSCOPES_REPORT)
    CORVA_TDF_REGISTERED(Report, 0xF793154Au)
};

} // namespace TembryLeagueGameKeyscopes

} // namespace GameReporting
} // namespace Corva
