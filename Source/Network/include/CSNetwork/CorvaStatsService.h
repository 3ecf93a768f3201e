#pragma once
// The end of a single-player level as an offline game report of the online client's
// game-reporting component (request type 48). Sent only while user 0 is authenticated; the
// report names its kind by the request's mode (0 "vova_ra_single", 1 "zeru_rezi_single",
// 2 "zidi_zudi_single") and maps the local user's id to the level's result. The request is
// answered when the server took the report (0) or refused it or did not answer in time (1 with
// the client's error); not signed in, it is answered with 1 at once. A request of any other mode
// stays waiting, as does type 49; type 50 is ignored. At most 5 reports wait for the server at a
// time: a further one is answered with 7 at once.

#include <cstdint>

#include "CSNetwork/RequestMessages.h"
#include "CorvaSDK/Job.h"
#include "HgxNetwork/CorvaServiceBase.h"

namespace Corva {
class CorvaHub;
class Tdf;
namespace GameReporting {
class ResultNotification;
}
} // namespace Corva

namespace CSNetwork {

// The online id of the hub's first local user; 0 without a hub or a local user.
int64_t GetLocalCorvaId(const Corva::CorvaHub* hub);

class CorvaStatsService : public HgxNetwork::CorvaServiceBase {
public:
    static constexpr int32_t KI_SUBMITTED_REPORTS = 5;
    static constexpr uint32_t KU_SUBMIT_TIMEOUT_MS = 10000;
    static constexpr const char* KPC_VOVA_RA = "vova_ra_single";
    static constexpr const char* KPC_ZERU_REZI = "zeru_rezi_single";
    static constexpr const char* KPC_ZIDI_ZUDI = "zidi_zudi_single";

    void Construct();
    bool Prepare() { return CorvaServiceBase::Prepare(); }
    // Drops every report still waiting for the server, unanswered.
    bool Release();
    void Destruct();

    void RegisterServices(HgxNetwork::NetworkServiceCollection* collection) override;
    void ProcessServerServiceRequest(const HgxNetwork::ServerServiceRequest* request) override;
    void CancelServerOperation(int) override { }
    const char* GetDebugName() override { return "Stats Service"; }
    // Keeps the hub and makes its game-reporting component, whose result notifications are heard
    // and dropped.
    void Initialise(Corva::CorvaHub* hub, HgxMemory::HeapMallocRefCoreAllocator* allocator,
                    Corva::CorvaNetworkAdapter::ConnApiAdapter* adapter) override;
    void Shutdown(Corva::CorvaHub* hub, HgxMemory::HeapMallocRefCoreAllocator* allocator) override;

    void ProcessBeforeSimulation(HgxNetwork::ServerServiceUpdatesQueue* updates,
                                 HgxNetwork::ServerServiceResultsQueue* results)
    {
        MoveQueues(updates, results);
    }
    void ProcessAfterSimulation() { }

    void OnSubmit(int32_t error, Corva::JobId job);
    void OnResultNotification(const Corva::GameReporting::ResultNotification*) { }
    int32_t GetSubmittedCount() const { return miSubmittedCount; }

private:
    struct SubmittedReport {
        int32_t miOperationId;
        Corva::JobId mJob;
    };
    // Builds the mode's report for the local user and submits it.
    void Upload(const ServerServiceRequestUploadOfflineGameReport& request);
    void UploadOfflineGameReport(int32_t operation, const char* gameTypeName, Corva::Tdf& report);

    SubmittedReport maSubmitted[KI_SUBMITTED_REPORTS] = {};
    int32_t miSubmittedCount = 0;
};

} // namespace CSNetwork
