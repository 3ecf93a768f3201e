/*
 * Loads in one-time steps, each guarded by a flag that OnEnter clears. Update runs UpdateIdle once
 * per frame while the state is loading; a step that is not finished is tried again on the next
 * frame, and finished ones are skipped. Leaving waits for the level's unloading and the texture
 * sheets, then switches the state so that no further step runs.
 */
#include "FrontEndLoadScreen.h"

#include "EventSelectScreen.h"
#include "HiScoresScreen.h"

#include "XnaHardware/HardwareInterface.h"
#include "Z4Language/LanguageManager.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibInterfaces/RichPresenceInterface.h"
#include "ZarvoLibPopUps/PopUpManager.h"
#include "ZarvoLibProfile/AchievementManager.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "ZarvoLibScreens/WorldScreenRequests.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

namespace {

// The higher layer puts the text over the picture.
constexpr int KI_TEXT_LAYER = 10;
constexpr int KI_PICTURE_LAYER = 0;

} // namespace

FrontEndLoadScreen::FrontEndLoadScreen()
    : PlaceholderScreen(FlowManager::E_SCREEN_FRONT_END_LOAD, FlowManager::E_SCREEN_NONE, -1, false)
{
    // Virtual calls made in a constructor do not reach a derived class; naming the class makes
    // that plain.
    FrontEndLoadScreen::Construct();
}

FrontEndLoadScreen::~FrontEndLoadScreen()
{
    mLoadingText.RemoveFromTree();
    mPicture.RemoveFromTree();
}

void FrontEndLoadScreen::Construct()
{
    PlaceholderScreen::Construct();
    miDrawCountAtEntry = 0;
    mbFrameDrawn = mbFrontEndSheetsLoaded = mbLevelUnloaded = mbPresenceSet = false;
    // OnEnter does not touch the target, so one set before entering holds, and it stays for later
    // visits until it is set again or Construct runs.
    meScreenToLeaveTo = FlowManager::E_SCREEN_REWARDS;
}

void FrontEndLoadScreen::OnTransitionOut(AnimationDictionary::EAnimation animation)
{
    PlaceholderScreen::OnTransitionOut(animation);
    miScreenState = E_STATE_LEAVING;
}

void FrontEndLoadScreen::OnEnter()
{
    PlaceholderScreen::OnEnter();
    // Constructing a frame resets its parent, so both join the screen once built.
    mLoadingText.RemoveFromTree();
    // Without the font the text is left out, but the loading goes on.
    if (Fonts::IsLoaded(Fonts::m2dHelveticaStdCnBd)) {
        mLoadingText.Construct(Fonts::m2dHelveticaStdCnBd, StringId::LOADING, KF_LOADING_TEXT_HEIGHT,
                               CGt2dObjectText::E_TEXT_EFFECT_NONE);
        mLoadingText.setPosition(Vector2(200.0f, 640.0f));
        mLoadingText.setVisible(true);
        AddChild(&mLoadingText, KI_TEXT_LAYER);
    }
    mPicture.RemoveFromTree();
    if (CGtTexture* texture = TextureSheetManager::GetTexture(K_PICTURE)) {
        mPicture.setImageTexture(texture);
        mPicture.setPosition(Vector2(575.0f, 404.0f));
        mPicture.setScale(Vector2(KF_PICTURE_SCALE, KF_PICTURE_SCALE));
        mPicture.setHandle(Vector2(0.5f, 0.5f));
        AddChild(&mPicture, KI_PICTURE_LAYER);
    }
    miScreenState = E_STATE_LOADING;
    AchievementManager::OnEventStart();
    mbFrameDrawn = mbFrontEndSheetsLoaded = mbLevelUnloaded = mbPresenceSet = false;
    // UpdateIdle waits for the count to pass this value: entered at 120, it starts work once 121
    // is reached, when a frame has been drawn since entry.
    miDrawCountAtEntry = View::miDrawCount;
    if (mbPlayMenuTransition)
        View::PlayMenuTransition();
}

void FrontEndLoadScreen::OnLeave()
{
    mLoadingText.RemoveFromTree();
    mLoadingText.Destruct();
    mPicture.RemoveFromTree();
    PlaceholderScreen::OnLeave();
}

void FrontEndLoadScreen::Update()
{
    using HI = Microsoft::Xna::Framework::HardwareInterface;
    PlaceholderScreen::Update();
    // Nothing is unloaded while the previous screen is still on its way out.
    if (!IsCurrent() || FlowManager::mMainScreenFlow->getLeavingScreen())
        return;
    if (HI::SystemUIOpen() || PopUpManager::getPopUpActive())
        return;
    // UpdateIdle's early return comes back here, so each suspend is matched by a resume.
    HI::SuspendRenderingFunction();
    if (miScreenState == E_STATE_LOADING)
        UpdateIdle();
    HI::ResumeRenderingFunction();
}

void FrontEndLoadScreen::UpdateIdle()
{
    if (!mbFrameDrawn) {
        if (View::miDrawCount <= miDrawCountAtEntry)
            return;
        mbFrameDrawn = true;
    }
    if (!mbLevelUnloaded) {
        // With no world screen there is nothing to unload, and the step still counts as done.
        if (FlowManager::mWorldScreen)
            WorldScreenRequests::Get().UnloadLevel();
        mbLevelUnloaded = true;
    }
    // Called once per frame until it returns true; the flag then stops the calls.
    if (!mbFrontEndSheetsLoaded && TextureSheetManager::LoadFrontEndTextureSheets())
        mbFrontEndSheetsLoaded = true;
    if (!mbPresenceSet) {
        // Set before the delegate is looked at, so a missing delegate is not tried again. Leaving
        // does not wait for this step.
        mbPresenceSet = true;
        if (RichPresenceInterface::mSetBrowsingMenusDelegate)
            RichPresenceInterface::mSetBrowsingMenusDelegate(
                LanguageManager::FindString(StringId::PRESENCE_IN_MENUS));
    }
    if (mbFrontEndSheetsLoaded && mbLevelUnloaded) {
        // After a level's rewards come the high scores and the event page: their layouts (and
        // the high scores' table's room) are made here, in the load, with the front end's cells
        // they show.
        if (meScreenToLeaveTo == FlowManager::E_SCREEN_REWARDS) {
            // The high-score screen may not exist; the event layouts are made either way.
            if (auto* hiScores = static_cast<HiScoresScreen*>(FlowManager::mHiScoreScreen))
                hiScores->MakeReady();
            EventSelectScreen::MakeLayoutsReady();
        }
        // Set before the snap, so a later Update finds no loading left to do.
        miScreenState = E_STATE_LEAVING;
        mLoadingText.setVisible(false);
        FlowManager::SnapToScreen(meScreenToLeaveTo);
    }
}

} // namespace ZarvoLib
