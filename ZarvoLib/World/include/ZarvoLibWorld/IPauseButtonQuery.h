#pragma once
// Whether a held finger is on the in-game pause button: the world's touch steering (the drive-in
// touch path, the player's swipes and the afterflick's flicks) asks it so that a touch meant for
// the button does not also move the player's vehicle. The HUD, which owns the button, implements
// it and gives it to the world (through WorldUpCalls).

namespace ZarvoLib {

class IPauseButtonQuery {
public:
    virtual bool IsPauseButtonHolding() const = 0;

protected:
    ~IPauseButtonQuery() = default;
};

// The query the world asks from now on, answering the one it replaces; null (the start) answers
// that no finger holds the button. The query outlives its use: the HUD gives its own, which lasts
// the program. Main thread only.
const IPauseButtonQuery* SetPauseButtonQuery(const IPauseButtonQuery* query);
// Whether the given query says a finger holds the pause button (false without a query).
bool IsPauseButtonHolding();

} // namespace ZarvoLib
