// The first login state: the start of a sign-in, by prompt, device, silent or token.
#include "CorvaSDK/LoginStateMachine.h"

#include <cstring>

#include "CorvaSDK/CorvaErrors.h"
#include "CorvaSDK/LoginManager.h"
#include "CorvaSDK/gen/AuthenticationComponent.h"

#include "LoginHelpers.h"

namespace Corva {
namespace LoginManager {

bool LoginStateInit::connected()
{
    if (corvaState() >= CorvaStateProvider::STATE_SERVER_CONNECTED)
        return true;
    mManager.notify(Call::CALL_SDK_ERROR, SDK_ERR_NOT_CONNECTED, true);
    return false;
}

void LoginStateInit::onStartLoginProcess()
{
    copyText(loginData().mPlatform, "pc");
    if (!connected())
        return;
    loginData().mLoginMode = LoginData::MODE_INTERACTIVE;
    changeState(LOGIN_STATE_LOGIN_PROMPT);
}

void LoginStateInit::onStartDeviceLoginProcess(bool signInSingleAccount, uint64_t deviceId)
{
    LoginData& data = loginData();
    copyText(data.mPlatform, "pc");
    data.mDeviceId = deviceId;
    if (!connected())
        return;
    data.mLoginMode = LoginData::MODE_DEVICE;
    data.mSignInSingleAccount = signInSingleAccount;
    Authentication::ListDeviceAccountsRequest request(MEM_GROUP_FRAMEWORK_TEMP);
    request.mDeviceId = data.mDeviceId;
    send(AuthenticationComponent::CMD_LIST_DEVICE_ACCOUNTS, &request, &LoginStateInit::listDeviceAccountsCb,
         NoExtra());
}

void LoginStateInit::listDeviceAccountsCb(const Authentication::ListDeviceAccountsResponse* reply,
                                          const void*, int32_t error, JobId, const NoExtra&)
{
    if (error == AuthenticationComponent::AUTH_ERR_NO_ACCOUNT) {
        changeState(LOGIN_STATE_LOGIN_PROMPT);
        return;
    }
    if (error == 0 && reply == nullptr)
        error = SDK_ERR_DECODE_FAILED;
    if (error != 0) {
        mManager.notify(Call::CALL_LOGIN_FAILURE, error, false);
        return;
    }
    Authentication::UserDetailsVector& accounts = loginData().mUserDetailsList;
    accounts.release();
    TdfCopier copier;
    for (size_t i = 0; i < reply->mUserList.size(); ++i) {
        if (Authentication::UserDetails* copy = accounts.pull_back())
            copier.visit(*copy, *reply->mUserList[i]);
    }
    changeState(LOGIN_STATE_LOGIN_PROMPT);
}

void LoginStateInit::onStartSilentLoginProcess(const PersistedLoginInfo* info)
{
    if (!connected())
        return;
    loginData().mLoginMode = LoginData::MODE_TOKEN;
    PersistedLoginInfo& kept = mSession.mPersisted;
    if (info != nullptr && info != &kept) {
        // An empty token of the kind a login reply gives would wipe the kept one: it is not taken.
        if (info->maToken[0] != '\0' || info->miTokenType != Authentication::PCLOGINTOKEN) {
            std::memcpy(kept.maToken, info->maToken, sizeof(kept.maToken));
            kept.maToken[sizeof(kept.maToken) - 1] = '\0';
            kept.miTokenType = info->miTokenType;
        }
        kept.miPersonaId = info->miPersonaId;
    }
    Authentication::SilentLoginRequest request(MEM_GROUP_FRAMEWORK_TEMP);
    request.mAuthToken.set(kept.maToken);
    request.mPersonaId = kept.miPersonaId;
    request.mTokenType = kept.miTokenType;
    setCorvaState(CorvaStateProvider::STATE_AUTHENTICATING);
    send(AuthenticationComponent::CMD_SILENT_LOGIN, &request, &LoginStateInit::fullLoginCb, NoExtra());
}

void LoginStateInit::onStartPelmarLoginProcess(const char* token, int32_t tokenType)
{
    if (!connected())
        return;
    loginData().mLoginMode = LoginData::MODE_TOKEN;
    Authentication::PelmarLoginRequest request(MEM_GROUP_FRAMEWORK_TEMP);
    request.mAuthToken.set(token != nullptr ? token : "");
    request.mTokenType = tokenType;
    setCorvaState(CorvaStateProvider::STATE_AUTHENTICATING);
    send(AuthenticationComponent::CMD_PELMAR_LOGIN, &request, &LoginStateInit::fullLoginCb, NoExtra());
}

} // namespace LoginManager
} // namespace Corva
