#pragma once
// Twelve sample families of capture-the-flag reports. Nine share one report shape (game
// attributes and a map of player records) over five game-attribute and ten player layouts; the
// three Derived families are one player record each, which travels inside another player
// record's variable member. The game never fills them; they are registered so that any of them
// can arrive in a variable member.

#include "CorvaSDK/TdfRecordDefinition.h"
#include "CorvaSDK/TdfStructMap.h"
#include "CorvaSDK/gen/GameReportingRecords.h"

// The families' classes in registration order.
#define CORVA_TEMBRY_CTF_REPORT_CLASSES(X)                                                                   \
    X(TembryCTF_NonDerived, PlayerReport)                                                                    \
    X(TembryCTF_NonDerived, SkippedPlayerReport)                                                             \
    X(TembryCTF_NonDerived, GameAttributes)                                                                  \
    X(TembryCTF_NonDerived, Report)                                                                          \
    X(TembryCTF_Common, PlayerReport)                                                                        \
    X(TembryCTF_Common, GameAttributes)                                                                      \
    X(TembryCTF_Common, Report)                                                                              \
    X(TembryCTF_Derived, PlayerReport)                                                                       \
    X(TembryCTF_Custom, PlayerReport)                                                                        \
    X(TembryCTF_Custom, GameAttributes)                                                                      \
    X(TembryCTF_Custom, Report)                                                                              \
    X(TembryCTF_Custom, ResultNotification)                                                                  \
    X(TembryCTF_EndGame, PlayerReport)                                                                       \
    X(TembryCTF_EndGame, GameAttributes)                                                                     \
    X(TembryCTF_EndGame, Report)                                                                             \
    X(TembryCTF_GSA_NonDerived, PlayerReport)                                                                \
    X(TembryCTF_GSA_NonDerived, GameAttributes)                                                              \
    X(TembryCTF_GSA_NonDerived, Report)                                                                      \
    X(TembryCTF_GSA_Common, PlayerReport)                                                                    \
    X(TembryCTF_GSA_Common, GameAttributes)                                                                  \
    X(TembryCTF_GSA_Common, Report)                                                                          \
    X(TembryCTF_GSA_Derived, PlayerReport)                                                                   \
    X(TembryCTF_KS_NonDerived, PlayerReport)                                                                 \
    X(TembryCTF_KS_NonDerived, GameAttributes)                                                               \
    X(TembryCTF_KS_NonDerived, Report)                                                                       \
    X(TembryCTF_KS_Common, PlayerReport)                                                                     \
    X(TembryCTF_KS_Common, GameAttributes)                                                                   \
    X(TembryCTF_KS_Common, Report)                                                                           \
    X(TembryCTF_KS_Derived, PlayerReport)                                                                    \
    X(TembryCTF_MidGame, PlayerReport)                                                                       \
    X(TembryCTF_MidGame, GameAttributes)                                                                     \
    X(TembryCTF_MidGame, Report)

