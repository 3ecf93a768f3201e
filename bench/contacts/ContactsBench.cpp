// Contact dispatch costs. BM_ContactStep steps a scene of 96 boxes in a grid, each touching its
// neighbours and a row of ground polygons (walls, water edges, kerbs), once with the
// collision handler as listener and filter and once with the same bodies and no listener: the
// ratio is the step with dispatch against Box2D's own step, and "dispatch_ns_per_contact" the
// difference per touching contact. BM_GroundPolygonRoles answers one object's contact with each
// ground polygon from the roles read when the polygon's body was made, against the same rules
// run by copying and searching the polygon's name on every contact.

#include <benchmark/benchmark.h>

#include <box2d/b2_contact.h>

#include "Ratio.h"
#include "WorldScene.h"

namespace {

using WorldScene::BoxObject;
using ZarvoLib::Object;

constexpr int K_COLUMNS = 12;
constexpr int K_ROWS = 8;
// Boxes 2 x 4 m on a grid slightly tighter than their size, so neighbours overlap.
constexpr float K_STEP_X = 1.9f;
constexpr float K_STEP_Y = 3.9f;

// Polygons whose contacts all act, so both sides solve the same contacts.
const char16_t* const K_POLYGON_NAMES[] = {u"barrier", u"water_edge", u"wall", u"kerb"};

ZarvoLib::Stage MakeStage()
{
    ZarvoLib::Stage stage;
    auto& polygons = stage.mCollisionLevels[ZarvoLib::Stage::KI_GROUND_COLLISION_LEVEL].mPolygons;
    for (int row = 0; row < K_ROWS; ++row) {
        const float y = static_cast<float>(row) * K_STEP_Y;
        polygons.push_back(
            WorldScene::Rectangle(K_POLYGON_NAMES[row % 4], -2.0f, y - 0.5f, K_COLUMNS * K_STEP_X, y + 0.5f));
    }
    return stage;
}

b2Body* MakeBox(b2World& world, float x, float y)
{
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(x, y);
    def.allowSleep = false;
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(1.0f, 2.0f);
    body->CreateFixture(&box, 1.0f);
    return body;
}

// Every dynamic body back to its grid place (bodies are listed newest first), still.
void PutBack(b2World& world)
{
    int i = K_COLUMNS * K_ROWS;
    for (b2Body* body = world.GetBodyList(); body != nullptr; body = body->GetNext()) {
        if (body->GetType() != b2_dynamicBody)
            continue;
        --i;
        body->SetTransform(b2Vec2(static_cast<float>(i % K_COLUMNS) * K_STEP_X,
                                  static_cast<float>(i / K_COLUMNS) * K_STEP_Y),
                           0.0f);
        body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        body->SetAngularVelocity(0.0f);
    }
}

int TouchingContacts(b2World& world)
{
    int touching = 0;
    for (b2Contact* c = world.GetContactList(); c != nullptr; c = c->GetNext())
        touching += c->IsTouching() ? 1 : 0;
    return touching;
}

void BM_ContactStep(benchmark::State& state)
{
    WorldScene::ResetTable();
    const ZarvoLib::Stage stage = MakeStage();

    // Ours: world objects with the collision handler, answering with the base rules. Both sides put
    // every box back in its place before each step, so the scene stays the same.
    WorldScene::World ours;
    WorldScene::Ground oursGround;
    oursGround.Load(ours.mWorld, stage);
    vystl::vector<BoxObject> objects(K_COLUMNS * K_ROWS);
    for (int i = 0; i < K_COLUMNS * K_ROWS; ++i) {
        objects[static_cast<size_t>(i)].Create(ours.mWorld, Object::E_TYPE_VEHICLE,
                                               static_cast<float>(i % K_COLUMNS) * K_STEP_X,
                                               static_cast<float>(i / K_COLUMNS) * K_STEP_Y, 2.0f, 4.0f);
        objects[static_cast<size_t>(i)].getBody()->SetSleepingAllowed(false);
    }

    // Reference: the same bodies and ground, no listener.
    b2World reference(b2Vec2(0.0f, 0.0f));
    reference.SetContinuousPhysics(false);
    WorldScene::Ground referenceGround;
    referenceGround.Load(reference, stage);
    for (int i = 0; i < K_COLUMNS * K_ROWS; ++i)
        MakeBox(reference, static_cast<float>(i % K_COLUMNS) * K_STEP_X,
                static_cast<float>(i / K_COLUMNS) * K_STEP_Y);

    const float dt = 1.0f / 30.0f;
    ours.mWorld.Step(dt, 1, 1);
    reference.Step(dt, 1, 1);
    const int contacts = TouchingContacts(ours.mWorld);

    RunRatio(
        state,
        [&] {
            PutBack(ours.mWorld);
            ours.mWorld.Step(dt, 1, 1);
        },
        [&] {
            PutBack(reference);
            reference.Step(dt, 1, 1);
        });
    // The counters hold totals until the report averages them.
    const double iterations = static_cast<double>(state.iterations());
    const double oursNs = state.counters["ours_ns"] / iterations;
    const double referenceNs = state.counters["reference_ns"] / iterations;
    state.counters["touching_contacts"] = contacts;
    state.counters["dispatch_ns_per_contact"] = contacts > 0 ? (oursNs - referenceNs) / contacts : 0.0;

    for (BoxObject& object : objects)
        object.Unload();
}
BENCHMARK(BM_ContactStep)->UseManualTime();

// The same rules as the base contact handling for an object on the ground touching a polygon
// that is not a sink area, with the name copied and searched on every contact.
struct NameSearchingObject {
    vystl::wstring mContactPolygonName;
    int miGroundKind = 0;

