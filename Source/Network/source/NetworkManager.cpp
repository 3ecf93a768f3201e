/*
 * Holds the game's network queues and drives the attached service collections around each
 * simulation step. Posted requests wait in mRequests until ProcessAfterSimulation offers them to
 * the collections and empties the queue; ProcessBeforeSimulation then gathers new updates and
 * results. Requests that no collection takes are answered through mLocalResults, which the next
 * ProcessBeforeSimulation delivers. Session key and URL config lookups go to the Corva collection,
 * or to values held here when none is attached.
 */
#include "CSNetwork/NetworkManager.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "CSNetwork/CorvaServiceCollection.h"
#include "GreltSDK/ProtoHttp.h"

namespace CSNetwork {

void NetworkManager::Construct()
{
    mGamerPictures.Construct(this);
    meEnvironment = E_NETWORK_ENVIRONMENT_NOT_SET;
    mRequests.Clear();
    mUpdates.Clear();
    mResults.Clear();
    mLocalResults.Clear();
    mCancels = HgxNetwork::ServerOperationCancelQueue();
    mbDisconnected = false;
    mbLoggedInToFerroby = true;
    KeepTelemetrySlots();
    mTelemetryQueue.Clear();
}

// muQueued and muSent, not the sizes of the vectors, count the live events. The slots beyond them
// are kept for reuse.
void NetworkManager::KeepTelemetrySlots()
{
    muQueued = 0;
    muSent = 0;
    if (mQueued.size() < KU_KEPT_QUEUED_EVENTS)
        mQueued.resize(KU_KEPT_QUEUED_EVENTS);
    if (mSent.size() < KU_KEPT_SENT_EVENTS)
        mSent.resize(KU_KEPT_SENT_EVENTS);
    for (TelemetryEvent& slot : mQueued)
        slot.Reserve(KU_KEPT_ATTRIBUTES, KU_KEPT_ATTRIBUTE_BYTES);
    for (TelemetryEvent& slot : mSent)
        slot.Reserve(KU_KEPT_ATTRIBUTES, KU_KEPT_ATTRIBUTE_BYTES);
}

void NetworkManager::QueueTelemetryEvent(const TelemetryEvent& event)
{
    // Live events fill the slots from the front. Only when all are taken does the vector grow, and
    // the added slot is then kept as well.
    if (muQueued == mQueued.size())
        mQueued.push_back(event);
    else
        mQueued[muQueued] = event;
    ++muQueued;
}

bool NetworkManager::Prepare()
{
    // Set before the file is read, so a missing reader, a failed read or an unknown name leaves
    // production selected.
    meEnvironment = E_NETWORK_ENVIRONMENT_PROD;
    ReadEnvironmentFromFile();
    return mGamerPictures.Prepare(nullptr);
}

void NetworkManager::ReadEnvironmentFromFile()
{
    char value[256] = {};
    if (!mConfigReader || !mConfigReader("NetworkEnv", value, sizeof(value)))
        return;
    value[sizeof(value) - 1] = '\0';
    for (int32_t i = 0; i < 4; ++i) {
        // The index becomes the enum value, so the names must stand in the enum's order: a match
        // at index 2 selects value 2. The match is exact, case included.
        if (std::strcmp(value, KAPC_ENVIRONMENT_NAMES[i]) == 0) {
            meEnvironment = static_cast<ENetworkEnvironment>(i);
            return;
        }
    }
}

bool NetworkManager::PostRequest(const HgxNetwork::ServerServiceRequest* request, int32_t size, int32_t tag)
{
    return mRequests.Post(request, size, tag);
}

void NetworkManager::AttachCorvaCollection(CorvaServiceCollection* collection)
{
    mpCorva = collection;
    AttachCollection(E_COLLECTION_CORVA, collection);
}

std::string NetworkManager::GetSessionKey() const
{
    return std::string(GetSessionKeyText());
}

// The text belongs to the login service or to mSessionKey. GetSessionKey makes a copy for callers
// that need to hold on to it.
const char* NetworkManager::GetSessionKeyText() const
{
    return mpCorva != nullptr ? mpCorva->GetLoginService().GetSessionKey() : mSessionKey.c_str();
}

bool NetworkManager::IsShareUsageAllowed() const
{
    // With no Corva collection attached sharing counts as allowed, while IsConnected is false in
    // the same case.
    return mpCorva == nullptr || mpCorva->GetLoginService().IsShareUsageAllowed();
}

bool NetworkManager::IsConnected() const
{
    return mpCorva != nullptr && mpCorva->GetConnectionService().IsConnected();
}

std::string NetworkManager::GetStringFromDownloadedUrlConfig(const char* key) const
{
    return std::string(GetDownloadedUrlConfigText(key));
}

const char* NetworkManager::GetDownloadedUrlConfigText(const char* key) const
{
    if (mpCorva != nullptr)
        return mpCorva->GetUtilService().GetStringValueFromDownloadableConfig(E_DOWNLOADABLE_CONFIG_URL, key);
    const auto found = mUrlConfig.find(key);
    // A key that is not found gives an empty text rather than null.
    return found != mUrlConfig.end() ? found->second.c_str() : "";
}

void NetworkManager::PostLocalResult(int32_t operation, int32_t error)
{
    const HgxNetwork::ServerServiceResult result{operation, error, -1};
    // Not posted to mResults, because ProcessBeforeSimulation clears that queue first and an
    // answer given after the simulation would be lost.
    mLocalResults.Post(&result, sizeof(result), 0);
}

void NetworkManager::ProcessBeforeSimulation()
{
    mUpdates.Clear();
    mResults.Clear();
    mbDisconnected = false;
    // Local answers go in ahead of whatever the collections add.
    mResults.Append(mLocalResults);
    mLocalResults.Clear();
    for (IServiceCollection* collection : mapCollections) {
        if (collection != nullptr)
            collection->ProcessBeforeSimulation(&mUpdates, &mResults);
    }
    mGamerPictures.Update();
}

void NetworkManager::AnswerUnroutedRequests()
{
    for (int32_t i = 0; i < mRequests.GetCount(); ++i) {
        const HgxNetwork::ServerServiceRequest* request = mRequests.GetMessage(i);
        // A negative id marks a request that wants no answer.
        if (request == nullptr || request->miOperationId < 0)
            continue;
        bool taken = false;
        for (const IServiceCollection* collection : mapCollections)
            taken = taken || (collection != nullptr && collection->TakesRequest(request->miType));
        // A request with id 12 that no collection takes gets a failed result with id 12 and value
        // -1 in the next frame.
        if (!taken)
            PostLocalResult(request->miOperationId, HgxNetwork::E_SERVER_ERROR_FAILED);
    }
}

void NetworkManager::ProcessAfterSimulation()
{
    // Has to read mRequests before it is cleared below.
    AnswerUnroutedRequests();
    for (IServiceCollection* collection : mapCollections) {
        if (collection != nullptr)
            collection->ProcessAfterSimulation(&mRequests, &mCancels);
    }
    mRequests.Clear();
    // Reset only after the whole loop, so each attached collection sees the frame's cancels once.
    mCancels = HgxNetwork::ServerOperationCancelQueue();
    // The online services' collection submitted the network SDK's records; these are the same
    // events as the game gave them, kept for inspection.
    KeepSentEvents();
    muQueued = 0;
    mTelemetryQueue.Clear();
}

bool NetworkManager::Release()
{
    meEnvironment = E_NETWORK_ENVIRONMENT_NOT_SET;
    return mGamerPictures.Release();
}

void NetworkManager::Destruct()
{
    mGamerPictures.Destruct();
    mRequests.Clear();
    mUpdates.Clear();
    mResults.Clear();
    mLocalResults.Clear();
    mCancels = HgxNetwork::ServerOperationCancelQueue();
    meEnvironment = E_NETWORK_ENVIRONMENT_NOT_SET;
    muQueued = 0;
    mTelemetryQueue.Clear();
}

void NetworkManager::KeepSentEvents()
{
    // The newest KU_KEPT_SENT_EVENTS of the kept and the queued, oldest first: the oldest kept
    // ones make way (their slots, rotated to the end, take the queued events' copies).
    const std::size_t incoming = std::min(muQueued, KU_KEPT_SENT_EVENTS);
    // Skips the older queued events when there are more than the limit: with a limit of 4 and 6
    // queued, copying starts at index 2.
    const TelemetryEvent* newest = mQueued.data() + (muQueued - incoming);
    // With a limit of 4, 3 kept and 2 queued, one is dropped. The rotation moves the two newer
    // ones to the front, muSent becomes 2, and the two copies bring it to 4.
    const std::size_t dropped =
        muSent + incoming > KU_KEPT_SENT_EVENTS ? muSent + incoming - KU_KEPT_SENT_EVENTS : 0;
    if (dropped > 0) {
        std::rotate(mSent.begin(), mSent.begin() + static_cast<std::ptrdiff_t>(dropped),
                    mSent.begin() + static_cast<std::ptrdiff_t>(muSent));
        muSent -= dropped;
    }
    if (mSent.size() < muSent + incoming)
        mSent.resize(muSent + incoming);
    for (std::size_t i = 0; i < incoming; ++i)
        mSent[muSent++] = newest[i];
}

void NetworkManager::SetURLEncodedParam(const char* text)
{
    // Cleared first so that nothing of the previous parameter remains; a null text counts as
    // empty.
    macURLEncodedParam[0] = '\0';
    ProtoHttpUrlEncodeStrParm(macURLEncodedParam, KI_URL_ENCODED_PARAM_BYTES, "",
                              text != nullptr ? text : "");
}

} // namespace CSNetwork
