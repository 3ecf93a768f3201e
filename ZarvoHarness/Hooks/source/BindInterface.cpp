// Fills every hook of every table, once, before the game exists, and empties them all again when
// the host is released. Most hooks go straight to the platform service facade; a few to the host's
// own implementations (type conversions, safe texture names, results held between calls); the
// save-game hooks to the platform game object's save-game manager; the network and telemetry
// delegates to the platform network layer.
#include "ZarvoHarness/ZarvoHarness.h"

#include "CSInterface/CSPS3Interface.h"
#include "CSNetwork/NetworkInputInterface.h"
#include "CSNetwork/NetworkManagerState.h"
#include "CSNetwork/TelemetryInterface.h"
#include "SaveGame/SaveGameManager2.h"
#include "XnaGraphics/RenderState.h"
#include "ZarvoLibInterfaces/LeaderboardInterface.h"
#include "ZarvoLibInterfaces/NetworkInputInterface.h"
#include "ZarvoLibInterfaces/NetworkManagerState.h"
#include "ZarvoLibInterfaces/RichPresenceInterface.h"
#include "ZarvoLibInterfaces/SaveGameInterface.h"
#include "ZarvoLibInterfaces/TelemetryInterface.h"

namespace ZarvoHarness {

// Connects the game library's static hooks to the functions that serve them, and later disconnects
// them. BindInterface first collects the platform objects in these static pointers and registers
// the deserialise callback, then runs ForEachHook with a visitor that assigns. UnbindInterface
// repeats the walk with a visitor that writes null and only then drops the pointers. Calls made in
// between go from a hook to its target without passing through the walk again; the save-game
// lambdas look up mSaveGameManager at the moment of each call.
CSInterface::CSPS3Interface* ZarvoHarness::mInterface = nullptr;
// The network and telemetry pointers are borrowed: they come from the platform classes' own
// getters, and the release sets them to null without deleting them. Only mInterface is created and
// deleted by the host.
CSNetwork::NetworkInputInterface* ZarvoHarness::mNetworkInputInterface = nullptr;
CSNetwork::NetworkManagerState* ZarvoHarness::mNetworkManagerState = nullptr;
CSNetwork::TelemetryInterface* ZarvoHarness::mTelemetryInterface = nullptr;
// Used by the save-game lambdas in ForEachHook and by Save, Load and DoDeserialiseSaveGame, none
// of which tests it for null. It therefore has to be set before a save hook can be called, and has
// to stay set until those hooks are empty again.
CSSystem::SaveGameManager2* ZarvoHarness::mSaveGameManager = nullptr;

// Every hook of every table with what the host binds it to, handed to bind one at a time: one
// list serves both binding and unbinding, so no hook can be bound and left behind at a release.
template <class Bind>
void ZarvoHarness::ForEachHook(Bind bind)
{
    using HI = Microsoft::Xna::Framework::HardwareInterface;
    using Facade = CSInterface::CSPS3Interface;
    using Host = ZarvoHarness;

    // Textures and rendering.
    bind(HI::TextureLoadFunction, &Host::TextureLoad);
    // An entry names a Facade function when that function can be assigned to the hook as it
    // stands, and a Host function when something has to happen on the way. A new hook needs one
    // entry in this list and no change in BindInterface or UnbindInterface.
    bind(HI::TextureGetWidthFunction, &Facade::TextureGetWidth);
    bind(HI::TextureGetHeightFunction, &Facade::TextureGetHeight);
    // TextureCreate is overloaded, and bind deduces its parameter types from its arguments, so the
    // bare name would be ambiguous. The cast picks the overload that takes only two integers.
    bind(HI::TextureCreateFunction, static_cast<int (*)(int, int)>(&Facade::TextureCreate));
    // The same facade name again, this time cast to the overload that takes a name before the two
    // integers.
    bind(HI::TextureCreateWithNameFunction,
         static_cast<int (*)(const vystl::string&, int, int)>(&Facade::TextureCreate));
    bind(HI::BeginRenderingFunction, &Facade::BeginRendering);
    bind(HI::EndRenderingFunction, &Facade::EndRendering);
    bind(HI::FlushRenderingFunction, &Facade::FlushRendering);
    bind(HI::ClearBackgroundFunction, &Facade::ClearBackground);
    // The host version converts vectors, colour and source rectangle into the facade's types. It
    // does so in static temporaries, so it handles one sprite at a time.
    bind(HI::RenderSpriteFunction, &Host::RenderSprite);
    // The game passes a rectangle and the facade wants four separate numbers, hence the step
    // through the host. Switching the test on or off needs no such conversion and is bound
    // directly.
    bind(HI::SetScissorRectangleFunction, &Host::SetScissorRectangle);
    // This target is bound a second time in the next entry. A replacement has to be made in both,
    // or the two routes to the scissor test would no longer lead to the same function.
    bind(HI::EnableScissorRectangleFunction, &Facade::EnableScissorRectangle);
    // The render state switches the scissor test through the same function.
    bind(Microsoft::Xna::Framework::Graphics::RenderState::mpEnableScissorRectangleFunction,
         &Facade::EnableScissorRectangle);
    // The Function suffix is no rule of the table: IsInSD and GetRefreshRate are hooks as well,
    // assigned and emptied like the rest.
    bind(HI::IsInSD, &Facade::IsInSD);
    bind(HI::GetRefreshRate, &Facade::GetRefreshRate);
    bind(HI::SuspendRenderingFunction, &Facade::SuspendRendering);
    bind(HI::ResumeRenderingFunction, &Facade::ResumeRendering);
    // Text files and the documents folder.
    bind(HI::FOpenAFunction, &Facade::FOpenAFunction);
    // Hook and target are paired by this line alone, not by name, and the names do differ here and
    // there, as with FReadLineFunction and FReadALine. The compiler checks only the types, so
    // exchanging the targets of two hooks with equal signatures would still build and would send
    // calls to the wrong function.
    bind(HI::FReadLineFunction, &Facade::FReadALine);
    bind(HI::FCloseAFunction, &Facade::FCloseA);
    bind(HI::GetDirectoryRootFunction, &Facade::GetDirectoryRoot);
    bind(HI::GetFreeDiskSpaceFunction, &Facade::GetFreeDiskSpace);
    bind(HI::GetFilesInDocumentsDirectoryFunction, &Facade::GetFilesInDocumentsDirectory);
    bind(HI::DeleteFileInDocumentsDirectoryFunction, &Facade::DeleteFileInDocumentsDirectory);
    // Application services and the social platform's flags.
    bind(HI::ShowAppRatingPageFunction, &Facade::ShowAppRatingPage);
    bind(HI::GetAppRunCountFunction, &Facade::GetAppRunCount);
    bind(HI::GetMessageDisplayCountFunction, &Facade::GetMessageDisplayCount);
    bind(HI::ShowBrowserAtURLFunction, &Facade::ShowBrowserAtURL);
    bind(HI::IsPelmarServerUnavailableFunction, &Facade::IsPelmarServerUnavailable);
    bind(HI::IsTelemetryEnabledFunction, &Facade::IsTelemetryEnabled);
    bind(HI::SetTelemetryEnabledFunction, &Facade::SetTelemetryEnabled);
    bind(HI::GetAppVersionFunction, &Facade::GetAppVersion);
    // Fonts.
    bind(HI::FontLoadFunction, &Facade::FontLoad);
    // The game describes the text with vectors and colours, which the host takes apart into single
    // numbers for the facade. The measuring hooks that follow are bound directly.
    bind(HI::DrawStringFunction, &Host::DrawString);
    bind(HI::MeasureStringXFunction, &Facade::MeasureStringX);
    bind(HI::MeasureStringYFunction, &Facade::MeasureStringY);
    bind(HI::MeasureLineSpacingFunction, &Facade::MeasureLineSpacing);
    // Sounds.
    bind(HI::SoundLoadFunction, &Facade::SoundLoad);
    bind(HI::SoundFreeFunction, &Facade::SoundFree);
    bind(HI::CreateSoundEffectInstanceFunction, &Facade::CreateSoundEffectInstance);
    bind(HI::DisposeSoundEffectInstanceFunction, &Facade::DisposeSoundEffectInstance);
    // This hook and the next three go through the host because the game side uses its own enums
    // for state and pan option. Values cross by plain conversion with no translation table, so the
    // numbering has to agree on both sides.
    bind(HI::GetSoundEffectInstanceStateFunction, &Host::GetSoundEffectInstanceState);
    bind(HI::UpdateSoundEffectInstanceFunction, &Host::UpdateSoundEffectInstance);
    bind(HI::GetSoundEffectInstancePanOption, &Host::GetSoundEffectInstancePanOption);
    bind(HI::SetSoundEffectInstancePanOption, &Host::SetSoundEffectInstancePanOption);
    bind(HI::IsSystemBackgroundMusicPlayingFunction, &Facade::IsSystemBackgroundMusicPlaying);
    bind(HI::SetSystemBackgroundMusicOverrideFunction, &Facade::SetSystemBackgroundMusicOverride);
    // Movies.
    bind(HI::GetMoviePlayerMediaState, &Host::GetMoviePlayerMediaState);
    bind(HI::PlayMovie, &Facade::PlayMovie);
    bind(HI::StopMovie, &Facade::StopMovie);
    bind(HI::SetMovieVolume, &Facade::SetMovieVolume);
    bind(HI::RenderMovie, &Facade::RenderMovie);
    // Users and sign-in.
    bind(HI::GetCurrentUserName, &Facade::GetCurrentUserName);
    bind(HI::SetCurrentUserName, &Facade::SetCurrentUserName);
    bind(HI::GetCurrentQuorvexId, &Facade::GetCurrentQuorvexId);
    bind(HI::ProfileSettingsChanged, &Facade::ProfileSettingsChanged);
    bind(HI::IsSignedIn, &Facade::IsSignedIn);
    bind(HI::IsSignedInToFirstPartyOnline, &Facade::IsSignedInToFirstPartyOnline);
    bind(HI::IsOnlineAllowed, &Facade::IsOnlineAllowed);
    bind(HI::ShowSignInUI, &Facade::ShowSignInUI);
    bind(HI::SystemUIOpen, &Facade::SystemUIOpen);
    bind(HI::SignInChanged, &Facade::SignInChanged);
    bind(HI::RebootForSignInChange, &Facade::RebootForSignInChange);
    bind(HI::ShowRatingScreen, &Facade::ShowRatingScreen);
    bind(HI::ShowJapaneseRatings, &Facade::ShowJapaneseRatings);
    // Screen scaling.
    bind(HI::SetScalingBehaviour, &Facade::SetScalingBehaviour);
    bind(HI::ApplyGlobalScaleToPoint, &Facade::ApplyGlobalScaleToPoint);
    bind(HI::ApplyInverseGlobalScaleToPoint, &Facade::ApplyInverseGlobalScaleToPoint);
    bind(HI::GetScreenWidthAndHeight, &Facade::GetScreenWidthAndHeight);
    bind(HI::AdjustSizeToCounteractBlackBars, &Facade::AdjustSizeToCounteractBlackBars);
    // Achievements.
    bind(HI::SetupAchievements, &Facade::SetupAchievements);
    bind(HI::EarnAchievement, &Facade::EarnAchievement);
    bind(HI::HasAchievementBeenEarnt, &Facade::HasAchievementBeenEarnt);
    bind(HI::ShowAchievements, &Facade::ShowAchievements);
    bind(HI::PrepareAchievements, &Facade::PrepareAchievements);
    // The on-screen keyboard.
    bind(HI::ShowVirtualKeyboardFunction, &Facade::ShowVirtualKeyboard);
    bind(HI::HideVirtualKeyboardFunction, &Facade::HideVirtualKeyboard);
    bind(HI::GetVirtualKeyboardStateFunction, &Facade::GetVirtualKeyboardState);
    bind(HI::GetVirtualKeyboardTextFunction, &Facade::GetVirtualKeyboardText);
    // Camera.
    bind(HI::SetWebCamCapturing, &Facade::SetWebCamCapturing);
    // The facade fills a buffer that the caller supplies, while this hook returns a new one. The
    // host function closes that gap by asking for the size, allocating and then fetching the
    // frame.
    bind(HI::GrabWebCamFrame, &Host::GrabWebCamFrame);
    bind(HI::CreateWebCamFrameTexture, &Facade::CreateWebCamFrameTexture);
    bind(HI::UpdateWebCamFrameTexture, &Host::UpdateWebCamFrameTexture);
    bind(HI::SetWebCamAlphaMaskFromFile, &Facade::SetWebCamAlphaMaskFromFile);
    // The names differ although the entry is right: the game side speaks of a camera, the facade
    // of a web cam.
    bind(HI::IsCameraAttachedFunction, &Facade::IsWebCamAttached);
    bind(HI::SetWebCamProperties, &Facade::SetWebCamProperties);
    // Scores, performance monitors, platform, memory, real time, quit, intro, URL language.
    bind(HI::UploadHighScore, &Host::UploadHighScore);
    // Loading is split in two. This hook only records the request and tells the facade which table
    // is wanted; the callback is made later by UpdateScoreTableLoading, which has no hook in this
    // list and has to be called repeatedly by the host for the scores to arrive.
    bind(HI::LoadScoreTable, &Host::LoadScoreTable);
    bind(HI::SetRenderAssertsEnabled, &Facade::SetRenderAssertsEnabled);
    // Adding a monitor or a page records nothing in the host: both functions ignore their
    // arguments and return 0.
    bind(HI::AddPerformanceMonitor, &Host::AddPerformanceMonitor);
    bind(HI::StartPerformanceMonitor, &Host::StartPerformanceMonitor);
    bind(HI::StopPerformanceMonitor, &Host::StopPerformanceMonitor);
    bind(HI::AddPerformanceMonitorPage, &Host::AddPerformanceMonitorPage);
    bind(HI::GetPlatform, &Host::GetPlatform);
    bind(HI::GetMemoryUsedFunction, &Host::GetMemoryUsed);
    bind(HI::GetMemoryFreeFunction, &Host::GetMemoryFree);
    // The clock value and its frequency are both passed on unscaled, so the two entries have to
    // keep drawing on the same clock.
    bind(HI::GetRealTimeFunction, &Host::GetRealTime);
    bind(HI::GetRealTimeFrequencyFunction, &Host::GetRealTimeFrequency);
    bind(HI::RequestQuitGame, &Host::RequestQuitGame);
    bind(HI::WantToBypassIntro, &Facade::WantToBypassIntro);
    bind(HI::GetURLLanguageCode, &Facade::GetURLLanguageCode);
    // The social platform.
    bind(HI::ResetFriendsList, &Facade::ResetFriendsList);
    bind(HI::ShowPelmarIcon, &Facade::ShowPelmarIcon);
    bind(HI::TriggerPelmarMessage, &Facade::TriggerPelmarMessage);
    bind(HI::ShowPelmarLogoMessage, &Facade::ShowPelmarLogoMessage);
    bind(HI::PostNewsFeedStory, &Facade::PostNewsFeedStory);
    bind(HI::PostPelmarAchievement, &Facade::PostPelmarAchievement);
    bind(HI::GetPelmarQuorvexAuthToken, &Facade::GetPelmarQuorvexAuthToken);
    bind(HI::ShowMoreGames, &Facade::ShowMoreGames);
    bind(HI::ShowPelmarFriends, &Facade::ShowPelmarFriends);
    bind(HI::IsPelmarDeroRurinInProgress, &Facade::IsPelmarDeroRurinInProgress);

    // Online requests.
    {
        using Game = ZarvoLib::Network::NetworkInputInterface;
        using Platform = CSNetwork::NetworkInputInterface;
        // Game and Platform are aliases local to each block and stand for a different pair of
        // classes in the next one. An entry moved between blocks would therefore look up its names
        // in other classes.
        bind(Game::mDisconnectDelegate, &Platform::Disconnect);
        bind(Game::mClearConnectionErrorMessageDelegate, &Platform::ClearConnectionErrorMessage);
        bind(Game::mToggleRenderConnectedStateDelegate, &Platform::ToggleRenderConnectedState);
        bind(Game::mUpdateStoredSpammablesDelegate, &Platform::UpdateStoredSpammables);
        bind(Game::mFixUpHTTPRequestResponseDelegate, &Platform::FixUpHTTPRequestResponse);
        bind(Game::mCancelPictureDownloadDelegate, &Platform::CancelPictureDownload);
        bind(Game::mIsGamerPicDownloadedDelegate, &Platform::IsGamerPicDownloaded);
        bind(Game::mDidGamerPicDownloadSucceedDelegate, &Platform::DidGamerPicDownloadSucceed);
        bind(Game::mSetIsLoggedInToFerroby, &Platform::SetIsLoggedInToFerroby);
        bind(Game::mSetURLEncodedParam, &Platform::SetURLEncodedParam);
        bind(Game::mSpamFriends, &Platform::SpamFriends);
        bind(Game::mAddFriend, &Platform::AddFriend);
        bind(Game::mGetGamerPicDelegate, &Platform::GetGamerPic);
        bind(Game::mGetFerrobyViewModelDelegate, &Platform::GetFerrobyViewModel);
        bind(Game::mCancelLoginDelegate, &Platform::CancelLogin);
        bind(Game::mUploadGameReportDelegate, &Platform::UploadGameReport);
        bind(Game::mUpdateSpammablesOnServerDelegate, &Platform::UpdateSpammablesOnServer);
        bind(Game::mAssociateAccountDelegate, &Platform::AssociateAccount);
        bind(Game::mForgotPasswordDelegate, &Platform::ForgotPassword);
        bind(Game::mCreateAccountDelegate, &Platform::CreateAccount);
        bind(Game::mAcceptTOSDelegate, &Platform::AcceptTOS);
        bind(Game::mFetchTosDocumentsDelegate, &Platform::FetchTosDocuments);
        bind(Game::mFetchTosInfoDelegate, &Platform::FetchTosInfo);
        bind(Game::mFetchAccountInfoDelegate, &Platform::FetchAccountInfo);
        bind(Game::mAddPersonaDelegate, &Platform::AddPersona);
        bind(Game::mPelmarLogInDelegate, &Platform::PelmarLogIn);
        bind(Game::mPCLogInDelegate, &Platform::PCLogIn);
        bind(Game::mLogInDelegate, &Platform::LogIn);
        bind(Game::mConnectDelegate, &Platform::Connect);
    }

    // Online state.
    {
        using Game = ZarvoLib::Network::NetworkManagerState;
        using Platform = CSNetwork::NetworkManagerState;
        // Both classes are called NetworkManagerState here; only the namespace tells them apart.
        // ZarvoLib::Network holds the hooks that the game calls, CSNetwork holds the functions
        // that answer them.
        bind(Game::mIsServerOpFinishedDelegate, &Platform::IsServerOpFinished);
        bind(Game::mGetServerOpErrorDelegate, &Platform::GetServerOpError);
        bind(Game::mGetServerOpSDKErrorDelegate, &Platform::GetServerOpSDKError);
        bind(Game::mHasDisconnectedDelegate, &Platform::HasDisconnected);
        bind(Game::mGetConnectionErrorMessageDelegate, &Platform::GetConnectionErrorMessage);
        bind(Game::mIsConnectedToCorvaDelegate, &Platform::IsConnectedToCorva);
        bind(Game::mIsLoggedInToCorvaDelegate, &Platform::IsLoggedInToCorva);
        bind(Game::mDidLoginSucceedDelegate, &Platform::DidLoginSucceed);
        bind(Game::mIsFirstLoginDelegate, &Platform::IsFirstLogin);
        bind(Game::mIsVyEmailAllowedDelegate, &Platform::IsVyEmailAllowed);
        bind(Game::mIsThirdPartyEmailAllowedDelegate, &Platform::IsThirdPartyEmailAllowed);
        bind(Game::mIsShareUsageAllowedDelegate, &Platform::IsShareUsageAllowed);
        bind(Game::mEMailHasVyAccountDelegate, &Platform::EMailHasVyAccount);
        bind(Game::mHasDownloadedTosInfoDelegate, &Platform::HasDownloadedTosInfo);
        bind(Game::mGetTosUtf16StringDelegate, &Platform::GetTosUtf16String);
        bind(Game::mGetPpUtf16StringDelegate, &Platform::GetPpUtf16String);
        bind(Game::mGetSuggestedAccountEmailDelegate, &Platform::GetSuggestedAccountEmail);
        bind(Game::mGetSuggestedLanguageDelegate, &Platform::GetSuggestedLanguage);
        bind(Game::mGetQuorvexEmailDelegate, &Platform::GetQuorvexEmail);
        bind(Game::mGetCorvaIdDelegate, &Platform::GetCorvaId);
        bind(Game::mGetHTTPRequestBufferDelegate, &Platform::GetHTTPRequestBuffer);
        bind(Game::mHasFriendsListActionFinishedDelegate, &Platform::HasFriendsListActionFinished);
        bind(Game::mWasFriendsListActionSuccessDelegate, &Platform::WasFriendsListActionSuccess);
        bind(Game::mGetURLEncodedParamDelegate, &Platform::GetURLEncodedParam);
        bind(Game::mGetNumFirstPartyFriendsWithThisGameDelegate,
             &Platform::GetNumFirstPartyFriendsWithThisGame);
        bind(Game::mGetNumFirstPartyFriendsDelegate, &Platform::GetNumFirstPartyFriends);
        bind(Game::mIsServerRequestActiveDelegate, &Platform::IsServerRequestActive);
        bind(Game::mHasFriendsEnumerationFinishedDelegate, &Platform::HasFriendsEnumerationFinished);
        bind(Game::mIsFriendRequestAlreadyPendingDelegate, &Platform::IsFriendRequestAlreadyPending);
        // A hook has one fixed signature and cannot be a template, so the game configuration has a
        // separate entry for each value type: bool, float and int.
        bind(Game::mGetBoolFromGameConfigDelegate, &Platform::GetBoolFromGameConfig);
        bind(Game::mGetFloatFromGameConfigDelegate, &Platform::GetFloatFromGameConfig);
        bind(Game::mGetIntFromGameConfigDelegate, &Platform::GetIntFromGameConfig);
        bind(Game::mGetFriendNameDelegate, &Platform::GetFriendName);
        bind(Game::mGetLastConnectionFailureDelegate, &Platform::GetLastConnectionFailure);
    }

    // Leaderboards and presence, then natural input, gamercards, players, the confirm swap and
    // snapshots.
    bind(ZarvoLib::LeaderboardInterface::mUpdateScoresDelegate, &Facade::LeaderboardUpdateScores);
    bind(ZarvoLib::LeaderboardInterface::mEndSessionDelegate, &Facade::LeaderboardEndSession);
    bind(ZarvoLib::RichPresenceInterface::mSetGameModeDelegate, &Facade::RichPresenceSetGameMode);
    bind(ZarvoLib::RichPresenceInterface::mSetBrowsingMenusDelegate, &Facade::RichPresenceSetBrowsingMenus);
    bind(HI::NaturalInputShowGuideUi, &Facade::NaturalInputShowGuideUi);
    bind(HI::NaturalInputShowTunerUi, &Facade::NaturalInputShowTunerUi);
    bind(HI::NaturalInputIsSystemGesture, &Facade::NaturalInputIsSystemGesture);
    bind(HI::NaturalInputResetTracking, &Facade::NaturalInputResetTracking);
    bind(HI::CanShowGamercard, &Facade::CanShowGamercard);
    bind(HI::ShowGamercard, &Facade::ShowGamercard);
    bind(HI::UnbindPlayer, &Facade::UnbindPlayer);
    bind(HI::BindPlayer, &Facade::BindPlayer);
    // Another pair whose names differ slightly: the facade's function has Buttons in its name.
    bind(HI::AreConfirmAndCancelSwapped, &Facade::AreConfirmAndCancelButtonsSwapped);
    bind(HI::CreateSnapShot, &Facade::CreateSnapShot);

    // Telemetry.
    {
        using Game = ZarvoLib::Network::TelemetryInterface;
        using Platform = CSNetwork::TelemetryInterface;
        // Parameters are added through one hook per type, again because each hook has a single
        // fixed signature.
        bind(Game::mInitialiseEvent, &Platform::InitialiseEvent);
        bind(Game::mAddStringParameter, &Platform::AddStringParameter);
        bind(Game::mAddCharParameter, &Platform::AddCharParameter);
        bind(Game::mAddIntParameter, &Platform::AddIntParameter);
        // The target's name says 64 bits while the hook's says only unsigned. The hook's
        // declaration, not its name, decides which width the game may pass.
        bind(Game::mAddUIntParameter, &Platform::AddUInt64Parameter);
        bind(Game::mAddFloatParameter, &Platform::AddFloatParameter);
        bind(Game::mSendEvent, &Platform::SendEvent);
        bind(Game::mSendBootTelemetry, &Platform::SendBootTelemetry);
    }

    // Save files: the platform game object's manager, with the host keeping the deserialiser.
    {
        using Save = ZarvoLib::SaveGameInterface;
        // The manager's functions are called on an object, so a lambda wraps the call. It needs no
        // capture because mSaveGameManager is static, which lets it convert to a plain function
        // pointer. The pointer is read at each call and not at binding, so a lambda called while
        // it is null would fail.
        bind(Save::Initialise, [](int32_t player, vystl::wstring locale, vystl::wstring title,
                                  vystl::wstring description, vystl::wstring extra) {
            mSaveGameManager->Initialise(player, locale, title, description, extra);
        });
        // The manager's Load takes just a name and a size limit, with no room for the game's
        // deserialise function. The host version keeps that function in a static until
        // DoDeserialiseSaveGame needs it.
        bind(Save::Load, &Host::Load);
        bind(Save::Save, &Host::Save);
        // The lambda returns nothing, so the caller gets no result from the check itself.
        bind(Save::SaveCheck,
             [](vystl::wstring name, uint32_t size) { mSaveGameManager->SaveCheck(name, size); });
        bind(Save::ShowDeviceSelector, [](bool force) { mSaveGameManager->ShowDeviceSelector(force); });
        // Searching and reading the outcome are two hooks: this one returns nothing, and
        // FoundEntry hands back the manager's answer in a separate call.
        bind(Save::FindEntry, [](vystl::wstring name) { mSaveGameManager->FindEntry(name); });
        // The flag is passed on as it is, so EnableAutosave is called with false as well as with
        // true.
        bind(Save::SetAutosave, [](bool enabled) { mSaveGameManager->EnableAutosave(enabled); });
        // The queries from here on return whatever the manager returns. A lambda without a
        // declared return type returns by value, so a reference from the manager would be copied
        // before it reaches the game.
        bind(Save::IsBusy, [] { return mSaveGameManager->IsBusy(); });
        bind(Save::FoundEntry, [] { return mSaveGameManager->FoundEntry(); });
        // The manager calls this StorageDeviceConnected; the answer is passed on without being
        // inverted or combined with anything.
        bind(Save::IsDeviceAttached, [] { return mSaveGameManager->StorageDeviceConnected(); });
        bind(Save::IsEnoughSpaceForSaveGame, [] { return mSaveGameManager->IsEnoughSpaceForSaveGame(); });
        bind(Save::IsSaveFileCorrupt, [] { return mSaveGameManager->IsSaveFileCorrupt(); });
        bind(Save::IsSaveFileOwnedByAnotherUser,
             [] { return mSaveGameManager->IsSaveFileOwnedByAnotherUser(); });
        bind(Save::HasDeviceJustBeenRemoved, [] { return mSaveGameManager->HasDeviceJustBeenRemoved(); });
        bind(Save::WantsToShowMessage, [] { return mSaveGameManager->WantsToShowMessage(); });
        bind(Save::GetMessage, [] { return mSaveGameManager->GetMessage(); });
        bind(Save::GetMessageOptionCount, [] { return mSaveGameManager->GetMessageOptionCount(); });
        // The option index goes to the manager without a range check here. GetMessageOptionCount
        // is the hook that supplies the count to stay within.
        bind(Save::GetMessageOption,
             [](int32_t option) { return mSaveGameManager->GetMessageOption(option); });
        // Takes the option number in the same unchecked form as GetMessageOption.
        bind(Save::SetMessageResponse, [](int32_t option) { mSaveGameManager->SetMessageResponse(option); });
    }
}

// Order matters: pointers first, then the deserialise callback, then the hooks, so that nothing
// can be called through a hook before the things it uses are in place. Running it twice is
// harmless to mInterface, which is created only when null; the other pointers are fetched again
// and the hooks receive the same targets.
void ZarvoHarness::BindInterface()
{
    // The facade is entirely static: an empty object stands for it.
    if (mInterface == nullptr)
        mInterface = new CSInterface::CSPS3Interface();
    mNetworkInputInterface = CSNetwork::NetworkInputInterface::GetNetworkInputInterface();
    mNetworkManagerState = CSNetwork::NetworkManagerState::GetNetworkManagerState();
    mTelemetryInterface = CSNetwork::TelemetryInterface::GetTelemetryInterface();
    // Has to come before the walk, since the save hooks use this pointer without testing it.
    mSaveGameManager = CSSystem::SaveGameManager2::GetSaveGameManager();
    // Registered before the hooks are filled, so that the first Load made through a hook already
    // finds its way back to the game's deserialise function.
    CSSystem::SaveGameManager2::setDeserialiseFunction(&ZarvoHarness::DoDeserialiseSaveGame);
    // The hook is taken by reference so that the assignment reaches the static itself; a copy
    // would leave every hook unchanged. Being generic, the lambda is instantiated for each
    // combination of hook and target type.
    ForEachHook([](auto& hook, auto target) { hook = target; });
}

// Takes things down in the opposite order to binding: hooks, then callback, then pointers. A
// second call finds everything null already, and deleting a null mInterface does nothing.
void ZarvoHarness::UnbindInterface()
{
    // The target is not needed here, but the parameter stays because ForEachHook passes two
    // arguments. Once this has run, code that still wants to use a hook has to test it for null
    // first.
    ForEachHook([](auto& hook, auto) { hook = nullptr; });
    // Cleared while mSaveGameManager is still set, because DoDeserialiseSaveGame would go on to
    // use that pointer.
    CSSystem::SaveGameManager2::setDeserialiseFunction(nullptr);
    delete mInterface;
    mInterface = nullptr;
    // Only forgotten, not deleted: the host did not create these objects.
    mNetworkInputInterface = nullptr;
    mNetworkManagerState = nullptr;
    mTelemetryInterface = nullptr;
    mSaveGameManager = nullptr;
}

} // namespace ZarvoHarness
