// The UPnP module: its reference count, the discovery setting, and whole macros against the
// project's fake gateway (SSDP, description and SOAP) inside a private network namespace whose
// loopback carries multicast, with the tick stepped by the test.
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GreltSDK/NetConn.h"
#include "GreltSDK/ProtoUpnp.h"
#include "GreltSDK/Socket.h"
#include "GreltTestSupport.h"
#include "PrivateNetwork.h"
#include "PythonPeer.h"
#include "protoupnp/ProtoUpnpState.h"
#include "Platform/TimeBase.h"

namespace {

const std::string kGateway = std::string(ZARVO_TEST_DIR) + "/peers/upnp_gateway.py";

constexpr int32_t S(const char (&text)[5])
{
    return GRELT_CODE(text[0], text[1], text[2], text[3]);
}

class ProtoUpnp : public GreltTest::SteppedFixture {
protected:
    void TearDown() override
    {
        if (mRef != nullptr)
            ProtoUpnpDestroy(mRef);
        GreltTest::SteppedFixture::TearDown();
    }

    // One step of the owner: datagrams read, 5 ms on the stepped clock, one idle pass.
    static void Step()
    {
        SocketControl(nullptr, S("poll"), 2, nullptr, nullptr);
        Platform::TimeBase::AdvanceOverride(5000);
        NetConnIdle();
    }

    // Steps until the macro or command ended; false after the step limit.
    bool RunToEnd()
    {
        for (int step = 0; step < 4000; ++step) {
            Step();
            if (ProtoUpnpStatus(mRef, S("idle"), nullptr, 0) == 1 &&
                ProtoUpnpStatus(mRef, S("macr"), nullptr, 0) != 0)
                mSawDoneZeroBetweenCommands |= ProtoUpnpStatus(mRef, S("done"), nullptr, 0) == 0;
            if (ProtoUpnpStatus(mRef, S("done"), nullptr, 0) == 1)
                return true;
        }
        return false;
    }

    void Serve(const std::vector<std::string>& options = {})
    {
        std::vector<std::string> arguments{kGateway};
        arguments.insert(arguments.end(), options.begin(), options.end());
        mGateway = std::make_unique<GreltTest::PythonPeer>(arguments);
        ASSERT_TRUE(mGateway->WaitForText("\n"));
        ProtoUpnpSetSettings(ProtoUpnpSettingsT{1, 0xEFFFFFFAu, 1900});
        mRef = ProtoUpnpCreate();
        ASSERT_NE(mRef, nullptr);
    }

    std::vector<std::string> Lines(const std::string& prefix)
    {
        mGateway->ReadAvailable();
        std::vector<std::string> lines;
        std::istringstream all(mGateway->output());
        for (std::string line; std::getline(all, line);)
            if (line.rfind(prefix, 0) == 0)
                lines.push_back(line.substr(prefix.size()));
        return lines;
    }

