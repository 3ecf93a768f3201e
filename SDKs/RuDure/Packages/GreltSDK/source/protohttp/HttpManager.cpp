// The HTTP manager: request handles over a pool of HTTP clients.
#include "GreltSDK/HttpManager.h"

#include "GreltSDK/NetConnIdle.h"
#include "GreltSDK/NetMem.h"
#include "GreltSDK/NetTick.h"
#include "GreltSDK/PlatStr.h"
#include "GreltSDK/Socket.h"

#include <cstring>

namespace {

constexpr int32_t kHttpManagerMemId = GRELT_CODE('h', 'm', 'g', 'r');
constexpr int32_t kMaxClients = 64;
constexpr int32_t kMaxHandles = 256;
constexpr int32_t kMaxQueue = 16;

// Request states.
enum : int32_t { kAllocated = 0, kQueued = 1, kPipelined = 2, kIssued = 3, kDone = 4, kFailed = 5 };
// Client states.
enum : int32_t { kIdle = 1, kBusy = 2 };

struct PoolEntryT;

// A request still in kAllocated is told apart by its URL: null means not started, set means it is
// waiting for HttpManagerUpdate to find it a client.
struct RequestT {
    // Set by AllocRef when the request joins a queue. It is null before that, and again after
    // DestroyClient has failed the request.
    PoolEntryT* pClient;
    int32_t iHandle; // 0: the record is free
    int32_t iTimeout;
    void* pUserData;
    // Owned by the manager only when bUrlCopied is set; otherwise it is the caller's pointer and
    // has to stay valid as long as the request uses it.
    char* pUrl;
    int32_t iRecvResult;
    // Counts body bytes while the answer is read; the header size is added once the request is
    // done.
    int32_t iRecvCount;
    uint32_t uQueueTick;
    uint32_t uIssueTick;
    uint32_t uDoneTick;
    int32_t eType;
    int32_t eState;
    // Set when the chosen client is expected to have its connection open already; AllocRef reads
    // it when deciding whether a later request may join behind this one.
    bool bReuse;
    bool bUrlCopied;
};

struct PoolEntryT {
    HttpManagerRefT* pManager;
    ProtoHttpRefT* pRef;
    // Kept in the order the answers arrive. Finished and failed requests keep their place until
    // HttpManagerFree takes them out.
    RequestT* aQueue[kMaxQueue];
    // Lets AllocRef pick the client that has been unused the longest among queues of equal length.
    uint32_t uLastTick;
    int32_t eState;
    int32_t iQueueCount;
    int32_t iQueuePos; // the request whose response is being read
    RequestT* pBuilding; // the request whose header is being built
};

} // namespace

struct HttpManagerRefT {
    int32_t iMemGroup;
    void* pMemGroupUser;
    HttpManagerCustomHeaderCbT pCustomHeaderCb;
    HttpManagerReceiveHeaderCbT pReceiveHeaderCb;
    int32_t iNextHandle;
    int32_t iSpam;
    bool bPipelining;
    bool bKeepAlive;
    // Allows pipelining before a kept-alive connection is known. It is switched off for all
    // clients when a pipeline is lost or a client fails.
    bool bPipeWithoutKeepAlive; // 'pwka'
    bool bCopyUrl;
    int32_t iMaxPipeline;
    int32_t iNumClients;
    int32_t iBufferSize;
    // The clients hold the address of their entry as callback data, so entries must stay where
    // they are while the client exists.
    PoolEntryT aPool[kMaxClients];
    RequestT aRequests[kMaxHandles];
};

