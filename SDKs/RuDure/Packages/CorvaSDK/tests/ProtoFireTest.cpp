// The framing layer over an in-memory stream: header forms, in-place and temporary receive
// blocks, the overflow limit, error composition, sending while reconnecting, the overflow send
// buffer and the failures of the stream.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CorvaSDK/CorvaErrors.h"
#include "CorvaSDK/ProtoFire.h"
#include "CorvaTestSupport.h"
#include "FakeFireTransport.h"
#include "Heat2TestRecords.h"

namespace CorvaTest {
namespace {

using namespace Corva;

struct Received {
    FireFrame frame;
    std::vector<uint8_t> payload;
    bool temporary;
};

class ProtoFireTest : public RecordTest {
protected:
    void make(uint32_t receiveSize, uint32_t maxReceive, uint32_t sendSize, uint32_t overflow)
    {
        ProtoFire::CreateParams params;
        params.miReceiveSize = receiveSize;
        params.miMaxReceiveSize = maxReceive;
        params.miSendSize = sendSize;
        params.miOverflowSendSize = overflow;
        params.mOnConnect = ProtoFire::ConnectCallback::bind<ProtoFireTest, &ProtoFireTest::onConnect>(this);
        params.mOnDisconnect =
            ProtoFire::ConnectCallback::bind<ProtoFireTest, &ProtoFireTest::onDisconnect>(this);
        params.mOnPacket = ProtoFire::PacketCallback::bind<ProtoFireTest, &ProtoFireTest::onPacket>(this);
        params.mpTransport = &mStream;
        mpFire = std::make_unique<ProtoFire>(params);
        ASSERT_TRUE(mpFire->isValid());
    }
    void TearDown() override
    {
        mpFire.reset();
        RecordTest::TearDown();
    }
    void connectUp()
    {
        ASSERT_EQ(mpFire->connect(true, "127.0.0.1", 42127, false), 0);
        mStream.miStat = 30;
        mpFire->idle();
        ASSERT_EQ(mpFire->getState(), ProtoFire::ST_CONNECTED);
    }
    void onConnect(int32_t error, int32_t a, int32_t b) { mConnects.push_back({error, a, b}); }
    void onDisconnect(int32_t error, int32_t a, int32_t b) { mDisconnects.push_back({error, a, b}); }
    void onPacket(const FireFrame& frame, RawBuffer& payload)
    {
        mPackets.push_back({frame, std::vector<uint8_t>(payload.data(), payload.tail()),
                            mpFire->isReceivingInTemporaryBlock()});
        if (mbResetOnPacket)
            mpFire->reset();
    }

