// The view-model manager frame by frame against the stand-in platform: each generator's query goes
// through the HTTP queue, the reply the platform holds in the update its operation finishes is read
// into the lists, and failed or abandoned requests change nothing. The profile is a stand-in that
// records what the replies ask of it.
#include <map>
#include <set>
#include <string>
#include <vector>

// The heap-call counters are left out of the sanitizer builds.
#if __has_include("FrameCounters/HeapCalls.h")
#include "FrameCounters/HeapCalls.h"
#define VIEW_MODEL_COUNTS_HEAP_CALLS 1
#endif
#include "NetworkFixture.h"
#include "Z4Language/LanguageManager.h"
#include "ZarvoLibNetwork/IViewModelProfile.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibNetwork/NetworkViewModelManager.h"

namespace {

using namespace ZarvoLib::Network;
using NetworkTest::gPlatform;

std::u16string gReply;
std::map<long long, std::u16string> gFriends;
std::set<std::u16string> gPendingFriendRequests;
int gNameLookups = 0;

// The profile's answers: the levels opened, and the zudav walls handed to the high-score tables.
class FakeProfile final : public IViewModelProfile {
public:
    std::int32_t GetLevelCompleteId(const vystl::wstring& levelName) const override
    {
        return levelName == u"arcade1" ? 201 : -1;
    }
    bool IsLevelOpened(std::int32_t completeId) const override { return mOpened.count(completeId) != 0; }
    void UpdateHighScoreList(std::int32_t completeId, const vystl::vector<ScoreEntry*>& entries,
                             NetworkViewModelManager&) override
    {
        std::vector<std::u16string> names;
        for (const ScoreEntry* entry : entries)
            names.emplace_back(entry->mName.c_str());
        mTables.emplace_back(completeId, names);
    }

    std::set<std::int32_t> mOpened;
    std::vector<std::pair<std::int32_t, std::vector<std::u16string>>> mTables;
};

class ViewModelManagerTest : public NetworkTest::NetworkFixture {
protected:
    void SetUp() override
    {
        NetworkFixture::SetUp();
        gReply.clear();
        gFriends = {{41, u"Al"}, {42, u"Bob"}, {43, u"Cy"}, {7, u"Rival7"}, {8, u"Me"}};
        gPendingFriendRequests.clear();
        gNameLookups = 0;
        Input::mGetFerrobyViewModelDelegate = [](int id, const vystl::wstring& query) {
            Record(id, Narrow(query));
        };
        Input::mFixUpHTTPRequestResponseDelegate = [](int) {};
        // The platform's URL encoding, seen in the queries: "+" becomes "%2B".
        Input::mSetURLEncodedParam = [](vystl::wstring text) { gEncoded = text; };
        State::mGetURLEncodedParamDelegate = [] {
            vystl::wstring out;
            for (char16_t c : gEncoded)
                out += c == u'+' ? vystl::wstring(u"%2B") : vystl::wstring(1, c);
            return out;
        };
        State::mGetHTTPRequestBufferDelegate = [] { return vystl::wstring(gReply.c_str()); };
        State::mGetFriendNameDelegate = [](long long id) {
            ++gNameLookups;
            const auto found = gFriends.find(id);
            return vystl::wstring(found == gFriends.end() ? u"" : found->second.c_str());
        };
        State::mIsFriendRequestAlreadyPendingDelegate = [](vystl::wstring name) {
            return gPendingFriendRequests.count(std::u16string(name.c_str())) != 0;
        };
        gPlatform.mbConnected = true;
        gPlatform.mbLoggedIn = true;
        mManager.SetLoggedInToFerroby(true);
        mSavedProfile = NetworkViewModelManager::GetProfile();
        NetworkViewModelManager::SetProfile(&mProfile);
    }
    void TearDown() override
    {
        NetworkViewModelManager::SetProfile(mSavedProfile);
        NetworkFixture::TearDown();
    }

