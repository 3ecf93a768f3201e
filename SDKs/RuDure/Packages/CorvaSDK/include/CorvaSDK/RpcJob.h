#pragma once
// A remote call waiting for its reply. The connection schedules it with the call's time-out as
// delay: when the reply comes first the connection takes it off the scheduler and handleReply
// decodes the reply into a record and runs the callback; when the time-out passes, idle runs it
// with the error it starts with, SDK_ERR_RPC_TIMEOUT. A reply body that does not decode reaches
// the callback as SDK_ERR_DECODE_FAILED with no record, never as a half-read record
// (a server error keeps its code; an unreadable error record is left out).

#include <cstdint>
#include <new>

#include "CorvaSDK/CorvaErrors.h"
#include "CorvaSDK/Functor.h"
#include "CorvaSDK/Job.h"
#include "CorvaSDK/RawBuffer.h"
#include "CorvaSDK/Tdf.h"
#include "CorvaSDK/TdfDecoder.h"

namespace Corva {

class ComponentManager;
class JobScheduler;

class RpcJobBase : public Job {
public:
    RpcJobBase(uint16_t componentId, uint16_t commandId, Tdf* callerResponse, ComponentManager* manager);
    ~RpcJobBase() override;

    void execute() override;
    void cancel(int32_t error) override;
    bool isAssociatedObject(const void* object) const override;

    // Called by the connection once it took the job off the scheduler's lists.
    void handleReply(int32_t error, TdfDecoder& decoder, RawBuffer& payload);

    // Lets cancelling by the functor's object cancel the job scheduled as id.
    template <class F>
    static void addTitleCbAssociatedObject(JobScheduler& scheduler, JobId id, const F& functor);

    uint16_t getComponentId() const { return miComponentId; }
    uint16_t getCommandId() const { return miCommandId; }
    int32_t getError() const { return miError; }
    // The error the job starts with when it runs without a reply (the connection sets why).
    void setError(int32_t error) { miError = error; }
    ComponentManager* getComponentManager() const { return mpManager; }

protected:
    virtual void doCallback(const Tdf* response, const Tdf* errorRecord, int32_t error) = 0;
    virtual Tdf* createResponseTdf(MemoryGroupId& group) = 0;
    virtual Tdf* createErrorTdf(MemoryGroupId& group) = 0;

private:
    void destroyCreatedRecord();
    static void setTitleCbObject(JobScheduler& scheduler, JobId id, void* object);
    // Decodes the payload into record; false when the body did not decode.
    static bool decodeInto(Tdf& record, TdfDecoder& decoder, RawBuffer& payload, bool moveOutOfPayload);

    uint16_t miComponentId;
    uint16_t miCommandId;
    int32_t miError = SDK_ERR_RPC_TIMEOUT;
    Tdf* mpCreatedRecord = nullptr;
    MemoryGroupId miCreatedGroup = MEM_GROUP_FRAMEWORK_TEMP;
    Tdf* mpCallerResponse;
    ComponentManager* mpManager;
    void* mpTitleCbObject = nullptr;
};

template <class F>
void RpcJobBase::addTitleCbAssociatedObject(JobScheduler& scheduler, JobId id, const F& functor)
{
    setTitleCbObject(scheduler, id, functor.getObject());
}

namespace detail {
template <class R>
Tdf* createRecord(MemoryGroupId& group)
{
    group = MEM_GROUP_DEFAULT;
    void* memory = Allocator::alloc(MEM_GROUP_DEFAULT, sizeof(R));
    return memory ? new (memory) R(MEM_GROUP_DEFAULT) : nullptr;
}
template <>
inline Tdf* createRecord<void>(MemoryGroupId&)
{
    return nullptr;
}
} // namespace detail

// Supplies the record factories for a response type R and an error record type E (void: none).
template <class R, class E>
class RpcJobBaseTemplate : public RpcJobBase {
public:
    using RpcJobBase::RpcJobBase;

protected:
    Tdf* createResponseTdf(MemoryGroupId& group) override { return detail::createRecord<R>(group); }
    Tdf* createErrorTdf(MemoryGroupId& group) override { return detail::createRecord<E>(group); }
};

// The callback shapes: (response, error record, error, id), (response, error, id) without an
// error record type, and (error, id) without a response record.
template <class R, class E>
struct RpcCallback {
    using Type = Functor4<const R*, const E*, int32_t, JobId>;
    static void call(const Type& f, const Tdf* r, const Tdf* e, int32_t error, JobId id)
    {
        f(static_cast<const R*>(r), static_cast<const E*>(e), error, id);
    }
};
template <class R>
struct RpcCallback<R, void> {
    using Type = Functor3<const R*, int32_t, JobId>;
    static void call(const Type& f, const Tdf* r, const Tdf*, int32_t error, JobId id)
    {
        f(static_cast<const R*>(r), error, id);
    }
};
template <>
struct RpcCallback<void, void> {
    using Type = Functor2<int32_t, JobId>;
    static void call(const Type& f, const Tdf*, const Tdf*, int32_t error, JobId id) { f(error, id); }
};

template <class R, class E = void>
class RpcJob final : public RpcJobBaseTemplate<R, E> {
public:
    using Callback = typename RpcCallback<R, E>::Type;

    RpcJob(uint16_t componentId, uint16_t commandId, Tdf* callerResponse, ComponentManager* manager,
           const Callback& callback)
        : RpcJobBaseTemplate<R, E>(componentId, commandId, callerResponse, manager), mCallback(callback)
    {
    }
    const Callback& getCallback() const { return mCallback; }

protected:
    void doCallback(const Tdf* response, const Tdf* errorRecord, int32_t error) override
    {
        RpcCallback<R, E>::call(mCallback, response, errorRecord, error, this->getId());
    }

private:
    Callback mCallback;
};

} // namespace Corva
