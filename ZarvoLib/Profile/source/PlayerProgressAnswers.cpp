/*
 * Answers the HUD's questions about the player's progress by forwarding each one to Profile or
 * Progression at the moment it is asked. The answering object has no fields of its own, so there
 * is nothing to refresh when the level, the player or the session changes. Callers reach it
 * through PlayerProgressAnswers and see only the query interface.
 */
#include "PlayerProgressAnswers.h"

#include "ZarvoLibProfile/HighScoreList.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProfile/Progression.h"

namespace ZarvoLib {

namespace {

// Each answer is the profile's or the progression's static of the same name.
class ProfileProgressAnswers final : public IPlayerProgressQuery {
public:
    bool CurrentPlayerIsAProfilePlayer() const override { return Profile::CurrentPlayerIsAProfilePlayer(); }
    const PlayerLevelData* GetCurrentProfilePlayerLevelData(const vystl::wstring& levelName) const override
    {
        return Profile::GetCurrentProfilePlayerLevelData(levelName);
    }
    int GetCurrentPlayerPersonalBest(const vystl::wstring& levelName) const override
    {
        return Profile::GetCurrentPlayerPersonalBest(levelName);
    }
    vystl::vector<HighScoreRow> GetCurrentLevelHighScores() const override
    {
        // Without a table for the level the answer is an empty list, not an error. The rows keep
        // the table's order, and any placeholder rows are passed on with the rest, so the number
        // of rows is not the number of real scores.
        vystl::vector<HighScoreRow> rows;
        if (const HighScoreList* table = Profile::GetCurrentLevelHighScores())
            for (std::int32_t i = 0; i < table->size(); ++i)
                rows.push_back({table->GetEntry(i).mName, table->GetEntry(i).miScore});
        return rows;
    }
    std::int32_t GetCurrentLevelScore(const vystl::wstring& playerName) const override
    {
        return Profile::GetCurrentLevelScore(playerName);
    }
    bool DoesPlayerHaveStarAward(int index) const override { return Profile::DoesPlayerHaveStarAward(index); }

    std::int32_t GetTotalStarsWon() const override { return Progression::GetTotalStarsWon(); }
    // This answer goes through the current session, so a session has to exist when it is asked.
    bool getIsInParty() const override { return Progression::getCurrentSession()->getIsInParty(); }
    bool getIsUsingNaturalInput() const override { return Progression::getIsUsingNaturalInput(); }
    vystl::wstring getCurrentLevelName() const override { return Progression::getCurrentLevelName(); }
    GameModes::EGameModeType GetCurrentGameModeType() const override
    {
        return Progression::GetCurrentGameModeType();
    }
    const Network::Challenge* getCurrentChallengeData() const override
    {
        return Progression::getCurrentChallengeData();
    }
    const Network::Recommendation* getCurrentReccomendationData() const override
    {
        return Progression::getCurrentReccomendationData();
    }
};

} // namespace

const IPlayerProgressQuery& PlayerProgressAnswers()
{
    // Made on the first call and kept until the program ends, so the reference can be held on to.
    static const ProfileProgressAnswers answers;
    return answers;
}

} // namespace ZarvoLib
