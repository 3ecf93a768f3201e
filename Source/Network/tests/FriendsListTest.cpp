// The player's friends list end to end: the mobile SDK stand-in's Pelmar friends, the Pelmar
// bridge and the player manager on top of the platform network layer, against the project's
// online test server (its association list "friendList", logged after each change) and the web
// components' test server (the friends upload's form bodies). Every game update runs the manager's
// two steps around the bridge's and the player manager's updates, as the platform game object
// does, and then lets the SDK stand-in answer what it was asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "CSNetwork/CorvaServiceCollection.h"
#include "CSNetwork/GamerPictureManageriOS.h"
#include "CSNetwork/NetworkInputInterface.h"
#include "CSNetwork/NetworkManagerState.h"
#include "CSNetwork/PlayerManager.h"
#include "CSNetwork/ServerOperation.h"
#include "CSPelmar/PelmarInterfaceIOS.h"
#include "CSPelmar/PelmarSdk.h"
#include "CorvaSDK/Allocator.h"
#include "CorvaSDK/TdfDecoder.h"
#include "GreltSDK/ProtoSSL.h"
#include "NetworkLayer.h"
#include "PythonPeer.h"
#include "SSLPeers.h"
#include "TestSupport/TempDir.h"
#include "zelk/Zelk.h"

namespace {

using namespace CSNetwork;
using CSPlayer::FriendsListBase;

CSGame::PelmarInterfaceIOS* gpBridge = nullptr;

// The host's event handler, as far as the friends list needs it.
void OnSdkEvent(MTX_EventID event, int requestId, void* data)
{
    if (gpBridge == nullptr)
        return;
    if (event == MTX_EVENT_FRIEND_LIST_DONE) {
        const ZelkObject* answer = static_cast<const ZelkObject*>(data);
        const ZelkObject* friends = answer != nullptr ? answer->Get("friendsList") : nullptr;
        gpBridge->FriendEnumerationFinished(requestId, friends != nullptr ? friends->AsData() : nullptr);
    } else if (event == MTX_EVENT_FRIEND_LIST_FAILED) {
        gpBridge->FriendEnumerationFinished(requestId, nullptr);
    } else if (event == MTX_EVENT_FRIEND_INVITED) {
        gpBridge->FriendInviteSent(requestId, data);
    }
}

SocialUser Friend(const char* name, const char* firstPartyId)
{
    SocialUser user;
    user.username = name;
    user.quorvexId = firstPartyId;
    return user;
}

const SocialUser kAnn = Friend("ann", "7101");
const SocialUser kBob = Friend("bob", "7102");
const SocialUser kCy = Friend("cy", "7103");

// One 32 x 32 texture of the registry, id 17.
struct Texture : CSNetwork::IGamerPictureTextures {
    virtual ~Texture() = default;
    bool GetTextureSize(int id, int* width, int* height) override
    {
        *width = 32;
        *height = 32;
        return id == 17;
    }
    void SetPixelData(int, const uint8_t* pixels, int width, int height) override
    {
        maPixels.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
    }
    std::vector<uint8_t> maPixels;
};

class FriendsList : public ::testing::Test, protected CSNetworkTest::NetworkLayer {
protected:
    static void SetUpTestSuite() { spDatabase = new GreltTest::LoopbackServerDatabase; }
    static void TearDownTestSuite()
    {
        delete spDatabase;
        spDatabase = nullptr;
    }

    void SetUp() override
    {
        ASSERT_NE(spDatabase, nullptr);
        ASSERT_TRUE(spDatabase->ready());
        ::Network::ServerOperation::ResetOperationIds();
        ZelkReset();
        PelmarSdk::Reset();
        RegisterHandler(&OnSdkEvent);
        mpAuthorities = ProtoSSLGetAuthorities();
        ProtoSSLSetAuthorities(spDatabase->authority());
        mRedirectorPort = GreltTest::FreePort();
        mMainPort = GreltTest::FreePort();
        ASSERT_TRUE(PrepareLayer());
        mManager.SetTestAccount(u"player@example.test", u"Hunter-two-9");
        ASSERT_TRUE(PrepareCorva(mRedirectorPort));
        mBridge.Construct();
        ASSERT_TRUE(mBridge.Prepare());
        gpBridge = &mBridge;
        mPlayers.SetPelmarInterface(&mBridge);
        ASSERT_TRUE(mPlayers.Prepare());
        ZelkSetCurrentUser(ZelkObject::MakeUser(Friend("hero", "501")));
        ASSERT_TRUE(mFerroby.WaitForText("\nready\n")) << mFerroby.errors();
    }
    void TearDown() override
    {
        gpBridge = nullptr;
        mManager.GetGamerPictures().SetPelmarInterface(nullptr);
        mManager.GetGamerPictures().SetTextures(nullptr);
        mPlayers.Release();
        mPlayers.Destruct();
        mBridge.Release();
        mBridge.Destruct();
        ReleaseLayer();
        ProtoSSLSetAuthorities(mpAuthorities);
        mpServer.reset();
        ZelkReset();
        PelmarSdk::Reset();
        ::Network::ServerOperation::ResetOperationIds();
    }

