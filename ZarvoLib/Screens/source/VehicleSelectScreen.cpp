/*
 * Drives the vehicle screen through a small state machine around one shared source, the highlight
 * held by mVehicleSelect. The flow's calls set the state: OnTransitionIn and OnTransitionOut start
 * a layout animation, while OnEnter rebuilds the child widgets and puts them and the screen in the
 * tree. Update then advances the layout and the panel, turns the state idle when the layout is,
 * and hands input to UpdateIdle, which leads to Paint, to Choose or back. OnLeave takes apart what
 * OnEnter built, so the two belong in pairs.
 */
#include "VehicleSelectScreen.h"

#include "XnaInput/Buttons.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibNetwork/Challenge.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibProfile/Session.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibWorld/VehicleTypes.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibWorld/PlayerColourList.h"

namespace ZarvoLib {

namespace {

using Microsoft::Xna::Framework::Vector2;
namespace Input = Microsoft::Xna::Framework::Input;

// The list and button layers order this screen's own children; KI_SCENE_LAYER is the screen's
// place in View::m2DScene.
constexpr int KI_LAYOUT_LAYER = 1;
constexpr int KI_LIST_LAYER = 1;
constexpr int KI_BUTTON_LAYER = 5;
constexpr int KI_SCENE_LAYER = 5;
const Vector2 K_PAINT_POSITION(170.0f, 220.0f);
// The star total's right edge stands 80 left of the page's right edge.
const Vector2 K_STARS_POSITION(1070.0f, 40.0f);
// The level is entered from this screen rather than from the event page.
constexpr FlowManager::ELevelStartLocation KI_LEVEL_START_LOCATION = 6;

// Reads the first player's pad only.
bool JustPressed(Input::Buttons::EButtons button)
{
    return InputManager::ButtonJustPressed(Microsoft::Xna::Framework::PlayerIndex::One, button);
}

} // namespace

VehicleSelectScreen::VehicleSelectScreen()
{
    VehicleSelectScreen::Construct();
}

VehicleSelectScreen::~VehicleSelectScreen()
{
    RemoveFromTree();
    mVehicleSelect.UnloadContent();
    mPaintButton.Destruct();
}

void VehicleSelectScreen::Construct()
{
    BaseScreen::Construct();
    // Set after the base's Construct so that this value stands; OnEnter derives the star total's
    // layer (1 + 1 = 2) and the texture pass's (1 + 2 = 3) from it.
    miAnimationLayer = KI_LAYOUT_LAYER;
}

// With K_NO_ANIMATION the present layout is kept, but the state still becomes coming in, so the
// next Update that finds the layout idling, or finds none, completes the arrival.
void VehicleSelectScreen::OnTransitionIn(AnimationDictionary::EAnimation animation)
{
    if (animation != K_NO_ANIMATION) {
        SwitchAnimsets(mpAnimationSet, animation);
        if (mpAnimationSet)
            mpAnimationSet->Play();
    }
    miState = E_STATE_COMING_IN;
}

void VehicleSelectScreen::OnTransitionOut(AnimationDictionary::EAnimation animation)
{
    if (animation != K_NO_ANIMATION) {
        SwitchAnimsets(mpAnimationSet, animation);
        if (mpAnimationSet)
            mpAnimationSet->PlayOut(true);
    }
    miState = E_STATE_GOING_OUT;
}

void VehicleSelectScreen::OnEnter()
{
    BaseScreen::OnEnter();
    // With no layout in place yet, the set is put straight at its idle pose. The state turns idle
    // even if no set was made, so the screen still takes input.
    if (!mpAnimationSet) {
        SwitchAnimsets(mpAnimationSet, AnimationDictionary::E_ANIM_VEHICLE_SELECT);
        if (mpAnimationSet) {
            mpAnimationSet->Play();
            mpAnimationSet->SetToStartOfIdle();
        }
        miState = E_STATE_IDLE;
    }
    // Each child is detached before it is rebuilt and added, because the screen can be entered
    // again before it has left the tree.
    mVehicleSelect.RemoveFromTree();
    mVehicleSelect.Construct(this);
    AddChild(&mVehicleSelect, KI_LIST_LAYER);

    mBackButton.RemoveFromTree();
    mBackButton.Construct();
    AddChild(&mBackButton, KI_BUTTON_LAYER);

    mPaintButton.RemoveFromTree();
    mPaintButton.Construct();
    // The handle is the button's middle, so K_PAINT_POSITION gives its centre.
    mPaintButton.setHandle(Vector2(0.5f, 0.5f));
    mPaintButton.setPosition(K_PAINT_POSITION);
    AddChild(&mPaintButton, KI_BUTTON_LAYER);
    // A locked vehicle still highlighted from the last visit offers no paint.
    if (!mVehicleSelect.CanSelect())
        mPaintButton.AnimOut();

    if (mpAnimationSet) {
        // The button follows the spray layer's movement; UpdateOffsets hides that layer's own
        // picture.
        if (AnimationLayer* spray = mpAnimationSet->GetLayerBySourceName(K_SPRAY_LAYER))
            spray->AddFollowerFrame(&mPaintButton);
        if (AnimationLayer* pass = mpAnimationSet->GetLayerBySourceName(K_TEXTURE_PASS_SOURCE))
            pass->setLayer(miAnimationLayer + 2);
    }

    mTotalStars.RemoveFromTree();
    mTotalStars.Construct();
    mTotalStars.setHandle(Vector2(1.0f, 0.0f));
    mTotalStars.setPosition(K_STARS_POSITION);
    AddChild(&mTotalStars, miAnimationLayer + 1);

    if (View::m2DScene) {
        // A screen that was still leaving when it was entered again is in the scene already.
        RemoveFromTree();
        View::m2DScene->AddChild(this, KI_SCENE_LAYER);
    }
}

// The screen leaves the scene before its children are released. The back button is only detached,
// and OnEnter constructs all four widgets again.
void VehicleSelectScreen::OnLeave()
{
    RemoveFromTree();
    mVehicleSelect.RemoveFromTree();
    mVehicleSelect.UnloadContent();
    mPaintButton.RemoveFromTree();
    mPaintButton.Destruct();
    mBackButton.RemoveFromTree();
    mTotalStars.RemoveFromTree();
    mTotalStars.Destruct();
    BaseScreen::OnLeave();
}

// The order matters: the layout moves first, so the idle test and UpdateOffsets see this frame's
// pose, and the highlighted name is stored last, so UpdatePaintButton can still compare it with
// the previous frame's.
void VehicleSelectScreen::Update()
{
    if (mpAnimationSet)
        mpAnimationSet->Update();
    mVehicleSelect.Update();
    UpdatePaintButton();
    // The frame that completes the arrival takes no input; UpdateIdle first runs in the next one.
    // Leaving the coming-in state here also means RemoveOldScreen is called once per arrival.
    if (miState == E_STATE_COMING_IN && (!mpAnimationSet || mpAnimationSet->IsIdling())) {
        miState = E_STATE_IDLE;
        FlowManager::RemoveOldScreen();
    } else if (miState == E_STATE_IDLE) {
        UpdateIdle();
    }
    // Read again after the step above, so the buttons appear in the same frame the state turns
    // idle. Hiding the back button in a challenge also switches off B, since UpdateIdle tests its
    // visibility.
    const bool idle = miState == E_STATE_IDLE;
    mBackButton.setVisible(idle &&
                           Progression::GetCurrentGameModeType() != Progression::E_GAME_MODE_TYPE_CHALLENGE);
    mPaintButton.setVisible(idle);
    UpdateOffsets();
    mLastSelectedVehicle = mVehicleSelect.GetCurrentSelectedVehicleInternalName();
    BaseScreen::Update();
}

// Handles one action a frame, in the order paint, back, choose.
void VehicleSelectScreen::UpdateIdle()
{
    if (mVehicleSelect.CanSelect() && (JustPressed(Input::Buttons::Y) || mPaintButton.HasTouched())) {
        Paint();
        return;
    }
    // B stands for the back button wherever the button is offered.
    if (mBackButton.getVisible() && (mBackButton.HasTouched() || JustPressed(Input::Buttons::B))) {
        FlowManager::SnapToScreen(Progression::GetCurrentGameModeType() ==
                                          Progression::E_GAME_MODE_TYPE_RECOMMENDATION
                                      ? FlowManager::E_SCREEN_RECOMMENDS
                                      : FlowManager::E_SCREEN_EVENT_SELECT);
        return;
    }
    if (mVehicleSelect.HasSelected())
        Choose();
}

void VehicleSelectScreen::Paint()
{
    View::PlayMenuPaint();
    // The colour index is kept under the base name, so it belongs to the vehicle and not to one
    // coloured variant.
    const vystl::wstring base =
        VehicleTypes::GetBaseName(mVehicleSelect.GetCurrentSelectedVehicleInternalName());
    if (SessionPlayer* player = Progression::getCurrentSession()->GetCurrentPlayer())
        player->SetColourIndexToNext(base, Profile::GetHasPlayerFinishedGame());
    // Must follow the index change, so that the panel shows the new colour.
    mVehicleSelect.UpdateVehicleColours();
}

void VehicleSelectScreen::Choose()
{
    Session* session = Progression::getCurrentSession();
    session->SetCurrentPlayerVehicle(mVehicleSelect.GetCurrentSelectedVehicleInternalName());
    // Reads the name back from the session, so the profile records what the session holds.
    Profile::setCurrentPlayerLastUsedVehicleName(session->GetCurrentPlayerVehicle());
    const auto type = Progression::GetCurrentGameModeType();
    const Network::Challenge* challenge = Progression::getCurrentChallengeData();
    // A recommendation starts the level, and so does a challenge unless its type is new; a
    // challenge without data counts as not new. Other modes return to the event select screen.
    const bool startsLevel =
        type == Progression::E_GAME_MODE_TYPE_RECOMMENDATION ||
        (type == Progression::E_GAME_MODE_TYPE_CHALLENGE &&
         !(challenge && challenge->getChallengeType() == Network::Challenge::E_CHALLENGE_TYPE_NEW));
    if (startsLevel) {
        FlowManager::SnapToScreen(FlowManager::E_SCREEN_LEVEL_LOAD);
        FlowManager::setLevelStartLocation(KI_LEVEL_START_LOCATION);
    } else {
        FlowManager::SnapToScreen(FlowManager::E_SCREEN_EVENT_SELECT);
    }
}

void VehicleSelectScreen::UpdatePaintButton()
{
    if (mVehicleSelect.GetCurrentSelectedVehicleInternalName() != mLastSelectedVehicle) {
        if (mVehicleSelect.CanSelect())
            mPaintButton.AnimIn();
        else
            mPaintButton.AnimOut();
    }
    mPaintButton.Update();
}

void VehicleSelectScreen::UpdateOffsets()
{
    if (mVehicleSelect.CanSelect()) {
        const SessionPlayer* player = Progression::getCurrentSession()->GetCurrentPlayer();
        const vystl::wstring name = mVehicleSelect.GetCurrentSelectedVehicleInternalName();
        // The player's chosen colour wins; without a player the colour comes from the vehicle's
        // own name. While a locked vehicle is highlighted, the backing keeps its last colour.
        const vystl::wstring colour = player ? player->GetColourName(VehicleTypes::GetBaseName(name))
                                             : VehicleTypes::GetColourName(name);
        mPaintButton.SetBackingColour(PlayerColourList::GetColour(colour));
    }
    if (!mpAnimationSet)
        return;
    // Repeated every frame after the layout's Update, so the layer stays hidden whatever the
    // animation set.
    if (AnimationLayer* spray = mpAnimationSet->GetLayerBySourceName(K_SPRAY_LAYER))
        spray->setVisible(false);
    if (AnimationLayer* background = mpAnimationSet->GetLayerBySourceName(K_BACKGROUND_LAYER)) {
        // Only X shifts: a scroll of 650 adds 0.3 * (650 - 450) = 60, a scroll of 250 takes 60
        // away, and 450 adds nothing.
        const Vector2 at = background->getPosition();
        background->setPosition(
            Vector2(at.X + KF_PARALLAX * (mVehicleSelect.GetScrollPosition() - KF_SCROLL_MIDDLE), at.Y));
    }
}

} // namespace ZarvoLib
