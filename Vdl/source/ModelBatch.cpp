#include "Vdl/ModelBatch.h"

#include <cstring>

#include "Platform/GLFunctions.h"
#include "VySTL/vector.h"
#include "Vdl/CXMFile.h"
#include "Vdl/Device.h"
#include "Vdl/Effect.h"
#include "Vdl/EffectInstance.h"
#include "Vdl/FrameTracker.h"
#include "Vdl/ModelMesh.h"
#include "Vdl/Shader.h"
#include "Vdl/SimplePass.h"

#include "EyeSide.h"
#include "MovedVertices.h"
#include "PartValues.h"

namespace Quenlaris {
namespace Vdl {
namespace {

using Zarvo::Graphics::CXMFile;

constexpr unsigned K_FLOATS_PER_VERTEX = CXMFile::K_VERTEX_SIZE / sizeof(float);
static_assert(K_FLOATS_PER_VERTEX == 8, "MoveVertices moves vertices of 8 floats");
// Merged draws use 16-bit indices: a stream holds at most this many vertices.
constexpr size_t K_MAX_STREAM_VERTICES = 65535;
// Instance values a part keeps when queued (world matrix, object colour, flash): floats.
constexpr unsigned K_MAX_INSTANCE_FLOATS = 32;
// Parts a frame's queue holds without growing: a junction's traffic, props and scenery are a few
// hundred.
constexpr size_t K_RESERVED_ENTRIES = 2048;
// Triangle-list indices a merged draw holds without growing: a triangle per stream vertex.
constexpr size_t K_RESERVED_INDICES = 3 * K_MAX_STREAM_VERTICES;
// Indices the culled lists kept from one flush to the next hold: those of two full streams.
constexpr size_t K_KEPT_LIST_INDICES = 2 * K_RESERVED_INDICES;

// One queued part: its mesh, part and instance, and the instance values as they were when queued;
// or, on the simple shader set, its mesh, part and the model's simple pass.
struct Entry {
    ModelMesh* mpMesh;
    unsigned muPart;
    EffectInstance* mpInstance; // null for a simple part
    int miSimple; // the simple pass in State::maSimple; -1 for an effect's part
    const Shader* mpShader;
    unsigned muTechnique;
    // The values of the instance-scope parameters, in parameter order (a simple part: the world).
    float mafValues[K_MAX_INSTANCE_FLOATS];
    // Where the world matrix lies in mafValues; -1 when the technique has none.
    int miWorldAt;
    // First vertex of the mesh's moved copy in the stream, and the copy in State::maCopies; -1
    // before it is written.
    int miStreamBase;
    int miCopy;
    // The face culled as the part was queued (ModelMesh::GetHiddenFaceCull), or CULL_NONE.
    eCullMode meCull;
    bool mbDrawn;
};

// A moved copy of a mesh's vertices kept in the stream: the mesh's merge vertices (by their
// serial) moved by the world matrix, at its first vertex in the stream.
struct Copy {
    uint64_t muSerial;
    float mafWorld[16];
    size_t muBase;
    size_t muFirstList; // its parts' culled lists: State::maLists from here, a part each
};

// A part's triangle list as a culled merged draw wrote it from its copy, kept for the next draw of
// the same copy seen from the same eye (a still camera): the copy's corners and the part's
// triangles do not change, so neither does the list. Its indices are State::maKeptIndices
// [muAt, muAt + muCount).
struct KeptList {
    EyeSide mEye;
    size_t muAt;
    size_t muCount;
    bool mbKept;
};

struct State {
    int miScopes = 0;
    vystl::vector<Entry> maEntries;
    vystl::vector<SimplePass> maSimple; // the passes of the queued simple parts
    // Moved vertices, K_FLOATS_PER_VERTEX each: the first muStreamVertices of them are the copies
    // in maCopies, as uploaded to the stream buffer. The vector only grows, so a copy is written
    // into memory that is already there.
    vystl::vector<float> maStream;
    size_t muStreamVertices = 0;
    // The copies the stream holds. They stay from one flush to the next, so a mesh queued again
    // with the same world (scenery, parked traffic, props at rest) draws from its copy without
    // moving or uploading its vertices again; new copies go after the others, and when the
    // stream is full it starts again empty.
    vystl::vector<Copy> maCopies;
    // The copies' parts' culled lists, and the indices they keep: the first muKeptIndices of
    // maKeptIndices. When a list no longer fits, every list is dropped and they start again.
    vystl::vector<KeptList> maLists;
    vystl::vector<uint16_t> maKeptIndices;
    size_t muKeptIndices = 0;
    // The merged draw's triangle list: its first muIndexCount entries; only grows, as the stream.
    vystl::vector<uint16_t> maIndices;
    size_t muIndexCount = 0;
    vystl::vector<unsigned> maGroup; // entries of the draw being made
    const Platform::GLFunctions* mpBelowGuard = nullptr;
    unsigned muVertexArray = 0;
    unsigned muVertexBuffer = 0;
    unsigned muIndexBuffer = 0;
    size_t muIndexBufferRoom = 0; // indices the index buffer's storage holds
    unsigned muDraws = 0;
    unsigned muParts = 0;
};

State& GetState()
{
    static State sState;
    return sState;
}

// The room drawing the queue uses, made as the first part is queued (after a release too).
void ReserveRoom(State& state)
{
    // A release gives the stream back: its room marks whether the rest was made.
    if (state.maStream.capacity() >= K_MAX_STREAM_VERTICES * K_FLOATS_PER_VERTEX)
        return;
    state.maEntries.reserve(K_RESERVED_ENTRIES);
    state.maSimple.reserve(K_RESERVED_ENTRIES);
    state.maGroup.reserve(K_RESERVED_ENTRIES);
    state.maCopies.reserve(K_RESERVED_ENTRIES);
    state.maLists.reserve(2 * K_RESERVED_ENTRIES);
    state.maKeptIndices.resize(K_KEPT_LIST_INDICES);
    state.maStream.reserve(K_MAX_STREAM_VERTICES * K_FLOATS_PER_VERTEX);
    state.maIndices.reserve(K_RESERVED_INDICES);
}

// The guard: any GL call while parts wait draws them first.
void RemoveGuard()
{
    State& state = GetState();
    if (state.mpBelowGuard) {
        Platform::InstallGL(state.mpBelowGuard);
        state.mpBelowGuard = nullptr;
    }
}

#define ZARVO_GL_GUARDED(ret, name, params, args)                                                            \
    ret GL_APIENTRY Guarded##name params                                                                     \
    {                                                                                                        \
        ModelBatch::Flush();                                                                                 \
        return Platform::GL().name args;                                                                     \
    }
ZARVO_GL_FUNCTIONS(ZARVO_GL_GUARDED)
#undef ZARVO_GL_GUARDED

const Platform::GLFunctions kGuardTable = {
#define ZARVO_GL_GUARDED_ENTRY(ret, name, params, args) &Guarded##name,
    ZARVO_GL_FUNCTIONS(ZARVO_GL_GUARDED_ENTRY)
#undef ZARVO_GL_GUARDED_ENTRY
};

const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

bool IsInstanceParameter(const ParameterDesc* desc)
{
    return desc && desc->meScope == ParameterDesc::SCOPE_INSTANCE;
}

// Copies the instance values of the part's technique; false when they do not fit.
bool CaptureInstanceValues(Entry* entry)
{
    const EffectInstance& instance = *entry->mpInstance;
    const Shader& shader = *entry->mpShader;
    unsigned at = 0;
    entry->miWorldAt = -1;
    for (unsigned index = 0; index < shader.GetNumParameters(); ++index) {
        const ParameterDesc* desc = shader.GetParamDesc(index);
        if (!IsInstanceParameter(desc))
            continue;
        const unsigned words = static_cast<unsigned>(desc->miSize) / 4;
        const void* value = instance.GetValueMemory(entry->muTechnique, index);
        if (!value || at + words > K_MAX_INSTANCE_FLOATS)
            return false;
        if (std::strcmp(desc->macName, "World") == 0 && words == 16)
            entry->miWorldAt = static_cast<int>(at);
        std::memcpy(&entry->mafValues[at], value, words * 4);
        at += words;
    }
    return true;
}

// Whether two simple parts draw alike but for their world matrices and their geometry: the same
// program, frame values, model colour and flash, and the same part values (texture, emission).
bool SimpleDrawAlike(const State& state, const Entry& a, const Entry& b)
{
    const SimplePass& x = state.maSimple[static_cast<size_t>(a.miSimple)];
    const SimplePass& y = state.maSimple[static_cast<size_t>(b.miSimple)];
    if (x.mpShader != y.mpShader || x.mpParams != y.mpParams || x.mbIlluminance != y.mbIlluminance ||
        x.mfFlashAmount != y.mfFlashAmount ||
        std::memcmp(x.mafObjectColour, y.mafObjectColour, sizeof x.mafObjectColour) != 0 ||
        std::memcmp(&x.mFrame, &y.mFrame, sizeof x.mFrame) != 0)
        return false;
    const ModelMesh::Part& p = *a.mpMesh->GetPart(a.muPart);
    const ModelMesh::Part& q = *b.mpMesh->GetPart(b.muPart);
    return p.muTexture == q.muTexture &&
           (!x.mbIlluminance || std::memcmp(p.mafEmissive, q.mafEmissive, sizeof p.mafEmissive) == 0);
}

// Whether two queued parts draw alike but for their world matrices and their geometry.
bool DrawAlike(const State& state, const Entry& a, const Entry& b)
{
    if ((a.miSimple < 0) != (b.miSimple < 0) || a.meCull != b.meCull)
        return false;
    if (a.miSimple >= 0)
        return SimpleDrawAlike(state, a, b);
    if (a.mpShader != b.mpShader || a.muTechnique != b.muTechnique ||
        a.mpInstance->GetEffect() != b.mpInstance->GetEffect())
        return false;
    const Shader& shader = *a.mpShader;
    unsigned at = 0;
    for (unsigned index = 0; index < shader.GetNumParameters(); ++index) {
        const ParameterDesc* desc = shader.GetParamDesc(index);
        const unsigned bytes = static_cast<unsigned>(desc->miSize);
        if (IsInstanceParameter(desc)) {
            if (static_cast<int>(at) != a.miWorldAt &&
                std::memcmp(&a.mafValues[at], &b.mafValues[at], bytes) != 0)
                return false;
            at += bytes / 4;
        } else if (desc->meScope == ParameterDesc::SCOPE_MATERIAL) {
            const void* x = a.mpInstance->GetValueMemory(a.muTechnique, index);
            const void* y = b.mpInstance->GetValueMemory(b.muTechnique, index);
            if (x != y && (!x || !y || std::memcmp(x, y, bytes) != 0))
                return false;
        }
    }
    return true;
}

// The parts' material values, and the instance values given (the world matrix as given too); for a
// simple part, its pass with the world given and the part's own values.
void BindEntry(const State& state, const Entry& entry, const float* world)
{
    if (entry.miSimple >= 0) {
        const SimplePass& pass = state.maSimple[static_cast<size_t>(entry.miSimple)];
        pass.Bind(world);
        entry.mpMesh->BindSimplePart(entry.muPart, pass.mpParams, pass.mbIlluminance);
        return;
    }
    entry.mpInstance->BindSlot(entry.muTechnique,
                               EffectInstance::K_BIND_PROGRAM | ParameterDesc::SCOPE_MATERIAL);
    const Shader& shader = *entry.mpShader;
    unsigned at = 0;
    for (unsigned index = 0; index < shader.GetNumParameters(); ++index) {
        const ParameterDesc* desc = shader.GetParamDesc(index);
        if (!IsInstanceParameter(desc))
            continue;
        SetCgParameter(desc, static_cast<int>(at) == entry.miWorldAt ? world : &entry.mafValues[at]);
        at += static_cast<unsigned>(desc->miSize) / 4;
    }
}

// The mesh's vertices moved into the world by the entry's matrix, written at its place in the
// stream.
void WriteMovedVertices(State& state, const Entry& entry)
{
    const vystl::vector<float>& source = entry.mpMesh->GetMergeVertices();
    MoveVertices(&entry.mafValues[entry.miWorldAt], source.data(), source.size() / K_FLOATS_PER_VERTEX,
                 state.maStream.data() + static_cast<size_t>(entry.miStreamBase) * K_FLOATS_PER_VERTEX);
}

// The most triangle-list indices the part can give.
size_t MaxListIndices(const Entry& entry)
{
    const ModelMesh::Part& part = *entry.mpMesh->GetPart(entry.muPart);
    return 3 * static_cast<size_t>(part.miPrimitiveCount > 0 ? part.miPrimitiveCount : 0);
}

// The part's triangles as a list, offset to its mesh's copy in the stream, written from out on;
// returns the end of what it wrote. A strip's odd triangles swap their first two corners, so
// every triangle keeps the strip's winding; strip triangles with a repeated corner (joins) draw
// nothing and are left out, and so are those the draw's culling would drop (eye, reading the
// corners from the copy in the stream).
uint16_t* WriteTriangles(const Entry& entry, const EyeSide& eye, const float* stream, uint16_t* out)
{
    const ModelMesh::Part& part = *entry.mpMesh->GetPart(entry.muPart);
    const vystl::vector<uint16_t>& indices = entry.mpMesh->GetMergeIndices();
    const uint16_t* first = indices.data() + part.muFirstIndex;
    const int base = entry.miStreamBase;
    const float* copy = stream + static_cast<size_t>(base) * K_FLOATS_PER_VERTEX;
    const bool culling = eye.IsCulling();
    auto add = [&](uint16_t a, uint16_t b, uint16_t c) {
        if (culling && eye.IsClearlyCulled(copy + a * K_FLOATS_PER_VERTEX, copy + b * K_FLOATS_PER_VERTEX,
                                           copy + c * K_FLOATS_PER_VERTEX))
            return;
        out[0] = static_cast<uint16_t>(base + a);
        out[1] = static_cast<uint16_t>(base + b);
        out[2] = static_cast<uint16_t>(base + c);
        out += 3;
    };
    if (part.muPrimitive == GL_TRIANGLES) {
        for (int t = 0; t < part.miPrimitiveCount; ++t)
            add(first[3 * t], first[3 * t + 1], first[3 * t + 2]);
        return out;
    }
    for (int t = 0; t < part.miPrimitiveCount; ++t) {
        const uint16_t a = first[t], b = first[t + 1], c = first[t + 2];
        if (a == b || b == c || a == c)
            continue;
        if (t % 2 == 0)
            add(a, b, c);
        else
            add(b, a, c);
    }
    return out;
}

// The part's culled list as WriteTriangles writes it, from the list kept for its copy when that was
// written seen from the same eye; a list written anew is kept for the next draw.
uint16_t* WriteCulledTriangles(State& state, const Entry& entry, const EyeSide& eye, uint16_t* out)
{
    KeptList& kept =
        state.maLists[state.maCopies[static_cast<size_t>(entry.miCopy)].muFirstList + entry.muPart];
    if (kept.mbKept && kept.mEye == eye) {
        std::memcpy(out, state.maKeptIndices.data() + kept.muAt, kept.muCount * sizeof(uint16_t));
        return out + kept.muCount;
    }
    uint16_t* const end = WriteTriangles(entry, eye, state.maStream.data(), out);
    const size_t count = static_cast<size_t>(end - out);
    if (count > K_KEPT_LIST_INDICES)
        return end;
    if (state.muKeptIndices + count > K_KEPT_LIST_INDICES) {
        for (KeptList& list : state.maLists)
            list.mbKept = false;
        state.muKeptIndices = 0;
    }
    kept.mEye = eye;
    kept.muAt = state.muKeptIndices;
    kept.muCount = count;
    kept.mbKept = true;
    std::memcpy(state.maKeptIndices.data() + kept.muAt, out, count * sizeof(uint16_t));
    state.muKeptIndices += count;
    return end;
}

void DrawAlone(const State& state, const Entry& entry)
{
    BindEntry(state, entry, &entry.mafValues[entry.miWorldAt]);
    entry.mpMesh->DrawPartWithVertexArray(entry.muPart);
}

// The stream's vertex array, made with its first merged draw: the stream buffer with the model
// vertex layout, and the index buffer the merged lists go to.
void BindStreamArray(State& state)
{
    const Platform::GLFunctions& gl = Platform::GL();
    if (state.muVertexArray != 0) {
        gl.BindVertexArrayOES(state.muVertexArray);
        return;
    }
    gl.GenVertexArraysOES(1, &state.muVertexArray);
    gl.GenBuffers(1, &state.muVertexBuffer);
    gl.GenBuffers(1, &state.muIndexBuffer);
    gl.BindVertexArrayOES(state.muVertexArray);
    gl.BindBuffer(GL_ARRAY_BUFFER, state.muVertexBuffer);
    // Room for a full stream: copies are uploaded into it where they lie.
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(K_MAX_STREAM_VERTICES * CXMFile::K_VERTEX_SIZE),
                  nullptr, GL_DYNAMIC_DRAW);
    constexpr GLsizei K_STRIDE = CXMFile::K_VERTEX_SIZE;
    gl.VertexAttribPointer(0, CXMFile::K_VERTEX_POSITION_FLOATS, GL_FLOAT, GL_FALSE, K_STRIDE,
                           reinterpret_cast<const void*>(CXMFile::K_VERTEX_POSITION_OFFSET));
    gl.VertexAttribPointer(1, CXMFile::K_VERTEX_NORMAL_FLOATS, GL_FLOAT, GL_FALSE, K_STRIDE,
                           reinterpret_cast<const void*>(CXMFile::K_VERTEX_NORMAL_OFFSET));
    gl.VertexAttribPointer(2, CXMFile::K_VERTEX_TEXTURE_FLOATS, GL_FLOAT, GL_FALSE, K_STRIDE,
                           reinterpret_cast<const void*>(CXMFile::K_VERTEX_TEXTURE_OFFSET));
    gl.EnableVertexAttribArray(0);
    gl.EnableVertexAttribArray(1);
    gl.EnableVertexAttribArray(2);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, state.muIndexBuffer);
    // Room for the triangle lists of a full stream: each draw's list overwrites its start, so the
    // driver allocates nothing per draw.
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(K_RESERVED_INDICES * sizeof(uint16_t)),
                  nullptr, GL_DYNAMIC_DRAW);
    state.muIndexBufferRoom = K_RESERVED_INDICES;
}

