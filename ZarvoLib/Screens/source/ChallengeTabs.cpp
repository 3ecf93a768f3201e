/*
 * Fills the three challenge lists from the view-model manager and runs the queries that start or
 * answer a challenge. StartChallenge sends a query through SendQuery and sets the tab waiting; the
 * tab's Update then polls the operation, reads its result, deletes it, and either returns to
 * browsing or sets up Progression and changes the screen. The base class holds the menu, the
 * empty-list text and the pending operation, while each querying tab keeps its own state. Lists
 * are fetched through getter functions at each use, so a missing network manager simply looks like
 * an empty list.
 */
#include "ChallengeTabs.h"

#include "DecimalText.h"
#include "ReleaseRequest.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibPopUps/PopUpManager.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibPulse/Pulse.h"
#include "FerrobyChallengeMenuEntry.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

namespace {

Network::NetworkViewModelManager* ViewModels()
{
    return View::mNetworkManager != nullptr ? View::mNetworkManager->GetNetworkViewModelManager() : nullptr;
}

// The getters return references, so the empty case needs a vector that lives on; a temporary would
// dangle.
const vystl::vector<Network::Challenge*>& NoChallenges()
{
    static const vystl::vector<Network::Challenge*> none;
    return none;
}

const vystl::vector<Network::Challenge*>& StartsList()
{
    return ViewModels() != nullptr ? ViewModels()->getChallengeStartsList() : NoChallenges();
}

const vystl::vector<Network::Challenge*>& YourTurnList()
{
    return ViewModels() != nullptr ? ViewModels()->getChallengeYourTurnList() : NoChallenges();
}

const vystl::vector<Network::Challenge*>& TheirTurnList()
{
    return ViewModels() != nullptr ? ViewModels()->getChallengeTheirTurnList() : NoChallenges();
}

bool IsServerConnectionPossible()
{
    return View::mNetworkManager != nullptr && View::mNetworkManager->IsServerConnectionPossible();
}

} // namespace

// Only stores its arguments: the list getter is first called later, so a tab can be created before
// the network manager exists. The prefix is kept as a pointer and must outlive the tab, as string
// literals do.
ChallengeTab::ChallengeTab(const char16_t* idPrefix, StringId::EStringId emptyText, ListGetter list)
    : mpIdPrefix(idPrefix), meEmptyText(emptyText), mList(list)
{
}

ChallengeTab::~ChallengeTab()
{
    ReleaseRequest(mpOperation);
}

// Attaches the menu but not the empty-list text, which OnAddToTree adds. The page has to be
// constructed on each entry, because OnRemoveFromTree takes the menu off and nothing else puts it
// back.
void ChallengeTab::Construct()
{
    const float width = static_cast<float>(View::getIOSWidth());
    const float height = static_cast<float>(View::getIOSHeight());
    // A tab entered again detaches its old menu first, so the menu is attached once.
    mMenu.RemoveFromTree();
    mMenu.Reset(3, 3);
    mMenu.Construct();
    AddChild(&mMenu, 1);
    mMenu.setHandle(Vector2(0.5f, 0.0f));
    mMenu.setPosition(Vector2(width * 0.5f, 0.0f));
    mNoChallengesText.Construct(Fonts::m2dHelveticaStdMedCn, meEmptyText, 40.0f,
                                CGt2dObjectText::E_TEXT_EFFECT_NONE);
    mNoChallengesText.setHandle(Vector2(0.5f, 0.0f));
    mNoChallengesText.setPosition(Vector2(width * 0.5f, 100.0f));
    setInnerSize(Vector2(width, height));
    setOriginalSize(Vector2(width, height));
}

// Numbering starts at 0 on each call, so the starts tab with three rivals gets starts0, starts1
// and starts2. A second call on the same menu would repeat these ids, and lines are looked up by
// id.
void ChallengeTab::PopulateList()
{
    const vystl::vector<Network::Challenge*>& challenges = mList();
    for (size_t i = 0; i < challenges.size(); ++i) {
        // The lines only read the records, which the view-model manager keeps.
        mMenu.AddEntry(challenges[i], vystl::wstring(mpIdPrefix) + DecimalText(static_cast<std::int32_t>(i)));
    }
}