namespace {

RequestT* Find(HttpManagerRefT* manager, int32_t handle)
{
    // Free records carry handle 0, so a lookup of 0 would otherwise return one of them.
    if (handle <= 0)
        return nullptr;
    for (RequestT& request : manager->aRequests)
        if (request.iHandle == handle)
            return &request;
    return nullptr;
}

RequestT* Current(PoolEntryT* entry)
{
    // The request being built comes first: while pipelined headers are written, iQueuePos does not
    // refer to that request, and the callback would get another request's user data.
    if (entry->pBuilding != nullptr)
        return entry->pBuilding;
    return entry->iQueuePos < entry->iQueueCount ? entry->aQueue[entry->iQueuePos] : nullptr;
}

int32_t CustomHeader(ProtoHttpRefT* ref, char* header, uint32_t space, const char* data, int32_t length,
                     void* user)
{
    // The client knows only its pool entry, so this swaps the entry for the user pointer of the
    // request concerned before calling the application.
    PoolEntryT* entry = static_cast<PoolEntryT*>(user);
    HttpManagerRefT* manager = entry->pManager;
    if (manager->pCustomHeaderCb == nullptr)
        return 0;
    RequestT* request = Current(entry);
    return manager->pCustomHeaderCb(ref, header, space, data, length, request ? request->pUserData : nullptr);
}

// Sets the requests of the entry from position from on back to queued, as long as they were
// pipelined or issued.
void Requeue(PoolEntryT* entry, int32_t from)
{
    // Finished and failed requests are left alone. The queue order does not change, so StartQueue
    // later sends the requeued ones in their old order.
    for (int32_t i = from < 0 ? 0 : from; i < entry->iQueueCount; ++i) {
        RequestT* request = entry->aQueue[i];
        if (request->eState == kPipelined || request->eState == kIssued) {
            request->eState = kQueued;
            request->bReuse = false;
        }
    }
}

void ReceiveHeader(ProtoHttpRefT* ref, const char* header, uint32_t length, void* user)
{
    PoolEntryT* entry = static_cast<PoolEntryT*>(user);
    HttpManagerRefT* manager = entry->pManager;
    const int32_t code = ProtoHttpStatus(ref, PROTOHTTP_QUERY_CODE, nullptr, 0);
    const bool lost = ProtoHttpStatus(ref, PROTOHTTP_QUERY_PIPELOST, nullptr, 0) != 0;
    // A redirect the client follows drops its pipeline; a 304 does not, so its followers stay.
    const bool redirect = code >= 301 && code <= 399 && code != 304;
    // Starts one past the current request, whose answer is still being read; only those behind it
    // lost their place on the connection.
    if (redirect || lost)
        Requeue(entry, entry->iQueuePos + 1);
    if (lost && !redirect)
        manager->bPipeWithoutKeepAlive = false;
    // On a timeout status the current request goes back as well and the client turns idle, so the
    // next update sends it again. The application's header callback is not called for this answer.
    if (code == 408) {
        Requeue(entry, entry->iQueuePos);
        entry->eState = kIdle;
        return;
    }
    if (manager->pReceiveHeaderCb != nullptr) {
        RequestT* request = Current(entry);
        manager->pReceiveHeaderCb(ref, header, length, request ? request->pUserData : nullptr);
    }
}

void IdleUpdate(void* data, uint32_t)
{
    HttpManagerUpdate(static_cast<HttpManagerRefT*>(data));
}

bool CreateClient(HttpManagerRefT* manager, PoolEntryT* entry)
{
    // An entry can be used again after the pool shrank, so no queue or position of the former
    // client may remain.
    std::memset(entry, 0, sizeof(*entry));
    entry->pManager = manager;
    entry->pRef = ProtoHttpCreate(manager->iBufferSize);
    if (entry->pRef == nullptr)
        return false;
    ProtoHttpControl(entry->pRef, PROTOHTTP_CONTROL_KEEPALIVE, manager->bKeepAlive ? 1 : 0, 0, nullptr);
    ProtoHttpControl(entry->pRef, PROTOHTTP_CONTROL_PIPELINE, manager->bPipelining ? 1 : 0, 0, nullptr);
    ProtoHttpControl(entry->pRef, PROTOHTTP_CONTROL_VERBOSE, manager->iSpam, 0, nullptr);
    ProtoHttpCallback(entry->pRef, CustomHeader, ReceiveHeader, entry);
    entry->eState = kIdle;
    entry->uLastTick = NetTick();
    return true;
}

void DestroyClient(PoolEntryT* entry)
{
    // The handles outlive the client: they turn to kFailed without a client, so HttpManagerRecv
    // reports a failure and the caller still frees them.
    for (int32_t i = 0; i < entry->iQueueCount; ++i) {
        entry->aQueue[i]->eState = kFailed;
        entry->aQueue[i]->pClient = nullptr;
    }
    entry->iQueueCount = 0;
    ProtoHttpDestroy(entry->pRef);
    entry->pRef = nullptr;
}

int32_t ResizePool(HttpManagerRefT* manager, int32_t count)
{
    // The count is held between 1 and 64. Shrinking removes clients from the end and fails
    // whatever they had queued; when growing fails, the clients created so far stay and the result
    // is -1.
    count = count < 1 ? 1 : count > kMaxClients ? kMaxClients : count;
    while (manager->iNumClients > count)
        DestroyClient(&manager->aPool[--manager->iNumClients]);
    while (manager->iNumClients < count) {
        if (!CreateClient(manager, &manager->aPool[manager->iNumClients]))
            return -1;
        ++manager->iNumClients;
    }
    return 0;
}

// Both URLs name the same server (scheme, host without case, port), and the later request is a
// GET or HEAD.
bool PipelineCheck(const RequestT* earlier, const RequestT* later)
{
    if (later->eType > PROTOHTTP_REQ_GET)
        return false;
    char scheme1[16], scheme2[16], host1[128], host2[128];
    int32_t port1 = 0, port2 = 0, secure1 = 0, secure2 = 0;
    ProtoHttpUrlParse(earlier->pUrl, scheme1, sizeof(scheme1), host1, sizeof(host1), &port1, &secure1);
    ProtoHttpUrlParse(later->pUrl, scheme2, sizeof(scheme2), host2, sizeof(host2), &port2, &secure2);
    return gs_stricmp(scheme1, scheme2) == 0 && std::strlen(scheme1) == std::strlen(scheme2) &&
           gs_stricmp(host1, host2) == 0 && std::strlen(host1) == std::strlen(host2) && port1 == port2 &&
           secure1 == secure2;
}

// Chooses a client for the request and appends it to that client's queue; null when every
// queue is full (or, for an upload, every client has something queued).
PoolEntryT* AllocRef(HttpManagerRefT* manager, RequestT* request)
{
    // An upload needs a client with an empty queue, since its body is available only during the
    // starting call and it cannot wait behind others.
    const bool upload = request->eType >= PROTOHTTP_REQ_POST;
    PoolEntryT* chosen = nullptr;
    if (manager->bPipelining && !upload) {
        for (int32_t i = 0; i < manager->iNumClients; ++i) {
            PoolEntryT* entry = &manager->aPool[i];
            if (entry->iQueueCount == 0 || entry->iQueueCount >= kMaxQueue)
                continue;
            const RequestT* last = entry->aQueue[entry->iQueueCount - 1];
            // Only a queue whose last request is still unsent can be extended into one pipeline.
            // The loop does not stop at a match, so the last suitable client is taken.
            if (last->eState == kQueued && (last->bReuse || manager->bPipeWithoutKeepAlive) &&
                PipelineCheck(last, request))
                chosen = entry;
        }
        request->bReuse = chosen != nullptr;
    }
    // Shorter queues come first. At each length a client with a matching open connection is
    // preferred, then the one with the oldest tick: with ticks 100, 300 and 200 the first is
    // taken.
    for (int32_t length = 0; chosen == nullptr && length < (upload ? 1 : kMaxQueue); ++length) {
        for (int32_t i = 0; i < manager->iNumClients && chosen == nullptr; ++i) {
            PoolEntryT* entry = &manager->aPool[i];
            if (entry->iQueueCount == length && ProtoHttpCheckKeepAlive(entry->pRef, request->pUrl)) {
                chosen = entry;
                request->bReuse = true;
            }
        }
        for (int32_t i = 0; i < manager->iNumClients && chosen == nullptr; ++i) {
            PoolEntryT* entry = &manager->aPool[i];
            if (entry->iQueueCount != length)
                continue;
            PoolEntryT* oldest = entry;
            for (int32_t j = i + 1; j < manager->iNumClients; ++j) {
                PoolEntryT* other = &manager->aPool[j];
                if (other->iQueueCount == length && NetTickDiff(other->uLastTick, oldest->uLastTick) < 0)
                    oldest = other;
            }
            chosen = oldest;
            request->bReuse = false;
        }
    }
    if (chosen == nullptr)
        return nullptr;
    // The steps above pass over any queue that already holds 16 requests, so the append stays
    // within the array.
    chosen->aQueue[chosen->iQueueCount++] = request;
    chosen->uLastTick = request->uQueueTick;
    request->pClient = chosen;
    return chosen;
}

// Grows the client's buffer to the smallest multiple of its size that holds what it needed.
bool GrowBuffer(PoolEntryT* entry)
{
    const int32_t size = ProtoHttpStatus(entry->pRef, PROTOHTTP_QUERY_INPUTSIZE, nullptr, 0);
    const int32_t needed = ProtoHttpStatus(entry->pRef, PROTOHTTP_QUERY_INPUTOVERFLOW, nullptr, 0);
    if (size <= 0 || needed <= 0)
        return false;
    // Rounds up to a multiple of the current size: with a size of 4096 and 5000 needed, 9095 /
    // 4096 is 2, giving 8192. The sum is 64-bit so that it cannot overflow before the limit is
    // tested.
    const int64_t grown = (static_cast<int64_t>(needed) + size - 1) / size * size;
    if (grown > INT32_MAX)
        return false;
    return ProtoHttpControl(entry->pRef, PROTOHTTP_CONTROL_INPUTSIZE, static_cast<int32_t>(grown), 0,
                            nullptr) == 0;
}

int32_t Issue(HttpManagerRefT* manager, PoolEntryT* entry, RequestT* request, const char* data,
              int32_t length)
{
    request->uIssueTick = NetTick();
    // Set only around the call, because the client may ask for custom headers within it and
    // Current has to find this request.
    entry->pBuilding = request;
    int32_t result = ProtoHttpRequest(entry->pRef, request->pUrl, data, length, request->eType);
    entry->pBuilding = nullptr;
    if (result >= 0 && manager->bPipelining && request->eType <= PROTOHTTP_REQ_GET)
        ProtoHttpGet(entry->pRef, nullptr, 0); // sends what the request queued
    // Set whatever the result was; RequestStart changes it to kFailed when the last attempt
    // failed.
    request->eState = kIssued;
    return result;
}

int32_t RequestStart(HttpManagerRefT* manager, PoolEntryT* entry, RequestT* request, const char* data,
                     int32_t length)
{
    if (request->iTimeout > 0)
        ProtoHttpControl(entry->pRef, PROTOHTTP_CONTROL_TIMEOUT, request->iTimeout, 0, nullptr);
    entry->eState = kBusy;
    // Points the entry at this request before anything is sent, so that header callbacks and a
    // later requeue start from the right place.
    for (int32_t i = 0; i < entry->iQueueCount; ++i)
        if (entry->aQueue[i] == request)
            entry->iQueuePos = i;
    int32_t result = Issue(manager, entry, request, data, length);
    // One retry with a larger buffer; when growing fails or the second attempt does too, the
    // request fails.
    if (result == PROTOHTTP_MINBUFF && GrowBuffer(entry))
        result = Issue(manager, entry, request, data, length);
    if (result < 0)
        request->eState = kFailed;
    return result;
}

// Builds the request into the client's pipeline without sending it.
int32_t Pipe(PoolEntryT* entry, RequestT* request)
{
    entry->pBuilding = request;
    const int32_t result = ProtoHttpRequest(entry->pRef, request->pUrl, nullptr, 0, request->eType);
    entry->pBuilding = nullptr;
    return result;
}

void StartQueue(HttpManagerRefT* manager, PoolEntryT* entry)
{
    // Answered and failed requests may still stand at the front until they are freed, so the start
    // is the first one in kQueued.
    int32_t head = 0;
    while (head < entry->iQueueCount && entry->aQueue[head]->eState != kQueued)
        ++head;
    if (head == entry->iQueueCount)
        return;
    RequestT* first = entry->aQueue[head];
    const bool canPipe =
        manager->bPipelining && first->eType <= PROTOHTTP_REQ_GET &&
        (manager->bPipeWithoutKeepAlive || ProtoHttpCheckKeepAlive(entry->pRef, first->pUrl));
    if (!canPipe) {
        RequestStart(manager, entry, first, nullptr, 0);
        return;
    }
    if (first->iTimeout > 0)
        ProtoHttpControl(entry->pRef, PROTOHTTP_CONTROL_TIMEOUT, first->iTimeout, 0, nullptr);
    int32_t result = Pipe(entry, first);
    // The header did not fit, so after growing the buffer the request goes out through
    // RequestStart without followers. The entry turns busy even on failure, which keeps the update
    // from starting this queue again until the request is freed.
    if (result == PROTOHTTP_MINBUFF) {
        if (GrowBuffer(entry))
            RequestStart(manager, entry, first, nullptr, 0);
        else
            first->eState = kFailed;
        entry->eState = kBusy;
        entry->iQueuePos = head;
        return;
    }
    if (result < 0) {
        first->eState = kFailed;
        entry->eState = kBusy;
        entry->iQueuePos = head;
        return;
    }
    int32_t depth = 1;
    // The depth includes the first request, so a limit of 4 allows three followers. Each is
    // compared with the one before it, and the loop stops at the first that does not fit, since
    // skipping it would break the answer order.
    for (int32_t i = head + 1; i < entry->iQueueCount && depth < manager->iMaxPipeline; ++i) {
        RequestT* next = entry->aQueue[i];
        // Pipe stands last because it writes into the client's pipeline; a request refused by the
        // earlier tests must not be built there.
        if (next->eState != kQueued || !PipelineCheck(entry->aQueue[i - 1], next) || Pipe(entry, next) < 0)
            break;
        next->eState = kPipelined;
        next->uIssueTick = NetTick();
        ++depth;
    }
    // Sends the collected headers together. The first request then becomes the issued one, while
    // its followers stay kPipelined until HttpManagerFree moves on to them.
    ProtoHttpGet(entry->pRef, nullptr, 0);
    first->eState = kIssued;
    first->uIssueTick = NetTick();
    entry->eState = kBusy;
    entry->iQueuePos = head;
}

} // namespace

