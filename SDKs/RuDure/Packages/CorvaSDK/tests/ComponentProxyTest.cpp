// The component proxies: names, error composition, notification dispatch.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CorvaSDK/gen/AssociationListsComponent.h"
#include "CorvaTestSupport.h"

namespace CorvaTest {
namespace {

using namespace Corva;
using Corva::Association::AssociationListsComponent;
using Corva::Association::UpdateListWithMembersRequest;

class ComponentProxyTest : public RecordTest { };

TEST_F(ComponentProxyTest, ErrorsComposeAsCodeAboveComponent)
{
    struct Row {
        int32_t error;
        const char* name;
    };
    const Row rows[] = {
        {0x00010019, "ASSOCIATIONLIST_ERR_USER_NOT_FOUND"},
        {0x000A0019, "ASSOCIATIONLIST_ERR_LIST_NOT_FOUND"},
        {0x00110019, "ASSOCIATIONLIST_ERR_PAIRED_LIST_IS_FULL_OR_TOO_MANY_USERS"},
        {0x00120019, ""}, // no code 18
        {0x00010001, ""}, // code 1 of another component
        {0x00010000, ""}, // the client core's own
        {0, ""}, // success has no name
    };
    AssociationListsComponent proxy(nullptr);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.error);
        EXPECT_STREQ(proxy.getErrorName(row.error), row.name);
    }
    EXPECT_EQ(makeComponentError(1, 25), 65561);
    EXPECT_EQ(makeComponentError(2, 1), 131073);
    EXPECT_EQ(makeComponentError(1, 28), 65564);
    EXPECT_EQ(makeComponentError(0x8001, 0), static_cast<int32_t>(0x80010000));
    EXPECT_EQ(errorComponentId(AssociationListsComponent::ASSOCIATIONLIST_ERR_LIST_IS_EMPTY), 25);
    EXPECT_EQ(errorCode(AssociationListsComponent::ASSOCIATIONLIST_ERR_LIST_IS_EMPTY), 12);
}

TEST_F(ComponentProxyTest, CommandAndNotificationNamesAreExactLookups)
{
    AssociationListsComponent proxy(nullptr);
    EXPECT_STREQ(proxy.getComponentName(), "AssociationListsComponent");
    EXPECT_EQ(proxy.getComponentId(), 25);
    EXPECT_STREQ(proxy.getCommandName(1), "addUsersToList");
    EXPECT_STREQ(proxy.getCommandName(6), "getLists");
    EXPECT_STREQ(proxy.getCommandName(9), "getConfigListsInfo");
    EXPECT_STREQ(proxy.getCommandName(0), "");
    EXPECT_STREQ(proxy.getCommandName(10), "");
    EXPECT_STREQ(proxy.getNotificationName(1), "NotifyUpdateListMembership");
    EXPECT_STREQ(proxy.getNotificationName(2), "");
}

TEST_F(ComponentProxyTest, CreateInstanceAllocatesAPermanentFrameworkObject)
{
    auto* manager = reinterpret_cast<ComponentManager*>(0x1000);
    Component* proxy = AssociationListsComponent::createInstance(manager);
    EXPECT_EQ(mAllocator.miLastFlags, 1);
    EXPECT_EQ(proxy->getComponentManager(), manager);
    EXPECT_EQ(proxy->getComponentId(), AssociationListsComponent::COMPONENT_ID);
    destroyComponent(proxy);
}

// What the handlers saw.
struct ProxySeen {
    std::vector<std::string> calls;
    std::string listName;
    uint32_t listType = 99;
    size_t memberCount = 99;
    void onMembership(const UpdateListWithMembersRequest* record)
    {
        if (record == nullptr) {
            calls.push_back("undecoded");
            return;
        }
        calls.push_back("bound");
        listName = record->mListIdentification.mListName.c_str();
        listType = record->mListIdentification.mListType;
        memberCount = record->mListMemberInfoVector.size();
    }
};
std::vector<std::string>* gpPlainCalls = nullptr;
void plainHandler(const UpdateListWithMembersRequest*)
{
    gpPlainCalls->push_back("plain");
}

