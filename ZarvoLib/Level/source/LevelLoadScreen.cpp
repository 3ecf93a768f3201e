/*
 * Shows a picture, the star thresholds and a loading text while a level's content is brought in
 * over many frames, then waits for the player to continue. OnEnter builds the frames and puts the
 * state back to loading; Update calls LoadStep once a frame until that state turns to ready. The
 * loaded flags record how far the work has come, and LoadStep tests them in a fixed order: texture
 * sheets, models, audio, presence, level. Some flags survive from one visit to the next, so later
 * visits have fewer steps.
 */
#include "ZarvoLibLevel/LevelLoadScreen.h"

#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibAnimation/AnimationDictionary.h"
#include "XnaInput/Buttons.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "Z4Language/LanguageManager.h"
#include "Z4Language/StringUtils.h"
#include "ZarvoLibAudio/AudioDictionary.h"
#include "ZarvoLibFeatures/FeatureManager.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibInterfaces/RichPresenceInterface.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibPopUps/PopUpManager.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibProgression/Levels.h"
#include "ZarvoLibResources/ModelDictionary.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

namespace {

using HI = Microsoft::Xna::Framework::HardwareInterface;
using Microsoft::Xna::Framework::Vector2;
namespace Input = Microsoft::Xna::Framework::Input;

constexpr int KI_SCREEN_LAYER = 5;
constexpr int KI_PICTURE_LAYER = 0;
constexpr int KI_PANEL_LAYER = 1;
constexpr int KI_BUTTON_LAYER = 5;
constexpr int KI_TEXT_LAYER = 10;
constexpr float KF_TEXT_HEIGHT = 80.0f;
constexpr float KF_PICTURE_SCALE = 1.2f;

} // namespace

LevelLoadScreen::LevelLoadScreen()
{
    LevelLoadScreen::Construct();
}

LevelLoadScreen::~LevelLoadScreen()
{
    // The frames are members and are destroyed right after this body, so each leaves the tree
    // while it is still whole.
    mContinueButton.RemoveFromTree();
    mLoadingText.RemoveFromTree();
    mTransitionImage.RemoveFromTree();
    mStarThresholds.RemoveFromTree();
}

void LevelLoadScreen::Construct()
{
    BaseScreen::Construct();
    mbLevelLoaded = mbModelsLoaded = mbAudioLoaded = mbTextureSheetsLoaded = mbPresenceSet = false;
    // Guards the one-time preparation in LoadStep. It is cleared here and not in OnEnter, so
    // entering the screen again does not repeat that work.
    mbHasDoneGlobalLevelPrepare = false;
}

void LevelLoadScreen::OnEnter()
{
    if (View::m2DScene) {
        // The screen may still hang in the scene from an earlier visit, so it is taken out before
        // it is added again.
        RemoveFromTree();
        View::m2DScene->AddChild(this, KI_SCREEN_LAYER);
    }
    // Constructing a frame resets its parent, so each joins the screen once built.
    mLoadingText.RemoveFromTree();
    // Without the font the text is neither built nor added, and the rest of the screen still
    // works.
    if (Fonts::IsLoaded(Fonts::m2dHelveticaStdCnBd)) {
        mLoadingText.Construct(Fonts::m2dHelveticaStdCnBd, StringId::LOADING, KF_TEXT_HEIGHT,
                               CGt2dObjectText::E_TEXT_EFFECT_NONE);
        mLoadingText.setPosition(Vector2(200.0f, 640.0f));
        mLoadingText.setVisible(true);
        AddChild(&mLoadingText, KI_TEXT_LAYER);
    }
    mTransitionImage.RemoveFromTree();
    mTransitionImage.setImageTexture(TextureSheetManager::GetTexture(K_TRANSITION_IMAGE));
    mTransitionImage.setHandle(Vector2(0.5f, 0.5f));
    mTransitionImage.setPosition(Vector2(static_cast<float>(View::getIOSWidth()) / 2.0f,
                                         static_cast<float>(View::getIOSHeight()) / 2.0f));
    mTransitionImage.setScaleFloat(KF_PICTURE_SCALE);
    AddChild(&mTransitionImage, KI_PICTURE_LAYER);

    mStarThresholds.RemoveFromTree();
    mStarThresholds.Construct();
    mStarThresholds.setHandle(Vector2(0.5f, 0.5f));
    // The panel sits 50 above the middle: on a view 720 high its Y is 360 - 50 = 310.
    mStarThresholds.setPosition(Vector2(static_cast<float>(View::getIOSWidth()) / 2.0f,
                                        static_cast<float>(View::getIOSHeight()) / 2.0f - 50.0f));
    AddChild(&mStarThresholds, KI_PANEL_LAYER);

    mContinueButton.RemoveFromTree();
    mContinueButton.Construct(1.0f);
    mContinueButton.setHandle(Vector2(1.0f, 0.0f));
    mContinueButton.setPosition(Vector2(950.0f, 640.0f));
    // Hidden until LoadStep reaches the ready state; before that Update does not look at the
    // button at all.
    mContinueButton.setVisible(false);
    mContinueButton.SetText(StringId::BUTTONPROMPT_CONTINUE, Button::E_STYLE_GREEN, true);
    AddChild(&mContinueButton, KI_BUTTON_LAYER);

    // Start of the minimum showing time, which LoadStep measures once everything is loaded.
    mEnterTime = View::GetRealElapsedTime();
    miState = E_STATE_LOADING;
    BaseScreen::OnEnter();
    // The models and audio flags are left out on purpose of this reset: they stay loaded between
    // visits, while sheets, presence and level are done again each time.
    mbLevelLoaded = mbTextureSheetsLoaded = mbPresenceSet = false;
}

