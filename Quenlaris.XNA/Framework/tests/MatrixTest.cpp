#include <gtest/gtest.h>

#include <box2d/b2_math.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "XnaFramework/Matrix.h"
#include "XnaFramework/Plane.h"
#include "XnaFramework/Vector4.h"

using namespace Microsoft::Xna::Framework;

namespace {

void ExpectNear(const Matrix& a, const Matrix& b, float tolerance = 1e-5f)
{
    const float* x = &a.M11;
    const float* y = &b.M11;
    for (int k = 0; k < 16; ++k)
        EXPECT_NEAR(x[k], y[k], tolerance) << "element " << k;
}

} // namespace

TEST(Matrix, RowVectorsTimesTheMatrix)
{
    const Matrix m = Matrix::CreateScale(2, 3, 4) * Matrix::CreateTranslation(10, 20, 30);
    const Vector3 p = Vector3::Transform(Vector3(1, 1, 1), m);
    EXPECT_FALSE(p != Vector3(12, 23, 34));
    const Vector3 n = Vector3::TransformNormal(Vector3(1, 1, 1), m);
    EXPECT_FALSE(n != Vector3(2, 3, 4));
    const Vector2 q = Vector2::Transform(Vector2(1, 1), m);
    EXPECT_EQ(q.X, 12.0f);
    EXPECT_EQ(q.Y, 23.0f);
    const Vector4 w = Vector4::Transform(Vector4(1, 1, 1, 0), m);
    EXPECT_EQ(w.X, 2.0f);
    EXPECT_EQ(w.W, 0.0f);
}

TEST(Matrix, RotationsAreRightHanded)
{
    const Vector3 y = Vector3::Transform(Vector3::mUnitX, Matrix::CreateRotationZ(1.5707964f));
    EXPECT_NEAR(y.X, 0.0f, 1e-5f);
    EXPECT_NEAR(y.Y, 1.0f, 1e-5f);
    ExpectNear(Matrix::CreateFromAxisAngle(Vector3::mUnitZ, 0.7f), Matrix::CreateRotationZ(0.7f));
    ExpectNear(Matrix::CreateFromAxisAngle(Vector3::mUnitX, 0.7f), Matrix::CreateRotationX(0.7f));
    ExpectNear(Matrix::CreateFromAxisAngle(Vector3::mUnitY, 0.7f), Matrix::CreateRotationY(0.7f));
}

TEST(Matrix, InvertTimesOriginalIsIdentity)
{
    const Matrix m = Matrix::CreateRotationY(0.3f) * Matrix::CreateScale(2, 1, 0.5f) *
                     Matrix::CreateTranslation(3, -4, 5) *
                     Matrix::CreatePerspectiveFieldOfView(0.8f, 1.5f, 1, 100);
    ExpectNear(Matrix::Invert(m) * m, Matrix::getIdentity(), 1e-4f);
    const Matrix singular = Matrix::CreateScale(1, 0, 1);
    EXPECT_FALSE(std::isfinite(Matrix::Invert(singular).M11));
}

namespace {

// The angles the folded form below is checked at: signed zeros, the quarter turns, tiny and huge
// values, then a spread of ordinary ones. Not infinities or NaNs: which NaN a sum of two passes on
// is the compiler's choice, folded or not.
std::vector<float> AwkwardFloats()
{
    std::vector<float> values = {0.0f,   -0.0f,   1.5707964f, -1.5707964f, 3.1415927f, -3.1415927f,
                                 1e-30f, -1e-30f, 1e-45f,     6.2831855f,  1e6f,       -3.0e7f};
    for (int i = -500; i <= 500; ++i)
        values.push_back(static_cast<float>(i) * 0.01273f);
    return values;
}

bool SameBits(const Matrix& a, const Matrix& b)
{
    return std::memcmp(&a, &b, sizeof(Matrix)) == 0;
}

} // namespace

// A z rotation's plane block is the angle's cosine and sine as std::cos and std::sin give them, bit
// for bit (no turn, either zero, included: the wheels turn their forces by it every step).
TEST(Matrix, RotationZIsTheCosineAndSineBitForBit)
{
    std::vector<float> angles = AwkwardFloats();
    angles.push_back(std::nanf(""));
    auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof(float)) == 0; };
    for (float angle : angles) {
        const Matrix r = Matrix::CreateRotationZ(angle);
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        EXPECT_TRUE(same(r.M11, c) && same(r.M12, s) && same(r.M21, -s) && same(r.M22, c))
            << "angle " << angle;
        EXPECT_TRUE(SameBits(Matrix(r.M11, r.M12, 0, 0, r.M21, r.M22, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1), r))
            << "angle " << angle;
    }
}

