/*
 * Carries records over a stream as frames: a big-endian header of at least 12 bytes, then the
 * encoded record. send() builds a frame in the primary buffer, or in a temporary overflow block
 * when that lacks room, and sendStep() pushes the bytes out once connected. idle() drives the
 * rest: it completes the connection, gathers header and payload in phases that survive between
 * calls, hands whole frames to mOnPacket, then sends what still waits. reset() empties the buffers
 * and raises miGeneration, which the receive path compares to notice that the connection ended
 * under it.
 */
#include "CorvaSDK/ProtoFire.h"

#include <cstring>
#include <new>

#include "CorvaSDK/Allocator.h"
#include "CorvaSDK/CorvaErrors.h"
#include "CorvaSDK/Tdf.h"

#include "Heat2Decoder.h"
#include "Heat2Encoder.h"

namespace Corva {

namespace {

// Buffers above this capacity get the 14-byte header with a 32-bit length. At exactly 65536 a
// 12-byte header leaves 65524 bytes for the payload, which 16 bits can still express.
constexpr uint32_t K_EXTENDED_HEADER_CAPACITY = 65536;

uint16_t readBig16(const uint8_t* bytes)
{
    return static_cast<uint16_t>((bytes[0] << 8) | bytes[1]);
}

void writeBig16(uint8_t* bytes, uint32_t value)
{
    bytes[0] = static_cast<uint8_t>(value >> 8);
    bytes[1] = static_cast<uint8_t>(value);
}

} // namespace

struct ProtoFire::Codec {
    Heat2Encoder mEncoder;
    Heat2Decoder mDecoder{true};
};

// Yields 0, 2, 4 or 6. Byte 9 of the base header is all it needs, so idle() can learn the full
// header length before the extra bytes have arrived.
uint32_t FireFrame::extraHeaderLength(uint8_t flags)
{
    return ((flags & K_FLAG_EXTENDED_LENGTH) ? 2u : 0u) + ((flags & K_FLAG_EXTRA_BYTES) ? 4u : 0u);
}

// The whole header must be in memory, as bytes 12 and 13 are read when the extended flag is set.
// The payload length does not count the header.
FireFrame FireFrame::parse(const uint8_t* header)
{
    FireFrame frame;
    const uint8_t flags = header[9];
    frame.miPayloadLength = readBig16(header);
    // These two bytes are the upper half of the length: 00 01 here with 00 10 in bytes 0 and 1
    // gives 0x10010, or 65552 bytes.
    if (flags & K_FLAG_EXTENDED_LENGTH)
        frame.miPayloadLength |=
            (static_cast<uint32_t>(header[12]) << 24) | (static_cast<uint32_t>(header[13]) << 16);
    frame.miComponentId = readBig16(header + 2);
    frame.miCommandId = readBig16(header + 4);
    frame.miErrorField = readBig16(header + 6);
    frame.miMessageType = static_cast<uint8_t>(header[8] >> 4);
    frame.miUserIndex = static_cast<uint8_t>(header[8] & 0x0F);
    // The message number has 20 bits, the top four in the low half of the flags byte: flags ending
    // in 1 and bytes 23 45 give 0x12345.
    frame.miMessageNumber = (static_cast<uint32_t>(flags & 0x0F) << 16) | readBig16(header + 10);
    frame.miHeaderLength = K_BASE_HEADER + extraHeaderLength(flags);
    return frame;
}

int32_t FireFrame::error() const
{
    if (miErrorField == 0)
        return 0;
    // The field becomes the upper half of the code. Field 2 from component 9 gives 0x00020009,
    // while a field with bit 0x4000, such as 0x4001, gives 0x40010000 without the component.
    const uint32_t code = static_cast<uint32_t>(miErrorField) << 16;
    if (miErrorField & 0x4000)
        return static_cast<int32_t>(code);
    return static_cast<int32_t>(code | miComponentId);
}

// A transport passed in stays the caller's; with none given, one is created here and destroyed
// with this object. Failed allocations leave null pointers, which isValid() reports.
ProtoFire::ProtoFire(const CreateParams& params)
    : mParams(params), mpTransport(params.mpTransport), mbOwnsTransport(params.mpTransport == nullptr)
{
    if (mbOwnsTransport)
        mpTransport = createSslFireTransport();
    mpReceiveBlock = static_cast<uint8_t*>(Allocator::alloc(MEM_GROUP_FRAMEWORK, mParams.miReceiveSize));
    mpSendBlock = static_cast<uint8_t*>(Allocator::alloc(MEM_GROUP_FRAMEWORK, mParams.miSendSize));
    if (void* codec = Allocator::alloc(MEM_GROUP_FRAMEWORK, sizeof(Codec)))
        mpCodec = new (codec) Codec;
    if (mpReceiveBlock != nullptr)
        mReceive.setBuffer(mpReceiveBlock, mParams.miReceiveSize);
    if (mpSendBlock != nullptr)
        mSend.setBuffer(mpSendBlock, mParams.miSendSize);
}

ProtoFire::~ProtoFire()
{
    // Disconnects while the transport still exists, since an owned one is destroyed further down.
    if (meState != ST_IDLE)
        reset();
    freeTemporaryBlock();
    if (mpOverflowBlock != nullptr)
        Allocator::free(MEM_GROUP_FRAMEWORK_TEMP, mpOverflowBlock);
    if (mbOwnsTransport)
        destroyFireTransport(mpTransport);
    Allocator::free(MEM_GROUP_FRAMEWORK, mpReceiveBlock);
    Allocator::free(MEM_GROUP_FRAMEWORK, mpSendBlock);
    if (mpCodec != nullptr) {
        // The codec was built by placement new in Allocator memory, so its destructor is called by
        // hand before the memory goes back.
        mpCodec->~Codec();
        Allocator::free(MEM_GROUP_FRAMEWORK, mpCodec);
    }
}

bool ProtoFire::isValid() const
{
    return mpTransport != nullptr && mpReceiveBlock != nullptr && mpSendBlock != nullptr &&
           mpCodec != nullptr;
}

// Needs isValid() to be true, because the codec is dereferenced unchecked.
TdfDecoder& ProtoFire::getDecoder()
{
    return mpCodec->mDecoder;
}

// Returns 0 when the attempt has begun; idle() reports its outcome through mOnConnect. The send
// buffers are left alone, so frames already queued go out once the stream is up.
int32_t ProtoFire::connect(bool secure, const char* host, uint16_t port, bool reconnecting)
{
    if (mpTransport == nullptr) {
        meState = ST_IDLE;
        return -1;
    }
    const int32_t result = mpTransport->connect(secure, host, port);
    meState = result == 0 ? (reconnecting ? ST_RECONNECTING : ST_CONNECTING) : ST_IDLE;
    mePhase = PHASE_HEADER;
    return result;
}

// Drops unsent and half-received bytes, and points the receive buffer back at its permanent block.
// It runs no callback; fail() and idle() do that afterwards.
void ProtoFire::reset()
{
    if (mpTransport != nullptr)
        mpTransport->disconnect();
    meState = ST_IDLE;
    mePhase = PHASE_HEADER;
    freeTemporaryBlock();
    mReceive.setBuffer(mpReceiveBlock, mpReceiveBlock ? mParams.miReceiveSize : 0);
    mSend.setBuffer(mpSendBlock, mpSendBlock ? mParams.miSendSize : 0);
    if (mpOverflowBlock != nullptr) {
        Allocator::free(MEM_GROUP_FRAMEWORK_TEMP, mpOverflowBlock);
        mpOverflowBlock = nullptr;
        mOverflow.setBuffer(nullptr, 0);
    }
    // Tells deliver() and idle(), which may be further up the call stack, that their buffers are
    // gone.
    ++miGeneration;
}

uint32_t ProtoFire::pendingSendBytes() const
{
    return mSend.datasize() + (mpOverflowBlock ? mOverflow.datasize() : 0);
}

bool ProtoFire::writeFrame(RawBuffer& buffer, uint32_t userIndex, uint16_t componentId, uint16_t commandId,
                           uint8_t messageType, uint32_t messageNumber, Tdf* record)
{
    const uint32_t headerLength = buffer.capacity() > K_EXTENDED_HEADER_CAPACITY ? 14 : 12;
    if (buffer.head() == nullptr || buffer.tailroom() < headerLength)
        return false;
    // The frame is built in the free part; the buffer takes it only once it is whole, so a frame
    // that does not fit leaves nothing behind.
    RawBuffer frame(buffer.tail(), buffer.tailroom());
    uint8_t* header = frame.put(headerLength);
    // Also clears the error field in bytes 6 and 7, which is not written later, so an outgoing
    // frame carries error 0.
    std::memset(header, 0, headerLength);
    writeBig16(header + 2, componentId);
    writeBig16(header + 4, commandId);
    // Type and user index share one byte, so each keeps just its low four bits.
    header[8] = static_cast<uint8_t>((messageType << 4) | (userIndex & 0x0F));
    header[9] = static_cast<uint8_t>((messageNumber >> 16) & 0x0F);
    writeBig16(header + 10, messageNumber & 0xFFFF);
    if (record != nullptr) {
        if (mpCodec == nullptr)
            return false;
        mpCodec->mEncoder.setBuffer(frame);
        if (!mpCodec->mEncoder.visit(*record, *record))
            return false;
    }
    // The length is known only after encoding, so these header bytes are filled in last.
    const uint32_t length = frame.datasize() - headerLength;
    writeBig16(header, length & 0xFFFF);
    if (headerLength == 14) {
        header[9] |= FireFrame::K_FLAG_EXTENDED_LENGTH;
        header[12] = static_cast<uint8_t>(length >> 24);
        header[13] = static_cast<uint8_t>(length >> 16);
    }
    // The bytes already lie in the buffer's free part; this only claims them.
    buffer.put(frame.datasize());
    return true;
}

// Returns the bytes sent now, 0 when the frame merely waits, or -1. A -1 means either that the
// frame was not queued or that the stream failed, in which case mOnDisconnect has already run.
int32_t ProtoFire::send(uint32_t userIndex, uint16_t componentId, uint16_t commandId, uint8_t messageType,
                        uint32_t messageNumber, Tdf* record)
{
    // Once an overflow block exists new frames go there even if the primary has room again, or
    // they would overtake older ones.
    RawBuffer& active = mpOverflowBlock ? mOverflow : mSend;
    if (!writeFrame(active, userIndex, componentId, commandId, messageType, messageNumber, record)) {
        // An overflow block is allowed only while connected or reconnecting, and one at a time; a
        // first connection attempt has just the primary buffer.
        const bool live = meState == ST_CONNECTED || meState == ST_RECONNECTING;
        if (!live || mParams.miOverflowSendSize == 0 || mpOverflowBlock != nullptr)
            return -1;
        mpOverflowBlock =
            static_cast<uint8_t*>(Allocator::alloc(MEM_GROUP_FRAMEWORK_TEMP, mParams.miOverflowSendSize));
        if (mpOverflowBlock == nullptr)
            return -1;
        mOverflow.setBuffer(mpOverflowBlock, mParams.miOverflowSendSize);
        if (!writeFrame(mOverflow, userIndex, componentId, commandId, messageType, messageNumber, record)) {
            Allocator::free(MEM_GROUP_FRAMEWORK_TEMP, mpOverflowBlock);
            mpOverflowBlock = nullptr;
            mOverflow.setBuffer(nullptr, 0);
            return -1;
        }
    }
    return sendStep();
}

int32_t ProtoFire::sendStep()
{
    // Nothing goes out before the stream is up, nor while reconnecting: the bytes wait.
    if (meState != ST_CONNECTED)
        return 0;
    int32_t total = 0;
    // The primary buffer holds the older frames (a frame may be half sent), so it drains first.
    RawBuffer* buffers[2] = {&mSend, mpOverflowBlock ? &mOverflow : nullptr};
    for (RawBuffer* buffer : buffers) {
        if (buffer == nullptr)
            continue;
        while (buffer->datasize() != 0) {
            const int32_t sent = mpTransport->send(buffer->data(), static_cast<int32_t>(buffer->datasize()));
            if (sent < 0) {
                failFromStream();
                return -1;
            }
            // The transport takes no more for now. Leaving here also keeps the overflow frames
            // behind the unsent primary bytes.
            if (sent == 0)
                return total;
            buffer->pull(static_cast<uint32_t>(sent));
            total += sent;
        }
        // A drained primary buffer is set up afresh to offer its full room; a drained overflow
        // block is freed, which sends new frames back to the primary.
        if (buffer == &mSend) {
            mSend.setBuffer(mpSendBlock, mParams.miSendSize);
        } else {
            Allocator::free(MEM_GROUP_FRAMEWORK_TEMP, mpOverflowBlock);
            mpOverflowBlock = nullptr;
            mOverflow.setBuffer(nullptr, 0);
        }
    }
    return total;
}

// Resets first, so the callback finds an idle connection and may call connect() again.
void ProtoFire::fail(int32_t error, int32_t sslCode, int32_t socketError)
{
    reset();
    mParams.mOnDisconnect(error, sslCode, socketError);
}

void ProtoFire::failFromStream()
{
    // Both codes are read before fail() disconnects the transport.
    const int32_t sslCode = mpTransport->status(FireTransport::K_FAIL);
    const int32_t socketError = mpTransport->status(FireTransport::K_SERR);
    fail(SDK_ERR_SERVER_DISCONNECT, sslCode, socketError);
}

void ProtoFire::freeTemporaryBlock()
{
    if (mpTemporaryBlock != nullptr) {
        Allocator::free(MEM_GROUP_FRAMEWORK_TEMP, mpTemporaryBlock);
        mpTemporaryBlock = nullptr;
    }
}

// Asks for just the missing bytes, so the buffer holds no part of a following frame. False means
// either that more must arrive or that the connection failed; what has arrived stays for the next
// call.
bool ProtoFire::receiveUpTo(uint32_t total)
{
    const uint32_t have = mReceive.datasize();
    if (have >= total)
        return true;
    const uint32_t missing = total - have;
    if (missing > mReceive.tailroom()) {
        fail(SDK_ERR_DISCONNECT_OVERFLOW, 0, 0);
        return false;
    }
    const int32_t got = mpTransport->recv(mReceive.tail(), static_cast<int32_t>(missing));
    if (got < 0) {
        failFromStream();
        return false;
    }
    mReceive.put(static_cast<uint32_t>(got));
    return mReceive.datasize() >= total;
}

// Runs when the buffer holds exactly one complete header. A payload too big for the remaining room
// moves to a temporary block, unless it exceeds miMaxReceiveSize, which ends the connection.
bool ProtoFire::preparePayload()
{
    const FireFrame frame = FireFrame::parse(mReceive.data());
    if (frame.miPayloadLength <= mReceive.tailroom())
        return true;
    if (frame.miPayloadLength > mParams.miMaxReceiveSize) {
        fail(SDK_ERR_DISCONNECT_OVERFLOW, 0, 0);
        return false;
    }
    const uint32_t size = miHeaderLength + frame.miPayloadLength;
    mpTemporaryBlock = static_cast<uint8_t*>(Allocator::alloc(MEM_GROUP_FRAMEWORK_TEMP, size));
    if (mpTemporaryBlock == nullptr) {
        fail(SDK_ERR_DISCONNECT_OVERFLOW, 0, 0);
        return false;
    }
    // The header must be copied before setBuffer() redirects mReceive away from the block it lies
    // in.
    std::memcpy(mpTemporaryBlock, mReceive.data(), miHeaderLength);
    mReceive.setBuffer(mpTemporaryBlock, size);
    mReceive.put(miHeaderLength);
    return true;
}

void ProtoFire::deliver()
{
    const FireFrame frame = FireFrame::parse(mReceive.data());
    // A view into the receive memory, valid only during the callback, because the block is reused
    // or freed afterwards.
    RawBuffer payload(mReceive.data() + frame.miHeaderLength, frame.miPayloadLength);
    payload.put(frame.miPayloadLength);
    const uint32_t generation = miGeneration;
    // The callback may end the connection but must not destroy this object, whose members are read
    // next.
    mParams.mOnPacket(frame, payload);
    if (generation != miGeneration)
        return; // the callback ended the connection, which emptied the buffers
    freeTemporaryBlock();
    mReceive.setBuffer(mpReceiveBlock, mParams.miReceiveSize);
    mePhase = PHASE_HEADER;
}

void ProtoFire::idle()
{
    if (meState == ST_IDLE || mpTransport == nullptr)
        return;
    mpTransport->update();
    if (meState == ST_CONNECTING || meState == ST_RECONNECTING) {
        const int32_t status = mpTransport->status(FireTransport::K_STAT);
        if (status < 0) {
            const int32_t sslCode = mpTransport->status(FireTransport::K_FAIL);
            const int32_t socketError = mpTransport->status(FireTransport::K_SERR);
            reset();
            mParams.mOnConnect(SDK_ERR_CORVA_CONN_FAILED, sslCode, socketError);
        } else if (status > 0) {
            meState = ST_CONNECTED;
            mePhase = PHASE_HEADER;
            mParams.mOnConnect(0, 0, 0);
        }
        // Receiving and sending begin with the next call, after mOnConnect has run.
        return;
    }
    const uint32_t generation = miGeneration;
    // Handles as many frames as have fully arrived, and stops at the first that is incomplete or
    // on failure.
    for (;;) {
        if (mePhase == PHASE_HEADER) {
            if (!receiveUpTo(FireFrame::K_BASE_HEADER))
                break;
            miHeaderLength = FireFrame::K_BASE_HEADER + FireFrame::extraHeaderLength(mReceive.data()[9]);
            if (miHeaderLength != FireFrame::K_BASE_HEADER) {
                mePhase = PHASE_EXTRA_HEADER;
            } else {
                if (!preparePayload())
                    break;
                mePhase = PHASE_PAYLOAD;
            }
        }
        if (mePhase == PHASE_EXTRA_HEADER) {
            if (!receiveUpTo(miHeaderLength))
                break;
            if (!preparePayload())
                break;
            mePhase = PHASE_PAYLOAD;
        }
        // A call that resumes in the payload phase starts here, so the header is parsed again from
        // the buffer. With an empty payload the bytes are already complete and the frame is
        // delivered at once.
        const FireFrame frame = FireFrame::parse(mReceive.data());
        if (!receiveUpTo(miHeaderLength + frame.miPayloadLength))
            break;
        deliver();
        if (generation != miGeneration)
            return;
    }
    // The loop is also left after a failure, where the generation differs and nothing may be sent.
    if (generation == miGeneration && meState == ST_CONNECTED && pendingSendBytes() != 0)
        sendStep();
}

} // namespace Corva
