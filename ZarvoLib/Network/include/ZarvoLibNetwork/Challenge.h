#pragma once
// A head-to-head challenge between two players, as far as progression and the score display read
// it: the complete id of the event it is played on, the challenge's type (whose turn it is), the
// rival's name and the score posted. The online services fill it in.

#include <cstdint>

#include "VySTL/string.h"

namespace ZarvoLib {
namespace Network {

class Challenge {
public:
    // 0: the player's turn; 1: the rival's turn; 2: a challenge the player is starting.
    enum EChallengeType : std::int32_t {
        E_CHALLENGE_TYPE_HEAD_TO_HEAD = 0,
        E_CHALLENGE_TYPE_THEIR_TURN = 1,
        E_CHALLENGE_TYPE_NEW = 2,
    };

    explicit Challenge(std::int32_t eventId = 0, EChallengeType type = E_CHALLENGE_TYPE_HEAD_TO_HEAD)
        : miEventID(eventId), meChallengeType(type)
    {
    }
    std::int32_t getEventID() const { return miEventID; }
    EChallengeType getChallengeType() const { return meChallengeType; }
    void setChallengeType(EChallengeType type) { meChallengeType = type; }
    vystl::wstring getTheirName() const { return mTheirName; }
    void setTheirName(const vystl::wstring& name) { mTheirName = name; }
    std::int32_t getNewScore() const { return miNewScore; }
    void setNewScore(std::int32_t score) { miNewScore = score; }

private:
    std::int32_t miEventID;
    EChallengeType meChallengeType;
    vystl::wstring mTheirName;
    std::int32_t miNewScore = 0;
};

} // namespace Network
} // namespace ZarvoLib
