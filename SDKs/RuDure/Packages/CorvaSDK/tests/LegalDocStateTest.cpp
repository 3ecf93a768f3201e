// The account and legal-document steps without a server: a holding connection keeps each request
// so the test hands back the server's answer. It shows the content path taking no more of a text
// than arrived, the consent defaults the creation step offers, the under-age opt-in and the guest
// account made without asking, and a failed acceptance that still moves on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CorvaSDK/CorvaErrors.h"
#include "CorvaSDK/LoginManager.h"
#include "CorvaSDK/LoginStateMachine.h"
#include "CorvaSDK/gen/AuthenticationComponent.h"
#include "HoldingConnection.h"

namespace CorvaTest {
namespace {

using namespace Corva;
using namespace Corva::Authentication;
namespace States = Corva::LoginManager;

constexpr uint32_t command(uint16_t id)
{
    return (uint32_t{AuthenticationComponent::COMPONENT_ID} << 16) | id;
}

struct Shown final : States::LoginManagerListener {
    void onDisplayLegalDocs(const char* tos, const char* privacy) override
    {
        mCalls.push_back(std::string("legalDocs ") + (tos ? tos : "(null)") + "|" +
                         (privacy ? privacy : "(null)"));
    }
    void onDisplayCreateAccount(const CreateAccountParameters* params) override
    {
        mCalls.push_back("createAccount " + std::to_string(params->mGlobalOptIn) + "," +
                         std::to_string(params->mThirdPartyOptIn));
    }
    void onCreateAccountError(int32_t error, const FieldValidateErrorList& errors) override
    {
        mCalls.push_back("createError " + std::to_string(error) + " fields " +
                         std::to_string(errors.mList.size()));
    }
    void onDisplayTos(const char* tos, const char*) override
    {
        mCalls.push_back(std::string("tos ") + (tos ? tos : "(null)"));
    }
    void onSdkError(int32_t error) override { mCalls.push_back("sdkError " + std::to_string(error)); }
    std::vector<std::string> mCalls;
};

class LegalDocStateTest : public HoldingHubTest {
protected:
    void SetUp() override
    {
        HoldingHubTest::SetUp();
        setState(CorvaStateProvider::STATE_SERVER_CONNECTED);
        mpLogin = mpHub->getLoginManager(0);
        mpLogin->addListener(&mShown);
        mpConnection->mDescribe = [](const Tdf* request) {
            std::string text;
            if (const auto* created = dynamic_cast<const CreateAccountParameters*>(request))
                text = std::string("CTRY ") + created->mCountry.c_str() + " LANG " +
                       created->mLanguage.c_str() + " GEST " + std::to_string(created->mIsGuest) + " OPT3 " +
                       std::to_string(created->mThirdPartyOptIn);
            if (const auto* content = dynamic_cast<const GetLegalDocContentRequest*>(request))
                text = std::string("CTRY ") + content->mCountry.c_str() + " PTFM " +
                       content->mPlatform.c_str() + " TEXT " + std::to_string(content->mContentType);
            if (const auto* info = dynamic_cast<const GetTosInfoRequest*>(request))
                text = std::string("CTRY ") + info->mCountry.c_str() + " PTFM " + info->mPlatform.c_str();
            if (const auto* accepted = dynamic_cast<const AcceptTosRequest*>(request))
                text = std::string("TURI ") + accepted->mTosUri.c_str();
            if (const auto* silent = dynamic_cast<const SilentLoginRequest*>(request))
                text = std::string("AUTH ") + silent->mAuthToken.c_str();
            if (const auto* accepted = dynamic_cast<const AcceptLegalDocsRequest*>(request))
                text = std::string("TSUI ") + accepted->mTosUri.c_str() + " PRIV " +
                       accepted->mPrivacyPolicyUri.c_str();
            return text;
        };
    }
    void TearDown() override
    {
        mpLogin->removeListener(&mShown);
        HoldingHubTest::TearDown();
    }
    size_t last() const { return mpConnection->mSent.size() - 1; }
    int32_t stateId() const { return mpLogin->getStateMachine()->getStateId(); }
    // Enters the documents step towards account creation; the host is unknown, so it asks where
    // the documents are, and the answer names none: the texts come as content.
    void enterDocumentsAsContent(uint32_t thirdPartyConsent)
    {
        mpLogin->getStateMachine()->changeState(States::LOGIN_STATE_DISPLAY_LEGAL_DOCS,
                                                States::LOGIN_STATE_ACCOUNT_CREATION);
        ASSERT_EQ(mpConnection->mSent.back().mCommand,
                  command(AuthenticationComponent::CMD_GET_LEGAL_DOCS_INFO));
        GetLegalDocsInfoResponse info;
        info.mGlobalConsent = 1;
        info.mThirdPartyConsent = thirdPartyConsent;
        ASSERT_TRUE(mpConnection->reply(last(), 0, &info));
    }
    void answerContent(const char* version, const char* text, uint32_t length)
    {
        GetLegalDocContentResponse content;
        content.mVersion.set(version);
        content.mText.set(text);
        content.mLength = length;
        ASSERT_TRUE(mpConnection->reply(last(), 0, &content));
    }

