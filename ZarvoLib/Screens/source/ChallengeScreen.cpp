/*
 * Runs the challenge screen as a small state machine: OnEnter builds the widgets hidden and
 * requests the challenge data, then Update waits for it, fills the three lists, lets the
 * connecting panel leave and starts browsing. While browsing, the scroller's position decides
 * which page is at rest; miCurrentTab is derived from it each frame and tells the pop-up callbacks
 * which tab to act on. A chosen line leads through the history pop-up to the tab's StartChallenge
 * or to a forfeit. The pages must be constructed before CreateListsAndSelect fills them.
 */
#include "ChallengeScreen.h"

#include "XnaInput/Buttons.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibNetwork/TelemetryEvent.h"
#include "ZarvoLibPopUps/PopUpManager.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibProgression/Levels.h"
#include "ChallengeCompleteScreen.h"
#include "ChallengeHistoryPopUp.h"
#include "ChallengeResultsCheck.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

namespace {

using Parts = FerrobyScreenParts;
using Telemetry = Network::TelemetryEvent;

// Page places, snap points and the at-rest test are all multiples of this width. OnEnter hands the
// snap points to the scroller once, so a width that changed during a visit would leave TabAtRest
// testing for other positions than the scroller stops at.
float PageWidth()
{
    return static_cast<float>(View::getIOSWidth());
}

bool IsServerConnectionPossible()
{
    return View::mNetworkManager != nullptr && View::mNetworkManager->IsServerConnectionPossible();
}

} // namespace

ChallengeScreen::ChallengeScreen() = default;

ChallengeScreen::~ChallengeScreen() = default;

void ChallengeScreen::Construct()
{
    BaseScreen::Construct();
    miAnimationLayer = KI_BASE_LAYER;
}

// The tabs are destructed here and not in OnLeave, so a start query still pending when the player
// leaves the screen survives until the next visit.
void ChallengeScreen::Destruct()
{
    mConnectingPanel.Destruct();
    mScroller.Destruct();
    mStarts.Destruct();
    mTheirTurns.Destruct();
    mYourTurns.Destruct();
}

// With a width of 1024 the pages 0, 1 and 2 get x = 512, 1536 and 2560, each the middle of its own
// screen-wide column; UpdateIdle adds the scroller position to these.
ChallengeScreen::Vector2 ChallengeScreen::PageBase(int page)
{
    return Vector2(PageWidth() * 0.5f + static_cast<float>(page) * PageWidth(), KF_PAGE_Y);
}

// Accepts a position less than one unit from a snap point, both bounds exclusive, so float
// rounding does not hide a page at rest. With a width of 1024, -1023.5 gives page 1 and so
// E_TAB_THEIR_TURN, while -1023 or -500 gives E_TAB_MOVING.
int ChallengeScreen::TabAtRest(float position)
{
    const float w = PageWidth();
    for (int page = 0; page < 3; ++page) {
        const float snap = -static_cast<float>(page) * w;
        if (position > snap - 1.0f && position < snap + 1.0f)
            return E_TAB_YOUR_TURN + page;
    }
    return E_TAB_MOVING;
}

// Null while the pages move and before a tab was first shown, so callers have to test the result.
ChallengeTab* ChallengeScreen::CurrentPage()
{
    switch (miCurrentTab) {
    case E_TAB_YOUR_TURN:
        return &mYourTurns;
    case E_TAB_THEIR_TURN:
        return &mTheirTurns;
    case E_TAB_STARTS:
        return &mStarts;
    default:
        return nullptr;
    }
}

