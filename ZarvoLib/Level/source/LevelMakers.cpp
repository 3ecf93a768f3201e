/*
 * Connects the level's own screens and catalogue to the code that asks for them. Give registers
 * one maker object for the screens and then the catalogue function, so it must run before either
 * is requested.
 */
#include "ZarvoLibLevel/LevelMakers.h"

#include "ZarvoLibLevel/LevelLoadScreen.h"
#include "ZarvoLibLevel/PauseScreen.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibScreens/LevelScreens.h"

namespace ZarvoLib {

namespace {

// The flow manager's level screens, made as the level's own classes.
class LevelScreenMaker final : public ILevelScreens {
public:
    // Creates one object and hands it out twice, as its own type through the reference and as a
    // base pointer in the result.
    BaseScreen* NewWorldScreen(WorldScreen*& world) override
    {
        world = new WorldScreen();
        return world;
    }
    BaseScreen* NewPauseScreen() override { return new PauseScreen(); }
    BaseScreen* NewLevelLoadScreen() override { return new LevelLoadScreen(); }
};

// Lives for the whole run, so the pointer registered in Give stays valid.
LevelScreenMaker gLevelScreenMaker;

} // namespace

bool LevelMakers::Give()
{
    LevelScreens::SetMaker(&gLevelScreenMaker);
    return GiveCatalogue();
}

} // namespace ZarvoLib
