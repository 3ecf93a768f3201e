/*
 * Runs the Ferroby landing screen, whose three buttons lead to friend suggestions, recommendations
 * and challenges, with count badges on the last two. OnEnter builds the parts, and Update drives
 * the phase from entering to idle; touches are read in the idle phase alone. OnEnter also starts
 * either the tutorial pop-up or the check for a player without friends. That check sets
 * mbNoFriends, which makes the recommendations and challenges buttons offer a pop-up instead of
 * changing screen. OnLeave releases the texts and buttons that the next OnEnter constructs again.
 */
#include "FerrobyScreen.h"

#include <algorithm>

#include "XnaGraphics/Color.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibInterfaces/NetworkManagerState.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibPopUps/PopUpManager.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "FerrobyScreenParts.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "MainMenuScreen.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Graphics::Color;
using Parts = FerrobyScreenParts;

void FerrobyScreen::Construct()
{
    BaseScreen::Construct();
    // The parts built in OnEnter take their layers relative to this one, so it has to be set
    // before the screen is entered.
    miAnimationLayer = KI_BASE_LAYER;
}

void FerrobyScreen::OnTransitionIn(AnimationDictionary::EAnimation animation)
{
    // Without an animation the present set stays as it is, possibly null. The phase still becomes
    // entering, and Update treats a missing set as one that has finished.
    if (animation != K_NO_ANIMATION) {
        SwitchAnimsets(mpAnimationSet, animation);
        if (mpAnimationSet)
            mpAnimationSet->Play();
    }
    miPhase = E_PHASE_ENTERING;
}

void FerrobyScreen::OnTransitionOut(AnimationDictionary::EAnimation animation)
{
    if (animation != K_NO_ANIMATION) {
        SwitchAnimsets(mpAnimationSet, animation);
        if (mpAnimationSet)
            mpAnimationSet->PlayOut(true);
    }
    // The set is advanced once right away, so the change does not wait for the screen's next
    // Update.
    if (mpAnimationSet)
        mpAnimationSet->Update();
    // In this phase Update hides the back button and reads no touches, so a screen on its way out
    // cannot start a second change.
    miPhase = E_PHASE_LEAVING;
}

void FerrobyScreen::BuildMenuButton(Button& button, StringId::EStringId caption, Vector2 at)
{
    button.Construct(1.0f);
    button.SetText(caption, Button::E_STYLE_BLACK, true);
    // With the handle in the middle, the given point is the button's centre; OnEnter relies on
    // this when it finds the right edge for the badges.
    button.setHandle(Vector2(0.5f, 0.5f));
    button.setPosition(at);
    // Leaving any earlier parent first lets the same button be built again on a later entry.
    button.RemoveFromTree();
    AddChild(&button, miAnimationLayer + 3);
}

void FerrobyScreen::BuildBadge(CGt2dObjectText& count, CGt2dObjectImage& badge, int n, Vector2 at)
{
    // The dash is a placeholder that the badge text replaces a few lines down.
    count.Construct(Fonts::m2dHelveticaStdCnBd, u"-", KF_COUNT_TEXT_HEIGHT,
                    CGt2dObjectText::E_TEXT_EFFECT_NONE);
    count.setHandle(Vector2(0.5f, 0.5f));
    count.RemoveFromTree();
    // The number sits one layer above its badge image, as both are centred on the same point.
    AddChild(&count, miAnimationLayer + 9);
    count.setText(MainMenuScreen::BadgeText(n));
    // A count of zero hides the number and the image together.
    count.setVisible(n > 0);
    count.setPosition(at);
    badge.setImageTexture(TextureSheetManager::GetTexture(K_BADGE_IMAGE));
    badge.setHandle(Vector2(0.5f, 0.5f));
    badge.RemoveFromTree();
    AddChild(&badge, miAnimationLayer + 8);
    badge.setVisible(n > 0);
    badge.setPosition(at);
}

