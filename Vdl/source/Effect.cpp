#include "Vdl/Effect.h"

#include <cstdio>
#include <cstring>

#include "BundleResource.h"
#include "HgxMemory/HeapMalloc.h"
#include "HgxUtility/XmlNode.h"
#include "Vdl/Registry.h"

namespace Quenlaris {
namespace Vdl {
namespace {

constexpr size_t K_VALUE_ALIGNMENT = 16;

const char* GetAttribute(const HgxXml::XmlNode* node, const char* name)
{
    const HgxXml::XmlAttribute* attribute = node->GetAttributeNamed(name);
    return attribute ? attribute->getValue() : "";
}

// "IOS/SHADERS/<entry point>" as a bundle resource of the type.
std::string GetSourcePath(const char* entryPoint, const char* type)
{
    return GetBundleResourcePath(std::string("IOS/SHADERS/") + entryPoint, type);
}

} // namespace

Effect::~Effect()
{
    Release();
}

void Effect::Prepare(int id, const HgxXml::XmlNode* node, ParameterDesc::eScope defaultScope,
                     HgxMemory::HeapMalloc* heap)
{
    Release();
    mpHeap = heap;
    std::strncpy(macName, GetAttribute(node, "name"), K_NAME_LENGTH);
    macName[K_NAME_LENGTH] = '\0';

    for (const HgxXml::XmlNode* child = node->getFirstChild(); child; child = child->getNextSibling())
        maTechniques.emplace_back();
    unsigned t = 0;
    for (const HgxXml::XmlNode* child = node->getFirstChild(); child; child = child->getNextSibling(), ++t) {
        Technique& technique = maTechniques[t];
        technique.mName = GetAttribute(child, "name");
        technique.mpShader = new Shader();
        const std::string vertexPath = GetSourcePath(GetAttribute(child, "vertexshader_entrypoint"), "VSH");
        const std::string fragmentPath = GetSourcePath(GetAttribute(child, "pixelshader_entrypoint"), "FSH");
        if (vertexPath.size() > Registry::K_MAX_PATH || fragmentPath.size() > Registry::K_MAX_PATH) {
            std::fprintf(stderr, "Effect '%s': the source paths of technique '%s' are too long\n", macName,
                         technique.mName.c_str());
            continue;
        }
        if (!technique.mpShader->Prepare(nullptr, vertexPath.c_str(), fragmentPath.c_str(), 0, defaultScope))
            std::fprintf(stderr, "Effect '%s': technique '%s' has no program\n", macName,
                         technique.mName.c_str());
    }
    miId = id;

    // Global values: shared by name with an earlier technique's global of the same size, else new
    // zeroed memory. (A same-named uniform of another type cannot share: its upload would read
    // past the smaller value.)
    for (unsigned i = 0; i < maTechniques.size(); ++i) {
        Technique& technique = maTechniques[i];
        const unsigned count = technique.mpShader->GetNumParameters();
        if (count == 0)
            continue;
        technique.mpValues = static_cast<void**>(heap->Malloc(count * sizeof(void*), alignof(void*)));
        technique.mpValueWords =
            static_cast<unsigned*>(heap->Malloc(count * sizeof(unsigned), alignof(unsigned)));
        if (!technique.mpValues || !technique.mpValueWords) {
            std::fprintf(stderr, "Effect '%s': the registry heap is full\n", macName);
            heap->Free(technique.mpValues);
            heap->Free(technique.mpValueWords);
            technique.mpValues = nullptr;
            technique.mpValueWords = nullptr;
            continue;
        }
        for (unsigned index = 0; index < count; ++index) {
            const ParameterDesc* desc = technique.mpShader->GetParamDesc(index);
            technique.mpValues[index] = nullptr;
            technique.mpValueWords[index] = 0;
            if (desc->meScope != ParameterDesc::SCOPE_GLOBAL)
                continue;
            void* shared = nullptr;
            for (unsigned earlier = 0; earlier < i && !shared; ++earlier) {
                const ParameterDesc* other = maTechniques[earlier].mpShader->GetParamDesc(desc->macName);
                if (other && other->miSize == desc->miSize)
                    shared = GetGlobalValueMemory(earlier, desc->macName);
            }
            if (!shared) {
                shared = heap->Malloc(static_cast<size_t>(desc->miSize), K_VALUE_ALIGNMENT);
                if (!shared) {
                    std::fprintf(stderr, "Effect '%s': the registry heap is full\n", macName);
                    continue;
                }
                std::memset(shared, 0, static_cast<size_t>(desc->miSize));
            }
            technique.mpValues[index] = shared;
            technique.mpValueWords[index] = static_cast<unsigned>(desc->miSize) / 4;
        }
    }
}

void Effect::Release()
{
    for (unsigned i = 0; i < maTechniques.size(); ++i) {
        Technique& technique = maTechniques[i];
        if (technique.mpValues) {
            const unsigned count = technique.mpShader->GetNumParameters();
            for (unsigned index = 0; index < count; ++index) {
                void* value = technique.mpValues[index];
                if (!value)
                    continue;
                // Memory shared with an earlier technique was freed with it.
                bool freed = false;
                for (unsigned earlier = 0; earlier < i && !freed; ++earlier)
                    freed = GetGlobalValueMemory(earlier, GetParameterDesc(i, index)->macName) == value;
                if (!freed)
                    mpHeap->Free(value);
            }
        }
    }
    // Tables after all values: the sharing test above reads earlier techniques' tables.
    for (Technique& technique : maTechniques) {
        if (mpHeap) {
            mpHeap->Free(technique.mpValues);
            mpHeap->Free(technique.mpValueWords);
        }
        delete technique.mpShader;
    }
    maTechniques.clear();
    miId = -1;
}

Shader* Effect::GetTechnique(unsigned technique) const
{
    return technique < maTechniques.size() ? maTechniques[technique].mpShader : nullptr;
}

const char* Effect::GetTechniqueName(unsigned technique) const
{
    return technique < maTechniques.size() ? maTechniques[technique].mName.c_str() : nullptr;
}

unsigned Effect::GetNumParameters(unsigned technique) const
{
    const Shader* shader = GetTechnique(technique);
    return shader ? shader->GetNumParameters() : 0;
}

const ParameterDesc* Effect::GetParameterDesc(unsigned technique, unsigned index) const
{
    const Shader* shader = GetTechnique(technique);
    return shader ? shader->GetParamDesc(index) : nullptr;
}

void* Effect::GetGlobalValue(unsigned technique, unsigned index) const
{
    if (technique >= maTechniques.size() || !maTechniques[technique].mpValues ||
        index >= maTechniques[technique].mpShader->GetNumParameters())
        return nullptr;
    return maTechniques[technique].mpValues[index];
}

void* Effect::GetGlobalValueMemory(unsigned technique, const char* name) const
{
    const Shader* shader = GetTechnique(technique);
    if (!shader)
        return nullptr;
    const ParameterDesc* desc = shader->GetParamDesc(name);
    return desc ? GetGlobalValue(technique, static_cast<unsigned>(desc->miIndex)) : nullptr;
}

} // namespace Vdl
} // namespace Quenlaris
