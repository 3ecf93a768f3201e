// Vehicle costs. BM_VehicleStep runs one world step of 40 traffic vehicles driving at half
// throttle on a grid 10 m apart (every vehicle's update, the explosion queue, one physics step)
// against Box2D stepping the same bodies with no vehicle code: the ratio is the vehicles' step
// against the physics alone, and "vehicle_update_ns" the difference per vehicle.
// BM_BlastPushes runs a blast ring's pushes over 40 vehicles standing in its band (for each, the
// outline test, the push and the blast impact) against pushing the same bodies by their centres
// with the same impulse.

#include <benchmark/benchmark.h>

#include <box2d/b2_polygon_shape.h>

#include <cmath>

#include "Ratio.h"
#include "VehicleScene.h"

namespace {

using namespace VehicleTest;

constexpr int K_COLUMNS = 8;
constexpr int K_ROWS = 5;
constexpr int K_VEHICLES = K_COLUMNS * K_ROWS;
constexpr float K_SPACING = 10.0f;
// The cars' driving speed at half throttle, metres per second (along -y).
constexpr float K_SPEED = 22.352f;

b2Vec2 GridPlace(int i)
{
    return b2Vec2(static_cast<float>(i % K_COLUMNS) * K_SPACING,
                  40.0f + static_cast<float>(i / K_COLUMNS) * K_SPACING);
}

// Every body of the list back to its place, driving straight.
template <class Bodies>
void PutBack(const Bodies& bodies)
{
    int i = 0;
    for (b2Body* body : bodies) {
        body->SetTransform(GridPlace(i++), 0.0f);
        body->SetLinearVelocity(b2Vec2(0.0f, -K_SPEED));
        body->SetAngularVelocity(0.0f);
    }
}

void BM_VehicleStep(benchmark::State& state)
{
    Junction junction;
    junction.Open();
    VehicleType type = MakeType(TypeSettings());
    std::vector<b2Body*> ours;
    for (int i = 0; i < K_VEHICLES; ++i) {
        const b2Vec2 at = GridPlace(i);
        Vehicle* car = junction.Add(&type, Vector3(at.x, at.y, 0.0f));
        car->mfThrottle = 0.5f;
        ours.push_back(car->getBody());
    }

    b2World reference(b2Vec2(0.0f, 0.0f));
    reference.SetContinuousPhysics(false);
    std::vector<b2Body*> theirs;
    for (b2Body* body : ours) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        b2Body* copy = reference.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(1.0f, 2.0f);
        copy->CreateFixture(&box, 1.0f);
        b2MassData mass;
        body->GetMassData(&mass);
        copy->SetMassData(&mass);
        theirs.push_back(copy);
    }

    RunRatio(
        state,
        [&] {
            PutBack(ours);
            junction.Step();
        },
        [&] {
            PutBack(theirs);
            reference.Step(KF_STEP, 1, 1);
        });
    const double iterations = static_cast<double>(state.iterations());
    state.counters["vehicle_update_ns"] =
        (state.counters["ours_ns"] / iterations - state.counters["reference_ns"] / iterations) / K_VEHICLES;
    junction.Close();
}
BENCHMARK(BM_VehicleStep)->UseManualTime();

void BM_BlastPushes(benchmark::State& state)
{
    Junction junction;
    junction.Open();
    VehicleType type = MakeType(TypeSettings());
    // A ring of vehicles 20 m from the blast's centre, in the band of a ring of radius 22.
    const Vector3 centre(80.0f, 80.0f, 0.0f);
    std::vector<Vehicle*> vehicles;
    for (int i = 0; i < K_VEHICLES; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / K_VEHICLES;
        vehicles.push_back(junction.Add(
            &type, Vector3(centre.X + 20.0f * std::cos(angle), centre.Y + 20.0f * std::sin(angle), 0.0f)));
    }
    const float force = 1000.0f;
    RunRatio(
        state,
        [&] {
            ++View::Frame;
            for (Vehicle* vehicle : vehicles)
                vehicle->UpdateSmashbreakerForces(centre, 17.0f, 22.0f, force, 1, false, &type, true,
                                                  nullptr);
        },
        [&] {
            for (Vehicle* vehicle : vehicles) {
                b2Body* body = vehicle->getBody();
                const b2Vec2 offset = body->GetPosition() - b2Vec2(centre.X, centre.Y);
                const float length = offset.Length();
                if (length > 17.0f && length < 22.0f) {
                    const float intensity = 1.0f - 0.25f * length / 22.0f;
                    body->ApplyLinearImpulseToCenter((intensity * force / length) * offset, true);
                }
            }
        });
    junction.Close();
}
BENCHMARK(BM_BlastPushes)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
