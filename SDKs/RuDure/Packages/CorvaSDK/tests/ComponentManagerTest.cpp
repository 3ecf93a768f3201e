#include <gtest/gtest.h>

#include <vector>

#include "CorvaSDK/ComponentManager.h"
#include "CorvaSDK/UserSessionsComponent.h"
#include "CorvaTestSupport.h"
#include "Heat2Decoder.h"
#include "Heat2TestRecords.h"

namespace CorvaTest {
namespace {

using namespace Corva;

// A plain component of any id, counting how often its factory ran.
int gFactoryCalls = 0;
class Plain final : public Component {
public:
    Plain(ComponentManager* manager, uint16_t id) : Component(manager, id) { }
    const char* getComponentName() const override { return "Plain"; }
    const char* getCommandName(uint16_t) const override { return ""; }
    const char* getNotificationName(uint16_t) const override { return ""; }
    const char* getErrorName(int32_t) const override { return ""; }
    void handleNotification(uint16_t, const uint8_t*, uint32_t) override { }
};
template <uint16_t Id>
Component* makePlain(ComponentManager* manager)
{
    ++gFactoryCalls;
    void* block = Allocator::alloc(MEM_GROUP_FRAMEWORK, sizeof(Plain));
    return new (block) Plain(manager, Id);
}

class ComponentManagerTest : public RecordTest {
protected:
    void SetUp() override
    {
        RecordTest::SetUp();
        gFactoryCalls = 0;
    }
};

TEST_F(ComponentManagerTest, TableStaysSortedAndKeepsTheFirstOfAnId)
{
    ComponentManager manager;
    manager.createComponent(30722, &UserSessions::createInstance);
    manager.createComponent(9, &makePlain<9>);
    manager.createComponent(1, &makePlain<1>);
    manager.createComponent(9, &makePlain<9>);
    EXPECT_EQ(gFactoryCalls, 2);
    ASSERT_EQ(manager.getComponentCount(), 3u);
    EXPECT_EQ(manager.getComponentIdAt(0), 1);
    EXPECT_EQ(manager.getComponentIdAt(1), 9);
    EXPECT_EQ(manager.getComponentIdAt(2), 30722);
    EXPECT_EQ(manager.getComponentById(5), nullptr);
    EXPECT_STREQ(manager.getComponentById(30722)->getComponentName(), "UserSessions");
}

TEST_F(ComponentManagerTest, ErrorNames)
{
    ComponentManager withSessions;
    withSessions.createComponent(UserSessions::COMPONENT_ID, &UserSessions::createInstance);
    ComponentManager bare;
    struct Case {
        int32_t error;
        const char* withSessions;
        const char* bare;
    };
    const Case cases[] = {
        {0x00017802, "USER_ERR_USER_NOT_FOUND", ""},
        {0x00167802, "USER_ERR_RESUMABLE_SESSION_NOT_FOUND", ""},
        {0x00177802, "", ""},
        {0x40050000, "ERR_TIMEOUT", "ERR_TIMEOUT"},
        {0x40710000, "ERR_DB_SAME_NAME_PARTITION", "ERR_DB_SAME_NAME_PARTITION"},
        {static_cast<int32_t>(0x80040000u), "SDK_ERR_RPC_TIMEOUT", "SDK_ERR_RPC_TIMEOUT"},
        {static_cast<int32_t>(0x80210000u), "SDK_ERR_CORVA_CONN_FAILED", "SDK_ERR_CORVA_CONN_FAILED"},
        {0x400E0000, "", ""},
        {0, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(withSessions.getErrorName(c.error), c.withSessions) << std::hex << c.error;
        EXPECT_STREQ(bare.getErrorName(c.error), c.bare) << std::hex << c.error;
    }
    const Component& sessions = *withSessions.getComponentById(UserSessions::COMPONENT_ID);
    EXPECT_STREQ(sessions.getCommandName(35), "resumeSession");
    EXPECT_STREQ(sessions.getCommandName(36), "");
    EXPECT_STREQ(sessions.getNotificationName(5), "UserUpdated");
}

struct Removed {
    std::vector<int64_t> ids;
    void onRemoved(const NotifyUserRemoved* record) { ids.push_back(record ? record->mCorvaId : -1); }
};

TEST_F(ComponentManagerTest, UserSessionsNotificationReachesItsHandler)
{
    Heat2Decoder decoder(true);
    TdfDecoder::setNotificationDecoder(&decoder);
    ComponentManager manager;
    manager.createComponent(UserSessions::COMPONENT_ID, &UserSessions::createInstance);
    auto* sessions = static_cast<UserSessions*>(manager.getComponentById(UserSessions::COMPONENT_ID));
    Removed seen;
    NotifyUserRemoved sent(MEM_GROUP_DEFAULT);
    sent.mCorvaId = 0x7000000001LL;
    Bytes body = encodeRecord(sent);

    // Without a handler it decodes and calls nobody; other ids and components are dropped.
    manager.handleNotification(UserSessions::COMPONENT_ID, 3, body.data(),
                               static_cast<uint32_t>(body.size()));
    sessions->setUserRemovedHandler(
        UserSessions::UserRemovedHandler::bind<Removed, &Removed::onRemoved>(&seen));
    manager.handleNotification(UserSessions::COMPONENT_ID, 6, body.data(),
                               static_cast<uint32_t>(body.size()));
    manager.handleNotification(25, 3, body.data(), static_cast<uint32_t>(body.size()));
    EXPECT_TRUE(seen.ids.empty());

    manager.handleNotification(UserSessions::COMPONENT_ID, 3, body.data(),
                               static_cast<uint32_t>(body.size()));
    EXPECT_EQ(seen.ids, std::vector<int64_t>{0x7000000001LL});

    // A body cut short is a decode error: the handler gets no record rather than a half one.
    body.pop_back();
    manager.handleNotification(UserSessions::COMPONENT_ID, 3, body.data(),
                               static_cast<uint32_t>(body.size()));
    EXPECT_EQ(seen.ids, (std::vector<int64_t>{0x7000000001LL, -1}));
}

} // namespace
} // namespace CorvaTest
