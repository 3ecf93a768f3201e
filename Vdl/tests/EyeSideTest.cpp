// Telling on the CPU which side of a triangle the eye sees: every triangle reported as culled is
// one whose corners wind on the screen the culled way (worked out from its clip coordinates, as
// the device does), every triangle clearly turned that way is reported, and one seen edge on is
// left for the device, under perspective and orthographic cameras, mirrored or not.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "EyeSide.h"
#include "XnaFramework/Matrix.h"
#include "XnaFramework/Vector3.h"

namespace Vdl = Quenlaris::Vdl;
using Microsoft::Xna::Framework::Matrix;
using Microsoft::Xna::Framework::Vector3;

namespace {

struct Camera {
    const char* name;
    Matrix viewProjection;
    // The eye in the world, or for an orthographic camera the way towards it.
    Vector3 eye;
    bool orthographic;
    // -1 where the projection mirrors the screen, which turns every winding round.
    double screenTurn;
};

const float* Floats(const Matrix& m)
{
    return &m.M11;
}

// The determinant of the corners' clip x, y and w: positive where they wind anticlockwise on the
// screen (the device's front faces), as long as every w is above zero.
double ScreenWinding(const Matrix& viewProjection, const float* corners[3], bool* inFront)
{
    const float* m = Floats(viewProjection);
    double clip[3][3];
    *inFront = true;
    for (int k = 0; k < 3; ++k) {
        const int rows[3] = {0, 1, 3};
        for (int r = 0; r < 3; ++r)
            clip[k][r] = double(m[rows[r]]) * corners[k][0] + double(m[4 + rows[r]]) * corners[k][1] +
                         double(m[8 + rows[r]]) * corners[k][2] + m[12 + rows[r]];
        *inFront = *inFront && clip[k][2] > 0.0;
    }
    return clip[0][0] * (clip[1][1] * clip[2][2] - clip[1][2] * clip[2][1]) -
           clip[0][1] * (clip[1][0] * clip[2][2] - clip[1][2] * clip[2][0]) +
           clip[0][2] * (clip[1][0] * clip[2][1] - clip[1][1] * clip[2][0]);
}

// The cosine between the triangle's normal and the way to the eye.
double FacingCosine(const Camera& camera, const float* p[3])
{
    const double u[3] = {p[1][0] - p[0][0], p[1][1] - p[0][1], p[1][2] - p[0][2]};
    const double v[3] = {p[2][0] - p[0][0], p[2][1] - p[0][1], p[2][2] - p[0][2]};
    const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    double d[3] = {camera.eye.X, camera.eye.Y, camera.eye.Z};
    if (!camera.orthographic)
        for (int i = 0; i < 3; ++i)
            d[i] -= p[0][i];
    const double dot = n[0] * d[0] + n[1] * d[1] + n[2] * d[2];
    const double lengths =
        std::sqrt((n[0] * n[0] + n[1] * n[1] + n[2] * n[2]) * (d[0] * d[0] + d[1] * d[1] + d[2] * d[2]));
    return lengths > 0.0 ? dot / lengths : 0.0;
}

std::vector<Camera> Cameras()
{
    const Vector3 eye(0.0f, 3.0f, 9.0f), below(2.0f, -6.0f, 4.0f), up(0.0f, 1.0f, 0.0f);
    const Matrix perspective = Matrix::CreatePerspectiveFieldOfView(0.8f, 640.0f / 360.0f, 0.5f, 30.0f);
    const Matrix view = Matrix::CreateLookAt(eye, Vector3(), up);
    const Matrix mirror = Matrix::CreateScale(-1.0f, 1.0f, 1.0f);
    Vector3 towards = eye;
    towards.Normalize();
    return {
        {"perspective", view * perspective, eye, false, 1.0},
        {"perspective from below", Matrix::CreateLookAt(below, Vector3(), up) * perspective, below, false,
         1.0},
        // A mirror after the projection: the same eye, every winding on the screen turned round.
        {"perspective mirrored on the screen", view * perspective * mirror, eye, false, -1.0},
        {"orthographic", view * Matrix::CreateOrthographic(12.0f, 8.0f, 0.5f, 30.0f), towards, true, 1.0},
    };
}

TEST(EyeSideTest, LeavesOutOnlyAndAllTheTrianglesClearlyTurnedTheCulledWay)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(-3.0f, 3.0f);
    for (const Camera& camera : Cameras()) {
        for (Vdl::eCullMode cull : {Vdl::CULL_BACK, Vdl::CULL_FRONT}) {
            SCOPED_TRACE(std::string(camera.name) +
                         (cull == Vdl::CULL_BACK ? ", culling the back" : ", culling the front"));
            const Vdl::EyeSide side(Floats(camera.viewProjection), cull);
            ASSERT_TRUE(side.IsCulling());
            int culled = 0, tried = 0;
            for (int t = 0; t < 4000; ++t) {
                float corners[3][3];
                for (auto& corner : corners)
                    for (float& c : corner)
                        c = place(random);
                const float* p[3] = {corners[0], corners[1], corners[2]};
                bool inFront = false;
                const double winding = ScreenWinding(camera.viewProjection, p, &inFront);
                ASSERT_TRUE(inFront);
                const bool deviceCulls = cull == Vdl::CULL_BACK ? winding < 0.0 : winding > 0.0;
                const bool left = side.IsClearlyCulled(p[0], p[1], p[2]);
                ++tried;
                culled += left ? 1 : 0;
                if (left) {
                    EXPECT_TRUE(deviceCulls) << "triangle " << t << " is drawn by the device";
                }
                // Facing the eye winds anticlockwise on the screen, unless the screen is mirrored.
                const double cosine = FacingCosine(camera, p) * camera.screenTurn;
                const bool clearlyCulled = cull == Vdl::CULL_BACK ? cosine < -0.05 : cosine > 0.05;
                if (clearlyCulled) {
                    EXPECT_TRUE(left) << "triangle " << t << " at a cosine of " << cosine << " is kept";
                }
            }
            EXPECT_GT(culled, tried / 4) << "a fair share of random triangles turn either way";
        }
    }
}

