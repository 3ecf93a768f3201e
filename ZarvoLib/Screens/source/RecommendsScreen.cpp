/*
 * Drives the list of recommendations and the high-score table that slides over it, using two state
 * variables. miListPhase runs from the tutorial through the page wait and the panel's slide out to
 * the shown list. In that last phase miPhase takes over and moves the table in, holds it and sends
 * it out. Update works through the panel, the title and the back button, then the list, and steps
 * the timelines after that, so the table's position follows the value reached in the previous
 * frame.
 */
#include "RecommendsScreen.h"

#include "XnaGraphics/Color.h"
#include "Z4Animator/Timeline.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibNetwork/TelemetryEvent.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProgression/Level.h"
#include "ZarvoLibProgression/Levels.h"
#include "FerrobyRecommendsMenuEntry.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

namespace {

using Parts = FerrobyScreenParts;
using Microsoft::Xna::Framework::Graphics::Color;

// Gives null without a network manager, which callers must test for. The result points at the view
// model's own list, so UpdateList fetches it each frame instead of keeping it.
const vystl::vector<Network::Recommendation*>* Recommendations()
{
    return View::mNetworkManager != nullptr
               ? &View::mNetworkManager->GetNetworkViewModelManager()->getRecommendationList()
               : nullptr;
}

} // namespace

RecommendsScreen::RecommendsScreen() : mMenu(3, 3) { }

void RecommendsScreen::Construct()
{
    BaseScreen::Construct();
    miAnimationLayer = KI_BASE_LAYER;
}

void RecommendsScreen::Destruct()
{
    mConnectingPanel.Destruct();
    mTitleButton.Destruct();
    mMenu.Destruct();
}

void RecommendsScreen::SetupAnimator()
{
    // OnEnter calls this on each visit, so old timelines go first or they would pile up.
    mTableAnimator.ClearAllTimelines();
    mTableAnimator.CreateTimeline(miTableIn);
    mTableAnimator.CreateTimeline(miTableOut);
    mTableAnimator.CreateTimeline(miDimmerIn);
    mTableAnimator.CreateTimeline(miDimmerOut);
    mTableAnimator.SetType(miTableIn, Timeline::E_SMOOTH);
    // Table values are offsets from the rest place, positive downwards. The table rises from 700
    // below to 10 above at 0.5 and settles at 0 at 0.6; the way out first lifts it by 10, then
    // drops it to 700.
    mTableAnimator.AddKey(miTableIn, 0.0f, KF_TABLE_AWAY);
    mTableAnimator.AddKey(miTableIn, 0.5f, -10.0f);
    // UpdateHighScoresIn waits for this named key; without it the table would stay in its opening
    // phase.
    mTableAnimator.AddKey(miTableIn, 0.6f, 0.0f, K_DONE_KEY);
    mTableAnimator.SetType(miTableOut, Timeline::E_SMOOTH);
    mTableAnimator.AddKey(miTableOut, 0.0f, 0.0f);
    mTableAnimator.AddKey(miTableOut, 0.1f, -10.0f);
    mTableAnimator.AddKey(miTableOut, 0.6f, KF_TABLE_AWAY, K_DONE_KEY);
    mTableAnimator.AddKey(miDimmerIn, 0.0f, 0.0f);
    // The fade ends at 0.5, ahead of the table's done key at 0.6, so it is complete before the
    // phase changes and the dimmer's timeline is no longer read.
    mTableAnimator.AddKey(miDimmerIn, 0.5f, KF_DIMMER_ALPHA);
    mTableAnimator.AddKey(miDimmerOut, 0.0f, KF_DIMMER_ALPHA);
    mTableAnimator.AddKey(miDimmerOut, 0.5f, 0.0f);
}

