#pragma once
// The game's queries to its web components, run one at a time, and the tracking of the game
// report a level uploads at its end.
//
// A caller hands in a query tail (FerrobyQueries) and gets an HTTPServerOperation at once to poll.
// Login-time requests go before everything else; the others wait in order, and wait as well while
// a silent sign-in runs. A request made while the player is not signed in to the web components,
// or whose request fails, tries one silent sign-in (parked meanwhile) and is sent again after it;
// a second failure ends it with state 2. The reply of a succeeded request is in the platform's
// one reply buffer for the rest of that update.
//
// Ownership: the manager owns the queued requests and their server operations. The caller owns the
// HTTPServerOperation it gets back, unless it asked the manager to own it: then the manager
// deletes it when the request ends and the caller must not touch it afterwards. Main thread only.
//
// The event page asks for a zudav wall and a level's end uploads its report during play, so a
// request makes no heap call: its record is one of KU_REQUEST_SLOTS made with the manager (query
// room reserved) and reset for each request (a request beyond them, never seen in a session, gets
// a record of its own from the heap), the queues have room for all of them, and the report's
// level name and the report list are written into kept room.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "ZarvoLibNetwork/HTTPServerOperation.h"
#include "ZarvoLibNetwork/NetworkText.h"

namespace ZarvoLib {
namespace Network {

class NetworkManager;
class ServerOperation;

class NetworkHTTPRequestManager {
public:
    // One level's report: its game-mode type id (100, 200 or 300) and level id, the score, the
    // packed coloured vehicle id, the attempts not yet uploaded, whether the score beat the one
    // held before the play, and the level's name.
    struct GameReport {
        std::int32_t miModeTypeId = 0;
        std::int32_t miModeLevelId = 0;
        std::int32_t miScore = 0;
        std::int32_t miVehicle = 0;
        std::int32_t miAttemptsPending = 0;
        bool mbImproved = false;
        NetworkText mLevel;
    };

    // What an uploaded report's level needs: its personal best marked uploaded and the profiles
    // saved. The profile area gives its own (it sits above this layer).
    using ReportUploadedHandler = void (*)(const vystl::wstring& levelName);
    // Returns the handler it replaces.
    static ReportUploadedHandler SetReportUploadedHandler(ReportUploadedHandler handler)
    {
        const ReportUploadedHandler replaced = spReportUploaded;
        spReportUploaded = handler;
        return replaced;
    }
    static ReportUploadedHandler GetReportUploadedHandler() { return spReportUploaded; }

    // Request records made with the manager; the queues hold that many without growing.
    static constexpr std::size_t KU_REQUEST_SLOTS = 16;
    // Room of each record's query, in code units (a zudav wall's is about 100, a page's less).
    static constexpr std::size_t KU_QUERY_ROOM = 256;
    // Reports kept for inspection before the list grows (a long session plays fewer levels).
    static constexpr std::size_t KU_GAME_REPORTS_ROOM = 64;
    // Room of a level's name, in code units.
    static constexpr std::size_t KU_LEVEL_NAME_ROOM = 32;

    explicit NetworkHTTPRequestManager(NetworkManager* manager);
    ~NetworkHTTPRequestManager();
    NetworkHTTPRequestManager(const NetworkHTTPRequestManager&) = delete;
    NetworkHTTPRequestManager& operator=(const NetworkHTTPRequestManager&) = delete;

    // A login-time request: served before every other. The caller owns the operation.
    HTTPServerOperation* DoLoginHTTPRequest(const vystl::wstring& query);
    // A general request, first in first out.
    HTTPServerOperation* DoGeneralHTTPRequest(const vystl::wstring& query, bool managerOwnsResult);

    // A caller that leaves before its operation finished hands it back: the queue deletes it when
    // its request ends. An operation the queue does not hold (finished, or never queued here) is
    // deleted now.
    void ReleaseOperation(HTTPServerOperation* operation);

    // The queue's step of the network manager's update: with nothing running the next request
    // starts, then the running one is polled.
    void Update();
    void TryStartNewOp();
    void UpdateRunningOp();

    // True while a request runs or is parked, a queue holds one, a silent sign-in runs, or the
    // platform reports a request of its own.
    bool IsNetworkOperationActive() const;

    // Starts uploading the report of the level just played and tracks it; a report started while
    // another is tracked replaces it. Only while logged in to the online services.
    void UploadGameReport(std::int32_t modeTypeId, std::int32_t modeLevelId, std::int32_t score,
                          std::int32_t vehicle, std::int32_t attemptsPending, bool improved,
                          const vystl::wstring& level);
    // Polls the tracked report: on success its level's personal best is marked uploaded; a failed
    // report only ends its tracking (the level keeps it pending for the profile sync).
    void UpdateGameReportUpload();
    bool IsTrackingGameReport() const { return mpReportOperation != nullptr; }
    // Every report handed in, oldest first (for inspection).
    const vystl::vector<GameReport>& getGameReports() const { return maGameReports; }

private:
    struct Wrapper {
        // Before the server operation, which may name it, so that it outlives it.
        vystl::wstring mQuery;
        std::unique_ptr<ServerOperation> mServerOperation;
        HTTPServerOperation* mpOperation = nullptr;
        bool mbLoginRequest = false;
        bool mbSignInTried = false;
        bool mbManagerOwnsResult = false;
        // One of the manager's kept records (reset and reused), not one from the heap.
        bool mbKept = false;
    };

    // A free record set up for the query (one from the heap once every kept one is in use).
    Wrapper* TakeWrapper(const vystl::wstring& query);
    void StartNewHTTPOperation(Wrapper* wrapper);
    void TrySSIOrFail();
    void EndRequest(Wrapper* wrapper);
    bool IsSignInRunning() const;

    static inline ReportUploadedHandler spReportUploaded = nullptr;

    NetworkManager* mpManager;
    // The kept records, and those of them not in use.
    Wrapper maWrapperSlots[KU_REQUEST_SLOTS];
    vystl::vector<Wrapper*> maFreeWrappers;
    vystl::vector<Wrapper*> maGeneralQueue;
    vystl::vector<Wrapper*> maLoginQueue;
    Wrapper* mpRunning = nullptr;
    Wrapper* mpParked = nullptr;
    std::unique_ptr<ServerOperation> mpReportOperation;
    vystl::wstring mReportLevelName;
    vystl::vector<GameReport> maGameReports;
};

} // namespace Network
} // namespace ZarvoLib
