/*
 * Follows an RPC job from sending to its callback without a network. send() builds the job and
 * passes it through the manager to FakeConnection, which puts it on a scheduler that runs on the
 * stepped clock. A test then ends the job by answering it, cancelling it or moving the clock, and
 * Outcome keeps what the callback was given.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CorvaSDK/ComponentManager.h"
#include "CorvaSDK/CorvaErrors.h"
#include "CorvaSDK/JobScheduler.h"
#include "CorvaSDK/RpcJob.h"
#include "CorvaSDK/gen/UserSessionRecords.h"
#include "CorvaTestSupport.h"
#include "Heat2Decoder.h"
#include "Heat2TestRecords.h"

namespace CorvaTest {
namespace {

using namespace Corva;

using SteppedTick::gTick;
using SteppedTick::steppedTick;

// Stands for the connection: schedules each request's job with its time-out, as the connection
// does, and keeps the last job so a test can answer it.
class FakeConnection final : public RequestConnection {
public:
    explicit FakeConnection(JobScheduler& scheduler) : mScheduler(scheduler) { }
    JobId sendRequest(uint16_t, uint16_t, const Tdf*, RpcJobBase* job, JobId reservedId, uint32_t timeoutMs,
                      uint32_t, void* associatedObject) override
    {
        mpLast = job;
        return mScheduler.scheduleJob(job, associatedObject, timeoutMs, reservedId);
    }
    // Takes the job off the scheduler, answers it and deletes it, as the connection does.
    void reply(int32_t error, const Bytes& payload)
    {
        // The job is answered and deleted below, so this removal must leave it alive. It has to
        // come first, or the scheduler would be left with a pointer to a deleted job.
        mScheduler.removeJob(mpLast, false);
        Bytes copy = payload;
        // Gives an empty payload real storage to point at; the extra byte is not counted in the
        // sizes passed on.
        copy.push_back(0);
        RawBuffer buffer(copy.data(), static_cast<uint32_t>(payload.size()));
        buffer.put(static_cast<uint32_t>(payload.size()));
        Heat2Decoder decoder(true);
        mpLast->handleReply(error, decoder, buffer);
        deleteJob(mpLast);
        mpLast = nullptr;
    }

    JobScheduler& mScheduler;
    // Valid from a send until its job ends. A time-out or cancel does not clear it, so reply()
    // belongs to a job that is still waiting.
    RpcJobBase* mpLast = nullptr;
};

struct Outcome {
    std::vector<std::string> calls;
    // These start values match no result the tests expect, so a callback that never ran is
    // noticed.
    int32_t error = 1;
    int64_t corvaId = -1;
    bool hadRecord = false;
    // The response may be null, and its id is copied out during the call, so nothing here relies
    // on the record living longer.
    void onReply(const NotifyUserRemoved* response, int32_t error_, JobId)
    {
        calls.push_back("reply");
        error = error_;
        hadRecord = response != nullptr;
        corvaId = response ? response->mCorvaId : -1;
    }
};

class RpcJobTest : public RecordTest {
protected:
    void SetUp() override
    {
        RecordTest::SetUp();
        // The tick is shared by the tests, so each one starts from the same value.
        gTick = 5000;
        mManager.init(&mConnection, 0);
    }
    JobId send(Tdf* callerRecord = nullptr)
    {
        using Job = RpcJob<NotifyUserRemoved>;
        // The component and command are given to the job and again to sendRequest, and the two
        // must agree.
        auto* job = newJob<Job>(MEM_GROUP_FRAMEWORK_TEMP, uint16_t{0x7802}, uint16_t{12}, callerRecord,
                                &mManager, Job::Callback::bind<Outcome, &Outcome::onReply>(&mOutcome));
        return mManager.sendRequest(0x7802, 12, nullptr, job, JobId(), 10000);
    }

    // Declared before the connection, which keeps a reference to it, so it is built first and
    // destroyed last of the two.
    JobScheduler mScheduler{&steppedTick};
    FakeConnection mConnection{mScheduler};
    ComponentManager mManager;
    Outcome mOutcome;
};

TEST_F(RpcJobTest, NoReplyTimesOutAfterItsTenSeconds)
{
    const JobId id = send();
    EXPECT_TRUE(id.isValid());
    gTick += 10000;
    // The limit itself is still in time: sent at 5000, the job is alive at 15000 and times out at
    // 15001.
    mScheduler.idle(gTick, 10000);
    EXPECT_TRUE(mOutcome.calls.empty());
    gTick += 1;
    mScheduler.idle(gTick, 1);
    EXPECT_EQ(mOutcome.calls, std::vector<std::string>{"reply"});
    EXPECT_EQ(mOutcome.error, SDK_ERR_RPC_TIMEOUT);
    EXPECT_FALSE(mOutcome.hadRecord);
}

TEST_F(RpcJobTest, ReplyDecodesIntoAFreshRecordOrTheCallersOne)
{
    NotifyUserRemoved sent(MEM_GROUP_DEFAULT);
    sent.mCorvaId = 0x123456789LL;
    const Bytes payload = encodeRecord(sent);

    send();
    mConnection.reply(0, payload);
    EXPECT_EQ(mOutcome.error, 0);
    EXPECT_EQ(mOutcome.corvaId, 0x123456789LL);

    NotifyUserRemoved mine(MEM_GROUP_DEFAULT);
    // With a record from the caller the reply is decoded into that one, so the value can be read
    // from it after the job is deleted.
    send(&mine);
    mConnection.reply(0, payload);
    EXPECT_EQ(mine.mCorvaId, 0x123456789LL);
    EXPECT_EQ(mOutcome.calls.size(), 2u);
}

TEST_F(RpcJobTest, ReplyThatDoesNotDecodeIsADecodeErrorNotAHalfRecord)
{
    // A body cut inside its id's number.
    NotifyUserRemoved sent(MEM_GROUP_DEFAULT);
    sent.mCorvaId = 0x123456789LL;
    Bytes payload = encodeRecord(sent);
    payload.pop_back();
    send();
    mConnection.reply(0, payload);
    EXPECT_EQ(mOutcome.error, SDK_ERR_DECODE_FAILED);
    EXPECT_FALSE(mOutcome.hadRecord);

    // A server error keeps its code even when its body is unreadable.
    send();
    mConnection.reply(0x00017802, payload);
    EXPECT_EQ(mOutcome.error, 0x00017802);
}

TEST_F(RpcJobTest, CancellingByTheCallbacksObjectReachesTheCallback)
{
    const JobId id = send();
    // Ties the waiting job to the object inside the callback, here mOutcome, which is the key the
    // cancel below searches by.
    RpcJobBase::addTitleCbAssociatedObject(
        mScheduler, id, RpcJob<NotifyUserRemoved>::Callback::bind<Outcome, &Outcome::onReply>(&mOutcome));
    mScheduler.cancelByAssociatedObject(&mOutcome, SDK_ERR_RPC_CANCELED);
    EXPECT_EQ(mOutcome.error, SDK_ERR_RPC_CANCELED);
    EXPECT_EQ(mScheduler.getJob(id), nullptr);
}

TEST_F(RpcJobTest, ManagerWithoutConnectionReturnsIdZeroAndFreesTheJob)
{
    ComponentManager unconnected;
    using Job = RpcJob<void>;
    auto* job = newJob<Job>(MEM_GROUP_FRAMEWORK_TEMP, uint16_t{9}, uint16_t{10}, nullptr, &unconnected,
                            Job::Callback());
    // The test never deletes the job itself: id zero means it was not scheduled, and the manager
    // has already disposed of it.
    EXPECT_EQ(unconnected.sendRequest(9, 10, nullptr, job, JobId(), 1000).get(), 0u);
}

} // namespace
} // namespace CorvaTest
