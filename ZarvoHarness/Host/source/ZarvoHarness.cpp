#include "ZarvoHarness/ZarvoHarness.h"

#include <cstring>

#include "Platform/GLFunctions.h"
#include "ZarvoLibInput/InputManager.h"

namespace ZarvoHarness {

bool ZarvoHarness::mbSkipMenusPreference = false;
bool ZarvoHarness::mbDrawShadowsPreference = false;
bool ZarvoHarness::mbSimpleShadersPreference = false;
bool ZarvoHarness::mbIsShowingAchievements = false;
bool ZarvoHarness::mbIsMusicPlaying = false;
bool ZarvoHarness::mbSignedIntoGamecentre = false;
bool ZarvoHarness::mbWantToShowAchievements = false;
char ZarvoHarness::macHardwareString[64] = {};
Microsoft::Xna::Framework::Input::GamePadState ZarvoHarness::mGamePadState;
Microsoft::Xna::Framework::Input::KeyboardState ZarvoHarness::mKeyboardState;
ZarvoHarness::Counters ZarvoHarness::mCounters;
std::int64_t ZarvoHarness::miTotalGameTicks = 0;
int ZarvoHarness::miWidth = 0;
int ZarvoHarness::miHeight = 0;
float ZarvoHarness::mfSquareX = 0.0f;
float ZarvoHarness::mfSquareY = 0.0f;

namespace {

// Side of the test scene's square, in pixels.
constexpr int K_SQUARE_SIZE = 64;

std::function<void()>& UpdateObserver()
{
    static std::function<void()> observer;
    return observer;
}

} // namespace

bool ZarvoHarness::Main(int width, int height, const vystl::vector<vystl::wstring>& /*arguments*/)
{
    ++mCounters.miMain;
    miWidth = width;
    miHeight = height;
    mfSquareX = 0.0f;
    mfSquareY = static_cast<float>(height - K_SQUARE_SIZE) * 0.5f;
    miTotalGameTicks = 0;
    // The game's view shows real input from its initialisation on.
    ZarvoLib::InputManager::setShowRealInput(true);
    return true;
}

void ZarvoHarness::Update(VirtualJoystick* joystick, NaturalInput* naturalInput,
                          const TouchInput* touchInput)
{
    ++mCounters.miUpdate;
    if (joystick != nullptr) {
        joystick->UpdateGamePadState(&mGamePadState);
        const Microsoft::Xna::Framework::Input::KeyboardState keys = joystick->GetKeyboardState();
        std::memcpy(mKeyboardState.getKeyFlags(), keys.getKeyFlags(),
                    Microsoft::Xna::Framework::Input::KeyboardState::KI_NUM_KEY_FLAGS);
    }
    if (naturalInput != nullptr)
        naturalInput->UpdateNaturalInputState(&ZarvoLib::InputManager::mNaturalInputState);
    if (touchInput != nullptr) {
        ZarvoLib::TouchInputState& touches = ZarvoLib::InputManager::mTouchInputState;
        touches.AddTouchPoints(touchInput->GetTouchPoints());
        touches.AddHoldPoint(touchInput->GetHoldPoint());
        touches.AddTouchesEndedPoint(touchInput->GetTouchesEndedPoint());
        touches.AddTouchDownPoints(touchInput->GetTouchDownPoints());
        touches.SetRotation(touchInput->GetRotation());
    }
    miTotalGameTicks += K_TICKS_PER_FRAME;

    // The test scene: the square moves right, wraps, and jumps to the last tap.
    const ZarvoLib::TouchInputState& touches = ZarvoLib::InputManager::mTouchInputState;
    const int taps = touches.GetNumTouchPoints();
    mCounters.miTapsSeen += taps;
    mfSquareX += 1.0f;
    if (mfSquareX > static_cast<float>(miWidth))
        mfSquareX = 0.0f;
    if (taps > 0) {
        const Microsoft::Xna::Framework::Vector2 tap = touches.GetTouchPoint(taps - 1);
        mfSquareX = tap.X - K_SQUARE_SIZE / 2;
        mfSquareY = tap.Y - K_SQUARE_SIZE / 2;
    }
    if (UpdateObserver())
        UpdateObserver()();
}

void ZarvoHarness::Render()
{
    ++mCounters.miRender;
    const Platform::GLFunctions& gl = Platform::GL();
    gl.ClearColor(0.1f, 0.15f, 0.3f, 1.0f);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The square, drawn as a scissored clear. GL's origin is the bottom left; the game's is the
    // top left.
    gl.Enable(GL_SCISSOR_TEST);
    gl.Scissor(static_cast<GLint>(mfSquareX),
               static_cast<GLint>(static_cast<float>(miHeight - K_SQUARE_SIZE) - mfSquareY),
               K_SQUARE_SIZE, K_SQUARE_SIZE);
    gl.ClearColor(1.0f, 0.6f, 0.1f, 1.0f);
    gl.Clear(GL_COLOR_BUFFER_BIT);
    gl.Disable(GL_SCISSOR_TEST);
}

bool ZarvoHarness::Release()
{
    ++mCounters.miRelease;
    return true;
}

void ZarvoHarness::SetIOSHardwareString(const char* hardware)
{
    std::strncpy(macHardwareString, hardware ? hardware : "", sizeof(macHardwareString) - 1);
    macHardwareString[sizeof(macHardwareString) - 1] = '\0';
}

void ZarvoHarness::SetUpdateObserver(std::function<void()> observer)
{
    UpdateObserver() = std::move(observer);
}

void ZarvoHarness::Reset()
{
    mCounters = Counters{};
    miTotalGameTicks = 0;
    mbSkipMenusPreference = mbDrawShadowsPreference = mbSimpleShadersPreference = false;
    mbIsShowingAchievements = mbIsMusicPlaying = mbSignedIntoGamecentre = false;
    mbWantToShowAchievements = false;
    macHardwareString[0] = '\0';
    UpdateObserver() = nullptr;
    ZarvoLib::InputManager::setShowRealInput(false);
}

} // namespace ZarvoHarness
