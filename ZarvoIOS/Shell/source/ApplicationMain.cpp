#include "ZarvoShell/ApplicationMain.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ctime>
#include <iterator>
#include <system_error>
#include <cstddef>
#include <vector>

#include <pwd.h>
#include <unistd.h>

#include "CSGame/CSGame.h"
#include "CSInterface/CSPS3Interface.h"
#include "Platform/AudioOutput.h"
#include "Platform/AudioSession.h"
#include "Platform/Bundle.h"
#include "Platform/Device.h"
#include "Platform/EventScript.h"
#include "Platform/GamePad.h"
#include "ZarvoLibPopUps/TutorialPopUpManager.h"
#include "Platform/GLThread.h"
#include "Platform/GameWindow.h"
#include "Platform/Heap.h"
#include "Platform/LogText.h"
#include "Platform/MissingFiles.h"
#include "Platform/MusicPlayer.h"
#include "Platform/Paths.h"
#include "Platform/Utf8.h"
#include "ZarvoLibProgression/Levels.h"
#include "ZarvoLibView/View.h"
#include "ZarvoShell/EAGLView.h"
#include "ZarvoShell/MobileSdkScreen.h"
#include "ZarvoShell/ShellGlobals.h"
#include "WindowKeyboard.h"
#include "XnaSystem/Random.h"
#include "ZarvoShell/ZarvoIOSAppDelegate.h"

