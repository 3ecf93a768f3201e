// Merged model draws: cubes drawn one at a time and the same cubes queued in a batch give the same
// picture with fewer draws; a GL call made while parts wait draws them first; with blending on,
// only neighbours in the queue merge. The simple shader set's passes queued alike give the same
// picture as drawn one model at a time.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/GLFunctions.h"
#include "Platform/GLRecorder.h"
#include "TestSupport/BackEndTestSupport.h"
#include "Vdl/Device.h"
#include "Vdl/Effect.h"
#include "Vdl/EffectInstance.h"
#include "Vdl/Model.h"
#include "Vdl/ModelBatch.h"
#include "Vdl/ModelMesh.h"
#include "Vdl/Registry.h"
#include "Vdl/Shader.h"
#include "Vdl/SimplePass.h"
#include "XnaFramework/Matrix.h"
#include "XnaFramework/Vector3.h"

namespace Vdl = Quenlaris::Vdl;
using Microsoft::Xna::Framework::Matrix;
using Microsoft::Xna::Framework::Vector3;
using Vdl::ModelBatch;
using Vdl::Registry;

namespace {

const float kClear[3] = {0.08f, 0.1f, 0.14f};

class ModelBatchTest : public BackEndTest::BackEndTest {
protected:
    void SetUp() override
    {
        BackEndTest::BackEndTest::SetUp();
        if (HasFatalFailure())
            return;
        Prepare(ShaderSet());
        for (int i = 0; i < 2; ++i) {
            Vdl::Model* model = Registry::GetModel(RegisterModel("MODELS/CUBE"));
            ASSERT_NE(model, nullptr);
            maMeshes.push_back(model->GetMesh());
            ASSERT_FALSE(maMeshes.back()->GetMergeVertices().empty()) << "a cube is small enough to merge";
        }
        const Matrix viewProjection = ViewProjection();
        const float eye[3] = {0.0f, 3.0f, 9.0f};
        float light[3];
        Light(light);
        const float colour[4] = {0.9f, 0.88f, 0.8f, 1.0f};
        const float ambient[4] = {0.22f, 0.22f, 0.26f, 1.0f};
        for (Vdl::ModelMesh* mesh : maMeshes) {
            for (unsigned p = 0; p < mesh->GetPartCount(); ++p) {
                Vdl::Effect* effect = mesh->GetEffectInstance(static_cast<int>(p))->GetEffect();
                SetGlobal(effect, "ViewProjection", &viewProjection, 64);
                SetGlobal(effect, "ViewPosition", eye, 12);
                SetGlobal(effect, "LightDirection", light, 12);
                SetGlobal(effect, "LightColor", colour, 16);
                SetGlobal(effect, "AmbientColor", ambient, 16);
            }
        }
        ModelBatch::ResetCounts();
    }

    // 1 for the full shader set, 0 for the simple set.
    virtual int ShaderSet() const { return 1; }

    static Matrix ViewProjection()
    {
        return Matrix::CreateLookAt(Vector3(0.0f, 3.0f, 9.0f), Vector3(), Vector3(0, 1, 0)) *
               Matrix::CreatePerspectiveFieldOfView(0.8f, 640.0f / 360.0f, 0.5f, 30.0f);
    }

    static void Light(float* light)
    {
        const float direction[3] = {-0.45f, -0.75f, -0.48f};
        const float length = std::sqrt(direction[0] * direction[0] + direction[1] * direction[1] +
                                       direction[2] * direction[2]);
        for (int c = 0; c < 3; ++c)
            light[c] = direction[c] / length;
    }

    static void SetGlobal(Vdl::Effect* effect, const char* name, const void* value, size_t size)
    {
        for (unsigned t = 0; t < effect->GetNumTechniques(); ++t)
            if (void* memory = effect->GetGlobalValueMemory(t, name))
                std::memcpy(memory, value, size);
    }

    static void SetInstanceValue(Vdl::EffectInstance* instance, const char* name, const void* value,
                                 size_t size)
    {
        // The descriptor and the value table of the slot the instance draws with (a variant's
        // instance values are its technique's).
        const Vdl::ParameterDesc* desc = instance->GetCurrentShader()->GetParamDesc(name);
        const unsigned slot = static_cast<unsigned>(instance->GetDrawTechnique());
        if (void* memory =
                desc ? instance->GetValueMemory(slot, static_cast<unsigned>(desc->miIndex)) : nullptr)
            std::memcpy(memory, value, size);
    }

