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

#include <cstdint>
#include <memory>

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "ZarvoLibNetwork/HTTPServerOperation.h"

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
        vystl::wstring mLevel;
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
        std::unique_ptr<ServerOperation> mServerOperation;
        HTTPServerOperation* mpOperation = nullptr;
        vystl::wstring mQuery;
        bool mbLoginRequest = false;
        bool mbSignInTried = false;
        bool mbManagerOwnsResult = false;
    };

    void StartNewHTTPOperation(Wrapper* wrapper);
    void TrySSIOrFail();
    void EndRequest(Wrapper* wrapper);
    bool IsSignInRunning() const;

    static inline ReportUploadedHandler spReportUploaded = nullptr;

    NetworkManager* mpManager;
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
