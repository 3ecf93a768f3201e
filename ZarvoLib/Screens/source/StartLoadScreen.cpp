/*
 * Drives start-up as a state machine: Update passes its checks, then RunStep does the work of the
 * current meStep and moves it on once that work is complete. OnEnter prepares the picture and the
 * draw count the first step compares against, and the splash step hands over through
 * MoveToNextScreen. The screen owns the still's texture, which ReleaseStill frees on entry, on
 * leaving and on destruction, while the texture sheets are kept until the destructor.
 */
#include "StartLoadScreen.h"

#include <cstdio>

#include "ZarvoLibAnimation/AnimationDictionary.h"
#include "ZarvoLibAnimation/UIImageDictionary.h"
#include "ZarvoLibAudio/AudioDictionary.h"
#include "ZarvoLibFonts/Fonts.h"
#include "XnaContent/ContentManager.h"
#include "XnaDevice/Texture2D.h"
#include "XnaHardware/HardwareInterface.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "XnaInput/Buttons.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibMusic/MusicManager.h"
#include "ZarvoLibPopUps/PopUpManager.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibProfile/Session.h"
#include "ZarvoLibProgression/Levels.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

StartLoadScreen::StartLoadScreen() = default;

StartLoadScreen::~StartLoadScreen()
{
    if (mbLoadedSheets)
        TextureSheetManager::Release();
    ReleaseStill();
}

void StartLoadScreen::OnEnter()
{
    BaseScreen::OnEnter();
    // Frees the still of an earlier visit before mpStillTexture is overwritten below, which would
    // otherwise leak it.
    ReleaseStill();
    Microsoft::Xna::Framework::Content::ContentManager content;
    mpStillTexture = content.Load<CGt2dObjectImage::Texture2D>(K_STILL_TEXTURE);
    // A still missing from the data set is not drawn (a texture without pixels would cover the
    // screen in white): the screen is black instead.
    if (mpStillTexture->getHandle() == -1) {
        std::fprintf(stderr, "zarvo: the start-up still is missing from the data set\n");
        delete mpStillTexture;
        mpStillTexture = nullptr;
    }
    Fonts::LoadInitialFont();
    if (mpStillTexture) {
        mStill.setTexture(mpStillTexture);
        mStill.setColour(Color(255, 255, 255, 255));
    } else {
        // The dot belongs to the view. mpStillTexture stays null in this branch, so ReleaseStill
        // detaches the dot without deleting it.
        mStill.setTexture(View::mDot);
        mStill.setColour(Color(0, 0, 0, 255));
    }
    mStill.setPosition(Vector2(0.0f, 0.0f));
    mStill.setInnerSize(
        Vector2(static_cast<float>(View::getIOSWidth()), static_cast<float>(View::getIOSHeight())));
    AddChild(&mStill, 0);
    miAnimationLayer = KI_BASE_LAYER;
    if (View::m2DScene)
        View::m2DScene->AddChild(this, 0);
    // The first step waits for a count above this one: with 7 stored here, it stays put at 7 and
    // goes on at 8.
    miDrawCountAtEntry = View::miDrawCount;
    meStep = E_STEP_WAIT_FOR_DRAW;
}

void StartLoadScreen::OnLeave()
{
    // The splash sound sits in a slot shared through WorldScreenObjects and is looped, so it would
    // not end by itself when this screen goes.
    AudioMixer::DestroyInstance(WorldScreenObjects::mAmbienceAudioInstance);
    RemoveFromTree();
    BaseScreen::OnLeave();
    ReleaseStill();
}

void StartLoadScreen::ReleaseStill()
{
    // The image lets go of the texture before the delete, so it is not left with a dangling
    // pointer. Clearing mpStillTexture makes repeated calls harmless, as deleting null does
    // nothing.
    mStill.RemoveFromTree();
    mStill.setTexture(nullptr);
    delete mpStillTexture;
    mpStillTexture = nullptr;
}

bool StartLoadScreen::IsCurrent() const
{
    // With no main flow the screen counts as not current, and Update then runs no step.
    return FlowManager::mMainScreenFlow && FlowManager::mMainScreenFlow->getCurrentScreen() == this;
}

void StartLoadScreen::Update()
{
    using HI = Microsoft::Xna::Framework::HardwareInterface;
    BaseScreen::Update();
    if (!IsCurrent())
        return;
    if (HI::SystemUIOpen() || PopUpManager::getPopUpActive())
        return;
    // Every step after the first runs with rendering suspended: the splash does not change while
    // the game loads, so those frames are still frames and the picture drawn first is kept
    // (CSGraphics::SuspendRendering) instead of being drawn again for each step.
    const bool suspend = meStep != E_STEP_WAIT_FOR_DRAW;
    // The flag is taken before RunStep because that call can change meStep. Testing the step again
    // afterwards would resume rendering without a matching suspend on the update that leaves
    // E_STEP_WAIT_FOR_DRAW.
    if (suspend)
        HI::SuspendRenderingFunction();
    RunStep();
    if (suspend)
        HI::ResumeRenderingFunction();
}

