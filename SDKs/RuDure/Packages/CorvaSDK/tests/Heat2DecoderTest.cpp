// Reading the wire form back: round trips of every kind, unknown and missing members, wrong wire
// types, in-place strings, and the bounds hostile bytes meet (zero-ended in-place strings,
// nesting, element counts, truncation anywhere).
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "CorvaSDK/gen/AssociationListsRecords.h"
#include "CorvaTestSupport.h"
#include "Heat2Decoder.h"
#include "Heat2TestRecords.h"
#include "RecordingVisitor.h"
#include "TdfCopier.h"

namespace CorvaTest {
namespace {

using namespace Corva;
using Strings = std::vector<std::string>;

// Feeds bytes to Heat2Decoder, some produced by the encoder and some written by hand, and checks
// the values read, the number of errors and where strings and blobs end up. Tests go through
// decode, which copies the bytes to the heap, wraps them in a buffer and runs one fresh decoder
// over them. The block, the buffer and the in-place byte count stay in the fixture, so inWire and
// later steps describe the latest decode. The next decode replaces the block, which ends the life
// of strings an earlier in-place decode left pointing there.
class Heat2DecoderTest : public RecordTest {
protected:
    // Decodes the bytes, kept in mWire (in-place strings point there), into record; the error
    // count of the decode.
    int decode(Tdf& record, const Bytes& bytes, bool inPlace = false)
    {
        // Its own heap block, so a read past the end is caught by the sanitizer build.
        mWire = std::make_unique<uint8_t[]>(bytes.size() + 1);
        // An empty vector may have a null data pointer, which memcpy must not be given even for
        // zero bytes.
        if (!bytes.empty())
            std::memcpy(mWire.get(), bytes.data(), bytes.size());
        // The buffer is told the true size, without the spare byte of the block. put then marks
        // those bytes as filled, since a new buffer holds nothing to read.
        mBuffer.setBuffer(mWire.get(), static_cast<uint32_t>(bytes.size()));
        mBuffer.put(static_cast<uint32_t>(bytes.size()));
        Heat2Decoder decoder(inPlace);
        decoder.setBuffer(mBuffer);
        const bool ok = decoder.visit(record, record);
        // The decoder reports failure in two ways, and every decode in this fixture checks that
        // they agree.
        EXPECT_EQ(ok, decoder.getErrorCount() == 0);
        // Taken now because the decoder ends with this call.
        mInPlaceBytes = decoder.getTotalInPlaceDecodeBytes();
        return decoder.getErrorCount();
    }
    bool inWire(const void* p) const
    {
        // The range ends at the buffer's capacity, so the spare byte does not count as part of the
        // wire.
        const auto* byte = static_cast<const uint8_t*>(p);
        return byte >= mWire.get() && byte < mWire.get() + mBuffer.capacity();
    }

