/*
 * Drives the event strip: a row of pages, one per intersection, moved sideways by a scroller whose
 * position is minus the page width times the page index. Entry builds the layout, sorts its layers
 * into lists indexed by intersection, lays a card over each page and picks the page to open on.
 * Update then runs a state machine of idle, the pan to a newly unlocked intersection, and the
 * high-score panel sliding in, open and sliding out. In the idle state a tap on an open event
 * makes its level current and starts it with the selected vehicle. The lists borrow the layout's
 * layers, so they are emptied on leaving.
 */
#include "EventSelectScreen.h"

#include "ReleaseRequest.h"

#include <algorithm>

#include "XnaInput/Buttons.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "ZarvoLibAnimation/AnimationDictionary.h"
#include "ZarvoLibAnimation/AnimationSetInstance.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibNetwork/HTTPServerOperation.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibProfile/PlayerLevelData.h"
#include "ZarvoLibProfile/PlayerVehicleData.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProfile/Session.h"
#include "ZarvoLibProgression/Level.h"
#include "ZarvoLibProgression/Levels.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "ZarvoLibResults/Results.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "MainMenuScreen.h"
#include "VehicleSelectScreen.h"
#include "ZarvoLibWorld/VehicleType.h"
#include "ZarvoLibWorld/VehicleTypes.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

namespace {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector4;
using Color = Microsoft::Xna::Framework::Graphics::Color;
namespace Input = Microsoft::Xna::Framework::Input;
namespace Player = Microsoft::Xna::Framework::PlayerIndex;

// These names are search keys: BuildLists finds the layout's layers by them, and a name that
// matches nothing leaves its list empty.
constexpr const char16_t* K_VOVARA_BUTTON = u"UI\\ios_style\\EVENT_VOVARA_BUTTON.png";
constexpr const char16_t* K_ROADBLOCK_BUTTON = u"UI\\ios_style\\EVENT_ROADBLOCK_BUTTON.png";
constexpr const char16_t* K_ZIDIZUDI_BUTTON = u"UI\\ios_style\\EVENT_ZIDIZUDI_BUTTON.png";
constexpr const char16_t* K_LEADERBOARD_BUTTON = u"UI\\ios_style\\FERROBY_LB_BUTTON.png";
constexpr const char16_t* K_ROAD = u"UI\\ios_style\\ROAD_BLACK.png";
constexpr const char16_t* K_POST = u"UI\\ios_style\\POST.png";

// The leaderboard buttons' rows, and the panel's slide (offsets below the rest place) and dimming.
constexpr float KF_ZIDIZUDI_ROW = 325.0f;
constexpr float KF_VOVARA_ROW = 473.0f;
constexpr float KF_ROADBLOCK_ROW = 622.0f;
// Entry parks the table this far below its rest place, and the slide-in starts from the same
// offset, so the panel does not jump when it first moves.
constexpr float KF_TABLE_BELOW = 700.0f;
constexpr float KF_OVERLAY_ALPHA = 0.5f;

// The order a touch is tested in within an intersection, with the mode each button starts.
struct EventButton {
    EventSelectScreen::EList event;
    EventSelectScreen::EList leaderboard;
    Progression::EGameMode mode;
};
constexpr EventButton K_TOUCH_ORDER[] = {
    {EventSelectScreen::E_LIST_ZIDIZUDI, EventSelectScreen::E_LIST_ZIDIZUDI_LEADERBOARD,
     Progression::E_GAME_MODE_ENDLESS},
    {EventSelectScreen::E_LIST_VOVARA, EventSelectScreen::E_LIST_VOVARA_LEADERBOARD,
     Progression::E_GAME_MODE_CLASSIC},
    {EventSelectScreen::E_LIST_ROADBLOCK, EventSelectScreen::E_LIST_ROADBLOCK_LEADERBOARD,
     Progression::E_GAME_MODE_ARCADE},
};

// Orders layers from left to right. After the sort in BuildLists, a layer's index in its list is
// the index of its intersection.
bool CompareXPositions(const AnimationLayer* a, const AnimationLayer* b)
{
    return a->getPosition().X < b->getPosition().X;
}

bool JustPressed(InputManager::Buttons button)
{
    return InputManager::ButtonJustPressed(Player::One, button);
}

// The layer of a list for an intersection; null when the layout holds fewer.
AnimationLayer* At(const vystl::vector<AnimationLayer*>& list, int index)
{
    // The negative test has to come before the cast, which would turn -1 into a huge index.
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)]
                                                                  : nullptr;
}

// A layout instance of the screen leaves the tree before it goes.
void DeleteInstance(AnimationSetInstance*& instance)
{
    // Takes the pointer by reference and clears it at the end, so a second call on the same member
    // finds null and does nothing.
    if (!instance)
        return;
    instance->RemoveFromTreeRecursively();
    delete instance;
    instance = nullptr;
}

bool TapInside(const AnimationLayer* layer)
{
    // Reads touch point 0 without checking that there is one; both callers first test that the
    // number of touch points is at least 1.
    return layer && layer->IsPointInsideBounds(InputManager::mTouchInputState.GetTouchPoint(0));
}

} // namespace

EventSelectScreen::EventSelectScreen()
{
    EventSelectScreen::Construct();
    // Room for the layout's layers as the lists sort them on each entry: a list holds a layer
    // per intersection, and the largest group of one image is the leaderboard buttons, one per
    // event of each intersection.
    for (auto& list : maLists)
        list.reserve(KI_NUM_INTERSECTIONS);
    maBackgroundLayers.reserve(KI_NUM_INTERSECTIONS);
    // With 18 intersections of three events this is room for 54 leaderboard layers.
    maFoundLayers.reserve(KI_NUM_INTERSECTIONS * EventSelectIntersection::KI_NUM_EVENTS);
    maSnaps.reserve(KI_NUM_INTERSECTIONS);
    // The scroller keeps a snap point and the row a dot per page, a page per intersection.
    mScroller.ReserveSnapPoints(KI_NUM_INTERSECTIONS);
    mPageDots.Reserve(KI_NUM_INTERSECTIONS);
    // Room for any player vehicle's name, which each entry writes in.
    mSelectedVehicleName.reserve(KU_VEHICLE_NAME_ROOM);
    mSelectedVehicleClass.reserve(KU_VEHICLE_NAME_ROOM);
    // The level names a tap is tested against are written into one text.
    mTestedLevel.reserve(KU_VEHICLE_NAME_ROOM);
}

