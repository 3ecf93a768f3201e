#pragma once
// The one place where a hook of the game turns into a call on a platform service. A class of
// static functions only: it keeps the scaling behaviour and reaches every service through the
// platform game object (gpMaingame), which must be constructed and prepared before the first
// call. Most functions forward one call; the facade computes only the global scaling between the
// game's 1280 x 720 canvas and the screen, and the quad of a sprite.
//
// Services with no counterpart here (score tables, leaderboards, rich presence, natural input,
// camera, gamercards) keep their signatures and give fixed answers.

#include <cstdint>

#include "CSInterface/CSPS3InterfaceTypes.h"
#include "VySTL/map.h"
#include "VySTL/string.h"
#include "VySTL/vector.h"

namespace CSGame {
class CSGame;
}

namespace CSInterface {

class CSPS3Interface {
public:
    using ParameterMap = vystl::map<vystl::string, vystl::string>;

    // The game's virtual canvas.
    static constexpr float KF_CANVAS_WIDTH = 1280.0f;
    static constexpr float KF_CANVAS_HEIGHT = 720.0f;

    // Scaling and screen. Behaviour (0 until the game selects one; any value other than 1 to 3
    // leaves points unchanged):
    //   1: the canvas fitted to the screen's height (on a 4:3 screen, width / 1280 x 64/59),
    //      centred;
    //   2: a canvas 1150 wide fitted to the height (768 high on 4:3, 766 otherwise), centred;
    //   3: both axes scaled by width / 1280, no offset.
    static void SetScalingBehaviour(int behaviour) { meScalingBehaviour = behaviour; }
    // Canvas units to screen pixels, in place.
    static void ApplyGlobalScaleToPoint(float& x, float& y);
    // Screen pixels to canvas units, in place.
    static void ApplyInverseGlobalScaleToPoint(float& x, float& y);
    // In behaviour 3 stretches the height so that, once scaled, it covers the screen's height.
    static void AdjustSizeToCounteractBlackBars(float& width, float& height);
    static void GetScreenWidthAndHeight(float& width, float& height);

    // Textures and sprites. Texture handles are the 3D back end's registry ids, -1 for none.
    // Loads the texture named (".pvru" added for high-resolution texture sheets, ".pvr"
    // otherwise) under the data root.
    static int TextureLoad(const vystl::wstring& name);
    // 128 for a negative handle.
    static int TextureGetWidth(int texture);
    static int TextureGetHeight(int texture);
    // Blank (opaque white) textures, unnamed or named.
    static int TextureCreate(int width, int height);
    static int TextureCreate(const vystl::string& name, int width, int height);
    // Builds the quad of the sprite (rotation in radians, clockwise on screen, about origin; the
    // source rectangle in texels, null for the whole texture) and queues it with the sprite
    // renderer; with applyGlobalScale its corners pass through ApplyGlobalScaleToPoint. The
    // effects only exchange texture coordinates. The layer depth is not used.
    static void RenderSprite(int texture, CSPS3Interface_Vector2D position, CSPS3Interface_Rectangle* source,
                             CSPS3Interface_Colour colour, float rotation, CSPS3Interface_Vector2D origin,
                             CSPS3Interface_Vector2D scale, CSPS3Interface_SpriteEffects effects,
                             float layerDepth, bool applyGlobalScale);
    // The frame's background colour (alpha not used).
    static void ClearBackground(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);
    static void EnableScissorRectangle(bool enable);
    static void SetScissorRectangle(int x, int y, int width, int height);
    static void SuspendRendering();
    static void ResumeRendering();
    static void BeginRendering() { }
    static void EndRendering() { }
    // Draws the sprites queued so far now, in the render state set now (a stencil mask), instead
    // of at the frame's end.
    static void FlushRendering();
    static void SetRenderAssertsEnabled(bool) { }

