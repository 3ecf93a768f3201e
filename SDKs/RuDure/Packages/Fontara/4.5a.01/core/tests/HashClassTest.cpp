/*
 * Checks a hash table from 16-bit keys to 16-bit values that probes onward on a collision and can
 * also be asked by string. The string side relies on a comparison callback, which here derives the
 * name from the key, and on a separate overflow list for strings. Each test builds its table
 * inside a guarded call, so an error exit shows up as a nonzero result, and looks into the table's
 * own fields to see what a put changed.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "FontaraTestSupport.h"
#include "Fontara/HashClass.h"

namespace {

using namespace Fontara;

// Keys name glyphs; glyph k is called "g<k>".
int CompareName(void*, const char* string, uint16_t key)
{
    // Nonzero means a match, the reverse of strcmp. The first letter is tested before the number,
    // so a string such as "extra" belongs to no key.
    return string[0] == 'g' && std::atoi(string + 1) == key;
}

class Hash : public FontaraTest::HandlerFixture { };

// Each size is a prime above the expected count, so even a table made for 0 entries has 11 slots.
TEST_F(Hash, TableSizes)
{
    const struct {
        int expected;
        int size;
    } cases[] = {{0, 11}, {10, 23}, {100, 173}};
    ASSERT_EQ(Guarded([&] {
                  for (const auto& c : cases) {
                      hashClass* t = New_hashClass(mMem, c.expected, CompareName, nullptr);
                      EXPECT_EQ(t->size, c.size) << c.expected;
                      Delete_hashClass(t);
                  }
                  // Deleting a null table must pass without an error exit.
                  Delete_hashClass(nullptr);
              }),
              0);
}

TEST_F(Hash, PutAndGetByKeyAndByString)
{
    ASSERT_EQ(Guarded([&] {
                  hashClass* t = New_hashClass(mMem, 10, CompareName, nullptr);
                  put_hashClass(t, 5, 50, nullptr);
                  put_hashClass(t, 28, 280, nullptr); // 28 mod 23 = 5: probes on
                  put_hashClass(t, 5, 55, nullptr); // replaces
                  int16_t v;
                  EXPECT_EQ(get_using_uint16_hashClass(t, 5, &v), 1);
                  EXPECT_EQ(v, 55);
                  EXPECT_EQ(get_using_uint16_hashClass(t, 28, &v), 1);
                  EXPECT_EQ(v, 280);
                  // A miss returns 0 and also writes -1 over the 280 left from the lookup before.
                  // The count then stays at 2, as the second put of key 5 replaced a value.
                  EXPECT_EQ(get_using_uint16_hashClass(t, 6, &v), 0);
                  EXPECT_EQ(v, -1);
                  EXPECT_EQ(t->count, 2);
                  put_hashClass(t, 7, 70, "g7");
                  EXPECT_EQ(get_using_str_hashClass(t, "g7", &v), 1);
                  EXPECT_EQ(v, 70);
                  EXPECT_EQ(get_using_str_hashClass(t, "g8", &v), 0);
                  Delete_hashClass(t);
              }),
              0);
}

// A put whose string lives only in the overflow list changes that record.
TEST_F(Hash, OverflowRecordsAreFoundAndUpdated)
{
    ASSERT_EQ(Guarded([&] {
                  hashClass* t = New_hashClass(mMem, 0, CompareName, nullptr);
                  // The list is filled by hand, with "extra" as a name CompareName can never
                  // match, so only the overflow search can answer. There is room for two records,
                  // but overflowCount makes just the first one valid.
                  t->overflow =
                      static_cast<hashOverflowRecord*>(tsi_AllocMem(mMem, sizeof(hashOverflowRecord) * 2));
                  t->overflow[0] = {"extra", 9, 3};
                  t->overflowCount = 1;
                  int16_t v;
                  EXPECT_EQ(get_using_str_hashClass(t, "extra", &v), 1);
                  EXPECT_EQ(v, 9);
                  put_hashClass(t, 3, 12, "extra");
                  EXPECT_EQ(t->overflow[0].value, 12);
                  // The put must not add a table entry as well: the count stays 0 and each slot
                  // keeps 0xFFFF, the mark of a free one.
                  EXPECT_EQ(t->count, 0);
                  for (int i = 0; i < t->size; ++i)
                      EXPECT_EQ(t->table[i].key, 0xFFFF);
                  Delete_hashClass(t);
              }),
              0);
}

// Filled to the last slot, the table still answers: lookups stop after one round and a further
// put changes nothing.
TEST_F(Hash, FullTableStopsProbing)
{
    ASSERT_EQ(Guarded([&] {
                  hashClass* t = New_hashClass(mMem, 0, CompareName, nullptr);
                  // Keys 0 to 10 fill all 11 slots. Key 500 then starts at 500 mod 11 = 5 and
                  // meets no free slot, so without the stop after one round the search would never
                  // end.
                  for (uint16_t k = 0; k < t->size; ++k)
                      put_hashClass(t, k, static_cast<int16_t>(k), nullptr);
                  EXPECT_EQ(t->count, t->size);
                  int16_t v;
                  EXPECT_EQ(get_using_uint16_hashClass(t, 500, &v), 0);
                  EXPECT_EQ(get_using_str_hashClass(t, "g500", &v), 0);
                  put_hashClass(t, 500, 1, nullptr);
                  EXPECT_EQ(t->count, t->size);
                  // The refused put must not have overwritten an entry either.
                  EXPECT_EQ(get_using_uint16_hashClass(t, 3, &v), 1);
                  EXPECT_EQ(v, 3);
                  Delete_hashClass(t);
              }),
              0);
}

} // namespace
