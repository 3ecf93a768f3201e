/*
 * Feeds mobile SDK events into the shell's bridge and checks three outcomes: the reports the game
 * object receives, the calls the bridge makes back to the SDK, and the alerts or windows it shows.
 * Events are handled before the injecting call returns, so request ids and reports can be read
 * straight after it. Auto-login is the exception: its report waits in the bridge until the next
 * frame begins. The bridge keeps its request ids and flags outside any object, so the fixture
 * resets them around each test. Table-driven tests clear the recorded reports between rows with
 * Construct().
 */
#include "ShellFixture.h"

#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "CSPelmar/PelmarInterfaceIOS.h"
#include "Platform/KeyValueFile.h"
#include "Platform/UrlOpener.h"
#include "Platform/Window.h"
#include "SdkEventData.h"
#include "UrlOpenerGuard.h"
#include "ZarvoShell/MobileSdkBridge.h"

namespace ShellTest {
namespace {

using namespace SdkEventData;
using Report = CSGame::PelmarInterfaceIOS::Report;

// Adds a clean bridge and window state to the shell fixture. Both are global and would otherwise
// carry request ids or a lost key window from one test into the next.
class MobileSdkBridgeTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        ZarvoShell::ResetMobileSdkBridge();
        Platform::Window::Reset();
    }
    void TearDown() override
    {
        ShellFixture::TearDown();
        ZarvoShell::ResetMobileSdkBridge();
        Platform::Window::Reset();
    }

    // Goes through gpMaingame, so it is valid only after a launch.
    CSGame::PelmarInterfaceIOS* Pelmar() { return gpMaingame->GetPelmarInterface(); }
    // Gives the game object's own list, not a copy: it grows with later events and is emptied by
    // Construct().
    const std::vector<Report>& Reports() { return Pelmar()->GetReports(); }

    // Null data is passed on as a null pointer. The assertion is fatal only for this helper: when
    // it fails, Inject returns early and the calling test goes on.
    static void Inject(MTX_EventID event, int requestId, const ZelkObjectRef& data = nullptr)
    {
        ASSERT_TRUE(ZelkInjectEvent(event, requestId, data ? data->AsData() : nullptr));
    }

    // The calls made to the SDK since the mark.
    std::vector<std::string> CallsSince(size_t mark) const
    {
        // The mark is the log's size at an earlier moment. The log must not have been cleared
        // since, or the start would lie past the end.
        const std::vector<std::string>& calls = ZelkGetCallLog();
        return std::vector<std::string>(calls.begin() + static_cast<long>(mark), calls.end());
    }
};

// Friends with both ids, an account id only, a mobile id only.
ZelkObjectRef FriendsReply()
{
    return Reply("friendsList", Users({User("ann", "1", "11"), User("bob", "2", "12"), User("cid", "3", ""),
                                       User("dee", "", "14")}));
}

// What the SDK answers for the friends' mobile ids: each reply knows only its own users.
ZelkObjectRef IsAppUserReply()
{
    return Reply("userInfo", Users({User("ann", "1", "11", "", SocialUser::KI_FLAG_YES),
                                    User("bob", "2", "12", "", SocialUser::KI_FLAG_NO),
                                    User("dee", "", "14", "", SocialUser::KI_FLAG_YES)}));
}

// Cid appears here because he has an account id; Dee is absent because she has only a mobile id.
// With IsAppUserReply() it is the other way round.
ZelkObjectRef AvatarsReply()
{
    return Reply("userInfo", Users({User("ann", "1", "11", "a.png"), User("bob", "2", "12", "b.png"),
                                    User("cid", "3", "", "c.png")}));
}

// Each entry reads name, avatar, is-app-user flag, with "-" for unknown. Cid has no flag and Dee
// no avatar, since the reply that would tell it does not contain them.
constexpr const char* K_JOINED = "[ann a.png yes, bob b.png no, cid c.png -, dee - yes]";

// A request id in a script: fixed numbers, or the ids the bridge asked for at the latest (or
// the one before) friends list.
enum class EId { Friends1, Friends2, IsAppUser, Avatars, OldIsAppUser, OldAvatars, Stray, Notice };

// One event of a script. The id is symbolic because the bridge picks its request ids only while
// the script runs; mData may be null.
struct Step {
    MTX_EventID meEvent;
    EId meId;
    ZelkObjectRef mData;
};

// A script and the complete, ordered list of reports it must lead to. An empty list means the game
// must hear nothing.
struct JoinCase {
    const char* mName;
    std::vector<Step> mSteps;
    // Reports of the game object as "friends <id> <list>" or "avatarURL <id> <list>".
    std::vector<std::string> mExpected;
};

