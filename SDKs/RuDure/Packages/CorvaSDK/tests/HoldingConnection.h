#pragma once
// A stand-in for the connection behind a component manager that keeps each request's job on the
// scheduler with its time-out, as the real connection does, so the test can hand it the server's
// answer (or error) whenever it likes, or let the time-out run. What each request held is kept as
// the text the test's describer makes of it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "CorvaSDK/ComponentManager.h"
#include "CorvaSDK/JobScheduler.h"
#include "CorvaSDK/RawBuffer.h"
#include "CorvaSDK/RpcJob.h"
#include "Heat2Decoder.h"
#include "Heat2TestRecords.h"
#include "HubFixture.h"

namespace CorvaTest {

class HoldingConnection final : public Corva::RequestConnection {
public:
    struct Sent {
        uint32_t mCommand = 0; // (component << 16) | command
        std::string mText;
        uint32_t mTimeoutMs = 0;
        Corva::JobId mJob;
    };

    explicit HoldingConnection(Corva::JobScheduler& scheduler) : mScheduler(scheduler) { }
    Corva::JobId sendRequest(uint16_t componentId, uint16_t commandId, const Corva::Tdf* request,
                             Corva::RpcJobBase* job, Corva::JobId reservedId, uint32_t timeoutMs, uint32_t,
                             void* object) override
    {
        Sent sent;
        sent.mCommand = (static_cast<uint32_t>(componentId) << 16) | commandId;
        if (mDescribe)
            sent.mText = mDescribe(request);
        sent.mTimeoutMs = timeoutMs;
        sent.mJob = mScheduler.scheduleJob(job, object, timeoutMs, reservedId);
        mSent.push_back(sent);
        return sent.mJob;
    }
    // Answers the request as the connection does with a reply frame; false when nobody waits.
    bool reply(size_t index, int32_t error, Corva::Tdf* record)
    {
        auto* job = dynamic_cast<Corva::RpcJobBase*>(mScheduler.getJob(mSent.at(index).mJob));
        if (job == nullptr)
            return false;
        mScheduler.removeJob(job, false);
        Bytes bytes = record != nullptr ? encodeRecord(*record) : Bytes();
        Corva::RawBuffer payload(bytes.data(), static_cast<uint32_t>(bytes.size()));
        payload.put(static_cast<uint32_t>(bytes.size()));
        Corva::Heat2Decoder decoder(true);
        job->handleReply(error, decoder, payload);
        Corva::deleteJob(job);
        return true;
    }

    Corva::JobScheduler& mScheduler;
    std::vector<Sent> mSent;
    std::function<std::string(const Corva::Tdf*)> mDescribe;
};

// A hub whose user 0 sends through a holding connection, at the server-connected state.
class HoldingHubTest : public HubTest {
protected:
    void SetUp() override
    {
        HubTest::SetUp();
        makeHub(parameters());
        ASSERT_NE(mpHub, nullptr);
        mpConnection = new HoldingConnection(mpHub->getScheduler());
        mpHub->getComponentManager(0)->init(mpConnection, 0);
    }
    void TearDown() override
    {
        Corva::CorvaHub::shutdown(mpHub);
        mpHub = nullptr;
        delete mpConnection;
        HubTest::TearDown();
    }
    void setState(int32_t state) { mpHub->getUserStateProvider(0)->setState(state, 0, 0); }

    HoldingConnection* mpConnection = nullptr;
};

} // namespace CorvaTest