// One merged draw of the group's parts, whose moved vertices are in the uploaded stream.
void DrawGroup(State& state)
{
    size_t most = 0;
    for (unsigned e : state.maGroup)
        most += MaxListIndices(state.maEntries[e]);
    if (state.maIndices.size() < most)
        state.maIndices.resize(most);
    uint16_t* const first = state.maIndices.data();
    uint16_t* out = first;
    // The group's parts share their effect and values but for the world, so one view-projection:
    // the triangles of a culled group that the device would cull are left out of its list.
    const Entry& front = state.maEntries[state.maGroup.front()];
    const float* viewProjection =
        front.meCull == CULL_NONE ? nullptr
        : front.miSimple >= 0
            ? state.maSimple[static_cast<size_t>(front.miSimple)].mFrame.mafViewProjection
            : ReadPartValues(*front.mpInstance, front.muTechnique, *front.mpShader).mpViewProjection;
    const EyeSide eye(viewProjection, front.meCull);
    for (unsigned e : state.maGroup)
        out = eye.IsCulling() ? WriteCulledTriangles(state, state.maEntries[e], eye, out)
                              : WriteTriangles(state.maEntries[e], eye, state.maStream.data(), out);
    state.muIndexCount = static_cast<size_t>(out - first);
    if (state.muIndexCount == 0)
        return;
    BindEntry(state, state.maEntries[state.maGroup.front()], kIdentity);
    const Platform::GLFunctions& gl = Platform::GL();
    gl.BindVertexArrayOES(state.muVertexArray);
    const GLsizeiptr bytes = static_cast<GLsizeiptr>(state.muIndexCount * sizeof(uint16_t));
    if (state.muIndexCount <= state.muIndexBufferRoom) {
        gl.BufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, bytes, first);
    } else {
        // A longer list than the room made (strips of many joins): the buffer grows to it.
        gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, bytes, first, GL_DYNAMIC_DRAW);
        state.muIndexBufferRoom = state.muIndexCount;
    }
    FrameTracker::BeforeDraw();
    gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(state.muIndexCount), GL_UNSIGNED_SHORT, nullptr);
}

