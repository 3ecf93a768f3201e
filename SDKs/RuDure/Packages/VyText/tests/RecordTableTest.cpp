#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <map>

#include "VySTL/allocator.h"
#include "VyText/RecordTable.h"

using Vy::Text::RecordTable;

namespace {

// Keys 0 to 7 share a hash, and so do 8 to 15 and so on: long probe sequences that run into each
// other and wrap around the end of the slots.
struct ClusteringHash {
    size_t operator()(uint32_t key) const { return key / 8; }
};

using Table = RecordTable<uint32_t, int, ClusteringHash>;

// Every key of the model is found with its value, and no other key of 0 to `keys` is.
void ExpectHolds(const Table& table, const std::map<uint32_t, int>& model, uint32_t keys)
{
    ASSERT_EQ(table.size(), model.size());
    for (uint32_t key = 0; key < keys; ++key) {
        const int* value = table.Find(key);
        const auto it = model.find(key);
        if (it == model.end()) {
            EXPECT_EQ(value, nullptr) << "key " << key;
        } else {
            ASSERT_NE(value, nullptr) << "key " << key;
            EXPECT_EQ(*value, it->second) << "key " << key;
        }
    }
}

TEST(RecordTable, FindsWhatWasInsertedThroughGrowthAndCollisions)
{
    Table table;
    EXPECT_EQ(table.Find(3), nullptr) << "an empty table holds nothing";
    std::map<uint32_t, int> model;
    // 300 keys, the table doubling several times on the way.
    for (uint32_t key = 0; key < 600; key += 2) {
        int& value = table.FindOrInsert(key);
        EXPECT_EQ(value, 0) << "a new record is value-initialised";
        value = int(key) + 1;
        model[key] = int(key) + 1;
    }
    ASSERT_NO_FATAL_FAILURE(ExpectHolds(table, model, 600));
    // Finding an existing key inserts nothing and hands back its value.
    EXPECT_EQ(table.FindOrInsert(40), 41);
    EXPECT_EQ(table.size(), model.size());
}

TEST(RecordTable, EraseIfKeepsEveryOtherRecordReachable)
{
    struct Case {
        const char* name;
        uint32_t every; // keys divisible by it are erased; 1: all
    };
    const Case cases[] = {{"every key", 1}, {"every second key", 2}, {"every third key", 3}, {"none", 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table table;
        std::map<uint32_t, int> model;
        for (uint32_t key = 0; key < 200; ++key) {
            table.FindOrInsert(key) = int(key) * 3;
            model[key] = int(key) * 3;
        }
        table.EraseIf([&](uint32_t key, int value) {
            EXPECT_EQ(value, int(key) * 3) << "the predicate sees the key's value";
            return key % c.every == 0;
        });
        for (auto it = model.begin(); it != model.end();) {
            it = it->first % c.every == 0 ? model.erase(it) : std::next(it);
        }
        ASSERT_NO_FATAL_FAILURE(ExpectHolds(table, model, 200));
        // Erased keys come back as new records.
        table.FindOrInsert(0) = 7;
        model[0] = 7;
        ASSERT_NO_FATAL_FAILURE(ExpectHolds(table, model, 200));
    }
}

TEST(RecordTable, ErasingAndRefillingAllocatesNothingAndReleaseEmpties)
{
    Table table;
    for (uint32_t key = 0; key < 100; ++key)
        table.FindOrInsert(key) = 1;
    for (uint32_t round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        const size_t allocations = vystl::AllocationCount();
        // Half the records go and as many new ones come, then all go and come back.
        table.EraseIf([](uint32_t key, int) { return key % 2 == 0; });
        for (uint32_t key = 0; key < 100; key += 2)
            table.FindOrInsert(key + 1000 * round) = 2;
        table.EraseIf([](uint32_t, int) { return true; });
        for (uint32_t key = 0; key < 100; ++key)
            table.FindOrInsert(key) = 1;
        EXPECT_EQ(vystl::AllocationCount(), allocations);
        EXPECT_EQ(table.size(), 100u);
    }
    table.Release();
    EXPECT_EQ(table.size(), 0u);
    EXPECT_EQ(table.Find(5), nullptr);
    table.FindOrInsert(5) = 9;
    ASSERT_NE(table.Find(5), nullptr);
    EXPECT_EQ(*table.Find(5), 9);
}

} // namespace
