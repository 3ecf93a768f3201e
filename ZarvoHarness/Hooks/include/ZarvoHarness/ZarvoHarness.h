#pragma once
// The host that joins the game to the platform. Only static members.
//
// Main (once, from the platform game object's Prepare) binds every hook table, then creates the
// API layer's graphics device, content manager, on-screen keyboard and game clock, and the game's
// top object, and initialises it. Every update of the platform game object calls Update, which
// copies the platform's input into the API layer's and the game's input states, advances the game
// clock by one fixed step (333,333 ticks of 100 ns) and steps the game; Render draws it. The
// objects Main creates live until the process ends.
//
// The hook implementations below stand between the hook tables and the platform service facade
// where the API layer's types must be converted, a texture name made safe, or a result held
// between calls (score-table requests, the save-game deserialiser). Main thread only.
//
// The binding and the hook implementations are a library of their own (ZarvoHarnessHooks), which
// needs nothing of the game; the driver (Main, Update, Render, Release, Reset and the
// pass-throughs) is the host's library (ZarvoHarness), which makes the game.

#include <cstdint>
#include <functional>

#include "CSGame/HostHooks.h"
#include "CSInterface/CSPS3InterfaceTypes.h"
#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "XnaAudio/PanOption.h"
#include "XnaAudio/SoundState.h"
#include "XnaFramework/Vector2.h"
#include "XnaGraphics/Color.h"
#include "XnaGraphics/Rectangle.h"
#include "XnaGraphics/SpriteEffects.h"
#include "XnaHardware/HardwareInterface.h"
#include "ZarvoHarnessInput/NaturalInput.h"
#include "ZarvoHarnessInput/TouchInput.h"
#include "ZarvoHarnessInput/VirtualJoystick.h"
#include "ZarvoLibInterfaces/SaveGameInterface.h"

namespace CSInterface {
class CSPS3Interface;
}
namespace CSNetwork {
class NetworkInputInterface;
class NetworkManagerState;
class TelemetryInterface;
} // namespace CSNetwork
namespace CSSystem {
class SaveGameManager2;
}
namespace Microsoft {
namespace Xna {
namespace Framework {
class GameTime;
namespace Content {
class ContentManager;
}
namespace Graphics {
class GraphicsDevice;
}
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
namespace OSKB {
class OnscreenKeyboard;
}
namespace ZarvoLib {
class View;
}

namespace ZarvoHarness {

class ZarvoHarness {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;
    using Color = Microsoft::Xna::Framework::Graphics::Color;
    using Rectangle = Microsoft::Xna::Framework::Graphics::Rectangle;
    using ESpriteEffects = Microsoft::Xna::Framework::Graphics::SpriteEffects::ESpriteEffects;
    using ESoundState = Microsoft::Xna::Framework::Audio::SoundState::ESoundState;
    using EPanOption = Microsoft::Xna::Framework::Audio::PanOption::EPanOption;

    // The driver. Main takes the landscape screen size in pixels and the process arguments;
    // returns true.
    static bool Main(int width, int height, const vystl::vector<vystl::wstring>& arguments);
    // Deletes the game and what Main made for it (the game first, so that it gives back its
    // textures before the graphics device goes), then empties the hook tables. Main may run again
    // afterwards.
    static void Release();
    // One game step with the platform input manager's adapters.
    static void Update(VirtualJoystick* joystick, NaturalInput* naturalInput, const TouchInput* touchInput);
    // Draws the game.
    static void Render();
    // Fills every hook of every table, once, before anything of the game exists.
    static void BindInterface();
    // Empties every hook BindInterface filled (Release does it last), so that nothing reaches the
    // platform game object once it has gone.
    static void UnbindInterface();
    // The table the program binds into the platform game object: each hook is the member of the
    // same name below.
    static CSGame::HostHooks GetGameHooks();

    // Pass-throughs between the platform game object and the game.
    static void SetSkipMenusPreference(bool skip);
    static void SetDrawShadowsPreference(bool draw);
    static void SetSimpleShadersPreference(bool simple);
    static void SetIsShowingAchievements(bool showing);
    static void SetIOSHardwareString(const char* hardware);
    static void RequestPause();
    static void SetMusicPlaying(bool playing);
    static void SetLoggedIntoGamecentre(bool loggedIn);
    static void SetWantsToShowAchievements(bool wants);
    static bool WantToShowAchievements();

    // Performance monitors: they measure nothing on this platform.
    static int AddPerformanceMonitorPage(const vystl::string& name);
    static int AddPerformanceMonitor(const vystl::string& name, int page, float budget);
    static void StartPerformanceMonitor(int) { }
    static void StopPerformanceMonitor(int) { }

