/*
 * Drives the platform services through their life as phases, each a constant table of steps that
 * RunPhase walks in order. Construct wires the services to each other and to the host's table, and
 * Prepare brings them up, ending with the 3D registry and the host. Update then carries input and
 * network data into the host's step and the results back out, and Render hands the frame rates
 * measured there to the font manager. Prepare and Release stop at the first unfinished step and
 * begin again from the top on the next call, while Construct, Update and Destruct ignore step
 * results. The flag sbVdlPrepared links the two sides: Prepare sets it once the host runs, and
 * Release clears it so that the host can be started anew.
 */
#include "CSGame/CSGame.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "HgxCore/HgxUnicode.h"
#include "HgxMemory/HgxCoreAllocator.h"
#include "HgxSystem/SystemTimer.h"
#include "Vdl/Device.h"
#include "Vdl/Registry.h"

CSGame::CSGame* gpMaingame = nullptr;

namespace CSGame {

bool CSGame::sbVdlPrepared = false;
CSGame* CSGame::gpGame = nullptr;
// One buffer for the process, not one per object. The reader fills at most 511 of its 512 bytes,
// so the text always ends in a zero.
char CSGame::sSkuConfigBuffer[KI_SKU_CONFIG_SIZE];

namespace {

using CSNetwork::MakeTelemetryCode;

// The platform's screen refresh rate used for the per-update timers (frames a second).
constexpr float KF_REFRESH_RATE = 30.0f;

// The input manager, the job system and the sound manager all get this same allocator.
Vy::Allocator::ICoreAllocator* GetServiceAllocator()
{
    return HgxMemory::HgxCoreAllocator::GetDefaultAllocator();
}

// Whole names are compared, case included: "iPhone4" matches, "iPhone4,1" does not. The string
// must not be null; Construct passes "" in that case.
bool IsOldDevice(const char* hardware)
{
    return std::strcmp(hardware, "iPhone") == 0 || std::strcmp(hardware, "iPhone4") == 0 ||
           std::strcmp(hardware, "iPad1") == 0;
}

} // namespace

CSGame::~CSGame()
{
    // Members are destroyed in reverse order of declaration, so the sound job scheduler would go
    // before the sound manager that uses it; stopping the sound here, in the body, comes ahead of
    // both. After a normal Destruct this is a second call, so the sound manager's Destruct has to
    // bear repeating.
    mSoundManager.Destruct();
}

bool CSGame::Step(const char* name, bool result)
{
    // The observer hears of the step even when it did not finish. Its false turns a finished step
    // into an unfinished one, but its true cannot do the reverse.
    if (mStepObserver && !mStepObserver(name))
        return false;
    return result;
}

bool CSGame::RunPhase(std::span<const PhaseStep> steps, const PhaseArgs& args, bool stopWhenUnfinished)
{
    for (const PhaseStep& step : steps) {
        // The skip test is made when the step is reached, not when the phase starts, so it sees
        // what earlier steps of the same pass changed. Prepare counts on this by setting
        // sbVdlPrepared after the last step it governs but one, itself.
        if (step.mSkip != nullptr && step.mSkip(*this, args))
            continue;
        // The work is done before the observer is asked, so a refusal does not undo or prevent it;
        // in Prepare and Release the step simply runs again on the next call.
        bool finished = step.mRun(*this, args);
        if (step.mpName != nullptr)
            finished = Step(step.mpName, finished);
        if (!finished && stopWhenUnfinished)
            return false;
    }
    return true;
}

void CSGame::Construct(const char* hardwareString)
{
    // The lambdas capture nothing, which lets them become plain function pointers in a constant
    // table; whatever a step needs comes through game and args. Steps whose service returns
    // nothing use the comma operator to answer true.
    static constexpr PhaseStep K_STEPS[] = {
        {"hardware.Construct",
         [](CSGame& game, const PhaseArgs&) {
             game.mHardware.Construct();
             // Clears any bridge set earlier, so the shell has to call SetIOSInterface after
             // Construct.
             game.mpIOSInterface = nullptr;
             return true;
         }},
        {"resources.Construct",
         [](CSGame& game, const PhaseArgs&) { return game.mResources.Construct(), true; }},
        {"savegame.Construct",
         [](CSGame& game, const PhaseArgs&) { return game.mSaveGameManager.Construct(), true; }},
        {"achievements.Construct",
         [](CSGame& game, const PhaseArgs&) { return game.mAchievements.Construct(), true; }},
        {"graphics.Construct",
         [](CSGame& game, const PhaseArgs&) { return game.mGraphics.Construct(), true; }},
        {"input.Construct",
         [](CSGame& game, const PhaseArgs&) {
             game.mInputManager.Construct(GetServiceAllocator());
             // The input manager reads the same object that AddTapPoint and its siblings fill, so
             // touches from the shell need no further copying here.
             game.mInputManager.SetTouchEventSource(&game.mTouchEvents);
             return true;
         }},
        {"network.Construct",
         [](CSGame& game, const PhaseArgs&) {
             game.mNetworkManager.Construct();
             // The reader is only stored at this point. Until Prepare has read the configuration
             // file it answers false for every key, which is why skuconfig.Read stands before
             // network.Prepare.
             game.mNetworkManager.SetConfigReader([&game](const char* key, char* out, int size) {
                 return game.GetSkuConfigValueAsString(key, out, size);
             });
             game.mNetworkManager.SetFerrobyLanguage(game.mHardware.GetFerrobyLanguageString());
             // The device account's log-in token comes from the social platform's bridge.
             game.mNetworkManager.SetAuthTokenSource(
                 [&game] { return std::string(game.mPelmarInterface.GetAuthToken()); });
             // The player's telemetry switch (the settings screen's usage-sharing choice) decides
             // whether telemetry events are sent; without the device's settings none is.
             game.mNetworkManager.SetTelemetrySwitch([&game] {
                 // The bridge is looked up on each question, not now: it is still null here, and
                 // the shell sets it later.
                 return game.mpIOSInterface != nullptr && game.mpIOSInterface->IsTelemetryEnabled();
             });
             game.mNetworkManagerState.Construct(&game.mNetworkManager);
             // The player manager is constructed a few lines further down; only its address is
             // handed over here.
             game.mNetworkInputInterface.Construct(&game.mNetworkManagerState, &game.mNetworkManager,
                                                   &game.mPlayerManager);
             game.mTelemetryInterface.Construct(&game.mNetworkManager);
             // SendBootTelemetry never leaves state 0 by itself. Through this pointer the
             // telemetry interface can move the state on and so start the sequence.
             game.mTelemetryInterface.SetBootTelemetryState(&game.miBootTelemetryState);
             game.mPlayerManager.Construct(&game.mNetworkManager);
             return true;
         }},
        {"fonts.Construct",
         [](CSGame& game, const PhaseArgs&) {
             game.mFontManager.Construct();
             // Resources keeps a route to the font manager, so both must be constructed by now;
             // the resources were, four steps up the table and more.
             game.mResources.SetFontLoader(&game.mFontManager);
             return true;
         }},
        {"sound.Construct",
         [](CSGame& game, const PhaseArgs&) { return game.mSoundManager.Construct(), true; }},
        {"services.Construct",
         [](CSGame& game, const PhaseArgs&) {
             game.mSnapshotManager.Construct();
             game.mPelmarInterface.Construct();
             // The player's sign-in, friends and the sign-in UI go through the bridge.
             game.mPlayerManager.SetPelmarInterface(&game.mPelmarInterface);
             game.mMoviePlayer.Construct();
             game.mLeaderboardManager.Construct();
             return true;
         }},
        {"jobs.Construct",
         [](CSGame& game, const PhaseArgs&) {
             // The allocator is set before either scheduler is initialized, so that both start
             // with it in place.
             Vy::Jobs::SetAllocator(GetServiceAllocator());
             game.mJobScheduler.Initialize();
             game.miBootTelemetryState = 0;
             game.mbShutdownTelemetrySent = false;
             Vy::Jobs::JobScheduler::Parameters soundJobs;
             soundJobs.SetCallingThreadMayRunJobsDeferred(true);
             soundJobs.SetCallingThreadMayRunJobsImmediate(true);
             game.mSoundJobScheduler.Initialize(soundJobs);
             game.mSoundJobScheduler.SetProfilingEnabled(false);
             return true;
         }},
        {nullptr,
         [](CSGame& game, const PhaseArgs&) {
             game.mUpdateTimer.Prepare(1.0f / KF_REFRESH_RATE);
             game.mUpdateTimer.mbRunning = true;
             // The global pointers are set only after every service has been constructed, so code
             // reaching a service through them does not meet one that is still raw.
             gpGame = &game;
             gpMaingame = &game;
             // Makes the next Prepare read the file again. Release leaves this flag alone, so a
             // Prepare that follows a Release without a new Construct keeps the settings already
             // parsed.
             game.mbSkuConfigRead = false;
             game.miFrameCount = 0;
             game.mfFPSSum = 0.0f;
             game.mfAverageFPS = 0.0f;
             game.mfLowestFPS = KF_LOWEST_FPS_START;
             // This step has no name of its own, but SetDefaultRenderTarget reports itself to the
             // observer.
             game.SetDefaultRenderTarget(0);
             return true;
         }},
        {nullptr,
         [](CSGame& game, const PhaseArgs&) {
             // Defaults replace whatever was set before Construct, so the shell applies its
             // preferences afterwards. The frame rate switch has no host hook, as the display is
             // drawn from Render here.
             game.mbSkipMenusPreference = false;
             game.mHost.SetSkipMenusPreference(false);
             game.mbShowFPSPreference = true;
             game.mbDrawShadowsPreference = true;
             game.mHost.SetDrawShadowsPreference(true);
             return true;
         }},
        {nullptr,
         [](CSGame& game, const PhaseArgs& args) {
             game.mHost.SetIOSHardwareString(args.mpHardware);
             // The oldest devices get the simple shader set.
             const bool simple = IsOldDevice(args.mpHardware);
             // The two settings run in opposite directions: "iPhone4" gives simple = true and
             // preference 0, a device not on the list gives simple = false and preference 1.
             game.miShaderPreference = simple ? 0 : 1;
             Quenlaris::Vdl::Registry::SetShaderPreference(game.miShaderPreference);
             game.mHost.SetSimpleShadersPreference(simple);
             return true;
         }},
    };
    PhaseArgs args;
    args.mpHardware = hardwareString ? hardwareString : "";
    // With false as the last argument no step can end the phase, so an observer that refuses a
    // step does not leave the object half constructed.
    RunPhase(K_STEPS, args, false);
}

bool CSGame::Prepare(int width, int height, const CSGamePrepareParams* params)
{
    // The host and the back end are started by the first finished Prepare of the process.
    static constexpr auto hostStarted = [](const CSGame&, const PhaseArgs&) { return sbVdlPrepared; };
    static constexpr PhaseStep K_STEPS[] = {
        {nullptr,
         [](CSGame& game, const PhaseArgs&) {
             // Runs on every Prepare call, including repeats while a later step is unfinished.
             // Clearing the sent flag allows one shutdown event for each round of Prepare and
             // Release.
             game.miBootTelemetryState = 0;
             game.mbShutdownTelemetrySent = false;
             return true;
         }},
        {"skuconfig.Read", [](CSGame& game, const PhaseArgs&) { return game.ReadSkuConfigFile(); },
         [](const CSGame& game, const PhaseArgs&) { return game.mbSkuConfigRead; }},
        {"hardware.Prepare", [](CSGame& game, const PhaseArgs&) { return game.mHardware.Prepare(); }},
        {"graphics.Prepare", [](CSGame& game, const PhaseArgs&) { return game.mGraphics.Prepare(); }},
        {nullptr,
         [](CSGame& game, const PhaseArgs& args) {
             // The device gets the size before the registry and the host start, since both may
             // need it; the object's own copy follows only in the last step.
             Quenlaris::Vdl::Device::SetWidth(args.miWidth);
             Quenlaris::Vdl::Device::SetHeight(args.miHeight);
             game.SetDefaultRenderTarget(0);
             return true;
         }},
        {"resources.Prepare", [](CSGame& game, const PhaseArgs&) { return game.mResources.Prepare(); }},
        {"fonts.Prepare", [](CSGame& game, const PhaseArgs&) { return game.mFontManager.Prepare(); }},
        {"sound.Prepare",
         [](CSGame& game, const PhaseArgs&) {
             // The sound manager gets the second scheduler, the one that lets the calling thread
             // run jobs; it was initialized in Construct.
             return game.mSoundManager.Prepare(GetServiceAllocator(), &game.mSoundJobScheduler);
         }},
        {"pelmar.Prepare", [](CSGame& game, const PhaseArgs&) { return game.mPelmarInterface.Prepare(); }},
        {"input.Prepare", [](CSGame& game, const PhaseArgs&) { return game.mInputManager.Prepare(false); }},
        {"network.Prepare",
         [](CSGame& game, const PhaseArgs&) {
             // The online services attach to the network manager, so it must be ready first. Their
             // outcome is not looked at: without them the step still finishes and the game is
             // offline.
             if (!game.mNetworkManager.Prepare())
                 return false;
             game.PrepareOnlineServices();
             return true;
         }},
        {"players.Prepare", [](CSGame& game, const PhaseArgs&) { return game.mPlayerManager.Prepare(); }},
        {"snapshots.Prepare", [](CSGame& game, const PhaseArgs&) { return game.mSnapshotManager.Prepare(); }},
        // The 3D back end: effects and shaders (with the GL context current), and the model
        // archive under the resource system's data root.
        {"registry.Prepare",
         [](CSGame&, const PhaseArgs&) {
             Quenlaris::Vdl::Registry::Construct(nullptr);
             // The data root is registered between Construct and Prepare because the model archive
             // is looked for under it. If Prepare answers false, the next call goes through all
             // three again.
             Quenlaris::Vdl::Registry::RegisterDataRoot(CsResource::CsResources::macDataRootPath);
             return Quenlaris::Vdl::Registry::Prepare(nullptr);
         },
         hostStarted},
        {"host.Main", [](CSGame& game, const PhaseArgs& args) { return game.StartHost(args); }, hostStarted},
        {nullptr,
         [](CSGame&, const PhaseArgs&) {
             // Reached only when both the registry and the host have finished. If host.Main
             // answers false the flag stays false, and the next Prepare repeats the registry step
             // as well as Main.
             sbVdlPrepared = true;
             return true;
         },
         hostStarted},
        {nullptr,
         [](CSGame& game, const PhaseArgs& args) {
             // Stored last, so getWidth and getHeight keep their old values until a Prepare has
             // finished.
             game.miWidth = args.miWidth;
             game.miHeight = args.miHeight;
             // Starting the clock here keeps loading time out of the first frame: CalculateFPS
             // measures from this moment and not from zero or from the start of Prepare.
             game.muLastFrameTime = HgxSystem::GetSystemTimerBaseTime();
             game.muTimerFrequency = static_cast<std::uint64_t>(HgxSystem::GetSystemTimerFrequency());
             return true;
         }},
    };
    PhaseArgs args;
    args.miWidth = width;
    args.miHeight = height;
    args.mpParams = params;
    return RunPhase(K_STEPS, args, true);
}

bool CSGame::StartHost(const PhaseArgs& args)
{
    vystl::vector<vystl::wstring> arguments;
    if (args.mpParams != nullptr) {
        for (int i = 0; i < args.mpParams->miArgc; ++i) {
            // A null entry becomes an empty argument instead of being dropped, so the positions of
            // the others stay as they were.
            const char* argument = args.mpParams->mppArgv[i] ? args.mpParams->mppArgv[i] : "";
            // A UTF-8 byte gives at most one UTF-16 unit.
            vystl::wstring wide(std::strlen(argument) + 1, u'\0');
            // The extra unit leaves room for the closing zero. For a three byte text such as "é1"
            // the buffer has 4 units, the conversion gives 2, and the string is cut to 2.
            const std::int32_t length = HgxUnicode::ConvertUtf8ToUtf16N(
                argument, wide.data(), static_cast<std::int32_t>(wide.size()));
            // A failed conversion (zero or negative length) also yields an empty argument.
            wide.resize(length > 0 ? static_cast<size_t>(length) : 0);
            arguments.push_back(wide);
        }
    }
    return mHost.Main(args.miWidth, args.miHeight, arguments);
}

// Every path answers true, so a missing or rejected file never holds up Prepare. Whether settings
// exist is told by mbSkuConfigRead alone; while it stays false, each Prepare call tries the file
// again.
bool CSGame::ReadSkuConfigFile()
{
    char path[256] = {};
    if (!CsResource::CsResources::BuildFilePath("SKUCONFIG.INI", path, sizeof(path), false, true))
        return true;
    std::memset(sSkuConfigBuffer, 0, sizeof(sSkuConfigBuffer));
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        // Optional: only a file that is there and cannot be opened is worth a line.
        if (errno != ENOENT)
            std::fprintf(stderr, "SKUCONFIG.INI: '%s' cannot be read (%s); it is ignored\n", path,
                         std::strerror(errno));
        return true;
    }
    std::memset(sSkuConfigBuffer, 0, sizeof(sSkuConfigBuffer));
    const size_t read = std::fread(sSkuConfigBuffer, 1, sizeof(sSkuConfigBuffer) - 1, file);
    // errno is copied at once, because the stdio calls that follow may change it before the
    // message is printed.
    const int readError = std::ferror(file) ? errno : 0;
    // A full buffer does not prove there is more, so one further byte is tried: a file of exactly
    // 511 bytes gives EOF and counts as complete, one of 512 bytes does not.
    const bool longer = readError == 0 && std::fgetc(file) != EOF;
    // Needed only for the message; it stays 0 if the end of the file cannot be sought.
    long size = 0;
    if (longer && std::fseek(file, 0, SEEK_END) == 0)
        size = std::ftell(file);
    std::fclose(file);
    sSkuConfigBuffer[read] = '\0';
    if (readError != 0) {
        std::fprintf(stderr, "SKUCONFIG.INI: '%s' cannot be read (%s); it is ignored\n", path,
                     std::strerror(readError));
        std::memset(sSkuConfigBuffer, 0, sizeof(sSkuConfigBuffer));
        return true;
    }
    // The file is "name=value" lines: a byte that is no text (a control character other than a
    // tab or a line end) means it is something else, and nothing of it is taken.
    for (size_t i = 0; i < read; ++i) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed, fall below
        // 0x20 and have any UTF-8 text refused.
        const unsigned char byte = static_cast<unsigned char>(sSkuConfigBuffer[i]);
        // Zero bytes are caught here too. A UTF-16 file is refused this way, since each ASCII
        // letter in it carries a zero byte.
        if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') {
            std::fprintf(stderr, "SKUCONFIG.INI: '%s' is not text (byte %zu is 0x%02x); it is ignored\n",
                         path, i, byte);
            std::memset(sSkuConfigBuffer, 0, sizeof(sSkuConfigBuffer));
            return true;
        }
    }
    if (longer)
        std::fprintf(stderr,
                     "SKUCONFIG.INI: '%s' is longer than %zu bytes (%ld); only its first %zu are read, the "
                     "settings after them are not seen\n",
                     path, sizeof(sSkuConfigBuffer) - 1, size, sizeof(sSkuConfigBuffer) - 1);
    // Set only once the text has passed all checks; GetSkuConfigValueAsString does not touch the
    // parser before that.
    mbSkuConfigRead = true;
    mSkuConfigParser.Construct();
    mSkuConfigParser.Prepare(sSkuConfigBuffer);
    return true;
}

