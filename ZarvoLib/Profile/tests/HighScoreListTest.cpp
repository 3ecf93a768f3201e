// Local high-score tables: rank order, the 100 places, one place per player, and the tables the
// profile builds from the player's records.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

// The heap-call counters are left out of the sanitizer builds.
#if __has_include("FrameCounters/HeapCalls.h")
#include "FrameCounters/HeapCalls.h"
#define HIGH_SCORE_LIST_COUNTS_HEAP_CALLS 1
#endif
#include "ProgressionFixture.h"
#include "SavingPlatform.h"
#include "ZarvoLibInterfaces/NetworkManagerState.h"
#include "ZarvoLibNetwork/FerrobyReply.h"
#include "ZarvoLibNetwork/IViewModelProfile.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibProfile/HighScoreList.h"
#include "ZarvoLibView/View.h"

namespace {

using ZarvoLib::HighScoreList;
using ZarvoLib::Profile;

// "name:score" of every filled place, best first.
std::vector<std::string> Filled(const HighScoreList& table)
{
    std::vector<std::string> places;
    for (int i = 0; i < table.getFullCount(); ++i) {
        const ZarvoLib::HighScore& entry = table.GetEntry(i);
        places.push_back(std::string(entry.mName.begin(), entry.mName.end()) + ":" +
                         std::to_string(entry.miScore));
    }
    return places;
}

HighScoreList Padded(std::initializer_list<std::pair<const char16_t*, int>> entries)
{
    HighScoreList table;
    for (const auto& [name, score] : entries)
        table.AddScoreDirectlyToList(name, score, 3, 1);
    table.PadOutScores();
    return table;
}

TEST(HighScoreListTest, ScoresGoInRankOrderBelowEqualOnes)
{
    struct Case {
        const char* mWhat;
        const char16_t* mName;
        int miScore;
        std::vector<std::string> maExpected;
    };
    const Case cases[] = {
        {"equal to the top goes second", u"Eve", 900, {"Ann:900", "Eve:900", "Bob:500"}},
        {"above the top goes first", u"Eve", 901, {"Eve:901", "Ann:900", "Bob:500"}},
        {"between goes between", u"Eve", 600, {"Ann:900", "Eve:600", "Bob:500"}},
        {"below every filled place goes above the first empty one",
         u"Eve",
         1,
         {"Ann:900", "Bob:500", "Eve:1"}},
    };
    for (const Case& c : cases) {
        HighScoreList table = Padded({{u"Ann", 900}, {u"Bob", 500}});
        table.AddHighScore(c.mName, c.miScore, 2, 7);
        EXPECT_EQ(Filled(table), c.maExpected) << c.mWhat;
        EXPECT_EQ(table.size(), HighScoreList::KI_FULL_SIZE) << c.mWhat << ": the last empty place drops out";
    }
}

TEST(HighScoreListTest, AFullTableKeepsItsHundredPlacesAndTakesNoScoreThatWouldGoLast)
{
    HighScoreList table;
    for (int i = 0; i < HighScoreList::KI_FULL_SIZE; ++i) {
        vystl::wstring name(u"P");
        name += static_cast<char16_t>(u'A' + i % 26);
        name += static_cast<char16_t>(u'A' + i / 26);
        table.AddHighScore(name, 1000 - i, 0, 1);
    }
    ASSERT_EQ(table.size(), 100);
    EXPECT_EQ(table.getFullCount(), 100);
    EXPECT_EQ(table.GetEntry(99).miScore, 901);

    // Equal to the last place: it would go last, so nothing changes.
    table.AddHighScore(u"Late", 901, 0, 1);
    EXPECT_EQ(table.GetHighScore(u"Late"), 0);
    // Above it: in, and the last place goes.
    table.AddHighScore(u"Late", 950, 0, 1);
    EXPECT_EQ(table.size(), 100);
    EXPECT_EQ(table.GetHighScore(u"Late"), 950);
    EXPECT_EQ(table.GetEntry(99).miScore, 902);
    // A score of 0 never enters a full table.
    HighScoreList empty;
    empty.PadOutScores();
    empty.AddHighScore(u"Zero", 0, 0, 1);
    EXPECT_EQ(empty.getFullCount(), 0);
    EXPECT_EQ(empty.size(), 100);
}

TEST(HighScoreListTest, APlayerKeepsOnePlaceWithTheBetterScoreAndTheNewAttempts)
{
    // Improved: the old place goes, the new one takes its rank, the length stays.
    HighScoreList table = Padded({{u"Ann", 900}, {u"Sam", 500}, {u"Bob", 400}});
    table.AddHighScore(u"Sam", 950, 5, 9);
    EXPECT_EQ(Filled(table), (std::vector<std::string>{"Sam:950", "Ann:900", "Bob:400"}));
    EXPECT_EQ(table.size(), 100);
    EXPECT_EQ(table.GetEntry(0).miVehicle, 5);

    // Worse: the place keeps its score and vehicle and takes the attempts count.
    table.AddHighScore(u"Sam", 10, 6, 12);
    EXPECT_EQ(Filled(table), (std::vector<std::string>{"Sam:950", "Ann:900", "Bob:400"}));
    EXPECT_EQ(table.GetEntry(0).miVehicle, 5);
    EXPECT_EQ(table.GetEntry(0).miAttempts, 12);

    // Equal to the own place: it is above the insert point, so only the attempts change.
    table.AddHighScore(u"Sam", 950, 6, 13);
    EXPECT_EQ(table.GetEntry(0).miAttempts, 13);
    EXPECT_EQ(table.getFullCount(), 3);

    // Names are compared exactly: "sam" is another player.
    table.AddHighScore(u"sam", 1, 0, 1);
    EXPECT_EQ(table.getFullCount(), 4);
}

TEST(HighScoreListTest, AFullTableAddsNothingForAPlayerBelowEveryPlaceNotEvenTheAttempts)
{
    HighScoreList table;
    for (int i = 0; i < 100; ++i) {
        vystl::wstring name(u"X");
        name += static_cast<char16_t>(u'0' + i % 10);
        table.AddScoreDirectlyToList(i == 99 ? vystl::wstring(u"Sam") : name, 1000 - i, 0, 1);
    }
    table.AddHighScore(u"Sam", 5, 0, 44);
    EXPECT_EQ(table.GetEntry(99).miAttempts, 1);
}

TEST(HighScoreListTest, CountsLookupsAndTheLastFilledPlace)
{
    HighScoreList table;
    table.PadOutScores();
    EXPECT_EQ(table.size(), 100);
    EXPECT_EQ(table.getFullCount(), 0);
    EXPECT_TRUE(table.IsEntryEmpty(0));
    table.PadOutScores();
    EXPECT_EQ(table.size(), 100) << "a table of 100 gets no more places";

    table = Padded({{u"Ann", 900}});
    EXPECT_TRUE(table.IsLastInTheTable(u"Ann"));
    EXPECT_FALSE(table.IsLastInTheTable(u"Nobody"));
    EXPECT_EQ(table.GetHighScore(u"Nobody"), 0);
    table.AddHighScore(u"Bob", 10, 0, 1);
    EXPECT_FALSE(table.IsLastInTheTable(u"Ann"));
    EXPECT_TRUE(table.IsLastInTheTable(u"Bob"));

    HighScoreList unpadded;
    unpadded.AddScoreDirectlyToList(u"Ann", 3, 0, 1);
    unpadded.AddScoreDirectlyToList(u"Bob", 2, 0, 1);
    EXPECT_EQ(unpadded.getFullCount(), 2);
    EXPECT_TRUE(unpadded.IsLastInTheTable(u"Bob"));
    unpadded.Reset();
    EXPECT_EQ(unpadded.size(), 0);
}

class ProfileHighScoresTest : public ProgressionFixture {
protected:
    void SetUp() override
    {
        ProgressionFixture::SetUp();
        Profile::maHighScoreTables.clear();
        ZarvoLib::View::mNetworkManager = new ZarvoLib::Network::NetworkManager();
    }
    void TearDown() override
    {
        delete ZarvoLib::View::mNetworkManager;
        ZarvoLib::View::mNetworkManager = nullptr;
        Profile::maHighScoreTables.clear();
        ProgressionFixture::TearDown();
    }
};

TEST_F(ProfileHighScoresTest, LoadBuildsATableForEveryLevelFromThePlayersBestAndKeepsExistingTables)
{
    ZarvoLib::PlayerLevelData& scored = Record(u"arcade2");
    scored.miHighScore = 1234;
    scored.meVehicleID = static_cast<ZarvoLib::VehicleTypes::eVehicleID>(2);
    scored.miVehicleColour = 3;
    scored.miAttemptsTotal = 8;
    Profile::maHighScoreTables[u"classic1"].AddScoreDirectlyToList(u"Kept", 5, 0, 0);

    Profile::LoadHighScores();
    EXPECT_EQ(Profile::maHighScoreTables.size(), ZarvoLib::Levels::maAllLevels.size());
    const HighScoreList& arcade2 = Profile::maHighScoreTables[u"arcade2"];
    EXPECT_EQ(arcade2.size(), 100);
    EXPECT_EQ(Filled(arcade2), (std::vector<std::string>{"Sam:1234"}));
    EXPECT_EQ(arcade2.GetEntry(0).miVehicle, 3 * 7 + 2);
    EXPECT_EQ(arcade2.GetEntry(0).miAttempts, 8);
    EXPECT_EQ(Profile::maHighScoreTables[u"endless5"].getFullCount(), 0);
    EXPECT_EQ(Profile::maHighScoreTables[u"endless5"].size(), 100);
    EXPECT_EQ(Profile::maHighScoreTables[u"classic1"].size(), 1) << "an existing table is not rebuilt";
}

TEST_F(ProfileHighScoresTest, AddHighScoreEntersThePlayerAndReportsThePlace)
{
    Start(u"arcade1");
    Record(u"arcade1").miAttemptsTotal = 4;
    Profile::LoadHighScores();
    Profile::getCurrentLevelHighScoreList()->AddHighScore(u"Rival", 800, 0, 1);

    Profile::AddHighScore(500);
    int position = -1;
    EXPECT_TRUE(Profile::IsPlayerInCurrentHighScoreList(u"Sam", position));
    EXPECT_EQ(position, 1);
    EXPECT_EQ(Profile::GetCurrentLevelHighScores()->GetEntry(1).miAttempts, 4);
    EXPECT_EQ(ZarvoLib::View::mNetworkManager->GetNetworkViewModelManager()->GetLocalPlayerLevelPosition(
                  u"arcade1"),
              1);
    EXPECT_EQ(Profile::GetCurrentLevelScore(u"Rival"), 800);
    EXPECT_EQ(Profile::GetCurrentLevelScore(u"Nobody"), 0);

    EXPECT_FALSE(Profile::IsPlayerInLevelHighScoreList(u"arcade1", u"Nobody", position));
    EXPECT_EQ(position, 100);
    // A name without a table gets an empty one.
    EXPECT_FALSE(Profile::IsPlayerInLevelHighScoreList(u"nowhere", u"Sam", position));
    EXPECT_EQ(position, 0);
}

// A level's zudav wall from the web components, as the view-model manager hands it to the profile:
// the table is rebuilt in the wall's order, the player's place is recorded, and the larger of the
// two attempts counts wins (a larger server count is saved into the profile).
TEST_F(ProfileHighScoresTest, AZudavWallRebuildsTheTableAndTheLargerAttemptsCountWins)
{
    const struct {
        int miProfileAttempts;
        int miShownAttempts;
        int miSaves;
    } rows[] = {
        {7, 10, 1}, // the server's 10 goes into the profile, which is saved
        {12, 12, 0}, // the profile's 12 overwrites the entry's
        {10, 10, 0},
    };
    ZarvoLib::Network::NetworkManagerState::mGetFriendNameDelegate = [](long long id) {
        return vystl::wstring(id == 1 ? u"Rival" : id == 2 ? u"Sam" : u"");
    };
    ZarvoLib::Network::FerrobyReplyReader reader;
    reader.Construct(1 << 20);
    for (const auto& row : rows) {
        SavingPlatform saving;
        saving.Start();
        Start(u"arcade1");
        Record(u"arcade1").miAttemptsTotal = row.miProfileAttempts;
        Profile::maHighScoreTables.clear();
        Profile::LoadHighScores();
        const std::int32_t id = ZarvoLib::Levels::GetGameModeCompleteId(u"arcade1");
        const std::string text = "{\"ZudavWalls\": {\"" + std::to_string(id) +
                                 "\": [{\"corvaid\": 1, \"attempts\": 3, \"score\": 900, \"vehicle\": 4},"
                                 " {\"corvaid\": 2, \"attempts\": 10, \"score\": 500, \"vehicle\": 5}]}}";
        const std::u16string json(text.begin(), text.end());
        ZarvoLib::Network::FerrobyReplyContents contents;
        ASSERT_TRUE(reader.Read(ZarvoLib::Network::E_FERROBY_ZUDAV_WALL, json.data(), json.size(), contents));
        ASSERT_EQ(contents.maZudavWalls.size(), 1u);
        vystl::vector<ZarvoLib::Network::ScoreEntry*> entries;
        for (ZarvoLib::Network::ScoreEntry& entry : contents.maZudavWalls[0].second)
            entries.push_back(&entry);
        ZarvoLib::Network::NetworkViewModelManager* models =
            ZarvoLib::View::mNetworkManager->GetNetworkViewModelManager();
        ASSERT_NE(ZarvoLib::Network::NetworkViewModelManager::GetProfile(), nullptr);
        ZarvoLib::Network::NetworkViewModelManager::GetProfile()->UpdateHighScoreList(id, entries, *models);
        SavingPlatform::Run();

        const HighScoreList& table = Profile::maHighScoreTables[u"arcade1"];
        EXPECT_EQ(Filled(table), (std::vector<std::string>{"Rival:900", "Sam:500"}));
        EXPECT_EQ(table.size(), 100);
        EXPECT_EQ(table.GetEntry(1).miAttempts, row.miShownAttempts);
        EXPECT_EQ(table.GetEntry(1).miVehicle, 5);
        EXPECT_EQ(entries[1]->miAttempts, row.miShownAttempts);
        EXPECT_EQ(Record(u"arcade1").miAttemptsTotal, row.miShownAttempts);
        EXPECT_EQ(models->GetLocalPlayerLevelPosition(u"arcade1"), 1);
        EXPECT_EQ(SavingPlatform::Saves(), row.miSaves) << row.miProfileAttempts;
        saving.Stop();
    }

    // A wall of a level no table names changes nothing.
    const std::size_t tables = Profile::maHighScoreTables.size();
    ZarvoLib::Network::NetworkViewModelManager::GetProfile()->UpdateHighScoreList(
        99999, {}, *ZarvoLib::View::mNetworkManager->GetNetworkViewModelManager());
    EXPECT_EQ(Profile::maHighScoreTables.size(), tables);
    EXPECT_EQ(Filled(Profile::maHighScoreTables[u"arcade1"]),
              (std::vector<std::string>{"Rival:900", "Sam:500"}));
    ZarvoLib::Network::NetworkManagerState::mGetFriendNameDelegate = nullptr;
}

// A place as the table holds it.
struct HighScoreListRow {
    vystl::wstring mName;
    std::int32_t miScore, miVehicle, miAttempts;
    bool operator==(const HighScoreListRow&) const = default;
};

// The table's rule written out on a plain list: a new place made for each score, the player's
// old place dropped or kept as the rule says.
void HighScoreListReferenceAdd(std::vector<HighScoreListRow>& rows, const HighScoreListRow& row)
{
    std::size_t insertAt = rows.size();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].miScore < row.miScore) {
            insertAt = i;
            break;
        }
    if (insertAt == rows.size() && rows.size() >= static_cast<std::size_t>(HighScoreList::KI_FULL_SIZE))
        return;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].mName == row.mName) {
            if (i < insertAt) {
                rows[i].miAttempts = row.miAttempts;
                return;
            }
            rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(insertAt), row);
            rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(i + 1));
            return;
        }
    if (rows.size() >= static_cast<std::size_t>(HighScoreList::KI_FULL_SIZE))
        rows.pop_back();
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(std::min(insertAt, rows.size())), row);
}

