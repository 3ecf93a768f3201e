/*
 * Takes requests to upload offline game reports, builds a Corva level report from each and submits
 * it through the game reporting component. Control runs from ProcessServerServiceRequest through
 * Upload to UploadOfflineGameReport, and the server's answer comes back in OnSubmit, which finds
 * the waiting request by its job id. The list of submitted jobs joins the two halves: an entry is
 * added once a valid job exists and dropped when that job answers. Failures met before that point
 * are answered on the spot, with the operation freed straight after its result is posted.
 */
#include "CSNetwork/CorvaStatsService.h"

#include "CorvaSDK/ComponentManager.h"
#include "CorvaSDK/CorvaHub.h"
#include "CorvaSDK/JobScheduler.h"
#include "CorvaSDK/UserManager.h"
#include "CorvaSDK/gen/GameReportingComponent.h"
#include "CorvaSDK/gen/LevelReportRecords.h"
#include "HgxNetwork/NetworkServiceCollection.h"

namespace CSNetwork {

namespace {

using Corva::CorvaStateProvider;

// The game-mode type each report mode stands for (0 Vova Ra, 1 Zeru Rezi, 2 Zidi Zudi).
constexpr int32_t KA_MODE_TYPES[] = {100, 300, 200};

// Gives the component of user 0, or null when the hub, its manager or the component is absent, so
// callers have one pointer to test.
Corva::GameReporting::GameReportingComponent* Reporting(Corva::CorvaHub* hub)
{
    Corva::ComponentManager* manager = hub != nullptr ? hub->getComponentManager(0) : nullptr;
    return manager != nullptr
               ? static_cast<Corva::GameReporting::GameReportingComponent*>(
                     manager->getComponentById(Corva::GameReporting::GameReportingComponent::COMPONENT_ID))
               : nullptr;
}

// The user count is tested before user 0 is asked for. The last test relies on the order of the
// state values: STATE_AUTHENTICATED and anything above it pass.
bool IsAuthenticated(const Corva::CorvaHub* hub)
{
    return hub != nullptr && hub->getUserCount() > 0 && hub->getUserStateProvider(0) != nullptr &&
           hub->getUserStateProvider(0)->getState() >= CorvaStateProvider::STATE_AUTHENTICATED;
}

} // namespace

// Returns 0 when there is no hub, user manager, local user or user record, so 0 has to be read as
// "no id".
int64_t GetLocalCorvaId(const Corva::CorvaHub* hub)
{
    const Corva::UserManager::UserManager* users = hub != nullptr ? hub->getUserManager() : nullptr;
    const Corva::UserManager::LocalUser* local = users != nullptr ? users->getLocalUser(0) : nullptr;
    return local != nullptr && local->mpUser != nullptr ? local->mpUser->getId() : 0;
}

void CorvaStatsService::Construct()
{
    CorvaServiceBase::Construct(nullptr, 0);
    miSubmittedCount = 0;
}

bool CorvaStatsService::Release()
{
    // The jobs hold callbacks bound to this object, so they are taken out of the scheduler while
    // the list still names them. Clearing the count first would leave the loop nothing to remove.
    if (Corva::CorvaHub* hub = GetHub()) {
        for (int32_t i = 0; i < miSubmittedCount; ++i)
            hub->getScheduler().removeJob(maSubmitted[i].mJob);
    }
    miSubmittedCount = 0;
    return CorvaServiceBase::Release();
}

void CorvaStatsService::Destruct()
{
    // Only the list is forgotten here; taking the jobs out of the scheduler is the work of Release
    // and Shutdown.
    miSubmittedCount = 0;
    CorvaServiceBase::Destruct();
}

void CorvaStatsService::RegisterServices(HgxNetwork::NetworkServiceCollection* collection)
{
    collection->RegisterServiceProvider(HgxNetwork::E_REQUEST_UPLOAD_OFFLINE_GAME_REPORT, this);
    collection->RegisterServiceProvider(HgxNetwork::E_REQUEST_STATS_KEPT_PENDING, this);
    collection->RegisterServiceProvider(HgxNetwork::E_REQUEST_STATS_IGNORED, this);
}

void CorvaStatsService::Initialise(Corva::CorvaHub* hub, HgxMemory::HeapMallocRefCoreAllocator* allocator,
                                   Corva::CorvaNetworkAdapter::ConnApiAdapter* adapter)
{
    CorvaServiceBase::Initialise(hub, allocator, adapter);
    // Created before the loop, which looks the component up by its id for each user.
    Corva::GameReporting::GameReportingComponent::createComponent(hub);
    using Handler = Corva::GameReporting::GameReportingComponent::ResultNotificationHandler;
    for (uint32_t user = 0; hub != nullptr && user < hub->getUserCount(); ++user) {
        Corva::ComponentManager* manager = hub->getComponentManager(user);
        auto* reporting =
            manager != nullptr
                ? static_cast<Corva::GameReporting::GameReportingComponent*>(
                      manager->getComponentById(Corva::GameReporting::GameReportingComponent::COMPONENT_ID))
                : nullptr;
        if (reporting != nullptr)
            reporting->setResultNotificationHandler(
                Handler::bind<CorvaStatsService, &CorvaStatsService::OnResultNotification>(this));
    }
}

void CorvaStatsService::Shutdown(Corva::CorvaHub* hub, HgxMemory::HeapMallocRefCoreAllocator* allocator)
{
    // The handler and the jobs are removed before the base shuts down, because both steps reach
    // the SDK through GetHub().
    if (Corva::GameReporting::GameReportingComponent* reporting = Reporting(GetHub()))
        reporting->setResultNotificationHandler({});
    // Reports still waiting must not answer a service without a hub; their requests stay
    // unanswered as at a release.
    if (GetHub() != nullptr)
        GetHub()->getScheduler().removeByAssociatedObject(this);
    miSubmittedCount = 0;
    CorvaServiceBase::Shutdown(hub, allocator);
}

void CorvaStatsService::ProcessServerServiceRequest(const HgxNetwork::ServerServiceRequest* request)
{
    // Leaves before TakeEntry, so an ignored request neither holds an entry nor gets a result from
    // here.
    if (request->miType == HgxNetwork::E_REQUEST_STATS_IGNORED)
        return;
    const int32_t operation = request->miOperationId;
    // A request refused for want of an entry (answered 7) goes no further: sent all the same, it
    // would be answered a second time, by a result nothing waits for.
    if (!TakeEntry(request->miType, operation) ||
        request->miType != HgxNetwork::E_REQUEST_UPLOAD_OFFLINE_GAME_REPORT)
        return;
    // Checked before any report is built. KI_NO_CORVA_ERROR goes with the result because the
    // refusal is made here and no SDK call has failed.
    if (!IsAuthenticated(GetHub())) {
        PostResult(operation, HgxNetwork::E_SERVER_ERROR_FAILED, KI_NO_CORVA_ERROR);
        FreeOperation(operation);
        return;
    }
    // The type test above is what permits this cast; it also relies on the header standing at the
    // start of the upload request.
    Upload(*reinterpret_cast<const ServerServiceRequestUploadOfflineGameReport*>(request));
}

void CorvaStatsService::Upload(const ServerServiceRequestUploadOfflineGameReport& request)
{
    const int32_t mode = request.miModeCode;
    // Keeps the index into KA_MODE_TYPES within its three entries.
    if (mode < 0 || mode > 2)
        return; // no report kind for it: the request stays waiting
    const int32_t operation = request.mHeader.miOperationId;
    // Tested before the report is made, so a refusal has nothing to destroy. It also guards the
    // append at the end of UploadOfflineGameReport, which does no check of its own.
    if (miSubmittedCount >= KI_SUBMITTED_REPORTS) {
        // Every slot waits for the server: refused rather than overflowing the list.
        PostResult(operation, HgxNetwork::E_SERVER_ERROR_NO_ROOM, KI_NO_CORVA_ERROR);
        FreeOperation(operation);
        return;
    }
    Corva::GameReporting::Zarvo::LevelResult result;
    // Mode 1 gives type 300, so a level key of 312 becomes level 12 in the subtraction below.
    result.miModeType = KA_MODE_TYPES[mode];
    // The record's mode value is the request's level key.
    result.miLevel = request.miLevelKey - result.miModeType;
    result.miScore = request.miScore;
    result.miVehicle = static_cast<uint32_t>(request.miVehicle);
    result.miAttempts = static_cast<uint16_t>(request.miPending);
    result.mbPersonalBest = request.mbImproved != 0;
    const char* name = nullptr;
    Corva::Tdf* report =
        Corva::GameReporting::Zarvo::makeLevelReport(result, GetLocalCorvaId(GetHub()), name);
    if (report == nullptr) {
        PostResult(operation, HgxNetwork::E_SERVER_ERROR_FAILED, KI_NO_CORVA_ERROR);
        FreeOperation(operation);
        return;
    }
    UploadOfflineGameReport(operation, name, *report);
    // The report is owned here and destroyed whether or not it was sent: UploadOfflineGameReport
    // answers its own failures and returns nothing to test.
    Corva::destroyTdf(report);
}

void CorvaStatsService::UploadOfflineGameReport(int32_t operation, const char* gameTypeName,
                                                Corva::Tdf& report)
{
    Corva::GameReporting::GameReportingComponent* reporting = Reporting(GetHub());
    // Stays invalid when there is no component, so that case and a submission that yields no job
    // share the failure path below.
    Corva::JobId job;
    if (reporting != nullptr) {
        Corva::GameReporting::SubmitGameReportRequest request(Corva::MEM_GROUP_FRAMEWORK_TEMP);
        Corva::GameReporting::fillSubmission(request, report, gameTypeName);
        using Callback = Corva::GameReporting::GameReportingComponent::SubmitOfflineGameReportCb;
        job = reporting->submitOfflineGameReport(
            request, Callback::bind<CorvaStatsService, &CorvaStatsService::OnSubmit>(this),
            KU_SUBMIT_TIMEOUT_MS);
    }
    if (!job.isValid()) {
        // Nothing was sent and nothing will answer.
        PostResult(operation, HgxNetwork::E_SERVER_ERROR_FAILED, KI_NO_CORVA_ERROR);
        FreeOperation(operation);
        return;
    }
    // The operation is kept beside its job because OnSubmit is given only the job, while the
    // result must name the operation.
    maSubmitted[miSubmittedCount++] = {operation, job};
}

void CorvaStatsService::OnSubmit(int32_t error, Corva::JobId job)
{
    // A job that is not in the list, such as one forgotten at a release, falls through the loop
    // and posts nothing.
    for (int32_t i = 0; i < miSubmittedCount; ++i) {
        if (!maSubmitted[i].mJob.sameAs(job))
            continue;
        const int32_t operation = maSubmitted[i].miOperationId;
        // The last entry fills the gap, so order is not kept: with jobs A, B and C, an answer to A
        // leaves C, B. The operation is copied out first because this line overwrites it.
        maSubmitted[i] = maSubmitted[--miSubmittedCount];
        // A negative id means no request waits for the answer; the slot is freed all the same.
        if (operation < 0)
            return;
        // The result says only failed or not, and the SDK's own error travels beside it for
        // detail.
        PostResult(operation,
                   error != 0 ? HgxNetwork::E_SERVER_ERROR_FAILED : HgxNetwork::E_SERVER_ERROR_NONE, error);
        FreeOperation(operation);
        return;
    }
}

} // namespace CSNetwork
