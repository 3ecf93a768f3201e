// Sharing equal vertices: each index reads, bit for bit, the vertex it read before; the vertices
// kept are the first of each set of equal ones, in their order; only vertices equal in every bit
// (not merely in value, as 0 and -0 are) share.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "SharedVertices.h"

namespace Vdl = Quenlaris::Vdl;

namespace {

constexpr size_t K_STRIDE = 3;

struct SharingCase {
    const char* reason;
    std::vector<float> vertices; // K_STRIDE floats each
    std::vector<uint16_t> indices;
    std::vector<float> expectedVertices;
};

std::vector<SharingCase> SharingCases()
{
    const float minusZero = -0.0f;
    return {
        {"a quad's two triangles repeat its diagonal's corners",
         {0, 0, 1, 1, 0, 1, 0, 1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 1},
         {0, 1, 2, 3, 4, 5},
         {0, 0, 1, 1, 0, 1, 0, 1, 1, 1, 1, 1}},
        {"vertices alike but in one float stay apart",
         {0, 0, 1, 0, 0, 2, 0, 0, 1},
         {2, 1, 0},
         {0, 0, 1, 0, 0, 2}},
        {"0 and -0 are equal in value, not in bits, and stay apart",
         {0, 0, 0, minusZero, 0, 0, 0, 0, 0},
         {0, 1, 2},
         {0, 0, 0, minusZero, 0, 0}},
        {"all vertices distinct: nothing changes", {1, 2, 3, 4, 5, 6}, {1, 0, 1}, {1, 2, 3, 4, 5, 6}},
        {"one vertex repeated throughout keeps the first",
         {7, 7, 7, 7, 7, 7, 7, 7, 7},
         {2, 1, 0, 2},
         {7, 7, 7}},
        {"a later repeat of an earlier vertex after others",
         {1, 1, 1, 2, 2, 2, 3, 3, 3, 1, 1, 1, 2, 2, 2},
         {4, 3, 2, 1, 0},
         {1, 1, 1, 2, 2, 2, 3, 3, 3}},
        {"no vertices", {}, {}, {}},
    };
}

bool SameVertexBits(const float* a, const float* b)
{
    return std::memcmp(a, b, K_STRIDE * sizeof(float)) == 0;
}

TEST(SharedVertices, EveryIndexReadsTheSameBitsFromTheFirstOfEachSetOfEqualVertices)
{
    for (const SharingCase& c : SharingCases()) {
        SCOPED_TRACE(c.reason);
        vystl::vector<float> vertices(c.vertices.begin(), c.vertices.end());
        vystl::vector<uint16_t> indices(c.indices.begin(), c.indices.end());
        const size_t kept = Vdl::ShareEqualVertices(&vertices, K_STRIDE, &indices);
        EXPECT_EQ(kept, c.expectedVertices.size() / K_STRIDE);
        ASSERT_EQ(vertices.size(), c.expectedVertices.size());
        // (memcmp is not given the null data of an empty vector.)
        EXPECT_TRUE(vertices.empty() || std::memcmp(vertices.data(), c.expectedVertices.data(),
                                                    vertices.size() * sizeof(float)) == 0);
        ASSERT_EQ(indices.size(), c.indices.size());
        for (size_t i = 0; i < indices.size(); ++i) {
            ASSERT_LT(indices[i], kept) << "index " << i;
            EXPECT_TRUE(
                SameVertexBits(&vertices[indices[i] * K_STRIDE], &c.vertices[c.indices[i] * K_STRIDE]))
                << "index " << i;
        }
        for (size_t a = 0; a < kept; ++a)
            for (size_t b = a + 1; b < kept; ++b)
                EXPECT_FALSE(SameVertexBits(&vertices[a * K_STRIDE], &vertices[b * K_STRIDE]))
                    << "vertices " << a << " and " << b << " are equal and both kept";
    }
}

// Indices outside every part are not checked when a model loads; one naming no vertex must not
// read past the sharing's tables, and stays as it was.
TEST(SharedVertices, AnIndexNamingNoVertexIsLeftAsItIs)
{
    vystl::vector<float> vertices = {5, 5, 5, 6, 6, 6, 5, 5, 5};
    vystl::vector<uint16_t> indices = {2, 65535, 1, 3};
    ASSERT_EQ(Vdl::ShareEqualVertices(&vertices, K_STRIDE, &indices), 2u);
    const std::vector<uint16_t> expected = {0, 65535, 1, 3};
    EXPECT_EQ(std::vector<uint16_t>(indices.begin(), indices.end()), expected);
}

} // namespace