    // The online server with the friend list holding these names, the web components at the
    // web test server's port.
    void StartServer(const char* friendList)
    {
        std::string port;
        ASSERT_TRUE(ReadLine(mFerroby, "port ", port));
        ::setenv("ZARVO_FRIEND_LIST", friendList, 1);
        ::setenv("ZARVO_FERROBY_HOST", ("http://127.0.0.1:" + port).c_str(), 1);
        mpServer = std::make_unique<GreltTest::PythonPeer>(std::vector<std::string>{
            ZARVO_SOURCE_DIR + "/SDKs/RuDure/Packages/CorvaSDK/tests/server/online_server.py",
            spDatabase->database(), std::to_string(mRedirectorPort), std::to_string(mMainPort), "normal",
            "60", "15s"});
        ::unsetenv("ZARVO_FRIEND_LIST");
        ::unsetenv("ZARVO_FERROBY_HOST");
        ASSERT_TRUE(mpServer->WaitForText("listening")) << mpServer->errors();
    }
    static bool ReadLine(GreltTest::PythonPeer& peer, const std::string& prefix, std::string& out)
    {
        peer.ReadAvailable();
        const std::string& text = peer.output();
        const size_t at = text.find(prefix);
        if (at == std::string::npos)
            return false;
        const size_t end = text.find('\n', at);
        out = text.substr(at + prefix.size(), end - at - prefix.size());
        return true;
    }

    // One game update.
    void Update()
    {
        mManager.ProcessBeforeSimulation();
        mBridge.Update();
        mPlayers.UpdatePostNetwork();
        const int32_t state = mPlayers.GetFriendsList().GetUploadState();
        if (mStates.empty() || mStates.back() != state)
            mStates.push_back(state);
        mManager.ProcessAfterSimulation();
        PelmarSdk::DeliverPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    template <class Condition>
    bool UpdateUntil(Condition condition)
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!condition() && std::chrono::steady_clock::now() < limit)
            Update();
        return condition();
    }
    bool ServerSaid(const std::string& text)
    {
        mpServer->ReadAvailable();
        return mpServer->output().find(text) != std::string::npos;
    }
    bool FerrobySaid(const std::string& text)
    {
        mFerroby.ReadAvailable();
        return mFerroby.output().find(text) != std::string::npos;
    }
    static std::string FriendListEvent(const char* members)
    {
        return std::string("\"event\": \"friend list\", \"members\": [") + members + "]";
    }
    std::string ServerLog()
    {
        mpServer->ReadAvailable();
        return mpServer->output();
    }
    // Connect, the log-in that asks for details, then the development log-in with the test
    // account.
    void ConnectAndSignIn()
    {
        NetworkInputInterface::Connect(900, false);
        ASSERT_TRUE(UpdateUntil([] { return NetworkManagerState::IsConnectedToCorva(); })) << ServerLog();
        NetworkInputInterface::LogIn(901);
        ASSERT_TRUE(UpdateUntil([] { return NetworkManagerState::IsServerOpFinished(901); })) << ServerLog();
        NetworkInputInterface::PCLogIn(902);
        ASSERT_TRUE(UpdateUntil([] { return NetworkManagerState::IsLoggedInToCorva(); })) << ServerLog();
    }
    int32_t UploadState() { return mPlayers.GetFriendsList().GetUploadState(); }

