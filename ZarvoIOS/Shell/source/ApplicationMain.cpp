#include "ZarvoShell/ApplicationMain.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "CSGame/CSGame.h"
#include "Platform/Bundle.h"
#include "Platform/Device.h"
#include "Platform/EventScript.h"
#include "Platform/MusicPlayer.h"
#include "Platform/Paths.h"
#include "Platform/AudioSession.h"
#include "ZarvoShell/ShellGlobals.h"
#include "ZarvoShell/ZarvoIOSAppDelegate.h"

namespace ZarvoShell {
namespace {

constexpr const char* K_USAGE =
    "usage: zarvo [--home DIR] [--headless] [--frames N] [--clock real|stepped]\n"
    "             [--touch-script FILE] [--capture-every N] [--capture-dir DIR] [--machine ID]\n";

bool ParseCount(const char* text, int minimum, int* value)
{
    char* end = nullptr;
    const long parsed = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || parsed < minimum || parsed > 100000000L)
        return false;
    *value = static_cast<int>(parsed);
    return true;
}

void Dispatch(const Platform::EventScript::Event& event, ZarvoIOSAppDelegate* delegate, bool* terminated)
{
    using EKind = Platform::EventScript::EKind;
    ZarvoIOSViewController* controller = delegate->viewController();
    switch (event.meKind) {
    case EKind::TouchBegan:
        controller->touchesBegan(event.mfX, event.mfY);
        break;
    case EKind::TouchMoved:
        controller->touchesMoved(event.mfX, event.mfY);
        break;
    case EKind::TouchEnded:
        controller->touchesEnded(event.mfX, event.mfY);
        break;
    case EKind::TouchCancelled:
        controller->touchesCancelled(event.mfX, event.mfY);
        break;
    case EKind::ResignActive:
        delegate->applicationWillResignActive();
        break;
    case EKind::BecomeActive:
        delegate->applicationDidBecomeActive();
        break;
    case EKind::EnterBackground:
        delegate->applicationDidEnterBackground();
        break;
    case EKind::EnterForeground:
        delegate->applicationWillEnterForeground();
        break;
    case EKind::Terminate:
        delegate->applicationWillTerminate();
        *terminated = true;
        break;
    case EKind::InterruptionBegin:
        Platform::AudioSession::BeginInterruption();
        break;
    case EKind::InterruptionEnd:
        Platform::AudioSession::EndInterruption();
        break;
    case EKind::MusicOn:
        Platform::MusicPlayer::SetPlaybackState(Platform::MusicPlayer::E_PLAYBACK_PLAYING);
        break;
    case EKind::MusicOff:
        Platform::MusicPlayer::SetPlaybackState(Platform::MusicPlayer::E_PLAYBACK_STOPPED);
        break;
    case EKind::Notification:
        delegate->didReceiveRemoteNotification(!event.mText.empty(), event.mText);
        break;
    case EKind::OpenURL:
        delegate->handleOpenURL(event.mText);
        break;
    case EKind::DefaultsChanged:
        controller->defaultsChanged();
        break;
    case EKind::Quit:
        // What the game's quit hook does.
        if (gpMaingame != nullptr)
            gpMaingame->GetHardware()->setQuitRequested(true);
        break;
    }
}

} // namespace