TEST(EyeSideTest, KeepsATriangleSeenEdgeOn)
{
    const Camera camera = Cameras()[0];
    // A triangle in the plane through the eye: the eye sees neither side.
    const float p0[3] = {0.0f, 3.0f, 1.0f}, p1[3] = {0.0f, 0.0f, 0.0f}, p2[3] = {0.0f, 1.5f, -2.0f};
    for (Vdl::eCullMode cull : {Vdl::CULL_BACK, Vdl::CULL_FRONT}) {
        const Vdl::EyeSide side(Floats(camera.viewProjection), cull);
        EXPECT_FALSE(side.IsClearlyCulled(p0, p1, p2));
        EXPECT_FALSE(side.IsClearlyCulled(p0, p2, p1));
    }
}

TEST(EyeSideTest, CullsNothingWithoutAFaceToCullOrAnEye)
{
    const Matrix viewProjection = Cameras()[0].viewProjection;
    EXPECT_FALSE(Vdl::EyeSide(Floats(viewProjection), Vdl::CULL_NONE).IsCulling());
    EXPECT_FALSE(Vdl::EyeSide(nullptr, Vdl::CULL_BACK).IsCulling());
    const float flat[16] = {};
    EXPECT_FALSE(Vdl::EyeSide(flat, Vdl::CULL_BACK).IsCulling());
    float broken[16];
    std::memcpy(broken, Floats(viewProjection), sizeof broken);
    broken[0] = std::nanf("");
    EXPECT_FALSE(Vdl::EyeSide(broken, Vdl::CULL_BACK).IsCulling());
}

} // namespace
