#pragma once
// What the screens ask of the level's world screen above them, under the world screen's own name
// (WorldScreen::UnloadLevel). The world screen gives its own when the program starts
// (WorldScreenRequests::SetHandler), so every program that makes a world screen has it; without it
// there is no world screen, and these defaults do nothing.

namespace ZarvoLib {

class IWorldScreenRequests {
public:
    IWorldScreenRequests() = default;
    IWorldScreenRequests(const IWorldScreenRequests&) = delete;
    IWorldScreenRequests& operator=(const IWorldScreenRequests&) = delete;

    // Unloads the level the flow's world screen (FlowManager::mWorldScreen) played, if any.
    virtual void UnloadLevel() { }

protected:
    ~IWorldScreenRequests() = default;
};

} // namespace ZarvoLib
