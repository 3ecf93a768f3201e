/*
 * Tests the model builder and then the model sets made with it. A builder collects faces under a
 * placement, can transform, deform, clip, cover, recolour or remove them, and Build turns them
 * into indexed triangles with one part and one material per surface in use. Most tests look only
 * at the finished model: they walk its triangles and compare winding, stored normal, area and
 * palette coordinates. The later tests run similar checks over every default model list, and the
 * last one writes the archive and compares its entry count with those lists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "DataBuilder/BuildingModels.h"
#include "DataBuilder/DefaultModels.h"
#include "DataBuilder/FeatureModels.h"
#include "DataBuilder/JunctionModels.h"
#include "DataBuilder/ModelKit.h"
#include "DataBuilder/PropModels.h"
#include "DataBuilder/SceneryModels.h"
#include "DataBuilder/VehicleModels.h"
#include "TestSupport/TempDir.h"

namespace {

using DataBuilder::CxmModel;
using DataBuilder::ModelBuilder;
using DataBuilder::Placement;
using DataBuilder::Swatch;
using DataBuilder::Vec3;

// The index is a vertex number taken from the model's index list, not a position in that list, and
// it is not range-checked.
Vec3 Position(const CxmModel& model, uint16_t index)
{
    const auto& p = model.vertices[index].position;
    return {p[0], p[1], p[2]};
}

// Right-handed product: x cross y gives z. For the corners a, b, c, Cross(b - a, c - a) points to
// the side from which they run anticlockwise, and its length is twice the triangle's area. The
// winding and area checks below rest on both facts.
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
    // Index ranges are taken part by part, so indices that belong to no part are not visited. With
    // firstIndex 12 and indexCount 36 the calls get 12, 15 and so on up to 45. A count that is not
    // a multiple of three loses its incomplete last triangle.
    for (const auto& part : model.parts)
        for (size_t i = part.firstIndex; i + 3 <= size_t(part.firstIndex) + part.indexCount; i += 3)
            check(i);
}

// What a model shows whatever order its faces were made in and however they were cut into
// triangles: the area facing each way (by rounded normal) and the corners.
struct Surfaces {
    // Keys are normals in thousandths and values are areas in thousandths. Whole numbers let the
    // defaulted comparison work in spite of small float differences, and they give -0.0 and 0.0
    // the same key.
    std::map<std::array<long, 3>, long> areaByNormal;
    std::set<std::array<long, 3>> corners;
    bool operator==(const Surfaces&) const = default;
};

// Besides collecting, this expects every triangle to wind the way its stored normal points, so
// each model passed in is checked for that too.
Surfaces SurfacesOf(const CxmModel& model)
{
    Surfaces surfaces;
    const auto round = [](float v) { return std::lround(v * 1e3f); };
    ForEachTriangle(model, [&](size_t i) {
        const Vec3 a = Position(model, model.indices[i]), b = Position(model, model.indices[i + 1]),
                   c = Position(model, model.indices[i + 2]);
        const Vec3 winding = Cross(Sub(b, a), Sub(c, a));
        const auto& n = model.vertices[model.indices[i]].normal;
        // Faces turn the way their normals point.
        EXPECT_GT(Dot(winding, {n[0], n[1], n[2]}), 0);
        // The cross product's length is twice the area, so times 500 gives the area in
        // thousandths: a right triangle with legs of 1 has length 1 and adds 500. Areas are summed
        // per normal, so a flat face may be split along either diagonal.
        surfaces.areaByNormal[{round(n[0]), round(n[1]), round(n[2])}] +=
            std::lround(std::sqrt(Dot(winding, winding)) * 500);
        // A corner shared by several triangles is kept once, so the number of vertices a face was
        // built from does not matter.
        for (const Vec3& p : {a, b, c})
            surfaces.corners.insert({round(p.x), round(p.y), round(p.z)});
    });
    return surfaces;
}

TEST(ModelKit, ClosedSolidsFaceOutwardsWithTheirStoredNormalsUnderEveryPlacement)
{
    struct Case {
        const char* what;
        std::function<void(ModelBuilder&)> add;
    };
    // All these solids are convex and have the origin inside, which the outward check below needs.
    // The prism and the cone start at y = -1 with a height of 2 for that reason.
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
        {"tapered block",
         [](ModelBuilder& b) {
             b.Block(-1, {-1, 1.5f, -2, 1}, 1, {-0.5f, 0.2f, -1, 0.5f}, Swatch::RED, Swatch::BLUE);
         }},
        {"wedge",
         [](ModelBuilder& b) {
             b.Block(-1, {-1, 1, -1, 1}, 1, {-1, 1, 0, 0}, Swatch::RED, Swatch::BLUE);
         }},
    };
    // The mirror reverses the turning sense of every triangle, so the builder has to reverse the
    // corner order to keep faces outward. The squash scales the axes unequally, so a normal
    // carried along like a point would no longer be perpendicular to a slanted face.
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
            // The solids are built around the origin, so the placed origin is still inside them:
            // for the last placement it is (3, 0, 0). Measuring from the unplaced origin would
            // give wrong signs there.
            const Vec3 centre = placed.placement.Point({0, 0, 0});
            int triangles = 0;
            ForEachTriangle(model, [&](size_t i) {
                const Vec3 a = Position(model, model.indices[i]), b = Position(model, model.indices[i + 1]),
                           c = Position(model, model.indices[i + 2]);
                const Vec3 winding = Cross(Sub(b, a), Sub(c, a));
                const auto& n = model.vertices[model.indices[i]].normal;
                const Vec3 middle{(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3, (a.z + b.z + c.z) / 3};
                // The squared length of the cross product must exceed 1e-10, so its length exceeds
                // 1e-5 and the area 5e-6. This catches triangles whose corners fall together, as
                // could happen at a cone's tip or a sphere's poles.
                EXPECT_GT(Dot(winding, winding), 1e-10f)
                    << solid.what << ", " << placed.what << ": empty triangle";
                EXPECT_GT(Dot(winding, {n[0], n[1], n[2]}), 0) << solid.what << ", " << placed.what;
                // In a convex solid the line from an inner point to the middle of a face leaves
                // through that face, so a positive product means that the triangle winds outwards.
                EXPECT_GT(Dot(winding, Sub(middle, centre)), 0) << solid.what << ", " << placed.what;
                ++triangles;
            });
            // Without this a solid that produced no triangles would pass, as the checks above
            // would not run at all.
            EXPECT_GT(triangles, 0) << solid.what;
        }
    }
}

TEST(ModelKit, PartsFollowTheSurfacesAndFacesSitOnTheirSwatch)
{
    ModelBuilder builder;
    builder.SetGlow({0.1f, 0.2f, 0.3f, 0.4f});
    // The glowing box is added before the solid disc on purpose: the parts must follow the order
    // of the surfaces, not the order of the calls.
    builder.Box({0, 0, 0}, {1, 1, 1}, Swatch::GREEN, ModelBuilder::Surface::GLOW);
    builder.Disc({0, 1, 0}, 1, 6, Swatch::BLUE);
    const CxmModel model = builder.Build();

    ASSERT_EQ(model.parts.size(), 2u);
    ASSERT_EQ(model.materials.size(), 2u) << "a material per part, which the game takes by the part's number";
    EXPECT_EQ(model.materials[0].effectName, "DrawSpecular");
    EXPECT_EQ(model.materials[1].effectName, "DrawIlluminance");
    EXPECT_EQ(model.materials[1].emissive, (std::array<float, 4>{0.1f, 0.2f, 0.3f, 0.4f}));
    // A flat polygon of n corners is cut into n - 2 triangles, so the six-sided disc has 4
    // triangles and 12 indices. The box's part therefore starts at index 12 and holds 6 faces of 2
    // triangles, 36 indices.
    EXPECT_EQ(model.parts[0].indexCount, 4 * 3) << "the disc, solid, comes first";
    EXPECT_EQ(model.parts[1].firstIndex, 12);
    EXPECT_EQ(model.parts[1].indexCount, 6 * 2 * 3);
    EXPECT_EQ(model.parts[1].material, 1);

    const std::vector<uint8_t> palette = DataBuilder::BuildPalettePixels();
    // The palette is square with four bytes a texel. The size is asserted because the loop below
    // indexes it directly.
    ASSERT_EQ(palette.size(), size_t(DataBuilder::K_PALETTE_SIZE * DataBuilder::K_PALETTE_SIZE * 4));
    for (const auto& part : model.parts) {
        const Swatch swatch = part.material == 0 ? Swatch::BLUE : Swatch::GREEN;
        for (size_t i = part.firstIndex; i < size_t(part.firstIndex) + part.indexCount; ++i) {
            const auto& uv = model.vertices[model.indices[i]].texCoord;
            EXPECT_EQ(uv, DataBuilder::GetSwatchCentre(swatch));
            // Texture coordinates run from 0 to 1 over the palette; multiplied by its size and cut
            // to a whole number they give the texel's column and row. The texel found there must
            // have the swatch's colour, which ties the coordinates to the picture.
            const int x = static_cast<int>(uv[0] * DataBuilder::K_PALETTE_SIZE);
            const int y = static_cast<int>(uv[1] * DataBuilder::K_PALETTE_SIZE);
            const uint8_t* pixel = &palette[(size_t(y) * DataBuilder::K_PALETTE_SIZE + size_t(x)) * 4];
            const std::array<uint8_t, 4> colour = DataBuilder::GetSwatchColour(swatch);
            EXPECT_TRUE(std::equal(colour.begin(), colour.end(), pixel)) << int(swatch);
        }
    }
}

// Each surface's part: its program and the palette it is drawn from, in the surfaces' order
// whatever order the faces came in.
TEST(ModelKit, EachSurfaceDrawsWithItsProgramFromItsPalette)
{
    using Surface = ModelBuilder::Surface;
    struct Expected {
        Surface surface;
        const char* effect;
        const char* texture;
        bool highlight;
    };
    const Expected expected[] = {
        {Surface::SOLID, "DrawSpecular", DataBuilder::K_PALETTE_TEXTURE_NAME, true},
        {Surface::GLOW, "DrawIlluminance", DataBuilder::K_PALETTE_TEXTURE_NAME, false},
        {Surface::MATTE, "DrawModel", DataBuilder::K_PALETTE_TEXTURE_NAME, false},
        {Surface::SHADED, "DrawModel", DataBuilder::K_SHADED_PALETTE_TEXTURE_NAME, false},
    };
    ModelBuilder builder;
    // The surfaces are added in the reverse of the expected order. Each disc gets 4 plus its
    // surface's number of sides, so the discs differ in size and a part's index count tells which
    // disc it holds.
    for (const Surface surface : {Surface::SHADED, Surface::MATTE, Surface::GLOW, Surface::SOLID})
        builder.Disc({0, 0, 0}, 1, 4 + static_cast<int>(surface), Swatch::ASPHALT, surface);
    const CxmModel model = builder.Build();
    ASSERT_EQ(model.parts.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const Expected& e = expected[i];
        SCOPED_TRACE(e.effect + std::string(" ") + e.texture);
        const DataBuilder::CxmMaterial& material = model.materials[model.parts[i].material];
        EXPECT_EQ(material.effectName, e.effect);
        EXPECT_EQ(material.textureName, e.texture);
        EXPECT_EQ(material.shininess > 0, e.highlight);
        // A disc with 4 + s sides has 2 + s triangles of three indices each, so faces put in the
        // wrong part would change this count.
        EXPECT_EQ(model.parts[i].indexCount, (2 + static_cast<size_t>(e.surface)) * 3)
            << "the part's own disc";
    }
}

// The shaded palette is the palette with SHADE blended over every texel, as a framebuffer blends
// the premultiplied overlay: its black added, what lies below kept by one minus its alpha.
TEST(ModelKit, TheShadedPaletteIsThePaletteUnderTheShade)
{
    // The two palettes must have the same size and layout, because one texture coordinate has to
    // find the same swatch in either of them.
    const std::vector<uint8_t> palette = DataBuilder::BuildPalettePixels();
    const std::vector<uint8_t> shaded = DataBuilder::BuildShadedPalettePixels();
    ASSERT_EQ(shaded.size(), palette.size());
    const int alpha = DataBuilder::GetSwatchColour(Swatch::SHADE)[3];
    ASSERT_GT(alpha, 0);
    for (size_t i = 0; i < palette.size(); i += 4) {
        for (size_t k = 0; k < 3; ++k) {
            // Black adds nothing, so only the kept share is left. If the shade's alpha were 51, a
            // channel of 200 would become 200 * 204 / 255 = 160. The tolerance of 0.5 allows for
            // rounding to the nearest whole number and no more.
            const double expected = palette[i + k] * (255.0 - alpha) / 255.0;
            ASSERT_NEAR(shaded[i + k], expected, 0.5) << "texel " << i / 4 << " channel " << k;
        }
        ASSERT_EQ(shaded[i + 3], palette[i + 3]) << "texel " << i / 4 << ": the texel's own opacity";
    }
    // Asphalt, as the road shows it under the kerb's shadow.
    const std::array<float, 2> uv = DataBuilder::GetSwatchCentre(Swatch::ASPHALT);
    // Column and row are each cut to whole numbers before they are combined. Doing it after the
    // sum would let a fraction of a row move the column.
    const size_t texel =
        (static_cast<size_t>(uv[1] * DataBuilder::K_PALETTE_SIZE) * DataBuilder::K_PALETTE_SIZE +
         static_cast<size_t>(uv[0] * DataBuilder::K_PALETTE_SIZE)) *
        4;
    EXPECT_LT(shaded[texel], palette[texel]);
}

TEST(ModelKit, ASheetShowsBothWaysWithItsFacesApart)
{
    ModelBuilder builder;
    // Seen from above the corners run anticlockwise, so the front faces +y: the edges (1, 0, 0)
    // and (1, 0, -1) have the cross product (0, 1, 0). The last argument is the gap between the
    // two faces.
    builder.Sheet({{0, 0, 0}, {1, 0, 0}, {1, 0, -1}, {0, 0, -1}}, Swatch::RED, Swatch::BLUE, 0.25f);
    const CxmModel model = builder.Build();
    ASSERT_EQ(model.vertices.size(), 8u);
    // The first four vertices are the front face and the next four the back face, each with its
    // own normals. The front stays exactly where the corners were given and only the back is
    // moved, from y = 0 to y = -0.25.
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
    // With no vertices there is nothing to enclose, and the bounding sphere must then be all zeros
    // rather than a value left over from an empty search for the extents.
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

TEST(ModelKit, TransformingAfterwardsEqualsPlacingBefore)
{
    const Placement placements[] = {
        Placement::TurnX(90).Then(Placement::TurnY(30)),
        Placement::Scale({-1, 1, 1}),
        Placement::Scale({2, 0.5f, 1}).Then(Placement::Move({3, 0, 0})),
        Placement::Scale({1, 1, -3}).Then(Placement::TurnZ(80)),
    };
    for (const Placement& placement : placements) {
        // SetPlacement acts on the faces added after it, Transform on the faces already there. One
        // builder uses the first and the other the second, with the same shapes, so the results
        // must match.
        ModelBuilder before, after;
        before.SetPlacement(placement);
        for (ModelBuilder* b : {&before, &after}) {
            b->Box({0, 0.5f, 0}, {2, 1, 3}, Swatch::RED);
            b->Frustum({1, 1, 0}, 0.5f, 0.2f, 1, 6, Swatch::BLUE, Swatch::GREEN);
        }
        after.Transform(placement);
        const CxmModel expected = before.Build(), model = after.Build();
        ASSERT_EQ(model.vertices.size(), expected.vertices.size());
        ASSERT_EQ(model.indices.size(), expected.indices.size());
        // The same triangles, turning the same way round, with the same normals, whatever order
        // they were made in.
        EXPECT_EQ(SurfacesOf(model), SurfacesOf(expected));
    }
}

TEST(ModelKit, DeformedFacesGetTheirOwnNormalsAndFlattenedOnesGo)
{
    ModelBuilder sheared;
    sheared.Box({0, 0, 0}, {2, 2, 2}, Swatch::RED);
    // This bend is not affine, so flat faces do not stay flat. The corners of the side x = 1 move
    // to x = 1.5 where y and z have the same sign and to 0.5 where they differ, so its two
    // triangles need different normals and cannot share corners.
    sheared.Deform([](Vec3 p) { return Vec3{p.x + 0.5f * p.y * p.z, p.y, p.z}; });
    const CxmModel model = sheared.Build();
    EXPECT_EQ(model.indices.size(), 36u) << "twelve triangles, each with corners of its own";
    EXPECT_EQ(model.vertices.size(), 36u);
    ForEachTriangle(model, [&](size_t i) {
        const Vec3 a = Position(model, model.indices[i]), b = Position(model, model.indices[i + 1]),
                   c = Position(model, model.indices[i + 2]);
        const auto& n = model.vertices[model.indices[i]].normal;
        const Vec3 normal{n[0], n[1], n[2]};
        // A normal perpendicular to two edges is perpendicular to the triangle's plane. The
        // product with the winding, checked next, then settles which of the two sides it points
        // to.
        EXPECT_NEAR(Dot(normal, Sub(b, a)), 0, 1e-5f);
        EXPECT_NEAR(Dot(normal, Sub(c, a)), 0, 1e-5f);
        EXPECT_GT(Dot(normal, Cross(Sub(b, a), Sub(c, a))), 0);
    });

    ModelBuilder flattened;
    flattened.Box({0, 0, 0}, {2, 2, 2}, Swatch::RED);
    // With every y set to 0 the four side faces shrink to lines and must be dropped. The top and
    // the bottom keep their area, 2 faces of 2 triangles, hence 12 indices.
    flattened.Deform([](Vec3 p) { return Vec3{p.x, 0, p.z}; });
    EXPECT_EQ(flattened.Build().indices.size(), 12u) << "only the top and the bottom keep an area";
}

TEST(ModelKit, ClippingKeepsTheSideBelowThePlaneAndCutsFacesAlongIt)
{
    ModelBuilder builder;
    builder.Box({0, 1, 0}, {2, 2, 2}, Swatch::RED);
    // The box reaches from y = 0 to y = 2. The plane is given by its normal and offset, and points
    // whose product with the normal is at most the offset are kept, here y <= 0.5.
    builder.Clip({0, 1, 0}, 0.5f);
    const CxmModel model = builder.Build();
    // The top starts below any height the box has, so an empty result would fail the check on it.
    float area = 0, top = -1;
    ForEachTriangle(model, [&](size_t i) {
        const Vec3 a = Position(model, model.indices[i]), b = Position(model, model.indices[i + 1]),
                   c = Position(model, model.indices[i + 2]);
        const Vec3 w = Cross(Sub(b, a), Sub(c, a));
        area += std::sqrt(Dot(w, w)) / 2;
        top = std::max({top, a.y, b.y, c.y});
    });
    EXPECT_FLOAT_EQ(top, 0.5f);
    // The bottom (4) and a quarter of each of the four sides (1 each); the top is gone.
    EXPECT_NEAR(area, 4 + 4 * 1, 1e-4f);

    ModelBuilder tilted;
    tilted.Box({0, 0, 0}, {2, 2, 2}, Swatch::RED);
    // The normal leans between two axes, so the faces are cut along slanted lines. It is not of
    // unit length, which makes no difference with an offset of 0. The kept side is y + z <= 0.
    tilted.Clip({0, 1, 1}, 0);
    for (const auto& v : tilted.Build().vertices)
        EXPECT_LE(v.position[1] + v.position[2], 1e-5f);
}

TEST(ModelKit, TheGroundPlanIsCoveredFacingUpWhereFacesLieOnTheGround)
{
    ModelBuilder builder;
    builder.Box({0, 1, 0}, {2, 2, 2}, Swatch::RED);
    builder.Box({5, 2, 0}, {1, 1, 1}, Swatch::RED); // off the ground: its bottom is not covered
    builder.Clip({0, 1, 0}, 0.5f);
    // The cover goes on last, after the clip, so it is made from the faces that are still there.
    // It lies at height 0.1 above the ground and has a swatch of its own, by which the check below
    // finds it.
    builder.CoverGround(0.1f, Swatch::GREY);
    const CxmModel model = builder.Build();
    float covered = 0;
    ForEachTriangle(model, [&](size_t i) {
        // Only the cover is grey; the return leaves the check for this one triangle and the walk
        // goes on with the next.
        if (DataBuilder::GetSwatchAt(model.vertices[model.indices[i]].texCoord) != Swatch::GREY)
            return;
        const Vec3 a = Position(model, model.indices[i]), b = Position(model, model.indices[i + 1]),
                   c = Position(model, model.indices[i + 2]);
        const Vec3 w = Cross(Sub(b, a), Sub(c, a));
        EXPECT_GT(w.y, 0) << "faces up";
        EXPECT_FLOAT_EQ(a.y, 0.1f);
        EXPECT_EQ(model.vertices[model.indices[i]].normal[1], 1.0f);
        covered += std::sqrt(Dot(w, w)) / 2;
    });
    // The first box stands on the ground with a bottom of 2 by 2, so the cover's area is 4.
    EXPECT_NEAR(covered, 4, 1e-4f);
}

TEST(ModelKit, RecolouringAndRemovingWorkOnOneSurface)
{
    // Every swatch must be found again from its own centre. The tests rely on that round trip to
    // tell a vertex's colour from its texture coordinates.
    for (int s = 0; s < static_cast<int>(Swatch::COUNT); ++s)
        EXPECT_EQ(DataBuilder::GetSwatchAt(DataBuilder::GetSwatchCentre(static_cast<Swatch>(s))),
                  static_cast<Swatch>(s));

    ModelBuilder builder;
    builder.Box({0, 0, 0}, {1, 1, 1}, Swatch::RED);
    builder.Box({5, 0, 0}, {1, 1, 1}, Swatch::BLUE);
    builder.Box({0, 3, 0}, {1, 1, 1}, Swatch::YELLOW, ModelBuilder::Surface::GLOW);
    builder.Recolour([](Swatch s) { return s == Swatch::RED ? Swatch::DARK_RED : s; });
    CxmModel model = builder.Build();
    // This counts vertices, not faces: a box has 6 faces with 4 corners of their own, which makes
    // 24 per colour.
    std::map<Swatch, int> faces;
    for (const auto& v : model.vertices)
        ++faces[DataBuilder::GetSwatchAt(v.texCoord)];
    EXPECT_EQ(faces[Swatch::DARK_RED], 24);
    EXPECT_EQ(faces[Swatch::BLUE], 24);
    EXPECT_EQ(faces[Swatch::YELLOW], 24) << "the glowing surface is left alone";
    EXPECT_EQ(faces.count(Swatch::RED), 0u);

    // The same builder is changed and built again, so Build must leave its faces in place and work
    // out vertices, parts and sphere afresh.
    builder.Remove(ModelBuilder::Surface::SOLID);
    model = builder.Build();
    ASSERT_EQ(model.parts.size(), 1u);
    EXPECT_EQ(model.materials[0].effectName, "DrawIlluminance");
    EXPECT_EQ(model.vertices.size(), 24u) << "the removed faces' corners go too";
    // The sphere holds the centre's x, y and z and then the radius. Only the glowing box around
    // (0, 3, 0) is left, so the centre moves up to y = 3.
    EXPECT_NEAR(model.boundingSphere[1], 3, 1e-5f);
}

TEST(FeatureModels, EveryRowOfTheModelTableHasAModelInsideItsSphere)
{
    const std::vector<DataBuilder::NamedModel> models = DataBuilder::BuildFeatureModels();
    // The count is asserted because rows 37, 38 and 21 are indexed next.
    ASSERT_EQ(models.size(), size_t(DataBuilder::K_FEATURE_MODEL_COUNT));
    EXPECT_EQ(models[37].path, models[38].path) << "two rows name the same file";
    EXPECT_EQ(models[21].path, "Features/models/chunk01");
    for (const auto& named : models) {
        const CxmModel& model = named.model;
        EXPECT_FALSE(model.parts.empty()) << named.path;
        EXPECT_LT(model.vertices.size(), 4096u) << named.path << ": low-poly";
        std::vector<uint8_t> bytes;
        std::string error;
        // The model must also be accepted by the file writer, which can refuse it with a message.
        EXPECT_TRUE(DataBuilder::BuildCxm(model, &bytes, &error)) << named.path << ": " << error;
        const Vec3 centre{model.boundingSphere[0], model.boundingSphere[1], model.boundingSphere[2]};
        for (const auto& vertex : model.vertices) {
            const Vec3 d = Sub({vertex.position[0], vertex.position[1], vertex.position[2]}, centre);
            // The small factor on the radius allows for float rounding at the vertices that lie on
            // the sphere itself.
            EXPECT_LE(std::sqrt(Dot(d, d)), model.boundingSphere[3] * 1.0001f) << named.path;
        }
    }
}

// The lobster's parts are posed by the game's joints: each part's model reaches the joints of the
// parts it carries (within the limb's thickness), so the parts meet in every pose. The offsets are
// the game's (from a part's joint to the carried part's joint, y up, facing -z).
TEST(FeatureModels, TheLobstersPartsReachTheJointsOfThePartsTheyCarry)
{
    const struct {
        const char* path;
        Vec3 joint;
    } cases[] = {
        {"Features/Models/lobster_body", {0.0f, 4.83f, -4.581f}}, // head
        {"Features/Models/lobster_body", {-14.646f, 3.095f, -2.901f}}, // left arm
        {"Features/Models/lobster_body", {14.646f, 3.095f, -2.901f}}, // right arm
        {"Features/Models/lobster_body", {-6.893f, -13.857f, -0.664f}}, // left leg
        {"Features/Models/lobster_body", {6.893f, -13.857f, -0.664f}}, // right leg
        {"Features/Models/lobster_body", {0.0f, -6.862f, 3.335f}}, // tail
        {"Features/Models/lobster_head", {-4.756f, -12.451f, -20.262f}}, // left antenna
        {"Features/Models/lobster_head", {4.74f, -12.453f, -20.287f}}, // right antenna
        {"Features/Models/lobster_head", {0.009f, -3.698f, -16.139f}}, // small antenna
        {"Features/Models/lobster_arm_L", {-12.228f, -14.83f, -4.473f}}, // left claw
        {"Features/Models/lobster_arm_R", {12.271f, -14.873f, -4.204f}}, // right claw
        {"Features/Models/lobster_claw_l", {1.138f, -5.107f, -14.176f}}, // left thumb
        {"Features/Models/lobster_claw_r", {-1.009f, -5.258f, -14.131f}}, // right thumb
        {"Features/Models/lobster_leg_top_l", {-5.107f, -11.828f, -3.877f}},
        {"Features/Models/lobster_leg_top_r", {5.107f, -11.828f, -3.877f}},
        {"Features/Models/lobster_leg_bottom_l", {-1.191f, -17.846f, 2.957f}}, // left foot
        {"Features/Models/lobster_leg_bottom_r", {1.191f, -17.846f, 2.957f}}, // right foot
        {"Features/Models/lobster_tail", {0.0f, -25.138f, 17.84f}}, // tail end
        {"Features/Models/lobster_foot_l", {0.0f, -5.0f, 0.0f}}, // the foot's point on the ground
    };
    const std::vector<DataBuilder::NamedModel> models = DataBuilder::BuildFeatureModels();
    for (const auto& c : cases) {
        // Paths are compared exactly, upper and lower case included, so the spelling in the table
        // must be the one the model list uses.
        const auto named = std::find_if(models.begin(), models.end(),
                                        [&](const DataBuilder::NamedModel& m) { return m.path == c.path; });
        ASSERT_NE(named, models.end()) << c.path;
        // The distance is taken to the nearest vertex, not to the nearest point of a face. A joint
        // in the middle of a large face can therefore count as out of reach even though the face
        // passes through it.
        float nearest = 1e9f;
        for (const auto& vertex : named->model.vertices) {
            const Vec3 d = Sub({vertex.position[0], vertex.position[1], vertex.position[2]}, c.joint);
            nearest = std::min(nearest, std::sqrt(Dot(d, d)));
        }
        EXPECT_LT(nearest, 3.5f) << c.path << " reaches (" << c.joint.x << ", " << c.joint.y << ", "
                                 << c.joint.z << ")";
    }
}

TEST(TypeModels, EveryVehicleBuildingAndPropModelBuildsLowPolyAndStandsOnTheGround)
{
    // The expected counts are 126 + 75 = 201 vehicles, 188 buildings and 1 + 171 + 52 = 224 props.
    // Adding a look, a state or a prop means changing the product here as well.
    const struct {
        const char* folder;
        std::vector<DataBuilder::NamedModel> models;
        size_t count;
    } lists[] = {
        // Seven player vehicles in nine colours, undamaged and dented; 25 traffic looks in three
        // states.
        {"Vehicles/Models/", DataBuilder::BuildVehicleModels(), 7 * 9 * 2 + 25 * 3},
        {"Buildings/Models/", DataBuilder::BuildBuildingModels(), 47 * 4},
        {"Props/Models/", DataBuilder::BuildPropModels(), 1 + 57 * 3 + 13 * 4},
    };
    for (const auto& list : lists) {
        EXPECT_EQ(list.models.size(), list.count) << list.folder;
        std::set<std::string> paths;
        for (const auto& named : list.models) {
            // The insertion reports false when the path is already in the set. Each list has its
            // own set, so this covers repeats within one list only.
            EXPECT_TRUE(paths.insert(named.path).second) << named.path << " twice";
            // Searching backwards from position 0 can match only at the start, so this tests that
            // the path begins with the folder.
            EXPECT_EQ(named.path.rfind(list.folder, 0), 0u) << named.path;
            const CxmModel& model = named.model;
            ASSERT_FALSE(model.parts.empty()) << named.path;
            EXPECT_LT(model.vertices.size(), 8192u) << named.path << ": low-poly";
            std::vector<uint8_t> bytes;
            std::string error;
            EXPECT_TRUE(DataBuilder::BuildCxm(model, &bytes, &error)) << named.path << ": " << error;
            const Vec3 centre{model.boundingSphere[0], model.boundingSphere[1], model.boundingSphere[2]};
            // Tracks the smallest y of all vertices, starting above any real height. The ground is
            // at y = 0, so the result must lie between -0.25 and 0.1.
            float lowest = 1e9f;
            for (const auto& vertex : model.vertices) {
                const Vec3 d = Sub({vertex.position[0], vertex.position[1], vertex.position[2]}, centre);
                EXPECT_LE(std::sqrt(Dot(d, d)), model.boundingSphere[3] * 1.0001f) << named.path;
                lowest = std::min(lowest, vertex.position[1]);
            }
            // Round things may sink a little into the ground; nothing floats.
            EXPECT_GE(lowest, -0.25f) << named.path << ": sunk into the ground";
            EXPECT_LE(lowest, 0.1f) << named.path << ": floats above the ground";
            ForEachTriangle(model, [&](size_t i) {
                const Vec3 a = Position(model, model.indices[i]), b = Position(model, model.indices[i + 1]),
                           c = Position(model, model.indices[i + 2]);
                const Vec3 w = Cross(Sub(b, a), Sub(c, a));
                // The limit is on the squared cross product: its length must exceed 1e-6, which is
                // an area of 5e-7. It is looser than the limit for the basic solids, so smaller
                // triangles are accepted here.
                EXPECT_GT(Dot(w, w), 1e-12f) << named.path << ": empty triangle";
            });
        }
    }
}

// Every junction's floor is matte, its shading part of the ground (drawn from the shaded
// palette) with the shading's own layer left empty; the water keeps its highlight.
TEST(JunctionModels, TheFloorIsMatteWithItsShadingInTheGround)
{
    struct Layer {
        const char* suffix;
        const char* effect; // of every part; nullptr for a layer without any
    };
    // A layer is told by the suffix of its model's path, and the empty suffix is the main ground.
    // A new kind of layer needs a row here, otherwise the lookup below finds none and the test
    // stops.
    const Layer layers[] = {
        {"", "DrawModel"},          {"_AO", nullptr},           {"_Decals", "DrawModel"},
        {"_IceDecal", "DrawModel"}, {"_hole", "DrawModel"},     {"_Decals_hole", "DrawModel"},
        {"_Sea", "DrawSpecular"},   {"_Pools", "DrawSpecular"},
    };
    std::set<std::string> seen;
    for (int junction = 1; junction <= DataBuilder::K_JUNCTION_COUNT; ++junction) {
        SCOPED_TRACE(junction);
        for (const DataBuilder::NamedModel& named :
             DataBuilder::BuildJunctionModels(DataBuilder::MakeJunctionPlan(junction))) {
            // The expected path is built with JunctionModelPath for each suffix and compared
            // whole, so "_Decals" is not mistaken for "_Decals_hole".
            const Layer* layer = nullptr;
            for (const Layer& l : layers)
                if (named.path == DataBuilder::JunctionModelPath(junction, l.suffix))
                    layer = &l;
            ASSERT_NE(layer, nullptr) << named.path;
            seen.insert(layer->suffix);
            SCOPED_TRACE(named.path);
            // The model for this layer must still be in the list, only without parts. It counts as
            // seen, which the final check needs.
            if (layer->effect == nullptr) {
                EXPECT_TRUE(named.model.parts.empty());
                continue;
            }
            ASSERT_FALSE(named.model.parts.empty());
            bool shaded = false;
            for (const DataBuilder::CxmMaterial& material : named.model.materials) {
                EXPECT_EQ(material.effectName, layer->effect);
                shaded = shaded || material.textureName == DataBuilder::K_SHADED_PALETTE_TEXTURE_NAME;
            }
            // The ground and its version with a hole must have at least one material on the shaded
            // palette, and every other layer must have none. The equality checks both directions
            // at once.
            const bool ground = std::string(layer->suffix).empty() || std::string(layer->suffix) == "_hole";
            EXPECT_EQ(shaded, ground) << "only the ground is drawn in shade";
        }
    }
    // The set gathers the suffixes over all junctions, so one junction may lack a layer as long as
    // some other has it.
    EXPECT_EQ(seen.size(), std::size(layers)) << "some junction has each layer";
}

TEST(FeatureModels, EntryNamesAreUpperCaseWithForwardSlashes)
{
    // The entry name is the model's path in upper case with backslashes turned into slashes and
    // .CXM added. Paths that differ only in case or in the kind of slash therefore name the same
    // entry.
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
    // Bytes 8 to 11 of the header hold the number of entries, high byte first: 0, 0, 3, 32 would
    // mean 3 * 256 + 32 = 800. Each shifted byte is widened to 32 unsigned bits first, because a
    // byte shifted by 24 as a plain int could run into the sign bit.
    const uint32_t entries =
        uint32_t(header[8]) << 24 | uint32_t(header[9]) << 16 | uint32_t(header[10]) << 8 | header[11];
    // The cube, every model of the model table (rows 37 and 38 once), the vehicles' and the
    // props' (the large money bag is also in the model table), the backdrops with their sky, hills
    // and tree line, and the junctions'
    // ground models, each path once.
    std::set<std::string> names = {DataBuilder::ModelEntryName(DataBuilder::K_CUBE_MODEL_NAME)};
    std::vector<std::vector<DataBuilder::NamedModel>> lists = {
        DataBuilder::BuildFeatureModels(),  DataBuilder::BuildVehicleModels(),
        DataBuilder::BuildBuildingModels(), DataBuilder::BuildPropModels(),
        DataBuilder::BuildBackdropModels(), DataBuilder::BuildSceneryModels()};
    // Every junction brings a list of its own, including the layers without parts, which are
    // counted as entries too.
    for (int junction = 1; junction <= DataBuilder::K_JUNCTION_COUNT; ++junction)
        lists.push_back(DataBuilder::BuildJunctionModels(DataBuilder::MakeJunctionPlan(junction)));
    for (const auto& list : lists)
        for (const DataBuilder::NamedModel& named : list)
            names.insert(DataBuilder::ModelEntryName(named.path));
    EXPECT_EQ(entries, names.size());
    // A lower bound against lists that come back nearly empty, which would still agree with an
    // equally empty archive. It counts the cube, the model table less its one repeated row, and
    // 500 more.
    EXPECT_GT(names.size(), 1u + DataBuilder::K_FEATURE_MODEL_COUNT - 1 + 500);
    // Palettes lie as loose files beside the archive, one pair in each folder that models name,
    // and not as entries of MODELS.BIG.
    for (const char* folder :
         {"PROPS/MODELS", "VEHICLES/MODELS", "FEATURES/MODELS", "BUILDINGS/MODELS", "LEVELS/MODELS"}) {
        EXPECT_TRUE(std::filesystem::exists(root.Path() / folder / "PALETTE.PVR")) << folder;
        EXPECT_TRUE(std::filesystem::exists(root.Path() / folder / "PALETTE.TXT")) << folder;
    }
    // Only the junctions' ground is drawn from the shaded palette.
    EXPECT_TRUE(
        std::filesystem::exists(root.Path() / "LEVELS/MODELS" / DataBuilder::K_SHADED_PALETTE_FILE_NAME));
    EXPECT_TRUE(std::filesystem::exists(root.Path() / "LEVELS/MODELS" / "SHADED.TXT"));
    for (const char* folder : {"PROPS/MODELS", "VEHICLES/MODELS", "FEATURES/MODELS", "BUILDINGS/MODELS"})
        EXPECT_FALSE(std::filesystem::exists(root.Path() / folder / DataBuilder::K_SHADED_PALETTE_FILE_NAME))
            << folder;
    EXPECT_FALSE(std::filesystem::exists(root.Path() / "MODELS" / "PALETTE.PVR"))
        << "the cube has its own texture";
    EXPECT_TRUE(std::filesystem::exists(root.Path() / "MODELS" / "CUBE.PVR"));
}

} // namespace
