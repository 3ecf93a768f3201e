// The login state that asks for the account and signs in with it.
#include "CorvaSDK/LoginStateMachine.h"

#include "CorvaSDK/LoginManager.h"
#include "CorvaSDK/gen/AuthenticationComponent.h"

#include "LoginHelpers.h"

namespace Corva {
namespace LoginManager {

void LoginStateLoginPrompt::onEntry()
{
    LoginData& data = loginData();
    if (mMachine.getPreviousStateId() != LOGIN_STATE_PERSONA && data.mLoginMode == LoginData::MODE_DEVICE &&
        data.mSignInSingleAccount && data.mUserDetailsList.size() == 1) {
        onLoginDevice(data.mUserDetailsList[0]->mEmail.c_str());
        return;
    }
    onRepromptDisplay();
}

void LoginStateLoginPrompt::onPrepareForCreateAccount()
{
    changeState(LOGIN_STATE_COUNTRY_SELECTION);
}

void LoginStateLoginPrompt::onRepromptDisplay()
{
    mManager.notify(Call::CALL_DISPLAY_LOGIN, 0, true);
}

void LoginStateLoginPrompt::sendLogin(const Authentication::LoginRequest& request)
{
    setCorvaState(CorvaStateProvider::STATE_AUTHENTICATING);
    send(AuthenticationComponent::CMD_LOGIN, &request, &LoginStateLoginPrompt::loginCb, NoExtra());
}

void LoginStateLoginPrompt::onLogin(const char* email, const char* password, const char* token,
                                    int32_t tokenType)
{
    LoginData& data = loginData();
    data.mPersonaName[0] = '\0';
    copyText(data.mEmail, email);
    wipe(data.mPassword);
    copyText(data.mPassword, password);
    if (token != nullptr) {
        wipe(data.mAuthToken);
        copyText(data.mAuthToken, token);
    }
    data.mTokenType = tokenType;
    Authentication::LoginRequest request(MEM_GROUP_FRAMEWORK_TEMP);
    request.mEmail.set(data.mEmail);
    request.mPassword.set(data.mPassword);
    request.mDeviceId = data.mDeviceId;
    request.mToken.set(data.mAuthToken);
    request.mTokenType = data.mTokenType;
    sendLogin(request);
}

void LoginStateLoginPrompt::onLoginDevice(const char* email)
{
    LoginData& data = loginData();
    copyText(data.mEmail, email);
    Authentication::LoginRequest request(MEM_GROUP_FRAMEWORK_TEMP);
    request.mEmail.set(data.mEmail);
    request.mDeviceId = data.mDeviceId;
    sendLogin(request);
}

void LoginStateLoginPrompt::onLoginPersona(const char* personaName, const char* password)
{
    copyText(loginData().mPersonaName, personaName);
    doFullLogin("", password, personaName);
}

void LoginStateLoginPrompt::loginCb(const Authentication::LoginResponse* reply,
                                    const Authentication::CreateAccountResponse* errorRecord, int32_t error,
                                    JobId, const NoExtra&)
{
    if (!takeLoginReply(reply != nullptr, &error))
        return;
    LoginData& data = loginData();
    data.mLastLoginError = error;
    if (error == AuthenticationComponent::AUTH_ERR_PENDING) {
        if (errorRecord != nullptr)
            mSession.mSessionInfo.mUserId = errorRecord->mUserId;
        changeState(LOGIN_STATE_PARENT_EMAIL, LOGIN_STATE_LOGIN_PROMPT);
        return;
    }
    if (error != 0) {
        mManager.notify(Call::CALL_LOGIN_FAILURE, error, false);
        return;
    }
    data.mIsOfLegalContactAge = reply->mIsOfLegalContactAge != 0;
    copyPersonas(data.mPersonaDetailsList, reply->mPersonaDetailsList);
    if (reply->mPcLoginToken.c_str()[0] != '\0')
        mManager.keepLoginToken(reply->mPcLoginToken.c_str());
    mSession.mPersisted.miPersonaId = 0;
    mSession.mSessionInfo.mUserId = reply->mUserId;
    if (mMachine.getIgnoreLegalDocumentUpdate() || reply->mNeedsLegalDoc == 0) {
        changeState(LOGIN_STATE_PERSONA);
        return;
    }
    data.mNeedsTos = reply->mNeedsLegalDoc != 0;
    if (reply->mTosUri.c_str()[0] != '\0' && reply->mLegalDocHost.c_str()[0] != '\0') {
        copyText(data.mLegalDocHost, reply->mLegalDocHost.c_str());
        copyText(data.mPrivacyPolicyUri, reply->mPrivacyPolicyUri.c_str());
        copyText(data.mTosUri, reply->mTosUri.c_str());
    }
    changeState(LOGIN_STATE_DISPLAY_LEGAL_DOCS, LOGIN_STATE_PERSONA);
}

} // namespace LoginManager
} // namespace Corva
