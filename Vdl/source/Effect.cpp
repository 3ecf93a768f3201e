#include "Vdl/Effect.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "BundleResource.h"
#include "HgxMemory/HeapMalloc.h"
#include "HgxUtility/XmlNode.h"
#include "Vdl/Registry.h"

namespace Quenlaris {
namespace Vdl {
namespace {

constexpr size_t K_VALUE_ALIGNMENT = 16;

// A missing attribute reads as empty text, so callers that must tell missing from empty ask the
// node itself, as isVariant does in Prepare.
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

// Calls visit with each word of the text (words are separated by spaces) until it returns false;
// false when a call did.
template <typename Visit>
bool ForEachWord(const char* text, Visit visit)
{
    // Runs of spaces count as one separator: "a  b " visits "a" and "b", and the trailing space
    // leads to the break. Empty text visits nothing and returns true. Other white space stays part
    // of a word.
    while (*text) {
        while (*text == ' ')
            ++text;
        const char* end = text;
        while (*end && *end != ' ')
            ++end;
        if (end == text)
            break;
        if (!visit(std::string(text, end)))
            return false;
        text = end;
    }
    return true;
}

} // namespace

Effect::~Effect()
{
    Release();
}

// Fills one slot from its element. The Shader is created before anything can fail, so later steps
// may use mpShader without a null test even when the technique ended up without a program.
void Effect::PrepareTechnique(Technique& technique, const HgxXml::XmlNode* element,
                              ParameterDesc::eScope defaultScope)
{
    technique.mName = GetAttribute(element, "name");
    technique.mpShader = new Shader();
    const std::string vertexPath = GetSourcePath(GetAttribute(element, "vertexshader_entrypoint"), "VSH");
    const std::string fragmentPath = GetSourcePath(GetAttribute(element, "pixelshader_entrypoint"), "FSH");
    if (vertexPath.size() > Registry::K_MAX_PATH || fragmentPath.size() > Registry::K_MAX_PATH) {
        std::fprintf(stderr, "Effect '%s': the source paths of technique '%s' are too long\n", macName,
                     technique.mName.c_str());
        return;
    }
    if (!technique.mpShader->Prepare(nullptr, vertexPath.c_str(), fragmentPath.c_str(), 0, defaultScope))
        std::fprintf(stderr, "Effect '%s': technique '%s' has no program\n", macName,
                     technique.mName.c_str());
}

// Can be called again on the same effect, as the old contents are released first. The release must
// come before mpHeap is replaced, because the old values go back to the heap they came from. The
// heap has to outlive the effect's contents.
void Effect::Prepare(int id, const HgxXml::XmlNode* node, ParameterDesc::eScope defaultScope,
                     HgxMemory::HeapMalloc* heap)
{
    Release();
    mpHeap = heap;
    // strncpy writes no terminator when the name fills the whole length, hence the explicit one
    // below; longer names are cut.
    std::strncpy(macName, GetAttribute(node, "name"), K_NAME_LENGTH);
    macName[K_NAME_LENGTH] = '\0';

    // The techniques first, in their order, then the variants, each tied to the first technique
    // of its name.
    auto isVariant = [](const HgxXml::XmlNode* child) {
        return child->GetAttributeNamed("when_zero") != nullptr ||
               child->GetAttributeNamed("when_equal") != nullptr;
    };
    // Creates all slots up front, one for each child, so the vector does not grow while references
    // to its elements are in use.
    for (const HgxXml::XmlNode* child = node->getFirstChild(); child; child = child->getNextSibling())
        maTechniques.emplace_back();
    unsigned slot = 0;
    // Pass 0 takes the plain techniques and pass 1 the variants, with slot running on. Children A,
    // variant of A, B give slot 0 to A, 1 to B and 2 to the variant, and muTechniqueCount becomes
    // 2.
    for (int pass = 0; pass < 2; ++pass) {
        for (const HgxXml::XmlNode* child = node->getFirstChild(); child; child = child->getNextSibling()) {
            if (isVariant(child) != (pass == 1))
                continue;
            Technique& technique = maTechniques[slot++];
            PrepareTechnique(technique, child, defaultScope);
            if (pass == 1) {
                technique.mWhenZero = GetAttribute(child, "when_zero");
                technique.mWhenEqual = GetAttribute(child, "when_equal");
                // The count was set at the end of pass 0, so the search covers plain techniques
                // alone. It stops at the first match; with no match miVariantOf stays negative and
                // DrawSlot never picks the slot.
                for (unsigned t = 0; t < muTechniqueCount && technique.miVariantOf < 0; ++t)
                    if (maTechniques[t].mName == technique.mName)
                        technique.miVariantOf = static_cast<int>(t);
                if (technique.miVariantOf < 0)
                    std::fprintf(stderr, "Effect '%s': variant '%s' has no technique of its name\n", macName,
                                 technique.mName.c_str());
            }
        }
        if (pass == 0)
            muTechniqueCount = slot;
    }
    miId = id;

    // Slots go in ascending order, because each looks for shared values in the slots before it.
    // The conditions wait for the second loop, as they need the memory of the global values.
    for (unsigned i = 0; i < maTechniques.size(); ++i)
        PrepareGlobals(i, heap);
    for (unsigned i = muTechniqueCount; i < maTechniques.size(); ++i)
        if (maTechniques[i].miVariantOf >= 0 && !PrepareVariantCondition(i))
            maTechniques[i].miVariantOf = -1;
}

// Global values: shared by name with an earlier technique's global of the same size, else new
// zeroed memory. (A same-named uniform of another type cannot share: its upload would read past
// the smaller value.)
void Effect::PrepareGlobals(unsigned slot, HgxMemory::HeapMalloc* heap)
{
    Technique& technique = maTechniques[slot];
    const unsigned count = technique.mpShader->GetNumParameters();
    if (count == 0)
        return;
    // Two parallel tables indexed by parameter: where the value lies and how many 4-byte words it
    // has. Parameters that are not global keep null and 0.
    technique.mpValues = static_cast<void**>(heap->Malloc(count * sizeof(void*), alignof(void*)));
    technique.mpValueWords =
        static_cast<unsigned*>(heap->Malloc(count * sizeof(unsigned), alignof(unsigned)));
    if (!technique.mpValues || !technique.mpValueWords) {
        std::fprintf(stderr, "Effect '%s': the registry heap is full\n", macName);
        heap->Free(technique.mpValues);
        heap->Free(technique.mpValueWords);
        // Null tables tell GetGlobalValue and Release that this slot has no values.
        technique.mpValues = nullptr;
        technique.mpValueWords = nullptr;
        return;
    }
    for (unsigned index = 0; index < count; ++index) {
        const ParameterDesc* desc = technique.mpShader->GetParamDesc(index);
        technique.mpValues[index] = nullptr;
        technique.mpValueWords[index] = 0;
        if (desc->meScope != ParameterDesc::SCOPE_GLOBAL)
            continue;
        void* shared = nullptr;
        for (unsigned earlier = 0; earlier < slot && !shared; ++earlier) {
            const ParameterDesc* other = maTechniques[earlier].mpShader->GetParamDesc(desc->macName);
            // A global of the same name but another size is passed over and the search goes on. If
            // slot 0 has it with 16 bytes and slot 1 with 64, a 64-byte one in slot 2 shares slot
            // 1's memory.
            if (other && other->miSize == desc->miSize)
                shared = GetGlobalValueMemory(earlier, desc->macName);
        }
        if (!shared) {
            shared = heap->Malloc(static_cast<size_t>(desc->miSize), K_VALUE_ALIGNMENT);
            if (!shared) {
                std::fprintf(stderr, "Effect '%s': the registry heap is full\n", macName);
                // The entry keeps null and 0 words, and the remaining parameters still get their
                // turn.
                continue;
            }
            std::memset(shared, 0, static_cast<size_t>(desc->miSize));
        }
        technique.mpValues[index] = shared;
        // The size is in bytes: 64 bytes, the size of sixteen floats, gives 16 words.
        technique.mpValueWords[index] = static_cast<unsigned>(desc->miSize) / 4;
    }
}

// Resolves a variant's "when_zero" names to its technique's global floats; false, saying why, when
// the variant cannot stand in for its technique.
bool Effect::PrepareVariantCondition(unsigned slot)
{
    Technique& variant = maTechniques[slot];
    const unsigned of = static_cast<unsigned>(variant.miVariantOf);
    const char* name = variant.mName.c_str();
    if (variant.mpShader->GetProgram() == 0 || GetTechnique(of)->GetProgram() == 0) {
        std::fprintf(stderr, "Effect '%s': variant '%s' (%s) or its technique has no program\n", macName,
                     name, variant.mWhenZero.c_str());
        return false;
    }
    // Every value of the variant must be one the technique has (same name, scope and size), or
    // nothing would write it; the variant reads the technique's.
    variant.maTechniqueParameter.clear();
    for (unsigned index = 0; index < variant.mpShader->GetNumParameters(); ++index) {
        const ParameterDesc* desc = variant.mpShader->GetParamDesc(index);
        const ParameterDesc* own = GetTechnique(of)->GetParamDesc(desc->macName);
        // Globals are also compared by address: the variant must read the very memory that is
        // written for its technique, not an equal-sized copy.
        const bool same = own && own->meScope == desc->meScope && own->miSize == desc->miSize &&
                          (desc->meScope != ParameterDesc::SCOPE_GLOBAL ||
                           GetGlobalValue(slot, index) == GetGlobalValueMemory(of, desc->macName));
        if (!same) {
            std::fprintf(stderr, "Effect '%s': variant '%s' has the value '%s' its technique lacks\n",
                         macName, name, desc->macName);
            return false;
        }
        // Builds the map from the variant's parameter index to the technique's, which
        // GetTechniqueParameter reads. One entry is added for each parameter in order, so position
        // and index agree.
        variant.maTechniqueParameter.push_back(own->miIndex);
    }
    const bool named = ForEachWord(variant.mWhenZero.c_str(), [&](const std::string& global) {
        const ParameterDesc* desc = GetTechnique(of)->GetParamDesc(global.c_str());
        const void* memory = GetGlobalValueMemory(of, global.c_str());
        // The memory is null for a parameter that is not global, and the size test leaves only
        // values of four bytes, which DrawSlot reads as a float.
        if (!desc || !memory || desc->miSize != static_cast<int>(sizeof(float))) {
            std::fprintf(stderr,
                         "Effect '%s': variant '%s' names '%s', not a float global of its technique\n",
                         macName, name, global.c_str());
            return false;
        }
        variant.maWhenZero.push_back(static_cast<const float*>(memory));
        return true;
    });
    if (!named)
        return false;
    if (!PrepareMaterialCondition(slot))
        return false;
    // Without a condition DrawSlot would find the variant fitting at every draw, and the technique
    // itself would never be used.
    if (variant.maWhenZero.empty() && variant.maWhenEqual.empty()) {
        std::fprintf(stderr, "Effect '%s': variant '%s' has no condition\n", macName, name);
        return false;
    }
    return true;
}

// Resolves a variant's "when_equal" items ("name[component]=value") to float material values of
// its technique; false, saying why, for an item that does not name one.
bool Effect::PrepareMaterialCondition(unsigned slot)
{
    Technique& variant = maTechniques[slot];
    const unsigned of = static_cast<unsigned>(variant.miVariantOf);
    // Takes items apart by position. In "Tint[3]=1" the bracket is at 4 and "]=" at 6, so the name
    // is "Tint", the component text "3" and the value text "1".
    return ForEachWord(variant.mWhenEqual.c_str(), [&](const std::string& item) {
        const size_t open = item.find('[');
        const size_t close = item.find("]=");
        const ParameterDesc* desc = open != std::string::npos && close != std::string::npos && open < close
                                        ? GetTechnique(of)->GetParamDesc(item.substr(0, open).c_str())
                                        : nullptr;
        char* parsed = nullptr;
        const std::string componentText =
            open < close ? item.substr(open + 1, close - open - 1) : std::string();
        const unsigned long component = std::strtoul(componentText.c_str(), &parsed, 10);
        // The number must use up the whole text: "3x" stops at the x and is refused. The empty
        // test is needed because an empty text would also end at its terminator and read as 0.
        const bool componentRead = !componentText.empty() && parsed && *parsed == '\0';
        const std::string valueText = close != std::string::npos ? item.substr(close + 2) : std::string();
        const float value = std::strtof(valueText.c_str(), &parsed);
        const bool valueRead = !valueText.empty() && parsed && *parsed == '\0';
        if (!desc || desc->meScope != ParameterDesc::SCOPE_MATERIAL ||
            desc->miClass != ParameterDesc::K_CLASS_NUMERIC || !componentRead || !valueRead ||
            component >= static_cast<unsigned long>(desc->miSize) / sizeof(float)) {
            std::fprintf(
                stderr,
                "Effect '%s': variant '%s' asks for '%s', not a float material value of its technique\n",
                macName, variant.mName.c_str(), item.c_str());
            return false;
        }
        // The index stored is the technique's, not the variant's, because DrawSlot is given
        // material values in the technique's order.
        variant.maWhenEqual.push_back(
            {static_cast<unsigned>(desc->miIndex), static_cast<unsigned>(component), value});
        return true;
    });
}

// Frees values, then tables, then leaves the effect empty and ready for another Prepare. A second
// call finds no techniques and frees nothing.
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
    muTechniqueCount = 0;
    miId = -1;
}

// Answers for plain techniques alone and gives null for a variant's slot; GetSlotShader covers
// both. The effect keeps ownership, and the pointer ends with Release.
Shader* Effect::GetTechnique(unsigned technique) const
{
    return technique < muTechniqueCount ? maTechniques[technique].mpShader : nullptr;
}

const char* Effect::GetTechniqueName(unsigned technique) const
{
    return technique < muTechniqueCount ? maTechniques[technique].mName.c_str() : nullptr;
}

Shader* Effect::GetSlotShader(unsigned slot) const
{
    return slot < maTechniques.size() ? maTechniques[slot].mpShader : nullptr;
}

// Returns the first variant in slot order whose conditions all hold, or the technique itself when
// none does. Globals are read through pointers at each call, so a value changed between two draws
// can change the choice. The order of variants in the XML therefore decides between two that fit.
unsigned Effect::DrawSlot(unsigned technique, const void* const* materialValues) const
{
    for (unsigned slot = muTechniqueCount; slot < maTechniques.size(); ++slot) {
        const Technique& variant = maTechniques[slot];
        if (variant.miVariantOf != static_cast<int>(technique))
            continue;
        bool holds = true;
        // Negative zero passes this comparison and a NaN does not.
        for (const float* value : variant.maWhenZero)
            holds = holds && *value == 0.0f;
        for (const Technique::MaterialEqual& equal : variant.maWhenEqual) {
            // With no material values, or a null entry for this one, the condition counts as not
            // met and the technique is drawn, not the variant.
            const void* value = materialValues ? materialValues[equal.muIndex] : nullptr;
            holds = holds && value && static_cast<const float*>(value)[equal.muComponent] == equal.mfValue;
        }
        if (holds)
            return slot;
    }
    return technique;
}

// Gives -1 for a plain technique, for an unlinked variant and for a slot past the end.
int Effect::GetVariantOf(unsigned slot) const
{
    return slot >= muTechniqueCount && slot < maTechniques.size() ? maTechniques[slot].miVariantOf : -1;
}

// Translates a slot's parameter index into its technique's. A plain technique maps each valid
// index to itself; a variant whose parameters 0 and 1 are the technique's 2 and 0 turns index 1
// into 0. Answers -1 for an unlinked variant or an index out of range.
int Effect::GetTechniqueParameter(unsigned slot, unsigned index) const
{
    if (slot < muTechniqueCount)
        return index < GetNumParameters(slot) ? static_cast<int>(index) : -1;
    if (GetVariantOf(slot) < 0 || index >= maTechniques[slot].maTechniqueParameter.size())
        return -1;
    return maTechniques[slot].maTechniqueParameter[index];
}

// Despite the parameter's name, this and the lookups below accept variant slots too, as they go
// through the whole vector.
unsigned Effect::GetNumParameters(unsigned technique) const
{
    const Shader* shader = GetSlotShader(technique);
    return shader ? shader->GetNumParameters() : 0;
}

const ParameterDesc* Effect::GetParameterDesc(unsigned technique, unsigned index) const
{
    const Shader* shader = GetSlotShader(technique);
    return shader ? shader->GetParamDesc(index) : nullptr;
}

// Null means there is no global value here: a bad slot or index, a parameter of another scope, or
// memory that could not be allocated.
void* Effect::GetGlobalValue(unsigned technique, unsigned index) const
{
    if (technique >= maTechniques.size() || !maTechniques[technique].mpValues ||
        index >= maTechniques[technique].mpShader->GetNumParameters())
        return nullptr;
    return maTechniques[technique].mpValues[index];
}

// Looks a global up by name within one slot. PrepareGlobals uses it to find memory to share, and
// Release to recognise that sharing again.
void* Effect::GetGlobalValueMemory(unsigned technique, const char* name) const
{
    const Shader* shader = GetSlotShader(technique);
    if (!shader)
        return nullptr;
    const ParameterDesc* desc = shader->GetParamDesc(name);
    return desc ? GetGlobalValue(technique, static_cast<unsigned>(desc->miIndex)) : nullptr;
}

} // namespace Vdl
} // namespace Quenlaris
