// The top object's life: construction, initialisation, the language load, the per-step update
// with its deferred load, the draw and the unload.
#include "ZarvoLibView/View.h"

#include <memory>

#include "XnaCustom/WebCam.h"
#include "XnaEffects/BasicEffect.h"
#include "XnaGraphics/VertexDeclaration.h"
#include "XnaHardware/GamePad.h"
#include "XnaHardware/HardwareInterface.h"
#include "XnaSound/SoundEffectInstance.h"
#include "Z4CharacterSet/SupportedCharacterSet.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "Z4Gt2d/CGt2dRenderer.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "Z4Language/LanguageManager.h"
#include "Z4Stencil/Gt2dStencilManager.h"
#include "ZarvoLibAudio/AudioDeck.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibAudio/VoiceOverQueue.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibLighting/LightingDeck.h"
#include "ZarvoLibLighting/LightingMixer.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibInterfaces/NetworkInputInterface.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibView/IPlayScreen.h"
#include "ZarvoLibView/IViewFlow.h"
#include "ZarvoLibHUD/ComponentPositioning.h"
#include "ZarvoLibMusic/MusicManager.h"
#include "ZarvoLibView/GamerPicManager.h"
#include "SnapshotManager.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibRendering/SuperFeatureEffects.h"
#include "ZarvoLibResources/ResourceManager.h"
#include "ZarvoLibTypes/PropTypes.h"
#include "ZarvoLibWorld/VehicleTypes.h"
#include "ZarvoLibWorld/SimSpeedManager.h"
#include "ZarvoLibWorld/Object.h"

