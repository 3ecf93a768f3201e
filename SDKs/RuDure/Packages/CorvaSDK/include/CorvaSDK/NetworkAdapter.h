#pragma once
// The game-mesh network adapter: turns a game mesh (the endpoints of one game or play group, as the
// game-manager layer describes them through Mesh and MeshEndpoint) into a peer network of the
// network SDK's connection API, one instance per mesh. It configures tunnel, demangler,
// game-server routing and voice, adds and removes endpoints, sends game messages cut into packets,
// reads them back, and reports every outcome to its listeners. Nothing in the client starts a
// mesh; the platform layer only constructs the adapter.
#include <cstdint>

#include "CorvaSDK/Dispatcher.h"
#include "CorvaSDK/Idler.h"
#include "CorvaSDK/gen/FrameworkEnums.h"
#include "CorvaSDK/gen/FrameworkRecords.h"

struct ConnApiRefT;
struct ConnApiCbInfoT;
struct ProtoTunnelRefT;

namespace Corva {

class CorvaHub;

class Mesh;

// One member of a mesh, as the game-manager layer gives it.
class MeshEndpoint {
public:
    virtual ~MeshEndpoint() = default;
    virtual uint8_t getSlotId() const = 0;
    virtual Mesh* getMesh() const = 0;
    virtual const char* getName() const = 0;
    virtual bool isLocal() const = 0;
    virtual const NetworkAddress& getNetworkAddress() const = 0;
    virtual bool hasOwnConnection() const = 0;
};

// A game (kind 0) or play group (kind 1), as the game-manager layer gives it. The game state and
// the active players are those of the game object the messages are polled for.
class Mesh {
public:
    virtual ~Mesh() = default;
    virtual uint32_t getMeshKind() const = 0;
    virtual uint8_t getTopologyHostSlotId() const = 0;
    virtual uint8_t getPlatformHostSlotId() const = 0;
    virtual const char* getName() const = 0;
    virtual int32_t getConnectionId() const = 0;
    virtual const char* getTunnelKey() const = 0;
    virtual uint64_t getTopologyHostId() const = 0;
    virtual GameNetworkTopology getNetworkTopology() const = 0;
    virtual VoipTopology getVoipTopology() const = 0;
    virtual bool isTopologyHost() const = 0;
    virtual uint16_t getEndpointCount() const = 0;
    virtual MeshEndpoint* getEndpoint(uint16_t index) const = 0;
    virtual bool getConnectionFlag() const = 0;
    virtual MeshEndpoint* getEndpointByName(const char* name) const = 0;
    virtual const NetworkAddress& getTopologyHostAddress() const = 0;
    // The host's user name in the user manager (the record of a dedicated topology host).
    virtual const char* getTopologyHostName() const = 0;
    // The game attribute of that key (keys compare ignoring case), or null.
    virtual const char* getGameAttribute(const char* key) const = 0;
    virtual int32_t getJoinInProgress() const = 0;
    virtual uint32_t getGameState() const = 0;
    virtual MeshEndpoint* getActivePlayerByIndex(uint16_t index) const = 0;
    // A further host endpoint whose link is drained after the players', or null.
    virtual MeshEndpoint* getExtraHostEndpoint() const = 0;
};

namespace CorvaNetworkAdapter {

constexpr uint32_t GAME_STATE_PRE_GAME = 0x82;
constexpr uint32_t GAME_STATE_IN_GAME = 0x83;
constexpr int32_t ADAPTER_ERR_NOT_SENT = -3;
constexpr uint32_t ADAPTER_ERR_FAILED = 3;
constexpr uint32_t ADAPTER_ERR_NO_NETWORK = 7;
constexpr uint8_t MEM_GROUP_NETWORK_ADAPTER = 10;

struct ConnApiAdapterConfig {
    uint32_t mGameServerMode = 0;
    uint32_t mPacketPayloadSize = 240;
    uint32_t mMaxClients = 16;
    uint32_t mMaxTunnels = 16;
    uint16_t mTunnelPort = 1899;
    uint16_t mReservedPort = 6000;
    bool mDedicatedServerRouting = true;
    bool mDemanglerEnabled = true;
    bool mTunnelByDefault = true;
    bool mVoipEnabled = true;
    bool mPollIncomingMessages = false;
    uint32_t mTimeValue = 0;
    uint32_t mStimValue = 0;
    uint32_t mCtimValue = 0;
    uint32_t mXlspServiceId = 0;
    char mXlspSite[128] = {};
    uint16_t mXlspPort = 0;
};

class NetworkMeshAdapterListener {
public:
    virtual ~NetworkMeshAdapterListener() = default;
    virtual void onNetworkMeshInitialized(const Mesh*, uint32_t) { }
    virtual void onNetworkMeshDestroyed(const Mesh*, uint32_t) { }
    virtual void onConnectedToEndpoint(const MeshEndpoint*, uint32_t, uint32_t) { }
    virtual void onDisconnectedFromEndpoint(const MeshEndpoint*, uint32_t, uint32_t) { }
    virtual void onConnectionToEndpointLost(const MeshEndpoint*, uint32_t, uint32_t) { }
    virtual void onTopologyHostMigrated(const Mesh*, uint32_t) { }
    virtual void onPlatformHostMigrated(const Mesh*, uint32_t) { }
    virtual void onGameReplayed(const Mesh*, uint32_t) { }
    virtual void onUnused(const Mesh*, uint32_t) { }
    virtual void onMessageReceived(const MeshEndpoint*, const void*, uint32_t, uint16_t, uint32_t) { }
};

class NetworkMeshAdapterUserListener {
public:
    virtual ~NetworkMeshAdapterUserListener() = default;
    virtual void onNetworkCreated(const Mesh*, uint32_t) { }
    virtual void onNetworkDestroyed(const Mesh*, uint32_t) { }
};

class NetworkMeshAdapter : public Idler {
public:
    enum NetworkType : uint32_t {
        NETWORK_TYPE_GAME = 0,
        NETWORK_TYPE_PLAYGROUP = 1,
        NETWORK_TYPE_DEFAULT = 2
    };

