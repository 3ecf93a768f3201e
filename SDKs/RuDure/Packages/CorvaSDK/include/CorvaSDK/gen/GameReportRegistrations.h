#pragma once
// Every report class registered with the record factory, as (family, class) under
// Corva::GameReporting, in the order the registrations are made at start-up. The game's own level
// reports are not among them: the client only sends those.

#include "CorvaSDK/gen/GameHistoryReportRecords.h"
#include "CorvaSDK/gen/SampleReportRecords.h"
#include "CorvaSDK/gen/TembryClubReportRecords.h"
#include "CorvaSDK/gen/TembryCtfReportRecords.h"
#include "CorvaSDK/gen/TembryLeagueReportRecords.h"
#include "CorvaSDK/gen/TembryMultiReportRecords.h"

#define CORVA_GAMEREPORTING_REGISTERED_CLASSES(X)                                                            \
    CORVA_TEMBRY_CLUB_REPORT_CLASSES(X)                                                                      \
    CORVA_TEMBRY_CTF_REPORT_CLASSES(X)                                                                       \
    CORVA_GAMEHISTORY_REPORT_CLASSES(X)                                                                      \
    CORVA_TEMBRY_LEAGUE_REPORT_CLASSES(X)                                                                    \
    CORVA_TEMBRY_MULTI_REPORT_CLASSES(X)                                                                     \
    CORVA_SAMPLE_REPORT_CLASSES(X)
