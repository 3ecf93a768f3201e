// The platform message layer end to end: game requests become queued messages, a fake service
// answers over a loopback datagram socket, and the answer is visible for one update only.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CSNetwork/NetworkInputInterface.h"
#include "CSNetwork/NetworkManager.h"
#include "CSNetwork/NetworkManagerState.h"
#include "CSNetwork/PlayerManager.h"
#include "CSNetwork/RequestMessages.h"
#include "CSNetwork/ServerOperation.h"
#include "ZarvoLibInterfaces/NetworkInputInterface.h"
#include "ZarvoLibInterfaces/NetworkManagerState.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibNetwork/ServerOperation.h"

namespace {

using namespace CSNetwork;

// A loopback datagram socket pair: the service's end and the fake server's end.
class LoopbackPair {
public:
    LoopbackPair()
    {
        mClient = Open();
        mServer = Open();
        socklen_t length = sizeof(mServerAddress);
        getsockname(mServer, reinterpret_cast<sockaddr*>(&mServerAddress), &length);
        length = sizeof(mClientAddress);
        getsockname(mClient, reinterpret_cast<sockaddr*>(&mClientAddress), &length);
    }
    ~LoopbackPair()
    {
        close(mClient);
        close(mServer);
    }
    bool Ok() const { return mClient >= 0 && mServer >= 0; }
    void SendToServer(const void* data, size_t size)
    {
        sendto(mClient, data, size, 0, reinterpret_cast<const sockaddr*>(&mServerAddress),
               sizeof(mServerAddress));
    }
    void SendToClient(const void* data, size_t size)
    {
        sendto(mServer, data, size, 0, reinterpret_cast<const sockaddr*>(&mClientAddress),
               sizeof(mClientAddress));
    }
    ssize_t ReceiveAtServer(void* data, size_t size) { return recv(mServer, data, size, MSG_DONTWAIT); }
    ssize_t ReceiveAtClient(void* data, size_t size) { return recv(mClient, data, size, MSG_DONTWAIT); }

private:
    static int Open()
    {
        const int fd = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
            close(fd);
            return -1;
        }
        return fd;
    }

    int mClient = -1;
    int mServer = -1;
    sockaddr_in mServerAddress{};
    sockaddr_in mClientAddress{};
};

// A collection with one service: it sends each log-in request's operation id to the fake server
// and turns the server's reply into a result before the next simulation.
class LoopbackCollection : public IServiceCollection {
public:
    explicit LoopbackCollection(LoopbackPair* pair) : mpPair(pair) { }
    bool TakesRequest(int32_t type) const override { return type == HgxNetwork::E_REQUEST_LOG_IN; }
    void ProcessBeforeSimulation(HgxNetwork::ServerServiceUpdatesQueue*,
                                 HgxNetwork::ServerServiceResultsQueue* results) override
    {
        HgxNetwork::ServerServiceResult reply{};
        while (mpPair->ReceiveAtClient(&reply, sizeof(reply)) == static_cast<ssize_t>(sizeof(reply)))
            results->Post(&reply, sizeof(reply), 0);
    }
    void ProcessAfterSimulation(const HgxNetwork::ServerServiceRequestQueue* requests,
                                const HgxNetwork::ServerOperationCancelQueue*) override
    {
        for (int32_t i = 0; i < requests->GetCount(); ++i) {
            if (requests->GetTag(i) != HgxNetwork::E_REQUEST_LOG_IN)
                continue;
            const int32_t id = requests->GetMessage(i)->miOperationId;
            mpPair->SendToServer(&id, sizeof(id));
        }
    }

private:
    LoopbackPair* mpPair;
};

class MessageLayer : public ::testing::Test {
protected:
    using GameInput = ZarvoLib::Network::NetworkInputInterface;
    using GameState = ZarvoLib::Network::NetworkManagerState;

