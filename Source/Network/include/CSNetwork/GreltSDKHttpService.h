#pragma once
// The HTTP service of the platform network layer: it carries out the request types 26 to 29
// (HgxNetwork/HttpRequestMessages.h) with the network SDK's HTTP manager. A fixed table of 32
// operations and three fixed pools of handlers (32 buffered GETs, 4 POSTs, 32 content-length
// queries) bound what runs at once; a request that finds no room is answered with error 7. Each
// handler is advanced once per game update; a finished one posts its result into the service's
// result queue (10 messages), which the collection moves into the frame's result queue at the
// start of the next update.
//
// No result is lost: a handler whose transfer has ended while the result queue is full keeps its
// result and posts it in a later update, and refusals wait likewise in a bounded list. HTTP
// operations cannot be cancelled. Main thread only; nothing is allocated per request. URLs carry
// session keys, so none is logged.

#include <cstdint>

#include "CSNetwork/ObjectPool.h"
#include "GreltSDK/HttpManager.h"
#include "HgxNetwork/BaseMessageQueue.h"
#include "HgxNetwork/HttpRequestMessages.h"
#include "HgxNetwork/NetworkServiceBase.h"

namespace HgxNetwork {

class GreltSDKHttpService;

// The base of the handlers: one HTTP operation on one HTTP manager handle.
class GreltSDKHttpRequest {
public:
    // Every transfer gives up after this long (of the network SDK's clock) without progress.
    static constexpr int32_t KI_TIMEOUT_MS = 10000;

    virtual ~GreltSDKHttpRequest() = default;
    // The request type whose pool the handler belongs to.
    virtual int GetServerServiceRequest() const = 0;
    // Starts the transfer; false when it has already ended the operation (with error 1).
    virtual bool Start(const ServerServiceRequest* request);
    // Advances the transfer by one game update.
    virtual void Update();
    // Ends the operation with error 1.
    virtual void Abort();
    // Appends header lines after the header text (size bytes of room); the new length, or 0.
    virtual int OnSendHeader(char* header, unsigned int size);

    void Construct(GreltSDKHttpService* service, HttpManagerRefT* manager);
    bool IsFinished() const { return mbFinished; }
    // True while the operation has ended but its result waits for room in the result queue.
    bool IsResultWaiting() const { return mbResultWaiting; }
    // Tries to post the waiting result; true when it went (the handler is finished then).
    bool PostWaitingResult();
    int GetOperationId() const { return miOperationId; }

protected:
    bool CreateTransactionHandle();
    void EndOperationWithSuccess(int value) { EndOperation_Internal(value, E_SERVER_ERROR_NONE, "success"); }
    // reason is for diagnostics only and never holds the URL.
    void EndOperationWithError(EServerError error, const char* reason)
    {
        EndOperation_Internal(-1, error, reason);
    }
    void EndOperation_Internal(int value, EServerError error, const char* reason);
    // Success with the value when the response code is 200, error 1 otherwise.
    void EndOperationIfAnswered(int value);
    // The base step of Update: false once the operation has ended (a failed transfer, a response
    // code other than 200).
    bool UpdateTransfer();

    static int32_t _SendHeaderCb(ProtoHttpRefT* ref, char* header, uint32_t space, const char* data,
                                 int32_t length, void* user);
    static void _ReceiveHeaderCb(ProtoHttpRefT* ref, const char* header, uint32_t length, void* user);

