/*
 * Builds small shaders and effect descriptions on disk, has the registry load them, and checks the
 * scopes, shared memory, variants and GL uploads that result. The files must be written before
 * Prepare, which reads them and replaces the loaded effects. A test then looks up an Effect for
 * its parameter descriptions and global memory, and creates an EffectInstance for the instance and
 * material values. Choosing a technique and binding sends those values to GL, where a recorder or
 * a replaced function table observes them. What is sent depends on the program that is current and
 * on the values it already holds, so the order of binds within a test matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TestSupport/BackEndTestSupport.h"
#include "DataBuilder/EffectDescriptionWriter.h"
#include "DataBuilder/OutputFiles.h"
#include "DataBuilder/ShaderSourceWriter.h"
#include "HgxMemory/HeapMalloc.h"
#include "Platform/GLFunctions.h"
#include "Platform/GLRecorder.h"
#include "Vdl/Effect.h"
#include "Vdl/EffectInstance.h"
#include "Vdl/Registry.h"

namespace Vdl = Quenlaris::Vdl;
using Vdl::ParameterDesc;
using Vdl::Registry;

namespace {

// Two effects over the same sources: "ProbeEffect" with two techniques, and one whose name
// starts with "BasicEffect".
const char* const K_PROBE_VERTEX = R"(attribute vec3 Position;
uniform mat4 ViewProjection;
uniform mat4 World;
uniform vec3 LightDirection;
varying vec3 vLight;
void main()
{
    gl_Position = ViewProjection * World * vec4(Position, 1.0);
    vLight = LightDirection;
}
)";
// Every uniform feeds the output colour, because a GLSL compiler may drop an unused one and the
// lookups by name would then fail. It mixes an "m_" vector, an "m_" sampler and a sampler without
// the prefix.
const char* const K_PROBE_FRAGMENT = R"(precision mediump float;
uniform vec4 m_Tint;
uniform sampler2D TextureSampler;
uniform sampler2D m_Detail;
varying vec3 vLight;
void main()
{
    gl_FragColor = m_Tint * texture2D(TextureSampler, vLight.xy) * texture2D(m_Detail, vLight.yz) + vec4(vLight, 0.0);
}
)";
// Glow appears here and not in the other probe shaders, which gives the second technique a global
// that the first one lacks. This shader also has no material values.
const char* const K_PROBE_FRAGMENT_2 = R"(precision mediump float;
uniform float Glow;
varying vec3 vLight;
void main()
{
    gl_FragColor = vec4(vLight * Glow, 1.0);
}
)";

// Records the vectors sent with glUniform3fv, forwarding every call to the driver.
struct Uniform3Capture {
    // The replacement GL function is a plain function pointer and cannot carry an object, so the
    // values live in one static list shared by all captures.
    static std::vector<std::vector<float>>& Values()
    {
        static std::vector<std::vector<float>> values;
        return values;
    }
    Uniform3Capture()
    {
        // Starting from a copy of the real table leaves every other GL function working as before;
        // one entry is then replaced.
        mTable = Platform::RealGL();
        mTable.Uniform3fv = [](GLint location, GLsizei count, const GLfloat* value) {
            // One entry holds the whole call: count vectors of three floats each, so a count of 2
            // would store six floats.
            Values().emplace_back(value, value + 3 * count);
            Platform::RealGL().Uniform3fv(location, count, value);
        };
        Values().clear();
        // The installed pointer refers to this object's own table, so the object must stay in
        // place until its destructor puts the previous table back. Nested captures have to end in
        // reverse order, which block scope ensures.
        mpPrevious = Platform::InstallGL(&mTable);
    }
    ~Uniform3Capture() { Platform::InstallGL(mpPrevious); }
    Platform::GLFunctions mTable;
    const Platform::GLFunctions* mpPrevious;
};

class EffectTest : public BackEndTest::BackEndTest {
protected:
    // Call this before Prepare. An ASSERT that fails in here returns from this helper and not from
    // the calling test, which then runs on with incomplete files.
    void WriteProbeEffects(const std::vector<DataBuilder::EffectDescription>& extra = {})
    {
        const std::filesystem::path folder = mBundle / "IOS" / "SHADERS";
        std::string error;
        ASSERT_TRUE(DataBuilder::WriteShaderSource(folder / "Probe.VSH", K_PROBE_VERTEX, &error)) << error;
        ASSERT_TRUE(DataBuilder::WriteShaderSource(folder / "Probe.FSH", K_PROBE_FRAGMENT, &error)) << error;
        ASSERT_TRUE(DataBuilder::WriteShaderSource(folder / "Probe2.FSH", K_PROBE_FRAGMENT_2, &error))
            << error;
        // The order fixes the effect ids: "ProbeEffect" is 0 and "BasicEffectProbe" is 1. Extra
        // effects are appended, so they start at 2 and leave the first two ids alone.
        std::vector<DataBuilder::EffectDescription> effects = {
            {"ProbeEffect", {{"First", "Probe", "Probe"}, {"Second", "Probe", "Probe2"}}},
            {"BasicEffectProbe", {{"Default", "Probe", "Probe"}}},
        };
        effects.insert(effects.end(), extra.begin(), extra.end());
        ASSERT_TRUE(DataBuilder::WriteEffectDescription(folder / "EFFECTS.XML", effects, &error)) << error;
    }

    // The technique must exist, because GetTechnique gives null for an index that is not a
    // technique and the result is used at once. A null description is possible for a name the
    // technique lacks, so tests check it where that matters.
    static const ParameterDesc* Desc(Vdl::Effect* effect, unsigned technique, const char* name)
    {
        return effect->GetTechnique(technique)->GetParamDesc(name);
    }
};

TEST_F(EffectTest, ScopeFollowsTheNameAndTheEffect)
{
    WriteProbeEffects();
    Prepare(1);
    ASSERT_EQ(Registry::GetEffectCount(), 2u);
    // The name is written in lower case on purpose: the lookup has to find "ProbeEffect" whatever
    // the case.
    Vdl::Effect* probe = Registry::GetEffect("probeeffect");
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->GetId(), 0);
    EXPECT_EQ(probe->GetNumTechniques(), 2u);
    EXPECT_STREQ(probe->GetTechniqueName(1), "Second");

    // The expected scopes follow three rules: samplers and names starting with "m_" are material,
    // World is instance, and the rest are global. Sizes are in bytes, rows * columns * 4, so
    // ViewProjection takes 4 * 4 * 4 = 64 and LightDirection 1 * 3 * 4 = 12. A sampler takes 4.
    struct Expected {
        const char* name;
        ParameterDesc::eScope scope;
        int klass, kind, rows, columns, size;
    };
    const Expected expected[] = {
        {"m_Tint", ParameterDesc::SCOPE_MATERIAL, 3, 1, 1, 4, 16},
        {"TextureSampler", ParameterDesc::SCOPE_MATERIAL, 12, 4, 1, 1, 4},
        {"m_Detail", ParameterDesc::SCOPE_MATERIAL, 12, 4, 1, 1, 4},
        {"ViewProjection", ParameterDesc::SCOPE_GLOBAL, 3, 2, 4, 4, 64},
        {"LightDirection", ParameterDesc::SCOPE_GLOBAL, 3, 1, 1, 3, 12},
        {"World", ParameterDesc::SCOPE_INSTANCE, 3, 2, 4, 4, 64},
    };
    for (const Expected& e : expected) {
        const ParameterDesc* desc = Desc(probe, 0, e.name);
        ASSERT_NE(desc, nullptr) << e.name;
        EXPECT_EQ(desc->meScope, e.scope) << e.name;
        EXPECT_EQ(desc->miClass, e.klass) << e.name;
        EXPECT_EQ(desc->miKind, e.kind) << e.name;
        EXPECT_EQ(desc->miRows, e.rows) << e.name;
        EXPECT_EQ(desc->miColumns, e.columns) << e.name;
        EXPECT_EQ(desc->miSize, e.size) << e.name;
        // The index stored in a description must lead back to the same description, since callers
        // pass it on to reach an instance's value memory.
        EXPECT_EQ(probe->GetParameterDesc(0, static_cast<unsigned>(desc->miIndex)), desc) << e.name;
    }
    // The two samplers take units 0 and 1 in GL's order.
    const unsigned units =
        Desc(probe, 0, "TextureSampler")->muTextureUnit + Desc(probe, 0, "m_Detail")->muTextureUnit;
    // The sum, GL_TEXTURE0 + (GL_TEXTURE0 + 1), holds whichever sampler comes first, as the order
    // is up to GL. It also shows that the field stores the GL enumerant and not a bare 0 or 1.
    EXPECT_EQ(units, 2 * GL_TEXTURE0 + 1);
    EXPECT_EQ(Desc(probe, 0, "m_Tint")->muTextureUnit, 0u);
    EXPECT_EQ(Desc(probe, 1, "Glow")->meScope, ParameterDesc::SCOPE_GLOBAL);

    // An effect named "BasicEffect..." keeps its unnamed uniforms per instance.
    Vdl::Effect* basic = Registry::GetEffect("BasicEffectProbe");
    ASSERT_NE(basic, nullptr);
    EXPECT_EQ(Desc(basic, 0, "ViewProjection")->meScope, ParameterDesc::SCOPE_INSTANCE);
    EXPECT_EQ(Desc(basic, 0, "m_Tint")->meScope, ParameterDesc::SCOPE_MATERIAL);
    // With ViewProjection in instance scope the effect itself holds no value for it, so asking for
    // the global memory gives null.
    EXPECT_EQ(basic->GetGlobalValueMemory(0, "ViewProjection"), nullptr);

    EXPECT_EQ(Registry::GetEffect("Nothing"), nullptr);
    // The index overload must give null past the end as well; two effects are loaded, so 7 is out
    // of range.
    EXPECT_EQ(Registry::GetEffect(7u), nullptr);
    EXPECT_EQ(Registry::CreateEffectInstance("Nothing"), nullptr);
    EXPECT_EQ(Vdl::Device::meDepthFunction, Vdl::COMPARE_LEQUAL);
}

TEST_F(EffectTest, GlobalsAreSharedAcrossTechniquesAndSentOnlyOnAProgramChange)
{
    WriteProbeEffects();
    Prepare(1);
    Vdl::Effect* probe = Registry::GetEffect("ProbeEffect");
    ASSERT_NE(probe, nullptr);
    // A global is set by writing straight through this pointer. The memory belongs to the effect
    // and not to an instance.
    auto* light = static_cast<float*>(probe->GetGlobalValueMemory(0, "LightDirection"));
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(probe->GetGlobalValueMemory(1, "LightDirection"), light);
    EXPECT_EQ(probe->GetGlobalValueMemory(0, "World"), nullptr) << "instance scope";
    EXPECT_EQ(probe->GetGlobalValueMemory(0, "Glow"), nullptr) << "not in the first technique";
    EXPECT_EQ(light[0], 0.0f) << "new memory is zeroed";
    light[0] = 0.25f, light[1] = -1.0f, light[2] = 0.5f;

    Vdl::EffectInstance* instance = Registry::CreateEffectInstance("ProbeEffect");
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->GetBaseEffectIndex(), 0);
    EXPECT_EQ(instance->GetCurrentTechnique(), -1);
    // Instance values of one name share memory across the techniques.
    const unsigned world0 = static_cast<unsigned>(Desc(probe, 0, "World")->miIndex);
    const unsigned world1 = static_cast<unsigned>(Desc(probe, 1, "World")->miIndex);
    ASSERT_NE(instance->GetValueMemory(0, world0), nullptr);
    EXPECT_EQ(instance->GetValueMemory(0, world0), instance->GetValueMemory(1, world1));
    // A global has an index like any other parameter, but the instance keeps no memory for it.
    EXPECT_EQ(instance->GetValueMemory(0, static_cast<unsigned>(Desc(probe, 0, "LightDirection")->miIndex)),
              nullptr);

    const float tint[4] = {1, 0.5f, 0.25f, 1};
    EXPECT_EQ(instance->SetMaterialScopeParameter("m_Tint", tint), 0);
    // A nonzero result means refusal, by scope or for an unknown name. The refusal has to come
    // before any copy: World is 64 bytes and this array holds 16.
    EXPECT_NE(instance->SetMaterialScopeParameter("LightDirection", tint), 0) << "global";
    EXPECT_NE(instance->SetMaterialScopeParameter("World", tint), 0) << "instance scope";
    EXPECT_NE(instance->SetMaterialScopeParameter("Missing", tint), 0);

    // The second technique uploads what was written through the first's memory.
    Vdl::Device::BindVertexProgram(0);
    // Program 0 was just bound, so Begin has to switch programs, and that switch is what sends the
    // globals. Had the technique's program been current already, the light direction would not go
    // out.
    instance->SetCurrentTechnique(1);
    {
        // The block ends the capture before the recorder is created further down. LightDirection
        // is the one vec3 uniform in this technique, so exactly one call is expected.
        Uniform3Capture capture;
        instance->Begin();
        ASSERT_EQ(Uniform3Capture::Values().size(), 1u);
        EXPECT_EQ(Uniform3Capture::Values()[0], (std::vector<float>{0.25f, -1.0f, 0.5f}));
    }
    EXPECT_EQ(Vdl::Device::muBoundVp, probe->GetTechnique(1)->GetProgram());

    // Program already current: no global; of the material values only those that differ from
    // what the program holds, but every sampler's texture, as a unit's binding is the context's.
    instance->SetCurrentTechnique(0);
    // This first bind goes unrecorded. It makes the program current and gives it the material
    // values, so that the recorded bind after it has nothing new to upload.
    instance->BindMaterialScope();
    Platform::GLRecorder recorder;
    instance->BindMaterialScope();
    EXPECT_EQ(recorder.Count("UseProgram"), 0);
    EXPECT_EQ(recorder.Count("UniformMatrix4fv"), 0) << "ViewProjection is global, World instance";
    EXPECT_EQ(recorder.Count("Uniform3fv"), 0);
    EXPECT_EQ(recorder.Count("Uniform4fv"), 0) << "the program holds the tint";
    EXPECT_EQ(recorder.Count("Uniform1i"), 0) << "the program holds the samplers' units";
    // Texture values 0 were never set: each sampler gets texture object 0 on its unit.
    EXPECT_EQ(recorder.Count("BindTexture(3553, 0)"), 2);
    // Only green differs, 1 instead of 0.5, and that is enough to send the whole vector again. The
    // samplers' units have not changed, so no Uniform1i follows.
    const float brighter[4] = {1, 1, 0.25f, 1};
    EXPECT_EQ(instance->SetMaterialScopeParameter("m_Tint", brighter), 0);
    recorder.Clear();
    instance->BindMaterialScope();
    EXPECT_EQ(recorder.Count("Uniform4fv"), 1) << "a changed tint goes";
    EXPECT_EQ(recorder.Count("Uniform1i"), 0);

    // Instance scope (Begin) sends World but no material value.
    recorder.Clear();
    instance->Begin();
    // The one matrix is World: ViewProjection is global, and the program was already current.
    EXPECT_EQ(recorder.Count("UniformMatrix4fv"), 1);
    EXPECT_EQ(recorder.Count("Uniform4fv"), 0);

    // -1 is no texture: object 0 on the sampler's unit.
    const int none = -1, seven = 7;
    instance->SetMaterialScopeParameter("TextureSampler", &none);
    instance->SetMaterialScopeParameter("m_Detail", &seven);
    recorder.Clear();
    instance->Bind(ParameterDesc::SCOPE_MATERIAL);
    const unsigned samplerUnit = Desc(probe, 0, "TextureSampler")->muTextureUnit;
    const std::vector<std::string>& calls = recorder.GetCalls();
    // BindTexture acts on whichever unit is active, so the check finds the call that activates
    // this sampler's unit and looks at the one right after it. The recorder prints the unit as a
    // decimal enumerant, 33984 for GL_TEXTURE0.
    const auto active =
        std::find(calls.begin(), calls.end(), "ActiveTexture(" + std::to_string(samplerUnit) + ")");
    // This has to stop the test, as the next line reads the entry after the one found.
    ASSERT_NE(active, calls.end());
    EXPECT_EQ(*(active + 1), "BindTexture(3553, 0)");
    EXPECT_EQ(recorder.Count("BindTexture(3553, 7)"), 1);

    // Without a technique nothing is sent.
    instance->SetCurrentTechnique(5);
    EXPECT_EQ(instance->GetCurrentTechnique(), -1);
    recorder.Clear();
    // Bind takes a mask of scopes, and this one combines three bits. An index that names no
    // technique, such as 5, has put the instance back to -1, so there is no program to send values
    // to.
    instance->Bind(8 | 4 | 2);
    EXPECT_TRUE(recorder.GetCalls().empty());
    instance->Release(Registry::GetRegistryAllocator());
    EXPECT_EQ(instance->GetEffect(), nullptr);
}

// One name, two types: the techniques of "WideProbe" declare "LightDirection" as vec3 and vec4
// and "m_Tint" as vec4 and float.
TEST_F(EffectTest, SameNamedValuesOfOtherSizesKeepTheirOwnMemory)
{
    std::string error;
    const std::filesystem::path folder = mBundle / "IOS" / "SHADERS";
    // LightDirection is a vec4 here, 16 bytes against 12 in the other vertex shader, while
    // ViewProjection and World keep their types.
    ASSERT_TRUE(DataBuilder::WriteShaderSource(folder / "ProbeWide.VSH", R"(attribute vec3 Position;
uniform mat4 ViewProjection;
uniform mat4 World;
uniform vec4 LightDirection;
varying vec3 vLight;
void main()
{
    gl_Position = ViewProjection * World * vec4(Position, 1.0);
    vLight = LightDirection.xyz * LightDirection.w;
}
)",
                                               &error))
        << error;
    // The tint shrinks the other way, from 16 bytes to 4, so the later technique has the smaller
    // value this time.
    ASSERT_TRUE(DataBuilder::WriteShaderSource(folder / "ProbeTint.FSH", R"(precision mediump float;
uniform float m_Tint;
varying vec3 vLight;
void main()
{
    gl_FragColor = vec4(vLight * m_Tint, 1.0);
}
)",
                                               &error))
        << error;
    WriteProbeEffects({{"WideProbe", {{"Narrow", "Probe", "Probe"}, {"Wide", "ProbeWide", "ProbeTint"}}}});
    Prepare(1);
    Vdl::Effect* effect = Registry::GetEffect("WideProbe");
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(Desc(effect, 1, "LightDirection")->miSize, 16);
    // Sharing needs an equal size as well as an equal name. LightDirection is 12 and 16 bytes and
    // gets two blocks; ViewProjection is 64 in both techniques and stays shared.
    EXPECT_NE(effect->GetGlobalValueMemory(0, "LightDirection"),
              effect->GetGlobalValueMemory(1, "LightDirection"));
    EXPECT_EQ(effect->GetGlobalValueMemory(0, "ViewProjection"),
              effect->GetGlobalValueMemory(1, "ViewProjection"));

    Vdl::EffectInstance* instance = Registry::CreateEffectInstance("WideProbe");
    ASSERT_NE(instance, nullptr);
    // Finds the parameter's index in the given technique first, because indices are not comparable
    // between techniques.
    auto value = [&](unsigned technique, const char* name) {
        return instance->GetValueMemory(technique,
                                        static_cast<unsigned>(Desc(effect, technique, name)->miIndex));
    };
    EXPECT_NE(value(0, "m_Tint"), value(1, "m_Tint"));
    EXPECT_EQ(value(0, "World"), value(1, "World"));
    const float tint[4] = {1, 2, 3, 4};
    EXPECT_EQ(instance->SetMaterialScopeParameter("m_Tint", tint), 0);
    // The set wrote four floats to the vec4 of the first technique. The float of the second keeps
    // its initial 0; had the two shared memory, it would read 1, and 16 bytes would have gone into
    // a 4-byte value.
    EXPECT_EQ(*static_cast<const float*>(value(1, "m_Tint")), 0.0f);
    instance->SetCurrentTechnique(1);
    Vdl::Device::BindVertexProgram(0);
    Platform::GLRecorder recorder;
    // Program 0 was bound, so the switch sends the globals too. The tint is a float in this
    // technique, which leaves the light direction as its one vec4.
    instance->Bind(8 | 4 | 2);
    EXPECT_EQ(recorder.Count("Uniform4fv"), 1) << "the wide light direction";
    EXPECT_EQ(recorder.Count("Uniform1f"), 1) << "the float tint";
    instance->Release(Registry::GetRegistryAllocator());
    // Release returns the instance's tables, and Free then returns the instance itself. The order
    // matters, because Release still reads the instance.
    Registry::GetRegistryAllocator()->Free(instance);
}

// "Lit" draws with ShowA and ShowB; its variants stand in for it while their conditions hold. Only
// "Lit"'s first variant and its tint variant can: each other is refused for the reason in its row.
TEST_F(EffectTest, AVariantDrawsInItsTechniquesPlaceOnlyWhileItsConditionsHold)
{
    std::string error;
    const std::filesystem::path folder = mBundle / "IOS" / "SHADERS";
    // ShowA and ShowB are plain floats without the "m_" prefix, so they are globals, the kind of
    // value that a zero condition may name.
    ASSERT_TRUE(DataBuilder::WriteShaderSource(folder / "ProbeShow.FSH", R"(precision mediump float;
uniform float ShowA;
uniform float ShowB;
uniform vec4 m_Tint;
varying vec3 vLight;
void main()
{
    gl_FragColor = m_Tint * vec4(vLight * (ShowA + ShowB), 1.0);
}
)",
                                               &error))
        << error;
    // A variant's program without the show values: only values its technique has.
    ASSERT_TRUE(DataBuilder::WriteShaderSource(folder / "ProbeDark.FSH", R"(precision mediump float;
uniform vec4 m_Tint;
varying vec3 vLight;
void main()
{
    gl_FragColor = m_Tint * vec4(vLight, 1.0);
}
)",
                                               &error))
        << error;
    // A row's position is its slot number. The fourth field lists float globals that must be zero,
    // separated by spaces, and the fifth asks that one component of a material value equal a
    // number. "m_Tint[4]" lies just past a vec4's components 0 to 3. The index
    // 18446744073709551615 is the largest 64-bit value: adding 1 wraps it to 0, so a range check
    // written that way would let it through.
    const std::vector<DataBuilder::EffectTechniqueDescription> techniques = {
        {"Lit", "Probe", "ProbeShow"},
        {"Lit", "Probe", "ProbeDark", "ShowA  ShowB"},
        {"Lit", "Probe", "ProbeDark", "Nothing"},
        {"Lit", "Probe", "ProbeDark", "LightDirection"},
        {"Lit", "Probe", "Probe2", "ShowA"},
        {"Dark", "Probe", "ProbeDark", "ShowA"},
        {"Lit", "Probe", "ProbeDark", " "},
        {"Lit", "Probe", "Missing", "ShowA"},
        {"Lit", "Probe", "ProbeDark", "", "m_Tint[1]=0.5"},
        {"Lit", "Probe", "ProbeDark", "", "m_Tint[4]=1"},
        {"Lit", "Probe", "ProbeDark", "", "LightDirection[0]=1"},
        {"Lit", "Probe", "ProbeDark", "", "m_Tint[1]=half"},
        {"Lit", "Probe", "ProbeDark", "", "m_Tint=1"},
        {"Lit", "Probe", "ProbeDark", "", "m_Tint[18446744073709551615]=1"}};
    WriteProbeEffects({{"VariantProbe", techniques}});
    // Variants are judged while Prepare loads the effects, so the capture has to surround that
    // call.
    testing::internal::CaptureStderr();
    Prepare(1);
    const std::string messages = testing::internal::GetCapturedStderr();
    // Eleven refusals are expected: of the 14 rows, slot 0 is the technique and slots 1 and 8 are
    // usable. LightDirection is refused as a condition because it is a vec3 and not a float.
    const char* const refusals[] = {
        "variant 'Lit' names 'Nothing', not a float global of its technique",
        "variant 'Lit' names 'LightDirection', not a float global of its technique",
        "variant 'Lit' has the value 'Glow' its technique lacks",
        "variant 'Dark' has no technique of its name",
        "variant 'Lit' has no condition",
        "variant 'Lit' (ShowA) or its technique has no program",
        "variant 'Lit' asks for 'm_Tint[4]=1', not a float material value of its technique",
        "variant 'Lit' asks for 'LightDirection[0]=1', not a float material value of its technique",
        "variant 'Lit' asks for 'm_Tint[1]=half', not a float material value of its technique",
        "variant 'Lit' asks for 'm_Tint=1', not a float material value of its technique",
        ("variant 'Lit' asks for 'm_Tint[18446744073709551615]=1', not a float material value of its "
         "technique"),
    };
    for (const char* refusal : refusals)
        EXPECT_NE(messages.find(refusal), std::string::npos) << refusal << "\n" << messages;

    Vdl::Effect* effect = Registry::GetEffect("VariantProbe");
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->GetNumTechniques(), 1u) << "variants are not techniques";
    // Refused variants keep their slots, so slot numbers still match the rows of the table above.
    ASSERT_EQ(effect->GetNumSlots(), 14u);
    EXPECT_EQ(effect->GetTechnique(1), nullptr);
    auto* showA = static_cast<float*>(effect->GetGlobalValueMemory(0, "ShowA"));
    auto* showB = static_cast<float*>(effect->GetGlobalValueMemory(0, "ShowB"));
    ASSERT_NE(showA, nullptr);
    ASSERT_NE(showB, nullptr);
    EXPECT_EQ(effect->GetGlobalValueMemory(1, "LightDirection"),
              effect->GetGlobalValueMemory(0, "LightDirection"))
        << "a variant shares its technique's globals";

    Vdl::EffectInstance* instance = Registry::CreateEffectInstance("VariantProbe");
    ASSERT_NE(instance, nullptr);
    instance->SetCurrentTechnique(1);
    EXPECT_EQ(instance->GetCurrentTechnique(), -1) << "a variant's slot is no technique";
    instance->SetCurrentTechnique(0);
    // The first variant whose conditions hold draws: slot 1 (globals zero), slot 8 (the tint's
    // green is 0.5), else the technique.
    // A program is sent the tint when it holds another (or none yet).
    struct Row {
        // The a and b fields go to ShowA and ShowB, green goes to the tint, slot is the one
        // expected to draw, and tintUploads counts the vec4 uploads.
        float a, b, green;
        unsigned slot;
        int tintUploads;
    };
    // Rows build on the tint each program kept. In the first row both variants hold and the lower
    // slot, 1, wins. In the fourth, ShowB is -2, so slot 1 fails and slot 8 draws; its program
    // kept green 0.5 from the second row, so nothing is uploaded. In the fifth, slot 1 still holds
    // green 0.5 and needs 0.25. The last row shows that -0.0 counts as zero.
    const Row rows[] = {{0, 0, 0.5f, 1, 1},  {1, 0, 0.5f, 8, 1},  {1, 0, 0.25f, 0, 1},
                        {0, -2, 0.5f, 8, 0}, {0, 0, 0.25f, 1, 1}, {-0.0f, 0, 0.5f, 1, 1}};
    for (const Row& row : rows) {
        *showA = row.a;
        *showB = row.b;
        const float tint[4] = {1, row.green, 0.25f, 1};
        EXPECT_EQ(instance->SetMaterialScopeParameter("m_Tint", tint), 0);
        // The effect sees the globals but not an instance's material values, so it cannot choose
        // the tint variant and answers 0 where the instance answers 8.
        EXPECT_EQ(effect->DrawSlot(0), row.slot == 8 ? 0u : row.slot) << "without the material values";
        EXPECT_EQ(instance->GetDrawTechnique(), static_cast<int>(row.slot));
        EXPECT_EQ(instance->GetCurrentShader(), effect->GetSlotShader(row.slot));
        // Unbinding makes BindMaterialScope choose and bind the program for this row again, so the
        // program checked below cannot be left over from the row before.
        Vdl::Device::BindVertexProgram(0);
        Platform::GLRecorder recorder;
        instance->BindMaterialScope();
        EXPECT_EQ(Vdl::Device::muBoundVp, effect->GetSlotShader(row.slot)->GetProgram())
            << row.a << ", " << row.b;
        // The tint reaches whichever program draws: the variant reads its technique's values.
        EXPECT_EQ(recorder.Count("Uniform4fv"), row.tintUploads) << row.a << ", " << row.b;
    }
    instance->Release(Registry::GetRegistryAllocator());
    Registry::GetRegistryAllocator()->Free(instance);
}

// Whatever its heap holds, an instance is made whole or refused, its tables given back: at some
// size the value pointers fit and their sizes do not (the refusal once read the unfilled table).
TEST_F(EffectTest, AnInstanceThatDoesNotFitItsHeapIsRefusedWhole)
{
    WriteProbeEffects();
    Prepare(1);
    Vdl::Effect* probe = Registry::GetEffect("ProbeEffect");
    ASSERT_NE(probe, nullptr);
    int refused = 0, made = 0;
    // Stepping by 8 bytes, the size of a 64-bit pointer, tries 225 heap sizes, so that the heap
    // runs out at different allocations inside Prepare.
    for (int size = 256; size <= 2048; size += 8) {
        // This form of new leaves the bytes uninitialised, so a table that was allocated but not
        // yet filled holds arbitrary data, as it can in a reused heap.
        std::unique_ptr<unsigned char[]> block(new unsigned char[static_cast<size_t>(size)]);
        HgxMemory::HeapMalloc heap;
        heap.Construct(block.get(), size);
        Vdl::EffectInstance instance;
        if (instance.Prepare(probe, &heap)) {
            ++made;
            // Release is called just for an instance that was made. After a refusal, Prepare has
            // already given its tables back and left the effect null.
            instance.Release(&heap);
        } else {
            ++refused;
            EXPECT_EQ(instance.GetEffect(), nullptr) << size;
            EXPECT_EQ(instance.GetCurrentShader(), nullptr) << size;
        }
        heap.Destruct();
    }
    // Both outcomes have to occur; otherwise the range of sizes missed the boundary and the loop
    // proved nothing about it.
    EXPECT_GT(refused, 0);
    EXPECT_GT(made, 0);
}

TEST_F(EffectTest, UnreadableDescriptionsLoadNoEffect)
{
    const std::filesystem::path xml = mBundle / "IOS" / "SHADERS" / "EFFECTS.XML";
    const std::string technique =
        "<technique name=\"Default\" vertexshader_entrypoint=\"Probe\" pixelshader_entrypoint=\"Probe\"/>";
    const std::string whole = "<?xml version=\"1.0\"?>\n<effects><effect name=\"DrawModel\">" + technique +
                              "</effect><effect name=\"DrawSpecular\">" + technique + "</effect></effects>\n";
    // When present is false the file is left missing and text is unused. The reason is matched as
    // the start of what follows "is refused (" in the message.
    struct Case {
        const char* what;
        bool present;
        std::string text;
        const char* reason;
    };
    // Each case breaks one thing. In the over-long value, "<effects>" takes 9 bytes and the
    // opening of the effect tag up to its quote 14, so the value starts at byte 23, and its 300
    // characters exceed the 255 allowed. The damaged first bytes replace "<?", which leaves the
    // XML declaration as plain text. In the last case, when_zero makes the effect's one technique
    // a variant, so no real technique remains.
    const Case cases[] = {
        {"missing", false, "", "cannot be opened: No such file or directory"},
        {"empty", true, "", "is empty"},
        {"stray character in a tag", true,
         "<effects><effect name=\"DrawModel\" @><technique/></effect></effects>", "reading stopped at byte"},
        {"over-long value", true, "<effects><effect name=\"" + std::string(300, 'x') + "\"/></effects>",
         "reading stopped at byte 23, an attribute value longer than 255 characters"},
        {"cut in half", true, whole.substr(0, whole.size() / 2), "it ends before its root element is closed"},
        {"damaged first bytes", true, "\xc3\xc0" + whole.substr(2), "it has text outside its root element"},
        {"damaged last bytes", true, whole.substr(0, whole.size() - 1) + "\x01\xfe",
         "it has text outside its root element"},
        {"no effect", true, "<effects></effects>", "it holds no effect"},
        {"an effect whose only attribute is not its name", true,
         "<effects><effect title=\"DrawModel\">" + technique + "</effect></effects>", "effect 0 has no name"},
        {"an effect without a technique", true, "<effects><effect name=\"DrawModel\"/></effects>",
         "effect 0 has no technique"},
        {"a technique without a vertex shader", true,
         "<effects><effect name=\"DrawModel\">" + technique +
             "<technique name=\"Other\" pixelshader_entrypoint=\"Probe\"/></effect></effects>",
         "effect 0 technique 1 has no vertexshader_entrypoint"},
        {"an effect with a variant but no technique", true,
         "<effects><effect name=\"DrawModel\"><technique name=\"Default\" vertexshader_entrypoint=\"Probe\" "
         "pixelshader_entrypoint=\"Probe\" when_zero=\"Glow\"/></effect></effects>",
         "effect 0 has variants but no technique"},
    };
    // This puts the Probe shaders in place, so a case that loads nothing fails because of its
    // description and not for want of shaders.
    WriteProbeEffects();
    for (const Case& c : cases) {
        // Removing the file first keeps the previous case's text from being read when this case
        // has no file.
        std::filesystem::remove(xml);
        if (c.present) {
            std::string error;
            ASSERT_TRUE(DataBuilder::WriteFileText(xml, c.text, &error)) << error;
        }
        testing::internal::CaptureStderr();
        Prepare(1);
        const std::string messages = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Registry::GetEffectCount(), 0u) << c.what;
        const std::string expected = "the effect description '" + xml.string() + "' is refused (" + c.reason;
        EXPECT_NE(messages.find(expected), std::string::npos) << c.what << ": " << messages;
        EXPECT_NE(messages.find("no effect is loaded"), std::string::npos) << c.what << ": " << messages;
        // The second search starts one character past the first hit, so finding nothing means the
        // message names the file once.
        EXPECT_EQ(messages.find("EFFECTS.XML", messages.find("EFFECTS.XML") + 1), std::string::npos)
            << c.what << ": named once: " << messages;
    }
    // The whole description loads.
    std::string error;
    ASSERT_TRUE(DataBuilder::WriteFileText(xml, whole, &error)) << error;
    Prepare(1);
    EXPECT_EQ(Registry::GetEffectCount(), 2u);
    // Preparing again with a good description brings the effects back.
    ASSERT_TRUE(DataBuilder::WriteDefaultEffects(mBundle, &error)) << error;
    Prepare(1);
    EXPECT_EQ(Registry::GetEffectCount(), 5u);
    Prepare(1);
    // Still five and not ten: preparing again replaces the loaded effects instead of adding to
    // them.
    EXPECT_EQ(Registry::GetEffectCount(), 5u);
}

// The description is read on a heap of 204,792 bytes of which the node arena takes 163,840.
// With 64-bit pointers and 16-byte chunk overheads the file itself may take up to 36,716 bytes;
// the tree of a description of that size (one technique an effect) fits the arena with room
// to spare, so the file size is the limit.
TEST_F(EffectTest, DescriptionBudgetHoldsAboutThirtySixKilobytes)
{
    std::vector<DataBuilder::EffectDescription> effects;
    std::string text;
    std::string error;
    // Adds one effect at a time until the description would exceed the limit. When it stops,
    // effects and text describe the largest version that fits, because both are updated after the
    // size check passes.
    auto build = [&](size_t limit) {
        effects.clear();
        while (true) {
            std::vector<DataBuilder::EffectDescription> more = effects;
            const std::string name = std::string("DrawEffect").append(std::to_string(effects.size()));
            more.push_back({name, {{"Default", "Probe", "Probe2"}}});
            std::string next;
            ASSERT_TRUE(DataBuilder::BuildEffectDescription(more, &next, &error)) << error;
            if (next.size() > limit)
                break;
            effects = more;
            text = next;
        }
    };
    WriteProbeEffects();
    const std::filesystem::path xml = mBundle / "IOS" / "SHADERS" / "EFFECTS.XML";
    build(36716);
    ASSERT_TRUE(DataBuilder::WriteFileText(xml, text, &error)) << error;
    Prepare(1);
    EXPECT_EQ(Registry::GetEffectCount(), effects.size()) << text.size() << " bytes";
    // A high count shows that the size limit ended the growth and that the budget was really
    // filled.
    EXPECT_GT(effects.size(), 200u);

    // Pads with spaces to one byte over the limit. Blank space after the root element is valid, so
    // the size alone is the reason for the refusal.
    text.append(36717 - text.size(), ' ');
    ASSERT_TRUE(DataBuilder::WriteFileText(xml, text, &error)) << error;
    testing::internal::CaptureStderr();
    Prepare(1);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(Registry::GetEffectCount(), 0u);
}

TEST_F(EffectTest, TechniqueWithAnIncludeCycleHasNoProgram)
{
    std::string error;
    const std::filesystem::path folder = mBundle / "IOS" / "SHADERS";
    // The shader includes itself, so the expansion ends only at the nesting limit of 16, which the
    // message below reports.
    ASSERT_TRUE(DataBuilder::WriteShaderSource(folder / "Cycle.VSH", "#include \"Cycle.VSH\"\n", &error));
    WriteProbeEffects({{"Broken", {{"Default", "Cycle", "Probe"}}}});
    testing::internal::CaptureStderr();
    Prepare(1);
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("deeper than 16"), std::string::npos) << messages;
    EXPECT_NE(messages.find("technique 'Default' has no program"), std::string::npos) << messages;
    Vdl::Effect* broken = Registry::GetEffect("Broken");
    // A technique that fails to build does not remove its effect: it stays with program 0 and no
    // parameters, and instances can still be created from it.
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->GetTechnique(0)->GetProgram(), 0u);
    EXPECT_EQ(broken->GetNumParameters(0), 0u);
    // The other effects are whole.
    EXPECT_NE(Registry::GetEffect("ProbeEffect")->GetTechnique(0)->GetProgram(), 0u);

    Vdl::EffectInstance* instance = Registry::CreateEffectInstance("Broken");
    ASSERT_NE(instance, nullptr);
    instance->SetCurrentTechnique(0);
    Platform::GLRecorder recorder;
    // Technique 0 is selected here, unlike the case of -1, yet with no program behind it the bind
    // must still send nothing.
    instance->Bind(8 | 4 | 2);
    EXPECT_TRUE(recorder.GetCalls().empty());
    instance->Release(Registry::GetRegistryAllocator());
}

TEST_F(EffectTest, SimpleSetRecordsItsModelAndIlluminanceUniforms)
{
    Prepare(0);
    EXPECT_EQ(Registry::GetEffectCount(), 5u);
    ASSERT_NE(Registry::GetSimpleDrawModelEffect(), nullptr);
    ASSERT_NE(Registry::GetSimpleDrawIlluminanceEffect(), nullptr);
    EXPECT_STREQ(Registry::GetSimpleDrawModelEffect()->GetName(), "DrawModel");
    // The entries before SIMPLE_TEXTURE_UNIT are uniform locations, where -1 means not found. The
    // entry at that index holds a texture unit instead, so it is checked separately.
    for (int i = 0; i < Registry::SIMPLE_TEXTURE_UNIT; ++i) {
        EXPECT_GE(Registry::gSimpleDrawModelParams[i], 0) << i;
        EXPECT_GE(Registry::gSimpleDrawIlluminanceParams[i], 0) << i;
    }
    EXPECT_EQ(Registry::gSimpleDrawModelParams[Registry::SIMPLE_TEXTURE_UNIT], static_cast<int>(GL_TEXTURE0));
    EXPECT_GE(Registry::gSimpleDrawIlluminanceParams[Registry::SIMPLE_EMISSIVE_COLOUR_AND_FACTOR], 0);
    EXPECT_NE(Registry::GetDefaultShader()->GetProgram(), 0u);

    Prepare(1);
    // Switching sets must clear the simple effects and their locations, since a location has
    // meaning only for the program it was queried from.
    EXPECT_EQ(Registry::GetSimpleDrawModelEffect(), nullptr);
    EXPECT_EQ(Registry::GetSimpleDrawIlluminanceEffect(), nullptr);
    EXPECT_EQ(Registry::gSimpleDrawModelParams[0], -1);
}

} // namespace

namespace {
TEST_F(EffectTest, BothSetsHoldTheFourModelEffectsWithTheWorldsTechniqueAndPerObjectValues)
{
    int variants = 0;
    // The second Prepare replaces the effects of the first, so each pass looks its pointers up
    // afresh.
    for (int preference : {0, 1}) {
        Prepare(preference);
        for (const char* name : {"DrawModel", "DrawWater", "DrawSpecular", "DrawIlluminance"}) {
            Vdl::Effect* effect = Registry::GetEffect(name);
            ASSERT_NE(effect, nullptr) << name << " in set " << preference;
            ASSERT_EQ(effect->GetNumTechniques(), 1u) << name;
            EXPECT_STREQ(effect->GetTechniqueName(0), "DrawWithShadowMap") << name;
            ASSERT_NE(effect->GetTechnique(0)->GetProgram(), 0u) << name << " in set " << preference;
            // The full set's variants build, and one draws while no point light shows.
            if (effect->GetNumSlots() > 1) {
                ++variants;
                for (unsigned slot = 1; slot < effect->GetNumSlots(); ++slot)
                    ASSERT_NE(effect->GetSlotShader(slot)->GetProgram(), 0u) << name << " slot " << slot;
                // Prepare leaves globals at zero, so a variant's zero conditions hold at first.
                // Setting ShowPointLight2 to 1 then breaks them, and the choice falls back to slot
                // 0.
                EXPECT_NE(effect->DrawSlot(0), 0u) << name;
                *static_cast<float*>(effect->GetGlobalValueMemory(0, "ShowPointLight2")) = 1.0f;
                EXPECT_EQ(effect->DrawSlot(0), 0u) << name;
            }
            // The three values a model sets for itself are the instance's, not the effect's.
            for (const char* perObject : {"World", "ObjectColour", "FlashAmount"}) {
                const ParameterDesc* desc = Desc(effect, 0, perObject);
                ASSERT_NE(desc, nullptr) << name << " lacks " << perObject << " in set " << preference;
                EXPECT_EQ(desc->meScope, ParameterDesc::SCOPE_INSTANCE) << name << " " << perObject;
            }
        }
    }
    // The loop visits eight effects, four in each set. A count of 4 means the variants were really
    // found and the checks inside the branch ran.
    EXPECT_EQ(variants, 4) << "one set's four model effects have a variant";
}
} // namespace
