#pragma once
// A head-to-head challenge between the player and a rival: whose turn it is, the rival, the
// history between them and, for a running challenge, the level, the score to beat and the vehicle.
// Built from one element of a reply's "YourTurn", "TheirTurn" or "Starts" array; the type decides
// which members are read (a start reads no level, score, vehicle or start time; their turn no
// vehicle or start time). The rival's name and the level are looked up once, when it is built.
// Read-only once built, except through the setters the tests use.

#include <cstdint>

#include "VySTL/string.h"

namespace HgxJson {
class JsonObjectNode;
}

namespace ZarvoLib {

class Level;

namespace Network {

class Challenge {
public:
    // 0: the player's turn; 1: the rival's turn; 2: a challenge the player is starting.
    enum EChallengeType : std::int32_t {
        E_CHALLENGE_TYPE_HEAD_TO_HEAD = 0,
        E_CHALLENGE_TYPE_THEIR_TURN = 1,
        E_CHALLENGE_TYPE_NEW = 2,
    };

    // The catalogue's level of a game-mode complete id and its display name; false (level null)
    // when no level has that id. The level catalogue gives its own (it sits above this layer).
    using LevelLookup = bool (*)(std::int32_t completeId, Level*& level, vystl::wstring& displayName);
    // Returns the lookup it replaces.
    static LevelLookup SetLevelLookup(LevelLookup lookup)
    {
        const LevelLookup replaced = spLevelLookup;
        spLevelLookup = lookup;
        return replaced;
    }
    static LevelLookup GetLevelLookup() { return spLevelLookup; }

    explicit Challenge(std::int32_t eventId = 0, EChallengeType type = E_CHALLENGE_TYPE_HEAD_TO_HEAD)
        : meChallengeType(type), miEventID(eventId)
    {
    }
    // Reads the element's members as its type allows; absent members leave empty texts and 0.
    Challenge(EChallengeType type, const HgxJson::JsonObjectNode* challenge);

    EChallengeType getChallengeType() const { return meChallengeType; }
    void setChallengeType(EChallengeType type) { meChallengeType = type; }
    vystl::wstring getTheirName() const { return mTheirName; }
    void setTheirName(const vystl::wstring& name) { mTheirName = name; }
    std::int64_t getTheirId() const { return miTheirId; }
    std::int32_t getTotalPlayed() const { return miTotalPlayed; }
    std::int32_t getYourLastScore() const { return miYourLastScore; }
    std::int32_t getTheirLastScore() const { return miTheirLastScore; }
    std::int32_t getYourStreak() const { return miYourStreak; }
    std::int32_t getTheirStreak() const { return miTheirStreak; }
    std::int32_t getYourLastStreak() const { return miYourLastStreak; }
    std::int32_t getTheirLastStreak() const { return miTheirLastStreak; }
    vystl::wstring getLastCompleteTime() const { return mLastCompleteTime; }
    std::int32_t getNewScore() const { return miNewScore; }
    void setNewScore(std::int32_t score) { miNewScore = score; }
    // The level's game-mode complete id; 0 for a start.
    std::int32_t getEventID() const { return miEventID; }

    // Fields without a getter of their own, for the tests and the challenge screens.
    Level* getLevel() const { return mpLevel; }
    const vystl::wstring& getEventName() const { return mEventName; }
    const vystl::wstring& getStartTime() const { return mStartTime; }
    std::int32_t getVehicle() const { return miVehicle; }

private:
    static inline LevelLookup spLevelLookup = nullptr;

    EChallengeType meChallengeType;
    vystl::wstring mTheirName;
    // Not owned: the catalogue's.
    Level* mpLevel = nullptr;
    vystl::wstring mEventName;
    std::int64_t miTheirId = 0;
    std::int32_t miTotalPlayed = 0;
    std::int32_t miYourLastScore = 0;
    std::int32_t miTheirLastScore = 0;
    std::int32_t miYourStreak = 0;
    std::int32_t miTheirStreak = 0;
    std::int32_t miYourLastStreak = 0;
    std::int32_t miTheirLastStreak = 0;
    vystl::wstring mLastCompleteTime;
    vystl::wstring mStartTime;
    std::int32_t miNewScore = 0;
    std::int32_t miEventID;
    std::int32_t miVehicle = 0;
};

} // namespace Network
} // namespace ZarvoLib