void CSGame::PrepareOnlineServices()
{
    // Prepare may come through here many times before it finishes; once the services are made,
    // neither they nor the account are set again.
    if (mOnlineServices.IsPrepared())
        return;
    CSNetwork::OnlineServices::Settings settings;
    if (!CSNetwork::OnlineServices::ReadSettings(
            [this](const char* key, char* out, int size) {
                return GetSkuConfigValueAsString(key, out, size);
            },
            settings))
        return;
    // The device account signs in only through services that were made: with an authority that
    // is not a certificate nothing would ever answer its sign-in.
    if (!mOnlineServices.Prepare(&mNetworkManager, settings))
        return;
    // Room for a whole log-in token (1,024 bytes) and its zero.
    char value[1025] = {};
    // strtoll gives 0 for text that does not begin with a number, so such an id sets the player's
    // id to 0. An absent key leaves it unchanged.
    if (GetSkuConfigValueAsString("DeviceAccountId", value, sizeof(value)))
        mPlayerManager.miCurrentQuorvexId = std::strtoll(value, nullptr, 10);
    std::memset(value, 0, sizeof(value));
    if (GetSkuConfigValueAsString("DeviceAccountToken", value, sizeof(value)))
        mPelmarInterface.SetDeviceAccountToken(value);
    std::memset(value, 0, sizeof(value));
}

