#include "ZarvoLibScreens/StartLoadScreen.h"

#include "ZarvoLibAnimation/AnimationDictionary.h"
#include "ZarvoLibAnimation/UIImageDictionary.h"
#include "ZarvoLibAudio/AudioDictionary.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

StartLoadScreen::StartLoadScreen() : PlaceholderScreen(FlowManager::E_SCREEN_START_LOAD) { }

StartLoadScreen::~StartLoadScreen()
{
    if (mbLoadedSheets)
        TextureSheetManager::Release();
}

void StartLoadScreen::OnEnter()
{
    PlaceholderScreen::OnEnter();
    Fonts::LoadInitialFont();
    miDrawCountAtEntry = View::miDrawCount;
}

void StartLoadScreen::Update()
{
    PlaceholderScreen::Update();
    if (!IsCurrent())
        return;
    switch (meStep) {
    case E_STEP_WAIT_FOR_DRAW:
        if (View::miDrawCount > miDrawCountAtEntry)
            meStep = E_STEP_LANGUAGE;
        break;
    case E_STEP_LANGUAGE:
        View::LoadContent();
        meStep = E_STEP_SOUNDS;
        break;
    case E_STEP_SOUNDS:
        if (AudioDictionary::LoadContent(AudioDictionary::E_LOAD_STAGE_STARTUP))
            meStep = E_STEP_FONTS;
        break;
    case E_STEP_FONTS:
        if (Fonts::LoadContent())
            meStep = E_STEP_ANIMATIONS;
        break;
    case E_STEP_ANIMATIONS:
        if (AnimationDictionary::LoadContent()) {
            View::meLoadState = View::E_LOAD_STATE_ANIMATIONS_LOADED;
            meStep = E_STEP_TEXTURE_SHEETS;
        }
        break;
    case E_STEP_TEXTURE_SHEETS:
        mbLoadedSheets = true;
        if (TextureSheetManager::Load())
            meStep = E_STEP_UI_IMAGES;
        break;
    case E_STEP_UI_IMAGES:
        UIImageDictionary::LoadContent();
        View::meLoadState = View::E_LOAD_STATE_UI_IMAGES_LOADED;
        meStep = E_STEP_WAIT_FOR_DEFERRED_LOAD;
        break;
    case E_STEP_WAIT_FOR_DEFERRED_LOAD:
        if (View::meLoadState == View::E_LOAD_STATE_LOADED) {
            FlowManager::SnapToScreen(FlowManager::E_SCREEN_AUTOSAVE);
            meStep = E_STEP_DONE;
        }
        break;
    case E_STEP_DONE:
        break;
    }
}

} // namespace ZarvoLib