void RecommendsScreen::OnEnter()
{
    if (!mpAnimationSet) {
        SwitchAnimsets(mpAnimationSet, AnimationDictionary::E_ANIM_FERROBY_RECOMMENDS);
        if (mpAnimationSet) {
            mpAnimationSet->Play();
            mpAnimationSet->SetToStartOfIdle();
        }
    }
    miPhase = E_PHASE_IDLE;
    Parts::BuildTitle(mTitleButton, StringId::FERROBY_RECOMMENDATIONS, mpAnimationSet, *this,
                      miAnimationLayer + 2);
    mBackButton.Construct();
    // The widgets are members reused from visit to visit, so each is taken off the tree before it
    // is added again.
    mBackButton.RemoveFromTree();
    AddChild(&mBackButton, miAnimationLayer + 2);

    mMenu.RemoveFromTree();
    mMenu.Reset(3, 3);
    mMenu.Construct();
    mMenu.setHandle(Vector2(0.5f, 0.0f));
    mMenu.setPosition(K_LIST_AT);
    AddChild(&mMenu, 2);

    Parts::PutBackdropUnder(mpAnimationSet, miAnimationLayer);
    Parts::BuildConnectingPanel(mConnectingPanel, *this, miAnimationLayer + 3);
    SetupAnimator();

    mTable.RemoveFromTree();
    mTable.Construct(false);
    mTableRest = K_TABLE_REST;
    // Starts at y 242 + 700 = 942, the same place as the first key of the way in, so the table
    // does not jump when it is first shown.
    mTable.setPosition(mTableRest + Vector2(0.0f, KF_TABLE_AWAY));
    mTable.setVisible(false);
    AddChild(&mTable, miAnimationLayer + 20);

    mDimmer.RemoveFromTree();
    mDimmer.setTexture(View::mDot);
    mDimmer.setInnerSize(
        Vector2(static_cast<float>(View::getIOSWidth()), static_cast<float>(View::getIOSHeight())));
    mDimmer.setVisible(false);
    mDimmer.setColour(Color(0, 0, 0, 0));
    // With the base layer at 30, the dimmer lies at 48: over the title and back button (32) and
    // the empty text (40), but under the table's back button (49) and the table (50).
    AddChild(&mDimmer, miAnimationLayer + 18);

    mTableBackButton.Construct();
    mTableBackButton.setHandle(Vector2(0.5f, 0.5f));
    mTableBackButton.setPosition(K_TABLE_BACK_AT);
    mTableBackButton.setVisible(false);
    mTableBackButton.RemoveFromTree();
    AddChild(&mTableBackButton, miAnimationLayer + 19);

    Parts::BuildEmptyText(mEmptyText, StringId::NO_RECS_SUGGEST, *this, K_EMPTY_TEXT_AT,
                          miAnimationLayer + 10);

    if (View::m2DScene) {
        RemoveFromTree();
        View::m2DScene->AddChild(this, 0);
    }
    miListPhase = E_LIST_TUTORIAL;
    // On a first visit nothing is requested yet: the list stays in E_LIST_TUTORIAL, for which
    // UpdateList does nothing, until the pop-up's callback asks for the page.
    if (!Profile::GetHasSeenFerrobyTutorial(KI_TUTORIAL_PAGE)) {
        DoTutorialPopUp();
    } else {
        mPage.Request(Network::E_PAGE_CONTENTS_RECOMMENDATIONS);
        miListPhase = E_LIST_WAITING;
    }
    BaseScreen::OnEnter();
}

void RecommendsScreen::OnLeave()
{
    // Takes the screen and its children off the tree before the widgets are torn down.
    RemoveFromTreeRecursively();
    mConnectingPanel.Destruct();
    mTitleButton.Destruct();
    mMenu.Destruct();
    mEmptyText.Destruct();
    mTable.Destruct();
    mTableAnimator.ClearAllTimelines();
    mPage.Release();
    BaseScreen::OnLeave();
}

void RecommendsScreen::DoTutorialPopUp()
{
    Parts::SpawnTutorial(KI_TUTORIAL_PAGE, StringId::SUBT_FERROBYRECO_RADUV_110307_2,
                         &RecommendsScreen::OnPopupFinished_Tutorial, this);
}

void RecommendsScreen::OnPopupFinished_Tutorial(vystl::wstring, void* userData)
{
    auto* screen = static_cast<RecommendsScreen*>(userData);
    // The pop-up's item is ignored, so the page is requested however the tutorial was closed.
    screen->mPage.Request(Network::E_PAGE_CONTENTS_RECOMMENDATIONS);
    screen->miListPhase = E_LIST_WAITING;
}

