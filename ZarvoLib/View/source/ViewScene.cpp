// What the host drives: construction, the scene's update and draw, and the host's flags.
#include <cstring>

#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibResources/ResourceManager.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

namespace Xna = Microsoft::Xna::Framework;
namespace Gfx = Microsoft::Xna::Framework::Graphics;

bool View::mbSkipMenusPreference = false;
bool View::mbDrawShadowsPreference = false;
bool View::mbSimpleShadersPreference = false;
bool View::mbIsShowingAchievements = false;
char View::mIOSPlatformString[KI_HARDWARE_STRING_SIZE] = {};
bool View::mbIsMusicPlaying = false;
bool View::mbSignedIntoGamecentre = false;
bool View::mbWantToShowAchievements = false;
Xna::Matrix View::mWorldMatrix;
Xna::Matrix View::mViewMatrix;
Xna::Matrix View::mProjectionMatrix;

namespace {

// The front end's scaling behaviour (the canvas fitted to a 1150-wide area).
constexpr int K_FRONT_END_SCALING = 2;

} // namespace

View::View(GraphicsDevice* device, ContentManager* /*content*/, OSKB::OnscreenKeyboard* /*keyboard*/,
           int width, int height, bool& /*flag*/, vystl::wstring /*language*/,
           const vystl::vector<vystl::wstring>& /*arguments*/)
    : mpDevice(device), miWidth(width), miHeight(height)
{
    // The square starts centred vertically: a height of 768 and a square of 64 would put its top
    // edge at 352.
    mfSquareY = static_cast<float>(height - KI_SQUARE_SIZE) * 0.5f;
    ResourceManager::mbIsLoading = false;
}

// Frees only what Initialize made; the device came in through the constructor and is not deleted
// here.
View::~View()
{
    delete mpWhiteTexture;
    delete mpSpriteBatch;
}

// Must run before the first Draw, which uses the batch and texture made here, and only once per
// view, as each call allocates both anew.
void View::Initialize()
{
    InputManager::setShowRealInput(true);
    mpSpriteBatch = new Gfx::SpriteBatch(mpDevice);
    // Blank textures are opaque white: tinted, they draw a plain colour.
    mpWhiteTexture = new Gfx::Texture2D(mpDevice, KI_SQUARE_SIZE, KI_SQUARE_SIZE, 1, Gfx::TextureUsage::None,
                                        Gfx::SurfaceFormat::Color);
}

void View::Update(GameTime* /*gameTime*/)
{
    // Models requested during the last step load first, before anything of this step runs.
    ResourceManager::Update();
    // Counts updates, not draws.
    Frame += 1;
    const TouchInputState& touches = InputManager::mTouchInputState;
    const int taps = touches.GetNumTouchPoints();
    // The drift is one unit per update whatever the elapsed time, so its speed follows the update
    // rate. With a width of 1024 the square still stands at 1024, and the next step, 1025, wraps
    // it to 0.
    mfSquareX += 1.0f;
    if (mfSquareX > static_cast<float>(miWidth))
        mfSquareX = 0.0f;
    // A touch overrides the drift just applied. With several touches the last in the list wins:
    // three touches read index 2.
    if (taps > 0) {
        const Xna::Vector2 tap = touches.GetTouchPoint(taps - 1);
        // The position is the square's top-left corner, so half its size is taken off to centre it
        // under the touch; near the left or top edge the result can be negative.
        mfSquareX = tap.X - KI_SQUARE_SIZE / 2;
        mfSquareY = tap.Y - KI_SQUARE_SIZE / 2;
    }
}

void View::Draw(GameTime* /*gameTime*/)
{
    const Gfx::Color background(26, 38, 77);
    const Gfx::Color square(255, 153, 26);
    Xna::HardwareInterface::SetScalingBehaviour(K_FRONT_END_SCALING);
    Xna::HardwareInterface::ClearBackgroundFunction(background.R, background.G, background.B, background.A);
    mpSpriteBatch->Begin();
    // The null source takes the whole texture, and the zero origin makes the position its top-left
    // corner.
    mpSpriteBatch->Draw(mpWhiteTexture, Xna::Vector2(mfSquareX, mfSquareY), nullptr, square, 0.0f,
                        Xna::Vector2::mZero, Xna::Vector2::mOne, Gfx::SpriteEffects::None, 0.0f, false);
    mpSpriteBatch->End();
}

void View::SetIOSHardwareString(const char* hardware)
{
    std::strncpy(mIOSPlatformString, hardware ? hardware : "", sizeof mIOSPlatformString - 1);
    // strncpy writes no terminator when the name fills the space it is given, so the last byte is
    // kept for one and longer names are cut.
    mIOSPlatformString[sizeof mIOSPlatformString - 1] = '\0';
}

// The matrices and Frame keep their values.
void View::ResetStatics()
{
    mbSkipMenusPreference = mbDrawShadowsPreference = mbSimpleShadersPreference = false;
    mbIsShowingAchievements = mbIsMusicPlaying = mbSignedIntoGamecentre = false;
    mbWantToShowAchievements = false;
    mIOSPlatformString[0] = '\0';
    // Undoes what Initialize switched on.
    InputManager::setShowRealInput(false);
}

} // namespace ZarvoLib
