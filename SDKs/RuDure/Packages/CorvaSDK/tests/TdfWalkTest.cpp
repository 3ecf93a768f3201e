// The member walk over member tables: order, defaults, tags, the end marker, members held by
// pointer, unions, and the generated association-list records.
#include <gtest/gtest.h>

#include "CorvaSDK/gen/AssociationListsRecords.h"
#include "CorvaTestSupport.h"
#include "RecordingVisitor.h"
#include "TestRecords.h"

namespace CorvaTest {
namespace {

using Corva::Association::GetListsRequest;
using Corva::Association::UpdateListMembersRequest;
using Strings = std::vector<std::string>;

// Walks records and compares the calls a visitor receives with the expected ones. The walk goes
// through the record's member table entry by entry and hands each member to the visitor with its
// tag and the table's default; an entry of size 0 is the last one. The tables are in the order of
// their tag words, so the expected lists follow the tags and not the declarations. A union
// presents only its active member, under VALU. Further tests cover members held by pointer, the
// union's memory, the storage word and enumeration names.
class TdfWalkTest : public RecordTest { };

// Walks the record against itself and returns the calls as text. Numbers in the result are table
// defaults, not the member's current values, and a nested record appears as one entry such as
// "LID:record" without its own members.
template <class T>
Strings walk(T& record)
{
    RecordingVisitor visitor;
    visitor.visit(static_cast<Tdf&>(record), record);
    return visitor.mCalls;
}

TEST_F(TdfWalkTest, WorkedExampleIsWalkedInTagOrderWithItsDefaults)
{
    UpdateListMembersRequest request;
    EXPECT_EQ(walk(request),
              (Strings{"BIDL:list", "LID:record", "MUTA:bool=0", "VALA:bool=1", "VALD:bool=1"}));
    // The constructor sets the table's defaults.
    EXPECT_FALSE(request.mMutualAction);
    EXPECT_TRUE(request.mValidateAdd);
    EXPECT_TRUE(request.mValidateDelete);
    EXPECT_EQ(request.mListIdentification.mListType, 0u);
    EXPECT_STREQ(request.mListIdentification.mListName.c_str(), "");
    EXPECT_EQ(request.mListMemberIdVector.vectorSize(), 0u);
    EXPECT_STREQ(request.getClassName(), "UpdateListMembersRequest");
    EXPECT_STREQ(request.getFullClassName(), "Corva::Association::UpdateListMembersRequest");
}

TEST_F(TdfWalkTest, WorkedExampleTableHoldsTheDescribedWords)
{
    struct Row {
        uint32_t tag;
        TdfMemberKind kind;
        uint8_t size;
        uint32_t first;
    };
    // The columns are the tag word, kind, size and default. Size 0 in the last row marks the end,
    // and the defaults 0, 1 and 1 are those the constructor gives the three flags.
    const Row rows[] = {
        {0x8A992C00, MK_LIST, 8, 0},  {0xB2990000, MK_RECORD_AT, 12, 0}, {0xB75D2100, MK_BOOL, 12, 0},
        {0xDA1B2100, MK_BOOL, 12, 1}, {0xDA1B2400, MK_BOOL, 0, 1},
    };
    UpdateListMembersRequest request;
    // The loop below counts rows and does not look for the end marker, so the table must have at
    // least five entries.
    const TdfMemberInfo* entry = request.getTdfMemberInfo();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tag);
        EXPECT_EQ(entry->mTag, row.tag);
        EXPECT_EQ(entry->mKind, row.kind);
        EXPECT_EQ(entry->mSize, row.size);
        EXPECT_EQ(entry->mFirst, row.first);
        ++entry;
    }
}

TEST_F(TdfWalkTest, MemberIdTableCarriesLimitAndNameMap)
{
    Corva::Association::ListMemberId id;
    EXPECT_EQ(walk(id), (Strings{"BLID:i64=0", "PNAM:string=/257", "XREF:u64=0", "XTYP:enum=0"}));
    // XTYP is the fourth entry in tag order; a new member with a smaller tag would shift this
    // index.
    const TdfMemberInfo* xtyp = id.getTdfMemberInfo() + 3;
    EXPECT_EQ(xtyp->mpData, Corva::GetExternalSystemIdEnumMap());
    EXPECT_STREQ(Corva::GetExternalSystemIdEnumMap()->getEntries()[0].mpName, "NATIVE");
}