namespace ZarvoShell {
namespace {

constexpr const char* K_USAGE =
    "usage: zarvo [--help] [--home DIR] [--bundle DIR] [--headless] [--frames N] [--clock real|stepped]\n"
    "             [--touch-script FILE] [--capture-every N] [--capture-dir DIR] [--machine ID]\n"
    "             [--draw-captures-only] [--audio-wav FILE] [--level NAME] [--missing-files FILE] [--seed "
    "N]\n";

// The largest count --frames and --capture-every take: about 38 days of frames.
constexpr long K_MAX_COUNT = 100000000L;

// With --draw-captures-only, the side in pixels of the framebuffer the uncaptured frames are drawn
// into: a framebuffer, but too few pixels to cost anything to fill.
constexpr int K_SMALL_FRAMEBUFFER_SIDE = 8;
// Room for one frame's scripted events: a recorded play's busiest frame holds a handful.
constexpr std::size_t KU_RESERVED_FRAME_EVENTS = 64;

// One line per device class: example machine identifiers, then what the class changes.
constexpr const char* K_MACHINES =
    "    iPhone1,1 iPhone2,1 iPod1,1 iPod2,1 iPod3,1   class iPhone:    16-bit colour, simple shaders\n"
    "    iPhone3,1 iPod4,1                             class iPhone4:   16-bit colour, simple shaders\n"
    "    iPhone4,1 (default) iPhone5,1 iPod5,1         class iPhone4S+: 32-bit colour, full shaders\n"
    "    iPad1,1                                       class iPad1:     16-bit colour, simple shaders\n"
    "    iPad2,1                                       class iPad2:     32-bit colour, full shaders\n"
    "    iPad3,1                                       class iPad3+:    32-bit colour, full shaders\n"
    "    (a family, a generation from 1 to 9, \",\" and a model number: the generation picks the class)\n";

constexpr const char* K_HELP_OPTIONS =
    "Plays the game in a window when there is a display, else offscreen. Saves go to\n"
    "$XDG_DATA_HOME/zarvo (~/.local/share/zarvo) and settings to $XDG_CONFIG_HOME/zarvo (~/.config/zarvo)\n"
    "unless --home is given.\n"
    "\n"
    "  --help                print this help and exit\n"
    "  --home DIR            keep the data set, saves and settings in DIR: zarvo.app/, Documents/, Library/\n"
    "  --bundle DIR          read the data set from DIR (default: zarvo.app in the home or current folder)\n"
    "  --headless            draw offscreen, with no window, even when there is a display\n"
    "  --frames N            stop after N frames, 0 to 100000000 (default: when the game quits)\n"
    "  --clock real|stepped  real: 30 frames a second (default); stepped: exactly 1/30 s a frame, at once\n"
    "  --touch-script FILE   play the touches and events of FILE, one a line (below)\n"
    "  --capture-every N     write every frame whose number is a multiple of N (1 to 100000000) as a PNG\n"
    "  --capture-dir DIR     the folder for frame_<8-digit frame>.png (default: frames)\n"
    "  --draw-captures-only  draw the frames that are not captured into a few pixels: the game plays\n"
    "                        the same and the captures look the same, at a fraction of the cost\n"
    "  --machine ID          the device's machine identifier, which picks the device class (below)\n"
    "  --audio-wav FILE      write the sound mix to FILE as a 44100 Hz 16-bit stereo WAV as it plays\n"
    "  --level NAME          skip the menus and play the level NAME (classic1 to classic18, arcade1 to\n"
    "                        arcade18, endless1 to endless18); the run ends with a summary line of the\n"
    "                        level's play\n"
    "  --missing-files FILE  list in FILE, one path a line, each data file the game asked for and did\n"
    "                        not find (the file is emptied first)\n"
    "  --seed N              start the game's random generator from N, 0 to 4294967295 (the features,\n"
    "                        impacts, sounds, sparks and music; a level's traffic is the same on every\n"
    "                        seed; default: a fixed seed with --clock stepped, else from the time of\n"
    "                        day); the summary line names the seed\n"
    "\n"
    "In the window: the mouse's left button and touch-screen fingers touch; Enter is the pad's A,\n"
    "Escape B and P Start; a game controller is the pad; closing the window quits the game.\n"
    "\n"
    "Event script lines: <frame> began|moved|ended|cancelled <x> <y> (view points), or <frame> then\n"
    "resign, active, background, foreground, terminate, interruption-begin, interruption-end,\n"
    "music-on, music-off, defaults-changed, quit, notification <page>, url <text>, type <text> (typed\n"
    "into the system text field being edited, else into the on-screen keyboard that shows, as with\n"
    "Return) or key backspace|return|escape. Test controls of the platform: online-not-allowed (the\n"
    "player's account may no longer play online), platform-unavailable (the social platform refuses\n"
    "the device).\n"
    "\n"
    "Machine identifiers and their device classes:\n";

constexpr const char* K_HELP_EXIT_CODES =
    "\n"
    "Exit codes: 0 the run ended (the game quit, the window closed, the frame limit, the script's\n"
    "terminate, SIGINT, SIGTERM or SIGHUP); 1 the run failed (no data set, no folder for saves and\n"
    "settings, the game could not start or stop, the WAV, a captured frame or the missing-files list\n"
    "could not be written); 2 a bad command line (an unknown option, level or machine) or script.\n";

// The sound output: a sound device only for a run shown in a window and writing no WAV; otherwise
// a paced output that writes the mix to the run's WAV file, or discards it. The file is made
// (empty) here, so a run that cannot write it fails at once, as one that cannot capture its
// frames does.
bool SetAudioOutput(const RunOptions& options, bool windowed, std::string* error)
{
    Platform::AudioOutput::Settings settings;
    settings.mbAllowDevice = windowed && options.mAudioWav.empty();
    settings.mWavPath = options.mAudioWav;
    if (!options.mAudioWav.empty()) {
        std::FILE* file = std::fopen(options.mAudioWav.c_str(), "wb");
        if (!file) {
            *error = "cannot write the mix to " + Platform::QuoteForLog(options.mAudioWav) + ": " +
                     std::strerror(errno);
            return false;
        }
        std::fclose(file);
    }
    Platform::AudioOutput::SetSettings(settings);
    return true;
}

// The first output of the run that could not be written (the WAV, a captured frame, the list of
// missing files), as one line's text naming the output, its file and the reason; empty while
// every write has worked.
std::string OutputFailure(const EAGLView& view)
{
    if (const std::string wav = Platform::AudioOutput::GetWavFailure(); !wav.empty())
        return "the sound mix: " + wav;
    if (!view.getCaptureFailure().empty())
        return "frame capture: " + view.getCaptureFailure();
    if (const std::string list = Platform::GetMissingFileLogFailure(); !list.empty())
        return "the missing-files list: " + list;
    return std::string();
}

// The window's title.
constexpr const char* K_WINDOW_TITLE = "Zarvo";

// The signal that asked the run to stop, or 0.
volatile std::sig_atomic_t gStopSignal = 0;

extern "C" void OnStopSignal(int signal)
{
    gStopSignal = signal;
}

// The signals that end a run through its terminate path: Ctrl-C, a request to stop, and the
// terminal closing (SIGHUP), which on a phone is the system ending the application.
constexpr int K_STOP_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};

const char* StopSignalName(int signal)
{
    switch (signal) {
    case SIGINT:
        return "SIGINT";
    case SIGHUP:
        return "SIGHUP";
    default:
        return "SIGTERM";
    }
}

// Routes the stop signals to the run's terminate path while it lives; a second signal of the
// same kind ends the process at once. The handlers before it come back afterwards.
class StopSignals {
public:
    StopSignals()
    {
        gStopSignal = 0;
        struct sigaction action = {};
        action.sa_handler = OnStopSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        for (size_t i = 0; i < std::size(K_STOP_SIGNALS); ++i)
            sigaction(K_STOP_SIGNALS[i], &action, &maPrevious[i]);
    }
    ~StopSignals()
    {
        for (size_t i = 0; i < std::size(K_STOP_SIGNALS); ++i)
            sigaction(K_STOP_SIGNALS[i], &maPrevious[i], nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    struct sigaction maPrevious[std::size(K_STOP_SIGNALS)] = {};
};

// The catalogue's names are ASCII: a byte outside it matches none.
bool IsLevelName(const char* text)
{
    vystl::wstring name;
    for (const char* c = text; *c; ++c)
        name.push_back(static_cast<char16_t>(static_cast<unsigned char>(*c)));
    return ZarvoLib::Levels::IsCatalogueLevelName(name);
}

std::string Narrow(const vystl::wstring& text)
{
    std::string narrow;
    for (char16_t c : text)
        narrow.push_back(static_cast<char>(c));
    return narrow;
}

bool ParseCount(const char* text, int minimum, int* value)
{
    char* end = nullptr;
    errno = 0;
    const long parsed = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno != 0 || parsed < minimum || parsed > K_MAX_COUNT)
        return false;
    *value = static_cast<int>(parsed);
    return true;
}

// A seed: decimal digits only, at most 4294967295.
bool ParseSeed(const char* text, long long* seed)
{
    if (*text == '\0' || std::strspn(text, "0123456789") != std::strlen(text) || std::strlen(text) > 10)
        return false;
    const long long parsed = std::strtoll(text, nullptr, 10);
    if (parsed > 4294967295LL)
        return false;
    *seed = parsed;
    return true;
}

// The game reads its seed from the process arguments: the command line's, with "--seed N" added
// when the command line gave none. The strings live as long as the run.
struct GameArguments {
    GameArguments(int argc, char** argv, const RunOptions& options, unsigned seed)
    {
        for (int i = 0; i < argc; ++i)
            maTexts.emplace_back(argv[i] != nullptr ? argv[i] : "");
        if (options.miSeed < 0) {
            maTexts.emplace_back("--seed");
            maTexts.emplace_back(std::to_string(seed));
        }
        for (std::string& text : maTexts)
            maPointers.push_back(text.data());
        maPointers.push_back(nullptr);
    }
    // The globals never outlive the strings.
    ~GameArguments()
    {
        if (gArgv == maPointers.data()) {
            gArgc = 0;
            gArgv = nullptr;
        }
    }
    GameArguments(const GameArguments&) = delete;
    GameArguments& operator=(const GameArguments&) = delete;
    int Count() const { return static_cast<int>(maTexts.size()); }
    char** Values() { return maPointers.data(); }

