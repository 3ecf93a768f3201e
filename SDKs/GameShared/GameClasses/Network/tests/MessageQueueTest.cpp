// Message queues: count and byte limits, 16-byte placement, and appending one queue to another.
#include <gtest/gtest.h>

#include <cstring>

#include "HgxNetwork/ServerServiceMessages.h"

namespace {

using namespace HgxNetwork;

using RequestQueue = HgxContainers::FixedMessageQueue<ServerServiceRequest, 16, 10240, true>;
using ResultQueue = HgxContainers::FixedMessageQueue<ServerServiceResult, 16, 2048, false>;

// Small messages reach the count limit first: sixteen of 12 bytes at 16-byte steps end at byte 252
// of 10,240. The tag given with each message is its index, so the tag of message 15 shows that the
// refused one overwrote nothing.
TEST(MessageQueue, RefusesTheSeventeenthMessageAndOnePastTheBuffer)
{
    RequestQueue byCount;
    for (int i = 0; i < 16; ++i)
        ASSERT_NE(byCount.AllocateMessageSafe_Internal(12, i), nullptr) << i;
    EXPECT_EQ(byCount.AllocateMessageSafe_Internal(12, 16), nullptr);
    EXPECT_EQ(byCount.GetCount(), 16);
    EXPECT_EQ(byCount.GetTag(15), 15);

    RequestQueue byBytes;
    ASSERT_NE(byBytes.AllocateMessageSafe_Internal(10000, 1), nullptr);
    // 10,000 rounds up to 10,000 (a multiple of 16); 240 bytes remain.
    EXPECT_EQ(byBytes.AllocateMessageSafe_Internal(241, 2), nullptr);
    // A refused message changes neither the count nor the bytes used, so a smaller one can still
    // follow: 10,000 + 240 fills the 10,240 bytes exactly.
    EXPECT_EQ(byBytes.GetCount(), 1);
    EXPECT_EQ(byBytes.GetUsed(), 10000);
    ASSERT_NE(byBytes.AllocateMessageSafe_Internal(240, 3), nullptr);
    EXPECT_EQ(byBytes.GetUsed(), 10240);
}

TEST(MessageQueue, MessagesStartAtMultiplesOfSixteen)
{
    ResultQueue queue;
    ASSERT_NE(queue.AllocateMessageSafe_Internal(12, 0), nullptr);
    ASSERT_NE(queue.AllocateMessageSafe_Internal(20, 0), nullptr);
    EXPECT_EQ(queue.GetOffset(0), 0);
    EXPECT_EQ(queue.GetOffset(1), 16);
    // Only the start of a message is rounded up, not the end of the last one: 16 + 20 gives 36,
    // not 48.
    EXPECT_EQ(queue.GetUsed(), 36);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(queue.GetMessage(1)) % 16, 0u);
    queue.Clear();
    EXPECT_EQ(queue.GetCount(), 0);
    EXPECT_EQ(queue.GetUsed(), 0);
}

TEST(MessageQueue, AppendKeepsDistancesAndContents)
{
    ResultQueue target;
    ResultQueue source;
    const ServerServiceResult first{5, 0, -1};
    const ServerServiceResult second{6, 7, 3};
    unsigned char padded[128] = {};
    // A message may be longer than the queue's message type. These 20 bytes make the appended
    // block start at the next multiple of 16, which is 32.
    ASSERT_TRUE(target.Post(padded, 20, 0));
    ASSERT_TRUE(source.Post(&first, 12, 0));
    ASSERT_TRUE(source.Post(&second, 12, 0));
    ASSERT_TRUE(target.Append(source));
    ASSERT_EQ(target.GetCount(), 3);
    // The source's offsets 0 and 16 both move by 32, giving 32 and 48; the last 12 bytes end at
    // 60.
    EXPECT_EQ(target.GetOffset(1), 32);
    EXPECT_EQ(target.GetOffset(2), 48);
    EXPECT_EQ(target.GetUsed(), 60);
    EXPECT_EQ(target.GetMessage(2)->miOperationId, 6);
    EXPECT_EQ(target.GetMessage(2)->miError, 7);
    EXPECT_EQ(target.GetLength(2), 12);
}

TEST(MessageQueue, AppendWithoutRoomTakesNothing)
{
    // A frame queue smaller than what a service holds must not be written past its end.
    HgxContainers::FixedMessageQueue<ServerServiceResult, 2, 64, false> small;
    ResultQueue big;
    const ServerServiceResult result{1, 0, -1};
    // Three messages end at byte 44, within the 64 bytes of the small queue, so its limit of two
    // messages is what refuses them. Two would have fitted, yet none is taken.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(big.Post(&result, 12, 0));
    EXPECT_FALSE(small.Append(big));
    EXPECT_EQ(small.GetCount(), 0);
    EXPECT_EQ(small.GetUsed(), 0);

    ResultQueue large;
    unsigned char padded[128] = {};
    // Here the count fits, one message of four, and the 100 bytes exceed the 64.
    ASSERT_TRUE(large.Post(padded, 100, 0));
    HgxContainers::FixedMessageQueue<ServerServiceResult, 4, 64, false> narrow;
    EXPECT_FALSE(narrow.Append(large));
    EXPECT_EQ(narrow.GetCount(), 0);
}

TEST(MessageQueue, TagsFollowAppendedMessages)
{
    RequestQueue target;
    RequestQueue source;
    const ServerServiceRequest request{26, 0, 3};
    ASSERT_TRUE(target.Post(&request, 12, 26));
    // The tag 48 differs from the request's type 26, which shows that the tag is stored apart from
    // the message and not read from it.
    ASSERT_TRUE(source.Post(&request, 12, 48));
    ASSERT_TRUE(target.Append(source));
    EXPECT_EQ(target.GetTag(0), 26);
    EXPECT_EQ(target.GetTag(1), 48);
}

} // namespace
