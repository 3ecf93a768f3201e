/*
 * Runs two small state machines side by side: miPhase follows the screen's own transition, while
 * miListPhase follows the list from tutorial through waiting and the panel's exit to the shown
 * list. Update drives both once per frame, and UpdateList takes at most one list step per call.
 * The pop-up callbacks are static and get the screen back from the user data pointer; they start
 * the first request after the tutorial and the add after a "yes". An add ends in the waiting phase
 * again, so the first load and the reload share one path.
 */
#include "FriendsRecommendationsScreen.h"

#include "XnaGraphics/Color.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "ZarvoLibInterfaces/NetworkManagerState.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibPopUps/PopUpManager.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

namespace {

using Parts = FerrobyScreenParts;
using Microsoft::Xna::Framework::Graphics::Color;

// The add-friend question's title colour.
const Color K_ADD_FRIEND_COLOUR{36, 122, 38, 255};

} // namespace

FriendsRecommendationsScreen::FriendsRecommendationsScreen() : mMenu(3, 3) { }

void FriendsRecommendationsScreen::Construct()
{
    BaseScreen::Construct();
    // The other layers count from this 30: title and back button land on 32, the connecting panel
    // on 33 and the empty text on 40. The menu is the exception, with a fixed layer of 1.
    miAnimationLayer = KI_BASE_LAYER;
}

void FriendsRecommendationsScreen::Destruct()
{
    mConnectingPanel.Destruct();
    mMenu.Destruct();
    mTitleButton.Destruct();
}

void FriendsRecommendationsScreen::OnTransitionIn(AnimationDictionary::EAnimation animation)
{
    BaseScreen::OnTransitionIn(animation);
    // Update ends this phase on the first frame the animation set idles.
    miPhase = E_PHASE_ENTERING;
}

void FriendsRecommendationsScreen::OnTransitionOut(AnimationDictionary::EAnimation animation)
{
    BaseScreen::OnTransitionOut(animation);
    if (mpAnimationSet)
        mpAnimationSet->Update();
    miPhase = E_PHASE_LEAVING;
}

void FriendsRecommendationsScreen::OnEnter()
{
    // Entered without an animation set, the screen makes its own, jumps to the idle part and goes
    // straight to the idle phase. Update's entering branch, and the RemoveOldScreen call in it, is
    // then not taken.
    if (!mpAnimationSet) {
        SwitchAnimsets(mpAnimationSet, AnimationDictionary::E_ANIM_FERROBY_MAKEFRIENDS);
        if (mpAnimationSet) {
            mpAnimationSet->Play();
            mpAnimationSet->SetToStartOfIdle();
        }
        miPhase = E_PHASE_IDLE;
    }
    Parts::BuildTitle(mTitleButton, StringId::MAKE_FRIENDS_ID, mpAnimationSet, *this, miAnimationLayer + 2);
    mBackButton.Construct();
    // The button is a member that outlives a visit, so it leaves any tree it is still in before it
    // is added again.
    mBackButton.RemoveFromTree();
    AddChild(&mBackButton, miAnimationLayer + 2);

    mMenu.RemoveFromTree();
    mMenu.Reset(3, 3);
    mMenu.Construct();
    mMenu.setHandle(Vector2(0.5f, 0.0f));
    mMenu.setPosition(K_LIST_AT);
    AddChild(&mMenu, 1);

    Parts::PutBackdropUnder(mpAnimationSet, miAnimationLayer);
    Parts::BuildConnectingPanel(mConnectingPanel, *this, miAnimationLayer + 3);
    Parts::BuildEmptyText(mEmptyText, StringId::NO_FRIEND_RECS, *this, K_EMPTY_TEXT_AT,
                          miAnimationLayer + 10);

    // While the tutorial pop-up is open the phase stays here, and UpdateList does nothing for it.
    // The pop-up's callback sends the request and moves on to waiting, just as the other branch
    // does at once for a player who has seen the page.
    miListPhase = E_LIST_TUTORIAL;
    if (!Profile::GetHasSeenFerrobyTutorial(KI_TUTORIAL_PAGE)) {
        DoTutorialPopUp();
    } else {
        mPage.Request(Network::E_PAGE_CONTENTS_FRIEND_RECOMMENDATIONS);
        miListPhase = E_LIST_WAITING;
    }
    mAddedFriend.clear();

    if (View::m2DScene) {
        RemoveFromTree();
        View::m2DScene->AddChild(this, 0);
    }
    BaseScreen::OnEnter();
}