EventSelectScreen::~EventSelectScreen()
{
    for (EventSelectIntersection& card : maCards)
        card.RemoveFromTree();
    mVehicleCard.RemoveFromTree();
    mPostImage.RemoveFromTree();
    DestroyUnlockSounds();
    DeleteInstance(mpVehicleAnimation);
    DeleteInstance(mpUnlockAnimation);
    // ReleaseRequest is followed by clearing the pointer here, as everywhere else in this class,
    // so that no later step works on a request already let go.
    ReleaseRequest(mpPageRequest);
    mpPageRequest = nullptr;
    // The selection sound goes back to the mixer, which frees what it was handed back when the
    // view goes; the handle is cleared, so a later game never hands a freed instance back.
    AudioMixer::DestroyInstance(mCarSelectedInstance);
    mDimOverlay.RemoveFromTree();
    mHighScoreBackButton.RemoveFromTree();
    mHighScoreTable.RemoveFromTree();
    mHighScoreTable.Destruct();
    mBackButton.RemoveFromTree();
    mPageDots.RemoveFromTree();
}

void EventSelectScreen::MakeLayoutsReady()
{
    // Prepares ahead of time the instances an entry needs: one strip layout and one vehicle
    // animation, which OnEnter creates, and 55 glints for 18 intersections of three events plus
    // one.
    AnimationDictionary::MakeInstancesReady(AnimationDictionary::E_ANIM_EVENT_SELECT, 1);
    AnimationDictionary::MakeInstancesReady(AnimationDictionary::E_ANIM_EVENT_4X4, 1);
    AnimationDictionary::MakeInstancesReady(
        AnimationDictionary::E_ANIM_GLINT, KI_NUM_INTERSECTIONS * EventSelectIntersection::KI_NUM_EVENTS + 1);
}

void EventSelectScreen::Construct()
{
    BaseScreen::Construct();
    ResetHighlight();
    // Makes the next SetupVehicle run its full setup again, including the vehicle colours of a
    // player who has finished the game.
    mbVehicleSetupDone = false;
}

vystl::wstring EventSelectScreen::LevelName(Progression::EGameMode mode, int intersection)
{
    vystl::wstring name;
    LevelName(mode, intersection, &name);
    return name;
}

void EventSelectScreen::LevelName(Progression::EGameMode mode, int intersection, vystl::wstring* name)
{
    // Any mode other than classic and arcade takes the endless name. Assigning into the caller's
    // text lets it reuse its storage.
    name->assign(mode == Progression::E_GAME_MODE_CLASSIC  ? u"classic"
                 : mode == Progression::E_GAME_MODE_ARCADE ? u"arcade"
                                                           : u"endless");
    // Level names count from 1 and have no leading zero: arcade with intersection 8 gives
    // "arcade9", with 11 it gives "arcade12". Two digits are the most this can write.
    const int number = intersection + 1;
    if (number >= 10)
        name->push_back(static_cast<char16_t>(u'0' + number / 10));
    name->push_back(static_cast<char16_t>(u'0' + number % 10));
}

int EventSelectScreen::LastPage()
{
    int blocked = 0;
    // Without a current player the pages are those of a new one.
    if (!Profile::CurrentRecord())
        return 2;
    // Each toll booth closes off the pages from a multiple of three on: a blocked value of 1 gives
    // last page 2, a value of 2 gives 5. The clamp turns the -1 that a value of 0 would give into
    // page 0.
    if (Progression::IsTollBoothBlocking(blocked))
        return std::clamp(3 * blocked - 1, 0, KI_NUM_INTERSECTIONS - 1);
    return KI_NUM_INTERSECTIONS - 1;
}

