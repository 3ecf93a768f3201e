/*
 * Checks the model file reader against files made by the data builder's own writer, so both must
 * agree on the layout. Each test builds the cube model, then reads it back whole, cuts it short,
 * or spoils one thing in the model or its bytes. Load() is expected to refuse arrays that do not
 * fit, while a fault within one part is left for CheckPart() to name.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "DataBuilder/CxmWriter.h"
#include "DataBuilder/DefaultModels.h"
#include "Vdl/CXMFile.h"

using Zarvo::Graphics::CXMFile;

namespace {

// A failed build is recorded but does not stop the test, as the fatal assertions cannot be used in
// a function that returns a value.
std::vector<uint8_t> Build(const DataBuilder::CxmModel& model)
{
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(DataBuilder::BuildCxm(model, &bytes, &error)) << error;
    return bytes;
}

TEST(CXMFile, ReadsTheWrittenCube)
{
    const DataBuilder::CxmModel cube = DataBuilder::BuildCubeModel();
    const std::vector<uint8_t> bytes = Build(cube);
    CXMFile file;
    ASSERT_TRUE(file.Load(bytes.data(), bytes.size())) << file.GetError();
    const uint32_t magic = file.GetMagic();
    // Compares the bytes as they lie in memory, so the order in the file is tested and not the
    // number they make.
    EXPECT_EQ(std::memcmp(&magic, "CXM-", 4), 0);
    EXPECT_EQ(file.GetVersion(), 4u);
    EXPECT_EQ(file.GetMaterialCount(), 2u);
    EXPECT_EQ(file.GetVertexCount(), 24u);
    EXPECT_EQ(file.GetIndexCount(), 34u);
    EXPECT_EQ(file.GetPartCount(), 2u);
    EXPECT_FLOAT_EQ(file.GetBoundingSphere()[3], cube.boundingSphere[3]);

    CXMFile::Material material;
    file.GetMaterial(1, &material);
    EXPECT_STREQ(material.macEffectName, "DrawIlluminance");
    EXPECT_STREQ(material.macTextureName, "cube.png");
    EXPECT_FLOAT_EQ(material.mafEmissive[3], cube.materials[1].emissive[3]);
    file.GetMaterial(0, &material);
    EXPECT_FLOAT_EQ(material.mfShininess, 24.0f);
    EXPECT_FLOAT_EQ(material.mafSpecular[2], 0.6f);

    const CXMFile::Part strip = file.GetPart(1);
    EXPECT_EQ(strip.muLayout, 1);
    EXPECT_EQ(strip.muMaterial, 1);
    // 30 + 4 = 34: the strip runs to the very end of the indices.
    EXPECT_EQ(strip.muFirstIndex, 30);
    EXPECT_EQ(strip.muIndexCount, 4);
    std::vector<float> vertices(24 * 8);
    file.DecodeVertices(vertices.data());
    // With 8 floats a vertex this is float 191, the last of 192, so decoding must have reached the
    // end.
    EXPECT_FLOAT_EQ(vertices[8 * 23 + 7], cube.vertices[23].texCoord[1]);
    EXPECT_EQ(file.GetIndex(33), 22);
    EXPECT_EQ(file.CheckPart(0), CXMFile::PART_OK);
    EXPECT_EQ(file.CheckPart(1), CXMFile::PART_OK);
}

TEST(CXMFile, ArraysMustFitTheEntry)
{
    const std::vector<uint8_t> bytes = Build(DataBuilder::BuildCubeModel());
    CXMFile file;
    EXPECT_FALSE(file.Load(bytes.data(), 39));
    EXPECT_FALSE(file.Load(bytes.data(), bytes.size() - 1));
    // The failed load leaves no parts behind, and the same object can then load the full file.
    EXPECT_EQ(file.GetPartCount(), 0u);
    EXPECT_TRUE(file.Load(bytes.data(), bytes.size()));

    // Counts whose products pass 32 bits.
    std::vector<uint8_t> huge = bytes;
    for (int field : {8, 12, 16, 20}) {
        // Starts again from the good bytes, so that one count at a time is 0xFFFFFFFF.
        huge = bytes;
        std::memset(&huge[field], 0xFF, 4);
        EXPECT_FALSE(file.Load(huge.data(), huge.size())) << field;
    }
}

TEST(CXMFile, FaultyPartsAreNamed)
{
    struct Case {
        const char* what;
        void (*change)(DataBuilder::CxmModel&);
        CXMFile::EPartFault fault;
    };
    // Each change just passes a limit of part 1: material 2 where 0 and 1 exist, indices 30 to 34
    // where 33 is the last, vertex 24 where 23 is the last. With one material left, part 1 still
    // names material 1, yet the missing material of its own is the fault expected.
    const Case cases[] = {
        {"part without its own material", [](DataBuilder::CxmModel& m) { m.materials.resize(1); },
         CXMFile::PART_NO_OWN_MATERIAL},
        {"material number", [](DataBuilder::CxmModel& m) { m.parts[1].material = 2; },
         CXMFile::PART_BAD_MATERIAL},
        {"range", [](DataBuilder::CxmModel& m) { m.parts[1].indexCount = 5; }, CXMFile::PART_BAD_RANGE},
        {"index", [](DataBuilder::CxmModel& m) { m.indices[31] = 24; }, CXMFile::PART_BAD_INDEX},
    };
    for (const Case& c : cases) {
        DataBuilder::CxmModel model = DataBuilder::BuildCubeModel();
        c.change(model);
        const std::vector<uint8_t> bytes = Build(model);
        CXMFile file;
        // The file must still load, and part 0 stay usable, when part 1 is at fault.
        ASSERT_TRUE(file.Load(bytes.data(), bytes.size())) << c.what;
        EXPECT_EQ(file.CheckPart(0), CXMFile::PART_OK) << c.what;
        EXPECT_EQ(file.CheckPart(1), c.fault) << c.what;
    }

    // An effect name filling its 32 bytes has no terminator.
    std::vector<uint8_t> bytes = Build(DataBuilder::BuildCubeModel());
    // 40 bytes come before the materials and each takes 224, so this is the name at byte 64 of
    // material 1.
    std::memset(&bytes[40 + 224 + 64], 'A', 32);
    CXMFile file;
    ASSERT_TRUE(file.Load(bytes.data(), bytes.size()));
    EXPECT_EQ(file.CheckPart(1), CXMFile::PART_BAD_EFFECT_NAME);
    CXMFile::Material material;
    file.GetMaterial(1, &material);
    EXPECT_FALSE(material.mbEffectNameTerminated);
    // Without a terminator the name reads as empty instead of running on into the bytes behind it.
    EXPECT_STREQ(material.macEffectName, "");
}

} // namespace
