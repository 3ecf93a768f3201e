#include "ZarvoLibProfile/Progression.h"

namespace ZarvoLib {

Progression::Counters Progression::mCounters;

void Progression::Construct()
{
    ++mCounters.miConstruct;
}

void Progression::Prepare()
{
    ++mCounters.miPrepare;
}

} // namespace ZarvoLib