    static GreltTest::LoopbackServerDatabase* spDatabase;
    const ProtoSSLCACertT* mpAuthorities = nullptr;
    int mRedirectorPort = 0;
    int mMainPort = 0;
    CSGame::PelmarInterfaceIOS mBridge;
    std::unique_ptr<GreltTest::PythonPeer> mpServer;
    GreltTest::PythonPeer mFerroby{
        {ZARVO_SOURCE_DIR + "/Source/Network/tests/peers/ferroby_server.py", "--seconds", "60"}};
    std::vector<int32_t> mStates;
};

GreltTest::LoopbackServerDatabase* FriendsList::spDatabase = nullptr;

// The server list {bob, dee} meets the Pelmar friends {ann, bob}: ann is added, dee removed, the
// whole list posted to the web components; then single changes follow the SDK's reports.
TEST_F(FriendsList, TheServersFriendListFollowsThePelmarFriends)
{
    StartServer("bob,dee");
    PelmarSdk::SetFriends({kAnn, kBob});
    ConnectAndSignIn();
    ASSERT_TRUE(UpdateUntil([&] { return UploadState() == FriendsListBase::E_UPLOAD_CHANGES; }))
        << "states " << ::testing::PrintToString(mStates) << "\n"
        << ServerLog();
    EXPECT_EQ(mStates, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(ServerSaid(FriendListEvent("\"bob\", \"dee\""))) << "the list fetched";
    EXPECT_TRUE(ServerSaid(FriendListEvent("\"ann\", \"bob\", \"dee\""))) << "ann added";
    EXPECT_TRUE(ServerSaid(FriendListEvent("\"ann\", \"bob\""))) << "dee removed";
    EXPECT_TRUE(FerrobySaid("body type=full%5Flist&friends_list=ann%2Cbob\n")) << mFerroby.output();
    EXPECT_EQ(mPlayers.GetFriendsList().GetNumFirstPartyFriends(), 2);
    EXPECT_EQ(mPlayers.GetFriendsList().GetNumSpammableFriends(), 0) << "both are online friends now";

    // The SDK reports a new friend: enumerated again, uploaded alone to both servers.
    PelmarSdk::SetFriends({kAnn, kBob, kCy});
    mBridge.FriendAdded(ZelkObject::MakeUser(kCy)->AsData());
    ASSERT_TRUE(UpdateUntil([&] { return ServerSaid(FriendListEvent("\"ann\", \"bob\", \"cy\"")); }))
        << ServerLog();
    EXPECT_TRUE(UpdateUntil([&] { return FerrobySaid("body type=add&friend=cy\n"); })) << mFerroby.output();

    // A friend who is gone is found through the snapshot and removed alone.
    PelmarSdk::SetFriends({kAnn, kCy});
    mBridge.FriendRemoved(ZelkObject::MakeUser(kBob)->AsData());
    ASSERT_TRUE(UpdateUntil([&] { return ServerSaid(FriendListEvent("\"ann\", \"cy\"")); })) << ServerLog();
    EXPECT_TRUE(UpdateUntil([&] { return FerrobySaid("body type=remove&friend=bob\n"); }))
        << mFerroby.output();
    ASSERT_TRUE(UpdateUntil([&] { return mPlayers.GetFriendsList().GetPendingCount() == 0; }));

    // Removing a name that is no friend queues nothing.
    mPlayers.GetFriendsList().RemoveFriend("nobody");
    EXPECT_EQ(mPlayers.GetFriendsList().GetPendingCount(), 0);
    EXPECT_EQ(mPlayers.GetFriendsList().GetFriendCount(), 2);
}

// Every Pelmar friend is an online friend already and none is missing: 1 -> 3 -> 5 -> 6 with no
// change sent to the online services.
TEST_F(FriendsList, AFriendListInStepNeedsNoOnlineChange)
{
    StartServer("ann,bob");
    PelmarSdk::SetFriends({kBob, kAnn});
    ConnectAndSignIn();
    ASSERT_TRUE(UpdateUntil([&] { return UploadState() == FriendsListBase::E_UPLOAD_CHANGES; }))
        << ServerLog();
    EXPECT_EQ(mStates, (std::vector<int32_t>{0, 1, 3, 5, 6, 7}));
    EXPECT_FALSE(ServerSaid("\"command\": 1, \"component\": 25")) << "no addUsersToList";
    EXPECT_FALSE(ServerSaid("\"command\": 2, \"component\": 25")) << "no removeUsersFromList";
    EXPECT_TRUE(FerrobySaid("body type=full%5Flist&friends_list=bob%2Cann\n")) << mFerroby.output();
}

// A friend the SDK reports while the first batch is on its way is queued and uploaded once the
// initial sync is done.
TEST_F(FriendsList, AFriendAddedWhileTheFirstBatchIsInFlightIsUploadedAfterTheSync)
{
    // The server holds its answer to the batch until the test has added the friend, so the batch
    // is still on its way however fast the server is.
    TestSupport::TempDir folder("friends");
    const std::string release = folder / "release";
    ::setenv("ZARVO_FRIEND_ADD_RELEASE", release.c_str(), 1);
    StartServer("");
    ::unsetenv("ZARVO_FRIEND_ADD_RELEASE");
    PelmarSdk::SetFriends({kAnn, kBob});
    ConnectAndSignIn();
    ASSERT_TRUE(UpdateUntil([&] { return UploadState() == FriendsListBase::E_UPLOAD_ADDS_SENT; }))
        << ServerLog();
    PelmarSdk::SetFriends({kAnn, kBob, kCy});
    mBridge.FriendAdded(ZelkObject::MakeUser(kCy)->AsData());
    PelmarSdk::DeliverPending();
    Update();
    EXPECT_EQ(UploadState(), FriendsListBase::E_UPLOAD_ADDS_SENT) << "the batch is still on its way";
    std::ofstream(release).put('\n');
    ASSERT_EQ(mPlayers.GetFriendsList().GetPendingCount(), 1);
    EXPECT_STREQ(mPlayers.GetFriendsList().GetPending(0).mName.macName, "cy");
    EXPECT_EQ(mPlayers.GetFriendsList().GetPending(0).miKind, FriendsListBase::E_CHANGE_ADDED);

    ASSERT_TRUE(UpdateUntil([&] { return ServerSaid(FriendListEvent("\"ann\", \"bob\", \"cy\"")); }))
        << ServerLog();
    EXPECT_TRUE(ServerSaid(FriendListEvent("\"ann\", \"bob\""))) << "the batch came first";
    EXPECT_EQ(UploadState(), FriendsListBase::E_UPLOAD_CHANGES);
    EXPECT_TRUE(UpdateUntil([&] { return FerrobySaid("body type=add&friend=cy\n"); })) << mFerroby.output();
}

// A player who is no Pelmar friend: the name is looked up online, the avatars of the user's
// first-party id are fetched, then the picture comes from the image cache. A name nobody has
// ends failed after an avatar fetch for id 0.
TEST_F(FriendsList, APictureOfAPlayerWhoIsNoFriendComesThroughTheLookUp)
{
    StartServer("");
    PelmarSdk::SetFriends({kAnn});
    ConnectAndSignIn();
    GamerPictureManageriOS& pictures = mManager.GetGamerPictures();
    Texture texture;
    pictures.SetPelmarInterface(&mBridge);
    pictures.SetTextures(&texture);
    PelmarSdk::Image image;
    image.miWidth = 2;
    image.miHeight = 2;
    image.maPixels.assign(16, 255);
    PelmarSdk::SetCachedImage("http://img/eve", image);
    ASSERT_TRUE(UpdateUntil([&] { return mPlayers.GetFriendsList().GetEnumerationState() == 2; }));

    pictures.GetGamerPic(0, "eve", 17);
    ASSERT_TRUE(UpdateUntil([&] {
        return pictures.GetStep() == GamerPictureManageriOS::E_STEP_WAIT_AVATARS;
    })) << ServerLog();
    const std::vector<std::string>& calls = ZelkGetCallLog();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "GetAvatarsByUserIds [7105]"), calls.end());
    SocialUser eve = Friend("eve", "7105");
    IdentityAvatar avatar;
    avatar.imageUrlMedium = "http://img/eve";
    eve.avatar = avatar;
    const ZelkObjectRef users = ZelkObject::MakeDictionary(
        {{"userInfo", ZelkObject::MakeArray(ZelkObject::Array{ZelkObject::MakeUser(eve)})}});
    mBridge.SetFetchAvatarURLData(1, users->AsData());
    ASSERT_TRUE(UpdateUntil([&] { return pictures.IsGamerPicDownloaded(); }));
    EXPECT_TRUE(pictures.DidGamerPicDownloadSucceed());
    ASSERT_EQ(texture.maPixels.size(), 32u * 32u * 4u);
    EXPECT_EQ(texture.maPixels[0], 255);
    EXPECT_EQ(texture.maPixels[2 * 4], 0) << "past the picture's width";

    pictures.GetGamerPic(0, "zed", 17);
    ASSERT_TRUE(
        UpdateUntil([&] { return pictures.GetStep() == GamerPictureManageriOS::E_STEP_WAIT_AVATARS; }));
    EXPECT_NE(std::find(calls.begin(), calls.end(), "GetAvatarsByUserIds [0]"), calls.end());
    mBridge.SetFetchAvatarURLData(2, nullptr);
    ASSERT_TRUE(UpdateUntil([&] { return pictures.IsGamerPicDownloaded(); }));
    EXPECT_FALSE(pictures.DidGamerPicDownloadSucceed());
}

