#include <gtest/gtest.h>

#include <string>

#include "FriendsListMerge.h"
#include "SdkEventData.h"

namespace {

using ZarvoShell::MergeFriendsList;
using namespace SdkEventData;

// Ann has both ids, Cid only an account id, Dee only a mobile id, Eve neither.
ZelkObjectRef Friends()
{
    return Users({User("ann", "1", "11"), User("cid", "3", ""), User("dee", "", "14"), User("eve", "", "")});
}

struct MergeCase {
    const char* mName;
    ZelkObjectRef mIsAppUserUsers;
    ZelkObjectRef mAvatarUsers;
    const char* mExpected;
};

TEST(FriendsListMergeTest, EveryFriendKeepsItsPlaceAndGetsWhatEitherReplyKnows)
{
    const ZelkObjectRef isAppUserReply = Users({User("ann", "1", "11", "", SocialUser::KI_FLAG_YES),
                                                User("dee", "", "14", "", SocialUser::KI_FLAG_NO)});
    const ZelkObjectRef avatarReply = Users({User("ann", "1", "11", "a.png"), User("cid", "3", "", "c.png")});
    const MergeCase cases[] = {
        {"both replies", isAppUserReply, avatarReply, "[ann a.png yes, cid c.png -, dee - no, eve - -]"},
        {"no is-app-user reply", nullptr, avatarReply, "[ann a.png -, cid c.png -, dee - -, eve - -]"},
        {"no avatars reply", isAppUserReply, nullptr, "[ann - yes, cid - -, dee - no, eve - -]"},
        {"neither", nullptr, nullptr, "[ann - -, cid - -, dee - -, eve - -]"},
        {"replies that are not arrays", Text("x"), Text("y"), "[ann - -, cid - -, dee - -, eve - -]"},
        // A reply's user matches by its own id only: an avatar-reply user with Dee's mobile id
        // but no account id gives Dee nothing.
        {"match by the reply's id", nullptr, Users({User("dee", "", "14", "d.png")}),
         "[ann - -, cid - -, dee - -, eve - -]"},
    };
    for (const MergeCase& c : cases) {
        const ZelkObjectRef merged =
            MergeFriendsList(Friends().get(), c.mIsAppUserUsers.get(), c.mAvatarUsers.get());
        EXPECT_EQ(Describe(merged.get()), c.mExpected) << c.mName;
    }
}

TEST(FriendsListMergeTest, EachReplyFillsOnlyWhatTheOtherLacks)
{
    // The avatars reply's avatar wins; the is-app-user reply's flag wins; a reply user that
    // carries neither leaves the friend's own values.
    const ZelkObjectRef friends = Users({User("ann", "1", "11", "old.png", SocialUser::KI_FLAG_NO)});
    const ZelkObjectRef isAppUserReply = Users({User("ann", "1", "11", "b.png", SocialUser::KI_FLAG_YES)});
    const ZelkObjectRef avatarReply = Users({User("ann", "1", "11", "a.png", SocialUser::KI_FLAG_NO)});
    EXPECT_EQ(Describe(MergeFriendsList(friends.get(), isAppUserReply.get(), avatarReply.get()).get()),
              "[ann a.png yes]");
    const ZelkObjectRef bareAvatarReply = Users({User("ann", "1", "11")});
    EXPECT_EQ(Describe(MergeFriendsList(friends.get(), isAppUserReply.get(), bareAvatarReply.get()).get()),
              "[ann b.png yes]");
    const ZelkObjectRef bareIsAppUserReply = Users({User("ann", "1", "11")});
    EXPECT_EQ(
        Describe(MergeFriendsList(friends.get(), bareIsAppUserReply.get(), bareAvatarReply.get()).get()),
        "[ann old.png no]");
    // The friends list itself is left as it was.
    EXPECT_EQ(Describe(friends.get()), "[ann old.png no]");
}

TEST(FriendsListMergeTest, MissingOrOddFriendsListsGiveWhatTheyHold)
{
    EXPECT_EQ(Describe(MergeFriendsList(nullptr, nullptr, nullptr).get()), "[]");
    EXPECT_EQ(Describe(MergeFriendsList(Text("friends").get(), nullptr, nullptr).get()), "[]");
    // Elements that are not users pass through unchanged.
    const ZelkObjectRef mixed = ZelkObject::MakeArray({Text("odd"), UserObject(User("ann", "1", "11"))});
    const ZelkObjectRef merged =
        MergeFriendsList(mixed.get(), nullptr, Users({User("ann", "1", "", "a.png")}).get());
    ASSERT_EQ(merged->GetArray()->size(), 2u);
    EXPECT_EQ((*merged->GetArray())[0], (*mixed->GetArray())[0]);
    EXPECT_EQ(Describe(merged.get()), "[\"odd\", ann a.png -]");
}

} // namespace