// Plays event scripts against the bridge's join: a friends list starts two requests, and the game
// gets one report once both replies are in, in either order. A join with a failed request gives a
// single nil report, and an avatars reply that arrives after the failure is not reported
// separately. Outside a join the two kinds differ: an is-app-user reply is dropped, while an
// avatars reply goes to the game as avatar data under its own id.
TEST_F(MobileSdkBridgeTest, FriendsListsReachTheGameOnceWithBothRepliesJoined)
{
    const ZelkObjectRef failure = ZelkObject::MakeDictionary({{"errorCode", Text("-1")}});
    // In the case of the abandoned join, list 500 starts requests A and B, then list 501 starts C
    // and D. The late reply to B no longer belongs to a join and is reported as avatar data, the
    // failure of A is ignored, and D with C completes the report for 501.
    const std::vector<JoinCase> cases = {
        {"is-app-user then avatars",
         {{MTX_EVENT_FRIEND_LIST_DONE, EId::Friends1, FriendsReply()},
          {MTX_EVENT_IS_APP_USER_DONE, EId::IsAppUser, IsAppUserReply()},
          {MTX_EVENT_AVATARS_DONE, EId::Avatars, AvatarsReply()}},
         {std::string("friends 500 ") + K_JOINED}},
        {"avatars then is-app-user",
         {{MTX_EVENT_FRIEND_LIST_DONE, EId::Friends1, FriendsReply()},
          {MTX_EVENT_AVATARS_DONE, EId::Avatars, AvatarsReply()},
          {MTX_EVENT_IS_APP_USER_DONE, EId::IsAppUser, IsAppUserReply()}},
         {std::string("friends 500 ") + K_JOINED}},
        {"a repeated reply waits for the other one",
         {{MTX_EVENT_FRIEND_LIST_DONE, EId::Friends1, FriendsReply()},
          {MTX_EVENT_IS_APP_USER_DONE, EId::IsAppUser, IsAppUserReply()},
          {MTX_EVENT_IS_APP_USER_DONE, EId::IsAppUser, IsAppUserReply()},
          {MTX_EVENT_AVATARS_DONE, EId::Avatars, AvatarsReply()}},
         {std::string("friends 500 ") + K_JOINED}},
        {"an avatars reply repeated after the join is avatar data",
         {{MTX_EVENT_FRIEND_LIST_DONE, EId::Friends1, FriendsReply()},
          {MTX_EVENT_IS_APP_USER_DONE, EId::IsAppUser, IsAppUserReply()},
          {MTX_EVENT_AVATARS_DONE, EId::Avatars, AvatarsReply()},
          {MTX_EVENT_AVATARS_DONE, EId::Avatars, AvatarsReply()}},
         {std::string("friends 500 ") + K_JOINED,
          "avatarURL avatars [ann a.png -, bob b.png -, cid c.png -]"}},
        {"a repeated friends list starts again",
         {{MTX_EVENT_FRIEND_LIST_DONE, EId::Friends1, FriendsReply()},
          {MTX_EVENT_FRIEND_LIST_DONE, EId::Friends1, FriendsReply()},
          {MTX_EVENT_IS_APP_USER_DONE, EId::OldIsAppUser, IsAppUserReply()},
          {MTX_EVENT_AVATARS_DONE, EId::Avatars, AvatarsReply()},
          {MTX_EVENT_IS_APP_USER_DONE, EId::IsAppUser, IsAppUserReply()}},
         {std::string("friends 500 ") + K_JOINED}},
        {"a new friends list abandons the join under way",
         {{MTX_EVENT_FRIEND_LIST_DONE, EId::Friends1, FriendsReply()},
          {MTX_EVENT_IS_APP_USER_DONE, EId::IsAppUser, IsAppUserReply()},
          {MTX_EVENT_FRIEND_LIST_DONE, EId::Friends2, Reply("friendsList", Users({User("ann", "1", "11")}))},
          {MTX_EVENT_AVATARS_DONE, EId::OldAvatars, AvatarsReply()},
          {MTX_EVENT_IS_APP_USER_FAILED, EId::OldIsAppUser, failure},
          {MTX_EVENT_AVATARS_DONE, EId::Avatars, Reply("userInfo", Users({User("ann", "1", "", "a.png")}))},
          {MTX_EVENT_IS_APP_USER_DONE, EId::IsAppUser, IsAppUserReply()}},
         {"avatarURL old-avatars [ann a.png -, bob b.png -, cid c.png -]", "friends 501 [ann a.png yes]"}},
        {"is-app-user reply without a friends list",
         {{MTX_EVENT_IS_APP_USER_DONE, EId::Stray, IsAppUserReply()},
          {MTX_EVENT_IS_APP_USER_FAILED, EId::Stray, failure},
          {MTX_EVENT_IS_APP_USER_DONE, EId::Notice, IsAppUserReply()}},
         {}},
        {"avatars replies without a friends list",
         {{MTX_EVENT_AVATARS_DONE, EId::Stray, AvatarsReply()},
          {MTX_EVENT_AVATARS_FAILED, EId::Stray, failure},
          {MTX_EVENT_AVATARS_DONE, EId::Notice, ZelkObject::MakeDictionary({})}},
         {"avatarURL 77 [ann a.png -, bob b.png -, cid c.png -]", "avatarURL 77 nil", "avatarURL -1 nil"}},
        {"friends list failed",
         {{MTX_EVENT_FRIEND_LIST_FAILED, EId::Friends1, failure}},
         {"friends 500 nil"}},
        {"is-app-user failed, then avatars",
         {{MTX_EVENT_FRIEND_LIST_DONE, EId::Friends1, FriendsReply()},
          {MTX_EVENT_IS_APP_USER_FAILED, EId::IsAppUser, failure},
          {MTX_EVENT_AVATARS_DONE, EId::Avatars, AvatarsReply()}},
         {"friends 500 nil"}},
        {"avatars, then is-app-user failed",
         {{MTX_EVENT_FRIEND_LIST_DONE, EId::Friends1, FriendsReply()},
          {MTX_EVENT_AVATARS_DONE, EId::Avatars, AvatarsReply()},
          {MTX_EVENT_IS_APP_USER_FAILED, EId::IsAppUser, failure}},
         {"friends 500 nil"}},
        {"both failed: the game hears it once",
         {{MTX_EVENT_FRIEND_LIST_DONE, EId::Friends1, FriendsReply()},
          {MTX_EVENT_AVATARS_FAILED, EId::Avatars, failure},
          {MTX_EVENT_IS_APP_USER_FAILED, EId::IsAppUser, failure}},
         {"friends 500 nil"}},
        {"both failed the other way round",
         {{MTX_EVENT_FRIEND_LIST_DONE, EId::Friends1, FriendsReply()},
          {MTX_EVENT_IS_APP_USER_FAILED, EId::IsAppUser, failure},
          {MTX_EVENT_AVATARS_FAILED, EId::Avatars, failure}},
         {"friends 500 nil"}},
        {"a friends list with no friends",
         {{MTX_EVENT_FRIEND_LIST_DONE, EId::Friends1, Reply("friendsList", Users({}))},
          {MTX_EVENT_AVATARS_DONE, EId::Avatars, Reply("userInfo", Users({}))},
          {MTX_EVENT_IS_APP_USER_DONE, EId::IsAppUser, Reply("userInfo", Users({}))}},
         {"friends 500 []"}},
        {"friends-list data that is not a dictionary",
         {{MTX_EVENT_FRIEND_LIST_DONE, EId::Friends1, Text("friendsList")},
          {MTX_EVENT_AVATARS_DONE, EId::Avatars, nullptr},
          {MTX_EVENT_IS_APP_USER_DONE, EId::IsAppUser, Text("userInfo")}},
         {"friends 500 []"}},
    };

    Launch();
    for (const JoinCase& c : cases) {
        SCOPED_TRACE(c.mName);
        // The game is launched once for the whole table, so requests left open by one script must
        // be forgotten before the next.
        ZarvoShell::ResetMobileSdkBridge();
        // Empties the report list, so that Reports() below holds this case's reports only.
        Pelmar()->Construct();
        // Turns request ids back into names, as the ids the bridge picks are not known when the
        // table is written. Fixed ids keep their number as the name.
        std::map<int, std::string> idNames = {{-1, "-1"}, {77, "77"}, {500, "500"}, {501, "501"}};
        int ids[2][2] = {{-1, -1}, {-1, -1}}; // [latest, previous][is-app-user, avatars]
        for (const Step& step : c.mSteps) {
            // Resolved when the step runs, since ids holds the bridge's numbers only after a
            // friends list has been injected.
            const int id = step.meId == EId::Friends1       ? 500
                           : step.meId == EId::Friends2     ? 501
                           : step.meId == EId::IsAppUser    ? ids[0][0]
                           : step.meId == EId::Avatars      ? ids[0][1]
                           : step.meId == EId::OldIsAppUser ? ids[1][0]
                           : step.meId == EId::OldAvatars   ? ids[1][1]
                           : step.meId == EId::Stray        ? 77
                                                            : -1;
            Inject(step.meEvent, id, step.mData);
            if (step.meEvent == MTX_EVENT_FRIEND_LIST_DONE) {
                // The latest pair must be saved before it is overwritten below; scripts reach it
                // through the Old ids.
                std::memcpy(ids[1], ids[0], sizeof(ids[0]));
                ids[0][0] = ZarvoShell::miFetchFriendIsAppUserRequestId;
                ids[0][1] = ZarvoShell::miFetchFriendAvatarsRequestId;
                idNames[ids[0][0]] = "is-app-user";
                idNames[ids[0][1]] = "avatars";
                // After the first friends list the previous pair is still {-1, -1}. Naming it then
                // would replace the name "-1", which the notice case expects in its report.
                if (ids[1][1] != -1) {
                    idNames[ids[1][0]] = "old-is-app-user";
                    idNames[ids[1][1]] = "old-avatars";
                }
            }
        }
        std::vector<std::string> seen;
        for (const Report& report : Reports()) {
            const char* kind = report.meKind == Report::EKind::FriendEnumerationFinished ? "friends"
                               : report.meKind == Report::EKind::FetchAvatarURLData      ? "avatarURL"
                                                                                         : "other";
            // An id that was never named yields an empty name, so a report under an unexpected id
            // shows up as a mismatch.
            seen.push_back(std::string(kind) + " " + idNames[report.miRequestId] + " " +
                           Describe(report.mData.get()));
        }
        // Compares whole lists, so a missing, extra or misplaced report fails the case.
        EXPECT_EQ(seen, c.mExpected);
    }
}

