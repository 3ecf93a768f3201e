#pragma once
// The authentication component's records: the requests of the password, token, platform-token,
// express and device logins, their replies, the session and its persona, the accounts a device
// knows, and those that create and change accounts, manage personas, fetch and accept the legal
// documents, carry the password rules and check the user's age. None is registered with the record factory. The records check
// nothing: string limits are the server's to keep, and their readers cut what they store.
// Passwords, tokens and session keys (PASS, TOKN, AUTH, PCTK, KEY, SKEY) never print in the clear.

#include "CorvaSDK/TdfRecordDefinition.h"
#include "CorvaSDK/TdfStructVector.h"
#include "CorvaSDK/TdfValues.h"

namespace Corva {
namespace Authentication {

// The kind of a login token.
enum TokenType : int32_t {
    UNKNOWN = 0,
    AUTHTOKEN = 1,
    PCLOGINTOKEN = 2,
    HANDOFFTOKEN = 3,
};
inline constexpr TdfEnumInfo TOKEN_TYPE_NAMES[] = {
    {"UNKNOWN", UNKNOWN},
    {"AUTHTOKEN", AUTHTOKEN},
    {"PCLOGINTOKEN", PCLOGINTOKEN},
    {"HANDOFFTOKEN", HANDOFFTOKEN},
};
inline constexpr TdfEnumMap TOKEN_TYPE_ENUM_MAP(TOKEN_TYPE_NAMES, 4);
constexpr const TdfEnumMap* GetTokenTypeEnumMap()
{
    return &TOKEN_TYPE_ENUM_MAP;
}

namespace PersonaStatus {
enum Code : int32_t {
    UNKNOWN = 0,
    PENDING = 1,
    ACTIVE = 2,
    DEACTIVATED = 3,
    DISABLED = 4,
    DELETED = 5,
    BANNED = 6,
};
inline constexpr TdfEnumInfo CODE_NAMES[] = {
    {"UNKNOWN", UNKNOWN},   {"PENDING", PENDING}, {"ACTIVE", ACTIVE}, {"DEACTIVATED", DEACTIVATED},
    {"DISABLED", DISABLED}, {"DELETED", DELETED}, {"BANNED", BANNED},
};
inline constexpr TdfEnumMap CODE_ENUM_MAP(CODE_NAMES, 7);
} // namespace PersonaStatus
constexpr const TdfEnumMap* GetPersonaStatusEnumMap()
{
    return &PersonaStatus::CODE_ENUM_MAP;
}

namespace ExternalRefType {
enum Code : int32_t {
    CORVA_EXTERNAL_REF_TYPE_UNKNOWN = 0,
    CORVA_EXTERNAL_REF_TYPE_XBOX = 1,
    CORVA_EXTERNAL_REF_TYPE_PS3 = 2,
    CORVA_EXTERNAL_REF_TYPE_WII = 3,
    CORVA_EXTERNAL_REF_TYPE_MOBILE = 4,
    CORVA_EXTERNAL_REF_TYPE_LEGACYPROFILEID = 5,
    CORVA_EXTERNAL_REF_TYPE_TWITTER = 6,
    CORVA_EXTERNAL_REF_TYPE_FACEBOOK = 7,
};
inline constexpr TdfEnumInfo CODE_NAMES[] = {
    {"CORVA_EXTERNAL_REF_TYPE_UNKNOWN", CORVA_EXTERNAL_REF_TYPE_UNKNOWN},
    {"CORVA_EXTERNAL_REF_TYPE_XBOX", CORVA_EXTERNAL_REF_TYPE_XBOX},
    {"CORVA_EXTERNAL_REF_TYPE_PS3", CORVA_EXTERNAL_REF_TYPE_PS3},
    {"CORVA_EXTERNAL_REF_TYPE_WII", CORVA_EXTERNAL_REF_TYPE_WII},
    {"CORVA_EXTERNAL_REF_TYPE_MOBILE", CORVA_EXTERNAL_REF_TYPE_MOBILE},
    {"CORVA_EXTERNAL_REF_TYPE_LEGACYPROFILEID", CORVA_EXTERNAL_REF_TYPE_LEGACYPROFILEID},
    {"CORVA_EXTERNAL_REF_TYPE_TWITTER", CORVA_EXTERNAL_REF_TYPE_TWITTER},
    {"CORVA_EXTERNAL_REF_TYPE_FACEBOOK", CORVA_EXTERNAL_REF_TYPE_FACEBOOK},
};
inline constexpr TdfEnumMap CODE_ENUM_MAP(CODE_NAMES, 8);
} // namespace ExternalRefType
constexpr const TdfEnumMap* GetExternalRefTypeEnumMap()
{
    return &ExternalRefType::CODE_ENUM_MAP;
}

namespace AccountStatus {
enum Code : int32_t {
    UNKNOWN = 0,
    ACTIVE = 1,
    BANNED = 2,
    CHILD_APPROVED = 3,
    CHILD_PENDING = 4,
    DEACTIVATED = 5,
    DELETED = 6,
    DISABLED = 7,
    PENDING = 8,
    TENTATIVE = 9,
    VOLATILE = 10,
};
inline constexpr TdfEnumInfo CODE_NAMES[] = {
    {"UNKNOWN", UNKNOWN},
    {"ACTIVE", ACTIVE},
    {"BANNED", BANNED},
    {"CHILD_APPROVED", CHILD_APPROVED},
    {"CHILD_PENDING", CHILD_PENDING},
    {"DEACTIVATED", DEACTIVATED},
    {"DELETED", DELETED},
    {"DISABLED", DISABLED},
    {"PENDING", PENDING},
    {"TENTATIVE", TENTATIVE},
    {"VOLATILE", VOLATILE},
};
inline constexpr TdfEnumMap CODE_ENUM_MAP(CODE_NAMES, 11);
} // namespace AccountStatus
constexpr const TdfEnumMap* GetAccountStatusEnumMap()
{
    return &AccountStatus::CODE_ENUM_MAP;
}

namespace EmailStatus {
enum Code : int32_t { BAD = 0, UNKNOWN = 1, VERIFIED = 2, GUEST = 3, ANONYMOUS = 4 };
inline constexpr TdfEnumInfo CODE_NAMES[] = {
    {"BAD", BAD}, {"UNKNOWN", UNKNOWN}, {"VERIFIED", VERIFIED}, {"GUEST", GUEST}, {"ANONYMOUS", ANONYMOUS},
};
inline constexpr TdfEnumMap CODE_ENUM_MAP(CODE_NAMES, 5);
} // namespace EmailStatus
constexpr const TdfEnumMap* GetEmailStatusEnumMap()
{
    return &EmailStatus::CODE_ENUM_MAP;
}

namespace StatusReason {
enum Code : int32_t {
    UNKNOWN = 0,
    NONE = 1,
    REACTIVATED_CUSTOMER = 2,
    INVALID_EMAIL = 3,
    PRIVACY_POLICY = 4,
    PARENTS_REQUEST = 5,
    PARENTAL_REQUEST = 6,
    SUSPENDED_MISCONDUCT_GENERAL = 7,
    SUSPENDED_MISCONDUCT_HARASSMENT = 8,
    SUSPENDED_MISCONDUCT_MACROING = 9,
    SUSPENDED_MISCONDUCT_EXPLOITATION = 10,
    CUSTOMER_OPT_OUT = 11,
    CUSTOMER_UNDER_AGE = 12,
    EMAIL_CONFIRMATION_REQUIRED = 13,
    MISTYPED_ID = 14,
    ABUSED_ID = 15,
    DEACTIVATED_EMAIL_LINK = 16,
    DEACTIVATED_CS = 17,
    CLAIMED_BY_TRUE_OWNER = 18,
    BANNED = 19,
};
inline constexpr TdfEnumInfo CODE_NAMES[] = {
    {"UNKNOWN", UNKNOWN},
    {"NONE", NONE},
    {"REACTIVATED_CUSTOMER", REACTIVATED_CUSTOMER},
    {"INVALID_EMAIL", INVALID_EMAIL},
    {"PRIVACY_POLICY", PRIVACY_POLICY},
    {"PARENTS_REQUEST", PARENTS_REQUEST},
    {"PARENTAL_REQUEST", PARENTAL_REQUEST},
    {"SUSPENDED_MISCONDUCT_GENERAL", SUSPENDED_MISCONDUCT_GENERAL},
    {"SUSPENDED_MISCONDUCT_HARASSMENT", SUSPENDED_MISCONDUCT_HARASSMENT},
    {"SUSPENDED_MISCONDUCT_MACROING", SUSPENDED_MISCONDUCT_MACROING},
    {"SUSPENDED_MISCONDUCT_EXPLOITATION", SUSPENDED_MISCONDUCT_EXPLOITATION},
    {"CUSTOMER_OPT_OUT", CUSTOMER_OPT_OUT},
    {"CUSTOMER_UNDER_AGE", CUSTOMER_UNDER_AGE},
    {"EMAIL_CONFIRMATION_REQUIRED", EMAIL_CONFIRMATION_REQUIRED},
    {"MISTYPED_ID", MISTYPED_ID},
    {"ABUSED_ID", ABUSED_ID},
    {"DEACTIVATED_EMAIL_LINK", DEACTIVATED_EMAIL_LINK},
    {"DEACTIVATED_CS", DEACTIVATED_CS},
    {"CLAIMED_BY_TRUE_OWNER", CLAIMED_BY_TRUE_OWNER},
    {"BANNED", BANNED},
};
inline constexpr TdfEnumMap CODE_ENUM_MAP(CODE_NAMES, 20);
} // namespace StatusReason
constexpr const TdfEnumMap* GetStatusReasonEnumMap()
{
    return &StatusReason::CODE_ENUM_MAP;
}

namespace Gender {
enum Code : int32_t { UNKNOWN = 0, FEMALE = 1, MALE = 2 };
inline constexpr TdfEnumInfo CODE_NAMES[] = {{"UNKNOWN", UNKNOWN}, {"FEMALE", FEMALE}, {"MALE", MALE}};
inline constexpr TdfEnumMap CODE_ENUM_MAP(CODE_NAMES, 3);
} // namespace Gender
constexpr const TdfEnumMap* GetGenderEnumMap()
{
    return &Gender::CODE_ENUM_MAP;
}

// The account field a validation error names.
namespace QuorvexField {
enum Code : int32_t {
    UNKNOWN = 0,
    PASSWORD = 1,
    EMAIL = 2,
    PARENTAL_EMAIL = 3,
    DISPLAY_NAME = 4,
    STATUS = 5,
    DOB = 6,
    TOKEN = 7,
    EXPIRATION = 8,
    OPTINTYPE = 9,
    APPLICATION = 10,
    SOURCE = 11,
};
inline constexpr TdfEnumInfo CODE_NAMES[] = {
    {"UNKNOWN", UNKNOWN},
    {"PASSWORD", PASSWORD},
    {"EMAIL", EMAIL},
    {"PARENTAL_EMAIL", PARENTAL_EMAIL},
    {"DISPLAY_NAME", DISPLAY_NAME},
    {"STATUS", STATUS},
    {"DOB", DOB},
    {"TOKEN", TOKEN},
    {"EXPIRATION", EXPIRATION},
    {"OPTINTYPE", OPTINTYPE},
    {"APPLICATION", APPLICATION},
    {"SOURCE", SOURCE},
};
inline constexpr TdfEnumMap CODE_ENUM_MAP(CODE_NAMES, 12);
} // namespace QuorvexField
constexpr const TdfEnumMap* GetQuorvexFieldEnumMap()
{
    return &QuorvexField::CODE_ENUM_MAP;
}

// Why a field was refused.
namespace QuorvexCause {
enum Code : int32_t {
    UNKNOWN = 0,
    INVALID_VALUE = 1,
    ILLEGAL_VALUE = 2,
    MISSING_VALUE = 3,
    DUPLICATE_VALUE = 4,
    INVALID_EMAIL_DOMAIN = 5,
    SPACES_NOT_ALLOWED = 6,
    TOO_SHORT = 7,
    TOO_LONG = 8,
    TOO_YOUNG = 9,
    TOO_OLD = 10,
    ILLEGAL_FOR_COUNTRY = 11,
    BANNED_COUNTRY = 12,
    NOT_ALLOWED = 13,
    TOKEN_EXPIRED = 14,
    OPTIN_MISMATCH = 15,
};
inline constexpr TdfEnumInfo CODE_NAMES[] = {
    {"UNKNOWN", UNKNOWN},
    {"INVALID_VALUE", INVALID_VALUE},
    {"ILLEGAL_VALUE", ILLEGAL_VALUE},
    {"MISSING_VALUE", MISSING_VALUE},
    {"DUPLICATE_VALUE", DUPLICATE_VALUE},
    {"INVALID_EMAIL_DOMAIN", INVALID_EMAIL_DOMAIN},
    {"SPACES_NOT_ALLOWED", SPACES_NOT_ALLOWED},
    {"TOO_SHORT", TOO_SHORT},
    {"TOO_LONG", TOO_LONG},
    {"TOO_YOUNG", TOO_YOUNG},
    {"TOO_OLD", TOO_OLD},
    {"ILLEGAL_FOR_COUNTRY", ILLEGAL_FOR_COUNTRY},
    {"BANNED_COUNTRY", BANNED_COUNTRY},
    {"NOT_ALLOWED", NOT_ALLOWED},
    {"TOKEN_EXPIRED", TOKEN_EXPIRED},
    {"OPTIN_MISMATCH", OPTIN_MISMATCH},
};
inline constexpr TdfEnumMap CODE_ENUM_MAP(CODE_NAMES, 16);
} // namespace QuorvexCause
constexpr const TdfEnumMap* GetQuorvexCauseEnumMap()
{
    return &QuorvexCause::CODE_ENUM_MAP;
}

// The form a legal document's text is asked for in.
namespace ContentType {
enum Code : int32_t { PLAIN = 0, HTML = 1 };
inline constexpr TdfEnumInfo CODE_NAMES[] = {{"PLAIN", PLAIN}, {"HTML", HTML}};
inline constexpr TdfEnumMap CODE_ENUM_MAP(CODE_NAMES, 2);
} // namespace ContentType
constexpr const TdfEnumMap* GetContentTypeEnumMap()
{
    return &ContentType::CODE_ENUM_MAP;
}

// One persona of an account.
#define CORVA_AUTH_PERSONADETAILS(X, C)                                                                      \
    X(C, STRING, TdfString, mDisplayName, "DSNM", 0, 257, nullptr)                                           \
    X(C, UINT32, uint32_t, mLastAuthenticated, "LAST", 0u, 0, nullptr)                                       \
    X(C, INT64, int64_t, mPersonaId, "PID", 0, 0, nullptr)                                                   \
    X(C, ENUM, int32_t, mStatus, "STAS", PersonaStatus::UNKNOWN, 0,                                          \
      ::Corva::Authentication::GetPersonaStatusEnumMap())                                                    \
    X(C, UINT64, uint64_t, mExtId, "XREF", 0, 0, nullptr)                                                    \
    X(C, ENUM, int32_t, mExtType, "XTYP", ExternalRefType::CORVA_EXTERNAL_REF_TYPE_UNKNOWN, 0,               \
      ::Corva::Authentication::GetExternalRefTypeEnumMap())
class PersonaDetails : public Tdf {
    CORVA_TDF_RECORD(PersonaDetails, "Corva::Authentication::PersonaDetails", CORVA_AUTH_PERSONADETAILS)
};
using PersonaDetailsVector = TdfStructVector<PersonaDetails>;

// A session: the user, its key and the persona it plays under.
#define CORVA_AUTH_SESSIONINFO(X, C)                                                                         \
    X(C, ID64, int64_t, mCorvaId, "BUID", 0, 0, nullptr)                                                     \
    X(C, CHAR, char, mIsFirstLogin, "FRST", 0, 0, nullptr)                                                   \
    X(C, STRING, TdfString, mSessionKey, "KEY", 0, 65, nullptr)                                              \
    X(C, INT64, int64_t, mLastLoginDateTime, "LLOG", 0, 0, nullptr)                                          \
    X(C, STRING, TdfString, mEmail, "MAIL", 0, 257, nullptr)                                                 \
    X(C, RECORD_AT, PersonaDetails, mPersonaDetails, "PDTL", 0, 0, nullptr)                                  \
    X(C, INT64, int64_t, mUserId, "UID", 0, 0, nullptr)
class SessionInfo : public Tdf {
    CORVA_TDF_RECORD(SessionInfo, "Corva::Authentication::SessionInfo", CORVA_AUTH_SESSIONINFO)
};

// The request of "login": e-mail and password, or a token of its kind; the device id always.
#define CORVA_AUTH_LOGINREQUEST(X, C)                                                                        \
    X(C, UINT64, uint64_t, mDeviceId, "DVID", 0, 0, nullptr)                                                 \
    X(C, STRING, TdfString, mEmail, "MAIL", 0, 257, nullptr)                                                 \
    X(C, STRING, TdfString, mPassword, "PASS", 0, 65, nullptr)                                               \
    X(C, STRING, TdfString, mToken, "TOKN", 0, 1025, nullptr)                                                \
    X(C, ENUM, int32_t, mTokenType, "TYPE", AUTHTOKEN, 0, ::Corva::Authentication::GetTokenTypeEnumMap())
class LoginRequest : public Tdf {
    CORVA_TDF_RECORD(LoginRequest, "Corva::Authentication::LoginRequest", CORVA_AUTH_LOGINREQUEST)
};

// The reply of "login".
#define CORVA_AUTH_LOGINRESPONSE(X, C)                                                                       \
    X(C, STRING, TdfString, mLegalDocHost, "LDHT", 0, 129, nullptr)                                          \
    X(C, CHAR, char, mNeedsLegalDoc, "NTOS", 0, 0, nullptr)                                                  \
    X(C, STRING, TdfString, mPcLoginToken, "PCTK", 0, 1025, nullptr)                                         \
    X(C, LIST, PersonaDetailsVector, mPersonaDetailsList, "PLST", 0, 0, nullptr)                             \
    X(C, STRING, TdfString, mPrivacyPolicyUri, "PRIV", 0, 129, nullptr)                                      \
    X(C, STRING, TdfString, mSessionKey, "SKEY", 0, 65, nullptr)                                             \
    X(C, CHAR, char, mIsOfLegalContactAge, "SPAM", 0, 0, nullptr)                                            \
    X(C, STRING, TdfString, mTosHost, "THST", 0, 129, nullptr)                                               \
    X(C, STRING, TdfString, mTosUri, "TSUI", 0, 129, nullptr)                                                \
    X(C, STRING, TdfString, mTermsUri, "TURI", 0, 129, nullptr)                                              \
    X(C, INT64, int64_t, mUserId, "UID", 0, 0, nullptr)
class LoginResponse : public Tdf {
    CORVA_TDF_RECORD(LoginResponse, "Corva::Authentication::LoginResponse", CORVA_AUTH_LOGINRESPONSE)
};

// The request of "silentLogin", from the stored login data.
#define CORVA_AUTH_SILENTLOGINREQUEST(X, C)                                                                  \
    X(C, STRING, TdfString, mAuthToken, "AUTH", 0, 1025, nullptr)                                            \
    X(C, INT64, int64_t, mPersonaId, "PID", 0, 0, nullptr)                                                   \
    X(C, ENUM, int32_t, mTokenType, "TYPE", AUTHTOKEN, 0, ::Corva::Authentication::GetTokenTypeEnumMap())
class SilentLoginRequest : public Tdf {
    CORVA_TDF_RECORD(SilentLoginRequest, "Corva::Authentication::SilentLoginRequest",
                     CORVA_AUTH_SILENTLOGINREQUEST)
};

// The request of "pelmarLogin": the platform account's token and its kind.
#define CORVA_AUTH_PELMARLOGINREQUEST(X, C)                                                                  \
    X(C, STRING, TdfString, mAuthToken, "AUTH", 0, 1025, nullptr)                                            \
    X(C, ENUM, int32_t, mTokenType, "TYPE", AUTHTOKEN, 0, ::Corva::Authentication::GetTokenTypeEnumMap())
class PelmarLoginRequest : public Tdf {
    CORVA_TDF_RECORD(PelmarLoginRequest, "Corva::Authentication::PelmarLoginRequest",
                     CORVA_AUTH_PELMARLOGINREQUEST)
};

// The request of "expressLogin".
#define CORVA_AUTH_EXPRESSLOGINREQUEST(X, C)                                                                 \
    X(C, STRING, TdfString, mEmail, "MAIL", 0, 257, nullptr)                                                 \
    X(C, STRING, TdfString, mPassword, "PASS", 0, 65, nullptr)                                               \
    X(C, STRING, TdfString, mPersonaName, "PNAM", 0, 257, nullptr)
class ExpressLoginRequest : public Tdf {
    CORVA_TDF_RECORD(ExpressLoginRequest, "Corva::Authentication::ExpressLoginRequest",
                     CORVA_AUTH_EXPRESSLOGINREQUEST)
};

// The members that the full and console login replies share, before and after the full reply's
// token (members go in tag order).
#define CORVA_AUTH_LOGINREPLYHEAD(X, C)                                                                      \
    X(C, CHAR, char, mCanAgeUp, "AGUP", 0, 0, nullptr)                                                       \
    X(C, STRING, TdfString, mLegalDocHost, "LDHT", 0, 129, nullptr)                                          \
    X(C, CHAR, char, mNeedsLegalDoc, "NTOS", 0, 0, nullptr)
#define CORVA_AUTH_LOGINREPLYTAIL(X, C)                                                                      \
    X(C, STRING, TdfString, mPrivacyPolicyUri, "PRIV", 0, 129, nullptr)                                      \
    X(C, RECORD_AT, SessionInfo, mSessionInfo, "SESS", 0, 0, nullptr)                                        \
    X(C, CHAR, char, mIsOfLegalContactAge, "SPAM", 0, 0, nullptr)                                            \
    X(C, STRING, TdfString, mTosHost, "THST", 0, 129, nullptr)                                               \
    X(C, STRING, TdfString, mTosUri, "TSUI", 0, 129, nullptr)                                                \
    X(C, STRING, TdfString, mTermsUri, "TURI", 0, 129, nullptr)

// The reply of "silentLogin", "expressLogin" and "pelmarLogin".
#define CORVA_AUTH_FULLLOGINRESPONSE(X, C)                                                                   \
    CORVA_AUTH_LOGINREPLYHEAD(X, C)                                                                          \
    X(C, STRING, TdfString, mPcLoginToken, "PCTK", 0, 1025, nullptr)                                         \
    CORVA_AUTH_LOGINREPLYTAIL(X, C)
class FullLoginResponse : public Tdf {
    CORVA_TDF_RECORD(FullLoginResponse, "Corva::Authentication::FullLoginResponse",
                     CORVA_AUTH_FULLLOGINRESPONSE)
};

// The reply of "deviceLoginGuest": the full reply without a token to keep.
#define CORVA_AUTH_CONSOLELOGINRESPONSE(X, C) CORVA_AUTH_LOGINREPLYHEAD(X, C) CORVA_AUTH_LOGINREPLYTAIL(X, C)
class ConsoleLoginResponse : public Tdf {
    CORVA_TDF_RECORD(ConsoleLoginResponse, "Corva::Authentication::ConsoleLoginResponse",
                     CORVA_AUTH_CONSOLELOGINRESPONSE)
};

// The requests of "deviceLoginGuest" and "listDeviceAccounts": the device id.
#define CORVA_AUTH_DEVICEREQUEST(X, C) X(C, UINT64, uint64_t, mDeviceId, "DVID", 0, 0, nullptr)
class DeviceLoginGuestRequest : public Tdf {
    CORVA_TDF_RECORD(DeviceLoginGuestRequest, "Corva::Authentication::DeviceLoginGuestRequest",
                     CORVA_AUTH_DEVICEREQUEST)
};
class ListDeviceAccountsRequest : public Tdf {
    CORVA_TDF_RECORD(ListDeviceAccountsRequest, "Corva::Authentication::ListDeviceAccountsRequest",
                     CORVA_AUTH_DEVICEREQUEST)
};

// One account known on the device.
#define CORVA_AUTH_USERDETAILS(X, C)                                                                         \
    X(C, STRING, TdfString, mEmail, "MAIL", 0, 257, nullptr)                                                 \
    X(C, LIST, PersonaDetailsVector, mPersonaDetailsList, "PLST", 0, 0, nullptr)
class UserDetails : public Tdf {
    CORVA_TDF_RECORD(UserDetails, "Corva::Authentication::UserDetails", CORVA_AUTH_USERDETAILS)
};
using UserDetailsVector = TdfStructVector<UserDetails>;

// The reply of "listDeviceAccounts".
#define CORVA_AUTH_LISTDEVICEACCOUNTSRESPONSE(X, C)                                                          \
    X(C, LIST, UserDetailsVector, mUserList, "USRL", 0, 0, nullptr)
class ListDeviceAccountsResponse : public Tdf {
    CORVA_TDF_RECORD(ListDeviceAccountsResponse, "Corva::Authentication::ListDeviceAccountsResponse",
                     CORVA_AUTH_LISTDEVICEACCOUNTSRESPONSE)
};

// The reply of "getPasswordRules": the lengths and characters a password may have.
#define CORVA_AUTH_PASSWORDRULESINFO(X, C)                                                                   \
    X(C, UINT16, uint16_t, mMaxLength, "MAXS", 0, 0, nullptr)                                                \
    X(C, UINT16, uint16_t, mMinLength, "MINS", 0, 0, nullptr)                                                \
    X(C, STRING, TdfString, mValidCharacters, "VDCH", 0, 257, nullptr)
class PasswordRulesInfo : public Tdf {
    CORVA_TDF_RECORD(PasswordRulesInfo, "Corva::Authentication::PasswordRulesInfo",
                     CORVA_AUTH_PASSWORDRULESINFO)
};

// The error reply of "login" for an account awaiting approval, and the reply of "createAccount".
#define CORVA_AUTH_CREATEACCOUNTRESPONSE(X, C)                                                               \
    X(C, STRING, TdfString, mPersonaName, "PNAM", 0, 257, nullptr)                                           \
    X(C, INT64, int64_t, mUserId, "UID", 0, 0, nullptr)
class CreateAccountResponse : public Tdf {
    CORVA_TDF_RECORD(CreateAccountResponse, "Corva::Authentication::CreateAccountResponse",
                     CORVA_AUTH_CREATEACCOUNTRESPONSE)
};

// One refused field of an account or persona request: why, and which.
#define CORVA_AUTH_FIELDVALIDATIONERROR(X, C)                                                                \
    X(C, ENUM, int32_t, mError, "ERR", 0, 0, ::Corva::Authentication::GetQuorvexCauseEnumMap())              \
    X(C, ENUM, int32_t, mField, "FLD", 0, 0, ::Corva::Authentication::GetQuorvexFieldEnumMap())
class FieldValidationError : public Tdf {
    CORVA_TDF_RECORD(FieldValidationError, "Corva::Authentication::FieldValidationError",
                     CORVA_AUTH_FIELDVALIDATIONERROR)
};
using FieldValidationErrorVector = TdfStructVector<FieldValidationError>;

#define CORVA_AUTH_FIELDVALIDATEERRORLIST(X, C)                                                              \
    X(C, LIST, FieldValidationErrorVector, mList, "LIST", 0, 0, nullptr)
class FieldValidateErrorList : public Tdf {
    CORVA_TDF_RECORD(FieldValidateErrorList, "Corva::Authentication::FieldValidateErrorList",
                     CORVA_AUTH_FIELDVALIDATEERRORLIST)
};

// The request of "updateAccount" and "updateParentalEmail": the user and the members of one change.
// The current and new passwords (CPWD, PASS) never print in the clear.
#define CORVA_AUTH_UPDATEACCOUNTREQUEST(X, C)                                                                \
    X(C, STRING, TdfString, mCurrentPassword, "CPWD", 0, 65, nullptr)                                        \
    X(C, STRING, TdfString, mCountry, "CTRY", 0, 4, nullptr)                                                 \
    X(C, STRING, TdfString, mDateOfBirth, "DOB", 0, 33, nullptr)                                             \
    X(C, STRING, TdfString, mLanguage, "LANG", 0, 4, nullptr)                                                \
    X(C, STRING, TdfString, mEmail, "MAIL", 0, 257, nullptr)                                                 \
    X(C, INT8, int8_t, mGlobalOptIn, "OPT1", -1, 0, nullptr)                                                 \
    X(C, INT8, int8_t, mThirdPartyOptIn, "OPT3", -1, 0, nullptr)                                             \
    X(C, STRING, TdfString, mPassword, "PASS", 0, 65, nullptr)                                               \
    X(C, STRING, TdfString, mParentEmail, "PRNT", 0, 257, nullptr)                                           \
    X(C, INT64, int64_t, mUserId, "UID", 0, 0, nullptr)
class UpdateAccountRequest : public Tdf {
    CORVA_TDF_RECORD(UpdateAccountRequest, "Corva::Authentication::UpdateAccountRequest",
                     CORVA_AUTH_UPDATEACCOUNTREQUEST)
};

// The reply of "updateAccount": a token for later logins (PCTK, never printed in the clear).
#define CORVA_AUTH_UPDATEACCOUNTRESPONSE(X, C)                                                               \
    X(C, STRING, TdfString, mPcLoginToken, "PCTK", 0, 1025, nullptr)
class UpdateAccountResponse : public Tdf {
    CORVA_TDF_RECORD(UpdateAccountResponse, "Corva::Authentication::UpdateAccountResponse",
                     CORVA_AUTH_UPDATEACCOUNTRESPONSE)
};

// The reply of "getAccount". Only an opt-in value of 1 counts as opted in.
#define CORVA_AUTH_ACCOUNTINFO(X, C)                                                                         \
    X(C, CHAR, char, mAmu, "AMU", 0, 0, nullptr)                                                             \
    X(C, STRING, TdfString, mAuthenticationSource, "ASRC", 0, 65, nullptr)                                   \
    X(C, STRING, TdfString, mCountry, "CO", 0, 4, nullptr)                                                   \
    X(C, STRING, TdfString, mDateOfBirth, "DOB", 0, 33, nullptr)                                             \
    X(C, STRING, TdfString, mDateCreated, "DTCR", 0, 33, nullptr)                                            \
    X(C, INT8, int8_t, mGlobalOptIn, "GOPT", -1, 0, nullptr)                                                 \
    X(C, STRING, TdfString, mLastAuthenticated, "LATH", 0, 33, nullptr)                                      \
    X(C, STRING, TdfString, mLanguage, "LN", 0, 4, nullptr)                                                  \
    X(C, STRING, TdfString, mEmail, "MAIL", 0, 257, nullptr)                                                 \
    X(C, STRING, TdfString, mParentEmail, "PML", 0, 257, nullptr)                                            \
    X(C, ENUM, int32_t, mReasonCode, "RC", 0, 0, ::Corva::Authentication::GetStatusReasonEnumMap())          \
    X(C, ENUM, int32_t, mStatus, "STAS", 0, 0, ::Corva::Authentication::GetAccountStatusEnumMap())           \
    X(C, ENUM, int32_t, mEmailStatus, "STAT", 0, 0, ::Corva::Authentication::GetEmailStatusEnumMap())        \
    X(C, STRING, TdfString, mTosVersion, "TOSV", 0, 9, nullptr)                                              \
    X(C, INT8, int8_t, mThirdPartyOptIn, "TPOT", -1, 0, nullptr)                                             \
    X(C, CHAR, char, mUdu, "UDU", 0, 0, nullptr)                                                             \
    X(C, INT64, int64_t, mUserId, "UID", 0, 0, nullptr)
class AccountInfo : public Tdf {
    CORVA_TDF_RECORD(AccountInfo, "Corva::Authentication::AccountInfo", CORVA_AUTH_ACCOUNTINFO)
};

// The request of "disablePersona".
#define CORVA_AUTH_PERSONAREQUEST(X, C) X(C, INT64, int64_t, mPersonaId, "PID", 0, 0, nullptr)
class PersonaRequest : public Tdf {
    CORVA_TDF_RECORD(PersonaRequest, "Corva::Authentication::PersonaRequest", CORVA_AUTH_PERSONAREQUEST)
};

// The requests of "loginPersona" and "createPersona": the persona name.
#define CORVA_AUTH_PERSONANAMEREQUEST(X, C) X(C, STRING, TdfString, mPersonaName, "PNAM", 0, 257, nullptr)
class LoginPersonaRequest : public Tdf {
    CORVA_TDF_RECORD(LoginPersonaRequest, "Corva::Authentication::LoginPersonaRequest",
                     CORVA_AUTH_PERSONANAMEREQUEST)
};
class CreatePersonaRequest : public Tdf {
    CORVA_TDF_RECORD(CreatePersonaRequest, "Corva::Authentication::CreatePersonaRequest",
                     CORVA_AUTH_PERSONANAMEREQUEST)
};

// The reply of "listPersonas".
#define CORVA_AUTH_LISTPERSONASRESPONSE(X, C) X(C, LIST, PersonaDetailsVector, mList, "PINF", 0, 0, nullptr)
class ListPersonasResponse : public Tdf {
    CORVA_TDF_RECORD(ListPersonasResponse, "Corva::Authentication::ListPersonasResponse",
                     CORVA_AUTH_LISTPERSONASRESPONSE)
};

// The request of "passwordForgot".
#define CORVA_AUTH_PASSWORDFORGOTREQUEST(X, C) X(C, STRING, TdfString, mEmail, "MAIL", 0, 257, nullptr)
class PasswordForgotRequest : public Tdf {
    CORVA_TDF_RECORD(PasswordForgotRequest, "Corva::Authentication::PasswordForgotRequest",
                     CORVA_AUTH_PASSWORDFORGOTREQUEST)
};

// The postal profile of an account to create.
#define CORVA_AUTH_USERPROFILEINFO(X, C)                                                                     \
    X(C, STRING, TdfString, mCity, "CITY", 0, 256, nullptr)                                                  \
    X(C, STRING, TdfString, mCountry, "CTRY", 0, 256, nullptr)                                               \
    X(C, ENUM, int32_t, mGender, "GNDR", Gender::UNKNOWN, 0, ::Corva::Authentication::GetGenderEnumMap())    \
    X(C, STRING, TdfString, mState, "STAT", 0, 256, nullptr)                                                 \
    X(C, STRING, TdfString, mStreet, "STRT", 0, 513, nullptr)                                                \
    X(C, STRING, TdfString, mZip, "ZIP", 0, 256, nullptr)
class UserProfileInfo : public Tdf {
    CORVA_TDF_RECORD(UserProfileInfo, "Corva::Authentication::UserProfileInfo", CORVA_AUTH_USERPROFILEINFO)
};

// The request of "createAccount": what the game filled in and the account-creation step completed.
// The terms version defaults to "0"; the password (PASS) never prints in the clear.
#define CORVA_AUTH_CREATEACCOUNTPARAMETERS(X, C)                                                             \
    X(C, INT32, int32_t, mBirthDay, "BDAY", 0, 0, nullptr)                                                   \
    X(C, INT32, int32_t, mBirthMonth, "BMON", 0, 0, nullptr)                                                 \
    X(C, INT32, int32_t, mBirthYear, "BYR", 0, 0, nullptr)                                                   \
    X(C, STRING, TdfString, mCountry, "CTRY", 0, 4, nullptr)                                                 \
    X(C, UINT64, uint64_t, mDeviceId, "DVID", 0, 0, nullptr)                                                 \
    X(C, CHAR, char, mIsGuest, "GEST", 0, 0, nullptr)                                                        \
    X(C, STRING, TdfString, mLanguage, "LANG", 0, 4, nullptr)                                                \
    X(C, STRING, TdfString, mEmail, "MAIL", 0, 257, nullptr)                                                 \
    X(C, UINT8, uint8_t, mGlobalOptIn, "OPT1", 0, 0, nullptr)                                                \
    X(C, UINT8, uint8_t, mThirdPartyOptIn, "OPT3", 0, 0, nullptr)                                            \
    X(C, STRING, TdfString, mPassword, "PASS", 0, 65, nullptr)                                               \
    X(C, STRING, TdfString, mPersonaName, "PNAM", 0, 257, nullptr)                                           \
    X(C, STRING, TdfString, mPrivacyPolicyUri, "PRIV", 0, 129, nullptr)                                      \
    X(C, STRING, TdfString, mParentEmail, "PRNT", 0, 257, nullptr)                                           \
    X(C, RECORD_AT, UserProfileInfo, mProfile, "PROF", 0, 0, nullptr)                                        \
    X(C, STRING, TdfString, mTosVersion, "TOSV", 0, 129, "0")                                                \
    X(C, STRING, TdfString, mTosUri, "TSUI", 0, 129, nullptr)
class CreateAccountParameters : public Tdf {
    CORVA_TDF_RECORD(CreateAccountParameters, "Corva::Authentication::CreateAccountParameters",
                     CORVA_AUTH_CREATEACCOUNTPARAMETERS)
};

// The error reply of "deviceLoginGuest": the device has no account; what creating one takes.
#define CORVA_AUTH_CONSOLECREATEACCOUNTREQUEST(X, C)                                                         \
    X(C, RECORD_AT, CreateAccountParameters, mCreateParams, "CREQ", 0, 0, nullptr)                           \
    X(C, STRING, TdfString, mPersonaName, "PERS", 0, 257, nullptr)                                           \
    X(C, BLOB, TdfBlob, mTicket, "TICK", 0, 0, nullptr)                                                      \
    X(C, INT64, int64_t, mUserId, "UID", 0, 0, nullptr)                                                      \
    X(C, UINT64, uint64_t, mExternalId, "XREF", 0, 0, nullptr)
class ConsoleCreateAccountRequest : public Tdf {
    CORVA_TDF_RECORD(ConsoleCreateAccountRequest, "Corva::Authentication::ConsoleCreateAccountRequest",
                     CORVA_AUTH_CONSOLECREATEACCOUNTREQUEST)
};

// The requests of "getTosInfo" and "getLegalDocsInfo": where the player is and on what.
#define CORVA_AUTH_LEGALDOCSINFOREQUEST(X, C)                                                                \
    X(C, STRING, TdfString, mCountry, "CTRY", 0, 4, nullptr)                                                 \
    X(C, STRING, TdfString, mPlatform, "PTFM", 0, 21, nullptr)
class GetTosInfoRequest : public Tdf {
    CORVA_TDF_RECORD(GetTosInfoRequest, "Corva::Authentication::GetTosInfoRequest",
                     CORVA_AUTH_LEGALDOCSINFOREQUEST)
};
class GetLegalDocsInfoRequest : public Tdf {
    CORVA_TDF_RECORD(GetLegalDocsInfoRequest, "Corva::Authentication::GetLegalDocsInfoRequest",
                     CORVA_AUTH_LEGALDOCSINFOREQUEST)
};

// The reply of "getTosInfo": the documents' host and locations, and the two consent values.
#define CORVA_AUTH_GETTOSINFORESPONSE(X, C)                                                                  \
    X(C, UINT32, uint32_t, mThirdPartyConsent, "PMC", 0u, 0, nullptr)                                        \
    X(C, STRING, TdfString, mPrivacyPolicyUri, "PRIV", 0, 129, nullptr)                                      \
    X(C, STRING, TdfString, mHost, "THST", 0, 129, nullptr)                                                  \
    X(C, STRING, TdfString, mTosUri, "TURI", 0, 129, nullptr)                                                \
    X(C, UINT32, uint32_t, mGlobalConsent, "VYMC", 0u, 0, nullptr)
class GetTosInfoResponse : public Tdf {
    CORVA_TDF_RECORD(GetTosInfoResponse, "Corva::Authentication::GetTosInfoResponse",
                     CORVA_AUTH_GETTOSINFORESPONSE)
};

// The reply of "getLegalDocsInfo", as above under its own tags.
#define CORVA_AUTH_GETLEGALDOCSINFORESPONSE(X, C)                                                            \
    X(C, STRING, TdfString, mHost, "LHST", 0, 129, nullptr)                                                  \
    X(C, UINT32, uint32_t, mThirdPartyConsent, "PMC", 0u, 0, nullptr)                                        \
    X(C, STRING, TdfString, mPrivacyPolicyUri, "PPUI", 0, 129, nullptr)                                      \
    X(C, STRING, TdfString, mTosUri, "TSUI", 0, 129, nullptr)                                                \
    X(C, UINT32, uint32_t, mGlobalConsent, "VYMC", 0u, 0, nullptr)
class GetLegalDocsInfoResponse : public Tdf {
    CORVA_TDF_RECORD(GetLegalDocsInfoResponse, "Corva::Authentication::GetLegalDocsInfoResponse",
                     CORVA_AUTH_GETLEGALDOCSINFORESPONSE)
};

// The request of the three content commands.
#define CORVA_AUTH_GETLEGALDOCCONTENTREQUEST(X, C)                                                           \
    X(C, STRING, TdfString, mCountry, "CTRY", 0, 4, nullptr)                                                 \
    X(C, STRING, TdfString, mLanguage, "LANG", 0, 4, nullptr)                                                \
    X(C, STRING, TdfString, mPlatform, "PTFM", 0, 21, nullptr)                                               \
    X(C, ENUM, int32_t, mContentType, "TEXT", ContentType::PLAIN, 0,                                         \
      ::Corva::Authentication::GetContentTypeEnumMap())
class GetLegalDocContentRequest : public Tdf {
    CORVA_TDF_RECORD(GetLegalDocContentRequest, "Corva::Authentication::GetLegalDocContentRequest",
                     CORVA_AUTH_GETLEGALDOCCONTENTREQUEST)
};

// The reply of the content commands: the document's version, its length and its text (no limit).
#define CORVA_AUTH_GETLEGALDOCCONTENTRESPONSE(X, C)                                                          \
    X(C, STRING, TdfString, mVersion, "LDVC", 0, 257, nullptr)                                               \
    X(C, UINT32, uint32_t, mLength, "TCOL", 0u, 0, nullptr)                                                  \
    X(C, STRING, TdfString, mText, "TCOT", 0, 0, nullptr)
class GetLegalDocContentResponse : public Tdf {
    CORVA_TDF_RECORD(GetLegalDocContentResponse, "Corva::Authentication::GetLegalDocContentResponse",
                     CORVA_AUTH_GETLEGALDOCCONTENTRESPONSE)
};

// The request of "acceptTos".
#define CORVA_AUTH_ACCEPTTOSREQUEST(X, C) X(C, STRING, TdfString, mTosUri, "TURI", 0, 129, nullptr)
class AcceptTosRequest : public Tdf {
    CORVA_TDF_RECORD(AcceptTosRequest, "Corva::Authentication::AcceptTosRequest", CORVA_AUTH_ACCEPTTOSREQUEST)
};

// The request of "acceptLegalDocs": the documents accepted.
#define CORVA_AUTH_ACCEPTLEGALDOCSREQUEST(X, C)                                                              \
    X(C, STRING, TdfString, mPrivacyPolicyUri, "PRIV", 0, 129, nullptr)                                      \
    X(C, STRING, TdfString, mTosUri, "TSUI", 0, 129, nullptr)
class AcceptLegalDocsRequest : public Tdf {
    CORVA_TDF_RECORD(AcceptLegalDocsRequest, "Corva::Authentication::AcceptLegalDocsRequest",
                     CORVA_AUTH_ACCEPTLEGALDOCSREQUEST)
};

// The request of "checkAgeReq".
#define CORVA_AUTH_CHECKAGEREQREQUEST(X, C)                                                                  \
    X(C, INT32, int32_t, mBirthDay, "BDAY", 0, 0, nullptr)                                                   \
    X(C, INT32, int32_t, mBirthMonth, "BMON", 0, 0, nullptr)                                                 \
    X(C, INT32, int32_t, mBirthYear, "BYR", 0, 0, nullptr)                                                   \
    X(C, STRING, TdfString, mCountry, "CTRY", 0, 4, nullptr)
class CheckAgeReqRequest : public Tdf {
    CORVA_TDF_RECORD(CheckAgeReqRequest, "Corva::Authentication::CheckAgeReqRequest",
                     CORVA_AUTH_CHECKAGEREQREQUEST)
};

// The reply of "checkAgeReq": must stay anonymous, needs a parent's approval, of legal contact age.
#define CORVA_AUTH_CHECKAGEREQRESPONSE(X, C)                                                                 \
    X(C, CHAR, char, mMustBeAnonymous, "ANON", 0, 0, nullptr)                                                \
    X(C, UINT8, uint8_t, mRequiresParentalApproval, "PEND", 0, 0, nullptr)                                   \
    X(C, UINT8, uint8_t, mIsOfLegalContactAge, "SPAM", 0, 0, nullptr)
class CheckAgeReqResponse : public Tdf {
    CORVA_TDF_RECORD(CheckAgeReqResponse, "Corva::Authentication::CheckAgeReqResponse",
                     CORVA_AUTH_CHECKAGEREQRESPONSE)
};

} // namespace Authentication
} // namespace Corva