// Entries reused in place (a listed player's moved up, the last one's taken by a new player)
// leave every place as the rule gives it: seeded runs on a padded table and on one filling up.
TEST(HighScoreListReuse, EveryPlaceIsTheRulesAfterEachScore)
{
    const vystl::wstring names[] = {u"vm", u"a player with a long name", u"b", u"-", u"c"};
    for (const bool padded : {true, false}) {
        for (unsigned seed = 1; seed <= 6; ++seed) {
            std::mt19937 random(seed);
            HighScoreList table;
            std::vector<HighScoreListRow> rows;
            if (padded) {
                table.PadOutScores();
                rows.assign(HighScoreList::KI_FULL_SIZE,
                            HighScoreListRow{HighScoreList::K_EMPTY_NAME, 0, 0, 0});
            }
            for (int step = 0; step < 300; ++step) {
                const HighScoreListRow row{names[random() % 5], static_cast<std::int32_t>(random() % 50),
                                           static_cast<std::int32_t>(random() % 7), step};
                table.AddHighScore(row.mName, row.miScore, row.miVehicle, row.miAttempts);
                HighScoreListReferenceAdd(rows, row);
                ASSERT_EQ(table.size(), static_cast<std::int32_t>(rows.size())) << seed << " step " << step;
                for (std::size_t i = 0; i < rows.size(); ++i) {
                    const ZarvoLib::HighScore& entry = table.GetEntry(static_cast<std::int32_t>(i));
                    ASSERT_EQ(
                        (HighScoreListRow{entry.mName, entry.miScore, entry.miVehicle, entry.miAttempts}),
                        rows[i])
                        << (padded ? "padded" : "filling") << ", seed " << seed << ", step " << step
                        << ", place " << i;
                }
            }
        }
    }
}

