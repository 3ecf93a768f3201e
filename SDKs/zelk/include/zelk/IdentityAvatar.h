#pragma once
// One avatar image set of the social service, as the SDK hands it to the game inside a user.

#include <string>

struct IdentityAvatar {
    int avatarId = 0;
    // Image addresses: small, medium and large.
    std::string imageUrl;
    std::string imageUrlMedium;
    std::string imageUrlLarge;
};
