// The redirector step over SSL 3.0 against the project's online test server (Python on
// python3-nss, 127.0.0.1 only, stopping by itself): the request's exact bytes, the answer's
// address, two requests of one tick, and the faults the server scripts, with every time-out on
// the stepped clock. The server logs each decoded request as one JSON line.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "CertFactory.h"
#include "CorvaSDK/ConnectionManager.h"
#include "CorvaSDK/CorvaConnection.h"
#include "CorvaSDK/CorvaErrors.h"
#include "CorvaSDK/LoginManager.h"
#include "CorvaSDK/LoginStateMachine.h"
#include "CorvaSDK/RpcJob.h"
#include "CorvaSDK/TelemetryAPI.h"
#include "CorvaSDK/UtilAPI.h"
#include "GreltSDK/NetConn.h"
#include "GreltSDK/ProtoSSL.h"
#include "GreltSDK/Socket.h"
#include "HubFixture.h"
#include "PythonPeer.h"
#include "SSLPeers.h"
#include "ServiceResolver.h"
#include "TestSupport/OutputCapture.h"
#include "TestSupport/TempDir.h"
#include "netconn/NetConnStatics.h"
#include "telemetry/TelemetryApiState.h"

namespace CorvaTest {
namespace {

using namespace Corva;
using namespace Corva::Redirector;

// The getServerInstance request of HubTest::parameters() for "zarvo-2012-ios": BSDK, BTIM, CLNT,
// CLTP 0, CSKU, CVER, DSDK, ENV "prod", FPID empty, LOC 'enUS', NAME, PLAT "iPhone", PROF.
constexpr const char* K_GOLDEN_REQUEST = "8B392B0109332E31352E342E3000"
                                         "8B4A6D01154E6F7620313420323031312031343A33363A303900"
                                         "8ECBB401067A6172766F00"
                                         "8ECD300000"
                                         "8F3AF5010A7A6172766F2D696F7300"
                                         "8F69720106312E302E3200"
                                         "93392B0109382E31342E352E3000"
                                         "96ED80010570726F6400"
                                         "9B0A64067F"
                                         "B2F8C00093D5F2D60C"
                                         "BA1B65010F7A6172766F2D323031322D696F7300"
                                         "C2C87401076950686F6E6500"
                                         "C32BE601127374616E646172645365637572655F763300";

class OnlineServerTest : public HubTest {
public:
    static void SetUpTestSuite() { spDatabase = new GreltTest::LoopbackServerDatabase; }
    static void TearDownTestSuite()
    {
        delete spDatabase;
        spDatabase = nullptr;
    }

    void SetUp() override
    {
        HubTest::SetUp();
        ASSERT_NE(spDatabase, nullptr);
        ASSERT_TRUE(spDatabase->ready());
        ASSERT_EQ(SocketCreate(0), 0);
        mpAuthorities = ProtoSSLGetAuthorities();
        ProtoSSLSetAuthorities(spDatabase->authority());
        mRedirectorPort = GreltTest::FreePort();
        mMainPort = GreltTest::FreePort();
        mParameters = parameters();
        std::strcpy(mParameters.RedirectorAddressOverride, "127.0.0.1");
        mParameters.RedirectorPortOverride = static_cast<uint16_t>(mRedirectorPort);
    }
    void TearDown() override
    {
        mpResolver.reset();
        mpConnection.reset();
        HubTest::TearDown();
        mpServer.reset();
        ProtoSSLSetAuthorities(mpAuthorities);
        SocketDestroy(0);
    }
    void startServer(const char* mode, const char* pingPeriod = "15s")
    {
        mpServer = std::make_unique<GreltTest::PythonPeer>(std::vector<std::string>{
            std::string(ZARVO_TEST_DIR) + "/server/online_server.py", spDatabase->database(),
            std::to_string(mRedirectorPort), std::to_string(mMainPort), mode, "60", pingPeriod});
        ASSERT_TRUE(mpServer->WaitForText("listening")) << mpServer->errors();
    }
    void build()
    {
        makeOnlineHub(mParameters);
        mpResolver = std::make_unique<ServiceResolver>(*mpHub);
        ASSERT_TRUE(mpResolver->isValid());
    }
    JobId resolve(const char* name)
    {
        return mpResolver->resolveService(
            name, ServiceResolver::Callback::bind<OnlineServerTest, &OnlineServerTest::onResult>(this));
    }
    void onResult(int32_t error, const char* name, const ServerInstanceInfo* info,
                  const ServerInstanceError* errors, int32_t, int32_t)
    {
        std::string text = std::to_string(error) + " " + (name ? name : "(null)");
        if (info != nullptr && info->mAddress.getIpAddress() != nullptr)
            text += std::string(" ") + info->mAddress.getIpAddress()->mHostname.c_str() + ":" +
                    std::to_string(info->mAddress.getIpAddress()->mPort) + " secu " +
                    std::to_string(info->mSecure);
        if (errors != nullptr)
            text += " messages " + std::to_string(errors->mMessages.vectorSize());
        mResults.push_back(text);
    }
    // Idles the hub on the unmoving clock until the condition holds or the server's output shows
    // the text; a real minute only keeps a fault from hanging the test.
    template <class Condition>
    bool idleUntil(Condition condition)
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > limit)
                return false;
            mpHub->idle();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Idles on the stepped clock, a millisecond a pass, until the condition holds (at most a real
    // 30 seconds).
    template <class Condition>
    bool stepUntil(Condition condition)
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!condition() && std::chrono::steady_clock::now() < limit) {
            advanceMs(1);
            mpHub->idle();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }
    // Idles until the server printed the text.
    bool idleUntilServer(const std::string& text)
    {
        return idleUntil([&] { return probe(text); });
    }
    bool probe(const std::string& text)
    {
        mpServer->ReadAvailable();
        return mpServer->output().find(text) != std::string::npos;
    }

    // A hub on the network SDK whose user 0's login manager reports to the recorder.
    template <class Recorder>
    Corva::LoginManager::LoginManager* makeSignInHub(Recorder& recorder)
    {
        makeHub(mParameters);
        if (mpHub == nullptr)
            return nullptr;
        Corva::LoginManager::LoginManager* login = mpHub->getLoginManager(0);
        login->addListener(&recorder);
        login->addStateEventHandler(&recorder);
        return login;
    }
    template <class Recorder>
    void endSignInHub(Corva::LoginManager::LoginManager* login, Recorder& recorder)
    {
        login->removeListener(&recorder);
        login->removeStateEventHandler(&recorder);
        Corva::CorvaHub::shutdown(mpHub);
        mpHub = nullptr;
        NetConnShutdown(0);
        GreltNetStatics::ResetNetConn(); // the idle list's pacing too
        ASSERT_EQ(SocketCreate(0), 0);
    }
    // Logs out and waits for the machine to be back at its start.
    template <class Recorder>
    void logOutAndWait(Corva::LoginManager::LoginManager* login, Recorder& recorder)
    {
        recorder.mCalls.clear();
        login->logout({});
        EXPECT_TRUE(stepUntil([&] { return recorder.has("logout 0x00000000"); })) << mpServer->output();
        EXPECT_EQ(login->getStateMachine()->getStateId(), Corva::LoginManager::LOGIN_STATE_INIT);
        recorder.mCalls.clear();
    }