    // The queue sends the query in this update, and the platform answers it in the next with the
    // reply (error 0 succeeds). The query sent.
    std::string Answer(const std::u16string& reply, int error = 0)
    {
        // A failure drops the web login; each row starts signed in.
        mManager.SetLoggedInToFerroby(true);
        const std::size_t sent = gPlatform.mRequests.size();
        mManager.Update();
        EXPECT_EQ(gPlatform.mRequests.size(), sent + 1) << "one query goes out";
        gReply = reply;
        gPlatform.mResults[gPlatform.mIds.back()] = {error, -1};
        mManager.Update();
        gPlatform.mResults.clear();
        return gPlatform.mRequests.back();
    }
    // A page request answered with the reply; the operation goes once it has finished.
    void Page(EPageContents page, const std::u16string& reply)
    {
        HTTPServerOperation* operation = mModels->GeneratePageViewModels(page);
        Answer(reply);
        EXPECT_TRUE(operation->IsSuccessful());
        delete operation;
    }
    static std::vector<std::u16string> Names(const vystl::vector<Challenge*>& list)
    {
        std::vector<std::u16string> names;
        for (const Challenge* challenge : list)
            names.emplace_back(challenge->getTheirName().c_str());
        return names;
    }

    static inline vystl::wstring gEncoded;
    NetworkManager mManager;
    NetworkViewModelManager* mModels = mManager.GetNetworkViewModelManager();
    FakeProfile mProfile;
    IViewModelProfile* mSavedProfile = nullptr;
};

const char16_t* const K_CHALLENGES_PAGE = uR"({
  "YourTurn": [{"TheirId": "7", "NewScore": "1500", "EventId": "101"}, {"TheirId": "99"}],
  "TheirTurn": [{"TheirId": "7"}, "not an object"],
  "Starts": [{"TheirId": "41", "LastCompleteTime": ""}, {"TheirId": "42"}, {"TheirId": "99"},
             {"TheirId": "43", "LastCompleteTime": "3 days ago"}]})";

TEST_F(ViewModelManagerTest, APageRequestEmptiesItsListsAtOnceAndTheReplyRebuildsThem)
{
    mModels->setChallengeLists(vystl::vector<Challenge>(3), vystl::vector<Challenge>(3),
                               vystl::vector<Challenge>(3));
    HTTPServerOperation* page = mModels->GeneratePageViewModels(E_PAGE_CONTENTS_CHALLENGES);
    EXPECT_TRUE(mModels->getChallengeYourTurnList().empty());
    EXPECT_TRUE(mModels->getChallengeTheirTurnList().empty());
    EXPECT_TRUE(mModels->getChallengeStartsList().empty());
    EXPECT_EQ(Answer(K_CHALLENGES_PAGE), "&getComponent=page_request_interface&action=GetIOSChallenges");
    ASSERT_TRUE(page->IsSuccessful());
    delete page;
    // Rivals outside the friends list (99) are dropped; played rivals come first, then the others
    // by name, descending.
    EXPECT_EQ(Names(mModels->getChallengeYourTurnList()), (std::vector<std::u16string>{u"Rival7"}));
    EXPECT_EQ(mModels->getChallengeYourTurnList()[0]->getNewScore(), 1500);
    EXPECT_EQ(Names(mModels->getChallengeTheirTurnList()), (std::vector<std::u16string>{u"Rival7"}));
    EXPECT_EQ(Names(mModels->getChallengeStartsList()), (std::vector<std::u16string>{u"Cy", u"Bob", u"Al"}));

    // Two requests before either reply: both replies append.
    HTTPServerOperation* first = mModels->GeneratePageViewModels(E_PAGE_CONTENTS_CHALLENGES);
    HTTPServerOperation* second = mModels->GeneratePageViewModels(E_PAGE_CONTENTS_CHALLENGES);
    Answer(K_CHALLENGES_PAGE);
    Answer(K_CHALLENGES_PAGE);
    EXPECT_EQ(mModels->getChallengeStartsList().size(), 6u);
    delete first;
    delete second;

    // A page of friend suggestions leaves the challenges alone.
    mModels->ReleaseRequest(mModels->GeneratePageViewModels(E_PAGE_CONTENTS_FRIEND_RECOMMENDATIONS));
    EXPECT_EQ(mModels->getChallengeStartsList().size(), 6u);
}