    std::vector<std::string> maTexts;
    std::vector<char*> maPointers;
};

// Whether the script ends the run by itself.
bool ScriptEndsTheRun(const Platform::EventScript& script)
{
    for (const Platform::EventScript::Event& event : script.GetEvents()) {
        if (event.meKind == Platform::EventScript::EKind::Quit ||
            event.meKind == Platform::EventScript::EKind::Terminate)
            return true;
    }
    return false;
}

// What the game's quit hook does.
void RequestQuit()
{
    if (gpMaingame != nullptr)
        gpMaingame->GetHardware()->setQuitRequested(true);
}

void Dispatch(const Platform::EventScript::Event& event, ZarvoIOSAppDelegate* delegate, bool* terminated,
              bool* active)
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
        *active = false;
        break;
    case EKind::BecomeActive:
        delegate->applicationDidBecomeActive();
        *active = true;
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
    case EKind::TypeText:
        // The SDK's field being edited takes the text; else, as Return in the window, the keyboard
        // that shows; with neither the text goes nowhere.
        if (!MobileSdkScreen::TypeText(event.mText) && gpMaingame != nullptr)
            gpMaingame->GetVirtualKeyboardManager()->Finish(Platform::Utf16FromUtf8(event.mText).c_str());
        break;
    case EKind::KeyBackspace:
        MobileSdkScreen::PressKey(MobileSdkScreen::EKey::Backspace);
        break;
    case EKind::KeyReturn:
        MobileSdkScreen::PressKey(MobileSdkScreen::EKey::Return);
        break;
    case EKind::KeyEscape:
        // As Escape in the window: the SDK's field being edited stops; else the SDK's screens and
        // alerts take it as back when they show; else the game's keyboard that shows is
        // cancelled; else it is the pad's B, the game's back.
        if (MobileSdkScreen::PressKey(MobileSdkScreen::EKey::Escape) || MobileSdkScreen::GoBack())
            break;
        if (gpMaingame != nullptr && gpMaingame->GetVirtualKeyboardManager()->Cancel())
            break;
        Platform::GamePad::SetButton(Platform::GamePad::ESource::Keyboard, Platform::GamePad::EButton::B,
                                     true);
        Platform::GamePad::SetButton(Platform::GamePad::ESource::Keyboard, Platform::GamePad::EButton::B,
                                     false);
        break;
    case EKind::DefaultsChanged:
        controller->defaultsChanged();
        break;
    case EKind::OnlineNotAllowed:
        CSInterface::CSPS3Interface::SetOnlineAllowed(false);
        break;
    case EKind::PlatformUnavailable:
        // As when the social platform's SDK refuses the device.
        if (gpMaingame != nullptr)
            gpMaingame->SetPelmarServerUnavailable();
        break;
    case EKind::Quit:
        RequestQuit();
        break;
    }
}

