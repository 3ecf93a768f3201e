#pragma once
// A model registered in the back end, read from an entry of the model archive (MODELS.BIG) named
// by the normalised model name plus ".CXM" (Zarvo::Graphics::CXMFile gives the format).
//
// A part takes its texture and colours from the material with the part's own number, and its
// effect from the material chosen by its material number. With the simple shader set the effect
// name decides the part's class: "DrawSpecular" and unknown names draw as models (with the
// "DrawModel" effect for "DrawSpecular"), "DrawIlluminance" as illuminance, "DrawWater" as water.
//
// A model whose entry cannot be read, or whose arrays do not fit the entry, stays empty (no mesh)
// and says why on stderr; an entry the archive lacks is said once per entry name. A part that cannot be drawn (no such material, indices out of range,
// an effect no description holds) is left out with a message; the others stay.
// Main thread only. Made and destroyed by the registry (RegisterModel, UnregisterModel).

#include <cstdint>

#include "Vdl/CXMFile.h"
#include "VySTL/vector.h"
#include "ZarvoIO/BigFile.h"

namespace HgxMemory {
class HeapMalloc;
}

namespace Quenlaris {
namespace Vdl {

class ModelMesh;

class Model {
public:
    // Flags of the simple-draw classes of the model's parts.
    static constexpr unsigned K_HAS_MODEL_PARTS = 1;
    static constexpr unsigned K_HAS_ILLUMINANCE_PARTS = 2;
    static constexpr unsigned K_HAS_WATER_PARTS = 4;

    Model() = default;
    ~Model();
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    // Reads the model of that (normalised) name; the entry is copied into the staging heap while
    // it is read and given back before returning. Mesh, parts and instances come from heap.
    void Construct(const char* name, HgxMemory::HeapMalloc* staging, HgxMemory::HeapMalloc* heap);
    // Releases the mesh: instances, buffers, texture references, vertex array.
    void Destroy();

    unsigned GetId() const { return muId; }
    void SetId(unsigned id) { muId = id; }
    // Null for an empty model.
    ModelMesh* GetMesh() const { return mpMesh; }
    // 1 with a mesh, 0 for an empty model.
    int GetMeshCount() const { return miMeshCount; }
    unsigned GetFlags() const { return muFlags; }

    // The model archive, opened by the registry's preparation.
    static ZarvoIO::BigFile mAllModels;

private:
    // Steps of Construct that fill the mesh (a friend of the mesh, through this class).
    // The buffers are made from the file's vertices and indices, decoded into the vectors (equal
    // vertices sharing one place), which the parts then read.
    static void MakeBuffers(const Zarvo::Graphics::CXMFile& file, ModelMesh* mesh,
                            vystl::vector<float>* vertices, vystl::vector<uint16_t>* indices);
    static unsigned AddParts(const char* name, const Zarvo::Graphics::CXMFile& file,
                             const vystl::vector<Zarvo::Graphics::CXMFile::Material>& materials,
                             HgxMemory::HeapMalloc* heap, ModelMesh* mesh,
                             const vystl::vector<float>& vertices, const vystl::vector<uint16_t>& indices);

    unsigned muId = 0;
    ModelMesh* mpMesh = nullptr;
    int miMeshCount = 0;
    unsigned muFlags = 0;
    HgxMemory::HeapMalloc* mpHeap = nullptr;
};

} // namespace Vdl
} // namespace Quenlaris
