#pragma once
// The sprite renderer's vertex memory, batch table and GL buffers. Sprites append four vertices
// each to one client-side array; consecutive sprites with the same texture and no scissor change
// share a batch. At the end of the frame the vertices go to GL in one upload and each batch is
// one indexed triangle strip over a static index buffer of quads joined by degenerate triangles
// (0, 1, 2, 3, 3, 4, 4, 5, 6, 7, 7, 8, ...: quad k starts at index 6k, n quads take 6n - 2).
//
// Capacity: 26000 vertices (6500 sprites) and 1024 batches. When a frame needs more, the batches
// so far are drawn and the frame continues in emptied buffers.

#include <GLES2/gl2.h>

#include <cstdint>

namespace Vy {
namespace Allocator {
class ICoreAllocator;
}
} // namespace Vy

namespace CSGraphics {

class Shader;

// 36 bytes: position (Z always 0), texture coordinate, colour 0..1.
struct SpriteVertex {
    float mfX, mfY, mfZ;
    float mfU, mfV;
    float mfR, mfG, mfB, mfA;
};
static_assert(sizeof(SpriteVertex) == 36, "sprite vertices are nine floats");

struct SpriteBatch {
    uint16_t muFirstIndex;
    uint16_t muIndexCount;
    int32_t miTextureId; // -1: the entry is free
    float mfPreMultiply;
    bool mbScissorChange;
    bool mbScissorEnable;
    int32_t miScissorX, miScissorY, miScissorWidth, miScissorHeight;
};

class SpriteDrawBufferManager {
public:
    static constexpr int K_MAX_BATCHES = 1024;
    static constexpr int K_MAX_VERTICES = 26000;
    static constexpr int K_INDEX_COUNT = 130000;
    static constexpr int K_VERTEX_BUFFER_BYTES = K_MAX_VERTICES * int(sizeof(SpriteVertex));
    static constexpr int K_INDEX_BUFFER_BYTES = K_INDEX_COUNT * 2;

    SpriteDrawBufferManager() { Construct(); }

    // Every entry free; memory, counters and the pending scissor cleared.
    void Construct();
    // Takes the vertex and index memory from the allocator, builds the GL buffers and the vertex
    // array for the shader's attributes. Returns true.
    bool Prepare(Vy::Allocator::ICoreAllocator* allocator, Shader* shader);
    void RenderBegin();
    // The next count vertices of the frame; their first number goes to firstVertex. Draws what
    // the frame holds so far first when the vertices or the batch table are full. Null (with a
    // one-time warning) for more vertices than a frame can ever hold.
    SpriteVertex* LockVertexBuffer(uint16_t count, uint16_t* firstVertex);
    // Adds the indices of count vertices (a multiple of 4: whole quads) to the batches; none adds
    // nothing.
    void GenerateIndices(int textureId, uint16_t firstVertex, uint16_t count, float preMultiply);
    // Deferred to the next batch.
    void EnableScissorRectangle(bool enable);
    void SetScissorRectangle(int x, int y, int width, int height);
    // Uploads and draws the frame.
    void RenderEnd();
    // Empties the buffers without drawing (the target keeps its picture); a scissor change asked
    // last still reaches GL, so the next frame starts from the same state as after a Flush.
    void DiscardFrame();
    // Uploads and draws what the frame holds so far; the frame goes on in the emptied buffers.
    void Flush();
    // Frees the memory; the GL objects stay. Returns true.
    bool Release();

    int GetCurrentBatch() const { return miCurrentBatch; }
    const SpriteBatch& GetBatch(int index) const { return maBatches[index]; }
    uint16_t GetVertexCount() const { return muVertexCount; }
    // The frame's vertices so far (GetVertexCount of them); null before Prepare.
    const SpriteVertex* GetVertices() const { return mpVertices; }

private:
    void FreeBatches();

    SpriteBatch maBatches[K_MAX_BATCHES];
    Vy::Allocator::ICoreAllocator* mpAllocator;
    SpriteVertex* mpVertices;
    GLuint muVertexBuffer;
    GLuint muVertexArray;
    GLuint muIndexBuffer;
    uint16_t* mpIndices;
    uint16_t muVertexCount;
    int miCurrentBatch;
    bool mbScissorPending;
    bool mbPendingScissorEnable;
    int miPendingScissorX, miPendingScissorY, miPendingScissorWidth, miPendingScissorHeight;
    bool mbOverflowWarned;
};

} // namespace CSGraphics
