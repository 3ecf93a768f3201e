#pragma once
// The game-reporting component's envelope: a submission holds one game report, which names its
// game type and carries the game's report record as a variable member; the server answers with
// a result notification. None of the three is registered with the record factory. Also the
// primitive collections the report families share.

#include "CorvaSDK/TdfPrimitiveMap.h"
#include "CorvaSDK/TdfPrimitiveVector.h"
#include "CorvaSDK/TdfRecordDefinition.h"

namespace Corva {
namespace GameReporting {

enum GameReportPlayerFinishedStatus : int32_t {
    GAMEREPORT_FINISHED_STATUS_DEFAULT = 0,
    GAMEREPORT_FINISHED_STATUS_FINISHED = 1,
    GAMEREPORT_FINISHED_STATUS_DNF = 2,
};
inline constexpr TdfEnumInfo GAME_REPORT_PLAYER_FINISHED_STATUS_NAMES[] = {
    {"GAMEREPORT_FINISHED_STATUS_DEFAULT", GAMEREPORT_FINISHED_STATUS_DEFAULT},
    {"GAMEREPORT_FINISHED_STATUS_FINISHED", GAMEREPORT_FINISHED_STATUS_FINISHED},
    {"GAMEREPORT_FINISHED_STATUS_DNF", GAMEREPORT_FINISHED_STATUS_DNF},
};
inline constexpr TdfEnumMap
    GAME_REPORT_PLAYER_FINISHED_STATUS_ENUM_MAP(GAME_REPORT_PLAYER_FINISHED_STATUS_NAMES, 3);
constexpr const TdfEnumMap* GetGameReportPlayerFinishedStatusEnumMap()
{
    return &GAME_REPORT_PLAYER_FINISHED_STATUS_ENUM_MAP;
}

// Collections the report families share; string keys match whatever their letter case.
using StringToFloatMap =
    TdfPrimitiveMap<TdfString, float, BASE_STRING, BASE_FLOAT, false, false, TdfStringIgnoreCaseLess>;
using StringToUInt16Map =
    TdfPrimitiveMap<TdfString, uint16_t, BASE_STRING, BASE_INTEGER, false, false, TdfStringIgnoreCaseLess>;
using StringToStringMap =
    TdfPrimitiveMap<TdfString, TdfString, BASE_STRING, BASE_STRING, false, false, TdfStringIgnoreCaseLess>;
using Int64ToInt32Map = TdfPrimitiveMap<int64_t, int32_t, BASE_INTEGER, BASE_INTEGER>;
using Int64Vector = TdfPrimitiveVector<int64_t, BASE_INTEGER>;

// One report: the game's report record ("GAME", a record of the class the game type names, sent
// with its record id) and the game-type name. The game leaves the report id 0.
#define CORVA_GAMEREPORTING_GAMEREPORT(X, C)                                                                 \
    X(C, VARIABLE, VariableTdfBase, mReport, "GAME", 0, 0, nullptr)                                          \
    X(C, UINT64, uint64_t, mGameReportingId, "GRID", 0u, 0, nullptr)                                         \
    X(C, STRING, TdfString, mGameTypeName, "GTYP", 0, 33, nullptr)
class GameReport : public Tdf {
    CORVA_TDF_RECORD(GameReport, "Corva::GameReporting::GameReport", CORVA_GAMEREPORTING_GAMEREPORT)
};

// What the client sends: the finished status and the private report stay at their defaults.
#define CORVA_GAMEREPORTING_SUBMITGAMEREPORTREQUEST(X, C)                                                    \
    X(C, ENUM, int32_t, mFinishedStatus, "FNSH", GAMEREPORT_FINISHED_STATUS_DEFAULT, 0,                      \
      ::Corva::GameReporting::GetGameReportPlayerFinishedStatusEnumMap())                                    \
    X(C, VARIABLE, VariableTdfBase, mPrivateReport, "PRVT", 0, 0, nullptr)                                   \
    X(C, RECORD_AT, GameReport, mGameReport, "RPRT", 0, 0, nullptr)
class SubmitGameReportRequest : public Tdf {
    CORVA_TDF_RECORD(SubmitGameReportRequest, "Corva::GameReporting::SubmitGameReportRequest",
                     CORVA_GAMEREPORTING_SUBMITGAMEREPORTREQUEST)
};

// What the server sends back: a result record of some registered class, the processing's error,
// the final flag and the history and report ids. The client reads none of it.
#define CORVA_GAMEREPORTING_RESULTNOTIFICATION(X, C)                                                         \
    X(C, VARIABLE, VariableTdfBase, mResult, "DATA", 0, 0, nullptr)                                          \
    X(C, INT32, int32_t, mError, "EROR", 0, 0, nullptr)                                                      \
    X(C, CHAR, char, mFinal, "FNL", 0, 0, nullptr)                                                           \
    X(C, UINT64, uint64_t, mGameHistoryId, "GHID", 0u, 0, nullptr)                                           \
    X(C, UINT64, uint64_t, mGameReportingId, "GRID", 0u, 0, nullptr)
class ResultNotification : public Tdf {
    CORVA_TDF_RECORD(ResultNotification, "Corva::GameReporting::ResultNotification",
                     CORVA_GAMEREPORTING_RESULTNOTIFICATION)
};

// Points the request at the game's report record (not owned: the caller keeps it alive until
// the request has been encoded) under its game-type name.
void fillSubmission(SubmitGameReportRequest& request, Tdf& report, const char* gameTypeName);

} // namespace GameReporting
} // namespace Corva
