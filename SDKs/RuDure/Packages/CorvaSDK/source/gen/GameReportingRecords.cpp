#include "CorvaSDK/gen/GameReportingRecords.h"

#include "CorvaSDK/gen/GameReportRegistrations.h"

namespace Corva {
namespace GameReporting {

CORVA_TDF_MEMBER_TABLE(GameReport, GAMEREPORT_TDF_MEMBER_INFO, CORVA_GAMEREPORTING_GAMEREPORT)
CORVA_TDF_MEMBER_TABLE(SubmitGameReportRequest, SUBMITGAMEREPORTREQUEST_TDF_MEMBER_INFO,
                       CORVA_GAMEREPORTING_SUBMITGAMEREPORTREQUEST)
CORVA_TDF_MEMBER_TABLE(ResultNotification, RESULTNOTIFICATION_TDF_MEMBER_INFO,
                       CORVA_GAMEREPORTING_RESULTNOTIFICATION)

void fillSubmission(SubmitGameReportRequest& request, Tdf& report, const char* gameTypeName)
{
    request.mGameReport.mReport.set(&report, false, MEM_GROUP_DEFAULT);
    request.mGameReport.mGameTypeName.set(gameTypeName ? gameTypeName : "");
}

// The report families' registrations, made at start-up in the order of the list; they live in
// this file so that every program sending reports can also build any of them from its id.
#define CORVA_GAMEREPORTING_REGISTER(Family, Class)                                                          \
    CORVA_TDF_REGISTRATION(Family::Class, "Corva::GameReporting::" #Family "::" #Class)
CORVA_GAMEREPORTING_REGISTERED_CLASSES(CORVA_GAMEREPORTING_REGISTER)
#undef CORVA_GAMEREPORTING_REGISTER

} // namespace GameReporting
} // namespace Corva