// A page near the reply buffer's 262,143 bytes, every list at the 256 entries the reader keeps, fits
// the manager's JSON heap whole.
TEST_F(ViewModelManagerTest, AFullPageReplyFitsTheJsonHeap)
{
    std::u16string reply = u"{";
    for (const char16_t* list : {u"YourTurn", u"TheirTurn", u"Starts"}) {
        reply += (reply.size() > 1 ? u", \"" : u"\"") + std::u16string(list) + u"\": [";
        for (int i = 0; i < 256; ++i)
            reply += std::u16string(i ? u", " : u"") +
                     u"{\"TheirId\": \"7\", \"TotalPlayed\": \"12\", \"YourLastScore\": \"1200000\", "
                     u"\"TheirLastScore\": \"980000\", \"YourStreak\": \"2\", \"TheirStreak\": \"0\", "
                     u"\"YourLastStreak\": \"1\", \"TheirLastStreak\": \"3\", \"LastCompleteTime\": "
                     u"\"2 days ago\", \"NewScore\": \"1500000\", \"EventId\": \"103\", \"Vehicle\": "
                     u"\"17\", \"StartTime\": \"yesterday at 10:42\"}";
        reply += u"]";
    }
    reply += u"}";
    ASSERT_GT(reply.size(), 230000u);
    ASSERT_LT(reply.size(), 262143u);
    Page(E_PAGE_CONTENTS_CHALLENGES, reply);
    EXPECT_EQ(mModels->getChallengeYourTurnList().size(), 256u);
    EXPECT_EQ(mModels->getChallengeTheirTurnList().size(), 256u);
    EXPECT_EQ(mModels->getChallengeStartsList().size(), 256u);
}

TEST_F(ViewModelManagerTest, CompareChallengeStartsOrdersNamesDescendingByCodeUnit)
{
    const struct {
        const char16_t* a;
        const char16_t* b;
        bool larger;
    } rows[] = {
        {u"Bob", u"Al", true},  {u"Al", u"Bob", false},  {u"Ann", u"An", true},
        {u"An", u"Ann", false}, {u"Z", u"A", true},      {u"a", u"Z", true},
        {u"Al", u"Al", false},  {u"\uFF21", u"z", true}, // unsigned 16-bit code units
    };
    for (const auto& row : rows) {
        Challenge a;
        Challenge b;
        a.setTheirName(row.a);
        b.setTheirName(row.b);
        EXPECT_EQ(NetworkViewModelManager::CompareChallengeStarts(&a, &b), row.larger)
            << std::string(row.a, row.a + 1);
    }
}

TEST_F(ViewModelManagerTest, AFerrobyPageKeepsStoriesOfOpenedLevelsAndFeedsTheWalls)
{
    mProfile.mOpened = {101, 102};
    mModels->setEventLocalPlayerPosition(999, 5);
    Page(E_PAGE_CONTENTS_FERROBY_NUMBERS, uR"({
      "ZudavWallPositions": [{"evnt": 101, "pos": 0}, {"evnt": 101, "pos": 9}, {"evnt": 305, "pos": 3}],
      "Stars": [{"gamertag": "Brakeless", "stars": "42"}, {"gamertag": "Skidmark", "stars": "7 stars"}],
      "Stories": [{"EventID": 101, "Gamertag": "Al"}, {"EventID": 103, "Gamertag": "Bob"},
                  {"EventID": 102, "Gamertag": "Cy"}, {"EventID": 101, "Gamertag": "Cy"}],
      "ZudavWalls": {"305": [{"corvaid": 7, "score": 900}, {"corvaid": 8, "score": 800}]},
      "friends": [{"FriendToAdd": "Tailgater", "Stars": 55}, {"FriendToAdd": "Pending"}]})");
    // The positions are replaced whole; a level named twice keeps its first place.
    EXPECT_EQ(mModels->getEventLocalPlayerPositionDictionary(),
              (NetworkViewModelManager::PositionDictionary{{101, 0}, {305, 3}}));
    EXPECT_EQ(mModels->getGamerTagToStarsDictionary().at(u"Brakeless"), 42);
    EXPECT_EQ(mModels->getGamerTagToStarsDictionary().at(u"Skidmark"), 7);
    // The story about the locked level 103 is dropped; stories about one level are all kept.
    std::vector<std::int32_t> stories;
    for (const Recommendation* story : mModels->getRecommendationList())
        stories.push_back(story->getEventID());
    EXPECT_EQ(stories, (std::vector<std::int32_t>{101, 102, 101}));
    ASSERT_EQ(mProfile.mTables.size(), 1u);
    EXPECT_EQ(mProfile.mTables[0].first, 305);
    EXPECT_EQ(mProfile.mTables[0].second, (std::vector<std::u16string>{u"Rival7", u"Me"}));
    EXPECT_EQ(mModels->GetScoreForPlayerPersonalBest(u"Me", 305), 800);
    EXPECT_EQ(mModels->GetScoreForPlayerPersonalBest(u"Nobody", 305), -1);
    EXPECT_EQ(mModels->GetScoreForPlayerPersonalBest(u"Me", 101), -1);
    EXPECT_EQ(mModels->getFriendRecommendationList().size(), 2u);
    EXPECT_EQ(mModels->getGamerTagToStarsDictionary().at(u"Pending"), -1) << "no stars: -1";

    // A newer wall of the level replaces the old one.
    const auto id = mModels->GenerateSingleZudavWall(2, 305);
    EXPECT_EQ(Answer(uR"({"ZudavWalls": {"305": [{"corvaid": 8, "score": 1200}]}})"),
              "&getComponent=speedwall&action=GetZudavWall&locationId=305&zudavWallType=ZidiZudi");
    EXPECT_EQ(mModels->GetOperationStatus(id), NetworkViewModelManager::E_OPERATION_SUCCEEDED);
    EXPECT_EQ(mModels->GetScoreForPlayerPersonalBest(u"Me", 305), 1200);
    EXPECT_EQ(mModels->GetScoreForPlayerPersonalBest(u"Rival7", 305), -1);
    mModels->ReleaseOperation(id);
    EXPECT_EQ(mModels->getOperationCount(), 0u);
}