void EventSelectScreen::OnEnter()
{
    BaseScreen::OnEnter();
    if (!mpAnimationSet) {
        SwitchAnimsets(mpAnimationSet, AnimationDictionary::E_ANIM_EVENT_SELECT);
        if (mpAnimationSet) {
            mpAnimationSet->Play();
            mpAnimationSet->SetToStartOfIdle();
            // The layout is stepped once here, before BuildLists further down reads its layers'
            // positions to sort them.
            mpAnimationSet->Update();
        }
        miState = E_STATE_IDLE;
    }
    // The vehicle animation rests in its idle part; no unlock sequence yet.
    DeleteInstance(mpUnlockAnimation);
    DestroyUnlockSounds();
    mbVehicleAnimationReady = true;
    DeleteInstance(mpVehicleAnimation);
    AnimationDictionary::CreateInstance(&mpVehicleAnimation, AnimationDictionary::E_ANIM_EVENT_4X4);
    if (mpVehicleAnimation) {
        mpVehicleAnimation->Play();
        mpVehicleAnimation->SetToStartOfIdle();
        AddChild(mpVehicleAnimation, 1);
    }
    miVehicleAnimationState = E_VEHICLE_ANIMATION_IDLE;
    // Has to run before ChooseEntryPage, because it clears all timelines and would wipe an unlock
    // sequence that had just been set up.
    SetupAnimator();
    // PlaceStrip leaves every card visible while this is 0 and starts hiding those off the screen
    // once it has reached 1.
    miFrameCounter = 0;

    // The dimming under the high-score panel, the back buttons.
    mDimOverlay.setTexture(View::mDot);
    mDimOverlay.setInnerSize(Vector2(KF_PAGE_WIDTH, static_cast<float>(View::getIOSHeight())));
    mDimOverlay.setVisible(false);
    mDimOverlay.setColour(Color(0, 0, 0, 0));
    AddChild(&mDimOverlay, 25);
    mBackButton.Construct();
    AddChild(&mBackButton, 4);
    mHighScoreBackButton.Construct();
    mHighScoreBackButton.setHandle(Vector2(0.5f, 0.5f));
    mHighScoreBackButton.setPosition(Vector2(225.0f, 290.0f));
    mHighScoreBackButton.setVisible(false);
    AddChild(&mHighScoreBackButton, 26);
    mbTableVisible = false;
    mTablePosition = Vector2(KF_TABLE_X, KF_TABLE_Y + KF_TABLE_BELOW);
    mHighScoreTable.Construct(false);
    mHighScoreTable.setPosition(mTablePosition);
    mHighScoreTable.setVisible(false);
    AddChild(&mHighScoreTable, 27);

    // Needed before the scroller and the dots are built, since both take their extent from it.
    miLastPage = LastPage();
    maSnaps.clear();
    // Every page gets a snap point, the blocked ones too; what the player can reach is set by the
    // last page's position passed to the scroller below.
    for (int i = 0; i < KI_NUM_INTERSECTIONS; ++i)
        maSnaps.push_back(-KF_PAGE_WIDTH * static_cast<float>(i));
    mScroller.Construct(100.0f, 0.0f, -KF_PAGE_WIDTH * static_cast<float>(miLastPage), 0.0f,
                        ScrollHelper::E_SCROLL_HORIZONTAL, maSnaps);

    // Must precede the cards, which are handed their layers out of these lists. A list that is too
    // short yields null for the remaining intersections.
    BuildLists();
    for (int i = 0; i < KI_NUM_INTERSECTIONS; ++i) {
        EventSelectIntersection::Layers layers;
        layers.mpVovaRa = At(maLists[E_LIST_VOVARA], i);
        layers.mpRoadBlock = At(maLists[E_LIST_ROADBLOCK], i);
        layers.mpZidiZudi = At(maLists[E_LIST_ZIDIZUDI], i);
        layers.mpVovaRaHighScore = At(maLists[E_LIST_VOVARA_LEADERBOARD], i);
        layers.mpRoadBlockHighScore = At(maLists[E_LIST_ROADBLOCK_LEADERBOARD], i);
        layers.mpZidiZudiHighScore = At(maLists[E_LIST_ZIDIZUDI_LEADERBOARD], i);
        maCards[i].Construct(i, layers);
        // Every card shows on the first frame, whatever the last visit hid.
        maCards[i].setVisible(true);
        AddChild(&maCards[i], 3);
    }
    // Comes after SetupAnimator and before the scroller is positioned, as it decides the page.
    // When an unlock is pending it keeps the old page, so that the pan starts from there.
    ChooseEntryPage();
    mScroller.SetCurrentPosition(-KF_PAGE_WIDTH * static_cast<float>(miCurrentIntersection));
    // The page index counts from 0 and the dots are a number, so last page 2 gives three dots.
    mPageDots.Construct(miCurrentIntersection, miLastPage + 1);
    mPageDots.setHandle(Vector2(0.5f, 0.0f));
    mPageDots.setPosition(Vector2(static_cast<float>(View::getIOSWidth()) / 2.0f,
                                  static_cast<float>(View::getIOSHeight()) - 50.0f));
    AddChild(&mPageDots, 5);
    SetupVehicle();
    // A page request left from the last visit is dropped; the positions known now are the base.
    ReleaseRequest(mpPageRequest);
    mpPageRequest = nullptr;
    // UpdatePageRequest compares the dictionary's size with this number and rereads the place
    // texts when they differ. Without a network manager the base is 0.
    miKnownPositionCount = View::mNetworkManager
                               ? static_cast<int>(View::mNetworkManager->GetNetworkViewModelManager()
                                                      ->getEventLocalPlayerPositionDictionary()
                                                      .size())
                               : 0;
    if (View::m2DScene) {
        RemoveFromTree();
        View::m2DScene->AddChild(this, 0);
    }
    // Puts layout and cards at the chosen page before the first update, without hiding any card.
    PlaceStrip(false);
}

void EventSelectScreen::BuildLists()
{
    // The lists are refilled rather than extended, because pointers from an earlier layout must
    // not stay in them. If there is no layout they stay empty, and At then returns null for every
    // page.
    for (auto& list : maLists)
        list.clear();
    maBackgroundLayers.clear();
    mpRoadLayer = nullptr;
    if (!mpAnimationSet)
        return;
    mpAnimationSet->AddLayersWithSourceName(K_ZIDIZUDI_BUTTON, &maLists[E_LIST_ZIDIZUDI]);
    mpAnimationSet->AddLayersWithSourceName(K_ROADBLOCK_BUTTON, &maLists[E_LIST_ROADBLOCK]);
    mpAnimationSet->AddLayersWithSourceName(K_VOVARA_BUTTON, &maLists[E_LIST_VOVARA]);
    maFoundLayers.clear();
    // The leaderboard buttons of all three events share one picture, so they are gathered together
    // and told apart by their height below.
    mpAnimationSet->AddLayersWithSourceName(K_LEADERBOARD_BUTTON, &maFoundLayers);
    for (AnimationLayer* layer : maFoundLayers) {
        const float y = layer->getPosition().Y;
        // The height is compared for exact equality with the row constants, so a button placed
        // even slightly off its row lands in no list and neither gets decorated nor reacts to a
        // tap.
        if (y == KF_ZIDIZUDI_ROW)
            maLists[E_LIST_ZIDIZUDI_LEADERBOARD].push_back(layer);
        else if (y == KF_VOVARA_ROW)
            maLists[E_LIST_VOVARA_LEADERBOARD].push_back(layer);
        else if (y == KF_ROADBLOCK_ROW)
            maLists[E_LIST_ROADBLOCK_LEADERBOARD].push_back(layer);
    }
    for (auto& list : maLists) {
        // Sorting is what ties a list index to an intersection: the leftmost layer becomes index
        // 0.
        std::sort(list.begin(), list.end(), CompareXPositions);
        for (AnimationLayer* layer : list) {
            layer->setLayer(5);
            layer->setPressFeedback(true);
        }
    }
    mpRoadLayer = mpAnimationSet->GetLayerBySourceName(K_ROAD);
    mpAnimationSet->AddLayersWithSourceNameContaining(u"BACK", &maBackgroundLayers);
    // The searches append to the list they are given, as the next two calls rely on, so the
    // leaderboard layers have to go first.
    maFoundLayers.clear();
    mpAnimationSet->AddLayersWithSourceName(K_POST, &maFoundLayers);
    mpAnimationSet->AddLayersWithSourceNameContaining(u"JUNCTION_SIGNS", &maFoundLayers);
    for (AnimationLayer* layer : maFoundLayers)
        layer->setLayer(3);
}