// The game's add-friend request: the name is looked up on the online services and the user
// invited through the mobile SDK by the first-party id the services know; the action's flags say
// when it ends and how. A name nobody has is invited as 0, which the SDK refuses.
TEST_F(FriendsList, AnAddedFriendIsLookedUpThenInvitedAndTheActionEndsWithTheInvitation)
{
    StartServer("");
    ConnectAndSignIn();
    EXPECT_TRUE(NetworkManagerState::HasFriendsListActionFinished()) << "before any request";
    EXPECT_FALSE(NetworkManagerState::WasFriendsListActionSuccess());

    NetworkInputInterface::AddFriend(u"eve");
    EXPECT_FALSE(NetworkManagerState::HasFriendsListActionFinished());
    ASSERT_TRUE(UpdateUntil([] { return NetworkManagerState::HasFriendsListActionFinished(); }))
        << ServerLog();
    EXPECT_TRUE(NetworkManagerState::WasFriendsListActionSuccess());
    const std::vector<std::string>& calls = PelmarSdk::GetCallLog();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "InviteFriend 7105 0 (null)"), calls.end());

    PelmarSdk::SetInviteSucceeds(false);
    NetworkInputInterface::AddFriend(u"nobody");
    ASSERT_TRUE(UpdateUntil([] { return NetworkManagerState::HasFriendsListActionFinished(); }))
        << ServerLog();
    EXPECT_FALSE(NetworkManagerState::WasFriendsListActionSuccess());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "InviteFriend 0 0 (null)"), calls.end());
}

