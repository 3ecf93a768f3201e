// The silent sign-in frame by frame against the stand-in platform, a stand-in device account and a
// stand-in game: where it starts by itself and where it does not, connect, log in (the device's
// own log-in when details are asked for), the profile sync it waits for, and the rules that stop
// a second attempt after a failure.
#include <memory>
#include <string>
#include <vector>

#include "NetworkFixture.h"
#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibNetwork/IProfileSyncSource.h"
#include "ZarvoLibNetwork/ISignInGame.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibNetwork/NetworkProfileSyncManager.h"
#include "ZarvoLibNetwork/SilentSignInManager.h"

namespace {

using namespace ZarvoLib::Network;
using NetworkTest::gPlatform;
using HI = Microsoft::Xna::Framework::HardwareInterface;

struct Device {
    bool mbSignedIn = true;
    std::int64_t miQuorvexId = 901;
};
Device gDevice;

class FakeGame final : public ISignInGame {
public:
    std::int64_t GetProfileQuorvexId() override { return miQuorvexId; }
    bool IsSignInScreenShowing() override { return mbSignInScreen; }
    void SetSeenConnectToFerrobyMessage() override { ++miSeenMessages; }
    bool IsLevelPlaying() override { return false; }

    std::int64_t miQuorvexId = 901;
    bool mbSignInScreen = false;
    int miSeenMessages = 0;
};

// One level waiting for its report, until the sync marks it.
class OneLevelSource final : public IProfileSyncSource {
public:
    std::uint32_t GetLoadedProfile() override { return 1; }
    bool GetNextLevelRequiringSync(LevelReport& out) override
    {
        if (!mbPending)
            return false;
        out.mLevel = u"zeru_rezi";
        out.miModeTypeId = 300;
        out.miModeLevelId = 1;
        out.miScore = 4464;
        return true;
    }
    void SetPersonalBestUploaded(const vystl::wstring&) override { mbPending = false; }
    void SavePlayerProfiles() override { ++miSaves; }
    bool GetSendResults(SendResults&) override { return false; }
    bool GetComplete(std::int64_t&, std::int32_t&) override { return false; }
    bool GetAbort(std::int64_t&) override { return false; }
    bool GetCancel(std::int64_t&) override { return false; }
    void ClearSendResults() override { }
    void ClearComplete() override { }
    void ClearAbort() override { }
    void ClearCancel() override { }

    bool mbPending = true;
    int miSaves = 0;
};

class SilentSignInTest : public NetworkTest::NetworkFixture {
protected:
    void SetUp() override
    {
        NetworkFixture::SetUp();
        gDevice = Device();
        HI::IsSignedInToFirstPartyOnline = [] { return gDevice.mbSignedIn; };
        HI::GetCurrentQuorvexId = [] { return gDevice.miQuorvexId; };
        mpSavedGame = SilentSignInManager::GetGame();
        SilentSignInManager::SetGame(&mGame);
        mpSavedSource = NetworkProfileSyncManager::GetSource();
        NetworkProfileSyncManager::SetSource(&mSource);
        Input::mGetFerrobyViewModelDelegate = [](int id, const vystl::wstring& query) {
            Record(id, "Ferroby " + Narrow(query));
        };
    }
    void TearDown() override
    {
        mpManager.reset();
        NetworkProfileSyncManager::SetSource(mpSavedSource);
        SilentSignInManager::SetGame(mpSavedGame);
        HI::IsSignedInToFirstPartyOnline = nullptr;
        HI::GetCurrentQuorvexId = nullptr;
        NetworkFixture::TearDown();
    }

    // One game update in which the platform answers the operation (error 0 succeeds).
    void UpdateAnswering(int operation, int error)
    {
        gPlatform.mResults[operation] = {error, -1};
        mpManager->Update();
        gPlatform.mResults.clear();
    }
    // Answers the last request with error; a connect or log-in that succeeds changes the
    // platform's state as the platform would.
    void Answer(int error)
    {
        const std::string& request = gPlatform.mRequests.back();
        if (error == 0 && request.rfind("Connect", 0) == 0)
            gPlatform.mbConnected = true;
        if (error == 0 && (request == "LogIn" || request == "PelmarLogIn"))
            gPlatform.mbLoggedIn = true;
        UpdateAnswering(gPlatform.mIds.back(), error);
    }
    // Connect, log-in answered with 14, the device's log-in, the report of the one pending level.
    void SignInFully()
    {
        mpManager->Update();
        Answer(0);
        mpManager->Update();
        Answer(SilentSignInManager::KI_ERROR_DISPLAY_LOGIN);
        Answer(0);
        Answer(0);
        mpManager->Update();
    }

    SilentSignInManager* SignIn() { return mpManager->GetSilentSignInManager(); }
    std::size_t RequestCount() const { return gPlatform.mRequests.size(); }

