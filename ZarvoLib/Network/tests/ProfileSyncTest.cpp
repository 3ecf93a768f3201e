// The profile sync frame by frame against the stand-in platform and a stand-in profile: level
// reports one after another, the challenge queries on the login queue, and pending records that
// clear only on success.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "NetworkFixture.h"
#include "TestSupport/TelemetryRecorder.h"
#include "ZarvoLibNetwork/IProfileSyncSource.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibNetwork/NetworkProfileSyncManager.h"

namespace {

using namespace ZarvoLib::Network;
using NetworkTest::gPlatform;
using TelemetryTest::gRecorder;

// The profile's pending state, and what the sync did to it.
class FakeSource final : public IProfileSyncSource {
public:
    std::uint32_t GetLoadedProfile() override { return muLoaded; }
    bool GetNextLevelRequiringSync(LevelReport& out) override
    {
        for (LevelReport& level : maLevels) {
            if (!IsUploaded(level.mLevel)) {
                out = level;
                return true;
            }
        }
        return false;
    }
    void SetPersonalBestUploaded(const vystl::wstring& levelName) override
    {
        maUploaded.push_back(levelName);
    }
    void SavePlayerProfiles() override { maCalls.push_back("save"); }
    bool GetSendResults(SendResults& out) override
    {
        out = mSend;
        return mbSend;
    }
    bool GetComplete(std::int64_t& rivalId, std::int32_t& score) override
    {
        rivalId = 5;
        score = 700;
        return mbComplete;
    }
    bool GetAbort(std::int64_t& rivalId) override
    {
        rivalId = 6;
        return mbAbort;
    }
    bool GetCancel(std::int64_t& rivalId) override
    {
        rivalId = 9;
        return mbCancel;
    }
    void ClearSendResults() override { Clear(mbSend, "clear send"); }
    void ClearComplete() override { Clear(mbComplete, "clear complete"); }
    void ClearAbort() override { Clear(mbAbort, "clear abort"); }
    void ClearCancel() override { Clear(mbCancel, "clear cancel"); }

    bool IsUploaded(const vystl::wstring& level) const
    {
        return std::find(maUploaded.begin(), maUploaded.end(), level) != maUploaded.end();
    }
    void Clear(bool& valid, const std::string& call)
    {
        valid = false;
        maCalls.push_back(call);
    }

    std::vector<LevelReport> maLevels;
    std::vector<vystl::wstring> maUploaded;
    std::vector<std::string> maCalls;
    SendResults mSend;
    bool mbSend = false;
    bool mbComplete = false;
    bool mbAbort = false;
    bool mbCancel = false;
    // The profile loaded (0: none).
    std::uint32_t muLoaded = 1;
};

class ProfileSyncTest : public NetworkTest::NetworkFixture {
protected:
    void SetUp() override
    {
        NetworkFixture::SetUp();
        TelemetryTest::Bind();
        Input::mGetFerrobyViewModelDelegate = [](int id, const vystl::wstring& query) {
            Record(id, Narrow(query));
        };
        Input::mFixUpHTTPRequestResponseDelegate = [](int) {};
        gPlatform.mbConnected = true;
        gPlatform.mbLoggedIn = true;
        mManager.SetLoggedInToFerroby(true);
        mSaved = NetworkProfileSyncManager::GetSource();
        NetworkProfileSyncManager::SetSource(&mSource);
        for (int i = 1; i <= 3; ++i) {
            IProfileSyncSource::LevelReport level;
            level.mLevel = vystl::wstring(u"classic") + char16_t(u'0' + i);
            level.miModeTypeId = 100;
            level.miModeLevelId = i;
            level.miScore = 1000 * i;
            level.miVehicle = 3 + 7 * 2;
            level.miAttemptsPending = i;
            mSource.maLevels.push_back(level);
        }
    }
    void TearDown() override
    {
        NetworkProfileSyncManager::SetSource(mSaved);
        TelemetryTest::Unbind();
        NetworkFixture::TearDown();
    }
    // One update in which the platform answers the last request (error 0 succeeds).
    void Answer(int error)
    {
        gPlatform.mResults[gPlatform.mIds.back()] = {error, -1};
        mManager.Update();
        gPlatform.mResults.clear();
    }