    // The cube's world: the nth of a row, turned.
    static Matrix World(int n)
    {
        return Matrix::CreateRotationY(0.65f + 0.3f * static_cast<float>(n)) *
               Matrix::CreateRotationX(0.35f) *
               Matrix::CreateTranslation(-4.5f + 3.0f * static_cast<float>(n), 0.0f, 0.0f);
    }

    // The instance values of every part of the mesh, as the game sets them before a draw.
    static void SetInstance(Vdl::ModelMesh* mesh, const Matrix& world)
    {
        const float objectColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        const float flash = 0.0f;
        for (unsigned p = 0; p < mesh->GetPartCount(); ++p) {
            Vdl::EffectInstance* instance = mesh->GetEffectInstance(static_cast<int>(p));
            instance->SetCurrentTechnique(0);
            SetInstanceValue(instance, "World", &world, 64);
            SetInstanceValue(instance, "ObjectColour", objectColour, 16);
            SetInstanceValue(instance, "FlashAmount", &flash, 4);
        }
    }

    static void BeginFrame(bool blend)
    {
        Vdl::Device::SetDepthBufferEnable(false);
        Vdl::Device::SetDepthBufferEnable(true);
        Vdl::Device::SetDepthBufferWriteEnable(true);
        Vdl::Device::SetAlphaBlendEnable(blend);
        Vdl::Device::SetCullMode(Vdl::CULL_BACK);
        Vdl::Device::Clear(1 | 2, kClear[0], kClear[1], kClear[2], 1.0f, 1.0f, 0);
    }

    // Four cubes, the two meshes in turn: each drawn at once, or queued in a batch.
    void DrawCubes(bool merged)
    {
        for (int n = 0; n < 4; ++n) {
            Vdl::ModelMesh* mesh = maMeshes[static_cast<size_t>(n % 2)];
            SetInstance(mesh, World(n));
            if (merged && ModelBatch::Queue(mesh))
                continue;
            for (unsigned p = 0; p < mesh->GetPartCount(); ++p)
                mesh->GetEffectInstance(static_cast<int>(p))->Begin();
            mesh->Draw();
        }
    }

    Platform::RgbaImage Read()
    {
        Platform::RgbaImage image;
        EXPECT_TRUE(mpView->ReadPixels(&image));
        return image;
    }

    static int Worst(const Platform::RgbaImage& a, const Platform::RgbaImage& b)
    {
        int worst = 0;
        for (size_t i = 0; i < a.maPixels.size() && i < b.maPixels.size(); ++i)
            worst = std::max(worst, std::abs(int(a.maPixels[i]) - int(b.maPixels[i])));
        return worst;
    }

    // A twentieth of the picture at least is lit by the cubes.
    static void ExpectCubesDrawn(const Platform::RgbaImage& image)
    {
        size_t lit = 0;
        for (size_t i = 0; i + 3 < image.maPixels.size(); i += 4)
            lit += image.maPixels[i] + image.maPixels[i + 1] + image.maPixels[i + 2] > 150;
        EXPECT_GT(lit, image.maPixels.size() / 4 / 20) << "the cubes are drawn";
    }

    // Two blocks, each a closed part that a back-face scope culls.
    // A frame begun with the device culling nothing and no program current.
    static void BeginUnculledFrame()
    {
        BeginFrame(false);
        Vdl::Device::SetCullMode(Vdl::CULL_NONE);
        Vdl::Device::BindVertexProgram(0);
    }

    // The index count of each DrawElements call recorded.
    static std::vector<int> IndexCounts(const Platform::GLRecorder& recorder)
    {
        std::vector<int> counts;
        for (const std::string& call : recorder.GetCalls())
            if (call.rfind("DrawElements(", 0) == 0)
                counts.push_back(std::stoi(call.substr(call.find(',') + 1)));
        return counts;
    }

    // A frame drawn through a model batch inside a back-face scope (draw(true)), with the counts
    // reset, recording the face each draw culls and its index count; the picture.
    template <class Draw>
    Platform::RgbaImage DrawCulledFrame(Draw draw, std::vector<int>* faces, std::vector<int>* counts)
    {
        BeginUnculledFrame();
        ModelBatch::ResetCounts();
        Platform::GLRecorder recorder;
        {
            const Vdl::ModelMesh::BackFaceScope culled;
            const ModelBatch::Scope scope;
            draw(true);
        }
        *faces = ::BackEndTest::CulledFacesOfDraws(recorder);
        *counts = IndexCounts(recorder);
        return Read();
    }

