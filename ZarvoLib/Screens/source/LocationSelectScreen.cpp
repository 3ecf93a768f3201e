/*
 * Runs the location strip as a small state machine: OnEnter builds the cards and hangs them on the
 * layers of the animation set, and Update hands each frame to the unlock, idle or cancelling step.
 * The scroller holds the strip's one position. The unlock timeline writes it, the idle step lets
 * it move by itself, and the animation set, the locked cards and the unlock layout are all placed
 * from it. The layers are borrowed from the animation set, while the unlock layout belongs to the
 * screen and is released on leaving.
 */
#include "LocationSelectScreen.h"

#include <string>

#include "XnaInput/Buttons.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibNetwork/Challenge.h"
#include "ZarvoLibNetwork/FerrobyQueries.h"
#include "ZarvoLibNetwork/NetworkHTTPRequestManager.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibPopUps/PopUpManager.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibProgression/Levels.h"
#include "ZarvoLibPulse/Pulse.h"
#include "ZarvoLibResults/Results.h"
#include "EventSelectScreen.h"
#include "ReleaseRequest.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibWidgets/LayerSheen.h"

namespace ZarvoLib {

namespace {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector4;
using Color = Microsoft::Xna::Framework::Graphics::Color;
namespace Input = Microsoft::Xna::Framework::Input;
namespace Player = Microsoft::Xna::Framework::PlayerIndex;

// Indexed by location, in the same order as the street suffixes below and the card layers.
const char16_t* const K_MAIN_NAMES[] = {u"WINDRUSH", u"SKYWING", u"SEACREST",
                                        u"ROSWELL",  u"ROCKHAM", u"BLUECLAW"};
const char16_t* const K_SUB_NAMES[] = {u"RD", u"RD", u"DR", u"RD", u"RD", u"BLVD"};

// The handle at the top left makes the positions that OnEnter computes the text's left and top
// edges.
void SetName(CGt2dObjectText& text, const vystl::wstring& name, float height)
{
    text.Construct(Fonts::m2dHelveticaStdCnBd, name, height, CGt2dObjectText::E_TEXT_EFFECT_NONE);
    text.setHandle(Vector2(0.0f, 0.0f));
    text.setColour(Color(255, 255, 255, 255));
}

// The strip moves left to show later locations, so the positions are negative: location 2 rests at
// -1340.
float SnapPoint(int location)
{
    return -LocationSelectScreen::KF_CARD_SPACING * static_cast<float>(location);
}

bool JustPressed(InputManager::Buttons button)
{
    return InputManager::ButtonJustPressed(Player::One, button);
}

// The key names the sequence's timelines report.
constexpr const char* K_PAN_DONE = "done";
constexpr const char* K_BANG = "bang";
constexpr const char* K_DROP = "drop";
constexpr const char* K_SMASH = "smash";

// A new instance of the sound, played, in the handle.
void PlaySound(MixerInstance*& handle, int id)
{
    // The handle is a reference to one of the screen's own members, so ReleaseUnlock can destroy
    // the instance later.
    AudioMixer::CreateInstance(handle, static_cast<AudioDictionary::EAudio>(id));
    if (handle)
        handle->Play();
}

} // namespace

const char16_t* const LocationSelectScreen::KAPC_LOCATION_LAYERS[KI_NUM_LOCATIONS] = {
    u"UI\\ios_style\\LOCATION_WINDRUSHrd.png", u"UI\\ios_style\\LOCATION_SKYWINGrd.png",
    u"UI\\ios_style\\LOCATION_SEACRESTdr.png", u"UI\\ios_style\\LOCATION_ROSWELLrd.png",
    u"UI\\ios_style\\LOCATION_ROCKHAMrd.png",  u"UI\\ios_style\\LOCATION_BLUECLAWbvld.png",
};

LocationSelectScreen::LocationSelectScreen()
{
    // Qualified because a virtual call made in a constructor does not reach a derived class's
    // override anyway.
    LocationSelectScreen::Construct();
}

// Takes the parts off the tree before the members themselves are destroyed, for a screen that goes
// away without OnLeave.
LocationSelectScreen::~LocationSelectScreen()
{
    ReleaseUnlock();
    for (int i = 0; i < KI_NUM_LOCATIONS; ++i) {
        maSheens[i].RemoveFromTree();
        maMainNames[i].RemoveFromTree();
        maSubNames[i].RemoveFromTree();
        maStarsWon[i].RemoveFromTree();
        maLockedCards[i].RemoveFromTree();
    }
    mPageDots.RemoveFromTree();
    mBackButton.RemoveFromTree();
}

void LocationSelectScreen::Construct()
{
    BaseScreen::Construct();
    ResetSelection();
}

bool LocationSelectScreen::IsLocationOpen(int location)
{
    // Without a current player only the first location, which asks no stars, is open.
    if (!Profile::CurrentRecord())
        return location == 0;
    // A location spans three intersections and its first one decides, so location 2 asks about
    // intersection 6. The index is not range-checked here.
    return !Progression::IsIntersectionBlockedByTollBooth(3 * location);
}

void LocationSelectScreen::OnEnter()
{
    BaseScreen::OnEnter();
    // Lets go of a sequence left from an earlier entry before a new one may be created further
    // down.
    ReleaseUnlock();
    if (!mpAnimationSet) {
        SwitchAnimsets(mpAnimationSet, AnimationDictionary::E_ANIM_LOCATION_SELECT);
        if (mpAnimationSet) {
            mpAnimationSet->Play();
            // Skips the set's entry animation, so the strip stands in place and takes input at
            // once.
            mpAnimationSet->SetToStartOfIdle();
        }
        miState = E_STATE_IDLE;
    }
    // Tells UpdateOffscreenLayers that no update has run since this entry.
    miFrameCounter = 0;
    mBackButton.Construct();
    AddChild(&mBackButton, 3);

    vystl::vector<float> snaps;
    for (int i = 0; i < KI_NUM_LOCATIONS; ++i)
        snaps.push_back(SnapPoint(i));
    mScroller.Construct(100.0f, 0.0f, -3330.0f, 0.0f, ScrollHelper::E_SCROLL_HORIZONTAL, snaps);
    // Opens at the location last chosen; location 3, for example, starts the strip at -2010.
    mScroller.SetCurrentPosition(SnapPoint(miRememberedLocation));

    // A missing animation set or layer leaves a null entry, so each later use of a layer tests for
    // null.
    for (int i = 0; i < KI_NUM_LOCATIONS; ++i)
        mapLocationLayers[i] =
            mpAnimationSet ? mpAnimationSet->GetLayerBySourceName(KAPC_LOCATION_LAYERS[i]) : nullptr;
    // The first card's width stands for all six when the names are centred.
    const float cardWidth = mapLocationLayers[0] ? mapLocationLayers[0]->getOriginalSize().X : 0.0f;
    for (int i = 0; i < KI_NUM_LOCATIONS; ++i) {
        SetName(maMainNames[i], K_MAIN_NAMES[i], 100.0f);
        SetName(maSubNames[i], K_SUB_NAMES[i], 58.0f);
        const float main = maMainNames[i].getContentWidth(), sub = maSubNames[i].getContentWidth();
        // Centres the name and its suffix as one block with a gap of 3. On a card 600 wide with
        // parts of 300 and 57, the block is 360 wide, the name starts at 120 and the suffix at
        // 423. The suffix is smaller and sits 7 lower.
        maMainNames[i].setPosition(Vector2((cardWidth - (main + 3.0f + sub)) / 2.0f, 30.0f));
        maSubNames[i].setPosition(Vector2(maMainNames[i].getPosition().X + main + 3.0f, 30.0f + 7.0f));

        maStarsWon[i].Construct(i);
        maStarsWon[i].setPosition(Vector2(112.0f, 112.0f));
        maLockedCards[i].Construct(i);
        maLockedCards[i].setHandle(Vector2(0.5f, 0.5f));
        // The locked card is a child of the screen, not of the location's layer, so it does not
        // scroll with the strip by itself; UpdateLocationStars moves it. It is constructed for
        // every location but attached only to closed ones.
        if (!IsLocationOpen(i))
            AddChild(&maLockedCards[i], 10);
        AnimationLayer* layer = mapLocationLayers[i];
        if (!layer)
            continue;
        layer->setPressFeedback(true);
        layer->AddChild(&maStarsWon[i], 2);
        PlaceSheenOver(maSheens[i], layer, Vector2(20.0f, 6.0f));
        layer->AddChild(&maMainNames[i], 7);
        layer->AddChild(&maSubNames[i], 7);
    }
    mPageDots.Construct(miRememberedLocation, KI_NUM_LOCATIONS);
    mPageDots.setHandle(Vector2(0.5f, 0.0f));
    mPageDots.setPosition(Vector2(static_cast<float>(View::getIOSWidth()) / 2.0f,
                                  static_cast<float>(View::getIOSHeight()) - 50.0f));
    AddChild(&mPageDots, 3);
    mTotalStars.Construct();
    mTotalStars.setHandle(Vector2(1.0f, 0.0f));
    mTotalStars.setPosition(Vector2(static_cast<float>(View::getIOSWidth() - 80), 40.0f));
    AddChild(&mTotalStars, 10);
    mTimelines.ClearAllTimelines();
    miPanTimeline = miSoundTimeline = -1;
    // Has to come after the timelines are cleared and the scroller is built: the sequence creates
    // its own timelines and places its layout from the scroller's position.
    if (Results::mbTollJustFilled)
        StartUnlockSequence();
    if (View::m2DScene) {
        // Taken off first, so that entering again while still in the scene does not add the screen
        // twice.
        RemoveFromTree();
        View::m2DScene->AddChild(this, 0);
    }
}

void LocationSelectScreen::StartUnlockSequence()
{
    const int location = Results::miLocationTollUnlockedIndex;
    // Cleared before the index is checked, so that an unusable index uses the flag up too and the
    // next entry does not try again.
    Results::mbTollJustFilled = false;
    // The event select shows no unlock of its own after this one.
    Results::maNewEventsUnlocked.clear();
    Results::miNewIntersectionIndexUnlocked = 0;
    if (location < 0 || location >= KI_NUM_LOCATIONS ||
        static_cast<size_t>(location) >= Levels::maLocations.size())
        return;
    miState = E_STATE_UNLOCK;

    // Two keys make the pan: from remembered location 0 to location 2 the value runs from 0 to
    // -1340 within 0.7 seconds. The second key's name is what UpdateUnlock waits for.
    mTimelines.CreateTimeline(miPanTimeline);
    mTimelines.AddKey(miPanTimeline, KF_PAN_START, SnapPoint(miRememberedLocation));
    mTimelines.AddKey(miPanTimeline, KF_PAN_END, SnapPoint(location), K_PAN_DONE);
    mTimelines.Play(miPanTimeline);
    mTimelines.CreateTimeline(miSoundTimeline);
    // The values are all 0 because only the moments of the named keys matter on this timeline.
    mTimelines.AddKey(miSoundTimeline, KF_BANG_TIME, 0.0f, K_BANG);
    mTimelines.AddKey(miSoundTimeline, KF_DROP_TIME, 0.0f, K_DROP);
    mTimelines.AddKey(miSoundTimeline, KF_SMASH_TIME, 0.0f, K_SMASH);
    mTimelines.Play(miSoundTimeline);

    AnimationDictionary::CreateInstance(&mpUnlockAnimation,
                                        AnimationDictionary::E_ANIM_LOCATION_SELECT_UNLOCK);
    // The opened location's distance along the strip. For location 2 it is 1340, which cancels the
    // scroller's -1340 at the end of the pan and brings the layout to x = 0.
    mfUnlockOffset = KF_CARD_SPACING * static_cast<float>(location);
    if (mpUnlockAnimation) {
        // Held still during the pan; UpdateUnlock starts it when the pan ends. The stop time then
        // ends it, which is the condition for input to return.
        mpUnlockAnimation->Stop();
        mpUnlockAnimation->SetTimeToStopAt(KF_UNLOCK_STOP_TIME);
        AddChild(mpUnlockAnimation, KI_UNLOCK_LAYER);
    }

    const int needed = Levels::maLocations[static_cast<size_t>(location)].miStarsRequired;
    const std::string digits = std::to_string(needed);
    mTollText.Construct(Fonts::m2dHelveticaStdBd, vystl::wstring(digits.begin(), digits.end()), 110.0f,
                        CGt2dObjectText::E_TEXT_EFFECT_NONE);
    mTollText.setColour(Color(0, 0, 0, 255));
    // Without the layout just the timelines are left, and UpdateUnlock goes idle as soon as the
    // pan is done.
    if (!mpUnlockAnimation)
        return;
    // Without the layer to follow, the number would stand still at the screen's corner: it is left
    // out then.
    if (AnimationLayer* number = mpUnlockAnimation->GetLayerBySourceName(K_UNLOCK_NUMBER_LAYER)) {
        AddChild(&mTollText, KI_NUMBER_LAYER);
        // From here on the layout's own update carries the number along with that layer.
        number->AddFollowerFrame(&mTollText);
    }
    if (AnimationLayer* texture = mpUnlockAnimation->GetLayerBySourceName(K_UNLOCK_TEXTURE_LAYER))
        texture->setLayer(KI_UNLOCK_TEXTURE_LAYER);
    // In place before the first update, so that no frame draws them at the screen's corner.
    mpUnlockAnimation->Update();
    PlaceUnlock();
}

// Needs the layout to exist and to have just been updated. The number's place is summed onto its
// current position, which that update sets from the followed layer; a second call without an
// update between would add the offsets again.
void LocationSelectScreen::PlaceUnlock()
{
    // Halfway through a pan from location 0 to 2 the layout is at 1340 - 670 = 670, and it reaches
    // 0 with the card it belongs to.
    mpUnlockAnimation->setPosition(Vector2(mfUnlockOffset + mScroller.GetCurrentPosition(), 0.0f));
    mTollText.setPosition(mTollText.getPosition() + mpUnlockAnimation->getPosition() +
                          Vector2(KF_NUMBER_OFFSET_X, KF_NUMBER_OFFSET_Y));
    mTollText.setAlpha(1.0f);
}

// Runs on entering, leaving and destruction, often with no sequence set up, so it has to be
// repeatable: the layout's pointer is cleared after the delete.
void LocationSelectScreen::ReleaseUnlock()
{
    AudioMixer::DestroyInstance(mpDropSound);
    AudioMixer::DestroyInstance(mpSmashSound);
    AudioMixer::DestroyInstance(mpBangSound);
    mTollText.RemoveFromTree();
    mTollText.Destruct();
    if (mpUnlockAnimation) {
        mpUnlockAnimation->RemoveFromTree();
        delete mpUnlockAnimation;
        mpUnlockAnimation = nullptr;
    }
}

// Each part is detached before its content is destructed. The borrowed layer pointers are cleared
// as well and looked up again on the next entry.
void LocationSelectScreen::OnLeave()
{
    RemoveFromTree();
    ReleaseUnlock();
    for (int i = 0; i < KI_NUM_LOCATIONS; ++i) {
        maSheens[i].RemoveFromTree();
        maStarsWon[i].RemoveFromTree();
        maLockedCards[i].RemoveFromTree();
        maMainNames[i].RemoveFromTree();
        maSubNames[i].RemoveFromTree();
        maStarsWon[i].Destruct();
        maLockedCards[i].Destruct();
        maMainNames[i].Destruct();
        maSubNames[i].Destruct();
        mapLocationLayers[i] = nullptr;
    }
    mPageDots.RemoveFromTree();
    mBackButton.RemoveFromTree();
    mTotalStars.RemoveFromTree();
    mTotalStars.Destruct();
    mScroller.Destruct();
    mTimelines.ClearAllTimelines();
    miPanTimeline = miSoundTimeline = -1;
    // A screen left while its cancel request runs hands it back to the request queue.
    ReleaseRequest(mpCancelRequest);
    mpCancelRequest = nullptr;
    BaseScreen::OnLeave();
}

void LocationSelectScreen::Update()
{
    if (mpAnimationSet)
        mpAnimationSet->UpdateThenHideOffscreenLayers(View::miScreenWidth, View::miScreenHeight);
    // Advanced before the state's step, so that the step sees the keys reached in this very frame.
    mTimelines.Update(View::GetGameTimestep());
    if (miState == E_STATE_UNLOCK)
        UpdateUnlock();
    else if (miState == E_STATE_IDLE)
        UpdateIdle();
    else if (miState == E_STATE_CANCELLING_CHALLENGE)
        UpdateChallengeCancel();
    // Read after the state's step, which may just have moved the scroller; all placing below uses
    // this frame's position.
    const float position = mScroller.GetCurrentPosition();
    if (mpAnimationSet)
        mpAnimationSet->setPosition(Vector2(position, 0.0f));
    UpdateLocationStars();
    mPageDots.SetSelectedDot(mScroller.GetTargetIndex());
    UpdateOffscreenLayers();
    // This layer must not scroll with the strip. With the set at -670 it is pushed 670 to the
    // right, so the two moves cancel out on the screen.
    if (mpAnimationSet)
        if (AnimationLayer* pass = mpAnimationSet->GetLayerBySourceName(K_TEXTURE_PASS_SOURCE))
            pass->setPosition(pass->getPosition() - Vector2(position, 0.0f));
    // Counted after the work, so the first update following OnEnter still sees 0.
    ++miFrameCounter;
    BaseScreen::Update();
}

void LocationSelectScreen::UpdateUnlock()
{
    // The timeline moves the strip here; the scroller's own update runs only in the idle state, so
    // a touch cannot pull against the pan.
    mScroller.SetCurrentPosition(mTimelines.GetFloat(miPanTimeline));
    if (mpUnlockAnimation) {
        mpUnlockAnimation->Update();
        PlaceUnlock();
        // True in a single frame, so the layout is started once.
        if (mTimelines.HasJustReachedKey(miPanTimeline, K_PAN_DONE))
            mpUnlockAnimation->PlayThrough();
    }
    // Tests for the key having been reached at some time, as the layout runs on long after the
    // pan. The layout must be started above before this test: it was stopped during the pan and
    // would otherwise count as finished at once.
    if (mTimelines.HasReachedKey(miPanTimeline, K_PAN_DONE) &&
        (!mpUnlockAnimation || mpUnlockAnimation->IsStopped()))
        miState = E_STATE_IDLE;
    // The bang falls on the same second as the end of the pan. Its test comes after the state
    // change, so it still sounds when there is no layout and the state turns idle in this update.
    if (mTimelines.HasJustReachedKey(miSoundTimeline, K_BANG))
        PlaySound(mpBangSound, KI_BANG_SOUND);
    if (mTimelines.HasJustReachedKey(miSoundTimeline, K_DROP))
        PlaySound(mpDropSound, KI_DROP_SOUND);
    if (mTimelines.HasJustReachedKey(miSoundTimeline, K_SMASH))
        PlaySound(mpSmashSound, KI_SMASH_SOUND);
}

void LocationSelectScreen::UpdateIdle()
{
    mScroller.Update();
    UpdateButtonPulses();
    // Not checked for being open: the remembered location is either 0 or one that was open when it
    // was tapped.
    if (JustPressed(Input::Buttons::A)) {
        StartLocation(miRememberedLocation);
        return;
    }
    const auto& touch = InputManager::mTouchInputState;
    if (touch.GetNumTouchPoints() > 0) {
        // A touch falls back to the first location, and only a hit on an open card sets another. A
        // tap on closed location 4 thus leaves 0 remembered, both for pad A and for the next
        // entry.
        miRememberedLocation = 0;
        for (int i = 0; i < KI_NUM_LOCATIONS; ++i) {
            if (!IsLocationOpen(i) || !mapLocationLayers[i])
                continue;
            if (mapLocationLayers[i]->IsPointInsideBounds(touch.GetTouchPoint(0))) {
                miRememberedLocation = i;
                StartLocation(i);
                return;
            }
        }
        // A tap on a closed location says why it does not open.
        for (int i = 0; i < KI_NUM_LOCATIONS; ++i) {
            if (IsLocationOpen(i) || !mapLocationLayers[i] ||
                !mapLocationLayers[i]->IsPointInsideBounds(touch.GetTouchPoint(0)))
                continue;
            ShowLocationClosed();
            return;
        }
    }
    // Reached only when no card was hit, so one touch cannot both open a location and go back.
    if (JustPressed(Input::Buttons::B) || mBackButton.HasTouched()) {
        if (Progression::GetCurrentGameModeType() == Progression::E_GAME_MODE_TYPE_CHALLENGE)
            SendChallengeCancel();
        else
            FlowManager::SnapToScreen(FlowManager::E_SCREEN_MAIN_MENU);
    }
}

void LocationSelectScreen::SendChallengeCancel()
{
    // Set before the challenge is looked up. Without one no request exists, and
    // UpdateChallengeCancel leaves the screen on the next update.
    miState = E_STATE_CANCELLING_CHALLENGE;
    const Network::Challenge* challenge = Progression::getCurrentChallengeData();
    if (!challenge)
        return;
    // Kept in a member because a failed request needs the rival again, when the cancel is stored
    // in the profile.
    miCancelRivalId = challenge->getTheirId();
    const vystl::wstring query = Network::FerrobyQueries::CancelChallengeAttempt(miCancelRivalId);
    if (View::mNetworkManager) {
        mpCancelRequest =
            View::mNetworkManager->GetNetworkHTTPRequestManager()->DoGeneralHTTPRequest(query, false);
    } else {
        // No network layer: the request fails at once, and the cancel waits in the profile.
        mpCancelRequest = new Network::HTTPServerOperation(query);
        mpCancelRequest->Finish(false);
    }
}

// Called each frame while cancelling, and returns early until the request is finished, so the
// screen keeps updating and drawing meanwhile.
void LocationSelectScreen::UpdateChallengeCancel()
{
    if (mpCancelRequest) {
        if (!mpCancelRequest->IsFinished())
            return;
        if (!mpCancelRequest->IsSuccessful()) {
            Profile::StoreCancelChallengeData(miCancelRivalId);
            Profile::SavePlayerProfiles();
        }
        ReleaseRequest(mpCancelRequest);
        // Cleared after the hand-over, or OnLeave would release the same request a second time.
        mpCancelRequest = nullptr;
    }
    const bool loggedIn = View::mNetworkManager && View::mNetworkManager->IsLoggedInToServers();
    FlowManager::SnapToScreen(loggedIn ? FlowManager::E_SCREEN_CHALLENGE_SCREEN
                                       : FlowManager::E_SCREEN_MAIN_MENU);
}

void LocationSelectScreen::ShowLocationClosed()
{
    const vystl::vector<PopupMenuItem> items{{K_CLOSED_OK, StringId::MENU_OK}};
    PopUpManager::SpawnPopUp(StringId::TOLL, StringId::ROAD_BLOCK_IOS_01, StringId::ROAD_BLOCK_IOS_03,
                             PopUpReplacements(), items, K_CLOSED_OK, K_CLOSED_OK, nullptr, nullptr,
                             Color::getOrange(), false);
}

void LocationSelectScreen::StartLocation(int location)
{
    // The intersection is set before the switch, so that the event select enters with it; location
    // 4 starts at intersection 12. The cast also covers a screen that is null or of another class,
    // and the intersection is then left as it was.
    if (auto* events = dynamic_cast<EventSelectScreen*>(FlowManager::mpEventSelect))
        events->setCurrentIntersection(3 * location);
    FlowManager::SnapToScreen(FlowManager::E_SCREEN_EVENT_SELECT);
    Progression::getCurrentSession()->StartRound();
    View::PlayMenuSelect();
}

void LocationSelectScreen::UpdateButtonPulses()
{
    const auto& touch = InputManager::mTouchInputState;
    // A finger on the screen stops the pulse, even when it touches no card.
    const bool touching = touch.IsHolding() || touch.GetNumTouchDownPoints() > 0;
    const int target = mScroller.GetTargetIndex();
    for (int i = 0; i < KI_NUM_LOCATIONS; ++i) {
        if (!IsLocationOpen(i) || !mapLocationLayers[i])
            continue;
        // The scale is written for each open card every frame, so a card that is no longer the
        // scroller's target returns to 1 instead of keeping its last pulse size.
        mapLocationLayers[i]->setScaleFloat(!touching && i == target ? Pulse::PulseTime(1.2f, 0.95f, 1.05f)
                                                                     : 1.0f);
    }
}

// Moves the locked cards along with the strip. A layer's position is relative to the animation
// set, so the scroll is added: a layer at 1340 with the strip at -670 puts its card at 670.
void LocationSelectScreen::UpdateLocationStars()
{
    for (int i = 0; i < KI_NUM_LOCATIONS; ++i)
        if (mapLocationLayers[i])
            maLockedCards[i].setPosition(mapLocationLayers[i]->getPosition() +
                                         Vector2(mScroller.GetCurrentPosition(), 0.0f));
}

void LocationSelectScreen::UpdateOffscreenLayers()
{
    // On the first update after entering, the cards keep the visibility they came with.
    if (miFrameCounter < 1)
        return;
    const Vector4 screen(0.0f, 0.0f, static_cast<float>(View::getIOSWidth()),
                         static_cast<float>(View::getIOSHeight()));
    for (int i = 0; i < KI_NUM_LOCATIONS; ++i) {
        // Set again every frame, so a card scrolled back into view reappears.
        maStarsWon[i].setVisible(maStarsWon[i].IsInRect(screen));
        maLockedCards[i].setVisible(maLockedCards[i].IsInRect(screen));
    }
}

} // namespace ZarvoLib