namespace ZarvoLib {

namespace Xna = Microsoft::Xna::Framework;
namespace Gfx = Microsoft::Xna::Framework::Graphics;
using HI = Microsoft::Xna::Framework::HardwareInterface;

namespace {

// The platform's 2D scaling behaviours (how layout points map to the screen): the world with the
// 1280 x 720 area centred, the menus' 1150 x 768 area, and the world from the top-left corner.
constexpr int K_SCALING_WORLD_CENTRED = 1;
constexpr int K_SCALING_MENUS = 2;
constexpr int K_SCALING_WORLD = 3;

} // namespace

// Brings the view only as far as the constructed state: effects, matrices and fonts follow in
// Initialize, the language text in LoadContent, and sounds and overlays in DeferredLoad. The
// device, content manager and keyboard are borrowed, and the destructor merely forgets them.
View::View(GraphicsDevice* device, ContentManager* content, OSKB::OnscreenKeyboard* keyboard, int width,
           int height, bool& /*fullScreen*/, vystl::wstring language,
           const vystl::vector<vystl::wstring>& arguments)
    : mStatusIconPosition(1000.0f, 570.0f), mRaisedStatusIconPosition(1000.0f, 490.0f)
{
    msSkipMenusLevel = FindSkipMenusLevel(arguments);
    // FindSeed receives the address, so the default stands unless it writes another seed. muSeed
    // keeps the value that mRNG was started with.
    uint32_t seed = System::Random::K_DEFAULT_SEED;
    FindSeed(arguments, &seed);
    muSeed = seed;
    mRNG = System::Random::FromSeed(seed);
    miLevelsStarted = 0;
    if (!msSkipMenusLevel.empty())
        mbSkipMenusPreference = true;
    // Only remembered here; LoadContent passes it on when the language files are first loaded.
    mInitLanguage = LanguageManager::GetLanguageFromCode(language);
    ResourceManager::mbIsLoading = false;
    Microsoft::Xna::Framework::Audio::SoundEffectInstance::Frame = 0;
    mGraphicsDevice = device;
    mContent = content;
    mOnscreenKeyboard = keyboard;
    miDrawCount = 0;
    StartStopwatch();
    // These values are static and would otherwise carry the simulation time of an earlier view
    // into this one.
    SimSpeedManager::mfSimTime = 0.0f;
    SimSpeedManager::mfSimTimestep = 0.0f;

    CGt2dRenderer::setGraphicsDevice(device);
    m2DScene = new CGt2dScene();
    m2DScene->Construct(KI_SCENE_LAYERS);
    m2DScene->Prepare();

    mNetworkManager = new Network::NetworkManager();
    mGamerPicManager = new GamerPicManager(KI_GAMER_PIC_SIZE, KI_GAMER_PIC_SIZE);
    mSnapshotManager = new SnapshotManager();
    getFlow().Initialize();
    MusicManager::mDynamicMusicPlayer.Construct();
    // In this state Update runs neither the deferred load nor the work reserved for a loaded game.
    meLoadState = E_LOAD_STATE_CONSTRUCTED;

    mDot = new Gfx::Texture2D(device, 4, 4, 1, Gfx::TextureUsage::None, Gfx::SurfaceFormat::Color);
    mSpriteBatch = new Gfx::SpriteBatch(device);
    mRectangle = Rectangle(0, 0, KI_CONSOLE_WIDTH, KI_CONSOLE_HEIGHT);
    // Ratio of the real screen to the console layout on each axis, so a screen half as wide as the
    // layout gives an X scale of 0.5. The casts avoid an integer division that would give 0.
    CGt2dRenderer::setGlobalScale(
        Vector2(static_cast<float>(width) / static_cast<float>(KI_CONSOLE_WIDTH),
                static_cast<float>(height) / static_cast<float>(KI_CONSOLE_HEIGHT)));
    // The overlays join the scene in the deferred load.
    getFlow().ConstructOverlays(mStatusIconPosition);
    mAudioDeck = new AudioDeck();
    mLightingDeck = new LightingDeck();
    // No finale's rain or screen effect is left from an earlier view.
    SuperFeatureEffects::Construct();

    privateSignInChanged = false;
    miScreenWidth = width;
    miScreenHeight = height;
}

// The order of release matters: users of the scene, the device and the sounds let go before those
// objects are deleted. The members are set to null as they go, since static code such as
// LanguageChanged and the snapshot taker tests them.
View::~View()
{
    // A run that played a level, with the menus skipped or through them, ends with its summary.
    if (!msSkipMenusLevel.empty() || !getFlow().getCurrentLevelName().empty())
        PrintLevelSummary();
    // This hands the instances back to the mixer; their memory is freed by the last call of this
    // destructor.
    for (MixerInstance** slot : {&mMenuNavigate, &mMenuMove, &mMenuPaint, &mMenuTransition})
        AudioMixer::DestroyInstance(*slot);
    // No finale's rain outlives the view.
    SuperFeatureEffects::Destruct();
    MusicManager::Release();
    // The subtitle's text leaves the scene before the scene goes.
    VoiceOverQueue::Release();
    Fonts::Release();
    // The callback is removed only if it is still this one, so a callback that someone else has
    // installed since stays in place.
    if (CGt2dObjectText::GetTagCallback() == &View::TagCallback)
        CGt2dObjectText::SetTagCallback(nullptr);
    LanguageManager::setLanguageChangedCallback(nullptr);
    getFlow().Release();
    delete m2DScene;
    m2DScene = nullptr;
    CGt2dRenderer::Release();
    delete mSpriteBatch;
    mSpriteBatch = nullptr;
    delete mDot;
    mDot = nullptr;
    delete mLightingDeck;
    mLightingDeck = nullptr;
    delete mAudioDeck;
    mAudioDeck = nullptr;
    // The stencil mask is drawn with the view's device, effect and declaration: it lets go of them
    // before they go.
    Gt2dStencilManager::Release();
    delete mNormalEffect;
    mNormalEffect = nullptr;
    delete mTexturedEffect;
    mTexturedEffect = nullptr;
    // Draw leaves this declaration set on the device, which would otherwise keep a pointer to
    // freed memory.
    if (mGraphicsDevice && mGraphicsDevice->getVertexDeclaration() == mNormalVertexDeclaration)
        mGraphicsDevice->setVertexDeclaration(nullptr);
    delete mNormalVertexDeclaration;
    mNormalVertexDeclaration = nullptr;
    delete mTexturedColouredVertexDeclaration;
    mTexturedColouredVertexDeclaration = nullptr;
    delete mGamerPicManager;
    mGamerPicManager = nullptr;
    delete mSnapshotManager;
    mSnapshotManager = nullptr;
    delete mNetworkManager;
    mNetworkManager = nullptr;
    // These three came from the constructor's caller and are not deleted here.
    mGraphicsDevice = nullptr;
    mContent = nullptr;
    mOnscreenKeyboard = nullptr;
    // The sounds handed back above wait for the mixer's next update, which will not come: they are
    // freed now, while the platform's sounds they hold still exist.
    AudioMixer::UpdateRemoveOldInstances();
}

// InitializeEffect has to come before the stencil manager, which is given the normal effect and
// the vertex declaration. The network manager was created in the constructor and is only set up
// here.
void View::Initialize()
{
    mViewMatrix =
        Matrix::CreateLookAt(Vector3(0.0f, 0.0f, 1.0f), Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f));
    // Bottom is the screen height and top is 0, so y grows downwards and (0, 0) is the top-left
    // pixel. The camera stands at z = 1 looking towards the origin, which puts sprites at z = 0 at
    // distance 1, exactly on the near plane.
    mProjectionMatrix = Matrix::CreateOrthographicOffCenter(
        0.0f, static_cast<float>(mGraphicsDevice->getScreenWidth()),
        static_cast<float>(mGraphicsDevice->getScreenHeight()), 0.0f, 1.0f, 1000.0f);
    InitializeEffect();
    getFlow().ConstructTips();
    VehicleTypes::SetPlayerVehicles();
    getFlow().ConstructProgression();
    InputManager::setShowRealInput(true);
    getFlow().ConstructPopUps();
    SupportedCharacterSet::Construct();
    PropTypes::Construct();
    Object::Construct();
    mNetworkManager->Construct();
    Gt2dStencilManager::Construct(mGraphicsDevice, mNormalEffect, mNormalVertexDeclaration);
    CGt2dObjectText::SetTagCallback(&View::TagCallback);
    Fonts::Initialise();
}

