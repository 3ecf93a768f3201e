/*
 * Chooses, loads and claims the save game once sign-in has settled, one small step per update.
 * Update dispatches on miState; its prepare state runs a second machine on miFlowStep, which goes
 * from a start check through finding the file and switching autosave on to the load. Pop-up
 * answers and the two save lists steer it by setting miFlowStep or miState. Apart from an early
 * exit in the start step, the paths end in EndOfFlow, which settles file name and owner. A moved
 * guest file or a save kept aside is deleted only after the new file reads back.
 */
#include "ZarvoLibScreens/AutosaveScreen.h"

#include <cstdio>
#include <string>
#include <vector>

#include "XnaHardware/HardwareInterface.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "Z4Language/LanguageManager.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibInterfaces/NetworkManagerState.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibPopUps/PopUpManager.h"
#include "ZarvoLibProfile/PlayerListXMLData.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProfile/SaveGameManager.h"
#include "ZarvoLibProfile/SaveStorage.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

namespace {

using HI = Microsoft::Xna::Framework::HardwareInterface;

// Widens the digits one to one, which holds because they are plain ASCII: 12 becomes the two
// characters 1 and 2.
vystl::wstring Decimal(long long value)
{
    const std::string digits = std::to_string(value);
    return vystl::wstring(digits.begin(), digits.end());
}

bool IsSignedInOnline()
{
    return HI::IsSignedInToFirstPartyOnline();
}

int64_t CurrentQuorvexId()
{
    return HI::GetCurrentQuorvexId();
}

vystl::wstring CurrentUserName()
{
    return HI::GetCurrentUserName();
}

// Takes the pointer by reference in order to null it: the flow steps read a null request as one
// not yet started. Deleting a null pointer does nothing, so unused requests can be passed too.
template <class Request>
void DeleteRequest(Request*& request)
{
    delete request;
    request = nullptr;
}

vystl::vector<PopupMenuItem> Items(std::initializer_list<PopupMenuItem> items)
{
    vystl::vector<PopupMenuItem> list;
    for (const PopupMenuItem& item : items)
        list.push_back(item);
    return list;
}

} // namespace

AutosaveScreen::AutosaveScreen()
{
    AutosaveScreen::Construct();
}

// The plate, menu and debug text are members that the tree refers to by address, so they are
// unlinked before their storage goes away.
AutosaveScreen::~AutosaveScreen()
{
    DeleteRequests();
    mMenu.RemoveFromTree();
    mTitlePlate.RemoveFromTree();
    mDebugText.RemoveFromTree();
}

void AutosaveScreen::Construct()
{
    BaseScreen::Construct();
    mbPlayMenuTransition = false;
    miAnimationLayer = 1;
}

void AutosaveScreen::DeleteRequests()
{
    DeleteRequest(mpLoadRequest);
    DeleteRequest(mpFindEntryRequest);
    DeleteRequest(mpSetAutosaveRequest);
    DeleteRequest(mpSelectDeviceRequest);
}

// Sets up a visit from scratch, as the same object can be entered again: widgets are rebuilt,
// flags and the flow step reset. No save work happens here; that waits until Update has seen the
// entry animation reach its idle.
void AutosaveScreen::OnEnter()
{
    // A set that is already there, such as the one OnTransitionIn switches to, is kept together
    // with its state. Only without one does the screen choose its own entry animation and go
    // through the entering state.
    if (!mpAnimationSet) {
        if (FlowManager::mMainScreenFlow->getPreviousState() == FlowManager::E_SCREEN_START_LOAD) {
            SwitchAnimsets(mpAnimationSet, AnimationDictionary::E_ANIM_ONLINE_PROFILE);
            if (mpAnimationSet)
                mpAnimationSet->Play();
        } else {
            SwitchAnimsets(mpAnimationSet, AnimationDictionary::E_ANIM_BUS);
            if (mpAnimationSet) {
                mpAnimationSet->Play();
                // Skips the opening part of this animation, so the entering state can pass on as
                // soon as the set reports that it is idling.
                mpAnimationSet->SetToStartOfIdle();
            }
        }
        miState = E_STATE_ENTERING;
    }
    AudioMixer::CreateInstance(WorldScreenObjects::mAmbienceAudioInstance,
                               static_cast<AudioDictionary::EAudio>(KI_AMBIENCE_SOUND));
    if (MixerInstance* ambience = WorldScreenObjects::mAmbienceAudioInstance) {
        ambience->setIsLooped(true);
        ambience->setPanOption(static_cast<Microsoft::Xna::Framework::Audio::PanOption::EPanOption>(2));
        ambience->Play();
    }

    mTitlePlate.Construct(1.0f);
    mTitlePlate.SetText(StringId::SIGN_IN_HEADING, Button::E_STYLE_TITLE_NAME, false);
    mTitlePlate.setPressFeedback(false);
    AnimationLayer* post =
        mpAnimationSet ? mpAnimationSet->GetLayerBySourceName(K_POST_LAYER_TO_FOLLOW) : nullptr;
    // Without this layer the title plate has nothing to follow and is not added to the screen at
    // all.
    if (post) {
        post->AddFollowerFrame(&mTitlePlate);
        AddChild(&mTitlePlate, miAnimationLayer + 1);
    }

    mMenu.Construct();
    mMenu.setVisible(false);
    mMenu.SetMode(SignInMenu::E_MODE_NO_BACKING);
    AddChild(&mMenu, miAnimationLayer + 2);

    // The log of the flow's steps is collected in this text even though it stays hidden; making it
    // visible is enough to read the path taken.
    mDebugText.Construct(Fonts::m2dHelveticaStdMedCnItalic, vystl::wstring(), 30.0f,
                         CGt2dObjectText::E_TEXT_EFFECT_NONE);
    mDebugText.setHandle(Vector2(0.0f, 0.0f));
    mDebugText.setPosition(Vector2(100.0f, 260.0f));
    mDebugText.setWordWrap(true);
    mDebugText.setBoxWidth(750.0f);
    mDebugText.setBoxHeight(700.0f);
    mDebugText.setColour(Color(255, 0, 0, 255));
    mDebugText.setVisible(false);
    AddChild(&mDebugText, miAnimationLayer + 10);
    msDebugText.clear();

    if (View::m2DScene) {
        // Detaches the screen from a parent it may still have, so that it is linked into the 2D
        // scene only once.
        RemoveFromTree();
        View::m2DScene->AddChild(this, 0);
    }

    mfSignInTimer = 0.0f;
    miFlowStep = E_STEP_START;
    mSaveFileName = View::getSaveGameFilename();
    mbClaimForAccount = mbCheckOwner = mbDeleteGuestAfterLoad = mbApplyLoginName = false;
    mbGuestMovePending = false;
    mOverwriteBackup.clear();
    // Lifts the block that answering "continue" to the no-more-space question sets at the end of a
    // visit; otherwise it would last into this one.
    Profile::DisableSaving(false);
    if (mbPlayMenuTransition)
        View::PlayMenuTransition();
}