TEST_F(ViewModelManagerTest, AFriendRequestAlreadyPendingKeepsASuggestionOutOfTheList)
{
    gPendingFriendRequests = {u"Pending"};
    Page(E_PAGE_CONTENTS_FRIEND_RECOMMENDATIONS,
         uR"({"friends": [{"FriendToAdd": "Pending", "Stars": 9}, {"FriendToAdd": "Ok"}]})");
    ASSERT_EQ(mModels->getFriendRecommendationList().size(), 1u);
    EXPECT_EQ(mModels->getFriendRecommendationList()[0]->getFriendToAdd(), u"Ok");
    EXPECT_EQ(mModels->getGamerTagToStarsDictionary().count(u"Pending"), 0u);
}

TEST_F(ViewModelManagerTest, AddingTheSecondOfFourSuggestionsNamesTheOtherThreeInOrder)
{
    Page(E_PAGE_CONTENTS_FRIEND_RECOMMENDATIONS,
         uR"({"friends": [{"FriendToAdd": "A+1"}, {"FriendToAdd": "B"}, {"FriendToAdd": "C"},
                            {"FriendToAdd": "D"}]})");
    ASSERT_EQ(mModels->getFriendRecommendationList().size(), 4u);
    HTTPServerOperation* ignore = mModels->GenerateFriendsRecommendationViewModelAfterAdd(u"B");
    EXPECT_TRUE(mModels->getFriendRecommendationList().empty()) << "until the reply";
    EXPECT_EQ(Answer(uR"({"Stars": [{"gamertag": "E", "stars": "3"}], "friends": [{"FriendToAdd": "E"}]})"),
              "&getComponent=friend_recommends&action=Ignore&refresh=true&ignoreGamertag=B&rec1=A%2B1&rec2=C&"
              "rec3=D");
    ASSERT_EQ(mModels->getFriendRecommendationList().size(), 1u);
    EXPECT_EQ(mModels->getGamerTagToStarsDictionary().at(u"E"), -1) << "the suggestion's own stars win";
    delete ignore;
}