// The stream's copy of the entry's mesh moved by its world (its place in State::maCopies); -1 when
// there is none. The parts of a model are queued one after another: the previous entry's copy is
// looked at first.
int FindCopy(const State& state, const Entry& entry, const Entry* previous)
{
    const uint64_t serial = entry.mpMesh->GetMergeSerial();
    const float* world = &entry.mafValues[entry.miWorldAt];
    if (previous && previous->mpMesh == entry.mpMesh &&
        std::memcmp(&previous->mafValues[previous->miWorldAt], world, 16 * sizeof(float)) == 0)
        return previous->miCopy;
    for (size_t c = 0; c < state.maCopies.size(); ++c) {
        const Copy& copy = state.maCopies[c];
        if (copy.muSerial == serial && std::memcmp(copy.mafWorld, world, sizeof copy.mafWorld) == 0)
            return static_cast<int>(c);
    }
    return -1;
}

// Uploads the stream's vertices [first, end) to the stream buffer, where they lie.
void UploadCopies(State& state, size_t first, size_t end)
{
    if (end <= first)
        return;
    BindStreamArray(state);
    const Platform::GLFunctions& gl = Platform::GL();
    constexpr size_t K_VERTEX_BYTES = K_FLOATS_PER_VERTEX * sizeof(float);
    gl.BindBuffer(GL_ARRAY_BUFFER, state.muVertexBuffer);
    gl.BufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first * K_VERTEX_BYTES),
                     static_cast<GLsizeiptr>((end - first) * K_VERTEX_BYTES),
                     state.maStream.data() + first * K_FLOATS_PER_VERTEX);
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
}