bool ChallengeTab::IsTouching() const
{
    const TouchInputState& touches = InputManager::mTouchInputState;
    return touches.IsHolding() && mMenu.IsPointInsideBounds(touches.GetHoldPoint());
}

// The count is tested first because an empty menu has no entry at its current index. The result is
// also null when the entry found is not a challenge line.
Network::Challenge* ChallengeTab::getCurrentChallenge() const
{
    if (mMenu.getNumEntries() == 0)
        return nullptr;
    const BaseMenuEntry* current = mMenu.GetEntryAt(mMenu.getCurrentIndex());
    const auto* entry = dynamic_cast<const FerrobyChallengeMenuEntry*>(mMenu.GetEntry(current->getId()));
    return entry != nullptr ? entry->mpChallenge : nullptr;
}

void ChallengeTab::Destruct()
{
    ReleaseRequest(mpOperation);
    // Cleared so that the destructor, which runs later, does not hand over the same operation a
    // second time.
    mpOperation = nullptr;
    mMenu.Destruct();
    mNoChallengesText.Destruct();
}

void ChallengeTab::OnAddToTree()
{
    AddChild(&mNoChallengesText, 2);
}

void ChallengeTab::OnRemoveFromTree()
{
    RemoveChild(&mMenu);
    RemoveChild(&mNoChallengesText);
}

// Asks the list itself and not the menu, so the text follows the view-model manager's data even
// before PopulateList has run.
void ChallengeTab::UpdateNoChallengesText()
{
    mNoChallengesText.setVisible(mList().empty());
    if (mNoChallengesText.getVisible())
        mNoChallengesText.ScaleWithHandle(Pulse::PulseTime(1.2f, 1.0f, 1.05f), Vector2(0.5f, 0.5f));
}

// The query is a member function pointer, so both querying tabs share the checks and differ only
// in the call made. The caller takes over the returned operation and must delete or release it.
Network::HTTPServerOperation* ChallengeTab::SendQuery(Query query)
{
    if (!IsServerConnectionPossible())
        return nullptr;
    Network::Challenge* challenge = getCurrentChallenge();
    // The screen acts only on a chosen line; an empty list has none.
    if (challenge == nullptr)
        return nullptr;
    // Set first, so the level to go to is known when the answer comes.
    Progression::SetCurrentChallengeData(challenge);
    return (ViewModels()->*query)(challenge->getTheirId());
}

// The menu's back item is dropped, as the screen handles going back itself.
void ChallengeTab::UpdateMenu(vystl::wstring& selection)
{
    vystl::wstring backId;
    mMenu.Update(selection, backId, true);
}

ChallengeTabStarts::ChallengeTabStarts() : ChallengeTab(u"starts", StringId::NO_CHALLENGE_TO_SEND, StartsList)
{
}

void ChallengeTabStarts::Update(vystl::wstring& selection)
{
    selection.clear();
    UpdateNoChallengesText();
    if (meState == E_STATE_BROWSING) {
        UpdateMenu(selection);
        return;
    }
    // Reached in the update after a successful start: the operation is gone but the state still
    // says waiting, so the tab becomes usable again.
    if (mpOperation == nullptr) {
        meState = E_STATE_BROWSING;
        return;
    }
    if (!mpOperation->IsFinished())
        return;
    const bool succeeded = mpOperation->IsSuccessful();
    delete mpOperation;
    mpOperation = nullptr;
    if (!succeeded) {
        meState = E_STATE_BROWSING;
        return;
    }
    // The request went through but the server did not grant the start. This is the one outcome
    // with a message; a failed request above returns to browsing silently.
    if (ViewModels() == nullptr || !ViewModels()->getChallengeStartSuccessful()) {
        SpawnPopup_OtherUserAlreadyCreating();
        meState = E_STATE_BROWSING;
        return;
    }
    // Stays waiting while the screen changes; the next update finds no operation and browses.
    FlowManager::setLevelStartLocation(KI_CHALLENGE_START_LOCATION);
    Progression::SetCurrentGameModeType(Progression::E_GAME_MODE_TYPE_CHALLENGE);
    FlowManager::SnapToScreen(FlowManager::E_SCREEN_LOCATION_SELECT);
}

