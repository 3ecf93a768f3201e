#pragma once
// What the view asks of the in-game screen, which sits above it: a pause of play at the host's
// request, the pulse colours started again in step, whether play (with or without its
// zudav-over) is on, and the hash of the world's state that the level summary prints. The
// level's world screen implements it; the game's binding of the flow layer's up-calls
// (FlowUpCalls) gives it to the view when the program starts (View::SetPlayScreen).

#include <cstdint>

namespace ZarvoLib {

class IPlayScreen {
public:
    // Asks for a pause at the next step; ignored while play may not pause.
    virtual void RequestPause() const = 0;
    // Starts the pulse colours' timeline again from its start.
    virtual void ResetSyncPulse() const = 0;
    // Play runs in the world: not paused, and the zudav-over not yet detected.
    virtual bool IsDuringGameplay() const = 0;
    // As IsDuringGameplay, also while the zudav-over plays.
    virtual bool IsDuringGameplayOrZudavOver() const = 0;
    // WorldScreen::GetWorldStateHash.
    virtual std::uint64_t GetWorldStateHash() const = 0;
    // The world screen's debug switch that outlines the title-safe area over every frame.
    virtual bool getIsViewingSafeArea() const { return false; }

protected:
    ~IPlayScreen() = default;
};

} // namespace ZarvoLib