// Checks how the ids are split between the two requests: mobile ids go to IsAppUser and account
// ids to GetAvatarsByUserIds. A friend lacking one of them is left out of that request, so Cid is
// not in the first list and Dee not in the second.
TEST_F(MobileSdkBridgeTest, FriendsListAsksForTheIdsItHas)
{
    Launch();
    const size_t mark = ZelkGetCallLog().size();
    Inject(MTX_EVENT_FRIEND_LIST_DONE, 500, FriendsReply());
    EXPECT_EQ(CallsSince(mark),
              (std::vector<std::string>{"IsAppUser [11, 12, 14]", "GetAvatarsByUserIds [1, 2, 3]"}));
    EXPECT_EQ(ZarvoShell::miFriendRequestId, 500);
    // The value -1 stands for no request under way, so both requests must have been recorded by
    // now.
    EXPECT_NE(ZarvoShell::miFetchFriendIsAppUserRequestId, -1);
    EXPECT_NE(ZarvoShell::miFetchFriendAvatarsRequestId, -1);
    // Friends without account ids still start both requests, with a shorter list.
    const size_t mark2 = ZelkGetCallLog().size();
    Inject(MTX_EVENT_FRIEND_LIST_DONE, 501, Reply("friendsList", Users({User("dee", "", "14")})));
    EXPECT_EQ(CallsSince(mark2), (std::vector<std::string>{"IsAppUser [14]", "GetAvatarsByUserIds []"}));
    EXPECT_EQ(ZarvoShell::miFriendRequestId, 501);
}