// What the window tells the run: touches on the game's picture (the view's size in points),
// focus as the application resigning and becoming active (each once), and the close request as
// the game's quit. An inactive application becomes active to quit, as its frames must run for
// the quit to reach the game.
void DispatchWindowEvent(const Platform::GameWindow::Event& event, ZarvoIOSAppDelegate* delegate,
                         float viewWidth, float viewHeight, bool* active, bool* closing)
{
    using EKind = Platform::GameWindow::Event::EKind;
    ZarvoIOSViewController* controller = delegate->viewController();
    const float x = event.mfX * viewWidth, y = event.mfY * viewHeight;
    switch (event.meKind) {
    case EKind::TouchBegan:
        controller->touchesBegan(x, y);
        break;
    case EKind::TouchMoved:
        controller->touchesMoved(x, y);
        break;
    case EKind::TouchEnded:
        controller->touchesEnded(x, y);
        break;
    case EKind::TouchCancelled:
        controller->touchesCancelled(x, y);
        break;
    case EKind::FocusLost:
        if (*active) {
            delegate->applicationWillResignActive();
            *active = false;
        }
        break;
    case EKind::FocusGained:
        if (!*active) {
            delegate->applicationDidBecomeActive();
            *active = true;
        }
        break;
    case EKind::Close:
        if (*closing)
            break;
        *closing = true;
        if (!*active) {
            delegate->applicationDidBecomeActive();
            *active = true;
        }
        RequestQuit();
        break;
    case EKind::TextTyped:
        MobileSdkScreen::TypeText(event.mTyped);
        break;
    case EKind::BackspacePressed:
        MobileSdkScreen::PressKey(MobileSdkScreen::EKey::Backspace);
        break;
    case EKind::TextEntered:
    case EKind::TextCancelled:
        // Key by key input serves the SDK's field being edited; the game's keyboard gets its text
        // whole.
        if (Platform::GameWindow::IsKeyTextInputOn())
            MobileSdkScreen::PressKey(event.meKind == EKind::TextEntered ? MobileSdkScreen::EKey::Return
                                                                         : MobileSdkScreen::EKey::Escape);
        else if (gpMaingame != nullptr)
            WindowKeyboard::EndRequest(event, gpMaingame->GetVirtualKeyboardManager());
        break;
    }
}

