#pragma once
// Every report class registered with the record factory, as (family, class) under
// Corva::GameReporting, in the order the registrations are made at start-up. The game's own level
// reports are not among them: the client only sends those.

#include "CorvaSDK/gen/GameHistoryReportRecords.h"

#define CORVA_GAMEREPORTING_REGISTERED_CLASSES(X) CORVA_GAMEHISTORY_REPORT_CLASSES(X)
