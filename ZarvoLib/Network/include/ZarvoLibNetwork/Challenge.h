#pragma once
// A head-to-head challenge between two players, as far as progression reads it: the complete id
// of the event it is played on. The online services fill it in.

#include <cstdint>

namespace ZarvoLib {
namespace Network {

class Challenge {
public:
    explicit Challenge(std::int32_t eventId = 0) : miEventID(eventId) { }
    std::int32_t getEventID() const { return miEventID; }

private:
    std::int32_t miEventID;
};

} // namespace Network
} // namespace ZarvoLib
