// The registry's effect table.
#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "HgxUtility/SimpleRuntimeXmlLoader.h"
#include "RegistryHeaps.h"
#include "Vdl/Effect.h"
#include "Vdl/EffectInstance.h"
#include "Vdl/Registry.h"
#include "VyStdC/String.h"

namespace Quenlaris {
namespace Vdl {

// Owns the effects. The key is the effect's position in the description, counted from 0.
vystl::map<unsigned, Effect*> Registry::gLoadedEffects;
// This and the next pointer alias entries of gLoadedEffects and own nothing.
Effect* Registry::gpSimpleDrawModelEffect = nullptr;
Effect* Registry::gpSimpleDrawIlluminanceEffect = nullptr;
int Registry::gSimpleDrawModelParams[SIMPLE_MODEL_PARAM_COUNT];
int Registry::gSimpleDrawIlluminanceParams[SIMPLE_ILLUMINANCE_PARAM_COUNT];

namespace {

// The uniforms of the simple effects, in the order of Registry::ESimpleParam.
const char* const K_SIMPLE_PARAM_NAMES[] = {
    "ViewProjection", "LightDirection", "LightColor",  "Light1Direction", "Light1Color",
    "AmbientColor",   "ObjectColour",   "FlashAmount", "World",           "TextureSampler",
};

// Compares ASCII letters without regard to case. A text shorter than the prefix stops at its
// terminator, which differs from the prefix's next character, so nothing past its end is read.
bool StartsWithIgnoringCase(const char* text, const char* prefix)
{
    for (; *prefix; ++text, ++prefix) {
        char a = *text, b = *prefix;
        if (a >= 'a' && a <= 'z')
            a = static_cast<char>(a - 'a' + 'A');
        if (b >= 'a' && b <= 'z')
            b = static_cast<char>(b - 'a' + 'A');
        if (a != b)
            return false;
    }
    return true;
}

// Locations of the simple uniforms in the effect's first technique, then its sampler's unit.
void FillSimpleParams(const Effect* effect, int* params, bool illuminance)
{
    // The shader may be null. Every lookup below then reports its uniform as lacking and yields
    // -1, a location that glUniform calls silently ignore.
    const Shader* shader = effect->GetTechnique(0);
    auto location = [&](const char* name) {
        const ParameterDesc* desc = shader ? shader->GetParamDesc(name) : nullptr;
        if (!desc)
            std::fprintf(stderr, "Registry: simple effect '%s' lacks the uniform '%s'\n", effect->GetName(),
                         name);
        return desc ? desc->miLocation : -1;
    };
    for (int i = 0; i < Registry::SIMPLE_TEXTURE_UNIT; ++i)
        params[i] = location(K_SIMPLE_PARAM_NAMES[i]);
    const ParameterDesc* sampler = shader ? shader->GetParamDesc("TextureSampler") : nullptr;
    // This slot holds a GL enum such as GL_TEXTURE0 + 1, not a bare unit number or a location.
    // Without the sampler it falls back to the first unit.
    params[Registry::SIMPLE_TEXTURE_UNIT] = static_cast<int>(sampler ? sampler->muTextureUnit : GL_TEXTURE0);
    // Only the illuminance array is written at this index; RecordSimpleEffect passes false for the
    // model array.
    if (illuminance)
        params[Registry::SIMPLE_EMISSIVE_COLOUR_AND_FACTOR] = location("EmmissiveColourAndFactor");
}

// Why the description's tree is not one the effects can be made from, or empty: it needs an
// effect, every effect its name and a technique (an element without "when_zero" or "when_equal"), and every
// technique and variant its name and both entry points. A cut or damaged file gives such a tree, whose effects would then
// ask for sources that do not exist, or none at all.
std::string DescriptionProblem(const HgxXml::XmlNode* root)
{
    // The root must not be null, which LoadEffects checks before it calls here.
    if (!root->getFirstChild())
        return "it holds no effect";
    // Effects and techniques are counted from 0 in the messages, so "effect 2" is the third
    // element under the root.
    int n = 0;
    for (const HgxXml::XmlNode* effect = root->getFirstChild(); effect;
         effect = effect->getNextSibling(), ++n) {
        const HgxXml::XmlAttribute* name = effect->GetAttributeNamed("name");
        const std::string which = "effect " + std::to_string(n);
        if (!name || !*name->getValue())
            return which + " has no name";
        if (!effect->getFirstChild())
            return which + " has no technique";
        int t = 0;
        // Stays true only while each technique seen carries a condition. One variant with
        // "when_zero" followed by a plain technique ends with false, and the effect is accepted.
        bool variantsOnly = true;
        for (const HgxXml::XmlNode* technique = effect->getFirstChild(); technique;
             technique = technique->getNextSibling(), ++t) {
            for (const char* attribute : {"name", "vertexshader_entrypoint", "pixelshader_entrypoint"}) {
                const HgxXml::XmlAttribute* found = technique->GetAttributeNamed(attribute);
                // An attribute that is present but empty is refused like a lacking one.
                if (!found || !*found->getValue())
                    return which + " technique " + std::to_string(t) + " has no " + attribute;
            }
            variantsOnly = variantsOnly && (technique->GetAttributeNamed("when_zero") != nullptr ||
                                            technique->GetAttributeNamed("when_equal") != nullptr);
        }
        if (variantsOnly)
            return which + " has variants but no technique";
    }
    return std::string();
}

} // namespace

// Empties the table and everything derived from it. Registry::Release destroys the models' meshes
// before this call, because their instances belong to the effects deleted here.
void Registry::ReleaseEffects()
{
    for (auto& entry : gLoadedEffects)
        delete entry.second;
    gLoadedEffects.clear();
    gpSimpleDrawModelEffect = nullptr;
    gpSimpleDrawIlluminanceEffect = nullptr;
    // The reset value is -1 because 0 is a valid uniform location.
    std::fill(std::begin(gSimpleDrawModelParams), std::end(gSimpleDrawModelParams), -1);
    std::fill(std::begin(gSimpleDrawIlluminanceParams), std::end(gSimpleDrawIlluminanceParams), -1);
}

// Matches by prefix, so a name like "drawmodel_x" counts too. When several effects share a prefix,
// the last one loaded replaces the earlier ones.
void Registry::RecordSimpleEffect(Effect* effect)
{
    if (StartsWithIgnoringCase(effect->GetName(), "DrawModel")) {
        gpSimpleDrawModelEffect = effect;
        FillSimpleParams(effect, gSimpleDrawModelParams, false);
    } else if (StartsWithIgnoringCase(effect->GetName(), "DrawIlluminance")) {
        gpSimpleDrawIlluminanceEffect = effect;
        FillSimpleParams(effect, gSimpleDrawIlluminanceParams, true);
    }
}

// Entries are assigned by id without deleting a former one, so the table has to be empty on entry;
// Prepare sees to that by calling Release first.
void Registry::LoadEffects(const char* path)
{
    // The description is read on a temporary heap: the file, and the tree in the loader's arena.
    // operator new[] gives the 16-byte alignment the heap needs.
    std::unique_ptr<unsigned char[]> block(new unsigned char[K_EFFECT_XML_HEAP_SIZE]);
    HgxMemory::HeapMalloc heap;
    heap.Construct(block.get(), K_EFFECT_XML_HEAP_SIZE);
    HgxXml::SimpleRuntimeXmlLoader loader;
    loader.Construct();
    // A description that is not whole is refused whole: half a set of effects would draw wrong
    // without a word.
    std::string problem;
    // The order of the tests matters: the file is loaded only on a prepared loader, and
    // DescriptionProblem gets the tree only once it is known to have a root and to be complete.
    if (!loader.Prepare(&heap, K_EFFECT_XML_ARENA_SIZE) || !loader.LoadXml(path))
        problem = loader.getError();
    else if (!loader.getRoot())
        problem = "it holds no element";
    else if (!loader.isComplete())
        problem = "it ends before its root element is closed";
    else if (loader.hasTextOutsideRoot())
        problem = "it has text outside its root element";
    else
        problem = DescriptionProblem(loader.getRoot());
    if (!problem.empty()) {
        std::fprintf(stderr, "Registry: the effect description '%s' is refused (%s); no effect is loaded\n",
                     path, problem.c_str());
    } else {
        unsigned id = 0;
        for (const HgxXml::XmlNode* node = loader.getRoot()->getFirstChild(); node;
             node = node->getNextSibling(), ++id) {
            const HgxXml::XmlAttribute* first = node->getFirstAttribute();
            const char* name = first ? first->getValue() : "";
            // The scope is picked from the value of the first attribute, so the description has to
            // list an effect's name first for this test to see it. "BasicEffect" and
            // "basiceffect2" both give SCOPE_INSTANCE.
            const ParameterDesc::eScope scope = StartsWithIgnoringCase(name, "BasicEffect")
                                                    ? ParameterDesc::SCOPE_INSTANCE
                                                    : ParameterDesc::SCOPE_GLOBAL;
            Effect* effect = new Effect();
            // The node lies in the temporary heap, whose block is freed on return, so an effect
            // must not keep pointers into the tree.
            effect->Prepare(static_cast<int>(id), node, scope, &gRegistryAllocator);
            gLoadedEffects[id] = effect;
            // The simple effect's uniform locations can be read only after Prepare has made its
            // techniques.
            if (IsSimpleMode())
                RecordSimpleEffect(effect);
        }
    }
    heap.Destruct();
}

Effect* Registry::GetEffect(unsigned id)
{
    auto found = gLoadedEffects.find(id);
    return found == gLoadedEffects.end() ? nullptr : found->second;
}

Effect* Registry::GetEffect(const char* name)
{
    if (!name)
        return nullptr;
    // The whole name has to match, apart from case. If two effects share a name, the first in the
    // table's order is returned.
    for (auto& entry : gLoadedEffects)
        if (entry.second && Vy::StdC::Stricmp(entry.second->GetName(), name) == 0)
            return entry.second;
    return nullptr;
}

EffectInstance* Registry::CreateEffectInstance(const char* name)
{
    Effect* effect = GetEffect(name);
    // Before Construct the registry heap has no memory to allocate from. A null name also ends
    // here, since GetEffect finds nothing for it, so the messages below print a real name.
    if (!effect || !gbConstructed)
        return nullptr;
    void* block = gRegistryAllocator.Malloc(sizeof(EffectInstance), alignof(EffectInstance));
    if (!block) {
        std::fprintf(stderr, "Registry: the registry heap is full; no instance of '%s'\n", name);
        return nullptr;
    }
    // The instance is built inside a block of the registry heap, so its memory goes back through
    // gRegistryAllocator.Free and never through delete.
    EffectInstance* instance = new (block) EffectInstance();
    if (!instance->Prepare(effect, &gRegistryAllocator)) {
        std::fprintf(stderr, "Registry: the registry heap is full; no instance of '%s'\n", name);
        gRegistryAllocator.Free(block);
        return nullptr;
    }
    return instance;
}

} // namespace Vdl
} // namespace Quenlaris
