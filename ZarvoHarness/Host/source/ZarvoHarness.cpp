// The driver: Main, Update, Render and the pass-throughs to the game.
#include "ZarvoHarness/ZarvoHarness.h"

#include <cstring>

#include "CSInterface/CSPS3Interface.h"
#include "XnaContent/ContentManager.h"
#include "XnaCustom/OnscreenKeyboard.h"
#include "XnaDevice/GraphicsDevice.h"
#include "XnaSystem/GameTime.h"
#include "XnaSystem/TimeSpan.h"
#include "Z4Language/LanguageManager.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibLevel/LevelMakers.h"
#include "ZarvoLibView/View.h"

namespace ZarvoHarness {

namespace Xna = Microsoft::Xna::Framework;
namespace Gfx = Microsoft::Xna::Framework::Graphics;
using CSInterface::CSPS3Interface;

ZarvoLib::View* ZarvoHarness::mZarvoGame = nullptr;
Xna::GameTime* ZarvoHarness::mGameTime = nullptr;
Gfx::GraphicsDevice* ZarvoHarness::mGraphicsDevice = nullptr;
Xna::Content::ContentManager* ZarvoHarness::mContentManager = nullptr;
OSKB::OnscreenKeyboard* ZarvoHarness::mOnscreenKeyboard = nullptr;
int64_t ZarvoHarness::mTicksPerFrame = 0;
ZarvoHarness::Counters ZarvoHarness::mCounters;

namespace {

// The function-local static is constructed on first use, so an observer can be set from another
// file's start-up code without depending on initialisation order. The returned reference lets
// callers both read and replace it.
std::function<void()>& UpdateObserver()
{
    static std::function<void()> observer;
    return observer;
}

} // namespace

bool ZarvoHarness::Main(int width, int height, const vystl::vector<vystl::wstring>& arguments)
{
    ++mCounters.miMain;
    BindInterface();
    InitialiseZarvo(width, height, arguments);
    return true;
}

void ZarvoHarness::InitialiseZarvo(int width, int height, const vystl::vector<vystl::wstring>& arguments)
{
    // The device, the content manager and the keyboard come first because the view's constructor
    // takes all three. Release deletes them in the opposite order.
    mGraphicsDevice = new Gfx::GraphicsDevice(nullptr, Gfx::DeviceType::EDeviceType(0), nullptr, nullptr);
    mGraphicsDevice->setScreenWidth(width);
    mGraphicsDevice->setScreenHeight(height);
    mContentManager = new Xna::Content::ContentManager();
    mOnscreenKeyboard = new OSKB::OnscreenKeyboard();
    // The division drops any fraction: at 10,000,000 ticks per second and a rate of 30 the step is
    // 333,333 ticks, so 30 updates add up to 9,999,990. The rate must not be zero.
    mTicksPerFrame = System::TimeSpan::TicksPerSecond / CSPS3Interface::GetRefreshRate();
    mGameTime = new Xna::GameTime();
    // Set once, since every step has the same length; Update changes only the total time.
    mGameTime->setElapsedGameTime(System::TimeSpan(mTicksPerFrame));
    ZarvoLib::LanguageManager::Prepare();
    const vystl::wstring language = CSPS3Interface::GetHardwareLanguage();
    bool flag = false;
    // The level's screens and catalogue levels, which the host names nowhere else (the game above
    // the view is given by the game's binding of the up-calls when the program starts).
    ZarvoLib::LevelMakers::Give();
    mZarvoGame = new ZarvoLib::View(mGraphicsDevice, mContentManager, mOnscreenKeyboard, width, height, flag,
                                    language, arguments);
    mZarvoGame->Initialize();
}

// Needs Main to have run. Input is copied first so that the game step sees this update's state,
// and the observer runs last so that it sees the result.
void ZarvoHarness::Update(VirtualJoystick* joystick, NaturalInput* naturalInput, const TouchInput* touchInput)
{
    ++mCounters.miUpdate;
    joystick->UpdateGamePadState(&Xna::HardwareInterface::mGamePadStates[0]);
    naturalInput->UpdateNaturalInputState(&ZarvoLib::InputManager::mNaturalInputState);
    const Xna::Input::KeyboardState keys = joystick->GetKeyboardState();
    // The count is in bytes, so KI_NUM_KEY_FLAGS covers the whole array only while a flag takes
    // one byte.
    std::memcpy(Xna::HardwareInterface::mKeyboardState.getKeyFlags(), keys.getKeyFlags(),
                Xna::Input::KeyboardState::KI_NUM_KEY_FLAGS);

    ZarvoLib::TouchInputState& touches = ZarvoLib::InputManager::mTouchInputState;
    touches.AddTouchPoints(touchInput->GetTouchPoints());
    touches.AddHoldPoint(touchInput->GetHoldPoint());
    touches.AddTouchesEndedPoint(touchInput->GetTouchesEndedPoint());
    touches.AddTouchDownPoints(touchInput->GetTouchDownPoints());
    touches.SetRotation(touchInput->GetRotation());

    UpdateScoreTableLoading();
    // The clock moves before the game steps, so the first step sees 333,333 ticks at a rate of 30,
    // not 0. Real elapsed time plays no part.
    mGameTime->setTotalGameTime(mGameTime->getTotalGameTime().Add(System::TimeSpan(mTicksPerFrame)));
    mZarvoGame->Update(mGameTime);
    mOnscreenKeyboard->Update();
    // Calling an empty std::function throws, hence the test.
    if (UpdateObserver())
        UpdateObserver()();
}

// The list macro expands the binding macro once per entry, so an entry called Name becomes
// hooks.Name = &ZarvoHarness::Name. A new entry in the list needs a member of the same name here,
// or this stops compiling.
CSGame::HostHooks ZarvoHarness::GetGameHooks()
{
    CSGame::HostHooks hooks;
#define ZARVO_BIND_GAME_HOOK(result, name, parameters) hooks.name = &ZarvoHarness::name;
    CSGAME_HOST_HOOKS(ZARVO_BIND_GAME_HOOK)
#undef ZARVO_BIND_GAME_HOOK
    return hooks;
}

void ZarvoHarness::Render()
{
    ++mCounters.miRender;
    mZarvoGame->Draw(mGameTime);
}

// This and the setters below reach static members of the view, so they work without a game object.
void ZarvoHarness::SetSkipMenusPreference(bool skip)
{
    ZarvoLib::View::SetSkipMenusPreference(skip);
}

void ZarvoHarness::SetDrawShadowsPreference(bool draw)
{
    ZarvoLib::View::SetDrawShadowsPreference(draw);
}

void ZarvoHarness::SetSimpleShadersPreference(bool simple)
{
    ZarvoLib::View::SetSimpleShadersPreference(simple);
}

void ZarvoHarness::SetIsShowingAchievements(bool showing)
{
    ZarvoLib::View::SetIsShowingAchievements(showing);
}

void ZarvoHarness::SetIOSHardwareString(const char* hardware)
{
    ZarvoLib::View::SetIOSHardwareString(hardware);
}

void ZarvoHarness::RequestPause()
{
    ++mCounters.miPauseRequests;
    ZarvoLib::View::RequestPause();
}

void ZarvoHarness::SetMusicPlaying(bool playing)
{
    ZarvoLib::View::mbIsMusicPlaying = playing;
}

void ZarvoHarness::SetLoggedIntoGamecentre(bool loggedIn)
{
    ZarvoLib::View::mbSignedIntoGamecentre = loggedIn;
}

void ZarvoHarness::SetWantsToShowAchievements(bool wants)
{
    ZarvoLib::View::mbWantToShowAchievements = wants;
}

bool ZarvoHarness::WantToShowAchievements()
{
    return ZarvoLib::View::mbWantToShowAchievements;
}

int64_t ZarvoHarness::GetTotalGameTicks()
{
    // There is no clock before Main or after Release, and the total is then 0.
    return mGameTime != nullptr ? mGameTime->getTotalGameTime().getTicks() : 0;
}

void ZarvoHarness::SetUpdateObserver(std::function<void()> observer)
{
    UpdateObserver() = std::move(observer);
}

// The view goes first because it was given the other objects. The hooks are unbound last, so
// destructors can still call them. Deleting a null pointer does nothing, so the deletions can be
// repeated.
void ZarvoHarness::Release()
{
    delete mZarvoGame;
    mZarvoGame = nullptr;
    delete mGameTime;
    mGameTime = nullptr;
    delete mOnscreenKeyboard;
    mOnscreenKeyboard = nullptr;
    delete mContentManager;
    mContentManager = nullptr;
    delete mGraphicsDevice;
    mGraphicsDevice = nullptr;
    UnbindInterface();
}

void ZarvoHarness::Reset()
{
    Release();
    mTicksPerFrame = 0;
    // Release leaves the counters alone, so they can still be read after it; only Reset clears
    // them.
    mCounters = Counters();
    UpdateObserver() = nullptr;
    mSaveGameDeserialiseDelegate = nullptr;
    mScoreTableLoaded = nullptr;
    muDesiredScoreTableIndex = 0;
    // Slot 0 is the only pad state Update writes.
    Xna::HardwareInterface::mGamePadStates[0] = Xna::Input::GamePadState();
    Xna::HardwareInterface::mKeyboardState = Xna::Input::KeyboardState();
    // Called on the facade itself because Release has already unbound the hooks.
    CSPS3Interface::SetScalingBehaviour(0);
    ZarvoLib::View::ResetStatics();
}

} // namespace ZarvoHarness
