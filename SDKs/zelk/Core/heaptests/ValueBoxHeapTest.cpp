// The heap calls of values that box their arrays and dictionaries, counted in process (the
// counting allocator replaces malloc for the whole program). Every request of the SDK boxes its
// parameters, and every reply and result its lists, again and again while a level plays.

#include <gtest/gtest.h>

#include <functional>

#include "FrameCounters/HeapCalls.h"
#include "fnd/Value.h"

namespace {

struct ValueBoxHeapCase {
    const char* name;
    std::function<fnd::Value()> make;
};

// Made and dropped again, a value's box reuses the room of the one dropped before: only the
// contents' own room (none here, moved in or empty) could call the heap.
TEST(ValueBoxHeapTest, AValueBoxedAgainAfterOneWasDroppedMakesNoHeapCall)
{
    const ValueBoxHeapCase cases[] = {
        {"an empty dictionary", [] { return fnd::Value(fnd::Dictionary()); }},
        {"an empty array", [] { return fnd::Value(fnd::Array()); }},
        {"a copy of a boxed value",
         [] {
             static const fnd::Value kept(fnd::Array{});
             return fnd::Value(kept);
         }},
    };
    for (const ValueBoxHeapCase& item : cases) {
        const fnd::Value first = item.make();
        {
            const fnd::Value warm = item.make();
        }
        FrameCounters::StartCountingHeapCalls();
        for (int round = 0; round < 4; ++round) {
            const fnd::Value again = item.make();
            EXPECT_EQ(again, first) << item.name;
        }
        FrameCounters::StopCountingHeapCalls();
        EXPECT_EQ(FrameCounters::GetHeapCallCounts().mlProgram, 0) << item.name;
    }
}

// A boxed value still copies deeply: changing the copy leaves the original as it was.
TEST(ValueBoxHeapTest, ABoxedCopyIsDeep)
{
    fnd::Value original(fnd::Dictionary{{"list", fnd::Value(fnd::Array{fnd::Value(1)})}});
    ASSERT_NE(original.asDictionary(), nullptr);
    fnd::Value copy = original;
    copy.asDictionary()->find("list")->asArray()->push_back(fnd::Value(2));
    copy.asDictionary()->set("more", fnd::Value("x"));
    EXPECT_EQ(original.asDictionary()->size(), 1u);
    EXPECT_EQ((*original.asDictionary())["list"].asArray()->size(), 1u);
    EXPECT_EQ((*copy.asDictionary())["list"].asArray()->size(), 2u);
    original = copy;
    EXPECT_EQ(original, copy);
}

} // namespace