void View::LoadContent()
{
    const vystl::string name = HI::GetPlatform();
    // Widens the platform name character by character; it serves both as the first folder of the
    // text path and as an argument of its own.
    const vystl::wstring platform(name.begin(), name.end());
    LanguageManager::Initialise(platform + u"/Lang/Text/", mInitLanguage, platform);
    // Registered after the first load, so LanguageChanged hears of later changes only.
    LanguageManager::setLanguageChangedCallback(&View::LanguageChanged);
}

void View::LanguageChanged(Language /*language*/)
{
    // The scene is null before the constructor has made it and after the destructor has deleted
    // it.
    if (m2DScene)
        m2DScene->DEBUG_NotifyLanguageChanged();
}

// Runs one step in a fixed order: loading, input and audio, then the timesteps, the screen flow
// and the animation that uses them, and last the network. Code called before UpdateTimesteps still
// sees the previous step's times.
void View::Update(GameTime* time)
{
    ++Frame;
    // Models requested during the last step load first, before anything of this step runs.
    ResourceManager::Update();
    getFlow().UpdateSaveGame();
    ++Microsoft::Xna::Framework::Audio::SoundEffectInstance::Frame;
    // The slots are passed by address because the mixer looks after one-shot sounds here, whatever
    // the load state is.
    for (MixerInstance** slot : {&mMenuNavigate, &mMenuMove, &mMenuPaint, &mMenuTransition})
        AudioMixer::UpdatePlayOnceThenDestroy(*slot);

    // The two branches exclude each other: the step that does the deferred load skips the loaded
    // work, which begins one step later.
    if (meLoadState == E_LOAD_STATE_LOADED) {
        mGameTime = *time;
        InputManager::maPadState[Xna::PlayerIndex::One] =
            Xna::Input::GamePad::GetState(Xna::PlayerIndex::One);
        getFlow().UpdatePopUps();
        mAudioDeck->Update();
        MusicManager::Update();
        VoiceOverQueue::Update();
    } else if (meLoadState == E_LOAD_STATE_UI_IMAGES_LOADED) {
        DeferredLoad();
    }

    UpdateTimesteps(*time);
    UpdateCheckController();
    // Outside play the platform's system gesture opens its guide; during play the world screen
    // answers it with a pause.
    const bool duringGameplay = mpPlayScreen != nullptr && mpPlayScreen->IsDuringGameplay();
    // With no play screen the game counts as outside play. The platform functions are pointers
    // that may be null, so each is tested before it is called.
    if (!duringGameplay && HI::NaturalInputIsSystemGesture != nullptr && HI::NaturalInputIsSystemGesture() &&
        HI::NaturalInputShowGuideUi != nullptr)
        HI::NaturalInputShowGuideUi();
    mGamerPicManager->Update();
    getFlow().UpdateMainScreenFlow();
    AudioMixer::Update();
    // Scene animation uses the game timestep, which keeps its full length in slow motion and stops
    // only when everything is frozen; mSimAnimator below follows the simulation speed.
    m2DScene->UpdateAnimation(mfGameTimestep);
    // The saving indicator makes way for the server-communication badge.
    getFlow().PlaceAutoSaveComponent(mStatusIconPosition, mRaisedStatusIconPosition);
    mSimAnimator.Update(mfSimTimestep);
    mNetworkManager->Update();
    getFlow().UpdateAchievements();
    // Copied after the step's input has been used. Done earlier, current and previous state would
    // be equal and a button press could not be told from a held button.
    InputManager::maPreviousPadState[Xna::PlayerIndex::One] = InputManager::maPadState[Xna::PlayerIndex::One];
    // The game leaves its servers when the player has signed out of the platform's online service.
    const bool signedIn = HI::IsSignedInToFirstPartyOnline != nullptr && HI::IsSignedInToFirstPartyOnline();
    // A platform without the sign-in query counts as signed out. The login test keeps the
    // disconnect from being called when there is no connection to leave.
    if (!signedIn && mNetworkManager->IsLoggedInToServers() &&
        Network::NetworkInputInterface::mDisconnectDelegate)
        Network::NetworkInputInterface::mDisconnectDelegate();
}

