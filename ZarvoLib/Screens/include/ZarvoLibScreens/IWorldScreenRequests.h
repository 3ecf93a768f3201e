#pragma once
// What the screens ask of the level's world screen above them, under the world screen's own names
// (WorldScreen::UnloadLevel, WorldScreen::PauseLevel, ...). The world screen gives its own when the
// program starts (WorldScreenRequests::SetHandler, through FlowUpCalls), so every program that
// makes a world screen has it; without it there is no world screen, and these defaults do nothing.

namespace ZarvoLib {

class IWorldScreenRequests {
public:
    IWorldScreenRequests() = default;
    IWorldScreenRequests(const IWorldScreenRequests&) = delete;
    IWorldScreenRequests& operator=(const IWorldScreenRequests&) = delete;

    // Unloads the level the flow's world screen (FlowManager::mWorldScreen) played, if any.
    virtual void UnloadLevel() { }

    // The flow manager's moves, each passed on to the flow's world screen.
    virtual void OnStageTryAgain() { }
    virtual void StartPlayingStage(bool /*showCurrentMode*/) { }
    virtual void PauseLevel() { }
    virtual void ResumeLevel() { }
    virtual void RestartLevel() { }
    virtual void StartPlayingLevel() { }
    virtual void StartEventOverlay() { }

protected:
    ~IWorldScreenRequests() = default;
};

} // namespace ZarvoLib
