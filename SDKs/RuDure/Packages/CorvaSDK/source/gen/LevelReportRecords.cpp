/*
 * Turns the outcome of a finished level into a report record ready for submission, together with
 * the game type name that belongs to it. makeLevelReport picks the report family from the mode,
 * and the makeReport template fills that family's result record and stores a clone of it under the
 * user id.
 */
#include "CorvaSDK/gen/LevelReportRecords.h"

namespace Corva {
namespace GameReporting {
namespace Zarvo {

namespace VovaRa {
// Each family has its own SinglePlayerReport type, so the table is repeated in every namespace
// although the member list is the same.
CORVA_TDF_MEMBER_TABLE(VovaRa, VOVARA_TDF_MEMBER_INFO, CORVA_ZARVO_VOVARA)
CORVA_TDF_MEMBER_TABLE(SinglePlayerReport, SINGLEPLAYERREPORT_TDF_MEMBER_INFO,
                       CORVA_ZARVO_SINGLE_PLAYER_REPORT)
} // namespace VovaRa

namespace ZeruRezi {
CORVA_TDF_MEMBER_TABLE(ZeruRezi, ZERUREZI_TDF_MEMBER_INFO, CORVA_ZARVO_ZERUREZI)
CORVA_TDF_MEMBER_TABLE(SinglePlayerReport, SINGLEPLAYERREPORT_TDF_MEMBER_INFO,
                       CORVA_ZARVO_SINGLE_PLAYER_REPORT)
} // namespace ZeruRezi

namespace ZidiZudi {
CORVA_TDF_MEMBER_TABLE(ZidiZudi, ZIDIZUDI_TDF_MEMBER_INFO, CORVA_ZARVO_ZIDIZUDI)
CORVA_TDF_MEMBER_TABLE(SinglePlayerReport, SINGLEPLAYERREPORT_TDF_MEMBER_INFO,
                       CORVA_ZARVO_SINGLE_PLAYER_REPORT)
} // namespace ZidiZudi

namespace {

// The family's outer report with a clone of the filled result record under the user id; the
// stack record is destroyed on return.
template <class Result, class Report>
Tdf* makeReport(const LevelResult& result, int64_t userId)
{
    Result record(MEM_GROUP_DEFAULT);
    // Mode and level share one number: mode 200 at level 7 gives event 207. Modes are 100 apart,
    // so events of different modes stay distinct while levels run from 0 to 99.
    record.mEvent = static_cast<uint32_t>(result.miModeType + result.miLevel);
    record.mScore = result.miScore;
    record.mVehicle = result.miVehicle;
    // The member keeps the low 16 bits of a larger count.
    record.mAttempts = static_cast<uint16_t>(result.miAttempts);
    record.mPersonalBest = result.mbPersonalBest;
    Report* report = detail::createInGroup<Report>(MEM_GROUP_DEFAULT);
    if (report == nullptr)
        return nullptr;
    Tdf* copy = record.clone(MEM_GROUP_DEFAULT);
    if (copy == nullptr) {
        // Nothing else holds the outer report yet, so it has to be destroyed here or it would
        // leak.
        destroyTdf(report);
        return nullptr;
    }
    report->mZarvoResults[userId] = copy;
    return report;
}

} // namespace

Tdf* makeLevelReport(const LevelResult& result, int64_t userId, const char*& gameTypeName)
{
    gameTypeName = nullptr;
    Tdf* report = nullptr;
    const char* name = nullptr;
    switch (result.miModeType) {
    case 100:
        report = makeReport<VovaRa::VovaRa, VovaRa::SinglePlayerReport>(result, userId);
        name = "vova_ra_single";
        break;
    case 200:
        report = makeReport<ZidiZudi::ZidiZudi, ZidiZudi::SinglePlayerReport>(result, userId);
        name = "zidi_zudi_single";
        break;
    case 300:
        report = makeReport<ZeruRezi::ZeruRezi, ZeruRezi::SinglePlayerReport>(result, userId);
        name = "zeru_rezi_single";
        break;
    default:
        break;
    }
    // The name is set only together with a report. An unknown mode and a failed allocation look
    // the same to the caller: null for both.
    if (report != nullptr)
        gameTypeName = name;
    return report;
}

} // namespace Zarvo
} // namespace GameReporting
} // namespace Corva
