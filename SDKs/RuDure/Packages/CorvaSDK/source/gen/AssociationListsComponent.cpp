/*
 * Installs the association-lists component for each user of a hub, resolves its command,
 * notification and error names, and delivers its one handled notification. The name tables are
 * expanded from shared macro lists, so lookups follow those lists without edits here.
 */
#include "CorvaSDK/gen/AssociationListsComponent.h"

#include <new>

#include "CorvaSDK/ComponentManager.h"
#include "CorvaSDK/CorvaHub.h"

namespace Corva {
namespace Association {

namespace {

// The first argument goes unused: only the id and the text of each list entry reach the name
// tables.
#define CORVA_NAME_ROW(name, id, text) {id, text},
constexpr ComponentNameEntry kCommands[] = {CORVA_ASSOCIATION_COMMANDS(CORVA_NAME_ROW)};
constexpr ComponentNameEntry kNotifications[] = {CORVA_ASSOCIATION_NOTIFICATIONS(CORVA_NAME_ROW)};
#undef CORVA_NAME_ROW
// The value comes from the class constant and the text from the same token, so the two cannot
// drift apart; the list's code argument is ignored.
#define CORVA_ERROR_ROW(name, code) {AssociationListsComponent::name, #name},
constexpr ComponentErrorEntry kErrors[] = {CORVA_ASSOCIATION_ERRORS(CORVA_ERROR_ROW)};
#undef CORVA_ERROR_ROW

} // namespace

Component* AssociationListsComponent::createInstance(ComponentManager* manager)
{
    void* block = Allocator::alloc(MEM_GROUP_FRAMEWORK, sizeof(AssociationListsComponent));
    return block ? new (block) AssociationListsComponent(manager) : nullptr;
}

void AssociationListsComponent::createComponent(CorvaHub* hub)
{
    if (hub == nullptr)
        return;
    for (uint32_t user = 0; user < hub->getUserCount(); ++user) {
        ComponentManager* manager = hub->getComponentManager(user);
        // A user without a manager is skipped and the loop goes on, so the remaining users still
        // get their component.
        if (manager != nullptr)
            manager->createComponent(COMPONENT_ID, &AssociationListsComponent::createInstance);
    }
}

const char* AssociationListsComponent::getCommandName(uint16_t commandId) const
{
    return findComponentName(kCommands, commandId);
}

const char* AssociationListsComponent::getNotificationName(uint16_t notificationId) const
{
    return findComponentName(kNotifications, notificationId);
}

const char* AssociationListsComponent::getErrorName(int32_t error) const
{
    return findComponentError(kErrors, error);
}

void AssociationListsComponent::handleNotification(uint16_t notificationId, const uint8_t* data,
                                                   uint32_t size)
{
    // Any other id is ignored without decoding its body.
    if (notificationId == NOTIFY_NOTIFY_UPDATE_LIST_MEMBERSHIP)
        dispatchNotification(notificationId, data, size, mNotifyUpdateListMembershipHandler);
}

} // namespace Association
} // namespace Corva
