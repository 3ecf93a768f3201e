#pragma once
// What the online screens show, as far as the profile reads and writes it. In this form nothing
// comes from or goes to a server: the local player's place in each level's table is kept here,
// and the rival's result of the last challenge is whatever a test gives it (none otherwise). A page
// request is recorded and answered at once: with the reply a test staged, else as failed, since
// no server can be reached.

#include <cstddef>
#include <cstdint>

#include "VySTL/map.h"
#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "ZarvoLibNetwork/Challenge.h"
#include "ZarvoLibNetwork/ChallengeRivalResult.h"
#include "ZarvoLibNetwork/FerrobyQueries.h"
#include "ZarvoLibNetwork/HTTPServerOperation.h"
#include "ZarvoLibNetwork/Recommendation.h"
#include "ZarvoLibNetwork/ScoreEntry.h"

namespace ZarvoLib {
namespace Network {

class FerrobyReplyReader;
class NetworkHTTPRequestManager;

class NetworkViewModelManager {
public:
    // Event id (game-mode type id + level id) to the local player's zudav-wall place counted from
    // 0 (-1: none).
    using PositionDictionary = vystl::map<std::int32_t, std::int32_t>;
    // A zudav-wall request: the mode (0 classic, 1 arcade, 2 endless) and the event id.
    struct ZudavWallRequest {
        int mode;
        std::int32_t levelId;
    };

    NetworkViewModelManager();
    ~NetworkViewModelManager();
    NetworkViewModelManager(const NetworkViewModelManager&) = delete;
    NetworkViewModelManager& operator=(const NetworkViewModelManager&) = delete;

    // The queue the challenge queries go through (the network manager gives its own). Without one
    // a query fails at once, since no server can be reached.
    void SetRequestManager(NetworkHTTPRequestManager* requests) { mpRequests = requests; }

    // The query of a page request: the page-request component and the page's name ("" for a page
    // outside the table).
    static vystl::wstring PageQuery(EPageContents page);
    // The friends list's name of the player with that online-services id; empty when the list
    // lacks it or no platform answers. Records ask it once, when they are built.
    static vystl::wstring GetFriendName(long long corvaId);

    // Empties the lists the page fills and sends the page's query. The caller owns the returned
    // operation and deletes it once it has finished.
    HTTPServerOperation* GeneratePageViewModels(EPageContents page);
    EPageContents getPageContents() const { return mePageContents; }
    // The queries of every page request so far, oldest first.
    const vystl::vector<vystl::wstring>& getPageRequests() const { return maPageRequests; }

    // The recommendation stories and the challenges where it is the player's turn, as the last
    // page reply filled them.
    const vystl::vector<Recommendation>& getRecommendationList() const { return maRecommendations; }
    const vystl::vector<Challenge>& getChallengeYourTurnList() const { return maChallengesYourTurn; }

    // Test aid: the next page request succeeds and its reply brings these records.
    void StagePageReply(const vystl::vector<Recommendation>& recommendations,
                        const vystl::vector<Challenge>& yourTurn)
    {
        mbReplyStaged = true;
        maStagedRecommendations = recommendations;
        maStagedYourTurn = yourTurn;
    }

    // Records the local player's 0-based place in the level's table.
    void UpdateLocalPlayerLevelPosition(const vystl::wstring& levelName, std::int32_t position)
    {
        maLocalPlayerLevelPositions[levelName] = position;
    }
    // -1 when no place was recorded for the level.
    std::int32_t GetLocalPlayerLevelPosition(const vystl::wstring& levelName) const
    {
        const auto found = maLocalPlayerLevelPositions.find(levelName);
        return found == maLocalPlayerLevelPositions.end() ? -1 : found->second;
    }
    // The challenges where it is the rival's turn and the rivals that can be challenged, in the order
    // the last page reply gave them.
    const vystl::vector<Challenge>& getChallengeTheirTurnList() const { return maChallengesTheirTurn; }
    const vystl::vector<Challenge>& getChallengeStartsList() const { return maChallengesStarts; }
    // Test aid: the three challenge lists as a page reply would leave them.
    void setChallengeLists(const vystl::vector<Challenge>& yourTurn,
                           const vystl::vector<Challenge>& theirTurn, const vystl::vector<Challenge>& starts)
    {
        maChallengesYourTurn = yourTurn;
        maChallengesTheirTurn = theirTurn;
        maChallengesStarts = starts;
    }