    void LoadSolids(std::vector<Vdl::ModelMesh*>* solids)
    {
        for (int i = 0; i < 2; ++i) {
            Vdl::Model* model = Registry::GetModel(RegisterModel("FEATURES/MODELS/CHUNK01"));
            ASSERT_NE(model, nullptr);
            solids->push_back(model->GetMesh());
            ASSERT_NE(solids->back()->GetPart(0)->miClosedSide, 0);
        }
    }

    std::vector<Vdl::ModelMesh*> maMeshes;
};

TEST_F(ModelBatchTest, QueuedPartsThatDrawAlikeMergeAndThePictureStays)
{
    BeginFrame(false);
    int direct = 0;
    {
        Platform::GLRecorder recorder;
        DrawCubes(false);
        direct = recorder.Count("DrawElements");
    }
    const Platform::RgbaImage one = Read();

    BeginFrame(false);
    int merged = 0;
    {
        Platform::GLRecorder recorder;
        {
            const ModelBatch::Scope scope;
            DrawCubes(true);
            EXPECT_EQ(recorder.Count("DrawElements"), 0) << "queued, not drawn";
        }
        merged = recorder.Count("DrawElements");
    }
    const Platform::RgbaImage many = Read();
    EXPECT_EQ(direct, 8) << "four cubes of two parts";
    EXPECT_EQ(merged, 2) << "the solid parts together, the glowing parts together";
    EXPECT_EQ(ModelBatch::GetDrawCount(), 2u);
    EXPECT_EQ(ModelBatch::GetPartCount(), 8u);
    EXPECT_LE(Worst(one, many), 2) << "the strip part keeps its winding under culling, the list parts theirs";
    ExpectCubesDrawn(many);
}

TEST_F(ModelBatchTest, AGLCallWhileSomethingWaitsDrawsItFirst)
{
    BeginFrame(false);
    const Platform::GLFunctions* table = &Platform::GL();
    {
        const ModelBatch::Scope scope;
        DrawCubes(true);
        EXPECT_NE(&Platform::GL(), table) << "a guard stands over the GL table while parts wait";
        // Drawn before the clear, so the clear hides them.
        Vdl::Device::Clear(1, kClear[0], kClear[1], kClear[2], 1.0f, 1.0f, 0);
        EXPECT_EQ(&Platform::GL(), table) << "the guard is gone once the queue is drawn";
    }
    const Platform::RgbaImage image = Read();
    const uint8_t* centre = image.Row(180) + 320 * 4;
    EXPECT_NEAR(centre[0], 20, 2);
    EXPECT_NEAR(centre[2], 36, 2);
    EXPECT_EQ(ModelBatch::GetPartCount(), 8u);
}

TEST_F(ModelBatchTest, WithBlendingOnlyNeighboursMerge)
{
    BeginFrame(true);
    {
        const ModelBatch::Scope scope;
        DrawCubes(true);
    }
    Vdl::Device::SetAlphaBlendEnable(false);
    EXPECT_EQ(ModelBatch::GetDrawCount(), 8u) << "solid and glowing parts alternate: the order stays";

    ModelBatch::ResetCounts();
    BeginFrame(true);
    {
        const ModelBatch::Scope scope;
        for (int n = 0; n < 3; ++n) {
            SetInstance(maMeshes[0], World(n));
            ModelBatch::Queue(maMeshes[0]);
        }
    }
    Vdl::Device::SetAlphaBlendEnable(false);
    EXPECT_EQ(ModelBatch::GetDrawCount(), 6u) << "one mesh's parts alternate too";
}

TEST_F(ModelBatchTest, AQueueLongerThanTheStreamDrawsInRunsAndThePictureStays)
{
    // Small cubes in a grid, a hundred more than the stream holds: the second run's copies start
    // again at the stream's beginning, and its indices count from there.
    const size_t vertices = maMeshes[0]->GetMergeVertices().size() / 8;
    const int count = static_cast<int>(65535 / vertices) + 100;
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    auto world = [columns](int n) {
        const float step = 8.0f / static_cast<float>(columns);
        return Matrix::CreateRotationY(0.4f + 0.01f * static_cast<float>(n)) *
               Matrix::CreateScale(0.35f * step, 0.35f * step, 0.35f * step) *
               Matrix::CreateTranslation(-4.0f + step * static_cast<float>(n % columns), 0.0f,
                                         -4.0f + step * static_cast<float>(n / columns));
    };
    auto draw = [&](bool merged) {
        BeginFrame(false);
        for (int n = 0; n < count; ++n) {
            Vdl::ModelMesh* mesh = maMeshes[static_cast<size_t>(n % 2)];
            SetInstance(mesh, world(n));
            if (merged && ModelBatch::Queue(mesh))
                continue;
            for (unsigned p = 0; p < mesh->GetPartCount(); ++p)
                mesh->GetEffectInstance(static_cast<int>(p))->Begin();
            mesh->Draw();
        }
    };
    draw(false);
    const Platform::RgbaImage one = Read();
    {
        const ModelBatch::Scope scope;
        draw(true);
    }
    const Platform::RgbaImage many = Read();
    EXPECT_EQ(ModelBatch::GetDrawCount(), 4u) << "two runs, each its solid and its glowing parts";
    EXPECT_EQ(ModelBatch::GetPartCount(), 2u * static_cast<unsigned>(count));
    EXPECT_LE(Worst(one, many), 2);
    ExpectCubesDrawn(many);
}

TEST_F(ModelBatchTest, CopiesOfMeshesThatKeepTheirWorldAreKeptAcrossFlushes)
{
    // Frames of the four cubes: the same worlds again, then the first cube moved.
    int storages = 0; // buffer storage (re)made: glBufferData
    auto frame = [&](float shift, bool merged) {
        BeginFrame(false);
        Platform::GLRecorder recorder;
        {
            const ModelBatch::Scope scope;
            for (int n = 0; n < 4; ++n) {
                Vdl::ModelMesh* mesh = maMeshes[static_cast<size_t>(n % 2)];
                SetInstance(mesh, World(n) * Matrix::CreateTranslation(n == 0 ? shift : 0.0f, 0.0f, 0.0f));
                if (merged && ModelBatch::Queue(mesh))
                    continue;
                for (unsigned p = 0; p < mesh->GetPartCount(); ++p)
                    mesh->GetEffectInstance(static_cast<int>(p))->Begin();
                mesh->Draw();
            }
        }
        storages = recorder.Count("BufferData");
        // Uploads of vertices (GL_ARRAY_BUFFER); each merged draw's triangle list goes to the index
        // buffer as well.
        return std::count_if(
            recorder.GetCalls().begin(), recorder.GetCalls().end(),
            [](const std::string& call) { return call.rfind("BufferSubData(34962,", 0) == 0; });
    };
    frame(0.0f, true);
    const Platform::RgbaImage first = Read();
    EXPECT_EQ(frame(0.0f, true), 0) << "every copy is in the stream already";
    EXPECT_EQ(storages, 0) << "the triangle lists go into the index buffer's room";
    EXPECT_EQ(Worst(first, Read()), 0);
    EXPECT_EQ(frame(1.5f, true), 1) << "the moved cube's copy alone is made and uploaded";
    const Platform::RgbaImage moved = Read();
    frame(1.5f, false);
    EXPECT_LE(Worst(Read(), moved), 2) << "the moved cube is drawn where it now is";
    EXPECT_GT(Worst(first, moved), 50) << "the picture shows the move";
    ExpectCubesDrawn(moved);
}

TEST_F(ModelBatchTest, NothingQueuesWithoutAScope)
{
    SetInstance(maMeshes[0], World(0));
    EXPECT_FALSE(ModelBatch::IsOpen());
    EXPECT_FALSE(ModelBatch::Queue(maMeshes[0]));
    {
        const ModelBatch::Scope outer;
        {
            const ModelBatch::Scope inner;
            EXPECT_TRUE(ModelBatch::Queue(maMeshes[0]));
        }
        EXPECT_TRUE(ModelBatch::IsOpen());
        EXPECT_EQ(ModelBatch::GetPartCount(), 0u) << "the outermost scope draws";
    }
    EXPECT_EQ(ModelBatch::GetPartCount(), 2u);
}

// Inside a back-face scope, solid parts queued keep the face culled for them and merge only with
// parts that cull the same: the solid blocks in one culled draw, the cubes' open parts in their
// own draws without culling, and the picture is the one drawn a model at a time.
TEST_F(ModelBatchTest, SolidPartsMergeWithTheFaceTheyCull)
{
    std::vector<Vdl::ModelMesh*> solids;
    LoadSolids(&solids);
    ASSERT_FALSE(HasFatalFailure());
    const Matrix viewProjection = ViewProjection();
    Vdl::Effect* effect = solids[0]->GetEffectInstance(0)->GetEffect();
    SetGlobal(effect, "ViewProjection", &viewProjection, 64);
    const Matrix lower = Matrix::CreateTranslation(0.0f, -2.0f, 0.0f);
    auto draw = [&](bool merged) {
        for (int n = 0; n < 4; ++n) {
            for (Vdl::ModelMesh* mesh : {solids[size_t(n % 2)], maMeshes[size_t(n % 2)]}) {
                SetInstance(mesh, mesh == maMeshes[size_t(n % 2)] ? World(n) : World(n) * lower);
                if (merged && ModelBatch::Queue(mesh))
                    continue;
                for (unsigned p = 0; p < mesh->GetPartCount(); ++p)
                    mesh->GetEffectInstance(static_cast<int>(p))->Begin();
                mesh->Draw();
            }
        }
    };
    BeginUnculledFrame();
    {
        const Vdl::ModelMesh::BackFaceScope culled;
        draw(false);
    }
    const Platform::RgbaImage one = Read();

    std::vector<int> faces, counts;
    const Platform::RgbaImage many = DrawCulledFrame(draw, &faces, &counts);
    EXPECT_EQ(ModelBatch::GetDrawCount(), 3u) << "the blocks, the cubes' solid parts, their glowing parts";
    EXPECT_EQ(ModelBatch::GetPartCount(), 12u);
    EXPECT_EQ(faces.size() - static_cast<size_t>(std::count(faces.begin(), faces.end(), 0)), 1u)
        << "only the blocks' draw culls";
    ASSERT_EQ(counts.size(), faces.size());
    const Vdl::ModelMesh::Part& block = *solids[0]->GetPart(0);
    ASSERT_EQ(block.muPrimitive, static_cast<unsigned>(GL_TRIANGLES));
    for (size_t d = 0; d < faces.size(); ++d)
        if (faces[d] != 0) {
            // Seen from one side, a block turns some of its faces away: those are left out.
            EXPECT_GT(counts[d], 0);
            EXPECT_LT(counts[d], 4 * 3 * block.miPrimitiveCount * 3 / 4)
                << "the faces turned away are left out of the blocks' list";
        }
    EXPECT_EQ(Vdl::Device::meCullMode, Vdl::CULL_NONE) << "the device's mode comes back";
    EXPECT_LE(Worst(one, many), 2);
    ExpectCubesDrawn(many);
}

// A culled draw keeps each part's list for the next frame seen from the same eye; once the eye
// moves, the lists are told again: the blocks seen from the other side turn other faces away, and
// the picture is still the one drawn a model at a time.
TEST_F(ModelBatchTest, TheListsOfACulledDrawFollowTheEye)
{
    std::vector<Vdl::ModelMesh*> solids;
    LoadSolids(&solids);
    ASSERT_FALSE(HasFatalFailure());
    Vdl::Effect* effect = solids[0]->GetEffectInstance(0)->GetEffect();
    auto frame = [&](float eyeX, bool merged, std::vector<int>* counts) {
        const Matrix viewProjection =
            Matrix::CreateLookAt(Vector3(eyeX, 4.0f, 9.0f), Vector3(), Vector3(0, 1, 0)) *
            Matrix::CreatePerspectiveFieldOfView(0.8f, 640.0f / 360.0f, 0.5f, 30.0f);
        SetGlobal(effect, "ViewProjection", &viewProjection, 64);
        BeginFrame(false);
        Vdl::Device::SetCullMode(Vdl::CULL_NONE);
        // Globals go up as a program is made current.
        Vdl::Device::BindVertexProgram(0);
        Platform::GLRecorder recorder;
        {
            const Vdl::ModelMesh::BackFaceScope culled;
            const ModelBatch::Scope scope;
            for (int n = 0; n < 4; ++n) {
                Vdl::ModelMesh* mesh = solids[size_t(n % 2)];
                SetInstance(mesh, World(n));
                if (merged && ModelBatch::Queue(mesh))
                    continue;
                mesh->GetEffectInstance(0)->Begin();
                mesh->Draw();
            }
        }
        if (counts)
            *counts = IndexCounts(recorder);
        return Read();
    };
    std::vector<int> first, again, moved;
    const Platform::RgbaImage left = frame(-6.0f, true, &first);
    EXPECT_EQ(Worst(frame(-6.0f, false, nullptr), left), 0);
    const Platform::RgbaImage kept = frame(-6.0f, true, &again);
    EXPECT_EQ(again, first) << "the same eye: the same lists";
    EXPECT_EQ(Worst(kept, left), 0);
    const Platform::RgbaImage right = frame(6.0f, true, &moved);
    ASSERT_EQ(moved.size(), 1u) << "the blocks in one culled draw";
    EXPECT_EQ(Worst(frame(6.0f, false, nullptr), right), 0) << "the faces turned away from the new eye";
    EXPECT_GT(Worst(left, right), 20) << "the eye moved";
    ExpectCubesDrawn(right);
}

} // namespace

