// The authentication component's proxy and its login and session records: command and error
// names, the token kind a fresh login request carries, a persona status outside the table kept
// through the wire form and a copy, the full login reply's session as the wire carries it, and
// the secrets of every login record never printed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CorvaSDK/ComponentManager.h"
#include "CorvaSDK/gen/AuthenticationComponent.h"
#include "CorvaTestSupport.h"
#include "Heat2Decoder.h"
#include "Heat2TestRecords.h"
#include "HubFixture.h"
#include "PrintEncoder.h"
#include "TdfCopier.h"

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
    session.mCorvaId = 0x123456789LL;
    session.mSessionKey.set("session-key");
    session.mUserId = 77;
    session.mPersonaDetails.mPersonaId = 501;
    session.mPersonaDetails.mDisplayName.set("rider");
    Bytes bytes = encodeRecord(reply);
    FullLoginResponse decoded;
    ASSERT_TRUE(decodeInto(bytes, decoded));
    EXPECT_EQ(decoded.mCanAgeUp, 1);
    EXPECT_STREQ(decoded.mPcLoginToken.c_str(), "pc-token");
    EXPECT_EQ(decoded.mSessionInfo.mCorvaId, 0x123456789LL);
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

TEST_F(AuthenticationRecordsTest, FreshAccountRecordsCarryTheirDefaultsThroughTheWire)
{
    // An update that names no opt-in sends both as -1 (unchanged), not 0 (opted out).
    UpdateAccountRequest update;
    update.mUserId = 301;
    UpdateAccountRequest decodedUpdate;
    decodedUpdate.mGlobalOptIn = decodedUpdate.mThirdPartyOptIn = 5;
    Bytes bytes1 = encodeRecord(update);
    ASSERT_TRUE(decodeInto(bytes1, decodedUpdate));
    EXPECT_EQ(decodedUpdate.mGlobalOptIn, -1);
    EXPECT_EQ(decodedUpdate.mThirdPartyOptIn, -1);

    // The one member with a non-empty default: the terms version "0"; both opt-ins 0.
    CreateAccountParameters create;
    EXPECT_STREQ(create.mTosVersion.c_str(), "0");
    CreateAccountParameters decodedCreate;
    decodedCreate.mTosVersion.set("stale");
    decodedCreate.mGlobalOptIn = decodedCreate.mThirdPartyOptIn = 7;
    Bytes bytes2 = encodeRecord(create);
    ASSERT_TRUE(decodeInto(bytes2, decodedCreate));
    EXPECT_STREQ(decodedCreate.mTosVersion.c_str(), "0");
    EXPECT_EQ(decodedCreate.mGlobalOptIn, 0);
    EXPECT_EQ(decodedCreate.mThirdPartyOptIn, 0);

    // A device without an account answers with the creation data, nested twice.
    ConsoleCreateAccountRequest console;
    console.mCreateParams.mCountry.set("FR");
    console.mCreateParams.mProfile.mCity.set("Lyon");
    console.mCreateParams.mProfile.mGender = Gender::FEMALE;
    console.mUserId = 12;
    ConsoleCreateAccountRequest decodedConsole;
    Bytes bytes3 = encodeRecord(console);
    ASSERT_TRUE(decodeInto(bytes3, decodedConsole));
    EXPECT_STREQ(decodedConsole.mCreateParams.mCountry.c_str(), "FR");
    EXPECT_STREQ(decodedConsole.mCreateParams.mProfile.mCity.c_str(), "Lyon");
    EXPECT_EQ(decodedConsole.mCreateParams.mProfile.mGender, Gender::FEMALE);
    EXPECT_EQ(decodedConsole.mUserId, 12);
}

