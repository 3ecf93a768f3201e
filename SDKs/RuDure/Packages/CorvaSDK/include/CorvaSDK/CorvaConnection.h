#pragma once
// One logical connection of the online client to a server: it connects and disconnects its Fire
// framing layer, reconnects after a transport failure while the owner allows it, numbers the
// requests (20-bit message numbers, 0 to 0xFFFFF and round again), and turns incoming frames
// into RPC results or notifications for the component manager of the frame's user. The
// connection manager owns the connection to the main server; the service resolver owns one to
// the redirector.
//
// Every callback runs from a later hub idle (from jobs or from the framing layer's idle), never
// from inside connect or sendRequest. Times are milliseconds of the hub's scheduler tick. Runs
// only on the thread that idles the hub. The connection keeps the hub's pointer and must be
// destroyed before the hub.

#include <cstdint>

#include "CorvaSDK/ComponentManager.h"
#include "CorvaSDK/Functor.h"
#include "CorvaSDK/Idler.h"
#include "CorvaSDK/Job.h"
#include "CorvaSDK/ProtoFire.h"

namespace Corva {

class CorvaHub;

class CorvaConnection final : public Idler, public RequestConnection {
public:
    enum State { ST_DISCONNECTED = 0, ST_CONNECTING = 1, ST_CONNECTED = 2 };
    static constexpr uint32_t K_MIN_MAX_RECEIVE_SIZE = 524288;

    // (error, SSL failure code, socket error).
    using ConnectCallback = Functor3<int32_t, int32_t, int32_t>;
    using ReconnectionCallback = Functor1<bool>;
    // Where the message log's lines go (each with its newline, valid during the call).
    using LogLineSink = void (*)(const char* line, void* context);

    // Sizes in bytes: receive 0 means 32768; a maximum receive size below 512 KB is raised to
    // 512 KB; send 0 means 524288; an overflow size below the send size means none. The stream
    // is the caller's (null: an SSL connection of the network SDK). With a component-manager array
    // (one per hub user, the caller's) the connection sends for those managers and leaves them
    // without a connection when it goes; without one it makes and owns its own.
    CorvaConnection(CorvaHub& hub, uint32_t receiveSize, uint32_t maxReceiveSize, uint32_t sendSize,
                    uint32_t overflowSendSize, FireTransport* transport = nullptr,
                    ComponentManager* sharedManagers = nullptr);
    CorvaConnection(const CorvaConnection&) = delete;
    CorvaConnection& operator=(const CorvaConnection&) = delete;
    ~CorvaConnection() override;

    bool isValid() const { return mpComponentManagers != nullptr && mFire.isValid(); }

    // In state 0 starts connecting in the next idle; in any other state only the callbacks are
    // stored and the verification hook is told.
    void connect(const char* host, uint16_t port, int8_t secure, const ConnectCallback& onConnect,
                 const ConnectCallback& onDisconnect, const ReconnectionCallback& onReconnectionBegin,
                 const ReconnectionCallback& onReconnectionEnd);
    void disconnect();
    // Drops the transport and reports error as a transport failure (0x800E0000 with reconnection
    // allowed reconnects; anything else ends in a disconnect reported with it).
    void reconnect(int32_t error);

    JobId sendRequest(uint16_t componentId, uint16_t commandId, const Tdf* request, RpcJobBase* job,
                      JobId reservedId, uint32_t timeoutMs, uint32_t userIndex,
                      void* associatedObject) override;
    // Null when the index is not below the hub's user count.
    ComponentManager* getComponentManager(uint32_t userIndex) const;

    void idle(uint32_t currentTime, uint32_t elapsedTime) override;

    void setReconnectionAllowed(bool allowed) { mbReconnectionAllowed = allowed; }
    bool isReconnectionAllowed() const { return mbReconnectionAllowed; }
    bool isReconnecting() const { return mReconnectionJob.isValid(); }
    State getState() const { return meState; }
    const char* getHost() const { return maHost; }
    uint16_t getPort() const { return miPort; }
    bool isSecure() const { return mbSecure; }
    uint32_t getNextMessageNumber() const { return miNextMessageNumber; }
    // For tests: the next message number to use.
    void setNextMessageNumber(uint32_t number) { miNextMessageNumber = number; }
    uint32_t getLastSendTick() const { return miLastSendTick; }
    // Requests sent on this connection whose replies have not come yet.
    uint32_t getOutstandingRequestCount() const;
    ProtoFire& getFraming() { return mFire; }

    // Prints one message: a line with prefix, component, command, number and the error's name
    // when the error is not 0, then the record's lines. Secret members print as "<redacted>".
    void logMessage(ComponentManager* manager, const char* prefix, Tdf* record, uint32_t messageNumber,
                    uint16_t componentId, uint16_t commandId, int32_t error);
    // The message log's sink; null puts back the default, which discards every line.
    static void setLogLineSink(LogLineSink sink, void* context);

private:
    void beginConnection();
    void reconnectJob();
    void handleDisconnect(int32_t error, int32_t sslCode, int32_t socketError);
    void onFramingConnect(int32_t error, int32_t sslCode, int32_t socketError);
    void onFramingDisconnect(int32_t error, int32_t sslCode, int32_t socketError);
    void onPacket(const FireFrame& frame, RawBuffer& payload);
    void scheduleHandleDisconnect(int32_t error, int32_t sslCode, int32_t socketError, uint32_t delayMs);
    void clearAddress();
    static ProtoFire::CreateParams framingParams(CorvaConnection* self, uint32_t receiveSize,
                                                 uint32_t maxReceiveSize, uint32_t sendSize,
                                                 uint32_t overflowSendSize, FireTransport* transport);

    CorvaHub& mHub;
    ProtoFire mFire;
    ConnectCallback mOnConnect;
    ConnectCallback mOnDisconnect;
    ReconnectionCallback mOnReconnectionBegin;
    ReconnectionCallback mOnReconnectionEnd;
    State meState = ST_DISCONNECTED;
    JobId mReconnectionJob;
    int32_t miReconnectionCodes[2] = {0, 0};
    char maHost[256] = "";
    uint16_t miPort = 0;
    bool mbSecure = false;
    bool mbReconnectionAllowed = false;
    uint32_t miUserCount;
    ComponentManager* mpComponentManagers = nullptr;
    bool mbOwnsManagers = true;
    uint32_t miNextMessageNumber = 0;
    uint32_t miLastSendTick = 0;
};

} // namespace Corva
