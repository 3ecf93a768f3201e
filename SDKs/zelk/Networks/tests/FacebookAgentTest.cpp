// The Facebook agent against the scripted client: the login chain, the replies by state, the
// refusal of a second request while one is outstanding, the ids allowed into a query, the session
// kept in the credential store, and the expiry timer on the virtual clock.

#include <gtest/gtest.h>

#include "FakeSocialNetwork.h"
#include "fnd/Conversions.h"
#include "TestSupport/TempDir.h"
#include "zelknetworks/FacebookAgent.h"

namespace {

using zelkTest::FakeSocialNetwork;
using zelkTest::FakeSocialScript;

// Records the agent's reports as words.
class RecordingDelegate final : public zelk::FacebookAgentDelegate {
public:
    void userLoggingIn() override { mReports.push_back("loggingIn"); }
    void userLoggedIn(const fnd::Dictionary& user, const std::string& token) override
    {
        // The uid goes into the report as text, so uid 1001 reads "loggedIn 1001"; the token is
        // kept apart so that the expected reports needn't contain it.
        mReports.push_back("loggedIn " + fnd::describe(user["uid"]));
        mToken = token;
    }
    void userLogInFailed() override { mReports.push_back("loginFailed"); }
    void userLogInCancelled() override { mReports.push_back("loginCancelled"); }
    void userLoggedOut() override { mReports.push_back("loggedOut"); }
    void getFriendsFinished(const fnd::Array& friends) override
    {
        mReports.push_back("friends " + std::to_string(friends.size()));
    }
    void getFriendsFailed() override { mReports.push_back("friendsFailed"); }
    void getUsersInfoFailed() override { mReports.push_back("usersFailed"); }
    void getUsersInfoFinished(const fnd::Array& users) override
    {
        mReports.push_back("users " + std::to_string(users.size()));
    }
    void postStreamFBFinished(bool posted) override { mReports.push_back(posted ? "posted" : "postFailed"); }
    void askPermissionFinished(bool completed, int which) override
    {
        mReports.push_back(std::string(completed ? "permission " : "permissionFailed ") +
                           std::to_string(which));
    }
    void askPermissionCancelled(int which) override
    {
        mReports.push_back("permissionCancelled " + std::to_string(which));
    }
    void postStreamFBCancelled() override { mReports.push_back("postCancelled"); }
    void fbDialogCancelled() override { mReports.push_back("dialogCancelled"); }
    void fbDialogFailed() override { mReports.push_back("dialogFailed"); }
    void getLikeFinished(bool likes) override { mReports.push_back(likes ? "likes" : "likesNot"); }
    void getLikeFailed() override { mReports.push_back("likeFailed"); }
    void fbTokenExpired() override { mReports.push_back("expired"); }

    std::vector<std::string> mReports;
    std::string mToken;
};

const char* K_OWN = R"([{"uid":"1001","name":"Ann Bee","first_name":"Ann","sex":"female"}])";

class FacebookAgentTest : public ::testing::Test {
protected:
    // The fake answers with the first rule whose text occurs in the query, so order and spelling
    // matter. The permission queries write "uid=me()" without spaces and so don't match the last
    // rule, which serves the own record. Offline access is granted (1), publishing is not (0).
    FacebookAgentTest()
    {
        mScript.rules = {{"offline_access from permissions", R"([{"offline_access":1}])"},
                         {"publish_stream from permissions", R"([{"publish_stream":0}])"},
                         {"page_fan", R"([{"page_id":"42"}])"},
                         {"FROM friend", R"([{"uid":"5"},{"uid":"6"}])"},
                         {"uid = me()", K_OWN}};
    }

