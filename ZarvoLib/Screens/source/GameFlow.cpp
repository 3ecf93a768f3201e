/*
 * Gives the game one object through which to drive screens, pop-ups, saves, achievements and
 * player data. The methods are const and mostly forward to static managers; the state lives in
 * those, in View's overlay pointers and in the player lists kept here. ConstructOverlays must run
 * before the overlays are added to a scene or placed, and Release deletes them. Player lists go
 * the other way: once kept, they stay for the rest of the run.
 */
#include "ZarvoLibScreens/GameFlow.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "Platform/Heap.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "ZarvoLibPopUps/PopUpManager.h"
#include "ZarvoLibPopUps/TutorialPopUpManager.h"
#include "ZarvoLibProfile/AchievementManager.h"
#include "ZarvoLibProfile/PlayerListXMLData.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibProfile/SaveGameManager.h"
#include "ZarvoLibProfile/Session.h"
#include "ZarvoLibProfile/StarAwardManager.h"
#include "ZarvoLibProgression/CreditsContent.h"
#include "ZarvoLibProgression/Level.h"
#include "ZarvoLibProgression/Tips.h"
#include "ZarvoLibScreens/AutoSaveComponent.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibScreens/ScreenTransitions.h"
#include "ZarvoLibScreens/ServerCommunicationComponent.h"
#include "ZarvoLibScreens/TouchComponent.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

namespace {

// The gestures that choose the player-gone pop-up's entries.
constexpr int K_GESTURE_RESUME = 2;
constexpr int K_GESTURE_TUNER = 7;

// The actions used here dereference each entry untested, so maScreens must not hold a null.
template <class F>
void ForEachScreen(F action)
{
    for (BaseScreen* screen : FlowManager::maScreens)
        action(screen);
}

// Every list that was ever loaded, the current one last. Lists are kept after a later load: the
// profile store may still point at their records until it loads the players again.
std::vector<std::unique_ptr<PlayerListXMLData>>& LoadedLists()
{
    // Built on first use, so it does not depend on the order in which statics are initialised. The
    // vector holds pointers, so when it grows the lists stay where they are and pointers to their
    // records remain valid.
    static std::vector<std::unique_ptr<PlayerListXMLData>> lists;
    return lists;
}

const GameFlow kGameFlow;

} // namespace

const GameFlow& GameFlow::Get()
{
    return kGameFlow;
}

void GameFlow::Initialize() const
{
    FlowManager::Initialize();
}

void GameFlow::ConstructOverlays(const Vector2& statusIconPosition) const
{
    // View's pointers own the three overlays until Release deletes them. A second call without a
    // Release between would lose the first set.
    View::mServerCommunicationComponent = new ServerCommunicationComponent();
    View::mServerCommunicationComponent->Construct(false);
    View::mServerCommunicationComponent->setPosition(statusIconPosition);
    View::mAutoSaveComponent = new AutoSaveComponent();
    View::mAutoSaveComponent->Construct(true);
    // Both status overlays start at the same spot; PlaceAutoSaveComponent moves this one while the
    // other is visible.
    View::mAutoSaveComponent->setPosition(statusIconPosition);
    View::mTouchComponent = new TouchComponent();
    View::mTouchComponent->Construct();
}

void GameFlow::ConstructTips() const
{
    Tips::Construct();
}

void GameFlow::ConstructProgression() const
{
    Progression::Construct();
    CreditsContent::Construct();
    ScreenTransitions::Construct();
}

void GameFlow::ConstructPopUps() const
{
    PopUpManager::Construct();
    TutorialPopUpManager::Construct();
}

void GameFlow::AddStatusOverlays(CGt2dScene& scene) const
{
    // The scene is handed plain pointers, and deleting the components remains Release's job.
    scene.AddChild(View::mServerCommunicationComponent, View::KI_SERVER_COMMUNICATION_LAYER);
    scene.AddChild(View::mAutoSaveComponent, View::KI_AUTO_SAVE_LAYER);
}

void GameFlow::Prepare() const
{
    Progression::Prepare();
    Profile::Construct();
    AchievementManager::Construct();
    // The screens come last, so progression, profile and achievements are already set up when a
    // screen's Construct runs.
    ForEachScreen([](BaseScreen* screen) { screen->Construct(); });
}

void GameFlow::LoadContent() const
{
    ForEachScreen([](BaseScreen* screen) { screen->LoadContent(); });
}

void GameFlow::AddTouchOverlay(CGt2dScene& scene) const
{
    scene.AddChild(View::mTouchComponent, View::KI_TOUCH_LAYER);
}

void GameFlow::UpdateSaveGame() const
{
    SaveGameManager::Update();
}

