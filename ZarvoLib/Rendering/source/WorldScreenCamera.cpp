// Between the world (metres) and the screen (pixels) through the world screen's camera.
#include "ZarvoLibRendering/WorldScreenCamera.h"

#include "XnaFramework/Vector4.h"
#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibPulse/HostScreen.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::HardwareInterface;
using Microsoft::Xna::Framework::Matrix;
using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector3;
using Microsoft::Xna::Framework::Vector4;

// Scales a length or size; the camera's position plays no part, unlike in WorldToScreenPosition.
Vector2 WorldScreenCamera::MetresToPixels(Vector3 metres)
{
    const Vector2 scale = mCamera.getCameraScale();
    return Vector2(metres.X * scale.X, metres.Y * scale.Y);
}

// Both scale components must be non-zero.
Vector3 WorldScreenCamera::PixelsToMetres(Vector2 pixels)
{
    const Vector2 scale = mCamera.getCameraScale();
    return Vector3(pixels.X / scale.X, pixels.Y / scale.Y, 0.0f);
}

// The translation comes first, so the offset from the top left corner is what gets scaled. With
// the corner at (10, 5) and a scale of 20, the world point (12, 6) lands on (40, 20).
Matrix WorldScreenCamera::WorldToScreenMatrix()
{
    const Vector2 scale = mCamera.getCameraScale();
    Matrix matrix = Matrix::CreateTranslation(-mCamera.getTopLeftPosition()) *
                    Matrix::CreateScale(scale.X, scale.Y, 1.0f);
    // Replaces the camera's own Z offset, so the resulting depth is the world Z minus 1 wherever
    // the camera is.
    matrix.M43 = -1.0f;
    return matrix;
}

// Undoes WorldToScreenMatrix. A screen depth of 0 comes back as world Z 1, so (40, 20) in the
// example there gives (12, 6, 1).
Vector3 WorldScreenCamera::ScreenToWorldPosition(Vector2 screen)
{
    return Vector3::Transform(Vector3(screen.X, screen.Y, 0.0f), Matrix::Invert(WorldToScreenMatrix()));
}

Vector2 WorldScreenCamera::WorldToScreenPosition(Vector3 position, bool layoutSpace)
{
    const Vector4 v = Vector4::Transform(Vector4(-position.X, position.Y, position.Z, 1.0f),
                                         mCamera.getViewProjectionMatrix());
    float width = 0.0f;
    float height = 0.0f;
    HardwareInterface::GetScreenWidthAndHeight(width, height);
    // Divides by W and maps -1..1 to pixels, with Y turned over as it grows downwards on the
    // screen. On a 1280 by 720 screen, (0.5, 0.5) becomes (960, 180).
    float x = (v.X / (2.0f * v.W) + 0.5f) * width;
    float y = (0.5f - v.Y / (2.0f * v.W)) * height;
    if (layoutSpace)
        HardwareInterface::ApplyInverseGlobalScaleToPoint(x, y);
    return Vector2(x, y);
}

Vector3 WorldScreenCamera::ScreenToPickedWorldPosition(Vector2 screenPoint)
{
    const float width = static_cast<float>(HostScreen::getConsoleWidth());
    const float height = static_cast<float>(HostScreen::getConsoleHeight());
    // A screen without size would divide by zero below.
    if (width <= 0.0f || height <= 0.0f)
        return Vector3(0.0f, 0.0f, 1.0f);
    const float x = 2.0f * screenPoint.X / width - 1.0f;
    const float y = 1.0f - 2.0f * screenPoint.Y / height;
    // The inverse of WorldToScreenPosition's transform on the near and far planes (the world's x
    // axis is mirrored in the camera's space), intersected with the ground.
    const Matrix inverse = Matrix::Invert(mCamera.getViewProjectionMatrix());
    const Vector4 nearPoint = Vector4::Transform(Vector4(x, y, 0.0f, 1.0f), inverse);
    const Vector4 farPoint = Vector4::Transform(Vector4(x, y, 1.0f, 1.0f), inverse);
    const Vector3 a(-nearPoint.X / nearPoint.W, nearPoint.Y / nearPoint.W, nearPoint.Z / nearPoint.W);
    const Vector3 b(-farPoint.X / farPoint.W, farPoint.Y / farPoint.W, farPoint.Z / farPoint.W);
    const float dz = b.Z - a.Z;
    // A ray parallel to the ground has no crossing point, so the near point's X and Y are used.
    if (dz == 0.0f)
        return Vector3(a.X, a.Y, 1.0f);
    // Solves for Z 0 along the ray: from 10 to -30, t is 0.25. The Z returned is 1, not the height
    // of the crossing.
    const float t = -a.Z / dz;
    return Vector3(a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t, 1.0f);
}

// The position is the projected centre, not a corner. The size is the difference between two
// projected opposite corners, so a component is negative where the world and screen axes run
// opposite ways.
void WorldScreenCamera::GetScreenSizeAndPosition(Vector3 centre, Vector3 size, Vector2& position,
                                                 Vector2& screenSize)
{
    position = WorldToScreenPosition(centre, true);
    screenSize =
        WorldToScreenPosition(centre + size / 2.0f, true) - WorldToScreenPosition(centre - size / 2.0f, true);
}

} // namespace ZarvoLib
