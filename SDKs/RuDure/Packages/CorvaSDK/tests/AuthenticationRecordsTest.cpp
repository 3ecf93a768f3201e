// The authentication component's proxy and its login and session records: command and error
// names, the token kind a fresh login request carries, a persona status outside the table kept
// through the wire form and a copy, the full login reply's session as the wire carries it, and
// the secrets of every login record never printed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CorvaSDK/ComponentManager.h"
#include "CorvaSDK/Heat2Decoder.h"
#include "CorvaSDK/PrintEncoder.h"
#include "CorvaSDK/TdfCopier.h"
#include "CorvaSDK/gen/AuthenticationComponent.h"
#include "CorvaTestSupport.h"
#include "Heat2TestRecords.h"
#include "HubFixture.h"

namespace CorvaTest {
namespace {

using namespace Corva;
using namespace Corva::Authentication;
using AuthenticationRecordsTest = RecordTest;
using AuthenticationHubTest = HubTest;

std::string printed(Tdf& record)
{
    std::string text;
    std::vector<uint8_t> storage(4096);
    RawBuffer buffer(storage.data(), static_cast<uint32_t>(storage.size()));
    PrintEncoder printer;
    printer.setBuffer(buffer);
    printer.setLineCallback(
        [](const char* line, void* context) { *static_cast<std::string*>(context) += line; }, &text);
    printer.visit(record, record);
    return text;
}

TEST_F(AuthenticationRecordsTest, TheProxyNamesItsCommandsAndErrors)
{
    ComponentManager manager;
    manager.createComponent(AuthenticationComponent::COMPONENT_ID, &AuthenticationComponent::createInstance);
    Component* component = manager.getComponentById(1);
    ASSERT_NE(component, nullptr);
    EXPECT_STREQ(component->getComponentName(), "AuthenticationComponent");
    struct Row {
        uint16_t command;
        const char* name;
    };
    for (const Row row : {Row{10, "createAccount"}, Row{40, "login"}, Row{50, "silentLogin"},
                          Row{60, "expressLogin"}, Row{110, "loginPersona"}, Row{143, "listDeviceAccounts"},
                          Row{152, "pelmarLogin"}, Row{246, "getTermsOfServiceContent"},
                          Row{300, "deviceLoginGuest"}, Row{11, ""}, Row{49, ""}, Row{299, ""}, Row{301, ""}})
        EXPECT_STREQ(component->getCommandName(row.command), row.name) << row.command;
    EXPECT_STREQ(component->getNotificationName(1), "");
    struct ErrorRow {
        int32_t error;
        const char* name;
    };
    for (const ErrorRow row :
         {ErrorRow{0x00020001, "AUTH_ERR_TOS_REQUIRED"}, ErrorRow{0x000A0001, "AUTH_ERR_INVALID_COUNTRY"},
          ErrorRow{0x00170001, "AUTH_ERR_INVALID_STATUS"}, ErrorRow{0x002A0001, "AUTH_ERR_PENDING"},
          ErrorRow{0x012C0001, "AUTH_ERR_TOO_MANY_PERSONA_FOR_NAMESPACE"}, ErrorRow{0x00020019, ""},
          ErrorRow{0x00180001, ""}, ErrorRow{0x00020002, ""}})
        EXPECT_STREQ(component->getErrorName(row.error), row.name) << std::hex << row.error;
    // The manager names the component's codes for the whole client.
    EXPECT_STREQ(manager.getErrorName(0x00CA0001), "AUTH_ERR_FIELD_TOO_SHORT");
    component->handleNotification(1, nullptr, 0); // ignored
}

TEST_F(AuthenticationHubTest, EveryUserOfTheHubHasTheComponent)
{
    CorvaHub::InitParameters p = parameters();
    p.UserCount = 2;
    makeHub(p);
    ASSERT_NE(mpHub, nullptr);
    for (uint32_t user = 0; user < 2; ++user)
        EXPECT_NE(mpHub->getComponentManager(user)->getComponentById(1), nullptr) << user;
    EXPECT_STREQ(mpHub->getErrorName(0x00120001, 0), "AUTH_ERR_PERSONA_NOT_FOUND");
}

TEST_F(AuthenticationRecordsTest, AFreshLoginRequestCarriesTheAuthTokenKind)
{
    LoginRequest request;
    EXPECT_EQ(request.mTokenType, AUTHTOKEN);
    Bytes bytes = encodeRecord(request);
    LoginRequest decoded;
    decoded.mTokenType = UNKNOWN;
    ASSERT_TRUE(decodeInto(bytes, decoded));
    EXPECT_EQ(decoded.mTokenType, AUTHTOKEN) << "the kind travels as 1, not 0";
    EXPECT_EQ(SilentLoginRequest().mTokenType, AUTHTOKEN);
    EXPECT_EQ(PelmarLoginRequest().mTokenType, AUTHTOKEN);
}

TEST_F(AuthenticationRecordsTest, APersonaStatusOutsideTheTableIsKeptAndPrintsAsUnknown)
{
    PersonaDetails persona;
    persona.mStatus = 9;
    persona.mDisplayName.set("rider");
    EXPECT_NE(printed(persona).find("STAS = UNKNOWN"), std::string::npos) << printed(persona);
    Bytes bytes = encodeRecord(persona);
    PersonaDetails decoded;
    ASSERT_TRUE(decodeInto(bytes, decoded));
    EXPECT_EQ(decoded.mStatus, 9);
    PersonaDetails copy;
    TdfCopier copier;
    copier.visit(static_cast<Tdf&>(copy), static_cast<const Tdf&>(decoded));
    EXPECT_EQ(copy.mStatus, 9);
    EXPECT_STREQ(copy.mDisplayName.c_str(), "rider");
}

TEST_F(AuthenticationRecordsTest, AFullLoginReplyCarriesItsSessionAndPersonaThroughTheWire)
{
    FullLoginResponse reply;
    reply.mPcLoginToken.set("pc-token");
    reply.mCanAgeUp = 1;
    SessionInfo& session = reply.mSessionInfo;
    session.mBlazeId = 0x123456789LL;
    session.mSessionKey.set("session-key");
    session.mUserId = 77;
    session.mPersonaDetails.mPersonaId = 501;
    session.mPersonaDetails.mDisplayName.set("rider");
    Bytes bytes = encodeRecord(reply);
    FullLoginResponse decoded;
    ASSERT_TRUE(decodeInto(bytes, decoded));
    EXPECT_EQ(decoded.mCanAgeUp, 1);
    EXPECT_STREQ(decoded.mPcLoginToken.c_str(), "pc-token");
    EXPECT_EQ(decoded.mSessionInfo.mBlazeId, 0x123456789LL);
    EXPECT_STREQ(decoded.mSessionInfo.mSessionKey.c_str(), "session-key");
    EXPECT_EQ(decoded.mSessionInfo.mUserId, 77);
    EXPECT_EQ(decoded.mSessionInfo.mPersonaDetails.mPersonaId, 501);
    EXPECT_STREQ(decoded.mSessionInfo.mPersonaDetails.mDisplayName.c_str(), "rider");

    ListDeviceAccountsResponse accounts;
    auto* account = static_cast<UserDetails*>(accounts.mUserList.new_element());
    account->mEmail.set("a@b.c");
    auto* persona = static_cast<PersonaDetails*>(account->mPersonaDetailsList.new_element());
    persona->mPersonaId = 3;
    account->mPersonaDetailsList.push_back(persona);
    accounts.mUserList.push_back(account);
    Bytes listBytes = encodeRecord(accounts);
    ListDeviceAccountsResponse decodedAccounts;
    ASSERT_TRUE(decodeInto(listBytes, decodedAccounts));
    ASSERT_EQ(decodedAccounts.mUserList.size(), 1u);
    EXPECT_STREQ(decodedAccounts.mUserList[0]->mEmail.c_str(), "a@b.c");
    ASSERT_EQ(decodedAccounts.mUserList[0]->mPersonaDetailsList.size(), 1u);
    EXPECT_EQ(decodedAccounts.mUserList[0]->mPersonaDetailsList[0]->mPersonaId, 3);
}

TEST_F(AuthenticationRecordsTest, NoLoginRecordPrintsAPasswordTokenOrSessionKey)
{
    const char* secret = "Sw0rdfish-77";
    LoginRequest login;
    login.mEmail.set("rider@example.invalid");
    login.mPassword.set(secret);
    login.mToken.set(secret);
    SilentLoginRequest silent;
    silent.mAuthToken.set(secret);
    PelmarLoginRequest pelmar;
    pelmar.mAuthToken.set(secret);
    ExpressLoginRequest express;
    express.mPassword.set(secret);
    LoginResponse loginReply;
    loginReply.mSessionKey.set(secret);
    loginReply.mPcLoginToken.set(secret);
    FullLoginResponse full;
    full.mPcLoginToken.set(secret);
    full.mSessionInfo.mSessionKey.set(secret);
    for (Tdf* record : std::vector<Tdf*>{&login, &silent, &pelmar, &express, &loginReply, &full}) {
        const std::string text = printed(*record);
        EXPECT_EQ(text.find(secret), std::string::npos) << text;
        EXPECT_NE(text.find("<redacted>"), std::string::npos) << text;
    }
    EXPECT_NE(printed(login).find("rider@example.invalid"), std::string::npos) << "the e-mail is no secret";
}

} // namespace
} // namespace CorvaTest
