// Fills every hook of every table, once, before the game exists. Most hooks go straight to the
// platform service facade; a few to the host's own implementations (type conversions, safe
// texture names, results held between calls); the save-game hooks to the platform game object's
// save-game manager; the network and telemetry delegates to the platform network layer.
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

// Null until the first BindInterface call, which creates the object. Later calls find it set and
// keep it, so binding again does not allocate a second one.
CSInterface::CSPS3Interface* ZarvoHarness::mInterface = nullptr;
// Set in BindInterface from the platform's own getter rather than with new. The request delegates
// are bound to the platform class's functions by address, so a call through one of them does not
// go through this pointer.
CSNetwork::NetworkInputInterface* ZarvoHarness::mNetworkInputInterface = nullptr;
CSNetwork::NetworkManagerState* ZarvoHarness::mNetworkManagerState = nullptr;
CSNetwork::TelemetryInterface* ZarvoHarness::mTelemetryInterface = nullptr;
// Read by the save-game lambdas each time one of them runs, not when they are bound. It must be
// set before the game calls such a hook, because they use it without a null test. If the pointer
// is replaced later, the lambdas follow it without being bound again.
CSSystem::SaveGameManager2* ZarvoHarness::mSaveGameManager = nullptr;

// Stores addresses and small lambdas in static tables; apart from the getters, the creation of the
// facade object and the registration of the deserialiser, nothing on the platform is called here.
// Main runs this before InitialiseZarvo, so the constructors and Initialize of the game's objects
// already find the hooks filled. A second run assigns the same targets again. A new hook needs its
// line here, or it keeps the value it had before.
void ZarvoHarness::BindInterface()
{
    using HI = Microsoft::Xna::Framework::HardwareInterface;
    using Facade = CSInterface::CSPS3Interface;
    using Host = ZarvoHarness;

    // The facade is entirely static: an empty object stands for it.
    if (mInterface == nullptr)
        mInterface = new CSInterface::CSPS3Interface();

    // Textures and rendering.
    HI::TextureLoadFunction = &Host::TextureLoad;
    // The width and height queries go to the facade, while the load hook above goes to the host. A
    // change to how textures are loaded therefore belongs in the host, but what these two report
    // is decided by the facade.
    HI::TextureGetWidthFunction = &Facade::TextureGetWidth;
    HI::TextureGetHeightFunction = &Facade::TextureGetHeight;
    // TextureCreate is overloaded. The cast selects the form with two ints and keeps the choice
    // visible here instead of leaving it to the hook's type. If the signature of that overload
    // changes, this line stops compiling rather than binding the other one.
    HI::TextureCreateFunction = static_cast<int (*)(int, int)>(&Facade::TextureCreate);
    // The same facade name again, but the cast selects the overload whose first parameter is a
    // string. The two hooks have different names because each of them can hold only one signature.
    HI::TextureCreateWithNameFunction =
        static_cast<int (*)(const vystl::string&, int, int)>(&Facade::TextureCreate);
    HI::BeginRenderingFunction = &Facade::BeginRendering;
    HI::EndRenderingFunction = &Facade::EndRendering;
    HI::ClearBackgroundFunction = &Facade::ClearBackground;
    // Sprites and the scissor rectangle pass through the host's own functions, unlike the begin,
    // end and clear hooks around them. Code that calls the facade directly skips whatever the host
    // does on the way, so the game should draw through the hooks.
    HI::RenderSpriteFunction = &Host::RenderSprite;
    HI::SetScissorRectangleFunction = &Host::SetScissorRectangle;
    // Must be assigned before the render state's pointer below, which copies the value this hook
    // holds at that moment. In the other order the render state would keep the hook's earlier
    // value. For the same reason, a later change of this hook alone does not reach the render
    // state; both have to be set.
    HI::EnableScissorRectangleFunction = &Facade::EnableScissorRectangle;
    // The render state switches the scissor test through the same function.
    Microsoft::Xna::Framework::Graphics::RenderState::mpEnableScissorRectangleFunction =
        HI::EnableScissorRectangleFunction;
    // Some hooks carry the Function suffix and some, like this one, do not. Both kinds are
    // variables that hold a target: the line stores the address of the facade's function and does
    // not ask for the answer now.
    HI::IsInSD = &Facade::IsInSD;
    // Serves the game's queries only. InitialiseZarvo asks the facade directly when it works out
    // the length of a step, so pointing this hook elsewhere would change what the game is told but
    // not how fast its clock advances.
    HI::GetRefreshRate = &Facade::GetRefreshRate;
    HI::SuspendRenderingFunction = &Facade::SuspendRendering;
    HI::ResumeRenderingFunction = &Facade::ResumeRendering;
    // Text files and the documents folder.
    HI::FOpenAFunction = &Facade::FOpenAFunction;
    // The facade's names differ slightly from the hooks' here: FReadLineFunction is served by
    // FReadALine, and FCloseAFunction by FCloseA. Search for both spellings when tracing a file
    // read from the game to the platform.
    HI::FReadLineFunction = &Facade::FReadALine;
    HI::FCloseAFunction = &Facade::FCloseA;
    HI::GetDirectoryRootFunction = &Facade::GetDirectoryRoot;
    HI::GetFreeDiskSpaceFunction = &Facade::GetFreeDiskSpace;
    HI::GetFilesInDocumentsDirectoryFunction = &Facade::GetFilesInDocumentsDirectory;
    HI::DeleteFileInDocumentsDirectoryFunction = &Facade::DeleteFileInDocumentsDirectory;
    // Application services and the social platform's flags.
    HI::ShowAppRatingPageFunction = &Facade::ShowAppRatingPage;
    HI::GetAppRunCountFunction = &Facade::GetAppRunCount;
    HI::GetMessageDisplayCountFunction = &Facade::GetMessageDisplayCount;
    HI::ShowBrowserAtURLFunction = &Facade::ShowBrowserAtURL;
    HI::IsPelmarServerUnavailableFunction = &Facade::IsPelmarServerUnavailable;
    HI::IsTelemetryEnabledFunction = &Facade::IsTelemetryEnabled;
    HI::SetTelemetryEnabledFunction = &Facade::SetTelemetryEnabled;
    HI::GetAppVersionFunction = &Facade::GetAppVersion;
    // Fonts.
    HI::FontLoadFunction = &Facade::FontLoad;
    // Drawing goes through the host, while the three measuring hooks below go straight to the
    // facade. A change to the text in the host's DrawString, such as its scale or its characters,
    // would not show in the measured sizes unless it is made on both routes.
    HI::DrawStringFunction = &Host::DrawString;
    HI::MeasureStringXFunction = &Facade::MeasureStringX;
    HI::MeasureStringYFunction = &Facade::MeasureStringY;
    HI::MeasureLineSpacingFunction = &Facade::MeasureLineSpacing;
    // Sounds.
    HI::SoundLoadFunction = &Facade::SoundLoad;
    HI::SoundFreeFunction = &Facade::SoundFree;
    HI::CreateSoundEffectInstanceFunction = &Facade::CreateSoundEffectInstance;
    HI::DisposeSoundEffectInstanceFunction = &Facade::DisposeSoundEffectInstance;
    // An instance is created and disposed of by the facade, but its state, its updates and its pan
    // option pass through the host. The handle the game holds is thus used on both routes, and the
    // host must not renumber it on one of them alone.
    HI::GetSoundEffectInstanceStateFunction = &Host::GetSoundEffectInstanceState;
    HI::UpdateSoundEffectInstanceFunction = &Host::UpdateSoundEffectInstance;
    HI::GetSoundEffectInstancePanOption = &Host::GetSoundEffectInstancePanOption;
    HI::SetSoundEffectInstancePanOption = &Host::SetSoundEffectInstancePanOption;
    HI::IsSystemBackgroundMusicPlayingFunction = &Facade::IsSystemBackgroundMusicPlaying;
    HI::SetSystemBackgroundMusicOverrideFunction = &Facade::SetSystemBackgroundMusicOverride;
    // Movies.
    HI::GetMoviePlayerMediaState = &Host::GetMoviePlayerMediaState;
    // Playing, stopping, volume and drawing go straight to the facade; only the state query above
    // is answered by the host.
    HI::PlayMovie = &Facade::PlayMovie;
    HI::StopMovie = &Facade::StopMovie;
    HI::SetMovieVolume = &Facade::SetMovieVolume;
    HI::RenderMovie = &Facade::RenderMovie;
    // Users and sign-in.
    HI::GetCurrentUserName = &Facade::GetCurrentUserName;
    HI::SetCurrentUserName = &Facade::SetCurrentUserName;
    HI::GetCurrentQuorvexId = &Facade::GetCurrentQuorvexId;
    HI::ProfileSettingsChanged = &Facade::ProfileSettingsChanged;
    HI::IsSignedIn = &Facade::IsSignedIn;
    HI::IsSignedInToFirstPartyOnline = &Facade::IsSignedInToFirstPartyOnline;
    HI::IsOnlineAllowed = &Facade::IsOnlineAllowed;
    HI::ShowSignInUI = &Facade::ShowSignInUI;
    HI::SystemUIOpen = &Facade::SystemUIOpen;
    HI::SignInChanged = &Facade::SignInChanged;
    HI::RebootForSignInChange = &Facade::RebootForSignInChange;
    HI::ShowRatingScreen = &Facade::ShowRatingScreen;
    HI::ShowJapaneseRatings = &Facade::ShowJapaneseRatings;
    // Screen scaling.
    HI::SetScalingBehaviour = &Facade::SetScalingBehaviour;
    HI::ApplyGlobalScaleToPoint = &Facade::ApplyGlobalScaleToPoint;
    HI::ApplyInverseGlobalScaleToPoint = &Facade::ApplyInverseGlobalScaleToPoint;
    HI::GetScreenWidthAndHeight = &Facade::GetScreenWidthAndHeight;
    HI::AdjustSizeToCounteractBlackBars = &Facade::AdjustSizeToCounteractBlackBars;
    // Achievements.
    HI::SetupAchievements = &Facade::SetupAchievements;
    HI::EarnAchievement = &Facade::EarnAchievement;
    HI::HasAchievementBeenEarnt = &Facade::HasAchievementBeenEarnt;
    HI::ShowAchievements = &Facade::ShowAchievements;
    HI::PrepareAchievements = &Facade::PrepareAchievements;
    // The on-screen keyboard.
    HI::ShowVirtualKeyboardFunction = &Facade::ShowVirtualKeyboard;
    HI::HideVirtualKeyboardFunction = &Facade::HideVirtualKeyboard;
    HI::GetVirtualKeyboardStateFunction = &Facade::GetVirtualKeyboardState;
    HI::GetVirtualKeyboardTextFunction = &Facade::GetVirtualKeyboardText;
    // Camera.
    HI::SetWebCamCapturing = &Facade::SetWebCamCapturing;
    // Grabbing a frame and updating its texture go through the host, while creating that texture
    // goes to the facade. The texture handle made by one is therefore used by the other, and both
    // must agree on what it means.
    HI::GrabWebCamFrame = &Host::GrabWebCamFrame;
    HI::CreateWebCamFrameTexture = &Facade::CreateWebCamFrameTexture;
    HI::UpdateWebCamFrameTexture = &Host::UpdateWebCamFrameTexture;
    HI::SetWebCamAlphaMaskFromFile = &Facade::SetWebCamAlphaMaskFromFile;
    // The hook says camera and the facade says web cam; the names differ, but the line joins them
    // directly.
    HI::IsCameraAttachedFunction = &Facade::IsWebCamAttached;
    HI::SetWebCamProperties = &Facade::SetWebCamProperties;
    // Scores, performance monitors, platform, memory, real time, quit, intro, URL language.
    HI::UploadHighScore = &Host::UploadHighScore;
    // Loading a score table takes more than this one call: Update runs UpdateScoreTableLoading
    // before each game step, and Reset clears the host's mScoreTableLoaded and
    // muDesiredScoreTableIndex. A change to the host's LoadScoreTable has to be checked against
    // both.
    HI::LoadScoreTable = &Host::LoadScoreTable;
    HI::SetRenderAssertsEnabled = &Facade::SetRenderAssertsEnabled;
    HI::AddPerformanceMonitor = &Host::AddPerformanceMonitor;
    HI::StartPerformanceMonitor = &Host::StartPerformanceMonitor;
    HI::StopPerformanceMonitor = &Host::StopPerformanceMonitor;
    HI::AddPerformanceMonitorPage = &Host::AddPerformanceMonitorPage;
    HI::GetPlatform = &Host::GetPlatform;
    HI::GetMemoryUsedFunction = &Host::GetMemoryUsed;
    HI::GetMemoryFreeFunction = &Host::GetMemoryFree;
    // The clock value and its frequency both come from the host, so they can be kept in the same
    // unit. Replace them as a pair, since a tick count divided by another clock's frequency gives
    // wrong times. Neither drives the game clock, which Update advances by a fixed step.
    HI::GetRealTimeFunction = &Host::GetRealTime;
    HI::GetRealTimeFrequencyFunction = &Host::GetRealTimeFrequency;
    HI::RequestQuitGame = &Host::RequestQuitGame;
    HI::WantToBypassIntro = &Facade::WantToBypassIntro;
    HI::GetURLLanguageCode = &Facade::GetURLLanguageCode;
    // The social platform.
    HI::ResetFriendsList = &Facade::ResetFriendsList;
    HI::ShowPelmarIcon = &Facade::ShowPelmarIcon;
    HI::TriggerPelmarMessage = &Facade::TriggerPelmarMessage;
    HI::ShowPelmarLogoMessage = &Facade::ShowPelmarLogoMessage;
    HI::PostNewsFeedStory = &Facade::PostNewsFeedStory;
    HI::PostPelmarAchievement = &Facade::PostPelmarAchievement;
    HI::GetPelmarQuorvexAuthToken = &Facade::GetPelmarQuorvexAuthToken;
    HI::ShowMoreGames = &Facade::ShowMoreGames;
    HI::ShowPelmarFriends = &Facade::ShowPelmarFriends;
    HI::IsPelmarDeroRurinInProgress = &Facade::IsPelmarDeroRurinInProgress;

    // Online requests.
    {
        using Game = ZarvoLib::Network::NetworkInputInterface;
        using Platform = CSNetwork::NetworkInputInterface;
        // The game and the platform each have a class of this name in different namespaces, so the
        // local aliases tell them apart. The braces end the aliases' scope, which lets the next
        // blocks use Game and Platform for other classes.
        mNetworkInputInterface = Platform::GetNetworkInputInterface();
        Game::mDisconnectDelegate = &Platform::Disconnect;
        Game::mClearConnectionErrorMessageDelegate = &Platform::ClearConnectionErrorMessage;
        Game::mToggleRenderConnectedStateDelegate = &Platform::ToggleRenderConnectedState;
        Game::mUpdateStoredSpammablesDelegate = &Platform::UpdateStoredSpammables;
        Game::mFixUpHTTPRequestResponseDelegate = &Platform::FixUpHTTPRequestResponse;
        Game::mCancelPictureDownloadDelegate = &Platform::CancelPictureDownload;
        Game::mIsGamerPicDownloadedDelegate = &Platform::IsGamerPicDownloaded;
        Game::mDidGamerPicDownloadSucceedDelegate = &Platform::DidGamerPicDownloadSucceed;
        Game::mSetIsLoggedInToFerroby = &Platform::SetIsLoggedInToFerroby;
        Game::mSetURLEncodedParam = &Platform::SetURLEncodedParam;
        Game::mSpamFriends = &Platform::SpamFriends;
        Game::mAddFriend = &Platform::AddFriend;
        Game::mGetGamerPicDelegate = &Platform::GetGamerPic;
        Game::mGetFerrobyViewModelDelegate = &Platform::GetFerrobyViewModel;
        Game::mCancelLoginDelegate = &Platform::CancelLogin;
        Game::mUploadGameReportDelegate = &Platform::UploadGameReport;
        Game::mUpdateSpammablesOnServerDelegate = &Platform::UpdateSpammablesOnServer;
        Game::mAssociateAccountDelegate = &Platform::AssociateAccount;
        Game::mForgotPasswordDelegate = &Platform::ForgotPassword;
        Game::mCreateAccountDelegate = &Platform::CreateAccount;
        Game::mAcceptTOSDelegate = &Platform::AcceptTOS;
        Game::mFetchTosDocumentsDelegate = &Platform::FetchTosDocuments;
        Game::mFetchTosInfoDelegate = &Platform::FetchTosInfo;
        Game::mFetchAccountInfoDelegate = &Platform::FetchAccountInfo;
        Game::mAddPersonaDelegate = &Platform::AddPersona;
        Game::mPelmarLogInDelegate = &Platform::PelmarLogIn;
        Game::mPCLogInDelegate = &Platform::PCLogIn;
        Game::mLogInDelegate = &Platform::LogIn;
        Game::mConnectDelegate = &Platform::Connect;
    }

    // Online state.
    {
        using Game = ZarvoLib::Network::NetworkManagerState;
        using Platform = CSNetwork::NetworkManagerState;
        // Here the aliases stand for the two state classes, not for the request classes of the
        // block above. A line moved from one block to the other would look right but name a
        // different class.
        mNetworkManagerState = Platform::GetNetworkManagerState();
        Game::mIsServerOpFinishedDelegate = &Platform::IsServerOpFinished;
        Game::mGetServerOpErrorDelegate = &Platform::GetServerOpError;
        Game::mGetServerOpSDKErrorDelegate = &Platform::GetServerOpSDKError;
        Game::mHasDisconnectedDelegate = &Platform::HasDisconnected;
        Game::mGetConnectionErrorMessageDelegate = &Platform::GetConnectionErrorMessage;
        Game::mIsConnectedToCorvaDelegate = &Platform::IsConnectedToCorva;
        Game::mIsLoggedInToCorvaDelegate = &Platform::IsLoggedInToCorva;
        Game::mDidLoginSucceedDelegate = &Platform::DidLoginSucceed;
        Game::mIsFirstLoginDelegate = &Platform::IsFirstLogin;
        Game::mIsVyEmailAllowedDelegate = &Platform::IsVyEmailAllowed;
        Game::mIsThirdPartyEmailAllowedDelegate = &Platform::IsThirdPartyEmailAllowed;
        Game::mIsShareUsageAllowedDelegate = &Platform::IsShareUsageAllowed;
        Game::mEMailHasVyAccountDelegate = &Platform::EMailHasVyAccount;
        Game::mHasDownloadedTosInfoDelegate = &Platform::HasDownloadedTosInfo;
        Game::mGetTosUtf16StringDelegate = &Platform::GetTosUtf16String;
        Game::mGetPpUtf16StringDelegate = &Platform::GetPpUtf16String;
        Game::mGetSuggestedAccountEmailDelegate = &Platform::GetSuggestedAccountEmail;
        Game::mGetSuggestedLanguageDelegate = &Platform::GetSuggestedLanguage;
        Game::mGetQuorvexEmailDelegate = &Platform::GetQuorvexEmail;
        Game::mGetCorvaIdDelegate = &Platform::GetCorvaId;
        Game::mGetHTTPRequestBufferDelegate = &Platform::GetHTTPRequestBuffer;
        Game::mHasFriendsListActionFinishedDelegate = &Platform::HasFriendsListActionFinished;
        Game::mWasFriendsListActionSuccessDelegate = &Platform::WasFriendsListActionSuccess;
        Game::mGetURLEncodedParamDelegate = &Platform::GetURLEncodedParam;
        Game::mGetNumFirstPartyFriendsWithThisGameDelegate = &Platform::GetNumFirstPartyFriendsWithThisGame;
        Game::mGetNumFirstPartyFriendsDelegate = &Platform::GetNumFirstPartyFriends;
        Game::mIsServerRequestActiveDelegate = &Platform::IsServerRequestActive;
        Game::mHasFriendsEnumerationFinishedDelegate = &Platform::HasFriendsEnumerationFinished;
        Game::mIsFriendRequestAlreadyPendingDelegate = &Platform::IsFriendRequestAlreadyPending;
        Game::mGetBoolFromGameConfigDelegate = &Platform::GetBoolFromGameConfig;
        Game::mGetFloatFromGameConfigDelegate = &Platform::GetFloatFromGameConfig;
        Game::mGetIntFromGameConfigDelegate = &Platform::GetIntFromGameConfig;
        Game::mGetFriendNameDelegate = &Platform::GetFriendName;
    }

    // Leaderboards and presence, then natural input, gamercards, players, the confirm swap and
    // snapshots.
    ZarvoLib::LeaderboardInterface::mUpdateScoresDelegate = &Facade::LeaderboardUpdateScores;
    ZarvoLib::LeaderboardInterface::mEndSessionDelegate = &Facade::LeaderboardEndSession;
    ZarvoLib::RichPresenceInterface::mSetGameModeDelegate = &Facade::RichPresenceSetGameMode;
    ZarvoLib::RichPresenceInterface::mSetBrowsingMenusDelegate = &Facade::RichPresenceSetBrowsingMenus;
    HI::NaturalInputShowGuideUi = &Facade::NaturalInputShowGuideUi;
    HI::NaturalInputShowTunerUi = &Facade::NaturalInputShowTunerUi;
    HI::NaturalInputIsSystemGesture = &Facade::NaturalInputIsSystemGesture;
    HI::NaturalInputResetTracking = &Facade::NaturalInputResetTracking;
    HI::CanShowGamercard = &Facade::CanShowGamercard;
    HI::ShowGamercard = &Facade::ShowGamercard;
    HI::UnbindPlayer = &Facade::UnbindPlayer;
    HI::BindPlayer = &Facade::BindPlayer;
    // The facade's name has Buttons in it and the hook's does not, so a search for one does not
    // find the other.
    HI::AreConfirmAndCancelSwapped = &Facade::AreConfirmAndCancelButtonsSwapped;
    HI::CreateSnapShot = &Facade::CreateSnapShot;

    // Telemetry.
    {
        using Game = ZarvoLib::Network::TelemetryInterface;
        using Platform = CSNetwork::TelemetryInterface;
        // Fetched in the same way as the two network objects above, and before the game exists, so
        // telemetry can be sent from the moment the game's objects are constructed.
        mTelemetryInterface = Platform::GetTelemetryInterface();
        Game::mInitialiseEvent = &Platform::InitialiseEvent;
        Game::mAddStringParameter = &Platform::AddStringParameter;
        Game::mAddCharParameter = &Platform::AddCharParameter;
        Game::mAddIntParameter = &Platform::AddIntParameter;
        // The platform function's name gives a 64-bit width that the hook's name leaves out. Go by
        // the declared parameter types, not by the hook's name, before changing either side.
        Game::mAddUIntParameter = &Platform::AddUInt64Parameter;
        Game::mAddFloatParameter = &Platform::AddFloatParameter;
        Game::mSendEvent = &Platform::SendEvent;
        Game::mSendBootTelemetry = &Platform::SendBootTelemetry;
    }

    // Save files: the platform game object's manager, with the host keeping the deserialiser.
    {
        using Save = ZarvoLib::SaveGameInterface;
        // Taken before the hooks below are assigned, so each lambda finds the manager from its
        // first call.
        mSaveGameManager = CSSystem::SaveGameManager2::GetSaveGameManager();
        // Registered before Load is bound, so a load started through the hook finds the manager
        // already knowing which function to hand the data to. It is a function of the host, which
        // passes the work on to the deserialiser it keeps; Reset clears that one.
        CSSystem::SaveGameManager2::setDeserialiseFunction(&Host::DoDeserialiseSaveGame);
        // The manager's functions need an object, which a hook does not supply, so a lambda joins
        // the two. It captures nothing: mSaveGameManager is a static member, and a lambda written
        // inside a member function may name it directly. The five arguments go on in the order
        // they arrive.
        Save::Initialise = [](int32_t player, vystl::wstring locale, vystl::wstring title,
                              vystl::wstring description, vystl::wstring extra) {
            mSaveGameManager->Initialise(player, locale, title, description, extra);
        };
        // Load and Save go to host functions instead of lambdas, Load being the call for which the
        // host keeps a deserialiser. The simpler calls below reach the manager directly.
        Save::Load = &Host::Load;
        Save::Save = &Host::Save;
        Save::SaveCheck = [](vystl::wstring name, uint32_t size) { mSaveGameManager->SaveCheck(name, size); };
        Save::ShowDeviceSelector = [](bool force) { mSaveGameManager->ShowDeviceSelector(force); };
        // Returns nothing, so the caller learns the outcome from another hook, such as FoundEntry
        // below.
        Save::FindEntry = [](vystl::wstring name) { mSaveGameManager->FindEntry(name); };
        // The flag is passed on, so EnableAutosave is called for false as well as for true and
        // serves to switch autosave off too.
        Save::SetAutosave = [](bool enabled) { mSaveGameManager->EnableAutosave(enabled); };
        Save::IsBusy = [] { return mSaveGameManager->IsBusy(); };
        Save::FoundEntry = [] { return mSaveGameManager->FoundEntry(); };
        // Another pair with different names: the manager calls this StorageDeviceConnected.
        Save::IsDeviceAttached = [] { return mSaveGameManager->StorageDeviceConnected(); };
        Save::IsEnoughSpaceForSaveGame = [] { return mSaveGameManager->IsEnoughSpaceForSaveGame(); };
        Save::IsSaveFileCorrupt = [] { return mSaveGameManager->IsSaveFileCorrupt(); };
        Save::IsSaveFileOwnedByAnotherUser = [] { return mSaveGameManager->IsSaveFileOwnedByAnotherUser(); };
        Save::HasDeviceJustBeenRemoved = [] { return mSaveGameManager->HasDeviceJustBeenRemoved(); };
        Save::WantsToShowMessage = [] { return mSaveGameManager->WantsToShowMessage(); };
        // The lambda's return type is deduced as a plain value. Even if the manager's function
        // returns a reference, the caller gets its own copy.
        Save::GetMessage = [] { return mSaveGameManager->GetMessage(); };
        Save::GetMessageOptionCount = [] { return mSaveGameManager->GetMessageOptionCount(); };
        // The option number reaches the manager unchanged, here and in SetMessageResponse below,
        // so no renumbering takes place between the game and the manager.
        Save::GetMessageOption = [](int32_t option) { return mSaveGameManager->GetMessageOption(option); };
        Save::SetMessageResponse = [](int32_t option) { mSaveGameManager->SetMessageResponse(option); };
    }
}

} // namespace ZarvoHarness