    States::LoginManager* mpLogin = nullptr;
    Shown mShown;
};

TEST_F(LegalDocStateTest, ContentTextsAreTakenNoLongerThanTheyArrivedAndTheirVersionsAreAccepted)
{
    enterDocumentsAsContent(0x101);
    ASSERT_EQ(mpConnection->mSent.back().mCommand,
              command(AuthenticationComponent::CMD_GET_TERMS_OF_SERVICE_CONTENT));
    // A length far past the text that came: only the text is copied (no read past it, no huge
    // allocation).
    answerContent("tos-v9", "short terms", 0x7FFFFFF0u);
    ASSERT_EQ(mpConnection->mSent.back().mCommand,
              command(AuthenticationComponent::CMD_GET_PRIVACY_POLICY_CONTENT));
    answerContent("pp-v2", "privacy text", 7); // a shorter length cuts the text
    mpHub->idle();
    EXPECT_EQ(mShown.mCalls, std::vector<std::string>{"legalDocs short terms|privacy"});
    mpLogin->acceptLegalDocs();
    EXPECT_EQ(mpConnection->mSent.back().mText, "TSUI tos-v9 PRIV pp-v2");
    // The acceptance fails, and the step moves on all the same, offering the consent values.
    mShown.mCalls.clear();
    ASSERT_TRUE(mpConnection->reply(last(), AuthenticationComponent::AUTH_ERR_INVALID_FIELD, nullptr));
    mpHub->idle();
    EXPECT_EQ(stateId(), States::LOGIN_STATE_ACCOUNT_CREATION);
    EXPECT_EQ(mShown.mCalls, std::vector<std::string>{"createAccount 1,1"}) << "OPT3 is PMC's low byte";
    EXPECT_EQ(mpLogin->getLoginData()->mTosBuffer, nullptr) << "the texts are freed";

    // Under age (nothing said otherwise): the game's OPT3 of 1 goes as 0.
    CreateAccountParameters params(MEM_GROUP_FRAMEWORK_TEMP);
    params.mEmail.set("a@b.c");
    params.mThirdPartyOptIn = 1;
    mpLogin->createAccount(params);
    ASSERT_EQ(mpConnection->mSent.back().mCommand, command(AuthenticationComponent::CMD_CREATE_ACCOUNT));
    EXPECT_EQ(mpConnection->mSent.back().mText, "CTRY  LANG  GEST 0 OPT3 0");
}

TEST_F(LegalDocStateTest, AGuestAccountIsMadeWithoutAskingAndARefusalWithoutAFieldListIsHeard)
{
    States::LoginData* data = mpLogin->getLoginData();
    data->mIsGuest = true;
    std::snprintf(data->mCountry, sizeof(data->mCountry), "%s", "DE");
    mpLogin->getStateMachine()->changeState(States::LOGIN_STATE_ACCOUNT_CREATION);
    mpHub->idle();
    ASSERT_EQ(mpConnection->mSent.back().mCommand, command(AuthenticationComponent::CMD_CREATE_ACCOUNT));
    EXPECT_EQ(mpConnection->mSent.back().mText, "CTRY DE LANG en GEST 1 OPT3 0");
    EXPECT_TRUE(mShown.mCalls.empty()) << "a guest is shown nothing";
    // A refusal without a field list still reaches the listeners (with an empty list); the
    // machine stays.
    ASSERT_TRUE(mpConnection->reply(last(), AuthenticationComponent::AUTH_ERR_EXISTS, nullptr));
    EXPECT_EQ(stateId(), States::LOGIN_STATE_ACCOUNT_CREATION);
    EXPECT_EQ(mShown.mCalls,
              std::vector<std::string>{
                  "createError " + std::to_string(AuthenticationComponent::AUTH_ERR_EXISTS) + " fields 0"});
}

TEST_F(LegalDocStateTest, WithDownloadsSkippedAKnownHostShowsNoTextsAtOnce)
{
    mpLogin->setSkipLegalDocumentDownload(1);
    States::LoginData* data = mpLogin->getLoginData();
    std::snprintf(data->mLegalDocHost, sizeof(data->mLegalDocHost), "%s", "http://127.0.0.1:9");
    std::snprintf(data->mTosUri, sizeof(data->mTosUri), "%s", "/tos.txt");
    const size_t sent = mpConnection->mSent.size();
    mpLogin->getStateMachine()->changeState(States::LOGIN_STATE_DISPLAY_LEGAL_DOCS,
                                            States::LOGIN_STATE_PERSONA);
    mpHub->idle();
    EXPECT_EQ(mShown.mCalls, std::vector<std::string>{"legalDocs (null)|(null)"});
    EXPECT_EQ(mpConnection->mSent.size(), sent) << "nothing asked, nothing downloaded";
}

// The terms-of-service twin: the older info request, the texts as content (HTML unless the hub
// asks for plain text), both displays, and the older acceptance naming the terms' version.
TEST_F(LegalDocStateTest, TheTermsOfServiceTwinAsksTheOlderRequestsAndShowsBothDisplays)
{
    std::snprintf(mpLogin->getLoginData()->mCountry, 4, "%s", "IT");
    std::snprintf(mpLogin->getLoginData()->mPlatform, 20, "%s", "pc");
    mpLogin->getStateMachine()->changeState(States::LOGIN_STATE_DISPLAY_TOS, States::LOGIN_STATE_PERSONA);
    ASSERT_EQ(mpConnection->mSent.back().mCommand, command(AuthenticationComponent::CMD_GET_TOS_INFO));
    EXPECT_EQ(mpConnection->mSent.back().mText, "CTRY IT PTFM pc");
    GetTosInfoResponse info;
    ASSERT_TRUE(mpConnection->reply(last(), 0, &info));
    EXPECT_EQ(mpConnection->mSent.back().mText, "CTRY IT PTFM pc TEXT 1");
    answerContent("tos-v1", "old terms", 9);
    answerContent("pp-v1", "old privacy", 11);
    mpHub->idle();
    EXPECT_EQ(mShown.mCalls, (std::vector<std::string>{"tos old terms", "legalDocs old terms|old privacy"}));
    mShown.mCalls.clear();
    mpLogin->acceptLegalDocs();
    mpHub->idle();
    EXPECT_EQ(mShown.mCalls,
              std::vector<std::string>{"sdkError " + std::to_string(SDK_ERR_INVALID_LOGIN_ACTION)});
    mpLogin->acceptTos();
    ASSERT_EQ(mpConnection->mSent.back().mCommand, command(AuthenticationComponent::CMD_ACCEPT_TOS));
    EXPECT_EQ(mpConnection->mSent.back().mText, "TURI tos-v1");
}

// Each twin takes only its own acceptance and refusal: the other kind's answer is an invalid
// action, sends nothing and keeps the step (a refusal of the right kind would close the session).
TEST_F(LegalDocStateTest, EachDocumentStepRefusesTheOtherKindsAnswer)
{
    struct Case {
        int32_t mState;
        void (States::LoginManager::*mAnswer)();
        const char* mName;
    };
    const Case cases[] = {
        {States::LOGIN_STATE_DISPLAY_LEGAL_DOCS, &States::LoginManager::acceptTos, "acceptTos"},
        {States::LOGIN_STATE_DISPLAY_LEGAL_DOCS, &States::LoginManager::rejectTos, "rejectTos"},
        {States::LOGIN_STATE_DISPLAY_TOS, &States::LoginManager::acceptLegalDocs, "acceptLegalDocs"},
        {States::LOGIN_STATE_DISPLAY_TOS, &States::LoginManager::rejectLegalDocs, "rejectLegalDocs"},
    };
    for (const Case& c : cases) {
        mpLogin->getStateMachine()->changeState(c.mState, States::LOGIN_STATE_PERSONA);
        mpHub->idle();
        mShown.mCalls.clear();
        const size_t sent = mpConnection->mSent.size();
        (mpLogin->*c.mAnswer)();
        mpHub->idle();
        EXPECT_EQ(mShown.mCalls,
                  std::vector<std::string>{"sdkError " + std::to_string(SDK_ERR_INVALID_LOGIN_ACTION)})
            << c.mName;
        EXPECT_EQ(mpConnection->mSent.size(), sent) << c.mName;
        EXPECT_EQ(stateId(), c.mState) << c.mName;
        EXPECT_EQ(mpLogin->getState(), CorvaStateProvider::STATE_SERVER_CONNECTED) << c.mName;
    }
}

// Without a follow-on, documents asked for straight from the start end in a silent login with the
// kept token.
TEST_F(LegalDocStateTest, AcceptedWithoutAFollowOnFromTheStartTheSilentLoginRuns)
{
    std::snprintf(mpLogin->getSessionData().mPersisted.maToken, 16, "%s", "kept-token");
    mpLogin->getStateMachine()->changeState(States::LOGIN_STATE_DISPLAY_LEGAL_DOCS);
    GetLegalDocsInfoResponse info;
    ASSERT_TRUE(mpConnection->reply(last(), 0, &info));
    answerContent("tos-v1", "terms", 5);
    answerContent("pp-v1", "privacy", 7);
    mpLogin->acceptLegalDocs();
    ASSERT_TRUE(mpConnection->reply(last(), 0, nullptr));
    ASSERT_EQ(mpConnection->mSent.back().mCommand, command(AuthenticationComponent::CMD_SILENT_LOGIN));
    EXPECT_EQ(mpConnection->mSent.back().mText, "AUTH kept-token");
    EXPECT_EQ(stateId(), States::LOGIN_STATE_INIT);
}

} // namespace
} // namespace CorvaTest