    // Fonts, through the platform game object's font manager. A load gives the font's handle (0,
    // the first font, when its descriptor is missing); a handle that is no loaded font measures
    // 0 x 0 with a line spacing of 100 and draws nothing.
    static int FontLoad(const vystl::wstring& name);
    static float MeasureStringX(int font, const vystl::wstring& text);
    static float MeasureStringY(int font, const vystl::wstring& text);
    static int MeasureLineSpacing(int font);
    static void FontDraw(int font, const vystl::wstring& text, float x, float y, uint8_t red, uint8_t green,
                         uint8_t blue, uint8_t alpha, float rotation, float scaleX, float scaleY,
                         bool outline, float outlineX, float outlineY, uint8_t outlineRed,
                         uint8_t outlineGreen, uint8_t outlineBlue, uint8_t outlineAlpha, bool shadow,
                         float shadowX, float shadowY, uint8_t shadowRed, uint8_t shadowGreen,
                         uint8_t shadowBlue, uint8_t shadowAlpha, bool applyGlobalScale);

    // Text files of the resources, line by line; the documents folder.
    static int FOpenAFunction(const vystl::string& path);
    // The next line, empty at the end of the file.
    static vystl::string FReadALine(int file);
    static void FCloseA(int file);
    static const char* GetDirectoryRoot();
    static void GetFilesInDocumentsDirectory(vystl::vector<vystl::wstring>* files);
    static void DeleteFileInDocumentsDirectory(const vystl::wstring& name);
    static uint64_t GetFreeDiskSpace();

    // Sounds. Resources are read through the resource service; instances are the sound manager's
    // playback slots, addressed by index (an index outside the slots is ignored and reads as
    // stopped).
    static int SoundLoad(const vystl::wstring& name, bool streamed);
    static void SoundFree(int sound);
    // Takes the lowest free slot for the sound's resource (its data, size and channel count) and
    // returns its index; -1 when every slot is taken. A sound that could not be loaded still gets
    // a slot, which never plays.
    static int CreateSoundEffectInstance(int sound);
    // Gives the slot back at once; its voice stops at the sound manager's next update.
    static void DisposeSoundEffectInstance(int instance);
    // 0 playing, 1 paused, 2 stopped.
    static int GetSoundEffectInstanceState(int instance);
    static int GetSoundEffectInstancePanOption(int instance);
    static void SetSoundEffectInstancePanOption(int instance, int option);
    // Writes the wanted state with volume, pitch (a multiplier) and pan (-1 left .. 1 right). The
    // loop flag is taken only with state 2 (stopped), which also asks for a restart of the voice.
    static void UpdateSoundEffectInstance(int instance, int state, float volume, float pitch, float pan,
                                          bool loop);
    static bool IsSystemBackgroundMusicPlaying();
    static void SetSystemBackgroundMusicOverride(bool enabled);

    // Movies: the movie player stand-in of the platform game object.
    static void PlayMovie(const vystl::wstring& name, bool loop);
    static void StopMovie();
    static void SetMovieVolume(float volume);
    static void RenderMovie();
    static int GetMoviePlayerMediaState();

    // Users, sign-in and controllers.
    static bool IsSignedIn() { return true; }
    // Whether the player's account may play online: yes, unless a test's event script said no
    // (SetOnlineAllowed, its test control).
    static bool IsOnlineAllowed() { return sbOnlineAllowed; }
    static void SetOnlineAllowed(bool allowed) { sbOnlineAllowed = allowed; }
    static bool ShowRatingScreen() { return false; }
    static bool WantToBypassIntro();
    static bool IsInSD();
    static int GetRefreshRate();
    static bool ShowJapaneseRatings();
    static bool IsSignedInToFirstPartyOnline();
    static void ShowSignInUI(bool onlineOnly);
    static bool SystemUIOpen();
    static bool SignInChanged();
    static bool ProfileSettingsChanged();
    static void RebootForSignInChange();
    static vystl::wstring GetCurrentUserName();
    static void SetCurrentUserName(const vystl::wstring& name);
    static int64_t GetCurrentQuorvexId();
    // Players outside the platform's players are never bound.
    static void BindPlayer(int player);
    static void UnbindPlayer(int player);
    static bool AreConfirmAndCancelButtonsSwapped();
    // Whether the player's pad is bound; nothing is shown.
    static bool ShowAchievements(int player);
    static void ShowGamercard(int player, const vystl::wstring& gamer);
    static bool CanShowGamercard(int, const vystl::wstring&) { return false; }