HttpManagerRefT* HttpManagerCreate(int32_t bufferSize, int32_t clients)
{
    int32_t group = 0;
    void* user = nullptr;
    GreltMemGroupQuery(&group, &user);
    HttpManagerRefT* manager = static_cast<HttpManagerRefT*>(
        GreltMemAlloc(static_cast<int32_t>(sizeof(HttpManagerRefT)), kHttpManagerMemId, group, user));
    if (manager == nullptr)
        return nullptr;
    std::memset(manager, 0, sizeof(*manager));
    manager->iMemGroup = group;
    manager->pMemGroupUser = user;
    manager->iNextHandle = 1;
    manager->bPipelining = true;
    manager->bKeepAlive = true;
    manager->bPipeWithoutKeepAlive = true;
    manager->bCopyUrl = true;
    manager->iMaxPipeline = 4;
    manager->iBufferSize = bufferSize;
    // Destroying a half-built manager works because iNumClients counts only the clients that were
    // created, and the zeroed records have no handle.
    if (ResizePool(manager, clients) != 0 || NetConnIdleAdd(IdleUpdate, manager) != 0) {
        HttpManagerDestroy(manager);
        return nullptr;
    }
    return manager;
}

void HttpManagerDestroy(HttpManagerRefT* manager)
{
    if (manager == nullptr)
        return;
    // Taken off the idle list first, so no idle update can run on clients that are being
    // destroyed.
    NetConnIdleDel(IdleUpdate, manager);
    for (int32_t i = 0; i < manager->iNumClients; ++i)
        DestroyClient(&manager->aPool[i]);
    for (RequestT& request : manager->aRequests)
        if (request.iHandle != 0 && request.bUrlCopied)
            GreltMemFree(request.pUrl, kHttpManagerMemId, manager->iMemGroup, manager->pMemGroupUser);
    GreltMemFree(manager, kHttpManagerMemId, manager->iMemGroup, manager->pMemGroupUser);
}