// Draws the entries [begin, end), whose meshes' moved copies are all in the stream: each group of
// parts that draw alike in one draw, groups in the order of their first part, each with its culled
// face or else the device's cull mode as it was (cull).
void DrawEntries(State& state, size_t begin, size_t end, bool gather, eCullMode cull)
{
    vystl::vector<Entry>& entries = state.maEntries;
    bool bound = false;
    for (size_t i = begin; i < end; ++i) {
        if (entries[i].mbDrawn)
            continue;
        state.maGroup.clear();
        state.maGroup.push_back(static_cast<unsigned>(i));
        entries[i].mbDrawn = true;
        for (size_t j = i + 1; j < end; ++j) {
            if (entries[j].mbDrawn)
                continue;
            if (DrawAlike(state, entries[i], entries[j])) {
                state.maGroup.push_back(static_cast<unsigned>(j));
                entries[j].mbDrawn = true;
            } else if (!gather) {
                break;
            }
        }
        ++state.muDraws;
        state.muParts += static_cast<unsigned>(state.maGroup.size());
        Device::SetCullMode(entries[i].meCull != CULL_NONE ? entries[i].meCull : cull);
        if (state.maGroup.size() == 1) {
            DrawAlone(state, entries[i]);
            continue;
        }
        if (!bound) {
            BindStreamArray(state);
            bound = true;
        }
        DrawGroup(state);
    }
}

} // namespace

