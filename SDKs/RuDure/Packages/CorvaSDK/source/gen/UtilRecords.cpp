/*
 * Expands the member tables of the Util records and adds three helpers around them. One turns a
 * list of texts into a filter request, one looks up a value in a fetched configuration, and one
 * reads the share-usage choice out of a settings reply. The helpers keep no state and work only on
 * the records passed in.
 */
#include "CorvaSDK/gen/UtilRecords.h"

#include <cstring>

#include "CorvaSDK/TdfVisitor.h"
#include "CorvaSDK/gen/UtilComponent.h"

namespace Corva {
namespace Util {

CORVA_TDF_MEMBER_TABLE(ClientData, CLIENTDATA_TDF_MEMBER_INFO, CORVA_UTIL_CLIENTDATA)
CORVA_TDF_MEMBER_TABLE(FetchClientConfigRequest, FETCHCLIENTCONFIGREQUEST_TDF_MEMBER_INFO,
                       CORVA_UTIL_FETCHCLIENTCONFIGREQUEST)
CORVA_TDF_MEMBER_TABLE(FetchConfigResponse, FETCHCONFIGRESPONSE_TDF_MEMBER_INFO,
                       CORVA_UTIL_FETCHCONFIGRESPONSE)
CORVA_TDF_MEMBER_TABLE(UserText, USERTEXT_TDF_MEMBER_INFO, CORVA_UTIL_USERTEXT)
CORVA_TDF_MEMBER_TABLE(UserStringList, USERSTRINGLIST_TDF_MEMBER_INFO, CORVA_UTIL_USERSTRINGLIST)
CORVA_TDF_MEMBER_TABLE(FilteredUserText, FILTEREDUSERTEXT_TDF_MEMBER_INFO, CORVA_UTIL_FILTEREDUSERTEXT)
CORVA_TDF_MEMBER_TABLE(FilterUserTextResponse, FILTERUSERTEXTRESPONSE_TDF_MEMBER_INFO,
                       CORVA_UTIL_FILTERUSERTEXTRESPONSE)
CORVA_TDF_MEMBER_TABLE(PssConfig, PSSCONFIG_TDF_MEMBER_INFO, CORVA_UTIL_PSSCONFIG)
CORVA_TDF_MEMBER_TABLE(GetTelemetryServerRequest, GETTELEMETRYSERVERREQUEST_TDF_MEMBER_INFO,
                       CORVA_UTIL_GETTELEMETRYSERVERREQUEST)
CORVA_TDF_MEMBER_TABLE(GetTelemetryServerResponse, GETTELEMETRYSERVERRESPONSE_TDF_MEMBER_INFO,
                       CORVA_UTIL_GETTELEMETRYSERVERRESPONSE)
CORVA_TDF_MEMBER_TABLE(GetTickerServerResponse, GETTICKERSERVERRESPONSE_TDF_MEMBER_INFO,
                       CORVA_UTIL_GETTICKERSERVERRESPONSE)
CORVA_TDF_MEMBER_TABLE(PingResponse, PINGRESPONSE_TDF_MEMBER_INFO, CORVA_UTIL_PINGRESPONSE)
CORVA_TDF_MEMBER_TABLE(PreAuthRequest, PREAUTHREQUEST_TDF_MEMBER_INFO, CORVA_UTIL_PREAUTHREQUEST)
CORVA_TDF_MEMBER_TABLE(PreAuthResponse, PREAUTHRESPONSE_TDF_MEMBER_INFO, CORVA_UTIL_PREAUTHRESPONSE)
CORVA_TDF_MEMBER_TABLE(UserOptions, USEROPTIONS_TDF_MEMBER_INFO, CORVA_UTIL_USEROPTIONS)
CORVA_TDF_MEMBER_TABLE(PostAuthResponse, POSTAUTHRESPONSE_TDF_MEMBER_INFO, CORVA_UTIL_POSTAUTHRESPONSE)
CORVA_TDF_MEMBER_TABLE(UserSettingsLoadRequest, USERSETTINGSLOADREQUEST_TDF_MEMBER_INFO,
                       CORVA_UTIL_USERSETTINGSLOADREQUEST)
CORVA_TDF_MEMBER_TABLE(UserSettingsSaveRequest, USERSETTINGSSAVEREQUEST_TDF_MEMBER_INFO,
                       CORVA_UTIL_USERSETTINGSSAVEREQUEST)
CORVA_TDF_MEMBER_TABLE(UserSettingsResponse, USERSETTINGSRESPONSE_TDF_MEMBER_INFO,
                       CORVA_UTIL_USERSETTINGSRESPONSE)
CORVA_TDF_MEMBER_TABLE(SuspendUserPingRequest, SUSPENDUSERPINGREQUEST_TDF_MEMBER_INFO,
                       CORVA_UTIL_SUSPENDUSERPINGREQUEST)

void fillFilterRequest(const UserStringList& texts, FilterUserTextResponse& request)
{
    const UserTextVector& source = texts.mTextList;
    FilteredUserTextVector& target = request.mFilteredTextList;
    // Old entries go first, so a reused request ends up with entry i matching text i of the
    // source.
    target.clearAll(true);
    for (uint32_t i = 0; i < source.size(); ++i) {
        FilteredUserText* entry = target.pull_back();
        // When no further entry can be made, filling stops and the entries already made stay in
        // the request.
        if (entry == nullptr)
            return;
        // Each text starts out as unprocessed.
        entry->mResult = FILTER_RESULT_UNPROCESSED;
        entry->mText.set(source[i]->mText.c_str());
    }
}

const char* findConfigValue(const FetchConfigResponse& config, const char* key)
{
    // A null key and a key that is not in the map both give null, so the caller sees one "not
    // found" result.
    if (key == nullptr)
        return nullptr;
    const TdfString* value = config.getConfig().find(key);
    // The text belongs to the configuration's map, so the pointer must not be used after the
    // configuration changes or goes away.
    return value ? value->c_str() : nullptr;
}

int32_t applyShareUsageLoad(int32_t error, const UserSettingsResponse* response, bool& choice)
{
    // A user who never saved the setting is no failure: the result is 0 and choice keeps the value
    // the caller put in, which acts as the default.
    if (error == UtilComponent::UTIL_USS_RECORD_NOT_FOUND)
        return 0;
    if (error != 0)
        return error;
    // Only a reply for the share-usage key touches choice. The comparison is exact: "TRUE" gives
    // true, while "true", "1" or an empty text gives false.
    if (response != nullptr && std::strcmp(response->mKey.c_str(), SHARE_USAGE_KEY) == 0)
        choice = std::strcmp(response->mData.c_str(), "TRUE") == 0;
    // A missing response or another key also ends here, with success and choice unchanged.
    return 0;
}

} // namespace Util
} // namespace Corva
