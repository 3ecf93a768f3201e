#pragma once
// The level's makers, given to the areas below it that name nothing of the level: its screens to
// the main screen flow (LevelScreens: the world, pause and level-load screens) and its catalogue
// levels to the catalogue (Levels::SetCatalogueLevelMaker). A registration made when the program
// starts, in a file nothing else names, would be left out of the program by the linker; so every
// program that makes the flow or builds the catalogue calls Give itself when it starts (the host
// before it makes the view, tests before they build the flow or the catalogue). Main thread only.

#include <cstdint>
#include <memory>

namespace ZarvoLib {

class Level;

class LevelMakers {
public:
    // Gives both makers; true, for a start-up constant.
    static bool Give();
    // Gives the catalogue's maker alone (a program that builds the catalogue but no flow, which
    // then links none of the level's screens); true.
    static bool GiveCatalogue();

    // Catalogue level number (1 to 18) of the mode with type id typeId, as its own class; null for
    // another mode or number.
    static std::unique_ptr<Level> MakeCatalogueLevel(std::int32_t typeId, std::int32_t number);
};

} // namespace ZarvoLib
