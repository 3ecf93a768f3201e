// The connection API: its settings and member list alone, and meshes of several APIs in this
// process connecting to one another over loopback inside a private network namespace (each member
// binds a fixed game port, and the demangler fake answers on the service's fixed port), with the
// tick stepped by the test.
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "CommPair.h"
#include "GreltSDK/CommUDP.h"
#include "GreltSDK/ConnApi.h"
#include "GreltSDK/NetConn.h"
#include "GreltSDK/NetHelpers.h"
#include "GreltSDK/PlatStr.h"
#include "protomangle/ProtoMangle.h"
#include "GreltSDK/Socket.h"
#include "GreltTestSupport.h"
#include "PrivateNetwork.h"
#include "PythonPeer.h"
#include "connapi/ConnApiState.h"
#include "protohttp/ProtoHttpState.h"
#include "protomangle/ProtoMangleState.h"

namespace {

constexpr uint32_t kLoopback = 0x7F000001;
// Member i uses port 4000 + i, so several APIs can run in one process without clashing.
constexpr uint16_t kFirstPort = 4000;
const std::string kDemangler = std::string(ZARVO_TEST_DIR) + "/peers/demangler_server.py";

// A copy of the fields of an event that the tests compare. In the expected lists the statuses
// appear as numbers: 0 is the starting state, 1 connecting, 2 demangling, 3 active and 5
// disconnected.
struct Recorded {
    int32_t index;
    int32_t type;
    int32_t from;
    int32_t to;
    bool operator==(const Recorded& other) const
    {
        return index == other.index && type == other.type && from == other.from && to == other.to;
    }
};

// The user pointer is the vector that Make set up for this API, so each API's events stay apart
// and in the order they were reported.
void Record(ConnApiRefT*, ConnApiCbInfoT* event, void* user)
{
    static_cast<std::vector<Recorded>*>(user)->push_back(
        {event->clientIndex, event->type, event->oldStatus, event->newStatus});
}

// Picks out one type of event and keeps the order, for tests where other events may come in
// between.
std::vector<Recorded> OfType(const std::vector<Recorded>& all, int32_t type)
{
    std::vector<Recorded> some;
    for (const Recorded& one : all)
        if (one.type == type)
            some.push_back(one);
    return some;
}

std::string Name(int32_t member)
{
    return std::string("player") + static_cast<char>('A' + member);
}

// Member j as member i sees it: i's game connections bind i's port and reach j at j's port.
ConnApiUserInfoT Member(int32_t i, int32_t j, const std::string& key = "")
{
    // Member(1, 0), for example, has external port 4000 and local port 4001. The key and the
    // client id may stay empty; the API then fills them in, as the member list test shows.
    ConnApiUserInfoT user{};
    user.externalAddress = kLoopback;
    user.localAddress = kLoopback;
    user.externalGamePort = static_cast<uint16_t>(kFirstPort + j);
    user.localGamePort = static_cast<uint16_t>(kFirstPort + i);
    gs_strnzcpy(user.name, Name(j).c_str(), sizeof(user.name));
    gs_strnzcpy(user.uniqueKey, key.c_str(), sizeof(user.uniqueKey));
    return user;
}

// Holds the APIs of a test together with their recorded events and, where one is needed, the
// demangler process. Nothing runs on its own behalf of a test: Step moves the clock, then the
// sockets, then each API in turn.
class ConnApiTest : public GreltTest::SteppedFixture {
protected:
    void TearDown() override
    {
        // The voice module belongs to the first API: the others go first.
        for (auto api = mApis.rbegin(); api != mApis.rend(); ++api)
            ConnApiDestroy(*api);
        mApis.clear();
        // The demangler process ends only after the APIs are gone, so none of them loses its
        // server while still in use.
        mServer.reset();
        GreltTest::SteppedFixture::TearDown();
    }

    // The events of an API are found by the order of the Make calls, not by member number: a test
    // that only calls Make(1) finds them in mEvents[0].
    ConnApiRefT* Make(int32_t member, int32_t maxClients = 4)
    {
        // The API keeps the raw address of this vector. Holding it through a unique_ptr keeps that
        // address fixed when a later Make causes mEvents to grow.
        mEvents.emplace_back(std::make_unique<std::vector<Recorded>>());
        // CommUDPConstruct is handed over as the way to make comms, so the game connections run
        // over the real UDP comm.
        ConnApiRefT* api =
            ConnApiCreate2(kFirstPort + member, maxClients, &Record, mEvents.back().get(), CommUDPConstruct);
        EXPECT_NE(api, nullptr);
        EXPECT_EQ(ConnApiControl(api, GRELT_CODE('a', 'u', 't', 'o'), 0, 0, nullptr), 0);
        mApis.push_back(api);
        return api;
    }

