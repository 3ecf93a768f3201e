#pragma once
// The player's place in the level catalogue as the world reads it.

namespace ZarvoLib {

class Stage;

class Progression {
public:
    // The stage being played, null before one is loaded. Not owned.
    static Stage* getCurrentStage() { return mpCurrentStage; }
    static void setCurrentStage(Stage* stage) { mpCurrentStage = stage; }

private:
    static inline Stage* mpCurrentStage = nullptr;
};

} // namespace ZarvoLib
