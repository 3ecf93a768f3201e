#pragma once
// Shared by the back end's tests: a bundle with the default effects, shaders and models written
// by the data builder in a fresh folder, and the registry prepared over it with a shader
// preference. The GL context and 640 x 360 view are the sprite tests' (one per process). And the
// face each draw a GL recorder saw was culled with.

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DataBuilder/DefaultEffects.h"
#include "DataBuilder/DefaultModels.h"
#include "Platform/GLContext.h"
#include "Platform/GLRecorder.h"
#include "Platform/Paths.h"
#include "TestSupport/CopyFolder.h"
#include "TestSupport/SpriteTestSupport.h"
#include "TestSupport/TempDir.h"
#include "Vdl/Device.h"
#include "Vdl/Registry.h"

namespace BackEndTest {

// The face culled at each DrawElements the recorder saw: GL_FRONT or GL_BACK, or 0 while culling
// was off (as a fresh context has it, culling the back).
inline std::vector<int> CulledFacesOfDraws(const Platform::GLRecorder& recorder)
{
    std::vector<int> faces;
    bool on = false;
    int face = GL_BACK;
    for (const std::string& call : recorder.GetCalls()) {
        if (call == "Enable(" + std::to_string(GL_CULL_FACE) + ")")
            on = true;
        else if (call == "Disable(" + std::to_string(GL_CULL_FACE) + ")")
            on = false;
        else if (call.rfind("CullFace(", 0) == 0)
            face = std::stoi(call.substr(9));
        else if (call.rfind("DrawElements(", 0) == 0)
            faces.push_back(on ? face : 0);
    }
    return faces;
}

// Copies the data builder's default models (the archive, its palettes and the cube's texture)
// into the data root, written once per process in a folder of their own: every test writes the
// same files, and building and encoding them takes seconds under the sanitizers.
inline bool CopyDefaultModels(const std::filesystem::path& dataRoot, std::string* error)
{
    static const TestSupport::TempDir folder("default-models");
    static std::string sWriteError;
    static const bool written = DataBuilder::WriteDefaultModels(folder.Path(), &sWriteError);
    if (!written) {
        *error = sWriteError;
        return false;
    }
    return TestSupport::CopyFolder(folder.Path(), dataRoot, error);
}

class BackEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mpView = SpriteTest::GetView();
        ASSERT_NE(mpView, nullptr) << Platform::GLContext::GetError();
        Platform::Paths::SetHomeDirectory(mDir.Path().string());
        mBundle = Platform::Paths::GetBundleDirectory();
        std::string error;
        ASSERT_TRUE(DataBuilder::WriteDefaultEffects(mBundle, &error)) << error;
        ASSERT_TRUE(CopyDefaultModels(mBundle / "IOS", &error)) << error;
    }

    void TearDown() override
    {
        for (unsigned id : mModels)
            Quenlaris::Vdl::Registry::UnregisterModel(id);
        Quenlaris::Vdl::Registry::Release();
    }

    // Prepares the registry on the bundle; 0 is the simple shader set, 1 the full set.
    void Prepare(int preference)
    {
        using Quenlaris::Vdl::Registry;
        Registry::SetShaderPreference(preference);
        Registry::Construct(nullptr);
        Registry::RegisterDataRoot((mBundle / "IOS").string().append("/").c_str());
        ASSERT_TRUE(Registry::Prepare(nullptr));
    }

    // Registers a model, unregistered again at the end of the test.
    unsigned RegisterModel(const char* name)
    {
        const unsigned id = Quenlaris::Vdl::Registry::RegisterModel(name);
        mModels.push_back(id);
        return id;
    }

    void ForgetModel(unsigned id) { std::erase(mModels, id); }

    TestSupport::TempDir mDir{"vdl"};
    std::filesystem::path mBundle;
    Platform::GLView* mpView = nullptr;
    std::vector<unsigned> mModels;
};

} // namespace BackEndTest
