#pragma once
// What the view drives of the game above it: the main screen flow and its screens, the overlays
// over every screen, the pop-ups, the progression, the profile and its saves, the achievements.
// The view creates, updates, draws, saves and tears them down through these calls, each at the
// place of the view's own order where it calls it. Every member keeps the name of what it calls
// above (FlowManager::Initialize, Tips::Construct, PopUpManager::Update, ...), or names the
// group of calls it makes in that order. The screens' side gives its own (View::SetFlow, through FlowUpCalls
// when the program starts); without one these defaults answer, as a view with nothing above it: nothing is
// made, updated or drawn, no pop-up shows, no player or level is current, saves do not read.

#include <cstdint>
#include <string>

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "XnaFramework/Vector2.h"
#include "XnaGraphics/Color.h"

namespace ZarvoLib {

class CGt2dScene;
class PlayerListXMLData;
class Session;
struct PlayerID;

class IViewFlow {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;
    using Color = Microsoft::Xna::Framework::Graphics::Color;
    // A pop-up's completion callback (the chosen entry's id) and its poll (true closes it).
    using PopUpCallback = void (*)(vystl::wstring choice, void* userData);
    using PopUpPollFunction = bool (*)(void* userData);

    // The party team whose turn it is, as a photo keeps it.
    struct PartyTeam {
        Color mColour;
        vystl::wstring msName;
        int miTeam = 0;
        int meGesture = 0;
    };

    IViewFlow() = default;
    IViewFlow(const IViewFlow&) = delete;
    IViewFlow& operator=(const IViewFlow&) = delete;

    // The view's construction.
    // FlowManager::Initialize: the main screen flow and its screens.
    virtual void Initialize() const { }
    // Makes and constructs the overlays over every screen (View::mServerCommunicationComponent
    // and View::mAutoSaveComponent at the status icons' position, View::mTouchComponent).
    virtual void ConstructOverlays(const Vector2& /*statusIconPosition*/) const { }

    // The view's Initialize, between its own steps.
    // Tips::Construct.
    virtual void ConstructTips() const { }
    // Progression::Construct, CreditsContent::Construct, ScreenTransitions::Construct.
    virtual void ConstructProgression() const { }
    // PopUpManager::Construct, TutorialPopUpManager::Construct.
    virtual void ConstructPopUps() const { }

    // The deferred load.
    // Adds the server-communication badge and the saving indicator to the scene at their layers.
    virtual void AddStatusOverlays(CGt2dScene& /*scene*/) const { }
    // Progression::Prepare, Profile::Construct, AchievementManager::Construct, then each screen's
    // Construct.
    virtual void Prepare() const { }
    // Each screen's LoadContent.
    virtual void LoadContent() const { }
    // Adds the touch glow to the scene at its layer.
    virtual void AddTouchOverlay(CGt2dScene& /*scene*/) const { }

    // The view's Update.
    // SaveGameManager::Update.
    virtual void UpdateSaveGame() const { }
    // PopUpManager::Update, TutorialPopUpManager::Update.
    virtual void UpdatePopUps() const { }
    // The main screen flow's Update (FlowManager::mMainScreenFlow).
    virtual void UpdateMainScreenFlow() const { }
    // The saving indicator at position, or at raised while the server-communication badge shows.
    virtual void PlaceAutoSaveComponent(const Vector2& /*position*/, const Vector2& /*raised*/) const { }
    // AchievementManager::Update.
    virtual void UpdateAchievements() const { }

    // The view's controller check.
    // Progression::getIsUsingNaturalInput.
    virtual bool getIsUsingNaturalInput() const { return false; }
    // FlowManager::mbIsLeavingZudavOver and FlowManager::mbIsShowingRaiseArmsPopUp.
    virtual bool getIsLeavingZudavOver() const { return false; }
    virtual bool getIsShowingRaiseArmsPopUp() const { return false; }
    // The controller-disconnected pop-up, which closes when poll says so.
    virtual void SpawnControllerDisconnectedPopUp(PopUpPollFunction /*poll*/, void* /*userData*/) const { }
    // The player-gone pop-up with its resume and tuner entries and their gestures.
    virtual void SpawnPlayerGonePopUp(PopUpCallback /*callback*/, PopUpPollFunction /*poll*/,
                                      void* /*userData*/) const
    {
    }

