#pragma once
// An in-memory stream for the framing and connection tests and the frame fuzzer: the test scripts
// the connect result and status, queues the bytes the "server" sends (handed out at most a chunk
// per receive call, and none before a moment of real time when one is set, as from a slow
// server), and reads what the client sent. A failure can be scripted for the next send or receive.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "CorvaSDK/FireTransport.h"

namespace CorvaTest {

class FakeFireTransport final : public Corva::FireTransport {
public:
    int32_t connect(bool secure, const char* host, uint16_t port) override
    {
        ++miConnects;
        mbSecure = secure;
        mHost = host ? host : "";
        miPort = port;
        mbOpen = miConnectResult == 0;
        return miConnectResult;
    }
    void disconnect() override
    {
        ++miDisconnects;
        mbOpen = false;
    }
    void update() override { ++miUpdates; }
    int32_t status(uint32_t selector) override
    {
        if (selector == K_STAT)
            return miStat;
        if (selector == K_FAIL)
            return miFail;
        if (selector == K_SERR)
            return miSocketError;
        return 0;
    }
    int32_t send(const uint8_t* data, int32_t length) override
    {
        if (mbFailSend)
            return -1;
        const int32_t taken = std::min(length, miSendLimit);
        mSent.insert(mSent.end(), data, data + taken);
        return taken;
    }
    int32_t recv(uint8_t* buffer, int32_t size) override
    {
        ++miRecvCalls;
        miLargestRequest = std::max(miLargestRequest, size);
        if (!mInbound.empty() && std::chrono::steady_clock::now() < mHeldUntil)
            return 0;
        if (mInbound.empty())
            return mbFailRecv ? -1 : 0;
        const int32_t count = std::min({size, miChunk, static_cast<int32_t>(mInbound.size())});
        for (int32_t i = 0; i < count; ++i) {
            buffer[i] = mInbound.front();
            mInbound.pop_front();
        }
        return count;
    }

    void queue(const std::vector<uint8_t>& bytes)
    {
        mInbound.insert(mInbound.end(), bytes.begin(), bytes.end());
    }

    int32_t miConnectResult = 0;
    int32_t miStat = 0;
    int32_t miFail = 0;
    int32_t miSocketError = 0;
    int32_t miSendLimit = 1 << 30;
    int32_t miChunk = 1 << 30;
    bool mbFailSend = false;
    bool mbFailRecv = false;
    bool mbOpen = false;
    bool mbSecure = false;
    std::string mHost;
    uint16_t miPort = 0;
    int miConnects = 0;
    int miDisconnects = 0;
    int miUpdates = 0;
    int miRecvCalls = 0;
    int32_t miLargestRequest = 0;
    std::deque<uint8_t> mInbound;
    std::chrono::steady_clock::time_point mHeldUntil{};
    std::vector<uint8_t> mSent;
};

// A frame as a server writes it: header (with extended length and extra bytes when asked) and
// payload.
inline std::vector<uint8_t> makeFrame(uint16_t component, uint16_t command, uint16_t errorField, uint8_t type,
                                      uint8_t user, uint32_t number, const std::vector<uint8_t>& payload,
                                      bool extendedLength = false, bool extraBytes = false)
{
    const uint32_t length = static_cast<uint32_t>(payload.size());
    std::vector<uint8_t> frame = {
        static_cast<uint8_t>(length >> 8),
        static_cast<uint8_t>(length),
        static_cast<uint8_t>(component >> 8),
        static_cast<uint8_t>(component),
        static_cast<uint8_t>(command >> 8),
        static_cast<uint8_t>(command),
        static_cast<uint8_t>(errorField >> 8),
        static_cast<uint8_t>(errorField),
        static_cast<uint8_t>((type << 4) | (user & 0x0F)),
        static_cast<uint8_t>(((number >> 16) & 0x0F) | (extendedLength ? 0x10 : 0) | (extraBytes ? 0x20 : 0)),
        static_cast<uint8_t>(number >> 8),
        static_cast<uint8_t>(number)};
    if (extendedLength) {
        frame.push_back(static_cast<uint8_t>(length >> 24));
        frame.push_back(static_cast<uint8_t>(length >> 16));
    }
    if (extraBytes)
        frame.resize(frame.size() + 4, 0xEE);
    for (const uint8_t byte : payload)
        frame.push_back(byte);
    return frame;
}

} // namespace CorvaTest
