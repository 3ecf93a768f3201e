#include "ZarvoLibProfile/Progression.h"

#include "ZarvoLibProgression/Levels.h"

namespace ZarvoLib {

Progression::Counters Progression::mCounters;

void Progression::Construct()
{
    ++mCounters.miConstruct;
    Levels::Setup();
}

void Progression::Prepare()
{
    ++mCounters.miPrepare;
}

} // namespace ZarvoLib
