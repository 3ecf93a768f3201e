// Feeds bytes to the record reader (RecordRoundTrip.h): the framework, association-list and
// user-session records, then the report envelope and every registered report, game-manager and
// playgroup class.
#include <array>
#include <cstddef>
#include <cstdint>

#include "CorvaSDK/gen/AssociationListsRecords.h"
#include "CorvaSDK/gen/FrameworkRecords.h"
#include "CorvaSDK/gen/GameManagerRecords.h"
#include "CorvaSDK/gen/GameReportRegistrations.h"
#include "CorvaSDK/gen/GameReportingRecords.h"
#include "CorvaSDK/gen/PlaygroupsRecords.h"
#include "CorvaSDK/gen/UserSessionRecords.h"
#include "FuzzTarget.h"
#include "RecordRoundTrip.h"

using FuzzSupport::MakeRecord;
using FuzzSupport::RecordMaker;

namespace {

using namespace Corva;

// The position in this list is the number an input selects by. An entry inserted or removed in the
// middle shifts all that follow, the report list included, so a saved input would then read its
// bytes as another record. Each entry is the address of a MakeRecord instance, so a class named
// here must be one that template accepts.
const RecordMaker kMakers[] = {
    &MakeRecord<Association::ListMemberId>,
    &MakeRecord<Association::ListMemberInfo>,
    &MakeRecord<Association::ListIdentification>,
    &MakeRecord<Association::ListInfo>,
    &MakeRecord<Association::ListMembers>,
    &MakeRecord<Association::Lists>,
    &MakeRecord<Association::GetListsRequest>,
    &MakeRecord<Association::UpdateListMembersRequest>,
    &MakeRecord<Association::UpdateListMembersResponse>,
    &MakeRecord<Association::ListMemberInfoUpdate>,
    &MakeRecord<Association::UpdateListWithMembersRequest>,
    &MakeRecord<IpAddress>,
    &MakeRecord<HostNameAddress>,
    &MakeRecord<IpPairAddress>,
    &MakeRecord<XboxClientAddress>,
    &MakeRecord<XboxServerAddress>,
    &MakeRecord<Util::NetworkQosData>,
    &MakeRecord<QosPingSiteInfo>,
    &MakeRecord<QosConfigInfo>,
    &MakeRecord<NetworkInfo>,
    &MakeRecord<ClientInfo>,
    &MakeRecord<UserIdentification>,
    &MakeRecord<UserSessionExtendedData>,
    &MakeRecord<UserData>,
    &MakeRecord<UserDataResponse>,
    &MakeRecord<LookupUsersRequest>,
    &MakeRecord<UserStatus>,
    &MakeRecord<UserSessionExtendedDataUpdate>,
    &MakeRecord<NotifyUserAdded>,
    &MakeRecord<NotifyUserRemoved>,
    &MakeRecord<UserSessionDisconnectReason>,
    &MakeRecord<UpdateHardwareFlagsRequest>,
    &MakeRecord<ResumeSessionRequest>,
    &MakeRecord<UserManagerCensusData>,
    &MakeRecord<ClientMetrics>,
};
// The report envelope, then every registered report, game-manager and playgroup class (the result
// notification's variable member reaches all of these by id too).
#define CORVA_FUZZ_REPORT_MAKER(Family, Class) &MakeRecord<GameReporting::Family::Class>,
// The comma belongs to the expansion, because the registered-class lists are pasted one after
// another with nothing between them; the last one leaves a trailing comma, which an initializer
// allows.
#define CORVA_FUZZ_MAKER(Family, Class) &MakeRecord<Family::Class>,
// This list grows by itself when a class is registered in one of the three families, which also
// moves the entries after it.
const RecordMaker kReportMakers[] = {&MakeRecord<GameReporting::ResultNotification>,
                                     &MakeRecord<GameReporting::SubmitGameReportRequest>,
                                     CORVA_GAMEREPORTING_REGISTERED_CLASSES(CORVA_FUZZ_REPORT_MAKER)
                                         CORVA_GAMEMANAGER_REGISTERED_CLASSES(CORVA_FUZZ_MAKER)
                                             CORVA_PLAYGROUPS_REGISTERED_CLASSES(CORVA_FUZZ_MAKER)};
#undef CORVA_FUZZ_MAKER
#undef CORVA_FUZZ_REPORT_MAKER

constexpr size_t K_FRAMEWORK_MAKER_COUNT = sizeof(kMakers) / sizeof(kMakers[0]);
constexpr size_t K_MAKER_COUNT = K_FRAMEWORK_MAKER_COUNT + sizeof(kReportMakers) / sizeof(kReportMakers[0]);
// Registering more classes can trip this at compile time, before any record falls out of the first
// byte's reach.
static_assert(K_MAKER_COUNT <= 128, "the first byte picks among at most 128 records");

// Both lists as one, in their order.
std::array<RecordMaker, K_MAKER_COUNT> allMakers()
{
    std::array<RecordMaker, K_MAKER_COUNT> all{};
    // The first list holds 35 makers, so index 34 gives ClientMetrics, index 35 gives
    // kReportMakers[0], the ResultNotification, and 36 the SubmitGameReportRequest. The
    // subtraction is reached only once i is at least the first list's count, so it can't wrap.
    for (size_t i = 0; i < K_MAKER_COUNT; ++i)
        all[i] = i < K_FRAMEWORK_MAKER_COUNT ? kMakers[i] : kReportMakers[i - K_FRAMEWORK_MAKER_COUNT];
    return all;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Built on the first input and kept for the process, so later inputs don't pay for the copy.
    static const std::array<RecordMaker, K_MAKER_COUNT> makers = allMakers();
    // The size goes on unchecked, so an empty input reaches RecordRoundTrip too.
    return FuzzSupport::RecordRoundTrip(data, size, makers.data(), makers.size());
}
