#pragma once
// The in-game screen's statics that the world objects and the stage use.

#include "VySTL/string.h"
#include "XnaFramework/Vector2.h"
#include "XnaFramework/Vector3.h"
#include "XnaFramework/Vector4.h"
#include "ZarvoLibRendering/Camera.h"

class b2World;

namespace ZarvoLib {

class Object;

class WorldScreen {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;
    using Vector3 = Microsoft::Xna::Framework::Vector3;
    using Vector4 = Microsoft::Xna::Framework::Vector4;

    // The play area in metres (left, top, right, bottom).
    static constexpr Vector4 K_PLAY_RECTANGLE{-10.0f, 30.0f, 175.0f, 130.0f};
    // The y of the point where the player's vehicle leaves the junction at a stage's end, pixels.
    static constexpr int KI_PLAYER_LEAVING_Y_POSITION = 500;

    // The junction's physics world (zero gravity, continuous physics off); objects create and
    // destroy their bodies in it. Null until the world screen makes it.
    static inline b2World* mPhysicsWorld = nullptr;
    // The physics editor switch: while set no pair collides. Nothing in the game sets it.
    static inline bool mbEDITORInEditor = false;
    // The world camera.
    static inline Camera mCamera;

    // The play area; with no player vehicle yet, the fixed rectangle.
    static Vector4 GetPlayAreaRectangle(bool /*fixed*/) { return K_PLAY_RECTANGLE; }
    // An object has driven wholly into a sink area: objects that can be sunk are sunk into the
    // area's walls called name ("..._sunk"); others are left alone.
    static void OnObjectSink(Object* object, const vystl::wstring& name);
    // Where the sinkhole quake opens, metres.
    static Vector3 getQuakePosition();
    // The screen position, in pixels, of a world position in metres seen through the camera. The
    // world's x axis is mirrored (the models' world matrices store x negated). With
    // layoutSpace the result is in the 2D layout's unscaled coordinates.
    static Vector2 WorldToScreenPosition(Vector3 position, bool layoutSpace);
};

} // namespace ZarvoLib