// Does the heavy loading in a single step. Setting the state to loaded at the end keeps Update
// from coming here again and turns on its regular audio, music and pop-up work.
void View::DeferredLoad()
{
    Microsoft::Xna::Custom::WebCam::SetAlphaMaskFromFile("UI/WEBCAMMASK.DDS");
    Microsoft::Xna::Custom::WebCam::setDenoise(true);
    getFlow().AddStatusOverlays(*m2DScene);
    AudioMixer::Construct();
    AudioMixer::Load();
    LightingMixer::Construct();
    // Construct comes first, and then each preset in the mixer's list loads its own data.
    for (auto& preset : LightingMixer::maLightingList)
        preset.second.Load();
    getFlow().Prepare();
    mAudioDeck->setPosition(Vector2(50.0f, 400.0f));
    AudioMixer::Update();
    mLightingDeck->setPosition(Vector2(50.0f, 400.0f));
    // Rounded backgrounds draw their corners with the dictionary's first image.
    CGt2dRenderer::SetCornerTexture(ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_CORNER));
    getFlow().LoadContent();
    VoiceOverQueue::Construct();
    getFlow().AddTouchOverlay(*m2DScene);
    meLoadState = E_LOAD_STATE_LOADED;
}

void View::UpdateCheckController()
{
    // Pop-ups are updated, and so can close, only once the game has loaded; one spawned earlier
    // would hold the start-up's loading for good.
    if (meLoadState != E_LOAD_STATE_LOADED)
        return;
    const Xna::Input::GamePadState pad = Xna::Input::GamePad::GetState(Xna::PlayerIndex::One);
    // A pad that was never bound does not count as gone; only a bound pad that has lost its
    // connection does.
    const bool padGone = pad.getIsBound() && !pad.getIsConnected();
    const IViewFlow& flow = getFlow();
    const bool naturalInput = flow.getIsUsingNaturalInput();
    // The flag allows one pop-up per disconnection, although this test runs every step. It is
    // cleared as soon as the pad is no longer gone, which arms the warning for the next time.
    if (padGone && !naturalInput && !mbShowingControllerDisconnected) {
        mbShowingControllerDisconnected = true;
        flow.SpawnControllerDisconnectedPopUp(&View::ControllerDisconnectPopupCallback, this);
    } else if (!padGone) {
        mbShowingControllerDisconnected = false;
    }

    const bool playerBound = InputManager::GetNaturalInputState().getIsPlayerBound();
    const bool inPlay = mpPlayScreen != nullptr && mpPlayScreen->IsDuringGameplayOrZudavOver();
    // The warning is held back outside play, while the game-over screen is being left and while
    // the raise-arms pop-up is showing; the flag again prevents a second one.
    if (naturalInput && inPlay && !flow.getIsLeavingZudavOver() && !flow.getIsShowingRaiseArmsPopUp() &&
        !playerBound && !mbShowingPlayerGone) {
        mbShowingPlayerGone = true;
        flow.SpawnPlayerGonePopUp(&View::OnNaturalInputUnboundPopupFinished,
                                  &View::NaturalInputUnboundPopupCallback, this);
    }
    if (playerBound)
        mbShowingPlayerGone = false;
}

