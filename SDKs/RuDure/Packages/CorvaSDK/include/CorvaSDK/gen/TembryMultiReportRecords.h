#pragma once
// Three sample families of multiplayer reports: game attributes, player records (one family's
// with a map of weapon records) and athlete records. The game never fills them; they are
// registered so that any of them can arrive in a variable member.

#include "CorvaSDK/TdfRecordDefinition.h"
#include "CorvaSDK/TdfStructMap.h"

// The families' classes in registration order.
#define CORVA_TEMBRY_MULTI_REPORT_CLASSES(X)                                                                 \
    X(TembryMultiKeyscopes, Weapon)                                                                          \
    X(TembryMultiKeyscopes, PlayerReport)                                                                    \
    X(TembryMultiKeyscopes, GameAttributes)                                                                  \
    X(TembryMultiKeyscopes, Report)                                                                          \
    X(TembryMultiStatUpdates, GameAttributes)                                                                \
    X(TembryMultiStatUpdates, PlayerReport)                                                                  \
    X(TembryMultiStatUpdates, OffensiveAthlete)                                                              \
    X(TembryMultiStatUpdates, Report)                                                                        \
    X(TembryMultiStatUpdatesKeyscopes, GameAttributes)                                                       \
    X(TembryMultiStatUpdatesKeyscopes, PlayerReport)                                                         \
    X(TembryMultiStatUpdatesKeyscopes, OffensiveAthlete)                                                     \
    X(TembryMultiStatUpdatesKeyscopes, Report)