    void SetUp() override
    {
        ::Network::ServerOperation::ResetOperationIds();
        ZarvoLib::Network::ServerOperation::ResetIds();
        mManager.Construct();
        mState.Construct(&mManager);
        mInput.Construct(&mState, &mManager, &mPlayers);
        ASSERT_TRUE(mManager.Prepare());
        GameInput::mLogInDelegate = &NetworkInputInterface::LogIn;
        GameInput::mPCLogInDelegate = &NetworkInputInterface::PCLogIn;
        GameInput::mConnectDelegate = &NetworkInputInterface::Connect;
        GameState::mIsServerOpFinishedDelegate = &NetworkManagerState::IsServerOpFinished;
        GameState::mGetServerOpErrorDelegate = &NetworkManagerState::GetServerOpError;
        GameState::mGetServerOpSDKErrorDelegate = &NetworkManagerState::GetServerOpSDKError;
    }
    void TearDown() override
    {
        GameInput::mLogInDelegate = nullptr;
        GameInput::mPCLogInDelegate = nullptr;
        GameInput::mConnectDelegate = nullptr;
        GameState::mIsServerOpFinishedDelegate = nullptr;
        GameState::mGetServerOpErrorDelegate = nullptr;
        GameState::mGetServerOpSDKErrorDelegate = nullptr;
        mManager.Release();
        mManager.Destruct();
        ::Network::ServerOperation::ResetOperationIds();
        ZarvoLib::Network::ServerOperation::ResetIds();
    }

    // The fake server answers every operation id it has received with error 0 and SDK error 200.
    static void Serve(LoopbackPair& pair)
    {
        int32_t id = 0;
        while (pair.ReceiveAtServer(&id, sizeof(id)) == static_cast<ssize_t>(sizeof(id))) {
            const HgxNetwork::ServerServiceResult reply{id, 0, 200};
            pair.SendToClient(&reply, sizeof(reply));
        }
    }

    NetworkManager mManager;
    NetworkManagerState mState;
    NetworkInputInterface mInput;
    CSPlayer::PlayerManager mPlayers;
    ZarvoLib::Network::NetworkManager mGame;
};

TEST_F(MessageLayer, ALoopbackAnswerFinishesTheOperationInTheUpdateItLandsIn)
{
    LoopbackPair pair;
    ASSERT_TRUE(pair.Ok());
    LoopbackCollection collection(&pair);
    mManager.AttachCollection(NetworkManager::E_COLLECTION_CORVA, &collection);

    // Update N: the game posts two requests; they take consecutive ids.
    mManager.ProcessBeforeSimulation();
    const std::unique_ptr<ZarvoLib::Network::ServerOperation> polled(
        mGame.GetNetworkInputInterface()->LogIn());
    const std::unique_ptr<ZarvoLib::Network::ServerOperation> skipped(
        mGame.GetNetworkInputInterface()->LogIn());
    EXPECT_EQ(skipped->GetId(), polled->GetId() + 1);
    polled->Update();
    mManager.ProcessAfterSimulation();
    Serve(pair);

    // Update N+1: the answers land; only one owner looks.
    mManager.ProcessBeforeSimulation();
    polled->Update();
    EXPECT_TRUE(polled->IsSuccessful());
    EXPECT_EQ(polled->GetSDKError(), 200);
    EXPECT_TRUE(NetworkManagerState::IsServerOpFinished(skipped->GetId()));
    mManager.ProcessAfterSimulation();

    // Update N+2: the answer queue was emptied; the owner that skipped never sees its result.
    mManager.ProcessBeforeSimulation();
    skipped->Update();
    EXPECT_FALSE(skipped->IsFinished());
    EXPECT_FALSE(NetworkManagerState::IsServerOpFinished(skipped->GetId()));
    mManager.AttachCollection(NetworkManager::E_COLLECTION_CORVA, nullptr);
}