    FakeFireTransport mStream;
    std::unique_ptr<ProtoFire> mpFire;
    std::vector<std::vector<int32_t>> mConnects;
    std::vector<std::vector<int32_t>> mDisconnects;
    std::vector<Received> mPackets;
    bool mbResetOnPacket = false;
};

TEST_F(ProtoFireTest, TheConnectOutcomeReachesOnConnect)
{
    make(256, 1024, 256, 0);
    ASSERT_EQ(mpFire->connect(true, "127.0.0.1", 42127, false), 0);
    EXPECT_EQ(mpFire->getState(), ProtoFire::ST_CONNECTING);
    mpFire->idle();
    EXPECT_TRUE(mConnects.empty()) << "still connecting";
    mStream.miStat = -1;
    mStream.miFail = 4101;
    mStream.miSocketError = 111;
    mpFire->idle();
    ASSERT_EQ(mConnects.size(), 1u);
    EXPECT_EQ(mConnects[0], (std::vector<int32_t>{SDK_ERR_CORVA_CONN_FAILED, 4101, 111}));
    EXPECT_EQ(mpFire->getState(), ProtoFire::ST_IDLE);
    mStream.miConnectResult = -9;
    EXPECT_EQ(mpFire->connect(true, "127.0.0.1", 42127, false), -9);
    EXPECT_EQ(mpFire->getState(), ProtoFire::ST_IDLE);
    mStream.miConnectResult = 0;
    mStream.miStat = 30;
    connectUp();
    EXPECT_EQ(mConnects.back(), (std::vector<int32_t>{0, 0, 0}));
}

TEST_F(ProtoFireTest, AnEmptyPayloadIsDeliveredWithItsTwelfthHeaderByte)
{
    make(256, 1024, 256, 0);
    connectUp();
    mStream.miChunk = 1;
    mStream.queue(makeFrame(9, 2, 0, FireFrame::REPLY, 0, 7, {}));
    for (int byte = 1; byte < 12; ++byte)
        mpFire->idle();
    EXPECT_TRUE(mPackets.empty());
    mpFire->idle();
    ASSERT_EQ(mPackets.size(), 1u);
    EXPECT_TRUE(mPackets[0].payload.empty());
    EXPECT_EQ(mPackets[0].frame.miMessageNumber, 7u);
    EXPECT_EQ(mPackets[0].frame.miComponentId, 9);
    EXPECT_EQ(mPackets[0].frame.miCommandId, 2);
}

TEST_F(ProtoFireTest, PayloadSizesAgainstTheFreeSpaceAndTheMaximum)
{
    // 64-byte receive block: 52 bytes are free behind a 12-byte header.
    struct Case {
        uint32_t length;
        bool delivered;
        bool temporary;
        const char* why;
    };
    const Case cases[] = {
        {52, true, false, "exactly the free size fits in place"},
        {53, true, true, "one byte more goes to a temporary block"},
        {200, true, true, "exactly the maximum receive size"},
        {201, false, false, "one byte above the maximum ends the connection"},
    };
    for (const Case& c : cases) {
        mPackets.clear();
        mDisconnects.clear();
        mStream.mInbound.clear();
        make(64, 200, 256, 0);
        connectUp();
        std::vector<uint8_t> payload(c.length);
        for (uint32_t i = 0; i < c.length; ++i)
            payload[i] = static_cast<uint8_t>(i * 7);
        mStream.miChunk = 17; // arrives over several ticks
        mStream.queue(makeFrame(1, 1, 0, FireFrame::REPLY, 0, 1, payload));
        for (int tick = 0; tick < 40 && mPackets.empty() && mDisconnects.empty(); ++tick)
            mpFire->idle();
        if (c.delivered) {
            ASSERT_EQ(mPackets.size(), 1u) << c.why;
            EXPECT_EQ(mPackets[0].payload, payload) << c.why;
            EXPECT_EQ(mPackets[0].temporary, c.temporary) << c.why;
            EXPECT_FALSE(mpFire->isReceivingInTemporaryBlock()) << "freed after delivery: " << c.why;
        } else {
            EXPECT_TRUE(mPackets.empty()) << c.why;
            ASSERT_EQ(mDisconnects.size(), 1u) << c.why;
            EXPECT_EQ(mDisconnects[0], (std::vector<int32_t>{SDK_ERR_DISCONNECT_OVERFLOW, 0, 0})) << c.why;
            EXPECT_EQ(mpFire->getState(), ProtoFire::ST_IDLE) << c.why;
        }
        EXPECT_LE(mStream.miLargestRequest, 200 + 12) << "asks only for what is missing";
        mpFire.reset();
    }
}

TEST_F(ProtoFireTest, ExtendedLengthAndExtraHeaderBytes)
{
    struct Case {
        bool extended;
        bool extra;
        uint32_t header;
    };
    for (const Case c : {Case{true, false, 14}, Case{false, true, 16}, Case{true, true, 18}}) {
        mPackets.clear();
        make(256, 100000, 256, 0);
        connectUp();
        std::vector<uint8_t> payload(70000, 0x5A);
        payload.back() = 0x01;
        mStream.queue(makeFrame(30722, 5, 0, FireFrame::NOTIFICATION, 2, 0, payload, c.extended, c.extra));
        for (int tick = 0; tick < 5 && mPackets.empty(); ++tick)
            mpFire->idle();
        if (!c.extended) {
            // Without bytes 12-13 only the low 16 bits of the length count: 70000 - 65536 bytes.
            ASSERT_EQ(mPackets.size(), 1u);
            EXPECT_EQ(mPackets[0].payload.size(), 70000u - 65536u);
            EXPECT_EQ(mPackets[0].frame.miHeaderLength, c.header);
        } else {
            ASSERT_EQ(mPackets.size(), 1u);
            EXPECT_EQ(mPackets[0].frame.miHeaderLength, c.header);
            EXPECT_EQ(mPackets[0].payload, payload);
            EXPECT_EQ(mPackets[0].frame.miUserIndex, 2);
            EXPECT_EQ(mPackets[0].frame.miMessageType, FireFrame::NOTIFICATION);
        }
        mpFire.reset();
        mStream.mInbound.clear();
    }
}

TEST_F(ProtoFireTest, ErrorFieldsComposeWithTheComponent)
{
    struct Case {
        uint16_t component;
        uint16_t field;
        int32_t error;
    };
    for (const Case c : {Case{30722, 0x0002, 0x00027802}, Case{30722, 0x4005, 0x40050000},
                         Case{5, 0x4005, 0x40050000}, Case{5, 0, 0}, Case{5, 0x000B, 0x000B0005}}) {
        const std::vector<uint8_t> bytes =
            makeFrame(c.component, 1, c.field, FireFrame::ERROR_REPLY, 0, 3, {});
        EXPECT_EQ(FireFrame::parse(bytes.data()).error(), c.error) << std::hex << c.field;
    }
}

TEST_F(ProtoFireTest, WrittenHeadersCarryTypeUserAndTwentyBitNumbers)
{
    make(256, 1024, 256, 0);
    connectUp();
    ASSERT_GE(mpFire->send(3, 5, 1, FireFrame::MESSAGE, 0xFFFFF, nullptr), 0);
    StringHolder record;
    record.mValue.set("ab");
    ASSERT_GE(mpFire->send(1, 9, 2, FireFrame::MESSAGE, 0x12345, &record), 0);
    std::vector<uint8_t> expected = {0, 0, 0, 5, 0, 1, 0, 0, 0x03, 0x0F, 0xFF, 0xFF};
    const Bytes body = encodeRecord(record);
    const std::vector<uint8_t> second = {
        0, static_cast<uint8_t>(body.size()), 0, 9, 0, 2, 0, 0, 0x01, 0x01, 0x23, 0x45};
    for (const uint8_t byte : second)
        expected.push_back(byte);
    for (const uint8_t byte : body)
        expected.push_back(byte);
    EXPECT_EQ(toHex(mStream.mSent), toHex(expected));
}

TEST_F(ProtoFireTest, ABufferAbove64KWritesTheFourteenByteHeader)
{
    make(256, 1024, 70000, 0);
    connectUp();
    ASSERT_GE(mpFire->send(0, 5, 1, FireFrame::MESSAGE, 1, nullptr), 0);
    ASSERT_EQ(mStream.mSent.size(), 14u);
    EXPECT_EQ(mStream.mSent[9], 0x10);
    EXPECT_EQ(FireFrame::parse(mStream.mSent.data()).miHeaderLength, 14u);
}

TEST_F(ProtoFireTest, AFrameQueuedWhileReconnectingGoesOutOnceConnected)
{
    make(256, 1024, 256, 0);
    ASSERT_EQ(mpFire->connect(true, "127.0.0.1", 42127, true), 0);
    EXPECT_EQ(mpFire->getState(), ProtoFire::ST_RECONNECTING);
    EXPECT_EQ(mpFire->send(0, 5, 1, FireFrame::MESSAGE, 4, nullptr), 0);
    mpFire->idle();
    EXPECT_TRUE(mStream.mSent.empty());
    EXPECT_EQ(mpFire->pendingSendBytes(), 12u);
    mStream.miStat = 30;
    mpFire->idle(); // connected
    mpFire->idle(); // the send step after receiving
    EXPECT_EQ(mStream.mSent.size(), 12u);
    EXPECT_EQ(mpFire->pendingSendBytes(), 0u);
}

TEST_F(ProtoFireTest, AFullPrimaryBufferWithoutOverflowQueuesNothing)
{
    make(256, 1024, 30, 0);
    connectUp();
    mStream.miSendLimit = 0; // the stream takes nothing for now
    EXPECT_EQ(mpFire->send(0, 5, 1, FireFrame::MESSAGE, 1, nullptr), 0);
    EXPECT_EQ(mpFire->send(0, 5, 1, FireFrame::MESSAGE, 2, nullptr), 0);
    EXPECT_EQ(mpFire->send(0, 5, 1, FireFrame::MESSAGE, 3, nullptr), -1);
    EXPECT_EQ(mpFire->pendingSendBytes(), 24u);
    StringHolder big;
    const std::string text(100, 'x');
    big.mValue.set(text.c_str());
    mStream.miSendLimit = 1 << 30;
    EXPECT_EQ(mpFire->send(0, 5, 1, FireFrame::MESSAGE, 4, &big), -1) << "the record does not fit";
    mpFire->idle();
    EXPECT_EQ(mStream.mSent.size(), 24u) << "the failed frames left nothing behind";
}

TEST_F(ProtoFireTest, TheOverflowBufferKeepsFrameOrderAfterAHalfSentFrame)
{
    make(256, 1024, 30, 200);
    connectUp();
    mStream.miSendLimit = 5; // the first frame goes out in part
    std::vector<uint8_t> expected;
    for (uint32_t number = 1; number <= 5; ++number) {
        ASSERT_GE(mpFire->send(0, 5, 1, FireFrame::MESSAGE, number, nullptr), 0) << number;
        mStream.miSendLimit = 0;
        const std::vector<uint8_t> frame = makeFrame(5, 1, 0, FireFrame::MESSAGE, 0, number, {});
        expected.insert(expected.end(), frame.begin(), frame.end());
    }
    EXPECT_TRUE(mpFire->hasOverflowBuffer());
    mStream.miSendLimit = 1 << 30;
    mpFire->idle();
    EXPECT_EQ(toHex(mStream.mSent), toHex(expected));
    EXPECT_FALSE(mpFire->hasOverflowBuffer()) << "freed once drained";
}

TEST_F(ProtoFireTest, AFailingStreamReportsServerDisconnectWithItsCodes)
{
    for (const bool onSend : {true, false}) {
        mDisconnects.clear();
        make(256, 1024, 256, 0);
        connectUp();
        mStream.miFail = 4102;
        mStream.miSocketError = 104;
        if (onSend) {
            mStream.mbFailSend = true;
            EXPECT_EQ(mpFire->send(0, 5, 1, FireFrame::MESSAGE, 1, nullptr), -1);
        } else {
            mStream.queue({0, 40, 0, 5}); // part of a header, then the stream closes
            mStream.mbFailRecv = true;
            mpFire->idle();
            mpFire->idle();
        }
        ASSERT_EQ(mDisconnects.size(), 1u) << onSend;
        EXPECT_EQ(mDisconnects[0], (std::vector<int32_t>{SDK_ERR_SERVER_DISCONNECT, 4102, 104}));
        EXPECT_EQ(mpFire->getState(), ProtoFire::ST_IDLE);
        EXPECT_EQ(mpFire->pendingSendBytes(), 0u);
        mStream.mbFailSend = false;
        mStream.mbFailRecv = false;
        mpFire.reset();
    }
}

TEST_F(ProtoFireTest, APacketCallbackThatEndsTheConnectionStopsTheLoop)
{
    make(64, 1024, 256, 0);
    connectUp();
    mbResetOnPacket = true;
    mStream.queue(makeFrame(1, 1, 0, FireFrame::REPLY, 0, 1, std::vector<uint8_t>(100, 1)));
    mStream.queue(makeFrame(1, 1, 0, FireFrame::REPLY, 0, 2, {}));
    mpFire->idle();
    EXPECT_EQ(mPackets.size(), 1u);
    EXPECT_EQ(mpFire->getState(), ProtoFire::ST_IDLE);
    EXPECT_FALSE(mpFire->isReceivingInTemporaryBlock());
}

// Frames that fit the permanent blocks are written and parsed in place: a steady exchange
// allocates nothing.
TEST_F(ProtoFireTest, FramesThatFitAreHandledWithoutAllocating)
{
    make(256, 1024, 256, 0);
    connectUp();
    mStream.miChunk = 5;
    const int before = mAllocator.miAllocations.load();
    for (uint32_t number = 0; number < 100; ++number) {
        ASSERT_GE(mpFire->send(0, 5, 1, FireFrame::MESSAGE, number, nullptr), 0);
        mStream.queue(makeFrame(5, 1, 0, FireFrame::REPLY, 0, number, std::vector<uint8_t>(40, 3)));
        for (int tick = 0; tick < 20 && mPackets.size() <= number; ++tick)
            mpFire->idle();
    }
    EXPECT_EQ(mPackets.size(), 100u);
    // The test's own records of what arrived allocate through the standard heap, not the groups.
    EXPECT_EQ(mAllocator.miAllocations.load(), before);
}

} // namespace
} // namespace CorvaTest
