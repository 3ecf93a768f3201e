/*
 * Describes the messages of the utility component as X-macro tables and hands each table to
 * CORVA_TDF_RECORD inside a class derived from Tdf. A row gives a member's kind, C++ type, name,
 * tag, starting value, string limit and enum map. Small records come first because the pre- and
 * post-authentication records embed them by type. Rows stand in ascending order of tag in every
 * table, an order to keep when a row is added. The functions declared at the end work on filled
 * records: they build a filter request, look up a configuration value and interpret a settings
 * load.
 */
#pragma once
// The utility component's records: pre-authentication and its answer, ping, post-authentication,
// the telemetry and ticker servers, user options, the profanity filter, client configurations
// and user settings. None is registered with the record factory. The records check nothing:
// string limits are the server's to keep, and their readers cut what they store.

#include "CorvaSDK/TdfBlob.h"
#include "CorvaSDK/TdfPrimitiveMap.h"
#include "CorvaSDK/TdfPrimitiveVector.h"
#include "CorvaSDK/TdfRecordDefinition.h"
#include "CorvaSDK/TdfStructVector.h"
#include "CorvaSDK/gen/FrameworkEnums.h"
#include "CorvaSDK/gen/FrameworkRecords.h"

namespace Corva {
namespace Util {

// Record members of this kind are declared as int32_t rather than as the enum, so a number other
// than 0 or 1 can sit in one. Code that switches on the value needs a default branch.
enum TelemetryOpt : int32_t {
    TELEMETRY_OPT_OUT = 0,
    TELEMETRY_OPT_IN = 1,
};
inline constexpr TdfEnumInfo TELEMETRY_OPT_NAMES[] = {
    {"TELEMETRY_OPT_OUT", TELEMETRY_OPT_OUT},
    {"TELEMETRY_OPT_IN", TELEMETRY_OPT_IN},
};
// The row count is written by hand. A third option needs an enumerator, a row in the name table
// and this 2 raised to 3.
inline constexpr TdfEnumMap TELEMETRY_OPT_ENUM_MAP(TELEMETRY_OPT_NAMES, 2);
// The last column of a table row takes a map pointer, and ENUM rows fill it by calling a getter
// like this one. The map is an inline variable, so the returned address is the same in every
// source file and stays valid for the whole run.
constexpr const TdfEnumMap* GetTelemetryOptEnumMap()
{
    return &TELEMETRY_OPT_ENUM_MAP;
}

// The numbers travel in messages as they are, so existing values must keep their meaning and a new
// result needs a new number. It also needs a row in the name table below.
enum FilterResult : int32_t {
    FILTER_RESULT_PASSED = 0,
    FILTER_RESULT_OFFENSIVE = 1,
    FILTER_RESULT_UNPROCESSED = 2,
    FILTER_RESULT_STRING_TOO_LONG = 3,
    FILTER_RESULT_OTHER = 4,
};
inline constexpr TdfEnumInfo FILTER_RESULT_NAMES[] = {
    {"FILTER_RESULT_PASSED", FILTER_RESULT_PASSED},
    {"FILTER_RESULT_OFFENSIVE", FILTER_RESULT_OFFENSIVE},
    {"FILTER_RESULT_UNPROCESSED", FILTER_RESULT_UNPROCESSED},
    {"FILTER_RESULT_STRING_TOO_LONG", FILTER_RESULT_STRING_TOO_LONG},
    {"FILTER_RESULT_OTHER", FILTER_RESULT_OTHER},
};
// The 5 must equal the number of rows above, which run from value 0 to value 4 in enumerator
// order.
inline constexpr TdfEnumMap FILTER_RESULT_ENUM_MAP(FILTER_RESULT_NAMES, 5);
constexpr const TdfEnumMap* GetFilterResultEnumMap()
{
    return &FILTER_RESULT_ENUM_MAP;
}

// Report-type bits of the post-authentication's PSS configuration; none is named.
class PssReportTypes : public TdfBitfield { };

using UInt16Vector = TdfPrimitiveVector<uint16_t, BASE_INTEGER>;
using StringVector = TdfPrimitiveVector<TdfString, BASE_STRING>;
// A configuration's key and value texts; keys match whatever their letter case.
using ConfigMap =
    TdfPrimitiveMap<TdfString, TdfString, BASE_STRING, BASE_STRING, false, false, TdfStringIgnoreCaseLess>;

// Who the client is: sent inside the pre-authentication.
#define CORVA_UTIL_CLIENTDATA(X, C)                                                                          \
    X(C, BOOL, bool, mIitoFlag, "IITO", false, 0, nullptr)                                                   \
    X(C, UINT32, uint32_t, mLocale, "LANG", 0u, 0, nullptr)                                                  \
    X(C, STRING, TdfString, mServiceName, "SVCN", 0, 65, nullptr)                                            \
    X(C, ENUM, int32_t, mClientType, "TYPE", CLIENT_TYPE_GAMEPLAY_USER, 0, ::Corva::GetClientTypeEnumMap())
// The table shows how to read the others. The mServiceName row means a STRING held as TdfString,
// tag SVCN, limit 65 and no enum map; mClientType is an ENUM held as int32_t that starts at
// CLIENT_TYPE_GAMEPLAY_USER and brings its name map. A 0 in the limit column goes with kinds that
// are not strings. C is passed through to each row untouched, for the use of whatever macro is
// given as X.
class ClientData : public Tdf {
    CORVA_TDF_RECORD(ClientData, "Corva::Util::ClientData", CORVA_UTIL_CLIENTDATA)
};

// Which configuration to fetch ("CorvaSDK", "Url", "Game").
#define CORVA_UTIL_FETCHCLIENTCONFIGREQUEST(X, C) X(C, STRING, TdfString, mConfigId, "CFID", 0, 65, nullptr)
// PreAuthRequest embeds this record under FCCR, so a row added here changes the pre-authentication
// message as well as the separate fetch.
class FetchClientConfigRequest : public Tdf {
    CORVA_TDF_RECORD(FetchClientConfigRequest, "Corva::Util::FetchClientConfigRequest",
                     CORVA_UTIL_FETCHCLIENTCONFIGREQUEST)
};

// A configuration's key and value pairs. The map is held by pointer, pointing at its own map.
#define CORVA_UTIL_FETCHCONFIGRESPONSE(X, C)                                                                 \
    X(C, MAP, TdfPointerMember<ConfigMap>, mConfig, "CONF", 0, 0, nullptr)
// PreAuthResponse embeds this record under its own CONF tag, so there the pairs sit two levels
// down: the outer CONF is this record, the inner CONF its map.
class FetchConfigResponse : public Tdf {
    CORVA_TDF_RECORD(FetchConfigResponse, "Corva::Util::FetchConfigResponse", CORVA_UTIL_FETCHCONFIGRESPONSE)

public:
    // The accessor is const but returns a map that can be changed, because the member only points
    // at the map. Holding a const FetchConfigResponse therefore does not stop a caller from
    // editing the pairs. The explicit public label above makes the accessor reachable whatever
    // access the record macro leaves in force.
    ConfigMap& getConfig() const { return mConfig.get(); }
};

#define CORVA_UTIL_USERTEXT(X, C) X(C, STRING, TdfString, mText, "UTXT", 0, 1025, nullptr)
// One text wrapped in a record of its own, because the list below is a TdfStructVector, whose
// elements are records. StringVector is the form for bare strings.
class UserText : public Tdf {
    CORVA_TDF_RECORD(UserText, "Corva::Util::UserText", CORVA_UTIL_USERTEXT)
};
using UserTextVector = TdfStructVector<UserText>;

#define CORVA_UTIL_USERSTRINGLIST(X, C) X(C, LIST, UserTextVector, mTextList, "UTXT", 0, 0, nullptr)
// UTXT names the list here and also the text inside each element. The two do not clash, since they
// belong to different tables.
class UserStringList : public Tdf {
    CORVA_TDF_RECORD(UserStringList, "Corva::Util::UserStringList", CORVA_UTIL_USERSTRINGLIST)
};

// Every row but the last ends in a backslash. A // remark inside the table would swallow the rows
// after it, because lines are joined before comments are stripped, so remarks belong above the
// #define.
#define CORVA_UTIL_FILTEREDUSERTEXT(X, C)                                                                    \
    X(C, ENUM, int32_t, mResult, "DIRT", FILTER_RESULT_PASSED, 0, ::Corva::Util::GetFilterResultEnumMap())   \
    X(C, STRING, TdfString, mText, "UTXT", 0, 513, nullptr)
// The verdict starts as FILTER_RESULT_PASSED, so an entry nobody has judged looks the same as one
// that passed unless another value is written into it. The limit is 513 here against 1025 in
// UserText; the record enforces neither, so a text of 600 characters is within the first table's
// limit and beyond this one's.
class FilteredUserText : public Tdf {
    CORVA_TDF_RECORD(FilteredUserText, "Corva::Util::FilteredUserText", CORVA_UTIL_FILTEREDUSERTEXT)
};
using FilteredUserTextVector = TdfStructVector<FilteredUserText>;

// Both the request and the answer of the profanity filter: one entry per text, in order.
#define CORVA_UTIL_FILTERUSERTEXTRESPONSE(X, C)                                                              \
    X(C, LIST, FilteredUserTextVector, mFilteredTextList, "TLST", 0, 0, nullptr)
// An entry holds only a verdict and a text, with no id, so its position is the sole link to the
// text that was submitted. Skipping one entry would shift the verdicts of all that follow: without
// entry 1, the verdict for text 2 would be read as that for text 1.
class FilterUserTextResponse : public Tdf {
    CORVA_TDF_RECORD(FilterUserTextResponse, "Corva::Util::FilterUserTextResponse",
                     CORVA_UTIL_FILTERUSERTEXTRESPONSE)
};

#define CORVA_UTIL_PSSCONFIG(X, C)                                                                           \
    X(C, STRING, TdfString, mAddress, "ADRS", 0, 65, nullptr)                                                \
    X(C, BLOB, TdfBlob, mSignature, "CSIG", 0, 0, nullptr)                                                   \
    X(C, LIST, StringVector, mIds, "OIDS", 0, 0, nullptr)                                                    \
    X(C, STRING, TdfString, mProjectId, "PJID", 0, 65, nullptr)                                              \
    X(C, UINT32, uint32_t, mPort, "PORT", 0u, 0, nullptr)                                                    \
    X(C, BITFIELD, PssReportTypes, mReportTypes, "RPRT", 0, 0, nullptr)                                      \
    X(C, UINT32, uint32_t, mTitleId, "TIID", 0u, 0, nullptr)
// Embedded in PostAuthResponse under PSS. The port is 32 bits wide while a network port fits in
// 16, so a reader that narrows it has to check the range first; 0 is the starting value.
class PssConfig : public Tdf {
    CORVA_TDF_RECORD(PssConfig, "Corva::Util::PssConfig", CORVA_UTIL_PSSCONFIG)
};

#define CORVA_UTIL_GETTELEMETRYSERVERREQUEST(X, C)                                                           \
    X(C, STRING, TdfString, mMacAddress, "CMAC", 0, 33, nullptr)                                             \
    X(C, STRING, TdfString, mServerName, "SNAM", 0, 65, nullptr)
// Both members are texts, the MAC address included, so whoever fills the record formats the
// address first.
class GetTelemetryServerRequest : public Tdf {
    CORVA_TDF_RECORD(GetTelemetryServerRequest, "Corva::Util::GetTelemetryServerRequest",
                     CORVA_UTIL_GETTELEMETRYSERVERREQUEST)
};

#define CORVA_UTIL_GETTELEMETRYSERVERRESPONSE(X, C)                                                          \
    X(C, STRING, TdfString, mAddress, "ADRS", 0, 65, nullptr)                                                \
    X(C, CHAR, char, mIsAnonymous, "ANON", 0, 0, nullptr)                                                    \
    X(C, STRING, TdfString, mDisabled, "DISA", 0, 1025, nullptr)                                             \
    X(C, STRING, TdfString, mFilter, "FILT", 0, 1025, nullptr)                                               \
    X(C, UINT32, uint32_t, mLocale, "LOC", 0u, 0, nullptr)                                                   \
    X(C, STRING, TdfString, mNoToggleOk, "NOOK", 0, 1025, nullptr)                                           \
    X(C, UINT32, uint32_t, mPort, "PORT", 0u, 0, nullptr)                                                    \
    X(C, UINT32, uint32_t, mSendDelay, "SDLY", 0u, 0, nullptr)                                               \
    X(C, STRING, TdfString, mSessionId, "SESS", 0, 33, nullptr)                                              \
    X(C, STRING, TdfString, mKey, "SKEY", 0, 513, nullptr)                                                   \
    X(C, UINT32, uint32_t, mSendPercentage, "SPCT", 0u, 0, nullptr)                                          \
    X(C, STRING, TdfString, mUseServerTime, "STIM", 0, 9, nullptr)
// Several members are not the type their names suggest. mIsAnonymous is a CHAR, mDisabled,
// mNoToggleOk and mUseServerTime are strings, so they must be read as text and not tested as
// flags. A tag's type also holds for its own table only: ANON is a BOOL in PreAuthResponse, and
// STIM is a UINT32 in PingResponse.
class GetTelemetryServerResponse : public Tdf {
    CORVA_TDF_RECORD(GetTelemetryServerResponse, "Corva::Util::GetTelemetryServerResponse",
                     CORVA_UTIL_GETTELEMETRYSERVERRESPONSE)
};

#define CORVA_UTIL_GETTICKERSERVERRESPONSE(X, C)                                                             \
    X(C, STRING, TdfString, mAddress, "ADRS", 0, 65, nullptr)                                                \
    X(C, UINT32, uint32_t, mPort, "PORT", 0u, 0, nullptr)                                                    \
    X(C, STRING, TdfString, mKey, "SKEY", 0, 513, nullptr)
// Uses the tags ADRS, PORT and SKEY with the same types and limits as the telemetry answer, but
// shares no base with it, so a change to one has to be repeated in the other if both are to agree.
class GetTickerServerResponse : public Tdf {
    CORVA_TDF_RECORD(GetTickerServerResponse, "Corva::Util::GetTickerServerResponse",
                     CORVA_UTIL_GETTICKERSERVERRESPONSE)
};

#define CORVA_UTIL_PINGRESPONSE(X, C) X(C, UINT32, uint32_t, mServerTime, "STIM", 0u, 0, nullptr)
// The time is an unsigned 32-bit number, so subtracting a later value from an earlier one wraps to
// a huge result instead of going negative.
class PingResponse : public Tdf {
    CORVA_TDF_RECORD(PingResponse, "Corva::Util::PingResponse", CORVA_UTIL_PINGRESPONSE)
};

#define CORVA_UTIL_PREAUTHREQUEST(X, C)                                                                      \
    X(C, RECORD_AT, ClientData, mClientData, "CDAT", 0, 0, nullptr)                                          \
    X(C, RECORD_AT, ::Corva::ClientInfo, mClientInfo, "CINF", 0, 0, nullptr)                                 \
    X(C, RECORD_AT, FetchClientConfigRequest, mFetchClientConfig, "FCCR", 0, 0, nullptr)
// The three parts are whole records embedded by type, not pointers, so ClientData and
// FetchClientConfigRequest have to be complete types by this point. They are filled in place
// through the members.
class PreAuthRequest : public Tdf {
    CORVA_TDF_RECORD(PreAuthRequest, "Corva::Util::PreAuthRequest", CORVA_UTIL_PREAUTHREQUEST)
};

#define CORVA_UTIL_PREAUTHRESPONSE(X, C)                                                                     \
    X(C, BOOL, bool, mAnonymousChildAccountsEnabled, "ANON", false, 0, nullptr)                              \
    X(C, STRING, TdfString, mAuthenticationSource, "ASRC", 0, 65, nullptr)                                   \
    X(C, LIST, UInt16Vector, mComponentIds, "CIDS", 0, 0, nullptr)                                           \
    X(C, STRING, TdfString, mParentalConsentEntitlementGroupName, "CNGN", 0, 65, nullptr)                    \
    X(C, RECORD_AT, FetchConfigResponse, mConfig, "CONF", 0, 0, nullptr)                                     \
    X(C, STRING, TdfString, mInstanceName, "INST", 0, 257, nullptr)                                          \
    X(C, BOOL, bool, mUnderageSupported, "MINR", false, 0, nullptr)                                          \
    X(C, STRING, TdfString, mPersonaNamespace, "NASP", 0, 33, nullptr)                                       \
    X(C, STRING, TdfString, mLegalDocGameIdentifier, "PILD", 0, 65, nullptr)                                 \
    X(C, STRING, TdfString, mPlatform, "PLAT", 0, 257, nullptr)                                              \
    X(C, STRING, TdfString, mParentalConsentEntitlementTag, "PTAG", 0, 65, nullptr)                          \
    X(C, RECORD_AT, ::Corva::QosConfigInfo, mQosSettings, "QOSS", 0, 0, nullptr)                             \
    X(C, STRING, TdfString, mRegistrationSource, "RSRC", 0, 65, nullptr)                                     \
    X(C, STRING, TdfString, mServerVersion, "SVER", 0, 257, nullptr)
// The configuration pairs are reached through mConfig.getConfig(), and findConfigValue takes
// mConfig directly. Component ids are 16 bits wide. The two BOOL members start as false, so an
// untouched record reads as having neither feature.
class PreAuthResponse : public Tdf {
    CORVA_TDF_RECORD(PreAuthResponse, "Corva::Util::PreAuthResponse", CORVA_UTIL_PREAUTHRESPONSE)
};

#define CORVA_UTIL_USEROPTIONS(X, C)                                                                         \
    X(C, ENUM, int32_t, mTelemetryOpt, "TMOP", TELEMETRY_OPT_OUT, 0,                                         \
      ::Corva::Util::GetTelemetryOptEnumMap())                                                               \
    X(C, ID64, int64_t, mUserId, "UID", 0, 0, nullptr)
// The choice starts as TELEMETRY_OPT_OUT, so a record that nobody filled means no consent to
// telemetry.
class UserOptions : public Tdf {
    CORVA_TDF_RECORD(UserOptions, "Corva::Util::UserOptions", CORVA_UTIL_USEROPTIONS)
};

#define CORVA_UTIL_POSTAUTHRESPONSE(X, C)                                                                    \
    X(C, RECORD_AT, PssConfig, mPssConfig, "PSS", 0, 0, nullptr)                                             \
    X(C, RECORD_AT, GetTelemetryServerResponse, mTelemetryServer, "TELE", 0, 0, nullptr)                     \
    X(C, RECORD_AT, GetTickerServerResponse, mTickerServer, "TICK", 0, 0, nullptr)                           \
    X(C, RECORD_AT, UserOptions, mUserOptions, "UROP", 0, 0, nullptr)
// Its four parts are independent records, each with its own starting values. An empty address or a
// port of 0 in one of them says nothing about the others.
class PostAuthResponse : public Tdf {
    CORVA_TDF_RECORD(PostAuthResponse, "Corva::Util::PostAuthResponse", CORVA_UTIL_POSTAUTHRESPONSE)
};

#define CORVA_UTIL_USERSETTINGSLOADREQUEST(X, C)                                                             \
    X(C, STRING, TdfString, mKey, "KEY", 0, 33, nullptr)                                                     \
    X(C, ID64, int64_t, mUserId, "UID", 0, 0, nullptr)
// A setting is addressed by the pair of user id and key. The id is a signed 64-bit number that
// starts at 0.
class UserSettingsLoadRequest : public Tdf {
    CORVA_TDF_RECORD(UserSettingsLoadRequest, "Corva::Util::UserSettingsLoadRequest",
                     CORVA_UTIL_USERSETTINGSLOADREQUEST)
};

#define CORVA_UTIL_USERSETTINGSSAVEREQUEST(X, C)                                                             \
    X(C, STRING, TdfString, mData, "DATA", 0, 3001, nullptr)                                                 \
    X(C, STRING, TdfString, mKey, "KEY", 0, 33, nullptr)                                                     \
    X(C, ID64, int64_t, mUserId, "UID", 0, 0, nullptr)
// Carries the load request's KEY and UID with the same types and limits, plus the value as one
// text. Its limit of 3001 equals that of UserSettingsResponse, so a value within the limit when
// saved is also within it when loaded.
class UserSettingsSaveRequest : public Tdf {
    CORVA_TDF_RECORD(UserSettingsSaveRequest, "Corva::Util::UserSettingsSaveRequest",
                     CORVA_UTIL_USERSETTINGSSAVEREQUEST)
};

#define CORVA_UTIL_USERSETTINGSRESPONSE(X, C)                                                                \
    X(C, STRING, TdfString, mData, "DATA", 0, 3001, nullptr)                                                 \
    X(C, STRING, TdfString, mKey, "KEY", 0, 33, nullptr)
// Has no user id, unlike the two requests, so a reader can check which key the answer is for but
// must remember for itself which user it asked about.
class UserSettingsResponse : public Tdf {
    CORVA_TDF_RECORD(UserSettingsResponse, "Corva::Util::UserSettingsResponse",
                     CORVA_UTIL_USERSETTINGSRESPONSE)
};

// The request of a command nothing sends; only its member table exists.
#define CORVA_UTIL_SUSPENDUSERPINGREQUEST(X, C)                                                              \
    X(C, TIME_VALUE, TimeValue, mSuspendTime, "TVAL", 0, 0, nullptr)
class SuspendUserPingRequest : public Tdf {
    CORVA_TDF_RECORD(SuspendUserPingRequest, "Corva::Util::SuspendUserPingRequest",
                     CORVA_UTIL_SUSPENDUSERPINGREQUEST)
};

// The profanity filter's request from the game's texts: one entry per text, in order, each
// marked unprocessed (2).
void fillFilterRequest(const UserStringList& texts, FilterUserTextResponse& request);

// The value text of a configuration key, matched without regard to case; null when absent.
const char* findConfigValue(const FetchConfigResponse& config, const char* key);

// The game's one user setting and the error that says nothing is stored under it yet.
inline constexpr const char* SHARE_USAGE_KEY = "SHARE_USAGE";

// Applies a settings load's outcome to the share-usage choice: a response under the key sets it
// to whether the value is "TRUE"; UTIL_USS_RECORD_NOT_FOUND leaves it and counts as success.
// Returns the error the game sees (0 on success).
int32_t applyShareUsageLoad(int32_t error, const UserSettingsResponse* response, bool& choice);

} // namespace Util
} // namespace Corva
