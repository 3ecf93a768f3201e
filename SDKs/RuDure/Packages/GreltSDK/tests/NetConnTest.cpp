// The network connection layer: status before and after startup, the idle list's slots and
// pacing, the connect step with UPnP off, on for discovery, and on with port mapping, and the
// MAC text.
#include "GreltSDK/NetConn.h"
#include "GreltSDK/Socket.h"
#include "GreltTestSupport.h"
#include "SSLPeers.h"
#include "Platform/TimeBase.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using NetConn = GreltTest::Fixture;

// The parameter is an array of five characters, four plus the terminator, so a selector of another
// length does not compile.
constexpr int32_t Code(const char (&text)[5])
{
    return GRELT_CODE(text[0], text[1], text[2], text[3]);
}

// Points the connectivity check at a port nothing listens on, so it fails at once.
void QuietConnCheck()
{
    // Changes two fields of the current settings and writes the whole set back, so the others keep
    // their values.
    SocketSettingsT settings = SocketGetSettings();
    settings.connPort = GreltTest::FreePort();
    settings.connTimeoutMs = 2000;
    SocketSetSettings(settings);
}

TEST_F(NetConn, StatusBeforeAndAfterStartup)
{
    // The version can be read before startup, while the connection state, the controls and the
    // shutdown answer -1 until then.
    EXPECT_EQ(NetConnStatus(Code("vers"), 0, nullptr, 0), 0x080E0500);
    EXPECT_EQ(NetConnStatus(Code("open"), 0, nullptr, 0), 0);
    EXPECT_EQ(NetConnStatus(Code("conn"), 0, nullptr, 0), -1);
    EXPECT_EQ(NetConnControl(Code("maxp"), 0, 0, nullptr, nullptr), -1);
    EXPECT_EQ(NetConnShutdown(0), -1);

    ASSERT_EQ(NetConnStartup("-singlethreaded"), 0);
    // A second startup is refused and must leave the running layer as it was, which the table
    // below confirms.
    EXPECT_EQ(NetConnStartup(""), -1);
    struct Case {
        int32_t selector;
        int32_t result;
    };
    // After startup 'conn' moves from -1 to 0. 'upnp' stays at -1 because no UPnP module is
    // running, the same answer an unknown selector gets.
    const Case cases[] = {{Code("vers"), 0x080E0500}, {Code("open"), 1}, {Code("bbnd"), 1},
                          {Code("plug"), 1},          {Code("envi"), 4}, {Code("type"), 4},
                          {Code("conn"), 0},          {Code("onln"), 0}, {Code("proc"), -1},
                          {Code("upnp"), -1},         {Code("zzzz"), -1}};
    for (const Case& c : cases)
        EXPECT_EQ(NetConnStatus(c.selector, 0, nullptr, 0), c.result) << std::hex << c.selector;
    EXPECT_EQ(NetConnShutdown(0), 0);
    EXPECT_EQ(NetConnStatus(Code("open"), 0, nullptr, 0), 0);
}

// The option is found by a case-sensitive substring search: "x-singlethreadedy" counts because it
// contains the word, while a missing dash or another case does not.
TEST_F(NetConn, SingleThreadedOnlyForTheExactWordAnywhereInTheText)
{
    struct Case {
        const char* text;
        bool singleThreaded;
    };
    const Case cases[] = {{"-singlethreaded", true},   {"a -singlethreaded b", true},
                          {"x-singlethreadedy", true}, {"-SingleThreaded", false},
                          {"singlethreaded", false},   {"", false}};
    for (const Case& c : cases) {
        ASSERT_EQ(NetConnStartup(c.text), 0) << c.text;
        // Polling the sockets is the single-threaded mode's own work; threaded mode refuses it.
        EXPECT_EQ(NetConnControl(Code("poll"), 0, 0, nullptr, nullptr) >= 0, c.singleThreaded) << c.text;
        // A startup on a running layer fails, so each case has to shut down before the next one
        // begins.
        EXPECT_EQ(NetConnShutdown(0), 0);
    }
}

TEST_F(NetConn, IdleListSlotsAndPacing)
{
    // Static, so that the lambda can use it without a capture and still convert to a plain
    // function pointer.
    static std::vector<uint32_t> calls;
    calls.clear();
    const NetConnIdleProcT record = [](void*, uint32_t tick) { calls.push_back(tick); };
    const NetConnIdleProcT other = [](void*, uint32_t) {};

    // The clock counts microseconds: the advances of 3000 and 2000 below are 3 ms and 2 ms.
    Platform::TimeBase::SetOverride(50000000);
    NetConnIdle(); // not started: nothing runs
    ASSERT_EQ(NetConnStartup("-singlethreaded"), 0);
    EXPECT_EQ(NetConnIdleAdd(record, nullptr), 0);
    // An entry is identified by its procedure and data together, so the same pair again is a
    // duplicate.
    EXPECT_EQ(NetConnIdleAdd(record, nullptr), -1);
    NetConnIdle(); // the first pass always runs
    Platform::TimeBase::AdvanceOverride(3000);
    NetConnIdle(); // 3 ms later: skipped
    Platform::TimeBase::AdvanceOverride(2000);
    NetConnIdle(); // 5 ms after the first
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1] - calls[0], 5u);

    // The layer's own entry holds one slot: 30 more fit, the next is refused.
    int data[31];
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(NetConnIdleAdd(other, &data[i]), 0) << i;
    // -2 means that the list is full, unlike the -1 for a duplicate or an absent entry. The 32
    // slots hold the layer's own entry, the recorder and the 30 added above, each told apart by
    // its data address.
    EXPECT_EQ(NetConnIdleAdd(other, &data[30]), -2);
    EXPECT_EQ(NetConnIdleDel(other, &data[4]), 0);
    EXPECT_EQ(NetConnIdleDel(other, &data[4]), -1);
    EXPECT_EQ(NetConnIdleAdd(other, &data[30]), 0) << "a freed slot is used again";
    NetConnIdleShutdown();
    // Moves the clock a full 5 ms on, so a pass is due and the unchanged count shows that the
    // entry is gone, not that the pass was skipped.
    Platform::TimeBase::AdvanceOverride(5000);
    NetConnIdle();
    EXPECT_EQ(calls.size(), 2u);
}

