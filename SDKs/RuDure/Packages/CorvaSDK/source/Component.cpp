/*
 * Logs received notifications through the connection and destroys components.
 */
#include "CorvaSDK/Component.h"

#include "CorvaSDK/ComponentManager.h"
#include "CorvaSDK/CorvaConnection.h"

namespace Corva {

void Component::logNotification(uint16_t notificationId, Tdf* record) const
{
    auto* connection =
        mpManager != nullptr ? dynamic_cast<CorvaConnection*>(mpManager->getConnection()) : nullptr;
    // No manager, or a connection of another kind, means no log.
    if (connection != nullptr)
        connection->logMessage(mpManager, "<-", record, 0, miComponentId, notificationId, 0);
}

void destroyComponent(Component* component)
{
    if (component == nullptr)
        return;
    component->~Component();
    // The group must be the one the component was allocated from.
    Allocator::free(MEM_GROUP_FRAMEWORK, component);
}

} // namespace Corva
