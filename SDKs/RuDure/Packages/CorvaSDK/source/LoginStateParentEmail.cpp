// The login state that asks for a parent's e-mail address.
#include "CorvaSDK/LoginStateMachine.h"

#include "CorvaSDK/LoginManager.h"
#include "CorvaSDK/gen/AuthenticationComponent.h"

#include "LoginHelpers.h"

namespace Corva {
namespace LoginManager {

void LoginStateParentEmail::onRepromptDisplay()
{
    mManager.notify(Call::CALL_DISPLAY_PARENT_EMAIL, 0, false);
}

void LoginStateParentEmail::onParentsEmail(const char* email)
{
    Authentication::UpdateAccountRequest request(MEM_GROUP_FRAMEWORK_TEMP);
    request.mUserId = mSession.mSessionInfo.mUserId;
    request.mParentEmail.set(email != nullptr ? email : "");
    send(AuthenticationComponent::CMD_UPDATE_PARENTAL_EMAIL, &request, &LoginStateParentEmail::parentsEmailCb,
         NoExtra());
}

void LoginStateParentEmail::parentsEmailCb(const void*, const void*, int32_t error, JobId, const NoExtra&)
{
    if (error != 0) {
        mManager.notify(Call::CALL_PREPARE_FOR_CREATE_ACCOUNT_ERROR, error, false);
        return;
    }
    // The parent decides now: the session ends, and its loss brings the machine back to Init.
    disconnect(AuthenticationComponent::AUTH_ERR_PENDING);
}

} // namespace LoginManager
} // namespace Corva