// Each sign-in reports the current user's profile and asks for that user's avatar, remembering
// only the latest request. The reply to that request makes the bridge hand over the profile once
// more; a reply to an earlier one is passed on as plain avatar data.
TEST_F(MobileSdkBridgeTest, SignInHandsOverTheProfileAndFetchesTheOwnAvatar)
{
    Launch();
    ZelkSetCurrentUser(UserObject(User("me", "5", "55")));
    const size_t mark = ZelkGetCallLog().size();
    Inject(MTX_EVENT_SIGNED_IN, -1);
    // Read before the second sign-in, which overwrites the stored id.
    const int first = ZarvoShell::miFetchLocalAvatarsRequestId;
    Inject(MTX_EVENT_SIGNED_IN, -1);
    const int second = ZarvoShell::miFetchLocalAvatarsRequestId;
    EXPECT_NE(first, second) << "the second sign-in replaces the request";
    EXPECT_EQ(CallsSince(mark), (std::vector<std::string>{"GetCurrentUser", "GetAvatarsByUserIds [5]",
                                                          "GetCurrentUser", "GetAvatarsByUserIds [5]"}));
    // The first request's reply is avatar data; the second's hands over the profile again.
    Inject(MTX_EVENT_AVATARS_DONE, first, Reply("userInfo", Users({User("me", "5", "55", "m.png")})));
    Inject(MTX_EVENT_AVATARS_DONE, second, Reply("userInfo", Users({User("me", "5", "55", "m.png")})));
    EXPECT_EQ(ZarvoShell::miFetchLocalAvatarsRequestId, -1);
    // One profile for each of the two sign-ins, then the avatar data from the first reply, then
    // the profile again from the second.
    ASSERT_EQ(Reports().size(), 4u);
    EXPECT_EQ(Reports()[0].meKind, Report::EKind::LocalPlayerProfileData);
    EXPECT_EQ(Describe(Reports()[0].mData.get()), "me - -");
    EXPECT_EQ(Reports()[2].meKind, Report::EKind::FetchAvatarURLData);
    EXPECT_EQ(Reports()[2].miRequestId, first);
    EXPECT_EQ(Describe(Reports()[2].mData.get()), "[me m.png -]");
    EXPECT_EQ(Reports()[3].meKind, Report::EKind::LocalPlayerProfileData);

    // A failed own-avatar fetch only forgets the request.
    Inject(MTX_EVENT_SIGNED_IN, -1);
    Inject(MTX_EVENT_AVATARS_FAILED, ZarvoShell::miFetchLocalAvatarsRequestId);
    EXPECT_EQ(ZarvoShell::miFetchLocalAvatarsRequestId, -1);
    // The fifth report is the profile from this sign-in; the failure adds none.
    EXPECT_EQ(Reports().size(), 5u);

    // Nobody signed in: the game gets no profile and no avatar is asked for.
    ZelkSetCurrentUser(nullptr);
    const size_t mark2 = ZelkGetCallLog().size();
    Inject(MTX_EVENT_SIGNED_IN, -1);
    EXPECT_EQ(CallsSince(mark2), std::vector<std::string>{"GetCurrentUser"});
    // A report is still made when nobody is signed in, but its data is null.
    ASSERT_EQ(Reports().size(), 6u);
    EXPECT_EQ(Reports()[5].mData, nullptr);
}