void RecommendsScreen::Update()
{
    vystl::wstring selected, back;
    // Both outputs are discarded, as the panel offers nothing to choose here. A missing layout
    // counts as idle and so does not hold the panel up.
    mConnectingPanel.Update(selected, back, mpAnimationSet == nullptr || mpAnimationSet->IsIdling());
    if (mpAnimationSet)
        mpAnimationSet->Update();
    Parts::PlaceTitle(mTitleButton, Parts::K_TITLE_OFFSET);
    // Read before UpdateList, so when the table's own back button appears or goes, this one
    // follows a frame later.
    mBackButton.setVisible(miListPhase == E_LIST_SHOWN && !mTableBackButton.getVisible());
    UpdateList();
    // Stepped after UpdateList, so a timeline started there advances in the same frame.
    mTableAnimator.Update(View::GetGameTimestep());
    BaseScreen::Update();
}

void RecommendsScreen::UpdateList()
{
    const vystl::vector<Network::Recommendation*>* recommendations = Recommendations();
    switch (miListPhase) {
    case E_LIST_WAITING:
        // The entries are added in the one frame the wait ends, and the phase changes with them,
        // so no story is added twice. A null or empty list still moves on, and the empty text then
        // stands in for it.
        if (mPage.Step(View::GetGameTimestep())) {
            if (recommendations != nullptr)
                for (Network::Recommendation* record : *recommendations)
                    mMenu.AddEntry(record, K_ENTRY_ID);
            mConnectingPanel.AnimateOutMenu();
            miListPhase = E_LIST_PANEL_OUT;
        }
        break;
    case E_LIST_PANEL_OUT:
        if (mConnectingPanel.getIsIdle())
            miListPhase = E_LIST_SHOWN;
        break;
    case E_LIST_SHOWN: {
        vystl::wstring selected, back;
        // The list takes input just while no table is open or moving, so a touch on the table
        // cannot also choose a story beneath it.
        mMenu.Update(selected, back, miPhase == E_PHASE_IDLE);
        // The pad's B leaves as the back button does while that shows; over the table it closes
        // the table (UpdateHighScores).
        const bool tableUp = miPhase == E_PHASE_TABLE_SHOWN || miPhase == E_PHASE_TABLE_OUT;
        if (mBackButton.HasTouched() || (!tableUp && Parts::BackPressed()))
            FlowManager::SnapToScreen(FlowManager::E_SCREEN_FERROBY);
        Parts::UpdateEmptyText(mEmptyText, recommendations == nullptr || recommendations->empty());
        switch (miPhase) {
        case E_PHASE_IDLE:
            // Tested before the story itself, since the button lies inside the story and a touch
            // on it could otherwise start the event.
            if (HasSelectedHighScoreTable()) {
                miPhase = E_PHASE_TABLE_IN;
                // The same timelines serve each opening, so they are rewound before they play.
                mTableAnimator.Reset(miTableIn);
                mTableAnimator.Play(miTableIn);
                mTableAnimator.Reset(miDimmerIn);
                mTableAnimator.Play(miDimmerIn);
            } else {
                UpdateMenuSelection(selected);
            }
            break;
        case E_PHASE_TABLE_IN:
            UpdateHighScoresIn();
            break;
        case E_PHASE_TABLE_SHOWN:
            UpdateHighScores();
            break;
        case E_PHASE_TABLE_OUT:
            UpdateHighScoresOut();
            break;
        default:
            break;
        }
        break;
    }
    default:
        break;
    }
}

// Looks at the first touch point alone and stops at the first entry whose button contains it.
// Entries of another type fail the cast and are skipped.
bool RecommendsScreen::HasSelectedHighScoreTable()
{
    const TouchInputState& touch = InputManager::mTouchInputState;
    if (touch.GetNumTouchPoints() < 1)
        return false;
    const Vector2 point = touch.GetTouchPoint(0);
    for (int i = 0; i < mMenu.getNumEntries(); ++i) {
        const auto* entry = dynamic_cast<const FerrobyRecommendsMenuEntry*>(mMenu.GetEntryAt(i));
        if (entry == nullptr || !entry->HasTouchedHighScoreButton(point))
            continue;
        const Network::Recommendation* record = entry->getCurrentRecommendation();
        const Level* level =
            record != nullptr ? Levels::GetLevelFromGameModeCompleteId(record->getEventID()) : nullptr;
        // A story about an event the catalogue lacks has no table to show.
        if (level == nullptr)
            return false;
        ShowHighScores(Progression::GetEventType(record->getEventID()), level->getName());
        return true;
    }
    return false;
}

