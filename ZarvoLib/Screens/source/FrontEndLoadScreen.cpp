#include "ZarvoLibScreens/FrontEndLoadScreen.h"

#include "ZarvoLibLevel/WorldScreen.h"

namespace ZarvoLib {

FrontEndLoadScreen::FrontEndLoadScreen() : PlaceholderScreen(FlowManager::E_SCREEN_FRONT_END_LOAD) { }

void FrontEndLoadScreen::Update()
{
    PlaceholderScreen::Update();
    if (!IsCurrent() || FlowManager::mMainScreenFlow->getLeavingScreen() ||
        meScreenToLeaveTo == FlowManager::E_SCREEN_NONE)
        return;
    // The level played is let go of before the front end comes back.
    if (FlowManager::mWorldScreen != nullptr)
        FlowManager::mWorldScreen->UnloadLevel();
    FlowManager::SnapToScreen(meScreenToLeaveTo);
    meScreenToLeaveTo = FlowManager::E_SCREEN_NONE;
}

} // namespace ZarvoLib
