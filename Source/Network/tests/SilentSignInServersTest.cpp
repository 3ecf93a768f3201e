// The game's silent sign-in end to end: the platform layer with the online services made and
// attached as a configured program makes them (trusting the test authority, the redirector on
// loopback), the project's online test server (SSL 3.0) and its web-components test server, which
// accepts the web session key the online server issues. Each game update runs the platform's two
// steps around the game's network manager, as the platform game object does; the device is
// signed in to its own service with the account of the online server's one user.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "CSNetwork/NetworkInputInterface.h"
#include "CSNetwork/NetworkManager.h"
#include "CSNetwork/NetworkManagerState.h"
#include "CSNetwork/OnlineServices.h"
#include "CSNetwork/PlayerManager.h"
#include "CSNetwork/ServerOperation.h"
#include "CorvaSDK/Allocator.h"
#include "CorvaSDK/TdfDecoder.h"
#include "OnlinePlatform.h"
#include "PythonPeer.h"
#include "SSLPeers.h"
#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibInterfaces/NetworkInputInterface.h"
#include "ZarvoLibInterfaces/NetworkManagerState.h"
#include "ZarvoLibNetwork/IProfileSyncSource.h"
#include "ZarvoLibNetwork/ISignInGame.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibNetwork/NetworkProfileSyncManager.h"
#include "ZarvoLibNetwork/ServerOperation.h"
#include "ZarvoLibNetwork/SilentSignInManager.h"

namespace {

using namespace CSNetwork;
namespace ZN = ZarvoLib::Network;
using HI = Microsoft::Xna::Framework::HardwareInterface;

// The online test server's one account and the web session key it issues.
constexpr std::int64_t K_ACCOUNT = 901;
constexpr const char* K_WAL_KEY = "wal-5d0e7a31c9";

class Game final : public ZN::ISignInGame {
public:
    std::int64_t GetProfileQuorvexId() override { return miQuorvexId; }
    bool IsSignInScreenShowing() override { return mbSignInScreen; }
    void SetSeenConnectToFerrobyMessage() override { mbSeen = true; }
    bool IsLevelPlaying() override { return false; }

    std::int64_t miQuorvexId = K_ACCOUNT;
    bool mbSignInScreen = false;
    bool mbSeen = false;
};

// One level's score and an abort waiting since the player was offline.
class Offline final : public ZN::IProfileSyncSource {
public:
    std::uint32_t GetLoadedProfile() override { return 1; }
    bool GetNextLevelRequiringSync(LevelReport& out) override
    {
        if (!mbLevel)
            return false;
        out.mLevel = u"ZERU_12";
        out.miModeTypeId = 300;
        out.miModeLevelId = 12;
        out.miScore = 4321;
        out.miVehicle = 7;
        out.miAttemptsPending = 3;
        return true;
    }
    void SetPersonalBestUploaded(const vystl::wstring&) override { mbLevel = false; }
    void SavePlayerProfiles() override { ++miSaves; }
    bool GetSendResults(SendResults&) override { return false; }
    bool GetComplete(std::int64_t&, std::int32_t&) override { return false; }
    bool GetAbort(std::int64_t& rivalId) override
    {
        rivalId = 42;
        return mbAbort;
    }
    bool GetCancel(std::int64_t&) override { return false; }
    void ClearSendResults() override { }
    void ClearComplete() override { }
    void ClearAbort() override { mbAbort = false; }
    void ClearCancel() override { }

    bool mbLevel = true;
    bool mbAbort = true;
    int miSaves = 0;
};

class SilentSignInServers : public ::testing::Test {
protected:
    using GameInput = ZN::NetworkInputInterface;
    using GameState = ZN::NetworkManagerState;

    static void SetUpTestSuite() { spDatabase = new GreltTest::LoopbackServerDatabase; }
    static void TearDownTestSuite()
    {
        delete spDatabase;
        spDatabase = nullptr;
    }

