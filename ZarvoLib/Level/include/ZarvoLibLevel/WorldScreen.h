#pragma once
// The in-game screen's statics that the world objects use.

#include "VySTL/string.h"
#include "XnaFramework/Vector4.h"

class b2World;

namespace ZarvoLib {

class Object;

class WorldScreen {
public:
    using Vector4 = Microsoft::Xna::Framework::Vector4;

    // The play area in metres (left, top, right, bottom).
    static constexpr Vector4 K_PLAY_RECTANGLE{-10.0f, 30.0f, 175.0f, 130.0f};

    // The junction's physics world (zero gravity, continuous physics off); objects create and
    // destroy their bodies in it. Null until the world screen makes it.
    static inline b2World* mPhysicsWorld = nullptr;
    // The physics editor switch: while set no pair collides. Nothing in the game sets it.
    static inline bool mbEDITORInEditor = false;

    // The play area; with no player vehicle yet, the fixed rectangle.
    static Vector4 GetPlayAreaRectangle(bool /*fixed*/) { return K_PLAY_RECTANGLE; }
    // An object has driven wholly into a sink area: objects that can be sunk are sunk into the
    // area's walls called name ("..._sunk"); others are left alone.
    static void OnObjectSink(Object* object, const vystl::wstring& name);
};

} // namespace ZarvoLib