    bool HandleContact(const vystl::wstring* name)
    {
        mContactPolygonName = *name;
        if (mContactPolygonName.empty())
            return true;
        if (mContactPolygonName == u"hole_sink")
            return false;
        if (mContactPolygonName.find(u"_sunk") != vystl::wstring::npos)
            return false;
        miGroundKind = mContactPolygonName.rfind(u"water", 0) == 0 ? 1 : 2;
        return mContactPolygonName.find(u"_sink") == vystl::wstring::npos;
    }
};

void BM_GroundPolygonRoles(benchmark::State& state)
{
    WorldScene::ResetTable();
    const ZarvoLib::Stage stage = MakeStage();
    WorldScene::World world;
    WorldScene::Ground ground;
    ground.Load(world.mWorld, stage);
    BoxObject object;
    object.Create(world.mWorld, Object::E_TYPE_VEHICLE, 0.0f, 0.0f, 2.0f, 4.0f);

    vystl::vector<b2Fixture*> groundFixtures;
    vystl::vector<const vystl::wstring*> names;
    for (b2Body* body = world.mWorld.GetBodyList(); body != nullptr; body = body->GetNext()) {
        const auto* data = ZarvoLib::CollisionUserData::FromBody(body);
        if (data == nullptr || data->miKind != ZarvoLib::CollisionUserData::E_KIND_GROUND_POLYGON)
            continue;
        groundFixtures.push_back(body->GetFixtureList());
        names.push_back(data->mpName);
    }
    b2Fixture* own = object.getBody()->GetFixtureList();
    NameSearchingObject searching;

    RunRatio(
        state,
        [&] {
            int acted = 0;
            for (b2Fixture* fixture : groundFixtures)
                acted += object.Object::HandleContact(own, fixture, nullptr) ? 1 : 0;
            return acted;
        },
        [&] {
            int acted = 0;
            for (const vystl::wstring* name : names)
                acted += searching.HandleContact(name) ? 1 : 0;
            return acted;
        });
    state.counters["contacts_per_iteration"] = static_cast<double>(groundFixtures.size());
    object.Unload();
}
BENCHMARK(BM_GroundPolygonRoles);

} // namespace

BENCHMARK_MAIN();
