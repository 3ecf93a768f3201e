#include "ZarvoLibNetwork/NetworkProfileSyncManager.h"

#include "ZarvoLibInterfaces/NetworkInputInterface.h"
#include "ZarvoLibInterfaces/NetworkManagerState.h"
#include "ZarvoLibNetwork/FerrobyQueries.h"
#include "ZarvoLibNetwork/IProfileSyncSource.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibNetwork/TelemetryEvent.h"

namespace ZarvoLib {
namespace Network {

NetworkProfileSyncManager::~NetworkProfileSyncManager()
{
    // Queries still queued when the game goes: the queue may still hold them, so they go back to it
    // (the network manager destroys the queue after this).
    for (std::unique_ptr<HTTPServerOperation>* operation :
         {&mpSendResultsOperation, &mpCompleteOperation, &mpAbortOperation, &mpCancelOperation}) {
        if (*operation != nullptr && !(*operation)->IsFinished())
            mpManager->GetNetworkHTTPRequestManager()->ReleaseOperation(operation->release());
    }
}

void NetworkProfileSyncManager::Start()
{
    // A sync already running sends what is pending: starting another would send it all again (a
    // sign-in's sync in the update in which the loaded profile's began, for example).
    if (!IsIdle())
        return;
    if (!NetworkStateQueries::IsConnectedToCorva() || !NetworkManagerState::IsLoggedInToCorva() ||
        !mpManager->IsLoggedInToFerroby() || spSource == nullptr)
        return;
    muSyncedProfile = spSource->GetLoadedProfile();
    StartNextLevelReport();

    NetworkHTTPRequestManager* queue = mpManager->GetNetworkHTTPRequestManager();
    IProfileSyncSource::SendResults results;
    if (spSource->GetSendResults(results)) {
        mpSendResultsOperation.reset(queue->DoLoginHTTPRequest(
            FerrobyQueries::SetResults(results.miRivalId, results.miEventId, results.mValues)));
        // Sent when the query is queued, whatever its outcome.
        TelemetryEvent event;
        event.Construct(TelemetryEvent::E_EVENT_CHALLENGE_SENT);
        event.AddIntParameter(u"evid", results.miEventId);
        event.AddUInt64Parameter(u"cvid", static_cast<std::uint64_t>(results.miRivalId));
        event.AddIntParameter(u"sctg", results.mValues.miScore);
        event.AddStringParameter(u"imme", u"false");
        event.Send();
        event.Destruct();
    }
    std::int64_t rival = 0;
    std::int32_t score = 0;
    if (spSource->GetComplete(rival, score))
        mpCompleteOperation.reset(queue->DoLoginHTTPRequest(FerrobyQueries::Complete(rival, score)));
    if (spSource->GetAbort(rival))
        mpAbortOperation.reset(queue->DoLoginHTTPRequest(FerrobyQueries::AbortChallenge(rival)));
    if (spSource->GetCancel(rival))
        mpCancelOperation.reset(queue->DoLoginHTTPRequest(FerrobyQueries::CancelChallengeAttempt(rival)));
}

void NetworkProfileSyncManager::StartNextLevelReport()
{
    IProfileSyncSource::LevelReport level;
    // Without the platform's upload the levels stay pending.
    if (spSource == nullptr || NetworkInputInterface::mUploadGameReportDelegate == nullptr ||
        !spSource->GetNextLevelRequiringSync(level)) {
        mpReportOperation.reset();
        return;
    }
    mLevelBeingSynced = level.mLevel;
    // The sync always reports the score as improved.
    mpReportOperation.reset(mpManager->GetNetworkInputInterface()->UploadGameReport(
        level.miModeTypeId, level.miModeLevelId, level.miScore, level.miVehicle, level.miAttemptsPending,
        true));
}

void NetworkProfileSyncManager::Update()
{
    if (mpReportOperation != nullptr) {
        mpReportOperation->Update();
        if (mpReportOperation->IsFinished()) {
            if (mpReportOperation->IsSuccessful() && spSource != nullptr) {
                spSource->SetPersonalBestUploaded(mLevelBeingSynced);
                StartNextLevelReport();
                // After the last level the profiles are saved once.
                if (mpReportOperation == nullptr)
                    spSource->SavePlayerProfiles();
            } else {
                // The failed level and those after it stay pending for the next sync.
                mpReportOperation.reset();
            }
        }
    }
    UpdateQuery(mpSendResultsOperation, &IProfileSyncSource::ClearSendResults);
    UpdateQuery(mpCompleteOperation, &IProfileSyncSource::ClearComplete);
    UpdateQuery(mpAbortOperation, &IProfileSyncSource::ClearAbort);
    UpdateQuery(mpCancelOperation, &IProfileSyncSource::ClearCancel);
    // A sign-in's sync that found no profile loaded, or found another one, does not count for the
    // profile loaded since: it is synced now (Start does nothing until the game is signed in).
    if (IsIdle() && spSource != nullptr) {
        const std::uint32_t loaded = spSource->GetLoadedProfile();
        if (loaded != 0 && loaded != muSyncedProfile)
            Start();
    }
}

void NetworkProfileSyncManager::UpdateQuery(std::unique_ptr<HTTPServerOperation>& operation,
                                            void (IProfileSyncSource::*clear)())
{
    if (operation == nullptr || !operation->IsFinished())
        return;
    if (operation->IsSuccessful() && spSource != nullptr)
        (spSource->*clear)();
    operation.reset();
}

bool NetworkProfileSyncManager::IsIdle() const
{
    return mpReportOperation == nullptr && mpSendResultsOperation == nullptr &&
           mpCompleteOperation == nullptr && mpAbortOperation == nullptr && mpCancelOperation == nullptr;
}

} // namespace Network
} // namespace ZarvoLib
