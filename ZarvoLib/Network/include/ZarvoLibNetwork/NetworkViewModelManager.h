#pragma once
// What the online screens show: the game's client of the web components' view queries. A generator
// composes a query, queues it on the game's HTTP queue (NetworkHTTPRequestManager) and returns at
// once; in the network update in which the query finished successfully, Update reads the reply
// (the platform's reply buffer) and rebuilds the view models: the challenge and recommendation
// lists, the friend suggestions, the star totals, the zudav walls and the player's places in them.
// Screens poll the operation they got back to know when to read the lists.
//
// Ownership: the manager owns every record it lists and deletes it when its list is emptied (a
// page request empties the lists its page fills, before any reply), the rival result at the next
// compete request and the history at the next history request; a level's zudav-wall entries die
// when a newer wall of that level arrives. The caller owns the operation a generator returns and
// deletes it once it has finished; a caller that leaves earlier hands it to ReleaseRequest. The
// zudav-wall request is named by an id instead (its operation is the manager's). Replies are
// parsed on the manager's own heap, one document at a time. Main thread only.

#include <cstddef>
#include <cstdint>

#include "VySTL/map.h"
#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "VySTL/vector_map.h"
#include "ZarvoLibNetwork/Challenge.h"
#include "ZarvoLibNetwork/ChallengeHistory.h"
#include "ZarvoLibNetwork/ChallengeRivalResult.h"
#include "ZarvoLibNetwork/FerrobyQueries.h"
#include "ZarvoLibNetwork/FriendRecommendation.h"
#include "ZarvoLibNetwork/HTTPServerOperation.h"
#include "ZarvoLibNetwork/Recommendation.h"
#include "ZarvoLibNetwork/ScoreEntry.h"

namespace ZarvoLib {
namespace Network {

class FerrobyReplyReader;
struct FerrobyReplyContents;
class IViewModelProfile;
class NetworkHTTPRequestManager;

class NetworkViewModelManager {
public:
    // The heap every reply is parsed on. A full challenges page (256 entries a list, about 240 KB of
    // text, near the reply buffer's 262,143 bytes) needs more than 1 MB of tree; 4 MB holds it.
    static constexpr int KI_JSON_HEAP_BYTES = 4 << 20;

    // Event id (game-mode complete id) to the local player's zudav-wall place counted from 0.
    // Kept as a sorted vector with room for a place in every level of the data set (three modes of
    // 18 levels), so a level finished for the first time adds its place without a heap call.
    using PositionDictionary = vystl::vector_map<std::int32_t, std::int32_t>;
    static constexpr std::size_t KU_EVENT_POSITIONS_ROOM = 3 * 18;
    // A zudav-wall request: the mode (0 classic, 1 arcade, 2 endless) and the event id.
    struct ZudavWallRequest {
        int mode;
        std::int32_t levelId;
    };
    // What a finished request's reply fills (-1 while it is being set up).
    enum ERequestKind : std::int32_t {
        E_KIND_NONE = -1,
        E_KIND_PAGE = 0,
        E_KIND_ZUDAV_WALL = 1,
        E_KIND_ZUDAV_WALL_OTHER = 2,
        E_KIND_HISTORY = 3,
        E_KIND_START = 4,
        E_KIND_COMPETE = 5,
        E_KIND_IGNORE = 6,
        E_KIND_OPT_IN = 7,
    };

    // The profile and level catalogue the replies update (null: stories are all dropped, zudav
    // walls change no table and places are kept only by event id).
    // Returns the profile it replaces.
    static IViewModelProfile* SetProfile(IViewModelProfile* profile)
    {
        IViewModelProfile* replaced = spProfile;
        spProfile = profile;
        return replaced;
    }
    static IViewModelProfile* GetProfile() { return spProfile; }

    NetworkViewModelManager();
    ~NetworkViewModelManager();
    NetworkViewModelManager(const NetworkViewModelManager&) = delete;
    NetworkViewModelManager& operator=(const NetworkViewModelManager&) = delete;

