#pragma once
// The save-game selection screen of the main flow: decides which save file the game plays from
// and saves to, loads it, and leaves for the main menu (or back into the account flow).
//
// Entered from the start-load screen (by a snap) or from the account screens after a sign-in. It
// waits for the platform's automatic log-in (at most 5 s), reads the signed-in account, turns on
// autosaving, looks for the account's save file and for the guest save file, lists the save games
// on the device when there are several, asks by pop-up when a choice is needed (use the guest save,
// overwrite a save, a save of another user, too little space) and finally names the chosen file in
// View::mSelectedSaveGameFileName and builds the profile from what was loaded.
//
// Files are replaced safely: a save chosen to be overwritten is renamed to a backup, and the guest
// file moved to an account is kept, until the new file has been written and read back; only then
// is the old one deleted. Main thread only.

#include <cstdint>

#include "VySTL/map.h"
#include "VySTL/string.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "ZarvoLibAudio/AudioDictionary.h"
#include "ZarvoLibScreens/SignInMenu.h"
#include "ZarvoLibWidgets/BaseScreen.h"
#include "ZarvoLibWidgets/Button.h"

namespace ZarvoLib {

class FindEntryRequest;
class LoadRequest;
class SelectDeviceRequest;
class SetAutosaveRequest;

class AutosaveScreen : public BaseScreen {
public:
    // The screen states.
    enum EState : int {
        E_STATE_TRANSITIONING_IN = 1,
        E_STATE_ENTERING = 2,
        E_STATE_SIGN_IN = 3,
        E_STATE_PREPARE_AUTOSAVE = 7,
        E_STATE_ANIMATING_IN_SELECT_SAVE_GAME = 9,
        E_STATE_SELECT_SAVE_GAME = 10,
        E_STATE_ANIMATING_OUT_SELECT_SAVE_GAME = 11,
        E_STATE_ANIMATING_IN_SELECT_SAVE_GAME_TO_OVERWRITE = 12,
        E_STATE_SELECT_SAVE_GAME_TO_OVERWRITE = 13,
        E_STATE_ANIMATING_OUT_SELECT_SAVE_GAME_TO_OVERWRITE = 14,
        E_STATE_LEAVING = 16,
        E_STATE_TRANSITIONING_OUT = 17,
    };
    // The steps of the prepare-autosave flow. The last one is this system's own: it waits until the
    // new save file has been written and reads back, and only then deletes the file it replaces.
    enum EFlowStep : int {
        E_STEP_START = 0,
        E_STEP_FIND_ENTRY = 1,
        E_STEP_AUTOSAVE_ON = 2,
        E_STEP_LOAD = 5,
        E_STEP_WAITING = 6,
        E_STEP_SELECT_DEVICE = 7,
        E_STEP_AUTOSAVE_OFF = 8,
        E_STEP_END = 9,
        E_STEP_CONFIRM_NEW_SAVE = 10,
    };

    // What the list keeps of one save file.
    struct ProfileEntry {
        vystl::wstring mName;
        int miStars = 0;
    };
    using SaveGameList = vystl::map<vystl::wstring, ProfileEntry>;

    // The layer of the layout the title plate follows.
    static constexpr const char16_t* K_POST_LAYER_TO_FOLLOW = u"UI\\ios_style\\POST.png";
    // Profile entries the menu shows at most, and save games (besides the guest's) kept at most.
    static constexpr int KI_MAX_SAVE_GAMES = 5;
    // Free storage, in bytes, at or below which no new save is made.
    static constexpr uint64_t KU_LOW_SPACE = 100000;
    // How long the screen waits for the platform's automatic log-in, in seconds.
    static constexpr float KF_SIGN_IN_WAIT = 5.0f;
    // The suffix of a save kept while the save chosen to replace it is written.
    static constexpr const char16_t* K_OVERWRITE_BACKUP_SUFFIX = u".overwritten";
    // The game's title handed to the save-game manager.
    static constexpr const char16_t* K_GAME_TITLE = u"Zarvo";
    // The audio row of the screen's looping ambience.
    static constexpr int KI_AMBIENCE_SOUND = AudioDictionary::E_AMBIENCE_GENERIC_TRAFFIC;

    AutosaveScreen();
    ~AutosaveScreen() override;

    void Construct() override;
    void OnTransitionOut(AnimationDictionary::EAnimation animation) override;
    void OnTransitionIn(AnimationDictionary::EAnimation animation) override;
    void OnEnter() override;
    void OnLeave() override;
    void Update() override;

    void UpdateSignIn();
    void UpdatePrepareAutosave();
    void UpdateLeaving();
    void CacheValues();
    // True when any cached account value differs from the current one.
    bool CheckCacheValuesForChange() const;