void FerrobyScreen::OnEnter()
{
    // A set left by a transition is kept along with its phase. Without one, the main animation is
    // started and moved straight to its idle part, so the screen takes touches from its first
    // Update.
    if (!mpAnimationSet) {
        SwitchAnimsets(mpAnimationSet, AnimationDictionary::E_ANIM_FERROBY_MAIN);
        if (mpAnimationSet) {
            mpAnimationSet->Play();
            mpAnimationSet->SetToStartOfIdle();
        }
        miPhase = E_PHASE_IDLE;
    }
    Parts::BuildTitle(mTitleButton, StringId::FERROBY_FERROBY, mpAnimationSet, *this, miAnimationLayer + 2);

    BuildMenuButton(mMakeFriendsButton, StringId::MAKE_FRIENDS_ID, K_MAKE_FRIENDS_AT);
    BuildMenuButton(mRecommendsButton, StringId::FERROBY_RECOMMENDS, K_RECOMMENDS_AT);
    BuildMenuButton(mChallengesButton, StringId::FERROBY_CHALLENGES, K_CHALLENGES_AT);
    // The three are as wide as the widest.
    float width = 0.0f;
    // The buttons must have their captions before they are measured. Widths of 210, 260 and 240
    // make all three 260 wide.
    for (const Button* button : {&mMakeFriendsButton, &mRecommendsButton, &mChallengesButton})
        width = std::max(width, button->getInnerSize().X);
    for (Button* button : {&mMakeFriendsButton, &mRecommendsButton, &mChallengesButton})
        button->SetMinWidth(width);

    mBackButton.Construct();
    mBackButton.RemoveFromTree();
    AddChild(&mBackButton, miAnimationLayer + 4);

    // Without a network manager both counts stay 0 and the badges are hidden.
    size_t recommendations = 0, yourTurns = 0;
    if (Network::NetworkManager* network = View::mNetworkManager) {
        const Network::NetworkViewModelManager* models = network->GetNetworkViewModelManager();
        recommendations = models->getRecommendationList().size();
        yourTurns = models->getChallengeYourTurnList().size();
    }
    // Half the common width from the centre is the buttons' right edge: 130 to the right for a
    // width of 260. This has to follow the width calculation above.
    const float badgeX = K_RECOMMENDS_AT.X + width / 2.0f;
    BuildBadge(mRecommendationCount, mRecommendationBadge, static_cast<int>(recommendations),
               Vector2(badgeX, K_RECOMMENDS_AT.Y - KF_BADGE_RISE));
    BuildBadge(mYourTurnCount, mYourTurnBadge, static_cast<int>(yourTurns),
               Vector2(badgeX, K_CHALLENGES_AT.Y - KF_BADGE_RISE));

    // The friends check waits for the tutorial to close, when OnPopupFinished_Tutorial runs it, so
    // the two pop-ups are not opened together.
    if (!Profile::GetHasSeenFerrobyTutorial(KI_TUTORIAL_PAGE))
        DoTutorialPopUp();
    else
        DoNoFriendsCheck();

    if (View::m2DScene) {
        RemoveFromTree();
        View::m2DScene->AddChild(this, 0);
    }
    BaseScreen::OnEnter();
}

void FerrobyScreen::OnLeave()
{
    // The tree is taken apart before the parts are released, so the scene no longer holds them
    // when their contents go.
    RemoveFromTreeRecursively();
    mTitleButton.Destruct();
    mMakeFriendsButton.Destruct();
    mRecommendsButton.Destruct();
    mChallengesButton.Destruct();
    mRecommendationCount.Destruct();
    mYourTurnCount.Destruct();
    BaseScreen::OnLeave();
}

void FerrobyScreen::Update()
{
    // The animation advances first, so the phase test below sees this frame's state.
    if (mpAnimationSet)
        mpAnimationSet->Update();
    Parts::PlaceTitle(mTitleButton, Parts::K_TITLE_OFFSET);
    // This uses the phase as it was before the test below. On the frame that ends the entrance the
    // back button is still hidden; it appears, and touches start to count, on the next Update.
    mBackButton.setVisible(miPhase == E_PHASE_IDLE);
    if (miPhase == E_PHASE_IDLE) {
        UpdateIdle();
    } else if (miPhase == E_PHASE_ENTERING && (!mpAnimationSet || mpAnimationSet->IsIdling())) {
        // The previous screen is kept until the entrance animation has reached its idle part, and
        // removed once as the phase changes.
        miPhase = E_PHASE_IDLE;
        FlowManager::RemoveOldScreen();
    }
    BaseScreen::Update();
}