// Without an animation this returns before touching anything, which leaves the choice of set and
// state to OnEnter.
void AutosaveScreen::OnTransitionIn(AnimationDictionary::EAnimation animation)
{
    if (animation == K_NO_ANIMATION)
        return;
    SwitchAnimsets(mpAnimationSet, animation);
    if (mpAnimationSet)
        mpAnimationSet->Play();
    miState = E_STATE_TRANSITIONING_IN;
}

void AutosaveScreen::OnTransitionOut(AnimationDictionary::EAnimation animation)
{
    if (animation == K_NO_ANIMATION)
        return;
    SwitchAnimsets(mpAnimationSet, animation);
    AnimationLayer* post = nullptr;
    if (mpAnimationSet) {
        mpAnimationSet->PlayOut(true);
        post = mpAnimationSet->GetLayerBySourceName(K_POST_LAYER_TO_FOLLOW);
    }
    if (post)
        post->AddFollowerFrame(&mTitlePlate);
    else
        mTitlePlate.setVisible(false);
    // The set is advanced once before the plate is moved, because the offset below is added to the
    // position the plate has at that moment, the same order that Update keeps.
    if (mpAnimationSet)
        mpAnimationSet->Update();
    mTitlePlate.setScaleFloat(1.0f);
    mTitlePlate.setPosition(mTitlePlate.getPosition() + Vector2(100.0f, -400.0f));
    miState = E_STATE_TRANSITIONING_OUT;
}

void AutosaveScreen::OnLeave()
{
    RemoveFromTree();
    AudioMixer::DestroyInstance(WorldScreenObjects::mAmbienceAudioInstance);
    BaseScreen::OnLeave();
    mTitlePlate.RemoveFromTree();
    mTitlePlate.Destruct();
    mMenu.RemoveFromTree();
    mMenu.Destruct();
    mDebugText.RemoveFromTree();
    // The load, autosave and device requests are deleted by their own steps as they finish. The
    // find-entry request outlives its step because GoToLoad still reads its result, so it is let
    // go here and a later visit starts a new search.
    DeleteRequest(mpFindEntryRequest);
}

// Advances the animation first, then corrects the plate, then runs one state. States not named in
// the switch, such as transitioning out, only keep the animation and the base screen going.
void AutosaveScreen::Update()
{
    if (mpAnimationSet)
        mpAnimationSet->Update();
    mTitlePlate.setScale(Vector2(1.0f, 1.0f));
    mTitlePlate.setPosition(mTitlePlate.getPosition() + Vector2(100.0f, -400.0f));

    switch (miState) {
    case E_STATE_TRANSITIONING_IN:
        // A missing animation set counts as finished, so the flow cannot hang on an animation that
        // was not found.
        if (!mpAnimationSet || mpAnimationSet->IsIdling()) {
            // Only the transition state removes the old screen; the entering state has no animated
            // transition behind it.
            FlowManager::RemoveOldScreen();
            mfSignInTimer = 0.0f;
            miState = E_STATE_SIGN_IN;
        }
        break;
    case E_STATE_ENTERING:
        if (!mpAnimationSet || mpAnimationSet->IsIdling()) {
            mfSignInTimer = 0.0f;
            miState = E_STATE_SIGN_IN;
        }
        break;
    case E_STATE_SIGN_IN:
        UpdateSignIn();
        break;
    case E_STATE_PREPARE_AUTOSAVE:
        UpdatePrepareAutosave();
        break;
    case E_STATE_ANIMATING_IN_SELECT_SAVE_GAME:
        UpdateAnimatingInSelectSaveGame();
        break;
    case E_STATE_SELECT_SAVE_GAME:
        UpdateSelectSaveGame();
        break;
    case E_STATE_ANIMATING_OUT_SELECT_SAVE_GAME:
        UpdateAnimatingOutSelectSaveGame();
        break;
    case E_STATE_ANIMATING_IN_SELECT_SAVE_GAME_TO_OVERWRITE:
        UpdateAnimatingInSelectSaveGameToOverwrite();
        break;
    case E_STATE_SELECT_SAVE_GAME_TO_OVERWRITE:
        UpdateSelectSaveGameToOverwrite();
        break;
    case E_STATE_ANIMATING_OUT_SELECT_SAVE_GAME_TO_OVERWRITE:
        UpdateAnimatingOutSelectSaveGameToOverwrite();
        break;
    case E_STATE_LEAVING:
        UpdateLeaving();
        break;
    default:
        break;
    }
    BaseScreen::Update();
}