    // Takes the reply heap (KI_JSON_HEAP_BYTES from the system allocator) and sets the reply
    // parser on it; the network manager's Construct calls it once. A manager used without it (one
    // made on its own) takes the heap at its first reply instead.
    void Construct();
    bool HasReplyHeap() const { return mpReader != nullptr; }

    // The queue the queries go through (the network manager gives its own). Without one a query
    // fails at once, since no server can be reached.
    void SetRequestManager(NetworkHTTPRequestManager* requests) { mpRequests = requests; }

    // The query of a page request: the page-request component and the page's name ("" for a page
    // outside the table).
    static vystl::wstring PageQuery(EPageContents page);
    // The friends list's name of the player with that online-services id, asked of the platform
    // each time (the local player's name not yet read is the localised "you"); empty when the list
    // lacks it or no platform answers. Records ask it once, when they are built.
    static vystl::wstring LookUpFriendName(long long corvaId);
    // The same through the manager's cache: the first answer for an id (an empty one too) is kept
    // until Reset.
    vystl::wstring GetFriendName(long long corvaId);
    // Empties the name cache only.
    void Reset() { maFriendNames.clear(); }

    // Generators. Each queues its query and returns the operation; the caller owns it.
    // Empties the lists the page fills (ClearPageLists), then asks for the page.
    HTTPServerOperation* GeneratePageViewModels(EPageContents page);
    // The player's opt-in to being recommended to others ("RecommendFriends" 1).
    HTTPServerOperation* GetFriendsOptInParams();
    // Drops the friend just added from the suggestions: the query names the others in list order
    // (URL-encoded by the platform), and the suggestion list is emptied until the reply rebuilds it.
    HTTPServerOperation* GenerateFriendsRecommendationViewModelAfterAdd(const vystl::wstring& addedGamertag);
    // Starts a challenge against the rival (64-bit online id); the answer is
    // getChallengeStartSuccessful, false from this call until a reply says "Succeeded": true.
    HTTPServerOperation* StartChallenge(std::int64_t rivalId);
    // Asks for the rival's result to beat; getChallengeRivalResults is null until it arrives.
    HTTPServerOperation* CompeteWithRival(std::int64_t rivalId);
    // Asks for the history against the rival; getGetChallengeHistory is null until it arrives.
    HTTPServerOperation* GenerateChallengeHistoryViewModel(std::int64_t rivalId);
    // A caller that leaves before its operation finished: the manager forgets the request (its reply
    // is not read) and the queue deletes the operation when it ends. A finished one is deleted now.
    void ReleaseRequest(HTTPServerOperation* operation);

    // Once per network update, right after the request queue: reads the replies of the requests that
    // finished in it, in issue order, and forgets every finished request.
    void Update();

    // Deletes the records of the lists the current page contents fill (0: the three challenge
    // lists and the stories; 1: the challenge lists; 2: the stories; 3: the friend suggestions).
    void ClearPageLists();
    // Reply handlers (Update's): the page reply's eight updates in order, and the ones below.
    void ProcessPageResults(const vystl::wstring& reply);
    // Sort predicate of the starts never played: true when a's rival name is larger, code unit by
    // code unit (unsigned), a longer name larger than its prefix; names sort descending.
    static bool CompareChallengeStarts(const Challenge* a, const Challenge* b);
    // Records the local player's 0-based place in the named level's zudav wall (by its complete id;
    // a name the catalogue lacks changes nothing).
    void UpdateLocalPlayerLevelPosition(const vystl::wstring& levelName, std::int32_t position);
    // -1 when no place was recorded for the named level.
    std::int32_t GetLocalPlayerLevelPosition(const vystl::wstring& levelName) const;