// Overwrites mpOperation, so it must be called while browsing. The frozen list sees to that: while
// waiting it reports no selection, and no new history pop-up opens. If nothing was sent, the tab
// stays in browsing.
void ChallengeTabStarts::StartChallenge()
{
    if (Network::HTTPServerOperation* operation =
            SendQuery(&Network::NetworkViewModelManager::StartChallenge)) {
        mpOperation = operation;
        meState = E_STATE_WAITING;
    }
}

void ChallengeTabStarts::SpawnPopup_OtherUserAlreadyCreating()
{
    PopUpManager::SpawnPopUp(StringId::POPUP_YOU_PSYCHIC, StringId::POPUP_FRIEND_CREATING_CHALLENGE,
                             {{u"ok", StringId::MENU_OK}}, u"ok", u"ok", nullptr, nullptr);
}

ChallengeTabYourTurns::ChallengeTabYourTurns()
    : ChallengeTab(u"challenge", StringId::NO_CHALLENGE_IN_PROGRESS, YourTurnList)
{
}

void ChallengeTabYourTurns::Construct()
{
    ChallengeTab::Construct();
    // A compete query still out from the last entry is let go of: its answer would come to a new
    // list. The starts tab keeps its start and goes on waiting for it: dropping it would leave the
    // pair half-started on the server.
    ReleaseRequest(mpOperation);
    mpOperation = nullptr;
    // Needed after a played challenge as well: the tab left in the waiting state without an
    // operation, and Update would go straight to the event again.
    meState = E_STATE_BROWSING;
}

// Unlike the starts tab, waiting without an operation does not mean browsing here: it falls
// through to the change of screen, repeating it each frame until the screen is left.
void ChallengeTabYourTurns::Update(vystl::wstring& selection)
{
    UpdateNoChallengesText();
    if (meState == E_STATE_BROWSING) {
        UpdateMenu(selection);
        return;
    }
    if (mpOperation != nullptr) {
        if (!mpOperation->IsFinished())
            return;
        // Read before the operation is deleted. A successful request alone is not enough: without
        // the rival's results there is nothing to play against, and the tab goes back to browsing.
        const bool accepted = mpOperation->IsSuccessful() && ViewModels() != nullptr &&
                              ViewModels()->getChallengeRivalResults() != nullptr;
        delete mpOperation;
        mpOperation = nullptr;
        if (!accepted) {
            meState = E_STATE_BROWSING;
            return;
        }
    }
    // Stays waiting while the screen changes to the challenge's event.
    FlowManager::setLevelStartLocation(KI_CHALLENGE_START_LOCATION);
    Progression::SnapToChallengeEvent();
}

void ChallengeTabYourTurns::StartChallenge()
{
    if (Network::HTTPServerOperation* operation =
            SendQuery(&Network::NetworkViewModelManager::CompeteWithRival)) {
        mpOperation = operation;
        meState = E_STATE_WAITING;
    }
}

ChallengeTabTheirTurns::ChallengeTabTheirTurns()
    : ChallengeTab(u"entry", StringId::NO_CHALLENGE_IN_PROGRESS, TheirTurnList)
{
}

// Sends no query, so there is no waiting state and the list takes input on every update.
void ChallengeTabTheirTurns::Update(vystl::wstring& selection)
{
    UpdateNoChallengesText();
    UpdateMenu(selection);
}

} // namespace ZarvoLib
