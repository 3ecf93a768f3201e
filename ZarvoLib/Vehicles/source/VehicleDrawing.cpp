// How a vehicle is drawn: its model through the world object's drawing, its wheel-spin smoke,
// its blob shadow on the ground, its smashbreaker ring, and the two debug labels (health and
// punt distance) at its screen position.
#include <algorithm>

#include "VyStdC/Integer.h"
#include "XnaDevice/SpriteBatch.h"
#include "XnaDevice/SpriteFont.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibPulse/HostGraphics.h"
#include "ZarvoLibPulse/ViewText.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibRendering/Rendering.h"
#include "ZarvoLibVehicles/Vehicle.h"
#include "ZarvoLibRendering/FireGroup.h"
#include "ZarvoLibWorld/Smashbreaker.h"

namespace ZarvoLib {

namespace {

using Microsoft::Xna::Framework::Graphics::SpriteEffects::None;

// The shadow is cast from 1.2 m above the vehicle's height, moves at most 0.5 m from under it,
// covers 1.2 times its footprint and fades out by 10.5 m.
constexpr float KF_SHADOW_CASTER_HEIGHT = 1.2f;
// Squared so that the offset's LengthSquared can be compared without a root: 0.25 stands for the
// 0.5 m to which GetBlobbyShadow cuts the offset, and the two have to change together.
constexpr float KF_SHADOW_MAX_OFFSET_SQUARED = 0.25f;
constexpr float KF_SHADOW_HEIGHT = 0.15f;
constexpr float KF_SHADOW_SIZE = 1.2f;
constexpr float KF_SHADOW_ALPHA = 0.7f;
constexpr float KF_SHADOW_FADE_HEIGHT = 15.0f;
// The labels: half size, a black copy one pixel down and right behind them.
constexpr float KF_LABEL_SCALE = 0.5f;
constexpr float KF_LABEL_DEPTH = 0.5f;

// A centred label with its shadow.
void DrawLabel(const vystl::wstring& text, Microsoft::Xna::Framework::Vector2 at, Object::Color colour)
{
    auto* font = Fonts::mMenuFont;
    auto* batch = HostGraphics::getSpriteBatch();
    if (font == nullptr || batch == nullptr)
        return;
    // DrawString takes its pivot in unscaled text units, so half of the measured size keeps the
    // text centred on the point at the label scale too.
    const Microsoft::Xna::Framework::Vector2 pivot = font->MeasureString(text) * 0.5f;
    batch->DrawString(font, text, at + Microsoft::Xna::Framework::Vector2(1.0f, 1.0f),
                      Object::Color::getBlack(), 0.0f, pivot, KF_LABEL_SCALE, None, KF_LABEL_DEPTH, true);
    batch->DrawString(font, text, at, colour, 0.0f, pivot, KF_LABEL_SCALE, None, KF_LABEL_DEPTH, true);
}

} // namespace

void Vehicle::Draw(Camera& camera)
{
    // Wheel-spin smoke and fire are left out while the shadow pass draws, so only the model goes
    // through both passes.
    if (!WorldScreenCamera::IsDrawingShadow())
        DrawWheelSpin(camera);
    Object::Draw(camera, Color::getWhite());
    if (mpFireGroup != nullptr && !WorldScreenCamera::IsDrawingShadow())
        mpFireGroup->Draw(camera, getPosition());
}

void Vehicle::DrawWheelSpin(Camera& camera)
{
    // The array exists only once CreateWheelSpinSmoke has run, and then holds exactly two entries.
    if (!mpWheelSpinSmoke)
        return;
    mpWheelSpinSmoke[0].Draw(camera);
    mpWheelSpinSmoke[1].Draw(camera);
}

void Vehicle::DrawSmashbreaker(Camera& camera)
{
    mpSmashbreaker->Draw(camera);
}

// Returns true only if there is a shadow to draw. The alpha test comes last, so on a false return
// centre, right and down may already be overwritten, while colour is written only on success.
bool Vehicle::GetBlobbyShadow(Vector3& centre, Vector3& right, Vector3& down, Color& colour)
{
    if (getIsUnloadable() || mpBody == nullptr)
        return false;
    if (meState == E_VEHICLE_STATE_VANISHING || meState == E_VEHICLE_STATE_VANISHED ||
        meState == E_VEHICLE_STATE_SHATTERING || meState == E_VEHICLE_STATE_SHATTERED || mfShatterTime > 0.0f)
        return false;
    const vystl::wstring& ground = getContactPolygonName();
    if (IsSinkPolygon(ground) && IsPolygonActive(ground))
        return false;

    const float h = getVerticalHeight() + KF_SHADOW_CASTER_HEIGHT;
    const Vector3 light = Rendering::getLightDirection();
    // Scales the light until it has dropped by h, which needs a light that points down (negative
    // Z). With h = 1.2 and a light of (0.5, 0, -1) the offset is (0.6, 0, -1.2), then (-0.6, 0, 0)
    // once mirrored and flattened; 0.36 is over 0.25, so it is cut to (-0.5, 0, 0).
    Vector3 offset = light * (h / -light.Z);
    offset.X = -offset.X;
    offset.Z = 0.0f;
    if (offset.LengthSquared() > KF_SHADOW_MAX_OFFSET_SQUARED)
        offset = Vector3::Normalize(offset) * 0.5f;

    const Vector3 position = getPosition();
    centre = Vector3(position.X, position.Y, KF_SHADOW_HEIGHT) + offset;
    // The sprite's right axis runs along the vehicle's length and its down axis across the width;
    // a 4 m long vehicle gets 4.8 m.
    right = getAt() * (mfLength * KF_SHADOW_SIZE);
    down = getRight() * (mfWidth * KF_SHADOW_SIZE);
    // On the ground h is 1.2, so the alpha is 255 x (0.7 - 0.08) = 158 before the fade amount. At
    // h = 10.5, a vehicle 9.3 m up, it reaches 0, and the max keeps it from going negative above
    // that.
    const int alpha = static_cast<int>(255.0f * std::max(0.0f, KF_SHADOW_ALPHA - h / KF_SHADOW_FADE_HEIGHT) *
                                       GetFadeAmount());
    if (alpha == 0)
        return false;
    colour = Color(255, 255, 255, alpha);
    return true;
}

void Vehicle::AddBlobbyShadow()
{
    Vector3 centre;
    Vector3 right;
    Vector3 down;
    Color colour;
    if (GetBlobbyShadow(centre, right, down, colour))
        WorldScreenCamera::mSpriteManager3d.AddSprite(SpriteManager3d::E_BATCH_CAR_SHADOW, centre, right,
                                                      down, colour);
}

void Vehicle::DrawHealth(Camera& /*camera*/)
{
    // A 32-bit number in base 10 needs at most 11 characters and a terminator. The text may point
    // into this buffer, so the string is built from it before the method returns.
    char16_t digits[40];
    const char16_t* text = Vy::StdC::I32toa(miHealth, digits, 10);
    Color colour = Color::getGoldenrod();
    // States not listed, such as burning, frozen and shattering, keep the goldenrod colour and the
    // number.
    switch (meState) {
    case E_VEHICLE_STATE_DRIVING:
    case E_VEHICLE_STATE_CRASHED:
        colour = Color::getLightGreen();
        break;
    case E_VEHICLE_STATE_EXPLODED:
    case E_VEHICLE_STATE_VANISHING:
    case E_VEHICLE_STATE_VANISHED:
    case E_VEHICLE_STATE_SHATTERED:
        colour = Color::getRed();
        text = u"-";
        break;
    default:
        break;
    }
    DrawLabel(vystl::wstring(text), WorldScreenCamera::WorldToScreenPosition(getPosition(), true), colour);
}

void Vehicle::DrawPuntDistance(Camera& /*camera*/)
{
    const vystl::wstring text =
        mbPuntTracking ? ViewText::FormatFloat(getDistanceMoved()) : vystl::wstring(u"-");
    DrawLabel(text, WorldScreenCamera::WorldToScreenPosition(getPosition(), true), Color::getRed());
}

} // namespace ZarvoLib
