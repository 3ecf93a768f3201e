// The largest save the game writes, and the bounds the writer keeps so that no save of the game
// grows beyond it (a load refuses a file larger than this size).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SaveStreamTestSupport.h"
#include "TestSupport/SavedPlayers.h"
#include "ZarvoLibLevel/LevelMakers.h"
#include "ZarvoLibProfile/PlayerListXMLData.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProgression/Levels.h"
#include "ZarvoLibWorld/VehicleType.h"
#include "ZarvoLibWorld/VehicleTypes.h"
#include "ZarvoLibView/View.h"

namespace {

using SaveTest::Bytes;
using SaveTest::StreamOf;
using namespace ZarvoLib;

class MaximumSaveSize : public testing::Test {
protected:
    void SetUp() override
    {
        ZarvoLib::LevelMakers::GiveCatalogue();
        Levels::Setup();
        VehicleTypes::SetPlayerVehicles();
        Profile::muMaximumSerialisedSize = 0;
    }
    void TearDown() override
    {
        Levels::Clear();
        Profile::muMaximumSerialisedSize = 0;
    }

    // One player with the name, a record of every level and player vehicle and rows history rows
    // (row k: rival k, k played).
    static PlayerListXMLData FullSave(const vystl::wstring& name, int rows)
    {
        PlayerListXMLData list;
        PlayerXMLData& player = list.mPlayersData.emplace_back(name);
        for (const auto& [levelName, level] : Levels::maAllLevels)
            player.maLevels.emplace_back().mName = levelName;
        for (const vystl::wstring& vehicle : VehicleTypes::maPlayerVehicles)
            player.maVehicles.emplace_back().mName = vehicle;
        for (int k = 1; k <= rows; ++k)
            player.maChallengeHistories.push_back({k, k});
        return list;
    }
};

TEST_F(MaximumSaveSize, APlayerWithEveryLevelAndVehicleAndAHundredRowsIs27763Bytes)
{
    ASSERT_EQ(Levels::maAllLevels.size(), 54u);
    ASSERT_EQ(VehicleTypes::maPlayerVehicles.size(), 7u);
    EXPECT_EQ(StreamOf(FullSave(View::K_LONGEST_NAME, 100)).size(), 27763u);
    // A new player's save: a 16-unit name, every level and vehicle, the start vehicle last used.
    PlayerListXMLData fresh = FullSave(View::K_LONGEST_NAME, 0);
    fresh.mPlayersData[0].msLastUsedVehicleName = u"medium_player_red";
    EXPECT_EQ(StreamOf(fresh).size(), 20997u);
}

TEST_F(MaximumSaveSize, TheSizeAllowsTheLongestLastVehicleAndLoginName)
{
    // The longest vehicle names have 22 units ("lightest_player_yellow").
    size_t longest = 0;
    for (const VehicleType& type : VehicleTypes::maTypes)
        longest = std::max(longest, type.mName.size());
    ASSERT_EQ(longest, 22u);
    EXPECT_EQ(Profile::getMaximumSerialisedSize(), 27763u + 2 * 22 + 2 * 64);
    EXPECT_EQ(Profile::muMaximumSerialisedSize, 27935u);
}

TEST_F(MaximumSaveSize, ASecondCallGivesTheFirstResultWithoutBuildingAgain)
{
    const std::uint32_t first = Profile::getMaximumSerialisedSize();
    Levels::Clear();
    EXPECT_EQ(Profile::getMaximumSerialisedSize(), first);
}

TEST_F(MaximumSaveSize, NoSaveOfOnePlayerGrowsBeyondIt)
{
    PlayerListXMLData list = FullSave(u"A name much longer than sixteen units", 150);
    PlayerXMLData& player = list.mPlayersData[0];
    player.msLastUsedVehicleName = u"lightest_player_purple";
    player.msVyLoginUserName.assign(300, u'L');
    SaveTest::RandomFields random(1);
    player.mSendChallengeData = {random.Int64(), 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, true};
    const Bytes bytes = StreamOf(list);
    EXPECT_EQ(bytes.size(), Profile::getMaximumSerialisedSize());

    PlayerListXMLData read;
    ASSERT_TRUE(PlayerListXMLData::TryReadFromBytes(bytes.data(), static_cast<int>(bytes.size()), read));
    const PlayerXMLData& back = read.mPlayersData.at(0);
    EXPECT_EQ(back.mName, u"A name much long");
    EXPECT_EQ(back.msVyLoginUserName, vystl::wstring(64, u'L'));
    ASSERT_EQ(back.maChallengeHistories.size(), 100u);
    EXPECT_EQ(back.maChallengeHistories.front().miCorvaId, 51) << "the oldest rows go";
    EXPECT_EQ(back.maChallengeHistories.back().miCorvaId, 150);
    // The record in memory keeps what it holds.
    EXPECT_EQ(player.maChallengeHistories.size(), 150u);
    EXPECT_EQ(player.msVyLoginUserName.size(), 300u);
}

TEST_F(MaximumSaveSize, ACutNeverSplitsASurrogatePair)
{
    const struct {
        const char16_t* name;
        const char16_t* kept;
    } cases[] = {
        // 15 units and a pair: the pair would be split, so it goes whole.
        {u"abcdefghijklmno\U0001F600", u"abcdefghijklmno"},
        // 14 units and a pair: it fits.
        {u"abcdefghijklmn\U0001F600x", u"abcdefghijklmn\U0001F600"},
        // A lone low surrogate at the cut is kept as any unit is.
        {u"abcdefghijklmno\xDC00xyz", u"abcdefghijklmno\xDC00"},
    };
    for (const auto& c : cases) {
        const Bytes bytes = StreamOf(PlayerXMLData(c.name));
        PlayerXMLData* read = nullptr;
        ASSERT_TRUE(PlayerXMLData::TryReadFromBytes(bytes.data(), static_cast<int>(bytes.size()), &read));
        const std::unique_ptr<PlayerXMLData> owned(read);
        EXPECT_EQ(read->mName, c.kept);
    }
}

} // namespace