    virtual void destroy(uint32_t userIndex) = 0;
    virtual bool initialize(CorvaHub* hub) = 0;
    virtual bool isInitialized() const = 0;
    virtual const char* getLocalAddress() const = 0;
    virtual const NetworkAddress& getXlspServerAddress() const = 0;
    virtual bool isInitialized(const Mesh* mesh) const = 0;
    virtual const char* getVersionInfo() const = 0;
    virtual void initNetworkMesh(const Mesh* mesh, NetworkType type, PresenceMode presence) = 0;
    virtual void connectToEndpoint(uint32_t userIndex, const MeshEndpoint* endpoint) = 0;
    virtual void disconnectFromEndpoint(uint32_t userIndex, const MeshEndpoint* endpoint) = 0;
    virtual void destroyNetworkMesh(uint32_t userIndex, const Mesh* mesh) = 0;
    virtual void startGame(uint32_t userIndex, const Mesh* mesh) = 0;
    virtual void endGame(uint32_t userIndex, const Mesh* mesh) = 0;
    virtual void replayGame(const Mesh* mesh) = 0;
    virtual void replayGame(const Mesh* mesh, PresenceMode presence) = 0;
    virtual void resetGame(const Mesh* mesh) = 0;
    virtual void setPresence(const Mesh* mesh, bool present) = 0;
    virtual int32_t sendToEndpoint(const MeshEndpoint* endpoint, const void* data, uint32_t length,
                                   uint16_t flags) = 0;
    virtual void broadcast(const Mesh* mesh, const void* data, uint32_t length, uint16_t flags) = 0;
    virtual void migrateTopologyHost(uint32_t userIndex, const Mesh* mesh) = 0;
    virtual void migratePlatformHost(uint32_t userIndex, const Mesh* mesh) = 0;
    virtual uint32_t updateCapacity(const Mesh* mesh) = 0;
    virtual void onNewXnetSession(const Mesh* mesh, const void* first, const void* second) = 0;

    void addListener(NetworkMeshAdapterListener* listener) { mListeners.addDispatchee(listener); }
    void removeListener(NetworkMeshAdapterListener* listener) { mListeners.removeDispatchee(listener); }
    void addUserListener(NetworkMeshAdapterUserListener* listener) { mUserListeners.addDispatchee(listener); }
    void removeUserListener(NetworkMeshAdapterUserListener* listener)
    {
        mUserListeners.removeDispatchee(listener);
    }

protected:
    Dispatcher<NetworkMeshAdapterListener> mListeners;
    Dispatcher<NetworkMeshAdapterUserListener> mUserListeners;
};

class ConnApiAdapter;

// One mesh's connection-API network.
struct Network {
    static constexpr int32_t K_MAX_CLIENTS = 65;
    struct ClientInfo; // the connection API's user information, kept opaque here
    ClientInfo* mClients; // K_MAX_CLIENTS of them, from group 10
    ConnApiRefT* mConnApi;
    const Mesh* mMesh;
    ConnApiAdapter* mAdapter;
    int32_t mClientCount;
    uint32_t mConnectFlags;
    uint32_t mNetworkType;
    uint32_t mPresenceMode;
    bool mDeferredActivation;
    Network* mNext;
};

class ConnApiAdapter final : public NetworkMeshAdapter {
public:
    explicit ConnApiAdapter(const ConnApiAdapterConfig& config = ConnApiAdapterConfig());
    ~ConnApiAdapter() override;