void HttpManagerCallback(HttpManagerRefT* manager, HttpManagerCustomHeaderCbT customHeader,
                         HttpManagerReceiveHeaderCbT receiveHeader)
{
    // The clients look the callbacks up in the manager on each call, so a change applies at once
    // to requests already running.
    manager->pCustomHeaderCb = customHeader;
    manager->pReceiveHeaderCb = receiveHeader;
}

int32_t HttpManagerAlloc(HttpManagerRefT* manager)
{
    for (RequestT& request : manager->aRequests) {
        if (request.iHandle != 0)
            continue;
        // The zeroed state is kAllocated with no URL, the only condition in which
        // HttpManagerControl stores a timeout or user pointer in the record.
        std::memset(&request, 0, sizeof(request));
        // Numbers stay unique among the records in use, kept to 31 bits and above 0.
        do {
            request.iHandle = manager->iNextHandle;
            manager->iNextHandle = (manager->iNextHandle + 1) & 0x7FFFFFFF;
            if (manager->iNextHandle == 0)
                manager->iNextHandle = 1;
        } while (Find(manager, request.iHandle) != &request);
        return request.iHandle;
    }
    // All 256 records are in use; one becomes available again through HttpManagerFree.
    return -1;
}

void HttpManagerFree(HttpManagerRefT* manager, int32_t handle)
{
    RequestT* request = Find(manager, handle);
    if (request == nullptr)
        return;
    PoolEntryT* entry = request->pClient;
    if (entry != nullptr) {
        // The record has to leave its client's queue before it is cleared, or the entry would go
        // on pointing at a free record.
        int32_t index = 0;
        while (index < entry->iQueueCount && entry->aQueue[index] != request)
            ++index;
        if (index < entry->iQueueCount) {
            std::memmove(&entry->aQueue[index], &entry->aQueue[index + 1],
                         static_cast<size_t>(entry->iQueueCount - index - 1) * sizeof(RequestT*));
            --entry->iQueueCount;
            // Keeps the position on the same request: with position 2, removing index 0 moves that
            // request to 1. When the current request itself is removed, its follower slides into
            // the position.
            if (index < entry->iQueuePos)
                --entry->iQueuePos;
        }
        if (entry->iQueuePos >= entry->iQueueCount)
            entry->iQueuePos = entry->iQueueCount > 0 ? entry->iQueueCount - 1 : 0;
        RequestT* next = entry->iQueueCount > 0 ? entry->aQueue[entry->iQueuePos] : nullptr;
        // With nothing left or an unsent request next, the client becomes available and the next
        // update starts its queue.
        if (next == nullptr || next->eState == kQueued)
            entry->eState = kIdle;
        // The next request was already sent in the same pipeline. When the freed one was read to
        // its end, the client steps on to the following answer and that request can be received.
        if (next != nullptr && next->eState == kPipelined) {
            if (request->eState == kDone) {
                next->eState = kIssued;
                ProtoHttpControl(entry->pRef, PROTOHTTP_CONTROL_PIPENEXT, 0, 0, nullptr);
            } else {
                // The earlier answer was not read to its end: the pipeline goes again.
                Requeue(entry, entry->iQueuePos);
                entry->eState = kIdle;
            }
        }
    }
    if (request->bUrlCopied)
        GreltMemFree(request->pUrl, kHttpManagerMemId, manager->iMemGroup, manager->pMemGroupUser);
    std::memset(request, 0, sizeof(*request));
}