void AutosaveScreen::AppendDebugLine(const vystl::wstring& line)
{
    msDebugText.append(line);
    mDebugText.setText(msDebugText);
}

// Holds the flow while a log-in is running, but for KF_SIGN_IN_WAIT at most. A log-in that ends
// later is still noticed, because EndOfFlow compares the values cached here with the current ones.
void AutosaveScreen::UpdateSignIn()
{
    mfSignInTimer += View::GetGameTimestep();
    const bool logInRunning = HI::IsPelmarDeroRurinInProgress();
    if (logInRunning && mfSignInTimer < KF_SIGN_IN_WAIT)
        return;
    // Read again after the wait, since the name taken in OnEnter may date from before the log-in
    // finished.
    mSaveFileName = View::getSaveGameFilename();
    miState = E_STATE_PREPARE_AUTOSAVE;
    CacheValues();
}

// Takes a snapshot of who is signed in and which files belong to them. The steps decide by this
// snapshot rather than by live values, so a log-in halfway through cannot mix two accounts in one
// pass.
void AutosaveScreen::CacheValues()
{
    miCachedQuorvexId = CurrentQuorvexId();
    mCachedUserName = CurrentUserName();
    mCachedAccountSaveFileName = View::getSaveGameFilename();
    mCachedGuestSaveFileName = View::getGuestSaveGameFilename();
    mbCachedSignedInOnline = IsSignedInOnline();
}

bool AutosaveScreen::CheckCacheValuesForChange() const
{
    return miCachedQuorvexId != CurrentQuorvexId() || mCachedUserName != CurrentUserName() ||
           mCachedAccountSaveFileName != View::getSaveGameFilename() ||
           mCachedGuestSaveFileName != View::getGuestSaveGameFilename() ||
           mbCachedSignedInOnline != IsSignedInOnline();
}

uint64_t AutosaveScreen::FreeDiskSpace()
{
    return HI::GetFreeDiskSpaceFunction();
}

// Rebuilds the menu from the files present now and enters the given animating-in state. The old
// entries are removed first, as the same menu serves both the choice of a save and the choice of
// one to overwrite.
void AutosaveScreen::ShowSaveList(bool addGuestOrNew, int state)
{
    SaveGameList list;
    GetAllSaveGames(&list);
    mMenu.RemoveAllEntries();
    AddSaveGamesToMenu(&list, addGuestOrNew);
    mMenu.AnimateIn();
    mMenu.SetHeading(StringId::PROFILES_SELECT_PROFILE);
    miState = state;
}

void AutosaveScreen::UpdatePrepareAutosave()
{
    // One row per flow step: what an update does while miFlowStep names it. A step not in the
    // table (E_STEP_WAITING) does nothing: a pop-up's answer moves the flow on.
    struct FlowStep {
        int miStep;
        void (AutosaveScreen::*mUpdate)();
    };
    static constexpr FlowStep K_STEPS[] = {
        {E_STEP_START, &AutosaveScreen::UpdateStartStep},
        {E_STEP_FIND_ENTRY, &AutosaveScreen::UpdateFindEntryStep},
        {E_STEP_AUTOSAVE_ON, &AutosaveScreen::UpdateAutosaveOnStep},
        {E_STEP_LOAD, &AutosaveScreen::UpdateLoadStep},
        {E_STEP_SELECT_DEVICE, &AutosaveScreen::UpdateSelectDeviceStep},
        {E_STEP_AUTOSAVE_OFF, &AutosaveScreen::UpdateAutosaveOffStep},
        {E_STEP_END, &AutosaveScreen::EndOfFlow},
        {E_STEP_CONFIRM_NEW_SAVE, &AutosaveScreen::UpdateConfirmNewSave},
    };
    for (const FlowStep& step : K_STEPS) {
        if (step.miStep == miFlowStep) {
            (this->*step.mUpdate)();
            return;
        }
    }
}

