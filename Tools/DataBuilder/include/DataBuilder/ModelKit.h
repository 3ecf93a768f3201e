#pragma once
// Low-poly models of our own, built from a few solids (boxes, prisms, cones, lumpy spheres,
// discs and loose polygons) for the default data set and for test archives.
//
// Model space: y is up and lengths are metres. Every face is flat (its own vertices and normal)
// and takes its colour from one swatch of the palette texture that every generated model shares:
// all three texture coordinates of a face lie on the swatch's centre. A face is solid (drawn with
// "DrawSpecular"), glowing ("DrawIlluminance", with the builder's emissive colour), matte
// ("DrawModel": the ground and what lies on it, which show no highlight) or matte and in shade
// (from the shaded palette: the ground's shading drawn as its own colour instead of a
// translucent layer over it); a model gets one part per kind it uses, in that order, each with
// its own material.
//
// The palette is a 128 x 128 image of 8 x 8 swatches of 16 pixels. The model's material names
// it "palette.png", which the game reads as the model's folder plus "PALETTE.PVR", so the
// palette is written once into each folder that holds models.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "DataBuilder/CxmWriter.h"

namespace DataBuilder {

enum class Swatch : uint8_t {
    WHITE,
    LIGHT_GREY,
    GREY,
    DARK_GREY,
    BLACK,
    RED,
    DARK_RED,
    ORANGE,
    YELLOW,
    GOLD,
    TAN,
    BROWN,
    DARK_BROWN,
    GREEN,
    DARK_GREEN,
    OLIVE,
    SKY_BLUE,
    BLUE,
    DARK_BLUE,
    CYAN,
    ICE,
    FOAM,
    PURPLE,
    PINK,
    ASPHALT,
    SCORCH,
    LAVA,
    SAND,
    // Translucent black: shading laid over other faces.
    SHADE,
    COUNT
};

constexpr int K_PALETTE_SIZE = 128;
constexpr int K_PALETTE_SWATCH_SIZE = 16;
constexpr int K_PALETTE_SWATCHES_PER_ROW = K_PALETTE_SIZE / K_PALETTE_SWATCH_SIZE;
// The texture name in the materials, and the file it becomes in a model folder.
constexpr const char* K_PALETTE_TEXTURE_NAME = "palette.png";
constexpr const char* K_PALETTE_FILE_NAME = "PALETTE.PVR";
// The shaded palette's: the palette with SHADE laid over every swatch, each swatch where it is in
// the palette. A palette of its own, so that the palette's compressed colours stay as they are.
constexpr const char* K_SHADED_PALETTE_TEXTURE_NAME = "shaded.png";
constexpr const char* K_SHADED_PALETTE_FILE_NAME = "SHADED.PVR";

// R, G, B, A of a swatch.
std::array<uint8_t, 4> GetSwatchColour(Swatch swatch);
// The texture coordinate of a swatch's centre (v = 0 is the top of the image).
std::array<float, 2> GetSwatchCentre(Swatch swatch);
// The swatch whose square holds the texture coordinate.
Swatch GetSwatchAt(std::array<float, 2> texCoord);
// RGBA pixels of the palette, rows from v = 0; swatches past the last colour are white.
std::vector<uint8_t> BuildPalettePixels();
// RGBA pixels of the shaded palette: SHADE's black blended over each pixel of the palette (its
// colour added, what lies below kept by one minus its alpha), rounded as an 8-bit framebuffer
// rounds.
std::vector<uint8_t> BuildShadedPalettePixels();

struct Vec3 {
    float x = 0, y = 0, z = 0;
};

// A horizontal rectangle: x from x0 to x1 and z from z0 to z1.
struct Rect {
    float x0 = 0, x1 = 0, z0 = 0, z1 = 0;
};

// Where a solid goes: a linear map (scale, turns, mirrors) and then a move.
struct Placement {
    std::array<float, 9> linear{1, 0, 0, 0, 1, 0, 0, 0, 1}; // rows; a point is a column
    Vec3 offset;

