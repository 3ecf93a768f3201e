/*
 * Creates the proxy of component 5 inside a given manager and names its command and error numbers.
 * The manager receives createInstance as a factory, and the lookups use two constant tables.
 */
#include "gen/RedirectorComponent.h"

#include <new>

#include "CorvaSDK/ComponentManager.h"

namespace Corva {
namespace Redirector {

namespace {

constexpr ComponentNameEntry kCommands[] = {
    {RedirectorComponent::CMD_GET_SERVER_INSTANCE, "getServerInstance"}};
// Each error name becomes both value and text, so the enum and this table follow the same list.
#define CORVA_ERROR_ROW(name, code) {RedirectorComponent::name, #name},
constexpr ComponentErrorEntry kErrors[] = {CORVA_REDIRECTOR_ERRORS(CORVA_ERROR_ROW)};
#undef CORVA_ERROR_ROW

} // namespace

void RedirectorComponent::createComponent(ComponentManager* manager)
{
    if (manager != nullptr)
        manager->createComponent(COMPONENT_ID, &RedirectorComponent::createInstance);
}

Component* RedirectorComponent::createInstance(ComponentManager* manager)
{
    // The null check keeps placement new from constructing on a failed allocation.
    void* block = Allocator::alloc(MEM_GROUP_FRAMEWORK, sizeof(RedirectorComponent));
    return block ? new (block) RedirectorComponent(manager) : nullptr;
}

const char* RedirectorComponent::getCommandName(uint16_t commandId) const
{
    return findComponentName(kCommands, commandId);
}

const char* RedirectorComponent::getErrorName(int32_t error) const
{
    return findComponentError(kErrors, error);
}

} // namespace Redirector
} // namespace Corva
