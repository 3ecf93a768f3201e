/*
 * Queues the queries behind the Ferroby pages and turns the replies into owned lists of
 * challenges, recommendations, friend suggestions and score walls. A request method records its
 * operation together with a kind; Update looks for finished operations, and the kind selects both
 * the parser's catalogue row and the handler that moves the parsed contents into the lists. The
 * lists hold raw pointers that the manager deletes when it replaces or empties them and at
 * destruction. A staged page reply answers a page request without the queue.
 */
#include "ZarvoLibNetwork/NetworkViewModelManager.h"

#include <algorithm>

#include "ZarvoLibInterfaces/NetworkInputInterface.h"
#include "ZarvoLibInterfaces/NetworkManagerState.h"
#include "ZarvoLibNetwork/FerrobyReply.h"
#include "ZarvoLibNetwork/IViewModelProfile.h"
#include "ZarvoLibNetwork/NetworkHTTPRequestManager.h"
#include "ZarvoLibNetwork/NetworkStateQueries.h"

namespace ZarvoLib {
namespace Network {

namespace {

// Deletes the records and then empties the list, so no dangling pointer is left for a later call
// to delete again.
template <class T>
void DeleteAll(vystl::vector<T*>& records)
{
    for (T* record : records)
        delete record;
    records.clear();
}

// The catalogue row whose reply a request kind reads.
EFerrobyRequest ReplyRow(NetworkViewModelManager::ERequestKind kind)
{
    switch (kind) {
    case NetworkViewModelManager::E_KIND_PAGE:
        return E_FERROBY_PAGE;
    case NetworkViewModelManager::E_KIND_HISTORY:
        return E_FERROBY_HISTORY;
    case NetworkViewModelManager::E_KIND_START:
        return E_FERROBY_START;
    case NetworkViewModelManager::E_KIND_COMPETE:
        return E_FERROBY_COMPETE;
    case NetworkViewModelManager::E_KIND_IGNORE:
        return E_FERROBY_IGNORE;
    case NetworkViewModelManager::E_KIND_OPT_IN:
        return E_FERROBY_GET_CAN_RECOMMEND;
    // Both wall kinds end up here: E_KIND_ZUDAV_WALL and E_KIND_ZUDAV_WALL_OTHER have no case of
    // their own.
    default:
        return E_FERROBY_ZUDAV_WALL;
    }
}

// The platform's URL encoding of one parameter (unchanged while no platform answers).
vystl::wstring UrlEncoded(const vystl::wstring& text)
{
    if (NetworkInputInterface::mSetURLEncodedParam == nullptr ||
        NetworkManagerState::mGetURLEncodedParamDelegate == nullptr)
        return text;
    // The two calls share state in the platform: the first hands over the text, the second fetches
    // the encoded form. They have to stay together and in this order.
    NetworkInputInterface::mSetURLEncodedParam(text);
    return NetworkManagerState::mGetURLEncodedParamDelegate();
}

} // namespace

NetworkViewModelManager::NetworkViewModelManager()
{
    // The event page's tap asks for the level's wall: its query is written into kept room.
    mZudavWallQuery.reserve(KU_ZUDAV_WALL_QUERY_ROOM);
    maEventPositions.reserve(KU_EVENT_POSITIONS_ROOM);
    maRequests.reserve(KU_REQUESTS_ROOM);
    // The walked and kept lists get the same room as maRequests because Update copies between the
    // three.
    maRequestsWalked.reserve(KU_REQUESTS_ROOM);
    maRequestsKept.reserve(KU_REQUESTS_ROOM);
    maOperations.reserve(KU_OPERATIONS_ROOM);
    maZudavWallRequests.reserve(KU_ZUDAV_WALL_REQUESTS_ROOM);
}

void NetworkViewModelManager::Construct()
{
    // Read calls this before each reply; only the first call creates the reader and its JSON heap.
    if (mpReader != nullptr)
        return;
    mpReader = new FerrobyReplyReader();
    mpReader->Construct(KI_JSON_HEAP_BYTES);
}

NetworkViewModelManager::~NetworkViewModelManager()
{
    // The queue lets go of the requests before this (the network manager destroys it first); the
    // operations this manager owns are still its own.
    for (const ViewModelRequest& request : maRequests)
        if (request.mbOwnsOperation)
            delete request.mpOperation;
    // The reader's heap is set up by its Construct rather than its constructor, so Destruct has to
    // run before the delete.
    if (mpReader != nullptr)
        mpReader->Destruct();
    delete mpReader;
    DeleteAll(maFriendRecommendations);
    DeleteAll(maRecommendations);
    DeleteAll(maChallengesYourTurn);
    DeleteAll(maChallengesTheirTurn);
    DeleteAll(maChallengesStarts);
    for (auto& wall : maZudavWalls)
        DeleteAll(wall.second);
    // mpChallengeRivalResult is not deleted: it is either this same pointer or a result that
    // setChallengeRivalResults received and does not own.
    delete mpOwnedRivalResult;
    delete mpChallengeHistory;
}

vystl::wstring NetworkViewModelManager::PageQuery(EPageContents page)
{
    return FerrobyQueries::Page(page);
}

vystl::wstring NetworkViewModelManager::LookUpFriendName(long long corvaId)
{
    return NetworkStateQueries::GetFriendName(corvaId);
}

vystl::wstring NetworkViewModelManager::GetFriendName(long long corvaId)
{
    // An id is looked up once and its name kept, even an empty one, so a name that changes later
    // is not picked up through this cache.
    const auto found = maFriendNames.find(corvaId);
    if (found != maFriendNames.end())
        return found->second;
    vystl::wstring name = LookUpFriendName(corvaId);
    maFriendNames.emplace(corvaId, name);
    return name;
}

HTTPServerOperation* NetworkViewModelManager::Queue(const vystl::wstring& query, ERequestKind kind)
{
    // Without a queue the caller still gets an operation, already finished as failed, so it needs
    // no separate null case. It is not recorded in maRequests, and ReleaseRequest deletes it.
    if (mpRequests == nullptr) {
        auto* operation = new HTTPServerOperation(query);
        operation->Finish(false);
        return operation;
    }
    ViewModelRequest request;
    request.mpOperation = mpRequests->DoGeneralHTTPRequest(query, false);
    request.meKind = kind;
    // The pointer is now held twice: Update polls it through this record, while the caller holds
    // it until it calls ReleaseRequest.
    maRequests.push_back(request);
    return request.mpOperation;
}

HTTPServerOperation* NetworkViewModelManager::GeneratePageViewModels(EPageContents page)
{
    // Set before ClearPageLists, which reads this member to choose the lists it empties.
    mePageContents = page;
    ClearPageLists();
    const vystl::wstring query = PageQuery(page);
    maPageRequests.push_back(query);
    // Staged text goes through the parser like a queued reply. The flag is dropped first, so it
    // answers one request only. It also comes before staged records: if both are staged, the
    // records wait for the next page request.
    if (mbReplyTextStaged) {
        mbReplyTextStaged = false;
        ProcessPageResults(mStagedReplyText);
        auto* operation = new HTTPServerOperation(query);
        operation->Finish(true);
        return operation;
    }
    if (mbReplyStaged) {
        mbReplyStaged = false;
        // Staged records skip the parser and its filters. They are copied one by one, because the
        // page lists own and delete what they hold.
        for (const Recommendation& recommendation : maStagedRecommendations)
            maRecommendations.push_back(new Recommendation(recommendation));
        for (const Challenge& challenge : maStagedYourTurn)
            maChallengesYourTurn.push_back(new Challenge(challenge));
        auto* operation = new HTTPServerOperation(query);
        operation->Finish(true);
        return operation;
    }
    return Queue(query, E_KIND_PAGE);
}

HTTPServerOperation* NetworkViewModelManager::GetFriendsOptInParams()
{
    return Queue(FerrobyQueries::GetCanRecommendFriends(), E_KIND_OPT_IN);
}

HTTPServerOperation*
NetworkViewModelManager::GenerateFriendsRecommendationViewModelAfterAdd(const vystl::wstring& addedGamertag)
{
    // The friend just added uses up no number: the others are counted from 1 in list order.
    vystl::vector<vystl::wstring> remaining;
    // The comparison uses the plain names; only the query gets encoded text. With A, B and C
    // suggested and B just added, remaining holds A and C.
    for (const FriendRecommendation* suggestion : maFriendRecommendations)
        if (suggestion->getFriendToAdd() != addedGamertag)
            remaining.push_back(UrlEncoded(suggestion->getFriendToAdd()));
    const vystl::wstring query = FerrobyQueries::Ignore(UrlEncoded(addedGamertag), remaining);
    // Emptied only after the loop above has read it. The reply to this query fills the list again.
    DeleteAll(maFriendRecommendations);
    return Queue(query, E_KIND_IGNORE);
}

HTTPServerOperation* NetworkViewModelManager::StartChallenge(std::int64_t rivalId)
{
    // Reset now, so a failed request or a reply without a success value leaves it false instead of
    // showing the previous start's outcome.
    mbChallengeStartSuccessful = false;
    return Queue(FerrobyQueries::StartChallenge(rivalId), E_KIND_START);
}

HTTPServerOperation* NetworkViewModelManager::CompeteWithRival(std::int64_t rivalId)
{
    // Drops the previous rival's result at once, so it cannot be taken for the new one while the
    // request is running.
    SetRivalResult(nullptr);
    return Queue(FerrobyQueries::CompeteWithRival(rivalId), E_KIND_COMPETE);
}

HTTPServerOperation* NetworkViewModelManager::GenerateChallengeHistoryViewModel(std::int64_t rivalId)
{
    // The old history goes when the request is made. The pointer then stays null until a reply
    // with a history arrives, and for good if the request fails.
    delete mpChallengeHistory;
    mpChallengeHistory = nullptr;
    return Queue(FerrobyQueries::GetHistory(rivalId), E_KIND_HISTORY);
}

NetworkViewModelManager::OperationId NetworkViewModelManager::GenerateSingleZudavWall(int mode,
                                                                                      std::int32_t levelId)
{
    maZudavWallRequests.push_back({mode, levelId});
    // Ids are never reused while the process runs, so a stale id cannot name a newer request.
    const OperationId id = ++miLastOperationId;
    // The status is entered before the request is queued, because FinishOperation only changes an
    // id that it finds in this map as running.
    maOperations[id] = E_OPERATION_RUNNING;
    // The caller still gets a usable id here; its status reads as failed straight away.
    if (mpRequests == nullptr) {
        maOperations[id] = E_OPERATION_FAILED;
        return id;
    }
    ViewModelRequest request;
    FerrobyQueries::ZudavWall(mode, levelId, &mZudavWallQuery);
    request.mpOperation = mpRequests->DoGeneralHTTPRequest(mZudavWallQuery, false);
    request.meKind = E_KIND_ZUDAV_WALL;
    // The caller receives only the id and never the operation, so the manager owns it and Update
    // deletes it once it has finished.
    request.mbOwnsOperation = true;
    request.miId = id;
    maRequests.push_back(request);
    return id;
}

void NetworkViewModelManager::ReleaseRequest(HTTPServerOperation* operation)
{
    if (operation == nullptr)
        return;
    // The record goes before the operation does, since Update reads the pointer in each record it
    // holds. Owned operations are left out of the match because Update or the destructor deletes
    // those.
    maRequests.erase(std::remove_if(maRequests.begin(), maRequests.end(),
                                    [operation](const ViewModelRequest& request) {
                                        return request.mpOperation == operation && !request.mbOwnsOperation;
                                    }),
                     maRequests.end());
    // The queue may still hold an unfinished operation, so that one goes back to it; a finished
    // one is deleted here.
    if (mpRequests != nullptr && !operation->IsFinished())
        mpRequests->ReleaseOperation(operation);
    else
        delete operation;
}

void NetworkViewModelManager::Update()
{
    // The queue finished these operations earlier in this network update, so the platform's reply
    // buffer still holds the body of the one that finished last. A copy is walked, since a handler
    // may queue a request of its own; both lists are kept members, so the copies reuse their room.
    vystl::vector<ViewModelRequest>& requests = maRequestsWalked;
    vystl::vector<ViewModelRequest>& pending = maRequestsKept;
    requests.assign(maRequests.begin(), maRequests.end());
    pending.clear();
    for (const ViewModelRequest& request : requests) {
        if (!request.mpOperation->IsFinished()) {
            pending.push_back(request);
            continue;
        }
        const bool succeeded = request.mpOperation->IsSuccessful();
        // A failed request reaches no handler, so the lists stay as they were when the request was
        // made.
        if (succeeded)
            HandleReply(request);
        // Zero means that no status is tracked: only GenerateSingleZudavWall gives a request an
        // id.
        if (request.miId != 0)
            FinishOperation(request.miId, succeeded);
        // This is the last use of the operation. Its record was not put in pending, so maRequests
        // drops the pointer below.
        if (request.mbOwnsOperation)
            delete request.mpOperation;
    }
    // Requests queued by the handlers come after the ones still pending.
    for (std::size_t i = requests.size(); i < maRequests.size(); ++i)
        pending.push_back(maRequests[i]);
    // Handlers append to the end of maRequests, so the loop above starts where the copy ended.
    // With 3 requests walked, 1 of them still running and 1 queued by a handler, it takes index 3
    // and the list ends up with 2 records.
    maRequests.assign(pending.begin(), pending.end());
    requests.clear();
    pending.clear();
}

bool NetworkViewModelManager::Read(ERequestKind kind, const vystl::wstring& reply,
                                   FerrobyReplyContents& contents)
{
    Construct();
    return mpReader->Read(ReplyRow(kind), reply.data(), reply.size(), contents);
}

void NetworkViewModelManager::HandleReply(const ViewModelRequest& request)
{
    const auto buffer = NetworkManagerState::mGetHTTPRequestBufferDelegate;
    const vystl::wstring reply = buffer != nullptr ? buffer() : vystl::wstring();
    if (request.meKind == E_KIND_PAGE) {
        ProcessPageResults(reply);
        return;
    }
    FerrobyReplyContents contents;
    // A reply the reader rejects changes nothing here, so whatever the request method reset stays
    // reset.
    if (!Read(request.meKind, reply, contents))
        return;
    switch (request.meKind) {
    case E_KIND_ZUDAV_WALL:
    case E_KIND_ZUDAV_WALL_OTHER:
        UpdateStars(contents);
        UpdateRecommendationZudavWalls(contents);
        break;
    case E_KIND_HISTORY:
        // The parsed values are optional. When the reply lacks one, the state set by the request
        // method remains, here a null history.
        if (contents.mHistory.has_value()) {
            delete mpChallengeHistory;
            mpChallengeHistory = new ChallengeHistory(*contents.mHistory);
        }
        break;
    case E_KIND_START:
        if (contents.mSucceeded.has_value())
            mbChallengeStartSuccessful = *contents.mSucceeded;
        break;
    case E_KIND_COMPETE:
        if (contents.mRivalData.has_value())
            SetRivalResult(new ChallengeRivalResult(*contents.mRivalData));
        break;
    case E_KIND_IGNORE:
        UpdateStars(contents);
        UpdateFriendRecommendations(contents);
        break;
    case E_KIND_OPT_IN:
        if (contents.mRecommendFriends.has_value())
            mbPlayerAllowsFriendsRecommendation = *contents.mRecommendFriends;
        break;
    default:
        break;
    }
}

void NetworkViewModelManager::ProcessPageResults(const vystl::wstring& reply)
{
    FerrobyReplyContents contents;
    if (!Read(E_KIND_PAGE, reply, contents))
        return;
    UpdateZudavWallPositions(contents);
    // Has to come before UpdateFriendRecommendations, which writes to the same map: for a friend
    // found in both places, the stars of the suggestion are the ones kept.
    UpdateStars(contents);
    UpdateChallengeYourTurns(contents);
    UpdateChallengeTheirTurns(contents);
    UpdateChallengeStarts(contents);
    UpdateRecommendationStories(contents);
    UpdateRecommendationZudavWalls(contents);
    UpdateFriendRecommendations(contents);
}

void NetworkViewModelManager::ClearPageLists()
{
    // Most handlers append, so a list that is not emptied here would show its entries again after
    // the next reply. Lists belonging to other pages keep their records.
    switch (mePageContents) {
    case E_PAGE_CONTENTS_FERROBY_NUMBERS:
        DeleteAll(maChallengesYourTurn);
        DeleteAll(maChallengesTheirTurn);
        DeleteAll(maChallengesStarts);
        DeleteAll(maRecommendations);
        break;
    case E_PAGE_CONTENTS_CHALLENGES:
        DeleteAll(maChallengesYourTurn);
        DeleteAll(maChallengesTheirTurn);
        DeleteAll(maChallengesStarts);
        break;
    case E_PAGE_CONTENTS_RECOMMENDATIONS:
        DeleteAll(maRecommendations);
        break;
    case E_PAGE_CONTENTS_FRIEND_RECOMMENDATIONS:
        DeleteAll(maFriendRecommendations);
        break;
    default:
        break;
    }
}

void NetworkViewModelManager::UpdateZudavWallPositions(FerrobyReplyContents& contents)
{
    // The flag tells a reply without positions from one whose position list is empty: the first
    // keeps the known positions, the second clears them.
    if (!contents.mbHasPositions)
        return;
    maEventPositions.clear();
    // A level named twice keeps its first place.
    for (const auto& position : contents.maPositions)
        maEventPositions.emplace(position.first, position.second);
}

void NetworkViewModelManager::UpdateStars(FerrobyReplyContents& contents)
{
    // Stars are merged: names absent from this reply keep their earlier value.
    for (const auto& stars : contents.maStars)
        maStars[stars.first] = stars.second;
}

namespace {

// Challenges against a rival the friends list does not name are dropped.
void AppendNamed(vystl::vector<Challenge>& challenges, vystl::vector<Challenge*>& list)
{
    // Named challenges are moved out, so the parsed list should not be read after this call.
    for (Challenge& challenge : challenges)
        if (!challenge.getTheirName().empty())
            list.push_back(new Challenge(std::move(challenge)));
}

} // namespace

void NetworkViewModelManager::UpdateChallengeYourTurns(FerrobyReplyContents& contents)
{
    AppendNamed(contents.maYourTurn, maChallengesYourTurn);
}

void NetworkViewModelManager::UpdateChallengeTheirTurns(FerrobyReplyContents& contents)
{
    AppendNamed(contents.maTheirTurn, maChallengesTheirTurn);
}

void NetworkViewModelManager::UpdateChallengeStarts(FerrobyReplyContents& contents)
{
    // Challenges that have a last completion time keep the reply's order and come first; those
    // without one are sorted and put at the end. If the reply holds A without a time, B with one
    // and C without one, the result is B, C, A.
    vystl::vector<Challenge*> neverPlayed;
    for (Challenge& challenge : contents.maStarts) {
        if (challenge.getTheirName().empty())
            continue;
        if (challenge.getLastCompleteTime().empty())
            neverPlayed.push_back(new Challenge(std::move(challenge)));
        else
            maChallengesStarts.push_back(new Challenge(std::move(challenge)));
    }
    std::sort(neverPlayed.begin(), neverPlayed.end(), &CompareChallengeStarts);
    // Ownership of the sorted records passes to the member list here; neverPlayed only held the
    // pointers for sorting.
    maChallengesStarts.insert(maChallengesStarts.end(), neverPlayed.begin(), neverPlayed.end());
}

// Orders names from last to first. It has to stay strictly greater: std::sort requires that two
// equal names compare false both ways.
bool NetworkViewModelManager::CompareChallengeStarts(const Challenge* a, const Challenge* b)
{
    // char16_t compares as unsigned 16-bit code units, and a prefix orders before the longer text.
    return a->getTheirName().compare(b->getTheirName()) > 0;
}

void NetworkViewModelManager::UpdateRecommendationStories(FerrobyReplyContents& contents)
{
    // Keeps only stories about levels the player has opened. Without a profile that cannot be
    // checked, so all of them are dropped.
    for (Recommendation& story : contents.maStories)
        if (spProfile != nullptr && spProfile->IsLevelOpened(story.getEventID()))
            maRecommendations.push_back(new Recommendation(std::move(story)));
}

void NetworkViewModelManager::UpdateRecommendationZudavWalls(FerrobyReplyContents& contents)
{
    for (auto& received : contents.maZudavWalls) {
        // A received wall replaces the old one as a whole. The records are deleted before the map
        // entry is erased, since the entry holds the only pointers to them.
        const auto old = maZudavWalls.find(received.first);
        if (old != maZudavWalls.end()) {
            DeleteAll(old->second);
            maZudavWalls.erase(old);
        }
        vystl::vector<ScoreEntry*>& wall = maZudavWalls[received.first];
        for (ScoreEntry& entry : received.second)
            wall.push_back(new ScoreEntry(std::move(entry)));
        // Called after the wall is filled, as the profile is given the entries and this manager
        // together.
        UpdateHighScoreList(received.first, wall);
    }
}

void NetworkViewModelManager::UpdateHighScoreList(std::int32_t eventId,
                                                  const vystl::vector<ScoreEntry*>& entries)
{
    if (spProfile != nullptr)
        spProfile->UpdateHighScoreList(eventId, entries, *this);
}

void NetworkViewModelManager::UpdateFriendRecommendations(FerrobyReplyContents& contents)
{
    const auto pending = NetworkManagerState::mIsFriendRequestAlreadyPendingDelegate;
    for (FriendRecommendation& suggestion : contents.maFriends) {
        // A suggestion whose friend request is already pending is skipped before its stars are
        // written, so the map keeps its earlier value for that name.
        if (pending != nullptr && pending(suggestion.getFriendToAdd()))
            continue;
        // Stars of -1 when the reply carried none.
        maStars[suggestion.getFriendToAdd()] = suggestion.getStars();
        // The move comes last because the line above still reads the name and the stars.
        maFriendRecommendations.push_back(new FriendRecommendation(std::move(suggestion)));
    }
}

void NetworkViewModelManager::UpdateLocalPlayerLevelPosition(const vystl::wstring& levelName,
                                                             std::int32_t position)
{
    // Without a profile the id is -1, and a negative id stores nothing. Otherwise the new position
    // overwrites the known one, unlike in UpdateZudavWallPositions, where the first entry wins.
    const std::int32_t eventId = spProfile != nullptr ? spProfile->GetLevelCompleteId(levelName) : -1;
    if (eventId >= 0)
        maEventPositions[eventId] = position;
}

std::int32_t NetworkViewModelManager::GetLocalPlayerLevelPosition(const vystl::wstring& levelName) const
{
    const std::int32_t eventId = spProfile != nullptr ? spProfile->GetLevelCompleteId(levelName) : -1;
    const auto found = maEventPositions.find(eventId);
    // The conditional applies to both tests together: an unknown level and a level without a
    // position both give -1.
    return eventId < 0 || found == maEventPositions.end() ? -1 : found->second;
}

std::int32_t NetworkViewModelManager::GetScoreForPlayerPersonalBest(const vystl::wstring& name,
                                                                    std::int32_t eventId) const
{
    const auto wall = maZudavWalls.find(eventId);
    if (wall == maZudavWalls.end())
        return -1;
    // The first entry with the name decides. A result of -1 means either no wall for the event or
    // no such name on it.
    for (const ScoreEntry* entry : wall->second)
        if (entry->mName == name)
            return entry->miScore;
    return -1;
}

void NetworkViewModelManager::SetRivalResult(ChallengeRivalResult* owned)
{
    // Takes ownership of the argument, or clears both pointers when it is null. The result already
    // owned must not be passed in, as it would be deleted and then stored.
    delete mpOwnedRivalResult;
    mpOwnedRivalResult = owned;
    mpChallengeRivalResult = owned;
}

NetworkViewModelManager::EOperationStatus NetworkViewModelManager::GetOperationStatus(OperationId id) const
{
    const auto found = maOperations.find(id);
    // An id that was never issued and one already released both read as unknown.
    return found == maOperations.end() ? E_OPERATION_UNKNOWN : found->second;
}

void NetworkViewModelManager::ReleaseOperation(OperationId id)
{
    // Releasing the id of a running request does not cancel it: Update still handles the reply,
    // and FinishOperation then finds no entry to change.
    maOperations.erase(id);
}

void NetworkViewModelManager::FinishOperation(OperationId id, bool succeeded)
{
    const auto found = maOperations.find(id);
    if (found != maOperations.end() && found->second == E_OPERATION_RUNNING)
        found->second = succeeded ? E_OPERATION_SUCCEEDED : E_OPERATION_FAILED;
}

void NetworkViewModelManager::StagePageReply(const vystl::vector<Recommendation>& recommendations,
                                             const vystl::vector<Challenge>& yourTurn)
{
    // Only one set of staged records is held, as copies; staging again before a page request
    // replaces it.
    mbReplyStaged = true;
    maStagedRecommendations = recommendations;
    maStagedYourTurn = yourTurn;
}

void NetworkViewModelManager::StagePageReplyText(const vystl::wstring& reply)
{
    mbReplyTextStaged = true;
    mStagedReplyText = reply;
}

void NetworkViewModelManager::setChallengeLists(const vystl::vector<Challenge>& yourTurn,
                                                const vystl::vector<Challenge>& theirTurn,
                                                const vystl::vector<Challenge>& starts)
{
    // Pairs each given list with the owned list it replaces. Unlike a reply, these challenges are
    // neither filtered by name nor sorted.
    const std::pair<const vystl::vector<Challenge>*, vystl::vector<Challenge*>*> lists[] = {
        {&yourTurn, &maChallengesYourTurn},
        {&theirTurn, &maChallengesTheirTurn},
        {&starts, &maChallengesStarts}};
    for (const auto& list : lists) {
        DeleteAll(*list.second);
        for (const Challenge& challenge : *list.first)
            list.second->push_back(new Challenge(challenge));
    }
}

void NetworkViewModelManager::setZudavWall(std::int32_t eventId, const vystl::vector<ScoreEntry>& wall)
{
    // For a new event the lookup creates an empty wall, and DeleteAll then has nothing to do.
    // Unlike a wall from a reply, this one is not passed to the profile.
    vystl::vector<ScoreEntry*>& stored = maZudavWalls[eventId];
    DeleteAll(stored);
    for (const ScoreEntry& entry : wall)
        stored.push_back(new ScoreEntry(entry));
}

void NetworkViewModelManager::setChallengeRivalResults(ChallengeRivalResult* result)
{
    // Deletes the owned result first, then points at the given one without taking it over. It must
    // outlive its use here, and the caller remains responsible for it.
    SetRivalResult(nullptr);
    mpChallengeRivalResult = result;
}

} // namespace Network
} // namespace ZarvoLib
