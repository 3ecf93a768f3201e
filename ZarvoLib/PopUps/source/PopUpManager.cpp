#include "ZarvoLibPopUps/PopUpManager.h"

namespace ZarvoLib {

int PopUpManager::miOpenPopUps = 0;
vystl::wstring PopUpManager::mErrorCode;
PopUpManager::Counters PopUpManager::mCounters;

void PopUpManager::Construct()
{
    ++mCounters.miConstruct;
    miOpenPopUps = 0;
    mErrorCode.clear();
}

void PopUpManager::Update()
{
    ++mCounters.miUpdate;
}

} // namespace ZarvoLib