// The path made absolute (against the working directory the run started in), so that it names the
// same file whatever a service does with relative names: the streamed sounds' file system reads
// them from the data set's folder, not from the working directory. Unchanged when that fails.
std::string AbsolutePath(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

// The person's folders for a run without --home (XDG base directories), made when missing.
bool UsePersonalFolders(const std::string& bundle, std::string* error)
{
    const char* userHome = std::getenv("HOME");
    if (!userHome || !*userHome) {
        const passwd* user = ::getpwuid(::getuid());
        userHome = user ? user->pw_dir : nullptr;
    }
    Platform::Paths::PersonalFolders folders;
    if (!Platform::Paths::FindPersonalFolders(std::getenv("XDG_DATA_HOME"), std::getenv("XDG_CONFIG_HOME"),
                                              userHome, Platform::Paths::GetAppName(), &folders, error) ||
        !Platform::Paths::MakePrivateFolders(folders.mData, error) ||
        !Platform::Paths::MakePrivateFolders(folders.mConfig, error))
        return false;
    // The data folder is the run's home: saves in its Documents, the run's other files beside.
    Platform::Paths::SetHomeDirectory(folders.mData);
    Platform::Paths::SetPreferencesDirectory(folders.mConfig);
    Platform::Paths::SetBundleDirectory(
        AbsolutePath(bundle.empty() ? Platform::Paths::GetAppName() + ".app" : bundle));
    return true;
}

// Opens the game's window when there is a display; false (with a message when a display was
// there) to draw offscreen.
bool OpenWindow()
{
    if (!Platform::GameWindow::IsDisplayNamed())
        return false;
    // The window shows the game's landscape screen at its size in pixels.
    const Platform::Device::ScreenFrame frame = Platform::Device::GetApplicationFrame();
    const float scale = Platform::Device::GetScreenScale();
    std::string error;
    if (Platform::GameWindow::Open(K_WINDOW_TITLE, static_cast<int>(frame.mfHeight * scale),
                                   static_cast<int>(frame.mfWidth * scale), &error))
        return true;
    std::fprintf(stderr, "zarvo: no window (%s); drawing offscreen\n", error.c_str());
    return false;
}

// Closes the window, if one is open, when the run ends.
struct WindowCloser {
    WindowCloser() = default;
    ~WindowCloser() { Platform::GameWindow::Close(); }
    WindowCloser(const WindowCloser&) = delete;
    WindowCloser& operator=(const WindowCloser&) = delete;
};

// A run played from a touch script, or by a program that decides its own touches, has its touches
// timed to the frame by play without the tutorial cards (each would stop the world until the pad's
// A), so it plays as a player who has seen them all.
class SeenTutorialRecord final : public ZarvoLib::ITutorialRecord {
public:
    bool CanRemember() const override { return true; }
    bool HasShown(int /*type*/) const override { return true; }
    void MarkShown(int /*type*/) const override { }
    void Save() const override { }
};
const SeenTutorialRecord kSeenTutorialRecord;

} // namespace