TEST_F(ComponentProxyTest, EmptyBodyReachesTheHandlerWithDefaults)
{
    AssociationListsComponent proxy(nullptr);
    ProxySeen seen;
    proxy.setNotifyUpdateListMembershipHandler(
        AssociationListsComponent::UpdateListMembershipHandler::bind<ProxySeen, &ProxySeen::onMembership>(
            &seen));
    proxy.handleNotification(AssociationListsComponent::NOTIFY_NOTIFY_UPDATE_LIST_MEMBERSHIP, nullptr, 0);
    EXPECT_EQ(seen.calls, std::vector<std::string>{"bound"});
    EXPECT_EQ(seen.listName, "");
    EXPECT_EQ(seen.listType, 0u);
    EXPECT_EQ(seen.memberCount, 0u);
    // An id the component lacks is dropped.
    proxy.handleNotification(2, nullptr, 0);
    EXPECT_EQ(seen.calls.size(), 1u);
    // After clearing, the notification is decoded and dropped.
    proxy.clearNotifyUpdateListMembershipHandler();
    proxy.handleNotification(1, nullptr, 0);
    EXPECT_EQ(seen.calls.size(), 1u);
}

TEST_F(ComponentProxyTest, BoundHandlerWinsOverAPlainOne)
{
    std::vector<std::string> plainCalls;
    gpPlainCalls = &plainCalls;
    ProxySeen seen;
    auto handler =
        AssociationListsComponent::UpdateListMembershipHandler::bind<ProxySeen, &ProxySeen::onMembership>(
            &seen);
    handler.setFunction(&plainHandler);
    AssociationListsComponent proxy(nullptr);
    proxy.setNotifyUpdateListMembershipHandler(handler);
    proxy.handleNotification(1, nullptr, 0);
    EXPECT_EQ(seen.calls.size(), 1u);
    EXPECT_TRUE(plainCalls.empty());
    proxy.setNotifyUpdateListMembershipHandler(
        AssociationListsComponent::UpdateListMembershipHandler(&plainHandler));
    proxy.handleNotification(1, nullptr, 0);
    EXPECT_EQ(plainCalls, std::vector<std::string>{"plain"});
    gpPlainCalls = nullptr;
}

// Stands for the byte codec: "<type>:<name>" fills the list identification in place.
class FakeDecoder final : public TdfDecoder {
public:
    bool decode(RawBuffer& buffer, Tdf& record) override
    {
        EXPECT_FALSE(record.hasBufferTable());
        auto& request = static_cast<UpdateListWithMembersRequest&>(record);
        char* text = reinterpret_cast<char*>(buffer.data());
        char* colon = static_cast<char*>(std::memchr(text, ':', buffer.datasize()));
        if (colon == nullptr)
            return false;
        request.mListIdentification.mListType = static_cast<uint32_t>(std::atoi(text));
        request.mListIdentification.mListName.set(
            colon + 1, static_cast<uint32_t>(buffer.tail() - reinterpret_cast<uint8_t*>(colon + 1)));
        return true;
    }
};

TEST_F(ComponentProxyTest, RegisteredDecoderFillsTheRecordTheHandlerSees)
{
    FakeDecoder decoder;
    TdfDecoder::setNotificationDecoder(&decoder);
    AssociationListsComponent proxy(nullptr);
    ProxySeen seen;
    proxy.setNotifyUpdateListMembershipHandler(
        AssociationListsComponent::UpdateListMembershipHandler::bind<ProxySeen, &ProxySeen::onMembership>(
            &seen));
    const char body[] = "4:friendList";
    proxy.handleNotification(1, reinterpret_cast<const uint8_t*>(body), sizeof(body) - 1);
    EXPECT_EQ(seen.listType, 4u);
    EXPECT_EQ(seen.listName, "friendList");
    // A body the decoder cannot read reaches the handler as no record, never half read.
    proxy.handleNotification(1, reinterpret_cast<const uint8_t*>("junk"), 4);
    EXPECT_EQ(seen.calls, (std::vector<std::string>{"bound", "undecoded"}));
    EXPECT_EQ(seen.listType, 4u);
}

} // namespace
} // namespace CorvaTest
