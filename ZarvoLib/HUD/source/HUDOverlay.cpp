#include "ZarvoLibHUD/HUDOverlay.h"

#include "PerformanceMonitors.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibFeatures/SuperFeatureManager.h"
#include "ZarvoLibHUD/AfterflickPrompt.h"
#include "ZarvoLibHUD/Aftermath.h"
#include "ZarvoLibHUD/ArcadeEscapes.h"
#include "ZarvoLibHUD/ArcadeMeter.h"
#include "ZarvoLibHUD/ArrowManager.h"
#include "ZarvoLibHUD/Bubble.h"
#include "ZarvoLibHUD/BuildingHealthBarManager.h"
#include "ZarvoLibHUD/BustedHUD.h"
#include "ZarvoLibHUD/ClassicMeter.h"
#include "ZarvoLibHUD/Countdown.h"
#include "ZarvoLibHUD/DirectionalPrompt.h"
#include "ZarvoLibHUD/Exclaim.h"
#include "ZarvoLibHUD/FeatureCountdowns.h"
#include "ZarvoLibHUD/FeatureScoreStack.h"
#include "ZarvoLibHUD/HUDBarrierHit.h"
#include "ZarvoLibHUD/HUDFlickTrail.h"
#include "ZarvoLibHUD/HUDMessageManager.h"
#include "ZarvoLibHUD/HUDPause.h"
#include "ZarvoLibHUD/HUDRadio.h"
#include "ZarvoLibHUD/HUDScore.h"
#include "ZarvoLibHUD/HUDScoring.h"
#include "ZarvoLibHUD/HealthBubbleManager.h"
#include "ZarvoLibHUD/IOSDirectionalPrompt.h"
#include "ZarvoLibHUD/SmashbreakerBar.h"
#include "ZarvoLibHUD/SpecialVehiclePointers.h"
#include "ZarvoLibHUD/SteerPrompt.h"
#include "ZarvoLibHUD/TimerHUD.h"
#include "ZarvoLibHUD/WheelOfFortune.h"
#include "ZarvoLibHUD/You.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibVehicles/BasePlayerVehicle.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibWorld/Player.h"