ModelBatch::Scope::Scope()
{
    ++GetState().miScopes;
}

ModelBatch::Scope::~Scope()
{
    State& state = GetState();
    if (--state.miScopes == 0)
        Flush();
}

bool ModelBatch::IsOpen()
{
    return GetState().miScopes > 0;
}

bool ModelBatch::Queue(ModelMesh* mesh)
{
    State& state = GetState();
    if (state.miScopes == 0 || !mesh || mesh->GetMergeVertices().empty())
        return false;
    ReserveRoom(state);
    const size_t first = state.maEntries.size();
    for (unsigned p = 0; p < mesh->GetPartCount(); ++p) {
        EffectInstance* instance = mesh->GetEffectInstance(static_cast<int>(p));
        const Shader* shader = instance->GetCurrentShader();
        if (!shader || shader->GetProgram() == 0)
            continue;
        Entry entry{};
        entry.mpMesh = mesh;
        entry.muPart = p;
        entry.mpInstance = instance;
        entry.miSimple = -1;
        entry.mpShader = shader;
        entry.muTechnique = static_cast<unsigned>(instance->GetDrawTechnique());
        entry.miStreamBase = entry.miCopy = -1;
        entry.meCull = mesh->GetHiddenFaceCull(p);
        if (!CaptureInstanceValues(&entry) || entry.miWorldAt < 0) {
            state.maEntries.resize(first);
            return false;
        }
        state.maEntries.push_back(entry);
    }
    if (state.maEntries.size() > first && !state.mpBelowGuard)
        state.mpBelowGuard = Platform::InstallGL(&kGuardTable);
    return true;
}