// Injects one event per row and checks both directions: the single report the game object may get,
// and the calls the bridge makes to the SDK. Logo messages are chosen by their text key, so an
// unfamiliar key, null data or data that is not a text leads to nothing. An event number the
// bridge does not handle, such as 999, is also accepted and has no effect.
TEST_F(MobileSdkBridgeTest, NoticesReachTheGameObjectAndTheSdk)
{
    Launch();
    const ZelkObjectRef invited = UserObject(User("fay", "6", "66"));
    struct Case {
        MTX_EventID meEvent;
        int miRequestId;
        ZelkObjectRef mData;
        // What reached the game object ("" for nothing) and what the SDK was asked.
        const char* mReport;
        std::vector<std::string> mCalls;
    };
    const Case cases[] = {
        {MTX_EVENT_DEVICE_REFUSED, 0, nullptr, "ServerUnavailable", {}},
        {MTX_EVENT_FRIEND_INVITED, -1, invited, "FriendInviteSent -1 fay - -", {}},
        {MTX_EVENT_FRIEND_ADDED, -1, invited, "FriendAdded fay - -", {}},
        {MTX_EVENT_FRIEND_REMOVED, -1, nullptr, "FriendRemoved nil", {}},
        {MTX_EVENT_LOGO_MESSAGE_CLOSED,
         -1,
         Text("pelmar_logo_welcomeback"),
         "",
         {"TriggerGlobalPelmarMessage"}},
        {MTX_EVENT_LOGO_MESSAGE_NOT_SHOWN, -1, Text("pelmar_logo_message"), "", {"GetMessage 4 true"}},
        {MTX_EVENT_LOGO_MESSAGE_CLOSED, -1, Text("pelmar_logo_other"), "", {}},
        {MTX_EVENT_LOGO_MESSAGE_CLOSED, -1, nullptr, "", {}},
        {MTX_EVENT_LOGO_MESSAGE_CLOSED, -1, Reply("key", Users({})), "", {}},
        {MTX_EVENT_LOGO_MESSAGE_SHOWN, -1, Text("pelmar_logo_message"), "", {}},
        {MTX_EVENT_MESSAGE_ALERT_SHOWN, -1, nullptr, "", {"DismissPelmarMessage"}},
        {MTX_EVENT_NO_APP_UPGRADE, 0, nullptr, "", {}},
        {MTX_EVENT_REQUEST_NOT_SENT, 0, Text("-8888"), "", {}},
        {static_cast<MTX_EventID>(999), 3, FriendsReply(), "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.meEvent));
        // Drops the reports of the row before, so an empty list means that this event told the
        // game nothing.
        Pelmar()->Construct();
        const size_t mark = ZelkGetCallLog().size();
        Inject(c.meEvent, c.miRequestId, c.mData);
        std::string report;
        if (!Reports().empty()) {
            ASSERT_EQ(Reports().size(), 1u);
            const Report& r = Reports()[0];
            // Indexed by the numeric value of meKind, so the names must stay in the order of the
            // enumerators of Report::EKind.
            static const char* const kNames[] = {
                "FetchAvatarURLData",  "LocalPlayerProfileData", "FriendInviteSent",
                "FriendAdded",         "FriendRemoved",          "FriendEnumerationFinished",
                "DeroRurinInProgress", "ServerUnavailable",      "UIOpen"};
            report = kNames[static_cast<int>(r.meKind)];
            // The request id is written out for this kind only, as in "FriendInviteSent -1 fay -
            // -". Null data is written as "nil", as in "FriendRemoved nil".
            if (r.meKind == Report::EKind::FriendInviteSent)
                report += " " + std::to_string(r.miRequestId);
            if (r.meKind != Report::EKind::ServerUnavailable)
                report += " " + Describe(r.mData.get());
            if (r.mData) {
                EXPECT_EQ(r.mData, c.mData) << "handed on unchanged";
            }
        }
        EXPECT_EQ(report, c.mReport);
        EXPECT_EQ(CallsSince(mark), c.mCalls);
    }
}

// Follows the social UI through opening and closing. While it is open the controller refuses to
// rotate; on closing, the game's window must become key and visible again even if the opening was
// never reported.
TEST_F(MobileSdkBridgeTest, SocialUiOpensAndClosesAndGivesTheScreenBack)
{
    Launch();
    Inject(MTX_EVENT_PELMAR_UI_SHOWN, -1);
    EXPECT_TRUE(ZarvoShell::mbShowingPelmarUI);
    EXPECT_TRUE(Pelmar()->IsPelmarUIOpen());
    EXPECT_FALSE(Controller()->shouldAutorotateToInterfaceOrientation(3)) << "no rotation under the UI";
    // Takes the key status away first, so the check after the close event cannot pass on the
    // window's earlier state.
    Platform::Window::ResignKey();
    Inject(MTX_EVENT_PELMAR_UI_CLOSED, -1);
    EXPECT_FALSE(ZarvoShell::mbShowingPelmarUI);
    EXPECT_FALSE(Pelmar()->IsPelmarUIOpen());
    EXPECT_TRUE(Platform::Window::IsKeyAndVisible());
    EXPECT_TRUE(Controller()->shouldAutorotateToInterfaceOrientation(3));

    // Closing without having seen the opening still gives the screen back.
    Platform::Window::ResignKey();
    // Clears the open and close reports made above, which leaves just the one from the next event.
    Pelmar()->Construct();
    Inject(MTX_EVENT_PELMAR_UI_CLOSED, -1);
    EXPECT_TRUE(Platform::Window::IsKeyAndVisible());
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0].meKind, Report::EKind::UIOpen);
    EXPECT_FALSE(Reports()[0].mbValue);

    // The catalogue closing, or the SDK handing the screen back, restore the game's window.
    for (MTX_EventID event : {MTX_EVENT_MORE_GAMES_CLOSED, MTX_EVENT_SCREEN_RETURNED}) {
        Platform::Window::ResignKey();
        const int before = Platform::Window::GetMakeKeyAndVisibleCount();
        Inject(event, 0);
        EXPECT_TRUE(Platform::Window::IsKeyAndVisible());
        // Exactly one more than before: the window is brought back once per event, not repeatedly.
        EXPECT_EQ(Platform::Window::GetMakeKeyAndVisibleCount(), before + 1);
    }
}