    // The save games of the documents folder: every regular file named "<something>" + the save
    // extension whose profile details read, by file name.
    static void GetAllSaveGames(SaveGameList* list);
    // True when the file of that name in the documents folder is a save game worth listing: a
    // regular file no larger than the load cap that parses with at least one player, whose first
    // player has a login name (or which is the guest file). Fills the entry.
    static bool GetProfileDetails(const vystl::wstring& fileName, ProfileEntry* entry);
    // Fewer than five save games besides the guest file.
    static bool IsThereSpaceForNewSave();
    // Fills the menu: at most five profiles in key order, then (addGuestOrNew) the guest entry or
    // the new-profile entry.
    void AddSaveGamesToMenu(const SaveGameList* list, bool addGuestOrNew);

    // One update of the save list, which takes input only while the screen's layout is at rest:
    // the key of the entry chosen, or empty.
    vystl::wstring UpdateMenu();
    // The list sliding in: at rest, the screen goes to restingState.
    void UpdateMenuAnimatingIn(int restingState);
    // The list sliding out: once it is at rest and hidden, the autosave is prepared from flowStep.
    void UpdateMenuAnimatingOut(int flowStep);
    void UpdateAnimatingInSelectSaveGame();
    void UpdateSelectSaveGame();
    void UpdateAnimatingOutSelectSaveGame();
    void UpdateAnimatingInSelectSaveGameToOverwrite();
    void UpdateSelectSaveGameToOverwrite();
    void UpdateAnimatingOutSelectSaveGameToOverwrite();

    // Pop-up callbacks; userData is the screen.
    static void OnPopupFinished_SaveFromAnotherUser(vystl::wstring item, void* userData);
    static void OnPopupFinished_NotEnoughSpace(vystl::wstring item, void* userData);
    static void OnPopupFinished_UseGuestSaveGame(vystl::wstring item, void* userData);
    static void OnPopupFinished_NoMoreSpace(vystl::wstring item, void* userData);

    int getState() const { return miState; }
    int getFlowStep() const { return miFlowStep; }
    const vystl::wstring& getSaveFileName() const { return mSaveFileName; }
    const vystl::wstring& getNewEntryKey() const { return mNewEntryKey; }
    const vystl::wstring& getDebugText() const { return msDebugText; }
    SignInMenu& getMenu() { return mMenu; }

private:
    void AppendDebugLine(const vystl::wstring& line);
    void EndOfFlow();
    // The steps of the prepare-autosave flow, one update each (UpdatePrepareAutosave's table
    // picks the current one). Start: initialises the save manager, and shows the save list when
    // the player is signed in nowhere and several saves are there.
    void UpdateStartStep();
    // Looks for the save file; ends the flow when there is no device.
    void UpdateFindEntryStep();
    void UpdateAutosaveOnStep();
    // Decides what to load from what was found, then waits for the load and ends the flow.
    void UpdateLoadStep();
    void UpdateSelectDeviceStep();
    void UpdateAutosaveOffStep();
    void GoToLoad();
    void StartLoad();
    // Shows the save list (the guest or new-profile entry with it when addGuestOrNew) and enters
    // state.
    void ShowSaveList(bool addGuestOrNew, int state);
    void ShowLowSpacePopUp();
    void ShowNoMoreSpacePopUp();
    void ShowOtherUserPopUp();
    void ShowUseGuestPopUp();
    static uint64_t FreeDiskSpace();
    void DeleteRequests();
    // The step that checks the new save and then deletes what it replaces.
    void UpdateConfirmNewSave();

    Button mTitlePlate;
    SignInMenu mMenu;
    CGt2dObjectText mDebugText;
    vystl::wstring msDebugText;
    int miState = E_STATE_ENTERING;
    float mfSignInTimer = 0.0f;
    vystl::wstring mSaveFileName;
    vystl::wstring mNewEntryKey;
    bool mbClaimForAccount = false;
    bool mbCheckOwner = false;
    bool mbDeleteGuestAfterLoad = false;
    bool mbApplyLoginName = false;
    int miFlowStep = E_STEP_START;
    LoadRequest* mpLoadRequest = nullptr;
    FindEntryRequest* mpFindEntryRequest = nullptr;
    SetAutosaveRequest* mpSetAutosaveRequest = nullptr;
    SelectDeviceRequest* mpSelectDeviceRequest = nullptr;
    // The guest save loaded for the account: deleted once the account file reads back.
    bool mbGuestMovePending = false;
    // The backup name of a save chosen to be overwritten: deleted once the new save reads back.
    vystl::wstring mOverwriteBackup;
    // The cached account.
    bool mbCachedSignedInOnline = false;
    int64_t miCachedQuorvexId = 0;
    vystl::wstring mCachedUserName;
    vystl::wstring mCachedAccountSaveFileName;
    vystl::wstring mCachedGuestSaveFileName;
};

} // namespace ZarvoLib