bool ModelBatch::QueueSimple(ModelMesh* mesh, const SimplePass& pass)
{
    State& state = GetState();
    if (state.miScopes == 0 || !mesh || mesh->GetMergeVertices().empty() || !pass.mpShader ||
        !pass.mpParams || pass.mpShader->GetProgram() == 0)
        return false;
    ReserveRoom(state);
    bool queued = false;
    for (unsigned p = 0; p < mesh->GetPartCount(); ++p) {
        if (!ModelMesh::IsSimplePart(*mesh->GetPart(p), pass.mbIlluminance))
            continue;
        if (!queued)
            state.maSimple.push_back(pass);
        queued = true;
        Entry entry{};
        entry.mpMesh = mesh;
        entry.muPart = p;
        entry.miSimple = static_cast<int>(state.maSimple.size() - 1);
        entry.mpShader = pass.mpShader;
        entry.miWorldAt = 0;
        std::memcpy(entry.mafValues, pass.mafWorld, sizeof pass.mafWorld);
        entry.miStreamBase = entry.miCopy = -1;
        entry.meCull = mesh->GetSimpleHiddenFaceCull(p, pass.mafWorld, pass.mFrame.mafViewProjection,
                                                     pass.mafObjectColour[3]);
        state.maEntries.push_back(entry);
    }
    if (queued && !state.mpBelowGuard)
        state.mpBelowGuard = Platform::InstallGL(&kGuardTable);
    return true;
}

