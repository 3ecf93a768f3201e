#pragma once
// What the HUD asks of the player's profile and progression: whether a profile player plays, the
// level's record, best and local high-score table, the stars won (in the level and in total), how
// the event was started (its mode type, the challenge or the recommendation), whether the current
// session plays in a party and the natural input. The score, the stars, the aftermath, the
// try-again message and the level-end message ask it. Each question keeps the profile's or the
// progression's own name. The profile implements
// it and gives it to PlayerProgressQuery; without it no profile player plays and nothing is
// recorded.

#include <cstdint>

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "ZarvoLibWorld/GameModes.h"

namespace ZarvoLib {

class PlayerLevelData;
namespace Network {
class Challenge;
class Recommendation;
} // namespace Network

class IPlayerProgressQuery {
public:
    // One place of a level's local high-score table as the HUD reads it.
    struct HighScoreRow {
        vystl::wstring mName;
        std::int32_t miScore = 0;
    };

    // The profile's answers.
    virtual bool CurrentPlayerIsAProfilePlayer() const { return false; }
    // The progress record of the named level; null without one.
    virtual const PlayerLevelData* GetCurrentProfilePlayerLevelData(const vystl::wstring& /*levelName*/) const
    {
        return nullptr;
    }
    virtual int GetCurrentPlayerPersonalBest(const vystl::wstring& /*levelName*/) const { return 0; }
    // The current level's local table, best first.
    virtual vystl::vector<HighScoreRow> GetCurrentLevelHighScores() const { return {}; }
    // The current level's score for that name; 0 when the name has no place.
    virtual std::int32_t GetCurrentLevelScore(const vystl::wstring& /*playerName*/) const { return 0; }
    virtual bool DoesPlayerHaveStarAward(int /*index*/) const { return false; }

    // The progression's answers.
    virtual std::int32_t GetTotalStarsWon() const { return 0; }
    // The current session's (Progression::getCurrentSession()->getIsInParty()).
    virtual bool getIsInParty() const { return false; }
    virtual bool getIsUsingNaturalInput() const { return false; }
    virtual vystl::wstring getCurrentLevelName() const { return {}; }
    virtual GameModes::EGameModeType GetCurrentGameModeType() const
    {
        return GameModes::E_GAME_MODE_TYPE_NONE;
    }
    virtual const Network::Challenge* getCurrentChallengeData() const { return nullptr; }
    virtual const Network::Recommendation* getCurrentReccomendationData() const { return nullptr; }

protected:
    ~IPlayerProgressQuery() = default;
};

} // namespace ZarvoLib
