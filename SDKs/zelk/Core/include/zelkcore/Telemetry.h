#pragma once
// Usage events: recorded by logVyServer into the user information's buffer (so they survive in the
// state archive), flushed in batches into a local SQLite table, and posted from there in batches of
// 100 or 200 as one JSON body to the tracking server; an accepted post deletes its rows. A session
// id of 24 characters (14 digits of the UTC time, then the user id, the device id's number or
// random digits), a step counter and a priority order tie the events together. The user can switch
// recording off, and the server can switch it off for the application or for event types.
//
// Times are written "yyyyMMdd_HHmmss" in UTC with the calendar year. Every SQL statement takes
// bound values; nothing from outside is ever pasted into SQL.
// The table holds at most 10,000 rows: a flush into a full table drops its events.
// Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fnd/Date.h"
#include "fnd/Value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zelk {

class CoreSdk;

constexpr int K_TRACKING_TABLE_LIMIT = 10000;

// One database file, opened at its first operation and kept open until the store goes (with the
// statements of a flush prepared once), so that a flush in play neither opens the file nor reads
// its schema again. Rows are event records: dictionaries of texts under "session", "eventType",
// "step", "eventKeyType01", "eventValue01", "eventKeyType02", "eventValue02" and "timestamp".
class TrackingStore {
public:
    using Log = std::function<void(const std::string& line)>;

    // The file is made from the template when there is one, else with the table's own schema.
    TrackingStore(std::string path, std::string templatePath, Log log);
    ~TrackingStore();
    TrackingStore(const TrackingStore&) = delete;
    TrackingStore& operator=(const TrackingStore&) = delete;

    // Makes a new, empty database file with the table at path (the template's maker, and the
    // store's own way when there is no template); false when it cannot, leaving no file.
    static bool createFromSchema(const std::string& path);

    const std::string& path() const { return mPath; }
    // Whether this store made its file (none was there).
    bool madeFile() const { return mbMadeFile; }
    bool createDb();
    // Makes the file if need be and opens it; false when it cannot (each operation tries again).
    bool open();
    // Inserts in order while the table holds fewer than 10,000 rows; the rest are lost.
    void insertEvents(const std::vector<fnd::Dictionary>& events);
    int count();
    // At most n rows in the batch order: priority, session, step, row id.
    std::vector<fnd::Dictionary> selectEvents(int n);
    // The texts of one row, in the order of K_EVENT_FIELDS; valid while the visit lasts.
    using EventTexts = std::array<std::string_view, 8>;
    // Visits at most n rows in the batch order, read in place through a kept statement; the
    // number of rows visited.
    int visitEvents(int n, const std::function<void(const EventTexts& texts)>& visit);
    // Deletes the first n rows of the batch order.
    void deleteEvents(int n);
    // Deletes every row of the types the filter refuses, among the first 1,000 rows.
    void removeDisabledEvents(const std::function<bool(int type)>& allow);

private:
    // The statement kept in slot, prepared on first use and reset for the next; null when the
    // database or the statement cannot be had.
    sqlite3_stmt* kept(sqlite3_stmt*& slot, const char* sql);
    // Runs the kept statement of no result in slot.
    void run(sqlite3_stmt*& slot, const char* sql);
    int countRows();

    bool mbCreated = false;
    bool mbMadeFile = false;
    std::string mPath;
    std::string mTemplatePath;
    Log mLog;
    sqlite3* mpDb = nullptr;
    sqlite3_stmt* mpInsert = nullptr;
    sqlite3_stmt* mpCount = nullptr;
    sqlite3_stmt* mpBegin = nullptr;
    sqlite3_stmt* mpCommit = nullptr;
    sqlite3_stmt* mpSelect = nullptr;
    sqlite3_stmt* mpDelete = nullptr;
    // The log's lines are written here (room kept from the start): a flush in play makes none.
    std::string mLine;
    void logLine(std::initializer_list<std::string_view> pieces);
};

// The names of a row's texts, in the order of the post's events.
constexpr const char* K_EVENT_FIELDS[8] = {"session",      "eventType",      "step",         "eventKeyType01",
                                           "eventValue01", "eventKeyType02", "eventValue02", "timestamp"};

class Telemetry {
public:
    explicit Telemetry(CoreSdk& sdk);
    ~Telemetry();

    // Records an event; false only when its type is filtered out (true when the user switched
    // recording off). Values may be absent.
    bool logVyServer(int eventType, int keyType1, const std::optional<std::string>& value1, int keyType2,
                     const std::optional<std::string>& value2, const fnd::Date& date);
    // A new request id under which an immediate post reports events 1 or 2.
    int postEventsData();
    bool getLoggingDisable();
    void setLoggingDisable(bool disabled);
    bool allowEvent(int eventType) const;
    std::string generateSession();
    const std::string& session() const { return mSession; }
    int stepNumber() const { return miStep; }
    void setStepNumber(int step) { miStep = step; }
    int lastEventType() const { return miLastEventType; }
    // The post's JSON body; flushes the buffer first and sizes the batch to the rows selected.
    // Written into storage the object keeps (given room for a full batch as the store is
    // prepared), so that a post in play builds no dictionary of its rows.
    std::string getEventsData();
    // The same, handed out where it is kept (valid until the next post's body is written).
    const std::string& eventsBody();
    // Moves the buffered events into the database.
    void flush();
    // The database, made on first use (its name carries the sell id known then).
    TrackingStore& store();
    // Makes and opens the database ahead of its first use, for the sell id known now: its first
    // use in play then opens nothing. A sell id that changes before that use makes it anew for
    // the new id, as the first use would have, and removes the file made for the old one.
    void prepareStore();

    // The current date (tests fix it).
    std::function<fnd::Date()> now = [] { return fnd::Date::now(); };
    // Random digits of the session id.
    std::function<int()> randomDigit;
    std::function<std::string()> timeZoneAbbreviation;

    // The priority order, highest first.
    const std::vector<std::string>& eventsOrder() const { return mEventsOrder; }

private:
    void makeStore(int sellId);
    void addEventToArray(int eventType, fnd::Dictionary event);
    void logPurgeEvent();
    void fillEventsCounterDefaults();
    void setEventsPriority();
    std::string key(const std::string& type, int ordinal) const;
    int counter(const std::string& type) const;
    void setCounter(const std::string& type, int value);

    CoreSdk& mSdk;
    std::string mSession;
    int miStep = 0;
    int miLastEventType = 0;
    bool mbRefreshEventFilters = true;
    bool mbScheduleSet = false;
    std::optional<fnd::Date> mSessionStarted;
    std::vector<std::string> mEventsOrder;
    std::optional<TrackingStore> mStore;
    int miStoreSellId = 0; // the sell id mStore was made for
    bool mbStoreUsed = false; // its name is fixed from its first use on
    std::string mBody; // the post's body, written anew for each post
    std::vector<fnd::Dictionary> mFlushed; // the events of a flush, on their way to the store
};

// "yyyyMMdd_HHmmss" in UTC.
std::string utcTimeText(const fnd::Date& date);

} // namespace zelk