    EPageContents getPageContents() const { return mePageContents; }
    // The queries of every page request so far, oldest first.
    const vystl::vector<vystl::wstring>& getPageRequests() const { return maPageRequests; }
    const vystl::vector<FriendRecommendation*>& getFriendRecommendationList() const
    {
        return maFriendRecommendations;
    }
    const vystl::map<vystl::wstring, std::int32_t>& getGamerTagToStarsDictionary() const { return maStars; }
    // The stories about levels the player has opened, in reply order.
    const vystl::vector<Recommendation*>& getRecommendationList() const { return maRecommendations; }
    const vystl::vector<Challenge*>& getChallengeYourTurnList() const { return maChallengesYourTurn; }
    const vystl::vector<Challenge*>& getChallengeTheirTurnList() const { return maChallengesTheirTurn; }
    // Rivals played before in reply order, then the others by CompareChallengeStarts.
    const vystl::vector<Challenge*>& getChallengeStartsList() const { return maChallengesStarts; }
    bool getChallengeStartSuccessful() const { return mbChallengeStartSuccessful; }
    // Null until a compete reply carried "RivalData".
    ChallengeRivalResult* getChallengeRivalResults() const { return mpChallengeRivalResult; }
    // Null until a history reply carried "You" and "Them".
    ChallengeHistory* getGetChallengeHistory() const { return mpChallengeHistory; }
    bool getPlayerAllowsFriendsRecommendation() const { return mbPlayerAllowsFriendsRecommendation; }
    void setPlayerAllowsFriendsRecommendation(bool allows) { mbPlayerAllowsFriendsRecommendation = allows; }
    // The player's zudav-wall places by event id.
    const PositionDictionary& getEventLocalPlayerPositionDictionary() const { return maEventPositions; }
    // The best score of the first row with exactly that name on the level's stored zudav wall; -1
    // when the level has no stored wall or no row has the name.
    std::int32_t GetScoreForPlayerPersonalBest(const vystl::wstring& name, std::int32_t eventId) const;
    // The requests whose reply has not been read yet.
    std::size_t getPendingRequestCount() const { return maRequests.size(); }

    // A zudav-wall request is named by its id, never by a pointer: the manager disposes of its
    // operation in the update in which it finishes, so a caller that polls later asks by id. 0 names
    // no request.
    using OperationId = std::int32_t;
    enum EOperationStatus : int {
        // No such request: never made, or released by its caller.
        E_OPERATION_UNKNOWN = 0,
        E_OPERATION_RUNNING = 1,
        E_OPERATION_SUCCEEDED = 2,
        E_OPERATION_FAILED = 3,
    };
    // Room kept for the event page's taps during play: requests in flight (and their kept lists),
    // zudav-wall requests not yet released, and the zudav-wall requests listed for inspection.
    // Beyond them a list grows (a heap call no session makes).
    static constexpr std::size_t KU_REQUESTS_ROOM = 32;
    static constexpr std::size_t KU_OPERATIONS_ROOM = 32;
    static constexpr std::size_t KU_ZUDAV_WALL_REQUESTS_ROOM = 64;
    // Queues the zudav-wall request of a level of a mode and answers its id. On success the reply
    // has replaced the level's wall (and the profile's table) before the request counts as finished.
    OperationId GenerateSingleZudavWall(int mode, std::int32_t levelId);
    // Where the request stands; a finished request keeps its outcome until it is released.
    EOperationStatus GetOperationStatus(OperationId id) const;
    // The caller lets go of the request: its record is forgotten, finished or not.
    void ReleaseOperation(OperationId id);
    // The requests made and not yet released, finished or not.
    std::size_t getOperationCount() const { return maOperations.size(); }
    const vystl::vector<ZudavWallRequest>& getZudavWallRequests() const { return maZudavWallRequests; }

    // Test aids.
    // The next page request succeeds at once, without a query, and brings these records.
    void StagePageReply(const vystl::vector<Recommendation>& recommendations,
                        const vystl::vector<Challenge>& yourTurn);
    // The next page request succeeds at once, without a query, with this reply text read as a
    // page reply.
    void StagePageReplyText(const vystl::wstring& reply);
    // The three challenge lists as a page reply would leave them (copies).
    void setChallengeLists(const vystl::vector<Challenge>& yourTurn,
                           const vystl::vector<Challenge>& theirTurn, const vystl::vector<Challenge>& starts);
    // The level's stored zudav wall, top first (copies).
    void setZudavWall(std::int32_t eventId, const vystl::vector<ScoreEntry>& wall);
    // A rival result the caller keeps (not owned).
    void setChallengeRivalResults(ChallengeRivalResult* result);
    void setEventLocalPlayerPosition(std::int32_t eventId, std::int32_t position)
    {
        maEventPositions[eventId] = position;
    }
    // Ends a running zudav-wall request with that outcome as if its reply had been read (a request
    // that is not running stays as it is).
    void FinishOperation(OperationId id, bool succeeded);

private:
    struct ViewModelRequest {
        HTTPServerOperation* mpOperation = nullptr;
        ERequestKind meKind = E_KIND_NONE;
        bool mbOwnsOperation = false;
        // The zudav wall's id (0 for other kinds).
        OperationId miId = 0;
    };

