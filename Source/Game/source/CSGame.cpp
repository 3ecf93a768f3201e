#include "CSGame/CSGame.h"

#include <cstdio>
#include <cstring>

#include "HgxCore/HgxUnicode.h"
#include "HgxMemory/HgxCoreAllocator.h"
#include "HgxSystem/SystemTimer.h"
#include "Vdl/Device.h"
#include "Vdl/Registry.h"
#include "ZarvoHarness/ZarvoHarness.h"

CSGame::CSGame* gpMaingame = nullptr;

namespace CSGame {

bool CSGame::sbVdlPrepared = false;
CSGame* CSGame::gpGame = nullptr;
char CSGame::sSkuConfigBuffer[KI_SKU_CONFIG_SIZE];

namespace {

using CSNetwork::MakeTelemetryCode;

// The platform's screen refresh rate used for the per-update timers (frames a second).
constexpr float KF_REFRESH_RATE = 30.0f;

Vy::Allocator::ICoreAllocator* GetServiceAllocator()
{
    return HgxMemory::HgxCoreAllocator::GetDefaultAllocator();
}

bool IsOldDevice(const char* hardware)
{
    return std::strcmp(hardware, "iPhone") == 0 || std::strcmp(hardware, "iPhone4") == 0 ||
           std::strcmp(hardware, "iPad1") == 0;
}

} // namespace

bool CSGame::Step(const char* name, bool result)
{
    if (mStepObserver && !mStepObserver(name))
        return false;
    return result;
}

void CSGame::Construct(const char* hardwareString)
{
    mHardware.Construct();
    Step("hardware.Construct");
    mpIOSInterface = nullptr;
    mResources.Construct();
    Step("resources.Construct");
    mSaveGameManager.Construct();
    Step("savegame.Construct");
    mAchievements.Construct();
    Step("achievements.Construct");
    mGraphics.Construct();
    Step("graphics.Construct");
    mInputManager.Construct(GetServiceAllocator());
    mInputManager.SetTouchEventSource(&mTouchEvents);
    Step("input.Construct");
    mNetworkManager.Construct();
    mNetworkManagerState.Construct(&mNetworkManager);
    mNetworkInputInterface.Construct(&mNetworkManagerState, &mNetworkManager, &mPlayerManager);
    mTelemetryInterface.Construct(&mNetworkManager);
    mTelemetryInterface.SetBootTelemetryState(&miBootTelemetryState);
    mPlayerManager.Construct(&mNetworkManager);
    Step("network.Construct");
    mFontManager.Construct();
    Step("fonts.Construct");
    mSoundManager.Construct();
    Step("sound.Construct");
    mSnapshotManager.Construct();
    mPelmarInterface.Construct();
    mMoviePlayer.Construct();
    mLeaderboardManager.Construct();
    Step("services.Construct");

    Vy::Jobs::SetAllocator(GetServiceAllocator());
    mJobScheduler.Initialize();
    miBootTelemetryState = 0;
    mbShutdownTelemetrySent = false;
    Vy::Jobs::JobScheduler::Parameters soundJobs;
    soundJobs.SetCallingThreadMayRunJobsDeferred(true);
    soundJobs.SetCallingThreadMayRunJobsImmediate(true);
    mSoundJobScheduler.Initialize(soundJobs);
    mSoundJobScheduler.SetProfilingEnabled(false);
    Step("jobs.Construct");

    mUpdateTimer.Prepare(1.0f / KF_REFRESH_RATE);
    mUpdateTimer.mbRunning = true;

    gpGame = this;
    gpMaingame = this;
    mbSkuConfigRead = false;
    miFrameCount = 0;
    mfFPSSum = 0.0f;
    mfAverageFPS = 0.0f;
    mfLowestFPS = KF_LOWEST_FPS_START;

    SetDefaultRenderTarget(0);

    mbSkipMenusPreference = false;
    ZarvoHarness::ZarvoHarness::SetSkipMenusPreference(false);
    mbShowFPSPreference = true;
    mbDrawShadowsPreference = true;
    ZarvoHarness::ZarvoHarness::SetDrawShadowsPreference(true);

    const char* hardware = hardwareString ? hardwareString : "";
    ZarvoHarness::ZarvoHarness::SetIOSHardwareString(hardware);
    // The oldest devices get the simple shader set.
    const bool simple = IsOldDevice(hardware);
    miShaderPreference = simple ? 0 : 1;
    Quenlaris::Vdl::Registry::SetShaderPreference(miShaderPreference);
    ZarvoHarness::ZarvoHarness::SetSimpleShadersPreference(simple);
}

bool CSGame::Prepare(int width, int height, const CSGamePrepareParams* params)
{
    miBootTelemetryState = 0;
    mbShutdownTelemetrySent = false;
    if (!mbSkuConfigRead && !Step("skuconfig.Read", ReadSkuConfigFile()))
        return false;
    if (!Step("hardware.Prepare", mHardware.Prepare()))
        return false;
    if (!Step("graphics.Prepare", mGraphics.Prepare()))
        return false;
    Quenlaris::Vdl::Device::SetWidth(width);
    Quenlaris::Vdl::Device::SetHeight(height);
    SetDefaultRenderTarget(0);
    if (!Step("resources.Prepare", mResources.Prepare()))
        return false;
    if (!Step("fonts.Prepare", mFontManager.Prepare()))
        return false;
    if (!Step("sound.Prepare", mSoundManager.Prepare(GetServiceAllocator(), &mSoundJobScheduler)))
        return false;
    if (!Step("pelmar.Prepare", mPelmarInterface.Prepare()))
        return false;
    if (!Step("input.Prepare", mInputManager.Prepare(false)))
        return false;
    if (!Step("network.Prepare", mNetworkManager.Prepare()))
        return false;
    if (!Step("players.Prepare", mPlayerManager.Prepare()))
        return false;
    if (!Step("snapshots.Prepare", mSnapshotManager.Prepare()))
        return false;
    if (!sbVdlPrepared) {
        if (!PrepareHostOnce(width, height, params))
            return false;
        sbVdlPrepared = true;
    }
    miWidth = width;
    miHeight = height;
    muLastFrameTime = HgxSystem::GetSystemTimerBaseTime();
    muTimerFrequency = static_cast<std::uint64_t>(HgxSystem::GetSystemTimerFrequency());
    return true;
}

bool CSGame::PrepareHostOnce(int width, int height, const CSGamePrepareParams* params)
{
    // The 3D back end: effects and shaders (with the GL context current), and the model archive
    // under the resource system's data root.
    Quenlaris::Vdl::Registry::Construct(nullptr);
    Quenlaris::Vdl::Registry::RegisterDataRoot(CsResource::CsResources::macDataRootPath);
    if (!Step("registry.Prepare", Quenlaris::Vdl::Registry::Prepare(nullptr)))
        return false;
    vystl::vector<vystl::wstring> arguments;
    if (params != nullptr) {
        for (int i = 0; i < params->miArgc; ++i) {
            const char* argument = params->mppArgv[i] ? params->mppArgv[i] : "";
            // A UTF-8 byte gives at most one UTF-16 unit.
            vystl::wstring wide(std::strlen(argument) + 1, u'\0');
            const std::int32_t length = HgxUnicode::ConvertUtf8ToUtf16N(
                argument, wide.data(), static_cast<std::int32_t>(wide.size()));
            wide.resize(length > 0 ? static_cast<size_t>(length) : 0);
            arguments.push_back(wide);
        }
    }
    return Step("host.Main", ZarvoHarness::ZarvoHarness::Main(width, height, arguments));
}

bool CSGame::ReadSkuConfigFile()
{
    char path[256] = {};
    if (!CsResource::CsResources::BuildFilePath("SKUCONFIG.INI", path, sizeof(path), false, true))
        return true;
    std::memset(sSkuConfigBuffer, 0, sizeof(sSkuConfigBuffer));
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return true; // optional
    mbSkuConfigRead = true;
    std::memset(sSkuConfigBuffer, 0, sizeof(sSkuConfigBuffer));
    const size_t read = std::fread(sSkuConfigBuffer, 1, sizeof(sSkuConfigBuffer) - 1, file);
    std::fclose(file);
    sSkuConfigBuffer[read] = '\0';
    mSkuConfigParser.Construct();
    mSkuConfigParser.Prepare(sSkuConfigBuffer);
    return true;
}

bool CSGame::GetSkuConfigValueAsString(const char* key, char* out, int size)
{
    if (!mbSkuConfigRead || size <= 0)
        return false;
    return mSkuConfigParser.GetVariableValueAsString(key, out, static_cast<size_t>(size));
}

void CSGame::Update(bool lastOfFrame)
{
    mHardware.Update();
    Step("hardware.Update");
    mResources.Update();
    Step("resources.Update");
    mInputManager.Update();
    Step("input.Update");
    mPlayerManager.HACKPreNetworkUpdate();
    mNetworkManager.ProcessBeforeSimulation();
    mPlayerManager.UpdatePostNetwork();
    Step("network.ProcessBeforeSimulation");
    mFontManager.Update();
    Step("fonts.Update");
    if (mpIOSInterface != nullptr)
        mSoundManager.setUserMusicPlaying(mpIOSInterface->getUserMusicPlaying() != 0);
    mSoundManager.Update();
    Step("sound.Update");
    ZarvoHarness::ZarvoHarness::SetMusicPlaying(mSoundManager.getUserMusicPlaying());
    mSaveGameManager.Update();
    Step("savegame.Update");
    mAchievements.Update();
    Step("achievements.Update");
    mSnapshotManager.Update();
    mLeaderboardManager.Update();
    mPelmarInterface.Update();
    Step("services.Update");
    ZarvoHarness::ZarvoHarness::Update(mInputManager.getVirtualJoystick(), mInputManager.getNaturalInput(),
                                       mInputManager.getTouchInput());
    Step("host.Update");
    mNetworkManager.ProcessAfterSimulation();
    Step("network.ProcessAfterSimulation");
    mSessionTimer.Update();
    SendBootTelemetry();
    mUpdateTimer.Update();
    if (lastOfFrame) {
        CalculateFPS();
        Step("fps.Calculate");
    }
}

void CSGame::RenderBegin()
{
    mGraphics.RenderBegin();
    Step("graphics.RenderBegin");
}

void CSGame::Render()
{
    Quenlaris::Vdl::Device::BeginFrame();
    ZarvoHarness::ZarvoHarness::Render();
    Step("host.Render");
    mFontManager.Render();
    mSoundManager.RenderDebug();
}

void CSGame::RenderEnd()
{
    mGraphics.RenderEnd();
    Step("graphics.RenderEnd");
}

void CSGame::SendBootTelemetry()
{
    switch (miBootTelemetryState) {
    case 1: {
        CSNetwork::TelemetryEvent event;
        event.Construct(CSNetwork::E_TELEMETRY_BOOT, &mNetworkManager);
        event.AddStringParameter(MakeTelemetryCode("edtn"), "STD");
        event.AddStringParameter(MakeTelemetryCode("clvr"), "1.0");
        event.Send();
        mSessionTimer.Prepare(1.0f / KF_REFRESH_RATE);
        mSessionTimer.mbRunning = true;
        miBootTelemetryState = 2;
        break;
    }
    case 2:
        miBootTelemetryState = 3;
        break;
    case 3: {
        CSNetwork::TelemetryEvent event;
        event.Construct(CSNetwork::E_TELEMETRY_PLATFORM, &mNetworkManager);
        event.AddStringParameter(MakeTelemetryCode("TYPE"), "IOS");
        event.AddStringParameter(MakeTelemetryCode("HDWR"),
                                 mpIOSInterface ? mpIOSInterface->GetHardwareString() : "");
        event.AddStringParameter(MakeTelemetryCode("OSNM"),
                                 mpIOSInterface ? mpIOSInterface->GetOSNameString() : "");
        event.AddStringParameter(MakeTelemetryCode("OSVR"),
                                 mpIOSInterface ? mpIOSInterface->GetOSVersionString() : "");
        event.Send();
        miBootTelemetryState = 4;
        break;
    }
    case 4:
        if (mNetworkManagerState.IsServerFriendsListValid()) {
            const CSPlayer::FriendsListIOS& friends = mPlayerManager.GetFriendsList();
            CSNetwork::TelemetryEvent event;
            event.Construct(CSNetwork::E_TELEMETRY_FRIENDS, &mNetworkManager);
            event.AddIntParameter(MakeTelemetryCode("nfpf"), friends.GetNumFirstPartyFriends());
            event.AddIntParameter(MakeTelemetryCode("nfcr"),
                                  friends.GetNumFirstPartyFriends() - friends.GetNumSpammableFriends());
            event.Send();
            miBootTelemetryState = 5;
        }
        break;
    default:
        break;
    }
}

void CSGame::SendShutdownTelemetry()
{
    if (mbShutdownTelemetrySent)
        return;
    CSNetwork::TelemetryEvent event;
    event.Construct(CSNetwork::E_TELEMETRY_SHUTDOWN, &mNetworkManager);
    event.AddIntParameter(
        MakeTelemetryCode("dura"),
        static_cast<int>(static_cast<float>(mSessionTimer.getWholeUnits()) + mSessionTimer.getFraction()));
    event.Send();
    mNetworkManager.ProcessAfterSimulation();
    mbShutdownTelemetrySent = true;
}

void CSGame::CalculateFPS()
{
    const std::uint64_t now = HgxSystem::GetSystemTimerBaseTime();
    const std::uint64_t frequency = muTimerFrequency != 0 ? muTimerFrequency : 1;
    // Ticks are microseconds, so the product stays far inside 64 bits for any gap a process
    // sees. A frame is never taken as shorter than 1 us (a stepped clock can give 0).
    std::uint64_t microseconds = (now - muLastFrameTime) * 1000000u / frequency;
    if (microseconds == 0)
        microseconds = 1;
    if (microseconds > 0xFFFFFFFFu)
        microseconds = 0xFFFFFFFFu;
    muLastFrameMicroseconds = static_cast<std::uint32_t>(microseconds);
    muLastFrameTime = now;

    mfCurrentFPS = static_cast<float>(1.0 / (static_cast<double>(muLastFrameMicroseconds) / 1000000.0));
    if (mfCurrentFPS < mfLowestFPS)
        mfLowestFPS = mfCurrentFPS;
    mafLastFPS[miFrameCount % KI_FPS_RING_SIZE] = mfCurrentFPS;
    ++miFrameCount;
    mfFPSSum = 0.0f;
    for (float fps : mafLastFPS)
        mfFPSSum += fps;
    mfAverageFPS = mfFPSSum / static_cast<float>(KI_FPS_RING_SIZE);
    if (mbShowFPSPreference && miFrameCount % KI_LOWEST_FPS_RESET_FRAMES == 0)
        mfLowestFPS = KF_LOWEST_FPS_START;
}

bool CSGame::Release()
{
    miBootTelemetryState = 0;
    SendShutdownTelemetry();
    if (!Step("players.Release", mPlayerManager.Release()))
        return false;
    if (!Step("pelmar.Release", mPelmarInterface.Release()))
        return false;
    if (!Step("snapshots.Release", mSnapshotManager.Release()))
        return false;
    if (!Step("network.Release", mNetworkManager.Release()))
        return false;
    if (!Step("input.Release", mInputManager.Release()))
        return false;
    if (!Step("movie.Release", mMoviePlayer.Release()))
        return false;
    mSoundManager.ReleasePreVySharp();
    if (!Step("sound.Release", mSoundManager.Release()))
        return false;
    if (!Step("achievements.Release", mAchievements.Release()))
        return false;
    if (!Step("savegame.Release", mSaveGameManager.Release()))
        return false;
    if (!Step("hardware.Release", mHardware.Release()))
        return false;
    if (!Step("resources.Release", mResources.Release()))
        return false;
    if (!Step("graphics.Release", mGraphics.Release()))
        return false;
    if (!Step("fonts.Release", mFontManager.Release()))
        return false;
    // The host's game and its objects, then the 3D back end's effects, default shader and model
    // archive (done in one call). Both were made by the first Prepare; the next Prepare makes
    // them again.
    ZarvoHarness::ZarvoHarness::Release();
    sbVdlPrepared = false;
    return Step("registry.Release", Quenlaris::Vdl::Registry::Release());
}

void CSGame::Destruct()
{
    miBootTelemetryState = 0;
    mbShutdownTelemetrySent = false;
    mSaveGameManager.Destruct();
    mAchievements.Destruct();
    mHardware.Destruct();
    mResources.Destruct();
    Step("resources.Destruct");
    mGraphics.Destruct();
    Step("graphics.Destruct");
    mPlayerManager.Destruct();
    mNetworkManager.Destruct();
    mInputManager.Destruct();
    mFontManager.Destruct();
    mSoundManager.Destruct();
    mSnapshotManager.Destruct();
    mPelmarInterface.Destruct();
    mMoviePlayer.Destruct();
    mLeaderboardManager.Destruct();
    // The second scheduler is not destroyed here (the sound engine may still hold it).
    mJobScheduler.Destroy();
    Step("jobs.Destroy");
    if (gpGame == this)
        gpGame = nullptr;
    if (gpMaingame == this)
        gpMaingame = nullptr;
}

void CSGame::SetSkipMenusPreference(bool skip)
{
    mbSkipMenusPreference = skip;
    ZarvoHarness::ZarvoHarness::SetSkipMenusPreference(skip);
}

void CSGame::SetDrawShadowsPreference(bool draw)
{
    mbDrawShadowsPreference = draw;
    ZarvoHarness::ZarvoHarness::SetDrawShadowsPreference(draw);
}

void CSGame::SetIsLoggedIntoGamecentre(bool loggedIn)
{
    mAchievements.setSignedIn(loggedIn);
    ZarvoHarness::ZarvoHarness::SetLoggedIntoGamecentre(loggedIn);
}

void CSGame::SetIsShowingAchievements(bool showing)
{
    ZarvoHarness::ZarvoHarness::SetIsShowingAchievements(showing);
}

void CSGame::SetWantsToShowAchievements(bool wants)
{
    ZarvoHarness::ZarvoHarness::SetWantsToShowAchievements(wants);
}

bool CSGame::WantToShowAchievements()
{
    return ZarvoHarness::ZarvoHarness::WantToShowAchievements();
}

void CSGame::RequestPause()
{
    ZarvoHarness::ZarvoHarness::RequestPause();
}

void CSGame::SetDefaultRenderTarget(unsigned framebuffer)
{
    Quenlaris::Vdl::Registry::SetDefaultRenderTarget(framebuffer);
    Step("registry.SetDefaultRenderTarget");
}

void CSGame::SetFetchAvatarURLData(int requestId, void* userInfo)
{
    mPelmarInterface.SetFetchAvatarURLData(requestId, userInfo);
}

void CSGame::SetLocalPlayerProfileData(void* user)
{
    mPelmarInterface.SetLocalPlayerProfileData(user);
}

void CSGame::SetPelmarDeroRurinInProgress(bool inProgress)
{
    mPelmarInterface.SetDeroRurinInProgress(inProgress);
}

void CSGame::FriendInviteSent(int requestId, void* data)
{
    mPelmarInterface.FriendInviteSent(requestId, data);
}

void CSGame::FriendRemoved(void* data)
{
    mPelmarInterface.FriendRemoved(data);
}

void CSGame::FriendAdded(void* data)
{
    mPelmarInterface.FriendAdded(data);
}

void CSGame::FriendEnumerationFinished(int requestId, void* userInfo)
{
    mPelmarInterface.FriendEnumerationFinished(requestId, userInfo);
}

void CSGame::SetPelmarServerUnavailable()
{
    mPelmarInterface.SetPelmarServerUnavailable();
}

void CSGame::SetPelmarUIOpen(bool open)
{
    mPelmarInterface.SetUIOpen(open);
}

} // namespace CSGame
