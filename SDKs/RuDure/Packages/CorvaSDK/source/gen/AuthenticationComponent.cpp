/*
 * Sends authentication requests for a user and resolves the names of the component's commands and
 * errors. createComponent registers the createInstance factory with each user's manager, and the
 * component built there is the sender of every request. The request methods add no logic of their
 * own: each pairs a command id with its request, callback and response types and leaves the
 * sending to sendComponentRequest, whose job id they return.
 */
#include "CorvaSDK/gen/AuthenticationComponent.h"

#include <new>

#include "ComponentProxy.h"
#include "CorvaSDK/ComponentManager.h"
#include "CorvaSDK/CorvaHub.h"

namespace Corva {
namespace Authentication {

namespace {

// Each row pairs a command constant with its text by hand, so nothing ties the two together at
// compile time. A wrong text would only show up as a wrong name from getCommandName; requests are
// sent by id and do not read this table.
constexpr ComponentNameEntry kCommands[] = {
    {AuthenticationComponent::CMD_CREATE_ACCOUNT, "createAccount"},
    {AuthenticationComponent::CMD_UPDATE_ACCOUNT, "updateAccount"},
    {AuthenticationComponent::CMD_UPDATE_PARENTAL_EMAIL, "updateParentalEmail"},
    {AuthenticationComponent::CMD_GET_ACCOUNT, "getAccount"},
    {AuthenticationComponent::CMD_GET_AUTH_TOKEN, "getAuthToken"},
    {AuthenticationComponent::CMD_GET_HANDOFF_TOKEN, "getHandoffToken"},
    {AuthenticationComponent::CMD_GET_PASSWORD_RULES, "getPasswordRules"},
    {AuthenticationComponent::CMD_LOGIN, "login"},
    {AuthenticationComponent::CMD_ACCEPT_TOS, "acceptTos"},
    {AuthenticationComponent::CMD_GET_TOS_INFO, "getTosInfo"},
    {AuthenticationComponent::CMD_PASSWORD_FORGOT, "passwordForgot"},
    {AuthenticationComponent::CMD_GET_TERMS_AND_CONDITIONS_CONTENT, "getTermsAndConditionsContent"},
    {AuthenticationComponent::CMD_GET_PRIVACY_POLICY_CONTENT, "getPrivacyPolicyContent"},
    {AuthenticationComponent::CMD_SILENT_LOGIN, "silentLogin"},
    {AuthenticationComponent::CMD_CHECK_AGE_REQ, "checkAgeReq"},
    {AuthenticationComponent::CMD_GET_OPT_IN, "getOptIn"},
    {AuthenticationComponent::CMD_ENABLE_OPT_IN, "enableOptIn"},
    {AuthenticationComponent::CMD_DISABLE_OPT_IN, "disableOptIn"},
    {AuthenticationComponent::CMD_EXPRESS_LOGIN, "expressLogin"},
    {AuthenticationComponent::CMD_LOGOUT, "logout"},
    {AuthenticationComponent::CMD_CREATE_PERSONA, "createPersona"},
    {AuthenticationComponent::CMD_GET_PERSONA, "getPersona"},
    {AuthenticationComponent::CMD_LIST_PERSONAS, "listPersonas"},
    {AuthenticationComponent::CMD_LOGIN_PERSONA, "loginPersona"},
    {AuthenticationComponent::CMD_LOGOUT_PERSONA, "logoutPersona"},
    {AuthenticationComponent::CMD_DELETE_PERSONA, "deletePersona"},
    {AuthenticationComponent::CMD_DISABLE_PERSONA, "disablePersona"},
    {AuthenticationComponent::CMD_LIST_DEVICE_ACCOUNTS, "listDeviceAccounts"},
    {AuthenticationComponent::CMD_XBOX_CREATE_ACCOUNT, "xboxCreateAccount"},
    {AuthenticationComponent::CMD_PELMAR_LOGIN, "pelmarLogin"},
    {AuthenticationComponent::CMD_XBOX_ASSOCIATE_ACCOUNT, "xboxAssociateAccount"},
    {AuthenticationComponent::CMD_XBOX_LOGIN, "xboxLogin"},
    {AuthenticationComponent::CMD_PS3_CREATE_ACCOUNT, "ps3CreateAccount"},
    {AuthenticationComponent::CMD_PS3_ASSOCIATE_ACCOUNT, "ps3AssociateAccount"},
    {AuthenticationComponent::CMD_PS3_LOGIN, "ps3Login"},
    {AuthenticationComponent::CMD_VALIDATE_SESSION_KEY, "validateSessionKey"},
    {AuthenticationComponent::CMD_CREATE_WAL_USER_SESSION, "createWalUserSession"},
    {AuthenticationComponent::CMD_ACCEPT_LEGAL_DOCS, "acceptLegalDocs"},
    {AuthenticationComponent::CMD_GET_LEGAL_DOCS_INFO, "getLegalDocsInfo"},
    {AuthenticationComponent::CMD_GET_TERMS_OF_SERVICE_CONTENT, "getTermsOfServiceContent"},
    {AuthenticationComponent::CMD_DEVICE_LOGIN_GUEST, "deviceLoginGuest"},
};
// The error text is the constant's own identifier, so renaming a constant also changes the string
// that getErrorName gives for it.
#define CORVA_ERROR_ROW(name, code) {AuthenticationComponent::name, #name},
constexpr ComponentErrorEntry kErrors[] = {CORVA_AUTH_ERRORS(CORVA_ERROR_ROW)};
#undef CORVA_ERROR_ROW

} // namespace

// A null hub is a no-op, and a user index without a manager is passed over. Only the factory's
// address is handed on, so the manager decides when createInstance is called.
void AuthenticationComponent::createComponent(CorvaHub* hub)
{
    if (hub == nullptr)
        return;
    for (uint32_t user = 0; user < hub->getUserCount(); ++user) {
        if (ComponentManager* manager = hub->getComponentManager(user))
            manager->createComponent(COMPONENT_ID, &AuthenticationComponent::createInstance);
    }
}

JobId AuthenticationComponent::createWalUserSession(const CreateWalUserSessionCb& callback,
                                                    uint32_t timeoutMs, JobId reservedId,
                                                    SessionInfo* response)
{
    // This command has no request body, hence the null where the other methods pass their request.
    // Note the order: the reserved id goes before the time-out here, the reverse of this method's
    // own parameters.
    return sendComponentRequest<SessionInfo>(*this, CMD_CREATE_WAL_USER_SESSION, nullptr, callback,
                                             reservedId, timeoutMs, response);
}

// The void response type marks a command whose answer has no body of its own to hand over. That is
// why the callback is a plain ErrorCb and why there is no response parameter, unlike in the other
// request methods.
JobId AuthenticationComponent::passwordForgot(const PasswordForgotRequest& request, const ErrorCb& callback,
                                              uint32_t timeoutMs, JobId reservedId)
{
    return sendComponentRequest<void>(*this, CMD_PASSWORD_FORGOT, &request, callback, reservedId, timeoutMs);
}

JobId AuthenticationComponent::getTosInfo(const GetTosInfoRequest& request, const GetTosInfoCb& callback,
                                          uint32_t timeoutMs, JobId reservedId, GetTosInfoResponse* response)
{
    // The template argument has to match both the callback's type and the response pointer; the
    // pointer is passed on as it came, with no check here.
    return sendComponentRequest<GetTosInfoResponse>(*this, CMD_GET_TOS_INFO, &request, callback, reservedId,
                                                    timeoutMs, response);
}

JobId AuthenticationComponent::getTermsAndConditionsContent(const GetLegalDocContentRequest& request,
                                                            const GetLegalDocContentCb& callback,
                                                            uint32_t timeoutMs, JobId reservedId,
                                                            GetLegalDocContentResponse* response)
{
    // The request, callback and response types are the same as for getPrivacyPolicyContent, so the
    // command id is all that separates the two calls. Swapping the ids would still compile and
    // would fetch the wrong document.
    return sendComponentRequest<GetLegalDocContentResponse>(
        *this, CMD_GET_TERMS_AND_CONDITIONS_CONTENT, &request, callback, reservedId, timeoutMs, response);
}

JobId AuthenticationComponent::getPrivacyPolicyContent(const GetLegalDocContentRequest& request,
                                                       const GetLegalDocContentCb& callback,
                                                       uint32_t timeoutMs, JobId reservedId,
                                                       GetLegalDocContentResponse* response)
{
    return sendComponentRequest<GetLegalDocContentResponse>(*this, CMD_GET_PRIVACY_POLICY_CONTENT, &request,
                                                            callback, reservedId, timeoutMs, response);
}

// Returns null when the framework group has no memory left. The object is built in place in a
// block from Allocator, so its memory has to go back there and not through a plain delete.
Component* AuthenticationComponent::createInstance(ComponentManager* manager)
{
    void* block = Allocator::alloc(MEM_GROUP_FRAMEWORK, sizeof(AuthenticationComponent));
    return block ? new (block) AuthenticationComponent(manager) : nullptr;
}

const char* AuthenticationComponent::getCommandName(uint16_t commandId) const
{
    return findComponentName(kCommands, commandId);
}

const char* AuthenticationComponent::getErrorName(int32_t error) const
{
    // Errors are matched on the whole 32-bit value, not on a code cut out of it beforehand.
    return findComponentError(kErrors, error);
}

} // namespace Authentication
} // namespace Corva