    void Online(ConnApiRefT* api, int32_t member)
    {
        ConnApiOnline(api, "Mesh/Test", Name(member).c_str(), "$7f000001");
    }

    // One step: the clock, the sockets, and every API's update.
    void Step(uint32_t milliseconds = 10)
    {
        // The clock moves first, so the socket passes and the updates after it all work with the
        // same new time. A step of 0 still runs them, which Run uses to wait without moving time.
        GreltTest::SetTick(GreltTest::SteppedTick() + milliseconds);
        SocketControl(nullptr, GRELT_CODE('p', 'o', 'l', 'l'), 1, nullptr, nullptr);
        SocketControl(nullptr, GRELT_CODE('i', 'd', 'l', 'e'), 0, nullptr, nullptr);
        for (ConnApiRefT* api : mApis)
            ConnApiUpdate(api);
    }

    // Returns a reference into the API's own list, so a caller that keeps it sees later changes.
    // It must not be used once the API has been destroyed.
    static const ConnApiClientT& Client(ConnApiRefT* api, int32_t index)
    {
        return ConnApiGetClientList(api)->clients[index];
    }

    // Steps until every listed (api, client) pair is active, at most steps times.
    bool StepUntilActive(const std::vector<std::pair<ConnApiRefT*, int32_t>>& pairs, int steps = 600)
    {
        // The pairs are checked before each step, so no time passes if they are active already.
        // The default of 600 steps covers 6 seconds of stepped time.
        for (int step = 0; step < steps; ++step) {
            bool all = true;
            for (const auto& pair : pairs)
                all = all && Client(pair.first, pair.second).game.status == CONNAPI_STATUS_ACTV;
            if (all)
                return true;
            Step();
        }
        return false;
    }