namespace {

// The simple shader set: each cube's model pass and illuminance pass, bound and drawn at once or
// queued in a batch.
class SimpleModelBatchTest : public ModelBatchTest {
protected:
    int ShaderSet() const override { return 0; }

    // The pass of cube n; a flashing cube has a flash of its own.
    static Vdl::SimplePass Pass(int n, bool illuminance, bool flashing)
    {
        Vdl::SimplePass pass;
        Vdl::Effect* effect =
            illuminance ? Registry::GetSimpleDrawIlluminanceEffect() : Registry::GetSimpleDrawModelEffect();
        pass.mpShader = effect ? effect->GetTechnique(0) : nullptr;
        pass.mpParams =
            illuminance ? Registry::gSimpleDrawIlluminanceParams : Registry::gSimpleDrawModelParams;
        pass.mbIlluminance = illuminance;
        const Matrix viewProjection = ViewProjection();
        std::memcpy(pass.mFrame.mafViewProjection, &viewProjection.M11, 64);
        Light(pass.mFrame.mafLightDirection);
        const float colour[4] = {0.9f, 0.88f, 0.8f, 1.0f};
        const float back[3] = {0.45f, 0.75f, -0.48f};
        const float backColour[4] = {0.3f, 0.3f, 0.4f, 1.0f};
        const float ambient[4] = {0.22f, 0.22f, 0.26f, 1.0f};
        std::memcpy(pass.mFrame.mafLightColour, colour, 16);
        std::memcpy(pass.mFrame.mafLight1Direction, back, 12);
        std::memcpy(pass.mFrame.mafLight1Colour, backColour, 16);
        std::memcpy(pass.mFrame.mafAmbientColour, ambient, 16);
        const Matrix world = World(n);
        std::memcpy(pass.mafWorld, &world.M11, 64);
        for (float& c : pass.mafObjectColour)
            c = 1.0f;
        pass.mfFlashAmount = flashing && n == 1 ? 0.6f : 0.0f;
        return pass;
    }

