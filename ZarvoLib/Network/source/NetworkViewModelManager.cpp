#include "ZarvoLibNetwork/NetworkViewModelManager.h"

#include "ZarvoLibInterfaces/NetworkManagerState.h"
#include "ZarvoLibNetwork/FerrobyReply.h"
#include "ZarvoLibNetwork/NetworkHTTPRequestManager.h"

namespace ZarvoLib {
namespace Network {

NetworkViewModelManager::NetworkViewModelManager() = default;

NetworkViewModelManager::~NetworkViewModelManager()
{
    if (mpReader != nullptr)
        mpReader->Destruct();
    delete mpReader;
    delete mpOwnedRivalResult;
}

HTTPServerOperation* NetworkViewModelManager::StartChallenge(std::int64_t rivalId)
{
    return QueueChallengeQuery(FerrobyQueries::StartChallenge(rivalId), true);
}

HTTPServerOperation* NetworkViewModelManager::CompeteWithRival(std::int64_t rivalId)
{
    return QueueChallengeQuery(FerrobyQueries::CompeteWithRival(rivalId), false);
}

HTTPServerOperation* NetworkViewModelManager::QueueChallengeQuery(const vystl::wstring& query, bool start)
{
    if (mpRequests == nullptr) {
        auto* operation = new HTTPServerOperation(query);
        operation->Finish(false);
        return operation;
    }
    HTTPServerOperation* operation = mpRequests->DoGeneralHTTPRequest(query, false);
    maChallengeRequests.push_back({operation, start});
    return operation;
}

void NetworkViewModelManager::Update()
{
    // The queue finished these operations earlier in this network update, so the platform's reply
    // buffer still holds the body of the one that finished last; their callers read them only in a
    // later update, after this has let go of them.
    vystl::vector<ChallengeRequest> pending;
    for (const ChallengeRequest& request : maChallengeRequests) {
        if (!request.mpOperation->IsFinished()) {
            pending.push_back(request);
            continue;
        }
        if (!request.mpOperation->IsSuccessful())
            continue;
        const auto buffer = NetworkManagerState::mGetHTTPRequestBufferDelegate;
        const vystl::wstring reply = buffer != nullptr ? buffer() : vystl::wstring();
        if (mpReader == nullptr) {
            mpReader = new FerrobyReplyReader();
            mpReader->Construct();
        }
        FerrobyReplyContents contents;
        if (!mpReader->Read(request.mbStart ? E_FERROBY_START : E_FERROBY_COMPETE, reply.data(), reply.size(),
                            contents))
            continue;
        if (request.mbStart && contents.mSucceeded.has_value())
            mbChallengeStartSuccessful = *contents.mSucceeded;
        if (!request.mbStart && contents.mRivalData.has_value()) {
            delete mpOwnedRivalResult;
            mpOwnedRivalResult = new ChallengeRivalResult(*contents.mRivalData);
            mpChallengeRivalResult = mpOwnedRivalResult;
        }
    }
    maChallengeRequests = pending;
}

std::int32_t NetworkViewModelManager::GetScoreForPlayerPersonalBest(const vystl::wstring& name,
                                                                    std::int32_t eventId) const
{
    const auto wall = maZudavWalls.find(eventId);
    if (wall == maZudavWalls.end())
        return -1;
    for (const ScoreEntry& entry : wall->second)
        if (entry.mName == name)
            return entry.miScore;
    return -1;
}

vystl::wstring NetworkViewModelManager::PageQuery(EPageContents page)
{
    return FerrobyQueries::Page(page);
}

vystl::wstring NetworkViewModelManager::GetFriendName(long long corvaId)
{
    const auto lookup = NetworkManagerState::mGetFriendNameDelegate;
    return lookup != nullptr ? lookup(corvaId) : vystl::wstring();
}

HTTPServerOperation* NetworkViewModelManager::GeneratePageViewModels(EPageContents page)
{
    mePageContents = page;
    // The lists the page fills are emptied before any reply.
    if (page == E_PAGE_CONTENTS_FERROBY_NUMBERS || page == E_PAGE_CONTENTS_CHALLENGES)
        maChallengesYourTurn.clear();
    if (page == E_PAGE_CONTENTS_FERROBY_NUMBERS || page == E_PAGE_CONTENTS_RECOMMENDATIONS)
        maRecommendations.clear();
    const vystl::wstring query = PageQuery(page);
    maPageRequests.push_back(query);
    auto* operation = new HTTPServerOperation(query);
    if (mbReplyStaged) {
        mbReplyStaged = false;
        for (const Recommendation& recommendation : maStagedRecommendations)
            maRecommendations.push_back(recommendation);
        for (const Challenge& challenge : maStagedYourTurn)
            maChallengesYourTurn.push_back(challenge);
        operation->Finish(true);
    } else {
        operation->Finish(false);
    }
    return operation;
}

NetworkViewModelManager::OperationId NetworkViewModelManager::GenerateSingleZudavWall(int mode,
                                                                                      std::int32_t levelId)
{
    maZudavWallRequests.push_back({mode, levelId});
    // Ids are never reused while the process runs, so a stale id cannot name a newer request.
    const OperationId id = ++miLastOperationId;
    maOperations[id] = E_OPERATION_RUNNING;
    return id;
}

NetworkViewModelManager::EOperationStatus NetworkViewModelManager::GetOperationStatus(OperationId id) const
{
    const auto found = maOperations.find(id);
    return found == maOperations.end() ? E_OPERATION_UNKNOWN : found->second;
}

void NetworkViewModelManager::ReleaseOperation(OperationId id)
{
    maOperations.erase(id);
}

void NetworkViewModelManager::FinishOperation(OperationId id, bool succeeded)
{
    const auto found = maOperations.find(id);
    if (found != maOperations.end() && found->second == E_OPERATION_RUNNING)
        found->second = succeeded ? E_OPERATION_SUCCEEDED : E_OPERATION_FAILED;
}

} // namespace Network
} // namespace ZarvoLib
