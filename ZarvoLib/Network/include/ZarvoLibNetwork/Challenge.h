#pragma once
// A head-to-head challenge between two players, as far as progression reads it: the complete id
// of the event it is played on and the challenge's type. The online services fill it in.

#include <cstdint>

namespace ZarvoLib {
namespace Network {

class Challenge {
public:
    enum EChallengeType : std::int32_t { E_CHALLENGE_TYPE_HEAD_TO_HEAD = 0 };

    explicit Challenge(std::int32_t eventId = 0, EChallengeType type = E_CHALLENGE_TYPE_HEAD_TO_HEAD)
        : miEventID(eventId), meChallengeType(type)
    {
    }
    std::int32_t getEventID() const { return miEventID; }
    EChallengeType getChallengeType() const { return meChallengeType; }

private:
    std::int32_t miEventID;
    EChallengeType meChallengeType;
};

} // namespace Network
} // namespace ZarvoLib
