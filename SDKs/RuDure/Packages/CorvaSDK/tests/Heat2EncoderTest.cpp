// The wire form written byte for byte: the varint table, strings at the one/two-byte length
// boundary, left-out empty collections, unions, variable members and the association request.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "CorvaSDK/gen/AssociationListsRecords.h"
#include "CorvaTestSupport.h"
#include "Heat2Encoder.h"
#include "Heat2TestRecords.h"

namespace CorvaTest {
namespace {

using namespace Corva;
using Heat2EncoderTest = RecordTest;

// Encodes small records and compares the result with bytes written out by hand, so a change to the
// wire form shows even if the decoder changed along with it. Most tests fill a record, pass it to
// encodeRecord and compare hex text, which makes a mismatch readable. The last one drives
// Heat2Encoder directly, to control the size of the buffer. A member starts with a four-byte
// header, three bytes of tag and one of wire type, and valHeader builds the one for VAL, the tag
// of the single-value holders.
std::string valHeader(int type)
{
    return headerHex("VAL", type);
}

TEST_F(Heat2EncoderTest, VarintsHaveTheirExactBytes)
{
    // The first byte holds the sign (40) and six value bits, later bytes seven each, and 80 means
    // more follow. 1234 = 19 * 64 + 18 gives 92 13, and -65 is magnitude 1 * 64 + 1 with the sign,
    // so C1 01. The pairs 63/64 and 8191/8192 sit on either side of a new byte.
    struct Case {
        int64_t value;
        const char* bytes;
    } cases[] = {
        {0, "00"},
        {1, "01"},
        {63, "3F"},
        {64, "80 01"},
        {1234, "92 13"},
        {8191, "BF 7F"},
        {8192, "80 80 01"},
        {4294967295LL, "BF FF FF FF 1F"},
        {std::numeric_limits<int64_t>::max(), "BF FF FF FF FF FF FF FF FF 01"},
        {-1, "41"},
        {-64, "C0 01"},
        {-65, "C1 01"},
        // Negative zero: the one value whose magnitude does not fit.
        {std::numeric_limits<int64_t>::min(), "40"},
    };
    for (const Case& c : cases) {
        Int64Holder record;
        record.mValue = c.value;
        EXPECT_EQ(toHex(encodeRecord(record)), toHex(hexBytes(valHeader(0) + " " + c.bytes))) << c.value;
    }
}

TEST_F(Heat2EncoderTest, UnsignedValuesWithTheTopBitGoOutNegative)
{
    Uint64Holder record;
    // The 64 bits are taken as a signed number: all ones is -1 and goes out as 41, and the top bit
    // alone is the most negative value, sent as 40.
    record.mValue = ~0ull;
    EXPECT_EQ(toHex(encodeRecord(record)), toHex(hexBytes(valHeader(0) + " 41")));
    record.mValue = 1ull << 63;
    EXPECT_EQ(toHex(encodeRecord(record)), toHex(hexBytes(valHeader(0) + " 40")));
}

TEST_F(Heat2EncoderTest, StringLengthsCountTheTerminator)
{
    // 62 characters and the terminator make 63, the largest length that fits one byte; 63
    // characters make 64 and need two.
    struct Case {
        size_t length;
        const char* lengthBytes;
    } cases[] = {{0, "01"}, {62, "3F"}, {63, "80 01"}};
    for (const Case& c : cases) {
        StringHolder record;
        const std::string text(c.length, 'q');
        record.mValue.set(text.c_str());
        Bytes expected = hexBytes(valHeader(1) + " " + c.lengthBytes);
        expected.insert(expected.end(), text.begin(), text.end());
        expected.push_back(0);
        EXPECT_EQ(toHex(encodeRecord(record)), toHex(expected)) << c.length;
    }
}

TEST_F(Heat2EncoderTest, CollectionsAndEmptyMembers)
{
    Int64ListHolder list;
    EXPECT_TRUE(encodeRecord(list).empty()) << "an empty list writes nothing";
    list.mValues.push_back(5);
    list.mValues.push_back(-3);
    // Element type 0, count 2, then 05 for 5 and 43 for -3, the sign bit 40 with magnitude 3.
    EXPECT_EQ(toHex(encodeRecord(list)), toHex(hexBytes(valHeader(4) + " 00 02 05 43")));

    ConfigHolder config;
    EXPECT_TRUE(encodeRecord(config).empty()) << "an empty map writes nothing";
    config.mConfig["a"].set("b");
    // Key type 1, value type 1, one pair, then "a" and "b", each with length 2 because the
    // terminator counts.
    EXPECT_EQ(toHex(encodeRecord(config)), toHex(hexBytes("8E FB A6 05 01 01 01 02 61 00 02 62 00")));

    AddressHolder address;
    // A union without an active member is still written, with 7F in the place of the member index.
    EXPECT_EQ(toHex(encodeRecord(address)), toHex(hexBytes("86 49 32 06 7F")));

    DataHolder data;
    data.mAfter = 9;
    // The variable member is empty, yet its header and a presence byte of 00 are written, unlike
    // an empty list or map.
    EXPECT_EQ(toHex(encodeRecord(data)), toHex(hexBytes("92 1D 21 07 00 " + headerHex("ZZZ", 0) + " 09")));

    // No member table: nothing at the top level, header and 00 as a member.
    Empty empty;
    EXPECT_TRUE(encodeRecord(empty).empty());
    EmptyHolder holder;
    EXPECT_EQ(toHex(encodeRecord(holder)), toHex(hexBytes(headerHex("EMPT", 3) + " 00")));
}

TEST_F(Heat2EncoderTest, UnionAndVariableMembersWithContent)
{
    AddressHolder address;
    // The switch has to come first: getOther is used for the member that is active.
    address.mAddress.switchActiveMember(TestUnion::MEMBER_OTHER);
    address.mAddress.getOther()->mLabel.set("z");
    // Index 1, then VALU as a record: LBL "z", 00.
    EXPECT_EQ(toHex(encodeRecord(address)),
              toHex(hexBytes("86 49 32 06 01 · DA 1B 35 03 · " + headerHex("LBL", 1) + " 02 7A 00 00")));

    DataHolder data;
    // create builds the record from its id, which is what makes the cast in the next line valid.
    data.mData.create(Registered::TDF_ID);
    static_cast<Registered*>(data.mData.get())->mText.set("t");
    // Header, presence, id 0x7E570001, a second header type 3, TEXT "t", 00, 00.
    EXPECT_EQ(toHex(encodeRecord(data)),
              toHex(hexBytes("92 1D 21 07 01 81 80 B8 E5 0F · 92 1D 21 03 · " + headerHex("TEXT", 1) +
                             " 02 74 00 00 00 " + headerHex("ZZZ", 0) + " 00")));
}

TEST_F(Heat2EncoderTest, AnUnregisteredVariableRecordFails)
{
    DataHolder data;
    // Inner has no registered id. A variable member names its record by id, so there is nothing
    // valid to write after the presence byte.
    data.mData.set(detail::createInGroup<Inner>(MEM_GROUP_DEFAULT), true, MEM_GROUP_DEFAULT);
    // Starts as true, so the check passes only if encodeRecord itself reports the failure.
    bool ok = true;
    const Bytes bytes = encodeRecord(data, &ok);
    EXPECT_FALSE(ok);
    // The header and presence byte stay; the members after it are still written.
    EXPECT_EQ(toHex(Bytes(bytes.begin(), bytes.begin() + 5)), "92 1D 21 07 01");
}

TEST_F(Heat2EncoderTest, AssociationRequestsHaveTheirGoldenBytes)
{
    using namespace Corva::Association;
    const std::string memberId =
        "8A CA 64 00 92 13 · C2 E8 6D 01 04 61 62 63 00 · E3 29 66 00 00 · E3 4E 70 00 01";
    ListMemberId id;
    id.mCorvaId = 1234;
    id.mPersonaName.set("abc");
    id.mExternalId = 0;
    id.mExternalSystemId = XBOX;
    EXPECT_EQ(toHex(encodeRecord(id)), toHex(hexBytes(memberId)));

    UpdateListMembersRequest request;
    ListMemberId* element = static_cast<ListMemberId*>(request.mListMemberIdVector.pull_back());
    element->mCorvaId = 1234;
    element->mPersonaName.set("abc");
    element->mExternalSystemId = XBOX;
    request.mListIdentification.mListName.set("ab");
    request.mListIdentification.mListType = 2;
    request.mMutualAction = false;
    // The last two members, each with the value 1, are not set by this test; they show the
    // request's defaults going out.
    const std::string tail = "B2 99 00 03 B2 EB 40 01 03 61 62 00 D3 9C 25 00 02 00 · B7 5D 21 00 00 · "
                             "DA 1B 21 00 01 · DA 1B 24 00 01";
    const Bytes golden = hexBytes("8A 99 2C 04 03 01 " + memberId + " 00 · " + tail);
    // 32 bytes of list (header 4, type and count 2, element 25, its closing zero 1) and 33 bytes
    // of tail.
    ASSERT_EQ(golden.size(), 65u);
    EXPECT_EQ(toHex(encodeRecord(request)), toHex(golden));

    request.mListIdentification.mListName.set("ab");
    // An empty list drops its header too, so exactly those 32 bytes vanish and the tail remains
    // unchanged.
    request.mListMemberIdVector.clearVector();
    EXPECT_EQ(toHex(encodeRecord(request)), toHex(hexBytes(tail))) << "an empty list takes 32 bytes away";
}

TEST_F(Heat2EncoderTest, AFullBufferIsAFailureNotAnOverrun)
{
    // Sentinels after the fixed storage catch a write past its end.
    uint8_t storage[24 + 8];
    std::fill(std::begin(storage), std::end(storage), 0xA5);
    // The buffer is told about 24 bytes, while the last eight of the array stay outside it as the
    // guard.
    RawBuffer buffer(storage, 24);
    Association::ListMemberId id;
    // 29 characters and a terminator exceed the 24 bytes on their own, wherever in the record the
    // string is written.
    id.mPersonaName.set("a name long enough not to fit");
    Heat2Encoder encoder;
    encoder.setBuffer(buffer);
    EXPECT_FALSE(encoder.visit(id, id));
    EXPECT_GT(encoder.getErrorCount(), 0);
    for (int i = 24; i < 32; ++i)
        EXPECT_EQ(storage[i], 0xA5) << i;

    // Without setBuffer the encoder has to fail and report size 0 instead of writing through a
    // missing buffer.
    Heat2Encoder unbuffered;
    EXPECT_FALSE(unbuffered.visit(id, id)) << "no buffer";
    EXPECT_EQ(unbuffered.encodeSize(), 0u);
}

} // namespace
} // namespace CorvaTest