void FerrobyScreen::UpdateIdle()
{
    // The chain allows one action per frame, with back taking precedence. The make-friends button
    // is not tied to mbNoFriends, since it leads to the screen where a player without friends can
    // find some.
    if (mBackButton.HasTouched() || FerrobyScreenParts::BackPressed()) {
        FlowManager::SnapToScreen(FlowManager::E_SCREEN_MAIN_MENU);
    } else if (mMakeFriendsButton.HasTouched()) {
        FlowManager::SnapToScreen(FlowManager::E_SCREEN_FRIENDS_RECOMMENDATIONS);
    } else if (mRecommendsButton.HasTouched()) {
        if (mbNoFriends)
            DoNoFriendsPopUp();
        else
            FlowManager::SnapToScreen(FlowManager::E_SCREEN_RECOMMENDS);
    } else if (mChallengesButton.HasTouched()) {
        if (mbNoFriends)
            DoNoFriendsPopUp();
        else
            FlowManager::SnapToScreen(FlowManager::E_SCREEN_CHALLENGE_SCREEN);
    }
}

void FerrobyScreen::DoNoFriendsCheck()
{
    using State = Network::NetworkManagerState;
    const Network::NetworkManager* network = View::mNetworkManager;
    // Asked in this order; a player not signed in, or whose enumeration still runs, is never taken
    // as friendless.
    mbNoFriends = State::mGetNumFirstPartyFriendsWithThisGameDelegate != nullptr &&
                  State::mGetNumFirstPartyFriendsWithThisGameDelegate() == 0 && network != nullptr &&
                  network->IsLoggedInToServers() &&
                  State::mHasFriendsEnumerationFinishedDelegate != nullptr &&
                  State::mHasFriendsEnumerationFinishedDelegate();
    // The pop-up opens unasked when the player comes from the main menu. After a return from
    // another screen the flag is still set, and the pop-up waits for a tap on recommendations or
    // challenges.
    if (mbNoFriends && FlowManager::mMainScreenFlow &&
        FlowManager::mMainScreenFlow->getPreviousState() == FlowManager::E_SCREEN_MAIN_MENU)
        DoNoFriendsPopUp();
}

void FerrobyScreen::DoNoFriendsPopUp()
{
    // The strings "yes" and "no" identify the choices and are separate from the captions shown.
    // OnPopupFinished_NoFriends compares against "yes", so the two places must agree.
    PopUpManager::SpawnPopUp(StringId::FRIENDS, StringId::Make_New_Friends_title, StringId::Make_New_Friends,
                             PopUpReplacements(), {{u"yes", StringId::MENU_YES}, {u"no", StringId::MENU_NO}},
                             u"yes", u"yes", &FerrobyScreen::OnPopupFinished_NoFriends, this,
                             Color::getOrange(), false);
}

void FerrobyScreen::DoTutorialPopUp()
{
    // The screen passes itself as user data and must still exist when the tutorial closes, because
    // the callback calls back into it.
    Parts::SpawnTutorial(KI_TUTORIAL_PAGE, StringId::SUBT_FERROBYRECO_RADUV_110307_1,
                         &FerrobyScreen::OnPopupFinished_Tutorial, this);
}

void FerrobyScreen::OnPopupFinished_NoFriends(vystl::wstring item, void*)
{
    // Any other answer leaves the player here with mbNoFriends unchanged, so the next tap on a
    // barred button asks again.
    if (item == u"yes")
        FlowManager::SnapToScreen(FlowManager::E_SCREEN_FRIENDS_RECOMMENDATIONS);
}

void FerrobyScreen::OnPopupFinished_Tutorial(vystl::wstring, void* userData)
{
    // The chosen item does not matter: however the tutorial ends, the friends check follows. The
    // cast relies on DoTutorialPopUp having passed a FerrobyScreen pointer.
    static_cast<FerrobyScreen*>(userData)->DoNoFriendsCheck();
}

} // namespace ZarvoLib
