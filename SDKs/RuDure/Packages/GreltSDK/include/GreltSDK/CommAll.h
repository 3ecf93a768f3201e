#pragma once
// The comm interface: every point-to-point packet connection (CommUDP) starts with this header,
// and the layers above it (the game utility and the game link) use nothing else. The procedures
// are filled in by the comm's constructor; the statistics and addresses are written by the comm
// and read by its owner. Addresses are IPv4 in host order.

#include <atomic>
#include <cstdint>

struct SocketT;
struct CommRef;

// Status values (the status procedure).
enum : int32_t { COMM_OFFLINE = 1, COMM_CONNECTING = 2, COMM_ONLINE = 3, COMM_FAILURE = 4 };

// Results of the comm procedures.
enum : int32_t {
    COMM_NOERROR = 0,
    COMM_BADSTATE = -2,
    COMM_BADADDRESS = -3,
    COMM_NORESOURCE = -4,
    COMM_UNEXPECTED = -5,
    COMM_MINBUFFER = -6,
    COMM_NODATA = -7,
    COMM_NODESCRIPTOR = -9,
};

// Send flags: bit 0 unreliable, bit 1 (with bit 0) broadcast to the peer's port.
enum : uint32_t { COMM_FLAGS_RELIABLE = 0, COMM_FLAGS_UNRELIABLE = 1, COMM_FLAGS_BROADCAST = 2 };

// Event bits given to the event procedure: 1 data received, 2 procedure installed, 4 periodic.
using CommEventProcT = void (*)(CommRef* comm, int32_t eventMask);
// Per-message hooks: called with each message's payload and tick.
using CommMessageHookT = void (*)(CommRef* comm, const void* data, int32_t length, uint32_t tick);

struct CommRef {
    CommRef* (*Construct)(int32_t maxWidth, int32_t maxInput, int32_t maxOutput);
    void (*Destroy)(CommRef* comm);
    int32_t (*Resolve)(CommRef* comm, const char* address, char* buffer, int32_t size, char divider);
    void (*Unresolve)(CommRef* comm);
    int32_t (*Listen)(CommRef* comm, const char* address);
    int32_t (*Unlisten)(CommRef* comm);
    int32_t (*Connect)(CommRef* comm, const char* address);
    int32_t (*Unconnect)(CommRef* comm);
    int32_t (*Callback)(CommRef* comm, CommEventProcT procedure);
    int32_t (*Status)(CommRef* comm);
    int32_t (*Control)(CommRef* comm, int32_t selector, int32_t value);
    uint32_t (*Tick)(CommRef* comm);
    // Result: queued count (reliable), 1 (unreliable), 0 queue full, or a negative error.
    int32_t (*Send)(CommRef* comm, const void* data, int32_t length, uint32_t flags);
    // Result: the oldest message's length (its arrival tick through tick), COMM_NODATA or
    // COMM_MINBUFFER; Recv removes it.
    int32_t (*Peek)(CommRef* comm, void* buffer, int32_t size, uint32_t* tick);
    int32_t (*Recv)(CommRef* comm, void* buffer, int32_t size, uint32_t* tick);

    CommMessageHookT sendHook;
    CommMessageHookT recvHook;
    int32_t memGroup;
    void* memGroupUser;
    void* refPtr; // the owner's slot (the game link keeps itself here)
    SocketT* socket;

    uint16_t maxWidth; // largest payload, in bytes
    uint8_t maxInput; // input queue depth
    uint8_t maxOutput; // output queue depth

    // Written by the comm on whichever thread runs it, read by the owner on its own.
    std::atomic<int32_t> dataSent; // payload bytes
    std::atomic<int32_t> dataReceived;
    std::atomic<int32_t> packetsSent;
    std::atomic<int32_t> packetsReceived;
    std::atomic<int32_t> packetsLost;
    std::atomic<int32_t> overheadSent; // 28 bytes of IP and UDP headers per packet

    uint32_t hostAddress;
    uint32_t peerAddress;
    uint16_t hostPort;
    uint16_t peerPort;
};
