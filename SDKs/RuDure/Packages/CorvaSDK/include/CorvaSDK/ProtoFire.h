#pragma once
// Fire framing: the frames every request, reply and notification of the online client travel in
// over one stream connection. A frame is a 12-byte big-endian header (payload length, component,
// command, error field, type and user, message number), optionally 2 bytes more of length and 4
// extra bytes the client skips, then the payload (one record in the wire form, or nothing).
//
// The layer owns the stream, a permanent receive block, the primary send buffer and, only while
// the primary one is full, an overflow send buffer. A frame whose payload does not fit the free
// part of the receive block is received in a temporary block, up to the maximum receive size;
// anything larger ends the connection. Frames are written and parsed in place; sizes are bytes.
//
// Nothing runs by itself: the connection calls idle once per client tick, on the thread that
// idles the client, and the three callbacks run from idle (on-disconnect also from send when the
// stream fails). Every failure resets the layer before its callback, so a callback always finds
// the layer idle and may connect again at once.

#include <cstdint>

#include "CorvaSDK/FireTransport.h"
#include "CorvaSDK/Functor.h"
#include "CorvaSDK/RawBuffer.h"

namespace Corva {

class Tdf;
class TdfDecoder;

// The header of one received frame.
struct FireFrame {
    enum MessageType : uint8_t { MESSAGE = 0, REPLY = 1, NOTIFICATION = 2, ERROR_REPLY = 3 };
    static constexpr uint32_t K_BASE_HEADER = 12;
    static constexpr uint32_t K_MAX_MESSAGE_NUMBER = 0xFFFFF;
    static constexpr uint8_t K_FLAG_EXTENDED_LENGTH = 0x10;
    static constexpr uint8_t K_FLAG_EXTRA_BYTES = 0x20;

    uint32_t miPayloadLength = 0;
    uint16_t miComponentId = 0;
    uint16_t miCommandId = 0;
    uint16_t miErrorField = 0;
    uint8_t miMessageType = 0;
    uint8_t miUserIndex = 0;
    uint32_t miMessageNumber = 0;
    uint32_t miHeaderLength = K_BASE_HEADER;

    // Bytes of header beyond the first 12 that byte 9 announces: 0, 2, 4 or 6.
    static uint32_t extraHeaderLength(uint8_t flags);
    // Reads a complete header (12 to 18 bytes).
    static FireFrame parse(const uint8_t* header);
    // 0 for field 0; (field << 16) for a framework error (bit 14 set); else (field << 16) | component.
    int32_t error() const;
};

class ProtoFire {
public:
    enum State { ST_IDLE = 0, ST_CONNECTING = 1, ST_CONNECTED = 2, ST_RECONNECTING = 3 };
    enum Phase { PHASE_HEADER = 0, PHASE_EXTRA_HEADER = 1, PHASE_PAYLOAD = 2 };

    // (error, the SSL failure code, the socket error).
    using ConnectCallback = Functor3<int32_t, int32_t, int32_t>;
    // The header and the payload (its data to tail; valid only during the call).
    using PacketCallback = Functor2<const FireFrame&, RawBuffer&>;

    struct CreateParams {
        uint32_t miReceiveSize = 32768;
        uint32_t miMaxReceiveSize = 524288;
        uint32_t miSendSize = 65536;
        // 0: no overflow buffer.
        uint32_t miOverflowSendSize = 0;
        ConnectCallback mOnConnect;
        ConnectCallback mOnDisconnect;
        PacketCallback mOnPacket;
        // The stream to use, owned by the caller; null: the layer makes and owns an SSL one.
        FireTransport* mpTransport = nullptr;
    };

    explicit ProtoFire(const CreateParams& params);
    ProtoFire(const ProtoFire&) = delete;
    ProtoFire& operator=(const ProtoFire&) = delete;
    ~ProtoFire();

    // Whether construction got its blocks, its codec and its stream.
    bool isValid() const;

    // Starts the stream's connection: 0 and state 1 (3 when reconnecting), or the stream's
    // negative result and state 0. No callback runs from here.
    int32_t connect(bool secure, const char* host, uint16_t port, bool reconnecting);
    // Appends one frame and tries to send: bytes the stream took (0 or more), or -1 when the frame
    // could not be queued (nothing is) or the stream failed.
    int32_t send(uint32_t userIndex, uint16_t componentId, uint16_t commandId, uint8_t messageType,
                 uint32_t messageNumber, Tdf* record);
    void idle();
    // Disconnects the stream and empties every buffer; state and phase 0.
    void reset();

    State getState() const { return meState; }
    // A status selector of the stream (FireTransport); 0 without a stream.
    int32_t streamStatus(uint32_t selector) const { return mpTransport ? mpTransport->status(selector) : 0; }
    Phase getPhase() const { return mePhase; }
    // The wire codec's reader, in place, for the replies that arrive.
    TdfDecoder& getDecoder();
    // Unsent bytes in the primary and the overflow buffer, and whether an overflow buffer exists.
    uint32_t pendingSendBytes() const;
    bool hasOverflowBuffer() const { return mpOverflowBlock != nullptr; }
    bool isReceivingInTemporaryBlock() const { return mpTemporaryBlock != nullptr; }

private:
    // Writes one frame into the buffer; false (buffer unchanged) when it does not fit.
    bool writeFrame(RawBuffer& buffer, uint32_t userIndex, uint16_t componentId, uint16_t commandId,
                    uint8_t messageType, uint32_t messageNumber, Tdf* record);
    // Hands unsent bytes to the stream, primary buffer first; the stream's total, or -1 on failure.
    int32_t sendStep();
    // Resets and reports the failure to on-disconnect.
    void fail(int32_t error, int32_t sslCode, int32_t socketError);
    void failFromStream();
    // Asks the stream for exactly the missing bytes up to total; true when they are all here.
    // False with the layer reset when the stream failed (check mGeneration).
    bool receiveUpTo(uint32_t total);
    // After the header: in place, in a temporary block, or refused (false, layer reset).
    bool preparePayload();
    void deliver();
    void freeTemporaryBlock();

    CreateParams mParams;
    FireTransport* mpTransport;
    bool mbOwnsTransport;
    uint8_t* mpReceiveBlock = nullptr;
    uint8_t* mpTemporaryBlock = nullptr;
    RawBuffer mReceive;
    uint8_t* mpSendBlock = nullptr;
    RawBuffer mSend;
    uint8_t* mpOverflowBlock = nullptr;
    RawBuffer mOverflow;
    uint32_t miHeaderLength = FireFrame::K_BASE_HEADER;
    State meState = ST_IDLE;
    Phase mePhase = PHASE_HEADER;
    // Counts resets, so a loop can tell that a callback ended the connection under it.
    uint32_t miGeneration = 0;
    // The wire codec's writer and in-place reader, made with the blocks.
    struct Codec;
    Codec* mpCodec = nullptr;
};

} // namespace Corva