namespace {

int32_t StartRequest(HttpManagerRefT* manager, int32_t handle, const char* url, const char* data,
                     int32_t length, int32_t type)
{
    RequestT* request = Find(manager, handle);
    if (request == nullptr || url == nullptr)
        return -1;
    request->uQueueTick = NetTick();
    request->eType = type;
    // A handle started again gives up the copy of its former URL here.
    if (request->bUrlCopied)
        GreltMemFree(request->pUrl, kHttpManagerMemId, manager->iMemGroup, manager->pMemGroupUser);
    request->bUrlCopied = false;
    if (manager->bCopyUrl) {
        const int32_t size = static_cast<int32_t>(std::strlen(url)) + 1;
        request->pUrl = static_cast<char*>(
            GreltMemAlloc(size, kHttpManagerMemId, manager->iMemGroup, manager->pMemGroupUser));
        if (request->pUrl == nullptr) {
            request->eState = kFailed;
            return -1;
        }
        std::memcpy(request->pUrl, url, static_cast<size_t>(size));
        request->bUrlCopied = true;
    } else {
        request->pUrl = const_cast<char*>(url);
    }
    PoolEntryT* entry = AllocRef(manager, request);
    if (entry == nullptr) {
        if (type >= PROTOHTTP_REQ_POST) {
            request->eState = kFailed; // its body is only given with this call
            return -1;
        }
        // Together with the stored URL this marks the request as waiting, and 0 tells the caller
        // that it was accepted.
        request->eState = kAllocated; // the update assigns it a client later
        return 0;
    }
    // An upload starts at once while its data is at hand, as does a lone request without
    // pipelining. The others wait for the update, so requests made in the meantime can join the
    // same pipeline.
    if ((entry->iQueueCount == 1 && !manager->bPipelining) || type >= PROTOHTTP_REQ_POST)
        return RequestStart(manager, entry, request, data, length);
    request->eState = kQueued;
    return 0;
}

} // namespace

