#include "fnd/CurlHttpClient.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <curl/curl.h>
#include <mutex>
#include <openssl/crypto.h>
#include <string_view>
#include <vector>

#include "fnd/MemoryPool.h"

namespace fnd {
namespace {

// The most settle() waits for a request that asked for no time-out at all.
constexpr double K_SETTLE_LIMIT_SECONDS = 60.0;
// Room for a request's header line ("name: value"); a longer one grows it once.
constexpr size_t K_HEADER_LINE_ROOM = 512;
// How long settle() sleeps in curl at a time while nothing happens.
constexpr int K_SETTLE_POLL_MILLISECONDS = 5;

CURLM* Multi(void* multi)
{
    return static_cast<CURLM*>(multi);
}

CURLSH* Share(void* share)
{
    return static_cast<CURLSH*>(share);
}

// The memory libcurl's own work takes (its handles, buffers, connection cache and header lists),
// taken once as the first client is made: a few transfers at once need well under a megabyte.
// What the pool cannot serve goes to the heap.
constexpr size_t K_CURL_MEMORY = 4 * 1024 * 1024;

MemoryPool& CurlMemory()
{
    // Never destroyed: curl may still release blocks as the process ends.
    static MemoryPool* const spPool = new MemoryPool(K_CURL_MEMORY);
    return *spPool;
}

void* CurlAllocate(size_t size)
{
    return CurlMemory().allocate(size);
}

void CurlRelease(void* block)
{
    CurlMemory().release(block);
}

void* CurlResize(void* block, size_t size)
{
    return CurlMemory().resize(block, size);
}

char* CurlCopyText(const char* text)
{
    const size_t size = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(CurlMemory().allocate(size));
    if (copy)
        std::memcpy(copy, text, size);
    return copy;
}

void* CurlAllocateZeroed(size_t count, size_t size)
{
    return CurlMemory().allocateZeroed(count, size);
}

// OpenSSL's own memory (its contexts, the authorities' store, each connection's handshake and
// buffers), served the same way from a pool of its own: a new connection makes a few thousand
// asks, which after the first connections are all served again from released blocks.
constexpr size_t K_OPENSSL_MEMORY = 8 * 1024 * 1024;

MemoryPool& OpenSslMemory()
{
    // Never destroyed: OpenSSL releases blocks as the process ends.
    static MemoryPool* const spPool = new MemoryPool(K_OPENSSL_MEMORY);
    return *spPool;
}

void* OpenSslAllocate(size_t size, const char*, int)
{
    return OpenSslMemory().allocate(size);
}

void* OpenSslResize(void* block, size_t size, const char*, int)
{
    return OpenSslMemory().resize(block, size);
}

void OpenSslRelease(void* block, const char*, int)
{
    OpenSslMemory().release(block);
}

bool& OpenSslServedFromPool()
{
    static bool sbServed = false;
    return sbServed;
}

void InitialiseOnce()
{
    static std::once_flag sOnce;
    std::call_once(sOnce, [] {
        // OpenSSL takes its memory functions only before its first allocation: where other code
        // of the process used it first, it keeps the heap.
        OpenSslServedFromPool() =
            CRYPTO_set_mem_functions(OpenSslAllocate, OpenSslResize, OpenSslRelease) == 1;
        curl_global_init_mem(CURL_GLOBAL_DEFAULT, CurlAllocate, CurlRelease, CurlResize, CurlCopyText,
                             CurlAllocateZeroed);
    });
}

// The decimal number a text starts with (after blanks, as atoi reads it); 0 without one.
int LeadingNumber(std::string_view text)
{
    size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    int value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        value = value * 10 + (text[at] - '0');
    return negative ? -value : value;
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
    // Written in place from one transfer to the next, so its texts keep their room.
    HttpResult result;
    HttpHeaders spareHeaders;
    RequestId id = 0;
    // The status of the response whose header is being read, and whether a final response's
    // header has ended (and been told).
    int headerStatus = 0;
    bool headerArrived = false;
    bool headerTold = false;
    // The time-out that stops at the header, made with the record's first such request and
    // restarted for each later one.
    TimerRef headerTimeout;
    // Curl has ended the transfer, with this outcome (and, on success, this status).
    bool ended = false;
    CURLcode outcome = CURLE_OK;
    long status = 0;
    // Real time settle() has waited for it, and the most it waits: the request's time-out.
    double waitedSeconds = 0.0;
    double waitLimitSeconds = 0.0;

    // A new transfer's values; the result's texts emptied, their room kept.
    void reset(RequestId newId)
    {
        id = newId;
        clearResult();
        headerStatus = 0;
        headerArrived = false;
        headerTold = false;
        ended = false;
        outcome = CURLE_OK;
        status = 0;
        waitedSeconds = 0.0;
        waitLimitSeconds = 0.0;
    }
    void clearResult()
    {
        result.received = false;
        result.status = 0;
        recycleHeaders(result.headers, spareHeaders);
        result.body.clear();
        result.error.clear();
        result.timedOut = false;
    }
    // A failure in place of whatever came.
    void fail(bool timedOut, const char* error)
    {
        clearResult();
        result.timedOut = timedOut;
        result.error.assign(error);
    }
    // Lets go of curl's handles and the callbacks; stops the time-out.
    void letGo()
    {
        if (headerTimeout)
            headerTimeout->invalidate();
        if (easy)
            curl_easy_cleanup(easy);
        easy = nullptr;
        if (headers)
            curl_slist_free_all(headers);
        headers = nullptr;
        done = nullptr;
        onHeader = nullptr;
    }
    ~Transfer() { letGo(); }
};

size_t CurlHttpClient::appendHeader(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    HttpHeaders& headers = transfer->result.headers;
    std::string_view line(data, size * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    // A new status line starts the headers of another response (an interim 100 Continue).
    if (line.rfind("HTTP/", 0) == 0) {
        recycleHeaders(headers, transfer->spareHeaders);
        const size_t space = line.find(' ');
        transfer->headerStatus = space == std::string_view::npos ? 0 : LeadingNumber(line.substr(space + 1));
        return size * count;
    }
    // The blank line ends a header; only a final response's counts.
    if (line.empty()) {
        if (transfer->headerStatus >= 200)
            transfer->headerArrived = true;
        return size * count;
    }
    const size_t colon = line.find(':');
    if (colon != std::string_view::npos) {
        size_t start = colon + 1;
        while (start < line.size() && line[start] == ' ')
            ++start;
        addHeader(headers, transfer->spareHeaders, line.substr(0, colon), line.substr(start));
    }
    return size * count;
}

MemoryPool::Figures CurlHttpClient::libraryMemory()
{
    return CurlMemory().figures();
}

MemoryPool::Figures CurlHttpClient::tlsLibraryMemory()
{
    return OpenSslMemory().figures();
}

bool CurlHttpClient::tlsLibraryServedFromPool()
{
    InitialiseOnce();
    return OpenSslServedFromPool();
}

CurlHttpClient::CurlHttpClient(RunLoop& loop) : mLoop(loop)
{
    InitialiseOnce();
    mHeaderLine.reserve(K_HEADER_LINE_ROOM);
    mTransferRecords.reserve(K_TRANSFER_RECORDS);
    mInFlight.reserve(K_TRANSFER_RECORDS);
    mSpare.reserve(K_TRANSFER_RECORDS);
    mHeadedScratch.reserve(K_TRANSFER_RECORDS);
    mEndedScratch.reserve(K_TRANSFER_RECORDS);
    for (size_t i = 0; i < K_TRANSFER_RECORDS; ++i) {
        mTransferRecords.push_back(std::make_unique<Transfer>());
        mSpare.push_back(mTransferRecords.back().get());
    }
    mpMulti = curl_multi_init();
    // The TLS sessions of the client's transfers, kept between them (each transfer has an easy
    // handle of its own): a new connection to a server talked to before resumes its session, so
    // the server sends no certificate to decode and check again. Curl takes a session back only
    // for the same host and port under the same verification settings (the same authorities),
    // and checks the host against the session's certificate as ever. Main thread only, so no
    // locks.
    mpShare = curl_share_init();
    curl_share_setopt(Share(mpShare), CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
}

CurlHttpClient::~CurlHttpClient()
{
    if (mpPump)
        mpPump->invalidate();
    for (Transfer* transfer : mInFlight)
        curl_multi_remove_handle(Multi(mpMulti), transfer->easy);
    mInFlight.clear();
    mTransferRecords.clear();
    curl_multi_cleanup(Multi(mpMulti));
    curl_share_cleanup(Share(mpShare));
}

CurlHttpClient::Transfer* CurlHttpClient::inFlight(RequestId id) const
{
    for (Transfer* transfer : mInFlight)
        if (transfer->id == id)
            return transfer;
    return nullptr;
}

HttpClient::RequestId CurlHttpClient::start(const HttpRequest& request, Completion done)
{
    const RequestId id = miNextId++;
    if (mSpare.empty()) {
        // More transfers at once than ever before: one more record, kept from now on, with room
        // for it in every list.
        mTransferRecords.push_back(std::make_unique<Transfer>());
        const size_t records = mTransferRecords.size();
        for (std::vector<Transfer*>* list : {&mInFlight, &mSpare})
            list->reserve(records);
        mHeadedScratch.reserve(records);
        mEndedScratch.reserve(records);
        mSpare.push_back(mTransferRecords.back().get());
    }
    Transfer* transfer = mSpare.back();
    mSpare.pop_back();
    transfer->reset(id);
    transfer->done = std::move(done);
    transfer->onHeader = request.onHeader;
    transfer->waitLimitSeconds =
        request.timeoutSeconds > 0.0 ? request.timeoutSeconds : K_SETTLE_LIMIT_SECONDS;
    transfer->easy = curl_easy_init();
    CURL* easy = transfer->easy;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_SHARE, mpShare);
    if (!mTrustedAuthorities.empty()) {
        // That file alone: neither the system's bundle nor its folder of authorities.
        curl_easy_setopt(easy, CURLOPT_CAINFO, mTrustedAuthorities.c_str());
        curl_easy_setopt(easy, CURLOPT_CAPATH, static_cast<const char*>(nullptr));
    }
    // A limit that stops at the header is a timer of the loop; curl's own covers the whole
    // exchange (zero is none).
    if (request.timeoutUntilHeader) {
        // The record's timer reads the id of the transfer it serves when it fires.
        if (transfer->headerTimeout)
            mLoop.restartTimer(transfer->headerTimeout, request.timeoutSeconds);
        else
            transfer->headerTimeout = mLoop.scheduleTimer(request.timeoutSeconds, false,
                                                          [this, transfer] { headerTimedOut(transfer->id); });
    } else {
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(std::llround(request.timeoutSeconds * 1000.0)));
    }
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
    for (const auto& [name, value] : request.headers) {
        // Joined in the client's kept line: curl copies it into its own memory.
        mHeaderLine.clear();
        mHeaderLine.append(name).append(": ").append(value);
        transfer->headers = curl_slist_append(transfer->headers, mHeaderLine.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer->result.body);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, appendHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer);
    curl_multi_add_handle(Multi(mpMulti), easy);
    mInFlight.push_back(transfer);
    if (!mpPump)
        mpPump = mLoop.scheduleTimer(RunLoop::K_MIN_TIMER_INTERVAL, true, [this] { pump(); });
    else if (!mpPump->isValid())
        mLoop.restartTimer(mpPump, RunLoop::K_MIN_TIMER_INTERVAL);
    return id;
}

void CurlHttpClient::cancel(RequestId id)
{
    Transfer* transfer = inFlight(id);
    if (transfer == nullptr)
        return;
    curl_multi_remove_handle(Multi(mpMulti), transfer->easy);
    drop(*transfer);
}

void CurlHttpClient::pump()
{
    int running = 0;
    curl_multi_perform(Multi(mpMulti), &running);
    // Headers first, each told once, outside curl's callbacks: a caller may cancel in its own.
    std::vector<RequestId>& headed = mHeadedScratch;
    headed.clear();
    for (Transfer* transfer : mInFlight) {
        if (transfer->headerArrived && !transfer->headerTold) {
            transfer->headerTold = true;
            if (transfer->headerTimeout)
                transfer->headerTimeout->invalidate();
            if (transfer->onHeader)
                headed.push_back(transfer->id);
        }
    }
    for (const RequestId id : headed) {
        Transfer* transfer = inFlight(id);
        if (transfer == nullptr)
            continue;
        const std::function<void(int)> onHeader = transfer->onHeader;
        onHeader(transfer->headerStatus);
    }
    collectEnded();
    // In the order they were started, so results that ended together come in one order.
    std::vector<RequestId>& ended = mEndedScratch;
    ended.clear();
    for (Transfer* transfer : mInFlight)
        if (transfer->ended)
            ended.push_back(transfer->id);
    for (const RequestId id : ended) {
        Transfer* transfer = inFlight(id);
        if (transfer == nullptr)
            continue;
        if (transfer->outcome == CURLE_OK) {
            transfer->result.received = true;
            transfer->result.status = int(transfer->status);
        } else {
            transfer->fail(transfer->outcome == CURLE_OPERATION_TIMEDOUT,
                           curl_easy_strerror(transfer->outcome));
        }
        finish(*transfer);
    }
    if (mInFlight.empty() && mpPump)
        mpPump->invalidate();
}

void CurlHttpClient::collectEnded()
{
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(mpMulti), &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        // Found by its handle: a transfer cancelled by a caller meanwhile is gone.
        for (Transfer* transfer : mInFlight) {
            if (transfer->easy != message->easy_handle)
                continue;
            transfer->ended = true;
            transfer->outcome = message->data.result;
            if (transfer->outcome == CURLE_OK)
                curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &transfer->status);
            break;
        }
        curl_multi_remove_handle(Multi(mpMulti), message->easy_handle);
    }
}

