/*
 * Exercises the Zelk calls with no core attached, then the objects that event data pointers refer
 * to. The first test injects events by hand, reads what Handler stored in the globals, and
 * compares the call log with the calls made. The second follows an object from its sender to a
 * receiver that keeps it.
 */
#include <gtest/gtest.h>

#include "zelk/Zelk.h"

namespace {

int gEvents = 0;
int gLastRequest = 0;
// Starts as an event that the test does not inject, so a later match must come from Handler.
MTX_EventID gLastEvent = MTX_EVENT_MORE_GAMES_CLOSED;

void Handler(MTX_EventID event, int requestId, void*)
{
    ++gEvents;
    gLastRequest = requestId;
    gLastEvent = event;
}

TEST(ZelkTest, AnswersNeutrallyAndDeliversInjectedEventsToTheHandler)
{
    ZelkReset();
    // With no handler registered the injection answers false; once one is registered the same
    // function answers true.
    EXPECT_FALSE(ZelkInjectEvent(MTX_EVENT_AVATARS_DONE, 1, nullptr));
    EXPECT_EQ(RegisterHandler(&Handler), 1);
    EXPECT_EQ(StartPelmar(false), 1);
    EXPECT_EQ(GetCurrentUser(), nullptr);
    EXPECT_EQ(GetProductBuyURL(DEVICE_BUILD_TYPE_UNIVERSAL), "");
    EXPECT_FALSE(GetLoggingDisable());
    const int request = IsAppUser({"11", "12"});
    // Each request gets its own id, even with an empty list, so answers can be told apart.
    EXPECT_NE(GetAvatarsByUserIds({}), request);
    EXPECT_EQ(gEvents, 0) << "nothing arrives by itself";
    EXPECT_TRUE(ZelkInjectEvent(MTX_EVENT_IS_APP_USER_DONE, request, nullptr));
    EXPECT_EQ(gEvents, 1);
    EXPECT_EQ(gLastRequest, request);
    // Ids without a name of their own arrive as their numbers.
    EXPECT_TRUE(ZelkInjectEvent(static_cast<MTX_EventID>(294), 7, nullptr));
    EXPECT_EQ(static_cast<int>(gLastEvent), 294);
    GetMessage(4, true);
    // The log keeps call order and shows some arguments: lists in brackets, an empty one as [],
    // booleans as words. GetLoggingDisable and the injections leave no entry, and StartPelmar
    // appears without its argument. A further logged call above the comparison must be added here
    // too.
    const std::vector<std::string> expected = {"RegisterHandler",    "StartPelmar",
                                               "GetCurrentUser",     "GetProductBuyURL",
                                               "IsAppUser [11, 12]", "GetAvatarsByUserIds []",
                                               "GetMessage 4 true"};
    EXPECT_EQ(ZelkGetCallLog(), expected);

    SocialUser user;
    user.quorvexId = "5";
    ZelkSetCurrentUser(ZelkObject::MakeUser(user));
    ZelkSetProductBuyURL("https://games.invalid/?p=1");
    ASSERT_NE(GetCurrentUser(), nullptr);
    EXPECT_EQ(GetCurrentUser()->GetUser()->quorvexId, "5");
    EXPECT_EQ(GetProductBuyURL(DEVICE_BUILD_TYPE_PHONE), "https://games.invalid/?p=1");
    // Reset drops both the current user and the handler, so the injection below is refused again.
    ZelkReset();
    EXPECT_EQ(GetCurrentUser(), nullptr);
    EXPECT_FALSE(ZelkInjectEvent(MTX_EVENT_AVATARS_DONE, 1, nullptr));
}

TEST(ZelkObjectTest, DataPointersCarryObjectsThatReceiversCanKeep)
{
    SocialUser friendUser;
    friendUser.username = "ann";
    const ZelkObjectRef user = ZelkObject::MakeUser(friendUser);
    // Declared outside the block so that it outlives data, the sender's reference.
    ZelkObjectRef kept;
    {
        const ZelkObjectRef data = ZelkObject::MakeDictionary(
            {{"userInfo", ZelkObject::MakeArray({user})}, {"resultCode", ZelkObject::MakeString("0")}});
        void* pointer = data->AsData();
        // The raw pointer must be converted while data still owns the object; after the block it
        // would be too late to take the first extra reference.
        kept = ZelkObject::FromData(pointer);
        EXPECT_EQ(kept, data) << "the same object, not a copy";
    }
    // The sender's reference is gone; the receiver's keeps the object alive.
    ASSERT_NE(kept->GetDictionary(), nullptr);
    // Get returns a plain pointer that owns nothing, so users stays usable only while kept holds
    // the dictionary.
    const ZelkObject* users = kept->Get("userInfo");
    ASSERT_NE(users, nullptr);
    ASSERT_EQ(users->GetArray()->size(), 1u);
    EXPECT_EQ((*users->GetArray())[0]->GetUser()->username, "ann");
    EXPECT_EQ(*kept->Get("resultCode")->GetString(), "0");
    EXPECT_EQ(kept->Get("missing"), nullptr);
    EXPECT_EQ(ZelkObject::FromData(nullptr), nullptr);

    // Each accessor answers null for another kind of object, and only a dictionary has keys.
    const ZelkObjectRef text = ZelkObject::MakeString("-8888");
    EXPECT_EQ(text->GetDictionary(), nullptr);
    EXPECT_EQ(text->GetArray(), nullptr);
    EXPECT_EQ(text->GetUser(), nullptr);
    EXPECT_EQ(text->Get("userInfo"), nullptr);
    EXPECT_EQ(user->GetString(), nullptr);
}

} // namespace