// Reads the pad afresh and returns true once it is no longer gone. The data pointer must be the
// view that was passed when the pop-up was spawned.
bool View::ControllerDisconnectPopupCallback(void* data)
{
    View& view = *static_cast<View*>(data);
    const Xna::Input::GamePadState pad = Xna::Input::GamePad::GetState(Xna::PlayerIndex::One);
    view.mbShowingControllerDisconnected = pad.getIsBound() && !pad.getIsConnected();
    return !view.mbShowingControllerDisconnected;
}

// Returns true once a player is bound again, and keeps the flag in step with that answer.
bool View::NaturalInputUnboundPopupCallback(void* data)
{
    View& view = *static_cast<View*>(data);
    const bool bound = InputManager::GetNaturalInputState().getIsPlayerBound();
    view.mbShowingPlayerGone = !bound;
    return bound;
}

void View::OnNaturalInputUnboundPopupFinished(vystl::wstring item, void* data)
{
    // With the flag cleared, UpdateCheckController can warn again if there is still no player.
    static_cast<View*>(data)->mbShowingPlayerGone = false;
    if (item == u"tuner" && HI::NaturalInputShowTunerUi != nullptr)
        HI::NaturalInputShowTunerUi();
}

// Derives the step's two lengths from the elapsed time. At half speed, 0.02 s gives a game
// timestep of 0.02 and a simulation timestep of 0.01; under a freeze of everything both are 0.
void View::UpdateTimesteps(const GameTime& time)
{
    // The division is done in double, because dividing whole ticks would give 0 for any step
    // shorter than a second.
    const auto unpaused = static_cast<float>(static_cast<double>(time.getElapsedGameTime().getTicks()) /
                                             static_cast<double>(System::TimeSpan::TicksPerSecond));
    // A low speed alone is slow motion; the reason must also be the freeze of everything before
    // the game timestep stops.
    const bool frozen =
        SimSpeedManager::GetSimulationSpeed() < 1.0f &&
        SimSpeedManager::GetSimulationSpeedReason() == SimSpeedManager::E_SIM_SPEED_FREEZE_ALL;
    mfGameTimestep = frozen ? 0.0f : unpaused;
    SimSpeedManager::mfSimTimestep = mfGameTimestep * SimSpeedManager::GetSimulationSpeed();
    // Adds up scaled steps, so simulation time runs slower than real time in slow motion and
    // stands still in a freeze.
    SimSpeedManager::mfSimTime += SimSpeedManager::mfSimTimestep;
    mfSimTimestep = SimSpeedManager::mfSimTimestep;
    mfSimTime = SimSpeedManager::mfSimTime;
}

// Paints from back to front: the current screen, the 2D scene, the audio deck, the safe-area
// outline and the achievement line. Both effects must exist by now, so Initialize has to have run.
void View::Draw(GameTime* time)
{
    const IViewFlow& flow = getFlow();
    int scaling = K_SCALING_MENUS;
    // The top-left layout is used for a world screen that stays; while a screen is leaving, the
    // world is centred instead, and everything else gets the menu layout.
    if (flow.getIsWorldScreen())
        scaling = flow.getHasLeavingScreen() ? K_SCALING_WORLD_CENTRED : K_SCALING_WORLD;
    HI::SetScalingBehaviour(scaling);

    mGameTime = *time;
    mGraphicsDevice->setVertexDeclaration(mNormalVertexDeclaration);
    flow.Draw();
    // Both effects share the same three matrices, set again on each draw; only the textured one
    // has texturing turned on.
    for (BasicEffect* effect : {mNormalEffect, mTexturedEffect}) {
        if (effect == mTexturedEffect)
            effect->setTextureEnabled(true);
        effect->setWorld(mWorldMatrix);
        effect->setView(mViewMatrix);
        effect->setProjection(mProjectionMatrix);
    }
    m2DScene->RenderAll();
    mAudioDeck->Draw();
    if (mpPlayScreen != nullptr && mpPlayScreen->getIsViewingSafeArea())
        DrawSafeAreaOutline();
    DrawAchievementLine();
    ++miDrawCount;
}

