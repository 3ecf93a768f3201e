#pragma once
// The platform network layer with both collections, for the game's end-to-end tests against all
// the project's test servers on loopback: the online test server (SSL 3.0, its redirector on
// 127.0.0.1, the test authority trusted), the web-components test server, which takes the web
// session key the online server issues and whose address the online server's configuration names,
// and the telemetry (lobby) server the online server's post-authentication answer names. The game
// signs in by itself, as the device's player, through the delegates BindGameDelegates binds as the
// host binds them.
//
// Each server's answer to one request can be held until the test releases it, to order the
// answers of the two servers: the web components' friend-recommendation setting and the online
// server's account update (the e-mail opt-ins). Nothing is held unless the test asks.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "CSNetwork/NetworkInputInterface.h"
#include "CSNetwork/NetworkManagerState.h"
#include "CSNetwork/TelemetryInterface.h"
#include "FerrobyPlatform.h"
#include "GreltSDK/ProtoSSL.h"
#include "PythonPeer.h"
#include "SSLPeers.h"
#include "TestSupport/NetworkDelegates.h"
#include "TestSupport/TempDir.h"
#include "ZarvoLibInterfaces/NetworkInputInterface.h"
#include "ZarvoLibInterfaces/NetworkManagerState.h"
#include "ZarvoLibInterfaces/TelemetryInterface.h"

namespace CSNetworkTest {

// The folder of the release files, made before the servers that are given their names.
struct ReleaseFolder {
    TestSupport::TempDir mReleases{"releases"};
};

class OnlinePlatform : private ReleaseFolder, public FerrobyPlatform {
public:
    // The online test server's one account, the device's token for it and the web session key.
    static constexpr std::int64_t K_ACCOUNT = 901;
    static constexpr const char* K_DEVICE_TOKEN = "pelmar-device-7";
    static constexpr const char* K_WAL_KEY = "wal-5d0e7a31c9";
    // The web components' request that can be held.
    static constexpr const char* K_HELD_QUERY = "action=SetCanRecommendFriends";

    enum EServer { E_SERVER_WEB, E_SERVER_ONLINE };

    OnlinePlatform()
        : FerrobyPlatform(
              {"--key", K_WAL_KEY, "--hold", K_HELD_QUERY, "--release", ReleaseFile(mReleases, E_SERVER_WEB)})
    {
    }
    ~OnlinePlatform() { Stop(); }

    // The layer, the web components (FerrobyPlatform::Start), then the telemetry server and the
    // online server; false (with what the servers said in Errors()) when something did not come
    // up. Nothing is held.
    bool Start()
    {
        if (!Database().ready())
            return false;
        Release(E_SERVER_WEB);
        Release(E_SERVER_ONLINE);
        mpPreviousAuthorities = ProtoSSLGetAuthorities();
        ProtoSSLSetAuthorities(Database().authority());
        mbTrusting = true;
        if (!FerrobyPlatform::Start())
            return false;
        mpTelemetry = std::make_unique<GreltTest::PythonPeer>(std::vector<std::string>{
            ZARVO_SOURCE_DIR + "/SDKs/RuDure/Packages/GreltSDK/tests/peers/lobby_server.py"});
        if (!mpTelemetry->WaitForText("\n"))
            return false;
        const std::string& said = mpTelemetry->output();
        const std::string telemetryPort =
            said.substr(said.find(' ') + 1, said.find('\n') - said.find(' ') - 1);
        const int redirectorPort = GreltTest::FreePort();
        // The online server reads the web components' address and the release file from its
        // environment, which it takes over when it starts.
        ::setenv("ZARVO_FERROBY_HOST", mHost.c_str(), 1);
        ::setenv("ZARVO_ACCOUNT_UPDATE_RELEASE", ReleaseFile(mReleases, E_SERVER_ONLINE).c_str(), 1);
        mpOnline = std::make_unique<GreltTest::PythonPeer>(std::vector<std::string>{
            ZARVO_SOURCE_DIR + "/SDKs/RuDure/Packages/CorvaSDK/tests/server/online_server.py",
            Database().database(), std::to_string(redirectorPort), std::to_string(GreltTest::FreePort()),
            "normal", "120", "15s", telemetryPort});
        ::unsetenv("ZARVO_FERROBY_HOST");
        ::unsetenv("ZARVO_ACCOUNT_UPDATE_RELEASE");
        if (!mpOnline->WaitForText("listening"))
            return false;
        if (!PrepareCorva(redirectorPort))
            return false;
        mManager.SetAuthTokenSource([] { return std::string(K_DEVICE_TOKEN); });
        mManager.SetTelemetrySwitch([] { return true; });
        return true;
    }
    void Stop()
    {
        ReleaseLayer();
        if (mbTrusting) {
            mbTrusting = false;
            ProtoSSLSetAuthorities(mpPreviousAuthorities);
        }
    }
    std::string Errors() const
    {
        return mServer.errors() + (mpOnline ? mpOnline->errors() : std::string()) +
               (mpTelemetry ? mpTelemetry->errors() : std::string());
    }