void GameFlow::UpdatePopUps() const
{
    PopUpManager::Update();
    TutorialPopUpManager::Update();
}

void GameFlow::UpdateMainScreenFlow() const
{
    ScreenFlowManager<FlowManager::EScreenState>& flow = *FlowManager::mMainScreenFlow;
    // Both pointers are noted before the update, which may change them, and are only compared
    // afterwards. Going from A to B frees pages when B becomes current and again when A stops
    // being the leaving screen; a leaving screen that merely appears does not count.
    const BaseScreen* current = flow.getCurrentScreen();
    const BaseScreen* leaving = flow.getLeavingScreen();
    flow.Update();
    // A screen entered or left has just freed much of what was held before it (a level, the front
    // end's sheets, a load's file buffers, the screen's own widgets): those pages go back to the
    // system rather than stay resident in the heaps, where the next screens would not reuse all of
    // them.
    if (flow.getCurrentScreen() != current || (leaving != nullptr && flow.getLeavingScreen() != leaving))
        Platform::ReturnFreeHeapPages();
}

// Picks one of the two positions afresh on each call, so the indicator drops back as soon as the
// badge is hidden. Both overlays must exist, as neither pointer is tested.
void GameFlow::PlaceAutoSaveComponent(const Vector2& position, const Vector2& raised) const
{
    // The saving indicator makes way for the server-communication badge.
    View::mAutoSaveComponent->setPosition(View::mServerCommunicationComponent->getVisible() ? raised
                                                                                            : position);
}

void GameFlow::UpdateAchievements() const
{
    AchievementManager::Update();
}

bool GameFlow::getIsUsingNaturalInput() const
{
    return Progression::getIsUsingNaturalInput();
}

bool GameFlow::getIsLeavingZudavOver() const
{
    return FlowManager::mbIsLeavingZudavOver;
}

bool GameFlow::getIsShowingRaiseArmsPopUp() const
{
    return FlowManager::mbIsShowingRaiseArmsPopUp;
}

void GameFlow::SpawnControllerDisconnectedPopUp(PopUpPollFunction poll, void* userData) const
{
    PopUpManager::SpawnPopUp(StringId::POPUP_CONTROLLER_DISCONNECTED_TITLE,
                             StringId::POPUP_CONTROLLER_DISCONNECTED_COMMENT, PopUpReplacements(), poll,
                             userData);
}

void GameFlow::SpawnPlayerGonePopUp(PopUpCallback callback, PopUpPollFunction poll, void* userData) const
{
    // The ids tie the two lists together: the same "resume" and "tuner" carry a gesture here and a
    // label in the items below.
    const vystl::vector<MotionOption> options = {
        {u"resume", static_cast<NaturalInputState::EGesture>(K_GESTURE_RESUME)},
        {u"tuner", static_cast<NaturalInputState::EGesture>(K_GESTURE_TUNER)}};
    const vystl::vector<PopupMenuItem> items = {{u"resume", StringId::PAUSEMENU_RESUME},
                                                {u"tuner", StringId::BUTTONPROMPT_MOTION_TUNER}};
    PopUpManager::SpawnPopUp(StringId::POPUP_MOTION_PLAYER_GONE_TITLE,
                             StringId::POPUP_MOTION_PLAYER_GONE_COMMENT, options, items, u"tuner", u"resume",
                             callback, poll, userData);
}

bool GameFlow::getIsWorldScreen() const
{
    // The main flow must exist by now; here and in the other queries its pointer is not tested.
    return FlowManager::mMainScreenFlow->getCurrentState() == FlowManager::E_SCREEN_WORLD;
}

bool GameFlow::getHasLeavingScreen() const
{
    return FlowManager::mMainScreenFlow->getLeavingScreen() != nullptr;
}

void GameFlow::Draw() const
{
    const ScreenFlowManager<FlowManager::EScreenState>& flow = *FlowManager::mMainScreenFlow;
    if (flow.getDrawDisabled())
        return;
    // The leaving screen is drawn first, so the current one covers it where they overlap.
    if (flow.getLeavingScreen())
        flow.getLeavingScreen()->Draw();
    if (flow.getCurrentScreen())
        flow.getCurrentScreen()->Draw();
}

bool GameFlow::getIsShowingAchievement() const
{
    return AchievementManager::getIsShowingAchievement();
}

vystl::wstring GameFlow::getCurrentAchievement() const
{
    return AchievementManager::getCurrentAchievement();
}

void GameFlow::UnloadContent() const
{
    ForEachScreen([](BaseScreen* screen) { screen->UnloadContent(); });
}