void View::DrawSafeAreaOutline()
{
    // The title-safe area: 96, 54 from the corner, 1088 x 612.
    struct Edge {
        Vector2 mPosition;
        Vector2 mSize;
    };
    // Four one-pixel strips form the frame. The right one starts at 96 + 1088 = 1184 and the
    // bottom one at 54 + 612 = 666.
    const Edge edges[] = {{Vector2(96.0f, 54.0000038f), Vector2(1088.0f, 1.0f)},
                          {Vector2(96.0f, 54.0000038f), Vector2(1.0f, 612.0f)},
                          {Vector2(1184.0f, 54.0000038f), Vector2(1.0f, 612.0f)},
                          {Vector2(96.0f, 666.0f), Vector2(1088.0f, 1.0f)}};
    // Red with an alpha of 64 out of 255, about a quarter, so the picture stays visible through
    // the lines.
    Color colour(255, 0, 0, 64);
    Vector2 origin(0.0f, 0.0f);
    mSpriteBatch->Begin();
    // Each edge is copied, so DrawSprite gets pointers into the copy and not into the constant
    // table.
    for (Edge edge : edges)
        DrawSprite(mDot, &edge.mPosition, nullptr, &colour, 0.0f, &origin, &edge.mSize,
                   Gfx::SpriteEffects::None, 0.0f, true);
    mSpriteBatch->End();
}

namespace {

// The achievement line's text while it is built.
std::unique_ptr<CGt2dObjectText> gAchievementText;

} // namespace

// Null while no achievement line has been built. The pointer does not outlive the line, so it
// should be fetched anew and not stored.
const CGt2dObjectText* View::getAchievementText()
{
    return gAchievementText.get();
}

void View::DrawAchievementLine()
{
    if (!getFlow().getIsShowingAchievement()) {
        // The text is taken down on the first draw after the achievement ends; later draws find
        // nothing and return.
        if (gAchievementText) {
            gAchievementText->Destruct();
            gAchievementText.reset();
        }
        return;
    }
    // Without its font the line is skipped for this draw and tried again on the next.
    if (!Fonts::IsLoaded(Fonts::m2dHelveticaStdBd))
        return;
    // Font, box, margins and background are set once, when the line first appears; later draws
    // change only the wording.
    if (!gAchievementText) {
        gAchievementText = std::make_unique<CGt2dObjectText>();
        CGt2dObjectText& text = *gAchievementText;
        text.Construct(Fonts::m2dHelveticaStdBd, vystl::wstring(), 24.0f,
                       CGt2dObjectText::E_TEXT_EFFECT_OUTLINE);
        text.setWordWrap(true);
        text.setBoxWidth(600.0f);
        text.setBoxHeight(500.0f);
        // The bottom-right corner of the title-safe area.
        text.setPosition(Vector2(96.0f + 1088.0f, 54.0f + 612.0f) +
                         ComponentPositioning::GetHardwareOffset(ComponentPositioning::E_COMPONENT_SUBTITLE));
        text.setHandle(Vector2(1.0f, 1.0f));
        text.setBackgroundColour(Microsoft::Xna::Framework::Graphics::Color(0, 0, 0, 255));
        text.setBackgroundAlpha(0.6f);
        text.setTopLeftMargin(Vector2(15.0f, 15.0f));
        text.setBottomRightMargin(Vector2(15.0f, 15.0f));
    }
    CGt2dObjectText& text = *gAchievementText;
    // The wording is put together on every draw, so a change of language or achievement shows at
    // once.
    text.setText(LanguageManager::FindString(StringId::ACHIEVEMENT_LOCKED) +
                 getFlow().getCurrentAchievement());
    text.setIsLocalised(true);
    // Sync follows the new text and comes before Render, which draws in a batch of its own, on top
    // of what is already there.
    text.Sync();
    CGt2dRenderer::Begin();
    text.Render();
    CGt2dRenderer::End();
}

void View::UnloadContent()
{
    // The flow lets go of its content before the fonts are unloaded. This only unloads; the final
    // release of both is left to the destructor.
    getFlow().UnloadContent();
    Fonts::UnloadContent();
}

} // namespace ZarvoLib
