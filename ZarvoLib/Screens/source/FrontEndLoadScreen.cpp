#include "ZarvoLibScreens/FrontEndLoadScreen.h"

namespace ZarvoLib {

FrontEndLoadScreen::FrontEndLoadScreen() : PlaceholderScreen(FlowManager::E_SCREEN_FRONT_END_LOAD) { }

void FrontEndLoadScreen::Update()
{
    PlaceholderScreen::Update();
    if (!IsCurrent() || FlowManager::mMainScreenFlow->getLeavingScreen() ||
        meScreenToLeaveTo == FlowManager::E_SCREEN_NONE)
        return;
    FlowManager::SnapToScreen(meScreenToLeaveTo);
    meScreenToLeaveTo = FlowManager::E_SCREEN_NONE;
}

} // namespace ZarvoLib
