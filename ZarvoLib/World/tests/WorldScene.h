#pragma once
// Shared by the world tests and the contact benchmark: world objects with boxes for bodies, a
// physics world set up as the world screen sets it up (zero gravity, continuous physics off, the
// collision handler as listener and filter), and ground polygons made the way the ground makes
// them (pixels to metres, cut into triangles, one static body per polygon with the polygon's
// user data).

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <memory>

#include "TestSupport/DefaultHooks.h"
#include "VySTL/vector.h"
#include "ZarvoLibGeometry/PolygonHelper.h"
#include "ZarvoLibLevel/Stage.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibRendering/Ground.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibWorld/CollisionHandler.h"
#include "ZarvoLibWorld/CollisionUserData.h"
#include "ZarvoLibWorld/Object.h"
#include "ZarvoLibWorld/PhysicsShapes.h"

namespace WorldScene {

using ZarvoLib::Object;

// An object whose body is a box (width x length metres, long axis along y). With an answer set,
// its contact handling runs the base rules (so impacts and sinking are recorded) and then gives
// that answer instead.
class BoxObject : public Object {
public:
    enum EAnswer { E_BASE, E_YES, E_NO };

    bool Create(b2World& world, EType type, float x, float y, float width, float length)
    {
        if (!Initialise(type))
            return false;
        mfWidth = width;
        mfLength = length;
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(x, y);
        b2PolygonShape box;
        box.SetAsBox(width / 2.0f, length / 2.0f);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.density = 1.0f;
        fixture.friction = 0.0f;
        SetBody(world.CreateBody(&def));
        mpBody->CreateFixture(&fixture);
        return true;
    }

    bool HandleContact(b2Fixture* own, b2Fixture* other, b2Contact* contact) override
    {
        ++miContacts;
        const bool base = Object::HandleContact(own, other, contact);
        return meAnswer == E_BASE ? base : meAnswer == E_YES;
    }

    EAnswer meAnswer = E_BASE;
    int miContacts = 0;
};

// The stage's ground polygons as static bodies, owned with their user data.
class Ground {
public:
    ~Ground()
    {
        for (b2Body* body : maBodies) {
            delete ZarvoLib::CollisionUserData::FromBody(body);
            mpWorld->DestroyBody(body);
        }
    }

    // Adds the stage's level-1 polygons (pixels) to the world. The stage must outlive this.
    void Load(b2World& world, const ZarvoLib::Stage& stage)
    {
        mpWorld = &world;
        using Box2D::XNA::Common::PolygonHelper;
        for (const ZarvoLib::Polygon& polygon :
             stage.mCollisionLevels[ZarvoLib::Stage::KI_GROUND_COLLISION_LEVEL].mPolygons) {
            vystl::vector<PolygonHelper::Vector2> metres;
            for (const auto& p : polygon.mPoints)
                metres.push_back(p / ZarvoLib::Ground::KF_GROUND_SCALE);
            b2BodyDef def;
            b2Body* body = world.CreateBody(&def);
            ZarvoLib::CollisionUserData::SetOnBody(body, new ZarvoLib::CollisionUserData(&polygon.mName));
            for (const auto& piece : PolygonHelper::SplitIntoConvexPolys(metres)) {
                b2PolygonShape shape;
                if (!ZarvoLib::PhysicsShapes::SetConvexPiece(shape, piece))
                    continue;
                b2FixtureDef fixture;
                fixture.shape = &shape;
                body->CreateFixture(&fixture);
            }
            maBodies.push_back(body);
        }
    }

private:
    b2World* mpWorld = nullptr;
    vystl::vector<b2Body*> maBodies;
};

// A rectangle polygon in pixels from metre corners.
inline ZarvoLib::Polygon Rectangle(const char16_t* name, float left, float top, float right, float bottom)
{
    const float s = ZarvoLib::Ground::KF_GROUND_SCALE;
    ZarvoLib::Polygon polygon;
    polygon.mName = name;
    polygon.Add(left * s, top * s);
    polygon.Add(right * s, top * s);
    polygon.Add(right * s, bottom * s);
    polygon.Add(left * s, bottom * s);
    return polygon;
}

// A physics world as the world screen makes it, registered as the world screen's.
class World {
public:
    World() : mWorld(b2Vec2(0.0f, 0.0f))
    {
        mWorld.SetContinuousPhysics(false);
        mWorld.SetContactListener(&mHandler);
        mWorld.SetContactFilter(&mHandler);
        ZarvoLib::WorldScreen::mPhysicsWorld = &mWorld;
        // The objects are handed the step's times (Step); the effects they start read the view's
        // clock.
        ZarvoLib::View::mfSimTimestep = 1.0f / 30.0f;
    }
    ~World() { ZarvoLib::WorldScreen::mPhysicsWorld = nullptr; }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // One game step by the step's times (a frame of the stepped clock at full speed unless given):
    // a new frame, the objects' updates, one physics step of one iteration each.
    void Step(const vystl::vector<Object*>& objects,
              ZarvoLib::StepTime step = ZarvoLib::StepTime::AtFullSpeed(1.0f / 30.0f))
    {
        ZarvoLib::Object::AdvanceStep();
        for (Object* object : objects) {
            if (!object->getIsUnloaded())
                object->Update(step);
        }
        mWorld.Step(step.mfSimTimestep, 1, 1);
    }

    // The hooks' stand-ins where no other fixture bound one, put back last.
    TestSupport::DefaultHooks mHooks{TestSupport::DefaultHooks::E_BIND_WHERE_UNBOUND};
    b2World mWorld;
    ZarvoLib::CollisionHandler mHandler;
};

// Empties the object table and makes its slots count from 0 again (serials go on).
inline void ResetTable()
{
    Object::Construct();
    Object::maFreeObjectIndices.miCount = 0;
    Object::mbFreeObjectIndicesInitialised = false;
}

} // namespace WorldScene