void CurlHttpClient::settle()
{
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
    for (;;) {
        int running = 0;
        curl_multi_perform(Multi(mpMulti), &running);
        collectEnded();
        const std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
        const double spent = std::chrono::duration<double>(now - last).count();
        last = now;
        bool waiting = false;
        for (Transfer* transfer : mInFlight) {
            if (transfer->ended)
                continue;
            transfer->waitedSeconds += spent;
            waiting = waiting || transfer->waitedSeconds < transfer->waitLimitSeconds;
        }
        if (!waiting)
            return;
        int ready = 0;
        curl_multi_poll(Multi(mpMulti), nullptr, 0, K_SETTLE_POLL_MILLISECONDS, &ready);
    }
}

void CurlHttpClient::headerTimedOut(RequestId id)
{
    Transfer* transfer = inFlight(id);
    // One that has ended, though not yet delivered, keeps its own outcome.
    if (transfer == nullptr || transfer->headerArrived || transfer->ended)
        return;
    curl_multi_remove_handle(Multi(mpMulti), transfer->easy);
    transfer->fail(true, "no response header within the time-out");
    finish(*transfer);
}

void CurlHttpClient::finish(Transfer& transfer)
{
    std::erase(mInFlight, &transfer);
    // Taken out first: the completion may start the next transfer, which must not get this record
    // while its result is being read.
    const Completion done = std::move(transfer.done);
    transfer.letGo();
    if (done)
        done(transfer.result);
    mSpare.push_back(&transfer);
}

void CurlHttpClient::drop(Transfer& transfer)
{
    std::erase(mInFlight, &transfer);
    transfer.letGo();
    mSpare.push_back(&transfer);
}

} // namespace fnd
