// The runtime prop's physical and visible form: its body from the type's collision outline, the
// contact rule that turns touches into damage, the ring test for buildings, the tornado's hit,
// the model of each state with its rotation and fade, and the drawing.
#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

#include "VyText/StringHelpers.h"
#include "XnaFramework/MathHelper.h"
#include "ZarvoLibWorld/FeatureQuery.h"
#include "ZarvoLibGeometry/PolygonHelper.h"
#include "ZarvoLibTypes/WorldScreenProps.h"
#include "ZarvoLibRendering/Ground.h"
#include "ZarvoLibRendering/LayerDepths.h"
#include "ZarvoLibResources/Model3D.h"
#include "ZarvoLibTypes/Prop.h"
#include "ZarvoLibWorld/CollisionUserData.h"
#include "ZarvoLibWorld/PhysicsLock.h"
#include "ZarvoLibWorld/PhysicsShapes.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibWorld/IPlayEvents.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"

namespace ZarvoLib {

namespace {

constexpr float KF_FIXTURE_FRICTION = 0.2f;
// The impact effect a counted contact raises.
constexpr float KF_IMPACT_EFFECT_SIZE = 5.0f;
// An outline whose doubled area is smaller than this has no centroid of its own.
constexpr float KF_SMALLEST_AREA = 1e-6f;

} // namespace

// Rebuilds the body from the type's outline: divides the points by the ground scale, finds their
// centroid, cuts the shape into convex pieces and gives the body its mass by hand. The world must
// not be stepping, because Box2D refuses to create or destroy bodies while it is locked.
void Prop::SetupCollision()
{
    AssertPhysicsUnlocked(WorldScreenObjects::mPhysicsWorld);
    const vystl::vector<Vector2>& outline = mpType->maCollisionPoints;
    // A type without an outline gets no body at all. The early return also skips the building
    // radius below, so its effect radius stays 0.
    if (outline.empty()) {
        Object::setPosition(mPlacementPosition);
        mBodyOffset = Vector2::mZero;
        Object::RemovePhysics();
        mfEffectRadius = 0.0f;
        return;
    }

    const float scale = Ground::getGroundScale();
    vystl::vector<Vector2> points;
    points.reserve(outline.size());
    for (const Vector2& point : outline)
        points.push_back(point / scale);

    // The loop adds up the cross product of each edge, which gives twice the signed area; that is
    // why the centroid divides by 3 x area and not 6. For the square (0,0), (2,0), (2,2), (0,2)
    // area is 8 and both sums are 24, so the centroid is 24 / 24 = 1 on each axis.
    float area = 0.0f;
    float sumX = 0.0f;
    float sumY = 0.0f;
    float maxX = 0.0f;
    float maxY = 0.0f;
    // Starting from the last corner brings in the edge that closes the outline.
    Vector2 previous = points.back();
    for (const Vector2& q : points) {
        const float c = previous.X * q.Y - q.X * previous.Y;
        area += c;
        sumX += (previous.X + q.X) * c;
        sumY += (previous.Y + q.Y) * c;
        maxX = std::max(maxX, q.X);
        maxY = std::max(maxY, q.Y);
        previous = q;
    }
    // An outline without area (all its corners on one line) would divide by zero: it is centred
    // where it stands.
    const Vector2 centroid = std::fabs(area) > KF_SMALLEST_AREA
                                 ? Vector2(sumX / (3.0f * area), sumY / (3.0f * area))
                                 : Vector2::mZero;
    mBodyOffset = centroid;

    // In the editor a prop without collision gets a body too. The old body goes first, so a second
    // call does not leave two in the world.
    if (mbHasCollision || WorldScreenCamera::mbEDITORInEditor) {
        Object::RemovePhysics();
        b2BodyDef definition;
        definition.type = b2_dynamicBody;
        b2World* world = WorldScreenObjects::mPhysicsWorld;
        if (world != nullptr) {
            SetBody(world->CreateBody(&definition));
            // The pieces are moved by the centroid so that the body, placed at the placement plus
            // the centroid, covers the outline where the model is drawn.
            for (const auto& piece : Box2D::XNA::Common::PolygonHelper::SplitIntoConvexPolys(points)) {
                vystl::vector<Vector2> moved;
                moved.reserve(piece.size());
                for (const Vector2& corner : piece)
                    moved.push_back(corner - centroid);
                // CreateFixture copies the shape, so this local may go out of scope. A piece that
                // cannot be made into a polygon is left out and the others still form the body.
                b2PolygonShape shape;
                if (!PhysicsShapes::SetConvexPiece(shape, moved))
                    continue;
                b2FixtureDef fixture;
                fixture.shape = &shape;
                fixture.friction = KF_FIXTURE_FRICTION;
                fixture.restitution = 0.0f;
                // With zero density the fixtures add no mass of their own; the mass comes from
                // SetMassData below.
                fixture.density = 0.0f;
                mpBody->CreateFixture(&fixture);
            }
            mfWidth = maxX;
            mfLength = maxY;
            // The inertia is that of a solid rectangle, mass x (w² + h²) / 12: a mass of 12 with
            // extents 3 and 4 gives 25. The centre is zero because the pieces were moved to put
            // the centroid at the body's origin.
            b2MassData mass;
            mass.mass = mpType->mfMass;
            mass.center.SetZero();
            mass.I = mpType->mfMass * (maxX * maxX + maxY * maxY) / 12.0f;
            mpBody->SetMassData(&mass);
        }
    }
    Object::setPosition(mPlacementPosition);
    if (getIsBuilding())
        mfEffectRadius = mpModel != nullptr ? mpModel->getModelRadius() : 0.0f;
    // Turning the body static has to come after SetMassData, which does nothing on a body that is
    // not dynamic. A body made just for the editor, on a prop without collision, stays dynamic.
    if (!mpType->mbMoveable && mbHasCollision && mpBody != nullptr)
        mpBody->SetType(b2_staticBody);
}

// Turns a touch into one point of damage. The base class may refuse the contact first, and ground
// polygons never count. A body that belongs to no Object still does damage, but leaves the impact
// velocity as it was and raises no effect.
bool Prop::HandleContact(b2Fixture* own, b2Fixture* other, b2Contact* contact)
{
    if (!Object::HandleContact(own, other, contact))
        return false;
    b2Body* body = other->GetBody();
    const CollisionUserData* data = CollisionUserData::FromBody(body);
    if (data != nullptr && data->miKind == CollisionUserData::E_KIND_GROUND_POLYGON)
        return false;
    Object* hitter = Object::Find(body);
    if (hitter != nullptr) {
        // This test comes before the velocity is stored, so a repeated touch by the same object is
        // accepted without damage and does not overwrite the recorded impact.
        if (ImpactedRecently(hitter->getId(), false))
            return true;
        const Vector3 velocity = hitter->getVelocity();
        mImpactVelocity = Vector2(velocity.X, velocity.Y);
        if ((hitter->getType() & E_TYPE_PLAYER_VEHICLE) != 0 &&
            WorldScreenObjects::mPlayer.getIsCurrentVehicleDriving())
            mbHitByDrivingPlayer = true;
        if (!getIsFallingOut() && contact != nullptr) {
            // The manifold is kept in local coordinates, so it needs the transforms and radii of
            // both fixtures to give a world point. They must be passed in the contact's own A and
            // B order, which need not match own and other.
            b2WorldManifold manifold;
            const b2Fixture* a = contact->GetFixtureA();
            const b2Fixture* b = contact->GetFixtureB();
            manifold.Initialize(contact->GetManifold(), a->GetBody()->GetTransform(), a->GetShape()->m_radius,
                                b->GetBody()->GetTransform(), b->GetShape()->m_radius);
            PlayEvents::Get().AddImpactEffect(
                Vector3(manifold.points[0].x, manifold.points[0].y, 0.0f), KF_IMPACT_EFFECT_SIZE, false,
                mfLayerDepth + LayerDepths::KF_IMPACT_EFFECT_LAYER_DEPTH_OFFSET, -mImpactVelocity);
        }
    }
    ImpactProp(1, false, false);
    return true;
}

// A destroyed prop lets others through once some time has passed since its end, unless its type
// leaves its collision behind. While that time is still 0 it goes on colliding, even if it has
// already exploded.
bool Prop::CanCollide(b2Body* /*other*/)
{
    return !(mfTimeSinceDestroyed > 0.0f && !mpType->mbLeavesCollisionWhenDestroyed &&
             (getHasExploded() || meCurrentState == E_STATE_SMASHED));
}

float Prop::GetImpactInterval(bool smashbreaker)
{
    return smashbreaker ? Object::GetImpactInterval(true) : KF_CONTACT_IMPACT_INTERVAL;
}

// Tells whether a corner of the body lies inside the ring between inner and outer. Edges are not
// tested, so a ring that crosses a wall between two corners gives false.
bool Prop::SphereBodyIntersection(Vector2 centre, float inner, float outer)
{
    if (mpBaseModel == nullptr || mpBody == nullptr)
        return false;
    const Vector3 position = getPosition();
    const float d = (Vector2(position.X, position.Y) - centre).Length();
    // Cheap rejection before the corners are walked: with a model radius of 4 and an outer radius
    // of 6, a prop 10 or more away cannot be reached.
    if (mpBaseModel->getModelRadius() + outer <= d)
        return false;
    const b2Transform& transform = mpBody->GetTransform();
    for (const b2Fixture* fixture = mpBody->GetFixtureList(); fixture != nullptr;
         fixture = fixture->GetNext()) {
        if (fixture->GetType() != b2Shape::e_polygon)
            continue;
        const auto* shape = static_cast<const b2PolygonShape*>(fixture->GetShape());
        for (int i = 0; i < shape->m_count; ++i) {
            // Shape vertices are local to the body and must be carried into the world before they
            // are measured.
            const b2Vec2 corner = b2Mul(transform, shape->m_vertices[i]);
            const float e = (Vector2(corner.x, corner.y) - centre).Length();
            // Both bounds are strict: for a ring from 2 to 5 a corner at 3 is hit and one at
            // exactly 5 is not.
            if (inner < e && e < outer)
                return true;
        }
    }
    return false;
}

// A prop already marked as hit by a super feature is passed over, as is one without a body.
void Prop::UpdateTornadoCollision()
{
    if (FeatureQuery::Get().getIsPlayingTornado() && mpBody != nullptr && !mbHitBySuperFeature &&
        FeatureQuery::Get().HasHitPosition(getPosition(), ESuperFeature::E_TORNADO))
        HitBySuperFeature();
}

void Prop::SetBaseObjectProperties()
{
    if ((meType & KI_OWN_MODEL_KIND) == 0)
        Object::SetModel(mpModels[meCurrentState]);
    float alpha = 1.0f;
    // The fade is linear and ends at KF_SMASHED_FADE_END. If the end were 5 and the fade time 2,
    // alpha would be 1 up to 3, 0.5 at 4 and 0 from 5 on; the clamp holds it there.
    if (meCurrentState == E_STATE_SMASHED && mfTimeSinceDestroyed > 0.0f)
        alpha = std::clamp((KF_SMASHED_FADE_END - mfTimeSinceDestroyed) / KF_SMASHED_FADE_TIME, 0.0f, 1.0f);
    Object::SetAlphaMultiplier(alpha);
    Object::SetHandle(Vector2(0.0f, 0.0f));
    Object::setLayerDepth(mfLayerDepthOffset + LayerDepths::KF_PROPS_LAYER_DEPTH);
}

// Finds the model for one state and turns it by the heading in the type's name. The result is null
// when the type has no such image, its path is empty or the model is not found.
Model3D* Prop::GetPropModel(PropType::EPropImage image)
{
    const auto entry = mpType->maPropModels.find(image);
    if (entry == mpType->maPropModels.end() || entry->second.mModelName.empty())
        return nullptr;
    Model3D* model = WorldScreenProps::mPropManager.GetModel(entry->second.mModelName);
    if (model == nullptr)
        return nullptr;
    const vystl::wstring& name = mpType->mName;
    // The digits after the last underscore are degrees: a name ending in "_045" turns the model by
    // 45, and a name without an underscore by 0.
    const size_t underscore = name.rfind(u'_');
    const uint32_t degrees =
        underscore == vystl::wstring::npos ? 0u : Vy::Text::AtoU32(name.c_str() + underscore + 1);
    model->setRotationMatrix(Model3D::CreateRotationRadians(
        Microsoft::Xna::Framework::MathHelper::ToRadians(static_cast<float>(degrees))));
    return model;
}

Object::Matrix Prop::getModelRotation()
{
    return mModelRotation;
}

float Prop::getFlashAmount()
{
    return mAnimator.IsPlaying(miFlashTimeline) ? mAnimator.GetFloat(miFlashTimeline) : 0.0f;
}

void Prop::Draw(Camera& camera)
{
    // A prop that should collide but has lost its body is not drawn here; one placed without
    // collision has no body to lose and is drawn regardless.
    if (mpBody != nullptr || !mbHasCollision)
        Object::Draw(camera, Color::getWhite());
    if (!WorldScreenCamera::IsDrawingShadow() && mpBuildingDebris != nullptr)
        mpBuildingDebris->Draw();
    const bool gone = meCurrentState == E_STATE_SMASHED || meCurrentState == E_STATE_EXPLODED ||
                      meCurrentState == E_STATE_DESTROYED;
    // The remains are drawn where the prop was placed, not where its body was pushed to. The world
    // matrix is updated after the three setters so that it takes in their values.
    if (gone && mpBaseModel != nullptr && mpBaseModel->getIsLoaded()) {
        mpBaseModel->SetPosition(mPlacementPosition);
        mpBaseModel->SetRotationMatrix(getModelRotation());
        mpBaseModel->SetScaleFloat(1.0f);
        mpBaseModel->UpdateWorldMatrix();
        mpBaseModel->Draw(camera);
    }
}

void Prop::DrawSmashbreaker(Camera& camera)
{
    mSmashbreaker.Draw(camera);
}

} // namespace ZarvoLib