namespace Corva {
namespace GameReporting {

namespace TembryMultiKeyscopes {

#define CORVA_TEMBRYMULTIKEYSCOPES_WEAPON(X, C)                                                              \
    X(C, UINT16, uint16_t, mHits, "HITS", 0, 0, nullptr)                                                     \
    X(C, UINT16, uint16_t, mShots, "SHOT", 0, 0, nullptr)
class Weapon : public Tdf {
    CORVA_TDF_RECORD(Weapon, "Corva::GameReporting::TembryMultiKeyscopes::Weapon",
                     CORVA_TEMBRYMULTIKEYSCOPES_WEAPON)
    CORVA_TDF_REGISTERED(Weapon, 0xC0D1E7A8u)
};

using WeaponMap = TdfStructMap<uint32_t, Weapon>;
#define CORVA_TEMBRYMULTIKEYSCOPES_PLAYERREPORT(X, C) X(C, MAP, WeaponMap, mWeapons, "WEAP", 0, 0, nullptr)
class PlayerReport : public Tdf {
    CORVA_TDF_RECORD(PlayerReport, "Corva::GameReporting::TembryMultiKeyscopes::PlayerReport",
                     CORVA_TEMBRYMULTIKEYSCOPES_PLAYERREPORT)
    CORVA_TDF_REGISTERED(PlayerReport, 0xFFEB3C01u)
};

#define CORVA_TEMBRYMULTIKEYSCOPES_GAMEATTRIBUTES(X, C) X(C, UINT16, uint16_t, mLevel, "LVL", 0, 0, nullptr)
class GameAttributes : public Tdf {
    CORVA_TDF_RECORD(GameAttributes, "Corva::GameReporting::TembryMultiKeyscopes::GameAttributes",
                     CORVA_TEMBRYMULTIKEYSCOPES_GAMEATTRIBUTES)
    CORVA_TDF_REGISTERED(GameAttributes, 0x793AE475u)
};

using PlayerReportMap = TdfStructMap<int64_t, PlayerReport>;
#define CORVA_TEMBRYMULTIKEYSCOPES_REPORT(X, C)                                                              \
    X(C, RECORD_AT, GameAttributes, mGameAttributes, "GAME", 0, 0, nullptr)                                  \
    X(C, MAP, PlayerReportMap, mPlayerReports, "PLYR", 0, 0, nullptr)
class Report : public Tdf {
    CORVA_TDF_RECORD(Report, "Corva::GameReporting::TembryMultiKeyscopes::Report",
                     CORVA_TEMBRYMULTIKEYSCOPES_REPORT)
    CORVA_TDF_REGISTERED(Report, 0xB8507AC0u)
};

} // namespace TembryMultiKeyscopes

namespace TembryMultiStatUpdates {

#define CORVA_TEMBRYMULTISTATUPDATES_GAMEATTRIBUTES(X, C)                                                    \
    X(C, UINT32, uint32_t, mLeague, "LEAG", 0u, 0, nullptr)
class GameAttributes : public Tdf {
    CORVA_TDF_RECORD(GameAttributes, "Corva::GameReporting::TembryMultiStatUpdates::GameAttributes",
                     CORVA_TEMBRYMULTISTATUPDATES_GAMEATTRIBUTES)
    CORVA_TDF_REGISTERED(GameAttributes, 0xFEC8950Du)
};

#define CORVA_TEMBRYMULTISTATUPDATES_PLAYERREPORT(X, C)                                                      \
    X(C, UINT32, uint32_t, mClubId, "CID", 0u, 0, nullptr)                                                   \
    X(C, UINT16, uint16_t, mLosses, "LOSS", 0, 0, nullptr)                                                   \
    X(C, UINT16, uint16_t, mPoints, "PNTS", 0, 0, nullptr)                                                   \
    X(C, UINT16, uint16_t, mWins, "WINS", 0, 0, nullptr)
class PlayerReport : public Tdf {
    CORVA_TDF_RECORD(PlayerReport, "Corva::GameReporting::TembryMultiStatUpdates::PlayerReport",
                     CORVA_TEMBRYMULTISTATUPDATES_PLAYERREPORT)
    CORVA_TDF_REGISTERED(PlayerReport, 0x3DDC3299u)
};

#define CORVA_TEMBRYMULTISTATUPDATES_OFFENSIVEATHLETE(X, C)                                                  \
    X(C, UINT16, uint16_t, mHits, "HITS", 0, 0, nullptr)                                                     \
    X(C, ID64, int64_t, mPlayerId, "PID", 0, 0, nullptr)                                                     \
    X(C, UINT16, uint16_t, mServes, "SERV", 0, 0, nullptr)
class OffensiveAthlete : public Tdf {
    CORVA_TDF_RECORD(OffensiveAthlete, "Corva::GameReporting::TembryMultiStatUpdates::OffensiveAthlete",
                     CORVA_TEMBRYMULTISTATUPDATES_OFFENSIVEATHLETE)
    CORVA_TDF_REGISTERED(OffensiveAthlete, 0x33710246u)
};

using OffensiveAthleteMap = TdfStructMap<uint32_t, OffensiveAthlete>;
using PlayerReportMap = TdfStructMap<int64_t, PlayerReport>;
#define CORVA_TEMBRYMULTISTATUPDATES_REPORT(X, C)                                                            \
    X(C, RECORD_AT, GameAttributes, mGameAttributes, "GAME", 0, 0, nullptr)                                  \
    X(C, MAP, OffensiveAthleteMap, mOffensiveAthleteReports, "OFFS", 0, 0, nullptr)                          \
    X(C, MAP, PlayerReportMap, mPlayerReports, "PLYR", 0, 0, nullptr)
class Report : public Tdf {
    CORVA_TDF_RECORD(Report, "Corva::GameReporting::TembryMultiStatUpdates::Report",
                     CORVA_TEMBRYMULTISTATUPDATES_REPORT)
    CORVA_TDF_REGISTERED(Report, 0xA1844358u)
};

} // namespace TembryMultiStatUpdates

namespace TembryMultiStatUpdatesKeyscopes {

#define CORVA_TEMBRYMULTISTATUPDATESKEYSCOPES_GAMEATTRIBUTES(X, C)                                           \
    X(C, UINT32, uint32_t, mLeague, "LEAG", 0u, 0, nullptr)                                                  \
    X(C, INT32, int32_t, mLevel, "LEVE", 0, 0, nullptr)
class GameAttributes : public Tdf {
    CORVA_TDF_RECORD(GameAttributes, "Corva::GameReporting::TembryMultiStatUpdatesKeyscopes::GameAttributes",
                     CORVA_TEMBRYMULTISTATUPDATESKEYSCOPES_GAMEATTRIBUTES)
    CORVA_TDF_REGISTERED(GameAttributes, 0x2317EFA3u)
};

#define CORVA_TEMBRYMULTISTATUPDATESKEYSCOPES_PLAYERREPORT(X, C)                                             \
    X(C, UINT32, uint32_t, mClubId, "CID", 0u, 0, nullptr)                                                   \
    X(C, UINT16, uint16_t, mLosses, "LOSS", 0, 0, nullptr)                                                   \
    X(C, UINT16, uint16_t, mPoints, "PNTS", 0, 0, nullptr)                                                   \
    X(C, INT32, int32_t, mWeapon, "WEPN", 0, 0, nullptr)                                                     \
    X(C, UINT16, uint16_t, mWins, "WINS", 0, 0, nullptr)
class PlayerReport : public Tdf {
    CORVA_TDF_RECORD(PlayerReport, "Corva::GameReporting::TembryMultiStatUpdatesKeyscopes::PlayerReport",
                     CORVA_TEMBRYMULTISTATUPDATESKEYSCOPES_PLAYERREPORT)
    CORVA_TDF_REGISTERED(PlayerReport, 0xBA4D3AAFu)
};

#define CORVA_TEMBRYMULTISTATUPDATESKEYSCOPES_OFFENSIVEATHLETE(X, C)                                         \
    X(C, UINT16, uint16_t, mHits, "HITS", 0, 0, nullptr)                                                     \
    X(C, ID64, int64_t, mPlayerId, "PID", 0, 0, nullptr)                                                     \
    X(C, UINT16, uint16_t, mServes, "SERV", 0, 0, nullptr)
class OffensiveAthlete : public Tdf {
    CORVA_TDF_RECORD(OffensiveAthlete,
                     "Corva::GameReporting::TembryMultiStatUpdatesKeyscopes::OffensiveAthlete",
                     CORVA_TEMBRYMULTISTATUPDATESKEYSCOPES_OFFENSIVEATHLETE)
    CORVA_TDF_REGISTERED(OffensiveAthlete, 0x81540F5Cu)
};

using OffensiveAthleteMap = TdfStructMap<uint32_t, OffensiveAthlete>;
using PlayerReportMap = TdfStructMap<int64_t, PlayerReport>;
#define CORVA_TEMBRYMULTISTATUPDATESKEYSCOPES_REPORT(X, C)                                                   \
    X(C, RECORD_AT, GameAttributes, mGameAttributes, "GAME", 0, 0, nullptr)                                  \
    X(C, MAP, OffensiveAthleteMap, mOffensiveAthleteReports, "OFFS", 0, 0, nullptr)                          \
    X(C, MAP, PlayerReportMap, mPlayerReports, "PLYR", 0, 0, nullptr)
class Report : public Tdf {
    CORVA_TDF_RECORD(Report, "Corva::GameReporting::TembryMultiStatUpdatesKeyscopes::Report",
                     CORVA_TEMBRYMULTISTATUPDATESKEYSCOPES_REPORT)
    CORVA_TDF_REGISTERED(Report, 0x690A93EEu)
};

} // namespace TembryMultiStatUpdatesKeyscopes

} // namespace GameReporting
} // namespace Corva