    HTTPServerOperation* Queue(const vystl::wstring& query, ERequestKind kind);
    // Parses the reply of the kind into contents; false when it does not count.
    bool Read(ERequestKind kind, const vystl::wstring& reply, FerrobyReplyContents& contents);
    void HandleReply(const ViewModelRequest& request);
    void UpdateZudavWallPositions(FerrobyReplyContents& contents);
    void UpdateStars(FerrobyReplyContents& contents);
    void UpdateChallengeYourTurns(FerrobyReplyContents& contents);
    void UpdateChallengeTheirTurns(FerrobyReplyContents& contents);
    void UpdateChallengeStarts(FerrobyReplyContents& contents);
    void UpdateRecommendationStories(FerrobyReplyContents& contents);
    void UpdateRecommendationZudavWalls(FerrobyReplyContents& contents);
    void UpdateFriendRecommendations(FerrobyReplyContents& contents);
    void UpdateHighScoreList(std::int32_t eventId, const vystl::vector<ScoreEntry*>& entries);
    void SetRivalResult(ChallengeRivalResult* owned);

    static inline IViewModelProfile* spProfile = nullptr;

    NetworkHTTPRequestManager* mpRequests = nullptr;
    FerrobyReplyReader* mpReader = nullptr;
    EPageContents mePageContents = E_PAGE_CONTENTS_NONE;
    vystl::vector<FriendRecommendation*> maFriendRecommendations;
    vystl::map<vystl::wstring, std::int32_t> maStars;
    vystl::vector<Recommendation*> maRecommendations;
    vystl::map<std::int32_t, vystl::vector<ScoreEntry*>> maZudavWalls;
    PositionDictionary maEventPositions;
    vystl::vector<Challenge*> maChallengesYourTurn;
    vystl::vector<Challenge*> maChallengesTheirTurn;
    vystl::vector<Challenge*> maChallengesStarts;
    bool mbChallengeStartSuccessful = false;
    // The rival result shown: the owned one, or one a test keeps.
    ChallengeRivalResult* mpChallengeRivalResult = nullptr;
    ChallengeRivalResult* mpOwnedRivalResult = nullptr;
    ChallengeHistory* mpChallengeHistory = nullptr;
    vystl::map<long long, vystl::wstring> maFriendNames;
    vystl::vector<ViewModelRequest> maRequests;
    bool mbPlayerAllowsFriendsRecommendation = false;

    vystl::vector<vystl::wstring> maPageRequests;
    bool mbReplyStaged = false;
    vystl::vector<Recommendation> maStagedRecommendations;
    vystl::vector<Challenge> maStagedYourTurn;
    bool mbReplyTextStaged = false;
    vystl::wstring mStagedReplyText;
    vystl::vector<ZudavWallRequest> maZudavWallRequests;
    // The latest zudav wall's query (about 100 units), kept.
    static constexpr std::size_t KU_ZUDAV_WALL_QUERY_ROOM = 128;
    vystl::wstring mZudavWallQuery;
    // Ids ascend, so a new request's status goes in at the end of the sorted table.
    vystl::vector_map<OperationId, EOperationStatus> maOperations;
    // Update's walk over the requests and the ones it keeps, reused.
    vystl::vector<ViewModelRequest> maRequestsWalked;
    vystl::vector<ViewModelRequest> maRequestsKept;
    OperationId miLastOperationId = 0;
};

} // namespace Network
} // namespace ZarvoLib
