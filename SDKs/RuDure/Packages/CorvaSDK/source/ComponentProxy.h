#pragma once
// The request side of a component proxy: one call sends one command of the component through
// its manager and hands the reply (or the time-out, or the cancellation) to the caller's callback
// inside the hub's idle. The job comes from the framework's temporary group; the callback's bound
// object is the job's associated object, so cancelling by that object cancels the request.

#include "CorvaSDK/Component.h"
#include "CorvaSDK/ComponentManager.h"
#include "CorvaSDK/RpcJob.h"

namespace Corva {

// Sends the command with the request (null: an empty payload) and returns the job id: 0 when no
// memory was left for the job or the manager has no connection (the callback is then never
// called). A reply of type R decodes into the caller's record when one is given, else into one
// the job makes in group 0; R = void for commands without a reply record.
template <class R>
JobId sendComponentRequest(Component& component, uint16_t commandId, const Tdf* request,
                           const typename RpcJob<R>::Callback& callback, JobId reservedId, uint32_t timeoutMs,
                           Tdf* callerResponse = nullptr)
{
    ComponentManager* manager = component.getComponentManager();
    if (manager == nullptr)
        return JobId();
    auto* job = newJob<RpcJob<R>>(MEM_GROUP_FRAMEWORK_TEMP, component.getComponentId(), commandId,
                                  callerResponse, manager, callback);
    if (job == nullptr)
        return JobId();
    return manager->sendRequest(component.getComponentId(), commandId, request, job, reservedId, timeoutMs,
                                callback.getObject());
}

} // namespace Corva
