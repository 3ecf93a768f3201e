#pragma once
// The platform network layer wired to the project's web-components test server on loopback, for
// the tests that run requests end to end: the SDK collection (with the HTTP service) attached to
// the platform network manager, the server started and its session key and address configured, and
// the local player named. Start once, Stop before the object goes; Step is one game update's pair
// of platform steps. BindGameDelegates hands the game's request and state delegates the platform's
// functions the game's HTTP queue and view-model manager call (as the host binds them); the caller
// empties them again.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "NetworkLayer.h"
#include "PythonPeer.h"
#include "ZarvoLibInterfaces/NetworkInputInterface.h"
#include "ZarvoLibInterfaces/NetworkManagerState.h"

namespace CSNetworkTest {

class FerrobyPlatform : public NetworkLayer {
public:
    // The server runs with these arguments added to its own (its key, a held answer).
    explicit FerrobyPlatform(const std::vector<std::string>& serverArguments = {})
        : mServer(ServerArguments(serverArguments))
    {
    }

    // False (with the server's errors in errors()) when the layer or the server did not come up.
    bool Start()
    {
        if (!PrepareLayer())
            return false;
        if (!mServer.WaitForText("\nready\n") || !ReadServerLine("key ", mKey) ||
            !ReadServerLine("port ", mPort))
            return false;
        mHost = "http://127.0.0.1:" + mPort;
        Configure("ferroby/view_model");
        mManager.SetSessionKey(mKey);
        mPlayers.mLocalPlayerName.getBuffer()[0] = u'\0';
        mPlayers.mLocalPlayerName.Append(u"Zo\u00eb 7", HgxCore::WideStringFormatOptions());
        mPlayers.mLocalPlayerNameAscii.getBuffer()[0] = '\0';
        mPlayers.mLocalPlayerNameAscii.ConvertWideStringToAscii(mPlayers.mLocalPlayerName);
        return true;
    }

    void Stop() { ReleaseLayer(); }

    // The downloaded "Url" configuration naming the server and the view-model path.
    void Configure(const std::string& viewModelPath)
    {
        mManager.SetDownloadedUrlConfig({{"ferroby_host_secure", mHost},
                                         {"view_model", viewModelPath},
                                         {"friend_upload", "ferroby/friend_upload"}});
    }

    // One game update: this update's requests go to the services, then the next update's answers
    // come in.
    void Step()
    {
        mManager.ProcessAfterSimulation();
        mManager.ProcessBeforeSimulation();
    }

    static void BindGameDelegates()
    {
        using GameInput = ZarvoLib::Network::NetworkInputInterface;
        using GameState = ZarvoLib::Network::NetworkManagerState;
        GameInput::mGetFerrobyViewModelDelegate = &CSNetwork::NetworkInputInterface::GetFerrobyViewModel;
        GameInput::mFixUpHTTPRequestResponseDelegate =
            &CSNetwork::NetworkInputInterface::FixUpHTTPRequestResponse;
        GameInput::mSetIsLoggedInToFerroby = &CSNetwork::NetworkInputInterface::SetIsLoggedInToFerroby;
        GameInput::mSetURLEncodedParam = &CSNetwork::NetworkInputInterface::SetURLEncodedParam;
        GameState::mIsServerOpFinishedDelegate = &CSNetwork::NetworkManagerState::IsServerOpFinished;
        GameState::mGetServerOpErrorDelegate = &CSNetwork::NetworkManagerState::GetServerOpError;
        GameState::mGetServerOpSDKErrorDelegate = &CSNetwork::NetworkManagerState::GetServerOpSDKError;
        GameState::mGetHTTPRequestBufferDelegate = &CSNetwork::NetworkManagerState::GetHTTPRequestBuffer;
        GameState::mGetURLEncodedParamDelegate = &CSNetwork::NetworkManagerState::GetURLEncodedParam;
    }

    static std::vector<std::string> ServerArguments(const std::vector<std::string>& more)
    {
        std::vector<std::string> arguments{ZARVO_SOURCE_DIR + "/Source/Network/tests/peers/ferroby_server.py",
                                           "--seconds", "120"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return arguments;
    }

    // The part of the server's log after prefix on its line, e.g. "key ".
    bool ReadServerLine(const std::string& prefix, std::string& out)
    {
        const std::string& text = mServer.output();
        const size_t at = text.find(prefix);
        if (at == std::string::npos)
            return false;
        const size_t end = text.find('\n', at);
        out = text.substr(at + prefix.size(), end - at - prefix.size());
        return !out.empty();
    }
    // How often the server's log so far holds text.
    std::size_t CountServerLines(const std::string& text)
    {
        mServer.ReadAvailable();
        std::size_t count = 0;
        const std::string& output = mServer.output();
        for (size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + 1))
            ++count;
        return count;
    }

    GreltTest::PythonPeer mServer;
    std::string mKey;
    std::string mPort;
    std::string mHost;
};

} // namespace CSNetworkTest
