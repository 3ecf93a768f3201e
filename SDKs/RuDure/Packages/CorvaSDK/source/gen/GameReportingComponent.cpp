/*
 * Submits offline game reports, receives the result notification and resolves the names of the
 * component's commands, notifications and errors. createComponent registers a factory with each
 * user's manager; the component built by it then sends through sendComponentRequest and gets its
 * incoming bodies in handleNotification. The name tables come from macro lists and have no part in
 * sending or delivery.
 */
#include "CorvaSDK/gen/GameReportingComponent.h"

#include <new>

#include "ComponentProxy.h"
#include "CorvaSDK/ComponentManager.h"
#include "CorvaSDK/CorvaHub.h"

namespace Corva {
namespace GameReporting {

namespace {

// Drops the list's constant name and keeps the id and text; both tables need the same row shape,
// so one macro expands them and is then undefined.
#define CORVA_NAME_ROW(name, id, text) {id, text},
constexpr ComponentNameEntry kCommands[] = {CORVA_GAMEREPORTING_COMMANDS(CORVA_NAME_ROW)};
constexpr ComponentNameEntry kNotifications[] = {CORVA_GAMEREPORTING_NOTIFICATIONS(CORVA_NAME_ROW)};
#undef CORVA_NAME_ROW
#define CORVA_ERROR_ROW(name, code) {GameReportingComponent::name, #name},
constexpr ComponentErrorEntry kErrors[] = {CORVA_GAMEREPORTING_ERRORS(CORVA_ERROR_ROW)};
#undef CORVA_ERROR_ROW

} // namespace

void GameReportingComponent::createComponent(CorvaHub* hub)
{
    if (hub == nullptr)
        return;
    for (uint32_t user = 0; user < hub->getUserCount(); ++user) {
        // Tested for each user, so one missing manager does not keep the others from getting the
        // component.
        if (ComponentManager* manager = hub->getComponentManager(user))
            manager->createComponent(COMPONENT_ID, &GameReportingComponent::createInstance);
    }
}

Component* GameReportingComponent::createInstance(ComponentManager* manager)
{
    void* block = Allocator::alloc(MEM_GROUP_FRAMEWORK, sizeof(GameReportingComponent));
    return block ? new (block) GameReportingComponent(manager) : nullptr;
}

const char* GameReportingComponent::getCommandName(uint16_t commandId) const
{
    return findComponentName(kCommands, commandId);
}

const char* GameReportingComponent::getNotificationName(uint16_t notificationId) const
{
    return findComponentName(kNotifications, notificationId);
}

const char* GameReportingComponent::getErrorName(int32_t error) const
{
    return findComponentError(kErrors, error);
}

JobId GameReportingComponent::submitOfflineGameReport(const SubmitGameReportRequest& request,
                                                      const SubmitOfflineGameReportCb& callback,
                                                      uint32_t timeoutMs, JobId reservedId)
{
    // The answer has no body, so the callback reports only the outcome. The reserved id precedes
    // the time-out in this call, the reverse of the method's parameters.
    return sendComponentRequest<void>(*this, CMD_SUBMIT_OFFLINE_GAME_REPORT, &request, callback, reservedId,
                                      timeoutMs);
}

void GameReportingComponent::handleNotification(uint16_t notificationId, const uint8_t* data, uint32_t size)
{
    // Decoded even with no handler stored, so a damaged body is read the same way either way.
    if (notificationId == NOTIFY_RESULT_NOTIFICATION)
        dispatchNotification(notificationId, data, size, mResultNotificationHandler);
}

} // namespace GameReporting
} // namespace Corva
