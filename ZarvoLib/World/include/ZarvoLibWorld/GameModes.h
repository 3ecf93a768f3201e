#pragma once
// The game's three modes, the ways an event of one is started, and the mode of the level being
// played. The progression sets the mode when a level is chosen and takes these names as its own
// (Progression::EGameMode, Progression::getCurrentGameMode); the world, the vehicles, the features
// and the HUD, which sit below it, ask the mode here. Static; main thread only.

namespace ZarvoLib {

class GameModes {
public:
    enum EGameMode : int {
        E_GAME_MODE_NONE = -1,
        E_GAME_MODE_CLASSIC = 0, // Vova Ra
        E_GAME_MODE_ARCADE = 1, // Zeru Rezi
        E_GAME_MODE_ENDLESS = 2, // Zidi Zudi
    };
    enum EGameModeType : int {
        E_GAME_MODE_TYPE_NONE = -1,
        E_GAME_MODE_TYPE_NORMAL = 0,
        E_GAME_MODE_TYPE_RECOMMENDATION = 1,
        E_GAME_MODE_TYPE_CHALLENGE = 2,
    };

    static EGameMode getCurrentGameMode() { return meCurrentGameMode; }

protected:
    static inline EGameMode meCurrentGameMode = E_GAME_MODE_NONE;
};

} // namespace ZarvoLib