// Sets up save management once, then decides whether the player has to choose. Only a player who
// is neither signed in online nor known by an ID can get the list; everyone else goes straight to
// the search for mSaveFileName.
void AutosaveScreen::UpdateStartStep()
{
    if (!SaveGameManager::getInitialised()) {
        AppendDebugLine(u"[AUTOSAVEFLOW] Initialising SaveGame management.\n");
        SaveGameManager::Initialise(
            0, LanguageManager::GetRealMemcardLocaleFileName(LanguageManager::getCurrentLanguage()),
            K_GAME_TITLE, LanguageManager::FindString(StringId::SAVE_DATA), vystl::wstring());
    }
    if (!mbCachedSignedInOnline && miCachedQuorvexId == 0) {
        if (FlowManager::mMainScreenFlow->getPreviousState() != FlowManager::E_SCREEN_START_LOAD) {
            AppendDebugLine(u"[AUTOSAVEFLOW] Not signed into Pelmar but we've already loaded a save game "
                            u"and we're not signing in on the MainMenu.\n");
            // Leaves without passing through EndOfFlow, so the profile and the selected file name
            // already in use are not touched.
            miState = E_STATE_LEAVING;
            return;
        }
        SaveGameList list;
        GetAllSaveGames(&list);
        // The list is shown only if it offers a real choice. No files or just the guest file: no
        // list. One file that is not the guest's, or two and more: the list, in which a guest or
        // new entry is added.
        const bool onlyGuest = list.size() == 1 && list.begin()->first == mCachedGuestSaveFileName;
        if (list.size() >= 2 || (list.size() == 1 && !onlyGuest)) {
            ShowSaveList(true, E_STATE_ANIMATING_IN_SELECT_SAVE_GAME);
            return;
        }
        vystl::wstring line(u"[AUTOSAVEFLOW] Found ");
        line.append(Decimal(static_cast<long long>(list.size())));
        line.append(u" save games so not showing the select save game menu.\n");
        AppendDebugLine(line);
    }
    AppendDebugLine(u"[AUTOSAVEFLOW] Moving to find entry state.\n");
    miFlowStep = E_STEP_FIND_ENTRY;
}

// Starts the search on the first update and polls it on the later ones. The finished request is
// kept, because GoToLoad needs its result and file name; to search for another name it must be
// deleted first, or the old answer is used again.
void AutosaveScreen::UpdateFindEntryStep()
{
    if (!mpFindEntryRequest) {
        vystl::wstring line(u"[AUTOSAVEFLOW] Starting Find Entry ");
        line.append(mSaveFileName);
        line.append(u".\n");
        AppendDebugLine(line);
        mpFindEntryRequest = SaveGameManager::DoFindEntry(mSaveFileName);
    }
    if (!mpFindEntryRequest || !mpFindEntryRequest->getIsDone())
        return;
    if (mpFindEntryRequest->getResult() == FindEntryRequest::E_RESULT_NO_DEVICE) {
        AppendDebugLine(u"[AUTOSAVEFLOW] Find entry done. No device selected. End of flow.\n");
        EndOfFlow();
    } else {
        AppendDebugLine(u"[AUTOSAVEFLOW] Find entry done. Going to Autosave state.\n");
        miFlowStep = E_STEP_AUTOSAVE_ON;
    }
}

// Like the other request steps, tries again on the next update if no request was handed out, and
// moves on only when the request is done.
void AutosaveScreen::UpdateAutosaveOnStep()
{
    if (!mpSetAutosaveRequest)
        mpSetAutosaveRequest = SaveGameManager::DoSetAutosave(true);
    if (mpSetAutosaveRequest && mpSetAutosaveRequest->getIsDone()) {
        DeleteRequest(mpSetAutosaveRequest);
        miFlowStep = E_STEP_LOAD;
    }
}

// Runs twice over for a load: without a request it lets GoToLoad decide, which may start one, ask
// the player or end the flow; with a request it waits for the end. A load started by the guest
// pop-up enters directly at the second part.
void AutosaveScreen::UpdateLoadStep()
{
    if (!mpLoadRequest) {
        GoToLoad();
        return;
    }
    if (!mpLoadRequest->getIsDone())
        return;
    AppendDebugLine(u"[AUTOSAVEFLOW] Load done. End of flow.\n");
    DeleteRequest(mpLoadRequest);
    // The guest file is deleted only once the account's file holds the moved profile and reads
    // back (EndOfFlow saves it and the confirm step checks it).
    if (mbDeleteGuestAfterLoad) {
        mbDeleteGuestAfterLoad = false;
        // The move counts as pending only if a save was really loaded. The flag is read before
        // EndOfFlow, which resets the loaded save.
        mbGuestMovePending = View::mbLoadedSaveGame;
    }
    EndOfFlow();
}

// An attached device leads back into the normal path with autosave on; any other result switches
// autosave off and ends the flow without a load.
void AutosaveScreen::UpdateSelectDeviceStep()
{
    if (!mpSelectDeviceRequest)
        mpSelectDeviceRequest = SaveGameManager::DoSelectDevice(true);
    if (mpSelectDeviceRequest && mpSelectDeviceRequest->getIsDone()) {
        const bool attached = mpSelectDeviceRequest->getResult() == SelectDeviceRequest::E_RESULT_ATTACHED;
        DeleteRequest(mpSelectDeviceRequest);
        miFlowStep = attached ? E_STEP_AUTOSAVE_ON : E_STEP_AUTOSAVE_OFF;
    }
}

void AutosaveScreen::UpdateAutosaveOffStep()
{
    if (!mpSetAutosaveRequest)
        mpSetAutosaveRequest = SaveGameManager::DoSetAutosave(false);
    if (mpSetAutosaveRequest && mpSetAutosaveRequest->getIsDone()) {
        DeleteRequest(mpSetAutosaveRequest);
        EndOfFlow();
    }
}

