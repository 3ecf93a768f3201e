#include "fnd/CurlHttpClient.h"

#include <cmath>
#include <curl/curl.h>
#include <mutex>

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

size_t AppendHeader(char* data, size_t size, size_t count, void* user)
{
    auto* headers = static_cast<HttpHeaders*>(user);
    std::string line(data, size * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    // A new status line starts the headers of another response (an interim 100 Continue).
    if (line.rfind("HTTP/", 0) == 0)
        headers->clear();
    const size_t colon = line.find(':');
    if (colon != std::string::npos) {
        size_t start = colon + 1;
        while (start < line.size() && line[start] == ' ')
            ++start;
        headers->emplace_back(line.substr(0, colon), line.substr(start));
    }
    return size * count;
}

} // namespace

struct CurlHttpClient::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    Completion done;
    HttpResult result;
    RequestId id = 0;
    ~Transfer()
    {
        if (easy)
            curl_easy_cleanup(easy);
        if (headers)
            curl_slist_free_all(headers);
    }
};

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
    transfer->easy = curl_easy_init();
    CURL* easy = transfer->easy;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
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
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, AppendHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer->result.headers);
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
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(mpMulti), &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        void* owner = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
        auto* transfer = static_cast<Transfer*>(owner);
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
