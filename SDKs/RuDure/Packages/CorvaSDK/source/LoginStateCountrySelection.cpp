// The login state that asks for the country and the date of birth, and checks the age.
#include "CorvaSDK/LoginStateMachine.h"

#include <cstdio>

#include "CorvaSDK/CorvaErrors.h"
#include "CorvaSDK/LoginManager.h"
#include "CorvaSDK/gen/AuthenticationComponent.h"

#include "LoginHelpers.h"

namespace Corva {
namespace LoginManager {

void LoginStateCountrySelection::onRepromptDisplay()
{
    mManager.notify(Call::CALL_DISPLAY_COUNTRY_SELECT, 0, true);
}

void LoginStateCountrySelection::onSetCreateAccountInfo(const char* country, int32_t day, int32_t month,
                                                        int32_t year)
{
    LoginData& data = loginData();
    Authentication::CheckAgeReqRequest request(MEM_GROUP_FRAMEWORK_TEMP);
    request.mCountry.set(country != nullptr ? country : "");
    request.mBirthDay = day;
    request.mBirthMonth = month;
    request.mBirthYear = year;
    std::snprintf(data.mCountry, sizeof(data.mCountry), "%.2s", country != nullptr ? country : "");
    data.mBirthDay = day;
    data.mBirthMonth = month;
    data.mBirthYear = year;
    send(AuthenticationComponent::CMD_CHECK_AGE_REQ, &request, &LoginStateCountrySelection::ageCheckCb,
         NoExtra());
}

void LoginStateCountrySelection::ageCheckCb(const Authentication::CheckAgeReqResponse* reply,
                                            const Authentication::FieldValidateErrorList*, int32_t error,
                                            JobId, const NoExtra&)
{
    if (error == 0 && reply == nullptr)
        error = SDK_ERR_DECODE_FAILED;
    if (error != 0) {
        mManager.notify(Call::CALL_PREPARE_FOR_CREATE_ACCOUNT_ERROR, error, false);
        return;
    }
    LoginData& data = loginData();
    data.mIsOfLegalContactAge = reply->mIsOfLegalContactAge != 0;
    data.mRequiresParentalApproval = reply->mRequiresParentalApproval != 0;
    data.mMustBeAnonymous = reply->mMustBeAnonymous != 0;
    changeState(LOGIN_STATE_DISPLAY_LEGAL_DOCS, LOGIN_STATE_ACCOUNT_CREATION);
}

} // namespace LoginManager
} // namespace Corva