    // Four cubes, the two meshes in turn, each with its model pass and then its illuminance pass,
    // as the game draws a model.
    void DrawSimpleCubes(bool merged, bool flashing)
    {
        for (int n = 0; n < 4; ++n) {
            Vdl::ModelMesh* mesh = maMeshes[static_cast<size_t>(n % 2)];
            for (const bool illuminance : {false, true}) {
                const Vdl::SimplePass pass = Pass(n, illuminance, flashing);
                ASSERT_NE(pass.mpShader, nullptr);
                if (merged && ModelBatch::QueueSimple(mesh, pass))
                    continue;
                pass.Bind(pass.mafWorld);
                if (illuminance)
                    mesh->DrawSimpleIlluminance();
                else
                    mesh->DrawSimple();
            }
        }
    }
};

TEST_F(SimpleModelBatchTest, QueuedSimplePassesThatDrawAlikeMergeAndThePictureStays)
{
    const struct {
        bool flashing;
        int draws;
        const char* what;
    } cases[] = {
        {false, 2, "the model parts together, the illuminance parts together"},
        {true, 4, "the flashing cube's parts draw apart from the others'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ModelBatch::ResetCounts();
        // Merged first, on programs that have been sent no frame values yet (the first case):
        // the batch sends them itself when it makes a program current.
        Vdl::Device::BindVertexProgram(0);
        BeginFrame(false);
        int merged = 0;
        {
            Platform::GLRecorder recorder;
            {
                const ModelBatch::Scope scope;
                DrawSimpleCubes(true, c.flashing);
                EXPECT_EQ(recorder.Count("DrawElements"), 0) << "queued, not drawn";
            }
            merged = recorder.Count("DrawElements");
        }
        const Platform::RgbaImage many = Read();

        Vdl::Device::BindVertexProgram(0);
        BeginFrame(false);
        int direct = 0;
        {
            Platform::GLRecorder recorder;
            DrawSimpleCubes(false, c.flashing);
            direct = recorder.Count("DrawElements");
        }
        const Platform::RgbaImage one = Read();
        EXPECT_EQ(direct, 8) << "four cubes of a model part and an illuminance part";
        EXPECT_EQ(merged, c.draws);
        EXPECT_EQ(ModelBatch::GetDrawCount(), static_cast<unsigned>(c.draws));
        EXPECT_EQ(ModelBatch::GetPartCount(), 8u);
        EXPECT_LE(Worst(one, many), 2);
        ExpectCubesDrawn(many);
    }
}

// Inside a back-face scope, the simple set's solid parts cull as the full set's do: the blocks in
// one draw with the faces turned away left out of its list, and the picture is the one drawn a
// model at a time without culling.
TEST_F(SimpleModelBatchTest, SolidPartsCullTheFacesTurnedAway)
{
    std::vector<Vdl::ModelMesh*> solids;
    LoadSolids(&solids);
    ASSERT_FALSE(HasFatalFailure());
    auto draw = [&](bool merged) {
        for (int n = 0; n < 4; ++n) {
            Vdl::ModelMesh* mesh = solids[static_cast<size_t>(n % 2)];
            const Vdl::SimplePass pass = Pass(n, false, false);
            ASSERT_NE(pass.mpShader, nullptr);
            if (merged && ModelBatch::QueueSimple(mesh, pass))
                continue;
            pass.Bind(pass.mafWorld);
            mesh->DrawSimple();
        }
    };
    BeginUnculledFrame();
    draw(false);
    const Platform::RgbaImage one = Read();

    std::vector<int> faces, counts;
    const Platform::RgbaImage many = DrawCulledFrame(draw, &faces, &counts);
    EXPECT_EQ(ModelBatch::GetDrawCount(), 1u) << "the blocks in one draw";
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_NE(faces[0], 0) << "the draw culls";
    ASSERT_EQ(counts.size(), 1u);
    const Vdl::ModelMesh::Part& block = *solids[0]->GetPart(0);
    ASSERT_EQ(block.muPrimitive, static_cast<unsigned>(GL_TRIANGLES));
    EXPECT_GT(counts[0], 0);
    EXPECT_LT(counts[0], 4 * 3 * block.miPrimitiveCount * 3 / 4)
        << "the faces turned away are left out of the blocks' list";
    EXPECT_EQ(Vdl::Device::meCullMode, Vdl::CULL_NONE) << "the device's mode comes back";
    // Drawn without culling, a face turned away that tied in depth with one towards the eye and
    // won the tie shows along an outline; culled, the face towards the eye does.
    size_t differing = 0;
    for (size_t i = 0; i + 3 < one.maPixels.size(); i += 4) {
        int worst = 0;
        for (size_t k = 0; k < 4; ++k)
            worst = std::max(worst, std::abs(int(one.maPixels[i + k]) - int(many.maPixels[i + k])));
        differing += worst > 2;
    }
    EXPECT_LE(differing, one.maPixels.size() / 4 / 2000) << "at most a few outline pixels";
}

TEST_F(SimpleModelBatchTest, WithBlendingTheModelAndIlluminancePassesKeepTheirOrder)
{
    BeginFrame(true);
    {
        const ModelBatch::Scope scope;
        DrawSimpleCubes(true, false);
    }
    Vdl::Device::SetAlphaBlendEnable(false);
    EXPECT_EQ(ModelBatch::GetDrawCount(), 8u);
    EXPECT_EQ(ModelBatch::GetPartCount(), 8u);
}

} // namespace
