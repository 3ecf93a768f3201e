#pragma once
// The host: joins the game to the platform. Main creates the game once; every update of the
// platform game object calls Update, which copies the platform's input into the input states the
// game polls, advances the game clock by one fixed step and steps the game; Render draws it.
//
// Until the game's view exists here, the game is a test scene: a square that moves one pixel per
// update and jumps to each tap the game sees, drawn over a cleared screen. The entry points count
// their calls, and the game's preference and request flags are kept here.

#include <cstdint>
#include <functional>

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "XnaInput/GamePadState.h"
#include "XnaInput/KeyboardState.h"
#include "ZarvoHarnessInput/NaturalInput.h"
#include "ZarvoHarnessInput/TouchInput.h"
#include "ZarvoHarnessInput/VirtualJoystick.h"

namespace ZarvoHarness {

class ZarvoHarness {
public:
    // One game step in 100 ns ticks: 10,000,000 / 30.
    static constexpr std::int64_t K_TICKS_PER_FRAME = 10000000 / 30;

    // Creates the game for a landscape screen of width x height pixels. Returns true.
    static bool Main(int width, int height, const vystl::vector<vystl::wstring>& arguments);
    // One game step with the platform input manager's adapters.
    static void Update(VirtualJoystick* joystick, NaturalInput* naturalInput,
                       const TouchInput* touchInput);
    // Draws the game into the current framebuffer.
    static void Render();
    // Lets the game go at the end of the run. Returns true.
    static bool Release();

    static void SetSkipMenusPreference(bool skip) { mbSkipMenusPreference = skip; }
    static void SetDrawShadowsPreference(bool draw) { mbDrawShadowsPreference = draw; }
    static void SetSimpleShadersPreference(bool simple) { mbSimpleShadersPreference = simple; }
    static void SetIsShowingAchievements(bool showing) { mbIsShowingAchievements = showing; }
    static void SetIOSHardwareString(const char* hardware);
    static void RequestPause() { ++mCounters.miPauseRequests; }
    static void SetMusicPlaying(bool playing) { mbIsMusicPlaying = playing; }
    static void SetLoggedIntoGamecentre(bool loggedIn) { mbSignedIntoGamecentre = loggedIn; }
    static void SetWantsToShowAchievements(bool wants) { mbWantToShowAchievements = wants; }
    static bool WantToShowAchievements() { return mbWantToShowAchievements; }

    struct Counters {
        int miMain = 0;
        int miUpdate = 0;
        int miRender = 0;
        int miRelease = 0;
        int miPauseRequests = 0;
        // Taps the game saw, over all updates.
        int miTapsSeen = 0;
    };
    static const Counters& GetCounters() { return mCounters; }
    // Total game time in 100 ns ticks.
    static std::int64_t GetTotalGameTicks() { return miTotalGameTicks; }
    // Called at the end of every game step (tests inspect the game's input there).
    static void SetUpdateObserver(std::function<void()> observer);
    // Back to the state before Main (tests).
    static void Reset();

    // Where the test scene's square is, in pixels.
    static float getSquareX() { return mfSquareX; }
    static float getSquareY() { return mfSquareY; }

    static bool mbSkipMenusPreference;
    static bool mbDrawShadowsPreference;
    static bool mbSimpleShadersPreference;
    static bool mbIsShowingAchievements;
    static bool mbIsMusicPlaying;
    static bool mbSignedIntoGamecentre;
    static bool mbWantToShowAchievements;
    static char macHardwareString[64];

    // The first pad's state and the keyboard state, written every update.
    static Microsoft::Xna::Framework::Input::GamePadState mGamePadState;
    static Microsoft::Xna::Framework::Input::KeyboardState mKeyboardState;

private:
    static Counters mCounters;
    static std::int64_t miTotalGameTicks;
    static int miWidth;
    static int miHeight;
    static float mfSquareX;
    static float mfSquareY;
};

} // namespace ZarvoHarness
