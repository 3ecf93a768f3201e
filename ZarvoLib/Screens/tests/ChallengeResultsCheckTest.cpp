// The check of the challenge lists against the profile's challenge history: stale rows dropped
// first, then the challenges with results the player has not seen.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ZarvoLibNetwork/FerrobyReply.h"
#include "ZarvoLibNetwork/NetworkViewModelManager.h"
#include "ZarvoLibProfile/Profile.h"
#include "ChallengeResultsCheck.h"

namespace {

class ChallengeResultsCheckTest : public testing::Test {
protected:
    using Rows = std::vector<std::pair<std::int64_t, std::int32_t>>;

    void SetUp() override
    {
        ZarvoLib::Profile::DisableSaving(true);
        ZarvoLib::Profile::AddPlayerProfile(u"Sam");
    }
    void TearDown() override
    {
        ZarvoLib::Profile::Reset();
        ZarvoLib::Profile::DisableSaving(false);
    }

    // The three lists as a page reply with these (rival id, total played) entries leaves them.
    void GiveLists(const Rows& starts, const Rows& yourTurn, const Rows& theirTurn)
    {
        std::u16string page = u"{";
        const std::pair<const char16_t*, const Rows*> lists[] = {
            {u"Starts", &starts}, {u"YourTurn", &yourTurn}, {u"TheirTurn", &theirTurn}};
        for (const auto& [name, rows] : lists) {
            page += page.size() > 1 ? u", \"" : u"\"";
            page += name;
            page += u"\": [";
            for (std::size_t i = 0; i < rows->size(); ++i) {
                const std::string entry = std::string(i > 0 ? ", " : "") + "{\"TheirId\": \"" +
                                          std::to_string((*rows)[i].first) + "\", \"TotalPlayed\": \"" +
                                          std::to_string((*rows)[i].second) + "\"}";
                page += std::u16string(entry.begin(), entry.end());
            }
            page += u"]";
        }
        page += u"}";
        ZarvoLib::Network::FerrobyReplyReader reader;
        reader.Construct(1 << 20);
        ZarvoLib::Network::FerrobyReplyContents contents;
        ASSERT_TRUE(reader.Read(ZarvoLib::Network::E_FERROBY_PAGE, page.c_str(), page.size(), contents));
        mModels.setChallengeLists(contents.maYourTurn, contents.maTheirTurn, contents.maStarts);
    }
    static void GiveHistory(const Rows& rows)
    {
        for (const auto& [rival, played] : rows)
            ZarvoLib::Profile::SetChallengeDataForPlayer(rival, played);
    }
    static Rows History()
    {
        Rows rows;
        for (const ZarvoLib::ChallengeHistoryData& row : ZarvoLib::Profile::GetChallengeHistoryList())
            rows.emplace_back(row.miCorvaId, row.miTotalPlayed);
        return rows;
    }

    ZarvoLib::Network::NetworkViewModelManager mModels;
};

TEST_F(ChallengeResultsCheckTest, StaleHistoryRowsAreRemovedAndTheOthersKeptInOrder)
{
    GiveHistory({{1, 3}, {2, 5}, {3, 4}, {4, 2}, {5, 6}, {6, 4}, {5000000007LL, 1}});
    GiveLists(/*starts*/ {{1, 3}, {6, 1}},
              /*your turn*/ {{2, 4}, {5, 9}, {5000000007LL, 2}},
              /*their turn*/ {{5, 2}, {4, 2}, {6, 8}});
    ZarvoLib::ChallengeResultsCheck::CheckForProfileDeletes(mModels);
    // Rival 1: the same count, kept. Rival 2: the server's count went back, removed. Rival 3: in
    // no list, removed. Rival 4: the same count in the last list, kept. Rival 5: the last match
    // (their turn, 2 < 6) decides, removed although your-turn's 9 is higher. Rival 6: the last
    // match (8) decides, kept although the starts' 1 is lower. An id past 32 bits matches whole.
    EXPECT_EQ(History(), (Rows{{1, 3}, {4, 2}, {6, 4}, {5000000007LL, 1}}));
}

TEST_F(ChallengeResultsCheckTest, WithNoChallengesEveryRowGoesAndAnEmptyHistoryStaysEmpty)
{
    GiveLists({}, {}, {});
    ZarvoLib::ChallengeResultsCheck::CheckForProfileDeletes(mModels);
    EXPECT_TRUE(History().empty());
    GiveHistory({{1, 1}, {2, 2}});
    ZarvoLib::ChallengeResultsCheck::CheckForProfileDeletes(mModels);
    EXPECT_TRUE(History().empty());
}

// The removal comes before the look for new results: a rival whose count went back is recorded
// afresh with the server's count and not reported; one whose count grew is reported, top last.
TEST_F(ChallengeResultsCheckTest, ARivalWhoseCountWentBackIsRecordedAfreshNotReported)
{
    GiveHistory({{2, 5}, {7, 1}, {8, 3}});
    GiveLists({}, /*your turn*/ {{2, 4}, {7, 2}}, /*their turn*/ {{8, 4}});
    const vystl::vector<ZarvoLib::Network::Challenge*> arrived =
        ZarvoLib::ChallengeResultsCheck::CheckForNewChallengeResults(mModels);
    ASSERT_EQ(arrived.size(), 2u);
    EXPECT_EQ(arrived[0]->getTheirId(), 7);
    EXPECT_EQ(arrived[1]->getTheirId(), 8);
    EXPECT_EQ(History(), (Rows{{7, 1}, {8, 3}, {2, 4}}));
}

} // namespace
