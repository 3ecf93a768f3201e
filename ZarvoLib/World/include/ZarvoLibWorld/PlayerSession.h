#pragma once
// Where the player's side of the world asks its questions of the session being played: the
// progression's answers, or, without them, one player with no vehicle chosen. Static; main thread
// only.

#include "ZarvoLibWorld/IPlayerSession.h"

namespace ZarvoLib {

class PlayerSession {
public:
    // The answers given from now on (null: none); returns the ones they replace.
    static const IPlayerSession* SetHandler(const IPlayerSession* handler);
    static const IPlayerSession& Get();
};

} // namespace ZarvoLib
