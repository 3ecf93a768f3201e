/*
 * Describes the platform as a table of typed function pointers generated from one macro list,
 * together with the input states that are shared as plain data. A call goes from game code through
 * a static pointer straight into the host's function, with no object or virtual call between.
 * Results come back as return values, through reference or pointer parameters, or, for score
 * tables, through a callback. Input runs the other way: the host writes the pad states and readers
 * take them from the table without calling a hook.
 */
#pragma once
// The contract between the API layer plus the game and the platform: every platform service the
// game needs (textures, sprite and text drawing, files, sounds, movies, users, achievements,
// scores, screen scaling, the on-screen keyboard, the social platform, camera and motion input)
// is reached through one of these static function pointers. The host fills every one of them
// once, before the game starts (ZarvoHarness::BindInterface); they never change afterwards, and
// callers call them without testing for null.
//
// Wide text is UTF-16 (vystl::wstring), 8-bit text is vystl::string, both passed by const reference;
// "const char*" results are zero-terminated texts owned by the callee, valid until the next call
// of the same hook. Textures, fonts, sounds, sound instances and text files are int handles; a
// negative handle means none. Points and sizes are pixels unless a hook says otherwise.

#include <cstdint>

#include "VySTL/map.h"
#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "XnaAudio/PanOption.h"
#include "XnaAudio/SoundState.h"
#include "XnaFramework/Vector2.h"
#include "XnaGraphics/Color.h"
#include "XnaGraphics/Rectangle.h"
#include "XnaGraphics/SpriteEffects.h"
#include "XnaHardware/ScoreTableInterface.h"
#include "XnaInput/GamePadState.h"
#include "XnaInput/KeyboardState.h"

