#include "ZarvoLibScreens/StartLoadScreen.h"

#include "ZarvoLibAnimation/AnimationDictionary.h"
#include "ZarvoLibAnimation/AnimationLayer.h"
#include "ZarvoLibAnimation/AnimationSet.h"
#include "ZarvoLibAnimation/UIImageDictionary.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

namespace {

// Until the texture sheets are built, the pictures the screen layouts draw are loose texture files
// (the data builder writes them with the default layouts). A file the data set lacks is left out;
// the layers that name it draw nothing.
void LoadLayoutPictures()
{
    for (const AnimationDictionary::AnimationData& entry : AnimationDictionary::maAnimationData) {
        if (!entry.mpSet)
            continue;
        for (const AnimationLayerDefinition* layer : entry.mpSet->getLayerDefinitions()) {
            const vystl::wstring path = AnimationLayer::FindImagePath(layer->mName, layer->mSource);
            if (!path.empty())
                TextureSheetManager::LoadTextureFile(path);
        }
    }
}

} // namespace

StartLoadScreen::StartLoadScreen() : PlaceholderScreen(FlowManager::E_SCREEN_START_LOAD) { }

StartLoadScreen::~StartLoadScreen()
{
    if (mbLoadedPictures)
        TextureSheetManager::Release();
}

void StartLoadScreen::OnEnter()
{
    PlaceholderScreen::OnEnter();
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
        meStep = E_STEP_ANIMATIONS;
        break;
    case E_STEP_ANIMATIONS:
        if (AnimationDictionary::LoadContent()) {
            View::meLoadState = View::E_LOAD_STATE_ANIMATIONS_LOADED;
            meStep = E_STEP_UI_IMAGES;
        }
        break;
    case E_STEP_UI_IMAGES:
        UIImageDictionary::LoadContent();
        LoadLayoutPictures();
        mbLoadedPictures = true;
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
