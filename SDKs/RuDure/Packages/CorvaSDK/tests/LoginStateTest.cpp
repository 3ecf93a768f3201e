// The login states without a server: a stand-in connection records what each state sends and
// answers every request on the next idle with the error the test chose (no reply record). It
// shows the invalid actions, the persona and signed-in operations, the requests dropped when
// their state is left, and the sign-in starting over when the connection goes.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "CorvaSDK/ComponentManager.h"
#include "CorvaSDK/CorvaErrors.h"
#include "CorvaSDK/JobScheduler.h"
#include "CorvaSDK/LoginManager.h"
#include "CorvaSDK/LoginStateMachine.h"
#include "CorvaSDK/RpcJob.h"
#include "CorvaSDK/gen/AuthenticationComponent.h"
#include "HubFixture.h"

namespace CorvaTest {
namespace {

using namespace Corva;
using namespace Corva::Authentication;
using Corva::LoginManager::LoginManager;
using Corva::LoginManager::LoginManagerListener;
namespace States = Corva::LoginManager;
using ResultCallback = Corva::LoginManager::ResultCallback;

class AnsweringConnection final : public RequestConnection {
public:
    explicit AnsweringConnection(JobScheduler& scheduler) : mScheduler(scheduler) { }
    JobId sendRequest(uint16_t componentId, uint16_t commandId, const Tdf* request, RpcJobBase* job,
                      JobId reservedId, uint32_t, uint32_t, void* object) override
    {
        std::ostringstream text;
        text << componentId << "/" << commandId;
        if (const auto* update = dynamic_cast<const UpdateAccountRequest*>(request))
            text << " UID " << update->mUserId << " MAIL " << update->mEmail.c_str() << " PASS "
                 << update->mPassword.c_str() << " CPWD " << update->mCurrentPassword.c_str() << " OPT "
                 << int{update->mGlobalOptIn} << "," << int{update->mThirdPartyOptIn};
        if (const auto* silent = dynamic_cast<const SilentLoginRequest*>(request))
            text << " AUTH " << silent->mAuthToken.c_str() << " PID " << silent->mPersonaId << " TYPE "
                 << silent->mTokenType;
        if (const auto* login = dynamic_cast<const LoginRequest*>(request))
            text << " TOKN " << login->mToken.c_str() << " TYPE " << login->mTokenType;
        if (const auto* persona = dynamic_cast<const PersonaRequest*>(request))
            text << " PID " << persona->mPersonaId;
        mSent.push_back(text.str());
        job->setError(mError);
        return mScheduler.scheduleJob(job, object, 0, reservedId);
    }
    JobScheduler& mScheduler;
    std::vector<std::string> mSent;
    int32_t mError = 0;
};

struct LoginHeard final : LoginManagerListener {
    void onDisplayLogin() override { mCalls.push_back("displayLogin"); }
    void onDisplayPersonas(const PersonaDetailsVector* personas) override
    {
        std::ostringstream text;
        text << "personas";
        for (size_t i = 0; personas != nullptr && i < personas->size(); ++i)
            text << " " << (*personas)[i]->mPersonaId;
        mCalls.push_back(text.str());
    }
    void onLoginFailure(int32_t e) override { mCalls.push_back("loginFailure " + std::to_string(e)); }
    void onSdkError(int32_t e) override { mCalls.push_back("sdkError " + std::to_string(e)); }
    void onLogout(int32_t e) override { mCalls.push_back("logout " + std::to_string(e)); }
    void onCreatePersonaError(int32_t e) override { mCalls.push_back("createPersona " + std::to_string(e)); }
    void onDisablePersonaError(int32_t e) override
    {
        mCalls.push_back("disablePersona " + std::to_string(e));
    }
    void onUpdateSpammableError(int32_t e) override { mCalls.push_back("spammable " + std::to_string(e)); }
    void onUpdateEmailPasswordError(int32_t e) override
    {
        mCalls.push_back("emailPassword " + std::to_string(e));
    }
    void onForgotPasswordError(int32_t e) override
    {
        mCalls.push_back("forgotPassword " + std::to_string(e));
    }
    std::vector<std::string> mCalls;
};

struct Results {
    std::vector<int32_t> mErrors;
    void take(int32_t error) { mErrors.push_back(error); }
};

class LoginStateTest : public HubTest {
protected:
    void SetUp() override
    {
        HubTest::SetUp();
        makeHub(parameters());
        ASSERT_NE(mpHub, nullptr);
        mpLogin = mpHub->getLoginManager(0);
        mpConnection = new AnsweringConnection(mpHub->getScheduler());
        mpHub->getComponentManager(0)->init(mpConnection, 0);
        mpLogin->addListener(&mHeard);
        mpHub->getUserStateProvider(0)->setState(CorvaStateProvider::STATE_SERVER_CONNECTED, 0, 0);
    }
    void TearDown() override
    {
        mpLogin->removeListener(&mHeard);
        CorvaHub::shutdown(mpHub);
        mpHub = nullptr;
        delete mpConnection;
        HubTest::TearDown();
    }
    int32_t stateId() const { return mpLogin->getStateMachine()->getStateId(); }
    void enter(int32_t state, int32_t corvaState)
    {
        mpLogin->setState(corvaState, 0, 0);
        mpLogin->getStateMachine()->changeState(state);
        mpHub->idle();
        mHeard.mCalls.clear();
    }
    void addPersona(const char* name, int64_t id)
    {
        PersonaDetails* persona = mpLogin->getLoginData()->mPersonaDetailsList.pull_back();
        persona->mDisplayName.set(name);
        persona->mPersonaId = id;
    }
    ResultCallback callback() { return ResultCallback::bind<Results, &Results::take>(&mResults); }

