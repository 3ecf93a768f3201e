// The heap calls of the social operations' success results, counted in process (the counting
// allocator replaces malloc for the whole program). The social screens' refresh in play hands
// its invitations, friends and users on in such results.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "FrameCounters/HeapCalls.h"
#include "fnd/Value.h"
#include "zelksocial/SocialOperation.h"

namespace {

// A list moved into a success result is not copied: the result costs less than one copy of a
// long list, and holds the list whole beside its result code.
TEST(SocialResultHeapTest, ASuccessResultTakesItsListWithoutACopy)
{
    fnd::Array list;
    for (int i = 0; i < 24; ++i)
        list.push_back(fnd::Value("an invitation from the long coast road number " + std::to_string(i)));
    const fnd::Value expected(list);

    FrameCounters::StartCountingHeapCalls();
    const fnd::Array copy(list);
    FrameCounters::StopCountingHeapCalls();
    const long copyCalls = FrameCounters::GetHeapCallCounts().mlProgram;
    ASSERT_GT(copyCalls, 24);

    FrameCounters::StartCountingHeapCalls();
    const fnd::Value result = zelk::successResult("invitations", std::move(list));
    FrameCounters::StopCountingHeapCalls();
    const long calls = FrameCounters::GetHeapCallCounts().mlProgram;
    EXPECT_LT(calls, copyCalls) << "one copy of the list takes " << copyCalls;
    ASSERT_NE(result.asDictionary(), nullptr);
    EXPECT_EQ((*result.asDictionary())["invitations"], expected);
    EXPECT_EQ((*result.asDictionary())["resultCode"], fnd::Value("0"));
    EXPECT_EQ(result.asDictionary()->size(), 2u);
}

// A success result's dictionary is made with room for its two entries: with the boxes reused,
// it is the only heap call of a result after the first.
TEST(SocialResultHeapTest, ASuccessResultAfterTheFirstMakesOneHeapCall)
{
    {
        const fnd::Value warm = zelk::successResult("users", fnd::Array{});
    }
    FrameCounters::StartCountingHeapCalls();
    const fnd::Value result = zelk::successResult("users", fnd::Array{});
    FrameCounters::StopCountingHeapCalls();
    EXPECT_EQ(FrameCounters::GetHeapCallCounts().mlProgram, 1);
    ASSERT_NE(result.asDictionary(), nullptr);
    const std::vector<fnd::Dictionary::Entry>& entries = result.asDictionary()->entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].first, "users") << "the list first, as before";
    EXPECT_EQ(entries[1].first, "resultCode");
}

} // namespace
