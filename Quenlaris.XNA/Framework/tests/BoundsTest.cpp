/*
 * Checks rays, spheres, boxes and frustums against values worked out by hand, along with their
 * equality and hashes. Intersection and containment run through tables of cases, each of which
 * makes a fresh object and compares its result. Exact comparisons are used where the precise value
 * matters, such as hashes and starting bounds, and tolerances where arithmetic may round.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "XnaFramework/BoundingBox.h"
#include "XnaFramework/BoundingFrustum.h"
#include "XnaFramework/BoundingSphere.h"
#include "XnaFramework/Ray.h"

using namespace Microsoft::Xna::Framework;

namespace {

void ExpectVector(const Vector3& v, float x, float y, float z)
{
    EXPECT_NEAR(v.X, x, 1e-5f);
    EXPECT_NEAR(v.Y, y, 1e-5f);
    EXPECT_NEAR(v.Z, z, 1e-5f);
}

} // namespace

TEST(Ray, DirectionIsStoredFirst)
{
    const Ray ray(Vector3(1, 2, 3), Vector3(4, 5, 6));
    // The constructor takes the position first, but memory must hold Direction first: index 0
    // reads 4, and index 3, just after Direction's three floats, reads Position.X, which is 1.
    const float* fields = &ray.Direction.X;
    EXPECT_EQ(fields[0], 4.0f);
    EXPECT_EQ(fields[3], 1.0f);
    EXPECT_EQ(ray.GetHashCode(), -1);
    EXPECT_EQ(ray.ToString(), "Ray.ToString()");
    EXPECT_FALSE(ray.Equals(nullptr));
    EXPECT_TRUE(ray.Equals(&ray));
}

TEST(Ray, PlaneIntersections)
{
    // The plane y = 0 with its normal pointing up. For the first case d is -2 and t is (0 - 5) /
    // -2 = 2.5. In the last, t is -0.000005, which lies within the -1e-5 tolerance and is raised
    // to 0.
    const Plane ground(0, 1, 0, 0);
    struct Case {
        Vector3 position, direction;
        bool hit;
        float distance;
    } cases[] = {
        {{0, 5, 0}, {0, -2, 0}, true, 2.5f}, // in units of the direction's length
        {{0, 5, 0}, {1, 0.000001f, 0}, false, 0}, // parallel
        {{0, 5, 0}, {0, 1, 0}, false, 0}, // plane behind
        {{0, 0.000005f, 0}, {0, 1, 0}, true, 0.0f}, // plane just behind the start: distance 0
    };
    for (const Case& c : cases) {
        // No case yields -7, so finding it afterwards proves that a miss did not write the
        // distance.
        float distance = -7.0f;
        EXPECT_EQ(Ray(c.position, c.direction).Intersects(ground, distance), c.hit);
        EXPECT_FLOAT_EQ(distance, c.hit ? c.distance : -7.0f);
    }
}

TEST(Ray, SphereIntersections)
{
    // The first case gives b = -10, c = 24 and a discriminant of 4, hence roots 4 and 6. Pointing
    // away turns the roots into -4 and -6, both behind the start. Passing by gives c = 33 and a
    // discriminant of 100 - 132, so there is no root at all.
    const BoundingSphere sphere(Vector3(0, 0, 0), 1.0f);
    struct Case {
        Vector3 position, direction;
        bool hit;
        float distance;
    } cases[] = {
        {{0, 0, 5}, {0, 0, -3}, true, 4.0f}, // along the normalised direction
        {{0, 0, 0.5f}, {0, 0, -1}, true, 1.5f}, // from inside: the far intersection
        {{0, 0, 5}, {0, 0, 1}, false, 0}, // pointing away
        {{0, 3, 5}, {0, 0, -1}, false, 0}, // passing by
    };
    for (const Case& c : cases) {
        float distance = -7.0f;
        EXPECT_EQ(Ray(c.position, c.direction).Intersects(sphere, distance), c.hit);
        EXPECT_FLOAT_EQ(distance, c.hit ? c.distance : -7.0f);
    }
}

TEST(BoundingSphere, MergeAndTransform)
{
    const BoundingSphere big(Vector3(0, 0, 0), 5.0f), small(Vector3(1, 0, 0), 1.0f);
    // The small sphere lies wholly within the big one, so the merge must return the big one
    // unchanged, in either argument order.
    EXPECT_TRUE(BoundingSphere::CreateMerged(big, small).Equals(&big));
    EXPECT_TRUE(BoundingSphere::CreateMerged(small, big).Equals(&big));
    // Along X the two spheres cover -1 to 5, hence centre 2 and radius 3.
    const BoundingSphere merged = BoundingSphere::CreateMerged(BoundingSphere(Vector3(0, 0, 0), 1),
                                                               BoundingSphere(Vector3(4, 0, 0), 1));
    ExpectVector(merged.Center, 2, 0, 0);
    EXPECT_FLOAT_EQ(merged.Radius, 3.0f);

    // The centre goes through the whole matrix, while the radius grows by the largest of the three
    // scale factors, here 3, so that the result still encloses the stretched sphere.
    const BoundingSphere moved =
        small.Transform(Matrix::CreateScale(1, 3, 2) * Matrix::CreateTranslation(0, 1, 0));
    ExpectVector(moved.Center, 1, 1, 0);
    EXPECT_FLOAT_EQ(moved.Radius, 3.0f);
    // 2.9 truncates to 2, and the hash is one less.
    EXPECT_EQ(BoundingSphere(Vector3(), 2.9f).GetHashCode(), 1);
}

TEST(BoundingBox, CreateFromPointsStartsMaxAtTheSmallestNormalFloat)
{
    // With only negative coordinates no point exceeds the starting maximum, so Max keeps it, while
    // Min takes the smallest value of each axis separately.
    const Vector3 points[] = {{-3, -2, -1}, {-1, -5, -4}};
    const BoundingBox box = BoundingBox::CreateFromPoints(points, 2);
    ExpectVector(box.Min, -3, -5, -4);
    const float tiny = 1.1754944e-38f;
    EXPECT_EQ(box.Max.X, tiny);
    EXPECT_EQ(box.Max.Y, tiny);
    EXPECT_EQ(box.Max.Z, tiny);

    // With a count of zero both corners keep their starting values, which leaves Min above Max.
    const BoundingBox empty = BoundingBox::CreateFromPoints(nullptr, 0);
    EXPECT_EQ(empty.Min.X, std::numeric_limits<float>::max());
    EXPECT_EQ(empty.Max.Y, tiny);
    EXPECT_EQ(empty.GetHashCode(), -2);
    EXPECT_TRUE(empty.Equals(&empty));
    EXPECT_FALSE(empty.Equals(&box));
    EXPECT_FALSE(empty.Equals(nullptr));
}

TEST(BoundingFrustum, OrthographicCornersAndPlanes)
{
    const BoundingFrustum frustum(Matrix::CreateOrthographicOffCenter(-1, 1, -2, 2, 1, 3));
    // The view looks down negative Z, so near 1 and far 3 become z = -1 and z = -3. The near four
    // corners come first, and each group runs top left, top right, bottom right, bottom left.
    const float expected[8][3] = {{-1, 2, -1}, {1, 2, -1}, {1, -2, -1}, {-1, -2, -1},
                                  {-1, 2, -3}, {1, 2, -3}, {1, -2, -3}, {-1, -2, -3}};
    for (int i = 0; i < 8; ++i)
        ExpectVector(frustum.GetCorners()[i], expected[i][0], expected[i][1], expected[i][2]);
    // Plane normals point out of the frustum: z + 1 is 0 on the near plane and -1 at the inner
    // point z = -2.
    const Plane& nearPlane = frustum.maPlanes[BoundingFrustum::E_NEAR];
    ExpectVector(nearPlane.Normal, 0, 0, 1);
    EXPECT_FLOAT_EQ(nearPlane.D, 1.0f);
}

TEST(BoundingFrustum, SphereContainment)
{
    const BoundingFrustum frustum(Matrix::CreateOrthographicOffCenter(-1, 1, -2, 2, 1, 3));
    struct Case {
        BoundingSphere sphere;
        ContainmentType::EContainmentType result;
    } cases[] = {
        {BoundingSphere(Vector3(0, 0, -2), 0.5f), ContainmentType::Contains},
        {BoundingSphere(Vector3(0, 0, -2), 1.5f), ContainmentType::Intersects},
        {BoundingSphere(Vector3(5, 0, -2), 1.0f), ContainmentType::Disjoint},
        // Exactly on a plane's outside at the radius: not disjoint.
        {BoundingSphere(Vector3(2, 0, -2), 1.0f), ContainmentType::Intersects},
    };
    for (const Case& c : cases) {
        // Starting from Contains means the Intersects and Disjoint cases pass only if the call
        // writes its result.
        ContainmentType::EContainmentType result = ContainmentType::Contains;
        frustum.Contains(c.sphere, result);
        EXPECT_EQ(result, c.result);
    }
}

TEST(BoundingFrustum, EqualityFollowsTheMatrix)
{
    const Matrix m = Matrix::CreatePerspectiveFieldOfView(1, 1.5f, 1, 100);
    const BoundingFrustum a(m), b(m), c(Matrix::CreateOrthographic(2, 2, 1, 3));
    EXPECT_TRUE(a.Equals(&b));
    EXPECT_FALSE(a.Equals(&c));
    EXPECT_FALSE(a.Equals(nullptr));
    // The frustum's hash is the truncated sum of these five elements, without the minus one that
    // planes and spheres apply.
    EXPECT_EQ(a.GetHashCode(), static_cast<int>(m.M11 + m.M22 + m.M33 + m.M34 + m.M43));
    EXPECT_EQ(Plane(0, 1, 0, 3.7f).GetHashCode(), 2);
    // Truncation goes towards zero, so -3.7 becomes -3 and then -4; rounding down would have given
    // -5.
    EXPECT_EQ(Plane(0, 1, 0, -3.7f).GetHashCode(), -4);
    EXPECT_EQ(Plane().ToString(), "");
}

TEST(ValueTypes, HashCodesOfNumbersBeyondTheIntRange)
{
    // Truncation held to the int range (NaN gives 0), then minus one wrapping as 32-bit
    // arithmetic does.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float huge = 1e30f;
    const int largest = std::numeric_limits<int>::max();
    // 1e30 is held to 2147483647 and becomes 2147483646. Both -1e30 and -2147483648 land on the
    // smallest int, where subtracting one wraps round to the largest.
    struct Case {
        float value;
        int planeHash;
    } const cases[] = {{huge, largest - 1}, {-huge, largest}, {nan, -1}, {-2147483648.0f, largest}};
    for (const Case& c : cases) {
        EXPECT_EQ(Plane(0, 1, 0, c.value).GetHashCode(), c.planeHash) << c.value;
        EXPECT_EQ(BoundingSphere(Vector3(), c.value).GetHashCode(), c.planeHash) << c.value;
    }
    // The diagonal elements add up to 3e30, which is held to the largest int and stays there.
    const BoundingFrustum infinite(Matrix(huge, 0, 0, 0, 0, huge, 0, 0, 0, 0, huge, 0, 0, 0, 0, huge));
    EXPECT_EQ(infinite.GetHashCode(), largest);
}
