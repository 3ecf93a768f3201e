#pragma once
// Uploads what the player did offline, or while a direct request failed, once the game is online:
// the level scores waiting in the save profile as game reports through the online services, one
// level at a time in the profile's order, and the pending challenge actions (results to send,
// completion, abort, cancelled attempt) as web-component queries on the login queue. A success
// clears the profile's pending state; a failure leaves it for the next sync.
//
// Ownership: the manager owns its five operations and deletes each when it has finished. One
// instance, owned by the network manager, which calls Update once per game update. The profile is
// reached through IProfileSyncSource (SetSource); without one nothing is pending. A profile loaded
// after the last sync (a sign-in that came before the save was read, or another profile chosen)
// is synced by Update as soon as the game is signed in and no upload is outstanding, so whatever
// a profile holds goes at the first sign-in after it is loaded. Main thread only.

#include <cstdint>
#include <memory>

#include "ZarvoLibNetwork/HTTPServerOperation.h"
#include "ZarvoLibNetwork/ServerOperation.h"

namespace ZarvoLib {
namespace Network {

class IProfileSyncSource;
class NetworkManager;

class NetworkProfileSyncManager {
public:
    // Returns the source it replaces.
    static IProfileSyncSource* SetSource(IProfileSyncSource* source)
    {
        IProfileSyncSource* replaced = spSource;
        spSource = source;
        return replaced;
    }
    static IProfileSyncSource* GetSource() { return spSource; }

    explicit NetworkProfileSyncManager(NetworkManager* manager) : mpManager(manager) { }
    ~NetworkProfileSyncManager();
    NetworkProfileSyncManager(const NetworkProfileSyncManager&) = delete;
    NetworkProfileSyncManager& operator=(const NetworkProfileSyncManager&) = delete;

    // Uploads everything pending, when connected and logged in to the online services and logged
    // in to the web components; otherwise, or while a sync is running, does nothing.
    void Start();
    // Polls the report and the four queries; a report that succeeded starts the next level's.
    // Then, when idle, starts the sync of a profile loaded since the last one.
    void Update();
    // True while no upload is outstanding.
    bool IsIdle() const;

    const ServerOperation* getReportOperation() const { return mpReportOperation.get(); }

private:
    // The next pending level's report, or none (report operation null).
    void StartNextLevelReport();
    // Polls one query; on success clear runs. The operation goes when it has finished.
    void UpdateQuery(std::unique_ptr<HTTPServerOperation>& operation, void (IProfileSyncSource::*clear)());

    static inline IProfileSyncSource* spSource = nullptr;

    NetworkManager* mpManager;
    std::unique_ptr<ServerOperation> mpReportOperation;
    std::unique_ptr<HTTPServerOperation> mpSendResultsOperation;
    std::unique_ptr<HTTPServerOperation> mpCompleteOperation;
    std::unique_ptr<HTTPServerOperation> mpAbortOperation;
    std::unique_ptr<HTTPServerOperation> mpCancelOperation;
    // The level whose report is outstanding.
    vystl::wstring mLevelBeingSynced;
    // The source's loaded profile when the last sync started (0: none was loaded).
    std::uint32_t muSyncedProfile = 0;
};

} // namespace Network
} // namespace ZarvoLib
