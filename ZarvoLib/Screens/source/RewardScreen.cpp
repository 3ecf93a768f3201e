/*
 * Presents rewards one by one, then leads on to the high scores or the challenge results. miPhase
 * drives it: OnTransitionIn sets the intro phase, Update moves to the rewards once the animation
 * idles and to the continue phase once mRewards has finished, and OnTransitionOut ends input.
 * OnEnter builds the title, the rewards and the button that Update works on, so it has to run
 * first; OnLeave takes them down again.
 */
#include "ZarvoLibScreens/RewardScreen.h"

#include "XnaInput/Buttons.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "ZarvoLibAnimation/AnimationLayer.h"
#include "ZarvoLibAnimation/AnimationSetInstance.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibInterfaces/LeaderboardInterface.h"
#include "ZarvoLibNetwork/Challenge.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

namespace {

using Vector2 = Microsoft::Xna::Framework::Vector2;
using Color = Microsoft::Xna::Framework::Graphics::Color;

constexpr float K_TITLE_HEIGHT = 64.0f;
const Vector2 K_TITLE_OFFSET{350.0f, -55.0f};
constexpr int KI_REWARDS_LAYER = 17;
constexpr int KI_BUTTON_LAYER = 25;

// The pad's A button counts even while the on-screen button is hidden, so the caller must check
// that a press is welcome; a touch counts only on a visible button.
bool ContinuePressed(Button& button)
{
    namespace Xna = Microsoft::Xna::Framework;
    if (InputManager::ButtonJustPressed(Xna::PlayerIndex::One, Xna::Input::Buttons::A))
        return true;
    return button.getVisible() && button.HasTouched();
}

} // namespace

RewardScreen::RewardScreen()
{
    RewardScreen::Construct();
}

RewardScreen::~RewardScreen()
{
    mContinueButton.RemoveFromTree();
    mContinueButton.Destruct();
    mModeTitle.RemoveFromTree();
    mModeTitle.Destruct();
    mRewards.RemoveFromTree();
    mRewards.Destruct();
}

void RewardScreen::Construct()
{
    BaseScreen::Construct();
    miAnimationLayer = KI_BASE_LAYER;
}

void RewardScreen::OnTransitionIn(AnimationDictionary::EAnimation animation)
{
    BaseScreen::OnTransitionIn(animation);
    miPhase = E_PHASE_INTRO;
}

void RewardScreen::OnTransitionOut(AnimationDictionary::EAnimation animation)
{
    BaseScreen::OnTransitionOut(animation);
    UpdateAnimation();
    // Update has no case for this phase, so from here on it runs the animation but takes no more
    // presses.
    miPhase = E_PHASE_LEAVING;
}

void RewardScreen::OnEnter()
{
    BaseScreen::OnEnter();
    // With no animation set there is no intro to wait for: the set is made here, put at its idle,
    // and the phase goes straight to the rewards.
    if (!mpAnimationSet) {
        SwitchAnimsets(mpAnimationSet, AnimationDictionary::E_ANIM_AWARDS);
        if (mpAnimationSet) {
            mpAnimationSet->Play();
            mpAnimationSet->SetToStartOfIdle();
        }
        miPhase = E_PHASE_REWARDS;
    }
    // Takes the animation set, so it must come after the block above that may create it.
    mRewards.Construct(mpAnimationSet);
    AddChild(&mRewards, KI_REWARDS_LAYER);
    if (miPhase == E_PHASE_REWARDS)
        mRewards.Play();

    mContinueButton.Construct(1.0f);
    mContinueButton.SetText(StringId::MENU_CONTINUE_UPPER, Button::E_STYLE_GREEN, true);
    mContinueButton.setHandle(Vector2(1.0f, 1.0f));
    // The handle (1, 1) pins the button's far corner, so on a 480 by 320 view that corner sits at
    // (400, 280).
    mContinueButton.setPosition(Vector2(static_cast<float>(View::getIOSWidth()) - 80.0f,
                                        static_cast<float>(View::getIOSHeight()) - 40.0f));
    mContinueButton.setVisible(false);
    AddChild(&mContinueButton, KI_BUTTON_LAYER);

    mModeTitle.Construct(Fonts::m2dHelveticaStdCnBd, StringId::EMPTY_STRING, K_TITLE_HEIGHT,
                         CGt2dObjectText::E_TEXT_EFFECT_NONE);
    mModeTitle.setColour(Color::getBlack());
    switch (Progression::getCurrentGameMode()) {
    case 0:
        mModeTitle.setText(u"VOVA RA");
        break;
    case 1:
        mModeTitle.setText(u"ZERU REZI");
        break;
    default:
        mModeTitle.setText(u"ZIDI ZUDI");
        break;
    }
    AnimationLayer* backing =
        mpAnimationSet ? mpAnimationSet->GetLayerBySourceName(Rewards::K_BLOCK_BACKING_LAYER) : nullptr;
    // Remembered for UpdateAnimation, which may shift the title only when a layer places it.
    mbTitleFollows = backing != nullptr;
    if (backing)
        backing->AddFollowerFrame(&mModeTitle);
    AddChild(&mModeTitle, KI_BASE_LAYER + 2);

    if (View::m2DScene) {
        RemoveFromTree();
        View::m2DScene->AddChild(this, 0);
    }
    LeaderboardInterface::UpdateScores(Progression::GetTotalStarsWon());
}