    // Hook implementations.
    // Makes the name safe, then loads it through the facade: every ";" becomes "-", and a file
    // name (after the last "/" or "\") of 39 characters or more is cut to 38.
    static int TextureLoad(const vystl::wstring& name);
    static void RenderSprite(int texture, Vector2 position, Rectangle* source, Color colour, float rotation,
                             Vector2 origin, Vector2 scale, ESpriteEffects effects, float layerDepth,
                             bool applyGlobalScale);
    static void SetScissorRectangle(Rectangle rectangle);
    static void DrawString(int font, const vystl::wstring& text, Vector2 position, Color colour,
                           float rotation, Vector2 scale, bool outline, Vector2 outlineOffset,
                           Color outlineColour, bool shadow, Vector2 shadowOffset, Color shadowColour,
                           bool applyGlobalScale);
    static void UpdateSoundEffectInstance(int instance, ESoundState state, float volume, float pitch,
                                          float pan, bool loop);
    static ESoundState GetSoundEffectInstanceState(int instance);
    static EPanOption GetSoundEffectInstancePanOption(int instance);
    static void SetSoundEffectInstancePanOption(int instance, EPanOption option);
    static int GetMoviePlayerMediaState();
    static uint64_t GetRealTime();
    static uint64_t GetRealTimeFrequency();
    static int GetMemoryFree();
    static int GetMemoryUsed();
    static vystl::string GetPlatform();
    static void RequestQuitGame(bool quit);
    static void UploadHighScore(unsigned table, int64_t score, uint8_t* data, unsigned size);
    // Keeps the request (a new one replaces a waiting one) and answers it from
    // UpdateScoreTableLoading once the facade reports that table loaded.
    static void LoadScoreTable(unsigned table, Microsoft::Xna::Framework::ScoreTableLoadedCallback callback);
    // The camera's frame as a new array the caller owns (delete[]) and its size; null (size 0)
    // when there is none, which on this platform is always.
    static uint8_t* GrabWebCamFrame(unsigned* size);
    static void UpdateWebCamFrameTexture(int texture, uint8_t* data, unsigned size);
    // The save-game hooks: the manager's Save, and its Load after keeping the deserialiser.
    static void Save(vystl::wstring name, uint8_t* data, uint32_t size);
    static void Load(vystl::wstring name, uint32_t maximumSize,
                     ZarvoLib::SaveGameInterface::DeserialiseFunction deserialise);
    // Run by the save-game manager at the end of every load: hands the deserialiser a new copy
    // of the loaded bytes (it owns it) and their count; true without a deserialiser.
    static bool DoDeserialiseSaveGame();
    // Answers a waiting score-table request once its table is loaded.
    static void UpdateScoreTableLoading();

    // What Main creates.
    static ZarvoLib::View* mZarvoGame;
    static Microsoft::Xna::Framework::GameTime* mGameTime;
    static Microsoft::Xna::Framework::Graphics::GraphicsDevice* mGraphicsDevice;
    static Microsoft::Xna::Framework::Content::ContentManager* mContentManager;
    static OSKB::OnscreenKeyboard* mOnscreenKeyboard;
    // One update in 100 ns ticks: 10,000,000 / 30 = 333,333.
    static int64_t mTicksPerFrame;

    // What BindInterface fetches.
    static CSInterface::CSPS3Interface* mInterface;
    static CSNetwork::NetworkInputInterface* mNetworkInputInterface;
    static CSNetwork::NetworkManagerState* mNetworkManagerState;
    static CSNetwork::TelemetryInterface* mTelemetryInterface;
    static CSSystem::SaveGameManager2* mSaveGameManager;

    // Test aids: calls of the entry points, the game clock, an observer called at the end of
    // every update, and a way back to the state before Main (deleting what Main created).
    struct Counters {
        int miMain = 0;
        int miUpdate = 0;
        int miRender = 0;
        int miPauseRequests = 0;
    };
    static const Counters& GetCounters() { return mCounters; }
    // Total game time in 100 ns ticks.
    static int64_t GetTotalGameTicks();
    static void SetUpdateObserver(std::function<void()> observer);
    static void Reset();

private:
    static void InitialiseZarvo(int width, int height, const vystl::vector<vystl::wstring>& arguments);
    template <class Bind>
    static void ForEachHook(Bind bind);

    static ZarvoLib::SaveGameInterface::DeserialiseFunction mSaveGameDeserialiseDelegate;
    static unsigned muDesiredScoreTableIndex;
    static Microsoft::Xna::Framework::ScoreTableLoadedCallback mScoreTableLoaded;
    // The converted arguments of the last sprite.
    static CSInterface::CSPS3Interface_Vector2D sTempPosition;
    static CSInterface::CSPS3Interface_Vector2D sTempOrigin;
    static CSInterface::CSPS3Interface_Vector2D sTempScale;
    static CSInterface::CSPS3Interface_Rectangle sTempSourceRectangle;
    static CSInterface::CSPS3Interface_Colour sTempColour;

    static Counters mCounters;
};

} // namespace ZarvoHarness