// The plane block of a z rotation's inverse, its zeros and ones folded, is the general one's.
TEST(Matrix, RotationZPlaneInverseIsTheGeneralOneBitForBit)
{
    for (float angle : AwkwardFloats()) {
        const Matrix rotation = Matrix::CreateRotationZ(angle);
        EXPECT_TRUE(SameBits(Matrix::InvertRotationZForPlaneNormals(rotation),
                             Matrix::InvertForPlaneNormals(rotation)))
            << "angle " << angle;
    }
}

// The plane block of the inverse is Invert's, bit for bit (the simulation's wheels use it and
// replays must not change), and every other element is zero.
TEST(Matrix, InvertForPlaneNormalsIsInvertsPlaneBlock)
{
    const Matrix cases[] = {
        Matrix(b2Transform(b2Vec2(12.5f, -7.25f), b2Rot(0.61f))),
        Matrix(b2Transform(b2Vec2(-0.0f, 3.0f), b2Rot(-2.9f))),
        Matrix::CreateRotationZ(-0.0f),
        Matrix::CreateRotationZ(0.0137f),
        Matrix::CreateRotationY(0.3f) * Matrix::CreateScale(2, 1, 0.5f) *
            Matrix::CreateTranslation(3, -4, 5) * Matrix::CreatePerspectiveFieldOfView(0.8f, 1.5f, 1, 100),
        Matrix::CreateScale(1, 0, 1),
    };
    for (const Matrix& m : cases) {
        const Matrix full = Matrix::Invert(m);
        const Matrix plane = Matrix::InvertForPlaneNormals(m);
        const float* f = &full.M11;
        const float* p = &plane.M11;
        for (int k : {0, 1, 4, 5})
            EXPECT_EQ(std::memcmp(&f[k], &p[k], sizeof(float)), 0)
                << "element " << k << ": " << f[k] << " " << p[k];
        for (int k : {2, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15})
            EXPECT_EQ(p[k], 0.0f) << "element " << k;
        const Vector2 v(3.5f, -1.25f);
        const Vector2 a = Vector2::TransformNormal(v, full);
        const Vector2 b = Vector2::TransformNormal(v, plane);
        EXPECT_EQ(std::memcmp(&a, &b, sizeof(a)), 0);
    }
}

TEST(Matrix, AccessorsAndCreatorsMatchTheirTables)
{
    Matrix projection = Matrix::CreatePerspectiveFieldOfView(1.0f, 2.0f, 1.0f, 11.0f);
    EXPECT_EQ(projection.M44, 0.0f);
    EXPECT_EQ(projection.M34, -1.0f);
    EXPECT_FLOAT_EQ(projection.M33, -1.1f);
    EXPECT_FLOAT_EQ(projection.M43, -1.1f);
    projection.setTranslation(Vector3(1, 2, 3));
    EXPECT_EQ(projection.M44, 1.0f);
    EXPECT_EQ(projection.getTranslation().Z, 3.0f);

    Matrix m = Matrix::getIdentity();
    m.setForward(Vector3(0, 0, 5));
    EXPECT_EQ(m.M33, -5.0f);
    EXPECT_EQ(m.getBackward().Z, -5.0f);
    EXPECT_EQ(m.getDown().Y, -1.0f);

    const Matrix look = Matrix::CreateLookAt(Vector3(0, 0, 10), Vector3(0, 0, 0), Vector3::mUp);
    EXPECT_FALSE(Vector3::Transform(Vector3(0, 0, 0), look) != Vector3(0, 0, -10));

    const Matrix ortho = Matrix::CreateOrthographicOffCenter(0, 640, 360, 0, 0, 1);
    const Vector3 corner = Vector3::Transform(Vector3(640, 360, 0), ortho);
    EXPECT_FLOAT_EQ(corner.X, 1.0f);
    EXPECT_FLOAT_EQ(corner.Y, -1.0f);
    EXPECT_EQ(Matrix::CreateOrthographic(4, 2, 1, 3).M11, 0.5f);

    // Reflection in the plane y = 1 given with an unnormalised normal.
    const Matrix mirror = Matrix::CreateReflection(Plane(0, 2, 0, -2));
    EXPECT_FALSE(Vector3::Transform(Vector3(1, 3, 0), mirror) != Vector3(1, -1, 0));

    EXPECT_TRUE(Matrix::Lerp(Matrix(), Matrix::getIdentity(), 0.5f) ==
                Matrix(0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f));
    EXPECT_FALSE(Matrix() == Matrix::getIdentity());
}

