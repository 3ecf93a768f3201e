// The view's static members and the services that need nothing above the view: sizes, hardware
// and host flags, vectors from angles, coloured vehicle ids, text, sprites, save-game names and
// the basic effects. (Resetting them reaches the game's managers: ViewReset.cpp.)
#include <cmath>
#include <cstring>

#include "VyStdC/CType.h"
#include "XnaEffects/BasicEffect.h"
#include "XnaGraphics/VertexDeclaration.h"
#include "XnaHardware/HardwareInterface.h"
#include "XnaFramework/MathHelper.h"
#include "Z4Gt2d/CGtTexture.h"
#include "Z4Gt2d/CGtTextureArray.h"
#include "Z4Language/StringUtils.h"
#include "ZarvoLibPulse/PulseUpCalls.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibWorld/ColouredVehicleIds.h"

namespace ZarvoLib {

namespace Xna = Microsoft::Xna::Framework;
namespace Gfx = Microsoft::Xna::Framework::Graphics;
using HI = Microsoft::Xna::Framework::HardwareInterface;

View::SpriteBatch* View::mSpriteBatch = nullptr;
View::GraphicsDevice* View::mGraphicsDevice = nullptr;
OSKB::OnscreenKeyboard* View::mOnscreenKeyboard = nullptr;
Network::NetworkManager* View::mNetworkManager = nullptr;
GamerPicManager* View::mGamerPicManager = nullptr;
SnapshotManager* View::mSnapshotManager = nullptr;
ServerCommunicationComponent* View::mServerCommunicationComponent = nullptr;
AutoSaveComponent* View::mAutoSaveComponent = nullptr;
TouchComponent* View::mTouchComponent = nullptr;
View::Texture2D* View::mDot = nullptr;
AudioDeck* View::mAudioDeck = nullptr;
LightingDeck* View::mLightingDeck = nullptr;
View::BasicEffect* View::mNormalEffect = nullptr;
View::BasicEffect* View::mTexturedEffect = nullptr;
View::VertexDeclaration* View::mNormalVertexDeclaration = nullptr;
View::VertexDeclaration* View::mTexturedColouredVertexDeclaration = nullptr;
View::Matrix View::mWorldMatrix;
View::Matrix View::mViewMatrix;
View::Matrix View::mProjectionMatrix;
View::Rectangle View::mRectangle(0, 0, KI_CONSOLE_WIDTH, KI_CONSOLE_HEIGHT);
View::GameTime View::mGameTime;

namespace {

double TotalGameSeconds()
{
    return static_cast<double>(View::mGameTime.getTotalGameTime().getTicks()) /
           static_cast<double>(System::TimeSpan::TicksPerSecond);
}

// The base layer's up-calls, bound when the program starts, whatever reads them first: every
// program that holds the view's statics (the game, the benchmarks and fuzz targets that link no
// level) holds this binding and so every answer.
[[maybe_unused]] const bool kbPulseUpCallsBound = (PulseUpCalls::Bind(View::PulseAnswers()), true);

} // namespace

float View::mfGameTimestep = 0.0f;
float View::mfSimTimestep = 0.0f;
float View::mfSimTime = 0.0f;
Animator View::mSimAnimator;
System::Random View::mRNG;
int View::meLoadState = E_LOAD_STATE_CONSTRUCTED;
int View::Frame = 0;
int View::miDrawCount = 0;
int View::miScreenWidth = 0;
int View::miScreenHeight = 0;

bool View::mbSkipMenusPreference = false;
bool View::mbDrawShadowsPreference = false;
bool View::mbSimpleShadersPreference = false;
bool View::mbIsShowingAchievements = false;
bool View::mbIsMusicPlaying = false;
bool View::mbSignedIntoGamecentre = false;
bool View::mbWantToShowAchievements = false;
char View::mIOSPlatformString[KI_HARDWARE_STRING_SIZE] = "unknown";
bool View::privateSignInChanged = false;

void View::SetIOSHardwareString(const char* hardware)
{
    std::strncpy(mIOSPlatformString, hardware ? hardware : "", sizeof mIOSPlatformString - 1);
    mIOSPlatformString[sizeof mIOSPlatformString - 1] = '\0';
}

bool View::IsLowPerformanceHardware()
{
    for (const char* model : {"iPad1", "iPhone", "iPhone4"})
        if (std::strcmp(mIOSPlatformString, model) == 0)
            return true;
    return false;
}

PulseUpCalls View::PulseAnswers()
{
    PulseUpCalls calls;
    // The pulsing values (blinking prompts, colour flashes) beat with the game clock.
    calls.mpPulseClock = &TotalGameSeconds;
    // The effects, sounds, fonts, HUD and simulation read the frame's times, draw from the game's
    // generator and ask the screen's sizes.
    calls.mFrameClock = {&GetTimestep, &GetGameTimestep, &GetTime, &GetRealElapsedTime, &GetGameTime};
    calls.mpRandom = &mRNG;
    calls.mScreen = {&getConsoleWidth,
                     &getConsoleHeight,
                     [] { return miScreenWidth; },
                     [] { return miScreenHeight; },
                     &IsLowPerformanceHardware,
                     &IsAniPhone};
    // The texture sheets, the 3D sprites, the ground and the effects draw with the device, white
    // dot, effects, sprite batch and cell drawing, wherever the view has them when they draw.
    calls.mGraphics = {&mGraphicsDevice,
                       &mDot,
                       &mTexturedEffect,
                       &mTexturedColouredVertexDeclaration,
                       &mNormalEffect,
                       &mNormalVertexDeclaration,
                       &mSpriteBatch,
                       static_cast<HostGraphics::DrawCell>(&DrawSprite),
                       static_cast<HostGraphics::DrawTexture>(&DrawSprite)};
    // The HUD's pulsing pieces restart their shared beat through the in-game screen.
    calls.mpSyncPulseReset = &ResetSyncPulse;
    return calls;
}

bool View::IsAniPhone()
{
    return std::strncmp(mIOSPlatformString, "iPhone", 6) == 0;
}

View::Vector3 View::Vector3FromAngleRadians(float radians)
{
    return Vector3(-std::sin(radians), -std::cos(radians), 0.0f);
}

View::Vector3 View::Vector3FromAngleDegrees(float degrees)
{
    return Vector3FromAngleRadians(Xna::MathHelper::ToRadians(degrees));
}

View::Vector2 View::Vector2FromAngleDegrees(float degrees)
{
    const float radians = Xna::MathHelper::ToRadians(degrees);
    return Vector2(-std::sin(radians), -std::cos(radians));
}

// The packing lives with the vehicle type table, whose pictures count through it.
int View::PackColouredVehicleId(int vehicleType, int colour)
{
    return ColouredVehicleIds::PackColouredVehicleId(vehicleType, colour);
}

void View::UnpackColouredVehicleId(int id, int& vehicleType, int& colour)
{
    ColouredVehicleIds::UnpackColouredVehicleId(id, vehicleType, colour);
}

bool View::StartsWithNoCase(std::u16string_view text, std::u16string_view prefix)
{
    if (prefix.size() > text.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (Vy::StdC::ToLowerUnicode(text[i]) != Vy::StdC::ToLowerUnicode(prefix[i]))
            return false;
    return true;
}

void View::DrawSprite(Texture2D* texture, Vector2* position, Rectangle* source, Color* colour, float rotation,
                      Vector2* origin, Vector2* size, SpriteEffects effects, float depth,
                      bool applyGlobalScale)
{
    const Rectangle area = source ? *source : Rectangle(0, 0, texture->getWidth(), texture->getHeight());
    const float width = static_cast<float>(area.Width);
    const float height = static_cast<float>(area.Height);
    mSpriteBatch->Draw(texture, *position, &area, *colour, rotation,
                       Vector2(origin->X * width, origin->Y * height),
                       Vector2(size->X / width, size->Y / height), effects, depth, applyGlobalScale);
}

void View::DrawSprite(CGtTexture* texture, Vector2* position, Rectangle* source, Color* colour,
                      float rotation, Vector2* origin, Vector2* size, SpriteEffects effects, float depth,
                      bool applyGlobalScale)
{
    const Rectangle& cell = texture->getSourceRect();
    Rectangle area = cell;
    if (source)
        area = Rectangle(source->X + cell.X, source->Y + cell.Y, source->Width, source->Height);
    DrawSprite(CGtTextureArray::GetTexture(texture->getTextureIndex()), position, &area, colour, rotation,
               origin, size, effects, depth, applyGlobalScale);
}

vystl::wstring View::getSaveGameExtension()
{
    vystl::wstring extension(u"_");
    extension.append(System::StringUtils::wToString(KI_SAVE_GAME_VERSION));
    extension.append(u".SAV");
    return extension;
}

vystl::wstring View::getSaveGameFilename()
{
    const int64_t account = HI::GetCurrentQuorvexId();
    // Decimal digits of a 64-bit id, "-" for a negative one.
    const std::string digits = std::to_string(account);
    vystl::wstring name(digits.begin(), digits.end());
    name.append(getSaveGameExtension());
    return name;
}

vystl::wstring View::getGuestSaveGameFilename()
{
    vystl::wstring name(u"0");
    name.append(getSaveGameExtension());
    return name;
}

void View::InitializeEffect()
{
    mNormalVertexDeclaration = new Gfx::VertexDeclaration(mGraphicsDevice);
    mTexturedColouredVertexDeclaration = new Gfx::VertexDeclaration(mGraphicsDevice);
    mWorldMatrix = Matrix::CreateTranslation(0.0f, 0.0f, 0.0f);
    mNormalEffect = new Gfx::BasicEffect(mGraphicsDevice);
    mNormalEffect->setWorld(mWorldMatrix);
    mNormalEffect->setView(mViewMatrix);
    mNormalEffect->setProjection(mProjectionMatrix);
    mTexturedEffect = new Gfx::BasicEffect(mGraphicsDevice);
    mTexturedEffect->setTextureEnabled(true);
    mTexturedEffect->setWorld(mWorldMatrix);
    mTexturedEffect->setView(mViewMatrix);
    mTexturedEffect->setProjection(mProjectionMatrix);
}

} // namespace ZarvoLib
