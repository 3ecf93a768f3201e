#pragma once
// The game's top object and the static services every part of the game reads through it.
//
// The host creates exactly one View after the graphics device, the content manager, the on-screen
// keyboard and the game clock, calls Initialize once, then Update once per simulation step (with
// the game clock advanced by one step) and Draw once per rendered frame. It is never destroyed
// while the game runs; tests that start the game again delete it.
//
// Nearly everything the view owns is static and lives for the process: the 2D scene, the sprite
// batch, the device and content handles, the two timesteps and the clocks, the matrices and
// effects, and the host's preference flags. Nothing in the game holds the instance itself.
//
// Times are in seconds unless a name says ticks (100 ns). 2D layout is authored for a virtual
// screen of 1280 x 720 pixels. The layout's sizes, safe area and 2D scene (ViewLayout), the time
// and number formats (ViewText), the menu sounds (MenuSounds) and the language the game started in
// (InitLanguage) live in bases below the view, so that the areas under it reach them without it;
// they are the view's all the same. Main thread only.

#include <cstdint>
#include <string_view>

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "XnaContent/ContentManager.h"
#include "XnaCustom/OnscreenKeyboard.h"
#include "XnaDevice/GraphicsDevice.h"
#include "XnaDevice/SpriteBatch.h"
#include "XnaDevice/Texture2D.h"
#include "XnaFramework/Matrix.h"
#include "XnaFramework/Vector2.h"
#include "XnaFramework/Vector3.h"
#include "XnaGraphics/Color.h"
#include "XnaGraphics/Rectangle.h"
#include "XnaGraphics/SpriteEffects.h"
#include "XnaSystem/GameTime.h"
#include "XnaSystem/Random.h"
#include "XnaSystem/TimeSpan.h"
#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "Z4Language/Language.h"
#include "ZarvoLibAudio/InitLanguage.h"
#include "ZarvoLibAudio/MenuSounds.h"
#include "ZarvoLibPulse/ViewLayout.h"
#include "ZarvoLibPulse/ViewText.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Graphics {
class BasicEffect;
class VertexDeclaration;
} // namespace Graphics
} // namespace Framework
} // namespace Xna
} // namespace Microsoft

namespace ZarvoLib {

class AutoSaveComponent;
class GamerPicManager;
class IPlayScreen;
class IViewFlow;
struct PlayerID;
struct AssetUpCalls;
struct PulseUpCalls;
class ServerCommunicationComponent;
class SnapshotManager;
class TouchComponent;

namespace Network {
class NetworkManager;
} // namespace Network

class AudioDeck;
class CGt2dObjectText;
class CGt2dScene;
class CGtTexture;
class PlayerListXMLData;
class LightingDeck;
class MixerInstance;

class View : public InitLanguage, public MenuSounds, public ViewLayout, public ViewText {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;
    using Vector3 = Microsoft::Xna::Framework::Vector3;
    using Matrix = Microsoft::Xna::Framework::Matrix;
    using Color = Microsoft::Xna::Framework::Graphics::Color;
    using Rectangle = Microsoft::Xna::Framework::Graphics::Rectangle;
    using SpriteEffects = Microsoft::Xna::Framework::Graphics::SpriteEffects::ESpriteEffects;
    using GraphicsDevice = Microsoft::Xna::Framework::Graphics::GraphicsDevice;
    using ContentManager = Microsoft::Xna::Framework::Content::ContentManager;
    using SpriteBatch = Microsoft::Xna::Framework::Graphics::SpriteBatch;
    using Texture2D = Microsoft::Xna::Framework::Graphics::Texture2D;
    using BasicEffect = Microsoft::Xna::Framework::Graphics::BasicEffect;
    using VertexDeclaration = Microsoft::Xna::Framework::Graphics::VertexDeclaration;
    using GameTime = Microsoft::Xna::Framework::GameTime;

    // The load state (meLoadState): who moves it on is the start-load screen (1 and 2) and the
    // deferred load (3).
    enum ELoadState : int {
        E_LOAD_STATE_CONSTRUCTED = 0,
        // The screen animations are loaded.
        E_LOAD_STATE_ANIMATIONS_LOADED = 1,
        // The UI images are loaded: the next Update runs the deferred load.
        E_LOAD_STATE_UI_IMAGES_LOADED = 2,
        // Fully loaded: pad input, pop-ups, music and voice-over run every step.
        E_LOAD_STATE_LOADED = 3,
    };

