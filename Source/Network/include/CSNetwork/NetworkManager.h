#pragma once
// The platform network layer's manager. It owns the frame's message queues: the game's requests
// of one update (16 messages, 10,240 bytes) go to the service collections after the simulation;
// before the next simulation the queues of updates and results are emptied and refilled with the
// services' answers, which the game finds by operation id during that update only. It reads the
// online environment from the optional configuration file. Telemetry events are queued while
// the player's telemetry switch is on and usage sharing is allowed, and leave with
// ProcessAfterSimulation through the online services' collection. The collections are attached by their owner; with the online services' collection
// attached, the connection and sign-in state, the session key and the downloaded "Url"
// configuration come from it, else from what was injected (nothing connected, no key).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "CSNetwork/GamerPictureManageriOS.h"
#include "CSNetwork/TelemetryEvent.h"
#include "HgxNetwork/CorvaTelemetryService.h"
#include "HgxNetwork/ServerServiceMessages.h"

namespace CSNetwork {

enum ENetworkEnvironment : int32_t {
    E_NETWORK_ENVIRONMENT_DEV = 0,
    E_NETWORK_ENVIRONMENT_TEST = 1,
    E_NETWORK_ENVIRONMENT_CERT = 2,
    E_NETWORK_ENVIRONMENT_PROD = 3,
    E_NETWORK_ENVIRONMENT_NOT_SET = 4,
};

// A set of services that takes the requests of its types after the simulation and gives its
// answers before the next one.
class IServiceCollection {
public:
    virtual ~IServiceCollection() = default;
    // The collection is ready and has a service for requests of this type: such a request is its
    // to answer.
    virtual bool TakesRequest(int32_t type) const = 0;
    virtual void ProcessBeforeSimulation(HgxNetwork::ServerServiceUpdatesQueue* updates,
                                         HgxNetwork::ServerServiceResultsQueue* results) = 0;
    virtual void ProcessAfterSimulation(const HgxNetwork::ServerServiceRequestQueue* requests,
                                        const HgxNetwork::ServerOperationCancelQueue* cancels) = 0;
    // An HTTP request of the collection is running.
    virtual bool HasActiveHttpRequest() const { return false; }
};

class CorvaServiceCollection;

class NetworkManager {
public:
    static constexpr int32_t KI_REQUEST_MESSAGES = 16;
    static constexpr int32_t KI_REQUEST_BYTES = 10240;
    static constexpr int32_t KI_ANSWER_MESSAGES = 16;
    static constexpr int32_t KI_ANSWER_BYTES = 2048;
    static constexpr const char* KAPC_ENVIRONMENT_NAMES[4] = {"DEV", "TEST", "CERT", "PROD"};
    // The slots of the network SDK's and the online services' collections.
    enum ECollection { E_COLLECTION_SDK = 0, E_COLLECTION_CORVA = 1, E_NUM_COLLECTIONS = 2 };

    // Reads a key of the optional configuration file into out (size bytes); false without the
    // file or the key.
    using ConfigReader = std::function<bool(const char* key, char* out, int size)>;

    void Construct();
    // Picks the environment (PROD unless the configuration file names another).
    bool Prepare();
    // Empties the answer queues and collects the services' answers of this update.
    void ProcessBeforeSimulation();
    // Hands this update's requests to the services, sends the telemetry events queued in this
    // update, then empties the request queue. A request that waits for an answer and that no
    // attached collection takes is answered by the manager with E_SERVER_ERROR_FAILED in the next
    // update, so no caller polls for ever.
    void ProcessAfterSimulation();
    bool Release();
    void Destruct();

    void SetConfigReader(ConfigReader reader) { mConfigReader = std::move(reader); }
    void ReadEnvironmentFromFile();
    ENetworkEnvironment GetEnvironment() const { return meEnvironment; }

    // The platform's collection in that slot (null takes it away).
    void AttachCollection(ECollection slot, IServiceCollection* collection)
    {
        mapCollections[slot] = collection;
    }

    // The online services' collection, also attached to its slot (null takes it away).
    void AttachCorvaCollection(CorvaServiceCollection* collection);
    CorvaServiceCollection* GetCorvaCollection() const { return mpCorva; }
    // An attached collection has an HTTP request running.
    bool IsServerRequestActive() const
    {
        for (const IServiceCollection* collection : mapCollections) {
            if (collection != nullptr && collection->HasActiveHttpRequest())
                return true;
        }
        return false;
    }