bool CSGame::GetSkuConfigValueAsString(const char* key, char* out, int size)
{
    // Sizes of zero or less are turned away before the cast below, where -1 would become the
    // largest size_t and lift the limit on the copy.
    if (!mbSkuConfigRead || size <= 0)
        return false;
    return mSkuConfigParser.GetVariableValueAsString(key, out, static_cast<size_t>(size));
}

void CSGame::Update(bool lastOfFrame)
{
    // The order carries one step's data forward: input and incoming network state first, then the
    // host's game step, then the outgoing network pass, which can thus take up what the game just
    // did.
    static constexpr PhaseStep K_STEPS[] = {
        {"hardware.Update", [](CSGame& game, const PhaseArgs&) { return game.mHardware.Update(), true; }},
        {"resources.Update", [](CSGame& game, const PhaseArgs&) { return game.mResources.Update(), true; }},
        {"input.Update", [](CSGame& game, const PhaseArgs&) { return game.mInputManager.Update(), true; }},
        {"network.ProcessBeforeSimulation",
         [](CSGame& game, const PhaseArgs&) {
             // The player manager works on both sides of the network pass, so its two calls have
             // to keep their places around it.
             game.mPlayerManager.HACKPreNetworkUpdate();
             game.mNetworkManager.ProcessBeforeSimulation();
             game.mPlayerManager.UpdatePostNetwork();
             return true;
         }},
        {"fonts.Update", [](CSGame& game, const PhaseArgs&) { return game.mFontManager.Update(), true; }},
        {"sound.Update",
         [](CSGame& game, const PhaseArgs&) {
             // Without a bridge the sound manager keeps the last value it was given.
             if (game.mpIOSInterface != nullptr)
                 game.mSoundManager.setUserMusicPlaying(game.mpIOSInterface->getUserMusicPlaying() != 0);
             game.mSoundManager.Update();
             return true;
         }},
        {nullptr,
         [](CSGame& game, const PhaseArgs&) {
             // The host gets the sound manager's answer, not the bridge's, and only after the
             // sound update, so both act on the same value within this update.
             game.mHost.SetMusicPlaying(game.mSoundManager.getUserMusicPlaying());
             return true;
         }},
        {"savegame.Update",
         [](CSGame& game, const PhaseArgs&) { return game.mSaveGameManager.Update(), true; }},
        {"achievements.Update",
         [](CSGame& game, const PhaseArgs&) { return game.mAchievements.Update(), true; }},
        {"services.Update",
         [](CSGame& game, const PhaseArgs&) {
             game.mSnapshotManager.Update();
             game.mLeaderboardManager.Update();
             game.mPelmarInterface.Update();
             return true;
         }},
        {"host.Update",
         [](CSGame& game, const PhaseArgs&) {
             game.mHost.Update(game.mInputManager.getVirtualJoystick(), game.mInputManager.getNaturalInput(),
                               game.mInputManager.getTouchInput());
             return true;
         }},
        {"network.ProcessAfterSimulation",
         [](CSGame& game, const PhaseArgs&) { return game.mNetworkManager.ProcessAfterSimulation(), true; }},
        {nullptr,
         [](CSGame& game, const PhaseArgs&) {
             // The timer is updated before the telemetry step, so in the update that sends the
             // boot event it is prepared afterwards and first advances in the next one.
             game.mSessionTimer.Update();
             game.SendBootTelemetry();
             game.mUpdateTimer.Update();
             return true;
         }},
        {"fps.Calculate", [](CSGame& game, const PhaseArgs&) { return game.CalculateFPS(), true; },
         [](const CSGame&, const PhaseArgs& args) { return !args.mbLastOfFrame; }},
    };
    PhaseArgs args;
    // Frame rates are taken only on the last update of a frame. With three updates a frame,
    // counting each would measure the short gaps between them as frames of their own.
    args.mbLastOfFrame = lastOfFrame;
    RunPhase(K_STEPS, args, false);
}

