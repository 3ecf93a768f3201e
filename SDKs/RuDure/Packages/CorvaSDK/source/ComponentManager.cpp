/*
 * Keeps one user's components in a table sorted by id and passes traffic between them and the
 * connection. Lookups and insertions share lowerBound, so the table must stay sorted. Requests go
 * out through the connection given to init, with this user's index attached.
 */
#include "CorvaSDK/ComponentManager.h"

#include "CorvaSDK/Component.h"
#include "CorvaSDK/RpcJob.h"

namespace Corva {

ComponentManager::~ComponentManager()
{
    // The table owns its components; entries whose component is null are skipped by
    // destroyComponent.
    for (uint32_t i = 0; i < mTable.miCount; ++i)
        destroyComponent(mTable.mpEntries[i].mpComponent);
}

void ComponentManager::init(RequestConnection* connection, uint32_t userIndex)
{
    mpConnection = connection;
    miUserIndex = userIndex;
}

uint32_t ComponentManager::lowerBound(uint16_t componentId) const
{
    return mTable.lowerBound(componentId, [](const Entry& entry) { return entry.miId; });
}

void ComponentManager::createComponent(uint16_t componentId, Factory factory)
{
    // With ids 1 and 9 held, 5 gives position 1 and is inserted between them. An id already
    // present keeps its component and the factory is not called.
    const uint32_t position = lowerBound(componentId);
    if (position < mTable.miCount && mTable.mpEntries[position].miId == componentId)
        return;
    // The slot is made before the component, so a failed insertion leaves no component without an
    // owner.
    if (!mTable.insertAt(position, Entry{componentId, nullptr}))
        return;
    mTable.mpEntries[position].mpComponent = factory(this);
}

Component* ComponentManager::getComponentById(uint16_t componentId) const
{
    const uint32_t position = lowerBound(componentId);
    if (position < mTable.miCount && mTable.mpEntries[position].miId == componentId)
        return mTable.mpEntries[position].mpComponent;
    return nullptr;
}

void ComponentManager::handleNotification(uint16_t componentId, uint16_t notificationId, const uint8_t* data,
                                          uint32_t size)
{
    if (Component* component = getComponentById(componentId))
        component->handleNotification(notificationId, data, size);
}

JobId ComponentManager::sendRequest(uint16_t componentId, uint16_t commandId, const Tdf* request,
                                    RpcJobBase* job, JobId reservedId, uint32_t timeoutMs,
                                    void* associatedObject)
{
    if (mpConnection == nullptr) {
        // Nobody will ever run or cancel the job.
        deleteJob(job);
        return JobId();
    }
    return mpConnection->sendRequest(componentId, commandId, request, job, reservedId, timeoutMs, miUserIndex,
                                     associatedObject);
}

JobId ComponentManager::sendRequestNoReply(uint16_t componentId, uint16_t commandId, const Tdf* request,
                                           uint32_t timeoutMs, void* associatedObject)
{
    // The job has an empty callback: the request still needs one to track its reply or time-out,
    // but no caller is told.
    auto* job = newJob<RpcJob<void>>(MEM_GROUP_FRAMEWORK_TEMP, componentId, commandId, nullptr, this,
                                     RpcJob<void>::Callback());
    if (job == nullptr)
        return JobId();
    return sendRequest(componentId, commandId, request, job, JobId(), timeoutMs, associatedObject);
}

const char* ComponentManager::getErrorName(int32_t error) const
{
    if (error == 0)
        return "";
    // Core names win; only then is the component that the code's id part names asked.
    const char* name = coreErrorName(error);
    if (*name != '\0')
        return name;
    const Component* component = getComponentById(errorComponentId(error));
    return component ? component->getErrorName(error) : "";
}

} // namespace Corva
