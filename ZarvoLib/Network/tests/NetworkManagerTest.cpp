// The network manager's connection flags and the connection-error pop-up rule, and the state
// queries that mix those flags in.
#include "NetworkFixture.h"
#include "Z4Language/LanguageManager.h"
#include "ZarvoLibNetwork/ISignInGame.h"
#include "ZarvoLibNetwork/SilentSignInManager.h"

namespace {

using namespace ZarvoLib::Network;
using NetworkTest::gPlatform;

using NetworkManagerTest = NetworkTest::NetworkFixture;

TEST_F(NetworkManagerTest, LosingTheWebLoginPulsesForOneUpdateOnly)
{
    NetworkManager manager;
    const NetworkStateQueries* state = manager.GetNetworkManagerState();
    manager.InitialiseFerrobyConnection();
    EXPECT_EQ(gPlatform.miFerrobyLogins, 1);
    manager.Update();
    EXPECT_FALSE(state->HasDisconnected());
    manager.SetLoggedInToFerroby(false);
    manager.Update();
    EXPECT_TRUE(manager.IsFerrobyConnectionLost());
    EXPECT_TRUE(state->HasDisconnected());
    manager.Update();
    EXPECT_FALSE(state->HasDisconnected());
    // Logging in again without a loss gives no pulse.
    manager.SetLoggedInToFerroby(true);
    manager.Update();
    manager.Update();
    EXPECT_FALSE(state->HasDisconnected());
    // Without a pulse the platform's own answer stands.
    gPlatform.mbDisconnected = true;
    EXPECT_TRUE(state->HasDisconnected());
}

TEST_F(NetworkManagerTest, ConstructTakesTheReplyHeapBeforeTheFirstReply)
{
    NetworkManager manager;
    EXPECT_FALSE(manager.GetNetworkViewModelManager()->HasReplyHeap());
    manager.Construct();
    EXPECT_TRUE(manager.GetNetworkViewModelManager()->HasReplyHeap());
}

TEST_F(NetworkManagerTest, LoggedInToServersNeedsAllThreeFlags)
{
    const struct {
        bool connected, loggedIn, ferroby, expected;
    } cases[] = {
        {true, true, true, true},
        {false, true, true, false},
        {true, false, true, false},
        {true, true, false, false},
    };
    for (const auto& c : cases) {
        NetworkManager manager;
        gPlatform.mbConnected = c.connected;
        gPlatform.mbLoggedIn = c.loggedIn;
        manager.SetLoggedInToFerroby(c.ferroby);
        EXPECT_EQ(manager.GetNetworkManagerState()->IsLoggedInToServers(), c.expected);
        EXPECT_EQ(manager.IsLoggedInToServers(), c.expected);
    }
}

TEST_F(NetworkManagerTest, TheConnectionErrorShowsOnceUntilAllowedAgain)
{
    NetworkManager manager;
    static const char16_t kMessage[] = u"Lost the connection";
    gPlatform.mpMessage = kMessage;
    manager.ShowConnectionError();
    ASSERT_EQ(mPopUp.mShown.size(), 1u);
    EXPECT_EQ(mPopUp.mShown[0], u"message:Lost the connection");
    // The platform is told to forget the message it gave.
    EXPECT_EQ(gPlatform.miMessageClears, 1);

    // Suppressed: nothing shown, the pending error code cleared instead.
    manager.ShowConnectionError();
    EXPECT_EQ(mPopUp.mShown.size(), 1u);
    EXPECT_EQ(mPopUp.miClears, 1);

    manager.AllowDisconnectMessages();
    manager.ShowConnectionError();
    manager.AllowDisconnectMessages();
    gPlatform.mbLoggedIn = true;
    manager.ShowConnectionError();
    ASSERT_EQ(mPopUp.mShown.size(), 3u);
    EXPECT_EQ(mPopUp.mShown[1], u"server-unavailable");
    EXPECT_EQ(mPopUp.mShown[2], u"ferroby-unavailable");
    EXPECT_EQ(gPlatform.miMessageClears, 1);
}

// A game that says whether a level is played.
class LevelGame final : public ISignInGame {
public:
    std::int64_t GetProfileQuorvexId() override { return 0; }
    bool IsSignInScreenShowing() override { return false; }
    void SetSeenConnectToFerrobyMessage() override { }
    bool IsLevelPlaying() override { return mbPlaying; }

    bool mbPlaying = true;
};

// A lost server during a level (a refused silent sign-in, a failed query) must not put a modal
// pop-up over the play: the pop-up waits for the level's end and then shows once.
TEST_F(NetworkManagerTest, TheConnectionErrorOfALevelWaitsForItsEnd)
{
    LevelGame game;
    ISignInGame* const saved = SilentSignInManager::GetGame();
    SilentSignInManager::SetGame(&game);
    NetworkManager manager;
    manager.ShowConnectionError();
    manager.ShowConnectionError();
    manager.Update();
    EXPECT_TRUE(mPopUp.mShown.empty());
    EXPECT_TRUE(manager.IsConnectionErrorDeferred());
    EXPECT_FALSE(manager.IsConnectionErrorShown());

    game.mbPlaying = false;
    manager.Update();
    ASSERT_EQ(mPopUp.mShown.size(), 1u);
    EXPECT_EQ(mPopUp.mShown[0], u"server-unavailable");
    EXPECT_FALSE(manager.IsConnectionErrorDeferred());
    manager.Update();
    manager.ShowConnectionError();
    EXPECT_EQ(mPopUp.mShown.size(), 1u) << "shown once until allowed again";

    // Once shown, a later error in a level is suppressed as anywhere else, and nothing waits.
    game.mbPlaying = true;
    manager.ShowConnectionError();
    EXPECT_FALSE(manager.IsConnectionErrorDeferred());
    SilentSignInManager::SetGame(saved);
}

TEST_F(NetworkManagerTest, FriendNamePlaceholderBecomesTheLocalisedYou)
{
    NetworkManager manager;
    const NetworkStateQueries* state = manager.GetNetworkManagerState();
    gPlatform.mFriendName = u"NOT_YET_SET";
    EXPECT_EQ(state->GetFriendName(5), ZarvoLib::LanguageManager::FindString(ZarvoLib::StringId::YOU));
    for (const char16_t* name : {u"Rival", u"", u"not_yet_set"}) {
        gPlatform.mFriendName = name;
        EXPECT_EQ(state->GetFriendName(5), vystl::wstring(name));
    }
}

} // namespace
