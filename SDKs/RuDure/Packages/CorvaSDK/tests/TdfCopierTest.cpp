// Clone, the copier, the buffer-table sizer and the in-place mover.
#include <gtest/gtest.h>

#include <cstring>

#include "CorvaSDK/gen/AssociationListsRecords.h"
#include "CorvaTestSupport.h"
#include "RecordingVisitor.h"
#include "TdfCopier.h"
#include "TestRecords.h"

namespace CorvaTest {
namespace {

using Strings = std::vector<std::string>;

// Copies whole record trees and checks that the result stands on its own. A clone or a copier run
// gathers the strings and blobs of the tree into one buffer table held by the target's root, and
// the copied strings point into it without owning anything. The in-place mover does the same
// inside a single record, and needs the byte count from the size calculator before it starts. The
// tests prove independence by destroying or overwriting the source first, by checking that
// addresses fall inside the table, and by counting allocations and frees. The last test makes the
// allocator fail.
class TdfCopierTest : public RecordTest { };

TEST_F(TdfCopierTest, CloneEqualsTheOriginalMemberByMember)
{
    AllKinds original(1);
    fillAllKinds(original);
    // Guards the comparison itself: if a filled record did not differ from a fresh one, the
    // equality checked below would prove nothing.
    EXPECT_FALSE(differences(original, AllKinds(1)).empty());
    Tdf* copy = original.clone(1);
    EXPECT_EQ(differences(*copy, original), Strings{});
    auto* typed = static_cast<AllKinds*>(copy);
    EXPECT_STREQ(typed->mName.c_str(), "longer than its limit of four");
    EXPECT_EQ(typed->mColours[1], 99);
    EXPECT_EQ(typed->mEnum, 77);
    // The copy's strings live in its table and own nothing.
    EXPECT_TRUE(copy->hasBufferTable());
    EXPECT_FALSE(typed->mName.isOwned());
    EXPECT_FALSE(typed->mInner.mName.isOwned());
    EXPECT_FALSE(typed->mInnerList[1]->mName.isOwned());
    // Its lists were made anew in slots.
    EXPECT_TRUE(typed->mInnerList.isInSlot(typed->mInnerList[1]));
    // The caller owns a clone and gives it back with destroyTdf.
    destroyTdf(copy);
}

TEST_F(TdfCopierTest, CloneOfAPointerHeldMemberCopiesTheObjectPointedAt)
{
    Holder original;
    Inner elsewhere;
    elsewhere.mName.set("pointed at");
    original.mpInner = &elsewhere;
    Tdf* copy = original.clone(0);
    auto* typed = static_cast<Holder*>(copy);
    // The copy has to point at its own storage. Had the pointer been copied, the clone would
    // depend on the lifetime of an object that belongs to the original's side.
    EXPECT_EQ(typed->mpInner, &typed->mInnerStorage);
    EXPECT_STREQ(typed->mInnerStorage.mName.c_str(), "pointed at");
    EXPECT_EQ(differences(*copy, original), Strings{});
    destroyTdf(copy);

    AllKinds generated(0);
    Inner other(0);
    other.mName.set("the object pointed at");
    generated.mHeld.set(&other);
    auto* generatedCopy = static_cast<AllKinds*>(generated.clone(0));
    // The same rule for the generated wrapper: get answers the object pointed at and own the
    // embedded one, and in a copy the two are the same object.
    EXPECT_EQ(&generatedCopy->mHeld.get(), &generatedCopy->mHeld.own());
    EXPECT_STREQ(generatedCopy->mHeld->mName.c_str(), "the object pointed at");
    destroyTdf(generatedCopy);
}

TEST_F(TdfCopierTest, TemporaryGroupCloneKeepsItsStringsInOneBlockFreedOnce)
{
    Corva::Association::UpdateListMembersRequest request(1);
    request.mListIdentification.mListName.set("friendList");
    Corva::Association::ListMemberId* member = request.mListMemberIdVector.pull_back();
    member->mPersonaName.set("Player1");
    member->mCorvaId = 1234;
    const int temporaryBefore = mAllocator.miTemporary;
    Tdf* copy = request.clone(0x81);
    EXPECT_GT(mAllocator.miTemporary, temporaryBefore);
    EXPECT_EQ(copy->getMemoryGroupId(), 0x81);
    ASSERT_TRUE(copy->hasBufferTable());
    // The texts take 11 and 8 bytes with their terminators, so the table is 19 bytes long.
    EXPECT_EQ(copy->getBufferTableSize(), sizeof("friendList") + sizeof("Player1"));
    const uint8_t* table = copy->getBufferTable();
    auto* typed = static_cast<Corva::Association::UpdateListMembersRequest*>(copy);
    // The range is half open: the address just past the last table byte does not count as inside.
    const auto inTable = [&](const char* text) {
        const auto* byte = reinterpret_cast<const uint8_t*>(text);
        return byte >= table && byte < table + copy->getBufferTableSize();
    };
    EXPECT_TRUE(inTable(typed->mListIdentification.mListName.c_str()));
    EXPECT_TRUE(inTable(typed->mListMemberIdVector[0]->mPersonaName.c_str()));
    // Both counters are read right before the destruction, so that the request's own blocks and
    // those made by the clone do not enter the difference.
    const int liveBefore = mAllocator.miLive;
    const int freesBefore = mAllocator.miFrees;
    destroyTdf(copy);
    // The object, its table, its slot block and its pointer array; each once.
    EXPECT_EQ(mAllocator.miFrees - freesBefore, 4);
    EXPECT_EQ(mAllocator.miLive, liveBefore - 4);
}

TEST_F(TdfCopierTest, TargetStringsOutliveTheSource)
{
    auto* source = detail::createInGroup<AllKinds>(0);
    fillAllKinds(*source);
    AllKinds target(0);
    // Gives the target a text of its own, which the copy has to replace.
    target.mName.set("replaced by the copy");
    TdfCopier copier;
    EXPECT_TRUE(copier.visit(static_cast<Tdf&>(target), *source));
    // The source goes before any text is read, so a target string that still shared its storage
    // would be reading freed memory.
    destroyTdf(source);
    EXPECT_STREQ(target.mName.c_str(), "longer than its limit of four");
    EXPECT_STREQ(target.mInnerList[1]->mName.c_str(), "on its own");
    EXPECT_STREQ(target.mConfig["URL"].c_str(), "http://127.0.0.1:8080/path");
    EXPECT_STREQ(target.mInnerMap.find(7)->mName.c_str(), "mapped");
    EXPECT_STREQ(target.mUnion.getInner()->mName.c_str(), "in the union");
    EXPECT_STREQ(static_cast<Registered*>(target.mVariable.get())->mText.c_str(), "held");
    EXPECT_EQ(target.mBlob.getCount(), 5u);
}

TEST_F(TdfCopierTest, CopyingARecordIntoItselfDoesNothing)
{
    AllKinds record(0);
    fillAllKinds(record);
    // Compared later as a pointer, not as text: the string must stay where it is and not even move
    // into a table. Emptying the target first would destroy the source, as they are one record.
    const char* name = record.mName.c_str();
    const int allocations = mAllocator.miAllocations;
    TdfCopier copier;
    EXPECT_TRUE(copier.visit(static_cast<Tdf&>(record), record));
    EXPECT_EQ(record.mName.c_str(), name);
    EXPECT_FALSE(record.hasBufferTable());
    EXPECT_EQ(mAllocator.miAllocations, allocations);
    // And a variable member copied into itself keeps its record.
    Tdf* held = record.mVariable.get();
    record.mVariable.copyInto(copier, record, record, makeTag("VAR"), record.mVariable);
    EXPECT_EQ(record.mVariable.get(), held);
}

TEST_F(TdfCopierTest, TableSizeFollowsTheStringsAndBlobs)
{
    // No table for a record with nothing to store; a byte per empty string.
    Corva::Association::GetListsRequest noStrings(3);
    Corva::Association::GetListsRequest noStringsCopy(3);
    TdfCopier copier;
    copier.visit(static_cast<Tdf&>(noStringsCopy), noStrings);
    EXPECT_FALSE(noStringsCopy.hasBufferTable());
    // Without a table the word holds the group above the low byte, with the lowest bit set: group
    // 3 gives 3 * 256 + 1 = 769.
    EXPECT_EQ(noStringsCopy.getStorageWord(), (3u << 8) | 1u);

    Inner empty;
    Inner emptyCopy;
    copier.visit(static_cast<Tdf&>(emptyCopy), empty);
    // The single byte is the terminator of the record's one empty string.
    EXPECT_EQ(emptyCopy.getBufferTableSize(), 1u);
    EXPECT_EQ(emptyCopy.getBufferTable()[0], 0);

    AllKinds full(0);
    fillAllKinds(full);
    TdfBufferTableSizeCalculator sizer;
    sizer.visit(static_cast<Tdf&>(full), full);
    // Every string of the tree, map keys and values, list elements, the union's and the held
    // record's included, each with its terminator; the blob's five bytes.
    const char* texts[] = {"held by pointer",
                           "in a slot",
                           "on its own",
                           "Game",
                           "",
                           "Url",
                           "http://127.0.0.1:8080/path",
                           "nested",
                           "mapped",
                           "longer than its limit of four",
                           "one",
                           "",
                           "in the union",
                           "held"};
    // The texts add up to 141 bytes, and the blob brings the total to 146. The text that passes
    // its limit of four counts in full, 30 bytes, since the limit does not cut it. A string added
    // to fillAllKinds has to be added to the list above too.
    uint32_t expected = 0;
    for (const char* t : texts)
        expected += static_cast<uint32_t>(std::strlen(t)) + 1;
    EXPECT_EQ(sizer.getStringBytes(), expected);
    EXPECT_EQ(sizer.getBlobBytes(), 5u);
}

TEST_F(TdfCopierTest, CopiedListReleasesTheTargetsOldElementsFirst)
{
    AllKinds from(0);
    AllKinds to(0);
    to.mInnerList.pull_back()->mName.set("old element");
    to.mInnerList.pull_back();
    to.mInnerList.pull_back();
    from.mInnerList.pull_back()->mNumber = 9;
    // The source of the copy is itself a clone, so its one list element lies in a slot.
    Tdf* copy = from.clone(0);
    TdfCopier copier;
    copier.visit(static_cast<Tdf&>(to), *copy);
    // Three old elements, one of them owning a text, give way to one; the copy replaces the list
    // and does not append.
    ASSERT_EQ(to.mInnerList.size(), 1u);
    EXPECT_EQ(to.mInnerList[0]->mNumber, 9u);
    destroyTdf(copy);
}

TEST_F(TdfCopierTest, InPlaceMoveTakesStringsAndBlobsIntoTheRecordsTable)
{
    // A receive buffer the strings and the blob point into, as an in-place decode leaves them.
    char receive[] = "from the wire\0blob";
    AllKinds record(0);
    char* scratch = static_cast<char*>(Allocator::alloc(0, 32));
    record.mName.copyToBuffer(receive, scratch); // not owned, points at scratch
    // Source and buffer are the same bytes, so the text stays as it is and only the string's
    // pointer changes. From here on nothing refers to scratch, which is why it can be freed below.
    record.mName.copyToBuffer(receive, receive);
    record.mInner.mName.set("owned before");
    // The blob starts at 14: 13 characters of text and their terminator come before it.
    record.mBlob.setExternal(reinterpret_cast<uint8_t*>(receive + 14), 4);
    Allocator::free(0, scratch);

    TdfBufferTableSizeCalculator sizer;
    sizer.visit(static_cast<Tdf&>(record), record);
    // The size has to be known before the move, because the mover gets its table size here and
    // does not work it out from the record.
    TdfInPlaceToBufferTableCopier mover(sizer.getTotalBytes());
    mover.visit(static_cast<Tdf&>(record), record);
    // Overwrites the 18 bytes before the final terminator, so anything still pointing into the
    // buffer would show X instead of its text.
    std::memset(receive, 'X', sizeof(receive) - 1);

    ASSERT_TRUE(record.hasBufferTable());
    const uint8_t* table = record.getBufferTable();
    const auto inTable = [&](const void* p) {
        const auto* byte = static_cast<const uint8_t*>(p);
        return byte >= table && byte < table + record.getBufferTableSize();
    };
    EXPECT_STREQ(record.mName.c_str(), "from the wire");
    EXPECT_TRUE(inTable(record.mName.c_str()));
    EXPECT_STREQ(record.mInner.mName.c_str(), "owned before");
    // A string that owned its storage moves into the table as well and gives that storage up.
    EXPECT_FALSE(record.mInner.mName.isOwned());
    EXPECT_TRUE(inTable(record.mBlob.getData()));
    EXPECT_EQ(std::memcmp(record.mBlob.getData(), "blob", 4), 0);
    EXPECT_FALSE(record.mBlob.isOwned());
}

TEST_F(TdfCopierTest, InPlaceMoveWithTooSmallASizeGivesStringsStorageOfTheirOwn)
{
    char receive[] = "text from a receive buffer";
    Inner record(0);
    record.mName.copyToBuffer(receive, receive);
    // The text needs 27 bytes with its terminator and only 4 are offered. The string falls back to
    // storage of its own, so a wrong size costs an allocation but never leaves it pointing into
    // the receive buffer.
    TdfInPlaceToBufferTableCopier mover(4);
    mover.visit(static_cast<Tdf&>(record), record);
    std::memset(receive, 'X', sizeof(receive) - 1);
    EXPECT_STREQ(record.mName.c_str(), "text from a receive buffer");
    EXPECT_TRUE(record.mName.isOwned());
}

// Records and texts that find no memory are left out or empty; the containers' own storage
// (pointer and pair arrays) reports it as the standard containers do, with std::bad_alloc.
TEST_F(TdfCopierTest, RunningOutOfMemoryLeavesRecordsShortNotBroken)
{
    AllKinds source(0);
    fillAllKinds(source);
    // Set only now, because filling the source needs memory.
    mAllocator.mbFail = true;
    EXPECT_EQ(source.clone(0), nullptr);
    Inner inner(0);
    inner.mName.set("a text");
    Inner target(0);
    TdfCopier copier;
    // The copier answers true even though it got no table, so its result does not tell whether the
    // texts arrived.
    EXPECT_TRUE(copier.visit(static_cast<Tdf&>(target), inner));
    EXPECT_FALSE(target.hasBufferTable());
    EXPECT_STREQ(target.mName.c_str(), "");
    InnerList list(0);
    // A failed pull_back answers null and adds no empty element, so callers have to check before
    // using the result.
    EXPECT_EQ(list.pull_back(), nullptr);
    EXPECT_EQ(list.size(), 0u);
    VariableTdfBase variable;
    // The id is a registered one; null here means that the record found no memory.
    EXPECT_EQ(variable.create(Registered::TDF_ID, true), nullptr);
    TdfBlob blob(0);
    const uint8_t bytes[] = {1, 2};
    blob.setData(bytes, 2);
    // The count stays 0 and does not claim bytes that were never stored.
    EXPECT_EQ(blob.getCount(), 0u);
    mAllocator.mbFail = false;
}

} // namespace
} // namespace CorvaTest
