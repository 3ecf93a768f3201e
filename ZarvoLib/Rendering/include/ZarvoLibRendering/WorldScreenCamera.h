#pragma once
// The world screen's camera and 3D sprite manager, the last-vehicle zoom, the end-sequence flag,
// the play area, the screen centre, the editor and debug-input switches, whether it draws the
// world as into a shadow map, and the conversions between the world (metres) and the screen
// (pixels) seen through that camera. The world screen takes them as its own (WorldScreen::mCamera,
// WorldScreen::WorldToScreenPosition, ...); the effects, the world objects, the features and the
// HUD, which sit below it, reach them here. Static; main thread only.

#include "XnaFramework/Matrix.h"
#include "XnaFramework/Vector2.h"
#include "XnaFramework/Vector3.h"
#include "XnaFramework/Vector4.h"
#include "ZarvoLibRendering/Camera.h"
#include "ZarvoLibRendering/LastVehicleZoom.h"
#include "ZarvoLibRendering/SpriteManager3d.h"

namespace ZarvoLib {

class WorldScreenCamera {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;
    using Vector3 = Microsoft::Xna::Framework::Vector3;
    using Matrix = Microsoft::Xna::Framework::Matrix;

    static float MetresToPixelsX(float metres) { return metres * mCamera.getCameraScale().X; }
    static float MetresToPixelsY(float metres) { return metres * mCamera.getCameraScale().Y; }
    static float PixelsToMetresX(float pixels) { return pixels / mCamera.getCameraScale().X; }
    static float PixelsToMetresY(float pixels) { return pixels / mCamera.getCameraScale().Y; }
    static Vector2 MetresToPixels(Vector3 metres);
    static Vector3 PixelsToMetres(Vector2 pixels);
    static Matrix WorldToScreenMatrix();
    static Vector3 ScreenToWorldPosition(Vector2 screen);
    // The screen position, in pixels, of a world position seen through the camera; the world's x
    // axis is mirrored. With layoutSpace the result is in the 2D layout's unscaled coordinates.
    static Vector2 WorldToScreenPosition(Vector3 position, bool layoutSpace);
    static Vector3 ScreenToPickedWorldPosition(Vector2 screenPoint);
    static void GetScreenSizeAndPosition(Vector3 centre, Vector3 size, Vector2& position,
                                         Vector2& screenSize);

    // Whether the world is being drawn as into a shadow map (tests set it).
    static bool IsDrawingShadow() { return mbIsDrawingShadow; }

    // The play area in metres (minimum x, minimum y, maximum x, maximum y).
    static constexpr Microsoft::Xna::Framework::Vector4 K_PLAY_RECTANGLE{-10.0f, 30.0f, 175.0f, 130.0f};
    // The world point the camera looks at when nothing is followed, metres; feature and
    // special-vehicle zooms go there.
    static constexpr Vector3 K_SCREEN_CENTRE{80.0f, 85.0f, 0.0f};

    // Debug switches the camera, the collisions and the HUD read, off in the game.
    static inline bool mbEDITORInEditor = false;
    static inline bool mbDEBUGAllowDebugInput = false;
    // The HUD's statistics display (the HUD's debug keys toggle it).
    static inline bool mbViewStats = false;
    // Escapes count while a scoring feature plays; an object that does not crash players still
    // crashes the traffic it hits (on in the game).
    static inline bool mbDEBUGEscapesCountDuringFeatures = false;
    static inline bool mbDEBUGSmashablePropsZudavTraffic = true;

    // Whether the stage's end sequence runs (the camera stops following the player then).
    static bool getIsInEndStageSequence() { return mbIsInEndStageSequence; }

    // For the process.
    static inline Camera mCamera;
    static inline SpriteManager3d mSpriteManager3d;
    static inline bool mbIsDrawingShadow = false;
    static inline LastVehicleZoom mLastVehicleZoom;
    static inline bool mbIsInEndStageSequence = false;
};

} // namespace ZarvoLib
