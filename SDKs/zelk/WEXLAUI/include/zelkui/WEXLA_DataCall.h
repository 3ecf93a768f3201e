#pragma once
// One pending result of a data-manager batch: the function whose result it stands for (also the
// result's key in the batch's notification), the batch, the notification to post when the batch
// is complete, and the result once it came (never null then).

#include <memory>
#include <string>

#include "fnd/Value.h"

namespace zelk {

class WEXLA_DataCall {
public:
    static std::shared_ptr<WEXLA_DataCall> dataCallForFunction(std::string functionName, int batchId,
                                                               std::string notificationName)
    {
        auto call = std::make_shared<WEXLA_DataCall>();
        call->mFunctionName = std::move(functionName);
        call->mBatchId = batchId;
        call->mNotificationName = std::move(notificationName);
        return call;
    }

    int mBatchId = 0;
    std::string mFunctionName;
    std::string mNotificationName;
    bool mIsComplete = false;
    fnd::Value mData;
};

} // namespace zelk
