#pragma once
// A friend's score recommendation, as far as progression reads it: the complete id of the event
// it recommends and the friend's gamertag. The online services fill it in.

#include <cstdint>

#include "VySTL/string.h"

namespace ZarvoLib {
namespace Network {

class Recommendation {
public:
    explicit Recommendation(std::int32_t eventId = 0, const vystl::wstring& gamertag = vystl::wstring())
        : miEventID(eventId), mGamertag(gamertag)
    {
    }
    std::int32_t getEventID() const { return miEventID; }
    vystl::wstring getGamertag() const { return mGamertag; }
    // 0 for a friend's own score; other values for stories not about one friend (popular events).
    std::int32_t getRecommendationType() const { return miRecommendationType; }
    void setRecommendationType(std::int32_t type) { miRecommendationType = type; }

private:
    std::int32_t miEventID;
    vystl::wstring mGamertag;
    std::int32_t miRecommendationType = 0;
};

} // namespace Network
} // namespace ZarvoLib