    // Application services.
    static const char* GetAppVersion();
    static void ShowBrowserAtURL(const char* url);
    static int GetAppRunCount();
    static int GetMessageDisplayCount(const vystl::string& messageKey);
    static void ShowAppRatingPage();
    static void SetTelemetryEnabled(bool enabled);
    static bool IsTelemetryEnabled();
    static const char* GetURLLanguageCode();
    // The device language ("en-us", "fr-fr", "it", "de" or "es") as wide text.
    static vystl::wstring GetHardwareLanguage();
    static vystl::string GetPlatform() { return "iOS"; }
    // Kilobytes from the system's memory statistics; 0 when they cannot be read.
    static int GetMemoryFree();
    static int GetMemoryUsed();
    // The system timer's value and its ticks per second.
    static uint64_t GetRealTime();
    static uint64_t GetRealTimeFrequency();
    // The quit request the application shell polls.
    static void RequestQuitGame(bool quit);
    static void ShowMoreGames();
    static void ShowPelmarFriends();

    // The social platform.
    static bool IsPelmarServerUnavailable();
    static bool IsPelmarDeroRurinInProgress();
    static const char* GetPelmarQuorvexAuthToken();
    static void TriggerPelmarMessage();
    static void ShowPelmarIcon(bool show);
    static void PostPelmarAchievement(const vystl::string& key);
    static void PostNewsFeedStory(const vystl::string& key, ParameterMap* parameters);
    static void ShowPelmarLogoMessage(const vystl::string& key, ParameterMap* parameters);
    static void ResetFriendsList();

    static void SetupAchievements(int count);
    static void EarnAchievement(int id);
    static bool HasAchievementBeenEarnt(int id);
    static void PrepareAchievements();

    // The on-screen keyboard: false for a player whose pad is not bound.
    static bool ShowVirtualKeyboard(int player, const vystl::wstring& title,
                                    const vystl::wstring& description, bool firstFlag, bool secondFlag,
                                    int maximumCharacters);
    static void HideVirtualKeyboard();
    static int GetVirtualKeyboardState();
    static vystl::wstring GetVirtualKeyboardText();

    static bool CreateSnapShot(int snapshot);

    // Fixed answers: no score tables, camera, leaderboards, presence or natural input here.
    static void SetDesiredScoreTable(unsigned) { }
    static void UploadHighScore(unsigned, int64_t, void*, unsigned) { }
    static int GetLoadedScoreTableIndex() { return 0; }
    static unsigned GetScoreTableUserCount() { return 0; }
    static bool HasScoreTableUserGotScore(unsigned) { return false; }
    static int64_t GetScoreTableUserScore(unsigned) { return 0; }
    static unsigned GetScoreTableUserScoreInfo(unsigned, void*, unsigned) { return 0; }
    static vystl::string GetScoreTableUserName(unsigned) { return vystl::string(); }
    static void SetWebCamCapturing(bool) { }
    static void SetWebCamProperties(float, float, bool) { }
    static void UpdateWebCamFrameTexture(int, void*, unsigned) { }
    static int CreateWebCamFrameTexture() { return 0; }
    static bool IsWebCamAttached() { return false; }
    // The frame's size in bytes (always 0); with a buffer, the frame would be copied into it.
    static unsigned GrabWebCamFrame(void*, unsigned) { return 0; }
    // Builds the file's path and does nothing else.
    static void SetWebCamAlphaMaskFromFile(const vystl::string& name);
    static void LeaderboardUpdateScores(int) { }
    static void LeaderboardEndSession() { }
    static void RichPresenceSetGameMode(int, vystl::wstring) { }
    static void RichPresenceSetBrowsingMenus(vystl::wstring) { }
    static void NaturalInputShowGuideUi() { }
    static void NaturalInputShowTunerUi() { }
    static void NaturalInputResetTracking() { }
    static bool NaturalInputIsSystemGesture() { return false; }

    static int meScalingBehaviour;

private:
    static CSGame::CSGame& Game();
    static inline bool sbOnlineAllowed = true;
};

} // namespace CSInterface
