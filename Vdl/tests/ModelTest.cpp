/*
 * Tests how a model file becomes registered meshes that draw, from bytes to GL calls. A test
 * alters a built model in memory, packs it into the bundle's archive, prepares the registry with a
 * chosen shader set and registers the model by name. It then inspects the parts, buffers,
 * materials and textures, or draws under a recorder and counts the GL calls. The archive is
 * written before preparation and a recorder is opened only after loading, so what it counts comes
 * from the draw or the release under test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "TestSupport/BackEndTestSupport.h"
#include "DataBuilder/BigFileWriter.h"
#include "DataBuilder/CxmWriter.h"
#include "Platform/GLRecorder.h"
#include "Vdl/BufferRecord.h"
#include "Vdl/Effect.h"
#include "Vdl/Model.h"
#include "Vdl/ModelMesh.h"
#include "Vdl/Registry.h"
#include "Vdl/Texture.h"

namespace Vdl = Quenlaris::Vdl;
using Vdl::ModelMesh;
using Vdl::Registry;

namespace {

// Two parts of ten indices each over twelve vertices: a list and a strip.
DataBuilder::CxmModel TenIndexModel()
{
    DataBuilder::CxmModel model;
    model.vertices.resize(12);
    // The indices wrap at twelve to stay within the vertices: the first part reads 0 to 9, the
    // second 10, 11 and then 0 to 7.
    for (uint16_t i = 0; i < 20; ++i)
        model.indices.push_back(static_cast<uint16_t>(i % 12));
    DataBuilder::CxmMaterial material;
    material.effectName = "DrawModel";
    // Two equal materials rather than one shared, because a part that doesn't name the material of
    // its own number is left out at loading.
    model.materials = {material, material};
    model.parts.resize(2);
    // Ten indices are deliberately not a multiple of three: as a list they hold three whole
    // triangles and one index over, as a strip eight triangles (10 - 2).
    model.parts[0] = {0, 0, 0, 10, {7, 8}};
    model.parts[1] = {1, 1, 10, 10, {0, 0}};
    return model;
}

// Adds archive writing to the shared fixture. A test that needs its own models calls WriteArchive
// before Prepare; the others use the cube as it stands.
class ModelTest : public BackEndTest::BackEndTest {
protected:
    // Replaces MODELS.BIG with these entries (the cube stays first).
    void WriteArchive(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& extra)
    {
        // A failing ASSERT here leaves only this helper, not the calling test, which then goes on
        // with whatever archive is in place.
        DataBuilder::BigFileWriter archive;
        std::string error;
        std::vector<uint8_t> cube;
        ASSERT_TRUE(DataBuilder::BuildCxm(DataBuilder::BuildCubeModel(), &cube, &error)) << error;
        // With the cube kept in each archive, a test can still load a good model after its bad
        // ones.
        ASSERT_TRUE(archive.AddEntry("MODELS/CUBE.CXM", cube, &error)) << error;
        for (const auto& entry : extra)
            ASSERT_TRUE(archive.AddEntry(entry.first, entry.second, &error)) << error;
        ASSERT_TRUE(archive.Write(mBundle / "IOS" / "MODELS.BIG", &error)) << error;
    }

    static std::vector<uint8_t> Bytes(const DataBuilder::CxmModel& model)
    {
        std::vector<uint8_t> bytes;
        std::string error;
        // EXPECT, because ASSERT returns without a value and so can't be used in a function that
        // returns one.
        EXPECT_TRUE(DataBuilder::BuildCxm(model, &bytes, &error)) << error;
        return bytes;
    }

    // Every part's instance on its first technique, as the API layer's Begin leaves it.
    static void ChooseFirstTechniques(ModelMesh* mesh)
    {
        for (unsigned i = 0; i < mesh->GetPartCount(); ++i)
            mesh->GetEffectInstance(static_cast<int>(i))->SetCurrentTechnique(0);
    }
};

TEST_F(ModelTest, StripAndListPartsDrawTheirIndexCounts)
{
    WriteArchive({{"MODELS/TEN.CXM", Bytes(TenIndexModel())}});
    for (int preference : {1, 0}) {
        Prepare(preference);
        // The lower case, the backslash and the absent extension are all resolved: this finds the
        // entry MODELS/TEN.CXM.
        const unsigned id = RegisterModel("models\\ten");
        ModelMesh* mesh = Registry::GetModel(id)->GetMesh();
        ASSERT_NE(mesh, nullptr);
        ASSERT_EQ(mesh->GetPartCount(), 2u);
        EXPECT_EQ(mesh->GetPart(0)->muPrimitive, static_cast<unsigned>(GL_TRIANGLES));
        EXPECT_EQ(mesh->GetPart(0)->miPrimitiveCount, 3);
        EXPECT_EQ(mesh->GetPart(0)->mauExtra[0], 7);
        EXPECT_EQ(mesh->GetPart(0)->mauExtra[1], 8);
        EXPECT_EQ(mesh->GetPart(1)->muPrimitive, static_cast<unsigned>(GL_TRIANGLE_STRIP));
        EXPECT_EQ(mesh->GetPart(1)->miPrimitiveCount, 8);
        ChooseFirstTechniques(mesh);

        // Opened after registration, so that the calls made while loading aren't counted with
        // those of the draw.
        Platform::GLRecorder recorder;
        mesh->Draw();
        // First index 10 of the strip is byte offset 20 in the index buffer.
        EXPECT_EQ(recorder.Count("DrawElements(4, 9, 5123, 0)"), 1) << preference;
        EXPECT_EQ(recorder.Count("DrawElements(5, 10, 5123, 20)"), 1) << preference;
        EXPECT_EQ(recorder.Count("BindVertexArrayOES(" + std::to_string(mesh->GetVertexArray()) + ")"), 1);
        // The vertex array must be released last: the index buffer binding is part of its state,
        // so a later bind would otherwise change this mesh's array.
        EXPECT_EQ(recorder.GetCalls().back(), "BindVertexArrayOES(0)");
        recorder.Clear();
        mesh->DrawSimple();
        // Only simple-set parts have a simple class.
        EXPECT_EQ(recorder.Count("DrawElements"), preference == 0 ? 2 : 0);
    }
}

TEST_F(ModelTest, FreedIdsAreReused)
{
    Prepare(1);
    const unsigned a = RegisterModel("MODELS/CUBE");
    const unsigned b = RegisterModel("MODELS/CUBE");
    EXPECT_NE(a, b);
    Registry::UnregisterModel(a);
    EXPECT_EQ(Registry::GetModel(a), nullptr);
    const unsigned c = RegisterModel("MODELS/CUBE");
    // Registering one name twice gives two ids, yet an id that has been freed is handed out again
    // before a new one is made.
    EXPECT_EQ(c, a);
    // Freed in the order b, c, the ids come back as c, then b: last freed, first reused. Since c
    // equals a, both original ids are in use again at the end.
    Registry::UnregisterModel(b);
    Registry::UnregisterModel(c);
    EXPECT_EQ(RegisterModel("MODELS/CUBE"), c) << "the most recently freed id";
    EXPECT_EQ(RegisterModel("MODELS/CUBE"), b);
    Registry::UnregisterModel(12345); // unknown: nothing happens
}

TEST_F(ModelTest, UnreadableModelsAreRegisteredEmpty)
{
    const std::vector<uint8_t> cube = Bytes(DataBuilder::BuildCubeModel());
    // One byte short: the counts are all plausible and only the end of the data is lacking.
    std::vector<uint8_t> shortened(cube.begin(), cube.end() - 1);
    std::vector<uint8_t> huge = cube;
    // With all 32 bits set the count reads as 4294967295 when unsigned, far more vertices than the
    // file could hold.
    std::memset(&huge[12], 0xFF, 4); // vertex count
    // Twenty bytes keep the vertex count at byte 12 but have no room for the 24 vertices it
    // promises.
    std::vector<uint8_t> headerOnly(cube.begin(), cube.begin() + 20);
    WriteArchive({{"MODELS/SHORT.CXM", shortened},
                  {"MODELS/HUGE.CXM", huge},
                  {"MODELS/HEAD.CXM", headerOnly},
                  // Larger than the staging heap.
                  {"MODELS/BIG.CXM", std::vector<uint8_t>(Registry::K_STAGING_HEAP_SIZE + 1, 0)}});
    Prepare(1);
    for (const char* name : {"MODELS/NONE", "MODELS/SHORT", "MODELS/HUGE", "MODELS/HEAD", "MODELS/BIG"}) {
        // Captured afresh for each name, so that one model's message can't satisfy the check made
        // for the next.
        testing::internal::CaptureStderr();
        const unsigned id = RegisterModel(name);
        const std::string messages = testing::internal::GetCapturedStderr();
        Vdl::Model* model = Registry::GetModel(id);
        // A failed load still yields a valid id and a model object. Callers have to test the mesh
        // for null, not the model.
        ASSERT_NE(model, nullptr) << name;
        EXPECT_EQ(model->GetMesh(), nullptr) << name;
        EXPECT_EQ(model->GetMeshCount(), 0) << name;
        EXPECT_NE(messages.find("the model is empty"), std::string::npos) << name << ": " << messages;
    }
    // The staging heap is free again: the cube still loads.
    EXPECT_NE(Registry::GetModel(RegisterModel("MODELS/CUBE"))->GetMesh(), nullptr);
}

TEST_F(ModelTest, AModelTheArchiveLacksIsReportedOncePerEntry)
{
    Prepare(1);
    testing::internal::CaptureStderr();
    // The same entry however the name is spelled, then another.
    for (const char* name :
         {"MODELS/ABSENT_ONCE", "models\\Absent_Once", "MODELS/ABSENT_ONCE", "MODELS/ABSENT_TOO"})
        EXPECT_EQ(Registry::GetModel(RegisterModel(name))->GetMesh(), nullptr) << name;
    const std::string messages = testing::internal::GetCapturedStderr();
    size_t reports = 0;
    for (size_t at = messages.find("is not in the model archive"); at != std::string::npos;
         at = messages.find("is not in the model archive", at + 1))
        ++reports;
    // Four registrations but two entries: the first three spellings all resolve to
    // MODELS/ABSENT_ONCE.CXM, which is reported at the first of them only.
    EXPECT_EQ(reports, 2u) << messages;
    EXPECT_NE(messages.find("'MODELS/ABSENT_ONCE.CXM'"), std::string::npos) << messages;
    EXPECT_NE(messages.find("'MODELS/ABSENT_TOO.CXM'"), std::string::npos) << messages;
}

TEST_F(ModelTest, BadPartsAreLeftOutAndTheRestDrawn)
{
    struct Case {
        const char* what;
        void (*change)(DataBuilder::CxmModel&);
        const char* message;
    };
    // Each change spoils part 1 alone. The cube has 34 indices over 24 vertices: part 0 draws the
    // first 30, part 1 the four from 30 on. So a start at 31 would end at 35, past the last index,
    // and index 32 lies in part 1, where 99 is beyond the vertices. Material 9 is beyond the two
    // that exist, and in the last case part 1 names part 0's material.
    const Case cases[] = {
        {"unknown effect", [](DataBuilder::CxmModel& m) { m.materials[1].effectName = "NoSuchEffect"; },
         "no effect is named 'NoSuchEffect'"},
        {"material number", [](DataBuilder::CxmModel& m) { m.parts[1].material = 9; }, "material number"},
        {"range", [](DataBuilder::CxmModel& m) { m.parts[1].firstIndex = 31; }, "index range"},
        {"index", [](DataBuilder::CxmModel& m) { m.indices[32] = 99; }, "names no vertex"},
        {"own material", [](DataBuilder::CxmModel& m) { m.materials.resize(1), m.parts[1].material = 0; },
         "own number"},
    };
    std::vector<std::pair<std::string, std::vector<uint8_t>>> entries;
    for (size_t i = 0; i < std::size(cases); ++i) {
        DataBuilder::CxmModel model = DataBuilder::BuildCubeModel();
        cases[i].change(model);
        // The writer lets these faults through, so it is the loader that has to find them.
        entries.emplace_back("MODELS/BAD" + std::to_string(i) + ".CXM", Bytes(model));
    }
    WriteArchive(entries);
    Prepare(1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        testing::internal::CaptureStderr();
        const unsigned id = RegisterModel(("MODELS/BAD" + std::to_string(i)).c_str());
        const std::string messages = testing::internal::GetCapturedStderr();
        ModelMesh* mesh = Registry::GetModel(id)->GetMesh();
        ASSERT_NE(mesh, nullptr) << cases[i].what;
        EXPECT_EQ(mesh->GetPartCount(), 1u) << cases[i].what;
        EXPECT_NE(messages.find("part 1 is left out"), std::string::npos)
            << cases[i].what << ": " << messages;
        EXPECT_NE(messages.find(cases[i].message), std::string::npos) << cases[i].what << ": " << messages;
        ChooseFirstTechniques(mesh);
        Platform::GLRecorder recorder;
        mesh->Draw();
        EXPECT_EQ(recorder.Count("DrawElements(4, 30, 5123, 0)"), 1) << cases[i].what;
        // The count without arguments takes in draws of any kind, so this shows that nothing of
        // the part left out is drawn.
        EXPECT_EQ(recorder.Count("DrawElements"), 1) << cases[i].what;
    }
}

TEST_F(ModelTest, ShaderSetDecidesClassesAndEffects)
{
    struct Case {
        int preference;
        const char* effects[2];
        ModelMesh::ESimpleClass classes[2];
        unsigned flags;
    };
    // The same file gives different effects under each set. The flags follow the classes: 0 where
    // no part has a simple class, 3 where one is a model part and the other an illuminance part.
    const Case cases[] = {
        {1, {"DrawSpecular", "DrawIlluminance"}, {ModelMesh::SIMPLE_NONE, ModelMesh::SIMPLE_NONE}, 0},
        {0, {"DrawModel", "DrawIlluminance"}, {ModelMesh::SIMPLE_MODEL, ModelMesh::SIMPLE_ILLUMINANCE}, 3},
    };
    const DataBuilder::CxmModel source = DataBuilder::BuildCubeModel();
    for (const Case& c : cases) {
        Prepare(c.preference);
        const unsigned id = RegisterModel("Models/Cube");
        Vdl::Model* model = Registry::GetModel(id);
        EXPECT_EQ(model->GetFlags(), c.flags);
        EXPECT_EQ(model->GetMeshCount(), 1);
        ModelMesh* mesh = model->GetMesh();
        ASSERT_EQ(mesh->GetPartCount(), 2u);
        EXPECT_FLOAT_EQ(mesh->GetBoundingSphere()[3], source.boundingSphere[3]);
        for (int p = 0; p < 2; ++p) {
            EXPECT_STREQ(mesh->GetEffectInstance(p)->GetEffect()->GetName(), c.effects[p]) << c.preference;
            EXPECT_EQ(mesh->GetPart(static_cast<unsigned>(p))->meClass, c.classes[p]) << c.preference;
        }
        const float* emissive = mesh->GetPart(1)->mafEmissive;
        // The part carries the glow itself only under the simple set, where its illuminance effect
        // takes the glow as a global; under the full set this copy stays zero.
        EXPECT_FLOAT_EQ(emissive[3], c.preference == 0 ? source.materials[1].emissive[3] : 0.0f);
        // With two parts the valid numbers are 0 and 1; one past the end and a negative number
        // both give null.
        EXPECT_EQ(mesh->GetEffectInstance(2), nullptr);
        EXPECT_EQ(mesh->GetEffectInstance(-1), nullptr);
    }
}

TEST_F(ModelTest, EqualVerticesShareAndEachIndexReadsWhatTheFileGives)
{
    // A flat quad as two triangles of three corners each, repeating its diagonal's corners, and a
    // third triangle on three of the quad's corners facing the other way (other normals): only
    // whole vertices that are equal share.
    DataBuilder::CxmModel model;
    // Texture coordinates follow the position, so two vertices at one corner differ in their
    // normal alone.
    auto vertex = [](float x, float z, float ny) {
        DataBuilder::CxmVertex v;
        v.position = {x, 0.0f, z};
        v.normal = {0.0f, ny, 0.0f};
        v.texCoord = {x, z};
        return v;
    };
    model.vertices = {vertex(0, 0, 1), vertex(1, 0, 1),  vertex(0, 1, 1),  vertex(0, 1, 1), vertex(1, 0, 1),
                      vertex(1, 1, 1), vertex(0, 0, -1), vertex(0, 1, -1), vertex(1, 1, -1)};
    // The file names each of its nine vertices once, so whatever sharing the mesh shows was made
    // by the loader.
    model.indices = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    DataBuilder::CxmMaterial material;
    material.effectName = "DrawModel";
    model.materials = {material};
    model.parts = {{0, 0, 0, 9, {0, 0}}};
    WriteArchive({{"MODELS/QUAD.CXM", Bytes(model)}});
    Prepare(1);
    const unsigned id = RegisterModel("MODELS/QUAD");
    const ModelMesh* mesh = Registry::GetModel(id)->GetMesh();
    ASSERT_NE(mesh, nullptr);

    // Three floats of position, three of normal and two of texture coordinates: 32 bytes a vertex.
    constexpr size_t K_FLOATS = 8;
    const vystl::vector<float>& vertices = mesh->GetMergeVertices();
    const vystl::vector<uint16_t>& indices = mesh->GetMergeIndices();
    // Nine vertices less the two repeats, 3 (equal to 2) and 4 (equal to 1), leave seven, or 56
    // floats instead of 72.
    EXPECT_EQ(vertices.size(), 7 * K_FLOATS) << "the diagonal's two repeated corners share";
    ASSERT_EQ(indices.size(), model.indices.size());
    for (size_t i = 0; i < indices.size(); ++i) {
        // Fatal, because the comparison below would otherwise read past the end of the vertices.
        ASSERT_LT(size_t(indices[i]) * K_FLOATS, vertices.size());
        // Compares the vertex each index leads to, not the index itself, since merging is free to
        // renumber vertices.
        const DataBuilder::CxmVertex& given = model.vertices[model.indices[i]];
        float expected[K_FLOATS];
        std::memcpy(expected, given.position.data(), 3 * sizeof(float));
        std::memcpy(expected + 3, given.normal.data(), 3 * sizeof(float));
        std::memcpy(expected + 6, given.texCoord.data(), 2 * sizeof(float));
        EXPECT_EQ(std::memcmp(&vertices[indices[i] * K_FLOATS], expected, sizeof expected), 0)
            << "index " << i;
    }
    // The static buffers, which the draws of a mesh drawn alone read, hold the same.
    const Vdl::BufferRecord* vertexBuffer = Registry::GetVertexBuffer(mesh->GetVertexBuffer());
    const Vdl::BufferRecord* indexBuffer = Registry::GetIndexBuffer(mesh->GetIndexBuffer());
    ASSERT_NE(vertexBuffer, nullptr);
    ASSERT_NE(indexBuffer, nullptr);
    // The sizes must agree before the bytes are compared, as the comparison reads the buffer's
    // length from both sides.
    ASSERT_EQ(vertexBuffer->maData.size(), vertices.size() * sizeof(float));
    EXPECT_EQ(std::memcmp(vertexBuffer->maData.data(), vertices.data(), vertexBuffer->maData.size()), 0);
    ASSERT_EQ(indexBuffer->maData.size(), indices.size() * sizeof(uint16_t));
    EXPECT_EQ(std::memcmp(indexBuffer->maData.data(), indices.data(), indexBuffer->maData.size()), 0);
}

TEST_F(ModelTest, MaterialValuesTexturesAndBuffersLiveWithTheModel)
{
    Prepare(1);
    // Taken before loading, so that the check below measures only what this model adds: 24
    // vertices of 32 bytes, 768 in all.
    const size_t vertexTotal = Registry::GetTotalVertexBufferSize();
    const unsigned id = RegisterModel("MODELS/CUBE");
    ForgetModel(id);
    ModelMesh* mesh = Registry::GetModel(id)->GetMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(Registry::GetTotalVertexBufferSize(), vertexTotal + 24 * 32);
    ASSERT_NE(Registry::GetVertexBuffer(mesh->GetVertexBuffer()), nullptr);
    EXPECT_EQ(Registry::GetVertexBuffer(mesh->GetVertexBuffer())->muSize, 24u * 32);
    EXPECT_EQ(Registry::GetIndexBuffer(mesh->GetIndexBuffer())->muSize, 34u * 2);

    // Both materials name the one texture: two references, keyed without the data root.
    const unsigned texture = mesh->GetPart(0)->muTexture;
    // Checked first, since two parts without a texture would also compare equal.
    ASSERT_NE(texture, Registry::K_NO_TEXTURE);
    EXPECT_EQ(mesh->GetPart(1)->muTexture, texture);
    ASSERT_NE(Registry::GetTexture(texture), nullptr);
    EXPECT_EQ(Registry::GetTexture(texture)->GetReferenceCount(), 2);
    EXPECT_EQ(Registry::GetTexture(texture)->GetCrc32(), Vdl::Texture::GenerateCrc32("MODELS/CUBE.PVR"));
    EXPECT_EQ(Registry::GetTexture(texture)->GetWidth(), 64u);

    Vdl::EffectInstance* instance = mesh->GetEffectInstance(0);
    const Vdl::Shader* shader = instance->GetEffect()->GetTechnique(0);
    auto value = [&](const char* name) {
        return static_cast<const float*>(
            instance->GetValueMemory(0, static_cast<unsigned>(shader->GetParamDesc(name)->miIndex)));
    };
    EXPECT_EQ(
        std::vector<float>(value("m_SpecularColourAndShininess"), value("m_SpecularColourAndShininess") + 4),
        (std::vector<float>{0.6f, 0.6f, 0.6f, 24.0f}));
    int sampler;
    // The sampler's value is an integer, the texture's registry id, so its bytes are copied;
    // reading it through the float pointer would give another number.
    std::memcpy(&sampler, value("TextureSampler"), sizeof sampler);
    EXPECT_EQ(sampler, static_cast<int>(texture));

    // Read while the mesh still exists; after the model is unregistered its pointer must not be
    // used.
    const unsigned vertexBuffer = mesh->GetVertexBuffer(), indexBuffer = mesh->GetIndexBuffer();
    Platform::GLRecorder recorder;
    Registry::UnregisterModel(id);
    EXPECT_EQ(Registry::GetModel(id), nullptr);
    // Unregistering drops both parts' references, from two to none, so the texture goes too and is
    // deleted once, not once per part.
    EXPECT_EQ(Registry::GetTexture(texture), nullptr);
    EXPECT_EQ(Registry::GetVertexBuffer(vertexBuffer), nullptr);
    EXPECT_EQ(Registry::GetIndexBuffer(indexBuffer), nullptr);
    EXPECT_EQ(recorder.Count("DeleteVertexArraysOES"), 1);
    EXPECT_EQ(recorder.Count("DeleteBuffers"), 2);
    EXPECT_EQ(recorder.Count("DeleteTextures"), 1);
}

} // namespace
