#pragma once
// The HTTP client over libcurl's multi interface, driven by the run loop: while requests are in
// flight a repeating timer of the loop lets curl move them on, so every result is delivered inside
// a turn of the loop (RunLoop::runDue), on the main thread. Peer and host verification stay on,
// with the system's certificate authorities, or only with those of a file the owner names; only
// http and https are allowed, redirects are not followed, and each request carries its own
// time-out (one that stops at the header runs on the loop's clock). A response's header is told
// in the pump that reads its end, before any result of that pump. Main thread only. Curl's own
// memory, and OpenSSL's, come from pools taken as the first client is made (fnd/MemoryPool.h), so
// a transfer makes no heap call inside the libraries; the client's own transfer records, their
// results' texts and their timers are made once and reused, so a steady run of transfers makes
// none outside them either. The transfers share their TLS sessions: a new connection to a server
// talked to before resumes its session, under the same verification.

#include <memory>
#include <string>
#include <vector>

#include "fnd/HttpClient.h"
#include "fnd/MemoryPool.h"
#include "fnd/RunLoop.h"

namespace fnd {

class CurlHttpClient : public HttpClient {
public:
    // Transfers at once without a heap call for their records (a client that runs more at once
    // makes another record, kept from then on).
    static constexpr size_t K_TRANSFER_RECORDS = 4;

    explicit CurlHttpClient(RunLoop& loop);
    // Requests in flight are dropped without results.
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    RequestId start(const HttpRequest& request, Completion done) override;
    void cancel(RequestId id) override;
    size_t pendingCount() const { return mInFlight.size(); }
    // Moves the transfers in flight on, in real time, until each has ended or has been waited on
    // (over all calls) for as long as its own time-out; nothing is delivered here: the results come
    // in the loop's next pump as ever. A host whose loop runs on a stepped clock calls it before
    // each turn, so that an answer is delivered at the same turn however long the server takes.
    void settle();
    // The requests started from now on trust only the certificate authorities of this PEM file,
    // not the system's; an empty path gives the system's back.
    void setTrustedAuthorities(std::string pemFile) { mTrustedAuthorities = std::move(pemFile); }
    // The figures of the pool curl's own memory comes from (what it took, carved and holds, and
    // the asks it sent to the heap).
    static MemoryPool::Figures libraryMemory();
    // The same for OpenSSL's own memory, and whether OpenSSL takes it from that pool at all (it
    // does unless other code of the process used OpenSSL before the first client was made).
    static MemoryPool::Figures tlsLibraryMemory();
    static bool tlsLibraryServedFromPool();

private:
    struct Transfer;
    // Curl's header callback: gathers the final response's headers and marks its end.
    static size_t appendHeader(char* data, size_t size, size_t count, void* transfer);
    void pump();
    // Takes curl's word on the transfers that have ended: each keeps its outcome until delivered.
    void collectEnded();
    // The header did not come in time: the transfer ends as a time-out.
    void headerTimedOut(RequestId id);
    // The transfer in flight of the id, or null.
    Transfer* inFlight(RequestId id) const;
    // Out of flight, its curl handles let go, its result delivered, back to the spare records.
    void finish(Transfer& transfer);
    // Out of flight and back to the spare records, without a result.
    void drop(Transfer& transfer);

    RunLoop& mLoop;
    void* mpMulti;
    // What the transfers share: their TLS sessions.
    void* mpShare;
    // Every transfer record made, those in flight in the order started, and the spare ones: a
    // record and its result's texts are reused by the next transfer.
    std::vector<std::unique_ptr<Transfer>> mTransferRecords;
    std::vector<Transfer*> mInFlight;
    std::vector<Transfer*> mSpare;
    // The ids a pump tells of, kept from pump to pump.
    std::vector<RequestId> mHeadedScratch;
    std::vector<RequestId> mEndedScratch;
    // Made at the first transfer, restarted whenever transfers start again.
    TimerRef mpPump;
    RequestId miNextId = 1;
    std::string mTrustedAuthorities;
    // Where each request's header lines are joined for curl, kept from request to request.
    std::string mHeaderLine;
};

} // namespace fnd