TEST_F(TdfWalkTest, AssociationListRequestDefaultsMaxResultCountToAllOnes)
{
    GetListsRequest request;
    // The same default shows up in the walk below as 4294967295.
    EXPECT_EQ(request.mMaxResultCount, 0xFFFFFFFFu);
    EXPECT_EQ(walk(request), (Strings{"ALST:list", "MXRC:u32=4294967295", "OFRC:u32=0"}));
}

TEST_F(TdfWalkTest, TagWordsPadShortTagsWithBlanksSortingThemFirst)
{
    struct Row {
        const char* text;
        uint32_t word;
    };
    // Each character less 32 gives six bits, packed from the top of the word with the low byte
    // left 0. LID gives 44, 41, 36 and 0 for the missing fourth character, which makes 0xB2990000.
    const Row rows[] = {
        {"LID", 0xB2990000},  {"UID", 0xD6990000},  {"VALU", 0xDA1B3500},
        {"BIDL", 0x8A992C00}, {"BLID", 0x8ACA6400}, {"CO", 0x8EF00000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(makeTag(row.text), row.word);
        // Room for four characters and a terminator; the padding blanks are dropped again, so LID
        // comes back with three.
        char text[5];
        tagToText(row.word, text);
        EXPECT_STREQ(text, row.text);
    }
    // The missing character counts as 0, the smallest value, so a short tag sorts before any
    // longer one that begins with it.
    EXPECT_LT(makeTag("LID"), makeTag("LIDA"));
    EXPECT_LT(makeTag("CO"), makeTag("COA"));
    EXPECT_LT(makeTag("LNM"), makeTag("LNMA"));
    // Lower-case letters and five characters are not tags.
    EXPECT_EQ(makeTag("lid"), 0u);
    EXPECT_EQ(makeTag("ABCDE"), 0u);
}

TEST_F(TdfWalkTest, EveryKindReachesItsOperationWithTheTableDefault)
{
    AllKinds record;
    // Tags sort by character and not by number, which is why I8 comes after I64 and U8 after U64.
    EXPECT_EQ(walk(record), (Strings{"BLOB:blob",
                                     "BOOL:bool=1",
                                     "CHR:i8=1",
                                     "COLS:list",
                                     "ENUM:enum=2",
                                     "FLGS:bits",
                                     "FLT:float=1.500000",
                                     "HELD:record",
                                     "I16:i16=-2",
                                     "I32:i32=-3",
                                     "I64:i64=-4",
                                     "I8:i8=-5",
                                     "LIST:list",
                                     "MAP:map",
                                     "OID:oid",
                                     "OTYP:otype",
                                     "REC:record",
                                     "RMAP:map",
                                     "STR:string=/4",
                                     "STRL:list",
                                     "TIME:time=7",
                                     "U16:u16=65535",
                                     "U32:u32=4294967295",
                                     "U64:u64=4886718345",
                                     "U8:u8=200",
                                     "UNIO:union",
                                     "VAR:variable"}));
    EXPECT_EQ(record.mI64, -4);
    // Needs more than 32 bits, so a default that lost its upper half would show here.
    EXPECT_EQ(record.mU64, 0x123456789ull);
    EXPECT_EQ(record.mTime.mMicroseconds, 7);
    EXPECT_FLOAT_EQ(record.mFloat, 1.5f);
    EXPECT_EQ(record.mUnion.getActiveMemberIndex(), TdfUnion::UNION_NO_MEMBER);
    // A non-empty default text is copied in at construction.
    Other other;
    EXPECT_STREQ(other.mLabel.c_str(), "x");
}

// A record over a hand-made table: entries the walk must stop at or skip.
class TableRecord : public Tdf {
public:
    // The table is borrowed and must outlive the record. It may be null, which gives an empty
    // walk.
    explicit TableRecord(const TdfMemberInfo* table) : Tdf(MEM_GROUP_DEFAULT), mpTable(table) { }
    Tdf* clone(MemoryGroupId) const override { return nullptr; }
    const TdfMemberInfo* getTdfMemberInfo() const override { return mpTable; }

    const TdfMemberInfo* mpTable;
    // The members start at 1 and 2 while the tables below give the defaults 0 and 9, so the
    // recorded numbers show that defaults are reported.
    uint32_t mA = 1;
    uint32_t mB = 2;
};

TEST_F(TdfWalkTest, EndMarkerAndUnknownKindsBoundTheWalk)
{
    const uint16_t a = offsetof(TableRecord, mA);
    const uint16_t b = offsetof(TableRecord, mB);
    // Size 0 on A ends the table after A itself, which is still visited; B is never reached.
    const TdfMemberInfo stopsEarly[] = {
        {makeTag("A"), MK_UINT32, 0, a, 0, 0, nullptr},
        {makeTag("B"), MK_UINT32, 12, b, 0, 0, nullptr},
    };
    // An unknown kind is passed over without a call, and as its size is not 0 the walk goes on to
    // B.
    const TdfMemberInfo skipsUnknown[] = {
        {makeTag("A"), 28, 12, a, 0, 0, nullptr},
        {makeTag("B"), MK_UINT32, 0, b, 9, 0, nullptr},
    };
    TableRecord early(stopsEarly);
    EXPECT_EQ(walk(early), (Strings{"A:u32=0"}));
    TableRecord unknown(skipsUnknown);
    EXPECT_EQ(walk(unknown), (Strings{"B:u32=9"}));
    TableRecord none(nullptr);
    EXPECT_TRUE(walk(none).empty());
}

// Notes the numbers of the Inner records the walk reaches.
class InnerNumbers : public TdfTreeWalker {
public:
    using TdfTreeWalker::visit;
    // Overrides only the operation for unsigned 32-bit members. Declaring it would hide the base's
    // other visit overloads by name, which the using declaration above prevents.
    bool visit(Tdf&, Tdf&, uint32_t tag, uint32_t& value, uint32_t reference, uint32_t) override
    {
        char text[5];
        tagToText(tag, text);
        mSeen.push_back(std::string(text) + "=" + std::to_string(value) + "/" + std::to_string(reference));
        return true;
    }
    Strings mSeen;
};

TEST_F(TdfWalkTest, MemberHeldByPointerIsReachedThroughThePointerInBothRecords)
{
    Holder record;
    Holder reference;
    Inner elsewhere;
    Inner referenceElsewhere;
    // Two different numbers, so the recorded text shows that the pointer was followed on the
    // record's side and on the reference's side.
    elsewhere.mNumber = 41;
    referenceElsewhere.mNumber = 42;
    record.mpInner = &elsewhere;
    reference.mpInner = &referenceElsewhere;
    InnerNumbers visitor;
    record.visit(visitor, record, reference);
    // The tag arrives without the pointer bit.
    EXPECT_EQ(visitor.mSeen, (Strings{"NUM=41/42", "NUM=0/0"}));

    // A generated pointer member: the table marks the tag and gives the pointer's position.
    AllKinds generated;
    const TdfMemberInfo* entry = generated.getTdfMemberInfo();
    // The pointer mark is masked out to find the entry by its plain tag. The loop has no end check
    // and relies on HELD being in the table.
    while ((entry->mTag & ~TAG_HELD_BY_POINTER) != makeTag("HELD"))
        ++entry;
    EXPECT_EQ(entry->mTag, makeTag("HELD") | TAG_HELD_BY_POINTER);
    // The offset leads to the pointer and not to the record, so the member is read as a pointer to
    // Inner. By default it points at the wrapper's embedded record.
    EXPECT_EQ(*reinterpret_cast<Inner**>(reinterpret_cast<uint8_t*>(&generated) + entry->mOffset),
              &generated.mHeld.own());
}

TEST_F(TdfWalkTest, UnionVisitsOnlyItsActiveMemberUnderValu)
{
    TestUnion u;
    EXPECT_TRUE(walk(u).empty());
    u.switchActiveMember(TestUnion::MEMBER_OTHER);
    EXPECT_EQ(walk(u), (Strings{"VALU:record"}));
    // The first round drops the active member. The other two show that an index past the members
    // selects nothing and is not stored.
    for (uint32_t index : {TdfUnion::UNION_NO_MEMBER, 2u, 1000u}) {
        u.switchActiveMember(index);
        EXPECT_EQ(u.getActiveMemberIndex(), TdfUnion::UNION_NO_MEMBER);
        EXPECT_EQ(u.getActive(), nullptr);
        EXPECT_TRUE(walk(u).empty());
    }
}

TEST_F(TdfWalkTest, AllocatedUnionTakesItsMemberFromItsGroupAndFreesIt)
{
    AllocatedUnion u(0x81);
    u.switchActiveMember(1);
    EXPECT_EQ(mAllocator.miLive, 2); // the member and its default text
    EXPECT_EQ(mAllocator.miLastFlags, 0);
    ASSERT_NE(u.getMember<1>(), nullptr);
    EXPECT_STREQ(u.getMember<1>()->mLabel.c_str(), "x");
    // getMember answers null for a member that is not active, so asking for the wrong one cannot
    // hand out another type's memory.
    EXPECT_EQ(u.getMember<0>(), nullptr);
    EXPECT_EQ(walk(u), (Strings{"VALU:record"}));
    u.switchActiveMember(0);
    EXPECT_EQ(u.getActiveMemberIndex(), 0u);
    // An index without a member still frees the active one; the live count of 0 below includes its
    // storage.
    u.switchActiveMember(5);
    EXPECT_EQ(u.getActiveMemberIndex(), TdfUnion::UNION_NO_MEMBER);
    EXPECT_EQ(mAllocator.miLive, 0);
    u.switchActiveMember(0);
    // Gives the member a text, so the clone has to copy the contents and not just the active
    // index.
    u.getMember<0>()->mName.set("copied");
    Tdf* copy = u.clone(0);
    auto* typed = static_cast<AllocatedUnion*>(copy);
    EXPECT_EQ(typed->getActiveMemberIndex(), 0u);
    EXPECT_STREQ(typed->getMember<0>()->mName.c_str(), "copied");
    EXPECT_EQ(differences(*copy, u), Strings{});
    destroyTdf(copy);
}

TEST_F(TdfWalkTest, RecordStorageWordHoldsTheGroupUntilATableIsSet)
{
    Inner record(0x85);
    // Group 0x85 gives the word 0x8501.
    EXPECT_EQ(record.getStorageWord(), (0x85u << 8) | 1u);
    EXPECT_EQ(record.getMemoryGroupId(), 0x85);
    uint8_t* table = record.allocateAndSetBufferTable(10);
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(record.hasBufferTable());
    // The group can still be read with a table in place, so the record does not lose track of
    // where it belongs.
    EXPECT_EQ(record.getMemoryGroupId(), 0x85);
    EXPECT_EQ(record.getBufferTableSize(), 10u);
    EXPECT_EQ(mAllocator.miLastFlags, 0); // bit 7: temporary
    // Size 0 takes the table away, answers null and brings back the plain group word.
    EXPECT_EQ(record.allocateAndSetBufferTable(0), nullptr);
    EXPECT_EQ(record.getStorageWord(), (0x85u << 8) | 1u);
}

TEST_F(TdfWalkTest, EnumerationValueOutsideItsMapPrintsAsUnknown)
{
    const TdfEnumMap* map = Corva::GetExternalSystemIdEnumMap();
    EXPECT_STREQ(map->nameOrUnknown(65535), "NATIVE");
    EXPECT_STREQ(map->nameOrUnknown(39), "FRIENDSTER");
    // A value without an entry gives a fixed text instead of null, so the result can be printed
    // directly.
    EXPECT_STREQ(map->nameOrUnknown(3), "UNKNOWN");
    int32_t value = 0;
    EXPECT_TRUE(map->findValue("FACEBOOK", value));
    EXPECT_EQ(value, 36);
    // Names are matched exactly, case included, unlike the configuration map's keys.
    EXPECT_FALSE(map->findValue("facebook", value));
}

} // namespace
} // namespace CorvaTest
