#pragma once
// What the flow manager makes of the level's screens, each under the screen's own class name: the
// world screen, the pause screen and the level-load screen, made when the flow creates its
// screens and owned by it from then on. The level gives its own (LevelMakers::Give, which every
// program that makes the flow calls when it starts); without it there is no level, and these
// defaults make no screen.

namespace ZarvoLib {

class BaseScreen;
class WorldScreen;

class ILevelScreens {
public:
    ILevelScreens() = default;
    ILevelScreens(const ILevelScreens&) = delete;
    ILevelScreens& operator=(const ILevelScreens&) = delete;

    // A new world screen: sets world to it and returns it as the flow lists it (the same object);
    // null both without a level.
    virtual BaseScreen* NewWorldScreen(WorldScreen*& world)
    {
        world = nullptr;
        return nullptr;
    }
    // A new pause screen; null without a level.
    virtual BaseScreen* NewPauseScreen() { return nullptr; }
    // A new level-load screen; null without a level.
    virtual BaseScreen* NewLevelLoadScreen() { return nullptr; }

protected:
    ~ILevelScreens() = default;
};

} // namespace ZarvoLib