// With no server configured the game's requests still end: one that no attached collection takes
// fails with E_SERVER_ERROR_FAILED in the next update, one a collection takes is left to it, and
// one that wants no answer gets none.
TEST_F(MessageLayer, ARequestNoCollectionTakesFailsInTheNextUpdate)
{
    struct Case {
        const char* what;
        bool attachLogInCollection;
        bool logInAnsweredByManager;
    };
    const Case cases[] = {
        {"nothing attached", false, true},
        {"a collection that takes only log-ins", true, false},
    };
    for (const Case& c : cases) {
        LoopbackPair pair;
        ASSERT_TRUE(pair.Ok());
        LoopbackCollection collection(&pair);
        if (c.attachLogInCollection)
            mManager.AttachCollection(NetworkManager::E_COLLECTION_CORVA, &collection);

        mManager.ProcessBeforeSimulation();
        NetworkInputInterface::Connect(1100, true);
        NetworkInputInterface::LogIn(1101);
        NetworkInputInterface::Disconnect();
        NetworkInputInterface::GetFerrobyViewModel(1102, u"&getComponent=speedwall");
        ASSERT_EQ(mManager.GetRequests().GetCount(), 4) << c.what;
        mManager.ProcessAfterSimulation();

        mManager.ProcessBeforeSimulation();
        EXPECT_TRUE(NetworkManagerState::IsServerOpFinished(1100)) << c.what;
        EXPECT_EQ(NetworkManagerState::GetServerOpError(1100), HgxNetwork::E_SERVER_ERROR_FAILED) << c.what;
        EXPECT_TRUE(NetworkManagerState::IsServerOpFinished(1102)) << c.what;
        EXPECT_EQ(NetworkManagerState::GetServerOpError(1102), HgxNetwork::E_SERVER_ERROR_FAILED) << c.what;
        EXPECT_EQ(NetworkManagerState::IsServerOpFinished(1101), c.logInAnsweredByManager) << c.what;
        // The disconnection wanted no answer: the three results are all there are.
        EXPECT_EQ(mManager.GetResults().GetCount(), c.logInAnsweredByManager ? 3 : 2) << c.what;
        mManager.ProcessAfterSimulation();

        if (c.attachLogInCollection) {
            // The collection's own answer finishes the log-in.
            Serve(pair);
            mManager.ProcessBeforeSimulation();
            EXPECT_TRUE(NetworkManagerState::IsServerOpFinished(1101)) << c.what;
            EXPECT_EQ(NetworkManagerState::GetServerOpError(1101), 0) << c.what;
            mManager.ProcessAfterSimulation();
        }
        mManager.AttachCollection(NetworkManager::E_COLLECTION_CORVA, nullptr);
    }
}

TEST_F(MessageLayer, AFullRequestQueueRefusesTrackersAndPostings)
{
    mManager.ProcessBeforeSimulation();
    for (int i = 0; i < NetworkManager::KI_REQUEST_MESSAGES; ++i)
        NetworkInputInterface::LogIn(1000 + i);
    ASSERT_EQ(mManager.GetRequests().GetCount(), 16);
    const int32_t used = mManager.GetRequests().GetUsed();

    // A 17th posting writes nothing.
    NetworkInputInterface::Connect(1999, true);
    EXPECT_EQ(mManager.GetRequests().GetCount(), 16);
    EXPECT_EQ(mManager.GetRequests().GetUsed(), used);

    // A platform tracker finishes at once with error 7.
    ::Network::ServerOperation tracker;
    tracker.Construct();
    tracker.SetOperationId(::Network::ServerOperation::NextOperationId());
    HgxNetwork::ServerServiceRequest request{HgxNetwork::E_REQUEST_HTTP_GET, 0, tracker.GetOperationId()};
    tracker.StartInternal(&request, sizeof(request), nullptr, nullptr);
    EXPECT_TRUE(tracker.IsFinished());
    EXPECT_EQ(tracker.GetError(), HgxNetwork::E_SERVER_ERROR_NO_ROOM);
    EXPECT_EQ(tracker.GetSDKError(), -1);

    // The refused posting's operation gets no result in the next update.
    mManager.ProcessAfterSimulation();
    mManager.ProcessBeforeSimulation();
    EXPECT_FALSE(NetworkManagerState::IsServerOpFinished(1999));
}

