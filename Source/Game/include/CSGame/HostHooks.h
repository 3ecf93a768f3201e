#pragma once
// What the platform game object calls on the host that runs the game above it: start it, step and
// draw it, and pass the shell's preferences and the game service's state to it. The program binds
// the host's table (CSGame::BindHost) before Construct; the object knows the host only through
// this table, so the platform layer does not depend on the host. A table left unbound is the
// null host: every hook does nothing and answers false (so Prepare never finishes: there is no
// host to start).

#include "VySTL/string.h"
#include "VySTL/vector.h"

namespace ZarvoHarness {
class NaturalInput;
class TouchInput;
class VirtualJoystick;
} // namespace ZarvoHarness

namespace CSGame {

// Every hook: X(result type, member name, parameter list). The list declares the table and lets
// tests walk it, so no member can be declared and left out of a check.
#define CSGAME_HOST_HOOKS(X)                                                                                 \
    /* Starts the host and the game (the first Prepare, and the first after a Release). */                   \
    /* The landscape screen in pixels and the process arguments. */                                          \
    X(bool, Main, (int width, int height, const vystl::vector<vystl::wstring>& arguments))                   \
    /* One game step with the input manager's adapters. */                                                   \
    X(void, Update,                                                                                          \
      (ZarvoHarness::VirtualJoystick * joystick, ZarvoHarness::NaturalInput * naturalInput,                  \
       const ZarvoHarness::TouchInput* touchInput))                                                          \
    X(void, Render, ())                                                                                      \
    /* Gives back the game and the objects Main made; the next Main makes them again. */                     \
    X(void, Release, ())                                                                                     \
    /* The shell's preferences and the device. */                                                            \
    X(void, SetSkipMenusPreference, (bool skip))                                                             \
    X(void, SetDrawShadowsPreference, (bool draw))                                                           \
    X(void, SetSimpleShadersPreference, (bool simple))                                                       \
    X(void, SetIOSHardwareString, (const char* hardware))                                                    \
    X(void, SetMusicPlaying, (bool playing))                                                                 \
    /* The game service and the pause request. */                                                            \
    X(void, SetLoggedIntoGamecentre, (bool loggedIn))                                                        \
    X(void, SetIsShowingAchievements, (bool showing))                                                        \
    X(void, SetWantsToShowAchievements, (bool wants))                                                        \
    X(bool, WantToShowAchievements, ())                                                                      \
    X(void, RequestPause, ())

namespace Detail {

// The null host's hook of a given signature: ignores its arguments, answers a zero value.
template <typename Signature>
struct NullHostHook;

template <typename Result, typename... Arguments>
struct NullHostHook<Result(Arguments...)> {
    static Result Call(Arguments...) { return Result(); }
};

} // namespace Detail

struct HostHooks {
#define CSGAME_DECLARE_HOST_HOOK(result, name, parameters)                                                   \
    result(*name) parameters = &Detail::NullHostHook<result parameters>::Call;
    CSGAME_HOST_HOOKS(CSGAME_DECLARE_HOST_HOOK)
#undef CSGAME_DECLARE_HOST_HOOK
};

} // namespace CSGame