// The replies that set one flag or record: each row is a request, its reply and what it leaves.
TEST_F(ViewModelManagerTest, StartCompeteHistoryAndOptInReplies)
{
    mModels->setPlayerAllowsFriendsRecommendation(true);
    const struct {
        const char16_t* reply;
        bool allows;
    } optIns[] = {
        {u"{\"RecommendFriends\": 2}", false},
        {u"{}", false}, // absent: unchanged
        {u"{\"RecommendFriends\": 1}", true},
        {u"{\"RecommendFriends\": \"1\"}", true}, // not an integer: unchanged
    };
    for (const auto& row : optIns) {
        HTTPServerOperation* operation = mModels->GetFriendsOptInParams();
        EXPECT_EQ(Answer(row.reply), "&getComponent=friend_recommends&action=GetCanRecommendFriends");
        EXPECT_EQ(mModels->getPlayerAllowsFriendsRecommendation(), row.allows)
            << std::u16string(row.reply).size();
        delete operation;
    }

    const struct {
        const char16_t* reply;
        int error;
        bool succeeded;
    } starts[] = {
        {u"{\"Succeeded\": true}", 0, true},
        {u"{\"Succeeded\": false}", 0, false},
        {u"{\"Succeeded\": true}", 3, false}, // a failed query reads nothing
        {u"{}", 0, false},
        {u"[true]", 0, false},
    };
    for (const auto& row : starts) {
        HTTPServerOperation* operation = mModels->StartChallenge(42);
        EXPECT_FALSE(mModels->getChallengeStartSuccessful()) << "false from the request on";
        EXPECT_EQ(Answer(row.reply, row.error), "&getComponent=challenges&action=StartChallenge&corvaid=42");
        EXPECT_EQ(mModels->getChallengeStartSuccessful(), row.succeeded) << row.error;
        delete operation;
    }

    HTTPServerOperation* compete = mModels->CompeteWithRival(7);
    Answer(u"{\"RivalData\": {\"TheirCorvaId\": 7, \"TheirScore\": \"1500\"}}");
    ASSERT_NE(mModels->getChallengeRivalResults(), nullptr);
    EXPECT_EQ(mModels->getChallengeRivalResults()->getTheirScore(), 1500);
    delete compete;
    compete = mModels->CompeteWithRival(7);
    EXPECT_EQ(mModels->getChallengeRivalResults(), nullptr) << "the held result goes at the request";
    Answer(u"{\"Rival\": {}}");
    EXPECT_EQ(mModels->getChallengeRivalResults(), nullptr);
    delete compete;

    HTTPServerOperation* history = mModels->GenerateChallengeHistoryViewModel(7);
    Answer(uR"({"TheirId": 7, "Played": "9", "You": {"Won": "5"}})");
    EXPECT_EQ(mModels->getGetChallengeHistory(), nullptr) << "no \"Them\": no record";
    delete history;
    history = mModels->GenerateChallengeHistoryViewModel(7);
    Answer(uR"({"TheirId": 7, "Played": "9", "You": {"Won": "5"}, "Them": {"Won": "4"}})");
    ASSERT_NE(mModels->getGetChallengeHistory(), nullptr);
    EXPECT_EQ(mModels->getGetChallengeHistory()->getThemWon(), 4);
    EXPECT_EQ(mModels->getGetChallengeHistory()->getTheirName(), u"Rival7");
    delete history;
    EXPECT_EQ(mModels->getPendingRequestCount(), 0u);
}

TEST_F(ViewModelManagerTest, AFailedZudavWallChangesNothingAndItsOperationGoes)
{
    const auto id = mModels->GenerateSingleZudavWall(0, 101);
    EXPECT_EQ(mModels->GetOperationStatus(id), NetworkViewModelManager::E_OPERATION_RUNNING);
    // The failure ends the web login, and the request tries no sign-in (none may start).
    Answer(uR"({"ZudavWalls": {"101": [{"corvaid": 8, "score": 1}]}})", 1);
    EXPECT_EQ(mModels->GetOperationStatus(id), NetworkViewModelManager::E_OPERATION_FAILED);
    EXPECT_EQ(mModels->GetScoreForPlayerPersonalBest(u"Me", 101), -1);
    EXPECT_TRUE(mProfile.mTables.empty());
    EXPECT_EQ(mModels->getPendingRequestCount(), 0u);
}

// A screen that leaves before its page arrived hands the operation back: the reply is not read and
// the queue deletes the operation when the request ends (the sanitizer build sees any misuse).
TEST_F(ViewModelManagerTest, ARequestLeftBeforeItFinishedIsNotReadAndGoesWithTheQueue)
{
    HTTPServerOperation* page = mModels->GeneratePageViewModels(E_PAGE_CONTENTS_CHALLENGES);
    mManager.Update();
    ASSERT_EQ(gPlatform.mRequests.size(), 1u);
    mModels->ReleaseRequest(page);
    EXPECT_EQ(mModels->getPendingRequestCount(), 0u);
    gReply = K_CHALLENGES_PAGE;
    gPlatform.mResults[gPlatform.mIds.back()] = {0, -1};
    mManager.Update();
    EXPECT_TRUE(mModels->getChallengeStartsList().empty());
    // Queued and not yet sent: the same.
    HTTPServerOperation* queued = mModels->StartChallenge(1);
    mModels->ReleaseRequest(queued);
    mManager.Update();
    ASSERT_EQ(gPlatform.mRequests.size(), 2u) << "it still goes out";
    gReply = u"{\"Succeeded\": true}";
    gPlatform.mResults[gPlatform.mIds.back()] = {0, -1};
    mManager.Update();
    EXPECT_FALSE(mModels->getChallengeStartSuccessful()) << "not read";
    EXPECT_FALSE(mManager.GetNetworkHTTPRequestManager()->IsNetworkOperationActive());
    // A finished operation handed back is deleted at once.
    HTTPServerOperation* finished = mModels->StartChallenge(1);
    Answer(u"{}");
    mModels->ReleaseRequest(finished);
}