void ModelBatch::Flush()
{
    State& state = GetState();
    RemoveGuard();
    if (state.maEntries.empty())
        return;
    // Parts may gather from the whole queue only where the order cannot show: opaque, depth-tested
    // and depth-written drawing.
    const bool gather =
        !Device::mbAlphaBlendEnable && Device::mbDepthBufferEnabled && Device::mbDepthBufferWriteEnabled;
    const eCullMode cull = Device::meCullMode;
    // Each entry draws from the stream's copy of its mesh moved by its world: one kept from an
    // earlier flush, or one made now after the stream's other copies. When a copy no longer fits,
    // the entries placed so far draw as a run, and the stream starts again empty for the rest.
    // Each new copy is written in place, and a run's new copies are uploaded together.
    vystl::vector<Entry>& entries = state.maEntries;
    size_t begin = 0;
    while (begin < entries.size()) {
        size_t firstNew = state.muStreamVertices;
        size_t end = begin;
        for (; end < entries.size(); ++end) {
            Entry& entry = entries[end];
            entry.miCopy = FindCopy(state, entry, end > begin ? &entries[end - 1] : nullptr);
            if (entry.miCopy >= 0) {
                entry.miStreamBase =
                    static_cast<int>(state.maCopies[static_cast<size_t>(entry.miCopy)].muBase);
                continue;
            }
            const size_t count = entry.mpMesh->GetMergeVertices().size() / K_FLOATS_PER_VERTEX;
            if (state.muStreamVertices + count > K_MAX_STREAM_VERTICES) {
                if (end > begin)
                    break;
                // Nothing placed yet: the whole stream is free for the rest.
                state.maCopies.clear();
                state.maLists.clear();
                state.muKeptIndices = 0;
                state.muStreamVertices = firstNew = 0;
            }
            entry.miStreamBase = static_cast<int>(state.muStreamVertices);
            Copy copy{};
            copy.muSerial = entry.mpMesh->GetMergeSerial();
            std::memcpy(copy.mafWorld, &entry.mafValues[entry.miWorldAt], sizeof copy.mafWorld);
            copy.muBase = state.muStreamVertices;
            copy.muFirstList = state.maLists.size();
            entry.miCopy = static_cast<int>(state.maCopies.size());
            state.maCopies.push_back(copy);
            state.maLists.resize(state.maLists.size() + entry.mpMesh->GetPartCount());
            state.muStreamVertices += count;
            // Within the room reserved for a full stream: no reallocation.
            if (state.maStream.size() < state.muStreamVertices * K_FLOATS_PER_VERTEX)
                state.maStream.resize(state.muStreamVertices * K_FLOATS_PER_VERTEX);
            WriteMovedVertices(state, entry);
        }
        UploadCopies(state, firstNew, state.muStreamVertices);
        DrawEntries(state, begin, end, gather, cull);
        begin = end;
    }
    Device::SetCullMode(cull);
    entries.clear();
    state.maSimple.clear();
    Platform::GL().BindVertexArrayOES(0);
}

