/*
 * Steps the optional animation set after the base class has done its own work, both on leaving and
 * on update, and passes screen changes to FlowManager.
 */
#include "BlankScreen.h"

#include "XnaInput/Buttons.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibScreens/FlowManager.h"

namespace ZarvoLib {

void BlankScreen::OnTransitionOut(AnimationDictionary::EAnimation animation)
{
    BaseScreen::OnTransitionOut(animation);
    if (mpAnimationSet)
        mpAnimationSet->Update();
}

void BlankScreen::Update()
{
    BaseScreen::Update();
    if (mpAnimationSet)
        mpAnimationSet->Update();
    FlowManager::RemoveOldScreen();
    // The state test makes A do nothing here while another screen is the main flow's current one.
    if (InputManager::ButtonJustPressed(Microsoft::Xna::Framework::PlayerIndex::One,
                                        Microsoft::Xna::Framework::Input::Buttons::A) &&
        FlowManager::GetCurrentMainScreen() == FlowManager::E_SCREEN_BLANK_1)
        FlowManager::SnapToScreen(FlowManager::E_SCREEN_SETTINGS);
}

} // namespace ZarvoLib