TEST_F(ViewModelManagerTest, FriendNamesAreAskedOnceUntilReset)
{
    EXPECT_EQ(mModels->GetFriendName(41), u"Al");
    EXPECT_EQ(mModels->GetFriendName(41), u"Al");
    EXPECT_EQ(mModels->GetFriendName(5), u"");
    EXPECT_EQ(mModels->GetFriendName(5), u"");
    EXPECT_EQ(gNameLookups, 2) << "an empty answer is kept too";
    gFriends[41] = u"Alan";
    EXPECT_EQ(mModels->GetFriendName(41), u"Al");
    mModels->Reset();
    EXPECT_EQ(mModels->GetFriendName(41), u"Alan");
    EXPECT_EQ(gNameLookups, 3);
}

TEST_F(ViewModelManagerTest, RecordsNameTheLocalPlayerNotYetReadAsYou)
{
    // The platform's placeholder while the local player's name is not read yet.
    gFriends[8] = u"NOT_YET_SET";
    ZarvoLib::LocalisedString& text = ZarvoLib::LanguageManager::Strings[ZarvoLib::StringId::YOU];
    const ZarvoLib::LocalisedString saved = text;
    text.mText = u"You";
    const vystl::wstring you = ZarvoLib::LanguageManager::FindString(ZarvoLib::StringId::YOU);
    Page(E_PAGE_CONTENTS_FERROBY_NUMBERS, uR"({"YourTurn": [{"TheirId": "8"}],
      "ZudavWalls": {"305": [{"corvaid": 8, "score": 800}]}})");
    ASSERT_EQ(mProfile.mTables.size(), 1u);
    EXPECT_EQ(mProfile.mTables[0].second, (std::vector<std::u16string>{you.c_str()}));
    EXPECT_EQ(Names(mModels->getChallengeYourTurnList()), (std::vector<std::u16string>{you.c_str()}));
    text = saved;
}

TEST_F(ViewModelManagerTest, ThePlayersPlaceIsKeptByTheLevelsCompleteId)
{
    mModels->UpdateLocalPlayerLevelPosition(u"arcade1", 4);
    EXPECT_EQ(mModels->getEventLocalPlayerPositionDictionary().at(201), 4);
    EXPECT_EQ(mModels->GetLocalPlayerLevelPosition(u"arcade1"), 4);
    mModels->UpdateLocalPlayerLevelPosition(u"nowhere", 2);
    EXPECT_EQ(mModels->getEventLocalPlayerPositionDictionary().size(), 1u);
    EXPECT_EQ(mModels->GetLocalPlayerLevelPosition(u"nowhere"), -1);
}

// A level finished for the first time adds its place in a play frame: every level of the data set
// finds room kept at the view model's construction, whatever the order the places come in.
TEST_F(ViewModelManagerTest, APlaceForEveryLevelFitsTheKeptRoom)
{
    NetworkViewModelManager models;
    const std::size_t levels = NetworkViewModelManager::KU_EVENT_POSITIONS_ROOM;
#ifdef VIEW_MODEL_COUNTS_HEAP_CALLS
    FrameCounters::StartCountingHeapCalls();
#endif
    // Ids from the last level down, so that each one goes in before the ones already there.
    for (std::size_t i = levels; i-- > 0;)
        models.setEventLocalPlayerPosition(static_cast<std::int32_t>(100 + i),
                                           static_cast<std::int32_t>(i % 7));
    models.setEventLocalPlayerPosition(100, 9); // a level's place again replaces it
#ifdef VIEW_MODEL_COUNTS_HEAP_CALLS
    FrameCounters::StopCountingHeapCalls();
    EXPECT_EQ(FrameCounters::GetHeapCallCounts().mlProgram, 0);
#endif
    const NetworkViewModelManager::PositionDictionary& places =
        models.getEventLocalPlayerPositionDictionary();
    ASSERT_EQ(places.size(), levels);
    EXPECT_EQ(places.at(100), 9);
    for (std::size_t i = 1; i < levels; ++i)
        EXPECT_EQ(places.at(static_cast<std::int32_t>(100 + i)), static_cast<std::int32_t>(i % 7));
    EXPECT_EQ(places.find(100 + static_cast<std::int32_t>(levels)), places.end());
}

} // namespace
