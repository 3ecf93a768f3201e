/*
 * Checks the Graphics wrappers for effects, parameters, techniques and models against the Vdl
 * back-end objects behind them. A fixture test builds a wrapper on the fixture's device, then
 * compares its names, addresses and indices with what the back end reports for the same instance.
 * Setters write into memory the instance owns and Begin uploads from there, so tests of uploads
 * start a GLRecorder first and count the calls it captured. Vdl::Registry is shared state: two
 * tests release it on purpose, one before an effect is built and one while an effect is still
 * alive.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "TestSupport/EffectsTestSupport.h"
#include "HgxMemory/HeapMalloc.h"
#include "Platform/GLRecorder.h"
#include "Vdl/Effect.h"
#include "Vdl/EffectInstance.h"
#include "Vdl/Model.h"
#include "Vdl/ModelMesh.h"
#include "Vdl/Registry.h"
#include "XnaContent/ContentManager.h"
#include "XnaDevice/GraphicsDevice.h"
#include "XnaDevice/Texture2D.h"
#include "XnaEffects/BasicEffect.h"
#include "XnaEffects/EffectParameter.h"
#include "XnaEffects/EffectPass.h"
#include "XnaEffects/EffectTechnique.h"
#include "XnaEffects/Model.h"
#include "XnaEffects/ModelMesh.h"

namespace Vdl = Quenlaris::Vdl;
namespace Graphics = Microsoft::Xna::Framework::Graphics;
using Microsoft::Xna::Framework::Matrix;
using Microsoft::Xna::Framework::Vector3;
using Microsoft::Xna::Framework::Vector4;

namespace {

class EffectsTest : public XnaEffectsTest::PreparedBackEndTest {
protected:
    // The uniform's location in the program of the effect's technique.
    static int Location(Graphics::Effect& effect, const char* technique, const char* name)
    {
        // The back end addresses techniques by number, so the name is turned into its place in the
        // effect's list. The result is cast to unsigned unchecked, so the name has to be one the
        // effect lists.
        const int t = effect.getTechniques().IndexOf(effect.getTechniques()[technique]);
        const Vdl::Shader* shader =
            effect.getEffectInstance()->GetEffect()->GetTechnique(static_cast<unsigned>(t));
        const Vdl::ParameterDesc* desc = shader ? shader->GetParamDesc(name) : nullptr;
        // -1 stands for a missing shader as well as a missing uniform, so callers assert a
        // location of at least 0 before they search for it in recorded calls.
        return desc ? desc->miLocation : -1;
    }
};

TEST_F(EffectsTest, BasicEffectListsTechniquesWithOnePassAndSharesParametersByName)
{
    Graphics::BasicEffect effect(&mDevice);
    // Fatal, because the lines below read through the instance.
    ASSERT_NE(effect.getEffectInstance(), nullptr);
    EXPECT_EQ(effect.getEffectId(), effect.getEffectInstance()->GetBaseEffectIndex());
    Graphics::EffectTechniqueCollection& techniques = effect.getTechniques();
    ASSERT_EQ(techniques.getCount(), 2);
    EXPECT_EQ(techniques[0]->getName(), "Default");
    EXPECT_EQ(techniques[1]->getName(), "Textured");
    for (int t = 0; t < 2; ++t) {
        ASSERT_EQ(techniques[t]->getPasses().size(), 1u);
        EXPECT_EQ(techniques[t]->getPasses()[0]->getName(), "Default");
        EXPECT_EQ(techniques[t]->getEffect(), &effect);
    }
    // A new effect starts on the untextured technique without any setter being called.
    EXPECT_EQ(effect.getCurrentTechnique(), techniques["Default"]);

    // "World" is used by both techniques: one parameter, in both lists, with one address, the
    // one the back end keeps for the instance under either technique.
    Graphics::EffectParameterCollection& parameters = effect.getParameters();
    Graphics::EffectParameter* world = parameters["World"];
    ASSERT_NE(world, nullptr);
    // Counted by walking the list, since a lookup by name would find "World" even if it were
    // listed once for each technique; that would give 2 here.
    int listed = 0;
    for (int i = 0; i < parameters.getCount(); ++i)
        listed += parameters[i]->getName() == "World";
    EXPECT_EQ(listed, 1);
    Vdl::EffectInstance* instance = effect.getEffectInstance();
    for (int t = 0; t < 2; ++t) {
        const auto& used = techniques[t]->getParameters();
        EXPECT_NE(std::find(used.begin(), used.end(), world), used.end()) << t;
        // The uniform's index is looked up separately for each technique, as the same name may
        // have a different index in each. Both must lead to the wrapper's one address, so that a
        // single write serves whichever technique is current.
        const Vdl::ParameterDesc* desc =
            instance->GetEffect()->GetTechnique(static_cast<unsigned>(t))->GetParamDesc("World");
        ASSERT_NE(desc, nullptr);
        EXPECT_EQ(instance->GetValueMemory(static_cast<unsigned>(t), static_cast<unsigned>(desc->miIndex)),
                  world->getValueAddress());
    }
    // The sampler exists only in "Textured".
    Graphics::EffectParameter* sampler = parameters["TextureSampler"];
    ASSERT_NE(sampler, nullptr);
    // The effect's collection is the union of what its techniques use, while a technique's own
    // list holds just its own uniforms. The sampler is therefore found in the first and absent
    // from the second.
    const auto& plain = techniques["Default"]->getParameters();
    EXPECT_EQ(std::find(plain.begin(), plain.end(), sampler), plain.end());
}

TEST_F(EffectsTest, ParametersTakeTheBackEndsKindAsClassAndItsClassAsType)
{
    Graphics::BasicEffect effect(&mDevice);
    // One expected row per kind of uniform: a matrix is 4 by 4, while a scalar and a sampler both
    // count as 1 by 1.
    struct Case {
        const char* name;
        Graphics::EffectParameterClass::EEffectParameterClass parameterClass;
        Graphics::EffectParameterType::EEffectParameterType type;
        int rows, columns;
    } const cases[] = {
        {"World", Graphics::EffectParameterClass::MatrixRows, Graphics::EffectParameterType::Single, 4, 4},
        {"Projection", Graphics::EffectParameterClass::MatrixRows, Graphics::EffectParameterType::Single, 4,
         4},
        {"Alpha", Graphics::EffectParameterClass::Scalar, Graphics::EffectParameterType::Single, 1, 1},
        {"TextureSampler", Graphics::EffectParameterClass::Object, Graphics::EffectParameterType::Sampler2D,
         1, 1},
    };
    for (const Case& c : cases) {
        Graphics::EffectParameter* parameter = effect.getParameters()[c.name];
        ASSERT_NE(parameter, nullptr) << c.name;
        EXPECT_EQ(parameter->getParameterClass(), c.parameterClass) << c.name;
        EXPECT_EQ(parameter->getParameterType(), c.type) << c.name;
        EXPECT_EQ(parameter->getRowCount(), c.rows) << c.name;
        EXPECT_EQ(parameter->getColumnCount(), c.columns) << c.name;
        EXPECT_EQ(parameter->getEffect(), &effect);
    }
    // Names match exactly: same length, same bytes.
    for (const char* name : {"world", "Worl", "World ", "", "ViewProjection"})
        EXPECT_EQ(effect.getParameters()[name], nullptr) << '"' << name << '"';
    // A failed lookup gives null, by name as by index. Case counts, since the technique is called
    // "Textured", and an index past the end (99) or below zero (-1) is answered in the same way.
    EXPECT_EQ(effect.getTechniques()["textured"], nullptr);
    EXPECT_EQ(effect.getParameters()[99], nullptr);
    EXPECT_EQ(effect.getTechniques()[-1], nullptr);
    EXPECT_EQ(effect.ToString(), "Unimplemented ToString Effect");
}

TEST_F(EffectsTest, ModelEffectsLeaveTheBackEndsGlobalsOut)
{
    Graphics::Model model(u"MODELS/CUBE");
    ASSERT_EQ(model.getMeshCount(), 1);
    // The effects come from the model's mesh, so their instances were made by the back end and not
    // by a BasicEffect.
    for (Graphics::Effect* effect : model.getMeshes()[0]->getEffects()) {
        const Vdl::Effect* backEnd = effect->getEffectInstance()->GetEffect();
        // Every uniform of every technique that is not global is there, and nothing else.
        int expected = 0;
        // The count rises once per technique and uniform, so it can match the collection's size
        // only where no non-global name occurs in two techniques; a shared name is listed once.
        for (unsigned t = 0; t < backEnd->GetNumTechniques(); ++t)
            for (unsigned i = 0; i < backEnd->GetNumParameters(t); ++i) {
                const Vdl::ParameterDesc* desc = backEnd->GetParameterDesc(t, i);
                Graphics::EffectParameter* parameter = effect->getParameters()[desc->macName];
                // Globals, such as the camera and lights, are written straight into the back end's
                // memory, so they must not appear as parameters of the wrapper.
                if (desc->meScope == Vdl::ParameterDesc::SCOPE_GLOBAL) {
                    EXPECT_EQ(parameter, nullptr) << backEnd->GetName() << " " << desc->macName;
                } else {
                    ++expected;
                    EXPECT_NE(parameter, nullptr) << backEnd->GetName() << " " << desc->macName;
                }
            }
        // The loop shows that nothing is missing; the equal count shows that nothing extra is
        // listed.
        EXPECT_EQ(effect->getParameters().getCount(), expected) << backEnd->GetName();
        // One known name from each side, so the test can't pass on an effect that has no uniforms
        // at all.
        EXPECT_NE(effect->getParameters()["World"], nullptr);
        EXPECT_EQ(effect->getParameters()["ViewProjection"], nullptr);
    }
}

TEST_F(EffectsTest, TexturedStaysCurrentWhenTexturingIsSwitchedOff)
{
    Graphics::BasicEffect effect(&mDevice);
    Graphics::EffectTechnique* textured = effect.getTechniques()["Textured"];
    EXPECT_FALSE(effect.getTextureEnabled());
    // Switching texturing on selects "Textured"; switching it off changes the flag and leaves the
    // technique as it is.
    effect.setTextureEnabled(true);
    EXPECT_EQ(effect.getCurrentTechnique(), textured);
    effect.setTextureEnabled(false);
    EXPECT_FALSE(effect.getTextureEnabled());
    EXPECT_EQ(effect.getCurrentTechnique(), textured);
    effect.Begin();
    // The choice reaches the instance in Begin. Index 1 is the place of "Textured" in the
    // technique list.
    EXPECT_EQ(effect.getEffectInstance()->GetCurrentTechnique(), 1);
}

TEST_F(EffectsTest, BeginWithoutATechniqueOfTheEffectLeavesTheInstanceWithNone)
{
    Graphics::BasicEffect effect(&mDevice);
    Graphics::BasicEffect other(&mDevice);
    Vdl::EffectInstance* instance = effect.getEffectInstance();
    // A normal Begin first puts technique 0 on the instance, so the -1 expected below has to come
    // from a later Begin.
    effect.Begin();
    EXPECT_EQ(instance->GetCurrentTechnique(), 0);

    // The second case has the same name as a technique of this effect but belongs to another one,
    // so a match by name alone would wrongly accept it.
    struct Case {
        const char* label;
        Graphics::EffectTechnique* technique;
    } const cases[] = {{"none", nullptr}, {"another effect's", other.getTechniques()["Default"]}};
    for (const Case& c : cases) {
        effect.setCurrentTechnique(c.technique);
        // Created after the technique is set and anew for each case, so the counts cover this one
        // Begin.
        Platform::GLRecorder recorder;
        effect.Begin();
        EXPECT_EQ(instance->GetCurrentTechnique(), -1) << c.label;
        EXPECT_EQ(recorder.Count("UseProgram"), 0) << c.label << ": nothing to draw with";
        EXPECT_EQ(recorder.Count("Uniform1f"), 0) << c.label;
    }
}

TEST_F(EffectsTest, SettersWriteWhereBeginUploadsFrom)
{
    Graphics::BasicEffect effect(&mDevice);
    // Needed before the texture is checked: the sampler belongs to "Textured" alone, and with
    // "Default" current it would not be uploaded.
    effect.setTextureEnabled(true);
    effect.setAlpha(0.25f);
    // Not a registry texture: its release at the end changes nothing.
    Graphics::Texture2D texture(&mDevice, 4, 4, 4242);
    effect.setTexture(&texture);
    EXPECT_EQ(effect.getTexture(), &texture);
    // A translation is not symmetric: 1, 2, 3 lie in M41 to M43, so a transposed copy would fail
    // the comparison. The 64 bytes are the sixteen floats from M11 on.
    const Matrix world = Matrix::CreateTranslation(1.0f, 2.0f, 3.0f);
    effect.setWorld(world);
    EXPECT_EQ(std::memcmp(effect.getParameters()["World"]->getValueAddress(), &world.M11, 64), 0);

    Platform::GLRecorder recorder;
    effect.Begin();
    // Taken from the technique that is current, because a uniform's location belongs to one
    // program and may differ in another.
    const int alpha = Location(effect, "Textured", "Alpha");
    ASSERT_GE(alpha, 0);
    // 0.25 has an exact binary form, so the recorded text can be matched literally.
    EXPECT_EQ(recorder.Count("Uniform1f(" + std::to_string(alpha) + ", 0.25)"), 1);
    // The material scope sends the texture id held by the sampler.
    EXPECT_EQ(recorder.Count("BindTexture(3553, 4242)"), 1);

    // A null texture is no texture: texture object 0.
    effect.setTexture(nullptr);
    // Drops the calls of the first Begin, so that the count below comes from the second one.
    recorder.Clear();
    effect.Begin();
    EXPECT_EQ(recorder.Count("BindTexture(3553, 0)"), 1);
}

// Needs no fixture: the parameter is built by hand on a local array, with a null effect, so
// neither device nor back end takes part.
TEST(EffectParameter, SetValueWritesFloatsInMemoryOrderWithinTheParametersOwnBytes)
{
    // A 16-float window with sentinel floats on both sides.
    constexpr float K_SENTINEL = -777.0f;
    // Each setter is a lambda without captures, which converts to a plain function pointer. The
    // expected list holds just the floats that should be written; whatever follows them in memory
    // must keep the sentinel.
    struct Case {
        const char* label;
        int rows, columns;
        void (*set)(Graphics::EffectParameter&);
        std::vector<float> expected;
    } const cases[] = {
        {"true", 1, 1, [](Graphics::EffectParameter& p) { p.SetValue(true); }, {1.0f}},
        {"false", 1, 1, [](Graphics::EffectParameter& p) { p.SetValue(false); }, {0.0f}},
        {"float", 1, 1, [](Graphics::EffectParameter& p) { p.SetValue(2.5f); }, {2.5f}},
        {"vector3", 1, 3, [](Graphics::EffectParameter& p) { p.SetValue(Vector3(1, 2, 3)); }, {1, 2, 3}},
        {"vector4",
         1,
         4,
         [](Graphics::EffectParameter& p) { p.SetValue(Vector4(1, 2, 3, 4)); },
         {1, 2, 3, 4}},
        {"matrix",
         4,
         4,
         [](Graphics::EffectParameter& p) {
             // Sixteen different values show the order: M11 to M14 come first as 1 to 4, then M21
             // as 5.
             p.SetValue(Matrix(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16));
         },
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        // No type check, but a value larger than the parameter stops at its last byte.
        {"matrix into a float",
         1,
         1,
         [](Graphics::EffectParameter& p) { p.SetValue(Matrix::CreateTranslation(7, 8, 9)); },
         {1.0f}},
        {"vector4 into a vector3",
         1,
         3,
         [](Graphics::EffectParameter& p) { p.SetValue(Vector4(5, 6, 7, 8)); },
         {5, 6, 7}},
        {"float into a matrix", 4, 4, [](Graphics::EffectParameter& p) { p.SetValue(9.0f); }, {9.0f}},
    };
    // In "matrix into a float" the one float written is M11, which is 1 in a translation; the 7, 8
    // and 9 lie in the last row and are cut off.
    for (const Case& c : cases) {
        // One guard float, the sixteen floats of the largest parameter, and one more guard.
        float memory[1 + 16 + 1];
        std::fill(std::begin(memory), std::end(memory), K_SENTINEL);
        // Every case is declared Scalar and Single, so rows and columns alone set the limit. With
        // 1 by 3, Vector4(5, 6, 7, 8) stops after the 7.
        Graphics::EffectParameter parameter("P", nullptr, 0, memory + 1,
                                            Graphics::EffectParameterClass::Scalar,
                                            Graphics::EffectParameterType::Single, c.columns, c.rows);
        c.set(parameter);
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(memory[1 + i], c.expected[i]) << c.label << " float " << i;
        // Starts right behind the last expected float, so it covers unwritten floats inside the
        // parameter too: for "float into a matrix" that is memory[2] to memory[16], and then the
        // guard at 17. The message subtracts 1 to give the float's index within the parameter.
        for (size_t i = 1 + c.expected.size(); i < std::size(memory); ++i)
            EXPECT_EQ(memory[i], K_SENTINEL) << c.label << " float " << i - 1 << " written";
        EXPECT_EQ(memory[0], K_SENTINEL) << c.label;
    }
    // No memory: nothing happens.
    Graphics::EffectParameter none("P", nullptr, 0, nullptr, Graphics::EffectParameterClass::Scalar,
                                   Graphics::EffectParameterType::Single, 1, 1);
    // There is nothing to compare; the test passes if the call returns.
    none.SetValue(1.0f);
}

TEST_F(EffectsTest, WithoutTheBasicEffectTheSettersAndBeginDoNothing)
{
    // Released before the effect is built, so the constructor finds no back-end effect and the
    // wrapper stays empty.
    Vdl::Registry::Release();
    Graphics::BasicEffect effect(&mDevice);
    EXPECT_EQ(effect.getEffectInstance(), nullptr);
    EXPECT_EQ(effect.getEffectId(), -1);
    EXPECT_EQ(effect.getTechniques().getCount(), 0);
    EXPECT_EQ(effect.getCurrentTechnique(), nullptr);
    // From here on each setter has neither a technique nor a parameter to work on and must cope
    // with that.
    effect.setTextureEnabled(true);
    effect.setWorld(Matrix::getIdentity());
    effect.setAlpha(0.5f);
    effect.setTexture(nullptr);
    // Started after the setters, so an empty list speaks for Begin and End.
    Platform::GLRecorder recorder;
    effect.Begin();
    effect.End();
    EXPECT_TRUE(recorder.GetCalls().empty());
}

TEST_F(EffectsTest, AnEffectOutlivingTheBackEndsReleaseIsDestroyedWithoutReadingItsEffect)
{
    // The game object keeps its effects for the process; a test destroys it after the back end.
    auto* effect = new Graphics::BasicEffect(&mDevice);
    // Without an instance the delete below would have nothing to prove, so the test stops here.
    ASSERT_NE(effect->getEffectInstance(), nullptr);
    // The order is the point: the effect's destructor runs when the back-end effect it refers to
    // is already gone.
    Vdl::Registry::Release();
    delete effect;
    // The registry can still be asked after its release and answers null.
    EXPECT_EQ(Vdl::Registry::GetEffect(Graphics::BasicEffect::K_EFFECT_NAME), nullptr);
}

TEST_F(EffectsTest, ModelHasOneMeshWithOneEffectPerPart)
{
    // Held by pointer so the model can be destroyed halfway through the test, and its id is copied
    // because it is needed after that.
    auto model = std::make_unique<Graphics::Model>(u"MODELS/CUBE");
    const unsigned id = model->getId();
    Vdl::Model* backEnd = Vdl::Registry::GetModel(id);
    ASSERT_NE(backEnd, nullptr);
    ASSERT_EQ(model->getMeshCount(), 1);
    EXPECT_EQ(model->getFlags(), backEnd->GetFlags());
    Graphics::ModelMesh* mesh = model->getMeshes()[0];
    Vdl::ModelMesh* backEndMesh = backEnd->GetMesh();
    EXPECT_EQ(mesh->getMesh(), backEndMesh);
    // Both are fatal: the loops index the wrappers by the back end's part numbers, and the draw
    // count further down relies on there being two parts.
    ASSERT_EQ(mesh->getEffects().size(), backEndMesh->GetPartCount());
    ASSERT_EQ(mesh->getEffects().size(), 2u);
    for (unsigned part = 0; part < backEndMesh->GetPartCount(); ++part) {
        Graphics::Effect* effect = mesh->getEffects()[part];
        // The wrapper uses the mesh part's own instance rather than a new one, so values set
        // through it are those the part is drawn with.
        EXPECT_EQ(effect->getEffectInstance(), backEndMesh->GetEffectInstance(static_cast<int>(part)));
        EXPECT_EQ(effect->getCurrentTechnique(), effect->getTechniques()[0]);
    }
    // Four floats: the centre's x, y and z, then the radius.
    const float* sphere = backEndMesh->GetBoundingSphere();
    EXPECT_EQ(mesh->getBoundingSphere().Center.X, sphere[0]);
    EXPECT_EQ(mesh->getBoundingSphere().Center.Y, sphere[1]);
    EXPECT_EQ(mesh->getBoundingSphere().Center.Z, sphere[2]);
    EXPECT_EQ(mesh->getBoundingSphere().Radius, sphere[3]);
    // The comparisons above would also hold for a sphere of zeros; this one needs a real size.
    EXPECT_GT(sphere[3], 1.0f);

    // The part instances start with no technique; drawing begins each part's effect first.
    for (unsigned part = 0; part < backEndMesh->GetPartCount(); ++part)
        EXPECT_EQ(backEndMesh->GetEffectInstance(static_cast<int>(part))->GetCurrentTechnique(), -1);
    {
        // Scoped to the draw, so the count is of its calls alone: one for each of the two parts.
        Platform::GLRecorder recorder;
        mesh->Draw();
        EXPECT_EQ(recorder.Count("DrawElements"), 2);
    }
    for (unsigned part = 0; part < backEndMesh->GetPartCount(); ++part)
        EXPECT_EQ(backEndMesh->GetEffectInstance(static_cast<int>(part))->GetCurrentTechnique(), 0);

    // Destroying the model unregisters it from the back end.
    model.reset();
    // Looked up by the saved id, since the model itself no longer exists.
    EXPECT_EQ(Vdl::Registry::GetModel(id), nullptr);
}

TEST_F(EffectsTest, UnreadableModelHasNoMeshAndTheContentManagerLoadsModels)
{
    Microsoft::Xna::Framework::Content::ContentManager content;
    // Load hands over a raw pointer that the caller has to delete, hence the unique_ptr. An
    // unreadable name still gives a model object.
    std::unique_ptr<Graphics::Model> missing(content.Load<Graphics::Model>(u"MODELS/NOTHERE"));
    EXPECT_EQ(missing->getMeshCount(), 0);
    // The failed model is registered under an id of its own, with no meshes, so code holding that
    // id finds an empty model and not null.
    ASSERT_NE(Vdl::Registry::GetModel(missing->getId()), nullptr);
    EXPECT_EQ(Vdl::Registry::GetModel(missing->getId())->GetMeshCount(), 0);

    // Lower case and a backslash, unlike the "MODELS/CUBE" used elsewhere, yet the same cube has
    // to load.
    std::unique_ptr<Graphics::Model> cube(content.Load<Graphics::Model>(u"models\\cube"));
    EXPECT_EQ(cube->getMeshCount(), 1) << "the name is normalised by the back end";
    EXPECT_NE(cube->getId(), missing->getId());
}

} // namespace