void StartLoadScreen::RunStep()
{
    using HI = Microsoft::Xna::Framework::HardwareInterface;
    switch (meStep) {
    case E_STEP_WAIT_FOR_DRAW:
        if (View::miDrawCount > miDrawCountAtEntry) {
            View::LoadContent();
            meStep = E_STEP_ACHIEVEMENTS;
        }
        break;
    case E_STEP_ACHIEVEMENTS:
        HI::PrepareAchievements();
        meStep = E_STEP_SOUNDS;
        break;
    case E_STEP_SOUNDS:
        // A loader that returns false has not finished: meStep stays as it is and the next update
        // that reaches RunStep calls the loader again. The font, animation and texture sheet steps
        // work the same way.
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
        // Set before Load has succeeded, so a screen destroyed partway through the sheets still
        // releases them in its destructor.
        mbLoadedSheets = true;
        // The sheets are read afresh, their cells with them: no ready layout may keep an old one.
        AnimationDictionary::DropReadyInstances();
        if (TextureSheetManager::Load())
            meStep = E_STEP_UI_IMAGES;
        break;
    case E_STEP_UI_IMAGES:
        UIImageDictionary::LoadContent();
        View::meLoadState = View::E_LOAD_STATE_UI_IMAGES_LOADED;
        meStep = E_STEP_START_SPLASH;
        break;
    case E_STEP_START_SPLASH:
        SwitchAnimsets(mpAnimationSet, AnimationDictionary::E_ANIM_QUENLARIS_GAMES);
        // The layout may be null; the splash step then moves on at its first pass instead of
        // waiting for an animation to stop.
        if (mpAnimationSet) {
            mpAnimationSet->PlayOut(true);
            mpAnimationSet->Update();
        }
        AudioMixer::CreateInstance(WorldScreenObjects::mAmbienceAudioInstance,
                                   static_cast<AudioDictionary::EAudio>(KI_SPLASH_SOUND));
        if (MixerInstance* sound = WorldScreenObjects::mAmbienceAudioInstance) {
            sound->setIsLooped(true);
            sound->setPanOption(static_cast<Microsoft::Xna::Framework::Audio::PanOption::EPanOption>(2));
            sound->Play();
        }
        meStep = E_STEP_SPLASH;
        break;
    case E_STEP_SPLASH: {
        namespace Xna = Microsoft::Xna::Framework;
        if (mpAnimationSet)
            mpAnimationSet->Update();
        // A touch counts for as long as it is down, even if it began during loading, whereas A
        // must be newly pressed, and by player one.
        const bool skipped = InputManager::mTouchInputState.GetNumTouchPoints() > 0 ||
                             InputManager::ButtonJustPressed(Xna::PlayerIndex::One, Xna::Input::Buttons::A);
        if (!mpAnimationSet || mpAnimationSet->IsStopped() || skipped) {
            MoveToNextScreen();
            // Later updates do nothing in this state, so the move happens once per visit; OnEnter
            // sets the steps back to the start.
            meStep = E_STEP_DONE;
        }
        break;
    }
    case E_STEP_DONE:
        break;
    }
}

void StartLoadScreen::MoveToNextScreen()
{
    if (!View::GetSkipMenusPreference()) {
        FlowManager::SnapToScreen(FlowManager::E_SCREEN_AUTOSAVE);
        return;
    }
    Profile::LoadContent();
    // Player 0 is chosen next, so an empty list first gets a default player.
    if (Profile::maPlayerList.empty())
        Profile::AddPlayerProfile(K_DEFAULT_PLAYER_NAME);
    View::ChoosePlayer(Profile::GetPlayerID(0));
    // The level named on the command line (--level), else the default one.
    vystl::wstring level = K_SKIP_MENUS_LEVEL;
    // The default is replaced only after getLevel has found the named level. An empty name keeps
    // "arcade1" silently, and an unknown one keeps it with a message.
    if (!View::msSkipMenusLevel.empty()) {
        if (Progression::getLevel(View::msSkipMenusLevel) != nullptr)
            level = View::msSkipMenusLevel;
        else
            std::fprintf(stderr, "zarvo: no level of that name; the game plays %s\n", "arcade1");
    }
    Progression::SetCurrentGameModeType(Progression::E_GAME_MODE_TYPE_NORMAL);
    // The game mode is derived from the level, so the level must be settled by now. Mode and level
    // are both set before StartRound is called on the session, and the vehicle is given to that
    // session before the snap to the level load.
    Progression::SetCurrentGameMode(static_cast<Progression::EGameMode>(Levels::LevelGameMode(level)));
    Progression::SetCurrentLevel(level);
    Progression::getCurrentSession()->StartRound();
    Progression::SetCurrentIntersection(0);
    Progression::getCurrentSession()->SetCurrentPlayerVehicle(K_SKIP_MENUS_VEHICLE);
    FlowManager::SnapToScreen(FlowManager::E_SCREEN_LEVEL_LOAD);
    MusicManager::InitializeAndPlay();
}

} // namespace ZarvoLib