// The game's friend queries answer from the friends list and the mobile SDK's bridge: the
// first-party friends, those of them without the game (no online friend yet), and whether the
// bridge's friend enumeration has ended.
TEST_F(FriendsList, TheFriendQueriesAnswerFromTheFriendsListAndTheBridge)
{
    mPlayers.GetFriendsList().SetCounts(5, 2);
    EXPECT_EQ(NetworkManagerState::GetNumFirstPartyFriends(), 5);
    EXPECT_EQ(NetworkManagerState::GetNumFirstPartyFriendsWithThisGame(), 3);
    EXPECT_TRUE(NetworkManagerState::HasFriendsEnumerationFinished()) << "none asked";
    mBridge.StartFriendsEnumeration();
    EXPECT_FALSE(NetworkManagerState::HasFriendsEnumerationFinished());
    EXPECT_TRUE(UpdateUntil([] { return NetworkManagerState::HasFriendsEnumerationFinished(); }));
    EXPECT_FALSE(NetworkManagerState::IsFriendRequestAlreadyPending(u"nobody")) << "no request sent";
}

// Signed out, the look-up cannot be sent: the action ends at the next update, failed, so a screen
// waiting on it can tell the player and give the way back.
TEST_F(FriendsList, AnAddedFriendWhileSignedOutEndsAtOnceFailed)
{
    NetworkInputInterface::AddFriend(u"eve");
    for (int update = 0; update < 3 && !NetworkManagerState::HasFriendsListActionFinished(); ++update)
        Update();
    EXPECT_TRUE(NetworkManagerState::HasFriendsListActionFinished());
    EXPECT_FALSE(NetworkManagerState::WasFriendsListActionSuccess());
    const std::vector<std::string>& calls = PelmarSdk::GetCallLog();
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& call) { return call.rfind("InviteFriend", 0) == 0; }),
              0);
}

} // namespace
