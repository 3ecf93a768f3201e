#pragma once
// An effect read from the effect description: one or more techniques (Shader), each a GLSL
// program, and the effect's global values. Global values (camera, lights) are written by the
// game straight into GetGlobalValueMemory and uploaded when a program is made current; a global
// of one name and size shares its memory across all techniques of the effect.
//
// A technique may have variants: cheaper programs drawing the same picture while some values
// are known (a variant without the point lights' work while no point light shows, one with a
// material's highlight exponent built in). A variant is a technique element of the same name as
// an earlier one with the attribute "when_zero" (names of float globals, separated by spaces,
// that must all be zero) or "when_equal" (items "name[component]=value" of float material values,
// separated by spaces, that must all hold), or both. Variants are not techniques the game sees:
// they take the slots after the techniques (GetNumTechniques counts techniques only, GetNumSlots
// both), and DrawSlot gives the slot a technique draws with now: its first variant whose
// conditions hold. A variant whose program did not build, whose conditions do not name such
// values of its technique, or which has a global its technique lacks (the game would never write
// it) is never chosen, with a message.
// Effects are made by the registry's preparation and live as long as the registry.

#include "VySTL/vector.h"
#include "Vdl/ParameterDesc.h"
#include "Vdl/Shader.h"

namespace HgxMemory {
class HeapMalloc;
}
namespace HgxXml {
class XmlNode;
}

namespace Quenlaris {
namespace Vdl {

class Effect {
public:
    static constexpr int K_NAME_LENGTH = 31;

    Effect() = default;
    ~Effect();
    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;

    // Reads the effect element: its "name", then each child element as a technique with the
    // attributes "name", "vertexshader_entrypoint" and "pixelshader_entrypoint", compiled from
    // the bundle resources "IOS/SHADERS/<entry point>" of types "VSH" and "FSH", or as a variant
    // when it has "when_zero" or "when_equal". Value tables come from heap. A technique that cannot be compiled
    // stays with no program.
    void Prepare(int id, const HgxXml::XmlNode* node, ParameterDesc::eScope defaultScope,
                 HgxMemory::HeapMalloc* heap);
    // Gives the value memory back to the heap and deletes the techniques.
    void Release();

    unsigned GetNumTechniques() const { return muTechniqueCount; }
    // Null for a technique number out of range (variants are not techniques).
    Shader* GetTechnique(unsigned technique) const;
    const char* GetTechniqueName(unsigned technique) const;
    // Techniques and variants; slots below GetNumTechniques are the techniques. The calls below
    // that take a technique take any slot.
    unsigned GetNumSlots() const { return static_cast<unsigned>(maTechniques.size()); }
    // Null for a slot out of range.
    Shader* GetSlotShader(unsigned slot) const;
    // The slot the technique draws with while the globals are as they are now and the material
    // values are the given ones (an instance's value table of that technique; null: none known):
    // its first usable variant whose conditions hold, else the technique itself.
    unsigned DrawSlot(unsigned technique, const void* const* materialValues = nullptr) const;
    // The technique a variant's slot belongs to; -1 for a technique's slot, a variant never
    // chosen or a slot out of range.
    int GetVariantOf(unsigned slot) const;
    // The technique's parameter of the same name as the slot's parameter at index (the index
    // itself for a technique's slot); -1 when there is none.
    int GetTechniqueParameter(unsigned slot, unsigned index) const;
    unsigned GetNumParameters(unsigned technique) const;
    const ParameterDesc* GetParameterDesc(unsigned technique, unsigned index) const;
    // The global value of the named uniform of that technique; null when the technique has no
    // such uniform or it is not global.
    void* GetGlobalValueMemory(unsigned technique, const char* name) const;
    // The global value of the parameter at index; null when it is not global.
    void* GetGlobalValue(unsigned technique, unsigned index) const;

    // The effect's position in the description, from 0; -1 until prepared.
    int GetId() const { return miId; }
    const char* GetName() const { return macName; }

private:
    struct Technique {
        Shader* mpShader = nullptr;
        vystl::string mName;
        void** mpValues = nullptr; // one per parameter; null when not global
        unsigned* mpValueWords = nullptr; // size of each value in 32-bit words
        // Variants: the technique's slot (-1 for a technique, or a variant never chosen), the
        // conditions' text, the global floats that must be zero and the material values that
        // must equal a number.
        int miVariantOf = -1;
        vystl::string mWhenZero;
        vystl::string mWhenEqual;
        vystl::vector<const float*> maWhenZero;
        // For a variant: its technique's parameter index of each of its parameters (-1: none).
        vystl::vector<int> maTechniqueParameter;
        struct MaterialEqual {
            unsigned muIndex; // the technique's parameter
            unsigned muComponent;
            float mfValue;
        };
        vystl::vector<MaterialEqual> maWhenEqual;
    };

    void PrepareTechnique(Technique& technique, const HgxXml::XmlNode* element,
                          ParameterDesc::eScope defaultScope);
    void PrepareGlobals(unsigned slot, HgxMemory::HeapMalloc* heap);
    bool PrepareVariantCondition(unsigned slot);
    bool PrepareMaterialCondition(unsigned slot);

    vystl::vector<Technique> maTechniques; // the techniques, then the variants
    unsigned muTechniqueCount = 0;
    int miId = -1;
    char macName[K_NAME_LENGTH + 1] = {};
    HgxMemory::HeapMalloc* mpHeap = nullptr;
};

} // namespace Vdl
} // namespace Quenlaris
