#include "Vdl/Model.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "HgxMemory/HeapMalloc.h"
#include "Platform/GLFunctions.h"
#include "VySTL/map.h"
#include "VySTL/string.h"
#include "Vdl/BufferRecord.h"
#include "Vdl/CXMFile.h"
#include "Vdl/Effect.h"
#include "Vdl/ModelMesh.h"
#include "Vdl/Registry.h"
#include "Vdl/Texture.h"
#include "ZarvoIO/BigFileMemoryStream.h"

namespace Quenlaris {
namespace Vdl {

ZarvoIO::BigFile Model::mAllModels;

namespace {

using Zarvo::Graphics::CXMFile;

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

} // namespace

Model::~Model()
{
    Destroy();
}

void Model::Construct(const char* name, HgxMemory::HeapMalloc* staging, HgxMemory::HeapMalloc* heap)
{
    Destroy();
    mpHeap = heap;
    char entryName[Registry::K_MAX_PATH + 1];
    if (std::snprintf(entryName, sizeof entryName, "%s.CXM", name) >= static_cast<int>(sizeof entryName)) {
        std::fprintf(stderr, "Model '%s': the name is too long; the model is empty\n", name);
        return;
    }
    // A model the data set lacks is said once per entry: owners may load it again and again.
    if (!mAllModels.GetEntry(entryName)) {
        static vystl::set<vystl::string> sReported;
        if (sReported.insert(vystl::string(entryName)).second)
            std::fprintf(stderr, "Model '%s': '%s' is not in the model archive; the model is empty\n", name,
                         entryName);
        return;
    }
    // The whole entry is copied into the staging heap while the model is built.
    ZarvoIO::BigFileMemoryStream stream;
    stream.Construct(staging);
    if (!mAllModels.GetEntry(entryName, &stream)) {
        std::fprintf(stderr,
                     "Model '%s': '%s' cannot be read or does not fit the %zu-byte staging heap; the "
                     "model is empty\n",
                     name, entryName, Registry::K_STAGING_HEAP_SIZE);
        return;
    }
    CXMFile file;
    if (!file.Load(stream.GetData(), static_cast<size_t>(stream.GetSize()))) {
        std::fprintf(stderr, "Model '%s': %s; the model is empty\n", name, file.GetError());
        stream.Close();
        return;
    }

    const char* slash = std::strrchr(name, '/');
    const char* backslash = std::strrchr(name, '\\');
    const char* last = slash > backslash ? slash : backslash;
    const size_t folderLength = last ? static_cast<size_t>(last - name) + 1 : 0;

    // Textures, one reference per material, released with the mesh.
    const unsigned materials = file.GetMaterialCount();
    unsigned* textures = AllocateArray<unsigned>(heap, materials);
    void* meshBlock = heap->Malloc(sizeof(ModelMesh), alignof(ModelMesh));
    const unsigned partLimit = file.GetPartCount();
    ModelMesh::Part* parts = AllocateArray<ModelMesh::Part>(heap, partLimit);
    EffectInstance* instances = AllocateArray<EffectInstance>(heap, partLimit);
    if (!meshBlock || (materials && !textures) || (partLimit && (!parts || !instances))) {
        std::fprintf(stderr, "Model '%s': the registry heap is full; the model is empty\n", name);
        heap->Free(textures);
        heap->Free(meshBlock);
        heap->Free(parts);
        heap->Free(instances);
        stream.Close();
        return;
    }
    vystl::vector<CXMFile::Material> materialList(materials);
    for (unsigned m = 0; m < materials; ++m) {
        file.GetMaterial(m, &materialList[m]);
        textures[m] = RegisterMaterialTexture(name, name, folderLength, materialList[m]);
    }

    ModelMesh* mesh = new (meshBlock) ModelMesh();
    mesh->muTextureCount = materials;
    mesh->mpTextures = textures;
    mesh->muVertexArray = ModelMesh::K_NO_VERTEX_ARRAY;
    std::memcpy(mesh->mafBoundingSphere, file.GetBoundingSphere(), sizeof mesh->mafBoundingSphere);
    mesh->mpParts = parts;
    mesh->mpInstances = instances;
    mesh->muPartCount = 0;
    miMeshCount = 1;
    mpMesh = mesh;

    // Static buffers, decoded field by field from the file's little-endian values.
    vystl::vector<float> vertices(size_t(file.GetVertexCount()) * (CXMFile::K_VERTEX_SIZE / 4));
    file.DecodeVertices(vertices.data());
    vystl::vector<uint16_t> indices(file.GetIndexCount());
    file.DecodeIndices(indices.data());
    const unsigned vertexBuffer =
        Registry::RegisterVertexBuffer(vertices.data(), CXMFile::K_VERTEX_SIZE, file.GetVertexCount());
    const unsigned indexBuffer =
        Registry::RegisterIndexBuffer(indices.data(), CXMFile::K_INDEX_SIZE, file.GetIndexCount());
    mesh->mpVertexBuffer = Registry::GetVertexBuffer(vertexBuffer);
    mesh->mpIndexBuffer = Registry::GetIndexBuffer(indexBuffer);

    const Platform::GLFunctions& gl = Platform::GL();
    gl.GenVertexArraysOES(1, &mesh->muVertexArray);
    gl.BindVertexArrayOES(mesh->muVertexArray);
    gl.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<const void*>(0));
    gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<const void*>(12));
    gl.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<const void*>(24));
    gl.EnableVertexAttribArray(0);
    gl.EnableVertexAttribArray(1);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    gl.BindVertexArrayOES(0);
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);

    const bool simple = Registry::IsSimpleMode();
    for (unsigned i = 0; i < partLimit; ++i) {
        const CXMFile::EPartFault fault = file.CheckPart(i);
        if (fault != CXMFile::PART_OK) {
            std::fprintf(stderr, "Model '%s': part %u is left out: %s\n", name, i,
                         CXMFile::DescribePartFault(fault));
            continue;
        }
        const CXMFile::Part source = file.GetPart(i);
        // Texture and colours from the material with the part's own number; the effect from
        // the material its material number chooses.
        const CXMFile::Material& own = materialList[i];
        const char* effectName = materialList[source.muMaterial].macEffectName;
        ModelMesh::ESimpleClass simpleClass = ModelMesh::SIMPLE_NONE;
        if (simple) {
            simpleClass = ModelMesh::SIMPLE_MODEL;
            if (std::strcmp(effectName, "DrawSpecular") == 0)
                effectName = "DrawModel";
            else if (std::strcmp(effectName, "DrawIlluminance") == 0)
                simpleClass = ModelMesh::SIMPLE_ILLUMINANCE;
            else if (std::strcmp(effectName, "DrawWater") == 0)
                simpleClass = ModelMesh::SIMPLE_WATER;
        }
        Effect* effect = Registry::GetEffect(effectName);
        if (!effect) {
            std::fprintf(stderr, "Model '%s': part %u is left out: no effect is named '%s'\n", name, i,
                         effectName);
            continue;
        }
        EffectInstance& instance = instances[mesh->muPartCount];
        if (!instance.Prepare(effect, heap)) {
            std::fprintf(stderr, "Model '%s': part %u is left out: the registry heap is full\n", name, i);
            continue;
        }
        const float specular[4] = {own.mafSpecular[0], own.mafSpecular[1], own.mafSpecular[2],
                                   own.mfShininess};
        instance.SetMaterialScopeParameter("m_SpecularColourAndShininess", specular);
        instance.SetMaterialScopeParameter("m_EmmissiveColourAndFactor", own.mafEmissive);
        const int texture = static_cast<int>(textures[i]);
        instance.SetMaterialScopeParameter("TextureSampler", &texture);

        ModelMesh::Part& part = parts[mesh->muPartCount++];
        const bool list = source.muLayout == 0;
        part.muPrimitive = list ? GL_TRIANGLES : GL_TRIANGLE_STRIP;
        part.muFirstIndex = source.muFirstIndex;
        part.miPrimitiveCount = list ? source.muIndexCount / 3 : int(source.muIndexCount) - 2;
        part.mauExtra[0] = source.mauExtra[0];
        part.mauExtra[1] = source.mauExtra[1];
        part.muTexture = textures[i];
        part.meClass = simpleClass;
        for (int c = 0; c < 4; ++c)
            part.mafEmissive[c] = simpleClass == ModelMesh::SIMPLE_ILLUMINANCE ? own.mafEmissive[c] : 0.0f;
        muFlags |= static_cast<unsigned>(simpleClass);
    }
    stream.Close();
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
