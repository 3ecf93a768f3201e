// The sign-in service's account, terms and opt-in requests without a server: the opt-ins kept
// before a sign-in, requests the online client cannot send answered at once, requests the sign-in
// refuses answered on its next pass, the account parameters shown to the game (without any
// password), refused terms, and an account answer's field errors as the game's 38 and 42.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CorvaSDK/CorvaErrors.h"
#include "CorvaSDK/CorvaHub.h"
#include "HgxNetwork/CorvaLoginService.h"
#include "CorvaServiceFixture.h"

namespace {

using namespace HgxNetwork;
using HgxNetworkTest::Answer;
using HgxNetworkTest::Request;
using HgxNetworkTest::Take;

template <size_t N>
void CopyText(char16_t (&field)[N], const char16_t* text)
{
    size_t i = 0;
    for (; i + 1 < N && text[i] != u'\0'; ++i)
        field[i] = text[i];
    field[i] = u'\0';
}

class CorvaLoginAccountsTest : public HgxNetworkTest::CorvaServiceTest {
protected:
    void SetUp() override
    {
        CorvaServiceTest::SetUp();
        // The service holds both legal texts: too large for the stack.
        mpService = std::make_unique<CorvaLoginService>();
        mpService->Construct();
        ASSERT_TRUE(mpService->Prepare());
    }
    void TearDown() override
    {
        if (mpHub != nullptr)
            mpService->Shutdown(mpHub, nullptr);
        mpService->Destruct();
        mpService.reset();
        CorvaServiceTest::TearDown();
    }
    void Online()
    {
        MakeHub();
        mpService->Initialise(mpHub, nullptr, nullptr);
    }
    void Send(const ServerServiceRequest& header) { mpService->ProcessServerServiceRequest(&header); }

