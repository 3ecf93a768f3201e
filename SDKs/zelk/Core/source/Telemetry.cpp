/*
 * Buffers tracking events in memory, moves them to an SQLite table and builds a post's JSON body
 * from the table's first rows. An event enters through logVyServer(), is buffered in the user info
 * under its type, ordinal and session, and reaches the TrackingStore at flush(); eventsBody()
 * flushes first, then reads a batch. The counters must agree with the buffer, because a record is
 * found again through its type's counter. eventsBody() leaves the number of rows it wrote in the
 * controller, and deleteEvents() sorts as the select does, so that number names the rows of the
 * body.
 */
#include "zelkcore/Telemetry.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <set>

#include "fnd/Conversions.h"
#include "fnd/DateFormatter.h"
#include "fnd/Device.h"
#include "fnd/Json.h"
#include "Platform/Utf8.h"
#include "zelkcore/CoreSdk.h"
#include "SqliteMemory.h"
#include "zelkengine/CoreController.h"

namespace zelk {

namespace {

// Limit of the memory buffer, not of the table; logVyServer() and addEventToArray() both test
// against it.
constexpr int K_MAX_EVENTS_CACHE = 100;
constexpr const char* K_SCHEMA = "CREATE TABLE IF NOT EXISTS trackingdb (session TEXT, eventType INTEGER, "
                                 "step INTEGER, priority INTEGER, eventKeyType01 INTEGER, eventValue01 TEXT, "
                                 "eventKeyType02 INTEGER, eventValue02 TEXT, timestamp TEXT)";
// Shared by the select and the delete, so that deleting n rows removes the n rows a select
// returned, as long as no row that sorts earlier came in between. The rowid at the end settles
// ties; without it, equal rows could come out in either order. A session begins with its UTC time,
// so sorting it as text puts older sessions first.
#define ZELK_BATCH_ORDER " ORDER BY priority, session, step, rowid"
constexpr const char* K_BATCH_ORDER = ZELK_BATCH_ORDER;
// Readers name these columns by position through K_EVENT_FIELDS, so the two orders must change
// together. The priority takes part in the sort but is not returned.
constexpr const char* K_SELECT =
    "SELECT session, eventType, step, eventKeyType01, eventValue01, eventKeyType02, "
    "eventValue02, timestamp FROM trackingdb" ZELK_BATCH_ORDER " LIMIT ?";
constexpr const char* K_DELETE_ROWS =
    "DELETE FROM trackingdb WHERE rowid IN (SELECT rowid FROM trackingdb" ZELK_BATCH_ORDER " LIMIT ?)";
#undef ZELK_BATCH_ORDER
// Room for the log's lines and for a post of a full batch (200 events of about 150 bytes each).
constexpr size_t K_LINE_ROOM = 256;
// 200 events of 150 bytes take 30,000 of these 49,152 bytes, which leaves room for the fields
// ahead of the events. A longer body still works; the text then grows.
constexpr size_t K_BODY_ROOM = 48 * 1024;
// The body's stand-in when a text is not UTF-8. Made as the program starts: a function's own
// static would register its destructor at the first post, and the C library's list of those may
// then take a block from the heap in a play frame.
const std::string K_TELEMETRY_REFUSED_BODY = "{}";
constexpr const char* K_COUNT = "SELECT COUNT(*) FROM trackingdb";
constexpr const char* K_INSERT =
    "INSERT INTO trackingdb (session, eventType, step, priority, eventKeyType01, "
    "eventValue01, eventKeyType02, eventValue02, timestamp) VALUES (?,?,?,?,?,?,?,?,?)";
// Most important first. When the buffer is full, addEventToArray() looks for a record to drop from
// the end of this order, so the purge record's own type, 70000, comes last in line for removal.
const char* const K_PRIORITY_ORDER[] = {"70000", "30004", "10000", "10001", "10002", "10003", "30000",
                                        "30001", "50001", "50002", "50003", "60001", "60002"};

// A statement prepared for one operation; finalized when it goes.
class Statement {
public:
    // A null connection or a failed prepare leaves the statement null: test ok() before binding or
    // stepping. Finalizing a null statement does nothing, so the destructor needs no test.
    Statement(sqlite3* db, const char* sql)
    {
        if (db)
            sqlite3_prepare_v2(db, sql, -1, &mp, nullptr);
    }
    ~Statement() { sqlite3_finalize(mp); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return mp != nullptr; }
    sqlite3_stmt* get() const { return mp; }
    void bindText(int index, const std::string& text)
    {
        sqlite3_bind_text(mp, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
    }
    void bindInt(int index, int64_t value) { sqlite3_bind_int64(mp, index, value); }
    std::string text(int column) const
    {
        const unsigned char* value = sqlite3_column_text(mp, column);
        return value ? std::string(reinterpret_cast<const char*>(value),
                                   size_t(sqlite3_column_bytes(mp, column)))
                     : std::string();
    }

private:
    sqlite3_stmt* mp = nullptr;
};

} // namespace

// The text has 15 characters, eight for the day, an underscore and six for the time.
// generateSession() relies on this: without the underscore it gets 14 digits.
std::string utcTimeText(const fnd::Date& date)
{
    static const fnd::DateFormatter formatter("yyyyMMdd_HHmmss", fnd::TimeZone::utc());
    return formatter.stringFromDate(date);
}

// Touches no file; the database is made and opened by the first open(), directly or through
// kept().
TrackingStore::TrackingStore(std::string path, std::string templatePath, Log log)
    : mPath(std::move(path)), mTemplatePath(std::move(templatePath)), mLog(std::move(log))
{
    mLine.reserve(K_LINE_ROOM);
}

// The statements go before the connection: sqlite3_close() refuses to close one that still has
// unfinalized statements and would leave it open. Slots that were never prepared are null, which
// finalize accepts.
TrackingStore::~TrackingStore()
{
    for (sqlite3_stmt* statement : {mpInsert, mpCount, mpBegin, mpCommit, mpSelect, mpDelete})
        sqlite3_finalize(statement);
    sqlite3_close(mpDb);
}

// Cheap to call again, since an open connection returns at once; kept() calls it before handing
// out a statement. After a failure mpDb is null again, so the next call makes a new attempt.
bool TrackingStore::open()
{
    if (mpDb)
        return true;
    // Must come before createDb(), which may itself open a connection to apply the schema.
    serveSqliteMemory();
    createDb();
    // Without the CREATE flag a missing file is an error here, instead of becoming an empty
    // database that has no table. This is also how a failed createDb() shows, as its result is not
    // tested above.
    if (sqlite3_open_v2(mPath.c_str(), &mpDb, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        mLog(std::string("Error while opening Database: '") + (mpDb ? sqlite3_errmsg(mpDb) : "no memory") +
             "'");
        // SQLite usually returns a handle even when opening fails. It carries the error message,
        // so it is closed after the log line and not before.
        sqlite3_close(mpDb);
        mpDb = nullptr;
        return false;
    }
    // Preparing reads the schema: done here, not at the first flush.
    kept(mpCount, K_COUNT);
    // kept() calls open() in turn, but mpDb is already set, so that inner call returns true at
    // once.
    kept(mpInsert, K_INSERT);
    kept(mpBegin, "BEGIN");
    kept(mpCommit, "COMMIT");
    kept(mpSelect, K_SELECT);
    kept(mpDelete, K_DELETE_ROWS);
    return true;
}

// Joins the pieces in mLine, whose room is kept between calls, so a line of up to 256 bytes needs
// no new memory. The pieces may view a caller's local buffer, as they are copied before the log
// sees them.
void TrackingStore::logLine(std::initializer_list<std::string_view> pieces)
{
    mLine.clear();
    for (std::string_view piece : pieces)
        mLine += piece;
    mLog(mLine);
}

// Meant for statements that return no rows: a single step does the whole work, and the reset makes
// the statement ready for the next flush.
void TrackingStore::run(sqlite3_stmt*& slot, const char* sql)
{
    if (sqlite3_stmt* statement = kept(slot, sql)) {
        sqlite3_step(statement);
        sqlite3_reset(statement);
    }
}

// Prepares the statement on first use and afterwards only resets it. A reset keeps the earlier
// bindings, so callers must bind their parameters anew. The result is null when the database
// cannot be opened or the SQL cannot be prepared; the slot then stays null and the next call tries
// again.
sqlite3_stmt* TrackingStore::kept(sqlite3_stmt*& slot, const char* sql)
{
    if (!open())
        return nullptr;
    if (slot)
        sqlite3_reset(slot);
    else
        sqlite3_prepare_v2(mpDb, sql, -1, &slot, nullptr);
    return slot;
}

bool TrackingStore::createFromSchema(const std::string& path)
{
    serveSqliteMemory();
    sqlite3* db = nullptr;
    const bool made = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                      nullptr) == SQLITE_OK &&
                      sqlite3_exec(db, K_SCHEMA, nullptr, nullptr, nullptr) == SQLITE_OK;
    // Closed whether or not the steps above worked, because a failed open can still leave a handle
    // to release.
    const bool closed = sqlite3_close(db) == SQLITE_OK;
    if (!made || !closed) {
        // createDb() accepts a file by its size alone, so a half-made one left here would pass as
        // a good database on the next run.
        std::remove(path.c_str());
        return false;
    }
    return true;
}

// Makes sure a file that is not empty stands at mPath: the one found there, a copy of the
// template, or a new one from the schema when there is no template path. After a success mbCreated
// skips the check; after a failure the next call starts over.
bool TrackingStore::createDb()
{
    if (mbCreated)
        return true;
    mLog("Checking DB file exists at path: " + mPath);
    FILE* existing = std::fopen(mPath.c_str(), "rb");
    if (existing) {
        std::fseek(existing, 0, SEEK_END);
        const long size = std::ftell(existing);
        std::fclose(existing);
        // Only the size is judged, not the contents. An empty file is deleted and made anew below.
        if (size > 0) {
            mLog("DB File Exists and contents are good.");
            mbCreated = true;
            return true;
        }
        mLog("DB File Exists but contents are exmpty");
        std::remove(mPath.c_str());
    }
    mLog("DB File Not exists at path: " + mPath);
    bool made = false;
    // Why the copy or the creation failed, for the log.
    std::string error = "no template and no schema";
    if (!mTemplatePath.empty()) {
        mLog("Testing DB Path: " + mTemplatePath + " File Path: " + mPath);
        mLog("DB File Copying From: " + mTemplatePath + " to: " + mPath);
        FILE* from = std::fopen(mTemplatePath.c_str(), "rb");
        // The target is opened only once the template is, so a template that cannot be read does
        // not leave an empty file behind.
        FILE* to = from ? std::fopen(mPath.c_str(), "wb") : nullptr;
        if (from && to) {
            char buffer[4096];
            size_t n;
            made = true;
            while ((n = std::fread(buffer, 1, sizeof buffer, from)) > 0)
                made = made && std::fwrite(buffer, 1, n, to) == n;
        }
        // The reason is read before the files are closed, since fclose() may change errno.
        if (!made)
            error = std::strerror(errno);
        if (from)
            std::fclose(from);
        // The last buffered bytes are written by fclose(), so a full disk may show only here. An
        // earlier failure keeps its own error text.
        if (to && std::fclose(to) != 0 && made) {
            made = false;
            error = std::strerror(errno);
        }
    } else {
        // No template among the resources: the same table from its schema.
        made = createFromSchema(mPath);
        error = "the schema could not be applied";
    }
    if (!made) {
        mLog("Error!!!!! Not able to create tracking dabase -- " + mPath + ": " + error);
        // Takes away a partial copy, which would otherwise pass the size test next time.
        std::remove(mPath.c_str());
        return false;
    }
    ::chmod(mPath.c_str(), 0600);
    mbCreated = true;
    // Set only for a file made by this object, not for one found in place; makeStore() uses it to
    // decide whether an unused file may be deleted.
    mbMadeFile = true;
    return true;
}

// Returns 0 for an unreadable table as well as for an empty one, which is why insertEvents() tests
// mpDb separately.
int TrackingStore::countRows()
{
    sqlite3_stmt* statement = kept(mpCount, K_COUNT);
    if (!statement || sqlite3_step(statement) != SQLITE_ROW)
        return 0;
    const int rows = sqlite3_column_int(statement, 0);
    sqlite3_reset(statement); // ends the read
    return rows;
}

int TrackingStore::count()
{
    return countRows();
}

void TrackingStore::insertEvents(const std::vector<fnd::Dictionary>& events)
{
    // The count and the inserts on the kept connection, every statement prepared once.
    const int rows = countRows();
    char number[24];
    std::snprintf(number, sizeof number, "%d", rows);
    logLine({"Events in DB Store: ", number});
    // At the limit the whole batch is dropped with a log line, and flush() empties its buffer all
    // the same.
    if (rows >= K_TRACKING_TABLE_LIMIT) {
        mLog("Events Array Count: " + std::to_string(events.size()));
        return;
    }
    if (!mpDb)
        return;
    // One transaction for the batch: outside it each insert would be a commit of its own, with its
    // own write to disk. Each way out of the loop below leads to the COMMIT.
    run(mpBegin, "BEGIN");
    int64_t lastRow = 0;
    int total = rows;
    sqlite3_stmt* insert = kept(mpInsert, K_INSERT);
    for (const fnd::Dictionary& event : events) {
        // The table never grows past its limit, whatever row ids earlier deletions left.
        if (total >= K_TRACKING_TABLE_LIMIT)
            break;
        if (!insert) {
            mLog(std::string("Error while inserting data '") + sqlite3_errmsg(mpDb) + "'");
            break;
        }
        // SQLite refuses to bind to a statement that has been stepped and not reset.
        sqlite3_reset(insert);
        // A text value is bound where the event holds it, which outlives the step; any other
        // value as its text, held here until the step is done.
        std::string held[4];
        const auto bindText = [&](int index, const char* key, std::string& store) {
            const fnd::Value& value = event[key];
            const std::string* text = value.asString();
            if (!text) {
                store = value.isNull() ? std::string() : fnd::stringValue(value);
                text = &store;
            }
            sqlite3_bind_text(insert, index, text->data(), int(text->size()), SQLITE_STATIC);
        };
        // The numbers are the places of the question marks in K_INSERT, counted from 1, and must
        // follow its column list.
        bindText(1, "session", held[0]);
        sqlite3_bind_int64(insert, 2, fnd::intValue(event["eventType"]));
        sqlite3_bind_int64(insert, 3, fnd::intValue(event["step"]));
        sqlite3_bind_int64(insert, 4, fnd::intValue(event["priority"]));
        sqlite3_bind_int64(insert, 5, fnd::intValue(event["eventKeyType01"]));
        bindText(6, "eventValue01", held[1]);
        sqlite3_bind_int64(insert, 7, fnd::intValue(event["eventKeyType02"]));
        bindText(8, "eventValue02", held[2]);
        bindText(9, "timestamp", held[3]);
        // A row that fails is logged and skipped while the rest go on; only stored rows count
        // towards the limit.
        if (sqlite3_step(insert) == SQLITE_DONE) {
            lastRow = sqlite3_last_insert_rowid(mpDb);
            ++total;
        } else {
            mLog(std::string("Error while inserting data '") + sqlite3_errmsg(mpDb) + "'");
        }
        // The bound texts go with this event.
        sqlite3_reset(insert);
        // A reset alone keeps the bindings, which would then point at texts that end with this
        // pass of the loop.
        sqlite3_clear_bindings(insert);
    }
    run(mpCommit, "COMMIT");
    // Stays 0 when no row was stored.
    std::snprintf(number, sizeof number, "%lld", static_cast<long long>(lastRow));
    logLine({"Last ROW Inserted at '", number, "'"});
}

// Calls visit once per row, in batch order, and returns the number of rows. The views point into
// SQLite's own memory and end with the next step or the reset, so a visitor that wants to keep a
// text must copy it.
int TrackingStore::visitEvents(int n, const std::function<void(const EventTexts& texts)>& visit)
{
    char number[16];
    std::snprintf(number, sizeof number, "%d", n);
    logLine({"Selecting Events Count '", number, "'"});
    sqlite3_stmt* select = kept(mpSelect, K_SELECT);
    if (!select)
        return 0;
    // SQLite takes a negative LIMIT as no limit; without the clamp, -1 would return the whole
    // table instead of nothing.
    sqlite3_bind_int64(select, 1, std::max(n, 0));
    int rows = 0;
    EventTexts texts;
    while (sqlite3_step(select) == SQLITE_ROW) {
        for (int column = 0; column < int(texts.size()); ++column) {
            // Integer columns come back as text too. The text is asked for before its byte count,
            // because that call makes the conversion the count refers to. NULL becomes an empty
            // view.
            const unsigned char* value = sqlite3_column_text(select, column);
            texts[size_t(column)] = value ? std::string_view(reinterpret_cast<const char*>(value),
                                                             size_t(sqlite3_column_bytes(select, column)))
                                          : std::string_view();
        }
        visit(texts);
        ++rows;
    }
    sqlite3_reset(select); // ends the read
    std::snprintf(number, sizeof number, "%d", rows);
    logLine({"Selected Events Count '", number, "'"});
    return rows;
}

// Copies each row into a dictionary, since the views do not outlast the visit.
std::vector<fnd::Dictionary> TrackingStore::selectEvents(int n)
{
    std::vector<fnd::Dictionary> out;
    visitEvents(n, [&out](const EventTexts& texts) {
        fnd::Dictionary row;
        for (size_t i = 0; i < texts.size(); ++i)
            row.set(K_EVENT_FIELDS[i], std::string(texts[i]));
        out.push_back(std::move(row));
    });
    return out;
}

void TrackingStore::deleteEvents(int n)
{
    // A kept statement, and the log's line written into kept text: a post's answer in play takes
    // no memory here.
    sqlite3_stmt* remove = kept(mpDelete, K_DELETE_ROWS);
    if (!remove)
        return;
    // Clamped as in visitEvents(): a negative limit would empty the table.
    sqlite3_bind_int64(remove, 1, std::max(n, 0));
    if (sqlite3_step(remove) == SQLITE_DONE) {
        char number[24];
        std::snprintf(number, sizeof number, "%d", sqlite3_changes(mpDb));
        logLine({"'", number, "' events deleted"});
    } else {
        mLog(std::string("Error while deleting data '") + sqlite3_errmsg(mpDb) + "'");
    }
    sqlite3_reset(remove);
}

// Looks for refused types among the first 1000 rows in batch order, then deletes each such type
// from the whole table. The set gives one DELETE per type, however many rows carry it.
void TrackingStore::removeDisabledEvents(const std::function<bool(int type)>& allow)
{
    std::set<int> refused;
    for (const fnd::Dictionary& event : selectEvents(1000)) {
        const int type = fnd::intValue(event["eventType"]);
        if (!allow(type))
            refused.insert(type);
    }
    mLog("Removing " + std::to_string(refused.size()) + " Disabled Events");
    for (int type : refused) {
        Statement remove(mpDb, "DELETE FROM trackingdb WHERE eventType = ?");
        if (!remove.ok()) {
            mLog("Remove Disabled Events : Unable to prepare statement.");
            return;
        }
        remove.bindInt(1, type);
        if (sqlite3_step(remove.get()) != SQLITE_DONE) {
            mLog("Remove Disabled Events : Unable to execute statement.");
            return;
        }
    }
}

Telemetry::Telemetry(CoreSdk& sdk) : mSdk(sdk)
{
    randomDigit = [] {
        // Seeded once, at the first digit asked for, and shared by all later calls.
        static std::mt19937 generator{std::random_device{}()};
        return int(generator() % 10u);
    };
    // Asked anew each time with the current time, because the abbreviation can change with
    // daylight saving.
    timeZoneAbbreviation = [this] { return fnd::TimeZone::system().abbreviation(now()); };
}

Telemetry::~Telemetry() = default;

// The sell id is compared only until the first use. From then on the same store is returned, even
// if the sell id changes later, so events stay in one file.
TrackingStore& Telemetry::store()
{
    if (!mbStoreUsed) {
        const int sellId = mSdk.started() ? mSdk.userInfo().m_iAppSellId : -1;
        if (!mStore || sellId != miStoreSellId)
            makeStore(sellId);
        mbStoreUsed = true;
    }
    return *mStore;
}

// Does early what the first flush and post would otherwise do: opening the database, preparing
// statements and reserving room. It leaves mbStoreUsed false, so store() can still switch to
// another file if the sell id changes before the first event is written.
void Telemetry::prepareStore()
{
    if (mbStoreUsed)
        return;
    const int sellId = mSdk.started() ? mSdk.userInfo().m_iAppSellId : -1;
    if (!mStore || sellId != miStoreSellId)
        makeStore(sellId);
    mStore->open();
    mBody.reserve(K_BODY_ROOM);
    mFlushed.reserve(K_MAX_EVENTS_CACHE);
    // The C library reads the system's zone rules at its first local time (a file read through a
    // buffer of its own, and the zone's names): read now, not at the first post's time zone.
    fnd::TimeZone::prepareSystem();
}

void Telemetry::makeStore(int sellId)
{
    const fnd::FileManager& files = *mSdk.setup().files;
    const std::string caches = files.sandbox().cachesDirectory();
    files.createDirectory(caches);
    if (sellId <= 0)
        mSdk.log().warn("Warning!!!!Creating DB: App Sell Id is Not Set.");
    // A sell id of 1234 gives "/1234_trackingdb.sqlite". The value -1, used before the SDK has
    // started, gives the plain name; 0 is warned about above but still gets
    // "/0_trackingdb.sqlite".
    const std::string path = caches + (sellId == -1 ? std::string("/trackingdb.sqlite")
                                                    : "/" + std::to_string(sellId) + "_trackingdb.sqlite");
    if (mStore) {
        // Made ahead for a sell id that changed before any use: the first use would never have
        // made that file.
        const std::string unused = mStore->madeFile() ? mStore->path() : std::string();
        mStore.reset(); // its connection closes first
        // The path is empty for a file that was already there, so events from an earlier run are
        // not deleted.
        if (!unused.empty())
            std::remove(unused.c_str());
    }
    mStore.emplace(path, mSdk.setup().bundle->pathForResource("trackingdb", "sqlite"),
                   [this](const std::string& line) { mSdk.log().print(line); });
    miStoreSellId = sellId;
}

void Telemetry::setEventsPriority()
{
    mEventsOrder.assign(std::begin(K_PRIORITY_ORDER), std::end(K_PRIORITY_ORDER));
}

void Telemetry::fillEventsCounterDefaults()
{
    // Counters that hold the types of the priority order and no other, in that order (as they do
    // after any flush), go back to "0" in place: a flush in play builds no dictionary anew.
    std::optional<fnd::Dictionary>& kept = mSdk.userInfo().m_EventsCounter;
    const auto sameTypes = [this](const fnd::Dictionary& counters) {
        // This form of std::equal also compares the lengths, so a missing or an additional counter
        // counts as a difference.
        return std::equal(
            counters.begin(), counters.end(), mEventsOrder.begin(), mEventsOrder.end(),
            [](const fnd::Dictionary::Entry& entry, const std::string& type) { return entry.first == type; });
    };
    if (kept && sameTypes(*kept)) {
        for (const std::string& type : mEventsOrder)
            *kept->find(type) = fnd::Value("0");
        return;
    }
    fnd::Dictionary counters;
    for (const std::string& type : mEventsOrder)
        counters.set(type, "0");
    kept = std::move(counters);
}

// The third buffered 10001 event of session S has the key "10001-3-S". Ordinals start at 1 and
// grow with the counter, so the counter's value names the newest record of its type.
std::string Telemetry::key(const std::string& type, int ordinal) const
{
    return type + "-" + std::to_string(ordinal) + "-" + mSession;
}

int Telemetry::counter(const std::string& type) const
{
    const auto& counters = mSdk.userInfo().m_EventsCounter;
    return counters ? fnd::intValue((*counters)[type]) : 0;
}

void Telemetry::setCounter(const std::string& type, int value)
{
    auto& counters = mSdk.userInfo().m_EventsCounter;
    if (!counters)
        counters.emplace();
    counters->set(type, std::to_string(value));
}

// Builds 24 characters: 14 digits of UTC time, then up to 10 from the uid or the device id, then
// random digits as needed. With the uid "123456789012" the last ten, "3456789012", are used;
// "5678" is followed by six random digits.
std::string Telemetry::generateSession()
{
    // The order is filled for the first session only, so types appended later by addEventToArray()
    // keep their place.
    if (mSession.empty() && mEventsOrder.empty())
        setEventsPriority();
    std::string id = utcTimeText(now());
    id.erase(std::remove(id.begin(), id.end(), '_'), id.end());
    const size_t room = 24 - std::min<size_t>(id.size(), 24);
    const std::optional<std::string>& uid = mSdk.userInfo().m_VYUID;
    if (uid) {
        id += uid->size() > room ? uid->substr(uid->size() - room) : *uid;
    } else {
        const std::string device = mSdk.deviceId();
        // The last eight hex digits are written in decimal: "0000ABCD" gives 43981 and leaves five
        // places for random digits. Eight hex digits make at most 4294967295, ten digits, which
        // just fits. A tail that is not hex adds nothing, and all ten places are random.
        const std::string tail = device.size() > 8 ? device.substr(device.size() - 8) : device;
        char* end = nullptr;
        const unsigned long number = std::strtoul(tail.c_str(), &end, 16);
        if (!tail.empty() && end && *end == '\0') {
            const std::string digits = std::to_string(uint32_t(number));
            id += digits.size() > room ? digits.substr(digits.size() - room) : digits;
        }
    }
    while (id.size() < 24)
        id += char('0' + randomDigit());
    mSession = id.substr(0, 24);
    return mSession;
}

// Either logging flag refuses all types; otherwise just those in the disabled list are refused.
bool Telemetry::allowEvent(int eventType) const
{
    const CoreUserInfo& info = mSdk.userInfo();
    if (info.m_bUserLoggingDisabled || info.m_bAppLoggingDisabled)
        return false;
    return std::none_of(info.m_DisabledEvents.begin(), info.m_DisabledEvents.end(),
                        [eventType](const fnd::Value& v) { return fnd::intValue(v) == eventType; });
}

bool Telemetry::getLoggingDisable()
{
    mSdk.checkController();
    // Reports the user's setting alone; the app's flag can still refuse events in allowEvent().
    return mSdk.userInfo().m_bUserLoggingDisabled;
}

void Telemetry::setLoggingDisable(bool disabled)
{
    mSdk.checkController();
    mSdk.userInfo().m_bUserLoggingDisabled = disabled;
}

// Moves the whole buffer into the table. With an empty buffer it returns early, so the store is
// not created or opened for nothing.
void Telemetry::flush()
{
    CoreUserInfo& info = mSdk.userInfo();
    if (!info.m_TrackingData || info.m_TrackingData->empty())
        return;
    // The buffered events are cleared below: they are moved out, not copied, into a list kept
    // with room for a full buffer. The dictionary hands its entries out read-only; it is this
    // object's own, not const.
    std::vector<fnd::Dictionary>& events = mFlushed;
    events.clear();
    for (const auto& [name, value] : *info.m_TrackingData)
        if (fnd::Dictionary* event = const_cast<fnd::Value&>(value).asDictionary())
            events.push_back(std::move(*event));
    store().insertEvents(events);
    events.clear();
    // Buffer and counters are cleared together. A counter left above zero would name a record that
    // is gone, and addEventToArray() would remove nothing while believing it had made room.
    info.m_TrackingData->clear();
    fillEventsCounterDefaults();
}

// Counts dropped events in a single 70000 record: the first drop creates it with the value 1, and
// later ones add 1 and renew its timestamp. After a flush the counter is 0 and a new record
// begins. The buffer must exist, as it is used without a test.
void Telemetry::logPurgeEvent()
{
    fnd::Dictionary& buffer = *mSdk.userInfo().m_TrackingData;
    const int purged = counter("70000");
    if (purged > 0) {
        if (fnd::Value* record = buffer.find(key("70000", purged)))
            if (fnd::Dictionary* event = record->asDictionary()) {
                event->set("eventValue01", std::to_string(fnd::intValue((*event)["eventValue01"]) + 1));
                event->set("timestamp", utcTimeText(now()));
                return;
            }
    }
    buffer.set(key("70000", 1), fnd::Dictionary{{"eventType", "70000"},
                                                {"step", std::to_string(++miStep)},
                                                {"session", mSession},
                                                {"eventKeyType01", "5"},
                                                {"eventValue01", "1"},
                                                {"eventKeyType02", ""},
                                                {"eventValue02", ""},
                                                {"timestamp", utcTimeText(now())}});
    setCounter("70000", 1);
}

// Files the event under its type's next ordinal. In a full buffer it first removes the newest
// record of the least important type present, walking the order from its end. If that walk meets
// the event's own type with no record held, everything less important is absent too, so the new
// event is the one dropped and counted.
void Telemetry::addEventToArray(int eventType, fnd::Dictionary event)
{
    const std::string type = std::to_string(eventType);
    if (std::find(mEventsOrder.begin(), mEventsOrder.end(), type) == mEventsOrder.end()) {
        // A type outside the fixed order joins at the end, which makes it the first candidate for
        // removal.
        mEventsOrder.push_back(type);
        setCounter(type, 0);
    }
    fnd::Dictionary& buffer = *mSdk.userInfo().m_TrackingData;
    int ordinal = 0;
    if (int(buffer.size()) < K_MAX_EVENTS_CACHE) {
        ordinal = counter(type) + 1;
        setCounter(type, ordinal);
    } else {
        bool made = false;
        for (auto it = mEventsOrder.rbegin(); it != mEventsOrder.rend() && !made; ++it) {
            const std::string& other = *it;
            const int held = counter(other);
            if (held > 0) {
                // With forty 50001 records and none of a later type, this removes number 40 and
                // the counter drops to 39, so the remaining ordinals have no gap.
                buffer.remove(key(other, held));
                setCounter(other, held - 1);
                logPurgeEvent();
                ordinal = counter(type) + 1;
                setCounter(type, ordinal);
                made = true;
            } else if (other == type) {
                logPurgeEvent();
                return;
            }
        }
        if (!made)
            return;
    }
    buffer.set(key(type, ordinal), std::move(event));
}

// Returns true when the event was handed to the buffer and also when the user has turned logging
// off; false means that the type, or the app's logging as a whole, is refused. For some types it
// logs a second event, the session's length, ahead of the one asked for.
bool Telemetry::logVyServer(int eventType, int keyType1, const std::optional<std::string>& value1,
                            int keyType2, const std::optional<std::string>& value2, const fnd::Date& date)
{
    mSdk.log().print("Logging Server: " + std::to_string(eventType));
    mSdk.checkController();
    CoreUserInfo& info = mSdk.userInfo();
    if (info.m_bUserLoggingDisabled)
        return true;
    if (mSession.empty())
        generateSession();
    // Comes after generateSession(), which fills the type order that the counters are made from.
    if (!info.m_EventsCounter)
        fillEventsCounterDefaults();
    CoreController& controller = mSdk.engine().controller();
    if (!mbScheduleSet) {
        // The schedule's defaults: the first post a minute after start, then every ten minutes.
        mbScheduleSet = true;
        // A start time that was already set is kept; the interval is set in either case.
        if (controller.eventsSendStartTime() == 0)
            controller.setEventsSendStartTime(60.0);
        controller.setEventsSendInterval(600.0);
    }
    if (mbRefreshEventFilters) {
        mbRefreshEventFilters = false;
        controller.addState(10, controller.getNextRequestId());
    }
    if (!allowEvent(eventType))
        return false;
    // The queue is checked because otherwise each event logged before the uid arrives would ask
    // for another one.
    if (!info.m_VYUID && !controller.isUIDReqInQ() && controller.connectionType() != "N")
        controller.addState(K_STATE_REQUIRE_UID, controller.getNextRequestId());
    if (!info.m_TrackingData)
        info.m_TrackingData.emplace();

    std::optional<std::string> first = value1;
    // Types 20000 and 20001 carry the type of the last ordinary event in place of the caller's
    // value: after a 50001 event, eventValue01 is "50001". These two, 20002, 30043 and 30044 do
    // not become the last type themselves.
    if (eventType == 20000 || eventType == 20001) {
        first = std::to_string(miLastEventType);
        keyType1 = 15;
    } else if (eventType != 20002 && eventType != 30043 && eventType != 30044) {
        miLastEventType = eventType;
    }
    // Types 10000 to 10004 start the session clock, and 20000 to 20003 stop it and log the length
    // as 10005. That type lies in neither range, so the inner call cannot start another one.
    if (eventType >= 10000 && eventType <= 10004) {
        mSessionStarted = date;
    } else if (eventType >= 20000 && eventType <= 20003 && mSessionStarted) {
        // Whole seconds, rounded down: 95.7 becomes 95. The absolute value keeps the length
        // positive if the clock was set back meanwhile.
        const int64_t seconds = int64_t(std::fabs(now().secondsSince(*mSessionStarted)));
        mSdk.log().print("Session Time: " + std::to_string(seconds));
        // Cleared before the inner call, so one start yields one length even if several stopping
        // events follow.
        mSessionStarted.reset();
        // Logged before the outer event takes its step, so the length gets the lower step number.
        // The inner call also changes miLastEventType, which is why the outer value was read
        // earlier.
        logVyServer(10005, 7, std::to_string(seconds), 0, std::nullopt, now());
    }
    fnd::Dictionary event{{"eventType", std::to_string(eventType)},
                          {"step", std::to_string(++miStep)},
                          {"session", mSession},
                          {"eventKeyType01", std::to_string(keyType1)},
                          {"eventValue01", first.value_or("")},
                          {"eventKeyType02", std::to_string(keyType2)},
                          {"eventValue02", value2.value_or("")},
                          {"timestamp", utcTimeText(date)}};
    // Other types empty a full buffer into the table first. Types 20000 and 20001 do not write to
    // the database here, so they are the ones that can reach the removal branch of
    // addEventToArray().
    if (int(info.m_TrackingData->size()) >= K_MAX_EVENTS_CACHE && eventType != 20000 && eventType != 20001)
        flush();
    addEventToArray(eventType, std::move(event));
    return true;
}

// Only asks for a post and returns its request id; the body is not built here. The batch size left
// in the controller, 200 rows or 100 by connection type, is what eventsBody() reads.
int Telemetry::postEventsData()
{
    mSdk.checkController();
    CoreController& controller = mSdk.engine().controller();
    const int requestId = controller.getNextRequestId();
    controller.forcePostEventsData(requestId);
    mSdk.engine().identity().forcePosting = true;
    controller.setEventsToPost(
        (controller.connectionType() == "W" || controller.connectionType() == "G") ? 200 : 100);
    return requestId;
}

// More than a getter: like any call of eventsBody() it flushes the buffer and may change the
// controller's batch size. The caller gets a copy that later bodies do not overwrite.
std::string Telemetry::getEventsData()
{
    return eventsBody();
}

const std::string& Telemetry::eventsBody()
{
    // Flushed first, so that events still in memory can be part of this body.
    flush();
    CoreUserInfo& info = mSdk.userInfo();
    CoreController& controller = mSdk.engine().controller();
    // The body as a JSON writer writes the post's dictionary (names in this order, compact, its
    // escapes), written straight from the rows; any text that is not UTF-8 refuses the whole body,
    // which is then "{}".
    bool valid = true;
    mBody.clear();
    char separator = '{';
    // The separator is a brace for the first field and a comma afterwards, so the first call also
    // opens the object. The row function below sets it back to a brace, and the same code then
    // opens each event.
    const auto add = [&](std::string_view name, std::string_view text) {
        mBody += separator;
        fnd::appendJsonText(mBody, name);
        mBody += ':';
        fnd::appendJsonText(mBody, text);
        valid = valid && Platform::IsValidUtf8(text);
        separator = ',';
    };
    add("uid", info.m_VYUID ? std::string_view(*info.m_VYUID) : std::string_view());
    add("sellId", std::to_string(info.m_iAppSellId));
    add("now_timestamp", utcTimeText(now()));
    add("timezone", timeZoneAbbreviation());
    add("networkAccess", controller.connectionType());
    add("buildId", info.m_AppVersion ? std::string_view(*info.m_AppVersion) : std::string_view());
    add("hwId", std::to_string(mSdk.engine().identity().hwid));
    add("firmwareVer", mSdk.setup().device.systemVersion);
    add("sdkVer", K_SDK_VERSION);
    add("sdkCfg", "DL");
    add("carrier", fnd::carrierCode(mSdk.setup().carrier));
    add("deviceId", mSdk.deviceId());
    // Remembers where the body stood, so that the events part can be cut off again when the table
    // has no rows; the body then has no "events" field at all.
    const size_t beforeEvents = mBody.size();
    mBody += ",\"events\":[";
    bool firstRow = true;
    const auto row = [&](const TrackingStore::EventTexts& texts) {
        if (!firstRow)
            mBody += ',';
        firstRow = false;
        separator = '{';
        for (size_t i = 0; i < texts.size(); ++i)
            add(K_EVENT_FIELDS[i], texts[i]);
        mBody += '}';
    };
    // Handed over by reference: the visit's function holds no copy of the row's captures.
    const int rows = store().visitEvents(controller.eventsToPost(), std::cref(row));
    if (rows > 0) {
        mBody += "]";
        // The batch size becomes the number of rows really written: with 200 asked for and 35
        // found, it is 35. A deletion by this count then takes just these rows and not later ones.
        controller.setEventsToPost(rows);
    } else {
        mBody.resize(beforeEvents);
    }
    mBody += '}';
    return valid ? mBody : K_TELEMETRY_REFUSED_BODY;
}

} // namespace zelk