    // Copies the request into this update's request queue; false (nothing written) when full.
    bool PostRequest(const HgxNetwork::ServerServiceRequest* request, int32_t size, int32_t tag);
    // A result the manager gives itself (a request it cannot send): visible in the next update.
    void PostLocalResult(int32_t operation, int32_t error);

    const HgxNetwork::ServerServiceRequestQueue& GetRequests() const { return mRequests; }
    const HgxNetwork::ServerServiceUpdatesQueue& GetUpdates() const { return mUpdates; }
    const HgxNetwork::ServerServiceResultsQueue& GetResults() const { return mResults; }
    HgxNetwork::ServerOperationCancelQueue& GetCancelQueue() { return mCancels; }

    // The online-services connection dropped during this update.
    void OnDisconnectedFromCorva()
    {
        mbDisconnected = true;
        mGamerPictures.Disconnected();
    }
    // The players' pictures, updated after the services' answers of each update.
    GamerPictureManageriOS& GetGamerPictures() { return mGamerPictures; }
    const GamerPictureManageriOS& GetGamerPictures() const { return mGamerPictures; }
    bool HasDisconnected() const { return mbDisconnected; }
    void SetLoggedInToFerroby(bool loggedIn) { mbLoggedInToFerroby = loggedIn; }
    bool IsLoggedInToFerroby() const { return mbLoggedInToFerroby; }

    // The test account of the development log-in: empty unless the settings give one.
    void SetTestAccount(const std::u16string& email, const std::u16string& password)
    {
        mTestAccountEmail = email;
        mTestAccountPassword = password;
    }
    const std::u16string& GetTestAccountEmail() const { return mTestAccountEmail; }
    const std::u16string& GetTestAccountPassword() const { return mTestAccountPassword; }

    // Where the device account's log-in token comes from (the social platform's bridge); without a
    // source, or with an empty token, the device log-in fails at once. The token is a secret.
    void SetAuthTokenSource(std::function<std::string()> source) { mAuthTokenSource = std::move(source); }
    std::string GetAuthToken() const { return mAuthTokenSource ? mAuthTokenSource() : std::string(); }

    // The downloaded "Url" client configuration (key to text): the online services' when their
    // collection is attached, else the injected one; a key it lacks answers an empty text.
    void SetDownloadedUrlConfig(const std::map<std::string, std::string>& config)
    {
        mUrlConfig = UrlConfig(config.begin(), config.end());
    }
    std::string GetStringFromDownloadedUrlConfig(const char* key) const;
    // The same text where it is kept (no copy): a request's URL is built from it without a heap
    // call. Valid until the configuration changes.
    const char* GetDownloadedUrlConfigText(const char* key) const;
    // The local player's web session key: the online services' when their collection is attached,
    // else the injected one. It is a secret: never logged.
    void SetSessionKey(std::string key) { mSessionKey = std::move(key); }
    std::string GetSessionKey() const;
    // The same key where it is kept (no copy), valid until the session changes.
    const char* GetSessionKeyText() const;
    // The language of the web components' texts ("en_US", "de", "es", "fr" or "it"); the platform
    // game object gives the device's.
    void SetFerrobyLanguage(const char* language)
    {
        mFerrobyLanguage = language != nullptr ? language : "en_US";
    }
    const std::string& GetFerrobyLanguage() const { return mFerrobyLanguage; }

    // The one reply buffer of the web components' requests (one runs at a time): a request may
    // fill KI_HTTP_REPLY_BYTES - 1 bytes, so the terminating zero always fits.
    static constexpr int32_t KI_HTTP_REPLY_BYTES = 262144;
    char* GetHTTPReplyBuffer() { return mpHTTPReplyBuffer.get(); }
    const char* GetHTTPReplyBuffer() const { return mpHTTPReplyBuffer.get(); }
    // The one URL-encoded parameter the game asks for before building a query by hand: the text
    // (UTF-8) with letters and digits kept and every other byte written as "%" and two hex digits,
    // cut where the 64 bytes end.
    static constexpr int32_t KI_URL_ENCODED_PARAM_BYTES = 64;
    void SetURLEncodedParam(const char* text);
    const char* GetURLEncodedParam() const { return macURLEncodedParam; }