TEST_F(AuthenticationRecordsTest, TheLegalDocumentRecordsTravelWholeAndTheirTablesEndWithTheConsent)
{
    // The content text has no limit: a text longer than every other limit arrives whole.
    GetLegalDocContentResponse content;
    const std::string text(70000, 'T');
    content.mText.set(text.c_str());
    content.mLength = static_cast<uint32_t>(text.size());
    content.mVersion.set("tos-v7");
    GetLegalDocContentResponse decoded;
    Bytes bytes4 = encodeRecord(content);
    ASSERT_TRUE(decodeInto(bytes4, decoded));
    EXPECT_EQ(std::string(decoded.mText.c_str()), text);
    EXPECT_EQ(decoded.mLength, 70000u);
    EXPECT_STREQ(decoded.mVersion.c_str(), "tos-v7");

    // "VYMC" sorts after every other tag of both info replies.
    for (const TdfMemberInfo* table :
         {GetTosInfoResponse().getTdfMemberInfo(), GetLegalDocsInfoResponse().getTdfMemberInfo()}) {
        size_t last = 0;
        while (table[last].mSize != 0)
            ++last;
        EXPECT_EQ(table[last].mTag & ~TAG_HELD_BY_POINTER, makeTag("VYMC"));
    }
    GetLegalDocsInfoResponse info;
    info.mHost.set("http://127.0.0.1:8080");
    info.mTosUri.set("/tos.txt");
    info.mPrivacyPolicyUri.set("/privacy.txt");
    info.mGlobalConsent = 1;
    info.mThirdPartyConsent = 0x102;
    GetLegalDocsInfoResponse decodedInfo;
    Bytes bytes5 = encodeRecord(info);
    ASSERT_TRUE(decodeInto(bytes5, decodedInfo));
    EXPECT_STREQ(decodedInfo.mPrivacyPolicyUri.c_str(), "/privacy.txt");
    EXPECT_EQ(decodedInfo.mThirdPartyConsent, 0x102u);

    // The content request asks for a form by name; the age reply's three flags come back.
    GetLegalDocContentRequest request;
    EXPECT_EQ(request.mContentType, ContentType::PLAIN);
    request.mContentType = ContentType::HTML;
    EXPECT_NE(printed(request).find("TEXT = HTML"), std::string::npos) << printed(request);
    CheckAgeReqResponse age;
    age.mMustBeAnonymous = 1;
    age.mRequiresParentalApproval = 1;
    CheckAgeReqResponse decodedAge;
    Bytes bytes6 = encodeRecord(age);
    ASSERT_TRUE(decodeInto(bytes6, decodedAge));
    EXPECT_EQ(decodedAge.mMustBeAnonymous, 1);
    EXPECT_EQ(decodedAge.mRequiresParentalApproval, 1);
    EXPECT_EQ(decodedAge.mIsOfLegalContactAge, 0);
}

TEST_F(AuthenticationRecordsTest, FieldErrorsAndAccountStatesPrintByName)
{
    FieldValidateErrorList errors;
    auto* error = static_cast<FieldValidationError*>(errors.mList.new_element());
    error->mField = QuorvexField::DISPLAY_NAME;
    error->mError = QuorvexCause::DUPLICATE_VALUE;
    errors.mList.push_back(error);
    const std::string text = printed(errors);
    EXPECT_NE(text.find("FLD = DISPLAY_NAME"), std::string::npos) << text;
    EXPECT_NE(text.find("ERR = DUPLICATE_VALUE"), std::string::npos) << text;
    AccountInfo account;
    account.mStatus = AccountStatus::CHILD_PENDING;
    account.mEmailStatus = EmailStatus::GUEST;
    account.mReasonCode = StatusReason::CUSTOMER_UNDER_AGE;
    const std::string accountText = printed(account);
    for (const char* name : {"STAS = CHILD_PENDING", "STAT = GUEST", "RC = CUSTOMER_UNDER_AGE"})
        EXPECT_NE(accountText.find(name), std::string::npos) << accountText;

    // The password of an account to create never prints in the clear.
    CreateAccountParameters create;
    create.mPassword.set("Sw0rdfish-77");
    EXPECT_EQ(printed(create).find("Sw0rdfish-77"), std::string::npos) << printed(create);
}

} // namespace
} // namespace CorvaTest