namespace ZarvoLib {

// The components in the order they are built at program start (and destroyed in reverse at exit).
ArrowManager HUDOverlay::mArrowManager;
SmashbreakerBar HUDOverlay::mSmashbreakerBar;
ArcadeMeter HUDOverlay::mArcadeMeter;
ArcadeEscapes HUDOverlay::mArcadeEscapes;
ClassicMeter HUDOverlay::mClassicMeter;
Bubble HUDOverlay::mBubble;
AfterflickPrompt HUDOverlay::mAfterflickPrompt;
WheelOfFortune HUDOverlay::mWheelOfFortune;
HUDScore HUDOverlay::mHUDScore;
Aftermath HUDOverlay::mAftermath;
HealthBubbleManager HUDOverlay::mHealthBubbleManager;
BuildingHealthBarManager HUDOverlay::mBuildingHealthBars;
HUDBarrierHit HUDOverlay::mBarrierHit;
BustedHUD HUDOverlay::mBustedHUD;
TimerHUD HUDOverlay::mTimerHUD;
HUDScoring HUDOverlay::mHUDScoring;
HUDMessageManager HUDOverlay::mHUDMessageManager;
FeatureScoreStack HUDOverlay::mFeatureScoreStack;
You HUDOverlay::mYouPrompt;
Exclaim HUDOverlay::mExclaim;
SteerPrompt HUDOverlay::mSteerLRPrompt;
Countdown HUDOverlay::mCountdown;
FeatureCountdowns HUDOverlay::mCountdownQueue;
HUDRadio HUDOverlay::mRadio;
SpecialVehiclePointers HUDOverlay::mSpecialVehiclePointers;
DirectionalPrompt HUDOverlay::mDirectionalPrompt;
HUDFlickTrail HUDOverlay::mFlickTrail;
HUDPause HUDOverlay::mPauseButton;
IOSDirectionalPrompt HUDOverlay::mIOSDirectionalPrompt;

namespace {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Input::Buttons::Back;
using Microsoft::Xna::Framework::PlayerIndex::One;

// "Audio/Incidentals/bell_ding": the smashbreaker can be used.
constexpr AudioDictionary::EAudio K_SMASHBREAKER_READY_SOUND = static_cast<AudioDictionary::EAudio>(66);

// The HUD sets, in the order the table creates them (the columns of the rows below).
constexpr const char16_t* K_HUD_SET_NAMES[HUDOverlay::KI_NUM_HUD_SETS] = {u"countdown",
                                                                          u"classic",
                                                                          u"arcade",
                                                                          u"endless",
                                                                          u"hud_message",
                                                                          u"feature_hud_message",
                                                                          u"super_feature_hud_message",
                                                                          u"super_feature",
                                                                          u"editor",
                                                                          u"last_hurrah"};

// A registered component and whether each set shows it ('1'), column by column as above.
struct ComponentRow {
    const char16_t* name;
    HUDComponent* component;
    const char* shownInSets;
};

// In registration order, which is also the order of each set's entries.
const ComponentRow* ComponentRows()
{
    static const ComponentRow sRows[HUDOverlay::KI_NUM_COMPONENTS] = {
        {u"arrows", &HUDOverlay::mArrowManager, "0111000000"},
        {u"smashbreaker_bar", &HUDOverlay::mSmashbreakerBar, "0111000000"},
        {u"afterflick_prompt", &HUDOverlay::mAfterflickPrompt, "0111000000"},
        {u"directional_prompt", &HUDOverlay::mDirectionalPrompt, "0111000000"},
        {u"wheel_of_fortune", &HUDOverlay::mWheelOfFortune, "0001110000"},
        {u"hud_messages", &HUDOverlay::mHUDMessageManager, "0111111001"},
        {u"arcade_meter", &HUDOverlay::mArcadeMeter, "0010111100"},
        {u"arcade_escapes", &HUDOverlay::mArcadeEscapes, "0010011000"},
        {u"classic_meter", &HUDOverlay::mClassicMeter, "0100000000"},
        {u"bubble", &HUDOverlay::mBubble, "0111000000"},
        {u"score", &HUDOverlay::mHUDScore, "0111111101"},
        {u"aftermath", &HUDOverlay::mAftermath, "0100100000"},
        {u"health_bubbles", &HUDOverlay::mHealthBubbleManager, "0111000001"},
        {u"building_health_bars", &HUDOverlay::mBuildingHealthBars, "0111000001"},
        {u"barrier_hit", &HUDOverlay::mBarrierHit, "0111000001"},
        {u"busted", &HUDOverlay::mBustedHUD, "0111000001"},
        {u"timer", &HUDOverlay::mTimerHUD, "0001000001"},
        {u"scoring", &HUDOverlay::mHUDScoring, "0111000101"},
        {u"feature_scores", &HUDOverlay::mFeatureScoreStack, "0011111101"},
        {u"you", &HUDOverlay::mYouPrompt, "0111000000"},
        {u"exclaim", &HUDOverlay::mExclaim, "0010000000"},
        {u"steer_prompt", &HUDOverlay::mSteerLRPrompt, "0111000000"},
        {u"countdown", &HUDOverlay::mCountdown, "1111000000"},
        {u"feature_countdowns", &HUDOverlay::mCountdownQueue, "0011000000"},
        {u"radio", &HUDOverlay::mRadio, "0010000000"},
        {u"pointers", &HUDOverlay::mSpecialVehiclePointers, "0011110000"},
        {u"pause", &HUDOverlay::mPauseButton, "1111111111"},
        {u"ios_directional", &HUDOverlay::mIOSDirectionalPrompt, "0111000000"},
        {u"flick", &HUDOverlay::mFlickTrail, "1111000000"},
    };
    return sRows;
}

// The components' names in the order the overlay drives them.
constexpr const char16_t* K_UPDATE_ORDER[HUDOverlay::KI_NUM_COMPONENTS] = {u"aftermath",
                                                                           u"afterflick_prompt",
                                                                           u"arcade_escapes",
                                                                           u"arcade_meter",
                                                                           u"arrows",
                                                                           u"barrier_hit",
                                                                           u"bubble",
                                                                           u"building_health_bars",
                                                                           u"busted",
                                                                           u"classic_meter",
                                                                           u"countdown",
                                                                           u"smashbreaker_bar",
                                                                           u"directional_prompt",
                                                                           u"exclaim",
                                                                           u"feature_countdowns",
                                                                           u"feature_scores",
                                                                           u"flick",
                                                                           u"health_bubbles",
                                                                           u"hud_messages",
                                                                           u"ios_directional",
                                                                           u"pause",
                                                                           u"pointers",
                                                                           u"radio",
                                                                           u"score",
                                                                           u"scoring",
                                                                           u"steer_prompt",
                                                                           u"timer",
                                                                           u"wheel_of_fortune",
                                                                           u"you"};

// A name's place in the update order; names outside it come after all of them.
int UpdateRank(const vystl::wstring& name)
{
    for (int i = 0; i < HUDOverlay::KI_NUM_COMPONENTS; ++i)
        if (name == K_UPDATE_ORDER[i])
            return i;
    return HUDOverlay::KI_NUM_COMPONENTS;
}

// The order in which Construct builds the components, which differs from their registration.
HUDComponent* const* ConstructOrder()
{
    static HUDComponent* const sOrder[HUDOverlay::KI_NUM_COMPONENTS] = {
        &HUDOverlay::mArrowManager,
        &HUDOverlay::mSmashbreakerBar,
        &HUDOverlay::mAfterflickPrompt,
        &HUDOverlay::mDirectionalPrompt,
        &HUDOverlay::mWheelOfFortune,
        &HUDOverlay::mHUDMessageManager,
        &HUDOverlay::mArcadeMeter,
        &HUDOverlay::mArcadeEscapes,
        &HUDOverlay::mClassicMeter,
        &HUDOverlay::mBubble,
        &HUDOverlay::mHUDScore,
        &HUDOverlay::mAftermath,
        &HUDOverlay::mHealthBubbleManager,
        &HUDOverlay::mBuildingHealthBars,
        &HUDOverlay::mBarrierHit,
        &HUDOverlay::mBustedHUD,
        &HUDOverlay::mTimerHUD,
        &HUDOverlay::mHUDScoring,
        &HUDOverlay::mFeatureScoreStack,
        &HUDOverlay::mYouPrompt,
        &HUDOverlay::mExclaim,
        &HUDOverlay::mSteerLRPrompt,
        &HUDOverlay::mSpecialVehiclePointers,
        &HUDOverlay::mPauseButton,
        &HUDOverlay::mIOSDirectionalPrompt,
        &HUDOverlay::mFlickTrail,
        &HUDOverlay::mCountdown,
        &HUDOverlay::mCountdownQueue,
        &HUDOverlay::mRadio,
    };
    return sOrder;
}

} // namespace

bool HUDOverlay::ComponentOrder::operator()(const vystl::wstring& a, const vystl::wstring& b) const
{
    const int rankA = UpdateRank(a);
    const int rankB = UpdateRank(b);
    if (rankA != rankB)
        return rankA < rankB;
    return a < b;
}

void HUDOverlay::Construct()
{
    BaseScreen::Construct();
    for (int i = 0; i < KI_NUM_COMPONENTS; ++i)
        ConstructOrder()[i]->Construct(this);
    mPausedComponents.clear();
    mHiddenComponents.clear();
    mHUDComponents.clear();
    const ComponentRow* rows = ComponentRows();
    for (int i = 0; i < KI_NUM_COMPONENTS; ++i)
        AddHUDComponent(rows[i].name, rows[i].component);
    mHUDSets.clear();
    for (int set = 0; set < KI_NUM_HUD_SETS; ++set)
        for (int i = 0; i < KI_NUM_COMPONENTS; ++i)
            AddHUDSetEntry(K_HUD_SET_NAMES[set], rows[i].name, rows[i].shownInSets[set] == '1');
    mbPaused = false;
}

void HUDOverlay::Initialise()
{
    if (mMonitorPage != -1)
        return;
    mMonitorPage = HUDMonitors::AddPage("HUD Overlay");
    mUpdateMon = HUDMonitors::Add("HUD Overlay Update", mMonitorPage);
    mShowHideComponentsMon = HUDMonitors::Add("  Show/Hide Components", mMonitorPage);
    mUpdateComponentsMon = HUDMonitors::Add("  Update Components", mMonitorPage);
}

void HUDOverlay::AddHUDComponent(vystl::wstring name, HUDComponent* component)
{
    component->setName(name);
    mHUDComponents.emplace(static_cast<vystl::wstring&&>(name), component);
}

void HUDOverlay::AddHUDSetEntry(vystl::wstring set, vystl::wstring component, bool visible)
{
    mHUDSets[set].emplace(static_cast<vystl::wstring&&>(component), visible);
}

void HUDOverlay::ShowHUDSet(vystl::wstring name)
{
    for (char16_t& unit : name)
        if (unit >= u'A' && unit <= u'Z')
            unit = static_cast<char16_t>(unit - u'A' + u'a');
    if (name == K_CURRENT_MODE) {
        switch (Progression::getCurrentGameMode()) {
        case Progression::E_GAME_MODE_CLASSIC:
            name = u"classic";
            break;
        case Progression::E_GAME_MODE_ENDLESS:
            name = u"endless";
            break;
        default:
            // The arcade mode, and the tutorial, which plays with the arcade HUD.
            name = u"arcade";
            break;
        }
    }
    mCurrentHUDSet = static_cast<vystl::wstring&&>(name);
}

void HUDOverlay::ShowOrHideHUDComponents()
{
    if (mbPaused)
        return;
    // Missing sets and entries are added hidden, so an unknown set hides everything.
    SetEntries& set = mHUDSets[mCurrentHUDSet];
    for (const auto& [name, component] : mHUDComponents) {
        const bool shown = set[component->getName()] && component->getShowable();
        if (!shown && component->getIsShown())
            component->Hide();
        else if (shown && !component->getIsShown())
            component->Show();
    }
}

void HUDOverlay::Update()
{
    HUDMonitors::Start(mUpdateMon);
    if (InputManager::ButtonJustPressed(One, Back) && WorldScreen::mbDEBUGAllowDebugInput)
        WorldScreen::mbViewStats = !WorldScreen::mbViewStats;
    HUDMonitors::Start(mShowHideComponentsMon);
    ShowOrHideHUDComponents();
    HUDMonitors::Stop(mShowHideComponentsMon);
    HUDMonitors::Start(mUpdateComponentsMon);
    for (const auto& [name, component] : mHUDComponents)
        component->Update();
    HUDMonitors::Stop(mUpdateComponentsMon);
    UpdateDelayedSounds();
    AudioMixer::UpdatePlayOnceThenDestroy(mSmashbreakerSound);
    HUDMonitors::Stop(mUpdateMon);
}

void HUDOverlay::Pause()
{
    mPausedComponents.clear();
    mHiddenComponents.clear();
    for (const auto& [name, component] : mHUDComponents) {
        if (!component->getIsPaused()) {
            component->Pause();
            mPausedComponents.push_back(component);
        }
        if (component->getIsShown()) {
            component->Hide();
            mHiddenComponents.push_back(component);
        }
    }
    mbPaused = true;
    for (MixerInstance** sound : getSoundSlots())
        AudioMixer::PauseSound(*sound);
}

void HUDOverlay::Resume()
{
    // Shown first, then resumed, each in the order they were taken.
    for (HUDComponent* component : mHiddenComponents)
        component->Show();
    mHiddenComponents.clear();
    for (HUDComponent* component : mPausedComponents)
        component->Resume();
    mPausedComponents.clear();
    mbPaused = false;
    for (MixerInstance** sound : getSoundSlots())
        AudioMixer::ResumeSound(*sound);
}

bool HUDOverlay::IsTimeRemaining(float seconds) const
{
    return mTimerHUD.HasEnoughTimeRemaining(seconds);
}

bool HUDOverlay::TimeUp() const
{
    return mTimerHUD.TimeUp();
}

void HUDOverlay::AddTimeOn(float seconds)
{
    Vector2 from(static_cast<float>(View::KI_CONSOLE_WIDTH) / 2.0f,
                 static_cast<float>(View::KI_CONSOLE_HEIGHT) / 2.0f);
    if (WorldScreen::mPlayer.getHasAVehicle())
        from = WorldScreen::WorldToScreenPosition(
            WorldScreen::mPlayer.getCurrentPlayerVehicle()->getPosition(), true);
    mTimerHUD.AddTime(seconds, from);
}

void HUDOverlay::TriggerWheelOfFortune(int wheel)
{
    mWheelOfFortune.SetWheel(wheel);
    mWheelOfFortune.Show();
    mWheelOfFortune.Play();
    ShowHUDSet(u"hud_message");
}

bool HUDOverlay::IsWheelOfFortunePlaying()
{
    return mWheelOfFortune.getIsPlaying();
}

bool HUDOverlay::HasWheelOfFortuneJustFinished()
{
    return mWheelOfFortune.HasJustFinished();
}

vystl::wstring HUDOverlay::WheelOfFortuneChosenFeatureName()
{
    return mWheelOfFortune.getChosenFeatureName();
}

void HUDOverlay::WheelOfFortuneFinish()
{
    mWheelOfFortune.WheelOfFortuneFinish();
}

bool HUDOverlay::IsFinalEscapedAnimationFinished() const
{
    return Progression::getCurrentGameMode() != Progression::E_GAME_MODE_ARCADE ||
           mArcadeEscapes.IsFinalEscapedAnimationFinished();
}

void HUDOverlay::ResetWorldReports()
{
    mbInAftermath = false;
    miSmashbreakerAvailable = 0;
    mTimerHUD.setTimeRemaining(TimerHUD::KF_ALL_THE_TIME);
    miPlayerReleased = 0;
    miSmashbreakerUnavailable = 0;
    miPlayerBarrierImpacts = 0;
    miEscapedMeterShown = miThresholdsReached = miFinalThresholdReached = 0;
}

int HUDOverlay::getGetAftermathMultiplier() const
{
    return mAftermath.GetMultiplier();
}

void HUDOverlay::ReachedThreshold()
{
    ++miThresholdsReached;
    if (Progression::getCurrentGameMode() != Progression::E_GAME_MODE_ARCADE)
        return;
    mArcadeMeter.ReachedThreshold();
    mArcadeEscapes.GiveEscapeBack();
}

void HUDOverlay::ReachedFinalThreshold()
{
    ++miFinalThresholdReached;
    if (Progression::getCurrentGameMode() == Progression::E_GAME_MODE_ARCADE)
        mArcadeMeter.ReachedFinalThreshold();
}

bool HUDOverlay::ShowEscapedMeter()
{
    ++miEscapedMeterShown;
    if (Progression::getCurrentGameMode() != Progression::E_GAME_MODE_ARCADE)
        return false;
    mArcadeMeter.HUDComponent::Show();
    return true;
}

void HUDOverlay::OnSmashbreakerAvailable()
{
    ++miSmashbreakerAvailable;
    if (SuperFeatureManager::IsPlayingEndSequence() || mBubble.getIsBusted())
        return;
    mBubble.Reset();
    AudioMixer::CreateInstance(mSmashbreakerSound, K_SMASHBREAKER_READY_SOUND);
    mSmashbreakerSound->Play();
}

void HUDOverlay::OnSmashbreakerUnavailable()
{
    ++miSmashbreakerUnavailable;
    if (!mBubble.getIsBusted()) {
        mBubble.Hide();
        mBubble.Reset();
    }
}

void HUDOverlay::OnPlayerBarrierImpact()
{
    ++miPlayerBarrierImpacts;
    mBarrierHit.Show();
    mBarrierHit.Play();
}

void HUDOverlay::OnPlayerBusted()
{
    mBubble.Busted();
    mBubble.Hide();
    mBustedHUD.Busted();
    mBustedHUD.Show();
    mSmashbreakerBar.Busted();
}

void HUDOverlay::OnPlayerReleased()
{
    ++miPlayerReleased;
    mBubble.Released();
    mBustedHUD.Released();
    mSmashbreakerBar.Released();
}

void HUDOverlay::ResetSounds()
{
    mExplosionChainAudio.mbPending = false;
    mEscapedVehicleVo.mbPending = false;
    AudioMixer::DestroyInstance(mEscapedSound);
    AudioMixer::DestroyInstance(mLostVehicleSound);
    mbPaused = false;
}

void HUDOverlay::LoadContent()
{
    for (const auto& [name, component] : mHUDComponents)
        component->LoadContent();
}

void HUDOverlay::UnloadContent()
{
    for (const auto& [name, component] : mHUDComponents)
        component->UnloadContent();
}

void HUDOverlay::Destruct()
{
    for (const auto& [name, component] : mHUDComponents)
        component->Destruct();
    DestroySounds();
}

void HUDOverlay::DestroySounds()
{
    for (MixerInstance** sound : getSoundSlots())
        AudioMixer::DestroyInstance(*sound);
    // The components are shared by every overlay and live as long as the process: theirs go too.
    for (int i = 0; i < KI_NUM_COMPONENTS; ++i)
        ConstructOrder()[i]->DestroySounds();
}

void HUDOverlay::LoadLevel()
{
    for (const auto& [name, component] : mHUDComponents)
        component->Reset();
    ResetSounds();
}

void HUDOverlay::LoadStage()
{
    for (const auto& [name, component] : mHUDComponents)
        component->LoadStage();
}

void HUDOverlay::UnloadStage()
{
    for (const auto& [name, component] : mHUDComponents)
        component->UnloadStage();
    mbPaused = false;
}

// The components have no level unload: the level's end and the release unload the stage.
void HUDOverlay::UnloadLevel()
{
    UnloadStage();
}

void HUDOverlay::Release()
{
    UnloadStage();
}

void HUDOverlay::OnStageTryAgain()
{
    for (const auto& [name, component] : mHUDComponents)
        component->OnStageTryAgain();
    for (const auto& [name, component] : mHUDComponents)
        component->Reset();
    ResetSounds();
}

void HUDOverlay::RestartLevel()
{
    for (const auto& [name, component] : mHUDComponents)
        component->RestartLevel();
    for (const auto& [name, component] : mHUDComponents)
        component->Reset();
    ResetSounds();
}

void HUDOverlay::OnZudavOverStart()
{
    for (const auto& [name, component] : mHUDComponents)
        component->OnZudavOverStart();
}

void HUDOverlay::OnEnter()
{
    MeasureSizes();
    Arrange();
    View::m2DScene->AddChild(this, 0);
}

void HUDOverlay::OnLeave()
{
    for (const auto& [name, component] : mHUDComponents)
        component->Hide();
    RemoveFromTree();
}

HUDMessageID HUDOverlay::RequestHUDMessage(HUDMessageData* request)
{
    return mHUDMessageManager.RequestHUDMessage(request);
}

void HUDOverlay::ClearHUDMessages()
{
    mHUDMessageManager.ClearMessages();
}

bool HUDOverlay::IsHudMessagePlaying()
{
    return mHUDMessageManager.IsMessagePlaying();
}

void HUDOverlay::PulseCollidingScore(EBonusScoreType bonusType, int points)
{
    if (mFeatureScoreStack.DoesFeatureScoreExist(bonusType))
        mFeatureScoreStack.PulseFeatureScore(bonusType, points);
    else if (Progression::getCurrentGameMode() == Progression::E_GAME_MODE_ARCADE &&
             bonusType != E_BONUS_NONE && bonusType == mArcadeMeter.getCurrentFeatureBonusType())
        mArcadeMeter.AddFeatureScore(points);
    else
        WorldScreen::mPlayer.AddScore(points);
}

} // namespace ZarvoLib