    void SetUp() override
    {
        ASSERT_NE(spDatabase, nullptr);
        ASSERT_TRUE(spDatabase->ready());
        ::Network::ServerOperation::ResetOperationIds();
        ZN::ServerOperation::ResetIds();
        mRedirectorPort = GreltTest::FreePort();
        mManager.Construct();
        mState.Construct(&mManager);
        mPlayers.Construct(&mManager);
        mInput.Construct(&mState, &mManager, &mPlayers);
        ASSERT_TRUE(mManager.Prepare());
        mManager.SetAuthTokenSource([] { return std::string("pelmar-device-7"); });
        OnlineServices::Settings settings;
        settings.mRedirectorHost = "127.0.0.1";
        settings.muRedirectorPort = static_cast<uint16_t>(mRedirectorPort);
        settings.mAuthority = spDatabase->authorityDer();
        ASSERT_TRUE(mOnline.Prepare(&mManager, settings));
        ASSERT_NE(mManager.GetCorvaCollection(), nullptr);
        BindGameDelegates();
        HI::IsSignedInToFirstPartyOnline = [] { return true; };
        HI::GetCurrentQuorvexId = [] { return K_ACCOUNT; };
        mpSavedGame = ZN::SilentSignInManager::GetGame();
        ZN::SilentSignInManager::SetGame(&mSignInGame);
        mpSavedSource = ZN::NetworkProfileSyncManager::GetSource();
        ZN::NetworkProfileSyncManager::SetSource(&mOffline);
        mpGame = std::make_unique<ZN::NetworkManager>();
    }
    void TearDown() override
    {
        mpGame.reset();
        ZN::NetworkProfileSyncManager::SetSource(mpSavedSource);
        ZN::SilentSignInManager::SetGame(mpSavedGame);
        HI::IsSignedInToFirstPartyOnline = nullptr;
        HI::GetCurrentQuorvexId = nullptr;
        CSNetworkTest::OnlinePlatform::UnbindGameDelegates();
        mOnline.Release();
        EXPECT_EQ(mManager.GetCorvaCollection(), nullptr);
        mManager.Release();
        mManager.Destruct();
        Corva::Allocator::resetAll();
        Corva::TdfDecoder::setNotificationDecoder(nullptr);
        mpOnline.reset();
        mpWeb.reset();
        ::unsetenv("ZARVO_FERROBY_HOST");
        ::Network::ServerOperation::ResetOperationIds();
        ZN::ServerOperation::ResetIds();
    }

    // The game's delegates bound to the platform's operations, as the host binds them.
    static void BindGameDelegates()
    {
        GameInput::mConnectDelegate = &NetworkInputInterface::Connect;
        GameInput::mLogInDelegate = &NetworkInputInterface::LogIn;
        GameInput::mPelmarLogInDelegate = &NetworkInputInterface::PelmarLogIn;
        GameInput::mCancelLoginDelegate = &NetworkInputInterface::CancelLogin;
        GameInput::mUploadGameReportDelegate = &NetworkInputInterface::UploadGameReport;
        GameInput::mGetFerrobyViewModelDelegate = &NetworkInputInterface::GetFerrobyViewModel;
        GameInput::mFixUpHTTPRequestResponseDelegate = &NetworkInputInterface::FixUpHTTPRequestResponse;
        GameInput::mSetIsLoggedInToFerroby = &NetworkInputInterface::SetIsLoggedInToFerroby;
        GameState::mIsServerOpFinishedDelegate = &NetworkManagerState::IsServerOpFinished;
        GameState::mGetServerOpErrorDelegate = &NetworkManagerState::GetServerOpError;
        GameState::mGetServerOpSDKErrorDelegate = &NetworkManagerState::GetServerOpSDKError;
        GameState::mIsConnectedToCorvaDelegate = &NetworkManagerState::IsConnectedToCorva;
        GameState::mIsLoggedInToCorvaDelegate = &NetworkManagerState::IsLoggedInToCorva;
        GameState::mHasDisconnectedDelegate = &NetworkManagerState::HasDisconnected;
        GameState::mGetHTTPRequestBufferDelegate = &NetworkManagerState::GetHTTPRequestBuffer;
    }

    // Both servers: the web components first, whose address the online server's configuration
    // then names.
    void StartServers(const char* mode)
    {
        mpWeb = std::make_unique<GreltTest::PythonPeer>(
            std::vector<std::string>{ZARVO_SOURCE_DIR + "/Source/Network/tests/peers/ferroby_server.py",
                                     "--seconds", "60", "--key", K_WAL_KEY});
        ASSERT_TRUE(mpWeb->WaitForText("\nready\n")) << mpWeb->errors();
        const std::string& text = mpWeb->output();
        const size_t at = text.find("port ");
        ASSERT_NE(at, std::string::npos);
        const std::string port = text.substr(at + 5, text.find('\n', at) - at - 5);
        ::setenv("ZARVO_FERROBY_HOST", ("http://127.0.0.1:" + port).c_str(), 1);
        mpOnline = std::make_unique<GreltTest::PythonPeer>(std::vector<std::string>{
            ZARVO_SOURCE_DIR + "/SDKs/RuDure/Packages/CorvaSDK/tests/server/online_server.py",
            spDatabase->database(), std::to_string(mRedirectorPort), std::to_string(GreltTest::FreePort()),
            mode, "60"});
        ASSERT_TRUE(mpOnline->WaitForText("listening")) << mpOnline->errors();
    }

    // One game update: the services' answers in, the game's step, the requests out.
    void Update()
    {
        mManager.ProcessBeforeSimulation();
        mpGame->Update();
        mManager.ProcessAfterSimulation();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Updates until the condition holds (30 real seconds at most).
    template <class Condition>
    bool UpdateUntil(Condition condition)
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!condition() && std::chrono::steady_clock::now() < limit)
            Update();
        return condition();
    }
    static bool Said(GreltTest::PythonPeer& peer, const std::string& text)
    {
        peer.ReadAvailable();
        return peer.output().find(text) != std::string::npos;
    }
    ZN::SilentSignInManager* SignIn() { return mpGame->GetSilentSignInManager(); }