    // Connected to the online services (always false without their collection).
    bool IsConnected() const;
    // The player's telemetry switch: events are sent only while it is on (without a switch there
    // is no player's choice to go by, and nothing is sent).
    bool IsTelemetryEnabled() const { return mTelemetrySwitch && mTelemetrySwitch(); }
    // The player allows sharing usage data: the login service's choice with the online services'
    // collection, else allowed (nothing has recorded a refusal).
    bool IsShareUsageAllowed() const;
    void SetTelemetrySwitch(std::function<bool()> telemetrySwitch)
    {
        mTelemetrySwitch = std::move(telemetrySwitch);
    }

    // A copy of the event, written into a kept slot.
    void QueueTelemetryEvent(const TelemetryEvent& event);
    // The network SDK's form of this update's events, which the online services' collection
    // submits after the simulation; 32 at most an update (a further one is dropped: false).
    bool QueueTelemetryRecord(const TelemetryApiEvent3T& event) { return mTelemetryQueue.Push(event); }
    const HgxNetwork::TelemetryEventQueue& GetTelemetryQueue() const { return mTelemetryQueue; }
    // Events queued and not yet sent, and the latest KU_KEPT_SENT_EVENTS sent, oldest first (for
    // inspection: a long session would otherwise keep every event it ever sent). Both are kept
    // slots made by Construct with room for events of KU_KEPT_ATTRIBUTES attributes of
    // KU_KEPT_ATTRIBUTE_BYTES bytes of text, so that queuing and keeping such events makes no
    // heap call.
    static constexpr std::size_t KU_KEPT_SENT_EVENTS = 256;
    static constexpr std::size_t KU_KEPT_QUEUED_EVENTS = 16;
    static constexpr std::size_t KU_KEPT_ATTRIBUTES = 40;
    static constexpr std::size_t KU_KEPT_ATTRIBUTE_BYTES = 32;
    std::span<const TelemetryEvent> getQueuedEvents() const { return {mQueued.data(), muQueued}; }
    std::span<const TelemetryEvent> getSentEvents() const { return {mSent.data(), muSent}; }

private:
    // Makes the telemetry slots with their room, and empties them.
    void KeepTelemetrySlots();
    // Copies the queued events into the kept sent ones, the oldest making way.
    void KeepSentEvents();

    HgxContainers::FixedMessageQueue<HgxNetwork::ServerServiceRequest, KI_REQUEST_MESSAGES, KI_REQUEST_BYTES,
                                     true>
        mRequests;
    HgxContainers::FixedMessageQueue<HgxNetwork::ServerServiceUpdate, KI_ANSWER_MESSAGES, KI_ANSWER_BYTES,
                                     false>
        mUpdates;
    HgxContainers::FixedMessageQueue<HgxNetwork::ServerServiceResult, KI_ANSWER_MESSAGES, KI_ANSWER_BYTES,
                                     false>
        mResults;
    // Answers a request no attached collection takes.
    void AnswerUnroutedRequests();

    // The manager's own answers, moved into the result queue at the next update: room for an
    // update's refused postings and its unrouted requests together.
    HgxContainers::FixedMessageQueue<HgxNetwork::ServerServiceResult, 2 * KI_REQUEST_MESSAGES, 1024, false>
        mLocalResults;
    HgxNetwork::ServerOperationCancelQueue mCancels;
    GamerPictureManageriOS mGamerPictures;
    IServiceCollection* mapCollections[E_NUM_COLLECTIONS] = {};
    CorvaServiceCollection* mpCorva = nullptr;
    ENetworkEnvironment meEnvironment = E_NETWORK_ENVIRONMENT_NOT_SET;
    ConfigReader mConfigReader;
    bool mbDisconnected = false;
    bool mbLoggedInToFerroby = true;
    // Looked up by the key's text itself (no key string made).
    using UrlConfig = std::map<std::string, std::string, std::less<>>;
    UrlConfig mUrlConfig;
    std::string mSessionKey;
    std::string mFerrobyLanguage = "en_US";
    std::unique_ptr<char[]> mpHTTPReplyBuffer{new char[KI_HTTP_REPLY_BYTES]()};
    char macURLEncodedParam[KI_URL_ENCODED_PARAM_BYTES] = {};
    std::u16string mTestAccountEmail;
    std::u16string mTestAccountPassword;
    std::function<std::string()> mAuthTokenSource;
    std::function<bool()> mTelemetrySwitch;
    // The first muQueued and muSent slots are the events.
    std::vector<TelemetryEvent> mQueued;
    std::size_t muQueued = 0;
    std::vector<TelemetryEvent> mSent;
    std::size_t muSent = 0;
    HgxNetwork::TelemetryEventQueue mTelemetryQueue;
};

} // namespace CSNetwork
