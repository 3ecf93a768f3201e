#pragma once
// The socket module's records, shared by its source files and reached by its tests.

#include <pthread.h>

#include <atomic>
#include <cstdint>

#include "GreltSDK/NetCrit.h"
#include "GreltSDK/Socket.h"
#include "platform/TextBytes.h"

constexpr int32_t K_SOCKET_MEMID = GRELT_CODE('g', 's', 'o', 'c');
constexpr int32_t K_SOCKET_PACKET = 1264; // the pending buffer; does not follow 'maxp'
constexpr int32_t K_VIRTUAL_PORTS = 32;
constexpr int32_t K_RECV_LIST = 32;

struct SocketT {
    SocketT* next;
    SocketT* kill;
    int32_t family;
    int32_t type;
    int32_t protocol;
    int8_t connectState; // streams: 0 pending, 1 connected, -1 failed
    bool imported;
    bool isVirtual;
    std::atomic<uint8_t> readable;
    std::atomic<bool> inCallback;
    int32_t descriptor; // -1 when none
    std::atomic<int32_t> lastError; // the last call's result: sends and receives may run on two threads
    sockaddr local;
    sockaddr remote;
    uint16_t virtualPort;
    uint16_t pollSlot;
    int32_t callMask;
    std::atomic<uint32_t> callLast; // 0xFFFFFFFF while the receive thread is in the callback
    int32_t callIdle;
    void* callUser;
    SocketCallbackT callProc;
    NetCritT recvCrit; // "inet-recv": guards the pending packet
    sockaddr recvFrom;
    int32_t recvLength; // > 0 bytes waiting, 0 nothing, < 0 a failed receive's error code
    char recvData[K_SOCKET_PACKET];
};

// The settings a module starts from (and tests put back).
extern const SocketSettingsT K_SOCKET_SETTINGS_DEFAULT;

struct SocketStateT {
    SocketT* sockets; // newest first
    SocketT* killList;
    uint16_t virtualPorts[K_VIRTUAL_PORTS];
    int32_t memGroup;
    void* memGroupUser;
    int32_t connStatus;
    uint32_t localAddress;
    int32_t maxPacket;
    uint8_t mac[6];
    bool singleThreaded;
    std::atomic<int32_t> recvLife; // 1 running, 2 asked to stop, 0 ended
    SocketSendCallbackT sendHook;
    void* sendHookUser;
};

// The module's state, null outside SocketCreate..SocketDestroy.
SocketStateT* SocketModule();

// errno to the module's codes: would-block and in-progress are 0.
int32_t SocketTranslateError(int error);

// Stamps a received datagram's source address with its arrival tick (bytes 8-11).
inline void SocketStampTick(sockaddr* address, uint32_t tick)
{
    GreltText::PutBigEndian32(reinterpret_cast<unsigned char*>(address) + 8, tick);
}

// The receive thread's body and the idle procedure.
void* SocketRecvThread(void* state);
void SocketIdle(void* state);

// The operating system's local address of a socket, as the 'bind' query reports it.
void SocketLocalAddress(SocketT* socket, sockaddr* out);

// Lookup threads still running (each ends soon after its record is freed).
int32_t SocketLookupThreadsLive();