bool ParseRunOptions(int argc, char** argv, RunOptions* options, std::string* error)
{
    // An option given more than once keeps its last value (the game reads --level and --seed
    // from the arguments by the same rule), so a caller can override what a script set before.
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
        if (option == "--help" || option == "-h") {
            options->mbHelp = true;
        } else if (option == "--headless") {
            options->mbHeadless = true;
        } else if (option == "--home" || option == "--bundle") {
            if (!value(&text))
                return false;
            if (*text == '\0') {
                *error = option + " needs a folder name";
                return false;
            }
            (option == "--home" ? options->mHome : options->mBundle) = text;
        } else if (option == "--frames") {
            if (!value(&text) || !ParseCount(text, 0, &options->miFrames)) {
                *error = "--frames needs a whole number from 0 to " + std::to_string(K_MAX_COUNT);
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
                *error = "--capture-every needs a whole number from 1 to " + std::to_string(K_MAX_COUNT);
                return false;
            }
        } else if (option == "--draw-captures-only") {
            options->mbDrawCapturesOnly = true;
        } else if (option == "--capture-dir") {
            if (!value(&text))
                return false;
            if (*text == '\0') {
                *error = "--capture-dir needs a folder name";
                return false;
            }
            options->mCaptureDir = text;
        } else if (option == "--audio-wav") {
            if (!value(&text))
                return false;
            if (*text == '\0') {
                *error = "--audio-wav needs a file name";
                return false;
            }
            options->mAudioWav = text;
        } else if (option == "--missing-files") {
            if (!value(&text))
                return false;
            if (*text == '\0') {
                *error = "--missing-files needs a file name";
                return false;
            }
            options->mMissingFiles = text;
        } else if (option == "--level") {
            if (!value(&text))
                return false;
            if (*text == '\0') {
                *error = "--level needs a level name";
                return false;
            }
            if (!IsLevelName(text)) {
                *error = "--level: unknown level " + Platform::QuoteForLog(text) + "; the levels are " +
                         Narrow(ZarvoLib::Levels::DescribeCatalogueLevelNames());
                return false;
            }
            options->mLevel = text;
        } else if (option == "--seed") {
            if (!value(&text) || !ParseSeed(text, &options->miSeed)) {
                *error = "--seed needs a whole number from 0 to 4294967295";
                return false;
            }
        } else if (option == "--machine") {
            if (!value(&text))
                return false;
            if (!EAGLView::IsKnownMachineIdentifier(text)) {
                *error = "--machine: unknown machine identifier " + Platform::QuoteForLog(text) +
                         "; the identifiers are:\n" + K_MACHINES;
                return false;
            }
            options->mMachine = text;
        } else {
            *error = "unknown option " + Platform::QuoteForLog(option);
            return false;
        }
    }
    return true;
}

unsigned ChooseSeed(const RunOptions& options, unsigned long long nowNanoseconds)
{
    if (options.miSeed >= 0)
        return static_cast<unsigned>(options.miSeed);
    if (options.meClock == Platform::DisplayLinkPump::EClock::Stepped)
        return System::Random::K_DEFAULT_SEED;
    // Both halves of the time of day, so runs a second or a nanosecond apart get other seeds.
    return static_cast<unsigned>(nowNanoseconds ^ (nowNanoseconds >> 32));
}