// Turns the find-entry result into an action. Take an account file A and a guest file G: if A is
// missing, the search is repeated for G. If G exists, the player is asked whether to use it; if G
// is missing too, a new profile is begun, provided the save limit and the disk leave room. If A
// was found, it is loaded.
void AutosaveScreen::GoToLoad()
{
    mbDeleteGuestAfterLoad = false;
    if (!mpFindEntryRequest) {
        // Nothing was looked for (no device): end with the current name.
        EndOfFlow();
        return;
    }
    const int result = mpFindEntryRequest->getResult();
    const vystl::wstring found = mpFindEntryRequest->getFileName();
    if (result == FindEntryRequest::E_RESULT_NOT_FOUND) {
        // The second comparison is what ends the search: after the retry the name found is the
        // guest's, so this branch cannot be taken again. It also skips the retry when both names
        // are the same.
        if (found == mCachedAccountSaveFileName && found != mCachedGuestSaveFileName) {
            mSaveFileName = mCachedGuestSaveFileName;
            vystl::wstring line(u"[AUTOSAVEFLOW] Entry ");
            line.append(found);
            line.append(u" not found so looking for guest save game ");
            line.append(mCachedGuestSaveFileName);
            line.append(u".\n");
            AppendDebugLine(line);
            DeleteRequest(mpFindEntryRequest);
            miFlowStep = E_STEP_FIND_ENTRY;
        } else if (IsThereSpaceForNewSave()) {
            // The limit on the number of saves is tested before free space, as overwriting a save
            // can cure the first but a full disk needs the player to make room.
            if (FreeDiskSpace() <= KU_LOW_SPACE) {
                ShowLowSpacePopUp();
                miFlowStep = E_STEP_WAITING;
            } else {
                vystl::wstring line(u"[AUTOSAVEFLOW] Entry ");
                line.append(found);
                line.append(u" not found. End of flow.\n");
                AppendDebugLine(line);
                // When signed in online, the new profile goes under the account's file, although
                // mSaveFileName may by now hold the guest name from the second search. Its owner
                // needs no check, since nothing was loaded.
                mbClaimForAccount = mbCachedSignedInOnline;
                mbCheckOwner = false;
                EndOfFlow();
            }
        } else {
            AppendDebugLine(u"[AUTOSAVEFLOW] Too many saves so prompt for overwrite.\n");
            ShowNoMoreSpacePopUp();
            miFlowStep = E_STEP_WAITING;
        }
        return;
    }
    if (result == FindEntryRequest::E_RESULT_OTHER_USER) {
        AppendDebugLine(u"[AUTOSAVEFLOW] Entry owned by another user. Showing overwrite message.\n");
        ShowOtherUserPopUp();
        miFlowStep = E_STEP_WAITING;
        return;
    }
    // A guest file found on behalf of an account is not loaded without asking. If the two names
    // are equal, there is no account file to move it to and it is loaded below like any other.
    if (found == mCachedGuestSaveFileName && mCachedAccountSaveFileName != found) {
        if (IsThereSpaceForNewSave())
            ShowUseGuestPopUp();
        else
            ShowNoMoreSpacePopUp();
        miFlowStep = E_STEP_WAITING;
        return;
    }
    mbClaimForAccount = false;
    // An existing file may carry another account's ID, so EndOfFlow compares it, but only when
    // there is an online account to compare with.
    mbCheckOwner = mbCachedSignedInOnline;
    AppendDebugLine(u"[AUTOSAVEFLOW] Starting load op.\n");
    StartLoad();
}

void AutosaveScreen::StartLoad()
{
    delete mpLoadRequest;
    mpLoadRequest = SaveGameManager::DoLoad(mSaveFileName, Profile::getMaximumSerialisedSize());
}

// Closes a pass of the flow: restarts it if the account changed, otherwise loads the profile,
// settles its owner and file name and either leaves or first waits for a save to be confirmed. It
// is called from steps and from pop-up answers, so it has to work with whatever the flags hold at
// that time.
void AutosaveScreen::EndOfFlow()
{
    miFlowStep = E_STEP_END;
    // For example, a log-in that outlasted the wait leaves a cached ID of 0 while the current one
    // is 42: the pass is discarded and begun again with the new names. A change that ends signed
    // out does not restart the flow.
    if (CheckCacheValuesForChange() && IsSignedInOnline()) {
        // The flow runs again for the new account, and looks for its file afresh: the earlier
        // find-entry result named another file.
        mSaveFileName = View::getSaveGameFilename();
        miFlowStep = E_STEP_START;
        DeleteRequest(mpFindEntryRequest);
        mbGuestMovePending = false;
        CacheValues();
        return;
    }
    // A profile claimed for the account is saved to the account's file from the start (a fresh
    // one is saved at once by the load), never to the file it was looked for under.
    View::mSelectedSaveGameFileName = mbClaimForAccount ? mCachedAccountSaveFileName : mSaveFileName;
    // The profile takes its content before the loaded save is reset; the other way round there
    // would be nothing left to take it from.
    Profile::LoadContent();
    View::setLoadedSaveGame(nullptr);
    // If the loaded profile holds ID 7 while the account is 42, the profile is loaded once more,
    // now without a loaded save behind it, and claimed for the account.
    if (mbCheckOwner && Profile::getQuorvexId() != miCachedQuorvexId) {
        Profile::LoadContent();
        mbClaimForAccount = true;
    }
    if (mbClaimForAccount) {
        // The claimed profile is written to the account's file at once, so that the file it came
        // from is never the only copy once it has been deleted.
        mSaveFileName = mCachedAccountSaveFileName;
        View::mSelectedSaveGameFileName = mSaveFileName;
        Profile::setVyLoginUserName(mCachedUserName);
        Profile::setQuorvexId(miCachedQuorvexId);
    }
    // Comes after the profile has been loaded and claimed, because the name applied is the one the
    // profile holds at the end. The flag is set only when a save other than the guest's was picked
    // from the list.
    if (mbApplyLoginName) {
        HI::SetCurrentUserName(Profile::getVyLoginUserName());
        mbApplyLoginName = false;
    }
    View::mSelectedSaveGameFileName = mSaveFileName;
    vystl::wstring line(u"[AUTOSAVEFLOW] View::mSelectedSaveGameFileName = ");
    line.append(mSaveFileName);
    line.append(u"\n");
    AppendDebugLine(line);
    // mOverwriteBackup is not cleared by a restart, so a save set aside in an earlier pass is
    // still dealt with here.
    if (mbGuestMovePending || !mOverwriteBackup.empty()) {
        // Whatever the profile holds now goes to the chosen file; the old file goes only once that
        // save has been written and reads back.
        Profile::SavePlayerProfiles();
        miFlowStep = E_STEP_CONFIRM_NEW_SAVE;
        return;
    }
    miState = E_STATE_LEAVING;
}

