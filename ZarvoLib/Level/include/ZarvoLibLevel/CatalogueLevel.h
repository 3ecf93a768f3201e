#pragma once
// The catalogue's level and stage classes: CatalogueLevel<TypeId, N> is level N (1 to 18) of the
// mode with that type id, and CatalogueStage<TypeId, N> the junction it plays. A level's
// constructor declares its five star awards and creates its one stage; a stage's constructor
// describes its junction through the stage's setters. Each mode and number has its own
// constructors, in the mode's folder of this area's sources; ArcadeLevels.h, ClassicLevels.h and
// EndlessLevels.h name the classes.

#include <cstdint>

#include "ZarvoLibLevel/Stage.h"
#include "ZarvoLibProgression/Level.h"

namespace ZarvoLib {

template <std::int32_t TypeId, std::int32_t N>
class CatalogueStage : public Stage {
public:
    CatalogueStage();
};

template <std::int32_t TypeId, std::int32_t N>
class CatalogueLevel : public Level {
public:
    static_assert(N >= 1 && N <= KI_LEVELS_PER_MODE, "levels are numbered 1 to 18");

    CatalogueLevel();

    std::int32_t getGameModeLevelID() const override { return N; }
    std::int32_t getGameModeTypeID() const override { return TypeId; }
};

} // namespace ZarvoLib