    void idle(uint32_t currentTime, uint32_t elapsedTime) override;
    void destroy(uint32_t userIndex) override;
    bool initialize(CorvaHub* hub) override;
    bool isInitialized() const override { return mInitialized; }
    const char* getLocalAddress() const override { return mLocalAddress; }
    const NetworkAddress& getXlspServerAddress() const override { return mXlspAddress; }
    bool isInitialized(const Mesh* mesh) const override { return findNetwork(mesh) != nullptr; }
    const char* getVersionInfo() const override;
    void initNetworkMesh(const Mesh* mesh, NetworkType type, PresenceMode presence) override;
    void connectToEndpoint(uint32_t userIndex, const MeshEndpoint* endpoint) override;
    void disconnectFromEndpoint(uint32_t userIndex, const MeshEndpoint* endpoint) override;
    void destroyNetworkMesh(uint32_t userIndex, const Mesh* mesh) override;
    void startGame(uint32_t userIndex, const Mesh* mesh) override;
    void endGame(uint32_t userIndex, const Mesh* mesh) override;
    void replayGame(const Mesh* mesh) override;
    void replayGame(const Mesh* mesh, PresenceMode presence) override;
    void resetGame(const Mesh* mesh) override;
    void setPresence(const Mesh* mesh, bool present) override;
    int32_t sendToEndpoint(const MeshEndpoint* endpoint, const void* data, uint32_t length,
                           uint16_t flags) override;
    void broadcast(const Mesh* mesh, const void* data, uint32_t length, uint16_t flags) override;
    void migrateTopologyHost(uint32_t userIndex, const Mesh* mesh) override;
    void migratePlatformHost(uint32_t userIndex, const Mesh* mesh) override;
    uint32_t updateCapacity(const Mesh* mesh) override;
    void onNewXnetSession(const Mesh* mesh, const void* first, const void* second) override;

    void pollForIncomingMessages();
    // The client index the connection API uses for an endpoint slot.
    int32_t slotIndex(const Mesh* mesh, uint8_t slotId) const;
    Network* findNetwork(const Mesh* mesh) const;
    const ConnApiAdapterConfig& getConfig() const { return mConfig; }
    // The voice module's sharing between adapters.
    static void forceVoipStartup(uint32_t maxClients, int32_t flags, uint32_t platformUserIndex);
    static void forceVoipShutdown(uint32_t platformUserIndex);
    static bool ownsVoip();
    static int32_t activeVoipCount();

private:
    bool dedicatedRouting(const Mesh* mesh) const;
    bool isGameTunneled(const Mesh* mesh) const;
    bool setupNetwork(Network* network);
    void setupMembers(Network* network);
    void setupDemangler(Network* network);
    void setupGame(Network* network);
    void setupVoip(Network* network);
    void setupTunnel(Network* network);
    void activateNetwork(Network* network);
    void freeNetwork(Network* network);
    void drainLink(const MeshEndpoint* endpoint);
    static void onConnApiEvent(ConnApiRefT* ref, ConnApiCbInfoT* event, void* user);
    void handleEvent(Network* network, const ConnApiCbInfoT* event);
    // Tells the server when the local user's headset comes or goes, then checks again later.
    void headsetCheck();
    void scheduleHeadsetCheck(uint32_t delayMs);

    ConnApiAdapterConfig mConfig;
    CorvaHub* mHub = nullptr;
    ProtoTunnelRefT* mTunnel = nullptr;
    char mLocalAddress[64] = {};
    char mLocalName[32] = {};
    Network* mNetworks = nullptr;
    NetworkAddress mXlspAddress;
    uint32_t mHeadsetState = 0;
    bool mVoipSetup = false;
    bool mInitialized = false;
};

} // namespace CorvaNetworkAdapter
} // namespace Corva