void EventSelectScreen::ChooseEntryPage()
{
    // A pending unlock sequence comes first, then a newly unlocked intersection without new
    // events, where 0 stands for none. Otherwise the page of the last visit is kept, and a page is
    // searched for only when none has been chosen yet.
    if (!Results::maNewEventsUnlocked.empty()) {
        // The sequence pans from the page last chosen, which stays the current one.
        miCurrentIntersection = std::clamp(miCurrentIntersection, 0, KI_NUM_INTERSECTIONS - 1);
        StartUnlockSequence();
    } else if (Results::miNewIntersectionIndexUnlocked != 0) {
        // Left in place: the next level start clears it.
        miCurrentIntersection = Results::miNewIntersectionIndexUnlocked;
    } else if (miCurrentIntersection < 0) {
        miCurrentIntersection = 0;
        if (!Profile::CurrentRecord())
            return;
        const int count = static_cast<int>(Levels::maIntersections.size());
        // Searches from the far end for an intersection that is open, not behind a toll booth and
        // still without stars. If 0 to 4 are open and 0 to 3 have stars, page 4 is chosen; if
        // nothing fits, page 0 stays.
        for (int i = count - 1; i >= 0; --i) {
            if (!Progression::IsIntersectionBlockedByTollBooth(i) && !Progression::IsIntersectionLocked(i) &&
                Progression::GetIntersectionStarsWon(i) == 0) {
                miCurrentIntersection = i;
                break;
            }
        }
    }
    miCurrentIntersection = std::clamp(miCurrentIntersection, 0, KI_NUM_INTERSECTIONS - 1);
}

void EventSelectScreen::StartUnlockSequence()
{
    // Emptied at once, so the next entry does not play the same sequence again.
    Results::maNewEventsUnlocked.clear();
    miState = E_STATE_MOVING_TO_NEW_INTERSECTION;
    // Must be read before the index is set back to 0 at the end of this method.
    const int target = std::clamp(Results::miNewIntersectionIndexUnlocked, 0, KI_NUM_INTERSECTIONS - 1);
    mAnimator.CreateTimeline(miUnlockTimeline);
    // The value of these keys is not used. They mark moments in time, and
    // UpdateAnimToNewIntersection starts a sound as each name is reached.
    mAnimator.AddKey(miUnlockTimeline, KF_BANG_TIME, 0.0f, "bang");
    mAnimator.AddKey(miUnlockTimeline, KF_DROP_TIME, 0.0f, "drop");
    mAnimator.AddKey(miUnlockTimeline, KF_SMASH_TIME, 0.0f, "smash");
    mAnimator.Play(miUnlockTimeline);
    mAnimator.CreateTimeline(miPanTimeline);
    // The values are scroller positions: a pan from page 2 to page 3 runs from minus two page
    // widths to minus three.
    mAnimator.AddKey(miPanTimeline, KF_PAN_START, -KF_PAGE_WIDTH * static_cast<float>(miCurrentIntersection));
    mAnimator.AddKey(miPanTimeline, KF_PAN_END, -KF_PAGE_WIDTH * static_cast<float>(target), "done");
    mAnimator.Play(miPanTimeline);
    DeleteInstance(mpUnlockAnimation);
    AnimationDictionary::CreateInstance(&mpUnlockAnimation, AnimationDictionary::E_ANIM_EVENT_SELECT_UNLOCK);
    if (mpUnlockAnimation) {
        // Held still while the strip pans; reaching the pan's "done" key starts it.
        mpUnlockAnimation->Stop();
        mpUnlockAnimation->SetTimeToStopAt(KF_UNLOCK_ANIMATION_STOP);
    }
    // The animation's place along the strip. Adding the scroller position gives its place on the
    // screen, which comes to 0 when the pan arrives at the target page.
    mfUnlockAnimationOffset = KF_PAGE_WIDTH * static_cast<float>(target);
    Results::miNewIntersectionIndexUnlocked = 0;
    if (mpUnlockAnimation)
        AddChild(mpUnlockAnimation, 20);
}

void EventSelectScreen::DestroyUnlockSounds()
{
    // Iterates by reference, so that the mixer call works on the array's own handles and not on
    // copies.
    for (MixerInstance*& sound : mapUnlockSounds)
        AudioMixer::DestroyInstance(sound);
}

void EventSelectScreen::OnLeave()
{
    RemoveFromTree();
    DestroyUnlockSounds();
    mHighScoreTable.RemoveFromTree();
    mHighScoreTable.Destruct();
    mScroller.Destruct();
    mAnimator.ClearAllTimelines();
    mVehicleCard.RemoveFromTree();
    mVehicleCard.Destruct();
    mPostImage.RemoveFromTree();
    // The cards' pieces hang on the layout's layers, so they are taken off before the base class
    // gets its turn to leave.
    for (EventSelectIntersection& card : maCards) {
        card.RemoveFromTree();
        card.Destruct();
    }
    DeleteInstance(mpVehicleAnimation);
    DeleteInstance(mpUnlockAnimation);
    mDimOverlay.RemoveFromTree();
    mHighScoreBackButton.RemoveFromTree();
    mBackButton.RemoveFromTree();
    mPageDots.RemoveFromTree();
    // These are borrowed pointers into the layout, dropped here so that none is used after the
    // visit. The lists keep their reserved room.
    for (auto& list : maLists)
        list.clear();
    maBackgroundLayers.clear();
    mpRoadLayer = nullptr;
    BaseScreen::OnLeave();
}

