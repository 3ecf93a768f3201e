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

private:
    std::int32_t miEventID;
    vystl::wstring mGamertag;
};

} // namespace Network
} // namespace ZarvoLib