void GameFlow::Release() const
{
    FlowManager::Release();
    PopUpManager::Release();
    // Deleting a null pointer does nothing, so this also works when the overlays were never built.
    // Clearing the pointers lets code that tests them see that they are gone.
    delete View::mServerCommunicationComponent;
    View::mServerCommunicationComponent = nullptr;
    delete View::mAutoSaveComponent;
    View::mAutoSaveComponent = nullptr;
    delete View::mTouchComponent;
    View::mTouchComponent = nullptr;
}

vystl::wstring GameFlow::getCurrentLevelName() const
{
    return Progression::getCurrentLevelName();
}

vystl::vector<int> GameFlow::getCurrentLevelStarsWon() const
{
    // Holds places counted from 1 in the level's own award order: with three awards of which the
    // second and third are won, the result is 2, 3. Without a current level it stays empty.
    vystl::vector<int> places;
    if (const Level* level = Progression::getCurrentLevel()) {
        const auto& won = StarAwardManager::getCurrentLevelStarsWon();
        for (size_t i = 0; i < level->maStarAwards.size(); ++i) {
            // Awards are matched by address, not by content, so the won list has to refer to the
            // level's own award objects.
            if (std::find(won.begin(), won.end(), level->maStarAwards[i].get()) != won.end())
                places.push_back(static_cast<int>(i + 1));
        }
    }
    return places;
}

int GameFlow::GetCurrentMainScreen() const
{
    return static_cast<int>(FlowManager::GetCurrentMainScreen());
}

void GameFlow::ResetScreenTransitions() const
{
    ScreenTransitions::maTransitions.clear();
}

bool GameFlow::TryReadFromBytes(const std::uint8_t* bytes, std::int32_t length, bool* hasPlayers,
                                std::string* reason) const
{
    // Unreadable bytes return false with hasPlayers already cleared. A readable list without
    // players returns true with hasPlayers false.
    auto list = std::make_unique<PlayerListXMLData>();
    *hasPlayers = false;
    if (!PlayerListXMLData::TryReadFromBytes(bytes, length, *list, reason))
        return false;
    *hasPlayers = !list->mPlayersData.empty();
    // A list without players is dropped at the end of the call, so the newest list remains the one
    // loaded before it.
    if (*hasPlayers)
        LoadedLists().push_back(std::move(list));
    return true;
}

PlayerListXMLData* GameFlow::getNewestPlayerList() const
{
    // Null until a first list has been kept.
    return LoadedLists().empty() ? nullptr : LoadedLists().back().get();
}

void GameFlow::KeepPlayerList(PlayerListXMLData* list) const
{
    // Ownership passes to the store: the list must come from new, and the caller must not delete
    // it. From here on it is the newest one.
    LoadedLists().push_back(std::unique_ptr<PlayerListXMLData>(list));
}

void GameFlow::ChoosePlayer(const PlayerID& player) const
{
    // A different player starts a session of their own.
    Session* session = Progression::getCurrentSession();
    // The old leader is compared before the new one is set below. With player 1 leading, choosing
    // 2 clears the session, adds 2 and makes 2 the leader; choosing 1 again keeps it. Clearing
    // comes before the add, so the new player is not part of what is cleared.
    if (session && session->getSessionLeaderID() != player)
        session->ClearSession();
    Progression::AddPlayerToSession(player);
    Profile::SetPlayerProfile(player);
    if (session)
        session->setSessionLeaderID(player);
}

bool GameFlow::getCurrentPlayerVolumes(float* vo, float* effects, float* music) const
{
    *vo = Profile::getCurrentPlayerVoVolume();
    *effects = Profile::getCurrentPlayerEffectsVolume();
    *music = Profile::getCurrentPlayerMusicVolume();
    // There is no failing case, but all three pointers are written untested and must not be null.
    return true;
}

Session* GameFlow::getCurrentSession() const
{
    // Can be null, as ChoosePlayer allows for, so callers have to test it.
    return Progression::getCurrentSession();
}

bool GameFlow::GetCurrentPartyTeam(Session* session, PartyTeam* team) const
{
    // The session itself must not be null. If it has no current team the result is false and the
    // caller's team is left untouched.
    const SessionPlayer* current = session->GetCurrentPartyTeam();
    if (!current)
        return false;
    team->mColour = current->GetPartyColour();
    team->msName = current->mName;
    team->miTeam = current->GetPartyTeam();
    // The gesture belongs to the session, while the other fields come from the current player.
    team->meGesture = session->getPartyCrashbreakGesture();
    return true;
}

bool GameFlow::CurrentPlayerIsAProfilePlayer() const
{
    return Profile::CurrentPlayerIsAProfilePlayer();
}

vystl::wstring GameFlow::GetCurrentPlayerName() const
{
    return Profile::GetCurrentPlayerName();
}

} // namespace ZarvoLib