    // Builds an agent on the fixture's stores, loop and script. The agent owns the client;
    // mpClient is a plain pointer to the one made last and is valid while that agent lives. A
    // second agent in the same test shares the credentials and defaults, as after a restart.
    std::unique_ptr<zelk::FacebookAgent> makeAgent()
    {
        zelk::FacebookAgentSetup setup;
        setup.loop = &mLoop;
        setup.makeClient = [this](const std::string&) {
            auto client = std::make_unique<FakeSocialNetwork>(mLoop, mScript, [this] { return now(); });
            mpClient = client.get();
            return client;
        };
        setup.credentials = &mCredentials;
        setup.defaults = &mDefaults;
        setup.log = &mLog;
        setup.now = [this] { return now(); };
        auto agent = std::make_unique<zelk::FacebookAgent>(std::move(setup), "4711", std::nullopt);
        agent->setDelegate(&mDelegate);
        return agent;
    }
    // The agent, the fake client and the run loop share one time: moving the loop on by 119
    // seconds moves this date by 119 seconds from its fixed base, with no real waiting.
    fnd::Date now() const { return fnd::Date{1.8e9 + mLoop.nowNanoseconds() / 1e9}; }
    // Delivers the reports that are due. A call made from inside a report queues its own report
    // for a later turn, so a chain of requests needs several turns.
    void turn(double seconds = 0.0) { mLoop.advance(seconds); }

