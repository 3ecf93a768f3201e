#pragma once
// The player's progression through the game: sessions, the current level and stage, unlocks.
// Static; main thread only. In this form only the set-ups (the one-time set-up builds the level
// catalogue), the level and stage being played, the level restart (counted), the current session
// and the current location exist.

#include <cstdint>

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "ZarvoLibProfile/Session.h"

namespace ZarvoLib {

class Level;
class Stage;

// The total of stars that opens a player vehicle (named in red).
struct VehicleUnlock {
    std::int32_t miStarsRequired = 0;
    vystl::wstring mVehicleName;
};

class Progression {
public:
    // The three game modes, numbered as the vehicles and the level screen compare them.
    enum EGameMode : int { E_GAME_MODE_CLASSIC = 0, E_GAME_MODE_ARCADE = 1, E_GAME_MODE_ENDLESS = 2 };

    // One-time set-up when the view initialises: builds the level catalogue (Levels::Setup) and
    // the vehicle unlock table.
    static void Construct();
    // The stars the current profile player has won in the levels of every location (only stars
    // already stored in the level records count).
    static std::int32_t GetTotalStarsWon();
    // One-time set-up in the deferred load.
    static void Prepare();
    // The level is played again from its start.
    static void RestartLevel() { ++mCounters.miRestartLevel; }
    // Whether the player plays by natural input (body tracking): never on this platform.
    static bool getIsUsingNaturalInput() { return false; }
    // The stage being played, null before one is loaded. Not owned.
    static Stage* getCurrentStage() { return mpCurrentStage; }
    static void setCurrentStage(Stage* stage) { mpCurrentStage = stage; }
    // The level being played (its stages in order), null before one is chosen. Not owned.
    static Level* getCurrentLevel() { return mpCurrentLevel; }
    static void setCurrentLevel(Level* level) { mpCurrentLevel = level; }
    // The mode of the level being played; classic until a level sets it.
    static EGameMode getCurrentGameMode() { return meCurrentGameMode; }
    static void setCurrentGameMode(EGameMode mode) { meCurrentGameMode = mode; }
    // The current stage's index in the current level, from 0.
    static int getCurrentStageIndex() { return miCurrentStageIndex; }
    static void setCurrentStageIndex(int index) { miCurrentStageIndex = index; }
    // The stage after the current one: its index plus 1, or 0 when that is past the level's last
    // stage (or there is no level).
    static int getNextStageIndex();
    // The session being played; never null.
    static Session* getCurrentSession() { return &mCurrentSession; }
    // The index, from 0, of the current junction's location among the catalogue's six. Until the
    // catalogue exists it is whatever setCurrentLocationIndex set (0 at start).
    static int getCurrentLocationIndex() { return miCurrentLocationIndex; }
    static void setCurrentLocationIndex(int index) { miCurrentLocationIndex = index; }

    // Test aids: calls since start (or the last ResetCounters).
    struct Counters {
        int miConstruct = 0;
        int miPrepare = 0;
        int miRestartLevel = 0;
    };
    static const Counters& GetCounters() { return mCounters; }
    static void ResetCounters() { mCounters = Counters(); }

    // The vehicles that open with stars, in the order they open.
    static vystl::vector<VehicleUnlock> maVehicleUnlockThresholds;

private:
    static Counters mCounters;
    static inline Stage* mpCurrentStage = nullptr;
    static inline Level* mpCurrentLevel = nullptr;
    static inline int miCurrentStageIndex = 0;
    static inline Session mCurrentSession;
    static inline int miCurrentLocationIndex = 0;
    static inline EGameMode meCurrentGameMode = E_GAME_MODE_CLASSIC;
};

} // namespace ZarvoLib
