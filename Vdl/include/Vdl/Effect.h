#pragma once
// An effect read from the effect description: one or more techniques (Shader), each a GLSL
// program, and the effect's global values. Global values (camera, lights) are written by the
// game straight into GetGlobalValueMemory and uploaded when a program is made current; a global
// of one name and size shares its memory across all techniques of the effect.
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
    // the bundle resources "IOS/SHADERS/<entry point>" of types "VSH" and "FSH". Value tables come
    // from heap. A technique that cannot be compiled stays with no program.
    void Prepare(int id, const HgxXml::XmlNode* node, ParameterDesc::eScope defaultScope,
                 HgxMemory::HeapMalloc* heap);
    // Gives the value memory back to the heap and deletes the techniques.
    void Release();

    unsigned GetNumTechniques() const { return static_cast<unsigned>(maTechniques.size()); }
    // Null for a technique number out of range.
    Shader* GetTechnique(unsigned technique) const;
    const char* GetTechniqueName(unsigned technique) const;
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
    };

    vystl::vector<Technique> maTechniques;
    int miId = -1;
    char macName[K_NAME_LENGTH + 1] = {};
    HgxMemory::HeapMalloc* mpHeap = nullptr;
};

} // namespace Vdl
} // namespace Quenlaris