void EventSelectScreen::SetupAnimator()
{
    mAnimator.ClearAllTimelines();
    // The unlock sequence's timelines exist only once a sequence is set up.
    miUnlockTimeline = -1;
    miPanTimeline = -1;
    mAnimator.CreateTimeline(miSlideIn);
    mAnimator.CreateTimeline(miSlideOut);
    mAnimator.CreateTimeline(miFadeIn);
    mAnimator.CreateTimeline(miFadeOut);
    mAnimator.SetType(miSlideIn, Timeline::E_SMOOTH);
    mAnimator.SetType(miSlideOut, Timeline::E_SMOOTH);
    // The slide values are offsets below the rest place. The table comes up from 700, overshoots
    // to 10 above it at 0.5 and settles at 0 by 0.6.
    mAnimator.AddKey(miSlideIn, 0.0f, KF_TABLE_BELOW);
    mAnimator.AddKey(miSlideIn, 0.5f, -10.0f);
    mAnimator.AddKey(miSlideIn, 0.6f, 0.0f, "done");
    mAnimator.AddKey(miSlideOut, 0.0f, 0.0f);
    // The way out mirrors the overshoot: the table first rises by 10 and then drops.
    mAnimator.AddKey(miSlideOut, 0.1f, -10.0f);
    mAnimator.AddKey(miSlideOut, 0.6f, KF_TABLE_BELOW, "done");
    mAnimator.AddKey(miFadeIn, 0.0f, 0.0f);
    mAnimator.AddKey(miFadeIn, 0.5f, KF_OVERLAY_ALPHA);
    mAnimator.AddKey(miFadeOut, 0.0f, KF_OVERLAY_ALPHA);
    mAnimator.AddKey(miFadeOut, 0.5f, 0.0f);
}

void EventSelectScreen::UpdatePageRequest()
{
    Network::NetworkManager* network = View::mNetworkManager;
    if (!network)
        return;
    Network::NetworkViewModelManager* models = network->GetNetworkViewModelManager();
    // The page is asked for when no request has been made yet, no silent sign-in is running and no
    // place is known. The flag belongs to MainMenuScreen, so a request made by either screen
    // counts for both.
    if (!MainMenuScreen::getRequestMade() && !network->GetSilentSignInManager()->IsSignInRunning() &&
        miKnownPositionCount == 0 && Progression::GetCurrentGameModeType() == 0) {
        ReleaseRequest(mpPageRequest);
        mpPageRequest = models->GeneratePageViewModels(Network::E_PAGE_CONTENTS_FERROBY_NUMBERS);
        MainMenuScreen::setRequestMade(true);
    }
    // Fire and forget: a finished request goes, whatever its outcome.
    if (mpPageRequest && mpPageRequest->IsFinished()) {
        delete mpPageRequest;
        mpPageRequest = nullptr;
    }
    // The number of entries serves as the sign of a change, so the cards reread their texts when
    // it differs and not on every frame.
    const int count = static_cast<int>(models->getEventLocalPlayerPositionDictionary().size());
    if (count != miKnownPositionCount) {
        for (EventSelectIntersection& card : maCards)
            card.SetupIntersectionPostions();
        miKnownPositionCount = count;
    }
}

void EventSelectScreen::Update()
{
    UpdatePageRequest();
    if (mpAnimationSet)
        mpAnimationSet->HideOffscreenLayersThenUpdate(View::miScreenWidth, View::miScreenHeight);
    if (mpVehicleAnimation) {
        mpVehicleAnimation->Update();
        mpVehicleAnimation->setPosition(Vector2(KF_VEHICLE_ANIMATION_X, KF_VEHICLE_ANIMATION_Y));
    }
    mVehicleCard.Update();
    mVehicleCard.UpdatePulse();
    // Advanced before the state's own step, which then sees the keys reached in this very frame.
    mAnimator.Update(View::GetGameTimestep());
    switch (miState) {
    case E_STATE_MOVING_TO_NEW_INTERSECTION:
        UpdateAnimToNewIntersection();
        break;
    case E_STATE_IDLE:
        UpdateIdle();
        break;
    case E_STATE_HIGH_SCORES_IN:
        UpdateHighScoresIn();
        break;
    case E_STATE_HIGH_SCORES:
        UpdateHighScores();
        break;
    case E_STATE_HIGH_SCORES_OUT:
        UpdateHighScoresOut();
        break;
    default:
        miState = E_STATE_IDLE;
        break;
    }
    const float position = mScroller.GetCurrentPosition();
    // PlaceStrip moves the whole layout by the scroller position. Giving the road layer the
    // opposite X cancels that, so with the layout at -500 the road sits at 500 within it.
    if (mpRoadLayer)
        mpRoadLayer->setPosition(Vector2(-position, mpRoadLayer->getPosition().Y));
    for (AnimationLayer* layer : maBackgroundLayers)
        layer->setPosition(layer->getPosition() - Vector2(0.5f * position, 0.0f));
    // Hidden outside the idle state, as UpdateIdle is the place where its touch is handled.
    mBackButton.setVisible(miState == E_STATE_IDLE);
    // Counted after the state's step, so the first update after an entry still sees 0 and shows
    // every card.
    ++miFrameCounter;
    for (EventSelectIntersection& card : maCards)
        card.Update();
    BaseScreen::Update();
}

