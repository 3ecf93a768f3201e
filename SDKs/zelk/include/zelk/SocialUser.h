#pragma once
// A user of the social service as the SDK hands it to the game. Ids are decimal texts; an empty
// id means the user has none.

#include <optional>
#include <string>

#include "zelk/IdentityAvatar.h"

struct SocialUser {
    // The values of the two flags.
    static constexpr int KI_FLAG_NOT_FETCHED = 0;
    static constexpr int KI_FLAG_NO = 1;
    static constexpr int KI_FLAG_YES = 2;

    std::string displayname;
    std::string username;
    // The mobile back end's id of the user.
    std::string vymobileUserId;
    // The account service's id of the user.
    std::string quorvexId;
    std::optional<IdentityAvatar> avatar;
    // Whether the user plays this game: KI_FLAG_NOT_FETCHED, KI_FLAG_NO or KI_FLAG_YES.
    int is_app_user = KI_FLAG_NOT_FETCHED;
    int is_friend = KI_FLAG_NOT_FETCHED;
};
