// The login manager without a server: listeners added once and safe to change during a delivery,
// the password check against cached rules and the fetch of incomplete ones, the token kept for a
// later silent login, the active-user setting refused while signed in, and reconnection switched
// on by entering the authenticated state and off by leaving it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "CorvaSDK/ComponentManager.h"
#include "CorvaSDK/ConnectionManager.h"
#include "CorvaSDK/CorvaConnection.h"
#include "CorvaSDK/CorvaErrors.h"
#include "CorvaSDK/LoginManager.h"
#include "HubFixture.h"
#include "RecordingConnection.h"

namespace CorvaTest {
namespace {

using namespace Corva;
using Corva::LoginManager::LoginManager;
using Corva::LoginManager::LoginManagerListener;

class LoginManagerTest : public HubTest {
protected:
    void start()
    {
        makeHub(parameters());
        ASSERT_NE(mpHub, nullptr);
        mpLogin = mpHub->getLoginManager(0);
        ASSERT_NE(mpLogin, nullptr);
    }
    void deliver(int32_t error)
    {
        mpLogin->getSessionData().mListeners.dispatch(&LoginManagerListener::onLoginFailure, error);
    }
    LoginManager* mpLogin = nullptr;
};

struct Failures final : LoginManagerListener {
    void onLoginFailure(int32_t error) override
    {
        mErrors.push_back(error);
        if (mpLogin != nullptr) {
            // Once: drop the next listener and bring in a new one, mid-delivery.
            mpLogin->removeListener(mpRemove);
            mpLogin->addListener(mpAdd);
            mpLogin = nullptr;
        }
    }
    std::vector<int32_t> mErrors;
    LoginManager* mpLogin = nullptr;
    LoginManagerListener* mpRemove = nullptr;
    LoginManagerListener* mpAdd = nullptr;
};

TEST_F(LoginManagerTest, AListenerAddedTwiceHearsOnceAndChangesDuringADeliveryTakeEffectAtOnceOrNext)
{
    start();
    Failures first, second, third;
    mpLogin->addListener(&first);
    mpLogin->addListener(&first);
    mpLogin->addListener(&second);
    deliver(1);
    EXPECT_EQ(first.mErrors, std::vector<int32_t>{1});
    EXPECT_EQ(second.mErrors, std::vector<int32_t>{1});

    first.mpLogin = mpLogin;
    first.mpRemove = &second;
    first.mpAdd = &third;
    deliver(2);
    EXPECT_EQ(second.mErrors, std::vector<int32_t>{1}) << "removed during the delivery, before its turn";
    EXPECT_TRUE(third.mErrors.empty()) << "added during the delivery: from the next one on";
    deliver(3);
    EXPECT_EQ(first.mErrors, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(third.mErrors, std::vector<int32_t>{3});
    mpLogin->removeListener(&first);
    mpLogin->removeListener(&third);
}

struct Result {
    int calls = 0;
    int32_t error = -1;
    void take(int32_t e)
    {
        ++calls;
        error = e;
    }
};

TEST_F(LoginManagerTest, PasswordsAreCheckedAgainstTheCachedRulesAtOnce)
{
    start();
    Result result;
    const auto callback = LoginManager::ResultCallback::bind<Result, &Result::take>(&result);
    Authentication::PasswordRulesInfo rules;
    rules.mMinLength = 6;
    rules.mMaxLength = 16;
    rules.mValidCharacters.set("abcdefghijklmnopqrstuvwxyz0123456789");
    mpLogin->onPasswordRules(&rules, 0, "abcdef", callback); // the rules' arrival caches them
    EXPECT_EQ(result.error, 0);
    struct Row {
        const char* password;
        int32_t error;
    };
    const std::string seventeen(17, 'a');
    const std::string sixteen(16, 'z');
    for (const Row row :
         {Row{"abc", 0xca0001}, Row{seventeen.c_str(), 0xcb0001}, Row{"", 0xcd0001}, Row{nullptr, 0xcd0001},
          Row{"abc def1", 0xc90001}, Row{"Abcdef", 0xc90001}, Row{"abcdef12", 0}, Row{sixteen.c_str(), 0}}) {
        result = Result();
        EXPECT_FALSE(mpLogin->validatePassword(row.password, callback).isValid());
        EXPECT_EQ(result.calls, 1);
        EXPECT_EQ(result.error, row.error) << (row.password ? row.password : "(null)");
    }
}

TEST_F(LoginManagerTest, IncompleteRulesAreFetchedFirstAndTheirFailureReachesTheCallback)
{
    start();
    RecordingConnection recording;
    RequestConnection* real = mpHub->getComponentManager(0)->getConnection();
    mpHub->getComponentManager(0)->init(&recording, 0);
    Result result;
    const auto callback = LoginManager::ResultCallback::bind<Result, &Result::take>(&result);
    EXPECT_TRUE(mpLogin->validatePassword("abcdef", callback).isValid());
    EXPECT_EQ(recording.mSent, std::vector<uint32_t>{(1u << 16) | 38u}) << "getPasswordRules";
    EXPECT_EQ(result.calls, 0);
    mpLogin->onPasswordRules(nullptr, SDK_ERR_RPC_TIMEOUT, "abcdef", callback);
    EXPECT_EQ(result.error, SDK_ERR_RPC_TIMEOUT);
    // Rules that come back incomplete fail the check instead of asking again for ever.
    Authentication::PasswordRulesInfo empty;
    mpLogin->onPasswordRules(&empty, 0, "abcdef", callback);
    EXPECT_EQ(result.error, SDK_ERR_INVALID_STATE);
    EXPECT_EQ(recording.mSent.size(), 1u);
    mpHub->getComponentManager(0)->init(real, 0);
}

TEST_F(LoginManagerTest, TheTokenForALaterSilentLoginIsKeptOnlyWhenAReplyCarriesOne)
{
    start();
    EXPECT_EQ(mpLogin->getPersistedLoginInfo(), nullptr);
    mpLogin->keepLoginToken("");
    mpLogin->keepLoginToken(nullptr);
    EXPECT_EQ(mpLogin->getPersistedLoginInfo(), nullptr);
    mpLogin->getSessionData().mSessionInfo.mPersonaDetails.mPersonaId = 501;
    mpLogin->keepLoginToken("pc-token-1");
    const Corva::LoginManager::PersistedLoginInfo* kept = mpLogin->getPersistedLoginInfo();
    ASSERT_NE(kept, nullptr);
    EXPECT_STREQ(kept->maToken, "pc-token-1");
    EXPECT_EQ(kept->miTokenType, Authentication::PCLOGINTOKEN);
    EXPECT_EQ(kept->miPersonaId, 501);
    mpLogin->keepLoginToken("");
    EXPECT_STREQ(mpLogin->getPersistedLoginInfo()->maToken, "pc-token-1") << "an empty PCTK keeps the token";
}

TEST_F(LoginManagerTest, SignedInTheActiveUserIndexStaysAndReconnectionFollowsTheAuthenticatedState)
{
    start();
    auto* connection = static_cast<CorvaConnection*>(mpHub->getComponentManager(0)->getConnection());
    ASSERT_NE(connection, nullptr);
    UserStateProvider* user = mpHub->getUserStateProvider(0);
    EXPECT_EQ(mpLogin->xb360SetActiveUserIndex(2), 0);
    user->setState(CorvaStateProvider::STATE_AUTHENTICATING, 0, 0);
    EXPECT_FALSE(connection->isReconnectionAllowed());
    EXPECT_EQ(mpLogin->getState(), CorvaStateProvider::STATE_AUTHENTICATING) << "the user's state mirrored";
    user->setState(CorvaStateProvider::STATE_AUTHENTICATED, 0, 0);
    EXPECT_TRUE(connection->isReconnectionAllowed());
    EXPECT_EQ(mpLogin->xb360SetActiveUserIndex(3), SDK_ERR_INVALID_STATE);
    EXPECT_EQ(mpLogin->xb360GetActiveUserIndex(), 2u);
    user->setState(CorvaStateProvider::STATE_SERVER_CONNECTED, 0, 0);
    EXPECT_FALSE(connection->isReconnectionAllowed());
    EXPECT_EQ(mpLogin->xb360SetActiveUserIndex(3), 0);
}

TEST_F(LoginManagerTest, TheLoginDataKeepsTheManagersSettingsThroughAClearAndForgetsTheRest)
{
    start();
    Corva::LoginManager::LoginData* data = mpLogin->getLoginData();
    ASSERT_NE(data, nullptr) << "made with the manager";
    EXPECT_TRUE(data->mMultiplayerPrivilegeCheck);
    mpLogin->setSkipLegalDocumentDownload(1);
    mpLogin->ps3SetMinimumAgeForContent(13);
    mpLogin->xb360SetMultiplayerPrivilegeCheck(0);
    EXPECT_TRUE(data->mSkipLegalDocumentDownload) << "each setter writes the copy too";
    EXPECT_EQ(data->mMinimumAgeForContent, 13);

    std::snprintf(data->mPassword, sizeof(data->mPassword), "%s", "Sw0rdfish");
    std::snprintf(data->mParentEmail, sizeof(data->mParentEmail), "%s", "parent@example.invalid");
    data->mIsOfLegalContactAge = true;
    data->mGlobalOptIn = true;
    data->mLastLoginError = 0x120001;
    data->mPrivacyPolicyBuffer = static_cast<char*>(Allocator::alloc(MEM_GROUP_FRAMEWORK, 8));
    std::snprintf(data->mPrivacyPolicyBuffer, 8, "%s", "policy");
    EXPECT_TRUE(mpLogin->getIsSpammable());
    EXPECT_EQ(mpLogin->getIsSpammable(), mpLogin->isOfLegalContactAge());
    EXPECT_STREQ(mpLogin->getPrivacyPolicy(), "policy");
    EXPECT_EQ(mpLogin->getLastLoginError(), 0x120001);

    // A new sign-in starts from nothing but the settings, set before it, still apply.
    mpLogin->clearLoginData();
    EXPECT_STREQ(mpLogin->getParentEmail(), "");
    EXPECT_EQ(mpLogin->getPrivacyPolicy(), nullptr) << "the document freed";
    for (const char c : data->mPassword)
        EXPECT_EQ(c, '\0') << "the password wiped whole";
    EXPECT_FALSE(mpLogin->getIsSpammable());
    EXPECT_EQ(mpLogin->getIsSpammable(), mpLogin->isOfLegalContactAge());
    bool global = true;
    bool thirdParty = true;
    mpLogin->getSpammable(global, thirdParty);
    EXPECT_FALSE(global);
    EXPECT_TRUE(mpLogin->getRequiresParentalApproval());
    EXPECT_TRUE(data->mSkipLegalDocumentDownload);
    EXPECT_EQ(data->mMinimumAgeForContent, 13);
    EXPECT_FALSE(data->mMultiplayerPrivilegeCheck);

    EXPECT_EQ(mpLogin->freeLoginData(), 0);
    EXPECT_EQ(static_cast<const LoginManager*>(mpLogin)->getLoginData(), nullptr);
    ASSERT_NE(mpLogin->getLoginData(), nullptr);
    EXPECT_TRUE(mpLogin->getLoginData()->mSkipLegalDocumentDownload) << "a new record takes the settings";
}

} // namespace
} // namespace CorvaTest
