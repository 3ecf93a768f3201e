// The game-mesh network adapter with a mesh the test describes: slot indexes, the network's life,
// the voice module shared between adapters, and game messages cut into packets on a game link
// over two comms on loopback that the test puts in the connection API's client record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CommPair.h"
#include "CorvaSDK/NetworkAdapter.h"
#include "CorvaSDK/UtilAPI.h"
#include "GreltSDK/CommUDP.h"
#include "GreltSDK/ConnApi.h"
#include "GreltSDK/NetHelpers.h"
#include "GreltSDK/Socket.h"
#include "GreltSDK/NetGameLink.h"
#include "GreltSDK/Voip.h"
#include "GreltTestSupport.h"
#include "connapi/ConnApiState.h"

namespace {

using namespace Corva;
using namespace Corva::CorvaNetworkAdapter;

// A mesh member with fixed answers. It keeps a plain pointer to its mesh and does not own it, and
// its address is a loopback pair.
class FakeEndpoint : public MeshEndpoint {
public:
    FakeEndpoint(Mesh* mesh, uint8_t slot, const char* name, bool local)
        : mMesh(mesh), mSlot(slot), mName(name), mLocal(local)
    {
        mAddress.switchActiveMember(NetworkAddress::MEMBER_IPPAIRADDRESS);
        mAddress.getIpPairAddress()->mInternalAddress.mIp = 0x7F000001;
        mAddress.getIpPairAddress()->mInternalAddress.mPort = 3659;
        mAddress.getIpPairAddress()->mExternalAddress.mIp = 0x7F000001;
    }
    uint8_t getSlotId() const override { return mSlot; }
    Mesh* getMesh() const override { return mMesh; }
    const char* getName() const override { return mName.c_str(); }
    bool isLocal() const override { return mLocal; }
    const NetworkAddress& getNetworkAddress() const override { return mAddress; }
    bool hasOwnConnection() const override { return false; }

    Mesh* mMesh;
    uint8_t mSlot;
    std::string mName;
    bool mLocal;
    NetworkAddress mAddress;
};

// A mesh whose answers come from public fields, so a test can change the host slot, topology or
// game state between two adapter calls. The endpoints are borrowed pointers that the fixture owns.
class FakeMesh : public Mesh {
public:
    uint32_t getMeshKind() const override { return 0; }
    uint8_t getTopologyHostSlotId() const override { return mHostSlot; }
    uint8_t getPlatformHostSlotId() const override { return mHostSlot; }
    const char* getName() const override { return "mesh"; }
    int32_t getConnectionId() const override { return 77; }
    const char* getTunnelKey() const override { return "key"; }
    uint64_t getTopologyHostId() const override { return 5; }
    GameNetworkTopology getNetworkTopology() const override { return mTopology; }
    VoipTopology getVoipTopology() const override { return VOIP_DISABLED; }
    bool isTopologyHost() const override { return false; }
    uint16_t getEndpointCount() const override { return static_cast<uint16_t>(mEndpoints.size()); }
    MeshEndpoint* getEndpoint(uint16_t index) const override
    {
        // An index past the end gives null instead of reading outside the vector;
        // getActivePlayerByIndex relies on this as well.
        return index < mEndpoints.size() ? mEndpoints[index] : nullptr;
    }
    bool getConnectionFlag() const override { return false; }
    MeshEndpoint* getEndpointByName(const char* name) const override
    {
        for (MeshEndpoint* endpoint : mEndpoints)
            if (std::strcmp(endpoint->getName(), name) == 0)
                return endpoint;
        return nullptr;
    }
    const NetworkAddress& getTopologyHostAddress() const override
    {
        // This takes the first endpoint whatever mHostSlot says, so the list must not be empty
        // when it is called.
        return mEndpoints[0]->getNetworkAddress();
    }
    const char* getTopologyHostName() const override { return "host"; }
    const char* getGameAttribute(const char*) const override { return nullptr; }
    int32_t getJoinInProgress() const override { return 0; }
    uint32_t getGameState() const override { return mState; }
    MeshEndpoint* getActivePlayerByIndex(uint16_t index) const override { return getEndpoint(index); }
    MeshEndpoint* getExtraHostEndpoint() const override { return nullptr; }

