// Lists and maps of values and records: slots, ownership, sorted find-or-insert.
#include <gtest/gtest.h>

#include "CorvaTestSupport.h"
#include "RecordingVisitor.h"
#include "TestRecords.h"

namespace CorvaTest {
namespace {

// Fills lists and maps, then checks where their records live and who frees them. A record sits
// either in a slot, all slots sharing one block, or in a block of its own from the memory group;
// isInSlot tells the two apart. Ownership is followed through the fixture's allocator, whose
// miLive counts the blocks not yet given back. The map tests also rely on operator[] adding a
// missing key in its sorted place, where find only looks.
class TdfCollectionsTest : public RecordTest { };

// Makes a record outside any slot. The container it is put into takes it over, so a test must not
// free it as well.
Inner* heapInner(MemoryGroupId group, uint32_t number)
{
    auto* record = detail::createInGroup<Inner>(group);
    record->mNumber = number;
    return record;
}

TEST_F(TdfCollectionsTest, InitVectorReplacesHeapRecordsWithSlotRecords)
{
    InnerList list(1, "Test::mList");
    list.push_back(heapInner(1, 1));
    list.push_back(heapInner(1, 2));
    EXPECT_EQ(mAllocator.miLive, 3); // two records and the pointer array
    // Three records exist afterwards, yet the live count ends at 2, because all the slots are one
    // allocation.
    list.initVector(3);
    ASSERT_EQ(list.vectorSize(), 3u);
    EXPECT_EQ(list.getSlotCount(), 3u);
    EXPECT_EQ(list.getSlotsInUse(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(list.isInSlot(list[i]));
        EXPECT_EQ(list[i]->mNumber, 5u); // a fresh record with its defaults
        EXPECT_EQ(list[i]->getMemoryGroupId(), 1);
    }
    // The two heap records went back; the slot block and the pointer array remain.
    EXPECT_EQ(mAllocator.miLive, 2) << mAllocator.miAllocations << " " << mAllocator.miFrees;
}

TEST_F(TdfCollectionsTest, InitVectorZeroEmptiesButKeepsTheSlotBlock)
{
    InnerList list(0);
    list.initVector(2);
    list[0]->mName.set("a text that owns storage");
    // initVector(2) has taken both slots, so this third element, at index 2, gets a block of its
    // own.
    list.pull_back()->mName.set("and one beyond the slots");
    EXPECT_FALSE(list.isInSlot(list[2]));
    list.initVector(0);
    EXPECT_EQ(list.vectorSize(), 0u);
    EXPECT_EQ(list.getSlotCount(), 2u);
    list.release();
    EXPECT_EQ(list.getSlotCount(), 0u);
}

TEST_F(TdfCollectionsTest, RecordsBeyondTheSlotsComeFromTheGroupAndAreFreedToIt)
{
    InnerList list(0x81);
    list.reserve(1);
    Inner* slot = list.pull_back();
    Inner* own = list.pull_back();
    EXPECT_TRUE(list.isInSlot(slot));
    EXPECT_FALSE(list.isInSlot(own));
    EXPECT_EQ(own->getMemoryGroupId(), 0x81);
    EXPECT_EQ(mAllocator.miLastFlags, 0);
    int visited = 0;
    // The callback captures nothing; the counter travels through the void pointer and must be the
    // int that the callback casts it to.
    list.for_each_value([](TdfTdfVectorBase&, Tdf&, void* count) { ++*static_cast<int*>(count); }, &visited);
    EXPECT_EQ(visited, 2);
    list.clearAll(false);
    EXPECT_EQ(list.vectorSize(), 0u);
    EXPECT_EQ(list.getSlotsInUse(), 0u);
}

TEST_F(TdfCollectionsTest, RecordMapInsertsMissingKeysInOrderWithNoRecord)
{
    InnerMap map(1);
    map[5] = heapInner(1, 50);
    map[-3] = heapInner(1, 30);
    // The reference points into the pair storage, which a later insertion can move, so it is read
    // before another key is added.
    Tdf*& slot = map[2];
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(map.mapSize(), 3u);
    EXPECT_EQ(map.keyAt(0), -3);
    EXPECT_EQ(map.keyAt(1), 2);
    EXPECT_EQ(map.keyAt(2), 5);
    EXPECT_EQ(map.find(5)->mNumber, 50u);
    // Null also comes back for a key whose record is null, so it does not prove that the key is
    // absent.
    EXPECT_EQ(map.find(4), nullptr);
    // An existing key answers its own slot.
    EXPECT_EQ(&map[5], &map[5]);
    EXPECT_EQ(map.mapKeyType(), BASE_INTEGER);
    EXPECT_EQ(map.mapValueType(), BASE_RECORD);
    // A key with no record yet is walked as its key only.
    RecordingVisitor visitor;
    AllKinds parent;
    map.visitMembers(visitor, parent, parent, makeTag("RMAP"), map);
    // Three keys and the two records under -3 and 5 make five calls, each with the map's tag.
    EXPECT_EQ(visitor.tags(), (std::vector<std::string>{"RMAP", "RMAP", "RMAP", "RMAP", "RMAP"}));
}

TEST_F(TdfCollectionsTest, RecordMapClearWithoutFlagNeitherDestroysNorForgets)
{
    InnerMap map(1);
    map[1] = heapInner(1, 10);
    map.clear(false);
    ASSERT_NE(map.find(1), nullptr);
    EXPECT_EQ(map.find(1)->mNumber, 10u);
    map.clear(true);
    // The pair stays, its destroyed record forgotten: clearing again destroys nothing twice.
    EXPECT_EQ(map.mapSize(), 1u);
    EXPECT_EQ(map.find(1), nullptr);
    EXPECT_EQ(mAllocator.miLive, 1); // the pair vector
    map.clear(true);
}

TEST_F(TdfCollectionsTest, RecordMapInitMapFillsSlotsAndClearMapEmpties)
{
    InnerMap map(0);
    map[9] = heapInner(0, 90);
    // initMap starts over instead of adding: one entry becomes two, both with slot records, so the
    // heap record of key 9 is not kept.
    map.initMap(2);
    ASSERT_EQ(map.mapSize(), 2u);
    EXPECT_EQ(map.keyAt(0), 0);
    EXPECT_TRUE(map.isInSlot(map.valueAt(0)));
    EXPECT_TRUE(map.isInSlot(map.valueAt(1)));
    // Unlike initVector(0) on a list, this gives up the slots as well.
    map.clearMap();
    EXPECT_EQ(map.mapSize(), 0u);
    EXPECT_EQ(map.getSlotCount(), 0u);
}

TEST_F(TdfCollectionsTest, ConfigurationKeysDifferingOnlyInCaseAddressOneEntry)
{
    ConfigMap config(13);
    config["Url"].set("http://127.0.0.1/");
    config["Game"].set("g");
    EXPECT_EQ(config.mapSize(), 2u);
    EXPECT_STREQ(config["URL"].c_str(), "http://127.0.0.1/");
    config["uRl"].set("replaced");
    // operator[] would have added an entry for an unknown key, so a size still at 2 shows that all
    // spellings met the same one.
    EXPECT_EQ(config.mapSize(), 2u);
    ASSERT_NE(config.find("url"), nullptr);
    EXPECT_STREQ(config.find("url")->c_str(), "replaced");
    // Ordered ignoring case: "Game" before "Url".
    EXPECT_STREQ(config.at(0).first.c_str(), "Game");
    EXPECT_EQ(config.mapKeyType(), BASE_STRING);
    // Keys and values are the map's own copies, released with it.
    config.clearMap();
    EXPECT_EQ(mAllocator.miLive, 1); // the pair vector's storage
}

TEST_F(TdfCollectionsTest, ValueListsVisitWithTheirKindAndEnumMap)
{
    ColourList colours(0, "", true, GetColourEnumMap());
    colours.push_back(1);
    colours.push_back(7);
    StringList strings(0);
    strings.initVector(2);
    strings[1].set("second");
    EXPECT_EQ(strings.vectorType(), BASE_STRING);
    EXPECT_EQ(colours.vectorType(), BASE_INTEGER);
    RecordingVisitor visitor;
    AllKinds parent;
    colours.visitMembers(visitor, parent, parent, makeTag("COLS"), colours);
    strings.visitMembers(visitor, parent, parent, makeTag("STRL"), strings);
    // The recorder prints the default handed to each element, not the stored 1 and 7; for strings
    // the number after the slash is the length limit.
    EXPECT_EQ(visitor.mCalls,
              (std::vector<std::string>{"COLS:enum=0", "COLS:enum=0", "STRL:string=/0", "STRL:string=/0"}));
    strings.initVector(1);
    EXPECT_STREQ(strings[0].c_str(), "");
}

TEST_F(TdfCollectionsTest, ShorterReferenceBoundsTheWalk)
{
    InnerList longer(0);
    longer.initVector(3);
    InnerList shorter(0);
    shorter.initVector(1);
    RecordingVisitor visitor;
    AllKinds parent;
    // Elements are paired by position with those of the reference, so three against one gives a
    // single call.
    longer.visitMembers(visitor, parent, parent, makeTag("LIST"), shorter);
    EXPECT_EQ(visitor.tags(), (std::vector<std::string>{"LIST"}));
}

} // namespace
} // namespace CorvaTest
