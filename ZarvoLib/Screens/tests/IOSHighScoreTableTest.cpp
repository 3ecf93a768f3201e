// The high-score card: where its rows start and how far they scroll, its hints, its rows' texts,
// the cross-fade of score and attempts, and the pulse of the player's row.
#include "MenuFlowFixture.h"

#include <string>
#include <string_view>
#include <vector>

#include "TestSupport/NetworkTestAccess.h"
#include "VySTL/allocator.h"
#include "Z4CharacterSet/SupportedCharacterSet.h"
#include "Z4Language/LanguageManager.h"
#include "Z4Language/StringUtils.h"
#include "ZarvoLibInterfaces/NetworkManagerState.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibProfile/HighScoreList.h"
#include "ZarvoLibProfile/PlayerLevelData.h"
#include "ZarvoLibProfile/PlayerXMLData.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProgression/Level.h"
#include "ZarvoLibView/View.h"
#include "IOSHighScoreTable.h"

namespace {

using namespace MenuFlowTest;
using Table = IOSHighScoreTable;
using State = Network::NetworkManagerState;

class IOSHighScoreTableTest : public MenuFlowFixture {
protected:
    void SetUp() override
    {
        MenuFlowFixture::SetUp();
        StartGame();
        ASSERT_TRUE(RunToMainMenu());
        mPlayer = Profile::GetCurrentPlayerName();
    }
    void TearDown() override
    {
        State::mGetNumFirstPartyFriendsWithThisGameDelegate = nullptr;
        mTable.RemoveFromTree();
        mTable.Destruct();
        MenuFlowFixture::TearDown();
    }
    // The level's list: filled places scored 1000 down by 10, the player at position (or none),
    // padded to 100.
    void FillList(const char16_t* level, int filled, int playerPosition)
    {
        HighScoreList& list = Profile::maHighScoreTables[level];
        list.Reset();
        for (int i = 0; i < filled; ++i) {
            const vystl::wstring name = i == playerPosition ? mPlayer : u"rival" + Digits(i);
            list.AddScoreDirectlyToList(name, 1000 - 10 * i, 0, i + 1);
        }
        list.PadOutScores();
    }
    static vystl::wstring Digits(int n)
    {
        const std::string text = std::to_string(n);
        return vystl::wstring(text.begin(), text.end());
    }
    void Show(const char16_t* level, Progression::EGameMode mode = Progression::E_GAME_MODE_ARCADE)
    {
        mTable.Construct(false);
        mTable.FillScoreTable(mode, level, true);
    }