    std::unique_ptr<CorvaLoginService> mpService;
};

// The two e-mail opt-ins are only kept (no entry, no answer, the current type untouched); before
// a sign-in they are what the game reads back. Without an online client only the share-usage
// flag is written.
TEST_F(CorvaLoginAccountsTest, OptInsAreKeptLocallyUntilSignedIn)
{
    const ServerServiceStoreSpammablesRequest store{Request(E_REQUEST_STORE_SPAMMABLES, KI_NO_OPERATION), 1,
                                                    0};
    Send(store.mHeader);
    EXPECT_TRUE(Take(*mpService).empty());
    EXPECT_EQ(mpService->GetPendingCount(), 0);
    bool vy = false, partner = true, share = false;
    mpService->GetSpammable(0, &vy, &partner, &share);
    EXPECT_TRUE(share) << "allowed until the account settings say otherwise";
    EXPECT_FALSE(vy) << "no online client: untouched";
    EXPECT_TRUE(partner) << "no online client: untouched";

    Online();
    const ServerServiceLogInRequest login{Request(E_REQUEST_LOG_IN, 1), 0, 0};
    Send(login.mHeader);
    Send(store.mHeader);
    EXPECT_EQ(mpService->GetCurrentLoginRequestType(), E_REQUEST_LOG_IN);
    mpService->GetSpammable(0, &vy, &partner, &share);
    EXPECT_TRUE(vy);
    EXPECT_FALSE(partner);
    EXPECT_TRUE(share);
    EXPECT_FALSE(mpService->HasDownloadedTosInfo());
    EXPECT_FALSE(mpService->EMailHasVyAccount(0));
}

// Without a connection every account request is answered once, on the client's next pass: the
// ones the sign-in steps take with the login manager's refusal, the ones that go straight to the
// server with "not connected". The opt-ins are sent to the login manager even though the
// share-usage setting could not be saved, and its refusal answers them.
TEST_F(CorvaLoginAccountsTest, AccountRequestsWithoutASignInAreAnswered)
{
    Online();
    ServerServiceCreateAccountRequest create{};
    create.mHeader = Request(E_REQUEST_CREATE_ACCOUNT, 10);
    ServerServiceAssociateAccountRequest associate{};
    associate.mHeader = Request(E_REQUEST_ASSOCIATE_ACCOUNT, 11);
    ServerServiceForgotPasswordRequest forgot{};
    forgot.mHeader = Request(E_REQUEST_FORGOT_PASSWORD, 12);
    ServerServiceUpdateEmailAndPasswordRequest update{};
    update.mHeader = Request(E_REQUEST_UPDATE_EMAIL_AND_PASSWORD, 13);
    ServerServiceReactivateAccountRequest reactivate{};
    reactivate.mHeader = Request(E_REQUEST_REACTIVATE_ACCOUNT, 15);
    const ServerServiceUserRequest info{Request(E_REQUEST_ACCOUNT_INFO, 14), 0};
    const ServerServiceUserRequest send{Request(E_REQUEST_SEND_SPAMMABLES, 16), 0};
    const ServerServiceUserRequest tos{Request(E_REQUEST_TOS_INFO, 21), 0};
    const ServerServiceUserRequest documents{Request(E_REQUEST_TOS_DOCUMENTS, 22), 0};
    const int32_t refused = Corva::SDK_ERR_INVALID_LOGIN_ACTION, unsent = Corva::SDK_ERR_NOT_CONNECTED;
    const struct {
        const ServerServiceRequest* mpRequest;
        int32_t miCorvaError;
    } rows[] = {
        {&create.mHeader, refused},     {&associate.mHeader, refused}, {&update.mHeader, refused},
        {&reactivate.mHeader, refused}, {&info.mHeader, refused},      {&forgot.mHeader, unsent},
        {&send.mHeader, refused},       {&tos.mHeader, unsent},        {&documents.mHeader, unsent},
    };
    for (const auto& row : rows) {
        const int32_t operation = row.mpRequest->miOperationId;
        Send(*row.mpRequest);
        EXPECT_TRUE(Take(*mpService).empty()) << operation;
        std::vector<Answer> answers;
        for (int pass = 0; pass < 3 && answers.empty(); ++pass) {
            mpHub->idle();
            answers = Take(*mpService);
        }
        EXPECT_EQ(answers, (std::vector<Answer>{{operation, E_SERVER_ERROR_FAILED, row.miCorvaError}}))
            << operation;
        EXPECT_EQ(mpService->GetPendingCount(), 0) << operation;
    }
    EXPECT_FALSE(mpService->HasDownloadedTosInfo());
}

// The sign-in's account prompt answers the terms acceptance with 16 and leaves the suggested
// e-mail and language for the game, never a password; the game's account request fills in its
// own e-mail, password and language, and its password is gone once handed on.
TEST_F(CorvaLoginAccountsTest, TheAccountParametersShownAreKeptWithoutAPassword)
{
    EXPECT_EQ(mpService->GetAccountParameters(), nullptr);
    Online();
    ASSERT_NE(mpService->GetAccountParameters(), nullptr);
    const ServerServiceAcceptTosRequest accept{Request(E_REQUEST_ACCEPT_TOS, 7), 0, 1};
    Send(accept.mHeader);
    Corva::Authentication::CreateAccountParameters shown;
    shown.mEmail.set("suggested@example.test");
    shown.mLanguage.set("fr");
    shown.mPassword.set("Left-over-3");
    shown.mThirdPartyOptIn = 1;
    mpService->onDisplayCreateAccount(&shown);
    EXPECT_EQ(Take(*mpService), (std::vector<Answer>{{7, E_SERVER_ERROR_DISPLAY_CREATE_ACCOUNT, -1}}));
    const Corva::Authentication::CreateAccountParameters* kept = mpService->GetAccountParameters();
    EXPECT_STREQ(kept->mEmail.c_str(), "suggested@example.test");
    EXPECT_STREQ(kept->mLanguage.c_str(), "fr");
    EXPECT_EQ(kept->mThirdPartyOptIn, 1);
    EXPECT_STREQ(kept->mPassword.c_str(), "");
    mpHub->idle(); // the refused acceptance finds no current type

    ServerServiceCreateAccountRequest create{};
    create.mHeader = Request(E_REQUEST_CREATE_ACCOUNT, 8);
    std::memcpy(create.macLanguage, "enXX", 4); // not terminated: three characters are kept
    CopyText(create.macEmail, u"new@example.test");
    CopyText(create.macPassword, u"Brand-new-7");
    Send(create.mHeader);
    EXPECT_STREQ(kept->mEmail.c_str(), "new@example.test");
    EXPECT_STREQ(kept->mLanguage.c_str(), "enX");
    EXPECT_STREQ(kept->mPassword.c_str(), "");
}

// Refused terms are answered at once with 0; an account answer's field errors refine the
// refusal: a password too short gives 38, an invalid one 42, with the client's code.
TEST_F(CorvaLoginAccountsTest, RefusedTermsAndFieldErrorsOfAnAccountAnswer)
{
    Online();
    const ServerServiceAcceptTosRequest reject{Request(E_REQUEST_ACCEPT_TOS, 1), 0, 0};
    Send(reject.mHeader);
    EXPECT_EQ(Take(*mpService), (std::vector<Answer>{{1, E_SERVER_ERROR_NONE, -1}}));
    mpHub->idle();
    Take(*mpService);

    auto answer = [&](int32_t operation, int32_t error, int32_t field, int32_t cause) {
        ServerServiceCreateAccountRequest create{};
        create.mHeader = Request(E_REQUEST_CREATE_ACCOUNT, operation);
        Send(create.mHeader);
        Corva::Authentication::FieldValidateErrorList errors;
        Corva::Authentication::FieldValidationError* entry = errors.mList.pull_back();
        entry->mField = field;
        entry->mError = cause;
        mpService->onCreateAccountError(error, errors);
        std::vector<Answer> answers = Take(*mpService);
        mpHub->idle(); // the sign-in's own refusal of the request finds nothing waiting
        EXPECT_TRUE(Take(*mpService).empty());
        return answers;
    };
    const int32_t invalidField = 0x00150001, invalidPassword = 0x000C0001;
    EXPECT_EQ(answer(2, invalidField, 1, 7),
              (std::vector<Answer>{{2, E_SERVER_ERROR_PASSWORD_TOO_SHORT, invalidField}}));
    EXPECT_EQ(answer(3, invalidPassword, 1, 1),
              (std::vector<Answer>{{3, E_SERVER_ERROR_PASSWORD_INVALID, invalidPassword}}));
    EXPECT_EQ(answer(4, invalidField, 4, 4),
              (std::vector<Answer>{{4, E_SERVER_ERROR_DISPLAY_NAME_INVALID, invalidField}}));
}

} // namespace
