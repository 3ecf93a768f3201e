#pragma once
// Starting a chained operation for a game-facing function: the operation takes the request id and
// its two completion events, and the manager drives it from its next tick. Operations take their
// memory from the operations' pool (OperationAllocator.h).

#include <memory>
#include <utility>

#include "OperationAllocator.h"
#include "zelkengine/ChainedRequestManager.h"
#include "zelkengine/Engine.h"

namespace zelk {

template <class Operation, class... Args>
int startOperation(Engine& engine, int requestId, int successEvent, int errorEvent, Args&&... args)
{
    auto operation = makeOperation<Operation>(std::forward<Args>(args)...);
    operation->initOriginalRequestId(requestId, successEvent, errorEvent);
    engine.chainedRequests().addChainedRequest(std::move(operation));
    return requestId;
}

} // namespace zelk
