// Voice groups over the voice module stub, and the stubs' fixed answers.
#include <vector>

#include "GreltSDK/Socket.h"
#include "GreltSDK/Voip.h"
#include "GreltTestSupport.h"
#include "voip/VoipState.h"

namespace {

constexpr int32_t S(const char (&text)[5])
{
    return GRELT_CODE(text[0], text[1], text[2], text[3]);
}

constexpr int32_t kNoConnection = static_cast<int32_t>(0x80000000u);

struct SharingEvent {
    VoipGroupRefT* group;
    int32_t event;
    int32_t entry;
};

// Records the event and, as a group's owner does, suspends the entry when asked to.
void RecordSharing(VoipGroupRefT* group, int32_t event, int32_t entry, void* user)
{
    static_cast<std::vector<SharingEvent>*>(user)->push_back({group, event, entry});
    if (event == 0)
        VoipGroupSuspend(group, entry);
}

class VoipGroup : public GreltTest::Fixture {
protected:
    void TearDown() override
    {
        for (VoipGroupRefT* group : mGroups)
            VoipGroupDestroy(group);
        if (VoipGetRef() != nullptr)
            VoipShutdown(VoipGetRef());
        GreltTest::Fixture::TearDown();
    }
    VoipGroupRefT* Make()
    {
        VoipGroupRefT* group = VoipGroupCreate();
        if (group != nullptr)
            mGroups.push_back(group);
        return group;
    }
    static int32_t Connect(VoipGroupRefT* group, uint32_t clientId, int32_t entry = -1)
    {
        return VoipGroupConnect(group, entry, "user", 0x7F000001, 6000, 6000, clientId, 77);
    }
    // The groups registered with voice connection conn.
    static std::vector<VoipGroupRefT*> Users(int32_t conn)
    {
        std::vector<VoipGroupRefT*> users;
        for (VoipGroupRefT* group : VoipGroupManagerGet()->ConnGroups[conn])
            if (group != nullptr)
                users.push_back(group);
        return users;
    }
    std::vector<VoipGroupRefT*> mGroups;
};

TEST_F(VoipGroup, ANinthGroupIsRefusedAndTheManagerGoesWithTheLast)
{
    for (int i = 0; i < 8; ++i)
        ASSERT_NE(Make(), nullptr);
    EXPECT_EQ(VoipGroupCreate(), nullptr);
    EXPECT_EQ(VoipGroupManagerGet()->uNumFree, 0);
    for (VoipGroupRefT* group : mGroups)
        VoipGroupDestroy(group);
    mGroups.clear();
    EXPECT_EQ(VoipGroupManagerGet(), nullptr);
}

TEST_F(VoipGroup, TheStubGivesEveryClientConnectionZeroSoASecondClientFails)
{
    VoipGroupRefT* group = Make();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(Connect(group, 101), 0);
    EXPECT_EQ(Connect(group, 202), -3);
    // The refused entry is freed; the first client keeps its connection.
    EXPECT_EQ(VoipGroupRemote(group, 1), kNoConnection);
    EXPECT_EQ(VoipGroupRemote(group, 0), 0);
    EXPECT_EQ(Users(0), std::vector<VoipGroupRefT*>{group});
    EXPECT_EQ(VoipGroupManagerGet()->uSpeakerMask, 1u);
    // The same client again is its own entry; another index for it is -4.
    EXPECT_EQ(Connect(group, 101), 0);
    EXPECT_EQ(Connect(group, 101, 5), -4);
    EXPECT_EQ(VoipGroupRemote(group, 9), kNoConnection);
}

TEST_F(VoipGroup, GroupsWithTheSameFlagsShareOneConnection)
{
    VoipGroupRefT* first = Make();
    VoipGroupRefT* second = Make();
    ASSERT_EQ(Connect(first, 101), 0);
    ASSERT_EQ(Connect(second, 101), 0);
    EXPECT_EQ((Users(0)), (std::vector<VoipGroupRefT*>{first, second}));
    VoipGroupDisconnect(first, 0);
    EXPECT_EQ(Users(0), std::vector<VoipGroupRefT*>{second});
    EXPECT_EQ(VoipGroupManagerGet()->uRecvMask, 1u); // still connected
    VoipGroupDisconnect(second, 0);
    EXPECT_TRUE(Users(0).empty());
    EXPECT_EQ(VoipGroupManagerGet()->uRecvMask, 0u);
    EXPECT_EQ(VoipGroupManagerGet()->uSendMask, 0u);
}

TEST_F(VoipGroup, DifferingFlagsSuspendOneSide)
{
    std::vector<SharingEvent> events;
    VoipGroupRefT* server = Make();
    VoipGroupRefT* peer = Make();
    VoipGroupSetConnSharingEventCallback(server, &RecordSharing, &events);
    VoipGroupSetConnSharingEventCallback(peer, &RecordSharing, &events);
    ASSERT_EQ(VoipGroupControl(server, S("serv"), 1, nullptr), 0);
    ASSERT_EQ(Connect(server, 101), 0);
    // The other group goes through the server: this entry is suspended.
    EXPECT_EQ(Connect(peer, 101), 0);
    EXPECT_EQ(VoipGroupRemote(peer, 0), 1);
    EXPECT_EQ(Connect(peer, 101), 0); // a suspended entry answers at once
    // The server side leaves: the suspended group is asked to resume.
    VoipGroupDisconnect(server, 0);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].group, peer);
    EXPECT_EQ(events[0].event, 1);
    VoipGroupResume(peer, 0, "user", 0x7F000001, 6000, 6000, 101, 77);
    EXPECT_EQ(VoipGroupRemote(peer, 0), 0);
    EXPECT_EQ(Users(0), std::vector<VoipGroupRefT*>{peer});

    // A group without the server flag holding the client is asked to suspend its entry.
    events.clear();
    VoipGroupRefT* third = Make();
    ASSERT_EQ(VoipGroupControl(third, S("tunl"), 1, nullptr), 0);
    EXPECT_EQ(Connect(third, 101), 0);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].group, peer);
    EXPECT_EQ(events[0].event, 0);
    EXPECT_EQ(VoipGroupRemote(peer, 0), 1);
    EXPECT_EQ(Users(0), std::vector<VoipGroupRefT*>{third});
}

