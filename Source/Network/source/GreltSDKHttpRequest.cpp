#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CSNetwork/GreltSDKHttpService.h"
#include "GreltSDK/Socket.h"

namespace HgxNetwork {

namespace {

constexpr int32_t kTime = GRELT_CODE('t', 'i', 'm', 'e');
constexpr int32_t kCallbackUser = GRELT_CODE('c', 'b', 'u', 'p');
constexpr int32_t kAppend = GRELT_CODE('a', 'p', 'n', 'd');
constexpr int32_t kDone = GRELT_CODE('d', 'o', 'n', 'e');
constexpr int32_t kCode = GRELT_CODE('c', 'o', 'd', 'e');
constexpr int32_t kHeaderText = GRELT_CODE('h', 't', 'x', 't');

// The Content-Type lines of a POST by index; other indices add none.
const char* ContentTypeLine(int32_t type)
{
    static const char* const kLines[] = {
        "Content-Type: text/plain\r\n", "Content-Type: image/png\r\n",
        "Content-Type: image/jpeg\r\n", "Content-Type: application/x-www-form-urlencoded\r\n",
        "Content-Type: text/xml\r\n",
    };
    return type >= 0 && type < 5 ? kLines[type] : "";
}

// Copies a field's text, cut to the destination (always terminated).
void CopyField(char* destination, size_t size, const char* source, size_t sourceSize)
{
    const size_t length = ::strnlen(source, sourceSize);
    const size_t kept = length < size ? length : size - 1;
    std::memcpy(destination, source, kept);
    destination[kept] = '\0';
}

// Starts a GET (a HEAD with headOnly) of the URL field, copied so that an unterminated field
// cannot be read past; the copy, which holds a session key, is cleared afterwards.
int32_t GetUrlField(HttpManagerRefT* manager, int32_t handle, const char (&field)[KI_HTTP_URL_BYTES],
                    int32_t headOnly)
{
    char url[KI_HTTP_URL_BYTES];
    CopyField(url, sizeof(url), field, sizeof(field));
    const int32_t result = HttpManagerGet(manager, handle, url, headOnly);
    std::memset(url, 0, sizeof(url));
    return result;
}

} // namespace

void GreltSDKHttpRequest::Construct(GreltSDKHttpService* service, HttpManagerRefT* manager)
{
    mpService = service;
    mpManager = manager;
    miOperationId = -1;
    miTransactionHandle = 0;
    mbFinished = false;
    mbResultWaiting = false;
}

bool GreltSDKHttpRequest::CreateTransactionHandle()
{
    miTransactionHandle = HttpManagerAlloc(mpManager);
    if (miTransactionHandle < 1) {
        EndOperationWithError(E_SERVER_ERROR_FAILED, "no HTTP handle");
        return false;
    }
    return true;
}

bool GreltSDKHttpRequest::Start(const ServerServiceRequest* request)
{
    mbFinished = false;
    miOperationId = request->miOperationId;
    if (!CreateTransactionHandle())
        return false;
    if (HttpManagerControl(mpManager, miTransactionHandle, kTime, KI_TIMEOUT_MS, 0, nullptr) < 0 ||
        HttpManagerControl(mpManager, miTransactionHandle, kCallbackUser, 0, 0, this) < 0) {
        EndOperationWithError(E_SERVER_ERROR_FAILED, "HTTP set-up failed");
        return false;
    }
    HttpManagerCallback(mpManager, &GreltSDKHttpRequest::_SendHeaderCb,
                        &GreltSDKHttpRequest::_ReceiveHeaderCb);
    return miTransactionHandle > 0;
}

void GreltSDKHttpRequest::Update() { }

void GreltSDKHttpRequest::Abort()
{
    EndOperation_Internal(-1, E_SERVER_ERROR_FAILED, "aborted");
}

bool GreltSDKHttpRequest::PostWaitingResult()
{
    if (!mbResultWaiting || !mpService->PostResult(mWaitingResult))
        return false;
    mbResultWaiting = false;
    mbFinished = true;
    return true;
}

int GreltSDKHttpRequest::OnSendHeader(char*, unsigned int)
{
    return 0;
}

bool GreltSDKHttpRequest::UpdateTransfer()
{
    HttpManagerUpdate(mpManager);
    const int32_t done = HttpManagerStatus(mpManager, miTransactionHandle, kDone, nullptr, 0);
    if (done < 0) {
        EndOperationWithError(E_SERVER_ERROR_FAILED, "Internal GreltSDK Error");
        return false;
    }
    if (done > 0 && HttpManagerStatus(mpManager, miTransactionHandle, kCode, nullptr, 0) != 200) {
        EndOperationWithError(E_SERVER_ERROR_FAILED, "HTTP Error");
        return false;
    }
    return true;
}

void GreltSDKHttpRequest::EndOperationIfAnswered(int value)
{
    // The transfer may have completed after this update's first look: an answer other than 200
    // is a failure however complete its body.
    if (HttpManagerStatus(mpManager, miTransactionHandle, kCode, nullptr, 0) != 200)
        EndOperationWithError(E_SERVER_ERROR_FAILED, "HTTP Error");
    else
        EndOperationWithSuccess(value);
}

void GreltSDKHttpRequest::EndOperation_Internal(int value, EServerError error, const char*)
{
    if (mbFinished || mbResultWaiting)
        return;
    if (miTransactionHandle > 0)
        HttpManagerFree(mpManager, miTransactionHandle);
    miTransactionHandle = 0;
    mWaitingResult = {{miOperationId, error, -1}, value};
    // A full result queue keeps the handler until a later update has room: no result is lost.
    if (mpService->PostResult(mWaitingResult))
        mbFinished = true;
    else
        mbResultWaiting = true;
}

int32_t GreltSDKHttpRequest::_SendHeaderCb(ProtoHttpRefT*, char* header, uint32_t space, const char*, int32_t,
                                           void* user)
{
    auto* self = static_cast<GreltSDKHttpRequest*>(user);
    return self != nullptr ? self->OnSendHeader(header, space) : 0;
}

void GreltSDKHttpRequest::_ReceiveHeaderCb(ProtoHttpRefT*, const char*, uint32_t, void*) { }

bool GreltSDKHttpBufferedGetRequest::Start(const ServerServiceRequest* request)
{
    if (!GreltSDKHttpRequest::Start(request))
        return false;
    const auto* get = reinterpret_cast<const ServerServiceHttpGetRequest*>(request);
    const int32_t result = GetUrlField(mpManager, miTransactionHandle, get->macUrl, 0);
    if (get->mbSendTextPlain) {
        char line[64];
        std::snprintf(line, sizeof(line), "%s", ContentTypeLine(E_HTTP_CONTENT_TEXT_PLAIN));
        HttpManagerControl(mpManager, miTransactionHandle, kAppend, 0, 0, line);
    }
    if (result < 0) {
        EndOperationWithError(E_SERVER_ERROR_FAILED, "HttpManagerGet failed");
        return false;
    }
    mpReceiveBuffer = get->mpReceiveBuffer;
    miBufferSize = get->miBufferSize;
    miBytesReceived = 0;
    return true;
}

void GreltSDKHttpBufferedGetRequest::Update()
{
    if (mbFinished || !UpdateTransfer() || mbFinished)
        return;
    int32_t last = 0;
    while (miBufferSize - miBytesReceived > 0) {
        last = HttpManagerRecv(mpManager, miTransactionHandle, mpReceiveBuffer + miBytesReceived, 1,
                               miBufferSize - miBytesReceived);
        if (last <= 0)
            break;
        miBytesReceived += last;
    }
    if (miBytesReceived == miBufferSize) {
        // The buffer is full: the body must end here. A byte more, now or in a later update,
        // means the reply does not fit.
        char probe = 0;
        last = HttpManagerRecv(mpManager, miTransactionHandle, &probe, 1, 1);
        if (last > 0) {
            EndOperationWithError(E_SERVER_ERROR_FAILED, "Not enough room in buffer");
            return;
        }
    }
    const int32_t done = HttpManagerStatus(mpManager, miTransactionHandle, kDone, nullptr, 0);
    if (last == PROTOHTTP_RECVDONE || done > 0)
        EndOperationIfAnswered(miBytesReceived);
    else if (last == PROTOHTTP_RECVBUFF)
        EndOperationWithError(E_SERVER_ERROR_FAILED, "Got a PROTOHTTP_RECVBUFF");
    else if (last == PROTOHTTP_RECVFAIL)
        EndOperationWithError(E_SERVER_ERROR_FAILED, "Failed to download entire http stream");
}

bool GreltSDKHttpPostRequest::Start(const ServerServiceRequest* request)
{
    if (!GreltSDKHttpRequest::Start(request))
        return false;
    const auto* post = reinterpret_cast<const ServerServiceHttpPostRequest*>(request);
    mpSendData = post->mpSendData;
    miSendLength = post->miSendLength;
    miBytesSent = 0;
    miContentType = post->miContentType;
    mpReplyBuffer = post->mpReplyBuffer;
    miReplyBufferSize = post->miReplyBufferSize;
    miReplyRoom = post->miReplyBufferSize;
    macExtraHeader[0] = '\0';
    if (request->miType == E_REQUEST_HTTP_POST_FORM) {
        const auto* form = reinterpret_cast<const ServerServiceHttpPostFormDataRequest*>(request);
        CopyField(macExtraHeader, sizeof(macExtraHeader), form->macExtraHeader, sizeof(form->macExtraHeader));
    }
    char url[KI_HTTP_URL_BYTES];
    CopyField(url, sizeof(url), post->macUrl, sizeof(post->macUrl));
    const int32_t result = HttpManagerPost(mpManager, miTransactionHandle, url, mpSendData, miSendLength, 0);
    std::memset(url, 0, sizeof(url));
    if (result < 0) {
        EndOperationWithError(E_SERVER_ERROR_FAILED, "ProtoHttpPost failed");
        return false;
    }
    miBytesSent = result;
    return true;
}

int GreltSDKHttpPostRequest::OnSendHeader(char* header, unsigned int size)
{
    const size_t used = std::strlen(header);
    // size is the room after the header text.
    const int written =
        std::snprintf(header + used, size, "%s%s", ContentTypeLine(miContentType), macExtraHeader);
    if (written < 0 || static_cast<unsigned int>(written) >= size)
        return -1;
    return static_cast<int>(used) + written;
}

void GreltSDKHttpPostRequest::Update()
{
    if (mbFinished || !UpdateTransfer() || mbFinished)
        return;
    if (miBytesSent < miSendLength) {
        const int32_t sent = HttpManagerSend(mpManager, miTransactionHandle, mpSendData + miBytesSent,
                                             miSendLength - miBytesSent);
        if (sent > 0)
            miBytesSent += sent;
    }
    if (mpReplyBuffer != nullptr) {
        char* at = mpReplyBuffer + (miReplyBufferSize - miReplyRoom);
        for (;;) {
            char probe = 0;
            const int32_t got = miReplyRoom > 0
                                    ? HttpManagerRecv(mpManager, miTransactionHandle, at, 1, miReplyRoom)
                                    : HttpManagerRecv(mpManager, miTransactionHandle, &probe, 1, 1);
            if (got <= 0)
                break;
            if (miReplyRoom < 1) {
                EndOperationWithError(E_SERVER_ERROR_FAILED, "Not enough room in buffer");
                return;
            }
            at += got;
            miReplyRoom -= got;
        }
    }
    const int32_t done = HttpManagerStatus(mpManager, miTransactionHandle, kDone, nullptr, 0);
    if (done > 0)
        EndOperationIfAnswered(miReplyBufferSize - miReplyRoom);
    else if (done < 0)
        EndOperationWithError(E_SERVER_ERROR_FAILED, "Failed to send POST data");
}

bool GreltSDKHttpGetContentLengthRequest::Start(const ServerServiceRequest* request)
{
    if (!GreltSDKHttpRequest::Start(request))
        return false;
    const auto* query = reinterpret_cast<const ServerServiceHttpContentLengthRequest*>(request);
    const int32_t result = GetUrlField(mpManager, miTransactionHandle, query->macUrl, 1);
    if (result < 0) {
        EndOperationWithError(E_SERVER_ERROR_FAILED, "HttpManagerGet failed");
        return false;
    }
    return true;
}

void GreltSDKHttpGetContentLengthRequest::Update()
{
    if (mbFinished || !UpdateTransfer() || mbFinished)
        return;
    if (HttpManagerStatus(mpManager, miTransactionHandle, kDone, nullptr, 0) <= 0)
        return;
    if (HttpManagerStatus(mpManager, miTransactionHandle, kCode, nullptr, 0) != 200) {
        EndOperationWithError(E_SERVER_ERROR_FAILED, "HTTP Error");
        return;
    }
    char header[1024] = {};
    HttpManagerStatus(mpManager, miTransactionHandle, kHeaderText, header, sizeof(header));
    char value[11] = {};
    if (ProtoHttpGetHeaderValue(nullptr, header, "Content-Length", value, sizeof(value), nullptr) < 0) {
        EndOperationWithError(E_SERVER_ERROR_FAILED,
                              "ProtoHttpGetHeaderValue failed to get content length from header");
        return;
    }
    EndOperationWithSuccess(static_cast<int>(std::strtol(value, nullptr, 10)));
}

} // namespace HgxNetwork