// Everything is detached before it is added, because the same widget objects are used again on
// each visit. The page widgets stay hidden until Update has the lists.
void ChallengeScreen::OnEnter()
{
    SwitchAnimsets(mpAnimationSet, AnimationDictionary::E_ANIM_FERROBY_CHALLENGES);
    if (mpAnimationSet) {
        mpAnimationSet->Play();
        mpAnimationSet->SetToStartOfIdle();
    }
    const float w = PageWidth();
    mTabMenu.Construct(
        {StringId::CHALLENGE_YOUR_TURN, StringId::CHALLENGE_THEIR_TURN, StringId::CHALLENGE_SEND});
    mTabMenu.Highlight(0);
    mTabMenu.setHandle(Vector2(0.5f, 0.0f));
    mTabMenu.setPosition(Vector2(w * 0.5f, KF_TAB_MENU_Y));
    mTabMenu.RemoveFromTree();
    AddChild(&mTabMenu, miAnimationLayer + 3);

    Parts::BuildTitle(mTitleButton, StringId::MAINMENU_CHALLENGES, mpAnimationSet, *this,
                      miAnimationLayer + 2);

    mBackButton.Construct();
    mBackButton.RemoveFromTree();
    AddChild(&mBackButton, miAnimationLayer + 3);

    // This order is shared by the tab menu's texts, the scroller's snap points and the ETab values
    // from E_TAB_YOUR_TURN on; changing it in one place would show one page under another's tab.
    ChallengeTab* pages[] = {&mYourTurns, &mTheirTurns, &mStarts};
    for (int i = 0; i < 3; ++i) {
        pages[i]->RemoveFromTree();
        pages[i]->Construct();
        pages[i]->setHandle(Vector2(0.5f, 0.0f));
        pages[i]->setPosition(PageBase(i));
        AddChild(pages[i], 1);
    }
    Parts::PutBackdropUnder(mpAnimationSet, miAnimationLayer);

    // Scrolling runs from 0 for the first page down to -2w for the third: the pages move left as
    // the position falls. The index of a snap point serves as the tab menu's and the dots' index.
    mScroller.Construct(KF_SCROLL_OVERSHOOT, 0.0f, -2.0f * w, 0.0f, ScrollHelper::E_SCROLL_HORIZONTAL,
                        {0.0f, -w, -2.0f * w});

    mDots.Construct(0, 3);
    mDots.setHandle(Vector2(0.5f, 0.0f));
    mDots.setPosition(Vector2(w * 0.5f, static_cast<float>(View::getIOSHeight()) - KF_DOTS_FROM_BOTTOM));
    mDots.RemoveFromTree();
    AddChild(&mDots, miAnimationLayer + 2);

    Parts::BuildConnectingPanel(mConnectingPanel, *this, miAnimationLayer + 3);

    mTabMenu.setVisible(false);
    for (ChallengeTab* page : pages)
        page->setVisible(false);
    mDots.setVisible(false);
    miState = E_STATE_TUTORIAL;

    // On a first visit the request waits until the tutorial is closed: the state stays
    // E_STATE_TUTORIAL, which Update's switch passes over, and OnPopupFinished_Tutorial then makes
    // the same request as the branch below.
    if (!Profile::GetHasSeenFerrobyTutorial(KI_TUTORIAL_PAGE)) {
        DoTutorialPopUp();
    } else {
        mPage.Request(Network::E_PAGE_CONTENTS_CHALLENGES);
        miState = E_STATE_LOADING;
    }

    // The screen hangs itself directly into the 2D scene, leaving any parent it had before.
    if (View::m2DScene) {
        RemoveFromTree();
        View::m2DScene->AddChild(this, 0);
    }
    BaseScreen::OnEnter();
}

// The tabs are only detached. Their menus are rebuilt by Construct on the next entry, and the page
// request is released here in case the player leaves while it is still loading.
void ChallengeScreen::OnLeave()
{
    RemoveFromTreeRecursively();
    mYourTurns.RemoveFromTree();
    mTheirTurns.RemoveFromTree();
    mStarts.RemoveFromTree();
    mConnectingPanel.Destruct();
    mTitleButton.Destruct();
    mPage.Release();
    BaseScreen::OnLeave();
}

void ChallengeScreen::DoTutorialPopUp()
{
    Parts::SpawnTutorial(KI_TUTORIAL_PAGE, StringId::SUBT_FERROBYCHALLENGES_RADUV_110307_3,
                         &ChallengeScreen::OnPopupFinished_Tutorial, this);
}