int ApplicationMain(int argc, char** argv, const RunHooks& hooks)
{
    RunOptions options;
    std::string error;
    if (!ParseRunOptions(argc, argv, &options, &error)) {
        std::fprintf(stderr, "zarvo: %s\n%s", error.c_str(), K_USAGE);
        return 2;
    }
    if (options.mbHelp) {
        std::printf("%s%s%s%s", K_USAGE, K_HELP_OPTIONS, K_MACHINES, K_HELP_EXIT_CODES);
        return 0;
    }
    // Before the game's threads, so that every heap follows it from the start.
    Platform::SetUpHeap();
    Platform::EventScript script;
    if (!options.mScript.empty() && !script.Load(options.mScript)) {
        std::fprintf(stderr, "zarvo: script %s: %s\n", options.mScript.c_str(), script.GetError().c_str());
        return 2;
    }

    if (!options.mHome.empty()) {
        // Every path of the run is built from the home folder and the data set's folder: made
        // absolute, they keep their meaning whatever the services do with the working directory.
        Platform::Paths::SetHomeDirectory(AbsolutePath(options.mHome));
        Platform::Paths::SetPreferencesDirectory("");
        Platform::Paths::SetBundleDirectory(options.mBundle.empty() ? "" : AbsolutePath(options.mBundle));
    } else if (!UsePersonalFolders(options.mBundle, &error)) {
        std::fprintf(stderr, "zarvo: %s (or give --home)\n", error.c_str());
        return 1;
    }
    if (!options.mMissingFiles.empty()) {
        std::FILE* list = std::fopen(options.mMissingFiles.c_str(), "wb");
        if (!list) {
            std::fprintf(stderr, "zarvo: cannot write the missing files to %s: %s\n",
                         Platform::QuoteForLog(options.mMissingFiles).c_str(), std::strerror(errno));
            return 1;
        }
        std::fclose(list);
        Platform::SetMissingFileLog(AbsolutePath(options.mMissingFiles));
    }
    const std::string dataRoot = Platform::Bundle::GetResourceDirectory();
    if (!std::filesystem::is_directory(dataRoot)) {
        // Say how to make one: ./run makes the default data set, the data builder makes one anywhere.
        std::fprintf(stderr,
                     "zarvo: no data set at %s\n"
                     "zarvo: ./run makes the default one (build/run/zarvo.app); to make one elsewhere run "
                     "\"build/release/Tools/DataBuilder/databuilder --bundle DIR\" and start the game with "
                     "\"--bundle DIR\"\n",
                     dataRoot.c_str());
        return 1;
    }
    // A run that could keep no progress stops before play rather than fail every save.
    if (!Platform::Paths::MakeDocumentsDirectory(&error)) {
        std::fprintf(stderr, "zarvo: no folder for the saves: %s\n", error.c_str());
        return 1;
    }
    if (!options.mMachine.empty())
        Platform::Device::SetMachineIdentifier(options.mMachine);
    if (!options.mScript.empty() || hooks.mFrameEvents)
        ZarvoLib::TutorialPopUpManager::SetRecord(&kSeenTutorialRecord);
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    GameArguments gameArguments(
        argc, argv, options,
        ChooseSeed(options, static_cast<unsigned long long>(now.tv_sec) * 1000000000ULL +
                                static_cast<unsigned long long>(now.tv_nsec)));
    gArgc = gameArguments.Count();
    gArgv = gameArguments.Values();
    Platform::DisplayLinkPump::SetClock(options.meClock);

    const StopSignals stopSignals;
    const WindowCloser windowCloser;
    const bool windowed = !options.mbHeadless && OpenWindow();
    if (!SetAudioOutput(options, windowed, &error)) {
        std::fprintf(stderr, "zarvo: %s\n", error.c_str());
        return 1;
    }
    // A window's close ends the run too.
    if (options.miFrames < 0 && !ScriptEndsTheRun(script) && !windowed) {
        std::printf("zarvo: no --frames and no quit or terminate in the script: the run goes on until "
                    "stopped (SIGINT, SIGTERM or SIGHUP)\n");
        std::fflush(stdout);
    }

    int result = 0;
    {
        // The game's GL calls run on a thread of their own from when its context and view are
        // made until everything of the game's is gone (the delegate goes first).
        struct GLThreadScope {
            ~GLThreadScope() { Platform::GLThread::Stop(); }
        } glThread;
        ZarvoIOSAppDelegate delegate;
        Platform::GLThread::Start();
        ZarvoIOSViewController* controller = delegate.viewController();
        EAGLView* view = controller->getView();
        if (hooks.miFramebufferWidth > 0 && hooks.miFramebufferHeight > 0)
            view->setFramebufferSize(hooks.miFramebufferWidth, hooks.miFramebufferHeight);
        if (options.mbDrawCapturesOnly)
            view->setSmallBetweenCaptures(K_SMALL_FRAMEBUFFER_SIDE);
        if (options.miCaptureEvery > 0) {
            if (!view->hasContext()) {
                std::fprintf(stderr, "zarvo: frames cannot be captured without a GL context\n");
                return 1;
            }
            if (!view->SetCapture(options.mCaptureDir, options.miCaptureEvery, &error)) {
                std::fprintf(stderr, "zarvo: %s\n", error.c_str());
                return 1;
            }
        }
        if (!delegate.didFinishLaunchingWithOptions(ZarvoIOSAppDelegate::LaunchOptions{}))
            return 1;
        delegate.applicationDidBecomeActive();

        const char* ending = "the frame limit";
        std::string outputFailure;
        bool terminated = false;
        bool active = true;
        bool closing = false;
        // The view's landscape size in points, for the window's touches.
        const Platform::Device::ScreenFrame screen = Platform::Device::GetApplicationFrame();
        WindowKeyboard windowKeyboard;
        int frame = 0;
        // The frame's scripted events, in room kept from frame to frame.
        std::vector<Platform::EventScript::Event> events;
        events.reserve(KU_RESERVED_FRAME_EVENTS);
        for (; options.miFrames < 0 || frame < options.miFrames; ++frame) {
            if (gStopSignal != 0) {
                ending = StopSignalName(gStopSignal);
                break;
            }
            script.TakeEventsForFrame(frame, &events);
            if (hooks.mFrameEvents)
                hooks.mFrameEvents(frame, &events);
            for (const Platform::EventScript::Event& event : events)
                Dispatch(event, &delegate, &terminated, &active);
            if (windowed && !terminated) {
                // The SDK's field being edited takes the real keyboard key by key; else a keyboard
                // request of the game's that shows takes its text from it.
                if (MobileSdkScreen::EditedField() != nullptr) {
                    if (!Platform::GameWindow::IsKeyTextInputOn())
                        Platform::GameWindow::StartKeyTextInput();
                } else {
                    if (Platform::GameWindow::IsKeyTextInputOn())
                        Platform::GameWindow::StopTextInput();
                    if (gpMaingame != nullptr)
                        windowKeyboard.FollowInWindow(*gpMaingame->GetVirtualKeyboardManager());
                }
                for (const Platform::GameWindow::Event& event : Platform::GameWindow::PollEvents())
                    DispatchWindowEvent(event, &delegate, screen.mfHeight, screen.mfWidth, &active, &closing);
            }
            if (terminated) {
                ending = "the script's terminate";
                break;
            }
            // A press of the pad's B (Escape in the window) while the SDK's screens or alerts show
            // is their back, not the game's.
            if (Platform::GamePad::HasPress(Platform::GamePad::EButton::B) && MobileSdkScreen::GoBack())
                Platform::GamePad::TakePress(Platform::GamePad::EButton::B);
            // The mobile SDK's turn: its timers due by the game's time base and its transfers'
            // results, whose events reach the game before the frame's update.
            controller->PumpMobileSdk();
            // One frame of the display link: two display refreshes.
            view->setFrameNumber(frame);
            Platform::DisplayLinkPump::Tick();
            Platform::DisplayLinkPump::Tick();
            if (controller->getFatal()) {
                ending = "a fatal error";
                result = 1;
                break;
            }
            outputFailure = OutputFailure(*view);
            if (!outputFailure.empty()) {
                ending = "an output that could not be written";
                break;
            }
            // The game asked to quit and the platform objects are gone.
            if (controller->getGameState() == ZarvoIOSViewController::E_GAME_STATE_QUITTING &&
                gpMaingame == nullptr) {
                ending = closing ? "closing the window" : "the game's quit";
                ++frame;
                break;
            }
        }
        // Every other ending goes through the terminate path, the game's own quit and the window's
        // close too (the game is released already then): the mobile SDK saves its state there, the
        // device's id among it, without which the next start is a new device whose player the SDK
        // cannot sign in by itself. The game is then released as the system would reclaim it, so
        // that the run ends with nothing left allocated.
        if (!terminated && result == 0)
            delegate.applicationWillTerminate();
        controller->ReleaseGame();
        if (controller->getFatal())
            result = 1;

        std::printf("zarvo: the run ended by %s after %d frames (%d presented)", ending, frame,
                    view->getPresentedFrames());
        if (options.miCaptureEvery > 0)
            std::printf(", %d captured in %s", view->getCapturedFrames(), options.mCaptureDir.c_str());
        // The level summary's frames are the game's updates (one a frame on the stepped clock, as
        // many as it needs to keep up on the real one): they are named here too, to compare.
        std::printf("; the game updated %d times\n", ZarvoLib::View::Frame);
        // An output that could not be written fails the run; the WAV's last writes are made as the
        // game's sound stops, so it is asked again.
        if (outputFailure.empty())
            outputFailure = OutputFailure(*view);
        if (!outputFailure.empty()) {
            std::fprintf(stderr, "zarvo: %s\n", outputFailure.c_str());
            result = 1;
        }
    }
    Platform::DisplayLinkPump::Reset();
    return result;
}

} // namespace ZarvoShell
