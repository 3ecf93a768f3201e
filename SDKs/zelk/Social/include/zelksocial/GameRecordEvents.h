#pragma once
// The events of the maker's game records: the games a user owns and the games' info. The
// promotion stack reads those replies and raises them; they are declared with the social back end
// because its content operations wait for them and its post-sign-in owned-games request ignores
// them.

namespace zelk {

enum GameRecordEvent : int {
    K_EVENT_GAMES_OWNED = 175,
    K_EVENT_GAMES_OWNED_FAILED = 176,
    K_EVENT_GAME_INFO = 177,
    K_EVENT_GAME_INFO_FAILED = 178,
};

} // namespace zelk