    ProtoUpnpRefT* mRef = nullptr;
    std::unique_ptr<GreltTest::PythonPeer> mGateway;
    bool mSawDoneZeroBetweenCommands = false;
};

TEST_F(ProtoUpnp, OneObjectIsSharedByReferenceCount)
{
    mRef = ProtoUpnpCreate();
    ASSERT_NE(mRef, nullptr);
    EXPECT_EQ(ProtoUpnpCreate(), mRef);
    ProtoUpnpDestroy(mRef);
    EXPECT_EQ(ProtoUpnpGetRef(), mRef);
    EXPECT_EQ(ProtoUpnpStatus(mRef, S("extp"), nullptr, 0), 3658);
    EXPECT_EQ(ProtoUpnpControl(mRef, S("port"), 3659, 0, nullptr), 0);
    EXPECT_EQ(ProtoUpnpStatus(mRef, S("intp"), nullptr, 0), 3659);
    EXPECT_EQ(ProtoUpnpControl(mRef, S("macr"), S("nope"), 0, nullptr), -1);
    EXPECT_EQ(ProtoUpnpControl(mRef, S("xxxx"), 0, 0, nullptr), -1);
    ProtoUpnpDestroy(mRef);
    mRef = nullptr;
    EXPECT_EQ(ProtoUpnpGetRef(), nullptr);
}

TEST_F(ProtoUpnp, CommandsNeedDiscoveryAndAService)
{
    mRef = ProtoUpnpCreate();
    ASSERT_NE(mRef, nullptr);
    for (const int32_t selector :
         {S("desc"), S("sdsc"), S("gvar"), S("gadr"), S("gprt"), S("ggpt"), S("dprt"), S("aprt")})
        EXPECT_EQ(ProtoUpnpControl(mRef, selector, 0, 0, nullptr), -1);
    EXPECT_EQ(ProtoUpnpStatus(mRef, S("ctrl"), nullptr, 0), S("idle"));
}

TEST_F(ProtoUpnp, TheNetworkLayerMakesTheModuleOnlyWhenTheSettingSaysSo)
{
    NetConnShutdown(0);
    ASSERT_EQ(NetConnStartup("-singlethreaded"), 0);
    EXPECT_EQ(ProtoUpnpGetRef(), nullptr);
    NetConnShutdown(0);
    NetConnSetSettings(NetConnSettingsT{1, 0});
    ASSERT_EQ(NetConnStartup("-singlethreaded"), 0);
    EXPECT_NE(ProtoUpnpGetRef(), nullptr);
    NetConnShutdown(0);
    EXPECT_EQ(ProtoUpnpGetRef(), nullptr);
}

TEST(PrivateNetworkTest, UpnpGateway)
{
    if (GreltTest::InPrivateNetwork())
        GTEST_SKIP() << "already inside";
    GreltTest::RunInPrivateNetwork("ProtoUpnpNet.*", true);
}

class ProtoUpnpNet : public ProtoUpnp {
protected:
    void SetUp() override
    {
        GRELT_INSIDE_PRIVATE_NETWORK();
        ProtoUpnp::SetUp();
    }
};

TEST_F(ProtoUpnpNet, TheFullMacroDiscoversDescribesAndMaps)
{
    Serve();
    ASSERT_EQ(ProtoUpnpControl(mRef, S("port"), 3659, 0, nullptr), 0);
    ASSERT_EQ(ProtoUpnpControl(mRef, S("macr"), S("upnp"), 0, nullptr), 0);
    ASSERT_TRUE(RunToEnd());
    EXPECT_TRUE(mSawDoneZeroBetweenCommands);
    EXPECT_EQ(ProtoUpnpStatus(mRef, S("stat"), nullptr, 0), 1 | 2 | 4 | 8);
    EXPECT_EQ(ProtoUpnpStatus(mRef, S("disc"), nullptr, 0), 1);
    EXPECT_EQ(static_cast<uint32_t>(ProtoUpnpStatus(mRef, S("extn"), nullptr, 0)), 0x7F000009u);
    EXPECT_EQ(ProtoUpnpStatus(mRef, S("lerr"), nullptr, 0), 714); // the query found no mapping
    char text[128];
    ProtoUpnpStatus(mRef, S("dnam"), text, sizeof(text));
    EXPECT_STREQ(text, "Maker Model 7");
    ProtoUpnpStatus(mRef, S("durn"), text, sizeof(text));
    EXPECT_STREQ(text, "uuid:gateway-1");

    const std::vector<std::string> searches = Lines("msearch ");
    ASSERT_FALSE(searches.empty());
    EXPECT_EQ(searches[0],
              "132|M-SEARCH * HTTP/1.1\\nHost:239.255.255.250:1900\\nST:urn:schemas-upnp-org:device:"
              "WANConnectionDevice:1\\nMan:\"ssdp:discover\"\\nMX:3\\n\\n\\0");
    EXPECT_EQ(Lines("get "), std::vector<std::string>{"/rootDesc.xml"});
    const std::vector<std::string> soap = Lines("soap ");
    ASSERT_EQ(soap.size(), 3u);
    const std::string head = "<s:Envelope s:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\" "
                             "xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\">\\n <s:Body>\\n";
    const std::string service = "urn:schemas-upnp-org:service:WANIPConnection:1";
    EXPECT_EQ(soap[0], "GetExternalIPAddress|" + head + "  <u:GetExternalIPAddress xmlns:u=\"" + service +
                           "\">\\n  </u:GetExternalIPAddress>\\n </s:Body>\\n</s:Envelope>\\n\\n");
    // The remote host 0xFFFFFFFF goes as an empty element.
    EXPECT_EQ(soap[1],
              "GetSpecificPortMappingEntry|" + head + "  <u:GetSpecificPortMappingEntry xmlns:u=\"" +
                  service +
                  "\">\\n   <NewRemoteHost />\\n   <NewExternalPort>3659</NewExternalPort>\\n"
                  "   <NewProtocol>UDP</NewProtocol>\\n  </u:GetSpecificPortMappingEntry>\\n </s:Body>\\n"
                  "</s:Envelope>\\n\\n");
    EXPECT_NE(soap[2].find("<NewInternalPort>3659</NewInternalPort>\\n   <NewInternalClient>"),
              std::string::npos);
    EXPECT_NE(soap[2].find("<NewEnabled>1</NewEnabled>\\n   <NewPortMappingDescription>Vy Tunnel"
                           "</NewPortMappingDescription>\\n   <NewLeaseDuration>14400</NewLeaseDuration>"),
              std::string::npos);
}

// A service that answers the external address with a fault leaves the next service to try.
TEST_F(ProtoUpnpNet, AFaultForTheExternalAddressTriesTheNextService)
{
    Serve({"--ppp-first"});
    ASSERT_EQ(ProtoUpnpControl(mRef, S("macr"), S("dscg"), 0, nullptr), 0);
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(ProtoUpnpStatus(mRef, S("stat"), nullptr, 0), 1 | 2 | 4);
    EXPECT_EQ(static_cast<uint32_t>(ProtoUpnpStatus(mRef, S("extn"), nullptr, 0)), 0x7F000009u);
    const std::vector<std::string> soap = Lines("soap ");
    ASSERT_EQ(soap.size(), 2u);
    EXPECT_NE(soap[0].find("WANPPPConnection"), std::string::npos);
    EXPECT_NE(soap[1].find("WANIPConnection"), std::string::npos);
}

TEST_F(ProtoUpnpNet, AnAnswerForAnotherDeviceIsNotADiscovery)
{
    Serve({"--not-wan"});
    ASSERT_EQ(ProtoUpnpControl(mRef, S("disc"), 0, 0, nullptr), 0);
    for (int step = 0; step < 2000 && ProtoUpnpStatus(mRef, S("stat"), nullptr, 0) == 0; ++step)
        Step();
    EXPECT_EQ(ProtoUpnpStatus(mRef, S("stat"), nullptr, 0), 1);
    EXPECT_EQ(ProtoUpnpStatus(mRef, S("disc"), nullptr, 0), 0);
    ProtoUpnpControl(mRef, S("abrt"), 0, 0, nullptr);
    EXPECT_EQ(ProtoUpnpControl(mRef, S("desc"), 0, 0, nullptr), -1);
}

TEST_F(ProtoUpnpNet, AddFaultsFallBackOrGiveUp)
{
    struct Case {
        const char* faults;
        size_t adds;
        const char* lastLease;
        int32_t added;
    };
    // 725: the add is repeated with a permanent lease; 716: it gives up at once; 725 twice: the
    // lease is already 0, so it gives up rather than repeating forever.
    const Case cases[] = {{"725", 2, "0", 8}, {"716", 1, "14400", 0}, {"725,725", 2, "0", 0}};
    for (const Case& one : cases) {
        Serve({"--add-faults", one.faults});
        ASSERT_EQ(ProtoUpnpControl(mRef, S("macr"), S("upnp"), 0, nullptr), 0);
        ASSERT_TRUE(RunToEnd()) << one.faults;
        std::vector<std::string> adds;
        for (const std::string& line : Lines("soap "))
            if (line.rfind("AddPortMapping|", 0) == 0)
                adds.push_back(line);
        ASSERT_EQ(adds.size(), one.adds) << one.faults;
        EXPECT_NE(adds.back().find(std::string("<NewLeaseDuration>") + one.lastLease + "<"),
                  std::string::npos)
            << one.faults;
        EXPECT_EQ(ProtoUpnpStatus(mRef, S("stat"), nullptr, 0) & 8, one.added) << one.faults;
        if (one.added == 0) {
            EXPECT_EQ(ProtoUpnpStatus(mRef, S("lerr"), nullptr, 0), one.faults[2] == '6' ? 716 : 725);
        }
        ProtoUpnpDestroy(mRef);
        mRef = nullptr;
        mGateway.reset();
    }
}

TEST_F(ProtoUpnpNet, WithDiscoveryOffNoDatagramIsSent)
{
    Serve();
    ProtoUpnpSetSettings(ProtoUpnpSettingsT{0, 0xEFFFFFFAu, 1900});
    EXPECT_EQ(ProtoUpnpControl(mRef, S("disc"), 0, 0, nullptr), -1);
    EXPECT_EQ(ProtoUpnpControl(mRef, S("macr"), S("upnp"), 0, nullptr), 0);
    EXPECT_TRUE(RunToEnd());
    for (int step = 0; step < 200; ++step)
        Step();
    EXPECT_TRUE(Lines("msearch ").empty());
    EXPECT_TRUE(Lines("soap ").empty());
    EXPECT_EQ(ProtoUpnpStatus(mRef, S("stat"), nullptr, 0), 0);
}

} // namespace
