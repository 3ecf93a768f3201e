#pragma once
// One friend suggestion of the web components: the player to add, how many friends the player
// shares with them (naming up to two) and their star total. Built from one element of a reply's
// "friends" array; it copies every text. Read-only once built.

#include <cstdint>

#include "VySTL/string.h"

namespace HgxJson {
class JsonObjectNode;
}

namespace ZarvoLib {
namespace Network {

class FriendRecommendation {
public:
    // A count the reply does not carry.
    static constexpr std::int32_t KI_ABSENT = -1;

    explicit FriendRecommendation(const HgxJson::JsonObjectNode* suggestion);

    vystl::wstring getFriendToAdd() const { return mFriendToAdd; }
    std::int32_t getMutualFriends() const { return miMutualFriends; }
    std::int32_t getOtherMutualFriends() const { return miOtherMutualFriends; }
    vystl::wstring getFriend1() const { return mFriend1; }
    vystl::wstring getFriend2() const { return mFriend2; }
    // No getter in the game: the view-model manager files the stars under the gamertag.
    std::int32_t getStars() const { return miStars; }

private:
    vystl::wstring mFriendToAdd;
    std::int32_t miMutualFriends = KI_ABSENT;
    std::int32_t miOtherMutualFriends = KI_ABSENT;
    std::int32_t miStars = KI_ABSENT;
    vystl::wstring mFriend1;
    vystl::wstring mFriend2;
};

} // namespace Network
} // namespace ZarvoLib
