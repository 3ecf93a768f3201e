/*
 * Brings up the service collection, the SDK and the HTTP service in three steps, and takes them
 * down in reverse order. miPrepareStep records how far Prepare got, so a call after a failure
 * resumes at the step that failed. The two per-frame calls do nothing before step 3; after that,
 * results are collected before the simulation and requests are dispatched after it.
 */
#include "CSNetwork/GreltSDKServiceCollection.h"

#include "GreltSDK/NetConn.h"

namespace CSNetwork {

void GreltSDKServiceCollection::Construct()
{
    mCollection.Construct();
    miPrepareStep = 0;
    miReleaseStep = 0;
    mHttpService.Construct();
}

bool GreltSDKServiceCollection::Prepare(HgxMemory::HeapMalloc* heap)
{
    if (miPrepareStep == 0) {
        mapServices[0] = &mHttpService;
        if (!mCollection.Prepare(heap, mapServices, 1, HgxNetwork::KI_NUM_REQUEST_TYPES))
            return false;
        miPrepareStep = 1;
    }
    if (miPrepareStep == 1) {
        // The SDK allocates from the network heap from here on, its connection layer included.
        mSdkService.Prepare(heap);
        if (NetConnStartup("") < 0) {
            // The step stays at 1, so the next Prepare installs the hooks again. Left in place,
            // they would then be saved as the previous hooks.
            mSdkService.Release();
            return false;
        }
        miPrepareStep = 2;
    }
    if (miPrepareStep == 2) {
        if (!mHttpService.Prepare())
            return false;
        miPrepareStep = 3;
        miReleaseStep = 0;
    }
    return true;
}

void GreltSDKServiceCollection::ProcessBeforeSimulation(HgxNetwork::ServerServiceUpdatesQueue* updates,
                                                        HgxNetwork::ServerServiceResultsQueue* results)
{
    if (miPrepareStep < 3)
        return;
    NetConnIdle();
    mHttpService.ProcessBeforeSimulation(updates, results);
}

void GreltSDKServiceCollection::ProcessAfterSimulation(const HgxNetwork::ServerServiceRequestQueue* requests,
                                                       const HgxNetwork::ServerOperationCancelQueue* cancels)
{
    if (miPrepareStep < 3)
        return;
    mCollection.Dispatch(requests, cancels);
}

bool GreltSDKServiceCollection::Release()
{
    if (miPrepareStep < 3 && miReleaseStep == 0) {
        // Never fully prepared: undo what was done.
        miReleaseStep = 1;
    }
    if (miReleaseStep <= 1) {
        if (miPrepareStep >= 3)
            mHttpService.Release();
        miReleaseStep = 2;
    }
    if (miReleaseStep == 2) {
        if (miPrepareStep >= 2) {
            // The connection layer goes down while the hooks are still installed, so that what it
            // frees goes back to the heap it came from.
            NetConnShutdown(0);
            mSdkService.Release();
        }
        miReleaseStep = 3;
    }
    const bool released = miPrepareStep >= 1 ? mCollection.Release() : true;
    miPrepareStep = 0;
    return released;
}

void GreltSDKServiceCollection::Destruct()
{
    mHttpService.Destruct();
    miPrepareStep = 0;
    miReleaseStep = 0;
    mCollection.Destruct();
}

} // namespace CSNetwork
