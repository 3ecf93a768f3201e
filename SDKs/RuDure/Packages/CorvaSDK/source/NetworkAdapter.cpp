// The game-mesh network adapter over the network SDK's connection API.
#include "CorvaSDK/NetworkAdapter.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "CorvaSDK/Allocator.h"
#include "CorvaSDK/ConnectionManager.h"
#include "CorvaSDK/CorvaHub.h"
#include "CorvaSDK/Job.h"
#include "CorvaSDK/JobScheduler.h"
#include "CorvaSDK/UserManager.h"
#include "CorvaSDK/UtilAPI.h"
#include "GreltSDK/CommUDP.h"
#include "GreltSDK/ConnApi.h"
#include "GreltSDK/NetConn.h"
#include "GreltSDK/NetHelpers.h"
#include "GreltSDK/NetMem.h"
#include "GreltSDK/PlatStr.h"
#include "GreltSDK/ProtoTunnel.h"
#include "GreltSDK/Socket.h"
#include "GreltSDK/Voip.h"

namespace Corva {
namespace CorvaNetworkAdapter {

struct Network::ClientInfo {
    ConnApiUserInfoT info;
};

namespace {

constexpr int32_t K_SDK_MEMORY_SCOPE = 0x6FFFFFFF;
constexpr uint32_t K_MAX_MESSAGE = 32767;
constexpr uint16_t K_FLAG_RELIABLE = 1;
// Bit 2 of the voice module's local status: a headset is plugged in.
constexpr int32_t K_VOICE_HEADSET = 4;
// Bit 0 of the user's hardware flags: the headset is there.
constexpr uint32_t K_HARDWARE_HEADSET = 1;
constexpr uint32_t K_HEADSET_PRESENT = 1;
constexpr uint32_t K_HEADSET_ABSENT = 2;
constexpr int32_t K_DEFAULT_HEADSET_RATE_MS = 1000;

bool gOwnsVoip = false;
int32_t gActiveVoipCount = 0;

// Brackets network SDK calls that create objects so they allocate from the adapter's group.
class SdkMemoryScope {
public:
    SdkMemoryScope()
    {
        GreltMemGroupEnter(K_SDK_MEMORY_SCOPE, Allocator::getAllocator(MEM_GROUP_NETWORK_ADAPTER));
    }
    ~SdkMemoryScope() { GreltMemGroupLeave(); }
    SdkMemoryScope(const SdkMemoryScope&) = delete;
    SdkMemoryScope& operator=(const SdkMemoryScope&) = delete;
};

int32_t Control(Network* network, int32_t selector, int32_t value, int32_t value2 = 0,
                const void* pointer = nullptr)
{
    return ConnApiControl(network->mConnApi, selector, value, value2, const_cast<void*>(pointer));
}

// The user information of an endpoint's name and address; flags 2 when it holds its own connection.
void FillUserInfo(ConnApiUserInfoT& user, const char* name, const NetworkAddress& address, uint16_t flags)
{
    std::memset(&user, 0, sizeof(user));
    user.memberKind = flags;
    user.clientId = static_cast<uint32_t>(NetHash(name));
    gs_strnzcpy(user.name, name, sizeof(user.name));
    gs_snzprintf2(user.uniqueKey, sizeof(user.uniqueKey), "%d", static_cast<int32_t>(user.clientId));
    if (const IpPairAddress* pair = address.getIpPairAddress()) {
        user.localAddress = pair->mInternalAddress.mIp;
        user.localGamePort = pair->mInternalAddress.mPort;
        user.externalAddress = pair->mExternalAddress.mIp;
        user.externalGamePort =
            pair->mExternalAddress.mPort != 0 ? pair->mExternalAddress.mPort : pair->mInternalAddress.mPort;
        GreltAddrT text{};
        const uint32_t hostAddress = pair->mInternalAddress.mIp;
        GreltAddrFromHostAddr(&text, &hostAddress);
        gs_strnzcpy(user.machineAddress, text.text, sizeof(user.machineAddress));
    } else if (const IpAddress* ip = address.getIpAddress()) {
        user.localAddress = ip->mIp;
        user.externalAddress = ip->mIp;
        user.localGamePort = ip->mPort;
        user.externalGamePort = ip->mPort;
        GreltAddrT text{};
        const uint32_t hostAddress = ip->mIp;
        GreltAddrFromHostAddr(&text, &hostAddress);
        gs_strnzcpy(user.machineAddress, text.text, sizeof(user.machineAddress));
    }
}

// The local machine's address in the network SDK's text form.
void LocalAddressText(char* text, int32_t size)
{
    GreltAddrT address{};
    Util::getLocalGreltAddr(&address, sizeof(address));
    gs_strnzcpy(text, address.text, size);
}

uint32_t ReportedFlags(const ConnApiClientT* client)
{
    return client != nullptr ? static_cast<uint32_t>((client->game.flags >> 3) & 3) : 0;
}

} // namespace

ConnApiAdapter::ConnApiAdapter(const ConnApiAdapterConfig& config)
    : mConfig(config), mXlspAddress(MEM_GROUP_NETWORK_ADAPTER)
{
}

ConnApiAdapter::~ConnApiAdapter()
{
    destroy(0);
}

void ConnApiAdapter::idle(uint32_t, uint32_t)
{
    if (mConfig.mPollIncomingMessages)
        pollForIncomingMessages();
}

void ConnApiAdapter::destroy(uint32_t userIndex)
{
    while (mNetworks != nullptr) {
        Network* network = mNetworks;
        mNetworks = network->mNext;
        freeNetwork(network);
    }
    if (mTunnel != nullptr) {
        ProtoTunnelDestroy(mTunnel);
        mTunnel = nullptr;
    }
    if (mVoipSetup) {
        if (mHub != nullptr)
            mHub->getScheduler().removeByAssociatedObject(this);
        forceVoipShutdown(userIndex);
        mVoipSetup = false;
    }
}

bool ConnApiAdapter::initialize(CorvaHub* hub)
{
    mHub = hub;
    // The local machine's address as the network SDK writes it, and the first local user's name.
    LocalAddressText(mLocalAddress, sizeof(mLocalAddress));
    if (hub != nullptr && hub->getUserManager() != nullptr) {
        const UserManager::LocalUser* user = hub->getUserManager()->getLocalUser(0);
        if (user != nullptr && user->mpUser != nullptr)
            gs_strnzcpy(mLocalName, user->mpUser->getName(), sizeof(mLocalName));
    }
    if (!mVoipSetup) {
        if (mConfig.mVoipEnabled)
            forceVoipStartup(mConfig.mMaxClients, 1, 0);
        mVoipSetup = true;
    }
    mHeadsetState = 0;
    if (mConfig.mVoipEnabled)
        scheduleHeadsetCheck(0);
    // A configured site names the XLSP server the games of this adapter go through.
    if (mConfig.mXlspSite[0] != '\0') {
        mXlspAddress.switchActiveMember(NetworkAddress::MEMBER_XBOXSERVERADDRESS);
        XboxServerAddress* server = mXlspAddress.getXboxServerAddress();
        server->mServiceId = mConfig.mXlspServiceId;
        server->mSiteName.set(mConfig.mXlspSite);
        server->mPort = mConfig.mXlspPort;
    }
    mInitialized = true;
    return true;
}

const char* ConnApiAdapter::getVersionInfo() const
{
    return getCorvaSdkVersionString();
}

Network* ConnApiAdapter::findNetwork(const Mesh* mesh) const
{
    for (Network* network = mNetworks; network != nullptr; network = network->mNext)
        if (network->mMesh == mesh)
            return network;
    return nullptr;
}

bool ConnApiAdapter::dedicatedRouting(const Mesh* mesh) const
{
    if (!mConfig.mDedicatedServerRouting || mesh == nullptr)
        return false;
    const GameNetworkTopology topology = mesh->getNetworkTopology();
    return topology == CLIENT_SERVER_DEDICATED || topology == PEER_TO_PEER_GRELTCAST_FAILOVER;
}

int32_t ConnApiAdapter::slotIndex(const Mesh* mesh, uint8_t slotId) const
{
    if (dedicatedRouting(mesh) && slotId > mesh->getTopologyHostSlotId())
        return slotId - 1;
    return slotId;
}

bool ConnApiAdapter::isGameTunneled(const Mesh* mesh) const
{
    if (dedicatedRouting(mesh))
        return mesh->getGameAttribute("tprt") != nullptr;
    return mConfig.mTunnelByDefault;
}

void ConnApiAdapter::initNetworkMesh(const Mesh* mesh, NetworkType type, PresenceMode presence)
{
    if (findNetwork(mesh) != nullptr) {
        mListeners.dispatch(&NetworkMeshAdapterListener::onNetworkMeshInitialized, mesh, ADAPTER_ERR_FAILED);
        return;
    }
    void* memory = Allocator::alloc(MEM_GROUP_NETWORK_ADAPTER, sizeof(Network));
    void* clients =
        Allocator::alloc(MEM_GROUP_NETWORK_ADAPTER, sizeof(Network::ClientInfo) * Network::K_MAX_CLIENTS);
    if (memory == nullptr || clients == nullptr) {
        if (memory != nullptr)
            Allocator::free(MEM_GROUP_NETWORK_ADAPTER, memory);
        if (clients != nullptr)
            Allocator::free(MEM_GROUP_NETWORK_ADAPTER, clients);
        mListeners.dispatch(&NetworkMeshAdapterListener::onNetworkMeshInitialized, mesh, ADAPTER_ERR_FAILED);
        return;
    }
    auto* network = new (memory) Network{};
    network->mClients = static_cast<Network::ClientInfo*>(clients);
    std::memset(clients, 0, sizeof(Network::ClientInfo) * Network::K_MAX_CLIENTS);
    network->mMesh = mesh;
    network->mAdapter = this;
    network->mNetworkType = type;
    network->mPresenceMode = presence;
    network->mNext = mNetworks;
    mNetworks = network;
    if (!setupNetwork(network)) {
        mListeners.dispatch(&NetworkMeshAdapterListener::onNetworkMeshInitialized, mesh, ADAPTER_ERR_FAILED);
        return;
    }
    setupMembers(network);
    setupDemangler(network);
    setupGame(network);
    setupVoip(network);
    activateNetwork(network);
    mListeners.dispatch(&NetworkMeshAdapterListener::onNetworkMeshInitialized, mesh, 0u);
}

bool ConnApiAdapter::setupNetwork(Network* network)
{
    const int32_t port =
        isGameTunneled(network->mMesh) ? mConfig.mTunnelPort : CorvaHub::InitParameters::GamePort;
    {
        SdkMemoryScope scope;
        network->mConnApi = ConnApiCreate2(port, static_cast<int32_t>(mConfig.mMaxClients), &onConnApiEvent,
                                           network, CommUDPConstruct);
    }
    if (network->mConnApi == nullptr) {
        mUserListeners.dispatch(&NetworkMeshAdapterUserListener::onNetworkCreated, network->mMesh,
                                ADAPTER_ERR_FAILED);
        return false;
    }
    if (mConfig.mTimeValue != 0)
        Control(network, GRELT_CODE('t', 'i', 'm', 'e'), static_cast<int32_t>(mConfig.mTimeValue));
    if (mConfig.mCtimValue != 0)
        Control(network, GRELT_CODE('c', 't', 'i', 'm'), static_cast<int32_t>(mConfig.mCtimValue));
    if (mConfig.mStimValue != 0)
        Control(network, GRELT_CODE('s', 't', 'i', 'm'), static_cast<int32_t>(mConfig.mStimValue));
    mUserListeners.dispatch(&NetworkMeshAdapterUserListener::onNetworkCreated, network->mMesh, 0u);
    Control(network, GRELT_CODE('m', 'w', 'i', 'd'), static_cast<int32_t>(mConfig.mPacketPayloadSize));
    Control(network, GRELT_CODE('u', 'p', 'n', 'p'), 0);
    return true;
}

void ConnApiAdapter::setupMembers(Network* network)
{
    std::memset(network->mClients, 0, sizeof(Network::ClientInfo) * Network::K_MAX_CLIENTS);
    const Mesh* mesh = network->mMesh;
    int32_t highest = -1;
    for (uint16_t index = 0; index < mesh->getEndpointCount(); ++index) {
        const MeshEndpoint* endpoint = mesh->getEndpoint(index);
        const int32_t slot = slotIndex(mesh, endpoint->getSlotId());
        if (slot < 0 || slot >= Network::K_MAX_CLIENTS)
            continue;
        FillUserInfo(network->mClients[slot].info, endpoint->getName(), endpoint->getNetworkAddress(),
                     endpoint->hasOwnConnection() ? 2 : 1);
        highest = slot > highest ? slot : highest;
    }
    if (mesh->getNetworkTopology() == CLIENT_SERVER_DEDICATED && !dedicatedRouting(mesh)) {
        const int32_t slot = slotIndex(mesh, mesh->getTopologyHostSlotId());
        if (slot < Network::K_MAX_CLIENTS) {
            FillUserInfo(network->mClients[slot].info, mesh->getTopologyHostName(),
                         mesh->getTopologyHostAddress(), 1);
            highest = slot > highest ? slot : highest;
        }
    }
    network->mClientCount = highest + 1;
}

void ConnApiAdapter::setupDemangler(Network* network)
{
    if (dedicatedRouting(network->mMesh) && network->mMesh->getVoipTopology() != VOIP_PEER_TO_PEER)
        mConfig.mDemanglerEnabled = false;
    Control(network, GRELT_CODE('m', 'n', 'g', 'l'), mConfig.mDemanglerEnabled ? 1 : 0);
}

void ConnApiAdapter::setupGame(Network* network)
{
    const Mesh* mesh = network->mMesh;
    network->mConnectFlags = mesh->getConnectionFlag() ? 1u : 0u;
    Control(network, GRELT_CODE('j', 'i', 'n', 'p'), mesh->getJoinInProgress());
    const GameNetworkTopology topology = mesh->getNetworkTopology();
    const auto serverless = [&](int32_t peer) {
        Control(network, GRELT_CODE('g', 's', 'r', 'v'), 0);
        Control(network, GRELT_CODE('g', 's', 'v', '2'), 0);
        Control(network, GRELT_CODE('p', 'e', 'e', 'r'), peer);
    };
    const auto throughServer = [&](bool dedicated) {
        Control(network, GRELT_CODE('g', 's', 'i', 'd'), static_cast<int32_t>(mesh->getTopologyHostId()));
        const IpAddress* host = mesh->getTopologyHostAddress().getIpAddress();
        Control(network, GRELT_CODE('g', 's', 'r', 'v'),
                host != nullptr ? static_cast<int32_t>(host->mIp) : 0, dedicated ? 1 : 0, mesh->getName());
        Control(network, GRELT_CODE('g', 's', 'v', '2'),
                mesh->getVoipTopology() == VOIP_DEDICATED_SERVER ? 3 : 1, dedicated ? 0 : 1);
        Control(network, GRELT_CODE('p', 'e', 'e', 'r'), dedicated ? 0 : 1);
    };
    switch (topology) {
    case CLIENT_SERVER_PEER_HOSTED:
        serverless(0);
        break;
    case PEER_TO_PEER_FULL_MESH:
    case PEER_TO_PEER_PARTIAL_MESH:
        serverless(1);
        break;
    case CLIENT_SERVER_DEDICATED:
        if (mConfig.mDedicatedServerRouting) {
            throughServer(true);
        } else {
            if (mesh->isTopologyHost())
                network->mDeferredActivation = true;
            if (mConfig.mGameServerMode == 2)
                Control(network, GRELT_CODE('p', 'h', 'x', 'c'), 1);
            serverless(0);
        }
        break;
    case PEER_TO_PEER_GRELTCAST_FAILOVER:
        throughServer(false);
        break;
    default:
        break;
    }
}

void ConnApiAdapter::setupVoip(Network* network)
{
    const Mesh* mesh = network->mMesh;
    const VoipTopology voip = mesh->getVoipTopology();
    const uint32_t type = network->mNetworkType;
    if (type == NETWORK_TYPE_GAME)
        Control(network, GRELT_CODE('t', 'y', 'p', 'e'), 2);
    else if (type == NETWORK_TYPE_PLAYGROUP)
        Control(network, GRELT_CODE('v', 's', 'e', 't'), 0);
    else if (voip == VOIP_DISABLED || !mConfig.mVoipEnabled)
        Control(network, GRELT_CODE('v', 's', 'e', 't'), 0);
    const GameNetworkTopology topology = mesh->getNetworkTopology();
    if (mesh->isTopologyHost() && topology == CLIENT_SERVER_DEDICATED)
        return;
    if (dedicatedRouting(mesh))
        return;
    if (voip == VOIP_PEER_TO_PEER) {
        Control(network, GRELT_CODE('v', 'o', 'i', 'g'), GRELT_CODE('s', 'e', 'r', 'v'), 0);
    } else if (voip == VOIP_DEDICATED_SERVER) {
        Control(network, GRELT_CODE('v', 'o', 'i', 'g'), GRELT_CODE('s', 'e', 'r', 'v'), 1);
        Control(network, GRELT_CODE('v', 's', 'r', 'v'), 1);
    }
}

void ConnApiAdapter::setupTunnel(Network* network)
{
    const Mesh* mesh = network->mMesh;
    bool tunneled = isGameTunneled(mesh);
    if (tunneled && mTunnel == nullptr) {
        SdkMemoryScope scope;
        mTunnel = ProtoTunnelCreate(static_cast<int32_t>(mConfig.mMaxTunnels), mConfig.mTunnelPort);
        if (mTunnel == nullptr) {
            Control(network, GRELT_CODE('t', 'u', 'n', 'l'), 0);
            tunneled = false;
        }
    }
    if (mTunnel != nullptr)
        Control(network, GRELT_CODE('s', 't', 'u', 'n'), 0, 0, mTunnel);
    int32_t tunnelPort =
        mTunnel != nullptr ? ConnApiStatus(network->mConnApi, GRELT_CODE('t', 'p', 'r', 't'), nullptr, 0) : 0;
    int32_t gamePort = ConnApiStatus(network->mConnApi, GRELT_CODE('g', 'p', 'r', 't'), nullptr, 0);
    int32_t voipPort = ConnApiStatus(network->mConnApi, GRELT_CODE('v', 'p', 'r', 't'), nullptr, 0);
    int32_t failoverPort = 0;
    const GameNetworkTopology topology = mesh->getNetworkTopology();
    if (dedicatedRouting(mesh) || (topology == CLIENT_SERVER_DEDICATED && !mesh->isTopologyHost())) {
        const char* tprt = mesh->getGameAttribute("tprt");
        if (tprt != nullptr && std::atoi(tprt) != 0) {
            if (topology == PEER_TO_PEER_GRELTCAST_FAILOVER)
                failoverPort = std::atoi(tprt);
            else
                tunnelPort = std::atoi(tprt);
        }
        int32_t hostPort = 0;
        const NetworkAddress& host = mesh->getTopologyHostAddress();
        if (const IpPairAddress* pair = host.getIpPairAddress())
            hostPort = gamePort == 0 ? pair->mInternalAddress.mPort : pair->mExternalAddress.mPort;
        else if (const IpAddress* ip = host.getIpAddress())
            hostPort = ip->mPort;
        if (hostPort != 0) {
            if (topology == PEER_TO_PEER_GRELTCAST_FAILOVER) {
                Control(network, GRELT_CODE('f', 'b', 'k', 'p'), hostPort, failoverPort);
            } else {
                Control(network, GRELT_CODE('g', 'p', 'r', 't'), hostPort);
                gamePort = hostPort;
            }
        }
        if (mesh->getVoipTopology() == VOIP_DEDICATED_SERVER) {
            const char* vprt = mesh->getGameAttribute("vprt");
            if (vprt != nullptr) {
                voipPort = std::atoi(vprt);
                Control(network, GRELT_CODE('v', 'p', 'r', 't'), voipPort);
            }
        }
    }
    Control(network, GRELT_CODE('t', 'u', 'n', 'l'), tunneled ? 1 : 0, tunnelPort, mesh->getTunnelKey());
    if (tunnelPort != 0) {
        NetConnControl(GRELT_CODE('v', 'a', 'd', 'd'), gamePort, 0, nullptr, nullptr);
        if (failoverPort != 0)
            NetConnControl(GRELT_CODE('v', 'a', 'd', 'd'), failoverPort, 0, nullptr, nullptr);
        if (voipPort != 0)
            NetConnControl(GRELT_CODE('v', 'a', 'd', 'd'), voipPort, 0, nullptr, nullptr);
    }
}

void ConnApiAdapter::activateNetwork(Network* network)
{
    setupTunnel(network);
    if (network->mDeferredActivation)
        return;
    const Mesh* mesh = network->mMesh;
    const char* kind = "VyO/Corva/Unset";
    if (mesh != nullptr && mesh->getMeshKind() == 0)
        kind = "VyO/Corva/GameManager";
    else if (mesh != nullptr && mesh->getMeshKind() == 1)
        kind = "VyO/Corva/PlayGroup";
    SdkMemoryScope scope;
    ConnApiOnline(network->mConnApi, kind, mLocalName, mLocalAddress);
    if (mConfig.mVoipEnabled)
        Control(network, GRELT_CODE('v', 'o', 'i', 'p'), GRELT_CODE('m', 'i', 'c', 'r'), 1);
    static_assert(sizeof(Network::ClientInfo) == sizeof(ConnApiUserInfoT), "the list is the user records");
    ConnApiConnect(network->mConnApi, reinterpret_cast<const ConnApiUserInfoT*>(network->mClients),
                   network->mClientCount,
                   dedicatedRouting(mesh) ? 0 : slotIndex(mesh, mesh->getTopologyHostSlotId()),
                   slotIndex(mesh, mesh->getPlatformHostSlotId()), mesh->getConnectionId());
}

void ConnApiAdapter::connectToEndpoint(uint32_t, const MeshEndpoint* endpoint)
{
    if (endpoint == nullptr)
        return;
    Network* network = findNetwork(endpoint->getMesh());
    if (network == nullptr)
        return;
    if (network->mDeferredActivation) {
        network->mDeferredActivation = false;
        activateNetwork(network);
    }
    const uint32_t id = static_cast<uint32_t>(NetHash(endpoint->getName()));
    const ConnApiClientListT* list = ConnApiGetClientList(network->mConnApi);
    for (int32_t index = 0; index < list->maxClients; ++index)
        if (list->clients[index].inUse != 0 && list->clients[index].info.clientId == id)
            return;
    ConnApiUserInfoT user;
    FillUserInfo(user, endpoint->getName(), endpoint->getNetworkAddress(),
                 endpoint->hasOwnConnection() ? 2 : 1);
    ConnApiAddClient2(network->mConnApi, &user, slotIndex(network->mMesh, endpoint->getSlotId()));
}

void ConnApiAdapter::disconnectFromEndpoint(uint32_t, const MeshEndpoint* endpoint)
{
    if (endpoint == nullptr)
        return;
    Network* network = findNetwork(endpoint->getMesh());
    if (network == nullptr)
        return;
    const int32_t slot = slotIndex(network->mMesh, endpoint->getSlotId());
    const ConnApiClientListT* list = ConnApiGetClientList(network->mConnApi);
    const ConnApiClientT* client = slot >= 0 && slot < list->maxClients && list->clients[slot].inUse != 0
                                       ? &list->clients[slot]
                                       : nullptr;
    const uint32_t flags = ReportedFlags(client);
    ConnApiRemoveClient(network->mConnApi, endpoint->getName(), slot);
    mListeners.dispatch(&NetworkMeshAdapterListener::onDisconnectedFromEndpoint, endpoint, flags, 0u);
}

void ConnApiAdapter::freeNetwork(Network* network)
{
    // A network whose connection API could not be created has nothing to disconnect.
    if (network->mConnApi != nullptr) {
        ConnApiDisconnect(network->mConnApi);
        ConnApiControl(network->mConnApi, CONNAPI_CONTROL_CALLBACK, 0, 0, nullptr);
        mUserListeners.dispatch(&NetworkMeshAdapterUserListener::onNetworkDestroyed, network->mMesh, 0u);
        ConnApiDestroy(network->mConnApi);
    }
    Allocator::free(MEM_GROUP_NETWORK_ADAPTER, network->mClients);
    network->~Network();
    Allocator::free(MEM_GROUP_NETWORK_ADAPTER, network);
}

void ConnApiAdapter::destroyNetworkMesh(uint32_t, const Mesh* mesh)
{
    for (Network** link = &mNetworks; *link != nullptr; link = &(*link)->mNext) {
        Network* network = *link;
        if (network->mMesh != mesh)
            continue;
        *link = network->mNext;
        freeNetwork(network);
        break;
    }
    mListeners.dispatch(&NetworkMeshAdapterListener::onNetworkMeshDestroyed, mesh, 0u);
}

void ConnApiAdapter::startGame(uint32_t, const Mesh* mesh)
{
    if (Network* network = findNetwork(mesh))
        ConnApiStart(network->mConnApi);
}

void ConnApiAdapter::endGame(uint32_t, const Mesh* mesh)
{
    if (Network* network = findNetwork(mesh))
        ConnApiStop(network->mConnApi);
}

void ConnApiAdapter::replayGame(const Mesh* mesh)
{
    Network* network = findNetwork(mesh);
    if (network == nullptr)
        return;
    ConnApiRematch(network->mConnApi);
    mListeners.dispatch(&NetworkMeshAdapterListener::onGameReplayed, mesh, 0u);
}

void ConnApiAdapter::replayGame(const Mesh* mesh, PresenceMode presence)
{
    Network* network = findNetwork(mesh);
    if (network == nullptr)
        return;
    network->mPresenceMode = presence;
    replayGame(mesh);
}

void ConnApiAdapter::resetGame(const Mesh* mesh)
{
    Network* network = findNetwork(mesh);
    if (network != nullptr && mesh->isTopologyHost() && !dedicatedRouting(mesh) &&
        mesh->getNetworkTopology() == CLIENT_SERVER_DEDICATED)
        setupGame(network);
}

void ConnApiAdapter::setPresence(const Mesh* mesh, bool present)
{
    if (Network* network = findNetwork(mesh))
        ConnApiSetPresence(network->mConnApi, present ? 1 : 0);
}

int32_t ConnApiAdapter::sendToEndpoint(const MeshEndpoint* endpoint, const void* data, uint32_t length,
                                       uint16_t flags)
{
    if (endpoint == nullptr || endpoint->isLocal() || length > K_MAX_MESSAGE ||
        mConfig.mPacketPayloadSize == 0)
        return ADAPTER_ERR_NOT_SENT;
    Network* network = findNetwork(endpoint->getMesh());
    if (network == nullptr)
        return ADAPTER_ERR_NOT_SENT;
    NetGameLinkRefT* link = nullptr;
    if (dedicatedRouting(network->mMesh) && network->mMesh->getNetworkTopology() == CLIENT_SERVER_DEDICATED) {
        ConnApiClientT server;
        if (ConnApiStatus(network->mConnApi, GRELT_CODE('g', 's', 'r', 'v'), &server, sizeof(server)) == 0)
            link = server.gameLink;
    } else {
        const int32_t slot = slotIndex(network->mMesh, endpoint->getSlotId());
        const ConnApiClientListT* list = ConnApiGetClientList(network->mConnApi);
        if (slot >= 0 && slot < list->maxClients)
            link = list->clients[slot].gameLink;
    }
    if (link == nullptr)
        return ADAPTER_ERR_NOT_SENT;
    const uint32_t size = mConfig.mPacketPayloadSize < K_NETGAME_MAXPAYLOAD
                              ? mConfig.mPacketPayloadSize
                              : static_cast<uint32_t>(K_NETGAME_MAXPAYLOAD);
    const uint32_t count = length / size + (length % size != 0 ? 1 : 0);
    if (count == 0)
        return ADAPTER_ERR_NOT_SENT;
    auto* packets =
        static_cast<NetGamePacketT*>(Allocator::alloc(MEM_GROUP_NETWORK_ADAPTER, sizeof(NetGamePacketT)));
    if (packets == nullptr)
        return ADAPTER_ERR_NOT_SENT;
    const auto* bytes = static_cast<const uint8_t*>(data);
    int32_t result = 0;
    for (uint32_t index = 0; index < count; ++index) {
        const uint32_t offset = index * size;
        const uint32_t piece = length - offset < size ? length - offset : size;
        std::memset(packets, 0, K_NETGAME_HEADER);
        packets->length = static_cast<uint16_t>(piece);
        packets->kind = (flags & K_FLAG_RELIABLE) != 0 ? NETGAME_KIND_RELIABLE : NETGAME_KIND_UNRELIABLE;
        std::memcpy(packets->body, bytes + offset, piece);
        result = NetGameLinkSend(link, packets, 1);
        if (result < 1)
            break;
    }
    Allocator::free(MEM_GROUP_NETWORK_ADAPTER, packets);
    return result;
}

void ConnApiAdapter::broadcast(const Mesh* mesh, const void* data, uint32_t length, uint16_t flags)
{
    if (findNetwork(mesh) == nullptr)
        return;
    for (uint16_t index = 0; index < mesh->getEndpointCount(); ++index) {
        const MeshEndpoint* endpoint = mesh->getEndpoint(index);
        if (endpoint != nullptr && !endpoint->isLocal())
            sendToEndpoint(endpoint, data, length, flags);
    }
}

void ConnApiAdapter::migrateTopologyHost(uint32_t, const Mesh* mesh)
{
    Network* network = findNetwork(mesh);
    if (network == nullptr)
        return;
    if (mesh->getNetworkTopology() != PEER_TO_PEER_FULL_MESH)
        ConnApiMigrateTopologyHost(network->mConnApi, slotIndex(mesh, mesh->getTopologyHostSlotId()));
    mListeners.dispatch(&NetworkMeshAdapterListener::onTopologyHostMigrated, mesh, 0u);
}

void ConnApiAdapter::migratePlatformHost(uint32_t, const Mesh* mesh)
{
    if (findNetwork(mesh) == nullptr)
        return;
    mListeners.dispatch(&NetworkMeshAdapterListener::onPlatformHostMigrated, mesh, 0u);
}

uint32_t ConnApiAdapter::updateCapacity(const Mesh* mesh)
{
    return mesh == nullptr || findNetwork(mesh) == nullptr ? ADAPTER_ERR_NO_NETWORK : 0;
}

void ConnApiAdapter::onNewXnetSession(const Mesh* mesh, const void*, const void*)
{
    findNetwork(mesh);
}

void ConnApiAdapter::drainLink(const MeshEndpoint* endpoint)
{
    Network* network = findNetwork(endpoint->getMesh());
    if (network == nullptr)
        return;
    const int32_t slot = slotIndex(network->mMesh, endpoint->getSlotId());
    const ConnApiClientListT* list = ConnApiGetClientList(network->mConnApi);
    if (slot < 0 || slot >= list->maxClients || list->clients[slot].gameLink == nullptr)
        return;
    NetGamePacketT packet;
    while (NetGameLinkRecv(list->clients[slot].gameLink, &packet, 1, 0) > 0)
        mListeners.dispatch(&NetworkMeshAdapterListener::onMessageReceived, endpoint,
                            static_cast<const void*>(packet.body), static_cast<uint32_t>(packet.length),
                            static_cast<uint16_t>(packet.kind == NETGAME_KIND_RELIABLE ? 1 : 0), 0u);
}

void ConnApiAdapter::pollForIncomingMessages()
{
    for (Network* network = mNetworks; network != nullptr; network = network->mNext) {
        const Mesh* mesh = network->mMesh;
        if (mesh == nullptr || mesh->getMeshKind() != 0)
            continue;
        const uint32_t state = mesh->getGameState();
        if (state != GAME_STATE_PRE_GAME && state != GAME_STATE_IN_GAME)
            continue;
        for (uint16_t index = 0;; ++index) {
            const MeshEndpoint* player = mesh->getActivePlayerByIndex(index);
            if (player == nullptr)
                break;
            if (!player->isLocal())
                drainLink(player);
        }
        if (const MeshEndpoint* host = mesh->getExtraHostEndpoint())
            drainLink(host);
    }
}

void ConnApiAdapter::onConnApiEvent(ConnApiRefT*, ConnApiCbInfoT* event, void* user)
{
    auto* network = static_cast<Network*>(user);
    network->mAdapter->handleEvent(network, event);
}

void ConnApiAdapter::handleEvent(Network* network, const ConnApiCbInfoT* event)
{
    if (event->type != CONNAPI_CBTYPE_GAMEEVENT)
        return;
    const Mesh* mesh = network->mMesh;
    const bool dedicated = dedicatedRouting(mesh) && mesh->getNetworkTopology() == CLIENT_SERVER_DEDICATED;
    ConnApiClientT server;
    const ConnApiClientT* client = nullptr;
    if (dedicated) {
        if (ConnApiStatus(network->mConnApi, GRELT_CODE('g', 's', 'r', 'v'), &server, sizeof(server)) == 0)
            client = &server;
    } else {
        const ConnApiClientListT* list = ConnApiGetClientList(network->mConnApi);
        if (event->clientIndex >= 0 && event->clientIndex < list->maxClients)
            client = &list->clients[event->clientIndex];
    }
    if (client == nullptr)
        return;
    const MeshEndpoint* endpoint = mesh->getEndpointByName(client->info.name);
    if (endpoint == nullptr && mesh->getNetworkTopology() == CLIENT_SERVER_DEDICATED &&
        !mesh->isTopologyHost())
        endpoint = mesh->getEndpoint(0);
    const uint32_t flags = ReportedFlags(client);
    if (event->newStatus == CONNAPI_STATUS_ACTV)
        mListeners.dispatch(&NetworkMeshAdapterListener::onConnectedToEndpoint, endpoint, flags, 0u);
    else if (event->newStatus == CONNAPI_STATUS_DISC)
        mListeners.dispatch(&NetworkMeshAdapterListener::onConnectionToEndpointLost, endpoint, flags, 0u);
}

void ConnApiAdapter::scheduleHeadsetCheck(uint32_t delayMs)
{
    if (mHub == nullptr)
        return;
    Job* job =
        newJob<MethodCallJob<ConnApiAdapter>>(MEM_GROUP_NETWORK_ADAPTER, this, &ConnApiAdapter::headsetCheck);
    if (job != nullptr)
        mHub->getScheduler().scheduleJob(job, this, delayMs);
}

void ConnApiAdapter::headsetCheck()
{
    UserManager::UserManager* users = mHub->getUserManager();
    const UserManager::LocalUser* user = users != nullptr ? users->getLocalUser(0) : nullptr;
    VoipRefT* voip = VoipGetRef();
    if (voip != nullptr && mVoipSetup && user != nullptr) {
        const uint32_t state =
            (VoipLocal(voip) & K_VOICE_HEADSET) != 0 ? K_HEADSET_PRESENT : K_HEADSET_ABSENT;
        if (state != mHeadsetState) {
            auto* local = const_cast<UserManager::LocalUser*>(user);
            TdfBitfield& flags = local->mHardwareFlags.mHardwareFlags;
            flags.setBits(state == K_HEADSET_PRESENT ? flags.getBits() | K_HARDWARE_HEADSET
                                                     : flags.getBits() & ~K_HARDWARE_HEADSET);
            local->updateHardwareFlags(*mHub);
            mHeadsetState = state;
        }
    }
    if (!mVoipSetup)
        return;
    int32_t rate = K_DEFAULT_HEADSET_RATE_MS;
    ConnectionManager::ConnectionManager* connection = mHub->getConnectionManager();
    if (connection == nullptr || !connection->getServerConfigInt("voipHeadsetUpdateRate", &rate) || rate < 0)
        rate = K_DEFAULT_HEADSET_RATE_MS;
    scheduleHeadsetCheck(static_cast<uint32_t>(rate));
}

void ConnApiAdapter::forceVoipStartup(uint32_t maxClients, int32_t flags, uint32_t)
{
    if (gActiveVoipCount == 0 && VoipGetRef() == nullptr) {
        SdkMemoryScope scope;
        VoipRefT* voip = VoipStartup(static_cast<int32_t>(maxClients), flags);
        if (voip != nullptr) {
            char address[64];
            LocalAddressText(address, sizeof(address));
            VoipSetLocalUser(voip, address, 1);
            gOwnsVoip = true;
        }
    }
    if (gOwnsVoip)
        ++gActiveVoipCount;
}

void ConnApiAdapter::forceVoipShutdown(uint32_t)
{
    if (!gOwnsVoip)
        return;
    if (--gActiveVoipCount > 0)
        return;
    gActiveVoipCount = 0;
    if (VoipRefT* voip = VoipGetRef()) {
        char address[64];
        LocalAddressText(address, sizeof(address));
        VoipSetLocalUser(voip, address, 0);
        VoipShutdown(voip);
    }
    gOwnsVoip = false;
}

bool ConnApiAdapter::ownsVoip()
{
    return gOwnsVoip;
}

int32_t ConnApiAdapter::activeVoipCount()
{
    return gActiveVoipCount;
}

} // namespace CorvaNetworkAdapter
} // namespace Corva
