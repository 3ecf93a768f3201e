#include "ZarvoLibScreens/FlowManager.h"

namespace ZarvoLib {

vystl::vector<BaseScreen*> FlowManager::maScreens;
ScreenFlowManager<FlowManager::EScreenState>* FlowManager::mMainScreenFlow = nullptr;

void FlowManager::Initialize()
{
    if (!mMainScreenFlow)
        mMainScreenFlow = new ScreenFlowManager<EScreenState>();
}

void FlowManager::Release()
{
    for (BaseScreen* screen : maScreens)
        delete screen;
    maScreens.clear();
    delete mMainScreenFlow;
    mMainScreenFlow = nullptr;
}

} // namespace ZarvoLib