    LoginManager* mpLogin = nullptr;
    AnsweringConnection* mpConnection = nullptr;
    LoginHeard mHeard;
    Results mResults;
};

TEST_F(LoginStateTest, AnOperationTheStateDoesNotTakeIsReportedOnTheNextPassAndSendsNothing)
{
    EXPECT_EQ(stateId(), States::LOGIN_STATE_INIT);
    mpLogin->loginPersona("hero");
    EXPECT_EQ(mpLogin->forgotPassword("a@b.c", callback()), JobId());
    EXPECT_TRUE(mHeard.mCalls.empty()) << "delayed";
    mpHub->idle();
    const std::string invalid = "sdkError " + std::to_string(SDK_ERR_INVALID_LOGIN_ACTION);
    EXPECT_EQ(mHeard.mCalls, (std::vector<std::string>{invalid, invalid}));
    EXPECT_TRUE(mResults.mErrors.empty()) << "no callback for an invalid action";
    EXPECT_TRUE(mpConnection->mSent.empty());
}

TEST_F(LoginStateTest, ChangingToTheCurrentStateRunsItsExitAndEntryAgain)
{
    mpLogin->startLoginProcess();
    mpLogin->getStateMachine()->changeState(States::LOGIN_STATE_LOGIN_PROMPT);
    mpHub->idle();
    EXPECT_EQ(mHeard.mCalls, (std::vector<std::string>{"displayLogin", "displayLogin"}));
    EXPECT_EQ(mpLogin->getStateMachine()->getPreviousStateId(), States::LOGIN_STATE_LOGIN_PROMPT);
}

TEST_F(LoginStateTest, DisablingAPersonaTakesTheLastOfItsNameAndAnUnknownNameSendsNothing)
{
    enter(States::LOGIN_STATE_PERSONA, CorvaStateProvider::STATE_AUTHENTICATING);
    addPersona("hero", 501);
    addPersona("twin", 502);
    addPersona("twin", 503);
    mpLogin->disablePersona("nobody");
    EXPECT_TRUE(mHeard.mCalls.empty()) << "delayed";
    mpHub->idle();
    EXPECT_EQ(mHeard.mCalls,
              std::vector<std::string>{"disablePersona " +
                                       std::to_string(AuthenticationComponent::AUTH_ERR_PERSONA_NOT_FOUND)});
    EXPECT_EQ(AuthenticationComponent::AUTH_ERR_PERSONA_NOT_FOUND, 0x120001);
    EXPECT_TRUE(mpConnection->mSent.empty());
    mHeard.mCalls.clear();

    mpLogin->disablePersona("twin");
    EXPECT_EQ(mpConnection->mSent, std::vector<std::string>{"1/141 PID 503"});
    mpHub->idle(); // the reply
    mpHub->idle(); // the delayed display
    EXPECT_EQ(mHeard.mCalls, std::vector<std::string>{"personas 501 502"});

    // A failure keeps the list; a reply after a logout (CS no longer 10) is ignored.
    mHeard.mCalls.clear();
    mpConnection->mError = AuthenticationComponent::AUTH_ERR_INVALID_PERSONA;
    mpLogin->disablePersona("hero");
    mpHub->idle();
    EXPECT_EQ(mHeard.mCalls,
              std::vector<std::string>{"disablePersona " +
                                       std::to_string(AuthenticationComponent::AUTH_ERR_INVALID_PERSONA)});
    EXPECT_EQ(mpLogin->getLoginData()->mPersonaDetailsList.size(), 2u);
    mHeard.mCalls.clear();
    mpLogin->disablePersona("hero");
    mpLogin->setState(CorvaStateProvider::STATE_SERVER_CONNECTED, 0, 0);
    mpHub->idle();
    EXPECT_TRUE(mHeard.mCalls.empty());
}

TEST_F(LoginStateTest, APersonaRequestOfAStateLeftNeverReachesItsHandler)
{
    enter(States::LOGIN_STATE_PERSONA, CorvaStateProvider::STATE_AUTHENTICATING);
    mpConnection->mError = AuthenticationComponent::AUTH_ERR_EXISTS;
    mpLogin->createPersona("new");
    mpLogin->getStateMachine()->changeState(States::LOGIN_STATE_AUTHENTICATED);
    mpHub->idle();
    mpHub->idle();
    EXPECT_EQ(mpConnection->mSent, std::vector<std::string>{"1/80"});
    EXPECT_TRUE(mHeard.mCalls.empty()) << "the create-persona failure was dropped with its state";

    // In the state, the failure goes to its listener call at once.
    enter(States::LOGIN_STATE_PERSONA, CorvaStateProvider::STATE_AUTHENTICATING);
    mpLogin->createPersona("new");
    mpHub->idle();
    EXPECT_EQ(mHeard.mCalls,
              std::vector<std::string>{"createPersona " +
                                       std::to_string(AuthenticationComponent::AUTH_ERR_EXISTS)});
}

TEST_F(LoginStateTest, BackInThePersonaStateLogsOut)
{
    enter(States::LOGIN_STATE_PERSONA, CorvaStateProvider::STATE_AUTHENTICATING);
    mpLogin->backDisplay();
    EXPECT_EQ(mpConnection->mSent, std::vector<std::string>{"1/70"});
    mpHub->idle();
    mpHub->idle();
    EXPECT_EQ(stateId(), States::LOGIN_STATE_INIT);
    EXPECT_EQ(mpLogin->getState(), CorvaStateProvider::STATE_SERVER_CONNECTED);
    EXPECT_EQ(mHeard.mCalls, std::vector<std::string>{"logout 0"});
}

TEST_F(LoginStateTest, ALogoutFromTheSignedInStateReachesTheCallerAndEndsAtNine)
{
    enter(States::LOGIN_STATE_AUTHENTICATED, CorvaStateProvider::STATE_AUTHENTICATING);
    mpLogin->logout(callback());
    EXPECT_EQ(mpLogin->getState(), CorvaStateProvider::STATE_AUTHENTICATING) << "11 drops to 10 at once";
    mpHub->idle();
    EXPECT_EQ(mResults.mErrors, std::vector<int32_t>{0});
    EXPECT_EQ(mpLogin->getState(), CorvaStateProvider::STATE_SERVER_CONNECTED);
    EXPECT_EQ(stateId(), States::LOGIN_STATE_INIT);
}

TEST_F(LoginStateTest, TheSignedInStateChangesTheAccountAndReportsEveryResult)
{
    enter(States::LOGIN_STATE_AUTHENTICATED, CorvaStateProvider::STATE_AUTHENTICATING);
    EXPECT_EQ(mpLogin->getState(), CorvaStateProvider::STATE_AUTHENTICATED) << "entering sets CS 11";
    mpLogin->getSessionData().mSessionInfo.mUserId = 301;

    // Without a current password none goes; with one it does. Success still reports 0.
    EXPECT_TRUE(mpLogin->updateEmailPassword("n@x.y", "new-pass", nullptr, callback()).isValid());
    EXPECT_TRUE(mpLogin->updateEmailPassword("n@x.y", "new-pass", "old-pass", callback()).isValid());
    EXPECT_EQ(mpConnection->mSent,
              (std::vector<std::string>{"1/20 UID 301 MAIL n@x.y PASS new-pass CPWD  OPT -1,-1",
                                        "1/20 UID 301 MAIL n@x.y PASS new-pass CPWD old-pass OPT -1,-1"}));
    mpHub->idle();
    EXPECT_EQ(mHeard.mCalls, (std::vector<std::string>{"emailPassword 0", "emailPassword 0"}));
    EXPECT_EQ(mResults.mErrors, (std::vector<int32_t>{0, 0}));

    // Opt-ins: the flags are kept on success only.
    mHeard.mCalls.clear();
    mpConnection->mSent.clear();
    mpLogin->updateSpammable(true, false, callback());
    EXPECT_EQ(mpConnection->mSent, std::vector<std::string>{"1/20 UID 301 MAIL  PASS  CPWD  OPT 1,0"});
    mpHub->idle();
    bool global = false, thirdParty = true;
    mpLogin->getSpammable(global, thirdParty);
    EXPECT_TRUE(global);
    EXPECT_FALSE(thirdParty);
    mpConnection->mError = AuthenticationComponent::AUTH_ERR_INVALID_FIELD;
    mpLogin->updateSpammable(false, true, callback());
    mpHub->idle();
    mpLogin->getSpammable(global, thirdParty);
    EXPECT_TRUE(global) << "a failure keeps the old flags";
    EXPECT_EQ(
        mHeard.mCalls,
        (std::vector<std::string>{
            "spammable 0", "spammable " + std::to_string(AuthenticationComponent::AUTH_ERR_INVALID_FIELD)}));

    // Forgotten password: the listener, then the callback.
    mpConnection->mError = 0;
    mResults.mErrors.clear();
    mHeard.mCalls.clear();
    mpLogin->forgotPassword("n@x.y", callback());
    mpHub->idle();
    EXPECT_EQ(mHeard.mCalls, std::vector<std::string>{"forgotPassword 0"});
    EXPECT_EQ(mResults.mErrors, std::vector<int32_t>{0});
}

TEST_F(LoginStateTest, UserOptionsAreKeptOnlyWhenTheServerTookThem)
{
    enter(States::LOGIN_STATE_AUTHENTICATED, CorvaStateProvider::STATE_AUTHENTICATING);
    Util::UserOptions options(MEM_GROUP_DEFAULT);
    options.mTelemetryOpt = Util::TELEMETRY_OPT_IN;
    options.mUserId = 5;
    mpConnection->mError = SDK_ERR_RPC_TIMEOUT;
    EXPECT_TRUE(mpLogin->updateUserOptions(options, callback()).isValid());
    mpHub->idle();
    EXPECT_EQ(mpLogin->getUserOptions().mTelemetryOpt, Util::TELEMETRY_OPT_OUT);
    mpConnection->mError = 0;
    mpLogin->updateUserOptions(options, callback());
    mpHub->idle();
    EXPECT_EQ(mpConnection->mSent, (std::vector<std::string>{"9/26", "9/26"}));
    EXPECT_EQ(mResults.mErrors, (std::vector<int32_t>{SDK_ERR_RPC_TIMEOUT, 0}));
    EXPECT_EQ(mpLogin->getUserOptions().mTelemetryOpt, Util::TELEMETRY_OPT_IN);
    EXPECT_EQ(mpLogin->getUserOptions().mUserId, 0) << "only the option is kept";
}

TEST_F(LoginStateTest, LoggingThePersonaOutReloadsThePersonasAndReturnsToTheirState)
{
    enter(States::LOGIN_STATE_AUTHENTICATED, CorvaStateProvider::STATE_AUTHENTICATING);
    addPersona("stale", 9);
    mpLogin->logoutPersona();
    EXPECT_EQ(mpLogin->getState(), CorvaStateProvider::STATE_AUTHENTICATING);
    mpHub->idle();
    mpConnection->mError = SDK_ERR_RPC_TIMEOUT;
    mpHub->idle();
    mpHub->idle();
    EXPECT_EQ(mpConnection->mSent, (std::vector<std::string>{"1/120", "1/100"}));
    EXPECT_EQ(stateId(), States::LOGIN_STATE_PERSONA);
    EXPECT_EQ(mHeard.mCalls, std::vector<std::string>{"personas"}) << "an unreadable list offers none";
}

TEST_F(LoginStateTest, SilentLoginKeepsTheStoredTokenWhenTheRecordOffersAnEmptyOne)
{
    mpLogin->keepLoginToken("kept-token");
    Corva::LoginManager::PersistedLoginInfo offered;
    offered.miTokenType = PCLOGINTOKEN;
    offered.miPersonaId = 77;
    mpLogin->startSilentLoginProcess(&offered);
    EXPECT_EQ(mpLogin->getState(), CorvaStateProvider::STATE_AUTHENTICATING);
    // The session's own record goes unchanged.
    mpLogin->setState(CorvaStateProvider::STATE_SERVER_CONNECTED, 0, 0);
    mpLogin->getStateMachine()->changeState(States::LOGIN_STATE_INIT);
    mpConnection->mError = AuthenticationComponent::AUTH_ERR_INVALID_TOKEN;
    mpLogin->startSilentLoginProcess(mpLogin->getPersistedLoginInfo());
    EXPECT_EQ(mpConnection->mSent, (std::vector<std::string>{"1/50 AUTH kept-token PID 77 TYPE 2",
                                                             "1/50 AUTH kept-token PID 77 TYPE 2"}));
    // A failed silent login stays in the start state with the server's code (the first request
    // went with the state's exit).
    mpHub->idle();
    EXPECT_EQ(mHeard.mCalls.size(), 1u);
    EXPECT_EQ(mHeard.mCalls.back(),
              "loginFailure " + std::to_string(AuthenticationComponent::AUTH_ERR_INVALID_TOKEN));
    EXPECT_EQ(stateId(), States::LOGIN_STATE_INIT);
}

TEST_F(LoginStateTest, ALoginWithoutATokenSendsTheEarlierOne)
{
    mpLogin->startLoginProcess();
    mpLogin->login("a@b.c", "pw-one", "first-token", AUTHTOKEN);
    mpLogin->login("a@b.c", "pw-two", nullptr, AUTHTOKEN);
    EXPECT_EQ(mpConnection->mSent,
              (std::vector<std::string>{"1/40 TOKN first-token TYPE 1", "1/40 TOKN first-token TYPE 1"}));
}

TEST_F(LoginStateTest, LosingTheConnectionStartsTheSignInOver)
{
    enter(States::LOGIN_STATE_AUTHENTICATED, CorvaStateProvider::STATE_AUTHENTICATING);
    mpLogin->getSessionData().mSessionInfo.mSessionKey.set("key");
    mpLogin->mbPostAuthDone = true;
    mpHub->getUserStateProvider(0)->setState(CorvaStateProvider::STATE_SERVER_CONNECTING, 0, 0);
    EXPECT_EQ(stateId(), States::LOGIN_STATE_INIT);
    EXPECT_STREQ(mpLogin->getSessionKey(), "");
    EXPECT_FALSE(mpLogin->mbPostAuthDone);
    // Starting again before the connection is back is refused on the next pass.
    mpLogin->startLoginProcess();
    mpHub->idle();
    EXPECT_EQ(mHeard.mCalls, std::vector<std::string>{"sdkError " + std::to_string(SDK_ERR_NOT_CONNECTED)});
    EXPECT_EQ(stateId(), States::LOGIN_STATE_INIT);
}

} // namespace
} // namespace CorvaTest
