// The login state that creates an account.
#include "CorvaSDK/LoginStateMachine.h"

#include "CorvaSDK/CorvaErrors.h"
#include "CorvaSDK/LoginManager.h"
#include "CorvaSDK/gen/AuthenticationComponent.h"

#include "LoginHelpers.h"

namespace Corva {
namespace LoginManager {

void LoginStateAccountCreation::onEntry()
{
    LoginData& data = loginData();
    if (!data.mIsGuest) {
        onRepromptDisplay();
        return;
    }
    // A guest's account is made without asking.
    Authentication::CreateAccountParameters params(MEM_GROUP_FRAMEWORK_TEMP);
    params.mCountry.set(data.mCountry);
    params.mLanguage.set("en");
    onCreateAccount(params);
}

void LoginStateAccountCreation::onRepromptDisplay()
{
    mManager.notify(Call::CALL_DISPLAY_CREATE_ACCOUNT, 0, true);
}

void LoginStateAccountCreation::onCreateAccount(const Authentication::CreateAccountParameters& params)
{
    LoginData& data = loginData();
    copyText(data.mEmail, params.mEmail.c_str());
    copyText(data.mPersonaName, params.mPersonaName.c_str());
    wipe(data.mPassword);
    copyText(data.mPassword, params.mPassword.c_str());
    Authentication::CreateAccountParameters& created = data.mConsoleCreateAccountRequest.mCreateParams;
    if (&created != &params) {
        TdfCopier copier;
        copier.visit(created, params);
    }
    created.mTosVersion.set(data.mTosUri);
    created.mTosUri.set(data.mTosUri);
    created.mPrivacyPolicyUri.set(data.mPrivacyPolicyUri);
    created.mCountry.set(data.mCountry);
    created.mBirthDay = data.mBirthDay;
    created.mBirthMonth = data.mBirthMonth;
    created.mBirthYear = data.mBirthYear;
    // An under-age player is never signed up for the second list, whatever the game passed.
    if (!data.mIsOfLegalContactAge)
        created.mThirdPartyOptIn = 0;
    created.mIsGuest = data.mIsGuest ? 1 : 0;
    created.mDeviceId = data.mDeviceId;
    send(AuthenticationComponent::CMD_CREATE_ACCOUNT, &created, &LoginStateAccountCreation::createAccountCb,
         NoExtra());
}

void LoginStateAccountCreation::createAccountCb(const Authentication::CreateAccountResponse* reply,
                                                const Authentication::FieldValidateErrorList* errors,
                                                int32_t error, JobId, const NoExtra&)
{
    if (corvaState() < CorvaStateProvider::STATE_SERVER_CONNECTED)
        return;
    LoginData& data = loginData();
    if (reply != nullptr && reply->mPersonaName.c_str()[0] != '\0')
        copyText(data.mPersonaName, reply->mPersonaName.c_str());
    if (error == AuthenticationComponent::AUTH_ERR_PENDING) {
        disconnect(AuthenticationComponent::AUTH_ERR_PENDING);
        return;
    }
    if (error == 0 && reply == nullptr)
        error = SDK_ERR_DECODE_FAILED;
    if (error != 0) {
        // The listeners see the server's field list, or an empty one when it sent none.
        if (errors != nullptr) {
            mSession.mListeners.dispatch(&LoginManagerListener::onCreateAccountError, error,
                                         std::cref(*errors));
        } else {
            const Authentication::FieldValidateErrorList none(MEM_GROUP_FRAMEWORK_TEMP);
            mSession.mListeners.dispatch(&LoginManagerListener::onCreateAccountError, error, std::cref(none));
        }
        return;
    }
    mSession.mSessionInfo.mUserId = reply->mUserId;
    setCorvaState(CorvaStateProvider::STATE_AUTHENTICATING);
    if (data.mIsGuest)
        doLoginAsGuest();
    else if (data.mEmail[0] == '\0')
        doFullLogin("", data.mPassword, data.mPersonaName);
    else
        changeState(LOGIN_STATE_PERSONA);
}

} // namespace LoginManager
} // namespace Corva
