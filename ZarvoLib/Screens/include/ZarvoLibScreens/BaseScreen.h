#pragma once
// The base of every full-screen screen of the game. Screens are created once by the flow
// manager; their real set-up happens in Construct and LoadContent (the game view's deferred
// load calls both), and the flow updates and draws the live one.

namespace ZarvoLib {

class BaseScreen {
public:
    BaseScreen() = default;
    virtual ~BaseScreen() = default;
    BaseScreen(const BaseScreen&) = delete;
    BaseScreen& operator=(const BaseScreen&) = delete;

    virtual void Construct() { }
    virtual void LoadContent() { }
    virtual void UnloadContent() { }
    virtual void Update() { }
    virtual void Draw() { }
};

} // namespace ZarvoLib