// Waits for the save started by EndOfFlow, then reads the file back and only then removes what it
// replaces. If the check fails, the guest file or the backup stays on disk and the flow still goes
// on to leave.
void AutosaveScreen::UpdateConfirmNewSave()
{
    // The save is written once the manager has nothing running or waiting.
    if (SaveGameManager::getCurrentRequest() || SaveGameManager::getNumWaitingRequests() > 0)
        return;
    ProfileEntry entry;
    std::vector<uint8_t> bytes;
    PlayerListXMLData list;
    // The tests build on each other: the file must be readable, its bytes must parse as a player
    // list, and the list must hold at least one player. An empty but well-formed list counts as
    // failed.
    const bool readsBack =
        SaveStorage::ReadSaveFile(mSaveFileName, bytes) &&
        PlayerListXMLData::TryReadFromBytes(bytes.data(), static_cast<int>(bytes.size()), list) &&
        !list.mPlayersData.empty();
    if (mbGuestMovePending) {
        // The names are compared because, if the profile was saved under the guest name itself,
        // deleting the guest file would delete the save just written.
        if (readsBack && mSaveFileName != mCachedGuestSaveFileName)
            SaveStorage::DeleteDocument(mCachedGuestSaveFileName);
        else
            std::fprintf(stderr, "The guest save is kept: the account's save did not read back\n");
        mbGuestMovePending = false;
    }
    if (!mOverwriteBackup.empty()) {
        if (readsBack)
            SaveStorage::DeleteDocument(mOverwriteBackup);
        else
            std::fprintf(stderr, "The overwritten save is kept aside: the new save did not read back\n");
        mOverwriteBackup.clear();
    }
    miFlowStep = E_STEP_END;
    miState = E_STATE_LEAVING;
}

// Picks the player and the way out by where the flow came from: the main menu after the start
// load, the social service's screen if signed in to the online services, otherwise back out of the
// sign-in flow.
void AutosaveScreen::UpdateLeaving()
{
    View::ChoosePlayer(Profile::GetPlayerID(0));
    if (FlowManager::mMainScreenFlow->getPreviousState() == FlowManager::E_SCREEN_START_LOAD)
        FlowManager::TransitionToNextScreen(FlowManager::E_SCREEN_MAIN_MENU,
                                            ScreenTransitions::E_TRANSITION_SAVE_SELECT_TO_MAIN_MENU);
    else if (View::mNetworkManager && Network::NetworkManagerState::IsLoggedInToCorva())
        // Signed in to the online services: the social service is opened next.
        FlowManager::SnapToScreen(FlowManager::E_SCREEN_CONNECT_TO_FERROBY);
    else
        FlowManager::LeaveSignInFlow();
    // The move is requested once; the screen waits for the flow to take it out.
    if (miState == E_STATE_LEAVING)
        miState = E_STATE_TRANSITIONING_OUT;
}

// Pop-ups.

void AutosaveScreen::ShowLowSpacePopUp()
{
    std::fprintf(stderr,
                 "No new save can be written: %llu bytes are free, more than %llu are needed; the save "
                 "waits until there is room\n",
                 static_cast<unsigned long long>(FreeDiskSpace()),
                 static_cast<unsigned long long>(KU_LOW_SPACE));
    PopUpManager::SpawnPopUp(StringId::BOOTCHECK_SAVECHECK_FAIL_TITLE,
                             StringId::BOOTCHECK_SAVECHECK_FAIL_COMMENT,
                             Items({PopupMenuItem{u"retry", StringId::MENU_OK}}), u"", u"retry",
                             &OnPopupFinished_NotEnoughSpace, this);
}