    std::unique_ptr<uint8_t[]> mWire;
    RawBuffer mBuffer;
    uint32_t mInPlaceBytes = 0;
};

TEST_F(Heat2DecoderTest, EveryKindRoundTripsCopiedAndInPlace)
{
    AllKinds original;
    fillAllKinds(original);
    const Bytes bytes = encodeRecord(original);
    for (const bool inPlace : {false, true}) {
        AllKinds decoded;
        EXPECT_EQ(decode(decoded, bytes, inPlace), 0) << inPlace;
        EXPECT_EQ(differences(decoded, original), Strings{}) << inPlace;
        // Checked in both directions: an in-place string has to lie inside the wire block, and a
        // copied one has to lie outside it. The blob follows the same rule.
        EXPECT_EQ(inWire(decoded.mName.c_str()), inPlace);
        EXPECT_EQ(inWire(decoded.mBlob.getData()), inPlace);
    }
}

TEST_F(Heat2DecoderTest, UnknownMembersAreSkippedAndMissingOnesAbsent)
{
    // The members Narrow does not have cover an integer, a list, a record, a map, a blob, a union
    // and a variable record, so skipping is tried on each kind. BBB, EEE and JJJ lie between them
    // and come out right only if each skip ends at the exact byte.
    Wide wide;
    wide.mA = 1;
    wide.mB.set("bee");
    wide.mC.push_back(-7);
    wide.mD.mName.set("dee");
    wide.mE = 5;
    wide.mF["k"].set("v");
    const uint8_t blob[] = {0, 1, 2};
    wide.mG.setData(blob, 3);
    wide.mH.switchActiveMember(TestUnion::MEMBER_INNER);
    wide.mI.create(Registered::TDF_ID);
    wide.mJ = 6;
    Narrow narrow;
    EXPECT_EQ(decode(narrow, encodeRecord(wide)), 0);
    EXPECT_STREQ(narrow.mB.c_str(), "bee");
    EXPECT_EQ(narrow.mE, 5u);
    EXPECT_EQ(narrow.mJ, 6u);

    // EEE left out between BBB and JJJ: it takes its default; the string keeps its value.
    Narrow gap;
    // Both members start with values other than their defaults, so being kept and being reset can
    // be told apart.
    gap.mB.set("kept");
    gap.mE = 1;
    EXPECT_EQ(decode(gap, hexBytes(headerHex("JJJ", 0) + " 03")), 0);
    EXPECT_STREQ(gap.mB.c_str(), "kept");
    EXPECT_EQ(gap.mE, 9u);
    EXPECT_EQ(gap.mJ, 3u);
}

TEST_F(Heat2DecoderTest, OddMembersAndTheirOutcomes)
{
    // In a first varint byte, 80 means another byte follows, 40 is the sign and the low six bits
    // are the value. A lone 40 is therefore minus zero, and in 81 80 both bytes promise a
    // successor that never comes.
    struct Case {
        const char* why;
        std::string bytes;
        int errors;
        int64_t value;
    } cases[] = {
        {"negative zero is the most negative value", headerHex("VAL", 0) + " 40", 0,
         std::numeric_limits<int64_t>::min()},
        {"another wire type is one error and the default", headerHex("VAL", 1) + " 02 61 00", 1, 0},
        {"a wire type above 11 is an error", headerHex("VAL", 12) + " 00", 1, 0},
        {"a wire type above 11 is an error under a later tag too", headerHex("ZZZ", 12) + " 00", 1, 0},
        {"a varint cut short is an error", headerHex("VAL", 0) + " 81 80", 1, 0},
        {"an unknown float cannot be skipped",
         headerHex("AAA", 10) + " 3F C0 00 00 " + headerHex("VAL", 0) + " 01", 1, 0},
        {"an unknown object id cannot be skipped",
         headerHex("AAA", 9) + " 01 01 01 " + headerHex("VAL", 0) + " 01", 1, 0},
    };
    for (const Case& c : cases) {
        Int64Holder record;
        // 77 is neither the default nor a value on the wire, so a result of 0 shows that the
        // member was reset. In the two cases that cannot be skipped, the valid VAL of 1 behind the
        // unknown member is not read either.
        record.mValue = 77;
        EXPECT_EQ(decode(record, hexBytes(c.bytes)), c.errors) << c.why;
        EXPECT_EQ(record.mValue, c.value) << c.why;
    }
    // Read for a 32-bit member, negative zero is 0.
    Inner inner;
    EXPECT_EQ(decode(inner, hexBytes(headerHex("NUM", 0) + " 40")), 0);
    EXPECT_EQ(inner.mNumber, 0u);
}

TEST_F(Heat2DecoderTest, AFloatTheNestedRecordDoesNotKnowFailsTheDecode)
{
    FloatInner sent;
    sent.mName.set("n");
    sent.mRatio = 1.5f;
    sent.mNumber = 4;
    Inner inner;
    // The name comes before the float and keeps its value; what was read ahead of the failure is
    // not rolled back.
    EXPECT_GT(decode(inner, encodeRecord(sent)), 0);
    EXPECT_STREQ(inner.mName.c_str(), "n");
}

TEST_F(Heat2DecoderTest, AListOfAnotherElementTypeIsSkippedAndLeftEmpty)
{
    Int64ListHolder record;
    record.mValues.push_back(1);
    // Element type 1 (strings), count 2, then "a" as 02 61 00 and an empty string as 01 00. The
    // list holds integers, so the elements are passed over without an error, and the 1 stored
    // beforehand is gone.
    const Bytes bytes = hexBytes(headerHex("VAL", 4) + " 01 02 02 61 00 01 00");
    EXPECT_EQ(decode(record, bytes), 0);
    EXPECT_EQ(record.mValues.size(), 0u);
}

TEST_F(Heat2DecoderTest, AnUnregisteredVariableRecordIsOneErrorAndTheRestIsRead)
{
    DataHolder record;
    // DATA is present with id 5, which no class is registered under. Its body, TEXT "t" and the
    // two closing zeros, is skipped so that ZZZ can still be read as 7.
    const Bytes bytes = hexBytes("92 1D 21 07 01 05 · 92 1D 21 03 · " + headerHex("TEXT", 1) +
                                 " 02 74 00 00 00 " + headerHex("ZZZ", 0) + " 07");
    EXPECT_EQ(decode(record, bytes), 1);
    EXPECT_FALSE(record.mData.isValid());
    EXPECT_EQ(record.mAfter, 7u);
}

TEST_F(Heat2DecoderTest, LargeIdsSurvive)
{
    Association::ListMemberId id;
    // The first id needs more than 32 bits. The second has its top bit set, so it travels as the
    // signed value -16 and has to come back as the same 64 bits.
    id.mCorvaId = 0x123456789ABLL;
    id.mExternalId = 0xFFFFFFFFFFFFFFF0ull;
    Association::ListMemberId decoded;
    EXPECT_EQ(decode(decoded, encodeRecord(id)), 0);
    EXPECT_EQ(decoded.mCorvaId, 0x123456789ABLL);
    EXPECT_EQ(decoded.mExternalId, 0xFFFFFFFFFFFFFFF0ull);
}

TEST_F(Heat2DecoderTest, InPlaceStringsPointIntoTheBytesUntilMoved)
{
    Association::UpdateListMembersRequest request;
    auto* element = static_cast<Association::ListMemberId*>(request.mListMemberIdVector.pull_back());
    element->mPersonaName.set("abc");
    request.mListIdentification.mListName.set("ab");
    Association::UpdateListMembersRequest decoded;
    EXPECT_EQ(decode(decoded, encodeRecord(request), true), 0);
    // A reference to the member itself, so the check after the move sees its new address and not
    // the old one.
    auto& name =
        static_cast<Association::ListMemberId*>(decoded.mListMemberIdVector.elementAt(0))->mPersonaName;
    EXPECT_TRUE(inWire(name.c_str()));
    EXPECT_TRUE(inWire(decoded.mListIdentification.mListName.c_str()));
    // "abc" and "ab" with their terminators.
    EXPECT_EQ(mInPlaceBytes, 4u + 3u);

    // The copier is given the byte total the decoder counted, here 7, which is the room the moved
    // strings need.
    TdfInPlaceToBufferTableCopier mover(mInPlaceBytes);
    mover.visit(static_cast<Tdf&>(decoded), decoded);
    // Overwriting the wire proves the move: a string still pointing there would now read as X's.
    std::memset(mWire.get(), 'X', mBuffer.capacity());
    EXPECT_STREQ(name.c_str(), "abc");
    EXPECT_STREQ(decoded.mListIdentification.mListName.c_str(), "ab");
}

TEST_F(Heat2DecoderTest, StringsAreBoundedByTheirLength)
{
    // The length counts the terminator, so even an empty string has length 1 and a length of 0 is
    // invalid. 41 is -1, and 05 claims five bytes where three are left.
    struct Case {
        const char* why;
        std::string bytes;
        bool inPlace;
    } cases[] = {
        {"length 0 in place", headerHex("VAL", 1) + " 00", true},
        {"length 0 copied", headerHex("VAL", 1) + " 00", false},
        {"no zero byte at the end, in place", headerHex("VAL", 1) + " 03 61 62 63", true},
        {"longer than the bytes left", headerHex("VAL", 1) + " 05 61 62 00", true},
        {"a negative length", headerHex("VAL", 1) + " 41 00", false},
    };
    for (const Case& c : cases) {
        StringHolder record;
        // Unlike a wrong wire type, which resets the member to its default, a string with a bad
        // length leaves the old value alone.
        record.mValue.set("before");
        EXPECT_EQ(decode(record, hexBytes(c.bytes), c.inPlace), 1) << c.why;
        EXPECT_STREQ(record.mValue.c_str(), "before") << c.why;
    }
}

TEST_F(Heat2DecoderTest, CountsAreBoundedByTheBytesLeft)
{
    Int64ListHolder list;
    list.mValues.push_back(1);
    // BF FF FF FF 0F is 2147483647 elements with two bytes left. The count has to be refused
    // before anything is reserved or cleared, which is why the old element survives.
    EXPECT_EQ(decode(list, hexBytes(headerHex("VAL", 4) + " 00 BF FF FF FF 0F 01 02")), 1);
    EXPECT_EQ(list.mValues.size(), 1u) << "the list is left as it was";

    ConfigHolder config;
    // The map claims five pairs, yet the six bytes behind the count hold just one, "a" to "b". The
    // map ends up empty instead of keeping that pair.
    EXPECT_EQ(decode(config, hexBytes("8E FB A6 05 01 01 05 02 61 00 02 62 00")), 1);
    EXPECT_EQ(config.mConfig.mapSize(), 0u);

    // An unknown list that claims more elements than there are bytes cannot be skipped.
    Int64Holder holder;
    EXPECT_EQ(
        decode(holder, hexBytes(headerHex("AAA", 4) + " 00 BF FF FF FF 0F " + headerHex("VAL", 0) + " 01")),
        1);
}

TEST_F(Heat2DecoderTest, NestingIsCapped)
{
    // Chains within chains through their variable member, deeper than the cap.
    const int depth = static_cast<int>(Heat2Decoder::K_MAX_DEPTH) + 8;
    std::string hex;
    // Each level is a variable member: presence 01, the id 0x7E570002 as a varint, and a second
    // header that opens the record. The loop after it closes each level with two zeros, one for
    // the record and one for the member around it.
    for (int i = 0; i < depth; ++i)
        hex += headerHex("NEXT", 7) + " 01 82 80 B8 E5 0F " + headerHex("NEXT", 3) + " ";
    for (int i = 0; i < depth; ++i)
        hex += " 00 00";
    Chain chain;
    EXPECT_GT(decode(chain, hexBytes(hex)), 0);
    int levels = 0;
    // Counts the records actually built, starting with the outermost one, which exists before any
    // byte is read.
    for (const Tdf* link = &chain; link != nullptr; link = static_cast<const Chain*>(link)->mNext.get())
        ++levels;
    EXPECT_LE(levels, static_cast<int>(Heat2Decoder::K_MAX_DEPTH) + 2);

    // Unknown records inside unknown records are skipped only to the same depth.
    std::string skipped;
    for (int i = 0; i < depth; ++i)
        skipped += headerHex("AAA", 3) + " ";
    for (int i = 0; i < depth; ++i)
        skipped += " 00";
    // No record is built here, so this covers the recursion of the skipping code, which has to
    // stop at the cap as well.
    Int64Holder holder;
    EXPECT_GT(decode(holder, hexBytes(skipped)), 0);
}

TEST_F(Heat2DecoderTest, EveryTruncationIsReadSafely)
{
    AllKinds original;
    fillAllKinds(original);
    const Bytes bytes = encodeRecord(original);
    for (const bool inPlace : {false, true}) {
        for (size_t length = 0; length < bytes.size(); ++length) {
            AllKinds decoded;
            // The error count is not checked, because a cut that falls exactly between two members
            // can decode cleanly. What is tested is that the decode returns, stays in bounds and
            // reports consistently.
            decode(decoded, Bytes(bytes.begin(), bytes.begin() + static_cast<long>(length)), inPlace);
        }
    }
}

TEST_F(Heat2DecoderTest, ServesAsTheNotificationDecoder)
{
    Heat2Decoder decoder;
    // Installed through the base class, so the call below reaches Heat2Decoder without naming it.
    TdfDecoder::setNotificationDecoder(&decoder);
    // 2A is 42, below 64 and so a single varint byte.
    Bytes bytes = hexBytes(headerHex("NUM", 0) + " 2A");
    RawBuffer buffer(bytes.data(), static_cast<uint32_t>(bytes.size()));
    buffer.put(static_cast<uint32_t>(bytes.size()));
    Inner inner;
    EXPECT_TRUE(TdfDecoder::notificationDecoder().decode(buffer, inner));
    EXPECT_EQ(inner.mNumber, 42u);
}

} // namespace
} // namespace CorvaTest
