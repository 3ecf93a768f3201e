#pragma once
// A stand-in for the connection behind a component manager: it records each request's component
// and command as (component << 16) | command and drops the request's job, as a send nobody
// answers.

#include <vector>

#include "CorvaSDK/ComponentManager.h"
#include "CorvaSDK/Job.h"
#include "CorvaSDK/RpcJob.h"

namespace CorvaTest {

class RecordingConnection final : public Corva::RequestConnection {
public:
    Corva::JobId sendRequest(uint16_t componentId, uint16_t commandId, const Corva::Tdf*,
                             Corva::RpcJobBase* job, Corva::JobId reservedId, uint32_t, uint32_t,
                             void*) override
    {
        mSent.push_back((static_cast<uint32_t>(componentId) << 16) | commandId);
        if (job != nullptr)
            Corva::deleteJob(job);
        return reservedId.isValid() ? reservedId : Corva::JobId(1);
    }
    std::vector<uint32_t> mSent;
};

} // namespace CorvaTest