    // The view's Draw.
    // The main screen flow's current state is the world, and whether a screen is leaving.
    virtual bool getIsWorldScreen() const { return false; }
    virtual bool getHasLeavingScreen() const { return false; }
    // The leaving screen's Draw, then the current one's, unless the main screen flow's drawing is
    // disabled.
    virtual void Draw() const { }
    // AchievementManager::getIsShowingAchievement and AchievementManager::getCurrentAchievement.
    virtual bool getIsShowingAchievement() const { return false; }
    virtual vystl::wstring getCurrentAchievement() const { return vystl::wstring(); }
    // Each screen's UnloadContent.
    virtual void UnloadContent() const { }

    // The view's destruction: FlowManager::Release, PopUpManager::Release, then the overlays
    // deleted and their handles cleared.
    virtual void Release() const { }

    // The level summary.
    // Progression::getCurrentLevelName.
    virtual vystl::wstring getCurrentLevelName() const { return vystl::wstring(); }
    // The star awards won in this play of the current level, by their place in the level's list
    // (from 1), in the order the level lists them.
    virtual vystl::vector<int> getCurrentLevelStarsWon() const { return vystl::vector<int>(); }
    // FlowManager::GetCurrentMainScreen (0, E_SCREEN_NONE, before the main screen flow exists).
    virtual int GetCurrentMainScreen() const { return 0; }

    // The view's statics back to their start: ScreenTransitions::maTransitions emptied.
    virtual void ResetScreenTransitions() const { }

    // Saves.
    // PlayerListXMLData::TryReadFromBytes into a new list: false, with the reason, when the bytes
    // do not read. A list that reads and holds players is kept as the newest loaded list
    // (hasPlayers says whether it does).
    virtual bool TryReadFromBytes(const std::uint8_t* /*bytes*/, std::int32_t /*length*/, bool* hasPlayers,
                                  std::string* reason) const
    {
        *hasPlayers = false;
        *reason = "no save format";
        return false;
    }
    // The newest loaded list; null when none was kept.
    virtual PlayerListXMLData* getNewestPlayerList() const { return nullptr; }
    // Takes the list over and keeps it as the newest loaded list.
    virtual void KeepPlayerList(PlayerListXMLData* /*list*/) const { }
    // A different player starts a session of their own (Session::ClearSession), joins the session
    // (Progression::AddPlayerToSession), becomes the profile's current player
    // (Profile::SetPlayerProfile) and the session's leader.
    virtual void ChoosePlayer(const PlayerID& /*player*/) const { }
    // Profile::getCurrentPlayerVoVolume, getCurrentPlayerEffectsVolume and
    // getCurrentPlayerMusicVolume; false, with nothing set, without a profile.
    virtual bool getCurrentPlayerVolumes(float* /*vo*/, float* /*effects*/, float* /*music*/) const
    {
        return false;
    }

    // The party photos: Progression::getCurrentSession, and the party team whose turn it is in
    // the session (false when there is none).
    virtual Session* getCurrentSession() const { return nullptr; }
    virtual bool GetCurrentPartyTeam(Session* /*session*/, PartyTeam* /*team*/) const { return false; }

    // The players' pictures: Profile::CurrentPlayerIsAProfilePlayer and
    // Profile::GetCurrentPlayerName.
    virtual bool CurrentPlayerIsAProfilePlayer() const { return false; }
    virtual vystl::wstring GetCurrentPlayerName() const { return vystl::wstring(); }

protected:
    ~IViewFlow() = default;
};

} // namespace ZarvoLib