    std::vector<ConnApiRefT*> mApis;
    // These vectors must outlive the APIs that write to them, which is why TearDown destroys the
    // APIs while this member still exists.
    std::vector<std::unique_ptr<std::vector<Recorded>>> mEvents;
    std::unique_ptr<GreltTest::PythonPeer> mServer;
};

TEST_F(ConnApiTest, SettingsRefuseTooShortConnectTimeoutsAndUnknownSelectors)
{
    ConnApiRefT* api = Make(0, 4);
    // A refused value leaves the setting as it was, here at its initial 10000.
    EXPECT_EQ(ConnApiControl(api, GRELT_CODE('c', 't', 'i', 'm'), 9999, 0, nullptr), -1);
    EXPECT_EQ(api->connectTimeout, 10000);
    EXPECT_EQ(ConnApiControl(api, GRELT_CODE('c', 't', 'i', 'm'), 12000, 0, nullptr), 0);
    EXPECT_EQ(api->connectTimeout, 12000);
    for (const int32_t unknown : {GRELT_CODE('j', 'i', 'n', 'p'), GRELT_CODE('s', 't', 'i', 'm')})
        EXPECT_EQ(ConnApiControl(api, unknown, 1, 0, nullptr), -1);
    // With a maximum of 4 clients the valid indices are 0 to 3.
    EXPECT_EQ(ConnApiControl(api, GRELT_CODE('d', 'i', 's', 't'), 4, 0, api), -1) << "index past the maximum";
    EXPECT_EQ(ConnApiControl(api, GRELT_CODE('s', 't', 'u', 'n'), 0, 0, nullptr), -1);
    EXPECT_EQ(ConnApiControl(api, GRELT_CODE('t', 'c', 't', 'l'), 0, 0, nullptr), -1) << "no tunnel";
    EXPECT_EQ(ConnApiStatus(api, GRELT_CODE('t', 'p', 'r', 't'), nullptr, 0), -1);
    EXPECT_EQ(ConnApiControl(api, GRELT_CODE('v', 's', 'e', 't'), 0, 0, nullptr), 0);
    EXPECT_EQ(ConnApiStatus(api, GRELT_CODE('t', 'y', 'p', 'e'), nullptr, 0), CONNAPI_CONNTYPE_GAME);
    // The demangler's own time-out is the per-client one times the clients, at most 60 s.
    Online(api, 0);
    // The demangler exists once the API is online. The test stops here if it does not, because the
    // lines below read through the pointer.
    ASSERT_NE(api->mangle, nullptr);
    // Four clients at 20000 ms would make 80000, which is cut to 60000. With 2000 the product is
    // 8000 and stays as it is, while the status call still reports the value per client.
    EXPECT_EQ(ConnApiControl(api, GRELT_CODE('d', 't', 'i', 'm'), 20000, 0, nullptr), 0);
    EXPECT_EQ(api->mangle->pHttp->iTimeout, 60000);
    EXPECT_EQ(ConnApiControl(api, GRELT_CODE('d', 't', 'i', 'm'), 2000, 0, nullptr), 0);
    EXPECT_EQ(api->mangle->pHttp->iTimeout, 8000);
    EXPECT_EQ(ConnApiStatus(api, GRELT_CODE('d', 't', 'i', 'm'), nullptr, 0), 2000);
    EXPECT_EQ(api->upnp, nullptr) << "no UPnP module exists, so the API switches UPnP off";
    EXPECT_EQ(api->upnpEnabled, 0);
}

TEST_F(ConnApiTest, MemberListSkipsEmptyNamesAndFindsTheLocalClient)
{
    ConnApiRefT* api = Make(1, 4);
    Online(api, 1);
    std::vector<ConnApiUserInfoT> users{Member(1, 0), Member(1, 1), Member(1, 2)};
    // Slot 1 belongs to the API's own member. Without a name it is passed over, so the API does
    // not find itself and 'self' gives -1.
    users[1].name[0] = '\0'; // the local member's entry without a name
    users[2].uniqueKey[0] = '\0';
    users[2].clientId = 0;
    ConnApiConnect(api, users.data(), 3, 0, 0, 0x1234);
    EXPECT_EQ(ConnApiStatus(api, GRELT_CODE('s', 'e', 'l', 'f'), nullptr, 0), -1);
    const ConnApiClientListT* list = ConnApiGetClientList(api);
    // Only named entries count, but they keep their places: the third user stays at index 2 and
    // does not move up into the empty slot.
    EXPECT_EQ(list->numClients, 2);
    EXPECT_EQ(list->maxClients, 4);
    EXPECT_EQ(list->clients[1].inUse, 0);
    EXPECT_EQ(list->clients[1].game.status, CONNAPI_STATUS_DISC);
    EXPECT_EQ(list->clients[1].voip.status, CONNAPI_STATUS_DISC);
    EXPECT_STREQ(list->clients[2].info.uniqueKey, "$7f000001$7f000001");
    EXPECT_EQ(list->clients[2].info.clientId, static_cast<uint32_t>(NetHash("playerC")));
    EXPECT_EQ(list->clients[2].voipIndex, -1);
    EXPECT_EQ(list->clients[2].voip.bindPort, 6000) << "no voice port given: the API's";
    EXPECT_EQ(ConnApiStatus(api, GRELT_CODE('m', 'p', 'l', 'r'), nullptr, 0), 3);
    EXPECT_EQ(ConnApiStatus(api, GRELT_CODE('i', 'n', 'g', 'm'), nullptr, 0), 1);
    char host[32] = {};
    EXPECT_EQ(ConnApiStatus(api, GRELT_CODE('h', 'o', 's', 't'), host, sizeof(host)), 0);
    EXPECT_STREQ(host, "playerA");

    // A second connect while active changes nothing.
    std::vector<ConnApiUserInfoT> other{Member(1, 3)};
    // A different session id is passed so that it would show if the call had any effect.
    ConnApiConnect(api, other.data(), 1, 0, 0, 0x9999);
    EXPECT_EQ(api->sessionId, 0x1234u);
    EXPECT_STREQ(list->clients[0].info.name, "playerA");

    // Adding: a used slot, a full list, and not active.
    EXPECT_EQ(ConnApiAddClient2(api, &other[0], 0), -3);
    EXPECT_EQ(ConnApiAddClient2(api, &other[0], 3), 0);
    EXPECT_EQ(ConnApiAddClient2(api, &users[0], 1), 0);
    EXPECT_EQ(ConnApiAddClient2(api, &users[0], 1), -2);
    // Removing: an unknown name does nothing; a name is found ignoring case and blanks.
    ConnApiRemoveClient(api, "nobody", 0);
    EXPECT_EQ(list->numClients, 4);
    // The name decides here as well, since index 0 is passed but the client in slot 3 goes.
    ConnApiRemoveClient(api, "PLAYER D", 0);
    EXPECT_EQ(list->numClients, 3);
    EXPECT_EQ(list->clients[3].inUse, 0);
    // The list pointer fetched earlier is still used after this; it now shows no clients.
    ConnApiDisconnect(api);
    EXPECT_EQ(ConnApiStatus(api, GRELT_CODE('i', 'n', 'g', 'm'), nullptr, 0), 0);
    EXPECT_EQ(list->numClients, 0);
    EXPECT_EQ(ConnApiAddClient2(api, &other[0], 3), -1);
}

TEST_F(ConnApiTest, TheLocalClientIsNeverRemoved)
{
    ConnApiRefT* api = Make(0, 4);
    // Switches on the events for removed clients, which the last check of this test relies on.
    ASSERT_EQ(ConnApiControl(api, GRELT_CODE('r', 'c', 'b', 'k'), 1, 0, nullptr), 0);
    Online(api, 0);
    std::vector<ConnApiUserInfoT> users{Member(0, 0), Member(0, 1)};
    ConnApiConnect(api, users.data(), 2, 0, 0, 7);
    EXPECT_EQ(ConnApiStatus(api, GRELT_CODE('s', 'e', 'l', 'f'), nullptr, 0), 0);
    // Tries the local client both ways, first by index with no name and then by name with an index
    // that is out of range. Neither may change the list.
    ConnApiRemoveClient(api, nullptr, 0);
    ConnApiRemoveClient(api, "playerA", 5);
    EXPECT_EQ(ConnApiGetClientList(api)->numClients, 2);
    // Removal callbacks report the removed client's statuses before and after its disconnection.
    ConnApiRemoveClient(api, nullptr, 1);
    EXPECT_EQ(ConnApiGetClientList(api)->numClients, 1);
    // The whole record is compared, so it also proves that the two refused removals reported
    // nothing. No step has run, which is why both statuses still start at INIT.
    const std::vector<Recorded> expected{
        {1, CONNAPI_CBTYPE_GAMEEVENT, CONNAPI_STATUS_INIT, CONNAPI_STATUS_DISC},
        {1, CONNAPI_CBTYPE_VOIPEVENT, CONNAPI_STATUS_INIT, CONNAPI_STATUS_DISC}};
    EXPECT_EQ(*mEvents[0], expected);
}

TEST(ConnApiAdvert, ListingLinesGiveTheNameAndTheThirdFieldsAddress)
{
    struct Case {
        const char* line;
        bool read;
        const char* name;
        uint32_t address;
    };
    // A line has a name, a note and an address field, separated by tabs. The note may be empty and
    // the port may be missing, but the name and a readable address are required. The last row's
    // name has exactly 32 characters, which leaves no room for the terminator in a 32-byte buffer.
    const Case cases[] = {
        {"playerB\tnote\tTCP:10.1.2.3:1024\tUDP:10.1.2.3:1024", true, "playerB", 0x0A010203},
        {"playerC\t\tUDP:127.0.0.9", true, "playerC", 0x7F000009},
        {"playerC\tnote\tTCP:", false, "", 0},
        {"playerC\tnote", false, "", 0},
        {"\tnote\tTCP:10.1.2.3:1", false, "", 0},
        {"playerC\tnote\tTCP:not-an-address:1", false, "", 0},
        {"playerC\tnote\tTCP:10.1.2.3.4.5.6.7.8.9.1:1", false, "", 0},
        {"a-name-of-thirty-two-characters!\tnote\tTCP:10.1.2.3:1", false, "", 0},
    };
    for (const Case& one : cases) {
        char name[32] = {};
        uint32_t address = 0;
        EXPECT_EQ(ConnApiReadAdvertLine(one.line, static_cast<int32_t>(std::strlen(one.line)), name,
                                        sizeof(name), &address),
                  one.read)
            << one.line;
        // The name and address are looked at only for lines that were read, so nothing is said
        // about them after a refusal.
        if (one.read) {
            EXPECT_STREQ(name, one.name);
            EXPECT_EQ(address, one.address);
        }
    }
    // Only the given length is read: the address stops where the line does.
    const char* longer = "playerB\tnote\tTCP:10.1.2.3:1024";
    char name[32] = {};
    uint32_t address = 0;
    // Twenty-four characters are 13 up to the second tab, 4 for "TCP:" and 7 for "10.1.2.", so the
    // last number is missing and counts as 0.
    EXPECT_TRUE(ConnApiReadAdvertLine(longer, 24, name, sizeof(name), &address));
    EXPECT_EQ(address, 0x0A010200u) << "the text read was 10.1.2.";
}

GRELT_PRIVATE_NETWORK_TEST(ConnApiMeshes, "ConnApiNet.*")

class ConnApiNet : public ConnApiTest { };

TEST_F(ConnApiNet, WithoutPeerWebAMemberConnectsOnlyToTheHost)
{
    GRELT_INSIDE_PRIVATE_NETWORK();
    std::vector<ConnApiRefT*> apis;
    for (int32_t i = 0; i < 3; ++i) {
        apis.push_back(Make(i));
        Online(apis.back(), i);
    }
    for (int32_t i = 0; i < 3; ++i) {
        // Every API gets the full list, and each finds itself at its own index i. Index 0 is the
        // host for all three.
        std::vector<ConnApiUserInfoT> users{Member(i, 0, "kA"), Member(i, 1, "kB"), Member(i, 2, "kC")};
        ConnApiConnect(apis[i], users.data(), 3, 0, 0, 0x51);
        EXPECT_EQ(ConnApiStatus(apis[i], GRELT_CODE('s', 'e', 'l', 'f'), nullptr, 0), i);
    }
    // Each connection is checked from both its ends: the host with members 1 and 2, and each of
    // them with the host.
    ASSERT_TRUE(StepUntilActive({{apis[0], 1}, {apis[0], 2}, {apis[1], 0}, {apis[2], 0}}));
    // Another half second of stepped time, so that a connection between the two members that
    // merely started late would still be noticed.
    for (int step = 0; step < 50; ++step)
        Step();
    EXPECT_EQ(Client(apis[1], 2).game.status, CONNAPI_STATUS_INIT)
        << "a member does not reach another member";
    EXPECT_EQ(Client(apis[2], 1).game.status, CONNAPI_STATUS_INIT);
    EXPECT_EQ(Client(apis[1], 2).gameUtil, nullptr);
    EXPECT_EQ(Client(apis[1], 2).connFlags & CONNAPI_CONNTYPE_GAME, 0);
    EXPECT_EQ(Client(apis[1], 0).connFlags & CONNAPI_CONNTYPE_GAME, CONNAPI_CONNTYPE_GAME);
    EXPECT_EQ(Client(apis[1], 0).game.flags & CONNAPI_CONNFLAG_CONNECTED, CONNAPI_CONNFLAG_CONNECTED);
    // The host listens for both members.
    EXPECT_EQ(NetGameUtilStatus(Client(apis[0], 1).gameUtil, GRELT_CODE('h', 'o', 's', 't'), nullptr, 0), 1);
    EXPECT_EQ(NetGameUtilStatus(Client(apis[1], 0).gameUtil, GRELT_CODE('h', 'o', 's', 't'), nullptr, 0), 0);
    // The member starts connecting (0 to 1) and becomes active (1 to 3). The host goes through the
    // same two changes for each of its two members, which makes the 4 events below.
    const std::vector<Recorded> memberEvents{{0, CONNAPI_CBTYPE_GAMEEVENT, 0, 1},
                                             {0, CONNAPI_CBTYPE_GAMEEVENT, 1, 3}};
    EXPECT_EQ(OfType(*mEvents[1], CONNAPI_CBTYPE_GAMEEVENT), memberEvents);
    EXPECT_EQ(OfType(*mEvents[0], CONNAPI_CBTYPE_GAMEEVENT).size(), 4u);

    // Game packets flow over the links the API made.
    NetGamePacketT packet{};
    packet.kind = NETGAME_KIND_RELIABLE;
    packet.length = 3;
    std::memcpy(packet.body, "hey", 3);
    ASSERT_GT(NetGameLinkSend(Client(apis[2], 0).gameLink, &packet, 1), 0);
    NetGamePacketT got{};
    // The receive call is part of the condition, so it is tried before each step and the loop ends
    // as soon as a packet has been copied into got. If none comes, got keeps its zero length and
    // the check fails.
    for (int step = 0; step < 100 && NetGameLinkRecv(Client(apis[0], 2).gameLink, &got, 1, 0) <= 0; ++step)
        Step();
    EXPECT_EQ(got.length, 3);
    EXPECT_EQ(std::memcmp(got.body, "hey", 3), 0);

    // A member going away ends the host's link with a link event, then a game event.
    ConnApiDestroy(apis[2]);
    mApis.pop_back();
    // Forgets the events of connecting, so that only those of the ending remain to be compared.
    mEvents[0]->clear();
    // Steps of 100 ms allow up to 40 seconds of stepped time for the host to notice.
    for (int step = 0; step < 400 && Client(apis[0], 2).game.status == CONNAPI_STATUS_ACTV; ++step)
        Step(100);
    const std::vector<Recorded> gone{{2, CONNAPI_CBTYPE_GAMELINK, 3, 5}, {2, CONNAPI_CBTYPE_GAMEEVENT, 3, 5}};
    EXPECT_EQ(OfType(*mEvents[0], CONNAPI_CBTYPE_GAMELINK).size(), 1u);
    std::vector<Recorded> game = *mEvents[0];
    // Voice events may fall in between and are taken out, so that the comparison fixes the order
    // of the link event and the game event alone.
    game.erase(std::remove_if(game.begin(), game.end(),
                              [](const Recorded& one) { return one.type == CONNAPI_CBTYPE_VOIPEVENT; }),
               game.end());
    EXPECT_EQ(game, gone);
}

TEST_F(ConnApiNet, WithPeerWebEveryPairConnectsAndTheHigherKeyListens)
{
    GRELT_INSIDE_PRIVATE_NETWORK();
    // The keys deliberately do not follow the indices, so a choice made by index or by host would
    // give a different result from one made by key.
    const char* keys[3] = {"kB", "kC", "kA"};
    std::vector<ConnApiRefT*> apis;
    for (int32_t i = 0; i < 3; ++i) {
        apis.push_back(Make(i));
        ASSERT_EQ(ConnApiControl(apis.back(), GRELT_CODE('p', 'e', 'e', 'r'), 1, 0, nullptr), 0);
        Online(apis.back(), i);
    }
    for (int32_t i = 0; i < 3; ++i) {
        std::vector<ConnApiUserInfoT> users{Member(i, 0, keys[0]), Member(i, 1, keys[1]),
                                            Member(i, 2, keys[2])};
        ConnApiConnect(apis[i], users.data(), 3, 0, 0, 0x52);
    }
    ASSERT_TRUE(StepUntilActive(
        {{apis[0], 1}, {apis[0], 2}, {apis[1], 0}, {apis[1], 2}, {apis[2], 0}, {apis[2], 1}}));
    for (int32_t i = 0; i < 3; ++i)
        for (int32_t j = 0; j < 3; ++j) {
            if (i == j)
                continue;
            // "kC" of member 1 is the highest and listens for both others, "kB" of member 0
            // listens only for member 2, and "kA" listens for nobody. Each pair thus has exactly
            // one listening side.
            const int32_t expected = std::strcmp(keys[i], keys[j]) > 0 ? 1 : 0;
            EXPECT_EQ(
                NetGameUtilStatus(Client(apis[i], j).gameUtil, GRELT_CODE('h', 'o', 's', 't'), nullptr, 0),
                expected)
                << i << " to " << j;
        }
}

TEST_F(ConnApiNet, ATimedOutAttemptIsDemangledAndReconnectsToThePeerAddress)
{
    GRELT_INSIDE_PRIVATE_NETWORK();
    mServer = std::make_unique<GreltTest::PythonPeer>(
        std::vector<std::string>{kDemangler, "success", "--http-port", "3658"});
    // The first line of output shows that the server process is up; the APIs are not started
    // before that.
    ASSERT_TRUE(mServer->WaitForText("\n"));
    // The host listens on 4000 with a long connect time-out and sends its opening datagrams to a
    // port nobody uses; the member first aims at 4999.
    ConnApiRefT* host = Make(0);
    ConnApiRefT* member = Make(1);
    // With ten minutes to connect, the host is still waiting on its first attempt when the member
    // comes back from the demangler with the right port.
    ASSERT_EQ(ConnApiControl(host, GRELT_CODE('c', 't', 'i', 'm'), 600000, 0, nullptr), 0);
    for (ConnApiRefT* api : {host, member}) {
        ASSERT_EQ(ConnApiControl(api, GRELT_CODE('v', 's', 'e', 't'), 0, 0, nullptr), 0);
        ASSERT_EQ(ConnApiControl(api, GRELT_CODE('d', 's', 'r', 'v'), 0, 0, const_cast<char*>("127.0.0.1")),
                  0);
    }
    Online(host, 0);
    Online(member, 1);
    std::vector<ConnApiUserInfoT> hostUsers{Member(0, 0, "kA"), Member(0, 1, "kB")};
    std::vector<ConnApiUserInfoT> memberUsers{Member(1, 0, "kA"), Member(1, 1, "kB")};
    hostUsers[1].externalGamePort = 4998;
    memberUsers[0].externalGamePort = 4999;
    // Fixed ids make the session text searched for at the end predictable; otherwise they would be
    // hashes of the names.
    memberUsers[0].clientId = 0x11;
    memberUsers[1].clientId = 0x22;
    ConnApiConnect(host, hostUsers.data(), 2, 0, 0, 0x53);
    ConnApiConnect(member, memberUsers.data(), 2, 0, 0, 0x53);

    // The default time-out of 10000 ms takes about 100 of these steps, so 200 leave ample room.
    for (int step = 0; step < 200 && Client(member, 0).game.status != CONNAPI_STATUS_MNGL; ++step)
        Step(100);
    ASSERT_EQ(Client(member, 0).game.status, CONNAPI_STATUS_MNGL) << "the attempt timed out";
    EXPECT_EQ(OfType(*mEvents[1], CONNAPI_CBTYPE_GAMELINK).size(), 0u) << "no link existed";
    ASSERT_TRUE(StepUntilActive({{member, 0}, {host, 1}}, 3000));
    const ConnApiClientT& reached = Client(member, 0);
    // The member was given port 4999, so 4000 can only have come from the demangler's answer.
    EXPECT_EQ(reached.game.remotePort, kFirstPort);
    EXPECT_EQ(reached.info.externalAddress, kLoopback);
    EXPECT_EQ(reached.game.flags & (CONNAPI_CONNFLAG_DEMANGLED | CONNAPI_CONNFLAG_CONNECTED),
              CONNAPI_CONNFLAG_DEMANGLED | CONNAPI_CONNFLAG_CONNECTED);
    EXPECT_EQ(reached.game.demangling, 0);
    // The first attempt starts (0 to 1), times out into demangling (1 to 2), goes back to the
    // start with the new address (2 to 0), starts again (0 to 1) and becomes active (1 to 3).
    const std::vector<Recorded> events{{0, CONNAPI_CBTYPE_GAMEEVENT, 0, 1},
                                       {0, CONNAPI_CBTYPE_GAMEEVENT, 1, 2},
                                       {0, CONNAPI_CBTYPE_GAMEEVENT, 2, 0},
                                       {0, CONNAPI_CBTYPE_GAMEEVENT, 0, 1},
                                       {0, CONNAPI_CBTYPE_GAMEEVENT, 1, 3}};
    EXPECT_EQ(*mEvents[1], events);
    // The session id pairs the two client ids, and the outcome is reported as connected.
    for (int step = 0; step < 300 && mServer->output().find("post ") == std::string::npos; ++step) {
        Step();
        mServer->ReadAvailable();
    }
    const std::string output = mServer->output();
    EXPECT_NE(output.find("00000011-00000022-game-00000053"), std::string::npos) << output;
    EXPECT_NE(output.find("post /connectionStatus"), std::string::npos) << output;
    EXPECT_NE(output.find("connected"), std::string::npos) << output;
}

// A member alone: its first attempt times out, the demangler sends it to port 4000 where nobody
// listens, and the second time-out is reported as failed. Then either the connection ends, or,
// with both game-server masks set, it starts again through the game server on the fallback port.
class ConnApiSecondTimeout : public ConnApiNet {
protected:
    // Both outcomes share everything up to the second time-out. The flag decides whether the game
    // server is configured beforehand and which ending is expected.
    void Run(bool fallback)
    {
        mServer = std::make_unique<GreltTest::PythonPeer>(
            std::vector<std::string>{kDemangler, "success", "--http-port", "3658"});
        ASSERT_TRUE(mServer->WaitForText("\n"));
        ConnApiRefT* member = Make(1);
        ASSERT_EQ(ConnApiControl(member, GRELT_CODE('v', 's', 'e', 't'), 0, 0, nullptr), 0);
        if (fallback) {
            ASSERT_EQ(ConnApiControl(member, GRELT_CODE('g', 's', 'v', '2'), 3, 1, nullptr), 0);
            ASSERT_EQ(ConnApiControl(member, GRELT_CODE('g', 's', 'r', 'v'), kLoopback, 0, nullptr), 0);
            ASSERT_EQ(ConnApiControl(member, GRELT_CODE('f', 'b', 'k', 'p'), 4444, 0, nullptr), 0);
        }
        Online(member, 1);
        std::vector<ConnApiUserInfoT> users{Member(1, 0, "kA"), Member(1, 1, "kB")};
        users[0].externalGamePort = 4999;
        ConnApiConnect(member, users.data(), 2, 0, 0, 0x54);
        // Stepped until the second attempt has ended (100 ms a step), then the report is awaited
        // with the clock standing, so no later time-out can change the outcome looked at.
        const ConnApiClientT& target = Client(member, 0);
        for (int step = 0; step < 600; ++step) {
            // CONN alone would already be true during the first attempt, so the fallback case also
            // waits for useServer to be set. Without fallback, DISC marks the end.
            if (fallback ? target.game.useServer != 0 && target.game.status == CONNAPI_STATUS_CONN
                         : target.game.status == CONNAPI_STATUS_DISC)
                break;
            Step(100);
        }
        for (int pass = 0; pass < 2000 && mServer->output().find("failed") == std::string::npos; ++pass) {
            // A step of 0 handles the sockets and the updates without moving the clock, while the
            // short real sleep gives the server process time to answer.
            Step(0);
            ::usleep(1000);
            mServer->ReadAvailable();
        }
        EXPECT_NE(mServer->output().find("failed"), std::string::npos) << mServer->output();
        const ConnApiClientT& host = Client(member, 0);
        // The demangling is over, but its flag stays set in both cases.
        EXPECT_EQ(host.game.demangling, 0);
        EXPECT_EQ(host.game.flags & CONNAPI_CONNFLAG_DEMANGLED, CONNAPI_CONNFLAG_DEMANGLED);
        // Common to both endings: the first attempt, its time-out, the demangler's answer and the
        // start of the second attempt.
        std::vector<Recorded> events{{0, CONNAPI_CBTYPE_GAMEEVENT, 0, 1},
                                     {0, CONNAPI_CBTYPE_GAMEEVENT, 1, 2},
                                     {0, CONNAPI_CBTYPE_GAMEEVENT, 2, 0},
                                     {0, CONNAPI_CBTYPE_GAMEEVENT, 0, 1}};
        if (fallback) {
            EXPECT_EQ(host.game.useServer, 1);
            // The fallback port serves for both ends, replacing the remote port and the local one,
            // 4001, that the member had before.
            EXPECT_EQ(host.game.remotePort, 4444);
            EXPECT_EQ(host.game.bindPort, 4444);
            // The second time-out does not lead to the demangler again: the connection goes from 1
            // straight back to 0 and then starts anew towards the game server.
            events.push_back({0, CONNAPI_CBTYPE_GAMEEVENT, 1, 0});
            events.push_back({0, CONNAPI_CBTYPE_GAMEEVENT, 0, 1});
            EXPECT_EQ(host.game.status, CONNAPI_STATUS_CONN);
            EXPECT_EQ(host.game.flags & CONNAPI_CONNFLAG_GAMESERV, CONNAPI_CONNFLAG_GAMESERV);
        } else {
            EXPECT_EQ(host.game.useServer, 0);
            // Without the game server the second time-out is final, and the status goes from
            // connecting directly to disconnected.
            events.push_back({0, CONNAPI_CBTYPE_GAMEEVENT, 1, 5});
            EXPECT_EQ(host.game.status, CONNAPI_STATUS_DISC);
        }
        // Index 0 although this is member 1, because it is the only API made in this test.
        EXPECT_EQ(*mEvents[0], events);
    }
};

TEST_F(ConnApiSecondTimeout, EndsTheConnectionWithoutTheGameServerMasks)
{
    GRELT_INSIDE_PRIVATE_NETWORK();
    Run(false);
}

TEST_F(ConnApiSecondTimeout, FallsBackToTheGameServerWhenBothMasksAllow)
{
    GRELT_INSIDE_PRIVATE_NETWORK();
    Run(true);
}

// This suite has a name of its own that "ConnApiNet.*" does not match, so it needs a separate
// entry.
GRELT_PRIVATE_NETWORK_TEST(ConnApiSecondTimeouts, "ConnApiSecondTimeout.*")

} // namespace