    uint8_t mHostSlot = 0;
    GameNetworkTopology mTopology = CLIENT_SERVER_PEER_HOSTED;
    uint32_t mState = GAME_STATE_IN_GAME;
    std::vector<MeshEndpoint*> mEndpoints;
};

// One object plays both listener roles, so a test registers it once with addListener and once with
// addUserListener. Each callback appends its error code to its own vector: the size tells how
// often the event came, the elements tell with which results.
struct Listener : NetworkMeshAdapterListener, NetworkMeshAdapterUserListener {
    void onNetworkMeshInitialized(const Mesh*, uint32_t error) override { initialized.push_back(error); }
    void onNetworkMeshDestroyed(const Mesh*, uint32_t error) override { destroyed.push_back(error); }
    void onNetworkCreated(const Mesh*, uint32_t error) override { created.push_back(error); }
    void onNetworkDestroyed(const Mesh*, uint32_t error) override { userDestroyed.push_back(error); }
    void onMessageReceived(const MeshEndpoint* endpoint, const void* data, uint32_t length, uint16_t flags,
                           uint32_t) override
    {
        // The bytes are copied by length, so the data needs no closing NUL and the recorded text
        // stays valid after the callback returns.
        messages.push_back({endpoint, std::string(static_cast<const char*>(data), length), flags});
    }
    struct Message {
        const MeshEndpoint* endpoint;
        std::string text;
        uint16_t flags;
    };
    std::vector<uint32_t> initialized, destroyed, created, userDestroyed;
    std::vector<Message> messages;
};

// The base configuration of these tests: no tunnel and no voice. Tests that need something else
// change single fields of the returned copy.
ConnApiAdapterConfig Untunneled()
{
    ConnApiAdapterConfig config;
    config.mTunnelByDefault = false;
    config.mVoipEnabled = false;
    return config;
}

// Gives each test a mesh of two members, a remote host in slot 0 and the local player in slot 1,
// and cleans up the comms and links that a test puts in mComms and mLinks.
class NetworkAdapterTest : public GreltTest::SteppedFixture {
protected:
    void SetUp() override
    {
        GreltTest::SteppedFixture::SetUp();
        GreltTest::SetTick(7000000);
        // The order matters: the host comes first, so it gets client record 0, which the tests
        // read and modify as the host's.
        mMesh.mEndpoints = {&mHost, &mSelf};
    }
    void TearDown() override
    {
        // Links go before comms because each link runs over a comm and must not outlive it.
        for (NetGameLinkRefT* link : mLinks)
            NetGameLinkDestroy(link);
        for (CommRef* comm : mComms)
            CommUDPDestroy(comm);
        GreltTest::SteppedFixture::TearDown();
    }