// The update alerts: what is shown, and what would be opened (logged, never opened).
class UpdateAlertTest : public MobileSdkBridgeTest {
protected:
    // Writes the alert texts into the bundle after the base set-up and before a test launches the
    // shell. If writing fails, the fatal assertion leaves SetUp early and the test body is not
    // run.
    void SetUp() override
    {
        MobileSdkBridgeTest::SetUp();
        std::string error;
        ASSERT_TRUE(Platform::KeyValueFile::Write(Platform::Paths::GetBundleDirectory() + "/InfoPlist",
                                                  {{"UPDATE_RECOMMENDED_TITLE", "New version"},
                                                   {"UPDATE_RECOMMENDED", "A new version is out."},
                                                   {"UPDATE_REQUIRED_TITLE", "Update needed"},
                                                   {"UPDATE_REQUIRED", "Please update."},
                                                   {"MENU_YES", "Yes"},
                                                   {"MENU_NO", "No"},
                                                   {"MENU_OK", "OK"}},
                                                  &error))
            << error;
        ZelkSetProductBuyURL("https://games.invalid/buy?ep=mg&p=42");
        mpGuard = std::make_unique<UrlOpenerGuard>(mHome / "guard");
    }
    void TearDown() override
    {
        // Undone in reverse order of SetUp: the guard was made last, on a path under mHome, so it
        // goes before the base fixture is torn down.
        mpGuard.reset();
        MobileSdkBridgeTest::TearDown();
    }

    // Reads the opener's log, one URL per line. A log that does not exist gives an empty list,
    // which is just what the checks for "nothing opened" compare with.
    static std::vector<std::string> OpenedUrls()
    {
        std::vector<std::string> lines;
        std::ifstream file(Platform::UrlOpener::GetLogPath());
        for (std::string line; std::getline(file, line);)
            lines.push_back(line);
        return lines;
    }

    std::unique_ptr<UrlOpenerGuard> mpGuard;
};