    int miOperationId = -1;
    int miTransactionHandle = 0;
    GreltSDKHttpService* mpService = nullptr;
    HttpManagerRefT* mpManager = nullptr;
    bool mbFinished = false;

private:
    // A result the full queue could not take yet.
    bool mbResultWaiting = false;
    ServerServiceResultWithValue mWaitingResult{};
};

class GreltSDKHttpBufferedGetRequest final : public GreltSDKHttpRequest {
public:
    int GetServerServiceRequest() const override { return E_REQUEST_HTTP_GET; }
    bool Start(const ServerServiceRequest* request) override;
    void Update() override;

private:
    char* mpReceiveBuffer = nullptr;
    int32_t miBufferSize = 0;
    int32_t miBytesReceived = 0;
};

class GreltSDKHttpPostRequest final : public GreltSDKHttpRequest {
public:
    int GetServerServiceRequest() const override { return E_REQUEST_HTTP_POST; }
    bool Start(const ServerServiceRequest* request) override;
    void Update() override;
    int OnSendHeader(char* header, unsigned int size) override;

private:
    const char* mpSendData = nullptr;
    int32_t miSendLength = 0;
    int32_t miBytesSent = 0;
    int32_t miContentType = E_HTTP_CONTENT_NONE;
    char* mpReplyBuffer = nullptr;
    int32_t miReplyBufferSize = 0;
    int32_t miReplyRoom = 0;
    char macExtraHeader[KI_HTTP_EXTRA_HEADER_BYTES] = {};
};

class GreltSDKHttpGetContentLengthRequest final : public GreltSDKHttpRequest {
public:
    int GetServerServiceRequest() const override { return E_REQUEST_HTTP_CONTENT_LENGTH; }
    bool Start(const ServerServiceRequest* request) override;
    void Update() override;
};

class GreltSDKHttpService : public NetworkServiceBase {
public:
    static constexpr int KI_MAX_OPERATIONS = 32;
    static constexpr int KI_MAX_ACTIVE = 32;
    static constexpr int KI_RESULTS = 10;
    static constexpr int KI_RESULT_BYTES = 256;
    static constexpr int KI_UPDATES = 5;
    static constexpr int KI_UPDATE_BYTES = 128;
    // Refusals waiting for room in the result queue.
    static constexpr int KI_WAITING_REFUSALS = 64;
    static constexpr int32_t KI_CLIENT_BUFFER_BYTES = 4096;
    static constexpr int32_t KI_CLIENTS = 5;

    void RegisterServices(NetworkServiceCollection* collection) override;
    void ProcessServerServiceRequest(const ServerServiceRequest* request) override;
    void CancelServerOperation(int) override { }
    const char* GetDebugName() override { return "http service"; }

    void Construct();
    bool Prepare();
    // Moves this service's updates and results into the frame's queues, then advances every
    // running handler and releases those that finished. On the stepped clock the frames do not
    // wait for real time, so a transfer would end at whatever frame the server's and the
    // machine's speed made, and time out after frames made in no real time: there the running
    // handlers are first advanced in real time until each has ended, or until they have waited,
    // over all updates, as long as a transfer's time-out (then the time-out on the frames' clock
    // ends them, so a server that does not answer is still found out).
    void ProcessBeforeSimulation(ServerServiceUpdatesQueue* updates, ServerServiceResultsQueue* results);
    // Every running operation ends with error 1 and the HTTP manager is replaced.
    void HandleDisconnect();
    void AbortHttpRequests();
    GreltSDKHttpRequest* AllocateRequestHandler(const ServerServiceRequest* request);
    void DeallocateRequestHandler(GreltSDKHttpRequest* handler);
    bool Release();
    void Destruct();

    // Posts the operation's result into the service's queue and frees its table entries; false
    // (nothing changed) when the queue has no room.
    bool PostResult(const ServerServiceResultWithValue& result);

    int GetActiveCount() const { return miActiveCount; }
    HttpManagerRefT* GetHttpManager() const { return mpHttpManager; }

private:
    struct Operation {
        int32_t miType;
        int32_t miOperationId;
    };

    void FreeOperationEntries(int operationId);
    void Refuse(int operationId);
    void PostWaitingRefusals();
    // The stepped clock's real-time wait of ProcessBeforeSimulation.
    void SettleTransfers();

    Operation maOperations[KI_MAX_OPERATIONS] = {};
    int32_t maFreeOperations[KI_MAX_OPERATIONS] = {};
    int32_t miFreeOperationCount = 0;
    uint64_t muOperationMask = 0;
    HgxContainers::FixedMessageQueue<ServerServiceResult, KI_RESULTS, KI_RESULT_BYTES, false> mResults;
    HgxContainers::FixedMessageQueue<ServerServiceUpdate, KI_UPDATES, KI_UPDATE_BYTES, false> mUpdates;
    HgxContainers::ObjectPool<GreltSDKHttpBufferedGetRequest, 32, int> mBufferedGetPool;
    HgxContainers::ObjectPool<GreltSDKHttpPostRequest, 4, int> mPostPool;
    HgxContainers::ObjectPool<GreltSDKHttpGetContentLengthRequest, 32, int> mContentLengthPool;
    GreltSDKHttpRequest* mapActive[KI_MAX_ACTIVE] = {};
    int miActiveCount = 0;
    // The real time (microseconds) the running handlers have waited on the stepped clock; back to
    // 0 once none runs.
    uint64_t muSettleWaitedUs = 0;
    int32_t maWaitingRefusals[KI_WAITING_REFUSALS] = {};
    int miWaitingRefusalCount = 0;
    HttpManagerRefT* mpHttpManager = nullptr;
};

} // namespace HgxNetwork
