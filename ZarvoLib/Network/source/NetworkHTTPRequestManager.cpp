/*
 * Runs web requests one at a time: login requests first, then a parked one, then general ones in
 * the order queued. Asking for a request queues a wrapper and gives the caller its operation;
 * Update starts the next wrapper and polls it until the operation is finished. A request that
 * finds no login, or fails, may be parked while a silent sign-in runs and is then tried once more.
 * Wrappers end in EndRequest, which deletes the operation only if the manager owns it. Game
 * reports bypass the queues and have an update of their own.
 */
#include "ZarvoLibNetwork/NetworkHTTPRequestManager.h"

#include <algorithm>

#include "ZarvoLibInterfaces/NetworkInputInterface.h"
#include "ZarvoLibInterfaces/NetworkManagerState.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibNetwork/ServerOperation.h"

namespace ZarvoLib {
namespace Network {

NetworkHTTPRequestManager::NetworkHTTPRequestManager(NetworkManager* manager) : mpManager(manager)
{
    maFreeWrappers.reserve(KU_REQUEST_SLOTS);
    // Taken last first: the first record is handed out first.
    for (std::size_t i = KU_REQUEST_SLOTS; i-- > 0;) {
        // Room is made up front so that ordinary requests need not grow the string. mbKept marks
        // the record as part of the array, which EndRequest must never delete.
        maWrapperSlots[i].mQuery.reserve(KU_QUERY_ROOM);
        maWrapperSlots[i].mbKept = true;
        maFreeWrappers.push_back(&maWrapperSlots[i]);
    }
    maGeneralQueue.reserve(KU_REQUEST_SLOTS);
    maLoginQueue.reserve(KU_REQUEST_SLOTS);
    mReportLevelName.reserve(KU_LEVEL_NAME_ROOM);
    maGameReports.reserve(KU_GAME_REPORTS_ROOM);
}

NetworkHTTPRequestManager::~NetworkHTTPRequestManager()
{
    // Requests still queued end with the manager; the operations their callers own stay theirs.
    for (vystl::vector<Wrapper*>* queue : {&maLoginQueue, &maGeneralQueue}) {
        // Finish is not called for these, so a caller still holding an operation gets no result
        // from here.
        for (Wrapper* wrapper : *queue)
            EndRequest(wrapper);
        queue->clear();
    }
    if (mpRunning != nullptr)
        EndRequest(mpRunning);
    if (mpParked != nullptr)
        EndRequest(mpParked);
}

// When all slots are in use the wrapper comes from the heap. Only the constructor sets mbKept, on
// the slots, and EndRequest deletes a wrapper without it.
NetworkHTTPRequestManager::Wrapper* NetworkHTTPRequestManager::TakeWrapper(const vystl::wstring& query)
{
    Wrapper* wrapper = nullptr;
    if (maFreeWrappers.empty()) {
        wrapper = new Wrapper;
    } else {
        wrapper = maFreeWrappers.back();
        maFreeWrappers.pop_back();
    }
    wrapper->mpOperation = new HTTPServerOperation(query);
    wrapper->mQuery.assign(query);
    return wrapper;
}

// The manager does not own the operation at first: the caller keeps it until it hands it back
// through ReleaseOperation.
HTTPServerOperation* NetworkHTTPRequestManager::DoLoginHTTPRequest(const vystl::wstring& query)
{
    Wrapper* wrapper = TakeWrapper(query);
    wrapper->mbLoginRequest = true;
    maLoginQueue.push_back(wrapper);
    return wrapper->mpOperation;
}

// With managerOwnsResult the operation is deleted right after it finishes, so the returned pointer
// must not be used beyond that.
HTTPServerOperation* NetworkHTTPRequestManager::DoGeneralHTTPRequest(const vystl::wstring& query,
                                                                     bool managerOwnsResult)
{
    Wrapper* wrapper = TakeWrapper(query);
    wrapper->mbManagerOwnsResult = managerOwnsResult;
    maGeneralQueue.push_back(wrapper);
    return wrapper->mpOperation;
}

// For a caller that no longer wants its operation. While a wrapper still refers to it, only the
// ownership changes: the request runs on and EndRequest deletes the operation later. Deleting it
// at once would leave the wrapper calling Finish on freed memory.
void NetworkHTTPRequestManager::ReleaseOperation(HTTPServerOperation* operation)
{
    for (vystl::vector<Wrapper*>* queue : {&maLoginQueue, &maGeneralQueue}) {
        for (Wrapper* wrapper : *queue) {
            if (wrapper->mpOperation == operation) {
                wrapper->mbManagerOwnsResult = true;
                return;
            }
        }
    }
    for (Wrapper* wrapper : {mpRunning, mpParked}) {
        if (wrapper != nullptr && wrapper->mpOperation == operation) {
            wrapper->mbManagerOwnsResult = true;
            return;
        }
    }
    // No wrapper holds it, so its request has ended. The caller must not pass it again.
    delete operation;
}

bool NetworkHTTPRequestManager::IsSignInRunning() const
{
    return mpManager->GetSilentSignInManager()->IsSignInRunning();
}

void NetworkHTTPRequestManager::Update()
{
    if (mpRunning == nullptr)
        TryStartNewOp();
    // Tested again because a start can fail or park the request at once, leaving nothing running.
    if (mpRunning != nullptr)
        UpdateRunningOp();
}

void NetworkHTTPRequestManager::TryStartNewOp()
{
    if (mpRunning != nullptr)
        return;
    // Taken before the sign-in test below, so login requests go out even while a sign-in runs.
    if (!maLoginQueue.empty()) {
        Wrapper* wrapper = maLoginQueue.front();
        maLoginQueue.erase(maLoginQueue.begin());
        StartNewHTTPOperation(wrapper);
        return;
    }
    // Parked and general requests wait until the sign-in is idle.
    if (IsSignInRunning())
        return;
    if (mpParked != nullptr) {
        Wrapper* wrapper = mpParked;
        // Cleared before the start, which may end the wrapper at once; mpParked would otherwise
        // point to a record already back among the free ones.
        mpParked = nullptr;
        StartNewHTTPOperation(wrapper);
        return;
    }
    if (!maGeneralQueue.empty()) {
        Wrapper* wrapper = maGeneralQueue.front();
        maGeneralQueue.erase(maGeneralQueue.begin());
        StartNewHTTPOperation(wrapper);
    }
}

void NetworkHTTPRequestManager::StartNewHTTPOperation(Wrapper* wrapper)
{
    // Set before the login test because TrySSIOrFail takes its wrapper from here.
    mpRunning = wrapper;
    // While the sign-in runs only login requests get here; they go out although the web login is
    // not set yet.
    if (!mpManager->GetNetworkManagerState()->IsLoggedInToServers() && !IsSignInRunning()) {
        TrySSIOrFail();
        return;
    }
    // Its id goes to the platform with the query and is used again when the reply is fixed up,
    // which ties the two together.
    wrapper->mServerOperation = std::make_unique<ServerOperation>(wrapper->mQuery);
    // Without a platform to hand it to, the request stays pending.
    if (NetworkInputInterface::mGetFerrobyViewModelDelegate != nullptr)
        mpManager->GetNetworkInputInterface()->GetFerrobyViewModel(wrapper->mServerOperation->GetId(),
                                                                   wrapper->mQuery);
}

void NetworkHTTPRequestManager::UpdateRunningOp()
{
    Wrapper* wrapper = mpRunning;
    if (wrapper == nullptr || wrapper->mServerOperation == nullptr)
        return;
    wrapper->mServerOperation->Update();
    if (!wrapper->mServerOperation->IsFinished())
        return;
    if (wrapper->mServerOperation->IsSuccessful()) {
        // The reply is terminated in the platform's buffer for the rest of this update.
        if (NetworkInputInterface::mFixUpHTTPRequestResponseDelegate != nullptr)
            NetworkInputInterface::mFixUpHTTPRequestResponseDelegate(wrapper->mServerOperation->GetId());
        // Finish must come before EndRequest, which may delete the operation and clears the
        // pointer to it.
        wrapper->mpOperation->Finish(true);
        EndRequest(wrapper);
        mpRunning = nullptr;
        return;
    }
    mpManager->SetLoggedInToFerroby(false);
    if (NetworkInputInterface::mSetIsLoggedInToFerroby != nullptr)
        NetworkInputInterface::mSetIsLoggedInToFerroby(false);
    // A login request that fails at the server ends here, with an error shown, instead of waiting
    // for a sign-in.
    if (wrapper->mbLoginRequest) {
        wrapper->mpOperation->Finish(false);
        EndRequest(wrapper);
        mpRunning = nullptr;
        mpManager->ShowConnectionError();
        return;
    }
    TrySSIOrFail();
}

// Parks the running request for a retry after sign-in, or fails it. On the first call
// mbSignInTried is false, so the request is parked if a sign-in is now running, and TryStartNewOp
// restarts it once that is idle. On a second call the flag is set and the request fails, which
// prevents an endless loop of sign-ins.
void NetworkHTTPRequestManager::TrySSIOrFail()
{
    Wrapper* wrapper = mpRunning;
    mpRunning = nullptr;
    if (wrapper == nullptr)
        return;
    // A retry gets a new server operation.
    wrapper->mServerOperation.reset();
    SilentSignInManager* signIn = mpManager->GetSilentSignInManager();
    signIn->AttemptSilentSignIn();
    const bool park = signIn->IsSignInRunning() && !wrapper->mbSignInTried;
    wrapper->mbSignInTried = true;
    if (park) {
        mpParked = wrapper;
        return;
    }
    wrapper->mpOperation->Finish(false);
    EndRequest(wrapper);
}

// The last use of a wrapper: whoever calls this must also drop it from the queue, mpRunning or
// mpParked.
void NetworkHTTPRequestManager::EndRequest(Wrapper* wrapper)
{
    if (wrapper->mbManagerOwnsResult)
        delete wrapper->mpOperation;
    if (!wrapper->mbKept) {
        delete wrapper;
        return;
    }
    // Reset for the next request; the query keeps its room.
    wrapper->mServerOperation.reset();
    // Each field set during a request has to be reset here, as TakeWrapper does not do it. A flag
    // left set would carry over to the next request using this slot.
    wrapper->mpOperation = nullptr;
    wrapper->mQuery.clear();
    wrapper->mbLoginRequest = false;
    wrapper->mbSignInTried = false;
    wrapper->mbManagerOwnsResult = false;
    maFreeWrappers.push_back(wrapper);
}

// Parked and queued requests count as active, not just the running one. A game report tracked in
// mpReportOperation does not.
bool NetworkHTTPRequestManager::IsNetworkOperationActive() const
{
    return mpRunning != nullptr || mpParked != nullptr || !maGeneralQueue.empty() || !maLoginQueue.empty() ||
           IsSignInRunning() ||
           (NetworkManagerState::mIsServerRequestActiveDelegate != nullptr &&
            NetworkManagerState::mIsServerRequestActiveDelegate());
}

void NetworkHTTPRequestManager::UploadGameReport(std::int32_t modeTypeId, std::int32_t modeLevelId,
                                                 std::int32_t score, std::int32_t vehicle,
                                                 std::int32_t attemptsPending, bool improved,
                                                 const vystl::wstring& level)
{
    // The report is recorded even when no delegate is bound and nothing is uploaded.
    maGameReports.push_back({modeTypeId, modeLevelId, score, vehicle, attemptsPending, improved,
                             NetworkText(level.data(), level.size())});
    if (NetworkInputInterface::mUploadGameReportDelegate == nullptr)
        return;
    // Kept for spReportUploaded, which is called only once the upload has finished.
    mReportLevelName.assign(level);
    // A report started while another is tracked replaces it; the earlier one is no longer polled.
    mpReportOperation.reset(mpManager->GetNetworkInputInterface()->UploadGameReport(
        modeTypeId, modeLevelId, score, vehicle, attemptsPending, improved));
}

// Update does not call this, so it has to be called separately for a report to complete. A failed
// upload is dropped without a retry or a call to spReportUploaded.
void NetworkHTTPRequestManager::UpdateGameReportUpload()
{
    if (mpReportOperation == nullptr)
        return;
    mpReportOperation->Update();
    if (!mpReportOperation->IsFinished())
        return;
    if (mpReportOperation->IsSuccessful() && spReportUploaded != nullptr)
        spReportUploaded(mReportLevelName);
    // Cleared only after the callback, which is given this string.
    mReportLevelName.clear();
    mpReportOperation.reset();
}

} // namespace Network
} // namespace ZarvoLib
