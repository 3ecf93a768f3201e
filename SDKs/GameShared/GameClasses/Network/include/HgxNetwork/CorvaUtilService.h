#pragma once
// The online client's text filter for the game (request type 47): the game hands over a text and
// a buffer and gets the filtered text back in that buffer (cut to the buffer's capacity and
// terminated when it ends inside it). One filter runs at a time: another request meanwhile is
// answered with 8 at once and leaves the running one alone. Failures give 3 for a time-out, 2 for
// a lost connection and 1 otherwise; the client's error is never passed on.

#include <cstdint>

#include "CorvaSDK/Job.h"
#include "CorvaSDK/StateProvider.h"
#include "CorvaSDK/gen/UtilRecords.h"
#include "HgxNetwork/CorvaRequestMessages.h"
#include "HgxNetwork/CorvaServiceBase.h"

namespace HgxNetwork {

class CorvaUtilService : public CorvaServiceBase, public Corva::CorvaStateEventHandler {
public:
    void Construct();
    bool Prepare() { return CorvaServiceBase::Prepare(); }
    bool Release() { return CorvaServiceBase::Release(); }

    void RegisterServices(NetworkServiceCollection* collection) override;
    void ProcessServerServiceRequest(const ServerServiceRequest* request) override;
    void CancelServerOperation(int) override { }
    const char* GetDebugName() override { return "Util Service"; }
    // Keeps the hub and makes its text-filter API; Shutdown switches that API off.
    void Initialise(Corva::CorvaHub* hub, HgxMemory::HeapMallocRefCoreAllocator* allocator,
                    Corva::CorvaNetworkAdapter::ConnApiAdapter* adapter) override;
    void Shutdown(Corva::CorvaHub* hub, HgxMemory::HeapMallocRefCoreAllocator* allocator) override;
    void onCorvaStateChange(Corva::CorvaStateProvider*, uint32_t, int32_t, int32_t, int32_t) override { }

    void FilterProfanitiesCb(int32_t error, Corva::JobId job,
                             const Corva::Util::FilterUserTextResponse* response);
    bool IsFilterRunning() const { return mFilterJob.isValid(); }

private:
    Corva::JobId mFilterJob;
    char* mpBuffer = nullptr;
    int32_t miCapacity = 0;
};

} // namespace HgxNetwork