// Both answers go to OnPopupFinished_NoMoreSpace: "overwrite" opens the list of saves that can
// give way, "continue" plays on with saving switched off.
void AutosaveScreen::ShowNoMoreSpacePopUp()
{
    PopUpManager::SpawnPopUp(
        StringId::EMPTY_STRING, StringId::PROFILES_NO_MORE_SPACE,
        Items({PopupMenuItem{u"overwrite", StringId::PROFILES_EXISTING_PROFILE_OPTION_OVERWRITE},
               PopupMenuItem{u"continue", StringId::PROFILES_EXISTING_PROFILE_OPTION_CONTINUE}}),
        u"overwrite", u"overwrite", &OnPopupFinished_NoMoreSpace, this, true);
}

void AutosaveScreen::ShowOtherUserPopUp()
{
    PopUpManager::SpawnPopUp(StringId::BOOTCHECK_SAVECHECK_FAIL_TITLE, StringId::AUTOSAVE_OTHER_USER,
                             Items({PopupMenuItem{u"ok", StringId::MENU_OK}}), u"ok", u"ok",
                             &OnPopupFinished_SaveFromAnotherUser, this);
}

void AutosaveScreen::ShowUseGuestPopUp()
{
    PopUpReplacements replacements;
    replacements[0] = mCachedUserName;
    PopUpManager::SpawnPopUp(StringId::EMPTY_STRING, StringId::PROFILES_USE_GUEST_OR_CREATE_NEW, replacements,
                             Items({PopupMenuItem{u"guest", StringId::PROFILES_GUEST_PROFILE},
                                    PopupMenuItem{u"new", StringId::PROFILES_NEW_PROFILE}}),
                             u"guest", u"guest", &OnPopupFinished_UseGuestSaveGame, this, true);
}

// Retrying starts the walk anew, so free space is measured again when it returns to the decision.
// The finished find-entry request is still held and answers at once instead of searching again.
void AutosaveScreen::OnPopupFinished_NotEnoughSpace(vystl::wstring item, void* userData)
{
    auto* screen = static_cast<AutosaveScreen*>(userData);
    if (item == u"retry")
        screen->miFlowStep = E_STEP_START;
    else if (item == u"yes")
        screen->miFlowStep = E_STEP_SELECT_DEVICE;
    else
        screen->miFlowStep = E_STEP_AUTOSAVE_OFF;
}

// Overwriting only changes to the list here; the flow step stays at waiting until the menu has
// animated out and sets it to the load step.
void AutosaveScreen::OnPopupFinished_NoMoreSpace(vystl::wstring item, void* userData)
{
    auto* screen = static_cast<AutosaveScreen*>(userData);
    if (item == u"overwrite") {
        screen->ShowSaveList(false, E_STATE_ANIMATING_IN_SELECT_SAVE_GAME_TO_OVERWRITE);
        return;
    }
    screen->mbClaimForAccount = screen->mbCachedSignedInOnline;
    screen->mbCheckOwner = false;
    screen->EndOfFlow();
    // Switched off last, after EndOfFlow has brought the profile into place; OnEnter switches
    // saving on again at the next visit.
    Profile::DisableSaving(true);
}

// The other user's file is not loaded; the flow ends without a load request having been started.
void AutosaveScreen::OnPopupFinished_SaveFromAnotherUser(vystl::wstring /*item*/, void* userData)
{
    static_cast<AutosaveScreen*>(userData)->EndOfFlow();
}

// "guest" loads the guest file and moves it to the account; any other answer begins a new profile
// and leaves the guest file alone.
void AutosaveScreen::OnPopupFinished_UseGuestSaveGame(vystl::wstring item, void* userData)
{
    auto* screen = static_cast<AutosaveScreen*>(userData);
    if (item == u"guest") {
        // mSaveFileName still holds the guest name here, as the search that led to this question
        // was for that file. Starting the load now makes the load step skip GoToLoad, which would
        // clear the delete flag set below and ask again.
        screen->StartLoad();
        screen->mbClaimForAccount = true;
        screen->mbCheckOwner = false;
        screen->mbDeleteGuestAfterLoad = true;
        screen->miFlowStep = E_STEP_LOAD;
        return;
    }
    // A new profile needs disk space, which the path to this pop-up has not yet checked: GoToLoad
    // measures it only when no file was found.
    if (FreeDiskSpace() <= KU_LOW_SPACE) {
        screen->ShowLowSpacePopUp();
        screen->miFlowStep = E_STEP_WAITING;
        return;
    }
    // The claim is what turns the file name from the guest's into the account's in EndOfFlow.
    screen->mbClaimForAccount = screen->mbCachedSignedInOnline;
    screen->mbCheckOwner = false;
    screen->EndOfFlow();
}

// The guest file does not count towards the limit: a guest file and two account files count as 2.
// With KI_MAX_SAVE_GAMES account files there is no room, whether or not a guest file exists.
bool AutosaveScreen::IsThereSpaceForNewSave()
{
    SaveGameList list;
    GetAllSaveGames(&list);
    const vystl::wstring guest = View::getGuestSaveGameFilename();
    int count = 0;
    for (const auto& save : list)
        count += save.first == guest ? 0 : 1;
    return count < KI_MAX_SAVE_GAMES;
}