TEST_F(UpdateAlertTest, RecommendedUpdateOpensTheCataloguePageOnlyOnYes)
{
    Launch();
    // The answer is an index into the alert's buttons: 1 is "No" and 0 is "Yes". It must be set
    // before the frame in which the alert is answered.
    Platform::Alerts::SetAnswer(1);
    Inject(MTX_EVENT_APP_UPGRADE_RECOMMENDED, 0);
    ASSERT_EQ(Platform::Alerts::GetShown().size(), 1u);
    const Platform::Alerts::Alert& alert = Platform::Alerts::GetShown()[0];
    EXPECT_EQ(alert.miTag, 59);
    EXPECT_EQ(alert.mTitle, "New version");
    EXPECT_EQ(alert.mMessage, "A new version is out.");
    EXPECT_EQ(alert.mButtons, (std::vector<std::string>{"Yes", "No"}));
    Frame(); // the alert is answered "No"
    EXPECT_EQ(OpenedUrls(), std::vector<std::string>{});

    Platform::Alerts::SetAnswer(0);
    Inject(MTX_EVENT_APP_UPGRADE_RECOMMENDED, 0);
    EXPECT_EQ(OpenedUrls(), std::vector<std::string>{}) << "nothing before the answer";
    Frame(); // answered "Yes"
    // The log holds a single line after both rounds, so the earlier "No" added nothing to it.
    EXPECT_EQ(OpenedUrls(), std::vector<std::string>{"https://games.invalid/buy?ep=mg&p=42"});
    EXPECT_FALSE(ZarvoShell::mbShowingPelmarUI);
    mpGuard->ExpectNothingStarted();
}

// The required alert has one button and cannot be declined. A second event while it is up is
// absorbed; once a frame has answered it, the page is logged, and the next activation shows the
// alert again because the requirement still stands.
TEST_F(UpdateAlertTest, RequiredUpdateAlertsUntilUpdatedAndLogsThePage)
{
    Launch();
    Inject(MTX_EVENT_APP_UPGRADE_REQUIRED, 0);
    ASSERT_EQ(Platform::Alerts::GetShown().size(), 1u);
    EXPECT_EQ(Platform::Alerts::GetShown()[0].miTag, 60);
    EXPECT_EQ(Platform::Alerts::GetShown()[0].mTitle, "Update needed");
    EXPECT_EQ(Platform::Alerts::GetShown()[0].mButtons, std::vector<std::string>{"OK"});
    Inject(MTX_EVENT_APP_UPGRADE_REQUIRED, 0);
    EXPECT_EQ(Platform::Alerts::GetShown().size(), 1u) << "never twice at once";
    Frame();
    EXPECT_EQ(OpenedUrls(), std::vector<std::string>{"https://games.invalid/buy?ep=mg&p=42"});
    // Still required: the alert is back at the next activation.
    mpDelegate->applicationWillResignActive();
    mpDelegate->applicationDidBecomeActive();
    // GetShown() counts alerts over the whole test, including answered ones, so 2 means one new
    // alert.
    EXPECT_EQ(Platform::Alerts::GetShown().size(), 2u);
    mpGuard->ExpectNothingStarted();
}

TEST_F(UpdateAlertTest, AlertTextsDefaultToEmpty)
{
    // Has to happen before Launch(), since SetUp has already written the file. Without it the
    // alert must still come up with both its buttons.
    std::filesystem::remove(Platform::Paths::GetBundleDirectory() + "/InfoPlist");
    Launch();
    Inject(MTX_EVENT_APP_UPGRADE_RECOMMENDED, 0);
    ASSERT_EQ(Platform::Alerts::GetShown().size(), 1u);
    EXPECT_EQ(Platform::Alerts::GetShown()[0].mTitle, "");
    EXPECT_EQ(Platform::Alerts::GetShown()[0].mButtons, (std::vector<std::string>{"", ""}));
}

// The auto-login report is handed to the game object between frames: before the first update
// of the frame after the event, never inside an update.
class AutoLoginFrameTest : public MobileSdkBridgeTest {
protected:
    // Launches by hand so that the observer is in place before the first update. At the
    // hardware.Update step the observer notes the auto-login value the game object holds, and can
    // then inject one event in the middle of that update.
    void LaunchObserved()
    {
        mpDelegate = std::make_unique<ZarvoShell::ZarvoIOSAppDelegate>();
        Controller()->SetGameStepObserver([this](const char* step) {
            if (std::strcmp(step, "hardware.Update") == 0) {
                // Recorded before the injection below, so the entry of the injecting update shows
                // the value from before the event.
                mSeenInUpdates.push_back(gpMaingame->GetPelmarInterface()->IsDeroRurinInProgress());
                if (mInjectInNextUpdate) {
                    // Cleared first, so only one update injects the event, even in a frame that
                    // holds several.
                    mInjectInNextUpdate = false;
                    ZelkInjectEvent(mInjectedEvent, 0, nullptr);
                }
            }
            return true;
        });
        ASSERT_TRUE(mpDelegate->didFinishLaunchingWithOptions({}));
        mpDelegate->applicationDidBecomeActive();
    }
    // One frame; what the game object showed at the start of each update.
    std::vector<bool> Step()
    {
        // Keeps only the coming frame's values, one entry per update.
        mSeenInUpdates.clear();
        Frame();
        return mSeenInUpdates;
    }
    // Counts reports since the launch, so a test can tell a repeated hand-over from a value that
    // merely stayed the same.
    int DeroRurinReports()
    {
        int count = 0;
        for (const Report& report : Reports())
            count += report.meKind == Report::EKind::DeroRurinInProgress;
        return count;
    }

