/*
 * Holds a set of burning sprites for one vehicle or prop and runs them together. The two adders
 * create Fire objects on the heap and append them to maFires, and the destructor deletes them.
 * Update, Draw and the audio stop then walk that list in order. Prop fires are scattered at random
 * over the shape of a physics body, while a vehicle gets a single fire at a zero offset.
 */
#include "ZarvoLibRendering/FireGroup.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <cmath>

#include "ZarvoLibPulse/GameRandom.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector3;

namespace {

// The sound category the fires play in.
constexpr auto KE_FIRE_MIXER_TYPE = static_cast<AudioDictionary::EMixerType>(17);
// A prop's fire found inside the shape is pulled this far towards the centre.
constexpr float KF_PULL_TO_CENTRE = 0.7f;
// Prop fires sit this far (metres, along -Y) from their point.
constexpr float KF_PROP_FIRE_LIFT = 1.0f;

float Random01()
{
    return static_cast<float>(GameRandom::Get().NextDouble());
}

bool InsideBody(const b2Body* body, Vector2 point)
{
    const b2Vec2 p(point.X, point.Y);
    for (const b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext())
        if (fixture->GetShape()->TestPoint(body->GetTransform(), p))
            return true;
    return false;
}

} // namespace

FireGroup::~FireGroup()
{
    for (Fire* fire : maFires)
        delete fire;
}

// The bounds are exclusive: a size of exactly 30 gives 4 fires and 30.5 gives 5. Zero or negative
// sizes still give 1.
int FireGroup::GetNumPropFires(float size)
{
    if (size > 30.0f)
        return 5;
    if (size > 15.0f)
        return 4;
    if (size > 10.0f)
        return 3;
    if (size > 5.0f)
        return 2;
    return 1;
}

void FireGroup::AddVehicleFire(float layerDepth, const ObjectId* vehicle)
{
    Fire* fire = new Fire();
    fire->Construct(Vector2(), 0, KF_VEHICLE_FIRE_SCALE, layerDepth + KF_FIRE_DEPTH_OFFSET, 0.0f,
                    KE_FIRE_MIXER_TYPE, vehicle, MixerInstance::E_PROXIMITY_VEHICLE_EXPLOSIONS, true);
    maFires.push_back(fire);
}

void FireGroup::AddPropFire(b2Body* body, float layerDepth, const ObjectId* prop, float size)
{
    mpBody = body;
    const int count = GetNumPropFires(size);
    const b2Vec2 centre = body != nullptr ? body->GetPosition() : b2Vec2(0.0f, 0.0f);
    // The width from -size to +size is cut into one vertical strip for each fire, which keeps the
    // flames spread out. With size 6 there are 2 fires, in the strips -6 to 0 and 0 to 6.
    for (int k = 0; k < count; ++k) {
        const float left = 2.0f * static_cast<float>(k) * size / static_cast<float>(count) - size;
        const float right = 2.0f * static_cast<float>(k + 1) * size / static_cast<float>(count) - size;
        Vector2 offset;
        // Random points in the strip are tried until one lies inside the body. If none does, or
        // there is no body, offset keeps its initial value.
        for (int attempt = 0; attempt < KI_FIRE_PLACEMENT_ATTEMPTS; ++attempt) {
            const float rA = Random01();
            const float rB = Random01();
            const Vector2 candidate(left + (right - left) * rA, 2.0f * size * rB - size);
            // Candidates are relative to the body's position, but the shape test wants world
            // coordinates, so the centre is added for the test alone.
            if (body != nullptr &&
                InsideBody(body, Vector2(centre.x + candidate.X, centre.y + candidate.Y))) {
                offset = candidate * KF_PULL_TO_CENTRE;
                break;
            }
        }
        // Fires further out are smaller: with size 10 and an offset 5 long, the scale is 0.7 -
        // 0.15 plus a random 0 to 0.3.
        const float scale = KF_PULL_TO_CENTRE - 0.3f * offset.Length() / size + 0.3f * Random01();
        // Fires already in the group shift the start frame, so that neighbours do not flicker in
        // step.
        const int frameOffset = KI_FRAME_OFFSET_STEP * static_cast<int>(maFires.size());
        const Vector2 position(offset.X, offset.Y - KF_PROP_FIRE_LIFT);
        Fire* fire = new Fire();
        fire->Construct(position, frameOffset, scale, layerDepth + KF_FIRE_DEPTH_OFFSET, 0.0f,
                        KE_FIRE_MIXER_TYPE, prop, MixerInstance::E_PROXIMITY_PROPS, false);
        maFires.push_back(fire);
    }
    mpBody = nullptr;
}

void FireGroup::Update()
{
    for (Fire* fire : maFires)
        fire->Update();
}

void FireGroup::Draw(Camera& camera, Vector3 position)
{
    for (Fire* fire : maFires)
        fire->Draw(camera, position, 1.0f, 1.0f);
}

void FireGroup::StopAndDestroyAudio()
{
    for (Fire* fire : maFires)
        fire->StopAndDestroyAudio();
}

} // namespace ZarvoLib
