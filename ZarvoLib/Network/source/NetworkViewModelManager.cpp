#include "ZarvoLibNetwork/NetworkViewModelManager.h"

#include "ZarvoLibInterfaces/NetworkManagerState.h"

namespace ZarvoLib {
namespace Network {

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
