// Every report class registered at start-up, and the game-manager and playgroup records: each is
// built by its record id, filled, encoded, decoded, compared member by member and cloned, alone
// and inside a variable member. Then the defaults, key orders and variable members the families
// rely on.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CorvaSDK/gen/GameManagerRecords.h"
#include "CorvaSDK/gen/GameReportRegistrations.h"
#include "CorvaSDK/gen/GameReportingRecords.h"
#include "CorvaSDK/gen/LevelReportRecords.h"
#include "CorvaSDK/gen/PlaygroupsRecords.h"
#include "CorvaTestSupport.h"
#include "Heat2TestRecords.h"
#include "RecordingVisitor.h"
#include "ReportSamples.h"

namespace CorvaTest {
namespace {

using namespace Corva;
using Strings = std::vector<std::string>;
using ReportRegistrationsTest = RecordTest;

struct Destroy {
    void operator()(Tdf* record) const { destroyTdf(record); }
};
using Owned = std::unique_ptr<Tdf, Destroy>;

Owned build(uint32_t id)
{
    return Owned(TdfFactory::get().create(id, MEM_GROUP_DEFAULT));
}

Strings walkRegistrationTags(Tdf& record)
{
    RecordingVisitor recorder;
    recorder.visit(record, record);
    return recorder.tags();
}

std::vector<RegisteredClass> allRegistrations()
{
    std::vector<RegisteredClass> rows = reportRegistrations();
    rows.insert(rows.end(), managerRegistrations().begin(), managerRegistrations().end());
    return rows;
}

TEST_F(ReportRegistrationsTest, EveryListedClassIsRegisteredUnderItsIdAndFullName)
{
    EXPECT_EQ(reportRegistrations().size(), 78u);
    EXPECT_EQ(managerRegistrations().size(), 8u);
    std::set<uint32_t> ids;
    for (const RegisteredClass& row : allRegistrations()) {
        EXPECT_TRUE(ids.insert(row.tdfId).second) << row.fullName << " shares its id";
        const TdfRegistration* registration = TdfFactory::get().find(row.tdfId);
        ASSERT_NE(registration, nullptr) << row.fullName;
        EXPECT_EQ(std::string(registration->getFullName()), row.fullName);
        EXPECT_EQ(registration->getCreateFunction(), row.create) << row.fullName;
        EXPECT_FALSE(registration->isHeapOwned());
    }
    // The game's level reports travel with their ids but are never built from one.
    EXPECT_EQ(TdfFactory::get().find(GameReporting::Zarvo::ZeruRezi::ZeruRezi::TDF_ID), nullptr);
}

TEST_F(ReportRegistrationsTest, EveryRegisteredClassIsBuiltByIdAndTravelsAndCopiesWhole)
{
    for (const RegisteredClass& row : allRegistrations()) {
        SCOPED_TRACE(row.fullName);
        Owned record = build(row.tdfId);
        ASSERT_NE(record, nullptr);
        EXPECT_STREQ(record->getClassName(), row.shortName.c_str());
        EXPECT_EQ(std::string(record->getFullClassName()), row.fullName);
        EXPECT_EQ(record->getTdfId(), row.tdfId);
        EXPECT_TRUE(record->isRegisteredTdf());

        SampleFiller(7).fill(*record);
        Owned fresh = build(row.tdfId);
        EXPECT_FALSE(differences(*record, *fresh).empty()) << "the filler set nothing";
        bool ok = false;
        const Bytes bytes = encodeRecord(*record, &ok);
        ASSERT_TRUE(ok);
        Bytes copy = bytes;
        ASSERT_TRUE(decodeInto(copy, *fresh));
        EXPECT_EQ(differences(*fresh, *record), Strings{});
        EXPECT_EQ(toHex(encodeRecord(*fresh)), toHex(bytes));

        Owned clone(record->clone(MEM_GROUP_DEFAULT));
        ASSERT_NE(clone, nullptr);
        EXPECT_STREQ(clone->getFullClassName(), record->getFullClassName());
        EXPECT_EQ(differences(*clone, *record), Strings{});
        // Refilling the clone's collections and scalars leaves the source as it was.
        SampleFiller(5000).fill(*clone);
        EXPECT_EQ(toHex(encodeRecord(*record)), toHex(bytes));

        // Inside a variable member the id goes first and picks the class on the way back.
        GameReporting::ResultNotification outer;
        outer.mResult.set(record.release(), true, MEM_GROUP_DEFAULT);
        Bytes wrapped = encodeRecord(outer);
        GameReporting::ResultNotification received;
        ASSERT_TRUE(decodeInto(wrapped, received));
        ASSERT_NE(received.mResult.get(), nullptr);
        EXPECT_EQ(received.mResult.get()->getTdfId(), row.tdfId);
        EXPECT_EQ(differences(received, outer), Strings{});
    }
}

TEST_F(ReportRegistrationsTest, SameShortNamesDifferInFullNameAndId)
{
    Owned sample = build(0x055ED39Eu);
    Owned integrated = build(0x17B5ED60u);
    ASSERT_NE(sample, nullptr);
    ASSERT_NE(integrated, nullptr);
    EXPECT_STREQ(sample->getClassName(), "GameAttributes");
    EXPECT_STREQ(integrated->getClassName(), "GameAttributes");
    EXPECT_STREQ(sample->getFullClassName(), "Corva::GameReporting::SampleBase::GameAttributes");
    EXPECT_STREQ(integrated->getFullClassName(), "Corva::GameReporting::IntegratedSample::GameAttributes");
    // Same layout: the same values give the same bytes.
    static_cast<GameReporting::SampleBase::GameAttributes&>(*sample).mMap = 4;
    static_cast<GameReporting::IntegratedSample::GameAttributes&>(*integrated).mMap = 4;
    EXPECT_EQ(toHex(encodeRecord(*sample)), toHex(encodeRecord(*integrated)));
}

TEST_F(ReportRegistrationsTest, GameManagerDefaultsAndStateNames)
{
    Owned player(GameManager::ReplicatedGamePlayer::create(MEM_GROUP_DEFAULT));
    ASSERT_NE(player, nullptr);
    const std::string hex = toHex(encodeRecord(*player));
    EXPECT_NE(hex.find(headerHex("SID", 0) + " BF 03"), std::string::npos) << hex;
    EXPECT_NE(hex.find(headerHex("TIDX", 0) + " BF FF 07"), std::string::npos) << hex;
    EXPECT_NE(hex.find(headerHex("UID", 0) + " BF FF FF FF 1F"), std::string::npos) << hex;

    Owned game = build(GameManager::ReplicatedGameData::TDF_ID);
    ASSERT_NE(game, nullptr);
    auto& data = static_cast<GameManager::ReplicatedGameData&>(*game);
    ASSERT_EQ(data.mSlotCapacities.size(), 2u);
    EXPECT_EQ(data.mSlotCapacities[0], 0);
    EXPECT_EQ(data.mHostSessionId, 0xFFFFFFFFu);
    EXPECT_EQ(data.mHostNetworkAddressList.size(), 0u);
    EXPECT_EQ(data.mPlatformHostInfo.mPlayerId, 0);
    // The copy sizes the list to its source: three entries, not five.
    data.mSlotCapacities.push_back(9);
    Owned clone(data.clone(MEM_GROUP_DEFAULT));
    EXPECT_EQ(static_cast<GameManager::ReplicatedGameData&>(*clone).mSlotCapacities.size(), 3u);

    const TdfEnumMap* states = GameManager::GetGameStateEnumMap();
    EXPECT_STREQ(states->nameOrUnknown(131), "IN_GAME");
    EXPECT_STREQ(states->nameOrUnknown(3), "UNKNOWN");
    EXPECT_STREQ(Playgroups::GetPlaygroupJoinabilityEnumMap()->nameOrUnknown(1), "PLAYGROUP_CLOSED");
    EXPECT_STREQ(Playgroups::GetPlaygroupJoinabilityEnumMap()->nameOrUnknown(2), "UNKNOWN");

    GameManager::NumOfMatchmakingResponse matchmaking;
    GameManager::NumOfPlayerSessionsResponse sessions;
    matchmaking.mCount = sessions.mCount = 12;
    EXPECT_EQ(toHex(encodeRecord(matchmaking)), toHex(encodeRecord(sessions)));
}

TEST_F(ReportRegistrationsTest, APlaygroupMemberFromItsIdHoldsADefaultUserAndNoAddress)
{
    Owned member = build(0x6F8E65A9u);
    ASSERT_NE(member, nullptr);
    auto& info = static_cast<Playgroups::PlaygroupMemberInfo&>(*member);
    EXPECT_EQ(info.mUser.mCorvaId, 0);
    EXPECT_STREQ(info.mUser.mName.c_str(), "");
    EXPECT_EQ(info.mNetworkAddress.getActiveMemberIndex(), TdfUnion::UNION_NO_MEMBER);
}

TEST_F(ReportRegistrationsTest, MapKeysKeepTheirOrderWhateverTheInsertionOrder)
{
    using namespace GameReporting;
    Shooter::Report report;
    for (const uint32_t key : {0xFFFFFFFFu, 1u})
        report.mGroupReports[key] = report.mGroupReports.new_element();
    for (const int64_t key : {int64_t{5}, int64_t{-2}})
        report.mPlayerReports[key] = report.mPlayerReports.new_element();
    auto* first = report.mPlayerReports.valueAt(0);
    first->mStats["Kills"] = 3.0f;
    first->mStats["KILLS"] = 4.0f; // the same entry
    first->mStats["b"] = 1.0f;
    first->mStats["A"] = 2.0f;
    Bytes bytes = encodeRecord(report);
    Shooter::Report decoded;
    ASSERT_TRUE(decodeInto(bytes, decoded));
    ASSERT_EQ(decoded.mGroupReports.size(), 2u);
    EXPECT_EQ(decoded.mGroupReports.keyAt(0), 1u);
    EXPECT_EQ(decoded.mGroupReports.keyAt(1), 0xFFFFFFFFu);
    EXPECT_EQ(decoded.mPlayerReports.keyAt(0), -2);
    EXPECT_EQ(decoded.mPlayerReports.keyAt(1), 5);
    const StringToFloatMap& stats = decoded.mPlayerReports.valueAt(0)->mStats;
    ASSERT_EQ(stats.size(), 3u);
    EXPECT_STREQ(stats.at(0).first.c_str(), "A");
    EXPECT_STREQ(stats.at(1).first.c_str(), "b");
    EXPECT_STREQ(stats.at(2).first.c_str(), "Kills");
    EXPECT_EQ(stats.at(2).second, 4.0f);

    // The members come out in tag order, whatever order the maps were filled in.
    GameHistoryClubs_NonDerived::Report clubs;
    clubs.mPlayerReports[1] = clubs.mPlayerReports.new_element();
    clubs.mClubReports[2] = clubs.mClubReports.new_element();
    clubs.mOffensiveAthletes[3] = clubs.mOffensiveAthletes.new_element();
    EXPECT_EQ(walkRegistrationTags(clubs), (Strings{"ATHL", "CLUB", "PLYR"}));
    const std::string hex = toHex(encodeRecord(clubs));
    EXPECT_LT(hex.find(headerHex("ATHL", 5)), hex.find(headerHex("CLUB", 5)));
    EXPECT_LT(hex.find(headerHex("CLUB", 5)), hex.find(headerHex("PLYR", 5)));
}

TEST_F(ReportRegistrationsTest, ADerivedRecordTravelsInItsVariableMemberAndAnUnknownIdIsAnError)
{
    using namespace GameReporting;
    TembryCTF_Common::PlayerReport player;
    Tdf* derived = TdfFactory::get().create(0x386E6161u, MEM_GROUP_DEFAULT);
    ASSERT_NE(derived, nullptr);
    static_cast<TembryCTF_Derived::PlayerReport*>(derived)->mFlagCaptures = 42;
    player.mDerived.set(derived, true, MEM_GROUP_DEFAULT);
    Bytes bytes = encodeRecord(player);
    TembryCTF_Common::PlayerReport received;
    ASSERT_TRUE(decodeInto(bytes, received));
    ASSERT_NE(received.mDerived.get(), nullptr);
    EXPECT_STREQ(received.mDerived.get()->getFullClassName(),
                 "Corva::GameReporting::TembryCTF_Derived::PlayerReport");
    EXPECT_EQ(static_cast<TembryCTF_Derived::PlayerReport*>(received.mDerived.get())->mFlagCaptures, 42u);

    // An empty member travels empty.
    TembryCTF_Common::PlayerReport empty;
    Bytes emptyBytes = encodeRecord(empty);
    TembryCTF_Common::PlayerReport emptyReceived;
    ASSERT_TRUE(decodeInto(emptyBytes, emptyReceived));
    EXPECT_FALSE(emptyReceived.mDerived.isValid());

    // A class the factory does not know (the game's own report) cannot be read back.
    Zarvo::ZeruRezi::ZeruRezi unknown;
    player.mDerived.set(&unknown, false, MEM_GROUP_DEFAULT);
    Bytes unknownBytes = encodeRecord(player);
    TembryCTF_Common::PlayerReport refused;
    EXPECT_FALSE(decodeInto(unknownBytes, refused));
    EXPECT_FALSE(refused.mDerived.isValid());
    player.mDerived.clear();
}

TEST_F(ReportRegistrationsTest, ACloneOfGroupsOfPlayersIsIndependent)
{
    using namespace GameReporting;
    Shooter::Report report;
    for (uint32_t group = 1; group <= 2; ++group) {
        auto* groupReport = static_cast<Shooter::GroupReport*>(report.mGroupReports.new_element());
        report.mGroupReports[group] = groupReport;
        for (int64_t player = 1; player <= 3; ++player) {
            auto* entity = static_cast<Shooter::EntityReport*>(groupReport->mPlayerReports.new_element());
            entity->mStats["hits"] = static_cast<float>(player);
            groupReport->mPlayerReports[player] = entity;
        }
    }
    const std::string before = toHex(encodeRecord(report));
    Owned clone(report.clone(MEM_GROUP_DEFAULT));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(differences(*clone, report), Strings{});
    auto& copy = static_cast<Shooter::Report&>(*clone);
    ASSERT_EQ(copy.mGroupReports.size(), 2u);
    for (size_t group = 0; group < 2; ++group) {
        EXPECT_NE(copy.mGroupReports.valueAt(group), report.mGroupReports.valueAt(group));
        ASSERT_EQ(copy.mGroupReports.valueAt(group)->mPlayerReports.size(), 3u);
        for (size_t player = 0; player < 3; ++player)
            EXPECT_NE(copy.mGroupReports.valueAt(group)->mPlayerReports.valueAt(player),
                      report.mGroupReports.valueAt(group)->mPlayerReports.valueAt(player));
    }
    copy.mGroupReports.valueAt(0)->mPlayerReports.valueAt(0)->mStats["hits"] = 99.0f;
    copy.mGroupReports.valueAt(1)->mAttributes["speed"] = 1.5f;
    EXPECT_EQ(toHex(encodeRecord(report)), before);
    EXPECT_FALSE(differences(*clone, report).empty());
}

} // namespace
} // namespace CorvaTest
