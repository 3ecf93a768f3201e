#pragma once
// Shared by the back end's tests: a bundle with the default effects, shaders and models written
// by the data builder in a fresh folder, and the registry prepared over it with a shader
// preference. The GL context and 640 x 360 view are the sprite tests' (one per process).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DataBuilder/DefaultEffects.h"
#include "DataBuilder/DefaultModels.h"
#include "Platform/GLContext.h"
#include "Platform/Paths.h"
#include "TestSupport/CopyFolder.h"
#include "TestSupport/SpriteTestSupport.h"
#include "TestSupport/TempDir.h"
#include "Vdl/Device.h"
#include "Vdl/Registry.h"

namespace BackEndTest {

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