// Adds the account files first and the guest or new entry last, so that entry can go one beyond
// the limit tested in the loop. Each entry's key is its file name, which is what the selection
// states get back.
void AutosaveScreen::AddSaveGamesToMenu(const SaveGameList* list, bool addGuestOrNew)
{
    const vystl::wstring guest = View::getGuestSaveGameFilename();
    bool guestPresent = false;
    int guestStars = 0;
    for (const auto& save : *list) {
        if (mMenu.getNumEntries() >= KI_MAX_SAVE_GAMES)
            break;
        if (save.first == guest) {
            guestPresent = true;
            guestStars = save.second.miStars;
            continue;
        }
        mMenu.AddProfileEntry(save.second.mName, save.second.miStars, save.first);
    }
    // The guest file sorts after the account files only by chance: look for it in the whole list.
    if (!guestPresent && list->find(guest) != list->end()) {
        guestPresent = true;
        guestStars = list->find(guest)->second.miStars;
    }
    // Stays empty unless a new-profile entry is added. As the guest and the new entry both use the
    // guest file's name as key, this member is what tells them apart later.
    mNewEntryKey.clear();
    if (!addGuestOrNew)
        return;
    if (guestPresent) {
        mMenu.AddProfileEntry(StringId::PROFILES_GUEST_PROFILE, guestStars, guest);
    } else {
        mNewEntryKey = guest;
        mMenu.AddProfileEntry(StringId::PROFILES_NEW_PROFILE, 0, guest);
    }
}

// The selection states.

vystl::wstring AutosaveScreen::UpdateMenu()
{
    // An empty result means that nothing was picked in this update; the callers rely on that. The
    // last argument holds input back until the screen's own animation is idling.
    vystl::wstring selected, other;
    mMenu.Update(selected, other, !mpAnimationSet || mpAnimationSet->IsIdling());
    return selected;
}

// Shared by both lists. The menu is updated while it moves, but a pick is ignored until it has
// come to rest and the resting state takes over.
void AutosaveScreen::UpdateMenuAnimatingIn(int restingState)
{
    mMenu.setVisible(true);
    UpdateMenu();
    if (mMenu.getIsIdle())
        miState = restingState;
}

// Hands control back to the prepare state once the menu has gone. Picking a save continues with
// the search for it, whereas overwriting continues at the load step, where GoToLoad judges the
// earlier search result again with a slot now free.
void AutosaveScreen::UpdateMenuAnimatingOut(int flowStep)
{
    UpdateMenu();
    if (!mMenu.getIsIdle())
        return;
    mMenu.setVisible(false);
    miState = E_STATE_PREPARE_AUTOSAVE;
    miFlowStep = flowStep;
}

void AutosaveScreen::UpdateAnimatingInSelectSaveGame()
{
    UpdateMenuAnimatingIn(E_STATE_SELECT_SAVE_GAME);
}

void AutosaveScreen::UpdateSelectSaveGame()
{
    const vystl::wstring selected = UpdateMenu();
    if (selected.empty())
        return;
    // Only a new profile needs room on the disk; existing saves can be picked however full it is.
    // An empty mNewEntryKey cannot match, since an empty selection has already returned.
    if (selected == mNewEntryKey && FreeDiskSpace() <= KU_LOW_SPACE) {
        ShowLowSpacePopUp();
        miFlowStep = E_STEP_WAITING;
        return;
    }
    mSaveFileName = selected;
    // An account save brings its own login name, which EndOfFlow applies; the guest save has none
    // to apply.
    mbApplyLoginName = selected != mCachedGuestSaveFileName;
    mMenu.AnimateOutMenu();
    miState = E_STATE_ANIMATING_OUT_SELECT_SAVE_GAME;
}

void AutosaveScreen::UpdateAnimatingOutSelectSaveGame()
{
    UpdateMenuAnimatingOut(E_STEP_FIND_ENTRY);
}

void AutosaveScreen::UpdateAnimatingInSelectSaveGameToOverwrite()
{
    UpdateMenuAnimatingIn(E_STATE_SELECT_SAVE_GAME_TO_OVERWRITE);
}

// Frees a slot by taking the picked save out of the list of save games, without writing the new
// one yet. If the name is not a plain file name or there is no documents folder, no file is
// touched, and the space test in GoToLoad then asks again.
void AutosaveScreen::UpdateSelectSaveGameToOverwrite()
{
    const vystl::wstring selected = UpdateMenu();
    if (selected.empty())
        return;
    // The chosen save is kept aside under a backup name (no longer a save game, so there is room
    // for the new one) until the new save has been written and reads back.
    if (SaveStorage::IsPlainName(selected) && !SaveStorage::DocumentsRoot().empty()) {
        std::string error;
        vystl::wstring backup;
        if (SaveStorage::KeepAside(selected, K_OVERWRITE_BACKUP_SUFFIX, &backup, &error)) {
            // Remembering the backup's name is what makes EndOfFlow save at once and wait for the
            // confirm step, which deletes the backup or leaves it.
            mOverwriteBackup = backup;
        } else {
            std::fprintf(stderr,
                         "The save chosen to be overwritten could not be kept aside (%s); it is deleted\n",
                         error.c_str());
            SaveStorage::DeleteDocument(selected);
        }
    }
    mMenu.AnimateOutMenu();
    miState = E_STATE_ANIMATING_OUT_SELECT_SAVE_GAME_TO_OVERWRITE;
}

void AutosaveScreen::UpdateAnimatingOutSelectSaveGameToOverwrite()
{
    UpdateMenuAnimatingOut(E_STEP_LOAD);
}

} // namespace ZarvoLib