// Being static, the callback gets its screen through userData, which DoTutorialPopUp sets to this;
// the screen must outlive the pop-up.
void ChallengeScreen::OnPopupFinished_Tutorial(vystl::wstring, void* userData)
{
    auto* screen = static_cast<ChallengeScreen*>(userData);
    screen->mPage.Request(Network::E_PAGE_CONTENTS_CHALLENGES);
    screen->miState = E_STATE_LOADING;
}

// The panel, layout, title and tab menu are updated in every state, the pages only while browsing.
// The back button is hidden and the tab menu gets false until then, so nothing can be picked while
// the lists load or the panel leaves.
void ChallengeScreen::Update()
{
    vystl::wstring selected, back;
    mConnectingPanel.Update(selected, back, mpAnimationSet == nullptr || mpAnimationSet->IsIdling());
    if (mpAnimationSet)
        mpAnimationSet->Update();
    Parts::PlaceTitle(mTitleButton, K_TITLE_OFFSET);
    mBackButton.setVisible(miState == E_STATE_BROWSING);
    mTabMenu.Update(miState == E_STATE_BROWSING);

    switch (miState) {
    case E_STATE_LOADING:
        // A failed request shows whatever the lists hold.
        if (mPage.Step(View::GetGameTimestep())) {
            mPage.Release();
            // Asking for the results screen does not end this step: the lists are still filled and
            // the state still moves on, so the screen is complete whether or not results have
            // arrived.
            CheckForChallengeResults();
            CreateListsAndSelect();
            mTabMenu.setVisible(true);
            mYourTurns.setVisible(true);
            mTheirTurns.setVisible(true);
            mStarts.setVisible(true);
            mDots.setVisible(true);
            mConnectingPanel.AnimateOutMenu();
            miState = E_STATE_PANEL_OUT;
        }
        break;
    case E_STATE_PANEL_OUT:
        if (mConnectingPanel.getIsIdle())
            miState = E_STATE_BROWSING;
        break;
    case E_STATE_BROWSING: {
        UpdateIdle();
        // The back button is asked once a frame: it leaves even while a start request waits.
        const bool backTouched = mBackButton.HasTouched();
        // Uses the tab found in the previous frame or set by ShowTab. Only a waiting query on the
        // your-turn or starts tab blocks input; their turn has no query, and a moving page (tab 0)
        // leaves input allowed.
        const bool inputAllowed = !(miCurrentTab == E_TAB_YOUR_TURN && !mYourTurns.IsInputAllowed()) &&
                                  !(miCurrentTab == E_TAB_STARTS && !mStarts.IsInputAllowed());
        if (inputAllowed) {
            if (InputManager::ButtonJustPressed(Microsoft::Xna::Framework::PlayerIndex::One,
                                                Microsoft::Xna::Framework::Input::Buttons::B) ||
                backTouched)
                FlowManager::SnapToScreen(FlowManager::E_SCREEN_FERROBY);
            if (mTabMenu.IsTouching())
                ShowTab(E_TAB_YOUR_TURN + mTabMenu.getCurrentHighlightIndex());
        }
        // Runs after a possible ShowTab, so a tab picked in this frame already gets its update
        // now.
        UpdateTabs();
        // Covers the touch while a query blocks input and the block above was skipped. Pad B has
        // no such way out and does nothing until the query has ended.
        if (backTouched)
            FlowManager::SnapToScreen(FlowManager::E_SCREEN_FERROBY);
        break;
    }
    default:
        break;
    }

    // Checked in every state and after the switch, so a lost connection also ends the loading
    // wait, and its request for the main menu comes after any the browsing step made.
    if (View::mNetworkManager && View::mNetworkManager->GetNetworkManagerState()->HasDisconnected()) {
        View::mNetworkManager->ShowConnectionError();
        Telemetry event;
        event.Construct(Telemetry::E_EVENT_CHALLENGES_LEFT);
        event.Send();
        event.Destruct();
        FlowManager::SnapToScreen(FlowManager::E_SCREEN_MAIN_MENU);
    }
    // The scroller has the last word on the lit tab, so a drag between pages moves the highlight
    // along with the dots.
    mTabMenu.Highlight(mScroller.GetTargetIndex());
    BaseScreen::Update();
}

