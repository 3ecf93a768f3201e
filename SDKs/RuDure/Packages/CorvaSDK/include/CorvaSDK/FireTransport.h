#pragma once
// The stream a Fire framing layer runs over: the network SDK's SSL connection in the client, an
// in-memory stand-in in tests and fuzzing. Every call is made from the thread that idles the
// client; nothing runs by itself between update calls.

#include <cstdint>

namespace Corva {

class FireTransport {
public:
    // The status selectors the framing layer reads.
    static constexpr uint32_t K_STAT = 0x73746174; // 'stat': > 0 connected, 0 connecting, < 0 failed
    static constexpr uint32_t K_FAIL = 0x6661696C; // 'fail': the SSL layer's failure code
    static constexpr uint32_t K_SERR = 0x73657272; // 'serr': the last socket error

    virtual ~FireTransport() = default;
    // Starts connecting: 0, or the SDK's negative result when no attempt could start.
    virtual int32_t connect(bool secure, const char* host, uint16_t port) = 0;
    // Ends the connection (if any); safe to call in any state.
    virtual void disconnect() = 0;
    // Drives the handshake and the socket.
    virtual void update() = 0;
    virtual int32_t status(uint32_t selector) = 0;
    // Bytes taken (0 when none can be taken now), or negative when the connection failed.
    virtual int32_t send(const uint8_t* data, int32_t length) = 0;
    // Bytes delivered (0 when none are ready), or negative when the connection closed or failed.
    virtual int32_t recv(uint8_t* buffer, int32_t size) = 0;
};

// The network SDK's SSL stream connection, allocated from the framework group; null without
// memory. Destroy it with destroyFireTransport.
FireTransport* createSslFireTransport();
void destroyFireTransport(FireTransport* transport);

} // namespace Corva