    Table mTable;
    vystl::wstring mPlayer;
};

TEST_F(IOSHighScoreTableTest, TheFirstRowShownBringsThePlayersRowIntoTheArea)
{
    struct Case {
        int filled, position, start;
    };
    const Case cases[] = {
        {10, -1, 0}, {10, 0, 0}, {10, 2, 0}, {10, 5, 5}, {10, 6, 6},
        {10, 7, 7},  {10, 8, 7}, {10, 9, 7}, {4, 3, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Table::StartRow(c.filled, c.position), c.start) << c.filled << " filled, at " << c.position;
}

// Ten filled places with the player at 5: row 6 comes to the top, and the rows scroll until the
// tenth is in the third slot. Three filled places do not scroll.
TEST_F(IOSHighScoreTableTest, TheRowsScrollFromThePlayersPlaceToTheLastFilledOne)
{
    FillList(u"arcade1", 10, 5);
    Show(u"arcade1");
    EXPECT_EQ(mTable.getState(), 1);
    EXPECT_EQ(mTable.getFirstEmptyRow(), 11);
    EXPECT_FLOAT_EQ(mTable.getScroller().GetCurrentPosition(), -575.0f);
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(mTable.getEntry(i).getVisible()) << i;
        EXPECT_EQ(mTable.getEntry(i).getIsPlayer(), i == 5) << i;
        EXPECT_EQ(mTable.getEntry(i).getNumberText().getText(), Digits(i + 1));
    }
    EXPECT_FALSE(mTable.getEntry(10).getVisible());
    EXPECT_EQ(mTable.getEntry(3).getScore(), 970);
    EXPECT_EQ(mTable.getEntry(3).getAttempts(), 4);

    // Dragged all the way up, the tenth row rests in the third slot: -805.
    mTable.Update();
    EXPECT_FLOAT_EQ(mTable.getEntry(5).getPosition().Y, 111.0f + 5 * 115.0f - 575.0f);

    FillList(u"arcade2", 3, 2);
    Show(u"arcade2");
    EXPECT_EQ(mTable.getFirstEmptyRow(), 4);
    EXPECT_FLOAT_EQ(mTable.getScroller().GetCurrentPosition(), 0.0f);
}

// A full list fills every row but the last (the list's last entry is never shown) and places
// them for the scroll range, but only the first ten rows join the tree and so are drawn.
TEST_F(IOSHighScoreTableTest, AFullListFillsItsRowsButOnlyTheFirstTenJoinTheTree)
{
    FillList(u"arcade1", Table::KI_NUM_ENTRIES, 0);
    Show(u"arcade1");
    CGt2dFrame parent;
    parent.AddChild(&mTable, 0);
    for (int i = 0; i < Table::KI_NUM_ENTRIES; ++i) {
        EXPECT_TRUE(mTable.getEntry(i).getVisible()) << i;
        if (i + 1 < Table::KI_NUM_ENTRIES) {
            EXPECT_EQ(mTable.getEntry(i).getNumberText().getText(), Digits(i + 1));
        }
        EXPECT_EQ(mTable.getEntry(i).getParentFrame(), i < 10 ? &mTable : nullptr) << i;
    }
    mTable.RemoveFromTree();
}

// The hints: an empty list and no saved score give the empty-wall hint; a saved score with an
// empty list, or fewer than three places, the friends hint, by the number of friends owning the
// game.
TEST_F(IOSHighScoreTableTest, TheHintsFollowTheFilledPlacesTheSavedScoreAndTheFriends)
{
    struct Case {
        const char* what;
        int filled;
        int saved;
        int friends;
        bool empty;
        StringId::EStringId friendsHint; // EMPTY_STRING: hidden
    };
    const Case cases[] = {
        {"nothing at all", 0, 0, 0, true, StringId::EMPTY_STRING},
        {"a saved score only", 0, 500, 0, false, StringId::FIND_MORE_FRIENDS_ZUDAV_WALL},
        {"two places, two friends", 2, 500, 2, false, StringId::FIND_MORE_FRIENDS_ZUDAV_WALL},
        {"two places, three friends", 2, 500, 3, false, StringId::CHALLENGE_YOUR_FRIENDS_ZUDAV_WALL},
        {"three places", 3, 500, 3, false, StringId::EMPTY_STRING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        static int friends = 0;
        friends = c.friends;
        State::mGetNumFirstPartyFriendsWithThisGameDelegate = [] { return friends; };
        FillList(u"classic3", c.filled, c.filled > 0 ? 0 : -1);
        PlayerLevelData* saved = Profile::GetCurrentProfilePlayerLevelData(u"classic3");
        ASSERT_NE(saved, nullptr);
        saved->miHighScore = c.saved;
        Show(u"classic3", Progression::E_GAME_MODE_CLASSIC);
        EXPECT_EQ(mTable.getEmptyMessage().getVisible(), c.empty);
        EXPECT_EQ(mTable.getFriendsMessage().getVisible(), c.friendsHint != StringId::EMPTY_STRING);
        if (c.friendsHint != StringId::EMPTY_STRING) {
            EXPECT_EQ(mTable.getFriendsMessage().getStringID(), c.friendsHint);
        }
        EXPECT_FALSE(mTable.getConnectingMessage().getVisible());
    }
}

// The title and colours follow the mode; a mode outside the three keeps the previous ones.
TEST_F(IOSHighScoreTableTest, TheTitleFollowsTheModeAndAnUnknownModeKeepsIt)
{
    using Gfx = Microsoft::Xna::Framework::Graphics::Color;
    FillList(u"endless1", 1, 0);
    Show(u"endless1", Progression::E_GAME_MODE_ENDLESS);
    EXPECT_EQ(mTable.getTitle().getText(), vystl::wstring(u"ZIDI ZUDI"));
    EXPECT_EQ(mTable.getTitleTint().getColour(), Gfx::getEventZidiZudi());
    EXPECT_EQ(mTable.getEntry(0).getColourStrip().getColour(), Gfx(230, 150, 20, 255));
    mTable.FillScoreTable(Progression::E_GAME_MODE_NONE, u"endless1", false);
    EXPECT_EQ(mTable.getTitle().getText(), vystl::wstring(u"ZIDI ZUDI"));
    EXPECT_EQ(mTable.getTitleTint().getColour(), Gfx::getEventZidiZudi());
    mTable.FillScoreTable(Progression::E_GAME_MODE_ARCADE, u"endless1", false);
    EXPECT_EQ(mTable.getTitle().getText(), vystl::wstring(u"ZERU REZI"));
    EXPECT_EQ(mTable.getEntry(0).getColourStrip().getColour(), Gfx(30, 145, 215, 255))
        << "the rows' arcade colour is not the title's";
}

// Attempts: singular for 1, plural for 0, 999 at most shown; a name's undrawable characters show as
// "_"; the row shows its score for 2 s then fades to the attempts; a row never given attempts keeps
// its score; only the player's row pulses.
TEST_F(IOSHighScoreTableTest, RowsShowAttemptsFadeAndPulse)
{
    struct Case {
        int attempts;
        StringId::EStringId format;
        const char16_t* shown;
    };
    ASSERT_NE(LanguageManager::FindString(StringId::ATTEMPT),
              LanguageManager::FindString(StringId::ATTEMPTS));
    const Case cases[] = {
        {1, StringId::ATTEMPT, u"1"}, {0, StringId::ATTEMPTS, u"0"}, {1500, StringId::ATTEMPTS, u"999"}};
    for (const Case& c : cases) {
        IOSHighScoreTableEntry row;
        row.Construct();
        row.SetAttempts(c.attempts);
        // The data set's texts may lack the placeholder; the choice of text and the number are
        // what the row decides.
        const vystl::wstring expected =
            System::StringUtils::Format(LanguageManager::FindString(c.format), c.shown, 0);
        EXPECT_EQ(row.getAttemptsText().getText(), expected) << c.attempts;
        EXPECT_EQ(row.getAttempts(), c.attempts);
        row.Destruct();
    }

    // The fonts draw A, B and "_" only.
    const uint8_t drawable[] = {'A', 0, 'B', 0, '_', 0};
    SupportedCharacterSet::ConstructFromBytes(drawable, sizeof drawable);
    IOSHighScoreTableEntry named;
    named.Construct();
    named.setName(u"A\u4E00B\u4E01");
    EXPECT_EQ(named.getNameText().getText(), vystl::wstring(u"A_B_"));
    named.Destruct();
    SupportedCharacterSet::ConstructFromBytes(nullptr, 0);

    FillList(u"arcade3", 2, 1);
    Show(u"arcade3");
    IOSHighScoreTableEntry silent;
    silent.Construct();
    silent.SetScore(10);
    const IOSHighScoreTableEntry& rival = mTable.getEntry(0);
    const IOSHighScoreTableEntry& player = mTable.getEntry(1);
    float minScale = 10.0f, maxScale = 0.0f;
    for (int frame = 0; frame < 90; ++frame) { // 3 s
        Frame();
        mTable.Update();
        silent.Update();
        minScale = std::min(minScale, player.getVehicleImage().getScale().X);
        maxScale = std::max(maxScale, player.getVehicleImage().getScale().X);
        EXPECT_FLOAT_EQ(rival.getVehicleImage().getScale().X, 0.5f);
    }
    EXPECT_GE(minScale, 0.5f - 1e-4f);
    EXPECT_LE(maxScale, 0.575f + 1e-4f);
    EXPECT_GT(maxScale - minScale, 0.03f) << "the player's row pulses";
    EXPECT_FLOAT_EQ(rival.getAttemptsText().getAlpha(), 1.0f) << "2.5 s in, the attempts show";
    EXPECT_FLOAT_EQ(rival.getScoreText().getAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(silent.getScoreText().getAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(silent.getAttemptsText().getAlpha(), 0.0f);
    silent.Destruct();
}

// The rows' names, scores and attempts are formatted into kept text: a full table filled again for
// the next visit (its frames built once) makes no heap call, and shows the same texts.
TEST_F(IOSHighScoreTableTest, AFullTableFilledAgainMakesNoHeapCall)
{
    // The fonts draw the names' characters, as the game's do.
    std::vector<uint8_t> drawable;
    for (const char16_t unit : std::u16string_view(u"abcdefghijklmnopqrstuvwxyz 0123456789_")) {
        drawable.push_back(static_cast<uint8_t>(unit));
        drawable.push_back(0);
    }
    SupportedCharacterSet::ConstructFromBytes(drawable.data(), drawable.size());
    HighScoreList& list = Profile::maHighScoreTables[u"classic5"];
    list.Reset();
    for (int i = 0; i + 1 < Table::KI_NUM_ENTRIES; ++i)
        list.AddScoreDirectlyToList(u"a rival driver number " + Digits(i), 12345678 - 1000 * i, 0, 100 + i);
    list.PadOutScores();
    const vystl::wstring level(u"classic5");
    const auto fill = [this, &level] {
        mTable.Construct(false);
        mTable.FillScoreTable(Progression::E_GAME_MODE_CLASSIC, level, false);
    };
    fill();
    const vystl::wstring firstName = mTable.getEntry(3).getNameText().getText();
    const vystl::wstring firstScore = mTable.getEntry(3).getScoreText().getText();
    const vystl::wstring firstAttempts = mTable.getEntry(3).getAttemptsText().getText();
    const size_t before = vystl::AllocationCount();
    fill();
    EXPECT_EQ(vystl::AllocationCount(), before);
    const IOSHighScoreTableEntry& row = mTable.getEntry(3);
    EXPECT_EQ(row.getNameText().getText(), firstName);
    EXPECT_EQ(row.getNameText().getText(), vystl::wstring(u"a rival driver number 3"));
    EXPECT_EQ(row.getScoreText().getText(), firstScore);
    EXPECT_EQ(row.getScoreText().getText(), LanguageManager::FormatCurrency(12342678));
    EXPECT_EQ(row.getAttemptsText().getText(), firstAttempts);
    EXPECT_EQ(row.getAttemptsText().getText(),
              System::StringUtils::Format(LanguageManager::FindString(StringId::ATTEMPTS), u"103", 0));
    SupportedCharacterSet::ConstructFromBytes(nullptr, 0);
}

// Only the entry named exactly as the player, case included, is the player's row.
TEST_F(IOSHighScoreTableTest, OnlyTheExactNameMarksThePlayersRow)
{
    ASSERT_NE(Profile::CurrentRecord(), nullptr);
    Profile::CurrentRecord()->mName = u"Sam";
    HighScoreList& list = Profile::maHighScoreTables[u"arcade4"];
    list.Reset();
    list.AddScoreDirectlyToList(u"SAM", 300, 0, 1);
    list.AddScoreDirectlyToList(u"Sam ", 200, 0, 1);
    list.AddScoreDirectlyToList(u"Sam", 100, 0, 1);
    list.PadOutScores();
    Show(u"arcade4");
    EXPECT_FALSE(mTable.getEntry(0).getIsPlayer());
    EXPECT_FALSE(mTable.getEntry(1).getIsPlayer());
    EXPECT_TRUE(mTable.getEntry(2).getIsPlayer());
}

// A wall request is followed by its id: the rows wait behind the connecting message, a fill for
// another level lets go of the earlier request, the earlier reply is never taken for the new one,
// and the table arranges once its own request has finished, whether or not the network layer has
// already disposed of it.
TEST_F(IOSHighScoreTableTest, TheWallRequestIsFollowedByItsIdAndOnlyTheLatestIsAwaited)
{
    using Models = Network::NetworkViewModelManager;
    Models* models = View::mNetworkManager->GetNetworkViewModelManager();
    FillList(u"arcade1", 10, 5);
    FillList(u"arcade2", 2, -1);
    TestSupport::NetworkTestAccess::SetLoggedInToServers(*View::mNetworkManager, true);
    mTable.Construct(false);
    mTable.FillScoreTable(Progression::E_GAME_MODE_ARCADE, u"arcade1", true);
    const Models::OperationId first = mTable.getPendingOperation();
    ASSERT_NE(first, 0);
    const Level* level = Progression::getLevel(u"arcade1");
    EXPECT_EQ(models->getZudavWallRequests().back().levelId,
              level->getGameModeTypeID() + level->getGameModeLevelID());
    mTable.Update();
    EXPECT_TRUE(mTable.getConnectingMessage().getVisible());
    EXPECT_FALSE(mTable.getEntry(0).getVisible()) << "the rows wait although the list holds scores";
    EXPECT_EQ(mTable.getState(), 0);

    mTable.FillScoreTable(Progression::E_GAME_MODE_ARCADE, u"arcade2", true);
    const Models::OperationId second = mTable.getPendingOperation();
    ASSERT_NE(second, 0);
    EXPECT_NE(second, first);
    EXPECT_EQ(models->GetOperationStatus(first), Models::E_OPERATION_UNKNOWN) << "let go of";
    models->FinishOperation(first, true);
    mTable.Update();
    EXPECT_EQ(mTable.getState(), 0) << "the earlier reply is not the one awaited";
    EXPECT_TRUE(mTable.getConnectingMessage().getVisible());

    // The network layer refreshes the list, finishes the request and disposes of it in its own
    // update; the table polls in a later frame and finds no record, which counts as finished.
    FillList(u"arcade2", 4, 1);
    models->FinishOperation(second, true);
    models->ReleaseOperation(second);
    mTable.Update();
    EXPECT_EQ(mTable.getState(), 1);
    EXPECT_EQ(mTable.getPendingOperation(), 0);
    EXPECT_EQ(mTable.getFirstEmptyRow(), 5) << "the refreshed list shows";
    EXPECT_TRUE(mTable.getEntry(3).getVisible());
    mTable.Update();
    EXPECT_FALSE(mTable.getConnectingMessage().getVisible());
    EXPECT_EQ(models->getOperationCount(), 0u) << "no record is left behind";
    TestSupport::NetworkTestAccess::SetLoggedInToServers(*View::mNetworkManager, false);
}

// A failed request shows the local list as it stood; a level the catalogue does not hold, or no
// connection, asks nothing and shows the local list at once.
TEST_F(IOSHighScoreTableTest, WithoutAWallTheLocalListShows)
{
    using Models = Network::NetworkViewModelManager;
    Models* models = View::mNetworkManager->GetNetworkViewModelManager();
    FillList(u"arcade1", 6, -1);
    TestSupport::NetworkTestAccess::SetLoggedInToServers(*View::mNetworkManager, true);
    mTable.Construct(false);
    mTable.FillScoreTable(Progression::E_GAME_MODE_ARCADE, u"arcade1", true);
    const Models::OperationId id = mTable.getPendingOperation();
    models->FinishOperation(id, false);
    mTable.Update();
    EXPECT_EQ(mTable.getState(), 1);
    EXPECT_EQ(mTable.getFirstEmptyRow(), 7);
    EXPECT_EQ(models->GetOperationStatus(id), Models::E_OPERATION_UNKNOWN) << "released once read";

    const std::size_t asked = models->getZudavWallRequests().size();
    mTable.FillScoreTable(Progression::E_GAME_MODE_ARCADE, u"nosuchlevel", true);
    EXPECT_EQ(mTable.getPendingOperation(), 0);
    EXPECT_EQ(mTable.getState(), 1);
    TestSupport::NetworkTestAccess::SetLoggedInToServers(*View::mNetworkManager, false);
    mTable.FillScoreTable(Progression::E_GAME_MODE_ARCADE, u"arcade1", true);
    EXPECT_EQ(mTable.getPendingOperation(), 0);
    EXPECT_EQ(mTable.getState(), 1);
    EXPECT_EQ(models->getZudavWallRequests().size(), asked);
}

} // namespace
