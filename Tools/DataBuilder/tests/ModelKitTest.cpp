#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "DataBuilder/DefaultModels.h"
#include "DataBuilder/FeatureModels.h"
#include "DataBuilder/ModelKit.h"
#include "TestSupport/TempDir.h"

namespace {

using DataBuilder::CxmModel;
using DataBuilder::ModelBuilder;
using DataBuilder::Placement;
using DataBuilder::Swatch;
using DataBuilder::Vec3;

Vec3 Position(const CxmModel& model, uint16_t index)
{
    const auto& p = model.vertices[index].position;
    return {p[0], p[1], p[2]};
}

Vec3 Cross(Vec3 a, Vec3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Dot(Vec3 a, Vec3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vec3 Sub(Vec3 a, Vec3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

// Calls check(triangle's first index) for every triangle of every part.
void ForEachTriangle(const CxmModel& model, const std::function<void(size_t)>& check)
{
    for (const auto& part : model.parts)
        for (size_t i = part.firstIndex; i + 3 <= size_t(part.firstIndex) + part.indexCount; i += 3)
            check(i);
}

TEST(ModelKit, ClosedSolidsFaceOutwardsWithTheirStoredNormalsUnderEveryPlacement)
{
    struct Case {
        const char* what;
        std::function<void(ModelBuilder&)> add;
    };
    const Case solids[] = {
        {"box",
         [](ModelBuilder& b) {
             b.Box({0, 0, 0}, {2, 1, 3}, Swatch::RED);
         }},
        {"prism",
         [](ModelBuilder& b) {
             b.Frustum({0, -1, 0}, 1, 1, 2, 7, Swatch::RED, Swatch::BLUE);
         }},
        {"cone",
         [](ModelBuilder& b) {
             b.Frustum({0, -1, 0}, 1, 0, 2, 5, Swatch::RED, Swatch::BLUE);
         }},
        {"sphere",
         [](ModelBuilder& b) {
             b.Sphere({0, 0, 0}, {1, 2, 1}, 9, 5, Swatch::RED);
         }},
    };
    const struct {
        const char* what;
        Placement placement;
    } placements[] = {
        {"as built", {}},
        {"turned", Placement::TurnX(90).Then(Placement::TurnY(30))},
        {"mirrored", Placement::Scale({-1, 1, 1})},
        {"squashed and moved", Placement::Scale({2, 0.5f, 1}).Then(Placement::Move({3, 0, 0}))},
    };
    for (const Case& solid : solids) {
        for (const auto& placed : placements) {
            ModelBuilder builder;
            builder.SetPlacement(placed.placement);
            solid.add(builder);
            const CxmModel model = builder.Build();
            const Vec3 centre = placed.placement.Point({0, 0, 0});
            int triangles = 0;
            ForEachTriangle(model, [&](size_t i) {
                const Vec3 a = Position(model, model.indices[i]), b = Position(model, model.indices[i + 1]),
                           c = Position(model, model.indices[i + 2]);
                const Vec3 winding = Cross(Sub(b, a), Sub(c, a));
                const auto& n = model.vertices[model.indices[i]].normal;
                const Vec3 middle{(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3, (a.z + b.z + c.z) / 3};
                EXPECT_GT(Dot(winding, winding), 1e-10f)
                    << solid.what << ", " << placed.what << ": empty triangle";
                EXPECT_GT(Dot(winding, {n[0], n[1], n[2]}), 0) << solid.what << ", " << placed.what;
                EXPECT_GT(Dot(winding, Sub(middle, centre)), 0) << solid.what << ", " << placed.what;
                ++triangles;
            });
            EXPECT_GT(triangles, 0) << solid.what;
        }
    }
}

TEST(ModelKit, PartsFollowTheSurfacesAndFacesSitOnTheirSwatch)
{
    ModelBuilder builder;
    builder.SetGlow({0.1f, 0.2f, 0.3f, 0.4f});
    builder.Box({0, 0, 0}, {1, 1, 1}, Swatch::GREEN, ModelBuilder::Surface::GLOW);
    builder.Disc({0, 1, 0}, 1, 6, Swatch::BLUE);
    const CxmModel model = builder.Build();

    ASSERT_EQ(model.parts.size(), 2u);
    ASSERT_EQ(model.materials.size(), 2u) << "a material per part, which the game takes by the part's number";
    EXPECT_EQ(model.materials[0].effectName, "DrawSpecular");
    EXPECT_EQ(model.materials[1].effectName, "DrawIlluminance");
    EXPECT_EQ(model.materials[1].emissive, (std::array<float, 4>{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(model.parts[0].indexCount, 4 * 3) << "the disc, solid, comes first";
    EXPECT_EQ(model.parts[1].firstIndex, 12);
    EXPECT_EQ(model.parts[1].indexCount, 6 * 2 * 3);
    EXPECT_EQ(model.parts[1].material, 1);

    const std::vector<uint8_t> palette = DataBuilder::BuildPalettePixels();
    ASSERT_EQ(palette.size(), size_t(DataBuilder::K_PALETTE_SIZE * DataBuilder::K_PALETTE_SIZE * 4));
    for (const auto& part : model.parts) {
        const Swatch swatch = part.material == 0 ? Swatch::BLUE : Swatch::GREEN;
        for (size_t i = part.firstIndex; i < size_t(part.firstIndex) + part.indexCount; ++i) {
            const auto& uv = model.vertices[model.indices[i]].texCoord;
            EXPECT_EQ(uv, DataBuilder::GetSwatchCentre(swatch));
            const int x = static_cast<int>(uv[0] * DataBuilder::K_PALETTE_SIZE);
            const int y = static_cast<int>(uv[1] * DataBuilder::K_PALETTE_SIZE);
            const uint8_t* pixel = &palette[(size_t(y) * DataBuilder::K_PALETTE_SIZE + size_t(x)) * 4];
            const std::array<uint8_t, 4> colour = DataBuilder::GetSwatchColour(swatch);
            EXPECT_TRUE(std::equal(colour.begin(), colour.end(), pixel)) << int(swatch);
        }
    }
}

TEST(ModelKit, ASheetShowsBothWaysWithItsFacesApart)
{
    ModelBuilder builder;
    builder.Sheet({{0, 0, 0}, {1, 0, 0}, {1, 0, -1}, {0, 0, -1}}, Swatch::RED, Swatch::BLUE, 0.25f);
    const CxmModel model = builder.Build();
    ASSERT_EQ(model.vertices.size(), 8u);
    for (size_t v = 0; v < 4; ++v) {
        EXPECT_EQ(model.vertices[v].normal, (std::array<float, 3>{0, 1, 0}));
        EXPECT_EQ(model.vertices[v].position[1], 0);
        EXPECT_EQ(model.vertices[v + 4].normal, (std::array<float, 3>{0, -1, 0}));
        EXPECT_FLOAT_EQ(model.vertices[v + 4].position[1], -0.25f) << "behind the front face";
        EXPECT_EQ(model.vertices[v + 4].texCoord, DataBuilder::GetSwatchCentre(Swatch::BLUE));
    }
}

TEST(ModelKit, AModelWithOneSurfaceHasOnePartAndAnEmptyOneNone)
{
    ModelBuilder builder;
    builder.Box({0, 0, 0}, {1, 1, 1}, Swatch::RED);
    EXPECT_EQ(builder.Build().parts.size(), 1u);
    const CxmModel empty = ModelBuilder().Build();
    EXPECT_TRUE(empty.parts.empty());
    EXPECT_EQ(empty.boundingSphere, (std::array<float, 4>{0, 0, 0, 0}));
}

TEST(ModelKit, PlacementsComposeInOrder)
{
    const Vec3 up = Placement::TurnX(90).Point({0, 1, 0});
    EXPECT_NEAR(up.z, 1, 1e-6f) << "a turn about x takes +y to +z";
    const Vec3 side = Placement::TurnZ(-90).Point({0, 1, 0});
    EXPECT_NEAR(side.x, 1, 1e-6f) << "a clockwise turn about z takes +y to +x";
    // Moved then doubled lands twice as far as doubled then moved.
    const Placement moveThenScale = Placement::Move({1, 0, 0}).Then(Placement::Scale({2, 2, 2}));
    const Placement scaleThenMove = Placement::Scale({2, 2, 2}).Then(Placement::Move({1, 0, 0}));
    EXPECT_FLOAT_EQ(moveThenScale.Point({1, 0, 0}).x, 4);
    EXPECT_FLOAT_EQ(scaleThenMove.Point({1, 0, 0}).x, 3);
}

TEST(FeatureModels, EveryRowOfTheModelTableHasAModelInsideItsSphere)
{
    const std::vector<DataBuilder::NamedModel> models = DataBuilder::BuildFeatureModels();
    ASSERT_EQ(models.size(), size_t(DataBuilder::K_FEATURE_MODEL_COUNT));
    EXPECT_EQ(models[37].path, models[38].path) << "two rows name the same file";
    EXPECT_EQ(models[21].path, "Features/models/chunk01");
    for (const auto& named : models) {
        const CxmModel& model = named.model;
        EXPECT_FALSE(model.parts.empty()) << named.path;
        EXPECT_LT(model.vertices.size(), 4096u) << named.path << ": low-poly";
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_TRUE(DataBuilder::BuildCxm(model, &bytes, &error)) << named.path << ": " << error;
        const Vec3 centre{model.boundingSphere[0], model.boundingSphere[1], model.boundingSphere[2]};
        for (const auto& vertex : model.vertices) {
            const Vec3 d = Sub({vertex.position[0], vertex.position[1], vertex.position[2]}, centre);
            EXPECT_LE(std::sqrt(Dot(d, d)), model.boundingSphere[3] * 1.0001f) << named.path;
        }
    }
}

TEST(FeatureModels, EntryNamesAreUpperCaseWithForwardSlashes)
{
    EXPECT_EQ(DataBuilder::ModelEntryName("Features/models/chunk01"), "FEATURES/MODELS/CHUNK01.CXM");
    EXPECT_EQ(DataBuilder::ModelEntryName("Vehicles\\Models\\taxi"), "VEHICLES/MODELS/TAXI.CXM");
}

TEST(FeatureModels, TheDefaultArchiveHoldsEachPathOnceAndAPaletteInEachFolder)
{
    TestSupport::TempDir root("models");
    std::string error;
    ASSERT_TRUE(DataBuilder::WriteDefaultModels(root.Path(), &error)) << error;
    std::ifstream in(root.Path() / "MODELS.BIG", std::ios::binary);
    std::vector<uint8_t> header(12);
    ASSERT_TRUE(in.read(reinterpret_cast<char*>(header.data()), 12));
    const uint32_t entries =
        uint32_t(header[8]) << 24 | uint32_t(header[9]) << 16 | uint32_t(header[10]) << 8 | header[11];
    EXPECT_EQ(entries, 1u + DataBuilder::K_FEATURE_MODEL_COUNT - 1) << "the cube, and rows 37 and 38 once";
    for (const char* folder : {"PROPS/MODELS", "VEHICLES/MODELS", "FEATURES/MODELS"}) {
        EXPECT_TRUE(std::filesystem::exists(root.Path() / folder / "PALETTE.PVR")) << folder;
        EXPECT_TRUE(std::filesystem::exists(root.Path() / folder / "PALETTE.TXT")) << folder;
    }
    EXPECT_FALSE(std::filesystem::exists(root.Path() / "MODELS" / "PALETTE.PVR"))
        << "the cube has its own texture";
    EXPECT_TRUE(std::filesystem::exists(root.Path() / "MODELS" / "CUBE.PVR"));
}

} // namespace
