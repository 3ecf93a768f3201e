// The game-reporting proxy and envelope, and the game's level reports: names, the result
// notification's handling, the submission's wire order, and the level result records' defaults,
// member order, attempts width and player order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CorvaSDK/ComponentManager.h"
#include "CorvaSDK/gen/GameHistoryReportRecords.h"
#include "CorvaSDK/gen/GameReportingComponent.h"
#include "CorvaSDK/gen/LevelReportRecords.h"
#include "CorvaTestSupport.h"
#include "Heat2Decoder.h"
#include "Heat2TestRecords.h"
#include "RecordingVisitor.h"

namespace CorvaTest {
namespace {

using namespace Corva;
using namespace Corva::GameReporting;
using GameReportingRecordsTest = RecordTest;
using Strings = std::vector<std::string>;

// Checks the game-reporting classes through whole messages: records are filled, encoded, and then
// decoded again or compared with expected bytes. A notification body goes from handleNotification
// through the installed decoder to the bound handler, here a ResultSink that keeps what the last
// call delivered. Level results go through makeLevelReport, which picks the report family from the
// mode type and hands back a raw record, and fillSubmission lends that record to a request. The
// test stays the owner, so it clears the request's reference before destroyTdf ends the report.
// walkTags and firstResult reduce records to plain values that are easy to compare.
struct ResultSink {
    // Copies the error and the validity flag out while the call lasts; afterwards the tests
    // compare the stored pointer with null and never read through it. A null record still counts
    // as a call, but leaves miError and mbHeldResult as the previous call set them.
    void take(const ResultNotification* record)
    {
        ++miCalls;
        mpRecord = record;
        if (record != nullptr) {
            miError = record->mError;
            mbHeldResult = record->mResult.isValid();
        }
    }
    int miCalls = 0;
    const ResultNotification* mpRecord = nullptr;
    // Both start values are the opposite of what an empty body delivers (error 0, no result), so
    // those checks cannot pass on values left from construction.
    int32_t miError = -1;
    bool mbHeldResult = true;
};

// The tags of a record's members in walk order.
Strings walkTags(Tdf& record)
{
    RecordingVisitor recorder;
    recorder.visit(record, record);
    return recorder.tags();
}

TEST_F(GameReportingRecordsTest, TheProxyNamesItsCommandsNotificationAndErrors)
{
    ComponentManager manager;
    manager.createComponent(GameReportingComponent::COMPONENT_ID, &GameReportingComponent::createInstance);
    Component* component = manager.getComponentById(GameReportingComponent::COMPONENT_ID);
    // An assertion rather than an expectation, because the lines below call through the pointer.
    ASSERT_NE(component, nullptr);
    EXPECT_STREQ(component->getComponentName(), "GameReportingComponent");
    // Ids 0, 14 and 99 lie just outside the named ids 1, 2, 13, 100 and 101. An unknown id has to
    // answer an empty string: EXPECT_STREQ against "" would fail on a null pointer.
    struct Row {
        uint16_t id;
        const char* name;
    };
    for (const Row row :
         {Row{1, "submitGameReport"}, Row{2, "submitOfflineGameReport"}, Row{13, "getGameReportColumnValues"},
          Row{14, ""}, Row{99, ""}, Row{100, "submitTrustedMidGameReport"},
          Row{101, "submitTrustedEndGameReport"}, Row{0, ""}})
        EXPECT_STREQ(component->getCommandName(row.id), row.name) << row.id;
    EXPECT_STREQ(component->getNotificationName(114), "ResultNotification");
    EXPECT_STREQ(component->getNotificationName(115), "");
    // The named codes share the low half 0x001C and differ in the high half. 0x00010009 keeps the
    // high half of the first code but changes the low half, and 0x01FD001C is one step above a
    // named code; both get an empty name, so the whole code has to match.
    struct ErrorRow {
        int32_t error;
        const char* name;
    };
    for (const ErrorRow row :
         {ErrorRow{0x0001001C, "GAMEREPORTING_ERR_UNEXPECTED_REPORT"}, ErrorRow{0x00010009, ""},
          ErrorRow{0x012E001C, "GAMEREPORTING_OFFLINE_ERR_REPORT_INVALID"},
          ErrorRow{0x01FC001C, "GAMEHISTORY_ERR_INVALID_QVARS"}, ErrorRow{0x01FD001C, ""}})
        EXPECT_STREQ(component->getErrorName(row.error), row.name) << std::hex << row.error;
    // Asked of the manager instead of the component: it has to find the right component from the
    // code alone.
    EXPECT_STREQ(manager.getErrorName(0x0193001C), "GAMEREPORTING_TRUSTED_ERR_CLIENT_NOT_TRUSTED");
}

TEST_F(GameReportingRecordsTest, OnlyTheResultNotificationReachesTheHandler)
{
    Heat2Decoder decoder;
    // Notification bodies are read through this shared decoder, so it is installed before the
    // first handleNotification.
    TdfDecoder::setNotificationDecoder(&decoder);
    GameReportingComponent component(nullptr);
    ResultSink sink;
    component.setResultNotificationHandler(
        GameReportingComponent::ResultNotificationHandler::bind<ResultSink, &ResultSink::take>(&sink));
    // One real byte gives the call a valid address to pass along with a size of 0.
    const uint8_t none = 0;
    // An id without a name in the component is dropped before the handler, so the count stays 0.
    component.handleNotification(115, &none, 0);
    EXPECT_EQ(sink.miCalls, 0);
    // An empty body: every member at its default, no result record.
    component.handleNotification(114, &none, 0);
    EXPECT_EQ(sink.miCalls, 1);
    EXPECT_NE(sink.mpRecord, nullptr);
    EXPECT_EQ(sink.miError, 0);
    EXPECT_FALSE(sink.mbHeldResult);

    // A result holding a registered record and an error.
    ResultNotification sent;
    // The constant is 0x012E001C, the value expected below once it has crossed the wire.
    sent.mError = GameReportingComponent::GAMEREPORTING_OFFLINE_ERR_REPORT_INVALID;
    // The record is built in allocator memory and not on the stack, because passing true makes
    // mResult its owner. Its class has to be a registered one: the wire carries an id, and the
    // decoder needs that id to build the record again.
    sent.mResult.set(new (Allocator::alloc(MEM_GROUP_DEFAULT, sizeof(GameHistoryBasic::GameAttributes)))
                         GameHistoryBasic::GameAttributes(MEM_GROUP_DEFAULT),
                     true, MEM_GROUP_DEFAULT);
    Bytes bytes = encodeRecord(sent);
    component.handleNotification(114, bytes.data(), static_cast<uint32_t>(bytes.size()));
    EXPECT_EQ(sink.miCalls, 2);
    EXPECT_EQ(sink.miError, 0x012E001C);
    EXPECT_TRUE(sink.mbHeldResult);

    // A damaged body reaches the handler as no record at all, never half read.
    Bytes cut(bytes.begin(), bytes.begin() + 5);
    // Five bytes are the four-byte header of DATA, the first member in tag order, and one byte
    // more. The body therefore ends inside its first member, and the handler is told so by a null
    // record instead of one with some members filled.
    component.handleNotification(114, cut.data(), static_cast<uint32_t>(cut.size()));
    EXPECT_EQ(sink.miCalls, 3);
    EXPECT_EQ(sink.mpRecord, nullptr);

    // An empty handler unbinds the sink. The same intact body that was delivered before now
    // reaches nobody, and the count stays at 3.
    component.setResultNotificationHandler({});
    component.handleNotification(114, bytes.data(), static_cast<uint32_t>(bytes.size()));
    EXPECT_EQ(sink.miCalls, 3);
}

TEST_F(GameReportingRecordsTest, AFreshRequestNamesItsFinishedStatus)
{
    SubmitGameReportRequest request;
    EXPECT_EQ(request.mFinishedStatus, 0);
    // Member 0 of the table is the finished status, and its mpData points at the enum's name map.
    // The null test turns a member without a map into a failed comparison instead of a crash.
    EXPECT_STREQ(request.getTdfMemberInfo()[0].mpData == nullptr
                     ? nullptr
                     : static_cast<const TdfEnumMap*>(request.getTdfMemberInfo()[0].mpData)->findName(0),
                 "GAMEREPORT_FINISHED_STATUS_DEFAULT");
    // Id 0 goes with being unregistered: the request is a message body of its own and is not meant
    // to travel inside a variable member.
    EXPECT_EQ(request.getTdfId(), 0u);
    EXPECT_FALSE(request.isRegisteredTdf());
    EXPECT_STREQ(request.getClassName(), "SubmitGameReportRequest");
    EXPECT_STREQ(request.getFullClassName(), "Corva::GameReporting::SubmitGameReportRequest");
    // Tags come out in ascending order, which is also the order on the wire, whatever the order of
    // declaration in the class.
    EXPECT_EQ(walkTags(request), (Strings{"FNSH", "PRVT", "RPRT"}));
    EXPECT_EQ(walkTags(request.mGameReport), (Strings{"GAME", "GRID", "GTYP"}));
    ResultNotification result;
    EXPECT_EQ(walkTags(result), (Strings{"DATA", "EROR", "FNL", "GHID", "GRID"}));
}

using ZeruReziReport = Zarvo::ZeruRezi::SinglePlayerReport;
using ZeruReziResult = Zarvo::ZeruRezi::ZeruRezi;

TEST_F(GameReportingRecordsTest, ASubmissionCarriesTheLevelReportWithItsIdInTagOrder)
{
    // Values differ from each other and from the defaults, so two members swapped on the way would
    // show. Mode 300 and level 2 become event 302 in the result.
    Zarvo::LevelResult level;
    level.miModeType = 300;
    level.miLevel = 2;
    level.miScore = 12345;
    level.miVehicle = 9;
    level.miAttempts = 3;
    level.mbPersonalBest = true;
    const char* gameType = nullptr;
    // The key 77 becomes the result's key in the report's map, and gameType is filled as an
    // output. The caller owns the returned record and has to end it with destroyTdf.
    Tdf* report = Zarvo::makeLevelReport(level, 77, gameType);
    ASSERT_NE(report, nullptr);
    EXPECT_STREQ(gameType, "zeru_rezi_single");
    SubmitGameReportRequest request;
    // The request borrows the report: mReport points at it without owning it, which the next check
    // confirms. Otherwise the request and the destroyTdf at the end would both free it.
    fillSubmission(request, *report, gameType);
    EXPECT_FALSE(request.mGameReport.mReport.isOwned());
    const Bytes bytes = encodeRecord(request);
    // The prefix check uses rfind with position 0, which can match at the very start of the text
    // and nowhere else.
    const std::string hex = toHex(bytes);
    // FNSH 0, an empty PRVT, then RPRT whose GAME starts with the report's record id.
    EXPECT_EQ(hex.rfind(headerHex("FNSH", 0) + " 00 " + headerHex("PRVT", 7), 0), 0u) << hex;
    // These are positions in the hex text, three characters to a byte, good for comparing order
    // but not as byte offsets. Type 7 marks a variable member, 3 a record, 0 an integer and 1 a
    // string.
    const size_t game = hex.find(headerHex("GAME", 7));
    const size_t grid = hex.find(headerHex("GRID", 0));
    const size_t gtyp = hex.find(headerHex("GTYP", 1));
    EXPECT_LT(hex.find(headerHex("RPRT", 3)), game);
    EXPECT_LT(game, grid);
    EXPECT_LT(grid, gtyp);

    // The server side, which knows the class, reads back the same report.
    TdfRegistration known("Corva::GameReporting::Zarvo::ZeruRezi::SinglePlayerReport",
                          &ZeruReziReport::create, ZeruReziReport::TDF_ID);
    Bytes copy = bytes;
    SubmitGameReportRequest received;
    ASSERT_TRUE(decodeInto(copy, received));
    EXPECT_EQ(differences(received, request), Strings{});
    // The cast is unchecked; the class name compared two lines below is what confirms that the
    // factory built this class.
    auto* outer = static_cast<ZeruReziReport*>(received.mGameReport.mReport.get());
    ASSERT_NE(outer, nullptr);
    EXPECT_STREQ(outer->getFullClassName(), "Corva::GameReporting::Zarvo::ZeruRezi::SinglePlayerReport");
    ZeruReziResult* result = outer->mZarvoResults.find(77);
    ASSERT_NE(result, nullptr);
    // 300 for the mode plus 2 for the level.
    EXPECT_EQ(result->mEvent, 302u);
    EXPECT_EQ(result->mScore, 12345);
    EXPECT_EQ(result->mVehicle, 9u);
    EXPECT_EQ(result->mAttempts, 3);
    EXPECT_TRUE(result->mPersonalBest);
    // The level result has nothing set for this member, so it arrives with its default of -1.
    EXPECT_EQ(result->mList, -1);
    EXPECT_STREQ(received.mGameReport.mGameTypeName.c_str(), "zeru_rezi_single");

    // Clearing the request leaves the report it does not own alive.
    request.mGameReport.mReport.clear();
    EXPECT_EQ(static_cast<ZeruReziReport*>(report)->mZarvoResults.size(), 1u);
    // The request has already dropped its pointer, so nothing refers to the report when it is
    // destroyed, and this is the one place that frees it.
    destroyTdf(report);
}

// The first result record of a family's outer report, its key and the map's size.
template <class Report>
Tdf* firstResult(Tdf& report, int64_t& key, size_t& count)
{
    // The families' outer reports are separate classes that each have an mZarvoResults map. Making
    // the class a template argument gives one function per family with the same signature, so a
    // table row can hold a pointer to it. With an empty map the result is null and key is left
    // untouched.
    auto& map = static_cast<Report&>(report).mZarvoResults;
    count = map.size();
    if (count == 0)
        return nullptr;
    key = map.keyAt(0);
    return map.valueAt(0);
}

TEST_F(GameReportingRecordsTest, EachModeTypeSendsItsOwnFamilyAndOthersSendNothing)
{
    struct Row {
        int32_t mode;
        const char* gameType;
        const char* resultClass;
        uint32_t reportId;
        Strings tags;
        Tdf* (*onlyResult)(Tdf& report, int64_t& key, size_t& count);
    };
    // The three tag lists differ in their fifth entry alone: PILE, RUSH or RTIP. That member
    // carries the event number, which is why the byte check below looks up tags[4].
    const Row rows[] = {
        {100,
         "vova_ra_single",
         "Corva::GameReporting::Zarvo::VovaRa::VovaRa",
         0xE7962FB7u,
         {"ATMP", "FRST", "LIST", "PBST", "PILE", "SCRE", "VEHI", "WIN"},
         &firstResult<Zarvo::VovaRa::SinglePlayerReport>},
        {200,
         "zidi_zudi_single",
         "Corva::GameReporting::Zarvo::ZidiZudi::ZidiZudi",
         0xB816C166u,
         {"ATMP", "FRST", "LIST", "PBST", "RUSH", "SCRE", "VEHI", "WIN"},
         &firstResult<Zarvo::ZidiZudi::SinglePlayerReport>},
        {300,
         "zeru_rezi_single",
         "Corva::GameReporting::Zarvo::ZeruRezi::ZeruRezi",
         0x7558246Fu,
         {"ATMP", "FRST", "LIST", "PBST", "RTIP", "SCRE", "VEHI", "WIN"},
         &firstResult<ZeruReziReport>},
    };
    for (const Row& row : rows) {
        Zarvo::LevelResult level;
        level.miModeType = row.mode;
        // Level 18 gives the events 118, 218 and 318, distinct for each family and all above 63,
        // so each takes two varint bytes.
        level.miLevel = 18;
        level.miVehicle = 0xFFFFFFFFu;
        const char* gameType = nullptr;
        // A negative key shows that player ids are kept as signed numbers.
        Tdf* report = Zarvo::makeLevelReport(level, -4, gameType);
        ASSERT_NE(report, nullptr) << row.mode;
        EXPECT_STREQ(gameType, row.gameType);
        EXPECT_EQ(report->getTdfId(), row.reportId);
        EXPECT_TRUE(report->isRegisteredTdf());
        // The short name is the same for the three families, so the report id and the result's
        // full class name are what tell them apart.
        EXPECT_STREQ(report->getClassName(), "SinglePlayerReport");
        // This includes the family that the submission test registers, so a registration must not
        // outlast the test that made it.
        EXPECT_EQ(TdfFactory::get().find(row.reportId), nullptr) << "the client never builds one from its id";
        // The one result record: its class, member order and event number.
        int64_t key = 0;
        size_t count = 0;
        Tdf* result = row.onlyResult(*report, key, count);
        ASSERT_EQ(count, 1u);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(key, -4);
        EXPECT_STREQ(result->getFullClassName(), row.resultClass);
        EXPECT_EQ(walkTags(*result), row.tags);
        Bytes bytes = encodeRecord(*result);
        // The first varint byte holds six value bits, the next one counts in 64s. B6 01 is 54 + 1
        // * 64 = 118, 9A 03 is 26 + 3 * 64 = 218 and BE 04 is 62 + 4 * 64 = 318.
        EXPECT_NE(toHex(bytes).find(headerHex(row.tags[4].c_str(), 0) + " " +
                                    toHex(hexBytes(row.mode == 100   ? "B6 01"
                                                   : row.mode == 200 ? "9A 03"
                                                                     : "BE 04"))),
                  std::string::npos)
            << toHex(bytes);
        destroyTdf(report);
    }
    Zarvo::LevelResult other;
    other.miModeType = 400;
    // The output starts as a real string to prove that an unsupported mode overwrites it with
    // null, so a stale game type cannot be sent by mistake.
    const char* gameType = "unchanged";
    EXPECT_EQ(Zarvo::makeLevelReport(other, 1, gameType), nullptr);
    EXPECT_EQ(gameType, nullptr);
}

TEST_F(GameReportingRecordsTest, AFreshResultRecordEncodesItsDefaultsInTagOrder)
{
    ZeruReziResult record;
    // Members at their defaults are still written, zeros included. The two that are not zero are
    // ATMP, which starts at 1, and LIST, whose 41 is -1: sign bit 40 with magnitude 1.
    EXPECT_EQ(toHex(encodeRecord(record)),
              toHex(hexBytes(headerHex("ATMP", 0) + " 01 " + headerHex("FRST", 0) + " 00 " +
                             headerHex("LIST", 0) + " 41 " + headerHex("PBST", 0) + " 00 " +
                             headerHex("RTIP", 0) + " 00 " + headerHex("SCRE", 0) + " 00 " +
                             headerHex("VEHI", 0) + " 00 " + headerHex("WIN", 0) + " 00")));
}

TEST_F(GameReportingRecordsTest, AnAttemptsCountAboveTheWidthKeepsItsLow16Bits)
{
    Zarvo::LevelResult level;
    level.miModeType = 100;
    level.miLevel = 3;
    // 70000 - 65536 = 4464, the value that reaches the record; the count is cut to its width and
    // not capped at the maximum.
    level.miAttempts = 70000;
    const char* gameType = nullptr;
    Tdf* report = Zarvo::makeLevelReport(level, 1, gameType);
    ASSERT_NE(report, nullptr);
    auto* result = static_cast<Zarvo::VovaRa::SinglePlayerReport*>(report)->mZarvoResults.valueAt(0);
    EXPECT_EQ(result->mAttempts, 70000 & 0xFFFF);
    EXPECT_EQ(result->mEvent, 103u);
    destroyTdf(report);
}

TEST_F(GameReportingRecordsTest, PlayersComeOutInAscendingSignedOrderAndClonesAreIndependent)
{
    ZeruReziReport report;
    // Inserted as 5, -2, 1 and read back as -2, 1, 5. Comparing the keys as unsigned numbers would
    // put -2 last.
    for (const int64_t key : {int64_t{5}, int64_t{-2}, int64_t{1}}) {
        // Indexing with a new key adds an entry whose record pointer is null. The map's
        // new_element makes a record of the right class, and the entry stays null until that
        // record is stored through the reference.
        Tdf*& slot = report.mZarvoResults[key];
        ASSERT_EQ(slot, nullptr);
        auto* result = static_cast<ZeruReziResult*>(report.mZarvoResults.new_element());
        result->mScore = static_cast<int32_t>(key * 10);
        slot = result;
    }
    // Storing under a key already present answers the slot that holds its record.
    EXPECT_EQ(report.mZarvoResults[5], report.mZarvoResults.valueAt(2));
    Bytes bytes = encodeRecord(report);
    ZeruReziReport decoded;
    ASSERT_TRUE(decodeInto(bytes, decoded));
    ASSERT_EQ(decoded.mZarvoResults.size(), 3u);
    EXPECT_EQ(decoded.mZarvoResults.keyAt(0), -2);
    EXPECT_EQ(decoded.mZarvoResults.keyAt(1), 1);
    EXPECT_EQ(decoded.mZarvoResults.keyAt(2), 5);
    EXPECT_EQ(decoded.mZarvoResults.valueAt(0)->mScore, -20);

    Tdf* copy = report.clone(MEM_GROUP_DEFAULT);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(differences(*copy, report), Strings{});
    auto* cloned = static_cast<ZeruReziReport*>(copy);
    // Different addresses show that the clone has result records of its own. Changing one to 99
    // and then destroying the whole clone must leave the original's -20 in place.
    EXPECT_NE(cloned->mZarvoResults.valueAt(0), report.mZarvoResults.valueAt(0));
    cloned->mZarvoResults.valueAt(0)->mScore = 99;
    destroyTdf(copy);
    EXPECT_EQ(report.mZarvoResults.valueAt(0)->mScore, -20);
}

} // namespace
} // namespace CorvaTest