void FriendsRecommendationsScreen::OnLeave()
{
    // The widgets leave the tree before they are destructed, so the tree holds no torn-down child.
    RemoveFromTreeRecursively();
    mConnectingPanel.Destruct();
    mMenu.Destruct();
    mTitleButton.Destruct();
    mEmptyText.Destruct();
    mPage.Release();
    BaseScreen::OnLeave();
}

void FriendsRecommendationsScreen::DoTutorialPopUp()
{
    Parts::SpawnTutorial(KI_TUTORIAL_PAGE, StringId::SUBT_FERROBYRECO_RADUV_110307_3,
                         &FriendsRecommendationsScreen::OnPopupFinished_Tutorial, this);
}

void FriendsRecommendationsScreen::OnPopupFinished_Tutorial(vystl::wstring, void* userData)
{
    // DoTutorialPopUp passed the screen itself as user data. The item is ignored, so the page is
    // requested whichever way the pop-up was answered.
    auto* screen = static_cast<FriendsRecommendationsScreen*>(userData);
    screen->mPage.Request(Network::E_PAGE_CONTENTS_FRIEND_RECOMMENDATIONS);
    screen->miListPhase = E_LIST_WAITING;
}

void FriendsRecommendationsScreen::Update()
{
    vystl::wstring selected, back;
    mConnectingPanel.Update(selected, back, mpAnimationSet == nullptr || mpAnimationSet->IsIdling());
    if (mpAnimationSet)
        mpAnimationSet->Update();
    // A missing animation set counts as idling, so the screen cannot get stuck in the entering
    // phase. The phase changes in the same step, which keeps RemoveOldScreen to one call per
    // transition.
    if (miPhase == E_PHASE_ENTERING && (mpAnimationSet == nullptr || mpAnimationSet->IsIdling())) {
        miPhase = E_PHASE_IDLE;
        FlowManager::RemoveOldScreen();
    }
    Parts::PlaceTitle(mTitleButton, Parts::K_TITLE_OFFSET);
    // Back is offered only with the list on show. UpdateList reads the button and the platform's
    // back press in that phase alone, so neither leaves the screen during a request.
    mBackButton.setVisible(miListPhase == E_LIST_SHOWN);
    UpdateList();
    BaseScreen::Update();
}

void FriendsRecommendationsScreen::UpdateList()
{
    using State = Network::NetworkManagerState;
    Network::NetworkManager* network = View::mNetworkManager;
    switch (miListPhase) {
    case E_LIST_ADDING_FRIEND:
        // A missing "finished" delegate counts as finished, and a missing "success" delegate as
        // failure. With neither set, the next update takes the failure path instead of waiting for
        // ever.
        if (State::mHasFriendsListActionFinishedDelegate == nullptr ||
            State::mHasFriendsListActionFinishedDelegate()) {
            const bool added = State::mWasFriendsListActionSuccessDelegate != nullptr &&
                               State::mWasFriendsListActionSuccessDelegate();
            // The entries go before the request, which deletes the records they show.
            mMenu.RemoveAllEntries();
            mMenu.ResetLayerNumber();
            // After a failed add the finished page stays, the unchanged list is shown again, and
            // the player is told that the request did not go; the list's back button leads out.
            if (added && network != nullptr) {
                mPage.Wait(
                    network->GetNetworkViewModelManager()->GenerateFriendsRecommendationViewModelAfterAdd(
                        mAddedFriend));
            } else {
                mPage.Restart();
                SpawnAddFailedPopUp();
            }
            miListPhase = E_LIST_WAITING;
        }
        break;
    case E_LIST_WAITING:
        // Nothing changes until Step reports the page done. Without a network manager no entries
        // are added, but the panel still goes out and the empty text is shown.
        if (mPage.Step(View::GetGameTimestep())) {
            if (network != nullptr)
                for (Network::FriendRecommendation* record :
                     network->GetNetworkViewModelManager()->getFriendRecommendationList())
                    mMenu.AddEntry(record, K_ENTRY_ID);
            mConnectingPanel.AnimateOutMenu();
            miListPhase = E_LIST_PANEL_OUT;
        }
        break;
    case E_LIST_PANEL_OUT:
        // The menu is not updated until the panel has come to rest.
        if (mConnectingPanel.getIsIdle())
            miListPhase = E_LIST_SHOWN;
        break;
    case E_LIST_SHOWN: {
        vystl::wstring selected, back;
        mMenu.Update(selected, back, miPhase == E_PHASE_IDLE);
        UpdateMenuSelection(selected);
        // Decided anew each frame; having no network manager counts as an empty list.
        Parts::UpdateEmptyText(
            mEmptyText, network == nullptr ||
                            network->GetNetworkViewModelManager()->getFriendRecommendationList().empty());
        if (mBackButton.HasTouched() || Parts::BackPressed())
            FlowManager::SnapToScreen(FlowManager::E_SCREEN_FERROBY);
        break;
    }
    default:
        break;
    }
}