void EventSelectScreen::UpdateAnimToNewIntersection()
{
    // The pan timeline drives the scroller here in place of the player, whose input is not read
    // until the idle state returns.
    mScroller.SetCurrentPosition(mAnimator.GetFloat(miPanTimeline));
    PlaceStrip(false);
    if (mpUnlockAnimation) {
        mpUnlockAnimation->Update();
        mpUnlockAnimation->setPosition(
            Vector2(mfUnlockAnimationOffset + mScroller.GetCurrentPosition(), 0.0f));
        // Starting it here, ahead of the test below, matters: the instance has been stopped since
        // it was made, and the test would take that for a finished run.
        if (mAnimator.HasJustReachedKey(miPanTimeline, "done"))
            mpUnlockAnimation->PlayThrough();
    }
    // Both the pan and the animation must have ended. If no animation could be created, the end of
    // the pan is enough.
    if (mAnimator.HasReachedKey(miPanTimeline, "done") &&
        (!mpUnlockAnimation || mpUnlockAnimation->IsStopped()))
        miState = E_STATE_IDLE;
    const struct {
        const char* key;
        EUnlockSound handle;
        int sound;
    } sounds[] = {{"bang", E_SOUND_BANG, KI_BANG_SOUND},
                  {"drop", E_SOUND_DROP, KI_DROP_SOUND},
                  {"smash", E_SOUND_SMASH, KI_SMASH_SOUND}};
    for (const auto& sound : sounds) {
        // True just in the frame a key is passed, so each sound is created and played once.
        if (!mAnimator.HasJustReachedKey(miUnlockTimeline, sound.key))
            continue;
        AudioMixer::CreateInstance(mapUnlockSounds[sound.handle],
                                   static_cast<AudioDictionary::EAudio>(sound.sound));
        // The mixer may give no instance; the sequence then goes on without that sound.
        if (mapUnlockSounds[sound.handle])
            mapUnlockSounds[sound.handle]->Play();
    }
}

void EventSelectScreen::UpdateVehicleAnimation()
{
    if (!mpVehicleAnimation)
        return;
    // The ready flag lets one change of animation through per scroll movement. It drops when an
    // animation starts and is set again when the scroller rests, so a reversal in mid-scroll does
    // not restart anything.
    if (mScroller.GetIsScrollingRight() && miVehicleAnimationState != E_VEHICLE_ANIMATION_PLAYING_OUT &&
        mbVehicleAnimationReady) {
        miVehicleAnimationState = E_VEHICLE_ANIMATION_PLAYING_OUT;
        mpVehicleAnimation->PlayOut(false);
        mbVehicleAnimationReady = false;
    }
    if (mScroller.GetIsScrollingLeft() && miVehicleAnimationState != E_VEHICLE_ANIMATION_PLAYING_IN &&
        mbVehicleAnimationReady) {
        miVehicleAnimationState = E_VEHICLE_ANIMATION_PLAYING_IN;
        mpVehicleAnimation->Reset();
        mpVehicleAnimation->Play();
        mbVehicleAnimationReady = false;
    }
    if (!mScroller.GetIsScrolling())
        mbVehicleAnimationReady = true;
    if (mpVehicleAnimation->IsIdling())
        miVehicleAnimationState = E_VEHICLE_ANIMATION_IDLE;
    // An animation that has played out is put back at its idle part, so the vehicle is there again
    // after the scroll.
    if (mpVehicleAnimation->IsStopped()) {
        mpVehicleAnimation->Reset();
        mpVehicleAnimation->Play();
        mpVehicleAnimation->SetToStartOfIdle();
    }
}

void EventSelectScreen::PlaceStrip(bool testVisibility)
{
    const float position = mScroller.GetCurrentPosition();
    if (mpAnimationSet)
        mpAnimationSet->setPosition(Vector2(position, 0.0f));
    // The dots follow the page the scroller is heading for, not the one it is passing.
    mPageDots.SetSelectedDot(mScroller.GetTargetIndex());
    const Vector4 screen(0.0f, 0.0f, static_cast<float>(View::miScreenWidth),
                         static_cast<float>(View::miScreenHeight));
    for (int i = 0; i < KI_NUM_INTERSECTIONS; ++i) {
        // Page i lies i page widths along the strip: at a position of minus two widths, card 2
        // stands at 0 and card 3 one width to its right.
        maCards[i].setPosition(Vector2(KF_PAGE_WIDTH * static_cast<float>(i) + position, 0.0f));
        // From the second frame on, only the cards on the screen are shown.
        if (testVisibility && miFrameCounter >= 1)
            maCards[i].setVisible(maCards[i].IsInRect(screen));
    }
}

void EventSelectScreen::SnapToPosition(float position)
{
    // Jumps without easing, and the strip is placed at once so that layout and cards do not lag a
    // frame behind the scroller.
    mScroller.SetCurrentPosition(position);
    PlaceStrip(false);
}

void EventSelectScreen::UpdateIdle()
{
    // Scroller and strip move first, so the touch tests below work on the positions of this frame.
    mScroller.Update();
    PlaceStrip(true);
    UpdateVehicleAnimation();
    if (InputManager::mTouchInputState.GetNumTouchPoints() >= 1 &&
        mVehicleCard.HasTouched(InputManager::mTouchInputState.GetTouchPoint(0))) {
        // Remembers the page, so that coming back from the vehicle selection opens the strip there
        // again.
        miCurrentIntersection = mScroller.GetTargetIndex();
        View::PlayMenuSelect();
        FlowManager::SnapToScreen(FlowManager::E_SCREEN_VEHICLE_SELECT);
    }
    // Pad A starts the level that is already current, while a tap first makes the tapped level
    // current inside HasSelectedEvent.
    if ((JustPressed(Input::Buttons::A) && Profile::CurrentRecord()) || HasSelectedEvent()) {
        View::PlayMenuSelect();
        Session* session = Progression::getCurrentSession();
        std::int32_t position = 0;
        // The session keeps the player's standing from before the run. These calls read the
        // current level's scores, so they have to come after HasSelectedEvent has set that level
        // and before StartEvent changes the screen.
        const vystl::wstring player = Profile::GetCurrentPlayerName();
        session->setIsFirstAttempt(!Profile::IsPlayerInCurrentHighScoreList(player, position));
        session->setPlayerPositionBefore(position);
        session->setPlayerScoreBefore(Profile::GetCurrentLevelScore(player));
        StartEvent();
    } else if (JustPressed(Input::Buttons::B) || mBackButton.HasTouched()) {
        FlowManager::SnapToScreen(FlowManager::E_SCREEN_LOCATION_SELECT);
    }
    if (HasSelectedHighScoreTable()) {
        miState = E_STATE_HIGH_SCORES_IN;
        for (int timeline : {miSlideIn, miFadeIn}) {
            // The timelines are reused for each opening and stand at their end after the last one,
            // so they are wound back before playing.
            mAnimator.Reset(timeline);
            mAnimator.Play(timeline);
        }
    }
}