namespace Microsoft {
namespace Xna {
namespace Framework {

// Called with a loaded score table's index and its entries; the entries then belong to the
// callee, the list itself stays the caller's.
using ScoreTableLoadedCallback = void (*)(unsigned table,
                                          const vystl::vector<Custom::ScoreTableInterface::Score*>& scores);
// Parameters of a social-platform message or story: 8-bit key to 8-bit value.
using PelmarParameterMap = vystl::map<vystl::string, vystl::string>;

// Every hook: X(result type, member name, parameter list). The list declares the table, defines
// it and lets tests walk it, so no member can be declared and left out of a check.
#define ZARVO_HARDWARE_INTERFACE_HOOKS(X)                                                                    \
    /* Textures and 2D drawing. */                                                                           \
    X(int, TextureLoadFunction, (const vystl::wstring& name))                                                \
    X(int, TextureGetWidthFunction, (int texture))                                                           \
    X(int, TextureGetHeightFunction, (int texture))                                                          \
    X(int, TextureCreateFunction, (int width, int height))                                                   \
    X(int, TextureCreateWithNameFunction, (const vystl::string& name, int width, int height))                \
    X(void, BeginRenderingFunction, ())                                                                      \
    X(void, EndRenderingFunction, ())                                                                        \
    X(void, FlushRenderingFunction, ())                                                                      \
    X(void, ClearBackgroundFunction, (uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha))              \
    X(void, RenderSpriteFunction,                                                                            \
      (int texture, Vector2 position, Graphics::Rectangle* source, Graphics::Color colour, float rotation,   \
       Vector2 origin, Vector2 scale, Graphics::SpriteEffects::ESpriteEffects effects, float layerDepth,     \
       bool applyGlobalScale))                                                                               \
    X(void, SetScissorRectangleFunction, (Graphics::Rectangle rectangle))                                    \
    X(void, EnableScissorRectangleFunction, (bool enable))                                                   \
    X(bool, IsInSD, ())                                                                                      \
    X(int, GetRefreshRate, ())                                                                               \
    X(void, SuspendRenderingFunction, ())                                                                    \
    X(void, ResumeRenderingFunction, ())                                                                     \
    /* Text files of the resources and the documents folder. */                                              \
    X(int, FOpenAFunction, (const vystl::string& path))                                                      \
    X(vystl::string, FReadLineFunction, (int file))                                                          \
    X(void, FCloseAFunction, (int file))                                                                     \
    X(const char*, GetDirectoryRootFunction, ())                                                             \
    X(uint64_t, GetFreeDiskSpaceFunction, ())                                                                \
    X(void, GetFilesInDocumentsDirectoryFunction, (vystl::vector<vystl::wstring> * files))                   \
    X(void, DeleteFileInDocumentsDirectoryFunction, (const vystl::wstring& name))                            \
    /* Application services. */                                                                              \
    X(void, ShowAppRatingPageFunction, ())                                                                   \
    X(int, GetAppRunCountFunction, ())                                                                       \
    X(int, GetMessageDisplayCountFunction, (const vystl::string& messageKey))                                \
    X(void, ShowBrowserAtURLFunction, (const char* url))                                                     \
    X(bool, IsPelmarServerUnavailableFunction, ())                                                           \
    X(bool, IsTelemetryEnabledFunction, ())                                                                  \
    X(void, SetTelemetryEnabledFunction, (bool enabled))                                                     \
    X(const char*, GetAppVersionFunction, ())                                                                \
    /* Fonts and text. */                                                                                    \
    X(int, FontLoadFunction, (const vystl::wstring& name))                                                   \
    X(void, DrawStringFunction,                                                                              \
      (int font, const vystl::wstring& text, Vector2 position, Graphics::Color colour, float rotation,       \
       Vector2 scale, bool outline, Vector2 outlineOffset, Graphics::Color outlineColour, bool shadow,       \
       Vector2 shadowOffset, Graphics::Color shadowColour, bool applyGlobalScale))                           \
    X(float, MeasureStringXFunction, (int font, const vystl::wstring& text))                                 \
    X(float, MeasureStringYFunction, (int font, const vystl::wstring& text))                                 \
    X(int, MeasureLineSpacingFunction, (int font))                                                           \
    /* The on-screen keyboard: state -1 hidden, 0 showing, 1 finished with text, 2 without. */               \
    X(bool, ShowVirtualKeyboardFunction,                                                                     \
      (int player, const vystl::wstring& title, const vystl::wstring& description, bool firstFlag,           \
       bool secondFlag, int maximumCharacters))                                                              \
    X(void, HideVirtualKeyboardFunction, ())                                                                 \
    X(int, GetVirtualKeyboardStateFunction, ())                                                              \
    X(vystl::wstring, GetVirtualKeyboardTextFunction, ())                                                    \
    /* Memory (kilobytes) and the real-time counter. */                                                      \
    X(int, GetMemoryUsedFunction, ())                                                                        \
    X(int, GetMemoryFreeFunction, ())                                                                        \
    X(uint64_t, GetRealTimeFunction, ())                                                                     \
    X(uint64_t, GetRealTimeFrequencyFunction, ())                                                            \
    /* Sounds and their playback slots. */                                                                   \
    X(int, SoundLoadFunction, (const vystl::wstring& name, bool streamed))                                   \
    X(void, SoundFreeFunction, (int sound))                                                                  \
    X(int, CreateSoundEffectInstanceFunction, (int sound))                                                   \
    X(void, DisposeSoundEffectInstanceFunction, (int instance))                                              \
    X(Audio::SoundState::ESoundState, GetSoundEffectInstanceStateFunction, (int instance))                   \
    X(void, UpdateSoundEffectInstanceFunction,                                                               \
      (int instance, Audio::SoundState::ESoundState state, float volume, float pitch, float pan, bool loop)) \
    X(Audio::PanOption::EPanOption, GetSoundEffectInstancePanOption, (int instance))                         \
    X(void, SetSoundEffectInstancePanOption, (int instance, Audio::PanOption::EPanOption option))            \
    X(bool, IsSystemBackgroundMusicPlayingFunction, ())                                                      \
    X(void, SetSystemBackgroundMusicOverrideFunction, (bool enabled))                                        \
    /* Camera. */                                                                                            \
    X(void, SetWebCamCapturing, (bool capturing))                                                            \
    X(uint8_t*, GrabWebCamFrame, (unsigned* size))                                                           \
    X(int, CreateWebCamFrameTexture, ())                                                                     \
    X(void, UpdateWebCamFrameTexture, (int texture, uint8_t* data, unsigned size))                           \
    X(void, SetWebCamAlphaMaskFromFile, (const vystl::string& name))                                         \
    X(bool, IsCameraAttachedFunction, ())                                                                    \
    X(void, SetWebCamProperties, (float brightness, float saturation, bool denoise))                         \
    /* Movies. */                                                                                            \
    X(int, GetMoviePlayerMediaState, ())                                                                     \
    X(void, PlayMovie, (const vystl::wstring& name, bool loop))                                              \
    X(void, StopMovie, ())                                                                                   \
    X(void, SetMovieVolume, (float volume))                                                                  \
    X(void, RenderMovie, ())                                                                                 \
    /* Users, achievements and scores. */                                                                    \
    X(vystl::wstring, GetCurrentUserName, ())                                                                \
    X(void, SetCurrentUserName, (const vystl::wstring& name))                                                \
    X(int64_t, GetCurrentQuorvexId, ())                                                                      \
    X(bool, ProfileSettingsChanged, ())                                                                      \
    X(void, SetupAchievements, (int count))                                                                  \
    X(void, EarnAchievement, (int id))                                                                       \
    X(bool, HasAchievementBeenEarnt, (int id))                                                               \
    X(bool, ShowAchievements, (int player))                                                                  \
    X(void, UploadHighScore, (unsigned table, int64_t score, uint8_t* data, unsigned size))                  \
    X(void, LoadScoreTable, (unsigned table, ScoreTableLoadedCallback callback))                             \
    X(void, SetRenderAssertsEnabled, (bool enabled))                                                         \
    /* Performance monitors (they measure nothing on this platform). */                                      \
    X(int, AddPerformanceMonitor, (const vystl::string& name, int page, float budget))                       \
    X(void, StartPerformanceMonitor, (int monitor))                                                          \
    X(void, StopPerformanceMonitor, (int monitor))                                                           \
    X(int, AddPerformanceMonitorPage, (const vystl::string& name))                                           \
    X(void, RequestQuitGame, (bool quit))                                                                    \
    /* Natural (motion) input. */                                                                            \
    X(void, NaturalInputShowGuideUi, ())                                                                     \
    X(void, NaturalInputShowTunerUi, ())                                                                     \
    X(bool, NaturalInputIsSystemGesture, ())                                                                 \
    X(void, NaturalInputResetTracking, ())                                                                   \
    X(vystl::string, GetPlatform, ())                                                                        \
    /* Players, controllers and sign-in. */                                                                  \
    X(bool, CanShowGamercard, (int player, const vystl::wstring& gamer))                                     \
    X(void, ShowGamercard, (int player, const vystl::wstring& gamer))                                        \
    X(void, UnbindPlayer, (int player))                                                                      \
    X(void, BindPlayer, (int player))                                                                        \
    X(bool, AreConfirmAndCancelSwapped, ())                                                                  \
    X(bool, IsSignedIn, ())                                                                                  \
    X(bool, IsSignedInToFirstPartyOnline, ())                                                                \
    X(bool, IsOnlineAllowed, ())                                                                             \
    X(void, ShowSignInUI, (bool onlineOnly))                                                                 \
    X(bool, SystemUIOpen, ())                                                                                \
    X(bool, SignInChanged, ())                                                                               \
    X(void, RebootForSignInChange, ())                                                                       \
    X(bool, WantToBypassIntro, ())                                                                           \
    X(bool, ShowRatingScreen, ())                                                                            \
    X(bool, ShowJapaneseRatings, ())                                                                         \
    X(void, PrepareAchievements, ())                                                                         \
    /* Screen scaling between the game's 1280 x 720 canvas and the screen. */                                \
    X(void, SetScalingBehaviour, (int behaviour))                                                            \
    X(void, ApplyGlobalScaleToPoint, (float& x, float& y))                                                   \
    X(void, ApplyInverseGlobalScaleToPoint, (float& x, float& y))                                            \
    X(void, GetScreenWidthAndHeight, (float& width, float& height))                                          \
    X(void, AdjustSizeToCounteractBlackBars, (float& width, float& height))                                  \
    /* The social platform. */                                                                               \
    X(void, ResetFriendsList, ())                                                                            \
    X(void, ShowPelmarIcon, (bool show))                                                                     \
    X(void, TriggerPelmarMessage, ())                                                                        \
    X(void, ShowPelmarLogoMessage, (const vystl::string& key, PelmarParameterMap* parameters))               \
    X(void, PostNewsFeedStory, (const vystl::string& key, PelmarParameterMap* parameters))                   \
    X(void, PostPelmarAchievement, (const vystl::string& key))                                               \
    X(const char*, GetPelmarQuorvexAuthToken, ())                                                            \
    X(bool, CreateSnapShot, (int snapshot))                                                                  \
    X(void, ShowMoreGames, ())                                                                               \
    X(const char*, GetURLLanguageCode, ())                                                                   \
    X(void, ShowPelmarFriends, ())                                                                           \
    X(bool, IsPelmarDeroRurinInProgress, ())

// Has static members only, so there is one table for the whole program and no instance to pass
// around. Replacing a pointer, as a test might, therefore changes it for every caller until it is
// put back. A function assigned to a hook must match the listed result and parameters exactly, or
// the assignment does not compile. To add a hook, extend the list, raise KI_NUM_HOOKS, which is
// written by hand and equals the list's 120 entries, and have the host fill the new pointer before
// anything calls it.
class HardwareInterface {
public:
// Turns one list entry into a static pointer declaration. X(int, TextureGetWidthFunction, (int
// texture)) becomes static int (*TextureGetWidthFunction)(int texture). The parameter list keeps
// its own parentheses in the entry, so its commas do not split it into further macro arguments.
// The result type has no such protection: a type with a bare comma, such as a map with two
// template arguments, would need an alias first.
#define ZARVO_DECLARE_HOOK(result, name, parameters) static result(*name) parameters;
    // Expands to one declaration for each entry, in list order. These only declare the pointers;
    // each also needs one definition in a source file, which the same list can produce with
    // another macro. The helper macro is undefined straight afterwards so that its name does not
    // leak into files that include this header. Since the members come from the list, searching
    // for a hook's declaration leads to its entry above, where its signature has to be changed.
    ZARVO_HARDWARE_INTERFACE_HOOKS(ZARVO_DECLARE_HOOK)
#undef ZARVO_DECLARE_HOOK

    static constexpr int KI_NUM_HOOKS = 120;
    // The host keeps one pad, player one's.
    static constexpr int KI_NUM_GAME_PADS = 1;

    // Overwritten by the host from its virtual pad in every update; empty until then.
    static Input::GamePadState mGamePadStates[KI_NUM_GAME_PADS];
    // Plain data and not a hook: it is read directly, is not part of the list and is not counted
    // in KI_NUM_HOOKS. Code that walks the list therefore passes over it, and it needs a
    // definition of its own, as the pad array does. Being static, it is one state shared by all
    // readers.
    static Input::KeyboardState mKeyboardState;
};

} // namespace Framework
} // namespace Xna
} // namespace Microsoft
