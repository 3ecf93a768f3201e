/*
 * Puts the sign-in functions on top of the served harness, together with a hub that records what
 * it is told. The constructor points two services at their servers, listens for the social UI's
 * events, clears the user id and then builds the control, the id replies and the functions, in
 * that order because the functions are handed the control. The hub keeps calls as short strings in
 * mCalls and single values in fields, which tests compare afterwards. The static helpers build the
 * JSON that tests hand to route.
 */
#include "SignInFixture.h"

namespace zelkTest {

void RecordingHub::didLogoutFromSocialNetwork()
{
    mCalls.push_back("logout");
}

void RecordingHub::didLoginToSocialNetwork(const std::string& appUserId, const std::string&,
                                           const std::shared_ptr<zelk::SocialUser>&)
{
    mCalls.push_back("login " + appUserId);
}

void RecordingHub::setBrSessionKey(const std::string& key)
{
    mSessionKey = key;
}

void RecordingHub::didReceiveGetUserIndirect(const std::string& briselUserId, const std::string& haldrimId)
{
    mCalls.push_back("user " + briselUserId + " " + haldrimId);
}

void RecordingHub::resetRenewTokenTimer(int seconds)
{
    miRenewSeconds = seconds;
}

bool RecordingHub::hasFacebookAgent() const
{
    return mbAgent;
}

void RecordingHub::initSocial(const std::string& appId)
{
    mCalls.push_back("init " + appId);
    // From here on hasFacebookAgent answers true, as if the agent had been set up.
    mbAgent = true;
}

void RecordingHub::setFbLoginRequestId(int requestId)
{
    miFbLoginRequestId = requestId;
}

void RecordingHub::fbLogin()
{
    mCalls.push_back("fbLogin");
}

void RecordingHub::fbLogout()
{
    mCalls.push_back("fbLogout");
}

void RecordingHub::setRequestId(int requestId)
{
    miRequestId = requestId;
}

SignInHarness::SignInHarness(bool loopback) : ServedSocialHarness(loopback)
{
    zelk::CoreSdk& sdk = mSocial.mCore.sdk();
    // These two addresses are set in the engine's server table, apart from the four that the base
    // harness passes to the social service.
    sdk.engine().servers().current["user"] = mpServer ? mpServer->url("") : K_USER;
    sdk.engine().servers().current["brisel"] = mpServer ? mpServer->url("") : K_BRISEL;
    sdk.engine().switchboard().registerHandler(
        [this](int event, int requestId, const fnd::Value& data) {
            mUiEvents.push_back({event, requestId, data});
        },
        zelk::K_OWNER_SOCIAL_UI);
    // Logging is switched on before any flow runs, so that tests can search the log lines for
    // tokens and passwords.
    sdk.log().setEnabled(true);
    // A fresh sandbox: no user id yet.
    sdk.setUid(std::nullopt);
    mpControl = std::make_unique<zelk::SocialControl>(sdk, mSocial.service(), mSocial.mSwitches);
    mpIdReplies = std::make_unique<zelk::SocialIdReplies>(sdk);
    zelk::SocialFunctionLinks links;
    // The time is read from mNow at each call, so a test that changes mNow changes what the
    // functions see.
    links.now = [this] { return fnd::Date{mSocial.mNow}; };
    mpFunctions = std::make_unique<zelk::SocialFunctions>(sdk, mSocial.service(), *mpControl, mHub, links);
}

SignInHarness::~SignInHarness()
{
    // Left to the implicit destruction, mUiEvents would go first, being declared last. Resetting
    // here takes the functions down while that list, the control and the hub still exist.
    mpFunctions.reset();
    mpIdReplies.reset();
}

std::vector<std::string> SignInHarness::userPaths() const
{
    std::vector<std::string> out;
    // Searching backwards from position 0 can match at the very start alone, which makes this a
    // prefix test.
    for (const std::string& path : paths())
        if (path.rfind("/user/", 0) == 0)
            out.push_back(path);
    return out;
}

// Opens its own credential store over the core's files, so the answer is what was stored and not
// what the cache object holds in memory.
std::optional<std::string> SignInHarness::storedToken()
{
    return fnd::CredentialStore(*mSocial.mCore.mpFiles).secret(zelk::SocialCache::K_TOKEN_CREDENTIAL);
}

std::string SignInHarness::latestUid(const std::string& uid, bool anonymous, bool byPass)
{
    return R"({"resultCode":0,"uid":")" + uid + R"(","isAnon":)" + (anonymous ? "true" : "false") +
           R"(,"byPass":)" + (byPass ? "true" : "false") + "}";
}

// The quorvexId is sent as text, which the flow tests expect back as the number 9001.
std::string SignInHarness::signedIn(const std::string& uid, const std::string& token)
{
    return R"({"resultCode":0,"encryptedToken":")" + token + R"(","user":{"uid":")" + uid +
           R"(","quorvexId":"9001","displayName":"Ann"}})";
}

// Here the uid goes in without quotes and so must be digits for the reply to be valid JSON;
// latestUid and signedIn quote theirs.
std::string SignInHarness::authToken(const std::string& uid, const std::string& token)
{
    return R"({"resultCode":0,"authToken":")" + token + R"(","uid":)" + uid + "}";
}

} // namespace zelkTest