TEST_F(MessageLayer, ARequestPastTheByteLimitIsRefused)
{
    mManager.ProcessBeforeSimulation();
    // Each account request is over 600 bytes; sixteen of them do not fit in 10,240.
    int accepted = 0;
    for (int i = 0; i < 16; ++i) {
        const int before = mManager.GetRequests().GetCount();
        NetworkInputInterface::AssociateAccount(1000 + i, u"a@b.c", u"pw");
        accepted += mManager.GetRequests().GetCount() - before;
    }
    const int size = static_cast<int>(sizeof(ServerServiceAssociateAccountRequest));
    const int slot = (size + 15) / 16 * 16;
    EXPECT_EQ(accepted, (10240 - size) / slot + 1);
    EXPECT_LT(accepted, 16);
    EXPECT_LE(mManager.GetRequests().GetUsed(), 10240);
}

TEST_F(MessageLayer, PlatformTrackerIdsWrapAndTheLaterResultWins)
{
    for (int i = 0; i < 999; ++i)
        ::Network::ServerOperation::NextOperationId();
    EXPECT_EQ(::Network::ServerOperation::NextOperationId(), 999);
    EXPECT_EQ(::Network::ServerOperation::NextOperationId(), 0);

    ::Network::ServerOperation tracker;
    tracker.Construct();
    EXPECT_EQ(tracker.GetOperationId(), ::Network::ServerOperation::KI_UNSET_ID);
    tracker.SetOperationId(5);
    HgxNetwork::ServerServiceRequest request{HgxNetwork::E_REQUEST_HTTP_GET, 0, 5};
    mManager.ProcessBeforeSimulation();
    tracker.StartInternal(&request, sizeof(request), nullptr, nullptr);
    EXPECT_EQ(tracker.GetState(), ::Network::ServerOperation::E_STATE_RUNNING);
    mManager.ProcessAfterSimulation();
    mManager.PostLocalResult(5, 1);
    mManager.PostLocalResult(5, 0);
    mManager.ProcessBeforeSimulation();
    tracker.Update();
    EXPECT_TRUE(tracker.IsFinished());
    EXPECT_EQ(tracker.GetError(), 0);
    // The state query reads the first.
    EXPECT_EQ(NetworkManagerState::GetServerOpError(5), 1);
    tracker.Finish();
    EXPECT_EQ(tracker.GetState(), ::Network::ServerOperation::E_STATE_IDLE);
    EXPECT_EQ(tracker.GetOperationId(), 5);
}

TEST_F(MessageLayer, RequestsCarryTheirPayloads)
{
    mManager.ProcessBeforeSimulation();
    NetworkInputInterface::UpdateStoredSpammables(true, false);
    NetworkInputInterface::Disconnect();
    NetworkInputInterface::CreateAccount(1003, u"player@example.test", u"secret", u"engl");
    const auto& requests = mManager.GetRequests();
    ASSERT_EQ(requests.GetCount(), 3);

    const auto* spammables =
        reinterpret_cast<const ServerServiceStoreSpammablesRequest*>(requests.GetMessage(0));
    EXPECT_EQ(spammables->mHeader.miType, HgxNetwork::E_REQUEST_STORE_SPAMMABLES);
    EXPECT_EQ(spammables->mHeader.miOperationId, -1);
    EXPECT_EQ(spammables->mbVyEmailAllowed, 1);
    EXPECT_EQ(spammables->mbPartnerEmailAllowed, 0);

    EXPECT_EQ(requests.GetTag(1), HgxNetwork::E_REQUEST_DISCONNECT);
    EXPECT_EQ(requests.GetLength(1), static_cast<int32_t>(sizeof(HgxNetwork::ServerServiceRequest)));
    EXPECT_EQ(requests.GetMessage(1)->miOperationId, -1);

    const auto* account = reinterpret_cast<const ServerServiceCreateAccountRequest*>(requests.GetMessage(2));
    EXPECT_STREQ(account->macLanguage, "eng");
    EXPECT_EQ(std::u16string(account->macEmail), u"player@example.test");
    EXPECT_EQ(account->mHeader.miOperationId, 1003);
}