int32_t HttpManagerGet(HttpManagerRefT* manager, int32_t handle, const char* url, int32_t headOnly)
{
    return StartRequest(manager, handle, url, nullptr, 0, headOnly ? PROTOHTTP_REQ_HEAD : PROTOHTTP_REQ_GET);
}

int32_t HttpManagerPost(HttpManagerRefT* manager, int32_t handle, const char* url, const char* data,
                        int32_t length, int32_t put)
{
    return StartRequest(manager, handle, url, data, length, put ? PROTOHTTP_REQ_PUT : PROTOHTTP_REQ_POST);
}

int32_t HttpManagerSend(HttpManagerRefT* manager, int32_t handle, const char* data, int32_t length)
{
    RequestT* request = Find(manager, handle);
    if (request == nullptr)
        return -1;
    // 0 means nothing was taken yet, or the request is no longer sending; -1 is kept for an
    // unknown handle.
    if (request->eState != kIssued || request->pClient == nullptr)
        return 0;
    return ProtoHttpSend(request->pClient->pRef, data, length);
}

int32_t HttpManagerRecv(HttpManagerRefT* manager, int32_t handle, char* buffer, int32_t minimum,
                        int32_t maximum)
{
    RequestT* request = Find(manager, handle);
    if (request == nullptr)
        return -1;
    if (request->eState == kFailed)
        return PROTOHTTP_RECVFAIL;
    // Relies on the order of the state values: those below kIssued have no answer to read yet, so
    // the caller gets 0 and asks again.
    if (request->eState < kIssued || request->pClient == nullptr)
        return 0;
    PoolEntryT* entry = request->pClient;
    ProtoHttpUpdate(entry->pRef);
    int32_t result = ProtoHttpRecv(entry->pRef, buffer, minimum, maximum);
    request->iRecvResult = result;
    if (result > 0)
        request->iRecvCount += result;
    // The larger buffer turns the error into "nothing yet", and the next call reads on.
    if (result == PROTOHTTP_MINBUFF && GrowBuffer(entry))
        result = 0;
    if (request->eState == kIssued) {
        const int32_t done = ProtoHttpStatus(entry->pRef, PROTOHTTP_QUERY_DONE, nullptr, 0);
        // Compares the body size with the bytes handed out so far. This holds only while the
        // header size is not yet part of iRecvCount, which is added further down when the request
        // completes.
        const bool ended =
            result == PROTOHTTP_RECVDONE || result == PROTOHTTP_RECVHEAD ||
            ProtoHttpStatus(entry->pRef, PROTOHTTP_QUERY_BODYSIZE, nullptr, 0) == request->iRecvCount;
        // The client having finished is not enough: bytes may still be unread, and HttpManagerFree
        // moves the pipeline on once it sees kDone. A result of -1 ends the request at once.
        if (done == -1 || (done == 1 && ended)) {
            request->eState = kDone;
            request->uDoneTick = NetTick();
            const int32_t head = ProtoHttpStatus(entry->pRef, PROTOHTTP_QUERY_HEADERSIZE, nullptr, 0);
            if (head >= 0) {
                request->iRecvCount += head;
            } else {
                // The client failed: what was pipelined behind this request goes again.
                manager->bPipeWithoutKeepAlive = false;
                // Starts behind the current request, which has failed; the unanswered ones after
                // it are set back to queued.
                Requeue(entry, entry->iQueuePos + 1);
            }
        }
    }
    return result;
}

