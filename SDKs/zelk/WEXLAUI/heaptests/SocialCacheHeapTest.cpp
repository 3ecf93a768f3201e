// The heap calls of the social cache's full user records, counted in process (the counting
// allocator replaces malloc for the whole program). The social screens' refresh in play asks for
// the current user's record and for those of the users an answer names.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FrameCounters/HeapCalls.h"
#include "TestSupport/TempDir.h"
#include "fnd/FileManager.h"
#include "zelkengine/DebugLog.h"
#include "zelksocial/SocialCache.h"

namespace {

// A cache over a temporary sandbox on a fixed clock, holding three users with ids and names past
// a short text's room.
class SocialCacheHeapRecords : public testing::Test {
protected:
    SocialCacheHeapRecords()
        : mFiles(fnd::Sandbox((mFolder.Path() / "sandbox").string())), mPreferences(mFiles, mLog)
    {
        zelk::SocialCacheSetup setup;
        setup.preferences = &mPreferences;
        setup.switches = &mSwitches;
        setup.now = [] { return fnd::Date{1.8e9}; };
        setup.ownHaldrimId = [] { return std::optional<std::string>("1000000000000000001"); };
        setup.language = [] { return std::string("en"); };
        mpCache = std::make_unique<zelk::SocialCache>(setup);
        fnd::Array users;
        for (int i = 1; i <= 3; ++i) {
            auto user = std::make_shared<zelk::SocialUser>();
            user->quorvexId = "quorvex-user-00000000000" + std::to_string(i);
            user->vymobileUserId = "100000000000000000" + std::to_string(i);
            user->displayname = "a racer of the long coast road " + std::to_string(i);
            users.push_back(fnd::Value(fnd::ObjectRef(user)));
        }
        mpCache->updateBasicUserInfoWithSocialUsers(users);
    }

    TestSupport::TempDir mFolder;
    fnd::FileManager mFiles;
    zelk::DebugLog mLog;
    zelk::Preferences mPreferences;
    zelk::ServerSwitches mSwitches;
    std::unique_ptr<zelk::SocialCache> mpCache;
};

// The current user's record (by Haldrim id), asked again once the last one was let go of, is
// filled again in place: it costs only two texts, the own user's Haldrim id as the setup gives it
// and the value the asked user's id is read as a number through. The look-ups, the order and the
// single result use the room the cache kept.
TEST_F(SocialCacheHeapRecords, OneFullUserAskedAgainCostsOnlyTwoTexts)
{
    const std::string haldrimId = "1000000000000000002";
    ASSERT_NE(mpCache->getFullSocialUser(haldrimId), nullptr);

    FrameCounters::StartCountingHeapCalls();
    const std::shared_ptr<zelk::SocialUser> user = mpCache->getFullSocialUser(haldrimId);
    FrameCounters::StopCountingHeapCalls();
    const long calls = FrameCounters::GetHeapCallCounts().mlProgram;
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->quorvexId, std::optional<std::string>("quorvex-user-000000000002"));
    EXPECT_EQ(calls, 2);
}

// Records by both kinds of id (one user asked by both), asked again: the list of records or of
// values, the own id once and one number read per user found by Haldrim id; the records
// themselves are those of the last ask, filled again.
TEST_F(SocialCacheHeapRecords, FullUsersAskedAgainCostTheirListAndTheirIdsOnly)
{
    const std::optional<std::vector<std::string>> quorvexIds =
        std::vector<std::string>{"quorvex-user-000000000001", "quorvex-user-000000000003"};
    const std::optional<std::vector<std::string>> haldrimIds =
        std::vector<std::string>{"1000000000000000003", "1000000000000000002"};
    ASSERT_EQ(mpCache->getFullSocialUserWithQuorvexIds(quorvexIds, haldrimIds).size(), 3u);

    FrameCounters::StartCountingHeapCalls();
    const std::vector<std::shared_ptr<zelk::SocialUser>> users =
        mpCache->getFullSocialUserWithQuorvexIds(quorvexIds, haldrimIds);
    FrameCounters::StopCountingHeapCalls();
    const long calls = FrameCounters::GetHeapCallCounts().mlProgram;
    ASSERT_EQ(users.size(), 3u);
    EXPECT_EQ(calls, 1 + 1 + 2);
}

// The records appended as values to a caller's list (as an operation's user results are) take
// no list of their own on the way.
TEST_F(SocialCacheHeapRecords, FullUsersAsValuesCostOnlyTheCallersList)
{
    const std::vector<std::string> quorvexIds{"quorvex-user-000000000001", "quorvex-user-000000000003"};
    {
        fnd::Array warm;
        mpCache->appendFullSocialUsers(quorvexIds, {}, warm);
        ASSERT_EQ(warm.size(), 2u);
    }
    fnd::Array users;
    FrameCounters::StartCountingHeapCalls();
    mpCache->appendFullSocialUsers(quorvexIds, {}, users);
    FrameCounters::StopCountingHeapCalls();
    const long calls = FrameCounters::GetHeapCallCounts().mlProgram;
    ASSERT_EQ(users.size(), 2u);
    EXPECT_NE(users[0].asObjectOf<zelk::SocialUser>(), nullptr);
    // The list and the own user's id.
    EXPECT_EQ(calls, 1 + 1);
}

// The invitations stored again (as each refresh of the screens stores the answer) refill the
// kept entry and its list in place, and once the list was dropped (cleared with the friend list,
// or stale) the next store takes the dropped entry's room: no memory for an empty list or one that
// fits the last one's room, sent or received.
TEST_F(SocialCacheHeapRecords, InvitationsStoredAgainRefillTheirEntry)
{
    const fnd::Value lists[] = {fnd::Value(fnd::Array{}),
                                fnd::Value(fnd::Array{fnd::Value("first"), fnd::Value("second")})};
    for (const fnd::Value& invitations : lists)
        for (const bool sent : {false, true})
            for (const bool dropped : {false, true}) {
                auto store = [&] {
                    if (sent)
                        mpCache->updateSentInvites(invitations);
                    else
                        mpCache->updateReceivedInvites(invitations);
                };
                store();
                if (dropped) {
                    if (sent)
                        mpCache->clearSentInvites();
                    else
                        mpCache->clearReceivedInvites();
                }
                FrameCounters::StartCountingHeapCalls();
                store();
                FrameCounters::StopCountingHeapCalls();
                EXPECT_EQ(FrameCounters::GetHeapCallCounts().mlProgram, 0)
                    << (sent ? "sent" : "received") << (dropped ? " after a drop" : "");
                const fnd::Value stored = sent ? mpCache->getSentInvites() : mpCache->getReceivedInvites();
                EXPECT_EQ(stored, invitations);
            }
}

} // namespace