unsigned ModelBatch::GetDrawCount()
{
    return GetState().muDraws;
}

unsigned ModelBatch::GetPartCount()
{
    return GetState().muParts;
}

void ModelBatch::ResetCounts()
{
    GetState().muDraws = 0;
    GetState().muParts = 0;
}

void ModelBatch::Release()
{
    State& state = GetState();
    RemoveGuard();
    state.maEntries.clear();
    state.maSimple.clear();
    const Platform::GLFunctions& gl = Platform::GL();
    if (state.muVertexArray != 0) {
        gl.DeleteVertexArraysOES(1, &state.muVertexArray);
        gl.DeleteBuffers(1, &state.muVertexBuffer);
        gl.DeleteBuffers(1, &state.muIndexBuffer);
    }
    state.muVertexArray = state.muVertexBuffer = state.muIndexBuffer = 0;
    vystl::vector<Copy>().swap(state.maCopies);
    vystl::vector<KeptList>().swap(state.maLists);
    vystl::vector<uint16_t>().swap(state.maKeptIndices);
    state.muKeptIndices = 0;
    vystl::vector<float>().swap(state.maStream);
    vystl::vector<uint16_t>().swap(state.maIndices);
    state.muStreamVertices = state.muIndexCount = state.muIndexBufferRoom = 0;
    vystl::vector<SimplePass>().swap(state.maSimple);
}

} // namespace Vdl
} // namespace Quenlaris