    static GreltTest::LoopbackServerDatabase* spDatabase;
    int mRedirectorPort = 0;
    NetworkManager mManager;
    NetworkManagerState mState;
    NetworkInputInterface mInput;
    CSPlayer::PlayerManager mPlayers;
    OnlineServices mOnline;
    Game mSignInGame;
    Offline mOffline;
    ZN::ISignInGame* mpSavedGame = nullptr;
    ZN::IProfileSyncSource* mpSavedSource = nullptr;
    std::unique_ptr<ZN::NetworkManager> mpGame;
    std::unique_ptr<GreltTest::PythonPeer> mpOnline;
    std::unique_ptr<GreltTest::PythonPeer> mpWeb;
};

GreltTest::LoopbackServerDatabase* SilentSignInServers::spDatabase = nullptr;

// On the main menu with a profile of the device's account: the sign-in starts in the first
// update, connects, logs in with the device's token (the server asks for log-in details first),
// and syncs: the level's report reaches the online server and the abort the web components, with
// the session key the online server issued; then the player counts as signed in this boot.
TEST_F(SilentSignInServers, SignsInByItselfLogsInAndSyncs)
{
    StartServers("normal");
    Update();
    EXPECT_EQ(SignIn()->GetState(), ZN::SilentSignInManager::E_STATE_CONNECTING);
    ASSERT_TRUE(UpdateUntil([&] { return mpGame->HasEverSignedInThisBoot(); }))
        << mpOnline->output() << mpWeb->output();
    EXPECT_FALSE(SignIn()->IsSignInRunning());
    EXPECT_EQ(SignIn()->GetLastError(), 0);
    EXPECT_TRUE(NetworkManagerState::IsLoggedInToCorva());
    EXPECT_TRUE(Said(*mpOnline, "\"command\": 230")) << "the web session was asked for";
    EXPECT_TRUE(Said(*mpOnline, "\"event\": \"game report\"")) << mpOnline->output();
    EXPECT_TRUE(Said(*mpOnline, "\"GTYP\": \"zeru_rezi_single\"")) << mpOnline->output();
    EXPECT_TRUE(Said(*mpWeb, "action=AbortChallenge")) << mpWeb->output();
    EXPECT_TRUE(Said(*mpWeb, "friend=42")) << mpWeb->output();
    EXPECT_FALSE(mOffline.mbLevel);
    EXPECT_FALSE(mOffline.mbAbort);
    EXPECT_EQ(mOffline.miSaves, 1);
    EXPECT_TRUE(mSignInGame.mbSeen);
    Update();
    EXPECT_TRUE(SignIn()->HasSucceeded());
    EXPECT_TRUE(mpGame->IsServerConnectionPossible());
}

// With a sign-in screen showing, or a profile of another account, nothing starts: the servers
// never see a connection.
TEST_F(SilentSignInServers, NothingStartsOnASignInScreenOrForAnotherAccount)
{
    StartServers("normal");
    mSignInGame.mbSignInScreen = true;
    for (int i = 0; i < 20; ++i)
        Update();
    mSignInGame.mbSignInScreen = false;
    mSignInGame.miQuorvexId = K_ACCOUNT + 1;
    for (int i = 0; i < 20; ++i)
        Update();
    EXPECT_FALSE(SignIn()->HasAttempted());
    EXPECT_FALSE(NetworkManagerState::IsConnectedToCorva());
    EXPECT_FALSE(Said(*mpOnline, "accepted")) << mpOnline->output();
    EXPECT_TRUE(mpGame->IsServerConnectionPossible()) << "nothing attempted yet";
}

// The online services are down: the first attempt fails, no other starts this boot, by itself or
// for a web request, and the game takes the servers as out of reach.
TEST_F(SilentSignInServers, AFirstFailureStopsEveryFurtherAttempt)
{
    StartServers("down");
    Update();
    ASSERT_TRUE(SignIn()->IsSignInRunning());
    ASSERT_TRUE(UpdateUntil([&] { return !SignIn()->IsSignInRunning(); })) << mpOnline->output();
    EXPECT_NE(SignIn()->GetLastError(), 0);
    EXPECT_FALSE(mpGame->IsServerConnectionPossible());
    const int next = ZN::ServerOperation::GetNextId();
    std::unique_ptr<ZN::HTTPServerOperation> request(
        mpGame->GetNetworkHTTPRequestManager()->DoGeneralHTTPRequest(u"&getComponent=x", false));
    for (int i = 0; i < 20; ++i)
        Update();
    EXPECT_EQ(request->getState(), ZN::HTTPServerOperation::E_STATE_FAILED);
    EXPECT_FALSE(SignIn()->HasSucceeded());
    EXPECT_EQ(ZN::ServerOperation::GetNextId(), next) << "no further step was started";
    EXPECT_FALSE(mpGame->IsServerConnectionPossible());
}

} // namespace