    static constexpr int KI_HARDWARE_STRING_SIZE = 64;
    // Layers of the 2D scene.
    static constexpr int KI_SCENE_LAYERS = 70;
    // The save format's version, part of every save-game file name.
    static constexpr int KI_SAVE_GAME_VERSION = 25;
    // The players' pictures are square, of this side in pixels.
    static constexpr int KI_GAMER_PIC_SIZE = 208;
    // The longest player name: the profile code sizes its largest serialised profile with it.
    static constexpr const char16_t* K_LONGEST_NAME = u"WWWWWWWWWWWWWWWW";
    // The widest score text a layout must leave room for.
    static constexpr const char16_t* K_LONGEST_SCORE = u"$100,000,000";
    // The translucent black laid behind menus.
    static inline const Color K_MENU_BACKGROUND_COLOUR{0, 0, 0, 120};

    // width and height: the screen in pixels. language: the device's language code, which picks
    // the start language. The full-screen flag and the arguments are not read.
    View(GraphicsDevice* device, ContentManager* content, OSKB::OnscreenKeyboard* keyboard, int width,
         int height, bool& fullScreen, vystl::wstring language,
         const vystl::vector<vystl::wstring>& arguments);
    // Frees what the constructor and Initialize made and clears the static handles to them.
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // Returns true; nothing calls it.
    virtual bool ShowMouse() { return true; }
    // Matrices, effects, the services' one-time set-up (the vehicle and prop type catalogues among
    // them), the stencil manager, the tag callback.
    virtual void Initialize();
    // The screens' and the fonts' unloads; the host never calls it.
    virtual void UnloadContent();
    // One simulation step.
    virtual void Update(GameTime* time);
    // One rendered frame.
    virtual void Draw(GameTime* time);
    // The language table and the current language's strings under "<platform>/Lang/Text/". Static:
    // the start-load screen calls it among its loading steps, and nothing holds the view itself.
    static void LoadContent();
    // Told by the language manager when the language changes.
    static void LanguageChanged(Language language);

    // Clocks and timesteps.
    // The simulation timestep of the current step: the game timestep times the effective
    // simulation speed; 0 while the simulation is paused.
    static float GetTimestep() { return mfSimTimestep; }
    // The game timestep of the current step (the host's 1/30 s); 0 only while the effective speed
    // reason is E_SIM_SPEED_FREEZE_ALL below speed 1.
    static float GetGameTimestep() { return mfGameTimestep; }
    // For tests and tools that step code below the view without a view.
    static void SetGameTimestep(float seconds) { mfGameTimestep = seconds; }
    // Accumulated simulation time.
    static float GetTime() { return mfSimTime; }
    // Total game time of the copy of the host's clock.
    static float GetGameTime();
    // Real time since the view was constructed (or, without a view, since the first reading), in
    // 100 ns ticks. Work spread over frames under a real-time budget measures itself with it.
    static System::TimeSpan GetRealElapsedTime();
    // A clock that answers GetRealElapsedTime in place of the stopwatch (tests step real time
    // themselves); null returns to the stopwatch.
    using RealClock = System::TimeSpan (*)();
    static void SetRealClock(RealClock clock) { mpRealClock = clock; }
    // True in any step whose simulation timestep is exactly 0.
    static bool getIsPaused() { return mfSimTimestep == 0.0f; }

    // Sizes.
    static int getConsoleWidth() { return mRectangle.Width; }
    static int getConsoleHeight() { return mRectangle.Height; }

