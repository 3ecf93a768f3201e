// The online services' collection end to end against the project's online test server (Python
// on python3-nss, SSL 3.0, 127.0.0.1 only, stopping by itself): connects answered together, the
// downloaded configurations, the sign-in ending in a web session whose key the web addresses
// carry, the text filter, and level ends that reach the server as offline game reports while the
// game polls their operations. Every game update runs the network manager's two steps with both
// collections attached, as the platform game object does.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CSNetwork/CorvaServiceCollection.h"
#include "CSNetwork/NetworkInputInterface.h"
#include "CSNetwork/NetworkManagerState.h"
#include "CSNetwork/TelemetryInterface.h"
#include "CSNetwork/Url.h"
#include "CorvaServicesFixture.h"
#include "PythonPeer.h"
#include "ZarvoLibNetwork/NetworkHTTPRequestManager.h"

namespace {

using namespace CSNetwork;
using CSNetworkTest::Answer;
using CSNetworkTest::CorvaServices;
using CSNetworkTest::K_CORVA_ID;
using CSNetworkTest::K_WAL_KEY;
namespace ZN = ZarvoLib::Network;

// Connects of one update are answered together; the "Url" and "Game" configurations arrive on
// connect and are read without regard to letter case; the sign-in ends with the web session's
// key, which the web components' addresses carry; texts are filtered one at a time.
TEST_F(CorvaServices, ConnectSignInConfigurationsAndTheTextFilter)
{
    StartServer("normal");
    EXPECT_EQ(mCorva.GetHub(), nullptr) << "nothing is made before the first request";
    EXPECT_EQ(NetworkManagerState::GetIntFromGameConfig(u"CrashBonus", 7), 7);
    EXPECT_EQ(mCorva.GetUtilService().GetIntValueFromDownloadableConfig(E_DOWNLOADABLE_CONFIG_GAME,
                                                                        "CrashBonus", 7),
              7);
    EXPECT_EQ(NetworkManagerState::GetStringFromDownloadedUrlConfig("ferroby_host_secure"), "");

    NetworkInputInterface::Connect(10, false);
    NetworkInputInterface::Connect(11, false);
    Update();
    EXPECT_NE(mCorva.GetHub(), nullptr) << "the first routed request made the hub";
    ASSERT_TRUE(UpdateUntil([&] { return Answered(10) && Answered(11); })) << mpServer->output();
    EXPECT_EQ(mAnswers[10].miError, 0);
    EXPECT_EQ(mAnswers[11].miError, 0);
    EXPECT_EQ(mAnswers[10].miUpdate, mAnswers[11].miUpdate) << "answered in the same update";
    EXPECT_TRUE(NetworkManagerState::IsConnectedToCorva());
    // Already connected: answered in the next update without asking the connection manager.
    NetworkInputInterface::Connect(12, false);
    Update();
    Update();
    ASSERT_TRUE(Answered(12));
    EXPECT_EQ(mAnswers[12].miError, 0);

    const CorvaUtilService& util = mCorva.GetUtilService();
    ASSERT_TRUE(UpdateUntil([&] {
        return util.HasReceived(E_DOWNLOADABLE_CONFIG_URL) && util.HasReceived(E_DOWNLOADABLE_CONFIG_GAME);
    })) << mpServer->output();
    EXPECT_TRUE(ServerSaid("\"CFID\": \"Url\""));
    EXPECT_TRUE(ServerSaid("\"CFID\": \"Game\""));
    EXPECT_EQ(util.GetIntValueFromDownloadableConfig(E_DOWNLOADABLE_CONFIG_GAME, "crashbonus", 7), 250);
    EXPECT_EQ(util.GetIntValueFromDownloadableConfig(E_DOWNLOADABLE_CONFIG_GAME, "NoSuchKey", 7), 0);
    EXPECT_EQ(NetworkManagerState::GetIntFromGameConfig(u"CRASHBONUS", 7), 250);
    EXPECT_EQ(NetworkManagerState::GetIntFromGameConfig(u"NoSuchKey", 7), 0);
    EXPECT_FLOAT_EQ(NetworkManagerState::GetFloatFromGameConfig(u"SlowMotionScale", 9.0f), 0.5f);
    EXPECT_TRUE(NetworkManagerState::GetBoolFromGameConfig(u"showtips", false));
    EXPECT_FALSE(NetworkManagerState::GetBoolFromGameConfig(u"NoSuchKey", true));
    EXPECT_EQ(NetworkManagerState::GetStringFromDownloadedUrlConfig("FERROBY_HOST_SECURE"),
              "http://127.0.0.1:8123");
    EXPECT_STREQ(util.GetStringValueFromDownloadableConfig(E_DOWNLOADABLE_CONFIG_URL, "view_model"),
                 "ferroby/view_model");

    NetworkInputInterface::LogIn(20);
    ASSERT_TRUE(AwaitAnswer(20)) << mpServer->output();
    EXPECT_EQ(mAnswers[20].miError, HgxNetwork::E_SERVER_ERROR_DISPLAY_LOGIN);
    NetworkInputInterface::PCLogIn(21);
    ASSERT_TRUE(AwaitAnswer(21)) << mpServer->output();
    EXPECT_EQ(mAnswers[21].miError, 0) << mpServer->output();
    EXPECT_TRUE(ServerSaid("\"command\": 230, \"component\": 1, \"hex\": \"\",")) << "an empty request";
    EXPECT_TRUE(ServerSaid("\"PNAM\": \"hero\"")) << "the first of the offered personas";
    EXPECT_TRUE(NetworkManagerState::IsLoggedInToCorva());
    EXPECT_TRUE(NetworkManagerState::DidLoginSucceed());
    EXPECT_EQ(NetworkManagerState::GetSessionKeyForLocalPlayer(), K_WAL_KEY);
    EXPECT_EQ(NetworkManagerState::GetCorvaId(), K_CORVA_ID);
    // Signed in already: a log-in is answered at once.
    NetworkInputInterface::LogIn(22);
    Update();
    Update();
    ASSERT_TRUE(Answered(22));
    EXPECT_EQ(mAnswers[22].miError, 0);

    Url url;
    ASSERT_TRUE(NetworkInputInterface::BuildFerrobyViewModelUrl(url, u"&page=1"));
    const std::string address = url.GetUrl();
    EXPECT_EQ(address.rfind("http://127.0.0.1:8123/ferroby/view_model?session=wal%2D5d0e7a31c9&", 0), 0u)
        << address;

    // Two filters in one update: the second is refused at once and the first is answered whole.
    char filtered[32];
    std::memset(filtered, 'x', sizeof(filtered));
    char busy[8] = "unused";
    HgxNetwork::ServerServiceFilterProfanitiesRequest filter{
        {HgxNetwork::E_REQUEST_FILTER_PROFANITIES, 0, 30}, "darn it", filtered, sizeof(filtered)};
    HgxNetwork::ServerServiceFilterProfanitiesRequest second{
        {HgxNetwork::E_REQUEST_FILTER_PROFANITIES, 0, 31}, "darn", busy, sizeof(busy)};
    NetworkInputInterface::RequestServerService(&filter.mHeader, sizeof(filter), filter.mHeader.miType);
    NetworkInputInterface::RequestServerService(&second.mHeader, sizeof(second), second.mHeader.miType);
    Update();
    Update();
    ASSERT_TRUE(Answered(31));
    EXPECT_EQ(mAnswers[31].miError, HgxNetwork::E_SERVER_ERROR_BUSY);
    EXPECT_STREQ(busy, "unused");
    ASSERT_TRUE(AwaitAnswer(30)) << mpServer->output();
    EXPECT_EQ(mAnswers[30].miError, 0);
    EXPECT_EQ(mAnswers[30].miSDKError, -1);
    EXPECT_STREQ(filtered, "**** it");
    // A capacity of 4 keeps "****" and writes nothing past it.
    char cut[6] = "?????";
    HgxNetwork::ServerServiceFilterProfanitiesRequest small{
        {HgxNetwork::E_REQUEST_FILTER_PROFANITIES, 0, 32}, "darn it", cut, 4};
    NetworkInputInterface::RequestServerService(&small.mHeader, sizeof(small), small.mHeader.miType);
    ASSERT_TRUE(AwaitAnswer(32));
    EXPECT_EQ(mAnswers[32].miError, 0);
    EXPECT_EQ(std::string(cut, 5), "****?");

    // The game's disconnect: the collection hears of the drop, the sign-in and its key are gone.
    NetworkInputInterface::Disconnect();
    bool dropped = false;
    ASSERT_TRUE(UpdateUntil([&] { return (dropped = dropped || NetworkManagerState::HasDisconnected()); }));
    EXPECT_FALSE(NetworkManagerState::IsConnectedToCorva());
    EXPECT_FALSE(NetworkManagerState::IsLoggedInToCorva());
    EXPECT_EQ(NetworkManagerState::GetSessionKeyForLocalPlayer(), "");
}

// Level ends reach the server as offline reports: a Zeru Rezi level (game-mode type 300, mode
// code 1) and a Zidi Zudi level (type 200), each with the local user's result; the game polls its
// report operation to success. A level of another mode type is posted and stays waiting.
TEST_F(CorvaServices, LevelEndsReachTheServerAsOfflineReports)
{
    StartServer("normal");
    ConnectAndSignIn();
    ASSERT_TRUE(NetworkManagerState::IsLoggedInToCorva());

    // 70,000 attempts keep their low 16 bits (4,464).
    mGame.GetNetworkHTTPRequestManager()->UploadGameReport(300, 12, 4321, 7, 70000, true, u"ZERU_12");
    ASSERT_TRUE(mGame.GetNetworkHTTPRequestManager()->IsTrackingGameReport());
    ASSERT_TRUE(UpdateUntil([&] { return !mGame.GetNetworkHTTPRequestManager()->IsTrackingGameReport(); }))
        << mpServer->output();
    EXPECT_EQ(mUploaded, std::vector<std::u16string>{u"ZERU_12"}) << "the operation succeeded";
    ASSERT_TRUE(ServerSaid("\"event\": \"game report\"")) << mpServer->output();
    const std::string zeru =
        "\"GAME\": {\"RES\": [[901, {\"ATMP\": 4464, \"FRST\": 0, \"LIST\": -1, \"PBST\": 1, "
        "\"RTIP\": 312, \"SCRE\": 4321, \"VEHI\": 7, \"WIN\": 0}]]}, \"GTYP\": \"zeru_rezi_single\"";
    EXPECT_TRUE(ServerSaid(zeru)) << mpServer->output();

    mGame.GetNetworkHTTPRequestManager()->UploadGameReport(200, 3, -5, 2, 1, false, u"ZIDI_3");
    ASSERT_TRUE(UpdateUntil([&] { return !mGame.GetNetworkHTTPRequestManager()->IsTrackingGameReport(); }));
    EXPECT_EQ(mUploaded.size(), 2u);
    const std::string zidi =
        "\"GAME\": {\"RES\": [[901, {\"ATMP\": 1, \"FRST\": 0, \"LIST\": -1, \"PBST\": 0, "
        "\"RUSH\": 203, \"SCRE\": -5, \"VEHI\": 2, \"WIN\": 0}]]}, \"GTYP\": \"zidi_zudi_single\"";
    EXPECT_TRUE(ServerSaid(zidi)) << mpServer->output();

    // A mode type without a report kind: posted, taken, never answered.
    NetworkInputInterface::UploadGameReport(40, 150, 1, 1, 1, 1, false);
    for (int i = 0; i < 20; ++i)
        Update();
    EXPECT_FALSE(Answered(40));
    EXPECT_EQ(mCorva.GetStatsService().GetPendingCount(), 1);
    EXPECT_EQ(mCorva.GetStatsService().GetSubmittedCount(), 0);
}

// With the server gone a level still ends normally: the report is posted while the game still
// counts as signed in, its operation fails within a few updates, and the game never waits on it.
TEST_F(CorvaServices, WithTheServerGoneAReportFailsAndTheGameGoesOn)
{
    StartServer("normal");
    ConnectAndSignIn();
    mpServer.reset();
    mGame.GetNetworkHTTPRequestManager()->UploadGameReport(300, 1, 10, 1, 1, false, u"ZERU_1");
    ASSERT_TRUE(UpdateUntil([&] { return !mGame.GetNetworkHTTPRequestManager()->IsTrackingGameReport(); }));
    EXPECT_TRUE(mUploaded.empty()) << "a failed report is not counted as uploaded";
    ASSERT_TRUE(UpdateUntil([&] { return !NetworkManagerState::IsLoggedInToCorva(); }));
    // Signed out, a report is not even posted.
    const int requests = mManager.GetRequests().GetCount();
    NetworkInputInterface::UploadGameReport(50, 300, 1, 1, 1, 1, false);
    EXPECT_EQ(mManager.GetRequests().GetCount(), requests);
}

// A redirector that says the server is down: the connect fails with 13 and the client's code, and
// the redirector's message is kept for the error screen.
TEST_F(CorvaServices, AServerDownAnswerGivesThirteen)
{
    StartServer("down");
    NetworkInputInterface::Connect(60, false);
    ASSERT_TRUE(AwaitAnswer(60)) << mpServer->output();
    EXPECT_EQ(mAnswers[60].miError, HgxNetwork::E_SERVER_ERROR_SERVER_DOWN);
    EXPECT_EQ(mAnswers[60].miSDKError, 0x00090005);
    const char16_t* message = NetworkManagerState::GetConnectionErrorMessage();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(std::u16string(message), u"the service is down");
    EXPECT_FALSE(NetworkManagerState::IsConnectedToCorva());
    // Once the game has shown it, the message is gone until the server sends another.
    NetworkInputInterface::ClearConnectionErrorMessage();
    EXPECT_EQ(NetworkManagerState::GetConnectionErrorMessage(), nullptr);
}

// The game's events as the network SDK's records: an event without attributes carries
// 'DFLT' = 1, nothing is queued with telemetry off, and an update takes 32 events at most.
TEST_F(CorvaServices, TelemetryEventsAreQueuedAsRecords)
{
    const unsigned game = MakeTelemetryCode("GAME"), event = MakeTelemetryCode("EVNT"),
                   fini = MakeTelemetryCode("FINI");
    TelemetryInterface::InitialiseEvent(game, event, fini);
    TelemetryInterface::SendEvent();
    EXPECT_EQ(mManager.GetTelemetryQueue().muCount, 0u) << "telemetry is off";
    mManager.SetTelemetrySwitch([] { return true; });
    TelemetryInterface::InitialiseEvent(game, event, fini);
    TelemetryInterface::SendEvent();
    TelemetryInterface::InitialiseEvent(game, event, fini);
    TelemetryInterface::AddIntParameter(MakeTelemetryCode("SCOR"), 5000);
    TelemetryInterface::AddUInt64Parameter(MakeTelemetryCode("BIGN"), UINT64_MAX);
    TelemetryInterface::SendEvent();
    const HgxNetwork::TelemetryEventQueue& queue = mManager.GetTelemetryQueue();
    ASSERT_EQ(queue.muCount, 2u);
    EXPECT_EQ(queue.maEvents[0].uModuleID, game);
    EXPECT_STREQ(queue.maEvents[0].strAttributes, "DFLT=1\n");
    EXPECT_NE(std::string(queue.maEvents[1].strAttributes).find("SCOR=5000"), std::string::npos)
        << queue.maEvents[1].strAttributes;
    EXPECT_NE(std::string(queue.maEvents[1].strAttributes).find("18446744073709551615"), std::string::npos)
        << queue.maEvents[1].strAttributes;
    TelemetryEvent boot;
    boot.Construct(E_TELEMETRY_PLATFORM, &mManager);
    EXPECT_EQ(boot.getRecord().uModuleID, MakeTelemetryCode("HDWR"));
    EXPECT_EQ(boot.getRecord().uGroupID, MakeTelemetryCode("TLM3"));
    EXPECT_EQ(boot.getRecord().uStringID, MakeTelemetryCode("CONS"));
    for (int i = 0; i < 40; ++i)
        boot.Send();
    EXPECT_EQ(queue.muCount, HgxNetwork::TelemetryEventQueue::KU_CAPACITY)
        << "the 33rd and later are dropped";
    Update();
    EXPECT_EQ(queue.muCount, 0u) << "emptied after the game step";
}

// Signed in, the game's events reach the telemetry (lobby) server the post-authentication answer
// names, with the key as AUTH.
TEST_F(CorvaServices, SignedInTheGameEventsReachTheTelemetryServer)
{
    GreltTest::PythonPeer lobby(
        {ZARVO_SOURCE_DIR + "/SDKs/RuDure/Packages/GreltSDK/tests/peers/lobby_server.py"});
    ASSERT_TRUE(lobby.WaitForText("\n")) << lobby.errors();
    const int port = std::stoi(lobby.output().substr(lobby.output().find(' ') + 1));
    StartServer("normal", port);
    ConnectAndSignIn();
    mManager.SetTelemetrySwitch([] { return true; });
    TelemetryInterface::InitialiseEvent(MakeTelemetryCode("GAME"), MakeTelemetryCode("EVNT"),
                                        MakeTelemetryCode("FINI"));
    TelemetryInterface::AddIntParameter(MakeTelemetryCode("SCOR"), 5000);
    TelemetryInterface::SendEvent();
    ASSERT_TRUE(UpdateUntil([&] {
        lobby.ReadAvailable();
        const size_t got = lobby.output().find("got ");
        return got != std::string::npos && lobby.output().find('\n', got) != std::string::npos;
    })) << lobby.output()
        << mpServer->output();
    const std::string& output = lobby.output();
    const size_t at = output.find("got ") + 4;
    const std::string hex = output.substr(at, output.find('\n', at) - at);
    std::string packet;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        packet.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    EXPECT_EQ(packet.substr(0, 4), "&lgr");
    EXPECT_NE(packet.find("TLM3="), std::string::npos) << packet;
    EXPECT_NE(packet.find("/GAME/EVNT/FINI/SCOR=5000"), std::string::npos) << packet;
    EXPECT_NE(packet.find("\nAUTH=tele-3c5e77b1\n"), std::string::npos) << packet;
}

} // namespace