    // Members are built in this order, and later ones use earlier ones: the folder holds the file
    // manager's sandbox, the stores sit on the file manager and the loop needs the clock.
    TestSupport::TempDir mFolder;
    fnd::FileManager mFiles{fnd::Sandbox((mFolder.Path() / "sandbox").string())};
    fnd::CredentialStore mCredentials{mFiles};
    fnd::UserDefaults mDefaults{mFiles};
    std::shared_ptr<fnd::VirtualClock> mpClock = std::make_shared<fnd::VirtualClock>();
    fnd::RunLoop mLoop{mpClock};
    zelk::DebugLog mLog;
    std::vector<std::string> mLogLines;
    FakeSocialScript mScript;
    FakeSocialNetwork* mpClient = nullptr;
    RecordingDelegate mDelegate;
};

TEST_F(FacebookAgentTest, LoginChecksPermissionsThenReadsTheOwnRecord)
{
    auto agent = makeAgent();
    agent->fbLogin();
    // The login report and the three query replies arrive one after another and take four turns;
    // the other two are slack.
    for (int i = 0; i < 6; ++i)
        turn();
    const std::vector<std::string> queries = mpClient->queries();
    ASSERT_EQ(queries.size(), 3u);
    EXPECT_EQ(queries[0], "SELECT offline_access from permissions WHERE uid=me()");
    EXPECT_EQ(queries[1], "SELECT publish_stream from permissions WHERE uid=me()");
    EXPECT_EQ(queries[2],
              "SELECT uid,name,sex,pic_square,first_name,last_name,is_app_user from user WHERE uid = me()");
    EXPECT_EQ(mDelegate.mReports, std::vector<std::string>{"loggedIn 1001"});
    EXPECT_EQ(mDelegate.mToken, mScript.token);
    EXPECT_TRUE(agent->getPermission(zelk::FacebookAgent::K_PERMISSION_OFFLINE));
    EXPECT_FALSE(agent->getPermission(zelk::FacebookAgent::K_PERMISSION_PUBLISH));
    EXPECT_EQ(agent->fbRequestState(), zelk::FacebookAgent::K_IDLE);
    EXPECT_TRUE(agent->getLoginButton(1).isLoggedIn());
    for (const auto& request : mpClient->mRequests) {
        EXPECT_EQ(request.method, "fql.query");
        EXPECT_EQ(request.httpMethod, "POST");
    }
}

TEST_F(FacebookAgentTest, TheTokenGoesToTheCredentialStoreAndTheLogShowsOnlyItsPresence)
{
    mLog.setEnabled(true);
    mLog.setSink([this](const std::string& line) { mLogLines.push_back(line); });
    auto agent = makeAgent();
    agent->fbLogin();
    for (int i = 0; i < 6; ++i)
        turn();
    // The session is split: the token is in the credential store, its expiry is a date in the user
    // defaults.
    EXPECT_EQ(mCredentials.secret(zelk::FacebookAgent::K_TOKEN_CREDENTIAL),
              std::optional<std::string>(mScript.token));
    EXPECT_TRUE(mDefaults.objectForKey(zelk::FacebookAgent::K_TOKEN_CREDENTIAL).isNull())
        << "the user defaults never hold the token";
    EXPECT_NE(mDefaults.objectForKey(zelk::FacebookAgent::K_EXPIRATION_KEY).asDate(), nullptr);
    bool presence = false;
    for (const std::string& line : mLogLines) {
        EXPECT_EQ(line.find(mScript.token), std::string::npos) << line;
        presence = presence || line == "Login: Access Token: present";
    }
    EXPECT_TRUE(presence);

    // A new agent resumes the stored session: the full chain again, without a login.
    mDelegate.mReports.clear();
    // The first agent is still alive, but mpClient now points to the second agent's client, so the
    // check below that nothing was authorized concerns the resumed session alone.
    auto resumed = makeAgent();
    resumed->fbResume();
    for (int i = 0; i < 6; ++i)
        turn();
    EXPECT_EQ(mDelegate.mReports, (std::vector<std::string>{"loggingIn", "loggedIn 1001"}));
    EXPECT_TRUE(mpClient->mAuthorized.empty());

    // Logging out removes the stored token.
    resumed->fbLogout(false);
    turn();
    EXPECT_FALSE(mCredentials.secret(zelk::FacebookAgent::K_TOKEN_CREDENTIAL).has_value());
    EXPECT_EQ(mDelegate.mReports.back(), "loggedOut");
}

TEST_F(FacebookAgentTest, ResumeWithoutAStoredSessionDoesNothing)
{
    auto agent = makeAgent();
    agent->fbResume();
    turn();
    EXPECT_TRUE(mDelegate.mReports.empty());
    EXPECT_TRUE(mpClient->mRequests.empty());
}

TEST_F(FacebookAgentTest, TheExpiryTimerFiresAtTheTokensExpiry)
{
    mScript.tokenLifetime = 120.0;
    auto agent = makeAgent();
    agent->fbLogin();
    // The login is delivered before the clock moves, so the token expires at 120 seconds. After
    // 119 seconds nothing is due, and 1.5 more reach 120.5. The reports are counted because the
    // login adds its own.
    turn();
    turn(119.0);
    EXPECT_EQ(std::count(mDelegate.mReports.begin(), mDelegate.mReports.end(), "expired"), 0);
    turn(1.5);
    EXPECT_EQ(std::count(mDelegate.mReports.begin(), mDelegate.mReports.end(), "expired"), 1);
}

TEST_F(FacebookAgentTest, ASecondRequestWhileOneIsOutstandingIsRefused)
{
    auto agent = makeAgent();
    // The client reads the script by reference, so this takes effect for an agent already made:
    // the friends request is recorded but stays unanswered until answer(0).
    mScript.autoReply = false;
    EXPECT_TRUE(agent->getFriends());
    EXPECT_EQ(agent->fbRequestState(), zelk::FacebookAgent::K_FRIENDS);
    EXPECT_FALSE(agent->getUsersInfo("5,6"));
    EXPECT_FALSE(agent->getLikeResult("42"));
    EXPECT_FALSE(agent->publishFeedDirectly("{}", std::nullopt));
    // No turn has run since the calls, so a refusal is reported from inside the refused call
    // itself.
    EXPECT_EQ(mDelegate.mReports, (std::vector<std::string>{"usersFailed", "likeFailed", "postFailed"}));
    EXPECT_EQ(agent->fbRequestState(), zelk::FacebookAgent::K_FRIENDS) << "the friends query keeps its state";
    ASSERT_EQ(mpClient->mRequests.size(), 1u) << "nothing else reached the client";
    // The friends' reply is read as the friends'.
    mpClient->answer(0);
    turn();
    EXPECT_EQ(mDelegate.mReports.back(), "friends 2");
    EXPECT_EQ(agent->fbRequestState(), zelk::FacebookAgent::K_IDLE);
}

TEST_F(FacebookAgentTest, OnlyDecimalIdsEnterAQuery)
{
    // The list must be decimal ids parted by single commas: a trailing comma, a space or an empty
    // text refuses the whole list. "5) OR (1=1" would otherwise close the IN list and change the
    // condition.
    struct Case {
        const char* ids;
        bool accepted;
    } cases[] = {{"5", true},           {"5,6,77", true}, {"", false},    {"5,", false},
                 {"5) OR (1=1", false}, {"5,6 ", false},  {"me()", false}};
    // A fresh agent per case keeps an accepted request, still unanswered, from blocking the next
    // one, and gives a client with an empty record.
    for (const Case& c : cases) {
        auto agent = makeAgent();
        mDelegate.mReports.clear();
        EXPECT_EQ(agent->getUsersInfo(c.ids), c.accepted) << c.ids;
        EXPECT_EQ(mpClient->mRequests.size(), c.accepted ? 1u : 0u) << c.ids;
        if (c.accepted)
            EXPECT_EQ(mpClient->queries()[0],
                      std::string("SELECT uid,name,sex,pic_square,first_name,last_name,"
                                  "is_app_user from user WHERE uid IN (") +
                          c.ids + ") order by first_name");
        else
            EXPECT_EQ(mDelegate.mReports, std::vector<std::string>{"usersFailed"}) << c.ids;
    }
    auto agent = makeAgent();
    EXPECT_FALSE(agent->getLikeResult("42 or 1=1"));
    EXPECT_TRUE(mpClient->mRequests.empty());
}

TEST_F(FacebookAgentTest, LikeResultComparesThePageId)
{
    auto agent = makeAgent();
    EXPECT_TRUE(agent->getLikeResult("42"));
    // The script answers page 42 whatever page is asked for, so "likesNot" for 43 comes from
    // comparing the id in the reply. The turn in between is needed since a second request is
    // refused while the first is open.
    turn();
    EXPECT_TRUE(agent->getLikeResult("43"));
    turn();
    EXPECT_EQ(mDelegate.mReports, (std::vector<std::string>{"likes", "likesNot"}));
}

TEST_F(FacebookAgentTest, AFailedOwnRecordLogsOutSilentlyAndReportsTheFailure)
{
    // Put in front because the first matching rule wins, ahead of the one that returns the own
    // record. The JSON of a failing rule isn't read.
    mScript.rules.insert(mScript.rules.begin(), {"uid = me()", "", true});
    auto agent = makeAgent();
    agent->fbLogin();
    // Login, two permission checks and the failed record take four turns; the rest give a logout
    // report time to show up if one were passed on.
    for (int i = 0; i < 8; ++i)
        turn();
    EXPECT_EQ(mDelegate.mReports, std::vector<std::string>{"loginFailed"}) << "no loggedOut follows";
}

TEST_F(FacebookAgentTest, AFailingPermissionCheckDoesNotStopTheLogin)
{
    mScript.rules.insert(mScript.rules.begin(), {"publish_stream from permissions", "", true});
    auto agent = makeAgent();
    agent->fbLogin();
    for (int i = 0; i < 8; ++i)
        turn();
    // The failed check is the second of the three queries, and the third still goes out. The
    // failed permission counts as not granted.
    EXPECT_EQ(mpClient->queries().size(), 3u);
    EXPECT_EQ(mDelegate.mReports, std::vector<std::string>{"loggedIn 1001"});
    EXPECT_FALSE(agent->getPermission(zelk::FacebookAgent::K_PERMISSION_PUBLISH));
    EXPECT_TRUE(agent->getPermission(zelk::FacebookAgent::K_PERMISSION_OFFLINE));
}

TEST_F(FacebookAgentTest, LoginNotCompletedReportsCancelOrFailure)
{
    for (auto outcome : {FakeSocialScript::Outcome::Cancel, FakeSocialScript::Outcome::Fail}) {
        // Cancel reaches the agent as clientDidNotLogin(true) and failure as
        // clientDidNotLogin(false). The fake copies the outcome when authorize is called, so it is
        // set before fbLogin.
        mScript.login = outcome;
        mDelegate.mReports.clear();
        auto agent = makeAgent();
        agent->fbLogin();
        turn();
        EXPECT_EQ(mDelegate.mReports,
                  std::vector<std::string>{outcome == FakeSocialScript::Outcome::Cancel ? "loginCancelled"
                                                                                        : "loginFailed"});
    }
}

TEST_F(FacebookAgentTest, AskingForAPermissionEndsWithItsCheck)
{
    auto agent = makeAgent();
    agent->askPermission(zelk::FacebookAgent::K_PERMISSION_PUBLISH);
    for (int i = 0; i < 4; ++i)
        turn();
    ASSERT_EQ(mpClient->mAuthorized.size(), 1u);
    EXPECT_EQ(mpClient->mAuthorized[0], std::vector<std::string>{"publish_stream"});
    EXPECT_EQ(mpClient->queries(),
              std::vector<std::string>{"SELECT publish_stream from permissions WHERE uid=me()"});
    // The script says publish_stream is 0, yet the request is reported as completed: the flag
    // tells that the check was answered, not that the permission was granted.
    EXPECT_EQ(mDelegate.mReports, std::vector<std::string>{"permission 0"});
}

TEST_F(FacebookAgentTest, DialogOutcomesByState)
{
    using Outcome = FakeSocialScript::Outcome;
    struct Case {
        Outcome outcome;
        const char* report;
    } cases[] = {
        {Outcome::Succeed, "posted"}, {Outcome::Cancel, "postCancelled"}, {Outcome::Fail, "postFailed"}};
    for (const Case& c : cases) {
        // Set before publishFeed, because the fake takes the outcome when the dialog is opened,
        // not when it reports.
        mScript.dialog = c.outcome;
        mDelegate.mReports.clear();
        auto agent = makeAgent();
        agent->publishFeed("{}", std::nullopt, std::nullopt);
        turn();
        EXPECT_EQ(mDelegate.mReports, std::vector<std::string>{c.report});
        EXPECT_EQ(agent->fbRequestState(), zelk::FacebookAgent::K_IDLE);
    }
    // A dialog that belongs to no request of the agent.
    mScript.dialog = Outcome::Cancel;
    mDelegate.mReports.clear();
    auto agent = makeAgent();
    // Opened past the agent, whose state stays idle, so the cancellation isn't put down to a post
    // and comes out as the general dialog report.
    agent->client().dialog("apprequests", {});
    turn();
    EXPECT_EQ(mDelegate.mReports, std::vector<std::string>{"dialogCancelled"});
}

TEST_F(FacebookAgentTest, PublishingThroughTheDialogSendsATargetOnlyWhenGiven)
{
    auto agent = makeAgent();
    EXPECT_TRUE(agent->publishFeed("{\"name\":\"x\"}", std::string(""), std::string("")));
    turn();
    EXPECT_TRUE(agent->publishFeed("{\"name\":\"x\"}", std::nullopt, std::string("77")));
    // Too late to affect the second dialog, which took Succeed when it was opened; both are
    // therefore expected as posted.
    mScript.dialog = FakeSocialScript::Outcome::Cancel;
    turn();
    ASSERT_EQ(mpClient->mDialogs.size(), 2u);
    EXPECT_EQ(mpClient->mDialogs[0].method, "stream.publish");
    // find gives null for a key that isn't there: the first call passed both optional texts as
    // empty strings, and neither became a parameter.
    EXPECT_EQ(mpClient->mDialogs[0].params.find("target_id"), nullptr);
    EXPECT_EQ(mpClient->mDialogs[0].params.find("action_links"), nullptr) << "an empty text is not sent";
    EXPECT_EQ(fnd::describe(mpClient->mDialogs[1].params["target_id"]), "77");
    EXPECT_EQ(fnd::describe(mpClient->mDialogs[1].params["user_message_prompt"]), "Share on Facebook");
    EXPECT_EQ(mDelegate.mReports, (std::vector<std::string>{"posted", "posted"}));
}

} // namespace