    // Hardware and host flags.
    // Copies the device's hardware model string (cut to fit).
    static void SetIOSHardwareString(const char* hardware);
    // The model string is exactly "iPad1", "iPhone" or "iPhone4".
    static bool IsLowPerformanceHardware();
    // The model string starts with "iPhone".
    static bool IsAniPhone();
    static void SetSkipMenusPreference(bool skip) { mbSkipMenusPreference = skip; }
    // The level a run plays at once, skipping the menus: the word after "--level" among the
    // process arguments; empty for none (the game starts at its menus).
    static vystl::wstring FindSkipMenusLevel(const vystl::vector<vystl::wstring>& arguments);
    static inline vystl::wstring msSkipMenusLevel;
    // The seed of the game's generator: the number after "--seed" among the process arguments
    // (0 to 4294967295, in decimal); false, and nothing set, when there is none or it does not
    // read. The constructor starts mRNG from it; without one mRNG keeps its default state, that of
    // System::Random::K_DEFAULT_SEED.
    static bool FindSeed(const vystl::vector<vystl::wstring>& arguments, uint32_t* seed);
    static uint32_t getSeed() { return muSeed; }
    // Starts mRNG anew for a level about to be played (its load, a restart, a try-again): from
    // the run's seed mixed with the count of levels started before in the run. So the same seed
    // plays the same level whatever the menus drew before it (a level reached through the menus
    // plays as when skipping them), and each new start of a level meets other traffic.
    static void StartLevelRandom();
    static int getLevelsStarted() { return miLevelsStarted; }
    // One line on stdout for a run that played a level: its frames, the level and its game mode,
    // the score, the crashes and escapes, the main screen state, a hash of the world's state and
    // the seed. Two runs of one script with one seed print the same line.
    static void PrintLevelSummary();
    static bool GetSkipMenusPreference() { return mbSkipMenusPreference; }
    static void SetDrawShadowsPreference(bool draw) { mbDrawShadowsPreference = draw; }
    static void SetSimpleShadersPreference(bool simple) { mbSimpleShadersPreference = simple; }
    static void SetIsShowingAchievements(bool showing) { mbIsShowingAchievements = showing; }
    static bool GetIsShowingAchievements() { return mbIsShowingAchievements; }
    static bool getSignInChanged() { return privateSignInChanged; }
    // Asks the in-game screen to pause play at its next step (the host calls it when the
    // application resigns active); nothing happens without one, or while play may not pause.
    static void RequestPause();
    // Asks the in-game screen to start its pulse colours again.
    static void ResetSyncPulse();
    // The base layer's up-calls as the view answers them, every one given: its game clock, frame
    // times, generator, screen, graphics and the pulse reset above (ViewStatics.cpp binds them
    // when the program starts).
    static PulseUpCalls PulseAnswers();
    // The assets and sound layer's up-calls that programs without the level answer too, every one
    // given: the HUD's ducking query, the features' lighting query, where the world's objects are
    // and the view's content manager for the fonts (ViewAssetAnswers.cpp binds them when the
    // program starts).
    static AssetUpCalls AssetAnswers();
    // The in-game screen the view asks from now on; returns the one it replaces. Null (the start)
    // has no play: pause requests are dropped and play never runs. The screen's query lasts the
    // program. Main thread only.
    static const IPlayScreen* SetPlayScreen(const IPlayScreen* screen);
    // The game above the view that it creates, updates, draws, saves and tears down from now on;
    // returns the one it replaces. Null (the start) has nothing above the view: IViewFlow's
    // defaults answer. The screens' side gives its own when the program starts; it lasts the
    // program. Main thread only.
    static const IViewFlow* SetFlow(const IViewFlow* flow);
    // The flow given, or the defaults without one.
    static const IViewFlow& getFlow();
    // Does nothing.
    static void ShowFreeMemory(const vystl::wstring&) { }

    // Unit vectors along (-sin a, -cos a): angle 0 points up the screen.
    static Vector3 Vector3FromAngleRadians(float radians);
    static Vector3 Vector3FromAngleDegrees(float degrees);
    static Vector2 Vector2FromAngleDegrees(float degrees);

    // One int for a vehicle type id and a colour index: type + colour x 7, -1 for none. Only
    // reversible for vehicle type ids 0 to 6 (only player vehicles are packed).
    static int PackColouredVehicleId(int vehicleType, int colour);
    // -1 gives type -1 and colour 0.
    static void UnpackColouredVehicleId(int id, int& vehicleType, int& colour);

    // Text.
    // prefix occurs at the start of text, compared in lower case; an empty prefix matches.
    static bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix);