void RewardScreen::UpdateAnimation()
{
    if (mpAnimationSet)
        mpAnimationSet->Update();
    mRewards.Update();
    if (mbTitleFollows) {
        // The offset is added to the title's present position, which works because the backing
        // layer has just placed it in the update above. Without that layer the title would drift
        // by another 350 on each call, hence the flag.
        mModeTitle.setHandle(Vector2(1.0f, 0.0f));
        mModeTitle.setPosition(mModeTitle.getPosition() + K_TITLE_OFFSET);
    }
    if (AnimationLayer* tint =
            mpAnimationSet ? mpAnimationSet->GetLayerBySourceName(K_TINT_LAYER) : nullptr) {
        switch (Progression::getCurrentGameMode()) {
        case 0:
            tint->setColour(Color::getEventVovaRa());
            break;
        case 1:
            tint->setColour(Color::getEventRoadBlock());
            break;
        default:
            tint->setColour(Color::getEventZidiZudi());
            break;
        }
    }
}

void RewardScreen::Update()
{
    UpdateAnimation();
    switch (miPhase) {
    case E_PHASE_INTRO:
        // The previous screen stays up until the intro has come to rest, and is removed here.
        if (mpAnimationSet && mpAnimationSet->IsIdling()) {
            mRewards.Play();
            miPhase = E_PHASE_REWARDS;
            FlowManager::RemoveOldScreen();
        }
        break;
    case E_PHASE_REWARDS: {
        const bool idle = mRewards.IsIdle();
        mContinueButton.setVisible(idle);
        if (idle && ContinuePressed(mContinueButton))
            mRewards.GoToNextReward();
        // The continue phase is first handled on the next Update, so the press that dismisses the
        // last reward does not also leave the screen.
        if (mRewards.getIsFinished()) {
            miPhase = E_PHASE_CONTINUE;
            mContinueButton.setVisible(true);
        }
        break;
    }
    case E_PHASE_CONTINUE:
        mContinueButton.setVisible(true);
        if (ContinuePressed(mContinueButton)) {
            if (Progression::GetCurrentGameModeType() != Progression::E_GAME_MODE_TYPE_CHALLENGE) {
                FlowManager::SnapToScreen(FlowManager::E_SCREEN_HISCORES);
            } else {
                const Network::Challenge* challenge = Progression::getCurrentChallengeData();
                // A challenge of type 2 passes 2; another type, or no challenge data, passes 1.
                FlowManager::StartChallengeResults(challenge && challenge->getChallengeType() == 2 ? 2 : 1);
            }
        }
        break;
    default:
        break;
    }
    BaseScreen::Update();
}

void RewardScreen::OnLeave()
{
    // The screen and its children leave the tree before the children are destructed, so the tree
    // holds no part that is already torn down.
    RemoveFromTree();
    mModeTitle.RemoveFromTree();
    mModeTitle.Destruct();
    mRewards.RemoveFromTree();
    mRewards.Destruct();
    mContinueButton.RemoveFromTree();
    mContinueButton.Destruct();
    BaseScreen::OnLeave();
    LeaderboardInterface::EndSession();
}

} // namespace ZarvoLib
