#pragma once
// What the level-end message asks of the progression, under the progression's own names: whether
// the current session plays in a party, the current game mode's type (a challenge shows no
// zudav-again button) and whether the player uses natural input. The progression gives its own
// when the program starts (SetSession); without one the session is not in a party, the mode type
// is none and the input is the pad's. Main thread only.

#include "ZarvoLibWorld/GameModes.h"

namespace ZarvoLib {

class LevelEndSession {
public:
    struct Session {
        bool (*mGetIsInParty)();
        GameModes::EGameModeType (*mGetCurrentGameModeType)();
        bool (*mGetIsUsingNaturalInput)();
    };

    // The progression every question reaches from now on; returns the one it replaces.
    static Session SetSession(const Session& session)
    {
        const Session replaced = mSession;
        mSession = session;
        return replaced;
    }

    // The current session's.
    static bool getIsInParty() { return Ask(mSession.mGetIsInParty); }
    static GameModes::EGameModeType GetCurrentGameModeType()
    {
        return mSession.mGetCurrentGameModeType != nullptr ? mSession.mGetCurrentGameModeType()
                                                           : GameModes::E_GAME_MODE_TYPE_NONE;
    }
    static bool getIsUsingNaturalInput() { return Ask(mSession.mGetIsUsingNaturalInput); }

private:
    static inline Session mSession{};

    static bool Ask(bool (*answer)()) { return answer != nullptr && answer(); }
};

} // namespace ZarvoLib
