#include "Vdl/Model.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <utility>

#include "HgxMemory/HeapMalloc.h"
#include "ClosedSurface.h"
#include "SharedVertices.h"
#include "Platform/GLFunctions.h"
#include "Platform/LogText.h"
#include "Vdl/BufferRecord.h"
#include "Vdl/CXMFile.h"
#include "Vdl/Effect.h"
#include "Vdl/ModelBatch.h"
#include "Vdl/ModelMesh.h"
#include "Vdl/Registry.h"
#include "Vdl/Texture.h"
#include "ZarvoIO/BigFileMemoryStream.h"

namespace Quenlaris {
namespace Vdl {

ZarvoIO::BigFile Model::mAllModels;

namespace {

using Zarvo::Graphics::CXMFile;

constexpr size_t K_VERTEX_FLOATS = CXMFile::K_VERTEX_SIZE / sizeof(float);

template <class T>
T* AllocateArray(HgxMemory::HeapMalloc* heap, unsigned count)
{
    if (count == 0)
        return nullptr;
    return static_cast<T*>(heap->Malloc(sizeof(T) * count, alignof(T) < 8 ? 8 : alignof(T)));
}

// Registers the material's texture: the model's folder, then the normalised texture name with
// its last four characters replaced by ".PVR", keyed without the data root. K_NO_TEXTURE for a
// material without one.
unsigned RegisterMaterialTexture(const char* modelName, const char* folder, size_t folderLength,
                                 const CXMFile::Material& material)
{
    if (!material.mbTextureNameTerminated) {
        std::fprintf(stderr, "Model '%s': a texture name is not terminated; no texture\n", modelName);
        return Registry::K_NO_TEXTURE;
    }
    if (material.macTextureName[0] == '\0')
        return Registry::K_NO_TEXTURE;
    char path[Registry::K_MAX_PATH + 1];
    if (folderLength >= sizeof path) {
        std::fprintf(stderr, "Model '%s': the texture path is too long\n", modelName);
        return Registry::K_NO_TEXTURE;
    }
    std::memcpy(path, folder, folderLength);
    if (!Registry::NormalisePath(material.macTextureName, path + folderLength, sizeof path - folderLength)) {
        std::fprintf(stderr, "Model '%s': the path of texture '%s' is too long\n", modelName,
                     material.macTextureName);
        return Registry::K_NO_TEXTURE;
    }
    const size_t length = std::strlen(path);
    if (length - folderLength < 4 || length + 1 > sizeof path) {
        std::fprintf(stderr, "Model '%s': texture name '%s' has no four-character extension to replace\n",
                     modelName, material.macTextureName);
        return Registry::K_NO_TEXTURE;
    }
    std::memcpy(path + length - 4, ".PVR", 5);
    return Registry::RegisterTexture(path, Texture::GenerateCrc32(path), false, false);
}

// The blocks of one mesh, from the registry heap.
struct MeshBlocks {
    unsigned* mpTextures;
    void* mpMesh;
    ModelMesh::Part* mpParts;
    EffectInstance* mpInstances;
};

// Copies the model's archive entry into the staging heap; false (with a message) when the name
// is too long or the entry cannot be had.
bool ReadEntry(const char* name, ZarvoIO::BigFileMemoryStream* stream)
{
    char entryName[Registry::K_MAX_PATH + 1];
    if (std::snprintf(entryName, sizeof entryName, "%s.CXM", name) >= static_cast<int>(sizeof entryName)) {
        std::fprintf(stderr, "Model '%s': the name is too long; the model is empty\n", name);
        return false;
    }
    // A model the data set lacks is said once per entry: owners may load it again and again.
    if (!Model::mAllModels.GetEntry(entryName)) {
        Platform::LogOnce("Model '%s': '%s' is not in the model archive; the model is empty", name,
                          entryName);
        return false;
    }
    if (!Model::mAllModels.GetEntry(entryName, stream)) {
        std::fprintf(stderr,
                     "Model '%s': '%s' cannot be read or does not fit the %zu-byte staging heap; the "
                     "model is empty\n",
                     name, entryName, Registry::K_STAGING_HEAP_SIZE);
        return false;
    }
    return true;
}

// Takes the texture list, the mesh, its parts and their effect instances from the heap; false
// (with a message, nothing kept) when the heap is full.
bool AllocateMesh(const char* name, const CXMFile& file, HgxMemory::HeapMalloc* heap, MeshBlocks* blocks)
{
    const unsigned materials = file.GetMaterialCount();
    const unsigned parts = file.GetPartCount();
    blocks->mpTextures = AllocateArray<unsigned>(heap, materials);
    blocks->mpMesh = heap->Malloc(sizeof(ModelMesh), alignof(ModelMesh));
    blocks->mpParts = AllocateArray<ModelMesh::Part>(heap, parts);
    blocks->mpInstances = AllocateArray<EffectInstance>(heap, parts);
    if (blocks->mpMesh && (!materials || blocks->mpTextures) &&
        (!parts || (blocks->mpParts && blocks->mpInstances)))
        return true;
    std::fprintf(stderr, "Model '%s': the registry heap is full; the model is empty\n", name);
    heap->Free(blocks->mpTextures);
    heap->Free(blocks->mpMesh);
    heap->Free(blocks->mpParts);
    heap->Free(blocks->mpInstances);
    return false;
}

// The effect a part draws with, and its simple-draw class on the simple shader set (where the
// effect name decides it, "DrawSpecular" drawing with "DrawModel").
ModelMesh::ESimpleClass ChooseSimpleClass(bool simple, const char** effectName)
{
    if (!simple)
        return ModelMesh::SIMPLE_NONE;
    if (std::strcmp(*effectName, "DrawSpecular") == 0)
        *effectName = "DrawModel";
    else if (std::strcmp(*effectName, "DrawIlluminance") == 0)
        return ModelMesh::SIMPLE_ILLUMINANCE;
    else if (std::strcmp(*effectName, "DrawWater") == 0)
        return ModelMesh::SIMPLE_WATER;
    return ModelMesh::SIMPLE_MODEL;
}

} // namespace

Model::~Model()
{
    Destroy();
}

void Model::Construct(const char* name, HgxMemory::HeapMalloc* staging, HgxMemory::HeapMalloc* heap)
{
    Destroy();
    mpHeap = heap;
    // The whole entry is copied into the staging heap while the model is built.
    ZarvoIO::BigFileMemoryStream stream;
    stream.Construct(staging);
    if (!ReadEntry(name, &stream))
        return;
    CXMFile file;
    MeshBlocks blocks;
    if (!file.Load(stream.GetData(), static_cast<size_t>(stream.GetSize()))) {
        std::fprintf(stderr, "Model '%s': %s; the model is empty\n", name, file.GetError());
    } else if (AllocateMesh(name, file, heap, &blocks)) {
        // Textures, one reference per material, released with the mesh; the model's folder
        // prefixes their names.
        const char* slash = std::strrchr(name, '/');
        const char* backslash = std::strrchr(name, '\\');
        const char* last = slash > backslash ? slash : backslash;
        const size_t folderLength = last ? static_cast<size_t>(last - name) + 1 : 0;
        const unsigned materials = file.GetMaterialCount();
        vystl::vector<CXMFile::Material> materialList(materials);
        for (unsigned m = 0; m < materials; ++m) {
            file.GetMaterial(m, &materialList[m]);
            blocks.mpTextures[m] = RegisterMaterialTexture(name, name, folderLength, materialList[m]);
        }

        ModelMesh* mesh = new (blocks.mpMesh) ModelMesh();
        mesh->muTextureCount = materials;
        mesh->mpTextures = blocks.mpTextures;
        mesh->muVertexArray = ModelMesh::K_NO_VERTEX_ARRAY;
        std::memcpy(mesh->mafBoundingSphere, file.GetBoundingSphere(), sizeof mesh->mafBoundingSphere);
        mesh->mpParts = blocks.mpParts;
        mesh->mpInstances = blocks.mpInstances;
        mesh->muPartCount = 0;
        miMeshCount = 1;
        mpMesh = mesh;

        vystl::vector<float> vertices;
        vystl::vector<uint16_t> indices;
        MakeBuffers(file, mesh, &vertices, &indices);
        muFlags |= AddParts(name, file, materialList, heap, mesh, vertices, indices);
        // A mesh small enough to merge with others keeps its vertices and indices on the CPU.
        if (file.GetVertexCount() <= ModelBatch::K_MAX_MERGED_VERTICES) {
            static uint64_t sMergeSerial = 0;
            mesh->maMergeVertices = std::move(vertices);
            mesh->maMergeIndices = std::move(indices);
            mesh->muMergeSerial = ++sMergeSerial;
        }
    }
    stream.Close();
}

// The static vertex and index buffers, decoded field by field from the file's little-endian
// values, and the vertex array that binds them with the vertex layout of the format.
void Model::MakeBuffers(const CXMFile& file, ModelMesh* mesh, vystl::vector<float>* vertices,
                        vystl::vector<uint16_t>* indices)
{
    vertices->resize(size_t(file.GetVertexCount()) * K_VERTEX_FLOATS);
    file.DecodeVertices(vertices->data());
    indices->resize(file.GetIndexCount());
    file.DecodeIndices(indices->data());
    // Vertices equal in every bit share one place: every draw reads, and the vertex stage shades,
    // each of them once (the two triangles of a flat quad repeat whole corners).
    const size_t vertexCount = ShareEqualVertices(vertices, K_VERTEX_FLOATS, indices);
    const unsigned vertexBuffer = Registry::RegisterVertexBuffer(vertices->data(), CXMFile::K_VERTEX_SIZE,
                                                                 static_cast<unsigned>(vertexCount));
    const unsigned indexBuffer =
        Registry::RegisterIndexBuffer(indices->data(), CXMFile::K_INDEX_SIZE, file.GetIndexCount());
    mesh->mpVertexBuffer = Registry::GetVertexBuffer(vertexBuffer);
    mesh->mpIndexBuffer = Registry::GetIndexBuffer(indexBuffer);

    const Platform::GLFunctions& gl = Platform::GL();
    constexpr GLsizei K_STRIDE = CXMFile::K_VERTEX_SIZE;
    gl.GenVertexArraysOES(1, &mesh->muVertexArray);
    gl.BindVertexArrayOES(mesh->muVertexArray);
    gl.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    gl.VertexAttribPointer(0, CXMFile::K_VERTEX_POSITION_FLOATS, GL_FLOAT, GL_FALSE, K_STRIDE,
                           reinterpret_cast<const void*>(CXMFile::K_VERTEX_POSITION_OFFSET));
    gl.VertexAttribPointer(1, CXMFile::K_VERTEX_NORMAL_FLOATS, GL_FLOAT, GL_FALSE, K_STRIDE,
                           reinterpret_cast<const void*>(CXMFile::K_VERTEX_NORMAL_OFFSET));
    gl.VertexAttribPointer(2, CXMFile::K_VERTEX_TEXTURE_FLOATS, GL_FLOAT, GL_FALSE, K_STRIDE,
                           reinterpret_cast<const void*>(CXMFile::K_VERTEX_TEXTURE_OFFSET));
    gl.EnableVertexAttribArray(0);
    gl.EnableVertexAttribArray(1);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    gl.BindVertexArrayOES(0);
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
}

// Adds every part that can be drawn to the mesh; the others are left out with a message.
// Answers the simple-draw classes of the parts added.
unsigned Model::AddParts(const char* name, const CXMFile& file,
                         const vystl::vector<CXMFile::Material>& materials, HgxMemory::HeapMalloc* heap,
                         ModelMesh* mesh, const vystl::vector<float>& vertices,
                         const vystl::vector<uint16_t>& indices)
{
    unsigned flags = 0;
    const bool simple = Registry::IsSimpleMode();
    for (unsigned i = 0; i < file.GetPartCount(); ++i) {
        const CXMFile::EPartFault fault = file.CheckPart(i);
        if (fault != CXMFile::PART_OK) {
            std::fprintf(stderr, "Model '%s': part %u is left out: %s\n", name, i,
                         CXMFile::DescribePartFault(fault));
            continue;
        }
        const CXMFile::Part source = file.GetPart(i);
        // Texture and colours from the material with the part's own number; the effect from
        // the material its material number chooses.
        const CXMFile::Material& own = materials[i];
        const char* effectName = materials[source.muMaterial].macEffectName;
        const ModelMesh::ESimpleClass simpleClass = ChooseSimpleClass(simple, &effectName);
        Effect* effect = Registry::GetEffect(effectName);
        if (!effect) {
            std::fprintf(stderr, "Model '%s': part %u is left out: no effect is named '%s'\n", name, i,
                         effectName);
            continue;
        }
        EffectInstance& instance = mesh->mpInstances[mesh->muPartCount];
        if (!instance.Prepare(effect, heap)) {
            std::fprintf(stderr, "Model '%s': part %u is left out: the registry heap is full\n", name, i);
            continue;
        }
        const float specular[4] = {own.mafSpecular[0], own.mafSpecular[1], own.mafSpecular[2],
                                   own.mfShininess};
        instance.SetMaterialScopeParameter("m_SpecularColourAndShininess", specular);
        instance.SetMaterialScopeParameter("m_EmmissiveColourAndFactor", own.mafEmissive);
        const int texture = static_cast<int>(mesh->mpTextures[i]);
        instance.SetMaterialScopeParameter("TextureSampler", &texture);

        ModelMesh::Part& part = mesh->mpParts[mesh->muPartCount++];
        const bool list = source.muLayout == 0;
        part.muPrimitive = list ? GL_TRIANGLES : GL_TRIANGLE_STRIP;
        part.muFirstIndex = source.muFirstIndex;
        part.miPrimitiveCount = list ? source.muIndexCount / 3 : int(source.muIndexCount) - 2;
        part.mauExtra[0] = source.mauExtra[0];
        part.mauExtra[1] = source.mauExtra[1];
        part.muTexture = mesh->mpTextures[i];
        part.meClass = simpleClass;
        for (int c = 0; c < 4; ++c)
            part.mafEmissive[c] = simpleClass == ModelMesh::SIMPLE_ILLUMINANCE ? own.mafEmissive[c] : 0.0f;
        part.miClosedSide =
            ClosedSurfaceSide(vertices.data(), K_VERTEX_FLOATS, vertices.size() / K_VERTEX_FLOATS,
                              indices.data(), list, part.muFirstIndex, part.miPrimitiveCount);
        flags |= static_cast<unsigned>(simpleClass);
    }
    return flags;
}

void Model::Destroy()
{
    if (mpMesh) {
        ModelMesh* mesh = mpMesh;
        for (unsigned i = 0; i < mesh->muPartCount; ++i)
            mesh->mpInstances[i].Release(mpHeap);
        if (mesh->mpVertexBuffer)
            Registry::UnregisterVertexBuffer(mesh->mpVertexBuffer->muId);
        if (mesh->mpIndexBuffer)
            Registry::UnregisterIndexBuffer(mesh->mpIndexBuffer->muId);
        for (unsigned m = 0; m < mesh->muTextureCount; ++m)
            if (mesh->mpTextures[m] != Registry::K_NO_TEXTURE)
                Registry::UnregisterTexture(mesh->mpTextures[m]);
        if (mesh->muVertexArray != ModelMesh::K_NO_VERTEX_ARRAY)
            Platform::GL().DeleteVertexArraysOES(1, &mesh->muVertexArray);
        mpHeap->Free(mesh->mpTextures);
        mpHeap->Free(mesh->mpParts);
        mpHeap->Free(mesh->mpInstances);
        mesh->~ModelMesh();
        mpHeap->Free(mesh);
    }
    mpMesh = nullptr;
    miMeshCount = 0;
    muFlags = 0;
}

} // namespace Vdl
} // namespace Quenlaris
