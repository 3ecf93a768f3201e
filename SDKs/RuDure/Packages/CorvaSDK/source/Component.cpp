#include "CorvaSDK/Component.h"

namespace Corva {

void destroyComponent(Component* component)
{
    if (component == nullptr)
        return;
    component->~Component();
    Allocator::free(MEM_GROUP_FRAMEWORK, component);
}

} // namespace Corva