    static Placement Scale(Vec3 factors);
    // Turned about the axis through the origin by the angle, in degrees, anticlockwise seen
    // from the axis' positive end.
    static Placement TurnX(float degrees);
    static Placement TurnY(float degrees);
    static Placement TurnZ(float degrees);
    static Placement Move(Vec3 offset);
    // This placement, then the next one.
    Placement Then(const Placement& next) const;
    Vec3 Point(Vec3 p) const;
};

class ModelBuilder {
public:
    enum class Surface { SOLID, GLOW, MATTE, SHADED };

    // The placement of every face added after it, until the next call.
    void SetPlacement(const Placement& placement) { mPlacement = placement; }
    // Emissive red, green, blue and factor of the glowing part.
    void SetGlow(std::array<float, 4> emissive) { mGlow = emissive; }

    // A convex polygon, its corners anticlockwise seen from the side it faces.
    void Polygon(const std::vector<Vec3>& corners, Swatch swatch, Surface surface = Surface::SOLID);
    // A thin plate (a fin, a wave's sheet): the polygon facing one way in the front swatch, and
    // behind it, by the thickness, the same outline facing the other way in the back swatch, so
    // it shows from either side without its two faces fighting over the same depth.
    void Sheet(const std::vector<Vec3>& corners, Swatch front, Swatch back, float thickness = 0.03f,
               Surface surface = Surface::SOLID);
    // A solid between two horizontal rectangles, low at height bottom and high at height top
    // (a box, a tapered cabin, a sloping bonnet); the top and bottom faces take the cap swatch.
    void Block(float bottom, Rect low, float top, Rect high, Swatch sides, Swatch cap,
               Surface surface = Surface::SOLID);
    // An axis-aligned box by its centre and full sizes.
    void Box(Vec3 centre, Vec3 size, Swatch swatch, Surface surface = Surface::SOLID);
    // A solid of revolution about the vertical line through base: radius bottom at base.y,
    // radius top at base.y + height, the given number of flat sides; a radius of 0 makes a
    // point (a cone). The caps take their own swatch.
    void Frustum(Vec3 base, float bottom, float top, float height, int sides, Swatch side, Swatch caps,
                 Surface surface = Surface::SOLID);
    // An ellipsoid of the given radii in segments around and rings from pole to pole. With a
    // roughness above 0 each inner corner moves in or out by up to that fraction of the radius,
    // the same for a given seed (rocks and meteors).
    void Sphere(Vec3 centre, Vec3 radii, int segments, int rings, Swatch swatch, float roughness = 0.0f,
                uint32_t seed = 0, Surface surface = Surface::SOLID);
    // A flat, upward-facing disc (decals, water, footprints) of the given sides.
    void Disc(Vec3 centre, float radius, int sides, Swatch swatch, Surface surface = Surface::SOLID);

    // Changes to everything added so far (damage states, props knocked over, ruins).
    // Moves every vertex through the placement; normals turn with it and faces keep facing out,
    // mirrored or not.
    void Transform(const Placement& placement);
    // Moves every vertex through the map. Faces may bend, so each triangle becomes a flat face
    // of its own with its normal worked out again; triangles the map flattens are dropped.
    void Deform(const std::function<Vec3(Vec3)>& map);
    // Keeps what lies where Dot(normal, p) <= offset; faces crossing the plane are cut along it
    // (the cut is left open).
    void Clip(Vec3 normal, float offset);
    // Adds, at the given height, an upward copy in the swatch of every face that lies on the
    // ground (y = 0) facing down: the floor left showing once what stood on it is cut away.
    void CoverGround(float height, Swatch swatch);
    // Paints every face of the surface with the swatch the map gives for its own.
    void Recolour(const std::function<Swatch(Swatch)>& map, Surface surface = Surface::SOLID);
    // Drops every face of the surface.
    void Remove(Surface surface);

    size_t GetVertexCount() const { return mVertices.size(); }

    // The model: a part for each surface it has faces of (solid, glowing, matte, shaded), and the
    // sphere around every vertex.
    CxmModel Build() const;

private:
    Placement mPlacement;
    std::array<float, 4> mGlow{1.0f, 0.85f, 0.5f, 0.8f};
    std::vector<CxmVertex> mVertices;
    // By surface; kept wide so that too many vertices reach BuildCxm's check instead of wrapping.
    std::array<std::vector<uint32_t>, 4> mIndices;
};

} // namespace DataBuilder