void CSGame::RenderBegin()
{
    // The step is reported after the call and the observer's answer is ignored, here as in Render
    // and RenderEnd.
    mGraphics.RenderBegin();
    Step("graphics.RenderBegin");
}

void CSGame::Render()
{
    Quenlaris::Vdl::Device::BeginFrame();
    mHost.Render();
    Step("host.Render");
    CsFontManager::CsFontManager::FrameRate frameRate;
    // These are the figures from the last CalculateFPS, so they describe the frames up to the
    // latest update and not the one being drawn.
    frameRate.mbShow = mbShowFPSPreference;
    frameRate.mfCurrent = mfCurrentFPS;
    frameRate.mfAverage = mfAverageFPS;
    frameRate.mfScreenWidth = static_cast<float>(miWidth);
    // Follows the host's drawing, so the font manager's output is issued on top of the game's
    // picture.
    mFontManager.Render(frameRate);
    mSoundManager.RenderDebug();
}

void CSGame::RenderEnd()
{
    mGraphics.RenderEnd();
    Step("graphics.RenderEnd");
}

void CSGame::SendBootTelemetry()
{
    // At most one transition is made per update. If state 1 is seen in update n, the boot event
    // goes out in n, update n + 1 only moves the state on, the platform event goes out in n + 2
    // and the friends event in n + 3 at the earliest. States 0 and 5 do nothing.
    switch (miBootTelemetryState) {
    case 1: {
        CSNetwork::TelemetryEvent event;
        event.Construct(CSNetwork::E_TELEMETRY_BOOT, &mNetworkManager);
        event.AddStringParameter(MakeTelemetryCode("edtn"), "STD");
        event.AddStringParameter(MakeTelemetryCode("clvr"), "1.0");
        event.Send();
        // The session is timed from the boot event; the shutdown event later reports this timer as
        // its duration.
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
        // Without a bridge the value is empty, but the parameter is still sent, so the event has
        // the same fields either way.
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
        // State 4 waits as long as the list is not valid, so the friends event may never be sent
        // in a session.
        if (mNetworkManagerState.IsServerFriendsListValid()) {
            const CSPlayer::FriendsListIOS& friends = mPlayerManager.GetFriendsList();
            CSNetwork::TelemetryEvent event;
            event.Construct(CSNetwork::E_TELEMETRY_FRIENDS, &mNetworkManager);
            event.AddIntParameter(MakeTelemetryCode("nfpf"), friends.GetNumFirstPartyFriends());
            // The second count is the remainder: 12 first-party friends of whom 9 are spammable
            // send 12 and 3.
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
    // Release starts from its first step on every call, so without this check each repeat would
    // send another event. Prepare, Construct and Destruct clear the flag.
    if (mbShutdownTelemetrySent)
        return;
    CSNetwork::TelemetryEvent event;
    event.Construct(CSNetwork::E_TELEMETRY_SHUTDOWN, &mNetworkManager);
    // The sum is cut, not rounded: 95 whole units and a fraction of 0.7 send 95.
    event.AddIntParameter(
        MakeTelemetryCode("dura"),
        static_cast<int>(static_cast<float>(mSessionTimer.getWholeUnits()) + mSessionTimer.getFraction()));
    event.Send();
    // Update normally makes this pass after the host's step. Release runs no Update, so the pass
    // is made here to give the event its turn before network.Release.
    mNetworkManager.ProcessAfterSimulation();
    mbShutdownTelemetrySent = true;
}

void CSGame::CalculateFPS()
{
    const std::uint64_t now = HgxSystem::GetSystemTimerBaseTime();
    // The frequency is 0 until a Prepare has finished; 1 stands in for it to avoid a division by
    // zero.
    const std::uint64_t frequency = muTimerFrequency != 0 ? muTimerFrequency : 1;
    // Ticks are microseconds, so the product stays far inside 64 bits for any gap a process
    // sees. A frame is never taken as shorter than 1 us (a stepped clock can give 0).
    std::uint64_t microseconds = (now - muLastFrameTime) * 1000000u / frequency;
    if (microseconds == 0)
        microseconds = 1;
    if (microseconds > 0xFFFFFFFFu)
        microseconds = 0xFFFFFFFFu;
    // The value was limited to the 32-bit range above, so the cast loses nothing; the limit is
    // about 4,295 seconds.
    muLastFrameMicroseconds = static_cast<std::uint32_t>(microseconds);
    muLastFrameTime = now;

    // A frame of 33,333 microseconds gives about 30 frames a second. The lower limit of one
    // microsecond keeps the divisor from being zero.
    mfCurrentFPS = static_cast<float>(1.0 / (static_cast<double>(muLastFrameMicroseconds) / 1000000.0));
    // The lowest value starts at 60, so frames faster than that never show in it.
    if (mfCurrentFPS < mfLowestFPS)
        mfLowestFPS = mfCurrentFPS;
    // The count picks the slot before it is raised, so frame 12 overwrites slot 2, which held
    // frame 2.
    mafLastFPS[miFrameCount % KI_FPS_RING_SIZE] = mfCurrentFPS;
    ++miFrameCount;
    // Summed afresh from the ring each time, so rounding errors do not build up over a long
    // session. Slots not yet filled count as 0 in the average: three frames at 60 give 180 / 10 =
    // 18.
    mfFPSSum = 0.0f;
    for (float fps : mafLastFPS)
        mfFPSSum += fps;
    mfAverageFPS = mfFPSSum / static_cast<float>(KI_FPS_RING_SIZE);
    // The count has already been raised, so the first reset comes with the 90th frame. With the
    // display off, the lowest value is kept for the whole run.
    if (mbShowFPSPreference && miFrameCount % KI_LOWEST_FPS_RESET_FRAMES == 0)
        mfLowestFPS = KF_LOWEST_FPS_START;
}

bool CSGame::Release()
{
    static constexpr PhaseStep K_STEPS[] = {
        {nullptr,
         [](CSGame& game, const PhaseArgs&) {
             // Stops the boot sequence first, then sends the last event while the network manager
             // is still up.
             game.miBootTelemetryState = 0;
             game.SendShutdownTelemetry();
             return true;
         }},
        {"players.Release", [](CSGame& game, const PhaseArgs&) { return game.mPlayerManager.Release(); }},
        {"pelmar.Release", [](CSGame& game, const PhaseArgs&) { return game.mPelmarInterface.Release(); }},
        {"snapshots.Release", [](CSGame& game, const PhaseArgs&) { return game.mSnapshotManager.Release(); }},
        {"network.Release",
         [](CSGame& game, const PhaseArgs&) {
             // The online services were attached to the network manager, so they let go before it
             // is released. Both calls are repeated if the phase has to start over.
             game.mOnlineServices.Release();
             return game.mNetworkManager.Release();
         }},
        {"input.Release", [](CSGame& game, const PhaseArgs&) { return game.mInputManager.Release(); }},
        {"movie.Release", [](CSGame& game, const PhaseArgs&) { return game.mMoviePlayer.Release(); }},
        {"sound.Release",
         [](CSGame& game, const PhaseArgs&) {
             // The second call is made only once the first has finished; until then the step stays
             // unfinished and the next Release tries again.
             return game.mSoundManager.ReleasePreVySharp() && game.mSoundManager.Release();
         }},
        {"achievements.Release", [](CSGame& game, const PhaseArgs&) { return game.mAchievements.Release(); }},
        {"savegame.Release", [](CSGame& game, const PhaseArgs&) { return game.mSaveGameManager.Release(); }},
        {"hardware.Release", [](CSGame& game, const PhaseArgs&) { return game.mHardware.Release(); }},
        {"resources.Release", [](CSGame& game, const PhaseArgs&) { return game.mResources.Release(); }},
        {"graphics.Release", [](CSGame& game, const PhaseArgs&) { return game.mGraphics.Release(); }},
        {"fonts.Release", [](CSGame& game, const PhaseArgs&) { return game.mFontManager.Release(); }},
        // The host's game and its objects, then the 3D back end's effects, default shader and model
        // archive (done in one call). Both were made by the first Prepare; the next Prepare makes
        // them again.
        {"registry.Release",
         [](CSGame& game, const PhaseArgs&) {
             // The host goes before the registry because the game's effect instances must be given
             // back first. If the registry does not finish, the next call comes here again, so the
             // host's hook has to accept being called twice.
             game.mHost.Release();
             // Cleared before the registry's answer is known: the host is already gone, so the
             // next Prepare has to start it whatever the registry says.
             sbVdlPrepared = false;
             if (!Quenlaris::Vdl::Registry::Release())
                 return false;
             // The device's state cache believed in this game's use of the context; the next
             // Prepare starts again from its beliefs about a new context.
             Quenlaris::Vdl::Device::Construct();
             return true;
         }},
    };
    return RunPhase(K_STEPS, PhaseArgs(), true);
}

void CSGame::Destruct()
{
    // Unlike Release, this runs once from end to end with no retry, so the services should have
    // finished their Release by now.
    static constexpr PhaseStep K_STEPS[] = {
        {nullptr,
         [](CSGame& game, const PhaseArgs&) {
             game.miBootTelemetryState = 0;
             game.mbShutdownTelemetrySent = false;
             game.mSaveGameManager.Destruct();
             game.mAchievements.Destruct();
             game.mHardware.Destruct();
             return true;
         }},
        {"resources.Destruct",
         [](CSGame& game, const PhaseArgs&) { return game.mResources.Destruct(), true; }},
        {"graphics.Destruct", [](CSGame& game, const PhaseArgs&) { return game.mGraphics.Destruct(), true; }},
        {nullptr,
         [](CSGame& game, const PhaseArgs&) {
             game.mPlayerManager.Destruct();
             game.mNetworkManager.Destruct();
             game.mInputManager.Destruct();
             game.mFontManager.Destruct();
             game.mSoundManager.Destruct();
             game.mSnapshotManager.Destruct();
             game.mPelmarInterface.Destruct();
             game.mMoviePlayer.Destruct();
             game.mLeaderboardManager.Destruct();
             return true;
         }},
        // The second scheduler is not destroyed here (the sound engine may still hold it).
        {"jobs.Destroy", [](CSGame& game, const PhaseArgs&) { return game.mJobScheduler.Destroy(), true; }},
        {nullptr,
         [](CSGame& game, const PhaseArgs&) {
             // Each pointer is cleared only if it still names this object; another object
             // constructed in the meantime keeps its own.
             if (gpGame == &game)
                 gpGame = nullptr;
             if (gpMaingame == &game)
                 gpMaingame = nullptr;
             return true;
         }},
    };
    RunPhase(K_STEPS, PhaseArgs(), false);
}

void CSGame::SetSkipMenusPreference(bool skip)
{
    // The preference is held twice, here for the getter and in the host for the game, so it should
    // be changed only through this method.
    mbSkipMenusPreference = skip;
    mHost.SetSkipMenusPreference(skip);
}

void CSGame::SetDrawShadowsPreference(bool draw)
{
    mbDrawShadowsPreference = draw;
    mHost.SetDrawShadowsPreference(draw);
}

void CSGame::SetIsLoggedIntoGamecentre(bool loggedIn)
{
    // The sign-in state lives in the achievements service, where GetIsLoggedIntoGamecentre reads
    // it; no copy is kept in this object.
    mAchievements.setSignedIn(loggedIn);
    mHost.SetLoggedIntoGamecentre(loggedIn);
}

void CSGame::SetIsShowingAchievements(bool showing)
{
    mHost.SetIsShowingAchievements(showing);
}

void CSGame::SetWantsToShowAchievements(bool wants)
{
    mHost.SetWantsToShowAchievements(wants);
}

bool CSGame::WantToShowAchievements()
{
    // Nothing is remembered here, so the answer is the host's own; the null host answers false.
    return mHost.WantToShowAchievements();
}

void CSGame::RequestPause()
{
    mHost.RequestPause();
}

void CSGame::SetDefaultRenderTarget(unsigned framebuffer)
{
    // Prepare sets framebuffer 0 again on each pass that gets beyond graphics.Prepare, so a shell
    // with its own framebuffer sets it after Prepare has finished.
    Quenlaris::Vdl::Registry::SetDefaultRenderTarget(framebuffer);
    Step("registry.SetDefaultRenderTarget");
}

void CSGame::SetFetchAvatarURLData(int requestId, void* userInfo)
{
    // As with the other SDK reports below, the pointer is passed on without being read or stored
    // here; its type and lifetime are a matter between the shell and the bridge.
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
    // A one-way report: this class has no counterpart that tells the bridge the server is back.
    mPelmarInterface.SetPelmarServerUnavailable();
}

void CSGame::SetPelmarUIOpen(bool open)
{
    mPelmarInterface.SetUIOpen(open);
}

} // namespace CSGame
