#pragma once
// Asks the redirector which server instance serves a named service. Requests queue, oldest
// first; the resolver opens its own secure connection to the redirector (the override address
// and port when set, else the environment's host, port 42127), sends one getServerInstance at a
// time with a 10 s time-out, hands each answer to its request's callback and closes the
// connection again (a queued next request opens it again). Each callback is called exactly once,
// from a hub idle, never from inside resolveService.
//
// With UseSecureConnection set (the default) the client asks for a secure profile, and an
// answer that names a plain server instance (SECU 0) is refused with SDK_ERR_CONN_FAILED: the
// log-in must never go out unencrypted.
//
// Times are milliseconds of the hub's scheduler tick. Runs only on the thread that idles the
// hub; the resolver keeps the hub's pointer and must be destroyed before it.

#include <cstdint>

#include "CorvaSDK/CorvaConnection.h"
#include "CorvaSDK/Functor.h"
#include "CorvaSDK/Job.h"
#include "CorvaSDK/gen/RedirectorRecords.h"

namespace Corva {

class CorvaHub;

class ServiceResolver {
public:
    static constexpr uint16_t K_REDIRECTOR_PORT = 42127;
    static constexpr uint32_t K_RPC_TIMEOUT_MS = 10000;
    static constexpr uint32_t K_MAX_NAME_LENGTH = 127;
    // Sizes of the resolver's connection, in bytes (its maximum receive size is raised to 512 KB).
    static constexpr uint32_t K_RECEIVE_SIZE = 4096;
    static constexpr uint32_t K_MAX_RECEIVE_SIZE = 8192;
    static constexpr uint32_t K_SEND_SIZE = 2048;

    // (error, service name, the answer, the server's error record, SSL failure code, socket
    // error). On success error is 0 and the answer is set; on a server error the error record is
    // set when the reply carried one; otherwise both are null. The records live for the call.
    using Callback = Functor<int32_t, const char*, const Redirector::ServerInstanceInfo*,
                             const Redirector::ServerInstanceError*, int32_t, int32_t>;

    // The stream is the caller's (null: an SSL connection of the network SDK).
    explicit ServiceResolver(CorvaHub& hub, FireTransport* transport = nullptr);
    ServiceResolver(const ServiceResolver&) = delete;
    ServiceResolver& operator=(const ServiceResolver&) = delete;
    // Frees the queued requests without calling them back.
    ~ServiceResolver();

    bool isValid() const { return mConnection.isValid(); }
    // Queues the name (cut to 127 characters); the job id that later also names the RPC.
    JobId resolveService(const char* serviceName, const Callback& callback);

    CorvaConnection& getConnection() { return mConnection; }
    uint32_t getQueuedCount() const;

    // The redirector host of an environment 0 to 3 (deployment values; loopback here), or null
    // for any other environment.
    static const char* redirectorHost(uint32_t environment);
    // Fills the request as this client sends it.
    static void fillRequest(const CorvaHub& hub, const char* serviceName,
                            Redirector::ServerInstanceRequest& request);

private:
    struct Request {
        Request* mpNext = nullptr;
        char maName[K_MAX_NAME_LENGTH + 1] = "";
        Callback mCallback;
        JobId mId;
    };
    struct RequestList {
        Request* mpHead = nullptr;
        Request* mpTail = nullptr;
        void pushBack(Request* request);
        Request* popFront();
        // Unlinks the request with the id; null when none has it.
        Request* take(JobId id);
        void freeAll();
    };

    void startRequest(uint32_t requestId);
    void startConnection();
    void sendFirst();
    void onConnect(int32_t error, int32_t sslCode, int32_t socketError);
    void onDisconnect(int32_t error, int32_t sslCode, int32_t socketError);
    void onAnswer(const Redirector::ServerInstanceInfo* info,
                  const Redirector::ServerInstanceError* errorRecord, int32_t error, JobId id);
    void onTimeout(uint32_t requestId);
    void disconnectJob();
    void scheduleDisconnect();
    void removeTimeout();
    static void freeRequest(Request* request);

    CorvaHub& mHub;
    CorvaConnection mConnection;
    // Requests whose start job has not run yet, and the queue proper.
    RequestList mStarting;
    RequestList mQueue;
    JobId mTimeoutJob;
    // The getServerInstance call waiting for its answer (invalid when none).
    JobId mInFlight;
};

} // namespace Corva