// A full table takes a new player's score and a listed player's better one without a heap call
// (each score once made a new entry with a copy of the name).
TEST(HighScoreListReuse, AFullTableTakesScoresWithoutAHeapCall)
{
    HighScoreList table;
    table.PadOutScores();
    const vystl::wstring player = u"vm";
#ifdef HIGH_SCORE_LIST_COUNTS_HEAP_CALLS
    FrameCounters::StartCountingHeapCalls();
#endif
    table.AddHighScore(player, 100, 1, 1); // new: the last empty place's entry
    table.AddHighScore(player, 50, 1, 2); // not better: the attempts only
    table.AddHighScore(player, 300, 2, 3); // better: moved up
#ifdef HIGH_SCORE_LIST_COUNTS_HEAP_CALLS
    FrameCounters::StopCountingHeapCalls();
    EXPECT_EQ(FrameCounters::GetHeapCallCounts().mlProgram, 0);
#endif
    EXPECT_EQ(table.size(), HighScoreList::KI_FULL_SIZE);
    EXPECT_EQ(table.GetEntry(0).miScore, 300);
    EXPECT_EQ(table.GetEntry(0).miAttempts, 3);
    EXPECT_EQ(table.GetEntry(0).miVehicle, 2);
    EXPECT_EQ(table.getFullCount(), 1);
}

} // namespace