bool EventSelectScreen::HasSelectedEvent()
{
    // Without a current player no event can be started by touch.
    if (InputManager::mTouchInputState.GetNumTouchPoints() < 1 || !Profile::CurrentRecord())
        return false;
    for (int i = 0; i < KI_NUM_INTERSECTIONS; ++i) {
        for (const EventButton& button : K_TOUCH_ORDER) {
            LevelName(button.mode, i, &mTestedLevel);
            // The level state is looked up just for the button that was hit. A locked event is
            // passed over, and the search goes on.
            if (TapInside(At(maLists[button.event], i)) &&
                Profile::GetPlayersLevelState(mTestedLevel) != PlayerLevelData::E_LEVEL_STATE_LOCKED) {
                // Set before SetupSelection, which reads it both for the progression and for the
                // strip's position.
                miCurrentIntersection = i;
                SetupSelection(button.mode, mTestedLevel);
                return true;
            }
        }
    }
    return false;
}

void EventSelectScreen::SetupSelection(Progression::EGameMode mode, const vystl::wstring& levelName)
{
    Progression::SetCurrentIntersection(miCurrentIntersection);
    Progression::SetCurrentGameMode(mode);
    Progression::SetCurrentLevel(levelName);
    SnapToPosition(-KF_PAGE_WIDTH * static_cast<float>(miCurrentIntersection));
}

void EventSelectScreen::StartEvent()
{
    // Null for a name that is not a known vehicle. The event still starts then, without the
    // selection sound.
    const VehicleType* type = VehicleTypes::FindVehicle(mSelectedVehicleName);
    Progression::getCurrentSession()->SetCurrentPlayerVehicle(mSelectedVehicleName);
    FlowManager::SnapToScreen(FlowManager::E_SCREEN_LEVEL_LOAD);
    if (type) {
        AudioMixer::CreateInstance(mCarSelectedInstance, type->meCarSelectAudio);
        if (mCarSelectedInstance) {
            mCarSelectedInstance->Play();
            // Scales the volume the instance came with and does not replace it: 0.8 becomes 0.52.
            mCarSelectedInstance->setVolume(0.65f * mCarSelectedInstance->getVolume());
        }
    }
    Profile::setCurrentPlayerLastUsedVehicleName(Progression::getCurrentSession()->GetCurrentPlayerVehicle());
    FlowManager::setLevelStartLocation(6);
    // The level's zudav wall, when the servers can be reached; nothing here waits for the reply,
    // so the request is let go of at once and the network layer completes it alone.
    const Level* level = Progression::getCurrentLevel();
    if (View::mNetworkManager && View::mNetworkManager->IsServerConnectionPossible() && level) {
        Network::NetworkViewModelManager* models = View::mNetworkManager->GetNetworkViewModelManager();
        models->ReleaseOperation(models->GenerateSingleZudavWall(
            Progression::getCurrentGameMode(), level->getGameModeLevelID() + level->getGameModeTypeID()));
    }
}

void EventSelectScreen::ValidateVehicle()
{
    if (mSelectedVehicleName.empty() || !Profile::CurrentRecord())
        return;
    // A name the profile holds no record of counts as locked (it could not be driven either).
    const PlayerVehicleData* record = Profile::GetCurrentProfilePlayerVehicleData(mSelectedVehicleName);
    // Any state other than locked is accepted, a vehicle not yet driven included.
    if (record && record->meVehicleState != PlayerVehicleData::E_VEHICLE_STATE_LOCKED)
        return;
    // The name is cleared in the session, the profile and this screen together. If the profile
    // kept it, SetupVehicle would pick the same locked vehicle up again from the last used name.
    Progression::getCurrentSession()->SetCurrentPlayerVehicle(u"");
    Profile::setCurrentPlayerLastUsedVehicleName(u"");
    mSelectedVehicleName.clear();
}

void EventSelectScreen::SetupVehicle()
{
    Session* session = Progression::getCurrentSession();
    // The vehicle is looked for in the session, then in the profile's last used name, then in the
    // default. A locked name is emptied by ValidateVehicle and so falls through to the next
    // source.
    mSelectedVehicleName = session->GetCurrentPlayerVehicle();
    ValidateVehicle();
    SessionPlayer* player = session->GetCurrentPlayer();
    // Runs on the first visit after Construct, and later whenever the session gives no usable
    // vehicle.
    if (!mbVehicleSetupDone || mSelectedVehicleName.empty()) {
        mbVehicleSetupDone = true;
        if (mSelectedVehicleName.empty() && Profile::CurrentRecord()) {
            mSelectedVehicleName = Profile::getCurrentPlayerLastUsedVehicleName();
            ValidateVehicle();
        }
        if (mSelectedVehicleName.empty())
            mSelectedVehicleName = K_DEFAULT_VEHICLE;
        if (player && Profile::CurrentRecord() && Profile::GetHasPlayerFinishedGame())
            for (const vystl::wstring& vehicle : VehicleTypes::maPlayerVehicles)
                player->SetColourIndex(VehicleTypes::GetBaseName(vehicle), u"black");
        session->SetCurrentPlayerVehicle(mSelectedVehicleName);
    }
    if (player) {
        // Follows the loop above on purpose: the selected vehicle's class gets the colour its own
        // name carries, even where the loop has just set black.
        VehicleTypes::GetBaseName(mSelectedVehicleName, &mSelectedVehicleClass);
        player->SetColourIndex(mSelectedVehicleClass, VehicleTypes::GetColourName(mSelectedVehicleName));
    }
    if (FlowManager::mVehicleSelectScreen)
        FlowManager::mVehicleSelectScreen->SetSelectedVehicle(mSelectedVehicleName);
    BuildVehicleCard();
}

