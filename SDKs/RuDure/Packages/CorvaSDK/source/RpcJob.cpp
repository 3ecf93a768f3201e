#include "CorvaSDK/RpcJob.h"

#include "CorvaSDK/JobScheduler.h"
#include "TdfCopier.h"

namespace Corva {

RpcJobBase::RpcJobBase(uint16_t componentId, uint16_t commandId, Tdf* callerResponse,
                       ComponentManager* manager)
    : miComponentId(componentId), miCommandId(commandId), mpCallerResponse(callerResponse), mpManager(manager)
{
}

RpcJobBase::~RpcJobBase()
{
    destroyCreatedRecord();
}

void RpcJobBase::destroyCreatedRecord()
{
    if (mpCreatedRecord != nullptr) {
        mpCreatedRecord->~Tdf();
        Allocator::free(miCreatedGroup, mpCreatedRecord);
        mpCreatedRecord = nullptr;
    }
}

void RpcJobBase::execute()
{
    if (miError == SDK_ERR_DECODE_FAILED) {
        // Nothing half read reaches the caller.
        doCallback(nullptr, nullptr, miError);
    } else if (mpCallerResponse != nullptr) {
        doCallback(mpCallerResponse, miError != 0 ? mpCreatedRecord : nullptr, miError);
    } else if (miError == 0) {
        doCallback(mpCreatedRecord, nullptr, miError);
    } else {
        doCallback(nullptr, mpCreatedRecord, miError);
    }
}

void RpcJobBase::cancel(int32_t error)
{
    doCallback(nullptr, nullptr, error);
}

bool RpcJobBase::isAssociatedObject(const void* object) const
{
    if (object == nullptr)
        return false;
    return object == getAssociatedObject() || object == mpTitleCbObject;
}

void RpcJobBase::setTitleCbObject(JobScheduler& scheduler, JobId id, void* object)
{
    if (!id.isValid())
        return;
    if (auto* job = dynamic_cast<RpcJobBase*>(scheduler.getJob(id)))
        job->mpTitleCbObject = object;
}

bool RpcJobBase::decodeInto(Tdf& record, TdfDecoder& decoder, RawBuffer& payload, bool moveOutOfPayload)
{
    record.allocateAndSetBufferTable(0);
    const bool decoded = decoder.decode(payload, record);
    const uint32_t inPlace = decoder.inPlaceBytes();
    if (decoded && moveOutOfPayload && inPlace != 0) {
        TdfInPlaceToBufferTableCopier mover(inPlace);
        mover.visit(record, record);
    }
    return decoded;
}

void RpcJobBase::handleReply(int32_t error, TdfDecoder& decoder, RawBuffer& payload)
{
    miError = error;
    bool decoded = true;
    if (error == 0 && mpCallerResponse != nullptr) {
        // The payload is released after the callback; the caller's record must not point into it.
        decoded = decodeInto(*mpCallerResponse, decoder, payload, true);
    } else if (error == 0) {
        mpCreatedRecord = createResponseTdf(miCreatedGroup);
        if (mpCreatedRecord != nullptr)
            decoded = decodeInto(*mpCreatedRecord, decoder, payload, false);
    } else {
        mpCreatedRecord = createErrorTdf(miCreatedGroup);
        if (mpCreatedRecord != nullptr)
            decoded = decodeInto(*mpCreatedRecord, decoder, payload, false);
    }
    if (!decoded && error == 0) {
        miError = SDK_ERR_DECODE_FAILED;
    } else if (!decoded) {
        // The server's error stands; only its unreadable detail record is dropped.
        destroyCreatedRecord();
    }
    execute();
}

} // namespace Corva
