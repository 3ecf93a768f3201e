#pragma once
// The user data of every physics body the game makes: either the world object that owns the
// body (kind 0) or a named ground polygon of the stage (kind 1). The body's user data pointer
// holds it; whoever owns the body owns it and deletes it with the body.
//
// A ground polygon's name says its role; the roles are read once, when the ground makes the
// polygon's body, so the contact handling of every step tests flags instead of searching names:
// "_sink" in the name marks a sink area (a hole or water that vehicles sink into; it blocks
// nothing), "_sunk" the walls that hold what has sunk into the matching area, a name beginning
// with "water" is water, and "hole_sink" is the quake's hole.
//
// Made in small-block storage: every vehicle that arrives makes one with its body.

#include "VySTL/small_block.h"
#include "VySTL/string.h"

class b2Body;

namespace ZarvoLib {

class Object;

class CollisionUserData : public vystl::small_block_object {
public:
    enum EKind : int { E_KIND_OBJECT = 0, E_KIND_GROUND_POLYGON = 1 };

    // Kind 0: the body belongs to the object.
    explicit CollisionUserData(Object* object) : mpObject(object) { }
    // Kind 1: a ground polygon called name (owned by the stage's polygon; it must outlive the
    // body). Reads the roles from the name.
    explicit CollisionUserData(const vystl::wstring* name);

    // The body's user data, null when it has none.
    static CollisionUserData* FromBody(const b2Body* body);
    // Makes data the body's user data (null clears it).
    static void SetOnBody(b2Body* body, CollisionUserData* data);

    // The polygon's name, or an empty text for kind 0 or a polygon without a name.
    const vystl::wstring& getName() const;

    int miKind = E_KIND_OBJECT;
    Object* mpObject = nullptr;
    const vystl::wstring* mpName = nullptr;

    // For a sink area, the name of the walls that hold what sinks into it: its own name with
    // every "_sink" written "_sunk", made with the body so that an object sinking in play makes
    // no text. Empty otherwise.
    vystl::wstring mSunkName;
    bool mbIsSinkArea = false;
    bool mbIsSunkWall = false;
    bool mbIsWater = false;
    bool mbIsQuakeHole = false;
};

} // namespace ZarvoLib
