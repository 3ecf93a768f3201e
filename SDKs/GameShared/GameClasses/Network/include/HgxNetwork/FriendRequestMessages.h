#pragma once
// The friend-list messages of the online services: requests that add, remove and look up friends
// on the server's friend list, subscriptions to its changes, the look-up's longer result and the
// update a subscription receives. Names are player names of 20 bytes (19 and a zero).

#include <cstdint>

#include "HgxNetwork/PlayerName.h"
#include "HgxNetwork/ServerServiceMessages.h"

namespace HgxNetwork {

enum EFriendRequestType : int32_t {
    E_REQUEST_ADD_FRIEND = 30,
    E_REQUEST_ADD_FRIEND_BY_CORVA_ID = 31,
    E_REQUEST_ADD_FRIENDS = 32,
    E_REQUEST_REMOVE_FRIEND = 33,
    E_REQUEST_REMOVE_FRIEND_BY_CORVA_ID = 34,
    E_REQUEST_REMOVE_FRIENDS = 35,
    E_REQUEST_LOOKUP_CORVA_USER = 37,
    // Never answered while the user stays signed in: each friend added or removed arrives as an
    // update of the subscription.
    E_REQUEST_SUBSCRIBE_FRIEND_ADDED = 45,
    E_REQUEST_SUBSCRIBE_FRIEND_REMOVED = 46,
};

// Types 30, 33 and 37.
struct ServerServiceFriendRequest {
    ServerServiceRequest mHeader;
    PlayerName mName;
};

// Types 31 and 34.
struct ServerServiceFriendByIdRequest {
    ServerServiceRequest mHeader;
    int64_t miCorvaId;
};

// Up to 100 names and their count.
struct FriendArray {
    static constexpr int32_t KI_CAPACITY = 100;
    int32_t miCount;
    PlayerName maNames[KI_CAPACITY];
};

// Types 32 and 35.
struct ServerServiceFriendsRequest {
    ServerServiceRequest mHeader;
    FriendArray mFriends;
};

// The result of a look-up (type 37): found or not, the user's first-party id and online id.
struct ServerServiceLookupUserResult {
    ServerServiceResult mResult;
    int32_t miFound;
    int64_t miExternalId;
    int64_t miCorvaId;
};
static_assert(sizeof(ServerServiceLookupUserResult) == 32, "a result is at most 32 bytes");

// The update of a subscription: the subscriber's operation id and the friend's name (the name
// "UNUSED" for a removal).
struct ServerServiceFriendUpdate {
    ServerServiceUpdate mUpdate;
    uint8_t maReserved[40];
    char macName[PlayerName::KI_SIZE];
};
static_assert(sizeof(ServerServiceFriendUpdate) == 64, "the friend's name sits at byte 44 of 64");

} // namespace HgxNetwork
