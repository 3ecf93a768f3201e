// The redirector's records and component proxy: defaults, the unions that allocate their members,
// the request's encoded form with an empty first-party id, a registered server description, and
// the proxy's names.
#include <gtest/gtest.h>

#include "CorvaSDK/ComponentManager.h"
#include "CorvaSDK/TdfFactory.h"
#include "CorvaTestSupport.h"
#include "Heat2Decoder.h"
#include "Heat2TestRecords.h"
#include "RecordingVisitor.h"
#include "gen/RedirectorComponent.h"

namespace CorvaTest {
namespace {

using namespace Corva;
using namespace Corva::Redirector;
using RedirectorRecordsTest = RecordTest;

TEST_F(RedirectorRecordsTest, NewRecordsHoldTheirTableDefaults)
{
    ServerInstanceRequest request;
    EXPECT_EQ(request.mClientType, CLIENT_TYPE_INVALID);
    EXPECT_EQ(request.mFirstPartyId.getActiveMemberIndex(), FirstPartyId::MEMBER_UNSET);
    ServerInstance instance;
    EXPECT_EQ(instance.mInstanceId, -1);
    EXPECT_EQ(instance.mLoad, 0);
    EXPECT_EQ(instance.mInService, 1);
    ServerEndpointInfo endpoint;
    EXPECT_EQ(endpoint.mCurrentConnections, 0xFFFFFFFFu);
    EXPECT_EQ(endpoint.mMaxConnections, 0xFFFFFFFFu);
    ServerInstanceInfo info;
    EXPECT_EQ(info.mSecure, 0);
    EXPECT_EQ(info.mAddress.getActiveMemberIndex(), ServerAddress::MEMBER_UNSET);
}

TEST_F(RedirectorRecordsTest, AnEmptyRequestWritesTheFirstPartyUnionAsIndex127Alone)
{
    ServerInstanceRequest request;
    const std::string hex = toHex(encodeRecord(request));
    // FPID, union type 6, index 127 and no member; CLTP is the invalid client type 4.
    EXPECT_NE(hex.find(toHex(hexBytes(headerHex("FPID", 6) + " 7F " + headerHex("LOC", 0)))),
              std::string::npos)
        << hex;
    EXPECT_NE(hex.find(toHex(hexBytes(headerHex("CLTP", 0) + " 04"))), std::string::npos) << hex;
}

TEST_F(RedirectorRecordsTest, SwitchingUnionsAllocatesAndFreesTheirMembers)
{
    const int before = mAllocator.miLive.load();
    FirstPartyId id;
    id.switchActiveMember(FirstPartyId::MEMBER_XBOXID);
    ASSERT_NE(id.getXboxId(), nullptr);
    id.getXboxId()->mXuid = 77;
    EXPECT_EQ(mAllocator.miLive.load(), before + 1);
    id.switchActiveMember(FirstPartyId::MEMBER_BLOB);
    EXPECT_EQ(id.getXboxId(), nullptr);
    ASSERT_NE(id.getBlob(), nullptr);
    EXPECT_EQ(id.getBlob()->getCount(), 0u);
    EXPECT_EQ(mAllocator.miLive.load(), before + 1) << "the console identity was freed";
    // The blob member goes to the visitor's blob operation under VALU.
    RecordingVisitor visitor;
    id.visit(visitor, id, id);
    ASSERT_EQ(visitor.mCalls.size(), 1u);
    EXPECT_NE(visitor.mCalls[0].find("VALU"), std::string::npos) << visitor.mCalls[0];
    EXPECT_NE(visitor.mCalls[0].find("blob"), std::string::npos) << visitor.mCalls[0];
    id.switchActiveMember(5);
    EXPECT_EQ(id.getActiveMemberIndex(), FirstPartyId::MEMBER_UNSET);
    EXPECT_EQ(mAllocator.miLive.load(), before);

    ServerAddress address;
    address.switchActiveMember(ServerAddress::MEMBER_IPADDRESS);
    address.getIpAddress()->mPort = 9;
    address.switchActiveMember(ServerAddress::MEMBER_XBOXSERVERADDRESS);
    EXPECT_EQ(address.getIpAddress(), nullptr);
    EXPECT_EQ(address.getXboxServerAddress()->mPort, 0);
}

TEST_F(RedirectorRecordsTest, AnAnswerTravelsThroughTheWireFormAndClones)
{
    ServerInstanceInfo info;
    info.mAddress.switchActiveMember(ServerAddress::MEMBER_IPADDRESS);
    info.mAddress.getIpAddress()->mHostname.set("127.0.0.1");
    info.mAddress.getIpAddress()->mPort = 42127;
    info.mSecure = 1;
    info.mMessages.initVector(1);
    info.mMessages[0].set("maintenance at noon");
    Bytes bytes = encodeRecord(info);
    RawBuffer buffer(bytes.data(), static_cast<uint32_t>(bytes.size()));
    buffer.put(static_cast<uint32_t>(bytes.size()));
    ServerInstanceInfo decoded;
    Heat2Decoder decoder(false);
    ASSERT_TRUE(decoder.decode(buffer, decoded));
    ASSERT_NE(decoded.mAddress.getIpAddress(), nullptr);
    EXPECT_STREQ(decoded.mAddress.getIpAddress()->mHostname.c_str(), "127.0.0.1");
    EXPECT_EQ(decoded.mAddress.getIpAddress()->mPort, 42127);
    EXPECT_EQ(decoded.mSecure, 1);
    ASSERT_EQ(decoded.mMessages.vectorSize(), 1u);
    EXPECT_STREQ(decoded.mMessages[0].c_str(), "maintenance at noon");

    Tdf* copy = decoded.clone(MEM_GROUP_FRAMEWORK);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(toHex(encodeRecord(*copy)), toHex(bytes));
    destroyTdf(copy);
}

TEST_F(RedirectorRecordsTest, TheServerDescriptionIsMadeByItsId)
{
    Tdf* made = TdfFactory::get().create(ServerInfoData::TDF_ID, MEM_GROUP_DEFAULT);
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->getFullClassName(), "Corva::Redirector::ServerInfoData");
    EXPECT_TRUE(made->isRegisteredTdf());
    EXPECT_EQ(static_cast<ServerInfoData*>(made)->mMasterInstance.mInstanceId, -1);
    destroyTdf(made);
    ServerInstanceRequest request;
    EXPECT_FALSE(request.isRegisteredTdf());
}

TEST_F(RedirectorRecordsTest, TheProxyNamesItsCommandAndErrors)
{
    ComponentManager manager;
    RedirectorComponent::createComponent(&manager);
    Component* component = manager.getComponentById(RedirectorComponent::COMPONENT_ID);
    ASSERT_NE(component, nullptr);
    EXPECT_STREQ(component->getComponentName(), "RedirectorComponent");
    struct Row {
        uint16_t command;
        const char* name;
    };
    for (const Row row : {Row{1, "getServerInstance"}, Row{0, ""}, Row{2, ""}})
        EXPECT_STREQ(component->getCommandName(row.command), row.name) << row.command;
    EXPECT_STREQ(component->getNotificationName(1), "");
    struct ErrorRow {
        int32_t error;
        const char* name;
    };
    for (const ErrorRow row : {ErrorRow{0x00010005, "REDIRECTOR_SERVER_NOT_FOUND"},
                               ErrorRow{0x000D0005, "REDIRECTOR_UNKNOWN_SCHEDULE_ID"},
                               ErrorRow{0x00010006, ""}, ErrorRow{0x000E0005, ""}})
        EXPECT_STREQ(component->getErrorName(row.error), row.name) << std::hex << row.error;
    EXPECT_STREQ(manager.getErrorName(0x000B0005), "REDIRECTOR_UNKNOWN_SERVICE_NAME");
    component->handleNotification(1, nullptr, 0); // nothing to do, nothing to crash
}

} // namespace
} // namespace CorvaTest
