// The online services made as the game makes them, with no server listening where they look:
// every request the game can post that waits for an answer ends with a failure, none is left
// unanswered. The redirector is a loopback port nobody listens on, so each connection is refused
// at once.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "CSNetwork/NetworkInputInterface.h"
#include "CSNetwork/NetworkManager.h"
#include "CSNetwork/NetworkManagerState.h"
#include "CSNetwork/OnlineServices.h"
#include "CorvaSDK/Allocator.h"
#include "CSNetwork/PlayerManager.h"
#include "CSNetwork/ServerOperation.h"
#include "HgxNetwork/ServerServiceMessages.h"
#include "SSLPeers.h"

namespace {

using namespace CSNetwork;

struct PostedRequest {
    const char* what;
    std::function<void(int operation)> post;
};

const std::vector<PostedRequest>& Requests()
{
    static const std::vector<PostedRequest> requests = {
        {"connect", [](int op) { NetworkInputInterface::Connect(op, true); }},
        {"log-in", [](int op) { NetworkInputInterface::LogIn(op); }},
        {"development log-in", [](int op) { NetworkInputInterface::PCLogIn(op); }},
        {"social platform log-in", [](int op) { NetworkInputInterface::PelmarLogIn(op); }},
        {"add persona", [](int op) { NetworkInputInterface::AddPersona(op); }},
        {"account details", [](int op) { NetworkInputInterface::FetchAccountInfo(op); }},
        {"terms details", [](int op) { NetworkInputInterface::FetchTosInfo(op); }},
        {"terms documents", [](int op) { NetworkInputInterface::FetchTosDocuments(op); }},
        {"accept the terms", [](int op) { NetworkInputInterface::AcceptTOS(op, true); }},
        {"create an account",
         [](int op) {
             NetworkInputInterface::CreateAccount(op, u"player@example.test", u"pass-word-1", u"en");
         }},
        {"forgotten password",
         [](int op) { NetworkInputInterface::ForgotPassword(op, u"player@example.test"); }},
        {"associate an account",
         [](int op) { NetworkInputInterface::AssociateAccount(op, u"player@example.test", u"pass-word-1"); }},
        {"e-mail choices", [](int op) { NetworkInputInterface::UpdateSpammablesOnServer(op); }},
        {"web component",
         [](int op) { NetworkInputInterface::GetFerrobyViewModel(op, u"&getComponent=speedwall"); }},
    };
    return requests;
}

class NoServerRequests : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::Network::ServerOperation::ResetOperationIds();
        mManager.Construct();
        mState.Construct(&mManager);
        mPlayers.Construct(&mManager);
        mInput.Construct(&mState, &mManager, &mPlayers);
        ASSERT_TRUE(mManager.Prepare());
        OnlineServices::Settings settings;
        settings.mRedirectorHost = "127.0.0.1";
        settings.muRedirectorPort = static_cast<uint16_t>(GreltTest::FreePort());
        ASSERT_TRUE(mOnline.Prepare(&mManager, settings));
    }
    void TearDown() override
    {
        mOnline.Release();
        mManager.Release();
        mManager.Destruct();
        ::Network::ServerOperation::ResetOperationIds();
    }

    NetworkManager mManager;
    NetworkManagerState mState;
    NetworkInputInterface mInput;
    CSPlayer::PlayerManager mPlayers;
    OnlineServices mOnline;
};

// One request at a time, as the game's screens post them: each is answered before the next.
TEST_F(NoServerRequests, EveryRequestEndsWithAFailure)
{
    for (size_t i = 0; i < Requests().size(); ++i) {
        const int operation = 1000 + static_cast<int>(i);
        mManager.ProcessBeforeSimulation();
        Requests()[i].post(operation);
        mManager.ProcessAfterSimulation();
        int error = -1;
        // The answer comes with the refused connection; the limit only guards a broken run.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (error < 0 && std::chrono::steady_clock::now() < limit) {
            mManager.ProcessBeforeSimulation();
            if (NetworkManagerState::IsServerOpFinished(operation))
                error = NetworkManagerState::GetServerOpError(operation);
            mManager.ProcessAfterSimulation();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_GE(error, 0) << Requests()[i].what << " was never answered";
        EXPECT_NE(error, HgxNetwork::E_SERVER_ERROR_NONE) << Requests()[i].what << " succeeded";
    }
}

// Released, the online services leave no memory group of the online client naming their
// allocator, which goes with them: services made again in the process start from the default.
TEST_F(NoServerRequests, ReleasedTheyLeaveNoMemoryGroupNamingTheirAllocator)
{
    mManager.ProcessBeforeSimulation();
    Requests()[0].post(1000);
    mManager.ProcessAfterSimulation();
    mManager.ProcessBeforeSimulation();
    ASSERT_TRUE(Corva::Allocator::isSet(Corva::MEM_GROUP_FRAMEWORK)) << "the online client was never started";
    mOnline.Release();
    for (unsigned group = 0; group < Corva::Allocator::K_SLOT_COUNT; ++group)
        EXPECT_FALSE(Corva::Allocator::isSet(static_cast<Corva::MemoryGroupId>(group))) << group;
}

} // namespace