    // The server's answer to its request waits until Release (a request already waiting too).
    void Hold(EServer server) { std::filesystem::remove(ReleaseFile(mReleases, server)); }
    void Release(EServer server) { std::ofstream(ReleaseFile(mReleases, server)) << "go\n"; }

    // How often the online server's log so far holds text.
    std::size_t CountOnlineLines(const std::string& text)
    {
        mpOnline->ReadAvailable();
        std::size_t count = 0;
        const std::string& output = mpOnline->output();
        for (size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + 1))
            ++count;
        return count;
    }
    std::string OnlineLog()
    {
        mpOnline->ReadAvailable();
        return mpOnline->output();
    }
    // The telemetry packets the telemetry server received so far, as their bytes.
    std::vector<std::string> TelemetryReceived()
    {
        mpTelemetry->ReadAvailable();
        std::vector<std::string> packets;
        const std::string& output = mpTelemetry->output();
        for (size_t at = output.find("got "); at != std::string::npos; at = output.find("got ", at + 1)) {
            const size_t end = output.find('\n', at);
            if (end == std::string::npos)
                break;
            std::string packet;
            for (size_t i = at + 4; i + 1 < end; i += 2)
                packet.push_back(static_cast<char>(std::stoi(output.substr(i, 2), nullptr, 16)));
            packets.push_back(packet);
        }
        return packets;
    }

    // The game's request, state and telemetry delegates bound to the platform's functions, as the
    // host binds them (the web components' ones included); UnbindGameDelegates empties them all.
    static void BindGameDelegates()
    {
        FerrobyPlatform::BindGameDelegates();
        using GameInput = ZarvoLib::Network::NetworkInputInterface;
        using GameState = ZarvoLib::Network::NetworkManagerState;
        using GameTelemetry = ZarvoLib::Network::TelemetryInterface;
        using Input = CSNetwork::NetworkInputInterface;
        using State = CSNetwork::NetworkManagerState;
        using Telemetry = CSNetwork::TelemetryInterface;
        GameInput::mConnectDelegate = &Input::Connect;
        GameInput::mLogInDelegate = &Input::LogIn;
        GameInput::mPelmarLogInDelegate = &Input::PelmarLogIn;
        GameInput::mCancelLoginDelegate = &Input::CancelLogin;
        GameInput::mUploadGameReportDelegate = &Input::UploadGameReport;
        GameInput::mFetchAccountInfoDelegate = &Input::FetchAccountInfo;
        GameInput::mUpdateStoredSpammablesDelegate = &Input::UpdateStoredSpammables;
        GameInput::mUpdateSpammablesOnServerDelegate = &Input::UpdateSpammablesOnServer;
        GameState::mIsConnectedToCorvaDelegate = &State::IsConnectedToCorva;
        GameState::mIsLoggedInToCorvaDelegate = &State::IsLoggedInToCorva;
        GameState::mHasDisconnectedDelegate = &State::HasDisconnected;
        GameState::mIsVyEmailAllowedDelegate = &State::IsVyEmailAllowed;
        GameState::mIsThirdPartyEmailAllowedDelegate = &State::IsThirdPartyEmailAllowed;
        GameState::mGetQuorvexEmailDelegate = &State::GetQuorvexEmail;
        GameTelemetry::mInitialiseEvent = &Telemetry::InitialiseEvent;
        GameTelemetry::mAddStringParameter = &Telemetry::AddStringParameter;
        GameTelemetry::mAddCharParameter = &Telemetry::AddCharParameter;
        GameTelemetry::mAddIntParameter = &Telemetry::AddIntParameter;
        GameTelemetry::mAddUIntParameter = &Telemetry::AddUInt64Parameter;
        GameTelemetry::mAddFloatParameter = &Telemetry::AddFloatParameter;
        GameTelemetry::mSendEvent = &Telemetry::SendEvent;
        GameTelemetry::mSendBootTelemetry = &Telemetry::SendBootTelemetry;
    }
    static void UnbindGameDelegates()
    {
        using GameTelemetry = ZarvoLib::Network::TelemetryInterface;
        TestSupport::ClearNetworkDelegates();
#define ZARVO_CLEAR(result, name, parameters) GameTelemetry::name = nullptr;
        ZARVO_TELEMETRY_INTERFACE_DELEGATES(ZARVO_CLEAR)
#undef ZARVO_CLEAR
    }

private:
    // The servers' certificate database and authority, made once a test program.
    static GreltTest::LoopbackServerDatabase& Database()
    {
        static GreltTest::LoopbackServerDatabase database;
        return database;
    }
    static std::string ReleaseFile(const TestSupport::TempDir& folder, EServer server)
    {
        return (folder.Path() / (server == E_SERVER_WEB ? "web" : "online")).string();
    }

    std::unique_ptr<GreltTest::PythonPeer> mpTelemetry;
    std::unique_ptr<GreltTest::PythonPeer> mpOnline;
    const ProtoSSLCACertT* mpPreviousAuthorities = nullptr;
    bool mbTrusting = false;
};

} // namespace CSNetworkTest