    static GreltTest::LoopbackServerDatabase* spDatabase;
    const ProtoSSLCACertT* mpAuthorities = nullptr;
    int mRedirectorPort = 0;
    int mMainPort = 0;
    CorvaHub::InitParameters mParameters;
    std::unique_ptr<GreltTest::PythonPeer> mpServer;
    std::unique_ptr<ServiceResolver> mpResolver;
    std::unique_ptr<CorvaConnection> mpConnection;
    std::vector<std::string> mResults;
};

GreltTest::LoopbackServerDatabase* OnlineServerTest::spDatabase = nullptr;

TEST_F(OnlineServerTest, TheRedirectorAnswersTwoRequestsOfOneTickInOrder)
{
    startServer("normal");
    build();
    resolve("zarvo-2012-ios");
    resolve("second-service");
    const bool answered = idleUntil([&] { return mResults.size() == 2; });
    if (!answered || mResults[1].rfind("0 ", 0) != 0)
        mpServer->WaitForText("never printed", true);
    ASSERT_TRUE(answered) << mpServer->output() << mpServer->errors();
    const std::string address = " 127.0.0.1:" + std::to_string(mMainPort) + " secu 1";
    EXPECT_EQ(mResults[0], "0 zarvo-2012-ios" + address);
    EXPECT_EQ(mResults[1], "0 second-service" + address);
    ASSERT_TRUE(mpServer->WaitForText("second-service")) << mpServer->output() << mpServer->errors();
    const std::string& log = mpServer->output();
    EXPECT_NE(log.find(std::string("\"hex\": \"") + K_GOLDEN_REQUEST + "\""), std::string::npos) << log;
    EXPECT_NE(log.find("\"protocol\": \"ssl3\""), std::string::npos) << log;
    EXPECT_NE(log.find("\"suite\": 5"), std::string::npos) << "RC4-SHA, offered first" << log;
    EXPECT_NE(log.find("\"PROF\": \"standardSecure_v3\""), std::string::npos) << log;
    // One connection per request: opened, answered, closed, opened again.
    EXPECT_LT(log.find("zarvo-2012-ios"), log.find("\"event\": \"closed\"")) << log;
    EXPECT_LT(log.find("\"event\": \"closed\""), log.find("second-service")) << log;
}

TEST_F(OnlineServerTest, FaultsTheServerScripts)
{
    struct Case {
        const char* mode;
        const char* waitFor; // server output that shows the fault is set up
        uint32_t advanceMs; // then the stepped clock moves on by this much (0: no wait)
        std::string expected;
    };
    const Case cases[] = {
        {"silent", "\"component\": 5", 10001, std::to_string(SDK_ERR_RPC_TIMEOUT) + " zarvo"},
        {"stall", "\"event\": \"accepted\"", 20001, std::to_string(SDK_ERR_RESOLVER_TIMEOUT) + " zarvo"},
        {"drop", "", 0, std::to_string(SDK_ERR_SERVER_DISCONNECT) + " zarvo"},
        {"error", "", 0, std::to_string(0x000B0005) + " zarvo messages 1"},
        {"insecure", "", 0, std::to_string(SDK_ERR_CONN_FAILED) + " zarvo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        mResults.clear();
        mRedirectorPort = GreltTest::FreePort();
        mParameters.RedirectorPortOverride = static_cast<uint16_t>(mRedirectorPort);
        startServer(c.mode);
        build();
        resolve("zarvo");
        if (c.advanceMs != 0) {
            ASSERT_TRUE(idleUntilServer(c.waitFor)) << mpServer->output();
            for (int tick = 0; tick < 20; ++tick)
                mpHub->idle();
            EXPECT_TRUE(mResults.empty()) << "nothing before the time-out";
            advanceMs(c.advanceMs - 1);
            mpHub->idle();
            EXPECT_TRUE(mResults.empty()) << "one millisecond early";
            advanceMs(1);
        }
        ASSERT_TRUE(idleUntil([&] { return !mResults.empty(); })) << mpServer->output();
        EXPECT_EQ(mResults, std::vector<std::string>{c.expected});
        mpResolver.reset();
        CorvaHub::shutdown(mpHub);
        mpHub = nullptr;
        mpServer.reset();
    }
}

// The redirector connection's maximum of 8,192 bytes is raised to 512 KB: a payload of one byte
// more ends the connection with 0x800F0000, and the request waiting for it is cancelled.
TEST_F(OnlineServerTest, AnOversizePayloadEndsTheConnection)
{
    startServer("oversize");
    makeHub(mParameters);
    mpConnection = std::make_unique<CorvaConnection>(*mpHub, ServiceResolver::K_RECEIVE_SIZE,
                                                     ServiceResolver::K_MAX_RECEIVE_SIZE,
                                                     ServiceResolver::K_SEND_SIZE, 0);
    std::vector<int32_t> connects;
    std::vector<int32_t> disconnects;
    struct Sink {
        std::vector<int32_t>* connects;
        std::vector<int32_t>* disconnects;
        std::vector<int32_t> answers;
        void onConnect(int32_t e, int32_t, int32_t) { connects->push_back(e); }
        void onDisconnect(int32_t e, int32_t, int32_t) { disconnects->push_back(e); }
        void onAnswer(const ServerInstanceInfo*, const ServerInstanceError*, int32_t e, JobId)
        {
            answers.push_back(e);
        }
    } sink{&connects, &disconnects, {}};
    mpConnection->connect("127.0.0.1", static_cast<uint16_t>(mRedirectorPort), 1,
                          CorvaConnection::ConnectCallback::bind<Sink, &Sink::onConnect>(&sink),
                          CorvaConnection::ConnectCallback::bind<Sink, &Sink::onDisconnect>(&sink), {}, {});
    ASSERT_TRUE(idleUntil([&] { return !connects.empty(); }));
    ASSERT_EQ(connects, std::vector<int32_t>{0});
    using AnswerJob = RpcJob<ServerInstanceInfo, ServerInstanceError>;
    ServerInstanceRequest request;
    ServiceResolver::fillRequest(*mpHub, "zarvo", request);
    AnswerJob* job = newJob<AnswerJob>(MEM_GROUP_FRAMEWORK_TEMP, uint16_t{5}, uint16_t{1}, nullptr,
                                       mpConnection->getComponentManager(0),
                                       AnswerJob::Callback::bind<Sink, &Sink::onAnswer>(&sink));
    mpConnection->sendRequest(5, 1, &request, job, JobId(), 10000, 0, nullptr);
    ASSERT_TRUE(idleUntil([&] { return !disconnects.empty(); })) << mpServer->output();
    EXPECT_EQ(disconnects, std::vector<int32_t>{SDK_ERR_DISCONNECT_OVERFLOW});
    EXPECT_EQ(sink.answers, std::vector<int32_t>{SDK_ERR_SERVER_DISCONNECT});
    EXPECT_EQ(mpConnection->getState(), CorvaConnection::ST_DISCONNECTED);
}

// The whole connect sequence of the connection manager: the connectivity check's GET reaches a
// loopback HTTP server, the pre-authentication describes the client (no hardware address), pings
// follow the served period, and when the server kills the socket the client reconnects and
// resumes its session with the login's key.
TEST_F(OnlineServerTest, TheConnectionManagerConnectsPingsAndResumesItsSession)
{
    GreltTest::PythonPeer http(
        {std::string(ZARVO_SOURCE_DIR) + "/SDKs/RuDure/Packages/GreltSDK/tests/peers/http_server.py"});
    ASSERT_TRUE(http.WaitForText("\n")) << http.errors();
    const int httpPort = std::stoi(http.output().substr(http.output().find(' ') + 1));
    startServer("kill", "2s");
    // The connection layer runs the socket module itself.
    SocketDestroy(0);
    ASSERT_EQ(NetConnStartup(""), 0);
    const SocketSettingsT saved = SocketGetSettings();
    SocketSettingsT settings = saved;
    std::strcpy(settings.connHost, "127.0.0.1");
    settings.connPort = httpPort;
    SocketSetSettings(settings);

    makeHub(mParameters);
    ASSERT_NE(mpHub, nullptr);
    signIn(*mpHub, 77, "me", "session-key-1");
    using Corva::ConnectionManager::ConnectionManager;
    ConnectionManager* manager = mpHub->getConnectionManager();
    ASSERT_NE(manager, nullptr);
    manager->connect(ConnectionManager::RedirectorMessageCallback(), false);
    // The connection layer's idle list runs on the stepped clock too: it moves a millisecond a
    // pass (far inside every time-out).
    EXPECT_TRUE(stepUntil([&] {
        return manager->getState() == CorvaStateProvider::STATE_SERVER_CONNECTED ||
               manager->getState() == CorvaStateProvider::STATE_DISCONNECTED;
    }));
    EXPECT_EQ(manager->getState(), CorvaStateProvider::STATE_SERVER_CONNECTED);
    EXPECT_EQ(mpHub->getUserStateProvider(0)->getState(), CorvaStateProvider::STATE_SERVER_CONNECTED);
    http.ReadAvailable();
    EXPECT_NE(http.output().find("GET /util/test.jsp"), std::string::npos) << http.output();
    EXPECT_TRUE(probe("\"CINF\": {")) << mpServer->output();
    EXPECT_TRUE(probe("\"MAC\": \"\"")) << "no interface named: the MAC text stays empty";
    EXPECT_TRUE(probe("\"CFID\": \"CorvaSDK\""));
    EXPECT_EQ(manager->getPingPeriod(), 2000u);
    EXPECT_STREQ(manager->getServerVersion(), "3.15.4.0");
    const std::string ping = "\"command\": 2, \"component\": 9,";
    auto pings = [&] {
        mpServer->ReadAvailable();
        size_t count = 0;
        for (size_t at = mpServer->output().find(ping); at != std::string::npos;
             at = mpServer->output().find(ping, at + 1))
            ++count;
        return count;
    };
    EXPECT_EQ(pings(), 1u);

    // Reconnection is the login's to switch on: the login manager does when the user becomes
    // authenticated. The keep-alive check comes a whole period after the first ping's answer.
    mpHub->getUserStateProvider(0)->setState(CorvaStateProvider::STATE_AUTHENTICATED, 0, 0);
    // Signed in, the QoS manager reports the network; the keep-alive counts from that last send.
    auto* connection = static_cast<CorvaConnection*>(mpHub->getComponentManager(0)->getConnection());
    EXPECT_TRUE(stepUntil([&] {
        return probe("\"command\": 20, \"component\": 30722,") &&
               connection->getOutstandingRequestCount() == 0;
    }));
    const uint32_t answered = connection->getLastSendTick();
    EXPECT_TRUE(stepUntil([&] { return pings() == 2; }));
    EXPECT_GE(mpHub->getScheduler().now() - answered, 2000u) << "no keep-alive before a whole period";
    EXPECT_LE(mpHub->getScheduler().now() - answered, 2100u);
    // The server answers the keep-alive and kills the socket; the client comes back and resumes.
    stepUntil([&] { return probe("\"command\": 35, \"component\": 30722,"); });
    EXPECT_TRUE(probe("\"killed\"")) << mpServer->output();
    // The server logs the key only as its digest (the first 8 hex digits of its SHA-256).
    EXPECT_TRUE(probe("\"SKEY\": \"<redacted:ae146231>\"")) << mpServer->output();
    EXPECT_FALSE(probe("session-key-1")) << mpServer->output();
    EXPECT_EQ(manager->getState(), CorvaStateProvider::STATE_SERVER_CONNECTED);

    Corva::CorvaHub::shutdown(mpHub);
    mpHub = nullptr;
    SocketSetSettings(saved);
    NetConnShutdown(0);
    GreltNetStatics::ResetNetConn(); // the idle list's pacing too
    ASSERT_EQ(SocketCreate(0), 0);
}

// What a sign-in tells the application, in order, as text.
struct LoginRecorder : Corva::LoginManager::LoginManagerListener, CorvaStateEventHandler {
    void onDisplayLogin() override { mCalls.push_back("displayLogin"); }
    void onDisplayPersonas(const Authentication::PersonaDetailsVector* personas) override
    {
        mCalls.push_back("displayPersonas " + std::to_string(personas != nullptr ? personas->size() : 0));
    }
    void onLoginFailure(int32_t error) override { mCalls.push_back("loginFailure " + hex(error)); }
    void onSdkError(int32_t error) override { mCalls.push_back("sdkError " + hex(error)); }
    void onLogout(int32_t error) override { mCalls.push_back("logout " + hex(error)); }
    void onCorvaStateChange(CorvaStateProvider*, uint32_t, int32_t, int32_t newState, int32_t error) override
    {
        mCalls.push_back("state " + std::to_string(newState) + (error != 0 ? " " + hex(error) : ""));
    }
    static std::string hex(int32_t value)
    {
        char text[16];
        std::snprintf(text, sizeof(text), "0x%08x", static_cast<uint32_t>(value));
        return text;
    }
    bool has(const std::string& call) const
    {
        return std::find(mCalls.begin(), mCalls.end(), call) != mCalls.end();
    }
    size_t count(const std::string& call) const { return std::count(mCalls.begin(), mCalls.end(), call); }
    std::vector<std::string> mCalls;
};

using TestSupport::OutputCapture;

// The server's account (tests/server/online_server.py) and what it issues.
constexpr const char* K_EMAIL = "player@example.test";
constexpr const char* K_PASSWORD = "Hunter-two-9";
constexpr const char* K_PELMAR_TOKEN = "pelmar-77e0c2";
constexpr const char* K_NEW_PASSWORD = "Fresh-pass-4";
constexpr const char* K_UPDATED_TOKEN = "pctk-2f61bb09";
constexpr const char* K_SECRETS[] = {K_PASSWORD,      K_PELMAR_TOKEN, "sk-6be1f0c4d2", "pctk-0d93aa17",
                                     "tele-3c5e77b1", K_NEW_PASSWORD, K_UPDATED_TOKEN};

struct AccountAnswer {
    std::vector<std::string> mAnswers;
    void take(int32_t error, JobId, bool globalOptIn, bool thirdPartyOptIn)
    {
        mAnswers.push_back(std::to_string(error) + " " + std::to_string(globalOptIn) + " " +
                           std::to_string(thirdPartyOptIn));
    }
    void result(int32_t error) { mAnswers.push_back("result " + std::to_string(error)); }
};

// The four sign-in flows against the test server, one connection: e-mail and password with a
// persona, the silent login with the token the first reply carried, a Pelmar token and a guest.
// Each reaches state 11 once through the authentication gate (the server's UserAdded comes before
// the post-authentication reply) and a logout brings the machine back to its start. Failures reach
// onLoginFailure with the server's code; a reply to an abandoned login never arrives. No secret
// reaches the test's output or the server's log.
TEST_F(OnlineServerTest, TheSignInFlowsReachTheAuthenticatedState)
{
    GreltTest::PythonPeer http(
        {std::string(ZARVO_SOURCE_DIR) + "/SDKs/RuDure/Packages/GreltSDK/tests/peers/http_server.py"});
    ASSERT_TRUE(http.WaitForText("\n")) << http.errors();
    const int httpPort = std::stoi(http.output().substr(http.output().find(' ') + 1));
    startServer("normal");
    SocketDestroy(0);
    ASSERT_EQ(NetConnStartup(""), 0);
    const SocketSettingsT saved = SocketGetSettings();
    SocketSettingsT settings = saved;
    std::strcpy(settings.connHost, "127.0.0.1");
    settings.connPort = httpPort;
    SocketSetSettings(settings);
    OutputCapture capture;

    using Corva::LoginManager::LoginStateId;
    LoginRecorder recorder;
    Corva::LoginManager::LoginManager* login = makeSignInHub(recorder);
    ASSERT_NE(login, nullptr);
    auto machineState = [&] { return login->getStateMachine()->getStateId(); };
    auto signedIn = [&] { return login->getState() == CorvaStateProvider::STATE_AUTHENTICATED; };

    // Not connected yet: no request.
    login->startLoginProcess();
    mpHub->idle();
    EXPECT_EQ(recorder.mCalls, std::vector<std::string>{"sdkError 0x80060000"});
    mpHub->getConnectionManager()->connect(
        Corva::ConnectionManager::ConnectionManager::RedirectorMessageCallback(), false);
    ASSERT_TRUE(stepUntil([&] { return login->getState() == CorvaStateProvider::STATE_SERVER_CONNECTED; }))
        << mpServer->output();
    EXPECT_EQ(login->getPersistedLoginInfo(), nullptr);

    auto logout = [&] {
        logOutAndWait(login, recorder);
        EXPECT_EQ(login->getState(), CorvaStateProvider::STATE_SERVER_CONNECTED);
        EXPECT_STREQ(login->getSessionKey(), "");
    };

    // E-mail and password: a wrong password first, then the right one, then a persona.
    login->startLoginProcess();
    ASSERT_TRUE(stepUntil([&] { return recorder.has("displayLogin"); }));
    login->login(K_EMAIL, "not-the-password", nullptr, Authentication::AUTHTOKEN);
    ASSERT_TRUE(stepUntil([&] { return recorder.has("loginFailure 0x000c0001"); })) << mpServer->output();
    EXPECT_EQ(login->getState(), CorvaStateProvider::STATE_AUTHENTICATING) << "the prompt stays, CS 10";
    EXPECT_EQ(machineState(), LoginStateId::LOGIN_STATE_LOGIN_PROMPT);
    EXPECT_EQ(login->getLastLoginError(), 0x000c0001);
    login->login(K_EMAIL, K_PASSWORD, nullptr, Authentication::AUTHTOKEN);
    ASSERT_TRUE(stepUntil([&] { return recorder.has("displayPersonas 2"); })) << mpServer->output();
    EXPECT_EQ(machineState(), LoginStateId::LOGIN_STATE_PERSONA);
    ASSERT_NE(login->getPersistedLoginInfo(), nullptr) << "the login reply's PCTK is kept";
    EXPECT_EQ(login->getPersistedLoginInfo()->miTokenType, Authentication::PCLOGINTOKEN);
    recorder.mCalls.clear();
    login->loginPersona("hero");
    ASSERT_TRUE(stepUntil(signedIn)) << mpServer->output();
    EXPECT_EQ(machineState(), LoginStateId::LOGIN_STATE_AUTHENTICATED);
    EXPECT_EQ(recorder.count("state 11"), 1u);
    EXPECT_EQ(login->getCorvaId(), 901);
    EXPECT_EQ(login->getUserId(), 301);
    EXPECT_EQ(login->getPersonaId(), 501);
    EXPECT_STREQ(login->getPersonaName(), "hero");
    EXPECT_STRNE(login->getSessionKey(), "");
    EXPECT_EQ(login->getTelemetryServer().mPort, 9988u) << "the post-authentication reply is kept";
    EXPECT_EQ(login->getPersistedLoginInfo()->miPersonaId, 501);

    // Signed in: the account's opt-ins (only 1 counts; the unset second is false), a password
    // change without the current one (CPWD goes empty) whose reply's token is kept, and a persona
    // logout that offers the personas again and signs in as another.
    AccountAnswer account;
    login->getAccountInfo(
        Corva::LoginManager::AccountInfoCallback::bind<AccountAnswer, &AccountAnswer::take>(&account));
    ASSERT_TRUE(stepUntil([&] { return !account.mAnswers.empty(); }));
    EXPECT_EQ(account.mAnswers, std::vector<std::string>{"0 1 0"});
    bool global = false, thirdParty = true;
    login->getSpammable(global, thirdParty);
    EXPECT_TRUE(global);
    EXPECT_FALSE(thirdParty);
    account.mAnswers.clear();
    login->updateEmailPassword(
        K_EMAIL, K_NEW_PASSWORD, nullptr,
        Corva::LoginManager::ResultCallback::bind<AccountAnswer, &AccountAnswer::result>(&account));
    ASSERT_TRUE(stepUntil([&] { return !account.mAnswers.empty(); }));
    EXPECT_EQ(account.mAnswers, std::vector<std::string>{"result 0"});
    EXPECT_TRUE(probe("\"CPWD\": \"<redacted:e3b0c442>\"")) << "the empty text's digest";
    EXPECT_EQ(std::strcmp(login->getPersistedLoginInfo()->maToken, K_UPDATED_TOKEN), 0);
    EXPECT_EQ(login->getPersistedLoginInfo()->miPersonaId, 501) << "the persona stays";
    recorder.mCalls.clear();
    login->logoutPersona();
    ASSERT_TRUE(stepUntil([&] { return recorder.has("displayPersonas 2"); })) << mpServer->output();
    EXPECT_EQ(machineState(), LoginStateId::LOGIN_STATE_PERSONA);
    login->loginPersona("sidekick");
    ASSERT_TRUE(stepUntil(signedIn)) << mpServer->output();
    EXPECT_EQ(login->getPersonaId(), 502);
    EXPECT_EQ(recorder.mCalls, (std::vector<std::string>{"state 10", "displayPersonas 2", "state 11"}));
    logout();
    ASSERT_NE(login->getPersistedLoginInfo(), nullptr) << "a logout keeps the token";

    // Silent, with the kept token (the one the password change brought).
    login->startSilentLoginProcess(login->getPersistedLoginInfo());
    ASSERT_TRUE(stepUntil(signedIn)) << mpServer->output();
    EXPECT_EQ(recorder.count("state 11"), 1u);
    EXPECT_EQ(login->getCorvaId(), 901);
    EXPECT_TRUE(probe("\"command\": 50, \"component\": 1,"));
    logout();

    // A Pelmar token: a bad one fails with the server's code and leaves the machine at its start.
    login->startPelmarLoginProcess("bad-token", Authentication::AUTHTOKEN);
    ASSERT_TRUE(stepUntil([&] { return recorder.has("loginFailure 0x000d0001"); })) << mpServer->output();
    EXPECT_EQ(machineState(), LoginStateId::LOGIN_STATE_INIT);
    login->logout({});
    ASSERT_TRUE(stepUntil([&] { return recorder.has("logout 0x00000000"); }));
    recorder.mCalls.clear();
    login->startPelmarLoginProcess(K_PELMAR_TOKEN, Authentication::AUTHTOKEN);
    ASSERT_TRUE(stepUntil(signedIn)) << mpServer->output();
    EXPECT_EQ(recorder.count("state 11"), 1u);
    logout();

    // A guest from the prompt.
    login->startLoginProcess();
    ASSERT_TRUE(stepUntil([&] { return recorder.has("displayLogin"); }));
    login->loginAsGuest(nullptr, 0, 0, 0);
    ASSERT_TRUE(stepUntil(signedIn)) << mpServer->output();
    EXPECT_EQ(recorder.count("state 11"), 1u);
    EXPECT_TRUE(login->getLoginData()->mIsGuest);
    logout();

    // The device's one account signs in by itself, without the prompt.
    login->startDeviceLoginProcess(1, 4242);
    ASSERT_TRUE(stepUntil([&] { return recorder.has("displayPersonas 2"); })) << mpServer->output();
    EXPECT_FALSE(recorder.has("displayLogin"));
    ASSERT_EQ(login->getUserDetailsList()->size(), 1u);
    EXPECT_TRUE(probe("\"command\": 143, \"component\": 1,"));
    logout();

    // A login abandoned by a logout: its reply never reaches the prompt, which is gone.
    login->startLoginProcess();
    ASSERT_TRUE(stepUntil([&] { return recorder.has("displayLogin"); }));
    recorder.mCalls.clear();
    login->login(K_EMAIL, K_PASSWORD, nullptr, Authentication::AUTHTOKEN);
    login->logout({});
    ASSERT_TRUE(stepUntil([&] { return recorder.has("logout 0x00000000"); }));
    // The server answers in order: the login's reply came before the logout's.
    EXPECT_FALSE(recorder.has("displayPersonas 2")) << "the abandoned login's reply was dropped";
    EXPECT_EQ(machineState(), LoginStateId::LOGIN_STATE_INIT);
    EXPECT_EQ(login->getState(), CorvaStateProvider::STATE_SERVER_CONNECTED);

    // The external login flow: a failed login drops CS from 10 to 9 with the error.
    login->setUseExternalLoginFlow(1);
    login->startLoginProcess();
    ASSERT_TRUE(stepUntil([&] { return recorder.has("displayLogin"); }));
    recorder.mCalls.clear();
    login->login(K_EMAIL, "still-wrong", nullptr, Authentication::AUTHTOKEN);
    ASSERT_TRUE(stepUntil([&] { return recorder.has("loginFailure 0x000c0001"); }));
    EXPECT_EQ(recorder.mCalls,
              (std::vector<std::string>{"state 10", "loginFailure 0x000c0001", "state 9 0x000c0001"}));
    login->setUseExternalLoginFlow(0);

    SocketSetSettings(saved);
    endSignInHub(login, recorder);
    const std::string captured = capture.take();
    mpServer->ReadAvailable();
    const std::string& serverLog = mpServer->output();
    EXPECT_NE(serverLog.find("\"PASS\": \"<redacted:"), std::string::npos)
        << "the password did reach the server";
    for (const char* secret : K_SECRETS) {
        EXPECT_EQ(captured.find(secret), std::string::npos) << secret;
        EXPECT_EQ(serverLog.find(secret), std::string::npos) << secret;
    }
}

// What the account and legal-document steps tell the application, on top of the sign-in's calls:
// the texts shown, the parameters offered and the refusals.
struct AccountRecorder final : LoginRecorder {
    void onDisplayCountrySelect() override { mCalls.push_back("countrySelect"); }
    void onDisplayLegalDocs(const char* tos, const char* privacy) override
    {
        mTos = tos != nullptr ? tos : "(null)";
        mPrivacy = privacy != nullptr ? privacy : "(null)";
        mCalls.push_back("legalDocs " + std::to_string(mTos.size()) + " " + std::to_string(mPrivacy.size()));
    }
    void onDisplayCreateAccount(const Authentication::CreateAccountParameters* params) override
    {
        mCalls.push_back("createAccount OPT " + std::to_string(params->mGlobalOptIn) + "," +
                         std::to_string(params->mThirdPartyOptIn));
    }
    void onPrepareForCreateAccountError(int32_t error) override
    {
        mCalls.push_back("prepareError " + hex(error));
    }
    void onCreateAccountError(int32_t error, const Authentication::FieldValidateErrorList& errors) override
    {
        std::string text = "createError " + hex(error);
        for (size_t i = 0; i < errors.mList.size(); ++i)
            text.append(" ")
                .append(std::to_string(errors.mList[i]->mField))
                .append(":")
                .append(std::to_string(errors.mList[i]->mError));
        mCalls.push_back(text);
    }
    void onDisplayParentEmail() override { mCalls.push_back("parentEmail"); }
    std::string mTos;
    std::string mPrivacy;
};

// The texts a fetch on demand handed back, as "result length text".
struct DocumentAnswers {
    std::vector<std::string> mAnswers;
    void take(int32_t result, const char* text, uint32_t length)
    {
        mAnswers.push_back(std::to_string(result) + " " + std::to_string(length) + " " +
                           (text != nullptr ? text : "(null)"));
    }
};

// A pattern text of the given length (lines of letters), for a document that crosses chunks.
std::string documentText(size_t length, char first)
{
    std::string text(length, ' ');
    for (size_t i = 0; i < length; ++i)
        text[i] = (i % 64 == 63) ? '\n' : static_cast<char>(first + (i * 7 + i / 64) % 26);
    return text;
}

constexpr const char* K_TERMS_PASSWORD = "Terms-pass-1";
constexpr const char* K_CREATED_PASSWORD = "Brand-new-7";

// Account creation and the legal documents against the test server, with the documents on a
// plain HTTP server (python's own) on 127.0.0.1: downloads from the host a login reply names,
// the content calls where it names none, the cap on a document's size, the age check, field
// errors, a guest account, the documents on demand once signed in and a parent's e-mail. No
// password reaches the test's output or the server's log.
TEST_F(OnlineServerTest, AccountsAreCreatedAndTheLegalDocumentsFetchedShownAndAccepted)
{
    TestSupport::TempDir folder("legal");
    const std::string tos = documentText(120000, 'a');
    const std::string privacy = documentText(3000, 'k');
    const std::map<std::string, std::string> files = {
        {"tos.txt", tos}, {"privacy.txt", privacy}, {"huge.txt", documentText(600000, 'q')}};
    for (const auto& [name, text] : files)
        std::ofstream(folder.Path() / name, std::ios::binary) << text;
    const int httpPort = GreltTest::FreePort();
    GreltTest::PythonPeer http({"-m", "http.server", std::to_string(httpPort), "--bind", "127.0.0.1",
                                "--directory", folder.Path().string()});
    ASSERT_TRUE(http.WaitForText("Serving HTTP")) << http.errors();
    const std::string host = "http://127.0.0.1:" + std::to_string(httpPort);
    ::setenv("ZARVO_LEGAL_DOC_HOST", host.c_str(), 1);
    startServer("normal");
    ::unsetenv("ZARVO_LEGAL_DOC_HOST");
    SocketDestroy(0);
    ASSERT_EQ(NetConnStartup(""), 0);
    OutputCapture capture;

    using Corva::LoginManager::LoginStateId;
    AccountRecorder recorder;
    Corva::LoginManager::LoginManager* login = makeSignInHub(recorder);
    ASSERT_NE(login, nullptr);
    auto machineState = [&] { return login->getStateMachine()->getStateId(); };
    // The host logs each request on its standard error once it has answered it.
    auto downloads = [&](const std::string& path) {
        const std::string request = "\"GET " + path + " ";
        http.WaitForText(request, true);
        const std::string& log = http.errors();
        size_t found = 0;
        for (size_t at = log.find(request); at != std::string::npos; at = log.find(request, at + 1))
            ++found;
        return found;
    };
    auto count = [&](const std::string& text) {
        mpServer->ReadAvailable();
        const std::string& log = mpServer->output();
        size_t found = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++found;
        return found;
    };
    const std::string acceptance = "\"command\": 241, \"component\": 1,";
    auto logout = [&] { logOutAndWait(login, recorder); };
    auto prompt = [&] {
        login->startLoginProcess();
        ASSERT_TRUE(stepUntil([&] { return recorder.has("displayLogin"); }));
        recorder.mCalls.clear();
    };
    mpHub->getConnectionManager()->connect(
        Corva::ConnectionManager::ConnectionManager::RedirectorMessageCallback(), false);
    ASSERT_TRUE(stepUntil([&] { return login->getState() == CorvaStateProvider::STATE_SERVER_CONNECTED; }))
        << mpServer->output();

    // A login reply naming the host and both paths: two downloads, one display with both texts
    // (the terms cross two chunk boundaries: 50,000 + 50,000 + 20,000), then the acceptance of
    // those paths and the personas.
    prompt();
    login->login("terms@example.test", K_TERMS_PASSWORD, nullptr, Authentication::AUTHTOKEN);
    ASSERT_TRUE(stepUntil([&] { return recorder.has("legalDocs 120000 3000"); })) << mpServer->output();
    EXPECT_EQ(machineState(), LoginStateId::LOGIN_STATE_DISPLAY_LEGAL_DOCS);
    EXPECT_EQ(recorder.mTos, tos);
    EXPECT_EQ(recorder.mPrivacy, privacy);
    EXPECT_EQ(recorder.count("legalDocs 120000 3000"), 1u);
    EXPECT_EQ(downloads("/tos.txt"), 1u);
    EXPECT_EQ(downloads("/privacy.txt"), 1u);
    login->acceptLegalDocs();
    ASSERT_TRUE(stepUntil([&] { return recorder.has("displayPersonas 2"); })) << mpServer->output();
    EXPECT_EQ(machineState(), LoginStateId::LOGIN_STATE_PERSONA);
    EXPECT_EQ(count("\"PRIV\": \"/privacy.txt\", \"TSUI\": \"/tos.txt\""), 1u) << mpServer->output();
    logout();

    // No host: the documents come as content and the acceptance names their versions.
    prompt();
    login->login("content@example.test", K_TERMS_PASSWORD, nullptr, Authentication::AUTHTOKEN);
    ASSERT_TRUE(stepUntil([&] { return recorder.mTos == "Terms as content."; })) << mpServer->output();
    EXPECT_EQ(recorder.mPrivacy, "Privacy as content.");
    EXPECT_EQ(count("\"command\": 242, \"component\": 1,"), 1u);
    login->acceptLegalDocs();
    ASSERT_TRUE(stepUntil([&] { return recorder.has("displayPersonas 2"); })) << mpServer->output();
    EXPECT_EQ(count("\"PRIV\": \"pp-v5\", \"TSUI\": \"tos-v3\""), 1u) << mpServer->output();
    logout();

    // A document past the cap is abandoned: the sign-in goes on to the personas without showing
    // or accepting anything.
    prompt();
    login->login("huge@example.test", K_TERMS_PASSWORD, nullptr, Authentication::AUTHTOKEN);
    ASSERT_TRUE(stepUntil([&] { return recorder.has("displayPersonas 2"); })) << mpServer->output();
    EXPECT_EQ(downloads("/huge.txt"), 1u);
    for (const std::string& call : recorder.mCalls)
        EXPECT_EQ(call.rfind("legalDocs", 0), std::string::npos) << call;
    EXPECT_EQ(count(acceptance), 2u) << "no acceptance of the abandoned documents";
    logout();

    // Account creation: a document the host does not have stops the step with
    // SDK_ERR_TOS_UNAVAILABLE.
    prompt();
    login->prepareForCreateAccount();
    ASSERT_TRUE(stepUntil([&] { return recorder.has("countrySelect"); }));
    login->setCreateAccountInfo("XXA", 1, 2, 1990);
    ASSERT_TRUE(stepUntil([&] { return recorder.has("sdkError 0x800b0000"); })) << mpServer->output();
    EXPECT_EQ(machineState(), LoginStateId::LOGIN_STATE_DISPLAY_LEGAL_DOCS);
    EXPECT_TRUE(probe("\"CTRY\": \"XXA\"")) << "the whole country goes to the age check";
    EXPECT_EQ(downloads("/missing.txt"), 1u);
    logout();

    // A refused country, then an under-age player: OPT3 goes as 0 although the game passed 1; a
    // taken persona name is refused field by field; the corrected request creates the account.
    prompt();
    login->prepareForCreateAccount();
    ASSERT_TRUE(stepUntil([&] { return recorder.has("countrySelect"); }));
    login->setCreateAccountInfo("ZZ", 1, 2, 1990);
    ASSERT_TRUE(stepUntil([&] { return recorder.has("prepareError 0x000a0001"); }));
    EXPECT_EQ(machineState(), LoginStateId::LOGIN_STATE_COUNTRY_SELECTION);
    login->setCreateAccountInfo("FRA", 5, 6, 2015);
    ASSERT_TRUE(stepUntil([&] { return recorder.has("legalDocs 120000 3000"); })) << mpServer->output();
    EXPECT_FALSE(login->isOfLegalContactAge());
    EXPECT_TRUE(login->getRequiresParentalApproval());
    login->acceptLegalDocs();
    ASSERT_TRUE(stepUntil([&] { return recorder.has("createAccount OPT 1,1"); })) << mpServer->output();
    EXPECT_EQ(machineState(), LoginStateId::LOGIN_STATE_ACCOUNT_CREATION);
    Authentication::CreateAccountParameters params(MEM_GROUP_FRAMEWORK_TEMP);
    params.mEmail.set("new@example.test");
    params.mPersonaName.set("taken");
    params.mPassword.set(K_CREATED_PASSWORD);
    params.mGlobalOptIn = 1;
    params.mThirdPartyOptIn = 1;
    login->createAccount(params);
    ASSERT_TRUE(stepUntil([&] { return recorder.has("createError 0x00150001 4:4"); })) << mpServer->output();
    EXPECT_EQ(machineState(), LoginStateId::LOGIN_STATE_ACCOUNT_CREATION);
    params.mPersonaName.set("rookie");
    login->createAccount(params);
    ASSERT_TRUE(stepUntil([&] { return machineState() == LoginStateId::LOGIN_STATE_PERSONA; }))
        << mpServer->output();
    EXPECT_EQ(login->getState(), CorvaStateProvider::STATE_AUTHENTICATING);
    EXPECT_EQ(login->getUserId(), 302);
    EXPECT_EQ(count("\"OPT1\": 1, \"OPT3\": 0,"), 2u) << mpServer->output();
    EXPECT_EQ(count("\"CTRY\": \"FR\", \"DVID\""), 2u) << "the country as stored, in both creation requests";
    EXPECT_EQ(count("\"TOSV\": \"/tos.txt\", \"TSUI\": \"/tos.txt\""), 2u);
    logout();

    // A guest whose device has no account: country, documents, and the account made without
    // asking (country, language "en", the guest flag), then the guest sign-in again.
    login->startDeviceLoginProcess(0, 777);
    ASSERT_TRUE(stepUntil([&] { return recorder.has("displayLogin"); })) << mpServer->output();
    login->loginAsGuest(nullptr, 0, 0, 0);
    ASSERT_TRUE(stepUntil([&] { return recorder.has("countrySelect"); })) << mpServer->output();
    login->setCreateAccountInfo("GBR", 1, 1, 1990);
    ASSERT_TRUE(stepUntil([&] { return recorder.has("legalDocs 120000 3000"); })) << mpServer->output();
    recorder.mCalls.clear();
    login->acceptLegalDocs();
    ASSERT_TRUE(stepUntil([&] { return login->getState() == CorvaStateProvider::STATE_AUTHENTICATED; }))
        << mpServer->output();
    EXPECT_FALSE(recorder.has("createAccount OPT 1,1")) << "a guest is not asked";
    EXPECT_EQ(count("\"CTRY\": \"GB\", \"DVID\": 777, \"GEST\": 1, \"LANG\": \"en\""), 1u)
        << mpServer->output();

    // Signed in: the terms on demand (account country, terms info, download), the second time from
    // the cache at once; the privacy policy likewise.
    DocumentAnswers documents;
    auto take =
        Corva::LoginManager::DocumentCallback::bind<DocumentAnswers, &DocumentAnswers::take>(&documents);
    const std::string accountRequest = "\"command\": 30, \"component\": 1,";
    EXPECT_TRUE(login->getTermsOfService(take).isValid());
    EXPECT_EQ(login->getPrivacyPolicy(take), JobId()) << "one fetch at a time";
    ASSERT_TRUE(stepUntil([&] { return documents.mAnswers.size() == 2; })) << mpServer->output();
    EXPECT_EQ(documents.mAnswers[0], std::to_string(SDK_ERR_IN_PROGRESS) + " 0 (null)");
    // A downloaded text's size already counts its NUL, and the terms' length one more.
    EXPECT_EQ(documents.mAnswers[1], "0 120002 " + tos);
    EXPECT_EQ(downloads("/tos.txt?on-demand"), 1u);
    EXPECT_EQ(count(accountRequest), 1u);
    EXPECT_EQ(login->getTermsOfService(take), JobId());
    ASSERT_EQ(documents.mAnswers.size(), 3u);
    EXPECT_EQ(documents.mAnswers[2], documents.mAnswers[1]);
    EXPECT_EQ(count(accountRequest), 1u) << "the cache answered";
    login->getPrivacyPolicy(take);
    ASSERT_TRUE(stepUntil([&] { return documents.mAnswers.size() == 4; })) << mpServer->output();
    EXPECT_EQ(downloads("/privacy.txt?on-demand"), 1u);
    EXPECT_EQ(documents.mAnswers[3], "0 3001 " + privacy);
    // Freed and gone from the host: the fetch fails with the HTTP status, and the listeners hear
    // that the step took no documents.
    login->freePrivacyPolicyBuffer();
    std::filesystem::remove(folder.Path() / "privacy.txt");
    recorder.mCalls.clear();
    EXPECT_TRUE(login->getPrivacyPolicy(take).isValid());
    ASSERT_TRUE(stepUntil([&] { return documents.mAnswers.size() == 5; })) << mpServer->output();
    EXPECT_EQ(documents.mAnswers[4], "404 0 (null)");
    EXPECT_TRUE(stepUntil([&] { return recorder.has("sdkError 0x80070000"); }));
    EXPECT_EQ(login->getState(), CorvaStateProvider::STATE_AUTHENTICATED) << "still signed in";
    std::ofstream(folder.Path() / "privacy.txt", std::ios::binary) << privacy;
    logout();

    // An account awaiting a parent's approval: the parent's e-mail ends the session with
    // AUTH_ERR_PENDING.
    prompt();
    login->login("child@example.test", K_TERMS_PASSWORD, nullptr, Authentication::AUTHTOKEN);
    ASSERT_TRUE(stepUntil([&] { return recorder.has("parentEmail"); })) << mpServer->output();
    EXPECT_EQ(machineState(), LoginStateId::LOGIN_STATE_PARENT_EMAIL);
    login->provideParentalEmail("parent@example.test");
    ASSERT_TRUE(stepUntil([&] { return login->getState() < CorvaStateProvider::STATE_SERVER_CONNECTED; }))
        << mpServer->output();
    EXPECT_TRUE(probe("\"PRNT\": \"parent@example.test\", \"UID\": 555")) << mpServer->output();
    EXPECT_EQ(machineState(), LoginStateId::LOGIN_STATE_INIT);

    // Connected again: refusing the documents ends the session without an acceptance.
    ASSERT_TRUE(stepUntil(
        [&] { return mpHub->getConnectionManager()->getState() == CorvaStateProvider::STATE_DISCONNECTED; }));
    mpHub->getConnectionManager()->connect(
        Corva::ConnectionManager::ConnectionManager::RedirectorMessageCallback(), false);
    ASSERT_TRUE(stepUntil([&] { return login->getState() == CorvaStateProvider::STATE_SERVER_CONNECTED; }))
        << mpServer->output();
    const size_t acceptances = count(acceptance);
    recorder.mCalls.clear();
    prompt();
    login->login("terms@example.test", K_TERMS_PASSWORD, nullptr, Authentication::AUTHTOKEN);
    ASSERT_TRUE(stepUntil([&] { return recorder.has("legalDocs 120000 3000"); })) << mpServer->output();
    login->rejectLegalDocs();
    ASSERT_TRUE(stepUntil([&] { return login->getState() < CorvaStateProvider::STATE_SERVER_CONNECTED; }))
        << mpServer->output();
    EXPECT_EQ(machineState(), LoginStateId::LOGIN_STATE_INIT);
    EXPECT_EQ(count(acceptance), acceptances);

    endSignInHub(login, recorder);
    const std::string captured = capture.take();
    mpServer->ReadAvailable();
    const std::string& serverLog = mpServer->output();
    for (const char* secret : {K_TERMS_PASSWORD, K_CREATED_PASSWORD}) {
        EXPECT_EQ(captured.find(secret), std::string::npos) << secret;
        EXPECT_EQ(serverLog.find(secret), std::string::npos) << secret;
    }
}

// The filter answers as "error: result:text ..." lines.
struct FilterAnswers {
    std::vector<std::string> mAnswers;
    void take(int32_t error, JobId, const Util::FilterUserTextResponse* texts)
    {
        std::string line = std::to_string(error) + ":";
        for (size_t i = 0; texts != nullptr && i < texts->mFilteredTextList.size(); ++i) {
            line.push_back(' ');
            line.append(std::to_string(texts->mFilteredTextList[i]->mResult));
            line.push_back(':');
            line.append(texts->mFilteredTextList[i]->mText.c_str());
        }
        mAnswers.push_back(line);
    }
};

// After a sign-in, the telemetry module runs with the settings of the post-authentication reply
// and the server filters texts; an answer the server sends after the client's deadline is dropped
// once the caller heard the time-out; logging out halts and disconnects the module.
TEST_F(OnlineServerTest, SignedInTheTelemetryModuleRunsAndTextsAreFilteredWithinTheDeadline)
{
    startServer("normal");
    SocketDestroy(0);
    ASSERT_EQ(NetConnStartup(""), 0);
    makeHub(mParameters);
    ASSERT_NE(mpHub, nullptr);
    Util::UtilAPI::createAPI(mpHub);
    Telemetry::TelemetryAPI::createAPI(mpHub, Telemetry::TelemetryAPI::TelemetryApiParams());
    Util::UtilAPI* util = Util::UtilAPI::getAPI(mpHub);
    Telemetry::TelemetryAPI* telemetry = Telemetry::TelemetryAPI::getAPI(mpHub);
    ASSERT_NE(util, nullptr);
    ASSERT_NE(telemetry, nullptr);
    const TelemetryApiRefT& module = *telemetry->getModule();
    Corva::LoginManager::LoginManager* login = mpHub->getLoginManager(0);
    LoginRecorder recorder;
    login->addListener(&recorder);
    mpHub->getConnectionManager()->connect(
        Corva::ConnectionManager::ConnectionManager::RedirectorMessageCallback(), false);
    ASSERT_TRUE(stepUntil([&] { return login->getState() == CorvaStateProvider::STATE_SERVER_CONNECTED; }))
        << mpServer->output();
    EXPECT_EQ(module.bConnected, 0);
    login->startLoginProcess();
    ASSERT_TRUE(stepUntil([&] { return recorder.has("displayLogin"); }));
    login->login(K_EMAIL, K_PASSWORD, nullptr, Authentication::AUTHTOKEN);
    ASSERT_TRUE(stepUntil([&] { return recorder.has("displayPersonas 2"); })) << mpServer->output();
    login->loginPersona("hero");
    ASSERT_TRUE(stepUntil([&] { return login->getState() == CorvaStateProvider::STATE_AUTHENTICATED; }))
        << mpServer->output();
    EXPECT_STREQ(module.strServer, "127.0.0.1");
    EXPECT_EQ(module.iPort, 9988);
    EXPECT_STREQ(module.strKey, "tele-3c5e77b1");
    EXPECT_EQ(module.bConnected, 1);
    EXPECT_EQ(module.bHalted, 0);
    EXPECT_EQ(mpServer->output().find("\"command\": 5,"), std::string::npos) << "no getTelemetryServer";

    FilterAnswers answers;
    auto callback = Util::FilterUserTextCb::bind<FilterAnswers, &FilterAnswers::take>(&answers);
    Util::UserStringList texts(MEM_GROUP_FRAMEWORK_TEMP);
    texts.mTextList.pull_back()->mText.set("hello");
    texts.mTextList.pull_back()->mText.set("darn it");
    util->filterUserText(texts, callback);
    ASSERT_TRUE(stepUntil([&] { return !answers.mAnswers.empty(); })) << mpServer->output();
    EXPECT_EQ(answers.mAnswers, std::vector<std::string>{"0: 0:hello 1:**** it"});

    // The server holds this answer a real second; the client's clock passes the deadline first.
    answers.mAnswers.clear();
    Util::UserStringList slow(MEM_GROUP_FRAMEWORK_TEMP);
    slow.mTextList.pull_back()->mText.set("slow darn");
    util->filterUserText(slow, callback);
    mpHub->idle();
    advanceMs(5001);
    mpHub->idle();
    EXPECT_EQ(answers.mAnswers, std::vector<std::string>{std::to_string(SDK_ERR_RPC_TIMEOUT) + ":"});
    ASSERT_TRUE(stepUntil([&] { return probe("filter answered late"); }));
    for (int i = 0; i < 50; ++i) {
        mpHub->idle();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(answers.mAnswers.size(), 1u) << "the late answer is dropped";

    login->logout({});
    ASSERT_TRUE(stepUntil([&] { return recorder.has("logout 0x00000000"); })) << mpServer->output();
    EXPECT_EQ(module.bConnected, 0);
    EXPECT_EQ(module.bHalted, 1);

    login->removeListener(&recorder);
    Corva::CorvaHub::shutdown(mpHub);
    mpHub = nullptr;
    NetConnShutdown(0);
    GreltNetStatics::ResetNetConn();
    ASSERT_EQ(SocketCreate(0), 0);
}

} // namespace
} // namespace CorvaTest