int32_t HttpManagerStatus(HttpManagerRefT* manager, int32_t handle, int32_t selector, void* buffer,
                          int32_t size)
{
    // Without a handle the question is about the manager itself, and the only one answered is how
    // many clients are busy.
    if (handle <= 0) {
        if (selector != HTTPMANAGER_QUERY_BUSY)
            return -1;
        int32_t busy = 0;
        for (int32_t i = 0; i < manager->iNumClients; ++i)
            busy += manager->aPool[i].eState == kBusy ? 1 : 0;
        return busy;
    }
    RequestT* request = Find(manager, handle);
    if (request == nullptr)
        return -1;
    if (selector == HTTPMANAGER_QUERY_URL) {
        if (buffer != nullptr)
            gs_strnzcpy(static_cast<char*>(buffer), request->pUrl != nullptr ? request->pUrl : "", size);
        return 0;
    }
    // Before it is issued, the client's status would describe some other request, so data and done
    // read as 0 and anything else as -1.
    if (request->eState <= kPipelined)
        return selector == PROTOHTTP_QUERY_DATA || selector == PROTOHTTP_QUERY_DONE ? 0 : -1;
    if (request->pClient == nullptr)
        return -1;
    return ProtoHttpStatus(request->pClient->pRef, selector, buffer, size);
}

