#pragma once
// A friend's score recommendation, as far as progression reads it: the complete id of the event
// it recommends. The online services fill it in.

#include <cstdint>

namespace ZarvoLib {
namespace Network {

class Recommendation {
public:
    explicit Recommendation(std::int32_t eventId = 0) : miEventID(eventId) { }
    std::int32_t getEventID() const { return miEventID; }

private:
    std::int32_t miEventID;
};

} // namespace Network
} // namespace ZarvoLib