// The inverse of TabAtRest: with a width of 1024, tab 3 (starts) gives -(3 - 1) * 1024 = -2048,
// which TabAtRest turns back into 3. Callers holding a menu index from 0 to 2 add E_TAB_YOUR_TURN
// first.
void ChallengeScreen::ShowTab(int tab)
{
    miCurrentTab = tab;
    // The page is there at once: a drag or a snap still under way would pull it back.
    mScroller.StopMovement();
    mScroller.SetCurrentPosition(-static_cast<float>(tab - E_TAB_YOUR_TURN) * PageWidth());
}

void ChallengeScreen::UpdateIdle()
{
    const int atRest = TabAtRest(mScroller.GetCurrentPosition());
    // The casts give the branches one common type, as pointers to different derived tabs do not
    // convert to each other. Null means the pages are between two snap points, and then the
    // scroller must go on or they would stay stuck there.
    const ChallengeTab* restingPage = atRest == E_TAB_YOUR_TURN    ? static_cast<ChallengeTab*>(&mYourTurns)
                                      : atRest == E_TAB_THEIR_TURN ? static_cast<ChallengeTab*>(&mTheirTurns)
                                      : atRest == E_TAB_STARTS     ? static_cast<ChallengeTab*>(&mStarts)
                                                                   : nullptr;
    // A finger held on the list of the page at rest scrolls the list, not the pages.
    if (restingPage == nullptr || !restingPage->IsTouching())
        mScroller.Update();
    const float position = mScroller.GetCurrentPosition();
    ChallengeTab* pages[] = {&mYourTurns, &mTheirTurns, &mStarts};
    // At position -1024 with a width of 1024, page 1 lands at 1536 - 1024 = 512, the screen's
    // middle, and page 0 at -512, outside it.
    for (int i = 0; i < 3; ++i)
        pages[i]->setPosition(PageBase(i) + Vector2(position, 0.0f));
    mDots.SetSelectedDot(mScroller.GetTargetIndex());
}

// Only the tab at rest is updated. A tab scrolled away therefore takes no taps, and the answer to
// its pending query is not read until it is at rest again.
void ChallengeScreen::UpdateTabs()
{
    miCurrentTab = TabAtRest(mScroller.GetCurrentPosition());
    switch (miCurrentTab) {
    case E_TAB_YOUR_TURN:
        UpdateYourTurns();
        break;
    case E_TAB_THEIR_TURN:
        UpdateTheirTurns();
        break;
    case E_TAB_STARTS:
        UpdateStarts();
        break;
    default:
        break;
    }
}

// The selection string is new each frame, so it is empty unless the list reports a tap now. A
// touch on the tab menu is left out, so that changing tabs does not also open a line beneath it.
void ChallengeScreen::UpdateYourTurns()
{
    vystl::wstring selection;
    mYourTurns.Update(selection);
    if (!selection.empty() && !mTabMenu.IsTouching())
        OnItemSelection();
}

void ChallengeScreen::UpdateTheirTurns()
{
    vystl::wstring selection;
    mTheirTurns.Update(selection);
    if (!selection.empty() && !mTabMenu.IsTouching())
        OnItemSelection();
}

void ChallengeScreen::UpdateStarts()
{
    vystl::wstring selection;
    mStarts.Update(selection);
    if (!selection.empty() && !mTabMenu.IsTouching())
        OnItemSelection();
}

// Without a server connection a tap is ignored silently, as nothing the pop-up leads to could be
// sent.
void ChallengeScreen::OnItemSelection()
{
    ChallengeTab* page = CurrentPage();
    if (!IsServerConnectionPossible() || page == nullptr || page->getCurrentChallenge() == nullptr)
        return;
    SpawnChallengeHistroyPopUp(page->getCurrentChallenge()->getTheirId());
}