    NetworkManager mManager;
    NetworkProfileSyncManager* mSync = mManager.GetProfileSyncManager();
    FakeSource mSource;
    IProfileSyncSource* mSaved = nullptr;
};

TEST_F(ProfileSyncTest, ThreeLevelsAreReportedOneAfterAnotherAndSavedOnceAfterTheLast)
{
    mSync->Start();
    EXPECT_FALSE(mSync->IsIdle());
    ASSERT_EQ(gPlatform.mRequests, (std::vector<std::string>{"UploadGameReport 100 1 1000 17 1 1"}));
    for (int level = 1; level <= 3; ++level) {
        mManager.Update();
        EXPECT_EQ(gPlatform.mRequests.size(), static_cast<std::size_t>(level)) << "waits for the answer";
        Answer(0);
        // The next report goes out in the frame in which the previous one succeeded.
        EXPECT_EQ(gPlatform.mRequests.size(), static_cast<std::size_t>(level < 3 ? level + 1 : 3));
        EXPECT_EQ(mSource.maCalls.size(), level < 3 ? 0u : 1u);
    }
    EXPECT_EQ(gPlatform.mRequests[2], "UploadGameReport 100 3 3000 17 3 1");
    EXPECT_EQ(mSource.maUploaded.size(), 3u);
    EXPECT_EQ(mSource.maCalls, (std::vector<std::string>{"save"}));
    EXPECT_TRUE(mSync->IsIdle());
    EXPECT_TRUE(gRecorder.maEvents.empty());
}

TEST_F(ProfileSyncTest, AFailedSecondReportLeavesTheRestPending)
{
    mSync->Start();
    Answer(0);
    Answer(5);
    EXPECT_TRUE(mSync->IsIdle());
    EXPECT_EQ(mSource.maUploaded, (std::vector<vystl::wstring>{u"classic1"}));
    EXPECT_TRUE(mSource.maCalls.empty()) << "nothing saved";
    EXPECT_EQ(gPlatform.mRequests.size(), 2u);
    // The next sync starts again at the second level.
    mSync->Start();
    EXPECT_EQ(gPlatform.mRequests.back(), "UploadGameReport 100 2 2000 17 2 1");
}

TEST_F(ProfileSyncTest, APendingAbortSendsOneFriendQueryAndClearsOnlyOnSuccess)
{
    mSource.maLevels.clear();
    mSource.mbAbort = true;
    for (int error : {3, 0}) {
        mManager.SetLoggedInToFerroby(true);
        mSync->Start();
        EXPECT_FALSE(mSync->IsIdle());
        mManager.Update();
        EXPECT_EQ(gPlatform.mRequests.back(), "&getComponent=challenges&action=AbortChallenge&friend=6");
        Answer(error);
        // The sync reads the outcome in the next update.
        mManager.Update();
        EXPECT_TRUE(mSync->IsIdle());
        EXPECT_EQ(mSource.mbAbort, error != 0) << error;
    }
    EXPECT_EQ(gPlatform.mRequests.size(), 2u) << "no game report";
    EXPECT_EQ(mSource.maCalls, (std::vector<std::string>{"clear abort"}));
    EXPECT_TRUE(gRecorder.maEvents.empty());
}

// The network update runs the sync before the queue: a query the queue ends in one update is read
// by the sync in the next one, never in the same one.
TEST_F(ProfileSyncTest, TheSyncReadsAQueryTheQueueEndedInTheFollowingUpdate)
{
    mSource.maLevels.clear();
    mSource.mbComplete = true;
    mSync->Start();
    mManager.Update();
    ASSERT_EQ(gPlatform.mRequests,
              (std::vector<std::string>{"&getComponent=challenges&action=Complete&corvaid=5&score=700"}));
    Answer(0);
    EXPECT_TRUE(mSource.maCalls.empty()) << "the sync went before the queue ended the query";
    EXPECT_TRUE(mSource.mbComplete);
    EXPECT_FALSE(mSync->IsIdle());
    mManager.Update();
    EXPECT_EQ(mSource.maCalls, (std::vector<std::string>{"clear complete"}));
    EXPECT_TRUE(mSync->IsIdle());
}

TEST_F(ProfileSyncTest, PendingResultsGoFirstOnTheLoginQueueWithOneTelemetryEvent)
{
    mSource.maLevels.clear();
    mSource.mbSend = true;
    mSource.mbComplete = true;
    mSource.mbCancel = true;
    mSource.mSend.miRivalId = 5000000001LL;
    mSource.mSend.miEventId = 103;
    mSource.mSend.mValues.miScore = 123456;
    mSource.mSend.mValues.miVehicle = 17;
    // A general query queued before is served after the login queries.
    HTTPServerOperation* general =
        mManager.GetNetworkHTTPRequestManager()->DoGeneralHTTPRequest(u"&general", false);
    mSync->Start();
    ASSERT_EQ(gRecorder.maEvents.size(), 1u) << "sent in the same call";
    EXPECT_EQ(gRecorder.maEvents[0].mModule, "FRBY");
    EXPECT_EQ(gRecorder.maEvents[0].mGroup, "CHAL");
    EXPECT_EQ(gRecorder.maEvents[0].mString, "SENT");
    EXPECT_EQ(gRecorder.maEvents[0].maParameters,
              (std::vector<std::string>{"cvid=5000000001", "evid=103", "imme=false", "sctg=123456"}));
    const std::vector<std::string> expected = {
        "&getComponent=challenges&action=SetResults&corvaid=5000000001&event=103&score=123456&crashes=0"
        "&explosions=0&combos=0&demolitions=0&skill_shots=0&features=0&s_features=0&vehicle=17",
        "&getComponent=challenges&action=Complete&corvaid=5&score=700",
        "&getComponent=challenges&action=CancelChallengeAttempt&corvaid=9",
        "&general",
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        mManager.Update();
        ASSERT_EQ(gPlatform.mRequests.size(), i + 1);
        EXPECT_EQ(gPlatform.mRequests[i], expected[i]);
        Answer(0);
    }
    EXPECT_TRUE(mSync->IsIdle());
    EXPECT_EQ(mSource.maCalls, (std::vector<std::string>{"clear send", "clear complete", "clear cancel"}));
    delete general;
}

TEST_F(ProfileSyncTest, OfflineOrWithoutTheWebLoginNothingStarts)
{
    mSource.mbAbort = true;
    const struct {
        bool connected, loggedIn, ferroby;
    } rows[] = {{false, true, true}, {true, false, true}, {true, true, false}};
    for (const auto& row : rows) {
        gPlatform.mbConnected = row.connected;
        gPlatform.mbLoggedIn = row.loggedIn;
        mManager.SetLoggedInToFerroby(row.ferroby);
        mSync->Start();
        EXPECT_TRUE(mSync->IsIdle());
        mManager.Update();
    }
    EXPECT_TRUE(gPlatform.mRequests.empty());
    EXPECT_TRUE(mSource.mbAbort);
}

// Whatever the order of the sign-in and the profile's load, the profile's pending score goes once,
// at the first frame at which both have happened; a profile loaded later is synced in its turn.
TEST_F(ProfileSyncTest, APendingScoreGoesAtTheFirstSignInAfterItsProfileIsLoadedInEitherOrder)
{
    const std::vector<IProfileSyncSource::LevelReport> levels = {mSource.maLevels[0]};
    for (bool signInFirst : {true, false}) {
        SCOPED_TRACE(signInFirst);
        gPlatform.mRequests.clear();
        NetworkManager manager;
        // No profile yet: nothing is pending.
        mSource.maLevels.clear();
        mSource.maUploaded.clear();
        mSource.muLoaded = 0;
        manager.SetLoggedInToFerroby(signInFirst);
        if (signInFirst)
            manager.GetProfileSyncManager()->Start();
        manager.Update();
        EXPECT_TRUE(gPlatform.mRequests.empty());
        // The save is read.
        mSource.maLevels = levels;
        mSource.muLoaded = 7;
        manager.Update();
        if (!signInFirst) {
            EXPECT_TRUE(gPlatform.mRequests.empty()) << "not signed in yet";
            manager.SetLoggedInToFerroby(true);
            manager.GetProfileSyncManager()->Start();
        }
        ASSERT_EQ(gPlatform.mRequests, (std::vector<std::string>{"UploadGameReport 100 1 1000 17 1 1"}));
        gPlatform.mResults[gPlatform.mIds.back()] = {0, -1};
        for (int i = 0; i < 3; ++i)
            manager.Update();
        gPlatform.mResults.clear();
        EXPECT_EQ(mSource.maUploaded, (std::vector<vystl::wstring>{u"classic1"}));
        EXPECT_EQ(gPlatform.mRequests.size(), 1u) << "the profile is synced once";
        // Another profile is loaded while signed in: its own score goes.
        mSource.maUploaded.clear();
        mSource.muLoaded = 8;
        manager.Update();
        EXPECT_EQ(gPlatform.mRequests.size(), 2u);
    }
}

// Another player's sign-in at the start: the first log-in's sync found no profile, the profile is
// read while the next log-in is made, and once it is in place the loaded profile's sync starts in
// the network update, before the sign-in's own sync in the same update. The second start finds a
// sync running and sends nothing again: each pending report and query goes once.
TEST_F(ProfileSyncTest, ASyncStartedWhileOneIsRunningSendsNothingTwice)
{
    const std::vector<IProfileSyncSource::LevelReport> levels = mSource.maLevels;
    mSource.maLevels.clear();
    mSource.muLoaded = 0;
    mSync->Start();
    mManager.Update();
    EXPECT_TRUE(mSync->IsIdle());
    gPlatform.mbLoggedIn = false;
    mSource.maLevels = levels;
    mSource.mbAbort = true;
    mSource.muLoaded = 4;
    mManager.Update();
    EXPECT_TRUE(gPlatform.mRequests.empty()) << "not logged in";

    gPlatform.mbLoggedIn = true;
    mManager.Update();
    mSync->Start();
    mManager.Update();
    ASSERT_EQ(gPlatform.mRequests,
              (std::vector<std::string>{"UploadGameReport 100 1 1000 17 1 1",
                                        "&getComponent=challenges&action=AbortChallenge&friend=6"}));
    // Every request succeeds: the reports go one after another, the abort clears.
    for (int i = 0; i < 8; ++i) {
        for (int id : gPlatform.mIds)
            gPlatform.mResults[id] = {0, -1};
        mManager.Update();
    }
    EXPECT_TRUE(mSync->IsIdle());
    EXPECT_EQ(mSource.maUploaded, (std::vector<vystl::wstring>{u"classic1", u"classic2", u"classic3"}));
    EXPECT_EQ(gPlatform.mRequests.size(), 4u) << "three reports and the abort, each once";
    EXPECT_EQ(std::count(mSource.maCalls.begin(), mSource.maCalls.end(), "clear abort"), 1);
}

// Loaded while offline: nothing goes until a sign-in, and a failed sync is not retried by itself.
TEST_F(ProfileSyncTest, AProfileLoadedOfflineWaitsForTheSignInAndAFailureWaitsForTheNext)
{
    mManager.SetLoggedInToFerroby(false);
    mSource.muLoaded = 3;
    mManager.Update();
    EXPECT_TRUE(gPlatform.mRequests.empty());
    mManager.SetLoggedInToFerroby(true);
    mManager.Update();
    ASSERT_EQ(gPlatform.mRequests.size(), 1u) << "signed in: the loaded profile is synced";
    Answer(5);
    for (int i = 0; i < 3; ++i)
        mManager.Update();
    EXPECT_EQ(gPlatform.mRequests.size(), 1u) << "the failed level waits for the next sign-in";
    EXPECT_TRUE(mSource.maUploaded.empty());
}

// A sync still running when the game goes hands its queries back to the queue.
TEST_F(ProfileSyncTest, ASyncStillRunningWhenTheManagerGoesLeavesNothingBehind)
{
    auto manager = std::make_unique<NetworkManager>();
    manager->SetLoggedInToFerroby(true);
    mSource.mbAbort = true;
    mSource.mbCancel = true;
    manager->GetProfileSyncManager()->Start();
    manager->Update();
    EXPECT_FALSE(manager->GetProfileSyncManager()->IsIdle());
    manager.reset();
    EXPECT_TRUE(mSource.mbAbort);
}

} // namespace
