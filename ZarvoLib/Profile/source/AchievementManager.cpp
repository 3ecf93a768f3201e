#include "ZarvoLibProfile/AchievementManager.h"

namespace ZarvoLib {

int AchievementManager::miLongestDemolitionChain = 0;
AchievementManager::Counters AchievementManager::mCounters;

void AchievementManager::Construct()
{
    ++mCounters.miConstruct;
}

void AchievementManager::Update()
{
    ++mCounters.miUpdate;
}

} // namespace ZarvoLib
