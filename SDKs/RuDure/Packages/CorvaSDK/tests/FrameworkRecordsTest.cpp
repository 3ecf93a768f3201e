// The shared framework records: defaults, the address union's switching, case-blind aliases,
// 64-bit ids through the wire form, pointer-held session data, the registered census record,
// and a round trip of every record with every member set.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "CorvaSDK/TdfFactory.h"
#include "CorvaSDK/gen/AssociationListsRecords.h"
#include "CorvaSDK/gen/FrameworkRecords.h"
#include "CorvaSDK/gen/UserSessionRecords.h"
#include "CorvaTestSupport.h"
#include "FrameworkSamples.h"
#include "Heat2Decoder.h"
#include "Heat2TestRecords.h"
#include "PrintEncoder.h"
#include "RecordingVisitor.h"

namespace CorvaTest {
namespace {

using namespace Corva;
using Strings = std::vector<std::string>;
using FrameworkRecordsTest = RecordTest;

// Decodes bytes (copied) into the record; the error count.
int decodeBytes(Tdf& record, Bytes bytes)
{
    // The buffer points straight into this function's own copy of the bytes, so it and the decoder
    // must not outlive the call. The constructor only receives the storage and its size; put()
    // then says how many of those bytes hold data.
    RawBuffer buffer(bytes.data(), static_cast<uint32_t>(bytes.size()));
    buffer.put(static_cast<uint32_t>(bytes.size()));
    Heat2Decoder decoder(false);
    decoder.setBuffer(buffer);
    // The result of visit() is dropped, so a caller judges the decoding by the error count alone
    // and expects 0 for a sound record.
    decoder.visit(record, record);
    return decoder.getErrorCount();
}

TEST_F(FrameworkRecordsTest, ConstructorsGiveTheTableDefaults)
{
    QosConfigInfo config;
    EXPECT_EQ(config.mNumLatencyProbes, 10u);
    EXPECT_EQ(config.mPingSiteInfoByAliasMap.mapSize(), 0u);

    // The empty latency map adds no bytes to the expected form below, which has only the address
    // union and the QoS record.
    NetworkInfo info;
    EXPECT_EQ(info.mAddress.getActiveMemberIndex(), NetworkAddress::MEMBER_UNSET);
    EXPECT_EQ(info.mQosData.mNatType, Util::NAT_TYPE_OPEN);
    // The empty union is its header and 127; the QoS record is written with its zero figures.
    EXPECT_EQ(toHex(encodeRecord(info)),
              toHex(hexBytes("86 49 32 06 7F " + headerHex("NQOS", 3) + " " + headerHex("DBPS", 0) + " 00 " +
                             headerHex("NATT", 0) + " 00 " + headerHex("UBPS", 0) + " 00 00")));
}

// Each switch must leave the new member at its defaults and make the getter of the member left
// behind return null.
TEST_F(FrameworkRecordsTest, SwitchingTheAddressBuildsFreshMembers)
{
    NetworkAddress address;
    address.switchActiveMember(NetworkAddress::MEMBER_IPPAIRADDRESS);
    // A non-zero address goes in first, so that a value left over after switching away and back
    // would show up in the later check for 0.
    address.getIpPairAddress()->mExternalAddress.mIp = 0x7F000001;
    address.switchActiveMember(NetworkAddress::MEMBER_HOSTNAMEADDRESS);
    ASSERT_NE(address.getHostNameAddress(), nullptr);
    EXPECT_EQ(address.getIpPairAddress(), nullptr);
    EXPECT_STREQ(address.getHostNameAddress()->mHostName.c_str(), "");
    EXPECT_EQ(address.getHostNameAddress()->mPort, 0u);
    address.switchActiveMember(NetworkAddress::MEMBER_IPPAIRADDRESS);
    EXPECT_EQ(address.getIpPairAddress()->mExternalAddress.mIp, 0u) << "zero again, not the old address";
    // The index 5 belongs to no member of the union, so the switch ends in the unset state instead
    // of keeping the address pair active.
    address.switchActiveMember(5);
    EXPECT_EQ(address.getActiveMemberIndex(), NetworkAddress::MEMBER_UNSET);
}

// Both kinds of map are tried, the one holding records with TdfString keys and the one holding
// plain numbers with literal keys.
TEST_F(FrameworkRecordsTest, AliasesMatchWhateverTheirCase)
{
    QosConfigInfo config;
    TdfString lower("ams", MEM_GROUP_DEFAULT);
    TdfString upper("AmS", MEM_GROUP_DEFAULT);
    // The map takes over the new record. Nothing here destroys it, so it has to go with config, or
    // the live count checked in TearDown would not be 0.
    config.mPingSiteInfoByAliasMap[lower] = detail::createInGroup<QosPingSiteInfo>(MEM_GROUP_DEFAULT);
    // find() comes before operator[], because operator[] may add an entry. The size of 1
    // afterwards shows that "AmS" reached the entry made under "ams".
    EXPECT_NE(config.mPingSiteInfoByAliasMap.find(upper), nullptr);
    EXPECT_NE(config.mPingSiteInfoByAliasMap[upper], nullptr);
    EXPECT_EQ(config.mPingSiteInfoByAliasMap.mapSize(), 1u);
    // The keys are released by hand so that their memory is back before TearDown counts what is
    // still allocated.
    lower.release();
    upper.release();

    NetworkInfo info;
    // The second assignment overwrites the first: 30 is stored under "ams", "AMS" replaces it with
    // 31, and "Ams" then reads 31 from the single entry.
    info.mPingSiteLatencyByAliasMap["ams"] = 30;
    info.mPingSiteLatencyByAliasMap["AMS"] = 31;
    EXPECT_EQ(info.mPingSiteLatencyByAliasMap.mapSize(), 1u);
    EXPECT_EQ(*info.mPingSiteLatencyByAliasMap.find("Ams"), 31);
}

TEST_F(FrameworkRecordsTest, ExternalSystemIdsPrintByName)
{
    // A value with a known name prints that name, and one without prints UNKNOWN. Both keep the
    // number in decimal and in eight hex digits, so 65535 ends in 0x0000FFFF.
    struct Case {
        int32_t value;
        const char* line;
    } cases[] = {{65535, "    XTYP = NATIVE (65535) (0x0000FFFF)"},
                 {3, "    XTYP = UNKNOWN (3) (0x00000003)"}};
    for (const Case& c : cases) {
        Association::ListMemberId id;
        id.mExternalSystemId = c.value;
        uint8_t storage[256];
        RawBuffer buffer(storage, sizeof(storage));
        PrintEncoder printer(1);
        std::vector<std::string> lines;
        printer.setBuffer(buffer);
        // The lambda captures nothing and reaches the vector through the context pointer, so lines
        // has to live until visit() returns.
        printer.setLineCallback(
            [](const char* line, void* context) {
                std::string text(line);
                // The last character is the line's ending and is cut off so that the text can
                // equal the expected line. This relies on the printer never passing an empty line.
                text.pop_back();
                static_cast<std::vector<std::string>*>(context)->push_back(text);
            },
            &lines);
        ASSERT_TRUE(printer.visit(id, id));
        // The record's other members print lines too, so the expected one is searched for among
        // them all.
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end()) << c.line;
    }
}

TEST_F(FrameworkRecordsTest, PointerHeldSessionDataIsAlwaysAFullRecord)
{
    NotifyUserAdded added;
    // DATA is written as a whole default record, never left out.
    const Bytes bytes = encodeRecord(added);
    // This has to be an ASSERT, because the next line builds a range of four bytes and would run
    // past the end of a shorter vector.
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(toHex(Bytes(bytes.begin(), bytes.begin() + 4)), headerHex("DATA", 3));

    added.mExtendedData->mCountry.set("se");
    // The id needs more than 32 bits, so a cut to the low half would give 0x22334455 and fail the
    // comparison.
    added.mUserInfo.mCorvaId = 0x1122334455LL;
    NotifyUserAdded decoded;
    EXPECT_EQ(decodeBytes(decoded, encodeRecord(added)), 0);
    EXPECT_STREQ(decoded.mExtendedData->mCountry.c_str(), "se");
    // Decoding has to fill the record that the member itself owns, so the pointer in use and the
    // owned record are still the same object.
    EXPECT_EQ(&decoded.mExtendedData.get(), &decoded.mExtendedData.own());
    EXPECT_EQ(decoded.mUserInfo.mCorvaId, 0x1122334455LL);

    // The clone is a separate allocation from the group and goes back through destroyTdf(), after
    // the last check that reads it.
    Tdf* copy = added.clone(MEM_GROUP_DEFAULT);
    auto* clone = static_cast<NotifyUserAdded*>(copy);
    EXPECT_NE(&clone->mExtendedData.get(), &added.mExtendedData.get()) << "copied, never shared";
    EXPECT_STREQ(clone->mExtendedData->mCountry.c_str(), "se");
    destroyTdf(copy);
}

TEST_F(FrameworkRecordsTest, SixtyFourBitIdsSurvive)
{
    // Both halves of the id are non-zero and differ, so losing either one changes the value. Each
    // result is decoded into a fresh record and can only have come from the wire form.
    const int64_t big = 0x7FFFFFFF12345678LL;
    UserSessionExtendedDataUpdate update;
    update.mUserId = big;
    NotifyUserRemoved removed;
    removed.mCorvaId = big;
    UserStatus status;
    status.mCorvaId = big;
    UserSessionExtendedDataUpdate update2;
    NotifyUserRemoved removed2;
    UserStatus status2;
    EXPECT_EQ(decodeBytes(update2, encodeRecord(update)), 0);
    EXPECT_EQ(decodeBytes(removed2, encodeRecord(removed)), 0);
    EXPECT_EQ(decodeBytes(status2, encodeRecord(status)), 0);
    EXPECT_EQ(update2.mUserId, big);
    EXPECT_EQ(removed2.mCorvaId, big);
    EXPECT_EQ(status2.mCorvaId, big);
}

TEST_F(FrameworkRecordsTest, TheCensusRecordIsMadeByItsId)
{
    // The caller owns what the factory creates, hence the destroyTdf() once the checks are done.
    Tdf* made = TdfFactory::get().create(0xF654DDCFu, MEM_GROUP_DEFAULT);
    ASSERT_NE(made, nullptr);
    auto* census = static_cast<UserManagerCensusData*>(made);
    EXPECT_EQ(census->getTdfId(), 0xF654DDCFu);
    EXPECT_TRUE(census->isRegisteredTdf());
    EXPECT_EQ(census->mConnectedPlayerCounts.mapSize(), 0u);
    EXPECT_EQ(differences(*census, UserManagerCensusData()), Strings{});
    destroyTdf(made);

    // It travels in a variable member and comes back as itself, its key printed by name.
    UserSessionExtendedData data;
    // The variable member needs a record created by id before anything can be set in it. get()
    // gives the base type, so the cast must match the id used here.
    data.mClientData.create(UserManagerCensusData::TDF_ID);
    static_cast<UserManagerCensusData*>(data.mClientData.get())->mConnectedPlayerCounts[CLIENT_TYPE_TOOLS] =
        4;
    // Nothing is created in decoded's variable member beforehand, so the decoder has to make the
    // census record itself from what was encoded.
    UserSessionExtendedData decoded;
    EXPECT_EQ(decodeBytes(decoded, encodeRecord(data)), 0);
    ASSERT_NE(decoded.mClientData.get(), nullptr);
    EXPECT_EQ(differences(decoded, data), Strings{});
}

TEST_F(FrameworkRecordsTest, EveryRecordRoundTripsWithEveryMemberSet)
{
    for (const FrameworkSample& sample : frameworkSamples()) {
        std::unique_ptr<Tdf> filled = sample.make(true);
        std::unique_ptr<Tdf> empty = sample.make(false);
        // Guards the round trip: if filled equalled a default record, the comparison below would
        // pass even with nothing decoded. One difference is enough here, so a member added to a
        // record must also be set in its fill().
        EXPECT_FALSE(differences(*filled, *empty).empty()) << sample.name << " is filled";
        // The default record compared above now serves as the decoding target, so the order of
        // these checks matters.
        EXPECT_EQ(decodeBytes(*empty, encodeRecord(*filled)), 0) << sample.name;
        EXPECT_EQ(differences(*empty, *filled), Strings{}) << sample.name;
    }
}

} // namespace
} // namespace CorvaTest