    std::vector<bool> mSeenInUpdates;
    bool mInjectInNextUpdate = false;
    MTX_EventID mInjectedEvent = MTX_EVENT_AUTO_LOGIN_STARTED;
};

// Runs a script of frames and checks that events only raise a pending flag, which the next frame
// turns into one report before its first update. Intermediate values are lost by design of the
// hand-over: with a start followed by a failure between two frames, the game object hears just
// "false".
TEST_F(AutoLoginFrameTest, ReportReachesTheGameBeforeTheNextFramesFirstUpdate)
{
    LaunchObserved();
    using V = std::vector<bool>;
    EXPECT_EQ(Step(), V{false});

    struct FrameStep {
        std::vector<MTX_EventID> mBefore; // injected before the frame
        V mSeen; // the game object's value in each update
        int miReports; // auto-login reports so far
        bool mbPending; // a report waits after the frame
    };
    // The fourth row shows that a report is made even when the value does not change: the game
    // object already holds false, hears false again, and the count goes from 2 to 3. The second
    // row has no events, so the value stays true and the count stays at 1.
    const FrameStep script[] = {
        {{MTX_EVENT_AUTO_LOGIN_STARTED}, V{true}, 1, false},
        {{}, V{true}, 1, false},
        {{MTX_EVENT_AUTO_LOGIN_SUCCEEDED}, V{false}, 2, false},
        // Several events between two frames: the game object hears the last value once.
        {{MTX_EVENT_AUTO_LOGIN_STARTED, MTX_EVENT_AUTO_LOGIN_FAILED}, V{false}, 3, false},
        {{MTX_EVENT_AUTO_LOGIN_STARTED}, V{true}, 4, false},
        {{MTX_EVENT_AUTO_LOGIN_IDENTITY_CHANGED}, V{false}, 5, false},
        {{MTX_EVENT_AUTO_LOGIN_STARTED, MTX_EVENT_AUTO_LOGIN_CANCELLED, MTX_EVENT_AUTO_LOGIN_STARTED},
         V{true},
         6,
         false},
    };
    int frame = 0;
    for (const FrameStep& step : script) {
        SCOPED_TRACE(++frame);
        for (MTX_EventID event : step.mBefore)
            ZelkInjectEvent(event, 0, nullptr);
        // The flag must be up exactly when the row injected something, and the frame below must
        // take it down again.
        EXPECT_TRUE(ZarvoShell::mbSetDeroRurinInProgress == !step.mBefore.empty());
        EXPECT_EQ(Step(), step.mSeen);
        EXPECT_EQ(DeroRurinReports(), step.miReports);
        EXPECT_EQ(ZarvoShell::mbSetDeroRurinInProgress, step.mbPending);
    }
}

// An event in the first of three updates must not be seen by the two that follow in the same
// frame. The report stays pending through the frame and is delivered at the start of the next.
TEST_F(AutoLoginFrameTest, ReportMadeDuringAnUpdateWaitsForTheNextFrame)
{
    LaunchObserved();
    Step();
    // A frame of three updates (a stall was caught up); the event arrives during its first.
    mSeenInUpdates.clear();
    Platform::DisplayLinkPump::Tick();
    // The stall falls inside this frame, so the next one holds the three updates the test needs.
    Platform::TimeBase::AdvanceOverride(1000000);
    Platform::DisplayLinkPump::Tick();
    // Drops what the stalled frame recorded, leaving only the three updates under test.
    mSeenInUpdates.clear();
    mInjectInNextUpdate = true;
    Frame();
    EXPECT_EQ(mSeenInUpdates, (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(ZarvoShell::mbSetDeroRurinInProgress);
    // The flag above is up and no report has been made: the event is held back, not lost.
    EXPECT_EQ(DeroRurinReports(), 0);
    EXPECT_EQ(Step(), std::vector<bool>{true});
    EXPECT_EQ(DeroRurinReports(), 1);
}

// With the loop stopped, nothing hands the report over, so it must survive until the first frame
// after the app becomes active again.
TEST_F(AutoLoginFrameTest, ReportWaitsWhileTheLoopIsStopped)
{
    LaunchObserved();
    Step();
    mpDelegate->applicationWillResignActive();
    ZelkInjectEvent(MTX_EVENT_AUTO_LOGIN_STARTED, 0, nullptr);
    // Two Ticks would make a frame if the loop were running, so this shows that time passing alone
    // delivers nothing.
    Platform::DisplayLinkPump::Tick();
    Platform::DisplayLinkPump::Tick();
    EXPECT_FALSE(Pelmar()->IsDeroRurinInProgress()) << "no frame ran";
    mpDelegate->applicationDidBecomeActive();
    EXPECT_EQ(Step(), std::vector<bool>{true});
}

} // namespace
} // namespace ShellTest
