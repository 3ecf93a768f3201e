#pragma once
// The game above the view as the view drives it (IViewFlow): the main screen flow and its
// screens, the overlays over every screen, the pop-ups, the progression, the profile and its
// saved player lists, the achievements. The game's binding of the flow layer's up-calls
// (FlowUpCalls) gives it to the view when the program starts. Main thread only.

#include "ZarvoLibView/IViewFlow.h"

namespace ZarvoLib {

class GameFlow final : public IViewFlow {
public:
    // The one flow, which lasts the program.
    static const GameFlow& Get();

    void Initialize() const override;
    void ConstructOverlays(const Vector2& statusIconPosition) const override;
    void ConstructTips() const override;
    void ConstructProgression() const override;
    void ConstructPopUps() const override;
    void AddStatusOverlays(CGt2dScene& scene) const override;
    void Prepare() const override;
    void LoadContent() const override;
    void AddTouchOverlay(CGt2dScene& scene) const override;
    void UpdateSaveGame() const override;
    void UpdatePopUps() const override;
    void UpdateMainScreenFlow() const override;
    void PlaceAutoSaveComponent(const Vector2& position, const Vector2& raised) const override;
    void UpdateAchievements() const override;
    bool getIsUsingNaturalInput() const override;
    bool getIsLeavingZudavOver() const override;
    bool getIsShowingRaiseArmsPopUp() const override;
    void SpawnControllerDisconnectedPopUp(PopUpPollFunction poll, void* userData) const override;
    void SpawnPlayerGonePopUp(PopUpCallback callback, PopUpPollFunction poll, void* userData) const override;
    bool getIsWorldScreen() const override;
    bool getHasLeavingScreen() const override;
    void Draw() const override;
    bool getIsShowingAchievement() const override;
    vystl::wstring getCurrentAchievement() const override;
    void UnloadContent() const override;
    void Release() const override;
    vystl::wstring getCurrentLevelName() const override;
    vystl::vector<int> getCurrentLevelStarsWon() const override;
    int GetCurrentMainScreen() const override;
    void ResetScreenTransitions() const override;
    bool TryReadFromBytes(const std::uint8_t* bytes, std::int32_t length, bool* hasPlayers,
                          std::string* reason) const override;
    PlayerListXMLData* getNewestPlayerList() const override;
    void KeepPlayerList(PlayerListXMLData* list) const override;
    void ChoosePlayer(const PlayerID& player) const override;
    bool getCurrentPlayerVolumes(float* vo, float* effects, float* music) const override;
    Session* getCurrentSession() const override;
    bool GetCurrentPartyTeam(Session* session, PartyTeam* team) const override;
    bool CurrentPlayerIsAProfilePlayer() const override;
    vystl::wstring GetCurrentPlayerName() const override;
};

} // namespace ZarvoLib