void FriendsRecommendationsScreen::UpdateMenuSelection(const vystl::wstring& selected)
{
    const Network::FriendRecommendation* current = mMenu.getCurrentFriendRecommend();
    // This runs every frame the list is shown, so anything but the entry id, or a pick without a
    // current record, ends here.
    if (selected != K_ENTRY_ID || current == nullptr)
        return;
    PopUpReplacements replacements;
    replacements[0] = current->getFriendToAdd();
    PopUpManager::SpawnPopUp(
        StringId::FERROBY_ADDING_FRIEND, StringId::EMPTY_STRING, StringId::FERROBY_ADDING_FRIEND_BODY,
        replacements, {{u"yes", StringId::MENU_YES}, {u"no", StringId::MENU_NO}}, u"yes", u"yes",
        &FriendsRecommendationsScreen::OnPopupFinished, this, K_ADD_FRIEND_COLOUR, false);
}

void FriendsRecommendationsScreen::OnPopupFinished(vystl::wstring item, void* userData)
{
    // Any other answer leaves the list as it is.
    if (item == u"yes")
        static_cast<FriendsRecommendationsScreen*>(userData)->TryAddFriends();
}

void FriendsRecommendationsScreen::SpawnAddFailedPopUp() const
{
    // The pop-up has no callback because there is nothing left to do: UpdateList has already
    // restarted the page and goes on to waiting.
    PopUpReplacements replacements;
    replacements[0] = mAddedFriend;
    PopUpManager::SpawnPopUp(StringId::FERROBY_ADDING_FRIEND, StringId::EMPTY_STRING,
                             StringId::FERROBY_ADD_FRIEND_FAILED, replacements, {{u"ok", StringId::MENU_OK}},
                             u"ok", u"ok", nullptr, nullptr, K_ADD_FRIEND_COLOUR, false);
}

void FriendsRecommendationsScreen::TryAddFriends()
{
    // The answer comes some time after the question, so the current record is read again. If there
    // is none, nothing is sent and the list stays up.
    const Network::FriendRecommendation* current = mMenu.getCurrentFriendRecommend();
    if (current == nullptr)
        return;
    // The screen keeps its own copy of the name, because the record goes when the list is
    // generated again. Both the reload and the failure pop-up use the copy.
    mAddedFriend = current->getFriendToAdd();
    // Without a network manager or an add delegate the sending is skipped, yet the phase still
    // moves on; UpdateList then settles the outcome from the result delegates.
    if (View::mNetworkManager != nullptr && Network::NetworkInputInterface::mAddFriend != nullptr)
        View::mNetworkManager->GetNetworkInputInterface()->AddFriend(vystl::wstring(mAddedFriend));
    mConnectingPanel.AnimateIn();
    miListPhase = E_LIST_ADDING_FRIEND;
}

} // namespace ZarvoLib