// The tab decides what the pop-up offers: your turn can be played or forfeited, their turn only
// looked at, and a start only played. A start passes no level name, since its level is chosen
// afterwards on the location select screen.
void ChallengeScreen::SpawnChallengeHistroyPopUp(std::int64_t rivalId)
{
    ChallengeTab* page = CurrentPage();
    const Network::Challenge* challenge = page != nullptr ? page->getCurrentChallenge() : nullptr;
    const vystl::wstring levelName =
        challenge != nullptr ? Levels::GetInternalLevelName(challenge->getEventID()) : vystl::wstring();
    switch (miCurrentTab) {
    case E_TAB_YOUR_TURN:
        OpenChallengeHistoryPopUp(u"back", rivalId, &ChallengeScreen::OnHistoryPopUpFinished, this, true,
                                  true, levelName);
        break;
    case E_TAB_THEIR_TURN:
        OpenChallengeHistoryPopUp(u"back", rivalId, &ChallengeScreen::OnHistoryPopUpFinished, this, false,
                                  false, levelName);
        break;
    case E_TAB_STARTS:
        OpenChallengeHistoryPopUp(u"back", rivalId, &ChallengeScreen::OnHistoryPopUpFinished, this, true,
                                  false, vystl::wstring());
        break;
    default:
        break;
    }
}

void ChallengeScreen::OpenChallengeHistoryPopUp(const vystl::wstring& defaultItem, std::int64_t rivalId,
                                                PopUpCallback callback, void* userData, bool canPlay,
                                                bool canForfeit, const vystl::wstring& levelName)
{
    ChallengeHistoryPopUp::Spawn(defaultItem, rivalId, callback, userData, canPlay, canForfeit, levelName);
}

// Items other than "play" and "forfeit", such as the default "back", do nothing. The tab is read
// when the pop-up closes; "play" only sends the query, and the tab's own Update changes the screen
// once the answer is there.
void ChallengeScreen::OnHistoryPopUpFinished(vystl::wstring item, void* userData)
{
    auto* screen = static_cast<ChallengeScreen*>(userData);
    if (item == u"play") {
        if (screen->miCurrentTab == E_TAB_YOUR_TURN)
            screen->mYourTurns.StartChallenge();
        else if (screen->miCurrentTab == E_TAB_STARTS)
            screen->mStarts.StartChallenge();
    } else if (item == u"forfeit") {
        if (IsServerConnectionPossible() && screen->miCurrentTab == E_TAB_YOUR_TURN &&
            screen->mYourTurns.getCurrentChallenge() != nullptr)
            SpawnForfeitConfirmPopUp();
    }
}

// Both default items are "no", so leaving the pop-up without choosing forfeits nothing. No user
// data is passed, which is why the callback finds the screen through FlowManager.
void ChallengeScreen::SpawnForfeitConfirmPopUp()
{
    PopUpManager::SpawnPopUp(StringId::EMPTY_STRING, StringId::FORFEIT_CONFIRM,
                             {{u"yes", StringId::MENU_YES}, {u"no", StringId::MENU_NO}}, u"no", u"no",
                             &ChallengeScreen::OnForfeitConfirmPopUpFinished, nullptr);
}