    // Sprites into mSpriteBatch, which the caller has begun. source: the whole texture when null.
    // origin: a fraction of the source rectangle. size: the destination size in pixels.
    static void DrawSprite(Texture2D* texture, Vector2* position, Rectangle* source, Color* colour,
                           float rotation, Vector2* origin, Vector2* size, SpriteEffects effects, float depth,
                           bool applyGlobalScale);
    // A cell of a texture sheet; source, when given, is a rectangle within the cell.
    static void DrawSprite(CGtTexture* texture, Vector2* position, Rectangle* source, Color* colour,
                           float rotation, Vector2* origin, Vector2* size, SpriteEffects effects, float depth,
                           bool applyGlobalScale);

    // Save-game file names: "_25.SAV" after the signed-in account id in decimal; "0_25.SAV" for
    // a guest.
    static vystl::wstring getSaveGameExtension();
    static vystl::wstring getSaveGameFilename();
    static vystl::wstring getGuestSaveGameFilename();

    // The save-game manager's load callback: parses the bytes (which it then deletes) as the saved
    // player list. A list that reads is kept as the loaded save, unless it holds no players (then
    // there is no loaded save); mbLoadedSaveGame says whether there is one. Bytes that do not read
    // leave no loaded save and, unless there were none, set mbSaveGameUnreadable (with the reason
    // logged). The answer is whether the bytes read, so the platform can try its backup of the file.
    static bool DeserialiseSaveGame(uint8_t* bytes, int32_t length);
    // The player list of the loaded save; null when there is none. Its records stay in place for
    // the rest of the process (the profile store points at them), also after a later load.
    static PlayerListXMLData* getLoadedSaveGame();
    // With a list (taken over), it becomes the loaded save; with null there is no loaded save.
    static void setLoadedSaveGame(PlayerListXMLData* list);
    // Makes the player current: the music volume follows the player's, and the player joins the
    // session.
    static void ChoosePlayer(const PlayerID& player);
    // The save file the front end chose: the profile is saved under this name.
    static vystl::wstring mSelectedSaveGameFileName;
    static bool mbLoadedSaveGame;
    // Bytes handed to DeserialiseSaveGame failed to read since the last load started.
    static bool mbSaveGameUnreadable;

    // The two declarations, the world matrix and the two basic effects (Initialize's step).
    static void InitializeEffect();

    // The game's tag callback, registered once with CGt2dObjectText::SetTagCallback: colour tags
    // ("<colour red>" ... "</colour>", which returns to the text's own colour) and size tags act on
    // the text's state; picture tags ("Image N", "escape", the player-colour swatch and the button
    // glyphs) measure and draw their image; a tag it does not know takes no room and draws
    // nothing.
    static void TagCallback(const vystl::wstring& tag, bool draw, CGt2dObjectText::State* state,
                            Vector2& position, Vector2& size, float rotation, float alpha, bool outline,
                            Vector2 outlineOffset, Color outlineColour, bool dropShadow,
                            Vector2 dropShadowOffset, Color dropShadowColour);

    // The statics back to their start values, the stopwatch included (tests that start the game
    // again).
    static void ResetStatics();

