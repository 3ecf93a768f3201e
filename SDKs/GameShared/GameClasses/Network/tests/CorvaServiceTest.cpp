// The online services' shared machinery without a server: the table of waiting requests (ten at
// most, the eleventh refused at once), the error translations of the connection and login
// services with the account field rules, the login service's rule that a prompt answers only the
// latest request type, and the answers of services that have no online client.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "CorvaSDK/Allocator.h"
#include "CorvaSDK/CorvaErrors.h"
#include "CorvaSDK/CorvaHub.h"
#include "CorvaSDK/TdfDecoder.h"
#include "HgxNetwork/CorvaConnectionService.h"
#include "HgxNetwork/CorvaLoginService.h"
#include "HgxNetwork/CorvaUtilService.h"
#include "HgxNetwork/NetworkServiceCollection.h"
#include "CorvaServiceFixture.h"

namespace {

using namespace HgxNetwork;
using HgxNetworkTest::Answer;
using HgxNetworkTest::CorvaServiceTest;
using HgxNetworkTest::Request;
using HgxNetworkTest::Take;

class DisconnectCounter final : public ICorvaDisconnectHandler {
public:
    void OnDisconnectedFromCorva() override { ++miCount; }
    int miCount = 0;
};

// Ten disconnects wait for the next update; the eleventh is refused with 7 at once. Without an
// online client the ten are then answered with 1 and their entries are free again.
TEST_F(CorvaServiceTest, TheEleventhWaitingRequestIsRefusedAtOnce)
{
    DisconnectCounter handler;
    CorvaConnectionService service;
    service.Construct(&handler);
    ASSERT_TRUE(service.Prepare());
    for (int32_t operation = 1; operation <= 11; ++operation) {
        const ServerServiceRequest request = Request(E_REQUEST_DISCONNECT, operation);
        service.ProcessServerServiceRequest(&request);
    }
    EXPECT_EQ(service.GetPendingCount(), 10);
    EXPECT_EQ(Take(service), (std::vector<Answer>{{11, E_SERVER_ERROR_NO_ROOM, -1}}));
    HgxContainers::FixedMessageQueue<ServerServiceResult, 16, 1024, false> results;
    service.ProcessBeforeSimulation(nullptr, &results);
    const std::vector<Answer> answers = Take(service);
    ASSERT_EQ(answers.size(), 10u);
    for (int32_t i = 0; i < 10; ++i)
        EXPECT_EQ(answers[static_cast<size_t>(i)].miError, E_SERVER_ERROR_FAILED);
    EXPECT_EQ(service.GetPendingCount(), 0);
    EXPECT_EQ(handler.miCount, 0);
    // A connect without an online client fails at once; a cancel for an unknown id does nothing.
    const ServerServiceConnectRequest connect{Request(E_REQUEST_CONNECT, 20), 0};
    service.ProcessServerServiceRequest(&connect.mHeader);
    service.CancelServerOperation(99);
    EXPECT_EQ(Take(service), (std::vector<Answer>{{20, E_SERVER_ERROR_FAILED, -1}}));
    service.Destruct();
}

// The connection service's table and the rules every service shares.
TEST_F(CorvaServiceTest, ConnectionErrorsTranslate)
{
    CorvaConnectionService service;
    service.Construct(nullptr);
    const struct {
        uint32_t muCorva;
        EServerError meGame;
    } rows[] = {
        {0, E_SERVER_ERROR_NONE},
        {0x00090005, E_SERVER_ERROR_SERVER_DOWN},
        {0x00080005, E_SERVER_ERROR_SERVER_SUNSET},
        {0x00050005, E_SERVER_ERROR_CLIENT_NOT_COMPATIBLE},
        {0x00010005, E_SERVER_ERROR_FAILED},
        {0x800E0000, E_SERVER_ERROR_DISCONNECTED},
        {0x40060000, E_SERVER_ERROR_DISCONNECTED},
        {0x80040000, E_SERVER_ERROR_TIMED_OUT},
        {0x40050000, E_SERVER_ERROR_TIMED_OUT},
        {0x000B0001, E_SERVER_ERROR_FAILED}, // the login table is not the connection's
        {0x12345678, E_SERVER_ERROR_FAILED},
    };
    for (const auto& row : rows)
        EXPECT_EQ(service.TranslateCorvaError(static_cast<int32_t>(row.muCorva)), row.meGame)
            << std::hex << row.muCorva;
}

// The login table, refined by an account answer's field errors: a rule applies when exactly one
// field error matches it.
TEST_F(CorvaServiceTest, AccountFieldErrorsRefineTheLoginError)
{
    auto owned = std::make_unique<CorvaLoginService>();
    CorvaLoginService& service = *owned;
    service.Construct();
    using Fields = Corva::Authentication::FieldValidationErrorVector;
    auto fields = [](std::initializer_list<std::pair<int32_t, int32_t>> entries) {
        auto* list = new Fields(Corva::MEM_GROUP_DEFAULT);
        for (const auto& entry : entries) {
            Corva::Authentication::FieldValidationError* error = list->pull_back();
            error->mField = entry.first;
            error->mError = entry.second;
        }
        return list;
    };
    const int32_t invalidField = 0x00150001, exists = 0x000F0001, invalidPassword = 0x000C0001;
    const struct {
        int32_t miError;
        Fields* mpFields;
        EServerError meGame;
    } rows[] = {
        {invalidField, nullptr, E_SERVER_ERROR_INVALID_FIELD},
        {invalidField, fields({{1, 7}}), E_SERVER_ERROR_PASSWORD_TOO_SHORT},
        {invalidField, fields({{1, 7}, {1, 7}}), E_SERVER_ERROR_INVALID_FIELD}, // two matches: no rule
        {invalidField, fields({{4, 7}}), E_SERVER_ERROR_DISPLAY_NAME_TOO_SHORT},
        {invalidField, fields({{6, 1}}), E_SERVER_ERROR_TOO_YOUNG},
        {invalidField, fields({{2, 3}}), E_SERVER_ERROR_INVALID_EMAIL},
        {invalidField, fields({{4, 3}}), E_SERVER_ERROR_DISPLAY_NAME_INVALID},
        {invalidField, fields({{1, 3}}), E_SERVER_ERROR_PASSWORD_INVALID},
        {exists, fields({{4, 9}}), E_SERVER_ERROR_DISPLAY_NAME_EXISTS},
        {exists, fields({{2, 9}}), E_SERVER_ERROR_EMAIL_EXISTS},
        {exists, fields({}), E_SERVER_ERROR_EXISTS},
        {invalidPassword, fields({{1, 7}}), E_SERVER_ERROR_PASSWORD_TOO_SHORT},
        {invalidPassword, fields({{1, 1}}), E_SERVER_ERROR_PASSWORD_INVALID},
        {invalidPassword, nullptr, E_SERVER_ERROR_INVALID_PASSWORD},
        {0x00CF0001, nullptr, E_SERVER_ERROR_FIELD_NOT_ALLOWED},
        {0x00D30001, nullptr, E_SERVER_ERROR_TOO_YOUNG},
        {0x00020001, nullptr, E_SERVER_ERROR_FAILED}, // AUTH_ERR_TOS_REQUIRED: no row
        {0x0BAD0001, fields({{1, 7}}), E_SERVER_ERROR_FAILED},
    };
    int row = 0;
    for (const auto& entry : rows) {
        EXPECT_EQ(service.TranslateCorvaErrorToServerError(entry.miError, entry.mpFields), entry.meGame)
            << row++;
        delete entry.mpFields;
    }
    service.Destruct();
}

// Each prompt of the login manager answers only the latest request type; a logout answers
// nothing unless a cancel is waiting.
TEST_F(CorvaServiceTest, APromptAnswersOnlyTheLatestRequestType)
{
    MakeHub();
    // The service holds both legal texts: too large for the stack.
    auto owned = std::make_unique<CorvaLoginService>();
    CorvaLoginService& service = *owned;
    service.Construct();
    ASSERT_TRUE(service.Prepare());
    service.Initialise(mpHub, nullptr, nullptr);
    const ServerServiceLogInRequest login{Request(E_REQUEST_LOG_IN, 1), 0, 0};
    ServerServicePCLogInRequest pc{};
    pc.mHeader = Request(E_REQUEST_PC_LOG_IN, 2);
    service.ProcessServerServiceRequest(&login.mHeader);
    service.ProcessServerServiceRequest(&pc.mHeader);
    EXPECT_EQ(service.GetCurrentLoginRequestType(), E_REQUEST_PC_LOG_IN);
    service.onDisplayLogin();
    EXPECT_EQ(Take(service), (std::vector<Answer>{{2, E_SERVER_ERROR_DISPLAY_LOGIN, -1}}));
    EXPECT_EQ(service.GetCurrentLoginRequestType(), -1);
    service.onLoginFailure(0x000C0001);
    service.onLogout(0);
    EXPECT_TRUE(Take(service).empty()) << "no current type: nothing answered";
    EXPECT_EQ(service.GetPendingCount(), 1) << "the log-in still waits";

    const ServerServiceUserRequest cancel{Request(E_REQUEST_CANCEL_LOG_IN, 3), 0};
    service.ProcessServerServiceRequest(&cancel.mHeader);
    service.onLogout(0);
    EXPECT_EQ(Take(service), (std::vector<Answer>{{3, E_SERVER_ERROR_NONE, -1}}));

    const ServerServiceAddPersonaRequest persona{Request(E_REQUEST_ADD_PERSONA, 4), u"hero", 0};
    service.ProcessServerServiceRequest(&persona.mHeader);
    service.onDisplayPersonas(nullptr);
    EXPECT_EQ(Take(service), (std::vector<Answer>{{4, E_SERVER_ERROR_NO_PERSONA, -1}}));
    service.ProcessServerServiceRequest(&persona.mHeader);
    service.onLoginPersonaError(0x00130001);
    EXPECT_EQ(Take(service), (std::vector<Answer>{{4, E_SERVER_ERROR_PERSONA_INACTIVE, 0x00130001}}));

    // Not signed in: the login manager (not connected) refuses the account request on its next pass.
    const ServerServiceUserRequest account{Request(E_REQUEST_ACCOUNT_INFO, 5), 0};
    service.ProcessServerServiceRequest(&account.mHeader);
    EXPECT_TRUE(Take(service).empty());
    mpHub->idle();
    EXPECT_EQ(Take(service), (std::vector<Answer>{{5, E_SERVER_ERROR_FAILED, Corva::SDK_ERR_NOT_CONNECTED}}));
    EXPECT_FALSE(service.IsAuthenticated());
    EXPECT_STREQ(service.GetSessionKey(), "");
    service.Shutdown(mpHub, nullptr);
    service.Destruct();
}

// The terms answer carries both texts as UTF-16, each cut to its buffer.
TEST_F(CorvaServiceTest, TheTermsAnswerCarriesBothTexts)
{
    auto owned = std::make_unique<CorvaLoginService>();
    CorvaLoginService* service = owned.get();
    service->Construct();
    ASSERT_TRUE(service->Prepare());
    const ServerServiceLogInRequest login{Request(E_REQUEST_LOG_IN, 7), 0, 0};
    service->ProcessServerServiceRequest(&login.mHeader); // no hub: answered with 1 at once
    EXPECT_EQ(Take(*service), (std::vector<Answer>{{7, E_SERVER_ERROR_FAILED, -1}}));
    service->ProcessServerServiceRequest(&login.mHeader);
    Take(*service);
    service->onDisplayTos("Terms \xC3\xA9", "Privacy");
    EXPECT_EQ(std::u16string(service->GetTermsOfService()), u"Terms \u00e9");
    EXPECT_EQ(std::u16string(service->GetPrivacyPolicy()), u"Privacy");
    service->Destruct();
}

// Without an online client the filter fails at once and keeps no buffer.
TEST_F(CorvaServiceTest, AFilterWithoutAClientFails)
{
    CorvaUtilService service;
    service.Construct();
    ASSERT_TRUE(service.Prepare());
    char buffer[8] = "same";
    const ServerServiceFilterProfanitiesRequest filter{Request(E_REQUEST_FILTER_PROFANITIES, 9), "darn",
                                                       buffer, 8};
    service.ProcessServerServiceRequest(&filter.mHeader);
    EXPECT_EQ(Take(service), (std::vector<Answer>{{9, E_SERVER_ERROR_FAILED, -1}}));
    EXPECT_FALSE(service.IsFilterRunning());
    EXPECT_STREQ(buffer, "same");
    service.Destruct();
}

} // namespace