void ChallengeScreen::OnForfeitConfirmPopUpFinished(vystl::wstring item, void*)
{
    if (item != u"yes")
        return;
    auto* screen = static_cast<ChallengeScreen*>(FlowManager::mChallengeScreen);
    ChallengeTab* page = screen != nullptr ? screen->CurrentPage() : nullptr;
    Network::Challenge* challenge = page != nullptr ? page->getCurrentChallenge() : nullptr;
    // The list changed under the pop-up: nothing left to forfeit.
    if (challenge == nullptr)
        return;
    // The current challenge must be stored and the results type set before the screen changes. The
    // telemetry below depends on it too, as getCurrentLevelName reads the level from Progression.
    Progression::SetCurrentChallengeData(challenge);
    FlowManager::mChallengeCompleteScreen->setResultsType(ChallengeCompleteScreen::E_RESULTS_FORFEIT);
    FlowManager::SnapToScreen(FlowManager::E_SCREEN_CHALLENGE_COMPLETE);
    Telemetry event;
    event.Construct(Telemetry::E_EVENT_CHALLENGE_FORFEIT);
    event.AddStringParameter(u"evid", Progression::getCurrentLevelName());
    event.AddUInt64Parameter(u"clid", static_cast<std::uint64_t>(challenge->getTheirId()));
    event.AddIntParameter(u"sctg", challenge->getTheirLastScore());
    event.AddIntParameter(u"tlpl", challenge->getTotalPlayed());
    event.AddIntParameter(u"yrst", challenge->getYourStreak());
    event.AddIntParameter(u"thst", challenge->getTheirStreak());
    event.Send();
    event.Destruct();
}

// On the first visit the counts are only recorded, otherwise every existing challenge would be
// reported as new. Later, a rival recorded with 4 played challenges who now has 5 counts as an
// arrived result, and one still at 4 does not.
void ChallengeScreen::CheckForChallengeResults()
{
    if (!Profile::GetHasPlayerEnteredChallengeScreen()) {
        WriteFirstTimeToProfile();
        return;
    }
    if (View::mNetworkManager == nullptr)
        return;
    vystl::vector<Network::Challenge*> arrived = ChallengeResultsCheck::CheckForNewChallengeResults(
        *View::mNetworkManager->GetNetworkViewModelManager());
    if (arrived.empty())
        return;
    // Type and results are handed over before the change of screen, so the results screen has them
    // when it is entered. The list holds pointers to records that the view-model manager owns.
    FlowManager::mChallengeCompleteScreen->setResultsType(ChallengeCompleteScreen::E_RESULTS_RIVALS);
    FlowManager::mChallengeCompleteScreen->SetArrivedResults(arrived);
    FlowManager::SnapToScreen(FlowManager::E_SCREEN_CHALLENGE_COMPLETE);
}

// The flag is set even without a network manager. Rivals missed that way are not lost: the check
// on a later visit records a rival it meets for the first time. The profile is saved once, after
// all counts are in.
void ChallengeScreen::WriteFirstTimeToProfile()
{
    Profile::SetHasPlayerEnteredChallengeScreen(true);
    if (View::mNetworkManager != nullptr) {
        const Network::NetworkViewModelManager& models = *View::mNetworkManager->GetNetworkViewModelManager();
        for (const auto* list : {&models.getChallengeStartsList(), &models.getChallengeYourTurnList(),
                                 &models.getChallengeTheirTurnList()})
            for (const Network::Challenge* challenge : *list)
                Profile::SetChallengeDataForPlayer(challenge->getTheirId(), challenge->getTotalPlayed());
    }
    Profile::SavePlayerProfiles();
}

// Counts on OnEnter having given each tab a fresh menu; filling the same menu twice would list
// every challenge twice.
void ChallengeScreen::CreateListsAndSelect()
{
    mYourTurns.PopulateList();
    mTheirTurns.PopulateList();
    mStarts.PopulateList();
    bool yourTurnEmpty = true, startsEmpty = true;
    if (View::mNetworkManager != nullptr) {
        const Network::NetworkViewModelManager& models = *View::mNetworkManager->GetNetworkViewModelManager();
        yourTurnEmpty = models.getChallengeYourTurnList().empty();
        startsEmpty = models.getChallengeStartsList().empty();
    }
    // One your-turn challenge gives tab 1 whatever the starts list holds; none there but two
    // possible starts give tab 3; both lists empty, or no network manager, give tab 2.
    const int tab = !yourTurnEmpty ? E_TAB_YOUR_TURN : startsEmpty ? E_TAB_THEIR_TURN : E_TAB_STARTS;
    mTabMenu.Highlight(tab - E_TAB_YOUR_TURN);
    ShowTab(tab);
}

} // namespace ZarvoLib
