#include "HgxNetwork/CorvaUtilService.h"

#include <cstring>

#include "CorvaSDK/CorvaHub.h"
#include "CorvaSDK/UtilAPI.h"
#include "HgxNetwork/NetworkServiceCollection.h"

namespace HgxNetwork {

void CorvaUtilService::Construct()
{
    // No table: every failure other than a time-out or a lost connection is a plain one.
    CorvaServiceBase::Construct(nullptr, 0);
    mFilterJob = Corva::JobId();
    mpBuffer = nullptr;
    miCapacity = 0;
}

void CorvaUtilService::RegisterServices(NetworkServiceCollection* collection)
{
    collection->RegisterServiceProvider(E_REQUEST_FILTER_PROFANITIES, this);
}

void CorvaUtilService::Initialise(Corva::CorvaHub* hub, HgxMemory::HeapMallocRefCoreAllocator* allocator,
                                  Corva::CorvaNetworkAdapter::ConnApiAdapter* adapter)
{
    CorvaServiceBase::Initialise(hub, allocator, adapter);
    Corva::Util::UtilAPI::createAPI(hub);
}

void CorvaUtilService::Shutdown(Corva::CorvaHub* hub, HgxMemory::HeapMallocRefCoreAllocator* allocator)
{
    if (Corva::Util::UtilAPI* api = Corva::Util::UtilAPI::getAPI(GetHub())) {
        // A filter still running must not answer into a buffer nobody waits on.
        GetHub()->getScheduler().removeByAssociatedObject(this);
        api->deactivate();
    }
    mFilterJob = Corva::JobId();
    mpBuffer = nullptr;
    miCapacity = 0;
    CorvaServiceBase::Shutdown(hub, allocator);
}

void CorvaUtilService::ProcessServerServiceRequest(const ServerServiceRequest* request)
{
    const int32_t operation = request->miOperationId;
    if (!TakeEntry(request->miType, operation))
        return;
    if (request->miType != E_REQUEST_FILTER_PROFANITIES) {
        PostResult(operation, E_SERVER_ERROR_FAILED, KI_NO_CORVA_ERROR);
        FreeOperation(operation);
        return;
    }
    if (mFilterJob.isValid()) {
        PostResult(operation, E_SERVER_ERROR_BUSY, KI_NO_CORVA_ERROR);
        FreeOperation(operation);
        return;
    }
    const auto* filter = reinterpret_cast<const ServerServiceFilterProfanitiesRequest*>(request);
    Corva::Util::UtilAPI* api = Corva::Util::UtilAPI::getAPI(GetHub());
    if (api == nullptr || filter->mpText == nullptr) {
        CompleteType(E_REQUEST_FILTER_PROFANITIES, E_SERVER_ERROR_FAILED, KI_NO_CORVA_ERROR);
        return;
    }
    mpBuffer = filter->mpBuffer;
    miCapacity = filter->miCapacity;
    Corva::Util::UserStringList texts(Corva::MEM_GROUP_FRAMEWORK_TEMP);
    if (Corva::Util::UserText* text = texts.mTextList.pull_back())
        text->mText.set(filter->mpText);
    const Corva::JobId job = api->filterUserText(
        texts,
        Corva::Util::FilterUserTextCb::bind<CorvaUtilService, &CorvaUtilService::FilterProfanitiesCb>(this));
    // Kept unless the answer already came (an invalid id: no memory, nothing will answer).
    if (job.isValid() && FindOperationType(operation) == E_REQUEST_FILTER_PROFANITIES)
        mFilterJob = job;
    else if (!job.isValid())
        CompleteType(E_REQUEST_FILTER_PROFANITIES, E_SERVER_ERROR_FAILED, KI_NO_CORVA_ERROR);
}

void CorvaUtilService::FilterProfanitiesCb(int32_t error, Corva::JobId,
                                           const Corva::Util::FilterUserTextResponse* response)
{
    mFilterJob = Corva::JobId();
    EServerError result = TranslateCorvaError(error);
    if (error == 0) {
        const Corva::Util::FilteredUserText* text =
            response != nullptr && response->mFilteredTextList.size() > 0 ? response->mFilteredTextList[0]
                                                                          : nullptr;
        if (text != nullptr && mpBuffer != nullptr && miCapacity > 0) {
            const char* filtered = text->mText.c_str();
            const size_t length = ::strnlen(filtered, static_cast<size_t>(miCapacity));
            std::memcpy(mpBuffer, filtered, length);
            if (length < static_cast<size_t>(miCapacity))
                mpBuffer[length] = '\0';
        } else if (text == nullptr) {
            result = E_SERVER_ERROR_FAILED;
        }
    }
    mpBuffer = nullptr;
    miCapacity = 0;
    CompleteType(E_REQUEST_FILTER_PROFANITIES, result, KI_NO_CORVA_ERROR);
}

} // namespace HgxNetwork