TEST(Matrix, FromPhysicsTransformRotatesThenTranslates)
{
    b2Transform transform(b2Vec2(3, 4), b2Rot(0.5f));
    ExpectNear(Matrix(transform), Matrix::CreateRotationZ(0.5f) * Matrix::CreateTranslation(3, 4, 0));
}

// Every body's matrix is made from its transform each step and replays must not change: it is the
// full product of the rotation by the transform's angle and the translation, bit for bit, signed
// zeros and a position that is not a number included.
TEST(Matrix, FromPhysicsTransformIsTheFullProductBitForBit)
{
    const float nan = std::nanf("");
    const b2Transform cases[] = {
        b2Transform(b2Vec2(3, 4), b2Rot(0.5f)),
        b2Transform(b2Vec2(-0.0f, 0.0f), b2Rot(0.0f)),
        b2Transform(b2Vec2(0.0f, -0.0f), b2Rot(-0.0f)),
        b2Transform(b2Vec2(-1234.5f, 987.25f), b2Rot(3.14159265f)),
        b2Transform(b2Vec2(1e30f, -1e-30f), b2Rot(-3.14159265f)),
        b2Transform(b2Vec2(17.0f, -2.5f), b2Rot(1.5707964f)),
        b2Transform(b2Vec2(nan, 2.0f), b2Rot(-1.25f)),
    };
    for (const b2Transform& transform : cases) {
        const Matrix made(transform);
        const Matrix full = Matrix::CreateRotationZ(std::atan2(transform.q.s, transform.q.c)) *
                            Matrix::CreateTranslation(transform.p.x, transform.p.y, 0.0f);
        EXPECT_EQ(std::memcmp(&made, &full, sizeof(Matrix)), 0)
            << "at (" << transform.p.x << ", " << transform.p.y << ") turned " << transform.q.GetAngle();
        // Made from the rotation's terms, kept from another position with the same rotation.
        const b2Transform elsewhere(b2Vec2(-5.5f, 0.25f), transform.q);
        const Matrix fromTerms(transform, Matrix::RotationOfTransform(elsewhere));
        EXPECT_EQ(std::memcmp(&fromTerms, &full, sizeof(Matrix)), 0)
            << "from the terms at (" << transform.p.x << ", " << transform.p.y << ") turned "
            << transform.q.GetAngle();
    }
}

// Whatever rotation terms a caller keeps, the matrix made from them and a position is the full
// product of their rotation block by the translation, bit for bit: signed zeros in either term or
// the position, the smallest numbers, and infinities and NaNs in any of the four.
TEST(Matrix, FromRotationTermsIsTheFullProductBitForBit)
{
    const float nan = std::nanf("");
    const float inf = INFINITY;
    const float tiny = 1e-45f;
    struct Case {
        float c, s, x, y;
    };
    const Case cases[] = {
        {0.8775826f, 0.47942555f, 3.0f, 4.0f},
        {1.0f, -0.0f, -0.0f, -0.0f},
        {1.0f, 0.0f, 0.0f, -0.0f},
        {-0.0f, 1.0f, 5.0f, -6.0f},
        {0.0f, -0.0f, -0.0f, 0.0f},
        {-1.0f, -8.742278e-8f, tiny, -tiny},
        {tiny, -tiny, 1e30f, -1e-30f},
        {-0.0f, -0.0f, -0.0f, -0.0f},
        {0.5f, 0.5f, inf, 2.0f},
        {0.5f, 0.5f, 2.0f, -inf},
        {inf, 0.25f, 1.0f, 1.0f},
        {0.25f, nan, 1.0f, 1.0f},
        {0.6f, 0.8f, nan, -nan},
    };
    for (const Case& k : cases) {
        const Matrix rotation(k.c, k.s, 0, 0, -k.s, k.c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
        const Matrix full = rotation * Matrix::CreateTranslation(k.x, k.y, 0.0f);
        Matrix::RotationZTerms terms;
        terms.mfCos = k.c;
        terms.mfSin = k.s;
        const Matrix made(b2Transform(b2Vec2(k.x, k.y), b2Rot(0.0f)), terms);
        EXPECT_EQ(std::memcmp(&made, &full, sizeof(Matrix)), 0)
            << "cosine " << k.c << " sine " << k.s << " at (" << k.x << ", " << k.y << ")";
    }
}
