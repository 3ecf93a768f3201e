/*
 * Follows telemetry events from a log call into a buffer in the user info, from there into an
 * SQLite table, and on into a JSON post whose rows are deleted once the server accepts it. The
 * fixture supplies a clock that tests can move, the ids and a tracking address, and clears the
 * queue so that a test starts without the start's own requests. The buffer reaches the table when
 * it is full or on flush(), so tests that read the table right after a few events flush first. The
 * last tests use the store alone, for row order, template files and SQLite's memory.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "fnd/Conversions.h"
#include "fnd/Json.h"
#include "SqliteMemory.h"
#include "zelkengine/CoreController.h"

namespace {

using zelkTest::CoreHarness;

const char* const K_TELEMETRY_INFO = "ServerEnvironment=live\nCFBundleVersion=1.2.3\nDisableDeviceUDID=YES\n";
// 2026-12-31 23:59:59 UTC: a week-based year would already say 2027.
const fnd::Date K_NEW_YEARS_EVE{1798761599.0};

// The HTTP status is 200 for refused posts too; whether a post counts as accepted depends on the
// resultCode in the text.
fnd::HttpResult okReply(const std::string& text)
{
    fnd::HttpResult result;
    result.status = 200;
    result.body.assign(text.begin(), text.end());
    return result;
}

class TelemetryTest : public testing::Test {
protected:
    TelemetryTest()
    {
        mCore.engine().switchboard().registerHandler(
            [this](int event, int requestId, const fnd::Value&) {
                mEvents.push_back({event, requestId});
            },
            zelk::K_OWNER_GAME);
        // The clock is replaced before the start, so the start already runs on the test's time.
        // The callback reads mNow afresh at each call, which lets a test move time by assigning to
        // it.
        telemetry().now = [this] { return mNow; };
        mCore.sdk().checkController();
        mCore.sdk().setHardwareId(77);
        mCore.sdk().setUid("u1");
        mCore.engine().servers().current["tracking"] = "https://track.zelk.example";
        mCore.engine().controller().requestsQ().clear();
    }
    zelk::Telemetry& telemetry() { return mCore.sdk().telemetry(); }
    bool log(int type, const char* value = "v")
    {
        return telemetry().logVyServer(type, 1, value, 0, std::nullopt, mNow);
    }
    // A buffer that does not exist yet counts as empty.
    size_t buffered() { return mCore.sdk().userInfo().m_TrackingData.value_or(fnd::Dictionary()).size(); }
    // Reads the table and not the buffer, so events logged since the last flush are missing here.
    // The order is that of the store: by session, then by step.
    std::vector<std::string> storedValues(int n = 20000)
    {
        std::vector<std::string> out;
        for (const fnd::Dictionary& row : telemetry().store().selectEvents(n))
            out.push_back(fnd::stringValue(row["eventValue01"]));
        return out;
    }

    CoreHarness mCore{K_TELEMETRY_INFO};
    fnd::Date mNow = K_NEW_YEARS_EVE;
    std::vector<std::pair<int, int>> mEvents;
};

TEST_F(TelemetryTest, EventsAreHeldAHundredAtATimeThenFlushedIntoTheTable)
{
    // The buffer takes 100 events. Number 101 finds it full, so those 100 go to the table first
    // and the new one starts the buffer again; after 150 events 100 are stored and 50 are held.
    for (int i = 0; i < 150; ++i)
        ASSERT_TRUE(log(30000 + i % 3, std::to_string(i).c_str()));
    EXPECT_EQ(telemetry().store().count(), 100);
    EXPECT_EQ(buffered(), 50u);
    const auto rows = telemetry().store().selectEvents(1);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["timestamp"], fnd::Value("20261231_235959")) << "the calendar year, in UTC";
    EXPECT_EQ(rows[0]["session"].asString()->size(), 24u);
    // A session id begins with the 14 digits of its time, followed by the user id "u1"; the
    // remaining eight characters fill it up to 24.
    EXPECT_EQ(rows[0]["session"].asString()->substr(0, 16), "20261231235959u1");
    EXPECT_EQ(rows[0]["step"], fnd::Value("1"));
    // The table is made readable by its owner only.
    struct stat st { };
    ASSERT_EQ(::stat(telemetry().store().path().c_str(), &st), 0);
    // The mask strips the file type bits from the mode and leaves the permissions: read and write
    // for the owner, nothing for others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(TelemetryTest, TheDatabaseIsOpenedAtTheStartForTheSellIdItsFirstUseWillHave)
{
    const std::string caches = mCore.sdk().setup().files->sandbox().cachesDirectory();
    const auto exists = [&caches](const std::string& name) {
        struct stat st { };
        return ::stat((caches + "/" + name).c_str(), &st) == 0;
    };
    // A sell id of -1 means that none is known, and then the file name has no number in front.
    const int startSellId = mCore.sdk().userInfo().m_iAppSellId;
    const std::string startName =
        startSellId == -1 ? "trackingdb.sqlite" : std::to_string(startSellId) + "_trackingdb.sqlite";
    EXPECT_TRUE(exists(startName)) << "made when the SDK started, before any flush";

    // A sell id that comes before the first use names the file, as that use would have.
    mCore.sdk().setAppSellId(42);
    EXPECT_FALSE(exists(startName)) << "the file made ahead for the old id is gone";
    EXPECT_TRUE(exists("42_trackingdb.sqlite"));
    log(30001, "a");
    telemetry().flush();
    EXPECT_EQ(telemetry().store().path(), caches + "/42_trackingdb.sqlite");

    // From its first use on the name stays.
    mCore.sdk().setAppSellId(43);
    EXPECT_FALSE(exists("43_trackingdb.sqlite"));
    log(30001, "b");
    telemetry().flush();
    EXPECT_EQ(storedValues(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(TelemetryTest, TheKeptConnectionCommitsEachFlushAndSeesOthersChanges)
{
    log(30001, "a");
    log(30001, "b");
    telemetry().flush();
    // A second connection to the same file sees committed rows alone, so its count shows that the
    // flush has ended its transaction. Its delete would fail on a lock if the first connection
    // still held a read open.
    zelk::TrackingStore other(telemetry().store().path(), "", [](const std::string&) {});
    EXPECT_EQ(other.count(), 2) << "committed, and the count left no read open";
    other.deleteEvents(1);
    EXPECT_EQ(telemetry().store().count(), 1);
    // A value that is not text is stored as its text.
    telemetry().store().insertEvents({fnd::Dictionary{{"eventType", "3"}, {"eventValue01", 7}}});
    EXPECT_EQ(other.count(), 2);
    EXPECT_EQ(storedValues(), (std::vector<std::string>{"7", "b"}));
}

TEST_F(TelemetryTest, ValuesAreStoredAsTheyAreAndNeverReadAsSql)
{
    // If the value were pasted into the statement, its quote would end the text and the rest would
    // drop the table. It must come back unchanged, as a single row of a table that still exists.
    const char* hostile = "x'); DROP TABLE trackingdb; --";
    log(30001, hostile);
    telemetry().flush();
    EXPECT_EQ(storedValues(), std::vector<std::string>{hostile});
    EXPECT_EQ(telemetry().store().count(), 1);
}

TEST_F(TelemetryTest, TheTableTakesNoMoreThanTenThousandRows)
{
    // The first insert goes over the limit by 50 within a single batch, the second one starts with
    // a full table. Both must leave the count at 10000.
    std::vector<fnd::Dictionary> events(10050, fnd::Dictionary{{"eventType", "3"}, {"session", "s"}});
    telemetry().store().insertEvents(events);
    EXPECT_EQ(telemetry().store().count(), 10000);
    telemetry().store().insertEvents({fnd::Dictionary{{"eventType", "4"}}});
    EXPECT_EQ(telemetry().store().count(), 10000);
}

TEST_F(TelemetryTest, SwitchesAndFilters)
{
    // The list may hold type numbers as numbers or as text, and both forms must match.
    mCore.sdk().userInfo().m_DisabledEvents = {fnd::Value(30002), fnd::Value("30003")};
    EXPECT_FALSE(log(30002));
    EXPECT_FALSE(log(30003));
    EXPECT_TRUE(log(30004));
    EXPECT_EQ(buffered(), 1u);

    telemetry().setLoggingDisable(true);
    EXPECT_TRUE(telemetry().getLoggingDisable());
    EXPECT_TRUE(log(30004)) << "recording off answers true";
    EXPECT_EQ(buffered(), 1u) << "and records nothing";
    telemetry().setLoggingDisable(false);

    // This switch answers false, like a disabled type, whereas setLoggingDisable() answers true.
    // Callers cannot read the answer as a plain sign of whether the event was recorded.
    mCore.sdk().userInfo().m_bAppLoggingDisabled = true;
    EXPECT_FALSE(log(30004));
}

TEST_F(TelemetryTest, TheFilterRefreshAndTheUserIdAreAskedOnce)
{
    // Without a user id, logging asks for one. The two events below would ask twice if the first
    // request did not hold back the second.
    mCore.sdk().setUid(std::nullopt);
    mCore.sdk().userInfo().m_VYUID.reset();
    mCore.engine().controller().setConnectionType("W");
    log(30000);
    log(30000);
    std::vector<int> states;
    for (const auto& r : mCore.engine().controller().requestsQ())
        states.push_back(r.currState);
    // State 10 asks for the sell id's status on the tracking server, state 3 for the latest user
    // id. They are queued in this order, once each, although two events were logged.
    EXPECT_EQ(states, (std::vector<int>{10, 3}));
}

TEST_F(TelemetryTest, TheEndOfASessionCarriesTheLastTypeAndMakesRoomInAFullBuffer)
{
    // 99 events and the session start fill the buffer to exactly 100, so the next event meets a
    // full buffer.
    for (int i = 0; i < 99; ++i)
        log(30001);
    log(10000); // the session starts
    ASSERT_EQ(buffered(), 100u);
    // The fraction is cut off and not rounded: 42.7 seconds are recorded as 42.
    mNow = mNow.addingSeconds(42.7);
    log(20002); // not a "last type"
    // The session length (10005) came first, flushing the buffer, then the end itself.
    auto& buffer = *mCore.sdk().userInfo().m_TrackingData;
    const std::string session = telemetry().session();
    // Buffer keys consist of the type, the running number of that type in the session, and the
    // session id. This is the first 10005 event, so its number is 1 although many other events
    // came before it.
    ASSERT_TRUE(buffer.contains("10005-1-" + session));
    EXPECT_EQ((*buffer["10005-1-" + session].asDictionary())["eventValue01"], fnd::Value("42"));

    // The end of a session with a full buffer makes room by dropping the most recent event of the
    // last type in the priority order, searching down to its own entry. Seen for the first time,
    // the end is the last entry itself: it is dropped, and the purge is counted.
    while (buffered() < 100)
        log(30001);
    telemetry().logVyServer(20000, 0, std::nullopt, 0, std::nullopt, mNow);
    // The end goes in and out again and the purge count stays, so 100 entries become 101. The
    // buffer may pass 100 here because the end of a session makes room instead of flushing.
    EXPECT_EQ(buffered(), 101u);
    EXPECT_FALSE(buffer.contains("20000-1-" + session));
    const fnd::Dictionary* purge = buffer["70000-1-" + session].asDictionary();
    ASSERT_TRUE(purge);
    EXPECT_EQ((*purge)["eventValue01"], fnd::Value("1"));

    // A type first seen after it holds events: its most recent one makes room.
    log(40000); // flushes the full buffer first
    while (buffered() < 100)
        log(40000, "later");
    telemetry().logVyServer(20000, 0, std::nullopt, 0, std::nullopt, mNow);
    EXPECT_EQ(buffered(), 101u) << "one event out, the end and the purge count in";
    // The number is 1 again although an end was logged before; that first one was dropped.
    const fnd::Dictionary* end = buffer["20000-1-" + session].asDictionary();
    ASSERT_TRUE(end);
    EXPECT_EQ((*end)["eventValue01"], fnd::Value("40000")) << "the last type before it";
    EXPECT_EQ((*end)["eventKeyType01"], fnd::Value("15"));
    EXPECT_FALSE(buffer.contains("40000-100-" + session)) << "the newest 40000 event made room";
    EXPECT_TRUE(buffer.contains("40000-99-" + session));
}

TEST_F(TelemetryTest, AForcedPostSendsTheBatchInOrderAndAnAcceptedOneDeletesIt)
{
    for (int i = 0; i < 250; ++i)
        log(30000, std::to_string(i).c_str());
    telemetry().flush();
    ASSERT_EQ(telemetry().store().count(), 250);
    mCore.engine().controller().requestsQ().clear();
    // Without a network a batch holds 100 of the 250 stored events, which leaves rows in the table
    // to check after the post.
    mCore.engine().controller().setConnectionType("N");
    mCore.mHttp.scriptReply("POST",
                            "https://track.zelk.example/tracking/api/core/logEvent?appVer=1.2.3&appLang=en",
                            okReply(R"({"resultCode":0})"));
    const int id = telemetry().postEventsData();
    // The post is carried out by the loop; time has to pass before the request and its reply can
    // be seen.
    mCore.mLoop.advance(1.0);
    ASSERT_EQ(mCore.mHttp.requests().size(), 1u);
    const fnd::HttpRequest& post = mCore.mHttp.requests()[0];
    EXPECT_EQ(post.method, "POST");
    auto body = fnd::parseJson(std::string(post.body.begin(), post.body.end()));
    ASSERT_TRUE(body && body->asDictionary());
    const fnd::Array* events = (*body->asDictionary())["events"].asArray();
    ASSERT_TRUE(events);
    ASSERT_EQ(events->size(), 100u) << "no network: batches of 100";
    // The steps must sort as numbers for this to hold: as text, step 10 would come before step 2
    // and the values would be out of order.
    for (size_t i = 0; i < events->size(); ++i)
        EXPECT_EQ((*(*events)[i].asDictionary())["eventValue01"], fnd::Value(std::to_string(i)));
    EXPECT_EQ((*body->asDictionary())["uid"], fnd::Value("u1"));
    EXPECT_EQ((*body->asDictionary())["sdkVer"], fnd::Value("4.3.1"));

    // Event 1 reports the accepted post, under the id that postEventsData() returned; the refused
    // post further down reports event 2.
    EXPECT_EQ(mEvents, (std::vector<std::pair<int, int>>{{1, id}}));
    const std::vector<std::string> left = storedValues();
    ASSERT_EQ(left.size(), 150u) << "the posted rows are gone";
    // Values 0 to 99 were posted and deleted, so the table now begins at 100. Deleting other rows
    // than those sent would lose some events and send others twice.
    EXPECT_EQ(left.front(), "100");
    EXPECT_EQ(left.back(), "249");
}

// The body is written straight from the rows: it must be, byte for byte, the JSON writer's text of
// the post's dictionary (names in their order, the writer's escapes), whatever the values hold.
TEST_F(TelemetryTest, ThePostsBodyIsTheJsonWritersTextOfItsDictionary)
{
    // The names in the order the body must have them; "events" follows as the last one, and just
    // when there are rows.
    const std::vector<std::string> header = {"uid",           "sellId",  "now_timestamp", "timezone",
                                             "networkAccess", "buildId", "hwId",          "firmwareVer",
                                             "sdkVer",        "sdkCfg",  "carrier",       "deviceId"};
    const auto names = [](const fnd::Dictionary& dictionary) {
        std::vector<std::string> out;
        for (const auto& entry : dictionary)
            out.push_back(entry.first);
        return out;
    };
    // No rows: the header alone.
    const std::string empty = telemetry().getEventsData();
    const auto emptyBody = fnd::parseJson(empty);
    ASSERT_TRUE(emptyBody && emptyBody->asDictionary()) << empty;
    EXPECT_EQ(names(*emptyBody->asDictionary()), header);
    // Parsing the body and writing it again must give the same bytes. This finds differences in
    // escapes or spacing that a comparison of parsed values would miss.
    EXPECT_EQ(fnd::toJson(*emptyBody), empty);

    // The values cover the empty text, quotes and backslashes, control characters with and without
    // a short escape, characters of two to four bytes in UTF-8, and a text that is JSON itself and
    // must stay a string.
    const char* const values[] = {"",
                                  "plain",
                                  "quote \" and \\ backslash",
                                  "a/b",
                                  "line\nfeed\r\ttab",
                                  "\b\f",
                                  "\x01\x1f\x7f",
                                  "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x9a\x97",
                                  "{\"json\":[1,2]}"};
    for (const char* value : values)
        log(30000, value);
    telemetry().flush();
    const std::vector<fnd::Dictionary> rows = telemetry().store().selectEvents(200);
    ASSERT_EQ(rows.size(), std::size(values));
    const std::string text = telemetry().getEventsData();
    const auto body = fnd::parseJson(text);
    ASSERT_TRUE(body && body->asDictionary()) << text;
    std::vector<std::string> withEvents = header;
    withEvents.push_back("events");
    EXPECT_EQ(names(*body->asDictionary()), withEvents);
    EXPECT_EQ(fnd::toJson(*body), text);
    const fnd::Array* events = (*body->asDictionary())["events"].asArray();
    ASSERT_TRUE(events);
    ASSERT_EQ(events->size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const fnd::Dictionary* event = (*events)[i].asDictionary();
        ASSERT_TRUE(event);
        // Comparing the names as a list checks their order as well as their presence.
        EXPECT_EQ(names(*event), names(rows[i]));
        EXPECT_EQ(*event, rows[i]) << i;
    }

    // A text the JSON writer cannot write refuses the whole body, as the writer does.
    log(30000, "cut \xe2\x82");
    // A batch of up to 200 takes in the bad value along with the nine good ones. The body becomes
    // an empty object as a whole; the good rows are not sent without it.
    mCore.engine().controller().setEventsToPost(200);
    EXPECT_EQ(telemetry().getEventsData(), "{}");
}

TEST_F(TelemetryTest, ARefusedForcedPostKeepsItsRows)
{
    log(30000);
    telemetry().flush();
    mCore.engine().controller().requestsQ().clear();
    // The reply arrives with HTTP status 200, yet its negative result code makes it a refusal. The
    // row must stay in the table, or the event would be lost without having been accepted.
    const std::string reply = R"({"resultCode":-3})";
    mCore.mHttp.scriptReply("POST",
                            "https://track.zelk.example/tracking/api/core/logEvent?appVer=1.2.3&appLang=en",
                            okReply(reply));
    const int id = telemetry().postEventsData();
    mCore.mLoop.advance(1.0);
    EXPECT_EQ(mEvents, (std::vector<std::pair<int, int>>{{2, id}}));
    EXPECT_EQ(telemetry().store().count(), 1);
}

TEST_F(TelemetryTest, TheForegroundWithdrawsTheSessionsEndAndStartsANewSession)
{
    log(30000);
    const std::string first = telemetry().session();
    // Going into the background writes the session's end into the buffer, where it can still be
    // withdrawn.
    mCore.sdk().sendIntoBackground();
    auto& buffer = *mCore.sdk().userInfo().m_TrackingData;
    ASSERT_TRUE(buffer.contains("20000-1-" + first));
    // A session id begins with its time, so five seconds later the new session gets a different
    // beginning: 20270101000004 in place of 20261231235959.
    mNow = mNow.addingSeconds(5.0);
    mCore.sdk().bringIntoForeground();
    EXPECT_FALSE(buffer.contains("20000-1-" + first)) << "the end of the session is withdrawn";
    EXPECT_NE(telemetry().session(), first);
    const fnd::Dictionary* start = buffer["10004-1-" + telemetry().session()].asDictionary();
    ASSERT_TRUE(start);
    // Steps are counted within a session, so the first event of this type in the new session has
    // step 1.
    EXPECT_EQ((*start)["step"], fnd::Value("1"));
}

TEST_F(TelemetryTest, SessionIdsAreTwentyFourCharactersWhateverTheUserId)
{
    // The user id has 43 characters and the id has room for ten after the 14 digits of the time.
    // The last ten are taken, seven times "a" and "XYZ". Without a user id digits fill the place,
    // and the length stays 24.
    mCore.sdk().userInfo().m_VYUID = std::string(40, 'a') + "XYZ";
    EXPECT_EQ(telemetry().generateSession(), "20261231235959aaaaaaaXYZ");
    mCore.sdk().userInfo().m_VYUID.reset();
    const std::string device = telemetry().generateSession();
    ASSERT_EQ(device.size(), 24u);
    EXPECT_EQ(device.find_first_not_of("0123456789"), std::string::npos) << device;
}

// The post names the device's carrier by its six-digit code, as the device reports it.
TEST(TelemetryCarrierTest, ThePostCarriesTheCodeOfTheDevicesCarrier)
{
    // No carrier gives six zeros. In the other case the first field "44" is padded to 044, and
    // although the second field is missing, the code still gets its last three digits, 012.
    const struct {
        std::optional<fnd::CarrierInfo> carrier;
        const char* code;
    } cases[] = {
        {std::nullopt, "000000"},
        {fnd::CarrierInfo{"44", std::nullopt, "Verizon"}, "044012"},
    };
    for (const auto& c : cases) {
        // The carrier goes in through the setup callback, so that it is there when the SDK is
        // made.
        CoreHarness core(K_TELEMETRY_INFO, std::string(), nullptr, std::string(),
                         [&](zelk::CoreSdkSetup& setup) { setup.carrier = c.carrier; });
        core.sdk().checkController();
        const auto body = fnd::parseJson(core.sdk().telemetry().getEventsData());
        ASSERT_TRUE(body && body->asDictionary());
        EXPECT_EQ((*body->asDictionary())["carrier"], fnd::Value(c.code)) << c.code;
    }
}

} // namespace

namespace {

TEST(TrackingStore, DisabledTypesLeaveTheTableAndATemplateIsCopied)
{
    TestSupport::TempDir folder;
    std::vector<std::string> lines;
    zelk::TrackingStore made(folder / "made.sqlite", "",
                             [&](const std::string& line) { lines.push_back(line); });
    // The rows go in out of order on purpose, so that the order read back comes from the store's
    // sort and not from the insertion.
    made.insertEvents({fnd::Dictionary{{"eventType", "5"}, {"session", "b"}, {"step", "2"}},
                       fnd::Dictionary{{"eventType", "6"}, {"session", "a"}, {"step", "9"}},
                       fnd::Dictionary{{"eventType", "5"}, {"session", "a"}, {"step", "3"}}});
    std::vector<std::string> order;
    for (const fnd::Dictionary& row : made.selectEvents(10))
        order.push_back(fnd::stringValue(row["session"]) + fnd::stringValue(row["step"]));
    EXPECT_EQ(order, (std::vector<std::string>{"a3", "a9", "b2"})) << "by session, then step";
    // The function given says which types may stay, not which ones to remove. It answers false for
    // type 5, so both rows of that type go and the single row of type 6 is left.
    made.removeDisabledEvents([](int type) { return type != 5; });
    EXPECT_EQ(made.count(), 1);

    // A template among the resources is copied as it is.
    zelk::TrackingStore copied(folder / "copied.sqlite", folder / "made.sqlite", [](const std::string&) {});
    EXPECT_EQ(copied.count(), 1);
    // A template that cannot be read leaves no database: nothing is stored, and nothing breaks.
    zelk::TrackingStore missing(folder / "none.sqlite", folder / "absent.sqlite", [](const std::string&) {});
    missing.insertEvents({fnd::Dictionary{{"eventType", "1"}}});
    EXPECT_EQ(missing.count(), 0);
    EXPECT_TRUE(missing.selectEvents(5).empty());
}

TEST(TrackingStore, SqlitesOwnMemoryComesFromItsPoolAndARepeatedFlushCarvesNoMore)
{
    TestSupport::TempDir folder;
    zelk::TrackingStore store(folder / "pooled.sqlite", "", [](const std::string&) {});
    // The database is opened before the pool is asked about, and a failure of either stops the
    // test, because the figures below would then say nothing.
    ASSERT_TRUE(store.open());
    ASSERT_TRUE(zelk::serveSqliteMemory()) << "SQLite takes the pool before its first use";
    fnd::MemoryPool::Figures afterRound[3];
    // The first round makes SQLite take blocks from the pool and the second may still add some.
    // From then on the same work must be served from released blocks, so the third round is
    // compared with the second.
    for (int round = 0; round < 3; ++round) {
        std::vector<fnd::Dictionary> events;
        // The types, sessions and value lengths of 20 to 59 characters are mixed, so that the sort
        // has real work and blocks of different sizes are asked for.
        for (int i = 0; i < 150; ++i)
            events.push_back(fnd::Dictionary{{"eventType", std::to_string(i % 7)},
                                             {"session", std::string(1, char('a' + i % 3))},
                                             {"step", std::to_string(i)},
                                             {"eventValue01", std::string(size_t(20 + i % 40), 'v')}});
        store.insertEvents(events);
        // The batch's sort and its integer columns read as text are SQLite's own work.
        int visited = store.visitEvents(200, [](const zelk::TrackingStore::EventTexts&) {});
        EXPECT_EQ(visited, 150);
        store.deleteEvents(150);
        // The figures are taken after the delete, so each round is measured with an empty table.
        afterRound[round] = zelk::sqliteMemory();
    }
    EXPECT_EQ(store.count(), 0);
    // A pool that was never used would pass the equality below as well; this check rules that out.
    // No block may come from the heap either.
    EXPECT_GT(afterRound[0].mlCarved, 0u);
    EXPECT_EQ(afterRound[2].mlHeapBlocks, 0);
    EXPECT_EQ(afterRound[2].mlCarved, afterRound[1].mlCarved) << "the blocks released are served again";
}

} // namespace