// A UPnP module that records the controls it is sent.
std::vector<std::pair<int32_t, int32_t>> g_upnpCalls;
// Modules alive at the moment: creation adds one and destruction takes one away, so 0 at the end
// means the two balanced.
int g_upnpCreated = 0;

// The four functions create, destroy, control and query the module. The query answers 8 for 'stat'
// and port 3659 for any other selector, and the latter is what the layer reports as 'upnp'.
const NetConnUpnpModuleT kRecordingUpnp = {
    []() -> void* {
        ++g_upnpCreated;
        // The layer needs some non-null reference; the functions ignore it and work on the
        // globals.
        return &g_upnpCalls;
    },
    [](void*) { --g_upnpCreated; },
    [](void*, int32_t selector, int32_t value, int32_t, void*) -> int32_t {
        g_upnpCalls.emplace_back(selector, value);
        return 0;
    },
    [](void*, int32_t selector, void*, int32_t) -> int32_t { return selector == Code("stat") ? 8 : 3659; },
};

// Runs one whole life of the layer, from startup through connect and disconnect to shutdown, and
// returns the controls the module was sent on the way. Settings and module are put in place before
// the startup.
std::vector<std::pair<int32_t, int32_t>> ConnectWith(const NetConnSettingsT& settings, const char* options)
{
    g_upnpCalls.clear();
    NetConnSetSettings(settings);
    NetConnSetUpnpModule(&kRecordingUpnp);
    QuietConnCheck();
    Platform::TimeBase::AdvanceOverride(10000); // a pass apart from the last one
    EXPECT_EQ(NetConnStartup("-singlethreaded"), 0);
    EXPECT_EQ(NetConnConnect(nullptr, options, 0), 0);
    EXPECT_EQ(NetConnStatus(Code("onln"), 0, nullptr, 0), 0) << "online only after the next idle pass";
    // The pass that takes the connection from started to '+onl'.
    NetConnIdle();
    EXPECT_EQ(NetConnStatus(Code("conn"), 0, nullptr, 0), Code("+onl"));
    EXPECT_EQ(NetConnStatus(Code("onln"), 0, nullptr, 0), 1);
    const int32_t upnp = NetConnStatus(Code("upnp"), 0, nullptr, 0);
    EXPECT_EQ(upnp, settings.upnpEnabled ? 3659 : -1);
    EXPECT_EQ(NetConnDisconnect(), 0);
    EXPECT_EQ(NetConnStatus(Code("conn"), 0, nullptr, 0), 0);
    EXPECT_EQ(NetConnShutdown(0), 0);
    EXPECT_EQ(g_upnpCreated, 0) << "the module is destroyed with the layer";
    return g_upnpCalls;
}

// The first setting enables UPnP and the second adds port mapping, so the five runs cover all four
// combinations plus an options text without a port.
TEST_F(NetConn, UpnpStaysOffUnlessASettingTurnsItOn)
{
    using Calls = std::vector<std::pair<int32_t, int32_t>>;
    const char* text = "a b peerport=3659 c d";
    EXPECT_EQ(ConnectWith({0, 0}, text), Calls{}) << "off by default: no module, nothing sent";
    EXPECT_EQ(ConnectWith({0, 1}, text), Calls{}) << "port mapping alone does not turn it on";
    EXPECT_EQ(ConnectWith({1, 0}, text), (Calls{{Code("macr"), Code("dscg")}})) << "discovery only";
    // With both on, the port found in the text is sent first and the macro that uses it second.
    EXPECT_EQ(ConnectWith({1, 1}, text), (Calls{{Code("port"), 3659}, {Code("macr"), Code("upnp")}}));
    // Without "peerport=" there is nothing to map, so the layer falls back to discovery even
    // though mapping is allowed.
    EXPECT_EQ(ConnectWith({1, 1}, "no port here"), (Calls{{Code("macr"), Code("dscg")}}));
}

TEST_F(NetConn, MacTextIsEmptyUnlessAnInterfaceIsNamed)
{
    ASSERT_EQ(NetConnStartup("-singlethreaded"), 0);
    const char* first = NetConnMAC();
    // Checked before the second startup: the pointer leads to one shared text object, which the
    // named interface overwrites later.
    EXPECT_STREQ(first, "");
    NetConnShutdown(0);

    SocketSettingsT settings = SocketGetSettings();
    std::strcpy(settings.macInterface, "lo");
    SocketSetSettings(settings);
    ASSERT_EQ(NetConnStartup("-singlethreaded"), 0);
    const char* named = NetConnMAC();
    // A '$' and two hex digits for each of the six address bytes.
    EXPECT_STREQ(named, "$000000000000"); // the loopback interface's address
    EXPECT_EQ(NetConnMAC(), named) << "the same text object on later calls";
    EXPECT_EQ(named, first);
}

} // namespace