void LevelLoadScreen::OnLeave()
{
    // The frames leave the tree before they are destructed; OnEnter constructs them afresh on the
    // next visit.
    RemoveFromTreeRecursively();
    mStarThresholds.Destruct();
    mContinueButton.Destruct();
    mLoadingText.Destruct();
    BaseScreen::OnLeave();
}

void LevelLoadScreen::Update()
{
    mStarThresholds.Update();
    // A system window or pop-up holds back loading, but no longer matters once the level is in.
    // The return has to stay above the suspend call, or rendering would remain suspended.
    if (!mbLevelLoaded && (HI::SystemUIOpen() || PopUpManager::getPopUpActive()))
        return;
    // Paired with the resume at the end of this method. No path between the two may return early.
    HI::SuspendRenderingFunction();
    if (miState == E_STATE_READY) {
        // Either a touch or the A button continues. In this state LoadStep is not called any more,
        // so nothing is loaded twice while the player waits.
        if (mContinueButton.HasTouched() ||
            InputManager::ButtonJustPressed(Microsoft::Xna::Framework::PlayerIndex::One, Input::Buttons::A)) {
            FlowManager::StartEventOverlay();
            Progression::SetIsUsingNaturalInput(false);
            WorldScreen::mbPlayCountdownAudio = true;
        }
    } else {
        LoadStep();
        BaseScreen::Update();
    }
    HI::ResumeRenderingFunction();
}

// Does at most one unfinished stage per call and returns, so that the stages fall on separate
// frames. With models and audio kept from an earlier visit and each stage finishing at once, the
// first call loads the sheets, the second sets the presence and the third loads the level.
void LevelLoadScreen::LoadStep()
{
    if (!mbTextureSheetsLoaded) {
        View::ShowFreeMemory(u"BEFORE TEXTURE SHEET LOAD");
        // The switch deletes the front end's cells, which the layouts made ready for the end
        // screens show.
        AnimationDictionary::DropReadyInstances();
        // A false result leaves the flag down, so the next frame repeats this stage, including the
        // drop above.
        mbTextureSheetsLoaded = TextureSheetManager::LoadInGameTextureSheets();
        return;
    }
    if (!mbModelsLoaded) {
        View::ShowFreeMemory(u"BEFORE MODEL DICTIONARY LOAD");
        // A share a frame, as much as 0.2 s of real time allows. On the stepped clock of a scripted
        // run the time stands still within a frame, so the share is all of them and the run plays
        // alike on any machine.
        mbModelsLoaded = ModelDictionary::LoadContent();
        return;
    }
    if (!mbAudioLoaded) {
        View::ShowFreeMemory(u"BEFORE AUDIO DICTIONARY LOAD");
        mbAudioLoaded = AudioDictionary::LoadContent(AudioDictionary::E_LOAD_STAGE_LEVEL);
        // Runs in the frame the audio finishes, once per Construct. The world screen is
        // constructed here, before the level stage further down asks it to load.
        if (mbAudioLoaded && !mbHasDoneGlobalLevelPrepare) {
            mbHasDoneGlobalLevelPrepare = true;
            if (FlowManager::mWorldScreen)
                FlowManager::mWorldScreen->Construct();
            FeatureManager::Construct();
            FeatureManager::Prepare();
            Levels::Prepare();
        }
        return;
    }
    if (!mbPresenceSet) {
        // Raised before the call, so the presence is sent once per visit whatever comes of it.
        mbPresenceSet = true;
        SetPresence();
        return;
    }
    if (!mbLevelLoaded) {
        // A missing world screen or an unfinished load just ends the step, and the next frame asks
        // again.
        if (FlowManager::mWorldScreen == nullptr || !FlowManager::mWorldScreen->LoadLevel())
            return;
        // Unlike the earlier stages this one falls through, so the time is checked in the same
        // call. If it is still too early, later calls pass all the flags and come straight to that
        // check.
        mbLevelLoaded = true;
    }
    // The casts come before the division to keep fractions of a second: with 10,000,000 ticks to
    // the second, 25,000,000 ticks give 2.5 and not 2.
    const System::TimeSpan shown = View::GetRealElapsedTime() - mEnterTime;
    if (static_cast<double>(shown.getTicks()) / static_cast<double>(System::TimeSpan::TicksPerSecond) >
        KD_MINIMUM_SECONDS) {
        miState = E_STATE_READY;
        mContinueButton.setVisible(true);
        mLoadingText.setVisible(false);
    }
}

vystl::wstring LevelLoadScreen::PresenceText()
{
    vystl::wstring name;
    switch (Progression::getCurrentGameMode()) {
    case Progression::E_GAME_MODE_CLASSIC:
        name = LanguageManager::FindString(StringId::EVENTSELECT_VOVARA);
        break;
    case Progression::E_GAME_MODE_ARCADE:
        name = LanguageManager::FindString(StringId::EVENTSELECT_ZERUREZI);
        break;
    case Progression::E_GAME_MODE_ENDLESS:
        name = LanguageManager::FindString(StringId::EVENTSELECT_ZIDIZUDI);
        break;
    // Any other mode leaves the name empty, and the sentence is still formatted with it.
    default:
        break;
    }
    return System::StringUtils::Format(LanguageManager::FindString(StringId::PRESENCE_PLAYING_GAME_MODE),
                                       name, 0);
}

void LevelLoadScreen::SetPresence()
{
    // The delegate is optional; without one the text is not even built.
    if (RichPresenceInterface::mSetGameModeDelegate)
        RichPresenceInterface::mSetGameModeDelegate(static_cast<int>(Progression::getCurrentGameMode()),
                                                    PresenceText());
}

} // namespace ZarvoLib
