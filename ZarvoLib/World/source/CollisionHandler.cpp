/*
 * Decides for Box2D which fixtures may touch and which contacts are solid. ShouldCollide filters
 * fixture pairs, then PreSolve hands each remaining contact to Update, which finds the world
 * objects behind the two bodies through their user data and lets them answer. Both sides are told
 * of the contact, and one yes is enough to keep it solid.
 */
#include "ZarvoLibWorld/CollisionHandler.h"

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibRendering/PerformanceMonitorScope.h"
#include "ZarvoLibWorld/CollisionUserData.h"
#include "ZarvoLibWorld/Object.h"

namespace ZarvoLib {

namespace {

using Microsoft::Xna::Framework::HardwareInterface;

// Null for a body without user data or with data of another kind, such as a ground polygon, so
// Update asks only real objects.
Object* ObjectOf(const b2Fixture* fixture)
{
    const CollisionUserData* data = CollisionUserData::FromBody(fixture->GetBody());
    if (data == nullptr || data->miKind != CollisionUserData::E_KIND_OBJECT)
        return nullptr;
    return data->mpObject;
}

} // namespace

CollisionHandler::CollisionHandler()
{
    // The world screen's handler is a static, built before the host binds the hooks: it registers
    // no monitors then, and a handler built later registers them once.
    if (mMonitorPage != -1 || HardwareInterface::AddPerformanceMonitorPage == nullptr ||
        HardwareInterface::AddPerformanceMonitor == nullptr)
        return;
    mMonitorPage = HardwareInterface::AddPerformanceMonitorPage("Collision Handler");
    mUpdateContactsMon = HardwareInterface::AddPerformanceMonitor("Contact Update", mMonitorPage, 50.0f);
    mFindObjects = HardwareInterface::AddPerformanceMonitor("  Find Objects", mMonitorPage, 50.0f);
    mHandleContacts = HardwareInterface::AddPerformanceMonitor("  Handle Contacts", mMonitorPage, 50.0f);
}

void CollisionHandler::Update(b2Contact* contact)
{
    const PerformanceMonitorScope update(mUpdateContactsMon);
    b2Fixture* fixtureA = contact->GetFixtureA();
    b2Fixture* fixtureB = contact->GetFixtureB();
    Object* objectA = nullptr;
    Object* objectB = nullptr;
    {
        const PerformanceMonitorScope find(mFindObjects);
        if (Object::mbFreeObjectIndicesInitialised) {
            objectA = ObjectOf(fixtureA);
            objectB = ObjectOf(fixtureB);
        }
    }
    // Stays false when neither body has an object, so such a contact has no physical effect.
    bool enabled = false;
    {
        const PerformanceMonitorScope handle(mHandleContacts);
        if (objectA != nullptr)
            enabled = objectA->HandleContact(fixtureA, fixtureB, contact);
        // Asked even when A said yes: handling also records impacts, sinking and the ground.
        if (objectB != nullptr)
            enabled = objectB->HandleContact(fixtureB, fixtureA, contact) || enabled;
    }
    // Box2D enables a contact again before each PreSolve, so this answer holds for one step only
    // and has to be given every time.
    contact->SetEnabled(enabled);
}

void CollisionHandler::PreSolve(b2Contact* contact, const b2Manifold* /*oldManifold*/)
{
    Update(contact);
}

bool CollisionHandler::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB)
{
    if (WorldScreenCamera::mbEDITORInEditor)
        return false;
    const b2Filter& a = fixtureA->GetFilterData();
    const b2Filter& b = fixtureB->GetFilterData();
    // A shared non-zero group decides alone: two fixtures of group -1 never collide, whatever
    // their masks say, and two of group 1 always do.
    if (a.groupIndex == b.groupIndex && a.groupIndex != 0)
        return a.groupIndex > 0;
    // Both sides must agree: category 2 with mask 4 meets category 4 with mask 2, but not category
    // 4 with mask 1.
    return (a.maskBits & b.categoryBits) != 0 && (a.categoryBits & b.maskBits) != 0;
}

} // namespace ZarvoLib
