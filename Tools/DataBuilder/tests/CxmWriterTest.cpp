/*
 * Builds the default cube model in memory and checks the bytes against fixed offsets, then checks
 * which name lengths the writer accepts. U32 and F32 index the buffer without a bounds check, so
 * the first test asserts the exact size before it reads a field through them.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "DataBuilder/CxmWriter.h"
#include "DataBuilder/DefaultModels.h"

namespace {

uint32_t U32(const std::vector<uint8_t>& b, size_t at)
{
    // The lowest byte comes first: 28 00 00 00 in hex reads as 40. Each byte is widened before its
    // shift so that a high top byte cannot run into the sign bit of an int.
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

float F32(const std::vector<uint8_t>& b, size_t at)
{
    const uint32_t bits = U32(b, at);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

TEST(CxmWriter, FieldsLieAtTheirOffsets)
{
    const DataBuilder::CxmModel cube = DataBuilder::BuildCubeModel();
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(DataBuilder::BuildCxm(cube, &bytes, &error)) << error;
    ASSERT_EQ(bytes.size(), 40u + 2 * 224 + 24 * 32 + 34 * 2 + 2 * 12);
    EXPECT_EQ(std::memcmp(bytes.data(), "CXM-", 4), 0);
    EXPECT_EQ(U32(bytes, 4), 4u);
    EXPECT_EQ(U32(bytes, 8), 2u);
    EXPECT_EQ(U32(bytes, 12), 24u);
    EXPECT_EQ(U32(bytes, 16), 34u);
    EXPECT_EQ(U32(bytes, 20), 2u);
    EXPECT_FLOAT_EQ(F32(bytes, 36), cube.boundingSphere[3]);

    const size_t glow = 40 + 224; // the second material
    EXPECT_FLOAT_EQ(F32(bytes, glow + 20), 0.9f);
    EXPECT_FLOAT_EQ(F32(bytes, glow + 32), 0.6f); // emissive factor
    EXPECT_STREQ(reinterpret_cast<const char*>(&bytes[glow + 64]), "DrawIlluminance");
    EXPECT_STREQ(reinterpret_cast<const char*>(&bytes[glow + 96]), "cube.png");
    EXPECT_FLOAT_EQ(F32(bytes, 40 + 48), 24.0f); // shininess of the first
    EXPECT_FLOAT_EQ(F32(bytes, 40 + 52), 0.6f);
    for (size_t at : {size_t(0), size_t(16), size_t(36), size_t(44), size_t(224 - 1)})
        EXPECT_EQ(bytes[glow + at], 0) << at;

    // The two 12-byte parts end the file: 1348 - 24 = 1324, so the second starts at 1336. Its
    // indices 30 to 33 are the last of the 34.
    const size_t parts = bytes.size() - 24;
    EXPECT_EQ(bytes[parts + 12], 1); // second part: strip
    EXPECT_EQ(bytes[parts + 12 + 2], 1); // material 1
    EXPECT_EQ(bytes[parts + 12 + 4], 30); // first index
    EXPECT_EQ(bytes[parts + 12 + 6], 4); // index count
}

TEST(CxmWriter, RefusesNamesThatDoNotFit)
{
    DataBuilder::CxmModel model = DataBuilder::BuildCubeModel();
    std::vector<uint8_t> bytes;
    std::string error;
    // The name field spans offsets 64 to 96 of a material, so 31 characters and the closing zero
    // just fit.
    model.materials[0].effectName = std::string(31, 'E');
    EXPECT_TRUE(DataBuilder::BuildCxm(model, &bytes, &error));
    model.materials[0].effectName = std::string(32, 'E');
    EXPECT_FALSE(DataBuilder::BuildCxm(model, &bytes, &error));
    EXPECT_FALSE(error.empty());
    // A valid effect name goes back in, so the refusal below can only come from the texture name.
    model.materials[0].effectName = "DrawModel";
    model.materials[0].textureName = std::string(128, 'T');
    EXPECT_FALSE(DataBuilder::BuildCxm(model, &bytes, &error));
}

} // namespace
