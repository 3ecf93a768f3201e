#include "ZarvoLibPopUps/TutorialPopUpManager.h"

namespace ZarvoLib {

TutorialPopUpManager::Counters TutorialPopUpManager::mCounters;

void TutorialPopUpManager::Construct()
{
    ++mCounters.miConstruct;
}

void TutorialPopUpManager::Update()
{
    ++mCounters.miUpdate;
}

} // namespace ZarvoLib