bool ParseRunOptions(int argc, char** argv, RunOptions* options, std::string* error)
{
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        auto value = [&](const char** out) {
            if (i + 1 >= argc) {
                *error = option + " needs a value";
                return false;
            }
            *out = argv[++i];
            return true;
        };
        const char* text = nullptr;
        if (option == "--headless") {
            options->mbHeadless = true;
        } else if (option == "--home") {
            if (!value(&text))
                return false;
            options->mHome = text;
        } else if (option == "--frames") {
            if (!value(&text) || !ParseCount(text, 0, &options->miFrames)) {
                *error = "--frames needs a count";
                return false;
            }
        } else if (option == "--clock") {
            if (!value(&text))
                return false;
            if (std::strcmp(text, "real") == 0) {
                options->meClock = Platform::DisplayLinkPump::EClock::RealTime;
            } else if (std::strcmp(text, "stepped") == 0) {
                options->meClock = Platform::DisplayLinkPump::EClock::Stepped;
            } else {
                *error = "--clock is real or stepped";
                return false;
            }
        } else if (option == "--touch-script") {
            if (!value(&text))
                return false;
            options->mScript = text;
        } else if (option == "--capture-every") {
            if (!value(&text) || !ParseCount(text, 1, &options->miCaptureEvery)) {
                *error = "--capture-every needs a count of at least 1";
                return false;
            }
        } else if (option == "--capture-dir") {
            if (!value(&text))
                return false;
            options->mCaptureDir = text;
        } else if (option == "--machine") {
            if (!value(&text))
                return false;
            options->mMachine = text;
        } else {
            *error = "unknown option " + option;
            return false;
        }
    }
    return true;
}

int ApplicationMain(int argc, char** argv)
{
    RunOptions options;
    std::string error;
    if (!ParseRunOptions(argc, argv, &options, &error)) {
        std::fprintf(stderr, "zarvo: %s\n%s", error.c_str(), K_USAGE);
        return 2;
    }
    Platform::EventScript script;
    if (!options.mScript.empty() && !script.Load(options.mScript)) {
        std::fprintf(stderr, "zarvo: script %s: %s\n", options.mScript.c_str(), script.GetError().c_str());
        return 2;
    }

    Platform::Paths::SetHomeDirectory(options.mHome);
    const std::string dataRoot = Platform::Bundle::GetResourceDirectory();
    if (!std::filesystem::is_directory(dataRoot)) {
        std::fprintf(stderr, "zarvo: no data set at %s\n", dataRoot.c_str());
        return 1;
    }
    if (!options.mMachine.empty())
        Platform::Device::SetMachineIdentifier(options.mMachine);
    gArgc = argc;
    gArgv = argv;
    Platform::DisplayLinkPump::SetClock(options.meClock);

    int result = 0;
    {
        ZarvoIOSAppDelegate delegate;
        ZarvoIOSViewController* controller = delegate.viewController();
        if (options.miCaptureEvery > 0) {
            if (!controller->getView()->hasContext()) {
                std::fprintf(stderr, "zarvo: frames cannot be captured without a GL context\n");
                return 1;
            }
            controller->getView()->SetCapture(options.mCaptureDir, options.miCaptureEvery);
        }
        if (!delegate.didFinishLaunchingWithOptions(ZarvoIOSAppDelegate::LaunchOptions{}))
            return 1;
        delegate.applicationDidBecomeActive();

        bool terminated = false;
        for (int frame = 0; options.miFrames < 0 || frame < options.miFrames; ++frame) {
            for (const Platform::EventScript::Event& event : script.TakeEventsForFrame(frame))
                Dispatch(event, &delegate, &terminated);
            if (terminated)
                break;
            // One frame of the display link: two display refreshes.
            Platform::DisplayLinkPump::Tick();
            Platform::DisplayLinkPump::Tick();
            if (controller->getFatal()) {
                result = 1;
                break;
            }
            // The game asked to quit and the platform objects are gone.
            if (controller->getGameState() == ZarvoIOSViewController::E_GAME_STATE_QUITTING &&
                gpMaingame == nullptr)
                break;
        }
        if (!terminated && gpMaingame != nullptr && result == 0)
            delegate.applicationWillTerminate();
        const int captured = controller->getView()->getCapturedFrames();
        if (options.miCaptureEvery > 0)
            std::printf("zarvo: %d frames presented, %d captured in %s\n",
                        controller->getView()->getPresentedFrames(), captured, options.mCaptureDir.c_str());
        // A frame that was due for capture and could not be written fails the run.
        const int failed = controller->getView()->getFailedCaptures();
        if (failed > 0 && result == 0) {
            std::fprintf(stderr, "zarvo: %d frames could not be captured in %s\n", failed,
                         options.mCaptureDir.c_str());
            result = 1;
        }
    }
    Platform::DisplayLinkPump::Reset();
    return result;
}

} // namespace ZarvoShell