    FakeGame mGame;
    OneLevelSource mSource;
    ISignInGame* mpSavedGame = nullptr;
    IProfileSyncSource* mpSavedSource = nullptr;
    std::unique_ptr<NetworkManager> mpManager = std::make_unique<NetworkManager>();
};

// Signed in to the device's service with the profile of the same account, on the main menu: the
// attempt starts in the first update, at the step the platform has reached.
TEST_F(SilentSignInTest, StartsByItselfInTheFirstUpdateAtThePlatformsStep)
{
    struct Case {
        bool mbConnected;
        bool mbLoggedIn;
        SilentSignInManager::EState meState;
        std::vector<std::string> mRequests;
    };
    const Case cases[] = {
        {false, false, SilentSignInManager::E_STATE_CONNECTING, {"Connect 1"}},
        {true, false, SilentSignInManager::E_STATE_LOGGING_IN, {"LogIn"}},
        // Already connected and logged in but not to the web components: the sync starts at once.
        {true, true, SilentSignInManager::E_STATE_SYNCHRONISING, {"UploadGameReport 300 1 4464 0 0 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.meState));
        NetworkFixture::SetUp();
        mpManager = std::make_unique<NetworkManager>();
        mSource.mbPending = true;
        gPlatform.mbConnected = c.mbConnected;
        gPlatform.mbLoggedIn = c.mbLoggedIn;
        EXPECT_TRUE(mpManager->IsServerConnectionPossible()); // nothing attempted yet
        mpManager->Update();
        EXPECT_EQ(SignIn()->GetState(), c.meState);
        EXPECT_TRUE(SignIn()->IsSignInRunning());
        EXPECT_TRUE(SignIn()->HasAttempted());
        EXPECT_EQ(gPlatform.mRequests, c.mRequests);
        EXPECT_EQ(mpManager->IsLoggedInToFerroby(), c.meState == SilentSignInManager::E_STATE_SYNCHRONISING);
    }
}

// Connect, log in (details asked for: the device's own log-in instead), then the profile sync;
// the sign-in ends only when the sync has drained, and the next update sees it succeeded.
TEST_F(SilentSignInTest, ConnectsLogsInAndWaitsForTheSync)
{
    mpManager->Update();
    Answer(0);
    ASSERT_EQ(gPlatform.mRequests.back(), "LogIn");
    EXPECT_EQ(SignIn()->GetState(), SilentSignInManager::E_STATE_LOGGING_IN);
    Answer(SilentSignInManager::KI_ERROR_DISPLAY_LOGIN);
    ASSERT_EQ(gPlatform.mRequests.back(), "PelmarLogIn");
    EXPECT_EQ(SignIn()->GetState(), SilentSignInManager::E_STATE_LOGGING_IN);
    EXPECT_EQ(SignIn()->GetLastError(), 0);
    Answer(0);
    EXPECT_EQ(SignIn()->GetState(), SilentSignInManager::E_STATE_SYNCHRONISING);
    EXPECT_TRUE(mpManager->IsLoggedInToFerroby());
    EXPECT_EQ(gPlatform.miFerrobyLogins, 1);
    ASSERT_EQ(gPlatform.mRequests.back(), "UploadGameReport 300 1 4464 0 0 1");

    // However long the sync takes, the sign-in waits for it.
    for (int i = 0; i < 50; ++i)
        mpManager->Update();
    EXPECT_EQ(SignIn()->GetState(), SilentSignInManager::E_STATE_SYNCHRONISING);
    EXPECT_FALSE(SignIn()->HasSucceeded());
    EXPECT_FALSE(mpManager->HasEverSignedInThisBoot());

    Answer(0);
    EXPECT_EQ(mSource.miSaves, 1);
    EXPECT_EQ(SignIn()->GetState(), SilentSignInManager::E_STATE_IDLE);
    EXPECT_TRUE(mpManager->HasEverSignedInThisBoot());
    EXPECT_EQ(mGame.miSeenMessages, 1);
    mpManager->Update();
    EXPECT_TRUE(SignIn()->HasSucceeded());
    EXPECT_TRUE(mpManager->IsServerConnectionPossible());
    // Signed in: nothing more starts.
    for (int i = 0; i < 5; ++i)
        mpManager->Update();
    EXPECT_EQ(RequestCount(), 4u);
}

// A sign-in or save screen showing, a profile of another account, or no device sign-in: no
// attempt starts by itself.
TEST_F(SilentSignInTest, NothingStartsByItselfWhereTheRulesSayNo)
{
    struct Case {
        const char* mpName;
        bool mbSignInScreen;
        std::int64_t miProfileId;
        bool mbDeviceSignedIn;
    };
    const Case cases[] = {
        {"sign-in screen", true, 901, true},
        {"another account", false, 902, true},
        {"profile without an account", false, 0, true},
        {"device signed out", false, 901, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mpName);
        NetworkFixture::SetUp();
        mpManager = std::make_unique<NetworkManager>();
        mGame.mbSignInScreen = c.mbSignInScreen;
        mGame.miQuorvexId = c.miProfileId;
        gDevice.mbSignedIn = c.mbDeviceSignedIn;
        for (int i = 0; i < 10; ++i)
            mpManager->Update();
        EXPECT_TRUE(gPlatform.mRequests.empty());
        EXPECT_FALSE(SignIn()->HasAttempted());
        EXPECT_EQ(mpManager->IsServerConnectionPossible(), c.mbDeviceSignedIn);
    }
    // Once the screen has gone, the attempt starts.
    mGame = FakeGame();
    gDevice = Device();
    mGame.mbSignInScreen = true;
    mpManager = std::make_unique<NetworkManager>();
    mpManager->Update();
    mGame.mbSignInScreen = false;
    mpManager->Update();
    EXPECT_EQ(gPlatform.mRequests, std::vector<std::string>{"Connect 1"});
}

// With a profile of another account a web request still starts the sign-in through the queue.
TEST_F(SilentSignInTest, AnotherAccountsProfileCanStillBeSignedInByARequest)
{
    mGame.miQuorvexId = 902;
    mpManager->Update();
    ASSERT_TRUE(gPlatform.mRequests.empty());
    std::unique_ptr<HTTPServerOperation> request(
        mpManager->GetNetworkHTTPRequestManager()->DoGeneralHTTPRequest(u"&page=1", false));
    mpManager->Update();
    EXPECT_EQ(gPlatform.mRequests, std::vector<std::string>{"Connect 1"});
    EXPECT_TRUE(SignIn()->IsSignInRunning());
    EXPECT_EQ(request->getState(), HTTPServerOperation::E_STATE_PENDING);
}

// The first attempt of a boot fails: no further attempt, by itself or asked for, and the game
// takes the servers as unreachable; no pop-up, since the player never signed in.
TEST_F(SilentSignInTest, AFirstFailedAttemptStopsEveryFurtherOne)
{
    mpManager->Update();
    Answer(2);
    EXPECT_EQ(SignIn()->GetState(), SilentSignInManager::E_STATE_IDLE);
    EXPECT_EQ(SignIn()->GetLastError(), 2);
    EXPECT_FALSE(mpManager->IsLoggedInToFerroby());
    EXPECT_FALSE(mpManager->IsServerConnectionPossible());
    for (int i = 0; i < 10; ++i)
        mpManager->Update();
    std::unique_ptr<HTTPServerOperation> request(
        mpManager->GetNetworkHTTPRequestManager()->DoGeneralHTTPRequest(u"&page=1", false));
    mpManager->Update();
    EXPECT_EQ(request->getState(), HTTPServerOperation::E_STATE_FAILED);
    EXPECT_EQ(gPlatform.mRequests, std::vector<std::string>{"Connect 1"});
    EXPECT_FALSE(mpManager->IsServerConnectionPossible());
    EXPECT_TRUE(mPopUp.mShown.empty());
}

// A log-in that fails is cancelled; the terms answer leaves the full sign-in required until the
// initial-connect screen takes it over.
TEST_F(SilentSignInTest, AFailedLogInIsCancelledAndTheTermsNeedTheFullSignIn)
{
    gPlatform.mbConnected = true;
    mpManager->Update();
    ASSERT_EQ(gPlatform.mRequests.back(), "LogIn");
    Answer(SilentSignInManager::KI_ERROR_DISPLAY_TOS);
    EXPECT_EQ(gPlatform.mRequests.back(), "CancelLogin");
    EXPECT_EQ(SignIn()->GetState(), SilentSignInManager::E_STATE_CANCELLING);
    EXPECT_TRUE(SignIn()->RequiresFullSignIn());
    EXPECT_EQ(gPlatform.miFerrobyLogins, 1); // told the web login is off
    mpManager->Update();
    EXPECT_EQ(SignIn()->GetState(), SilentSignInManager::E_STATE_CANCELLING);
    Answer(0);
    EXPECT_EQ(SignIn()->GetState(), SilentSignInManager::E_STATE_IDLE);
    EXPECT_TRUE(SignIn()->RequiresFullSignIn());
    SignIn()->AttemptedFullSignIn();
    EXPECT_FALSE(SignIn()->RequiresFullSignIn());

    // A cancel that fails also ends the attempt, its error kept.
    NetworkFixture::SetUp();
    mpManager = std::make_unique<NetworkManager>();
    gPlatform.mbConnected = true;
    mpManager->Update();
    Answer(5);
    Answer(7);
    EXPECT_EQ(SignIn()->GetState(), SilentSignInManager::E_STATE_IDLE);
    EXPECT_EQ(SignIn()->GetLastError(), 7);
}

// After a sign-in earlier in this boot the connection drops and the next attempt fails: every idle
// update that meets the start rules asks for the pop-up, which shows once.
TEST_F(SilentSignInTest, AfterASignInThisBootARefusedAttemptShowsThePopUpOnce)
{
    SignInFully();
    ASSERT_TRUE(SignIn()->HasSucceeded());
    const std::size_t before = RequestCount();

    gPlatform.mbConnected = false;
    gPlatform.mbLoggedIn = false;
    mpManager->Update();
    ASSERT_EQ(RequestCount(), before + 1);
    EXPECT_EQ(gPlatform.mRequests.back(), "Connect 1");
    Answer(3);
    EXPECT_TRUE(mPopUp.mShown.empty());
    for (int i = 0; i < 4; ++i)
        mpManager->Update();
    EXPECT_EQ(RequestCount(), before + 1);
    EXPECT_EQ(mPopUp.mShown, std::vector<std::u16string>{u"server-unavailable"});
    EXPECT_EQ(mPopUp.miClears, 3);
    EXPECT_FALSE(mpManager->IsServerConnectionPossible());
}

// Another player signs in to the device's service: a log-in of the last player, done or under way,
// is cancelled, so the next sign-in is the new player's; no lost connection is reported for it,
// and with nothing logged in nothing is sent.
TEST_F(SilentSignInTest, AnotherPlayerSigningInEndsTheLastPlayersLogIn)
{
    enum EReached { E_SIGNED_IN, E_LOGGING_IN, E_SIGNED_OUT };
    struct Case {
        const char* mpWhat;
        EReached meReached;
        bool mbCancels;
    };
    const Case cases[] = {
        {"signed in", E_SIGNED_IN, true},
        {"logging in", E_LOGGING_IN, true},
        {"signed out", E_SIGNED_OUT, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mpWhat);
        NetworkFixture::SetUp();
        gDevice = Device();
        mpManager = std::make_unique<NetworkManager>();
        if (c.meReached == E_SIGNED_IN) {
            SignInFully();
        } else if (c.meReached == E_LOGGING_IN) {
            gPlatform.mbConnected = true;
            mpManager->Update();
        }
        const std::size_t before = RequestCount();
        gDevice.miQuorvexId = 902;
        mpManager->SignedInUserChanged();
        EXPECT_FALSE(mpManager->HasEverSignedInThisBoot());
        if (!c.mbCancels) {
            EXPECT_EQ(RequestCount(), before);
            EXPECT_EQ(SignIn()->GetState(), SilentSignInManager::E_STATE_IDLE);
            continue;
        }
        ASSERT_EQ(RequestCount(), before + 1);
        EXPECT_EQ(gPlatform.mRequests.back(), "CancelLogin");
        EXPECT_EQ(SignIn()->GetState(), SilentSignInManager::E_STATE_CANCELLING);
        EXPECT_TRUE(SignIn()->IsSignInRunning());
        gPlatform.mbLoggedIn = false;
        Answer(0);
        EXPECT_EQ(SignIn()->GetState(), SilentSignInManager::E_STATE_IDLE);
        EXPECT_FALSE(mpManager->IsFerrobyConnectionLost());
        EXPECT_FALSE(mpManager->GetNetworkManagerState()->IsLoggedInToServers());
    }
}

// The device's user changes while no screen that handles it shows (its service's automatic sign-in
// ending after the game signed in by itself): the next update cancels the log-in made for the last
// user and resets the friends list, once; updates with the same user send nothing.
TEST_F(SilentSignInTest, AChangeOfTheDevicesUserSeenByNoScreenEndsTheLogIn)
{
    static int resets = 0;
    resets = 0;
    HI::ResetFriendsList = [] { ++resets; };
    SignInFully();
    ASSERT_TRUE(gPlatform.mbLoggedIn);
    const std::size_t before = RequestCount();
    for (int i = 0; i < 3; ++i)
        mpManager->Update();
    EXPECT_EQ(RequestCount(), before);

    gDevice.miQuorvexId = 902;
    mpManager->Update();
    ASSERT_EQ(RequestCount(), before + 1);
    EXPECT_EQ(gPlatform.mRequests.back(), "CancelLogin");
    EXPECT_EQ(resets, 1);
    mpManager->SignedInUserChanged(); // the screens' own report of the same change
    mpManager->Update();
    EXPECT_EQ(RequestCount(), before + 1);
    gPlatform.mbLoggedIn = false;
    Answer(0);
    EXPECT_EQ(SignIn()->GetState(), SilentSignInManager::E_STATE_IDLE);
    EXPECT_EQ(resets, 1);
    HI::ResetFriendsList = nullptr;
}

} // namespace
