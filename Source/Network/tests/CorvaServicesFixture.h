#pragma once
// The online services' collection against the project's online test server (Python on
// python3-nss, SSL 3.0, 127.0.0.1 only, stopping by itself): a fixture that attaches the
// collection to the network manager as the platform game object does, runs whole game updates,
// notes every answer by operation and signs in with the test account.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "CSNetwork/CorvaServiceCollection.h"
#include "CSNetwork/GreltSDKServiceCollection.h"
#include "CSNetwork/NetworkInputInterface.h"
#include "CSNetwork/NetworkManager.h"
#include "CSNetwork/NetworkManagerState.h"
#include "CSNetwork/PlayerManager.h"
#include "CSNetwork/RequestMessages.h"
#include "CSNetwork/ServerOperation.h"
#include "CSNetwork/TelemetryInterface.h"
#include "CSNetwork/Url.h"
#include "CorvaSDK/Allocator.h"
#include "CorvaSDK/CorvaHub.h"
#include "CorvaSDK/TdfDecoder.h"
#include "GreltSDK/ProtoSSL.h"
#include "HgxMemory/HeapMalloc.h"
#include "NetworkLayer.h"
#include "PythonPeer.h"
#include "SSLPeers.h"
#include "ZarvoLibInterfaces/NetworkInputInterface.h"
#include "ZarvoLibInterfaces/NetworkManagerState.h"
#include "ZarvoLibNetwork/NetworkHTTPRequestManager.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibNetwork/ServerOperation.h"

namespace CSNetworkTest {

using namespace CSNetwork;
namespace ZN = ZarvoLib::Network;

inline constexpr const char* K_WAL_KEY = "wal-5d0e7a31c9";
inline constexpr const char16_t* K_EMAIL = u"player@example.test";
inline constexpr const char16_t* K_PASSWORD = u"Hunter-two-9";
inline constexpr int64_t K_CORVA_ID = 901;

struct Answer {
    int miError;
    int miSDKError;
    int miUpdate;
};

// The level-end reports the game saw uploaded.
inline std::vector<std::u16string>* gUploaded = nullptr;
inline void OnUploaded(const vystl::wstring& level)
{
    if (gUploaded != nullptr)
        gUploaded->push_back(std::u16string(level.c_str()));
}

class CorvaServices : public ::testing::Test, protected CSNetworkTest::NetworkLayer {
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
        mpAuthorities = ProtoSSLGetAuthorities();
        ProtoSSLSetAuthorities(spDatabase->authority());
        mRedirectorPort = GreltTest::FreePort();
        mMainPort = GreltTest::FreePort();
        ASSERT_TRUE(PrepareLayer());
        mManager.SetTestAccount(K_EMAIL, K_PASSWORD);
        ASSERT_TRUE(PrepareCorva(mRedirectorPort));
        GameInput::mUploadGameReportDelegate = &NetworkInputInterface::UploadGameReport;
        GameState::mIsServerOpFinishedDelegate = &NetworkManagerState::IsServerOpFinished;
        GameState::mGetServerOpErrorDelegate = &NetworkManagerState::GetServerOpError;
        GameState::mGetServerOpSDKErrorDelegate = &NetworkManagerState::GetServerOpSDKError;
        mPreviousHandler = ZN::NetworkHTTPRequestManager::GetReportUploadedHandler();
        ZN::NetworkHTTPRequestManager::SetReportUploadedHandler(&OnUploaded);
        gUploaded = &mUploaded;
    }
    void TearDown() override
    {
        gUploaded = nullptr;
        ZN::NetworkHTTPRequestManager::SetReportUploadedHandler(mPreviousHandler);
        GameInput::mUploadGameReportDelegate = nullptr;
        GameState::mIsServerOpFinishedDelegate = nullptr;
        GameState::mGetServerOpErrorDelegate = nullptr;
        GameState::mGetServerOpSDKErrorDelegate = nullptr;
        ReleaseLayer();
        ProtoSSLSetAuthorities(mpAuthorities);
        mpServer.reset();
        ::Network::ServerOperation::ResetOperationIds();
        ZN::ServerOperation::ResetIds();
    }

    // The post-authentication answer names the telemetry server at that port.
    void StartServer(const char* mode, int telemetryPort = 9988)
    {
        mpServer = std::make_unique<GreltTest::PythonPeer>(std::vector<std::string>{
            ZARVO_SOURCE_DIR + "/SDKs/RuDure/Packages/CorvaSDK/tests/server/online_server.py",
            spDatabase->database(), std::to_string(mRedirectorPort), std::to_string(mMainPort), mode, "60",
            "15s", std::to_string(telemetryPort)});
        ASSERT_TRUE(mpServer->WaitForText("listening")) << mpServer->errors();
    }

    // One game update: the answers of the services come in (and are noted by operation), the game
    // polls, then the update's requests go out.
    void Update()
    {
        mManager.ProcessBeforeSimulation();
        ++miUpdate;
        const HgxNetwork::ServerServiceResultsQueue& results = mManager.GetResults();
        for (int32_t i = 0; i < results.GetCount(); ++i) {
            const HgxNetwork::ServerServiceResult* result = results.GetMessage(i);
            mAnswers.emplace(result->miOperationId, Answer{result->miError, result->miSDKError, miUpdate});
        }
        mGame.Update();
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
    bool Answered(int operation) const { return mAnswers.count(operation) != 0; }
    bool AwaitAnswer(int operation)
    {
        return UpdateUntil([&] { return Answered(operation); });
    }
    bool ServerSaid(const std::string& text)
    {
        mpServer->ReadAvailable();
        return mpServer->output().find(text) != std::string::npos;
    }
    // The game's connect, then the sign-in with the test account: 14 for the prompt, then 0 once
    // the web session's key is here.
    void ConnectAndSignIn()
    {
        NetworkInputInterface::Connect(1, false);
        ASSERT_TRUE(AwaitAnswer(1)) << mpServer->output();
        ASSERT_EQ(mAnswers[1].miError, 0);
        NetworkInputInterface::LogIn(2);
        ASSERT_TRUE(AwaitAnswer(2)) << mpServer->output();
        EXPECT_EQ(mAnswers[2].miError, HgxNetwork::E_SERVER_ERROR_DISPLAY_LOGIN);
        EXPECT_FALSE(NetworkManagerState::IsLoggedInToCorva());
        NetworkInputInterface::PCLogIn(3);
        ASSERT_TRUE(AwaitAnswer(3)) << mpServer->output();
        ASSERT_EQ(mAnswers[3].miError, 0) << mpServer->output();
    }

    inline static GreltTest::LoopbackServerDatabase* spDatabase = nullptr;
    const ProtoSSLCACertT* mpAuthorities = nullptr;
    int mRedirectorPort = 0;
    int mMainPort = 0;
    ZN::NetworkManager mGame;
    std::unique_ptr<GreltTest::PythonPeer> mpServer;
    std::map<int, Answer> mAnswers;
    int miUpdate = 0;
    std::vector<std::u16string> mUploaded;
    ZN::NetworkHTTPRequestManager::ReportUploadedHandler mPreviousHandler = nullptr;
};

} // namespace CSNetworkTest