TEST(GameReportRequest, ModeCodesAndLevelKeys)
{
    const struct {
        int type, level, modeCode, levelKey;
    } cases[] = {{100, 4, 0, 104}, {200, 1, 2, 201}, {300, 7, 1, 307}, {250, 3, -1, 253}};
    for (const auto& c : cases) {
        const ServerServiceRequestUploadOfflineGameReport request =
            MakeGameReportRequest(1000, c.type, c.level, 5000, 0x0203, 2, true);
        EXPECT_EQ(request.mHeader.miType, 48);
        EXPECT_EQ(request.miModeCode, c.modeCode) << c.type;
        EXPECT_EQ(request.miLevelKey, c.levelKey) << c.type;
        EXPECT_EQ(request.miPending, 2);
        EXPECT_EQ(request.muAlwaysOne, 1);
        EXPECT_EQ(request.mbImproved, 1);
    }
}

TEST_F(MessageLayer, UploadGameReportPostsNothingWhileSignedOut)
{
    mManager.ProcessBeforeSimulation();
    NetworkInputInterface::UploadGameReport(1000, 300, 7, 1, 2, 3, false);
    EXPECT_EQ(mManager.GetRequests().GetCount(), 0);
}

TEST_F(MessageLayer, TheDevelopmentLogInNeedsASetAccountAndLogsNoSecret)
{
    testing::internal::CaptureStderr();
    // No account set: the request fails with error 1 in the next update, and nothing is posted.
    mManager.ProcessBeforeSimulation();
    NetworkInputInterface::PCLogIn(1000);
    EXPECT_EQ(mManager.GetRequests().GetCount(), 0);
    mManager.ProcessAfterSimulation();
    mManager.ProcessBeforeSimulation();
    EXPECT_TRUE(NetworkManagerState::IsServerOpFinished(1000));
    EXPECT_EQ(NetworkManagerState::GetServerOpError(1000), 1);

    // With an account from the settings it is posted.
    mManager.SetTestAccount(u"tester@example.test", u"Pa55word");
    NetworkInputInterface::PCLogIn(1001);
    NetworkInputInterface::CreateAccount(1002, u"new@example.test", u"Hunter22", u"en");
    ASSERT_EQ(mManager.GetRequests().GetCount(), 2);
    const auto* login =
        reinterpret_cast<const ServerServicePCLogInRequest*>(mManager.GetRequests().GetMessage(0));
    EXPECT_EQ(std::u16string(login->macEmail), u"tester@example.test");
    EXPECT_EQ(std::u16string(login->macPassword), u"Pa55word");
    mManager.ProcessAfterSimulation();

    const std::string log = testing::internal::GetCapturedStderr();
    for (const char* secret : {"Pa55word", "Hunter22"})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

TEST(NetworkEnvironment, OnlyAnExactNameChangesItFromProd)
{
    const struct {
        const char* value; // null: no key
        ENetworkEnvironment environment;
    } cases[] = {
        {"TEST", E_NETWORK_ENVIRONMENT_TEST},    {"DEV", E_NETWORK_ENVIRONMENT_DEV},
        {"CERT", E_NETWORK_ENVIRONMENT_CERT},    {"PROD", E_NETWORK_ENVIRONMENT_PROD},
        {"test", E_NETWORK_ENVIRONMENT_PROD},    {"Test", E_NETWORK_ENVIRONMENT_PROD},
        {"TESTING", E_NETWORK_ENVIRONMENT_PROD}, {"", E_NETWORK_ENVIRONMENT_PROD},
        {nullptr, E_NETWORK_ENVIRONMENT_PROD},
    };
    for (const auto& c : cases) {
        NetworkManager manager;
        manager.Construct();
        EXPECT_EQ(manager.GetEnvironment(), E_NETWORK_ENVIRONMENT_NOT_SET);
        manager.SetConfigReader([&c](const char* key, char* out, int size) {
            if (c.value == nullptr || std::strcmp(key, "NetworkEnv") != 0)
                return false;
            std::snprintf(out, static_cast<size_t>(size), "%s", c.value);
            return true;
        });
        ASSERT_TRUE(manager.Prepare());
        EXPECT_EQ(manager.GetEnvironment(), c.environment) << (c.value ? c.value : "(none)");
        manager.Release();
        EXPECT_EQ(manager.GetEnvironment(), E_NETWORK_ENVIRONMENT_NOT_SET);
    }
}

} // namespace
