#include "ZarvoLibLevel/LevelLoadScreen.h"

#include "ZarvoLibFeatures/FeatureManager.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibProgression/Levels.h"

namespace ZarvoLib {

void LevelLoadScreen::OnEnter()
{
    PlaceholderScreen::OnEnter();
    mbLoaded = false;
}

void LevelLoadScreen::Update()
{
    PlaceholderScreen::Update();
    if (!IsCurrent() || mbLoaded || FlowManager::mWorldScreen == nullptr)
        return;
    if (!mbPrepared) {
        FlowManager::mWorldScreen->Construct();
        FeatureManager::Construct();
        FeatureManager::Prepare();
        Levels::Prepare();
        mbPrepared = true;
    }
    if (FlowManager::mWorldScreen->LoadLevel()) {
        mbLoaded = true;
        FlowManager::StartEventOverlay();
    }
}

} // namespace ZarvoLib
