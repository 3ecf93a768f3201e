#pragma once
// The authentication component's login and session records: the requests of the password,
// token, platform-token, express and device logins, their replies, the session and its persona,
// and the accounts a device knows. None is registered with the record factory. The records check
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
    X(C, ID64, int64_t, mBlazeId, "BUID", 0, 0, nullptr)                                                     \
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
    X(C, ENUM, int32_t, mError, "ERR", 0, 0, nullptr)                                                        \
    X(C, ENUM, int32_t, mField, "FLD", 0, 0, nullptr)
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
    X(C, BOOL, bool, mAmu, "AMU", false, 0, nullptr)                                                         \
    X(C, STRING, TdfString, mAuthenticationSource, "ASRC", 0, 65, nullptr)                                   \
    X(C, STRING, TdfString, mCountry, "CO", 0, 4, nullptr)                                                   \
    X(C, STRING, TdfString, mDateOfBirth, "DOB", 0, 33, nullptr)                                             \
    X(C, STRING, TdfString, mDateCreated, "DTCR", 0, 33, nullptr)                                            \
    X(C, INT8, int8_t, mGlobalOptIn, "GOPT", -1, 0, nullptr)                                                 \
    X(C, STRING, TdfString, mLastAuthenticated, "LATH", 0, 33, nullptr)                                      \
    X(C, STRING, TdfString, mLanguage, "LN", 0, 4, nullptr)                                                  \
    X(C, STRING, TdfString, mEmail, "MAIL", 0, 257, nullptr)                                                 \
    X(C, STRING, TdfString, mParentEmail, "PML", 0, 257, nullptr)                                            \
    X(C, ENUM, int32_t, mReasonCode, "RC", 0, 0, nullptr)                                                    \
    X(C, ENUM, int32_t, mStatus, "STAS", 0, 0, nullptr)                                                      \
    X(C, ENUM, int32_t, mEmailStatus, "STAT", 0, 0, nullptr)                                                 \
    X(C, STRING, TdfString, mTosVersion, "TOSV", 0, 9, nullptr)                                              \
    X(C, INT8, int8_t, mThirdPartyOptIn, "TPOT", -1, 0, nullptr)                                             \
    X(C, BOOL, bool, mUdu, "UDU", false, 0, nullptr)                                                         \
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

} // namespace Authentication
} // namespace Corva