    // Queues the query that starts a challenge against the rival (64-bit online id), or asks for
    // the rival's result to beat. The caller owns the operation and deletes it once it has finished
    // and its result was read: the start's answer through getChallengeStartSuccessful, the rival's
    // result through getChallengeRivalResults.
    HTTPServerOperation* StartChallenge(std::int64_t rivalId);
    HTTPServerOperation* CompeteWithRival(std::int64_t rivalId);
    // Whether the server agreed to the last start it answered: false until a start reply says
    // "Succeeded": true; a reply without it leaves the flag as it was.
    bool getChallengeStartSuccessful() const { return mbChallengeStartSuccessful; }
    // Once per network update, right after the request queue: reads the replies of the challenge
    // queries that finished in it and forgets every finished query.
    void Update();

    // The best score of the first row with exactly that name on the level's stored zudav wall; -1
    // when the level has no stored wall or no row has the name.
    std::int32_t GetScoreForPlayerPersonalBest(const vystl::wstring& name, std::int32_t eventId) const;
    // Test aid: the level's stored zudav wall, top first.
    void setZudavWall(std::int32_t eventId, const vystl::vector<ScoreEntry>& wall)
    {
        maZudavWalls[eventId] = wall;
    }

    // The rival's result of the last challenge; null when there is none. Not owned.
    ChallengeRivalResult* getChallengeRivalResults() const { return mpChallengeRivalResult; }
    // Test aid.
    void setChallengeRivalResults(ChallengeRivalResult* result) { mpChallengeRivalResult = result; }

    // A running or finished request is named by its id, never by a pointer: the network layer
    // disposes of an operation in the update in which it finishes, so a caller that polls later
    // asks by id. 0 names no request.
    using OperationId = std::int32_t;
    enum EOperationStatus : int {
        // No such request: never made, or released by its caller.
        E_OPERATION_UNKNOWN = 0,
        E_OPERATION_RUNNING = 1,
        E_OPERATION_SUCCEEDED = 2,
        E_OPERATION_FAILED = 3,
    };

    // Queues the zudav-wall request of a level of a mode and answers its id. On success the
    // network layer replaces the level's local list before it marks the request finished. Offline
    // the request only runs until the network layer (or a test) finishes it.
    OperationId GenerateSingleZudavWall(int mode, std::int32_t levelId);
    // Where the request stands; a finished request keeps its outcome until it is released.
    EOperationStatus GetOperationStatus(OperationId id) const;
    // The caller lets go of the request: its record is forgotten, finished or not.
    void ReleaseOperation(OperationId id);
    // Ends a running request with its outcome (a request that is not running stays as it is).
    void FinishOperation(OperationId id, bool succeeded);
    // The requests made and not yet released, finished or not.
    std::size_t getOperationCount() const { return maOperations.size(); }
    const vystl::vector<ZudavWallRequest>& getZudavWallRequests() const { return maZudavWallRequests; }
    // The player's zudav-wall places; nothing fills it offline but a test.
    const PositionDictionary& getEventLocalPlayerPositionDictionary() const { return maEventPositions; }
    // Test aid.
    void setEventLocalPlayerPosition(std::int32_t eventId, std::int32_t position)
    {
        maEventPositions[eventId] = position;
    }

private:
    // The challenge queries in flight: the operation (the caller's) and whether it was a start.
    struct ChallengeRequest {
        HTTPServerOperation* mpOperation;
        bool mbStart;
    };
    HTTPServerOperation* QueueChallengeQuery(const vystl::wstring& query, bool start);

    NetworkHTTPRequestManager* mpRequests = nullptr;
    vystl::vector<ChallengeRequest> maChallengeRequests;
    FerrobyReplyReader* mpReader = nullptr;
    bool mbChallengeStartSuccessful = false;
    // The rival's result read from the last compete reply (owned).
    ChallengeRivalResult* mpOwnedRivalResult = nullptr;
    vystl::vector<Challenge> maChallengesTheirTurn;
    vystl::vector<Challenge> maChallengesStarts;
    vystl::map<std::int32_t, vystl::vector<ScoreEntry>> maZudavWalls;
    vystl::map<vystl::wstring, std::int32_t> maLocalPlayerLevelPositions;
    EPageContents mePageContents = E_PAGE_CONTENTS_NONE;
    vystl::vector<vystl::wstring> maPageRequests;
    vystl::vector<Recommendation> maRecommendations;
    vystl::vector<Challenge> maChallengesYourTurn;
    bool mbReplyStaged = false;
    vystl::vector<Recommendation> maStagedRecommendations;
    vystl::vector<Challenge> maStagedYourTurn;
    ChallengeRivalResult* mpChallengeRivalResult = nullptr;
    PositionDictionary maEventPositions;
    vystl::vector<ZudavWallRequest> maZudavWallRequests;
    vystl::map<OperationId, EOperationStatus> maOperations;
    OperationId miLastOperationId = 0;
};

} // namespace Network
} // namespace ZarvoLib