namespace Corva {
namespace GameReporting {

// Game-attribute layouts; a tag has one type wherever it occurs.
#define CORVA_TEMBRY_CTF_GAMEATTRIBUTES_G1(X, C)                                                             \
    X(C, FLOAT, float, mDuration, "DUR", 0.0f, 0, nullptr)                                                   \
    X(C, STRING, TdfString, mGameName, "GNAM", 0, 65, nullptr)                                               \
    X(C, STRING, TdfString, mMapName, "MAP", 0, 65, nullptr)                                                 \
    X(C, UINT32, uint32_t, mTime, "TIME", 0u, 0, nullptr)
#define CORVA_TEMBRY_CTF_GAMEATTRIBUTES_G2(X, C)                                                             \
    X(C, FLOAT, float, mDuration, "DUR", 0.0f, 0, nullptr)                                                   \
    X(C, STRING, TdfString, mGameName, "GNAM", 0, 65, nullptr)                                               \
    X(C, FLOAT, float, mGameProgress, "GPRP", 0.0f, 0, nullptr)                                              \
    X(C, STRING, TdfString, mMapName, "MAP", 0, 65, nullptr)                                                 \
    X(C, INT32, int32_t, mRating, "RATG", 0, 0, nullptr)                                                     \
    X(C, UINT32, uint32_t, mTime, "TIME", 0u, 0, nullptr)
#define CORVA_TEMBRY_CTF_GAMEATTRIBUTES_G3(X, C)                                                             \
    X(C, FLOAT, float, mDuration, "DUR", 0.0f, 0, nullptr)                                                   \
    X(C, STRING, TdfString, mGameName, "GNAM", 0, 65, nullptr)                                               \
    X(C, INT32, int32_t, mLevel, "LEVL", 0, 0, nullptr)                                                      \
    X(C, STRING, TdfString, mMapName, "MAP", 0, 65, nullptr)                                                 \
    X(C, UINT32, uint32_t, mTime, "TIME", 0u, 0, nullptr)
#define CORVA_TEMBRY_CTF_GAMEATTRIBUTES_G4(X, C)                                                             \
    X(C, FLOAT, float, mDuration, "DUR", 0.0f, 0, nullptr)                                                   \
    X(C, UINT32, uint32_t, mTime, "TIME", 0u, 0, nullptr)
#define CORVA_TEMBRY_CTF_GAMEATTRIBUTES_G5(X, C)                                                             \
    X(C, STRING, TdfString, mGameName, "GNAM", 0, 65, nullptr)                                               \
    X(C, STRING, TdfString, mMapName, "MAP", 0, 65, nullptr)

// Player layouts.
#define CORVA_TEMBRY_CTF_PLAYERREPORT_P1(X, C)                                                               \
    X(C, UINT16, uint16_t, mDeaths, "DETH", 0, 0, nullptr)                                                   \
    X(C, UINT32, uint32_t, mFlagCaptures, "FCAP", 0u, 0, nullptr)                                            \
    X(C, UINT16, uint16_t, mKills, "KILL", 0, 0, nullptr)                                                    \
    X(C, MAP, StringToUInt16Map, mResumes, "RSMP", 0, 0, nullptr)                                            \
    X(C, VARIABLE, VariableTdfBase, mSkipped, "SKRP", 0, 0, nullptr)
#define CORVA_TEMBRY_CTF_PLAYERREPORT_P2(X, C)                                                               \
    X(C, VARIABLE, VariableTdfBase, mDerived, "DERV", 0, 0, nullptr)                                         \
    X(C, UINT16, uint16_t, mDeaths, "DETH", 0, 0, nullptr)                                                   \
    X(C, UINT16, uint16_t, mKills, "KILL", 0, 0, nullptr)
#define CORVA_TEMBRY_CTF_PLAYERREPORT_P3(X, C) X(C, UINT32, uint32_t, mFlagCaptures, "FCAP", 0u, 0, nullptr)
#define CORVA_TEMBRY_CTF_PLAYERREPORT_P4(X, C)                                                               \
    X(C, UINT16, uint16_t, mDeaths, "DETH", 0, 0, nullptr)                                                   \
    X(C, UINT32, uint32_t, mFlagCaptures, "FCAP", 0u, 0, nullptr)                                            \
    X(C, UINT16, uint16_t, mKills, "KILL", 0, 0, nullptr)
#define CORVA_TEMBRY_CTF_PLAYERREPORT_P5(X, C)                                                               \
    X(C, UINT16, uint16_t, mDeaths, "DETH", 0, 0, nullptr)                                                   \
    X(C, MAP, StringToUInt16Map, mResumes, "RSMP", 0, 0, nullptr)
#define CORVA_TEMBRY_CTF_PLAYERREPORT_P6(X, C)                                                               \
    X(C, FLOAT, float, mAccuracy, "ACCR", 0.0f, 0, nullptr)                                                  \
    X(C, UINT16, uint16_t, mDeaths, "DETH", 0, 0, nullptr)                                                   \
    X(C, UINT32, uint32_t, mFlagCaptures, "FCAP", 0u, 0, nullptr)                                            \
    X(C, UINT16, uint16_t, mKills, "KILL", 0, 0, nullptr)                                                    \
    X(C, UINT32, uint32_t, mScore, "SCOR", 0u, 0, nullptr)
#define CORVA_TEMBRY_CTF_PLAYERREPORT_P7(X, C)                                                               \
    X(C, FLOAT, float, mAccuracy, "ACCR", 0.0f, 0, nullptr)                                                  \
    X(C, VARIABLE, VariableTdfBase, mDerived, "DERV", 0, 0, nullptr)                                         \
    X(C, UINT16, uint16_t, mDeaths, "DETH", 0, 0, nullptr)                                                   \
    X(C, UINT16, uint16_t, mKills, "KILL", 0, 0, nullptr)                                                    \
    X(C, UINT32, uint32_t, mScore, "SCOR", 0u, 0, nullptr)
#define CORVA_TEMBRY_CTF_PLAYERREPORT_P8(X, C)                                                               \
    X(C, UINT16, uint16_t, mDeaths, "DETH", 0, 0, nullptr)                                                   \
    X(C, UINT32, uint32_t, mFlagCaptures, "FCAP", 0u, 0, nullptr)                                            \
    X(C, UINT16, uint16_t, mKills, "KILL", 0, 0, nullptr)                                                    \
    X(C, INT32, int32_t, mWeapon, "WEPN", 0, 0, nullptr)
#define CORVA_TEMBRY_CTF_PLAYERREPORT_P9(X, C)                                                               \
    X(C, VARIABLE, VariableTdfBase, mDerived, "DERV", 0, 0, nullptr)                                         \
    X(C, UINT16, uint16_t, mDeaths, "DETH", 0, 0, nullptr)                                                   \
    X(C, UINT16, uint16_t, mKills, "KILL", 0, 0, nullptr)                                                    \
    X(C, INT32, int32_t, mWeapon, "WEPN", 0, 0, nullptr)
#define CORVA_TEMBRY_CTF_PLAYERREPORT_P10(X, C)                                                              \
    X(C, UINT32, uint32_t, mFlagCaptures, "FCAP", 0u, 0, nullptr)                                            \
    X(C, UINT16, uint16_t, mKills, "KILL", 0, 0, nullptr)

// The report of every family that has one.
#define CORVA_TEMBRY_CTF_REPORT(X, C)                                                                        \
    X(C, RECORD_AT, GameAttributes, mGameAttributes, "GAME", 0, 0, nullptr)                                  \
    X(C, MAP, PlayerReportMap, mPlayerReports, "PLYR", 0, 0, nullptr)

#define CORVA_TEMBRY_CTF_SKIPPEDPLAYERREPORT(X, C) X(C, UINT16, uint16_t, mLtal, "LTAL", 0, 0, nullptr)

#define CORVA_TEMBRY_CTF_RESULTNOTIFICATION(X, C)                                                            \
    X(C, MAP, Int64ToInt32Map, mScores, "SCOR", 0, 0, nullptr)                                               \
    X(C, LIST, Int64Vector, mWinners, "WINP", 0, 0, nullptr)

namespace TembryCTF_NonDerived {
class PlayerReport : public Tdf {
    CORVA_TDF_RECORD(PlayerReport, "Corva::GameReporting::TembryCTF_NonDerived::PlayerReport",
                     CORVA_TEMBRY_CTF_PLAYERREPORT_P1)
    CORVA_TDF_REGISTERED(PlayerReport, 0x76C407D6u)
};
class SkippedPlayerReport : public Tdf {
    CORVA_TDF_RECORD(SkippedPlayerReport, "Corva::GameReporting::TembryCTF_NonDerived::SkippedPlayerReport",
                     CORVA_TEMBRY_CTF_SKIPPEDPLAYERREPORT)
    CORVA_TDF_REGISTERED(SkippedPlayerReport, 0x4EE94B44u)
};
class GameAttributes : public Tdf {
    CORVA_TDF_RECORD(GameAttributes, "Corva::GameReporting::TembryCTF_NonDerived::GameAttributes",
                     CORVA_TEMBRY_CTF_GAMEATTRIBUTES_G1)
    CORVA_TDF_REGISTERED(GameAttributes, 0x9D100F0Au)
};
using PlayerReportMap = TdfStructMap<int64_t, PlayerReport>;
class Report : public Tdf {
    CORVA_TDF_RECORD(Report, "Corva::GameReporting::TembryCTF_NonDerived::Report", CORVA_TEMBRY_CTF_REPORT)
    CORVA_TDF_REGISTERED(Report, 0xC5500A55u)
};
} // namespace TembryCTF_NonDerived

namespace TembryCTF_Common {
class PlayerReport : public Tdf {
    CORVA_TDF_RECORD(PlayerReport, "Corva::GameReporting::TembryCTF_Common::PlayerReport",
                     CORVA_TEMBRY_CTF_PLAYERREPORT_P2)
    CORVA_TDF_REGISTERED(PlayerReport, 0xD93F6471u)
};
class GameAttributes : public Tdf {
    CORVA_TDF_RECORD(GameAttributes, "Corva::GameReporting::TembryCTF_Common::GameAttributes",
                     CORVA_TEMBRY_CTF_GAMEATTRIBUTES_G1)
    CORVA_TDF_REGISTERED(GameAttributes, 0x4E26B0E5u)
};
using PlayerReportMap = TdfStructMap<int64_t, PlayerReport>;
class Report : public Tdf {
    CORVA_TDF_RECORD(Report, "Corva::GameReporting::TembryCTF_Common::Report", CORVA_TEMBRY_CTF_REPORT)
    CORVA_TDF_REGISTERED(Report, 0x8C47B730u)
};
} // namespace TembryCTF_Common

namespace TembryCTF_Derived {
class PlayerReport : public Tdf {
    CORVA_TDF_RECORD(PlayerReport, "Corva::GameReporting::TembryCTF_Derived::PlayerReport",
                     CORVA_TEMBRY_CTF_PLAYERREPORT_P3)
    CORVA_TDF_REGISTERED(PlayerReport, 0x386E6161u)
};
} // namespace TembryCTF_Derived

namespace TembryCTF_Custom {
class PlayerReport : public Tdf {
    CORVA_TDF_RECORD(PlayerReport, "Corva::GameReporting::TembryCTF_Custom::PlayerReport",
                     CORVA_TEMBRY_CTF_PLAYERREPORT_P4)
    CORVA_TDF_REGISTERED(PlayerReport, 0x2172A377u)
};
class GameAttributes : public Tdf {
    CORVA_TDF_RECORD(GameAttributes, "Corva::GameReporting::TembryCTF_Custom::GameAttributes",
                     CORVA_TEMBRY_CTF_GAMEATTRIBUTES_G1)
    CORVA_TDF_REGISTERED(GameAttributes, 0x5686466Bu)
};
using PlayerReportMap = TdfStructMap<int64_t, PlayerReport>;
class Report : public Tdf {
    CORVA_TDF_RECORD(Report, "Corva::GameReporting::TembryCTF_Custom::Report", CORVA_TEMBRY_CTF_REPORT)
    CORVA_TDF_REGISTERED(Report, 0xCF8032B6u)
};
class ResultNotification : public Tdf {
    CORVA_TDF_RECORD(ResultNotification, "Corva::GameReporting::TembryCTF_Custom::ResultNotification",
                     CORVA_TEMBRY_CTF_RESULTNOTIFICATION)
    CORVA_TDF_REGISTERED(ResultNotification, 0x59D90C2Au)
};
} // namespace TembryCTF_Custom

namespace TembryCTF_EndGame {
class PlayerReport : public Tdf {
    CORVA_TDF_RECORD(PlayerReport, "Corva::GameReporting::TembryCTF_EndGame::PlayerReport",
                     CORVA_TEMBRY_CTF_PLAYERREPORT_P5)
    CORVA_TDF_REGISTERED(PlayerReport, 0xD781A2B1u)
};
class GameAttributes : public Tdf {
    CORVA_TDF_RECORD(GameAttributes, "Corva::GameReporting::TembryCTF_EndGame::GameAttributes",
                     CORVA_TEMBRY_CTF_GAMEATTRIBUTES_G4)
    CORVA_TDF_REGISTERED(GameAttributes, 0xC4D25F25u)
};
using PlayerReportMap = TdfStructMap<int64_t, PlayerReport>;
class Report : public Tdf {
    CORVA_TDF_RECORD(Report, "Corva::GameReporting::TembryCTF_EndGame::Report", CORVA_TEMBRY_CTF_REPORT)
    CORVA_TDF_REGISTERED(Report, 0xFFA5A570u)
};
} // namespace TembryCTF_EndGame

namespace TembryCTF_GSA_NonDerived {
class PlayerReport : public Tdf {
    CORVA_TDF_RECORD(PlayerReport, "Corva::GameReporting::TembryCTF_GSA_NonDerived::PlayerReport",
                     CORVA_TEMBRY_CTF_PLAYERREPORT_P6)
    CORVA_TDF_REGISTERED(PlayerReport, 0xDB049F80u)
};
class GameAttributes : public Tdf {
    CORVA_TDF_RECORD(GameAttributes, "Corva::GameReporting::TembryCTF_GSA_NonDerived::GameAttributes",
                     CORVA_TEMBRY_CTF_GAMEATTRIBUTES_G2)
    CORVA_TDF_REGISTERED(GameAttributes, 0xF3896434u)
};
using PlayerReportMap = TdfStructMap<int64_t, PlayerReport>;
class Report : public Tdf {
    CORVA_TDF_RECORD(Report, "Corva::GameReporting::TembryCTF_GSA_NonDerived::Report",
                     CORVA_TEMBRY_CTF_REPORT)
    CORVA_TDF_REGISTERED(Report, 0x2D1E297Fu)
};
} // namespace TembryCTF_GSA_NonDerived

namespace TembryCTF_GSA_Common {
class PlayerReport : public Tdf {
    CORVA_TDF_RECORD(PlayerReport, "Corva::GameReporting::TembryCTF_GSA_Common::PlayerReport",
                     CORVA_TEMBRY_CTF_PLAYERREPORT_P7)
    CORVA_TDF_REGISTERED(PlayerReport, 0x8602611Bu)
};
class GameAttributes : public Tdf {
    CORVA_TDF_RECORD(GameAttributes, "Corva::GameReporting::TembryCTF_GSA_Common::GameAttributes",
                     CORVA_TEMBRY_CTF_GAMEATTRIBUTES_G2)
    CORVA_TDF_REGISTERED(GameAttributes, 0xD61D2B0Fu)
};
using PlayerReportMap = TdfStructMap<int64_t, PlayerReport>;
class Report : public Tdf {
    CORVA_TDF_RECORD(Report, "Corva::GameReporting::TembryCTF_GSA_Common::Report", CORVA_TEMBRY_CTF_REPORT)
    CORVA_TDF_REGISTERED(Report, 0xD387FB5Au)
};
} // namespace TembryCTF_GSA_Common

namespace TembryCTF_GSA_Derived {
class PlayerReport : public Tdf {
    CORVA_TDF_RECORD(PlayerReport, "Corva::GameReporting::TembryCTF_GSA_Derived::PlayerReport",
                     CORVA_TEMBRY_CTF_PLAYERREPORT_P3)
    CORVA_TDF_REGISTERED(PlayerReport, 0x240AF9F7u)
};
} // namespace TembryCTF_GSA_Derived

namespace TembryCTF_KS_NonDerived {
class PlayerReport : public Tdf {
    CORVA_TDF_RECORD(PlayerReport, "Corva::GameReporting::TembryCTF_KS_NonDerived::PlayerReport",
                     CORVA_TEMBRY_CTF_PLAYERREPORT_P8)
    CORVA_TDF_REGISTERED(PlayerReport, 0xC96D048Bu)
};
class GameAttributes : public Tdf {
    CORVA_TDF_RECORD(GameAttributes, "Corva::GameReporting::TembryCTF_KS_NonDerived::GameAttributes",
                     CORVA_TEMBRY_CTF_GAMEATTRIBUTES_G3)
    CORVA_TDF_REGISTERED(GameAttributes, 0xE96CB27Fu)
};
using PlayerReportMap = TdfStructMap<int64_t, PlayerReport>;
class Report : public Tdf {
    CORVA_TDF_RECORD(Report, "Corva::GameReporting::TembryCTF_KS_NonDerived::Report", CORVA_TEMBRY_CTF_REPORT)
    CORVA_TDF_REGISTERED(Report, 0x16CDF2CAu)
};
} // namespace TembryCTF_KS_NonDerived

namespace TembryCTF_KS_Common {
class PlayerReport : public Tdf {
    CORVA_TDF_RECORD(PlayerReport, "Corva::GameReporting::TembryCTF_KS_Common::PlayerReport",
                     CORVA_TEMBRY_CTF_PLAYERREPORT_P9)
    CORVA_TDF_REGISTERED(PlayerReport, 0xC2E503A6u)
};
class GameAttributes : public Tdf {
    CORVA_TDF_RECORD(GameAttributes, "Corva::GameReporting::TembryCTF_KS_Common::GameAttributes",
                     CORVA_TEMBRY_CTF_GAMEATTRIBUTES_G3)
    CORVA_TDF_REGISTERED(GameAttributes, 0x64E156DAu)
};
using PlayerReportMap = TdfStructMap<int64_t, PlayerReport>;
class Report : public Tdf {
    CORVA_TDF_RECORD(Report, "Corva::GameReporting::TembryCTF_KS_Common::Report", CORVA_TEMBRY_CTF_REPORT)
    CORVA_TDF_REGISTERED(Report, 0x0D8E2225u)
};
} // namespace TembryCTF_KS_Common

namespace TembryCTF_KS_Derived {
class PlayerReport : public Tdf {
    CORVA_TDF_RECORD(PlayerReport, "Corva::GameReporting::TembryCTF_KS_Derived::PlayerReport",
                     CORVA_TEMBRY_CTF_PLAYERREPORT_P3)
    CORVA_TDF_REGISTERED(PlayerReport, 0x837CA8CCu)
};
} // namespace TembryCTF_KS_Derived

namespace TembryCTF_MidGame {
class PlayerReport : public Tdf {
    CORVA_TDF_RECORD(PlayerReport, "Corva::GameReporting::TembryCTF_MidGame::PlayerReport",
                     CORVA_TEMBRY_CTF_PLAYERREPORT_P10)
    CORVA_TDF_REGISTERED(PlayerReport, 0xB6201EDEu)
};
class GameAttributes : public Tdf {
    CORVA_TDF_RECORD(GameAttributes, "Corva::GameReporting::TembryCTF_MidGame::GameAttributes",
                     CORVA_TEMBRY_CTF_GAMEATTRIBUTES_G5)
    CORVA_TDF_REGISTERED(GameAttributes, 0x75C28412u)
};
using PlayerReportMap = TdfStructMap<int64_t, PlayerReport>;
class Report : public Tdf {
    CORVA_TDF_RECORD(Report, "Corva::GameReporting::TembryCTF_MidGame::Report", CORVA_TEMBRY_CTF_REPORT)
    CORVA_TDF_REGISTERED(Report, 0x652C075Du)
};
} // namespace TembryCTF_MidGame

} // namespace GameReporting
} // namespace Corva
