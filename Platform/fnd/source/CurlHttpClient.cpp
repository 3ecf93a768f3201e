#include "fnd/CurlHttpClient.h"

#include <cmath>
#include <cstdlib>
#include <curl/curl.h>
#include <mutex>
#include <vector>

namespace fnd {
namespace {

CURLM* Multi(void* multi)
{
    return static_cast<CURLM*>(multi);
}

void InitialiseOnce()
{
    static std::once_flag sOnce;
    std::call_once(sOnce, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t AppendBody(char* data, size_t size, size_t count, void* user)
{
    auto* body = static_cast<Bytes*>(user);
    body->insert(body->end(), data, data + size * count);
    return size * count;
}

} // namespace

struct CurlHttpClient::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    Completion done;
    std::function<void(int status)> onHeader;
    HttpResult result;
    RequestId id = 0;
    // The status of the response whose header is being read, and whether a final response's
    // header has ended (and been told).
    int headerStatus = 0;
    bool headerArrived = false;
    bool headerTold = false;
    // The time-out that stops at the header, when the request asked for one.
    TimerRef headerTimeout;
    ~Transfer()
    {
        if (headerTimeout)
            headerTimeout->invalidate();
        if (easy)
            curl_easy_cleanup(easy);
        if (headers)
            curl_slist_free_all(headers);
    }
};

size_t CurlHttpClient::appendHeader(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    HttpHeaders& headers = transfer->result.headers;
    std::string line(data, size * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    // A new status line starts the headers of another response (an interim 100 Continue).
    if (line.rfind("HTTP/", 0) == 0) {
        headers.clear();
        const size_t space = line.find(' ');
        transfer->headerStatus = space == std::string::npos ? 0 : std::atoi(line.c_str() + space + 1);
        return size * count;
    }
    // The blank line ends a header; only a final response's counts.
    if (line.empty()) {
        if (transfer->headerStatus >= 200)
            transfer->headerArrived = true;
        return size * count;
    }
    const size_t colon = line.find(':');
    if (colon != std::string::npos) {
        size_t start = colon + 1;
        while (start < line.size() && line[start] == ' ')
            ++start;
        headers.emplace_back(line.substr(0, colon), line.substr(start));
    }
    return size * count;
}

CurlHttpClient::CurlHttpClient(RunLoop& loop) : mLoop(loop)
{
    InitialiseOnce();
    mpMulti = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient()
{
    if (mpPump)
        mpPump->invalidate();
    for (auto& [id, transfer] : mTransfers)
        curl_multi_remove_handle(Multi(mpMulti), transfer->easy);
    mTransfers.clear();
    curl_multi_cleanup(Multi(mpMulti));
}

HttpClient::RequestId CurlHttpClient::start(HttpRequest request, Completion done)
{
    const RequestId id = miNextId++;
    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->done = std::move(done);
    transfer->onHeader = std::move(request.onHeader);
    transfer->easy = curl_easy_init();
    CURL* easy = transfer->easy;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!mTrustedAuthorities.empty()) {
        // That file alone: neither the system's bundle nor its folder of authorities.
        curl_easy_setopt(easy, CURLOPT_CAINFO, mTrustedAuthorities.c_str());
        curl_easy_setopt(easy, CURLOPT_CAPATH, static_cast<const char*>(nullptr));
    }
    // A limit that stops at the header is a timer of the loop; curl's own covers the whole
    // exchange (zero is none).
    if (request.timeoutUntilHeader)
        transfer->headerTimeout =
            mLoop.scheduleTimer(request.timeoutSeconds, false, [this, id] { headerTimedOut(id); });
    else
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(std::llround(request.timeoutSeconds * 1000.0)));
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    if (request.method == "HEAD")
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    if (!request.body.empty() || request.method == "POST" || request.method == "PUT") {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS,
                         request.body.empty() ? "" : reinterpret_cast<const char*>(request.body.data()));
        // The method stays the one asked for (CUSTOMREQUEST), with the body sent.
    }
    // No "Expect: 100-continue" round trip, and the caller's headers as given.
    transfer->headers = curl_slist_append(transfer->headers, "Expect:");
    for (const auto& [name, value] : request.headers)
        transfer->headers = curl_slist_append(transfer->headers, (name + ": " + value).c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer->result.body);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, appendHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    curl_multi_add_handle(Multi(mpMulti), easy);
    mTransfers.emplace(id, std::move(transfer));
    if (!mpPump || !mpPump->isValid())
        mpPump = mLoop.scheduleTimer(RunLoop::K_MIN_TIMER_INTERVAL, true, [this] { pump(); });
    return id;
}

void CurlHttpClient::cancel(RequestId id)
{
    const auto it = mTransfers.find(id);
    if (it == mTransfers.end())
        return;
    curl_multi_remove_handle(Multi(mpMulti), it->second->easy);
    mTransfers.erase(it);
}

void CurlHttpClient::pump()
{
    int running = 0;
    curl_multi_perform(Multi(mpMulti), &running);
    // Headers first, each told once, outside curl's callbacks: a caller may cancel in its own.
    std::vector<RequestId> headed;
    for (auto& [id, transfer] : mTransfers) {
        if (transfer->headerArrived && !transfer->headerTold) {
            transfer->headerTold = true;
            if (transfer->headerTimeout)
                transfer->headerTimeout->invalidate();
            if (transfer->onHeader)
                headed.push_back(id);
        }
    }
    for (const RequestId id : headed) {
        const auto it = mTransfers.find(id);
        if (it == mTransfers.end())
            continue;
        const std::function<void(int)> onHeader = it->second->onHeader;
        onHeader(it->second->headerStatus);
    }
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(mpMulti), &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        // Found by its handle: a transfer cancelled by a caller meanwhile is gone.
        Transfer* transfer = nullptr;
        for (auto& [id, candidate] : mTransfers)
            if (candidate->easy == message->easy_handle)
                transfer = candidate.get();
        if (transfer == nullptr)
            continue;
        HttpResult result = std::move(transfer->result);
        if (message->data.result == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &status);
            result.received = true;
            result.status = int(status);
        } else {
            result = HttpResult{};
            result.timedOut = message->data.result == CURLE_OPERATION_TIMEDOUT;
            result.error = curl_easy_strerror(message->data.result);
        }
        const RequestId id = transfer->id;
        curl_multi_remove_handle(Multi(mpMulti), message->easy_handle);
        finish(id, std::move(result));
    }
    if (mTransfers.empty() && mpPump)
        mpPump->invalidate();
}

void CurlHttpClient::headerTimedOut(RequestId id)
{
    const auto it = mTransfers.find(id);
    if (it == mTransfers.end() || it->second->headerArrived)
        return;
    curl_multi_remove_handle(Multi(mpMulti), it->second->easy);
    HttpResult result;
    result.timedOut = true;
    result.error = "no response header within the time-out";
    finish(id, std::move(result));
}

void CurlHttpClient::finish(RequestId id, HttpResult result)
{
    const auto it = mTransfers.find(id);
    if (it == mTransfers.end())
        return;
    const Completion done = std::move(it->second->done);
    mTransfers.erase(it);
    done(result);
}

} // namespace fnd