    FakeMesh mMesh;
    FakeEndpoint mHost{&mMesh, 0, "host", false};
    FakeEndpoint mSelf{&mMesh, 1, "self", true};
    std::vector<CommRef*> mComms;
    std::vector<NetGameLinkRefT*> mLinks;
};

TEST_F(NetworkAdapterTest, DedicatedRoutingGivesTheServerNoClientIndex)
{
    struct Case {
        bool routing;
        GameNetworkTopology topology;
        uint8_t hostSlot;
        uint8_t slot;
        int32_t index;
    };
    // With routing on and a topology that has a server, slots above the host move down by one:
    // host 0, slot 3 gives 2, and host 1, slot 2 gives 1. Slots below the host stay (host 3, slot
    // 0 gives 0), and the host's own slot is not lowered (3 gives 3). Without routing, or in a
    // full mesh, the index is the slot itself.
    const Case cases[] = {
        {true, CLIENT_SERVER_DEDICATED, 0, 3, 2},  {true, CLIENT_SERVER_DEDICATED, 3, 0, 0},
        {true, CLIENT_SERVER_DEDICATED, 3, 3, 3},  {true, PEER_TO_PEER_GRELTCAST_FAILOVER, 1, 2, 1},
        {false, CLIENT_SERVER_DEDICATED, 0, 3, 3}, {true, PEER_TO_PEER_FULL_MESH, 0, 3, 3},
    };
    for (const Case& one : cases) {
        // Routing is part of the configuration handed to the constructor, so each case builds its
        // own adapter.
        ConnApiAdapterConfig config = Untunneled();
        config.mDedicatedServerRouting = one.routing;
        ConnApiAdapter adapter(config);
        mMesh.mTopology = one.topology;
        mMesh.mHostSlot = one.hostSlot;
        EXPECT_EQ(adapter.slotIndex(&mMesh, one.slot), one.index)
            << one.routing << " " << one.topology << " " << int{one.hostSlot} << " " << int{one.slot};
    }
    ConnApiAdapter adapter(Untunneled());
    EXPECT_EQ(adapter.slotIndex(nullptr, 4), 4) << "no mesh: no routing";
}

TEST_F(NetworkAdapterTest, ASecondInitOfOneMeshFailsAndKeepsTheFirstNetwork)
{
    ConnApiAdapter adapter(Untunneled());
    Listener listener;
    adapter.addListener(&listener);
    adapter.addUserListener(&listener);
    EXPECT_TRUE(adapter.initialize(nullptr));
    // The adapter is initialized but has no network for this mesh yet; a null mesh gets the same
    // error.
    EXPECT_EQ(adapter.updateCapacity(&mMesh), ADAPTER_ERR_NO_NETWORK);
    EXPECT_EQ(adapter.updateCapacity(nullptr), ADAPTER_ERR_NO_NETWORK);
    adapter.initNetworkMesh(&mMesh, NetworkMeshAdapter::NETWORK_TYPE_DEFAULT, PRESENCE_MODE_STANDARD);
    // The lookup below is dereferenced at once, so the test stops here if there is no network.
    ASSERT_TRUE(adapter.isInitialized(&mMesh));
    Network* first = adapter.findNetwork(&mMesh);
    ConnApiRefT* api = first->mConnApi;
    EXPECT_EQ(first->mClientCount, 2);
    EXPECT_EQ(api->connType, CONNAPI_CONNTYPE_GAME) << "no voice in this mesh";
    EXPECT_EQ(api->gamePort, 3659) << "untunneled: the client's game port";
    EXPECT_EQ(api->utilWidth, 240);
    EXPECT_EQ(api->upnpEnabled, 0);
    EXPECT_EQ(api->active, 1);
    EXPECT_EQ(api->hostIndex, 0);
    EXPECT_STREQ(api->gameName, "VyO/Corva/GameManager");
    // A client's id is the hash of its endpoint's name, and record 0 belongs to the first endpoint
    // of the mesh.
    EXPECT_EQ(ConnApiGetClientList(api)->clients[0].info.clientId, static_cast<uint32_t>(NetHash("host")));
    EXPECT_EQ(adapter.updateCapacity(&mMesh), 0u);
    adapter.initNetworkMesh(&mMesh, NetworkMeshAdapter::NETWORK_TYPE_DEFAULT, PRESENCE_MODE_STANDARD);
    // Both attempts are reported to the mesh listener, first 0 and then the failure. The user
    // listener hears only of the network that was created, so its vector keeps a single 0.
    EXPECT_EQ(listener.initialized, (std::vector<uint32_t>{0, ADAPTER_ERR_FAILED}));
    EXPECT_EQ(listener.created, (std::vector<uint32_t>{0}));
    // The same two pointers as before show that the refused init replaced neither the network nor
    // its connection API.
    EXPECT_EQ(adapter.findNetwork(&mMesh), first);
    EXPECT_EQ(first->mConnApi, api);
    adapter.destroyNetworkMesh(0, &mMesh);
    EXPECT_FALSE(adapter.isInitialized(&mMesh));
    EXPECT_EQ(listener.userDestroyed, (std::vector<uint32_t>{0}));
    adapter.destroyNetworkMesh(0, &mMesh);
    EXPECT_EQ(listener.destroyed, (std::vector<uint32_t>{0, 0})) << "reported also without a network";
    // The user listener, unlike the mesh listener, is told only when a network really went away,
    // so its count stays at 1.
    EXPECT_EQ(listener.userDestroyed.size(), 1u);
}

TEST_F(NetworkAdapterTest, TheLocalAddressIsThisMachinesInTheSdksTextForm)
{
    GreltAddrT address{};
    ASSERT_TRUE(Util::getLocalGreltAddr(&address, sizeof(address)));
    // The expected text is built from the socket layer's own local address, so the test holds on a
    // machine with any address.
    const uint32_t local = SocketGetLocalAddr();
    GreltAddrT expected{};
    GreltAddrFromHostAddr(&expected, &local);
    EXPECT_STREQ(address.text, expected.text);
    EXPECT_EQ(address.text[0], '$');
}

TEST_F(NetworkAdapterTest, AConfiguredSiteNamesTheXlspServer)
{
    ConnApiAdapterConfig config = Untunneled();
    config.mXlspServiceId = 9;
    std::strcpy(config.mXlspSite, "site.test");
    config.mXlspPort = 1000;
    ConnApiAdapter adapter(config);
    adapter.initialize(nullptr);
    // The getter returns null when the address holds no Xbox server address, so the pointer is
    // checked before its fields are read.
    const XboxServerAddress* server = adapter.getXlspServerAddress().getXboxServerAddress();
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(server->mServiceId, 9u);
    EXPECT_STREQ(server->mSiteName.c_str(), "site.test");
    EXPECT_EQ(server->mPort, 1000);

    ConnApiAdapter unnamed(Untunneled());
    unnamed.initialize(nullptr);
    EXPECT_EQ(unnamed.getXlspServerAddress().getXboxServerAddress(), nullptr) << "no site, no address";
}

TEST_F(NetworkAdapterTest, DestroyingAnAdapterWhoseConnectionApiFailedFreesItsNetwork)
{
    ConnApiAdapterConfig config = Untunneled();
    config.mMaxClients = 0; // the connection API refuses to be created
    ConnApiAdapter adapter(config);
    Listener listener;
    adapter.addListener(&listener);
    adapter.addUserListener(&listener);
    adapter.initialize(nullptr);
    adapter.initNetworkMesh(&mMesh, NetworkMeshAdapter::NETWORK_TYPE_DEFAULT, PRESENCE_MODE_STANDARD);
    // The failed creation reaches the user listener as an error, yet the network entry stays
    // registered, which is why isInitialized is still true below.
    EXPECT_EQ(listener.created, std::vector<uint32_t>{ADAPTER_ERR_FAILED});
    ASSERT_TRUE(adapter.isInitialized(&mMesh)) << "the mesh keeps its inactive network";
    // Destroying the adapter has to remove an entry that has no connection API behind it, and does
    // so without a destroyed event for the user listener.
    adapter.destroy(0);
    EXPECT_FALSE(adapter.isInitialized(&mMesh));
    EXPECT_TRUE(listener.userDestroyed.empty()) << "no connection API was made, none is destroyed";
}

TEST_F(NetworkAdapterTest, TwoAdaptersShareTheVoiceModule)
{
    ConnApiAdapterConfig config = Untunneled();
    config.mVoipEnabled = true;
    {
        // The enclosing block ends both adapters before the last check. Their destructors run
        // after the explicit destroy calls, and the count must stay at 0 instead of being lowered
        // again.
        ConnApiAdapter first(config);
        ConnApiAdapter second(config);
        first.initialize(nullptr);
        second.initialize(nullptr);
        EXPECT_TRUE(ConnApiAdapter::ownsVoip());
        // Each adapter initialized with voice counts as one user of the shared module. The count
        // goes 2, 1, 0, and the module is shut down only with the last one.
        EXPECT_EQ(ConnApiAdapter::activeVoipCount(), 2);
        first.destroy(0);
        EXPECT_EQ(ConnApiAdapter::activeVoipCount(), 1);
        EXPECT_NE(VoipGetRef(), nullptr) << "the second adapter still uses it";
        second.destroy(0);
        EXPECT_EQ(VoipGetRef(), nullptr);
        EXPECT_FALSE(ConnApiAdapter::ownsVoip());
    }
    EXPECT_EQ(ConnApiAdapter::activeVoipCount(), 0) << "a destroyed adapter does not shut down twice";
}

TEST_F(NetworkAdapterTest, AMessageGoesInPacketsOfThePayloadSize)
{
    ConnApiAdapter adapter(Untunneled());
    Listener listener;
    adapter.addListener(&listener);
    adapter.initialize(nullptr);
    std::string message(500, '\0');
    // The alphabet's length does not divide the packet size, so the three packets start with
    // different letters (offsets 0, 240 and 480 give 'a', 'g' and 'm'). A swapped or repeated
    // packet would show in the joined text.
    for (size_t i = 0; i < message.size(); ++i)
        message[i] = static_cast<char>('a' + i % 26);
    EXPECT_EQ(adapter.sendToEndpoint(&mHost, message.data(), 500, 1), ADAPTER_ERR_NOT_SENT) << "no network";
    adapter.initNetworkMesh(&mMesh, NetworkMeshAdapter::NETWORK_TYPE_DEFAULT, PRESENCE_MODE_STANDARD);
    EXPECT_EQ(adapter.sendToEndpoint(&mHost, message.data(), 500, 1), ADAPTER_ERR_NOT_SENT) << "no link yet";

    // The host's record gets a link over a comm connected to the test's own end.
    CommRef* near = CommUDPConstruct(253, 32, 32);
    CommRef* far = CommUDPConstruct(253, 32, 32);
    // Both comms are handed to the fixture before the connection is asserted, so TearDown frees
    // them even if connecting fails.
    mComms = {near, far};
    ASSERT_TRUE(GreltTest::ConnectPair(near, far));
    NetGameLinkRefT* farLink = NetGameLinkCreate(far, 0, 0);
    // Only the far link is listed for TearDown. The near one belongs to the connection API and
    // would otherwise be destroyed twice.
    mLinks = {farLink};
    ConnApiRefT* api = adapter.findNetwork(&mMesh)->mConnApi;
    api->list.clients[0].gameLink = NetGameLinkCreate(near, 0, 0); // the API destroys it with the network

    EXPECT_EQ(adapter.sendToEndpoint(&mSelf, message.data(), 500, 1), ADAPTER_ERR_NOT_SENT)
        << "local endpoint";
    // The result is the record size of the last packet, not of the whole message: 500 bytes at 240
    // a packet leave 500 - 2 * 240 = 20 for the third.
    EXPECT_EQ(adapter.sendToEndpoint(&mHost, message.data(), 500, 1), NetGameSendRecordSize(20));
    std::vector<NetGamePacketT> received;
    // Each pass moves the comms on and then drains every packet that has arrived. The limit of 200
    // passes turns a lost packet into a failed assertion instead of an endless loop.
    for (int step = 0; step < 200 && received.size() < 3; ++step) {
        GreltTest::Pump();
        NetGamePacketT packet{};
        while (NetGameLinkRecv(farLink, &packet, 1, 0) > 0)
            received.push_back(packet);
    }
    ASSERT_EQ(received.size(), 3u);
    const uint16_t lengths[3] = {240, 240, 20};
    std::string joined;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(received[i].length, lengths[i]);
        // The flag value 1 passed to sendToEndpoint is what makes these packets reliable; the send
        // with 0 further down goes out as unreliable.
        EXPECT_EQ(received[i].kind, NETGAME_KIND_RELIABLE);
        joined.append(reinterpret_cast<const char*>(received[i].body), received[i].length);
    }
    EXPECT_EQ(joined, message);

