#pragma once
// The service paths that several of the UI's loopback tests route on the test server.

namespace uiLoopback {

// Every game's news feeds of the signed-in user.
inline constexpr const char* K_FEEDS = "/m2u/api/core/getUserFeedsForAllGames";
// The users registered with any of the given e-mail addresses.
inline constexpr const char* K_EMAIL_SEARCH = "/user/api/core/searchUserByEmails";

} // namespace uiLoopback
