#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Platform/GLRecorder.h"
#include "Vdl/Device.h"
#include "Vdl/ParameterDesc.h"
#include "Vdl/Registry.h"
#include "Vdl/SimplePass.h"

namespace Vdl = Quenlaris::Vdl;
using Vdl::ParameterDesc;

namespace {

ParameterDesc Numeric(int kind, int location, int rows, int columns)
{
    ParameterDesc desc = {};
    desc.miClass = ParameterDesc::K_CLASS_NUMERIC;
    desc.miKind = kind;
    desc.miLocation = location;
    desc.miRows = rows;
    desc.miColumns = columns;
    desc.miSize = 4 * rows * columns;
    return desc;
}

// Uploads go to the null table: the cache needs no context.
class ParameterDescTest : public ::testing::Test {
protected:
    void SetUp() override { Vdl::Device::Construct(); }
    Platform::GLRecorder mRecorder{false};
};

// Each shape: a value sent once goes once, a change in any word goes again, and a value that
// differs only in the sign of a zero goes too (the program holds bits, and a shader can tell
// -0 from 0 by dividing by it).
TEST_F(ParameterDescTest, AValueGoesOnlyWhenItsBitsDifferFromTheLastUploaded)
{
    struct Row {
        const char* call;
        ParameterDesc desc;
        unsigned changedWord;
    };
    const Row rows[] = {
        {"Uniform1f", Numeric(ParameterDesc::K_KIND_SCALAR, 3, 1, 1), 0},
        {"Uniform2fv", Numeric(ParameterDesc::K_KIND_VECTOR, 4, 1, 2), 1},
        {"Uniform3fv", Numeric(ParameterDesc::K_KIND_VECTOR, 5, 1, 3), 2},
        {"Uniform4fv", Numeric(ParameterDesc::K_KIND_VECTOR, 6, 1, 4), 3},
        {"UniformMatrix4fv", Numeric(ParameterDesc::K_KIND_MATRIX, 7, 4, 4), 15},
    };
    for (const Row& row : rows) {
        float value[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
        mRecorder.Clear();
        Vdl::SetCgParameter(&row.desc, value);
        Vdl::SetCgParameter(&row.desc, value);
        EXPECT_EQ(mRecorder.Count(row.call), 1) << row.call;
        value[row.changedWord] = 0.0f;
        Vdl::SetCgParameter(&row.desc, value);
        EXPECT_EQ(mRecorder.Count(row.call), 2) << row.call << ": a changed last word";
        value[row.changedWord] = -0.0f;
        Vdl::SetCgParameter(&row.desc, value);
        EXPECT_EQ(mRecorder.Count(row.call), 3) << row.call << ": -0 after 0";
        // A word past the value's size is not the uniform's.
        if (row.changedWord < 15) {
            value[15] = 100.0f;
            Vdl::SetCgParameter(&row.desc, value);
            EXPECT_EQ(mRecorder.Count(row.call), 3) << row.call;
        }
    }
}

TEST_F(ParameterDescTest, ASamplerBindsItsTextureEveryTimeAndSetsItsUnitOnce)
{
    ParameterDesc sampler = {};
    sampler.miClass = ParameterDesc::K_CLASS_SAMPLER;
    sampler.miKind = ParameterDesc::K_KIND_SAMPLER;
    sampler.miLocation = 9;
    sampler.muTextureUnit = GL_TEXTURE0 + 2;
    const int seven = 7, none = -1;
    Vdl::SetCgParameter(&sampler, &seven);
    Vdl::SetCgParameter(&sampler, &seven);
    Vdl::SetCgParameter(&sampler, &none);
    EXPECT_EQ(mRecorder.Count("ActiveTexture(" + std::to_string(GL_TEXTURE0 + 2) + ")"), 3);
    EXPECT_EQ(mRecorder.Count("BindTexture(3553, 7)"), 2);
    EXPECT_EQ(mRecorder.Count("BindTexture(3553, 0)"), 1);
    EXPECT_EQ(mRecorder.Count("Uniform1i(9, 2)"), 1);
}

// Descriptors of different uniforms keep their own last values.
TEST_F(ParameterDescTest, EachDescriptorRemembersItsOwnUpload)
{
    const ParameterDesc a = Numeric(ParameterDesc::K_KIND_VECTOR, 1, 1, 3);
    const ParameterDesc b = Numeric(ParameterDesc::K_KIND_VECTOR, 2, 1, 3);
    const float x[3] = {1, 2, 3}, y[3] = {4, 5, 6};
    Vdl::SetCgParameter(&a, x);
    Vdl::SetCgParameter(&b, x);
    Vdl::SetCgParameter(&a, y);
    Vdl::SetCgParameter(&b, x);
    Vdl::SetCgParameter(&a, y);
    EXPECT_EQ(mRecorder.Count("Uniform3fv"), 3);
}

// What the descriptors remember no longer holds once uniforms are written by location (the
// simple set's passes), or the context is fresh: the next value goes whatever it is.
TEST_F(ParameterDescTest, WritesByLocationAndAFreshContextMakeTheNextValueGo)
{
    const ParameterDesc desc = Numeric(ParameterDesc::K_KIND_VECTOR, 1, 1, 4);
    const float value[4] = {1, 2, 3, 4};
    int params[Vdl::Registry::SIMPLE_ILLUMINANCE_PARAM_COUNT] = {};
    for (int& param : params)
        param = 1;
    const Vdl::SimplePass::Frame frame = {};
    struct Row {
        const char* what;
        void (*forget)(const int* params, const Vdl::SimplePass::Frame& frame);
    };
    const Row rows[] = {
        {"ForgetUploadedParameters",
         [](const int*, const Vdl::SimplePass::Frame&) { Vdl::ForgetUploadedParameters(); }},
        {"a simple pass's frame values",
         [](const int* p, const Vdl::SimplePass::Frame& f) { Vdl::SimplePass::UploadFrame(p, f); }},
        {"Device::Construct", [](const int*, const Vdl::SimplePass::Frame&) { Vdl::Device::Construct(); }},
    };
    for (const Row& row : rows) {
        Vdl::SetCgParameter(&desc, value);
        mRecorder.Clear();
        Vdl::SetCgParameter(&desc, value);
        EXPECT_EQ(mRecorder.Count("Uniform4fv"), 0) << row.what;
        row.forget(params, frame);
        mRecorder.Clear();
        Vdl::SetCgParameter(&desc, value);
        EXPECT_EQ(mRecorder.Count("Uniform4fv"), 1) << row.what;
    }
}

} // namespace