    // The 2D scene (70 layers), the game's sprite batch and the host's handles (not owned).
    static SpriteBatch* mSpriteBatch;
    static GraphicsDevice* mGraphicsDevice;
    // Defined here, not with the other statics, so that the fonts' content source the view binds
    // (ViewAssetAnswers.cpp) reads it without taking the view's statics and their binding of the
    // base layer into a program that holds none of them.
    static inline ContentManager* mContent = nullptr;
    static OSKB::OnscreenKeyboard* mOnscreenKeyboard;
    // The game's network layer, created with the view.
    static Network::NetworkManager* mNetworkManager;
    // The players' picture cache (208 x 208 pictures) and the party snapshots, created with the
    // view.
    static GamerPicManager* mGamerPicManager;
    static SnapshotManager* mSnapshotManager;
    // The overlays over every screen, made with the view and added to the 2D scene by the deferred
    // load: the server-communication badge (layer 66), the saving indicator and the touch glow
    // (layer 69).
    static ServerCommunicationComponent* mServerCommunicationComponent;
    static AutoSaveComponent* mAutoSaveComponent;
    static TouchComponent* mTouchComponent;
    static constexpr int KI_SERVER_COMMUNICATION_LAYER = 66;
    static constexpr int KI_AUTO_SAVE_LAYER = 69;
    static constexpr int KI_TOUCH_LAYER = 69;
    // A 4 x 4 opaque white texture for debug outlines and plain coloured overlays.
    static Texture2D* mDot;
    // The audio debug deck: made by the constructor, placed by the deferred load, updated and
    // drawn every frame after it; never added to the scene.
    static AudioDeck* mAudioDeck;
    // The lighting deck: made by the constructor, placed by the deferred load, never added to the
    // scene.
    static LightingDeck* mLightingDeck;
    static BasicEffect* mNormalEffect;
    static BasicEffect* mTexturedEffect;
    static VertexDeclaration* mNormalVertexDeclaration;
    static VertexDeclaration* mTexturedColouredVertexDeclaration;
    // The matrices both effects get every Draw: all sixteen elements 0 (not the identity) until
    // Initialize sets them.
    static Matrix mWorldMatrix;
    static Matrix mViewMatrix;
    static Matrix mProjectionMatrix;
    // The console area: (0, 0, 1280, 720).
    static Rectangle mRectangle;
    // Copy of the host's clock: taken by Draw, and by Update once fully loaded.
    static GameTime mGameTime;
    static float mfGameTimestep;
    static float mfSimTimestep;
    static float mfSimTime;
    // Timelines that advance with the simulation timestep.
    static Animator mSimAnimator;
    // The game's random generator: started from the run's seed (muSeed) by the constructor.
    static System::Random mRNG;
    static inline uint32_t muSeed = System::Random::K_DEFAULT_SEED;
    // Kept for the run: each start of a level draws from a seed of its own (StartLevelRandom).
    static inline int miLevelsStarted = 0;
    // The real-time count at construction.
    static uint64_t mStopwatch;
    static int meLoadState;
    // Update calls since start; caches that hold for one step compare against it.
    static int Frame;
    // Draw calls since construction; loading screens wait for it to advance.
    static int miDrawCount;
    // The achievement pop-up's line while one shows (built on the first frame it draws); null
    // otherwise.
    static const CGt2dObjectText* getAchievementText();
    // Draws that line over everything else; Draw calls it last.
    static void DrawAchievementLine();
    static void DrawSafeAreaOutline();
    static int miScreenWidth;
    static int miScreenHeight;

    static bool mbSkipMenusPreference;
    static bool mbDrawShadowsPreference;
    static bool mbSimpleShadersPreference;
    static bool mbIsShowingAchievements;
    // Written by the host: whether the user's own music plays, whether the player signed in to
    // the platform's game service; set by the game to ask for the achievements view.
    static bool mbIsMusicPlaying;
    static bool mbSignedIntoGamecentre;
    static bool mbWantToShowAchievements;
    // The device's hardware model string, "unknown" until the host sets it.
    static char mIOSPlatformString[KI_HARDWARE_STRING_SIZE];
    // Cleared at construction and never set.
    static bool privateSignInChanged;
    static RealClock mpRealClock;

    // The pop-ups of the per-step controller check (UpdateCheckController) are up.
    bool getIsShowingControllerDisconnected() const { return mbShowingControllerDisconnected; }
    bool getIsShowingPlayerGone() const { return mbShowingPlayerGone; }

private:
    // Where the server-communication and auto-save indicators sit, and where the auto-save one
    // moves while the server-communication one is visible.
    Vector2 mStatusIconPosition;
    Vector2 mRaisedStatusIconPosition;

    // Takes the real-time count the stopwatch measures from.
    static void StartStopwatch();
    // Back to not started: the next reading without a view starts it again.
    static void ResetStopwatch();
    // The deferred load, run once in the step in which the load state is 2.
    void DeferredLoad();
    void UpdateTimesteps(const GameTime& time);
    // Every step: tells the player when pad 0 is bound but gone, and, with natural input, when the
    // player has left the camera's view during play; each pop-up once until its cause ends.
    void UpdateCheckController();
    // The pop-ups' callbacks, with the view as their data.
    static bool ControllerDisconnectPopupCallback(void* view);
    static bool NaturalInputUnboundPopupCallback(void* view);
    static void OnNaturalInputUnboundPopupFinished(vystl::wstring item, void* view);

    bool mbShowingControllerDisconnected = false;
    bool mbShowingPlayerGone = false;
    static inline const IPlayScreen* mpPlayScreen = nullptr;
    static inline const IViewFlow* mpFlow = nullptr;
};

} // namespace ZarvoLib
