#include "ZarvoLibProfile/Progression.h"

#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProgression/Level.h"
#include "ZarvoLibProgression/Levels.h"

namespace ZarvoLib {

Progression::Counters Progression::mCounters;
vystl::vector<VehicleUnlock> Progression::maVehicleUnlockThresholds;

void Progression::Construct()
{
    ++mCounters.miConstruct;
    Levels::Setup();
    maVehicleUnlockThresholds = {{10, u"light_player_red"},    {25, u"heavy_player_red"},
                                 {40, u"lighter_player_red"},  {55, u"heavier_player_red"},
                                 {70, u"lightest_player_red"}, {90, u"heaviest_player_red"}};
}

std::int32_t Progression::GetTotalStarsWon()
{
    std::int32_t total = 0;
    for (const Location& location : Levels::maLocations)
        for (const vystl::wstring& level : location.maLevelNames)
            if (Profile::GetCurrentProfilePlayerLevelData(level))
                total += Profile::AmountOfStarsWon(level);
    return total;
}

void Progression::Prepare()
{
    ++mCounters.miPrepare;
}

int Progression::getNextStageIndex()
{
    const int next = miCurrentStageIndex + 1;
    return mpCurrentLevel != nullptr && next < mpCurrentLevel->getNumStages() ? next : 0;
}

} // namespace ZarvoLib