int32_t HttpManagerControl(HttpManagerRefT* manager, int32_t handle, int32_t selector, int32_t value,
                           int32_t value2, void* pointer)
{
    if (handle > 0) {
        RequestT* request = Find(manager, handle);
        if (request == nullptr)
            return -1;
        // Both values are kept only before the request starts. Afterwards the same selectors go to
        // the client, or return -1 when there is none.
        if (request->eState == kAllocated && request->pUrl == nullptr) {
            if (selector == HTTPMANAGER_CONTROL_TIMEOUT) {
                request->iTimeout = value;
                return 0;
            }
            if (selector == HTTPMANAGER_CONTROL_CALLBACKUSER) {
                request->pUserData = pointer;
                return 0;
            }
        }
        if (request->pClient == nullptr)
            return -1;
        return ProtoHttpControl(request->pClient->pRef, selector, value, value2, pointer);
    }
    switch (static_cast<HttpManagerControlE>(selector)) {
    case HTTPMANAGER_CONTROL_COPYURL:
        manager->bCopyUrl = value != 0;
        return 0;
    case HTTPMANAGER_CONTROL_MAXPIPELINE:
        manager->iMaxPipeline = value;
        return 0;
    case HTTPMANAGER_CONTROL_POOLSIZE:
        return ResizePool(manager, value);
    case HTTPMANAGER_CONTROL_PIPEWITHOUTKEEPALIVE:
        manager->bPipeWithoutKeepAlive = value != 0;
        return 0;
    case HTTPMANAGER_CONTROL_PIPELINE:
        // Stored for clients created later, then falls through so that the existing ones are told
        // as well.
        manager->bPipelining = value != 0;
        [[fallthrough]];
    case HTTPMANAGER_CONTROL_VERBOSE:
        // The test is needed because the pipeline case falls in here too, and its value must not
        // become the verbosity.
        if (selector == HTTPMANAGER_CONTROL_VERBOSE)
            manager->iSpam = value;
        [[fallthrough]];
    default:
        // Selectors not handled above go to all current clients. Their results are not collected,
        // so the answer is 0 in any case.
        for (int32_t i = 0; i < manager->iNumClients; ++i)
            ProtoHttpControl(manager->aPool[i].pRef, selector, value, value2, pointer);
        return 0;
    }
}

int32_t HttpManagerUpdate(HttpManagerRefT* manager)
{
    for (RequestT& request : manager->aRequests) {
        if (request.iHandle == 0 || request.pUrl == nullptr || request.eState != kAllocated ||
            request.pClient != nullptr)
            continue;
        // Only GET and HEAD requests wait here, and they find no client only when all queues are
        // full, so trying the remaining records would not help.
        if (AllocRef(manager, &request) == nullptr)
            break;
        request.eState = kQueued;
    }
    for (int32_t i = 0; i < manager->iNumClients; ++i) {
        PoolEntryT* entry = &manager->aPool[i];
        // A busy client is left alone; HttpManagerFree or a timeout answer makes it idle again,
        // and then its next queued request starts here.
        if (entry->eState == kIdle && entry->iQueueCount > 0)
            StartQueue(manager, entry);
    }
    const uint32_t now = NetTick();
    for (int32_t i = 0; i < manager->iNumClients; ++i) {
        PoolEntryT* entry = &manager->aPool[i];
        // Runs after the queues were started, so a request sent in this call is also advanced in
        // it. The fresh tick makes working clients look recently used to AllocRef.
        if (entry->eState == kBusy) {
            ProtoHttpUpdate(entry->pRef);
            entry->uLastTick = now;
        }
    }
    return manager->iNumClients;
}