    // Unreliable goes as kind 7; the poll hands the host's packets to the listeners.
    EXPECT_GT(adapter.sendToEndpoint(&mHost, "quick", 5, 0), 0);
    NetGamePacketT back{};
    back.kind = NETGAME_KIND_RELIABLE;
    back.length = 4;
    std::memcpy(back.body, "pong", 4);
    // Sent from the far end, this packet arrives on the link in the host's client record, so the
    // adapter must report it as coming from the host.
    ASSERT_GT(NetGameLinkSend(farLink, &back, 1), 0);
    // Pumping only carries the packet to the near link; the listener hears of it when the adapter
    // polls, so each pass needs both.
    for (int step = 0; step < 200 && listener.messages.empty(); ++step) {
        GreltTest::Pump();
        adapter.pollForIncomingMessages();
    }
    ASSERT_EQ(listener.messages.size(), 1u);
    EXPECT_EQ(listener.messages[0].endpoint, &mHost);
    EXPECT_EQ(listener.messages[0].text, "pong");
    // The flags mirror the send side: a reliable packet is delivered with 1.
    EXPECT_EQ(listener.messages[0].flags, 1);
    NetGamePacketT quick{};
    // The far link has not been read since the three packets, so the quick message is still to be
    // received here. The loop pumps only while nothing has come in.
    for (int step = 0; step < 200 && NetGameLinkRecv(farLink, &quick, 1, 0) <= 0; ++step)
        GreltTest::Pump();
    EXPECT_EQ(quick.kind, NETGAME_KIND_UNRELIABLE);
    // Outside the game's states nothing is polled.
    mMesh.mState = 0x81;
    // The packet really is sent, so the listener's silence comes from the mesh state and not from
    // an empty link.
    ASSERT_GT(NetGameLinkSend(farLink, &back, 1), 0);
    // There is no event to wait for, so a fixed number of passes gives the packet time to arrive.
    // The count below must still be the 1 from the earlier pong.
    for (int step = 0; step < 20; ++step) {
        GreltTest::Pump();
        adapter.pollForIncomingMessages();
    }
    EXPECT_EQ(listener.messages.size(), 1u);
    // This frees the network together with the near link, while the comm under that link still
    // exists; TearDown destroys the comm afterwards.
    adapter.destroy(0);
}

} // namespace
