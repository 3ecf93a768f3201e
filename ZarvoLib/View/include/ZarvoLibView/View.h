#pragma once
// Stand-in for the game's top object until the game shell replaces it, holding what the host,
// the 2D toolkit and the animated layouts need of it: the object the host creates once, never
// destroys and drives (Initialize once right after construction, Update once per host update with
// the game clock, Draw once per rendered frame), the preferences and flags the host hands over,
// the game time step of the current frame and the game's text tag callback.
//
// Its frames show a small scene in place of the game's screens: a square that moves one pixel to
// the right per update (wrapping at the screen's edge) and jumps to the last tap the game sees,
// drawn in screen pixels over a dark background through the sprite batch and the hooks.

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "XnaContent/ContentManager.h"
#include "XnaCustom/OnscreenKeyboard.h"
#include "XnaDevice/GraphicsDevice.h"
#include "XnaDevice/SpriteBatch.h"
#include "XnaDevice/Texture2D.h"
#include "XnaFramework/Matrix.h"
#include "XnaFramework/Vector2.h"
#include "XnaGraphics/Color.h"
#include "XnaSystem/GameTime.h"
#include "XnaSystem/Random.h"
#include "XnaSystem/TimeSpan.h"
#include "Z4Gt2d/CGt2dObjectText.h"

namespace ZarvoLib {

class View {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;
    using Color = Microsoft::Xna::Framework::Graphics::Color;
    using GraphicsDevice = Microsoft::Xna::Framework::Graphics::GraphicsDevice;
    using ContentManager = Microsoft::Xna::Framework::Content::ContentManager;
    using GameTime = Microsoft::Xna::Framework::GameTime;

    static constexpr int KI_HARDWARE_STRING_SIZE = 64;
    // Side of the scene's square, in pixels.
    static constexpr int KI_SQUARE_SIZE = 64;

    // width and height: the screen in pixels. The flag and the arguments are not read.
    View(GraphicsDevice* device, ContentManager* content, OSKB::OnscreenKeyboard* keyboard, int width,
         int height, bool& flag, vystl::wstring language, const vystl::vector<vystl::wstring>& arguments);
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    virtual void ShowMouse() { }
    // Lets real input through, and makes the sprite batch and the square's texture.
    virtual void Initialize();
    virtual void UnloadContent() { }
    // Loads the models requested since the last step (ResourceManager::Update), then moves the
    // square.
    virtual void Update(GameTime* gameTime);
    // Selects the scaling behaviour (2: the game's front end), clears and draws the square.
    virtual void Draw(GameTime* gameTime);

    static void SetSkipMenusPreference(bool skip) { mbSkipMenusPreference = skip; }
    static void SetDrawShadowsPreference(bool draw) { mbDrawShadowsPreference = draw; }
    static void SetSimpleShadersPreference(bool simple) { mbSimpleShadersPreference = simple; }
    static void SetIsShowingAchievements(bool showing) { mbIsShowingAchievements = showing; }
    static bool GetIsShowingAchievements() { return mbIsShowingAchievements; }
    // Copies the text (cut to fit).
    static void SetIOSHardwareString(const char* hardware);
    // Asks the game to pause play; the scene has no play to pause.
    static void RequestPause() { }
    // The host's statics back to their start values (tests that start the game again).
    static void ResetStatics();

    static bool mbSkipMenusPreference;
    static bool mbDrawShadowsPreference;
    static bool mbSimpleShadersPreference;
    static bool mbIsShowingAchievements;
    static char mIOSPlatformString[KI_HARDWARE_STRING_SIZE];
    // Written by the host: whether the user's own music plays, whether the player signed in to
    // the platform's game service; set by the game to ask for the achievements view.
    static bool mbIsMusicPlaying;
    static bool mbSignedIntoGamecentre;
    static bool mbWantToShowAchievements;

    float getSquareX() const { return mfSquareX; }
    float getSquareY() const { return mfSquareY; }

    // The game time step of the current frame, in seconds.
    static float GetGameTimestep() { return mfGameTimestep; }
    // Set once per frame by whoever drives the frames (the game loop; tests step it themselves).
    static void SetGameTimestep(float seconds) { mfGameTimestep = seconds; }

    // Wall-clock time since the game's stopwatch started (at the first reading), in 100 ns ticks.
    // Work spread over frames under a real-time budget measures itself with it.
    static System::TimeSpan GetRealElapsedTime();
    // A clock that answers GetRealElapsedTime in place of the stopwatch (tests step real time
    // themselves); null returns to the stopwatch.
    using RealClock = System::TimeSpan (*)();
    static void SetRealClock(RealClock clock) { mpRealClock = clock; }

    // The game's tag callback, registered once with CGt2dObjectText::SetTagCallback. This form
    // knows the colour tags ("<colour red>" ... "</colour>", which returns to the text's own
    // colour); every other tag takes no room and draws nothing.
    static void TagCallback(vystl::wstring tag, bool draw, CGt2dObjectText::State* state, Vector2& position,
                            Vector2& size, float rotation, float alpha, bool outline, Vector2 outlineOffset,
                            Color outlineColour, bool dropShadow, Vector2 dropShadowOffset,
                            Color dropShadowColour);

    static float mfGameTimestep;
    static RealClock mpRealClock;

    // The simulation time step of the current step, in seconds: what the world, its physics and
    // its objects advance by (0 while the world is paused). Set by whoever drives the steps.
    static float GetTimestep() { return mfSimTimestep; }
    static float mfSimTimestep;
    // Count of Update calls since start; caches that hold for one step compare against it.
    static int Frame;
    // The game's random generator, default-constructed: every run draws the same sequence.
    static System::Random mRNG;

    // The game's world, view and projection matrices: all sixteen elements 0 (not the identity)
    // until the view sets them.
    static Microsoft::Xna::Framework::Matrix mWorldMatrix;
    static Microsoft::Xna::Framework::Matrix mViewMatrix;
    static Microsoft::Xna::Framework::Matrix mProjectionMatrix;

private:
    GraphicsDevice* mpDevice;
    int miWidth;
    int miHeight;
    Microsoft::Xna::Framework::Graphics::SpriteBatch* mpSpriteBatch = nullptr;
    Microsoft::Xna::Framework::Graphics::Texture2D* mpWhiteTexture = nullptr;
    float mfSquareX = 0.0f;
    float mfSquareY = 0.0f;
};

} // namespace ZarvoLib
