/*
 * Creates the Util proxy for the users of a hub, sends three of its commands, and names its
 * command and error numbers. createComponent registers createInstance with the users' component
 * managers. Each send method forwards to sendComponentRequest, with the response type as template
 * argument, and returns the job id it yields.
 */
#include "CorvaSDK/gen/UtilComponent.h"

#include <new>

#include "ComponentProxy.h"
#include "CorvaSDK/ComponentManager.h"
#include "CorvaSDK/CorvaHub.h"

namespace Corva {
namespace Util {

namespace {

// This table names more commands than the class sends here, so a new command needs its row even
// without a send method.
constexpr ComponentNameEntry kCommands[] = {
    {UtilComponent::CMD_FETCH_CLIENT_CONFIG, "fetchClientConfig"},
    {UtilComponent::CMD_PING, "ping"},
    {UtilComponent::CMD_SET_CLIENT_DATA, "setClientData"},
    {UtilComponent::CMD_LOCALIZE_STRINGS, "localizeStrings"},
    {UtilComponent::CMD_GET_TELEMETRY_SERVER, "getTelemetryServer"},
    {UtilComponent::CMD_GET_TICKER_SERVER, "getTickerServer"},
    {UtilComponent::CMD_PRE_AUTH, "preAuth"},
    {UtilComponent::CMD_POST_AUTH, "postAuth"},
    {UtilComponent::CMD_USER_SETTINGS_LOAD, "userSettingsLoad"},
    {UtilComponent::CMD_USER_SETTINGS_SAVE, "userSettingsSave"},
    {UtilComponent::CMD_USER_SETTINGS_LOAD_ALL, "userSettingsLoadAll"},
    {UtilComponent::CMD_DELETE_USER_SETTINGS, "deleteUserSettings"},
    {UtilComponent::CMD_FILTER_FOR_PROFANITY, "filterForProfanity"},
    {UtilComponent::CMD_FETCH_QOS_CONFIG, "fetchQosConfig"},
    {UtilComponent::CMD_SET_CLIENT_METRICS, "setClientMetrics"},
    {UtilComponent::CMD_SET_CONNECTION_STATE, "setConnectionState"},
    {UtilComponent::CMD_GET_PSS_CONFIG, "getPssConfig"},
    {UtilComponent::CMD_GET_USER_OPTIONS, "getUserOptions"},
    {UtilComponent::CMD_SET_USER_OPTIONS, "setUserOptions"},
    {UtilComponent::CMD_SUSPEND_USER_PING, "suspendUserPing"},
};
#define CORVA_ERROR_ROW(name, code) {UtilComponent::name, #name},
// Expanded from the shared error list, so a new error added there gets its row here with its text
// spelled like the enumerator.
constexpr ComponentErrorEntry kErrors[] = {CORVA_UTIL_ERRORS(CORVA_ERROR_ROW)};
#undef CORVA_ERROR_ROW

} // namespace

// Every user index has its own component manager, so one call makes a proxy per user: a hub with
// two users and two managers gets two creation calls.
void UtilComponent::createComponent(CorvaHub* hub)
{
    if (hub == nullptr)
        return;
    for (uint32_t user = 0; user < hub->getUserCount(); ++user) {
        ComponentManager* manager = hub->getComponentManager(user);
        // A user without a manager is skipped and the loop goes on with the next one.
        if (manager != nullptr)
            manager->createComponent(COMPONENT_ID, &UtilComponent::createInstance);
    }
}

JobId UtilComponent::fetchClientConfig(const FetchClientConfigRequest& request,
                                       const FetchClientConfigCb& callback, uint32_t timeoutMs,
                                       JobId reservedId, FetchConfigResponse* response)
{
    // The helper takes reservedId before timeoutMs, the reverse of this method's own parameters.
    // Keep that order when adding another command.
    return sendComponentRequest<FetchConfigResponse>(*this, CMD_FETCH_CLIENT_CONFIG, &request, callback,
                                                     reservedId, timeoutMs, response);
}

JobId UtilComponent::userSettingsLoad(const UserSettingsLoadRequest& request,
                                      const UserSettingsLoadCb& callback, uint32_t timeoutMs,
                                      JobId reservedId, UserSettingsResponse* response)
{
    // The template argument must match the type of the optional response pointer, here
    // UserSettingsResponse.
    return sendComponentRequest<UserSettingsResponse>(*this, CMD_USER_SETTINGS_LOAD, &request, callback,
                                                      reservedId, timeoutMs, response);
}

JobId UtilComponent::userSettingsSave(const UserSettingsSaveRequest& request,
                                      const UserSettingsSaveCb& callback, uint32_t timeoutMs,
                                      JobId reservedId)
{
    // The void argument marks a reply without a record, so there is no response pointer to pass.
    return sendComponentRequest<void>(*this, CMD_USER_SETTINGS_SAVE, &request, callback, reservedId,
                                      timeoutMs);
}

Component* UtilComponent::createInstance(ComponentManager* manager)
{
    void* block = Allocator::alloc(MEM_GROUP_FRAMEWORK, sizeof(UtilComponent));
    // Returns null when the framework group has no memory, before any constructor runs.
    return block ? new (block) UtilComponent(manager) : nullptr;
}

const char* UtilComponent::getCommandName(uint16_t commandId) const
{
    return findComponentName(kCommands, commandId);
}

const char* UtilComponent::getErrorName(int32_t error) const
{
    return findComponentError(kErrors, error);
}

} // namespace Util
} // namespace Corva
