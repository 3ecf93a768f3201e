/*
 * Checks that the container aliases allocate through the hook, that wide text uses 16-bit units,
 * and that vector_map keeps its order and its first values.
 */
#include <gtest/gtest.h>

#include "VySTL/allocator.h"
#include "VySTL/hash_map.h"
#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "VySTL/vector_map.h"

TEST(VySTL, ContainerStorageGoesThroughTheHook)
{
    // The counter covers the whole process, so only the difference counts. The vector's buffer,
    // the long string and the table's node account for at least three.
    const std::size_t before = vystl::AllocationCount();
    vystl::vector<int> numbers;
    numbers.reserve(100);
    vystl::wstring text(u"a text long enough to leave the small-string buffer");
    vystl::hash_map<int, int> table;
    table[1] = 2;
    EXPECT_GE(vystl::AllocationCount() - before, 3u);
}

TEST(VySTL, WideStringsAreUtf16CodeUnits)
{
    // Both characters lie below U+10000, so each takes one code unit.
    vystl::wstring text(u"\u00e9\u20ac");
    ASSERT_EQ(text.size(), 2u);
    EXPECT_EQ(sizeof(text[0]), 2u);
    EXPECT_EQ(text[1], 0x20AC);
}

TEST(VySTL, VectorMapKeepsKeysSortedAndFirstInsertWins)
{
    vystl::vector_map<int, const char*> map;
    EXPECT_TRUE(map.insert({5, "five"}).second);
    EXPECT_TRUE(map.insert({1, "one"}).second);
    EXPECT_FALSE(map.insert({5, "again"}).second);
    map[3] = "three";
    ASSERT_EQ(map.size(), 3u);
    EXPECT_EQ(map.begin()->first, 1);
    EXPECT_STREQ(map.find(5)->second, "five");
    // 4 falls between the stored keys 3 and 5; find must not return the neighbour.
    EXPECT_EQ(map.find(4), map.end());
    EXPECT_EQ(map.erase(3), 1u);
    EXPECT_EQ(map.erase(3), 0u);
}