TEST_F(VoipGroup, SuspendingLeavesTheConnection)
{
    VoipGroupRefT* group = Make();
    ASSERT_EQ(Connect(group, 101), 0);
    VoipGroupSuspend(group, 0);
    EXPECT_EQ(VoipGroupRemote(group, 0), 1);
    EXPECT_TRUE(Users(0).empty());
    EXPECT_EQ(VoipGroupManagerGet()->Groups[0].Entries[0].iConnIndex, -1);
}

TEST_F(VoipGroup, ControlsAndTheStubsFixedAnswers)
{
    VoipGroupRefT* group = Make();
    VoipGroupRefT* copy = nullptr;
    EXPECT_EQ(VoipGroupControl(group, S("getr"), 0, &copy), 0);
    EXPECT_EQ(copy, group);
    EXPECT_EQ(VoipGroupControl(group, S("lusr"), 1, const_cast<char*>("me")), -1); // no voice module
    EXPECT_EQ(VoipGroupControl(group, S("xxxx"), 0, nullptr), -1);
    VoipRefT* voip = VoipStartup(8, 1);
    ASSERT_NE(voip, nullptr);
    EXPECT_EQ(VoipStartup(8, 1), nullptr);
    EXPECT_EQ(VoipGetRef(), voip);
    EXPECT_EQ(VoipGroupControl(group, S("lusr"), 1, const_cast<char*>("me")), 0);
    EXPECT_EQ(VoipGroupControl(group, S("xxxx"), 0, nullptr), 0);
    ASSERT_NE(Make(), nullptr);
    EXPECT_EQ(VoipGroupControl(group, S("lusr"), 1, const_cast<char*>("me")), -1); // two groups in use
    const std::pair<int32_t, int32_t> answers[] = {{S("avlb"), 1}, {S("from"), 0}, {S("micr"), 0},
                                                   {S("sock"), 0}, {S("spkr"), 0}, {S("lprt"), -1}};
    for (const auto& [selector, value] : answers)
        EXPECT_EQ(VoipGroupStatus(group, selector, 0, nullptr, 0), value);
    VoipShutdown(voip);
    EXPECT_EQ(VoipGetRef(), nullptr);
    PlayerSyncServiceRefT* sync = PlayerSyncServiceCreate();
    ASSERT_NE(sync, nullptr);
    PlayerSyncServiceConfigure(sync);
    PlayerSyncServiceReport(sync);
    PlayerSyncServiceUnconfigure(sync);
    PlayerSyncServiceDestroy(sync);
}

} // namespace
