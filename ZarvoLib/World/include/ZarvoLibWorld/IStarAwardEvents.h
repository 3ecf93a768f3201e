#pragma once
// The moments of play the star awards count that the game below them reaches first: the
// aftermath triggered with its multiplier and the super feature's power bar set to its
// percentage. The star awards implement them under their own names and give themselves to
// StarAwardEvents; the HUD, which sees these moments, tells them.

namespace ZarvoLib {

class IStarAwardEvents {
public:
    virtual void OnAftermath(int /*multiplier*/) { }
    virtual void OnSuperFeaturePowerSet(int /*percentage*/) { }

protected:
    ~IStarAwardEvents() = default;
};

} // namespace ZarvoLib