void EventSelectScreen::BuildVehicleCard()
{
    // A vehicle without a record in the profile (no player yet) shows as open and not new.
    const PlayerVehicleData* record = Profile::CurrentRecord()
                                          ? Profile::GetCurrentProfilePlayerVehicleData(mSelectedVehicleName)
                                          : nullptr;
    // Driven is neither locked nor unlocked, so both flags passed to the card below come out false
    // for a missing record.
    const auto state = record ? record->meVehicleState : PlayerVehicleData::E_VEHICLE_STATE_DRIVEN;
    mVehicleCard.RemoveFromTree();
    mVehicleCard.Construct(VehicleTypes::FindVehicle(mSelectedVehicleName),
                           state == PlayerVehicleData::E_VEHICLE_STATE_LOCKED, mSelectedVehicleName,
                           state == PlayerVehicleData::E_VEHICLE_STATE_UNLOCKED, true, true);
    mVehicleCard.setPressFeedback(true);
    mVehicleCard.setPosition(Vector2(KF_CARD_X, KF_CARD_Y));
    mVehicleCard.setScaleFloat(KF_CARD_SCALE);
    mVehicleCard.HideBottomElements();
    AddChild(&mVehicleCard, 16);
    mPostImage.RemoveFromTree();
    mPostImage.setImageTexture(TextureSheetManager::GetTexture(K_POST_IMAGE));
    // Placed relative to the card, so moving the card's constants takes the post along. It lies
    // one layer below the card.
    mPostImage.setPosition(Vector2(KF_CARD_X + 17.0f, KF_CARD_Y + 50.0f));
    AddChild(&mPostImage, 15);
}

bool EventSelectScreen::HasSelectedHighScoreTable()
{
    if (miState != E_STATE_IDLE || InputManager::mTouchInputState.GetNumTouchPoints() < 1)
        return false;
    for (int i = 0; i < KI_NUM_INTERSECTIONS; ++i) {
        for (const EventButton& button : K_TOUCH_ORDER) {
            // No lock or player test here, unlike HasSelectedEvent: the table of a locked event
            // can be opened too.
            if (TapInside(At(maLists[button.leaderboard], i))) {
                // Set before ShowHighScores, which snaps the strip to this page.
                miCurrentIntersection = i;
                ShowHighScores(button.mode, LevelName(button.mode, i));
                return true;
            }
        }
    }
    return false;
}

void EventSelectScreen::ShowHighScores(Progression::EGameMode mode, const vystl::wstring& levelName)
{
    mbTableVisible = true;
    mHighScoreTable.setVisible(true);
    mDimOverlay.setVisible(true);
    for (EventSelectIntersection& card : maCards)
        card.ShowNewBadges(false);
    meTableMode = mode;
    mTableLevel = levelName;
    mHighScoreTable.FillScoreTable(mode, levelName, true);
    // The scroller is updated in the idle state alone, so a movement still under way would resume
    // once the panel has closed. It is stopped before the strip snaps to the page.
    mScroller.StopMovement();
    SnapToPosition(-KF_PAGE_WIDTH * static_cast<float>(miCurrentIntersection));
}

void EventSelectScreen::UpdateHighScoresIn()
{
    mHighScoreTable.Update();
    mTablePosition = Vector2(KF_TABLE_X, KF_TABLE_Y + mAnimator.GetFloat(miSlideIn));
    mHighScoreTable.setPosition(mTablePosition);
    mfOverlayAlpha = mAnimator.GetFloat(miFadeIn);
    // The alpha is scaled to 0 to 255 and cut to an int: the full dimming of 0.5 gives 127.
    mDimOverlay.setColour(Color(0, 0, 0, static_cast<int>(255.0f * mfOverlayAlpha)));
    // The back button appears once the table has arrived. A press of B during the slide has no
    // effect, because this state does not read it.
    if (mAnimator.HasJustReachedKey(miSlideIn, "done")) {
        mHighScoreBackButton.setVisible(true);
        miState = E_STATE_HIGH_SCORES;
    }
}

void EventSelectScreen::UpdateHighScores()
{
    mHighScoreTable.Update();
    // Uses the plain rest place and no longer the timeline.
    mTablePosition = Vector2(KF_TABLE_X, KF_TABLE_Y);
    mHighScoreTable.setPosition(mTablePosition);
    if (JustPressed(Input::Buttons::B) || mHighScoreBackButton.HasTouched()) {
        mHighScoreBackButton.setVisible(false);
        miState = E_STATE_HIGH_SCORES_OUT;
        for (int timeline : {miFadeOut, miSlideOut}) {
            mAnimator.Reset(timeline);
            mAnimator.Play(timeline);
        }
    }
}

void EventSelectScreen::UpdateHighScoresOut()
{
    mTablePosition = Vector2(KF_TABLE_X, KF_TABLE_Y + mAnimator.GetFloat(miSlideOut));
    mHighScoreTable.setPosition(mTablePosition);
    mfOverlayAlpha = mAnimator.GetFloat(miFadeOut);
    mDimOverlay.setColour(Color(0, 0, 0, static_cast<int>(255.0f * mfOverlayAlpha)));
    // Table and dimming stay visible until the slide has ended, and the badges return together
    // with the idle state, so taps on the strip count again from the next frame.
    if (mAnimator.HasJustReachedKey(miSlideOut, "done")) {
        mbTableVisible = false;
        mHighScoreTable.setVisible(false);
        mDimOverlay.setVisible(false);
        for (EventSelectIntersection& card : maCards)
            card.ShowNewBadges(true);
        miState = E_STATE_IDLE;
    }
}

} // namespace ZarvoLib