void RecommendsScreen::ShowHighScores(Progression::EGameMode mode, const vystl::wstring& levelName)
{
    // Shows the widgets but starts no movement; UpdateList changes the phase and plays the
    // timelines once HasSelectedHighScoreTable returns true.
    mDimmer.setVisible(true);
    mTable.setVisible(true);
    mTable.FillScoreTable(mode, levelName, true);
}

void RecommendsScreen::UpdateHighScoresIn()
{
    mTable.Update();
    // The y runs from 942 at the start to 232 at the overshoot and 242 at the end.
    mTable.setPosition(mTableRest + Vector2(0.0f, mTableAnimator.GetFloat(miTableIn)));
    mDimmer.setAlpha(mTableAnimator.GetFloat(miDimmerIn));
    if (mTableAnimator.HasJustReachedKey(miTableIn, K_DONE_KEY)) {
        // Appears once the slide is over, so this button cannot send the table out halfway in.
        mTableBackButton.setVisible(true);
        miPhase = E_PHASE_TABLE_SHOWN;
    }
}

void RecommendsScreen::UpdateHighScores()
{
    mTable.Update();
    // Puts the table exactly at rest, whatever offset the last step of the slide left.
    mTable.setPosition(mTableRest);
    if (mTableBackButton.HasTouched() || Parts::BackPressed()) {
        mTableBackButton.setVisible(false);
        miPhase = E_PHASE_TABLE_OUT;
        mTableAnimator.Reset(miDimmerOut);
        mTableAnimator.Play(miDimmerOut);
        mTableAnimator.Reset(miTableOut);
        mTableAnimator.Play(miTableOut);
    }
}

void RecommendsScreen::UpdateHighScoresOut()
{
    // The table is moved but not updated on its way out, so it takes no further steps of its own.
    mTable.setPosition(mTableRest + Vector2(0.0f, mTableAnimator.GetFloat(miTableOut)));
    mDimmer.setAlpha(mTableAnimator.GetFloat(miDimmerOut));
    if (mTableAnimator.HasJustReachedKey(miTableOut, K_DONE_KEY)) {
        mTable.setVisible(false);
        mDimmer.setVisible(false);
        // The menu has already been stepped this frame, so the list takes input again from the
        // next one.
        miPhase = E_PHASE_IDLE;
    }
}

void RecommendsScreen::UpdateMenuSelection(const vystl::wstring& selected)
{
    Network::Recommendation* recommendation = mMenu.getCurrentRecommendation();
    // Having a current entry is not enough: the menu must also report the id given to the stories
    // in this frame, or the event would start without a touch.
    if (selected != K_ENTRY_ID || recommendation == nullptr)
        return;
    const Level* level = Levels::GetLevelFromGameModeCompleteId(recommendation->getEventID());
    // A story about an event the catalogue lacks cannot be played.
    if (level == nullptr)
        return;
    // Both names are copied before the snap, so the telemetry below does not depend on the story
    // or level still being as they were.
    const vystl::wstring levelName = level->getName();
    const vystl::wstring gamertag = recommendation->getGamertag();
    Progression::SnapToRecommendationEvent(recommendation);
    Progression::SetCurrentGameModeType(Progression::E_GAME_MODE_TYPE_RECOMMENDATION);
    FlowManager::setLevelStartLocation(KI_LEVEL_START_LOCATION);
    // Read back after the snap. The score is looked up by this record's gamertag, or by the copied
    // one when there is no current record.
    const Network::Recommendation* current = Progression::getCurrentReccomendationData();
    Network::TelemetryEvent event;
    event.Construct(Network::TelemetryEvent::E_EVENT_RECOMMENDATION_LAUNCHED);
    event.AddStringParameter(u"evid", levelName);
    event.AddStringParameter(u"gtag", gamertag);
    event.AddIntParameter(
        u"sctg", Profile::GetCurrentLevelScore(current != nullptr ? current->getGamertag() : gamertag));
    event.Send();
    event.Destruct();
}

} // namespace ZarvoLib
